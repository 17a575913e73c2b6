/*
 * Decides what the condition-order form shows: titles, menus, rows, session switch, direction
 * buttons and recent codes, chosen mainly by order type (0 to 6) and trade type (0 to 3). Price
 * menus are stored in the form as row numbers in text, and the same row means a different price in
 * each market. priceCodes, assignIndex, defaultIndex and the literal rows in priceItemEnabled and
 * sessionBlocked therefore have to change together. Several methods also write to the form:
 * shortDealDefFill, for example, reads the isBuy that directionSwitch settles, so it belongs after
 * it.
 */
#include "trade/model/condorder/CondOrderLayout.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "trade/model/condorder/CondOrderCodes.h"

namespace {

// The static tables hold untranslated text marked with QT_TRID_NOOP; the translation is looked up
// here at each call, so it is not frozen in the tables.
QString tr8(const char* text)
{
    return QVLocalizedString(text);
}

// The range matches the seven entries of the tables indexed by order type, so it has to grow with
// them.
bool validType(qint64 t)
{
    return t >= 0 && t <= 6;
}

bool hkFuturesOf(const CondOrderForm& form)
{
    return form.isHKFuturesDeal;
}

bool hasSecurity(const CondOrderForm& form)
{
    return !form.stockItem.securityCode().isEmpty();
}

// The menu of the order price of a one-leg condition, or the take-profit leg's.
const QString& mainPriceIndex(const CondOrderForm& form)
{
    return form.orderType == 2 ? form.entrPri1Menu : form.entrPriMenu;
}

} // namespace

QString CondOrderLayout::typeName(qint64 orderType)
{
    // The position in this table is the order type, so entries can't be reordered without changing
    // what the types mean.
    static const char* names[] = {QT_TRID_NOOP("价格条件"), QT_TRID_NOOP("时间条件"), QT_TRID_NOOP("止盈止损条件"),
                                  QT_TRID_NOOP("跟踪止损条件"), QT_TRID_NOOP("反弹买入条件"), QT_TRID_NOOP("关联条件"),
                                  QT_TRID_NOOP("网格条件")};
    // A type out of range takes the first name, which also keeps the index inside the table.
    return tr8(names[validType(orderType) ? orderType : 0]);
}

QString CondOrderLayout::modifyTitle(qint64 orderType)
{
    static const char* names[] = {QT_TRID_NOOP("修改价格条件"), QT_TRID_NOOP("修改时间条件"), QT_TRID_NOOP("修改止盈止损条件"),
                                  QT_TRID_NOOP("修改跟踪止损条件"), QT_TRID_NOOP("修改反弹买入条件"), QT_TRID_NOOP("修改关联条件"),
                                  QT_TRID_NOOP("修改网格条件")};
    return tr8(names[validType(orderType) ? orderType : 0]);
}

QString CondOrderLayout::windowTitle(qint64 palceOrderType, qint64 orderType)
{
    return palceOrderType == 1 ? modifyTitle(orderType) : tr8("条件单");
}

int CondOrderLayout::windowHeight(int tradeType, qint64 orderType)
{
    // The grid condition has one height in all markets; for the other types the US form is 24
    // taller.
    if (orderType == 6)
        return 436;
    return tradeType == 2 ? 424 : 400;
}

QString CondOrderLayout::marketIcon(int tradeType)
{
    switch (tradeType) {
    case 1: return QStringLiteral("QVCommon_chinaIcon");
    case 2: return QStringLiteral("QVCommon_USA");
    case 3: return QStringLiteral("QVCommon_Fut");
    default: return QStringLiteral("QVCommon_hkIcon");
    }
}

QString CondOrderLayout::marketMenuIcon(int tradeType)
{
    // The futures item of the menu carries the Hong Kong icon.
    return tradeType == 3 ? QStringLiteral("QVCommon_hkIcon") : marketIcon(tradeType);
}

