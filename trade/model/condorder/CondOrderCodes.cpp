/*
 * Translates condition orders between the form and the server's codes, in both directions. Going
 * out, request() picks the side, lays the legs into the cond1 and cond2 slots by orderType and
 * computes the session permission. Coming back, formFromRecord() sets the mode and type first,
 * then the menus and texts that depend on them. The two directions rely on paired code tables, so
 * a code changed in one table must also change in its inverse. Nothing is kept between calls; the
 * form and the record hold all the state.
 */
#include "trade/model/condorder/CondOrderCodes.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/model/orders/OrderRowRecords.h"

namespace {

std::string utf8(const QString& s)
{
    return s.toStdString();
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// A futures record's prices as its contract writes them ("2030" on gold reads 2030.0), as its list
// and confirmation read them; percentages, differences and a tracked security's figures as stored.
void readPricesInContractDecimals(CondOrderForm& f, const CondOrder& rec)
{
    // The code comes from the form first and the record second, the data type the other way round,
    // so a form without a chosen security still gets its prices formatted.
    const QString code = f.stockItem.securityCode().isEmpty() ? text(rec.securitycode()) : f.stockItem.securityCode();
    const QString dataType = rec.datatype().empty() ? f.stockItem.dataType() : text(rec.datatype());
    const auto price = [&](QString& field) {
        // An empty field is left alone, because hasTakeProfitLeg() and hasStopLossLeg() read empty
        // as no leg.
        if (!field.isEmpty())
            field = qv::orderrows::futuresPriceText(field, code, dataType);
    };
    price(f.entrPri1Text);
    price(f.entrPri2Text);
    switch (f.orderType) {
    case 1: price(f.timePriText); break;
    case 2:
        price(f.costPriText);
        // Menu "0" means the value is a price. With "1" or "2" the same field holds a percentage
        // or a spread, which must not take the contract's decimals.
        if (f.proCondMenu == u"0")
            price(f.proPriText);
        if (f.lossCondMenu == u"0")
            price(f.lossPriText);
        break;
    case 3:
    case 4: price(f.costPriText); break;
    // The trigger belongs to the tracked security and costPriText holds its code, so neither may
    // take this contract's decimals.
    case 5: break;
    default: price(f.proPriText); break;
    }
}

// Order price type code sent for a menu index of the form's market.
int priceTypeCode(const CondOrderForm& f, const QString& menu)
{
    return QVDealCommon::accordingIdentifMatchPriceType(menu, f.tradeType, f.isHKFuturesDeal);
}

// A leg's price type and price: the typed price goes only with code 1.
void setLeg(const CondOrderForm& f, const QString& menu, const QString& price, int* code, QString* sentPrice)
{
    *code = priceTypeCode(f, menu);
    *sentPrice = *code == 1 ? price : QString();
}

bool isPercentOrSpread(const QString& kindMenu)
{
    return kindMenu == u"1" || kindMenu == u"2";
}

// Turns yyyy/MM/dd into yyyy-MM-dd for the request. Text without a slash, such as the price
// "12.5", comes back unchanged, which is why request() can pass cond1Value through it for every
// condition type.
QString dashed(QString s)
{
    return s.replace(u'/', u'-');
}

} // namespace

QString CondOrderCodes::condTypeCode(qint64 orderType)
{
    switch (orderType) {
    case 1: return QStringLiteral("2");
    case 2: return QStringLiteral("3");
    case 3: return QStringLiteral("5");
    case 4: return QStringLiteral("11");
    case 5: return QStringLiteral("4");
    default: return QStringLiteral("1");
    }
}

// Codes and type numbers overlap without matching: code "4" is type 5, while type 4 is code "11".
// Convert before comparing one with the other. An unknown code falls to 0, the price condition.
qint64 CondOrderCodes::orderTypeOfCondType(const QString& condType)
{
    if (condType == u"2")
        return 1;
    if (condType == u"3")
        return 2;
    if (condType == u"5")
        return 3;
    if (condType == u"11")
        return 4;
    if (condType == u"4")
        return 5;
    if (condType == u"10")
        return 6;
    return 0;
}

QString CondOrderCodes::trackTypeOfMenu(const QString& menuIndex)
{
    // A percentage or spread index goes out unchanged, while "0" becomes "3". menuOfTrackType()
    // maps "3" back to "0", along with an empty or unknown kind.
    return qv::textIntValue(menuIndex) != 0 ? menuIndex : QStringLiteral("3");
}

QString CondOrderCodes::menuOfTrackType(const QString& trackType)
{
    return trackType == u"1" || trackType == u"2" ? trackType : QStringLiteral("0");
}

bool CondOrderCodes::hasTakeProfitLeg(const CondOrderForm& f)
{
    if (f.proPriText.isEmpty())
        return false;
    // Zero counts as no leg only for the price kind: "0.00" with menu "0" is absent, but "0" with
    // menu "1" is still a leg.
    return f.proCondMenu != u"0" || qv::textDoubleValue(f.proPriText) != 0;
}

bool CondOrderCodes::hasStopLossLeg(const CondOrderForm& f)
{
    if (f.lossPriText.isEmpty())
        return false;
    return f.lossCondMenu != u"0" || qv::textDoubleValue(f.lossPriText) != 0;
}

// The result refers to a field of the form passed in, so that form must outlive it. With neither
// leg filled, a take-profit/stop-loss form falls to the stop-loss menu.
const QString& CondOrderCodes::placedPriceMenu(const CondOrderForm& f)
{
    if (f.orderType == 2)
        return hasTakeProfitLeg(f) ? f.entrPri1Menu : f.entrPri2Menu;
    return f.entrPriMenu;
}

// Tests the legs just as placedPriceMenu() does. The two must change together, or one leg's menu
// would be paired with the other leg's price.
const QString& CondOrderCodes::placedPriceText(const CondOrderForm& f)
{
    if (f.orderType == 2 && !hasTakeProfitLeg(f))
        return f.entrPri2Text;
    return f.entrPri1Text;
}

bool CondOrderCodes::isUSOption(const QVStockItem& item)
{
    return CommonTools::isUSOptionTypeStockType(int(item.marketType()), int(item.stockType()));
}

int CondOrderCodes::sideCode(const CondOrderForm& f)
{
    bool buy = f.isBuy;
    // In a modify the stored record decides, with 1 and 3 as its buying codes, and isBuy has no
    // effect. A copy still follows isBuy.
    if (f.palceOrderType == 1 && f.condOrderModel)
        buy = f.condOrderModel->buyorsell() == 1 || f.condOrderModel->buyorsell() == 3;
    int side = qv::textIntValue(QVDealCommon::dealMarketTypeShortTradeDire(buy, f.tradeType, f.stockShortType));
    if (side == 4 && !f.supportShortDeal)
        side = 2;
    return side;
}

bool CondOrderCodes::effectiveAllowGreyAfbf(const CondOrderForm& f)
{
    if (f.tradeType == 0 && !f.greyOrAfBf)
        return false;
    return f.allowGreyAfbf;
}

// Starts from "0" and lets the market's own block raise it; an A-share matches none and keeps "0".
// The order of the blocks matters: the take-profit/stop-loss reset must follow the Hong Kong and
// US blocks, and the futures block after it decides afresh.
QString CondOrderCodes::entrustFlag(const CondOrderForm& f)
{
    const QString none = QStringLiteral("0");
    QString code = none;
    const bool allow = effectiveAllowGreyAfbf(f);
    if (f.tradeType == 0) {
        if (allow) {
            // A time condition also needs the grey-market mark in its trigger-date text; for the
            // other types the switch is enough.
            if (f.orderType != 1)
                code = QStringLiteral("2");
            else if (f.timeDateText.contains(QVLocalizedString("(暗盘)")))
                code = QStringLiteral("2");
        }
    } else if (f.tradeType == 2) {
        // A time condition without its extra price hides the session row: the trigger time decides
        // the session, so the permission is on unless the order is a market order ("市价单").
        const bool timeAlone = f.orderType == 1 && !f.isAddition
                               && QVDealCommon::accordingIdentifMatchPriceType(f.entrPriMenu, f.tradeType, false) != 8;
        // With supportAfBf on and the switch off, a time condition alone at a limit price still
        // gives "4"; ticking its extra price turns that into "0".
        if (!isUSOption(f.stockItem) && f.supportAfBf && (timeAlone || allow))
            code = QStringLiteral("4");
    }
    // This matters for Hong Kong, since the US block has already required supportAfBf. A type 2
    // form can arrive here with "2" and leave with "0".
    if (f.orderType == 2 && !f.supportAfBf)
        code = none;
    if (f.tradeType == 3) {
        // A time condition alone needs only the contract's night session; other futures conditions
        // need the switch as well.
        if (f.orderType == 1 && !f.isAddition)
            code = f.isSupportT1 ? QStringLiteral("8") : none;
        else
            code = f.isSupportT1 && f.allowGreyAfbf ? QStringLiteral("8") : none;
    }
    return code;
}

QString CondOrderCodes::exchangeCode(const CondOrderForm& f)
{
    switch (f.tradeType) {
    case 0: return QStringLiteral("K");
    case 2: return QStringLiteral("P");
    case 3: return QStringLiteral("F");
    default: return QVDealCommon::exchangeType(f.stockItem);
    }
}

StockCondOrderSetRequest CondOrderCodes::request(const CondOrderForm& f)
{
    StockCondOrderSetRequest r;
    if (f.palceOrderType == 1 && f.condOrderModel)
        r.set_id(f.condOrderModel->id());
    r.set_buyorsell(sideCode(f));
    r.set_volume(qv::textIntValue(QVDealCommon::stringFromThousands(f.entrNumText)));

    // These stay empty or 0 unless a case below fills them, and they are written out after the
    // switch, so a slot the condition type does not use goes out blank.
    QString cond1Type, cond1Value, cond2Type, cond2Value, cond1Change, cond2Change;
    int priceType = 0, price2Type = 0;
    QString price, price2;
    const QString trigger = f.proPriText;
    switch (f.orderType) {
    case 1: // time
        cond1Type = QStringLiteral("5");
        cond1Value = f.arriveTime;
        if (f.isAddition) {
            // The extra price is sent with the price kinds: menu "0" (≥) as "1", menu "1" (≤) as
            // "2". formFromRecord() reverses this.
            cond2Type = f.timePriCondMenu == u"0" ? QStringLiteral("1") : QStringLiteral("2");
            cond2Value = f.timePriText;
        }
        setLeg(f, f.entrPriMenu, f.entrPri1Text, &priceType, &price);
        price2Type = 1;
        break;
    case 2: { // take-profit/stop-loss
        const bool takeProfit = hasTakeProfitLeg(f);
        const bool stopLoss = hasStopLossLeg(f);
        // A take-profit leg takes the first slot and the stop loss the second. Take profit "10" by
        // percentage with stop loss "95" by price gives cond1 kind "1", value "10", change "10",
        // track "1", and cond2 kind "2", value "95", no change, track "3".
        if (takeProfit) {
            cond1Type = QStringLiteral("1");
            cond1Value = f.proPriText;
            if (isPercentOrSpread(f.proCondMenu))
                cond1Change = f.proPriText;
            if (!f.lossPriText.isEmpty())
                cond2Type = QStringLiteral("2");
            if (stopLoss)
                cond2Value = f.lossPriText;
            if (!f.lossPriText.isEmpty() && isPercentOrSpread(f.lossCondMenu))
                cond2Change = f.lossPriText;
            setLeg(f, f.entrPri1Menu, f.entrPri1Text, &priceType, &price);
            if (!f.lossPriText.isEmpty())
                setLeg(f, f.entrPri2Menu, f.entrPri2Text, &price2Type, &price2);
            r.set_cond1tracktype(utf8(trackTypeOfMenu(f.proCondMenu)));
            r.set_cond2tracktype(utf8(trackTypeOfMenu(f.lossCondMenu)));
        } else {
            // A stop loss alone moves into the first slot and brings its own order price along.
            // "95" by price gives cond1 kind "2", value "95", track "3". Reading back relies on
            // the kind, not the slot, to tell the legs apart.
            if (!f.lossPriText.isEmpty())
                cond1Type = QStringLiteral("2");
            cond1Value = f.lossPriText;
            if (isPercentOrSpread(f.lossCondMenu))
                cond1Change = f.lossPriText;
            setLeg(f, f.entrPri2Menu, f.entrPri2Text, &priceType, &price);
            r.set_cond1tracktype(utf8(trackTypeOfMenu(f.lossCondMenu)));
            r.set_cond2tracktype(std::string());
        }
        r.set_basicprice(utf8(f.costPriText));
        break;
    }
    case 3:
    case 4: // trailing stop, rebound buy
        // A trailing stop on a short holding shares kind "4" with the rebound buy: currentAmount
        // "-200" gives "4", "500" gives "3".
        if (f.orderType == 4)
            cond1Type = QStringLiteral("4");
        else
            cond1Type = qv::textDoubleValue(f.currentAmount) < 0 ? QStringLiteral("4") : QStringLiteral("3");
        // Only one of value and change is filled, and that choice is how the menu survives:
        // formFromRecord() reads a non-empty cond1pricechange as menu "1".
        if (f.priCondMenu == u"0")
            cond1Value = trigger;
        if (f.priCondMenu == u"1")
            cond1Change = trigger;
        setLeg(f, f.entrPriMenu, f.entrPri1Text, &priceType, &price);
        r.set_activationvalue(utf8(f.costPriText));
        break;
    default: // 0 price, 5 associated
        cond1Type = f.priCondMenu == u"0" ? QStringLiteral("1") : QStringLiteral("2");
        cond1Value = trigger;
        setLeg(f, f.entrPriMenu, f.entrPri1Text, &priceType, &price);
        price2Type = 1;
        // Only the tracked security's identity is added here; the order itself is still placed on
        // stockItem.
        if (f.orderType == 5) {
            GoalStockInfoVo* goal = r.mutable_relationparam();
            goal->set_stockname(utf8(f.trackTxt));
            goal->set_securitycode(utf8(f.assCondStockItem.securityCode()));
            goal->set_exchangetype(CommonTools::isFuturesType(int(f.assCondStockItem.stockType()))
                                       ? std::string("F")
                                       : utf8(QVDealCommon::exchangeType(f.assCondStockItem)));
        }
        break;
    }
    r.set_condprice(utf8(price));
    r.set_condpricetype(priceType);
    r.set_cond1type(utf8(cond1Type));
    r.set_cond1value(utf8(dashed(cond1Value)));
    // Only a time condition with its extra price is sent as "1". A take-profit and a stop-loss leg
    // together still go out as "0".
    r.set_condandor(f.orderType == 1 && f.isAddition ? "1" : "0");
    r.set_cond2type(utf8(cond2Type));
    r.set_cond2value(utf8(cond2Value));
    r.set_endtime(utf8(dashed(f.endTime)));
    r.set_exchangetype(utf8(exchangeCode(f)));
    r.set_securitycode(utf8(f.stockItem.securityCode()));
    r.set_starttime(std::string());
    r.set_stockname(utf8(f.stockItem.name()));
    r.set_stocktradesupplier(f.tradeType == 3 ? 1 : 0);
    r.set_condtype(utf8(condTypeCode(f.orderType)));
    r.set_cond2pricetype(price2Type);
    r.set_cond2price(utf8(price2));
    r.set_cond1pricechange(utf8(cond1Change));
    r.set_cond2pricechange(utf8(cond2Change));
    r.set_entrustflag(utf8(entrustFlag(f)));
    r.set_ignorecheck(1);
    r.set_datatype(utf8(f.stockItem.dataType()));
    return r;
}

// The form passed in is the base: fields the record does not set keep the caller's values.
// tradeType and isHKFuturesDeal must be set beforehand, since the menu lookups depend on them.
CondOrderForm CondOrderCodes::formFromRecord(const CondOrder& rec, CondOrderForm f, bool copy)
{
    f.condOrderModel = rec;
    f.palceOrderType = copy ? 2 : 1;
    f.orderType = orderTypeOfCondType(text(rec.condtype()));
    f.isBuy = rec.buyorsell() == 1 || rec.buyorsell() == 3;
    f.entrNumText = QString::number(rec.volume());
    const auto menuOf = [&](int type, const std::string& price) {
        return QVDealCommon::newPriceTypeMatchIdentifWithType(type, text(price), f.tradeType, f.isHKFuturesDeal);
    };
    const auto typedPrice = [](int type, const std::string& price) { return type == 4 ? text(price) : QString(); };
    const QString value1 = text(rec.cond1value());
    switch (f.orderType) {
    case 1:
        // "附加" follows the combination: "1" both conditions, "0" the time alone.
        f.isAddition = text(rec.condandor()).toInt() != 0;
        // Without a stored second value the menu index already in the form stays.
        if (!rec.cond2value().empty())
            f.timePriCondMenu = rec.cond2type() == "1" ? QStringLiteral("0") : QStringLiteral("1");
        f.timePriText = text(rec.cond2value());
        f.arriveTime = value1;
        f.entrPriMenu = menuOf(rec.condpricetype(), rec.condprice());
        f.entrPri1Text = typedPrice(rec.condpricetype(), rec.condprice());
        break;
    case 2: {
        f.costPriText = text(rec.basicprice());
        // Each pair fills the side its kind names ("1" take profit, "2" stop loss), whichever
        // order the legs come in; a take-profit kind without a value fills nothing.
        const auto fill = [&](const std::string& kind, const std::string& value, const std::string& track, int type,
                              const std::string& price, bool first) {
            if (kind == "1" && (!first || !value.empty())) {
                f.proPriText = text(value);
                f.proCondMenu = menuOfTrackType(text(track));
                f.entrPri1Menu = menuOf(type, price);
                f.entrPri1Text = typedPrice(type, price);
            } else if (kind == "2") {
                f.lossPriText = text(value);
                f.lossCondMenu = menuOfTrackType(text(track));
                f.entrPri2Menu = menuOf(type, price);
                f.entrPri2Text = typedPrice(type, price);
            }
        };
        // The second call runs last, so its values win if both pairs name the same kind.
        fill(rec.cond1type(), rec.cond1value(), rec.cond1tracktype(), rec.condpricetype(), rec.condprice(), true);
        fill(rec.cond2type(), rec.cond2value(), rec.cond2tracktype(), rec.cond2pricetype(), rec.cond2price(), false);
        break;
    }
    case 3:
    case 4:
        f.priCondMenu = rec.cond1pricechange().empty() ? QStringLiteral("0") : QStringLiteral("1");
        f.proPriText = rec.cond1pricechange().empty() ? value1 : text(rec.cond1pricechange());
        f.costPriText = text(rec.activationvalue());
        f.entrPriMenu = menuOf(rec.condpricetype(), rec.condprice());
        f.entrPri1Text = typedPrice(rec.condpricetype(), rec.condprice());
        break;
    // Price, associated and grid conditions end here, as do unknown codes, which were read as type
    // 0.
    default:
        f.priCondMenu = rec.cond1type() == "1" ? QStringLiteral("0") : QStringLiteral("1");
        f.proPriText = value1;
        f.entrPriMenu = menuOf(rec.condpricetype(), rec.condprice());
        f.entrPri1Text = typedPrice(rec.condpricetype(), rec.condprice());
        // A record without goalstockinfo leaves the caller's tracked security in place.
        // costPriText takes a security code here, though it holds a cost or an activation price
        // for other types.
        if (f.orderType == 5 && rec.has_goalstockinfo()) {
            f.trackTxt = text(rec.goalstockinfo().stockname());
            f.assCondStockItem = QVStockItem(text(rec.goalstockinfo().securitycode()), f.trackTxt,
                                             text(rec.goalstockinfo().datatype()));
            f.costPriText = text(rec.goalstockinfo().securitycode());
        }
        break;
    }
    // Must run last: it reads orderType and the kind menus set above. Any earlier, it would judge
    // by the caller's menus and could format a percentage as a price.
    if (f.isFutures())
        readPricesInContractDecimals(f, rec);
    return f;
}
