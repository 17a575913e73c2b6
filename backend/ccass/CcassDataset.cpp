#include "backend/ccass/CcassDataset.h"
#include "backend/market/SplitMix64.h"

#include "backend/FixedHash.h"
#include "backend/ccass/IssuedShares.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MapPages.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

namespace backend::ccass {

namespace {

// A small seeded generator (splitmix64): the same numbers on every machine and library.
class SeededRandom {
public:
    explicit SeededRandom(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        return backend::splitMix64(m_state);
    }
    double unit() { return backend::unitOfBits(next()); } // [0, 1)
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return int(next() % quint64(n)); }
    // Whether unit() would be below p, given chanceBelow(p): told from the number itself, no
    // conversion on the way to the branch.
    bool chance(quint64 threshold) { return next() < threshold; }

private:
    quint64 m_state;
};

// The number below which unit() is below p (0 <= p < 1): unit() is a number's top 53 bits over
// 2^53, exactly, so it is below p where those bits are below p * 2^53 (exact) rounded up.
constexpr quint64 chanceBelow(double p)
{
    const double scaled = p * 0x1p53;
    quint64 top = quint64(scaled);
    if (double(top) < scaled)
        ++top;
    return top << 11;
}
// The threshold is the least number whose unit() is not below p: the one before it is.
constexpr bool splitsAt(double p)
{
    const quint64 top = chanceBelow(p) >> 11;
    return double(top) * 0x1p-53 >= p && (top == 0 || double(top - 1) * 0x1p-53 < p);
}
static_assert(chanceBelow(0.5) == 0x8000000000000000ull && chanceBelow(0.0) == 0);
static_assert(splitsAt(0.04) && splitsAt(0.15) && splitsAt(0.3) && splitsAt(0.4) && splitsAt(0.8));

// Where the records' arrays are kept: blocks of some MB, the arrays of the records laid end to
// end in them (the records of the whole market are some hundred MB made at once: taken from the
// heap array by array, the short-lived readings between them leave the heap's free room in
// pieces). The threads that make records take their room from one block until it is full: each
// making runs on threads of its own that end with it, and a block of each thread's own was left
// mostly empty at its end, a tenth of it used in a step of some dozen securities (the rest present
// all the same, below). A block goes once no record kept in it is left.
// Fresh memory comes from the kernel a fault a page at its first write: a new block's pages are
// asked for at once, in one call instead of a thousand faults.
class RecordStore {
public:
    // Room for `bytes` (aligned for 8-byte numbers), and what keeps it.
    static std::pair<std::shared_ptr<const void>, std::byte*> take(size_t bytes)
    {
        bytes = (bytes + 7) & ~size_t(7);
        if (bytes > kBlockBytes / 4) {
            auto own = std::shared_ptr<std::byte[]>(new std::byte[bytes]);
            return {own, own.get()};
        }
        Shared& shared = sharedBlock();
        const std::lock_guard lock(shared.lock);
        if (!shared.current || shared.used + bytes > kBlockBytes) {
            shared.current = block();
            shared.used = 0;
        }
        std::byte* at = shared.current.get() + shared.used;
        shared.used += bytes;
        return {shared.current, at};
    }

private:
    static constexpr size_t kBlockBytes = size_t(4) << 20;
    struct Shared {
        std::mutex lock;
        std::shared_ptr<std::byte[]> current;
        size_t used = 0;
    };
    static Shared& sharedBlock()
    {
        static Shared shared;
        return shared;
    }
    static std::shared_ptr<std::byte[]> block()
    {
        auto block = std::shared_ptr<std::byte[]>(new std::byte[kBlockBytes]);
        mapPagesIn(block.get(), kBlockBytes);
        return block;
    }
};

// The day loop's steps, each called a few times a transfer: left to itself the compiler calls
// some of them, each call then reading the day's state from memory again.
#if defined(__GNUC__)
#define QV_RECORDS_INLINE __attribute__((always_inline))
#else
#define QV_RECORDS_INLINE
#endif

bool isCcassType(const QString& dataType) { return dataType == u"10000" || dataType == u"10002"; }

} // namespace

