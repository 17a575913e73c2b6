// The indicator formulas of KLineCommon: moving averages and bands, oscillators, trend and
// directional indicators, volatility and valuation series, volume averages.
//
// Every formula reads the fields it needs once into a float column (the 32-bit reading is part of
// the values), computes in double and writes one value object per bar. Value objects of one run
// are allocated in one block (each bar's reference shares the block), which keeps a run over a
// long series within its time budget.
#include "chart/model/KLineCommon.h"

#include "chart/model/KLineChartEntity.h"
#include "chart/model/KLineChartRecordEntity.h"
#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "indicator/model/QVTechIndexItems.h"
#include "indicator/model/QVTechIndexModels.h"
#include "indicator/model/QVTechPreferenceStore.h"
#include "indicator/model/TechIndexFormulas.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Records = QList<std::shared_ptr<QVChartRecord>>;
using Column = std::vector<float>;

// The text-to-float reading of a record field: the text as a 32-bit float, 0 when it is not a
// number. Plain decimals take an exact fast path (a mantissa below 2^24 over a power of ten that
// float holds exactly is rounded once, as the general conversion rounds it).
float techFloat(const QString& text)
{
    // The table stops at 10^10, the last power of ten a float holds exactly: 5^10 = 9765625 fits
    // the 24-bit mantissa, 5^11 = 48828125 does not.
    static constexpr float kPow10[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (p[i] == u'-' || p[i] == u'+')) {
        negative = p[i] == u'-';
        ++i;
    }
    // The digits are gathered as one whole number and the places after the point are counted
    // apart: "12.34" gives mantissa 1234 and decimals 2. A decimals value of -1 means that no
    // point has been met.
    quint64 mantissa = 0;
    int digits = 0;
    int decimals = -1;
    // Empty text and a lone sign leave nothing to scan, so they go to the general conversion
    // below, which rejects them and gives 0.
    bool ok = i < n;
    for (; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c >= u'0' && c <= u'9') {
            // Eighteen digits fit a quint64 without overflow; a longer number is left to the
            // general conversion. Leading zeros do not count, because digits grows only once the
            // mantissa is non-zero: "0.000123" has 3 digits and 6 decimals.
            if (digits >= 18) {
                ok = false;
                break;
            }
            mantissa = mantissa * 10 + (c - u'0');
            if (mantissa)
                ++digits;
            if (decimals >= 0)
                ++decimals;
        } else if (c == u'.' && decimals < 0) {
            decimals = 0;
        } else {
            // An exponent, a space, a second point or a letter ends the fast path. The text may
            // still be a number, such as "1.5e3", so this is not yet a failure.
            ok = false;
            break;
        }
    }
    if (ok) {
        const int e = std::max(decimals, 0);
        float v;
        // Whole numbers below 2^53 are exact in double, so the cast to float is the one rounding:
        // "123456789" becomes 123456792, the nearest float.
        if (e == 0 && mantissa < (quint64(1) << 53)) {
            v = float(double(mantissa)); // exact double, rounded once to float
        } else if (mantissa <= (quint64(1) << 24) && e <= 10) {
            // Both operands are exact floats, so the division rounds once. A mantissa above 2^24
            // would already be rounded by its own cast and the result could differ from the
            // general conversion.
            v = float(mantissa) / kPow10[e];
        } else {
            bool parsed = false;
            // The whole text is parsed again, sign included, so this result is returned as it is
            // and not negated a second time.
            v = text.toFloat(&parsed);
            return parsed ? v : 0.0f;
        }
        return negative ? -v : v;
    }
    bool parsed = false;
    const float v = text.toFloat(&parsed);
    return parsed ? v : 0.0f;
}

// A field read in 64 bits: plain decimals whose digits fit 53 bits over a power of ten up to
// 10^22 are divided once (exact operands, one rounding); anything else takes the general path.
double techDouble(const QString& text)
{
    // 10^22 is the last power of ten that a double holds exactly, since 5^22 is still below 2^53
    // and 5^23 is not.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (p[i] == u'-' || p[i] == u'+')) {
        negative = p[i] == u'-';
        ++i;
    }
    quint64 mantissa = 0;
    int decimals = -1;
    bool ok = i < n;
    for (; ok && i < n; ++i) {
        const char16_t c = p[i].unicode();
        // The limit is tested before the digit is added: a mantissa of at most 900719925474098
        // becomes at most 9007199254740989, still below 2^53. One digit more than that sends the
        // text to the general conversion.
        if (c >= u'0' && c <= u'9' && mantissa < (quint64(1) << 53) / 10) {
            mantissa = mantissa * 10 + (c - u'0');
            if (decimals >= 0)
                ++decimals;
        } else if (c == u'.' && decimals < 0) {
            decimals = 0;
        } else {
            ok = false;
        }
    }
    // Without a point, decimals is -1 and the divisor is 10^0. With one, "0.125" is 125 / 10^3.
    if (ok && decimals <= 22) {
        const double v = double(mantissa) / kPow10[std::max(decimals, 0)];
        return negative ? -v : v;
    }
    bool parsed = false;
    const double v = text.toDouble(&parsed);
    return parsed ? v : 0.0;
}

// A stored number read back as the float its text would give.
inline double asFloat(double v)
{
    // Formulas use this on values they carry from bar to bar or take out of a running sum.
    // Dropping the narrowing would change the last digits of the results: 0.1 comes back as
    // 0.10000000149.
    return double(float(v));
}

// Both ends belong to the range: with limits 2 and 90, a period of 1 becomes 2 and 120 becomes 90.
// Most formulas rely on the lower limit to keep their divisors above zero; the two moving-average
// writers allow 0 and deal with it themselves.
inline qint64 clampPeriod(qint64 v, qint64 lo, qint64 hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// The 32-bit square root of a value rounded to 32 bits.
inline double sqrt32(double v)
{
    return double(std::sqrt(float(v)));
}

// A bar still in its warm-up is given TechValue() instead of num(0), so a missing value is not
// written as a zero.
inline TechValue num(double v)
{
    return TechValue(v);
}

// The cast to M is unchecked, so M has to be a type that all the records really have. The formulas
// here pass members of QVChartRecord, which lets them run on records that are not K-line bars.
template <class M>
Column column(const Records& records, QString M::*field)
{
    Column out(size_t(records.size()));
    for (qsizetype i = 0; i < records.size(); ++i)
        out[size_t(i)] = techFloat(static_cast<const M&>(*records[i]).*field);
    return out;
}

// The bars of a K-line entity, or nothing when a record is not a K-line bar.
std::vector<KLineChartRecordEntity*> klineBars(const Records& records)
{
    // The result is all or nothing, so a formula never fills part of a series. The pointers do not
    // own the bars: they are good only while the entity's record list, or a copy of it, holds the
    // records.
    std::vector<KLineChartRecordEntity*> bars;
    bars.reserve(size_t(records.size()));
    for (const auto& r : records) {
        auto* bar = dynamic_cast<KLineChartRecordEntity*>(r.get());
        if (!bar)
            return {};
        bars.push_back(bar);
    }
    return bars;
}

// Pointers to members of the base class convert to this parameter type, so fields such as
// QVChartRecord::price can be passed too. No cast is needed, because klineBars has already checked
// the types.
Column barColumn(const std::vector<KLineChartRecordEntity*>& bars, QString KLineChartRecordEntity::*field)
{
    Column out(bars.size());
    for (size_t i = 0; i < bars.size(); ++i)
        out[i] = techFloat(bars[i]->*field);
    return out;
}

// One allocation for a run's value objects; each bar's reference keeps the block alive.
template <class T>
class ItemBlock {
public:
    // The vector gets its full size here and is never resized, which keeps the addresses handed
    // out by ref valid.
    explicit ItemBlock(size_t n) : m_block(std::make_shared<std::vector<T>>(n)) {}
    T& operator[](size_t i) { return (*m_block)[i]; }
    // The aliasing constructor pairs the block's ownership with the address of one item. Nothing
    // is copied, and a single bar that keeps its reference keeps the whole run's items in memory.
    std::shared_ptr<T> ref(size_t i) const { return std::shared_ptr<T>(m_block, &(*m_block)[i]); }

private:
    std::shared_ptr<std::vector<T>> m_block;
};

template <class M>
std::shared_ptr<M> techModelFor(const char* key)
{
    return QVTechPreferenceStore::shareStore().modelForKey<M>(QString::fromUtf8(key));
}

// Highest of `values` over [from, to] and lowest of `lows` over the same bars.
inline void windowExtremes(const Column& highs, const Column& lows, qsizetype from, qsizetype to, float* hh,
                           float* ll)
{
    // The first bar is read before the loop, so from must be a real bar and not beyond to. A
    // window of one bar, as SAR has with a period of 2, skips the loop.
    float h = highs[size_t(from)];
    float l = lows[size_t(from)];
    for (qsizetype k = from + 1; k <= to; ++k) {
        h = std::max(h, highs[size_t(k)]);
        l = std::min(l, lows[size_t(k)]);
    }
    *hh = h;
    *ll = l;
}

// Monotonic-deque window extremes: the highest high and lowest low of bars max(0, i - n + 1)..i for
// every i (the same numbers as a rescan of the window).
void rollingExtremes(const Column& highs, const Column& lows, qsizetype n, Column* hhv, Column* llv)
{
    // n must be at least 1. The first n - 1 bars get the extremes of the bars seen so far.
    const size_t count = highs.size();
    hhv->assign(count, 0.0f);
    llv->assign(count, 0.0f);
    // Each queue is a plain array with a head and a tail index. A bar is appended once to each, so
    // count slots are enough and nothing wraps round.
    std::vector<size_t> qh(count), ql(count);
    size_t hh = 0, ht = 0, lh = 0, lt = 0;
    for (size_t i = 0; i < count; ++i) {
        // A bar no higher than the new one can never be the maximum again, since it also leaves
        // the window earlier. The queue therefore falls from head to tail and its head is the
        // window's high. With n = 2 and highs 5, 3, 4, bar 2 drops the 3, then the 5 falls out of
        // the window and 4 remains.
        while (ht > hh && highs[qh[ht - 1]] <= highs[i])
            --ht;
        qh[ht++] = i;
        while (lt > lh && lows[ql[lt - 1]] >= lows[i])
            --lt;
        ql[lt++] = i;
        // The comparison comes first because size_t cannot go below zero. With n = 3, bar 1 starts
        // its window at 0 and bar 4 at 2.
        const size_t first = i + 1 >= size_t(n) ? i + 1 - size_t(n) : 0;
        // The loop needs no check for an empty queue: bar i has just been appended and is inside
        // its own window, so the head stops there at the latest.
        while (qh[hh] < first)
            ++hh;
        while (ql[lh] < first)
            ++lh;
        (*hhv)[i] = highs[qh[hh]];
        (*llv)[i] = lows[ql[lh]];
    }
}

} // namespace

