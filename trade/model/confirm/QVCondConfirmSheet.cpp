/*
 * Works out what the confirmation window shows for attached legs, stand-alone conditions,
 * condition orders and grid orders. Each of the three set operations clears the leg rows and
 * notices, then writes rows into the borrowed stock sheet, so that sheet's inputs and env must be
 * filled before the call. Checks that need an answer from elsewhere are only requested, through
 * the wants flags. For an attached order the sheet's tradeOrder is filled as well, and its notices
 * depend on the trading phase that clock yields.
 */
#include "trade/model/confirm/QVCondConfirmSheet.h"

#include "data/security/SecurityDisplayName.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/model/orders/OrderRowRecords.h"

#include <QTimeZone>

#include <cmath>

namespace {

// The security's name as the interface language writes it (the master's English or traditional
// name), the name the form was given where the master has none.
QString condSheetShownName(const QString& code, const QString& exchangeType, const QString& name)
{
    return qv::securityDisplayName(code, exchangeType, name);
}

using Sheet = QVDealConfirmSheet;

// A price of a futures condition in its contract's decimals ("2030" on gold reads 2030.0), as the
// condition lists and the ticket write it; any other price, and a text that is no number, as given.
QString sheetPrice(const QVDealConfirmInputs& in, const QString& value)
{
    if (in.tradeType != 3)
        return value;
    return qv::orderrows::futuresPriceText(value, in.stockItem.securityCode(), in.stockItem.dataType());
}

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

double num(const QString& text)
{
    return qv::textDoubleValue(text);
}

// a >= b and a <= b on prices written with a few decimals: products such as 10 x 1.05 land a
// hair off the decimal they stand for, and the band's edge belongs to the band.
bool atLeast(double a, double b)
{
    // The tolerance is 1e-9 for bounds up to 1 and grows with larger ones: for b = 300 it is 3e-7,
    // far below the last decimal of a price.
    return a >= b - 1e-9 * std::max(1.0, std::fabs(b));
}

bool atMost(double a, double b)
{
    return a <= b + 1e-9 * std::max(1.0, std::fabs(b));
}

// A grid change whose base was left as shown keeps the level the grid stands at when the change
// arrives: the line says so, with the level as last read (none when it could not be read).
QString gridBaseLine(const QString& base, bool kept)
{
    if (!kept)
        return QVLocalizedString("基准价 %1").arg(base);
    return base.isEmpty() ? QVLocalizedString("基准价 不变（网格当前基准价）") : QVLocalizedString("基准价 不变（现为 %1）").arg(base);
}

QString allowText(bool allowed)
{
    return allowed ? QVLocalizedString("允许") : QVLocalizedString("不允许");
}

} // namespace

QVCondConfirmSheet::QVCondConfirmSheet(QVDealConfirmSheet& sheet) : base(sheet)
{
    // The sheet is held by reference, so it must outlive this object. The clock can be replaced
    // after construction; an empty function makes comperDealTime answer 0.
    clock = [] { return KLineCommon::serverNow(); };
}

int QVCondConfirmSheet::phaseOf(const QTime& t)
{
    if (!t.isValid())
        return 0;
    // Hour and minute become one number, 09:15 giving 915. Seconds are dropped, so 09:15:59 still
    // counts as phase 1 and the next phase starts at 09:16:00. Times in the gaps, such as 16:10
    // (1610), fall through to 0.
    const int hhmm = t.hour() * 100 + t.minute();
    if (hhmm >= 900 && hhmm <= 915)
        return 1;
    if (hhmm >= 916 && hhmm <= 1600)
        return 2;
    if (hhmm >= 1601 && hhmm <= 1608)
        return 3;
    if (hhmm >= 1615 && hhmm <= 1830)
        return 4;
    return 0;
}

int QVCondConfirmSheet::comperDealTime() const
{
    const QDateTime now = clock ? clock() : QDateTime();
    if (!now.isValid())
        return 0;
    // Eight hours in seconds is a fixed offset from UTC, which is Hong Kong time all year round,
    // so the zone set on the computer has no influence on the phase.
    return phaseOf(now.toTimeZone(QTimeZone(8 * 3600)).time());
}

