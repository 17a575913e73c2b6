#include "chart/model/KLineChartInteraction.h"

#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/QVChartRecord.h"
#include "chart/model/TimeChartTags.h"
#include "core/common/TextNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

float ixFloat(const QString& text)
{
    return float(textDoubleValue(text));
}

const KLineChartRecordEntity* ixBar(const QVChartRecord* record)
{
    return dynamic_cast<const KLineChartRecordEntity*>(record);
}

} // namespace

// ---------------------------------------------------------------- crosshair

QRectF kLineTrackingRect(const QRectF& bounds)
{
    return bounds.adjusted(-kKLineTrackingMargin, -kKLineTrackingMargin, kKLineTrackingMargin, kKLineTrackingMargin);
}

QRectF kLineActiveArea(const QRectF& visibleRect)
{
    return QRectF(visibleRect.x(), visibleRect.y() + kKLineDateBandHeight, visibleRect.width(),
                  std::max(0.0, visibleRect.height() - kKLineDateBandHeight));
}

qsizetype kLineSnapIndex(const std::vector<KLinePointEntry>& points, double priceMinX, double pointerX, double barWidth)
{
    const double px = std::trunc(pointerX);
    for (const KLinePointEntry& e : points) {
        if (e.empty)
            continue;
        const double x = std::trunc(priceMinX + e.close.x());
        if (x == px || std::abs(pointerX - x) < barWidth)
            return e.index;
    }
    return -1;
}

std::optional<KLineCrosshairSpot> kLineCrosshairSpot(const std::vector<KLinePointEntry>& points, qsizetype tipsIndex,
                                                     double priceMinX, double pointerX)
{
    const qsizetype n = qsizetype(points.size());
    if (n == 0)
        return std::nullopt;
    KLineCrosshairSpot spot;
    if (tipsIndex >= 0 && tipsIndex < n) {
        spot.index = tipsIndex;
        spot.x = priceMinX + points[size_t(tipsIndex)].close.x();
    } else {
        spot.index = n - 1;
        spot.free = true;
        spot.x = pointerX;
    }
    return spot;
}

double kLineTipsBoxX(double currentX, double crossX, const QRectF& priceFrame, double boxWidth)
{
    const double minX = priceFrame.left();
    const double maxX = priceFrame.right();
    const double right = maxX - boxWidth;
    if (priceFrame.width() > 360) {
        if (currentX <= minX + 1) // at the left
            return crossX < minX + boxWidth + 25 ? right : minX;
        return crossX < maxX - boxWidth - 25 ? right : minX;
    }
    return crossX > priceFrame.center().x() ? minX : right;
}

QRectF kLineDateLabelFrame(double crossX, const QRectF& priceFrame, const QRectF& bottomFrame)
{
    double x = crossX - 45;
    x = std::max(x, priceFrame.left());
    x = std::min(x, priceFrame.right() - 90);
    return QRectF(x, bottomFrame.bottom() - 17, 90, 17);
}

double kLinePriceAtHeight(double localY, double priceHeight, double maxValue, double minValue, bool logarithmic)
{
    const double H = priceHeight - kKLinePriceTopGap - kKLinePriceBottomGap;
    const double B = kKLinePriceBottomGap;
    double v = 0;
    if (H > 0) {
        if (logarithmic && maxValue > 0 && minValue > 0 && maxValue != minValue)
            v = std::exp((localY - B) / (H / (std::log(maxValue) - std::log(minValue))) + std::log(minValue));
        else
            v = minValue + (maxValue - minValue) * (localY - B) / H;
    }
    return std::isfinite(v) ? v : 0;
}

QString kLinePercentText(double value, double base)
{
    const double pct = base == 0 ? 0 : (value - base) / std::abs(base) * 100;
    const QString text = QString::asprintf("%.2f%%", pct);
    return pct > 0 && text != u"0.00%" ? QStringLiteral("+") + text : text;
}

QRectF kLineDoubleClickRect(const KLinePointEntry& entry, double barWidth)
{
    if (entry.empty)
        return {};
    return QRectF(entry.low.x() - barWidth / 2, entry.low.y(), barWidth, entry.high.y() - entry.low.y());
}

// ---------------------------------------------------------------- range selection

