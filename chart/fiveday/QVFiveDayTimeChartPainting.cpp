// What the five-day chart strokes on every paint, from what reloadData computed: the grid with
// the five day columns, each day's price line over the shaded area with its volume bars, the
// superimposed lines, the average lines, the trade markers and the crosshair, then the drawings.
#include "chart/fiveday/QVFiveDayTimeChart.h"

#include "chart/KTimeTradeInfoView.h"
#include "chart/model/FiveDayArea.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "chart/model/TimeChartScales.h"
#include "core/common/TextNumber.h"
#include "data/theme/QVSkinThemeManager.h"
#include "indicator/painter/kLineRaster.h"

#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The part of a line (x rising) that reaches pixel column fromX: from the last point left of
// it, with a margin for the pen's width and joins; empty when the line ends before it.
QPolygonF fdLineFrom(const QPolygonF& line, int fromX)
{
    if (fromX <= 0 || line.isEmpty())
        return line;
    const double edge = double(fromX) - 4;
    if (line.last().x() < edge)
        return {};
    qsizetype start = line.size() - 1;
    while (start > 0 && line[start].x() >= edge)
        --start;
    return start == 0 ? line : QPolygonF(line.mid(start));
}

// The first point two lines differ at (the shorter one's length when one continues the other;
// -1 when they are the same).
qsizetype fdFirstDifference(const QPolygonF& a, const QPolygonF& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i].x() != b[i].x() || a[i].y() != b[i].y())
            return i;
    return a.size() == b.size() ? -1 : n;
}

// The pixel column from which a line's drawing changes: its segment into the first differing
// point, less the pen's reach.
int fdChangedColumn(const QPolygonF& a, const QPolygonF& b)
{
    const qsizetype i = fdFirstDifference(a, b);
    if (i < 0)
        return std::numeric_limits<int>::max();
    const qsizetype from = std::max<qsizetype>(0, i - 1);
    double x = std::numeric_limits<double>::max();
    if (from < a.size())
        x = std::min(x, a[from].x());
    if (from < b.size())
        x = std::min(x, b[from].x());
    if (x == std::numeric_limits<double>::max())
        return std::numeric_limits<int>::max();
    return int(std::floor(x)) - 3;
}

// Copies a run of pixels. Not through memcpy: its string-move form runs several times slower
// for some placements of the two pictures in memory, which a frame cannot afford.
void fdCopyPixels(QRgb* to, const QRgb* from, int count)
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
#endif
    for (; i < count; ++i)
        to[i] = from[i];
}

// The width of the blocks of columns whose reach a rebuild tracks.
constexpr int kFdBlock = 16;

// Marks, per row of [r0, r1), whether the row is the same as the one above it from column `from`
// on; `fresh` compares whole rows, else a row stays marked only while its columns from `from`
// (the ones drawn again) still match.
void fdMarkSameRows(const QImage& image, std::vector<char>& same, int r0, int r1, int from, bool fresh)
{
    const int columns = image.width();
    r1 = std::min(r1, std::min(image.height(), int(same.size())));
    if (r0 <= 0 && r1 > 0)
        same[0] = 0;
    const int start = fresh ? 0 : from;
    const uchar* bits = image.constBits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (int y = std::max(1, r0); y < r1; ++y) {
        if (!fresh && !same[size_t(y)])
            continue;
        const auto* row = reinterpret_cast<const QRgb*>(bits + qsizetype(y) * bytesPerLine);
        const auto* above = reinterpret_cast<const QRgb*>(bits + qsizetype(y - 1) * bytesPerLine);
        same[size_t(y)] = qv::fiveDaySamePixels(row + start, above + start, columns - start);
    }
}

// Where a paint may write the chart's pixels itself: the raster picture the painter draws into,
// the widget's place in it, and the part of the widget the paint covers (widget coordinates).
struct FdTarget {
    QImage* image = nullptr;
    QPoint offset;
    QRegion region;
};

// Only a plain paint qualifies: onto a picture of 32-bit pixels through the raster engine, the
// widget whole inside it at a whole-pixel offset, without a clip, opacity or composition of the
// painter's own; what the paint writes there replaces what was there, as drawing an opaque
// picture would.
bool fdDirectTarget(QPainter& painter, const QRect& widgetRect, FdTarget& target)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping() || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if ((format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32 &&
         format != QImage::Format_ARGB32) ||
        image->devicePixelRatio() != 1.0 || !image->isDetached())
        return false;
    const QTransform& m = painter.deviceTransform();
    if (m.type() > QTransform::TxTranslate || m.dx() != std::round(m.dx()) || m.dy() != std::round(m.dy()))
        return false;
    const QPoint offset(int(m.dx()), int(m.dy()));
    const QRect placed = widgetRect.translated(offset);
    if (!image->rect().contains(placed))
        return false;
    const QRegion clip = engine->systemClip();
    target.image = image;
    target.offset = offset;
    target.region = (clip.isEmpty() ? QRegion(placed) : clip.intersected(placed)).translated(-offset);
    return true;
}

} // namespace

void QVFiveDayTimeChart::paintEvent(QPaintEvent* event)
{
    if (m_paintDirty)
        buildPaintGeometry();
    // An opaque picture holds the background already: it is copied, not painted over a fill.
    if (!m_paint.opaque || drawBlock()) {
        QVBaseView::paintEvent(event);
        return;
    }
    QPainter painter(this);
    paintContent(painter);
}

void QVFiveDayTimeChart::paintContent(QPainter& painter)
{
    if (m_paintDirty)
        buildPaintGeometry();
    painter.save();
    paintPicture(painter);
    drawTradeTags(painter);
    drawCrosshair(painter);
    painter.restore();
    if (m_drawingPainter)
        m_drawingPainter(painter);
}

