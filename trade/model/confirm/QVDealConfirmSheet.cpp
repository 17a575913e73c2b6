/*
 * Turns a stock order into the rows, notices and height of the confirmation window. inputs and env
 * come first; then setEntrustModel stores a copy of the order, may rewrite its price, fills the
 * rows and picks the notice rule. A bought warrant or CBBC waits for applyRiskOptions, and if
 * needed applyWarrantDetail, before its notices are settled. The pre-check and the borrow rate
 * arrive later through applyPreCheckAnswer and applyShortSaleRate, which build on the rows,
 * tipsArray and stopProLossHeight left by the order.
 */
#include "trade/model/confirm/QVDealConfirmSheet.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "models/trade/rules/DecimalPrice.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace {

double num(const std::string& text)
{
    return qv::textDoubleValue(QString::fromStdString(text));
}

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// An option's name in its four parts: underlying, expiry (YYMMDD), C or P, strike. The back end
// names its contracts with the kind after the strike ("AAPL 270115 185.00C" once the underscores
// are spaces); that form gives the same four parts. Any other name comes back as it is split.
QStringList confirmOptionNameParts(const QString& name)
{
    // Underscores and spaces both separate. "AAPL 270115 185.00C" splits in three, and its last
    // part yields the strike 185.00 and the kind C. The number test keeps an ordinary three-word
    // name from being taken apart, and the size test keeps a lone letter from leaving an empty
    // strike.
    QStringList parts = QString(name).replace(u'_', u' ').split(u' ');
    if (parts.size() == 3 && parts.at(2).size() > 1) {
        const QString last = parts.at(2);
        const QChar kind = last.back();
        bool number = false;
        last.chopped(1).toDouble(&number);
        if (number && (kind == u'C' || kind == u'P'))
            parts = {parts.at(0), parts.at(1), QString(kind), last.chopped(1)};
    }
    return parts;
}

// An option's four parts from its code ("AAPL270115C185000": AAPL, 270115, C, 185.00), else from its
// name: the back end names a contract after its underlying's name ("卡德拉 270115 购 185.00"),
// which holds no code to split.
QStringList confirmOptionParts(const QString& code, const QString& name)
{
    if (const auto parts = QVMarketTool::usOptionCodeParts(code))
        return {parts->root, parts->expiry, parts->kind, parts->strike};
    return confirmOptionNameParts(name);
}

// The quantity written grouped, without decimals.
QString quantityText(const std::string& amount)
{
    return QVDealCommon::thousandsFromString(qs(amount), false);
}

// A price as the row shows it: its own decimals, grouped by thousands like the amount beside it.
QString groupedPrice(const QString& price)
{
    return price.isEmpty() ? price : QVDealCommon::thousandsFromStringValue(price);
}

// Half away from zero at two decimals, as "%.2f".
QString twoDecimals(double v)
{
    const double r = std::round(v * 100.0) / 100.0;
    return QString::number(r, 'f', 2);
}

} // namespace

// ------------------------------------------------------------------------------------- inputs

void QVDealConfirmInputs::setStockItem(const QVStockItem& item)
{
    // stockType is a copy for the rules that read it directly; changing stockItem without this
    // method leaves the two out of step.
    stockItem = item;
    stockType = item.stockType();
}

void QVDealConfirmInputs::setKLineModel(const QVStockModel& model)
{
    spreadCode = model.spreadCode();
    lastPrice = model.lastPrice();
    closePrice = float(qv::textDoubleValue(model.preClosePrice()));
    askPrice = model.askPrice();
}