struct CcassDataset::Series {
    QString code;
    QDate lastDay;
    // What the series was made for: the quotes' day, and whether its calendar day had passed
    // (with the moment it does). The same two give the same past bars, so a series is looked up by
    // them without reading the price history again.
    QDate today;
    bool todayIsOver = false;
    qint64 overAtMs = 0;
    // The days, shared with the other securities' series that have the same (most trade on every
    // day of their market: CcassDataset::shareDays).
    QList<QDate> days;
    QList<double> closes;
    QList<qint64> volumes;
    // The issued total by runs of days: from day `first` on, `shares` (nearly always one run).
    struct IssuedRun {
        int first = 0;
        qint64 shares = 0;
    };
    std::vector<IssuedRun> issued;
    qint64 issuedOn(int day) const
    {
        const auto after = std::upper_bound(issued.begin(), issued.end(), day,
                                            [](int d, const IssuedRun& run) { return d < run.first; });
        return after == issued.begin() ? 0 : std::prev(after)->shares;
    }
    int participants = 0;
    // The holdings, kept compact: only transfers change them, so a day's row is the row of the
    // last kept day at or before it (every kRowEvery-th day) with the transfers of the days after
    // that one applied. Each day's transfers lie in one run of the arrays, from moveStart[day]
    // to moveStart[day + 1].
    static constexpr int kRowEvery = 16;
    // The arrays are kept in the store's memory (RecordStore), held by `store`.
    std::shared_ptr<const void> store;
    const qint64* rows = nullptr; // (day / kRowEvery) * participants + participant
    const quint32* moveStart = nullptr;
    // A transfer's shares in hundreds (nearly all are whole hundreds), or kOddShares where they
    // are not (or are too many), their number then in oddShares, by the transfer's index.
    static constexpr quint32 kOddShares = 0xFFFFFFFFu;
    const quint32* moveHundreds = nullptr;
    std::vector<std::pair<quint32, qint64>> oddShares;
    // Each transfer's participant indexes (or kOutside) as a byte each, from's the lower.
    const quint16* moveFromTo = nullptr;
    int moveFrom(quint32 i) const { return qint8(moveFromTo[i] & 0xFF); }
    int moveTo(quint32 i) const { return qint8(moveFromTo[i] >> 8); }

    qint64 sharesOf(quint32 i) const
    {
        const quint32 hundreds = moveHundreds[i];
        if (hundreds != kOddShares) [[likely]]
            return qint64(hundreds) * 100;
        const auto odd = std::lower_bound(oddShares.begin(), oddShares.end(), i,
                                          [](const std::pair<quint32, qint64>& o, quint32 index) { return o.first < index; });
        return odd->second;
    }

    int dayCount() const { return int(days.size()); }
    // The day's holdings into out (participants of them).
    void rowOf(int day, qint64* out) const
    {
        const int kept = day / kRowEvery;
        const qint64* row = rows + size_t(kept) * size_t(participants);
        std::copy(row, row + participants, out);
        for (quint32 i = moveStart[size_t(kept) * kRowEvery + 1]; i < moveStart[size_t(day) + 1]; ++i) {
            const qint64 shares = sharesOf(i);
            const int from = moveFrom(i), to = moveTo(i);
            if (from != kOutside)
                out[from] -= shares;
            if (to != kOutside)
                out[to] += shares;
        }
    }
    qint64 holdingOf(int day, int participant) const
    {
        const int kept = day / kRowEvery;
        qint64 held = rows[size_t(kept) * size_t(participants) + size_t(participant)];
        for (quint32 i = moveStart[size_t(kept) * kRowEvery + 1]; i < moveStart[size_t(day) + 1]; ++i) {
            if (moveFrom(i) == participant)
                held -= sharesOf(i);
            if (moveTo(i) == participant)
                held += sharesOf(i);
        }
        return held;
    }
};

CcassDataset::CcassDataset(const SimulatedMarket& market, const PriceHistory& history, std::function<QDateTime()> now)
    : m_market(market), m_history(history), m_now(std::move(now))
{
}

CcassDataset::~CcassDataset() = default;

QDate CcassDataset::clockDate(const SimSecurity& security) const
{
    return m_now ? m_now().toTimeZone(LiveMarket::zoneOf(security)).date() : m_history.today(security);
}

QString CcassDataset::bareCode(const SimSecurity& security)
{
    const QString& c = security.code;
    return c.endsWith(u".HK", Qt::CaseInsensitive) ? c.left(c.size() - 3) : c;
}

