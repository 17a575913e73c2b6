// The market module's right-hand column: made when a list page asks for it, laid beside the list,
// fed with every row the page sends, and out of the way on the watchlist tab.
#include "chart/module/KlineTimeChartSwitchView.h"
#include "chart/module/QVMarketDayKView.h"
#include "chart/module/QVMarketFenshiView.h"
#include "data/prefs/QVPreferenceManager.h"
#include "market/QVBaseMarketListVC.h"
#include "market/QVMarketModuleView.h"
#include "market/QVMarketSatelliteInfoView.h"
#include "tests/market/model/MarketListTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(MarketSatelliteColumn, ARowReachesBothCards)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    marketlisttest::setHkLevel("LV2");
    QVMarketModuleView view;
    std::vector<marketlisttest::Sent> sent;
    view.setRequestSender([&sent](int connection, int type, const google::protobuf::Message& m, const QString& id) {
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent.push_back({connection, type, copy, id});
    });
    view.resize(1200, 700);
    EXPECT_EQ(view.satelliteView(), nullptr);
    view.show();
    // The list page on screen asked for the column.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.satelliteView() != nullptr; }));
    QVMarketSatelliteInfoView* column = view.satelliteView();
    EXPECT_TRUE(column->isVisibleTo(&view));
    EXPECT_EQ(column->geometry().right(), view.width() - 1);
    EXPECT_LE(view.currentList()->geometry().right(), column->geometry().left());

    // The rows come: the list selects its first row by itself, and the module's tick hands it to
    // the column (nothing was published).
    sent.clear();
    view.currentList()->requestStockFundationInfoList();
    const auto lists = marketlisttest::ofType(sent, 10103);
    ASSERT_FALSE(lists.empty());
    const auto payload = marketlisttest::listOf(marketlisttest::hkCodes(5));
    view.currentList()->listModel().pbRequestStockFundationInfoListCallback(
        marketlisttest::answer(lists.back().id, &payload));
    ASSERT_FALSE(view.currentList()->listModel().selectStocksM().isEmpty());
    EXPECT_TRUE(view.rightViewStock().securityCode().isEmpty());
    view.refreshStock();
    EXPECT_EQ(view.rightViewStock().securityCode(), QStringLiteral("10000.HK"));
    ASSERT_TRUE(column->dayKView()->item());
    EXPECT_EQ(column->dayKView()->item()->securityCode(), QStringLiteral("10000.HK"));

    // A selected row goes to both cards.
    const QVStockItem row(QStringLiteral("00700.HK"), QStringLiteral("Tencent"), QStringLiteral("10000"));
    view.currentList()->listModel().refreshRightViewData(row);
    EXPECT_EQ(view.rightViewStock().securityCode(), QStringLiteral("00700.HK"));
    ASSERT_TRUE(column->fenshiView()->item());
    EXPECT_EQ(column->fenshiView()->item()->securityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(column->dayKView()->klineView()->stockItem().securityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(column->fenshiView()->klineView()->chartViewType(), 0);
    EXPECT_EQ(column->dayKView()->klineView()->chartViewType(), 2);

    // The watchlist tab has no column; back on a list it returns.
    view.selectViewWithMarketType(QStringLiteral("0"), QString(), QVariant());
    EXPECT_FALSE(column->isVisibleTo(&view));
    view.selectViewWithMarketType(QStringLiteral("1"), QString(), QVariant());
    EXPECT_TRUE(QTest::qWaitFor([&] { return column->isVisibleTo(&view); }));
}
