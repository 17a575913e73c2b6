/*
 * Turns an indicator pane's value range and size into border, grid and level lines and into the
 * labels of the scale columns beside it. Types without levels of their own get a line every 20
 * points and computed row values, while KDJ, RSI, CCI and WR get fixed reference levels. Lines are
 * rebuilt on each call; column tags live on in two maps, keyed by a column base plus the row
 * number, and are moved and re-texted. Both put the minimum at y 0 and the maximum at the height
 * minus 5, so a change to that mapping has to reach both.
 */
#include "indicator/model/TechPaneScale.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "models/indicator/TechPaneSeries.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double kPaneTagHeight = 12;

enum class PaneScaleKind { Normal, KDJ, RSI, CCI, WR };

// Types not listed here, volume and MACD among them, count as Normal, so a new type gets the
// evenly spaced grid until it has a case of its own.
PaneScaleKind paneScaleKindOf(qint64 type)
{
    switch (type) {
    case kPaneKDJ: return PaneScaleKind::KDJ;
    case kPaneRSI: return PaneScaleKind::RSI;
    case kPaneCCI: return PaneScaleKind::CCI;
    case kPaneWR: return PaneScaleKind::WR;
    default: return PaneScaleKind::Normal;
    }
}

// Truncation goes toward zero, not down: a y of -6.4 becomes -6, where floor would give -7 and
// make placePaneTag hide the text of a 12-high tag.
QRectF paneWholeFrame(const QRectF& r)
{
    return QRectF(std::trunc(r.x()), std::trunc(r.y()), std::trunc(r.width()), std::trunc(r.height()));
}

} // namespace

QList<double> techPaneLevels(const TechPaneScaleInput& in)
{
    switch (paneScaleKindOf(in.type)) {
    case PaneScaleKind::KDJ: return {0, 20, 50, 80, 100};
    case PaneScaleKind::RSI: return {double(in.rsiLower), 50, double(in.rsiUpper)};
    case PaneScaleKind::CCI: return {-100, 0, 100};
    case PaneScaleKind::WR: return {double(in.wrLower), double(in.wrUpper)};
    case PaneScaleKind::Normal: break;
    }
    return {};
}

TechPaneLines techPaneLines(const TechPaneScaleInput& in)
{
    TechPaneLines out;
    const double w = in.xWidth;
    const double h = in.yHeight;
    const PaneScaleKind kind = paneScaleKindOf(in.type);
    if (kind == PaneScaleKind::Normal) {
        if (h > 0) {
            out.borders.append({QPointF(0, h - 0.5), QPointF(w, h - 0.5)});
            out.borders.append({QPointF(0, 0.5), QPointF(w, 0.5)});
            // The grid ends below the top border: at a height of 60 it has y 20 and 40, since 60
            // is not less than h.
            for (double y = 20; y < h; y += 20)
                out.grid.append(QPointF(0, y));
        }
    } else if (h > 0 && in.maxValue != in.minValue) {
        // With a range of 0 to 100 and h 105, KDJ's level 20 lands at 20 * 100 / 100 = 20. Levels
        // are not clipped: one outside the range gets a y below 0 or above h - 5.
        for (double level : techPaneLevels(in)) {
            const float y = float((level - in.minValue) * (h - 5) / (in.maxValue - in.minValue));
            out.levels.append(QPointF(0, double(y)));
        }
    }
    // The side borders go with every kind, even a level pane whose empty range left it without
    // level lines.
    if (h > 0) {
        out.borders.append({QPointF(0, 0), QPointF(0, h)});
        out.borders.append({QPointF(w - 0.5, 0), QPointF(w - 0.5, h)});
    }
    if ((in.chartType == 0 || in.chartType == 1) && !in.verticalSepLinesX.isEmpty())
        for (double x : in.verticalSepLinesX)
            out.separators.append(QPointF(double(float(x)), 0));
    return out;
}

// Rows are keyed by number alone, not by type. Without this call, WR's two rows after KDJ's five
// would leave rows 2 to 4 standing with KDJ's texts.
void TechPaneTags::reset()
{
    m_left.clear();
    m_right.clear();
    m_onePass.clear();
}

