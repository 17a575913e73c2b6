/*
 * Builds the module lists of panel cards, either from fixed tables for a new card or by
 * translating descriptions kept in older preferences. A template goes through
 * addTabPageNeedSubModule, which parses its own JSON or asks marketTypeScureenSubModule for a
 * default layout; fittedTradeLayout can then widen that layout, relying on the order of its seven
 * entries. The older path starts in converterOldPreDataToNewData, which hands each card's controls
 * to screenCurrentTabSubmodule, where class names become ids and old column names go through the
 * lookup maps. Both paths write the same entry keys, with columns held as two comma-joined
 * strings, names and widths, matched by position. The older preferences are removed only after the
 * new document has been stored.
 */
#include "models/panels/QVPanelPreConverter.h"

#include <cmath>

#include <algorithm>

#include "data/prefs/QVPreferenceManager.h"
#include "models/panels/PanelLayoutDocument.h"
#include "models/panels/QVPanelModel.h"

#include <QHash>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QStringList>

Q_LOGGING_CATEGORY(lcPanelConverter, "qv.quote.panel.converter")

namespace {

// ---- Default column sets ----

const QString kD1 = QStringLiteral("stockCode,stockName,entrustBs,businessAmount,businessPrice,businessBalance,businessTime");
// Begins with a comma because it is appended straight to kD1: 7 deal columns plus 7 fare columns
// give 14, the number of widths in kW14.
const QString kFares = QStringLiteral(",fare0,fare1,fare2,fare3,fare6,farex,faret");
// The same list without fare3, so kD1 plus this makes 13 columns and pairs with kW13. Adding or
// removing a name in any of these lists needs the same change in its width list, or later columns
// take their neighbour's width.
const QString kFaresUS = QStringLiteral(",fare0,fare1,fare2,fare6,farex,faret");
// Six columns, kD1 without businessBalance, paired with the six widths below.
const QString kFuturesDeals = QStringLiteral("stockCode,stockName,entrustBs,businessAmount,businessPrice,businessTime");
const QString kFuturesDealWidths = QStringLiteral("60,110,45,70,70,134");
const QString kW14 = QStringLiteral("60,110,45,70,70,110,140,80,80,80,80,80,80,80");
const QString kW13 = QStringLiteral("60,110,45,70,70,110,140,80,80,80,80,80,80");
const QString kDealWidths = QStringLiteral("60,110,45,70,70,70,134");

// Trade type 3 gets its own 12 columns built around long, short and net quantities; every other
// value, including ones out of range, falls through to the 9 stock columns. Names and widths must
// stay equal in number within each pair.
QJsonObject positionColumnKeys(qint64 tradeType)
{
    if (tradeType == 3)
        return {{QStringLiteral("extraInfo"),
                 QStringLiteral("stockCode,stockName,lastDayQty,dayLongQty,dayShortQty,dayNetQty,currentQty,lastPrice,"
                                "profitLoss,preClosePrice,ccyRate,contractValue")},
                {QStringLiteral("cloumWidth"), QStringLiteral("90,110,110,100,100,100,100,70,90,70,80,70")}};
    return {{QStringLiteral("extraInfo"),
             QStringLiteral("stockCode,stockName,currentAmount,enableAmount,incomeBalance,incomeRatio,costPrice,"
                            "lastPrice,marketValue")},
            {QStringLiteral("cloumWidth"), QStringLiteral("90,110,80,70,90,70,70,70,100")}};
}

// The ten order-list keys of a trade type; the futures history deals differ between the default
// trade layout and a module added alone.
QJsonObject orderListColumnKeys(qint64 tradeType, bool defaultLayout)
{
    // These three lists are the same for all trade types: the unnumbered pair is today's orders, 1
    // the history orders and 4 the condition orders. Pairs 2 (today's deals) and 3 (history deals)
    // depend on the trade type and are added at the end, which makes ten keys.
    QJsonObject keys{
        {QStringLiteral("extraInfo"),
         QStringLiteral("stockCode,stockName,statusDesc,entrustBs,canBeCanceled,entrustAmount,entrustPrice,"
                        "businessAmount,businessPrice,entrustTime,entrustType")},
        {QStringLiteral("cloumWidth"), QStringLiteral("60,110,60,45,52,70,70,70,70,70,90")},
        {QStringLiteral("extraInfo1"),
         QStringLiteral("stockCode,stockName,statusDesc,entrustBs,entrustPrice,entrustAmount,businessAmount,date,"
                        "entrustType")},
        {QStringLiteral("cloumWidth1"), QStringLiteral("60,110,60,45,58,70,70,140,80")},
        {QStringLiteral("extraInfo4"),
         QStringLiteral("securityCode,stockName,statusDesc,buyOrSellDesc,toggle,canBeModify,volume,entrustPrice,"
                        "entrustTime,createTime,endTime")},
        {QStringLiteral("cloumWidth4"), QStringLiteral("62,116,84,45,201,68,73,73,110,110,120")},
    };
    // The starting values are the Hong Kong lists, so case 0 has nothing to change: 8 deal columns
    // with opponentSeat last, and 14 history columns. The other cases replace only what differs,
    // and must replace a name list together with its widths.
    QString deals = kD1 + QStringLiteral(",opponentSeat");
    QString dealWidths = QStringLiteral("60,110,45,70,70,70,134,80");
    QString history = kD1 + kFares;
    QString historyWidths = kW14;
    switch (tradeType) {
    case 0:
        break;
    case 1:
        deals = kD1;
        dealWidths = kDealWidths;
        break;
    case 2:
        deals = kD1;
        dealWidths = kDealWidths;
        history = kD1 + kFaresUS;
        historyWidths = kW13;
        break;
    case 3:
        deals = kFuturesDeals;
        dealWidths = kFuturesDealWidths;
        // In the default layout the futures history deals keep the 14 columns with fares set
        // above; a futures module added alone gets the 6 short ones instead.
        if (!defaultLayout) {
            history = kFuturesDeals;
            historyWidths = kFuturesDealWidths;
        }
        break;
    // A trade type outside 0 to 3 gets the same lists as A-share (1): 7 deal columns and the full
    // 14 history columns.
    default:
        deals = kD1;
        dealWidths = kDealWidths;
        break;
    }
    keys.insert(QStringLiteral("extraInfo2"), deals);
    keys.insert(QStringLiteral("cloumWidth2"), dealWidths);
    keys.insert(QStringLiteral("extraInfo3"), history);
    keys.insert(QStringLiteral("cloumWidth3"), historyWidths);
    return keys;
}

// The id is stored as text and the frame as numbers. The style is taken as a JSON value because
// callers pass both forms: the default layout gives its ticket the string "0" and its other
// modules the number 0.
QJsonObject layoutModule(const QString& id, double x, double y, double w, double h, const QJsonValue& style)
{
    return {{QStringLiteral("moduleId"), id}, {QStringLiteral("x"), x},      {QStringLiteral("y"), y},
            {QStringLiteral("width"), w},     {QStringLiteral("height"), h}, {QStringLiteral("selectStyle"), style}};
}

// ---- Older column names ----

using NameMap = QHash<QString, QString>;

// Old names on the left, current identifiers on the right. Lookups are exact and case-sensitive. A
// name that did not change, such as lastPrice, still needs its own row, because a name without one
// converts to an empty string. Stock and futures names share the map, so two old names may lead to
// one identifier: lastPrice and shijia both give lastPrice.
const NameMap& positionsMap()
{
    static const NameMap map{
        {QStringLiteral("code"), QStringLiteral("stockCode")},
        {QStringLiteral("name"), QStringLiteral("stockName")},
        {QStringLiteral("chiYouNum"), QStringLiteral("currentAmount")},
        {QStringLiteral("lastPrice"), QStringLiteral("lastPrice")},
        {QStringLiteral("KeMaiNum"), QStringLiteral("enableAmount")},
        {QStringLiteral("chengBenPrice"), QStringLiteral("costPrice")},
        {QStringLiteral("shiZhi"), QStringLiteral("marketValue")},
        {QStringLiteral("yingKuiAmount"), QStringLiteral("incomeBalance")},
        {QStringLiteral("YingKuiScale"), QStringLiteral("incomeRatio")},
        {QStringLiteral("shangrichicang"), QStringLiteral("lastDayQty")},
        {QStringLiteral("jinrichangcang"), QStringLiteral("dayLongQty")},
        {QStringLiteral("jinriduancang"), QStringLiteral("dayShortQty")},
        {QStringLiteral("jinrijingcang"), QStringLiteral("dayNetQty")},
        {QStringLiteral("jingcang"), QStringLiteral("currentQty")},
        {QStringLiteral("shijia"), QStringLiteral("lastPrice")},
        {QStringLiteral("yingkui"), QStringLiteral("profitLoss")},
        {QStringLiteral("qianshoushijia"), QStringLiteral("preClosePrice")},
        {QStringLiteral("cankaoduihuanlv"), QStringLiteral("ccyRate")},
        {QStringLiteral("heyuezhi"), QStringLiteral("costPrice")},
    };
    return map;
}

// Serves today's orders and today's deals alike, which is why it holds the names of both:
// alredyTradeNum and chengJiaoNum each give businessAmount.
const NameMap& todayMap()
{
    static const NameMap map = [] {
        // Starts from a copy of the positions names, so code, name and the rest resolve here too;
        // a row added to positionsMap also takes effect in this map.
        NameMap m = positionsMap();
        m.insert(QStringLiteral("tradeState"), QStringLiteral("statusDesc"));
        m.insert(QStringLiteral("tradeDirection"), QStringLiteral("entrustBs"));
        m.insert(QStringLiteral("handle"), QStringLiteral("canBeCanceled"));
        m.insert(QStringLiteral("entrustNum"), QStringLiteral("entrustAmount"));
        m.insert(QStringLiteral("alredyTradeNum"), QStringLiteral("businessAmount"));
        m.insert(QStringLiteral("chengJiaoNum"), QStringLiteral("businessAmount"));
        m.insert(QStringLiteral("entrustPrice"), QStringLiteral("entrustPrice"));
        m.insert(QStringLiteral("alredyTradePrice"), QStringLiteral("businessPrice"));
        m.insert(QStringLiteral("chengJiaoPrice"), QStringLiteral("businessPrice"));
        m.insert(QStringLiteral("buyTime"), QStringLiteral("entrustTime"));
        m.insert(QStringLiteral("buyType"), QStringLiteral("entrustType"));
        m.insert(QStringLiteral("chengJiaoTime"), QStringLiteral("date"));
        return m;
    }();
    return map;
}

// Stands alone instead of extending positionsMap, since condition orders use other identifiers for
// the same old names: code becomes securityCode here but stockCode elsewhere, and entrustNum
// becomes volume instead of entrustAmount.
const NameMap& conditionMap()
{
    static const NameMap map{
        {QStringLiteral("validity"), QStringLiteral("endTime")},
        {QStringLiteral("code"), QStringLiteral("securityCode")},
        {QStringLiteral("name"), QStringLiteral("stockName")},
        {QStringLiteral("tradeState"), QStringLiteral("statusDesc")},
        {QStringLiteral("tradeDirection"), QStringLiteral("buyOrSellDesc")},
        {QStringLiteral("triggerCondi"), QStringLiteral("toggle")},
        {QStringLiteral("handle"), QStringLiteral("canBeModify")},
        {QStringLiteral("entrustNum"), QStringLiteral("volume")},
        {QStringLiteral("entrustPrice"), QStringLiteral("entrustPrice")},
        {QStringLiteral("triggerTime"), QStringLiteral("entrustTime")},
        {QStringLiteral("upDateTime"), QStringLiteral("createTime")},
    };
    return map;
}

// Serves history orders and history deals. Some old names differ in meaning from todayMap, so the
// two cannot be merged: buyTime gives date here and entrustTime there, chengJiaoTime gives
// businessTime here and date there.
const NameMap& historyMap()
{
    static const NameMap map{
        {QStringLiteral("code"), QStringLiteral("stockCode")},
        {QStringLiteral("name"), QStringLiteral("stockName")},
        {QStringLiteral("tradeState"), QStringLiteral("statusDesc")},
        {QStringLiteral("tradeDirection"), QStringLiteral("entrustBs")},
        {QStringLiteral("tradePrice"), QStringLiteral("entrustPrice")},
        {QStringLiteral("count"), QStringLiteral("entrustAmount")},
        {QStringLiteral("alredyTradePrice"), QStringLiteral("businessAmount")},
        {QStringLiteral("chengJiaoNum"), QStringLiteral("businessAmount")},
        {QStringLiteral("buyTime"), QStringLiteral("date")},
        {QStringLiteral("buyType"), QStringLiteral("entrustType")},
        {QStringLiteral("chengJiaoPrice"), QStringLiteral("businessPrice")},
        {QStringLiteral("chengJiaoAmount"), QStringLiteral("businessBalance")},
        {QStringLiteral("chengJiaoTime"), QStringLiteral("businessTime")},
        {QStringLiteral("Commission"), QStringLiteral("fare0")},
        {QStringLiteral("StampDuty"), QStringLiteral("fare1")},
        {QStringLiteral("TradingFee"), QStringLiteral("fare2")},
        {QStringLiteral("TransactionLevy"), QStringLiteral("fare3")},
        {QStringLiteral("PlatformLicensing"), QStringLiteral("fare6")},
        {QStringLiteral("PayMoney"), QStringLiteral("farex")},
        {QStringLiteral("TotalTransactionFee"), QStringLiteral("faret")},
    };
    return map;
}

// Element i of a list held in a variant; an invalid variant when there is none.
QVariant elementAt(const QVariant& list, qsizetype i)
{
    // An invalid variant fails this test as well, so calls can be nested: looking inside an
    // element that does not exist yields another invalid variant and no separate check is needed
    // at each level.
    if (list.typeId() != QMetaType::QVariantList && list.typeId() != QMetaType::QStringList)
        return {};
    const QVariantList l = list.toList();
    return i >= 0 && i < l.size() ? l.at(i) : QVariant();
}

// One table's column keys from its column items {"identif", "width"}: the converted names and
// the widths as stored, joined by ","; a name outside the map keeps its place as "".
void convertColumns(const QVariant& items, const NameMap& map, const QString& nameKey, const QString& widthKey,
                    QJsonObject* entry)
{
    // Leaves the entry untouched, so the empty strings that screenCurrentTabSubmodule put under
    // both keys stay in place.
    if (items.typeId() != QMetaType::QVariantList)
        return;
    QStringList names, widths;
    for (const QVariant& item : items.toList()) {
        const QVariantMap column = item.toMap();
        // An unknown name is added as an empty string, not skipped, to keep names and widths in
        // step. Items code/60 and foo/70 give the names "stockCode," beside two widths, so 70
        // still belongs to the second column.
        names << map.value(column.value(QStringLiteral("identif")).toString());
        widths << qv::preferenceString(column.value(QStringLiteral("width")));
    }
    entry->insert(nameKey, names.join(u','));
    entry->insert(widthKey, widths.join(u','));
}

// Falls back only when the value is missing or null; a stored 0 or empty string is kept. The JSON
// type is kept too, so a number stored as text stays text.
QJsonValue storedValue(const QVariant& v, const QJsonValue& fallback)
{
    const QJsonValue value = QJsonValue::fromVariant(v);
    return value.isNull() || value.isUndefined() ? fallback : value;
}

} // namespace

