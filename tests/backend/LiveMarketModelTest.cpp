// The live market's price and volume model over simulated days (fixed seed, the model walked
// directly, no real time): per kind of security the realised volatility of one-minute returns
// (a derivative's against its underlying's that day, times its gearing) and the day's volume
// against the security's figures, the replayed morning against the live afternoon, prices on
// the tick table and inside the A-share limits, trades only in sessions, quieter extended hours,
// and a walk that is the same whatever the clock's pace.
#include "backend/market/DualListings.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using backend::LiveMarket;
using backend::LiveDay;
using backend::LiveMinute;
using backend::LiveQuote;
using backend::LiveSession;
using backend::SimSecurity;
using backend::LiveTick;

namespace {

QDateTime moment(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

double medianOf(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The kinds the figures are checked for, by data type and the security's model.
QString kindOf(const SimSecurity& s, const LiveMarket::Figures& f)
{
    const QString& t = s.dataType;
    if (t == u"10003" || t == u"10004")
        return QStringLiteral("HK warrant/CBBC");
    if (t == u"20003")
        return QStringLiteral("US option");
    if (t.endsWith(QLatin1String("001")))
        return f.follower ? QStringLiteral("index (constituents)") : QStringLiteral("index (own)");
    if (t.endsWith(QLatin1String("002")))
        return f.follower ? QStringLiteral("tracking fund") : QStringLiteral("ETF");
    if (s.exchangeType == u"F")
        return QStringLiteral("futures");
    if (t == u"10000" || t == u"20000" || t == u"30000") {
        const QString market = t == u"10000" ? QStringLiteral("HK") : t == u"20000" ? QStringLiteral("US") : QStringLiteral("A");
        return market + (f.volatility < 0.35 ? QStringLiteral(" large cap") : QStringLiteral(" small cap/growth"));
    }
    return {};
}

// Annualised volatility of the one-minute returns of a day's regular minutes (minute closes,
// a minute without trades keeping the close before) and the day's regular volume.
struct DayFigures {
    double volatility = 0;
    double meanMinuteVolume = 0;
    int minutes = 0;
};

DayFigures figuresOf(const QList<LiveMinute>& minutes, qint64 fromMs, qint64 toMs)
{
    DayFigures out;
    double sum = 0, last = 0;
    qint64 volume = 0;
    for (const LiveMinute& m : minutes) {
        if (m.session != 1 || m.startMs < fromMs || m.startMs >= toMs)
            continue;
        if (last > 0)
            sum += std::pow(std::log(m.close / last), 2);
        last = m.close;
        volume += m.volume;
        ++out.minutes;
    }
    out.volatility = std::sqrt(sum * 252);
    return out.minutes > 0 ? DayFigures{out.volatility, double(volume) / out.minutes, out.minutes} : out;
}

class LiveModel : public ::testing::Test {
protected:
    backend::SimulatedMarket market;
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error))
            << error.toStdString();
    }
    std::unique_ptr<LiveMarket> started(const char* when, quint32 seed = 7)
    {
        auto live = std::make_unique<LiveMarket>(market);
        live->setSeed(seed);
        live->setTime(moment(when));
        live->start();
        return live;
    }
    // Walks in steps of 100 ms of market time, as the live timer does at real speed.
    static void walkLive(LiveMarket& live, const QDateTime& to)
    {
        QDateTime t = live.now();
        while (t < to) {
            t = std::min(t.addMSecs(100), to);
            live.walkTo(t);
        }
    }
};

// A derivative (a warrant, a CBBC, a tracking fund, an option) has no move of its own: it moves
// as the one security it follows, times its gearing. Its day is measured against that move, so
// the underlying's own day (measured in the underlying's kind) is not counted once for every
// derivative on it. A future has a basis of its own and trades while its index rests: not one.
bool isDerivative(const SimSecurity& s, const QString& kind)
{
    return s.follows.size() == 1 && (kind == u"HK warrant/CBBC" || kind == u"US option" || kind == u"tracking fund");
}

} // namespace

// A weekend start replays every market's Friday whole: a day of each security to measure.
TEST_F(LiveModel, EachKindTradesItsVolatilityAndDailyVolume)
{
    auto live = started("2026-12-13T23:59:00+08:00"); // Sunday night: every market shows its Friday
    std::map<QString, std::vector<double>> volRatio, volumeRatio;
    const qint64 from = moment("2026-12-11T00:00:00+08:00").toMSecsSinceEpoch() - 86400000;
    const qint64 to = moment("2026-12-13T00:00:00+08:00").toMSecsSinceEpoch();
    for (const SimSecurity& s : market.securities()) {
        const LiveMarket::Figures f = live->figures(s.code);
        const QString kind = kindOf(s, f);
        const LiveQuote* q = live->quote(s.code);
        ASSERT_NE(q, nullptr);
        if (kind.isEmpty() || s.coming || s.subType == u"RIGHTS")
            continue;
        // A futures calendar whose Monday opened on Friday evening shows that Monday's night.
        if (q->clock != q->market && live->tradingDay(q->clock) != QDate(2026, 12, 11))
            continue;
        volumeRatio[kind].push_back(double(q->volume) / double(f.avgVolume));
        // Rounding to a coarse tick adds noise of its own: measured where the tick is fine.
        if (LiveMarket::tickStep(s.market, q->last) / q->last > 0.0025)
            continue;
        // A thin security (the tail trades some tens of times a day) has too few minutes to measure.
        const DayFigures day = figuresOf(q->minutes, from, to);
        if (day.minutes <= 30)
            continue;
        double expected = f.volatility;
        if (isDerivative(s, kind)) {
            const LiveQuote* underlying = live->quote(s.follows.first().first);
            ASSERT_NE(underlying, nullptr) << s.code.toStdString();
            expected = std::abs(s.gearing) * figuresOf(underlying->minutes, from, to).volatility;
        }
        ASSERT_GT(expected, 0) << s.code.toStdString();
        volRatio[kind].push_back(day.volatility / expected);
    }
    ASSERT_GE(volRatio.size(), 10u);
    for (const auto& [kind, ratios] : volumeRatio) {
        const double vol = medianOf(volRatio[kind]);
        const double volume = medianOf(ratios);
        std::printf("%-24s %3zu securities  volatility x%.2f  day's volume x%.2f\n", qPrintable(kind), ratios.size(),
                    vol, volume);
        if (!volRatio[kind].empty()) {
            EXPECT_GE(vol, 0.7) << kind.toStdString();
            EXPECT_LE(vol, 1.4) << kind.toStdString();
        }
        EXPECT_GE(volume, 0.7) << kind.toStdString();
        EXPECT_LE(volume, 1.4) << kind.toStdString();
    }
}

