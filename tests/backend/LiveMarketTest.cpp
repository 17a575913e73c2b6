// The live market: trading sessions per market in their own time zones, tick steps and lots, the
// seeded random walk, and trades that make ticks, volume and the order engine's last price.
#include "backend/market/LiveMarket.h"
#include "tests/support/BuildPaths.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/SimulatedMarket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

using backend::LiveMarket;
using backend::LiveSession;
using backend::LiveQuote;

namespace {

QDateTime at(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

class Live : public ::testing::Test {
protected:
    backend::SimulatedMarket market;
    std::unique_ptr<LiveMarket> live;
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error))
            << error.toStdString();
        live = std::make_unique<LiveMarket>(market);
        live->setTime(at("2026-12-13T10:00:00+08:00")); // Sunday: nothing trades by itself
        live->start();
    }
};

} // namespace

TEST_F(Live, SessionsFollowEachMarketsOwnClock)
{
    struct Case {
        int market;
        const char* when;
        LiveSession expected;
    };
    const Case cases[] = {
        {0, "2026-12-16T09:29:00+08:00", LiveSession::Closed},
        {0, "2026-12-16T09:30:00+08:00", LiveSession::Regular},
        {0, "2026-12-16T12:30:00+08:00", LiveSession::Closed}, // lunch
        {0, "2026-12-16T15:59:00+08:00", LiveSession::Regular},
        {0, "2026-12-16T16:00:00+08:00", LiveSession::Closed},
        {1, "2026-12-16T11:45:00+08:00", LiveSession::Closed},
        {1, "2026-12-16T14:59:00+08:00", LiveSession::Regular},
        {0, "2026-12-19T10:00:00+08:00", LiveSession::Closed}, // Saturday
        // New York in winter (UTC-5) and in summer (UTC-4): the zone, not a fixed offset.
        {2, "2026-12-16T08:59:00Z", LiveSession::Overnight},  // 03:59
        {2, "2026-12-16T09:00:00Z", LiveSession::PreMarket},  // 04:00
        {2, "2026-12-16T14:30:00Z", LiveSession::Regular},    // 09:30
        {2, "2026-07-15T13:30:00Z", LiveSession::Regular},    // 09:30 EDT
        {2, "2026-07-15T13:29:00Z", LiveSession::PreMarket},
        {2, "2026-12-16T21:00:00Z", LiveSession::AfterHours}, // 16:00
        {2, "2026-12-17T01:00:00Z", LiveSession::Overnight},  // 20:00
        {2, "2026-12-19T02:00:00Z", LiveSession::Closed},     // Friday 21:00: no overnight into Saturday
        {2, "2026-12-21T02:00:00Z", LiveSession::Overnight},  // Sunday 21:00
        {3, "2026-12-16T09:00:00+08:00", LiveSession::Regular},
        {3, "2026-12-16T12:30:00+08:00", LiveSession::Closed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(live->sessionOf(c.market, at(c.when)), c.expected) << c.market << " " << c.when;
    }
}

TEST_F(Live, StepsLotsAndPricesOnTheGrid)
{
    EXPECT_DOUBLE_EQ(LiveMarket::tickStep(0, 368.2), 0.2);
    EXPECT_DOUBLE_EQ(LiveMarket::tickStep(0, 5), 0.01);
    EXPECT_DOUBLE_EQ(LiveMarket::tickStep(0, 0.3), 0.005);
    EXPECT_DOUBLE_EQ(LiveMarket::tickStep(2, 0.5), 0.0001);
    EXPECT_DOUBLE_EQ(LiveMarket::tickStep(1, 1800), 0.01);
    EXPECT_EQ(LiveMarket::lotSizeFor(2, 200), 1);
    EXPECT_EQ(LiveMarket::lotSizeFor(1, 10), 100);

    // On a Sunday the quote shows Friday's session; trades made now add to it.
    const backend::LiveQuote* q = live->quote(QStringLiteral("00700.HK"));
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->tradedToday) << "Friday's session is shown";
    const qint64 before = q->volume;
    const qint64 lastSeq = q->ticks.empty() ? 0 : q->ticks.back().seq;
    ASSERT_TRUE(live->trade(QStringLiteral("00700.HK"), 200));
    qint64 volume = before;
    int made = 0;
    for (const auto& t : q->ticks) {
        if (t.seq <= lastSeq)
            continue;
        ++made;
        const double step = LiveMarket::tickStep(0, t.price);
        EXPECT_NEAR(std::remainder(t.price, step), 0.0, 1e-6) << t.price;
        EXPECT_EQ(t.quantity % q->lotSize, 0);
        volume += t.quantity;
    }
    EXPECT_EQ(made, 200);
    EXPECT_EQ(q->volume, volume);
    EXPECT_LE(q->low, q->last);
    EXPECT_GE(q->high, q->last);
    EXPECT_LT(q->bid, q->ask);
    EXPECT_DOUBLE_EQ(market.find(QStringLiteral("00700.HK"))->lastPrice, q->last) << "the order engine sees it";
    EXPECT_FALSE(live->trade(QStringLiteral("NOPE")));
}

