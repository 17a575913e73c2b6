// The live last bar of a K-line chart without a chart view: pushes folded into the last record
// by period, the redraw throttle on an injected clock, the one-second timer's callbacks and the
// subscription rules.
#include "models/chart/KLineChartRecordEntity.h"
#include "chart/model/KlineLiveBar.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "proto/push.pb.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

class RecordingLivePort : public qv::KlineLivePort {
public:
    QStringList subscribed, unsubscribed, baseInfo;
    void subscribe(const QVStockItem& item) override { subscribed << item.securityCode(); }
    void unsubscribe(const QVStockItem& item) override { unsubscribed << item.securityCode(); }
    void reqBaseStockInfo(const QString& code, const QString&) override { baseInfo << code; }
};

qint64 wallMs(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
}

std::shared_ptr<KLineChartRecordEntity> bar(qint64 ms, const char* price, const char* volume = "0",
                                            const char* amount = "0", const char* volNot = "0",
                                            const char* turnNot = "0")
{
    auto r = std::make_shared<KLineChartRecordEntity>();
    r->timestamp = QString::number(ms);
    r->price = QString::fromLatin1(price);
    r->high = QStringLiteral("310");
    r->low = QStringLiteral("300");
    r->volume = QString::fromLatin1(volume);
    r->amount = QString::fromLatin1(amount);
    r->volumeNotCurrent = QString::fromLatin1(volNot);
    r->turnOverNotCurrent = QString::fromLatin1(turnNot);
    return r;
}

KLineChartRecordEntity& lastOf(const KLineChartEntity& e)
{
    return *static_cast<KLineChartRecordEntity*>(e.records.last().get());
}

class KlineLiveBarTest : public ::testing::Test {
protected:
    qv::KlineLiveBar live;
    std::shared_ptr<RecordingLivePort> port = std::make_shared<RecordingLivePort>();
    QDateTime clock = QDateTime(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc());
    int redraws = 0;

    void SetUp() override
    {
        UserModel::currentUser().marketPermission() = QVMarketPermission();
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        UserModel::currentUser().marketPermission().displayUSMarket = true;
        UserModel::currentUser().marketPermission().usHqPermission = 100;
        live.setPort(port);
        live.pushDelayer().setClock([this] { return clock; });
        live.hooks.reDrawView = [this] { ++redraws; };
        live.hooks.isTradeTime = [](const KLineChartEntity&) { return true; };
        live.isAppeared = true;
    }

