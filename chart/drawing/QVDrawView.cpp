/*
 * Carries a drawing from its record to the screen and from the mouse back to its record. paint()
 * flips the painter into the view's upward coordinates and lets the subclass draw, while the mouse
 * methods convert their points with toView and pass them to m_tracker. The tracker's answer
 * decides which delegate reports, cursor changes and repaints follow. The tracker holds the
 * record, the selection and the drag state, and reaches the delegate and the subclass through
 * callbacks set in initSet. The conversions read m_frame, so the frame must be set before painting
 * or mouse input.
 */
#include "chart/drawing/QVDrawView.h"

#include "chart/drawing/QVDrawSegmentLineView.h"
#include "chart/drawing/QVKDrawCycleView.h"
#include "chart/drawing/QVKDrawDownView.h"
#include "chart/drawing/QVKDrawHorzLineView.h"
#include "chart/drawing/QVKDrawParallelView.h"
#include "chart/drawing/QVKDrawRadialView.h"
#include "chart/drawing/QVKDrawRectangleView.h"
#include "chart/drawing/QVKDrawTextView.h"
#include "chart/drawing/QVKDrawUpView.h"
#include "chart/drawing/QVQVKDrawDeltaView.h"
#include "chart/drawing/QVQVKDrawLineView.h"
#include "core/theme/QVHexColor.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QLoggingCategory>
#include <QPainter>

#include <exception>
#include <limits>

namespace {

Q_LOGGING_CATEGORY(lcDrawView, "qv.chart.drawview")

// Raises the view's counter of mouse-downs in handling for one scope.
class DrawViewMouseScope {
public:
    explicit DrawViewMouseScope(int& counter) : m_counter(counter) { ++m_counter; }
    // Runs on each way out of mouseDown, early returns and exceptions included; a counter left
    // raised would make the view refuse later presses.
    ~DrawViewMouseScope() { --m_counter; }
    DrawViewMouseScope(const DrawViewMouseScope&) = delete;
    DrawViewMouseScope& operator=(const DrawViewMouseScope&) = delete;

private:
    int& m_counter;
};

} // namespace

std::unique_ptr<QVDrawView> QVDrawView::drawViewWithFrame(const QRectF& frame, std::shared_ptr<QVKDrawItem> item)
{
    std::unique_ptr<QVDrawView> view;
    // A null item becomes -1 and ends in the default branch with the unknown types, so the caller
    // still gets a view.
    switch (item ? item->drawType : -1) {
    case QVKDrawItem::kSegment: view = std::make_unique<QVDrawSegmentLineView>(); break;
    case QVKDrawItem::kRadial: view = std::make_unique<QVKDrawRadialView>(); break;
    case QVKDrawItem::kLine: view = std::make_unique<QVQVKDrawLineView>(); break;
    case QVKDrawItem::kHorzLine: view = std::make_unique<QVKDrawHorzLineView>(); break;
    case QVKDrawItem::kParallel: view = std::make_unique<QVKDrawParallelView>(); break;
    case QVKDrawItem::kRectangle: view = std::make_unique<QVKDrawRectangleView>(); break;
    case QVKDrawItem::kCycle: view = std::make_unique<QVKDrawCycleView>(); break;
    case QVKDrawItem::kDelta: view = std::make_unique<QVQVKDrawDeltaView>(); break;
    case QVKDrawItem::kUp: view = std::make_unique<QVKDrawUpView>(); break;
    case QVKDrawItem::kDown: view = std::make_unique<QVKDrawDownView>(); break;
    case QVKDrawItem::kText: view = std::make_unique<QVKDrawTextView>(); break;
    default: view = std::make_unique<QVDrawView>(); break;
    }
    view->setFrame(frame);
    // The record is moved only here because the switch above still had to read its drawType.
    view->setDrawItem(std::move(item));
    return view;
}

QVDrawView::QVDrawView()
{
    initSet();
}

QVDrawView::~QVDrawView() = default;

void QVDrawView::initSet()
{
    // No range until the chart gives one.
    m_maxValue = std::numeric_limits<double>::min();
    m_minValue = std::numeric_limits<double>::max();
    m_tracker.validRadius = qv::kDrawValidRadius;
    // The callbacks capture this. That holds because the tracker is a member of the view and the
    // view can be neither copied nor moved. Without a delegate the index is 0.
    m_tracker.indexForX = [this](double x) {
        QVDrawViewDataDelegate* d = delegate();
        return d ? d->drawViewIndexWithOffset(this, x) : qint64(0);
    };
    m_tracker.changeSpots = [this](QVKDrawItem& item) {
        if (QVDrawViewDataDelegate* d = delegate())
            d->changeDrawSpots(item);
    };
    // The virtual call is resolved when the callback runs, so it reaches the subclass's hit test
    // although it is installed from the base constructor.
    m_tracker.hitBody = [this](const QPointF& p) { return isPointInLine(p); };
}

