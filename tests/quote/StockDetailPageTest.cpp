// The single-stock page offscreen, without a back end: the tab sets of the right-panel host, the
// order-book tab's composition heights, the page's chart-type rules, its layout (unchanged size,
// bottom pane, hidden right column, related height 0), the switch banner and the permission
// reactions, the left column's watchlist hooks, the base-quote table's height, and the distance
// to the recovery price.
#include "core/base/QVNotificationCenter.h"
#include "ui/marketlist/QVBMPSwithVC.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "quote/IdxFluctatedDistribution.h"
#include "quote/QVDepthBookSlot.h"
#include "quote/QVDepthBookerSwithVC.h"
#include "quote/QVDepthOrderBookVC.h"
#include "quote/QVFundInflowVC.h"
#include "quote/ticks/QVSimpleDealsStatisticsVC.h"
#include "quote/ticks/PerTradeVC.h"
#include "quote/broker/TradingBrokersVC.h"
#include "core/diagnostics/QVZHelper.h"
#include "quote/QVStockDetailVC.h"
#include "quote/QVStockModuleView.h"
#include "chart/model/ChartDataDriver.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "models/chart/FiveDayTimeChartRecordEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineChartEntity.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "quote/QVStockFiveLevView.h"
#include "quote/FiveLevCellView.h"
#include "quote/QVDepthTradeDisChartVC.h"
#include "data/push/DelayTimeModel.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"
#include "quote/QVStockBaseInfo.h"
#include "quote/QVStockInfoHeader.h"
#include "quote/broker/QVBrokerMonitorServices.h"
#include "models/quote/StockBaseInfoCatalogue.h"
#include "models/quote/StockDetailServices.h"
#include "quote/news/QVStockFast.h"
#include "analysis/warrant/fast/QVFastWarrantVC.h"
#include "tests/quote/StockPageServicesGround.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVSplitView.h"
#include "ui/dialogs/QVNoticeBannerHandler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

#include "models/quote/BookMomentTick.h"

#include <gtest/gtest.h>

namespace {

QVStockItem pageItem(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
}

class StockPage : public controltest::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        qvtest::resetStockPageServices();
        QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
        QVPreferenceManager::setPreferenceValue(QVariant(), QVFundInflowVC::kTabKey);
        QVPreferenceManager::setPreferenceValue(QVariant(), QVFundInflowVC::kFiveSellBuyKey);
    }
    void TearDown() override { qv::StockDetailServices::resetForTesting(); }

    static QStringList names(const QList<int>& types)
    {
        QStringList out;
        for (int t : types)
            out << QVFundInflowVC::tabNameForType(t);
        return out;
    }

    static void permissionSwitch(qint64 mask)
    {
        QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("KQVNotificationHqPermissionSwitch"),
                                                               nullptr, {{QStringLiteral("object"), mask}});
    }
};

} // namespace

TEST_F(StockPage, TabSetsBySecurityAndPermission)
{
    struct Case {
        qint64 market, type;
        bool banner;
        QStringList tabs;
    };
    const Case cases[] = {
        {0, 0, false, {"盘口", "分析", "资金", "财报"}},
        {0, 0, true, {"盘口", "分析", "财报"}},
        {2, 0, false, {"盘口", "资金", "财报"}},
        {2, 801, false, {"盘口", "资金", "盈亏分析"}},
        {2, 801, true, {"盘口"}},
        {0, 1, false, {"盘口"}},     // an index
        {0, 1000, false, {"盘口"}},  // a futures contract
        {0, 3, false, {"盘口", "资金"}}, // a warrant
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(QVFundInflowVC::tabTypes(c.market, c.type, c.banner)), c.tabs) << c.market << "/" << c.type;
    EXPECT_EQ(QVFundInflowVC::estimateHeight(0), 328);
    EXPECT_EQ(QVFundInflowVC::estimateHeight(3), 195);
    EXPECT_EQ(QVFundInflowVC::estimateHeight(8), 255);
}

TEST_F(StockPage, OrderBookHeights)
{
    struct Case {
        qint64 market, type;
        bool compact;
        int lev;
        double height;
    };
    const Case cases[] = {
        {2, 0, false, 1, 59},    {0, 0, false, 0, 138}, {0, 0, false, 1, 238}, {0, 0, true, 0, 59},
        {1, 0, false, 0, 138},   {1, 0, true, 1, 59},   {3, 4200, false, 0, 59},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVFundInflowVC::fiveLevHeightFor(c.market, c.type, c.compact, c.lev), c.height)
            << c.market << "/" << c.type << "/" << c.lev;
}

TEST_F(StockPage, TabHostKeepsTheChosenTabAcrossSecurities)
{
    QVFundInflowVC host;
    host.resize(404, 700);
    const QVStockItem share = pageItem("00700.HK", "10000");
    host.refreshFundInflowDataWithStock(&share, true);
    ASSERT_NE(host.tabMenu(), nullptr);
    EXPECT_EQ(host.tabTitles(), (QStringList{"盘口", "分析", "资金", "财报"}));
    EXPECT_EQ(host.menuHeight(), 28);
    host.tabMenu()->selectTab(3);
    EXPECT_EQ(host.selTabType(), QVFundInflowVC::Finance);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVFundInflowVC::kTabKey).toString(), u"3");
    EXPECT_EQ(host.documentHeight(), 810);
    // Selecting the selected tab changes nothing.
    QVPreferenceManager::setPreferenceValue(QStringLiteral("x"), QVFundInflowVC::kTabKey);
    host.tabMenu()->selectTab(3);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVFundInflowVC::kTabKey).toString(), u"x");
    QVPreferenceManager::setPreferenceValue(QStringLiteral("3"), QVFundInflowVC::kTabKey);

    // An index has one tab, no strip and a 1-point bar; the share afterwards stays on tab 0.
    const QVStockItem index = pageItem("HSI.HK", "10001");
    host.refreshFundInflowDataWithStock(&index, true);
    EXPECT_EQ(host.selTabType(), QVFundInflowVC::PanKou);
    EXPECT_EQ(host.tabMenu(), nullptr);
    EXPECT_EQ(host.menuHeight(), 1);
    host.refreshFundInflowDataWithStock(&share, true);
    EXPECT_EQ(host.selTabType(), QVFundInflowVC::PanKou);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVFundInflowVC::kTabKey).toString(), u"3");
    // A new host reads the stored tab.
    QVFundInflowVC again;
    again.refreshFundInflowDataWithStock(&share, true);
    EXPECT_EQ(again.selTabType(), QVFundInflowVC::Finance);
    EXPECT_EQ(again.tabContentView(QVFundInflowVC::Finance) != nullptr, true);
}