QString CondOrderLayout::usageEvent(qint64 orderType)
{
    static const char* events[] = {"Trade_cond_type_price",     "Trade_cond_type_time",
                                   "Trade_cond_type_bracket",   "Trade_cond_type_stoploss",
                                   "Trade_cond_type_stoplossbuy", "Trade_cond_type_peggedtostock",
                                   "Trade_cond_type_gridex"};
    // Unlike the titles, an unknown type gives an empty event here, so it is not counted as a
    // price condition.
    return validType(orderType) ? QString::fromLatin1(events[orderType]) : QString();
}

QList<qint64> CondOrderLayout::offeredTypes(int tradeType)
{
    // The grid condition (6) is not offered for futures.
    QList<qint64> types{0, 1, 2, 3, 4, 5};
    if (tradeType != 3)
        types << 6;
    return types;
}

QList<int> CondOrderLayout::marketMenu(const Account& account)
{
    QList<int> markets;
    // Account status "6" is the gate for the whole menu: with another status no market is listed,
    // whatever the single permissions say.
    if (account.status != u"6")
        return markets;
    // The order of these additions is the order of the menu: Hong Kong, US, A-shares, futures.
    markets << 0;
    if (account.usStockStatus == u"2")
        markets << 2;
    if (account.agtStockStatus == u"2" && account.aSharePermission)
        markets << 1;
    if (account.supportSpTrade)
        markets << 3;
    return markets;
}

bool CondOrderLayout::isTriggerMenu(Menu menu)
{
    return menu == Menu::ProCond || menu == Menu::PriCond || menu == Menu::LossCond || menu == Menu::TimePriCond;
}

QStringList CondOrderLayout::triggerItems(qint64 orderType, Menu menu)
{
    const QStringList riseFall{tr8("涨至≥"), tr8("跌至≤")};
    if ((orderType == 0 || orderType == 5) && menu == Menu::PriCond)
        return riseFall;
    if (orderType == 1 && menu == Menu::TimePriCond)
        return riseFall;
    // The row number is what the form stores, so this order is fixed by its readers:
    // stopProfitLossTriggers takes "1" as a percentage and "2" as a difference.
    if (orderType == 2 && (menu == Menu::ProCond || menu == Menu::LossCond))
        return {tr8("价格"), tr8("百分比"), tr8("价差")};
    // These types have no plain price row, so here row 0 is the percentage and row 1 the
    // difference. currentReferencePrice relies on that when it tests priCondMenu for "1".
    if (orderType == 3 || orderType == 4)
        return {tr8("百分比"), tr8("价差")};
    return {tr8("价格"), tr8("价差")};
}

QString CondOrderLayout::priceCodeTitle(int code)
{
    // The position is the price code: 0 to 2 are buy levels, 3 the assigned price, 4 the market
    // order, 5 the last price and 6 to 8 sell levels.
    static const char* titles[] = {QT_TRID_NOOP("买十价"), QT_TRID_NOOP("买五价"), QT_TRID_NOOP("买一价"),
                                   QT_TRID_NOOP("指定价"), QT_TRID_NOOP("市价单"), QT_TRID_NOOP("最新价"),
                                   QT_TRID_NOOP("卖一价"), QT_TRID_NOOP("卖五价"), QT_TRID_NOOP("卖十价")};
    return code >= 0 && code <= 8 ? tr8(titles[code]) : QString();
}

// Maps a menu row to a price code: in the US list row 1 is code 3, the assigned price. A stored
// row has a meaning only together with the same trade type and futures kind.
QList<int> CondOrderLayout::priceCodes(int tradeType, bool hkFutures, bool security)
{
    switch (tradeType) {
    case 1: return {1, 2, 3, 5, 6, 7};
    case 2: return {2, 3, 4, 5, 6};
    case 3:
        // Until a futures contract is chosen the full list is offered; afterwards Hong Kong
        // contracts lose the market order and others keep five codes.
        if (!security)
            return {0, 1, 2, 3, 4, 5, 6, 7, 8};
        return hkFutures ? QList<int>{0, 1, 2, 3, 5, 6, 7, 8} : QList<int>{2, 3, 4, 5, 6};
    default: return {0, 1, 2, 3, 4, 5, 6, 7, 8};
    }
}

