// The live time-sharing chart as a widget: quote pushes reach the last minute through the session
// and market filters and the redraw throttle, the minute timer asks the host at every third
// second, subscriptions follow the chart's session, the depth feed and the chart's own pushes
// survive what they should, and the crosshair shows its tags and tips panel.
#include "chart/KTimeTradeInfoView.h"
#include "chart/QVTimeChart.h"
#include "chart/QVTimeChartTipsView.h"
#include "tests/support/InterfaceLanguage.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "indicator/panes/QVKlineTechIdxView.h"
#include "tests/chart/ChartPushFixture.h"
#include "tests/chart/model/ChartTestSupport.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/push.pb.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

QString stamp(int hour, int minute)
{
    const QDateTime t(QDate(2026, 12, 16), QTime(hour, minute), QTimeZone(8 * 3600));
    return QString::number(t.toMSecsSinceEpoch());
}

std::shared_ptr<KLineChartEntity> day(const QString& code, const QString& dataType, qint64 market, int minutes,
                                      int h0 = 9, int m0 = 30)
{
    auto entity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(code);
    model->setDataType(dataType);
    model->setMarketType(market);
    model->setStockType(0);
    model->setPreClosePrice(QStringLiteral("10"));
    entity->stockModel = model;
    for (int i = 0; i < minutes; ++i) {
        auto r = std::make_shared<TimeChartRecordEntity>();
        const int t = h0 * 60 + m0 + i;
        r->timestamp = stamp(t / 60, t % 60);
        r->date = QStringLiteral("%1:%2").arg(t / 60, 2, 10, QLatin1Char('0')).arg(t % 60, 2, 10, QLatin1Char('0'));
        const double p = 10 + 0.3 * std::sin(i / 9.0);
        r->price = QString::number(p, 'f', 2);
        r->avgPrice = QString::number(10 + 0.1 * std::sin(i / 15.0), 'f', 3);
        r->volume = QString::number(1000 + (i * 37) % 900);
        r->amount = QString::number((1000 + (i * 37) % 900) * p, 'f', 0);
        entity->records << r;
    }
    return entity;
}

void post(int notify, const google::protobuf::Message& push)
{
    auto any = std::make_shared<google::protobuf::Any>();
    any->PackFrom(push);
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, notify),
        QVariant::fromValue(QVPBAnyPtr(any)));
}

StatisticsNotify statistics(const QString& code, const QString& price, int mktTmType = 1, const QString& at = {})
{
    StatisticsNotify n;
    n.set_stockcode(code.toStdString());
    n.set_lastprice(price.toStdString());
    n.set_mkttmtype(mktTmType);
    n.set_timestamp(at.toStdString());
    return n;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class Host : public QVTimeChartProtocol {
public:
    int steps = 0, begins = 0, ends = 0, changes = 0;
    void timeChartStepOverMinute(QVTimeChart*) override { ++steps; }
    void timeChartBeginLongPressed(QVTimeChart*) override { ++begins; }
    void timeChartLongPressedChange(QVTimeChart*, qsizetype, double) override { ++changes; }
    void timeChartEndLongPressed(QVTimeChart*) override { ++ends; }
};

class LiveChart : public qvtest::ChartPushFixture {
protected:
    void SetUp() override
    {
        ChartPushFixture::SetUp();
        chart.resize(800, 480);
        chart.setTimeChartType(1);
        chart.setDelegate(&host);
        chart.delayModel().setClock([this] { return now; });
        chart.show();
    }
    bool subscribed(const char* topic, const QString& code)
    {
        settle();
        return !QVSocketSubscribeManager::sharedInstance()
                    .stockHandlers(0, QString::fromLatin1(topic), code)
                    .isEmpty();
    }
    QString lastPrice(const KLineChartEntity& e) const { return e.records.last()->price; }
    // Subscriptions leave through the manager's queue on its own timer: waits until it is empty.
    static bool subscriptionsSent()
    {
        QElapsedTimer waited;
        waited.start();
        while (QVSocketSubscribeManager::sharedInstance().isTimerRunning() && waited.elapsed() < qvtest::deadlineMs(30000))
            QTest::qWait(5);
        return !QVSocketSubscribeManager::sharedInstance().isTimerRunning();
    }

    Host host;
    QVTimeChart chart;
};

TEST_F(LiveChart, PushesRewriteTheLastMinuteThroughTheThrottle)
{
    const QString code = QStringLiteral("00700.HK");
    auto entity = day(code, QStringLiteral("10000"), 0, 60);
    chart.drawTimeChart(entity, true, false);
    ASSERT_TRUE(chart.orderedItem());
    EXPECT_TRUE(subscribed("11", code));
    QSignalSpy reloads(&chart, &QVTimeChart::reloaded);

    QVClientConfig::shareClientConfig().setPushFrequencyNum(0.2);
    post(0, statistics(code, QStringLiteral("10.55")));
    EXPECT_EQ(lastPrice(*entity), u"10.55");
    EXPECT_EQ(reloads.count(), 1); // after a quiet spell: at once
    now = now.addMSecs(100);
    post(0, statistics(code, QStringLiteral("10.60")));
    EXPECT_EQ(lastPrice(*entity), u"10.60");
    EXPECT_EQ(reloads.count(), 1);
    ASSERT_TRUE(chart.delayModel().isDelaying());
    // One trailing reload 0.5 s (the floor) after the first.
    EXPECT_EQ(chart.delayModel().fireDate(), now.addMSecs(400));

    chart.delayModel().delaySelector();
    EXPECT_EQ(reloads.count(), 2);
    QVClientConfig::shareClientConfig().setPushFrequencyNum(2.0);
    now = now.addMSecs(100);
    post(0, statistics(code, QStringLiteral("10.61")));
    EXPECT_EQ(chart.delayModel().fireDate(), now.addMSecs(1900));

    // Another security's push, an empty price and an undecodable payload change nothing.
    post(0, statistics(QStringLiteral("00005.HK"), QStringLiteral("99")));
    post(0, statistics(code, QString()));
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 0), QVariant(42));
    EXPECT_EQ(lastPrice(*entity), u"10.61");
    // A hidden chart ignores pushes.
    chart.hide();
    post(0, statistics(code, QStringLiteral("11.00")));
    EXPECT_EQ(lastPrice(*entity), u"10.61");
}