// The rounding to the tick grid, bit for bit the price of the whole number of steps nearest
// (halves away from zero) written to four decimals, at least one step: over every band of the
// Hong Kong table (its whole steps, the halves between them, their neighbours, the bands' edges)
// and the other markets, what is not a price included.
TEST(TickGrid, RoundsEveryBandsPricesBitForBit)
{
    const auto expected = [](int market, double price) {
        const double step = LiveMarket::tickStep(market, price);
        const double r = std::round(price / step) * step;
        return std::max(step, std::round(r * 10000.0) / 10000.0);
    };
    const auto bits = [](double v) {
        quint64 b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    const double tops[] = {0.25, 0.5, 10, 20, 100, 200, 500, 1000, 2000, 5000, 20000, 30000};
    const double steps[] = {0.001, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 5};
    std::vector<double> prices = {0.0, -0.0, -1.234, 1e-12, 1e300, -1e300, std::nan(""), INFINITY, -INFINITY};
    double bottom = 0;
    for (size_t b = 0; b < std::size(tops); ++b) {
        const double step = steps[b];
        for (double n = std::floor(bottom / step) - 2; n <= std::ceil(tops[b] / step) + 2; ++n)
            for (const double p : {n * step, (n + 0.5) * step, (n + 0.25) * step})
                prices.insert(prices.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY)});
        for (const double edge : {bottom, tops[b]})
            prices.insert(prices.end(), {edge, std::nextafter(edge, 0.0), std::nextafter(edge, INFINITY)});
        bottom = tops[b];
    }
    for (int market = 0; market < 4; ++market) {
        int wrong = 0;
        for (const double p : prices)
            if (bits(LiveMarket::roundToTick(market, p)) != bits(expected(market, p)) && ++wrong <= 5)
                ADD_FAILURE() << "market " << market << " price " << p << ": " << LiveMarket::roundToTick(market, p)
                              << " for " << expected(market, p);
        EXPECT_EQ(wrong, 0) << "market " << market << " of " << prices.size() << " prices";
    }
    // Every Hong Kong price the rounding gives below 20,000 dollars rounds to itself: the
    // histories' walks round such a price once. A band's prices (from its bottom, below its top)
    // round to the whole steps from its bottom's to its top's (the division and the rounding
    // keep their order), each written as the rounding writes it: all of them are walked.
    bottom = 0;
    int moved = 0;
    for (size_t b = 0; b + 1 < std::size(tops); ++b) {
        const double step = steps[b];
        for (double n = std::round(bottom / step); n <= std::round(tops[b] / step); ++n) {
            const double written = std::max(step, std::round(n * step * 10000.0) / 10000.0);
            for (const double v : {written, LiveMarket::roundToTick(0, n * step)})
                if (v < 20000 && bits(LiveMarket::roundToTick(0, v)) != bits(v) && ++moved <= 5)
                    ADD_FAILURE() << v << " rounds to " << LiveMarket::roundToTick(0, v);
        }
        bottom = tops[b];
    }
    EXPECT_EQ(moved, 0);
    EXPECT_DOUBLE_EQ(LiveMarket::roundToTick(0, 368.31), 368.4);
    EXPECT_DOUBLE_EQ(LiveMarket::roundToTick(0, 0.2496), 0.25);
    EXPECT_DOUBLE_EQ(LiveMarket::roundToTick(0, 0.0001), 0.001) << "at least one step";
}

