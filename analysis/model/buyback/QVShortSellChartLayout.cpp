/*
 * Computes the geometry, axis labels, legend texts and hover tips of the short-selling chart,
 * leaving the painting to its user. setDataSourceArray does the whole layout: it places the
 * columns, collects three series with their extremes, then scales price and percentage into lines
 * above the separator and the quantity into bars from the bottom. The axis and hover methods only
 * read the stored extremes and positions, so they depend on that call having been made with
 * records. Heights grow upwards, with the top line at the largest y.
 */
#include "analysis/model/buyback/QVShortSellChartLayout.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "data/theme/QVSkinThemeManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Texts are read as single-precision numbers, a missing one as 0.
float shortFloat(const QString& text) { return text.isEmpty() ? 0.f : float(qv::textDoubleValue(text)); }

QColor shortSkin(const QString& name) { return QVSkinThemeManager::shareSkinManager().colorForName(name); }

QString layoutDashIfEmpty(const QString& text) { return text.isEmpty() ? QStringLiteral("--") : text; }

} // namespace

QVShortSellChartLayout::QVShortSellChartLayout(int chartType, bool thumbStyle)
    : m_chartType(chartType), m_thumbStyle(thumbStyle)
{
}

// An empty list replaces only m_records: the previous layout and m_drawn stay, so axis texts can
// still be given, while hoverStep answers nothing.
void QVShortSellChartLayout::setDataSourceArray(const QList<QVOpenShortModel>& records, double width)
{
    m_records = records;
    if (records.isEmpty())
        return;
    m_drawn = records;
    m_width = width;
    const qsizetype n = records.size();

    // Bars of width w alternate with gaps of the same width, one gap at each end.
    m_barWidth = (width - 2 * kMargin) / double(2 * n + 1);
    m_pointX.clear();
    // With two records the inner width is split into 5 parts: gap, bar, gap, bar, gap. The bar
    // centres then lie 1.5 and 3.5 bar widths from the margin, which is what 2i + 1.5 gives.
    for (qsizetype i = 0; i < n; ++i)
        m_pointX.append(kMargin + (2.0 * double(i) + 1.5) * m_barWidth);

    // Collects one line's points and tracks its extremes in the same pass. The minimum starts at
    // FLT_MAX so that the first value replaces it. A missing text counts as 0 and so pulls the
    // minimum down to 0 at least.
    struct Series {
        QVHistoryStockItemModel::Points points = std::make_shared<QList<QVHistoryStockLineChartModel>>();
        float max = 0;
        float min = FLT_MAX;
        void add(const QString& date, const QString& value)
        {
            QVHistoryStockLineChartModel p;
            p.setTradeDate(date);
            p.setPrice(value);
            points->append(p);
            const float v = shortFloat(value);
            max = std::max(max, v);
            min = std::min(min, v);
        }
    } price, percent, count;
    for (const QVOpenShortModel& r : records) {
        price.add(r.hollowDate(), r.closingPrice());
        percent.add(r.hollowDate(), r.shortSellPercent());
        count.add(r.hollowDate(), r.shortSellNum());
    }
    // The model shares the series' point list through the shared pointer and does not copy it. The
    // legend value is left out here because applyLegendValuesFrom sets it once all three models
    // exist.
    auto make = [this](const Series& s, const QString& name, const char* colour) {
        QVHistoryStockItemModel m;
        m.setCode(QString());
        m.setHoldingPercent(QString());
        m.setSelect(true);
        m.setSquare(false);
        m.setHiddenPercent(m_thumbStyle);
        m.setDataArray(s.points);
        m.setMaxPrice(s.max);
        m.setMinPrice(s.min);
        m.setName(name);
        m.setShowColor(shortSkin(QString::fromLatin1(colour)));
        return m;
    };
    m_price = make(price, QVLocalizedString("收盘价1"), "kTheme_l_nline_close");
    m_percent = make(percent, QVLocalizedString("比例"), "kTheme_l_proportion");
    m_count = make(count, m_chartType == 1 ? QVLocalizedString("未平仓沽空量1") : QVLocalizedString("沽空数量1"),
                   "kTheme_l_proportion");
    // Until the pointer picks another record, the legend shows the last one. This must follow the
    // three assignments above, which would overwrite the legend values.
    applyLegendValuesFrom(records.last());

    m_maxPrice = m_price.maxPrice();
    m_minPrice = m_price.minPrice();
    m_maxPercent = m_percent.maxPrice();
    m_minPercent = m_percent.minPrice();
    // The layout steps come last because they need m_pointX, the finished models and, for the
    // lines, the extremes copied just above.
    layoutLine(m_price, m_maxPrice, m_minPrice);
    layoutLine(m_percent, m_maxPercent, m_minPercent);
    layoutBars();
}

