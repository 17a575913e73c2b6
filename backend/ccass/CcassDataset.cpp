#include "backend/ccass/CcassDataset.h"
#include "backend/ccass/CcassHoldingsWalk.h"

#include "backend/FixedHash.h"
#include "backend/ccass/IssuedShares.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MapPages.h"
#include "backend/market/PrefetchLines.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <QThread>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <numeric>
#include <thread>

namespace backend::ccass {

namespace {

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


bool isCcassType(const QString& dataType) { return dataType == u"10000" || dataType == u"10002"; }

// A kept row's numbers, packed: `width` bits from bit `bit` of the packed bytes (with eight bytes
// of room after the last), and the writing of them (a number of `width` bits) into zeroed bytes.
quint64 bitsAt(const std::byte* packed, size_t bit, unsigned width)
{
    const std::byte* at = packed + bit / 8;
    const unsigned shift = unsigned(bit % 8);
    quint64 v = qFromLittleEndian<quint64>(at) >> shift;
    if (shift + width > 64)
        v |= quint64(std::to_integer<quint8>(at[8])) << (64 - shift);
    return width >= 64 ? v : v & ((quint64(1) << width) - 1);
}

void putBits(std::byte* packed, size_t bit, unsigned width, quint64 v)
{
    if (width == 0)
        return;
    std::byte* at = packed + bit / 8;
    const unsigned shift = unsigned(bit % 8);
    qToLittleEndian(qFromLittleEndian<quint64>(at) | v << shift, at);
    if (shift + width > 64)
        at[8] |= std::byte(quint8(v >> (64 - shift)));
}

// Integers packed to the bits their span needs: the i-th is base plus the `width` bits at bit
// first + i * stride of the packed bytes.
struct PackedNumbers {
    qint64 base = 0;
    quint32 first = 0;
    quint16 stride = 0;
    quint8 width = 0;
    qint64 at(const std::byte* packed, size_t i) const
    {
        return base + qint64(bitsAt(packed, first + i * stride, width));
    }
    // The packing of `count` numbers (every step-th from `from`), laid from bit `first` a stride
    // apart (their width where none is given).
    static PackedNumbers over(const qint64* from, size_t count, size_t step, size_t first, unsigned stride)
    {
        PackedNumbers p;
        qint64 least = count > 0 ? from[0] : 0, most = least;
        for (size_t i = 1; i < count; ++i) {
            least = std::min(least, from[i * step]);
            most = std::max(most, from[i * step]);
        }
        p.base = least;
        p.width = quint8(std::bit_width(quint64(most) - quint64(least)));
        p.first = quint32(first);
        p.stride = quint16(stride > 0 ? stride : p.width);
        return p;
    }
    void write(std::byte* packed, const qint64* from, size_t count, size_t step) const
    {
        for (size_t i = 0; i < count; ++i)
            putBits(packed, first + i * stride, width, quint64(from[i * step]) - quint64(base));
    }
};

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
    // Told apart from every other series made (the days a dataset worked out are kept by it).
    quint64 serial = 0;
    // The days, shared with the other securities' series that have the same (most trade on every
    // day of their market: CcassDataset::shareDays).
    QList<QDate> days;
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
    int dayCount() const { return int(days.size()); }