TEST_F(StockPage, OrderBookTabComposition)
{
    QVFundInflowVC host;
    host.resize(404, 700);
    // A Hong Kong share for a level-2 user: ticks on top, the five-level book, the broker queue.
    const QVStockItem share = pageItem("00700.HK", "10000");
    host.refreshFundInflowDataWithStock(&share, true);
    ASSERT_NE(host.fiveLevView(), nullptr);
    ASSERT_TRUE(host.isShown(host.eachTradeView()));
    ASSERT_TRUE(host.isShown(host.tradBrokersView()));
    EXPECT_EQ(host.eachTradeView()->geometry(), QRect(0, -1, host.bgView()->width(), 145));
    EXPECT_EQ(host.fiveLevView()->geometry().top(), 144);
    // The five-level book: 138 points, or what our book's rows need if that is more.
    const int five = host.fiveLevView()->height();
    EXPECT_EQ(five, std::max(138, host.fiveLevView()->minimumHeight()));
    EXPECT_EQ(host.tradBrokersView()->geometry().top(), 144 + five);
    EXPECT_EQ(host.tradBrokersView()->geometry().bottom() + 1, int(host.documentHeight()));
    // Ten levels chosen on the book: stored and 238 high at once.
    host.fiveLevelViewDidSelectType(host.fiveLevView(), 1);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVFundInflowVC::kFiveSellBuyKey).toInt(), 1);
    host.fiveLevView()->setShowLevType(1);
    host.fiveLevelViewDidSelectType(host.fiveLevView(), 1);
    EXPECT_EQ(host.fiveLevView()->height(), std::max(238, host.fiveLevView()->minimumHeight()));
    EXPECT_GT(host.fiveLevView()->height(), five);
    EXPECT_EQ(host.tradBrokersView()->geometry().top(), host.fiveLevView()->geometry().bottom() + 1);

    // A short screen (the page's order-book tab at 1366 x 768): the tick list gives up whole rows,
    // two at least, so that the broker queue stands whole in the visible part.
    host.fiveLevView()->setShowLevType(0);
    host.fiveLevelViewDidSelectType(host.fiveLevView(), 0);
    for (const int visible : {342, 300, 420}) {
        host.resize(404, int(host.menuHeight()) + visible);
        host.fiveLevelViewDidSelectType(host.fiveLevView(), 0);
        const int tick = host.eachTradeView()->height() - 1;
        EXPECT_EQ((tick - 24) % 20, 0) << visible << ": whole rows, " << tick;
        EXPECT_GE(tick, 24 + 2 * 20) << visible;
        EXPECT_EQ(host.fiveLevView()->geometry().top(), tick) << visible;
        const QRect brokers = host.tradBrokersView()->geometry();
        EXPECT_EQ(brokers.top(), host.fiveLevView()->geometry().bottom() + 1) << visible;
        EXPECT_GE(brokers.height(), int(QVFundInflowVC::kBrokerHeight)) << visible;
        if (tick > 24 + 2 * 20)
            EXPECT_LE(brokers.bottom() + 1, visible) << visible << ": the broker queue in sight";
    }
    host.resize(404, 700);
    host.fiveLevelViewDidSelectType(host.fiveLevView(), 0);
    EXPECT_EQ(host.eachTradeView()->height(), 145) << "a tall page keeps six tick rows";

    // A level-1 user: a one-level book and no broker queue.
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV1");
    QVFundInflowVC lv1;
    lv1.resize(404, 700);
    lv1.refreshFundInflowDataWithStock(&share, true);
    ASSERT_NE(lv1.fiveLevView(), nullptr);
    EXPECT_EQ(lv1.fiveLevView()->height(), std::max(59, lv1.fiveLevView()->minimumHeight()));
    EXPECT_LT(lv1.fiveLevView()->height(), five);
    EXPECT_FALSE(lv1.isShown(lv1.tradBrokersView()));

    // An index with real-time quotes: the 124-point distribution on top, the list below it.
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    const QVStockItem index = pageItem("HSI.HK", "10001");
    host.refreshFundInflowDataWithStock(&index, true);
    ASSERT_NE(host.indexZdDis(), nullptr);
    EXPECT_EQ(host.indexZdDis()->geometry(), QRect(0, -1, host.bgView()->width(), 124));
    ASSERT_TRUE(host.isShown(host.indexStockListView()));
    EXPECT_EQ(host.indexStockListView()->geometry().top(), 123);

    // A US share: ticks, the 59-point book and the same-industry list filling the rest.
    const QVStockItem apple = pageItem("AAPL", "20000");
    host.refreshFundInflowDataWithStock(&apple, true);
    const int one = host.fiveLevView()->height();
    EXPECT_EQ(one, std::max(59, host.fiveLevView()->minimumHeight()));
    ASSERT_TRUE(host.isShown(host.indexStockListView()));
    EXPECT_EQ(host.indexStockListView()->geometry().top(), 144 + one);

    // A futures contract: ticks over the book and a 323-point contract view at the bottom.
    UserModel::currentUser().marketPermission().hkFuturesPermission = true;
    const QVStockItem hsif = pageItem("HSI2601", "10011");
    host.refreshFundInflowDataWithStock(&hsif, true);
    ASSERT_EQ(host.stockType(), 1001);
    ASSERT_TRUE(host.isShown(host.futuresInfoView()));
    EXPECT_EQ(host.futuresInfoView()->height(), 323);
    EXPECT_EQ(host.futuresInfoView()->geometry().bottom() + 1, int(host.documentHeight()));
    EXPECT_EQ(host.eachTradeView()->geometry().top(), -1);
    EXPECT_EQ(host.fiveLevView()->geometry().bottom() + 1, host.futuresInfoView()->geometry().top());
}

// Where the US depth book goes in the order-book tab: only for US shares the white list opens it
// to; the offer banner in a 93-point band under the order book while the user cannot see the book,
// the book itself otherwise; without real-time quotes the offer stays on top of the permission
// banner, 84 points down.
TEST_F(StockPage, OrderBookTabBrokerStyleAndUsageEvents)
{
    QStringList events;
    QVZHelper::Services services;
    services.hasLogin = [] { return true; };
    services.postSignedForm = [&](const QString&, const QString&, const QVariantMap& parameters,
                                  std::function<void(const QJsonValue&)>, std::function<void()>) {
        events << parameters.value(QStringLiteral("eventName")).toString();
    };
    QVZHelper::defaultHelper().setServices(services);
    QVPreferenceManager::setPreferenceValue(QVariant(), QVFundInflowVC::kBrokerKey);

    const QVStockItem share = pageItem("00700.HK", "10000");
    {
        QVFundInflowVC host;
        host.resize(404, 700);
        host.refreshFundInflowDataWithStock(&share, true);
        auto* brokers = qobject_cast<TradingBrokersVC*>(host.tradBrokersView());
        ASSERT_NE(brokers, nullptr);
        EXPECT_EQ(brokers->brokerShowType(), 0) << "no stored style: the list";
        // The user's grid choice is kept for the account.
        brokers->switchShowType(1);
        EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVFundInflowVC::kBrokerKey).toLongLong(), 1);
        // Opening the broker monitor from the queue is counted; a plain click on a table is not.
        ASSERT_TRUE(brokers->tradVCBlock);
        brokers->tradVCBlock(brokers, false);
        EXPECT_TRUE(events.isEmpty());
        brokers->tradVCBlock(brokers, true);
        EXPECT_EQ(events, QStringList{QStringLiteral("Stock_detail_brokers")});
        // A double click on the ticks' deal statistics is counted under the ticks' own name.
        auto* ticks = qobject_cast<PerTradeVC*>(host.eachTradeView());
        ASSERT_NE(ticks, nullptr);
        ASSERT_NE(ticks->simpleDealsStaticVC(), nullptr);
        events.clear();
        QTest::mouseDClick(ticks->simpleDealsStaticVC(), Qt::LeftButton);
        EXPECT_EQ(events, QStringList{QStringLiteral("Stock_detail_tick")});
    }
    // A new order-book tab shows the queue in the stored style.
    QVFundInflowVC again;
    again.resize(404, 700);
    again.refreshFundInflowDataWithStock(&share, true);
    auto* brokers = qobject_cast<TradingBrokersVC*>(again.tradBrokersView());
    ASSERT_NE(brokers, nullptr);
    EXPECT_EQ(brokers->brokerShowType(), 1);
    QVPreferenceManager::setPreferenceValue(QVariant(), QVFundInflowVC::kBrokerKey);
    QVZHelper::defaultHelper().setServices({});
}