// Every trade of a replayed day and a live day: on its tick table, inside the A-share limits,
// in a session of its market (none in the lunch break), extended hours quieter than regular ones.
TEST_F(LiveModel, TradesKeepTheTickTableTheLimitsAndTheSessions)
{
    auto live = started("2026-12-13T23:59:00+08:00"); // Sunday night: Friday shown
    std::map<QString, double> preCloseOf;
    for (const SimSecurity& s : market.securities())
        preCloseOf[s.code] = live->quote(s.code)->preClose;
    qint64 checked = 0;
    double extended = 0, regular = 0;
    int extendedMinutes = 0, regularMinutes = 0;
    auto check = [&](const std::map<QString, double>& preClose, bool countSessions) {
        for (const SimSecurity& s : market.securities()) {
            const LiveQuote* q = live->quote(s.code);
            // The replayed minutes (no ticks behind them): their bars on the table, in a session.
            for (const LiveMinute& m : q->minutes) {
                if (!m.replayed)
                    continue;
                for (const double price : {m.open, m.high, m.low, m.close})
                    ASSERT_NEAR(std::remainder(price, LiveMarket::tickStep(*q, price)), 0.0, 1e-7) << s.code.toStdString();
                ASSERT_LE(m.low, std::min(m.open, m.close)) << s.code.toStdString();
                ASSERT_GE(m.high, std::max(m.open, m.close)) << s.code.toStdString();
                ASSERT_EQ(m.volume % q->lotSize, 0) << s.code.toStdString();
                ASSERT_EQ(int(live->sessionOf(q->clock, QDateTime::fromMSecsSinceEpoch(m.startMs))), m.session)
                    << s.code.toStdString();
                if (s.market == 1 && (s.dataType == u"30000" || s.dataType == u"30002")) {
                    ASSERT_GE(m.low, LiveMarket::roundToTick(1, preClose.at(s.code) * 0.9) - 1e-9) << s.code.toStdString();
                    ASSERT_LE(m.high, LiveMarket::roundToTick(1, preClose.at(s.code) * 1.1) + 1e-9) << s.code.toStdString();
                }
            }
            qint64 sessionMinute = -1;
            LiveSession session = LiveSession::Closed;
            for (const auto& t : q->ticks) {
                const double step = LiveMarket::tickStep(*q, t.price);
                ASSERT_NEAR(std::remainder(t.price, step), 0.0, 1e-7) << s.code.toStdString() << " " << t.price;
                ASSERT_EQ(t.quantity % q->lotSize, 0) << s.code.toStdString();
                if (t.msecs / 60000 != sessionMinute) { // sessions change on whole minutes
                    sessionMinute = t.msecs / 60000;
                    session = live->sessionOf(q->clock, QDateTime::fromMSecsSinceEpoch(t.msecs));
                }
                // Hong Kong's closing auction matches once after the regular session, as a trade of it.
                const bool auction = q->market == 0 && t.msecs == q->auctionMs;
                if (!auction) {
                    ASSERT_NE(session, LiveSession::Closed) << s.code.toStdString() << " " << t.time.toStdString();
                    ASSERT_EQ(int(session), t.session) << s.code.toStdString() << " " << t.time.toStdString();
                } else {
                    ASSERT_EQ(t.session, int(LiveSession::Regular)) << s.code.toStdString();
                }
                if (s.market == 1 && (s.dataType == u"30000" || s.dataType == u"30002")) {
                    const double pre = preClose.at(s.code);
                    // Each board's own limit (20 % on the STAR market and ChiNext).
                    const double limit = backend::aShareDailyLimit(s);
                    ASSERT_GE(t.price, LiveMarket::roundToTick(1, pre * (1 - limit)) - 1e-9) << s.code.toStdString();
                    ASSERT_LE(t.price, LiveMarket::roundToTick(1, pre * (1 + limit)) + 1e-9) << s.code.toStdString();
                }
                ++checked;
            }
            if (s.dataType != u"20000" || !countSessions)
                continue;
            for (const LiveMinute& m : q->minutes)
                (m.session == 1 ? regular : extended) += double(m.volume);
            regularMinutes += 390;
            extendedMinutes += 330 + 240 + 240; // pre-market, after-hours, Friday's overnight to 04:00
        }
    };
    check(preCloseOf, true);
    ASSERT_GT(regular, 0);
    EXPECT_GT(extended, 0) << "the US extended hours trade";
    EXPECT_LT(extended / extendedMinutes, 0.2 * regular / regularMinutes) << "extended hours are quieter";

    // A live Monday: the day rolled at each market's first session, the limits of the new day.
    for (const SimSecurity& s : market.securities())
        preCloseOf[s.code] = live->quote(s.code)->last;
    walkLive(*live, moment("2026-12-14T16:30:00+08:00"));
    EXPECT_EQ(live->tradingDay(0), QDate(2026, 12, 14));
    EXPECT_EQ(live->tradingDay(2), QDate(2026, 12, 11)) << "New York's Monday has not begun";
    const LiveQuote* hk = live->quote(QStringLiteral("00700.HK"));
    EXPECT_DOUBLE_EQ(hk->preClose, preCloseOf.at(QStringLiteral("00700.HK")));
    EXPECT_EQ(live->pastDays(QStringLiteral("00700.HK")).size(), 1);
    EXPECT_EQ(live->pastDays(QStringLiteral("00700.HK")).first().date, QDate(2026, 12, 11));
    check(preCloseOf, false);
    // Enough trades looked at (a market past its close keeps only its last minute's ticks one by one).
    EXPECT_GT(checked, 40000);
}

// A clock set back to an earlier trading day forgets the days after it: no K-line or chart shows a
// day that has not happened yet at the market's moment.
TEST_F(LiveModel, AClockSetBackForgetsTheDaysAfterIt)
{
    auto live = started("2026-12-14T16:30:00+08:00");
    live->setTime(moment("2026-12-15T16:30:00+08:00")); // Hong Kong's Tuesday replayed
    ASSERT_EQ(live->tradingDay(0), QDate(2026, 12, 15));
    ASSERT_FALSE(live->pastDays(QStringLiteral("00700.HK")).isEmpty());
    EXPECT_EQ(live->pastDays(QStringLiteral("00700.HK")).last().date, QDate(2026, 12, 14));

    live->setTime(moment("2026-12-14T11:00:00+08:00")); // back to Monday morning
    EXPECT_EQ(live->tradingDay(0), QDate(2026, 12, 14));
    for (const LiveDay& d : live->pastDays(QStringLiteral("00700.HK")))
        EXPECT_LT(d.date, QDate(2026, 12, 14)) << d.date.toString(Qt::ISODate).toStdString();
}

// Started at lunch, the market replays the morning; the afternoon is walked live. Both halves
// have the same pace, volume and return spread, and the first live minutes continue the replay.
TEST_F(LiveModel, TheReplayedMorningAndTheLiveAfternoonAreAlike)
{
    auto live = started("2026-12-16T12:30:00+08:00");
    walkLive(*live, moment("2026-12-16T16:00:00+08:00"));
    const qint64 morning = moment("2026-12-16T09:30:00+08:00").toMSecsSinceEpoch();
    const qint64 noon = moment("2026-12-16T12:00:00+08:00").toMSecsSinceEpoch();
    const qint64 close = moment("2026-12-16T16:00:00+08:00").toMSecsSinceEpoch();
    std::vector<double> volumeRatio, spreadRatio, firstMove;
    for (const SimSecurity& s : market.securities()) {
        if (s.market != 0 || s.coming || (s.dataType != u"10000" && s.dataType != u"10001" && s.dataType != u"10002"))
            continue;
        const LiveQuote* q = live->quote(s.code);
        if (LiveMarket::tickStep(0, q->last) / q->last > 0.0025)
            continue;
        const DayFigures replayed = figuresOf(q->minutes, morning, noon);
        const DayFigures walked = figuresOf(q->minutes, noon, close);
        ASSERT_GT(replayed.minutes, 20) << s.code.toStdString();
        ASSERT_GT(walked.minutes, 20) << s.code.toStdString();
        volumeRatio.push_back(walked.meanMinuteVolume / replayed.meanMinuteVolume);
        spreadRatio.push_back((walked.volatility / std::sqrt(double(walked.minutes)))
                              / (replayed.volatility / std::sqrt(double(replayed.minutes))));
    }
    ASSERT_GT(volumeRatio.size(), 20u);
    std::printf("live afternoon against replayed morning: one-minute volume x%.2f, return spread x%.2f\n",
                medianOf(volumeRatio), medianOf(spreadRatio));
    EXPECT_GE(medianOf(volumeRatio), 0.7);
    EXPECT_LE(medianOf(volumeRatio), 1.4);
    EXPECT_GE(medianOf(spreadRatio), 0.7);
    EXPECT_LE(medianOf(spreadRatio), 1.4);
}