void QVFiveDayTimeChart::paintPicture(QPainter& painter)
{
    PaintGeometry& g = m_paint;
    if (g.composed && !g.layerValid) {
        FdTarget target;
        if (g.directPaints == 0 && g.opaque && fdDirectTarget(painter, rect(), target)) {
            // The first paint of a new picture composes it straight into the target, and the
            // lines go over it as they would over the layer.
            ++g.directPaints;
            ++m_directPaintCount;
            QImage& image = *target.image;
            paintComposed(image.bits(), image.bytesPerLine(), target.offset, target.region);
            // The layer is drawn once the events waiting now are handled, off the frames that
            // follow (a crosshair moving, a push patching it).
            if (!m_layerBuildQueued) {
                m_layerBuildQueued = true;
                QTimer::singleShot(0, this, [this] {
                    m_layerBuildQueued = false;
                    if (!m_paintDirty && m_paint.composed && !m_paint.layerValid)
                        buildLayer();
                });
            }
            return;
        }
        // Painted again with nothing changed (a crosshair moving, say): from now on the layer.
        buildLayer();
    }
    painter.drawImage(QPointF(0, 0), g.layer);
}

std::vector<QVFiveDayTimeChart::GridLine> QVFiveDayTimeChart::gridLines() const
{
    std::vector<GridLine> lines;
    const double h = height();
    const QRectF& pf = m_frames.priceFrame;
    const QRectF& vf = m_frames.volumeFrame;
    const double right = std::min(pf.x() + pf.width(), double(width()) - 1);
    const auto vertical = [&](double x, double bottom, double top) {
        const double px = std::floor(std::min(x, right)) + 0.5;
        lines.push_back({QPointF(px, h - bottom), QPointF(px, h - top), false});
    };
    for (int k = 0; k <= qv::kFiveDayColumns; ++k) {
        const double x = pf.x() + k * pf.width() / qv::kFiveDayColumns;
        vertical(x, pf.y(), pf.y() + pf.height());
        if (m_needVol)
            vertical(x, vf.y(), vf.y() + vf.height());
    }
    if (m_frames.volPad == 0)
        return lines;
    const auto horizontal = [&](double y, double x0, double x1, bool separator = false) {
        const double py = std::min(std::floor(h - y), h - 1) + 0.5;
        lines.push_back({QPointF(x0, py), QPointF(x1, py), separator});
    };
    horizontal(pf.y() + pf.height(), pf.x(), pf.x() + pf.width());
    if (m_frames.pricePadCount >= 2) {
        const double m = pf.y() + pf.height() / 2;
        const int half = m_frames.pricePadCount / 2;
        for (int k = 0; k < half; ++k)
            horizontal(m + k * m_frames.pricePad, pf.x(), pf.x() + pf.width());
        for (int k = 1; k < half; ++k)
            horizontal(m - k * m_frames.pricePad, pf.x(), pf.x() + pf.width());
    }
    if (m_needVol) {
        for (int j = 0; vf.y() + j * m_frames.volPad < vf.y() + vf.height(); ++j)
            horizontal(vf.y() + j * m_frames.volPad, vf.x(), vf.x() + vf.width());
        horizontal(vf.y() + vf.height(), vf.x(), vf.x() + vf.width(), true);
    }
    return lines;
}

void QVFiveDayTimeChart::drawGrid(QPainter& p, const QColor& lineColour, const QColor& separatorColour) const
{
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(lineColour, 1.0), sep(separatorColour, 1.0);
    pen.setCapStyle(Qt::FlatCap);
    sep.setCapStyle(Qt::FlatCap);
    bool separator = false;
    p.setPen(pen);
    for (const GridLine& line : gridLines()) {
        if (line.separator != separator) {
            separator = line.separator;
            p.setPen(separator ? sep : pen);
        }
        p.drawLine(line.from, line.to);
    }
}

// The pixels a grid line covers, as the raster engine draws a solid aliased pen one pixel wide
// with flat caps: the row (or column) whose centre the line runs through, and along it the pixels
// whose centre lies in (start, end], the ends taken in 64ths of a pixel, truncated. Only lines
// through pixel centres, straight across or down and inside the picture, are taken.
bool QVFiveDayTimeChart::gridRunOf(const GridLine& line, int columns, int rows, PaintGeometry::GridRun& run)
{
    const QPointF& a = line.from;
    const QPointF& b = line.to;
    const auto inside = [&](const QPointF& p) { return p.x() >= 0 && p.y() >= 0 && p.x() < columns && p.y() < rows; };
    if (!inside(a) || !inside(b))
        return false;
    run.vertical = a.x() == b.x();
    if (!run.vertical && a.y() != b.y())
        return false;
    const double centre = run.vertical ? a.x() : a.y();
    if (centre - 0.5 != std::floor(centre))
        return false;
    run.at = int(centre);
    const double lo = run.vertical ? std::min(a.y(), b.y()) : std::min(a.x(), b.x());
    const double hi = run.vertical ? std::max(a.y(), b.y()) : std::max(a.x(), b.x());
    run.first = (int(lo * 64) + 32) >> 6;
    run.last = (int(hi * 64) - 32) >> 6;
    return true;
}

