#pragma once

#include "analysis/model/ccass/QVHoldingHistoryChartModel.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVScrollView.h"

#include <optional>

// What the holding history chart tells its owner about the record the value panel should show.
class QVHoldingHistoryChartDelegate {
public:
    virtual ~QVHoldingHistoryChartDelegate() = default;
    // The record under the crosshair.
    virtual void chartViewMoveInModel(const Shareholding& record) { (void)record; }
    // The newest record (null for an empty chart): at every reload, when the pointer leaves and
    // when the crosshair is switched on.
    virtual void chartViewMoveOutModel(const Shareholding* record) { (void)record; }
    // A scroll stopped near the oldest loaded date.
    virtual void chartViewShouldLoadMoreData() {}
};

// The holding history bar chart of one participant in one security: a horizontally scrolling
// document with one slot per holding date (oldest left), the day's change as a bar around a zero
// line in the strip at the bottom, and the holding percentage (right axis) and closing price
// (left axis) as lines above it, each scale fitted to the dates in view after every scroll. A
// dashed crosshair follows the pointer over the plot, snaps to the record under it and reports
// it; a double click switches the crosshair off or on (kept per account). Dragging scrolls. The
// chart's controller (QVHoldingHistoryChartVC) owns it. Main thread only.
class QVHoldingHistoryChart : public QVScrollView, public QVScrollViewDelegate {
    Q_OBJECT
public:
    static inline const QString kHiddenLinesKey = QStringLiteral("kHiddenLinesKey");

    explicit QVHoldingHistoryChart(QWidget* parent = nullptr);
    ~QVHoldingHistoryChart() override;

    // Held weakly when it is a QObject.
    void setMoveDelegate(QVHoldingHistoryChartDelegate* delegate) { m_moveDelegate.set(delegate); }
    QVHoldingHistoryChartDelegate* moveDelegate() const { return m_moveDelegate.get(); }

    // Replaces the records (already in date order, oldest first) and rebuilds.
    void setHoldingList(const QList<Shareholding>& records);
    const QList<Shareholding>& holdingList() const { return m_model.holdingList(); }
    // Full rebuild: the scales' size, the document, the scroll position and the visible part.
    void reloadData();

    const QVHoldingHistoryChartModel& model() const { return m_model; }

    // ---- crosshair
    bool hiddenLines() const { return m_hiddenLines; }
    // Switches the crosshair off (true) or on; on places it and reports the hovered record, then
    // the newest one.
    void updateTipsLine(bool hidden);
    bool isMouseEnter() const { return m_isMouseEnter; }
    // Whether the seven hover elements exist and are on screen.
    bool hoverElementsShown() const { return m_hoverCreated && m_hoverVisible; }
    // Where the hover elements were last placed (nothing before their first placement).
    std::optional<double> horizontalLineY() const { return m_hLineY; }
    const std::optional<QVHoldingHistoryChartModel::Snap>& snap() const { return m_snap; }
    QString closeTipText() const { return m_closeTip; }
    QString ratioTipText() const { return m_ratioTip; }

    // A point of the chart's own coordinates (from its bottom-left corner, y up) in the
    // viewport's coordinates.
    QPointF toViewport(const QPointF& chartPoint) const;
    QRectF toViewport(const QRectF& chartRect) const;
    // The area the pointer is tracked in, in viewport coordinates.
    QRectF trackingRect() const;

    void scrollViewDidScroll(QVScrollView* scrollView) override;
    void scrollViewScrollDidEnd(QVScrollView* scrollView) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // A vertical wheel scrolls the dates (the chart has nothing to scroll vertically).
    void wheelEvent(QWheelEvent* event) override;
    using QVScrollView::mouseMoveEvent; // Qt's handler, beside the pointer step of the same name

private:
    void drawVisible();
    void pointerMoved(const QPointF& viewportPos);
    void mouseEntered();
    void mouseExited();
    void mouseMoveEvent();
    void reportMoveOut();
    double visibleX() const { return double(contentOffset().x()); }
    void paintCrosshair(class QPainter& p);

    QVHoldingHistoryChartModel m_model;
    qv::WeakDelegate<QVHoldingHistoryChartDelegate> m_moveDelegate;
    QSize m_currentViewSize;
    bool m_hiddenLines = false;
    bool m_isMouseEnter = false;
    bool m_hoverCreated = false;
    bool m_hoverVisible = false;
    // Pointer relative to the bottom-left of the plot area, and its x in the document less the
    // left margin.
    QPointF m_mousePoint;
    double m_mouseDocumentX = 0;
    QPointF m_lastViewportPos;
    std::optional<double> m_hLineY;
    double m_tipY = 0;
    QString m_closeTip = QStringLiteral("--");
    QString m_ratioTip = QStringLiteral("--");
    std::optional<QVHoldingHistoryChartModel::Snap> m_snap;
    bool m_dragging = false;
    double m_pressX = 0;
    int m_pressOffset = 0;
};
