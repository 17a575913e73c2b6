/*
 * Turns the text fields of securities into the geometry and captions of a bubble chart. A value
 * goes from field id to text, from text to a single-precision number, and from there to a range
 * bound, a coordinate or a diameter. The usual order is changeWarrantMaxMinValue for the bounds,
 * prepareBubbleFigures for the sorted figures, placeBubbles for the centres, then
 * stockIndexAtPoint on the placed list. Bounds and figures must come from the same field ids,
 * because placing subtracts one from the other. The only lasting change to the securities is the
 * expiry date that the first step stores in them.
 */
#include "models/strategy/QVBubbleChartValues.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "proto/warrant_futures_quote.pb.h"
#include "models/strategy/QVBubbleColors.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <cmath>

namespace qv::bubble {

namespace {

// Ids whose axis value is simply the security's text under the same key. Both coordsValue and
// prepareBubbleFigures consult this set, so an id that needs its own computation must stay out of
// it and get a branch in coordsValue instead.
const QSet<QString>& plainAxisIds()
{
    static const QSet<QString> ids{
        QStringLiteral("volume"), QStringLiteral("turnOver"), QStringLiteral("premium"), QStringLiteral("priceInOut"),
        QStringLiteral("streetGoodRatio"), QStringLiteral("swing"), QStringLiteral("highAndLowLimited"),
        QStringLiteral("breakevenPoint"), QStringLiteral("strikePrice"), QStringLiteral("delta"),
        QStringLiteral("impliedVolatili"), QStringLiteral("leverage"), QStringLiteral("recoveryPrice"),
        QStringLiteral("totalMarketCap"), QStringLiteral("floatMarketCap"), QStringLiteral("peg"), QStringLiteral("pbNew"),
        QStringLiteral("revenueGrowthRatio"), QStringLiteral("mainGrossProfitRatio"), QStringLiteral("saleNetProfitRatio"),
        QStringLiteral("assetsLiabilityRatio"), QStringLiteral("netProfitGrowthRatio"), QStringLiteral("roe"),
        QStringLiteral("roa"), QStringLiteral("currentRatio"), QStringLiteral("quickRatio"),
        QStringLiteral("highAndLowLimitedWeek"), QStringLiteral("highAndLowLimitedMonth"),
        QStringLiteral("highAndLowLimited3Month"), QStringLiteral("highAndLowLimited6Month"),
        QStringLiteral("highAndLowLimitedYear"), QStringLiteral("highAndLowLimitedThisYear"), QStringLiteral("beta")};
    return ids;
}

// Ids that can drive the colour; for others the colour value is the empty text. Besides issuer and
// warrantType, each id here belongs to exactly one of isChangeColorId and isAmountColorId, so a
// new id needs a place in one of them to get a scale.
const QSet<QString>& colorIds()
{
    static const QSet<QString> ids{
        QStringLiteral("issuer"), QStringLiteral("priceInOut"), QStringLiteral("highAndLowLimited"),
        QStringLiteral("volume"), QStringLiteral("turnOver"), QStringLiteral("warrantType"),
        QStringLiteral("totalMarketCap"), QStringLiteral("highAndLowLimitedWeek"),
        QStringLiteral("highAndLowLimitedMonth"), QStringLiteral("highAndLowLimited3Month"),
        QStringLiteral("highAndLowLimited6Month"), QStringLiteral("highAndLowLimitedYear"),
        QStringLiteral("highAndLowLimitedThisYear")};
    return ids;
}

// Ids whose size value is the plain text. The keys are not shared with the axis set throughout:
// here it is "leverageRatio", there "leverage".
const QSet<QString>& plainSizeIds()
{
    static const QSet<QString> ids{QStringLiteral("swing"),          QStringLiteral("volume"),
                                   QStringLiteral("turnOver"),       QStringLiteral("streetGoodRatio"),
                                   QStringLiteral("leverageRatio"),  QStringLiteral("totalMarketCap"),
                                   QStringLiteral("floatMarketCap"), QStringLiteral("turnOverRatio"),
                                   QStringLiteral("avgTurnoverRate")};
    return ids;
}

// The expiry of a security as a date: its bubble model's dateDue, else its expiry text.
QDateTime expiryOf(const QVStockModel& stock)
{
    // A date already stored in the model spares parsing the text again for each call; a security
    // of another type, or one whose date is not filled yet, falls through to parsing.
    if (const auto* bubble = dynamic_cast<const QVBubbleModel*>(&stock); bubble && bubble->dateDue().isValid())
        return bubble->dateDue();
    return convertDate(stock.dueDate());
}

QString numberTextOf(float v) { return qv::numberText(double(v)); }

} // namespace

// The narrowing to float is part of the contract: bounds and bubble values pass through it alike,
// so they compare equal when their texts do. Whole numbers above 2^24 can merge, for example
// 16777217 becomes 16777216.
float floatOf(const QString& text) { return float(qv::textDoubleValue(text)); }

float floatOf(const QVariant& value)
{
    // Dates, invalid variants and types not listed here give 0, so callers must test isDate first
    // and take the date path themselves.
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return floatOf(value.toString());
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return float(value.toDouble());
    default:
        return 0;
    }
}

