// The risk tab of the option analysis panel: two greek charts stacked, each as wide as the tab
// and half as high, delta with the explanation above and gamma below. The mouse over one chart
// draws the same crosshair in the other. The panel owns the tab and hands it the position.
#pragma once

#include "models/analysis/options/QVOptionsModel.h"
#include "models/analysis/options/QVOptionsProfitParam.h"
#include "models/analysis/options/QVOptsProfitStockModel.h"

#include <QList>
#include <QWidget>

class QVOptRiskChartVc;

class QVOptProfitRiskVc : public QWidget {
    Q_OBJECT
public:
    explicit QVOptProfitRiskVc(QWidget* parent = nullptr);
    ~QVOptProfitRiskVc() override;

    // Both charts get the stock leg (or none), the parameter set and the rows.
    void configWithStock(const QVOptionsModelPtr& stock, const QVOptionsProfitParam& param,
                         const QList<QVOptsProfitStockModelPtr>& options);
    void cleanData();

    QVOptRiskChartVc* upperChart() const { return m_upper; }
    QVOptRiskChartVc* lowerChart() const { return m_lower; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void initUICharVC();

    QVOptRiskChartVc* m_upper = nullptr;
    QVOptRiskChartVc* m_lower = nullptr;
};