// ---- Moving averages and bands ----

void KLineCommon::_calculaMAData(KLineChartEntity* entity, qint64 period, qint64 line)
{
    if (!entity || entity->records.isEmpty())
        return;
    // Copying the list shares its data and keeps the records alive for the raw pointers in bars.
    const Records records = entity->records;
    const auto bars = klineBars(records);
    if (bars.empty())
        return;
    // Period 0 is let through. Each bar then adds and removes its own close, and the branch below
    // gives 0 instead of dividing by n.
    const qint64 n = clampPeriod(period, 0, 1000);
    const Column close = column(records, &QVChartRecord::price);
    // An item holds seven lines, numbered from 1. With another line number the bars still get
    // their items, but no value is written.
    const bool writes = line >= 1 && line <= 7;
    double sum = 0;
    for (qsizetype i = 0; i < records.size(); ++i) {
        sum += close[size_t(i)];
        double avg;
        // The oldest close leaves the sum, so the cost per bar does not depend on the period. With
        // n = 3 and closes 1, 2, 3, 4, bar 3 has 10 - 1 = 9 and a mean of 3.
        if (i >= n) {
            sum -= close[size_t(i - n)];
            avg = n > 0 ? sum / double(n) : 0.0;
        } else {
            avg = sum / double(i + 1);
        }
        KLineChartRecordEntity* bar = bars[size_t(i)];
        // An existing item is reused because each call fills one line of it; a fresh item would
        // wipe the lines written by calls for other periods.
        std::shared_ptr<MAItem> item = bar->maObj();
        if (!item) {
            item = std::make_shared<MAItem>();
            bar->setMaObj(item);
        }
        // Bars before n - 1 have just a partial mean, so their line is cleared. This also removes
        // a value left by an earlier run with a shorter period.
        if (writes)
            *item->line(int(line)) = i >= n - 1 ? num(avg) : TechValue();
    }
}

// This overload returns the series and leaves the bars alone. It accepts any chart records, limits
// the period to 1..250 and keeps the partial means at the start, so the list has one number per
// record. BBI builds its total from these lists.
QList<double> KLineCommon::_calculaMAData(KLineChartEntity* entity, qint64 period)
{
    QList<double> out;
    if (!entity)
        return out;
    const Records records = entity->records;
    const qint64 n = clampPeriod(period, 1, 250);
    const Column close = column(records, &QVChartRecord::price);
    out.reserve(records.size());
    double sum = 0;
    for (qsizetype i = 0; i < records.size(); ++i) {
        sum += close[size_t(i)];
        if (i >= n)
            sum -= close[size_t(i - n)];
        // With n = 3, closes 3, 5, 7, 9 give 3, 4, 5 and then (5 + 7 + 9) / 3 = 7.
        out.append(i < n ? sum / double(i + 1) : sum / double(n));
    }
    return out;
}

// Like the simple average, one call fills one numbered line of an item that calls for other
// periods share.
void KLineCommon::_calculateEMAData(KLineChartEntity* entity, qint64 period, qint64 line)
{
    if (!entity || entity->records.isEmpty())
        return;
    const Records records = entity->records;
    const auto bars = klineBars(records);
    if (bars.empty())
        return;
    const qint64 n = clampPeriod(period, 0, 1000);
    const Column close = column(records, &QVChartRecord::price);
    const bool writes = line >= 1 && line <= 7;
    double prev = 0;
    for (size_t i = 0; i < bars.size(); ++i) {
        // The first close seeds the average, and the previous result is narrowed to a float before
        // it is used again. With n = 3, closes 10 and 14 give 10 and then (28 + 2 * 10) / 4 = 12.
        // Period 0 divides by 1, so the loop still runs, and its results are thrown away below.
        const double ema = i == 0 ? double(close[0]) : (2.0 * close[i] + double(n - 1) * asFloat(prev)) / double(n + 1);
        prev = ema;
        KLineChartRecordEntity* bar = bars[i];
        std::shared_ptr<EMAItem> item = bar->emaObj();
        if (!item) {
            item = std::make_shared<EMAItem>();
            bar->setEmaObj(item);
        }
        // Period 0 clears the line. Other periods have a value from the first bar on, with no
        // warm-up gap.
        if (writes)
            *item->line(int(line)) = n == 0 ? TechValue() : num(ema);
    }
}

void KLineCommon::_calculateBollData(KLineChartEntity* entity, qint64 period, qint64 times)
{
    if (!entity || entity->records.isEmpty())
        return;
    const Records records = entity->records;
    const auto bars = klineBars(records);
    if (bars.empty())
        return;
    // The lower limit of 2 gives the deviation at least two bars to work on.
    const qint64 n = clampPeriod(period, 2, 999);
    const double k = double(times);
    const Column close = column(records, &QVChartRecord::price);
    ItemBlock<BollItem> items(bars.size());
    double sum = 0;
    for (qsizetype i = 0; i < qsizetype(bars.size()); ++i) {
        sum += close[size_t(i)];
        double mid;
        qsizetype from;
        if (i < n) {
            mid = sum / double(i + 1);
            from = 0;
        } else {
            sum -= close[size_t(i - n)];
            mid = sum / double(n);
            from = i - n + 1;
        }
        BollItem& item = items[size_t(i)];
        // Bands need a full window. The deviation is summed afresh for each bar because the mean
        // it is measured from moves with the window, so a run costs bars times period.
        if (i >= n - 1) {
            double q = 0;
            for (qsizetype j = from; j <= i; ++j) {
                const double d = close[size_t(j)] - mid;
                q += d * d;
            }
            // The sum is divided by the number of bars, not by one less. With n = 2, times = 2 and
            // closes 10 and 14, mid is 12, q is 8 and sd is 2, so the bands are 16 and 8.
            const double sd = sqrt32(q / double(i - from + 1));
            item.mid = num(mid);
            item.upper = num(mid + k * sd);
            item.lower = num(mid - k * sd);
        }
        // Warm-up bars get an item too, with its three values left unset, and any item of an
        // earlier run is replaced.
        bars[size_t(i)]->setBollObj(items.ref(size_t(i)));
    }
}

void KLineCommon::_calculateBBIData(KLineChartEntity* entity, bool forced)
{
    if (!entity || entity->records.isEmpty())
        return;
    const auto bars = klineBars(entity->records);
    if (bars.empty())
        return;
    // The first bar stands for the whole series, since a run fills all bars. After bars are added
    // or the stored periods change, forced must be true or the old values stay.
    if (!forced && bars.front()->bbiObj())
        return;
    const auto model = techModelFor<QVTechIndexBBIModel>("BBI");
    if (!model)
        return;
    // The averages that take part are chosen by the stored switches haveMA1 to haveMA7. With none
    // switched on the bars are left as they were.
    QList<qint64> periods;
    qint64 longest = 0;
    for (int k = 1; k <= 7; ++k) {
        if (!qv::preferenceBool(model->valueForKey(QStringLiteral("haveMA%1").arg(k))))
            continue;
        const qint64 p = model->valueForKey(QStringLiteral("movingAvgPeriod%1").arg(k)).toLongLong();
        periods.append(p);
        longest = std::max(longest, p);
    }
    if (periods.isEmpty())
        return;
    std::vector<double> total(bars.size(), 0.0);
    for (qint64 p : periods) {
        const QList<double> series = _calculaMAData(entity, p);
        // The averages are added as floats, period by period, so that bar i ends up with the sum
        // of its enabled averages.
        for (size_t i = 0; i < bars.size() && i < size_t(series.size()); ++i)
            total[i] += asFloat(series[qsizetype(i)]);
    }
    const double lines = double(periods.size());
    ItemBlock<BBIItem> items(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        // The first value stands at index longest, one bar after the longest window has filled:
        // with periods 3, 6, 12 and 24 that is index 24, the 25th bar.
        if (qint64(i) >= longest)
            items[i].bbi = num(total[i] / lines);
        bars[i]->setBbiObj(items.ref(i));
    }
}

