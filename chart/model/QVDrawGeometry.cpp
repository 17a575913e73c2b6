/*
 * Answers where a drawing tool is hit, how its anchors are placed and moved, and how its outline
 * is dashed. drawBodyHit picks the test for the tool's type, and the tests read spotsCoords by
 * position, so the order of the anchors carries meaning. Placing goes through appendAnchor, which
 * applies the ellipse rule and then looks up record indexes. Anchor changes that can be refused
 * are checked before they stick, so a refusal leaves the list as it was.
 */
#include "chart/model/QVDrawGeometry.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Perpendicular distance from p to the line through a with slope k (root in single precision).
double drawToolDistanceToSlopedLine(const QPointF& p, const QPointF& a, double k)
{
    // The slope must be finite, so callers treat vertical lines apart. With a at the origin and k
    // 0.75, the point (0, 5) is 5 / 1.25 = 4 away.
    return std::fabs(k * p.x() - p.y() + (a.y() - k * a.x())) / double(std::sqrt(float(k * k + 1)));
}

bool drawToolSegmentHit(const QVKDrawItem& item, const QPointF& p, double r)
{
    const auto& c = item.spotsCoords;
    return c.size() >= 2 && distanceToSegment(p, c[0].point(), c[1].point()) < r;
}

bool drawToolRadialHit(const QVKDrawItem& item, const QPointF& p, double r)
{
    const auto& c = item.spotsCoords;
    if (c.size() < 2)
        return false;
    const QPointF a = c[0].point(), b = c[1].point();
    double d;
    // Equal x values have no slope; the distance is then purely horizontal.
    if (a.x() == b.x())
        d = std::fabs(a.x() - p.x());
    else
        d = drawToolDistanceToSlopedLine(p, a, (b.y() - a.y()) / (b.x() - a.x()));
    if (d > r)
        return false;
    // The distance above is to the endless line. This keeps the side of the first anchor on which
    // the second lies, the start included.
    return b.x() >= a.x() ? p.x() >= a.x() : p.x() <= a.x();
}

bool drawToolLineHit(const QVKDrawItem& item, const QPointF& p, double r)
{
    const auto& c = item.spotsCoords;
    if (c.size() < 2)
        return false;
    const QPointF a = c[0].point(), b = c[1].point();
    if (a.x() == b.x())
        return std::fabs(a.x() - p.x()) <= r;
    const double k = (b.y() - a.y()) / (b.x() - a.x());
    const double intercept = a.y() - k * a.x();
    return std::fabs(k * p.x() - p.y() + intercept) / std::sqrt(k * k + 1) <= r;
}

bool drawToolHorzLineHit(const QVKDrawItem& item, const QPointF& p, double r)
{
    const auto& c = item.spotsCoords;
    return !c.isEmpty() && std::fabs(p.y() - c[0].y) <= r;
}

bool drawToolParallelHit(const QVKDrawItem& item, const QPointF& p, double r)
{
    const auto& c = item.spotsCoords;
    // The first two anchors set the slope and the third only says where the second line runs. The
    // strip between the lines is no hit.
    if (c.size() < 3)
        return false;
    const QPointF p0 = c[0].point(), p1 = c[1].point(), p2 = c[2].point();
    double d1, d3;
    if (p0.x() == p1.x()) {
        d1 = std::fabs(p.x() - p0.x());
        d3 = std::fabs(p.x() - p2.x());
    } else {
        const double k = (p1.y() - p0.y()) / (p1.x() - p0.x());
        d1 = drawToolDistanceToSlopedLine(p, p0, k);
        d3 = drawToolDistanceToSlopedLine(p, p2, k);
    }
    return d1 <= r || d3 <= r;
}

bool drawToolRectangleHit(const QVKDrawItem& item, const QPointF& p, double r)
{
    const auto& c = item.spotsCoords;
    if (c.size() < 2)
        return false;
    const QPointF p0 = c[0].point(), p1 = c[1].point();
    // The two stored anchors are opposite corners and the other two are derived here. Only the
    // edges count, so a click well inside passes through.
    const QPointF c1(p1.x(), p0.y()), c3(p0.x(), p1.y());
    return distanceToSegment(p, p0, c1) < r || distanceToSegment(p, c1, p1) < r || distanceToSegment(p, p1, c3) < r
        || distanceToSegment(p, c3, p0) < r;
}