QVDealConfirmEnvironment QVDealConfirmEnvironment::current()
{
    // The values are copied once, so the sheet's rules keep working on this snapshot, and a later
    // change of margin status or settings is seen only after a new call.
    QVDealConfirmEnvironment env;
    UserModel& user = UserModel::currentUser();
    env.hkMarginStatus = user.hkMarginStatus();
    env.agtMarginStatus = user.agtMarginStatus();
    env.usMarginStatus = user.usMarginStatus();
    env.canReadLv2 = user.canReadLv2();
    env.displayUSMarket = user.marketPermission().displayUSMarket;
    env.english = QVLocalizer::language() == QVLocalizer::English;
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    env.orderConfirmationTimes = config.orderConfirmationTimes();
    env.optionWarningDays = config.DAYS_OF_DOOMSDAY_OPTION_WARNING();
    env.usComingTradeDays =
        QVTimestamper::shareTimestamper().usTradeDayList().value(QVTimestamper::kAft60Key).toList();
    env.prePostTrade = qv::preferenceBool(
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVDealConfirmSheet::kPrePostTradeKey)));
    return env;
}

// -------------------------------------------------------------------------------------- sheet

QVDealConfirmSheet::QVDealConfirmSheet()
{
    resetRows();
}

void QVDealConfirmSheet::resetRows()
{
    // The titles must stand in the order of Row, as the loop pairs them by index. They are marked
    // here and translated in the loop, so each reset picks up the current language. Titles have to
    // be restored because other layouts rename rows; an option, for one, turns Price into the
    // option type.
    static const char* const kTitles[RowCount] = {QT_TRID_NOOP("类型"), QT_TRID_NOOP("代码"), QT_TRID_NOOP("价格"), QT_TRID_NOOP("数量"),
                                                    QT_TRID_NOOP("金额"), QT_TRID_NOOP("条件"), QT_TRID_NOOP("交易时段"),
                                                    QT_TRID_NOOP("融券参考利率")};
    for (int i = 0; i < RowCount; ++i) {
        rows[i].title = QVLocalizedString(kTitles[i]);
        rows[i].value.clear();
        rows[i].visible = i <= Amount;
    }
}

QString QVDealConfirmSheet::sessionText(int sessionType)
{
    switch (sessionType) {
    case 1: return QVLocalizedString("盘中+盘前盘后");
    case 3: return QVLocalizedString("仅夜盘");
    default: return QVLocalizedString("仅盘中");
    }
}

bool QVDealConfirmSheet::isUSOption() const
{
    return CommonTools::isUSOptionTypeStockType(int(inputs.stockItem.marketType()), int(inputs.stockItem.stockType()));
}

QString QVDealConfirmSheet::decimalPlaceCutOut(double value) const
{
    return QVDealCommon::decimalPlaceCutOut(value, inputs.tradeType, inputs.stockItem.dataType());
}

QString QVDealConfirmSheet::amountText(double value) const
{
    // Money has the account's two decimals, not the price's three.
    return decimalPlaceCutOut(value).isEmpty() ? QString() : QVDealCommon::moneyText(value);
}

bool QVDealConfirmSheet::isMarginAccount() const
{
    switch (inputs.tradeType) {
    case 0: return env.hkMarginStatus == u"1";
    case 1: return env.agtMarginStatus == u"1";
    case 2: return env.usMarginStatus == u"1";
    case 3: return true;
    default: return false;
    }
}

double QVDealConfirmSheet::judgePriceDifferenceValue(double price) const
{
    const int market = inputs.tradeType == 1 ? 1 : inputs.tradeType == 2 ? 2 : 0;
    return qv::textDoubleValue(
        CommonTools::minimumAddPriSpreadsCodeMarketTypeStockType(price, inputs.spreadCode, market, 0));
}

QStringList QVDealConfirmSheet::setEntrustTips() const
{
    if (isUSOption() || qs(entrustModel.entrusttype()) != u"6")
        return {};
    const double last = qv::textDoubleValue(inputs.lastPrice);
    const double step = judgePriceDifferenceValue(last);
    const double price = num(entrustModel.entrustprice());
    // The band is wider below than above: at a last price of 2 and a step of 0.01, a price under
    // 1.50 or over 2.05 gets the notice.
    if (price < last - 50 * step || price > last + 5 * step)
        return {QVLocalizedString(kGreyBandTip)};
    return {};
}