void KLineCommon::_calculateVWAPData(KLineChartEntity* entity, bool forced)
{
    if (!entity || entity->records.isEmpty())
        return;
    const auto bars = klineBars(entity->records);
    if (bars.empty())
        return;
    // As in BBI, an item on the first bar means the series is done, unless the caller forces a new
    // run.
    if (!forced && bars.front()->vwapObj())
        return;
    // For these index types in markets 0 and 2, amount over volume is not used; the mean of close,
    // high and low stands in for it.
    const auto& stock = entity->stockModel;
    const bool index = stock && CommonTools::isIndexType(int(stock->stockType()))
        && (stock->marketType() == 0 || stock->marketType() == 2);
    // Entity types 5 to 10 take the bar's own high, low, volume and turnover from separate fields.
    // The high, low, volume and amount fields serve the other types.
    const bool minute = entity->entityType >= 5 && entity->entityType <= 10;
    const Column close = barColumn(bars, &QVChartRecord::price);
    const Column high = barColumn(bars, minute ? &QVChartRecord::periodHigh : &QVChartRecord::high);
    const Column low = barColumn(bars, minute ? &QVChartRecord::periodLow : &QVChartRecord::low);
    ItemBlock<VWAPItem> items(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        const KLineChartRecordEntity* bar = bars[i];
        const double c = close[i], h = high[i], l = low[i];
        double v, a;
        if (minute) {
            v = double(bar->volumeNotCurrent.toLongLong());
            a = techDouble(bar->turnOverNotCurrent);
        } else {
            v = techFloat(bar->volume);
            a = techFloat(bar->amount);
        }
        const double t = (c + h + l) / 3.0;
        // The volume passes through a float and loses its fraction. A volume below 1 therefore
        // counts as none, which also keeps the division below away from zero.
        const qint64 whole = qint64(float(v));
        double value = t;
        if (whole != 0 && !index) {
            const double r = a / double(whole);
            // An average price has to lie within the bar's range, so a quotient outside it is
            // replaced. For high 11, low 9 and close 10, an amount of 5000 over 500 gives 10 and
            // is kept, while 50000 over 500 gives 100 and falls back to the typical price 10.
            value = (r > h || r < l) ? t : r;
        }
        items[i].vwap = TechValue(value, TechValue::Format::SixDecimals);
        bars[i]->setVwapObj(items.ref(i));
    }
}

// ---- Oscillators ----

void KLineCommon::_calculateMACDData(KLineChartEntity* entity, qint64 shortPeriod, qint64 longPeriod,
                                     qint64 midPeriod)
{
    // No K-line check is made here: price, date and setMacdObj belong to the base record, so the
    // formula serves other chart records as well.
    if (!entity || entity->records.isEmpty())
        return;
    const Records records = entity->records;
    const double s = double(clampPeriod(shortPeriod, 2, 200));
    const double l = double(clampPeriod(longPeriod, 2, 200));
    const double m = double(clampPeriod(midPeriod, 2, 200));
    const Column close = column(records, &QVChartRecord::price);
    ItemBlock<MACDItem> items(size_t(records.size()));
    double emaS = 0, emaL = 0, dea = 0;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const double c = close[size_t(i)];
        // Both averages start from the first close, so dif, dea and macd are all 0 on bar 0.
        if (i == 0) {
            emaS = emaL = c;
        } else {
            // Here the averages are carried in double, unlike in _calculateEMAData. With periods
            // 12, 26 and 9, closes 100 and 110 give 101.538 and 100.741, so dif is about 0.798,
            // dea 0.160 and macd 1.276.
            emaS = (2.0 * c + (s - 1.0) * emaS) / (s + 1.0);
            emaL = (2.0 * c + (l - 1.0) * emaL) / (l + 1.0);
        }
        const double dif = emaS - emaL;
        dea = i == 0 ? dif : ((m - 1.0) * dea + 2.0 * dif) / (m + 1.0);
        MACDItem& item = items[size_t(i)];
        item.dif = num(dif);
        item.dea = num(dea);
        item.macd = num(2.0 * (dif - dea));
        item.date = records[i]->date;
        records[i]->setMacdObj(items.ref(size_t(i)));
    }
}

void KLineCommon::_calculateKDJData(KLineChartEntity* entity, qint64 period1, qint64 period2, qint64 period3)
{
    if (!entity || entity->records.isEmpty())
        return;
    const Records records = entity->records;
    const qint64 n = clampPeriod(period1, 2, 90);
    const double m1 = double(clampPeriod(period2, 2, 30));
    const double m2 = double(clampPeriod(period3, 2, 30));
    const Column close = column(records, &QVChartRecord::price);
    const Column high = column(records, &QVChartRecord::high);
    const Column low = column(records, &QVChartRecord::low);
    Column hhv, llv;
    // The windows are partial at the start, so there is a value from the first bar on.
    rollingExtremes(high, low, n, &hhv, &llv);
    ItemBlock<KDJItem> items(size_t(records.size()));
    double k = 0, d = 0;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const size_t u = size_t(i);
        const double h = hhv[u], lo = llv[u];
        // A window with equal high and low would divide zero by zero; it counts as 0.
        const double rsv = hhv[u] == llv[u] ? 0.0 : (close[u] - lo) / (h - lo) * 100.0;
        if (i == 0) {
            k = d = rsv;
        } else {
            // The order matters, because d smooths the k of this bar and not the previous one.
            // With both smoothing periods 3, k = d = 50 and rsv = 80, k becomes 60, d 53.33 and j
            // 73.33.
            k = ((m1 - 1.0) * k + rsv) / m1;
            d = ((m2 - 1.0) * d + k) / m2;
        }
        KDJItem& item = items[u];
        item.kValue = num(k);
        item.dValue = num(d);
        // j is not limited to 0..100: k = 90 with d = 60 gives 150.
        item.jValue = num(3.0 * k - 2.0 * d);
        item.date = records[i]->date;
        records[i]->setKdjObj(items.ref(u));
    }
}

void KLineCommon::_calculateRSIData(KLineChartEntity* entity, qint64 period1, qint64 period2, qint64 period3,
                                    double limitUp, double limitDown)
{
    Q_UNUSED(limitUp); // the limit lines are drawn by the pane
    Q_UNUSED(limitDown);
    if (!entity || entity->records.isEmpty())
        return;
    const Records records = entity->records;
    // The three periods have the same lower limit but different upper ones.
    const double p[3] = {double(clampPeriod(period1, 2, 120)), double(clampPeriod(period2, 2, 250)),
                         double(clampPeriod(period3, 2, 500))};
    const Column close = column(records, &QVChartRecord::price);
    ItemBlock<RSIItem> items(size_t(records.size()));
    // gain smooths the rises and move the absolute changes, with one pair per period. They start
    // at 0, and bar 0 has no change to add, so its three values are 0.
    double gain[3] = {0, 0, 0}, move[3] = {0, 0, 0};
    for (qsizetype i = 0; i < records.size(); ++i) {
        double rsi[3] = {0, 0, 0};
        if (i > 0) {
            const double d = double(close[size_t(i)]) - double(close[size_t(i - 1)]);
            const double g = std::max(d, 0.0), mv = std::fabs(d);
            for (int k = 0; k < 3; ++k) {
                // The new change has a weight of 1 / p, and the previous state is read back as a
                // float. With p = 2, closes 10, 12, 11 give gain 1 and move 1, so 100, then gain
                // 0.5 and move 1, so 50.
                gain[k] = ((p[k] - 1.0) * asFloat(gain[k]) + g) / p[k];
                move[k] = ((p[k] - 1.0) * asFloat(move[k]) + mv) / p[k];
                // While the price has not moved at all, move is 0 and the result is set to 0 to
                // avoid the division.
                rsi[k] = move[k] == 0 ? 0.0 : gain[k] / move[k] * 100.0;
            }
        }
        RSIItem& item = items[size_t(i)];
        item.rsi1 = num(rsi[0]);
        item.rsi2 = num(rsi[1]);
        item.rsi3 = num(rsi[2]);
        item.date = records[i]->date;
        records[i]->setRsiObj(items.ref(size_t(i)));
    }
}