TEST_F(StockPage, DepthBookPlaceInTheOrderBookTab)
{
    UserModel& user = UserModel::currentUser();
    QVMarketPermission& p = user.marketPermission();
    struct Case {
        const char* code;
        const char* dataType;
        bool whiteList;
        bool account, right, activated;
        bool realTime;
        int expect; // 0 no slot, 1 offer under the book, 2 the book, 3 offer over the permission banner
    };
    const Case cases[] = {
        {"00700.HK", "10000", true, true, true, true, true, 0},
        {"AAPL", "20000", false, true, true, true, true, 0},
        {"AAPL", "20000", true, false, false, false, true, 1},
        {"AAPL", "20000", true, true, false, false, true, 1},
        {"AAPL", "20000", true, true, true, false, true, 1},
        {"AAPL", "20000", true, true, true, true, true, 2},
        {"AAPL", "20000", true, true, false, false, false, 3},
        {"AAPL", "20000", true, true, true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " white " << c.whiteList << " account " << c.account << " right "
                                        << c.right << " activated " << c.activated << " real-time " << c.realTime);
        user.whiteList().supportDepthOrderBook = c.whiteList;
        user.setUsStockStatus(c.account ? QStringLiteral("2") : QStringLiteral("1"));
        p.depthOrderBookPermission = c.right ? QStringLiteral("ARCA") : QString();
        p.depthOrderBookActivedState = c.activated;
        p.displayUSMarket = c.realTime;
        QVFundInflowVC host;
        host.resize(404, 700);
        host.show();
        const QVStockItem stock = pageItem(c.code, c.dataType);
        host.refreshFundInflowDataWithStock(&stock, true);
        QVDepthBookSlot* slot = host.depthOrderBookVc();
        if (c.expect == 0) {
            EXPECT_FALSE(slot && host.isShown(slot));
            continue;
        }
        ASSERT_TRUE(slot && host.isShown(slot));
        const int W = host.bgView()->width();
        if (c.expect == 3) {
            ASSERT_TRUE(host.isShown(host.bmpSwithView()));
            EXPECT_TRUE(slot->showsBanner());
            EXPECT_EQ(slot->geometry(), QRect(0, 74, W, 93));
            EXPECT_EQ(slot->banner()->geometry(), QRect(10, 10, W - 20, 73));
            const QObjectList order = host.bgView()->children();
            EXPECT_GT(order.indexOf(slot), order.indexOf(host.bmpSwithView())) << "the offer is drawn on top";
            continue;
        }
        ASSERT_NE(host.fiveLevView(), nullptr);
        EXPECT_EQ(slot->geometry().top(), host.fiveLevView()->geometry().bottom() + 1);
        EXPECT_EQ(slot->width(), W);
        EXPECT_EQ(host.indexStockListView()->geometry().top(), slot->geometry().bottom() + 1);
        EXPECT_EQ(slot->showsBanner(), c.expect == 1);
        if (c.expect == 1) {
            EXPECT_EQ(slot->height(), 93);
            EXPECT_EQ(slot->banner()->geometry(), QRect(10, 10, W - 20, 73));
            continue;
        }
        // The book: its own height (no rows yet: levels x 20 + 39), and it follows level changes.
        EXPECT_EQ(slot->height(), int(slot->book()->wantedHeight()));
        EXPECT_EQ(slot->height(), 10 * 20 + 39);
        const double before = host.documentHeight();
        slot->book()->data().setIntLevl(20);
        EXPECT_EQ(slot->height(), 20 * 20 + 39);
        EXPECT_EQ(host.documentHeight(), before + 200);
        EXPECT_EQ(host.indexStockListView()->geometry().top(), slot->geometry().bottom() + 1);
        // The order book's best prices reach the book, read in single precision.
        host.fiveLevViewDidUpdateBuy1Sell1(host.fiveLevView(), QStringLiteral("189.88"), QStringLiteral("189.9"));
        EXPECT_EQ(slot->book()->data().bestBuyPrice(), double(189.88f));
        EXPECT_EQ(slot->book()->data().bestSellPrice(), double(189.9f));
        slot->book()->data().setIntLevl(10);
    }
    user.whiteList().supportDepthOrderBook = false;
    p.displayUSMarket = true;
}

