/*
 * Decides which columns each kind of market list shows, in what order and how wide, and keeps the
 * user's own arrangement. The constructor turns the static catalogue into localized column maps,
 * and the default sets are lists of identifiers looked up in them. On reading,
 * getColumnsWithColumnsType takes the defaults of a type and lays the stored order and widths over
 * them, but only while both hold the same identifiers. Saving applies the same test, writes under
 * the type's preference key and then posts a notification.
 */
#include "models/market/QVTableViewColumnsManager.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"

#include <QSet>

#include <algorithm>

namespace {

// R and C put a right or centre alignment into the column map. N puts no alignment key there at
// all, so a reader must cope with the key being absent.
enum class Align { N, R, C };

// The identifier links the catalogue, the default sets and the saved arrangements, so renaming one
// makes every saved arrangement that holds the old name be refused. Comparison is case-sensitive:
// "hkTurnOverRatio" (AH list) and "hkTurnoverRatio" (ADR list) are two separate entries with their
// own titles. Identifiers are read as Latin-1 and must stay plain ASCII; titles need not.
struct Definition {
    const char* identifier;
    const char* title; // simplified-Chinese wording, looked up when the catalogue is built
    int width;
    Align align;
    bool ttm; // the looked-up title followed by "ᵀᵀᴹ"
};

// The catalogue, in order.
const Definition kCatalogue[] = {
        {"num", "序号", 60, Align::N, false},
        {"securityCode", "代码", 86, Align::N, false},
        {"name", "名称", 170, Align::N, false},
        {"remarkNote", "备注", 170, Align::N, false},
        {"lastPrice", "最新价", 86, Align::N, false},
        {"highAndLow", "涨跌额", 86, Align::N, false},
        {"highAndLowLimited", "涨跌幅", 86, Align::N, false},
        {"midPrice", "中间价", 86, Align::N, false},
        {"bidPrice", "买一价", 86, Align::N, false},
        {"askPrice", "卖一价", 86, Align::N, false},
        {"bidVol", "买一量", 86, Align::N, false},
        {"askVol", "卖一量", 86, Align::N, false},
        {"volume", "成交量", 86, Align::N, false},
        {"turnOver", "成交额", 86, Align::N, false},
        {"openPrice", "今开", 86, Align::N, false},
        {"highPrice", "最高", 86, Align::N, false},
        {"lowPrice", "最低", 86, Align::N, false},
        {"preClosePrice", "昨收", 86, Align::N, false},
        {"swing", "振幅", 86, Align::N, false},
        {"speed", "涨速", 86, Align::N, false},
        {"relativeRatio", "量比", 86, Align::N, false},
        {"entrustRatio", "委比", 86, Align::N, false},
        {"turnOverRatio", "换手率", 86, Align::N, false},
        {"avgTurnoverRate", "3日平均换手率", 86, Align::N, false},
        {"totShr", "总股本", 86, Align::N, false},
        {"floatMarketCap", "流通市值", 86, Align::N, false},
        {"totalMarketCap", "总市值", 86, Align::N, false},
        {"PE", "静态市盈率", 86, Align::N, false},
        {"peTtm", "市盈率ᵀᵀᴹ", 86, Align::N, false},
        {"peg", "PEG", 86, Align::N, false},
        {"pbNew", "市净率MRQ", 86, Align::N, false},
        {"dividendRatio", "股息率", 86, Align::N, false},
        {"dividendRatioTTM", "股息率", 86, Align::N, true},
        {"currentRatio", "流动比率", 86, Align::N, false},
        {"quickRatio", "速动比率", 86, Align::N, false},
        {"epsTTM", "每股收益", 86, Align::N, true},
        {"cfps", "每股现金流", 86, Align::N, false},
        {"assetsLiabilityRatio", "资产负债率", 86, Align::N, false},
        {"mainGrossProfitRatio", "主营毛利率", 86, Align::N, false},
        {"saleNetProfitRatio", "销售净利率", 86, Align::N, false},
        {"revenueGrowthRatio", "营收增长率", 86, Align::N, false},
        {"netProfitGrowthRatio", "净利润增长率", 86, Align::N, false},
        {"roe", "净资产收益率", 86, Align::N, false},
        {"roa", "总资产收益率", 86, Align::N, false},
        {"highAndLowLimitedWeek", "1周涨幅", 86, Align::N, false},
        {"highAndLowLimitedMonth", "1月涨幅", 86, Align::N, false},
        {"highAndLowLimited3Month", "3月涨幅", 86, Align::N, false},
        {"highAndLowLimited6Month", "6月涨幅", 86, Align::N, false},
        {"highAndLowLimitedYear", "1年涨幅", 86, Align::N, false},
        {"highAndLowLimitedThisYear", "今年涨幅", 86, Align::N, false},
        {"beta", "Beta值", 86, Align::N, false},
        {"upnday", "连涨天数", 86, Align::N, false},
        {"downnday", "连跌天数", 86, Align::N, false},
        {"industryName", "行业", 100, Align::N, false},
        {"listingDate", "上市日期", 100, Align::N, false},
        {"bfLastPrice", "盘前最新价", 86, Align::N, false},
        {"bfQuoteChange", "盘前涨跌幅", 86, Align::N, false},
        {"bfUpsAndDowns", "盘前涨跌额", 86, Align::N, false},
        {"afLastPrice", "盘后最新价", 86, Align::N, false},
        {"afPreClosePrice", "盘后涨跌幅", 86, Align::N, false},
        {"afUpsAndDowns", "盘后涨跌额", 86, Align::N, false},
        {"marginFinance", "融资保证金率", 100, Align::N, false},
        {"marginRatio", "融券保证金率", 100, Align::N, false},
        {"interestRate", "融券参考利率", 100, Align::N, false},
        {"dailyIncrement", "日增仓", 86, Align::N, false},
        {"preSettle", "昨结价", 86, Align::N, false},
        {"payoutRatio", "派息比率", 86, Align::N, false},
        {"payoutRatioTTM", "派息比率", 86, Align::N, true},
        {"expireDate", "到期日", 100, Align::N, false},
        {"premiumOrDiscount", "高/低水", 86, Align::N, false},
        {"hkSecurityCode", "H代码", 86, Align::N, false},
        {"hkSecurityName", "H名称", 170, Align::N, false},
        {"premiumLimited", "溢价率H/A%", 86, Align::N, false},
        {"hkLastPrice", "H最新价", 86, Align::N, false},
        {"hkHighAndLowLimited", "H涨跌幅%", 86, Align::N, false},
        {"hkHighAndLow", "H涨跌额", 86, Align::N, false},
        {"hkTurnOverRatio", "H换手率%", 86, Align::N, false},
        {"ashareSecurityCode", "A代码", 86, Align::N, false},
        {"ashareSecurityName", "A名称", 170, Align::N, false},
        {"ashareLastPrice", "A最新价", 86, Align::N, false},
        {"ashareHighAndLowLimited", "A涨跌幅", 86, Align::N, false},
        {"ashareHighAndLow", "A涨跌额", 86, Align::N, false},
        {"ashareTurnOverRatio", "A换手率%", 86, Align::N, false},
        {"highAndLowLimitedToHk", "较港股升跌%", 110, Align::R, false},
        {"highAndLowToHk", "较港股升跌", 86, Align::R, false},
        {"hkTurnoverRatio", "H换手率", 86, Align::R, false},
        {"hkTotalMarketCap", "H总市值", 86, Align::R, false},
        {"usSecurityCode", "ADR代码", 86, Align::R, false},
        {"usHighAndLow", "ADR涨跌额", 86, Align::R, false},
        {"status", "状态", 86, Align::R, false},
        {"premium", "溢价", 86, Align::R, false},
        {"leverage", "有效杠杆", 86, Align::R, false},
        {"impliedVolatili", "引伸波幅", 110, Align::R, false},
        {"warrantType", "类型", 86, Align::R, false},
        {"upperStrike", "上限价", 86, Align::R, false},
        {"lowerStrike", "下限价", 86, Align::R, false},
        {"nearUpperStrike", "距上限价", 86, Align::R, false},
        {"nearLowerStrike", "距下限价", 86, Align::R, false},
        {"breakevenPoint", "打和点", 86, Align::R, false},
        {"dueDate", "到期日", 110, Align::R, false},
        {"leverageRatio", "杠杆比率", 86, Align::R, false},
        {"priceInOut", "价内价外", 86, Align::R, false},
        {"recoveryPrice", "收回价", 86, Align::R, false},
        {"recoveryPriceRate", "距收回价", 86, Align::R, false},
        {"exchangePrice", "换股价", 86, Align::R, false},
        {"exchangeRate", "换股比率%", 86, Align::R, false},
        {"streetGoodRatio", "街货占比", 86, Align::R, false},
        {"issuer", "发行人", 110, Align::R, false},
        {"usLastPrice", "ADR最新价", 86, Align::R, false},
        {"usHighAndLowLimited", "ADR涨跌幅%", 110, Align::R, false},
        {"strikePrice", "行权价", 86, Align::C, false},
        {"effectiveGearing", "实际杠杆", 86, Align::R, false},
        {"openInterest", "未平仓数", 86, Align::R, false},
        {"impliedVolatility", "隐含波动", 86, Align::R, false},
        {"delta", "Delta", 86, Align::R, false},
        {"gamma", "Gamma", 86, Align::R, false},
        {"vega", "Vega", 86, Align::R, false},
        {"theta", "Theta", 86, Align::R, false},
        {"rho", "Rho", 86, Align::R, false},
        {"intrinsicValue", "内在价值", 86, Align::R, false},
        {"timeValue", "时间价值", 86, Align::R, false},
        {"overnightLastPrice", "夜盘最新价", 86, Align::N, false},
        {"overnightHighAndLow", "夜盘涨跌额", 86, Align::N, false},
        {"overnightHighAndLowLimited", "夜盘涨跌幅", 86, Align::N, false},
        {"overnightBidPrice", "夜盘买一价", 86, Align::N, false},
        {"overnightAskPrice", "夜盘卖一价", 86, Align::N, false},
        {"overnightBidVol", "夜盘买一量", 86, Align::N, false},
        {"overnightAskVol", "夜盘卖一量", 86, Align::N, false},
        {"overnightVolume", "夜盘成交量", 86, Align::N, false},
        {"overnightTurnOver", "夜盘成交额", 86, Align::N, false},
        {"preIpoHighLowLimited", "暗盘涨跌幅", 86, Align::N, false},
        {"preIpoHighLowLimitedHighest", "暗盘最高涨幅", 110, Align::N, false},
        {"closeChg", "首日涨跌幅", 86, Align::N, false},
        {"openChg", "首日开盘涨跌幅", 110, Align::N, false},
        {"entranceFee", "入场费", 86, Align::N, false},
        {"ipoStockIncome", "一手打新收益", 110, Align::N, false},
        {"successRate", "一手中签率", 86, Align::N, false},
        {"subscriptionRate", "认购倍数", 86, Align::N, false},
        {"ipoInitialPrice", "最终发行价", 86, Align::N, false},
        {"rangeOfTheIpoPrice", "定价范围", 110, Align::N, false},
        {"proportionOfCorners", "基石认购比例", 110, Align::N, false},
        {"rasingMoney", "集资额", 86, Align::N, false},
        {"marketCode", "上市板块", 86, Align::N, false},
        {"industryCode", "行业板块", 86, Align::N, false},
        {"sponsor", "保荐人", 86, Align::N, false},
        {"newHighestPrice", "股价新高", 86, Align::N, false},
        {"mainFundFlowIn", "主力净流入", 86, Align::N, false},
        {"fundFlowIn", "资金净流入", 86, Align::N, false},
        {"aum", "资产规模", 100, Align::N, false},
        {"expenseRatio", "费率", 90, Align::N, false},
        {"oneMonthPerformanceRolling", "近1个月收益%", 105, Align::N, false},
        {"threeMonthPerformanceRolling", "近3个月收益%", 105, Align::N, false},
        {"ytdPerformanceRolling", "年初至今收益%", 110, Align::N, false},
        {"fundInceptionDate", "成立日期", 100, Align::N, false},
};

QStringList ids(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* id : list)
        out << QString::fromLatin1(id);
    return out;
}