TEST_F(LiveChart, PreMarketAndOvernightChartsTakeOnlyTheirSession)
{
    const QString code = QStringLiteral("AAPL");
    auto entity = day(code, QStringLiteral("20000"), 2, 30, 4, 0);
    chart.setTimeTradeType(0);
    chart.drawTimeChart(entity, true, false);
    ASSERT_TRUE(chart.supportBfAft());
    EXPECT_FALSE(subscribed("11", code));
    EXPECT_TRUE(subscribed("23", code));
    post(0, statistics(code, QStringLiteral("150"))); // regular feed: not taken
    post(33, statistics(code, QStringLiteral("151"), -2)); // after-hours push
    EXPECT_NE(lastPrice(*entity), u"150");
    EXPECT_NE(lastPrice(*entity), u"151");
    post(33, statistics(code, QStringLiteral("152"), -1));
    EXPECT_EQ(lastPrice(*entity), u"152");

    // The same session again keeps the subscriptions; another one subscribes afresh.
    ASSERT_TRUE(subscriptionsSent());
    sent.clear();
    chart.setTimeTradeType(0);
    settle();
    EXPECT_TRUE(sent.isEmpty()) << sent.join(u' ').toStdString();
    chart.setTimeTradeType(1);
    EXPECT_TRUE(subscribed("11", code));
    EXPECT_FALSE(subscribed("23", code));
}

TEST_F(LiveChart, HongKongPushesOnAnAShareChartStopAtTheAShareCloses)
{
    auto entity = day(QStringLiteral("600519.SH"), QStringLiteral("30000"), 1, 30);
    auto hk = day(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 30);
    chart.setArrSuperimpose({QVKlineTimeDrawObj::klineTimeDrawObjWithStock(hk)});
    chart.drawTimeChart(entity, true, false);
    EXPECT_TRUE(subscribed("11", QStringLiteral("00700.HK")));
    const struct {
        int hour, minute;
        const char* price;
        bool applied;
    } cases[] = {{11, 45, "20.1", false}, {15, 1, "20.2", false}, {12, 30, "20.3", true}, {14, 59, "20.4", true}};
    for (const auto& c : cases) {
        const QString before = lastPrice(*hk);
        post(0, statistics(QStringLiteral("00700.HK"), QString::fromLatin1(c.price), 1, stamp(c.hour, c.minute)));
        EXPECT_EQ(lastPrice(*hk), c.applied ? QString::fromLatin1(c.price) : before) << c.hour << ":" << c.minute;
    }
    // Removing the last superimposed security keeps the chart's own pushes coming.
    chart.unSubscribeTimeSuperimposeStocks();
    chart.setArrSuperimpose({});
    EXPECT_FALSE(subscribed("11", QStringLiteral("00700.HK")));
    EXPECT_TRUE(subscribed("11", QStringLiteral("600519.SH")));
    post(0, statistics(QStringLiteral("600519.SH"), QStringLiteral("1688")));
    EXPECT_EQ(lastPrice(*entity), u"1688");
}

