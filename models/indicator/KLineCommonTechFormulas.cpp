// The indicator formulas of KLineCommon: moving averages and bands, oscillators, trend and
// directional indicators, volatility and valuation series, volume averages.
//
// Every formula reads the fields it needs as number columns that the entity keeps until its records
// change (the 32-bit reading is part of the values; the last record, which live updates change in
// place, is read again on every run), computes in double and writes one column per line into the
// indicator's series, which publishes the run at once (TechSeries.h). Formulas that fill text
// fields of the bars write only the texts whose numbers changed since the last run.
#include "models/chart/KLineCommon.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "models/indicator/TechIndexFormulas.h"
#include "models/indicator/TechSeries.h"

#include <QDebug>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Records = QList<std::shared_ptr<QVChartRecord>>;
using Column = std::vector<float>;

// The text-to-float reading of a record field: the text as a 32-bit float, 0 when it is not a
// number. Plain decimals take an exact fast path (a mantissa below 2^24 over a power of ten that
// float holds exactly is rounded once, as the general conversion rounds it).
float techFloat(const QString& text)
{
    // Powers of ten up to 10^10 are exact in a float, because 5^10 = 9765625 fits its 24 bits. The
    // division below therefore has exact operands and rounds only once.
    static constexpr float kPow10[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (p[i] == u'-' || p[i] == u'+')) {
        negative = p[i] == u'-';
        ++i;
    }
    quint64 mantissa = 0;
    // Counts digits from the first nonzero one, so leading zeros cost nothing: "0.00012" has
    // mantissa 12, two digits and five decimals. Stopping at 18 digits keeps the 64-bit mantissa
    // from overflowing.
    int digits = 0;
    // -1 means that no point has been seen. The first point sets it to 0 and starts the counting;
    // a second one ends the fast path.
    int decimals = -1;
    bool ok = i < n;
    for (; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c >= u'0' && c <= u'9') {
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
            ok = false;
            break;
        }
    }
    if (ok) {
        // "12.34" arrives here as mantissa 1234 with two decimals and becomes 1234 / 100. The sign
        // was set aside and is applied at the end.
        const int e = std::max(decimals, 0);
        float v;
        if (e == 0 && mantissa < (quint64(1) << 53)) {
            v = float(double(mantissa)); // exact double, rounded once to float
        } else if (mantissa <= (quint64(1) << 24) && e <= 10) {
            v = float(mantissa) / kPow10[e];
        } else {
            // Too many digits for an exact division, so the whole text is parsed again. It still
            // contains its sign, which is why this branch returns before the sign is applied
            // below.
            bool parsed = false;
            v = text.toFloat(&parsed);
            return parsed ? v : 0.0f;
        }
        return negative ? -v : v;
    }
    // Exponents, blanks, letters, empty text and over-long numbers end up here: "1e3" still gives
    // 1000, while "abc" gives 0.
    bool parsed = false;
    const float v = text.toFloat(&parsed);
    return parsed ? v : 0.0f;
}

// A field read in 64 bits: plain decimals whose digits fit 53 bits over a power of ten up to
// 10^22 are divided once (exact operands, one rounding); anything else takes the general path.
double techDouble(const QString& text)
{
    // 10^22 is the last power of ten that a double holds exactly (5^22 is below 2^53), which sets
    // the limit of 22 decimals for the fast path.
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
        // The bound is tested before the digit is added: a mantissa of at most 900719925474098
        // becomes at most 9007199254740989, still below 2^53. A digit that fails the test drops
        // through to the last branch and sends the text to the general parser.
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
    if (ok && decimals <= 22) {
        const double v = double(mantissa) / kPow10[std::max(decimals, 0)];
        return negative ? -v : v;
    }
    bool parsed = false;
    const double v = text.toDouble(&parsed);
    return parsed ? v : 0.0;
}

// A number held as a number, read back as a float.
inline double asFloat(double v)
{
    return double(float(v));
}

// A stored value read back as the float its number text gives (up to 16 significant digits,
// parsed straight to a float). That is the float rounding of the value itself unless the value
// lies within the text's rounding of a tie between two floats; only then is the text made.
inline double textAsFloat(double v)
{
    const float f = float(v);
    const double fd = f;
    const quint32 bits = std::bit_cast<quint32>(f);
    const quint32 exponent = (bits >> 23) & 0xffu;
    // An exact float needs no text, and an infinity or NaN has no neighbouring float to tie with.
    if (fd == v || exponent == 0xffu)
        return fd;
    // With exponent field e the float step is 2^(e - 150), so half of it is 2^(e - 151). As a
    // double that power has the exponent field e - 151 + 1023 = e + 872. Near 1.0, e is 127 and
    // the half step is 2^-24. Subnormal floats (e = 0) skip this test and go through the text.
    if (exponent != 0) {
        // Half the float step at f (half of that below a power of two), compared with the distance
        // of v from f: far from a tie unless the two agree to the text's 16 digits.
        double half = std::bit_cast<double>(quint64(exponent + 872) << 52);
        if ((bits & 0x7fffffu) == 0 && std::fabs(v) < std::fabs(fd))
            half *= 0.5;
        // Sixteen digits move a value by at most 5e-16 of its size, so a margin of 1e-15 catches
        // every case where the text could fall on the other side of the tie. Narrowing it could
        // change the last bit of a result.
        if (std::fabs(std::fabs(v - fd) - half) > std::fabs(v) * 1e-15)
            return fd;
    }
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 16).ptr;
    // Starts as the plain rounding because from_chars leaves its target untouched when it fails.
    float read = f;
    std::from_chars(buf, end, read);
    return read;
}

