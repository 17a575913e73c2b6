// The server clock with an injected time source and device clock, driven tick by tick.
#include "core/base/QVSingleton.h"
#include "data/clock/QVTimestamper.h"
#include "data/security/QVStockItem.h"
#include "data/entitlement/EntitlementServices.h"
#include "net/socket/QVSocketNotifyCenter.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

qint64 beijingMs(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch();
}

// A time source the test answers by hand.
struct FakeServer {
    int requests = 0;
    std::function<void(QVTimestamper::TimeAnswer)> pending;

    QVTimestamper::TimeFetcher fetcher()
    {
        return [this](std::function<void(QVTimestamper::TimeAnswer)> done) {
            ++requests;
            pending = std::move(done);
        };
    }
    void answer(QVTimestamper::TimeAnswer a)
    {
        ASSERT_TRUE(pending);
        auto done = std::move(pending);
        pending = nullptr;
        done(a);
    }
};

class TimestamperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVTimestamper::resetForTesting();
        clock = std::make_unique<QVTimestamper>();
        clock->setAutomaticTimer(false);
        clock->setTimeFetcher(server.fetcher());
        clock->setDeviceClock([this] { return deviceMs; });
        clock->setElapsedClock([this] { return elapsedMs; });
    }

    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            clock->sysTimeTimerTick();
    }

    FakeServer server;
    qint64 deviceMs = beijingMs(2020, 1, 1, 0, 0, 0);
    qint64 elapsedMs = 5000; // the steady clock; ticks() leaves it alone
    std::unique_ptr<QVTimestamper> clock;
};

} // namespace

TEST_F(TimestamperTest, ResyncsOnEverySeventiethTickWhetherOrNotTheAnswerCame)
{
    clock->reqForSystemTime();
    EXPECT_EQ(server.requests, 1);
    server.answer({true, beijingMs(2024, 5, 6, 10, 0, 0)});
    EXPECT_TRUE(clock->isTimerRunning());
    EXPECT_TRUE(clock->isServerSynced());
    EXPECT_EQ(clock->sysTimestamp(), QString::number(beijingMs(2024, 5, 6, 10, 0, 0)));

    ticks(69);
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(clock->counter(), 69);
    EXPECT_EQ(clock->minute(), 1);
    EXPECT_EQ(clock->seconds(), 9);
    ticks(1);
    EXPECT_EQ(server.requests, 2); // tick 70
    EXPECT_EQ(clock->counter(), 0);
    // Unanswered: the next one still comes 70 ticks later.
    ticks(69);
    EXPECT_EQ(server.requests, 2);
    ticks(1);
    EXPECT_EQ(server.requests, 3);
    // The late answer sets the fields to the server's time.
    server.answer({true, beijingMs(2024, 5, 6, 10, 2, 21)});
    EXPECT_EQ(clock->minute(), 2);
    EXPECT_EQ(clock->seconds(), 21);
}

TEST_F(TimestamperTest, MidnightWrapsTheHourKeepsTheDateAndFetchesAgain)
{
    clock->reqForSystemTime();
    server.answer({true, beijingMs(2024, 2, 28, 23, 59, 58)});
    ticks(1);
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(clock->seconds(), 59);
    ticks(1);
    EXPECT_EQ(server.requests, 2);
    EXPECT_EQ(clock->hour(), 0);
    EXPECT_EQ(clock->minute(), 0);
    EXPECT_EQ(clock->seconds(), 0);
    EXPECT_EQ(clock->day(), 28); // the answer supplies the new date
    QList<QPair<QDate, QDate>> dayChanges;
    QObject::connect(clock.get(), &QVTimestamper::serverDayChanged,
                     [&](const QDate& previous, const QDate& today) { dayChanges.append({previous, today}); });
    server.answer({true, beijingMs(2024, 2, 29, 0, 0, 1)});
    EXPECT_EQ(clock->day(), 29);
    EXPECT_EQ(clock->month(), 2);
    // The new date is announced once; later answers of the same day are not.
    EXPECT_EQ(dayChanges, (QList<QPair<QDate, QDate>>{{QDate(2024, 2, 28), QDate(2024, 2, 29)}}));
    clock->reqForSystemTime();
    server.answer({true, beijingMs(2024, 2, 29, 0, 1, 10)});
    EXPECT_EQ(dayChanges.size(), 1);
}