TEST_F(LiveChart, MinuteTimerAsksTheHostEveryThirdSecond)
{
    chart.drawTimeChart(day(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 30), true, false);
    QVTimeChart::ServerTick tick{true, true, 30};
    chart.setServerTickSource([&] { return tick; });
    chart.timerHandler();
    EXPECT_EQ(host.steps, 1);
    tick.second = 31;
    chart.timerHandler();
    EXPECT_EQ(host.steps, 1);
    tick.second = 33;
    tick.trading = false; // outside the sessions: nothing, and the timer keeps running
    chart.timerHandler();
    EXPECT_EQ(host.steps, 1);
    EXPECT_TRUE(chart.isMinuteTimerRunning());
    tick.trading = true;
    tick.tradingDay = false; // not a trading day: the timer pauses until the next subscription run
    chart.timerHandler();
    EXPECT_FALSE(chart.isMinuteTimerRunning());
    chart.handlePushLogic(false);
    EXPECT_TRUE(chart.isMinuteTimerRunning());
}

// A futures chart reads today's trading-day flags from the server clock: its timer ticks in the
// contract's session before the clock has them, asks on and pauses only once they say no.
TEST_F(LiveChart, AFuturesChartTickingBeforeTheTradingDayAnswerKeepsItsMinuteTimer)
{
    QVTimestamper::resetForTesting();
    QVTimestamper& clock = QVTimestamper::shareTimestamper();
    clock.setAutomaticTimer(false);
    // Wednesday 10:30:03 in Hong Kong: the futures day session, a third second.
    clock.setClockFields(2026, 12, 16, 10, 30, 3);
    UserModel::currentUser().marketPermission().hkFuturesPermission = true;
    const auto entity = day(QStringLiteral("HHImain"), QStringLiteral("10009"), 0, 30, 9, 15);
    entity->stockModel->setStockType(1000);
    chart.drawTimeChart(entity, true, false);
    ASSERT_TRUE(chart.orderedItem());

    // The first tick comes before any trading-day answer.
    chart.timerHandler();
    EXPECT_EQ(host.steps, 1);
    EXPECT_TRUE(chart.isMinuteTimerRunning());

    // The answer after it: a trading day. The chart's own timer goes on asking (the clock stands on
    // a third second, so each of its ticks asks).
    charttest::setTradingDays(true, true, true);
    const int asked = host.steps;
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.steps > asked; }, qvtest::deadlineMs(8000)))
        << "the minute timer stopped before the trading-day answer";

    // An answer that says no pauses it, until the next subscription run.
    charttest::setTradingDays(false, true, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chart.isMinuteTimerRunning(); }, qvtest::deadlineMs(8000)));
    const int paused = host.steps;
    chart.timerHandler();
    EXPECT_EQ(host.steps, paused);
    EXPECT_FALSE(chart.isMinuteTimerRunning());
    UserModel::currentUser().marketPermission().hkFuturesPermission = false;
    QVTimestamper::resetForTesting();
}

// A chart without live data (no US rights yet) subscribes once the rights arrive; a stock-page
// chart follows the US session state from its set-up on.
TEST_F(LiveChart, LiveDataFollowsRightsGainedLaterAndThePageChartWatchesTheUsSession)
{
    const QString code = QStringLiteral("AAPL");
    UserModel::currentUser().marketPermission().displayUSMarket = false;
    chart.setUp(); // as the stock page's host does after setting the type
    chart.drawTimeChart(day(code, QStringLiteral("20000"), 2, 30), true, false);
    EXPECT_FALSE(chart.orderedItem());
    EXPECT_FALSE(subscribed("11", code));

    UserModel::currentUser().marketPermission().displayUSMarket = true;
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, 2}});
    EXPECT_TRUE(chart.orderedItem());
    EXPECT_TRUE(subscribed("11", code));

    // The US session state is observed from the set-up of a stock-page chart on, before any data.
    QVNotificationCenter& center = QVNotificationCenter::defaultCenter();
    const int before = center.observerCount(QVClientConfig::KStockBefAfterMarketNotification);
    QVTimeChart card, page;
    card.setUp();
    EXPECT_EQ(center.observerCount(QVClientConfig::KStockBefAfterMarketNotification), before);
    page.setTimeChartType(1);
    page.setUp();
    page.setUp();
    EXPECT_EQ(center.observerCount(QVClientConfig::KStockBefAfterMarketNotification), before + 1);
}

TEST_F(LiveChart, MiniChartsNeverSubscribe)
{
    chart.setTimeChartType(2);
    chart.drawTimeChart(day(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 30), true, false);
    EXPECT_FALSE(chart.orderedItem());
    EXPECT_FALSE(subscribed("11", QStringLiteral("00700.HK")));
    EXPECT_FALSE(chart.isMinuteTimerRunning());
}

TEST_F(LiveChart, DepthFeedStopsOnceTheMapNoLongerApplies)
{
    const QString code = QStringLiteral("00700.HK");
    chart.setShowDepth(true);
    chart.drawTimeChart(day(code, QStringLiteral("10000"), 0, 30), true, false);
    EXPECT_TRUE(subscribed("17", code));
    chart.setShowDepth(false);
    chart.handlePushLogic(true);
    EXPECT_FALSE(subscribed("17", code));
    EXPECT_TRUE(subscribed("11", code));
    // Without the Hong Kong level right the map does not apply at all.
    chart.setShowDepth(true);
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("BMP");
    EXPECT_FALSE(chart._supportFSDepthMap());
}