// AAPL's order book (one level a side on a US page) and its depth book below it, pushed the
// market's moments between their two throttles (0.35 s and 0.3 s): the best bid and ask the
// order book shows, the depth list's first rows and the depth chart's inner ends agree after
// every redraw, and neither redraws a side more often than its own throttle allows.
TEST_F(StockPage, OrderBookAndDepthBookShowOneMoment)
{
    UserModel& user = UserModel::currentUser();
    QVMarketPermission& p = user.marketPermission();
    user.whiteList().supportDepthOrderBook = true;
    user.setUsStockStatus(QStringLiteral("2"));
    p.depthOrderBookPermission = QStringLiteral("ARCA,NSDQ");
    p.depthOrderBookActivedState = true;
    p.displayUSMarket = true;
    const auto exchange = [](const char* code, const char* topic, const char* merge) {
        return QJsonObject{{"code", code}, {"name", code}, {"topicId", topic}, {"mergeTopicId", merge}};
    };
    QVClientConfig::shareClientConfig().setValueForKey(
        QString::fromUtf8(QJsonDocument(QJsonArray{exchange("ARCA", "81", "91"), exchange("NSDQ", "82", "92")})
                              .toJson(QJsonDocument::Compact)),
        QStringLiteral("depthOrderBookerConfig"));
    const double pushFrequency = QVClientConfig::shareClientConfig().pushFrequencyNum();
    QVClientConfig::shareClientConfig().setPushFrequencyNum(0.2);
    QVPreferenceManager::setPreferenceValue(14, USDepthBookData::kConfigKey);

    QVFundInflowVC host;
    host.resize(404, 900);
    host.show();
    const QVStockItem apple = pageItem("AAPL", "20000");
    host.refreshFundInflowDataWithStock(&apple, true);
    QVStockFiveLevView* five = host.fiveLevView();
    ASSERT_NE(five, nullptr);
    ASSERT_TRUE(host.depthOrderBookVc() && !host.depthOrderBookVc()->showsBanner());
    QVDepthOrderBookVC* depth = host.depthOrderBookVc()->book();
    ASSERT_EQ(five->rowsPerSide(), 1);

    // One clock for every redraw throttle of the two books; what comes due is fired by hand.
    const QDateTime start = QDateTime::currentDateTimeUtc();
    QDateTime now = start;
    const DelayTimeModel::Clock clock = [&now] { return now; };
    five->setClock(clock);
    const auto throttles = [&] {
        QList<DelayTimeModel*> out;
        for (DelayTimeModel* m : host.findChildren<DelayTimeModel*>()) {
            bool ours = false;
            for (QObject* o = m->parent(); o && !ours; o = o->parent())
                ours = o == five || o == depth || qstrcmp(o->metaObject()->className(), "BookMomentTick") == 0;
            if (ours) {
                m->setClock(clock);
                out << m;
            }
        }
        // The tick the security's books on screen share lives beside them, not in the page.
        if (BookMomentTick* tick = five->bookMoment(); tick && !out.contains(&tick->delayModel())) {
            tick->setClock(clock);
            out << &tick->delayModel();
        }
        return out;
    };
    // Shown side by side, the two books draw at one tick without the page joining them.
    ASSERT_NE(five->bookMoment(), nullptr);
    EXPECT_EQ(five->bookMoment(), depth->bookMoment());
    throttles();

    // The market's moments: the consolidated best bid and ask, shared by both exchanges.
    const double bids[] = {191.04, 191.05, 191.06, 191.05, 191.07, 191.08, 191.06, 191.05, 191.07, 191.09,
                           191.10, 191.08, 191.11, 191.12, 191.10, 191.09};
    const int at[] = {0, 110, 230, 320, 450, 540, 700, 790, 880, 1010, 1130, 1200, 1330, 1450, 1530, 1660};
    const auto cents = [](double v) { return QString::number(v, 'f', 2); };
    const auto fivePush = [&](bool bid, double best) {
        OrderBookFullNotify n;
        n.set_stockcode("AAPL");
        n.set_side(bid ? "0" : "1");
        OrderBookItemNotify* i = n.add_orderbookitemnotifylist();
        i->set_pricelevel("1");
        i->set_price(cents(best).toStdString());
        i->set_quantity("2000");
        i->set_numberoforders("4");
        return n;
    };
    const auto exchangeSide = [&](bool bid, double best, const char* mp) {
        QList<FiveLevModel> out;
        for (int k = 0; k < 3; ++k) {
            FiveLevModel m;
            m.price = cents(bid ? best - 0.01 * k : best + 0.01 * k);
            m.aggregateQuantity = QString::number(1000 - 200 * k);
            m.mpId = QString::fromLatin1(mp);
            out << m;
        }
        return out;
    };
    // The book's snapshot and both exchanges' answers at the first moment.
    {
        HqLevelListDataResponse snap;
        snap.set_precloseprice("190.50");
        HqLevelDataVO* b = snap.mutable_data()->add_bidlevellist();
        b->set_pricelevel("1");
        b->set_price(cents(bids[0]).toStdString());
        b->set_aggregatequantity("2000");
        HqLevelDataVO* a = snap.mutable_data()->add_asklevellist();
        a->set_pricelevel("1");
        a->set_price(cents(bids[0] + 0.01).toStdString());
        a->set_aggregatequantity("2000");
        five->feed().onSnapshot(snap);
        for (const char* topic : {"81", "82"}) {
            const char* mp = qstrcmp(topic, "81") == 0 ? "ARCA" : "NSDQ";
            depth->data().takeAnswer(QStringLiteral("id_code:AAPL_topicId:%1").arg(QLatin1String(topic)),
                                     exchangeSide(false, bids[0] + 0.01, mp), exchangeSide(true, bids[0], mp),
                                     QStringLiteral("190.50"));
        }
    }
    ASSERT_TRUE(depth->data().orderedTopicArr().contains(QStringLiteral("81")));
    ASSERT_TRUE(depth->data().orderedTopicArr().contains(QStringLiteral("82")));

    const auto number = [](const QString& t) { return qRound(t.toDouble() * 100); };
    struct Drawn {
        int l1Bid = 0, l1Ask = 0, listBid = 0, listAsk = 0, chartBid = 0, chartAsk = 0;
    };
    const auto drawn = [&] {
        Drawn d;
        d.l1Bid = number(five->cellAt(true, 0)->priceField().text);
        d.l1Ask = number(five->cellAt(false, 0)->priceField().text);
        d.listBid = depth->shownSide(true).isEmpty() ? 0 : number(depth->shownSide(true).first().price);
        d.listAsk = depth->shownSide(false).isEmpty() ? 0 : number(depth->shownSide(false).first().price);
        const qv::DepthDisSeries& series = depth->chart()->series();
        d.chartBid = series.bids.isEmpty() ? 0 : number(series.bids.last().price);
        d.chartAsk = series.asks.isEmpty() ? 0 : number(series.asks.first().price);
        return d;
    };
    // When each drawn price last changed, to read each book's redraw rate.
    QMap<QString, QList<qint64>> changes;
    Drawn last = drawn();
    int disagreements = 0;
    QStringList seen;
    const auto check = [&](const char* when) {
        const Drawn d = drawn();
        const qint64 t = start.msecsTo(now);
        const auto note = [&](const char* what, int before, int after) {
            if (before != after)
                changes[QString::fromLatin1(what)] << t;
        };
        note("l1Bid", last.l1Bid, d.l1Bid);
        note("l1Ask", last.l1Ask, d.l1Ask);
        note("listBid", last.listBid, d.listBid);
        note("listAsk", last.listAsk, d.listAsk);
        last = d;
        const bool one = d.l1Bid == d.listBid && d.l1Ask == d.listAsk && d.chartBid == d.listBid && d.chartAsk == d.listAsk;
        if (!one) {
            ++disagreements;
            seen << QStringLiteral("%1 ms (%2): level 1 %3/%4, depth list %5/%6, chart %7/%8")
                        .arg(t).arg(QLatin1String(when)).arg(d.l1Bid).arg(d.l1Ask).arg(d.listBid).arg(d.listAsk)
                        .arg(d.chartBid).arg(d.chartAsk);
        }
    };
    check("the snapshots");
    // Fires, in time order, every throttle that has come due by now.
    const auto fireDue = [&] {
        for (;;) {
            DelayTimeModel* next = nullptr;
            for (DelayTimeModel* m : throttles())
                if (m->isDelaying() && m->fireDate().isValid() && m->fireDate() <= now
                    && (!next || m->fireDate() < next->fireDate()))
                    next = m;
            if (!next)
                return;
            next->delaySelector();
            check("a redraw");
        }
    };
    const int moments = int(std::size(bids));
    for (int k = 0; k < moments; ++k) {
        // Up to the moment, 10 ms at a time.
        while (start.msecsTo(now) < at[k]) {
            now = now.addMSecs(std::min<qint64>(10, at[k] - start.msecsTo(now)));
            fireDue();
        }
        throttles();
        // One moment read at once: the book's two sides, then each exchange's.
        five->feed().onPush(true, fivePush(true, bids[k]));
        five->feed().onPush(false, fivePush(false, bids[k] + 0.01));
        for (const char* topic : {"81", "82"}) {
            const char* mp = qstrcmp(topic, "81") == 0 ? "ARCA" : "NSDQ";
            depth->data().takePush(QStringLiteral("AAPL"), QString::fromLatin1(topic), true, exchangeSide(true, bids[k], mp), QString());
            depth->data().takePush(QStringLiteral("AAPL"), QString::fromLatin1(topic), false,
                                   exchangeSide(false, bids[k] + 0.01, mp), QString());
        }
        check("a moment read");
    }
    for (int i = 0; i < 100; ++i) {
        now = now.addMSecs(10);
        fireDue();
    }
    EXPECT_EQ(disagreements, 0) << seen.join(u'\n').toStdString();
    // Every book ends on the last moment.
    const Drawn end = drawn();
    const int finalBid = qRound(bids[moments - 1] * 100);
    EXPECT_EQ(end.l1Bid, finalBid);
    EXPECT_EQ(end.listBid, finalBid);
    EXPECT_EQ(end.l1Ask, finalBid + 1);
    EXPECT_EQ(end.listAsk, finalBid + 1);
    // Each book's rate: the order book at most a side every 0.35 s, the depth list every 0.3 s.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const qint64 floor = it.key().startsWith(u"l1") ? 350 : 300;
        for (qsizetype i = 1; i < it->size(); ++i)
            EXPECT_GE(it->at(i) - it->at(i - 1), floor) << it.key().toStdString() << " redrawn at " << it->at(i - 1)
                                                       << " and " << it->at(i) << " ms";
        EXPECT_GE(it->size(), 3) << it.key().toStdString() << " followed the market";
    }
    QVClientConfig::shareClientConfig().setPushFrequencyNum(pushFrequency);
    QVClientConfig::shareClientConfig().setValueForKey(QString(), QStringLiteral("depthOrderBookerConfig"));
    user.whiteList().supportDepthOrderBook = false;
}