    // A chart of a security in a period, with records.
    void chart(const char* code, const char* dataType, qint64 period,
               QList<std::shared_ptr<QVChartRecord>> records, qint64 market = -1, qint64 type = -1)
    {
        live.stockItem = QVStockItem(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
        auto e = std::make_shared<KLineChartEntity>();
        e->stockModel = std::make_shared<QVStockModel>();
        e->stockModel->initWithCode(live.stockItem.securityCode(), QString(), live.stockItem.dataType());
        if (market >= 0)
            e->stockModel->setMarketType(market);
        if (type >= 0)
            e->stockModel->setStockType(type);
        e->entityType = period;
        e->records = std::move(records);
        live.kLineEntity = e;
        live.marketType = e->stockModel->marketType();
        live.stockType = e->stockModel->stockType();
    }
    void push(const char* code, const char* last, const char* volume = "", const char* turnOver = "",
              const char* high = "", const char* low = "")
    {
        StatisticsNotify p;
        p.set_stockcode(code);
        p.set_lastprice(last);
        p.set_volume(volume);
        p.set_turnover(turnOver);
        p.set_high(high);
        p.set_low(low);
        live.pushCallback(p);
    }
    QVStockModel& model() { return *live.kLineEntity->stockModel; }
    // Runs the throttle's pending redraw when its time has come.
    void advance(int ms)
    {
        clock = clock.addMSecs(ms);
        const QDateTime fire = live.pushDelayer().fireDate();
        if (fire.isValid() && fire <= clock)
            live.pushDelayer().delaySelector();
    }
};

TEST_F(KlineLiveBarTest, RedrawThrottle)
{
    chart("00700.HK", "10000", 2, {bar(wallMs(2026, 12, 16, 16, 0), "300")});
    live.handlePushLogic(true);
    ASSERT_TRUE(live.orderedItem());
    live.pushFrequencyNum = 0.5;
    // The first push redraws at once.
    push("00700.HK", "301");
    EXPECT_EQ(redraws, 1);
    // Pushes 0.3 s apart for 3 s: at most one redraw per 0.9 s, and the last one is drawn.
    for (int i = 1; i <= 10; ++i) {
        advance(300);
        push("00700.HK", QByteArray::number(301 + i).constData());
    }
    advance(900);
    EXPECT_GE(redraws, 4);
    EXPECT_LE(redraws, 5); // 3.0 s + the final firing: 1 + at most 3 + 1
    EXPECT_EQ(lastOf(*live.kLineEntity).price, QStringLiteral("311"));

    // A chart scrolled back into history takes the push but is not redrawn.
    live.hooks.lastVisibleIdxIsLastPoint = [] { return false; };
    const int before = redraws;
    advance(5000);
    push("00700.HK", "320");
    advance(5000);
    EXPECT_EQ(redraws, before);
    EXPECT_EQ(lastOf(*live.kLineEntity).price, QStringLiteral("320"));
    EXPECT_EQ(model().lastPrice(), QStringLiteral("320"));
}

TEST_F(KlineLiveBarTest, DayPeriodFolds)
{
    struct Case {
        const char* code;
        const char* dataType;
        qint64 period;
        qint64 market, type; // -1: from the data type
        const char *pushHigh, *pushLow;
        const char *volume, *turnOver;
        const char *volNot, *turnNot;
        const char *high, *low, *barVolume, *barAmount;
    } cases[] = {
        // A day bar: high raised, low left (above), the day's volume and turnover.
        {"00700.HK", "10000", 2, -1, -1, "315", "305", "250", "7500", "0", "0", "315", "300", "250", "7500"},
        // A pushed high below the record's is left; an equal low is copied; a low of 0 is left.
        {"00700.HK", "10000", 2, -1, -1, "309", "300", "250", "7500", "0", "0", "310", "300", "250", "7500"},
        {"00700.HK", "10000", 2, -1, -1, "0", "0", "250", "7500", "0", "0", "310", "300", "250", "7500"},
        // A week bar: the volume before today plus today's.
        {"00700.HK", "10000", 3, -1, -1, "", "", "250", "7500", "1000", "30000", "310", "300", "1250", "37500"},
        {"00700.HK", "10000", 12, -1, -1, "", "", "250", "7500", "1000", "30000", "310", "300", "1250", "37500"},
        // A Hong Kong exchange index counts turnover in both places.
        {"HSI.HK", "10001", 2, 0, 1, "", "", "250", "7500", "0", "0", "310", "300", "7500", "7500"},
        {"HSI.HK", "10001", 3, 0, 1, "", "", "250", "7500", "1000", "30000", "310", "300", "37500", "37500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " period " << c.period << " high " << c.pushHigh);
        chart(c.code, c.dataType, c.period,
              {bar(wallMs(2026, 12, 16, 16, 0), "300", "0", "0", c.volNot, c.turnNot)}, c.market, c.type);
        live.handlePushLogic(true);
        push(c.code, "306", c.volume, c.turnOver, c.pushHigh, c.pushLow);
        const KLineChartRecordEntity& r = lastOf(*live.kLineEntity);
        EXPECT_EQ(r.price, QStringLiteral("306"));
        EXPECT_EQ(r.high, QString::fromLatin1(c.high));
        EXPECT_EQ(r.low, QString::fromLatin1(c.low));
        EXPECT_EQ(r.volume, QString::fromLatin1(c.barVolume));
        EXPECT_EQ(r.amount, QString::fromLatin1(c.barAmount));
    }
}

TEST_F(KlineLiveBarTest, MinuteBarsAcrossDaysAndTheTwoMends)
{
    const qint64 d1 = wallMs(2026, 12, 15, 23, 58), d2a = wallMs(2026, 12, 16, 22, 31), d2b = wallMs(2026, 12, 16, 22, 32);
    // A Hong Kong stock's minute bar follows only the close.
    chart("00700.HK", "10000", 5, {bar(d2a, "300", "100", "30000", "5000", "1500000"), bar(d2b, "301", "10", "3010", "5010", "1503010")});
    live.handlePushLogic(true);
    push("00700.HK", "302", "6000", "1800000");
    EXPECT_EQ(lastOf(*live.kLineEntity).price, QStringLiteral("302"));
    EXPECT_EQ(lastOf(*live.kLineEntity).volume, QStringLiteral("10"));

    // A Hong Kong index's minute bar counts turnover as its volume.
    chart("HSI.HK", "10001", 5, {bar(d2a, "300", "1000", "1000", "50000", "50000"), bar(d2b, "301", "10", "10", "50010", "50010")}, 0, 1);
    live.handlePushLogic(true);
    push("HSI.HK", "302", "999", "50800");
    EXPECT_EQ(lastOf(*live.kLineEntity).volume, QStringLiteral("800"));
    EXPECT_EQ(lastOf(*live.kLineEntity).amount, QStringLiteral("800"));

    // A US stock: the day's volume less the previous bar's cumulative volume on the same day...
    chart("AAPL", "20000", 5, {bar(d2a, "190", "100", "19000", "5000", "950000"), bar(d2b, "191", "10", "1910", "5010", "951910")});
    live.handlePushLogic(true);
    model().setCurrentVolume(QStringLiteral("5300"));
    model().setCurrentTurnOver(QStringLiteral("1007000"));
    push("AAPL", "192");
    EXPECT_EQ(lastOf(*live.kLineEntity).volume, QStringLiteral("300"));
    EXPECT_EQ(lastOf(*live.kLineEntity).amount, QStringLiteral("57000"));
    EXPECT_EQ(lastOf(*live.kLineEntity).volumeNotCurrent, QStringLiteral("5300"));

    // ... and the whole day's when the previous bar is of another day; the first bar of the day
    // keeps the day totals as its cumulative values (its day-to-date average stays the day's).
    chart("AAPL", "20000", 5, {bar(d1, "190", "100", "19000", "9000", "1710000"), bar(d2b, "191", "10", "1910", "10", "1910")});
    live.handlePushLogic(true);
    model().setCurrentVolume(QStringLiteral("300"));
    model().setCurrentTurnOver(QStringLiteral("57300"));
    push("AAPL", "192");
    EXPECT_EQ(lastOf(*live.kLineEntity).volume, QStringLiteral("300"));
    EXPECT_EQ(lastOf(*live.kLineEntity).volumeNotCurrent, QStringLiteral("300"));
    EXPECT_EQ(lastOf(*live.kLineEntity).turnOverNotCurrent, QStringLiteral("57300"));

    // A chart holding a single bar keeps the bar's starting day totals: push after push the bar
    // holds the day's total less what the day had before it.
    chart("AAPL", "20000", 5, {bar(d2b, "191", "10", "1910", "5010", "951910")});
    live.handlePushLogic(true);
    for (const auto& [dayVolume, barVolume] : {std::pair{"5100", "100"}, std::pair{"5250", "250"}, std::pair{"5400", "400"}}) {
        model().setCurrentVolume(QString::fromLatin1(dayVolume));
        model().setCurrentTurnOver(QStringLiteral("1000000"));
        push("AAPL", "192");
        EXPECT_EQ(lastOf(*live.kLineEntity).volume, QString::fromLatin1(barVolume)) << dayVolume;
    }
}

// A US session crosses midnight in UTC+8: the bar after it is of the same New York day, so it
// takes the day's volume less the bar before it, not the whole day's.
TEST_F(KlineLiveBarTest, UsMinuteBarAcrossMidnightInUtc8KeepsItsDay)
{
    const qint64 before = wallMs(2026, 12, 16, 23, 59), after = wallMs(2026, 12, 17, 0, 0);
    chart("AAPL", "20000", 5, {bar(before, "190", "100", "19000", "5000", "950000"), bar(after, "191", "10", "1910", "5010", "951910")});
    live.handlePushLogic(true);
    model().setCurrentVolume(QStringLiteral("5300"));
    model().setCurrentTurnOver(QStringLiteral("1007000"));
    push("AAPL", "192");
    EXPECT_EQ(lastOf(*live.kLineEntity).volume, QStringLiteral("300"));
    EXPECT_EQ(lastOf(*live.kLineEntity).amount, QStringLiteral("57000"));
}

TEST_F(KlineLiveBarTest, TimerCallbacksAndSubscriptions)
{
    int steps = 0, fours = 0;
    QStringList order;
    live.hooks.klineChartStepOverMinute = [&] { ++steps; order << QStringLiteral("step"); };
    live.hooks.klineChart4SecCallbackInTrading = [&] { ++fours; order << QStringLiteral("four"); };
    qint64 second = 0;
    live.hooks.serverSecond = [&] { return second; };

    // A minute chart of a trading security: steps at multiples of 3, the 4-second callback at
    // multiples of 4, both (step first) at 0, 12, 24, 36 and 48.
    chart("00700.HK", "10000", 5, {bar(wallMs(2026, 12, 16, 10, 1), "300")});
    live.handlePushLogic(true);
    EXPECT_EQ(port->subscribed, QStringList{QStringLiteral("00700.HK")});
    EXPECT_EQ(port->baseInfo, QStringList{QStringLiteral("00700.HK")});
    QList<qint64> both;
    for (second = 0; second < 60; ++second) {
        order.clear();
        live.timerHandler();
        if (order.size() == 2) {
            both << second;
            EXPECT_EQ(order.first(), QStringLiteral("step"));
        }
    }
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(fours, 15);
    EXPECT_EQ(both, (QList<qint64>{0, 12, 24, 36, 48}));

    // Off screen (the page the user left): neither callback, on any second.
    bool onScreen = false;
    live.hooks.onScreen = [&] { return onScreen; };
    steps = fours = 0;
    for (second = 0; second < 60; ++second)
        live.timerHandler();
    EXPECT_EQ(steps + fours, 0) << "a hidden chart asks for its bars";
    onScreen = true;
    for (second = 0; second < 60; ++second)
        live.timerHandler();
    EXPECT_EQ(steps, 20);
    live.hooks.onScreen = nullptr;

    // A backward-adjusted chart: no subscription, callbacks at 0, 4, ..., 56 whatever the period.
    chart("00700.HK", "10000", 2, {bar(wallMs(2026, 12, 16, 16, 0), "300")});
    live.kLineEntity->klineFqType = 2;
    port->subscribed.clear();
    live.handlePushLogic(true);
    EXPECT_TRUE(port->subscribed.isEmpty());
    EXPECT_FALSE(live.orderedItem());
    push("00700.HK", "999");
    EXPECT_EQ(lastOf(*live.kLineEntity).price, QStringLiteral("300"));
    steps = fours = 0;
    for (second = 0; second < 60; ++second)
        live.timerHandler();
    EXPECT_EQ(fours, 15);
    EXPECT_EQ(steps, 15); // Hong Kong stocks refresh automatically

    // Outside trading time the timer pauses at its first tick; a permission change resumes it.
    chart("00700.HK", "10000", 5, {bar(wallMs(2026, 12, 16, 10, 1), "300")});
    live.handlePushLogic(true);
    ASSERT_TRUE(live.isTimerRunning());
    live.hooks.isTradeTime = [](const KLineChartEntity&) { return false; };
    live.timerHandler();
    EXPECT_FALSE(live.isTimerRunning());
    live.hqPermissionSwitch(-1);
    EXPECT_TRUE(live.isTimerRunning());
    // Indices are never subscribed (types 7 and 8).
    chart("HSI.HK", "10001", 5, {bar(wallMs(2026, 12, 16, 10, 1), "300")}, 0, 7);
    live.cancelPushLogic();
    port->subscribed.clear();
    live.handlePushLogic(true);
    EXPECT_TRUE(port->subscribed.isEmpty());
}

} // namespace
