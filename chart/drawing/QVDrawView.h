#pragma once

// The base of every chart drawing: a light item, not a widget. Its chart creates one per drawing
// record (drawViewWithFrame picks the tool's class by drawType), gives it the chart's price area
// as frame and the chart's mapping data, paints it in its own paint pass and hands it the mouse.
// The view runs the mouse work (placing anchor by anchor, selecting, moving the drawing or
// dragging a handle within 0..maxXLocation, through qv::DrawTracker), draws end-point handles
// and strokes in the record's style; the tools add their anchor count, hit test and figure.
// Coordinates of the view grow upward from the frame's bottom-left corner. Owned by its chart;
// the chart (controlChart, delegate) is held weakly. Main thread only.

#include "chart/model/QVDrawTracker.h"
#include "chart/model/QVKDrawItem.h"
#include "ui/common/WeakDelegate.h"

#include <QColor>
#include <QLineF>
#include <QPainterPath>
#include <QPen>
#include <QPointer>
#include <QRectF>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <memory>

class QPainter;
class QVDrawView;

// The chart behind its drawings: index lookup, spot conversion and the selection reports.
class QVDrawViewDataDelegate {
public:
    virtual ~QVDrawViewDataDelegate() = default;
    // The record index under x (view coordinates); -1 when x lies beyond the chart's data.
    virtual qint64 drawViewIndexWithOffset(QVDrawView* view, double x) = 0;
    // The x of that record's centre.
    virtual double drawViewOffstAtIndex(QVDrawView* view, qint64 index) = 0;
    // The drawing became the selected one, or got a new anchor.
    virtual void drawViewDidSelectedLine(QVDrawView*) {}
    // A click missed the drawing.
    virtual void drawViewDisSelectedLine(QVDrawView*) {}
    // A drawing was completed or moved: the chart redraws and saves.
    virtual void drawViewDragFinished(QVDrawView*) {}
    // Rewrites the record's spots (date text and price) from its anchors (the chart's
    // changeDrawSpots).
    virtual void changeDrawSpots(QVKDrawItem&) {}
};

class QVDrawView {
public:
    // A view of the class the record's drawType selects (1 segment ... 11 text note; any other
    // value this base view, which draws nothing and is never hit), with the record attached.
    static std::unique_ptr<QVDrawView> drawViewWithFrame(const QRectF& frame, std::shared_ptr<QVKDrawItem> item);

    QVDrawView();
    virtual ~QVDrawView();
    QVDrawView(const QVDrawView&) = delete;
    QVDrawView& operator=(const QVDrawView&) = delete;

    const std::shared_ptr<QVKDrawItem>& drawItem() const { return m_tracker.item(); }
    void setDrawItem(std::shared_ptr<QVKDrawItem> item);

