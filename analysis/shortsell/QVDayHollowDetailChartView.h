#pragma once

#include "analysis/model/buyback/QVShortSellChartLayout.h"
#include "ui/controls/QVBaseView.h"

#include <QLineF>
#include <QPointer>

#include <optional>

class QVLabel;
class QVStockIndicatorView;
class QVDayHollowDetailInfoView;

// The short-selling history chart of one Hong Kong stock: quantity bars in a lower band, the
// closing price (left axis) and the short-selling ratio (right axis) as lines above, a legend bar
// on top and the first and last days below. Type 0 draws daily turnover records, type 1 weekly
// outstanding positions. The full presentation shows the legend's values and updates them while
// hovering; the compact one (the stock page's panels) shows names only and a floating info box.
// Hovering the line band shows a dashed crosshair, tips at the pointer's height and markers on
// the nearest record. Geometry comes from QVShortSellChartLayout, recomputed on every resize.
class QVDayHollowDetailChartView : public QVBaseView {
    Q_OBJECT
public:
    QVDayHollowDetailChartView(int chartType, bool thumbStyle, QWidget* parent = nullptr);
    ~QVDayHollowDetailChartView() override;

    // The chart height hosts reserve.
    static double getChartViewHeight() { return QVShortSellChartLayout::kChartHeight; }

    // Records oldest first. An empty list is only stored: the previous picture stays (hosts
    // hide the chart while it has no records).
    void setDataSourceArray(const QList<QVOpenShortModel>& records);
    const QList<QVOpenShortModel>& dataSourceArray() const { return m_layout.dataSourceArray(); }
    int chartType() const { return m_layout.chartType(); }
    bool thumbStyle() const { return m_layout.thumbStyle(); }
    QVStockIndicatorView* indicatorView() const { return m_indicator; }
    const QVShortSellChartLayout& chartLayout() const { return m_layout; }

    // ---- hover (mouse events end here; public for tests, points in widget coordinates)
    QRectF trackingRect() const;
    void mouseEnteredChart();
    void handleMouseMovedActionWithPoint(const QPointF& point);
    void mouseExitedChart();
    int mouseState() const { return m_mouseState; }
    double currentX() const { return m_currentX; }
    const std::optional<QLineF>& horizontalCrosshair() const { return m_hLine; }
    const std::optional<QLineF>& verticalCrosshair() const { return m_vLine; }
    const QList<QPointF>& markerCenters() const { return m_markers; }
    QVLabel* tipDateLabel() const { return m_tipDate; }
    QVLabel* tipPriceLabel() const { return m_tipPrice; }
    QVLabel* tipPercentLabel() const { return m_tipPercent; }
    // The info box of the compact presentation, made on first use.
    QVDayHollowDetailInfoView* infoView();
    bool hasInfoView() const { return m_infoView != nullptr; }

    // Widget y of a chart y (the chart's y grows upward).
    double qtY(double chartY) const { return height() - chartY; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintContent(QPainter& painter) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setupMouseMoveTipLayer();
    void removeMouseMoveTipLayer();
    void updateInfoViewWithModel(const QVOpenShortModel& model, double px);
    void placeLegend();
    QVLabel* makeTip();
    static double textWidth(const QString& text);

    QVShortSellChartLayout m_layout;
    QVStockIndicatorView* m_indicator = nullptr;
    QSize m_currentSize;
    int m_mouseState = 0;
    double m_currentX = 0;
    std::optional<QLineF> m_hLine, m_vLine;
    QList<QPointF> m_markers;
    QPointer<QVLabel> m_tipDate, m_tipPrice, m_tipPercent;
    QVDayHollowDetailInfoView* m_infoView = nullptr;
};