qsizetype kLineIdxAtX(const KLineDocument& document, double x)
{
    const qsizetype n = document.count;
    if (n <= 0)
        return -1;
    const double xp = x - document.bars.width / 2;
    // Bars are evenly spaced: the walk from the oldest bar ends at the first bar whose frame ends
    // right of xp, or at the bar before it when that bar starts right of xp.
    const double pitch = document.bars.pitch();
    qsizetype i = 0;
    if (pitch > 0) {
        const double first = document.barX(0);
        i = std::clamp<qsizetype>(qsizetype(std::floor((xp - first - document.bars.width) / pitch)) + 1, 0, n - 1);
        while (i > 0 && xp < document.barX(i - 1) + document.bars.width)
            --i;
        while (i < n - 1 && xp >= document.barX(i) + document.bars.width)
            ++i;
    }
    // Bar i is the first whose frame ends right of xp (or the last bar).
    if (document.barX(i) > xp)
        return std::max<qsizetype>(i - 1, 0);
    return i;
}

Range kLineExtentRange(const KLineDocument& document, const QRectF& rect)
{
    const qsizetype a = kLineIdxAtX(document, rect.x());
    const qsizetype b = kLineIdxAtX(document, rect.x() + rect.width());
    if (a < 0 || b < 0)
        return Range{kNotFound, 0};
    return Range{quint64(a), quint64(std::max<qsizetype>(b - a + 1, 1))};
}

double kLineExtentZoomLevel(double priceWidth, qsizetype count)
{
    if (count <= 0)
        return 0;
    const double room = priceWidth / double(count);
    for (int level = 10; level >= 1; --level)
        if (room >= kLineBarGeometry(level).pitch())
            return level;
    return 0;
}

std::optional<KLineKCountSelection> kLineExtentKCount(std::span<const std::shared_ptr<QVChartRecord>> records,
                                                      qsizetype count, const QString& preSelTime,
                                                      const QString& matchingDate)
{
    const qsizetype c = qsizetype(records.size());
    if (count < 1 || count > c)
        return std::nullopt;
    const qsizetype p = preSelTime.trimmed().toLongLong();
    KLineKCountSelection sel;
    if (matchingDate.isEmpty()) {
        sel.start = c - count;
        sel.end = c - 1;
        if (sel.start - p >= 0 && sel.end - p >= 0) {
            sel.start -= p;
            sel.end -= p;
        }
        return sel;
    }
    qsizetype start = -1;
    for (qsizetype i = 0; i < c; ++i) {
        if (!records[size_t(i)])
            continue;
        QString d = records[size_t(i)]->date;
        d.remove(u'-');
        if (d.size() >= 9)
            d.truncate(8);
        if (d == matchingDate) {
            start = i;
            break;
        }
    }
    if (start < 0)
        return std::nullopt;
    if (p >= 1)
        start = std::max<qsizetype>(start - p, 0);
    if (start + count > c)
        return std::nullopt;
    sel.start = start;
    sel.end = start + count - 1;
    return sel;
}

KLineExtentHandles kLineExtentHandles(const QRectF& b)
{
    KLineExtentHandles h;
    h.closeRect = QRectF(b.x() + b.width() - 12, b.y() + b.height() - 27, 12, 12);
    h.areaLeft = QRectF(b.x() - 4, b.y() + b.height() / 2 - 4, 8, 8);
    h.areaRight = QRectF(b.x() + b.width() - 4, b.y() + b.height() / 2 - 4, 8, 8);
    return h;
}

std::optional<QRectF> kLineExtentLeftDrag(const QRectF& band, double x)
{
    const double right = band.x() + band.width();
    if (x > right - 1)
        return std::nullopt;
    return QRectF(x, band.y(), right - x, band.height());
}

std::optional<QRectF> kLineExtentRightDrag(const QRectF& band, double x)
{
    if (band.x() + 1 > x)
        return std::nullopt;
    return QRectF(band.x(), band.y(), x - band.x(), band.height());
}

bool kLineExtentBandChanged(const QRectF& band, const QRectF& selection)
{
    if (band == selection)
        return false;
    return std::abs(band.x() - selection.x()) > 1 || std::abs(band.width() - selection.width()) > 1;
}

std::optional<QRectF> kLineExtentBand(const Range& extent, const Range& visible,
                                      const std::vector<KLinePointEntry>& points, double boxHeight)
{
    if (!extent.found() || !visible.found() || extent.length == 0 || visible.length == 0)
        return std::nullopt;
    const quint64 from = std::max(extent.location, visible.location);
    const quint64 to = std::min(extent.location + extent.length, visible.location + visible.length);
    if (from >= to)
        return std::nullopt;
    const size_t a = size_t(from - visible.location);
    const size_t b = size_t(to - 1 - visible.location);
    if (b >= points.size())
        return std::nullopt;
    const double x1 = points[a].high.x();
    const double x2 = points[b].high.x();
    return QRectF(x1, -2, std::max(2.0, x2 - x1), boxHeight + 4);
}

// ---------------------------------------------------------------- corporate-event icons

