#include "backend/market/PastMinutes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>

namespace backend {

namespace pastminutes {

constexpr qint64 kMinuteMs = 60000;
// Layouts: prices as whole units of a power of ten with small differences between them, or
// (where a price is no whole number of such units, or a bar is out of order) every figure as is.
constexpr char kScaled = 1;
constexpr char kPlain = 2;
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
    explicit Reader(const QByteArray& bytes) : m_at(bytes.constData()), m_end(bytes.constData() + bytes.size()) {}
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at >= m_end; }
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
    const char* m_at;
    const char* m_end;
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
    QByteArray out;
    out.reserve(24 + bars.size() * 9);
    out.append(kScaled);
    out.append(char(*decimals));
    putVarint(out, quint64(unit));
    putRaw(out, perUnit);
    putVarint(out, zigzag(bars.first().startMs / kMinuteMs));
    qint64 previousMinute = bars.first().startMs / kMinuteMs;
    qint64 previousClose = qint64(std::round(bars.first().open * scale));
    putVarint(out, zigzag(previousClose));
    for (const LiveMinute& m : bars) {
        const qint64 open = qint64(std::round(m.open * scale)), close = qint64(std::round(m.close * scale));
        const qint64 high = qint64(std::round(m.high * scale)), low = qint64(std::round(m.low * scale));
        putVarint(out, quint64(m.startMs / kMinuteMs - previousMinute));
        putVarint(out, zigzag(open - previousClose));
        putVarint(out, zigzag(close - open));
        putVarint(out, quint64(high - std::max(open, close)));
        putVarint(out, quint64(std::min(open, close) - low));
        putVarint(out, quint64(m.volume / unit));
        const quint8 step = moneyStep(m, perUnit);
        out.append(char(step));
        if (step == kExactMoney)
            putRaw(out, m.turnover);
        previousMinute = m.startMs / kMinuteMs;
        previousClose = close;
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
    Reader in(packed);
    const char layout = char(in.byte());
    auto bar = [](qint64 startMs) {
        LiveMinute m;
        m.startMs = startMs;
        m.session = qint16(LiveSession::Regular);
        return m;
    };
    if (layout == kPlain) {
        while (in.ok() && !in.atEnd()) {
            LiveMinute m = bar(in.raw<qint64>());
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
    if (layout != kScaled)
        return bars;
    const int decimals = in.byte();
    const qint64 unit = qint64(in.varint());
    const double perUnit = in.raw<double>();
    qint64 minute = unzigzag(in.varint());
    qint64 close = unzigzag(in.varint());
    if (!in.ok() || decimals > kMostDecimals)
        return {};
    const double scale = powerOfTen(decimals);
    while (in.ok() && !in.atEnd()) {
        minute += qint64(in.varint());
        const qint64 open = close + unzigzag(in.varint());
        close = open + unzigzag(in.varint());
        const qint64 high = std::max(open, close) + qint64(in.varint());
        const qint64 low = std::min(open, close) - qint64(in.varint());
        LiveMinute m = bar(minute * kMinuteMs);
        m.open = double(open) / scale;
        m.close = double(close) / scale;
        m.high = double(high) / scale;
        m.low = double(low) / scale;
        m.volume = qint64(in.varint()) * unit;
        const quint8 step = in.byte();
        m.turnover = step == kExactMoney ? in.raw<double>() : moneyAt(m, perUnit, step);
        if (in.ok())
            bars.append(m);
    }
    return in.ok() ? bars : QList<LiveMinute>();
}

QList<LiveMinute> pastDayMinutes(const LiveDay& day)
{
    return day.minutes.isEmpty() ? unpackPastMinutes(day.packedMinutes) : day.minutes;
}

} // namespace backend
