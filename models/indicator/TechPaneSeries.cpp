/*
 * Turns indicator values held by chart records into what a sub-chart draws. techPaneValueRange
 * scans the records for a maximum and minimum, and techPaneElements maps the same records through
 * that range to one entry per record, so the range has to be computed first and handed in. Both
 * read values through the same single-precision helpers, which keeps points and range consistent.
 * Volume, MACD and the KDJ/RSI pair have their own builders; the remaining types share
 * paneLineValues, which feeds both the scan and the points.
 */
#include "models/indicator/TechPaneSeries.h"

#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/QVChartRecord.h"
#include "core/common/TextNumber.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/indicator/TechSeries.h"

#include <QPointF>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <tuple>

namespace qv {

namespace {

// techPanePointY returns this for a missing value. It is larger than any drawing height, so
// clamping it like an ordinary y would turn a gap into a visible point.
constexpr double kPaneMissingY = 9223372036854775808.0;
constexpr double kPaneTopGap = 5;

// A value as the pane reads it: a text or a computed value in single precision; nothing when the
// text is empty or the value has none.
std::optional<double> paneText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // The trip through float drops the digits a single-precision number can't hold: 0.1 comes back
    // as about 0.10000000149.
    return double(float(textDoubleValue(text)));
}

std::optional<double> paneValue(const TechValue& value)
{
    if (value.isEmpty())
        return std::nullopt;
    return double(float(value.value()));
}

// Serves the line values a TechLineReader returns, while the TechValue overload serves members
// read from a value object directly.
std::optional<double> paneValue(const std::optional<double>& value)
{
    if (!value)
        return std::nullopt;
    return double(float(*value));
}

// Up to four values of one record for one type.
struct PaneValues {
    // add() does no bounds check, so a type may supply at most four lines. DMI, with pid, mdi, adx
    // and adxr, fills the array completely.
    std::array<std::optional<double>, 4> v{};
    int count = 0;
    void add(std::optional<double> x) { v[size_t(count++)] = x; }
};

const KLineChartRecordEntity* paneBarOf(const QVChartRecord* record)
{
    return record ? record->asKLineBar() : nullptr;
}

// The readers of the line types' values over one pass of records.
struct PaneLineReaders {
    // std::get by type needs each reader type to occur exactly once here; a new line type read
    // through lines() needs its own entry or of() won't compile. The readers keep the columns they
    // loaded, so an instance should live for one pass and not be kept between redraws.
    std::tuple<TechLineReader<ArBrItem>, TechLineReader<DMAItem>, TechLineReader<EMVItem>, TechLineReader<WRItem>,
               TechLineReader<MTMItem>, TechLineReader<OBVItem>, TechLineReader<PSYItem>, TechLineReader<VRItem>,
               TechLineReader<ATRItem>, TechLineReader<DMIItem>, TechLineReader<HVItem>, TechLineReader<IVItem>>
        readers;
    template <class T>
    TechLineReader<T>& of()
    {
        return std::get<TechLineReader<T>>(readers);
    }
};

// The values of one record for a line type (ARBR ... IV) in line order; a missing value object
// reads 0 in every line, an empty value is missing. False for another type.
bool paneLineValues(qint64 type, const QVChartRecord* record, PaneValues& out, PaneLineReaders& readers)
{
    const KLineChartRecordEntity* bar = paneBarOf(record);
    const auto zeros = [&out](int n) {
        for (int i = 0; i < n; ++i)
            out.add(0.0);
        return true;
    };
    // A value object's lines in their layout order (read from the bar's reference, null without a
    // bar); no object reads 0 in every line.
    const auto lines = [&out, &readers]<class T>(const AtomicRef<T>* ref) {
        using Values = TechLineValues<T>;
        // Stays empty in two cases that are treated alike below: there is no bar to take a
        // reference from, or the reference holds no value object.
        std::optional<Values> values;
        if (ref)
            values = readers.of<T>()(*ref);
        // Separates "no object" from "no value". Without an object, DMI adds four zeros; with an
        // object whose adxr alone is empty, it adds three numbers and one missing entry, which
        // becomes a gap in that line only.
        for (size_t k = 0; k < std::tuple_size_v<Values>; ++k)
            out.add(values ? paneValue((*values)[k]) : std::optional<double>(0.0));
        return true;
    };
    const auto text = [&out](const QString& s) { out.add(paneText(s)); };
    switch (type) {
    case kPaneARBR: return lines(bar ? &bar->arbrObjView() : nullptr);
    case kPaneDMA: return lines(bar ? &bar->dmaObjView() : nullptr);
    case kPaneEMV: return lines(bar ? &bar->emvObjView() : nullptr);
    case kPaneWR: return lines(bar ? &bar->wrObjView() : nullptr);
    case kPaneMTM: return lines(bar ? &bar->mtmObjView() : nullptr);
    case kPaneOBV: return lines(bar ? &bar->obvObjView() : nullptr);
    case kPanePSY: return lines(bar ? &bar->psyObjView() : nullptr);
    case kPaneVR: return lines(bar ? &bar->vrObjView() : nullptr);
    case kPaneATR: return lines(bar ? &bar->atrObjView() : nullptr);
    case kPaneDMI: return lines(bar ? &bar->dmiObjView() : nullptr);
    case kPaneHV: return lines(bar ? &bar->HVObjView() : nullptr);
    case kPaneIV: return lines(bar ? &bar->IVObjView() : nullptr);
    // From here on the values are texts stored on the bar itself. An empty text is a missing
    // value, whereas a record without a bar reads 0 in the same number of lines, so the line count
    // stays constant for the type.
    case kPaneCCI:
        if (!bar)
            return zeros(1);
        text(bar->CCI);
        return true;
    case kPaneHSL:
        if (!bar)
            return zeros(1);
        text(bar->HSL);
        return true;
    case kPaneSYL:
        if (!bar)
            return zeros(2);
        text(bar->SYL);
        text(bar->industryPE);
        return true;
    case kPaneSJL:
        if (!bar)
            return zeros(2);
        text(bar->SJL);
        text(bar->industryPB);
        return true;
    case kPaneSXL:
        if (!bar)
            return zeros(2);
        text(bar->SXL);
        text(bar->industryPS);
        return true;
    // Nothing has been added to out at this point. VOLV ends here too, because its columns are
    // built by the volume functions.
    default: return false;
    }
}

bool isPaneLineType(qint64 type)
{
    // Relies on the enum values from ARBR to IV being contiguous; VOLV lies inside that span and
    // has to be excluded by name.
    return type >= kPaneARBR && type <= kPaneIV && type != kPaneVOLV;
}

// A running maximum and minimum from the scan's start values; a bound never reached reads as
// the value given for it.
struct PaneScan {
    // DBL_MIN is the smallest positive normal double, not the most negative one, so only positive
    // values raise the maximum. Values -3 and -1 leave it untouched, and range() then gives a
    // maximum of 0 and a minimum of -3, which keeps zero inside the range.
    double maxValue = DBL_MIN;
    double minValue = DBL_MAX;
    void add(double v)
    {
        maxValue = std::max(maxValue, v);
        minValue = std::min(minValue, v);
    }
    TechPaneRange range(double noMax = 0, double noMin = 0) const
    {
        return {maxValue == DBL_MIN ? noMax : maxValue, minValue == DBL_MAX ? noMin : minValue};
    }
};

double paneOrZero(const std::optional<double>& v)
{
    return v.value_or(0.0);
}

// The forecast volume isn't part of this scan, so it may exceed the maximum; paneVolumePoints caps
// its y for that reason.
TechPaneRange paneVolumeRange(TechPaneRecords records, bool virtualVolume)
{
    double top = 0;
    TechLineReader<VolMAItem> volMa;
    for (const auto& r : records) {
        if (!r)
            continue;
        top = std::max(top, double(float(r->volumeNumber())));
        if (virtualVolume) {
            const KLineChartRecordEntity* bar = paneBarOf(r.get());
            if (const auto o = bar ? bar->volvObj() : nullptr) {
                top = std::max({top, paneOrZero(paneValue(o->volMa1)), paneOrZero(paneValue(o->volMa2)),
                                paneOrZero(paneValue(o->volMa3))});
            }
        } else if (const auto o = volMa(r->volMaObjView())) {
            for (const std::optional<double>& ma : *o)
                top = std::max(top, paneOrZero(paneValue(ma)));
        }
    }
    // The extra 1 keeps the range from collapsing when no volume is positive: {1, 0} instead of
    // {0, 0}, for which paneVolumePoints would return no entries.
    return {top + 1, 0};
}

TechPaneRange paneMacdRange(TechPaneRecords records)
{
    PaneScan s;
    TechLineReader<MACDItem> macd;
    for (const auto& r : records)
        if (const auto o = r ? macd(r->macdObjView()) : std::nullopt)
            for (const std::optional<double>& v : *o) // dif, dea, macd
                s.add(paneOrZero(paneValue(v)));
    const TechPaneRange scanned = s.range();
    // The larger magnitude is used on both sides so that zero falls in the middle of the pane: a
    // scan of 2 and -3 gives {3, -3}. paneMacdPoints depends on this symmetry. With nothing but
    // zeros, or no values, both bounds are 0.
    const double r = std::max(std::fabs(scanned.maxValue), std::fabs(scanned.minValue));
    return {r, -r};
}

TechPaneRange paneKdjRange(TechPaneRecords records)
{
    PaneScan s;
    TechLineReader<KDJItem> kdj;
    for (const auto& r : records)
        if (const auto o = r ? kdj(r->kdjObjView()) : std::nullopt)
            for (const std::optional<double>& v : *o) // k, d, j
                s.add(paneOrZero(paneValue(v)));
    const TechPaneRange scanned = s.range();
    // Centres the range on 50 with a half width of at least 50, so it always covers 0 to 100. A
    // scan of 110 and 20 gives distances 60 and 30, hence d = 60 and the range {110, -10}. Without
    // values the scan is {0, 0} and the result {100, 0}.
    const double d = std::max({std::fabs(scanned.maxValue - 50), std::fabs(scanned.minValue - 50), 50.0});
    return {50 + d, 50 - d};
}

TechPaneRange paneLineRange(qint64 type, TechPaneRecords records)
{
    PaneScan s;
    PaneLineReaders readers;
    for (const auto& r : records) {
        PaneValues values;
        if (!paneLineValues(type, r.get(), values, readers))
            return {};
        for (int i = 0; i < values.count; ++i) {
            const std::optional<double>& v = values.v[size_t(i)];
            // HV leaves bars without a value out; every other type reads them as 0.
            if (type == kPaneHV && !v && paneBarOf(r.get()) && paneBarOf(r.get())->HVObj())
                continue;
            double x = paneOrZero(v);
            // Affects the range only: a negative value counts as 0 here, while paneLinePoints maps
            // the value itself and places it below y 0.
            if (type == kPaneSYL)
                x = std::max(x, 0.0);
            s.add(x);
        }
    }
    switch (type) {
    case kPaneSYL:
    // With no positive value the maximum falls back to 100, so the range isn't empty and
    // techPanePointY can still scale.
    case kPaneSJL: return s.range(100, 0);
    case kPaneSXL: {
        const TechPaneRange r = s.range(100, 0);
        // Leaves a margin of one fortieth of the span on both sides: 10 and 2 give a pad of 0.2
        // and the range {10.2, 1.8}. The fallback {100, 0} becomes {102.5, -2.5}.
        const double pad = (r.maxValue - r.minValue) / 40;
        return {r.maxValue + pad, r.minValue - pad};
    }
    default: return s.range();
    }
}

// The value entry of MACD, KDJ and RSI: the value as a number (what its text reads; the painter
// takes numbers and texts alike), 0 without one. Texts would be formatted for every bar of every
// redraw only to be read back.
double paneValueText(const std::optional<double>& value)
{
    // Keeps the full double precision, unlike the y coordinates, which are computed from the value
    // rounded to float.
    return value.value_or(0.0);
}

} // namespace

