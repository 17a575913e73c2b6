#include "backend/market/PastMinutes.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>

namespace backend {

namespace pastminutes {

constexpr qint64 kMinuteMs = 60000;
// Layouts: prices as whole units of a power of ten with small differences between them, in
// columns, deflated (or as they are, where deflating them gains nothing); or (where a price is no
// whole number of such units, or a bar is out of order) every figure as is.
constexpr char kPlain = 2;
constexpr char kColumnsAsIs = 3;
constexpr char kColumnsDeflated = 4;
// The columns: the minute, open, close, high, low, volume and money of every bar.
constexpr size_t kColumns = 7;
constexpr int kMostDecimals = 8;
constexpr int kFractionSteps = 254;
constexpr quint8 kExactMoney = 255; // a bar's money follows as is

void putVarint(QByteArray& out, quint64 v)
{
    while (v >= 0x80) {
        out.append(char(quint8(v) | 0x80));
        v >>= 7;
    }
    out.append(char(quint8(v)));
}

quint64 zigzag(qint64 v) { return (quint64(v) << 1) ^ quint64(v >> 63); }
qint64 unzigzag(quint64 v) { return qint64(v >> 1) ^ -qint64(v & 1); }

template <typename T>
void putRaw(QByteArray& out, T v)
{
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

class Reader {
public:
    Reader() = default;
    Reader(const char* begin, const char* end) : m_at(begin), m_end(end) {}
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at >= m_end; }
    qsizetype left() const { return m_end - m_at; }
    // The next n bytes, read on their own (n no more than left()).
    Reader take(qsizetype n)
    {
        Reader part(m_at, m_at + n);
        m_at += n;
        return part;
    }
    quint64 varint()
    {
        quint64 v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (m_at >= m_end) {
                m_ok = false;
                return 0;
            }
            const quint8 b = quint8(*m_at++);
            v |= quint64(b & 0x7F) << shift;
            if (!(b & 0x80))
                return v;
        }
        m_ok = false;
        return 0;
    }
    quint8 byte()
    {
        if (m_at >= m_end) {
            m_ok = false;
            return 0;
        }
        return quint8(*m_at++);
    }
    template <typename T>
    T raw()
    {
        T v{};
        if (m_end - m_at < qsizetype(sizeof v)) {
            m_ok = false;
            m_at = m_end;
            return v;
        }
        std::memcpy(&v, m_at, sizeof v);
        m_at += sizeof v;
        return v;
    }

private:
    const char* m_at = nullptr;
    const char* m_end = nullptr;
    bool m_ok = true;
};

double powerOfTen(int decimals)
{
    static constexpr double kPowers[kMostDecimals + 1] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    return kPowers[decimals];
}

// The fewest decimals that write every price of the bars exactly (as whole units read back by a
// division), none where eight do not.
std::optional<int> decimalsOf(const QList<LiveMinute>& bars)
{
    for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
        const double scale = powerOfTen(decimals);
        bool whole = true;
        for (const LiveMinute& m : bars) {
            for (const double p : {m.open, m.high, m.low, m.close}) {
                const double units = std::round(p * scale);
                if (!(std::abs(units) < 4e15) || units / scale != p) {
                    whole = false;
                    break;
                }
            }
            if (!whole)
                break;
        }
        if (whole)
            return decimals;
    }
    return std::nullopt;
}

// The money of a bar from its volume and a fraction of its range (its average price), times the
// day's money per unit of price and volume.
double moneyAt(const LiveMinute& m, double perUnit, int step)
{
    const double average = m.high > m.low ? m.low + (m.high - m.low) * double(step) / kFractionSteps : m.low;
    return double(m.volume) * perUnit * average;
}

// The step of a bar's range its money stands at, or kExactMoney where it lies outside the range.
quint8 moneyStep(const LiveMinute& m, double perUnit)
{
    if (m.volume <= 0)
        return m.turnover == 0 ? 0 : kExactMoney;
    const double average = m.turnover / (double(m.volume) * perUnit);
    const double slack = 1e-9 * std::max(1.0, std::abs(m.high));
    if (!(average >= m.low - slack && average <= m.high + slack))
        return kExactMoney;
    if (!(m.high > m.low))
        return std::abs(average - m.low) <= slack ? 0 : kExactMoney;
    return quint8(std::clamp<long>(std::lround((average - m.low) / (m.high - m.low) * kFractionSteps), 0, kFractionSteps));
}

QByteArray packPlain(const QList<LiveMinute>& bars)
{
    QByteArray out;
    out.reserve(1 + bars.size() * 56);
    out.append(kPlain);
    for (const LiveMinute& m : bars) {
        putRaw(out, m.startMs);
        putRaw(out, m.open);
        putRaw(out, m.high);
        putRaw(out, m.low);
        putRaw(out, m.close);
        putRaw(out, m.volume);
        putRaw(out, m.turnover);
    }
    return out;
}