const SimSecurity* CcassDataset::security(const QString& code) const
{
    if (code.isEmpty())
        return nullptr;
    const QString bare = code.endsWith(u".HK", Qt::CaseInsensitive) ? code.left(code.size() - 3) : code;
    const QString full = bare + QStringLiteral(".HK");
    const SimSecurity* s = m_market.find(full);
    return s && isCcassType(s->dataType) ? s : nullptr;
}

QList<const SimSecurity*> CcassDataset::securities() const
{
    const QList<SimSecurity>& all = m_market.securities();
    if (all.constData() == m_listedFrom && all.size() == m_listedCount)
        return m_listed;
    QList<const SimSecurity*> out;
    for (const SimSecurity& s : all)
        if (isCcassType(s.dataType) && !s.coming)
            out.append(&s);
    m_listed = out;
    m_listedFrom = all.constData();
    m_listedCount = all.size();
    return out;
}

// The reading of a security's price history its records are made from: taken on the market's
// thread, read by the making anywhere.
struct CcassDataset::Source {
    QString code;
    QDate today;
    bool todayIsOver = false;
    qint64 overAtMs = 0;
    QList<QDate> days;
    QList<double> closes;
    QList<qint64> volumes;
    QList<qint64> issued;
    // Left to the making, where the dataset reads off the loop: the security (a copy: the
    // security data may grow meanwhile) and the reading of its price history; the bars above
    // are then read there.
    std::shared_ptr<const SimSecurity> security;
    std::shared_ptr<const OffLoopReading> reading;
    QDate lastDay() const { return days.isEmpty() ? QDate() : days.last(); }
};

bool CcassDataset::OffLoopReading::read(const std::function<void(const PriceHistory&)>& read) const
{
    const std::shared_lock lock(m_lock);
    if (m_closed)
        return false;
    // A history of the reading's own: the histories' caches are not shared between threads.
    const PriceHistory history(m_market, m_calendars);
    read(history);
    return true;
}

void CcassDataset::OffLoopReading::close()
{
    const std::unique_lock lock(m_lock);
    m_closed = true;
}

const CcassDataset::Series* CcassDataset::current(const SimSecurity& security, QDate* today) const
{
    *today = m_history.today(security);
    const auto cached = m_cache.constFind(security.code);
    if (cached == m_cache.constEnd())
        return nullptr;
    const Series& c = *cached.value();
    if (c.today != *today)
        return nullptr;
    if (m_now && (m_now().toMSecsSinceEpoch() >= c.overAtMs) != c.todayIsOver)
        return nullptr;
    return &c;
}

std::shared_ptr<const CcassDataset::Source> CcassDataset::sourceOf(const SimSecurity& security, const QDate& today) const
{
    auto source = std::make_shared<Source>();
    source->code = security.code;
    source->today = today;
    const QTimeZone zone = LiveMarket::zoneOf(security);
    source->todayIsOver = m_now && m_now().toTimeZone(zone).date() > today;
    source->overAtMs = today.addDays(1).startOfDay(zone).toMSecsSinceEpoch();
    // The closes alone: the whole day bars of every CCASS security, kept by the history, would
    // hold more than the records made from them.
    readBars(*source, security, m_history.closingBars(security));
    return source;
}

void CcassDataset::readBars(Source& source, const SimSecurity& security, const QList<HistoryBar>& bars)
{
    source.days.reserve(bars.size());
    source.closes.reserve(bars.size());
    source.volumes.reserve(bars.size());
    source.issued.reserve(bars.size());
    for (const HistoryBar& b : bars) {
        if (b.date > source.today || (b.date == source.today && !source.todayIsOver) || b.close <= 0)
            continue;
        source.days.append(b.date);
        source.closes.append(b.close);
        source.volumes.append(b.volume);
        source.issued.append(issuedShares(security, b.date));
    }
}

bool CcassDataset::stillCurrent(const Source& source) const
{
    const auto cached = m_cache.constFind(source.code);
    if (cached == m_cache.constEnd() || cached.value()->lastDay != source.lastDay())
        return false;
    // The same past days: the records stand, now for this day.
    Series& c = *cached.value();
    c.today = source.today;
    c.todayIsOver = source.todayIsOver;
    c.overAtMs = source.overAtMs;
    return true;
}

