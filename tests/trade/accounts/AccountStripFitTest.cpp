// The account strip of a trade page on a 1366-wide screen: a cash account's five figures, four
// to a column, fit the room the page leaves the strip beside the net assets, so that 现金可取
// (the second column's only figure) is in sight without scrolling, every title and value whole
// and apart, in both skins.
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "trade/accounts/QVAccountInfoVC.h"
#include "trade/accounts/QVAccountsServices.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QJsonDocument>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace account_strip_fit {

// Parses a JSON literal into the shared model the strip takes as an answer. Text that is not a
// JSON object becomes an empty object, so a slip in a literal shows up as missing figures further
// down and not as a parse error here.
QVTradeModelPtr answer(const char* json)
{
    return std::make_shared<QVTradeModel>(QVTradeModel::modelWithJSON(QJsonDocument::fromJson(QByteArray(json)).object()));
}

TEST(AccountStripFit, ACashAccountShowsItsWithdrawableCashBesideTheOtherFigures)
{
    // User, preferences, configuration and services are process-wide, so they are reset here and
    // again at the end. The account provider is installed after the preference reset.
    UserModel::resetForTesting();
    QVPreferenceManager::resetForTesting();
    QVClientConfig::resetForTesting();
    QVAccountsServices::resetForTesting();
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    auto& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        // A Hong Kong cash account of six-figure sums (the trade page's figures in 14 points).
        for (const char* figures : {
                 R"({"totalAssetsValue": "871000.00", "totalMarketCap": "371000.00", "cash": "500000.00",
                     "frozenBalance": "0.00", "ipoWayBalance": "0.00", "gfFetchBalanceT": "500000.00"})",
                 R"({"totalAssetsValue": "868600.00", "totalMarketCap": "368600.00", "cash": "499999.99",
                     "frozenBalance": "36051.86", "ipoWayBalance": "0.00", "gfFetchBalanceT": "463948.13"})"}) {
            SCOPED_TRACE(testing::Message() << "skin " << skin << " " << figures);
            std::unique_ptr<QVAccountInfoVC> hk(QVAccountInfoVC::createAccountBalanceWith(0, false, 0));
            // The requests are replaced before the strip is shown or fed, so the answer handed
            // over below is its only source of figures.
            auto& r = hk->infoViewModel().requests();
            r.holdings = [](const QString&, bool, bool, bool) {};
            r.unitedBuyPower = [](const QString&) {};
            r.futuresHolds = [](int) {};
            r.positionPrices = [](QList<QVPositionModel>&) {};
            r.memberPreference = [](int) {};
            hk->setGate([](int) { return true; });
            // The first literal stops at an open "marketStatistics" key: the chosen figures are a
            // complete object for that key, and the last brace closes the outer one.
            const QByteArray json = QByteArray(R"({"exchangeType": "K", "showTodayProfit": true, "marketStatistics": )")
                                    + figures + "}";
            hk->infoViewModel().refreshAccountListInfo(answer(json.constData()));
            hk->show();
            // Five figures at four to a column make 4 + 1, hence two columns.
            ASSERT_EQ(hk->columnCount(), 2);
            // The strip's width on the Hong Kong trade page of a 1366-wide screen.
            hk->resize(551, QVAccountInfoVC::kHeaderHeight + QVAccountInfoVC::kDocumentHeight);
            // The first resize sets the width, and this one keeps it while taking the height the
            // strip then asks for.
            hk->resize(551, hk->neededHeight());
            // Lets the pending show, resize and layout events run, so the geometry read below is
            // settled.
            QApplication::processEvents();
            auto* scroll = hk->findChild<QScrollArea*>();
            ASSERT_TRUE(scroll);
            QStringList needs;
            // Collected only for the failure message. A cell with an empty title is a vacant slot
            // and is skipped here and in the checks.
            for (QVAccountListCell* c : hk->cells())
                if (!c->titleLabel()->text().isEmpty())
                    needs << QStringLiteral("%1 %2: %3").arg(c->titleLabel()->text(), c->infoMsg()).arg(c->neededWidth());
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << "the two columns fit in 361: " << needs.join(u", ").toStdString();
            const QImage shot = qvtest::saveShot(*hk, QStringLiteral("account-strip-cash-%1.png").arg(skin));
            int shown = 0;
            // The viewport is mapped into the strip's coordinates, the same system the cells are
            // mapped into below, so that contains() compares like with like.
            const QRect view(scroll->viewport()->mapTo(hk.get(), QPoint()), scroll->viewport()->size());
            for (QVAccountListCell* c : hk->cells()) {
                if (c->titleLabel()->text().isEmpty())
                    continue;
                ++shown;
                const QString title = c->titleLabel()->text();
                SCOPED_TRACE(title.toStdString());
                ASSERT_TRUE(c->isVisibleTo(hk.get()));
                QLabel* value = c->infoLabel();
                EXPECT_EQ(value->text(), c->infoMsg()) << "whole";
                // Label widths are whole pixels and text advances are fractional, so one pixel is
                // allowed: a text of 60.4 passes in a label 60 wide.
                EXPECT_GE(value->width() + 1, QFontMetricsF(value->font()).horizontalAdvance(value->text()));
                EXPECT_GE(c->titleLabel()->width() + 1, QFontMetricsF(c->titleLabel()->font()).horizontalAdvance(title));
                // The value counts as right-aligned, so its text starts at the label's right end
                // less its advance: a label at 80, 70 wide, with a text of 60 starts at 90, and
                // the title may then reach 86 at most.
                EXPECT_GE(value->x() + value->width() - QFontMetricsF(value->font()).horizontalAdvance(value->text()),
                          c->titleLabel()->geometry().right() + 4)
                    << "apart from its title";
                EXPECT_GE(qv::fontPixels(value->font()), 12) << "legible";
                const QRect inPanel(c->mapTo(hk.get(), QPoint()), c->size());
                EXPECT_TRUE(view.contains(inPanel)) << "in sight";
                // Its value is drawn where it stands (not behind the strip's edge).
                const QRect ink(value->mapTo(hk.get(), QPoint()), value->size());
                EXPECT_GT(qvtest::inkContrast(shot, ink), 1.5);
            }
            // The loop skips untitled cells, so without this count a figure that never got its
            // title would go unnoticed.
            EXPECT_EQ(shown, 5);
        }
    }
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    QVAccountsServices::resetForTesting();
    QVClientConfig::resetForTesting();
    QVPreferenceManager::resetForTesting();
    UserModel::resetForTesting();
}

} // namespace account_strip_fit
