#pragma once

#include "strategy/model/similar/QVSimilarKLineModel.h"
#include "ui/controls/QVBaseView.h"

#include <memory>

class QVKPatternChart;
class QVLabel;
class QVSimilarDashBorderView;

// One row of the similar-stock list (163 points high): the match's name and code, its
// similarity, its gain after the matched stretch coloured by sign, badges for the best or worst
// match and for a match from the source's own history, and a mini chart of the matched stretch
// and the days after it under a dashed border over the matched stretch.
class QVSimilarListCellView : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 163;
    static constexpr int kChartMargin = 10;

    // A small painted badge: "max" / "min" for the best and worst match, "history" for a match
    // from the source's own past.
    class Badge;

    explicit QVSimilarListCellView(QWidget* parent = nullptr);
    ~QVSimilarListCellView() override;

    // Set before the model.
    void setAnalyzePeriod(const QString& days) { m_analyzePeriod = days; }
    void setForecastPeriod(const QString& days) { m_forecastPeriod = days; }
    const QString& analyzePeriod() const { return m_analyzePeriod; }
    const QString& forecastPeriod() const { return m_forecastPeriod; }
    void setModel(std::shared_ptr<QVSimilarKLineModel> model);
    const std::shared_ptr<QVSimilarKLineModel>& model() const { return m_model; }

    // The widths of the gain and similarity columns, as the list's sort headers above them
    // take (100 and 70 points at least), so each figure stands under its header.
    void setColumnWidths(int gainWidth, int similarWidth);

    // Painted with the chosen-row colour while chosen.
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }

    QVLabel* stockNameLabel() const { return m_stockNameLabel; }
    QVLabel* stockCodeLabel() const { return m_stockCodeLabel; }
    QVLabel* similarLabel() const { return m_similarLabel; }
    QVLabel* increaseLabel() const { return m_increaseLabel; }
    QVBaseView* bottomView() const { return m_bottomView; }
    QVKPatternChart* kChart() const { return m_kChart; }
    QVSimilarDashBorderView* borderView() const { return m_borderView; }
    // The names of the badges shown ("" when a badge is hidden).
    QString increaseBadge() const;
    QString historyBadge() const;
    double rate() const { return m_rate; }

    std::function<void(QVSimilarListCellView*)> clicked;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layoutCell();

    std::shared_ptr<QVSimilarKLineModel> m_model;
    QString m_analyzePeriod;
    QString m_forecastPeriod;
    double m_rate = 0;
    bool m_chosen = false;
    int m_gainWidth = 100;
    int m_similarWidth = 70;
    QVLabel* m_stockNameLabel = nullptr;
    QVLabel* m_stockCodeLabel = nullptr;
    QVLabel* m_similarLabel = nullptr;
    QVLabel* m_increaseLabel = nullptr;
    QVBaseView* m_bottomView = nullptr;
    QVBaseView* m_chartLine = nullptr;
    QVBaseView* m_bottomLine = nullptr;
    Badge* m_increaceImgView = nullptr;
    Badge* m_historyImgView = nullptr;
    QVKPatternChart* m_kChart = nullptr;
    QVSimilarDashBorderView* m_borderView = nullptr;
};