TEST_F(TimestamperTest, FailedFetchIsRetriedSoonAndDoesNotReplaceTheServerClock)
{
    // Never synced: the device clock seeds the fields, and the request is tried again in 5 ticks.
    deviceMs = beijingMs(2024, 1, 2, 9, 0, 0);
    clock->reqForSystemTime();
    server.answer({false, 0});
    EXPECT_FALSE(clock->isServerSynced());
    EXPECT_EQ(clock->hour(), 9);
    EXPECT_TRUE(clock->isTimerRunning());
    ticks(QVTimestamper::kRetryTicks - 1);
    EXPECT_EQ(server.requests, 1);
    ticks(1);
    EXPECT_EQ(server.requests, 2);
    server.answer({true, beijingMs(2024, 1, 2, 12, 0, 0)});
    EXPECT_TRUE(clock->isServerSynced());
    EXPECT_EQ(clock->hour(), 12);

    // Synced: a failure keeps the server-based clock running; the device clock (an hour off) is
    // not taken.
    deviceMs = beijingMs(2024, 1, 2, 13, 30, 0);
    ticks(QVTimestamper::kResyncTicks);
    EXPECT_EQ(server.requests, 3);
    server.answer({false, 0});
    EXPECT_EQ(clock->hour(), 12);
    EXPECT_EQ(clock->minute(), 1);
    EXPECT_EQ(clock->seconds(), 10);
    EXPECT_TRUE(clock->isServerSynced());
    ticks(QVTimestamper::kRetryTicks);
    EXPECT_EQ(server.requests, 4);

    // An answer without a time leaves the fields running and restarts the timer.
    clock->stopTimer();
    server.answer({true, 0});
    EXPECT_EQ(clock->hour(), 12);
    EXPECT_EQ(clock->seconds(), 15);
    EXPECT_TRUE(clock->isTimerRunning());
}

TEST_F(TimestamperTest, StopTimerKeepsTheFieldsAndAnAnswerAfterDestructionIsDropped)
{
    clock->reqForSystemTime();
    server.answer({true, beijingMs(2024, 3, 1, 10, 30, 0)});
    clock->stopTimer();
    EXPECT_FALSE(clock->isTimerRunning());
    EXPECT_EQ(clock->hour(), 10);
    clock->reqForSystemTime();
    auto done = std::move(server.pending);
    clock.reset();
    done({true, beijingMs(2024, 3, 1, 11, 0, 0)}); // must not touch the dead clock
}

