// The chart module's data road without a server: the throttle on an injected clock, the request
// per chart type, market, right and session, start times, which answers are taken and what they
// start (pages to fill the chart, the chip update, the superimposed securities' own requests), the
// chart cache and the side answers.
#include "chart/model/ChartDataDriver.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "models/chart/UsSession.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "proto/QVAnyPacking.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/sector.pb.h"
#include "proto/basic_data.pb.h"
#include "tests/support/PinnedServerClock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

struct Sent {
    QString kind; // "chart", "us", "31", "10007", "65"
    QString code;
    qint64 chartType = -1;
    qint64 limit = 0;
    QString start;
    QString direction;
    qint64 session = -1;
    bool preIpo = false;
};

class RecordingPort : public qv::ChartDataRequestPort {
public:
    QList<Sent> sent;
    bool ready = true;
    bool quoteReady() const override { return ready; }
    void reqForChartData(const QString& code, qint64 chartType, qint64, qint64 limit, const QString&,
                         const QString& start, const QString& direction, bool preIpo) override
    {
        sent << Sent{QStringLiteral("chart"), code, chartType, limit, start, direction, -1, preIpo};
    }
    void reqUSFsData(const QVStockItem& stock, qint64 session, const QString& start) override
    {
        sent << Sent{QStringLiteral("us"), stock.securityCode(), 0, 0, start, QString(), session};
    }
    void reqBaseStockInfo(const QString& code, const QString&) override { sent << Sent{QStringLiteral("31"), code}; }
    void reqSpecifiedSection(const QString& code, const QString&) override
    {
        sent << Sent{QStringLiteral("10007"), code};
    }
    void reqWarrantRelatedStock(const QString& code) override { sent << Sent{QStringLiteral("65"), code}; }
};

