// Offscreen renders of the order panel and the history page in both skins, probed by pixels:
// the panel's top bar and tab strip, a sell side in the sell colour, the history page's filter
// box, its fee column and its load-more strip. The pictures are kept under the test home (or
// QV_TEST_SHOTS_DIR) for a person to look at.
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "trade/orderlist/QVHistoryOrderListVC.h"
#include "trade/orderlist/QVOrderListVC.h"

#include "ui/grid/QVGridText.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Looks the colour up in the skin in force at the moment of the call, so the same name gives
// another expected colour after each switchThemeStyleByID. Don't keep the result across a switch.
QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// Wraps rows in the reply shape the list handlers are fed here: a result object with respCode
// "0000" beside the data array. The tests pass it straight to the handlers, so no back end is
// needed.
QJsonObject answer(const QJsonArray& data)
{
    return {{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", data}};
}

// One order of each side: the sell (entrustBs "2") still waits with 0 of 100 filled, the buy
// (entrustBs "1") is filled 400 of 400. The test below relies on there being exactly one sell
// among two rows.
QJsonArray todayOrders()
{
    return {QJsonObject{{"entrustId", "1"}, {"stockCode", "00700.HK"}, {"stockName", "腾讯控股"}, {"entrustBs", "2"},
                        {"entrustPrice", "380.2"}, {"entrustAmount", "100"}, {"businessAmount", "0"},
                        {"status", "2"}, {"statusDesc", "待成交"}, {"canBeCanceled", 1}, {"canBeUpdated", 1},
                        {"entrustTime", "09:35:00"}, {"date", "2026-12-17"}, {"entrustTypeNum", "3"}},
            QJsonObject{{"entrustId", "2"}, {"stockCode", "00005.HK"}, {"stockName", "汇丰控股"}, {"entrustBs", "1"},
                        {"entrustPrice", "62.5"}, {"entrustAmount", "400"}, {"businessAmount", "400"},
                        {"status", "8"}, {"statusDesc", "已成交"}, {"entrustTime", "09:31:00"}, {"date", "2026-12-17"},
                        {"entrustTypeNum", "3"}, {"remarkType", "2"}, {"remark", "部分成交"}}};
}

QJsonArray pastOrders()
{
    return {QJsonObject{{"entrustId", "7"}, {"stockCode", "00700.HK"}, {"stockName", "腾讯控股"}, {"entrustBs", "2"},
                        {"entrustPrice", "380.2"}, {"entrustAmount", "100"}, {"businessAmount", "100"},
                        {"businessPrice", "380.2"}, {"status", "8"}, {"date", "2026-12-15"},
                        {"originalEntrustTime", 1781500000000LL}, {"entrustType", "3"}, {"entrustTypeNum", "3"},
                        {"queryParamStr", "c7"}}};
}

// A single deal, with the same entrustId "7" as the past order; its balance is 100 x 380.2 =
// 38020. The "t" fare of 1234.56 is deliberately not the sum of the other two (30 + 39 = 69), so a
// total column that added up the fares would show a different text.
QJsonArray pastDeals()
{
    return {QJsonObject{{"entrustId", "7"}, {"stockCode", "00700.HK"}, {"stockName", "腾讯控股"}, {"entrustBs", "2"},
                        {"businessAmount", "100"}, {"businessPrice", "380.2"}, {"businessBalance", "38020"},
                        {"date", "2026-12-15"}, {"businessTime", "09:40:00"}, {"queryParamStr", "d7"},
                        {"fareList", QJsonArray{QJsonObject{{"fareType", "0"}, {"fare", "30"}},
                                                QJsonObject{{"fareType", "1"}, {"fare", "39"}},
                                                QJsonObject{{"fareType", "t"}, {"fare", "1234.56"}}}}}};
}

// Counts the pixels within the tolerance of the colour instead of asking for one exact match,
// because antialiased text blends into its background and few of its pixels keep the pure colour.
int inkOf(const QImage& shot, const QRect& area, const QColor& c, int tolerance = 40)
{
    return qvtest::countColor(shot, area, c, tolerance);
}

class OrderPanelRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000069"); });
        // The same day as the dates in todayOrders and the history page's today provider, so the
        // pictures don't depend on the day the test is run.
        QVTimestamper::shareTimestamper().setClockFields(2026, 12, 17, 14, 0, 0);
    }
    void TearDown() override
    {
        // The skin manager is shared by the whole process and the loops below end on the dark
        // skin; without this a later test would start in it.
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::resetForTesting();
    }
};

} // namespace

