#pragma once

#include "analysis/ccass/QVStockQueryLegendView.h"
#include "analysis/model/ccass/QVHistoryStockItemModel.h"
#include "analysis/model/ccass/QVStockQueryLineChartLayout.h"
#include "ui/controls/QVBaseView.h"

#include <QPixmap>
#include <QPointer>
#include <QStringList>

class QVLabel;

// The trend and concentration chart of the by-stock tab: two charts over one date axis. The upper
// one stacks the largest holders' shares as bands with the closing price on its own scale; the
// lower one draws the top-5 and top-10 concentration with the price. Each has a legend that shows
// the values of the latest (or hovered) date and shows or hides lines. Hovering either chart marks
// the nearest date on both with circles and a date tip under the axis. Coordinates are laid out
// only when data, size or the shown lines change; painting strokes stored points.
class QVStockQueryHistoryLineChartView : public QVBaseView {
    Q_OBJECT
public:
    enum MouseState : quint64 { Outside = 0, Entered = 1, Moving = 2 };

    explicit QVStockQueryHistoryLineChartView(QWidget* parent = nullptr);
    ~QVStockQueryHistoryLineChartView() override;

    void reloadDateWithDateArr(const QStringList& dateArr, const QList<QVHistoryStockItemModel>& rankArr,
                               const QList<QVHistoryStockItemModel>& topArr, const QVHistoryStockItemModel& priceModel);

    const QStringList& dateArray() const { return m_layout.dateArr(); }
    const QList<QVHistoryStockItemModel>& rankArray() const { return m_layout.rankInfoModels(); }
    const QList<QVHistoryStockItemModel>& topArray() const { return m_layout.topInfoModels(); }
    const QVStockQueryLineChartLayout& layout() const { return m_layout; }
    int reloadCount() const { return m_reloadCount; }
    // The font of the axis, price and date texts.
    static QFont textFont();
    // How often the chart itself (not the hover marks) has been drawn.
    int chartPaintCount() const { return m_chartPaintCount; }

    QVStockQueryLegendView* rankIndicatorView() const { return m_rankIndicatorView; }
    QVStockQueryLegendView* top5IndicatorView() const { return m_top5IndicatorView; }
    QVLabel* tipDateLabel() const { return m_tipDateLabel; }
    quint64 mouseState() const { return m_mouseState; }

    // Hover steps at a point in widget coordinates (what the mouse events call).
    void mouseEnteredAt(const QPointF& point);
    void mouseMovedAt(const QPointF& point);
    void mouseExitedChart();
    // A legend entry was clicked: that line is shown or hidden and the chart redrawn.
    void stockIndicatorViewSelectStatusChanged(bool rankLegend, int index);

    // Chart coordinates (y up from the bottom) <-> widget coordinates.
    QPointF toWidget(const QPointF& chartPoint) const { return QPointF(chartPoint.x(), height() - chartPoint.y()); }
    QPointF toChart(const QPointF& widgetPoint) const { return QPointF(widgetPoint.x(), height() - widgetPoint.y()); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Area { None, Rank, Top };
    Area areaAt(const QPointF& widgetPoint) const;
    // The hover steps for the pointer at a point of the chart.
    void hoverAt(const QPointF& widgetPoint);
    void refreshLegends();
    void invalidateChart();
    void paintChart(QPainter& painter);
    void layoutLegends();

    QVStockQueryLineChartLayout m_layout;
    QPointer<QVStockQueryLegendView> m_rankIndicatorView;
    QPointer<QVStockQueryLegendView> m_top5IndicatorView;
    QPointer<QVLabel> m_tipDateLabel;
    QPointer<QWidget> m_circleLayer;
    Area m_area = Area::None;
    quint64 m_mouseState = Outside;
    int m_reloadCount = 0;
    QPixmap m_cache;
    bool m_cacheValid = false;
    int m_chartPaintCount = 0;
};
