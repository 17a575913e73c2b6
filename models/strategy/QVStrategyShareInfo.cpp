/*
 * Builds the catalogue of conditions that the stock screener offers: basic, market and technical
 * ones, each with its id, label, help text and either a list of choices or the rules for a number
 * range. Small helpers make the entries, a full list is built per market, and the getters filter
 * that list down to what the market offers. An entry becomes a condition model for the screen
 * through makeModel(). Nothing is cached here, so each call builds the lists again with the texts
 * and board lists of that moment. Markets are numbered 0 for Hong Kong, 1 for A-shares and 2 for
 * the US.
 */
#include "models/strategy/QVStrategyShareInfo.h"

#include "core/base/QVLocalized.h"
#include "data/security/SecurityServices.h"

#include <QHash>
#include <QVariantMap>

namespace {

using Item = QVDropDownMenuItem;
using Entry = QVStrategyCatalogueEntry;

// The id goes through Latin-1, so it must stay plain ASCII; text for people belongs in the title.
Item catalogueItem(const QString& title, const char* id)
{
    return Item::dropDownItemWithTitle(title, QString::fromLatin1(id));
}

// Unit, decimal digits and the minus flag keep their defaults here, because makeModel() hands
// digits and minus on only for number ranges.
Entry choiceEntry(const char* id, const QString& name, uint type, const QList<Item>& items, const QString& tip)
{
    Entry e;
    e.conditionId = QString::fromLatin1(id);
    e.name = name;
    e.conditionType = type;
    e.items = items;
    e.tipText = tip;
    return e;
}

// The counterpart of choiceEntry for typed bounds: it fixes the type to NumberRange, which is what
// makes makeModel() pick the factory taking digits and minus. The unit is the multiplier as text,
// so "10000" goes with a label counted in 万.
Entry rangeEntry(const char* id, const QString& name, const char* unit, const char* digits, bool minus,
                 const QString& tip = {})
{
    Entry e;
    e.conditionId = QString::fromLatin1(id);
    e.name = name;
    e.conditionType = QVStrategyConditionModel::NumberRange;
    e.unit = QString::fromLatin1(unit);
    e.decimalDigits = QString::fromLatin1(digits);
    e.canInputMinus = minus;
    e.tipText = tip;
    return e;
}

// Hong Kong gets no choices, which fits getSotckPickerBaseConditonsWithMarketType() leaving the
// exchange condition out for that market.
QList<Item> exchangeItems(uint market)
{
    switch (market) {
    case 1: return {catalogueItem(QVLocalizedString("全部"), ""), catalogueItem(QVLocalizedString("上交所"), "SSE"), catalogueItem(QVLocalizedString("深交所"), "SZSE")};
    case 2:
        return {catalogueItem(QVLocalizedString("全部"), ""), catalogueItem(QVLocalizedString("纳斯达克"), "NASDAQ"), catalogueItem(QVLocalizedString("纽交所"), "NYSE"),
                catalogueItem(QVLocalizedString("美交所"), "AMEX")};
    default: return {};
    }
}

QList<Item> indexItems(uint market)
{
    switch (market) {
    case 0:
        return {catalogueItem(QVLocalizedString("全部"), ""), catalogueItem(QVLocalizedString("恒生指数"), "HSI.HK"),
                catalogueItem(QVLocalizedString("国企指数"), "HSCEI.HK"), catalogueItem(QVLocalizedString("红筹指数"), "HSCCI.HK")};
    case 1:
        return {catalogueItem(QVLocalizedString("全部"), ""),          catalogueItem(QVLocalizedString("沪深300"), "399300.SZ"),
                catalogueItem(QVLocalizedString("上证指数"), "000001.SH"), catalogueItem(QVLocalizedString("深证成指"), "399001.SZ"),
                catalogueItem(QVLocalizedString("创业板指"), "399006.SZ"), catalogueItem(QVLocalizedString("上证50"), "000016.SH"),
                catalogueItem(QVLocalizedString("中证500"), "000905.SH")};
    case 2:
        return {catalogueItem(QVLocalizedString("全部"), ""), catalogueItem(QVLocalizedString("道琼斯"), "DJI"), catalogueItem(QVLocalizedString("纳斯达克"), "IXIC"),
                catalogueItem(QVLocalizedString("标普500"), "SPX")};
    default: return {};
    }
}

QList<Item> listingDateItems()
{
    return {catalogueItem(QVLocalizedString("不限"), ""),     catalogueItem(QVLocalizedString("过去1周"), "w"),     catalogueItem(QVLocalizedString("过去1月"), "m"),
            catalogueItem(QVLocalizedString("过去1季"), "q"),  catalogueItem(QVLocalizedString("过去1年"), "y"),     catalogueItem(QVLocalizedString("1年以前"), "by"),
            catalogueItem(QVLocalizedString("5年以前"), "b5y"), catalogueItem(QVLocalizedString("10年以前"), "b10y"), catalogueItem(QVLocalizedString("20年以前"), "b20y")};
}

// Names the board list to ask the security services for. A market outside 0 to 2 gives an empty
// key, which getIndustryOrConceptArrayWithMarketType() takes as a sign not to ask at all.
QString boardListKey(uint market, bool industry)
{
    switch (market) {
    case 0: return industry ? QStringLiteral("HKIndustryBlockList") : QStringLiteral("HKConceptBlockList");
    case 1: return industry ? QStringLiteral("HSIndustryBlockList") : QStringLiteral("HSConceptBlockList");
    case 2: return industry ? QStringLiteral("USIndustryBlockList") : QStringLiteral("USConceptBlockList");
    default: return {};
    }
}

// The result follows the order of the keys, not that of the catalogue. Keys without an entry are
// passed over, and so are entries that report themselves empty. If two entries shared an id, the
// later one would replace the earlier in the hash, so ids have to be unique within a catalogue.
QVStrategyCatalogue entriesByKeys(const QVStrategyCatalogue& all, const QStringList& keys)
{
    QHash<QString, Entry> byId;
    for (const Entry& e : all)
        byId.insert(e.conditionId, e);
    QVStrategyCatalogue out;
    for (const QString& key : keys) {
        const auto it = byId.constFind(key);
        if (it != byId.constEnd() && !it->isEmpty())
            out.append(*it);
    }
    return out;
}

// Keeps catalogue order, so feeding the result to entriesByKeys() removes the left-out ids without
// moving the rest.
QStringList catalogueKeys(const QVStrategyCatalogue& entries, const QStringList& leftOut)
{
    QStringList keys;
    for (const Entry& e : entries)
        if (!leftOut.contains(e.conditionId))
            keys << e.conditionId;
    return keys;
}

// Supplies the index named in the beta help text; markets other than 0 and 1 get the US index.
QString betaIndexName(uint market)
{
    switch (market) {
    case 0: return QVLocalizedString("恒生指数");
    case 1: return QVLocalizedString("上证指数");
    default: return QVLocalizedString("标普500");
    }
}

// "%@" filled with the plain name wherever it stands.
QString filledTitle(QString format, const QString& name)
{
    return format.replace(QStringLiteral("%@"), name);
}

QList<Item> averageItems(const QString& name, bool exponential)
{
    // The two id lists run in parallel, and their order must match the titles below: index 3 is
    // "ma5u" or "ema5u" and goes with the price above the 5-period average. Moving a title without
    // its id in both lists would attach the wrong filter.
    const char* ids[] = {"mua", "sa", "pa", "ma5u", "ma20u", "ma5uma20"};
    const char* eIds[] = {"ema_mua", "ema_sa", "ema_pa", "ema5u", "ema20u", "ema5uema20"};
    const char* const* id = exponential ? eIds : ids;
    return {Item::dropDownItemWithTitle(QVLocalizedString("不限"), QString()),
            catalogueItem(QVLocalizedString("多头排列(5,10,20)"), id[0]),
            catalogueItem(QVLocalizedString("空头排列(5,10,20)"), id[1]),
            catalogueItem(QVLocalizedString("均线粘合(5,10,20)"), id[2]),
            catalogueItem(filledTitle(QVLocalizedString("价格在%@(5)以上"), name), id[3]),
            catalogueItem(filledTitle(QVLocalizedString("价格在%@(20)以上"), name), id[4]),
            catalogueItem(filledTitle(QVLocalizedString("%@(5)上穿%@(20)"), name), id[5])};
}

} // namespace