TEST_F(OrderPanelRenderTest, PanelInBothSkins)
{
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(id);
        // Built anew in each pass, after the switch, so the panel takes its colours from the skin
        // under test from the start.
        std::unique_ptr<QVOrderListVC> panel(QVOrderListVC::createOrderInfoVCWithMarketType(0, 0, false, {}));
        panel->setGate([](qint64) { return true; });
        panel->setListSetUp([](QVOrderListVC* p) {
            p->orderListView()->listData().setGate([](qint64) { return true; });
            // Drops the request together with its callback, so no later answer can replace the
            // rows handed in below.
            p->orderListView()->listData().setHttpSend([](const QString&, const QVariantMap&, auto) {});
        });
        panel->viewDidLoad();
        panel->resize(1000, 360);
        panel->orderListView()->listData().handleEnturstListData(answer(todayOrders()));
        panel->show();
        // Lets the events queued by show(), such as layout and paint, run before the picture is
        // taken.
        QCoreApplication::processEvents();
        const QImage shot = qvtest::saveShot(*panel, QStringLiteral("orderpanel_%1.png").arg(id == 0 ? "white" : "dark"));

        // The top bar in its colour, the market title and the tab strip on it.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(panel->width() - 60, 3), skin("kTheme_kmain_bg2"))) << id;
        EXPECT_EQ(panel->tagTitle()->text(), QString::fromUtf8("港股"));
        EXPECT_GT(inkOf(shot, panel->tagTitle()->geometry(), skin("kTheme_t_main"), 60), 5) << "market title, skin " << id;
        // The probed area holds 4 x 14 = 56 pixels, of which more than 20 must be near this
        // colour. The colour is a literal, the same for both skins.
        EXPECT_GT(inkOf(shot, QRect(10, 8, 4, 14), QColor(0xFA, 0xB8, 0x43), 30), 20) << "market tag, skin " << id;
        const QRect strip = panel->tabMenu()->geometry();
        EXPECT_GT(inkOf(shot, strip, skin("kTheme_t_focus"), 60), 5) << "the selected tab's title, skin " << id;

        // The sell order's side text in the sell colour.
        QVTableGrid* grid = panel->orderListView()->orderTableGrid();
        // The column is found by its identifier, not by a fixed position. If it is missing, side
        // stays -1 and the assertion ends the test before the index is used.
        qint64 side = -1;
        for (size_t i = 0; i < grid->gridColumns()->size(); ++i)
            if ((*grid->gridColumns())[i]->identifier() == "entrustBs")
                side = qint64(i);
        ASSERT_GE(side, 0);
        const auto& rows = panel->orderListView()->listData().entrustList();
        // The list need not keep the order of the answer. With two rows and one sell, the sell is
        // row 1 whenever row 0 is not it.
        const qint64 sellRow = rows[0].entrustBs() == "2" ? 0 : 1;
        // The grid gives the cell frame in its own coordinates; adding the grid's origin within
        // the panel turns it into a position in the picture.
        const QRect sideRect = grid->frameOfCellAtColumn(side, sellRow).toRect().translated(grid->mapTo(panel.get(), QPoint()));
        EXPECT_GT(inkOf(shot, sideRect, skin("kTheme_t_sell_text"), 60), 10) << id;
        // Buy and sell read against the row's own background (3:1 at least) and apart.
        const QColor rowBg = shot.pixelColor(sideRect.topLeft() + QPoint(2, 2));
        // Both colours are measured against the background of the sell row, the one cell sampled,
        // two pixels in from its corner to stay off the edge.
        for (const char* name : {"kTheme_t_buy_text", "kTheme_t_sell_text"})
            EXPECT_GE(qvtest::contrastRatio(skin(name), rowBg), 3.0) << name << " on " << rowBg.name().toStdString() << ", skin " << id;
        // Contrast with the background is not enough: two identical colours could both pass the
        // check above.
        EXPECT_GT(qvtest::colorDistance(skin("kTheme_t_buy_text"), skin("kTheme_t_sell_text")), 60) << id;

        // The history tab shows the history page in the content area.
        panel->tabMenu()->selectSegment(2, true);
        QCoreApplication::processEvents();
        // isVisible() is true only while the parents are shown too, so this depends on the panel's
        // show() above.
        EXPECT_TRUE(panel->historyOrderListVC()->isVisible());
        EXPECT_FALSE(panel->orderListView()->isVisible());
    }
}