// Milliseconds of a UTC+8 wall-clock day at 16:00 (a day bar's stamp).
qint64 dayMs(const QDate& d)
{
    return QDateTime(d, QTime(16, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
}

// n weekday bars ending on `last`, oldest first.
HqHistoryQueryKlineResponse dayBars(int n, QDate last = QDate(2026, 12, 16), const char* code = "00700.HK")
{
    (void)code;
    QList<QDate> days;
    for (QDate d = last; days.size() < n; d = d.addDays(-1))
        if (d.dayOfWeek() <= 5)
            days.prepend(d);
    HqHistoryQueryKlineResponse answer;
    double price = 300;
    for (const QDate& d : days) {
        HqKlineDataVo* b = answer.add_data();
        b->set_klinedate(d.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        b->set_timestamp(std::to_string(dayMs(d)));
        b->set_open(std::to_string(price));
        b->set_high(std::to_string(price + 2));
        b->set_low(std::to_string(price - 2));
        price += 0.5;
        b->set_close(std::to_string(price));
        b->set_preclose(std::to_string(price - 0.5));
        b->set_volume("1000000");
        b->set_turnover("300000000");
    }
    return answer;
}

class ChartDataDriverTest : public ::testing::Test {
protected:
    qv::ChartDataDriver driver;
    std::shared_ptr<RecordingPort> port = std::make_shared<RecordingPort>();
    QDateTime clock = QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone::utc());
    int redraws = 0;
    QList<std::pair<int, std::function<void()>>> delayed;
    bool couldFull = false;

    void SetUp() override
    {
        QVDataCenter::resetForTesting();
        UserModel::currentUser().marketPermission() = QVMarketPermission();
        QVClientConfig::shareClientConfig().setPreIpoList({});
        driver.setPort(port);
        driver.setClock([this] { return clock; });
        driver.hooks.redraw = [this] { ++redraws; };
        driver.hooks.later = [this](int ms, const std::function<void()>& f) { delayed.append({ms, f}); };
        driver.hooks.couldFullChart = [this](qsizetype) { return couldFull; };
    }
    void TearDown() override { QVDataCenter::resetForTesting(); }

    void show(const char* code, const char* dataType, qint64 chartType)
    {
        driver.setStock(QVStockItem(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType)));
        driver.setChartViewType(chartType);
    }
    void advance(int ms) { clock = clock.addMSecs(ms); }
    void answerDay(const HqHistoryQueryKlineResponse& a, const char* code = "00700.HK", bool increase = false)
    {
        driver.chartDataHandlerDidReceiveKLineData(&driver.reqHandle(), a, QString::fromLatin1(code), increase);
    }
    int chartRequests() const
    {
        int n = 0;
        for (const Sent& s : port->sent)
            n += s.kind == u"chart" || s.kind == u"us";
        return n;
    }
};

TEST_F(ChartDataDriverTest, ThrottleOnTheInjectedClock)
{
    // (chart type, ms between two requests, answered in between, second goes)
    struct Case {
        qint64 chartType;
        int gapMs;
        bool answered;
        bool second;
    } cases[] = {
        {2, 1500, false, false}, {2, 1500, true, true}, {2, 2000, false, false}, {2, 2001, false, true},
        {7, 1500, false, false}, {7, 100, true, true},  {0, 500, true, false},   {0, 500, false, false},
        {0, 800, false, true},   {1, 799, false, false}, {1, 800, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.chartType << " gap " << c.gapMs << " answered " << c.answered);
        show("00700.HK", "10000", c.chartType);
        port->sent.clear();
        ASSERT_TRUE(driver.reqKlineTimeDataStartAt(QString(), QStringLiteral("0")));
        advance(c.gapMs);
        if (c.answered) {
            if (c.chartType == 2)
                answerDay(HqHistoryQueryKlineResponse());
            else if (c.chartType > 2)
                driver.chartDataHandlerDidRecvMinKlineData(&driver.reqHandle(), HqHistoryQueryMinuteResponse(),
                                                           QStringLiteral("00700.HK"), false, false);
            else
                driver.chartDataHandlerDidReceiveFsChartData(&driver.reqHandle(), HqMinuteLineDataResponse(),
                                                             QStringLiteral("00700.HK"), false);
        }
        EXPECT_EQ(driver.reqKlineTimeDataStartAt(QString(), QStringLiteral("1")), c.second);
        EXPECT_EQ(port->sent.size(), c.second ? 2 : 1);
    }
    // No request leaves while the quote connection is not up, and none is counted.
    show("00700.HK", "10000", 2);
    port->ready = false;
    EXPECT_FALSE(driver.reqKlineTimeDataStartAt(QString(), QStringLiteral("0")));
    EXPECT_TRUE(driver.isKlineReqReturn);
}

TEST_F(ChartDataDriverTest, RoutingPerChartTypeMarketRightAndSession)
{
    struct Case {
        const char* code;
        const char* dataType;
        qint64 chartType;
        bool bfAftRight;
        bool tabBar;
        qint64 timeTradingType;
        bool autoSwitch;
        qint64 configured;
        const char* kind;
        qint64 session; // US requests
        qint64 limit;   // chart requests
    } cases[] = {
        {"00700.HK", "10000", 0, false, true, -1, true, 0, "chart", -1, 500},
        {"00700.HK", "10000", 1, false, true, -1, true, 0, "chart", -1, 500},
        {"00700.HK", "10000", 2, false, true, -1, true, 0, "chart", -1, 500},
        {"00700.HK", "10000", 5, false, true, -1, true, 0, "chart", -1, 2},
        {"00700.HK", "10000", 10, false, true, -1, true, 0, "chart", -1, 96},
        {"AAPL", "20000", 0, true, true, -1, false, -2, "us", 1, 0},  // automatic switch off: regular
        {"AAPL", "20000", 0, true, true, -1, true, -2, "us", 2, 0},   // on: the configured after-hours
        {"AAPL", "20000", 0, true, true, 3, true, 0, "us", 1, 0},     // overnight without its right
        {"AAPL", "20000", 0, true, true, 0, true, 0, "us", 0, 0},     // pre-market chosen
        {"AAPL", "20000", 1, true, true, -1, true, 0, "chart", -1, 500}, // five days: ordinary
        {"AAPL", "20000", 0, true, false, -1, true, 0, "chart", -1, 500}, // no tab bar: ordinary
        {"AAPL", "20000", 0, false, true, 0, true, 0, "chart", -1, 500},  // no right: ordinary
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " type " << c.chartType << " right " << c.bfAftRight << " tab "
                                        << c.tabBar << " session " << c.timeTradingType);
        // The extended-hours right of US stocks goes with the US market display.
        UserModel::currentUser().marketPermission().displayUSMarket = c.bfAftRight;
        QVClientConfig::shareClientConfig().setBefAfterMarketType(c.configured);
        show(c.code, c.dataType, c.chartType);
        driver.isNeedTabbar = c.tabBar;
        driver.timeTradingType = c.timeTradingType;
        driver.autoSwitchUSBfAftFs = c.autoSwitch;
        port->sent.clear();
        driver.reqKlineTimeChartData();
        ASSERT_EQ(port->sent.size(), 1);
        EXPECT_EQ(port->sent[0].kind, QString::fromLatin1(c.kind));
        if (c.session >= 0)
            EXPECT_EQ(port->sent[0].session, c.session);
        else
            EXPECT_EQ(port->sent[0].limit, c.limit);
        EXPECT_EQ(port->sent[0].chartType, c.chartType == 0 && QByteArray(c.kind) == "us" ? 0 : c.chartType);
    }
    // Quarter and year share the month slot; minute types share one slot.
    EXPECT_EQ(qv::ChartDataDriver::slotOfChartType(4), qv::ChartDataDriver::slotOfChartType(11));
    EXPECT_EQ(qv::ChartDataDriver::slotOfChartType(4), qv::ChartDataDriver::slotOfChartType(12));
    EXPECT_EQ(qv::ChartDataDriver::slotOfChartType(5), qv::ChartDataDriver::slotOfChartType(10));
    show("00700.HK", "10000", 4);
    const auto month = driver.currentChartEntity();
    driver.setChartViewType(12);
    EXPECT_EQ(driver.currentChartEntity(), month);
    EXPECT_EQ(month->entityType, 12);
    // The configured extended-hours codes.
    const std::pair<qint64, qint64> configured[] = {{-3, 3}, {-2, 2}, {-1, 0}, {0, 1}, {1, 1}, {7, 1}};
    for (const auto& [code, session] : configured)
        EXPECT_EQ(qv::ChartDataDriver::timeTradingTypeWith(code), session) << code;
}

TEST_F(ChartDataDriverTest, AutomaticExtendedHoursSwitchAndMarketState)
{
    show("AAPL", "20000", 0);
    int fetched = 0;
    driver.hooks.fetchBasicInfo = [&] { ++fetched; };
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000087"); });
    QVPreferenceManager::setPreferenceValue(false, QStringLiteral("QVUSFsBfAftAutoSwitchState"));
    driver.observeSessionChanges();
    EXPECT_FALSE(driver.autoSwitchUSBfAftFs);
    // The market state leaves a chosen session alone while the switch is off...
    driver.timeTradingType = 2;
    QVNotificationCenter::defaultCenter().postNotification(QVClientConfig::KStockBefAfterMarketNotification);
    EXPECT_EQ(driver.timeTradingType, 2);
    // ... and follows the configured choice again once it is on.
    QVPreferenceManager::removePreferenceValueByKey(QStringLiteral("QVUSFsBfAftAutoSwitchState"));
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVStockUSFsBfAftAutoSwitchNoty"));
    EXPECT_TRUE(driver.autoSwitchUSBfAftFs);
    QVNotificationCenter::defaultCenter().postNotification(QVClientConfig::KStockBefAfterMarketNotification);
    EXPECT_EQ(driver.timeTradingType, -1);
    EXPECT_EQ(fetched, 3);
    QVPreferenceManager::setCurrentAccountProvider({});
}

