// The series painter's fields, colour fallbacks, dispatch by drawing type, the hand-over of new
// points from other threads, and the separator lines most drawing types share.
#include "indicator/painter/kLine.h"

#include "core/base/QVThreadHop.h"
#include "indicator/painter/kLineEntries.h"
#include "indicator/painter/kLineRaster.h"
#include "ui/controls/QVThemeColor.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QThread>

namespace {

const QString& gridSplitColorName()
{
    static const QString name = QStringLiteral("kTheme_l_kgrid_split");
    return name;
}

} // namespace

// The colour stored here serves only as the fallback of color(). paint() looks the grid colour up
// again on each run, so separators can follow a skin change that this copy doesn't.
kLine::kLine(QObject* parent) : QObject(parent), m_defGridColor(qv::skinColor(gridSplitColorName())) {}

kLine::~kLine() = default;

QColor kLine::color() const
{
    if (!m_color)
        m_color = m_defGridColor;
    return *m_color;
}

QColor kLine::asColor() const
{
    if (!m_asColor)
        m_asColor = qv::skinColor(QStringLiteral("kTheme_main_rise"));
    return *m_asColor;
}

QColor kLine::desColor() const
{
    if (!m_desColor)
        m_desColor = qv::skinColor(QStringLiteral("kTheme_main_fall"));
    return *m_desColor;
}

// In a frame at the origin with height 100, the rectangle (10, 20, 30, 40) maps to y 40 to 80.
// Given as (10, 60, 30, -40) it maps to y 80 with height -40, which normalized() turns into the
// same area.
QRectF kLine::viewRect(const QRectF& r) const
{
    // The top-left corner in y-down coordinates is the y-up rectangle's upper-left one.
    return QRectF(viewPoint(r.x(), r.y() + r.height()), r.size()).normalized();
}

const QVariantList& kLine::points() const
{
    // m_pointsMade says whether m_points matches what was last set. The conversion is put off
    // until somebody asks, so hosts that hand over elements or line points don't pay for variants
    // in a normal paint.
    if (!m_pointsMade) {
        if (m_elements) {
            m_points = m_elements->toVariantList();
        } else if (m_linePoints) {
            m_points.clear();
            m_points.reserve(m_linePoints->size());
            for (const QPointF& pt : std::as_const(*m_linePoints))
                m_points.append(QVariant(pt));
        }
        m_pointsMade = true;
    }
    return m_points;
}

// Like the other setters, this drops the forms it doesn't fill. paint() and points() prefer
// elements or line points over variants, so a leftover would win over the new list.
void kLine::setPoints(const QVariantList& points)
{
    m_points = points;
    m_elements.reset();
    m_linePoints.reset();
    m_pointsMade = true;
}

void kLine::setElements(qv::PointElements elements)
{
    setSharedElements(std::make_shared<const qv::PointElements>(std::move(elements)));
}

void kLine::setSharedElements(std::shared_ptr<const qv::PointElements> elements)
{
    m_points.clear();
    m_elements = std::move(elements);
    m_linePoints.reset();
    // A null pointer means no points: the list just cleared is then already right and nothing
    // needs converting.
    m_pointsMade = !m_elements;
}

void kLine::setLinePoints(QPolygonF points)
{
    m_points.clear();
    m_elements.reset();
    m_linePoints = std::move(points);
    m_pointsMade = false;
}

void kLine::updatePoints(const QVariantList& points)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no main thread to hop to, so the update is made
    // directly.
    if (!app || QThread::currentThread() == app->thread()) {
        setPoints(points);
        setNeedsDisplay();
        return;
    }
    // The list is captured by value because the caller's reference may be gone when the main
    // thread gets to it.
    qv::ThreadHop::postGuarded(app->thread(), QPointer<QObject>(this), [this, points] {
        setPoints(points);
        setNeedsDisplay();
    });
}