QVariant coordsValue(const QVStockModel& stock, const QString& id)
{
    // The expiry is the one id that yields a QDateTime rather than a text, possibly an invalid
    // one. Callers tell the two kinds apart with isDate, which looks at the type and not at
    // validity.
    if (id == kDueDateId)
        return expiryOf(stock);
    if (plainAxisIds().contains(id))
        return stock.textForKey(id);
    if (id == u"ColID_JHSJ")
        return stock.recoveryPriceRate();
    if (id == u"peTtm") {
        const QString pe = stock.peTtm();
        if (pe.isEmpty())
            return QStringLiteral("--");
        // The order matters: an empty text would read as 0 and pass for a real ratio. Both
        // replacement texts read as 0, so a loss of any size lands at 0 on an axis instead of
        // stretching it to the negative side.
        if (floatOf(pe) < 0)
            return QVLocalizedString("亏损");
        return pe;
    }
    if (id == u"dividendRatioTTM")
        return stock.dividendRatioTtm();
    return QString();
}

QString colorValue(const QVStockModel& stock, const QString& id)
{
    return colorIds().contains(id) ? stock.textForKey(id) : QString();
}

QString sizeValue(const QVStockModel& stock, const QString& id)
{
    if (plainSizeIds().contains(id))
        return stock.textForKey(id);
    // The sign is flipped so that a lower premium makes a larger bubble: a premium of 5 counts as
    // -5 and ranks above one of 12, which counts as -12.
    if (id == kPremiumSizeId)
        return numberTextOf(-floatOf(stock.premium()));
    if (id == u"PE")
        return stock.pe();
    // Unlike the axis value, the raw text is kept here, so a negative ratio keeps its magnitude
    // and can become the lower size bound.
    if (id == u"peTtm")
        return stock.peTtm();
    return QString();
}

// Decides only how a value is written, not how it is scaled; the number is taken as already being
// in percent, with no factor of 100 applied.
bool isPercentageId(const QString& id)
{
    static const QSet<QString> ids{
        QStringLiteral("highAndLowLimited"),       QStringLiteral("swing"),
        QStringLiteral("streetGoodRatio"),         QStringLiteral("ColID_YjFxg"),
        QStringLiteral("priceInOut"),              QStringLiteral("ColID_JHSJ"),
        QStringLiteral("premium"),                 QStringLiteral("dividendRatioTTM"),
        QStringLiteral("mainGrossProfitRatio"),    QStringLiteral("saleNetProfitRatio"),
        QStringLiteral("assetsLiabilityRatio"),    QStringLiteral("netProfitGrowthRatio"),
        QStringLiteral("roe"),                     QStringLiteral("roa"),
        QStringLiteral("currentRatio"),            QStringLiteral("quickRatio"),
        QStringLiteral("highAndLowLimitedWeek"),   QStringLiteral("highAndLowLimitedMonth"),
        QStringLiteral("highAndLowLimited3Month"), QStringLiteral("highAndLowLimited6Month"),
        QStringLiteral("highAndLowLimitedYear"),   QStringLiteral("highAndLowLimitedThisYear")};
    return ids.contains(id);
}

