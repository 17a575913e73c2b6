// Tick ladders and price stepping. Prices arrive and leave as texts; the arithmetic is done on
// exact decimals (qv::DecimalPrice), so that stepping lands on the grid the text shows.
#include "models/trade/rules/QVDealCommon.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "models/trade/rules/DecimalPrice.h"

#include <cfloat>
#include <cmath>

namespace {

using qv::DecimalPrice;

const QString kDefaultStep = QStringLiteral("0.01");

// A tick text in its shortest form and the decimals it has: "0.010" -> 0.01 (2 decimals),
// "0.500" -> 0.5 (1), "2.000" -> 2 (0); a tick above 1 has none.
struct TickGrid {
    DecimalPrice tick;
    int decimals = 0;
};

TickGrid tickGrid(const QString& tickText)
{
    QString canonical = tickText.trimmed();
    if (canonical.contains(u'.')) {
        while (canonical.endsWith(u'0'))
            canonical.chop(1);
        if (canonical.endsWith(u'.'))
            canonical.chop(1);
    }
    TickGrid g;
    g.tick = DecimalPrice::fromText(canonical).value_or(DecimalPrice{});
    const qsizetype point = canonical.indexOf(u'.');
    g.decimals = point < 0 ? 0 : int(canonical.size() - point - 1);
    if (g.tick.toDouble() > 1.0)
        g.decimals = 0;
    return g;
}

// The price text P (written with the grid's decimals) with its last digit snapped down to a
// multiple of the grid digit; stepping down, the tick is added back so that the result is the
// grid point just below the price the step started from.
QString snapToGrid(const QString& price, int gridDigit, bool isAdd, const DecimalPrice& tick)
{
    if (price.isEmpty())
        return price;
    const QChar last = price.back();
    const int digit = last.isDigit() ? last.digitValue() : 0;
    if (gridDigit == 0 || digit % gridDigit == 0)
        return price;
    QString snapped = price;
    snapped.back() = QChar(u'0' + (digit - digit % gridDigit));
    if (isAdd)
        return snapped;
    const qsizetype point = price.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(price.size() - point - 1);
    const DecimalPrice value = DecimalPrice::fromText(snapped).value_or(DecimalPrice{});
    return value.plus(tick).toText(decimals);
}

// One tick up or down on the grid of the tick's multiples: from a price on the grid that is the
// neighbouring grid point, from a price between two grid points the nearer one in the direction
// of the step (never past it, however many decimals the price was typed with).
DecimalPrice stepOnGrid(const DecimalPrice& price, const DecimalPrice& tick, bool isAdd)
{
    if (tick.sign() <= 0)
        return price;
    const int scale = std::max(price.scale, tick.scale);
    const qint64 p = price.rescaled(scale).units;
    const qint64 t = tick.rescaled(scale).units;
    const qint64 target = isAdd ? p + t : p - t;
    // floor(target / t) stepping up, ceil(target / t) stepping down.
    qint64 n = target / t;
    if (isAdd && target % t != 0 && target < 0)
        --n;
    if (!isAdd && target % t != 0 && target > 0)
        ++n;
    return DecimalPrice{n * t, scale};
}

DecimalPrice priceOf(const QString& text)
{
    return DecimalPrice::fromText(text).value_or(DecimalPrice{});
}

QString notBelowZero(const QString& text)
{
    return qv::textDoubleValue(text) > 0 ? text : QStringLiteral("0");
}

} // namespace

QString QVDealCommon::filterSpreadWithTickSize(const QString& tickSize, double currentPrice, bool isAdd)
{
    if (tickSize.isEmpty())
        return kDefaultStep;
    const QStringList parts = tickSize.split(u'_');
    if (parts.size() == 1)
        return parts.first();
    if (parts.size() % 2 == 0)
        return kDefaultStep;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const double lower = i == 0 ? 0.0 : qv::textDoubleValue(parts.at(i - 1));
        const double upper = i + 1 < parts.size() ? qv::textDoubleValue(parts.at(i + 1)) : DBL_MAX;
        const bool inside =
            isAdd ? (lower <= currentPrice && currentPrice < upper) : (lower < currentPrice && currentPrice <= upper);
        if (inside)
            return parts.at(i);
    }
    return kDefaultStep;
}

QString QVDealCommon::orderPriceAddMin(bool isAdd, const QString& priceText, int marketType, int stockType,
                                       const QString& formatKey)
{
    // A text that is no price (out of range, not finite) is left as it is.
    const std::optional<DecimalPrice> read = DecimalPrice::fromText(priceText);
    if (!read)
        return notBelowZero(priceText);
    const DecimalPrice p = *read;
    const double value = p.toDouble();
    QString result = priceText;
    switch (marketType) {
    case 0: {
        const QString tickText =
            isAdd ? CommonTools::minimumAddPriSpreadsCodeMarketTypeStockType(value, formatKey, marketType, stockType)
                  : CommonTools::minimumPriSpreadsCodeMarketTypeStockType(value, formatKey, marketType, stockType);
        result = stepOnGrid(p, tickGrid(tickText).tick, isAdd).toText(3);
        break;
    }
    case 1: {
        // One fen for shares, 0.001 for funds (stock type 4).
        const int decimals = stockType == 4 ? 3 : 2;
        const DecimalPrice step{1, decimals};
        if (isAdd && p.sign() >= 0)
            result = p.plus(step).toText(decimals);
        else if (!isAdd && p.minus(step).sign() >= 0)
            result = p.minus(step).toText(decimals);
        break;
    }
    case 2:
        // One cent from $1.00 up, $0.0001 below (options included).
        if (isAdd)
            result = value >= 1.0 ? p.plus(DecimalPrice{1, 2}).toText(2) : p.plus(DecimalPrice{1, 4}).toText(4);
        else if (value > 1.0)
            result = p.minus(DecimalPrice{1, 2}).toText(2);
        else if (value > 0)
            result = p.minus(DecimalPrice{1, 4}).toText(4);
        break;
    default:
        break;
    }
    return notBelowZero(result);
}