    // The holdings, kept compact: only the transfers of the walk change them, and a day's follow
    // from the day before's and the walk alone, so the holdings of every kRowEvery-th day and of
    // the last kRecentRows days (those the market-wide screens read) are kept, and any other day's
    // are worked out from the kept day before it (CcassDataset::workedOut). No transfer is kept.
    static constexpr int kRowEvery = 8;
    static constexpr int kRecentRows = 8;
    // The walk as kept, its guide small (read among many securities' at once); made with one of
    // 2,048 slices (fewer steps a pick, read over and over).
    walk::HoldingsWalk<8> walk;
    int firstRecent() const { return std::max(0, dayCount() - kRecentRows); }
    bool isKept(int day) const { return day >= firstRecent() || day % kRowEvery == 0; }
    int keptAtOrBefore(int day) const { return day >= firstRecent() ? day : day / kRowEvery * kRowEvery; }
    // The kept day after a kept day.
    int keptAfter(int keptDay) const
    {
        return keptDay >= firstRecent() ? keptDay + 1 : std::min(keptDay + kRowEvery, firstRecent());
    }
    int rowIndex(int keptDay) const
    {
        const int recent = firstRecent();
        return keptDay >= recent ? (recent + kRowEvery - 1) / kRowEvery + keptDay - recent : keptDay / kRowEvery;
    }
    // The kept rows, one column a participant (participant p's holding on kept row r is
    // holdingColumns[p].at(packed, r)), the closes in thousandths (where each is one exactly;
    // else the closes as they are, in closesAsTheyAre) and the volumes, packed (PackedNumbers)
    // in the store's memory (RecordStore), held by `store`.
    std::array<PackedNumbers, kParticipantCount> holdingColumns{};
    PackedNumbers closeColumn, volumeColumn;
    QList<double> closesAsTheyAre;
    std::shared_ptr<const void> store;
    const std::byte* packed = nullptr;
    qint64 keptHolding(int row, int participant) const { return holdingColumns[size_t(participant)].at(packed, size_t(row)); }
    void keptRow(int row, qint64* out) const
    {
        for (int p = 0; p < participants; ++p)
            out[p] = keptHolding(row, p);
    }
    // The holdings of a kept day, where the walk goes on from, into today; returns their sum.
    // What the walk reads of the series (some dozen lines, read at once among many series'
    // records) is asked of the memory first, all at once.
    qint64 walkFrom(int keptDay, qint64* today) const
    {
        const int row = rowIndex(keptDay);
        prefetchLines(&walk, sizeof(walk));
        prefetchLines(holdingColumns.data(), sizeof(holdingColumns));
        prefetchLines(packed + size_t(row) * holdingColumns[0].stride / 8, (size_t(holdingColumns[0].stride) + 7) / 8 + 8);
        prefetchLines(issued.data(), issued.size() * sizeof(IssuedRun));
        keptRow(row, today);
        return std::accumulate(today, today + participants, qint64(0));
    }
    double closeOn(int day) const
    {
        return closesAsTheyAre.isEmpty() ? double(closeColumn.at(packed, size_t(day))) / 1000.0 : closesAsTheyAre.at(day);
    }
    qint64 volumeOn(int day) const { return volumeColumn.at(packed, size_t(day)); }
    // Packs the kept rows (participants numbers each), the closes and the volumes.
    void pack(const std::vector<qint64>& rows, const QList<double>& closes, const QList<qint64>& volumes)
    {
        const size_t n = size_t(participants);
        const size_t count = n > 0 ? rows.size() / n : 0;
        thread_local std::vector<qint64> thousandths;
        thousandths.clear();
        for (double c : closes) {
            const qint64 t = std::llround(c * 1000.0);
            if (double(t) / 1000.0 != c) {
                closesAsTheyAre = closes;
                thousandths.clear();
                break;
            }
            thousandths.push_back(t);
        }
        // The rows first, a row's participants side by side (a row is read whole), then the closes
        // and the volumes.
        size_t rowBits = 0;
        for (size_t p = 0; p < n; ++p) {
            holdingColumns[p] = PackedNumbers::over(rows.data() + p, count, n, 0, 0);
            holdingColumns[p].first = quint32(rowBits);
            rowBits += holdingColumns[p].width;
        }
        for (PackedNumbers& c : holdingColumns)
            c.stride = quint16(rowBits);
        size_t bits = count * rowBits;
        closeColumn = PackedNumbers::over(thousandths.data(), thousandths.size(), 1, bits, 0);
        bits += thousandths.size() * closeColumn.width;
        volumeColumn = PackedNumbers::over(volumes.constData(), size_t(volumes.size()), 1, bits, 0);
        bits += size_t(volumes.size()) * volumeColumn.width;
        const size_t bytes = (bits + 7) / 8 + 8;
        auto [kept, room] = RecordStore::take(bytes);
        std::memset(room, 0, bytes);
        for (size_t p = 0; p < n; ++p)
            holdingColumns[p].write(room, rows.data() + p, count, n);
        closeColumn.write(room, thousandths.data(), thousandths.size(), 1);
        volumeColumn.write(room, volumes.constData(), size_t(volumes.size()), 1);
        store = std::move(kept);
        packed = room;
    }
};

// The days worked out from one kept day towards the next: their holdings, and the transfers of
// the days after it (each day's made from the holdings the day before left), up to the day
// reached so far.
struct CcassDataset::WorkedOut {
    quint64 serial = 0; // of the series (0: none)
    int first = -1;     // the kept day
    int end = 0;        // the next kept day (its transfers are the last worked out here)
    int reached = -1;   // the last day worked out
    // The holdings the day reached left, and their sum.
    std::array<qint64, kParticipantCount> today{};
    qint64 held = 0;
    std::vector<qint64> rows;       // of the days first .. min(reached, end - 1)
    // Where `withMoves` (a day's transfers were asked of the stretch; the holdings need them not):
    // day first + 1 + i's transfers from moveStart[i] to [i + 1].
    bool withMoves = false;
    std::vector<quint32> moveStart;
    std::vector<Transfer> moves;
    quint64 used = 0;
};

CcassDataset::CcassDataset(const SimulatedMarket& market, const PriceHistory& history, std::function<QDateTime()> now)
    : m_market(market), m_history(history), m_now(std::move(now))
{
    m_workedOut.reserve(kWorkedOutKept);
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
    static std::atomic<quint64> serials{0};
    s->serial = ++serials;
    s->days = source.days;
    for (qsizetype d = 0; d < source.issued.size(); ++d)
        if (s->issued.empty() || s->issued.back().shares != source.issued.at(d))
            s->issued.push_back({int(d), source.issued.at(d)});
    constexpr int n = kParticipantCount;
    Q_ASSERT(participants().size() == n);
    s->participants = n;
    const int dayCount = int(source.days.size());
    if (dayCount == 0) {
        s->pack({}, source.closes, source.volumes);
        return s;
    }
    // The kept rows are gathered in the thread's own array, kept from one security to the next,
    // and packed once all are made.
    thread_local std::vector<qint64> kept;
    kept.clear();
    // The holdings of the day being made (each day starts from the day before's); `held` their sum.
    std::array<qint64, n> row{};
    qint64* today = row.data();
    qint64 held = 0;
    const auto making = walk::HoldingsWalk<11>::opening(source.code, source.issued.at(0), today, &held);
    s->walk = walk::HoldingsWalk<8>(making);
    for (int d = 0; d < dayCount; ++d) {
        if (d > 0)
            making.day(source.days.at(d), source.issued.at(d), today, held, [](int, int, qint64) {});
        if (s->isKept(d))
            kept.insert(kept.end(), row.begin(), row.end());
    }
    s->pack(kept, source.closes, source.volumes);
    return s;
}

const CcassDataset::WorkedOut& CcassDataset::workedOut(const Series& series, int keptDay, int upTo, bool withMoves) const
{
    ++m_reads;
    WorkedOut* w = nullptr;
    WorkedOut* oldest = nullptr;
    for (WorkedOut& kept : m_workedOut) {
        if (kept.serial == series.serial && kept.first == keptDay) {
            w = &kept;
            break;
        }
        if (!oldest || kept.used < oldest->used)
            oldest = &kept;
    }
    // A stretch worked out without its transfers is worked out again where they are asked.
    if (!w || (withMoves && !w->withMoves)) {
        if (!w)
            w = m_workedOut.size() < kWorkedOutKept ? &m_workedOut.emplace_back() : oldest;
        w->serial = series.serial;
        w->first = w->reached = keptDay;
        w->end = series.keptAfter(keptDay);
        w->held = series.walkFrom(keptDay, w->today.data());
        w->rows.assign(w->today.begin(), w->today.end());
        w->withMoves = withMoves;
        w->moveStart.assign(1, 0);
        w->moves.clear();
    }
    w->used = m_reads;
    Q_ASSERT(upTo <= w->end);
    // Only as far as asked: the days after are worked out once one of them is read.
    while (w->reached < upTo) {
        const int d = ++w->reached;
        if (w->withMoves) {
            series.walk.day(series.days.at(d), series.issuedOn(d), w->today.data(), w->held,
                            [w](int from, int to, qint64 shares) { w->moves.push_back({from, to, shares}); });
            w->moveStart.push_back(quint32(w->moves.size()));
        } else {
            series.walk.day(series.days.at(d), series.issuedOn(d), w->today.data(), w->held, [](int, int, qint64) {});
        }
        if (d < w->end)
            w->rows.insert(w->rows.end(), w->today.begin(), w->today.end());
    }
    return *w;
}

void CcassDataset::rowInto(const Series& series, int day, qint64* out) const
{
    if (series.isKept(day)) {
        series.keptRow(series.rowIndex(day), out);
        return;
    }
    ReadRows& read = m_readRows[series.code];
    if (read.serial != series.serial)
        read = ReadRows{series.serial};
    for (int slot = 0; slot < 2; ++slot)
        if (read.day[slot] == day) {
            std::copy_n(read.rows[size_t(slot)].begin(), series.participants, out);
            return;
        }
    const WorkedOut& w = workedOut(series, series.keptAtOrBefore(day), day, false);
    const auto row = w.rows.begin() + qsizetype(size_t(day - w.first) * size_t(series.participants));
    std::copy(row, row + series.participants, out);
    const int slot = read.next;
    read.next = 1 - slot;
    read.day[slot] = day;
    std::copy(row, row + series.participants, read.rows[size_t(slot)].begin());
}

qint64 CcassDataset::holdingOn(const Series& series, int day, int participant) const
{
    if (series.isKept(day))
        return series.keptHolding(series.rowIndex(day), participant);
    const WorkedOut& w = workedOut(series, series.keptAtOrBefore(day), day, false);
    return w.rows[size_t(day - w.first) * size_t(series.participants) + size_t(participant)];
}

CcassDataset::View CcassDataset::view(const SimSecurity& security) const { return View(*this, security, *series(security)); }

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
            return {m_rows[size_t(slot)].data(), n};
    const int slot = m_nextRow;
    m_nextRow = 1 - slot;
    m_data->rowInto(*m_series, day, m_rows[size_t(slot)].data());
    m_rowDay[slot] = day;
    return {m_rows[size_t(slot)].data(), n};
}

