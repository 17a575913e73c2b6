/*
 * Turns the state and typed text of a condition-order form into stepped inputs, tips, trigger
 * prices, the maximum-quantity request and amounts. The CondOrderForm is the shared state: methods
 * taking it const answer a value, the others write their results into it. Comparisons with the
 * tick, reference prices and money run on Fixed integers, and doubles serve mainly for stepping
 * and display. stopProfitLossTriggers has to run before stopProLossAddMinAction, which reads the
 * trigger prices it stores. The reply handlers store the maxima that fillBase and
 * fillTradeNumberStyle read later.
 */
#include "trade/model/condorder/CondOrderInputRules.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "trade/model/condorder/CondOrderCodes.h"
#include "trade/model/condorder/CondOrderDecimal.h"
#include "trade/model/quantity/QVQuantityFill.h"
#include "models/trade/rules/DecimalPrice.h"
#include "models/trade/rules/QVDealCommon.h"

using qv::condorder::Fixed;
using qv::condorder::fixedOf;

namespace {

// The Fixed value of 1. A percentage v is applied as (100 * kUnit ± v) / (100 * kUnit), so its
// decimals take part without a double.
constexpr Fixed kUnit = qv::condorder::kFixedUnit;

// Separators are removed before parsing, so "1,200" counts as 1200.
qint64 integerOf(const QString& text)
{
    return qv::textLongLongValue(QVDealCommon::stringFromThousands(text));
}

double numberOf(const QString& text)
{
    return qv::textDoubleValue(QVDealCommon::stringFromThousands(text));
}

// A fixed value (scale 10^8) written with `decimals` digits, rounded half away from zero.
QString fixedText(Fixed v, int decimals)
{
    // The sign is set aside so that adding half a unit rounds the magnitude, which makes -1.235
    // become -1.24 and not -1.23.
    const bool negative = v < 0;
    if (negative)
        v = -v;
    // div drops the digits beyond `decimals`. With two decimals it is 10^6, so 1.235 (123,500,000)
    // plus 500,000 gives 124 hundredths.
    Fixed div = 1;
    for (int i = decimals; i < qv::condorder::kFixedDecimals; ++i)
        div *= 10;
    const Fixed scaled = (v + div / 2) / div; // value * 10^decimals
    Fixed pow = 1;
    for (int i = 0; i < decimals; ++i)
        pow *= 10;
    // Both parts are narrowed to qint64 for formatting, so the whole part has to fit 64 bits.
    const qint64 whole = qint64(scaled / pow);
    const qint64 frac = qint64(scaled % pow);
    QString text = QString::number(whole);
    // The fraction is padded with zeros to its width: 105 hundredths read "1.05", not "1.5".
    if (decimals > 0)
        text += u'.' + QStringLiteral("%1").arg(frac, decimals, 10, QLatin1Char('0'));
    // A negative value that rounds to zero loses its sign, so -0.001 reads "0.00".
    return negative && scaled != 0 ? u'-' + text : text;
}

// The trade market of a tracked security.
int tradeTypeOf(const QVStockItem& item)
{
    // The stock type is tested before the market, so a futures contract gives 3 whatever market it
    // reports. Markets other than 1 and 2 fall back to 0.
    if (CommonTools::isFuturesType(int(item.stockType())))
        return 3;
    switch (item.marketType()) {
    case 1: return 1;
    case 2: return 2;
    default: return 0;
    }
}

int marketCodeOf(int tradeType)
{
    return tradeType == 0 ? 0 : tradeType == 2 ? 2 : 1;
}

QString formFuturesPrice(double value, int decimals)
{
    return QString::asprintf("%.*f", decimals, value);
}

// The price written with the security's decimals.
QString priceText(const CondOrderForm& f, double value)
{
    // Futures take their decimals from the contract, other securities from the trade type and data
    // type.
    if (f.isFutures())
        return QVDealCommon::spDecimalPlaceCutOut(value, f.decInPrice);
    return QVDealCommon::decimalPlaceCutOut(value, f.tradeType, f.stockItem.dataType());
}

bool isAssignPrice(const CondOrderForm& f)
{
    // Take-profit/stop-loss (type 2) keeps its first leg's price kind in entrPri1Menu, the other
    // types keep theirs in entrPriMenu.
    const QString& menu = f.orderType == 2 ? f.entrPri1Menu : f.entrPriMenu;
    return QVDealCommon::accordingIdentifMatchPriceType(menu, f.tradeType, f.isHKFuturesDeal) == 1;
}

} // namespace

