#pragma once

#include "analysis/model/volatility/QVVolatiStructChartGeometry.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QVLabel;
class QVOptAnalyzeTipInfoView;

// The volatility term structure chart: one line per chosen strike, implied volatility against the
// merged expiries of all lines in equal slots. The pointer shows a dashed line with the
// volatility at its height and snaps a second one to the nearest expiry, with a dot on every line
// there, the date under the axis and the hover box listing each strike's volatility. The pane
// owns the lines; the chart writes their dates map, places and the point under the hover line.
// Grid and lines are drawn once per reload or resize; hovering moves only the hover marks.
class QVVolatiStructChartView : public QWidget {
    Q_OBJECT
public:
    struct HoverDot {
        QPointF center; // from the bottom-left corner
        QColor color;
    };

    explicit QVVolatiStructChartView(QWidget* parent = nullptr);
    ~QVVolatiStructChartView() override;

    void setDataArray(const QList<QVVolatiStructPriceModelPtr>& lines) { m_dataArray = lines; }
    const QList<QVVolatiStructPriceModelPtr>& dataArray() const { return m_dataArray; }
    void reloadView();

    const QVVolatiStructChartGeometry& geometryModel() const { return m_geometry; }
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
    QVLabel* tipDateLabel() const { return m_tipDateLabel; }
    int chartDraws() const { return m_chartDraws; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void drawChart(QPainter& painter);
    void mouseEntered();
    void mouseExited();
    void invalidateChart();
    double toWidgetY(double y) const { return height() - y; }
    QRectF toWidget(const QRectF& r) const { return {r.x(), height() - r.y() - r.height(), r.width(), r.height()}; }
    double textWidth(const QString& text) const;

    QList<QVVolatiStructPriceModelPtr> m_dataArray;
    QVVolatiStructChartGeometry m_geometry;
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
    QVLabel* m_tipVoLabel = nullptr;
    QVLabel* m_tipDateLabel = nullptr;
    QPointer<QVOptAnalyzeTipInfoView> m_infoView;
};