bool isChangeColorId(const QString& id)
{
    return id == u"priceInOut" || id == u"highAndLowLimited" || id == u"highAndLowLimitedWeek" ||
           id == u"highAndLowLimitedMonth" || id == u"highAndLowLimited3Month" || id == u"highAndLowLimited6Month" ||
           id == u"highAndLowLimitedYear" || id == u"highAndLowLimitedThisYear";
}

bool isAmountColorId(const QString& id) { return id == u"volume" || id == u"turnOver" || id == u"totalMarketCap"; }

QString percentText(float v)
{
    // The pattern is picked from the magnitude before rounding, so -1234.56 loses a decimal just
    // as 1234.56 does and gives "-1234.6%", while 12345.6 gives "12346%".
    const float a = std::fabs(v);
    const char* pattern = a < 999 ? "%.2f%%" : a < 9999 ? "%.1f%%" : "%.0f%%";
    return QString::asprintf(pattern, double(v));
}

QString floatValueWithUnit(const QString& value, const QString& id)
{
    // The issuer and type ids come first because their values are codes, not numbers. An issuer
    // code that matches no entry gives the empty text rather than being formatted as a figure.
    if (id == u"issuer") {
        const QVClientConfig& config = QVClientConfig::shareClientConfig();
        for (const auto& issuer : config.warrantPublisherArr()) {
            if (!issuer || QString::fromStdString(issuer->code()) != value)
                continue;
            switch (config.localizedType()) {
            case 0:
                return QString::fromStdString(issuer->shortname());
            case 1:
                return QString::fromStdString(issuer->shortnametd());
            default:
                return QString::fromStdString(issuer->code());
            }
        }
        return QString();
    }
    if (id == u"warrantType")
        return warrantTypeName(value);
    if (isPercentageId(id))
        return percentText(floatOf(value));
    if (id == kUniformId)
        return QString();
    if (id == kStrikeId || id == kRecoveryId || id == u"breakevenPoint")
        return priceLevelText(qv::textDoubleValue(value));
    return KLineCommon::fourSignificantFigures(static_cast<long double>(qv::textDoubleValue(value)));
}

QString priceLevelText(double value)
{
    // The limit is tested before rounding: 17924.3 gives "17924", while 9999.6 still takes the
    // four-figure path. Infinities and NaN are left to that path too.
    if (std::isfinite(value) && std::fabs(value) >= 10000)
        return QString::asprintf("%.0f", value);
    return KLineCommon::fourSignificantFigures(static_cast<long double>(value));
}

QString coorFloatValueStr(const QVStockModel& stock, const QString& id)
{
    const QVariant v = coordsValue(stock, id);
    // Tested by type first, so an expiry that did not parse still enters this branch and shows
    // "--" instead of being formatted as the number 0.
    if (isDate(v)) {
        const QDateTime date = v.toDateTime();
        if (!date.isValid())
            return QStringLiteral("--");
        // For example "2025-03-28 13:02:01" becomes "2025/03/28" after the cut to ten characters,
        // then "25/03/28".
        return shortDate(KLineCommon::convertDateToYYYYMMddHHmmss(date).replace(u'-', u'/').left(10));
    }
    // None of these three ids has an axis value, so coordsValue has returned the empty text;
    // returning it here keeps it from being shown as a zero.
    if (id == kUniformId || id == u"warrantType" || id == u"issuer")
        return v.toString();
    if (id == kStrikeId || id == kRecoveryId || id == u"breakevenPoint")
        return KLineCommon::floatPriceToString(double(floatOf(v)), stock.marketType(), stock.stockType(),
                                              stock.securityCode());
    return floatValueWithUnit(v.toString(), id);
}