std::vector<KLineInfoMineIcon> kLineInfoMineIcons(std::span<const std::shared_ptr<QVChartRecord>> visible,
                                                  const std::vector<KLinePointEntry>& points, double priceHeight,
                                                  const KLineInfoMineSwitches& switches)
{
    std::vector<KLineInfoMineIcon> out;
    const size_t n = std::min(visible.size(), points.size());
    for (size_t i = 0; i < n; ++i) {
        const KLineChartRecordEntity* bar = ixBar(visible[i].get());
        if (!bar || points[i].empty)
            continue;
        const double x = points[i].high.x();
        if (!bar->bulletinArr.isEmpty())
            out.push_back({qsizetype(i), kInfoMineBulletin, QRectF(x - 6, priceHeight - 12 - 2, 12, 12)});
        qint64 kind = 0;
        if (switches.finreport && !bar->finReportArr.isEmpty())
            kind |= kInfoMineFinReport;
        if (switches.dividend && !bar->dividendtArr.isEmpty())
            kind |= kInfoMineDividend;
        if (switches.split && bar->splittArr && !bar->splittArr->isEmpty())
            kind |= kInfoMineSplit;
        if (switches.repurchase && !bar->repurchaseArr.isEmpty())
            kind |= kInfoMineRepurchase;
        if (kind != 0)
            out.push_back({qsizetype(i), kind, QRectF(x - 6, 2, 12, 12)});
    }
    return out;
}

bool kLineInfoMineInTopRow(const QPointF& q, double priceHeight, double visibleWidth, double visibleLeft)
{
    return QRectF(visibleLeft, priceHeight - 14, visibleWidth, 12).contains(q);
}

qsizetype kLineInfoMineAt(const std::vector<KLineInfoMineIcon>& icons, const QPointF& q, double priceHeight,
                          double visibleWidth, double visibleLeft)
{
    const bool top = kLineInfoMineInTopRow(q, priceHeight, visibleWidth, visibleLeft);
    const bool bottom = QRectF(visibleLeft, 2, visibleWidth, 12).contains(q);
    if (!top && !bottom)
        return -1;
    for (qsizetype i = qsizetype(icons.size()) - 1; i >= 0; --i)
        if (icons[size_t(i)].frame.contains(q))
            return i;
    return -1;
}

QString infoMineImageName(qint64 kind, bool hover)
{
    QString name;
    switch (kind) {
    case kInfoMineBulletin: name = QStringLiteral("QVStock_K_Bulletin"); break;
    case kInfoMineFinReport: name = QStringLiteral("QVStock_K_financial"); break;
    case kInfoMineDividend: name = QStringLiteral("QVStock_K_Dividend"); break;
    case kInfoMineSplit: name = QStringLiteral("QVStock_K_split"); break;
    case kInfoMineRepurchase: name = QStringLiteral("QVStock_K_repurchase"); break;
    default: name = QStringLiteral("QVStock_K_coincide"); break;
    }
    return hover ? name + QStringLiteral("_hover") : name;
}

// ---------------------------------------------------------------- trade tags

QRectF kLineTradeTagFrame(const KLineTradeTagEntry& entry, double size)
{
    const double x = std::trunc(entry.anchor.x() - size / 2);
    const double y = isBuyTagKind(entry.kind) ? entry.anchor.y() - size : entry.anchor.y();
    return QRectF(x, y, size, size);
}

// ---------------------------------------------------------------- superimposed securities

void kLineSuperimposeRange(double& maxValue, double& minValue, double base, std::vector<KLineSuperimposeSeries>& series)
{
    if (series.empty())
        return;
    for (KLineSuperimposeSeries& s : series)
        for (const auto& r : s.visible)
            if (r && !r->emptyRecord) {
                s.yClose = ixFloat(ixBar(r.get()) ? ixBar(r.get())->open : QString());
                break;
            }
    double lo = 0, hi = 0;
    if (base != 0) {
        lo = (minValue - base) / std::abs(base);
        hi = (maxValue - base) / std::abs(base);
    }
    for (KLineSuperimposeSeries& s : series) {
        float smaxF = -std::numeric_limits<float>::max();
        float sminF = std::numeric_limits<float>::max();
        for (auto it = s.visible.rbegin(); it != s.visible.rend(); ++it) {
            const QVChartRecord* r = it->get();
            if (!r || r->emptyRecord)
                continue;
            const float h = ixFloat(r->high);
            const float l = ixFloat(r->low);
            if (h == 0 || l == 0)
                continue;
            smaxF = std::max(smaxF, h);
            sminF = std::min(sminF, l);
        }
        s.maxValue = smaxF;
        s.minValue = sminF;
        // A security without a bar in view (or a base of 0) adds nothing to the span.
        if (s.yClose == 0 || smaxF < sminF)
            continue;
        const double smax = (s.maxValue - s.yClose) / std::abs(s.yClose);
        const double smin = (s.minValue - s.yClose) / std::abs(s.yClose);
        lo = std::min(lo, smin);
        hi = std::max(hi, smax);
    }
    const double a = base + std::abs(base) * hi;
    const double b = base + std::abs(base) * lo;
    maxValue = std::max(a, b);
    minValue = std::min(a, b);
    for (KLineSuperimposeSeries& s : series) {
        s.maxValue = s.yClose + s.yClose * hi;
        s.minValue = s.yClose + s.yClose * lo;
    }
}