QJsonArray QVPanelPreConverter::addTabPageNeedSubModule(const QVPanelModel& model)
{
    switch (model.customPanelType()) {
    case 0: {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(model.moduleOriginJsonData().toUtf8(), &error);
        // Text that is valid JSON but has an array at its top level is refused here too. An object
        // without a "Module" list passes, and yields an empty array through toArray.
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            qCWarning(lcPanelConverter) << "custom template" << model.panelName() << "does not parse; no modules";
            return {};
        }
        return doc.object().value(QStringLiteral("Module")).toArray();
    }
    case 1002:
        return marketTypeScureenSubModule(0);
    // Template kinds and market numbers run in different orders: 1003 is market 2 (US) and 1004 is
    // market 1 (A-share).
    case 1003:
        return marketTypeScureenSubModule(2);
    case 1004:
        return marketTypeScureenSubModule(1);
    case 1005:
        return marketTypeScureenSubModule(3);
    default:
        return {};
    }
}

QJsonArray QVPanelPreConverter::fittedTradeLayout(const QJsonArray& modules, const QSizeF& area)
{
    // The right and bottom edges of the orders list, the last module of the default layout (x 857,
    // y 409, 480 by 300), giving 1337 and 709. They must follow any change to the frames in
    // marketTypeScureenSubModule.
    constexpr double kRight = 857 + 480, kBottom = 409 + 300, kMargin = 5;
    // The number of entries is the only test of what the list is, so callers should pass the
    // default layout in its original order. A default-constructed QSizeF is not valid and also
    // returns the list as it came.
    if (modules.size() != 7 || !area.isValid())
        return modules;
    // Extra space is rounded down to whole points and never negative, so the layout grows but does
    // not shrink. An area of 1500 by 900 gives dx = 1500 - 5 - 1337 = 158 and dy = 900 - 5 - 709 =
    // 186.
    const double dx = std::max(0.0, std::floor(area.width() - kMargin - kRight));
    const double dy = std::max(0.0, std::floor(area.height() - kMargin - kBottom));
    if (dx == 0 && dy == 0)
        return modules;
    // Positions take the rounded-down half and orders the remainder, so an odd dy loses no point.
    // With dy = 187, positions grow by 93 and orders by 94; orders also move down by 93, which
    // keeps the seam between the two where it was and ends them 5 points above the area's bottom.
    const double half = std::floor(dy / 2);
    // By position in the layout: watchlist, ticket, chart, quote, summary, positions, orders.
    const struct {
        // Amounts added to each frame, not new values. Row i applies to entry i of the list,
        // whatever its moduleId.
        double x, y, width, height;
    } grow[7] = {{0, 0, 0, dy}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, dy},
                 {0, 0, dx, 0}, {0, 0, dx, half}, {0, half, dx, dy - half}};
    QJsonArray out;
    for (qsizetype i = 0; i < modules.size(); ++i) {
        QJsonObject m = modules.at(i).toObject();
        const auto add = [&](const char* key, double by) {
            // A zero change writes nothing, which leaves the stored value exactly as it was and
            // does not create a key that the entry lacks.
            if (by != 0)
                m.insert(QLatin1String(key), m.value(QLatin1String(key)).toDouble() + by);
        };
        add("x", grow[i].x);
        add("y", grow[i].y);
        add("width", grow[i].width);
        add("height", grow[i].height);
        out.append(m);
    }
    return out;
}