// Limits a configured period before it serves as window length and divisor: a period of 0 with
// bounds 2 and 200 becomes 2. Where the lower bound is 0, the caller has to treat 0 separately.
inline qint64 clampPeriod(qint64 v, qint64 lo, qint64 hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// The 32-bit square root of a value rounded to 32 bits.
inline double sqrt32(double v)
{
    return double(std::sqrt(float(v)));
}

inline TechValue num(double v)
{
    return TechValue(v);
}

// ---- What a run reads: the entity's cached columns ----

// Keys of the entity's derived data.
enum DerivedKey : int {
    // The ranges must not meet. Column keys run from 100 to 121, series keys from 1000 to 2005
    // (type codes 0 to 1005) and text keys from 3000 to 3004, so a new id or type code has to stay
    // inside its own range.
    kKeyPointers = 1,
    kKeyColumn = 100, // + ColumnId
    kKeySeries = 1000, // + the indicator's type code
    kKeyText = 3000, // + TextField
};

// The records as pointers, and as K-line bars when every record is one.
struct RecordPointers {
    // Plain pointers that own nothing; they hold good only as long as the entity's records keep
    // the objects alive.
    std::vector<QVChartRecord*> records;
    std::vector<KLineChartRecordEntity*> bars; // empty when a record is not a K-line bar
};

// Builds both pointer lists once and leaves them with the entity for later runs. Formulas that
// write bar fields test the second list through FormulaRun::bars() and do nothing when it is
// empty.
std::shared_ptr<const RecordPointers> recordPointers(KLineChartEntity* e)
{
    if (auto p = e->derived<const RecordPointers>(kKeyPointers))
        return p;
    auto p = std::make_shared<RecordPointers>();
    p->records.reserve(size_t(e->records.size()));
    p->bars.reserve(size_t(e->records.size()));
    for (const auto& r : e->records) {
        p->records.push_back(r.get());
        auto* bar = dynamic_cast<KLineChartRecordEntity*>(r.get());
        // A bar is added only while every record before it was one too. For bar, other, bar the
        // list stops at one entry, the sizes differ, and the list is emptied below instead of
        // being left with shifted indexes.
        if (bar && p->bars.size() + 1 == p->records.size())
            p->bars.push_back(bar);
    }
    if (p->bars.size() != p->records.size())
        p->bars.clear();
    e->setDerivedData(kKeyPointers, p);
    return p;
}

enum ColumnId : int {
    cPrice,
    cHigh,
    cLow,
    cYClose,
    cPeriodHigh,
    cPeriodLow,
    cVolume,
    cAmount,
    cOpen,
    cFloatShare,
    cTotShare,
    cProfit,
    cNetAsset,
    cSales,
    cVolumeWhole, // whole number, a fraction cut (volume averages)
    cVolumeInt, // whole number or 0 (VR)
    cVolumeDouble, // 64-bit reading (OBV)
    cVolumeNotCurrent, // whole number or 0
    cTurnOverNotCurrent, // 64-bit reading
    cTmp1,
    cTmp2,
    cHasOptionInputs, // 1 when both option inputs are there
};

// A column of one reading of one field over the records. Float columns also keep exact running
// totals when every sum the formulas form over them is exact in double: the serial sums of the
// formulas are then the same numbers as differences of totals.
template <class V>
struct NumColumn {
    std::vector<V> v;
    // While this is false, the two members below say nothing about the column. Whoever changes a
    // value in v must call changed(), or the window means would go on using old totals.
    bool totalsBuilt = false;
    bool exact = false;
    std::vector<double> totals; // totals[i] = v[0] + ... + v[i]

    void changed() { totalsBuilt = false; }
};
using FloatColumn = NumColumn<float>;

// The exponent of the lowest set bit of a finite nonzero float.
int lowBitExponent(float f)
{
    // The sign bit is masked off first. Subnormal floats have a fixed step of 2^-149; for the
    // others the hidden leading bit is put back, so the count of trailing zeros stops at 23. For
    // 6.0 the field is 129 and the count 22, giving 129 - 150 + 22 = 1: the lowest bit is 2^1.
    const quint32 b = std::bit_cast<quint32>(f) & 0x7fffffffu;
    const int exp = int(b >> 23);
    const quint32 m = b & 0x7fffffu;
    if (exp == 0)
        return -149 + std::countr_zero(m);
    return exp - 150 + std::countr_zero(m | 0x800000u);
}

// Exact totals of a float column, or nothing when some sum of up to count + 1001 of its values
// might round.
const FloatColumn& withTotals(FloatColumn& c)
{
    if (c.totalsBuilt)
        return c;
    // Set before the scan, so a column found to be inexact is not scanned again until its last
    // value changes.
    c.totalsBuilt = true;
    c.exact = false;
    int low = 1 << 20;
    float maxAbs = 0;
    for (float f : c.v) {
        if (!std::isfinite(f))
            return c;
        if (f != 0) {
            low = std::min(low, lowBitExponent(f));
            maxAbs = std::max(maxAbs, std::fabs(f));
        }
    }
    // All values are multiples of 2^low, and no sum of them reaches maxAbs times the count of
    // terms. If that bound stays under 2^(52 + low), every sum fits a double without rounding.
    // Values between 8 and 16 have low of at least -20; over 500 bars the bound is below 16 x 1502
    // = 24032, far under 2^32. A column of zeros is left without totals and takes the serial path.
    if (maxAbs == 0 || double(maxAbs) * double(c.v.size() + 1002) >= std::ldexp(1.0, 52 + low))
        return c;
    c.totals.resize(c.v.size());
    double t = 0;
    for (size_t i = 0; i < c.v.size(); ++i)
        c.totals[i] = t += c.v[i];
    c.exact = true;
    return c;
}

// The first request reads the field of every record; later ones read only the last record again. A
// change to an earlier record goes unnoticed here until the entity's derived data is dropped.
template <class V>
std::shared_ptr<NumColumn<V>> cachedColumn(KLineChartEntity* e, const RecordPointers& p, int id,
                                           V (*read)(const QVChartRecord&))
{
    const int key = kKeyColumn + id;
    auto c = e->derived<NumColumn<V>>(key);
    if (!c) {
        c = std::make_shared<NumColumn<V>>();
        c->v.resize(p.records.size());
        for (size_t i = 0; i < p.records.size(); ++i)
            c->v[i] = read(*p.records[i]);
        e->setDerivedData(key, c);
        return c;
    }
    if (!p.records.empty()) {
        const V last = read(*p.records.back());
        // Compares bits rather than values, so an unchanged NaN does not count as a change. A real
        // change also discards the totals, which withTotals then builds anew.
        if (std::memcmp(&last, &c->v.back(), sizeof(V)) != 0) {
            c->v.back() = last;
            c->changed();
        }
    }
    return c;
}

template <QString QVChartRecord::*F>
float readFloat(const QVChartRecord& r)
{
    return techFloat(r.*F);
}

// The cast is unchecked, so a column of a bar field may be requested only after bars() has
// returned true. The same holds for the two NotCurrent readers below.
template <QString KLineChartRecordEntity::*F>
float readBarFloat(const QVChartRecord& r)
{
    return techFloat(static_cast<const KLineChartRecordEntity&>(r).*F);
}

qint64 readVolumeWhole(const QVChartRecord& r)
{
    bool ok = false;
    const qint64 v = r.volume.toLongLong(&ok);
    return ok ? v : qint64(r.volume.toDouble()); // a fraction is cut; not a number gives 0
}

// Stricter than readVolumeWhole: the text "1234.7" gives 0 here and 1234 there.
qint64 readVolumeInt(const QVChartRecord& r)
{
    return r.volume.toLongLong();
}

double readVolumeDouble(const QVChartRecord& r)
{
    return techDouble(r.volume);
}

qint64 readVolumeNotCurrent(const QVChartRecord& r)
{
    return static_cast<const KLineChartRecordEntity&>(r).volumeNotCurrent.toLongLong();
}

qint64 readHasOptionInputs(const QVChartRecord& r)
{
    return !r.strTmp1.isEmpty() && !r.strTmp2.isEmpty();
}

double readTurnOverNotCurrent(const QVChartRecord& r)
{
    return techDouble(static_cast<const KLineChartRecordEntity&>(r).turnOverNotCurrent);
}

// One formula call: the entity, its records and the columns it reads.
class FormulaRun {
public:
    // Members are initialised in the order of their declaration and count reads p, so p has to
    // stay declared before count.
    explicit FormulaRun(KLineChartEntity* e) : entity(e), p(recordPointers(e)), count(p->records.size()) {}

    KLineChartEntity* entity;
    std::shared_ptr<const RecordPointers> p;
    size_t count;

    // Also false when there are no records. Every formula that touches bar fields or binds bar
    // slots returns early on false.
    bool bars() const { return !p->bars.empty(); }

    // A float column (bar fields only when every record is a bar).
    const std::vector<float>& f(ColumnId id) { return floatColumn(id)->v; }
    // The same with its exact totals when it has them.
    const FloatColumn& totals(ColumnId id) { return withTotals(*floatColumn(id)); }

    // Any id not named in the selection falls through to the reader of volumeNotCurrent, which
    // needs bars. A new whole-number column therefore needs its own case here.
    const std::vector<qint64>& whole(ColumnId id)
    {
        qint64 (*read)(const QVChartRecord&) = id == cVolumeWhole ? &readVolumeWhole
            : id == cVolumeInt                                    ? &readVolumeInt
            : id == cHasOptionInputs                              ? &readHasOptionInputs
                                                                  : &readVolumeNotCurrent;
        return keep(cachedColumn<qint64>(entity, *p, id, read))->v;
    }
    const std::vector<double>& wide(ColumnId id)
    {
        return keep(cachedColumn<double>(entity, *p, id, id == cVolumeDouble ? &readVolumeDouble : &readTurnOverNotCurrent))
            ->v;
    }

    // The series of an indicator, with the records bound to it.
    template <class T, class Record>
    std::shared_ptr<qv::TechSeries<T>> series(int type, const std::vector<Record*>& records,
                                              qv::AtomicRef<T>& (Record::*slot)())
    {
        // The type code is the whole identity of a series: two indicators given the same code
        // would write into the same columns.
        const int key = kKeySeries + type;
        auto s = entity->derived<qv::TechSeries<T>>(key);
        // Tells whether a record's slot already points into this series and not into another one
        // or nowhere.
        const auto ours = [&](Record* r) {
            const auto* link = dynamic_cast<const qv::TechSeriesLink<T>*>((r->*slot)().source());
            return link && link->m_series == s.get();
        };
        if (!s) {
            s = std::make_shared<qv::TechSeries<T>>();
            entity->setDerivedData(key, s);
        } else if (records.empty() || (ours(records.front()) && ours(records.back()))) {
            return s;
        }
        qv::bindTechSeries(s, records, slot);
        return s;
    }

private:
    // Maps a column id to the reader of its field; ids without a case read the price.
    std::shared_ptr<FloatColumn> floatColumn(ColumnId id)
    {
        float (*read)(const QVChartRecord&) = nullptr;
        switch (id) {
        case cPrice: read = &readFloat<&QVChartRecord::price>; break;
        case cHigh: read = &readFloat<&QVChartRecord::high>; break;
        case cLow: read = &readFloat<&QVChartRecord::low>; break;
        case cYClose: read = &readFloat<&QVChartRecord::yClose>; break;
        case cPeriodHigh: read = &readFloat<&QVChartRecord::periodHigh>; break;
        case cPeriodLow: read = &readFloat<&QVChartRecord::periodLow>; break;
        case cVolume: read = &readFloat<&QVChartRecord::volume>; break;
        case cAmount: read = &readFloat<&QVChartRecord::amount>; break;
        case cOpen: read = &readBarFloat<&KLineChartRecordEntity::open>; break;
        case cFloatShare: read = &readBarFloat<&KLineChartRecordEntity::floatShare>; break;
        case cTotShare: read = &readBarFloat<&KLineChartRecordEntity::totShare>; break;
        case cProfit: read = &readBarFloat<&KLineChartRecordEntity::lastFourQuarterProfit>; break;
        case cNetAsset: read = &readBarFloat<&KLineChartRecordEntity::netAsset>; break;
        case cSales: read = &readBarFloat<&KLineChartRecordEntity::lastFourSales>; break;
        case cTmp1: read = &readFloat<&QVChartRecord::strTmp1>; break;
        case cTmp2: read = &readFloat<&QVChartRecord::strTmp2>; break;
        default: read = &readFloat<&QVChartRecord::price>; break;
        }
        return keep(cachedColumn<float>(entity, *p, id, read));
    }
    template <class C>
    std::shared_ptr<C> keep(std::shared_ptr<C> c)
    {
        m_kept.push_back(c);
        return c;
    }
    // Shares ownership of each column handed out, so the references returned by f(), totals(),
    // whole() and wide() stay valid until the run ends, even if the entity lets go of its cached
    // copy.
    std::vector<std::shared_ptr<void>> m_kept;
};

// Text fields the formulas fill on the bars, with the number each bar's text was made from.
enum TextField : int { tCCI, tHSL, tSYL, tSJL, tSXL };

// Writes one text field of the bars and remembers, per bar, the bits of the number last written.
// It holds a reference to its run, so the run must outlive it, and it needs the bar list to be
// filled.
class TextWriter {
public:
    TextWriter(FormulaRun& run, TextField field, QString KLineChartRecordEntity::*out) : m_run(run), m_out(out)
    {
        m_memo = run.entity->derived<std::vector<quint64>>(kKeyText + int(field));
        if (!m_memo) {
            // A new memo starts with kUnknown, a NaN bit pattern standing for "nothing written
            // yet", so that the first run writes the texts.
            m_memo = std::make_shared<std::vector<quint64>>(run.count, kUnknown);
            run.entity->setDerivedData(kKeyText + int(field), m_memo);
        }
    }
    // Bar i's text: the number's, or "" for no value. The last bar is always written.
    void put(size_t i, double v)
    {
        const quint64 bits = std::bit_cast<quint64>(v);
        quint64& memo = (*m_memo)[i];
        // Bits are compared because a NaN never equals itself; by value, a bar without a result
        // would be rewritten on every run.
        if (memo == bits && i + 1 != m_run.count)
            return;
        memo = bits;
        m_run.p->bars[i]->*m_out = qv::isNoTechValue(v) ? QString() : TechValue(v).text();
    }

private:
    static constexpr quint64 kUnknown = 0x7ff8'0000'0000'a5a5ULL;
    FormulaRun& m_run;
    QString KLineChartRecordEntity::*m_out;
    std::shared_ptr<std::vector<quint64>> m_memo;
};

// ---- Per-window helpers ----

// Mean of the last n values (partial windows before n) of a float column, line by line:
// mean[i] = (v[max(0, i-n+1)] + ... + v[i]) / min(i+1, n), with the serial sum's rounding.
void windowMeans(const FloatColumn& c, qint64 n, double* out)
{
    // n must be at least 1, since it is the divisor and a window of 0 would take away each value
    // just added. maLine handles 0 before it calls this, and the other callers clamp to 1 or more.
    const size_t count = c.v.size();
    const size_t w = size_t(n);
    if (c.exact) {
        // For values 1, 2, 3, 4 and n = 2 the totals are 1, 3, 6, 10. The head gives 1/1 and 3/2,
        // and the rest (6 - 1)/2 = 2.5 and (10 - 3)/2 = 3.5.
        const double* t = c.totals.data();
        const size_t head = std::min(w, count);
        for (size_t i = 0; i < head; ++i)
            out[i] = t[i] / double(i + 1);
        const double dn = double(n);
        for (size_t i = head; i < count; ++i)
            out[i] = (t[i] - t[i - w]) / dn;
        return;
    }
    // Without exact totals the sum is rolled along, adding the new value before the old one is
    // taken out. That order decides how the sum rounds and so belongs to the result.
    double sum = 0;
    for (size_t i = 0; i < count; ++i) {
        sum += c.v[i];
        if (i >= w) {
            sum -= c.v[i - w];
            out[i] = sum / double(n);
        } else {
            out[i] = sum / double(i + 1);
        }
    }
}

template <class M>
std::shared_ptr<M> techModelFor(const char* key)
{
    return QVTechPreferenceStore::shareStore().modelForKey<M>(QString::fromUtf8(key));
}

// Highest of `values` over [from, to] and lowest of `lows` over the same bars.
inline void windowExtremes(const Column& highs, const Column& lows, qsizetype from, qsizetype to, float* hh,
                           float* ll)
{
    // Bar `from` is read before the range is looked at, so it must be a valid index. The
    // indicators with long windows use rollingExtremes instead; this loop serves single windows.
    float h = highs[size_t(from)];
    float l = lows[size_t(from)];
    for (qsizetype k = from + 1; k <= to; ++k) {
        h = std::max(h, highs[size_t(k)]);
        l = std::min(l, lows[size_t(k)]);
    }
    *hh = h;
    *ll = l;
}

// Extreme of `v` over the window of n values ending at each index (partial windows at the start):
// the blocked prefix and suffix extremes (van Herk, Gil and Werman), three passes whatever n is.
template <class Pick>
void slidingExtreme(const Column& v, size_t n, Column* out, Pick pick)
{
    const size_t count = v.size();
    out->resize(count);
    if (count == 0)
        return;
    // The values are cut into blocks of w. `out` first receives the extreme from the block's start
    // up to each index, `suffix` the extreme from each index to the block's end. For 3, 1, 4, 1, 5
    // with n = 3 and the maximum, these are 3, 3, 4, 1, 5 and 4, 4, 4, 5, 5.
    const size_t w = std::max<size_t>(n, 1);
    Column suffix(count);
    for (size_t start = 0; start < count; start += w) {
        const size_t end = std::min(count, start + w);
        float m = v[start];
        (*out)[start] = m;
        for (size_t j = start + 1; j < end; ++j)
            (*out)[j] = m = pick(m, v[j]);
        m = v[end - 1];
        suffix[end - 1] = m;
        // The decrement inside the test lets the unsigned index run down to `start` and stop
        // there, even when `start` is 0.
        for (size_t j = end - 1; j-- > start;)
            suffix[j] = m = pick(m, v[j]);
    }
    // A window of w bars crosses at most one block border, so the suffix from its first bar and
    // the prefix up to its last cover it. In the example bar 3 takes the larger of suffix[1] = 4
    // and prefix 1, which is 4. Earlier bars already hold their partial window, and only the bar's
    // own prefix is read, so writing in place loses nothing.
    for (size_t i = w; i < count; ++i)
        (*out)[i] = pick(suffix[i + 1 - w], (*out)[i]);
}

// The highest high and lowest low of bars max(0, i - n + 1)..i for every i.
void rollingExtremes(const Column& highs, const Column& lows, qsizetype n, Column* hhv, Column* llv)
{
    slidingExtreme(highs, size_t(std::max<qsizetype>(n, 1)), hhv, [](float a, float b) { return std::max(a, b); });
    slidingExtreme(lows, size_t(std::max<qsizetype>(n, 1)), llv, [](float a, float b) { return std::min(a, b); });
}

} // namespace

