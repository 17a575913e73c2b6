/*
 * Turns the indicator values stored on K-line bars into what the candle area draws and into the
 * highest and lowest value of an overlay. kLineMainOverlays walks the chart codes, asks the lookup
 * for each code's model and builds painters from the lines that model shows. kLineOverlayExtremes
 * scans the same bars for one code, and widenKLineRangeWithMainOverlays feeds its results into the
 * price range. Both paths take the line switches from maLines and emaLines and narrow values to
 * 32-bit floats, so a drawn point and the range refer to the same number. No state is kept between
 * calls.
 */
#include "models/indicator/KLineMainOverlays.h"

#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "models/indicator/TechSeries.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <optional>

namespace qv {

namespace {

// The largest finite 32-bit float, written as a double. Negated it starts a running maximum and as
// it stands a running minimum, so the first real value replaces either. It converts to float
// without loss, which the BOLL branch of kLineOverlayExtremes relies on.
constexpr double kFloatMax = 3.4028234663852886e38;
// The smallest positive normal double. It stands for "no maximum" and yet differs from 0, so a
// result that carries it still passes the nonzero test at the end of the scan.
constexpr double kSmallestNormal = 2.2250738585072014e-308;

// The codes are consecutive, and the functions below test membership with `type < kMA || type >
// kBBI`. A code added outside that span needs those tests changed; one added inside it would reach
// the default branch of the extremes scan, which reads BBI.
enum : qint64 { kMA = 1000, kEMA = 1001, kBOLL = 1002, kSAR = 1003, kVWAP = 1004, kBBI = 1005 };

// A null record gives null like a record that yields no bar, so callers test one pointer. The
// result is borrowed and stays valid while the record's shared pointer is held.
const KLineChartRecordEntity* barOf(const std::shared_ptr<QVChartRecord>& r)
{
    return r ? r->asKLineBar() : nullptr;
}

// The line switches of MA and EMA with the period that must be above 0 for a line to count.
struct AverageLine {
    // Holds the switch and the period test together, so later code asks one question per line.
    bool on = false;
    QColor color;
};
// The position in the array matters: entry k is matched with value k of the bar's line values,
// both when drawing and when scanning for extremes. Reordering the rows would give a line another
// line's values.
std::array<AverageLine, 7> maLines(const QVTechIndexMAModel& m)
{
    return {{{m.haveMA1() && m.movingAvgPeriod1() > 0, m.ma1Color()},
             {m.haveMA2() && m.movingAvgPeriod2() > 0, m.ma2Color()},
             {m.haveMA3() && m.movingAvgPeriod3() > 0, m.ma3Color()},
             {m.haveMA4() && m.movingAvgPeriod4() > 0, m.ma4Color()},
             {m.haveMA5() && m.movingAvgPeriod5() > 0, m.ma5Color()},
             {m.haveMA6() && m.movingAvgPeriod6() > 0, m.ma6Color()},
             {m.haveMA7() && m.movingAvgPeriod7() > 0, m.ma7Color()}}};
}
// Built like maLines and bound to the same order, here for the values read through the EMA reader.
std::array<AverageLine, 7> emaLines(const QVTechIndexEMAModel& m)
{
    return {{{m.haveEMA1() && m.movingAvgPeriod1() > 0, m.ema1Color()},
             {m.haveEMA2() && m.movingAvgPeriod2() > 0, m.ema2Color()},
             {m.haveEMA3() && m.movingAvgPeriod3() > 0, m.ema3Color()},
             {m.haveEMA4() && m.movingAvgPeriod4() > 0, m.ema4Color()},
             {m.haveEMA5() && m.movingAvgPeriod5() > 0, m.ema5Color()},
             {m.haveEMA6() && m.movingAvgPeriod6() > 0, m.ema6Color()},
             {m.haveEMA7() && m.movingAvgPeriod7() > 0, m.ema7Color()}}};
}

// A value as the overlays read it: the stored number as a 32-bit float.
float floatOf(const TechValue& v)
{
    // Drawing and range scan both go through this rounding (the average lines do the same cast in
    // place). A value of 12.1 becomes about 12.10000038 in both, so a line's top is not a hair
    // above the maximum computed for it.
    return float(v.value());
}

// Points of one series over the visible bars: a bar without a value gives no point and keeps its
// place; `firstAtEdge` puts the first bar's point on the left edge of the price area.
template <class Read>
std::vector<QPointF> seriesPoints(std::span<const std::shared_ptr<QVChartRecord>> visible,
                                  const OverlayPlacement& place, bool firstAtEdge, Read read)
{
    std::vector<QPointF> points;
    points.reserve(visible.size());
    const double pitch = place.bars.pitch();
    // Logarithmic filtering applies only if both ends of the range are above 0, since a logarithm
    // of 0 or less has no finite value.
    const bool log = place.map.logarithmic && place.map.minValue > 0 && place.map.maxValue > 0;
    for (size_t i = 0; i < visible.size(); ++i) {
        const KLineChartRecordEntity* bar = barOf(visible[i]);
        // By value: a bar's value object may be a copy that lives only as long as the read.
        const std::optional<TechValue> value = bar ? read(*bar) : std::nullopt;
        // A skipped bar leaves no placeholder, so the result can be shorter than `visible` and an
        // index into it is not a bar index. The x below is computed from i, which keeps later
        // points over their own bars.
        if (!value || value->isEmpty())
            continue;
        const float v = floatOf(*value);
        // Written as a negated comparison so that NaN is dropped too; `v <= 0` would let it
        // through.
        if (log && !(v > 0))
            continue; // no finite height in logarithmic coordinates
        // With a bar width of 8 and a pitch of 10, bars 0, 1 and 2 get x 4, 14 and 24, the bar
        // centres. With firstAtEdge they get 0, 14 and 24. If bar 0 has no value, no point lies on
        // the edge.
        const double x = (firstAtEdge && i == 0) ? 0 : place.bars.width / 2 + double(i) * pitch;
        points.emplace_back(x, place.map.y(v));
    }
    return points;
}

// Running extremes where an operand that is not a number leaves the running value.
void takeMax(double& running, double v)
{
    if (!std::isnan(v))
        running = std::max(running, v);
}
void takeMin(double& running, double v)
{
    if (!std::isnan(v))
        running = std::min(running, v);
}

// The shown lines' extremes of one bar's MA or EMA values (read from its reference).
template <class Item, class Lines>
OverlayExtremes averageItemExtremes(TechLineReader<Item>& read, const AtomicRef<Item>& ref, const Lines& lines,
                                    double startMax)
{
    // With no shown value the result keeps DBL_MAX as minimum, which cannot lower the caller's
    // running minimum, and startMax as maximum. For MA startMax is -kFloatMax and changes nothing;
    // for EMA it is kSmallestNormal, which lifts a running maximum that is still negative.
    OverlayExtremes e{startMax, DBL_MAX};
    const std::optional<TechLineValues<Item>> values = read(ref);
    if (!values)
        return e;
    // Bounded by both sizes, so a bar that holds fewer values than there are lines is read only as
    // far as it goes.
    for (size_t k = 0; k < values->size() && k < lines.size(); ++k) {
        const std::optional<double>& v = (*values)[k];
        if (!lines[k].on || !v)
            continue;
        const double f = float(*v);
        // The running value is the first operand on purpose: std::max and std::min return their
        // first argument when the comparison is false, so a NaN in f leaves the extremes as they
        // were.
        e.maxValue = std::max(e.maxValue, f);
        e.minValue = std::min(e.minValue, f);
    }
    return e;
}

// Serves the overlays with one value per bar, whose maximum and minimum are then the same number.
// A switched-off line, a missing item, NaN and values of 0 or below share the fallback pair, where
// the minimum leaves the running minimum alone and the maximum is a tiny positive number.
OverlayExtremes singleItemExtremes(bool on, const TechValue* v)
{
    if (on && v && floatOf(*v) > 0) {
        const double f = floatOf(*v);
        return {f, f};
    }
    return {kSmallestNormal, DBL_MAX};
}

} // namespace

std::shared_ptr<QVTechIndexBaseModel> storedOverlayModel(qint64 type)
{
    return QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(KLineCommon::techIdxTipsWithType(type));
}

// The tests run upwards and rely on the earlier ones having failed, so their order matters. A
// level between the steps takes the next range that holds it, such as 2.5, which is not 3 and
// meets `<= 5`. Levels that match nothing, such as 8.5 or 11, reach the last return.
double kLineSarRadius(double level)
{
    if (level <= 2)
        return 0.5;
    if (level == 3)
        return 1.5;
    if (level <= 5)
        return 2.5;
    if (level <= 8)
        return 3.5;
    if (level == 9)
        return 5.5;
    if (level == 10)
        return 6.5;
    return 2.5;
}

std::vector<MainOverlay> kLineMainOverlays(std::span<const std::shared_ptr<QVChartRecord>> visible,
                                           std::span<const qint64> mainCharts, const OverlayPlacement& place,
                                           const OverlayModelLookup& models)
{
    std::vector<MainOverlay> out;
    for (const qint64 type : mainCharts) {
        if (type < kMA || type > kBBI)
            continue;
        // An empty std::function throws when called, so it is tested first and counts as "no
        // model".
        const auto model = models ? models(type) : nullptr;
        if (!model || !model->showTechIdx())
            continue;
        // From here on the overlay is added to the result whatever happens in the switch: a
        // `break` for a wrong model class or a switched-off line leaves an entry with its type and
        // no painters. A caller must not take an entry as proof that there is something to draw.
        MainOverlay overlay;
        overlay.type = type;
        switch (type) {
        case kMA:
        case kEMA: {
            std::array<AverageLine, 7> lines;
            // The code and the model's class must agree. An EMA model handed for code 1000 matches
            // neither branch and leaves the overlay without painters.
            if (const auto* m = dynamic_cast<const QVTechIndexMAModel*>(model.get()); m && type == kMA)
                lines = maLines(*m);
            else if (const auto* e = dynamic_cast<const QVTechIndexEMAModel*>(model.get()); e && type == kEMA)
                lines = emaLines(*e);
            else
                break;
            // One pass over the bars: each bar's values are read once for all its shown lines, and
            // each line takes its points in bar order as seriesPoints would place them.
            std::array<OverlayPainter*, 7> painters{};
            for (size_t n = 0; n < 7; ++n) {
                if (!lines[n].on)
                    continue;
                OverlayPainter& p = overlay.painters.emplace_back();
                p.color = lines[n].color;
                p.points.reserve(visible.size());
            }
            for (size_t n = 0, at = 0; n < 7; ++n)
                if (lines[n].on)
                    painters[n] = &overlay.painters[at++];
            const double pitch = place.bars.pitch();
            // The same log test, x rule and height rule as in seriesPoints with firstAtEdge set. A
            // change to one belongs in the other too, or average lines and BOLL bands would be
            // placed differently.
            const bool log = place.map.logarithmic && place.map.minValue > 0 && place.map.maxValue > 0;
            TechLineReader<MAItem> readMa;
            TechLineReader<EMAItem> readEma;
            for (size_t i = 0; i < visible.size(); ++i) {
                const KLineChartRecordEntity* bar = barOf(visible[i]);
                if (!bar)
                    continue;
                const auto put = [&](const auto& read) {
                    if (!read)
                        return;
                    const double x = i == 0 ? 0 : place.bars.width / 2 + double(i) * pitch;
                    for (size_t k = 0; k < 7 && k < read->size(); ++k) {
                        // A null pointer marks a line that is off; an empty optional marks a bar
                        // without a value for this line, which does not affect the bar's other
                        // lines.
                        if (!painters[k] || !(*read)[k])
                            continue;
                        const float v = float(*(*read)[k]);
                        if (log && !(v > 0))
                            continue; // no finite height in logarithmic coordinates
                        painters[k]->points.emplace_back(x, place.map.y(v));
                    }
                };
                if (type == kMA)
                    put(readMa(bar->maObjView()));
                else
                    put(readEma(bar->emaObjView()));
            }
            // A line without points still has its painter.
            break;
        }
        case kBOLL: {
            const auto* m = dynamic_cast<const QVTechIndexBOLLModel*>(model.get());
            if (!m || (place.map.logarithmic && place.mainTechMinValue <= 0))
                break;
            // The pointer to member lets one reader lambda serve the three bands; they differ just
            // in switch, colour and field.
            struct Band {
                bool on;
                QColor color;
                TechValue BollItem::*field;
            };
            for (const Band& band : {Band{m->haveUPPER(), m->upperColor(), &BollItem::upper},
                                     Band{m->haveMID(), m->midColor(), &BollItem::mid},
                                     Band{m->haveLOWER(), m->lowerColor(), &BollItem::lower}}) {
                if (!band.on)
                    continue;
                OverlayPainter p;
                p.color = band.color;
                p.points = seriesPoints(visible, place, true, [&](const KLineChartRecordEntity& bar) -> std::optional<TechValue> {
                    // `item` holds the bar's BOLL object during the read, and the band's value is
                    // copied out before it goes. Returning a pointer or reference into it could
                    // outlive the object.
                    const auto item = bar.bollObj();
                    return item ? std::optional<TechValue>((*item).*band.field) : std::nullopt;
                });
                // A band that is on gets its painter even when it has no points, as the average
                // lines do; SAR, VWAP and BBI below add theirs only with at least one point.
                overlay.painters.push_back(std::move(p));
            }
            break;
        }
        case kSAR: {
            const auto* m = dynamic_cast<const QVTechIndexSARModel*>(model.get());
            if (!m || !m->haveSar())
                break;
            OverlayPainter p;
            p.drawingType = 1;
            p.lineWidth = kLineSarRadius(place.level);
            const double pitch = place.bars.pitch();
            for (size_t i = 0; i < visible.size(); ++i) {
                const KLineChartRecordEntity* bar = barOf(visible[i]);
                const auto item = bar ? bar->sarObj() : nullptr;
                if (!item || item->sar.isEmpty())
                    continue;
                // Points and trends are pushed as a pair after the same check, so trends[n]
                // belongs to points[n]. A condition placed between the two lines would shift the
                // trends of all later dots. The first dot stays at its bar's centre and is not
                // moved to the edge.
                p.points.emplace_back(place.bars.width / 2 + double(i) * pitch, place.map.y(floatOf(item->sar)));
                p.trends.push_back(item->trend);
            }
            if (!p.points.empty())
                overlay.painters.push_back(std::move(p));
            break;
        }
        case kVWAP:
        case kBBI: {
            bool on = false;
            QColor color;
            // As with the averages, class and code must agree; otherwise `on` stays false and no
            // painter is made.
            if (const auto* v = dynamic_cast<const QVTechIndexVWAPModel*>(model.get()); v && type == kVWAP) {
                on = v->haveVWAP();
                color = v->vwapColor();
            } else if (const auto* b = dynamic_cast<const QVTechIndexBBIModel*>(model.get()); b && type == kBBI) {
                on = b->haveBBI();
                color = b->bbiColor();
            }
            if (!on)
                break;
            OverlayPainter p;
            p.color = color;
            p.lineWidth = type == kVWAP ? 1.5 : 1.0;
            p.points = seriesPoints(visible, place, false, [&](const KLineChartRecordEntity& bar) -> std::optional<TechValue> {
                if (type == kVWAP) {
                    const auto item = bar.vwapObj();
                    return item ? std::optional<TechValue>(item->vwap) : std::nullopt;
                }
                const auto item = bar.bbiObj();
                return item ? std::optional<TechValue>(item->bbi) : std::nullopt;
            });
            if (!p.points.empty())
                overlay.painters.push_back(std::move(p));
            break;
        }
        default:
            break;
        }
        out.push_back(std::move(overlay));
    }
    return out;
}

// Starts from an inverted pair and lets each bar pull it towards real values. If no bar
// contributes, the maximum is still below the minimum on return, so a caller can't assume an
// ordered pair.
OverlayExtremes kLineOverlayExtremes(qint64 type, std::span<const std::shared_ptr<QVChartRecord>> visible,
                                     const std::shared_ptr<QVTechIndexBaseModel>& model)
{
    OverlayExtremes e{-kFloatMax, kFloatMax};
    if (type < kMA || type > kBBI)
        return e;
    // The model's switches are read once for all bars: nothing changes them during the scan.
    const auto* maModel = type == kMA ? dynamic_cast<const QVTechIndexMAModel*>(model.get()) : nullptr;
    const auto* emaModel = type == kEMA ? dynamic_cast<const QVTechIndexEMAModel*>(model.get()) : nullptr;
    if ((type == kMA && !maModel) || (type == kEMA && !emaModel))
        return e; // every bar would be passed over
    const std::array<AverageLine, 7> lines =
        maModel ? maLines(*maModel) : emaModel ? emaLines(*emaModel) : std::array<AverageLine, 7>{};
    bool singleOn = false;
    if (type == kSAR) {
        const auto* m = dynamic_cast<const QVTechIndexSARModel*>(model.get());
        // A null model or one of another class counts as switched off. The scan still runs and
        // gets the fallback pair for each bar.
        singleOn = m && m->haveSar();
    } else if (type == kVWAP) {
        const auto* m = dynamic_cast<const QVTechIndexVWAPModel*>(model.get());
        singleOn = m && m->haveVWAP();
    } else if (type == kBBI) {
        const auto* m = dynamic_cast<const QVTechIndexBBIModel*>(model.get());
        singleOn = m && m->haveBBI();
    }
    TechLineReader<MAItem> readMa;
    TechLineReader<EMAItem> readEma;
    // The test `k-- > 0` compares before it decrements, so an empty span ends at once and the
    // unsigned index is never used after wrapping below 0.
    for (size_t k = visible.size(); k-- > 0;) {
        const KLineChartRecordEntity* bar = barOf(visible[k]);
        if (!bar)
            continue;
        if (type == kBOLL) {
            const auto item = bar->bollObj();
            const float u = item ? floatOf(item->upper) : 0.0f;
            const float l = item ? floatOf(item->lower) : 0.0f;
            // Both bands must be nonzero for the bar to count, and a missing item reads as 0 for
            // both, so it drops out here. NaN differs from 0 and passes this test, hence the
            // separate checks below. The band switches are not consulted: upper and lower count
            // even when their lines are off.
            if (u != 0 && l != 0) {
                // 32-bit precision, as the values are stored.
                if (!std::isnan(u))
                    e.maxValue = double(std::max(float(e.maxValue), u));
                if (!std::isnan(l))
                    e.minValue = double(std::min(float(e.minValue), l));
            }
            continue;
        }
        OverlayExtremes r;
        switch (type) {
        case kMA: r = averageItemExtremes(readMa, bar->maObjView(), lines, -kFloatMax); break;
        case kEMA: r = averageItemExtremes(readEma, bar->emaObjView(), lines, kSmallestNormal); break;
        case kSAR: {
            const auto item = bar->sarObj();
            r = singleItemExtremes(singleOn, item ? &item->sar : nullptr);
            break;
        }
        case kVWAP: {
            const auto item = bar->vwapObj();
            r = singleItemExtremes(singleOn, item ? &item->vwap : nullptr);
            break;
        }
        default: {
            const auto item = bar->bbiObj();
            r = singleItemExtremes(singleOn, item ? &item->bbi : nullptr);
            break;
        }
        }
        // One zero discards the bar as a whole. Shown averages of 10 and 12 give 12 and 10 and
        // count; with a third shown line at 0 the minimum becomes 0 and the 12 is lost as well.
        if (r.maxValue != 0 && r.minValue != 0) {
            takeMax(e.maxValue, r.maxValue);
            takeMin(e.minValue, r.minValue);
        }
    }
    return e;
}

// The range is widened by one overlay after another, so it ends up covering them all, while the
// two outputs are overwritten each time. After extremes of 12 and 9 and then 11 and 10, they hold
// 11 and 10. If no overlay is shown they are not written at all, so the caller has to set them
// beforehand.
void widenKLineRangeWithMainOverlays(KLineVisibleRange& range, std::span<const std::shared_ptr<QVChartRecord>> visible,
                                     std::span<const qint64> mainCharts, bool logCoordinates, double* mainTechMax,
                                     double* mainTechMin, const OverlayModelLookup& models)
{
    for (const qint64 type : mainCharts) {
        // The code -1, also the default type of MainOverlay, is passed over before the lookup is
        // asked.
        if (type == -1)
            continue;
        const auto model = models ? models(type) : nullptr;
        if (!model || !model->showTechIdx())
            continue;
        const OverlayExtremes e = kLineOverlayExtremes(type, visible, model);
        widenKLineRangeWithOverlay(range, e.maxValue, e.minValue, logCoordinates);
        if (mainTechMax)
            *mainTechMax = e.maxValue;
        if (mainTechMin)
            *mainTechMin = e.minValue;
    }
}

} // namespace qv