bool QVCondConfirmSheet::marginFlag() const
{
    // Any status that reads as a non-zero number counts as margin here, while the stock sheet's
    // isMarginAccount accepts just the text "1". A status "2" therefore passes this test and fails
    // that one. Trade types other than 0 to 2 count as margin.
    const QVDealConfirmEnvironment& env = base.env;
    switch (base.inputs.tradeType) {
    case 0: return qv::textIntValue(env.hkMarginStatus) != 0;
    case 1: return qv::textIntValue(env.agtMarginStatus) != 0;
    case 2: return qv::textIntValue(env.usMarginStatus) != 0;
    default: return true;
    }
}

QString QVCondConfirmSheet::fixedPriceIdentifier() const
{
    // The code that stands for a fixed price differs per market, and setCondOrderModel compares it
    // with condPriType to decide whether an amount can be shown. Futures take "3" when the stock
    // type is a Hong Kong one and "1" otherwise.
    switch (base.inputs.tradeType) {
    case 0: return QStringLiteral("3");
    case 1: return QStringLiteral("2");
    case 2: return QStringLiteral("1");
    default: return CommonTools::isHKFuturesType(int(base.inputs.stockItem.stockType())) ? QStringLiteral("3")
                                                                                          : QStringLiteral("1");
    }
}

// ------------------------------------------------------------------- take-profit / stop-loss