TEST_F(OrderPanelRenderTest, HistoryPageInBothSkins)
{
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(id);
        std::unique_ptr<QVHistoryOrderListVC> page(QVHistoryOrderListVC::creatHistoryOrderWithMarketType(0, 0, false, {}));
        page->setTodayProvider([] { return QDate(2026, 12, 17); });
        page->setDataSetUp([](qv::HistoryOrderData& data) { data.setGate([](qint64) { return true; }); });
        page->viewDidLoad();
        page->resize(1100, 400);
        page->data().handleEntrustAnswer(answer(pastOrders()), false);
        // Fills the deals grid with its one row, which is why row 0 is the sell deal in the checks
        // below.
        page->data().handleDeliverAnswer(answer(pastDeals()));
        page->show();
        QCoreApplication::processEvents();
        const QImage shot = qvtest::saveShot(*page, QStringLiteral("history_%1.png").arg(id == 0 ? "white" : "dark"));

        // The filter box on the page colour with its separator line.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(page->width() - 20, 4), skin("kTheme_kmain_bg"))) << id;
        // Rows count from 0, so the height less one is the last pixel row of the filter box.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(page->width() - 20, QVHistoryOrderListVC::kFilterBoxHeight - 1),
                                    skin("kTheme_f_main"), 12))
            << id;
        // The deal's sell side in the sell colour and the total fee column's text.
        QVTableGrid* deals = page->transactionTableGrid();
        const QPoint origin = deals->mapTo(page.get(), QPoint());
        qint64 side = -1, total = -1;
        // One pass finds both columns; an identifier that doesn't match leaves the index found so
        // far as it is.
        for (size_t i = 0; i < deals->gridColumns()->size(); ++i) {
            const QString c = (*deals->gridColumns())[i]->identifier();
            side = c == "entrustBs" ? qint64(i) : side;
            total = c == "faret" ? qint64(i) : total;
        }
        ASSERT_GE(side, 0);
        ASSERT_GE(total, 0);
        EXPECT_GT(inkOf(shot, deals->frameOfCellAtColumn(side, 0).toRect().translated(origin), skin("kTheme_t_sell_text"), 60),
                  10)
            << id;
        // Compares the cell's text value, not pixels, which also pins the thousands separator:
        // 1234.56 becomes "1,234.56".
        EXPECT_EQ(page->tableGridObjectValueForColumn(deals, total, 0).value<qv::GridText>().text, "1,234.56");
        // The load-more strip of a short page says it is complete, in the grey colour.
        EXPECT_EQ(page->loadMoreButton(1)->text(), QString::fromUtf8("已加载完毕"));
        // The text check above would pass for a label that is never painted; this one needs grey
        // pixels in the picture.
        EXPECT_GT(inkOf(shot, page->loadMoreButton(1)->geometry(), skin("kTheme_t_gray"), 50), 5) << id;
    }
}
