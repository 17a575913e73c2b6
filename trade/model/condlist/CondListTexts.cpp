/*
 * Turns the records of the condition-order list into the texts and colours its two grids draw.
 * upperCell (a condition order) and lowerCell (an order placed by one) pick a builder by column
 * identifier; the builders read the record's fields through q, look words up through loc and
 * format prices by the security's own rule. TextContext carries what the record lacks: the trade
 * type, the clock and the grey-market permission. Nothing is kept between calls but a few constant
 * tables, so a text depends on the record, the context and the interface language. accentPieces
 * then splits a finished line into plain and coloured pieces.
 */
#include "trade/model/condlist/CondListTexts.h"

#include "data/security/SecurityDisplayName.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "core/common/CommonTools.h"
#include "core/common/CommonToolsContext.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/model/orders/OrderRowRecords.h"

#include <QTimeZone>

#include <cmath>
#include <optional>

namespace qv::condlist {

namespace {

// The two zones of the time texts, made once (a zone looked up by its name costs more than the
// text it serves).
const QTimeZone& serverZone()
{
    static const QTimeZone zone("Asia/Shanghai");
    return zone;
}

const QTimeZone& easternZone()
{
    static const QTimeZone zone("America/New_York");
    return zone;
}

// The Chinese wording itself is the lookup key, so changing a literal passed here also changes
// which catalogue entry it finds.
QString loc(const char* key)
{
    return QVLocalizedString(key);
}

// "%@" placeholders filled in order.
QString fill(QString format, const QStringList& values)
{
    for (const QString& v : values) {
        const qsizetype at = format.indexOf(QStringLiteral("%@"));
        // Surplus values are dropped, while missing ones leave their "%@" in the text. Filling
        // goes by position: "%@≥%@" with 最新价 and 10 reads 最新价≥10.
        if (at < 0)
            break;
        format.replace(at, 2, v);
    }
    return format;
}

// The context's own clock wins over the server's, and the machine's clock is the last resort, when
// the server's timestamp does not parse or is not positive. The results may be in different zones;
// sameDay converts them, whereas dayTimeText takes the year as it comes.
QDateTime nowOf(const TextContext& c)
{
    if (c.now)
        return c.now();
    // The server's clock where it is known.
    bool ok = false;
    const qint64 ms = qv::currentServerClock().currentSysTimestamp.toLongLong(&ok);
    return ok && ms > 0 ? QDateTime::fromMSecsSinceEpoch(ms, serverZone()) : QDateTime::currentDateTime();
}

// Sides 1 and 3 count as buying. Callers that colour a sale test 2 and 4 themselves, because 0 and
// unknown sides are neither.
bool isBuySide(int buyOrSell)
{
    return buyOrSell == 1 || buyOrSell == 3;
}

QString greySuffix(const CondOrder& r, const TextContext& c)
{
    // All three conditions must hold. The empty result otherwise lets callers append the suffix
    // without a test.
    return q(r.entrustflag()) == u"2" && c.greyMarketAllowed && q(r.condtype()) != u"4" ? loc("(允许暗盘)")
                                                                                       : QString();
}

// A price the user typed for a condition: a futures contract's in its decimals ("2030" on gold
// reads 2030.0, as the contract's prices do everywhere else), any other as the server gave it.
QString typedConditionPrice(const QString& value, const CondOrder& r, qint64 tradeType)
{
    // An empty value stays empty, so that callers can still tell that there is no price.
    if (tradeType != 3 || value.isEmpty())
        return value;
    return orderrows::futuresPriceText(value, securityKindOf(r).code, q(r.datatype()));
}

// The price of a take-profit (rise) or stop-loss (fall) leg.
QString legPrice(const QString& value, const QString& trackType, const QString& basic, bool rise, const CondOrder& r,
                 qint64 tradeType)
{
    // With a basic price of 50 and a value of 10, track type 1 (percent) gives 55 for a rise and
    // 45 for a fall, type 2 (amount) gives 60 and 40, and type 3 takes 10 as the price itself.
    // Text that is no number reads as type 0 and ends in the default branch.
    const int t = trackType.toInt();
    const double v = value.toDouble(), b = basic.toDouble();
    switch (t) {
    case 1:
        return priceText(rise ? b * (1 + v / 100) : b * (1 - v / 100), r, tradeType);
    case 2:
        return priceText(rise ? b + v : b - v, r, tradeType);
    case 3:
        return typedConditionPrice(value, r, tradeType);
    default:
        return priceText(v, r, tradeType);
    }
}

QString trailingText(const CondOrder& r, const TextContext& c)
{
    // Two lines come out: the condition, then the price it leads to. Kind 4 follows the lowest
    // point and waits for a rebound; the other kinds are worded as a fall from the highest point,
    // but kind 3 alone has a reference price to compute from.
    const QString kind = q(r.cond1type());
    const bool low = kind == u"4";
    const QString point = loc(low ? "最低点" : "最高点");
    const QString move = loc(low ? "反弹" : "回落");
    const QString reference = kind == u"3" ? q(r.high()) : low ? q(r.low()) : QString();
    // A price change, when filled, takes precedence over cond1value, and this choice also decides
    // the unit: a change of 2 reads "2", a value of 5 reads "5%". trailingPrice makes the same
    // choice, so the two must stay in step or the two lines of the cell would disagree.
    const bool byChange = !q(r.cond1pricechange()).isEmpty();
    const QString amount = byChange ? q(r.cond1pricechange()) : q(r.cond1value());
    const QString unit = byChange ? QString() : QStringLiteral("%");
    const QString label = loc(q(r.condtype()) == u"5" ? "止损价" : "触发价");
    const QString activation = q(r.activationvalue());
    QString line1, price;
    // Without an activation price the trailing starts at once, so the price can be worked out as
    // soon as there is a reference. The empty check matters because trailingPrice would read an
    // empty reference as 0.
    if (activation.isEmpty()) {
        line1 = fill(QStringLiteral("%@%@%@ %@%@"), {point, move, loc("超过"), amount, unit});
        price = reference.isEmpty() ? loc("待现价更新") : trailingPrice(reference, r, c.tradeType);
    } else {
        const QString compare = low ? QStringLiteral("≤") : QStringLiteral("≥");
        line1 = fill(QStringLiteral("%@%@%@%@%@%@ %@%@"), {point, compare, activation, loc("后"), move, loc("超过"), amount, unit});
        // An empty or unreadable reference becomes 0 here and is shown as waiting for a price.
        // With an activation of 100, a high of 98 reads 最高点未到达100, while a high of 110 and a 5%
        // fall give a price of 104.5. Kind 4 mirrors this: its low must come down to the
        // activation price first.
        const double ref = reference.toDouble(), act = activation.toDouble();
        if (ref == 0)
            price = loc("待现价更新");
        else if (kind == u"3")
            price = ref < act ? loc("最高点未到达") + activation : trailingPrice(reference, r, c.tradeType);
        else if (low)
            price = ref > act ? loc("最低点未到达") + activation : trailingPrice(reference, r, c.tradeType);
        else
            price = reference;
    }
    return fill(QStringLiteral("%@\n%@"), {line1, fill(QStringLiteral("%@ %@"), {label, price})});
}

bool sameDay(const QString& dayText, const QDateTime& now, qint64 tradeType)
{
    // "Today" depends on the market: at 02:00 in Shanghai it is still the previous day in New
    // York, so a US order of that day counts as today's. The first ten characters are compared as
    // text, so the day must be zero-padded in year, month, day order; dashes and slashes are both
    // accepted.
    const QDateTime local = tradeType == 2 ? now.toTimeZone(easternZone())
                                           : now.toTimeZone(serverZone());
    QString day = dayText.left(10);
    day.replace(u'-', u'/');
    return day == local.toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace

QString unempty(const QString& text)
{
    // Apply this last: once the dashes are in, an emptiness test further on no longer sees that
    // the value was missing.
    return text.isEmpty() ? QStringLiteral("--") : text;
}

namespace {

// A quantity cell: grouped, and a futures list's count of contracts with its unit (1张, 1 contract),
// as the confirmation and the order lists write it; "--" where there is none.
QString countText(const QString& count, const TextContext& c)
{
    const QString text = QVDealCommon::thousandsFromString(unempty(count), false);
    // The unit is decided on the raw count, since the text already holds "--" when the count is
    // empty.
    return c.tradeType == 3 && !count.isEmpty() ? qv::units::contractsText(text) : text;
}

} // namespace

QString q(const std::string& text)
{
    // The bytes are read as UTF-8, and an empty field gives an empty string, which the callers
    // test for.
    return QString::fromStdString(text);
}

QString escapeEntrustPriceType(int code, const QString& levelValue)
{
    // For codes 5 and 6 the value is a depth in the order book, not a price: code 5 with "5" is
    // 买五价, while a depth other than 1, 5 or 10 gives an empty text. Code 4 returns the same
    // argument as the price itself.
    const auto level = [&](const char* one, const char* five, const char* ten) {
        switch (levelValue.toInt()) {
        case 1: return loc(one);
        case 5: return loc(five);
        case 10: return loc(ten);
        default: return QString();
        }
    };
    switch (code) {
    case 1: return loc("最新价");
    case 2: return loc("买一价");
    case 3: return loc("卖一价");
    case 4: return levelValue;
    case 5: return level("买一价", "买五价", "买十价");
    case 6: return level("卖一价", "卖五价", "卖十价");
    case 8: return loc("市价单");
    default: return QString();
    }
}

// The order price of a condition's leg: its source by name, a typed price as a typed condition
// price reads (a futures contract's in its decimals).
QString legOrderPrice(const CondOrder& r, int code, const QString& value)
{
    // Only a typed price (code 4) may be given decimals. For codes 5 and 6 the value has to stay a
    // whole number, because a "5" turned into "5.0" would no longer parse as a depth. The trade
    // type comes from the record, as no context is passed in.
    return escapeEntrustPriceType(code, code == 4 ? typedConditionPrice(value, r, tradeTypeOf(r)) : value);
}

QString localTypeName(const QString& condType)
{
    // An unlisted code yields an empty text. upperCell turns to these names when the server sends
    // no description of its own.
    static const QList<QPair<QString, const char*>> names{
        {QStringLiteral("1"), "价格条件单"},  {QStringLiteral("2"), "时间条件单"},  {QStringLiteral("3"), "止盈止损单"},
        {QStringLiteral("4"), "关联条件单"},  {QStringLiteral("5"), "跟踪止损单"},  {QStringLiteral("10"), "网格条件单"},
        {QStringLiteral("11"), "反弹买入条件单"}};
    for (const auto& [code, name] : names)
        if (code == condType)
            return loc(name);
    return {};
}

SecurityKind securityKindOf(const CondOrder& record)
{
    SecurityKind k;
    k.code = q(record.securitycodewithsuffix());
    // The code with its suffix is preferred and the bare one is a fallback. The same code goes
    // into the market and type lookup, so all fields of the result describe one security.
    if (k.code.isEmpty())
        k.code = q(record.securitycode());
    int market = 0, stock = 0;
    CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &stock, q(record.datatype()), k.code);
    k.marketType = market;
    k.stockType = stock;
    return k;
}

QString priceText(double price, const CondOrder& record, qint64 tradeType)
{
    // The caller's trade type picks the rule, not the record's own, so the two must agree for the
    // decimals to be right.
    if (tradeType == 3) {
        // The futures rule of the record's own contract: its market, type and code.
        const SecurityKind k = securityKindOf(record);
        return KLineCommon::floatPriceToString(price, k.marketType, k.stockType, k.code);
    }
    return QVDealCommon::decimalPlaceCutOut(price, int(tradeType), q(record.datatype()));
}

QString tickPriceText(double price, const CondOrder& record, qint64 tradeType, bool up)
{
    // Rounding to a tick makes sense for a positive finite price alone; the rest goes to the plain
    // formatter.
    if (!std::isfinite(price) || price <= 0)
        return priceText(price, record, tradeType);
    const SecurityKind k = securityKindOf(record);
    // A uniform tick of one unit of the last decimal (A-shares, US, a futures contract's rule).
    const auto onDecimals = [&](int decimals) {
        const double unit = std::pow(10.0, decimals);
        const double scaled = price * unit;
        // The tolerance keeps a price that is already on a tick from moving. 0.29 * 100 is
        // 28.999999999999996 in binary, which a bare floor would turn into 0.28; 1.1 * 100 comes
        // out just above 110, which a bare ceil would turn into 1.11. A price truly between ticks
        // still moves: 104.567 at two decimals gives 104.56 down and 104.57 up.
        const double steps = up ? std::ceil(scaled - 1e-6) : std::floor(scaled + 1e-6);
        return priceText(steps / unit, record, tradeType);
    };
    if (tradeType == 3)
        return onDecimals(KLineCommon::priceDecimals(price, k.marketType, k.stockType, k.code));
    if (tradeType != 0) {
        const int decimals = QVDealCommon::orderPriceDecimals(price, int(tradeType), q(record.datatype()));
        // A negative count means there is no decimal rule to round by, so the price is formatted
        // as it is.
        return decimals >= 0 ? onDecimals(decimals) : priceText(price, record, tradeType);
    }
    // Hong Kong's ladder: a step from the price and back onto the grid the other way gives the
    // grid point at or below it (at or above it for up), whatever band it is in.
    const QString text = QString::number(price, 'f', 6);
    const int market = int(k.marketType), stock = int(k.stockType);
    const QString away = QVDealCommon::orderPriceAddMin(!up, text, market, stock, k.code);
    const QString onGrid = QVDealCommon::orderPriceAddMin(up, away, market, stock, k.code);
    const double value = onGrid.toDouble();
    // The stepped result is taken only if it is positive and on the requested side of the price.
    // When rounding 10.03 down, an answer of 10.04 is refused and 10.03 itself is formatted.
    // Writing the test as a negated comparison also refuses a value that is not a number.
    if (!(value > 0) || (up ? value < price - 1e-9 : value > price + 1e-9))
        return priceText(price, record, tradeType);
    return priceText(value, record, tradeType);
}

QString trailingPrice(const QString& reference, const CondOrder& r, qint64 tradeType)
{
    // A high of 110 with a fall of 5% gives 104.5, and with a price change of 2 it gives 108; a
    // low of 80 with a rebound of 5% gives 84. Callers check that there is a reference first,
    // since an empty one counts as 0 here.
    const double ref = reference.toDouble();
    const bool byChange = !q(r.cond1pricechange()).isEmpty();
    const double amount = (byChange ? q(r.cond1pricechange()) : q(r.cond1value())).toDouble();
    const QString kind = q(r.cond1type());
    // For kinds other than 3 and 4 there is no direction to apply, and the amount itself is
    // formatted.
    double price = amount;
    // A trailing stop triggers at a trade at or below its stop, a rebound buy at or above its
    // price: shown on the tick, that is the first tick price that triggers.
    if (kind == u"3")
        return tickPriceText(byChange ? ref - amount : ref * (1 - amount / 100), r, tradeType, false);
    if (kind == u"4")
        return tickPriceText(byChange ? ref + amount : ref * (1 + amount / 100), r, tradeType, true);
    return priceText(price, r, tradeType);
}

qint64 tradeTypeOf(const CondOrder& record)
{
    const SecurityKind k = securityKindOf(record);
    // Futures are tested before the market, and either sign is enough: the security's type or
    // exchange type "F". Otherwise markets 1 and 2 carry over as the trade type, and every other
    // market, an unrecognised one included, becomes 0.
    if (CommonTools::isFuturesType(int(k.stockType)) || q(record.exchangetype()) == u"F")
        return 3;
    return k.marketType == 1 || k.marketType == 2 ? k.marketType : 0;
}

QString gridLevelText(const CondOrder& record, qint64 tradeType)
{
    const GridCondOrderFeatures& g = record.gridcondorderfeatures();
    // lastbaseprice replaces baseprice once it holds a positive number. With a baseprice of "50",
    // a lastbaseprice of "52.5" is shown in the record's decimals, while an empty one, "0" or
    // unreadable text leaves "50" exactly as the server sent it.
    if (g.lastbaseprice().empty())
        return q(g.baseprice());
    bool ok = false;
    const double level = q(g.lastbaseprice()).toDouble(&ok);
    return ok && level > 0 ? priceText(level, record, tradeType) : q(g.baseprice());
}

QString gridText(const CondOrder& r, const TextContext& c)
{
    const GridCondOrderFeatures& g = r.gridcondorderfeatures();
    QString up = q(g.upstep()), down = q(g.downstep());
    // Step type 1 means percent; otherwise the steps are plain price amounts and get no unit.
    if (q(g.steptype()) == u"1") {
        up += u'%';
        down += u'%';
    }
    // The six values go in by position, so a translation has to keep the six placeholders in this
    // order. The text has four lines, which upperRowHeight allows for, and it ends in the word
    // that upperCell accents as a link.
    return fill(loc("价格区间 [%@,%@]内\n基准价 %@\n上涨超过%@ 触发 卖出\n下跌超过%@ 触发 买入%@ 全部"),
                {q(g.gridminlimit()), q(g.gridmaxlimit()), gridLevelText(r, c.tradeType), up, down, greySuffix(r, c)});
}

QString conditionText(const CondOrder& r, const TextContext& c)
{
    const QString type = q(r.condtype());
    // Grid orders leave early because gridText has already placed the grey-market suffix inside
    // its text; going on would add it twice.
    if (type == u"10")
        return gridText(r, c);
    const QString kind = q(r.cond1type());
    QString text;
    if (type == u"1" || type == u"2") {
        // This price serves kinds 1 and 2. For kind 5 the same field holds a time, which is why
        // that branch reads the raw value again.
        const QString price = typedConditionPrice(q(r.cond1value()), r, c.tradeType);
        if (kind == u"1")
            text = fill(QStringLiteral("%@≥%@"), {loc("最新价"), price});
        else if (kind == u"2")
            text = fill(QStringLiteral("%@≤%@"), {loc("最新价"), price});
        else if (kind == u"5") {
            text = loc("时间到达") + fill(QStringLiteral(" %@"), {q(r.cond1value())});
            // A time condition may carry a price condition joined by "and": with a second type of
            // 1 and a value of 10, " 且 最新价≥10" follows the time. Other second types add nothing.
            if (q(r.condandor()) == u"1") {
                const QString second = q(r.cond2type());
                const QString second2 = typedConditionPrice(q(r.cond2value()), r, c.tradeType);
                if (second == u"1")
                    text += fill(QStringLiteral(" %@ %@≥%@"), {loc("且"), loc("最新价"), second2});
                else if (second == u"2")
                    text += fill(QStringLiteral(" %@ %@≤%@"), {loc("且"), loc("最新价"), second2});
            }
        }
    } else if (type == u"3") {
        const QString basic = q(r.basicprice());
        // Kind 1 puts the take-profit in the first leg and an optional stop-loss in the second;
        // kind 2 has the stop-loss in the first leg. With a basic price of 50 and percent legs of
        // 10 and 5, the text reads 价格≥55 或 价格≤47.5, each price in the record's own decimals.
        if (kind == u"1") {
            text = fill(QStringLiteral("%@≥%@"),
                        {loc("价格"), legPrice(q(r.cond1value()), q(r.cond1tracktype()), basic, true, r, c.tradeType)});
            if (!q(r.cond2value()).isEmpty())
                text = fill(QStringLiteral("%@ %@ %@≤%@"),
                            {text, loc("或"), loc("价格"),
                             legPrice(q(r.cond2value()), q(r.cond2tracktype()), basic, false, r, c.tradeType)});
        } else if (kind == u"2") {
            text = fill(QStringLiteral("%@≤%@"),
                        {loc("价格"), legPrice(q(r.cond1value()), q(r.cond1tracktype()), basic, false, r, c.tradeType)});
        }
    } else if (type == u"4") {
        QString name = q(r.goalstockinfo().stockname());
        if (name.size() >= 16)
            name = name.left(16) + QStringLiteral("...");
        const QString code = CommonTools::rangeOfString(q(r.goalstockinfo().securitycode()));
        const QString compare = kind == u"1" ? QStringLiteral("≥") : QStringLiteral("≤");
        // The price refers to the linked security in goalstockinfo, whereas the formatting helpers
        // would apply the decimals of the security being ordered; it is shown as the server sent
        // it.
        text = fill(QStringLiteral("%@(%@)%@%@%@"), {name, code, loc("的价格"), compare, q(r.cond1value())});
    } else if (type == u"5" || type == u"11") {
        text = trailingText(r, c);
    }
    text += greySuffix(r, c);
    // An unknown type or kind has built no text by now and ends as "--", unless the suffix was
    // added.
    return unempty(text);
}

CellText entrustPriceText(const CondOrder& r)
{
    const QString type = q(r.condtype());
    // A grid order has a price rule for each side and shows both whatever its status, sale first,
    // on two lines. The accent words are the same localized words as in the text, so that
    // accentPieces can find them.
    if (type == u"10") {
        const GridCondOrderFeatures& g = r.gridcondorderfeatures();
        CellText cell;
        cell.text = fill(QStringLiteral("%@:%@\n%@:%@"),
                         {loc("卖出"), escapeEntrustPriceType(q(g.selltype()).toInt(), q(g.sellvalue())), loc("买入"),
                          escapeEntrustPriceType(q(g.buytype()).toInt(), q(g.buyvalue()))});
        cell.accents = {{loc("卖出"), QStringLiteral("kTheme_t_sell_text")}, {loc("买入"), QStringLiteral("kTheme_t_buy_text")}};
        return cell;
    }
    // Status 2 shows the price really placed instead of the rule; the rule then moves into
    // priceRuleTip. A price type of 8 has no figure to show and reads 市价.
    if (r.status() == 2) {
        if (r.condpricetype() == 8)
            return {loc("市价"), {}, {}};
        const QString placed = q(r.realentrustprice());
        if (tradeTypeOf(r) != 3)
            return {placed, {}, {}};
        return {orderrows::futuresPriceText(placed, securityKindOf(r).code, q(r.datatype())), {}, {}};
    }
    const QString first = legOrderPrice(r, r.condpricetype(), q(r.condprice()));
    const QString second = legOrderPrice(r, r.cond2pricetype(), q(r.cond2price()));
    if (type == u"3") {
        const bool v1 = !q(r.cond1value()).isEmpty(), v2 = !q(r.cond2value()).isEmpty();
        // With both legs filled, the two order prices stand in the order of the legs in
        // conditionText, joined by a semicolon.
        if (v1 && v2)
            return {fill(QStringLiteral("%@;%@"), {first, second}), {}, {}};
        if (v2)
            return {fill(QStringLiteral("%@或%@"), {first, second}), {}, {}};
    }
    return {first, {}, {}};
}

QString priceRuleTip(const CondOrder& r)
{
    const bool second = !q(r.cond2value()).isEmpty();
    // There is a tip for status 2 alone, where the cell shows the placed price and hides the rule
    // behind it. A single leg at the latest price (type 1) gets none. A first leg of type 5 at
    // depth 5 with a second of type 8 reads 买五价;市价单.
    if (r.status() != 2 || (r.condpricetype() == 1 && !second))
        return {};
    QString tip = legOrderPrice(r, r.condpricetype(), q(r.condprice()));
    if (second)
        tip = fill(QStringLiteral("%@;%@"), {tip, legOrderPrice(r, r.cond2pricetype(), q(r.cond2price()))});
    return tip;
}

QString statusTip(const CondOrder& r)
{
    // Status 12 is one of the waiting ones, and for a grid order its message tells why it rests.
    // Statuses 6 and 17 show the server's error text; the rest have no tip.
    if (r.status() == 12 && q(r.condtype()) == u"10")
        return q(r.gridcondorderfeatures().sleepmsg());
    if (r.status() == 6 || r.status() == 17)
        return q(r.errortype());
    return {};
}

QString triggerTimeText(const CondOrder& r, qint64 tradeType)
{
    QString text = q(r.entrusttime());
    if (!text.isEmpty()) {
        // Dropping five characters removes the year and its separator, whatever year it is, unlike
        // dayTimeText, which keeps a year other than the current one.
        text = text.mid(5).replace(u'-', u'/');
        if (tradeType == 3 && !q(r.zoneshortname()).isEmpty())
            text += q(r.zoneshortname());
    }
    return unempty(text);
}

QString dayTimeText(const QString& time, const CondOrder& r, const TextContext& c)
{
    QString text = time;
    // The year is dropped when it equals that of nowOf, so a time of this year reads MM/dd and one
    // of another year keeps yyyy/MM/dd. The comparison has to come before the dashes are replaced
    // and the dashes for an empty text are filled in.
    if (!text.isEmpty() && QStringView(text).left(4) == QString::number(nowOf(c).date().year()))
        text = text.mid(5);
    text.replace(u'-', u'/');
    text = unempty(text);
    if (c.tradeType == 3)
        text += q(r.zoneshortname());
    return text;
}

QString placedTimeText(const UserTradeModel& row, const TextContext& c)
{
    const QString base = unempty(row.entrustTime());
    const QDateTime now = nowOf(c);
    const QString full = QStringLiteral("yyyy/MM/dd HH:mm:ss");
    // Seconds or milliseconds since the epoch (up to the year 9999), read in the server zone
    // (UTC+8); anything else is no time stamp.
    const auto stamp = [](qint64 v) -> std::optional<QDateTime> {
        constexpr qint64 kMaxMs = 253402300799999LL;
        if (v <= 0 || v > kMaxMs)
            return std::nullopt;
        // Values above 100000000000 are milliseconds and smaller ones seconds: 1700000000 is
        // multiplied by 1000, 1700000000000 is taken as it is, and both name the same moment. The
        // largest value read as seconds stays below kMaxMs after the multiplication, so it cannot
        // overflow.
        const qint64 ms = v > 100000000000LL ? v : v * 1000;
        return QDateTime::fromMSecsSinceEpoch(ms, serverZone());
    };
    // A usable stamp decides the text: month, day and time, followed by the row's zone name. A
    // stamp that is refused does not end the method; the row falls through to its plain date and
    // time below.
    if (c.tradeType == 3 && row.zonedEntrustTime() != 0) {
        if (const auto at = stamp(row.zonedEntrustTime()))
            return at->toString(full).mid(5) + row.zoneShortName();
    }
    if (c.tradeType == 2 && row.originalEntrustTime() != 0) {
        if (const auto at = stamp(row.originalEntrustTime())) {
            const QString text = at->toTimeZone(easternZone()).toString(full);
            if (text.size() < 19)
                return text;
            // In the 19 characters of "yyyy/MM/dd HH:mm:ss" the time starts at 11 and the month at
            // 5. An order of the current New York day shows its time alone, an older one month,
            // day and time. The length check above keeps these cuts within the text.
            return sameDay(text, now, 2) ? text.mid(11, 8) : text.mid(5, 14);
        }
    }
    if (sameDay(row.date(), now, c.tradeType))
        return base;
    const QString joined = fill(QStringLiteral("%@ %@"), {row.date(), base});
    // Only a text of at least 19 characters has its year where the cut expects it. A compact
    // "yyyyMMdd HH:mm:ss" has 17 and is returned whole, as is a date followed by "--".
    return joined.size() < 19 ? joined : joined.mid(5, 14).replace(u'-', u'/');
}

CellText upperCell(const CondOrder& r, const QString& id, const TextContext& c)
{
    // An identifier that matches no branch returns an empty cell, so a new column needs its branch
    // here as well as its entry among the columns.
    CellText cell;
    if (id == u"securityCode") {
        const bool option = QVDealCommon::checkIsOptionStockWithDataType(q(r.datatype()), 0);
        // For an option the name takes the place of the code before it is shortened.
        cell.text = unempty(CommonTools::rangeOfString(option ? q(r.stockname()) : q(r.securitycode())));
    } else if (id == u"stockName") {
        // In the interface language, as the other lists name the firm (the server's name is in
        // simplified Chinese).
        const QString code = r.securitycodewithsuffix().empty() ? q(r.securitycode()) : q(r.securitycodewithsuffix());
        cell.text = unempty(qv::securityDisplayName(code, q(r.exchangetype()), q(r.stockname())));
    } else if (id == u"statusDesc") {
        // The server's words (simplified Chinese) in the interface language where the catalogue
        // knows them.
        QString state = QVLocalizedString(q(r.statusdesc()));
        // A translation in Latin letters gets a capital first letter; the test for ASCII leaves
        // Chinese text untouched.
        if (!state.isEmpty() && state.front().unicode() < 128)
            state.front() = state.front().toUpper();
        cell.text = unempty(state);
    } else if (id == u"buyOrSellDesc") {
        QString text = QVLocalizedString(q(r.buyorselldesc()));
        // Only futures replace a missing description by one derived from the side, and there each
        // side that is not a purchase reads as a sale. The colour below goes by the number, not by
        // the words.
        if (c.tradeType == 3 && text.isEmpty())
            text = loc(isBuySide(r.buyorsell()) ? "买入" : "卖出");
        cell.text = unempty(text);
        const int side = r.buyorsell();
        cell.colorName = isBuySide(side)                ? QStringLiteral("kTheme_t_buy_text")
                         : side == 2 || side == 4        ? QStringLiteral("kTheme_t_sell_text")
                         : side == 0                     ? QStringLiteral("kTheme_t_focus")
                                                         : QString();
    } else if (id == u"toggle") {
        cell.text = conditionText(r, c);
        if (q(r.condtype()) == u"10")
            cell.accents = {{loc("全部"), QStringLiteral("kTheme_t_link")}};
    } else if (id == u"volume") {
        // A grid order keeps its amount as text in its own features and may lack one, which shows
        // as "--". The volume of other orders is a number, so 0 shows as "0".
        const QString v = q(r.condtype()) == u"10" ? q(r.gridcondorderfeatures().buyamount())
                                                   : QString::number(r.volume());
        cell.text = countText(v, c);
    } else if (id == u"entrustPrice") {
        // The whole cell is replaced, since a grid order brings accents along with its text.
        cell = entrustPriceText(r);
    } else if (id == u"entrustTime") {
        cell.text = triggerTimeText(r, c.tradeType);
    } else if (id == u"createTime") {
        cell.text = dayTimeText(q(r.updatetime()), r, c);
    } else if (id == u"endTime") {
        cell.text = dayTimeText(q(r.endtime()), r, c);
    } else if (id == u"condType") {
        cell.text = q(r.condtypedesc()).isEmpty() ? localTypeName(q(r.condtype())) : q(r.condtypedesc());
    } else if (id == u"beforeAndAfterSupport") {
        cell.text = loc(r.beforeandaftersupport() != 0 ? "允许" : "不允许");
    } else if (id == u"supportShortDeal") {
        cell.text = r.buyorsell() == 2 ? loc("否") : r.buyorsell() == 4 ? loc("是") : QStringLiteral("--");
    } else if (id == u"supportT1") {
        // Other trade types leave this cell blank rather than showing "--".
        if (c.tradeType == 3)
            cell.text = loc(q(r.entrustflag()) == u"8" ? "允许" : "不允许");
    }
    return cell;
}

namespace {
// A price of an order a condition placed: a futures contract's in its decimals.
QString triggeredOrderPriceText(const UserTradeModel& row, const QString& value, const TextContext& c)
{
    // Emptiness is tested before formatting, so that a missing futures price reads "--" too.
    if (c.tradeType == 3 && !value.isEmpty())
        return orderrows::futuresPriceText(value, row.stockCode(), row.dataType());
    return unempty(value);
}
} // namespace

CellText lowerCell(const UserTradeModel& row, const QString& id, const TextContext& c)
{
    CellText cell;
    if (id == u"securityCode") {
        cell.text = unempty(CommonTools::rangeOfString(row.stockCode()));
    } else if (id == u"stockName") {
        cell.text = unempty(qv::securityDisplayName(row.stockCode(), row.exchangeType(), row.stockName()));
    } else if (id == u"statusDesc") {
        // The title for the status number comes first, and the server's wording fills in where
        // there is none.
        const QString title = QVDealCommon::getCurrentTitWithOrdertype(row.status(), int(c.tradeType));
        cell.text = unempty(title.isEmpty() ? row.statusDesc() : title);
    } else if (id == u"buyOrSellDesc") {
        const QString bs = row.entrustBs();
        if (bs.isEmpty()) {
            cell.text = QStringLiteral("--");
        } else if (bs == u"1" || bs == u"3") {
            cell = {loc("买入"), QStringLiteral("kTheme_t_buy_text"), {}};
        } else if (bs == u"2" || bs == u"4") {
            // Both values are sales in the same colour, but 4 is named as a short sale.
            cell = {loc(bs == u"2" ? "卖出" : "沽空"), QStringLiteral("kTheme_t_sell_text"), {}};
        } else {
            cell = {loc("卖出"), QStringLiteral("kTheme_t_focus"), {}};
        }
    } else if (id == u"volume") {
        cell.text = countText(row.entrustAmount(), c);
    } else if (id == u"entrustPrice") {
        // Entrust type 5 reads as a market order even when the row carries a price.
        cell.text = row.entrustTypeNum() == u"5" ? loc("市价") : triggeredOrderPriceText(row, row.entrustPrice(), c);
    } else if (id == u"businessAmount") {
        cell.text = countText(row.businessAmount(), c);
    } else if (id == u"businessPrice") {
        cell.text = triggeredOrderPriceText(row, row.businessPrice(), c);
    } else if (id == u"createTime") {
        cell.text = placedTimeText(row, c);
    } else if (id == u"condType") {
        const QString title = QVDealCommon::getCurrentEntrustTypeWithNum(row.entrustTypeNum(), int(c.tradeType));
        cell.text = title.isEmpty() ? row.entrustType() : title;
    } else if (id == u"beforeAndAfterSupport") {
        cell.text = loc(row.sessionType() == u"1" ? "允许" : "不允许");
    }
    return cell;
}

int upperRowHeight(const CondOrder& r)
{
    // The heights follow the line counts of the condition texts: four lines for a grid order, two
    // for the trailing types 5 and 11 from trailingText, one for the rest. A builder that gains a
    // line needs a new height here.
    const QString type = q(r.condtype());
    if (type == u"10")
        return 70;
    if (type == u"11" || type == u"5")
        return 40;
    return 24;
}

namespace {
bool latinWordChar(QChar c)
{
    // Restricting this to ASCII means a Chinese word is found anywhere, as Chinese text has no
    // spaces to mark where words end.
    return c.unicode() < 128 && c.isLetterOrNumber();
}
} // namespace

QList<AccentPiece> accentPieces(const QString& line, const QStringList& words, QList<bool>& used)
{
    // The caller passes the same list for every line of a cell, so a word is accented once in the
    // whole cell, not once per line. With the words 卖出 and 买入, the line 卖出:最新价 gives 卖出 with index
    // 0 and the rest with -1, and 买入 remains for the next line.
    while (used.size() < words.size())
        used << false;
    // Where a word starts; a Latin word inside a longer one is passed over.
    const auto findWord = [&line](const QString& word, qsizetype from) {
        for (qsizetype at = line.indexOf(word, from, Qt::CaseInsensitive); at >= 0;
             at = line.indexOf(word, at + 1, Qt::CaseInsensitive)) {
            const qsizetype end = at + word.size();
            // In "falls 5, all" the word "all" is passed over inside "falls" and found at the end.
            // Reading the first and last character requires a word that is not empty, which the
            // loop below makes sure of.
            const bool inside = (latinWordChar(word.front()) && at > 0 && latinWordChar(line[at - 1]))
                                || (latinWordChar(word.back()) && end < line.size() && latinWordChar(line[end]));
            if (!inside)
                return at;
        }
        return qsizetype(-1);
    };
    QList<AccentPiece> pieces;
    qsizetype from = 0;
    // Each round either stops or uses up one word, so the loop ends after at most one round more
    // than there are words. An empty line yields no pieces.
    while (from <= line.size()) {
        qsizetype at = -1, which = -1;
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (used[i] || words[i].isEmpty())
                continue;
            const qsizetype found = findWord(words[i], from);
            // The leftmost match wins, and on a tie the word listed first, so the pieces come out
            // in line order and together give back the whole line.
            if (found >= 0 && (at < 0 || found < at)) {
                at = found;
                which = i;
            }
        }
        const QString plain = line.mid(from, at < 0 ? -1 : at - from);
        if (!plain.isEmpty())
            pieces << AccentPiece{plain, -1};
        if (at < 0)
            break;
        // The piece is cut from the line and not copied from the word, which keeps the line's own
        // capitals after a match that ignores case.
        pieces << AccentPiece{line.mid(at, words[which].size()), which};
        used[which] = true;
        from = at + words[which].size();
    }
    return pieces;
}

} // namespace qv::condlist