// The depth map's option switched while the chart is live: on, the depth feed starts and the map
// draws the next moment of the book; off, the feed goes and the map with it, at once.
TEST_F(LiveChart, TheDepthMapFollowsItsOptionWhileTheChartIsLive)
{
    const QString code = QStringLiteral("00700.HK");
    chart.drawTimeChart(day(code, QStringLiteral("10000"), 0, 30), true, false);
    ASSERT_TRUE(subscribed("11", code));
    EXPECT_FALSE(subscribed("17", code));

    chart.setShowDepth(true);
    EXPECT_TRUE(subscribed("17", code));
    ASSERT_NE(chart.bookMoment(), nullptr) << "the map joins the security's book tick";
    // One moment of three levels a side (bids 9.99, 9.98, 9.97; asks 10.01, 10.02, 10.03).
    for (const bool bid : {true, false}) {
        OrderBookFullNotify p;
        p.set_stockcode(code.toStdString());
        p.set_side(bid ? "0" : "1");
        p.set_sourcetime("1");
        for (int level = 1; level <= 3; ++level) {
            OrderBookItemNotify* i = p.add_orderbookitemnotifylist();
            i->set_pricelevel(std::to_string(level));
            i->set_price(QString::number(bid ? 10 - 0.01 * level : 10 + 0.01 * level, 'f', 3).toStdString());
            i->set_quantity(std::to_string(1000 * level));
            i->set_numberoforders("1");
        }
        post(9, p);
    }
    chart.bookMoment()->delayModel().delaySelector();
    EXPECT_EQ(chart.buyLvlPoints().size(), 3u);
    EXPECT_EQ(chart.sellLvlPoints().size(), 3u);

    chart.setShowDepth(false);
    EXPECT_FALSE(subscribed("17", code));
    EXPECT_EQ(chart.bookMoment(), nullptr);
    EXPECT_TRUE(chart.buyLvlPoints().empty());
    EXPECT_TRUE(chart.buyLvlArray().isEmpty()) << "no old book drawn when the map is back";
    EXPECT_TRUE(subscribed("11", code)) << "the chart's own feed stays";
}

TEST_F(LiveChart, CrosshairShowsTagsCirclesAndTheTipsPanel)
{
    auto entity = day(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 60);
    chart.drawTimeChart(entity, true, false);
    const QRectF pf = chart.frames().priceFrame;
    const QRectF vf = chart.frames().volumeFrame;
    chart.updateTipsLine(true);
    chart.pointerMovedTo(QPointF(pf.x() + chart.volBarWidth() * 10.2, pf.y() + pf.height() / 2));
    EXPECT_EQ(host.begins, 1);
    ASSERT_TRUE(chart.tipsView());
    EXPECT_TRUE(chart.tipsView()->isVisible());
    EXPECT_EQ(chart.tipsView()->height(), 146);
    EXPECT_EQ(chart.tipsView()->lblTime()->text(), entity->records[10]->date);
    EXPECT_EQ(chart.crosshair().index, 10);
    EXPECT_EQ(chart.crossDateTag()->text(), entity->records[10]->date);
    EXPECT_TRUE(chart.crossRightTag()->text().endsWith(u'%'));
    // A wide chart: the crosshair within 165 points of the panel's left place sends it right.
    EXPECT_EQ(chart.tipsView()->x(), int(pf.x() + pf.width() - 140));
    // In the volume area both tags read the volume.
    chart.pointerMovedTo(QPointF(pf.x() + 5, vf.y() + vf.height() / 2));
    EXPECT_EQ(chart.crossLeftTag()->text(), chart.crossRightTag()->text());
    // A count of shares: whole, never a price's "1217.699".
    EXPECT_FALSE(chart.crossLeftTag()->text().contains(u'.')) << chart.crossLeftTag()->text().toStdString();
    EXPECT_GT(chart.crossLeftTag()->text().toLongLong(), 0);
    // Right of the last minute snaps to it; the arrow keys step by one minute.
    chart.pointerMovedTo(QPointF(pf.x() + pf.width() - 2, pf.y() + 20));
    EXPECT_EQ(chart.crosshair().index, 59);
    chart.leftKeyDown();
    EXPECT_EQ(chart.crosshair().index, 58);
    chart.rightKeyDown();
    EXPECT_EQ(chart.crosshair().index, 59);
    // Off the screen the panel goes down; the crosshair mode stays.
    chart.setIsAppeared(false);
    EXPECT_FALSE(chart.tipsView()->isVisible());
    EXPECT_TRUE(chart.showLines());
    chart.setIsAppeared(true);
    // Below the time axis strip's top: torn down with the end callback.
    chart.pointerMovedTo(QPointF(pf.x() + 20, 2));
    EXPECT_EQ(host.ends, 1);
    EXPECT_FALSE(chart.tipsView());
    EXPECT_FALSE(chart.isMouseEnter());
    // The mini chart never shows one.
    chart.setTimeChartType(2);
    chart.updateTipsLine(true);
    EXPECT_FALSE(chart.showLines());
}