QString QVDealConfirmSheet::optionExpiryDate() const
{
    const QString name = inputs.name.isEmpty() ? inputs.stockItem.name() : inputs.name;
    const QString code = entrustModel.stockcode().empty() ? inputs.stockItem.securityCode() : qs(entrustModel.stockcode());
    const QStringList parts = confirmOptionParts(code, name);
    if (parts.size() < 2 || parts.at(1).size() != 6)
        return {};
    const QString d = parts.at(1);
    // "270115" becomes "2027-01-15"; the century is fixed. checkoutOptionDateDue parses this very
    // form, so a change of separators here would silence its notice.
    return QStringLiteral("20") + d.left(2) + u'-' + d.mid(2, 2) + u'-' + d.mid(4, 2);
}

bool QVDealConfirmSheet::checkoutOptionDateDue() const
{
    const qint64 n = qv::textLongLongValue(env.optionWarningDays);
    QString day;
    // n is an index into the coming trade days, and the list must hold at least n + 2 entries:
    // with n = 5 it needs 7 and reads the sixth. A negative n or a short list leaves day empty,
    // which makes the answer no.
    if (n >= 0 && env.usComingTradeDays.size() > n + 1)
        day = env.usComingTradeDays.at(n).toMap().value(QStringLiteral("QVTradeDayKey")).toString().left(10);
    const QDate limit = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    const QDate expiry = QDate::fromString(optionExpiryDate(), QStringLiteral("yyyy-MM-dd"));
    return limit.isValid() && expiry.isValid() && limit >= expiry;
}

// ------------------------------------------------------------------------ content operation

