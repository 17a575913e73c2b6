/*
 * Draws the candles and the forecast band on one price scale and keeps both in step with the
 * widget's size. setDataModel feeds the candles and the border dates, and setDataMaxModelMinModel
 * stores the two matches and lays everything out. A layout also recomputes the price range and
 * both paths, so paintContent merely strokes the points kept from the last layout.
 * configAnalyzeStrForecastStr just stores the width share; reloadData has to follow it.
 */
#include "strategy/similar/QVSimilarKLineStockChartView.h"

#include "models/chart/KLineChartEntity.h"
#include "strategy/model/similar/QVSimilarKLineForecast.h"
#include "strategy/similar/QVKPatternChart.h"
#include "strategy/similar/QVSimilarDashBorderView.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

using qv::QVSimilarForecastBand;

namespace {

QVLabel* bandGainLabel(QWidget* parent)
{
    auto* label = new QVLabel(parent);
    QFont f = label->font();
    qv::setFontPixels(f, 10);
    label->setFont(f);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// An empty list counts as finite here, so the caller tests for emptiness itself before it takes
// the first point.
bool bandFinitePath(const QList<QPointF>& points)
{
    return std::all_of(points.begin(), points.end(),
                       [](const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); });
}

} // namespace

QVSimilarKLineStockChartView::QVSimilarKLineStockChartView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVSimilarKLineStockChartView"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_kChart = new QVKPatternChart(QRect(1, 1, 0, 0), this);
    m_kChart->setDrawOverspread(true);
    m_kChart->setKDrawType(QVKPatternChart::kDrawHollowCandles);
    m_borderView = new QVSimilarDashBorderView(this);
    m_maxLabel = bandGainLabel(this);
    m_minLabel = bandGainLabel(this);
}

QVSimilarKLineStockChartView::~QVSimilarKLineStockChartView() = default;

// With 30 and 20 days the share is 30 / 50 = 0.6. Text that is no number reads as 0, and a sum not
// above 0 gives the share 0.0 instead of a division by zero.
void QVSimilarKLineStockChartView::configAnalyzeStrForecastStr(const QString& analyze, const QString& forecast)
{
    m_analyzePeriod = analyze;
    m_forecastPeriod = forecast;
    const float a = analyze.toFloat();
    const float f = forecast.toFloat();
    m_rate = a + f > 0 ? double(a / (a + f)) : 0.0;
}

void QVSimilarKLineStockChartView::reloadData()
{
    layoutViews();
    update();
}

// The band paths are not recomputed here; they keep their old points until the next layout, so a
// caller with a band to show follows with setDataMaxModelMinModel.
void QVSimilarKLineStockChartView::setDataModel(std::shared_ptr<QVSimilarKLineModel> model)
{
    m_model = std::move(model);
    m_kChart->setForeignMaxValue(0);
    m_kChart->setForeignMinValue(std::numeric_limits<double>::max());
    m_kChart->drawKLineChart(m_model ? m_model->entity : nullptr);
    m_borderView->setStartTitle(m_model ? m_model->startDate : QString());
    m_borderView->setEndTitle(m_model ? m_model->endDate : QString());
}

void QVSimilarKLineStockChartView::setGainLabel(QVLabel* label, const QVSimilarKLineModel* model)
{
    label->setText(QVSimilarForecastBand::gainText(model));
    const int sign = QVSimilarForecastBand::gainSign(model);
    const char* colour = sign > 0 ? "kTheme_main_rise" : sign < 0 ? "kTheme_main_fall" : "kTheme_main_stop";
    label->setTextColor(qv::ThemeColor::named(QString::fromLatin1(colour)));
    label->adjustSize();
}

void QVSimilarKLineStockChartView::setDataMaxModelMinModel(std::shared_ptr<QVSimilarKLineModel> maxModel,
                                                           std::shared_ptr<QVSimilarKLineModel> minModel)
{
    m_maxModel = std::move(maxModel);
    m_minModel = std::move(minModel);
    // The texts come before the layout because layoutViews right-aligns each label by its current
    // width, which setGainLabel has just fitted to the text.
    setGainLabel(m_maxLabel, m_maxModel.get());
    setGainLabel(m_minLabel, m_minModel.get());
    layoutViews();
}

