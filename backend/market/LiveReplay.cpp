// The live market's replay: the day up to the moment a run starts from, made minute by minute on
// several threads (the last minutes' trades told one by one, as the live walk tells them), its
// figures the same whatever the threads. Run as a market is prepared and when its clock is set.
#include "backend/market/LiveMarketParts.h"
#include "backend/market/LiveRooms.h"
#include "backend/market/PrefetchLines.h"
#include "backend/market/ReplayTicks.h"
#include "backend/market/SimulatedMarket.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace backend {

namespace {

// Of the replayed part of a day, the last minutes are walked as the live walk goes, their trades
// told one by one (the tick lists and the five-minute figures have them); the rest is made in
// aggregate. Either way each minute's figures are the same.
constexpr qint64 kTickReplayMs = 5 * 60000;

// The threads of a replay: run() calls a job for every index below a count, this thread and the
// others taking the next few indices left by turns, and returns when all are done (a thread the
// machine keeps waiting leaves its share to the others).
class ReplayCrew {
public:
    explicit ReplayCrew(int threads)
    {
        for (int k = 1; k < threads; ++k)
            m_workers.emplace_back([this] { work(); });
    }
    ~ReplayCrew()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
            m_round.fetch_add(1, std::memory_order_release);
        }
        m_wake.notify_all();
        for (std::thread& w : m_workers)
            w.join();
    }
    ReplayCrew(const ReplayCrew&) = delete;
    ReplayCrew& operator=(const ReplayCrew&) = delete;

    // The indices a thread takes at a time: k and k + 1 go to the same thread unless a multiple
    // of kTurn lies between them.
    static constexpr size_t kTurn = 32;
    static constexpr size_t kFollowerTurn = 4;

    // With `turn`, the indices a thread takes at a time instead; work of one turn or less is
    // done on the calling thread alone.
    void run(size_t count, const std::function<void(size_t)>& job, size_t turn = kTurn)
    {
        launch(count, job, turn);
        finish();
    }
    // run() in two halves: launch() sets the other threads to the job and returns at once (the
    // job must outlive finish()); the calling thread may do other work meanwhile, then finish()
    // takes its share of what is left and returns when all is done. Work of one turn or less
    // (or with no other thread) is all done by finish().
    void launch(size_t count, const std::function<void(size_t)>& job, size_t turn = kTurn)
    {
        m_own = &job;
        m_ownCount = count;
        m_ownTurn = turn;
        m_launched = !m_workers.empty() && count > turn;
        if (!m_launched)
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_job = &job;
            m_count = count;
            m_turn = turn;
            m_next.store(0, std::memory_order_relaxed);
            m_busy.store(m_workers.size(), std::memory_order_relaxed);
            m_round.fetch_add(1, std::memory_order_release);
        }
        m_wake.notify_all();
    }
    void finish()
    {
        const std::function<void(size_t)>* job = std::exchange(m_own, nullptr);
        if (!job)
            return;
        if (!m_launched) {
            for (size_t k = 0; k < m_ownCount; ++k)
                (*job)(k);
            return;
        }
        share(*job, m_ownCount, m_ownTurn);
        spinWhile([this] { return m_busy.load(std::memory_order_acquire) != 0; });
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_busy.load(std::memory_order_relaxed) == 0; });
        m_job = nullptr;
    }

private:
    void share(const std::function<void(size_t)>& job, size_t count, size_t turn)
    {
        for (;;) {
            const size_t from = m_next.fetch_add(turn, std::memory_order_relaxed);
            if (from >= count)
                return;
            for (size_t k = from; k < std::min(count, from + turn); ++k)
                job(k);
        }
    }

    void work()
    {
        quint64 seen = 0;
        for (;;) {
            // The replay hands out work many times a second with little between: a worker that
            // looks a while before it sleeps is there at once (a sleeping one is woken late).
            spinWhile([&] { return m_round.load(std::memory_order_acquire) == seen; });
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_round.load(std::memory_order_relaxed) != seen; });
            seen = m_round.load(std::memory_order_relaxed);
            if (m_stop)
                return;
            const std::function<void(size_t)>* job = m_job;
            const size_t count = m_count, turn = m_turn;
            lock.unlock();
            share(*job, count, turn);
            lock.lock();
            if (m_busy.fetch_sub(1, std::memory_order_acq_rel) == 1)
                m_done.notify_one();
        }
    }

    std::vector<std::thread> m_workers;
    // The job launched and not finished yet (the calling thread's side of it).
    const std::function<void(size_t)>* m_own = nullptr;
    size_t m_ownCount = 0, m_ownTurn = kTurn;
    bool m_launched = false;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(size_t)>* m_job = nullptr;
    size_t m_count = 0, m_turn = kTurn;
    std::atomic<size_t> m_next{0};
    std::atomic<size_t> m_busy{0};
    std::atomic<quint64> m_round{0};
    bool m_stop = false;
};

} // namespace