// A quote-permission switch for the page's market and the related column's futures decision each
// make the bottom tabs' row again for the same security (the F10 button and the related-fund check
// with it); a switch for another market leaves the row alone.
TEST_F(StockPage, APermissionSwitchAndTheFuturesDecisionMakeTheBottomTabsAgain)
{
    QVStockDetailVC page(pageItem("00700.HK", "10000"));
    QVStockFast* tabs = page.fastView();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->stockItem().securityCode(), u"00700.HK");
    int rebuilds = tabs->rebuilds();
    int checks = tabs->etfChecks();

    permissionSwitch(1);
    EXPECT_EQ(tabs->rebuilds(), rebuilds + 1) << "a Hong Kong permission switch";
    EXPECT_EQ(tabs->etfChecks(), checks + 1);
    rebuilds = tabs->rebuilds();
    checks = tabs->etfChecks();
    permissionSwitch(16);
    EXPECT_EQ(tabs->rebuilds(), rebuilds) << "a US futures switch is not this page's";
    EXPECT_EQ(tabs->etfChecks(), checks);

    QVStockModel futures;
    futures.setSecurityCode(QStringLiteral("HSImain"));
    futures.setDataType(QStringLiteral("80000"));
    for (const char* code : {"HSImain", "MHImain"}) {
        futures.setSecurityCode(QString::fromLatin1(code));
        checks = tabs->etfChecks();
        page.stockRelatedInfoVcShouldShowRelatedFutures(true, &futures);
        EXPECT_TRUE(tabs->types().contains(8)) << code;
        EXPECT_EQ(tabs->etfChecks(), checks + 1) << code << ": the row is made again with its checks";
    }
    EXPECT_EQ(tabs->stockItem().securityCode(), u"00700.HK");
}

TEST_F(StockPage, ChartTypeRules)
{
    QVStockDetailVC page(pageItem("00700.HK", "10000"));
    struct Case {
        qint64 from, to;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{11, 12}, Case{12, 2}}) {
        page.jumpToFirstMenu(c.from, -1, nullptr);
        ASSERT_EQ(page.chartViewType(), c.from);
        page.swithNextKChart();
        EXPECT_EQ(page.chartViewType(), c.to) << c.from;
    }
    // Out-of-range chart types and bottom tabs only show the security.
    page.jumpToFirstMenu(5, -1, nullptr);
    const QVStockItem other = pageItem("00005.HK", "10000");
    page.jumpToFirstMenu(13, 6, &other);
    EXPECT_EQ(page.chartViewType(), 5);
    page.jumpToFirstMenu(-1, -1, nullptr);
    EXPECT_EQ(page.chartViewType(), 5);
    EXPECT_EQ(page.stockItem().securityCode(), u"00005.HK");
    // Bottom tabs 0 to 5 are reachable this way; the later tabs (ETF lists, related futures) are not.
    QVStockFast* tabs = page.fastView();
    ASSERT_NE(tabs, nullptr);
    QVStockModel futures;
    futures.setSecurityCode(QStringLiteral("HSImain"));
    futures.setDataType(QStringLiteral("80000"));
    page.stockRelatedInfoVcShouldShowRelatedFutures(true, &futures);
    ASSERT_TRUE(tabs->types().contains(3));
    ASSERT_TRUE(tabs->types().contains(8));
    page.jumpToFirstMenu(-1, 3, nullptr);
    EXPECT_EQ(tabs->selectedType(), 3);
    page.jumpToFirstMenu(-1, 8, nullptr);
    EXPECT_EQ(tabs->selectedType(), 3);
    page.jumpToFirstMenu(-1, 1, nullptr);
    EXPECT_EQ(tabs->selectedType(), 1);
}

TEST_F(StockPage, TheChartModuleTakesTheStoredTypeAndThePagesHotKeys)
{
    // The stored chart type comes back 0.1 s after the page is made; one outside 0 to 12 reads as 0.
    struct Stored {
        QVariant value;
        qint64 shown;
    };
    for (const Stored& c : {Stored{9, 9}, Stored{15, 0}, Stored{-1, 0}}) {
        QVPreferenceManager::setPreferenceValue(c.value, QVStockDetailVC::kMainChartTypeKey);
        QVStockModuleView view(pageItem("00700.HK", "10000"));
        QVStockDetailVC* page = view.detailPage();
        ASSERT_EQ(page->chartHost()->objectName(), u"chartHost");
        EXPECT_EQ(page->chartViewType(), c.shown) << c.value.toLongLong();
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->chartHost()->chartViewType() == c.shown; }, qvtest::deadlineMs(2000)))
            << c.value.toLongLong();
    }
    // The main window's hot keys through the stock module view to the page and its chart.
    QVPreferenceManager::setPreferenceValue(0, QVStockDetailVC::kMainChartTypeKey);
    QVPreferenceManager::setPreferenceValue(0, QStringLiteral("SelectRevertRightsType"));
    QVStockModuleView view(pageItem("00700.HK", "10000"));
    KlineTimeChartSwitchView* chart = view.detailPage()->chartHost();
    struct Key {
        const char* action;
        bool known;
        qint64 type;
        qint64 fq;
    };
    for (const Key& k : {Key{"hotKeysForF5", true, 2, 0}, Key{"hotKeysForCtrB", true, 2, 1},
                         Key{"swithNextKChart", true, 3, 1}, Key{"hotKeysForCtrV", true, 3, 2},
                         Key{"hotKeysForCtrV", true, 3, 0}, Key{"hotKeysForF5", true, 0, 0},
                         Key{"hotKeysForCtrB", true, 0, 0}, Key{"hotKeysForEnter", true, 0, 0},
                         Key{"hotKeysForF9", false, 0, 0}}) {
        EXPECT_EQ(view.keyAction(QString::fromLatin1(k.action)), k.known) << k.action;
        EXPECT_EQ(chart->chartViewType(), k.type) << k.action;
        EXPECT_EQ(chart->klineFqType(), k.fq) << k.action;
    }
    // The page keeps the chart's type for the next login.
    view.saveData();
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVStockDetailVC::kMainChartTypeKey).toLongLong(), 0);
}

// A skin switch makes the main window and its stock page again: the minute tab keeps the choice
// last made from its menu (year K) while the month chart stays the one shown.
TEST_F(StockPage, TheMinuteTabKeepsItsChoiceWhenThePageIsMadeAgain)
{
    QVPreferenceManager::setPreferenceValue(2, QVStockDetailVC::kMainChartTypeKey);
    const QString yearTitle = KlineTimeChartSwitchView::minuteTitles().at(5);
    const auto tab7Title = [](KlineTimeChartSwitchView* chart) {
        QVButton* tab = chart->tabMenu() ? chart->tabMenu()->buttonWithIndex(7) : nullptr;
        return tab ? tab->title() : QString();
    };
    {
        QVStockModuleView view(pageItem("00700.HK", "10000"));
        KlineTimeChartSwitchView* chart = view.detailPage()->chartHost();
        ASSERT_TRUE(QTest::qWaitFor([&] { return chart->chartViewType() == 2; }, qvtest::deadlineMs(2000)));
        chart->minutesItemClick(12);
        ASSERT_EQ(chart->chartViewType(), 12);
        chart->tabMenu()->selectSegment(4, true);
        ASSERT_EQ(chart->chartViewType(), 4);
        EXPECT_EQ(tab7Title(chart), yearTitle);
        view.saveData();
    }
    QVStockModuleView view(pageItem("00700.HK", "10000"));
    KlineTimeChartSwitchView* chart = view.detailPage()->chartHost();
    EXPECT_TRUE(QTest::qWaitFor([&] { return chart->chartViewType() == 4; }, qvtest::deadlineMs(2000)));
    EXPECT_EQ(tab7Title(chart), yearTitle);
    EXPECT_EQ(chart->currentMinuteType(), 12);
    EXPECT_EQ(chart->tabMenu()->currentIndex(), 4);
    // Tab 7 turns the chart back to the year chart, not to 15 minutes.
    chart->tabMenu()->selectSegment(7, true);
    EXPECT_EQ(chart->chartViewType(), 12);
    // The next page made in this run starts at 15 minutes again.
    chart->minutesItemClick(7);
    view.saveData();
}