void QVCondConfirmSheet::setTradeModel(const StockCondProfitLossOrderSetRequest& m, bool promHidden)
{
    Sheet& s = base;
    const QVDealConfirmInputs& in = s.inputs;
    s.promHidden = promHidden;
    tradeModel = m;
    hasTradeModel = true;
    for (auto& r : rows)
        r = {};
    for (auto& r : s.rows)
        r.visible = false;
    s.tipsArray.clear();
    s.toopTip.clear();
    s.wantsPreCheck = s.wantsRiskRemind = s.wantsShortSaleRate = false;

    s.entrustType = qv::textIntValue(qs(m.entrusttype()));
    // The price pre-check reads the order as a stock order; a stand-alone condition has none.
    StockEntrustRequest& checked = s.tradeOrder;
    // tradeOrder outlives this call, so it is emptied first; otherwise fields not set below would
    // keep values of the previous order.
    checked.Clear();
    checked.set_stockcode(in.stockItem.securityCode().toStdString());
    checked.set_exchangetype(m.exchangetype());
    checked.set_entrustprice(m.entrustprice());
    checked.set_entrustamount(std::to_string(m.volume()));
    checked.set_entrustbs(std::to_string(m.buyorsell()));
    checked.set_entrusttype(m.entrusttype());
    checked.set_sessiontype(m.sessiontype());
    // isCondStopLoss has to be set before this call, as it decides the pre-check here and the
    // titles, rows and height further down.
    s.wantsPreCheck = !isCondStopLoss && s.preCheckAllowed();
    switch (s.entrustType) {
    case 6: s.rows[Sheet::Type].value = QVLocalizedString("暗盘限价单"); break;
    case 3: s.rows[Sheet::Type].value = QVLocalizedString("限价单"); break;
    case 2: s.rows[Sheet::Type].value = QVLocalizedString("增强限价单"); break;
    default: s.rows[Sheet::Type].value = QStringLiteral("----"); break;
    }
    const bool option = s.isUSOption();
    s.rows[Sheet::Type].visible = s.rows[Sheet::Code].visible = true;
    s.rows[Sheet::Code].value =
        option ? in.stockItem.name()
               : QStringLiteral("%1 %2").arg(in.stockItem.codeShowed(),
                                             condSheetShownName(in.stockItem.securityCode(), in.stockItem.exchangeType(),
                                                       in.stockItem.name()));
    s.rows[Sheet::Price].value = sheetPrice(in, qs(m.entrustprice()));
    QString quantity = QString::number(m.volume());
    double amount = double(m.volume()) * num(qs(m.entrustprice()));
    // Contracts are worth lotSize units each, so 2 contracts at 1.50 with a lot of 100 make 300; a
    // plain share order stays at volume times price.
    if (option || CommonTools::isFuturesType(int(in.stockItem.stockType()))) {
        quantity = qv::units::contractsText(quantity);
        amount *= double(in.lotSize);
    }
    s.rows[Sheet::Quantity].value = quantity;
    s.rows[Sheet::Amount].value = s.amountText(amount);
    s.rows[Sheet::Price].visible = s.rows[Sheet::Quantity].visible = s.rows[Sheet::Amount].visible = true;

    s.rows[Sheet::Condition].visible = true;
    s.overNightVisible = m.sessiontype() == 3;
    s.overNightText = s.overNightVisible ? QVLocalizedString("夜盘收盘前有效") : QString();
    const QString cond1 = qs(m.cond1value()).trimmed();
    const QString cond2 = qs(m.cond2value()).trimmed();
    auto priceTypeText = [&](int type, const std::string& price) {
        const QString t = QVDealCommon::accordingCondPriTypeMatchDesc(type, in.tradeType);
        return t.isEmpty() ? sheetPrice(in, qs(price)) : t;
    };
    rows[TakeProfitTrigger] = {QVLocalizedString("上涨触发价"), sheetPrice(in, cond1), !cond1.isEmpty()};
    rows[TakeProfitPrice] = {QVLocalizedString("上涨委托价"), priceTypeText(m.condprice1type(), m.cond1price()),
                             !cond1.isEmpty()};
    rows[StopLossTrigger] = {QVLocalizedString("下跌触发价"), sheetPrice(in, cond2), !cond2.isEmpty()};
    rows[StopLossPrice] = {QVLocalizedString("下跌委托价"), priceTypeText(m.condprice2type(), m.cond2price()),
                           !cond2.isEmpty()};

    // The height starts from a base per market and is then adjusted: a Hong Kong attached order
    // with only a rise leg and one notice gets 285 - 25 + 30 = 290, and 25 less when promHidden is
    // set.
    int b = in.tradeType == 2 ? (option ? 285 : 320) : 285;
    if (isCondStopLoss) {
        conditionTitle = (in.tradeType == 0 && in.supportGrayDeal)
                             ? QStringLiteral("%1(%2)").arg(QVLocalizedString("条件"), QVLocalizedString("允许暗盘"))
                             : QVLocalizedString("条件");
        s.rows[Sheet::Type].value = QVLocalizedString("止盈止损条件");
        s.rows[Sheet::Price].visible = false;
        // For futures supportAfBfDeal decides whether the night-session line appears and
        // supportGrayDeal is its answer. The line borrows the Amount row, which a stand-alone
        // condition otherwise leaves hidden.
        const bool night = in.supportAfBfDeal && in.tradeType == 3;
        s.rows[Sheet::Amount].visible = night;
        if (night) {
            s.rows[Sheet::Amount].title = QVLocalizedString("夜市交易");
            s.rows[Sheet::Amount].value = allowText(in.supportGrayDeal);
        }
        b = (night || in.tradeType == 2) ? 255 : 235;
    } else {
        conditionTitle = in.supportGrayDeal ? QVLocalizedString("附加订单(允许暗盘)") : QVLocalizedString("附加订单");
    }
    s.rows[Sheet::Condition].title = conditionTitle;

    if (in.tradeType == 2) {
        s.rows[Sheet::Session].title = QVLocalizedString("交易时段");
        s.rows[Sheet::Session].value = QVLocalizedString("不允许");
        const bool legs = !cond1.isEmpty() || !cond2.isEmpty();
        // The flag "4" is the same value getCondOrderData writes for extended sessions. The row
        // needs at least one leg and is not shown for options.
        rows[CondSession] = {isCondStopLoss ? QVLocalizedString("盘前盘后") : QVLocalizedString("盘前盘后(附加订单)"),
                             allowText(qs(m.entrustflag()) == u"4"), legs && !option};
        s.rows[Sheet::Session].visible = !isCondStopLoss && !option;
        if (s.entrustType == 3)
            s.rows[Sheet::Session].value = Sheet::sessionText(m.sessiontype());
    }
    if (cond2.isEmpty())
        b -= 25;
    // tradeModel must already hold the order, because the notices take the side and the price of
    // the margin check from it and not from the arguments. The call also fills toopTip.
    b += int(stopProfitLossTipsSet(qs(m.entrustprice()), qs(m.entrusttype()), m.volume()));
    if (promHidden)
        b -= 25;
    // stopProLossHeight keeps the height without a pre-check message; applyPreCheckAnswer adds to
    // it and ignores the answer while it is 0.
    s.stopProLossHeight = b;
    s.height = b;
}