TEST_F(LiveChart, CrosshairReadsTheIndicatorPaneAndLeavesOverItsHeader)
{
    auto entity = day(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 60);
    entity->volCharts = {0, 3}; // volume and RSI: both scales known without the indicator engine
    // A large cap's minutes: the volume pane reads in units of 万.
    for (qsizetype i = 0; i < entity->records.size(); ++i)
        entity->records[i]->volume = QString::number(2000000 + (i * 37) % 900 * 1000);
    chart.drawTimeChart(entity, true, false);
    const QList<QVKlineTechIdxView*> panes = chart.volChartViews();
    ASSERT_EQ(panes.size(), 2);
    const QRectF pf = chart.frames().priceFrame;
    chart.updateTipsLine(true);
    const double x = pf.x() + chart.volBarWidth() * 20.4;
    for (QVKlineTechIdxView* pane : panes) {
        // Inside a pane's plot: the tags read the pane's value at that height.
        const QRect g = pane->geometry();
        const double viewY = g.y() + g.height() * 0.6;
        chart.pointerMovedTo(QPointF(x, chart.height() - viewY));
        ASSERT_TRUE(chart.isMouseEnter());
        const QString tip = pane->priceTipsWithPoint(QPointF(x - g.x(), g.bottom() + 1 - viewY));
        ASSERT_NE(tip, u"--");
        // The pane's own text, its units kept ("201.23万", never "201.230").
        if (pane->volChartType() == qv::kPaneVOL)
            EXPECT_TRUE(tip.contains(QStringLiteral("万"))) << tip.toStdString();
        EXPECT_EQ(chart.crossLeftTag()->text(), tip);
        EXPECT_EQ(chart.crossRightTag()->text(), tip);
        // The pointer itself over the pane (the pane under it passes its moves on): the same.
        chart.pointerMovedTo(QPointF(x, pf.y() + 20));
        QTest::mouseMove(pane, QPoint(int(x) - g.x(), int(viewY) - g.y()));
        EXPECT_NEAR(chart.crosshair().horizontal.y1(), chart.height() - std::trunc(viewY), 1.0);
        EXPECT_EQ(chart.crossLeftTag()->text(),
                  pane->priceTipsWithPoint(QPointF(int(x) - g.x(), g.bottom() + 1 - int(viewY))));
        // Over its header: torn down with the end callback.
        const int ends = host.ends;
        const QPoint bar = pane->topBar()->mapTo(&chart, pane->topBar()->rect().center());
        chart.pointerMovedTo(QPointF(x, chart.height() - bar.y()));
        EXPECT_FALSE(chart.isMouseEnter());
        EXPECT_EQ(host.ends, ends + 1);
        EXPECT_FALSE(chart.crossLeftTag());
        // And the pointer itself: back in the pane, then onto its header.
        QTest::mouseMove(pane, QPoint(int(x) - g.x() + 1, int(viewY) - g.y() + 1));
        ASSERT_TRUE(chart.isMouseEnter());
        QTest::mouseMove(pane->topBar(), pane->topBar()->rect().center());
        EXPECT_FALSE(chart.isMouseEnter());
    }
}

TEST_F(LiveChart, SuperimposedSelfAndDuplicatesAreDroppedAndLinesShareOneScale)
{
    auto entity = day(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 60);
    auto self = day(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 60);
    auto a1 = day(QStringLiteral("00005.HK"), QStringLiteral("10000"), 0, 60);
    auto a2 = day(QStringLiteral("00005.HK"), QStringLiteral("10000"), 0, 60);
    auto b = day(QStringLiteral("00941.HK"), QStringLiteral("10000"), 0, 60);
    // The chart +2 %/-1 %, A +5 %/-3 %, B +1 %/-4 %.
    for (qsizetype i = 0; i < 60; ++i) {
        entity->records[i]->price = i == 10 ? u"10.2"_qs : i == 20 ? u"9.9"_qs : u"10"_qs;
        a2->records[i]->price = i == 10 ? u"10.5"_qs : i == 20 ? u"9.7"_qs : u"10"_qs;
        b->records[i]->price = i == 10 ? u"10.1"_qs : i == 20 ? u"9.6"_qs : u"10"_qs;
    }
    const auto item = [](const std::shared_ptr<KLineChartEntity>& e) {
        return QVKlineTimeDrawObj::klineTimeDrawObjWithStock(e);
    };
    // Each line from its own low to its own high, then one percentage scale for all.
    chart.setIsFullCoordinate(true);
    chart.setArrSuperimpose({item(self), item(a1), item(a2), item(b)});
    chart.drawTimeChart(entity, true, false);
    const auto& list = chart.arrSuperimpose();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->chartEntity, a2); // of duplicates the later one stays
    EXPECT_EQ(list[1]->chartEntity, b);
    EXPECT_NEAR(chart.maxValue(), 10.5, 1e-9);
    EXPECT_NEAR(chart.minValue(), 9.6, 1e-9);
    for (const auto& s : list) {
        EXPECT_NEAR(s->maxValue, 10.5, 1e-9);
        EXPECT_NEAR(s->minValue, 9.6, 1e-9);
    }
    EXPECT_EQ(chart.priceLineColorForIndex(1), QColor(0xF2, 0x4B, 0xEF));
    EXPECT_EQ(chart.priceLineColorForIndex(4), QColor(255, 149, 0));
}

