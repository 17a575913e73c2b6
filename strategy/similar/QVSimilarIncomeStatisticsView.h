#pragma once

#include "strategy/model/similar/QVSimilarIncomeStatistics.h"
#include "ui/controls/QVBaseView.h"

#include <QPointer>

class QVLabel;
class QVSimilarStatisticsInfoView;

// The panel "相似股收益统计" at the top of the similar-K-line window's scroll area: one thin bar
// per match for its gain over the forecast days, rising bars up from the zero line in the rise
// colour, falling ones down in the fall colour, a five-line percentage axis at the left. The
// pointer over the plot marks the nearest bar with a dashed line and describes it in the info box.
// The range and the bar frames are worked out at each reload only (the window reloads after its
// layout); the hover line lives on its own overlay, so pointer moves do not repaint the chart.
class QVSimilarIncomeStatisticsView : public QVBaseView {
    Q_OBJECT
public:
    explicit QVSimilarIncomeStatisticsView(QWidget* parent = nullptr);
    ~QVSimilarIncomeStatisticsView() override;

    // Rows sorted by gain, smallest first (the window hands over such a copy).
    void reloadViewWithDataArray(const qv::SimilarRows& rows);
    const qv::SimilarRows& dataMrr() const { return m_dataMrr; }
    void setForecastPeriod(const QString& period) { m_forecastPeriod = period; }
    const QString& forecastPeriod() const { return m_forecastPeriod; }

    double coodHeight() const { return m_coodHeight; }
    const qv::SimilarIncomeRange& range() const { return m_range; }
    double zeroY() const { return m_zeroY; }
    // The plot in widget coordinates (the pointer's tracking area).
    QRectF plotRect() const;

    QVLabel* titleLabel() const { return m_titleLabel; }
    QVLabel* emptyLabel() const { return m_emptyLabel; }
    // While the forecast is asked the empty chart reads as loading, not as "no data".
    void setLoading(bool loading);
    // The hover box (made on first use), shown only while the pointer is over the plot.
    QVSimilarStatisticsInfoView* infoView();
    bool isHoverShown() const;
    // The x of the dashed hover line (widget coordinates), or a negative value when none shows.
    double hoverLineX() const;

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    class HoverLine;
    void pointerAt(const QPointF& pos);
    void addHoverTipsInfo();
    void removeHoverTipsInfo();
    QRectF qtRect(const QRectF& yUp) const;

    QString m_forecastPeriod;
    qv::SimilarRows m_dataMrr;
    qv::SimilarIncomeRange m_range;
    double m_coodHeight = 0;
    double m_zeroY = 0;
    bool m_inside = false;
    QVLabel* m_titleLabel = nullptr;
    QVLabel* m_emptyLabel = nullptr;
    QPointer<QVSimilarStatisticsInfoView> m_infoView;
    HoverLine* m_hoverLine = nullptr;
};