void QVDrawView::setDrawItem(std::shared_ptr<QVKDrawItem> item)
{
    // Setting the same record again skips both the tracker update and the repaint. The comparison
    // is by pointer, so edits inside the record need their own redraw request.
    if (item == m_tracker.item())
        return;
    m_tracker.setItem(std::move(item));
    setNeedsDisplay();
}

void QVDrawView::setFrame(const QRectF& frame)
{
    // Unlike setDrawItem, this asks for no repaint; the caller has to.
    m_frame = frame;
}

void QVDrawView::setSelected(bool on)
{
    m_tracker.setSelected(on);
}

QColor QVDrawView::lineColor() const
{
    // A colour the reader cannot read (it answers the clear colour) would hide the drawing:
    // such a text draws red like a short one.
    const auto& item = drawItem();
    if (item && item->color.size() > 5) {
        const QColor color = qv::colorWithHexString(item->color);
        if (color.isValid() && color.alpha() > 0)
            return color;
    }
    return QColor(255, 0, 0);
}

bool QVDrawView::isDrawing() const
{
    return m_tracker.isDrawing();
}

bool QVDrawView::isPointInLine(const QPointF&) const
{
    return false;
}

qsizetype QVDrawView::indexOfEndPoint(const QPointF& point) const
{
    const auto& item = drawItem();
    return item ? qv::handleIndexAt(item->spotsCoords, point) : -1;
}

QPen QVDrawView::mutPathRefWith(const QColor& color, qint64 lineIndex, qint64 lineWidth)
{
    QPen pen(color, double(lineWidth));
    // Qt's default square cap would lengthen each dash by half the pen width at both ends and eat
    // into the gaps.
    pen.setCapStyle(Qt::FlatCap);
    const QList<double> dashes = qv::dashPattern(lineIndex, lineWidth);
    if (!dashes.isEmpty()) {
        // Qt counts dashes in pen widths; a width of 0 draws one pixel wide.
        const double unit = lineWidth > 0 ? double(lineWidth) : 1.0;
        QList<qreal> pattern;
        for (double d : dashes)
            pattern << d / unit;
        // With lineWidth 2, a dash of 6 points is stored as 3, which Qt multiplies back to 6.
        pen.setDashPattern(pattern);
    }
    return pen;
}

QPen QVDrawView::linePen(bool solid) const
{
    const auto& item = drawItem();
    const qint64 width = item ? item->lineWidth : 1;
    return mutPathRefWith(lineColor(), solid || !item ? 0 : item->lineType, width);
}

void QVDrawView::strokePath(QPainter& painter, const QPainterPath& path, bool solid)
{
    painter.strokePath(path, linePen(solid));
}

QLineF QVDrawView::lineAcrossBounds(const QPointF& a, const QPointF& b) const
{
    const QRectF r = bounds();
    // Equal x values would divide by zero in the slope below.
    if (a.x() == b.x())
        return {QPointF(a.x(), r.top()), QPointF(a.x(), r.bottom())};
    const double k = (b.y() - a.y()) / (b.x() - a.x());
    const double c = a.y() - k * a.x();
    // The ends may lie far above or below the view, and the clip set in paint() cuts them. With a
    // (10, 20) and b (30, 60), k is 2 and c is 0, so a view 100 wide gets the line from (0, 0) to
    // (100, 200).
    return {QPointF(r.left(), k * r.left() + c), QPointF(r.right(), k * r.right() + c)};
}

QPointF QVDrawView::drawnPoint(qsizetype i) const
{
    // The index must exist, so callers check the anchor count or isDrawing() first. Only the right
    // side is limited: with maxXLocation 100, an x of 120 is drawn at 100.
    const auto& c = drawItem()->spotsCoords.at(i);
    return {clampX(c.x), c.y};
}