void QVFiveDayTimeChart::buildPaintGeometry()
{
    // The pictures of the last build are refilled when their size still fits.
    PaintGeometry reused = std::move(m_paint);
    m_paint = {};
    m_paintDirty = false;
    const double h = height();
    const QRectF& pf = m_frames.priceFrame;
    const QRectF& vf = m_frames.volumeFrame;
    const double w = m_volBarWidth;
    // A day's line through one of a point's parts; the fifth day's last slot reaches the border.
    const auto dayLine = [&](const qv::TimeChartPoints& day, size_t d, bool average, bool mirrored) {
        QPolygonF line;
        line.reserve(qsizetype(day.size()));
        const double mid = pf.y() + pf.height() / 2;
        for (size_t k = 0; k < day.size(); ++k) {
            const qv::TimeChartPoint& pt = day[k];
            if (pt.empty)
                continue;
            const QPointF& at = average ? pt.average : pt.price;
            double x = pf.x() + at.x();
            if (d == 4 && qint64(k) == m_pointCount - 1)
                x += w;
            double y = pf.y() + at.y();
            if (mirrored)
                y = 2 * mid - y;
            line << QPointF(x, h - y);
        }
        return line;
    };
    // The shaded area closes on the price area's bottom at each day's ends, so a day that ends
    // before its column does leaves the gap to the next day unshaded (the runs along the bottom
    // between days enclose nothing).
    const double bottom = h - pf.y();
    for (size_t d = 0; d < m_points.size(); ++d) {
        const QPolygonF line = qv::pixelColumnPolyline(dayLine(m_points[d], d, false, false));
        m_paint.priceLines.push_back(line);
        m_paint.averageLines.push_back(qv::pixelColumnPolyline(dayLine(m_points[d], d, true, false)));
        if (!line.isEmpty())
            m_paint.area << QPointF(line.first().x(), bottom) << line << QPointF(line.last().x(), bottom);
    }

    // Volume bars, half a slot wide and centred on their minute, merged per pixel column: the
    // tallest rising and the tallest falling bar of a column (falling ones lie on top).
    if (m_needVol && vf.height() > 0 && width() > 0) {
        const int base = int(std::lround(h - vf.y()));
        std::vector<int> riseTop(size_t(width()), base), fallTop(size_t(width()), base);
        for (size_t d = 0; d < m_points.size(); ++d) {
            const qv::TimeChartPoints& day = m_points[d];
            const FiveDayTimeChartRecordEntity* dayEntity =
                m_entity && qsizetype(d) < m_entity->fiveDayRecords.size() ? m_entity->fiveDayRecords[d].get() : nullptr;
            for (size_t k = 0; k < day.size(); ++k) {
                const qv::TimeChartPoint& pt = day[k];
                if (pt.empty)
                    continue;
                std::optional<bool> rising;
                if (k > 0) {
                    if (!day[k - 1].empty)
                        rising = pt.price.y() >= day[k - 1].price.y();
                } else if (dayEntity && !dayEntity->records.isEmpty() && dayEntity->records.constFirst()) {
                    rising = qv::textDoubleValue(dayEntity->records.constFirst()->price) > qv::textDoubleValue(dayEntity->yClose);
                }
                if (!rising)
                    continue;
                const int top = int(std::lround(h - vf.y() - pt.volume.y()));
                if (top >= base)
                    continue;
                const double left = vf.x() + pt.volume.x() - w / 4;
                const int l = std::max(0, int(std::lround(left)));
                const int r = std::min(width(), std::max(l + 1, int(std::lround(left + w / 2))));
                std::vector<int>& tops = *rising ? riseTop : fallTop;
                for (int x = l; x < r; ++x)
                    tops[size_t(x)] = std::min(tops[size_t(x)], top);
            }
        }
        m_paint.barsTop = int(std::floor(h - vf.y() - vf.height()));
        m_paint.barsBase = base;
        m_paint.riseTop = std::move(riseTop);
        m_paint.fallTop = std::move(fallTop);
    }

    // Superimposed lines: one line over the five days (placeholders bridged), or one per day on a
    // futures chart under a security of another type; a single one with its own scale mirrored.
    const bool mirrored = m_timeReverse && m_drawSuperimposeTags && m_arrSuperimpose.size() == 1;
    for (size_t i = 0; i < m_superPoints.size() && qsizetype(i) < m_arrSuperimpose.size(); ++i) {
        const auto& obj = m_arrSuperimpose[qsizetype(i)];
        const qint64 otherType = obj->chartEntity && obj->chartEntity->stockModel ? obj->chartEntity->stockModel->stockType()
                                                                                  : m_stockType;
        const bool perDay = (m_stockType == 1000 || m_stockType == 1002) && otherType != m_stockType;
        std::vector<QPolygonF> lines;
        QPolygonF joined;
        for (size_t d = 0; d < m_superPoints[i].size(); ++d) {
            const QPolygonF line = dayLine(m_superPoints[i][d], d, false, mirrored);
            if (perDay)
                lines.push_back(qv::pixelColumnPolyline(line));
            else
                joined += line;
        }
        if (!perDay)
            lines.push_back(qv::pixelColumnPolyline(joined));
        m_paint.superimposeLines.push_back(std::move(lines));
    }

    const double ratio = devicePixelRatioF();
    const QSize layerSize(std::max(1, int(std::ceil(width() * ratio))), std::max(1, int(std::ceil(h * ratio))));
    // On an opaque background the picture is drawn on it, opaque: a paint needs no fill under it
    // and its blend of opaque pixels is a copy. (An RGB32 picture would be copied as one block,
    // which some machines do several times slower.)
    const QColor background = backgroundThemeColor().isSet() ? backgroundColor() : QColor();
    m_paint.opaque = background.isValid() && background.alpha() == 255;
    setAttribute(Qt::WA_OpaquePaintEvent, m_paint.opaque);
    const QColor riseColour = m_increaseColor.color(), fallColour = m_decreaseColor.color();
    PaintGeometry::Key& key = m_paint.key;
    key.size = layerSize;
    key.ratio = ratio;
    key.background = m_paint.opaque ? background.rgba() : 0;
    key.line = m_lineColor.color().rgba();
    key.separator = m_separatorColor.color().rgba();
    key.rise = riseColour.rgba();
    key.fall = fallColour.rgba();
    key.price = m_priceLineColor.color().rgba();
    key.average = m_avgColor.color().rgba();
    key.priceFrame = pf;
    key.volumeFrame = vf;
    key.pricePad = m_frames.pricePad;
    key.volPad = m_frames.volPad;
    key.pricePadCount = m_frames.pricePadCount;
    key.needVol = m_needVol;

    // The rows the area and the lines reach, with a margin for the pens' antialiasing.
    {
        QRectF reach;
        const auto add = [&](const QPolygonF& line) {
            if (!line.isEmpty())
                reach = reach.isNull() ? line.boundingRect() : reach.united(line.boundingRect());
        };
        add(m_paint.area);
        for (const QPolygonF& line : m_paint.priceLines)
            add(line);
        for (const QPolygonF& line : m_paint.averageLines)
            add(line);
        for (const auto& lines : m_paint.superimposeLines)
            for (const QPolygonF& line : lines)
                add(line);
        if (!reach.isNull()) {
            m_paint.priceTop = std::clamp(int(std::floor(reach.top() * ratio)) - 3, 0, layerSize.height());
            m_paint.priceBottom =
                std::clamp(int(std::ceil(reach.bottom() * ratio)) + 4, m_paint.priceTop, layerSize.height());
        }
        // And per block of columns, the topmost row reached there (the area reaches down to the
        // bottom of the band from there).
        const int columns = layerSize.width();
        std::vector<int>& tops = m_paint.blockTop;
        tops.assign(size_t((columns + kFdBlock - 1) / kFdBlock), layerSize.height());
        bool finite = true;
        const int height = layerSize.height();
        const auto segments = [&](const QPolygonF& line) {
            const QPointF* points = line.constData();
            const qsizetype n = line.size();
            for (qsizetype i = 0; i < n; ++i) {
                const QPointF& a = points[i];
                const QPointF& b = i + 1 < n ? points[i + 1] : a;
                const double x0 = std::min(a.x(), b.x()) * ratio, x1 = std::max(a.x(), b.x()) * ratio;
                const double y = std::min(a.y(), b.y()) * ratio;
                // Far outside the picture, or not a number (which fails every comparison).
                if (!(x0 > -1e6 && x1 < 1e6 && y > -1e6 && y < 1e6)) {
                    finite = false;
                    return;
                }
                if (x1 < -4 || x0 > columns + 4)
                    continue;
                // Rounded down through a shift onto positive numbers, cheaper than floor.
                const int top = std::clamp(int(y + 1e6) - 1000000 - 3, 0, height);
                const int first = std::clamp(int(x0 + 1e6) - 1000000 - 3, 0, columns - 1) / kFdBlock;
                const int last = std::clamp(int(x1 + 1e6) - 1000000 + 4, 0, columns - 1) / kFdBlock;
                for (int k = first; k <= last; ++k)
                    tops[size_t(k)] = std::min(tops[size_t(k)], top);
            }
        };
        segments(m_paint.area);
        for (const QPolygonF& line : m_paint.priceLines)
            segments(line);
        for (const QPolygonF& line : m_paint.averageLines)
            segments(line);
        for (const auto& lines : m_paint.superimposeLines)
            for (const QPolygonF& line : lines)
                segments(line);
        if (!finite)
            std::fill(tops.begin(), tops.end(), 0);
    }

    // The bars go straight into the picture, row by row, over the grid. Translucent colours or a
    // scaled picture take the painter.
    const bool direct = ratio == 1.0 && riseColour.alpha() == 255 && fallColour.alpha() == 255;
    // At a ratio of 1 the area's pixels are taken from the filled picture (see PaintGeometry).
    const bool composed = ratio == 1.0;
    m_paint.composed = composed;
    if (reused.picturesPending && !m_layerStale && direct && reused.key == key && reused.base.size() == layerSize) {
        // A rebuild that may keep the pictures the last one left undrawn: they are drawn first.
        std::swap(m_paint, reused);
        drawPendingPictures();
        std::swap(m_paint, reused);
    }
    QImage base = std::move(reused.base);
    QImage layer = std::move(reused.layer);
    QImage filled = std::move(reused.filled);
    // The same pictures with the same fixed parts: only the columns the new geometry changes are
    // drawn again (a push normally moves the newest minute only), and where only the area and
    // the lines moved (a new price scale) only their rows, restored from the base first. This
    // gives the same pixels as a whole redraw, every step being clipped to them.
    const QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    const auto fits = [&](const QImage& image) {
        return !image.isNull() && image.size() == layerSize && image.format() == format;
    };
    const int columns = layerSize.width();
    const int rows = layerSize.height();
    // The grid's lines in opaque colours are written as runs of pixels: the raster engine's
    // line drawing costs far more per pixel.
    if (direct) {
        const QColor lineColour = m_lineColor.color(), separatorColour = m_separatorColor.color();
        m_paint.gridDirect = lineColour.alpha() == 255 && separatorColour.alpha() == 255;
        for (const GridLine& line : gridLines()) {
            if (!m_paint.gridDirect)
                break;
            PaintGeometry::GridRun run;
            m_paint.gridDirect = gridRunOf(line, columns, rows, run);
            run.colour = (line.separator ? separatorColour : lineColour).rgba();
            m_paint.gridRuns.push_back(run);
        }
        if (!m_paint.gridDirect)
            m_paint.gridRuns.clear();
    }
    const bool keptBase =
        !m_layerStale && direct && reused.key == key && fits(base) && !reused.picturesPending;
    m_layerStale = false;
    const int baseFrom = keptBase ? firstChangedBarColumn(reused, m_paint, columns) : 0;
    const int lineFrom = keptBase ? firstChangedLineColumn(reused, m_paint, columns) : 0;
    const int fromX = std::min(baseFrom, lineFrom);
    m_paint.redrawnFrom = fromX;
    if (!fits(base))
        base = QImage(layerSize, format);
    if (!fits(layer))
        layer = QImage(layerSize, format);
    base.setDevicePixelRatio(ratio);
    layer.setDevicePixelRatio(ratio);
    if (composed && direct && m_paint.gridDirect && m_paint.opaque && baseFrom == 0) {
        // All of the base changes: it and `filled` are left to whatever reads them first (see
        // picturesPending); the first paint writes its rows straight.
        m_paint.areaColumns = qv::fiveDayAreaColumns(m_paint.priceLines, bottom, columns, rows);
        const qv::FiveDayAreaColumns& area = m_paint.areaColumns;
        if (area.rowsTop < area.rowsEnd) {
            m_paint.filledTop = std::min(area.rowsTop, std::clamp(int(std::floor(h - (pf.y() + pf.height()))), 0, rows));
            m_paint.filledEnd = std::max(area.rowsEnd, std::clamp(int(std::ceil(bottom)), m_paint.filledTop, rows));
            // The gradient's colour per row, as the raster engine fills it over a clear pixel.
            QImage column(1, m_paint.filledEnd, format);
            column.fill(0);
            {
                QPainter p(&column);
                p.setRenderHint(QPainter::Antialiasing, false);
                p.fillRect(QRect(0, m_paint.filledTop, 1, m_paint.filledEnd - m_paint.filledTop), QBrush(areaGradient()));
            }
            m_paint.shades.resize(size_t(m_paint.filledEnd - m_paint.filledTop));
            for (int y = m_paint.filledTop; y < m_paint.filledEnd; ++y)
                m_paint.shades[size_t(y - m_paint.filledTop)] = reinterpret_cast<const QRgb*>(column.constScanLine(y))[0];
        }
        if (!fits(filled))
            filled = QImage(layerSize, format);
        m_paint.base = std::move(base);
        m_paint.filled = std::move(filled);
        m_paint.layer = std::move(layer);
        m_paint.picturesPending = true;
        m_paint.layerValid = false;
        m_paint.directPaints = 0;
        return;
    }
    if (baseFrom < columns)
        drawBase(base, baseFrom, direct);

    if (!composed) {
        // A scaled picture: drawn whole through the painter.
        for (int y = 0; y < rows; ++y)
            fdCopyPixels(reinterpret_cast<QRgb*>(layer.scanLine(y)), reinterpret_cast<const QRgb*>(base.constScanLine(y)),
                         columns);
        {
            QPainter p(&layer);
            drawPriceArea(p);
            drawPriceLines(p, 0);
            drawSuperimposeLines(p, 0);
            drawAverageLines(p, 0);
        }
        m_paint.base = std::move(base);
        m_paint.layer = std::move(layer);
        m_paint.layerValid = true;
        return;
    }

    // Which rows of the base repeat the one above (kept from the last build for the columns it
    // did not draw again).
    if (keptBase && reused.baseSame.size() == size_t(rows)) {
        m_paint.baseSame = std::move(reused.baseSame);
        if (baseFrom < columns)
            fdMarkSameRows(base, m_paint.baseSame, 0, rows, baseFrom, false);
    } else {
        m_paint.baseSame.assign(size_t(rows), 0);
        fdMarkSameRows(base, m_paint.baseSame, 0, rows, 0, true);
    }

    // The area's rows per column, and the filled picture over them: the base's changed columns
    // filled again, rows the area newly reaches added (the whole price frame at first).
    m_paint.areaColumns = qv::fiveDayAreaColumns(m_paint.priceLines, bottom, columns, rows,
                                                 keptBase && reused.composed ? &reused.areaColumns : nullptr, lineFrom);
    const bool filledKept = keptBase && reused.composed && fits(filled) && reused.filledTop < reused.filledEnd &&
                            reused.filledSame.size() == size_t(rows);
    if (!fits(filled))
        filled = QImage(layerSize, format);
    int filledTop = filledKept ? reused.filledTop : 0;
    int filledEnd = filledKept ? reused.filledEnd : 0;
    std::vector<char> filledSame = filledKept ? std::move(reused.filledSame) : std::vector<char>(size_t(rows), 0);
    const auto fill = [&](int r0, int r1, int from, bool fresh) {
        if (r0 >= r1 || from >= columns)
            return;
        fillArea(filled, base, r0, r1, from);
        fdMarkSameRows(filled, filledSame, r0, std::min(rows, r1 + 1), from, fresh);
    };
    if (filledKept && baseFrom < columns)
        fill(filledTop, filledEnd, baseFrom, false);
    const qv::FiveDayAreaColumns& area = m_paint.areaColumns;
    if (area.rowsTop < area.rowsEnd) {
        if (filledTop >= filledEnd) {
            filledTop = std::min(area.rowsTop, std::clamp(int(std::floor(h - (pf.y() + pf.height()))), 0, rows));
            filledEnd = std::max(area.rowsEnd, std::clamp(int(std::ceil(bottom)), filledTop, rows));
            fill(filledTop, filledEnd, 0, true);
        } else {
            if (area.rowsTop < filledTop) {
                fill(area.rowsTop, filledTop, 0, true);
                filledTop = area.rowsTop;
            }
            if (area.rowsEnd > filledEnd) {
                fill(filledEnd, area.rowsEnd, 0, true);
                filledEnd = area.rowsEnd;
            }
        }
    }
    m_paint.filledTop = filledTop;
    m_paint.filledEnd = filledEnd;
    m_paint.filledSame = std::move(filledSame);
    m_paint.base = std::move(base);
    m_paint.filled = std::move(filled);
    m_paint.layer = std::move(layer);

    // The layer: kept as it is when nothing moved; where a change stays in the right half of the
    // chart (a push) its columns are composed again and their lines drawn; a wider change leaves
    // the layer to be drawn when a paint needs it (see paintPicture).
    const bool layerKept = keptBase && reused.layerValid;
    if (fromX >= columns) {
        m_paint.layerValid = layerKept;
        m_paint.directPaints = reused.directPaints;
        return;
    }
    if (!layerKept || fromX < columns / 2) {
        m_paint.layerValid = false;
        // A small change on a layer left undrawn (after a new scale, say): the paint draws the
        // layer, so that the pushes after it patch it again.
        m_paint.directPaints = fromX < columns / 2 ? 0 : 1;
        return;
    }
    QImage& target = m_paint.layer;
    QRgb* origin = reinterpret_cast<QRgb*>(target.bits());
    const qsizetype stride = target.bytesPerLine() / qsizetype(sizeof(QRgb));
    // The layer's changed columns start from the composition: all rows where the base changed,
    // else the rows the old and the new area and lines reach.
    int rowFrom = 0, rowTo = rows;
    if (baseFrom >= columns) {
        rowFrom = std::min(reused.priceTop, m_paint.priceTop);
        rowTo = std::max(reused.priceBottom, m_paint.priceBottom);
        if (reused.priceTop >= reused.priceBottom) {
            rowFrom = m_paint.priceTop;
            rowTo = m_paint.priceBottom;
        } else if (m_paint.priceTop >= m_paint.priceBottom) {
            rowFrom = reused.priceTop;
            rowTo = reused.priceBottom;
        }
    }
    if (baseFrom >= columns && reused.blockTop.size() == m_paint.blockTop.size()) {
        // Below the topmost row the old or the new drawing reaches in a block of columns.
        std::vector<int> tops(m_paint.blockTop.size());
        for (size_t k = 0; k < tops.size(); ++k)
            tops[k] = std::min(reused.blockTop[k], m_paint.blockTop[k]);
        const int blocks = int(tops.size());
        for (int y = rowFrom; y < rowTo; ++y) {
            for (int k = fromX / kFdBlock; k < blocks;) {
                if (tops[size_t(k)] > y) {
                    ++k;
                    continue;
                }
                int end = k + 1;
                while (end < blocks && tops[size_t(end)] <= y)
                    ++end;
                const int x0 = std::max(fromX, k * kFdBlock), x1 = std::min(columns, end * kFdBlock);
                if (x0 < x1)
                    composeRows(origin, stride, y, y + 1, x0, x1);
                k = end;
            }
        }
    } else {
        composeRows(origin, stride, rowFrom, rowTo, fromX, columns);
    }
    // The lines' pixels do not depend on the clip: those from fromX on are the whole lines'.
    strokeLines(qv::kline::RasterTarget::ofPixels(target.bits(), target.bytesPerLine(),
                                                  QRect(fromX, 0, columns - fromX, rows)),
                linePens(), fromX);
    m_paint.layerValid = true;
}