// The related column's extended-hours strip (and the header's price) show the chart of that
// US session: the page's chart turns to the time-sharing chart of the session.
TEST_F(StockPage, TheUsSessionStripTurnsTheChartToThatSession)
{
    QVPreferenceManager::setPreferenceValue(2, QVStockDetailVC::kMainChartTypeKey);
    QVStockModuleView view(pageItem("AAPL", "20000"));
    QVStockDetailVC* page = view.detailPage();
    KlineTimeChartSwitchView* chart = page->chartHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->chartViewType() == 2; }, qvtest::deadlineMs(2000)));
    page->stockRelatedInfoVcDidClickUsBfAftView(-2);
    EXPECT_EQ(chart->chartViewType(), 0);
    EXPECT_EQ(chart->driver().currentTimeTradeType(), 2);
    page->stockRelatedInfoVcDidClickUsBfAftView(-1);
    EXPECT_EQ(chart->driver().currentTimeTradeType(), 0);
}

TEST_F(StockPage, LayoutOfColumnsAndPanes)
{
    QVStockDetailVC page(pageItem("00700.HK", "10000"));
    page.resize(1600, 900);
    page.show();
    const int laidOut = page.layoutCount();
    const QRect centre = page.contentBgView()->geometry();
    page.resize(1600, 900);
    EXPECT_EQ(page.layoutCount(), laidOut); // an unchanged size changes nothing
    EXPECT_EQ(page.leftBgView()->geometry(), QRect(0, 0, 260, 900));
    EXPECT_EQ(page.stockInfoBgView()->geometry(), QRect(1600 - 404, 0, 404, 900));
    EXPECT_EQ(centre, QRect(261, 0, 1600 - 404 - 1 - 261, 900));

    // Related height 0: no top line; the table sits right under the 85-point header.
    EXPECT_EQ(page.headerInfo()->geometry(), QRect(0, 0, 404, 85));
    EXPECT_EQ(page.stockBaseInfo()->geometry().top(), 85);
    ASSERT_NE(page.fundInflowVC(), nullptr);
    EXPECT_EQ(page.fundInflowVC()->geometry().top(), page.stockBaseInfo()->geometry().bottom() + 1);
    EXPECT_EQ(page.fundInflowVC()->geometry().bottom() + 1, 900);

    // Collapsing the bottom tabs gives 28; expanding 280, whatever the pane had before.
    page.contentSplitView()->setBottomHeight(330);
    page.bottomTabsExpandChanged(false, true);
    EXPECT_EQ(page.contentSplitView()->bottomHeight(), 28);
    page.bottomTabsExpandChanged(true, true);
    EXPECT_EQ(page.contentSplitView()->bottomHeight(), 280);

    // Hiding the right column gives the centre everything right of the left separator but 1.
    page.klineTimeChartSwitchViewRightExpand(false);
    EXPECT_EQ(page.contentBgView()->geometry(), QRect(261, 0, 1600 - 1 - 261, 900));
    page.klineTimeChartSwitchViewRightExpand(true);
    page.klineTimeChartSwitchViewLeftExpand(false);
    EXPECT_EQ(page.contentBgView()->geometry().left(), 1);
}

TEST_F(StockPage, SwitchBannerAndPermissionReactions)
{
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("BMP");
    QVStockDetailVC page(pageItem("HSI.HK", "10001"));
    page.resize(1600, 900);
    page.show();
    // An index without real-time quotes: the banner over the lower area, no tab host there.
    ASSERT_NE(page.bmpSwithVc(), nullptr);
    EXPECT_TRUE(page.isInColumn(page.bmpSwithVc()));
    EXPECT_FALSE(page.fundInflowVC() && page.isInColumn(page.fundInflowVC()));
    EXPECT_EQ(page.bmpSwithVc()->switchType(), 1);
    EXPECT_EQ(page.bmpSwithVc()->moduleType(), 1);
    EXPECT_EQ(page.bmpSwithVc()->geometry().top(), page.stockBaseInfo()->geometry().bottom() + 1);
    // Its refresh button (the Hong Kong banner has one) asks the quotes again: the table's
    // snapshot request goes out anew; a second press inside 1.2 s does nothing.
    ASSERT_TRUE(page.bmpSwithVc()->btnRefresh()->isVisibleTo(page.bmpSwithVc()));
    const int reloads = page.chartReloads();
    page.bmpSwithVc()->refreshAction();
    EXPECT_EQ(page.chartReloads(), reloads + 1);
    page.bmpSwithVc()->refreshAction();
    EXPECT_EQ(page.chartReloads(), reloads + 1);
    // A permission switch that does not concern the security changes nothing.
    permissionSwitch(16);
    EXPECT_TRUE(page.isInColumn(page.bmpSwithVc()));
    // Gaining the Hong Kong level: the banner goes, the tab host comes.
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    permissionSwitch(1);
    EXPECT_EQ(page.bmpSwithVc(), nullptr);
    ASSERT_NE(page.fundInflowVC(), nullptr);
    EXPECT_TRUE(page.isInColumn(page.fundInflowVC()));

    // Cboe indices (202, 203) show the banner whenever the permission is missing.
    UserModel::currentUser().marketPermission().usCodeIndicesPermission = QStringLiteral("0");
    QVStockItem cboe = pageItem("VIX", "20001");
    cboe.setStockType(202);
    cboe.setMarketType(2);
    page.refreshDataWithStock(&cboe);
    EXPECT_TRUE(page.shouldDisplayHqSwitchView());
    EXPECT_TRUE(page.isInColumn(page.bmpSwithVc()));
}

TEST_F(StockPage, SameItemAndNewItemOfTheSameCode)
{
    struct Delegate : QVStockDetailVCDelegate {
        QList<bool> calls;
        void stockItemChangeBlock(const QVStockItem&, bool changed) override { calls << changed; }
    } delegate;
    const QVStockItem first = pageItem("00700.HK", "10000");
    QVStockDetailVC page(first);
    page.setDetailDelegate(&delegate);
    page.resize(1600, 900);
    const QVStockItem other = pageItem("00005.HK", "10000");
    page.refreshDataWithStock(&other);
    EXPECT_EQ(delegate.calls, QList<bool>{true});
    const int reloads = page.chartReloads();
    // The very item again: no delegate call, the chart keeps its security.
    page.refreshDataWithStock(&other);
    EXPECT_EQ(delegate.calls.size(), 1);
    // A new item with the same code and data type: the delegate hears NO; the chart keeps it.
    const QVStockItem copy = pageItem("00005.HK", "10000");
    page.refreshDataWithStock(&copy);
    EXPECT_EQ(delegate.calls, (QList<bool>{true, false}));
    EXPECT_EQ(page.chartReloads(), reloads);
    // The timer's refresh keeps the security.
    page.refreshDataWithStock(nullptr);
    EXPECT_EQ(page.stockItem().securityCode(), u"00005.HK");
    page.setDetailDelegate(nullptr);
}