// The walk is one model whatever the pace it is walked at: a back end started at 11:00 shows a
// morning (replayed minute by minute) like the one a back end started at the open walked live,
// and a fast real clock's steps make the same trades as small steps of market time.
TEST_F(LiveModel, TheWalkIsTheSameAtAnyPace)
{
    auto replayed = started("2026-12-16T11:00:00+08:00");
    auto walked = started("2026-12-16T09:30:00+08:00");
    walkLive(*walked, moment("2026-12-16T11:00:01+08:00"));
    replayed->walkTo(moment("2026-12-16T11:00:01+08:00"));
    for (const char* code : {"00700.HK", "HSI.HK", "02800.HK", "600519.SH", "13500.HK"}) {
        const LiveQuote* a = replayed->quote(QString::fromLatin1(code));
        const LiveQuote* b = walked->quote(QString::fromLatin1(code));
        EXPECT_GT(a->volume, 0) << code;
        EXPECT_NEAR(double(a->volume) / double(b->volume), 1.0, 0.35) << code;
        EXPECT_NEAR(double(a->minutes.size()), double(b->minutes.size()), 0.1 * double(b->minutes.size()) + 2) << code;
        EXPECT_NEAR(double(a->trades) / double(b->trades), 1.0, 0.35) << code;
        // The replay's last minutes are trade by trade: its tick list reaches back five minutes,
        // to the first of them that traded (a thin warrant may have none in a minute).
        ASSERT_FALSE(a->ticks.empty()) << code;
        const qint64 lastFive = moment("2026-12-16T10:55:00+08:00").toMSecsSinceEpoch();
        const auto traded = std::find_if(a->minutes.cbegin(), a->minutes.cend(),
                                         [&](const LiveMinute& m) { return m.startMs >= lastFive && m.volume > 0; });
        ASSERT_NE(traded, a->minutes.cend()) << code;
        EXPECT_LT(a->ticks.front().msecs, traded->startMs + 60000) << code;
    }

    // Real-time steps of a clock 600 times faster than real time walk the same path.
    auto fast = started("2026-12-16T11:00:00+08:00");
    auto still = started("2026-12-16T11:00:00+08:00");
    fast->setSpeed(600);
    const QDateTime end = moment("2026-12-16T11:05:00+08:00");
    QElapsedTimer guard;
    guard.start();
    while (fast->now() < end && guard.elapsed() < qvtest::deadlineMs(60000)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        fast->step();
    }
    // A slow machine's last step may pass the end: both stop where the fast one stopped.
    const QDateTime reached = std::max(end, fast->walkedTo());
    fast->walkTo(reached);
    still->walkTo(reached);
    for (const char* code : {"00700.HK", "HSI.HK", "600519.SH"}) {
        EXPECT_DOUBLE_EQ(fast->quote(QString::fromLatin1(code))->last, still->quote(QString::fromLatin1(code))->last)
            << code;
        EXPECT_EQ(fast->quote(QString::fromLatin1(code))->volume, still->quote(QString::fromLatin1(code))->volume)
            << code;
    }
}

// Indexes follow their constituents, warrants their underlying times their gearing; the book
// stays around the last price in whole lots.
TEST_F(LiveModel, FollowersMoveWithWhatTheyFollowAndTheBookStaysConsistent)
{
    auto live = started("2026-12-13T23:59:00+08:00"); // Sunday night: Friday shown
    struct Case {
        const char* follower;
        const char* followed;
        double gearing;
    } cases[] = {{"HSI.HK", "02800.HK", 1}, {"NDX", "TQQQ", 3}, {"NDX", "SQQQ", -3}, {"HSTECH.HK", "07552.HK", -2}};
    for (const Case& c : cases) {
        // Day moves of the tracker against its index, in logs.
        const LiveQuote* index = live->quote(QString::fromLatin1(c.follower));
        const LiveQuote* fund = live->quote(QString::fromLatin1(c.followed));
        const double indexMove = std::log(index->last / index->preClose);
        const double fundMove = std::log(fund->last / fund->preClose);
        EXPECT_NEAR(fundMove, c.gearing * indexMove, 0.004 + 0.1 * std::abs(c.gearing * indexMove))
            << c.follower << " " << c.followed;
    }
    for (const SimSecurity& s : market.securities()) {
        const LiveQuote* q = live->quote(s.code);
        EXPECT_LT(q->bid, q->ask) << s.code.toStdString();
        if (q->ticks.empty())
            continue;
        EXPECT_LE(q->bid, q->ticks.back().price + 1e-9) << s.code.toStdString();
        EXPECT_GE(q->ask, q->ticks.back().price - 1e-9) << s.code.toStdString();
        EXPECT_EQ(q->bidVol % q->lotSize, 0);
        EXPECT_EQ(q->askVol % q->lotSize, 0);
        EXPECT_GT(q->bidVol, 0);
    }
}

// A universe row with impossible model figures is refused with its code named.
TEST(LiveModelData, ImpossibleFiguresAreRefused)
{
    struct Case {
        const char* field;
        const char* value;
    } cases[] = {{"volatility", "-0.2"}, {"volatility", "50"}, {"avgVolume", "-5"}};
    for (const Case& c : cases) {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("securities.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral(R"({"securities": [{"code": "00700.HK", "dataType": "10000", "market": 0,
                                  "lastClose": 368.2, "%1": %2}]})")
                    .arg(QLatin1String(c.field), QLatin1String(c.value))
                    .toUtf8());
        f.close();
        backend::SimulatedMarket m;
        QString error;
        EXPECT_FALSE(m.load(f.fileName(), &error)) << c.field;
        EXPECT_TRUE(error.contains(u"00700.HK")) << error.toStdString();
    }
}

// Hong Kong futures trade by the futures calendar, on their one-point tick, with a basis of their
// own over the index: trades before the stock open and in the night session, none between the
// sessions, the trading day rolling at the night's open (the night belongs to the next weekday).
TEST_F(LiveModel, HongKongFuturesTradeTheirOwnSessionsTickAndDay)
{
    constexpr int kFut = LiveMarket::kHkFutures;
    auto live = started("2026-12-16T17:00:00+08:00"); // Wednesday, between the day and the night
    const struct {
        const char* when;
        LiveSession session;
    } sessions[] = {
        {"2026-12-14T09:14:00+08:00", LiveSession::Closed},  {"2026-12-14T09:15:00+08:00", LiveSession::Regular},
        {"2026-12-14T12:30:00+08:00", LiveSession::Closed},  {"2026-12-14T16:29:00+08:00", LiveSession::Regular},
        {"2026-12-14T16:30:00+08:00", LiveSession::Closed},  {"2026-12-14T17:15:00+08:00", LiveSession::Regular},
        {"2026-12-15T02:59:00+08:00", LiveSession::Regular}, {"2026-12-15T03:00:00+08:00", LiveSession::Closed},
        {"2026-12-19T02:00:00+08:00", LiveSession::Regular}, {"2026-12-19T03:00:00+08:00", LiveSession::Closed},
        {"2026-12-20T18:00:00+08:00", LiveSession::Closed},  {"2026-12-21T01:00:00+08:00", LiveSession::Closed},
    };
    for (const auto& c : sessions)
        EXPECT_EQ(live->sessionOf(kFut, moment(c.when)), c.session) << c.when;

    const LiveQuote* fut = live->quote(QStringLiteral("HSImain"));
    const LiveQuote* index = live->quote(QStringLiteral("HSI.HK"));
    ASSERT_TRUE(fut && index);
    EXPECT_EQ(fut->clock, kFut);
    EXPECT_DOUBLE_EQ(fut->tick, 1.0);
    EXPECT_EQ(live->tradingDay(kFut), QDate(2026, 12, 16));
    EXPECT_EQ(live->tradingDay(0), QDate(2026, 12, 16));

    // The replayed day (its minutes): Tuesday's night and Wednesday's day sessions, whole
    // points, not only the stock table's fives, some trades before the stocks open.
    int night = 0, preOpen = 0, offFive = 0;
    for (const LiveMinute& m : fut->minutes) {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(m.startMs, LiveMarket::zoneOf(kFut));
        ASSERT_NE(live->sessionOf(kFut, at), LiveSession::Closed) << at.toString().toStdString();
        for (const double price : {m.open, m.high, m.low, m.close})
            ASSERT_NEAR(price, std::round(price), 1e-9);
        const int minute = at.time().hour() * 60 + at.time().minute();
        night += at.date() == QDate(2026, 12, 15) || minute < 180;
        preOpen += minute >= 555 && minute < 570 && at.date() == QDate(2026, 12, 16);
        offFive += std::fmod(m.close, 5.0) != 0;
    }
    EXPECT_GT(night, 20) << "Tuesday's night session is the day's start";
    EXPECT_GT(preOpen, 5) << "futures open a quarter hour before the stocks";
    EXPECT_GT(offFive, 20) << "a one-point tick";
    EXPECT_DOUBLE_EQ(fut->ask - fut->bid, 1.0);
    const double basis = std::log(fut->last / index->last);
    EXPECT_LT(std::abs(basis), 0.03) << "the future stays near its index";

    // The night session opens Thursday's trading day; the index rests while the future moves.
    const double dayClose = fut->last;
    const double indexClose = index->last;
    const qint64 dayVolume = fut->volume;
    ASSERT_GT(dayVolume, 0);
    live->walkTo(moment("2026-12-16T17:14:00+08:00"));
    EXPECT_EQ(live->tradingDay(kFut), QDate(2026, 12, 16));
    EXPECT_EQ(fut->volume, dayVolume) << "nothing between the sessions";
    live->walkTo(moment("2026-12-16T20:00:00+08:00"));
    EXPECT_EQ(live->tradingDay(kFut), QDate(2026, 12, 17));
    EXPECT_EQ(live->tradingDay(0), QDate(2026, 12, 16));
    ASSERT_FALSE(live->pastDays(QStringLiteral("HSImain")).isEmpty());
    EXPECT_EQ(live->pastDays(QStringLiteral("HSImain")).last().date, QDate(2026, 12, 16));
    EXPECT_EQ(live->pastDays(QStringLiteral("HSImain")).last().volume, dayVolume);
    EXPECT_DOUBLE_EQ(fut->preClose, dayClose);
    EXPECT_GT(fut->volume, 0);
    EXPECT_LT(fut->volume, dayVolume) << "the night is quieter than the day";
    EXPECT_DOUBLE_EQ(index->last, indexClose);
    bool moved = false;
    for (const auto& t : fut->ticks)
        moved = moved || t.price != dayClose;
    EXPECT_TRUE(moved) << "the future moves at night";

    // Whichever moment the clock is set to, the day the futures show.
    const struct {
        const char* when;
        QDate day;
    } days[] = {
        {"2026-12-18T18:00:00+08:00", QDate(2026, 12, 21)}, {"2026-12-19T02:00:00+08:00", QDate(2026, 12, 21)},
        {"2026-12-20T12:00:00+08:00", QDate(2026, 12, 21)}, {"2026-12-21T08:00:00+08:00", QDate(2026, 12, 21)},
        {"2026-12-21T17:15:00+08:00", QDate(2026, 12, 22)},
    };
    for (const auto& c : days) {
        live->setTime(moment(c.when));
        EXPECT_EQ(live->tradingDay(kFut), c.day) << c.when;
    }
}