QDateTime convertDate(const QString& text)
{
    QString t = text;
    t.replace(u'/', u'-');
    // Ten characters mean a date without a time, which the single format below would reject.
    // "2025/03/28" is thus read as "2025-03-28 13:02:01"; a text of another length must already
    // carry its time.
    if (t.size() == 10)
        t += QStringLiteral(" 13:02:01");
    return QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

qint64 calcDaysFromBegin(const QDateTime& begin, const QDateTime& end)
{
    if (!begin.isValid() || !end.isValid())
        return 0;
    // The cast cuts toward zero: 36 hours count as 1 day, and both 12 hours and -12 hours count as
    // 0. An invalid end also gives 0, which the caller cannot tell from the same day.
    return qint64(double(begin.secsTo(end)) / 86400.0);
}

QString dateStrFrom(const QDateTime& date, double days)
{
    if (!date.isValid())
        return QStringLiteral("--");
    // Fractions of a day move the time and may roll the date over: 2025-03-28 13:02:01 plus 0.5
    // days is 01:02:01 on the next day, so the text reads "2025/03/29".
    const QDateTime d = date.addMSecs(qint64(std::llround(days * 86400.0 * 1000.0)));
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).replace(u'-', u'/').left(10);
}

QString shortDate(const QString& text) { return text.size() >= 3 ? text.mid(2) : text; }

// Makes one pass and keeps the original variants as bounds, not their numbers. Bounds stay invalid
// when no security contributes, as with an empty list; readers then see 0.
Extremes changeWarrantMaxMinValue(const QVBubbleModels& stocks, const FieldIds& ids)
{
    Extremes e;
    const auto follow = [](const QVariant& v, QVariant& max, QVariant& min) {
        const float f = floatOf(v);
        // The first value sets both bounds, and on a tie the later value replaces the earlier. A
        // missing text takes part as 0: among "5", "" and "8" the maximum is "8" and the minimum
        // is the empty text.
        if (!max.isValid() || !(f < floatOf(max)))
            max = v;
        if (!min.isValid() || !(f > floatOf(min)))
            min = v;
    };
    const auto followDate = [](const QDateTime& d, QVariant& max, QVariant& min) {
        if (!d.isValid())
            return; // an unreadable expiry takes no part
        if (!max.isValid() || max.toDateTime() < d)
            max = d;
        if (!min.isValid() || min.toDateTime() > d)
            min = d;
    };
    const auto axis = [&](QVBubbleModel& stock, const QString& id, QVariant& max, QVariant& min) {
        if (id == kDueDateId) {
            // Writes into the shared model, which is why this lambda takes it non-const; expiryOf
            // then finds the date ready. A text that does not parse leaves the date invalid and is
            // tried again on the next call.
            if (!stock.dateDue().isValid())
                stock.setDateDue(convertDate(stock.dueDate()));
            followDate(stock.dateDue(), max, min);
        } else {
            follow(coordsValue(stock, id), max, min);
        }
    };
    for (const QVBubbleModelPtr& stock : stocks) {
        if (!stock)
            continue;
        axis(*stock, ids.ver, e.maxVer, e.minVer);
        axis(*stock, ids.hor, e.maxHor, e.minHor);
        // These colour ids are categories or a single colour and have no order, so their bounds
        // are left invalid.
        if (ids.color != kUniformId && ids.color != u"warrantType" && ids.color != u"issuer")
            follow(colorValue(*stock, ids.color), e.maxColor, e.minColor);
        if (ids.size != kUniformId)
            follow(sizeValue(*stock, ids.size), e.maxSize, e.minSize);
    }
    return e;
}

