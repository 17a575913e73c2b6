#pragma once

// The mouse work of one drawing, without widgets: placing a new drawing anchor by anchor,
// selecting it, moving it whole or dragging one handle, with every x kept within
// 0..maxXLocation. The drawing view feeds it presses, drags and releases in its own coordinates
// (y up) and turns the answers into its delegate's reports; the chart answers the record index
// under an x and turns anchors into stored spots.

#include "chart/model/QVDrawGeometry.h"
#include "chart/model/QVKDrawItem.h"

#include <QPointF>

#include <functional>
#include <memory>

namespace qv {

class DrawTracker {
public:
    enum class Press {
        Ignored,       // no records, or no record: nothing at all happens
        PointRejected, // placing: the chart could not index the point; nothing added
        PointAdded,    // placing: one more anchor, still incomplete
        Completed,     // placing: the last anchor; the drawing is complete
        Grabbed,       // a complete drawing was hit: a move (or handle drag) starts
        Missed,        // a complete drawing was missed: deselected, the click goes on
    };
    struct Step {
        bool accepted = false;  // the anchors moved
        bool converted = false; // and the spots were rewritten
    };

    void setItem(std::shared_ptr<QVKDrawItem> item);
    const std::shared_ptr<QVKDrawItem>& item() const { return m_item; }

    double maxXLocation = 0;
    quint64 recordsCount = 0;
    double validRadius = kDrawValidRadius;
    // The record index under an x; -1 beyond the chart's data. Without it every index is 0.
    std::function<qint64(double)> indexForX;
    // Rewrites the record's spots from its anchors (the chart's changeDrawSpots).
    std::function<void(QVKDrawItem&)> changeSpots;
    // The body hit test; without it the geometry's own (notes measured with no text).
    std::function<bool(const QPointF&)> hitBody;

    bool selected() const { return m_item && m_item->selected; }
    void setSelected(bool on);
    QPointF beginPoint() const { return m_beginPoint; }
    void setBeginPoint(const QPointF& p);
    bool isDrawing() const { return m_item && drawIsPlacing(*m_item); }
    bool isDrawDragging() const { return m_dragging; }
    bool isTracking() const { return m_tracking; }
    // The handle being dragged, -1 for the whole drawing (only while tracking).
    qsizetype grabbedHandle() const { return m_handle; }

    Press press(const QPointF& p);
    // The mouse while placing: the rubber band follows it (x clamped).
    void hover(const QPointF& p);
    Step drag(const QPointF& p);
    // Ends a drag; true when the drawing moved (the total displacement is not zero).
    bool release(const QPointF& p);

private:
    bool hits(const QPointF& p) const;

    std::shared_ptr<QVKDrawItem> m_item;
    QPointF m_beginPoint;
    double m_preDx = 0;
    double m_preDy = 0;
    qsizetype m_handle = -1;
    bool m_tracking = false;
    bool m_dragging = false;
};

} // namespace qv