TEST_F(ChartDataDriverTest, UsSessionSpellings)
{
    using qv::UsSession;
    struct Case {
        UsSession session;
        qint64 marketTime;
        int displayType;
    } cases[] = {
        {UsSession::PreMarket, -1, -1},
        {UsSession::Regular, 1, 1},
        {UsSession::AfterHours, -2, -2},
        {UsSession::Overnight, -3, -3},
        {UsSession::WholeDay, 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qv::marketTimeOfUsSession(c.session), c.marketTime);
        EXPECT_EQ(qv::displayTypeOfUsSession(c.session), c.displayType);
        // The answer's session type is the display type it was asked with.
        EXPECT_EQ(qv::usSessionFromMarketTime(c.displayType), c.session);
    }
    EXPECT_EQ(qv::usSessionOf(9), UsSession::Regular);
    EXPECT_EQ(qv::usSessionOf(-1), UsSession::Regular);
}

TEST_F(ChartDataDriverTest, StartTimesOfIncrementsAndPages)
{
    const QString stamp = QString::number(QDateTime(QDate(2026, 12, 1), QTime(0, 30, 15), QTimeZone(8 * 3600))
                                              .toMSecsSinceEpoch());
    EXPECT_EQ(qv::ChartDataDriver::yyyyMMddHHmmSSDateFromTimestamp(stamp), QStringLiteral("20261201003015"));
    // The day before, on the UTC+8 calendar (a month boundary).
    EXPECT_EQ(qv::ChartDataDriver::yyyyMMddPreDateFromTimestamp(stamp), QStringLiteral("20261130"));
    EXPECT_TRUE(qv::ChartDataDriver::yyyyMMddHHmmSSDateFromTimestamp(QString()).isEmpty());
    EXPECT_TRUE(qv::ChartDataDriver::yyyyMMddPreDateFromTimestamp(QStringLiteral("x")).isEmpty());

    // The increment starts at the newest bar, with direction "1".
    show("00700.HK", "10000", 2);
    answerDay(dayBars(20));
    port->sent.clear();
    driver.reqIncrementKlineTimeData();
    ASSERT_EQ(port->sent.size(), 1);
    EXPECT_EQ(port->sent[0].start, QStringLiteral("20261216160000"));
    EXPECT_EQ(port->sent[0].direction, QStringLiteral("1"));
    // While the increment is unanswered the next request waits; its answer opens the throttle.
    driver.kLineChartDidScrollToLeftTop();
    EXPECT_EQ(port->sent.size(), 1);
    answerDay(HqHistoryQueryKlineResponse(), "00700.HK", true);
    // A scroll to the left edge pages from the day before the first bar, direction "0".
    driver.kLineChartDidScrollToLeftTop();
    ASSERT_EQ(port->sent.size(), 2);
    EXPECT_EQ(port->sent[1].start, QStringLiteral("20261118"));
    EXPECT_EQ(port->sent[1].direction, QStringLiteral("0"));
}

TEST_F(ChartDataDriverTest, AnswersTakenAndDropped)
{
    // The US pre-market session is selected: a time-sharing answer and a regular-session answer
    // are dropped, the pre-market one is taken.
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    UserModel::currentUser().marketPermission().usHqPermission = 100;
    show("AAPL", "20000", 0);
    driver.timeTradingType = 0;
    HqMinuteLineDataResponse fs;
    HqMinuteLineDataVO* m = fs.add_data();
    m->set_timestamp(std::to_string(dayMs(QDate(2026, 12, 16))));
    m->set_price("190");
    m->set_volume("100");
    fs.set_precloseprice("189");
    driver.chartDataHandlerDidReceiveFsChartData(&driver.reqHandle(), fs, QStringLiteral("AAPL"), false);
    EXPECT_TRUE(driver.currentChartEntity()->records.isEmpty());
    HqUsMinuteLineDataResponse us;
    *us.mutable_data() = fs.data();
    us.set_precloseprice("189");
    us.set_tradingsessiontype("1");
    driver.chartDataHandlerDidRecvUSFsChartData(&driver.reqHandle(), us, QStringLiteral("AAPL"));
    EXPECT_TRUE(driver.currentChartEntity()->records.isEmpty());
    us.set_tradingsessiontype("-1");
    driver.chartDataHandlerDidRecvUSFsChartData(&driver.reqHandle(), us, QStringLiteral("AAPL"));
    EXPECT_EQ(driver.currentChartEntity()->records.size(), 1);
    EXPECT_EQ(driver.klineStartTime.size(), 12); // the latest minute

    // An increment after a stock change is dropped and clears the change flags.
    show("00700.HK", "10000", 2);
    ASSERT_TRUE(driver.changeStock);
    answerDay(dayBars(30), "00700.HK", true);
    EXPECT_TRUE(driver.currentChartEntity()->records.isEmpty());
    EXPECT_FALSE(driver.changeStock);
    EXPECT_FALSE(driver.changeKlineType);

    // Another chart type's answer, or another security's, changes nothing.
    driver.chartDataHandlerDidRecvMinKlineData(&driver.reqHandle(), HqHistoryQueryMinuteResponse(),
                                               QStringLiteral("00700.HK"), false, false);
    answerDay(dayBars(30), "09988.HK");
    EXPECT_TRUE(driver.currentChartEntity()->records.isEmpty());

    // A 7-digit first date: the bars merge, nothing follows and nothing is redrawn.
    auto bad = dayBars(30);
    bad.mutable_data(0)->set_klinedate("2026-1-03");
    const int before = redraws;
    int mines = 0;
    driver.hooks.reqKInfoMines = [&](auto&&...) { ++mines; };
    couldFull = true;
    answerDay(bad);
    EXPECT_EQ(driver.currentChartEntity()->records.size(), 30);
    EXPECT_EQ(redraws, before);
    EXPECT_EQ(mines, 0);
    EXPECT_FALSE(driver.isFullScreenKlineRequesting);
}