void KLineCommon::_calculateWRData(KLineChartEntity* entity, qint64 period1, qint64 period2, double limitUp,
                                   double limitDown)
{
    Q_UNUSED(limitUp);
    Q_UNUSED(limitDown);
    // Periods are not clamped here; one below 1 ends the run before any bar is touched.
    if (!entity || entity->records.isEmpty() || period1 < 1 || period2 < 1)
        return;
    const auto bars = klineBars(entity->records);
    if (bars.empty())
        return;
    const Column close = barColumn(bars, &QVChartRecord::price);
    const Column high = barColumn(bars, &QVChartRecord::high);
    const Column low = barColumn(bars, &QVChartRecord::low);
    Column h1, l1, h2, l2;
    // The cap changes no window, because a period beyond the number of bars already takes in all
    // earlier bars. It keeps the value within what qsizetype can hold.
    rollingExtremes(high, low, qsizetype(std::min<qint64>(period1, qint64(bars.size()) + 1)), &h1, &l1);
    rollingExtremes(high, low, qsizetype(std::min<qint64>(period2, qint64(bars.size()) + 1)), &h2, &l2);
    ItemBlock<WRItem> items(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        const auto wr = [&](float h, float l) {
            // The scale runs from 0 at the window's high to 100 at its low. With high 12, low 8
            // and close 9 it is 3 * 100 / 4 = 75. A flat window gives 0.
            return h == l ? 0.0 : (double(h) - close[i]) * 100.0 / (double(h) - double(l));
        };
        items[i].wr1 = num(wr(h1[i], l1[i]));
        items[i].wr2 = num(wr(h2[i], l2[i]));
        bars[i]->setWrObj(items.ref(i));
    }
}

void KLineCommon::_calculateCCIData(KLineChartEntity* entity, qint64 period)
{
    if (!entity || entity->records.isEmpty())
        return;
    const auto bars = klineBars(entity->records);
    if (bars.empty())
        return;
    const qint64 n = clampPeriod(period, 2, 100);
    const Column close = barColumn(bars, &QVChartRecord::price);
    const Column high = barColumn(bars, &QVChartRecord::high);
    const Column low = barColumn(bars, &QVChartRecord::low);
    std::vector<double> tp(bars.size());
    Column tp32(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        // The typical price is kept twice: in double for the mean and the distance from it, and
        // worked out in float arithmetic for the mean deviation below.
        tp[i] = (double(high[i]) + double(low[i]) + double(close[i])) / 3.0;
        tp32[i] = (high[i] + low[i] + close[i]) / 3.0f;
    }
    double sum = 0;
    for (qsizetype i = 0; i < qsizetype(bars.size()); ++i) {
        sum += tp[size_t(i)];
        if (i >= n)
            sum -= tp[size_t(i - n)];
        // Early windows begin at bar 0 and are shorter, so len holds the real number of bars.
        const qsizetype from = std::max<qsizetype>(0, i - n + 1);
        const double len = double(i - from + 1);
        const double ma = sum / len;
        // The text stays empty until the window is full and is stored either way, which clears a
        // value of an earlier run. This indicator is kept as text on the bar, with no item object.
        QString text;
        if (i >= n - 1) {
            double md = 0;
            for (qsizetype k = from; k <= i; ++k)
                md += std::fabs(double(tp32[size_t(k)]) - ma);
            md /= len;
            // With n = 3 and typical prices 10, 11, 15, the mean is 12 and the mean deviation (2 +
            // 1 + 3) / 3 = 2, which gives 3 / (0.015 * 2) = 100. A window without deviation gives
            // 0.
            text = num(md == 0 ? 0.0 : (tp[size_t(i)] - ma) / (0.015 * md)).text();
        }
        bars[size_t(i)]->CCI = text;
    }
}

namespace {

// An M-bar running mean of `values` where the term leaving the window is read back as a float;
// partial means before the window fills.
std::vector<double> runningMeanFloatBack(const std::vector<double>& values, qint64 m)
{
    // m must be at least 1; the callers clamp or check it. They also decide from which bar on the
    // partial means are hidden.
    std::vector<double> out(values.size());
    double sum = 0;
    for (qsizetype i = 0; i < qsizetype(values.size()); ++i) {
        sum += values[size_t(i)];
        // A value enters the sum in double and leaves it as a float, so the small difference stays
        // in the sum. An exact subtraction would change the last digits of later means.
        if (i >= m)
            sum -= asFloat(values[size_t(i - m)]);
        out[size_t(i)] = sum / double(std::min<qint64>(i + 1, m));
    }
    return out;
}

} // namespace

void KLineCommon::_calculateMTMData(KLineChartEntity* entity, qint64 countPeriod, qint64 movingAveragePeriod)
{
    if (!entity || entity->records.isEmpty())
        return;
    const auto bars = klineBars(entity->records);
    if (bars.empty())
        return;
    // Both periods are clamped, so the index arithmetic and the mean below need no further checks.
    const qint64 n = clampPeriod(countPeriod, 2, 120);
    const qint64 m = clampPeriod(movingAveragePeriod, 2, 60);
    const Column close = barColumn(bars, &QVChartRecord::price);
    std::vector<double> mtm(bars.size());
    for (qsizetype i = 0; i < qsizetype(bars.size()); ++i)
        mtm[size_t(i)] = double(close[size_t(i)]) - double(close[size_t(i >= n ? i - n : 0)]);
    const std::vector<double> ma = runningMeanFloatBack(mtm, m);
    ItemBlock<MTMItem> items(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        items[i].mtm = num(mtm[i]);
        // The momentum itself is written on all bars, where the first n are measured from the
        // first close. With n = 2, closes 10, 12, 15, 11 give 0, 2, 5 and -1. Its average waits
        // for m values.
        if (qint64(i) >= m - 1)
            items[i].mtmMa = num(ma[i]);
        bars[i]->setMtmObj(items.ref(i));
    }
}

void KLineCommon::_calculatePSYData(KLineChartEntity* entity, qint64 period, qint64 periodMa)
{
    if (!entity || entity->records.isEmpty() || period < 1 || periodMa < 1)
        return;
    const auto bars = klineBars(entity->records);
    if (bars.empty())
        return;
    const Column close = barColumn(bars, &QVChartRecord::price);
    const Column yClose = barColumn(bars, &QVChartRecord::yClose);
    std::vector<double> psy(bars.size());
    // A running count of the bars in the window that closed above their yClose. The test that adds
    // a bar and the one that removes it must stay the same, or the count drifts.
    qint64 up = 0;
    for (qsizetype i = 0; i < qsizetype(bars.size()); ++i) {
        if (close[size_t(i)] > yClose[size_t(i)])
            ++up;
        if (i >= period && close[size_t(i - period)] > yClose[size_t(i - period)])
            --up;
        // The divisor is the full period even while the window fills, so early values are low:
        // with a period of 12, three rising bars give 25.
        psy[size_t(i)] = double(up) / double(period) * 100.0;
    }
    const std::vector<double> ma = runningMeanFloatBack(psy, periodMa);
    ItemBlock<PSYItem> items(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        items[i].psy = num(psy[i]);
        if (qint64(i) >= periodMa - 1)
            items[i].psyMa = num(ma[i]);
        bars[i]->setPsyObj(items.ref(i));
    }
}

void KLineCommon::_calculateARBRData(KLineChartEntity* entity, qint64 period)
{
    if (!entity || entity->records.isEmpty())
        return;
    const auto bars = klineBars(entity->records);
    if (bars.empty())
        return;
    const qint64 n = clampPeriod(period, 2, 120);
    const Column open = barColumn(bars, &KLineChartRecordEntity::open);
    const Column high = barColumn(bars, &QVChartRecord::high);
    const Column low = barColumn(bars, &QVChartRecord::low);
    const Column yClose = barColumn(bars, &QVChartRecord::yClose);
    // The same function supplies the terms that enter the window and those that leave it. The two
    // b terms are cut at 0, so a high below yClose adds nothing; the a terms are taken as they
    // come.
    const auto terms = [&](size_t k, double* a1, double* a2, double* b1, double* b2) {
        const double h = high[k], l = low[k], o = open[k], y = yClose[k];
        *a1 = h - o;
        *a2 = o - l;
        *b1 = std::max(h - y, 0.0);
        *b2 = std::max(y - l, 0.0);
    };
    ItemBlock<ArBrItem> items(bars.size());
    double s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    for (qsizetype i = 0; i < qsizetype(bars.size()); ++i) {
        double a1, a2, b1, b2;
        terms(size_t(i), &a1, &a2, &b1, &b2);
        s1 += a1, s2 += a2, s3 += b1, s4 += b2;
        if (i >= n) {
            terms(size_t(i - n), &a1, &a2, &b1, &b2);
            s1 -= a1, s2 -= a2, s3 -= b1, s4 -= b2;
        }
        // With n at 2 or more, a first bar of high 12, low 8, open 9 and yClose 10 gives 3 / 1 *
        // 100 = 300 for ar and 2 / 2 * 100 = 100 for br. A zero denominator gives 0, and no
        // warm-up bars are left empty.
        items[size_t(i)].ar = num(s2 == 0 ? 0.0 : s1 / s2 * 100.0);
        items[size_t(i)].br = num(s4 == 0 ? 0.0 : s3 / s4 * 100.0);
        bars[size_t(i)]->setArbrObj(items.ref(size_t(i)));
    }
}

