// The board card and the composite ranking module on a panel card against the local back end, in
// both skins: the Hong Kong industry boards fill with names and changes, a board opens on its
// constituents, the saved record brings the card back on that board in a new workspace, the
// composite lists fill both tables with rise and fall colours and show the chosen row; every
// request stays within its budget and is answered.
#include "data/member/QVRankingSnapshotServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/storage/QVUserDataDBManager.h"
#include "data/storage/StorageContext.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/sectors/QVIndustryConceptPanelVc.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "net/ranking/QVRankingServices.h"
#include "quote/modules/QVComplexPanelVC.h"
#include "quote/modules/QVCompreListVC.h"
#include "ui/panels/PanelServices.h"
#include "panels/QVAddTradeCardVC.h"
#include "panels/QVPanelVC.h"
#include "ui/panels/QVTradeTabView.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/CardWorkspaceLiveFixture.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/grid/QVTableGrid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <cmath>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

class BoardCardsLive : public qvtest::CardWorkspaceLiveFixture, public ::testing::WithParamInterface<int> {
protected:
    void setUpMember(UserModel& u) override { u.marketPermission().ASharePermission = true; }
    void setUpBeforeBackend() override { QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(GetParam()); }
    void TearDown() override
    {
        CardWorkspaceLiveFixture::TearDown();
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
    }
    // A workspace with one blank card (made, or read back from the stored layout).
    static QVAddTradeCardVC* blankCard(QVPanelVC& panel, bool make)
    {
        panel.resize(1500, 900);
        panel.show();
        if (!QTest::qWaitForWindowExposed(&panel))
            return nullptr;
        if (make) {
            panel.tradeTabView()->addTabCardAction(false);
            QVAddTradeCardVC* card = panel.tradeVCArray().first();
            QVPanelModel blank;
            blank.setCustomPanelType(1000);
            blank.setPanelName(QStringLiteral("boards"));
            card->panelAgentDoubleClick(card->agentVC(), blank);
            return card;
        }
        return panel.tradeVCArray().isEmpty() ? nullptr : panel.tradeVCArray().first();
    }
    // Row `row` of the list has its quote (a name and a price).
    static bool named(const QVIndustryConceptPanelListVc* list, qsizetype row)
    {
        const auto& rows = list->listModel().dataArrM();
        if (rows.size() <= row || !rows.at(row)->stockModel())
            return false;
        const auto& m = *rows.at(row)->stockModel();
        return !m.name().isEmpty() && !m.textForKey("lastPrice").isEmpty();
    }
    // The simulated market runs ten minutes a second, so that prices move while the test looks.
    bool quickMarket()
    {
        return backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("speed"), 600}}).value(u"ok").toBool();
    }
    // The 3-second main timer's refresh of the card until a condition holds.
    static bool tickUntil(QVAddTradeCardVC* card, const std::function<bool()>& done)
    {
        QElapsedTimer sinceTick;
        sinceTick.start();
        return waitFor(
            [&] {
                if (sinceTick.elapsed() >= 3000) {
                    card->refreshPublicTradeData(std::nullopt);
                    sinceTick.restart();
                }
                return done();
            },
            20000);
    }
    static bool anyMoved(const QList<QVBaseMarketListModel::Row>& rows, qsizetype from)
    {
        for (qsizetype i = from; i < rows.size(); ++i)
            if (rows.at(i)->stockModel()->textForKey("highAndLowLimited").toDouble() != 0)
                return true;
        return false;
    }
    static const char* signColourName(double v)
    {
        return v > 0 ? "kTheme_main_rise" : v < 0 ? "kTheme_main_fall" : "kTheme_main_stop";
    }
};

QRect areaOf(QWidget* w, QWidget* in)
{
    return QRect(w->mapTo(in, QPoint(0, 0)), w->size());
}

} // namespace