TEST(TimestamperZones, EasternAndCentralTimeAcrossBothDaylightSavingChanges)
{
    struct Row {
        int y, mo, d, h;        // Beijing clock at hh:30
        int ey, emo, ed, eh;    // New York
        int cy, cmo, cd, ch;    // Chicago
    };
    const Row rows[] = {
        {2024, 3, 10, 14, 2024, 3, 10, 1, 2024, 3, 10, 0},   {2024, 3, 10, 15, 2024, 3, 10, 3, 2024, 3, 10, 1},
        {2024, 3, 10, 16, 2024, 3, 10, 4, 2024, 3, 10, 3},   {2024, 11, 3, 13, 2024, 11, 3, 1, 2024, 11, 3, 0},
        {2024, 11, 3, 14, 2024, 11, 3, 1, 2024, 11, 3, 1},   {2024, 11, 3, 15, 2024, 11, 3, 2, 2024, 11, 3, 1},
        {2025, 3, 9, 14, 2025, 3, 9, 1, 2025, 3, 9, 0},      {2025, 3, 9, 15, 2025, 3, 9, 3, 2025, 3, 9, 1},
        {2025, 11, 2, 13, 2025, 11, 2, 1, 2025, 11, 2, 0},   {2025, 11, 2, 14, 2025, 11, 2, 1, 2025, 11, 2, 1},
        {2026, 3, 8, 14, 2026, 3, 8, 1, 2026, 3, 8, 0},      {2026, 3, 8, 15, 2026, 3, 8, 3, 2026, 3, 8, 1},
        {2026, 11, 1, 13, 2026, 11, 1, 1, 2026, 11, 1, 0},   {2026, 11, 1, 14, 2026, 11, 1, 1, 2026, 11, 1, 1},
        {2027, 3, 14, 14, 2027, 3, 14, 1, 2027, 3, 14, 0},   {2027, 3, 14, 15, 2027, 3, 14, 3, 2027, 3, 14, 1},
        {2027, 11, 7, 13, 2027, 11, 7, 1, 2027, 11, 7, 0},   {2027, 11, 7, 14, 2027, 11, 7, 1, 2027, 11, 7, 1},
        // Standard time, stepping back over a month end, a leap day and a year end.
        {2024, 3, 1, 10, 2024, 2, 29, 21, 2024, 2, 29, 20},  {2025, 1, 1, 5, 2024, 12, 31, 16, 2024, 12, 31, 15},
        {2028, 3, 1, 3, 2028, 2, 29, 14, 2028, 2, 29, 13},
    };
    QVTimestamper clock;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.y << "-" << r.mo << "-" << r.d << " " << r.h << ":30");
        clock.setClockFields(r.y, r.mo, r.d, r.h, 30, 0);
        qint64 y = 0, mo = 0, d = 0, h = 0;
        clock.usYear(&y, &mo, &d, &h);
        EXPECT_EQ(QList<qint64>({y, mo, d, h}), QList<qint64>({r.ey, r.emo, r.ed, r.eh}));
        clock.usYear(&y, &mo, &d, &h, true);
        EXPECT_EQ(QList<qint64>({y, mo, d, h}), QList<qint64>({r.cy, r.cmo, r.cd, r.ch}));
    }

    // The time stamps: the true moment of the Beijing fields, and the shifted US one.
    clock.setClockFields(2024, 3, 1, 10, 30, 15);
    EXPECT_EQ(clock.currentSysTimestamp(), QString::number(QDateTime(QDate(2024, 3, 1), QTime(2, 30, 15), QTimeZone::utc())
                                                               .toMSecsSinceEpoch()));
    EXPECT_EQ(clock.currentUSSysTimestamp(), QString::number(QDateTime(QDate(2024, 2, 29), QTime(13, 30, 15), QTimeZone::utc())
                                                                 .toMSecsSinceEpoch()));
    clock.setClockFields(999, 1, 1, 0, 0, 0);
    EXPECT_EQ(clock.currentSysTimestamp(), QString());
}