class TagHost : public QVTimeChartProtocol {
public:
    int ins = 0, outs = 0;
    bool lastInLine = false;
    void timeCharHoverInEntrustTag(QVTimeChart*, KTimeTradeInfoView*, bool inPriceLine) override
    {
        ++ins;
        lastInLine = inPriceLine;
    }
    void timeCharHoverOutEntrustTag(QVTimeChart*, const std::shared_ptr<KTimeEntrustInfoObj>&) override { ++outs; }
};

TEST_F(LiveChart, WorkingOrderLinesReportHoverOnceAndTagsFollowTheSwitches)
{
    TagHost tags;
    chart.setDelegate(&tags);
    auto entity = day(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 60);
    const auto attach = [&](int minute, const char* status, const char* side, const char* price) {
        auto o = std::make_shared<KTimeEntrustInfoObj>();
        o->status = QString::fromLatin1(status);
        o->entrustBs = QString::fromLatin1(side);
        o->entrustPrice = QString::fromLatin1(price);
        auto* r = static_cast<TimeChartRecordEntity*>(entity->records[minute].get());
        r->tradeInfoArr.emplace();
        r->tradeInfoArr->append(o);
    };
    attach(5, "2", "1", "10.10");
    attach(6, "2", "2", "10.12");
    attach(7, "8", "1", "10.0");
    chart.setSupportTradeTag(true);
    chart.setSupportEntrustTag(true);
    chart.drawTimeChart(entity, true, false);
    const auto& entries = chart.pEntrustInfoArr();
    ASSERT_EQ(entries.size(), 3u);
    const double x = chart.frames().priceFrame.x() + 100;
    chart.pointerMovedTo(QPointF(x, entries[1].point.y()));
    EXPECT_EQ(tags.ins, 1);
    EXPECT_TRUE(tags.lastInLine);
    chart.pointerMovedTo(QPointF(x, entries[2].point.y())); // straight onto the other line
    EXPECT_EQ(tags.ins, 1);
    EXPECT_EQ(tags.outs, 0);
    chart.pointerMovedTo(QPointF(x, 5));
    EXPECT_EQ(tags.outs, 1);
    // All three views show; fills only with the working-order tags off; none with both off.
    const auto shown = [&] {
        int n = 0;
        for (KTimeTradeInfoView* v : chart.entrustTagViews())
            n += v && v->isVisible();
        return n;
    };
    EXPECT_EQ(shown(), 3);
    chart.setSupportEntrustTag(false);
    chart.reloadData();
    EXPECT_EQ(shown(), 1);
    chart.pointerMovedTo(QPointF(x, entries[1].point.y()));
    EXPECT_EQ(tags.ins, 1);
    chart.setSupportTradeTag(false);
    chart.reloadData();
    EXPECT_EQ(shown(), 0);
    chart.setDelegate(&host);
}

// In English the tip's titles ("Change %", "Turnover") are whole beside their values, which stay
// whole too; the Chinese titles keep the 55-point column.
TEST(QVTimeChartTipsView, TitlesAndValuesAreWholeInEachLanguage)
{
    UserModel::resetForTesting();
    for (const int language : {QVLocalizer::English, QVLocalizer::TraditionalChinese, QVLocalizer::SimplifiedChinese}) {
        const qvtest::InterfaceLanguage shown(language);
        QVTimeChartTipsView tips(2, 0);
        tips.resize(140, 146);
        tips.show();
        auto entity = day(QStringLiteral("AAPL"), QStringLiteral("20000"), 2, 1);
        TimeChartRecordEntity r;
        r.date = QStringLiteral("21:35");
        r.price = QStringLiteral("200.49");
        r.avgPrice = QStringLiteral("200.9141");
        r.volume = QStringLiteral("1554");
        r.amount = QStringLiteral("311600");
        tips.updateData(r, 202.29, *entity);
        for (int i = 0; i < 7; ++i) {
            const QVLabel* title = tips.titleLabels()[i];
            SCOPED_TRACE(title->text().toStdString() + " in language " + std::to_string(language));
            EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width());
            const QVLabel* value = tips.valueLabels()[i];
            EXPECT_LE(value->fontMetrics().horizontalAdvance(value->text()), value->width()) << value->text().toStdString();
            EXPECT_LE(title->geometry().right(), value->geometry().left());
            EXPECT_LE(value->geometry().right(), tips.width() - 1);
        }
        if (language != QVLocalizer::English)
            EXPECT_EQ(tips.titleLabels()[0]->width(), 55);
    }
}