// ---- Moving averages and bands ----

namespace {

// One MA line: the mean of the last n closes from bar n-1 on; n 0 gives 0 on every bar.
void maLine(const FloatColumn& close, qint64 n, double* out)
{
    const size_t count = close.v.size();
    if (n == 0) {
        std::fill(out, out + count, 0.0);
        return;
    }
    windowMeans(close, n, out);
    // windowMeans has also written partial means into the first bars; they are blanked here. With
    // n = 5, bars 0 to 3 are empty and bar 4 is the first shown. The minimum keeps the fill inside
    // the column when there are fewer bars than that.
    std::fill(out, out + std::min(count, size_t(n - 1)), qv::noTechValue());
}

// EMA lines seeded with the first close; each step continues from the previous value's text read
// back as a float.
// Up to eight lines run side by side (their steps are independent).
void emaLines(const std::vector<float>& close, const qint64* periods, double* const* out, size_t lines)
{
    // The arrays hold eight lines, so `lines` must not exceed 8, and `close` must not be empty
    // because its first value is the seed. Each step is (2 x close + (n - 1) x previous) / (n +
    // 1): for n = 3 and closes 10, 12 it gives (24 + 20) / 4 = 11.
    const size_t count = close.size();
    double a[8], b[8], prev[8];
    for (size_t k = 0; k < lines; ++k) {
        a[k] = double(periods[k] - 1);
        b[k] = double(periods[k] + 1);
        prev[k] = close[0];
        out[k][0] = close[0];
    }
    for (size_t i = 1; i < count; ++i) {
        const double c2 = 2.0 * close[i];
        for (size_t k = 0; k < lines; ++k) {
            // The unrounded number is what gets stored; only the next step sees it shortened to a
            // float. Carrying the full double instead would slowly move the line away from these
            // values.
            prev[k] = (c2 + a[k] * textAsFloat(prev[k])) / b[k];
            out[k][i] = prev[k];
        }
    }
}

} // namespace

void KLineCommon::_calculaMAData(KLineChartEntity* entity, qint64 period, qint64 line)
{
    _calculateMALines(entity, {{period, line}});
}

// Fills several averages in a single run, so the close column and its totals are prepared once and
// the series is published once, after the last line.
void KLineCommon::_calculateMALines(KLineChartEntity* entity, const QList<QPair<qint64, qint64>>& lines)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const auto s = run.series(1000, run.p->bars, &KLineChartRecordEntity::maObjRef);
    const FloatColumn& close = run.totals(cPrice);
    for (const auto& [period, line] : lines) {
        // Lines are numbered from 1 to 7 and go to columns 0 to 6; a pair with any other number is
        // ignored.
        if (line < 1 || line > 7)
            continue;
        maLine(close, clampPeriod(period, 0, 1000), s->beginLine(size_t(line - 1), run.count));
    }
    s->publish();
}

// Returns the means instead of storing them. It works on records that are not bars too, and its
// first period - 1 entries are partial means, where the line version leaves those bars empty.
QList<double> KLineCommon::_calculaMAData(KLineChartEntity* entity, qint64 period)
{
    QList<double> out;
    if (!entity || entity->records.isEmpty())
        return out;
    FormulaRun run(entity);
    out.resize(qsizetype(run.count));
    windowMeans(run.totals(cPrice), clampPeriod(period, 1, 250), out.data());
    return out;
}

void KLineCommon::_calculateEMAData(KLineChartEntity* entity, qint64 period, qint64 line)
{
    _calculateEMALines(entity, {{period, line}});
}

void KLineCommon::_calculateEMALines(KLineChartEntity* entity, const QList<QPair<qint64, qint64>>& lines)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const auto s = run.series(1001, run.p->bars, &KLineChartRecordEntity::emaObjRef);
    const std::vector<float>& close = run.f(cPrice);
    qint64 periods[8];
    double* out[8];
    size_t n = 0;
    // Computes the collected lines together and empties the batch. emaLines takes no more than
    // eight at once, so a longer list goes through in several batches.
    const auto flush = [&] {
        emaLines(close, periods, out, n);
        n = 0;
    };
    for (const auto& [period, line] : lines) {
        if (line < 1 || line > 7)
            continue;
        const qint64 p = clampPeriod(period, 0, 1000);
        double* column = s->beginLine(size_t(line - 1), run.count);
        // Period 0 gives a line without values, while a moving average of period 0 is a line of
        // zeros. Such a line is kept out of the batch, where its factor period - 1 would be
        // negative.
        if (p == 0) {
            std::fill(column, column + run.count, qv::noTechValue());
            continue;
        }
        periods[n] = p;
        out[n++] = column;
        if (n == 8)
            flush();
    }
    // Lines left in a batch that never reached eight are computed here; without this their columns
    // would be begun but not filled.
    if (n)
        flush();
    s->publish();
}

void KLineCommon::_calculateBollData(KLineChartEntity* entity, qint64 period, qint64 times)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const qint64 n = clampPeriod(period, 2, 999);
    const double k = double(times);
    const FloatColumn& closeColumn = run.totals(cPrice);
    const std::vector<float>& close = closeColumn.v;
    const auto s = run.series(1002, run.p->bars, &KLineChartRecordEntity::bollObjRef);
    double* mid = s->beginLine(0, run.count);
    double* upper = s->beginLine(1, run.count);
    double* lower = s->beginLine(2, run.count);
    // Fills the middle line for all bars, partial windows included; the loop blanks the first n -
    // 1 bars and uses the other means as centres.
    windowMeans(closeColumn, n, mid);
    for (qsizetype i = 0; i < qsizetype(run.count); ++i) {
        const size_t u = size_t(i);
        if (i < n - 1) {
            mid[u] = upper[u] = lower[u] = qv::noTechValue();
            continue;
        }
        const qsizetype from = i < n ? 0 : i - n + 1;
        // The spread is measured afresh around each bar's own mean and divided by the number of
        // bars, not by one less. Closes 10 and 12 with n = 2 and times = 2 give mean 11, deviation
        // 1 and bands at 13 and 9.
        double q = 0;
        for (qsizetype j = from; j <= i; ++j) {
            const double d = close[size_t(j)] - mid[u];
            q += d * d;
        }
        const double sd = sqrt32(q / double(i - from + 1));
        upper[u] = mid[u] + k * sd;
        lower[u] = mid[u] - k * sd;
    }
    s->publish();
}

