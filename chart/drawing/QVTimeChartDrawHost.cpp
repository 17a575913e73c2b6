// The time-sharing chart's side of its drawings: minutes by date, x = minute width x index, the
// price area between the chart's min and max less its gap at the top and at the bottom.
#include "chart/drawing/QVDrawLayer.h"

#include "chart/QVTimeChart.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/QVChartRecord.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Reads the chart at the time of the call and keeps no copy of its data, so a reload needs no
// update here.
class TimeChartDrawHost final : public QVDrawChartHost {
public:
    explicit TimeChartDrawHost(QVTimeChart* chart) : m_chart(chart) {}

    // Points into the chart's own entity; the pointer is not to be kept across a reload.
    const QList<std::shared_ptr<QVChartRecord>>* records() const
    {
        return m_chart && m_chart->timeChartEntity() ? &m_chart->timeChartEntity()->records : nullptr;
    }
    qint64 count() const { return records() ? records()->size() : 0; }
    double width() const { return m_chart ? m_chart->volBarWidth() : 0; }
    qv::DrawPriceScale scale() const
    {
        qv::DrawPriceScale s;
        if (!m_chart)
            return s;
        s.maxValue = m_chart->maxValue();
        s.minValue = m_chart->minValue();
        s.height = m_chart->frames().priceFrame.height();
        s.topGap = s.bottomGap = m_chart->priceTopGap();
        return s;
    }

    QRectF drawViewFrame() const override
    {
        if (!m_chart)
            return {};
        const QRectF& pf = m_chart->frames().priceFrame;
        // The price frame counts y up from the chart's bottom, the result down from its top: with
        // chart height 300, frame y 60 and frame height 200 the top lies at 40.
        return {pf.x(), m_chart->height() - pf.y() - pf.height(), pf.width(), pf.height()};
    }
    quint64 recordsCount() const override { return quint64(count()); }
    qint64 indexWithDate(const QString& x) const override
    {
        if (const auto* list = records())
            for (qsizetype i = 0; i < list->size(); ++i)
                if (list->at(i) && list->at(i)->date == x)
                    return i;
        return QVDrawCoord::kNoIndex;
    }
    std::optional<QString> spotTextForIndex(qint64 index) const override
    {
        const auto* list = records();
        if (!list || list->isEmpty())
            return std::nullopt;
        // Indexes outside the list are pulled in: a negative one or kNoIndex reads the first
        // record, and 400 in a list of 390 reads record 389.
        const qint64 i = index < 0 || index == QVDrawCoord::kNoIndex ? 0 : std::min<qint64>(index, list->size() - 1);
        const auto& record = list->at(i);
        return record ? record->date : QString();
    }
    double offsetAtIndex(qint64 index) const override { return width() * double(index); }
    qint64 indexWithOffset(double x) const override
    {
        // std::clamp needs an upper bound of at least 0, and the division a positive width.
        const qint64 n = count();
        if (n == 0 || width() <= 0)
            return 0;
        // Rounds to the nearest minute: at width 2, x = 5 gives 2.5 and so index 3.
        return std::clamp<qint64>(qint64(std::llround(x / width())), 0, n - 1);
    }
    double maxXLocation() const override { return std::max<qint64>(count() - 1, 0) * width(); }
    double barWidth() const override { return width(); }
    std::pair<double, double> priceRange() const override
    {
        return m_chart ? std::pair(m_chart->maxValue(), m_chart->minValue()) : std::pair(0.0, 0.0);
    }
    double yForPrice(double price) const override { return scale().y(price); }
    std::optional<double> priceForY(double y) const override { return scale().price(y); }
    double priceAreaHeight() const override { return m_chart ? m_chart->frames().priceFrame.height() : 0; }
    std::pair<double, double> visibleXRange() const override
    {
        return {0.0, m_chart ? m_chart->frames().priceFrame.width() : 0.0};
    }

private:
    // Turns null when the chart is destroyed, which the checks above rely on.
    QPointer<QVTimeChart> m_chart;
};

} // namespace

QVDrawLayer* QVDrawLayer::installOnTimeChart(QVTimeChart* chart)
{
    // One layer per chart: a second call returns the first layer and connects nothing again.
    if (QVDrawLayer* existing = layerOf(chart))
        return existing;
    auto* layer = new QVDrawLayer(chart, std::make_unique<TimeChartDrawHost>(chart));
    // With the layer as context the connection ends when the layer does. A reload during a drag is
    // passed over, so the drawing under the mouse is not rebuilt.
    QObject::connect(chart, &QVTimeChart::reloaded, layer, [layer] {
        if (!layer->isDrawDragging())
            layer->_drawDrawView();
    });
    // The chart keeps this function and can outlive the layer.
    QPointer<QVDrawLayer> weak(layer);
    chart->setDrawingPainter([weak](QPainter& painter) {
        if (weak)
            weak->paint(painter);
    });
    return layer;
}