// Scales each value linearly between the extremes: with min 10 and max 20, a price of 15 lies half
// of kLineBand above the separator. The zero scale for a flat line avoids a division by zero.
void QVShortSellChartLayout::layoutLine(QVHistoryStockItemModel& line, double max, double min)
{
    // The minimum lies on the separator, the maximum on the top line; a flat line on the separator.
    const double scale = max == min ? 0 : kLineBand / (max - min);
    auto points = std::make_shared<QList<QPointF>>();
    const auto& data = *line.dataArray();
    // Point i belongs to column i; the second bound keeps the index inside m_pointX should the two
    // lists differ in length.
    for (qsizetype i = 0; i < data.size() && i < m_pointX.size(); ++i) {
        const double v = shortFloat(data.at(i).price());
        points->append(QPointF(float(m_pointX.at(i)), kSeparator + (v - min) * scale));
    }
    line.setPointArray(points);
}

void QVShortSellChartLayout::layoutBars()
{
    const double max = m_count.maxPrice();
    // A stale top from an earlier data set must not label a chart without bars.
    m_maxCount = 0;
    m_unitStr.clear();
    m_unitValue = 1;
    // Without a positive top there is nothing to scale, and the division by max below would fail.
    // The reset fields make histogramTopText return an empty text.
    if (!m_count.dataArray() || m_count.dataArray()->isEmpty() || max == 0)
        return;
    m_maxCount = max;
    QString unit;
    qint64 divisor = 1;
    KLineCommon::changeValuePattern(max, &unit, &divisor);
    m_unitStr = unit;
    // Keeps the divisor at 1 or more, since histogramTopText divides by it.
    m_unitValue = divisor > 0 ? divisor : 1;
    auto points = std::make_shared<QList<QPointF>>();
    const auto& data = *m_count.dataArray();
    // Bars are scaled from zero, not from the smallest value as the lines are, so heights compare
    // as true proportions: half the maximum gives half of kBarBand.
    for (qsizetype i = 0; i < data.size() && i < m_pointX.size(); ++i)
        points->append(QPointF(m_pointX.at(i), kBarBottom + shortFloat(data.at(i).price()) * kBarBand / max));
    m_count.setPointArray(points);
}

QList<QVShortSellChartLayout::AxisText> QVShortSellChartLayout::leftAxisTexts() const
{
    QList<AxisText> out;
    const double span = m_maxPrice - m_minPrice;
    // A flat line has no scale to label. The negated comparison also turns away a span that is not
    // a number.
    if (m_drawn.isEmpty() || !(span > 0))
        return out;
    // Labels start one grid step above the separator, so the minimum itself gets none. With 10 to
    // 20 they read 12.000, 14.000, 16.000, 18.000 and 20.000.
    for (int k = 1; k <= 5; ++k)
        out.append({QString::asprintf("%.3f", m_minPrice + span / 5 * k), kSeparator + kGridStep * k});
    return out;
}

QList<QVShortSellChartLayout::AxisText> QVShortSellChartLayout::rightAxisTexts() const
{
    QList<AxisText> out;
    const double span = m_maxPercent - m_minPercent;
    if (m_drawn.isEmpty() || !(span > 0))
        return out;
    // The doubled percent sign prints a single one: a range of 5 to 15 starts at "7.00%" and ends
    // at "15.00%".
    for (int k = 1; k <= 5; ++k)
        out.append({QString::asprintf("%.2f%%", m_minPercent + span / 5 * k), kSeparator + kGridStep * k});
    return out;
}

QString QVShortSellChartLayout::histogramTopText() const
{
    if (!(m_maxCount > 0))
        return {};
    // The number is in the unit chosen by layoutBars: a maximum of 2,500,000 with a divisor of
    // 10,000 gives "250.00". The unit's name is kept apart in m_unitStr.
    return QString::asprintf("%.2f", m_maxCount / double(m_unitValue));
}

std::optional<std::pair<QString, QString>> QVShortSellChartLayout::dateTexts() const
{
    // With a single record both ends would show the same day, so no dates are given.
    if (m_drawn.size() < 2)
        return std::nullopt;
    // The thumbnail has the year cut off: "2024/05/10" becomes "05/10". A text that is not 10
    // characters long is shown whole.
    auto shown = [this](const QString& text) { return m_thumbStyle && text.size() == 10 ? text.right(5) : text; };
    return std::make_pair(shown(m_drawn.first().hollowDateShow()), shown(m_drawn.last().hollowDateShow()));
}

QString QVShortSellChartLayout::legendPriceText(const QVOpenShortModel& r) { return layoutDashIfEmpty(r.closingPrice()); }

QString QVShortSellChartLayout::legendRatioText(const QVOpenShortModel& r)
{
    return r.shortSellPercent().isEmpty() ? QStringLiteral("--") : r.shortSellPercent() + u'%';
}