void QVFiveDayTimeChart::composeRows(QRgb* origin, qsizetype stride, int y0, int y1, int x0, int x1) const
{
    const PaintGeometry& g = m_paint;
    y0 = std::max(0, y0);
    y1 = std::min({y1, g.base.height(), int(g.baseSame.size())});
    int baseRun = y0, filledRun = y0;
    for (int y = y0; y < y1; ++y) {
        // A row the same as the one above is read from the first of the run, which the caches
        // hold.
        if (y == y0 || !g.baseSame[size_t(y)])
            baseRun = y;
        const QRgb* under = reinterpret_cast<const QRgb*>(g.base.constScanLine(baseRun));
        const QRgb* over = under;
        if (y >= g.filledTop && y < g.filledEnd) {
            if (y == y0 || y == g.filledTop || !g.filledSame[size_t(y)])
                filledRun = y;
            over = reinterpret_cast<const QRgb*>(g.filled.constScanLine(filledRun));
        }
        qv::fiveDayComposeRow(origin + qsizetype(y) * stride, under, over, g.areaColumns, y, x0, x1);
    }
}

void QVFiveDayTimeChart::fillArea(QImage& filled, const QImage& base, int r0, int r1, int from) const
{
    const int columns = filled.width();
    for (int y = r0; y < r1; ++y)
        fdCopyPixels(reinterpret_cast<QRgb*>(filled.scanLine(y)) + from, reinterpret_cast<const QRgb*>(base.constScanLine(y)) + from,
                     columns - from);
    QPainter p(&filled);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(from, r0, columns - from, r1 - r0), QBrush(areaGradient()));
}