// Places the value on a scale of 38 steps and adds 2 to the diameter for each whole step. With
// bounds 0 and 380 a step is 10, so a value of 95 gives 9.5 steps, cut to 9, and a diameter of 24.
double getSizeForValue(const QString& value, double max, double min, bool uniformSize)
{
    // The uniform id reaches this line because sizeValue has no entry for it and returns the empty
    // text; the flag only separates that case from a security that lacks a value.
    if (value.isEmpty())
        return uniformSize ? 13 : 6;
    const double step = (max - min) / 38.0;
    qint64 k = 0;
    // When all sizes are equal there is no step to divide by, and every present value gets the
    // smallest diameter.
    if (step != 0) {
        const double steps = (double(floatOf(value)) - min) / step;
        // Clamped before the cast, since converting a double outside the integer's range is
        // undefined; NaN and infinity become step 0. Values below the minimum also end at 0.
        k = std::isfinite(steps) ? qint64(std::max(0.0, std::min(steps, 1000.0))) : 0;
    }
    // Step 37 already gives 6 + 74 = 80, so the maximum itself, at step 38, shares the top
    // diameter with the step below.
    return k < 38 ? 6.0 + 2.0 * double(k) : 80.0;
}

// The upper bound's type decides for both ends, so the two must be of the same kind. The result is
// 0 for equal bounds and for an invalid date, and the callers handle that case.
double axisRange(const QVariant& min, const QVariant& max)
{
    if (isDate(max))
        return double(calcDaysFromBegin(min.toDateTime(), max.toDateTime()));
    return double(floatOf(max) - floatOf(min));
}

namespace {

// One field id read from many securities: a plain text field's slot is found once.
class FieldReader {
public:
    // The key is resolved to a slot only for plain ids. When no slot is found, text() falls back
    // to the lookup by key, so the result does not depend on which path is taken. Callers check
    // plain() before they use text().
    FieldReader(const QString& id, bool plain)
        : m_id(id), m_plain(plain), m_slot(plain ? QVStockModel::textFieldOfKey(id) : std::nullopt)
    {
    }
    bool plain() const { return m_plain; }
    QString text(const QVStockModel& stock) const { return m_slot ? stock.textField(*m_slot) : stock.textForKey(m_id); }

private:
    QString m_id;
    bool m_plain;
    std::optional<QVStockModel::TextField> m_slot;
};

} // namespace