// The 49 columns that several other sets are built on. Adding or removing one here also changes
// the optional, overnight, picker and financing sets, and arrangements saved for all of them stop
// matching: 49 stored columns against 50 defaults count as changed, and the user gets the default
// order and widths back.
const QStringList& ordinaryIds()
{
    // Built once, on the first call, and returned by reference. ordinaryWith works on a copy, so
    // its insertions never reach this list.
    static const QStringList list = ids(
        {"num", "securityCode", "name", "lastPrice", "highAndLow", "highAndLowLimited", "bidPrice", "askPrice", "bidVol",
         "askVol", "volume", "turnOver", "openPrice", "highPrice", "lowPrice", "preClosePrice", "swing", "speed",
         "relativeRatio", "entrustRatio", "turnOverRatio", "avgTurnoverRate", "totShr", "floatMarketCap", "totalMarketCap",
         "peTtm", "peg", "pbNew", "dividendRatioTTM", "currentRatio", "quickRatio", "assetsLiabilityRatio",
         "mainGrossProfitRatio", "saleNetProfitRatio", "revenueGrowthRatio", "netProfitGrowthRatio", "roe", "roa",
         "highAndLowLimitedWeek", "highAndLowLimitedMonth", "highAndLowLimited3Month", "highAndLowLimited6Month",
         "highAndLowLimitedYear", "highAndLowLimitedThisYear", "beta", "upnday", "downnday", "industryName",
         "listingDate"});
    return list;
}

