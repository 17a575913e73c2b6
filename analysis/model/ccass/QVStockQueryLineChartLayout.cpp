/*
 * Turns the lines of the history trend panel into point positions, axis texts, month marks and
 * hover circles for two charts: participants stacked on each other, and concentration, each with
 * its own copy of the price line. reload takes new data and computes everything, while resize
 * recomputes the positions. m_rankSelect and m_topSelect hold the indices of the shown lines and
 * must be current before points or circles are built from them. updateCircles fills slots that
 * setupCircles has to create first, and overwrites the legend values, which recoverIndicatorData
 * sets back to the latest ones. In both charts y grows with the value.
 */
#include "analysis/model/ccass/QVStockQueryLineChartLayout.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"

#include <algorithm>
#include <cmath>

namespace {

float chartFloat(const QString& text) { return float(qv::textDoubleValue(text)); }

QString percentText(double v) { return QString::asprintf("%.2f%%", v); }
QString priceText(double v) { return QString::asprintf("%.3f", v); }

} // namespace

void QVStockQueryLineChartLayout::reload(const QStringList& dates, const QList<QVHistoryStockItemModel>& rankArr,
                                         const QList<QVHistoryStockItemModel>& topArr,
                                         const QVHistoryStockItemModel& priceModel)
{
    m_dateArr = dates;
    m_rankInfoModels = rankArr;
    m_topInfoModels = topArr;
    m_priceModel = priceModel;
    // The price scale: 10 % of the range added at each end.
    const double range = priceModel.maxPrice() - priceModel.minPrice();
    // Extremes of 50 and 40 give a scale from 39 to 51. The lower end can fall below zero here;
    // calcPriceOnTop5 then raises it to 0.
    m_maxPrice = priceModel.maxPrice() + 0.1 * range;
    m_minPrice = priceModel.minPrice() - 0.1 * range;
    m_startDate = dates.isEmpty() ? QDate() : QDate::fromString(dates.first(), QStringLiteral("yyyy-MM-dd"));
    m_endDate = dates.isEmpty() ? QDate() : QDate::fromString(dates.last(), QStringLiteral("yyyy-MM-dd"));

    // Months: every month that has a date is a key, its dates in order.
    m_monthInfo.clear();
    // Starting with the month of the first date lets the first pass of the loop simply append.
    QString key = m_startDate.isValid() ? m_startDate.toString(QStringLiteral("yyyy-MM")) : QString();
    QStringList current;
    for (const QString& d : dates) {
        if (d.size() < 8)
            continue;
        if (d.left(7) == key) {
            current.append(d);
            continue;
        }
        // A month is stored when a date of another month turns up, so the dates must be sorted: a
        // month that came back later would replace its earlier entry. 30 and 31 January followed
        // by 1 February give two dates for January and one for February.
        if (!current.isEmpty() || !key.isEmpty())
            m_monthInfo.insert(key, current);
        current = {d};
        key = d.left(7);
    }
    // The loop stores a month only on a change, so the last one is stored here.
    if (!key.isEmpty())
        m_monthInfo.insert(key, current);
    m_monthInfo.remove(QString());
    m_monthArr = m_monthInfo.keys(); // "yyyy-MM" texts sort as their months
    m_monthArr.erase(std::remove_if(m_monthArr.begin(), m_monthArr.end(),
                                    [this](const QString& k) { return m_monthInfo.value(k).isEmpty(); }),
                     m_monthArr.end());

    // n dates have n - 1 gaps: a width of 321 and 4 dates give 300 / 3 = 100 per step. With one
    // date or none the step is 0, which indexForX tests for.
    m_xPerMargin = dates.size() > 1 ? (m_size.width() - 21) / double(dates.size() - 1) : 0;
    handlePriceData();
    // Has to come before calcRank and calcTop5, which walk only the selected lines.
    updateSelectLists();
    calcRank();
    calcTop5();
}

