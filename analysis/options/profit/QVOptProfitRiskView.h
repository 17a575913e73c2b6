// One greek of an option position (delta, gamma, vega or theta, summed over the legs) as a
// curve against the underlying price, with the price scale, the current-price mark and the
// hover line, dot and price tip of the option charts. Its risk chart controller owns it, feeds
// the samples, reads the hovered sample back and mirrors the hover of the twin chart through
// the three event callbacks; the view tracks its own mouse.
#pragma once

#include "analysis/model/options/QVOptChartGeometry.h"
#include "analysis/model/options/QVOptRiskModel.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVLabel;

namespace qv {
class OptChartHoverLayer;
struct OptChartScaleLabel;
}

class QVOptProfitRiskView : public QWidget {
    Q_OBJECT
public:
    using ModelBlock = std::function<void(const QVOptRiskModel&)>;
    // A mouse event, told by its global position (only its x counts on the twin chart).
    using EventBlock = std::function<void(const QPointF& globalPos)>;

    explicit QVOptProfitRiskView(QWidget* parent = nullptr);
    ~QVOptProfitRiskView() override;

    void setLastPrice(const QString& lastPrice) { m_lastPrice = lastPrice; }
    const QString& lastPrice() const { return m_lastPrice; }
    // The samples in ascending price order; an empty list is ignored.
    void setChartDataArr(const QList<QVOptRiskModel>& data);
    // The stored samples with their points (riskPoint, from the bottom-left).
    const QList<QVOptRiskModel>& chartDataArr() const { return m_data; }
    void cleanData();

    void setOptProfitRiskMouseMoveBlock(ModelBlock block) { m_moveModelBlock = std::move(block); }
    void setRiskMouseEnteredBlock(EventBlock block) { m_enteredBlock = std::move(block); }
    void setRiskMouseMovedBlock(EventBlock block) { m_movedBlock = std::move(block); }
    void setRiskMouseExitedBlock(EventBlock block) { m_exitedBlock = std::move(block); }

    // The hover reactions, from this view's own mouse or from the twin chart's.
    void riskMouseEntered(const QPointF& globalPos);
    void riskMouseMoved(const QPointF& globalPos);
    void riskMouseExited(const QPointF& globalPos);
    void handleMouseMovedActionWithPoint(const QPointF& point);
    int searchNearsetModelWithX(double x) const;

    double minPrice() const { return m_minPrice; }
    double maxPrice() const { return m_maxPrice; }
    double minRisk() const { return m_minRisk; }
    double maxRisk() const { return m_maxRisk; }
    QVOptChartGeometry geometryNow() const;
    // Where the view follows the mouse, in its own coordinates.
    QRect trackingRect() const;
    // The prices under the scale ticks as drawn.
    QList<qv::OptChartScaleLabel> scaleLabels() const;

    QVLabel* verTitLabel() const { return m_verTitLabel; }
    QVLabel* lastPriceLabel() const { return m_lastPriceLabel; }
    QVLabel* priceTipLabel() const { return m_priceTipLabel; }
    qv::OptChartHoverLayer* hoverLayer() const;

    static constexpr const char* kCurveColor = "#F5A623";

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setupUI();
    void caculateDataToPoint();
    // The hover marks at a point, without the readout.
    void placeHover(const QPointF& point);
    void mouseEntered(const QPointF& globalPos);
    void mouseMoved(const QPointF& globalPos);
    void mouseExited(const QPointF& globalPos);

    QList<QVOptRiskModel> m_data;
    QString m_lastPrice;
    double m_minPrice = 0, m_maxPrice = 0, m_minRisk = 0, m_maxRisk = 0;
    bool m_pointsValid = false;
    bool m_mouseInside = false;
    double m_hoverX = 0; // the mouse's x while it is over the chart
    ModelBlock m_moveModelBlock;
    EventBlock m_enteredBlock, m_movedBlock, m_exitedBlock;

    QVLabel* m_verTitLabel = nullptr;
    QVLabel* m_lastPriceLabel = nullptr;
    QVLabel* m_priceTipLabel = nullptr;
    QPointer<qv::OptChartHoverLayer> m_hoverLayer;
};