void QVFiveDayTimeChart::drawPendingPictures()
{
    PaintGeometry& g = m_paint;
    if (!g.picturesPending)
        return;
    g.picturesPending = false;
    const int rows = g.base.height();
    drawBase(g.base, 0, true);
    g.baseSame.assign(size_t(rows), 0);
    fdMarkSameRows(g.base, g.baseSame, 0, rows, 0, true);
    g.filledSame.assign(size_t(rows), 0);
    if (g.filledTop < g.filledEnd) {
        fillArea(g.filled, g.base, g.filledTop, g.filledEnd, 0);
        fdMarkSameRows(g.filled, g.filledSame, g.filledTop, std::min(rows, g.filledEnd + 1), 0, true);
    }
}

void QVFiveDayTimeChart::buildLayer()
{
    drawPendingPictures();
    QImage& layer = m_paint.layer;
    paintComposed(layer.bits(), layer.bytesPerLine(), QPoint(), QRegion(layer.rect()));
    m_paint.layerValid = true;
}

QVFiveDayTimeChart::LinePens QVFiveDayTimeChart::linePens() const
{
    LinePens pens;
    pens.price = m_priceLineColor.color();
    pens.average = m_avgColor.color();
    for (size_t i = 0; i < m_paint.superimposeLines.size(); ++i)
        pens.superimpose.push_back(priceLineColorForIndex(qsizetype(i) + 1));
    return pens;
}

