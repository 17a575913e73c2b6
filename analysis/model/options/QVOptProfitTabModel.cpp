/*
 * Turns the tab's inputs into chart samples. configDueDate checks and stores the inputs, then
 * caculateDrawData lays a price grid over the band around the underlying price, gets the
 * break-even prices from the option engine, merges them into the grid and evaluates profits and
 * probabilities at each price. Each run replaces the samples of the run before. The two show flags
 * are kept apart from the samples: clicks, value boxes and the end flag read them, and changing
 * them needs no new sampling.
 */
#include "analysis/model/options/QVOptProfitTabModel.h"

#include "analysis/model/options/QVOptionsProfitTool.h"

#include <algorithm>
#include <cmath>

namespace {

// Null rows and rows without an option model are skipped, so the legs can be fewer than the rows
// and a leg's index need not be its row's index.
QVOptionsProfitTool::Legs legsOf(const QList<QVOptsProfitStockModelPtr>& rows)
{
    QVOptionsProfitTool::Legs legs;
    for (const QVOptsProfitStockModelPtr& row : rows)
        if (row && row->optionsModel)
            legs.append(row->optionsModel);
    return legs;
}

// Appends each break-even price of `beps` that the list does not hold yet and that lies in the band.
void appendBeps(QList<double>& prices, const QList<double>& beps, double min, double max)
{
    // The comparison is exact, so a break-even that equals a grid price, or one found in both
    // lists, adds no second sample. Both ends of the band count as inside.
    for (const double b : beps)
        if (!prices.contains(b) && min <= b && b <= max)
            prices.append(b);
}

} // namespace

bool QVOptProfitTabModel::configDueDate(const QDate& dueDate, const QDate& todayDate, const QDate& selDate,
                                        const QVOptionsModelPtr& stock, const QVOptionsProfitParam& param,
                                        const QList<QVOptsProfitStockModelPtr>& options)
{
    // The table host passes with either an option row or a stock, and its dates are stored
    // unchecked; dateTitle turns an invalid one into an empty title.
    if (m_source != kTableHostSource) {
        if (!dueDate.isValid() || !todayDate.isValid() || !selDate.isValid() || options.isEmpty()
            || param.parentPrice.isEmpty())
            return false;
    } else if (options.isEmpty() && !stock) {
        return false;
    }
    m_expiryDate = dueDate;
    m_todayDate = todayDate;
    m_currentSelDate = selDate;
    m_stock = stock;
    m_param = param;
    m_optionsArray = options;
    // Comes last because the sampling reads the members, not the arguments.
    caculateDrawData();
    return true;
}

void QVOptProfitTabModel::caculateDrawData()
{
    using Tool = QVOptionsProfitTool;
    const Tool::Legs legs = legsOf(m_optionsArray);
    // Borrowed from m_stock, which keeps it alive during the call; null when the position has
    // options only.
    const QVOptionsModel* stock = m_stock.get();

    const double P = Tool::number(m_param.parentPrice);
    // The band's half-width is a whole percent; the quotient is a single-precision value.
    const double r = double(float(m_param.priceChangeRate) / 100.0f);
    // With a price of 200 and a rate of 10 the band runs from about 180 to about 220.
    m_minPrice = (1 - r) * P;
    m_maxPrice = (1 + r) * P;

    const QList<double> grid = Tool::generatePricePointsWithMinPrice(m_minPrice, m_maxPrice, kPricePoints);
    const double sg = Tool::caculateSgWithParam(m_param);

    // Both lists of break-even prices come from the plain grid, in grid order; inside the band
    // each becomes a sample of its own.
    m_expireBepPrices = Tool::calculateBEPWithPrices(grid, stock, legs, m_param, true);
    m_intradeBepPrices = Tool::calculateBEPWithPrices(grid, stock, legs, m_param, false);
    QList<double> prices = grid;
    appendBeps(prices, m_expireBepPrices, m_minPrice, m_maxPrice);
    appendBeps(prices, m_intradeBepPrices, m_minPrice, m_maxPrice);
    // The break-evens were appended behind the grid. Sorting has to come before the profits are
    // computed, since due[i] and intraday[i] are matched to prices[i] by index.
    std::sort(prices.begin(), prices.end());

    const QList<double> due = Tool::calculateProfitsWithPrices(prices, m_param, stock, legs, true);
    const QList<double> intraday = Tool::calculateProfitsWithPrices(prices, m_param, stock, legs, false);
    // With a negative pastDay the probability fields keep the sample's defaults.
    const bool withProbabilities = m_param.pastDay >= 0;

    m_profitArr.clear();
    m_profitArr.reserve(prices.size());
    for (qsizetype i = 0; i < prices.size(); ++i) {
        const double p = prices[i];
        QVOptionProfitModel sample;
        sample.price = p;
        sample.dueProfit = due[i];
        // Exact matching works here because the very same double was merged into the prices above.
        sample.isExpiryZero = m_expireBepPrices.contains(p);
        sample.intradayProfit = intraday[i];
        sample.isIntradayZero = m_intradeBepPrices.contains(p);
        if (withProbabilities) {
            sample.dueProb = Tool::calculateProbWithStockPrice(p, true, sg, m_param);
            sample.dueProbDens = Tool::calculateProbDensWithPrice(p, true, m_param);
            sample.intradayProb = Tool::calculateProbWithStockPrice(p, false, sg, m_param);
            sample.intradayProbDens = Tool::calculateProbDensWithPrice(p, false, m_param);
        }
        m_profitArr.append(sample);
    }

    // The underlying price need not be one of the sampled prices, so its profits are computed
    // separately.
    m_lastPriceModel = QVOptionProfitModel();
    m_lastPriceModel.price = P;
    m_lastPriceModel.intradayProfit = Tool::calculateProfitWithPrice(P, m_param, stock, legs, false);
    m_lastPriceModel.dueProfit = Tool::calculateProfitWithPrice(P, m_param, stock, legs, true);
}