// The ordinary set with runs of identifiers inserted after given identifiers.
QStringList ordinaryInserting(const QList<std::pair<const char*, QStringList>>& after)
{
    // Only the ordinary identifiers are tried as anchors, not the inserted ones, so a run can't be
    // hung on a column that another run brings in. A run whose anchor is not in the ordinary set
    // is dropped without notice. Two runs with the same anchor follow each other in the order
    // given.
    QStringList out;
    for (const QString& id : ordinaryIds()) {
        out << id;
        for (const auto& [anchor, inserted] : after)
            if (id == QLatin1String(anchor))
                out << inserted;
    }
    return out;
}

// An element that is not a map, or has no identifier, gives an empty string. That matches no
// default column, so an arrangement holding such an element fails the comparison with the
// defaults.
QString identifierOf(const QVariant& element)
{
    return element.toMap().value(QVTableViewColumnsManager::kIdentifier).toString();
}

} // namespace

int QVTableViewColumnsManager::defaultWidthOf(const QString& identifier)
{
    // Searches the static table, not the loaded columns, so it gives the catalogue width even
    // where a set changes it: "exchangePrice" is 86 here although the ADR set makes it 120. An
    // unknown identifier gives 0, which callers must not take for a real width.
    for (const Definition& d : kCatalogue)
        if (identifier == QLatin1String(d.identifier))
            return d.width;
    return 0;
}

