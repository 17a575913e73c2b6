/*
 * Turns a condition-order push into the title and sentence of its notice. charactersSpliceWithInfo
 * picks a builder by trigger type, and the builder picks its wording by condition type, joining
 * fragments from the small helpers for side, code, unit, direction and track. A combination
 * without a wording mostly comes out as an empty string. Security names are taken from the push
 * first and from the data centre second. Nothing is stored between calls.
 */
#include "trade/model/condorder/QVOrderNotifyModel.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/clock/QVTimestamper.h"
#include "proto/push.pb.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString str(const std::string& s)
{
    return QString::fromStdString(s);
}

QString L(const char* word)
{
    return QVLocalizedString(word);
}

QString sideWord(const StockCondOrderNotify& p)
{
    // "1" and "3" read as buying and "4" as short selling; any other value, an empty one included,
    // reads as selling.
    const QString side = str(p.buyorsell());
    if (side == u"1" || side == u"3")
        return L("买入");
    if (side == u"4")
        return L("沽空");
    return L("卖出");
}

bool isOptionPush(const StockCondOrderNotify& p)
{
    return QVDealCommon::checkIsOptionStockWithDataType(str(p.datatype()), 0);
}

// "(code)", or nothing for an option.
QString codePart(const StockCondOrderNotify& p)
{
    // The templates keep the space before this part, so an option's sentence has a blank where the
    // code would stand.
    return isOptionPush(p) ? QString() : u'(' + str(p.stockcode()) + u')';
}

QString unitWord(const StockCondOrderNotify& p)
{
    // Options and exchange "F" are counted in contracts, the rest in shares.
    return isOptionPush(p) || str(p.exchangetype()) == u"F" ? L("张") : L("股");
}

QString directionWord(const std::string& condType)
{
    // Anything but "1" reads as a fall, so callers must pass a type that is a plain price
    // direction.
    return condType == "1" ? L("涨至") : L("跌至");
}

QJsonObject features(const StockCondOrderNotify& p)
{
    // Text that is not a JSON object gives an empty object, so the later lookups find no value
    // instead of failing.
    return QJsonDocument::fromJson(p.features().c_str()).object();
}

QString featureText(const QJsonObject& f, const char* key)
{
    return qv::jsonScalarText(f.value(QLatin1String(key)));
}

// The trailing stop's and the rebound buy's condition: the extreme point, the move and its value.
QString trackText(const StockCondOrderNotify& p)
{
    // Type "4" follows the lowest point and waits for a rebound; other types follow the highest
    // point and wait for a pullback.
    const bool fromLow = p.cond1type() == "4";
    const QString extreme = fromLow ? L("最低点") : L("最高点");
    const QString move = fromLow ? L("反弹超过") : L("回落超过");
    const QString cmp = fromLow ? QStringLiteral("≤") : QStringLiteral("≥");
    // A percentage track (or one without a price change) reads "5%", never "5%%".
    QString value = str(p.cond1value());
    // The sign is left out only when the track type is "1" and a price change is filled in. The
    // number itself is cond1value in both cases.
    if (p.cond1tracktype() != "1" || p.cond1pricechange().empty())
        value += u'%';
    const QString activation = str(p.activationvalue());
    // The comparison sign appears only together with an activation value. With type "4",
    // activation "90" and value "5" as a percentage this gives "最低点 ≤ 90 反弹超过 5%"; without
    // activation, "最低点 反弹超过 5%".
    if (!activation.isEmpty())
        return QStringList{extreme, cmp, activation, move, value}.join(u' ');
    return QStringList{extreme, move, value}.join(u' ');
}

} // namespace

QString QVOrderNotifyModel::pushTitle(const StockCondOrderNotify& push)
{
    const std::string& t = push.triggertype();
    if (t == "3")
        return L("条件单过期提醒");
    // The grid's sleep ("5") and wake-up ("6", "7") pushes share this title with the voided
    // orders. An unknown trigger type gets the trigger title below, though its text is empty.
    if (t == "4" || t == "5" || t == "6" || t == "7")
        return L("条件单失效提醒");
    return L("条件单触发提醒");
}

QString QVOrderNotifyModel::charactersSpliceWithInfo(const StockCondOrderNotify& push)
{
    const std::string& t = push.triggertype();
    if (t == "1")
        return triggerSucess(push);
    if (t == "2")
        return triggerFailure(push);
    if (t == "3")
        return overdueNotTrigger(push);
    if (t == "4")
        return triggerInvalid(push);
    if (t == "5" || t == "6" || t == "7")
        return gridCondOrderErrorShow(push);
    return QString();
}