void KLineCommon::_calculateEMVData(KLineChartEntity* entity, qint64 movingPeriod1, qint64 movingPeriod2)
{
    if (!entity || entity->records.isEmpty())
        return;
    const auto bars = klineBars(entity->records);
    if (bars.empty())
        return;
    const qint64 n = clampPeriod(movingPeriod1, 2, 90);
    const qint64 m = clampPeriod(movingPeriod2, 2, 60);
    // For these index types the traded amount takes the place of the volume.
    const bool index = entity->stockModel && CommonTools::isExchangeIndexType(int(entity->stockModel->stockType()));
    const Column vol = barColumn(bars, index ? &QVChartRecord::amount : &QVChartRecord::volume);
    const Column high = barColumn(bars, &QVChartRecord::high);
    const Column low = barColumn(bars, &QVChartRecord::low);
    const size_t count = bars.size();
    std::vector<double> raw(count);
    double volSum = 0, rangeSum = 0;
    for (qsizetype i = 0; i < qsizetype(count); ++i) {
        const size_t u = size_t(i);
        // The cut to a whole number is repeated where the bar leaves the window, so the same
        // number is taken off as was added.
        const double v = double(qint64(vol[u]));
        const double range = double(high[u]) - double(low[u]);
        volSum += v;
        rangeSum += range;
        if (i >= n) {
            volSum -= double(qint64(vol[u - size_t(n)]));
            rangeSum -= double(high[u - size_t(n)]) - double(low[u - size_t(n)]);
        }
        const double len = double(std::min<qint64>(i + 1, n));
        // The average volume is divided by this bar's volume, so a move on light volume weighs
        // more. A bar without volume gives 0.
        const double q = v == 0 ? 0.0 : (volSum / len) / v;
        const double hl = double(high[u]) + double(low[u]);
        // This is the change of high plus low against the previous bar, as a percentage of the
        // current sum: from 20 to 22 it is 200 / 22 = 9.09. The first bar has no predecessor and
        // gets 0.
        const double mid = i == 0 || hl == 0 ? 0.0 : (hl - (double(high[u - 1]) + double(low[u - 1]))) * 100.0 / hl;
        const double ra = rangeSum / len;
        // range / ra scales the move by how wide the bar is against the window's average. If the
        // whole window has no range, the value is 0.
        raw[u] = ra == 0 ? 0.0 : mid * q * range / ra;
    }
    const std::vector<double> emv = runningMeanFloatBack(raw, n);
    const std::vector<double> emva = runningMeanFloatBack(emv, m);
    ItemBlock<EMVItem> items(count);
    for (size_t i = 0; i < count; ++i) {
        // The raw value needs n bars and its mean n full raw values, so the first emv is at index
        // (n - 1) + (n - 1) = 2n - 2. For n = 14 that is index 26.
        if (qint64(i) > 2 * n - 3)
            items[i].emv = num(emv[i]);
        // The second mean needs m values of emv, which adds m - 1 bars: with n = 14 and m = 9 the
        // first emva is at index 34.
        if (qint64(i) > 2 * n + m - 4)
            items[i].emva = num(emva[i]);
        bars[i]->setEmvObj(items.ref(i));
    }
}

void KLineCommon::_calculateVRData(KLineChartEntity* entity, qint64 period, qint64 periodMa)
{
    if (!entity || entity->records.isEmpty() || period < 1 || periodMa < 1)
        return;
    const auto bars = klineBars(entity->records);
    if (bars.empty())
        return;
    const Column close = barColumn(bars, &QVChartRecord::price);
    const Column yClose = barColumn(bars, &QVChartRecord::yClose);
    const size_t count = bars.size();
    std::vector<qint64> vol(count);
    for (size_t i = 0; i < count; ++i)
        vol[i] = bars[i]->volume.toLongLong();
    // The first bar is compared with its own close and so counts as unchanged, whatever its yClose
    // says.
    const auto side = [&](size_t k) { // 1 up, -1 down, 0 unchanged
        const float ref = k == 0 ? close[0] : yClose[k];
        return close[k] > ref ? 1 : (close[k] < ref ? -1 : 0);
    };
    std::vector<double> vr(count);
    double uv = 0, dv = 0, fv = 0;
    // Adds or removes a bar's volume in one of three sums: rising, falling or unchanged. The side
    // is worked out from the same columns both times, so a bar leaves the sum it entered.
    const auto add = [&](size_t k, double sign) {
        const int s = side(k);
        (s > 0 ? uv : (s < 0 ? dv : fv)) += sign * double(vol[k]);
    };
    for (qsizetype i = 0; i < qsizetype(count); ++i) {
        add(size_t(i), 1.0);
        if (i >= period)
            add(size_t(i - period), -1.0);
        // Unchanged volume counts half for each side, and everything is doubled to avoid the
        // fractions. With 300 rising, 100 falling and 50 unchanged, the value is 650 * 100 / 250 =
        // 260.
        const double den = 2.0 * dv + fv;
        vr[size_t(i)] = den == 0 ? 0.0 : (2.0 * uv + fv) * 100.0 / den;
    }
    const std::vector<double> ma = runningMeanFloatBack(vr, periodMa);
    ItemBlock<VRItem> items(count);
    for (size_t i = 0; i < count; ++i) {
        items[i].vr = num(vr[i]);
        if (qint64(i) >= periodMa - 1)
            items[i].vrMa = num(ma[i]);
        bars[i]->setVrObj(items.ref(i));
    }
}

void KLineCommon::_calculateOBVData(KLineChartEntity* entity, qint64 countPeriod)
{
    if (!entity || entity->records.isEmpty())
        return;
    const auto bars = klineBars(entity->records);
    if (bars.empty())
        return;
    const qint64 n = clampPeriod(countPeriod, 2, 100);
    const Column close = barColumn(bars, &QVChartRecord::price);
    const Column yClose = barColumn(bars, &QVChartRecord::yClose);
    const size_t count = bars.size();
    std::vector<double> obv(count);
    double total = 0, sum = 0;
    ItemBlock<OBVItem> items(count);
    for (qsizetype i = 0; i < qsizetype(count); ++i) {
        const size_t u = size_t(i);
        // The volume is read in 64 bits, because a float would lose digits of large volumes and
        // the running total would carry the loss on.
        const double v = techDouble(bars[u]->volume);
        if (close[u] > yClose[u])
            total += v;
        else if (close[u] < yClose[u])
            total -= v;
        // Earlier totals are kept so that they can leave the sum of the average. Volumes 100 up,
        // 40 down and 10 up give totals 100, 60, 70, and with n = 3 an average of 76.67 on the
        // third bar.
        obv[u] = total;
        sum += total;
        if (i >= n)
            sum -= obv[u - size_t(n)];
        items[u].obv = num(total);
        if (i >= n - 1)
            items[u].obvMa = num(sum / double(n));
        bars[u]->setObvObj(items.ref(u));
    }
}

// ---- Trend and directional indicators ----