TEST(QVTimeChartTipsView, RowsFollowTheSecurity)
{
    UserModel::resetForTesting();
    QVTimeChartTipsView tips(1, 0);
    tips.resize(140, 146);
    tips.show();
    const int layouts = tips.layoutCount();
    tips.resize(140, 146);
    EXPECT_EQ(tips.layoutCount(), layouts); // the same size lays nothing out again
    auto entity = day(QStringLiteral("600519.SH"), QStringLiteral("30000"), 1, 1);
    TimeChartRecordEntity r;
    r.price = QStringLiteral("10");
    r.avgPrice = QStringLiteral("10.2");
    r.volume = QStringLiteral("1200");
    r.amount = QStringLiteral("0");
    tips.updateData(r, 10, *entity);
    EXPECT_EQ(tips.lblTime()->text(), u"--");
    EXPECT_TRUE(tips.lblVolume()->text().endsWith(QVLocalizedString("手")));
    EXPECT_EQ(tips.lblVolume()->text(), QStringLiteral("1200") + QVLocalizedString("手")); // whole lots
    EXPECT_EQ(tips.lblZdPercent()->text(), u"0.00%");
    // A minute without trades: 0, never "0.000".
    r.volume = QStringLiteral("0");
    tips.updateData(r, 10, *entity);
    EXPECT_EQ(tips.lblVolume()->text(), QStringLiteral("0") + QVLocalizedString("手"));
    r.volume = QStringLiteral("1200");
    EXPECT_TRUE(tips.lblTradeAmount()->isVisibleTo(&tips));
    // A previous close of 0: 0.00 %.
    tips.updateData(r, 0, *entity);
    EXPECT_EQ(tips.lblZdPercent()->text(), u"0.00%");

    // A US stock minute without turnover shows "--"; a Hong Kong index drops the last row and
    // titles the sixth by turnover.
    auto us = day(QStringLiteral("AAPL"), QStringLiteral("20000"), 2, 1);
    tips.updateData(r, 10, *us);
    EXPECT_EQ(tips.lblTradeAmount()->text(), u"--");
    auto hsi = day(QStringLiteral("HSI.HK"), QStringLiteral("10000"), 0, 1);
    hsi->stockModel->setStockType(1);
    tips.updateData(r, 10, *hsi);
    EXPECT_FALSE(tips.lblTradeAmount()->isVisibleTo(&tips));
    EXPECT_EQ(tips.titleLabels()[5]->text(), QVLocalizedString("成交额"));
    EXPECT_EQ(QVTimeChartTipsView::heightFor(1), 126);
}

} // namespace

namespace {

void useSkin(int skin)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    auto& manager = QVSkinThemeManager::shareSkinManager();
    manager.switchThemeStyleByID(skin);
    manager.updateRedGreenColor(false);
}

QColor skin(const char* name) { return qv::skinColor(QString::fromLatin1(name)); }

FiveLevModel level(double price, qint64 quantity)
{
    FiveLevModel m;
    m.price = QString::number(price, 'f', 2);
    m.aggregateQuantity = QString::number(quantity);
    return m;
}

// The crosshair's two value tags and its time tag read on their slate tag in both skins, also after
// a switch while they are shown: their text colour, and the pixels the tag paints.
TEST_F(LiveChart, TheCrosshairsTagsReadInBothSkins)
{
    useSkin(QVSkinThemeManager::kWhiteSkinID);
    chart.drawTimeChart(day(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 60), true, false);
    const QRectF pf = chart.frames().priceFrame;
    chart.updateTipsLine(true);
    chart.pointerMovedTo(QPointF(pf.x() + chart.volBarWidth() * 20.2, pf.y() + pf.height() / 2));
    for (const int s : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID,
                        QVSkinThemeManager::kWhiteSkinID}) {
        useSkin(s);
        QCoreApplication::processEvents();
        SCOPED_TRACE(s == QVSkinThemeManager::kDarkSkinID ? "dark" : "white");
        const QColor tag = skin("kTheme_kline_cross_bg");
        for (QVLabel* l : {chart.crossLeftTag(), chart.crossRightTag(), chart.crossDateTag()}) {
            ASSERT_TRUE(l && l->isVisible());
            ASSERT_FALSE(l->text().isEmpty());
            EXPECT_GE(qv::contrastRatio(l->textColor(), tag), 3.0)
                << l->text().toStdString() << ": " << l->textColor().name().toStdString() << " on "
                << tag.name().toStdString();
            // The strongest pixel of the painted tag against its face.
            const QImage shot = l->grab().toImage();
            double best = 1;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    best = std::max(best, qv::contrastRatio(shot.pixelColor(x, y), tag));
            EXPECT_GE(best, 3.0) << l->text().toStdString();
        }
    }
}