TEST_F(StockPage, BottomTabsFollowTheSecurityShown)
{
    QList<QVStockItem> openedThroughShell;
    qv::StockDetailServices::current().openStockDetailPage = [&](const QVStockItem& s) { openedThroughShell << s; };
    QVStockDetailVC page(pageItem("00700.HK", "10000"));
    page.resize(1600, 900);
    QVStockFast* tabs = page.fastView();
    ASSERT_NE(tabs, nullptr);

    // Related futures found for one security are dropped when another code is shown.
    QVStockModel futures;
    futures.setSecurityCode(QStringLiteral("HSImain"));
    futures.setDataType(QStringLiteral("80000"));
    page.stockRelatedInfoVcShouldShowRelatedFutures(true, &futures);
    ASSERT_TRUE(tabs->types().contains(8));
    const QVStockItem copy = pageItem("00700.HK", "10000");
    page.refreshDataWithStock(&copy);
    EXPECT_TRUE(tabs->types().contains(8)) << "same code: the related futures stay";
    const QVStockItem other = pageItem("00005.HK", "10000");
    page.refreshDataWithStock(&other);
    EXPECT_FALSE(tabs->types().contains(8));

    // A warrant double-clicked in the related-warrants tab is shown on this page.
    page.jumpToFirstMenu(-1, 3, nullptr);
    ASSERT_EQ(tabs->selectedType(), 3);
    ASSERT_NE(tabs->warrantVc(), nullptr);
    auto warrant = std::make_shared<QVStockModel>();
    warrant->setSecurityCode(QStringLiteral("12345.HK"));
    warrant->setDataType(QStringLiteral("10000"));
    ASSERT_TRUE(tabs->warrantVc()->model().doubleClickWarrantBlock);
    tabs->warrantVc()->model().doubleClickWarrantBlock(warrant);
    EXPECT_EQ(page.stockItem().securityCode(), u"12345.HK");
    EXPECT_EQ(tabs->stockItem().securityCode(), u"12345.HK");
    EXPECT_TRUE(openedThroughShell.isEmpty());

    // The notice strip is asked (at its own pace) on the timer's refreshes and when the user
    // picks a security, not when a double click inside the page shows one.
    page.show();
    int asked = 0;
    page.bannerHandler()->setRequester([&](std::function<void(const QJsonValue&)>) { ++asked; });
    const int before = page.bannerHandler()->requestCount();
    page.refreshDataWithStock(nullptr);
    page.refreshDataWithStock(&other);
    EXPECT_EQ(page.bannerHandler()->requestCount(), before + 2);
    tabs->warrantVc()->model().doubleClickWarrantBlock(warrant);
    EXPECT_EQ(page.bannerHandler()->requestCount(), before + 2);
}

TEST_F(StockPage, RecoveryPriceDistance)
{
    QVStockDetailVC page(pageItem("00700.HK", "10000"));
    page.stockBaseInfo()->refreshWithStock(pageItem("00700.HK", "10000"), false);
    const auto entity = page.stockBaseInfo()->stockEntity();
    ASSERT_NE(entity, nullptr);
    entity->setRecoveryPrice(QStringLiteral("20"));
    page.stockRelatedInfoVcDidPriceChanged(QStringLiteral("0"));
    EXPECT_EQ(entity->recoveryPriceRate(), u"0.00");
    page.stockRelatedInfoVcDidPriceChanged(QStringLiteral("25"));
    EXPECT_EQ(entity->recoveryPriceRate(), u"20.00");
    EXPECT_EQ(entity->underStckPrice(), u"25");
}

TEST_F(StockPage, BaseQuoteTableFeedsTheHeaderAndSizesItsRows)
{
    QVStockDetailVC page(pageItem("00700.HK", "10000"));
    page.resize(1600, 900);
    page.show();
    QVStockBaseInfo* table = page.stockBaseInfo();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->configType(), 0);
    EXPECT_EQ(table->stockItem().securityCode(), u"00700.HK");
    // Its height: the title strip and ceil(n / 3) rows of the security's fields.
    const auto height = [&](const QVStockItem& s) {
        const auto fields = qv::StockBaseInfoCatalogue::propertiesWithDataType(s, 0);
        return table->preferredHeight(fields ? fields->size() : 0);
    };
    EXPECT_EQ(table->height(), height(pageItem("00700.HK", "10000")));
    const QVStockItem index = pageItem("HSI.HK", "10001");
    page.refreshDataWithStock(&index);
    EXPECT_EQ(table->stockItem().securityCode(), u"HSI.HK");
    EXPECT_EQ(table->height(), height(index));
    EXPECT_NE(height(index), height(pageItem("00700.HK", "10000")));
    // A redraw of the table hands its snapshot to the header; another security's is ignored.
    const auto snapshot = table->stockEntity();
    ASSERT_NE(snapshot, nullptr);
    snapshot->setLastPrice(QStringLiteral("18888.5"));
    table->updateStockInfo(true, false);
    EXPECT_EQ(page.entity(), snapshot);
    QVStockModel stranger;
    stranger.setSecurityCode(QStringLiteral("00005.HK"));
    page.stockBaseInfoDidRefreshData(table, &stranger, true, false);
    EXPECT_EQ(page.entity(), snapshot);
}

TEST_F(StockPage, LeftColumnWatchlistThroughTheShellsHooks)
{
    // Without the hooks the left column stays empty.
    {
        QVStockDetailVC page(pageItem("00700.HK", "10000"));
        EXPECT_EQ(page.compactWatchlist(), nullptr);
        page.resize(1600, 900);
        page.refreshDataWithStock(nullptr);
    }
    struct Calls {
        QWidget* made = nullptr;
        std::function<void(const QVStockItem&)> clicked;
        QStringList selected;
        int refreshes = 0;
    } calls;
    qv::StockDetailServices& hooks = qv::StockDetailServices::current();
    hooks.makeCompactWatchlist = [&](QWidget* parent, std::function<void(const QVStockItem&)> clicked,
                                     std::function<void(const QVStockItem&)>) {
        calls.made = new QWidget(parent);
        calls.clicked = std::move(clicked);
        return calls.made;
    };
    hooks.selectInCompactWatchlist = [&](QWidget* list, const QVStockItem& s) {
        EXPECT_EQ(list, calls.made);
        calls.selected << s.securityCode();
    };
    hooks.refreshCompactWatchlist = [&](QWidget* list) {
        EXPECT_EQ(list, calls.made);
        ++calls.refreshes;
    };
    QStringList current;
    hooks.setCurrentSelectedStockItem = [&](const QVStockItem& s) { current << s.securityCode(); };

    QVStockDetailVC page(pageItem("00700.HK", "10000"));
    page.resize(1600, 900);
    page.show();
    ASSERT_NE(page.compactWatchlist(), nullptr);
    EXPECT_EQ(page.compactWatchlist(), calls.made);
    EXPECT_EQ(page.compactWatchlist()->geometry(), QRect(0, 0, 260, 900));
    // Set-up selects the page's security and fills the rows.
    EXPECT_EQ(calls.selected, QStringList{"00700.HK"});
    EXPECT_EQ(calls.refreshes, 1);
    // The timer refreshes the rows; another security is selected there.
    page.refreshDataWithStock(nullptr);
    EXPECT_EQ(calls.refreshes, 2);
    const QVStockItem hsbc = pageItem("00005.HK", "10000");
    page.refreshDataWithStock(&hsbc);
    EXPECT_EQ(calls.selected, (QStringList{"00700.HK", "00005.HK"}));
    EXPECT_EQ(calls.refreshes, 2);
    // A click in the list shows that security and makes it the main window's selection.
    calls.clicked(pageItem("AAPL", "20000"));
    EXPECT_EQ(page.stockItem().securityCode(), u"AAPL");
    EXPECT_EQ(current.last(), u"AAPL");
    EXPECT_EQ(calls.selected.last(), u"AAPL");
    // The banner's refresh reloads the rows too.
    page.BMPRefresh();
    EXPECT_EQ(calls.refreshes, 3);
}