void QVDealConfirmSheet::setEntrustModel(const StockEntrustRequest& order, bool hidden)
{
    entrustModel = order;
    hasEntrustModel = true;
    promHidden = hidden;
    resetRows();
    tipsArray.clear();
    toopTip.clear();
    toopTipHasLink = false;
    shortSaleNoteVisible = false;
    wantsPreCheck = wantsRiskRemind = wantsShortSaleRate = false;
    // m refers to the stored copy, so set_entrustprice below changes entrustModel, and the amount
    // and the notices then use the price as written back.
    StockEntrustRequest& m = entrustModel;
    overNightVisible = m.sessiontype() == 3;
    overNightText.clear();

    entrustType = qv::textIntValue(qs(m.entrusttype()));
    const bool option = isUSOption();
    const double rawPrice = num(m.entrustprice());
    const QString p = option ? twoDecimals(rawPrice) : decimalPlaceCutOut(rawPrice);
    rows[Type].value = QVDealCommon::getEntrustTypeDescribe(entrustType);

    switch (inputs.tradeType) {
    case 2:
        if (entrustType == 3)
            wantsPreCheck = preCheckAllowed();
        // The price is written back before the option layout is built, since setUnitedBuyPower
        // multiplies the model's price and not p.
        m.set_entrustprice(p.toStdString());
        if (option) {
            setUnitedBuyPower(m, p);
            break;
        }
        rows[Condition].visible = rows[Session].visible = false;
        rows[Quantity].visible = rows[Amount].visible = true;
        rows[Type].value = (entrustType == 3 ? QVLocalizedString("限价单") : QVLocalizedString("市价单"));
        overNightText = QVLocalizedString("夜盘收盘前有效");
        // A market order has no price to show, so the rows move up: Price carries the quantity,
        // Quantity the session, and Amount is hidden.
        if (entrustType == 5) {
            rows[Price].title = QVLocalizedString("数量");
            rows[Price].value = qs(m.entrustamount());
            rows[Quantity].title = QVLocalizedString("交易时段");
            rows[Quantity].value = sessionText(m.sessiontype());
            rows[Amount].visible = false;
        } else if (entrustType == 3) {
            rows[Price].value = groupedPrice(p);
            rows[Quantity].value = quantityText(m.entrustamount());
            rows[Session].visible = true;
            rows[Session].value = sessionText(m.sessiontype());
        } else {
            rows[Price].value = groupedPrice(p);
            rows[Quantity].value = quantityText(m.entrustamount());
        }
        break;
    case 1:
        rows[Quantity].visible = rows[Amount].visible = true;
        rows[Price].value = groupedPrice(p);
        m.set_entrustprice(p.toStdString());
        rows[Quantity].value = quantityText(m.entrustamount());
        if (entrustType == 3)
            rows[Type].value = QVLocalizedString("限价单");
        break;
    default:
        // CBBCs and warrants (stock types 2 and 3) are left out of the pre-check; their buys go
        // through the risk reminder at the end of this method.
        if (inputs.tradeType == 0 && entrustType == 2 && inputs.stockType != 2 && inputs.stockType != 3)
            wantsPreCheck = preCheckAllowed();
        // The last price stands in for the order price in the model. Neither price nor amount is
        // displayed, and the notice rules count the cost of these two types as 0.
        if (entrustType == 1 || entrustType == 5) {
            rows[Price].title = QVLocalizedString("数量");
            rows[Price].value = qs(m.entrustamount());
            m.set_entrustprice(inputs.lastPrice.toStdString());
            rows[Quantity].visible = rows[Amount].visible = false;
        } else {
            // The price as the market writes it ("360.000"), the order's own text unchanged.
            const QString typed = qs(m.entrustprice());
            const QString shown = decimalPlaceCutOut(num(m.entrustprice()));
            rows[Price].value = typed.isEmpty() || shown.isEmpty() ? typed : groupedPrice(shown);
            rows[Quantity].value = quantityText(m.entrustamount());
        }
        break;
    }

    // setUnitedBuyPower has already filled an option's rows, and Amount holds the strike there, so
    // this block would overwrite it.
    if (!option) {
        rows[Code].value = QStringLiteral("%1 %2").arg(qs(m.stockcode()), inputs.name);
        rows[Amount].value = amountText(num(m.entrustprice()) * num(m.entrustamount()));
    }

    // The notices of a bought warrant or CBBC wait for the risk options, so only the plain height
    // is set now; applyRiskOptions or applyWarrantDetail later leads to
    // setWarningLogoIsWarrantType. Other A-share orders have a rule of their own.
    if (m.entrustbs() == "1" && (inputs.stockType == 2 || inputs.stockType == 3)) {
        height = kPlainHeight;
        wantsRiskRemind = true;
    } else if (inputs.tradeType == 1) {
        setAgtwarringTip();
    } else {
        setWarningLogoIsWarrantType(false);
    }
}

void QVDealConfirmSheet::setUnitedBuyPower(const StockEntrustRequest& m, const QString& p)
{
    // An option needs more lines than a stock order, so every row but Type is renamed. A limit
    // order uses Condition, Session and ShortSale for price, quantity and amount; a market order
    // uses Condition for the quantity and hides the other two.
    const bool market = entrustType == 5;
    for (Row r : {Code, Price, Quantity, Amount, Condition})
        rows[r].visible = true;
    rows[Session].visible = rows[ShortSale].visible = !market;
    rows[Code].title = QVLocalizedString("期权代码");
    rows[Price].title = QVLocalizedString("期权类型");
    rows[Quantity].title = QVLocalizedString("到期日");
    rows[Amount].title = QVLocalizedString("行权价");
    rows[Condition].title = (market ? QVLocalizedString("数量") : QVLocalizedString("价格"));
    rows[Session].title = QVLocalizedString("数量");
    rows[ShortSale].title = QVLocalizedString("金额");
    rows[Type].value = (entrustType == 3 ? QVLocalizedString("限价单") : QVLocalizedString("市价单"));
    const QString name = inputs.name.isEmpty() ? inputs.stockItem.name() : inputs.name;
    rows[Code].value = name;
    const QStringList parts = confirmOptionParts(qs(m.stockcode()), name);
    // A name or code that does not give four parts leaves the type, expiry and strike rows empty,
    // as resetRows cleared them.
    if (parts.size() >= 4) {
        rows[Price].value = (parts.at(2) == u"C" ? QVLocalizedString("看涨期权") : QVLocalizedString("看跌期权"));
        rows[Quantity].value = optionExpiryDate();
        rows[Amount].value = parts.at(3);
    }
    const QString q = qv::units::contractsText(quantityText(m.entrustamount()));
    rows[Condition].value = market ? q : (qv::textDoubleValue(p) == 0 ? QStringLiteral("--") : p);
    rows[Session].value = q;
    const double amount = num(m.entrustprice()) * num(m.entrustamount()) * double(inputs.lotSize);
    rows[ShortSale].value = amount == 0 ? QStringLiteral("--") : amountText(amount);
}