std::optional<TechPaneRange> techPaneValueRange(qint64 type, qint64 chartType, TechPaneRecords records)
{
    // These four are settled before the chartType test, which is what makes them available on
    // every host. RSI has a fixed scale and doesn't look at the records.
    switch (type) {
    case kPaneVOL: return paneVolumeRange(records, false);
    case kPaneMACD: return paneMacdRange(records);
    case kPaneKDJ: return paneKdjRange(records);
    case kPaneRSI: return TechPaneRange{100, 0};
    default: break;
    }
    if (chartType < 2 || type < kPaneARBR || type > kPaneIV)
        return std::nullopt;
    // VOLV passes the type test above but has no case in paneLineValues; without this branch
    // paneLineRange would return {0, 0} as soon as it met a record.
    if (type == kPaneVOLV)
        return paneVolumeRange(records, true);
    return paneLineRange(type, records);
}

double techPanePointY(std::optional<double> value, double minValue, double maxValue, double yHeight)
{
    // Tested before the empty range, so a missing value keeps its marker even when every other
    // value maps to 0.
    if (!value)
        return kPaneMissingY;
    if (maxValue - minValue == 0)
        return 0;
    // Linear from 0 at the minimum to yHeight - 5 at the maximum. For a value of 30 in a range of
    // 10 to 50 with yHeight 105, this is 20 / 40 * 100 = 50.
    return (*value - minValue) / (maxValue - minValue) * (yHeight - kPaneTopGap);
}

