#pragma once

#include "strategy/model/similar/QVSimilarKLineModel.h"
#include "ui/controls/QVBaseView.h"

#include <memory>

class QVLabel;

// The framed hover box of the income statistics chart: one match's code and name, its
// similarity and its gain over the forecast days. It knows nothing of positions or the pointer;
// the chart places it and hands it the row nearest the pointer.
class QVSimilarStatisticsInfoView : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kWidth = 140;
    static constexpr int kHeight = 72;

    // A box with its frame colours, 140 by 72.
    static QVSimilarStatisticsInfoView* infoView(QWidget* parent = nullptr);
    explicit QVSimilarStatisticsInfoView(QWidget* parent = nullptr);

    // Fills the three value texts (the gain caption stays as the period set it).
    void setModel(std::shared_ptr<QVSimilarKLineModel> model);
    const std::shared_ptr<QVSimilarKLineModel>& model() const { return m_model; }
    // Fills the gain caption "后续%@日涨幅".
    void setForecastPeriod(const QString& period);
    const QString& forecastPeriod() const { return m_forecastPeriod; }

    QVLabel* stockLabel() const { return m_stockLabel; }
    QVLabel* similarLabel() const { return m_similarLabel; }
    QVLabel* similarVLabel() const { return m_similarVLabel; }
    QVLabel* riseKLabel() const { return m_riseKLabel; }
    QVLabel* riseVLabel() const { return m_riseVLabel; }

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutLabels();

    std::shared_ptr<QVSimilarKLineModel> m_model;
    QString m_forecastPeriod;
    QVLabel* m_stockLabel = nullptr;
    QVLabel* m_similarLabel = nullptr;
    QVLabel* m_similarVLabel = nullptr;
    QVLabel* m_riseKLabel = nullptr;
    QVLabel* m_riseVLabel = nullptr;
};
