// A finished day's minutes kept packed: the regular session's bars come back with their moments,
// prices and volumes as they were and their money within a 254th of their range times their
// volume (as is where it lies outside the range); the extended hours are not kept; bytes that
// are cut short or of no known layout read as no bars.
#include "backend/market/PastMinutes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace backend;

namespace {

constexpr qint64 kMinute = 60000;
// 2026-12-29 09:30 Hong Kong time.
constexpr qint64 kOpen = 1798507800000;

LiveMinute bar(qint64 minute, double open, double high, double low, double close, qint64 volume, double turnover,
               int session = 1)
{
    LiveMinute m;
    m.startMs = kOpen + minute * kMinute;
    m.open = open;
    m.high = high;
    m.low = low;
    m.close = close;
    m.volume = volume;
    m.turnover = turnover;
    m.trades = 7;
    m.buyVolume = volume / 2;
    m.session = qint16(session);
    return m;
}

struct Day {
    const char* what;
    QList<LiveMinute> minutes;
    bool exactMoney; // every bar's money comes back as is
};

} // namespace

TEST(PastMinutes, TheRegularBarsComeBackWithTheirPricesVolumesAndMoney)
{
    const std::vector<Day> days = {
        {"a Hong Kong share in lots of 100 across the lunch break",
         {bar(0, 371.6, 372.2, 371.4, 372.0, 120000, 120000 * 371.85), bar(1, 372.0, 372.0, 371.8, 371.8, 3400, 3400 * 371.9),
          bar(2, 371.8, 371.8, 371.8, 371.8, 100, 100 * 371.8), bar(210, 369.8, 371.6, 368.2, 371.6, 2462000, 2462000 * 370.0)},
         false},
        {"a US penny share on four decimals, odd lots and a jump of price",
         {bar(0, 0.4512, 0.4530, 0.4500, 0.4529, 1234567, 1234567 * 0.4511), bar(5, 0.9999, 1.02, 0.9999, 1.01, 7, 7 * 1.005)},
         false},
        {"a future of contract size 50 (money fifty times price times volume)",
         {bar(0, 17967, 17967, 17967, 17967, 3, 3 * 50 * 17967.0), bar(1, 17967, 17980, 17950, 17955, 41, 41 * 50 * 17961.0)},
         false},
        {"an index whose money is its constituents' (no price times volume)",
         {bar(0, 17800.51, 17810.02, 17790.4, 17805.33, 81234567890, 3.2e10), bar(1, 17805.33, 17806, 17801, 17802, 0, 0)},
         true},
        {"prices on no decimal grid",
         {bar(0, 1.0 / 3, 0.5, 0.25, 0.4, 10, 3.5), bar(1, 0.4, 0.4, 0.4, 0.4, 20, 8)},
         true},
    };
    for (const Day& d : days) {
        SCOPED_TRACE(d.what);
        QList<LiveMinute> all = d.minutes;
        all.prepend(bar(-60, 1, 1, 1, 1, 500, 500, int(LiveSession::PreMarket)));
        all.append(bar(400, 2, 2, 2, 2, 500, 1000, int(LiveSession::AfterHours)));
        const QByteArray packed = packPastMinutes(all);
        const QList<LiveMinute> back = unpackPastMinutes(packed);
        ASSERT_EQ(back.size(), d.minutes.size()) << "the extended hours' bars are not kept";
        for (qsizetype i = 0; i < back.size(); ++i) {
            const LiveMinute& want = d.minutes[i];
            const LiveMinute& got = back[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(got.startMs, want.startMs);
            EXPECT_EQ(got.session, 1);
            // Bit for bit: the charts compare a day's last bar with its close.
            EXPECT_EQ(got.open, want.open);
            EXPECT_EQ(got.high, want.high);
            EXPECT_EQ(got.low, want.low);
            EXPECT_EQ(got.close, want.close);
            EXPECT_EQ(got.volume, want.volume);
            if (d.exactMoney)
                EXPECT_EQ(got.turnover, want.turnover);
            else
                // Half a 254th of the range, on the money of its volume at the low.
                EXPECT_NEAR(got.turnover, want.turnover,
                            want.turnover * (want.high - want.low) / want.low / 508 + 1e-9 * want.turnover);
        }
    }
}

TEST(PastMinutes, NothingToKeepAndBrokenBytesReadAsNoBars)
{
    EXPECT_TRUE(packPastMinutes({}).isEmpty());
    EXPECT_TRUE(packPastMinutes({bar(0, 1, 1, 1, 1, 5, 5, int(LiveSession::Overnight))}).isEmpty());
    EXPECT_TRUE(unpackPastMinutes({}).isEmpty());

    const QByteArray packed = packPastMinutes({bar(0, 371.6, 372.2, 371.4, 372.0, 1200, 1200 * 371.8),
                                               bar(1, 372.0, 372.4, 371.8, 372.2, 900, 900 * 372.1)});
    ASSERT_EQ(unpackPastMinutes(packed).size(), 2);
    for (qsizetype cut = 1; cut < packed.size(); ++cut)
        EXPECT_LE(unpackPastMinutes(packed.left(cut)).size(), 1) << "cut at " << cut;
    EXPECT_TRUE(unpackPastMinutes(QByteArray("\x07garbage", 8)).isEmpty());
    QByteArray plain = packPastMinutes({bar(0, 1.0 / 3, 0.5, 0.25, 0.4, 10, 3.5)});
    plain.chop(3);
    EXPECT_TRUE(unpackPastMinutes(plain).isEmpty());
}

TEST(PastMinutes, AWholeDayTakesFewBytesABarAndComesBackWhole)
{
    // A Hong Kong share's day of 330 regular minutes on price steps of 0.2, in lots of 100, a
    // minute now and then without trades, and the extended session's bars around it.
    std::mt19937 random(20261229);
    QList<LiveMinute> day;
    double price = 371.6;
    for (int minute = 0; minute < 330; ++minute) {
        if (random() % 9 == 0)
            continue;
        const double open = price;
        price = std::max(0.2, price + 0.2 * (int(random() % 5) - 2));
        const double high = std::max(open, price) + 0.2 * (random() % 3 == 0 ? 1 : 0);
        const double low = std::min(open, price) - 0.2 * (random() % 3 == 0 ? 1 : 0);
        const qint64 volume = 100 * qint64(1 + random() % 400 + (random() % 20 == 0 ? random() % 20000 : 0));
        const double average = low + (high - low) * double(random() % 1000) / 1000;
        day << bar(minute, std::round(open * 5) / 5, std::round(high * 5) / 5, std::round(low * 5) / 5,
                   std::round(price * 5) / 5, volume, double(volume) * average);
    }
    QList<LiveMinute> all = day;
    all.append(bar(400, 2, 2, 2, 2, 500, 1000, int(LiveSession::AfterHours)));
    const QByteArray packed = packPastMinutes(all);
    // Eight bytes a bar or so as they are; about half once deflated.
    EXPECT_LT(double(packed.size()) / double(day.size()), 5.0) << packed.size() << " bytes for " << day.size();
    const QList<LiveMinute> back = unpackPastMinutes(packed);
    ASSERT_EQ(back.size(), day.size());
    for (qsizetype i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i].startMs, day[i].startMs);
        EXPECT_EQ(back[i].open, day[i].open);
        EXPECT_EQ(back[i].high, day[i].high);
        EXPECT_EQ(back[i].low, day[i].low);
        EXPECT_EQ(back[i].close, day[i].close);
        EXPECT_EQ(back[i].volume, day[i].volume);
        EXPECT_NEAR(back[i].turnover, day[i].turnover,
                    day[i].turnover * (day[i].high - day[i].low) / day[i].low / 508 + 1e-9 * day[i].turnover);
    }
    // Deflated bytes cut short or changed anywhere read as no bars, or as bars of the day's count.
    for (qsizetype cut = 1; cut < packed.size(); cut += 7)
        EXPECT_TRUE(unpackPastMinutes(packed.left(cut)).isEmpty()) << "cut at " << cut;
    for (qsizetype at = 1; at < packed.size(); at += 5) {
        QByteArray changed = packed;
        changed[at] = char(changed[at] ^ 0x5A);
        const qsizetype n = unpackPastMinutes(changed).size();
        EXPECT_TRUE(n == 0 || n == day.size()) << "changed at " << at;
    }
}