int LiveMarket::replayThreads() const
{
    return m_replayThreads > 0 ? m_replayThreads : std::clamp(QThread::idealThreadCount(), 1, 4);
}

void LiveMarket::replay(const qint64* from, qint64 toMs)
{
    settleAll();
    m_queue.clear();
    const qint64 first = *std::min_element(from, from + kCalendars);
    qint64 tail = std::max(first, toMs - kTickReplayMs);
    tail -= tail % kMinuteMs;
    using Minute = CalendarMinute;
    Minute minutes[kCalendars];
    // Per calendar its tracks (each after what it follows), their trades a day and the
    // intensity left before their next arrivals, side by side for a quick pass over each minute.
    std::vector<int> calendars[kCalendars];
    std::vector<double> perDay(m_tracks.size()), needs(m_tracks.size());
    for (const int index : m_order) {
        Track& t = m_tracks[size_t(index)];
        calendars[t.market].push_back(index);
        perDay[size_t(index)] = t.tradesPerDay;
        needs[size_t(index)] = -std::log(1.0 - t.uniform(t.rng));
    }
    // Where each track's intensity left is kept (needs, or on several threads a place of its
    // wave's own side by side, below).
    std::vector<double*> needOf(m_tracks.size());
    for (size_t i = 0; i < m_tracks.size(); ++i)
        needOf[i] = &needs[i];
    // Whether a track's next arrival falls in a minute: its intensity left before it is used up
    // by the minute's otherwise (the track's own figures alone, so it may be asked of a whole
    // calendar before any of its tracks is walked).
    auto arrives = [&](int index, const Minute& m) {
        return arrivesWithin(*needOf[size_t(index)], perDay[size_t(index)] * m.intensity);
    };
    // One track's minute once it has an arrival: its arrivals drawn, then its trades made in
    // aggregate (their listeners' tick kept in `pending` when given, else heard at once).
    auto minuteOf = [&](int index, const Minute& m, qint64 start, const QDateTime& at, Pending* pending) {
        tradeMinute(index, m, start, at, *needOf[size_t(index)], pending);
    };

    // The stocks of their own (no followers, nothing of the grey market) are walked on several
    // threads at once, each minute before the rest: they read no other track. Each track stays on
    // one thread with its own random numbers, and the rest of the minute (the followers, then the
    // listeners' ticks in the order of the tracks) is heard on this thread, so the day is the one a
    // single thread makes. Only a first replay (no market factor made yet) goes so: its factor
    // days are then made in the same order whoever asks first.
    int threads = replayThreads();
    if (m_replayThreads == 0)
        threads = std::clamp(int(m_tracks.size()) / kTracksAThread, 1, threads);
    for (int c = 0; c < kCalendars; ++c)
        if (!m_clock->factor[c].empty())
            threads = 1;
    // The wave a track walks in on the threads (0: none, in order on this thread): 1 the first,
    // then each follower in the wave after the last of those it follows.
    std::vector<char> early(m_tracks.size(), 0);
    std::vector<int> earlyOf[kCalendars];
    // Of each wave after the first, its tracks by calendar, in their order.
    std::vector<std::array<std::vector<int>, kCalendars>> followerWaves;
    // Each calendar's last move before the replay (the close of the day before, or its day's
    // start for a day opening the evening before): a track's first move looks back to it. Only a
    // calendar whose tracks all stand there (-1: not so) walks on several threads, so that its
    // first factor day is the one a single thread makes first.
    qint64 lastOf[kCalendars];
    for (int c = 0; c < kCalendars; ++c) {
        lastOf[c] = calendars[c].empty() ? -1 : m_tracks[size_t(calendars[c].front())].lastMs;
        for (const int index : calendars[c])
            if (m_tracks[size_t(index)].lastMs != lastOf[c] || m_tracks[size_t(index)].lastSpan != 0)
                lastOf[c] = -1;
    }
    if (threads > 1) {
        // A track read by a follower walked before it in the minute (an earlier calendar's)
        // stays in order.
        std::vector<std::pair<int, int>> place(m_tracks.size());
        for (int c = 0; c < kCalendars; ++c)
            for (size_t k = 0; k < calendars[c].size(); ++k)
                place[size_t(calendars[c][k])] = {c, int(k)};
        std::vector<char> readEarlier(m_tracks.size(), 0);
        for (size_t i = 0; i < m_tracks.size(); ++i)
            for (const auto& [j, weight] : m_tracks[i].follows)
                if (place[i] < place[size_t(j)])
                    readEarlier[size_t(j)] = 1;
        for (int c = 0; c < kCalendars; ++c)
            for (const int index : calendars[c]) {
                const Track& t = m_tracks[size_t(index)];
                if (t.follows.empty() && t.market != kHkGreyMarket && !readEarlier[size_t(index)] && lastOf[c] >= 0) {
                    early[size_t(index)] = 1;
                    earlyOf[c].push_back(index);
                }
            }
        // Then, wave after wave, what follows only tracks of the waves before (the warrants, the
        // receipts, the futures, the indices and boards over their stocks, then what follows
        // those): each reads tracks already at the end of the minute, as it does when walked in
        // order, and none of its wave reads it. A track read by a follower walked before it in
        // the minute stays in order (that follower reads it as it stood before the minute, as it
        // does on one thread).
        constexpr int kMostWaves = 8;
        std::vector<char> wave = early;
        for (bool grew = true; grew;) {
            grew = false;
            for (const int index : m_order) {
                const Track& t = m_tracks[size_t(index)];
                if (t.follows.empty() || wave[size_t(index)] || readEarlier[size_t(index)] || t.market == kHkGreyMarket)
                    continue;
                int after = 0;
                for (const auto& [j, weight] : t.follows)
                    after = wave[size_t(j)] == 0 || after < 0 ? -1 : std::max<int>(after, wave[size_t(j)]);
                if (after > 0 && after < kMostWaves) {
                    wave[size_t(index)] = char(after + 1);
                    grew = true;
                }
            }
        }
        for (int c = 0; c < kCalendars; ++c)
            for (const int index : calendars[c])
                if (const int w = wave[size_t(index)]; w > 1) {
                    if (followerWaves.size() < size_t(w - 1))
                        followerWaves.resize(size_t(w - 1));
                    followerWaves[size_t(w - 2)][size_t(c)].push_back(index);
                }
        early = std::move(wave);
    }
    // On several threads, each wave's tracks of a calendar keep their intensity left and trades a
    // day side by side in the wave's order: a minute's pass over who arrives reads them in a row
    // (the tracks themselves lie all over the heap).
    struct WaveFigures {
        std::vector<double> need, perDay;
    };
    std::vector<std::array<WaveFigures, kCalendars>> waveFigures(threads > 1 ? 1 + followerWaves.size() : 0);
    for (size_t w = 0; w < waveFigures.size(); ++w)
        for (int c = 0; c < kCalendars; ++c) {
            const std::vector<int>& list = w == 0 ? earlyOf[c] : followerWaves[w - 1][size_t(c)];
            WaveFigures& f = waveFigures[w][size_t(c)];
            f.need.resize(list.size());
            f.perDay.resize(list.size());
            for (size_t k = 0; k < list.size(); ++k) {
                const size_t index = size_t(list[k]);
                f.need[k] = needs[index];
                f.perDay[k] = perDay[index];
                needOf[index] = &f.need[k];
            }
        }
    m_replayTracksOnThreads = size_t(std::count_if(early.begin(), early.end(), [](char e) { return e != 0; }));
    ReplayCrew crew(threads);
    // Each calendar's share of a day's trades in the minutes told trade by trade.
    double tailIntensity[kCalendars] = {};
    // A track busy enough to trade in nearly every minute of the replay gets room for them at
    // once (a day's minutes are grown a few hundred times a second otherwise).
    {
        int active[kCalendars] = {};
        double intensity[kCalendars] = {};
        for (qint64 start = first - first % kMinuteMs; start + kMinuteMs <= toMs + kMinuteMs; start += kMinuteMs)
            for (int c = 0; c < kCalendars; ++c) {
                if (start < from[c])
                    continue;
                const Clock::Local l = m_clock->local(c, start);
                if (m_clock->sessionOn(c, l) == LiveSession::Closed)
                    continue;
                const double share = m_clock->profileOn(c, l).intensity[l.minute];
                if (share > 0) {
                    ++active[c];
                    intensity[c] += share;
                    if (start >= tail)
                        tailIntensity[c] += share;
                }
            }
        // A quieter one gets room for about the trades it is likely to make at most (its minutes
        // with trades are fewer): grown minute by minute, the days' minutes are copied over and
        // over, by threads that wait on each other's heap meanwhile. The rooms are taken on the
        // replay's threads (each a fresh block of the heap, its first page mapped in as it is
        // taken).
        constexpr size_t kRoomsPerTurn = 256;
        crew.run(
            m_tracks.size(),
            [&](size_t k) {
                Track& t = m_tracks[k];
                if (active[t.market] <= 0)
                    return;
                const double expected = t.tradesPerDay * intensity[t.market];
                qint64 room = active[t.market];
                if (expected < 3.0 * active[t.market])
                    room = std::min<qint64>(room, qint64(std::ceil(expected + 3.0 * std::sqrt(expected))) + 2);
                if (expected >= 1.0)
                    t.quote->minutes.reserve(t.quote->minutes.size() + room);
            },
            kRoomsPerTurn);
    }
    // Only beside a replay on one thread, where a processor is left for it (the replay's own
    // threads otherwise take every processor).
    RoomWarmer warmer;
    if (threads == 1 && QThread::idealThreadCount() > 1) {
        for (int c = 0; c < kCalendars; ++c)
            for (const int index : calendars[c]) {
                // The room after the bars (at most: a list's free room may lie partly before its
                // first bar; pages warmed beyond its end belong to other blocks of the heap, and
                // nothing of them changes).
                const QList<LiveMinute>& minutes = m_tracks[size_t(index)].quote->minutes;
                if (const qsizetype room = minutes.capacity() - minutes.size(); room > 0)
                    warmer.add(minutes.constData() + minutes.size(), size_t(room) * sizeof(LiveMinute));
            }
        warmer.start();
    }
    std::vector<Pending> pending(threads > 1 ? m_tracks.size() : 0);
    std::vector<int> work, busy;
    constexpr size_t kAheadFar = 10, kAheadNear = 4, kAheadHeard = 8;
    // A minute's walk reads every busy track's state, quote and newest minute bar, spread over
    // the heap: they are asked of the memory a few tracks ahead (first the track's and its
    // quote's lines that a minute reads and writes, then, once those are at hand, the random
    // numbers' next words, the quote's newest minute bar and the room after it).
    std::vector<const LiveQuote*> quoteOf(m_tracks.size());
    for (size_t i = 0; i < m_tracks.size(); ++i)
        quoteOf[i] = m_tracks[i].quote;
    auto fetchAhead = [&](int index, bool near) {
        const Track& t = m_tracks[size_t(index)];
        if (!near) {
            const char* const track = reinterpret_cast<const char*>(&t);
            prefetchLines<true>(track, size_t(t.rng.stateAt() - track) + 2 * sizeof(int));
            const LiveQuote* const q = quoteOf[size_t(index)];
            prefetchLines<true>(q, size_t(reinterpret_cast<const char*>(&q->ownTape) - reinterpret_cast<const char*>(q)));
            if (!pending.empty())
                prefetchLines<true>(&pending[size_t(index)], sizeof(Pending));
            return;
        }
        // The words of a minute's draws (a few dozen).
        prefetchLines<true>(t.rng.nextWords(), 128);
        // Where the bars lie is read off the track alone (as its last minute left them: its quote's
        // lines may not be at hand yet).
        if (t.barsSeen) {
            // The list's header just before its bars (its use count is looked at before a bar is added).
            prefetchLines<true>(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(t.barsSeen) - 16), 16);
            // The newest bar (looked at) and the room after it (the minute's bar is made there).
            prefetchLines<true>(t.newestSeen, 2 * sizeof(LiveMinute));
        }
    };
    // As the k-th track of a list is walked, those after it: only of the same turn (a thread
    // takes `turn` tracks of a list at a time, and the next turn may go to another thread, whose
    // processor the lines would then go to), a turn's first few as it begins.
    auto fetchListAhead = [&](const std::vector<int>& list, size_t k, size_t turn) {
        const size_t end = std::min(list.size(), k - k % turn + std::min(turn, list.size()));
        if (k % turn == 0) {
            for (size_t j = k; j < std::min(end, k + kAheadFar); ++j)
                fetchAhead(list[j], false);
            for (size_t j = k; j < std::min(end, k + kAheadNear); ++j)
                fetchAhead(list[j], true);
        }
        if (k + kAheadFar < end)
            fetchAhead(list[k + kAheadFar], false);
        if (k + kAheadNear < end)
            fetchAhead(list[k + kAheadNear], true);
    };
    constexpr size_t kWholeList = std::numeric_limits<size_t>::max();
    // The listeners' side of a made minute reads less of a track: its minute's pending part, the
    // track's first line and the quote's (its code); the rest stays with the thread that makes
    // the track's next minute meanwhile.
    auto fetchHeardAhead = [&](const std::vector<int>& list, size_t k) {
        for (size_t j = k == 0 ? 0 : k + kAheadHeard; j <= k + kAheadHeard && j < list.size(); ++j) {
            const int index = list[j];
            prefetchLines<true>(&pending[size_t(index)], sizeof(Pending));
            prefetchLines(&m_tracks[size_t(index)], 1);
            prefetchLines(quoteOf[size_t(index)], 1);
        }
    };
    // On several threads: of each minute, the tracks of each wave that arrived, a calendar's
    // from walkedSpans[wave][calendar] on; per calendar, the tracks left to this thread; and each
    // track's place in its calendar's order.
    std::vector<std::vector<int>> walked(1 + followerWaves.size());
    std::vector<std::array<size_t, kCalendars + 1>> walkedSpans(walked.size());
    std::vector<int> restOf[kCalendars];
    std::vector<int> rankOf(threads > 1 ? m_tracks.size() : 0);
    // And each track's place in the order the listeners hear the minute (calendar by calendar,
    // each in its order).
    std::vector<int> heardAt(threads > 1 ? m_tracks.size() : 0);
    if (threads > 1)
        for (int c = 0, placed = 0; c < kCalendars; placed += int(calendars[c].size()), ++c)
            for (size_t k = 0; k < calendars[c].size(); ++k) {
                const int index = calendars[c][k];
                rankOf[size_t(index)] = int(k);
                heardAt[size_t(index)] = placed + int(k);
                if (!early[size_t(index)])
                    restOf[c].push_back(index);
            }
    // Per calendar, the tracks left to this thread that arrived in the minute, in its order.
    std::vector<int> restArrived[kCalendars];
    // A calendar's busy tracks of the minute in its order, as a pass over all of them finds
    // them (those walked on the threads with a trade to tell, the rest with an arrival): the
    // waves' lists and the rest's arrivals, each in that order, merged, each given to take(index).
    std::vector<const int*> heads(walked.size() + 1), ends(walked.size() + 1);
    constexpr ptrdiff_t kAheadBusy = 24;
    auto busyInOrder = [&](int c, auto&& take) {
        const size_t lists = walked.size() + 1, rest = walked.size();
        for (size_t k = 0; k < rest; ++k) {
            heads[k] = walked[k].data() + walkedSpans[k][size_t(c)];
            ends[k] = walked[k].data() + walkedSpans[k][size_t(c) + 1];
        }
        heads[rest] = restArrived[c].data();
        ends[rest] = restArrived[c].data() + restArrived[c].size();
        auto next = [&](size_t list) {
            while (list < rest && heads[list] != ends[list] && !pending[size_t(*heads[list])].traded)
                ++heads[list];
        };
        for (size_t list = 0; list < lists; ++list)
            next(list);
        for (;;) {
            // The first wave's tracks (most of them) up to the first of the other lists' heads.
            size_t other = lists;
            for (size_t list = 1; list < lists; ++list)
                if (heads[list] != ends[list]
                    && (other == lists || rankOf[size_t(*heads[list])] < rankOf[size_t(*heads[other])]))
                    other = list;
            const int bound = other == lists ? std::numeric_limits<int>::max() : rankOf[size_t(*heads[other])];
            // As next(0), the tracks' minutes asked of the memory a few ahead (made on the other
            // threads, they are seldom at hand).
            const int* at = heads[0];
            const int* const end = ends[0];
            while (at != end && rankOf[size_t(*at)] < bound) {
                take(*at++);
                for (; at != end; ++at) {
                    if (end - at > kAheadBusy)
                        prefetchLines(&pending[size_t(at[kAheadBusy])], 1);
                    if (pending[size_t(*at)].traded)
                        break;
                }
            }
            heads[0] = at;
            if (other == lists)
                return;
            take(*heads[other]++);
            next(other);
        }
    };
    // The day of each calendar's last move is kept at hand beside the current one: every track's
    // first move on the threads looks back to it.
    if (threads > 1)
        for (int c = 0; c < kCalendars; ++c)
            if (!earlyOf[c].empty())
                m_clock->keepSpareFrame(c, lastOf[c]);

    // On several threads, a minute's busy tracks (all made) wait in toHear, in the order they are
    // heard, until the listeners hear them: while the other threads make the next minute's
    // stocks of their own, where every listener may hear on this thread meanwhile (those on any
    // thread read only the quote of the trade they hear, the others' trades are held). A stock
    // heard in the minute has its next minute made only once the listeners are past it
    // (heardBelow: every track placed before it in that order is heard), so each hears its quote
    // as it stood at the minute's end.
    bool mayHearBeside = true;
    for (const Listener& listener : m_tradeListeners)
        mayHearBeside = mayHearBeside && (listener.anyThread || m_holdTrades);
    std::vector<int> toHear, handOut, heardLater;
    // The tracks in toHear are marked with its stamp (the others' next minute need not wait).
    std::vector<quint32> toHearStamp(threads > 1 ? m_tracks.size() : 0);
    quint32 hearingStamp = 0;
    std::atomic<int> heardBelow{std::numeric_limits<int>::max()};
    bool gated = false; // the stocks being made wait for heardBelow
    constexpr size_t kHeardStep = 16;
    auto hearMade = [&] {
        for (size_t k = 0; k < toHear.size(); ++k) {
            fetchHeardAhead(toHear, k);
            const int index = toHear[k];
            hearPending(index, pending[size_t(index)]);
            // Told every few tracks (a line of memory the other threads read: written at every
            // track, it would be taken from them each time). Stored in the single total order, so
            // that the notification sees a thread that went to sleep on the value before.
            if (gated && ((k + 1) % kHeardStep == 0 || k + 1 == toHear.size())) {
                heardBelow.store(k + 1 < toHear.size() ? heardAt[size_t(toHear[k + 1])] : std::numeric_limits<int>::max(),
                                 std::memory_order_seq_cst);
                heardBelow.notify_all();
            }
        }
        toHear.clear();
    };
    auto waitHeard = [&](int place) {
        spinWhile([&] { return heardBelow.load(std::memory_order_acquire) <= place; });
        for (int seen = heardBelow.load(std::memory_order_acquire); seen <= place;
             seen = heardBelow.load(std::memory_order_acquire))
            heardBelow.wait(seen, std::memory_order_acquire);
    };
    // A roll of a calendar's day or an auction changes quotes and may be heard: the minute made
    // before is heard first.
    auto rollsOrMatches = [&](qint64 ms) {
        if (!m_auctions.empty() && m_auctions.front().first <= ms)
            return true;
        for (int c = 0; c < kCalendars; ++c)
            if (!(ms < m_nextRollMs[c] && m_nextRollMs[c] > 0))
                return true;
        return false;
    };

    // Where the listeners may hear beside the threads, a minute's busy tracks are merged into
    // toHear (and marked) on another thread, while this one goes on to the next minute up to
    // its hand-out (its arrivals; a roll or an auction before, which may be heard, waits for
    // the merge). mergedOf: the calendars trading in the minute merged.
    std::array<bool, kCalendars> mergedOf{};
    const std::function<void(size_t)> mergeBusy = [&](size_t k) {
        if (k != 0)
            return;
        for (int c = 0; c < kCalendars; ++c)
            if (mergedOf[size_t(c)])
                busyInOrder(c, [&](int index) {
                    toHear.push_back(index);
                    toHearStamp[size_t(index)] = hearingStamp;
                });
    };
    bool merging = false;
    auto merged = [&] {
        if (std::exchange(merging, false))
            crew.finish();
    };
    // The first wave's arrivals of the minute being handed out (walkedSpans[0] is the minute's
    // before until the merge is done).
    std::array<size_t, kCalendars + 1> arrivingSpans{};

    m_aggregatingTo = tail;
    for (qint64 start = first - first % kMinuteMs; start + kMinuteMs <= tail; start += kMinuteMs) {
        if (m_replayBreak)
            m_replayBreak();
        if ((merging || !toHear.empty()) && rollsOrMatches(start)) {
            merged();
            hearMade();
        }
        rollTo(start);
        runAuctions(start);
        if (!calendarMinutes(start, from, minutes))
            continue;
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(start, QTimeZone::utc());
        if (threads > 1) {
            // (Where the listeners may hear beside the threads, what is left to hear is heard
            // beside them below.)
            if (!mayHearBeside)
                hearMade();
            // Only the tracks that trade in the minute are handed out (the others' intensity
            // used), each calendar's in its order; spans[calendar] is where its own begin.
            auto arrivingOf = [&](const std::vector<int>* lists, std::array<WaveFigures, kCalendars>& figures,
                                  std::array<size_t, kCalendars + 1>& spans) {
                work.clear();
                for (int c = 0; c < kCalendars; ++c) {
                    spans[size_t(c)] = work.size();
                    if (!(minutes[c].intensity > 0))
                        continue;
                    // As arrivesWithin, without a branch (whether a track arrives is a toss-up in
                    // a busy minute): each track is written, and kept when it arrives; its need
                    // is used by the minute's mean, or by nothing (the same figure) where it
                    // arrives, the mean's bits masked off (a choice of the two figures would be
                    // made a branch again).
                    const double intensity = minutes[c].intensity;
                    const std::vector<int>& list = lists[c];
                    double* const need = figures[size_t(c)].need.data();
                    const double* const day = figures[size_t(c)].perDay.data();
                    const size_t from = work.size();
                    work.resize(from + list.size());
                    int* const out = work.data() + from;
                    size_t kept = 0;
                    for (size_t k = 0; k < list.size(); ++k) {
                        const double mean = day[k] * intensity;
                        const bool passes = mean < need[k];
                        need[k] -= std::bit_cast<double>(std::bit_cast<quint64>(mean) & (quint64(0) - quint64(passes)));
                        out[kept] = list[k];
                        kept += size_t(!passes);
                    }
                    work.resize(from + kept);
                }
                spans[kCalendars] = work.size();
            };
            for (int c = 0; c < kCalendars; ++c) {
                if (!(minutes[c].intensity > 0) || earlyOf[c].empty())
                    continue;
                // The factor days the walk of this minute reads: that of the calendar's last move
                // before the replay (made first, as a track's first move makes it on one thread)
                // and this minute's, with every day between.
                if (m_clock->factor[c].empty())
                    m_clock->factorAt(c, lastOf[c]);
                m_clock->factorAt(c, start);
            }
            arrivingOf(earlyOf, waveFigures[0], arrivingSpans);
            merged();
            walkedSpans[0] = arrivingSpans;
            const bool hearBeside = mayHearBeside && !toHear.empty();
            size_t turn = ReplayCrew::kTurn;
            // The tracks walked, in the order they are handed out.
            const std::vector<int>* handed = &work;
            auto walk = [&](size_t k) {
                const std::vector<int>& list = *handed;
                fetchListAhead(list, k, turn);
                const int index = list[k];
                if (gated && toHearStamp[size_t(index)] == hearingStamp)
                    waitHeard(heardAt[size_t(index)]);
                minuteOf(index, minutes[m_tracks[size_t(index)].market], start, at, &pending[size_t(index)]);
            };
            m_clock->shared = true;
            if (hearBeside) {
                // The minute before is heard on this thread while the others make this one: first
                // the stocks it has nothing to tell of, then the others as it is past them.
                handOut.resize(work.size());
                heardLater.resize(work.size());
                size_t fresh = 0, later = 0;
                for (const int index : work) {
                    const bool toBeHeard = toHearStamp[size_t(index)] == hearingStamp;
                    handOut[fresh] = index;
                    heardLater[later] = index;
                    fresh += size_t(!toBeHeard);
                    later += size_t(toBeHeard);
                }
                std::copy_n(heardLater.begin(), later, handOut.begin() + ptrdiff_t(fresh));
                handed = &handOut;
                const std::function<void(size_t)> job = walk;
                heardBelow.store(heardAt[size_t(toHear.front())], std::memory_order_relaxed);
                gated = true;
                crew.launch(work.size(), job, turn);
                hearMade();
                crew.finish();
                gated = false;
                handed = &work;
            } else if (!work.empty()) {
                crew.run(work.size(), walk, turn);
            }
            walked[0].swap(work);
            // A follower's minute may read hundreds of constituents: fewer at a time.
            turn = ReplayCrew::kFollowerTurn;
            for (size_t w = 0; w < followerWaves.size(); ++w) {
                arrivingOf(followerWaves[w].data(), waveFigures[w + 1], walkedSpans[w + 1]);
                if (!work.empty())
                    crew.run(work.size(), walk, turn);
                walked[w + 1].swap(work);
            }
            m_clock->shared = false;
            // The tracks left in order are made now, each in its calendar's order (what follows
            // others reads them at the minute's end); the listeners hear the minute later, each
            // calendar's tracks with something in the minute in their order: those walked
            // already with a trade to tell, the rest with an arrival.
            ++hearingStamp;
            for (int c = 0; c < kCalendars; ++c) {
                const Minute& m = minutes[c];
                mergedOf[size_t(c)] = m.intensity > 0;
                if (!(m.intensity > 0))
                    continue;
                std::vector<int>& arrived = restArrived[c];
                arrived.clear();
                for (const int index : restOf[c])
                    if (arrives(index, m))
                        arrived.push_back(index);
                for (size_t k = 0; k < arrived.size(); ++k) {
                    fetchListAhead(arrived, k, kWholeList);
                    const int index = arrived[k];
                    minuteOf(index, m, start, at, &pending[size_t(index)]);
                }
            }
            if (mayHearBeside) {
                constexpr size_t kAlone = 1; // the merge is one job: job 1 does nothing
                crew.launch(2, mergeBusy, kAlone);
                merging = true;
            } else {
                mergeBusy(0);
            }
            continue;
        }
        for (int c = 0; c < kCalendars; ++c) {
            const Minute& m = minutes[c];
            if (!(m.intensity > 0))
                continue;
            // The calendar's tracks with something in the minute, in their order.
            busy.clear();
            for (const int index : calendars[c])
                if (arrives(index, m))
                    busy.push_back(index);
            for (size_t k = 0; k < busy.size(); ++k) {
                fetchListAhead(busy, k, kWholeList);
                minuteOf(busy[k], m, start, at, nullptr);
            }
        }
    }
    // The walk numbers its trades past those of every replayed minute (made again on demand):
    // every quote's bars are read for their count, on the threads, while this one tells the last
    // minute made (where the listeners may hear beside the threads) and hands the last prices to
    // the order engine (a replay off the market's own thread leaves them to handLastPrices there).
    std::vector<qint64> replayedOf(m_tracks.size(), 0);
    const std::function<void(size_t)> countReplayed = [&](size_t k) {
        replayedOf[k] = replayedTradeCount(*m_tracks[k].quote);
    };
    merged();
    const bool countBeside = mayHearBeside || toHear.empty();
    if (countBeside)
        crew.launch(m_tracks.size(), countReplayed);
    hearMade();
    m_aggregatingTo = 0;
    warmer.stop();
    handLastPricesOnOwnThread();
    if (countBeside)
        crew.finish();
    else
        crew.run(m_tracks.size(), countReplayed);
    for (const qint64 count : replayedOf)
        m_seq = std::max(m_seq, count);
    for (size_t i = 0; i < m_tracks.size(); ++i)
        m_tracks[i].need = *needOf[i];
    m_minuteMs = tail;
    std::copy(from, from + kCalendars, m_walkFromMs);
    if (m_replayBreak)
        m_replayBreak();
    // The last minutes' stocks of their own, and what follows only them, are made on the threads too.
    if (threads > 1 && m_replayTracksOnThreads > 0) {
        m_waveOnThreads = early;
        m_onReplayThreads = [&crew](size_t count, const std::function<void(size_t)>& job) { crew.run(count, job); };
        // (Handed out one at a time: the next minute's stocks come as the minute before is told, a
        // follower may read hundreds of constituents.)
        m_launchOnReplayThreads = [&crew](size_t count, const std::function<void(size_t)>& job) {
            crew.launch(count, job, 1);
        };
        m_finishOnReplayThreads = [&crew] { crew.finish(); };
        m_madeAhead.assign(m_tracks.size(), 0);
    }
    // The trades told one by one from here on are kept on the quotes' tapes, a block of the heap
    // every few trades (and their minutes' trades are made into blocks of their own). Taken one
    // by one, this thread's heap would grow a page at a time, a call to the kernel and a fault
    // each, on the thread the tail waits on: it is grown here at once for about what they take
    // and given back to the heap as free room (its last block, at the heap's end, is kept until
    // the tail is told, so the room is not handed back to the kernel meanwhile); a thread beside
    // the tail maps its pages in ahead of the tail's writes.
    void* roomEnd = nullptr;
    RoomWarmer tailWarmer;
    if (QThread::idealThreadCount() > 1) {
        double tailTrades = 0;
        for (const Track& t : m_tracks)
            tailTrades += t.tradesPerDay * tailIntensity[t.market];
        constexpr size_t kBlock = size_t(96) << 10; // below the size the heap maps on its own
        constexpr double kBytesPerTrade = 160;
        constexpr size_t kMostBlocks = 1024;
        const size_t blocks = std::min(kMostBlocks, size_t(tailTrades * kBytesPerTrade / double(kBlock)));
        std::vector<char*> room;
        room.reserve(blocks);
        for (size_t k = 0; k < blocks; ++k)
            if (void* block = std::malloc(kBlock))
                room.push_back(static_cast<char*>(block));
        // The last one taken (at the heap's end) is kept.
        if (!room.empty()) {
            roomEnd = room.back();
            room.pop_back();
        }
        // Mapped in by their place in memory (blocks side by side as one room).
        std::vector<char*> sorted = room;
        std::sort(sorted.begin(), sorted.end());
        constexpr ptrdiff_t kBlockHeader = 64;
        for (size_t k = 0; k < sorted.size();) {
            size_t last = k;
            while (last + 1 < sorted.size() && sorted[last + 1] - (sorted[last] + kBlock) <= kBlockHeader)
                ++last;
            tailWarmer.add(sorted[k], size_t(sorted[last] + kBlock - sorted[k]));
            k = last + 1;
        }
        for (char* block : room)
            std::free(block);
        tailWarmer.start();
    }
    walkTo(QDateTime::fromMSecsSinceEpoch(toMs, QTimeZone::utc()));
    m_onReplayThreads = nullptr;
    m_launchOnReplayThreads = nullptr;
    m_finishOnReplayThreads = nullptr;
    std::vector<char>().swap(m_waveOnThreads);
    std::vector<char>().swap(m_madeAhead);
    tailWarmer.stop();
    std::free(roomEnd);
}

} // namespace backend