TEST(TimestamperZones, DaylightSavingDaysMonthLengthsAndFlagTexts)
{
    struct Day {
        int y, m, d;
        bool dst;
    };
    for (const Day& c : {Day{2024, 3, 10, true}, Day{2024, 11, 3, true}, Day{2024, 3, 9, false}, Day{2024, 11, 4, false},
                         Day{2025, 3, 9, true}, Day{2025, 3, 8, false}, Day{2025, 11, 2, true}, Day{2025, 11, 3, false},
                         Day{2026, 3, 8, true}, Day{2026, 3, 7, false}, Day{2026, 11, 1, true}, Day{2026, 11, 2, false},
                         Day{2024, 7, 1, true}, Day{2024, 1, 15, false}, Day{2024, 2, 30, false}})
        EXPECT_EQ(QVTimestamper::isUSDaylingSavingTime(c.y, c.m, c.d), c.dst) << c.y << "-" << c.m << "-" << c.d;

    struct Month {
        int m, y, days;
    };
    for (const Month& c : {Month{2, 2000, 29}, Month{2, 1900, 28}, Month{2, 2024, 29}, Month{2, 2023, 28},
                           Month{13, 2024, 30}, Month{4, 2024, 30}, Month{12, 2024, 31}, Month{1, 2024, 31}})
        EXPECT_EQ(QVTimestamper::dayCountForMonth(c.m, c.y), c.days) << c.m << "/" << c.y;

    for (const char* yes : {"1", "9x", "Y", "yes", "T", "true"})
        EXPECT_TRUE(QVTimestamper::flagTextIsTrue(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"", "0", "N", "false", " 1", "-1"})
        EXPECT_FALSE(QVTimestamper::flagTextIsTrue(QString::fromLatin1(no))) << no;

    EXPECT_EQ(QVTimestamper::dataTypeForTradeType(0, 0), QStringLiteral("10000"));
    EXPECT_EQ(QVTimestamper::dataTypeForTradeType(1, 0), QStringLiteral("30000"));
    EXPECT_EQ(QVTimestamper::dataTypeForTradeType(2, 0), QStringLiteral("20000"));
    EXPECT_EQ(QVTimestamper::dataTypeForTradeType(3, 1000), QStringLiteral("10010"));
    EXPECT_EQ(QVTimestamper::dataTypeForTradeType(3, 2200), QStringLiteral("21000"));
    EXPECT_EQ(QVTimestamper::dataTypeForTradeType(7, 0), QStringLiteral("10000"));

    // The device clock decides the present-moment question.
    QVTimestamper clock;
    clock.setDeviceClock([] { return QDateTime(QDate(2025, 7, 1), QTime(12, 0), QTimeZone::utc()).toMSecsSinceEpoch(); });
    EXPECT_TRUE(clock.isUSDaylingSavingTime());
    clock.setDeviceClock([] { return QDateTime(QDate(2025, 12, 1), QTime(12, 0), QTimeZone::utc()).toMSecsSinceEpoch(); });
    EXPECT_FALSE(clock.isUSDaylingSavingTime());
    EXPECT_FALSE(clock.isTradingDayForMarket(3)); // Singapore reads the Hong Kong flag (false so far)
}

// The shown time keeps the server's time and pace when ticks come late, while the second the
// charts' third-second requests run on counts one a tick, across an answer too: such a request
// comes at most once in three ticks however late they come.
TEST_F(TimestamperTest, TheShownTimeKeepsTheServersPaceWhileTheChartsSecondCountsTicks)
{
    const auto shown = [&] { return clock->displayedTime().toMSecsSinceEpoch(); };
    clock->reqForSystemTime();
    server.answer({true, beijingMs(2026, 12, 29, 10, 0, 0)});
    EXPECT_EQ(shown(), beijingMs(2026, 12, 29, 10, 0, 0));
    // Every third tick comes late: 1 s, 1 s, 2.5 s apart on the steady clock.
    QList<qint64> thirdSecondTicks;
    qint64 tick = 0;
    const auto lateTicks = [&](int n) {
        for (int i = 0; i < n; ++i, ++tick) {
            elapsedMs += tick % 3 == 2 ? 2500 : 1000;
            clock->sysTimeTimerTick();
            if (clock->tickSecond() % 3 == 0)
                thirdSecondTicks << tick;
        }
    };
    lateTicks(30); // 30 ticks over 45 s
    EXPECT_EQ(shown(), beijingMs(2026, 12, 29, 10, 0, 45));
    EXPECT_EQ(clock->seconds(), 30);
    EXPECT_EQ(clock->minute(), 0);
    // The next answer on the 70th tick, the server clock 20 times as fast meanwhile.
    lateTicks(int(QVTimestamper::kResyncTicks) - 30);
    ASSERT_EQ(server.requests, 2);
    const qint64 sinceFirst = elapsedMs - 5000;
    server.answer({true, beijingMs(2026, 12, 29, 10, 0, 0) + 20 * sinceFirst});
    EXPECT_DOUBLE_EQ(clock->serverRate(), 20.0);
    const qint64 answered = shown();
    lateTicks(30);
    EXPECT_EQ(shown(), answered + 20 * 45000) << "the shown time runs 20 s a second";
    EXPECT_EQ(clock->displayedTime().timeZone(), QVTimestamper::beijingZone());
    // The third seconds came once in three ticks, however late the ticks were, however fast the
    // server's clock, and across its answer.
    for (qsizetype i = 1; i < thirdSecondTicks.size(); ++i)
        EXPECT_GE(thirdSecondTicks.at(i) - thirdSecondTicks.at(i - 1), 3) << "tick " << thirdSecondTicks.at(i);
    EXPECT_LE(thirdSecondTicks.size(), (tick + 2) / 3 + 1);
    // A server set back: the shown time goes back with it, on at the normal pace.
    clock->reqForSystemTime();
    server.answer({true, beijingMs(2026, 12, 29, 9, 0, 0)});
    EXPECT_DOUBLE_EQ(clock->serverRate(), 1.0);
    elapsedMs += 2000;
    EXPECT_EQ(shown(), beijingMs(2026, 12, 29, 9, 0, 2));
    // Fields set by hand are shown as they are until the next answer.
    clock->setClockFields(2026, 12, 30, 8, 15, 0);
    EXPECT_EQ(shown(), beijingMs(2026, 12, 30, 8, 15, 0));
}