// The same rounding of prices anywhere from a hundredth of a cent to ten million (where a grid of
// cents has more steps than the short way takes), and of the halves between the steps of each
// market's grids with their few neighbours either side, bit for bit.
TEST(TickGrid, RoundsPricesOfEveryScaleAndTheHalvesOfEveryGrid)
{
    const auto expected = [](int market, double price) {
        const double step = LiveMarket::tickStep(market, price);
        const double r = std::round(price / step) * step;
        return std::max(step, std::round(r * 10000.0) / 10000.0);
    };
    const auto bits = [](double v) {
        quint64 b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    struct Grid {
        int market;
        double step, from, to; // the grid's prices
    };
    const Grid grids[] = {
        {1, 0.01, 0, 1e7},     {2, 0.0001, 0, 1},   {2, 0.01, 1, 1e7},      {3, 0.001, 0, 0.2},
        {3, 0.005, 0.2, 1},    {3, 0.01, 1, 1e7},   {0, 0.001, 0, 0.25},    {0, 0.5, 500, 1000},
        {0, 5, 5000, 1e7},
    };
    std::mt19937_64 random(20270103);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<std::pair<int, double>> prices;
    for (const Grid& g : grids)
        for (int i = 0; i < 20000; ++i) {
            // A half between two steps, the number of steps spread over the grid's orders of size.
            const double top = g.to / g.step;
            const double n = std::floor(std::min(top, std::pow(10.0, unit(random) * std::log10(top + 1)))) + 0.5;
            double p = n * g.step;
            if (p < g.from || p >= g.to)
                continue;
            const int ulps = int(random() % 7) - 3;
            for (int k = 0; k < std::abs(ulps); ++k)
                p = std::nextafter(p, ulps < 0 ? 0.0 : INFINITY);
            prices.push_back({g.market, p});
        }
    for (int i = 0; i < 50000; ++i) {
        const double p = std::pow(10.0, -4 + 11 * unit(random));
        for (int market = 0; market < 4; ++market)
            prices.push_back({market, p});
    }
    int wrong = 0;
    for (const auto& [market, p] : prices)
        if (bits(LiveMarket::roundToTick(market, p)) != bits(expected(market, p)) && ++wrong <= 5)
            ADD_FAILURE() << "market " << market << " price " << p << ": " << LiveMarket::roundToTick(market, p) << " for "
                          << expected(market, p);
    EXPECT_EQ(wrong, 0) << "of " << prices.size() << " prices";
}

TEST_F(Live, TheWalkIsSeededAndAShareStaysWithinItsLimit)
{
    auto run = [&](quint32 seed) {
        backend::SimulatedMarket other;
        QString error;
        other.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error);
        LiveMarket m(other);
        m.setTime(at("2026-12-13T10:00:00+08:00"));
        m.start();
        m.setSeed(seed);
        m.trade(QStringLiteral("600519.SH"), 500);
        QList<double> prices;
        for (const auto& t : m.quote(QStringLiteral("600519.SH"))->ticks)
            prices << t.price;
        return std::make_pair(prices, m.quote(QStringLiteral("600519.SH"))->preClose);
    };
    const auto [a, preClose] = run(11);
    const auto [b, unused] = run(11);
    const auto [c, unused2] = run(12);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (double p : a) {
        EXPECT_GE(p, preClose * 0.9 - 0.01);
        EXPECT_LE(p, preClose * 1.1 + 0.01);
    }
}