QStringList CondOrderLayout::priceTitles(int tradeType, bool hkFutures, bool security)
{
    QStringList titles;
    for (int code : priceCodes(tradeType, hkFutures, security))
        titles << priceCodeTitle(code);
    return titles;
}

// With a security chosen, this is the row at which code 3 stands in priceCodes: the A-share list
// starts 1, 2, 3, so the answer is 2.
int CondOrderLayout::assignIndex(int tradeType, bool hkFutures, bool)
{
    switch (tradeType) {
    case 1: return 2;
    case 2: return 1;
    case 3: return hkFutures ? 3 : 1;
    default: return 3;
    }
}

int CondOrderLayout::defaultIndex(const CondOrderForm& form)
{
    const bool hkf = hkFuturesOf(form);
    // Price and time conditions start on the assigned price, where the user types a value. The
    // other types start on a price that follows the market.
    if (form.orderType == 0 || form.orderType == 1)
        return assignIndex(form.tradeType, hkf);
    switch (form.tradeType) {
    // Row 5 in Hong Kong is code 5, the last price; row 3 of the US and A-share lists below is the
    // same code.
    case 0: return 5;
    case 3: {
        // Futures have no such default: a buying order (a short holding or type 4) starts on the
        // first sell level, a selling one on the first buy level. The rows differ because the Hong
        // Kong list begins with two more buy levels.
        const bool shortHolding = int(qv::textIntValue(form.currentAmount)) < 0;
        if (shortHolding || form.orderType == 4)
            return hkf ? 5 : 4;
        return hkf ? 2 : 0;
    }
    default: return 3;
    }
}

// Replaces a row that the current market's list does not have. Row "7", kept from Hong Kong, is
// outside the five US rows and becomes the default.
QString CondOrderLayout::validIndex(const CondOrderForm& form, const QString& index)
{
    const int count = int(priceCodes(form.tradeType, hkFuturesOf(form), hasSecurity(form)).size());
    bool ok = false;
    const int i = index.toInt(&ok);
    if (!ok || i < 0 || i >= count)
        return QString::number(defaultIndex(form));
    return index;
}

bool CondOrderLayout::priceItemEnabled(const CondOrderForm& form, int index, bool applies)
{
    // The trailing stop and rebound buy can't take an assigned price.
    if ((form.orderType == 3 || form.orderType == 4) && index == assignIndex(form.tradeType, hkFuturesOf(form)))
        return false;
    // In Hong Kong the row equals the price code, so these are the tenth buy level, the market
    // order and the tenth sell level. They are barred while the grey-market session applies.
    if (form.tradeType == 0 && (index == 0 || index == 4 || index == 8) && applies)
        return false;
    return true;
}

// Puts the menus back to their defaults. The default depends on order type, trade type, futures
// kind and holding, so those have to be set in the form first.
void CondOrderLayout::setPriceDefLockValue(CondOrderForm& form)
{
    const QString def = QString::number(defaultIndex(form));
    form.entrPriMenu = form.entrPri1Menu = form.entrPri2Menu = def;
    form.priCondMenu = form.timePriCondMenu = form.proCondMenu = form.lossCondMenu = QStringLiteral("0");
}

bool CondOrderLayout::isAssign(const CondOrderForm& form, const QString& index)
{
    return index == QString::number(assignIndex(form.tradeType, hkFuturesOf(form)));
}

QString CondOrderLayout::entrustPriceText(const CondOrderForm& form, bool secondLeg)
{
    const QString& index = secondLeg ? form.entrPri2Menu : mainPriceIndex(form);
    // An assigned price gives an empty text, leaving the field for the user's own value.
    if (isAssign(form, index))
        return {};
    const QList<int> codes = priceCodes(form.tradeType, hkFuturesOf(form), hasSecurity(form));
    const int i = index.toInt();
    return i >= 0 && i < codes.size() ? priceCodeTitle(codes.at(i)) : QString();
}