const CcassDataset::Series* CcassDataset::series(const SimSecurity& security) const
{
    // Every accessor comes here, many times an answer: records made for the same day are taken as
    // they are.
    QDate today;
    if (const Series* made = current(security, &today))
        return made;
    const std::shared_ptr<const Source> source = sourceOf(security, today);
    if (stillCurrent(*source))
        return m_cache.value(security.code).get();
    std::shared_ptr<Series> s = make(*source);
    shareDays(*s);
    m_cache.insert(security.code, s);
    return s.get();
}

CcassDataset::Pending CcassDataset::unmade(const QList<const SimSecurity*>& securities, qint64 budgetMs, qsizetype* from) const
{
    Pending pending;
    QElapsedTimer reading;
    reading.start();
    qsizetype i = from ? std::clamp<qsizetype>(*from, 0, securities.size()) : 0;
    for (; i < securities.size(); ++i) {
        if (!m_reading && budgetMs >= 0 && !pending.isEmpty() && reading.elapsed() >= budgetMs)
            break;
        const SimSecurity* security = securities.at(i);
        QDate today;
        if (current(*security, &today))
            continue;
        if (m_reading) {
            // Only what the reading needs of this thread; the bars are read by make().
            auto source = std::make_shared<Source>();
            source->code = security->code;
            source->today = today;
            const QTimeZone zone = LiveMarket::zoneOf(*security);
            source->todayIsOver = m_now && m_now().toTimeZone(zone).date() > today;
            source->overAtMs = today.addDays(1).startOfDay(zone).toMSecsSinceEpoch();
            source->security = std::make_shared<const SimSecurity>(*security);
            source->reading = m_reading;
            pending.sources.push_back(std::move(source));
            continue;
        }
        std::shared_ptr<const Source> source = sourceOf(*security, today);
        if (!stillCurrent(*source))
            pending.sources.push_back(std::move(source));
    }
    if (from)
        *from = i;
    return pending;
}

namespace {

// The threads the records of `count` securities are made on: several when there are many (a
// price history's reading is the larger share), each taking the next source until none is left.
size_t makingThreads(size_t count)
{
    const size_t perThread = 8;
    return std::min<size_t>(size_t(std::clamp(QThread::idealThreadCount(), 1, 8)), (count + perThread - 1) / perThread);
}

} // namespace

std::shared_ptr<void> CcassDataset::goFirst(const Pending& pending)
{
    for (const std::shared_ptr<const Source>& source : pending.sources)
        if (source->reading)
            return source->reading->goFirst(int(makingThreads(pending.sources.size())));
    return nullptr;
}

CcassDataset::Made CcassDataset::make(const Pending& pending)
{
    const size_t count = pending.sources.size();
    std::vector<std::shared_ptr<Series>> made(count);
    // Each source on its own: the price history read where it is left to the making (none once
    // the reading is closed), then the records.
    auto makeOne = [&](size_t i) {
        const Source& source = *pending.sources[i];
        if (!source.reading) {
            made[i] = make(source);
            return;
        }
        Source read = source;
        // (The reading's history is for these bars alone: only their closes and volumes are made.)
        const auto readCloses = [&](const PriceHistory& history) { readBars(read, *source.security, history.closingBars(*source.security)); };
        if (source.reading->read(readCloses))
            made[i] = make(read);
    };
    const size_t threads = makingThreads(count);
    if (threads <= 1) {
        for (size_t i = 0; i < count; ++i)
            makeOne(i);
    } else {
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t i = next++; i < count; i = next++)
                makeOne(i);
        };
        std::vector<std::thread> helpers;
        helpers.reserve(threads - 1);
        for (size_t t = 1; t < threads; ++t)
            helpers.emplace_back(work);
        work();
        for (std::thread& helper : helpers)
            helper.join(); // what they made is seen here
    }
    Made out;
    out.series.reserve(count);
    for (std::shared_ptr<Series>& s : made)
        if (s)
            out.series.push_back(std::move(s));
    return out;
}

void CcassDataset::adopt(const Made& made) const
{
    for (const std::shared_ptr<Series>& s : made.series) {
        const SimSecurity* security = m_market.find(s->code);
        if (!security)
            continue;
        QDate today;
        if (current(*security, &today))
            continue; // made meanwhile
        const bool over = m_now && m_now().toMSecsSinceEpoch() >= s->overAtMs;
        if (s->today == today && over == s->todayIsOver) {
            shareDays(*s);
            m_cache.insert(s->code, s); // else the day moved on while they were made
        }
    }
}

