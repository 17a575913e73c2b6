/*
 * Finds the value range of an indicator over the given records and turns each record into a list
 * of points and extras at its bar's x. techPaneValueRange comes first, and its result for the same
 * type goes into techPanePoints. Volume, MACD, KDJ and RSI have range rules and entry layouts of
 * their own; the other line types share paneLineValues for both scanning and placing, which keeps
 * the two in step. Entries are read by position, so the order of their elements is part of the
 * contract.
 */
#include "indicator/model/TechPaneSeries.h"

#include "chart/model/KLineChartRecordEntity.h"
#include "chart/model/QVChartRecord.h"
#include "core/common/TextNumber.h"
#include "indicator/model/QVTechIndexItems.h"
#include "indicator/model/TechSeries.h"

#include <QPointF>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

namespace qv {

namespace {

// The y given to a point without a value. It is far above any pane height, so it must not pass
// through a cap, which would turn it into an ordinary point.
constexpr double kPaneMissingY = 9223372036854775808.0;
// The maximum is drawn this far below the top edge. TechPaneScale.cpp writes the same 5 as a plain
// number, so the two must change together or the labels leave their lines.
constexpr double kPaneTopGap = 5;

// A value as the pane reads it: a text or a computed value in single precision; nothing when the
// text is empty or the value has none.
std::optional<double> paneText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return double(float(textDoubleValue(text)));
}

std::optional<double> paneValue(const TechValue& value)
{
    if (value.isEmpty())
        return std::nullopt;
    return double(float(value.value()));
}

// Up to four values of one record for one type.
struct PaneValues {
    // The count is used as the index without a check, so a type may have at most four lines.
    std::array<std::optional<double>, 4> v{};
    int count = 0;
    void add(std::optional<double> x) { v[size_t(count++)] = x; }
};

// Gives null both for a null record and for one of another class; callers treat the two alike.
const KLineChartRecordEntity* paneBarOf(const QVChartRecord* record)
{
    return dynamic_cast<const KLineChartRecordEntity*>(record);
}

// The values of one record for a line type (ARBR ... IV) in line order; a missing value object
// reads 0 in every line, an empty value is missing. False for another type.
bool paneLineValues(qint64 type, const QVChartRecord* record, PaneValues& out)
{
    const KLineChartRecordEntity* bar = paneBarOf(record);
    const auto zeros = [&out](int n) {
        for (int i = 0; i < n; ++i)
            out.add(0.0);
        return true;
    };
    // A value object's lines in their layout order; no object reads 0 in every line.
    const auto lines = [&out](const auto& object) {
        using Layout = TechItemLayout<std::remove_cvref_t<decltype(*object)>>;
        // The item type comes from the pointer's static type and the dereference inside decltype
        // is never evaluated, so the number of lines is known even when the object is null.
        for (size_t k = 0; k < Layout::kLines; ++k)
            out.add(object ? paneValue((*object).*Layout::kMembers[k]) : std::optional<double>(0.0));
        return true;
    };
    const auto text = [&out](const QString& s) { out.add(paneText(s)); };
    switch (type) {
    case kPaneARBR: return lines(bar ? bar->arbrObj() : nullptr);
    case kPaneDMA: return lines(bar ? bar->dmaObj() : nullptr);
    case kPaneEMV: return lines(bar ? bar->emvObj() : nullptr);
    case kPaneWR: return lines(bar ? bar->wrObj() : nullptr);
    case kPaneMTM: return lines(bar ? bar->mtmObj() : nullptr);
    case kPaneOBV: return lines(bar ? bar->obvObj() : nullptr);
    case kPanePSY: return lines(bar ? bar->psyObj() : nullptr);
    case kPaneVR: return lines(bar ? bar->vrObj() : nullptr);
    case kPaneATR: return lines(bar ? bar->atrObj() : nullptr);
    case kPaneDMI: return lines(bar ? bar->dmiObj() : nullptr);
    case kPaneHV: return lines(bar ? bar->HVObj() : nullptr);
    case kPaneIV: return lines(bar ? bar->IVObj() : nullptr);
    case kPaneCCI:
        // These types keep their values as texts on the bar itself. Only a missing bar reads 0; an
        // empty text on an existing bar stays missing.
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
    default: return false;
    }
}

bool isPaneLineType(qint64 type)
{
    // Relies on the type constants from ARBR to IV being one unbroken run. VOLV lies inside it but
    // is drawn as columns by paneVolumePoints.
    return type >= kPaneARBR && type <= kPaneIV && type != kPaneVOLV;
}

// A running maximum and minimum from the scan's start values; a bound never reached reads as
// the value given for it.
struct PaneScan {
    // DBL_MIN is the smallest positive normal double, not the most negative one, so values of 0 or
    // below never raise the maximum. For -3 and -1 the minimum becomes -3 and the maximum reads as
    // noMax.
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

TechPaneRange paneVolumeRange(TechPaneRecords records, bool virtualVolume)
{
    double top = 0;
    for (const auto& r : records) {
        if (!r)
            continue;
        top = std::max(top, double(float(textDoubleValue(r->volume))));
        if (virtualVolume) {
            const KLineChartRecordEntity* bar = paneBarOf(r.get());
            if (const auto o = bar ? bar->volvObj() : nullptr) {
                top = std::max({top, paneOrZero(paneValue(o->volMa1)), paneOrZero(paneValue(o->volMa2)),
                                paneOrZero(paneValue(o->volMa3))});
            }
        } else if (const auto o = r->volMaObj()) {
            top = std::max({top, paneOrZero(paneValue(o->ma1)), paneOrZero(paneValue(o->ma2)), paneOrZero(paneValue(o->ma3))});
        }
    }
    // The extra 1 keeps the range from being empty: with no volume at all it is 0 to 1, so the
    // points can still be placed. The base is fixed at 0 because columns grow from the bottom.
    return {top + 1, 0};
}

TechPaneRange paneMacdRange(TechPaneRecords records)
{
    PaneScan s;
    for (const auto& r : records)
        if (const auto o = r ? r->macdObj() : nullptr) {
            s.add(paneOrZero(paneValue(o->dif)));
            s.add(paneOrZero(paneValue(o->dea)));
            s.add(paneOrZero(paneValue(o->macd)));
        }
    const TechPaneRange scanned = s.range();
    // The range is made symmetric so that zero falls at mid-height, where paneMacdPoints starts
    // its columns. A scan of -0.5 to 0.3 becomes -0.5 to 0.5.
    const double r = std::max(std::fabs(scanned.maxValue), std::fabs(scanned.minValue));
    return {r, -r};
}

TechPaneRange paneKdjRange(TechPaneRecords records)
{
    PaneScan s;
    for (const auto& r : records)
        if (const auto o = r ? r->kdjObj() : nullptr) {
            s.add(paneOrZero(paneValue(o->kValue)));
            s.add(paneOrZero(paneValue(o->dValue)));
            s.add(paneOrZero(paneValue(o->jValue)));
        }
    const TechPaneRange scanned = s.range();
    // Keeps 50 in the middle and never shows less than 0 to 100. A J value of 120 with a minimum
    // of -5 gives distances 70 and 55, so the range becomes -20 to 120.
    const double d = std::max({std::fabs(scanned.maxValue - 50), std::fabs(scanned.minValue - 50), 50.0});
    return {50 + d, 50 - d};
}

TechPaneRange paneLineRange(qint64 type, TechPaneRecords records)
{
    PaneScan s;
    for (const auto& r : records) {
        PaneValues values;
        if (!paneLineValues(type, r.get(), values))
            return {};
        for (int i = 0; i < values.count; ++i) {
            const std::optional<double>& v = values.v[size_t(i)];
            // HV leaves bars without a value out; every other type reads them as 0.
            if (type == kPaneHV && !v && paneBarOf(r.get()) && paneBarOf(r.get())->HVObj())
                continue;
            double x = paneOrZero(v);
            // Negative SYL values count as 0 for the range only; paneLinePoints places the raw
            // value, which then lies below y 0.
            if (type == kPaneSYL)
                x = std::max(x, 0.0);
            s.add(x);
        }
    }
    switch (type) {
    // When no value is above 0 the maximum reads 100, so a series of zeros still gets a range of 0
    // to 100.
    case kPaneSYL:
    case kPaneSJL: return s.range(100, 0);
    // Leaves a fortieth of the range free at each end: 2 to 10 has a pad of 0.2 and becomes 1.8 to
    // 10.2.
    case kPaneSXL: {
        const TechPaneRange r = s.range(100, 0);
        const double pad = (r.maxValue - r.minValue) / 40;
        return {r.maxValue + pad, r.minValue - pad};
    }
    default: return s.range();
    }
}

// The value entry of MACD, KDJ and RSI: the value as a number (what its text reads; the painter
// takes numbers and texts alike), 0 without one. Texts would be formatted for every bar of every
// redraw only to be read back.
QVariant paneValueText(const TechValue& value)
{
    return QVariant(value.isEmpty() ? 0.0 : value.value());
}

} // namespace

// The types in the switch have a range on every chart type; the others need a chart type of 2 or
// more and otherwise give nullopt. RSI is fixed at 0 to 100 whatever the records hold.
std::optional<TechPaneRange> techPaneValueRange(qint64 type, qint64 chartType, TechPaneRecords records)
{
    switch (type) {
    case kPaneVOL: return paneVolumeRange(records, false);
    case kPaneMACD: return paneMacdRange(records);
    case kPaneKDJ: return paneKdjRange(records);
    case kPaneRSI: return TechPaneRange{100, 0};
    default: break;
    }
    if (chartType < 2 || type < kPaneARBR || type > kPaneIV)
        return std::nullopt;
    if (type == kPaneVOLV)
        return paneVolumeRange(records, true);
    return paneLineRange(type, records);
}

double techPanePointY(std::optional<double> value, double minValue, double maxValue, double yHeight)
{
    // Missing is tested before the flat range, so a gap stays a gap even where all real values sit
    // on y 0. Otherwise, 25 in a range of 0 to 100 at height 105 gives y 25. The result is not
    // clamped.
    if (!value)
        return kPaneMissingY;
    if (maxValue - minValue == 0)
        return 0;
    return (*value - minValue) / (maxValue - minValue) * (yHeight - kPaneTopGap);
}

namespace {

// Bars are placed by their centre, half a bar width in. MACD, KDJ and RSI under chart types 0 and
// 1 start at the left edge instead.
double paneFirstX(qint64 type, const TechPanePlacement& place)
{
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
QVariantList paneVolumePoints(bool virtualVolume, TechPaneRecords records, const TechPaneRange& range,
                          const TechPanePlacement& place)
{
    QVariantList out;
    const double maxV = range.maxValue, minV = range.minValue;
    if (maxV == minV || (virtualVolume && records.empty()))
        return out;
    out.reserve(qsizetype(records.size()));
    const double cap = place.yHeight - kPaneTopGap;
    // The truncated range serves only the forecast below; the column and averages use the exact
    // one.
    const double wholeRange = std::trunc(maxV - minV);
    const double pitch = place.kLineWidth + place.kLinePadding;
    const double x0 = paneFirstX(virtualVolume ? kPaneVOLV : kPaneVOL, place);
    const auto capped = [cap](double y) { return y > cap ? cap : y; };
    // Only real averages are capped. Capping a missing one would pull kPaneMissingY down to the
    // top of the pane and draw a line there.
    const auto average = [&](const std::optional<double>& v) {
        const double y = techPanePointY(v, minV, maxV, place.yHeight);
        return v ? capped(y) : y;
    };
    double previousPrice = 0;
    for (qsizetype i = 0; i < qsizetype(records.size()); ++i) {
        const QVChartRecord* r = records[size_t(i)].get();
        const double x = x0 + double(i) * pitch;
        // A null record keeps its slot, so the bars after it keep their x. previousPrice is left
        // alone, and the next bar is compared with the last real price.
        if (!r) {
            out.append(QVariant(QVariantList{QPointF(x, 0), QPointF(x, 0), QPointF(x, kPaneMissingY),
                                             QPointF(x, kPaneMissingY), QPointF(x, kPaneMissingY), false, 0, i}));
            continue;
        }
        const KLineChartRecordEntity* bar = paneBarOf(r);
        const double volumeY = capped(techPanePointY(paneText(r->volume), minV, maxV, place.yHeight));
        // Without an average object the three lines read 0; with one, an empty average becomes a
        // gap instead.
        std::array<std::optional<double>, 3> ma{0.0, 0.0, 0.0};
        std::shared_ptr<VOLVItem> volv;
        if (virtualVolume) {
            volv = bar ? bar->volvObj() : nullptr;
            if (volv)
                ma = {paneValue(volv->volMa1), paneValue(volv->volMa2), paneValue(volv->volMa3)};
        } else if (const auto o = r->volMaObj()) {
            ma = {paneValue(o->ma1), paneValue(o->ma2), paneValue(o->ma3)};
        }
        // A plain record in a VOL pane is measured against the previous close, a K-line bar
        // against its own open.
        const double reference =
            float(textDoubleValue(!virtualVolume && !bar ? r->yClose : bar ? bar->open : QString()));
        const double price = float(textDoubleValue(r->price));
        // When the price equals its reference, the previous bar's price decides. An open and price
        // of 10 after a price of 9.8 is rising; after 10 it is not. The first bar compares with 0,
        // so an unchanged positive price there counts as rising.
        const bool rising = price != reference ? price > reference : reference > previousPrice;
        previousPrice = price;
        QVariantList entry{QPointF(x, volumeY),       QPointF(x, 0),
                           QPointF(x, average(ma[0])), QPointF(x, average(ma[1])),
                           QPointF(x, average(ma[2])), rising,
                           paneSeparatorOf(r),             i};
        if (virtualVolume) {
            double forecastY = kPaneMissingY;
            if (volv && !volv->vvol.isEmpty()) {
                const float forecast = float(volv->vvol.value());
                const float volume = float(textLongLongValue(r->volume));
                // A forecast equal to the actual volume gets no point of its own. Both sides are
                // compared in single precision, so a difference too small for a float counts as
                // equal.
                if (forecast != volume) {
                    forecastY = wholeRange != 0 ? (double(forecast) - minV) / wholeRange * cap : 0;
                    forecastY = capped(forecastY);
                }
            }
            // The forecast is a ninth element after the index, added for VOLV only, so the first
            // eight positions mean the same for both volume types.
            entry.append(QPointF(x, forecastY));
        }
        out.append(QVariant(entry));
    }
    return out;
}

QVariantList paneMacdPoints(TechPaneRecords records, const TechPaneRange& range, const TechPanePlacement& place)
{
    QVariantList out;
    // MACD's range is empty only when every scanned value is 0, since it runs from -r to r; the
    // pane then gets no entries at all.
    if (range.maxValue == range.minValue)
        return out;
    out.reserve(qsizetype(records.size()));
    const double h = place.yHeight - kPaneTopGap;
    const double d = range.maxValue - range.minValue;
    const double middle = h * 0.5;
    const double pitch = place.kLineWidth + place.kLinePadding;
    const double x0 = paneFirstX(kPaneMACD, place);
    const auto y = [&](const TechValue& v) { return (double(float(v.value())) - range.minValue) / d * h; };
    for (qsizetype i = 0; i < qsizetype(records.size()); ++i) {
        const QVChartRecord* r = records[size_t(i)].get();
        const double x = x0 + double(i) * pitch;
        const auto o = r ? r->macdObj() : nullptr;
        // A record without MACD data is drawn from a default item, so its bar keeps an entry.
        const MACDItem item = o ? *o : MACDItem();
        const double macdY = y(item.macd);
        // The third and fourth points are the column's lower and upper end, whichever side of zero
        // the value is on. With a range of -0.5 to 0.5 at height 105 the middle is 50: a value of
        // -0.25 gives 25 to 50, and 0.25 gives 50 to 75.
        out.append(QVariant(QVariantList{QPointF(x, y(item.dif)), QPointF(x, y(item.dea)),
                                         QPointF(x, std::min(macdY, middle)), QPointF(x, std::max(middle, macdY)),
                                         paneValueText(item.dif), paneValueText(item.dea), paneValueText(item.macd),
                                         paneSeparatorOf(r)}));
    }
    return out;
}

QVariantList paneThreeLinePoints(qint64 type, TechPaneRecords records, const TechPaneRange& range,
                             const TechPanePlacement& place)
{
    QVariantList out;
    if (range.maxValue == range.minValue)
        return out;
    out.reserve(qsizetype(records.size()));
    const double pitch = place.kLineWidth + place.kLinePadding;
    const double x0 = paneFirstX(type, place);
    for (qsizetype i = 0; i < qsizetype(records.size()); ++i) {
        const QVChartRecord* r = records[size_t(i)].get();
        const double x = x0 + double(i) * pitch;
        std::array<TechValue, 3> v;
        // A record without the indicator object reads 0 in all three lines, whereas an empty value
        // inside an existing object stays missing.
        if (type == kPaneKDJ) {
            if (const auto o = r ? r->kdjObj() : nullptr)
                v = {o->kValue, o->dValue, o->jValue};
            else
                v = {TechValue(0), TechValue(0), TechValue(0)};
        } else if (const auto o = r ? r->rsiObj() : nullptr) {
            v = {o->rsi1, o->rsi2, o->rsi3};
        } else {
            v = {TechValue(0), TechValue(0), TechValue(0)};
        }
        const auto y = [&](const TechValue& t) {
            return techPanePointY(paneValue(t), range.minValue, range.maxValue, place.yHeight);
        };
        // A missing value gets kPaneMissingY in its point but 0 in its value entry, so a gap can
        // be told only from the point.
        out.append(QVariant(QVariantList{QPointF(x, y(v[0])), QPointF(x, y(v[1])), QPointF(x, y(v[2])),
                                         paneValueText(v[0]), paneValueText(v[1]), paneValueText(v[2]), paneSeparatorOf(r)}));
    }
    return out;
}

QVariantList paneLinePoints(qint64 type, TechPaneRecords records, const TechPaneRange& range,
                        const TechPanePlacement& place)
{
    // Unlike the other builders this one does not stop at an empty range: each bar still gets its
    // entry, with its values at y 0.
    QVariantList out;
    out.reserve(qsizetype(records.size()));
    const double pitch = place.kLineWidth + place.kLinePadding;
    const double x0 = paneFirstX(type, place);
    for (qsizetype i = 0; i < qsizetype(records.size()); ++i) {
        const QVChartRecord* r = records[size_t(i)].get();
        const double x = x0 + double(i) * pitch;
        PaneValues values;
        // The result can be ignored because techPanePoints lets only line types through.
        paneLineValues(type, r, values);
        QVariantList entry;
        entry.reserve(values.count + 2);
        for (int k = 0; k < values.count; ++k)
            entry.append(QPointF(x, techPanePointY(values.v[size_t(k)], range.minValue, range.maxValue, place.yHeight)));
        // The index comes before the separator here, the reverse of the volume entries. Its
        // position equals the type's number of lines.
        entry.append(i);
        entry.append(paneSeparatorOf(r));
        out.append(QVariant(entry));
    }
    return out;
}

} // namespace

// Expects the range found for the same type; MACD in particular needs its symmetric one for the
// columns to start at zero. A type that no builder handles gives an empty list.
QVariantList techPanePoints(qint64 type, TechPaneRecords records, const TechPaneRange& range,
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
    if (!isPaneLineType(type))
        return {};
    return paneLinePoints(type, records, range, place);
}

} // namespace qv