void KLineCommon::_calculateBBIData(KLineChartEntity* entity, bool forced)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    // Unless forced, a result already present on the first bar ends the call, so changed settings
    // take effect only through a forced run.
    if (!forced && run.p->bars.front()->bbiObj())
        return;
    const auto model = techModelFor<QVTechIndexBBIModel>("BBI");
    if (!model)
        return;
    QList<qint64> periods;
    qint64 longest = 0;
    // Gathers the periods of the averages switched on in the settings, seven at most. With none
    // switched on, the function returns without touching the series.
    for (int k = 1; k <= 7; ++k) {
        if (!qv::preferenceBool(model->valueForKey(QStringLiteral("haveMA%1").arg(k))))
            continue;
        const qint64 p = model->valueForKey(QStringLiteral("movingAvgPeriod%1").arg(k)).toLongLong();
        periods.append(p);
        longest = std::max(longest, p);
    }
    if (periods.isEmpty())
        return;
    const size_t count = run.count;
    const FloatColumn& close = run.totals(cPrice);
    const auto s = run.series(1005, run.p->bars, &KLineChartRecordEntity::bbiObjRef);
    double* bbi = s->beginLine(0, count);
    std::fill(bbi, bbi + count, 0.0);
    std::vector<double> means(count);
    for (qint64 p : periods) {
        windowMeans(close, clampPeriod(p, 1, 250), means.data());
        // Each mean is rounded to a float before it is added, so the result can differ in its last
        // digits from an average of the unrounded means.
        for (size_t i = 0; i < count; ++i)
            bbi[i] += asFloat(means[i]);
    }
    const double lines = double(periods.size());
    // The divisor is the number of averages switched on: means of 10, 11, 12 and 13 give 11.5. The
    // line starts at index `longest`, so with periods 3, 6, 12 and 24 the first value stands at
    // index 24.
    for (size_t i = 0; i < count; ++i)
        bbi[i] = qint64(i) >= longest ? bbi[i] / lines : qv::noTechValue();
    s->publish();
}

void KLineCommon::_calculateVWAPData(KLineChartEntity* entity, bool forced)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    if (!forced && run.p->bars.front()->vwapObj())
        return;
    const auto& stock = entity->stockModel;
    // For these index types the amount divided by the volume is not used; every bar takes the mean
    // of close, high and low.
    const bool index = stock && CommonTools::isIndexType(int(stock->stockType()))
        && (stock->marketType() == 0 || stock->marketType() == 2);
    const bool minute = entity->entityType >= 5 && entity->entityType <= 10;
    const std::vector<float>& close = run.f(cPrice);
    const std::vector<float>& high = run.f(minute ? cPeriodHigh : cHigh);
    const std::vector<float>& low = run.f(minute ? cPeriodLow : cLow);
    // Only the pair of pointers that suits the entity type is set, and the other stays null. The
    // loop must therefore choose by the same `minute` flag.
    const std::vector<float>* volume = minute ? nullptr : &run.f(cVolume);
    const std::vector<float>* amount = minute ? nullptr : &run.f(cAmount);
    const std::vector<qint64>* volumeNc = minute ? &run.whole(cVolumeNotCurrent) : nullptr;
    const std::vector<double>* amountNc = minute ? &run.wide(cTurnOverNotCurrent) : nullptr;
    const auto s = run.series(1004, run.p->bars, &KLineChartRecordEntity::vwapObjRef);
    double* out = s->beginLine(0, run.count, TechValue::Format::SixDecimals);
    for (size_t i = 0; i < run.count; ++i) {
        const double c = close[i], h = high[i], l = low[i];
        double v, a;
        if (minute) {
            v = double((*volumeNc)[i]);
            a = (*amountNc)[i];
        } else {
            v = (*volume)[i];
            a = (*amount)[i];
        }
        const double t = (c + h + l) / 3.0;
        // The volume is cut to a whole number before it divides, so a volume below 1 counts as
        // none and the bar takes the plain mean price.
        const qint64 whole = qint64(float(v));
        double value = t;
        if (whole != 0 && !index) {
            const double r = a / double(whole);
            // An average price outside the bar's range is rejected. With high 12, low 9 and close
            // 10.5, an amount of 1000 over 100 units gives 10 and is kept; an amount of 2000 gives
            // 20, and the bar falls back to (10.5 + 12 + 9) / 3 = 10.5.
            value = (r > h || r < l) ? t : r;
        }
        out[i] = value;
    }
    s->publish();
}

// ---- Oscillators ----

void KLineCommon::_calculateMACDData(KLineChartEntity* entity, qint64 shortPeriod, qint64 longPeriod,
                                     qint64 midPeriod)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    // There is no test for bars here because only fields of the base record are used, so this
    // formula and the next two also serve records that are not K-line bars.
    const double s = double(clampPeriod(shortPeriod, 2, 200));
    const double l = double(clampPeriod(longPeriod, 2, 200));
    const double m = double(clampPeriod(midPeriod, 2, 200));
    const std::vector<float>& close = run.f(cPrice);
    const auto series = run.series(1, run.p->records, &QVChartRecord::macdObjRef);
    double* difOut = series->beginLine(0, run.count);
    double* deaOut = series->beginLine(1, run.count);
    double* macdOut = series->beginLine(2, run.count);
    double emaS = 0, emaL = 0, dea = 0;
    for (size_t i = 0; i < run.count; ++i) {
        const double c = close[i];
        if (i == 0) {
            emaS = emaL = c;
        } else {
            emaS = (2.0 * c + (s - 1.0) * emaS) / (s + 1.0);
            emaL = (2.0 * c + (l - 1.0) * emaL) / (l + 1.0);
        }
        const double dif = emaS - emaL;
        dea = i == 0 ? dif : ((m - 1.0) * dea + 2.0 * dif) / (m + 1.0);
        difOut[i] = dif;
        deaOut[i] = dea;
        macdOut[i] = 2.0 * (dif - dea);
    }
    series->publish();
}

void KLineCommon::_calculateKDJData(KLineChartEntity* entity, qint64 period1, qint64 period2, qint64 period3)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    const qint64 n = clampPeriod(period1, 2, 90);
    const double m1 = double(clampPeriod(period2, 2, 30));
    const double m2 = double(clampPeriod(period3, 2, 30));
    const std::vector<float>& close = run.f(cPrice);
    Column hhv, llv;
    rollingExtremes(run.f(cHigh), run.f(cLow), n, &hhv, &llv);
    const auto series = run.series(2, run.p->records, &QVChartRecord::kdjObjRef);
    double* kOut = series->beginLine(0, run.count);
    double* dOut = series->beginLine(1, run.count);
    double* jOut = series->beginLine(2, run.count);
    double k = 0, d = 0;
    for (size_t u = 0; u < run.count; ++u) {
        const double h = hhv[u], lo = llv[u];
        // A window whose high equals its low would divide by zero, so it counts as 0.
        const double rsv = hhv[u] == llv[u] ? 0.0 : (close[u] - lo) / (h - lo) * 100.0;
        if (u == 0) {
            k = d = rsv;
        } else {
            // The second smoothing uses the k just computed, so the two lines must stay in this
            // order. With both factors 3, a first value of 80 sets k and d to 80; a following 50
            // gives k = (160 + 50) / 3 = 70, d = (160 + 70) / 3 = 76.67 and j = 56.67. j may leave
            // the range from 0 to 100.
            k = ((m1 - 1.0) * k + rsv) / m1;
            d = ((m2 - 1.0) * d + k) / m2;
        }
        kOut[u] = k;
        dOut[u] = d;
        jOut[u] = 3.0 * k - 2.0 * d;
    }
    series->publish();
}

void KLineCommon::_calculateRSIData(KLineChartEntity* entity, qint64 period1, qint64 period2, qint64 period3,
                                    double limitUp, double limitDown)
{
    Q_UNUSED(limitUp); // the limit lines are drawn by the pane
    Q_UNUSED(limitDown);
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    const double p[3] = {double(clampPeriod(period1, 2, 120)), double(clampPeriod(period2, 2, 250)),
                         double(clampPeriod(period3, 2, 500))};
    const std::vector<float>& close = run.f(cPrice);
    const auto series = run.series(3, run.p->records, &QVChartRecord::rsiObjRef);
    double* out[3] = {series->beginLine(0, run.count), series->beginLine(1, run.count),
                      series->beginLine(2, run.count)};
    // Smoothed rises and smoothed absolute moves, one pair for each of the three periods. They
    // start at 0 and are not seeded from a first full window.
    double gain[3] = {0, 0, 0}, move[3] = {0, 0, 0};
    for (size_t i = 0; i < run.count; ++i) {
        double rsi[3] = {0, 0, 0};
        if (i > 0) {
            // The move is taken between neighbouring closes, not from the bar's yClose, so the
            // first bar has none and shows 0.
            const double d = double(close[i]) - double(close[i - 1]);
            const double g = std::max(d, 0.0), mv = std::fabs(d);
            for (int k = 0; k < 3; ++k) {
                // The previous state is read back as a float, the new one is kept in double. With
                // period 6 a rise of 1 gives 1/6 for both states and a value of 100; a fall of 0.5
                // after it gives 0.1389 over 0.2222, or 62.5.
                gain[k] = ((p[k] - 1.0) * asFloat(gain[k]) + g) / p[k];
                move[k] = ((p[k] - 1.0) * asFloat(move[k]) + mv) / p[k];
                rsi[k] = move[k] == 0 ? 0.0 : gain[k] / move[k] * 100.0;
            }
        }
        out[0][i] = rsi[0];
        out[1][i] = rsi[1];
        out[2][i] = rsi[2];
    }
    series->publish();
}

void KLineCommon::_calculateWRData(KLineChartEntity* entity, qint64 period1, qint64 period2, double limitUp,
                                   double limitDown)
{
    Q_UNUSED(limitUp);
    Q_UNUSED(limitDown);
    if (!entity || entity->records.isEmpty() || period1 < 1 || period2 < 1)
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const size_t count = run.count;
    const std::vector<float>& close = run.f(cPrice);
    const std::vector<float>& high = run.f(cHigh);
    const std::vector<float>& low = run.f(cLow);
    Column h1, l1, h2, l2;
    // A window longer than the history equals the whole history, so capping the period at one more
    // than the count changes no result and keeps very large settings within range.
    rollingExtremes(high, low, qsizetype(std::min<qint64>(period1, qint64(count) + 1)), &h1, &l1);
    rollingExtremes(high, low, qsizetype(std::min<qint64>(period2, qint64(count) + 1)), &h2, &l2);
    const auto series = run.series(10, run.p->bars, &KLineChartRecordEntity::wrObjRef);
    double* wr1 = series->beginLine(0, count);
    double* wr2 = series->beginLine(1, count);
    for (size_t i = 0; i < count; ++i) {
        const auto wr = [&](float h, float l) {
            // Measures how far the close lies below the window's high: 0 at the high and 100 at
            // the low. High 12, low 8 and close 11 give 25. A flat window gives 0 instead of
            // dividing by zero.
            return h == l ? 0.0 : (double(h) - close[i]) * 100.0 / (double(h) - double(l));
        };
        wr1[i] = wr(h1[i], l1[i]);
        wr2[i] = wr(h2[i], l2[i]);
    }
    series->publish();
}