void kLine::paint(QPainter& p)
{
    p.save();
    // Plain primitives go straight into the picture when the painter allows it.
    const std::optional<qv::kline::RasterTarget> raster = qv::kline::RasterTarget::of(p, m_frame);
    // Points into the local above, as m_walk may into converted below. Both are reset before
    // returning; otherwise a primitive called by a host outside paint() would follow a dangling
    // pointer.
    m_raster = raster ? &*raster : nullptr;
    // Looked up once with the threshold, so that the separators of a long series don't repeat the
    // work for each bar.
    m_paintGrid = qv::skinColor(gridSplitColorName());
    m_paintThreshold = separatorThreshold(m_chartType, m_klineLvl);
    // Intersecting keeps any clip the host has already set, for instance when it paints the series
    // in pieces.
    p.setClipRect(m_frame, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    // The element types walk elements: the ones set, or those of the variants.
    const bool lineType = m_drawingType == kPlainLine || m_drawingType == kVerticalBarriers ||
        m_drawingType == kHorizontalBarriers || m_drawingType == kAnalyzeLine;
    // Lives at function scope because m_walk points into it until the switch is done.
    std::optional<qv::PointElements> converted;
    if (!lineType && !m_elements)
        converted.emplace(points());
    m_walk = lineType ? nullptr : m_elements ? m_elements.get() : &*converted;
    switch (m_drawingType) {
    case kPriceBars: drawKLineWithContext(p); break;
    case kSAR: drawSARWithContext(p); break;
    case kVolume: drawVolumeWithContext(p); break;
    case 101: drawMACDWithContext(p); break;
    case 102: drawKDJWithContext(p); break;
    case 103: drawRSIWithContext(p); break;
    case kVirtualVolume: drawVOLVWithContext(p); break;
    case kPlainLine:
        if (m_linePoints)
            drawLineWithContext(p, *m_linePoints, m_isDash);
        else
            drawLineWithContext(p, points(), m_isDash);
        break;
    case kVerticalBarriers:
    case kHorizontalBarriers: drawBarrierWithContext(p, points(), m_isDash); break;
    case kAnalyzeColumns: drawAnalyzeHistogramWithContext(p); break;
    case kAnalyzeLine: drawAnalyzeKLineWithContext(p); break;
    default: drawLineIndicator(p, m_drawingType); break; // 104 ... 121; nothing for other types
    }
    m_raster = nullptr;
    m_walk = nullptr;
    m_paintGrid.reset();
    m_paintThreshold.reset();
    p.restore();
}

void kLine::drawLine(const QPainterPath& path, QPainter& p)
{
    if (path.isEmpty())
        return;
    const qv::kline::PenKeeper keep(p);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(qv::kline::pen(color(), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Separator types rank by importance, and a higher threshold leaves fewer lines. On a day chart at
// level 2 the threshold is 6, so type 6 gets its line and type 5 doesn't; below level 1 it takes
// type 9.
qint64 kLine::separatorThreshold(qint64 chartType, double lvl)
{
    switch (chartType) {
    case 3: // week
        if (lvl < 1)
            return 12;
        if (lvl == 1)
            return 11;
        if (lvl == 2)
            return 9;
        if (lvl == 3)
            return 8;
        if (lvl == 4 || lvl == 5)
            return 7;
        if (lvl < 9)
            return 6;
        if (lvl < 10)
            return 9;
        return 5;
    case 4: // month, quarter, year
    case 11:
    case 12:
        if (lvl <= 1)
            return 13;
        if (lvl == 2)
            return 12;
        if (lvl == 3)
            return 10;
        if (lvl == 4 || lvl == 5)
            return 9;
        if (lvl < 9)
            return 8;
        return 6;
    case 5: // 1- and 5-minute
    case 6: return 1;
    case 7: // 15- to 120-minute
    case 8:
    case 9:
    case 10: return 3;
    default:
        if (chartType > 2) // any other chart type
            return 9;
        // time-sharing, five-day, day (and negative codes)
        if (lvl < 1)
            return 9;
        if (lvl == 1)
            return 8;
        if (lvl == 2)
            return 6;
        return 5;
    }
}

void kLine::drawGridLineSepType(QPainter& p, qint64 sepType, const QPointF& start, const QPointF& end)
{
    if (sepType == 0)
        return;
    // The cached value exists only while paint() runs; a host calling this primitive on its own
    // gets the threshold worked out from the current chart type and level.
    if (sepType >= (m_paintThreshold ? *m_paintThreshold : separatorThreshold(m_chartType, m_klineLvl)))
        drawGridLineStart(p, start, end);
}

void kLine::drawGridLineStart(QPainter& p, const QPointF& start, const QPointF& end)
{
    const QColor grid = m_paintGrid ? *m_paintGrid : qv::skinColor(gridSplitColorName());
    // Only exactly equal x values take the direct route, and only inside a paint whose painter
    // allows it. Everything else is stroked with a pen, which also handles slanted lines.
    if (m_raster && start.x() == end.x()) {
        // A vertical line is axis-aligned: one pixel column without antialiasing.
        const QPointF a = viewPoint(start);
        m_raster->fillVertical(a.x(), a.y(), viewPoint(end).y(), 1.0, grid);
        return;
    }
    const qv::kline::PenKeeper keep(p);
    p.setPen(qv::kline::pen(grid, 1.0));
    p.drawLine(viewPoint(start), viewPoint(end));
}
