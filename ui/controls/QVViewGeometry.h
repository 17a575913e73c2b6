#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

class QPainter;
class QWidget;

// Frame arithmetic, stacking order, tags and line drawing for any widget. Frames are the
// widget's geometry in its parent (origin top-left, y down); values are in points.
namespace qv {

double MinX(const QWidget* view);
double MaxX(const QWidget* view);
double MinY(const QWidget* view);
double MaxY(const QWidget* view);
double CenterFrameX(const QWidget* view);
double CenterFrameY(const QWidget* view);
// The middle of the bounds: the bounds origin plus half the frame's width or height.
double CenterBoundsX(const QWidget* view);
double CenterBoundsY(const QWidget* view);
double Width(const QWidget* view);
double Height(const QWidget* view);
QSizeF Size(const QWidget* view);
QPointF Origin(const QWidget* view);

// Each setter moves the origin or changes the size only, never both.
void setMinX(QWidget* view, double v);           // origin x = v
void setMaxX(QWidget* view, double v);           // origin x = v - width
void setMinY(QWidget* view, double v);           // origin y = v
void setMaxY(QWidget* view, double v);           // origin y = v - height
void setCenterFrameX(QWidget* view, double v);   // origin x = v - width / 2
void setCenterFrameY(QWidget* view, double v);   // origin y = v - height / 2
void setWidth(QWidget* view, double v);
void setHeight(QWidget* view, double v);
void setSize(QWidget* view, const QSizeF& v);
void setOrigin(QWidget* view, const QPointF& v);
// A widget's bounds origin is (0, 0) until one of these shifts it: the content (its children)
// then moves by the opposite amount, as when a view scrolls its own coordinate system.
QPointF boundsOrigin(const QWidget* view);
void setBoundsOrigin(QWidget* view, const QPointF& origin);
void setCenterBoundsX(QWidget* view, double v);  // bounds origin x = v - width / 2
void setCenterBoundsY(QWidget* view, double v);  // bounds origin y = v - height / 2

// Raises `subview` above (or lowers it below) its siblings when `view` is its parent; does
// nothing for a null subview or one that belongs to another parent.
void bringSubviewToFront(QWidget* view, QWidget* subview);
void sendSubviewToBack(QWidget* view, QWidget* subview);

// Tags: a widget has the tag -1 until one is set. viewWithTag answers `view` itself or the
// first descendant (depth first, in child order) with the tag, or null.
inline constexpr qint64 kNoViewTag = -1;
qint64 viewTag(const QWidget* view);
void setViewTag(QWidget* view, qint64 tag);
QWidget* viewWithTag(QWidget* view, qint64 tag);

// Strokes a straight anti-aliased line; dashed lines draw 3 points and leave 3 points out,
// starting at `start`. The painter's state is kept.
void drawLine(QPainter& painter, const QPointF& start, const QPointF& end, const QColor& color, double lineWidth,
              bool isDash);

} // namespace qv
