/*
 * Holds the parts of a chart line record that are more than plain accessors: the lazily made
 * rankInfo, two linear searches and the partial copy.
 */
#include "analysis/model/ccass/QVHistoryStockItemModel.h"

#include <cmath>

QVHistoryStockItemModel::RankInfo QVHistoryStockItemModel::rankInfo() const
{
    // Made inside a const getter, hence the mutable member. A plain copy taken before the first
    // read gets its own hash; one taken later shares it.
    if (!m_rankInfo)
        m_rankInfo = std::make_shared<QHash<QString, QString>>();
    return m_rankInfo;
}

const QVHistoryStockLineChartModel* QVHistoryStockItemModel::searchChartModelWithDateString(const QString& date) const
{
    if (!m_dataArray)
        return nullptr;
    // The result points into the shared list, so it is valid only while that list lives unchanged.
    for (const QVHistoryStockLineChartModel& p : *m_dataArray)
        if (p.tradeDate() == date)
            return &p;
    return nullptr;
}

QPointF QVHistoryStockItemModel::searchPointWithX(double x) const
{
    if (!m_pointArray || m_pointArray->isEmpty())
        return {0, 0};
    QPointF best = m_pointArray->first();
    for (const QPointF& p : *m_pointArray)
        if (std::fabs(x - p.x()) < std::fabs(x - best.x()))
            best = p;
    return best;
}

QVHistoryStockItemModel QVHistoryStockItemModel::copy() const
{
    // A field added to the class keeps its default in copies unless it is set here.
    QVHistoryStockItemModel c;
    c.setCode(m_code);
    c.setName(m_name);
    c.setHoldingPercent(m_holdingPercent);
    c.setHoldingPercentShow(m_holdingPercentShow);
    c.setMaxHoldingPercent(m_maxHoldingPercent);
    c.setMinHoldingPercent(m_minHoldingPercent);
    c.setStartTradeDate(m_startTradeDate);
    c.setEndTradeDate(m_endTradeDate);
    c.setRankIndex(m_rankIndex);
    c.setShowColor(m_showColor);
    c.setBorderColor(m_borderColor);
    c.setSelect(m_select);
    c.setSquare(m_square);
    c.setDataArray(m_dataArray);
    c.setPointArray(m_pointArray);
    c.setMaxPrice(m_maxPrice);
    c.setMinPrice(m_minPrice);
    return c;
}
