#pragma once

#include "analysis/model/ccass/QVHistoryStockItemModel.h"
#include "ui/controls/QVBaseView.h"

#include <QStringList>

// The trend and concentration line chart of the by-stock tab, in its plain form: over the shared
// trade dates it draws the selected participant and concentration lines against a percentage axis
// on the left and the price line against a price axis on the right. reloadDateWithDateArr lays
// the lines out (their screen points go to each line's pointArray) and repaints.
class QVStockQueryHistoryLineChartView : public QVBaseView {
    Q_OBJECT
public:
    explicit QVStockQueryHistoryLineChartView(QWidget* parent = nullptr);
    ~QVStockQueryHistoryLineChartView() override;

    void reloadDateWithDateArr(const QStringList& dateArr, const QList<QVHistoryStockItemModel>& rankArr,
                               const QList<QVHistoryStockItemModel>& topArr, const QVHistoryStockItemModel& priceModel);

    const QStringList& dateArray() const { return m_dates; }
    const QList<QVHistoryStockItemModel>& rankArray() const { return m_rankArr; }
    const QList<QVHistoryStockItemModel>& topArray() const { return m_topArr; }
    const QVHistoryStockItemModel& priceModel() const { return m_price; }
    int reloadCount() const { return m_reloadCount; }
    // The plot area inside the axes' margins.
    QRectF plotRect() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutLines();

    QStringList m_dates;
    QList<QVHistoryStockItemModel> m_rankArr;
    QList<QVHistoryStockItemModel> m_topArr;
    QVHistoryStockItemModel m_price;
    double m_maxPercent = 0;
    int m_reloadCount = 0;
};
