#pragma once

#include <QWidget>

namespace qv {
class HotTimeChart;
}

// The dashboards' chart of the chosen row: a thin host that fills itself with one chart
// controller (made on first use through qv::HotChartServices and kept); the dashboard talks to
// that controller directly.
class QVHotMarketChartVC : public QWidget {
    Q_OBJECT
public:
    explicit QVHotMarketChartVC(QWidget* parent = nullptr);
    ~QVHotMarketChartVC() override;

    qint64 marketType() const { return m_marketType; }
    void setMarketType(qint64 marketType) { m_marketType = marketType; }
    // Null when no chart factory is installed.
    qv::HotTimeChart* chartVc();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    qv::HotTimeChart* m_chartVc = nullptr;
    qint64 m_marketType = 0;
};