// An extended session's answer carries its own quote: the driver keeps it apart for the session's
// strip, so that the regular quote the shared snapshot goes on taking does not replace it, and
// drops it with the session or the security.
TEST_F(ChartDataDriverTest, TheExtendedSessionsQuoteIsKeptApartFromTheSharedSnapshot)
{
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    UserModel::currentUser().marketPermission().usHqPermission = 100;
    show("AAPL", "20000", 0);
    driver.timeTradingType = 2;
    HqUsMinuteLineDataResponse us;
    HqMinuteLineDataVO* m = us.add_data();
    m->set_timestamp(std::to_string(dayMs(QDate(2026, 12, 16))));
    m->set_price("193.33");
    m->set_volume("338400");
    us.set_tradingsessiontype("-2");
    HqPDataVO* p = us.mutable_pdate();
    p->set_lastprice("193.33");
    p->set_precloseprice("193.58");
    p->set_highprice("193.73");
    p->set_lowprice("193.12");
    p->set_volume("338400");
    p->set_highandlowlimited("-0.13");
    EXPECT_EQ(driver.sessionQuote(), nullptr);
    driver.chartDataHandlerDidRecvUSFsChartData(&driver.reqHandle(), us, QStringLiteral("AAPL"));
    ASSERT_EQ(driver.currentChartEntity()->records.size(), 1);
    const auto session = driver.sessionQuote();
    ASSERT_NE(session, nullptr);
    // The regular quote arrives in the shared snapshot afterwards.
    driver.currentChartEntity()->stockModel->setPreClosePrice(QStringLiteral("189.70"));
    driver.currentChartEntity()->stockModel->setLastPrice(QStringLiteral("193.58"));
    EXPECT_EQ(session->preClosePrice(), QStringLiteral("193.58"));
    EXPECT_EQ(session->lastPrice(), QStringLiteral("193.33"));
    EXPECT_EQ(session->highPrice(), QStringLiteral("193.73"));
    EXPECT_EQ(session->volume(), QStringLiteral("338400"));

    driver.timeTradingType = 1; // the regular session: no session quote
    EXPECT_EQ(driver.sessionQuote(), nullptr);
    driver.timeTradingType = 2;
    EXPECT_NE(driver.sessionQuote(), nullptr);
    show("MSFT", "20000", 0); // another security
    EXPECT_EQ(driver.sessionQuote(), nullptr);
}

TEST_F(ChartDataDriverTest, FillPagesAndTheChipUpdate)
{
    struct Case {
        int bars;
        bool pageAsked;
    } cases[] = {{500, true}, {499, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bars);
        show("00700.HK", "10000", 2);
        delayed.clear();
        couldFull = true;
        driver.reqKlineTimeChartData();
        port->sent.clear();
        int chips = 0;
        driver.hooks.updateStockChipChartData = [&] { ++chips; };
        answerDay(dayBars(c.bars));
        EXPECT_EQ(driver.currentChartEntity()->records.size(), c.bars);
        EXPECT_EQ(driver.isFullScreenKlineRequesting, c.pageAsked);
        EXPECT_EQ(chartRequests(), c.pageAsked ? 1 : 0);
        if (c.pageAsked) {
            EXPECT_EQ(port->sent.last().direction, QStringLiteral("0"));
            EXPECT_EQ(port->sent.last().start,
                      qv::ChartDataDriver::yyyyMMddPreDateFromTimestamp(driver.currentChartEntity()->records.first()->timestamp));
        }
        // One chip update 1.0 s after the first day load; the range re-apply 0.1 s after each.
        int chipDelays = 0;
        for (const auto& [ms, f] : delayed)
            if (ms == 1000) {
                ++chipDelays;
                f();
            }
        EXPECT_EQ(chipDelays, 1);
        EXPECT_EQ(chips, 1);
        delayed.clear();
        // A second answer (the page) schedules none.
        answerDay(dayBars(10, QDate(2024, 1, 31)));
        for (const auto& [ms, f] : delayed)
            EXPECT_NE(ms, 1000);
    }
    // Paging ends with a short page: the loop stops.
    show("00700.HK", "10000", 2);
    couldFull = true;
    answerDay(dayBars(500));
    port->sent.clear();
    answerDay(dayBars(120, QDate(2024, 12, 31)));
    EXPECT_EQ(chartRequests(), 0);
    EXPECT_FALSE(driver.isFullScreenKlineRequesting);
    EXPECT_EQ(driver.currentChartEntity()->records.size(), 620);
}