// Point positions depend on the size, so all four sets are computed again, after the step between
// dates. Returns false when the size is the same and nothing was done.
bool QVStockQueryLineChartLayout::resize(const QSizeF& size)
{
    if (size == m_size)
        return false;
    m_size = size;
    if (m_dateArr.size() > 1)
        m_xPerMargin = (m_size.width() - 21) / double(m_dateArr.size() - 1);
    calcRank();
    calcTop5();
    calcPriceOnRank();
    calcPriceOnTop5();
    return true;
}

void QVStockQueryLineChartLayout::handlePriceData()
{
    m_priceRank.reset();
    m_priceTop.reset();
    if (!m_priceModel)
        return;
    // Each chart needs its own copy, because the price can be hidden in one and shown in the
    // other, and its points differ.
    m_priceRank = m_priceModel->copy();
    m_priceTop = m_priceModel->copy();
    // The price follows the lines in the legend: after eight participants its index is 8.
    // toggleLegendEntry expects it at the same place.
    m_priceRank->setRankIndex(m_rankInfoModels.size());
    m_priceTop->setRankIndex(m_topInfoModels.size());
    // This call comes first because it raises a negative m_minPrice to 0, and both curves and
    // their axis texts have to use the same lower end.
    calcPriceOnTop5();
    calcPriceOnRank();
}

void QVStockQueryLineChartLayout::updateSelectLists()
{
    // The indices are ascending. A position in these lists is the stacking order in calcRank and
    // the circle slot in updateCircles.
    m_rankSelect.clear();
    m_topSelect.clear();
    for (int i = 0; i < m_rankInfoModels.size(); ++i)
        if (m_rankInfoModels.at(i).isSelect())
            m_rankSelect.append(i);
    for (int i = 0; i < m_topInfoModels.size(); ++i)
        if (m_topInfoModels.at(i).isSelect())
            m_topSelect.append(i);
}

QList<QVHistoryStockItemModel> QVStockQueryLineChartLayout::rankLegendModels() const
{
    QList<QVHistoryStockItemModel> out = m_rankInfoModels;
    // Without participant lines the price gets no legend entry either.
    if (m_priceRank && !m_rankInfoModels.isEmpty())
        out.append(*m_priceRank);
    return out;
}

QList<QVHistoryStockItemModel> QVStockQueryLineChartLayout::topLegendModels() const
{
    QList<QVHistoryStockItemModel> out = m_topInfoModels;
    if (m_priceTop && !m_topInfoModels.isEmpty())
        out.append(*m_priceTop);
    return out;
}

void QVStockQueryLineChartLayout::calcRank()
{
    // The scale's top: the shown maxima summed, rounded up to a multiple of 5.
    double sum = 0;
    for (int i : m_rankSelect)
        sum += chartFloat(m_rankInfoModels.at(i).maxHoldingPercent());
    // Maxima of 12.5, 9 and 4.2 sum to 25.7 and give a scale of 30. The maxima may fall on
    // different days, so their sum is at least as large as the stack of any single day.
    m_yRankMaxPercent = qint64(5 * std::ceil(sum / 5));
    const double right = (m_size.width() - 21) + kLeft;
    const double top = m_size.height() - 79;
    for (int s = 0; s < m_rankSelect.size(); ++s) {
        QVHistoryStockItemModel& line = m_rankInfoModels[m_rankSelect.at(s)];
        auto points = std::make_shared<QList<QPointF>>();
        if (line.dataArray())
            for (qsizetype j = 0; j < line.dataArray()->size(); ++j) {
                const QVHistoryStockLineChartModel& p = line.dataArray()->at(j);
                // Each band lies on the bands of the shown lines before it.
                double stacked = chartFloat(p.holdPercent());
                // With 5, 3 and 2 percent on one day the third line lies at 10. The lines below
                // are matched by trade date, and one without that date adds nothing. Hidden lines
                // are not in the list, so hiding one lowers those above it.
                for (int b = 0; b < s; ++b)
                    if (const auto* below = m_rankInfoModels.at(m_rankSelect.at(b)).searchChartModelWithDateString(p.tradeDate()))
                        stacked += chartFloat(below->holdPercent());
                const double y = kRankBottom + kRankHeight * stacked / double(m_yRankMaxPercent);
                const double x = xOf(j);
                // Points outside the plot area are left out. If all shown values are 0 the scale
                // is 0 as well, the division gives NaN, and these comparisons reject it.
                if (x >= kLeft && x <= right && y >= kRankBottom && y <= top)
                    points->append(QPointF(x, y));
            }
        line.setPointArray(points);
    }
}