// A mini index future is its full-size contract in a smaller size: each of its trades, replayed
// or live, stands at the price the full contract (the same index, the same month) traded last at
// that moment, and its minutes close where the full contract's close; the two never drift apart.
TEST_F(LiveModel, AMiniFutureTradesAtItsFullContractsPrice)
{
    auto live = started("2026-12-16T10:30:00+08:00");
    const struct {
        const char* mini;
        const char* full;
    } pairs[] = {{"MHImain", "HSImain"}, {"MCHmain", "HHImain"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.mini);
        const LiveQuote* mini = live->quote(QString::fromLatin1(p.mini));
        const LiveQuote* full = live->quote(QString::fromLatin1(p.full));
        ASSERT_TRUE(mini && full);
        // The replayed morning, minute by minute (a minute both traded in; the last few minutes
        // before the start are walked trade by trade, below).
        QHash<qint64, double> closes;
        for (const LiveMinute& m : full->minutes)
            if (m.replayed)
                closes.insert(m.startMs, m.close);
        int shared = 0;
        for (const LiveMinute& m : mini->minutes)
            if (m.replayed && closes.contains(m.startMs)) {
                ASSERT_DOUBLE_EQ(m.close, closes.value(m.startMs)) << m.startMs;
                ++shared;
            }
        EXPECT_GT(shared, 60);
    }
    // The past days: the same day bars' prices (in the mini's own volume) and minutes.
    PriceHistory history(*live, nullptr);
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.mini);
        const SimSecurity& mini = *market.find(QString::fromLatin1(p.mini));
        const SimSecurity& full = *market.find(QString::fromLatin1(p.full));
        const QList<HistoryBar> miniDays = history.dayBars(mini), fullDays = history.dayBars(full);
        ASSERT_EQ(miniDays.size(), fullDays.size());
        ASSERT_GT(miniDays.size(), 200);
        for (qsizetype i = 0; i + 1 < miniDays.size(); ++i) {
            ASSERT_EQ(miniDays[i].date, fullDays[i].date);
            ASSERT_DOUBLE_EQ(miniDays[i].close, fullDays[i].close) << miniDays[i].date.toString().toStdString();
            ASSERT_DOUBLE_EQ(miniDays[i].high, fullDays[i].high) << miniDays[i].date.toString().toStdString();
        }
        // Its own volume: over the past days about its own daily average against the full one's.
        double miniVolume = 0, fullVolume = 0;
        for (qsizetype i = 0; i + 1 < miniDays.size(); ++i) {
            miniVolume += double(miniDays[i].volume);
            fullVolume += double(fullDays[i].volume);
        }
        EXPECT_NEAR(miniVolume / fullVolume, double(mini.avgVolume) / double(full.avgVolume),
                    0.25 * double(mini.avgVolume) / double(full.avgVolume));
        const QDate before = miniDays[miniDays.size() - 4].date;
        const QList<HistoryBar> miniMinutes = history.dayMinutes(mini, before), fullMinutes = history.dayMinutes(full, before);
        ASSERT_EQ(miniMinutes.size(), fullMinutes.size());
        ASSERT_FALSE(miniMinutes.isEmpty());
        for (qsizetype i = 0; i < miniMinutes.size(); ++i)
            ASSERT_DOUBLE_EQ(miniMinutes[i].close, fullMinutes[i].close) << i;
    }
    // Live: the mini trades with the full contract, minute by minute.
    const auto seen = [&](const char* code) { return live->quote(QString::fromLatin1(code))->ticks.size(); };
    const size_t miniBefore[] = {seen("MHImain"), seen("MCHmain")};
    const size_t fullBefore[] = {seen("HSImain"), seen("HHImain")};
    const double fullLastBefore[] = {live->quote(QStringLiteral("HSImain"))->last, live->quote(QStringLiteral("HHImain"))->last};
    walkLive(*live, moment("2026-12-16T10:40:00+08:00"));
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(pairs[k].mini);
        const LiveQuote* mini = live->quote(QString::fromLatin1(pairs[k].mini));
        const LiveQuote* full = live->quote(QString::fromLatin1(pairs[k].full));
        ASSERT_GT(mini->ticks.size(), miniBefore[k] + 20);
        ASSERT_GT(full->ticks.size(), fullBefore[k] + 20);
        // Within a minute the two are told trade by trade on their own schedules: a mini's trade
        // lies within the full contract's range of that minute, and every minute ends on the full
        // contract's price.
        std::map<QString, std::pair<double, double>> range;
        for (size_t i = fullBefore[k]; i < full->ticks.size(); ++i) {
            const LiveTick& t = full->ticks[i];
            auto [it, fresh] = range.try_emplace(t.time.left(5), t.price, t.price);
            it->second = {std::min(it->second.first, t.price), std::max(it->second.second, t.price)};
        }
        // (The minute's first trades may come before the full contract's first of the minute: the
        // minute before bounds them too.)
        for (size_t i = miniBefore[k]; i < mini->ticks.size(); ++i) {
            const LiveTick& tick = mini->ticks[i];
            const auto it = range.find(tick.time.left(5));
            ASSERT_NE(it, range.end()) << tick.time.toStdString();
            double lo = it->second.first, hi = it->second.second;
            if (it != range.begin()) {
                lo = std::min(lo, std::prev(it)->second.first);
                hi = std::max(hi, std::prev(it)->second.second);
            } else {
                lo = std::min(lo, fullLastBefore[k]);
                hi = std::max(hi, fullLastBefore[k]);
            }
            ASSERT_GE(tick.price, lo) << tick.time.toStdString();
            ASSERT_LE(tick.price, hi) << tick.time.toStdString();
        }
        EXPECT_DOUBLE_EQ(mini->last, full->last);
    }
}