QString QVShortSellChartLayout::shownQuantity(const QVOpenShortModel& r)
{
    // The length tested below includes the separators: "99,999,999" has 10 characters and stays as
    // it is, "100,000,000" has 11 and is scaled from the raw number instead.
    const QString& grouped = r.shortSellNumShow();
    if (grouped.isEmpty())
        return QStringLiteral("--");
    // 11 characters and more is 100,000,000 and up: the scaled form is easier to read.
    if (grouped.size() < 11)
        return grouped;
    return KLineCommon::changeValuePattern(double(shortFloat(r.shortSellNum())), 2);
}

QString QVShortSellChartLayout::legendCountText(const QVOpenShortModel& r)
{
    const QString q = shownQuantity(r);
    // The dashes of a missing quantity get no share unit.
    return q == QLatin1String("--") ? q : q + QVLocalizedString("股");
}

QString QVShortSellChartLayout::openToneName(const QVOpenShortModel& r)
{
    // Has only two tones, so an open equal to the previous close takes the fall tone;
    // closeToneName has a third one for no change.
    return shortFloat(r.openPrice()) > shortFloat(r.preClosePrice()) ? QStringLiteral("kTheme_main_rise")
                                                                      : QStringLiteral("kTheme_main_fall");
}

QString QVShortSellChartLayout::closeToneName(const QVOpenShortModel& r)
{
    // Missing texts read as 0, so a record with neither price has no change and gets the neutral
    // tone.
    const float change = shortFloat(r.closingPrice()) - shortFloat(r.preClosePrice());
    if (change > 0)
        return QStringLiteral("kTheme_main_rise");
    if (change < 0)
        return QStringLiteral("kTheme_main_fall");
    return QStringLiteral("kTheme_main_stop");
}

// Writes into the existing models and leaves positions and scales alone, so the legend can follow
// another record without a new layout.
void QVShortSellChartLayout::applyLegendValuesFrom(const QVOpenShortModel& record)
{
    m_price.setHoldingPercentShow(legendPriceText(record));
    m_price.setPercentColor(shortSkin(openToneName(record)));
    m_percent.setHoldingPercentShow(legendRatioText(record));
    m_count.setHoldingPercentShow(legendCountText(record));
}

std::optional<std::pair<double, int>> QVShortSellChartLayout::searchPointInfoWithCurrentX(double x) const
{
    if (m_pointX.isEmpty())
        return std::nullopt;
    // Positions are narrowed to float just as layoutLine does, so the x returned is exactly that
    // of the drawn line point.
    float best = float(m_pointX.first());
    int index = 0;
    for (int i = 0; i < m_pointX.size(); ++i) {
        const float candidate = float(m_pointX.at(i));
        // The strict comparison keeps the earlier column when the pointer is midway between two.
        if (std::fabs(x - candidate) < std::fabs(x - best)) {
            best = candidate;
            index = i;
        }
    }
    return std::make_pair(double(best), index);
}

std::optional<QVShortSellChartLayout::HoverStep> QVShortSellChartLayout::hoverStep(const QPointF& pointer) const
{
    if (m_records.isEmpty() || m_pointX.isEmpty())
        return std::nullopt;
    HoverStep s;
    // std::clamp needs an upper bound not below the lower one; the inner max ensures that for a
    // chart narrower than its two margins.
    s.cx = std::clamp(pointer.x(), kMargin, std::max(kMargin, m_width - kMargin));
    s.cy = std::clamp(pointer.y(), kBarBottom, kTop);
    const auto nearest = searchPointInfoWithCurrentX(s.cx);
    // The index comes from the columns but is used on m_records, so it is checked against that
    // list before the access.
    if (!nearest || nearest->second >= m_records.size())
        return std::nullopt;
    // The crosshair's own position in cx and cy follows the pointer, while px and index snap to
    // the nearest record.
    s.px = nearest->first;
    s.index = nearest->second;
    s.dateTip = m_records.at(s.index).hollowDateShow();
    // The tips give the value at the pointer's height, not the record's.
    s.priceTip = QString::asprintf("%.3f", m_minPrice + (m_maxPrice - m_minPrice) / kLineBand * (s.cy - kSeparator));
    // The inverse of the scaling in layoutLine: a pointer on the separator gives the minimum, one
    // kLineBand higher the maximum. With 5% to 15%, halfway reads "10.00%".
    s.percentTip =
        QString::asprintf("%.2f%%", m_minPercent + (m_maxPercent - m_minPercent) / kLineBand * (s.cy - kSeparator));
    // tipY is the lower edge of a tip 15 high, centred on the pointer. Within 7.5 of the top it
    // would stick out, so it is held with its upper edge at kTop.
    s.tipY = s.cy + 7.5 > kTop ? kTop - 15 : s.cy - 7.5;
    return s;
}