bool CondOrderLayout::sessionApplies(const CondOrderForm& form, const GreyMarket& grey)
{
    // Extended hours apply to the US as a whole, and not to A-shares or futures through this
    // method.
    if (form.tradeType != 0)
        return form.tradeType == 2;
    const QString code = form.stockItem.securityCode();
    // In Hong Kong the security has to be on the pre-IPO list, its deal status must not be 9 and
    // the condition sheet must be supported.
    return !code.isEmpty() && grey.preIpoList.contains(code) && grey.preIpoDealStatus != 9
           && grey.supportDarkConditionSheet;
}

bool CondOrderLayout::sessionRowShown(const CondOrderForm& form, bool applies)
{
    switch (form.tradeType) {
    case 3:
        // Futures ignore `applies` and depend on the contract's T+1 support. A time condition also
        // needs its additional price condition.
        return form.orderType == 1 ? (form.isSupportT1 && form.isAddition) : form.isSupportT1;
    case 1: return false;
    default:
        if (!applies)
            return false;
        if (form.tradeType == 2 && CondOrderCodes::isUSOption(form.stockItem))
            return false;
        // A time condition without the added price condition has no trigger price for a session to
        // affect, so the row is hidden.
        if (form.orderType == 1 && !form.isAddition)
            return false;
        if (form.orderType == 5 && form.tradeType == 0)
            return false;
        return true;
    }
}

bool CondOrderLayout::sessionBlocked(const CondOrderForm& form, bool applies)
{
    // Tests the chosen price rows against the given ones. In take-profit/stop-loss one matching
    // leg is enough to block the session.
    auto any = [&form](std::initializer_list<const char*> codes) {
        auto hit = [&codes](const QString& index) {
            for (const char* c : codes)
                if (index == QLatin1String(c))
                    return true;
            return false;
        };
        if (form.orderType == 2)
            return hit(form.entrPri1Menu) || hit(form.entrPri2Menu);
        return hit(form.entrPriMenu);
    };
    // The rows are literals tied to priceCodes: "0" and "8" are the tenth levels in Hong Kong, and
    // "2" in the US list is the market order.
    if (form.tradeType == 0)
        return applies && any({"0", "8"});
    if (form.tradeType == 2)
        return any({"2"});
    return false;
}

CondOrderLayout::SessionLock CondOrderLayout::applySessionLock(CondOrderForm& form, bool applies)
{
    SessionLock lock;
    // The grid condition and futures skip the price check and show the stored choice as it is.
    if (form.orderType == 6 || form.isFutures()) {
        lock.allowShown = form.allowGreyAfbf;
        return lock;
    }
    if (sessionBlocked(form, applies)) {
        // A blocking price clears the choice in the form itself, so switching back to another
        // price does not tick it again.
        form.allowGreyAfbf = false;
        lock.masked = true;
    } else {
        // Without support the switch is masked and shown as off, but the stored choice is kept.
        lock.masked = !form.supportAfBf;
    }
    lock.allowShown = form.supportAfBf && form.allowGreyAfbf;
    return lock;
}

void CondOrderLayout::allowClicked(CondOrderForm& form, bool allow, bool applies)
{
    // The futures test repeats the visibility rule of sessionRowShown, so a hidden row can't
    // switch the session on.
    if (form.isFutures())
        form.allowGreyAfbf = allow && form.isSupportT1 && (form.orderType != 1 || form.isAddition);
    else
        form.allowGreyAfbf = allow && applies;
}

bool CondOrderLayout::customTicked(const CondOrderForm& form)
{
    // Each of the two types has its own flag, so switching between them does not carry the tick
    // over.
    if (form.orderType == 3)
        return form.isShowTrackCustumPri;
    if (form.orderType == 4)
        return form.isShowBounceCustumPri;
    return false;
}