void QVStockQueryLineChartLayout::calcTop5()
{
    double maxV = 0, minV = 100;
    for (int i : m_topSelect) {
        maxV = std::max(maxV, double(chartFloat(m_topInfoModels.at(i).maxHoldingPercent())));
        minV = std::min(minV, double(chartFloat(m_topInfoModels.at(i).minHoldingPercent())));
    }
    if (m_topSelect.isEmpty()) {
        m_yTop5MinPercent = m_yTop5MaxPercent = 0;
    } else {
        // The lower end goes down to a multiple of 5 and the upper end goes above the maximum even
        // when that is a multiple itself: 42.3 and 55 give 40 and 60. The two ends therefore
        // differ even for a flat line.
        m_yTop5MinPercent = 5 * qint64(std::trunc(minV / 5));
        m_yTop5MaxPercent = 5 * qint64(std::trunc(maxV / 5 + 1));
    }
    m_yTop5PerPercentHeight = double(float(kTop5Height) / float(m_yTop5MaxPercent - m_yTop5MinPercent));
    for (int i : m_topSelect) {
        QVHistoryStockItemModel& line = m_topInfoModels[i];
        auto points = std::make_shared<QList<QPointF>>();
        if (line.dataArray())
            for (qsizetype j = 0; j < line.dataArray()->size(); ++j) {
                const float diff = chartFloat(line.dataArray()->at(j).holdPercent()) - float(m_yTop5MinPercent);
                points->append(QPointF(xOf(j), kAxisY + double(diff) * m_yTop5PerPercentHeight));
            }
        line.setPointArray(points);
    }
}

void QVStockQueryLineChartLayout::calcPriceOnTop5()
{
    // Prices from 0.5 to 10 would start the scale at -0.45 after the margin; it starts at 0
    // instead.
    if (m_minPrice < 0)
        m_minPrice = 0;
    if (!m_priceTop)
        return;
    auto points = std::make_shared<QList<QPointF>>();
    if (m_priceTop->dataArray())
        for (qsizetype j = 0; j < m_priceTop->dataArray()->size(); ++j) {
            const double price = chartFloat(m_priceTop->dataArray()->at(j).price());
            points->append(QPointF(xOf(j), kAxisY + (price - m_minPrice) * kTop5Height / (m_maxPrice - m_minPrice)));
        }
    m_priceTop->setPointArray(points);
}

void QVStockQueryLineChartLayout::calcPriceOnRank()
{
    if (!m_priceRank)
        return;
    auto points = std::make_shared<QList<QPointF>>();
    if (m_priceRank->dataArray())
        for (qsizetype j = 0; j < m_priceRank->dataArray()->size(); ++j) {
            const double price = chartFloat(m_priceRank->dataArray()->at(j).price());
            // The same mapping as in calcPriceOnTop5, with this chart's bottom and height. On a
            // scale from 39 to 51 a price of 45 lies halfway up.
            points->append(QPointF(xOf(j), kRankBottom + (price - m_minPrice) * kRankHeight / (m_maxPrice - m_minPrice)));
        }
    m_priceRank->setPointArray(points);
}