QList<TechPaneTag> TechPaneTags::shownTags() const
{
    QList<TechPaneTag> out;
    for (const TechPaneTag& t : m_left)
        if (t.shown())
            out.append(t);
    for (const TechPaneTag& t : m_right)
        if (t.shown())
            out.append(t);
    for (const TechPaneTag& t : m_onePass)
        if (t.shown())
            out.append(t);
    return out;
}

namespace {

// What both tag makers do to a frame: whole numbers; the text hides when the tag's middle lies
// below the area, and a tag reaching below it otherwise is raised onto its bottom edge.
void placePaneTag(TechPaneTag& tag, const QRectF& frame, bool alignRight)
{
    // A 12-high frame at y -6 has its middle at 0, so it keeps its text and is raised to y 0. At y
    // -7 the middle is -1: the text is hidden and the frame stays where it is. QRectF's top is its
    // smaller y, which is the lower edge here because y runs upward.
    QRectF f = paneWholeFrame(frame);
    tag.alignRight = alignRight;
    tag.textHidden = f.y() + f.height() / 2 < 0;
    if (!tag.textHidden && f.y() < 0)
        f.moveTop(0);
    tag.frame = f;
}

} // namespace

// Creates the row's tag on first use, otherwise reuses it. Only frame, alignment and textHidden
// are renewed; text and viewHidden still hold the previous pass's values, so each caller sets
// both.
TechPaneTag& TechPaneTags::kept(QMap<qint64, TechPaneTag>& dict, qint64 key, const QRectF& frame, bool alignRight)
{
    TechPaneTag& tag = dict[key];
    placePaneTag(tag, frame, alignRight);
    return tag;
}

// The reference points into the list and must be used before the next append, which may move the
// elements.
TechPaneTag& TechPaneTags::onePass(const QRectF& frame, bool alignRight)
{
    m_onePass.append(TechPaneTag());
    TechPaneTag& tag = m_onePass.last();
    placePaneTag(tag, frame, alignRight);
    return tag;
}

// The three helpers return at once for a height of 0 or less; the kept tags then stay as the last
// pass left them, while the one-pass list is already empty.
void TechPaneTags::layout(const TechPaneScaleInput& in)
{
    m_onePass.clear();
    switch (paneScaleKindOf(in.type)) {
    case PaneScaleKind::Normal: normalTags(in); break;
    case PaneScaleKind::WR: wrTags(in); break;
    default: levelTags(in); break;
    }
}

