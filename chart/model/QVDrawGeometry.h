#pragma once

// The geometry of the drawing tools, without widgets: how many anchors each tool takes, the hit
// tests of their bodies and end-point handles against the anchors as stored, the ellipse's point
// rule, index refresh, placing and moving anchors within 0..maxXLocation, the dash patterns and
// the fixed boxes of the marks and the text note. View coordinates grow upward (y up). The
// drawing views (chart/drawing) paint from these and run the mouse through them.

#include "chart/model/QVKDrawItem.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <functional>

namespace qv {

// The hit tolerance of every tool's body test.
inline constexpr double kDrawValidRadius = 3.0;
// End-point handles: squares of 8 points centred on an anchor.
inline constexpr double kDrawHandleSize = 8.0;
// Mark images and tool icons: 20 x 20 points.
inline constexpr double kDrawIconSize = 20.0;
// The text note: default box, wrap width, box width, inner and hit margins.
inline constexpr double kNoteDefaultWidth = 180.0;
inline constexpr double kNoteDefaultHeight = 26.0;
inline constexpr double kNoteWrapWidth = 172.0;
inline constexpr double kNoteTextInset = 2.0;
inline constexpr double kNoteHitMargin = 2.0;

// Anchors that complete a drawing of the type (2 for a type without a tool).
int drawPointCount(qint64 drawType);
// Whether the drawing still takes anchors.
bool drawIsPlacing(const QVKDrawItem& item);

// Distance from p to the segment a-b (a when a equals b).
double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b);
// Whether p lies in the rectangle with its left and bottom edges inside, right and top outside
// (rectangles in y-up coordinates: y() is the bottom edge).
bool rectContainsUp(const QRectF& r, const QPointF& p);
// The handle square of an anchor.
QRectF handleRect(const QPointF& centre);
// Index of the first anchor whose handle square holds p; -1 when none.
qsizetype handleIndexAt(const QList<QVDrawCoord>& coords, const QPointF& p);

// The square of an up or down mark: 20 x 20 with its lower-left corner 10 points left of the
// anchor, so it sits above the anchor.
QRectF markSquare(const QPointF& anchor);
// The note's box for a text of the measured height: 180 wide, height + 6 high, 5 right of the
// anchor and centred on its height, origin cut to whole points toward zero.
QRectF noteBox(const QPointF& anchor, double textHeight);

// Whether p hits the body of the drawing (handles aside), taken with the anchors as stored.
// noteTextHeight is the measured height of a note's text (notes only).
bool drawBodyHit(const QVKDrawItem& item, const QPointF& p, double validRadius = kDrawValidRadius,
                 double noteTextHeight = 0);

// The ellipse's point rule (type 7 only): the second point takes the first's y, the third the
// middle x of the first two.
void adjustEditSpots(QVKDrawItem& item);
// Asks each anchor's record index (-1: beyond the chart's data; no lookup: 0). On success the
// indexes are replaced; on any -1 nothing changes and the answer is false.
bool refreshIndexes(QList<QVDrawCoord>& coords, const std::function<qint64(double)>& indexForX);
// Adds an anchor at p (x already clamped by the caller), applies the point rule and refreshes
// the indexes; when indexing fails the anchor is taken back and the answer is false.
bool appendAnchor(QVKDrawItem& item, const QPointF& p, const std::function<qint64(double)>& indexForX);
// Moves every anchor (handle -1) or one by the step. Refused, moving nothing, when any moved x
// would fall below 0 or beyond maxX.
bool moveAnchors(QList<QVDrawCoord>& coords, qsizetype handle, const QPointF& step, double maxX);

// Dash pattern in points (on, off, ...) of a line type at a line width (0 counts as 1); empty
// for solid.
QList<double> dashPattern(qint64 lineType, qint64 lineWidth);
// The ellipse's dashes, scaled by the chart's bar width instead of the line width.
QList<double> ellipseDashPattern(qint64 lineType, double barWidth);

} // namespace qv