// ---- Stepping ----

std::optional<QString> CondOrderInputRules::stepPrice(const CondOrderForm& f, Field field, const QString& text, bool up)
{
    // The ordered security is the one tested, even for the associated trigger: until it is chosen,
    // nothing steps.
    if (f.stockItem.securityCode().isEmpty())
        return std::nullopt;
    // In type 5 the trigger belongs to the tracked security, while the order prices of the same
    // form still step with the ordered one. Item, trade type and spread code therefore switch
    // together.
    const bool tracked = field == Field::Trigger && f.orderType == 5;
    const QVStockItem& item = tracked ? f.assCondStockItem : f.stockItem;
    const int tradeType = tracked ? tradeTypeOf(item) : f.tradeType;
    const QString spread = tracked ? f.assSpreadCode : f.spreadCode;
    const QString plain = QVDealCommon::stringFromThousands(text);
    QString result;
    if (!tracked && CondOrderCodes::isUSOption(item)) {
        // The take-profit and stop-loss values of a US option move by a flat 0.01 instead of the
        // tick size. Reaching zero or less clears the field: 0.01 down gives an empty text.
        if (f.orderType == 2 && (field == Field::Trigger || field == Field::Loss)) {
            const double v = qv::textDoubleValue(plain) + (up ? 0.01 : -0.01);
            result = v > 0 ? QString::asprintf("%.2f", v) : QString();
        } else {
            result = QVDealCommon::optionOrderPriceAddMin(up, plain, f.tickSize);
        }
    } else if (tradeType == 3) {
        const double step = tracked ? f.assCondPriceStep : qv::textDoubleValue(f.priceStep);
        const int decimals = tracked ? f.assCondDecInPrice : f.decInPrice;
        // An empty string is an answer that clears the field, unlike nullopt, which leaves it
        // alone. Stepping down from an empty field, or to zero or below, ends here.
        if (!up && plain.isEmpty())
            return QString();
        const double value = qv::textDoubleValue(plain) + (up ? step : -step);
        if (!up && value <= 0)
            return QString();
        // The last digit of the step, written with the contract's decimals, goes to
        // decimalPlacesCheckout along with the new price: a step of 0.05 at two decimals gives 5.
        const QString stepText = formFuturesPrice(step, decimals);
        const int lastDigit = stepText.isEmpty() ? 0 : stepText.back().digitValue();
        result = QVDealCommon::decimalPlacesCheckout(formFuturesPrice(value, decimals), lastDigit, up, step);
    } else {
        result = QVDealCommon::orderPriceAddMin(up, plain, marketCodeOf(tradeType), int(item.stockType()), spread);
    }
    // The branches above work on plain text, so the separators are put back once here.
    return QVDealCommon::thousandsFromStringValue(result);
}

qint64 CondOrderInputRules::quantityLot(const CondOrderForm& f)
{
    // Hong Kong and futures share lotSize, which may still be 0; stepQuantity guards the downward
    // step against that.
    switch (f.tradeType) {
    case 1: return 100;
    case 2: return 1;
    default: return f.lotSize;
    }
}