PreparedBubbles prepareBubbleFigures(const QVBubbleModels& stocks, const FieldIds& ids, const Ranges& ranges,
                                     const ColorChooser& colors)
{
    const double maxSize = double(floatOf(ranges.maxSize));
    const double minSize = double(floatOf(ranges.minSize));
    const bool uniformSize = ids.size == kUniformId;
    PreparedBubbles out;
    out.horIsDate = ids.hor == kDueDateId;
    out.verIsDate = ids.ver == kDueDateId;
    const FieldReader hor(ids.hor, plainAxisIds().contains(ids.hor)), ver(ids.ver, plainAxisIds().contains(ids.ver));
    const FieldReader color(ids.color, colorIds().contains(ids.color)), size(ids.size, plainSizeIds().contains(ids.size));
    // Must give the same number that the bounds were taken from through coordsValue; otherwise a
    // security could fall outside a range it helped to set.
    const auto axisNumber = [](const QVStockModel& stock, const QString& id, const FieldReader& reader) {
        if (reader.plain())
            return double(floatOf(reader.text(stock)));
        if (id == u"peTtm") {
            // "--" for none and the loss text for a negative one: both count 0 on an axis.
            const float pe = floatOf(stock.peTtm());
            return pe < 0 ? 0.0 : double(pe);
        }
        return double(floatOf(coordsValue(stock, id)));
    };
    std::vector<BubbleFigures> figures;
    figures.reserve(size_t(stocks.size()));
    for (qsizetype i = 0; i < stocks.size(); ++i) {
        const QVBubbleModel* stock = stocks[i].get();
        if (!stock)
            continue;
        BubbleFigures f;
        if (out.verIsDate) {
            f.verDate = expiryOf(*stock);
            if (!f.verDate.isValid())
                continue; // no expiry to place it by
        } else {
            f.ver = axisNumber(*stock, ids.ver, ver);
        }
        if (out.horIsDate) {
            f.horDate = expiryOf(*stock);
            if (!f.horDate.isValid())
                continue;
        } else {
            f.hor = axisNumber(*stock, ids.hor, hor);
        }
        // A colour id outside the set gives the chooser an empty text, as colorValue would. With
        // no chooser at all, both colour names stay empty.
        const QString colorText = color.plain() ? color.text(*stock) : QString();
        ColorPair pair = colors ? colors(colorText, *stock) : ColorPair{};
        // Has to precede the move below, which empties pair.fill; a chooser may leave the border
        // empty to get one in the fill's colour.
        f.border = pair.border.isEmpty() ? pair.fill : pair.border;
        f.fill = std::move(pair.fill);
        f.diameter = getSizeForValue(size.plain() ? size.text(*stock) : sizeValue(*stock, ids.size), maxSize, minSize,
                                     uniformSize);
        // The position in the caller's list, counting null and skipped entries, so it can index
        // that list directly even where figures are fewer than securities.
        f.index = i;
        figures.push_back(std::move(f));
    }
    // Largest first; a later security before an earlier one of the same size. Placing keeps
    // this order. The keys are sorted, then the figures moved into their places.
    struct Key {
        float diameter;
        qint64 index;
        size_t at;
    };
    std::vector<Key> keys;
    keys.reserve(figures.size());
    for (size_t k = 0; k < figures.size(); ++k)
        keys.push_back({float(figures[k].diameter), figures[k].index, k});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        // Indices are unique, so no two keys compare equal and the order is the same on each run
        // although std::sort is not stable. Diameters of 20 at indices 3 and 7 come out as 7, then
        // 3.
        return a.diameter != b.diameter ? a.diameter > b.diameter : a.index > b.index;
    });
    out.figures.reserve(figures.size());
    for (const Key& k : keys)
        out.figures.push_back(std::move(figures[k.at]));
    return out;
}

// Maps linearly from bounds to plot. With a minimum of 10, a maximum of 20 and a width of 400, a
// value of 15 lies 200 from the left edge. The bounds must be of the same kind, date or number, as
// the prepared figures; a zoom passes narrower bounds and the same figures.
PlacedBubbles placeBubbles(const PreparedBubbles& prepared, const Ranges& ranges, const QRectF& plot)
{
    const double rv = axisRange(ranges.minVer, ranges.maxVer);
    const double rh = axisRange(ranges.minHor, ranges.maxHor);
    const double x0 = plot.x(), y0 = plot.y(), w = plot.width(), h = plot.height();
    // The axes' minimums are read once, not once per bubble.
    const QDateTime minHorDate = isDate(ranges.minHor) ? ranges.minHor.toDateTime() : QDateTime();
    const QDateTime minVerDate = isDate(ranges.minVer) ? ranges.minVer.toDateTime() : QDateTime();
    const double minHor = double(floatOf(ranges.minHor)), minVer = double(floatOf(ranges.minVer));
    const auto scaled = [](double d, double range, double length) {
        if (range != 0)
            return d / range * length;
        // With a zero range, a value equal to the minimum sits on the axis origin. Another value
        // has no position, and the large offset pushes it out of an ordinary plot so that the test
        // below drops it.
        return d == 0 ? 0.0 : 100000.0;
    };
    PlacedBubbles out;
    out.reserve(prepared.figures.size());
    for (const BubbleFigures& f : prepared.figures) {
        const double dh = prepared.horIsDate ? double(calcDaysFromBegin(minHorDate, f.horDate)) : f.hor - minHor;
        const double dv = prepared.verIsDate ? double(calcDaysFromBegin(minVerDate, f.verDate)) : f.ver - minVer;
        const double cx = std::trunc(x0 + scaled(dh, rh, w));
        const double cy = std::trunc(y0 + scaled(dv, rv, h));
        // Written as a negated "inside" test so that a NaN coordinate is dropped too. For a plot
        // from 0 to 400 a centre at -1 or 400 is kept and one at 401 is not; truncation has
        // already turned -1.9 into -1.
        if (!(x0 - 1 <= cx && cx < x0 + w + 1 && y0 - 1 <= cy && cy < y0 + h + 1))
            continue;
        PlacedBubble b;
        b.centre = QPointF(cx, cy);
        b.fill = f.fill;
        b.border = f.border;
        b.diameter = f.diameter;
        b.index = f.index;
        out.push_back(std::move(b));
    }
    return out;
}