TEST_F(Live, TheFastClockRunsASessionInSeconds)
{
    live->setTime(at("2026-12-16T09:29:50+08:00"));
    live->setSpeed(3600); // an hour per second
    const auto* q = live->quote(QStringLiteral("00700.HK"));
    const QDateTime start = live->now();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        live->step();
    }
    EXPECT_GE(start.secsTo(live->now()), 900);
    EXPECT_GT(q->ticks.size(), 0u);
}

TEST_F(Live, TheWalkKeepsThePaceOfTheClock)
{
    // A Wednesday morning in Hong Kong: the market trades.
    const auto* q = live->quote(QStringLiteral("00700.HK"));
    ASSERT_NE(q, nullptr);
    live->setTime(at("2026-12-16T10:00:00+08:00"));
    const size_t before = q->ticks.size();

    // A nearly still clock: however many steps pass, hardly any market time does, and the walk
    // makes no trade (it follows the market's clock, not the steps).
    live->setSpeed(0.0001);
    for (int i = 0; i < 400; ++i)
        live->step();
    EXPECT_EQ(q->ticks.size(), before) << "the walk ran ahead of a standing clock";

    // A fast clock: two minutes of market time walked in one step make the trades of two
    // minutes (a large cap at 10:00 trades some ten times a minute).
    live->setSpeed(1000);
    const QDateTime from = live->now();
    QElapsedTimer guard;
    guard.start();
    while (from.msecsTo(live->now()) < 120000 && guard.elapsed() < qvtest::deadlineMs(60000))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    live->step();
    EXPECT_GE(q->ticks.size(), before + 5) << "two busy minutes make some twenty trades";
}

TEST_F(Live, TurnoverIsTheMoneyTraded)
{
    // A share's turnover is its trades' prices times their quantities; a Hong Kong index's level
    // is no price, so its volume and turnover are what its constituents traded (not some ten
    // thousand times the real sum).
    // A future's contract stands for its size times its price: 50 an index point for HHI; a US
    // option's contract for 100 shares.
    struct Case {
        const char* code;
        bool index;
        double multiplier;
    };
    for (const Case c : {Case{"00700.HK", false, 1}, Case{"HSI.HK", true, 1}, Case{"HHImain", false, 50},
                        Case{"AAPL270115C185000", false, 100}}) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        const auto* q = live->quote(code);
        ASSERT_NE(q, nullptr);
        const double volumeBefore = double(q->volume), turnoverBefore = q->turnover;
        ASSERT_TRUE(live->trade(code, 20));
        if (c.index) {
            const backend::SimSecurity* s = market.find(code);
            ASSERT_NE(s, nullptr);
            double volume = 0, turnover = 0;
            for (const auto& [member, weight] : s->follows) {
                const auto* m = live->quote(member);
                ASSERT_NE(m, nullptr) << member.toStdString();
                volume += double(m->volume);
                turnover += m->turnover;
            }
            ASSERT_GT(volume, 0);
            EXPECT_EQ(double(q->volume), volume);
            EXPECT_NEAR(q->turnover, turnover, turnover * 1e-9);
            EXPECT_LT(q->turnover / double(q->volume), q->last / 10) << "money per share of volume, not the level";
        } else {
            const double volume = double(q->volume) - volumeBefore, turnover = q->turnover - turnoverBefore;
            ASSERT_GT(volume, 0);
            const double perShare = turnover / volume;
            EXPECT_GE(perShare / c.multiplier, q->low - 1e-9);
            EXPECT_LE(perShare / c.multiplier, q->high + 1e-9);
        }
    }
}