QString QVDealCommon::optionOrderPriceAddMin(bool isAdd, const QString& priceText, const QString& tickSize)
{
    const QString ladder = tickSize.isEmpty() ? kDefaultStep : tickSize;
    const std::optional<DecimalPrice> read = DecimalPrice::fromText(priceText);
    if (!read)
        return notBelowZero(priceText);
    const DecimalPrice p = *read;
    const TickGrid g = tickGrid(filterSpreadWithTickSize(ladder, p.toDouble(), isAdd));
    const DecimalPrice moved = stepOnGrid(p, g.tick, isAdd);
    // Written with the decimals the price was typed with, and never fewer than the step has
    // (a step would otherwise vanish from a price typed as "3").
    const qsizetype point = priceText.indexOf(u'.');
    const int typed = point < 0 ? 0 : int(priceText.size() - point - 1);
    return notBelowZero(moved.toText(std::max(typed, g.decimals)));
}

QString QVDealCommon::decimalPlacesCheckout(const QString& price, int endFig, bool isAdd, double spread)
{
    return snapToGrid(price, endFig, isAdd, DecimalPrice::fromDouble(spread).value_or(DecimalPrice{}));
}

QString QVDealCommon::decimalJumage(const QString& price, int decimal)
{
    return snapToGrid(price, decimal, true, DecimalPrice{});
}

QString QVDealCommon::midPrice(const QVStockModel& quote, const QString& spreadStr)
{
    const DecimalPrice bid = priceOf(quote.bidPrice());
    const DecimalPrice ask = priceOf(quote.askPrice());
    if (bid.sign() == 0 || ask.sign() == 0)
        return QString();
    // (ask + bid) / 2 exactly: the sum times 5, one decimal further.
    const DecimalPrice sum = ask.plus(bid);
    const DecimalPrice mid{sum.units * 5, sum.scale + 1};
    const QString tickText = !spreadStr.isEmpty()
                                 ? spreadStr
                                 : CommonTools::minimumAddPriSpreadsCodeMarketTypeStockType(
                                       mid.toDouble(), quote.spreadCode(), int(quote.marketType()), int(quote.stockType()));
    const DecimalPrice tick = priceOf(tickText);
    if (tick.sign() <= 0)
        return QString();
    const int scale = std::max(mid.scale, tick.scale);
    const qint64 m = mid.rescaled(scale).units;
    const qint64 t = tick.rescaled(scale).units;
    // m / t rounded half away from zero, times the tick.
    const qint64 magnitude = std::llabs(m);
    qint64 q = magnitude / t;
    if ((magnitude % t) * 2 >= t)
        ++q;
    const DecimalPrice onGrid{(m < 0 ? -q : q) * t, scale};
    const qsizetype point = tickText.indexOf(u'.');
    return onGrid.toText(point < 0 ? 0 : int(tickText.size() - point - 1));
}

QString QVDealCommon::screenFillPrice(const QVStockModel* quote, int marketType, bool isBuy)
{
    const int source = preferencePriceValue(isBuy, marketType);
    if (!quote) {
        static constexpr const char* captions[] = {QT_TRID_NOOP("指定价"), QT_TRID_NOOP("跟现价"), QT_TRID_NOOP("中间价"),
                                                   QT_TRID_NOOP("跟买一"), QT_TRID_NOOP("跟卖一")};
        return source >= 0 && source < 5 ? QVLocalizedString(captions[source]) : QString();
    }
    bool depth = false;
    const UserModel& user = UserModel::currentUser();
    if (marketType == 2) {
        depth = CommonTools::isUSOptionTypeStockType(2, int(quote->stockType()))
                || QVClientConfig::shareClientConfig().befAfterMarketType() == -3
                || UserModel::currentUser().marketPermission().displayUSMarket;
    } else if (user.canReadLv2()) {
        depth = marketType == 0 || marketType == 1;
    } else {
        depth = marketType == 1 || (marketType == 0 && KLineCommon::isGreyMarketStock(quote->securityCode()));
    }
    switch (source) {
    case 0:
    case 1: return quote->lastPrice();
    case 2: return depth ? midPrice(*quote) : QString();
    case 3: return depth ? quote->bidPrice() : QString();
    case 4: return depth ? quote->askPrice() : QString();
    default: return QString();
    }
}

QString QVDealCommon::getPreferenceKey(bool isBuy, int marketType)
{
    const char* market = marketType == 0 ? "HK" : marketType == 2 ? "US" : "HS";
    return QStringLiteral("deal%1%2Price").arg(QLatin1String(market), isBuy ? u"Buy" : u"Sell");
}

int QVDealCommon::preferencePriceValue(bool isBuy, int marketType)
{
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(getPreferenceKey(isBuy, marketType));
    if (!stored.isValid())
        return isBuy ? 0 : 4;
    return qv::preferenceInt(stored);
}

bool QVDealCommon::judgeDivisibleWithFirstNumber(double first, double second)
{
    if (second == 0)
        return false;
    const double quotient = first / second;
    if (!std::isfinite(quotient))
        return false;
    const QString text = QString::asprintf("%f", quotient);
    const qsizetype point = text.indexOf(u'.');
    for (qsizetype i = point + 1; point >= 0 && i < text.size(); ++i)
        if (text.at(i) != u'0')
            return false;
    return true;
}