double QVCondConfirmSheet::stopProfitLossTipsSet(const QString& price, const QString& type, qint32 volume)
{
    Sheet& s = base;
    const QVDealConfirmInputs& in = s.inputs;
    s.toopTip.clear();
    s.tipsArray.clear();
    const double x = num(price);
    const double c = num(in.enableBalance);
    const double y = num(qs(tradeModel.entrustprice()));
    const bool sell = tradeModel.buyorsell() == 2 || tradeModel.buyorsell() == 4;
    if (!sell) {
        if (in.tradeType == 0) {
            const double last = double(float(num(in.lastPrice)));
            const int phase = comperDealTime();
            if (phase == 4 && type == u"6") {
                const double step = s.judgePriceDifferenceValue(last);
                // With a last price of 10 and a step of 0.01 the band runs from 9.50 to 10.05; the
                // strict comparisons leave a price on the edge without a notice.
                if (x < last - 50 * step || x > last + 5 * step)
                    s.tipsArray.append(QVLocalizedString(Sheet::kGreyBandTip));
            } else if (phase == 3 && type == u"0") {
                // With a last price of 10 the notice comes at 10.50 and above or at 9.50 and
                // below.
                if (atLeast(x, last * 1.05) || atMost(x, last * 0.95))
                    s.tipsArray.append(QVLocalizedString(kClosingAuctionTip));
            } else if (phase == 1 && type == u"0") {
                const double close = double(in.closePrice);
                // For a previous close of 9 the limits are 81 and 1, both included.
                if (atLeast(x, 9 * close) || atMost(x, close / 9))
                    s.tipsArray.append(QVLocalizedString(kPreOpeningTip));
            }
        }
        s.isMargin = s.isMarginAccount();
        if (s.isMargin && tradeModel.buyorsell() == 1 && in.tradeType != 3) {
            // A negative balance is taken as 0, so the shortfall is never larger than the order's
            // own amount: 10 x 1000 against 8000 leaves 2000.00, and against -500 it leaves
            // 10000.00.
            const double excess = double(float(y) * float(volume)) - std::max(0.0, c);
            if (excess > 0)
                s.tipsArray.append(QVLocalizedString(Sheet::kMarginTip).arg(QString::number(excess, 'f', 2)));
        }
    }
    // This stands outside the buy block because side 4 is a sell and is warned about too.
    if (s.isUSOption() && s.checkoutOptionDateDue() && (tradeModel.buyorsell() == 1 || tradeModel.buyorsell() == 4))
        s.tipsArray.append(QVLocalizedString(Sheet::kOptionExpiryTip));
    if (!s.tipsArray.isEmpty())
        s.toopTip = s.tipsArray.join(u'\n').trimmed();
    const qsizetype n = s.tipsArray.size();
    // The steps are not proportional: one notice adds 30, two add 50, three or more 70, and a lone
    // notice on a US order gets 10 more, so 40.
    double extra = n >= 3 ? 70 : n == 2 ? 50 : n == 1 ? 30 : 0;
    if (in.tradeType == 2 && n == 1)
        extra += 10;
    return extra;
}

// ---------------------------------------------------------------------- condition orders