void KLineCommon::_calculateSARData(KLineChartEntity* entity, qint64 period, double afInc, double afMax)
{
    if (!entity || entity->records.isEmpty())
        return;
    const auto bars = klineBars(entity->records);
    if (bars.empty())
        return;
    const qint64 n = clampPeriod(period, 2, 100);
    // Both settings are percentages: 2 becomes a step of 0.02 and 20 a cap of 0.2. Values outside
    // 1..100 are moved to the nearer end.
    const double step = std::clamp(afInc, 1.0, 100.0) / 100.0;
    const double cap = std::clamp(afMax, 1.0, 100.0) / 100.0;
    const Column close = barColumn(bars, &QVChartRecord::price);
    const Column high = barColumn(bars, &QVChartRecord::high);
    const Column low = barColumn(bars, &QVChartRecord::low);
    const qsizetype count = qsizetype(bars.size());
    ItemBlock<SARItem> items(bars.size());
    // State carried from bar to bar: af is the acceleration, sar the current stop, ep the extreme
    // price the stop moves towards, and rising the side. They take their real start on bar n - 1;
    // a series shorter than n gets items without a value.
    double af = std::min(step, cap), sar = 0, ep = 0;
    bool rising = true;
    for (qsizetype i = 0; i < count; ++i) {
        SARItem& item = items[size_t(i)];
        // The seed bar picks the side by comparing its close with the mean of the first n closes.
        // The stop starts at the low of the bars before it when rising, or at their high when
        // falling.
        if (i == n - 1) {
            double mean = 0;
            for (qsizetype k = 0; k <= i; ++k)
                mean += close[size_t(k)];
            mean /= double(n);
            float hh, ll;
            // The window ends before the seed bar. As n is at least 2, it holds one bar or more.
            windowExtremes(high, low, 0, n - 2, &hh, &ll);
            rising = double(close[size_t(i)]) >= mean;
            sar = rising ? double(ll) : double(hh);
            ep = rising ? std::max(double(hh), double(high[size_t(i)])) : std::min(double(ll), double(low[size_t(i)]));
            item.sar = num(sar);
        } else if (i >= n) {
            float hhp, llp;
            windowExtremes(high, low, i - n + 1, i - 1, &hhp, &llp);
            // The stop moves the fraction af of its distance to the extreme: with sar 10, ep 12
            // and af 0.02 it goes to 10.04.
            const double candidate = sar + af * (ep - sar);
            const double h = high[size_t(i)], l = low[size_t(i)];
            if (rising) {
                const double w = std::max(h, double(hhp));
                // Touching the candidate is enough to turn. The stop jumps to the high of the n -
                // 1 bars before, the extreme restarts from the window's low, and the acceleration
                // goes back to one step.
                if (candidate >= l) {
                    rising = false;
                    sar = hhp;
                    ep = std::min(double(llp), l);
                    af = step;
                    // trend is 0 on the bar where the side turns, -1 while rising goes on and 1
                    // while falling goes on. The sign is the reverse of the price direction, which
                    // readers of the field must know.
                    item.trend = 0;
                } else {
                    // The acceleration grows only when the window makes a new extreme. ep is then
                    // set to the window's extreme even if that is lower, which happens when an old
                    // high drops out of the last n bars.
                    af = w > ep ? std::min(af + step, cap) : std::min(af, cap);
                    ep = w;
                    sar = candidate;
                    item.trend = -1;
                }
            } else {
                const double w = std::min(l, double(llp));
                // The falling side mirrors the rising one: the high is tested against the
                // candidate, and the stop turns to the low of the earlier bars.
                if (h >= candidate) {
                    rising = true;
                    sar = llp;
                    ep = std::max(h, double(hhp));
                    af = step;
                    item.trend = 0;
                } else {
                    af = w < ep ? std::min(af + step, cap) : std::min(af, cap);
                    ep = w;
                    sar = candidate;
                    item.trend = 1;
                }
            }
            item.sar = num(sar);
        }
        bars[size_t(i)]->setSarObj(items.ref(size_t(i)));
    }
}

void KLineCommon::_calculateDMIData(KLineChartEntity* entity, qint64 period1, qint64 period2)
{
    if (!entity || entity->records.isEmpty())
        return;
    const auto bars = klineBars(entity->records);
    if (bars.empty())
        return;
    const qint64 n = clampPeriod(period1, 2, 90);
    const qint64 m = clampPeriod(period2, 2, 60);
    const Column high = barColumn(bars, &QVChartRecord::high);
    const Column low = barColumn(bars, &QVChartRecord::low);
    const Column yClose = barColumn(bars, &QVChartRecord::yClose);
    const size_t count = bars.size();
    std::vector<double> tr(count), pdm(count), mdm(count), dx(count), adx(count);
    double str = 0, sp = 0, sm = 0, dxSum = 0;
    ItemBlock<DMIItem> items(count);
    for (qsizetype i = 0; i < qsizetype(count); ++i) {
        const size_t u = size_t(i);
        const double h = high[u], l = low[u], y = yClose[u];
        // The true range also covers the gap to yClose: with high 12, low 10 and yClose 9 it is 3,
        // not 2.
        tr[u] = std::max({h - l, std::fabs(h - y), std::fabs(y - l)});
        const double hd = i == 0 ? 0.0 : h - double(high[u - 1]);
        const double ld = i == 0 ? 0.0 : double(low[u - 1]) - l;
        // Just the larger of the two moves counts, and equal moves cancel. If the high rises from
        // 10 to 12 and the low falls from 8 to 7, the upward move is 2 and the downward one 0.
        pdm[u] = hd > 0 && hd > ld ? hd : 0.0;
        mdm[u] = ld > 0 && ld > hd ? ld : 0.0;
        str += tr[u];
        sp += pdm[u];
        sm += mdm[u];
        if (i >= n) {
            // These three sums take the leaving terms off as floats, while dxSum below takes them
            // off in double. Changing either would alter the last digits.
            str -= asFloat(tr[u - size_t(n)]);
            sp -= asFloat(pdm[u - size_t(n)]);
            sm -= asFloat(mdm[u - size_t(n)]);
        }
        const double pdi = str == 0 ? 0.0 : sp * 100.0 / str;
        const double mdi = str == 0 ? 0.0 : sm * 100.0 / str;
        // With no movement on either side both parts are 0, and the result is set to 0 instead of
        // dividing by zero.
        dx[u] = mdi + pdi == 0 ? 0.0 : std::fabs(mdi - pdi) / (mdi + pdi) * 100.0;
        dxSum += dx[u];
        if (i >= m)
            dxSum -= dx[u - size_t(m)];
        DMIItem& item = items[u];
        item.pid = num(pdi);
        item.mdi = num(mdi);
        // The average waits for m values of dx but not for the n-bar sums to fill; pdi and mdi are
        // written from the first bar.
        if (i >= m - 1) {
            adx[u] = dxSum / double(m);
            item.adx = num(adx[u]);
        }
        // The value m bars back must itself be a real average, and the first of those is at index
        // m - 1. With m = 6 the first adxr is at index 11 and uses indexes 11 and 5.
        if (i >= 2 * m - 1)
            item.adxr = num((adx[u] + asFloat(adx[u - size_t(m)])) / 2.0);
        bars[u]->setDmiObj(items.ref(u));
    }
}

void KLineCommon::_calculateDMAData(KLineChartEntity* entity, qint64 shortPeriod, qint64 longPeriod,
                                    qint64 mobilePeriod)
{
    if (!entity || entity->records.isEmpty())
        return;
    const auto bars = klineBars(entity->records);
    if (bars.empty())
        return;
    const qint64 s = clampPeriod(shortPeriod, 2, 60);
    const qint64 l = clampPeriod(longPeriod, 2, 100);
    const qint64 m = clampPeriod(mobilePeriod, 2, 100);
    // The warm-up follows the longer period, so the formula does not depend on the two being
    // passed in order.
    const qint64 p = std::max(s, l);
    const Column close = barColumn(bars, &QVChartRecord::price);
    const size_t count = bars.size();
    std::vector<double> dif(count);
    double sumS = 0, sumL = 0;
    for (qsizetype i = 0; i < qsizetype(count); ++i) {
        const double c = close[size_t(i)];
        sumS += c;
        sumL += c;
        if (i >= s)
            sumS -= close[size_t(i - s)];
        if (i >= l)
            sumL -= close[size_t(i - l)];
        // While a window fills, the divisor is the number of bars so far. These early differences
        // are computed but not written to the bars.
        dif[size_t(i)] = sumS / double(std::min<qint64>(i + 1, s)) - sumL / double(std::min<qint64>(i + 1, l));
    }
    const std::vector<double> difMa = runningMeanFloatBack(dif, m);
    ItemBlock<DMAItem> items(count);
    for (size_t i = 0; i < count; ++i) {
        if (qint64(i) >= p - 1)
            items[i].dif = num(dif[i]);
        // With periods 10, 50 and 10, dif appears at index 49 and its average at index 59. That
        // average covers bars 50 to 59, all of which have full windows.
        if (qint64(i) >= p + m - 1)
            items[i].difMa = num(difMa[i]);
        bars[i]->setDmaObj(items.ref(i));
    }
}

// ---- Volatility and valuation ----

void KLineCommon::_calculateATRData(KLineChartEntity* entity, qint64 period)
{
    if (!entity || entity->records.isEmpty())
        return;
    const auto bars = klineBars(entity->records);
    if (bars.empty())
        return;
    const qint64 n = clampPeriod(period, 1, 300);
    const Column high = barColumn(bars, &QVChartRecord::high);
    const Column low = barColumn(bars, &QVChartRecord::low);
    const Column yClose = barColumn(bars, &QVChartRecord::yClose);
    const size_t count = bars.size();
    std::vector<double> tr(count);
    double sum = 0;
    ItemBlock<ATRItem> items(count);
    for (qsizetype i = 0; i < qsizetype(count); ++i) {
        const size_t u = size_t(i);
        const double h = high[u], l = low[u], y = yClose[u];
        // The first bar uses its own high and low and ignores yClose. Later bars also take in the
        // gap to yClose.
        tr[u] = i == 0 ? h - l : std::max({h - l, std::fabs(y - h), std::fabs(y - l)});
        sum += tr[u];
        if (i >= n)
            sum -= asFloat(tr[u - size_t(n)]);
        // The true range is written for all bars; the average below needs n of them.
        items[u].tr = num(tr[u]);
        if (i >= n - 1)
            items[u].atr = num(sum / double(n));
        bars[u]->setAtrObj(items.ref(u));
    }
}

