/*
 * Works out the result figures of a position from its legs, the underlying and the parameter set,
 * leaving the pricing itself to QVOptionsProfitTool. Break-evens come first, because they cut the
 * price axis into the segments whose probabilities are added up. Maximum profit and loss, expected
 * profit and the greeks are then computed separately and do not use the sampled points. Nothing is
 * kept between calls; a figure that is not computed stays an empty text in the result.
 */
#include "analysis/model/options/QVOptionProfitParamsModel.h"

#include "analysis/model/options/QVOptionsProfitTool.h"

#include <algorithm>
#include <cmath>

namespace {

QString fixed2(double v)
{
    return QString::asprintf("%.2f", v);
}

} // namespace

QList<double> QVOptionProfitParamsModel::_generatePointWithPrice(double price, double priceChangeRate)
{
    // The rate is a percentage to either side: price 100 and rate 20 sample 80 to 120, while rate
    // 100 samples 0 to 200.
    return QVOptionsProfitTool::generatePricePointsWithMinPrice(price * (1 - priceChangeRate / 100),
                                                               price * (1 + priceChangeRate / 100), kGridPoints);
}

bool QVOptionProfitParamsModel::_isEqualWithValue1(double value1, double value2)
{
    // The tolerance is absolute, not relative to the size of the values.
    return std::fabs(value1 - value2) < 0.000001;
}