void QVDealConfirmSheet::setWarningLogoIsWarrantType(bool warrant)
{
    // Rebuilds toopTip, tipsArray and height from the stored order and inputs, so it can run again
    // when a warrant answer arrives without doubling notices.
    const StockEntrustRequest& m = entrustModel;
    const QString t = qs(m.entrusttype());
    const bool market = t == u"5";
    const bool buy = m.entrustbs() == "1" || m.entrustbs() == "3";
    const bool english = env.english;
    const bool option = isUSOption();
    toopTip.clear();
    toopTipHasLink = false;
    // For an option this row is the order amount, so its visibility is left as setUnitedBuyPower
    // set it.
    if (!option) {
        rows[ShortSale].visible = false;
        shortSaleNoteVisible = false;
    }
    tipsArray.clear();
    const double price = num(m.entrustprice());
    const double quantity = num(m.entrustamount());

    if (buy) {
        // Types 5 and 1 carry no price of their own, so their cost is taken as 0 and the margin
        // notice cannot appear: excess is then 0 at most.
        double a = (t == u"5" || t == u"1") ? 0 : price * quantity;
        if (option || CommonTools::isFuturesType(int(inputs.stockType)))
            a *= double(inputs.lotSize);
        const double c = qv::textDoubleValue(inputs.enableBalance);
        // The assignment replaces the list, so it has to come before the appends below.
        if (inputs.tradeType != 2)
            tipsArray = setEntrustTips();
        isMargin = isMarginAccount();
        const double excess = a - std::max(0.0, c);
        if (isMargin && m.entrustbs() == "1" && inputs.tradeType != 3 && excess > 0)
            tipsArray.append(QVLocalizedString(kMarginTip).arg(QString::number(excess, 'f', 2)));
        if (warrant) {
            // needShowRisk is used up here: the warrant notice is appended once, and a later call
            // with warrant set adds it only after isNotConditionsSingleDealDate has raised the
            // flag again.
            if (needShowRisk) {
                needShowRisk = false;
                tipsArray.append(warrantTips);
            }
            const qsizetype n = tipsArray.size();
            height = n == 1 ? 280 : n == 2 ? 310 : n >= 3 ? 340 : kPlainHeight;
        } else {
            int e = english ? 10 : 0;
            if (option) {
                if (checkoutOptionDateDue() && m.entrustbs() == "1")
                    tipsArray.append(QVLocalizedString(kOptionExpiryTip));
                e = (market ? 26 : 60) + (english ? 10 : 0);
            } else if (inputs.tradeType == 2) {
                e = 26;
            }
            // A US stock buy with one notice and the prompt shown comes to kPlainHeight + 20 + 26;
            // with promHidden set, 25 goes off again.
            height = kPlainHeight + 20 * int(tipsArray.size()) + e - (promHidden ? 25 : 0);
            stopProLossHeight = height;
        }
    } else {
        tipsArray = setEntrustTips();
        int e = 0;
        if (inputs.tradeType == 0 || inputs.tradeType == 2) {
            isMargin = isMarginAccount();
            if (option) {
                e = market ? 26 : 60;
                if (checkoutOptionDateDue() && m.entrustbs() == "4") {
                    tipsArray.append(QVLocalizedString(kOptionExpiryTip));
                    if (english)
                        e += 10;
                }
            } else if (inputs.shortType != 0 && isMargin) {
                rows[ShortSale].visible = true;
                rows[ShortSale].title = QVLocalizedString("融券参考利率");
                // The rate is not known yet, so the row shows "--" and wantsShortSaleRate asks for
                // it; applyShortSaleRate fills it in later.
                rows[ShortSale].value = QStringLiteral("--");
                shortSaleNoteVisible = inputs.tradeType == 2;
                wantsShortSaleRate = true;
                if (t == u"5") {
                    e = 20;
                } else if (t == u"3") {
                    e = 50;
                } else if (t == u"2" || t == u"0") {
                    // The rate's own row takes a line as it does for the other types.
                    e = 20;
                    tipsArray.append(QVLocalizedString(kBorrowRateTip));
                    // A price below the best ask earns a second notice, but only where the account
                    // may read level 2 quotes. With both notices and the prompt shown, a Hong Kong
                    // sell gets 20 + 15 + 2 x 20 = 75 above kPlainHeight.
                    if (qv::textDoubleValue(inputs.askPrice) > price && env.canReadLv2) {
                        tipsArray.append(QVLocalizedString(kBestAskTip));
                        e += promHidden ? 0 : 15;
                    }
                }
            }
        }
        const int extra = inputs.tradeType == 2 ? (english ? 10 : 0) : 20 * int(tipsArray.size());
        height = kPlainHeight + e + extra - (promHidden ? 25 : 0);
        stopProLossHeight = height;
    }
    if (!tipsArray.isEmpty())
        toopTip = tipsArray.join(u'\n').trimmed();
}