bool drawToolCycleHit(const QVKDrawItem& item, const QPointF& p)
{
    const auto& c = item.spotsCoords;
    if (c.size() < 3)
        return false;
    const double x0 = c[0].x, y0 = c[0].y, x1 = c[1].x, x2 = c[2].x, y2 = c[2].y;
    // With all three anchors on one x the ellipse has no width and is tested as a vertical line
    // with its own tolerance.
    if (x0 == x1 && x1 == x2)
        return std::fabs(p.x() - x0) < 1.5;
    // The first two anchors span the horizontal axis and the third gives the half-height, whose
    // sign drops out when squared. For (0, 50), (100, 50), (50, 80) the centre is (50, 50) with
    // half-axes 50 and 30: (50, 80) gives 1 and hits, (50, 65) gives 0.25 and misses. The band is
    // relative, so its thickness in points grows with the ellipse.
    const double a = std::fabs(x1 - x0) / 2;
    const double cx = std::min(x0, x1) + a;
    const double b = y2 - y0;
    const float u = float((p.x() - cx) / a);
    const float w = float((p.y() - y0) / b);
    const float v = u * u + w * w;
    return v >= 0.85f && v <= 1.15f; // NaN and infinity (no height) never hit
}

bool drawToolDeltaHit(const QVKDrawItem& item, const QPointF& p, double r)
{
    const auto& c = item.spotsCoords;
    if (c.size() < 3)
        return false;
    const QPointF a = c[0].point(), b = c[1].point(), d = c[2].point();
    return distanceToSegment(p, a, b) < r || distanceToSegment(p, a, d) < r || distanceToSegment(p, b, d) < r;
}

} // namespace

int drawPointCount(qint64 drawType)
{
    switch (drawType) {
    case QVKDrawItem::kHorzLine:
    case QVKDrawItem::kUp:
    case QVKDrawItem::kDown:
    case QVKDrawItem::kText:
        return 1;
    case QVKDrawItem::kParallel:
    case QVKDrawItem::kCycle:
    case QVKDrawItem::kDelta:
        return 3;
    default:
        return 2;
    }
}

bool drawIsPlacing(const QVKDrawItem& item)
{
    // The anchor count is the whole state: a drawing counts as finished once it holds enough
    // anchors for its type, with no separate flag to keep in step.
    return item.spotsCoords.size() < drawPointCount(item.drawType);
}

double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    QPointF nearest;
    if (len2 == 0) {
        nearest = a;
    } else {
        // t is how far along a-b the foot of the perpendicular falls, and beyond either end the
        // end itself is nearest. From (0, 0) to (10, 0), the point (13, 4) gives t = 1.3, so the
        // distance is to b: 5.
        const double t = QPointF::dotProduct(p - a, d) / len2;
        nearest = t < 0 ? a : t > 1 ? b : a + t * d;
    }
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

bool rectContainsUp(const QRectF& r, const QPointF& p)
{
    // QRectF::contains also takes the right and top edges, hence the test by hand. A handle
    // centred on (10, 10) holds x = 6 but not x = 14.
    return p.x() >= r.x() && p.x() < r.x() + r.width() && p.y() >= r.y() && p.y() < r.y() + r.height();
}

QRectF handleRect(const QPointF& centre)
{
    const double h = kDrawHandleSize / 2;
    return {centre.x() - h, centre.y() - h, kDrawHandleSize, kDrawHandleSize};
}

qsizetype handleIndexAt(const QList<QVDrawCoord>& coords, const QPointF& p)
{
    // Where handles overlap, the earlier anchor wins.
    for (qsizetype i = 0; i < coords.size(); ++i)
        if (rectContainsUp(handleRect(coords[i].point()), p))
            return i;
    return -1;
}

QRectF markSquare(const QPointF& anchor)
{
    return {anchor.x() - kDrawIconSize / 2, anchor.y(), kDrawIconSize, kDrawIconSize};
}

QRectF noteBox(const QPointF& anchor, double textHeight)
{
    const double h = textHeight + 6;
    // For an anchor at (100.7, 50.2) and a text 14 high, the box starts at (105, 40) and is 180 by
    // 20.
    return {std::trunc(anchor.x() + 5), std::trunc(anchor.y() - h / 2), kNoteDefaultWidth, h};
}