QVTableViewColumnsManager::QVTableViewColumnsManager(QObject* parent) : QObject(parent)
{
    loadColumnInfoes();
}

QVTableViewColumnsManager::~QVTableViewColumnsManager() = default;

// Titles are translated here and then kept, so after a change of language they stay in the old one
// until this runs again.
void QVTableViewColumnsManager::loadColumnInfoes()
{
    static const QString kTtm = QStringLiteral("\u1D40\u1D40\u1D39");
    // Both containers are emptied first, so that a repeated call rebuilds the catalogue and does
    // not append every identifier to m_order a second time.
    m_columnInfoMap.clear();
    m_order.clear();
    for (const Definition& d : kCatalogue) {
        Column c;
        const QString id = QString::fromLatin1(d.identifier);
        // The wording is looked up without the suffix, which is added afterwards. "dividendRatio"
        // and "dividendRatioTTM" therefore share one translation entry and differ only in the
        // three raised letters. "peTtm" has the letters in its own wording and its flag off;
        // turning the flag on would show them twice.
        QString title = QVLocalizedString(d.title);
        if (d.ttm)
            title += kTtm;
        c.insert(kIdentifier, id);
        c.insert(kTitleKey, title);
        c.insert(kCurrentWidth, d.width);
        // Only R and C write a key, and getColumnsWithColumnsType copies the alignment only when
        // it is there.
        if (d.align == Align::R)
            c.insert(kAligmentKey, kAlignRight);
        else if (d.align == Align::C)
            c.insert(kAligmentKey, kAlignCenter);
        m_columnInfoMap.insert(id, c);
        m_order << id;
    }
}

// Returns copies in the order of the identifiers, so a caller may alter its columns without
// touching the catalogue, as defaultADRColumns does.
QVTableViewColumnsManager::Columns QVTableViewColumnsManager::columnsOf(const QStringList& identifiers) const
{
    Columns out;
    out.reserve(identifiers.size());
    for (const QString& id : identifiers) {
        const auto it = m_columnInfoMap.constFind(id);
        // An identifier missing from the catalogue is skipped silently. A misspelt name in a
        // default set shows up only as a missing column, never as an error.
        if (it != m_columnInfoMap.constEnd() && !it->isEmpty())
            out.append(*it);
    }
    return out;
}

QVTableViewColumnsManager::Columns QVTableViewColumnsManager::ordinaryWith(const QStringList& inserted) const
{
    QStringList list = ordinaryIds();
    // Position 3 is just behind "num", "securityCode" and "name", and adding i keeps the given
    // order. With "marginFinance", "marginRatio" and "interestRate" the three land at 3, 4 and 5,
    // and "lastPrice" moves from 3 to 6. The fixed position relies on those three columns leading
    // the ordinary set.
    for (int i = 0; i < inserted.size(); ++i)
        list.insert(3 + i, inserted.at(i));
    return columnsOf(list);
}

QVTableViewColumnsManager::Columns QVTableViewColumnsManager::defaultColumns() const { return columnsOf(ordinaryIds()); }