std::optional<QString> CondOrderInputRules::stepQuantity(const CondOrderForm& f, const QString& text, bool up)
{
    if (f.stockItem.securityCode().isEmpty())
        return std::nullopt;
    const qint64 lot = quantityLot(f);
    const qint64 q = integerOf(text);
    qint64 next = q;
    if (up) {
        // Stepping adds one lot without aligning to a multiple: with a lot of 500, 0 becomes 500
        // and 700 becomes 1,200.
        if (q < 0)
            return std::nullopt;
        next = q + lot;
    } else {
        // Going down needs at least one full lot and a lot size above zero. With a lot of 500, 400
        // gives nothing, 700 becomes 200 and 500 becomes 0.
        if (q <= 0 || q < lot || lot <= 0)
            return std::nullopt;
        next = std::max<qint64>(q - lot, 0);
    }
    return QVDealCommon::thousandsFromString(QString::number(next), false);
}

QString CondOrderInputRules::cutToTickDecimals(const CondOrderForm& f, Field field, const QString& text, bool percentMode)
{
    // The cost counts as a price and is cut in percent mode too. Trigger and loss values are cut
    // only outside it, since a percentage has no tick.
    const bool priceField = field == Field::Price1 || field == Field::Price2 || field == Field::Cost;
    const bool valueField = (field == Field::Trigger || field == Field::Loss) && !percentMode;
    if ((!priceField && !valueField) || !CondOrderCodes::isUSOption(f.stockItem))
        return text;
    // The trigger of type 5 is a price of the tracked security, so the option's tick does not
    // apply to it.
    if (field == Field::Trigger && f.orderType == 5)
        return text;
    // The tick can change with the price, so it is looked up for the value typed so far. Its
    // digits after the point set the limit: "0.05" allows two.
    const QString tick = QVDealCommon::filterSpreadWithTickSize(f.tickSize, numberOf(text), true);
    const qsizetype tickPoint = tick.indexOf(u'.');
    const qsizetype allowed = tickPoint < 0 ? 0 : tick.size() - tickPoint - 1;
    const qsizetype point = text.indexOf(u'.');
    // Text without a point, or with few enough decimals, comes back unchanged, so a half-typed
    // "1." survives.
    if (point < 0 || text.size() - point - 1 <= allowed)
        return text;
    // The surplus digits are cut, not rounded: with two allowed, "1.239" becomes "1.23".
    return text.left(point + 1 + allowed);
}

// ---- Tips ----

QString CondOrderInputRules::checkStep(const CondOrderForm& f, double price)
{
    // Futures have one step at every price. For the other two branches the price picks the step,
    // so callers must pass the price being checked.
    if (f.isFutures())
        return f.priceStep;
    if (QVDealCommon::checkIsOptionStockWithDataType(f.stockItem.dataType(), f.stockItem.stockType()))
        return QVDealCommon::filterSpreadWithTickSize(f.tickSize, price, true);
    return CommonTools::minimumAddPriSpreadsCodeMarketTypeStockType(price, f.spreadCode, f.tradeType,
                                                                    int(f.stockItem.stockType()));
}

std::optional<QString> CondOrderInputRules::putInPriceCheckoutSpread(const CondOrderForm& f, const QString& price)
{
    const QString plain = QVDealCommon::stringFromThousands(price);
    if (plain.trimmed().isEmpty())
        return std::nullopt;
    const QString step = checkStep(f, qv::textDoubleValue(plain));
    // An unreadable or non-positive step closes the tip, which also keeps the remainder below from
    // dividing by zero.
    const auto s = fixedOf(step);
    const auto p = fixedOf(plain);
    if (!s || *s <= 0 || !p)
        return std::nullopt;
    // Exact decimals: a price on the grid is a whole number of steps (1.15 at 0.05 passes,
    // which single-precision products may not say).
    if (*p % *s == 0)
        return std::nullopt;
    const bool option = QVDealCommon::checkIsOptionStockWithDataType(f.stockItem.dataType(), f.stockItem.stockType());
    // The step fills both places of the message: it is named as the tick and again as the number
    // the price must be a multiple of.
    return (option ? QVLocalizedString("该合约最小变动单位是%1，请修改委托价格至%2的整数倍")
                   : QVLocalizedString("该股最小变动单位是%1，请修改委托价格至%2的整数倍"))
        .arg(step, step);
}