void KLineCommon::_calculateCCIData(KLineChartEntity* entity, qint64 period)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const qint64 n = clampPeriod(period, 2, 100);
    const size_t count = run.count;
    const std::vector<float>& close = run.f(cPrice);
    const std::vector<float>& high = run.f(cHigh);
    const std::vector<float>& low = run.f(cLow);
    std::vector<double> tp(count);
    Column tp32(count);
    for (size_t i = 0; i < count; ++i) {
        // The typical price is kept twice. The double copy feeds the running sum and the
        // numerator, while the copy computed wholly in 32 bits feeds the mean deviation; using one
        // for both would change the last digits.
        tp[i] = (double(high[i]) + double(low[i]) + double(close[i])) / 3.0;
        tp32[i] = (high[i] + low[i] + close[i]) / 3.0f;
    }
    // The result goes into a text field of each bar and not into a series, so nothing is published
    // at the end.
    TextWriter out(run, tCCI, &KLineChartRecordEntity::CCI);
    double sum = 0;
    for (qsizetype i = 0; i < qsizetype(count); ++i) {
        sum += tp[size_t(i)];
        if (i >= n)
            sum -= tp[size_t(i - n)];
        const qsizetype from = std::max<qsizetype>(0, i - n + 1);
        const double len = double(i - from + 1);
        const double ma = sum / len;
        double value = qv::noTechValue();
        if (i >= n - 1) {
            double md = 0;
            for (qsizetype k = from; k <= i; ++k)
                md += std::fabs(double(tp32[size_t(k)]) - ma);
            // The mean deviation is taken around the current window's mean, so it has to be summed
            // again for each bar. Typical prices 10 and 12 with n = 2 give mean 11, deviation 1
            // and 1 / 0.015 = 66.67. Equal prices give 0.
            md /= len;
            value = md == 0 ? 0.0 : (tp[size_t(i)] - ma) / (0.015 * md);
        }
        out.put(size_t(i), value);
    }
}

namespace {

// An M-bar running mean of `values` where the term leaving the window is read back as a float,
// from its stored text when `fromText` (else from the number); partial means before the window fills.
std::vector<double> runningMeanFloatBack(const std::vector<double>& values, qint64 m, bool fromText)
{
    std::vector<double> out(values.size());
    double sum = 0;
    for (qsizetype i = 0; i < qsizetype(values.size()); ++i) {
        sum += values[size_t(i)];
        // A term enters the sum in full and leaves it rounded to a float, so a tiny remainder can
        // stay behind. The flag picks the rounding and is part of each indicator's numbers. m must
        // be at least 1.
        if (i >= m)
            sum -= fromText ? textAsFloat(values[size_t(i - m)]) : asFloat(values[size_t(i - m)]);
        out[size_t(i)] = sum / double(std::min<qint64>(i + 1, m));
    }
    return out;
}

// Copies a line into a series column, empty before bar `first`.
void putLine(double* out, const std::vector<double>& values, qint64 first)
{
    // `first` may lie past the end when there are few bars; clamping then leaves the whole column
    // empty instead of writing beyond it.
    const size_t head = size_t(std::clamp<qint64>(first, 0, qint64(values.size())));
    std::fill(out, out + head, qv::noTechValue());
    std::copy(values.begin() + qsizetype(head), values.end(), out + head);
}

} // namespace

void KLineCommon::_calculateMTMData(KLineChartEntity* entity, qint64 countPeriod, qint64 movingAveragePeriod)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const qint64 n = clampPeriod(countPeriod, 2, 120);
    const qint64 m = clampPeriod(movingAveragePeriod, 2, 60);
    const std::vector<float>& close = run.f(cPrice);
    std::vector<double> mtm(run.count);
    for (qsizetype i = 0; i < qsizetype(run.count); ++i)
        mtm[size_t(i)] = double(close[size_t(i)]) - double(close[size_t(i >= n ? i - n : 0)]);
    const std::vector<double> ma = runningMeanFloatBack(mtm, m, true);
    const auto series = run.series(11, run.p->bars, &KLineChartRecordEntity::mtmObjRef);
    putLine(series->beginLine(0, run.count), mtm, 0);
    putLine(series->beginLine(1, run.count), ma, m - 1);
    series->publish();
}

void KLineCommon::_calculatePSYData(KLineChartEntity* entity, qint64 period, qint64 periodMa)
{
    if (!entity || entity->records.isEmpty() || period < 1 || periodMa < 1)
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const std::vector<float>& close = run.f(cPrice);
    const std::vector<float>& yClose = run.f(cYClose);
    std::vector<double> psy(run.count);
    // A whole-number count of the rising bars in the window, so adding and removing bars leaves no
    // rounding behind.
    qint64 up = 0;
    for (qsizetype i = 0; i < qsizetype(run.count); ++i) {
        if (close[size_t(i)] > yClose[size_t(i)])
            ++up;
        if (i >= period && close[size_t(i - period)] > yClose[size_t(i - period)])
            --up;
        // The divisor is the full period even while the window is still filling: with period 12,
        // three rising bars among the first four give 25, not 75.
        psy[size_t(i)] = double(up) / double(period) * 100.0;
    }
    const std::vector<double> ma = runningMeanFloatBack(psy, periodMa, true);
    const auto series = run.series(13, run.p->bars, &KLineChartRecordEntity::psyObjRef);
    putLine(series->beginLine(0, run.count), psy, 0);
    putLine(series->beginLine(1, run.count), ma, periodMa - 1);
    series->publish();
}

void KLineCommon::_calculateARBRData(KLineChartEntity* entity, qint64 period)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const qint64 n = clampPeriod(period, 2, 120);
    const std::vector<float>& open = run.f(cOpen);
    const std::vector<float>& high = run.f(cHigh);
    const std::vector<float>& low = run.f(cLow);
    const std::vector<float>& yClose = run.f(cYClose);
    // Computes one bar's four terms from the columns alone. The bar that leaves the window is
    // computed again in the same way, so exactly what was added is taken out.
    const auto terms = [&](size_t k, double* a1, double* a2, double* b1, double* b2) {
        const double h = high[k], l = low[k], o = open[k], y = yClose[k];
        *a1 = h - o;
        *a2 = o - l;
        *b1 = std::max(h - y, 0.0);
        *b2 = std::max(y - l, 0.0);
    };
    const auto series = run.series(4, run.p->bars, &KLineChartRecordEntity::arbrObjRef);
    double* ar = series->beginLine(0, run.count);
    double* br = series->beginLine(1, run.count);
    double s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    for (qsizetype i = 0; i < qsizetype(run.count); ++i) {
        double a1, a2, b1, b2;
        terms(size_t(i), &a1, &a2, &b1, &b2);
        s1 += a1, s2 += a2, s3 += b1, s4 += b2;
        if (i >= n) {
            terms(size_t(i - n), &a1, &a2, &b1, &b2);
            s1 -= a1, s2 -= a2, s3 -= b1, s4 -= b2;
        }
        // Both ratios are shown from the first bar on, over partial windows. A single bar with
        // open 10, high 12, low 9 and yClose 11 has terms 2, 1, 1 and 2, so the first line is 200
        // and the second 50. A zero divisor gives 0.
        ar[size_t(i)] = s2 == 0 ? 0.0 : s1 / s2 * 100.0;
        br[size_t(i)] = s4 == 0 ? 0.0 : s3 / s4 * 100.0;
    }
    series->publish();
}

void KLineCommon::_calculateEMVData(KLineChartEntity* entity, qint64 movingPeriod1, qint64 movingPeriod2)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const qint64 n = clampPeriod(movingPeriod1, 2, 90);
    const qint64 m = clampPeriod(movingPeriod2, 2, 60);
    const bool index = entity->stockModel && CommonTools::isExchangeIndexType(int(entity->stockModel->stockType()));
    // Exchange index types are weighed by their amount in place of their volume.
    const std::vector<float>& vol = run.f(index ? cAmount : cVolume);
    const std::vector<float>& high = run.f(cHigh);
    const std::vector<float>& low = run.f(cLow);
    const size_t count = run.count;
    std::vector<double> raw(count);
    double volSum = 0, rangeSum = 0;
    for (qsizetype i = 0; i < qsizetype(count); ++i) {
        const size_t u = size_t(i);
        // The volume is cut to a whole number here and again when it leaves the window; the two
        // must match, or the sum would drift.
        const double v = double(qint64(vol[u]));
        const double range = double(high[u]) - double(low[u]);
        volSum += v;
        rangeSum += range;
        if (i >= n) {
            volSum -= double(qint64(vol[u - size_t(n)]));
            rangeSum -= double(high[u - size_t(n)]) - double(low[u - size_t(n)]);
        }
        const double len = double(std::min<qint64>(i + 1, n));
        // The window's average volume over this bar's volume: a bar with half the average volume
        // gets a factor of 2.
        const double q = v == 0 ? 0.0 : (volSum / len) / v;
        const double hl = double(high[u]) + double(low[u]);
        // The shift of the high-low middle from the previous bar, in percent of this bar's sum of
        // high and low. From a sum of 20 to one of 22 it is 200 / 22 = 9.09. The first bar has no
        // predecessor and gets 0.
        const double mid = i == 0 || hl == 0 ? 0.0 : (hl - (double(high[u - 1]) + double(low[u - 1]))) * 100.0 / hl;
        const double ra = rangeSum / len;
        raw[u] = ra == 0 ? 0.0 : mid * q * range / ra;
    }
    const std::vector<double> emv = runningMeanFloatBack(raw, n, false);
    const std::vector<double> emva = runningMeanFloatBack(emv, m, true);
    const auto series = run.series(9, run.p->bars, &KLineChartRecordEntity::emvObjRef);
    // The raw value needs n bars, its mean n - 1 more, and the second mean m - 1 more again. With
    // n = 14 and m = 9 the lines start at indexes 26 and 34.
    putLine(series->beginLine(0, count), emv, 2 * n - 2);
    putLine(series->beginLine(1, count), emva, 2 * n + m - 3);
    series->publish();
}