// The stock markets keep their exchanges' calendars: on a holiday nothing trades and the quotes
// stand at the last trading day's close; the day after opens from that close, and the finished
// days hold no bar of the holiday.
TEST(LiveMarketCalendars, NoTradingOnAnExchangeHolidayAndTheNextDayOpensFromTheLastClose)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    struct Case {
        int market;
        const char* code;
        const char* holiday;  // a moment of the holiday's usual session
        QDate lastDay;        // the trading day before it
        const char* nextDay;  // a moment of the next trading day's session
    };
    const Case cases[] = {
        {0, "00700.HK", "2027-03-26T10:30:00+08:00", QDate(2027, 3, 25), "2027-03-30T10:30:00+08:00"}, // Good Friday, Easter Monday
        {0, "00700.HK", "2027-02-08T14:00:00+08:00", QDate(2027, 2, 5), "2027-02-10T10:00:00+08:00"},  // Lunar New Year
        {2, "AAPL", "2027-01-18T10:30:00-05:00", QDate(2027, 1, 15), "2027-01-19T10:30:00-05:00"},     // Martin Luther King Day
        {1, "600519.SH", "2027-02-09T10:30:00+08:00", QDate(2027, 2, 4), "2027-02-15T10:30:00+08:00"}, // Spring Festival week
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.holiday);
        LiveMarket live(market);
        live.setSpeed(0.0001);
        live.setTime(at(c.holiday));
        live.start();
        EXPECT_EQ(live.sessionOf(c.market, at(c.holiday)), LiveSession::Closed);
        EXPECT_EQ(live.tradingDay(c.market), c.lastDay);
        const QString code = QString::fromLatin1(c.code);
        const LiveQuote* q = live.quote(code);
        ASSERT_TRUE(q);
        ASSERT_FALSE(q->minutes.isEmpty());
        // The last minute made is the last trading day's.
        const QDateTime lastMinute = QDateTime::fromMSecsSinceEpoch(q->minutes.last().startMs, LiveMarket::zoneOf(c.market));
        EXPECT_EQ(lastMinute.date(), c.lastDay);
        const double close = q->last;
        const qint64 volume = q->volume;
        const size_t ticks = q->ticks.size();
        // An hour of the holiday walked: nothing trades.
        live.walkTo(at(c.holiday).addSecs(3600));
        EXPECT_EQ(q->volume, volume);
        EXPECT_EQ(q->ticks.size(), ticks);
        EXPECT_DOUBLE_EQ(q->last, close);
        // On to the next trading day (its morning replayed): it opens from the last trading day's
        // close.
        live.setTime(at(c.nextDay));
        const QDate next = at(c.nextDay).toTimeZone(LiveMarket::zoneOf(c.market)).date();
        EXPECT_EQ(live.tradingDay(c.market), next);
        EXPECT_DOUBLE_EQ(q->preClose, close);
        EXPECT_EQ(live.sessionOf(c.market, at(c.nextDay)), LiveSession::Regular);
        EXPECT_GT(q->volume, 0);
        const QList<backend::LiveDay> days = live.pastDays(code);
        ASSERT_FALSE(days.isEmpty());
        EXPECT_EQ(days.last().date, c.lastDay);
        for (const backend::LiveDay& d : days)
            EXPECT_TRUE(d.date <= c.lastDay || d.date >= next) << d.date.toString(Qt::ISODate).toStdString();
    }
}