// The type decides which details reach the model: a number range takes the minus flag and the
// digits and ignores the items, while any other type takes the items and ignores those two.
// Sub-entries aren't passed on, so a grouping entry has to be unfolded by the caller.
QVStrategyConditionModelPtr QVStrategyCatalogueEntry::makeModel() const
{
    QVStrategyConditionModelPtr m =
        conditionType == QVStrategyConditionModel::NumberRange
            ? QVStrategyConditionModel::modelWithID(conditionId, conditionType, name, tipText, canInputMinus, decimalDigits)
            : QVStrategyConditionModel::modelWithID(conditionId, conditionType, name, tipText, items);
    // Neither factory call takes the unit, so it is set afterwards for both kinds.
    m->setUnitString(unit);
    return m;
}

// The full list for a market, including conditions that the market doesn't offer;
// getSotckPickerBaseConditonsWithMarketType() removes those. Building it reads the board lists
// twice, once for industries and once for concepts. The order here is the order of the result.
QVStrategyCatalogue QVStrategyShareInfo::stockPickerBaseConditionsWithMarketType(uint m)
{
    // The signs are joined on after the text lookup, so the two dividend entries share one
    // looked-up name and differ only in their suffix.
    const QString pct = QStringLiteral("%");
    const QString ttmPct = QStringLiteral("ᵀᵀᴹ %");
    const QList<Item> range{catalogueItem(QVLocalizedString("全部"), ""), catalogueItem(QVLocalizedString("我的自选"), "1")};
    return {
        choiceEntry("selectRange", QVLocalizedString("选股范围"), 0, range, QStringLiteral("")),
        choiceEntry("exchangeCode", QVLocalizedString("交易所"), 0, exchangeItems(m), QVLocalizedString("股票上市的交易所")),
        choiceEntry("indexCode", QVLocalizedString("指数"), 0, indexItems(m), QVLocalizedString("指数成分股")),
        choiceEntry("industryCode", QVLocalizedString("行业"), 2, getIndustryOrConceptArrayWithMarketType(m, true), QVLocalizedString("属该行业的股票")),
        choiceEntry("conceptCode", QVLocalizedString("概念"), 2, getIndustryOrConceptArrayWithMarketType(m, false), QVLocalizedString("属该概念的股票")),
        choiceEntry("listingDate", QVLocalizedString("上市日期"), 4, listingDateItems(), QStringLiteral("")),
        rangeEntry("comShsVal", QVLocalizedString("流通市值(亿)"), "100000000", "2", false, QVLocalizedString("最新价*流通股本")),
        rangeEntry("totalMarketCap", QVLocalizedString("总市值(亿)"), "100000000", "2", false, QVLocalizedString("最新价*总股本")),
        rangeEntry("PE", QVLocalizedString("静态市盈率"), "", "2", false,
                   QVLocalizedString("每股市场价格除以该公司的每股税后利润，最常用来评估股价水平是否合理的指标之一。一般认为，市盈率过高，那么该股票的价格具有泡沫，价值被高估。")),
        rangeEntry("peTTM", QVLocalizedString("市盈率ᵀᵀᴹ"), "", "2", false,
                   QVLocalizedString("滚动市盈率，最新价*最新总股本/ 近4个季度的净利润，近4个季度净利润不大于0则不计算")),
        rangeEntry("peg", QVLocalizedString("PEG"), "", "2", false,
                   QVLocalizedString("市盈率相对盈利增长比率，PEG大于1表示该股票的价值可能被高估，PEG小于1表示该股票的价值可能被低估")),
        rangeEntry("pbNew", QVLocalizedString("市净率MRQ"), "", "2", true, QVLocalizedString("最新价*最新总股本/最新净资产")),
        rangeEntry("dividendRatio", QVLocalizedString("股息率") + pct, "", "2", false, QVLocalizedString("近1年的派息总额/（最新股本*最新价）*100%")),
        rangeEntry("dividendRatioTTM", QVLocalizedString("股息率") + ttmPct, "", "2", false,
                   QVLocalizedString("股息率TTM=近12个月内每股派息/现价。在投资实践中，股息率是衡量企业是否具有投资价值的重要标尺之一，股息率越高越吸引人")),
        rangeEntry("currentRatio", QVLocalizedString("流动比率"), "", "2", false, QVLocalizedString("流动资产/流动负债，比率越高代表企业短期偿债能力越强")),
        rangeEntry("quickRatio", QVLocalizedString("速动比率"), "", "2", false,
                   QVLocalizedString("（流动资产-存货）/流动负债，衡量企业流动资产中可以立即变现用于偿还流动负债的能力")),
        rangeEntry("epsTTM", QVLocalizedString("每股收益ᵀᵀᴹ"), "", "2", true,
                   QVLocalizedString("每股收益TTM=过去十二个月的经营现金净流量/总股本，该指标能反应普通股的获利水平，但需结合具体情况分析。")),
        rangeEntry("cfps", QVLocalizedString("每股现金流"), "", "2", true,
                   QVLocalizedString("每股现金流量是公司经营活动所产生的净现金流量减去优先股股利与流通在外的普通股股数的比率。")),
        rangeEntry("assetsLiabilityRatio", QVLocalizedString("资产负债率") + pct, "", "2", false,
                   QVLocalizedString("总负债/总资产*100%，衡量公司利用债权人资金进行经营活动能力的指标，也反映债权人发放贷款的安全程度")),
        rangeEntry("mainGrossProfitRatio", QVLocalizedString("主营毛利率") + pct, "", "2", true,
                   QVLocalizedString("（主营业务收入-主营业务成本）/主营业务收入*100%，主营收入小于成本时该值可能小于0")),
        rangeEntry("saleNetProfitRatio", QVLocalizedString("销售净利率") + pct, "", "2", true, QVLocalizedString("净利润/销售收入*100%")),
        rangeEntry("revenueGrowthRatio", QVLocalizedString("营收增长率") + pct, "", "2", true, QVLocalizedString("（当期营收-去年同期营收）/去年同期营收*100%")),
        rangeEntry("netProfitGrowthRatio", QVLocalizedString("净利润增长率") + pct, "", "2", true,
                   QVLocalizedString("（当期净利润-去年同期净利润）/去年同期净利润*100%，如果去年同期净利润为负则不计算")),
        rangeEntry("roe", QVLocalizedString("净资产收益率") + pct, "", "2", true, QVLocalizedString("净利润/平均净资产*100%，衡量公司近一年运用自有资本的效率")),
        rangeEntry("roa", QVLocalizedString("总资产收益率") + pct, "", "2", true,
                   QVLocalizedString("净利润/平均总资产*100%，衡量公司近1年收益能力的指标，常与净资产收益率结合使用")),
    };
}

