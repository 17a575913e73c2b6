// The market root page's right panel: the satellite column beside the list page, fed with every
// row the page sends, its 360-point width and the show/hide button.
#include "chart/module/KlineTimeChartSwitchView.h"
#include "chart/module/QVMarketDayKView.h"
#include "chart/module/QVMarketFenshiView.h"
#include "data/prefs/QVPreferenceManager.h"
#include "ui/marketlist/QVBaseMarketListVC.h"
#include "quote/satellite/QVMarketSatelliteInfoView.h"
#include "market/home/QVHKMarket.h"
#include "market/home/QVMarketVC.h"
#include "market/home/QVUSMarket.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "ui/controls/QVTipsButton.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(MarketSatelliteColumn, ARowReachesBothCards)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    QVPreferenceManager::removePreferenceValueByKey(QVMarketVC::kShrinkKey);
    marketlisttest::setHkLevel("LV2");
    QVMarketVC view;
    std::vector<marketlisttest::Sent> sent;
    view.setRequestSender([&sent](int connection, int type, const google::protobuf::Message& m, const QString& id) {
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent.push_back({connection, type, copy, id});
    });
    view.resize(1200, 700);
    view.show();
    view.selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1001"), QVariant());
    // The list page on screen asked for the column: 360 points at the right edge.
    QVMarketSatelliteInfoView* column = view.satelliteView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return column->isVisibleTo(&view); }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(view.rightView()->width(), QVMarketVC::kRightViewWidth);
    EXPECT_EQ(view.rightView()->geometry().right(), view.width() - 1);
    EXPECT_EQ(column->x(), 1);
    QVBaseMarketListVC* list = view.currentList();
    ASSERT_TRUE(list);
    EXPECT_LE(list->mapTo(&view, QPoint(list->width(), 0)).x(), view.rightView()->x());

    // The rows come: the list selects its first row by itself, and the module's tick hands it to
    // the column (nothing was published).
    sent.clear();
    list->requestStockFundationInfoList();
    const auto lists = marketlisttest::ofType(sent, 10103);
    ASSERT_FALSE(lists.empty());
    const auto payload = marketlisttest::listOf(marketlisttest::hkCodes(5));
    list->listModel().pbRequestStockFundationInfoListCallback(marketlisttest::answer(lists.back().id, &payload));
    ASSERT_FALSE(list->listModel().selectStocksM().isEmpty());
    EXPECT_TRUE(view.rightViewStock().securityCode().isEmpty());
    view.refreshStock();
    EXPECT_EQ(view.rightViewStock().securityCode(), QStringLiteral("10000.HK"));
    ASSERT_TRUE(column->dayKView()->item());
    EXPECT_EQ(column->dayKView()->item()->securityCode(), QStringLiteral("10000.HK"));

    // A selected row goes to both cards.
    const QVStockItem row(QStringLiteral("00700.HK"), QStringLiteral("Tencent"), QStringLiteral("10000"));
    list->listModel().refreshRightViewData(row);
    EXPECT_EQ(view.rightViewStock().securityCode(), QStringLiteral("00700.HK"));
    ASSERT_TRUE(column->fenshiView()->item());
    EXPECT_EQ(column->fenshiView()->item()->securityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(column->dayKView()->klineView()->stockItem().securityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(column->fenshiView()->klineView()->chartViewType(), 0);
    EXPECT_EQ(column->dayKView()->klineView()->chartViewType(), 2);

    // The show/hide button twice: hidden and stored, then back to the first width and value.
    view.shrinkBtnClick();
    EXPECT_FALSE(column->isVisibleTo(&view));
    EXPECT_EQ(view.rightView()->width(), 0);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVMarketVC::kShrinkKey).toBool(), false);
    EXPECT_EQ(view.shrinkBtn()->imageName(), QStringLiteral("QVStock_leftShrink"));
    view.shrinkBtnClick();
    EXPECT_TRUE(column->isVisibleTo(&view));
    EXPECT_EQ(view.rightView()->width(), QVMarketVC::kRightViewWidth);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVMarketVC::kShrinkKey).toBool(), true);
    EXPECT_EQ(view.shrinkBtn()->imageName(), QStringLiteral("QVStock_rightShrink"));

    // Another market: the panel waits for that page's row instead of keeping this market's.
    view.selectViewWithMarketType(QStringLiteral("2"), QString(), QVariant());
    EXPECT_TRUE(view.rightViewStock().securityCode().isEmpty());
    view.selectViewWithMarketType(QStringLiteral("1"), QString(), QVariant());

    // A page that wants no panel (the dashboard's place) hides it and the button.
    view.refreshLayoutRightView(false);
    EXPECT_FALSE(column->isVisibleTo(&view));
    EXPECT_TRUE(view.shrinkBtn()->isHidden());
    view.refreshLayoutRightView(true);
    EXPECT_TRUE(column->isVisibleTo(&view));
}

TEST(MarketSatelliteColumn, TheUsListsFirstRowAfterTheDashboardsPlace)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    QVPreferenceManager::removePreferenceValueByKey(QVMarketVC::kShrinkKey);
    QVMarketVC view;
    std::vector<marketlisttest::Sent> sent;
    view.setRequestSender([&sent](int connection, int type, const google::protobuf::Message& m, const QString& id) {
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent.push_back({connection, type, copy, id});
    });
    view.resize(1200, 700);
    view.show();
    view.selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1001"), QVariant());
    const QVStockItem row(QStringLiteral("00700.HK"), QStringLiteral("T"), QStringLiteral("10000"));
    view.currentList()->listModel().refreshRightViewData(row);
    ASSERT_EQ(view.rightViewStock().securityCode(), QStringLiteral("00700.HK"));
    // The US tab opens on the dashboard's place (no panel), then its ETF list.
    view.selectViewWithMarketType(QStringLiteral("2"), QString(), QVariant());
    QVUSMarket* us = view.usMarketVC();
    ASSERT_TRUE(us);
    us->selectTableWithListType(2006, std::nullopt);
    QVBaseMarketListVC* list = view.currentList();
    ASSERT_EQ(list, us->usStockVC());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.satelliteView()->isVisibleTo(&view); }, qvtest::deadlineMs(5000)));
    sent.clear();
    list->requestStockFundationInfoList();
    const auto lists = marketlisttest::ofType(sent, 10103);
    ASSERT_FALSE(lists.empty());
    const auto payload = marketlisttest::listOf({QStringLiteral("SLV"), QStringLiteral("GLD")}, QStringLiteral("20002"));
    list->listModel().pbRequestStockFundationInfoListCallback(marketlisttest::answer(lists.back().id, &payload));
    view.refreshStock();
    EXPECT_EQ(view.rightViewStock().securityCode(), QStringLiteral("SLV"));
}