void CcassDataset::shareDays(Series& series) const
{
    const QList<QDate>& days = series.days;
    if (days.isEmpty())
        return;
    for (const QList<QDate>& kept : std::as_const(m_dayLists))
        if (kept.constData() == days.constData() || (kept.size() == days.size() && kept.last() == days.last() && kept == days)) {
            series.days = kept;
            return;
        }
    // Lists of days gone by are let go now and then (the series that share them keep them).
    if (m_dayLists.size() >= kDayListsKept)
        m_dayLists.clear();
    m_dayLists.append(days);
}

void CcassDataset::adoptFrom(const CcassDataset& other) const
{
    Made made;
    for (const std::shared_ptr<Series>& s : std::as_const(other.m_cache))
        made.series.push_back(s);
    adopt(made);
}

std::shared_ptr<CcassDataset::Series> CcassDataset::make(const Source& source)
{
    auto s = std::make_shared<Series>();
    s->code = source.code;
    s->lastDay = source.lastDay();
    s->today = source.today;
    s->todayIsOver = source.todayIsOver;
    s->overAtMs = source.overAtMs;
    s->days = source.days;
    s->closes = source.closes;
    s->volumes = source.volumes;
    for (qsizetype d = 0; d < source.issued.size(); ++d)
        if (s->issued.empty() || s->issued.back().shares != source.issued.at(d))
            s->issued.push_back({int(d), source.issued.at(d)});
    constexpr int n = kParticipantCount;
    static_assert(n < 127, "indexes kept as 8 bits");
    Q_ASSERT(participants().size() == n);
    s->participants = n;
    const int dayCount = int(source.days.size());
    // The kept rows and the transfers (some eight a day) are gathered in the thread's own arrays,
    // kept from one security to the next, and laid in the store at their size once all are made.
    struct Moves {
        std::vector<qint64> rows;
        std::vector<quint32> start;
        std::vector<quint32> hundreds;
        // (Series::moveFromTo: written as bytes, each store could be any memory to the compiler,
        // the day's state read again after it.)
        std::vector<quint16> fromTo;
    };
    thread_local Moves moves;
    moves.rows.clear();
    moves.start.assign(size_t(dayCount) + 1, 0);
    // A day makes at most 8 blocks of at most 4 transfers, one to or from outside CCASS and one
    // shortfall: room for a day's more is made before each day, so none is checked for room.
    constexpr size_t kMostADay = 34;
    size_t count = 0; // of the transfers made
    // The transfers are written through these, kept in registers (written through the arrays
    // themselves, their own places could be any memory to the compiler, read again after every
    // transfer).
    quint32* hundredsAt = moves.hundreds.data();
    quint16* fromToAt = moves.fromTo.data();
    size_t capacity = moves.hundreds.size();
    auto roomForADay = [&] {
        if (capacity < count + kMostADay) {
            capacity = std::max(count + kMostADay, size_t(dayCount) * 10);
            moves.hundreds.resize(capacity);
            moves.fromTo.resize(capacity);
            hundredsAt = moves.hundreds.data();
            fromToAt = moves.fromTo.data();
        }
    };
    auto move = [&](int from, int to, qint64 shares) QV_RECORDS_INLINE {
        Q_ASSERT(count < capacity);
        if (shares >= 0 && shares % 100 == 0 && shares / 100 < qint64(Series::kOddShares)) [[likely]] {
            hundredsAt[count] = quint32(shares / 100);
        } else {
            s->oddShares.emplace_back(quint32(count), shares);
            hundredsAt[count] = Series::kOddShares;
        }
        fromToAt[count] = quint16(quint8(from) | quint8(to) << 8);
        ++count;
    };

    const quint32 codeSeed = fixedTextHash(source.code);
    SeededRandom setup(quint64(codeSeed) << 17 | 0x5EED);
    // The opening split: custodians hold most, a long tail of brokers, some hold nothing.
    QList<QPair<double, int>> scored;
    for (int p = 0; p < n; ++p) {
        const Participant::Kind kind = participants().at(p).kind;
        const double bias = kind == Participant::Custodian ? 3.0 : kind == Participant::OtherIntermediary ? 0.4 : 1.0;
        scored.append({setup.unit() * bias, p});
    }
    std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const int holders = n - 4 - setup.below(6);
    QList<double> weight(n, 0.0);
    double weightSum = 0;
    for (int rank = 0; rank < holders; ++rank) {
        weight[scored.at(rank).second] = 1.0 / std::pow(rank + 1.0, 1.25);
        weightSum += weight[scored.at(rank).second];
    }
    const double inCcass = setup.between(0.55, 0.92);
    QList<double> cumulative(n, 0.0);
    for (int p = 0; p < n; ++p)
        cumulative[p] = (p > 0 ? cumulative[p - 1] : 0.0) + weight[p] / weightSum;
    // The first participant whose cumulative weight is above u (the last when none is), as
    // std::upper_bound finds it: the count of cumulative weights not above u (they rise). Many
    // calls a day: a guide of kGuides equal slices of [0, 1) holds, for each slice, the count of
    // weights not above its lower end, so the count for u is found a step or two past its slice's
    // (u * kGuides is exact, a power of two, so u lies within the slice it names); in a slice
    // with no weight inside (the count at its upper end the same), without a step.
    constexpr int kGuides = 2048;
    const double* const bounds = cumulative.constData();
    std::array<int, kGuides + 1> guide{};
    for (int g = 0, below = 0; g <= kGuides; ++g) {
        const double lower = double(g) / kGuides;
        while (below < n && bounds[below] <= lower)
            ++below;
        guide[size_t(g)] = below;
    }
    // The pick for u = unitOfBits(bits): its slice, u * kGuides truncated, is the number's top
    // bits (u is its top 53 bits over 2^53, exactly), so u itself is made only in a slice with a
    // weight inside.
    static_assert(kGuides == 1 << 11);
    auto pickByWeight = [&](quint64 bits) QV_RECORDS_INLINE {
        const size_t slice = size_t(bits >> (64 - 11));
        int first = guide[slice];
        if (guide[slice + 1] != first) {
            const double u = backend::unitOfBits(bits);
            while (first < n && bounds[first] <= u)
                ++first;
        }
        return first == n ? n - 1 : first;
    };

    // The holdings of the day being made (each day starts from the day before's); `held` their sum.
    std::vector<qint64> row(size_t(n), 0);
    qint64* today = row.data();
    qint64 held = 0;
    for (int d = 0; d < dayCount; ++d) {
        const QDate day = source.days.at(d);
        const qint64 total = source.issued.at(d);
        moves.start[size_t(d)] = quint32(count);
        roomForADay();
        if (d == 0) {
            for (int p = 0; p < n; ++p) {
                today[p] = qint64(std::floor(double(total) * inCcass * weight[p] / weightSum));
                held += today[p];
            }
            moves.rows.insert(moves.rows.end(), row.begin(), row.end());
            continue;
        }
        // Shares the issued total gained or lost since the day before come and go outside CCASS.
        qint64 out = total - held;
        if (out < 0) {
            // A smaller total: the shortfall leaves the largest holder.
            const int top = int(std::max_element(today, today + n) - today);
            today[top] += out;
            held += out;
            move(top, kOutside, -out);
            out = 0;
        }
        SeededRandom rng((quint64(codeSeed) << 32) ^ quint64(day.toJulianDay()) * 0x2545F4914F6CDD1Dull);
        auto pickHolder = [&]() QV_RECORDS_INLINE {
            for (int tries = 0; tries < 8; ++tries) {
                const int p = rng.below(n);
                if (today[p] > 0)
                    return p;
            }
            return int(std::max_element(today, today + n) - today);
        };
        // Receivers mostly by the opening split, so the big custodians stay big over the years.
        // (Either way the receiver takes one number more: both picks are made of it and one is
        // kept, no branch on the choice.)
        auto pickReceiver = [&](int from) QV_RECORDS_INLINE {
            const int anyone = -int(rng.chance(chanceBelow(0.15)));
            const quint64 bits = rng.next();
            const int uniform = int(bits % quint64(n));
            const int weighted = pickByWeight(bits);
            int to = weighted ^ ((uniform ^ weighted) & anyone);
            if (to == from)
                to = to + 1 == n ? 0 : to + 1;
            return to;
        };
        // A transfer's shares are whole hundreds: their count of hundreds is what is kept. At most
        // the holding moves; it nearly always suffices, and the count is then told from the
        // shares alone, not waiting on the holding the transfer before left.
        auto transfer = [&](int from, int to, qint64 shares) QV_RECORDS_INLINE {
            qint64 hundreds = shares / 100;
            if (shares > today[from]) [[unlikely]]
                hundreds = today[from] / 100;
            if (hundreds <= 0 || from == to)
                return;
            shares = hundreds * 100;
            today[from] -= shares;
            today[to] += shares;
            Q_ASSERT(count < capacity);
            if (hundreds < qint64(Series::kOddShares)) [[likely]] {
                hundredsAt[count] = quint32(hundreds);
            } else {
                s->oddShares.emplace_back(quint32(count), shares);
                hundredsAt[count] = Series::kOddShares;
            }
            fromToAt[count] = quint16(quint8(from) | quint8(to) << 8);
            ++count;
        };
        // A block is not always one seller's to one buyer: a holder's sale may go to several
        // participants (spread over `parts`), and a buyer may gather from several (the seller's
        // part and parts - 1 others'), so a day's largest increases and largest decreases are
        // not one list's two sides; else the block goes whole to one receiver.
        auto spread = [&]<int parts>(int from, qint64 shares) QV_RECORDS_INLINE {
            for (int k = 0; k < parts; ++k)
                transfer(from, pickReceiver(from), shares / parts);
        };
        auto gather = [&]<int parts>(int from, qint64 shares) QV_RECORDS_INLINE {
            const int to = pickReceiver(from);
            transfer(from, to, shares / parts);
            for (int k = 1; k < parts; ++k) {
                const int other = pickHolder();
                transfer(other, to, qint64(double(today[other]) * rng.between(0.001, 0.02)));
            }
        };
        const int blocks = 3 + rng.below(6);
        for (int i = 0; i < blocks; ++i) {
            const int from = pickHolder();
            // Now and then a large block changes custodian.
            const bool large = rng.chance(chanceBelow(0.04));
            const double least = large ? 0.05 : 0.001, span = large ? 0.25 - 0.05 : 0.02 - 0.001;
            const double share = least + span * rng.unit();
            const qint64 shares = std::min(today[from], qint64(double(today[from]) * share) / 100 * 100);
            if (shares <= 0)
                continue;
            const quint64 shape = rng.next(); // spread below 0.4, gather below 0.8, else whole
            const int parts = 2 + rng.below(3);
            // One jump to the block's own steps, whatever its shape and parts.
            switch (shape < chanceBelow(0.4) ? parts : shape < chanceBelow(0.8) ? 3 + parts : 0) {
            case 2: spread.operator()<2>(from, shares); break;
            case 3: spread.operator()<3>(from, shares); break;
            case 4: spread.operator()<4>(from, shares); break;
            case 5: gather.operator()<2>(from, shares); break;
            case 6: gather.operator()<3>(from, shares); break;
            case 7: gather.operator()<4>(from, shares); break;
            default: transfer(from, pickReceiver(from), shares); break;
            }
        }
        if (rng.chance(chanceBelow(0.3))) {
            const bool in = rng.chance(chanceBelow(0.5));
            const qint64 size = qint64(double(total) * rng.between(0.0002, 0.004)) / 100 * 100;
            if (in && out > 0) {
                const int to = rng.below(n);
                const qint64 shares = std::min(out, size);
                today[to] += shares;
                held += shares;
                out -= shares;
                move(kOutside, to, shares);
            } else if (!in) {
                const int from = pickHolder();
                const qint64 shares = std::min(today[from], size);
                if (shares > 0) {
                    today[from] -= shares;
                    held -= shares;
                    out += shares;
                    move(from, kOutside, shares);
                }
            }
        }
        if (d % Series::kRowEvery == 0)
            moves.rows.insert(moves.rows.end(), row.begin(), row.end());
    }
    moves.start[size_t(dayCount)] = quint32(count);
    const size_t rowBytes = moves.rows.size() * sizeof(qint64);
    const size_t startBytes = moves.start.size() * sizeof(quint32);
    auto [store, room] = RecordStore::take(rowBytes + startBytes + count * (sizeof(quint32) + 2));
    auto lay = [at = room](const auto& v, size_t size) mutable {
        using T = typename std::decay_t<decltype(v)>::value_type;
        T* to = reinterpret_cast<T*>(at);
        std::copy(v.begin(), v.begin() + qsizetype(size), to);
        at += size * sizeof(T);
        return to;
    };
    // Eight-byte numbers first, then four, then two: each array aligned for its numbers.
    s->rows = lay(moves.rows, moves.rows.size());
    s->moveStart = lay(moves.start, moves.start.size());
    s->moveHundreds = lay(moves.hundreds, count);
    s->moveFromTo = lay(moves.fromTo, count);
    s->store = std::move(store);
    return s;
}