void QVFiveDayTimeChart::strokeLines(const qv::kline::RasterTarget& target, const LinePens& pens, int fromX) const
{
    // The parts from column fromX on (all of each line from 0).
    std::vector<QPolygonF> parts;
    const auto stroke = [&](const std::vector<QPolygonF>& lines, const QColor& colour) {
        if (fromX <= 0) {
            target.strokeThinExact(lines.data(), qsizetype(lines.size()), colour, 1.0);
            return;
        }
        parts.clear();
        for (const QPolygonF& line : lines)
            if (QPolygonF part = fdLineFrom(line, fromX); !part.isEmpty())
                parts.push_back(std::move(part));
        target.strokeThinExact(parts.data(), qsizetype(parts.size()), colour, 1.0);
    };
    stroke(m_paint.priceLines, pens.price);
    for (size_t i = 0; i < m_paint.superimposeLines.size() && i < pens.superimpose.size(); ++i)
        stroke(m_paint.superimposeLines[i], pens.superimpose[i]);
    stroke(m_paint.averageLines, pens.average);
}

void QVFiveDayTimeChart::paintComposed(uchar* bits, qsizetype bytesPerLine, QPoint offset, const QRegion& region) const
{
    const PaintGeometry& g = m_paint;
    const LinePens pens = linePens();
    const qsizetype stride = bytesPerLine / qsizetype(sizeof(QRgb));
    QRgb* origin = reinterpret_cast<QRgb*>(bits) + offset.y() * stride + offset.x();
    for (const QRect& r : region) {
        if (g.picturesPending) {
            // The rows as the base and `filled` would give them, written straight.
            const int y0 = std::max(0, r.top()), y1 = std::min(r.bottom() + 1, g.key.size.height());
            const int x1 = std::min(r.right() + 1, g.key.size.width());
            for (int y = y0; y < y1; ++y)
                writeShadedRow(origin + qsizetype(y) * stride, y, r.left(), x1);
        } else {
            composeRows(origin, stride, r.top(), r.bottom() + 1, r.left(), r.right() + 1);
        }
        // A line's pixels do not depend on the clip: the rectangles give the lines drawn whole.
        strokeLines(qv::kline::RasterTarget::ofPixels(bits, bytesPerLine, r.translated(offset), offset), pens, 0);
    }
}

