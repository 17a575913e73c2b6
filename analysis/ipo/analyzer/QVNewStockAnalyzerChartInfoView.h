#pragma once

#include "analysis/model/ipo/QVNewStockAnalyzerChartModel.h"

#include <QColor>
#include <QWidget>

class QVLabel;

// The hover box of the first-day distribution chart (180 x 50): the bucket's colour and label,
// and its count with its share of the screening result. Owned by the chart view.
class QVNewStockAnalyzerChartInfoView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kTitlePoints = 10;
    static constexpr double kValuePoints = 10;
    static constexpr double kMinValuePoints = 7;

    explicit QVNewStockAnalyzerChartInfoView(QWidget* parent = nullptr);

    void updateWithModel(const QVNewStockAnalyzerChartModel& model, qint64 totalCount);

    QVLabel* zdfValueLabel() const { return m_zdfValueLabel; }
    QVLabel* countValueLabel() const { return m_countValueLabel; }
    QVLabel* zdfTitleLabel() const { return m_zdfTitleLabel; }
    QVLabel* countTitleLabel() const { return m_countTitleLabel; }
    QColor bucketColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutLabels();

    QVLabel* m_zdfTitleLabel = nullptr;
    QVLabel* m_zdfValueLabel = nullptr;
    QVLabel* m_countTitleLabel = nullptr;
    QVLabel* m_countValueLabel = nullptr;
    QVNewStockAnalyzerChartModel::Tone m_tone = QVNewStockAnalyzerChartModel::Tone::Same;
};

// The skin colour of a bucket's tone.
QColor newStockAnalyzerToneColor(QVNewStockAnalyzerChartModel::Tone tone);