// A half day closes early: Hong Kong's Christmas Eve trades the morning only (its grey market
// 14:15-16:30), New York's closes its regular session at 13:00; the futures keep their own
// exchange's holidays.
TEST(LiveMarketCalendars, HalfDaysCloseEarlyAndFuturesKeepTheirExchangesHolidays)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    LiveMarket live(market);
    live.setSpeed(0.0001);
    live.setTime(at("2026-12-24T14:00:00+08:00"));
    live.start();
    struct Case {
        int calendar;
        const char* when;
        LiveSession expected;
    };
    const Case cases[] = {
        {0, "2026-12-24T11:59:00+08:00", LiveSession::Regular},
        {0, "2026-12-24T12:00:00+08:00", LiveSession::Closed},
        {0, "2026-12-24T14:00:00+08:00", LiveSession::Closed},
        {2, "2026-12-24T12:59:00-05:00", LiveSession::Regular},
        {2, "2026-12-24T13:00:00-05:00", LiveSession::AfterHours},
        {2, "2026-11-27T14:00:00-05:00", LiveSession::AfterHours}, // the day after Thanksgiving
        {2, "2026-12-24T17:00:00-05:00", LiveSession::Closed},
        {2, "2027-01-17T21:00:00-05:00", LiveSession::Closed},    // the overnight into Martin Luther King Day
        {2, "2027-01-18T21:00:00-05:00", LiveSession::Overnight}, // and the one out of it
        {LiveMarket::kHkGreyMarket, "2026-12-24T14:15:00+08:00", LiveSession::Regular}, // the grey market's half day
        {LiveMarket::kHkGreyMarket, "2026-12-24T16:30:00+08:00", LiveSession::Closed},
        {LiveMarket::kHkGreyMarket, "2026-12-23T16:30:00+08:00", LiveSession::Regular},
        {LiveMarket::kHkFutures, "2026-12-24T11:59:00+08:00", LiveSession::Regular},
        {LiveMarket::kHkFutures, "2026-12-24T14:00:00+08:00", LiveSession::Closed},
        {LiveMarket::kHkFutures, "2026-12-24T18:00:00+08:00", LiveSession::Closed}, // no night on an eve
        {LiveMarket::kHkFutures, "2027-03-26T10:00:00+08:00", LiveSession::Closed}, // Good Friday
        {LiveMarket::kHkFutures, "2027-03-25T20:00:00+08:00", LiveSession::Regular}, // opens the Tuesday after
        {LiveMarket::kUsFuturesEastern, "2027-01-18T10:00:00-05:00", LiveSession::Closed},  // Martin Luther King Day
        {LiveMarket::kUsFuturesEastern, "2027-01-17T19:00:00-05:00", LiveSession::Closed},  // its Sunday evening
        {LiveMarket::kUsFuturesEastern, "2027-01-18T19:00:00-05:00", LiveSession::Regular}, // Tuesday's evening open
    };
    for (const Case& c : cases)
        EXPECT_EQ(live.sessionOf(c.calendar, at(c.when)), c.expected) << c.calendar << " " << c.when;
    EXPECT_EQ(LiveMarket::tradingDayOf(LiveMarket::kHkFutures, at("2027-03-25T20:00:00+08:00")), QDate(2027, 3, 30));
    EXPECT_EQ(LiveMarket::tradingDayOf(LiveMarket::kUsFuturesEastern, at("2027-01-18T10:00:00-05:00")), QDate(2027, 1, 15));
    // The Hong Kong half day's minutes and ticks end at noon.
    const LiveQuote* q = live.quote(QStringLiteral("00700.HK"));
    ASSERT_TRUE(q);
    ASSERT_FALSE(q->minutes.isEmpty());
    EXPECT_EQ(live.tradingDay(0), QDate(2026, 12, 24));
    const QDateTime noon = at("2026-12-24T12:00:00+08:00");
    EXPECT_LT(q->minutes.last().startMs, noon.toMSecsSinceEpoch());
    EXPECT_GT(q->minutes.last().startMs, at("2026-12-24T11:30:00+08:00").toMSecsSinceEpoch());
    for (const backend::LiveTick& t : q->ticks)
        EXPECT_LT(t.msecs, noon.toMSecsSinceEpoch());
    const qint64 volume = q->volume;
    live.walkTo(at("2026-12-24T15:30:00+08:00"));
    EXPECT_EQ(q->volume, volume);
}