TEST_P(BoardCardsLive, ABoardCardOpensABoardAndComesBackOnIt)
{
    const int skin = GetParam();
    QString openedCode;
    {
        QVPanelVC panel;
        QVAddTradeCardVC* card = blankCard(panel, true);
        ASSERT_TRUE(card);
        card->createDesignationModuleView(52);
        auto* board = qobject_cast<QVIndustryConceptPanelVc*>(card->moduleAt(0));
        ASSERT_TRUE(board);
        EXPECT_EQ(board->titleLabel()->text(), QStringLiteral("港股 行业"));
        QVIndustryConceptPanelListVc* list = board->listVc();
        ASSERT_TRUE(waitFor([&] { return named(list, 0); })) << "the Hong Kong industry boards with their quotes";
        EXPECT_GE(list->listModel().dataArrM().size(), 2);
        for (const auto& row : list->listModel().dataArrM())
            EXPECT_EQ(row->stockModel()->dataType(), "10006") << row->stockModel()->securityCode().toStdString();

        // The tick refreshes the boards; the second row opens on its constituents.
        card->refreshPublicTradeData(std::nullopt);
        list->setSelectedRowIndexes({1});
        ASSERT_TRUE(waitFor([&] { return board->selectItem() == list->listModel().dataArrM().value(1); }));
        openedCode = board->selectItem()->stockModel()->securityCode();
        const QString boardName = board->selectItem()->stockModel()->name();
        board->backBtn()->click();
        EXPECT_EQ(board->level(), 2);
        EXPECT_EQ(board->titleLabel()->text(), boardName + QStringLiteral("-港股"));
        ASSERT_TRUE(waitFor([&] { return named(list, 1); })) << "the board's constituents with their quotes";
        for (qsizetype i = 1; i < list->listModel().dataArrM().size(); ++i) {
            const QString code = list->listModel().dataArrM().at(i)->stockModel()->securityCode();
            EXPECT_TRUE(code.endsWith(u".HK")) << code.toStdString();
        }
        // The market moves; the tick's quotes of the visible rows take it.
        ASSERT_TRUE(quickMarket());
        ASSERT_TRUE(tickUntil(card, [&] { return anyMoved(list->listModel().dataArrM(), 1); }))
            << "constituents moving";
        list->setSelectedRowIndexes({3});
        QTest::qWait(500);

        const QImage shot = qvtest::saveShot(panel, QStringLiteral("board_card_skin%1.png").arg(skin));
        const QRect listArea = areaOf(list->tableGrid(), &panel);
        const QColor rise = qv::skinColor("kTheme_main_rise"), fall = qv::skinColor("kTheme_main_fall");
        EXPECT_TRUE(qvtest::hasColor(shot, listArea, qv::skinColor("kTheme_grid_selected"), 4)) << "the chosen row";
        // Each moved constituent's price in its change's colour.
        qint64 priceColumn = -1;
        const auto columns = list->getCurrentColumns();
        for (qint64 c = 0; c < columns.size(); ++c)
            if (columns.at(c).identifier == u"lastPrice")
                priceColumn = c;
        ASSERT_GE(priceColumn, 0);
        int probed = 0;
        for (qint64 r = 1; r < std::min<qint64>(6, list->listModel().dataArrM().size()); ++r) {
            const double v = list->listModel().dataArrM().at(r)->stockModel()->textForKey("highAndLowLimited").toDouble();
            if (v == 0 || r == 3)
                continue;
            const QRectF f = list->tableGrid()->frameOfCellAtColumn(priceColumn, r);
            const QRect cell(list->tableGrid()->mapTo(&panel, f.topLeft().toPoint()), f.size().toSize());
            EXPECT_TRUE(qvtest::hasColor(shot, cell, qv::skinColor(signColourName(v)), 30)) << "row " << r << " " << v;
            ++probed;
        }
        EXPECT_GT(probed, 0);
        (void)rise;
        (void)fall;
        EXPECT_TRUE(qvtest::hasColor(shot, areaOf(board->topView(), &panel), qv::skinColor("kTheme_kmain_bg2"), 2));
    }
    ASSERT_FALSE(openedCode.isEmpty());
    // A new workspace reads the stored layout: the card opens on the same board, asking once.
    QVPanelVC again;
    QVAddTradeCardVC* card = blankCard(again, false);
    ASSERT_TRUE(card);
    auto* board = qobject_cast<QVIndustryConceptPanelVc*>(card->moduleAt(0));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->level(), 2);
    ASSERT_TRUE(board->secondItem() && board->secondItem()->stockModel());
    EXPECT_EQ(board->secondItem()->stockModel()->securityCode(), openedCode);
    ASSERT_TRUE(waitFor([&] { return named(board->listVc(), 1); }));
    QTest::qWait(300);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