QJsonArray QVPanelPreConverter::marketTypeScureenSubModule(qint64 marketType)
{
    // The result indexes the four tables below, so it has to stay within 0 to 3; any other market
    // becomes 0.
    const qint64 m = marketType >= 1 && marketType <= 3 ? marketType : 0;
    // Indexed by market in the order Hong Kong, A-share, US, futures. Market 2 therefore picks 7,
    // 8, 9 and 10. judgeCurrentModuleId holds the same ids as numbers, and both sets must change
    // together.
    static const char* const ticket[] = {"3", "35", "7", "31"};
    static const char* const account[] = {"4", "36", "8", "32"};
    static const char* const positions[] = {"5", "37", "9", "33"};
    static const char* const orders[] = {"6", "38", "10", "34"};
    const QString hkStock = QStringLiteral("00700.HK");

    QJsonArray out;
    // The order of the append calls is part of the result: fittedTradeLayout finds the watchlist,
    // ticket, chart, quote, summary, positions and orders by index. A module inserted or moved
    // here needs the same change in its grow table.
    out.append(layoutModule(QStringLiteral("0"), 5, 5, 314, 704, 0));
    out.append(layoutModule(QString::fromLatin1(ticket[m]), 318, 5, 220, 310, QStringLiteral("0")));
    QJsonObject chart = layoutModule(QStringLiteral("1"), 497, 5, 361, 310, 0);
    // The chart and the quote card are given this Hong Kong stock in every market's layout; the
    // other five entries carry no code.
    chart.insert(QStringLiteral("code"), hkStock);
    out.append(chart);
    QJsonObject quote = layoutModule(QStringLiteral("2"), 318, 315, 540, 395, 0);
    quote.insert(QStringLiteral("code"), hkStock);
    out.append(quote);
    out.append(layoutModule(QString::fromLatin1(account[m]), 857, 5, 480, 140, 0));
    QJsonObject positionList = layoutModule(QString::fromLatin1(positions[m]), 857, 143, 480, 267, 0);
    const QJsonObject positionColumns = positionColumnKeys(m);
    // Column keys sit in the entry itself, beside the frame keys, not in a nested object.
    for (auto it = positionColumns.begin(); it != positionColumns.end(); ++it)
        positionList.insert(it.key(), it.value());
    out.append(positionList);
    QJsonObject orderList = layoutModule(QString::fromLatin1(orders[m]), 857, 409, 480, 300, 0);
    // Passing true selects the default-layout form, which matters only for futures, where the
    // history deals keep their fare columns.
    const QJsonObject orderColumns = orderListColumnKeys(m, true);
    for (auto it = orderColumns.begin(); it != orderColumns.end(); ++it)
        orderList.insert(it.key(), it.value());
    out.append(orderList);
    return out;
}