QList<QVStockQueryLineChartLayout::MonthMark> QVStockQueryLineChartLayout::monthMarks() const
{
    QList<MonthMark> out;
    if (!m_startDate.isValid() || !m_endDate.isValid() || m_monthArr.size() < 2)
        return out;
    QString year = m_monthArr.first().left(4);
    qsizetype count = 0;
    double x = kLeft;
    for (qsizetype k = 0; k + 1 < m_monthArr.size(); ++k) {
        // count gathers the dates since the last mark, including those of months that get none.
        // Months from 2023-11 to 2024-02 with 22, 21, 20 and 19 dates get a mark 22 steps in,
        // labelled "12", and one 63 steps in, labelled "2024-02" because the year changed.
        count += m_monthInfo.value(m_monthArr.at(k)).size();
        if (k % 2 != 0)
            continue;
        // Every second month boundary: the first date of month k + 1.
        x += double(count) * m_xPerMargin;
        const QString next = m_monthArr.at(k + 1);
        QString label = next.mid(5);
        if (next.left(4) != year) {
            label = next;
            year = next.left(4);
        }
        out.append({x, label});
        count = 0;
    }
    return out;
}

QList<QVStockQueryLineChartLayout::AxisText> QVStockQueryLineChartLayout::rankYTexts() const
{
    QList<AxisText> out;
    if (!hasRankLines())
        return out;
    // The texts stand at 0, 1/4, 1/2 and 3/4 of the scale, and its top has none. A scale of 30
    // gives 0.00%, 7.50%, 15.00% and 22.50%.
    for (int i = 0; i < 4; ++i)
        out.append({percentText(double(m_yRankMaxPercent) * i / 4), kRankBottom + kBandStep * i});
    return out;
}

QList<QVStockQueryLineChartLayout::AxisText> QVStockQueryLineChartLayout::rankPriceTexts() const
{
    QList<AxisText> out;
    if (!m_priceRank)
        return out;
    // Uses the heights of rankYTexts, so each price stands level with a percentage. A scale from
    // 39 to 51 gives 39.000, 42.000, 45.000 and 48.000.
    for (int i = 0; i < 4; ++i)
        out.append({priceText(m_minPrice + i * (m_maxPrice - m_minPrice) / 4), kRankBottom + kBandStep * i});
    return out;
}

QList<QVStockQueryLineChartLayout::AxisText> QVStockQueryLineChartLayout::top5YTexts() const
{
    if (!hasTopLines())
        return {};
    return {{percentText(double(m_yTop5MinPercent)), kAxisY}, {percentText(double(m_yTop5MaxPercent)), 71.5}};
}

QList<QVStockQueryLineChartLayout::AxisText> QVStockQueryLineChartLayout::top5PriceTexts() const
{
    if (!m_priceTop)
        return {};
    return {{priceText(m_minPrice), kAxisY}, {priceText(m_maxPrice), 69.5}};
}

qint64 QVStockQueryLineChartLayout::indexForX(double x) const
{
    // std::clamp requires an upper bound not below the lower one; the inner max keeps that true
    // for a view narrower than twice kLeft.
    const double m = std::clamp(x, kLeft, std::max(kLeft, m_size.width() - kLeft));
    if (!(m_xPerMargin > 0))
        return 0; // a single date: always that date
    const double q = (m - kLeft) / m_xPerMargin;
    const double whole = std::floor(q);
    // Rounds to the nearest date, with an exact half going to the earlier one: 2.5 gives 2 and 2.6
    // gives 3.
    return qint64(whole) + (q - whole > 0.5 ? 1 : 0);
}

double QVStockQueryLineChartLayout::tipLabelX(double x, double w) const
{
    const double m = std::clamp(x, kLeft, std::max(kLeft, m_size.width() - kLeft));
    // The label is centred on the position unless it would leave the view. In a width of 300 a
    // label of 60 starts at 70 for position 100, at 0 for position 20 and at 240 for position 290.
    if (w / 2 > m)
        return 0;
    if (w / 2 > m_size.width() - m)
        return m_size.width() - w;
    return m - w / 2;
}

void QVStockQueryLineChartLayout::setupCircles()
{
    // One empty slot for each line shown at this moment. The price slots are flags taken from the
    // selection now, so updateCircles marks the price only if it was shown when the slots were
    // made.
    m_rankCircles = QList<std::optional<Circle>>(m_rankSelect.size());
    m_topCircles = QList<std::optional<Circle>>(m_topSelect.size());
    m_rankPriceSlot = m_priceRank && m_priceRank->isSelect();
    m_topPriceSlot = m_priceTop && m_priceTop->isSelect();
    m_rankPriceCircle.reset();
    m_topPriceCircle.reset();
    m_circlesSet = true;
}