void KLineCommon::_calculateVRData(KLineChartEntity* entity, qint64 period, qint64 periodMa)
{
    if (!entity || entity->records.isEmpty() || period < 1 || periodMa < 1)
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const std::vector<float>& close = run.f(cPrice);
    const std::vector<float>& yClose = run.f(cYClose);
    const std::vector<qint64>& vol = run.whole(cVolumeInt);
    const size_t count = run.count;
    const auto side = [&](size_t k) { // 1 up, -1 down, 0 unchanged
        // The first bar is compared with its own close and so always counts as unchanged; its
        // yClose is not looked at.
        const float ref = k == 0 ? close[0] : yClose[k];
        return close[k] > ref ? 1 : (close[k] < ref ? -1 : 0);
    };
    std::vector<double> vr(count);
    double uv = 0, dv = 0, fv = 0;
    // Adds a bar's volume to the total of its side, or removes it with a sign of -1. The side is
    // worked out again from unchanged columns, so a bar leaves the same total that it entered.
    const auto add = [&](size_t k, double sign) {
        const int s = side(k);
        (s > 0 ? uv : (s < 0 ? dv : fv)) += sign * double(vol[k]);
    };
    for (qsizetype i = 0; i < qsizetype(count); ++i) {
        add(size_t(i), 1.0);
        if (i >= period)
            add(size_t(i - period), -1.0);
        // Unchanged volume counts half to each side, here with both halves doubled. Volumes of 300
        // up, 100 down and 200 unchanged give (600 + 200) x 100 / (200 + 200) = 200.
        const double den = 2.0 * dv + fv;
        vr[size_t(i)] = den == 0 ? 0.0 : (2.0 * uv + fv) * 100.0 / den;
    }
    const std::vector<double> ma = runningMeanFloatBack(vr, periodMa, false);
    const auto series = run.series(14, run.p->bars, &KLineChartRecordEntity::vrObjRef);
    putLine(series->beginLine(0, count), vr, 0);
    putLine(series->beginLine(1, count), ma, periodMa - 1);
    series->publish();
}

void KLineCommon::_calculateOBVData(KLineChartEntity* entity, qint64 countPeriod)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const qint64 n = clampPeriod(countPeriod, 2, 100);
    const std::vector<float>& close = run.f(cPrice);
    const std::vector<float>& yClose = run.f(cYClose);
    // Read in 64 bits because a float rounds whole numbers above 16,777,216, and this running
    // total would gather every such error.
    const std::vector<double>& volume = run.wide(cVolumeDouble);
    const size_t count = run.count;
    const auto series = run.series(12, run.p->bars, &KLineChartRecordEntity::obvObjRef);
    double* obv = series->beginLine(0, count);
    double* obvMa = series->beginLine(1, count);
    double total = 0, sum = 0;
    for (qsizetype i = 0; i < qsizetype(count); ++i) {
        const size_t u = size_t(i);
        const double v = volume[u];
        if (close[u] > yClose[u])
            total += v;
        else if (close[u] < yClose[u])
            total -= v;
        obv[u] = total;
        sum += total;
        // Takes the leaving value from the output column itself, which already holds every earlier
        // total of this run.
        if (i >= n)
            sum -= obv[u - size_t(n)];
        obvMa[u] = i >= n - 1 ? sum / double(n) : qv::noTechValue();
    }
    series->publish();
}

// ---- Trend and directional indicators ----

void KLineCommon::_calculateSARData(KLineChartEntity* entity, qint64 period, double afInc, double afMax)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const qint64 n = clampPeriod(period, 2, 100);
    // Both settings are percentages from 1 to 100: 2 and 20 become a step of 0.02 and a cap of
    // 0.2.
    const double step = std::clamp(afInc, 1.0, 100.0) / 100.0;
    const double cap = std::clamp(afMax, 1.0, 100.0) / 100.0;
    const std::vector<float>& close = run.f(cPrice);
    const std::vector<float>& high = run.f(cHigh);
    const std::vector<float>& low = run.f(cLow);
    const qsizetype count = qsizetype(run.count);
    const auto series = run.series(1003, run.p->bars, &KLineChartRecordEntity::sarObjRef);
    double* sarOut = series->beginLine(0, run.count);
    double* trendOut = series->beginLine(1, run.count);

    double af = std::min(step, cap), sar = 0, ep = 0;
    bool rising = true;
    for (qsizetype i = 0; i < count; ++i) {
        sarOut[size_t(i)] = qv::noTechValue();
        trendOut[size_t(i)] = 0;
        // The members are references into the two output columns, so assigning to item.sar or
        // item.trend writes the bar's result directly.
        struct {
            double& sar;
            double& trend;
        } item{sarOut[size_t(i)], trendOut[size_t(i)]};
        // The first point. The direction comes from this close against the mean of the first n
        // closes. The start value is the low (rising) or high (falling) of the n - 1 bars before,
        // while ep also takes in this bar.
        if (i == n - 1) {
            double mean = 0;
            for (qsizetype k = 0; k <= i; ++k)
                mean += close[size_t(k)];
            mean /= double(n);
            float hh, ll;
            windowExtremes(high, low, 0, n - 2, &hh, &ll);
            rising = double(close[size_t(i)]) >= mean;
            sar = rising ? double(ll) : double(hh);
            ep = rising ? std::max(double(hh), double(high[size_t(i)])) : std::min(double(ll), double(low[size_t(i)]));
            item.sar = sar;
        } else if (i >= n) {
            float hhp, llp;
            windowExtremes(high, low, i - n + 1, i - 1, &hhp, &llp);
            // Moves the previous value towards the extreme by the share af: from 10 towards 12
            // with af = 0.02 it gives 10.04. The candidate is then tested against this bar's low
            // or high.
            const double candidate = sar + af * (ep - sar);
            const double h = high[size_t(i)], l = low[size_t(i)];
            if (rising) {
                // Covers this bar and the n - 1 before it. ep is set to it each time, so it
                // follows a moving window and can also fall back when an old high drops out.
                const double w = std::max(h, double(hhp));
                // The low has reached the candidate, so the direction turns. The value jumps to
                // the highest high of the preceding bars, ep starts from the lows on the other
                // side, and af returns to its first step.
                if (candidate >= l) {
                    rising = false;
                    sar = hhp;
                    ep = std::min(double(llp), l);
                    af = step;
                    item.trend = 0;
                } else {
                    // af grows only on a new extreme, so the comparison has to come before ep is
                    // overwritten on the next line.
                    af = w > ep ? std::min(af + step, cap) : std::min(af, cap);
                    ep = w;
                    sar = candidate;
                    // The trend column holds -1 while rising goes on, 1 while falling goes on, and
                    // 0 on a turn, on the first point and on the empty bars before it.
                    item.trend = -1;
                }
            } else {
                // The mirror image of the rising case: lows and highs change places, and the turn
                // comes when the high reaches the candidate.
                const double w = std::min(l, double(llp));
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
            item.sar = sar;
        }
    }
    series->publish();
}

void KLineCommon::_calculateDMIData(KLineChartEntity* entity, qint64 period1, qint64 period2)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const qint64 n = clampPeriod(period1, 2, 90);
    const qint64 m = clampPeriod(period2, 2, 60);
    const std::vector<float>& high = run.f(cHigh);
    const std::vector<float>& low = run.f(cLow);
    const std::vector<float>& yClose = run.f(cYClose);
    const size_t count = run.count;
    std::vector<double> tr(count), pdm(count), mdm(count), dx(count), adx(count);
    double str = 0, sp = 0, sm = 0, dxSum = 0;
    const auto series = run.series(7, run.p->bars, &KLineChartRecordEntity::dmiObjRef);
    double* pdiOut = series->beginLine(0, count);
    double* mdiOut = series->beginLine(1, count);
    double* adxOut = series->beginLine(2, count);
    double* adxrOut = series->beginLine(3, count);
    for (qsizetype i = 0; i < qsizetype(count); ++i) {
        const size_t u = size_t(i);
        const double h = high[u], l = low[u], y = yClose[u];
        tr[u] = std::max({h - l, std::fabs(h - y), std::fabs(y - l)});
        const double hd = i == 0 ? 0.0 : h - double(high[u - 1]);
        const double ld = i == 0 ? 0.0 : double(low[u - 1]) - l;
        // Only the larger of the two moves counts, and only if it is positive. A high raised by 3
        // with a low lowered by 1 gives 3 and 0; equal moves give 0 for both.
        pdm[u] = hd > 0 && hd > ld ? hd : 0.0;
        mdm[u] = ld > 0 && ld > hd ? ld : 0.0;
        str += tr[u];
        sp += pdm[u];
        sm += mdm[u];
        if (i >= n) {
            // The leaving terms are rounded to floats although they entered in full, whereas the
            // dx sum below removes its terms unrounded.
            str -= asFloat(tr[u - size_t(n)]);
            sp -= asFloat(pdm[u - size_t(n)]);
            sm -= asFloat(mdm[u - size_t(n)]);
        }
        const double pdi = str == 0 ? 0.0 : sp * 100.0 / str;
        const double mdi = str == 0 ? 0.0 : sm * 100.0 / str;
        // The gap between the two directions relative to their sum, in percent: 30 and 10 give 50.
        // With no movement on either side it is 0.
        dx[u] = mdi + pdi == 0 ? 0.0 : std::fabs(mdi - pdi) / (mdi + pdi) * 100.0;
        dxSum += dx[u];
        if (i >= m)
            dxSum -= dx[u - size_t(m)];
        pdiOut[u] = pdi;
        mdiOut[u] = mdi;
        adxOut[u] = adxrOut[u] = qv::noTechValue();
        if (i >= m - 1) {
            adx[u] = dxSum / double(m);
            adxOut[u] = adx[u];
        }
        // Pairs this bar's average with the one m bars earlier, which first exists at index m - 1;
        // hence the start at 2m - 1. With m = 6 the third line begins at index 5 and the fourth at
        // index 11.
        if (i >= 2 * m - 1)
            adxrOut[u] = (adx[u] + asFloat(adx[u - size_t(m)])) / 2.0;
    }
    series->publish();
}

void KLineCommon::_calculateDMAData(KLineChartEntity* entity, qint64 shortPeriod, qint64 longPeriod,
                                    qint64 mobilePeriod)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const qint64 s = clampPeriod(shortPeriod, 2, 60);
    const qint64 l = clampPeriod(longPeriod, 2, 100);
    const qint64 m = clampPeriod(mobilePeriod, 2, 100);
    // Taking the larger of the two covers settings where the short period exceeds the long one;
    // the difference is shown only once both windows are full.
    const qint64 p = std::max(s, l);
    const std::vector<float>& close = run.f(cPrice);
    const size_t count = run.count;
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
        dif[size_t(i)] = sumS / double(std::min<qint64>(i + 1, s)) - sumL / double(std::min<qint64>(i + 1, l));
    }
    const std::vector<double> difMa = runningMeanFloatBack(dif, m, false);
    const auto series = run.series(6, run.p->bars, &KLineChartRecordEntity::dmaObjRef);
    putLine(series->beginLine(0, count), dif, p - 1);
    // With 10, 50 and 10 the difference is shown from index 49 and its mean from index 59, whose
    // window of 50 to 59 contains shown values only.
    putLine(series->beginLine(1, count), difMa, p + m - 1);
    series->publish();
}

// ---- Volatility and valuation ----

