/*
 * Runs one drawing's mouse work as a small state machine over the shared item. While anchors are
 * missing, press adds them; afterwards press looks for a handle or the body and starts tracking,
 * drag shifts the anchors, and release ends it. Changed anchors get fresh record indexes before
 * changeSpots rewrites the stored spots.
 */
#include "chart/model/QVDrawTracker.h"

#include <algorithm>

namespace qv {

void DrawTracker::setItem(std::shared_ptr<QVKDrawItem> item)
{
    m_item = std::move(item);
    m_tracking = false;
    m_dragging = false;
    m_preDx = m_preDy = 0;
    if (m_item)
        m_beginPoint = m_item->beginPoint;
}

void DrawTracker::setSelected(bool on)
{
    if (m_item)
        m_item->selected = on;
}

void DrawTracker::setBeginPoint(const QPointF& p)
{
    m_beginPoint = p;
    if (m_item)
        m_item->beginPoint = p;
}

bool DrawTracker::hits(const QPointF& p) const
{
    if (hitBody)
        return hitBody(p);
    // Needs an item; press checks for one before calling.
    return drawBodyHit(*m_item, p, validRadius);
}

DrawTracker::Press DrawTracker::press(const QPointF& p)
{
    if (recordsCount == 0 || !m_item)
        return Press::Ignored;
    setBeginPoint(QPointF(std::min(p.x(), maxXLocation), p.y()));
    if (isDrawing()) {
        setSelected(true);
        if (!appendAnchor(*m_item, m_beginPoint, indexForX))
            return Press::PointRejected;
        // Keeps one spot per anchor: drawChangeSpots writes nothing when the two lists differ in
        // length.
        m_item->spotsArray << Spot();
        if (changeSpots)
            changeSpots(*m_item);
        return isDrawing() ? Press::PointAdded : Press::Completed;
    }
    // Handles come before the body, so a press on a corner reshapes the drawing instead of moving
    // it.
    const qsizetype handle = handleIndexAt(m_item->spotsCoords, m_beginPoint);
    if (handle < 0 && !hits(m_beginPoint)) {
        setSelected(false);
        return Press::Missed;
    }
    setSelected(true);
    m_handle = handle;
    m_tracking = true;
    m_preDx = m_preDy = 0;
    return Press::Grabbed;
}

void DrawTracker::hover(const QPointF& p)
{
    if (isDrawing())
        setBeginPoint(QPointF(std::min(p.x(), maxXLocation), p.y()));
}

DrawTracker::Step DrawTracker::drag(const QPointF& q)
{
    Step step;
    if (!m_tracking || !m_item)
        return step;
    const double dx = std::min(q.x(), maxXLocation) - m_beginPoint.x();
    const double dy = q.y() - m_beginPoint.y();
    // Displacements count from the press, so only the part not yet applied is passed on: moving 10
    // and then 15 gives steps of 10 and 5. A refused step stays unrecorded and is included in the
    // next one.
    if (!moveAnchors(m_item->spotsCoords, m_handle, QPointF(dx - m_preDx, dy - m_preDy), maxXLocation))
        return step;
    if (m_handle >= 0)
        adjustEditSpots(*m_item);
    step.accepted = true;
    m_preDx = dx;
    m_preDy = dy;
    if (dx != 0 || dy != 0) {
        m_dragging = true;
        if (refreshIndexes(m_item->spotsCoords, indexForX)) {
            step.converted = true;
            if (changeSpots)
                changeSpots(*m_item);
        }
    }
    return step;
}

bool DrawTracker::release(const QPointF& q)
{
    if (!m_tracking)
        return false;
    // Applies the last stretch up to the release point; it must precede clearing m_tracking, or
    // drag would do nothing.
    drag(q);
    const double dx = std::min(q.x(), maxXLocation) - m_beginPoint.x();
    const double dy = q.y() - m_beginPoint.y();
    m_tracking = false;
    m_dragging = false;
    m_preDx = m_preDy = 0;
    m_handle = -1;
    return dx != 0 || dy != 0;
}

} // namespace qv