// Begins with the defaults of Rows and sets what the order type changes; a row not mentioned in a
// branch keeps its default.
CondOrderLayout::Rows CondOrderLayout::rowsOf(const CondOrderForm& form)
{
    Rows r;
    const qint64 t = form.orderType;
    r.entrPri1Tit = tr8("价格");
    r.proPriTit = tr8("价格");
    r.lossPriTit = tr8("价格");
    // The grid has a form of its own, so it returns before the trigger rows are filled.
    if (t == 6) {
        r.triggerArea = false;
        r.gridForm = true;
        r.validity = true;
        return r;
    }
    const bool custom = customTicked(form);
    switch (t) {
    case 1:
        r.time = true;
        r.addCond = true;
        // The second condition and the validity row appear together once the price condition has
        // been added to the time.
        r.secondCondition = form.isAddition;
        r.validity = form.isAddition;
        break;
    case 2:
        r.reference = true;
        r.costTit = tr8("成本");
        r.firstCondition = true;
        r.proPriTit = tr8("上涨");
        r.secondCondition = true;
        r.lossPriTit = tr8("下跌");
        r.entrPri1Tit = tr8("上涨价格");
        r.secondPrice = true;
        // For take-profit/stop-loss the amount row appears for futures only.
        r.orderAmount = form.isFutures();
        break;
    case 3:
    case 4: {
        // The two types mirror each other: the highest point with a fall back for the trailing
        // stop, the lowest with a rebound for type 4. These titles ignore the holding;
        // holdingTitles supplies those for a short one.
        const bool high = t == 3;
        r.reference = custom;
        r.costTit = QStringLiteral("%1%2").arg(tr8(high ? "最高点" : "最低点"), high ? u"≥" : u"≤");
        r.trackTit = true;
        r.trackTitText = tr8(high ? "最高点" : "最低点");
        r.trackTxt = true;
        r.firstCondition = true;
        r.proPriTit = tr8(high ? "回落" : "反弹");
        r.custom = true;
        r.lineView = custom;
        break;
    }
    case 5:
        // The reference row serves for the tracked security here, hence the different title.
        r.reference = true;
        r.costTit = tr8("跟踪\n股票");
        r.trackTxt = true;
        r.firstCondition = true;
        break;
    default:
        r.firstCondition = true;
        break;
    }
    return r;
}

QString CondOrderLayout::tipsText(qint64 orderType)
{
    if (orderType == 2 || orderType == 3)
        return tr8("1.条件单暂不支持港股沽空。\n2.当您的持仓为0时，止盈止损条件单会自动失效。\n3.若股票因派息使股价发生除权，"
                   "条件单将作失效处理。\n4.委托股票为窝轮、期权等衍生品时，应注意价差风险，谨慎使用跟踪价。");
    if (orderType == 6)
        return tr8("网格条件单不支持沽空");
    return tr8("1.条件单暂不支持港股沽空。\n2.若股票因派息使股价发生除权，条件单将作失效处理。\n3.委托股票为窝轮、期权等"
               "衍生品时，应注意价差风险，谨慎使用跟踪价。");
}

QString CondOrderLayout::codePlaceholder(qint64 orderType)
{
    if (orderType == 2 || orderType == 3)
        return tr8("请选择持仓股票");
    if (orderType == 6)
        return tr8("请选择非负持仓股票");
    return {};
}

QString CondOrderLayout::amountTitle(int tradeType)
{
    return tr8(tradeType == 3 ? "初始保证金" : "订单金额");
}

QString CondOrderLayout::sessionTitle(int tradeType)
{
    if (tradeType == 2)
        return tr8("盘前盘后");
    if (tradeType == 3)
        return tr8("夜市交易");
    return tr8("暗盘触发");
}