// One-shot form that reads all texts again on each call; a caller that lays out repeatedly can
// keep the prepared figures and call placeBubbles alone.
PlacedBubbles changeValueToCoordinateFigure(const QVBubbleModels& stocks, const FieldIds& ids, const Ranges& ranges,
                                            const QRectF& plot, const ColorChooser& colors)
{
    return placeBubbles(prepareBubbleFigures(stocks, ids, ranges, colors), ranges, plot);
}

qint64 stockIndexAtPoint(const PlacedBubbles& points, const QPointF& point, QPointF* centre)
{
    qint64 best = kNotFound;
    double bestRadius = 0;
    const double px = point.x(), py = point.y();
    for (const PlacedBubble& b : points) {
        const double r = double(float(b.diameter)) * 0.5;
        const double dx = px - b.centre.x(), dy = py - b.centre.y();
        // Compares squares, which avoids the root and counts the rim as a hit: with a diameter of
        // 24, a point 12 to the side gives 144 against 144.
        if (dx * dx + dy * dy > r * r)
            continue;
        // The strict comparison keeps the first entry among equal sizes, which by the list's order
        // is the security with the higher index. *centre is written only on a hit and keeps its
        // old content otherwise.
        if (best == kNotFound || r < bestRadius) {
            best = b.index;
            bestRadius = r;
            if (centre)
                *centre = b.centre;
        }
    }
    return best;
}

QString axisValueText(const QVariant& min, const QVariant& max, double offset, double length, const QString& id,
                      bool shortenDate)
{
    if (isDate(max)) {
        const double days = double(calcDaysFromBegin(min.toDateTime(), max.toDateTime()));
        // The offset is turned into fractional days here, while bubbles are placed by whole days.
        const double off = length == 0 ? 0 : offset * days / length;
        const QString text = dateStrFrom(min.toDateTime(), off);
        return shortenDate ? shortDate(text) : text;
    }
    const float lo = floatOf(min), hi = floatOf(max);
    // An offset of 100 on a length of 400 with bounds 0 and 50 gives 12.5. The number then goes
    // back through text, because the unit formatting takes its value as text.
    const double value = double(lo) + (length == 0 ? 0.0 : offset * double(hi - lo) / length);
    return floatValueWithUnit(numberTextOf(float(value)), id);
}

QStringList axisTagTexts(const QVariant& min, const QVariant& max, int count, double length, const QString& id)
{
    QStringList out;
    const double range = axisRange(min, max);
    // The first and last tags sit on the bounds, hence count - 1 gaps: five tags from 10 to 30
    // step by 5. With a single tag or a zero length the step is 0 and each tag shows the minimum;
    // the length has no other effect here.
    const double step = length == 0 || count < 2 ? 0 : range / double(count - 1);
    for (int i = 0; i < count; ++i) {
        if (isDate(max))
            out << shortDate(dateStrFrom(min.toDateTime(), i * step));
        else
            out << floatValueWithUnit(numberTextOf(float(double(floatOf(min)) + i * step)), id);
    }
    return out;
}

} // namespace qv::bubble