void KLineCommon::_calculateATRData(KLineChartEntity* entity, qint64 period)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const qint64 n = clampPeriod(period, 1, 300);
    const std::vector<float>& high = run.f(cHigh);
    const std::vector<float>& low = run.f(cLow);
    const std::vector<float>& yClose = run.f(cYClose);
    const size_t count = run.count;
    const auto series = run.series(19, run.p->bars, &KLineChartRecordEntity::atrObjRef);
    double* tr = series->beginLine(0, count);
    double* atr = series->beginLine(1, count);
    double sum = 0;
    for (qsizetype i = 0; i < qsizetype(count); ++i) {
        const size_t u = size_t(i);
        const double h = high[u], l = low[u], y = yClose[u];
        // The first bar uses only its own range and ignores yClose. Later bars also count a gap:
        // high 12, low 10 and yClose 9 give max(2, 3, 1) = 3.
        tr[u] = i == 0 ? h - l : std::max({h - l, std::fabs(y - h), std::fabs(y - l)});
        sum += tr[u];
        if (i >= n)
            sum -= asFloat(tr[u - size_t(n)]);
        atr[u] = i >= n - 1 ? sum / double(n) : qv::noTechValue();
    }
    series->publish();
}

void KLineCommon::_calculateHVData(KLineChartEntity* entity, qint64 period)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const qint64 n = clampPeriod(period, 5, 500);
    const std::vector<float>& close = run.f(cPrice);
    const std::vector<float>& yClose = run.f(cYClose);
    const size_t count = run.count;
    std::vector<double> r(count);
    Column r32(count);
    for (size_t i = 0; i < count; ++i) {
        // The logarithmic return from the bar's own yClose. Prices that are not positive give 0,
        // since an infinite or undefined logarithm would stay in the running sum for good.
        r[i] = close[i] > 0 && yClose[i] > 0 ? std::log(double(close[i])) - std::log(double(yClose[i])) : 0.0;
        r32[i] = float(r[i]);
    }
    constexpr double kSqrtYear = 15.81138801574707; // float square root of 250 trading days
    const auto series = run.series(20, run.p->bars, &KLineChartRecordEntity::HVObjRef);
    double* hv = series->beginLine(0, count);
    double sum = 0;
    for (qsizetype i = 0; i < qsizetype(count); ++i) {
        sum += r[size_t(i)];
        if (i >= n)
            sum -= r[size_t(i - n)];
        hv[size_t(i)] = qv::noTechValue();
        if (i >= n - 1) {
            const qsizetype from = i - n + 1;
            const double mean = sum / double(n);
            double q = 0;
            for (qsizetype k = from; k <= i; ++k) {
                // The mean comes from the 64-bit returns and the deviations from their 32-bit
                // copies; both readings are part of the value.
                const double d = double(r32[size_t(k)]) - mean;
                q += d * d;
            }
            // Scales the daily deviation to a year and to percent: a deviation of 0.01 becomes
            // 0.01 x 15.811 x 100 = 15.81.
            hv[size_t(i)] = sqrt32(q / double(n)) * kSqrtYear * 100.0;
        }
    }
    series->publish();
}

// The standard normal distribution function through erfc, which stays accurate far out in the
// lower tail. The divisor is the square root of 2 as a float holds it, and 0 gives 0.5.
double KLineCommon::normcdf(double x)
{
    return 0.5 * std::erfc(-x / 1.4142135381698608);
}

double KLineCommon::_tmpCallPutPrice(double optionPrice, double strikePrice, double parentPrice, double toDueDate,
                                     double riskFreeRate, double tmpIV, bool isCallType)
{
    Q_UNUSED(optionPrice);
    // Prices an option without dividends by the Black-Scholes formula, with the time in years and
    // rate and volatility as fractions. For underlying and strike 100, one year, rate 0 and
    // volatility 0.2, d1 is 0.1 and d2 is -0.1, so a call is worth about 7.97.
    const double k = strikePrice, s = parentPrice, t = toDueDate, r = riskFreeRate, sigma = tmpIV;
    const double discountedStrike = std::exp(-r * t) * k;
    if (sigma == 0) // the limit of the formula: the discounted intrinsic value
        return isCallType ? std::max(s - discountedStrike, 0.0) : std::max(discountedStrike - s, 0.0);
    const double v = sigma * sqrt32(t);
    double d1 = 0;
    // Each factor that would divide by zero or enter the logarithm as zero or less is excluded
    // first; in those cases d1 stays 0.
    if (t != 0 && k != 0 && v != 0 && s > 0)
        d1 = (std::log(s / k) + (r + sigma * sigma / 2.0) * t) / v;
    const double d2 = t == 0 ? 0.0 : d1 - v;
    if (isCallType)
        return s * normcdf(d1) - discountedStrike * normcdf(d2);
    return discountedStrike * normcdf(-d2) - s * normcdf(-d1);
}

namespace {

// The implied volatility search of an option priced p with the underlying at s, t years and the
// rate r to expiry and strike k: the sigma whose price is within 0.0001 of p, found by halving
// (0 when there is none or 100 halvings do not reach it).
double impliedVolatility(double p, double s, double t, double r, double k, bool isCallType)
{
    constexpr double kTolerance = 0.0001;
    constexpr int kMaxHalvings = 100;
    if (p == 0 || s == 0) {
        qWarning().noquote() << QStringLiteral("隐含波动率 数据异常：正股价格或期权价格为0");
        return 0;
    }
    const auto price = [&](double sigma) { return KLineCommon::_tmpCallPutPrice(p, k, s, t, r, sigma, isCallType); };
    // p0 and phi are the prices at the lower and upper end of the search. The halving relies on p
    // lying between them.
    double p0 = price(0);
    if (std::fabs(p - p0) <= kTolerance)
        return 0;
    // Below its discounted intrinsic value an option has no volatility: every price of the search is
    // at least p0 (the price rises with sigma), so the search would end at its first step with 0.
    if (p0 > p)
        return 0;
    double hi = 5.0;
    double phi = price(hi);
    if (std::fabs(p - phi) <= kTolerance)
        return hi;
    // Doubles the upper end until its price reaches p. A call can never cost more than its
    // underlying, so for a p above that the price stops growing and the loop ends with phi still
    // below p; the search then returns 0.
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
        // Gives up when the middle price is below the intrinsic value without discounting, or when
        // p is not between the prices of the two ends. A call with underlying 110, strike 100 and
        // a middle price of 9.9 stops here because 110 > 109.9.
        if ((isCallType && s > k && s > pm + k) || (!isCallType && k > s && k > pm + s) || p > phi || p0 > p
            || p0 > phi)
            return 0;
        // The price rises with sigma, so a middle price above p makes the middle the new upper
        // end, otherwise the new lower end. Each end's price moves with it, which keeps p
        // enclosed.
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

double riskFreeRateOf(const KLineChartEntity* entity)
{
    const double r = entity && entity->stockModel ? double(techFloat(entity->stockModel->riskFreeRate())) : 0.0;
    // A missing stock model, an unreadable rate and a rate of 0 are all replaced by 0.004.
    return r == 0 ? 0.004 : r;
}

} // namespace

double KLineCommon::_dichotomyInterpolationIV(KLineChartEntity* entity, const QVChartRecord& record,
                                              double strikePrice, bool isCallType)
{
    // strTmp1 holds the underlying's price and strTmp2 the years to expiry. The lower limit keeps
    // the time above zero on expiry, where the formula would divide by it. The result is a
    // fraction, while _calculateIVData stores percent.
    const double t = std::max(double(techFloat(record.strTmp2)), 0.0001);
    return impliedVolatility(techFloat(record.price), techFloat(record.strTmp1), t, riskFreeRateOf(entity),
                             strikePrice, isCallType);
}

namespace {

// The last run's volatilities with their inputs. A volatility depends on nothing but the option's
// price, the underlying's price, the years to expiry, the rate, the strike and the side, so a bar
// whose inputs are those of the last run takes the last run's value: a push that changes the last
// bar searches one bar again, not the whole history.
struct IVMemo {
    double rate = 0, strike = 0;
    bool call = false;
    // Addresses used only to recognise bars again; they are compared and never followed, since the
    // objects may be gone by the next run.
    std::vector<const void*> bars;
    std::vector<float> price, underlying, years;
    std::vector<double> iv;
};
constexpr int kMemoIV = 21;

} // namespace

void KLineCommon::_calculateIVData(KLineChartEntity* entity)
{
    if (!entity || entity->records.isEmpty() || !entity->stockModel)
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const double k = techFloat(entity->stockModel->strikePrice());
    // Without a strike price the call ends before the series or the memo is touched.
    if (k == 0)
        return;
    // Every option type other than "C" is priced as a put.
    const bool call = entity->stockModel->optionType() == QLatin1String("C");
    const double r = riskFreeRateOf(entity);
    const auto& bars = run.p->bars;
    const std::vector<float>& price = run.f(cPrice);
    const std::vector<float>& underlying = run.f(cTmp1);
    const std::vector<float>& years = run.f(cTmp2);
    const std::vector<qint64>& has = run.whole(cHasOptionInputs);
    // The empty list keeps series() from binding bars. Binding is done at the end of this
    // function, and only for bars that have option inputs.
    const auto series = run.series<IVItem, KLineChartRecordEntity>(21, {}, &KLineChartRecordEntity::IVObjRef);
    double* iv = series->beginLine(0, run.count);

    // The last run's bar i is this run's bar i + shift: 0 when bars were only added at the end,
    // the number added when a page came in front.
    const auto last = std::static_pointer_cast<const IVMemo>(entity->memo(kMemoIV));
    const bool sameTerms = last && !last->bars.empty() && last->rate == r && last->strike == k && last->call == call;
    // -1 means that nothing can be reused. With 100 remembered bars and 120 now, the old first bar
    // found at index 20 gives a shift of 20, so bar 25 is compared with remembered bar 5. If bars
    // were added at both ends, neither test matches and all are searched again.
    std::ptrdiff_t shift = -1;
    if (sameTerms) {
        const auto lastCount = std::ptrdiff_t(last->bars.size());
        if (last->bars.front() == bars.front())
            shift = 0;
        else if (std::ptrdiff_t(run.count) > lastCount && bars[run.count - size_t(lastCount)] == last->bars.front())
            shift = std::ptrdiff_t(run.count) - lastCount;
    }
    // A new memo is filled on every run instead of changing the old one, which is still being read
    // in the loop below.
    auto memo = std::make_shared<IVMemo>();
    memo->rate = r;
    memo->strike = k;
    memo->call = call;
    memo->bars.assign(bars.begin(), bars.end());
    memo->price = price;
    memo->underlying = underlying;
    memo->years = years;

    // Only bars with option inputs get a value; the others keep what they had.
    bool rebind = false;
    for (size_t i = 0; i < run.count; ++i) {
        if (!has[i]) {
            iv[i] = qv::noTechValue();
            continue;
        }
        // The test for a shift of at least 0 has to come first: it is what guarantees that `last`
        // exists. A value is reused only if price, underlying and years all equal the remembered
        // ones.
        const std::ptrdiff_t j = std::ptrdiff_t(i) - shift;
        if (shift >= 0 && j >= 0 && j < std::ptrdiff_t(last->bars.size()) && last->price[size_t(j)] == price[i]
            && last->underlying[size_t(j)] == underlying[i] && last->years[size_t(j)] == years[i])
            iv[i] = last->iv[size_t(j)];
        else
            iv[i] = impliedVolatility(price[i], underlying[i], std::max(double(years[i]), 0.0001), r, k, call) * 100.0;
        // One bar with inputs whose slot does not point into this series is enough to ask for a
        // new binding; the check then stops.
        if (!rebind) {
            const auto* link = dynamic_cast<const qv::TechSeriesLink<IVItem>*>(bars[i]->IVObjRef().source());
            rebind = !link || link->m_series != series.get();
        }
    }
    memo->iv.assign(iv, iv + run.count);
    entity->setMemo(kMemoIV, std::move(memo));
    series->publish();
    if (rebind)
        qv::bindTechSeriesWhere(series, bars, &KLineChartRecordEntity::IVObjRef, [&](size_t i) { return has[i] != 0; });
}

void KLineCommon::_calculateHSLData(KLineChartEntity* entity)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const bool aShare = entity->stockModel && entity->stockModel->marketType() == 1;
    const std::vector<float>& floatShare = run.f(cFloatShare);
    const std::vector<float>& volume = run.f(cVolume);
    TextWriter out(run, tHSL, &KLineChartRecordEntity::HSL);
    for (size_t i = 0; i < run.count; ++i) {
        const double f = floatShare[i]; // an empty text reads 0
        if (f == 0) {
            out.put(i, qv::noTechValue());
            continue;
        }
        // Volume as a percentage of the floating shares: 5000 out of 1,000,000 gives 0.5. In
        // market 1 a further factor of 100 applies, so the same figures give 50.
        double v = double(qint64(volume[i])) / f * 100.0;
        if (aShare)
            v *= 100.0;
        out.put(i, v);
    }
}