// The ordinary 49 plus seven: the remark right after the name, and six "bf" and "af" columns
// between "avgTurnoverRate" and "totShr", which makes 56.
QVTableViewColumnsManager::Columns QVTableViewColumnsManager::defaultOptionalColumns() const
{
    return columnsOf(ordinaryInserting(
        {{"name", ids({"remarkNote"})},
         {"avgTurnoverRate",
          ids({"bfLastPrice", "bfQuoteChange", "bfUpsAndDowns", "afLastPrice", "afPreClosePrice", "afUpsAndDowns"})}}));
}

// The nine overnight columns come between "name" and the regular "lastPrice"; the regular quote
// columns all stay, which makes 58.
QVTableViewColumnsManager::Columns QVTableViewColumnsManager::defaultUSOverNightTradingColumns() const
{
    return columnsOf(ordinaryInserting(
        {{"name", ids({"overnightLastPrice", "overnightHighAndLowLimited", "overnightHighAndLow", "overnightBidPrice",
                       "overnightAskPrice", "overnightBidVol", "overnightAskVol", "overnightVolume", "overnightTurnOver"})}}));
}

// Five anchors bring in eight columns, 57 in all. The order of the pairs has no effect as each
// anchor is different; the ordinary set decides where each run lands. Around the valuation columns
// the result reads "totalMarketCap", "PE", "peTtm", "peg", "pbNew", "dividendRatio",
// "dividendRatioTTM".
QVTableViewColumnsManager::Columns QVTableViewColumnsManager::defaultPickerColumnInfoes() const
{
    return columnsOf(ordinaryInserting({{"avgTurnoverRate", ids({"payoutRatio", "payoutRatioTTM"})},
                                        {"totalMarketCap", ids({"PE"})},
                                        {"pbNew", ids({"dividendRatio"})},
                                        {"quickRatio", ids({"epsTTM", "cfps"})},
                                        {"beta", ids({"mainFundFlowIn", "fundFlowIn"})}}));
}

QVTableViewColumnsManager::Columns QVTableViewColumnsManager::defaultHKFinancingColumns() const
{
    return ordinaryWith(ids({"marginFinance"}));
}

QVTableViewColumnsManager::Columns QVTableViewColumnsManager::defaultUSFinancingColumns() const
{
    return ordinaryWith(ids({"marginFinance", "marginRatio", "interestRate"}));
}

QVTableViewColumnsManager::Columns QVTableViewColumnsManager::defaultUSSecuritiesLoanColumns() const
{
    return ordinaryWith(ids({"marginRatio", "interestRate"}));
}

QVTableViewColumnsManager::Columns QVTableViewColumnsManager::defaultAllIndexColumns() const
{
    return columnsOf(ids({"num", "securityCode", "name", "lastPrice", "highAndLow", "highAndLowLimited", "volume",
                          "turnOver", "openPrice", "preClosePrice", "highPrice", "lowPrice", "peTtm", "pbNew", "swing",
                          "speed", "totalMarketCap"}));
}

// "issuer" is the same catalogue entry as in the warrant set, so changing its title, width or
// alignment in the catalogue affects both lists.
QVTableViewColumnsManager::Columns QVTableViewColumnsManager::defaultRelatedETFColumns() const
{
    return columnsOf(ids({"num", "securityCode", "name", "lastPrice", "highAndLow", "highAndLowLimited", "volume",
                          "turnOver", "dividendRatio", "oneMonthPerformanceRolling", "threeMonthPerformanceRolling",
                          "ytdPerformanceRolling", "aum", "totalMarketCap", "expenseRatio", "issuer",
                          "fundInceptionDate"}));
}

QVTableViewColumnsManager::Columns QVTableViewColumnsManager::defaultUSFuturesColumns() const
{
    return columnsOf(ids({"num", "securityCode", "name", "lastPrice", "highAndLow", "highAndLowLimited", "bidPrice",
                          "askPrice", "bidVol", "askVol", "volume", "openInterest", "dailyIncrement", "openPrice",
                          "preClosePrice", "highPrice", "lowPrice", "preSettle", "expireDate"}));
}

// Holds the 19 columns of the US futures set plus "premiumOrDiscount", "turnOver", "swing" and
// "entrustRatio", in an order of its own. A column meant for both futures lists has to be added in
// both functions.
QVTableViewColumnsManager::Columns QVTableViewColumnsManager::defaultHKFuturesColumns() const
{
    return columnsOf(ids({"num", "securityCode", "name", "lastPrice", "highAndLow", "highAndLowLimited",
                          "premiumOrDiscount", "bidPrice", "askPrice", "bidVol", "askVol", "volume", "turnOver",
                          "openInterest", "dailyIncrement", "openPrice", "highPrice", "lowPrice", "preClosePrice",
                          "preSettle", "expireDate", "swing", "entrustRatio"}));
}