void QVFiveDayTimeChart::writeBaseRow(QRgb* line, int y, int x0, int x1) const
{
    const PaintGeometry& g = m_paint;
    std::fill(line + x0, line + x1, g.opaque ? g.key.background : 0);
    for (const PaintGeometry::GridRun& run : g.gridRuns) {
        if (run.vertical) {
            if (y >= run.first && y <= run.last && run.at >= x0 && run.at < x1)
                line[run.at] = run.colour;
        } else if (run.at == y) {
            const int from = std::max(x0, run.first), to = std::min(x1, run.last + 1);
            if (from < to)
                std::fill(line + from, line + to, run.colour);
        }
    }
    if (g.riseTop.empty() || y < g.barsTop || y >= g.barsBase)
        return;
    const QRgb rise = g.key.rise, fall = g.key.fall;
    const int* riseAt = g.riseTop.data();
    const int* fallAt = g.fallTop.data();
    const int end = std::min({x1, width(), int(g.riseTop.size())});
    // A pixel takes the falling colour where a falling bar reaches it, else the rising one;
    // written without branches, so that the compiler blends whole vectors of pixels.
    for (int x = x0; x < end; ++x) {
        const QRgb under = riseAt[x] <= y ? rise : line[x];
        line[x] = fallAt[x] <= y ? fall : under;
    }
}

void QVFiveDayTimeChart::writeShadedRow(QRgb* line, int y, int x0, int x1) const
{
    const PaintGeometry& g = m_paint;
    const qv::FiveDayAreaColumns& area = g.areaColumns;
    const bool shaded = y >= g.filledTop && y < g.filledEnd && y >= area.rowsTop && y < area.rowsEnd;
    const bool bars = !g.riseTop.empty() && y >= g.barsTop && y < g.barsBase;
    if (!shaded || bars) {
        writeBaseRow(line, y, x0, x1);
        if (shaded)
            qv::fiveDayShadeRow(line, g.shades[size_t(y - g.filledTop)], area, y, x0, x1);
        return;
    }
    // The background shaded where the area covers the row, then the grid's pixels over it, each
    // shaded where the area covers it: what the base's row with the shade over it gives.
    const QRgb shade = g.shades[size_t(y - g.filledTop)];
    const QRgb background = g.opaque ? g.key.background : 0;
    qv::fiveDayFillRow(line, background, qv::fiveDayShadePixel(background, shade), area, y, x0, x1);
    const int* top = area.top.data();
    const int* end = area.end.data();
    const int columns = int(area.top.size());
    const auto put = [&](int x, QRgb colour) {
        line[x] = x < columns && top[x] <= y && y < end[x] ? qv::fiveDayShadePixel(colour, shade) : colour;
    };
    for (const PaintGeometry::GridRun& run : g.gridRuns) {
        if (run.vertical) {
            if (y >= run.first && y <= run.last && run.at >= x0 && run.at < x1)
                put(run.at, run.colour);
        } else if (run.at == y) {
            for (int x = std::max(x0, run.first); x < std::min(x1, run.last + 1); ++x)
                put(x, run.colour);
        }
    }
}

void QVFiveDayTimeChart::drawBase(QImage& base, int fromX, bool direct) const
{
    if (direct && m_paint.gridDirect) {
        // Row by row: the background, the grid's runs and the bars.
        for (int y = 0; y < base.height(); ++y)
            writeBaseRow(reinterpret_cast<QRgb*>(base.scanLine(y)), y, fromX, base.width());
        return;
    }
    const QRgb fill = m_paint.opaque ? m_paint.key.background : 0;
    if (fromX == 0) {
        base.fill(fill);
    } else {
        for (int y = 0; y < base.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(base.scanLine(y));
            std::fill(line + fromX, line + base.width(), fill);
        }
    }
    {
        QPainter p(&base);
        if (fromX > 0)
            p.setClipRect(QRectF(fromX / base.devicePixelRatio(), 0, width() - fromX / base.devicePixelRatio(), height()));
        drawGrid(p, m_lineColor.color(), m_separatorColor.color());
        if (!direct)
            drawBars(p);
    }
    if (!direct || m_paint.riseTop.empty())
        return;
    const QRgb rise = m_paint.key.rise, fall = m_paint.key.fall;
    const int n = std::min(width(), base.width());
    const int* riseAt = m_paint.riseTop.data();
    const int* fallAt = m_paint.fallTop.data();
    for (int y = std::max(0, m_paint.barsTop); y < std::min(m_paint.barsBase, base.height()); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(base.scanLine(y));
        for (int x = fromX; x < n; ++x) {
            const QRgb under = riseAt[x] <= y ? rise : line[x];
            line[x] = fallAt[x] <= y ? fall : under;
        }
    }
}

int QVFiveDayTimeChart::firstChangedBarColumn(const PaintGeometry& before, const PaintGeometry& after, int width)
{
    if (before.barsTop != after.barsTop || before.barsBase != after.barsBase ||
        before.riseTop.size() != after.riseTop.size() || before.fallTop.size() != after.fallTop.size())
        return 0;
    for (size_t x = 0; x < before.riseTop.size() && int(x) < width; ++x)
        if (before.riseTop[x] != after.riseTop[x] || before.fallTop[x] != after.fallTop[x])
            return int(x);
    return width;
}