QJsonObject QVPanelPreConverter::scureenSubModuleColumnAndWidth(qint64 tradeType, const QString& className)
{
    if (className == QLatin1String("QVAccountsListView"))
        return positionColumnKeys(tradeType);
    if (className == QLatin1String("QVOrderListVC"))
        return orderListColumnKeys(tradeType, false);
    return {};
}

int QVPanelPreConverter::judgeCurrentModuleId(const QString& className, qint64 tradeType)
{
    // Returned for every class or trade type without a match, so the caller still gets an id to
    // store and the entry keeps its place in the card.
    constexpr int kNoModule = 106;
    // The comparisons from here down to the range check give an id without needing a valid trade
    // type: QVLittleClockVC with trade type -1 is still 102.
    if (className == QLatin1String("QVFasterOptionalVC"))
        return 0;
    if (className == QLatin1String("QVTradeChartsVC"))
        return 1;
    if (className == QLatin1String("QVQuoteVC"))
        return 2;
    if (className == QLatin1String("QVLittleClockVC"))
        return 102;
    if (className == QLatin1String("QVSmarMaketTrackingVc"))
        return 103;
    // Kept as the layouts have it: callers that know the board kind override it.
    if (className == QLatin1String("QVIndustryConceptPanelVc"))
        return tradeType == 0 ? 103 : kNoModule;
    if (className == QLatin1String("QVRelevanceAnalyseVC"))
        return 104;
    if (className == QLatin1String("QVUSOptionCaculatorPanelVc"))
        return 105;
    // Guards the table lookups below, which use the trade type as an index, and comes before the
    // narrowing to int so that a large 64-bit value cannot wrap into the range.
    if (tradeType < 0 || tradeType > 3)
        return kNoModule;
    static constexpr int kTickets[] = {3, 35, 7, 31};
    static constexpr int kAccounts[] = {4, 36, 8, 32};
    static constexpr int kPositions[] = {5, 37, 9, 33};
    static constexpr int kOrders[] = {6, 38, 10, 34};
    const int t = int(tradeType);
    // Two ticket classes share one id per trade type, so the id alone does not tell which of them
    // a description named.
    if (className == QLatin1String("QVBuyAndSellTradeVC") || className == QLatin1String("QVSpTradeVC"))
        return kTickets[t];
    if (className == QLatin1String("QVAccountInfoVC"))
        return kAccounts[t];
    if (className == QLatin1String("QVAccountsListView"))
        return kPositions[t];
    if (className == QLatin1String("QVOrderListVC"))
        return kOrders[t];
    return kNoModule;
}

