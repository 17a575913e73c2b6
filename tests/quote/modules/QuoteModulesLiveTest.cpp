// The quote, ranking and clock modules on a panel card, and a 2 x 2 multi-stock page, against
// the local back end: each fills from its answers, and every request stays within its budget
// and is answered.
#include "data/member/QVRankingSnapshotServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/storage/QVUserDataDBManager.h"
#include "data/storage/StorageContext.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "quote/QVBaseInfoVC.h"
#include "quote/QVStockFiveLevView.h"
#include "quote/modules/QVComplexPanelVC.h"
#include "quote/modules/QVCompreListVC.h"
#include "quote/modules/QVLittleClockVC.h"
#include "quote/modules/QVQuoteVC.h"
#include "quote/modules/QVStockPanelsVC.h"
#include "ui/panels/PanelServices.h"
#include "panels/QVAddTradeCardVC.h"
#include "panels/QVPanelVC.h"
#include "ui/panels/QVTradeTabView.h"
#include "ui/controls/QVLabel.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/CardWorkspaceLiveFixture.h"
#include "tests/support/WidgetProbe.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>

namespace {

class QuoteModulesLive : public qvtest::CardWorkspaceLiveFixture {
protected:
    static bool isNumber(const QString& text)
    {
        bool ok = false;
        QString t = text;
        t.remove(u'+').remove(u'%').remove(u',');
        t.toDouble(&ok);
        return ok;
    }
    // A blank card of a shown 1500 x 900 panel workspace, named, ready for its modules.
    static QVAddTradeCardVC* blankCard(QVPanelVC& panel, const QString& name)
    {
        panel.resize(1500, 900);
        panel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
        panel.tradeTabView()->addTabCardAction(false);
        QVAddTradeCardVC* card = panel.tradeVCArray().first();
        QVPanelModel blank;
        blank.setCustomPanelType(1000);
        blank.setPanelName(name);
        card->panelAgentDoubleClick(card->agentVC(), blank);
        return card;
    }
};

} // namespace

TEST_F(QuoteModulesLive, QuoteRankingAndClockModulesOnACardFillFromTheBackEnd)
{
    QVPanelVC panel;
    QVAddTradeCardVC* card = blankCard(panel, QStringLiteral("live"));
    card->createDesignationModuleView(2);
    card->createDesignationModuleView(54);
    card->createDesignationModuleView(102);
    auto* quote = qobject_cast<QVQuoteVC*>(card->moduleAt(0));
    auto* ranking = qobject_cast<QVComplexPanelVC*>(card->moduleAt(1));
    auto* clock = qobject_cast<QVLittleClockVC*>(card->moduleAt(2));
    ASSERT_TRUE(quote && ranking && clock);
    ASSERT_TRUE(quote->currentStock());
    EXPECT_EQ(quote->currentStock()->securityCode(), u"00700.HK");

    // The quote module's base box and book fill.
    EXPECT_TRUE(waitFor([&] { return isNumber(quote->baseInfoVC()->priceTxt()->text()); }))
        << quote->baseInfoVC()->priceTxt()->text().toStdString();
    EXPECT_TRUE(waitFor([&] { return !quote->fiveLecelVC()->buyArray().isEmpty(); }));
    // The ranking lists fill both halves of today's change.
    QTableWidget* gainers = ranking->list(0)->table(false);
    QTableWidget* losers = ranking->list(0)->table(true);
    EXPECT_TRUE(waitFor([&] { return gainers->rowCount() > 0 && losers->rowCount() > 0; }));
    EXPECT_TRUE(waitFor([&] { return ranking->list(2)->table(false)->rowCount() > 0; }));
    if (gainers->rowCount() > 0)
        EXPECT_TRUE(gainers->item(0, 0) && !gainers->item(0, 0)->text().isEmpty());
    // The clock shows a time of day.
    EXPECT_EQ(clock->clockResultTxt()->text().size(), 8);

    // The 3-second refresh reaches the modules; the card's requests stay within their budgets.
    card->refreshPublicTradeData(std::nullopt);
    card->refreshPublicTradeData(std::nullopt);
    QTest::qWait(300);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
    for (int skin : {0, 1}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QCoreApplication::processEvents();
        const QImage shot = qvtest::saveShot(panel, QStringLiteral("live-card-%1.png").arg(skin));
        // The quote module's price in a market colour.
        QLabel* price = quote->baseInfoVC()->priceTxt();
        const QRect r(price->mapTo(&panel, QPoint(0, 0)), price->size());
        const bool coloured = qvtest::hasColor(shot, r, qv::skinColor("kTheme_main_rise"), 30)
                              || qvtest::hasColor(shot, r, qv::skinColor("kTheme_main_fall"), 30)
                              || qvtest::hasColor(shot, r, qv::skinColor("kTheme_main_stop"), 30);
        EXPECT_TRUE(coloured) << "skin " << skin;
    }
}