QString QVOrderNotifyModel::triggerSucess(const StockCondOrderNotify& p)
{
    const QString name = _searchStockDataWithCode(p, false);
    const QString qty = str(p.ordervolume());
    // Price type "8" has no figure to show, so the word for market price takes its place.
    const QString price = p.cond1pricetype() == "8" ? L("市价") : str(p.orderprice());
    const QString order = QStringLiteral(";%1:%2 %3,%4:%5").arg(L("委托数量"), qty, unitWord(p), L("委托价格"), price);
    // The values go into one arg call, which replaces all placeholders in a single pass; a "%1"
    // inside a security name is therefore left as it is. The order part is appended afterwards for
    // the same reason.
    const QString tail = QStringLiteral("%1 %2 %3 %4").arg(L("触发"), sideWord(p), name, codePart(p)) + order;
    const QString val1 = str(p.cond1value());
    const QString val2 = str(p.cond2value());
    const std::string& type = p.condtype();
    if (type == "1")
        return QStringLiteral("%1 %2 %3,").arg(L("价格"), directionWord(p.cond1type()), val1) + tail;
    // For a time condition cond1value is a timestamp, and the price leg, if there is one, sits in
    // the second condition and must hold as well ("且").
    if (type == "2") {
        QString text = L("时间到达") + timeText(val1, str(p.exchangetype()));
        if (!val2.isEmpty())
            text += QStringLiteral("%1 %2 %3 %4").arg(L("且"), L("价格"), directionWord(p.cond2type()), val2);
        return text + u',' + tail;
    }
    // Two price legs of which either may trigger ("或"). An empty cond2value means that just the
    // first was set.
    if (type == "3") {
        QString text = L("价格") + directionWord(p.cond1type()) + val1;
        if (!val2.isEmpty())
            text += QStringLiteral("%1 %2 %3 %4").arg(L("或"), L("价格"), directionWord(p.cond2type()), val2);
        return text + u',' + tail;
    }
    // The tracked security opens the sentence and the ordered one closes it. The shared tail is
    // not used, because here name and code are joined without a space.
    if (type == "4")
        return QStringLiteral("%1 %2 %3 %4 %5,%6 %7 %8%9")
                   .arg(_searchStockDataWithCode(p, true), str(p.goalsecuritycode()), L("的价格"),
                        directionWord(p.cond1type()), val1, L("触发"), sideWord(p), name, codePart(p))
               + order;
    if (type == "5" || type == "11")
        return trackText(p) + u',' + tail;
    // The side follows from the direction and not from buyorsell: a rise from the base price
    // sells, a fall buys. With cond1type "1", upStep "2" and stepType "1" the text starts "距基准价上涨
    // 2%,触发 卖出".
    if (type == "10") {
        const QJsonObject f = features(p);
        const bool up = p.cond1type() == "1";
        QString step = featureText(f, up ? "upStep" : "downStep");
        if (featureText(f, "stepType") == u"1")
            step += u'%';
        return QStringLiteral("%1 %2,%3 %4 %5 %6")
                   .arg(up ? L("距基准价上涨") : L("距基准价下跌"), step, L("触发"), up ? L("卖出") : L("买入"), name,
                        codePart(p))
               + order;
    }
    return QString();
}

QString QVOrderNotifyModel::triggerFailure(const StockCondOrderNotify& p)
{
    const QString name = _searchStockDataWithCode(p, false);
    const QString reason = QStringLiteral(",%1;%2:%3").arg(L("下单失败"), L("原因"), str(p.errormsg()));
    // The reason travels at the end of the tail, so the branches that use the tail must not add it
    // again.
    const QString tail = QStringLiteral("%1 %2 %3 %4").arg(L("触发"), sideWord(p), name, codePart(p)) + reason;
    const QString val1 = str(p.cond1value());
    const QString val2 = str(p.cond2value());
    // Shared by the price condition and the first leg of the two-leg one.
    const QString first = QStringLiteral("%1 %2 %3").arg(L("价格"), directionWord(p.cond1type()), val1);
    const std::string& type = p.condtype();
    if (type == "1")
        return first + u',' + tail;
    if (type == "2") {
        QString text = L("时间到达") + u' ' + timeText(val1, str(p.exchangetype()));
        if (!val2.isEmpty())
            text += QStringLiteral("%1 %2 %3 %4").arg(L("且"), L("价格"), directionWord(p.cond2type()), val2);
        return text + u',' + tail;
    }
    if (type == "3") {
        QString text = first;
        if (!val2.isEmpty())
            text += QStringLiteral("%1 %2 %3 %4").arg(L("或"), L("价格"), directionWord(p.cond2type()), val2);
        return text + u',' + tail;
    }
    if (type == "4")
        return QStringLiteral("%1 %2 %3 %4 %5,%6 %7 %8%9")
                   .arg(_searchStockDataWithCode(p, true), str(p.goalsecuritycode()), L("的价格"),
                        directionWord(p.cond1type()), val1, L("触发"), sideWord(p), name, codePart(p))
               + reason;
    if (type == "5" || type == "11")
        return trackText(p) + u',' + tail;
    // Other condition types, the grid's "10" among them, give no failure text.
    return QString();
}