// A row here stands for two securities, so the code, name and price columns use the "hk" and
// "ashare" identifiers. The plain "securityCode", "name" and "lastPrice" are absent, and code that
// looks for those identifiers finds nothing in this set.
QVTableViewColumnsManager::Columns QVTableViewColumnsManager::defaultAHColumns() const
{
    return columnsOf(ids({"num", "hkSecurityCode", "hkSecurityName", "premiumLimited", "hkLastPrice",
                          "hkHighAndLowLimited", "hkHighAndLow", "hkTurnOverRatio", "totalMarketCap",
                          "ashareSecurityCode", "ashareSecurityName", "ashareLastPrice", "ashareHighAndLowLimited",
                          "ashareHighAndLow", "ashareTurnOverRatio"}));
}

QVTableViewColumnsManager::Columns QVTableViewColumnsManager::defaultADRColumns() const
{
    Columns columns = columnsOf(ids({"num", "hkSecurityCode", "hkSecurityName", "highAndLowLimitedToHk",
                                     "highAndLowToHk", "hkLastPrice", "hkHighAndLowLimited", "hkHighAndLow",
                                     "hkTurnoverRatio", "hkTotalMarketCap", "usSecurityCode", "exchangePrice",
                                     "usLastPrice", "usHighAndLowLimited", "usHighAndLow", "exchangeRate"}));
    // The ADR list's converted price has an entry of its own (the warrant lists' "exchangePrice"
    // is the conversion price).
    for (Column& c : columns)
        if (c.value(kIdentifier).toString() == QLatin1String("exchangePrice")) {
            // Changes only this set's copy, so the warrant set keeps the catalogue title and width
            // 86. Because the change is part of the defaults, the title also holds for a stored
            // arrangement, whose titles are taken from the defaults; a stored width still wins
            // over 120.
            c.insert(kTitleKey, QVLocalizedString("ADR换算价") + QStringLiteral("(HKD)"));
            c.insert(kCurrentWidth, 120);
            c.insert(kAligmentKey, kAlignRight);
        }
    return columns;
}

// Uses "impliedVolatili", which is a different entry from the "impliedVolatility" of the option
// set, with another title and a width of 110 instead of 86. "strikePrice" is the one centred
// column of the catalogue.
QVTableViewColumnsManager::Columns QVTableViewColumnsManager::defaultWarrantColumns() const
{
    return columnsOf(ids({"num", "securityCode", "name", "lastPrice", "highAndLowLimited", "highAndLow", "status",
                          "bidPrice", "askPrice", "bidVol", "askVol", "volume", "turnOver", "swing", "premium",
                          "leverage", "delta", "impliedVolatili", "warrantType", "strikePrice", "upperStrike",
                          "lowerStrike", "nearUpperStrike", "nearLowerStrike", "breakevenPoint", "dueDate",
                          "leverageRatio", "priceInOut", "recoveryPrice", "recoveryPriceRate", "exchangePrice",
                          "exchangeRate", "streetGoodRatio", "issuer"}));
}

// Has no "num", "securityCode" or "name" column, unlike the other sets, so nothing that handles
// this set may count on them being there.
QVTableViewColumnsManager::Columns QVTableViewColumnsManager::usOptionOptionColumnInfoes() const
{
    return columnsOf(ids({"bidPrice", "askPrice", "midPrice", "highAndLowLimited", "volume", "openInterest",
                          "impliedVolatility", "lastPrice", "highAndLow", "bidVol", "askVol", "effectiveGearing",
                          "premium", "delta", "gamma", "vega", "theta", "rho", "intrinsicValue", "timeValue"}));
}

// Derived from the set above, so a change there appears in both. The 20 columns run backwards:
// "timeValue" comes first and "bidPrice" last.
QVTableViewColumnsManager::Columns QVTableViewColumnsManager::usOptionOptionTColumnInfoes() const
{
    Columns c = usOptionOptionColumnInfoes();
    std::reverse(c.begin(), c.end());
    return c;
}