TEST_F(ChartDataDriverTest, CacheShownAtOnceThenAnIncrement)
{
    show("00700.HK", "10000", 2);
    answerDay(dayBars(40));
    EXPECT_EQ(QVDataCenter::shareInstance().getChartData(QStringLiteral("00700.HK"), 2, 0).size(), 40);

    qv::ChartDataDriver again;
    auto port2 = std::make_shared<RecordingPort>();
    again.setPort(port2);
    again.setStock(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    again.setChartViewType(2);
    again.loadChart();
    EXPECT_EQ(again.currentChartEntity()->records.size(), 40);
    ASSERT_EQ(port2->sent.size(), 1);
    EXPECT_EQ(port2->sent[0].direction, QStringLiteral("1"));
    // Another adjustment has no cache: the whole series.
    qv::ChartDataDriver other;
    auto port3 = std::make_shared<RecordingPort>();
    other.setPort(port3);
    other.setStock(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    other.setChartViewType(2);
    other.klineFqType = 1;
    other.loadChart();
    ASSERT_EQ(port3->sent.size(), 1);
    EXPECT_EQ(port3->sent[0].direction, QStringLiteral("0"));
    EXPECT_TRUE(port3->sent[0].start.isEmpty());
}

// Another adjustment or period shown from the cache on a zoomed-out chart: the increment that
// tops up a whole cached page pages to older bars as a first load does, once; a cached page of
// less than a page (the whole history) or a chart already filled asks nothing more.
TEST_F(ChartDataDriverTest, ACachedPageThatDoesNotFillTheChartPagesOnAfterItsIncrement)
{
    struct Case {
        int cached;
        bool fills;
        bool pageAsked;
    } cases[] = {{500, false, true}, {499, false, false}, {500, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cached);
        SCOPED_TRACE(c.fills);
        QVDataCenter::resetForTesting();
        show("00700.HK", "10000", 2);
        couldFull = false;
        answerDay(dayBars(c.cached));
        // Back to the same adjustment later: the cache first, then its increment.
        show("00700.HK", "10000", 2);
        driver.loadChart();
        ASSERT_EQ(driver.currentChartEntity()->records.size(), c.cached);
        ASSERT_EQ(port->sent.last().direction, QStringLiteral("1"));
        port->sent.clear();
        couldFull = !c.fills;
        answerDay(dayBars(1), "00700.HK", true);
        EXPECT_EQ(chartRequests(), c.pageAsked ? 1 : 0);
        EXPECT_EQ(driver.isFullScreenKlineRequesting, c.pageAsked);
        if (c.pageAsked) {
            ASSERT_FALSE(port->sent.isEmpty());
            EXPECT_EQ(port->sent.last().direction, QStringLiteral("0"));
            // The next increment (a live one) pages no further on its own.
            answerDay(dayBars(300, QDate(2024, 12, 31)));
            port->sent.clear();
            answerDay(dayBars(1), "00700.HK", true);
            EXPECT_EQ(chartRequests(), 0);
        }
    }
}

// Every redraw after new bars sees the panes' indicators computed on every bar, the newest
// included: no redraw comes between two of them (the later pane's tips would read 0.000).
TEST_F(ChartDataDriverTest, RedrawsAfterNewBarsSeeEveryPanesIndicatorComputed)
{
    show("00700.HK", "10000", 2);
    driver.volCharts = {0, 1, 2, 3};
    QStringList missing;
    driver.hooks.redraw = [&] {
        ++redraws;
        const auto& records = driver.currentChartEntity()->records;
        if (records.isEmpty())
            return;
        const auto& last = records.last();
        if (!last->volMaObj() || !last->macdObj() || !last->kdjObj() || !last->rsiObj())
            missing << QStringLiteral("redraw %1 of %2 bars").arg(redraws).arg(records.size());
    };
    answerDay(dayBars(120));
    // A new bar of the next day, as an increment brings it.
    answerDay(dayBars(1, QDate(2026, 12, 17)), "00700.HK", true);
    ASSERT_EQ(driver.currentChartEntity()->records.size(), 121);
    EXPECT_GT(redraws, 0);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u", ").toStdString();
}

// Another adjustment chosen while the kept bars' increment is on its way: the whole series the
// throttle held back goes out when that increment comes back to the emptied entity (the chart
// stayed empty before); an increment dropped with nothing held asks nothing.
TEST_F(ChartDataDriverTest, AHeldRequestGoesWhenTheIncrementOfAnEmptiedEntityReturns)
{
    show("00700.HK", "10000", 2);
    answerDay(dayBars(40));
    driver.loadChart();
    ASSERT_EQ(port->sent.last().direction, QStringLiteral("1"));
    const int sentBefore = chartRequests();
    // The new adjustment: no kept bars, the whole series, held while the increment is out.
    driver.klineFqType = 1;
    driver.currentChartEntity()->records.clear();
    driver.klineStartTime.clear();
    driver.loadChart();
    EXPECT_EQ(chartRequests(), sentBefore);
    answerDay(dayBars(1), "00700.HK", true);
    ASSERT_EQ(chartRequests(), sentBefore + 1);
    EXPECT_EQ(port->sent.last().direction, QStringLiteral("0"));
    EXPECT_TRUE(port->sent.last().start.isEmpty());
    answerDay(dayBars(40));
    EXPECT_EQ(driver.currentChartEntity()->records.size(), 40);

    // Nothing held: a late increment for an emptied entity is only dropped.
    driver.currentChartEntity()->records.clear();
    answerDay(dayBars(1), "00700.HK", true);
    EXPECT_EQ(chartRequests(), sentBefore + 1);
}

TEST_F(ChartDataDriverTest, SuperimposedSecuritiesThrottleAndPageOnTheirOwn)
{
    show("00700.HK", "10000", 2);
    auto a = qv::ChartDataDriver::drawObjForStock(QVStockItem(QStringLiteral("00005.HK"), {}, QStringLiteral("10000")));
    auto b = qv::ChartDataDriver::drawObjForStock(QVStockItem(QStringLiteral("01810.HK"), {}, QStringLiteral("10000")));
    driver.setArrSuperimpose(2, {a, b});

    // A first security still waiting for its answer blocks the rest of the pass.
    a->isKlineReqReturn = false;
    a->klineLastReqDate = clock.addMSecs(-1000);
    driver.reqSuperimposeStockChartData();
    EXPECT_EQ(chartRequests(), 0);
    advance(1500);
    driver.reqSuperimposeStockChartData();
    ASSERT_EQ(chartRequests(), 2);
    EXPECT_EQ(port->sent[0].code, QStringLiteral("00005.HK"));
    EXPECT_EQ(port->sent[1].code, QStringLiteral("01810.HK"));

    // Each answers with its own history; the main security has more.
    answerDay(dayBars(70));
    driver.chartDataHandlerDidReceiveKLineData(&driver.reqHandle(), dayBars(30), QStringLiteral("00005.HK"), false);
    driver.chartDataHandlerDidReceiveKLineData(&driver.reqHandle(), dayBars(20), QStringLiteral("01810.HK"), false);
    EXPECT_EQ(a->originRecordDatas.size(), 30);
    EXPECT_EQ(b->originRecordDatas.size(), 20);
    EXPECT_TRUE(a->isKlineReqReturn);
    // Aligned to the main security's bars.
    EXPECT_EQ(a->chartEntity->records.size(), driver.currentChartEntity()->records.size());
    // A superimposed security of another market keeps its own market in its snapshot (the data
    // centre's shared model): only the main security's takes the chart's.
    auto us = qv::ChartDataDriver::drawObjForStock(QVStockItem(QStringLiteral("AAPL"), {}, QStringLiteral("20000")));
    driver.setArrSuperimpose(2, {a, b, us});
    driver.chartDataHandlerDidReceiveKLineData(&driver.reqHandle(), dayBars(20), QStringLiteral("AAPL"), false);
    EXPECT_EQ(us->originRecordDatas.size(), 20);
    EXPECT_EQ(us->chartEntity->stockModel->marketType(), 2);
    // A minute-chart answer of a security no longer superimposed still redraws; a day-chart one
    // does not.
    driver.setArrSuperimpose(2, {a, b});
    const int shown = redraws;
    driver.chartDataHandlerDidReceiveKLineData(&driver.reqHandle(), dayBars(20), QStringLiteral("AAPL"), false);
    EXPECT_EQ(redraws, shown);

    // The scroll to the left edge pages each from the day before its own first bar.
    port->sent.clear();
    driver.kLineChartDidScrollToLeftTop();
    ASSERT_EQ(chartRequests(), 3);
    EXPECT_EQ(port->sent[1].start, qv::ChartDataDriver::yyyyMMddPreDateFromTimestamp(a->originRecordDatas.first()->timestamp));
    EXPECT_EQ(port->sent[2].start, qv::ChartDataDriver::yyyyMMddPreDateFromTimestamp(b->originRecordDatas.first()->timestamp));
    EXPECT_NE(port->sent[1].start, port->sent[2].start);

    // A full superimposed page that cannot fill the chart pages again until it reaches the day
    // entity's count; then the loop ends.
    couldFull = true;
    driver.setArrSuperimpose(2, {b});
    port->sent.clear();
    driver.chartDataHandlerDidReceiveKLineData(&driver.reqHandle(), dayBars(20, QDate(2026, 10, 30)),
                                               QStringLiteral("01810.HK"), false);
    EXPECT_EQ(driver.klineLimit, 500);
    EXPECT_EQ(chartRequests(), 0); // 20 bars: a short page
    driver.klineLimit = 20;
    b->isKlineReqReturn = true;
    driver.chartDataHandlerDidReceiveKLineData(&driver.reqHandle(), dayBars(20, QDate(2026, 9, 30)),
                                               QStringLiteral("01810.HK"), false);
    EXPECT_EQ(chartRequests(), 1);
    EXPECT_TRUE(driver.isFullScreenKlineRequesting);
    EXPECT_EQ(b->originRecordDatas.size(), 60);
    port->sent.clear();
    b->isKlineReqReturn = true;
    driver.chartDataHandlerDidReceiveKLineData(&driver.reqHandle(), dayBars(20, QDate(2026, 8, 31)),
                                               QStringLiteral("01810.HK"), false);
    EXPECT_EQ(b->originRecordDatas.size(), 80); // not below the main security's 70 any more
    EXPECT_EQ(chartRequests(), 0);

    // The minute chart redraws for an answer of a security it no longer superimposes.
    driver.setChartViewType(5);
    const int minuteShown = redraws;
    driver.chartDataHandlerDidRecvMinKlineData(&driver.reqHandle(), HqHistoryQueryMinuteResponse(),
                                               QStringLiteral("AAPL"), false, false);
    EXPECT_EQ(redraws, minuteShown + 1);
}

TEST_F(ChartDataDriverTest, WhichSecuritiesAreSuperimposed)
{
    // The benchmark index is laid on a stock, not on itself.
    show("00700.HK", "10000", 2);
    driver.indexSuperimposeState = true;
    const auto withIndex = driver.superimposeStocks(driver.stockItem(), 2);
    ASSERT_EQ(withIndex.size(), 1);
    EXPECT_EQ(withIndex[0]->chartEntity->stockModel->securityCode(), QStringLiteral("HSI.HK"));
    show("HSI.HK", "10001", 2);
    driver.indexSuperimposeState = true;
    EXPECT_TRUE(driver.superimposeStocks(driver.stockItem(), 2).isEmpty());
    show("00700.HK", "10000", 2);
    driver.indexSuperimposeState = true;
    driver.isMarketKline = true;
    EXPECT_TRUE(driver.superimposeStocks(driver.stockItem(), 2).isEmpty());
    driver.isMarketKline = false;

    // A warrant of type 9 is asked for its underlying, but the underlying is not superimposed.
    show("55100.HK", "10004", 2);
    driver.indexSuperimposeState = false;
    driver.relatedStockSuperimposeState = true;
    QVStockItem warrant = driver.stockItem();
    port->sent.clear();
    driver.stockType = 9;
    driver.sendSideRequests();
    QStringList kinds;
    for (const Sent& s : port->sent)
        kinds << s.kind;
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("31"), QStringLiteral("10007"), QStringLiteral("65")}));
    PBResponse response;
    response.set_requestid(CommonTools::generalRequestID(&driver).toStdString());
    HqSecurityDefinitionResponse def;
    def.mutable_data()->set_securitycode("00700.HK");
    def.mutable_data()->set_name("TENCENT");
    def.mutable_data()->set_datatype("10000");
    qv::QVAnyPacking::pack(def, response.mutable_payload());
    int rebuilt = 0;
    driver.hooks.updateStockSuperimpose = [&] { ++rebuilt; };
    driver.pbQueryWarrantCodeCallback(response);
    ASSERT_TRUE(driver.currentChartEntity()->relatedStockItem);
    EXPECT_EQ(driver.currentChartEntity()->relatedStockItem->securityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(rebuilt, 1);
    QVStockItem type9(warrant);
    type9.setStockType(9);
    EXPECT_TRUE(driver.superimposeStocks(type9, 2).isEmpty());
    QVStockItem type2(warrant);
    type2.setStockType(2);
    EXPECT_EQ(driver.superimposeStocks(type2, 2).size(), 1);

    // Another module's answer, or an error, changes nothing.
    driver.currentChartEntity()->relatedStockItem.reset();
    QObject stranger;
    response.set_requestid(CommonTools::generalRequestID(&stranger).toStdString());
    driver.pbQueryWarrantCodeCallback(response);
    EXPECT_FALSE(driver.currentChartEntity()->relatedStockItem);

    // Sector: the first element of type "1" only.
    show("00700.HK", "10000", 2);
    driver.industrySuperimposeState = true;
    HqBelongBlockBySecurityCodesResponse blocks;
    auto* notIndustry = blocks.add_data();
    notIndustry->set_type("2");
    notIndustry->set_industrycode("BK2001");
    PBResponse sector;
    sector.set_requestid(CommonTools::generalRequestID(&driver).toStdString());
    qv::QVAnyPacking::pack(blocks, sector.mutable_payload());
    driver.pbSpecifiedSectionCallback(sector);
    EXPECT_FALSE(driver.currentChartEntity()->industryIndexItem);
    auto* industry = blocks.add_data();
    industry->set_type("1");
    industry->set_industrycode("BK1001");
    industry->set_industryname("IT");
    qv::QVAnyPacking::pack(blocks, sector.mutable_payload());
    driver.pbSpecifiedSectionCallback(sector);
    ASSERT_TRUE(driver.currentChartEntity()->industryIndexItem);
    EXPECT_EQ(driver.currentChartEntity()->industryIndexItem->securityCode(), QStringLiteral("BK1001"));
    EXPECT_EQ(driver.currentChartEntity()->industryIndexItem->dataType(), QStringLiteral("10006"));
}

