/*
 * Judges a condition order's form before it is sent, and builds the texts and request records that
 * the confirmation shows. Warning codes are collected from quantities, prices and the clock,
 * turned into one message by market, and put to the user through the trade helper's question
 * window. A changed or copied order that follows a high or low gets a separate question when it
 * would trigger at once. getStopProfitLossCondition, legTriggers and confirmationOf also write to
 * the form: they store the computed leg triggers there, so the values must be refreshed before
 * code that compares or displays them.
 */
#include "trade/model/condorder/CondOrderWarnings.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/diagnostics/QVZHelper.h"
#include "net/trade/QVTradeServices.h"
#include "trade/model/condorder/CondOrderCodes.h"
#include "trade/model/condorder/CondOrderDecimal.h"
#include "trade/model/condorder/CondOrderInputRules.h"
#include "trade/model/orders/OrderRowRecords.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

using qv::condorder::Fixed;
using qv::condorder::compareTexts;
using qv::condorder::fixedOf;

namespace {

qint64 quantityOf(const QString& text)
{
    return qv::textLongLongValue(QVDealCommon::stringFromThousands(text));
}

// Whether the order's price type is the typed price ("指定价", code 1).
bool isFixedPrice(const CondOrderForm& f)
{
    // A take-profit/stop-loss pair is judged by its first leg's menu only; isTypedPrice takes the
    // menu as an argument where the legs must be told apart.
    const QString& menu = f.orderType == 2 ? f.entrPri1Menu : f.entrPriMenu;
    return QVDealCommon::accordingIdentifMatchPriceType(menu, f.tradeType, f.isHKFuturesDeal) == 1;
}

// a >= b on exact decimals; false when either cannot be read.
bool atLeast(const QString& a, const QString& b)
{
    const auto c = compareTexts(a, b);
    return c && *c >= 0;
}

// An empty optional on either side gives false, so a price that cannot be read raises no warning.
bool greaterThan(const std::optional<Fixed>& a, const std::optional<Fixed>& b)
{
    return a && b && *a > *b;
}

// The account's answer may not have arrived yet; the status then reads as 0, the same as a
// received status of 0.
int positionStatusOf(const CondOrderForm& f)
{
    if (f.isFutures())
        return f.spBuySellModel ? f.spBuySellModel->positionstatus() : 0;
    return f.maxAvailableAssetVo ? f.maxAvailableAssetVo->positionstatus() : 0;
}

// Reads a date and time with either "-" or "/" between the date parts; any other layout gives an
// invalid moment, which the caller has to test.
QDateTime wallClock(const QString& text)
{
    QString t = text.trimmed();
    t.replace(u'-', u'/');
    QDateTime moment = QDateTime::fromString(t, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    // setTimeZone keeps the clock reading and changes only the zone. With both moments in UTC, a
    // difference between them counts plain clock time and does not shift by an hour when the
    // computer's own zone changes to or from summer time.
    if (moment.isValid())
        moment.setTimeZone(QTimeZone::utc());
    return moment;
}

// The trigger price as the window shows it (the market's decimals), or as typed for futures.
QString shownPrice(const QString& typed, const QVStockItem& item, bool futures)
{
    // A futures price keeps the digits typed, in at least its contract's decimals.
    if (futures)
        return qv::orderrows::futuresPriceText(typed, item.securityCode(), item.dataType());
    return KLineCommon::floatPriceToString(qv::textDoubleValue(typed), item.marketType(), item.stockType(),
                                           item.securityCode());
}

QString sign(bool rise)
{
    return rise ? QStringLiteral("≥") : QStringLiteral("≤");
}

// The answer of the trade helper's question window for its first button.
constexpr int kWarnFirstButton = 1000;

// Without an installed window the answer counts as the first button, so both questions built on
// this one then return true.
int askWindow(const QString& title, const QString& message, const QString& subText, const QString& icon,
              const QStringList& buttons)
{
    const auto& pop = qv::TradeServices::current().waringPopWcWithTit;
    return pop ? pop(title, message, subText, icon, buttons) : kWarnFirstButton;
}

// A trigger price as the legs carry it: the shortest decimal text, empty for 0.
QString legPriceText(double price)
{
    if (price == 0)
        return QString();
    // Six decimals are always written first, so the text has a point and the pattern cannot eat
    // the zeros of a whole number: 12.5 becomes "12.500000" and then "12.5", 100 becomes
    // "100.000000" and then "100".
    return QString::number(price, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

bool isTypedPrice(const CondOrderForm& f, const QString& menu)
{
    return QVDealCommon::accordingIdentifMatchPriceType(menu, f.tradeType, f.isHKFuturesDeal) == 1;
}

} // namespace

// Answers the question to ask when a modified or copied order of type 3 or 4 would trigger as soon
// as it is submitted, judged by the high or low kept in the existing record. Nothing is answered
// for a new order, for an unreadable price, or while the activation price or the distance is not
// reached.
std::optional<QString> CondOrderWarnings::changesOrderTriggerPopWindow(const CondOrderForm& f)
{
    if ((f.orderType != 3 && f.orderType != 4) || !f.condOrderModel || f.palceOrderType == 0)
        return std::nullopt;
    const CondOrder& rec = *f.condOrderModel;
    const QString extreme = QString::fromStdString(rec.cond1type() == "3" ? rec.high() : rec.low());
    const auto x = fixedOf(extreme);
    if (extreme.isEmpty() || !x)
        return std::nullopt;
    // An activation price counts only while its field is shown; hidden, empty or unreadable it
    // becomes 0, which means the order is active from the start.
    const bool custom = f.orderType == 3 ? f.isShowTrackCustumPri : f.isShowBounceCustumPri;
    const Fixed a = custom ? fixedOf(f.costPriText).value_or(0) : 0;
    const int p = positionStatusOf(f);
    // The order follows a high only for type 3 with a position status other than 2; otherwise it
    // follows a low, which turns round both the activation test and the final text.
    const bool fromHigh = f.orderType == 3 && p != 2;
    // With an activation price set, the recorded high must have risen to it, or the recorded low
    // fallen to it; touching it is enough. An order not yet activated cannot trigger at once.
    if (a != 0 && (fromHigh ? !(*x >= a) : !(a >= *x)))
        return std::nullopt;
    const auto v = fixedOf(f.proPriText);
    const auto last = fixedOf(f.lastPrice);
    if (!v || !last)
        return std::nullopt;
    const bool percent = f.priCondMenu == u"0";
    // d is how far the last price has moved back from the extreme, den the base a percentage is
    // taken of. Example for a high: extreme 100 and last 95 give d = 5 and den = 100, so a typed 5
    // is reached both as an amount and as a percentage.
    Fixed d = 0, den = 0;
    if (f.orderType == 4) {
        d = *last - *x;
        den = *x;
    } else if (p == 2) {
        d = *last - *x;
        den = *last;
    } else {
        d = *x - *last;
        den = *x;
    }
    bool reached = false;
    if (!percent)
        reached = *v <= d;
    else if (den > 0)
        reached = qv::condorder::ratioAtMost(*v, Fixed(100) * qv::condorder::kFixedUnit, d, den); // v% <= d / den
    if (!reached)
        return std::nullopt;
    return fromHigh ? QVLocalizedString("当前最高点已经满足激活条件且触发条件也已达到，提交订单后会立即触发，是否提交订单？")
                    : QVLocalizedString("当前最低点已经满足激活条件且触发条件也已达到，提交订单后会立即触发，是否提交订单？");
}

// The price step at the given price. The step upwards and the step downwards come from separate
// lookups, so the two limits around one trigger price may use different steps.
double CondOrderWarnings::judgePriceDifferenceValue(const CondOrderForm& f, double price, bool isAdd)
{
    const int market = int(f.stockItem.marketType());
    const QString step = isAdd ? CommonTools::minimumAddPriSpreadsCodeMarketTypeStockType(price, f.spreadCode, market, 0)
                               : CommonTools::minimumPriSpreadsCodeMarketTypeStockType(price, f.spreadCode, market, 0);
    return qv::textDoubleValue(step);
}

// Negative when the second moment is earlier, and nothing when either text cannot be read, so
// callers must not take a missing result for zero.
std::optional<qint64> CondOrderWarnings::secondsBetween(const QString& from, const QString& to)
{
    const QDateTime a = wallClock(from), b = wallClock(to);
    if (!a.isValid() || !b.isValid())
        return std::nullopt;
    return a.secsTo(b);
}

// The clock has to be the one the trigger time is written in, or the distance in secondsBetween
// would be off by the difference between the zones.
QString CondOrderWarnings::currentTime(int tradeType)
{
    return tradeType == 2 ? QVDealCommon::currentSysTimesToUSTime() : QVDealCommon::getCurrentTime();
}

// Collects the codes of the warnings that apply, in a fixed order that the message later keeps.
// The checks are independent, so one order can gather several codes. For a pair, proPriCond and
// lossPriCond must already hold the triggers of the current input, since they are only read here.
QStringList CondOrderWarnings::jumdgeCurrentData(const CondOrderForm& f, const QString& now)
{
    QStringList codes;
    const qint64 q = quantityOf(f.entrNumText);
    const int side = CondOrderCodes::sideCode(f);
    const bool fixed = isFixedPrice(f);
    const bool futures = f.isFutures();
    const auto* sp = f.spBuySellModel ? &*f.spBuySellModel : nullptr;
    const auto* vo = f.maxAvailableAssetVo ? &*f.maxAvailableAssetVo : nullptr;

    if (side == 2) {
        // A missing futures answer counts as nothing to sell, so any positive quantity warns; the
        // checks for sides 3 and 4 below are skipped instead while their answer is missing.
        const qint64 sellable = futures ? (sp ? sp->maxsellamount() : 0) : quantityOf(f.maxSellNum);
        if (q > sellable)
            codes << QStringLiteral("4-1");
    }
    if (fixed && side == 1) {
        qint64 buyable = 0;
        // With a negative futures position the limit is the short-buy amount, otherwise the
        // ordinary buy amount.
        if (futures)
            buyable = sp ? (sp->positionamount() < 0 ? sp->maxshortbuyamount() : sp->maxbuyamount()) : 0;
        else
            buyable = quantityOf(f.isMargin ? f.maxBuyNum : f.buyNum);
        if (q > buyable)
            codes << QStringLiteral("4-2");
    }
    // The quantity exceeds the smaller buying limit but still fits the larger one. With limits
    // 1000 and 3000, a quantity of 2000 gives this code, 1000 does not, and neither does 3001.
    if (!futures && f.isBuy && vo && quantityOf(f.buyNum) < q && q <= quantityOf(f.maxBuyNum))
        codes << QStringLiteral("4-3");
    if (side == 3 && (futures ? sp != nullptr : vo != nullptr)) {
        const qint64 closable = futures ? sp->maxshortbuyamount() : quantityOf(QString::fromStdString(vo->shortcloseavailable()));
        if (q > closable)
            codes << QStringLiteral("4-4");
    }
    if (side == 4 && (futures ? sp != nullptr : vo != nullptr)) {
        const qint64 open = futures ? sp->maxshortsellamount() : quantityOf(QString::fromStdString(vo->shortopenavailable()));
        if (q > open)
            codes << QStringLiteral("4-5");
    }

    const QString& trigger = f.proPriText;
    const bool rise = f.priCondMenu == u"0";
    // A Hong Kong order with a typed price must stay within a number of price steps of its trigger
    // price. The band is lopsided, and buying and selling mirror each other; side 3 counts as
    // buying here.
    if (f.tradeType == 0 && f.orderType == 0 && fixed) {
        const bool grey = f.supportDarkConditionSheet && f.allowGreyAfbf;
        const bool buy = side == 1 || side == 3;
        int up = 0, down = 0;
        QString code;
        if (grey) {
            up = buy ? 4 : 49;
            down = buy ? 49 : 4;
            code = buy ? QStringLiteral("4-6") : QStringLiteral("4-7");
        } else {
            up = buy ? 9 : 24;
            down = buy ? 24 : 9;
            code = buy ? QStringLiteral("4-8") : QStringLiteral("4-9");
        }
        const double t = qv::textDoubleValue(trigger);
        // Example: a regular buy with trigger 10.00 and a step of 0.01 both ways may be priced
        // from 9.76 (24 steps down) to 10.09 (9 steps up). The limits themselves pass; 10.10 adds
        // "4-8".
        const double upper = t + up * judgePriceDifferenceValue(f, t, true);
        const double lower = t - down * judgePriceDifferenceValue(f, t, false);
        const double price = qv::textDoubleValue(f.entrPri1Text);
        if (QVDealCommon::decimalNumber(price, upper) > 0 || QVDealCommon::decimalNumber(price, lower) < 0)
            codes << code;
    }
    // The trigger condition is already met by the last price. Equality counts as met, so a last
    // price of 10.00 with a rising trigger of 10.00 warns; an unreadable price does not.
    if (f.orderType == 0) {
        if (rise && atLeast(f.lastPrice, trigger))
            codes << QStringLiteral("4-13");
        else if (f.priCondMenu == u"1" && atLeast(trigger, f.lastPrice))
            codes << QStringLiteral("4-14");
    }
    if (f.orderType == 1) {
        const auto distance = secondsBetween(now, f.arriveTime);
        // A trigger time already past has a negative distance and therefore counts as near too; an
        // unreadable time does not.
        const bool near = distance && *distance < kNearSeconds;
        if (!f.isAddition) {
            if (near)
                codes << QStringLiteral("4-15");
        } else {
            // With the additional price condition, a reached price alone gives no code, because
            // the order still waits for its time. Near and reached gives "4-16", near alone
            // "4-15".
            const bool reached = (f.timePriCondMenu == u"0" && atLeast(f.lastPrice, f.timePriText))
                                 || (f.timePriCondMenu == u"1" && atLeast(f.timePriText, f.lastPrice));
            if (reached && near)
                codes << QStringLiteral("4-16");
            else if (near)
                codes << QStringLiteral("4-15");
        }
    }
    if (f.orderType == 5) {
        // The price compared is that of the associated security, not of the one being ordered.
        if (rise && atLeast(f.assCondLastPrice, trigger))
            codes << QStringLiteral("4-17");
        else if (f.priCondMenu == u"1" && atLeast(trigger, f.assCondLastPrice))
            codes << QStringLiteral("4-18");
    }
    if (f.orderType == 2) {
        const auto last = fixedOf(f.lastPrice);
        const auto pro = fixedOf(f.proPriCond);
        const auto loss = fixedOf(f.lossPriCond);
        // Picks the code by how the leg was entered: item "1" percentage, "2" price steps,
        // anything else a price, so the message speaks of the figure the user typed.
        const auto byKind = [](const QString& menu, const char* pct, const char* spread, const char* price) {
            return QString::fromLatin1(menu == u"1" ? pct : menu == u"2" ? spread : price);
        };
        if (!f.proPriText.isEmpty() && greaterThan(last, pro))
            codes << byKind(f.proCondMenu, "3-54", "4-21", "4-19");
        // The computed stop-loss trigger counts only while it lies below the cost price; a typed
        // figure above the last price warns regardless of that. Both together still add one code.
        const bool lossAbove = greaterThan(loss, last) && greaterThan(fixedOf(f.costPriText), loss);
        const bool typedAbove = !f.lossPriText.isEmpty() && greaterThan(fixedOf(f.lossPriText), last);
        if (lossAbove || typedAbove)
            codes << byKind(f.lossCondMenu, "3-55", "4-22", "4-20");
    }
    return codes;
}

// Turns codes into one bulleted message and a comma-separated list for the usage record. A code
// without a text for this market is dropped from both, and nothing is returned when none remains,
// so no empty window opens.
std::optional<CondOrderWarnings::Alert> CondOrderWarnings::popCondErrorInfo(const QStringList& codes, int tradeType)
{
    const QHash<QString, QString> texts = QVDealCommon::getCondOrderErrorInfo(tradeType);
    Alert alert;
    for (const QString& code : codes) {
        const QString text = texts.value(code);
        if (text.isEmpty())
            continue;
        alert.message += QStringLiteral("• %1\n\n").arg(text);
        alert.options += code + u',';
    }
    if (alert.options.isEmpty())
        return std::nullopt;
    // Each code was added with a comma behind it; the last one is removed here, giving for
    // instance "4-1,4-13". trimmed() does the same for the message's closing blank line.
    alert.options.chop(1);
    alert.message = alert.message.trimmed();
    return alert;
}

// The trigger figure as the confirmation prints it. For types 3 and 4 only item "1" is a price
// amount that gets the market's decimals; otherwise the figure is a percentage and stays as typed.
// Type 5 takes its decimals from the associated security, whose price it is.
QString CondOrderWarnings::condPrice(const CondOrderForm& f)
{
    switch (f.orderType) {
    case 0:
        return shownPrice(f.proPriText, f.stockItem, f.isFutures());
    case 3:
    case 4:
        return f.priCondMenu == u"1" ? shownPrice(f.proPriText, f.stockItem, f.isFutures()) : f.proPriText;
    case 5:
        return shownPrice(f.proPriText, f.assCondStockItem, f.isFutures());
    default:
        return QString();
    }
}

// Composes the sentence that describes the condition, by order type. Type 2 gets an empty text
// here, since its legs are shown from the request record instead.
QString CondOrderWarnings::conditionText(const CondOrderForm& f)
{
    const bool rise = f.priCondMenu == u"0";
    const QString greyMark = QVLocalizedString("(允许暗盘)");
    if (f.orderType == 0 || f.orderType == 3 || f.orderType == 4) {
        const QString t = condPrice(f);
        const bool permission = f.isFutures() ? f.allowGreyAfbf : (f.greyOrAfBf && f.allowGreyAfbf);
        const QString m = f.tradeType == 0 && permission ? greyMark : QString();
        if (f.orderType == 0)
            return QStringLiteral("%1 %2 %3 %4").arg(QVLocalizedString("最新价"), sign(rise), t, m);
        // A negative holding is followed from its low, like type 4; the sign before the activation
        // price turns with it.
        const bool low = f.orderType == 4 || qv::textDoubleValue(f.currentAmount) < 0;
        const QString w = low ? QVLocalizedString("最低点") : QVLocalizedString("最高点");
        const QString over = QVLocalizedString("超过");
        const double a = qv::textDoubleValue(f.costPriText);
        QString text = a != 0 ? QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                    .arg(w, sign(!low), f.costPriText, QVLocalizedString("后"), f.proPriTit, over, t)
                              : QStringLiteral("%1 %2 %3 %4").arg(w, f.proPriTit, over, t);
        // For these two types menu item "0" means a percentage and not a rising price, hence the
        // percent sign.
        if (rise)
            text += u'%';
        return text + m;
    }
    if (f.orderType == 1) {
        QString d = f.timeDateText;
        const bool greyDay = d.contains(QVLocalizedString("(暗盘)"));
        // Cuts the grey-market marker off the date, so it does not appear twice when the
        // permission text is appended below.
        if (greyDay && d.size() >= 8)
            d = d.left(7);
        QString text = QStringLiteral("%1 %2 %3").arg(QVLocalizedString("时间到达"), d, f.timeStr);
        if (!f.isAddition) {
            if (f.allowGreyAfbf && greyDay)
                text += greyMark;
            return text;
        }
        const QString p = shownPrice(f.timePriText, f.stockItem, f.isFutures());
        const QString m = greyDay && f.tradeType == 0 && f.allowGreyAfbf ? greyMark : QString();
        return text
               + QStringLiteral(" %1 %2 %3 %4 %5")
                     .arg(QVLocalizedString("且"), QVLocalizedString("最新价"), sign(f.timePriCondMenu == u"0"), p, m);
    }
    if (f.orderType == 5)
        return QStringLiteral("%1(%2)%3 %4 %5")
            .arg(f.trackTxt, f.costPriText, QVLocalizedString("的价格"), sign(rise), condPrice(f));
    return QString();
}

// The price the order starts from: its own trigger for type 0, otherwise the additional price
// condition if there is one, and failing that the last price.
QString CondOrderWarnings::startPrice(const CondOrderForm& f)
{
    if (f.orderType == 0)
        return f.proPriText;
    return f.isAddition ? f.timePriText : f.lastPrice;
}

// Modifying takes precedence over the side; a copied order gets the same titles as a new one.
QString CondOrderWarnings::titleName(const CondOrderForm& f)
{
    if (f.palceOrderType == 1)
        return QVLocalizedString("改单确认");
    return f.isBuy ? QVLocalizedString("委托买入确认") : QVLocalizedString("委托卖出确认");
}

// A price is sent only when the price type is the typed one. Otherwise the field stays empty, even
// if the price box still holds a figure from an earlier choice.
StockEntrustRequest CondOrderWarnings::getStockEnturstModel(const CondOrderForm& f, const QString& side,
                                                           const QString& exchange)
{
    StockEntrustRequest r;
    r.set_stockcode(f.stockItem.codeShowed().toStdString());
    const bool typed = QVDealCommon::accordingIdentifMatchPriceType(CondOrderCodes::placedPriceMenu(f), f.tradeType,
                                                                    f.isHKFuturesDeal) == 1;
    r.set_entrustprice(typed ? CondOrderCodes::placedPriceText(f).toStdString() : std::string());
    r.set_entrustamount(f.entrNumText.toStdString());
    r.set_entrustbs(side.toStdString());
    r.set_entrusttype("-1");
    r.set_exchangetype(exchange.toStdString());
    r.set_enablecashbuyamount(std::string());
    r.set_sessiontype(0);
    return r;
}

// Only the first button means yes; every other answer of the window, whatever it stands for,
// counts as no.
bool CondOrderWarnings::askImmediateTrigger(const QString& question)
{
    return askWindow(QVLocalizedString("提示"), question, QString(), QString(),
                     {QVLocalizedString("是"), QVLocalizedString("否")})
           == kWarnFirstButton;
}

bool CondOrderWarnings::askWarnings(const Alert& alert)
{
    const bool go = askWindow(QString(), alert.message, QVLocalizedString("提示"), QStringLiteral("QVTrade_alarm2"),
                              {QVLocalizedString("继续"), QVLocalizedString("取消")})
                    == kWarnFirstButton;
    // Recorded after the answer and for both outcomes, with the same codes the user was shown.
    QVZHelper::defaultHelper().dataCollectForKeyAndValue(
        QStringLiteral("Trade_cond_skipped_tips"),
        QVariantMap{{QStringLiteral("options"), alert.options},
                    {QStringLiteral("clickButton"), go ? QStringLiteral("continue") : QStringLiteral("cancel")}});
    return go;
}

// Builds the profit/loss request from the typed figures. The form is not const because the last
// step stores the computed triggers in it; the request itself keeps the typed figures, and a
// caller that wants trigger prices must replace them afterwards.
StockCondProfitLossOrderSetRequest CondOrderWarnings::getStopProfitLossCondition(CondOrderForm& f, const QString& endDate)
{
    StockCondProfitLossOrderSetRequest r;
    const auto utf8 = [](const QString& t) { return t.toStdString(); };
    r.set_buyorsell(qv::textIntValue(QVDealCommon::dealMarketTypeShortTradeDire(f.isBuy, f.tradeType, f.stockShortType)));
    r.set_volume(qv::textIntValue(QVDealCommon::stringFromThousands(f.entrNumText)));
    r.set_entrustprice(utf8(f.costPriText));
    const bool twoLegs = f.orderType == 2;
    const QString& firstMenu = twoLegs ? f.entrPri1Menu : f.entrPriMenu;
    // A single leg is always treated as a price, whatever the pair's menu was left at.
    const QString proKind = twoLegs ? f.proCondMenu : QStringLiteral("0");
    if (!f.proPriText.isEmpty())
        r.set_cond1type("1");
    // A price of zero is sent as an empty value. A zero percentage or step count is kept, as it
    // can be a real choice.
    const bool zeroPrice1 = proKind == u"0" && qv::textDoubleValue(f.proPriText) == 0;
    r.set_cond1value(zeroPrice1 ? std::string() : utf8(f.proPriText));
    r.set_cond1price(isTypedPrice(f, firstMenu) ? utf8(f.entrPri1Text) : std::string());
    r.set_condprice1type(QVDealCommon::accordingIdentifMatchPriceType(firstMenu, f.tradeType, f.isHKFuturesDeal));
    // Percentages and step counts travel in this field as well; for a price it is empty.
    r.set_cond1pricechange(proKind != u"0" ? utf8(f.proPriText) : std::string());
    if (twoLegs) {
        if (!f.lossPriText.isEmpty())
            r.set_cond2type("2");
        const bool zeroPrice2 = f.lossCondMenu == u"0" && qv::textDoubleValue(f.lossPriText) == 0;
        r.set_cond2value(zeroPrice2 ? std::string() : utf8(f.lossPriText));
        r.set_cond2price(isTypedPrice(f, f.entrPri2Menu) ? utf8(f.entrPri2Text) : std::string());
        r.set_condprice2type(QVDealCommon::accordingIdentifMatchPriceType(f.entrPri2Menu, f.tradeType, f.isHKFuturesDeal));
        r.set_cond2pricechange(f.lossCondMenu != u"0" ? utf8(f.lossPriText) : std::string());
    }
    r.set_endtime(utf8(endDate));
    r.set_exchangetype(f.tradeType == 0   ? "K"
                       : f.tradeType == 2 ? "P"
                                          : utf8(QVDealCommon::exchangeType(f.stockItem)));
    r.set_securitycode(utf8(f.stockItem.securityCode()));
    r.set_stockname(utf8(f.stockItem.name()));
    // "2" needs the Hong Kong dark-trading support and the user's permission. "4" needs a US
    // security other than an option, support, permission, and no leg with price item "2"; one such
    // leg in a pair is enough to fall back to "0".
    QString flag = QStringLiteral("0");
    if (f.tradeType == 0 && f.supportDarkConditionSheet && f.allowGreyAfbf) {
        flag = QStringLiteral("2");
    } else if (f.tradeType == 2 && f.supportAfBf && f.allowGreyAfbf && !CondOrderCodes::isUSOption(f.stockItem)) {
        const bool market = twoLegs ? (f.entrPri1Menu == u"2" || f.entrPri2Menu == u"2") : f.entrPriMenu == u"2";
        if (!market)
            flag = QStringLiteral("4");
    }
    r.set_entrustflag(utf8(flag));

    legTriggers(f);
    return r;
}

void CondOrderWarnings::legTriggers(CondOrderForm& f)
{
    // Measured from the cost for a take-profit/stop-loss pair (at the price's decimals), the typed
    // price itself for a single leg.
    if (f.orderType == 2) {
        CondOrderInputRules::stopProfitLossTriggers(f);
    } else {
        // Grouping is removed before the number is read, and a blank field gives 0, which
        // legPriceText shows as empty.
        f.proPriCond = f.proPriText.trimmed().isEmpty()
                           ? 0
                           : qv::textDoubleValue(QVDealCommon::stringFromThousands(f.proPriText));
        // Cleared so that the trigger of a pair entered earlier does not linger beside a single
        // leg.
        f.lossPriCond = 0;
    }
}

// Gathers what the confirmation window shows. The order of steps matters: the permission is
// settled first, then the condition text that reads it, then the session lines. A pair returns
// early with its request record; other types go on to the stock lines.
CondOrderWarnings::Confirmation CondOrderWarnings::confirmationOf(CondOrderForm& f, bool shortMarket)
{
    Confirmation c;
    const bool futures = f.isFutures();
    const bool us = f.tradeType == 2;
    if (shortMarket) {
        const int status = f.maxAvailableAssetVo ? f.maxAvailableAssetVo->positionstatus() : 0;
        c.shortTypeSet = true;
        // Status 0, which also stands for a missing answer, gives 2; status 1 gives 0; any other
        // status gives 1.
        c.shortType = status == 0 ? 2 : status == 1 ? 0 : 1;
    }
    if ((f.orderType == 0 || f.orderType == 3 || f.orderType == 4) && !futures && !f.greyOrAfBf)
        f.allowGreyAfbf = false;
    c.conditionText = conditionText(f);
    if (f.orderType == 2) {
        if (futures)
            c.supportGrayDeal = f.allowGreyAfbf;
        else if (f.tradeType == 0 && f.supportDarkConditionSheet)
            c.supportGrayDeal = f.allowGreyAfbf;
        else if (us) {
            const bool market = f.entrPri1Menu == u"2" || f.entrPri2Menu == u"2";
            c.supportAfBfDeal = !market && f.supportAfBf && f.allowGreyAfbf;
            c.supportGrayDeal = f.supportShortDeal;
        }
    }
    // Applies to futures of every order type, so it has to come before the early return for pairs.
    if (futures) {
        c.supportGrayDeal = (f.orderType == 1 && !f.isAddition && f.isSupportT1) || f.allowGreyAfbf;
        c.supportAfBfDeal = f.isSupportT1;
    }
    if (f.orderType == 2) {
        c.isCondStopLoss = true;
        // This call also fills proPriCond and lossPriCond, so it must precede the next two lines.
        // They replace the typed figures with the trigger prices: with a percentage entered, the
        // window shows the resulting price and not the percentage.
        c.tradeModel = getStopProfitLossCondition(f);
        c.tradeModel.set_cond1value(legPriceText(f.proPriCond).toStdString());
        c.tradeModel.set_cond2value(legPriceText(f.lossPriCond).toStdString());
        return c;
    }
    if (!futures) {
        c.supportGrayDeal = f.supportDarkConditionSheet && f.allowGreyAfbf;
        if (us) {
            // The pre/post-market line says what the order is sent with.
            c.supportAfBfDeal = CondOrderCodes::entrustFlag(f) == u"4";
            c.supportGrayDeal = f.supportShortDeal;
        }
    }
    return c;
}