// Picks a base price, moves it by the typed percentage or difference, then settles the result on
// the security's tick. Text that can't be read as a number counts as 0 throughout.
QString CondOrderInputRules::currentReferencePrice(const CondOrderForm& f, const QString& value)
{
    const Fixed v = fixedOf(QVDealCommon::stringFromThousands(value)).value_or(0);
    const Fixed c = fixedOf(f.costPriText).value_or(0);
    const Fixed t = fixedOf(f.trackTxt).value_or(0);
    const Fixed last = fixedOf(f.lastPrice).value_or(0);
    // A negative holding is closed by buying, so it behaves like the rebound buy (type 4): the
    // trigger lies above the base, and `adds` is true for both.
    const bool shortHolding = qv::textDoubleValue(f.currentAmount) < 0;
    const bool adds = shortHolding || f.orderType == 4;
    Fixed b = 0;
    // A modified order starts from the extreme already tracked, or the last price when none is
    // known. With a cost, cond1type "3" takes the higher of the two and other types the lower.
    if (f.palceOrderType == 1) {
        const Fixed u = t != 0 ? t : last;
        if (c == 0)
            b = u;
        else
            b = f.condOrderModel && f.condOrderModel->cond1type() == "3" ? std::max(u, c) : std::min(u, c);
    } else {
        // A new order starts from the last price, or from the better extreme when a cost is given.
        // With last 10 and cost 12, a trailing stop starts from 12 and a rebound from 10.
        b = c == 0 ? last : adds ? std::min(last, c) : std::max(last, c);
    }
    // Row "1" of the trigger menu is a difference and anything else a percentage. From a base of
    // 100, a value of 5 gives 95 or 105 either way, but from 200 it gives 195 or 205 as a
    // difference and 190 or 210 as a percentage.
    const bool spread = f.priCondMenu == u"1";
    Fixed r = 0;
    if (spread)
        r = adds ? b + v : b - v;
    else
        r = b * (100 * kUnit + (adds ? v : -v)) / (100 * kUnit);
    // A rise triggers at a trade at or above r, a fall at or below it: the tip names the first
    // price on the security's tick that triggers (6,119.06 on a one-point contract reads 6,120),
    // as the condition list does, not r cut to the decimals (6,119, which would not trigger).
    if (r > 0) {
        const Fixed step = fixedOf(checkStep(f, double(r) / double(kUnit))).value_or(0);
        if (step > 0) {
            // Integer division finds the tick at or below r. At a step of 0.05, 10.03 becomes
            // 10.05 for a rise and 10.00 for a fall, while a price already on the grid stays put.
            const Fixed below = r / step * step;
            r = adds && below != r ? below + step : below;
        }
    }
    const double shown = double(r) / double(kUnit);
    return priceText(f, shown);
}

std::optional<QString> CondOrderInputRules::popPriceResult(const CondOrderForm& f, Field field)
{
    // Types 3 and 4 alone show this tip, and only for a trigger field with text in it; in other
    // cases nullopt closes it.
    if ((f.orderType != 3 && f.orderType != 4) || field != Field::Trigger || f.proPriText.isEmpty())
        return std::nullopt;
    const QString r = currentReferencePrice(f, f.proPriText);
    // A zero result means there was no base to work from, for example a percentage with neither a
    // last price nor a cost.
    if (qv::textDoubleValue(r) == 0)
        return std::nullopt;
    const QString title = f.orderType == 3 ? QVLocalizedString("参考止损价:") : QVLocalizedString("参考触发价:");
    return title + QVDealCommon::thousandsFromStringValue(r);
}

