// The day a back end replays at start is a pure function of the seed and the moment: a digest of
// every figure of every quote the live market walks (all the bits of its prices and volumes, every
// minute bar and tick) and of every event the tracking feed saw in the replay is pinned for a
// start at 11:00 of a Tuesday with seed 11, with the replay on one thread and on several. A change
// of how the replay works (its order, its threads, what it keeps at hand) that moves any figure
// or event shows here.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/push/LivePushService.h"
#include "backend/tracking/TrackingEvents.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

using namespace backend;

// Named apart: the test files of a folder are built together.
namespace replaydigest {

template <typename T>
void add(QCryptographicHash& hash, const T& value)
{
    static_assert(std::is_arithmetic_v<T>);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
}

void add(QCryptographicHash& hash, const QString& text)
{
    hash.addData(text.toUtf8());
    hash.addData(QByteArrayView("|"));
}

QByteArray quotesDigest(const LiveMarket& live)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const SimSecurity& s : live.market().securities()) {
        const LiveQuote* q = live.quote(s.code);
        if (!q)
            continue;
        add(hash, q->code);
        for (const double v : {q->preClose, q->open, q->high, q->low, q->last, q->bid, q->ask, q->turnover, q->extLast,
                               q->extPreClose, q->auctionPrice, q->openingPrice})
            add(hash, v);
        for (const qint64 v : {q->bidVol, q->askVol, q->volume, q->trades, q->buyVolume, q->sellVolume, q->lastTradeMs,
                               q->extVolume, q->auctionMs, q->auctionVolume, q->openingVolume, qint64(q->extSession),
                               qint64(q->tradedToday)})
            add(hash, v);
        for (const LiveMinute& m : q->minutes) {
            for (const double v : {m.open, m.high, m.low, m.close, m.turnover})
                add(hash, v);
            for (const qint64 v : {m.startMs, qint64(m.session), m.volume, qint64(m.trades), qint64(m.replayed),
                                   m.buyVolume, m.sellVolume, m.blockVolume})
                add(hash, v);
        }
        for (const LiveTick& t : q->ticks) {
            for (const qint64 v : {t.seq, t.msecs, t.quantity, qint64(t.session), qint64(t.place)})
                add(hash, v);
            add(hash, t.price);
            add(hash, t.time);
            add(hash, t.side);
        }
    }
    return hash.result().toHex().left(32);
}

QByteArray eventsDigest(const TrackingEventService& tracking)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const TrackingEvent& e : tracking.events()) {
        for (const QString& text : {e.id(), e.code, e.dataType, e.changeName(), e.data1(), e.data2(), e.industryCodes,
                                    e.conceptCodes, e.indexCodes})
            add(hash, text);
        for (const qint64 v : {qint64(e.market), qint64(e.changeType), qint64(e.sideType), e.occurMs})
            add(hash, v);
        hash.addData(QJsonDocument(e.conds()).toJson(QJsonDocument::Compact));
    }
    return hash.result().toHex().left(32);
}

struct Started {
    std::unique_ptr<BackendServer> server;
    LiveMarket* live = nullptr;
    TrackingEventService* tracking = nullptr;
};

// A back end started as the ready bench starts it: the clock set (standing nearly still) before
// the market first moves, the replay on the threads asked for, waited on until it is ready.
void startAtEleven(UniverseSize universe, int replayThreads, Started& out)
{
    out.server = std::make_unique<BackendServer>();
    out.server->setUniverse(universe);
    QString error;
    ASSERT_TRUE(out.server->start({}, qvtest::backendDataDir(), qvtest::tlsDir(), &error)) << error.toStdString();
    out.live = tradequotes::liveMarketOf(*out.server);
    ASSERT_NE(out.live, nullptr);
    out.live->setReplayThreads(replayThreads);
    out.live->setSeed(11);
    out.live->setSpeed(1e-6);
    out.live->setTime(QDateTime(QDate(2026, 12, 29), QTime(11, 0), QTimeZone("Asia/Hong_Kong")));
    auto* push = out.server->findChild<LivePushService*>();
    ASSERT_NE(push, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return push->isReady(); }, qvtest::deadlineMs(120000)));
    out.tracking = out.server->findChild<TrackingEventService*>();
    ASSERT_NE(out.tracking, nullptr);
}

// The day's quotes and the tracking feed's events of that start, as the replay has always made
// them: of the checked-in securities and of the market of real size. (The quotes' digests took
// the US regular session's opening cross of the day replayed, Monday's 09:30 in New York, and the
// news steps by the firm's size and business; the checked-in securities' since no checked-in share
// lists on the day replayed.)
struct Pinned {
    UniverseSize universe;
    const char* quotes;
    const char* events;
};
constexpr Pinned kPinned[] = {
    {UniverseSize::Small, "5c0d4c9fcb894ac02cad0295dbce2f8e", "1fd5000f0158c27a207066e00a9d4788"},
    {UniverseSize::Full, "c4612ceedcc3ada49a7a422ec631f1b6", "2618fff519b6b50cc5e0ea30c464cf93"},
};

} // namespace replaydigest



TEST(ReplayDigest, TheDayAndItsTrackingEventsAreAsTheyWereOnOneThreadOrSeveral)
{
    for (const replaydigest::Pinned& pinned : replaydigest::kPinned)
    for (const int threads : {1, 3}) {
        SCOPED_TRACE(pinned.universe == UniverseSize::Full ? "the market of real size" : "the checked-in securities");
        replaydigest::Started s;
        ASSERT_NO_FATAL_FAILURE(replaydigest::startAtEleven(pinned.universe, threads, s));
        // The start is a real morning: many quotes with minutes, and events of the feed.
        int traded = 0;
        for (const SimSecurity& sec : s.live->market().securities())
            if (const LiveQuote* q = s.live->quote(sec.code); q && !q->minutes.isEmpty())
                ++traded;
        EXPECT_GT(traded, 300) << threads;
        EXPECT_GT(s.tracking->events().size(), 10u) << threads;
        // On several threads, the securities that follow none (most of the market) and what
        // follows only them walk on those threads, not in order on the replay's own.
        if (threads > 1)
            EXPECT_GT(s.live->replayTracksOnThreads(), s.live->market().securities().size() / 2);
        else
            EXPECT_EQ(s.live->replayTracksOnThreads(), 0u);
        EXPECT_EQ(replaydigest::quotesDigest(*s.live).toStdString(), pinned.quotes) << "threads " << threads;
        EXPECT_EQ(replaydigest::eventsDigest(*s.tracking).toStdString(), pinned.events) << "threads " << threads;
    }
}

// Left to the processors, the checked-in securities (a few hundred tracks, too little work a
// minute to hand out) replay on the replay's own thread alone, whatever the machine, and make
// the same day.
TEST(ReplayDigest, LeftToTheProcessorsTheCheckedInSecuritiesReplayOnOneThread)
{
    replaydigest::Started s;
    ASSERT_NO_FATAL_FAILURE(replaydigest::startAtEleven(UniverseSize::Small, 0, s));
    EXPECT_EQ(s.live->replayTracksOnThreads(), 0u);
    EXPECT_EQ(replaydigest::quotesDigest(*s.live).toStdString(), replaydigest::kPinned[0].quotes);
    EXPECT_EQ(replaydigest::eventsDigest(*s.tracking).toStdString(), replaydigest::kPinned[0].events);
}