QString QVOrderNotifyModel::overdueNotTrigger(const StockCondOrderNotify& p)
{
    const QString name = _searchStockDataWithCode(p, false);
    // Price type "4" shows the stored figure itself; other types show a name made from type and
    // level. So type "4" with value "12.5" reads "12.5", and type "5" with level "10" reads "买十价".
    const auto legPrice = [&](const std::string& type, const std::string& level, const std::string& value) {
        return type == "4" ? str(value) : priceTypeMatchIdentifWithType(qv::textIntValue(str(type)), str(level));
    };
    const QString p1 = legPrice(p.cond1pricetype(), p.cond1price(), p.cond1value());
    // An expired order states volume, whereas the trigger text states ordervolume.
    const QString quantity = QStringLiteral("%1:%2 %3").arg(L("委托数量"), str(p.volume()), unitWord(p));
    const std::string& type = p.condtype();
    if (type == "3") {
        const QString p2 = legPrice(p.cond2pricetype(), p.cond2price(), p.cond2value());
        return QStringLiteral("%1 %2 %3 %4 %5;").arg(sideWord(p), name, codePart(p), L("止盈止损条件单"), L("已过期"))
               + quantity + QStringLiteral(",%1:%2,%3:%4").arg(L("止盈委托价格"), p1, L("止损委托价格"), p2);
    }
    // A grid's expiry names no side, quantity or price.
    if (type == "10")
        return QStringLiteral("%1 %2 %3 %4").arg(name, codePart(p), L("网格条件单"), L("已过期"));
    QString kind;
    if (type == "1")
        kind = L("价格条件单");
    else if (type == "2")
        kind = L("时间条件单");
    else if (type == "4")
        kind = L("关联条件单");
    else if (type == "5")
        kind = L("跟踪止损条件单");
    else
        kind = L("反弹买入条件单");
    return QStringLiteral("%1 %2 %3 %4 %5;").arg(sideWord(p), name, codePart(p), kind, L("已过期")) + quantity
           + QStringLiteral(",%1:%2").arg(L("委托价格"), p1);
}

QString QVOrderNotifyModel::triggerInvalid(const StockCondOrderNotify& p)
{
    const QString name = _searchStockDataWithCode(p, false);
    const QString code = codePart(p);
    const QString again = L("如有需要,请及时新建条件单.");
    // The general sentence is prepared first and returned last; the condition types tested below
    // replace it with their own wording. It stays empty for exchange "F" unless the contract has
    // expired, and elsewhere unless the status is "9".
    QString base;
    if (p.exchangetype() == "F") {
        if (p.errortype() == "FUTURE_CONTRACT_EXPIRE")
            base = name + code + L("的合约已到期,委托的条件单已自动作废.") + L("如有需要,请重新设置.");
    } else if (p.status() == "9") {
        base = name + code + L("发生了除权行为,委托的条件单已自动作废.") + again;
    }
    const std::string& type = p.condtype();
    const QString spaced = name + u' ' + code + u' ';
    if (type == "3" && p.status() == "8")
        return spaced + L("持仓不足,委托的止盈止损条件单已自动作废.") + again;
    // Tested before the contract's expiry, so status "9" wins when both apply. Here it is the
    // tracked stock, not the ordered one, that the sentence speaks of.
    if (type == "4" && (p.errortype() == "ORDER_INVALID" || p.status() == "9"))
        return spaced + L("的跟踪股票发生了除权行为,委托的条件单已自动作废.") + again;
    if (type == "4" && p.errortype() == "RELATED_CONTRACT_EXPIRE")
        return spaced + L("跟踪的期货合约已到期,委托的条件单已自动作废.") + L("如有需要,请重新设置.");
    if (type == "5" && p.status() == "8")
        return spaced + L("持仓不足,委托的跟踪止损条件单已自动作废.") + again;
    if (type == "10" && p.status() == "9")
        return name + code + L("发生了除权行为,委托的网格条件单已自动作废.") + again;
    return base;
}