// Estimates the result as quantity times the gap between trigger price and cost. It reads
// proPriCond or lossPriCond, so stopProfitLossTriggers must have run since the cost, a typed value
// or its kind last changed.
std::optional<QString> CondOrderInputRules::stopProLossAddMinAction(const CondOrderForm& f, Field field,
                                                                    qint64 befAfterMarketType, bool displayUSMarket)
{
    if (f.orderType != 2 || (field != Field::Trigger && field != Field::Loss))
        return std::nullopt;
    const bool takeProfit = field == Field::Trigger;
    const QString& text = takeProfit ? f.proPriText : f.lossPriText;
    const int mode = qv::textIntValue(takeProfit ? f.proCondMenu : f.lossCondMenu);
    // A typed price (mode 0) has to be positive to be worth a tip. In the other modes it is the
    // computed trigger price that is tested, further down.
    if (text.isEmpty() || (mode == 0 && numberOf(text) <= 0))
        return std::nullopt;
    const double pNumber = takeProfit ? f.proPriCond : f.lossPriCond;
    const Fixed p = fixedOf(pNumber).value_or(0);
    const Fixed c = fixedOf(f.costPriText).value_or(0);
    const Fixed last = fixedOf(f.lastPrice).value_or(0);
    // A percentage or a difference has no trigger price without a cost to take it from: no tip.
    if (mode != 0 && !(pNumber > 0))
        return std::nullopt;
    const qint64 q = integerOf(f.entrNumText);
    // A trigger price equal to the cost reads as a profit, with an amount of 0.00.
    const QString outcome = p < c ? QVLocalizedString("亏损") : QVLocalizedString("盈利");
    // The quantity is a plain integer, so the product keeps the Fixed scale: 200 shares at 10.50
    // against a cost of 10.00 give 100.00. It is widened to Fixed before multiplying.
    Fixed amount = Fixed(q) * (p - c);
    // A contract counts its multiplier: the futures' contract size, a US option's 100 shares.
    if (f.isFutures())
        amount *= qv::textLongLongValue(f.contractSize);
    else if (f.tradeType == 2
             && (CondOrderCodes::isUSOption(f.stockItem)
                 || (!f.stockItem.dataType().isEmpty()
                     && QVDealCommon::checkIsOptionStockWithDataType(f.stockItem.dataType(), 0))))
        amount *= f.contractValue > 1 ? f.contractValue : 100;
    // The word chosen for `outcome` already tells profit from loss, so the amount is shown without
    // a sign.
    if (amount < 0)
        amount = -amount;
    QString currency;
    switch (f.tradeType) {
    case 0: currency = QStringLiteral("HKD"); break;
    case 1: currency = QStringLiteral("CNH"); break;
    case 2: currency = QStringLiteral("USD"); break;
    default: currency = f.isHKFuturesDeal ? QStringLiteral("HKD") : QStringLiteral("USD"); break;
    }
    const QString money = fixedText(amount, 2) + currency;
    const QString expect = QVLocalizedString("预计");
    // For a percentage or difference the tip names the resulting trigger price, which the user has
    // not typed. A typed price goes on to be compared with the last price instead.
    if (mode != 0)
        return QStringLiteral("%1%2,%3 %4").arg(QVLocalizedString("触发价"), priceText(f, pNumber), expect, outcome) + money;
    // Without a last price there is no distance to show, and the division below would be by zero.
    if (last == 0)
        return std::nullopt;
    const QString direction = p < last ? QVLocalizedString("低于") : QVLocalizedString("高于");
    // |p - L| / L * 100 with two decimals, rounded half away from zero.
    Fixed diff = p - last;
    if (diff < 0)
        diff = -diff;
    // Doubling both sides and adding `last` rounds to the nearest hundredth of a percent. For a
    // trigger of 110 against a last price of 100 it gives 1000, that is 10.00%.
    const Fixed hundredths = (diff * 10000 * 2 + last) / (last * 2);
    // Hundredths are scaled back to Fixed because fixedText expects that scale.
    const QString distance = fixedText(hundredths * (kUnit / 100), 2) + u'%';
    QString label = QVLocalizedString("当前价");
    const QVStockItem& item = f.stockItem;
    // A US future has no extended session: its last is always the current price.
    if (f.tradeType != 3 && item.marketType() == 2 && !CondOrderCodes::isUSOption(item) && item.stockType() != 200
        && befAfterMarketType != 1 && displayUSMarket)
        label = befAfterMarketType == -1 ? QVLocalizedString("盘前价") : QVLocalizedString("盘后价");
    return QStringLiteral("%1%2%3,%4  %5").arg(direction, label, distance, expect, outcome) + money;
}