// US futures trade by their own calendars and clocks: the New York products 18:00-17:00 New York
// time, the Chicago treasuries and currencies 17:00-16:00 Chicago time, the grains 19:00-07:45
// and 08:30-13:20 Chicago time, each day opening the evening before (Sunday's evening opens
// Monday's) and rolling there; their ticks are stamped in their own zone.
TEST_F(LiveModel, UsFuturesTradeTheirOwnSessionsAndClocksAndRollAtTheEveningOpen)
{
    constexpr int kEast = LiveMarket::kUsFuturesEastern, kCentral = LiveMarket::kUsFuturesCentral,
                  kGrains = LiveMarket::kUsGrains;
    const struct {
        const char* code;
        int calendar;
        const char* zone;
    } products[] = {
        {"ESmain", kEast, "America/New_York"},     {"NQmain", kEast, "America/New_York"},
        {"YMmain", kEast, "America/New_York"},     {"CLmain", kEast, "America/New_York"},
        {"NGmain", kEast, "America/New_York"},     {"GCmain", kEast, "America/New_York"},
        {"SImain", kEast, "America/New_York"},     {"HGmain", kEast, "America/New_York"},
        {"ZNmain", kCentral, "America/Chicago"},   {"6Emain", kCentral, "America/Chicago"},
        {"ZCmain", kGrains, "America/Chicago"},    {"ZSmain", kGrains, "America/Chicago"},
        {"AAPL", 2, "America/New_York"},           {"HSImain", LiveMarket::kHkFutures, "Asia/Hong_Kong"},
    };
    for (const auto& p : products) {
        const SimSecurity* s = market.find(QString::fromLatin1(p.code));
        ASSERT_TRUE(s) << p.code;
        EXPECT_EQ(LiveMarket::calendarOf(*s), p.calendar) << p.code;
        EXPECT_EQ(LiveMarket::zoneOf(*s).id(), QByteArray(p.zone)) << p.code;
    }

    // Each calendar's sessions at their edges (start inclusive, end exclusive), in its own zone.
    const struct {
        int calendar;
        const char* when; // local time of the calendar's zone
        LiveSession session;
    } sessions[] = {
        {kEast, "2026-12-28T16:59:00", LiveSession::Regular},    {kEast, "2026-12-28T17:00:00", LiveSession::Closed},
        {kEast, "2026-12-28T17:59:00", LiveSession::Closed},     {kEast, "2026-12-28T18:00:00", LiveSession::Regular},
        {kEast, "2026-12-29T03:00:00", LiveSession::Regular},    {kEast, "2027-01-08T16:59:00", LiveSession::Regular},
        {kEast, "2027-01-08T18:00:00", LiveSession::Closed},     {kEast, "2027-01-09T12:00:00", LiveSession::Closed},
        {kEast, "2027-01-10T17:59:00", LiveSession::Closed},     {kEast, "2027-01-10T18:00:00", LiveSession::Regular},
        {kCentral, "2026-12-28T15:59:00", LiveSession::Regular}, {kCentral, "2026-12-28T16:00:00", LiveSession::Closed},
        {kCentral, "2026-12-28T17:00:00", LiveSession::Regular}, {kCentral, "2027-01-10T16:59:00", LiveSession::Closed},
        {kCentral, "2027-01-10T17:00:00", LiveSession::Regular}, {kCentral, "2027-01-08T17:00:00", LiveSession::Closed},
        {kGrains, "2026-12-29T07:44:00", LiveSession::Regular},  {kGrains, "2026-12-29T07:45:00", LiveSession::Closed},
        {kGrains, "2026-12-29T08:30:00", LiveSession::Regular},  {kGrains, "2026-12-29T13:19:00", LiveSession::Regular},
        {kGrains, "2026-12-29T13:20:00", LiveSession::Closed},   {kGrains, "2026-12-29T18:59:00", LiveSession::Closed},
        {kGrains, "2026-12-29T19:00:00", LiveSession::Regular},  {kGrains, "2027-01-10T19:00:00", LiveSession::Regular},
    };
    // A New York morning (Tuesday 09:45 New York, 08:45 Chicago): each day opened on Monday evening.
    auto live = started("2026-12-29T22:45:00+08:00");
    for (const auto& c : sessions) {
        const QDateTime local = QDateTime::fromString(QString::fromLatin1(c.when), Qt::ISODate);
        const QDateTime at(local.date(), local.time(), LiveMarket::zoneOf(c.calendar));
        EXPECT_EQ(live->sessionOf(c.calendar, at), c.session) << c.calendar << " " << c.when;
    }
    const LiveQuote* es = live->quote(QStringLiteral("ESmain"));
    const LiveQuote* zn = live->quote(QStringLiteral("ZNmain"));
    const LiveQuote* zc = live->quote(QStringLiteral("ZCmain"));
    ASSERT_TRUE(es && zn && zc);
    EXPECT_EQ(zn->clock, kCentral);
    for (const int c : {kEast, kCentral, kGrains})
        EXPECT_EQ(live->tradingDay(c), QDate(2026, 12, 29)) << c;
    const struct {
        const LiveQuote* q;
        const char* firstMinute; // the earliest minute the replayed day may start at, local
        QTime closedFrom, closedTo; // a break inside the day: no minute there
    } days[] = {
        {es, "2026-12-28T18:00:00", QTime(17, 0), QTime(18, 0)},
        {zn, "2026-12-28T17:00:00", QTime(16, 0), QTime(17, 0)},
        {zc, "2026-12-28T19:00:00", QTime(7, 45), QTime(8, 30)},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.q->code.toStdString());
        const QTimeZone zone = LiveMarket::zoneOf(d.q->clock);
        const QDateTime open(QDateTime::fromString(QString::fromLatin1(d.firstMinute), Qt::ISODate).date(),
                             QDateTime::fromString(QString::fromLatin1(d.firstMinute), Qt::ISODate).time(), zone);
        ASSERT_GT(d.q->minutes.size(), 60);
        EXPECT_GE(d.q->minutes.first().startMs, open.toMSecsSinceEpoch());
        EXPECT_LT(d.q->minutes.first().startMs, open.addSecs(3600).toMSecsSinceEpoch()) << "trades from the evening open";
        int evening = 0;
        for (const LiveMinute& m : d.q->minutes) {
            const QDateTime at = QDateTime::fromMSecsSinceEpoch(m.startMs, zone);
            ASSERT_FALSE(at.time() >= d.closedFrom && at.time() < d.closedTo) << at.toString().toStdString();
            evening += at.date() == QDate(2026, 12, 28);
        }
        EXPECT_GT(evening, 30) << "the evening before belongs to the day";
        // The index future moves in the night while its index rests (a basis of its own).
        QSet<double> nightCloses;
        for (const LiveMinute& m : d.q->minutes)
            if (QDateTime::fromMSecsSinceEpoch(m.startMs, zone).date() == QDate(2026, 12, 28))
                nightCloses.insert(m.close);
        EXPECT_GT(nightCloses.size(), 3) << "prices move overnight";
        ASSERT_FALSE(d.q->ticks.empty());
        // Ticks are stamped in the contract's own zone: the Chicago contracts an hour behind New York.
        const backend::LiveTick& t = d.q->ticks.back();
        EXPECT_EQ(t.time, QDateTime::fromMSecsSinceEpoch(t.msecs, zone).toString(QStringLiteral("HH:mm:ss")));
        EXPECT_EQ(LiveMarket::tickTimeText(t, *d.q),
                  QDateTime::fromMSecsSinceEpoch(t.msecs, zone).toString(QStringLiteral("yyyyMMddHHmmsszzz")));
    }
    const backend::LiveTick& znTick = zn->ticks.back();
    const QTime newYork = QDateTime::fromMSecsSinceEpoch(znTick.msecs, QTimeZone("America/New_York")).time();
    EXPECT_EQ(QTime::fromString(znTick.time, QStringLiteral("HH:mm:ss")).hour(), (newYork.hour() + 23) % 24);

    // The day rolls at each evening open, not at the stocks' pre-market: New York's products at
    // 18:00 New York, Chicago's at 17:00 Chicago (the same moment), the grains at 19:00 Chicago.
    const qint64 morningVolume = es->volume;
    live->walkTo(moment("2026-12-29T16:59:59-05:00"));
    const qint64 closingVolume = es->volume;
    EXPECT_GT(closingVolume, morningVolume) << "trades up to the close";
    live->walkTo(moment("2026-12-29T17:59:30-05:00"));
    EXPECT_EQ(live->tradingDay(kEast), QDate(2026, 12, 29));
    EXPECT_EQ(es->volume, closingVolume) << "nothing in the daily break";
    const double closingLast = es->last;
    live->walkTo(moment("2026-12-29T18:00:30-05:00"));
    EXPECT_EQ(live->tradingDay(kEast), QDate(2026, 12, 30));
    EXPECT_EQ(live->tradingDay(kCentral), QDate(2026, 12, 30));
    EXPECT_EQ(live->tradingDay(kGrains), QDate(2026, 12, 29));
    EXPECT_EQ(live->tradingDay(2), QDate(2026, 12, 29)) << "the stocks' day stands until 04:00";
    ASSERT_FALSE(live->pastDays(QStringLiteral("ESmain")).isEmpty());
    EXPECT_EQ(live->pastDays(QStringLiteral("ESmain")).last().date, QDate(2026, 12, 29));
    EXPECT_EQ(live->pastDays(QStringLiteral("ESmain")).last().volume, closingVolume);
    EXPECT_DOUBLE_EQ(es->preClose, closingLast);
    live->walkTo(moment("2026-12-29T20:00:30-05:00"));
    EXPECT_EQ(live->tradingDay(kGrains), QDate(2026, 12, 30));

    // Whichever moment the clock is set to, the day each calendar shows: Friday's over the
    // weekend, Monday's from Sunday evening's open; over a holiday (New Year's Day), the day before.
    const struct {
        const char* when;
        QDate east, grains;
    } rolls[] = {
        {"2027-01-01T12:00:00-05:00", QDate(2026, 12, 31), QDate(2026, 12, 31)},
        {"2027-01-08T17:30:00-05:00", QDate(2027, 1, 8), QDate(2027, 1, 8)},
        {"2027-01-09T12:00:00-05:00", QDate(2027, 1, 8), QDate(2027, 1, 8)},
        {"2027-01-10T17:59:00-05:00", QDate(2027, 1, 8), QDate(2027, 1, 8)},
        {"2027-01-10T18:00:00-05:00", QDate(2027, 1, 11), QDate(2027, 1, 8)},
        {"2027-01-10T20:00:00-05:00", QDate(2027, 1, 11), QDate(2027, 1, 11)},
        {"2027-01-11T10:00:00-05:00", QDate(2027, 1, 11), QDate(2027, 1, 11)},
    };
    for (const auto& c : rolls) {
        live->setTime(moment(c.when));
        EXPECT_EQ(live->tradingDay(kEast), c.east) << c.when;
        EXPECT_EQ(live->tradingDay(kGrains), c.grains) << c.when;
        EXPECT_EQ(LiveMarket::tradingDayOf(kEast, moment(c.when)), c.east) << c.when;
    }
}

