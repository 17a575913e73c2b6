// The K-line chart's side of its drawings: bars by date, x = the document x of a bar's centre,
// prices through the chart's own price mapping (logarithmic on the logarithmic axis, so that
// drawings stay on their bars), shown while drawing support is on.
#include "chart/kline/QVKlineChart.h"

#include "chart/drawing/QVDrawLayer.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/QVChartRecord.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Answers the draw layer from the chart's current state: nothing but the chart pointer is stored,
// so a scroll, zoom or reload shows in the next answer without being announced here.
class KlineChartDrawHost final : public QVDrawChartHost {
public:
    explicit KlineChartDrawHost(QVKlineChart* chart) : m_chart(chart) {}

    // Points into the entity's own list, so it is for use at once and not for keeping. Null stands
    // for no chart or no entity, and hasRecords and the lookups test for it.
    const QList<std::shared_ptr<QVChartRecord>>* records() const
    {
        return m_chart && m_chart->kLineEntity() ? &m_chart->kLineEntity()->records : nullptr;
    }
    qint64 count() const { return m_chart ? qint64(m_chart->barDocument().count) : 0; }
    qv::DrawPriceScale scale() const
    {
        qv::DrawPriceScale s;
        if (!m_chart)
            return s;
        s.maxValue = m_chart->visiblePriceRange().maxValue;
        s.minValue = m_chart->visiblePriceRange().minValue;
        s.height = m_chart->areaFrames().priceFrame.height();
        s.topGap = qv::kKLinePriceTopGap;
        s.bottomGap = qv::kKLinePriceBottomGap;
        s.logarithmic = m_chart->coordsType() == 1;
        return s;
    }

    bool buildsViews() const override { return m_chart && m_chart->supportKDraw(); }
    // The whole document's width over the price area: view x is document x.
    QRectF drawViewFrame() const override
    {
        if (!m_chart)
            return {};
        const QRectF price = m_chart->priceAreaInViewport();
        // A short document still reaches the right edge of the price area: 300 wide with that edge
        // at 800 and offset 0 gives 800.
        const double width = std::max(m_chart->documentWidth(), price.right() + m_chart->contentOffset().x());
        // Shifting left by the scroll offset is what makes view x equal document x: at offset 120,
        // document x 120 falls on viewport x 0.
        return {-double(m_chart->contentOffset().x()), price.y(), width, price.height()};
    }
    QRectF drawClipRect() const override { return m_chart ? m_chart->priceAreaInViewport() : QRectF(); }
    quint64 recordsCount() const override { return quint64(count()); }
    bool hasRecords() const override { return records() && !records()->isEmpty() && count() > 0; }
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
        // A negative index or kNoIndex reads the first record and one past the end the last: with
        // 10 records, 25 becomes 9. A null record gives an empty string; nullopt is left for an
        // empty list.
        const qint64 i = index < 0 || index == QVDrawCoord::kNoIndex ? 0 : std::min<qint64>(index, list->size() - 1);
        const auto& record = list->at(i);
        return record ? record->date : QString();
    }
    double offsetAtIndex(qint64 index) const override
    {
        // An index outside the bars gives 0, which also covers maxXLocation on an empty chart,
        // where it passes -1.
        if (!m_chart || index < 0 || index >= count())
            return 0;
        return m_chart->barDocument().barCentre(qsizetype(index));
    }
    qint64 indexWithOffset(double x) const override
    {
        const qint64 n = count();
        if (!m_chart || n == 0)
            return 0;
        const qv::Range& visible = m_chart->visibleBarFramesRange();
        const qint64 f = visible.found() ? qint64(visible.location) : 0;
        // Counts in whole pitches from the first visible bar and rounds to the nearest centre: f
        // 40 at centre 405, pitch 10 and x 428 give 40 + round(2.3) = 42. The clamp then keeps the
        // result on an existing bar.
        const double c = m_chart->barDocument().barCentre(qsizetype(f));
        const double pitch = m_chart->barDocument().bars.pitch();
        const qint64 i = pitch > 0 ? f + qint64(std::llround((x - c) / pitch)) : f;
        return std::clamp<qint64>(i, 0, n - 1);
    }
    double maxXLocation() const override { return offsetAtIndex(count() - 1); }
    double barWidth() const override { return m_chart ? m_chart->barGeometry().width : 0; }
    std::pair<double, double> priceRange() const override
    {
        return m_chart ? std::pair(m_chart->visiblePriceRange().maxValue, m_chart->visiblePriceRange().minValue)
                       : std::pair(0.0, 0.0);
    }
    // Both directions build the same scale from the chart's present range, so a price and its y
    // agree after the range changes.
    double yForPrice(double price) const override { return scale().y(price); }
    std::optional<double> priceForY(double y) const override { return scale().price(y); }
    double priceAreaHeight() const override { return m_chart ? m_chart->areaFrames().priceFrame.height() : 0; }
    std::pair<double, double> visibleXRange() const override
    {
        if (!m_chart)
            return {0.0, 0.0};
        const double left = m_chart->contentOffset().x();
        return {left, left + m_chart->viewport()->width()};
    }
    double offsetOfMissingIndex() const override { return 0; }

private:
    // Turns null when the chart is destroyed, which the null tests in the methods above rely on.
    QPointer<QVKlineChart> m_chart;
};

} // namespace

QVDrawLayer* QVKlineChart::drawLayer()
{
    if (!m_drawLayer)
        m_drawLayer = new QVDrawLayer(viewport(), std::make_unique<KlineChartDrawHost>(this));
    return m_drawLayer;
}

void QVKlineChart::setSupportKDraw(bool on)
{
    // Set before the layer is touched, because the host's buildsViews reads it back through
    // supportKDraw.
    m_supportKDraw = on;
    if (on) {
        // The edit bar exists from the moment drawings are on.
        drawLayer()->drawEditWc();
    }
    viewport()->update();
}

void QVKlineChart::paintDrawings(QPainter& p)
{
    // Tests the member instead of calling drawLayer(), which would create the layer during a
    // paint.
    if (m_drawLayer)
        m_drawLayer->layoutAndPaint(p);
}