CcassDataset::View CcassDataset::view(const SimSecurity& security) const { return View(security, *series(security)); }

const QList<QDate>& CcassDataset::View::days() const { return m_series->days; }

int CcassDataset::View::dayIndex(const QDate& date) const
{
    const QList<QDate>& days = m_series->days;
    if (!date.isValid() || days.isEmpty() || date < days.first())
        return -1;
    if (date >= days.last())
        return int(days.size()) - 1;
    const auto it = std::upper_bound(days.begin(), days.end(), date);
    return int(it - days.begin()) - 1;
}

qint64 CcassDataset::View::issued(int day) const
{
    return day >= 0 && day < m_series->days.size() ? m_series->issuedOn(day) : issuedShares(*m_security);
}

std::span<const qint64> CcassDataset::View::holdings(int day) const
{
    if (day < 0 || day >= m_series->days.size())
        return {};
    const size_t n = size_t(m_series->participants);
    for (int slot = 0; slot < 2; ++slot)
        if (m_rowDay[slot] == day)
            return {m_rows[slot].data(), n};
    const int slot = m_nextRow;
    m_nextRow = 1 - slot;
    m_rows[slot].resize(n);
    m_series->rowOf(day, m_rows[slot].data());
    m_rowDay[slot] = day;
    return {m_rows[slot].data(), n};
}