// A market of real liquidity: at 11:00 on a Tuesday the forty largest Hong Kong shares trade
// every few seconds, at a pace like the replayed morning's; trades a day follow the turnover (a
// large cap tens of thousands, the thinnest some tens), sizes in lots with a heavy tail.
TEST_F(LiveModel, LargeCapsTradeEveryFewSecondsAtThePaceOfTheMorning)
{
    auto live = started("2026-12-29T11:00:00+08:00", 11);
    std::vector<const SimSecurity*> shares;
    for (const SimSecurity& s : market.securities())
        if (s.dataType == u"10000" && !s.coming && s.sharesIssued > 0)
            shares.push_back(&s);
    std::sort(shares.begin(), shares.end(), [](const SimSecurity* a, const SimSecurity* b) {
        return double(a->sharesIssued) * a->lastClose > double(b->sharesIssued) * b->lastClose;
    });
    ASSERT_GE(shares.size(), 40u);
    shares.resize(40);
    const qint64 open = moment("2026-12-29T09:30:00+08:00").toMSecsSinceEpoch();
    const qint64 eleven = moment("2026-12-29T11:00:00+08:00").toMSecsSinceEpoch();
    std::map<QString, std::pair<qint64, qint64>> before; // trades, volume at 11:00
    for (const SimSecurity* s : shares) {
        const LiveQuote* q = live->quote(s->code);
        before[s->code] = {q->trades, q->volume};
    }
    walkLive(*live, moment("2026-12-29T11:01:00+08:00"));
    std::vector<double> perMinute, pace;
    for (const SimSecurity* s : shares) {
        const LiveQuote* q = live->quote(s->code);
        const auto [trades, volume] = before.at(s->code);
        perMinute.push_back(double(q->trades - trades));
        const double morningPace = double(volume) / double((eleven - open) / 60000);
        pace.push_back(morningPace > 0 ? double(q->volume - volume) / morningPace : 0);
    }
    std::printf("the 40 largest Hong Kong shares at 11:00: %.0f trades a minute, pace x%.2f of the morning's\n",
                medianOf(perMinute), medianOf(pace));
    EXPECT_GE(medianOf(perMinute), 20);
    EXPECT_GE(medianOf(pace), 0.3);
    EXPECT_LE(medianOf(pace), 3);

    // Trades a day by turnover, from the largest to the thinnest share.
    std::vector<const SimSecurity*> byTurnover;
    for (const SimSecurity& s : market.securities())
        if ((s.dataType == u"10000" || s.dataType == u"20000" || s.dataType == u"30000") && !s.coming && s.avgTurnover > 0)
            byTurnover.push_back(&s);
    std::sort(byTurnover.begin(), byTurnover.end(),
              [](const SimSecurity* a, const SimSecurity* b) { return a->avgTurnover > b->avgTurnover; });
    EXPECT_GE(live->figures(byTurnover.front()->code).tradesPerDay, 20000) << byTurnover.front()->code.toStdString();
    EXPECT_LE(live->figures(byTurnover.back()->code).tradesPerDay, 500) << byTurnover.back()->code.toStdString();

    // Sizes: most trades one or a few lots, a few many times the mean.
    const LiveQuote* q = live->quote(shares.front()->code);
    std::vector<double> lots;
    for (const auto& t : q->ticks)
        if (t.session == 1)
            lots.push_back(double(t.quantity / q->lotSize));
    ASSERT_GT(lots.size(), 200u);
    double mean = 0;
    for (const double l : lots)
        mean += l / double(lots.size());
    const double largest = *std::max_element(lots.begin(), lots.end());
    EXPECT_LT(medianOf(lots), mean) << "skewed to small trades";
    EXPECT_GT(largest, 8 * mean) << "a heavy tail";
}

// Indexes and boards are their constituents' weighted live prices: the HSI and the technology
// index tick every few seconds in small steps (no flat runs of minutes and jumps), a board
// opens where its members opened, not at its previous close.
TEST_F(LiveModel, IndexesAndBoardsMoveWithTheirConstituentsEveryFewSeconds)
{
    auto live = started("2026-12-29T11:00:00+08:00", 11);
    const qint64 from = moment("2026-12-29T11:00:00+08:00").toMSecsSinceEpoch();
    walkLive(*live, moment("2026-12-29T11:02:00+08:00"));
    for (const char* code : {"HSI.HK", "HSTECH.HK"}) {
        const LiveQuote* q = live->quote(QString::fromLatin1(code));
        ASSERT_NE(q, nullptr) << code;
        std::vector<double> steps;
        qint64 longestGap = 0, previousMs = from;
        double previous = 0;
        for (const auto& t : q->ticks) {
            if (t.msecs < from)
                continue;
            if (previous > 0)
                steps.push_back(std::abs(t.price - previous));
            longestGap = std::max(longestGap, t.msecs - previousMs);
            previous = t.price;
            previousMs = t.msecs;
        }
        std::printf("%s: %zu ticks in two minutes, median step %.2f, longest gap %lld ms\n", code, steps.size() + 1,
                    medianOf(steps), qint64(longestGap));
        EXPECT_GE(steps.size(), 20u) << code;
        EXPECT_LE(medianOf(steps), 0.0003 * q->last) << code;
        EXPECT_LT(longestGap, 30000) << code;
    }
    int boards = 0, openedAway = 0;
    for (const SimSecurity& s : market.securities()) {
        if (s.dataType != u"10006" && s.dataType != u"10007")
            continue;
        const LiveQuote* q = live->quote(s.code);
        ++boards;
        ASSERT_TRUE(q->tradedToday) << s.code.toStdString();
        EXPECT_TRUE(live->figures(s.code).follower) << s.code.toStdString() << " is an index of its members";
        openedAway += q->open != q->preClose;
    }
    ASSERT_EQ(boards, 12);
    EXPECT_GE(openedAway, 10) << "boards open where their members opened";
}

