#pragma once

#include "analysis/model/buyback/QVRepoModel.h"

#include <QWidget>

class QLabel;

// The info box of the buyback history chart: the chosen buyback day, the shares bought back
// that day and their average price. The chart owns it, sizes it and shows it while a day is chosen.
class QVRepoHistoryInfoView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 140;
    static constexpr int kHeight = 66;

    explicit QVRepoHistoryInfoView(QWidget* parent = nullptr);

    // Shows the day and sizes the box to it: 140 x 66, or wider and taller when its texts need
    // it (a count of hundreds of millions of shares, a large font), so that nothing is cut.
    void setModel(const QVRepoModel& model);
    QSize fittingSize() const;
    const QVRepoModel& model() const { return m_model; }
    QLabel* dateLabel() const { return m_dateLabel; }
    QLabel* countValueLabel() const { return m_countValueLabel; }
    QLabel* avgValueLabel() const { return m_avgValueLabel; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutLabels();

    QVRepoModel m_model;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_countKeyLabel = nullptr;
    QLabel* m_countValueLabel = nullptr;
    QLabel* m_avgKeyLabel = nullptr;
    QLabel* m_avgValueLabel = nullptr;
};