TEST_F(StockPage, TheBrokerQueueAreaOpensTheBrokerMonitor)
{
    QVariantMap asked;
    QString askedFor;
    QVBrokerMonitorServices::current().showBrokerMonitor = [&](const QVariantMap& info, const QVStockItem& stock) {
        asked = info;
        askedFor = stock.securityCode();
    };
    QVFundInflowVC host;
    host.resize(404, 700);
    const QVStockItem share = pageItem("00700.HK", "10000");
    host.refreshFundInflowDataWithStock(&share, true);
    ASSERT_TRUE(host.isShown(host.tradBrokersView()));
    auto* monitor = host.tradBrokersView()->findChild<QPushButton*>(QStringLiteral("broMonBtn"));
    ASSERT_NE(monitor, nullptr);
    EXPECT_FALSE(monitor->isHidden());
    monitor->click();
    EXPECT_EQ(askedFor, u"00700.HK");
    EXPECT_EQ(asked.value(QStringLiteral("name")).toString(), QString());
    EXPECT_FALSE(asked.value(QStringLiteral("isPreIpo")).toBool());
    QVBrokerMonitorServices::resetForTesting();
}

// A Hong Kong market open works the grey-market flag out again and hands it to the chart: a
// security listed at the open is no longer charted as grey market.
TEST_F(StockPage, AHongKongMarketOpenHandsTheGreyMarketFlagToTheChart)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    const QStringList before = config.preIpoList();
    config.setPreIpoList({QStringLiteral("02999.HK")});
    QVStockDetailVC page(pageItem("02999.HK", "10000"));
    KlineTimeChartSwitchView* chart = page.chartHost();
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(chart->driver().isPreIpo);
    config.setPreIpoList({});
    auto& sockets = QVSocketNotifyCenter::defaultCenter();
    // Another market's open leaves it alone.
    sockets.postNotificationName(QString::fromLatin1(KSMarketOpenTypeNotification), QVariant::fromValue(uint(2)));
    EXPECT_TRUE(chart->driver().isPreIpo);
    sockets.postNotificationName(QString::fromLatin1(KSMarketOpenTypeNotification), QVariant::fromValue(uint(1)));
    EXPECT_FALSE(chart->driver().isPreIpo);
    config.setPreIpoList(before);
}

namespace {

// Counts the chart requests of the page's chart (time-sharing, five-day, K-lines, US sessions).
class ChartRequestCounter : public qv::ChartDataRequestPort {
public:
    int chartRequests = 0;
    bool quoteReady() const override { return true; }
    void reqForChartData(const QString&, qint64, qint64, qint64, const QString&, const QString&, const QString&,
                         bool) override
    {
        ++chartRequests;
    }
    void reqUSFsData(const QVStockItem&, qint64, const QString&) override { ++chartRequests; }
    void reqBaseStockInfo(const QString&, const QString&) override {}
    void reqSpecifiedSection(const QString&, const QString&) override {}
    void reqWarrantRelatedStock(const QString&) override {}
};

} // namespace

// The page's 3-second refresh lets the chart's own timer rules run, once per their period, beside
// the ticks of the chart view itself: an increment the view's tick has asked for since the page's
// last refresh is not asked again, and a chart with its data on hand is not asked in full.
TEST_F(StockPage, TheTimerRefreshRunsTheChartsTimerRulesOncePerPeriod)
{
    struct Case {
        const char* what;
        const char* code;
        const char* dataType; // 10006: a Hong Kong index (security type 7)
        qint64 chartType;
        bool usShown;
        bool viewTicks; // the market trades: the chart view asks for its increments every 3 s
        int periods;    // 3-second periods
        int expected;
    };
    const Case cases[] = {
        {"five-day, Hong Kong, trading", "00700.HK", "10000", 1, true, true, 10, 10},
        {"time-sharing, Hong Kong, trading", "00700.HK", "10000", 0, true, true, 10, 10},
        {"time-sharing, Hong Kong, closed: the minute reload", "00700.HK", "10000", 0, true, false, 42, 2},
        {"time-sharing, US not shown, trading", "AAPL", "20000", 0, false, true, 10, 10},
        {"time-sharing, US not shown, closed", "AAPL", "20000", 0, false, false, 10, 10},
        {"five-day, US not shown, trading", "AAPL", "20000", 1, false, true, 10, 10},
        {"day K-line, Hong Kong index", "HSI", "10006", 2, true, false, 10, 10},
        {"day K-line, Hong Kong stock", "00700.HK", "10000", 2, true, false, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserModel::currentUser().marketPermission().displayUSMarket = c.usShown;
        QVPreferenceManager::setPreferenceValue(c.chartType, QVStockDetailVC::kMainChartTypeKey);
        QVStockDetailVC page(pageItem(c.code, c.dataType));
        page.resize(1600, 900);
        KlineTimeChartSwitchView* chart = page.chartHost();
        ASSERT_NE(chart, nullptr);
        chart->setChartViewType(c.chartType);
        ASSERT_EQ(chart->chartViewType(), c.chartType);
        auto port = std::make_shared<ChartRequestCounter>();
        QDateTime clock = QDateTime(QDate(2026, 12, 16), QTime(15, 0), QTimeZone::utc());
        qv::ChartDataDriver& d = chart->driver();
        d.setPort(port);
        d.setClock([&clock] { return clock; });
        // The chart's data has come.
        const auto entity = chart->currentChartEntity();
        if (c.chartType == 1) {
            auto day = std::make_shared<FiveDayTimeChartRecordEntity>();
            day->records.append(std::make_shared<TimeChartRecordEntity>());
            entity->fiveDayRecords.append(day);
        } else if (c.chartType == 0) {
            entity->records.append(std::make_shared<TimeChartRecordEntity>());
        } else {
            entity->records.append(std::make_shared<KLineChartRecordEntity>());
        }
        d.changeStock = false;
        d.changeKlineType = false;
        d.isKlineReqReturn = true;
        d.lastReqTime = clock;
        d.klineLastReqDate = clock;
        const int fullReloads = page.chartReloads();
        const QDateTime start = clock;
        // The page's first refresh right after the data came asks for nothing.
        page.refreshDataWithStock(nullptr);
        EXPECT_EQ(port->chartRequests, 0);
        for (int k = 1; k <= c.periods; ++k) {
            clock = start.addSecs(3 * k);
            if (c.viewTicks) {
                if (c.chartType == 0)
                    d.timeChartStepOverMinute();
                else
                    d.fiveDayTimeChartStepOverMinute();
            }
            clock = start.addMSecs(3000 * k + 1500);
            page.refreshDataWithStock(nullptr);
            // A K-line answer opens the K-line throttle again.
            d.isKlineReqReturn = true;
        }
        EXPECT_EQ(port->chartRequests, c.expected);
        EXPECT_EQ(page.chartReloads(), fullReloads);
        EXPECT_FALSE(d.changeKlineType);
        d.setClock({});
    }
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    QVPreferenceManager::setPreferenceValue(0, QVStockDetailVC::kMainChartTypeKey);
}