// These four lookups use the same maps as the conversion of whole lists, one for each kind of
// list, so a single name and a full column list convert alike.
QString QVPanelPreConverter::holdPositionColumnNameScreen(const QString& old)
{
    return positionsMap().value(old);
}

QString QVPanelPreConverter::dayColumnNameScreen(const QString& old)
{
    return todayMap().value(old);
}

QString QVPanelPreConverter::conditionColumnNameScreen(const QString& old)
{
    return conditionMap().value(old);
}

QString QVPanelPreConverter::historyColunmNameScreen(const QString& old)
{
    return historyMap().value(old);
}

// An older module description is a list: 0 class name, 1 [x, y, width, height], 2 {"code"},
// 4 style, 5 trade type, and for the positions and orders lists 6 their columns as items
// {"identif", "width"}: the positions a list of items; the orders [[today's orders, today's
// deals], condition orders, [history orders, history deals]].
QJsonArray QVPanelPreConverter::screenCurrentTabSubmodule(const QVariantList& controls)
{
    // Names sit at even places with their widths right after: list n is at 2n and 2n + 1, so
    // extraInfo4 and cloumWidth4 are 8 and 9. The convertColumns calls below depend on this order.
    static const QStringList kColumnKeys{
        QStringLiteral("extraInfo"),  QStringLiteral("cloumWidth"),  QStringLiteral("extraInfo1"),
        QStringLiteral("cloumWidth1"), QStringLiteral("extraInfo2"), QStringLiteral("cloumWidth2"),
        QStringLiteral("extraInfo3"), QStringLiteral("cloumWidth3"), QStringLiteral("extraInfo4"),
        QStringLiteral("cloumWidth4")};
    QJsonArray out;
    for (const QVariant& m : controls) {
        // Only the faulty element is dropped and the rest are still converted, so the result may
        // be shorter than the input and its indexes need not match.
        if (m.typeId() != QMetaType::QVariantList) {
            qCWarning(lcPanelConverter) << "an older module description that is not a list was skipped";
            continue;
        }
        const QVariantList d = m.toList();
        const QString className = elementAt(m, 0).toString();
        const QVariant frame = elementAt(m, 1);
        const int tradeType = qv::preferenceInt(elementAt(m, 5));
        QJsonObject entry;
        // All ten keys are written as empty strings first, whatever the class. Those without
        // columns to convert, such as a ticket's or a description's with fewer than seven
        // elements, stay empty.
        for (const QString& key : kColumnKeys)
            entry.insert(key, QString());
        if (d.size() >= 7) {
            const QVariant columns = d.at(6);
            if (className == QLatin1String("QVAccountsListView")) {
                convertColumns(columns, positionsMap(), kColumnKeys[0], kColumnKeys[1], &entry);
            } else if (className == QLatin1String("QVOrderListVC")) {
                // The old nesting does not follow the numbering of the new keys: today's deals go
                // to pair 2, condition orders to pair 4, history orders to pair 1 and history
                // deals to pair 3. Each has to be converted with its own map, since the same old
                // name can mean another column elsewhere.
                const QVariant today = elementAt(columns, 0);
                const QVariant history = elementAt(columns, 2);
                convertColumns(elementAt(today, 0), todayMap(), kColumnKeys[0], kColumnKeys[1], &entry);
                convertColumns(elementAt(today, 1), todayMap(), kColumnKeys[4], kColumnKeys[5], &entry);
                convertColumns(elementAt(columns, 1), conditionMap(), kColumnKeys[8], kColumnKeys[9], &entry);
                convertColumns(elementAt(history, 0), historyMap(), kColumnKeys[2], kColumnKeys[3], &entry);
                convertColumns(elementAt(history, 1), historyMap(), kColumnKeys[6], kColumnKeys[7], &entry);
            }
        }
        // A missing or short frame gives 0 for each absent number; the module is still kept.
        entry.insert(QStringLiteral("x"), storedValue(elementAt(frame, 0), 0));
        entry.insert(QStringLiteral("y"), storedValue(elementAt(frame, 1), 0));
        entry.insert(QStringLiteral("width"), storedValue(elementAt(frame, 2), 0));
        entry.insert(QStringLiteral("height"), storedValue(elementAt(frame, 3), 0));
        entry.insert(QStringLiteral("code"),
                     storedValue(elementAt(m, 2).toMap().value(QStringLiteral("code")), QString()));
        entry.insert(QStringLiteral("selectStyle"), storedValue(elementAt(m, 4), 0));
        // Stored as text, like the ids of the default layouts. A class that is not recognised is
        // written as "106" with its frame and code intact.
        entry.insert(QStringLiteral("moduleId"), QString::number(judgeCurrentModuleId(className, tradeType)));
        out.append(entry);
    }
    return out;
}