// Recomputes both stored trigger prices from scratch; a field that is empty or blank leaves its
// price at 0.
void CondOrderInputRules::stopProfitLossTriggers(CondOrderForm& f)
{
    f.proPriCond = 0;
    f.lossPriCond = 0;
    const Fixed c = fixedOf(QVDealCommon::stringFromThousands(f.costPriText)).value_or(0);
    // Kind "1" is a percentage of the cost, "2" a difference from it, and other kinds take the
    // value as the price. With a cost of 50, 10% gives 55 up and 45 down, and a difference of 2
    // gives 52 and 48.
    const auto trigger = [&](const QString& text, const QString& kind, bool up) -> double {
        const QString plain = QVDealCommon::stringFromThousands(text);
        if (plain.trimmed().isEmpty())
            return 0;
        const Fixed v = fixedOf(plain).value_or(0);
        Fixed p = v;
        if (kind == u"1")
            p = c * (100 * kUnit + (up ? v : -v)) / (100 * kUnit);
        else if (kind == u"2")
            p = up ? c + v : c - v;
        // Going through priceText and back gives the stored number the same decimals as the price
        // shown to the user.
        return qv::textDoubleValue(priceText(f, double(p) / double(kUnit)));
    };
    f.proPriCond = trigger(f.proPriText, f.proCondMenu, true);
    f.lossPriCond = trigger(f.lossPriText, f.lossCondMenu, false);
}

// ---- Search list keys ----

int CondOrderInputRules::moveSearchRow(int row, bool up, int resultCount)
{
    // The lower bound of 0 keeps "none" stable: row 2 goes to 1, row 0 to -1, and -1 stays -1.
    if (up)
        return std::max(row, 0) - 1;
    if (row < 0)
        return resultCount > 0 ? 0 : -1;
    // A row left beyond the end of a shorter list does not move; returnSearchRow takes row 0 for
    // it.
    return row < resultCount - 1 ? row + 1 : row;
}

int CondOrderInputRules::returnSearchRow(int row, int resultCount)
{
    if (resultCount <= 0)
        return -1;
    return row >= 0 && row < resultCount ? row : 0;
}

// ---- Maximum quantities ----

void CondOrderInputRules::forgetMaxima(CondOrderForm& f)
{
    // Clears what the previous security's replies set as maxima. currentAmount, initialMargin,
    // cashAvailableAmount and stockShortType are not reset here.
    f.buyNum.clear();
    f.maxBuyNum.clear();
    f.maxSellNum.clear();
    f.maxAvailableAssetVo.reset();
    f.spBuySellModel.reset();
    f.ccy = QStringLiteral("HKD");
}