void KLineCommon::_calculateHVData(KLineChartEntity* entity, qint64 period)
{
    if (!entity || entity->records.isEmpty())
        return;
    const auto bars = klineBars(entity->records);
    if (bars.empty())
        return;
    const qint64 n = clampPeriod(period, 5, 500);
    const Column close = barColumn(bars, &QVChartRecord::price);
    const Column yClose = barColumn(bars, &QVChartRecord::yClose);
    const size_t count = bars.size();
    std::vector<double> r(count);
    Column r32(count);
    for (size_t i = 0; i < count; ++i) {
        // The daily return in logarithms. A logarithm needs a positive number, so a bar with a
        // zero or negative price counts as unchanged.
        r[i] = close[i] > 0 && yClose[i] > 0 ? std::log(double(close[i])) - std::log(double(yClose[i])) : 0.0;
        r32[i] = float(r[i]);
    }
    constexpr double kSqrtYear = 15.81138801574707; // float square root of 250 trading days
    double sum = 0;
    ItemBlock<HVItem> items(count);
    for (qsizetype i = 0; i < qsizetype(count); ++i) {
        sum += r[size_t(i)];
        if (i >= n)
            sum -= r[size_t(i - n)];
        if (i >= n - 1) {
            const qsizetype from = i - n + 1;
            const double mean = sum / double(n);
            double q = 0;
            for (qsizetype k = from; k <= i; ++k) {
                // The deviation takes the float reading of the return, while the mean comes from
                // the double sum. Mixing them up changes the last digits.
                const double d = double(r32[size_t(k)]) - mean;
                q += d * d;
            }
            // The deviation over n returns is scaled to a year and to percent: 0.01 a day becomes
            // 0.01 * 15.81 * 100 = 15.81.
            items[size_t(i)].HV = num(sqrt32(q / double(n)) * kSqrtYear * 100.0);
        }
        bars[size_t(i)]->setHVObj(items.ref(size_t(i)));
    }
}

double KLineCommon::normcdf(double x)
{
    // The normal distribution written with the complementary error function, which stays accurate
    // in the far negative tail. The divisor is the square root of 2 rounded to a float. At x = 0
    // the result is 0.5.
    return 0.5 * std::erfc(-x / 1.4142135381698608);
}

double KLineCommon::_tmpCallPutPrice(double optionPrice, double strikePrice, double parentPrice, double toDueDate,
                                     double riskFreeRate, double tmpIV, bool isCallType)
{
    Q_UNUSED(optionPrice);
    // The Black-Scholes price of a European option. The time and the rate must use the same unit
    // of time, and the volatility is a fraction: 0.2 stands for 20 percent.
    const double k = strikePrice, s = parentPrice, t = toDueDate, r = riskFreeRate, sigma = tmpIV;
    const double discountedStrike = std::exp(-r * t) * k;
    if (sigma == 0) // the limit of the formula: the discounted intrinsic value
        return isCallType ? std::max(s - discountedStrike, 0.0) : std::max(discountedStrike - s, 0.0);
    const double v = sigma * sqrt32(t);
    // d1 stays 0 where its logarithm or division has no meaning. With s = k = 100, r = 0, t = 1
    // and sigma = 0.2, d1 is 0.1 and d2 is -0.1, so a call is worth about 7.97.
    double d1 = 0;
    if (t != 0 && k != 0 && v != 0 && s > 0)
        d1 = (std::log(s / k) + (r + sigma * sigma / 2.0) * t) / v;
    const double d2 = t == 0 ? 0.0 : d1 - v;
    if (isCallType)
        return s * normcdf(d1) - discountedStrike * normcdf(d2);
    return discountedStrike * normcdf(-d2) - s * normcdf(-d1);
}

double KLineCommon::_dichotomyInterpolationIV(KLineChartEntity* entity, const QVChartRecord& record,
                                              double strikePrice, bool isCallType)
{
    constexpr double kTolerance = 0.0001;
    constexpr int kMaxHalvings = 100;
    // Here strTmp1 is read as the price of the underlying and strTmp2 as the time left, which is
    // raised to at least 0.0001 so that the formula never divides by a zero time.
    const double p = techFloat(record.price);
    const double s = techFloat(record.strTmp1);
    const double t = std::max(double(techFloat(record.strTmp2)), 0.0001);
    // A missing or zero rate is replaced by 0.004.
    double r = entity && entity->stockModel ? double(techFloat(entity->stockModel->riskFreeRate())) : 0.0;
    if (r == 0)
        r = 0.004;
    const double k = strikePrice;
    if (p == 0 || s == 0) {
        qWarning().noquote() << QStringLiteral("隐含波动率 数据异常：正股价格或期权价格为0");
        return 0;
    }
    const auto price = [&](double sigma) { return _tmpCallPutPrice(p, k, s, t, r, sigma, isCallType); };
    // The price at zero volatility is the lowest the formula can give. An option trading within
    // the tolerance of it has a volatility of 0.
    double p0 = price(0);
    if (std::fabs(p - p0) <= kTolerance)
        return 0;
    double hi = 5.0;
    double phi = price(hi);
    if (std::fabs(p - phi) <= kTolerance)
        return hi;
    // The upper end is doubled until its price reaches p: 5, 10, 20 and so on. The price has a
    // ceiling, the underlying's price for a call and the discounted strike for a put, so the loop
    // also ends once doubling no longer moves it.
    for (int guard = 0; p > phi && guard < 64; ++guard) {
        hi *= 2;
        const double next = price(hi);
        if (std::fabs(next - phi) < kTolerance)
            break;
        phi = next;
    }
    double lo = 0;
    for (int step = 0; step < kMaxHalvings; ++step) {
        const double mid = (lo + hi) / 2;
        const double pm = price(mid);
        if (std::fabs(p - pm) <= kTolerance)
            return mid;
        // These tests give up with 0 when p is outside the prices at the two ends, or when the
        // middle price is below the plain difference between the underlying and the strike. A
        // result of 0 can thus mean that no volatility was found.
        if ((isCallType && s > k && s > pm + k) || (!isCallType && k > s && k > pm + s) || p > phi || p0 > p
            || p0 > phi)
            return 0;
        // The price grows with the volatility, so too high a middle price moves the upper end down
        // and too low a one moves the lower end up. The end prices move along, because the tests
        // above rely on them.
        if (pm > p) {
            hi = mid;
            phi = pm;
        } else {
            lo = mid;
            p0 = pm;
        }
    }
    return 0; // rounding kept the middle price from the tolerance
}

void KLineCommon::_calculateIVData(KLineChartEntity* entity)
{
    if (!entity || entity->records.isEmpty() || !entity->stockModel)
        return;
    const auto bars = klineBars(entity->records);
    if (bars.empty())
        return;
    // Without a strike there is nothing to price, and the bars keep what they had.
    const double k = techFloat(entity->stockModel->strikePrice());
    if (k == 0)
        return;
    // A type other than "C" is priced as a put.
    const bool call = entity->stockModel->optionType() == QLatin1String("C");
    for (KLineChartRecordEntity* bar : bars) {
        // The solver needs both fields. A bar that lacks one is skipped and keeps the IV object it
        // has.
        if (bar->strTmp1.isEmpty() || bar->strTmp2.isEmpty())
            continue;
        const double sigma = _dichotomyInterpolationIV(entity, *bar, k, call);
        // The solver returns a fraction, and the bar gets a percentage: 0.25 is stored as 25.
        bar->setIVObj(IVItem::IVItemWith(num(sigma * 100.0)));
    }
}

void KLineCommon::_calculateHSLData(KLineChartEntity* entity)
{
    if (!entity || entity->records.isEmpty())
        return;
    const auto bars = klineBars(entity->records);
    const bool aShare = entity->stockModel && entity->stockModel->marketType() == 1;
    for (KLineChartRecordEntity* bar : bars) {
        const double f = bar->floatShare.isEmpty() ? 0.0 : double(techFloat(bar->floatShare));
        // Without a share count the text is emptied rather than set to 0, which also clears an
        // older value.
        if (f == 0) {
            bar->HSL = QString();
            continue;
        }
        // The volume, cut to a whole number, as a percentage of the floating shares: 5000 of
        // 1000000 is 0.5. For market type 1 it is multiplied by 100 again and gives 50, as if one
        // unit of volume were 100 shares.
        double v = double(qint64(techFloat(bar->volume))) / f * 100.0;
        if (aShare)
            v *= 100.0;
        bar->HSL = num(v).text();
    }
}

namespace {

// Both callers need price times total shares over a company figure; the member pointers name the
// figure to divide by and the text field to fill.
void valuationRatio(KLineChartEntity* entity, QString KLineChartRecordEntity::*divisorField,
                    QString KLineChartRecordEntity::*out)
{
    for (KLineChartRecordEntity* bar : klineBars(entity->records)) {
        const double z = bar->totShare.isEmpty() ? 0.0 : double(techFloat(bar->totShare));
        const double d = techFloat(bar->*divisorField);
        // A zero or missing divisor gives the text "0", and a loss is cut to 0 instead of showing
        // a negative ratio. With 1000000000 shares at 10 and a profit of 500000000 the result is
        // 20.
        bar->*out = d == 0 ? QStringLiteral("0") : num(std::max(0.0, z * double(techFloat(bar->price)) / d)).text();
    }
}

} // namespace