// A day's columns deflated after the layout and their size (empty where zlib fails). The streams
// are kept by the thread (their state is some hundreds of kilobytes: made once, reset for a day).
// Runs of like bytes alone are looked for: the columns hold few repeats of longer strings, and a
// full search costs twice the time for under 1 % fewer bytes (some 35 us a day of minutes).
QByteArray deflated(const QByteArray& body)
{
    struct Stream {
        z_stream z{};
        bool ready = false;
        Stream() { ready = deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_RLE) == Z_OK; }
        ~Stream()
        {
            if (ready)
                deflateEnd(&z);
        }
    };
    thread_local Stream stream;
    if (!stream.ready || deflateReset(&stream.z) != Z_OK)
        return {};
    QByteArray out(1, kColumnsDeflated);
    putVarint(out, quint64(body.size()));
    const qsizetype head = out.size();
    out.resize(head + qsizetype(deflateBound(&stream.z, uLong(body.size()))));
    stream.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.constData()));
    stream.z.avail_in = uInt(body.size());
    stream.z.next_out = reinterpret_cast<Bytef*>(out.data() + head);
    stream.z.avail_out = uInt(out.size() - head);
    if (deflate(&stream.z, Z_FINISH) != Z_STREAM_END)
        return {};
    out.resize(head + qsizetype(stream.z.total_out));
    return out;
}

// The columns of a deflated day (empty for bytes that do not inflate to their size).
QByteArray inflated(const QByteArray& packed)
{
    struct Stream {
        z_stream z{};
        bool ready = false;
        Stream() { ready = inflateInit2(&z, -15) == Z_OK; }
        ~Stream()
        {
            if (ready)
                inflateEnd(&z);
        }
    };
    thread_local Stream stream;
    Reader in(packed.constData() + 1, packed.constData() + packed.size());
    const quint64 size = in.varint();
    // A column's figure takes a byte at least: no day of minutes comes near this.
    constexpr quint64 kLargest = 1 << 24;
    if (!in.ok() || size == 0 || size > kLargest || !stream.ready || inflateReset(&stream.z) != Z_OK)
        return {};
    QByteArray body(qsizetype(size), Qt::Uninitialized);
    const char* from = packed.constData() + (packed.size() - in.left());
    stream.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(from));
    stream.z.avail_in = uInt(in.left());
    stream.z.next_out = reinterpret_cast<Bytef*>(body.data());
    stream.z.avail_out = uInt(body.size());
    if (inflate(&stream.z, Z_FINISH) != Z_STREAM_END || stream.z.total_out != size)
        return {};
    return body;
}

} // namespace pastminutes

QByteArray packPastMinutes(const QList<LiveMinute>& minutes)
{
    using namespace pastminutes;
    QList<LiveMinute> bars;
    bars.reserve(minutes.size());
    for (const LiveMinute& m : minutes)
        if (m.session == int(LiveSession::Regular))
            bars.append(m);
    if (bars.isEmpty())
        return {};
    const std::optional<int> decimals = decimalsOf(bars);
    bool ordered = decimals.has_value();
    for (qsizetype i = 0; ordered && i < bars.size(); ++i) {
        const LiveMinute& m = bars[i];
        ordered = m.startMs % kMinuteMs == 0 && (i == 0 || m.startMs > bars[i - 1].startMs) && m.volume >= 0
                  && m.high >= std::max(m.open, m.close) && m.low <= std::min(m.open, m.close);
    }
    if (!ordered)
        return packPlain(bars);
    const double scale = powerOfTen(*decimals);
    // Volumes in their common unit (the board lot, mostly).
    qint64 unit = 0;
    for (const LiveMinute& m : bars)
        unit = std::gcd(unit, m.volume);
    unit = std::max<qint64>(1, unit);
    // Money per unit of price and volume: 1 for a share, a future's contract size; read off the
    // first bar of one price, else taken as 1 (an index's money is its constituents', no price
    // times volume: its bars keep their money as is).
    double perUnit = 1;
    for (const LiveMinute& m : bars)
        if (m.high == m.low && m.volume > 0 && m.low > 0 && m.turnover > 0) {
            perUnit = m.turnover / (double(m.volume) * m.low);
            const double rounded = std::round(perUnit);
            if (rounded >= 1 && std::abs(perUnit - rounded) < 1e-9 * rounded)
                perUnit = rounded;
            break;
        }
    // Every figure in a column of its own (a column's figures are alike: the deflation below
    // finds them so), each bar's as the difference from what comes before it.
    std::array<QByteArray, kColumns> columns;
    for (QByteArray& c : columns)
        c.reserve(bars.size() * 2);
    qint64 previousMinute = bars.first().startMs / kMinuteMs;
    qint64 previousClose = qint64(std::round(bars.first().open * scale));
    const qint64 firstMinute = previousMinute, firstClose = previousClose;
    for (const LiveMinute& m : bars) {
        const qint64 open = qint64(std::round(m.open * scale)), close = qint64(std::round(m.close * scale));
        const qint64 high = qint64(std::round(m.high * scale)), low = qint64(std::round(m.low * scale));
        putVarint(columns[0], quint64(m.startMs / kMinuteMs - previousMinute));
        putVarint(columns[1], zigzag(open - previousClose));
        putVarint(columns[2], zigzag(close - open));
        putVarint(columns[3], quint64(high - std::max(open, close)));
        putVarint(columns[4], quint64(std::min(open, close) - low));
        putVarint(columns[5], quint64(m.volume / unit));
        const quint8 step = moneyStep(m, perUnit);
        columns[6].append(char(step));
        if (step == kExactMoney)
            putRaw(columns[6], m.turnover);
        previousMinute = m.startMs / kMinuteMs;
        previousClose = close;
    }
    QByteArray body;
    qsizetype size = 40;
    for (const QByteArray& c : columns)
        size += c.size();
    body.reserve(size);
    body.append(char(*decimals));
    putVarint(body, quint64(unit));
    putRaw(body, perUnit);
    putVarint(body, zigzag(firstMinute));
    putVarint(body, zigzag(firstClose));
    putVarint(body, quint64(bars.size()));
    for (size_t k = 0; k + 1 < kColumns; ++k)
        putVarint(body, quint64(columns[k].size()));
    for (const QByteArray& c : columns)
        body.append(c);
    QByteArray out = deflated(body);
    if (out.isEmpty() || out.size() >= body.size()) {
        out = QByteArray(1, kColumnsAsIs);
        out.append(body);
    }
    out.squeeze();
    return out;
}