TEST_F(LiveChart, PicturesWithCrosshairComparisonLinesAndDepthInBothSkins)
{
    for (int s : {0, 1}) {
        useSkin(s);
        SCOPED_TRACE(s ? "dark" : "white");
        QVTimeChart view;
        view.resize(900, 520);
        view.setTimeChartType(1);
        view.setShowDepth(true);
        view.setDrawSuperimposeTags(false);
        // An afternoon Hong Kong day with two comparison securities of the same market.
        auto entity = day(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 151 + 60);
        auto a = day(QStringLiteral("00005.HK"), QStringLiteral("10000"), 0, 151 + 60);
        auto b = day(QStringLiteral("00941.HK"), QStringLiteral("10000"), 0, 151 + 60);
        for (qsizetype i = 0; i < a->records.size(); ++i) {
            a->records[i]->price = QString::number(50 + 0.8 * std::cos(i / 20.0), 'f', 2);
            b->records[i]->price = QString::number(70 - 1.2 * std::sin(i / 30.0), 'f', 2);
        }
        a->stockModel->setPreClosePrice(QStringLiteral("50"));
        b->stockModel->setPreClosePrice(QStringLiteral("70"));
        view.setArrSuperimpose({QVKlineTimeDrawObj::klineTimeDrawObjWithStock(a),
                                QVKlineTimeDrawObj::klineTimeDrawObjWithStock(b)});
        view.show();
        view.drawTimeChart(entity, true, false);
        view.setLevels({level(9.98, 4000), level(9.96, 9000), level(9.94, 2000)},
                       {level(10.02, 5000), level(10.04, 1000)});
        const QRectF pf = view.frames().priceFrame;
        view.updateTipsLine(true);
        view.pointerMovedTo(QPointF(pf.x() + view.volBarWidth() * 100.3, pf.y() + pf.height() * 0.7));
        ASSERT_TRUE(view.tipsView() && view.tipsView()->isVisible());
        const QImage image = qvtest::saveShot(view, QStringLiteral("timechart_live_%1.png").arg(s ? "dark" : "white"));
        const double h = view.height();

        // The crosshair's vertical line and the tips panel.
        const QLineF v = view.crosshair().vertical;
        const int vx = int(std::floor(v.x1()));
        EXPECT_GT(qvtest::countColor(image, QRect(vx - 1, int(h - pf.y() - pf.height()), 3, int(pf.height())),
                                     skin("kTheme_l_cross"), 30),
                  20);
        const QRect panel = view.tipsView()->geometry();
        EXPECT_TRUE(qvtest::hasColor(image, panel.adjusted(0, 0, 0, -panel.height() + 1), skin("kTheme_f_main"), 30));

        // Two comparison lines in their own colours.
        ASSERT_EQ(view.arrSuperimpose().size(), 2);
        const QColor colours[] = {QColor(0xF2, 0x4B, 0xEF), QColor(0xAD, 0xAD, 0xAD)};
        for (int k = 0; k < 2; ++k) {
            const QPointF p = view.arrSuperimpose()[k]->pointArray[60];
            const QPoint at(int(pf.x() + p.x()), int(h - (pf.y() + p.y())));
            EXPECT_TRUE(qvtest::hasColor(image, QRect(at - QPoint(1, 2), QSize(3, 5)), colours[k], 60)) << k;
        }

        // Depth bars on the right side (the afternoon session is under way).
        ASSERT_EQ(view.buyLvlPoints().size(), 3u);
        const qv::DepthBar& bar = view.buyLvlPoints()[1];
        EXPECT_DOUBLE_EQ(bar.start.x(), pf.x() + pf.width());
        // The skin's bar colour is translucent: it shows over the chart's background.
        const QColor c = skin("kTheme_Depth_map_buybg"), bg = skin("kTheme_kmain_bg");
        const double alpha = c.alphaF();
        const QColor seen = QColor::fromRgbF(float(bg.redF() * (1 - alpha) + c.redF() * alpha),
                                             float(bg.greenF() * (1 - alpha) + c.greenF() * alpha),
                                             float(bg.blueF() * (1 - alpha) + c.blueF() * alpha));
        const int row = int(h - bar.start.y());
        EXPECT_GT(qvtest::countColor(image, QRect(int(bar.start.x()) - 40, row - 1, 30, 3), seen, 6), 20);
        EXPECT_EQ(qvtest::countColor(image, QRect(int(pf.x()) + 2, row - 1, 30, 3), seen, 2), 0);
    }
}

} // namespace
