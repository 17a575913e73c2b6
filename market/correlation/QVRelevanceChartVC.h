#pragma once

#include "market/correlation/QVRelevanceChart.h"

#include <QPointer>
#include <QWidget>

class QLabel;

// The lower area of the correlation card: a two-row legend (colour bar, code and name, price of
// each security) over the pair chart. The legend shows the last day when a pair comes in and the
// hovered day while the pointer moves over the chart. The card owns it.
class QVRelevanceChartVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLegendHeight = 44;

    explicit QVRelevanceChartVC(QWidget* parent = nullptr);

    void refreshData(const QVRelevanceChartModel::EntityList& pair);
    QVRelevanceChart* relevanceChart() const { return m_chart; }
    QWidget* topBgView() const { return m_topBgView; }
    QLabel* lblStock1() const { return m_lblStock1; }
    QLabel* lblStock2() const { return m_lblStock2; }
    QLabel* lblPrice1() const { return m_lblPrice1; }
    QLabel* lblPrice2() const { return m_lblPrice2; }
    QWidget* colorLine1() const { return m_colorLine1; }
    QWidget* colorLine2() const { return m_colorLine2; }

    void _updateUI(const QVRelevanceChart::EntityPtr& entity1, const QVRelevanceChart::RecordPtr& record1,
                   QVRelevanceChart::EntityPtr entity2, QVRelevanceChart::RecordPtr record2);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutLegend();

    QWidget* m_topBgView = nullptr;
    QWidget* m_colorLine1 = nullptr;
    QWidget* m_colorLine2 = nullptr;
    QLabel* m_lblStock1 = nullptr;
    QLabel* m_lblStock2 = nullptr;
    QLabel* m_lblPrice1 = nullptr;
    QLabel* m_lblPrice2 = nullptr;
    QVRelevanceChart* m_chart = nullptr;
};