void QVDealConfirmSheet::setAgtwarringTip()
{
    // This rule knows one notice, the margin shortfall, and two fixed heights; promHidden plays no
    // part. Types 1 and 5 cost 0 and so never trigger it. With 5000 available, an order of 100 x
    // 60 is short by 1000.00.
    const StockEntrustRequest& m = entrustModel;
    const QString t = qs(m.entrusttype());
    const double a = (t == u"1" || t == u"5") ? 0 : num(m.entrustprice()) * num(m.entrustamount());
    const double c = qv::textDoubleValue(inputs.enableBalance);
    const double excess = a - std::max(0.0, c);
    tipsArray.clear();
    if (m.entrustbs() == "1" && env.agtMarginStatus == u"1" && inputs.tradeType != 3 && excess > 0) {
        tipsArray.append(QVLocalizedString(kMarginTip).arg(QString::number(excess, 'f', 2)));
        toopTip = tipsArray.first();
        height = 265;
    } else {
        toopTip.clear();
        height = 225;
    }
}

// ------------------------------------------------------------------------------ the counter

bool QVDealConfirmSheet::checkBoxHidden(qint64 count, const QString& times)
{
    // An empty limit never hides the box. The comparison is strict: with "3" the box is still
    // shown at a count of 3 and hidden at 4.
    if (times.isEmpty())
        return false;
    return count > qv::textLongLongValue(times);
}

bool QVDealConfirmSheet::countConfirmation(const QString& times)
{
    // Asking also counts: each call adds one to the stored number before comparing, so it should
    // run once per confirmation. A stored 3 with times "3" is saved as 4 and answers true.
    const QString key = QString::fromLatin1(kConfirmationNumKey);
    const qint64 count =
        qv::textLongLongValue(qv::preferenceString(QVPreferenceManager::getPreferenceValueByKey(key))) + 1;
    QVPreferenceManager::setPreferenceValue(QString::number(count), key);
    return checkBoxHidden(count, times);
}

// ----------------------------------------------------------------------------- pre-check

bool QVDealConfirmSheet::preCheckAllowed() const
{
    return !(inputs.stockItem.marketType() == 2 && !env.displayUSMarket);
}