// Hong Kong loses the exchange condition and the US the circulating market value; A-shares keep
// the full set. An unknown market gives an empty catalogue, though the full list has been built by
// then.
QVStrategyCatalogue QVStrategyShareInfo::getSotckPickerBaseConditonsWithMarketType(uint m)
{
    const QVStrategyCatalogue all = stockPickerBaseConditionsWithMarketType(m);
    switch (m) {
    case 0: return entriesByKeys(all, catalogueKeys(all, {QStringLiteral("exchangeCode")}));
    case 1: return entriesByKeys(all, catalogueKeys(all, {}));
    case 2: return entriesByKeys(all, catalogueKeys(all, {QStringLiteral("comShsVal")}));
    default: return {};
    }
}

// The ids, their order and nearly all settings are the same for each market; the market only
// changes the digits of the last price and the index named in the beta text.
QVStrategyCatalogue QVStrategyShareInfo::stockPickerMarketConditionsWithMarketType(uint m)
{
    const QString pct = QStringLiteral("%");
    // Hong Kong prices take 3 decimals, A-shares 2 and the rest 4.
    const char* priceDigits = m == 0 ? "3" : m == 1 ? "2" : "4";
    const QString wan = QStringLiteral("(%1)").arg(QVLocalizedString("万"));
    QString beta = QVLocalizedString("表示股票相对于%@走势的方向性和价格波动情况。Beta=2，表示指数上涨1%%，股票同向上涨2%%；Beta=-3，表示指数上涨1%%，股票反向下跌-3%%");
    // The text is written like a format string but never goes through a formatter, so the index
    // name is put in and the doubled percent signs are halved by hand. Without this step the user
    // would read "1%%" instead of "1%".
    beta.replace(QStringLiteral("%@"), betaIndexName(m)).replace(QStringLiteral("%%"), QStringLiteral("%"));
    const QList<Item> highs{catalogueItem(QVLocalizedString("不限"), ""),        catalogueItem(QVLocalizedString("10日新高"), "d10"),
                            catalogueItem(QVLocalizedString("20日新高"), "d20"),  catalogueItem(QVLocalizedString("30日新高"), "d30"),
                            catalogueItem(QVLocalizedString("60日新高"), "d60"),  catalogueItem(QVLocalizedString("120日新高"), "d120"),
                            catalogueItem(QVLocalizedString("250日新高"), "d250"), catalogueItem(QVLocalizedString("历史新高"), "all")};
    const QString payoutTip = QVLocalizedString("派息比率=上年末每股派息/上年末每股盈利。派息比率是指公司从盈利中用了多少来派息；一般来说，发展成熟的企业会做更多派息");
    const QString payoutTtmTip = QVLocalizedString("派息比率TTM=近12个月内每股派息/近12个月内每股盈利。派息比率是指公司从盈利中用了多少来派息；一般来说，发展成熟的企业会做更多派息;");
    return {
        choiceEntry("newHighestPrice", QVLocalizedString("股价新高"), 0, highs, QStringLiteral("")),
        rangeEntry("lastPrice", QVLocalizedString("最新价"), "", priceDigits, false, QStringLiteral("")),
        rangeEntry("speed", QVLocalizedString("涨速") + pct, "", "2", true, QVLocalizedString("近5分钟涨跌幅")),
        rangeEntry("highAndLowLimited", QVLocalizedString("涨跌幅"), "", "2", true, QStringLiteral("")),
        rangeEntry("volume", QVLocalizedString("成交量(万)"), "10000", "2", false, QStringLiteral("")),
        rangeEntry("turnOver", QVLocalizedString("成交额(万)"), "10000", "2", false, QStringLiteral("")),
        rangeEntry("swing", QVLocalizedString("振幅") + pct, "", "2", false, QStringLiteral("")),
        rangeEntry("turnOverRatio", QVLocalizedString("换手率") + pct, "", "2", false, QVLocalizedString("成交量/股本*100%")),
        rangeEntry("avgTurnoverRate", QVLocalizedString("3日平均换手%"), "", "2", false),
        rangeEntry("payoutRatio", QVLocalizedString("派息比率") + pct, "", "2", false, payoutTip),
        rangeEntry("payoutRatioTTM", QVLocalizedString("派息比率") + QStringLiteral("ᵀᵀᴹ %"), "", "2", false, payoutTtmTip),
        rangeEntry("highAndLowLimitedWeek", QVLocalizedString("1周涨幅") + pct, "", "2", true),
        rangeEntry("highAndLowLimitedMonth", QVLocalizedString("1月涨幅") + pct, "", "2", true),
        rangeEntry("highAndLowLimited3Month", QVLocalizedString("3月涨幅") + pct, "", "2", true),
        rangeEntry("highAndLowLimited6Month", QVLocalizedString("6月涨幅") + pct, "", "2", true),
        rangeEntry("highAndLowLimitedYear", QVLocalizedString("1年涨幅") + pct, "", "2", true),
        rangeEntry("highAndLowLimitedThisYear", QVLocalizedString("今年涨幅") + pct, "", "2", true),
        rangeEntry("beta", QVLocalizedString("Beta值"), "", "2", true, beta),
        rangeEntry("mainFundFlowIn", QVLocalizedString("主力净流入") + wan, "10000", "2", true, QStringLiteral("")),
        rangeEntry("fundFlowIn", QVLocalizedString("资金流入") + wan, "10000", "2", true, QStringLiteral("")),
        rangeEntry("upnday", QVLocalizedString("连涨天数"), "", "0", false),
        rangeEntry("downnday", QVLocalizedString("连跌天数"), "", "0", false),
        rangeEntry("volatility", QVLocalizedString("波动率%"), "", "2", false),
    };
}