QVOptionProfitParamsModel::Result QVOptionProfitParamsModel::configWithProfitStock(
    const QVOptionsModel* stock, const QList<QVOptsProfitStockModelPtr>& options, const QVOptionsProfitParam& param,
    bool isExpiry, qint64 source)
{
    using Tool = QVOptionsProfitTool;
    Tool::Legs legs;
    // Null rows and rows without a contract are left out here, so the code below uses each leg
    // without a null check; a leg's stockModel may still be null.
    for (const QVOptsProfitStockModelPtr& row : options)
        if (row && row->optionsModel)
            legs.append(row->optionsModel);

    const double parent = Tool::number(param.parentPrice);
    QList<double> grid = _generatePointWithPrice(parent, double(param.priceChangeRate));
    QList<double> beps = Tool::calculateBEPWithPrices(grid, stock, legs, param, isExpiry);

    // The top price: the underlying's or the highest strike, whichever is higher.
    float highestStrike = legs.isEmpty() || !legs.first()->stockModel
        ? 0.0f
        : float(Tool::number(legs.first()->stockModel->strikePrice()));
    for (const QVOptionsModelPtr& leg : legs)
        if (leg->stockModel)
            highestStrike = std::max(highestStrike, float(Tool::number(leg->stockModel->strikePrice())));
    const double top = double(std::max(float(parent), highestStrike));

    // No break-even near the price: search again from 0 to twice the top price. With the
    // underlying at 100 and a highest strike of 150, that is 0 to 300.
    if (beps.isEmpty()) {
        grid = _generatePointWithPrice(top, 100);
        beps = Tool::calculateBEPWithPrices(grid, stock, legs, param, isExpiry);
    }

    // The evaluation set: the grid and the break-evens, each value once, ascending.
    QList<QVOptionProfitModel> points;
    if (!beps.isEmpty()) {
        QList<double> prices = grid + beps;
        std::sort(prices.begin(), prices.end());
        // Removes only equal neighbours, so it depends on the sort above. Equality is exact, which
        // keeps every break-even findable by value in the loop below.
        prices.erase(std::unique(prices.begin(), prices.end()), prices.end());
        const double sg = Tool::caculateSgWithParam(param);
        const QList<double> profits = Tool::calculateProfitsWithPrices(prices, param, stock, legs, isExpiry);
        points.reserve(prices.size());
        for (qsizetype i = 0; i < prices.size(); ++i) {
            const double x = prices[i];
            const double profit = profits[i];
            QVOptionProfitModel point;
            point.price = x;
            // Just the break-evens get a probability; other points keep 0. That is enough, because
            // the sum below reads it only at segment ends that are break-evens.
            if (beps.contains(x)) {
                const double c = Tool::calculateProbWithStockPrice(x, isExpiry, sg, param);
                (isExpiry ? point.isExpiryZero : point.isIntradayZero) = true;
                (isExpiry ? point.dueProb : point.intradayProb) = c;
            }
            (isExpiry ? point.dueProfit : point.intradayProfit) = profit;
            points.append(point);
        }
    }

    Result result;
    QVOptionProfitDetailModel& d = result.detail;
    d.isShowDueData = isExpiry;
    d.bepArr = beps;

    // Segments between the break-evens; each break-even closes one and opens the next.
    QList<QList<QVOptionProfitModel>> segments(beps.isEmpty() ? 0 : beps.size() + 1);
    // Two break-evens give three segments: below the first, between them and above the second.
    if (!segments.isEmpty()) {
        qsizetype index = 0;
        for (const QVOptionProfitModel& point : points) {
            segments[index].append(point);
            if (isExpiry ? point.isExpiryZero : point.isIntradayZero) {
                ++index;
                if (index < segments.size())
                    segments[index].append(point);
                else
                    index = segments.size() - 1;
            }
        }
    }

    // With no days on the chosen horizon, both the probability and the expected profit stay empty.
    const qint64 horizon = isExpiry ? param.leftDay : param.pastDay;
    if (horizon != 0) {
        double probability = 0;
        if (segments.isEmpty()) {
            // No break-even: the position wins or loses everywhere, as it does at the price.
            probability = Tool::calculateProfitWithPrice(parent, param, stock, legs, isExpiry) > 0 ? 1.0 : 0.0;
        }
        const auto profitOf = [isExpiry](const QVOptionProfitModel& p) { return isExpiry ? p.dueProfit : p.intradayProfit; };
        const auto cumulative = [isExpiry](const QVOptionProfitModel& p) { return isExpiry ? p.dueProb : p.intradayProb; };
        for (qsizetype i = 0; i < segments.size(); ++i) {
            const QList<QVOptionProfitModel>& seg = segments[i];
            // Profit keeps its sign between neighbouring break-evens, so the middle point speaks
            // for the segment; the ends can be break-evens, where profit is about zero. The
            // negated test also skips a profit that is not a number.
            if (seg.isEmpty() || !(profitOf(seg[seg.size() / 2]) > 0))
                continue;
            // The stored value is treated as the probability of a price below that point. With
            // 0.30 and 0.70 at two break-evens, a position that wins outside them gets 0.30 + (1 -
            // 0.70) = 0.60, and one that wins between them gets 0.70 - 0.30 = 0.40.
            if (i == 0)
                probability += cumulative(seg.last());
            else if (i == segments.size() - 1)
                probability += 1 - cumulative(seg.first());
            else
                probability += (1 - cumulative(seg.first())) - (1 - cumulative(seg.last()));
        }
        d.probStr = QString::asprintf("%.2f%%", probability * 100);
    }

    QStringList bepTexts;
    for (const double b : beps)
        bepTexts << fixed2(double(float(b)));
    d.profitStr = bepTexts.join(u'/');

    // Maximum profit and loss, always at expiry.
    const double atZero = Tool::calculateProfitWithPrice(0, param, stock, legs, true);
    const double atTop = Tool::calculateProfitWithPrice(kVeryHighPrice, param, stock, legs, true);
    constexpr double kFloatMax = 3.4028234663852886e38;
    // The starting values lose against any ordinary profit. Without legs they stay, and the
    // comparisons with atZero below still give a usable figure for an underlying held alone.
    double kMax = -kFloatMax, kMin = kFloatMax;
    for (const QVOptionsModelPtr& leg : legs) {
        const double strike = leg->stockModel ? Tool::number(leg->stockModel->strikePrice()) : 0.0;
        const double v = Tool::calculateProfitWithPrice(strike, param, stock, legs, true);
        kMax = std::max(kMax, v);
        kMin = std::min(kMin, v);
    }
    // A top value equal to one already seen means profit has gone flat above the strikes, so both
    // ends are finite. A bought put with strike 100 and premium 5 makes 95 at price 0 and -5 both
    // at the strike and at the top: maximum 95, loss -5 per share. If none of the three cases
    // holds, both texts stay empty.
    if (_isEqualWithValue1(atTop, atZero) || _isEqualWithValue1(atTop, kMax) || _isEqualWithValue1(atTop, kMin)) {
        d.maxProfitStr = fixed2(std::max(kMax, atZero));
        d.maxLossStr = fixed2(std::min(atZero, kMin));
    } else if (atTop > atZero && atTop > kMax) {
        d.maxProfitStr = QStringLiteral("+∞");
        d.maxLossStr = fixed2(std::min(atZero, kMin));
    } else if (atZero > atTop && kMin > atTop) {
        d.maxProfitStr = fixed2(std::max(kMax, atZero));
        d.maxLossStr = QStringLiteral("-∞");
    }

    // This grid always runs from 0 to twice the top price, whichever range the break-evens were
    // found in.
    const QList<double> expectedGrid = Tool::generatePricePointsWithMinPrice(0, 2 * top, kExpectedProfitPoints);
    if (horizon != 0)
        d.expectedProfitStr = fixed2(Tool::caculateExpectedProfitWithPrices(expectedGrid, param, stock, legs, isExpiry));

    // For other sources the last price, the greeks and expiryFlag keep their defaults.
    if (source == kCombinationSource) {
        d.lastPrice = param.parentPrice;
        const double S = Tool::number(param.parentPrice);
        const auto greek = [&](quint64 type) {
            return Tool::figureText(Tool::calculateRiskAnalysisWithPrice(S, type, param, stock, legs));
        };
        d.delta = greek(Tool::Delta);
        d.gamma = greek(Tool::Gamma);
        d.theta = greek(Tool::Theta);
        d.vega = greek(Tool::Vega);
        result.expiryFlag = isExpiry;
    }
    return result;
}
