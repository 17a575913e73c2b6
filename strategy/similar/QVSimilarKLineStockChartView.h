#pragma once

#include "strategy/model/similar/QVSimilarKLineModel.h"
#include "ui/controls/QVBaseView.h"

#include <QList>
#include <QPointF>

#include <memory>

class QVKPatternChart;
class QVLabel;
class QVSimilarDashBorderView;

// The chart area of the similar-K-line window. Its left share r (analysis days over analysis plus
// forecast days) shows the source's latest daily candles under the dashed range border; its right
// share the forecast band: from the source's last close, the day-by-day moves of the best match
// (orange) and of the worst match (blue), with their gains written at the right edge. Before the
// band is drawn the candles' price range is widened so that both paths fit the same scale.
class QVSimilarKLineStockChartView : public QVBaseView {
    Q_OBJECT
public:
    static inline const QColor kMaxColor = QColor(0xFA, 0xB8, 0x43);
    static inline const QColor kMinColor = QColor(0x60, 0xB4, 0xF9);

    explicit QVSimilarKLineStockChartView(QWidget* parent = nullptr);
    ~QVSimilarKLineStockChartView() override;

    // Both periods as decimal texts; r = a / (a + f) in single precision.
    void configAnalyzeStrForecastStr(const QString& analyze, const QString& forecast);
    void reloadData();
    // The source: its candles and the dates of its stretch. A new source starts from its own
    // price range.
    void setDataModel(std::shared_ptr<QVSimilarKLineModel> model);
    // The best and the worst match (either may be null): gain texts, price range and paths.
    void setDataMaxModelMinModel(std::shared_ptr<QVSimilarKLineModel> maxModel,
                                 std::shared_ptr<QVSimilarKLineModel> minModel);

    double rate() const { return m_rate; }
    double lastPrice() const { return m_lastPrice; }
    double maxPrice() const { return m_maxPrice; }
    double minPrice() const { return m_minPrice; }
    // The paths in the chart's y-up frame (0 at the bottom edge).
    const QList<QPointF>& maxPointArr() const { return m_maxPoints; }
    const QList<QPointF>& minPointArr() const { return m_minPoints; }
    QVKPatternChart* kChart() const { return m_kChart; }
    QVSimilarDashBorderView* borderView() const { return m_borderView; }
    QVLabel* maxLabel() const { return m_maxLabel; }
    QVLabel* minLabel() const { return m_minLabel; }

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutViews();
    void computePaths();
    void setGainLabel(QVLabel* label, const QVSimilarKLineModel* model);

    QVKPatternChart* m_kChart = nullptr;
    QVSimilarDashBorderView* m_borderView = nullptr;
    QVLabel* m_maxLabel = nullptr;
    QVLabel* m_minLabel = nullptr;
    std::shared_ptr<QVSimilarKLineModel> m_model;
    std::shared_ptr<QVSimilarKLineModel> m_maxModel;
    std::shared_ptr<QVSimilarKLineModel> m_minModel;
    QList<QPointF> m_maxPoints;
    QList<QPointF> m_minPoints;
    QString m_analyzePeriod;
    QString m_forecastPeriod;
    double m_rate = 0;
    double m_lastPrice = 0;
    double m_maxPrice = 0;
    double m_minPrice = 0;
};