// The argument is unsigned, so a negative number passed in turns into a very large one and is
// refused by the same test. For valid markets no id is left out, and the pass through
// entriesByKeys() only drops entries that report themselves empty.
QVStrategyCatalogue QVStrategyShareInfo::getSotckPickerMarketConditonsWithMarketType(uint m)
{
    if (m > 2)
        return {};
    const QVStrategyCatalogue all = stockPickerMarketConditionsWithMarketType(m);
    return entriesByKeys(all, catalogueKeys(all, {}));
}

// The technical conditions don't depend on the market. Five of them have a flat list of choices;
// BOLL has two levels, first a period and then a band event.
QVStrategyCatalogue QVStrategyShareInfo::getSotckPickerTechniqueConditons()
{
    const QString ma = QStringLiteral("MA"), ema = QStringLiteral("EMA");
    const QString over = QVLocalizedString("超买"), under = QVLocalizedString("超卖");
    const QList<Item> rsi{Item::dropDownItemWithTitle(QVLocalizedString("不限"), QString()),
                          catalogueItem(QStringLiteral(">80(%1)").arg(over), "rsi12_u80"),
                          catalogueItem(QStringLiteral(">50(%1)").arg(over), "rsi12_u50"),
                          catalogueItem(QStringLiteral("<50(%1)").arg(under), "rsi12_l50"),
                          catalogueItem(QStringLiteral("<20(%1)").arg(under), "rsi12_l20")};
    const QList<Item> macd{Item::dropDownItemWithTitle(QVLocalizedString("不限"), QString()), catalogueItem(QVLocalizedString("金叉(DIF上穿DEA)"), "gc"),
                           catalogueItem(QVLocalizedString("死叉(DIF下穿DEA)"), "dc")};
    // The same four events hang under each of the four periods, which makes 16 period and event
    // pairs. An event id such as "cau" is therefore only unique together with its period.
    const QList<Item> bands{catalogueItem(QVLocalizedString("涨穿上轨"), "cau"), catalogueItem(QVLocalizedString("跌穿中轨"), "cbm"),
                            catalogueItem(QVLocalizedString("涨穿中轨"), "cam"), catalogueItem(QVLocalizedString("跌穿下轨"), "cbl")};
    QList<Item> boll{Item::dropDownItemWithTitle(QVLocalizedString("不限"), QString())};
    for (const char* period : {"10", "20", "50", "60"})
        boll << Item::dropDownItemWithTitle(QStringLiteral("MA") + QString::fromLatin1(period), QString::fromLatin1(period), bands);
    const QList<Item> kdj{Item::dropDownItemWithTitle(QVLocalizedString("不限"), QString()), catalogueItem(QVLocalizedString("金叉"), "kdj_gc"),
                          catalogueItem(QVLocalizedString("死叉"), "kdj_dc")};
    const QString empty = QStringLiteral("");
    return {choiceEntry("ma", ma, 0, averageItems(ma, false), empty),
            choiceEntry("ema", ema, 0, averageItems(ema, true), empty),
            choiceEntry("rsi", QStringLiteral("RSI"), 0, rsi, empty),
            choiceEntry("macd", QStringLiteral("MACD"), 0, macd, empty),
            choiceEntry("boll", QStringLiteral("BOLL"), 1, boll, empty),
            choiceEntry("kdj", QStringLiteral("KDJ"), 0, kdj, empty)};
}

