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
    view.setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
    view.resize(1200, 700);
    EXPECT_EQ(view.satelliteView(), nullptr);
    view.show();
    // The list page on screen asked for the column.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.satelliteView() != nullptr; }));
    QVMarketSatelliteInfoView* column = view.satelliteView();
    EXPECT_TRUE(column->isVisibleTo(&view));
    EXPECT_EQ(column->geometry().right(), view.width() - 1);
    EXPECT_LE(view.currentList()->geometry().right(), column->geometry().left());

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
