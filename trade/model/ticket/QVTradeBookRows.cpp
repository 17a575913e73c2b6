/*
 * Maps the fixed ten-row order book onto the received levels and formats what a row shows.
 * levelIndex has to come first, since its -1 means there is no level to read; the text and bar
 * functions then work on that level's price and quantity. maxQuantity gives the scale that
 * barWidth divides by, so it is needed before a bar is sized. No state is kept between calls.
 */
#include "trade/model/ticket/QVTradeBookRows.h"

#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"

#include <algorithm>
#include <cmath>

namespace qv {

int TradeBookRows::levelIndex(int row, int marketType, int askCount, int bidCount)
{
    if (row < 0 || row >= kRows)
        return -1;
    if (marketType == 2 || marketType == 3) {
        if (row == 4)
            return askCount > 0 ? 0 : -1;
        if (row == 5)
            return bidCount > 0 ? 0 : -1;
        return -1;
    }
    if (isAskRow(row)) {
        // Asks run upwards from the best: row 4 gives index 0, and row 0 gives index 4, which
        // needs at least five asks.
        const int i = 4 - row;
        return askCount > i ? i : -1;
    }
    const int i = row - 5;
    return bidCount > i ? i : -1;
}

QString TradeBookRows::label(int row, const QString& sellWord, const QString& buyWord)
{
    return isAskRow(row) ? sellWord + QString::number(5 - row) : buyWord + QString::number(row - 4);
}

QString TradeBookRows::priceText(const QString& price, int marketType, int stockType, const QString& code)
{
    if (price.trimmed().isEmpty()) {
        switch (marketType) {
        case 0: return QStringLiteral("0.000");
        case 1: return QStringLiteral("0.00");
        default: return QStringLiteral("0.0000");
        }
    }
    qint64 bits = 3;
    return KLineCommon::floatPriceToString(qv::textDoubleValue(price), marketType, stockType, code, &bits);
}

int TradeBookRows::priceFontSize(const QString& text)
{
    const qsizetype n = text.size();
    if (n < 8)
        return 12;
    if (n <= 10)
        return 9;
    return 8;
}

double TradeBookRows::maxQuantity(const QList<Level>& asks, const QList<Level>& bids)
{
    double m = 0;
    for (const auto* side : {&asks, &bids})
        for (int i = 0; i < std::min<qsizetype>(5, side->size()); ++i)
            m = std::max(m, double(CommonTools::convertNumber(side->at(i).quantity)));
    return m;
}

int TradeBookRows::barWidth(double available, const QString& quantity, double maxQ)
{
    if (available <= 0)
        return 0;
    if (maxQ <= 0)
        return int(available);
    const double q = double(CommonTools::convertNumber(quantity));
    // The result is not capped at the available width, so maxQ must cover this quantity: 250 of
    // 1000 in a width of 80 gives 20, and 0 still gives 1.
    return int(std::max(1.0, available * q / maxQ));
}

int TradeBookRows::priceTrend(const QString& price, double closePrice)
{
    const float p = float(qv::textDoubleValue(price));
    const float c = float(closePrice);
    return p > c ? 1 : p < c ? -1 : 0;
}

QString TradeBookRows::fillNumber(const QString& quantity)
{
    const qint64 q = CommonTools::convertNumber(quantity);
    if (q == 0)
        return {};
    return QString::asprintf("%.0f", double(q));
}

} // namespace qv