bool CondOrderLayout::ruleButtonIsBuy(const CondOrderForm& form)
{
    // Goes by the order type first: type 4 is a buy and types 2 and 3 are sells, whatever isBuy
    // holds. The remaining types follow isBuy.
    if (form.orderType == 4)
        return true;
    if (form.orderType == 2 || form.orderType == 3 || !form.isBuy)
        return false;
    return true;
}

// Settles form.isBuy and derives the buttons from it, so it changes the form as well as answering.
// A modified order, a type with a fixed side and a free choice are handled in that order.
CondOrderLayout::Face CondOrderLayout::directionSwitch(CondOrderForm& form, bool buyButton, bool loggedIn,
                                                       bool marketShorts)
{
    Face face;
    const qint64 t = form.orderType;
    QString fixedTitle;
    if (form.palceOrderType == 1) {
        form.isBuy = buyButton;
        face.sellVisible = false;
        // When modifying, the title comes from the stored order's side, not from the button
        // pressed, and the sell button is hidden.
        const int side = form.condOrderModel ? form.condOrderModel->buyorsell() : 0;
        switch (side) {
        case 1: face.buyTitle = tr8("买入"); break;
        case 2: face.buyTitle = tr8("卖出"); break;
        case 3: face.buyTitle = tr8("买入(空头平仓)"); break;
        default: face.buyTitle = tr8("卖出(沽空)"); break;
        }
    } else if (t == 2 || t == 3 || t == 4) {
        bool buy = t == 4;
        fixedTitle = tr8(buy ? "买入" : "卖出");
        // A negative holding turns the fixed side into a buy that closes the short, provided the
        // market allows shorts or the form is for futures.
        if ((marketShorts || form.isFutures()) && qv::textDoubleValue(form.currentAmount) < 0) {
            buy = true;
            fixedTitle = tr8("买入(空头平仓)");
        }
        form.isBuy = buy;
        face.buyTitle = fixedTitle;
        face.sellVisible = false;
    } else {
        form.isBuy = buyButton;
        face.buyTitle = tr8("买入");
        face.sellSelected = !buyButton;
    }
    // Copied after the branches, because the fixed types may have overridden the button.
    face.isBuy = form.isBuy;
    // Being locked out comes before the order type: the submit button then offers to unlock
    // trading.
    if (!loggedIn)
        face.submitTitle = tr8("解锁交易");
    else if (t == 6)
        face.submitTitle = tr8("提交");
    else
        face.submitTitle = tr8(form.isBuy ? "买入" : "卖出");
    // The grid trades both ways, so its submit button uses neutral colours instead of those of a
    // side.
    if (t == 6) {
        face.submitBackground = QStringLiteral("kTheme_btnc_h");
        face.submitText = QStringLiteral("kTheme_t_inverse");
    } else {
        face.submitBackground = form.isBuy ? QStringLiteral("kTheme_Deal_buyBg") : QStringLiteral("kTheme_Deal_sellBg");
        face.submitText = QStringLiteral("kTheme_t_white");
    }
    return face;
}

std::optional<CondOrderLayout::HoldingTitles> CondOrderLayout::holdingTitles(const CondOrderForm& form)
{
    if (form.orderType != 3 && form.orderType != 4)
        return std::nullopt;
    // A short holding waits for a low followed by a rebound, just like the rebound buy, so a
    // trailing stop on it swaps its titles. This is the same test as `adds` in
    // currentReferencePrice.
    const bool low = form.orderType == 4 || qv::textDoubleValue(form.currentAmount) < 0;
    HoldingTitles h;
    h.proPriTit = tr8(low ? "反弹" : "回落");
    h.trackTit = tr8(low ? "最低点" : "最高点");
    h.costTit = QStringLiteral("%1%2").arg(h.trackTit, low ? u"≤" : u"≥");
    return h;
}

QString CondOrderLayout::costPriTips(const CondOrderForm& form, bool loggedIn, const QString& costPrice)
{
    // Before unlocking, the cost of a holding isn't available, so the hint says how to get it.
    if (form.orderType == 2 && !loggedIn)
        return tr8("解锁即可获取");
    return costPrice;
}