void QVDrawView::paint(QPainter& painter)
{
    // Thanks to this check, drawRect overrides may dereference drawItem() without testing it.
    if (!drawItem() || m_frame.isEmpty())
        return;
    painter.save();
    // Saved before the flip, because drawImage returns to it to keep images upright.
    m_chartTransform = painter.transform();
    // Combined with the chart's own transform. With a frame at y 50 and 200 high, view y 0 lands
    // on chart y 250 and view y 200 on chart y 50.
    painter.setTransform(QTransform(1, 0, 0, -1, m_frame.x(), m_frame.y() + m_frame.height()), true);
    // Set after the flip because bounds() is in view coordinates; intersecting keeps a clip the
    // chart already set.
    painter.setClipRect(bounds(), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    drawRect(painter);
    painter.restore();
}

void QVDrawView::drawImage(QPainter& painter, const QString& imageName, const QRectF& viewRect)
{
    const QIcon icon = QVSkinThemeManager::shareSkinManager().imageForName(imageName);
    if (icon.isNull())
        return;
    painter.save();
    painter.setTransform(m_chartTransform);
    // The rectangle is converted by hand since the painter is back in chart coordinates; toRect
    // rounds it to whole pixels.
    icon.paint(&painter, toChart(viewRect).toRect());
    painter.restore();
}

void QVDrawView::_drawLittleCircle(QPainter& painter, const QPointF& centre)
{
    if (!selected())
        return;
    drawImage(painter, QStringLiteral("QVStock_draw_endPoint"), qv::handleRect(centre));
}

void QVDrawView::drawToolIcon(QPainter& painter, const QString& imageName)
{
    // Not before the pointer has come over the chart.
    if (!m_hasMousePoint)
        return;
    const QPointF m = mousePoint();
    // y grows upward here, so the icon stands above the pointer.
    const QRectF r(std::min(m.x() - qv::kDrawIconSize / 2, maxXLocation()), m.y(), qv::kDrawIconSize,
                   qv::kDrawIconSize);
    drawImage(painter, imageName, r);
}

QPointF QVDrawView::toView(const QPointF& p) const
{
    return {p.x() - m_frame.x(), m_frame.y() + m_frame.height() - p.y()};
}

QPointF QVDrawView::toChart(const QPointF& p) const
{
    return {p.x() + m_frame.x(), m_frame.y() + m_frame.height() - p.y()};
}

QRectF QVDrawView::toChart(const QRectF& r) const
{
    // The upper edge in view coordinates, y + height, becomes the top-left corner of the chart
    // rectangle. In a frame at y 50 and 200 high, a view rectangle at y 10 and 20 high starts at
    // chart y 220.
    return QRectF(toChart(QPointF(r.x(), r.y() + r.height())), r.size());
}

void QVDrawView::setNeedsDisplay()
{
    // Counts the request even when no chart is attached to repaint.
    ++m_redraws;
    if (m_controlChart)
        m_controlChart->update();
}

bool QVDrawView::mouseDown(const QPointF& chartPoint, int)
{
    if (m_mouseHandlingCounter > 0)
        return false; // a nested press goes on to the chart
    const DrawViewMouseScope scope(m_mouseHandlingCounter);
    m_hasMousePoint = true;
    try {
        const QPointF p = toView(chartPoint);
        using Press = qv::DrawTracker::Press;
        // Ignored and rejected presses are still consumed, without a report or a repaint.
        switch (m_tracker.press(p)) {
        case Press::Ignored:
        case Press::PointRejected:
            return true;
        case Press::PointAdded:
            setNeedsDisplay();
            if (QVDrawViewDataDelegate* d = delegate())
                d->drawViewDidSelectedLine(this);
            return true;
        case Press::Completed:
            // The finished drawing is reported before its selection. The delegate is fetched again
            // for the second report because it is held weakly and the first report may have ended
            // it.
            if (QVDrawViewDataDelegate* d = delegate())
                d->drawViewDragFinished(this);
            setNeedsDisplay();
            if (QVDrawViewDataDelegate* d = delegate())
                d->drawViewDidSelectedLine(this);
            return true;
        case Press::Grabbed:
            if (QVDrawViewDataDelegate* d = delegate())
                d->drawViewDidSelectedLine(this);
            // The cross stands for a grabbed handle, the open hand for the whole drawing; mouseUp
            // resets either.
            if (m_controlChart)
                m_controlChart->setCursor(m_tracker.grabbedHandle() >= 0 ? Qt::CrossCursor : Qt::OpenHandCursor);
            return true;
        case Press::Missed:
            setNeedsDisplay();
            if (QVDrawViewDataDelegate* d = delegate())
                d->drawViewDisSelectedLine(this);
            // False lets the caller offer the click elsewhere.
            return false;
        }
    } catch (const std::exception& e) {
        // After a caught exception the press still counts as handled, since control falls through
        // to the final return true.
        qCWarning(lcDrawView) << "[QVDrawView mouseDown:] 异常捕获：" << e.what();
    }
    return true;
}

bool QVDrawView::mouseDragged(const QPointF& chartPoint)
{
    if (!m_tracker.isTracking())
        return false;
    // A refused position causes no repaint, but the running drag still consumes the event.
    if (m_tracker.drag(toView(chartPoint)).accepted)
        setNeedsDisplay();
    return true;
}

bool QVDrawView::mouseUp(const QPointF& chartPoint)
{
    if (!m_tracker.isTracking())
        return false;
    const bool moved = m_tracker.release(toView(chartPoint));
    if (m_controlChart)
        m_controlChart->unsetCursor();
    // A press and release without movement is not reported as a finished drag.
    if (moved)
        if (QVDrawViewDataDelegate* d = delegate())
            d->drawViewDragFinished(this);
    setNeedsDisplay();
    return true;
}

void QVDrawView::mouseMoved(const QPointF& chartPoint)
{
    // Hovering matters only while anchors are being placed; a finished drawing ignores it and
    // causes no repaints.
    if (!isDrawing())
        return;
    m_hasMousePoint = true;
    m_tracker.hover(toView(chartPoint));
    setNeedsDisplay();
}