void QVOptProfitTabModel::cleanData()
{
    m_expireBepPrices.clear();
    m_intradeBepPrices.clear();
    m_profitArr.clear();
    m_lastPriceModel = QVOptionProfitModel();
    m_showExpiryLine = true;
    m_showIntradayLine = true;
}

bool QVOptProfitTabModel::isEndOption() const
{
    // With both curves shown the expiry mode wins, so leftDay decides; pastDay counts only when
    // the analysis-date curve is shown alone.
    return (isShowExpiry() ? m_param.leftDay : m_param.pastDay) == 0;
}

QVOptProfitTabModel::PickResult QVOptProfitTabModel::pickViewClicked(bool expiryBox, bool nowSelected)
{
    const qint64 days = expiryBox ? m_param.leftDay : m_param.pastDay;
    bool& flag = expiryBox ? m_showExpiryLine : m_showIntradayLine;
    // Switching off the expiry box while the other curve is hidden gives nowSelected false and
    // other false, so selected becomes true and the curve stays.
    const bool other = expiryBox ? m_showIntradayLine : m_showExpiryLine;
    PickResult result;
    // One curve always stays shown.
    result.selected = nowSelected || !other;
    // Follows the clicked box's own day count, whereas isEndOption() follows the mode that is
    // shown.
    result.isEndOption = days == 0;
    flag = result.selected;
    // Must be read after the flag is written, as it depends on both flags.
    result.isShowExpiry = isShowExpiry();
    return result;
}

QVOptProfitTabModel::BoxValue QVOptProfitTabModel::profitValue(double profit)
{
    BoxValue value;
    value.text = QString::asprintf("%.2f", profit);
    // The tone follows the unrounded profit: 0.004 reads "0.00" yet takes Rise, and exactly zero
    // takes Stop.
    value.tone = profit > 0 ? ValueTone::Rise : profit < 0 ? ValueTone::Fall : ValueTone::Stop;
    return value;
}

QVOptProfitTabModel::BoxValues QVOptProfitTabModel::boxValues(const QVOptionProfitModel& sample, bool isDefault) const
{
    BoxValues values;
    if (isDefault || m_showExpiryLine)
        values.expiry = profitValue(sample.dueProfit);
    // The price travels with the analysis-date value, so with the expiry curve alone both stay
    // unset.
    if (isDefault || m_showIntradayLine) {
        values.intraday = profitValue(sample.intradayProfit);
        values.price = QString::asprintf("%.2f", sample.price);
    }
    return values;
}

QString QVOptProfitTabModel::dateTitle(const QDate& date) const
{
    if (!date.isValid())
        return {};
    // A date 14 days after today ends in "(14)" and an earlier one gets a negative count; without
    // a valid today the count is 0.
    const qint64 days = m_todayDate.isValid() ? m_todayDate.daysTo(date) : 0;
    return date.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("(%1)").arg(days);
}