// A five-day refresh keeps the user's trade marks of each minute it held, by day and position.
TEST_F(ChartDataDriverTest, FiveDayRefreshKeepsTradeMarks)
{
    show("00700.HK", "10000", 1);
    driver.supportTradeTag = true;
    driver.hooks.fiveDayTradeTagCount = [] { return 1; };
    const auto answer = [](int minutes) {
        HqFiveDayDataResponse a;
        for (const QDate& d : {QDate(2026, 12, 15), QDate(2026, 12, 16)}) {
            HqFiveDayDataVO* day = a.add_data();
            day->set_date(d.toString(QStringLiteral("yyyyMMdd")).toStdString());
            day->set_zsj("300");
            for (int i = 0; i < minutes; ++i) {
                HqMinuteLineDataVO* m = day->add_data();
                m->set_timestamp(std::to_string(QDateTime(d, QTime(9, 31 + i), QTimeZone(8 * 3600)).toMSecsSinceEpoch()));
                m->set_price("301");
                m->set_volume("100");
                m->set_turnover("30100");
            }
        }
        return a;
    };
    driver.chartDataHandlerDidReceiveFiveDayData(&driver.reqHandle(), answer(3), QStringLiteral("00700.HK"));
    auto entity = driver.currentChartEntity();
    ASSERT_EQ(entity->fiveDayRecords.size(), 2);
    EXPECT_EQ(entity->count, 415);
    const auto mark = std::make_shared<KTimeTradeInfoObj>();
    entity->fiveDayRecords[1]->records[1]->tradeInfoArr = QList<TimeChartRecordEntity::TradeTag>{mark};
    driver.chartDataHandlerDidReceiveFiveDayData(&driver.reqHandle(), answer(4), QStringLiteral("00700.HK"));
    ASSERT_EQ(entity->fiveDayRecords.size(), 2);
    ASSERT_GE(entity->fiveDayRecords[1]->records.size(), 2);
    ASSERT_TRUE(entity->fiveDayRecords[1]->records[1]->tradeInfoArr);
    EXPECT_EQ(entity->fiveDayRecords[1]->records[1]->tradeInfoArr->first(), mark);
    EXPECT_FALSE(entity->fiveDayRecords[1]->records[0]->tradeInfoArr && !entity->fiveDayRecords[1]->records[0]->tradeInfoArr->isEmpty());
    // The next five-day request starts at the last minute of the last day.
    EXPECT_EQ(driver.klineStartTime, QStringLiteral("202612160934"));
}