namespace {

// Counts of a quote's regular minutes and those of them with a range.
struct Spans {
    int minutes = 0, ranged = 0;
};

// The regular minutes of a quote: each within its high and low, then handed to `each`.
Spans regularMinuteSpans(const LiveQuote& q, const std::function<void(const backend::LiveMinute&)>& each = {})
{
    Spans out;
    for (const backend::LiveMinute& m : q.minutes) {
        if (m.session != int(LiveSession::Regular))
            continue;
        ++out.minutes;
        out.ranged += m.high > m.low ? 1 : 0;
        EXPECT_LE(m.low, std::min(m.open, m.close));
        EXPECT_GE(m.high, std::max(m.open, m.close));
        if (each)
            each(m);
    }
    return out;
}

// Walks some minutes of market time fast, their trades told one at a time.
void walkMinutesTradeByTrade(LiveMarket& live, int minutes)
{
    live.setSpeed(1000);
    const QDateTime from = live.now();
    QElapsedTimer guard;
    guard.start();
    while (from.msecsTo(live.now()) < minutes * 60000 && guard.elapsed() < qvtest::deadlineMs(60000))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    live.step();
}

// The regular minutes of a quote from `from` on that were told trade by trade (the last left
// out: it may run on): the open and close of each are its first and last trades on the tape, its
// high and low the extremes of those; each is then handed to `each`.
Spans toldMinuteSpans(const LiveQuote& q, qsizetype from, const std::function<void(const backend::LiveMinute&)>& each = {})
{
    Spans out;
    for (qsizetype i = from; i + 1 < q.minutes.size(); ++i) {
        const backend::LiveMinute& m = q.minutes[i];
        if (m.session != int(LiveSession::Regular) || m.replayed)
            continue;
        std::vector<double> values;
        for (const backend::LiveTick& t : q.ticks)
            if (t.msecs >= m.startMs && t.msecs < m.startMs + 60000 && t.session == m.session)
                values.push_back(t.price);
        if (values.empty())
            continue;
        ++out.minutes;
        SCOPED_TRACE(QDateTime::fromMSecsSinceEpoch(m.startMs).toString().toStdString());
        EXPECT_EQ(m.open, values.front());
        EXPECT_EQ(m.close, values.back());
        EXPECT_EQ(m.high, *std::max_element(values.begin(), values.end()));
        EXPECT_EQ(m.low, *std::min_element(values.begin(), values.end()));
        out.ranged += m.high > m.low ? 1 : 0;
        if (each)
            each(m);
    }
    return out;
}

// The market of the checked-in securities on a Wednesday morning in Hong Kong, the hour since
// the open replayed.
class LiveMarketMinutes : public ::testing::Test {
protected:
    backend::SimulatedMarket market;
    std::unique_ptr<LiveMarket> walk;
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error))
            << error.toStdString();
        walk = std::make_unique<LiveMarket>(market);
        walk->setTime(at("2026-12-30T10:30:00+08:00"));
        walk->start();
    }
};

} // namespace

// A minute bar holds the values of its minute: an index's (its level as its constituents trade
// in the minute) as a share's, both in the morning replayed at start and in the minutes the walk
// tells one by one, whose open and close are the minute's first and last values on the tape.
TEST_F(LiveMarketMinutes, AnIndexMinuteSpansItsValuesLikeAShares)
{
    LiveMarket& live = *walk;
    const QList<const char*> codes{"HSI.HK", "00700.HK"};
    QHash<QString, qsizetype> replayed;
    for (const char* c : codes) {
        SCOPED_TRACE(c);
        const LiveQuote* q = live.quote(QString::fromLatin1(c));
        ASSERT_NE(q, nullptr);
        const Spans spans = regularMinuteSpans(*q);
        ASSERT_GE(spans.minutes, 50) << "an hour of the morning replayed";
        EXPECT_GE(spans.ranged, spans.minutes * 3 / 4) << "the replayed minutes stand flat";
        replayed.insert(q->code, q->minutes.size());
    }

    walkMinutesTradeByTrade(live, 6);
    for (const char* c : codes) {
        SCOPED_TRACE(c);
        const LiveQuote* q = live.quote(QString::fromLatin1(c));
        const Spans told = toldMinuteSpans(*q, replayed.value(q->code));
        EXPECT_GE(told.minutes, 3) << "minutes told trade by trade";
        EXPECT_GE(told.ranged, told.minutes / 2) << "the told minutes stand flat";
    }
}