QList<LiveMinute> unpackPastMinutes(const QByteArray& packed)
{
    using namespace pastminutes;
    QList<LiveMinute> bars;
    if (packed.isEmpty())
        return bars;
    const char layout = packed.front();
    if (layout == kPlain) {
        Reader in(packed.constData() + 1, packed.constData() + packed.size());
        while (in.ok() && !in.atEnd()) {
            LiveMinute m;
            m.startMs = in.raw<qint64>();
            m.session = qint16(LiveSession::Regular);
            m.open = in.raw<double>();
            m.high = in.raw<double>();
            m.low = in.raw<double>();
            m.close = in.raw<double>();
            m.volume = in.raw<qint64>();
            m.turnover = in.raw<double>();
            if (in.ok())
                bars.append(m);
        }
        return in.ok() ? bars : QList<LiveMinute>();
    }
    QByteArray inflatedBody;
    const char* begin = packed.constData() + 1;
    const char* end = packed.constData() + packed.size();
    if (layout == kColumnsDeflated) {
        inflatedBody = inflated(packed);
        if (inflatedBody.isEmpty())
            return {};
        begin = inflatedBody.constData();
        end = begin + inflatedBody.size();
    } else if (layout != kColumnsAsIs) {
        return {};
    }
    Reader in(begin, end);
    const int decimals = in.byte();
    const qint64 unit = qint64(in.varint());
    const double perUnit = in.raw<double>();
    qint64 minute = unzigzag(in.varint());
    qint64 close = unzigzag(in.varint());
    const quint64 count = in.varint();
    std::array<quint64, kColumns - 1> sizes{};
    for (quint64& n : sizes)
        n = in.varint();
    // Every bar takes a byte at least in every column.
    if (!in.ok() || decimals > kMostDecimals || count > quint64(in.left()))
        return {};
    std::array<Reader, kColumns> columns;
    for (size_t k = 0; k < kColumns; ++k) {
        const quint64 n = k < sizes.size() ? sizes[k] : quint64(in.left());
        if (n > quint64(in.left()))
            return {};
        columns[k] = in.take(qsizetype(n));
    }
    const double scale = powerOfTen(decimals);
    bars.reserve(qsizetype(count));
    for (quint64 i = 0; i < count; ++i) {
        minute += qint64(columns[0].varint());
        const qint64 open = close + unzigzag(columns[1].varint());
        close = open + unzigzag(columns[2].varint());
        const qint64 high = std::max(open, close) + qint64(columns[3].varint());
        const qint64 low = std::min(open, close) - qint64(columns[4].varint());
        LiveMinute m;
        m.startMs = minute * kMinuteMs;
        m.session = qint16(LiveSession::Regular);
        m.open = double(open) / scale;
        m.close = double(close) / scale;
        m.high = double(high) / scale;
        m.low = double(low) / scale;
        m.volume = qint64(columns[5].varint()) * unit;
        const quint8 step = columns[6].byte();
        m.turnover = step == kExactMoney ? columns[6].raw<double>() : moneyAt(m, perUnit, step);
        bars.append(m);
    }
    for (const Reader& c : columns)
        if (!c.ok() || !c.atEnd())
            return {};
    return bars;
}

QList<LiveMinute> pastDayMinutes(const LiveDay& day)
{
    return day.minutes.isEmpty() ? unpackPastMinutes(day.packedMinutes) : day.minutes;
}

} // namespace backend