QVTableViewColumnsManager::Columns QVTableViewColumnsManager::defaultNewStockAnalyzerColumnInfoes() const
{
    return columnsOf(ids({"num", "securityCode", "name", "preIpoHighLowLimited", "preIpoHighLowLimitedHighest",
                          "closeChg", "openChg", "entranceFee", "ipoStockIncome", "successRate", "subscriptionRate",
                          "ipoInitialPrice", "rangeOfTheIpoPrice", "proportionOfCorners", "rasingMoney", "marketCode",
                          "industryCode", "sponsor", "listingDate"}));
}

// A type without a case, such as 3 or 5000, gets the ordinary set. A new type with columns of its
// own needs a case here and a key in getPreferenceKeyWithColumnType; otherwise it shares the
// ordinary list's columns or its stored arrangement.
QVTableViewColumnsManager::Columns QVTableViewColumnsManager::getDefaultColumnsWithColumnType(quint64 type) const
{
    switch (type) {
    case 1: return defaultOptionalColumns();
    case 2: return defaultAllIndexColumns();
    case 4: return defaultAHColumns();
    case 5: return defaultADRColumns();
    case 6: return defaultHKFinancingColumns();
    case 7: return defaultUSFinancingColumns();
    case 8: return defaultUSOnlyFinancingColumns();
    case 9: return defaultUSSecuritiesLoanColumns();
    case 10: return defaultUSOverNightTradingColumns();
    // Types 11 and 12 show the same columns but have separate preference keys, so each keeps its
    // own order and widths. The same goes for 13 and 14.
    case 11:
    case 12: return defaultUSFuturesColumns();
    case 13:
    case 14: return defaultHKFuturesColumns();
    case 15: return defaultWarrantColumns();
    case 16: return defaultPickerColumnInfoes();
    case 20: return defaultNewStockAnalyzerColumnInfoes();
    case 5001: return defaultRelatedETFColumns();
    case 10000: return usOptionOptionColumnInfoes();
    case 10100: return usOptionOptionTColumnInfoes();
    default: return defaultColumns();
    }
}

// Saved arrangements are stored under these strings, so the spelling must stay exactly as it is.
// With a changed string the old arrangement is no longer found and the list returns to its
// defaults.
QString QVTableViewColumnsManager::getPreferenceKeyWithColumnType(quint64 type)
{
    switch (type) {
    case 1: return QStringLiteral("QVMarketOptionalTableColumnsKey");
    case 2: return QStringLiteral("QVMarketIndexTableColumnsKey");
    case 4: return QStringLiteral("QVMarketHKAHTableColumnsKey");
    case 5: return QStringLiteral("QVMarketHKADRTableColumnsKey");
    case 6: return QStringLiteral("QVMarketHKFinancingColumnsKey");
    case 7: return QStringLiteral("QVMarketUSFinancingColumnsKey");
    case 8: return QStringLiteral("QVMarketUSOnlyFinancingColumnsKey");
    case 9: return QStringLiteral("QVMarketUSSecuritiesLoangColumnsKey");
    case 10: return QStringLiteral("QVMarketUSOverNightTradingColumnsKey");
    case 11: return QStringLiteral("QVMarketUSFuturesColumnsKey");
    case 12: return QStringLiteral("QVMarketUSFuturesRelatedColumnsKey");
    case 13: return QStringLiteral("QVMarketHKFuturesTableColumnsKey");
    case 14: return QStringLiteral("QVMarketHKFuturesRelatedColumnsKey");
    case 15: return QStringLiteral("QVFastWarrantTableColumnsKey");
    case 16: return QStringLiteral("QVStrategyStockPickerTableColumnsKey");
    case 20: return QStringLiteral("QVAnalyzerNewStockTableColumnsKey");
    // Both types read the same stored value but have different defaults. An arrangement of the 17
    // ETF columns therefore fits 5001, while for 5000, with its 49 ordinary columns, it fails the
    // comparison and the defaults are used.
    case 5000:
    case 5001: return QStringLiteral("QVStockRelatedETFTableColumnsKey");
    case 10000: return QStringLiteral("QVStrategyUSOptionColumnsNewKey");
    default: return QStringLiteral("QVMarketNormalTableColumnsKey");
    }
}

// Returns the raw stored value without checking it; getColumnsWithColumnsType does the checks on
// its type and content.
QVariant QVTableViewColumnsManager::getPreferInfoWithType(quint64 type)
{
    return QVPreferenceManager::getPreferenceValueByKey(getPreferenceKeyWithColumnType(type));
}