std::vector<KLineSuperimposeHit> kLineSuperimposeHits(const std::vector<std::vector<KLinePointEntry>>& points,
                                                      const std::vector<bool>& isIndex, qsizetype tipsIndex,
                                                      const QPointF& q, double barWidth, double chartHeight)
{
    std::vector<KLineSuperimposeHit> hits;
    if (tipsIndex < 0)
        return hits;
    double total = 0;
    for (size_t s = 0; s < points.size(); ++s) {
        if (qsizetype(points[s].size()) <= tipsIndex)
            continue;
        const KLinePointEntry& e = points[s][size_t(tipsIndex)];
        if (e.empty)
            continue;
        const QRectF hit(e.low.x() - barWidth / 2, e.low.y() - 4, barWidth, e.high.y() - e.low.y() + 8);
        if (!hit.contains(q))
            continue;
        const double h = s < isIndex.size() && isIndex[s] ? 161 : 199;
        if (total + h > chartHeight)
            continue;
        hits.push_back({qsizetype(s), h});
        total += h;
    }
    return hits;
}

std::vector<QRectF> kLineSuperimposeTipsFrames(const std::vector<KLineSuperimposeHit>& hits, double px, double py,
                                               double priceMaxX, double boxWidth)
{
    std::vector<QRectF> out;
    double total = 0;
    for (const auto& h : hits)
        total += h.height;
    double top = std::max(py, total);
    double x = px + 5;
    if (px + 5 + boxWidth > priceMaxX)
        x = px - 5 - boxWidth;
    for (const auto& h : hits) {
        out.push_back(QRectF(std::trunc(x), std::trunc(top - h.height), boxWidth, std::trunc(h.height)));
        top = top - h.height + 1;
    }
    return out;
}

// ---------------------------------------------------------------- trade tag marker

TradeMarkerShape tradeMarkerShape(qint64 kind, const QSizeF& size)
{
    TradeMarkerShape m;
    if (kind < 0 || kind > 8)
        return m;
    m.buy = isBuyTagKind(kind);
    if (kind == 0 || kind == 1) {
        m.style = TradeMarkerShape::Dot;
        m.circle = QRectF(QPointF(0, 0), size);
        return m;
    }
    m.style = kind == 6 || kind == 7 ? TradeMarkerShape::Half : TradeMarkerShape::Full;
    const double H = size.height();
    const double W = size.width();
    m.circleDiameter = double(std::ceil(float(H / 3 + H / 3)));
    m.stem = H - m.circleDiameter;
    const double d = m.circleDiameter;
    const double s = m.stem;
    m.circle = QRectF(s / 2, m.buy ? 0.35 * s : H - 0.35 * s - d, d, d);
    const double mid = W / 2;
    if (m.buy)
        m.pointer << QPointF(mid - s / 2, H - s) << QPointF(mid + s / 2, H - s) << QPointF(mid, H);
    else
        m.pointer << QPointF(mid - s / 2, s) << QPointF(mid + s / 2, s) << QPointF(mid, 0);
    m.drawsLetter = m.style == TradeMarkerShape::Half || d > 10;
    m.letterSize = H > 25 ? 20 : H > 20 ? 15 : 10;
    m.letter = tagLetter(kind);
    return m;
}

QString tradeMarkerFillName(qint64 kind)
{
    switch (kind) {
    // The strong side colours: the skin's deal backgrounds are pale (light) or dark brown (dark) and
    // would hide the white letter and the marker itself.
    case 0:
    case 2:
    case 6:
        return QStringLiteral("kTheme_t_buy");
    case 1:
    case 3:
    case 7:
        return QStringLiteral("kTheme_t_sell");
    case 4:
    case 5:
        return QStringLiteral("#9EA9B8");
    case 8:
        return QStringLiteral("#FD55C5");
    default:
        return {};
    }
}

} // namespace qv