// A follower (a warrant, a CBBC, a tracking fund, an index future) trades at what it follows, so
// its minute spans what that made in the minute: replayed or told trade by trade, its high and
// low are not its close alone, and a minute of a share its warrant follows moves the warrant the
// way its gearing says (a put or a bear the other way).
TEST_F(LiveMarketMinutes, AFollowersMinuteSpansTheMovesOfWhatItFollows)
{
    LiveMarket& live = *walk;
    struct Follower {
        QString code;
        QString of; // what it follows, when that is one and the follower has no basis of its own
        double gearing = 1;
        qsizetype replayed = 0;
    };
    std::vector<Follower> followers;
    for (const backend::SimSecurity& s : market.securities()) {
        const LiveQuote* q = live.quote(s.code);
        if (s.market != 0 || !q || !live.figures(s.code).follower || backend::boardKindOf(s.dataType) != 0)
            continue;
        // A future's basis over its index moves of its own, within a minute too.
        const bool basis = backend::futures::isFutures(s) || s.dataType == u"10009";
        followers.push_back({s.code, s.follows.size() == 1 && !basis ? s.follows.front().first : QString(), s.gearing,
                             q->minutes.size()});
    }
    ASSERT_GE(followers.size(), 20u) << "warrants, CBBCs, funds and futures of Hong Kong";

    // A minute of a follower whose one security moved in the same minute: the follower's open
    // lies on the side of its close the gearing says (or at it, where the move is below its tick).
    int against = 0, alongside = 0;
    auto checkDirection = [&](const Follower& f, const backend::LiveMinute& m) {
        const LiveQuote* of = f.of.isEmpty() ? nullptr : live.quote(f.of);
        if (!of || m.open == m.close)
            return;
        for (const backend::LiveMinute& u : of->minutes)
            if (u.startMs == m.startMs && u.session == m.session && u.open != u.close) {
                const bool same = (u.open < u.close) == (m.open < m.close);
                (same == (f.gearing > 0) ? alongside : against) += 1;
            }
    };
    Spans replayed;
    for (const Follower& f : followers) {
        SCOPED_TRACE(f.code.toStdString());
        const Spans spans = regularMinuteSpans(*live.quote(f.code), [&](const backend::LiveMinute& m) { checkDirection(f, m); });
        replayed.minutes += spans.minutes;
        replayed.ranged += spans.ranged;
    }
    ASSERT_GE(replayed.minutes, 500) << "an hour of the morning replayed";
    EXPECT_GE(replayed.ranged, replayed.minutes / 4) << "the replayed minutes stand flat";

    walkMinutesTradeByTrade(live, 6);
    Spans told;
    for (const Follower& f : followers) {
        SCOPED_TRACE(f.code.toStdString());
        const Spans spans =
            toldMinuteSpans(*live.quote(f.code), f.replayed, [&](const backend::LiveMinute& m) { checkDirection(f, m); });
        told.minutes += spans.minutes;
        told.ranged += spans.ranged;
    }
    EXPECT_GE(told.minutes, 20) << "minutes told trade by trade";
    EXPECT_GE(told.ranged, told.minutes / 4) << "the told minutes stand flat";
    EXPECT_GE(alongside, 50) << "minutes a follower moved with what it follows";
    EXPECT_EQ(against, 0) << "a follower moved against its gearing";
}
