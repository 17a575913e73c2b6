/*
 * Holds the rules of the order amendment form: which price controls show, how typed or stepped
 * values are normalised, which inputs are refused and how the server requests are filled. Typed
 * texts come in, pass through clean to lose their grouping commas, and are then parsed, checked or
 * copied into a request. Nothing is remembered between calls, so the caller passes the trade type,
 * order type code and lot each time. The trade types are 0 Hong Kong, 1 Shanghai-Shenzhen, 2 US
 * and 3 futures, and several rules branch on them first.
 */
#include "trade/model/amend/QVTradeModRules.h"

#include "trade/model/ticket/QVOrderInputFilter.h"

#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "models/trade/rules/DecimalPrice.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/model/ticket/QVTicketRules.h"

#include <QRegularExpression>

#include <cmath>

namespace qv {

namespace {

const QString kFailHeadline = QStringLiteral("交易操作失败!");

QString clean(const QString& text)
{
    // Fields show grouped numbers, so "1,000" has to become "1000" before it is parsed or sent.
    QString t = text;
    t.remove(u',');
    return t.trimmed();
}

// Counts characters after the point, trailing zeros included: "1.250" has 3, "5." and "5" have 0.
int decimalsOf(const QString& text)
{
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

std::string s(const QString& text)
{
    return text.toStdString();
}

// Two decimal texts hold the same number (exactly: "10" and "10.0" do, "0.1" and "0.10000001"
// do not); texts that are no number compare as 0.
bool sameNumber(const QString& a, const QString& b)
{
    const auto x = DecimalPrice::fromText(clean(a));
    const auto y = DecimalPrice::fromText(clean(b));
    const DecimalPrice zero;
    return (x ? *x : zero).minus(y ? *y : zero).sign() == 0;
}

} // namespace

int AmendRules::marketTypeOf(int tradeType)
{
    // Futures and unknown trade types fall back to market 0 for the price step lookups.
    return tradeType == 1 || tradeType == 2 ? tradeType : 0;
}

AmendRules::PriceRow AmendRules::priceRow(int tradeType, const QString& typeCode)
{
    PriceRow r;
    if (tradeType == 2) {
        // In the US market only type "3" takes a typed price; for other types the field, its
        // editing and the steppers go off together.
        const bool limit = typeCode == u"3";
        r.fieldVisible = limit;
        r.editable = limit;
        r.steppersEnabled = limit;
    } else if (tradeType == 0 && typeCode == u"1") {
        r.fieldVisible = false;
        r.editable = false;
        r.steppersEnabled = false;
        r.isBidTrade = true;
        r.toolTipVisible = true;
    }
    // Applied on top of the market branches above, so a type without a price loses the whole row
    // and the amount in whichever market it is used.
    if (isPriceless(typeCode)) {
        r.rowVisible = false;
        r.amountVisible = false;
        r.priTopMargin = -15;
    }
    return r;
}

QString AmendRules::typeTip(const QString& typeCode)
{
    if (typeCode == u"1")
        return QStringLiteral("竞价交易需在9:00-9:20下单,无需指定价格,9:15之后将不能改单和撤单");
    if (typeCode == u"6")
        return QStringLiteral("暗盘交易指在新股上市前一交易日进行交易,需指定价格,交易时间区分全日市和半日市:\n"
                              "全日市：16:15-18:30\n半日市：14:15-16:30");
    return {};
}

AmendRules::TipKind AmendRules::tipKind(const QString& typeCode)
{
    if (typeCode == u"0")
        return TipKind::Help;
    // The alarm icon depends on typeTip having a text, so an order type given a tip there gets its
    // icon without a change here.
    return typeTip(typeCode).isEmpty() ? TipKind::None : TipKind::Alarm;
}

QString AmendRules::codeText(const UserTradeModel& order)
{
    if (QVDealCommon::checkIsOptionStockWithDataType(order.dataType(), order.securityType()))
        return order.stockName();
    return CommonTools::rangeOfString(order.stockCode());
}

QString AmendRules::quantityText(const QString& amount)
{
    if (clean(amount).isEmpty())
        return {};
    return QVDealCommon::thousandsFromString(clean(amount), false);
}

qint64 AmendRules::lotOfQuote(bool usOption, const QString& multiplier, const QString& lotSize)
{
    if (usOption) {
        // The multiplier is cut to a whole number, and one that reads as 0 becomes 100. A stock's
        // lot gets no such default and may be 0, a value checkLot and lotCheck both handle.
        const qint64 m = qint64(textDoubleValue(multiplier));
        return m != 0 ? m : 100;
    }
    return qint64(textDoubleValue(lotSize));
}

qint64 AmendRules::checkLot(bool usOption, qint64 tempStep)
{
    // A lot of 1 lets each whole quantity pass the multiple test. It serves options, and also
    // stocks whose lot is 0.
    if (usOption)
        return 1;
    return tempStep != 0 ? tempStep : 1;
}

int AmendRules::priceDecimals(int tradeType, const QString& dataType, bool usOption, const QString& tickSize,
                              const QString& typed, int oldPriceLength)
{
    switch (tradeType) {
    case 0: return 3;
    case 1: return dataType == u"30002" ? 3 : 2;
    case 2: {
        const double value = textDoubleValue(typed);
        // An option takes as many decimals as its tick step has at the typed price, so the answer
        // can change while the user types.
        if (usOption)
            return decimalsOf(QVDealCommon::filterSpreadWithTickSize(tickSize, value, true));
        if (value < 1)
            return 4;
        // From 1 upwards four decimals survive only if the text has exactly four and
        // oldPriceLength is 4. "12.3456" is then kept whole, while "12.345" is limited to two.
        return decimalsOf(typed) == 4 && oldPriceLength == 4 ? 4 : 2;
    }
    default: return 3;
    }
}

AmendRules::PriceEdit AmendRules::typePrice(const QString& typed, int tradeType, const QString& dataType,
                                            bool usOption, const QString& tickSize, int oldPriceLength)
{
    PriceEdit e;
    const QString t = clean(typed);
    // Exactly 1000000 still passes. A refusal returns e as constructed, without accepted being
    // set, so the caller can keep the former text.
    if (textDoubleValue(t) > 1000000)
        return e;
    static const QRegularExpression number(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
    // The pattern alone would let a lone "." through, hence the digit test. ".5" and "5." pass,
    // and an empty text is accepted so that the field can be cleared.
    const bool hasDigit = t.contains(QRegularExpression(QStringLiteral("[0-9]")));
    if (!t.isEmpty() && (!number.match(t).hasMatch() || !hasDigit))
        return e;
    QString out = t;
    const int allowed = priceDecimals(tradeType, dataType, usOption, tickSize, t, oldPriceLength);
    // Surplus decimals are cut, not rounded: "1.2399" in a Hong Kong order becomes "1.239".
    if (decimalsOf(out) > allowed)
        out.chop(decimalsOf(out) - allowed);
    e.accepted = true;
    e.text = out;
    e.decimals = decimalsOf(out);
    return e;
}

QString AmendRules::typeQuantity(const QString& typed)
{
    const QString c = clean(typed);
    // The length is judged without commas. Ten digits or more are cut to the first nine and
    // returned ungrouped: "1234567890" gives "123456789".
    if (c.size() >= 10)
        return c.left(9);
    QString t = typed.size() >= 10 ? typed.left(9) : typed;
    QString digits;
    // Anything but digits is dropped, old commas included, and the number is grouped afresh. Going
    // through an integer also removes leading zeros, so "0100" becomes "100".
    for (const QChar ch : t)
        if (ch.isDigit())
            digits += ch;
    if (digits.isEmpty())
        return {};
    return QVDealCommon::thousandsFromString(QString::number(textLongLongValue(digits)), false);
}

QString AmendRules::stepQuantity(int tradeType, const QString& typeCode, qint64 tempStep, const QString& quantity,
                                 bool up)
{
    const double q = textDoubleValue(clean(quantity));
    qint64 step = 1;
    // Hong Kong odd-lot orders (type "7") move by single shares and other Hong Kong orders by the
    // lot. Shanghai-Shenzhen moves by 100, and the remaining markets by 1.
    if (tradeType == 0)
        step = typeCode == u"7" ? 1 : tempStep;
    else if (tradeType == 1)
        step = 100;
    // A quantity of 0 can be stepped up but not down. When no step is made the given text comes
    // back unchanged, commas included.
    if (up ? q < 0 : q <= 0)
        return quantity;
    const double next = up ? q + double(step) : q - double(step);
    return QVDealCommon::thousandsFromString(QString::asprintf("%.0f", next), false);
}

QString AmendRules::stepPrice(int tradeType, bool usOption, int stockType, const QString& spreadCode,
                              const QString& tickSize, const QString& price, bool up)
{
    const QString p = clean(price);
    if (tradeType == 2 && usOption)
        return QVDealCommon::optionOrderPriceAddMin(up, p, tickSize);
    return QVDealCommon::orderPriceAddMin(up, p, marketTypeOf(tradeType), stockType, spreadCode);
}

QString AmendRules::priceTip(const QString& price, const PriceTipInputs& in)
{
    const QString p = clean(price);
    if (p.isEmpty())
        return {};
    // The range test applies to type "0" only and comes first, so a price that is both out of
    // range and off the step grid gets the range message.
    if (in.typeCode == u"0") {
        const QString range = TicketRules::rangeCheckMessage(p, TicketRules::kAtAuctionLimit, in.lowerPrice,
                                                             in.upperPrice, in.tradingSession, in.bidType);
        if (!range.isEmpty())
            return range;
    }
    const double value = textDoubleValue(p);
    // The step is looked up for this very price, since the smallest move can differ between price
    // bands.
    const QString step = in.isOption ? QVDealCommon::filterSpreadWithTickSize(in.tickSize, value, true)
                                     : CommonTools::minimumAddPriSpreadsCodeMarketTypeStockType(
                                           value, in.spreadCode, marketTypeOf(in.tradeType), in.stockType);
    // Judged at the step text's own decimals ("1.000" holds 1000.5 off the grid), told as people
    // write the step ("0.050" reads "0.05").
    if (TicketRules::tickCheckMessage(p, step, in.isOption).isEmpty())
        return {};
    QString shown = step.trimmed();
    // The loop needs a point in the text, so "1.000" becomes "1" while a step of "10" keeps its
    // zero.
    while (shown.contains(u'.') && (shown.endsWith(u'0') || shown.endsWith(u'.')))
        shown.chop(1);
    const QString pattern = in.isOption ? QStringLiteral("该合约最小变动单位是%1，请修改委托价格至%2的整数倍")
                                        : QStringLiteral("该股最小变动单位是%1，请修改委托价格至%2的整数倍");
    return pattern.arg(shown, shown);
}

QString AmendRules::amountText(const QString& quantity, const QString& price, int tradeType, const QString& dataType,
                               bool usOption, qint64 tempStep, const QString& typeCode)
{
    const QString title = QString::fromUtf8(kAmountTitle);
    double amount = double(textLongLongValue(clean(quantity))) * textDoubleValue(clean(price));
    // Option prices are per unit of the underlying: 2 contracts at 1.5 with a multiplier of 0
    // count as 2 * 1.5 * 100 = 300.
    if (usOption)
        amount *= double(tempStep != 0 ? tempStep : 100);
    // With nothing to show, the label itself is returned in place of a number. Type "5" on a stock
    // always ends here, whatever price the field still holds.
    if (amount == 0 || !std::isfinite(amount) || (typeCode == u"5" && !usOption))
        return title;
    // Money has the account's two decimals, whatever the price's.
    if (QVDealCommon::decimalPlaceCutOut(amount, tradeType, dataType).isEmpty())
        return QStringLiteral("--");
    const QString money = QVDealCommon::moneyText(amount);
    // An amount that is not zero but reads as zero once formatted, such as 1 share at 0.001, shows
    // dashes instead of a misleading 0.00.
    if (textDoubleValue(QVDealCommon::stringFromThousands(money)) == 0)
        return QStringLiteral("--");
    return money;
}

std::optional<AmendRules::Change> AmendRules::change(const QString& price, const QString& yClose,
                                                      const QString& typeCode)
{
    const double close = textDoubleValue(yClose);
    // Without a previous close there is no base to divide by, so no change is reported, which
    // differs from a change of zero.
    if (close == 0 || !std::isfinite(close))
        return std::nullopt;
    const double p = (textDoubleValue(clean(price)) - close) / close * 100;
    Change c;
    // A close of 10 and a price of 10.5 give "5.00%". Type "5" reads "0.00%" whatever the price.
    c.text = p != 0 && typeCode != u"5" ? QString::asprintf("%.2f%%", p) : QStringLiteral("0.00%");
    // The sign comes from the rounded text, so the colour matches what is read: a move of 0.004%
    // shows "0.00%" and counts as flat.
    const double shown = textDoubleValue(c.text);
    c.sign = shown > 0 ? 1 : shown < 0 ? -1 : 0;
    return c;
}

AmendRules::MaxQuery AmendRules::maxQuery(const QString& side, bool shortCapable)
{
    // Short capability is tested before the side, so such an account uses one query for buying and
    // selling.
    if (shortCapable)
        return MaxQuery::AmendMaxAsset;
    return isBuySide(side) ? MaxQuery::ModifyBuy : MaxQuery::Sellable;
}

QString AmendRules::sellableWithOrder(const QString& sellable, const UserTradeModel& order)
{
    // The order being amended still ties up its own open part, which is added back. With 300
    // sellable and an order of 500 of which 200 is businessAmount, the limit is 300 + 500 - 200 =
    // 600.
    const double v = textDoubleValue(sellable) + textDoubleValue(order.entrustAmount())
                     - textDoubleValue(order.businessAmount());
    return QString::asprintf("%.0f", v);
}

int AmendRules::shortTypeOfPosition(const QString& position)
{
    const double p = textDoubleValue(position);
    // No position gives 2, a negative one 1 and a positive one 0.
    return p == 0 ? 2 : p < 0 ? 1 : 0;
}

std::optional<AmendRules::Refusal> AmendRules::inputCheck(const QString& typeCode, const QString& price,
                                                          const QString& quantity, int priceDecimals)
{
    // The price is tested before the quantity, so with both empty the user is told about the
    // price. Types without a price skip this test and the format test below.
    if (textDoubleValue(clean(price)) == 0 && !isPriceless(typeCode))
        return Refusal{QStringLiteral("请输入您的委托价格"), kFailHeadline};
    if (textDoubleValue(clean(quantity)) == 0)
        return Refusal{QStringLiteral("请输入您的委托数量"), kFailHeadline};
    // A negative priceDecimals switches the format test off.
    if (priceDecimals >= 0 && !isPriceless(typeCode) && !OrderInputFilter::isPlainPrice(price, priceDecimals))
        return Refusal{OrderInputFilter::kBadPrice, kFailHeadline};
    return std::nullopt;
}

bool AmendRules::unchanged(const QString& price, const QString& quantity, const UserTradeModel& order)
{
    // Compared as numbers, so "1,000" against "1000" is no change. Both values must match for the
    // order to count as unchanged.
    return sameNumber(price, order.entrustPrice()) && sameNumber(quantity, order.entrustAmount());
}

std::optional<AmendRules::Refusal> AmendRules::lotCheck(const QString& typeCode, qint64 lot, qint64 tempStep,
                                                        const QString& quantity)
{
    const qint64 q = textLongLongValue(clean(quantity));
    // An odd-lot order has to stay below one lot: with a tempStep of 500, 499 passes and 500 is
    // refused. A tempStep of 0 turns the limit off.
    if (typeCode == u"7") {
        if (tempStep > 0 && q >= tempStep)
            return Refusal{QStringLiteral("交易所规定，碎股的买入卖出数量均不得超过一手"), kFailHeadline};
        return std::nullopt;
    }
    // The lot test also guards the remainder from a division by zero. The message keeps its %ld,
    // and the lot travels in the refusal for the caller to fill in.
    if (lot > 0 && q % lot != 0)
        return Refusal{QStringLiteral("数量必须为%ld的整数倍。"), kFailHeadline, lot};
    return std::nullopt;
}

bool AmendRules::isOddLot(const UserTradeModel& order)
{
    // The code is looked for in both fields, and either one is enough.
    return order.entrustTypeNum() == u"7" || order.entrustType() == u"7";
}

QString AmendRules::modifyExchange(int tradeType, const UserTradeModel& order)
{
    switch (tradeType) {
    case 0: return QStringLiteral("K");
    case 2: return QStringLiteral("P");
    default: return order.exchangeType();
    }
}

QString AmendRules::enableCashBuyAmount(int tradeType, const QString& side, const QString& cash)
{
    // US amendments carry the cash for both sides; elsewhere it goes only with side "1" and is
    // empty otherwise.
    if (tradeType == 2)
        return cash;
    return side == u"1" ? cash : QString();
}

StockModifyEntrustRequest AmendRules::modifyRequest(int tradeType, const UserTradeModel& order, const QString& price,
                                                    const QString& quantity, const QString& cash)
{
    StockModifyEntrustRequest r;
    r.set_entrustid(s(order.entrustId()));
    // A US order of type "5" sends back its original price, so text left in the price field cannot
    // alter it.
    r.set_entrustprice(s(tradeType == 2 && order.entrustTypeNum() == u"5" ? order.entrustPrice() : clean(price)));
    r.set_entrustamount(s(clean(quantity)));
    r.set_stockcode(s(order.stockCode()));
    r.set_exchangetype(s(modifyExchange(tradeType, order)));
    r.set_entrustbs(s(order.entrustBs()));
    r.set_enablecashbuyamount(s(enableCashBuyAmount(tradeType, order.entrustBs(), cash)));
    return r;
}

// Unlike modifyRequest, this sends the order's own exchange code in all markets and the cash for
// either side.
StockCondProfitLossOrderModifyRequest AmendRules::combinedRequest(const UserTradeModel& order, const QString& price,
                                                                  const QString& quantity, const QString& cash,
                                                                  const QString& dataType)
{
    StockCondProfitLossOrderModifyRequest r;
    r.set_entrustid(s(order.entrustId()));
    r.set_entrustprice(s(clean(price)));
    r.set_entrustamount(s(clean(quantity)));
    r.set_securitycode(s(order.stockCode()));
    r.set_exchangetype(s(order.exchangeType()));
    r.set_entrustbs(s(order.entrustBs()));
    r.set_enablecashbuyamount(s(cash));
    // Built by the same helper as in attachedQuery, so both requests give the order's time in the
    // same form.
    r.set_entrusttime(s(orderTime(order)));
    r.set_hasadditionalorder(1);
    r.set_businessamount(s(order.businessAmount()));
    r.set_datatype(s(dataType));
    return r;
}

// Overlays the edited price and quantity on the original order, whose code, side, type and session
// stay as placed.
StockEntrustRequest AmendRules::confirmOrder(const UserTradeModel& order, const QString& price,
                                             const QString& quantity, const QString& cash)
{
    StockEntrustRequest r;
    r.set_stockcode(s(order.stockCode()));
    r.set_entrustprice(s(clean(price)));
    r.set_entrustamount(s(clean(quantity)));
    r.set_entrustbs(s(order.entrustBs()));
    r.set_entrusttype(s(order.entrustTypeNum()));
    r.set_exchangetype(s(order.exchangeType()));
    r.set_enablecashbuyamount(s(cash));
    r.set_sessiontype(int(textLongLongValue(order.sessionType())));
    return r;
}

qint64 AmendRules::confirmLot(bool usOption, qint64 tempStep)
{
    // Uses the same default of 100 as amountText, so an option's total agrees in both places. A
    // stock's 0 is passed on as it is.
    return usOption && tempStep == 0 ? 100 : tempStep;
}

QString AmendRules::orderTime(const UserTradeModel& order)
{
    return QStringLiteral("%1 %2").arg(order.date(), order.entrustTime());
}

StockAdditionalOrderGetRequest AmendRules::attachedQuery(const UserTradeModel& order)
{
    StockAdditionalOrderGetRequest r;
    r.set_exchangetype(s(order.exchangeType()));
    r.set_securitycode(s(order.stockCode()));
    r.set_entrustno(s(order.entrustId()));
    r.set_entrusttime(s(orderTime(order)));
    return r;
}

StockCondProfitLossOrderSetRequest AmendRules::fillModel(const UserTradeModel& order, const CondOrder& info)
{
    StockCondProfitLossOrderSetRequest r;
    r.set_id(s(order.entrustId()));
    r.set_securitycode(s(order.stockCode()));
    r.set_stockname(s(order.stockName()));
    r.set_entrustprice(s(order.entrustPrice()));
    // The message takes volume, side and session as integers, so the order's texts are parsed; the
    // price stays text.
    r.set_volume(int(textLongLongValue(order.entrustAmount())));
    r.set_buyorsell(int(textLongLongValue(order.entrustBs())));
    r.set_entrusttype(s(order.entrustTypeNum()));
    r.set_exchangetype(s(order.exchangeType()));
    r.set_cond1type(info.cond1type());
    r.set_cond1value(info.cond1value());
    // The two messages name these fields differently: the first condition's price type and price
    // carry no number in info, while the second's do. Match them by condition, not by similar
    // spelling.
    r.set_condprice1type(info.condpricetype());
    r.set_cond1price(info.condprice());
    r.set_cond1pricechange(info.cond1pricechange());
    r.set_cond2type(info.cond2type());
    r.set_cond2value(info.cond2value());
    r.set_condprice2type(info.cond2pricetype());
    r.set_cond2price(info.cond2price());
    r.set_cond2pricechange(info.cond2pricechange());
    r.set_endtime(info.endtime());
    r.set_entrustflag(info.entrustflag());
    r.set_sessiontype(int(textLongLongValue(order.sessionType())));
    return r;
}

QString AmendRules::windowTitleKey(int tradeType)
{
    switch (tradeType) {
    // The macro only marks the text for the translation tools. What is returned is the
    // untranslated key, which the caller has to look up.
    case 0: return QString::fromUtf8(QT_TRID_NOOP("改单(港股)"));
    case 1: return QString::fromUtf8(QT_TRID_NOOP("改单(沪深)"));
    case 2: return QString::fromUtf8(QT_TRID_NOOP("改单(美股)"));
    default: return QString::fromUtf8(QT_TRID_NOOP("改单(期货)"));
    }
}

int AmendRules::tradeTypeOfExchange(const QString& exchangeType)
{
    // The codes are case-sensitive. Any code not listed here, an empty one included, counts as
    // Hong Kong.
    if (exchangeType == u"P")
        return 2;
    if (exchangeType == u"t" || exchangeType == u"v")
        return 1;
    if (exchangeType == u"F")
        return 3;
    return 0;
}

} // namespace qv