    // The chart's price area in the chart widget's coordinates (y down).
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF& frame);
    // The view's own rectangle: origin 0, y up.
    QRectF bounds() const { return {0, 0, m_frame.width(), m_frame.height()}; }

    QWidget* controlChart() const { return m_controlChart; }
    void setControlChart(QWidget* chart) { m_controlChart = chart; }
    QVDrawViewDataDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QVDrawViewDataDelegate* delegate) { m_delegate = delegate; }

    double maxXLocation() const { return m_tracker.maxXLocation; }
    void setMaxXLocation(double x) { m_tracker.maxXLocation = x; }
    quint64 recordsCount() const { return m_tracker.recordsCount; }
    void setRecordsCount(quint64 count) { m_tracker.recordsCount = count; }
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double v) { m_maxValue = v; }
    double minValue() const { return m_minValue; }
    void setMinValue(double v) { m_minValue = v; }
    double kLineWidth() const { return m_kLineWidth; }
    void setKLineWidth(double w) { m_kLineWidth = w; }
    double validRadius() const { return m_tracker.validRadius; }
    bool selected() const { return m_tracker.selected(); }
    void setSelected(bool on);
    QPointF beginPoint() const { return m_tracker.beginPoint(); }
    void setBeginPoint(const QPointF& p) { m_tracker.setBeginPoint(p); }
    bool isDrawDragging() const { return m_tracker.isDrawDragging(); }
    bool isTracking() const { return m_tracker.isTracking(); }

    // The record's colour when longer than five characters and readable, otherwise red.
    QColor lineColor() const;
    // Whether the drawing still takes anchors (the base: fewer than 2).
    virtual bool isDrawing() const;
    // Whether a point (view coordinates) hits the drawing's body; the base never is.
    virtual bool isPointInLine(const QPointF& point) const;
    // The handle under a point, -1 when none (the earlier anchor wins).
    qsizetype indexOfEndPoint(const QPointF& point) const;
    static QRectF _dragRectWithPoint(const QPointF& point) { return qv::handleRect(point); }
    static double distanceFromPointToSegmentLine(const QPointF& p, const QPointF& a, const QPointF& b)
    {
        return qv::distanceToSegment(p, a, b);
    }
    // A pen of the colour and width with the line type's dashes (points, as Qt's pen units).
    static QPen mutPathRefWith(const QColor& color, qint64 lineIndex, qint64 lineWidth);

    // Paints the drawing over the chart (painter in the chart widget's coordinates).
    void paint(QPainter& painter);

    // The mouse, in the chart widget's coordinates. mouseDown answers false when the click goes
    // on to the chart (it missed a finished drawing, or the drawing ignores clicks).
    virtual bool mouseDown(const QPointF& chartPoint, int clickCount);
    // While a drag runs: moves the drawing or its handle; answers whether it ran.
    bool mouseDragged(const QPointF& chartPoint);
    bool mouseUp(const QPointF& chartPoint);
    void mouseMoved(const QPointF& chartPoint);

    // Coordinates: chart widget <-> view.
    QPointF toView(const QPointF& chartPoint) const;
    QPointF toChart(const QPointF& viewPoint) const;
    QRectF toChart(const QRectF& viewRect) const;

    // The anchors clamped to maxXLocation, as drawn.
    QPointF drawnPoint(qsizetype i) const;

    // The redraw requests the view made (a chart repaint each).
    int redrawRequests() const { return m_redraws; }

protected:
    // The figure: while placing the tool's edit look, else the finished shape.
    virtual void drawRect(QPainter&) {}
    // Handles show only on a selected drawing: the image "QVStock_draw_endPoint" 8 x 8.
    void _drawLittleCircle(QPainter& painter, const QPointF& centre);
    // The tool's icon 20 x 20 at the mouse, 10 points left of it, before the first anchor.
    void drawToolIcon(QPainter& painter, const QString& imageName);
    // A skin image into a rectangle of view coordinates.
    void drawImage(QPainter& painter, const QString& imageName, const QRectF& viewRect);
    // Strokes a path of view coordinates in the record's colour, width and line type.
    void strokePath(QPainter& painter, const QPainterPath& path, bool solid = false);
    QPen linePen(bool solid = false) const;
    // The line through a and b across the whole view (vertical when they share x).
    QLineF lineAcrossBounds(const QPointF& a, const QPointF& b) const;
    double clampX(double x) const { return std::min(x, maxXLocation()); }
    // The mouse point while placing (x clamped).
    QPointF mousePoint() const { return beginPoint(); }
    void setNeedsDisplay();
    // The painter's transform of the chart widget (painting runs in view coordinates).
    const QTransform& chartTransform() const { return m_chartTransform; }

    qv::DrawTracker m_tracker;

private:
    void initSet();

    QRectF m_frame;
    QPointer<QWidget> m_controlChart;
    qv::WeakDelegate<QVDrawViewDataDelegate> m_delegate;
    double m_maxValue;
    double m_minValue;
    double m_kLineWidth = 0;
    QTransform m_chartTransform;
    int m_mouseHandlingCounter = 0;
    int m_redraws = 0;
    bool m_hasMousePoint = false;
};