// The panes under the five-day chart get their indicators over the five days' minutes one after
// the other: an average that reaches back across the day border, MACD on every minute, and the
// values renewed by the next answer.
TEST_F(ChartDataDriverTest, FiveDayPanesGetTheirIndicatorsAcrossTheDays)
{
    show("00700.HK", "10000", 1);
    driver.volCharts = {0, 1, 8};
    int volv = 0;
    driver.hooks.delayCalculateTechIdx = [&](qint64, KLineChartEntity*, bool, const auto&) { ++volv; };
    const auto answer = [](const char* lastVolume) {
        HqFiveDayDataResponse a;
        int k = 0;
        for (const QDate& d : {QDate(2026, 12, 15), QDate(2026, 12, 16)}) {
            HqFiveDayDataVO* day = a.add_data();
            day->set_date(d.toString(QStringLiteral("yyyyMMdd")).toStdString());
            day->set_zsj("300");
            for (int i = 0; i < 8; ++i, ++k) {
                HqMinuteLineDataVO* m = day->add_data();
                m->set_timestamp(std::to_string(QDateTime(d, QTime(9, 31 + i), QTimeZone(8 * 3600)).toMSecsSinceEpoch()));
                m->set_price(std::to_string(300 + k % 5));
                m->set_volume(k == 15 ? lastVolume : d.day() == 15 ? "100" : "400");
                m->set_turnover("30100");
            }
        }
        return a;
    };
    driver.chartDataHandlerDidReceiveFiveDayData(&driver.reqHandle(), answer("400"), QStringLiteral("00700.HK"));
    const auto entity = driver.currentChartEntity();
    ASSERT_EQ(entity->fiveDayRecords.size(), 2);
    const auto& first = entity->fiveDayRecords[0]->records;
    const auto& second = entity->fiveDayRecords[1]->records;
    ASSERT_EQ(second.size(), 8);
    for (const auto& day : entity->fiveDayRecords)
        for (const auto& m : day->records) {
            ASSERT_TRUE(m->volMaObj()) << m->date.toStdString();
            ASSERT_TRUE(m->macdObj()) << m->date.toStdString();
        }
    // The first day's own average, then one that still holds the first day's minutes.
    EXPECT_EQ(first.last()->volMaObj()->ma1.text(), "100");
    const double across = second.first()->volMaObj()->ma1.text().toDouble();
    EXPECT_GT(across, 100);
    EXPECT_LT(across, 400);
    EXPECT_EQ(second.last()->volMaObj()->ma1.text(), "400");
    EXPECT_EQ(volv, 0) << "no volume forecast on the five-day chart";

    // The next answer renews the newest minute's values.
    driver.chartDataHandlerDidReceiveFiveDayData(&driver.reqHandle(), answer("4000"), QStringLiteral("00700.HK"));
    const auto& renewed = entity->fiveDayRecords[1]->records;
    ASSERT_TRUE(renewed.last()->volMaObj());
    EXPECT_GT(renewed.last()->volMaObj()->ma1.text().toDouble(), 400);
}