TEST_P(BoardCardsLive, TheCompositeListsShowRiseFallAndTheChosenRow)
{
    const int skin = GetParam();
    ASSERT_TRUE(quickMarket());
    QVPanelVC panel;
    QVAddTradeCardVC* card = blankCard(panel, true);
    ASSERT_TRUE(card);
    card->createDesignationModuleView(54);
    auto* ranking = qobject_cast<QVComplexPanelVC*>(card->moduleAt(0));
    ASSERT_TRUE(ranking);
    QVCompreListVC* today = ranking->list(0);
    // The code lists come first, their quotes after.
    const auto quoted = [](QVCompreListVC* l, bool second) {
        return !l->rows(second).isEmpty() && !l->rows(second).first()->name().isEmpty();
    };
    ASSERT_TRUE(waitFor([&] { return quoted(today, false) && quoted(today, true); }));
    ASSERT_TRUE(waitFor([&] { return quoted(ranking->list(2), false) && quoted(ranking->list(2), true); }));
    // The change cells of the first rows of both tables in their sign's colours.
    ASSERT_TRUE(tickUntil(card, [&] {
        for (bool second : {false, true})
            for (const auto& r : today->rows(second))
                if (r->textForKey("highAndLowLimited").toDouble() != 0)
                    return true;
        return false;
    })) << "no ranked stock moved";
    // Hong Kong prices with three decimals.
    for (const auto& row : today->rows(false)) {
        const QString shown = today->decimalPlaceCutOut(row->textForKey("lastPrice"), false);
        EXPECT_EQ(shown.size() - shown.indexOf(u'.') - 1, 3) << shown.toStdString();
    }
    // The volume ratio table shows no per-cent sign.
    ASSERT_TRUE(ranking->list(2)->table(true)->item(0, 2));
    EXPECT_FALSE(ranking->list(2)->table(true)->item(0, 2)->text().endsWith(u'%'));
    EXPECT_TRUE(ranking->list(2)->table(false)->item(0, 2)->text().endsWith(u'%'));
    today->table(true)->selectRow(1);
    EXPECT_EQ(today->selectRow(), 1);
    QCoreApplication::processEvents();
    const QImage shot = qvtest::saveShot(panel, QStringLiteral("composite_skin%1.png").arg(skin));
    const QRect gainers = areaOf(today->table(false), &panel);
    const QRect losers = areaOf(today->table(true), &panel);
    for (bool second : {false, true})
        for (int r = 0; r < std::min<int>(3, int(today->rows(second).size())); ++r) {
            if (second && r == 1)
                continue; // the chosen row
            QTableWidget* t = today->table(second);
            const QRect cell(t->viewport()->mapTo(&panel, t->visualItemRect(t->item(r, 2)).topLeft()),
                             t->visualItemRect(t->item(r, 2)).size());
            const double v = today->rows(second).at(r)->textForKey("highAndLowLimited").toDouble();
            EXPECT_TRUE(qvtest::hasColor(shot, cell, qv::skinColor(signColourName(v)), 30))
                << (second ? "losers" : "gainers") << " row " << r << " " << v;
        }
    EXPECT_TRUE(qvtest::hasColor(shot, losers, qv::skinColor("kTheme_grid_selected"), 4)) << "the chosen row";
    EXPECT_FALSE(qvtest::hasColor(shot, gainers, qv::skinColor("kTheme_grid_selected"), 1)) << "one chosen row";
    QTest::qWait(300);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

INSTANTIATE_TEST_SUITE_P(BothSkins, BoardCardsLive, ::testing::Values(0, 1));