CondOrderLayout::ShortRow CondOrderLayout::shortDealDefFill(CondOrderForm& form)
{
    ShortRow row;
    row.topMargin = (form.orderType == 1 && !form.isAddition) ? -15 : 10;
    // Cleared first, so that the paths which don't set it, including the early return for the
    // grid, leave short selling off.
    form.supportShortDeal = false;
    if (form.orderType == 6)
        return row;
    // Short selling is considered for US sells only, and needs the asset data that
    // shortDealAmountCallBack stores. Types 2 and 3 are left out.
    if (form.tradeType == 2 && !form.isBuy && form.maxAvailableAssetVo && !form.stockItem.securityCode().isEmpty()
        && form.orderType != 2 && form.orderType != 3) {
        // Status 0 shows the row without enabling short selling, 2 shows and enables it, and other
        // values keep it hidden.
        const int status = form.maxAvailableAssetVo->positionstatus();
        if (status == 0) {
            row.shown = true;
        } else if (status == 2) {
            row.shown = true;
            form.supportShortDeal = true;
            row.noMasked = true;
        }
    }
    // Outside new orders the stored order has the last word: side 4 is a short sale, and this
    // overrides what the position status gave.
    if (form.palceOrderType != 0 && form.condOrderModel)
        form.supportShortDeal = form.condOrderModel->buyorsell() == 4;
    return row;
}

QString CondOrderLayout::recentCodeKey(int tradeType, bool entrustCode)
{
    // The ordered and the associated security have separate keys in each market, so their recent
    // codes do not mix.
    switch (tradeType) {
    case 1: return entrustCode ? QStringLiteral("HSCodeOrderDealSearchCodeKey") : QStringLiteral("HSAssociatedCondCodeKey");
    case 2: return entrustCode ? QStringLiteral("USCodeOrderDealSearchCodeKey") : QStringLiteral("USAssociatedCondCodeKey");
    case 3: return entrustCode ? QStringLiteral("SPCodeOrderDealSearchCodeKey") : QStringLiteral("SPAssociatedCondCodeKey");
    default: return entrustCode ? QStringLiteral("HKCodeOrderDealSearchCodeKey") : QStringLiteral("HKAssociatedCondCodeKey");
    }
}

QStringList CondOrderLayout::pushRecentCode(const QVariant& stored, const QString& code)
{
    QStringList list;
    // A QVariant holding a plain string also converts to a string list, so that type is excluded
    // and counts as an empty list.
    if (stored.canConvert<QStringList>() && stored.typeId() != QMetaType::QString)
        list = stored.toStringList();
    if (code.isEmpty())
        return list;
    // Removing before prepending moves a known code to the front instead of repeating it: A, B
    // with B pushed becomes B, A.
    list.removeOne(code);
    list.prepend(code);
    // The oldest codes stand at the end, so they are the ones dropped beyond ten.
    while (list.size() > 10)
        list.removeLast();
    return list;
}

// Copies the latest extremes of the same order from the list into the one being modified, and
// answers the text to show. An order that is not listed gives nullopt and changes nothing.
std::optional<QString> CondOrderLayout::trackRefresh(CondOrder& modified, const QList<CondOrder>& listed)
{
    for (const CondOrder& r : listed) {
        if (r.id() != modified.id())
            continue;
        // An empty extreme in the list does not erase one already known.
        if (!r.high().empty())
            modified.set_high(r.high());
        if (!r.low().empty())
            modified.set_low(r.low());
        // Condition type "3" follows the high and the others the low, the same split
        // currentReferencePrice makes for a modified order.
        const std::string& value = modified.cond1type() == "3" ? modified.high() : modified.low();
        return value.empty() ? tr8("待现价更新") : QString::fromStdString(value);
    }
    return std::nullopt;
}