QVariantMap QVDealConfirmSheet::preCheckParameters() const
{
    const StockEntrustRequest& m = checkedOrder();
    auto orZero = [](const std::string& v) { return v.empty() ? QStringLiteral("0") : qs(v); };
    return {{QStringLiteral("stockCode"), inputs.stockItem.securityCode()},
            {QStringLiteral("exchangeType"), qs(m.exchangetype())},
            {QStringLiteral("entrustPrice"), orZero(m.entrustprice())},
            {QStringLiteral("entrustAmount"), orZero(m.entrustamount())},
            {QStringLiteral("entrustBs"), qs(m.entrustbs())},
            {QStringLiteral("entrustType"), qs(m.entrusttype())},
            {QStringLiteral("hqPrice"), inputs.lastPrice.isEmpty() ? QStringLiteral("0") : inputs.lastPrice}};
}

bool QVDealConfirmSheet::applyPreCheckAnswer(const QJsonObject& ro)
{
    const QString code = qv::jsonScalarText(ro.value(u"respCode"));
    const QString message =
        ro.contains(u"respMsg") && code != u"0000" ? qv::jsonScalarText(ro.value(u"respMsg")) : QString();
    // False means nothing was changed: the check passed ("0000"), it carried no text, or no height
    // has been laid out to build on.
    if (message.isEmpty() || stopProLossHeight == 0)
        return false;
    const bool link = code != u"219094";
    QString text = message;
    if (link)
        text += QVLocalizedString(kCondOrderLink);
    // Text and height are built from tipsArray and stopProLossHeight, which stay as they are, so a
    // repeated answer replaces the earlier message instead of piling up.
    for (const QString& tip : std::as_const(tipsArray))
        text += u'\n' + tip;
    int g = env.english ? 45 : 30;
    if (link && inputs.tradeType == 0 && checkedOrder().entrustbs() == "4")
        g = promHidden ? 45 : 20;
    toopTip = text;
    toopTipHasLink = link;
    height = stopProLossHeight + g;
    return true;
}

// ----------------------------------------------------------------- warrant and CBBC reminders

bool QVDealConfirmSheet::applyRiskOptions(const QList<QVRiskRemindOption>& options)
{
    riskArray = options;
    // Only the first and last options matter: isNotConditionsSingleDealDate reads the first as the
    // price-gap limit and the last as the day limit. True means the warrant detail is still
    // needed; otherwise the ordinary notices are settled at once.
    if (!options.isEmpty() && (options.first().checked || options.last().checked))
        return true;
    setWarningLogoIsWarrantType(false);
    return false;
}

bool QVDealConfirmSheet::applyWarrantDetail(const QString& recoveryPriceRate, const QString& lastTradeDate,
                                            const QDate& today)
{
    QString rate = recoveryPriceRate;
    rate.remove(u'%');
    if (rate.isEmpty())
        rate = QStringLiteral("0.00");
    const QDate last = QDate::fromString(lastTradeDate, QStringLiteral("yyyyMMdd"));
    // Without a usable date no notice is touched and the caller learns it from the false.
    // Otherwise the days run from today to last: "20270115" seen on 2027-01-10 is 5, and a date
    // already past is negative.
    if (lastTradeDate.isEmpty() || !last.isValid() || !today.isValid())
        return false;
    isNotConditionsSingleDealDate(today.daysTo(last), rate);
    return true;
}