// What the screens read as "now" (the time stamp, the date, the US Eastern time, the hour and
// minute of the shared helpers) is the shown time, so a server clock running 20 times as fast
// does not leave them up to 70 ticks behind it, while the fields and the requests keep the ticks'
// count.
TEST_F(TimestamperTest, WhatScreensReadAsNowFollowsTheShownTimeOfAFastServer)
{
    const qint64 first = beijingMs(2026, 12, 29, 23, 20, 0);
    clock->reqForSystemTime();
    server.answer({true, first});
    const auto oneSecondTicks = [&](int n) {
        for (int i = 0; i < n; ++i) {
            elapsedMs += 1000;
            clock->sysTimeTimerTick();
        }
    };
    oneSecondTicks(int(QVTimestamper::kResyncTicks));
    ASSERT_EQ(server.requests, 2);
    const qint64 second = first + 20 * 70'000; // 23:43:20
    server.answer({true, second});
    ASSERT_DOUBLE_EQ(clock->serverRate(), 20.0);

    oneSecondTicks(60); // 20 minutes of the server's time: past its midnight
    EXPECT_EQ(server.requests, 2) << "no request more than the ticks bring";
    const qint64 now = second + 20 * 60'000;
    ASSERT_EQ(clock->displayedTime().toMSecsSinceEpoch(), now);
    EXPECT_EQ(QList<qint64>({clock->day(), clock->hour(), clock->minute()}), QList<qint64>({29, 23, 44}))
        << "the fields count the ticks";
    EXPECT_EQ(clock->currentSysTimestamp(), QString::number(now));
    EXPECT_EQ(clock->serverDate(), QDate(2026, 12, 30));
    qint64 y = 0, mo = 0, d = 0, h = 0;
    clock->usYear(&y, &mo, &d, &h);
    EXPECT_EQ(QList<qint64>({y, mo, d, h}), QList<qint64>({2026, 12, 29, 11})); // 11:03:20 in New York
    clock->usYear(nullptr, nullptr, nullptr, &h, true);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(clock->currentUSSysTimestamp(), QString::number(beijingMs(2026, 12, 29, 11, 3, 20)));
    const qv::ServerClockReading reading = clock->serverClockReading();
    EXPECT_EQ(reading.hour, 0);
    EXPECT_EQ(reading.minute, 3);
    EXPECT_EQ(reading.currentSysTimestamp, QString::number(now));

    // Fields set by hand are what every reading gives until the next answer.
    clock->setClockFields(2027, 1, 4, 9, 30, 0);
    EXPECT_EQ(clock->currentSysTimestamp(), QString::number(beijingMs(2027, 1, 4, 9, 30, 0)));
    EXPECT_EQ(clock->serverDate(), QDate(2027, 1, 4));
}