void KLineCommon::_calculateSYLData(KLineChartEntity* entity)
{
    if (entity && !entity->records.isEmpty())
        valuationRatio(entity, &KLineChartRecordEntity::lastFourQuarterProfit, &KLineChartRecordEntity::SYL);
}

void KLineCommon::_calculateSJLData(KLineChartEntity* entity)
{
    if (entity && !entity->records.isEmpty())
        valuationRatio(entity, &KLineChartRecordEntity::netAsset, &KLineChartRecordEntity::SJL);
}

void KLineCommon::_calculateSXLData(KLineChartEntity* entity)
{
    if (!entity || entity->records.isEmpty())
        return;
    for (KLineChartRecordEntity* bar : klineBars(entity->records)) {
        const double z = bar->totShare.isEmpty() ? 0.0 : double(techFloat(bar->totShare));
        // The ratio is taken per share: sales of 2000000000 over 1000000000 shares are 2, and a
        // price of 10 gives 5. Missing shares or sales lead to 0, and negative results are not cut
        // as they are in valuationRatio.
        const double perShare = z == 0 ? 0.0 : double(techFloat(bar->lastFourSales)) / z;
        bar->SXL = num(perShare == 0 ? 0.0 : double(techFloat(bar->price)) / perShare).text();
    }
}

namespace {

// Text goes through the same float reading as the record fields, so text that is not a number
// counts as 0.
double statFloat(const QVariant& v)
{
    return v.typeId() == QMetaType::QString ? double(techFloat(v.toString())) : double(v.toFloat());
}

} // namespace

double KLineCommon::Var(const QVariantList& values)
{
    if (values.isEmpty())
        return 0;
    double sum = 0, sq = 0;
    for (const QVariant& v : values) {
        const double x = statFloat(v);
        sum += x;
        sq += x * x;
    }
    const double n = double(values.size());
    // The mean of the squares minus the square of the mean, over n and not n - 1: for 1, 2, 3 it
    // is 14 / 3 - 4 = 0.667.
    return sq / n - (sum / n) * (sum / n);
}

double KLineCommon::Cov(const QVariantList& x, const QVariantList& y)
{
    // Values are paired by position, so lists of different length have no covariance and give 0.
    if (x.isEmpty() || x.size() != y.size())
        return 0;
    double sx = 0, sy = 0, sxy = 0;
    for (qsizetype i = 0; i < x.size(); ++i) {
        const double a = statFloat(x[i]), b = statFloat(y[i]);
        sx += a;
        sy += b;
        sxy += a * b;
    }
    const double n = double(x.size());
    return sxy / n - (sx / n) * (sy / n);
}

double KLineCommon::xCoor(const QVariantList& x, const QVariantList& y)
{
    const double vx = Var(x), vy = Var(y);
    // A list without spread has no correlation and would divide by zero; it gives 0. For 1, 2, 3
    // against 2, 4, 6 the covariance 1.333 over the root of 0.667 * 2.667 gives 1.
    if (vx == 0 || vy == 0)
        return 0;
    return Cov(x, y) / sqrt32(vx * vy);
}

// ---- Volume averages ----

namespace {

// The whole-number volumes and the three averages made from them. All four vectors have one entry
// per record, so callers can use the record's index for each.
struct VolumeAverages {
    std::vector<qint64> volume;
    std::vector<TechValue> line[3];
};

VolumeAverages volumeAverages(const Records& records, const qint64 periods[3])
{
    VolumeAverages out;
    const size_t count = size_t(records.size());
    out.volume.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const QString& text = records[qsizetype(i)]->volume;
        bool ok = false;
        qint64 v = text.toLongLong(&ok);
        if (!ok)
            v = qint64(text.toDouble()); // a fraction is cut; not a number gives 0
        out.volume[i] = v;
    }
    for (int k = 0; k < 3; ++k) {
        // The period is at least 2, so the first record is always left without an average.
        const qint64 p = clampPeriod(periods[k], 2, 500);
        out.line[k].resize(count);
        qint64 sum = 0;
        for (qsizetype i = 0; i < qsizetype(count); ++i) {
            sum += out.volume[size_t(i)];
            qint64 avg;
            if (i >= p) {
                sum -= out.volume[size_t(i - p)];
                // Integer division drops the fraction. With a period of 2, volumes 5, 6, 8 give
                // nothing, then 11 / 2 = 5, then 14 / 2 = 7.
                avg = sum / p;
            } else {
                avg = sum / (i + 1);
            }
            if (i >= p - 1)
                out.line[k][size_t(i)] = TechValue(double(avg), TechValue::Format::Whole);
        }
    }
    return out;
}

} // namespace

void KLineCommon::_calculateVolMaDatas(const Records& records, qint64 period1, qint64 period2, qint64 period3)
{
    if (records.isEmpty())
        return;
    const qint64 periods[3] = {period1, period2, period3};
    // Works on plain chart records, since both the volume and setVolMaObj belong to the base
    // record.
    const VolumeAverages avg = volumeAverages(records, periods);
    ItemBlock<VolMAItem> items(size_t(records.size()));
    for (qsizetype i = 0; i < records.size(); ++i) {
        VolMAItem& item = items[size_t(i)];
        item.ma1 = avg.line[0][size_t(i)];
        item.ma2 = avg.line[1][size_t(i)];
        item.ma3 = avg.line[2][size_t(i)];
        records[i]->setVolMaObj(items.ref(size_t(i)));
    }
}

void KLineCommon::_calculateVOLVMAData(KLineChartEntity* entity, double volRatio, qint64 movingPeriod1,
                                       qint64 movingPeriod2, qint64 movingPeriod3)
{
    if (!entity || entity->records.isEmpty())
        return;
    const Records records = entity->records;
    const auto bars = klineBars(records);
    if (bars.empty())
        return;
    const qint64 periods[3] = {movingPeriod1, movingPeriod2, movingPeriod3};
    const VolumeAverages avg = volumeAverages(records, periods);
    ItemBlock<VOLVItem> items(bars.size());
    const size_t last = bars.size() - 1;
    for (size_t i = 0; i < bars.size(); ++i) {
        VOLVItem& item = items[i];
        item.volMa1 = avg.line[0][i];
        item.volMa2 = avg.line[1][i];
        item.volMa3 = avg.line[2][i];
        item.volume = TechValue(double(techFloat(bars[i]->volume)));
        // Only the last bar gets vvol, its volume divided by volRatio: 120000 at a ratio of 1.5
        // gives 80000. With a ratio of 0 the volume itself is used, rounded to 7 significant
        // digits.
        if (i == last) {
            const float v = techFloat(bars[i]->volume);
            item.vvol = volRatio != 0 ? TechValue(double(v) / volRatio)
                                      : TechValue(QString::number(v, 'g', 7).toDouble());
        }
        bars[i]->setVolvObj(items.ref(i));
    }
}

// ---- The formula table of the dispatcher ----

namespace qv {

// Fills the table with the formulas above, so that the dispatcher can call them through its fields
// without naming KLineCommon. A new formula needs its own line here.
TechIndexFormulas TechIndexFormulas::standard()
{
    TechIndexFormulas f;
    f.volMa = &KLineCommon::_calculateVolMaDatas;
    f.macd = &KLineCommon::_calculateMACDData;
    f.kdj = &KLineCommon::_calculateKDJData;
    f.rsi = &KLineCommon::_calculateRSIData;
    f.arbr = &KLineCommon::_calculateARBRData;
    f.cci = &KLineCommon::_calculateCCIData;
    f.dma = &KLineCommon::_calculateDMAData;
    f.dmi = &KLineCommon::_calculateDMIData;
    f.emv = &KLineCommon::_calculateEMVData;
    f.wr = &KLineCommon::_calculateWRData;
    f.mtm = &KLineCommon::_calculateMTMData;
    f.obv = &KLineCommon::_calculateOBVData;
    f.psy = &KLineCommon::_calculatePSYData;
    f.vr = &KLineCommon::_calculateVRData;
    f.hsl = &KLineCommon::_calculateHSLData;
    f.syl = &KLineCommon::_calculateSYLData;
    f.sjl = &KLineCommon::_calculateSJLData;
    f.sxl = &KLineCommon::_calculateSXLData;
    f.atr = &KLineCommon::_calculateATRData;
    f.hv = &KLineCommon::_calculateHVData;
    f.iv = &KLineCommon::_calculateIVData;
    // The name _calculaMAData has two overloads, so the lambda spells out the call with a line
    // number, the one that writes to the bars.
    f.ma = [](KLineChartEntity* e, qint64 period, qint64 line) { KLineCommon::_calculaMAData(e, period, line); };
    f.ema = &KLineCommon::_calculateEMAData;
    f.boll = &KLineCommon::_calculateBollData;
    f.sar = &KLineCommon::_calculateSARData;
    f.vwap = &KLineCommon::_calculateVWAPData;
    f.bbi = &KLineCommon::_calculateBBIData;
    return f;
}

} // namespace qv