CondOrderInputRules::MaxQuery CondOrderInputRules::reqBuySellAmount(const CondOrderForm& f, bool accountAllowsData)
{
    MaxQuery q;
    // Without a security or permission the query keeps its default kind, FillOnly, and carries no
    // price or codes.
    if (f.stockItem.securityCode().isEmpty() || !accountAllowsData)
        return q;
    if (f.isFutures()) {
        q.kind = MaxQuery::Futures;
        if (f.orderType == 1 && f.condOrderModel)
            q.entrustId = QString::fromStdString(f.condOrderModel->id());
        return q;
    }
    // A price is sent only when the price kind is the assigned one; other kinds send an empty
    // text.
    QString price = isAssignPrice(f) ? QVDealCommon::stringFromThousands(f.entrPri1Text) : QString();
    // Spellings of zero such as "0.00" are sent as plain "0", while an empty price stays empty.
    if (!price.isEmpty() && qv::textDoubleValue(price) == 0)
        price = QStringLiteral("0");
    q.price = price;
    q.marketCode = marketCodeOf(f.tradeType);
    q.entrustType = f.tradeType == 0 ? QStringLiteral("2") : QStringLiteral("3");
    // The order of these tests matters. Margin outside A-shares wins over the order type, and type
    // 2 asks for the sell maximum even if isBuy is set. A buy with no price or a zero one sends no
    // buy query: a new order gets FillOnly, other values of palceOrderType get Nothing.
    if (f.isMargin && f.tradeType != 1)
        q.kind = MaxQuery::ShortSelling;
    else if (f.orderType == 2)
        q.kind = MaxQuery::Sell;
    else if (f.orderType == 6)
        q.kind = MaxQuery::ShortSelling;
    else if (f.isBuy && qv::textDoubleValue(price) == 0)
        q.kind = f.palceOrderType == 0 ? MaxQuery::FillOnly : MaxQuery::Nothing;
    else
        q.kind = f.isBuy ? MaxQuery::Buy : MaxQuery::Sell;
    return q;
}

bool CondOrderInputRules::queryCanBuy(CondOrderForm& f, const QString& quantity)
{
    f.buyNum = quantity;
    // While an order is being modified (palceOrderType 1) its own quantity stays, so no default is
    // filled.
    return f.palceOrderType != 1;
}

bool CondOrderInputRules::marginCanBuy(CondOrderForm& f, const MarginBuyAmountVo& vo)
{
    f.buyNum = QString::number(vo.enablecashbuyamount());
    f.maxBuyNum = QString::number(vo.maxbuyamount());
    f.maxSellNum = QString::number(vo.maxsellamount());
    // The grid condition (type 6) does not take the default quantity either.
    return f.orderType != 6 && f.palceOrderType != 1;
}

bool CondOrderInputRules::queryCanSell(CondOrderForm& f, const QString& quantity)
{
    f.maxSellNum = quantity;
    return f.palceOrderType != 1;
}

// Stores the reply with the long-side figures first, then corrects them by the sign of the
// position. stockShortType ends as 0 for a long position, 1 for a short one and 2 for none.
bool CondOrderInputRules::shortDealAmountCallBack(CondOrderForm& f, const MaxAvailableAssetVo* vo)
{
    if (vo) {
        f.maxAvailableAssetVo = *vo;
        f.maxBuyNum = QString::fromStdString(vo->longopenavailable());
        f.maxSellNum = QString::fromStdString(vo->longcloseavailable());
        f.cashAvailableAmount = QString::fromStdString(vo->cashavailableamount());
        f.buyNum = QString::fromStdString(vo->cashavailabletoopen());
        const double position = qv::textDoubleValue(QString::fromStdString(vo->position()));
        if (position == 0) {
            f.maxSellNum = QString::fromStdString(vo->shortopenavailable());
            f.stockShortType = 2;
        } else if (position < 0) {
            f.maxSellNum = QString::fromStdString(vo->shortopenavailable());
            // Buying against a short position closes it, so cash and the closable quantity both
            // limit it: 300 by cash and 200 closable give 200 for both buy figures.
            const qint64 both = std::min(qv::textLongLongValue(QString::fromStdString(vo->cashavailabletoopen())),
                                         qv::textLongLongValue(QString::fromStdString(vo->shortcloseavailable())));
            f.buyNum = f.maxBuyNum = QString::number(both);
            f.stockShortType = 1;
        } else {
            f.stockShortType = 0;
        }
    } else {
        // A null reply drops the stored asset data but leaves the quantities and stockShortType as
        // they were.
        f.maxAvailableAssetVo.reset();
    }
    return f.orderType != 6 && f.palceOrderType != 1;
}

