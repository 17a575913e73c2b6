// The five-day chart's side of its drawings: the headless five-day mapping over the chart's days
// and price area, the drawing views over the price area.
#include "chart/drawing/QVDrawLayer.h"

#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "chart/model/FiveDayDrawMapping.h"
#include "models/chart/KLineChartEntity.h"

#include <QPainter>

namespace {

// Joins the drawing layer to the five-day chart. Only drawViewFrame is worked out here; the other
// answers come from m_map, which gets the chart's days, price area size, bar width and value range
// through the callable passed in the constructor.
class FiveDayChartDrawHost final : public QVDrawChartHost {
public:
    explicit FiveDayChartDrawHost(QVFiveDayTimeChart* chart)
        : m_chart(chart)
        , m_map([weak = QPointer<QVFiveDayTimeChart>(chart)] {
            qv::FiveDayDrawState s;
            // A destroyed chart yields the default state instead of a dangling access.
            if (!weak)
                return s;
            // Without an entity the days keep their default, while the sizes and the value range
            // are still filled in.
            if (const auto& entity = weak->timeChartEntity())
                s.days = entity->fiveDayRecords;
            const QRectF& pf = weak->frames().priceFrame;
            s.width = pf.width();
            s.height = pf.height();
            s.volBarWidth = weak->volBarWidth();
            s.maxValue = weak->maxValue();
            s.minValue = weak->minValue();
            s.gap = QVFiveDayTimeChart::priceTopGap();
            return s;
        })
    {
    }

    QRectF drawViewFrame() const override
    {
        // The empty rectangle makes QVDrawView::paint return at once.
        if (!m_chart)
            return {};
        const QRectF& pf = m_chart->frames().priceFrame;
        // Turns the upward price frame into a rectangle measured from the widget's top. With a
        // chart 500 high and a price frame at y 150 and 300 high, the top is 500 - 150 - 300 = 50.
        return {pf.x(), m_chart->height() - pf.y() - pf.height(), pf.width(), pf.height()};
    }
    bool buildsViews() const override { return m_map.buildsViews(); }
    quint64 recordsCount() const override { return m_map.recordsCount(); }
    qint64 indexWithDate(const QString& x) const override { return m_map.indexWithDate(x); }
    std::optional<QString> spotTextForIndex(qint64 index) const override { return m_map.spotTextForIndex(index); }
    double offsetAtIndex(qint64 index) const override { return m_map.offsetAtIndex(index); }
    qint64 indexWithOffset(double x) const override { return m_map.indexWithOffset(x); }
    double maxXLocation() const override { return m_map.maxXLocation(); }
    double barWidth() const override { return m_map.barWidth(); }
    std::pair<double, double> priceRange() const override { return m_map.priceRange(); }
    double yForPrice(double price) const override { return m_map.yForPrice(price); }
    std::optional<double> priceForY(double y) const override { return m_map.priceForY(y); }
    double priceAreaHeight() const override { return m_map.priceAreaHeight(); }
    std::pair<double, double> visibleXRange() const override { return m_map.visibleXRange(); }

private:
    QPointer<QVFiveDayTimeChart> m_chart;
    qv::FiveDayDrawMapping m_map;
};

} // namespace

QVDrawLayer* QVDrawLayer::installOnFiveDayChart(QVFiveDayTimeChart* chart)
{
    // Repeated calls return the existing layer, which avoids a second reload connection and a
    // replaced painter.
    if (QVDrawLayer* existing = layerOf(chart))
        return existing;
    auto* layer = new QVDrawLayer(chart, std::make_unique<FiveDayChartDrawHost>(chart));
    // With the layer as context object the connection ends when the layer does, so the raw capture
    // is enough.
    QObject::connect(chart, &QVFiveDayTimeChart::reloaded, layer, [layer] {
        // Rebuilding during a drag would replace the view that is handling it.
        if (!layer->isDrawDragging())
            layer->_drawDrawView();
    });
    // The chart keeps this painter callback independently of the layer's lifetime, hence the weak
    // pointer and the test before painting.
    QPointer<QVDrawLayer> weak(layer);
    chart->setDrawingPainter([weak](QPainter& painter) {
        if (weak)
            weak->paint(painter);
    });
    return layer;
}