QList<QDate> CcassDataset::days(const SimSecurity& security) const { return series(security)->days; }

int CcassDataset::dayIndex(const SimSecurity& security, const QDate& date) const { return view(security).dayIndex(date); }

qint64 CcassDataset::issued(const SimSecurity& security, int day) const { return view(security).issued(day); }

double CcassDataset::close(const SimSecurity& security, int day) const
{
    const Series* s = series(security);
    return day >= 0 && day < s->closes.size() ? s->closes.at(day) : 0;
}

qint64 CcassDataset::volume(const SimSecurity& security, int day) const
{
    const Series* s = series(security);
    return day >= 0 && day < s->volumes.size() ? s->volumes.at(day) : 0;
}

QList<qint64> CcassDataset::holdings(const SimSecurity& security, int day) const
{
    const Series* s = series(security);
    QList<qint64> row(s->participants, 0);
    if (day >= 0 && day < s->days.size())
        s->rowOf(day, row.data());
    return row;
}

qint64 CcassDataset::holding(const SimSecurity& security, int day, int participant) const
{
    const Series* s = series(security);
    if (day < 0 || day >= s->days.size() || participant < 0 || participant >= s->participants)
        return 0;
    return s->holdingOf(day, participant);
}

qint64 CcassDataset::outside(const SimSecurity& security, int day) const
{
    qint64 held = 0;
    for (qint64 h : holdings(security, day))
        held += h;
    return issued(security, day) - held;
}