// A depositary receipt and its Hong Kong shares are arbitraged: the receipt trades at its shares'
// price at the fixed rate, its premium a small basis, not the drift of two independent walks. The
// two never trade at once, so the receipt is held against its shares as they stood at its last
// trade: in a Hong Kong morning after a replayed New York day, their previous close (their moves
// of the morning come after it); in a New York session after a replayed Hong Kong day, their close
// of that day.
TEST_F(LiveModel, DepositaryReceiptsStayAtParityWithTheirHongKongShares)
{
    struct Moment {
        const char* start;
        const char* to;
        bool sharesClosed; // the shares' last trade came before the receipt's (else their day is after it)
    };
    const Moment moments[] = {{"2026-12-29T11:00:00+08:00", "2026-12-29T11:01:00+08:00", false},
                              {"2026-12-29T23:30:00+08:00", "2026-12-29T23:31:00+08:00", true}};
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.to);
        auto live = started(m.start, 11);
        walkLive(*live, moment(m.to));
        int pairs = 0;
        for (const auto& pair : backend::duallistings::kAdrPairs) {
            const LiveQuote* us = live->quote(QString::fromLatin1(pair.us));
            const LiveQuote* hk = live->quote(QString::fromLatin1(pair.hk));
            if (!us || !hk)
                continue;
            ++pairs;
            ASSERT_TRUE(us->tradedToday) << pair.us;
            ASSERT_EQ(hk->lastTradeMs < us->lastTradeMs, m.sharesClosed) << pair.us;
            const double shares = m.sharesClosed ? hk->last : hk->preClose;
            const double premium = us->last / (shares * pair.hkSharesPerAdr / backend::duallistings::kUsdHkd) - 1;
            std::printf("%s %s/%s premium %.2f%%\n", m.to, pair.us, pair.hk, premium * 100);
            EXPECT_LT(std::abs(premium), 0.015) << pair.us;
        }
        EXPECT_GE(pairs, 5);
    }
}

// The receipt's day before closed at parity too: its previous close stands a few tenths of a per
// cent from its shares' at the fixed rate (the universe's own closes of a pair disagree by up to
// a fifth), so the receipt's day shows no jump to parity as its change.
TEST_F(LiveModel, DepositaryReceiptsClosedTheDayBeforeAtParity)
{
    auto live = started("2026-12-29T11:00:00+08:00", 11);
    int pairs = 0;
    for (const auto& pair : backend::duallistings::kAdrPairs) {
        const LiveQuote* us = live->quote(QString::fromLatin1(pair.us));
        const SimSecurity* hk = market.find(QString::fromLatin1(pair.hk));
        if (!us || !hk)
            continue;
        ++pairs;
        const double premium = us->preClose / (hk->lastClose * pair.hkSharesPerAdr / backend::duallistings::kUsdHkd) - 1;
        EXPECT_LT(std::abs(premium), 0.005) << pair.us << " closed " << us->preClose;
        EXPECT_LT(std::abs(us->last / us->preClose - 1), 0.03) << pair.us << " moved from " << us->preClose << " to " << us->last;
    }
    EXPECT_GE(pairs, 5);
}

// The continuous current-month codes ("999010.HK", the status bar's index future of the month)
// trade as the index futures do: whole contracts at whole points, many times a minute, close
// to the month's contract, not a board lot of an index share a few times an hour.
TEST_F(LiveModel, ContinuousMonthCodesTradeAsIndexFutures)
{
    auto live = started("2026-12-29T11:00:00+08:00", 11);
    const qint64 fromMs = moment("2026-12-29T11:00:00+08:00").toMSecsSinceEpoch();
    walkLive(*live, moment("2026-12-29T11:02:00+08:00"));
    int codes = 0;
    for (const char* code : {"999010.HK", "999050.HK"}) {
        const LiveQuote* q = live->quote(QString::fromLatin1(code));
        if (!q)
            continue;
        ++codes;
        EXPECT_EQ(q->lotSize, 1) << code;
        int ticks = 0;
        for (const backend::LiveTick& t : q->ticks)
            if (t.msecs >= fromMs) {
                ++ticks;
                EXPECT_DOUBLE_EQ(t.price, std::round(t.price)) << code;
            }
        EXPECT_GE(ticks, 10) << code << " in two minutes";
    }
    EXPECT_GE(codes, 1);
    const LiveQuote* month = live->quote(QStringLiteral("999010.HK"));
    const LiveQuote* main = live->quote(QStringLiteral("HSImain"));
    if (month && main)
        EXPECT_LT(std::abs(month->last / main->last - 1), 0.01);
}

