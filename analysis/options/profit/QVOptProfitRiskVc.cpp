/*
 * Builds the two stacked charts, wires each to the other and passes the position and the clearing
 * on to both. An enter, move or exit told by one chart is replayed through the other's hover
 * methods. Those act on that chart's view without calling its callbacks, so an event crosses once
 * and does not bounce back.
 */
#include "analysis/options/profit/QVOptProfitRiskVc.h"

#include "analysis/options/profit/QVOptRiskChartVc.h"

#include <QPointer>
#include <QResizeEvent>

QVOptProfitRiskVc::QVOptProfitRiskVc(QWidget* parent) : QWidget(parent)
{
    initUICharVC();
}

QVOptProfitRiskVc::~QVOptProfitRiskVc() = default;

void QVOptProfitRiskVc::initUICharVC()
{
    m_upper = QVOptRiskChartVc::createOptRiskChartWithType(0, true, this);
    m_upper->setObjectName(QStringLiteral("deltaChart"));
    m_lower = QVOptRiskChartVc::createOptRiskChartWithType(1, false, this);
    m_lower->setObjectName(QStringLiteral("gammaChart"));
    // Each chart's mouse draws the crosshair in the other.
    const auto mirror = [](QVOptRiskChartVc* from, QVOptRiskChartVc* to) {
        // The guard turns the callback into a no-op once the other chart is gone, since the two
        // children are not deleted at the same moment.
        QPointer<QVOptRiskChartVc> twin(to);
        from->setRiskMouseEnteredBlock([twin](const QPointF& p) {
            if (twin)
                twin->riskMouseEntered(p);
        });
        from->setRiskMouseMovedBlock([twin](const QPointF& p) {
            if (twin)
                twin->riskMouseMoved(p);
        });
        from->setRiskMouseExitedBlock([twin](const QPointF& p) {
            if (twin)
                twin->riskMmouseExited(p);
        });
    };
    mirror(m_upper, m_lower);
    mirror(m_lower, m_upper);
}

void QVOptProfitRiskVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_upper->setGeometry(0, 0, width(), half);
    // The lower chart takes the odd pixel: a height of 301 gives 150 above and 151 below.
    m_lower->setGeometry(0, half, width(), height() - half);
}

void QVOptProfitRiskVc::configWithStock(const QVOptionsModelPtr& stock, const QVOptionsProfitParam& param,
                                        const QList<QVOptsProfitStockModelPtr>& options)
{
    m_upper->configWithStock(stock, param, options);
    m_lower->configWithStock(stock, param, options);
}

void QVOptProfitRiskVc::cleanData()
{
    m_upper->cleanData();
    m_lower->cleanData();
}
