#pragma once

#include "analysis/model/volatility/QVVolatiSkeChartGeometry.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QVLabel;
class QVOptAnalyzeTipInfoView;

// The implied-volatility skew chart: one curve per data set over strike (equal slots) or delta
// (linear, reversed), a five-line grid, a last-price marker, and a crosshair with a hover box
// listing every curve's volatility at the x value under the pointer. Type 0 serves the skew pane
// (one curve per expiry), type 1 the skew comparison pane (today and yesterday); the type changes
// only the hover box. The host owns the curves and chooses their points; the chart writes their
// places and the point under the crosshair. Grid and curves are drawn once per reload or resize;
// hovering moves only the crosshair, its labels, the dots and the box.
class QVVolatiSkeChartView : public QWidget {
    Q_OBJECT
public:
    // Where the volatility scale's labels may start: inside the view, clear of its left edge.
    static constexpr double kScaleLeft = 2;
    struct HoverDot {
        QPointF center; // from the bottom-left corner
        QColor color;
    };

    explicit QVVolatiSkeChartView(unsigned chartType, QWidget* parent = nullptr);
    ~QVVolatiSkeChartView() override;
    static QVVolatiSkeChartView* chartViewWithType(unsigned chartType, QWidget* parent = nullptr)
    {
        return new QVVolatiSkeChartView(chartType, parent);
    }

    unsigned chartType() const { return m_chartType; }
    void setDataArr(const QList<QVOptVolatiSkeModelPtr>& curves) { m_dataArr = curves; }
    const QList<QVOptVolatiSkeModelPtr>& dataArr() const { return m_dataArr; }
    void setLastPrice(const QString& price) { m_lastPrice = price; }
    const QString& lastPrice() const { return m_lastPrice; }
    void setSkeType(unsigned type) { m_skeType = type; }
    unsigned skeType() const { return m_skeType; }
    // Reloads at once.
    void setCoordType(unsigned type);
    unsigned coordType() const { return m_coordType; }
    void reloadView();
    void clearData();

    const QVVolatiSkeChartGeometry& geometryModel() const { return m_geometry; }
    // The plot, in widget coordinates.
    QRectF plotRect() const;
    // The pointer at a widget position: enters, moves in or leaves the plot.
    void handlePointer(const QPointF& widgetPos);
    void handleMouseMovedActionWithPoint(const QPointF& point); // from the bottom-left corner
    bool hovering() const { return m_hovering; }
    double currentX() const { return m_currentX; }
    std::optional<double> hoverLineY() const { return m_hLineY; }
    const QList<HoverDot>& hoverDots() const { return m_dots; }
    QVOptAnalyzeTipInfoView* infoView();
    QVLabel* tipVoLabel() const { return m_tipVoLabel; }
    QVLabel* tipPriceLabel() const { return m_tipPriceLabel; }
    // How many times the grid and curves were drawn (they are not redrawn while hovering).
    int chartDraws() const { return m_chartDraws; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setupUI();
    void drawChart(QPainter& painter);
    void drawCoordinate(QPainter& painter);
    void drawLines(QPainter& painter);
    void mouseEntered();
    void mouseExited();
    void invalidateChart();
    double toWidgetY(double y) const { return height() - y; }
    QRectF toWidget(const QRectF& r) const { return {r.x(), height() - r.y() - r.height(), r.width(), r.height()}; }
    double textWidth(const QString& text) const;
    double boxWidth() const { return m_chartType == 0 ? 190 : 130; }

    unsigned m_chartType = 0;
    unsigned m_skeType = 0;
    unsigned m_coordType = 0;
    QString m_lastPrice;
    QList<QVOptVolatiSkeModelPtr> m_dataArr;
    QVVolatiSkeChartGeometry m_geometry;
    QSize m_currentSize;
    QFont m_labelFont;

    QPixmap m_chart;
    bool m_chartValid = false;
    int m_chartDraws = 0;

    bool m_hovering = false;
    double m_currentX = -1;
    std::optional<double> m_hLineY;
    QList<HoverDot> m_dots;
    qsizetype m_dotLayers = 0;
    QVLabel* m_titleLabel = nullptr;
    QVLabel* m_tipVoLabel = nullptr;
    QVLabel* m_tipPriceLabel = nullptr;
    QPointer<QVOptAnalyzeTipInfoView> m_infoView;
};