namespace {

double paneFirstX(qint64 type, const TechPanePlacement& place)
{
    // MACD, KDJ and RSI start at the left edge on time-sharing and five-day hosts. Otherwise x is
    // the centre of the first bar, for example 3 for a width of 6; volume columns use the centre
    // on those hosts as well.
    const bool fromZero =
        (type == kPaneMACD || type == kPaneKDJ || type == kPaneRSI) && (place.chartType == 0 || place.chartType == 1);
    return fromZero ? 0 : place.kLineWidth * 0.5;
}

qint64 paneSeparatorOf(const QVChartRecord* record)
{
    const KLineChartRecordEntity* bar = paneBarOf(record);
    return bar ? bar->sepType : 0;
}

// VOL and VOLV: the column, its base and the three averages (an average without a value stays
// missing, so its line starts at its first value), the rising flag, separator and index.
PointElements paneVolumePoints(bool virtualVolume, TechPaneRecords records, const TechPaneRange& range,
                               const TechPanePlacement& place)
{
    PointElements out;
    const double maxV = range.maxValue, minV = range.minValue;
    if (maxV == minV || (virtualVolume && records.empty()))
        return out;
    // Five points, one flag and two integers make 8 values per entry; VOLV adds the forecast
    // point.
    out.reserve(qsizetype(records.size()), virtualVolume ? 9 : 8);
    const double cap = place.yHeight - kPaneTopGap;
    // Used for the forecast only; columns and averages scale with the untruncated range.
    const double wholeRange = std::trunc(maxV - minV);
    const double pitch = place.kLineWidth + place.kLinePadding;
    const double x0 = paneFirstX(virtualVolume ? kPaneVOLV : kPaneVOL, place);
    const auto capped = [cap](double y) { return y > cap ? cap : y; };
    // The cap is applied only to a real value. Capping the missing marker would draw the average
    // along the top of the pane instead of leaving it out.
    const auto average = [&](const std::optional<double>& v) {
        const double y = techPanePointY(v, minV, maxV, place.yHeight);
        return v ? capped(y) : y;
    };
    double previousPrice = 0;
    TechLineReader<VolMAItem> volMa;
    for (qsizetype i = 0; i < qsizetype(records.size()); ++i) {
        const QVChartRecord* r = records[size_t(i)].get();
        const double x = x0 + double(i) * pitch;
        // An empty slot still gets an entry, with a column of no height and no averages, so later
        // entries keep their position and index. It also leaves previousPrice as it was.
        if (!r) {
            out.beginElement();
            out.appendPoint(QPointF(x, 0));
            out.appendPoint(QPointF(x, 0));
            for (int k = 0; k < 3; ++k)
                out.appendPoint(QPointF(x, kPaneMissingY));
            out.appendFlag(false);
            out.appendInteger(0);
            out.appendInteger(i);
            continue;
        }
        const KLineChartRecordEntity* bar = paneBarOf(r);
        const std::optional<double> volume =
            r->volume.isEmpty() ? std::nullopt : std::optional<double>(float(r->volumeNumber()));
        const double volumeY = capped(techPanePointY(volume, minV, maxV, place.yHeight));
        // Zeros remain when there is no value object, which puts the averages on the base line; an
        // object with an empty average replaces the zero with a missing value.
        std::array<std::optional<double>, 3> ma{0.0, 0.0, 0.0};
        std::shared_ptr<VOLVItem> volv;
        if (virtualVolume) {
            volv = bar ? bar->volvObj() : nullptr;
            if (volv)
                ma = {paneValue(volv->volMa1), paneValue(volv->volMa2), paneValue(volv->volMa3)};
        } else if (const auto o = volMa(r->volMaObjView())) {
            ma = {paneValue((*o)[0]), paneValue((*o)[1]), paneValue((*o)[2])};
        }
        // A bar is compared with its own open. A record that isn't a bar uses the previous close
        // for VOL and 0 for VOLV.
        const double reference =
            float(bar ? bar->openNumber() : !virtualVolume ? textDoubleValue(r->yClose) : 0.0);
        const double price = float(r->priceNumber());
        // When price equals the reference, the tie is broken by the last record's price: open and
        // price 10 after 9.8 is rising, after 10.2 it isn't. previousPrice starts at 0, so a first
        // record with a positive price and a tie counts as rising.
        const bool rising = price != reference ? price > reference : reference > previousPrice;
        previousPrice = price;
        out.beginElement();
        out.appendPoint(QPointF(x, volumeY));
        out.appendPoint(QPointF(x, 0));
        for (int k = 0; k < 3; ++k)
            out.appendPoint(QPointF(x, average(ma[size_t(k)])));
        out.appendFlag(rising);
        out.appendInteger(paneSeparatorOf(r));
        out.appendInteger(i);
        if (virtualVolume) {
            // Stays missing when there is no forecast or when it equals the current volume in
            // single precision, so a separate forecast mark appears only where the two differ.
            double forecastY = kPaneMissingY;
            if (volv && !volv->vvol.isEmpty()) {
                const float forecast = float(volv->vvol.value());
                const float volume = float(textLongLongValue(r->volume));
                if (forecast != volume) {
                    forecastY = wholeRange != 0 ? (double(forecast) - minV) / wholeRange * cap : 0;
                    forecastY = capped(forecastY);
                }
            }
            out.appendPoint(QPointF(x, forecastY));
        }
    }
    return out;
}

PointElements paneMacdPoints(TechPaneRecords records, const TechPaneRange& range, const TechPanePlacement& place)
{
    PointElements out;
    if (range.maxValue == range.minValue)
        return out;
    out.reserve(qsizetype(records.size()), 8);
    const double h = place.yHeight - kPaneTopGap;
    const double d = range.maxValue - range.minValue;
    // This is the y of value 0, provided the range is symmetric as paneMacdRange returns it.
    const double middle = h * 0.5;
    const double pitch = place.kLineWidth + place.kLinePadding;
    const double x0 = paneFirstX(kPaneMACD, place);
    // A missing value counts as 0 here and lands on the middle line, unlike techPanePointY, which
    // returns the marker.
    const auto y = [&](const std::optional<double>& v) {
        return (double(float(v.value_or(0.0))) - range.minValue) / d * h;
    };
    TechLineReader<MACDItem> macd;
    for (qsizetype i = 0; i < qsizetype(records.size()); ++i) {
        const QVChartRecord* r = records[size_t(i)].get();
        const double x = x0 + double(i) * pitch;
        // dif, dea, macd; every one missing without a value object. An empty slot (no record)
        // draws no line point.
        const TechLineValues<MACDItem> v =
            (r ? macd(r->macdObjView()) : std::nullopt).value_or(TechLineValues<MACDItem>{});
        const double macdY = y(v[2]);
        out.beginElement();
        out.appendPoint(QPointF(x, r ? y(v[0]) : kPaneMissingY));
        out.appendPoint(QPointF(x, r ? y(v[1]) : kPaneMissingY));
        // The column runs between the middle and the value, lower end first. With h = 100 and the
        // range {3, -3}, a macd of 1.5 has y 75 and gives 50 and 75; -1.5 has y 25 and gives 25
        // and 50. Without a value both ends coincide.
        out.appendPoint(QPointF(x, std::min(macdY, middle)));
        out.appendPoint(QPointF(x, std::max(middle, macdY)));
        for (const std::optional<double>& value : v)
            out.appendNumber(paneValueText(value));
        out.appendInteger(paneSeparatorOf(r));
    }
    return out;
}

PointElements paneThreeLinePoints(qint64 type, TechPaneRecords records, const TechPaneRange& range,
                                  const TechPanePlacement& place)
{
    PointElements out;
    if (range.maxValue == range.minValue)
        return out;
    out.reserve(qsizetype(records.size()), 7);
    const double pitch = place.kLineWidth + place.kLinePadding;
    const double x0 = paneFirstX(type, place);
    TechLineReader<KDJItem> kdj;
    TechLineReader<RSIItem> rsi;
    for (qsizetype i = 0; i < qsizetype(records.size()); ++i) {
        const QVChartRecord* r = records[size_t(i)].get();
        const double x = x0 + double(i) * pitch;
        // Every value 0 without a value object.
        std::array<std::optional<double>, 3> v{0.0, 0.0, 0.0};
        // Three cases differ here: no record gives missing points, a record without a value object
        // keeps the zeros, and an empty line inside an object gives a missing point whose number
        // entry is 0.
        if (type == kPaneKDJ) {
            if (const auto o = r ? kdj(r->kdjObjView()) : std::nullopt)
                v = *o;
        } else if (const auto o = r ? rsi(r->rsiObjView()) : std::nullopt) {
            v = *o;
        }
        const auto y = [&](const std::optional<double>& t) {
            return techPanePointY(paneValue(t), range.minValue, range.maxValue, place.yHeight);
        };
        out.beginElement();
        // An empty slot (no record) draws no line point.
        for (const std::optional<double>& value : v)
            out.appendPoint(QPointF(x, r ? y(value) : kPaneMissingY));
        for (const std::optional<double>& value : v)
            out.appendNumber(paneValueText(value));
        out.appendInteger(paneSeparatorOf(r));
    }
    return out;
}

PointElements paneLinePoints(qint64 type, TechPaneRecords records, const TechPaneRange& range,
                             const TechPanePlacement& place)
{
    PointElements out;
    // Room for the widest type: DMI's four points plus index and separator.
    out.reserve(qsizetype(records.size()), 6);
    const double pitch = place.kLineWidth + place.kLinePadding;
    const double x0 = paneFirstX(type, place);
    // Declared outside the loop so that each indicator's columns are loaded once and all points of
    // the pass come from the same run.
    PaneLineReaders readers;
    for (qsizetype i = 0; i < qsizetype(records.size()); ++i) {
        const QVChartRecord* r = records[size_t(i)].get();
        const double x = x0 + double(i) * pitch;
        PaneValues values;
        // The result can be ignored because techPaneElements admits only line types. A null record
        // has no bar, so its lines read 0 and it still gets ordinary points.
        paneLineValues(type, r, values, readers);
        out.beginElement();
        for (int k = 0; k < values.count; ++k)
            out.appendPoint(QPointF(x, techPanePointY(values.v[size_t(k)], range.minValue, range.maxValue, place.yHeight)));
        // Index first, then separator: the reverse of the order in paneVolumePoints.
        out.appendInteger(i);
        out.appendInteger(paneSeparatorOf(r));
    }
    return out;
}

} // namespace