std::optional<QJsonObject> QVPanelPreConverter::converterOldPreDataToNewData()
{
    const QVariant cards = QVPreferenceManager::getPreferenceValueByKey(kDealTabCards);
    // Older cards take precedence over a document already stored: while this preference holds a
    // non-empty map, each call converts again and writes the result over the document.
    if (cards.typeId() != QMetaType::QVariantMap || cards.toMap().isEmpty()) {
        bool unreadable = false;
        std::optional<QJsonObject> stored = qv::PanelLayoutDocument::readStoredObject(&unreadable);
        // Nothing is returned for a record that cannot be read, so the caller can tell it from a
        // first start without a record, which gives an empty object.
        if (unreadable)
            return std::nullopt;
        return stored.value_or(QJsonObject());
    }
    const QVariantMap old = cards.toMap();
    const QVariantList names = old.value(QStringLiteral("tabNameArray")).toList();
    const int selected = qv::preferenceInt(old.value(QStringLiteral("selectIndex")));
    const QVariant controls = QVPreferenceManager::getPreferenceValueByKey(kTradeControlVC);

    QJsonArray cardList;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Names and controls are paired by index, and conversion ends with the shorter list: three
        // names and two controls make two cards. When the controls are not a list, there are no
        // cards at all.
        if (controls.typeId() != QMetaType::QVariantList || i >= controls.toList().size())
            break;
        const QVariantMap e = controls.toList().at(i).toMap();
        cardList.append(QJsonObject{
            {QStringLiteral("stockCode"), QString()},
            {QStringLiteral("Pannel"), names.at(i).toString()},
            {QStringLiteral("Module"), screenCurrentTabSubmodule(e.value(QStringLiteral("control")).toList())},
            {QStringLiteral("transferShow"), QStringLiteral("0")},
            {QStringLiteral("customPanelType"), QStringLiteral("0")},
            {QStringLiteral("selectIndex"), storedValue(e.value(QStringLiteral("selectIndex")), -1)},
        });
    }
    const QJsonObject root{{QStringLiteral("selectIndex"), selected}, {QStringLiteral("dataArray"), cardList}};
    // The older values go only once the document holds what they held: a database that cannot
    // take it keeps them for the next login, which converts again.
    if (qv::PanelLayoutDocument::storeRoot(root)) {
        // This key decides whether the conversion runs, so it goes first. Were the controls
        // removed first and the run interrupted, the next call would find names without controls
        // and store a layout with no cards over the converted one.
        QVPreferenceManager::removePreferenceValueByKey(kDealTabCards);
        QVPreferenceManager::removePreferenceValueByKey(kTradeControlVC);
    } else {
        qCWarning(lcPanelConverter) << "the converted panel layout was not stored; the older layout is kept";
    }
    // The converted layout is returned even when storing failed, so the caller can use it for this
    // session while the older values wait for another attempt.
    return root;
}