int QVFiveDayTimeChart::firstChangedLineColumn(const PaintGeometry& before, const PaintGeometry& after, int width)
{
    if (before.priceLines.size() != after.priceLines.size() ||
        before.averageLines.size() != after.averageLines.size() ||
        before.superimposeLines.size() != after.superimposeLines.size())
        return 0;
    int column = width;
    const auto lines = [&](const std::vector<QPolygonF>& a, const std::vector<QPolygonF>& b) {
        for (size_t i = 0; i < a.size(); ++i)
            column = std::min(column, fdChangedColumn(a[i], b[i]));
    };
    lines(before.priceLines, after.priceLines);
    lines(before.averageLines, after.averageLines);
    for (size_t i = 0; i < before.superimposeLines.size(); ++i) {
        if (before.superimposeLines[i].size() != after.superimposeLines[i].size())
            return 0;
        lines(before.superimposeLines[i], after.superimposeLines[i]);
    }
    column = std::min(column, fdChangedColumn(before.area, after.area));
    return std::max(0, column);
}

void QVFiveDayTimeChart::drawBars(QPainter& p) const
{
    if (m_paint.riseTop.empty())
        return;
    p.setRenderHint(QPainter::Antialiasing, false);
    // The bars as one picture of the volume area: thousands of one-pixel bars cost far more as
    // single fills.
    const int top = m_paint.barsTop;
    QImage bars(width(), std::max(1, m_paint.barsBase - top), QImage::Format_ARGB32_Premultiplied);
    const QRgb rise = qPremultiply(m_increaseColor.color().rgba());
    const QRgb fall = qPremultiply(m_decreaseColor.color().rgba());
    for (int row = 0; row < bars.height(); ++row) {
        const int y = top + row;
        QRgb* line = reinterpret_cast<QRgb*>(bars.scanLine(row));
        for (int x = 0; x < bars.width(); ++x)
            line[x] = m_paint.fallTop[size_t(x)] <= y ? fall : (m_paint.riseTop[size_t(x)] <= y ? rise : 0);
    }
    p.drawImage(QPoint(0, top), bars);
}

QLinearGradient QVFiveDayTimeChart::areaGradient() const
{
    const double h = height();
    const QRectF& pf = m_frames.priceFrame;
    return qv::priceAreaGradient(m_priceLineColor.color(), h - (pf.y() + pf.height()), h - pf.y());
}

void QVFiveDayTimeChart::drawPriceArea(QPainter& p) const
{
    if (m_paint.area.size() <= 2)
        return;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(areaGradient()));
    p.drawPolygon(m_paint.area);
}

void QVFiveDayTimeChart::drawPriceLines(QPainter& p, int fromX) const
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m_priceLineColor.color(), 1.0));
    for (const QPolygonF& line : m_paint.priceLines)
        if (const QPolygonF part = fdLineFrom(line, fromX); !part.isEmpty())
            p.drawPolyline(part);
}

void QVFiveDayTimeChart::drawSuperimposeLines(QPainter& p, int fromX) const
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    for (size_t i = 0; i < m_paint.superimposeLines.size(); ++i) {
        p.setPen(QPen(priceLineColorForIndex(qsizetype(i) + 1), 1.0));
        for (const QPolygonF& line : m_paint.superimposeLines[i])
            if (const QPolygonF part = fdLineFrom(line, fromX); !part.isEmpty())
                p.drawPolyline(part);
    }
}

void QVFiveDayTimeChart::drawAverageLines(QPainter& p, int fromX) const
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m_avgColor.color(), 1.0));
    for (const QPolygonF& line : m_paint.averageLines)
        if (const QPolygonF part = fdLineFrom(line, fromX); !part.isEmpty())
            p.drawPolyline(part);
}

void QVFiveDayTimeChart::drawTradeTags(QPainter& p)
{
    m_tradeTagFrames.clear();
    if (!m_supportTradeTag || m_tradeTags.empty())
        return;
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const qv::FiveDayTradeTag& tag : m_tradeTags) {
        const QRectF c = qv::fiveDayTradeTagFrame(tag);
        const QRectF frame(c.x(), height() - c.y() - c.height(), c.width(), c.height());
        KTimeTradeInfoView::Colours colours;
        colours.fill = KTimeTradeInfoView::kindFillColor(tag.kind);
        KTimeTradeInfoView::paintMarker(p, frame, tag.kind, colours);
        m_tradeTagFrames.push_back(frame);
    }
}

void QVFiveDayTimeChart::drawCrosshair(QPainter& p) const
{
    if (!m_cross.visible)
        return;
    const double h = height();
    QPen pen(qv::ThemeColor::named(QStringLiteral("kTheme_l_cross")).color(), 1.0);
    pen.setDashPattern({6, 6});
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(pen);
    const auto flip = [h](const QLineF& l) { return QLineF(l.x1(), h - l.y1(), l.x2(), h - l.y2()); };
    p.drawLine(flip(m_cross.horizontal));
    if (!m_cross.minute)
        return;
    p.drawLine(flip(m_cross.vertical));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(m_priceLineColor.color());
    p.drawEllipse(QPointF(m_cross.priceDot.x(), h - m_cross.priceDot.y()), 5, 5);
    p.setBrush(m_avgColor.color());
    p.drawEllipse(QPointF(m_cross.averageDot.x(), h - m_cross.averageDot.y()), 5, 5);
}

void QVFiveDayTimeChart::hoverTradeTags(const QPointF& w)
{
    qsizetype hit = -1;
    for (size_t i = 0; i < m_tradeTagFrames.size(); ++i)
        if (m_tradeTagFrames[i].contains(w))
            hit = qsizetype(i);
    if (hit == m_hoverTag)
        return;
    if (m_hoverTag >= 0)
        if (auto* d = m_delegate.get())
            d->fiveDayTimeChartHoverOutEntrustTag(this, m_hoverTag);
    m_hoverTag = hit;
    if (hit >= 0)
        if (auto* d = m_delegate.get())
            d->fiveDayTimeChartHoverInEntrustTag(this, hit, m_tradeTagFrames[size_t(hit)].toRect());
}