// Draws the candles once to learn their own range and again with the range widened by the band.
// With a last close of 10, candles from 9.5 to 11 and an extent from -0.1 to 0.2, the range runs
// from min(9, 9.5) = 9 to max(11, 12) = 12. Without source bars there is no last price to start
// from, so both paths are emptied.
void QVSimilarKLineStockChartView::computePaths()
{
    const bool hasBars = m_model && m_model->entity && !m_model->entity->records.isEmpty();
    if (!hasBars) {
        m_maxPoints.clear();
        m_minPoints.clear();
        return;
    }
    const int analyze = m_analyzePeriod.toInt();
    const auto extent = QVSimilarForecastBand::extent(m_maxModel.get(), m_minModel.get(), analyze);
    // The candles' own range first, then widened to hold the band.
    m_kChart->setForeignMaxValue(0);
    m_kChart->setForeignMinValue(std::numeric_limits<double>::max());
    m_kChart->drawKLineChart(m_model->entity);
    const double kMax = m_kChart->maxValue();
    const double kMin = m_kChart->minValue();
    m_lastPrice = double(m_model->entity->records.last()->price.toFloat());
    m_maxPrice = std::max(kMax, (extent.hi + 1) * m_lastPrice);
    m_minPrice = std::min((extent.lo + 1) * m_lastPrice, kMin);
    m_kChart->setForeignMaxValue(m_maxPrice);
    m_kChart->setForeignMinValue(m_minPrice);
    m_kChart->drawKLineChart(m_model->entity);

    const int forecast = m_forecastPeriod.toInt();
    m_maxPoints = QVSimilarForecastBand::path(m_maxModel.get(), forecast, m_lastPrice, m_minPrice, m_maxPrice,
                                              width(), height(), m_rate);
    m_minPoints = QVSimilarForecastBand::path(m_minModel.get(), forecast, m_lastPrice, m_minPrice, m_maxPrice,
                                              width(), height(), m_rate);
}

void QVSimilarKLineStockChartView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutViews();
}

void QVSimilarKLineStockChartView::layoutViews()
{
    const double w = width();
    const double h = height();
    m_kChart->setGeometry(QRectF(1, 1, m_rate * w - 2, h - 2).toRect());
    m_borderView->setGeometry(QRectF(0, 0, m_rate * w, h).toRect());
    m_maxLabel->move(width() - m_maxLabel->width(), 0);
    m_minLabel->move(width() - m_minLabel->width(), height() - m_minLabel->height());
    // Candles and paths follow the chart's size.
    computePaths();
    // computePaths returns before drawing when the source has no entity, so the chart is reloaded
    // here to take its new size.
    if (!m_model || !m_model->entity)
        m_kChart->reloadData();
    update();
}

void QVSimilarKLineStockChartView::paintContent(QPainter& painter)
{
    const double h = height();
    // The paths are kept with y growing upwards while the painter's grows downwards: at a height
    // of 200 a point at y 50 is drawn at 150. One infinite or NaN coordinate drops the whole path,
    // not just that point.
    const auto stroke = [&](const QList<QPointF>& points, const QColor& colour) {
        if (points.isEmpty() || !bandFinitePath(points))
            return;
        QPainterPath path(QPointF(points.first().x(), h - points.first().y()));
        for (qsizetype i = 1; i < points.size(); ++i)
            path.lineTo(points[i].x(), h - points[i].y());
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.restore();
    };
    // computePaths checks the source's bars only, so whether a match has its own is tested here.
    if (m_maxModel && m_maxModel->entity)
        stroke(m_maxPoints, kMaxColor);
    if (m_minModel && m_minModel->entity)
        stroke(m_minPoints, kMinColor);
}