void CondOrderInputRules::spBuyOrSellAmountCallBack(CondOrderForm& f, const SpTradeQueryBuySellAmountResponse& a)
{
    f.spBuySellModel = a;
    // The sign of currentAmount later decides whether a futures holding is treated as short, for
    // instance in currentReferencePrice.
    f.currentAmount = QString::number(a.positionamount());
    f.stockShortType = a.positionamount() == 0 ? 2 : a.positionamount() < 0 ? 1 : 0;
    f.initialMargin = QString::fromStdString(a.initialmargincyc());
    f.ccy = QString::fromStdString(a.ccy());
}

// ---- Default quantity ----

QString CondOrderInputRules::fillBase(const CondOrderForm& f)
{
    // Take-profit/stop-loss works on an existing holding, so it uses the sell maximum whatever
    // isBuy says.
    QString base = (f.orderType == 2 || !f.isBuy) ? f.maxSellNum : f.buyNum;
    return base.isEmpty() ? QStringLiteral("0") : base;
}

std::optional<QString> CondOrderInputRules::fillTradeNumberStyle(CondOrderForm& f, const QString& maximum, int row,
                                                                 const QStringList& styles)
{
    // isFillData works once: the call that finds it set leaves the quantity alone and clears it,
    // so the next call can fill.
    if (f.isFillData) {
        f.isFillData = false;
        return std::nullopt;
    }
    // A quantity the user has edited is kept, and without a lot size there is nothing to build a
    // quantity from.
    if (f.stockItem.securityCode().isEmpty() || f.hasEditNumTxt || f.lotSize == 0)
        return std::nullopt;
    QVQuantityFill::Ticket t;
    t.tradeType = f.tradeType;
    // Share-count styles are capped by the buy maximum for a buy and for take-profit/stop-loss.
    t.isBuy = f.isBuy || f.orderType == 2;
    // US options are counted in single contracts here. US stocks use their lotSize, unlike
    // quantityLot, which steps them by 1.
    t.lot = CondOrderCodes::isUSOption(f.stockItem) ? 1 : f.lotSize;
    t.maxBuyNum = f.maxBuyNum;
    t.maxSellNum = f.maxSellNum;
    return QVQuantityFill::fill(t, styles, maximum, row);
}

// ---- Amounts ----

QString CondOrderInputRules::initialMarginResult(const CondOrderForm& f)
{
    const QString currency = f.ccy.isEmpty() ? QStringLiteral("HKD") : f.ccy;
    if (f.entrNumText.isEmpty())
        return QStringLiteral("0HKD");
    qint64 q = integerOf(f.entrNumText);
    // A quantity of 0 shows the margin of a single contract.
    if (q == 0)
        q = 1;
    // Multiplying by a plain integer keeps the Fixed scale: a margin of 1234.5 for 2 contracts is
    // 2469.00.
    const Fixed margin = fixedOf(f.initialMargin).value_or(0) * q;
    return QVDealCommon::thousandsFromString(fixedText(margin, 2), true) + currency;
}

QString CondOrderInputRules::orderAmountCalculate(const CondOrderForm& f)
{
    if (f.isFutures())
        return initialMarginResult(f);
    // Take-profit/stop-loss is valued at its cost, other types at the assigned price. With a price
    // kind that follows the market the text stays empty and the amount becomes 0.
    QString price;
    if (f.orderType == 2)
        price = f.costPriText;
    else if (isAssignPrice(f))
        price = f.entrPri1Text;
    Fixed amount = fixedOf(QVDealCommon::stringFromThousands(price)).value_or(0) * integerOf(f.entrNumText);
    if (CondOrderCodes::isUSOption(f.stockItem))
        amount *= f.contractValue;
    // An amount of zero gives an empty text, so the label shows no figure.
    if (amount == 0)
        return QString();
    const QString text = QVDealCommon::decimalPlaceCutOut(double(amount) / double(kUnit), f.tradeType,
                                                          f.stockItem.dataType());
    return QVDealCommon::thousandsFromString(text, true);
}
