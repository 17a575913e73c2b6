#pragma once

#include "analysis/model/ccass/QVHistoryStockItemModel.h"
#include "analysis/shortsell/QVStockIndicatorView.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QWidget>

#include <optional>

// The market's buyback statistics month by month: the index's monthly close on the left value
// axis and the number of companies buying back in the month on the right one, over one month
// axis. The host hands over both lines; the chart scales them, draws frame, grid, axis texts and
// lines, shows a legend whose items switch a line on or off, and follows the pointer with a
// crosshair, value and month tips and a circle on each shown line. It sends no requests.
class QVRepurchaseStatisticsChartView : public QWidget, public QVStockIndicatorViewDelegate {
    Q_OBJECT
public:
    static constexpr double kLeft = 10.5;   // plot's left and right margin where no axis is labelled
    static constexpr double kAxisGap = 5;   // from a value label to the plot's side
    static constexpr double kBottom = 20.5; // month strip under the plot
    static constexpr double kTop = 27;      // legend band above the plot

    explicit QVRepurchaseStatisticsChartView(QWidget* parent = nullptr);
    ~QVRepurchaseStatisticsChartView() override;

    // The text colour of the crosshair's tips: legible on their background in both skins.
    static QColor tipTextColor();

    void setPriceModel(const QVHistoryStockItemModel& model);
    void setRepoModel(const QVHistoryStockItemModel& model);
    void setModels(const QList<QVHistoryStockItemModel>& models);
    // Both lines dropped (the page's mode changed).
    void cleanChartData();

    const std::optional<QVHistoryStockItemModel>& priceModel() const { return m_priceModel; }
    const std::optional<QVHistoryStockItemModel>& repoModel() const { return m_repoModel; }
    const QList<QVHistoryStockItemModel>& models() const { return m_models; }
    const QList<QVHistoryStockItemModel>& selectModels() const { return m_selectModels; }
    QDate startDate() const { return m_startDate; }
    QDate endDate() const { return m_endDate; }
    double perMonthWidth() const { return m_perMonthWidth; }
    int computeCount() const { return m_computeCount; }

    // The screen points of one line in that plot (view coordinates, y from the top); the first
    // month of the line is returned in firstMonth. A flat line gives non-finite heights.
    static QList<QPointF> pointsOfLine(const QVHistoryStockItemModel& line, const QRectF& plot, QDate* firstMonth,
                                       QDate* lastMonth, double* perMonthWidth);
    // The month of a point's date text ("yyyy/MM", also "yyyy-MM" or a whole day).
    static QDate monthOf(const QString& tradeDate);
    // The five inner values of an axis from its range, bottom to top (the index's two decimals).
    static QStringList axisLabels(const QVHistoryStockItemModel& line, bool wholeNumbers);

    // The month axis's labels and where they are drawn (view coordinates): the first month at
    // the plot's left, then every January that does not crowd the label before it (a year whose
    // label would touch its neighbour's is left out, its grid line stays) nor leave the view.
    QList<QPair<QString, QRectF>> monthAxisLabels() const;
    // The legend above the plot, one item per line; a click on an item switches its line.
    QVStockIndicatorView* indicatorView() const { return m_indicatorView; }
    // The legend item of a line (its area in view coordinates).
    QRectF legendRectOf(int index) const;
    void stockIndicatorViewSelectStatusChangedWithModel(QVStockIndicatorView* view,
                                                        QVHistoryStockItemModel* model) override;
    // Hover: the pointer at p (view coordinates); nothing: left the chart.
    void hoverAt(const std::optional<QPointF>& p);
    bool isHovering() const { return m_hover.has_value(); }
    QPointF crosshair() const { return m_crosshair; }
    QString hoverMonthText() const { return m_hoverMonth; }
    QString hoverValueText(bool company) const { return company ? m_hoverCount : m_hoverPrice; }
    // The plot: the index's values are labelled in the margin left of it, the company counts in
    // the margin right of it, each margin as wide as its labels need.
    QRectF plotRect() const;
    // Where each value label of one axis is drawn (view coordinates), bottom to top; none when
    // that line is missing.
    QList<QPair<QString, QRectF>> valueAxisLabels(bool company) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void applyModels();
    bool isPriceLine(const QVHistoryStockItemModel& line) const;
    double axisMargin(const std::optional<QVHistoryStockItemModel>& line, bool company) const;
    double valueAt(const QVHistoryStockItemModel& line, double yFromTop) const;

    std::optional<QVHistoryStockItemModel> m_priceModel, m_repoModel;
    QList<QVHistoryStockItemModel> m_models, m_selectModels;
    QDate m_startDate, m_endDate;
    double m_perMonthWidth = 0;
    int m_totalMonthCount = 0;
    int m_computeCount = 0;
    QSize m_currentSize;
    std::optional<QPointF> m_hover;
    QVStockIndicatorView* m_indicatorView = nullptr;
    QList<QVHistoryStockItemModel*> legendModels();
    QPointF m_crosshair;
    QString m_hoverMonth, m_hoverPrice, m_hoverCount;
    QList<QPointF> m_circles; // one per selected line while hovering
};