void QVDealConfirmSheet::isNotConditionsSingleDealDate(qint64 days, const QString& rateText)
{
    const double rate = std::abs(qv::textDoubleValue(rateText));
    const QVRiskRemindOption first = riskArray.isEmpty() ? QVRiskRemindOption{} : riskArray.first();
    const QVRiskRemindOption last = riskArray.isEmpty() ? QVRiskRemindOption{} : riskArray.last();
    const bool dF = first.checked, dL = last.checked;
    const double vF = qv::textDoubleValue(first.optionValue);
    const qint64 vL = qv::textLongLongValue(last.optionValue);
    // The gap's sign was dropped above, so -3.2 counts as 3.2. With limits of 5 percent and 30
    // days, a gap of 3.2 and 12 days hit both; days below zero hit any limit of 0 or more.
    const bool dayHit = vL >= days, rateHit = vF >= rate;
    QString text;
    // CBBCs are judged by both limits, warrants (type 3) by the day limit alone. Other stock types
    // get no text, and then only the ordinary notices appear.
    if (inputs.stockType == 2) {
        if (dF && dL) {
            if (dayHit && rateHit)
                text = QVLocalizedString("本单牛熊证正股价与收回价差值小于等于%1%,且最后交易日距离今日小于等于%2个自然日,请注意投资风险.")
                           .arg(first.optionValue, last.optionValue);
            else if (dayHit)
                text = QVLocalizedString("本单牛熊证最后交易日距离今日小于等于%1个自然日,请注意投资风险.").arg(last.optionValue);
            else if (rateHit)
                text = QVLocalizedString("本单牛熊证正股价与收回价差值小于等于%1%,请注意投资风险.").arg(first.optionValue);
        } else if (dL && dayHit) {
            text = QVLocalizedString("本单牛熊证最后交易日距离今日小于等于%1个自然日,请注意投资风险.").arg(last.optionValue);
        } else if (dF && rateHit) {
            text = QVLocalizedString("本单牛熊证正股价与收回价差值小于等于%1%,请注意投资风险.").arg(first.optionValue);
        }
    } else if (inputs.stockType == 3 && dL && dayHit) {
        text = QVLocalizedString("本单窝轮最后交易日距离今日小于等于%1个自然日,请注意投资风险.").arg(last.optionValue);
    }
    // The flag and the text must be in place before the call below, which reads both and clears
    // the flag.
    needShowRisk = !text.isEmpty();
    warrantTips = text;
    setWarningLogoIsWarrantType(true);
}

QString QVDealConfirmSheet::warrantRequestCodes(const QString& securityCode, const QString& dataType)
{
    const QJsonArray codes{QJsonObject{{QStringLiteral("securityCode"), securityCode},
                                       {QStringLiteral("dataType"), dataType}}};
    return QString::fromUtf8(QJsonDocument(codes).toJson(QJsonDocument::Compact));
}

// ------------------------------------------------------------------------------ borrow rate

void QVDealConfirmSheet::applyShortSaleRate(const QJsonValue& data)
{
    // A rate of "3.5" is shown as "3.5%", one that already ends in a percent sign is left alone,
    // and data that is no object ends as "--".
    QString value = qv::jsonScalarText(data.toObject().value(u"interestRate"));
    if (value.isEmpty())
        value = QStringLiteral("--");
    else if (!value.endsWith(u'%'))
        value += u'%';
    rows[ShortSale].value = value;
}

// --------------------------------------------------------------------- price condition order

CondOrder QVDealConfirmSheet::getCondOrderData() const
{
    const StockEntrustRequest& m = checkedOrder();
    CondOrder order;
    order.set_stockname(inputs.stockItem.name().toStdString());
    order.set_securitycode(inputs.stockItem.securityCode().toStdString());
    order.set_exchangetype(m.exchangetype());
    order.set_buyorsell(qv::textIntValue(qs(m.entrustbs())));
    order.set_volume(qv::textIntValue(qs(m.entrustamount())));
    order.set_condpricetype(1);
    order.set_condprice(m.entrustprice());
    order.set_condtype("1");
    order.set_cond1type("1");
    // The order's one price serves both as the order price and as the trigger value.
    order.set_cond1value(m.entrustprice());
    bool flag4 = false;
    // Only a stock order may carry its extended sessions into the condition order.
    if (hasEntrustModel && inputs.stockItem.marketType() == 2 && m.entrusttype() == "3") {
        // A new order needs both the form's choice and the saved preference; a changed order keeps
        // extended sessions whenever its session type is not 0.
        if (!inputs.isChangeOrder)
            flag4 = inputs.supportAfBfDeal && env.prePostTrade;
        else
            flag4 = m.sessiontype() != 0;
    }
    order.set_entrustflag(flag4 ? "4" : "0");
    return order;
}