// Groups the technical conditions by chart period: each of the five periods carries the full set
// of six as sub-entries. The period entries have neither choices nor a range themselves; they only
// group.
QVStrategyCatalogue QVStrategyShareInfo::getTechniqueInfoArr()
{
    const QVStrategyCatalogue technical = getSotckPickerTechniqueConditons();
    QVStrategyCatalogue cycles;
    // The rows stand in display order, from 30 minutes to a month, and the ids don't rise with
    // them, so sorting by id would change the order on screen. The names are only marked for
    // translation here and looked up in the loop, at the time of the call.
    const std::pair<const char*, const char*> table[] = {{"8", QT_TRID_NOOP("30分")}, {"9", QT_TRID_NOOP("60分")},
                                                         {"2", QT_TRID_NOOP("日K")},  {"3", QT_TRID_NOOP("周K")},
                                                         {"4", QT_TRID_NOOP("月K")}};
    for (const auto& [id, name] : table) {
        Entry e;
        e.conditionId = QString::fromLatin1(id);
        e.name = QVLocalizedString(name);
        // The set is built once, before the loop, and each period gets its own copy of the list.
        e.subEntries = technical;
        cycles << e;
    }
    return cycles;
}

// The list starts with the "all" choice, even when the market is unknown or the services have no
// board list, so the menu never comes out empty.
QList<QVDropDownMenuItem> QVStrategyShareInfo::getIndustryOrConceptArrayWithMarketType(uint m, bool isIndustry)
{
    QList<Item> items{catalogueItem(QVLocalizedString("全部"), "")};
    const QString key = boardListKey(m, isIndustry);
    if (key.isEmpty())
        return items;
    const std::optional<QVariantList> boards = qv::SecurityServices::current()->marketBoardList(key);
    // A missing list isn't reported to the caller; it looks the same as a market without boards.
    if (!boards)
        return items;
    for (const QVariant& v : *boards) {
        // An element that isn't a map converts to an empty one and is skipped, so it doesn't leave
        // a blank row.
        const QVariantMap board = v.toMap();
        if (board.isEmpty())
            continue;
        // Concept boards are read with the same two field names as industries; the title comes
        // from "industryName" in both cases. The security code becomes the id of the choice.
        items << Item::dropDownItemWithTitle(board.value(QStringLiteral("industryName")).toString(),
                                             board.value(QStringLiteral("securityCode")).toString());
    }
    return items;
}