// A Hong Kong board is an index of its members: its levels, the previous close among them, are
// written to the hundredth, not rounded to the shares' spread table.
TEST_F(LiveModel, HongKongBoardsKeepTheirCloseToTheHundredth)
{
    QFile file(qvtest::backendDataDir() + QStringLiteral("/securities.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).object().value(u"securities").toArray();
    auto live = started("2026-12-29T11:00:00+08:00", 11);
    int boards = 0;
    for (const QJsonValue& v : rows) {
        const QJsonObject o = v.toObject();
        const QString type = o.value(u"dataType").toString();
        if (type != u"10006" && type != u"10007")
            continue;
        ++boards;
        const QString code = o.value(u"code").toString();
        EXPECT_DOUBLE_EQ(market.find(code)->lastClose, o.value(u"lastClose").toDouble()) << code.toStdString();
        EXPECT_DOUBLE_EQ(live->quote(code)->preClose, o.value(u"lastClose").toDouble()) << code.toStdString();
    }
    EXPECT_GE(boards, 1);
}

// The replay of the day at start walks the stocks of their own on several threads: the day it
// makes is the one a single thread makes, to the last figure of every minute and every tick the
// listeners hear, whichever markets are open (a Hong Kong morning with New York's Monday behind
// it; New York's session with the Asian days done). A listener that may hear on any thread
// hears each trade with its security's quote as it stood then, as a single thread tells it
// (the threads make the next minute meanwhile).
TEST_F(LiveModel, TheReplayIsTheSameOnOneThreadOrMany)
{
    struct Heard {
        QString code;
        qint64 seq, msecs, quantity;
        double price;
        QString time, side;
        int session;
        // The quote heard with the trade: its volume and its newest minute bar.
        qint64 volume, barStartMs, barVolume;
        double barClose;
        bool operator==(const Heard&) const = default;
    };
    for (const bool anyThread : {false, true})
    for (const char* when : {"2026-12-29T11:00:00+08:00", "2026-12-29T22:45:00+08:00", "2026-12-29T14:10:00+08:00"}) {
        SCOPED_TRACE(anyThread ? "a listener on any thread" : "a listener in order");
        std::unique_ptr<LiveMarket> lives[2];
        std::vector<Heard> heard[2];
        for (int k = 0; k < 2; ++k) {
            lives[k] = std::make_unique<LiveMarket>(market);
            lives[k]->setSeed(11);
            lives[k]->setReplayThreads(k == 0 ? 1 : 3);
            lives[k]->setSpeed(1e-6); // the clock stands (nearly) still: both replay to one moment
            lives[k]->setTime(moment(when));
            auto hear = [&heard, k, live = lives[k].get()](const QString& code, const backend::LiveTick& t) {
                const LiveQuote* q = live->quote(code);
                ASSERT_NE(q, nullptr);
                const LiveMinute bar = q->minutes.isEmpty() ? LiveMinute{} : q->minutes.constLast();
                heard[k].push_back({code, t.seq, t.msecs, t.quantity, t.price, t.time, t.side, t.session, q->volume,
                                    bar.startMs, bar.volume, bar.close});
            };
            if (anyThread)
                lives[k]->addTradeListenerOnAnyThread(hear);
            else
                lives[k]->addTradeListener(hear);
            lives[k]->start();
        }
        ASSERT_GT(heard[0].size(), 1000u) << when;
        EXPECT_TRUE(heard[0] == heard[1]) << when << ": " << heard[0].size() << " against " << heard[1].size();
        for (size_t h = 0, shown = 0; h < std::min(heard[0].size(), heard[1].size()) && shown < 3; ++h)
            if (!(heard[0][h] == heard[1][h])) {
                ++shown;
                ADD_FAILURE() << when << ": trade " << h << " of " << heard[0][h].code.toStdString() << " heard apart";
            }
        int compared = 0;
        for (const SimSecurity& s : market.securities()) {
            const LiveQuote* a = lives[0]->quote(s.code);
            const LiveQuote* b = lives[1]->quote(s.code);
            ASSERT_TRUE(a && b) << s.code.toStdString();
            const std::string code = s.code.toStdString() + " at " + when;
            EXPECT_EQ(a->last, b->last) << code;
            EXPECT_EQ(a->open, b->open) << code;
            EXPECT_EQ(a->high, b->high) << code;
            EXPECT_EQ(a->low, b->low) << code;
            EXPECT_EQ(a->bid, b->bid) << code;
            EXPECT_EQ(a->ask, b->ask) << code;
            EXPECT_EQ(a->volume, b->volume) << code;
            EXPECT_EQ(a->turnover, b->turnover) << code;
            EXPECT_EQ(a->trades, b->trades) << code;
            EXPECT_EQ(a->buyVolume, b->buyVolume) << code;
            EXPECT_EQ(a->extLast, b->extLast) << code;
            EXPECT_EQ(a->extVolume, b->extVolume) << code;
            ASSERT_EQ(a->minutes.size(), b->minutes.size()) << code;
            for (qsizetype m = 0; m < a->minutes.size(); ++m) {
                const LiveMinute& x = a->minutes[m];
                const LiveMinute& y = b->minutes[m];
                ASSERT_TRUE(x.startMs == y.startMs && x.session == y.session && x.open == y.open && x.high == y.high
                            && x.low == y.low && x.close == y.close && x.volume == y.volume && x.turnover == y.turnover
                            && x.trades == y.trades && x.buyVolume == y.buyVolume && x.sellVolume == y.sellVolume
                            && x.blockVolume == y.blockVolume)
                    << code << " minute " << m;
            }
            ASSERT_EQ(a->ticks.size(), b->ticks.size()) << code;
            for (size_t t = 0; t < a->ticks.size(); ++t)
                ASSERT_TRUE(a->ticks[t].seq == b->ticks[t].seq && a->ticks[t].price == b->ticks[t].price
                            && a->ticks[t].quantity == b->ticks[t].quantity && a->ticks[t].side == b->ticks[t].side)
                    << code << " tick " << t;
            compared += a->minutes.isEmpty() ? 0 : 1;
        }
        EXPECT_GT(compared, 300) << when;
        // And the live walk goes on alike.
        for (auto& live : lives)
            for (int second = 1; second <= 60; ++second)
                live->walkTo(moment(when).addSecs(second));
        for (const char* code : {"00700.HK", "HSI.HK", "NKE", "600519.SH", "ESmain"})
            EXPECT_EQ(lives[0]->quote(QString::fromLatin1(code))->last, lives[1]->quote(QString::fromLatin1(code))->last)
                << code << " at " << when;
    }
}

// The morning replayed at start in aggregate (minute by minute, no ticks) has the day figures of
// the same morning walked trade by trade from the open. The two draw their random numbers apart
// (a minute's count and a few sizes against every trade's), so they are alike as samples of one
// model: over the Hong Kong and A-share stocks, the medians of the two days' volume, turnover,
// trades, traded minutes, range and moves agree, and so does the size of their minute bars.
TEST_F(LiveModel, TheAggregateMorningHasTheDayFiguresOfTheTradeByTradeOne)
{
    auto replayed = started("2026-12-29T11:00:00+08:00", 11);
    auto walked = started("2026-12-29T09:30:00+08:00", 11);
    for (QDateTime t = moment("2026-12-29T09:31:00+08:00"); t <= moment("2026-12-29T11:00:00+08:00"); t = t.addSecs(60))
        walked->walkTo(t);
    const qint64 from = moment("2026-12-29T09:30:00+08:00").toMSecsSinceEpoch();
    const qint64 to = moment("2026-12-29T10:55:00+08:00").toMSecsSinceEpoch(); // the aggregate part
    std::map<std::string, std::vector<double>> ratio;
    std::vector<double> moveA, moveB, rangeA, rangeB, openA, openB;
    for (const SimSecurity& s : market.securities()) {
        if ((s.dataType != u"10000" && s.dataType != u"30000") || s.coming)
            continue;
        const LiveQuote* a = replayed->quote(s.code);
        const LiveQuote* b = walked->quote(s.code);
        if (b->trades < 200) // a thin stock's morning is too few trades to compare
            continue;
        ASSERT_EQ(a->preClose, b->preClose);
        ratio["volume"].push_back(double(a->volume) / double(b->volume));
        ratio["turnover"].push_back(a->turnover / b->turnover);
        ratio["trades"].push_back(double(a->trades) / double(b->trades));
        // The minute bars of the part replayed in aggregate.
        qint64 volumeA = 0, volumeB = 0;
        double barA = 0, barB = 0;
        int minutesA = 0, minutesB = 0;
        auto bars = [&](const QList<LiveMinute>& minutes, qint64& volume, double& bar, int& count) {
            for (const LiveMinute& m : minutes)
                if (m.session == 1 && m.startMs >= from && m.startMs < to) {
                    volume += m.volume;
                    bar += (m.high - m.low) / s.lastClose;
                    ++count;
                    EXPECT_TRUE(m.low <= std::min(m.open, m.close) && m.high >= std::max(m.open, m.close))
                        << s.code.toStdString();
                }
        };
        bars(a->minutes, volumeA, barA, minutesA);
        bars(b->minutes, volumeB, barB, minutesB);
        ASSERT_GT(minutesA, 0) << s.code.toStdString();
        ratio["minutes"].push_back(double(minutesA) / double(minutesB));
        ratio["minute volume"].push_back(double(volumeA) / double(volumeB));
        if (barB > 0)
            ratio["minute range"].push_back((barA / minutesA) / (barB / minutesB));
        // The day so far.
        EXPECT_TRUE(a->low <= a->open && a->open <= a->high && a->low <= a->last && a->last <= a->high)
            << s.code.toStdString();
        moveA.push_back(std::abs(std::log(a->last / a->preClose)));
        moveB.push_back(std::abs(std::log(b->last / b->preClose)));
        rangeA.push_back(std::log(a->high / a->low));
        rangeB.push_back(std::log(b->high / b->low));
        // (A share listing today opens at its first day's move over its issue price.)
        if (s.code == replayed->listingToday())
            continue;
        openA.push_back(std::abs(std::log(a->open / a->preClose)));
        openB.push_back(std::abs(std::log(b->open / b->preClose)));
    }
    ASSERT_GT(ratio["volume"].size(), 30u);
    for (const auto& [name, values] : ratio) {
        std::printf("aggregate against trade by trade, %s: median x%.3f over %zu stocks\n", name.c_str(), medianOf(values),
                    values.size());
        EXPECT_NEAR(medianOf(values), 1.0, name == "minute range" ? 0.3 : 0.12) << name;
    }
    std::printf("median move %.4f / %.4f, range %.4f / %.4f\n", medianOf(moveA), medianOf(moveB), medianOf(rangeA),
                medianOf(rangeB));
    EXPECT_NEAR(medianOf(moveA) / medianOf(moveB), 1.0, 0.35);
    EXPECT_NEAR(medianOf(rangeA) / medianOf(rangeB), 1.0, 0.3);
    // Both open at their first trade, the night's move from the close (the day starts at the
    // open, its walk on from the day before's last move whenever the market started).
    for (const std::vector<double>* gaps : {&openA, &openB})
        EXPECT_LT(*std::max_element(gaps->begin(), gaps->end()), 0.05);
}

// A print lies within the spread of its moment: every regular trade of a mega-cap in its
// continuous session is at the bid, the ask or between them, as the book quoted them when the
// trade was heard (Hong Kong's morning and New York's regular session).
TEST_F(LiveModel, APrintLiesWithinTheSpreadOfItsMoment)
{
    struct Case {
        const char* start;
        const char* until;
        const char* code;
    } cases[] = {
        {"2026-12-30T10:31:00+08:00", "2026-12-30T10:36:00+08:00", "00700.HK"},
        {"2026-12-30T10:31:00-05:00", "2026-12-30T10:36:00-05:00", "AAPL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto live = started(c.start, 11);
        int heard = 0, outside = 0;
        QStringList seen;
        const QString code = QString::fromLatin1(c.code);
        live->addTradeListener([&](const QString& traded, const backend::LiveTick& tick) {
            if (traded != code || tick.session != 1)
                return;
            const LiveQuote* q = live->quote(code);
            ++heard;
            if (tick.price < q->bid - 1e-9 || tick.price > q->ask + 1e-9) {
                ++outside;
                if (seen.size() < 5)
                    seen << QStringLiteral("%1 %2 against %3/%4").arg(tick.time).arg(tick.price).arg(q->bid).arg(q->ask);
            }
        });
        walkLive(*live, moment(c.until));
        EXPECT_GT(heard, 100);
        EXPECT_EQ(outside, 0) << heard << " trades; " << seen.join(u"; ").toStdString();
    }
}