// Tells whether the given columns are a different set from the type's defaults. Another order or
// other widths do not count as a change, since those are what the user may arrange.
bool QVTableViewColumnsManager::judgeDefaultColumnsChangedWithPreferColumns(const QVariantList& columns,
                                                                          quint64 type) const
{
    const Columns defaults = getDefaultColumnsWithColumnType(type);
    if (columns.size() != defaults.size())
        return true;
    // With equal sizes, finding every default among the given identifiers is enough to prove the
    // sets equal. A duplicate can't slip through: 17 index columns with "name" twice hold at most
    // 16 different identifiers, so at least one default is missing and the answer is true.
    QSet<QString> given;
    for (const QVariant& element : columns)
        given.insert(identifierOf(element));
    for (const Column& d : defaults)
        if (!given.contains(d.value(kIdentifier).toString()))
            return true;
    return false;
}

// Only the order and the widths come from the stored arrangement; identifiers, titles and
// alignment come from the current defaults. A title saved in another language is therefore never
// shown again.
QVTableViewColumnsManager::Columns QVTableViewColumnsManager::getColumnsWithColumnsType(quint64 type) const
{
    const Columns defaults = getDefaultColumnsWithColumnType(type);
    const QVariant stored = getPreferInfoWithType(type);
    // Nothing stored, a value of another type and an empty map all mean that the user has no
    // arrangement, and the defaults are used.
    if (stored.typeId() != QMetaType::QVariantMap || stored.toMap().isEmpty())
        return defaults;
    const QVariant arrangement = stored.toMap().value(kColumnsInfoKey);
    if (arrangement.typeId() != QMetaType::QVariantList && arrangement.typeId() != QMetaType::QStringList)
        return defaults;
    const QVariantList elements = arrangement.toList();
    // After this test the stored elements are a reordering of the defaults, which is what lets the
    // loop below look each one up by identifier.
    if (elements.isEmpty() || judgeDefaultColumnsChangedWithPreferColumns(elements, type))
        return defaults;
    QHash<QString, Column> byId;
    for (const Column& d : defaults)
        byId.insert(d.value(kIdentifier).toString(), d);
    Columns out;
    for (const QVariant& element : elements) {
        const QVariantMap e = element.toMap();
        const Column r = byId.value(e.value(kIdentifier).toString());
        // A column whose title came out empty from the translation is left out. The count then
        // falls short, and the last line returns the defaults instead.
        if (r.value(kTitleKey).toString().isEmpty())
            continue;
        // Built field by field and not copied from the default, so an element stored without a
        // width gives a column without one; the catalogue width is not filled in.
        Column c;
        c.insert(kIdentifier, r.value(kIdentifier));
        if (e.contains(kCurrentWidth) && e.value(kCurrentWidth).isValid())
            c.insert(kCurrentWidth, e.value(kCurrentWidth));
        c.insert(kTitleKey, r.value(kTitleKey));
        if (r.contains(kAligmentKey))
            c.insert(kAligmentKey, r.value(kAligmentKey));
        out.append(c);
    }
    // All or nothing: a list that lost a column on the way is never returned half arranged.
    return out.size() == defaults.size() ? out : defaults;
}

// Saves under the manager's own type; the overload below takes any type.
void QVTableViewColumnsManager::saveTableColumnsPreferenceWithColumns(const QVariantList& columns)
{
    saveTableColumnsPreferenceWithColumns(columns, m_columnsType);
}

// A refused save returns silently, with no write and no notification, so the caller can't tell it
// from a successful one.
void QVTableViewColumnsManager::saveTableColumnsPreferenceWithColumns(const QVariantList& columns, quint64 type)
{
    if (columns.isEmpty() || m_columnsType == 5000)
        return;
    // The same test as on reading, so an arrangement that getColumnsWithColumnsType would turn
    // down never replaces a usable one.
    if (judgeDefaultColumnsChangedWithPreferColumns(columns, type))
        return;
    // Written before the notification, so an observer that reads the arrangement again when told
    // finds the new one. The elements are stored as given, inside a map under kColumnsInfoKey,
    // which is the form the reading side expects.
    QVPreferenceManager::setPreferenceValue(QVariantMap{{kColumnsInfoKey, columns}}, getPreferenceKeyWithColumnType(type));
    // Carries the manager as sender but not the type that was saved, so an observer has to work
    // out for itself whether its list is concerned.
    QVNotificationCenter::defaultCenter().postNotification(kUpdateColumnsNotify, this);
}

// Gives the form that the save and compare methods take. The columns are wrapped one by one
// because a typed list put whole into a QVariant would have its own type id, and the reading side
// accepts a QVariantList or a QStringList only.
QVariantList QVTableViewColumnsManager::toVariantList(const Columns& columns)
{
    QVariantList out;
    out.reserve(columns.size());
    for (const Column& c : columns)
        out.append(c);
    return out;
}