void QVCondConfirmSheet::setCondOrderModel(const StockEntrustRequest& order, double textHeight)
{
    condTextHeight = textHeight;
    Sheet& s = base;
    const QVDealConfirmInputs& in = s.inputs;
    for (auto& r : rows)
        r = {};
    s.tipsArray.clear();
    s.toopTip.clear();
    s.wantsPreCheck = s.wantsRiskRemind = s.wantsShortSaleRate = false;
    wantsDerivativesRemind = false;
    const bool margin = marginFlag();
    condOrderModel = order;
    hasCondOrderModel = true;
    // m refers to the stored copy, so the price written back below is what condOrderModel holds
    // afterwards; the caller's order stays untouched.
    StockEntrustRequest& m = condOrderModel;
    const bool option = s.isUSOption();
    const bool futures = in.tradeType == 3;

    for (int i = Sheet::Type; i <= Sheet::Amount; ++i)
        s.rows[i].visible = true;
    s.rows[Sheet::Code].value =
        option ? in.name
               : QStringLiteral("%1 %2").arg(qs(m.stockcode()), condSheetShownName(qs(m.stockcode()), qs(m.exchangetype()), in.name));
    s.rows[Sheet::Quantity].value =
        option || futures ? qv::units::contractsText(qs(m.entrustamount())) : qs(m.entrustamount());

    const QString identifier = QString::number(condPriType);
    const QString typeName = futures ? QVDealCommon::getFuturePriceLockInfo(in.stockItem, identifier)
                                     : QVDealCommon::currentLockType(identifier, in.tradeType);
    s.rows[Sheet::Price].value = typeName.isEmpty() ? sheetPrice(in, qs(m.entrustprice())) : typeName;
    // Only a fixed price gives an amount. The price is written in the market's decimals first and
    // the amount is computed from that shown text, so the two rows agree with each other and with
    // the stored model. An amount of 0 is shown as "--".
    if (identifier == QString::number(fixedPriceIdentifier().toInt())) {
        const QString price = futures ? sheetPrice(in, qs(m.entrustprice())) : s.decimalPlaceCutOut(num(qs(m.entrustprice())));
        s.rows[Sheet::Price].value = price;
        m.set_entrustprice(price.toStdString());
        double amount = num(price) * num(qs(m.entrustamount()));
        if (option || CommonTools::isFuturesType(int(in.stockItem.stockType())))
            amount *= double(in.lotSize);
        s.rows[Sheet::Amount].value = amount == 0 ? QStringLiteral("--") : s.amountText(amount);
    } else {
        s.rows[Sheet::Amount].value = QStringLiteral("--");
    }

    s.rows[Sheet::Session].visible = false;
    if (in.tradeType == 2 && !option) {
        s.rows[Sheet::Session] = {QVLocalizedString("盘前盘后"), allowText(in.supportAfBfDeal), true};
    }
    if (futures) {
        // Futures lose their amount line here: the row computed above is replaced as a whole,
        // title included, so this has to follow the amount calculation.
        s.rows[Sheet::Amount] = {QVLocalizedString("夜市交易"), allowText(in.supportGrayDeal), in.supportAfBfDeal};
    }
    s.rows[Sheet::Condition].visible = true;
    s.rows[Sheet::ShortSale].visible = false;
    s.shortSaleNoteVisible = false;

    const bool buy = m.entrustbs() == "1" || m.entrustbs() == "3";
    const bool sellShort = (m.entrustbs() == "2" || m.entrustbs() == "4") && in.shortType != 0 && margin;
    // supportGrayDeal is read as the short-sale answer here, as the night-session answer for
    // futures and as the grey-market answer in setTradeModel, so its meaning depends on the form
    // that filled the inputs.
    auto showShortRow = [&] {
        s.rows[Sheet::ShortSale] = {QVLocalizedString("沽空"), in.supportGrayDeal ? QVLocalizedString("是") : QVLocalizedString("否"), true};
    };
    const bool us = in.tradeType == 2;
    if (!qs(m.entrustprice()).isEmpty()) {
        if (buy) {
            if (in.stockItem.stockType() == 2 || in.stockItem.stockType() == 3) {
                // Stock types 2 and 3 are CBBCs and warrants. The method stops here with the
                // height unchanged, and condOrderBuyTips sets it when it is called after the
                // reminder.
                wantsDerivativesRemind = true;
                return;
            }
            if (futures)
                return;
            condOrderBuyTips();
            return;
        }
        // A US short sale of a stock with exchange "P" and a condition text no higher than 20 gets
        // 265 + 20 = 285; an option shows the short-sale row without the extra 20.
        int h = condTextHeight > 20 ? 255 : us ? 265 : 245;
        if (m.exchangetype() == "P" && sellShort) {
            showShortRow();
            if (!option)
                h += 20;
        }
        s.height = h;
        return;
    }
    if (!us) {
        s.height = 245;
    } else if (sellShort) {
        showShortRow();
        s.height = option ? 260 : 280;
    } else {
        s.height = 260;
    }
}

void QVCondConfirmSheet::condOrderBuyTips()
{
    Sheet& s = base;
    const QVDealConfirmInputs& in = s.inputs;
    const StockEntrustRequest& m = condOrderModel;
    s.isMargin = s.isMarginAccount();
    int h = in.tradeType == 2 ? 240 : condTextHeight > 20 ? 230 : 220;
    if (m.exchangetype() == "P" && (m.entrustbs() == "2" || m.entrustbs() == "4") && in.shortType != 0 && s.isMargin) {
        s.rows[Sheet::ShortSale] = {QVLocalizedString("沽空"), in.supportGrayDeal ? QVLocalizedString("是") : QVLocalizedString("否"),
                                    true};
        s.shortSaleNoteVisible = false;
        h += 20;
    }
    s.height = h;
}