// The server's clock moved by hand (set forward, set back) is a new time the shown time takes as
// it is, at the pace it ran before; a pace is learnt only from answers between which the server's
// clock ran on its own, which a second look a few ticks after a new time tells (a changed speed).
TEST_F(TimestamperTest, AServerClockSetForwardOrBackIsANewTimeNotAPace)
{
    const auto shown = [&] { return clock->displayedTime().toMSecsSinceEpoch(); };
    const auto oneSecondTicks = [&](int n) {
        for (int i = 0; i < n; ++i) {
            elapsedMs += 1000;
            clock->sysTimeTimerTick();
        }
    };
        qint64 at = beijingMs(2026, 12, 30, 10, 0, 0);
    clock->reqForSystemTime();
    server.answer({true, at});
    oneSecondTicks(int(QVTimestamper::kResyncTicks));
    ASSERT_EQ(server.requests, 2);
    at += 70'000;
    server.answer({true, at});
    ASSERT_DOUBLE_EQ(clock->serverRate(), 1.0);

    struct Move {
        const char* what;
        qint64 by;       // the server's clock set forward (or back) this far before the answer
        double pace;     // its speed from then on
    };
    const Move moves[] = {
        {"an hour forward", 3600'000, 1.0},
        {"half an hour back", -1800'000, 1.0},
        {"a day forward", 86400'000, 1.0},
        {"twenty times as fast from now", 0, 20.0},
        {"ten minutes forward at that speed", 600'000, 20.0},
        {"back to real time and a minute back", -60'000, 1.0},
    };
    double pace = 1.0;
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        const int before = server.requests;
        oneSecondTicks(int(QVTimestamper::kResyncTicks));
        ASSERT_EQ(server.requests, before + 1);
        // The speed changes at the start of the interval, the clock is set just before the answer.
        at += qint64(70'000 * m.pace) + m.by;
        server.answer({true, at});
        EXPECT_EQ(shown(), at) << "the answer's time is shown as it is";
        EXPECT_DOUBLE_EQ(clock->serverRate(), pace) << "a new time is no pace";
        oneSecondTicks(3);
        EXPECT_EQ(shown(), at + qint64(3000 * pace)) << "on from it at the pace it had";
        // The second look, a few ticks on.
        oneSecondTicks(int(QVTimestamper::kPaceProbeTicks) - 3);
        ASSERT_EQ(server.requests, before + 2) << "a second look after a new time";
        at += qint64(QVTimestamper::kPaceProbeTicks * 1000 * m.pace);
        server.answer({true, at});
        pace = m.pace;
        EXPECT_DOUBLE_EQ(clock->serverRate(), m.pace) << "the pace the second look saw";
        EXPECT_EQ(shown(), at);
        oneSecondTicks(5);
        EXPECT_EQ(shown(), at + qint64(5000 * m.pace));
        // Then on at the usual rhythm, with no look more while the clock keeps its pace.
        oneSecondTicks(int(QVTimestamper::kResyncTicks) - 5 - 1);
        EXPECT_EQ(server.requests, before + 2);
        oneSecondTicks(1);
        ASSERT_EQ(server.requests, before + 3);
        at += qint64(QVTimestamper::kResyncTicks * 1000 * m.pace);
        server.answer({true, at});
        EXPECT_DOUBLE_EQ(clock->serverRate(), m.pace);
        EXPECT_EQ(shown(), at);
    }
}

TEST_F(TimestamperTest, AMarketsOpeningRefreshesWhatItsTypeNeeds)
{
    // The opening types of the futures markets renew the main-contract table, the US opening the
    // pre- and after-market list; every opening asks for today's flags and the calendars (nothing
    // goes out here: the quote connection is down).
    QStringList asked;
    auto& e = qv::entitlementServices();
    e.reqAllFuturesMainContractMonthAndYear = [&asked] { asked << QStringLiteral("futures"); };
    e.requestBeforeAfterMarket = [&asked] { asked << QStringLiteral("prePost"); };
    const std::pair<uint, const char*> rows[] = {{0, "futures"}, {1, ""},  {2, "prePost"}, {3, ""},
                                                  {4, "futures"}, {5, ""}, {6, "futures"}, {9, ""}};
    for (const auto& [type, expected] : rows) {
        asked.clear();
        QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(KSMarketOpenTypeNotification),
                                                                   QVariant::fromValue(type));
        EXPECT_EQ(asked.join(u','), QString::fromLatin1(expected)) << type;
    }
    qv::resetEntitlementServicesForTesting();
}
