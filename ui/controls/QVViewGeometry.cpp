/*
 * Gives widgets frame, bounds, tag and stacking helpers as free functions that accept a null
 * widget, for which getters answer zero, empty or the "no tag" value and setters do nothing. Frame
 * setters all end in setOrigin or setSize, where fractions are rounded to whole pixels. The bounds
 * origin and the tag have no counterpart in QWidget, so they are stored as dynamic properties on
 * the widget itself.
 */
#include "ui/controls/QVViewGeometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace qv {

namespace {
constexpr const char* kTagProperty = "qvViewTag";
constexpr const char* kBoundsOriginProperty = "qvBoundsOrigin";

int px(double v)
{
    // Halves round away from zero: 10.5 becomes 11 and -10.5 becomes -11.
    return static_cast<int>(std::lround(v));
}
} // namespace

double MinX(const QWidget* view) { return view ? view->x() : 0.0; }
// This is x plus width, one more than QRect::right() gives for the same geometry.
double MaxX(const QWidget* view) { return view ? view->x() + view->width() : 0.0; }
double MinY(const QWidget* view) { return view ? view->y() : 0.0; }
double MaxY(const QWidget* view) { return view ? view->y() + view->height() : 0.0; }
double CenterFrameX(const QWidget* view) { return view ? view->x() + view->width() * 0.5 : 0.0; }
double CenterFrameY(const QWidget* view) { return view ? view->y() + view->height() * 0.5 : 0.0; }
double CenterBoundsX(const QWidget* view) { return view ? boundsOrigin(view).x() + view->width() * 0.5 : 0.0; }
double CenterBoundsY(const QWidget* view) { return view ? boundsOrigin(view).y() + view->height() * 0.5 : 0.0; }
double Width(const QWidget* view) { return view ? view->width() : 0.0; }
double Height(const QWidget* view) { return view ? view->height() : 0.0; }
QSizeF Size(const QWidget* view) { return view ? QSizeF(view->size()) : QSizeF(); }
QPointF Origin(const QWidget* view) { return view ? QPointF(view->pos()) : QPointF(); }

void setOrigin(QWidget* view, const QPointF& v)
{
    if (view)
        view->move(px(v.x()), px(v.y()));
}

void setSize(QWidget* view, const QSizeF& v)
{
    // QWidget::resize keeps to the widget's minimum and maximum size, so the result can differ
    // from v.
    if (view)
        view->resize(px(v.width()), px(v.height()));
}

void setMinX(QWidget* view, double v) { setOrigin(view, QPointF(v, MinY(view))); }
// The current width decides the origin: at width 80, v = 200 puts x at 120. When both change, set
// the width first.
void setMaxX(QWidget* view, double v) { setOrigin(view, QPointF(v - Width(view), MinY(view))); }
void setMinY(QWidget* view, double v) { setOrigin(view, QPointF(MinX(view), v)); }
void setMaxY(QWidget* view, double v) { setOrigin(view, QPointF(MinX(view), v - Height(view))); }
void setCenterFrameX(QWidget* view, double v) { setOrigin(view, QPointF(v - Width(view) * 0.5, MinY(view))); }
void setCenterFrameY(QWidget* view, double v) { setOrigin(view, QPointF(MinX(view), v - Height(view) * 0.5)); }
void setWidth(QWidget* view, double v) { setSize(view, QSizeF(v, Height(view))); }
void setHeight(QWidget* view, double v) { setSize(view, QSizeF(Width(view), v)); }

QPointF boundsOrigin(const QWidget* view)
{
    return view ? view->property(kBoundsOriginProperty).toPointF() : QPointF();
}

void setBoundsOrigin(QWidget* view, const QPointF& origin)
{
    if (!view)
        return;
    // The step is the difference of the two rounded origins, not a rounded difference, so small
    // shifts do not add up to drift. Going from 0 to 0.4 moves nothing, and from 0.4 to 0.8 moves
    // the children by one pixel.
    const QPoint delta = origin.toPoint() - boundsOrigin(view).toPoint();
    // Stored even when the children stay put, so the fraction counts in the next call.
    view->setProperty(kBoundsOriginProperty, origin);
    if (delta.isNull())
        return;
    for (QObject* child : view->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Child windows are skipped because their position is in screen coordinates. For the
        // others, shifting the origin from y 0 to 30 takes a child at 50 up to 20.
        if (widget && !widget->isWindow())
            widget->move(widget->pos() - delta);
    }
    view->update();
}

void setCenterBoundsX(QWidget* view, double v)
{
    if (view)
        setBoundsOrigin(view, QPointF(v - Width(view) * 0.5, boundsOrigin(view).y()));
}

void setCenterBoundsY(QWidget* view, double v)
{
    if (view)
        setBoundsOrigin(view, QPointF(boundsOrigin(view).x(), v - Height(view) * 0.5));
}

void bringSubviewToFront(QWidget* view, QWidget* subview)
{
    // Without the parent check, raise() would restack the widget among the children of some other
    // parent.
    if (view && subview && subview->parentWidget() == view)
        subview->raise();
}

void sendSubviewToBack(QWidget* view, QWidget* subview)
{
    if (view && subview && subview->parentWidget() == view)
        subview->lower();
}

qint64 viewTag(const QWidget* view)
{
    if (!view)
        return kNoViewTag;
    const QVariant tag = view->property(kTagProperty);
    // Validity is tested rather than the value, so a tag of 0 counts as set.
    return tag.isValid() ? tag.toLongLong() : kNoViewTag;
}

void setViewTag(QWidget* view, qint64 tag)
{
    if (view)
        view->setProperty(kTagProperty, tag);
}

QWidget* viewWithTag(QWidget* view, qint64 tag)
{
    if (!view)
        return nullptr;
    // A search for -1 matches the first widget without a tag, which may be the starting one.
    if (viewTag(view) == tag)
        return view;
    // Qt reorders this list when children are raised or lowered, so with duplicate tags the
    // stacking helpers can change which widget is found.
    for (QObject* child : view->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow())
            continue;
        if (QWidget* found = viewWithTag(widget, tag))
            return found;
    }
    return nullptr;
}

void drawLine(QPainter& painter, const QPointF& start, const QPointF& end, const QColor& color, double lineWidth,
              bool isDash)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(color, lineWidth);
    // A flat cap ends each dash at its exact length; other caps would reach into the gaps.
    pen.setCapStyle(Qt::FlatCap);
    if (isDash) {
        // Dash lengths are in units of the pen width.
        const double unit = lineWidth > 0 ? lineWidth : 1.0;
        pen.setDashPattern({3.0 / unit, 3.0 / unit});
        pen.setDashOffset(0);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath path(start);
    path.lineTo(end);
    painter.drawPath(path);
    painter.restore();
}

} // namespace qv