bool QVCondConfirmSheet::isConditionWindow() const
{
    // The second test compares translated text, so it holds only while the row was filled from the
    // same key in the same interface language.
    return hasCondOrderModel || base.rows[Sheet::Type].value == QVLocalizedString("条件单");
}

// ------------------------------------------------------------------------------ grid orders

void QVCondConfirmSheet::setGridCondDict(const QVariantMap& grid, bool promHidden)
{
    Sheet& s = base;
    const QVDealConfirmInputs& in = s.inputs;
    s.promHidden = promHidden;
    gridStyle = true;
    gridCondDict = grid;
    for (auto& r : rows)
        r = {};
    s.tipsArray.clear();
    s.toopTip.clear();
    s.wantsPreCheck = s.wantsRiskRemind = s.wantsShortSaleRate = false;
    const bool option = s.isUSOption();
    auto value = [&](const char* key) { return grid.value(QString::fromLatin1(key)).toString(); };

    for (int i = Sheet::Type; i <= Sheet::Amount; ++i)
        s.rows[i].visible = true;
    s.rows[Sheet::Type].value = QVLocalizedString("网格条件");
    s.rows[Sheet::Code].value =
        option ? in.stockItem.name()
               : QStringLiteral("%1 %2").arg(in.stockItem.securityCode(),
                                             condSheetShownName(in.stockItem.securityCode(), in.stockItem.exchangeType(),
                                                       in.stockItem.name()));
    // The buy and sell prices are the form's texts; the rows only get their titles here.
    s.rows[Sheet::Price].title = QVLocalizedString("买入价格");
    s.rows[Sheet::Quantity].title = QVLocalizedString("卖出价格");
    s.rows[Sheet::Amount].title = QVLocalizedString("数量");
    s.rows[Sheet::Amount].value = option ? qv::units::contractsText(value("buyAmount")) : value("buyAmount");

    const int market = int(in.stockItem.marketType());
    // The row is dropped for A-shares and options, and for Hong Kong stocks unless supportGrayDeal
    // is set; when it stays, supportAfBfDeal is the answer shown.
    const bool hideSession = market == 1 || option || (market == 0 && !in.supportGrayDeal);
    s.rows[Sheet::Session] = {market == 0 ? QVLocalizedString("暗盘交易") : QVLocalizedString("盘前盘后"),
                              allowText(in.supportAfBfDeal), !hideSession};
    s.rows[Sheet::Condition].visible = true;
    s.rows[Sheet::ShortSale].visible = false;

    const bool percent = value("stepType") == u"1";
    const QString up = value("upStep") + (percent ? QStringLiteral("%") : QString());
    const QString down = value("downStep") + (percent ? QStringLiteral("%") : QString());
    auto holding = [&](const char* key) {
        const QString v = value(key);
        return v.isEmpty() ? QVLocalizedString("未设置") : v;
    };
    // The empty fifth entry is the blank line between the triggers and the holding limits. The
    // list has eight entries whatever the map holds, which fits the fixed heights of 330 and 350
    // below.
    const QStringList lines{
        QVLocalizedString("价格区间[%1,%2]内").arg(value("gridMinLimit"), value("gridMaxLimit")),
        gridBaseLine(value("basePrice"), value("basePriceKept") == u"1"),
        QVLocalizedString("上涨超过 %1 触发卖出").arg(up),
        QVLocalizedString("下跌超过 %1 触发买入").arg(down),
        QString(),
        QVLocalizedString("最大持仓 %1").arg(holding("amountMax")),
        QVLocalizedString("最小持仓 %1").arg(holding("amountMin")),
        QVLocalizedString("倍数委托 %1").arg(value("multiEntrust") == u"1" ? QVLocalizedString("是") : QVLocalizedString("否")),
    };
    conditionText = lines.join(u'\n');
    const QString sellText = QVLocalizedString("卖出");
    const QString buyText = QVLocalizedString("买入");
    // The words come from the translation table on their own, and a translated sentence may not
    // contain them. Either both are found and kept for colouring or neither is, even if one of
    // them would match.
    const bool both = conditionText.contains(sellText, Qt::CaseInsensitive) && conditionText.contains(buyText, Qt::CaseInsensitive);
    sellWord = both ? sellText : QString();
    buyWord = both ? buyText : QString();
    s.rows[Sheet::Condition].value = conditionText;
    s.height = promHidden ? 330 : 350;
}
