#pragma once

#include "analysis/model/ipo/QVNewStockAnalyzerChartModel.h"
#include "analysis/model/ipo/QVNewStockAnalyzerDistribution.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;
class QVLabel;
class QVNewStockAnalyzerChartInfoView;

// The bar chart of the first-day distribution: five grid lines under a "新股个数" axis, one bar
// per bucket growing from the height it showed before, the bucket labels underneath and, under
// the pointer, a dashed line, the bucket's label and the hover box. Painted from its state;
// owned by the chart controller.
class QVNewStockAnalyzerChartView : public QWidget {
    Q_OBJECT
public:
    explicit QVNewStockAnalyzerChartView(QWidget* parent = nullptr);
    ~QVNewStockAnalyzerChartView() override;

    // Shows a new bucket list with its largest count: bars grow (or shrink) to their new heights.
    void drawWithDataArr(const QList<QVNewStockAnalyzerChartModelPtr>& data, qint64 maxCount);

    QVNewStockAnalyzerChartGeometry geometryNow() const;
    // The width of the widest axis label at the current axis maximum.
    double widestAxisLabel() const;
    qint64 showMaxCount() const { return m_showMaxCount; }
    qint64 totalCount() const { return m_totalCount; }
    int barCount() const { return int(m_shownHeights.size()); }
    // A bar as drawn at this moment (mid-growth while it animates) and as it ends.
    QRectF shownBarRect(int index) const;
    QRectF targetBarRect(int index) const;
    // The hover state (public for the pointer paths and tests).
    void hoverAtPoint(const QPointF& point);
    void leavePlot();
    int hoveredIndex() const { return m_hovered; }
    QVLabel* tipRangeLabel() const { return m_tipRangeLabel; }
    QVNewStockAnalyzerChartInfoView* infoView() const { return m_infoView; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void rebuildBars();
    void growBar(int index, double from, double to, bool animate);
    void ensureHoverParts();

    QList<QVNewStockAnalyzerChartModelPtr> m_dataArr;
    qint64 m_maxCount = 0;
    qint64 m_showMaxCount = 0;
    qint64 m_totalCount = 0;
    QList<double> m_shownHeights;
    QList<QPointer<QVariantAnimation>> m_animations;
    int m_hovered = -1;
    bool m_hoverShown = false;
    QVLabel* m_tipRangeLabel = nullptr;
    QVNewStockAnalyzerChartInfoView* m_infoView = nullptr;
    QSize m_currentSize;
};