bool drawBodyHit(const QVKDrawItem& item, const QPointF& p, double r, double noteTextHeight)
{
    // An unfinished drawing misses here, because the tests check that they have the anchors they
    // need before reading them.
    switch (item.drawType) {
    case QVKDrawItem::kSegment:
        return drawToolSegmentHit(item, p, r);
    case QVKDrawItem::kRadial:
        return drawToolRadialHit(item, p, r);
    case QVKDrawItem::kLine:
        return drawToolLineHit(item, p, r);
    case QVKDrawItem::kHorzLine:
        return drawToolHorzLineHit(item, p, r);
    case QVKDrawItem::kParallel:
        return drawToolParallelHit(item, p, r);
    case QVKDrawItem::kRectangle:
        return drawToolRectangleHit(item, p, r);
    case QVKDrawItem::kCycle:
        return drawToolCycleHit(item, p);
    case QVKDrawItem::kDelta:
        return drawToolDeltaHit(item, p, r);
    case QVKDrawItem::kUp:
    case QVKDrawItem::kDown:
        return !item.spotsCoords.isEmpty() && rectContainsUp(markSquare(item.spotsCoords[0].point()), p);
    case QVKDrawItem::kText:
        return !item.spotsCoords.isEmpty()
            && rectContainsUp(noteBox(item.spotsCoords[0].point(), noteTextHeight)
                                  .adjusted(-kNoteHitMargin, -kNoteHitMargin, kNoteHitMargin, kNoteHitMargin),
                              p);
    default:
        return false;
    }
}

void adjustEditSpots(QVKDrawItem& item)
{
    if (item.drawType != QVKDrawItem::kCycle)
        return;
    // Runs on partly placed ellipses too, hence the size checks. With anchors (0, 50), (100, 70)
    // and (30, 80), the second becomes (100, 50) and the third (50, 80).
    auto& c = item.spotsCoords;
    if (c.size() >= 2)
        c[1].y = c[0].y;
    if (c.size() >= 3)
        c[2].x = (c[0].x + c[1].x) / 2;
}

bool refreshIndexes(QList<QVDrawCoord>& coords, const std::function<qint64(double)>& indexForX)
{
    // Answers are collected first and stored only when the last lookup has succeeded, so indexes
    // from two lookups never mix.
    QList<qint64> answers;
    answers.reserve(coords.size());
    for (const QVDrawCoord& c : coords) {
        const qint64 index = indexForX ? indexForX(c.x) : 0;
        if (index == -1)
            return false;
        answers << index;
    }
    for (qsizetype i = 0; i < coords.size(); ++i)
        coords[i].index = answers[i];
    return true;
}

bool appendAnchor(QVKDrawItem& item, const QPointF& p, const std::function<qint64(double)>& indexForX)
{
    item.spotsCoords << QVDrawCoord{p.x(), p.y(), QVDrawCoord::kNoIndex};
    // The rule can shift the new anchor's x, so it must run before the indexes are looked up from
    // x.
    adjustEditSpots(item);
    if (!refreshIndexes(item.spotsCoords, indexForX)) {
        item.spotsCoords.removeLast();
        return false;
    }
    return true;
}

bool moveAnchors(QList<QVDrawCoord>& coords, qsizetype handle, const QPointF& step, double maxX)
{
    // A negative handle selects the full list, any other a range of one.
    const qsizetype from = handle < 0 ? 0 : handle;
    const qsizetype to = handle < 0 ? coords.size() : std::min(handle + 1, coords.size());
    // The full range is checked before anything moves, otherwise a shape could be bent at the
    // border. Anchors at x 5 and 40 with a step of -10 both stay, since the first would reach -5.
    // Only x is limited; y may leave the price area.
    for (qsizetype i = from; i < to; ++i) {
        const double x = coords[i].x + step.x();
        if (x < 0 || x > maxX)
            return false;
    }
    for (qsizetype i = from; i < to; ++i) {
        coords[i].x += step.x();
        coords[i].y += step.y();
    }
    return true;
}

QList<double> dashPattern(qint64 lineType, qint64 lineWidth)
{
    // Dashes scale with the pen: type 2 at width 2 gives 4 on, 4 off. Types not listed share the
    // long-dash default.
    const double w = lineWidth == 0 ? 1.0 : double(lineWidth);
    switch (lineType) {
    case 0:
        return {};
    case 2:
        return {2 * w, 2 * w};
    case 3:
        return {6 * w, 2 * w, 2 * w, 2 * w};
    default:
        return {6 * w, 2 * w};
    }
}

QList<double> ellipseDashPattern(qint64 lineType, double k)
{
    switch (lineType) {
    case 0:
        return {};
    case 2:
        return {4 * k, 4 * k};
    case 3:
        return {6 * k, 3 * k, 2 * k, 2 * k};
    default:
        return {6 * k, 2 * k};
    }
}

} // namespace qv