QList<CcassDataset::Transfer> CcassDataset::transfers(const SimSecurity& security, int day) const
{
    const Series* s = series(security);
    QList<Transfer> out;
    if (day < 0 || day >= s->days.size())
        return out;
    const quint32 first = s->moveStart[size_t(day)], end = s->moveStart[size_t(day) + 1];
    out.reserve(qsizetype(end - first));
    for (quint32 i = first; i < end; ++i)
        out.append({s->moveFrom(i), s->moveTo(i), s->sharesOf(i)});
    return out;
}

QList<int> CcassDataset::ranking(const SimSecurity& security, int day) const
{
    const QList<qint64> h = holdings(security, day);
    QList<int> order;
    for (int p = 0; p < h.size(); ++p)
        if (h.at(p) > 0)
            order.append(p);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return h.at(a) > h.at(b); });
    return order;
}

double CcassDataset::percent(const SimSecurity& security, int day, qint64 shares) const
{
    const qint64 total = issued(security, day);
    return total > 0 ? double(shares) / double(total) * 100.0 : 0;
}

QString percentText(double percent)
{
    // A change too small to show is no change: not "-0.00".
    const QString text = QString::number(percent, 'f', 2);
    return text == u"-0.00" ? QStringLiteral("0.00") : text;
}

} // namespace backend::ccass