void QVStockQueryLineChartLayout::removeCircles()
{
    m_rankCircles.clear();
    m_topCircles.clear();
    m_rankPriceCircle.reset();
    m_topPriceCircle.reset();
    m_rankPriceSlot = m_topPriceSlot = false;
    m_circlesSet = false;
}

void QVStockQueryLineChartLayout::updateCircles(qint64 j)
{
    if (j < 0)
        return;
    // Sets the circle and replaces the line's legend value by that of date j. An index past the
    // points or the data leaves both as they were.
    auto mark = [j](QVHistoryStockItemModel& line, std::optional<Circle>& circle, const QColor& color, bool price) {
        if (!line.pointArray() || j >= line.pointArray()->size() || !line.dataArray() || j >= line.dataArray()->size())
            return;
        circle = Circle{line.pointArray()->at(j), color};
        const QVHistoryStockLineChartModel& record = line.dataArray()->at(j);
        line.setHoldingPercent(price ? record.price() : record.holdPercent());
        line.setHoldingPercentShow(price ? record.price() : record.holdPercent() + u'%');
    };
    // Both sizes are tested because the selection can change after the slots were made; without
    // slots nothing is marked.
    for (int s = 0; s < m_rankSelect.size() && s < m_rankCircles.size(); ++s) {
        QVHistoryStockItemModel& line = m_rankInfoModels[m_rankSelect.at(s)];
        mark(line, m_rankCircles[s], line.borderColor(), false);
    }
    if (m_rankPriceSlot && m_priceRank)
        mark(*m_priceRank, m_rankPriceCircle, m_priceRank->showColor(), true);
    for (int s = 0; s < m_topSelect.size() && s < m_topCircles.size(); ++s) {
        QVHistoryStockItemModel& line = m_topInfoModels[m_topSelect.at(s)];
        mark(line, m_topCircles[s], line.showColor(), false);
    }
    if (m_topPriceSlot && m_priceTop)
        mark(*m_priceTop, m_topPriceCircle, m_priceTop->showColor(), true);
}

void QVStockQueryLineChartLayout::recoverIndicatorData()
{
    auto latest = [](QVHistoryStockItemModel& line, bool price) {
        // A line without data keeps the value it has.
        if (!line.dataArray() || line.dataArray()->isEmpty())
            return;
        const QVHistoryStockLineChartModel& last = line.dataArray()->last();
        line.setHoldingPercent(price ? last.price() : last.holdPercent());
        line.setHoldingPercentShow(price ? last.price() : last.holdPercent() + u'%');
    };
    for (int i : m_rankSelect)
        latest(m_rankInfoModels[i], false);
    for (int i : m_topSelect)
        latest(m_topInfoModels[i], false);
    if (m_priceRank)
        latest(*m_priceRank, true);
    if (m_priceTop)
        latest(*m_priceTop, true);
}

void QVStockQueryLineChartLayout::toggleLegendEntry(bool rankLegend, int index)
{
    QList<QVHistoryStockItemModel>& lines = rankLegend ? m_rankInfoModels : m_topInfoModels;
    std::optional<QVHistoryStockItemModel>& price = rankLegend ? m_priceRank : m_priceTop;
    if (index >= 0 && index < lines.size()) {
        // updateSelectLists has to run before the recalculation. The whole chart is computed again
        // because hiding one line moves the stack above it or changes the scale; the price keeps
        // its points, as it has a scale of its own.
        lines[index].setSelect(!lines.at(index).isSelect());
        updateSelectLists();
        if (rankLegend)
            calcRank();
        else
            calcTop5();
        return;
    }
    // The entry just after the lines is the price, and any other index is ignored. The selection
    // changes only in this chart's copy.
    if (index == lines.size() && price && price->name() == QVLocalizedString("价格")) {
        price->setSelect(!price->isSelect());
        if (rankLegend)
            calcPriceOnRank();
        else
            calcPriceOnTop5();
    }
}