TEST_F(QuoteModulesLive, ATwoByTwoPageFillsEveryPanelsPriceLine)
{
    QVStockPanelsVC page(QSize(1440, 875));
    page.resize(1400, 820);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_EQ(page.panelArray().size(), 4);
    const QList<QVStockItem> stocks = {
        QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")),
        QVStockItem::itemWithCode(QStringLiteral("00005.HK"), QString(), QStringLiteral("10000")),
        QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000")),
        QVStockItem::itemWithCode(QStringLiteral("600519.SH"), QString(), QStringLiteral("30000")),
    };
    for (const QVStockItem& s : stocks)
        page.jumpStockPanelsRefreshData(s);
    for (int i = 0; i < 4; ++i) {
        QVSubStockPanelVC* p = page.panelArray().at(i);
        EXPECT_TRUE(waitFor([&] { return isNumber(p->lastPrice()->text()); }))
            << stocks.at(i).securityCode().toStdString() << ": " << p->lastPrice()->text().toStdString();
    }
    // The page's tick refreshes every panel; nothing goes over its budget.
    page.refreshStockPanels();
    page.refreshStockPanels();
    QTest::qWait(300);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
    qvtest::saveShot(page, QStringLiteral("live-stock-panels.png"));
}

// The US and A-share composite ranking cards over the back end: the amplitude ranking reads its
// "x.xx%" answers as their numbers (a per-cent text, largest first, not 0.00% on every row), and
// the volume ratio beside it is a plain number.
TEST_F(QuoteModulesLive, TheUsAndAShareCardsReadTheirAmplitudesAndVolumeRatios)
{
    QVPanelVC panel;
    QVAddTradeCardVC* card = blankCard(panel, QStringLiteral("ranking"));
    card->createDesignationModuleView(57);
    card->createDesignationModuleView(60);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "US" : "A-share");
        auto* ranking = qobject_cast<QVComplexPanelVC*>(card->moduleAt(i));
        ASSERT_TRUE(ranking);
        QTableWidget* amplitude = ranking->list(2)->table(false);
        QTableWidget* ratio = ranking->list(2)->table(true);
        const auto filled = [](QTableWidget* t) {
            return t->rowCount() > 0 && t->item(0, 2) && !t->item(0, 2)->text().isEmpty() && t->item(0, 2)->text() != u"--";
        };
        ASSERT_TRUE(waitFor([&] { return filled(amplitude) && filled(ratio); }));
        const QRegularExpression percent(QStringLiteral("^\\d+\\.\\d\\d%$"));
        QList<double> values;
        for (int r = 0; r < amplitude->rowCount(); ++r) {
            const QTableWidgetItem* item = amplitude->item(r, 2);
            if (!item || item->text().isEmpty())
                continue;
            EXPECT_TRUE(percent.match(item->text()).hasMatch()) << item->text().toStdString();
            values << item->text().chopped(1).toDouble();
        }
        ASSERT_FALSE(values.isEmpty());
        EXPECT_GT(values.first(), 0);
        EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend()));
        const QString first = ratio->item(0, 2)->text();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(first).hasMatch()) << first.toStdString();
        EXPECT_GT(first.toDouble(), 0);
    }
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}