namespace {

// Total shares times price over a company-wide figure: 1000 shares at 5 over 250 give 20. A zero
// divisor gives 0, and so does a negative one, because the result is not allowed below 0; the bar
// then shows "0" and not an empty text.
void valuationRatio(FormulaRun& run, ColumnId divisorField, TextField field, QString KLineChartRecordEntity::*outField)
{
    if (!run.bars())
        return;
    const std::vector<float>& totShare = run.f(cTotShare);
    const std::vector<float>& divisor = run.f(divisorField);
    const std::vector<float>& price = run.f(cPrice);
    TextWriter out(run, field, outField);
    for (size_t i = 0; i < run.count; ++i) {
        const double z = totShare[i];
        const double d = divisor[i];
        out.put(i, d == 0 ? 0.0 : std::max(0.0, z * double(price[i]) / d)); // "0" is 0's text
    }
}

} // namespace

void KLineCommon::_calculateSYLData(KLineChartEntity* entity)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    valuationRatio(run, cProfit, tSYL, &KLineChartRecordEntity::SYL);
}

void KLineCommon::_calculateSJLData(KLineChartEntity* entity)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    valuationRatio(run, cNetAsset, tSJL, &KLineChartRecordEntity::SJL);
}

void KLineCommon::_calculateSXLData(KLineChartEntity* entity)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const std::vector<float>& totShare = run.f(cTotShare);
    const std::vector<float>& sales = run.f(cSales);
    const std::vector<float>& price = run.f(cPrice);
    TextWriter out(run, tSXL, &KLineChartRecordEntity::SXL);
    for (size_t i = 0; i < run.count; ++i) {
        const double z = totShare[i];
        // Goes through sales per share, so there are two divisors to guard: no shares, then no
        // sales. Sales of 2000 over 1000 shares make 2 per share, and a price of 5 gives 2.5.
        // Unlike in valuationRatio, negative results are kept.
        const double perShare = z == 0 ? 0.0 : double(sales[i]) / z;
        out.put(i, perShare == 0 ? 0.0 : double(price[i]) / perShare);
    }
}

namespace {

// Text goes through techFloat, so unreadable text counts as 0; other types are converted directly.
// Either way the value is cut to 32 bits first.
double statFloat(const QVariant& v)
{
    return v.typeId() == QMetaType::QString ? double(techFloat(v.toString())) : double(v.toFloat());
}

} // namespace

// The population variance, as the mean of the squares minus the square of the mean: 1, 2, 3 give
// 14/3 - 4 = 0.667. An empty list gives 0.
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
    return sq / n - (sum / n) * (sum / n);
}

// The population covariance, divided by n like Var so that the two fit together in xCoor. Empty
// lists or lists of different lengths give 0.
double KLineCommon::Cov(const QVariantList& x, const QVariantList& y)
{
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
    // The correlation of two lists. A list without variation has no correlation and would divide
    // by zero, so it gives 0. For 1, 2, 3 and 2, 4, 6 the covariance is 1.333 and the root of
    // 0.667 x 2.667 is also 1.333, giving 1 but for rounding.
    const double vx = Var(x), vy = Var(y);
    if (vx == 0 || vy == 0)
        return 0;
    return Cov(x, y) / sqrt32(vx * vy);
}

// ---- Volume averages ----

namespace {

// The three volume averages: whole numbers, a fraction of the average cut; partial windows before
// the line starts at bar p - 1.
void volumeAverageLines(const std::vector<qint64>& volume, const qint64 periods[3], double* const out[3])
{
    const size_t count = volume.size();
    for (int k = 0; k < 3; ++k) {
        const qint64 p = clampPeriod(periods[k], 2, 500);
        double* line = out[k];
        // The sum stays a whole number, so nothing is lost while it rolls, and the division drops
        // the fraction: volumes 10 and 11 with p = 2 average to 10.
        qint64 sum = 0;
        for (qsizetype i = 0; i < qsizetype(count); ++i) {
            sum += volume[size_t(i)];
            qint64 avg;
            if (i >= p) {
                sum -= volume[size_t(i - p)];
                avg = sum / p;
            } else {
                avg = sum / (i + 1);
            }
            line[i] = i >= p - 1 ? double(avg) : qv::noTechValue();
        }
    }
}

} // namespace

void KLineCommon::_calculateVolMaDatas(const Records& records, qint64 period1, qint64 period2, qint64 period3)
{
    if (records.isEmpty())
        return;
    // The records' own entity: its series is kept alive by the records bound to it.
    KLineChartEntity holder;
    // The cached columns belong to this local entity and go with it, so each call reads all
    // volumes again and binds the records to a new series.
    holder.records = records;
    _calculateVolMaDatas(&holder, period1, period2, period3);
}

void KLineCommon::_calculateVolMaDatas(KLineChartEntity* entity, qint64 period1, qint64 period2, qint64 period3)
{
    if (!entity || entity->records.isEmpty())
        return;
    // No test for bars is needed because the volume and the slot belong to the base record;
    // records of a time-sharing chart can be given too.
    FormulaRun run(entity);
    const qint64 periods[3] = {period1, period2, period3};
    const auto series = run.series(0, run.p->records, &QVChartRecord::volMaObjRef);
    double* const out[3] = {series->beginLine(0, run.count, TechValue::Format::Whole),
                            series->beginLine(1, run.count, TechValue::Format::Whole),
                            series->beginLine(2, run.count, TechValue::Format::Whole)};
    volumeAverageLines(run.whole(cVolumeWhole), periods, out);
    series->publish();
}

void KLineCommon::_calculateVOLVMAData(KLineChartEntity* entity, double volRatio, qint64 movingPeriod1,
                                       qint64 movingPeriod2, qint64 movingPeriod3)
{
    if (!entity || entity->records.isEmpty())
        return;
    FormulaRun run(entity);
    if (!run.bars())
        return;
    const qint64 periods[3] = {movingPeriod1, movingPeriod2, movingPeriod3};
    const auto series = run.series(8, run.p->bars, &KLineChartRecordEntity::volvObjRef);
    // Five columns: the projected volume, the volume itself and the three averages, the same
    // averages that _calculateVolMaDatas computes.
    double* vvol = series->beginLine(0, run.count);
    double* volume = series->beginLine(1, run.count);
    double* const out[3] = {series->beginLine(2, run.count, TechValue::Format::Whole),
                            series->beginLine(3, run.count, TechValue::Format::Whole),
                            series->beginLine(4, run.count, TechValue::Format::Whole)};
    volumeAverageLines(run.whole(cVolumeWhole), periods, out);
    const std::vector<float>& v = run.f(cVolume);
    std::copy(v.begin(), v.end(), volume);
    const size_t last = run.count - 1;
    std::fill(vvol, vvol + last, qv::noTechValue());
    // Only the last bar gets a projection: a volume of 1200 at a ratio of 0.4 gives 3000. With
    // ratio 0 it shows its own volume, rounded to seven significant digits by way of text, so
    // 16777216 becomes 16777220.
    vvol[last] = volRatio != 0 ? double(v[last]) / volRatio : QString::number(v[last], 'g', 7).toDouble();
    series->publish();
}

// ---- The formula table of the dispatcher ----

namespace qv {

// Fills the table through which the dispatcher calls the formulas, so it needs to know none of
// them by name. A formula added above is reached through the table only once it has an entry here.
TechIndexFormulas TechIndexFormulas::standard()
{
    TechIndexFormulas f;
    // A lambda and not an address, because the name has a second overload that takes a list of
    // records; the average in f.ma is wrapped for the same reason.
    f.volMa = [](KLineChartEntity* e, qint64 a, qint64 b, qint64 c) { KLineCommon::_calculateVolMaDatas(e, a, b, c); };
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
    f.ma = [](KLineChartEntity* e, qint64 period, qint64 line) { KLineCommon::_calculaMAData(e, period, line); };
    f.ema = &KLineCommon::_calculateEMAData;
    f.maLines = &KLineCommon::_calculateMALines;
    f.emaLines = &KLineCommon::_calculateEMALines;
    f.boll = &KLineCommon::_calculateBollData;
    f.sar = &KLineCommon::_calculateSARData;
    f.vwap = &KLineCommon::_calculateVWAPData;
    f.bbi = &KLineCommon::_calculateBBIData;
    return f;
}

} // namespace qv
