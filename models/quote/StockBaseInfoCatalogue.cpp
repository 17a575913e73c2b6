/*
 * Maps a security to an ordered list of field codes, and each code to a label, a value text and a
 * colour. configurationKey picks a key from market, type and data type, and propertiesWithDataType
 * looks it up in one dictionary built on first use. getProperty pairs the label from labelKey with
 * the text from valueText, and colorType reads that pair back to compare its value with the
 * previous close or settlement. The numeric codes tie the lists and the switches together, so a
 * code must stand for the same field in each of them.
 */
#include "models/quote/StockBaseInfoCatalogue.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"

#include <cmath>

namespace qv {

namespace {

// Serves as output and as a marker: valueText compares the last price with it, and colorType takes
// a value equal to it as uncoloured. Changing the text affects both tests.
const QString kDash = QStringLiteral("--");

// Field values are read in single precision, as the quote servers' figures are meant.
float numberOf(const QString& text)
{
    // Single precision holds about seven significant digits, so 123456789 becomes 123456792. Codes
    // 2, 19, 41 and 2014 bypass this helper and read their counts in wider types.
    return float(textDoubleValue(text));
}

bool present(const QString& text)
{
    // Only emptiness is tested, so a text such as "--" counts as present and goes on to the number
    // parser.
    return !text.isEmpty();
}

QString price(const QVStockModel& m, const QString& text)
{
    // A zero passes this test and is formatted like any other price; fields where zero stands for
    // no value go through priceZeroAsDash instead.
    if (!present(text))
        return kDash;
    return KLineCommon::floatPriceToString(double(numberOf(text)), m.marketType(), m.stockType(), m.securityCode());
}

QString priceZeroAsDash(const QVStockModel& m, const QString& text)
{
    // The zero test works on the parsed number, so "0" and "0.000" both give the dash.
    if (!present(text) || numberOf(text) == 0.0f)
        return kDash;
    return price(m, text);
}

QString percent(const QString& text)
{
    // The received text is kept as it is, without rounding: "12.5" becomes "12.5%".
    return present(text) ? text + u'%' : kDash;
}

QString fourFigures(const QString& text)
{
    return KLineCommon::fourSignificantFigures((long double)numberOf(text));
}

QString twoDecimalsWithUnit(double number)
{
    return KLineCommon::changeValuePattern(number, 2);
}

QString date(const QString& text)
{
    // QString::replace edits in place, so the argument is copied first. "2024/06/21" becomes
    // "2024.06.21".
    QString out = text;
    return out.replace(u'/', u'.');
}

bool isUSOption(const QVStockModel& m)
{
    return CommonTools::isUSOptionTypeStockType(int(m.marketType()), int(m.stockType()));
}

bool isFutures(const QVStockModel& m)
{
    return CommonTools::isFuturesType(int(m.stockType()));
}

// A value that needs the full US quote level in the US market.
QString usLevelText(const QVStockModel& m, const QString& text, qint64 usHqPermission)
{
    // Levels 100 and 103 both give the dash in market 2. Other markets get the text unchanged,
    // even when empty, and getProperty then turns an empty one into the dash.
    if (m.marketType() == 2 && usHqPermission != 101)
        return kDash;
    return text;
}

// The untranslated label of a field (a literal, so that its translation is looked up without
// converting it first); null for a field without one.
const char* labelKey(const QVStockModel& m, qint64 code)
{
    // A label added to this switch also needs its entry in kLabelTexts, because translation tools
    // collect texts by the marker there and not by following this switch.
    switch (code) {
    case 0: return "今开";
    case 1: return "昨收";
    case 2: return "成交量";
    case 3: return "市盈率ᵀᵀᴹ";
    case 4: return "每股收益ᵀᵀᴹ";
    case 5: return "流通值";
    case 6: return "流通股";
    case 7: return "换手率";
    case 8: return "量比";
    case 9: return "外盘";
    case 10: return "52周最高";
    case 11: return "每手";
    case 12: return "股息率ᵀᵀᴹ";
    case 13: return "最高";
    case 14: return "最低";
    case 15: return "成交额";
    case 16: return "市净率MRQ";
    case 17: return "均价";
    case 18: return "总市值";
    case 19: return "总股本";
    case 20: return "振幅";
    case 21: return "委比";
    case 22: return "内盘";
    case 23: return "52周最低";
    case 24: return "交易所";
    case 25: return "交易首日";
    case 26: return "历史最高";
    case 27: return "历史最低";
    case 28: return "实际杠杆";
    case 29: return "杠杆比率";
    // One code serves two wordings: the strike of a US option is named differently from that of
    // other securities, though valueText reads the same field for both.
    case 30: return isUSOption(m) ? "行权价" : "行使价";
    case 31: return "打和点";
    case 32: return isFutures(m) ? "最后交易" : "到期日";
    case 33: return "街货占比";
    case 34: return "引伸波幅";
    case 35: return "收回价";
    case 36: return "距收回价";
    case 37: return "溢价";
    case 38: return "换股比率";
    case 39: return "最后交易";
    case 40: return "剩余价值";
    case 41: return "街货量";
    case 42: return "方向";
    case 43: return "发行日";
    case 44: return "涨停";
    case 45: return "跌停";
    // The label carries the sign here: a negative figure reads 高水, and valueText then shows the
    // amount without its minus. Zero falls under 低水.
    case 46: return numberOf(m.premiumOrDiscount()) < 0 ? "高水" : "低水";
    case 47: return "上限价";
    case 48: return "下限价";
    case 49: return "距上限";
    case 50: return "距下限";
    case 51: return "潜在回报";
    case 52: return "潜在亏损";
    case 2000: return "未平仓数";
    case 2001: return "隐含波动率";
    case 2002: return "Delta";
    case 2003: return "Vega";
    case 2004: return "Rho";
    case 2005: return "Gamma";
    case 2006: return "Theta";
    case 2007: return "距到期日";
    case 2008: return "内在价值";
    case 2009: return "时间价值";
    case 2010: return "期权到期类型";
    case 2011: return "合约乘数";
    case 2012: return "期权合约规模";
    case 2013: return "昨结";
    case 2014: return "日增仓";
    case 2015: return "持仓量";
    // The filler code 10000 ends up here, so getProperty gives it an empty label.
    default: return nullptr;
    }
}

// The label keys above, marked for the translation tables.
[[maybe_unused]] const char* const kLabelTexts[] = {
    QT_TRID_NOOP("今开"), QT_TRID_NOOP("昨收"), QT_TRID_NOOP("成交量"), QT_TRID_NOOP("市盈率ᵀᵀᴹ"),
    QT_TRID_NOOP("每股收益ᵀᵀᴹ"), QT_TRID_NOOP("流通值"), QT_TRID_NOOP("流通股"), QT_TRID_NOOP("换手率"),
    QT_TRID_NOOP("量比"), QT_TRID_NOOP("外盘"), QT_TRID_NOOP("52周最高"), QT_TRID_NOOP("每手"),
    QT_TRID_NOOP("股息率ᵀᵀᴹ"), QT_TRID_NOOP("最高"), QT_TRID_NOOP("最低"), QT_TRID_NOOP("成交额"),
    QT_TRID_NOOP("市净率MRQ"), QT_TRID_NOOP("均价"), QT_TRID_NOOP("总市值"), QT_TRID_NOOP("总股本"),
    QT_TRID_NOOP("振幅"), QT_TRID_NOOP("委比"), QT_TRID_NOOP("内盘"), QT_TRID_NOOP("52周最低"),
    QT_TRID_NOOP("交易所"), QT_TRID_NOOP("交易首日"), QT_TRID_NOOP("历史最高"), QT_TRID_NOOP("历史最低"),
    QT_TRID_NOOP("实际杠杆"), QT_TRID_NOOP("杠杆比率"), QT_TRID_NOOP("行权价"), QT_TRID_NOOP("行使价"),
    QT_TRID_NOOP("打和点"), QT_TRID_NOOP("最后交易"), QT_TRID_NOOP("到期日"), QT_TRID_NOOP("街货占比"),
    QT_TRID_NOOP("引伸波幅"), QT_TRID_NOOP("收回价"), QT_TRID_NOOP("距收回价"), QT_TRID_NOOP("溢价"),
    QT_TRID_NOOP("换股比率"), QT_TRID_NOOP("剩余价值"), QT_TRID_NOOP("街货量"), QT_TRID_NOOP("方向"),
    QT_TRID_NOOP("发行日"), QT_TRID_NOOP("涨停"), QT_TRID_NOOP("跌停"), QT_TRID_NOOP("高水"),
    QT_TRID_NOOP("低水"), QT_TRID_NOOP("上限价"), QT_TRID_NOOP("下限价"), QT_TRID_NOOP("距上限"),
    QT_TRID_NOOP("距下限"), QT_TRID_NOOP("潜在回报"), QT_TRID_NOOP("潜在亏损"), QT_TRID_NOOP("未平仓数"),
    QT_TRID_NOOP("隐含波动率"), QT_TRID_NOOP("Delta"), QT_TRID_NOOP("Vega"), QT_TRID_NOOP("Rho"),
    QT_TRID_NOOP("Gamma"), QT_TRID_NOOP("Theta"), QT_TRID_NOOP("距到期日"), QT_TRID_NOOP("内在价值"),
    QT_TRID_NOOP("时间价值"), QT_TRID_NOOP("期权到期类型"), QT_TRID_NOOP("合约乘数"),
    QT_TRID_NOOP("期权合约规模"), QT_TRID_NOOP("昨结"), QT_TRID_NOOP("日增仓"), QT_TRID_NOOP("持仓量"),
};

// The figures that are made of the last price (its ratios and market values, the day's
// amplitude): a snapshot whose price the server gives as "--" (a share that has not traded yet)
// has none of them, rather than a 0 made of the missing price.
bool madeOfThePrice(qint64 code)
{
    // A new field worked from the last price belongs in this list too; otherwise valueText would
    // format its figure even while the price reads "--".
    switch (code) {
    case 3:  // P/E
    case 5:  // free-float value
    case 12: // dividend yield
    case 16: // P/B
    case 18: // market value
    case 20: // amplitude
        return true;
    default: return false;
    }
}

QString valueText(const QVStockModel& m, qint64 code, qint64 usHqPermission)
{
    // Runs before the switch and so overrides the rules of the single fields. Without it a P/E
    // received as "0" for an untraded share would show "0.00". Only the exact text "--" triggers
    // it; an empty last price does not.
    if (madeOfThePrice(code) && m.lastPrice() == kDash)
        return kDash;
    switch (code) {
    case 0: return priceZeroAsDash(m, m.openPrice());
    case 1: return price(m, m.preClosePrice());
    case 2: {
        // Indices of market 0 show no volume, whatever the snapshot holds.
        if (CommonTools::isIndexType(int(m.stockType())) && m.marketType() == 0)
            return kDash;
        if (!present(m.volume()))
            return kDash;
        // The volume is read in double precision and scaled first; the unit for lots is then
        // appended after the scaled figure, in market 1 only.
        QString text = KLineCommon::volumeFourSignificantFigures((long double)textDoubleValue(m.volume()));
        if (m.marketType() == 1)
            text += QVLocalizedString("手");
        return text;
    }
    case 3: {
        if (!present(m.peTtm()))
            return kDash;
        const float v = numberOf(m.peTtm());
        // A negative ratio is replaced by the translated word for a loss, while zero still counts
        // as a number: "18.456" shows "18.46" and "0" shows "0.00".
        return v >= 0 ? QString::asprintf("%.2f", double(v)) : QVLocalizedString("亏损");
    }
    case 4: return m.eps();
    case 5: return fourFigures(m.floatMarketCap());
    case 6: return twoDecimalsWithUnit(double(numberOf(m.issueShr())));
    case 7:
        // A zero turnover rate is hidden for exchange indices only; other securities keep the
        // received text, zero included.
        if (numberOf(m.turnOverRatio()) == 0.0f && CommonTools::isExchangeIndexType(int(m.stockType())))
            return kDash;
        return m.turnOverRatio();
    case 8: return usLevelText(m, m.relativeRatio(), usHqPermission);
    case 9: return m.outVol();
    case 10: return priceZeroAsDash(m, m.highest52());
    case 11: return present(m.lotSize()) ? m.lotSize() + QVLocalizedString("股") : kDash;
    case 12: return m.dividendRatioTtm();
    case 13: return priceZeroAsDash(m, m.highPrice());
    case 14: return priceZeroAsDash(m, m.lowPrice());
    case 15: return present(m.turnOver()) ? fourFigures(m.turnOver()) : kDash;
    case 16: return m.pbNew();
    case 17: return priceZeroAsDash(m, m.avgPrice());
    // A market value of zero is taken as missing, unlike the free-float value of code 5, which is
    // formatted without that test.
    case 18: return numberOf(m.totalMarketCap()) == 0.0f ? kDash : fourFigures(m.totalMarketCap());
    case 19:
        // Share totals are read as integers and only then widened to double, which is exact up to
        // 2^53; going through numberOf would already round after about seven digits.
        return present(m.totShr()) ? twoDecimalsWithUnit(double(textLongLongValue(m.totShr()))) : kDash;
    case 20: return m.swing();
    case 21: return usLevelText(m, m.entrustRatio(), usHqPermission);
    case 22: return m.inVol();
    case 23: return priceZeroAsDash(m, m.lowest52());
    case 24: return m.exchange();
    case 25: return m.rightsIssueFirstDate();
    case 26: return priceZeroAsDash(m, m.highest());
    case 27: return priceZeroAsDash(m, m.lowest());
    case 28: return m.leverage();
    case 29: return m.leverageRatio();
    case 30: return price(m, m.strikePrice());
    case 31: return m.breakevenPoint();
    // US options take their expiry from a separate snapshot field; every other security, futures
    // included, uses the due date.
    case 32: return date(isUSOption(m) ? m.realExpireDate() : m.dueDate());
    case 33: return m.streetGoodRatio();
    case 34: return m.impliedVolatili();
    case 35: return price(m, m.recoveryPrice());
    case 36: return percent(m.recoveryPriceRate());
    case 37: return m.premium();
    case 38: return KLineCommon::max7EffectiveNum(m.exchangeRate());
    case 39: return date(m.lTradeDate());
    case 40: return m.residualValue();
    case 41:
        return present(m.streetGoodQty()) ? twoDecimalsWithUnit(double(textLongLongValue(m.streetGoodQty()))) : kDash;
    case 42: return m.strikeSide();
    case 43: return m.issueDate();
    case 44: return m.upPrice();
    case 45: return m.downPrice();
    case 46: {
        if (!present(m.premiumOrDiscount()))
            return kDash;
        const float v = numberOf(m.premiumOrDiscount());
        if (v >= 0)
            return price(m, m.premiumOrDiscount());
        // The label already tells the direction, so the absolute amount is shown. It is rounded to
        // two decimals before the price formatting: "-12.346" goes in as "12.35".
        return price(m, QString::asprintf("%.2f", std::fabs(double(v))));
    }
    case 47: return price(m, m.upperStrike());
    case 48: return price(m, m.lowerStrike());
    case 49: return percent(m.nearUpperStrike());
    case 50: return percent(m.nearLowerStrike());
    case 51: return percent(m.potentialReturnRate());
    case 52: return percent(m.potentialLossRate());
    case 2000: return m.openInterest();
    case 2001: return m.impliedVolatility();
    case 2002: return m.delta();
    case 2003: return m.vega();
    case 2004: return m.rho();
    case 2005: return m.gamma();
    case 2006: return m.theta();
    case 2007: return m.remainingTime();
    case 2008: return m.intrinsicValue();
    case 2009: return m.timeValue();
    case 2010:
        // Only the exact codes "A" (American) and "E" (European) have a name; any other text, or
        // none, gives the dash.
        if (m.optionExpiryType() == u"A")
            return QVLocalizedString("美式");
        if (m.optionExpiryType() == u"E")
            return QVLocalizedString("欧式");
        return kDash;
    case 2011: return m.multiplier();
    case 2012: return m.contractSize();
    case 2013: return priceZeroAsDash(m, m.preSettle());
    case 2014:
        // The daily change needs both figures, so a missing one gives the dash rather than a
        // difference against nothing. With 1500 now and 1620 before, the result is "-120".
        if (!present(m.openInterest()) || !present(m.preOpenInterest()))
            return kDash;
        return QString::number(textLongLongValue(m.openInterest()) - textLongLongValue(m.preOpenInterest()));
    // Same snapshot field as code 2000; only the label differs between the options list and the
    // futures list.
    case 2015: return m.openInterest();
    default: return kDash;
    }
}

} // namespace

namespace {

QHash<QString, QList<qint64>> buildDictionary()
{
    // The position in a list is the place in the table, three cells to a row. In this list and the
    // next the filler is the 24th entry and completes the eighth row, so the 52-week high and low
    // (10 and 23) start the ninth row side by side. Inserting or removing a field before it shifts
    // that alignment.
    const QList<qint64> stocks{13, 14, 2, 0, 1, 15, 17, 20, 7, 3, 4, 8, 16, 12, 21, 5, 6, 24, 18, 19, 11, 9, 22, 10000, 10, 23};
    const QList<qint64> aShares{13, 14, 2, 0, 1, 15, 44, 45, 7, 3, 4, 8, 16, 12, 21, 5, 6, 24, 18, 19, 11, 17, 20, 10000, 10, 23};
    const QList<qint64> funds{13, 14, 2, 0, 1, 15, 17, 20, 7, 3, 4, 16, 5, 6, 8, 18, 19, 21, 9, 22, 24, 10, 23, 11};
    const QList<qint64> usStocks{13, 0, 2, 14, 1, 15, 7, 21, 19, 20, 8, 18, 10, 3, 4, 23, 16, 12, 11, 24};
    const QList<qint64> indices{13, 0, 2, 14, 1, 15, 20, 18, 3};
    // Differs from the list above only in its last two cells, where P/E comes before market value.
    const QList<qint64> usIndices{13, 0, 2, 14, 1, 15, 20, 3, 18};
    const QList<qint64> futures{13, 0, 2, 14, 1, 15, 46, 2013, 2015, 20, 21, 2014, 32};
    const QList<qint64> warrants{13, 14, 2, 0, 1, 15, 28, 30, 33, 34, 31, 41, 32, 39, 37, 11, 38};
    const QList<qint64> cbbcs{13, 14, 2, 0, 1, 15, 29, 30, 33, 35, 31, 41, 37, 32, 39, 38, 36, 40, 11};
    const QList<qint64> inlines{13, 0, 2, 14, 1, 15, 48, 50, 38, 47, 49, 11, 51, 32, 33, 52, 39, 41};
    const QList<qint64> rights{13, 0, 2, 14, 1, 15, 20, 21, 25, 10, 8, 39, 23, 11, 24};
    const QList<qint64> usWarrants{13, 0, 2, 14, 1, 15, 30, 39, 32, 42, 11};
    const QList<qint64> usOptions{13, 0, 2, 14, 1, 15, 30, 2000, 32, 37, 2008, 2007, 2001, 2009, 39, 28,
                                  2011, 2012, 2010, 2002, 2005, 2003, 2006, 2004};

    QHash<QString, QList<qint64>> d;
    d.insert(QStringLiteral("10000"), stocks);
    // Keys that share a layout get the same QList; its implicit sharing keeps one block of data
    // for all of them.
    for (const char* k : {"30000", "30002"})
        d.insert(QLatin1String(k), aShares);
    for (const char* k : {"10002", "10005"})
        d.insert(QLatin1String(k), funds);
    for (const char* k : {"20000", "20002", "20009"})
        d.insert(QLatin1String(k), usStocks);
    for (const char* k : {"10001", "10006", "10007", "30001"})
        d.insert(QLatin1String(k), indices);
    for (const char* k : {"20001", "20006", "20007"})
        d.insert(QLatin1String(k), usIndices);
    for (const char* k : {"10009", "10010", "10011", "10012", "10013", "10014", "10015", "10017", "21000", "40001"})
        d.insert(QLatin1String(k), futures);
    d.insert(QStringLiteral("10003"), warrants);
    d.insert(QStringLiteral("10004"), cbbcs);
    d.insert(QStringLiteral("10016"), inlines);
    d.insert(StockBaseInfoCatalogue::kHkStockRightsKey, rights);
    d.insert(StockBaseInfoCatalogue::kUSWarrantKey, usWarrants);
    d.insert(QStringLiteral("20003"), usOptions);
    return d;
}

// The lists are fixed: built once, handed out as shared copies.
const QHash<QString, QList<qint64>>& dictionary()
{
    // A function-local static is initialised once, on the first call, and the language makes that
    // initialisation thread-safe. Later calls return the same read-only table.
    static const QHash<QString, QList<qint64>> d = buildDictionary();
    return d;
}

} // namespace

QHash<QString, QList<qint64>> StockBaseInfoCatalogue::defaultStockInfoDictionary()
{
    return dictionary();
}

QString StockBaseInfoCatalogue::configurationKey(qint64 marketType, qint64 stockType, const QString& dataType)
{
    const int t = int(stockType);
    QString key;
    // The order of the tests decides. Type 6 in market 0 is settled first, then indices, futures
    // and US options, and the data type is used only when none of these applies. An index gets
    // "20001" in market 2 and "10001" in any other market, whatever its data type says. Futures
    // have fixed keys in markets 2, 0 and 3 and fall back on the data type elsewhere.
    if (marketType == 0 && t == 6)
        key = kHkStockRightsKey;
    else if (CommonTools::isIndexType(t))
        key = marketType == 2 ? QStringLiteral("20001") : QStringLiteral("10001");
    else if (CommonTools::isFuturesType(t))
        key = marketType == 2 ? QStringLiteral("21000")
            : marketType == 0 ? QStringLiteral("10009")
            : marketType == 3 ? QStringLiteral("40001")
                              : dataType;
    else if (CommonTools::isUSOptionTypeStockType(int(marketType), t))
        key = QStringLiteral("20003");
    else
        key = dataType;
    // Stands after the chain on purpose of precedence: type 201 replaces whichever key was chosen
    // above, in every market.
    if (t == 201)
        key = kUSWarrantKey;
    return key;
}

std::optional<QList<qint64>> StockBaseInfoCatalogue::propertiesWithDataType(const QVStockItem& item, qint64)
{
    const QHash<QString, QList<qint64>>& d = dictionary();
    const auto it = d.constFind(configurationKey(item.marketType(), item.stockType(), item.dataType()));
    // A key without a list yields no value, which callers can tell apart from an empty list. This
    // can happen where configurationKey passes the data type through unchanged.
    if (it == d.constEnd())
        return std::nullopt;
    return *it;
}

// The type of the third argument selects the overload: a bool, or none, takes the current user's
// US quote level, while a qint64 is used as the level itself. A plain int converts equally well to
// both and makes the call ambiguous.
QStringList StockBaseInfoCatalogue::getProperty(const QVStockModel& model, qint64 code, bool)
{
    return getProperty(model, code, UserModel::currentUser().marketPermission().usHqPermission);
}

QStringList StockBaseInfoCatalogue::getProperty(const QVStockModel& model, qint64 code, qint64 usHqPermission)
{
    const char* key = labelKey(model, code);
    const QString label = key ? QVLocalizedString(key) : QString();
    QString value = valueText(model, code, usHqPermission);
    // Many cases of valueText return the snapshot's text unchecked, so this is the one place that
    // turns their empty results into the dash.
    if (value.isEmpty())
        value = kDash;
    return {label, value};
}

int StockBaseInfoCatalogue::colorType(const QVStockModel& model, qint64 code, const QStringList& property)
{
    const int t = int(model.stockType());
    // US and Singapore futures are measured against the previous settlement price, all other
    // securities against the previous close.
    const bool settles = CommonTools::isUSFuturesType(t) || CommonTools::isSingapFuturesType(t);
    const float reference = numberOf(settles ? model.preSettle() : model.preClosePrice());
    switch (code) {
    case 0: case 10: case 13: case 14: case 17: case 23: {
        // QStringList::value gives an empty string when the pair is too short, so a property
        // without a second element ends as neutral instead of failing.
        const QString value = property.value(1);
        if (value.isEmpty() || value == kDash)
            return kNeutral;
        // The comparison uses the displayed text, after its rounding, and not the raw snapshot
        // figure. Against a reference of 10, "10.50" gives kRise, "9.80" gives kFall and "10.00"
        // gives kNeutral.
        const float v = numberOf(value);
        return v > reference ? kRise : v < reference ? kFall : kNeutral;
    }
    // The two limit prices have fixed colours that depend neither on the reference nor on the
    // value, so even a "--" keeps them.
    case 44: return kRise;
    case 45: return kFall;
    // Uses the same sign test as the label in labelKey, so 高水 goes with kRise and 低水, zero
    // included, with kFall.
    case 46: return numberOf(model.premiumOrDiscount()) < 0 ? kRise : kFall;
    default: return kNeutral;
    }
}

} // namespace qv