QString QVOrderNotifyModel::gridCondOrderErrorShow(const StockCondOrderNotify& p)
{
    const std::string& t = p.triggertype();
    // Type "7" concerns a whole market, so it is handled before the condition type is looked at
    // and names no security.
    if (t == "7") {
        const std::string& e = p.exchangetype();
        const QString market = e == "P" ? L("美股") : (e == "v" || e == "t") ? L("A股") : L("港股");
        return market + L("市场的网格条件单均已解除休眠.");
    }
    // Sleep and wake-up texts exist for grids only; other condition types give no text.
    if (p.condtype() != "10" || (t != "5" && t != "6"))
        return QString();
    const QJsonObject f = features(p);
    const QString name = _searchStockDataWithCode(p, false);
    if (t == "5")
        return QStringLiteral("%1 %2 %3 %4").arg(name, codePart(p), L("的网格条件单进入休眠,原因:"),
                                                 featureText(f, "sleepMsg"));
    // The base price comes from the features, so with cond1type "1" and basePrice "100" the
    // sentence starts "价格 涨至 基准价 100".
    return QStringLiteral("%1 %2 %3 %4,%5 %6 %7")
        .arg(L("价格"), directionWord(p.cond1type()), L("基准价"), featureText(f, "basePrice"), name, codePart(p),
             L("的网格条件单解除休眠."));
}

QString QVOrderNotifyModel::priceTypeMatchIdentifWithType(int type, const QString& condPrice)
{
    // The level matters for types 5 and 6 only. There 1, 5 and 10 have names, and any other level
    // gives an empty string.
    const int level = qv::textIntValue(condPrice);
    switch (type) {
    case 1: return L("最新价");
    case 2: return L("买一价");
    case 3: return L("卖一价");
    case 4: return L("指定价");
    case 5: return level == 10 ? L("买十价") : level == 5 ? L("买五价") : level == 1 ? L("买一价") : QString();
    case 6: return level == 10 ? L("卖十价") : level == 5 ? L("卖五价") : level == 1 ? L("卖一价") : QString();
    case 8: return L("市价单");
    default: return QString();
    }
}

QString QVOrderNotifyModel::_searchStockDataWithCode(const StockCondOrderNotify& p, bool isGoal)
{
    // 0 selects the simplified Chinese name and 2 the English one; every other value falls to the
    // traditional one.
    const qint64 language = QVClientConfig::shareClientConfig().localizedType();
    QString name;
    if (language == 0)
        name = str(isGoal ? p.goalsecuritynamechs() : p.securitynamechs());
    else if (language == 2)
        name = str(isGoal ? p.goalsecuritynameen() : p.securitynameen());
    else
        name = str(isGoal ? p.goalsecuritynametw() : p.securitynametw());
    if (!name.isEmpty())
        return name;
    const QString code = str(isGoal ? p.goalsecuritycode() : p.stockcode());
    QVDataCenter& center = QVDataCenter::shareInstance();
    QVDataCenter::StockPtr stock = center.getStockWithStockCode(code);
    if (!stock) {
        const QString upper = code.toUpper();
        const std::string& e = p.exchangetype();
        // A code that already carries a suffix is not tried again, which avoids lookups such as
        // "123456.SH.SH". Without one, "123456" on exchange "t" is looked up as "123456.SH".
        const bool suffixed = upper.endsWith(u".HK") || upper.endsWith(u".SH") || upper.endsWith(u".SZ");
        if (!suffixed && !code.isEmpty()) {
            if (e == "K")
                stock = center.getStockWithStockCode(code + QStringLiteral(".HK"));
            else if (e == "t")
                stock = center.getStockWithStockCode(upper + QStringLiteral(".SH"));
            else if (e == "v")
                stock = center.getStockWithStockCode(upper + QStringLiteral(".SZ"));
        }
    }
    // An empty name does not stop the callers: they still build the sentence, with a gap in its
    // place.
    if (!stock)
        return QString();
    return language == 0 ? stock->cnName() : language == 2 ? stock->enName() : stock->ftName();
}

bool QVOrderNotifyModel::isUSOptionForCode(const QString& code, const QString& dataType)
{
    int market = 0, stockType = 0;
    CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &stockType, dataType, code);
    return CommonTools::isUSOptionTypeStockType(market, stockType);
}

QString QVOrderNotifyModel::timeText(const QString& timestamp, const QString& exchangeType)
{
    const QString digits = timestamp.trimmed();
    // Returned early so that a missing time shows as nothing and not as the start of the epoch.
    if (digits.isEmpty())
        return QString();
    qint64 ms = qv::textLongLongValue(digits);
    // The length is taken after trimming, so blanks do not spoil the test. "1700000000" has 10
    // digits and becomes 1700000000000 milliseconds; a text of 13 digits is used as it is.
    if (digits.size() != 13)
        ms *= 1000;
    const QTimeZone zone = exchangeType == u"P" ? QVTimestamper::newYorkZone() : QVTimestamper::beijingZone();
    return QDateTime::fromMSecsSinceEpoch(ms, zone).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}