void TechPaneTags::normalTags(const TechPaneScaleInput& in)
{
    const double h = in.yHeight;
    if (h <= 0)
        return;
    QString unit;
    qint64 divisor = 1;
    // The larger magnitude of the two bounds picks one unit and divisor for all rows, so the
    // figures in a column can be compared directly.
    KLineCommon::changeValuePattern(std::max(std::fabs(in.maxValue), std::fabs(in.minValue)), &unit, &divisor);
    if (divisor == 0)
        divisor = 1;
    const double rightX = std::trunc(in.contentWidth - in.rightMargin + 2);
    // The value gained per 20-point row: for 0 to 100 at height 105 it is 100 / 100 * 20 = 20, so
    // the rows at y 20 to 100 read 20 to 100.
    const double step = h - 5 != 0 ? (in.maxValue - in.minValue) / (h - 5) * 20 : 0;
    const bool percent = in.type == kPaneHV || in.type == kPaneIV;
    const bool volumes = in.type == kPaneVOL || in.type == kPaneVOLV;
    // A volume pane's rows without a unit are counts of shares (or lots): whole numbers. Where a
    // row is worth less than one, the tags stand at the whole counts themselves, one each, rather
    // than at the rows (whose counts would round to the same figures).
    const bool wholeCounts = volumes && divisor == 1 && step > 0 && step < 1;
    const double perPoint = h - 5 != 0 ? (in.maxValue - in.minValue) / (h - 5) : 0;
    qsizetype rows = 0;
    QString previous;
    const auto place = [&](qsizetype i, double y, const QString& text) {
        // Centres the 12-high tag on its row, but keeps its upper edge within the area. At h 105,
        // y 20 gives a bottom of 14; y 100 would reach 106, is cut to 105 and gives 93.
        const double bottom = std::trunc(std::min(std::trunc(y - 6) + kPaneTagHeight, h) - kPaneTagHeight);
        // A row reading what the one below it reads (a flat series, a range finer than the figures
        // shown) is not labelled again.
        const bool repeated = i > 0 && text == previous;
        previous = text;
        TechPaneTag& l = kept(m_left, kLeftBase + i, QRectF(0, bottom, in.leftMargin - 2, kPaneTagHeight), true);
        l.text = text;
        l.viewHidden = repeated; // a row drawn again shows again
        TechPaneTag& r = kept(m_right, kRightBase + i, QRectF(rightX, bottom, in.rightMargin - 2, kPaneTagHeight), false);
        r.text = percent ? text + QLatin1Char('%') : text;
        r.viewHidden = repeated;
        rows = i + 1;
    };
    if (wholeCounts) {
        // Starts at the first whole number above the minimum. For 0 to 3 at height 105 a point is
        // worth 0.03, so counts 1, 2 and 3 stand near y 33, 67 and 100, and 4 falls past h and
        // ends the loop. The step > 0 condition makes perPoint positive, so y keeps growing and
        // the loop does end.
        const double first = std::floor(in.minValue) + 1;
        for (qsizetype i = 0;; ++i) {
            const double count = first + double(i);
            const double y = (count - in.minValue) / perPoint;
            if (!(y <= h))
                break;
            place(i, y, QString::number(qint64(count)));
        }
    } else if (h >= 20) {
        double value = in.minValue;
        for (qsizetype i = 0; 20.0 * double(i + 1) <= h; ++i) {
            value += step;
            place(i, 20.0 * double(i + 1),
                  volumes && divisor == 1 ? KLineCommon::volumeFourSignificantFigures(value)
                                          : KLineCommon::fourSignificantFigures(value / double(divisor)));
        }
    }
    // Rows no longer needed are hidden, kept for later.
    for (qsizetype i = rows; i < m_left.size(); ++i) {
        // Looking up with find avoids the index operator's insertion of an empty tag. Rows are
        // numbered from 0 without gaps, so the map's size bounds the rows of earlier passes.
        if (auto it = m_left.find(kLeftBase + i); it != m_left.end())
            it->viewHidden = true;
        if (auto it = m_right.find(kRightBase + i); it != m_right.end())
            it->viewHidden = true;
    }
    TechPaneTag& u = onePass(QRectF(rightX, 0, in.rightMargin - 6, kPaneTagHeight), false);
    u.text = techPaneUnitText(in.type, unit, in.marketType, in.stockType);
}

void TechPaneTags::levelTags(const TechPaneScaleInput& in)
{
    const double h = in.yHeight;
    if (h <= 0 || in.maxValue == in.minValue)
        return;
    struct Level {
        QString text;
        bool shown;
    };
    QList<Level> levels;
    switch (paneScaleKindOf(in.type)) {
    case PaneScaleKind::KDJ:
        // Middle labels give way as the pane gets lower: at h 60 only 0, 50 and 100 show, and 20
        // and 80 join them above 74.
        levels = {{QStringLiteral("0.000"), true},
                  {QStringLiteral("20.000"), h > 74},
                  {QStringLiteral("50.000"), h > 40},
                  {QStringLiteral("80.000"), h > 74},
                  {QStringLiteral("100.000"), true}};
        break;
    case PaneScaleKind::RSI:
        levels = {{QString::asprintf("%.2f", double(in.rsiLower)), true},
                  {QStringLiteral("50.00"), h > 40},
                  {QString::asprintf("%.2f", double(in.rsiUpper)), true}};
        break;
    case PaneScaleKind::CCI:
        levels = {{QStringLiteral("-100.000"), true}, {QStringLiteral("0.000"), h >= 65}, {QStringLiteral("100.000"), true}};
        break;
    default: return;
    }
    const bool timeSharing = in.chartType == 0 || in.chartType == 1;
    const double rightX = std::trunc(in.contentWidth - in.rightMargin + 6);
    for (qsizetype i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        // The height is derived from the label itself, so the two cannot drift apart. For 0 to 100
        // at h 105, level 20 gives y 20 and bottom 14; level 0 gives bottom -6, which placePaneTag
        // raises to 0.
        const double v = double(textLongLongValue(level.text));
        const double y = std::trunc((v - in.minValue) * (h - 5) / (in.maxValue - in.minValue));
        const double bottom = y - 6;
        // The tag is 12 high and its text fills it: it shows unless the area is lower than that.
        const bool hidden = !level.shown || kPaneTagHeight > h;
        if (timeSharing) {
            TechPaneTag& l = kept(m_left, kLeftBase + i, QRectF(0, bottom, in.leftMargin - 6, kPaneTagHeight), true);
            l.text = level.text;
            l.viewHidden = hidden;
        }
        TechPaneTag& r = kept(m_right, kRightBase + i, QRectF(rightX, bottom, in.rightMargin - 6, kPaneTagHeight), false);
        r.text = level.text;
        r.viewHidden = hidden;
    }
}