QList<QDate> CcassDataset::days(const SimSecurity& security) const { return series(security)->days; }

int CcassDataset::dayIndex(const SimSecurity& security, const QDate& date) const { return view(security).dayIndex(date); }

qint64 CcassDataset::issued(const SimSecurity& security, int day) const { return view(security).issued(day); }

double CcassDataset::View::close(int day) const { return day >= 0 && day < m_series->dayCount() ? m_series->closeOn(day) : 0; }

double CcassDataset::close(const SimSecurity& security, int day) const { return view(security).close(day); }

qint64 CcassDataset::volume(const SimSecurity& security, int day) const
{
    const Series* s = series(security);
    return day >= 0 && day < s->dayCount() ? s->volumeOn(day) : 0;
}

QList<qint64> CcassDataset::holdings(const SimSecurity& security, int day) const
{
    const Series* s = series(security);
    QList<qint64> row(s->participants, 0);
    if (day >= 0 && day < s->days.size())
        rowInto(*s, day, row.data());
    return row;
}

qint64 CcassDataset::holding(const SimSecurity& security, int day, int participant) const
{
    const Series* s = series(security);
    if (day < 0 || day >= s->days.size() || participant < 0 || participant >= s->participants)
        return 0;
    return holdingOn(*s, day, participant);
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
    if (day < 1 || day >= s->days.size())
        return out; // (none on the first day)
    if (day - 1 < s->firstRecent()) {
        const WorkedOut& w = workedOut(*s, s->keptAtOrBefore(day - 1), day, true);
        const size_t i = size_t(day - w.first - 1);
        out = QList<Transfer>(w.moves.begin() + w.moveStart[i], w.moves.begin() + w.moveStart[i + 1]);
        return out;
    }
    // The day before is kept: its transfers made from it.
    std::array<qint64, kParticipantCount> today{};
    qint64 held = s->walkFrom(day - 1, today.data());
    s->walk.day(s->days.at(day), s->issuedOn(day), today.data(), held,
                [&out](int from, int to, qint64 shares) { out.append({from, to, shares}); });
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