QVariantList techPanePoints(qint64 type, TechPaneRecords records, const TechPaneRange& range,
                            const TechPanePlacement& place)
{
    return techPaneElements(type, records, range, place).toVariantList();
}

void techPaneReadRecordNumbers(qint64 type, TechPaneRecords records)
{
    // The volume columns read the volume, the price and the bar's open (paneVolumePoints); the
    // other types read value objects and texts, which keep nothing.
    if (type != kPaneVOL && type != kPaneVOLV)
        return;
    for (const std::shared_ptr<QVChartRecord>& r : records) {
        if (!r)
            continue;
        // The results are dropped on purpose; the calls matter because they fill the record's
        // caches. They have to match the cached getters paneVolumePoints uses, so a further one
        // there needs a call here, or the building thread would write to the record.
        r->volumeNumber();
        r->priceNumber();
        if (const KLineChartRecordEntity* bar = paneBarOf(r.get()))
            bar->openNumber();
    }
}

PointElements techPaneElements(qint64 type, TechPaneRecords records, const TechPaneRange& range,
                               const TechPanePlacement& place)
{
    switch (type) {
    case kPaneVOL: return paneVolumePoints(false, records, range, place);
    case kPaneVOLV: return paneVolumePoints(true, records, range, place);
    case kPaneMACD: return paneMacdPoints(records, range, place);
    case kPaneKDJ:
    case kPaneRSI: return paneThreeLinePoints(type, records, range, place);
    default: break;
    }
    // Stops unknown types before paneLinePoints, which would otherwise emit entries holding an
    // index and separator but no points.
    if (!isPaneLineType(type))
        return {};
    return paneLinePoints(type, records, range, place);
}

} // namespace qv