TEST_F(ChartDataDriverTest, IndicatorsRouteVolvAndIv)
{
    show("00700.HK", "10000", 2);
    int volv = 0, iv = 0;
    driver.hooks.delayCalculateTechIdx = [&](qint64 type, KLineChartEntity*, bool, const auto&) { volv += type == 8; };
    driver.hooks.reqRelatedStockPrice = [&](auto&&...) { ++iv; };
    driver.volCharts = {0, 8, 21};
    answerDay(dayBars(30));
    EXPECT_EQ(volv, 1);
    EXPECT_EQ(iv, 0); // not a US option
    driver.setChartViewType(1);
    driver.calculateTechIdx(8, driver.currentChartEntity().get(), true, {});
    EXPECT_EQ(volv, 1); // nothing for five days

    // A US option without the underlying's close on its last bar: no IV, and the block waits.
    show("AAPL261218C200000", "20010", 2);
    driver.volCharts = {21};
    driver.stockType = 801;
    driver.marketType = 2;
    bool ran = false;
    driver.currentChartEntity()->stockModel->setDueDate(QStringLiteral("20261218"));
    driver.currentChartEntity()->stockModel->setStrikePrice(QStringLiteral("200"));
    answerDay(dayBars(10), "AAPL261218C200000");
    driver.calculateVolChartIVData([&] { ran = true; });
    EXPECT_FALSE(ran);
    driver.currentChartEntity()->records.last()->strTmp1 = QStringLiteral("195.5");
    driver.calculateVolChartIVData([&] { ran = true; });
    EXPECT_TRUE(ran);
}

} // namespace

TEST_F(ChartDataDriverTest, ADayPageTakesItsDayFromTheServerClock)
{
    // The terminal's server clock on the evening of 16 December in Hong Kong, the machine's on
    // another day: the page after an answer starts on the server's day.
    qvtest::PinnedServerClock server(QDateTime(QDate(2026, 12, 16), QTime(23, 45), QTimeZone(8 * 3600)));
    driver.setClock({});
    show("00700.HK", "10000", 2);
    answerDay(dayBars(20));
    EXPECT_EQ(driver.klineStartTime, QStringLiteral("20261216"));
}

// A side request still unanswered is not sent again by a second full reload of the same
// security (a page shown, a market's state told, a chart re-set at start-up); its answer, or its
// loss after a while, lets the next reload ask again, and another security asks at once.
TEST_F(ChartDataDriverTest, AnUnansweredSideRequestIsNotSentAgain)
{
    const auto count = [this](const char* kind, const char* code) {
        int n = 0;
        for (const Sent& s : port->sent)
            n += s.kind == QLatin1String(kind) && s.code == QLatin1String(code);
        return n;
    };
    show("HSI.HK", "10004", 0);
    port->sent.clear();
    driver.sendSideRequests();
    driver.sendSideRequests();
    EXPECT_EQ(count("31", "HSI.HK"), 1);
    EXPECT_EQ(count("10007", "HSI.HK"), 1);

    // The basic data answers: the next reload asks it again, the sector (unanswered) not.
    HqBasicDataVo basic;
    basic.set_securitycode("HSI.HK");
    driver.chartDataHandlerDidRecvStockDetail(&driver.reqHandle(), basic);
    driver.sendSideRequests();
    EXPECT_EQ(count("31", "HSI.HK"), 2);
    EXPECT_EQ(count("10007", "HSI.HK"), 1);

    // The sector answers (an answer of another owner changes nothing).
    PBResponse foreign;
    foreign.set_requestid(CommonTools::generalRequestID().toStdString());
    driver.pbSpecifiedSectionCallback(foreign);
    driver.sendSideRequests();
    EXPECT_EQ(count("10007", "HSI.HK"), 1);
    PBResponse own;
    own.set_requestid(CommonTools::generalRequestID(&driver).toStdString());
    driver.pbSpecifiedSectionCallback(own);
    driver.sendSideRequests();
    EXPECT_EQ(count("10007", "HSI.HK"), 2);

    // Another security asks at once; an answer that never comes lets the same one ask again
    // after five seconds.
    show("00700.HK", "10000", 0);
    driver.sendSideRequests();
    EXPECT_EQ(count("10007", "00700.HK"), 1);
    advance(4000);
    driver.sendSideRequests();
    EXPECT_EQ(count("10007", "00700.HK"), 1);
    advance(1500);
    driver.sendSideRequests();
    EXPECT_EQ(count("10007", "00700.HK"), 2);

    // A failed side request asks again with the next reload.
    ChartDataRequestFailure failure;
    failure.requestType = ChartVIewDataRequestHandel::kBasicQuote;
    failure.stockCode = QStringLiteral("00700.HK");
    const int before = count("31", "00700.HK");
    driver.chartDataHandlerDidFail(&driver.reqHandle(), failure);
    driver.sendSideRequests();
    EXPECT_EQ(count("31", "00700.HK"), before + 1);
}