void TechPaneTags::wrTags(const TechPaneScaleInput& in)
{
    const double h = in.yHeight;
    if (h <= 0 || in.maxValue == in.minValue)
        return;
    const double k = (h - 5) / (in.maxValue - in.minValue);
    const double rightX = in.contentWidth - in.rightMargin + 6;
    // In a low pane the lower label would sink below the area: for 0 to 100 at h 25, level 20
    // gives 4 - 6 = -2. Setting it to 1 beforehand keeps placePaneTag from hiding its text.
    double lowerBottom = (double(in.wrLower) - in.minValue) * k - 6;
    if (lowerBottom < 0)
        lowerBottom = 1;
    const double upperBottom = (double(in.wrUpper) - in.minValue) * k - 6;
    const QString lower = QString::asprintf("%.2f", double(in.wrLower));
    const QString upper = QString::asprintf("%.2f", double(in.wrUpper));
    const auto pairAt = [&](qint64 i, double bottom, const QString& text, bool leftAlignRight) {
        TechPaneTag& l =
            kept(m_left, kLeftBase + i, QRectF(0, bottom, in.leftMargin - 6, kPaneTagHeight), leftAlignRight);
        l.text = text;
        l.viewHidden = false;
        TechPaneTag& r = kept(m_right, kRightBase + i, QRectF(rightX, bottom, in.rightMargin - 6, kPaneTagHeight), false);
        r.text = text;
        r.viewHidden = false;
    };
    pairAt(0, lowerBottom, lower, true);
    pairAt(1, upperBottom, upper, false);
}

QString techPaneUnitText(qint64 type, const QString& unit, qint64 marketType, qint64 stockType)
{
    if (type != kPaneVOL && type != kPaneVOLV)
        return unit;
    // The contract test comes first, so a future or US option reads as contracts whatever its
    // market; the market decides only for the rest.
    const char* volumeUnit = "股";
    if (CommonTools::isFuturesType(int(stockType))
        || CommonTools::isUSOptionTypeStockType(int(marketType), int(stockType)))
        volumeUnit = "张";  // a future's or a US option's volume counts contracts
    else if (marketType == 1)
        volumeUnit = "手";
    else if (marketType == 0 && CommonTools::isIndexType(int(stockType)))
        volumeUnit = "元";
    return unit + QVLocalizedString(volumeUnit);
}

QString techPanePriceTip(double maxValue, double minValue, double yHeight, double y, bool volumes)
{
    if (maxValue - minValue == 0 || yHeight - 5 == 0)
        return QStringLiteral("--");
    // Inverts the series' mapping: for 0 to 100 at height 105, y 50 reads 50. The height is not
    // clamped, so y 105, above the maximum's place, reads 105.
    const double v = minValue + (maxValue - minValue) * y / (yHeight - 5);
    if (volumes && std::fabs(v) < 10000)
        return KLineCommon::volumeFourSignificantFigures(v);
    return KLineCommon::changeValuePattern(v, 2);
}

} // namespace qv
