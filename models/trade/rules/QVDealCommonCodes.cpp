// The trade codes and their texts: order status, order type, validity, side, exchange letters,
// price sources of condition and grid orders, and the identity of an order row's security.
#include "models/trade/rules/QVDealCommon.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/env/QVDeviceInfo.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <span>

namespace {

// One row of a lookup table: the code as it arrives in order data and the text id that stands for
// it. Both point at string literals, so the tables can be constexpr and own nothing.
struct CodeText {
    const char* code;
    const char* text;
};

// Scans the rows in order and answers the first match, translating at call time, so the tables
// hold only untranslated ids. An unknown code gives an empty string rather than the code itself,
// and callers cannot tell that from a row whose text is empty.
QString textOf(std::span<const CodeText> table, const QString& code)
{
    for (const CodeText& row : table)
        if (code == QLatin1String(row.code))
            return *row.text ? QVLocalizedString(row.text) : QString();
    return QString();
}

// Order status codes; "F" is looked up under the English word.
constexpr CodeText kStatusTexts[] = {
    {"0", QT_TRID_NOOP("未报")},     {"1", QT_TRID_NOOP("待报")},     {"2", QT_TRID_NOOP("已报")},
    {"3", QT_TRID_NOOP("已报待撤")}, {"4", QT_TRID_NOOP("部成待撤")}, {"5", QT_TRID_NOOP("部分撤销")},
    {"6", QT_TRID_NOOP("已撤销")},   {"7", QT_TRID_NOOP("部分成交")}, {"8", QT_TRID_NOOP("已成交")},
    {"9", QT_TRID_NOOP("废单")},     {"A", QT_TRID_NOOP("已报待改")}, {"B", QT_TRID_NOOP("未报")},
    {"C", QT_TRID_NOOP("正报")},     {"D", QT_TRID_NOOP("撤废")},     {"E", QT_TRID_NOOP("部成待改")},
    {"F", QT_TRID_NOOP("Reject")},   {"G", QT_TRID_NOOP("已撤")},     {"H", QT_TRID_NOOP("待审核")},
    {"J", QT_TRID_NOOP("审核失败")}, {"W", QT_TRID_NOOP("待确认")},   {"X", QT_TRID_NOOP("预成交")},
};

// The trailing 1 belongs to the keys.
constexpr CodeText kValidityTexts[] = {
    {"0", QT_TRID_NOOP("今日有效1")},
    {"1", QT_TRID_NOOP("成交并取消1")},
    {"2", QT_TRID_NOOP("全额或取消1")},
    {"3", QT_TRID_NOOP("到期日有效1")},
};

// Keys are text because "-1" is a code too. Only getCurrentEntrustTypeWithNum can reach that row;
// getEntrustTypeDescribe turns negatives away first.
constexpr CodeText kStockOrderTypes[] = {
    {"-1", QT_TRID_NOOP("条件单")},  {"0", QT_TRID_NOOP("竞价限价单")}, {"1", QT_TRID_NOOP("竞价单")},
    {"2", QT_TRID_NOOP("增强限价单")}, {"3", QT_TRID_NOOP("限价单")},   {"4", QT_TRID_NOOP("特别限价单")},
    {"5", QT_TRID_NOOP("市价单")},   {"6", QT_TRID_NOOP("暗盘限价单")}, {"7", QT_TRID_NOOP("碎股限价单")},
};

// Futures reuse the digits of the stock table with other meanings: "2" is a market order here and
// an enhanced limit order there. The trade type must therefore be known before a code is looked
// up.
constexpr CodeText kFuturesOrderTypes[] = {
    {"0", QT_TRID_NOOP("限价单")},
    {"1", QT_TRID_NOOP("竞价单")},
    {"2", QT_TRID_NOOP("市价单")},
};

// Condition price types and their texts (1 has none of its own).
constexpr std::array<std::pair<int, const char*>, 8> kCondPriceTexts = {{
    {2, QT_TRID_NOOP("最新价")},
    {3, QT_TRID_NOOP("买一价")},
    {4, QT_TRID_NOOP("卖一价")},
    {8, QT_TRID_NOOP("市价单")},
    {30, QT_TRID_NOOP("买十价")},
    {35, QT_TRID_NOOP("买五价")},
    {40, QT_TRID_NOOP("卖十价")},
    {45, QT_TRID_NOOP("卖五价")},
}};

// The price-source menus: the condition price type of each entry, by index.
enum class PriceMenu { HongKong, AShares, US, HKFutures, OtherFutures };

// An entry's position is its identifier, so reordering an array changes what stored identifiers
// mean. The table in newPriceTypeMatchIdentifWithType holds these positions in reverse and has to
// change along with them.
std::span<const int> menuEntries(PriceMenu menu)
{
    // Static storage keeps the returned span valid after the function ends; a plain local array
    // would leave it dangling.
    static constexpr int hk[] = {30, 35, 3, 1, 8, 2, 4, 45, 40};
    static constexpr int ashares[] = {35, 3, 1, 2, 4, 45};
    static constexpr int us[] = {3, 1, 8, 2, 4};
    static constexpr int hkFutures[] = {30, 35, 3, 1, 2, 4, 45, 40};
    static constexpr int otherFutures[] = {3, 1, 8, 2, 4};
    switch (menu) {
    case PriceMenu::AShares: return ashares;
    case PriceMenu::US: return us;
    case PriceMenu::HKFutures: return hkFutures;
    case PriceMenu::OtherFutures: return otherFutures;
    case PriceMenu::HongKong: break;
    }
    return hk;
}

// Trade type 0 and every value but 1, 2 and 3 use the Hong Kong menu.
PriceMenu menuFor(int tradeType, bool isHkFuture)
{
    // isHkFuture matters for trade type 3 alone; for other types the flag is ignored.
    switch (tradeType) {
    case 1: return PriceMenu::AShares;
    case 2: return PriceMenu::US;
    case 3: return isHkFuture ? PriceMenu::HKFutures : PriceMenu::OtherFutures;
    default: return PriceMenu::HongKong;
    }
}

// The menu index of an identifier text ("0".."8" exactly); -1 otherwise.
int identifierIndex(const QString& identifier)
{
    // The size test comes first so that at(0) is not read on an empty text. It also refuses "10"
    // and "-1". A "9" does pass, so callers must still bound the index by their own table.
    if (identifier.size() != 1 || !identifier.at(0).isDigit())
        return -1;
    return identifier.at(0).digitValue();
}

// Turns a menu position into a condition price type. In the A-share menu "3" gives 2, while "6"
// lies past its six entries and gives 0. No menu contains 0, so it can serve as the "no entry"
// answer.
int condPriceTypeOf(PriceMenu menu, const QString& identifier)
{
    const std::span<const int> entries = menuEntries(menu);
    const int index = identifierIndex(identifier);
    return index >= 0 && index < int(entries.size()) ? entries[size_t(index)] : 0;
}

} // namespace

QString QVDealCommon::getCurrentTitWithOrdertype(const QString& status, int)
{
    return textOf(kStatusTexts, status);
}

QString QVDealCommon::getFeatureValidTypeDescWithModel(const QString& validType, const QString& validTypeDesc, int)
{
    // Validity "4" has no row in the table; its text comes with the order and is handed back as
    // received, without translation.
    if (validType == u"4")
        return validTypeDesc;
    return textOf(kValidityTexts, validType);
}

QString QVDealCommon::getEntrustTypeDescribe(int entrustType)
{
    // Without this test -1 would become "-1" and find the condition-order row of the shared table.
    if (entrustType < 0)
        return QString();
    return textOf(kStockOrderTypes, QString::number(entrustType));
}

// The text counterpart of getEntrustTypeDescribe, which also knows futures. Code "0" reads as a
// plain limit order for trade type 3 and as an auction limit order for the others.
QString QVDealCommon::getCurrentEntrustTypeWithNum(const QString& entrustType, int tradeType)
{
    if (tradeType == 3)
        return textOf(kFuturesOrderTypes, entrustType);
    return textOf(kStockOrderTypes, entrustType);
}

// Answers the side code: "1" buy, "2" sell, "3" buy to close a short, "4" short sale. The last two
// need a market in which the current user may short; elsewhere shortType is ignored and the plain
// side is sent.
QString QVDealCommon::dealMarketTypeShortTradeDire(bool isBuy, int tradeType, int shortType)
{
    if (currentDealMarketSupShortWithTradeType(tradeType)) {
        // The two tests differ: a buy needs shortType to be exactly 1, a sell takes any value but
        // 0. With shortType 2 a buy stays "1" while a sell becomes "4".
        if (isBuy && shortType == 1)
            return QStringLiteral("3");
        if (!isBuy && shortType != 0)
            return QStringLiteral("4");
    }
    return isBuy ? QStringLiteral("1") : QStringLiteral("2");
}

bool QVDealCommon::currentDealMarketSupShortWithTradeType(int tradeType)
{
    // The user is read anew on each call, so a change of margin status counts from the next order
    // on. Trade types other than 0 and 2 answer false whatever the account holds.
    const UserModel& user = UserModel::currentUser();
    if (tradeType == 0)
        return user.hkMarginStatus() == u"1";
    if (tradeType == 2)
        return user.usMarginStatus() == u"1";
    return false;
}

QString QVDealCommon::getTradeExchangeType(int tradeType)
{
    switch (tradeType) {
    // A shares cover two exchanges, so both letters go out joined by a comma. exchangeType picks a
    // single one of them when the security is known.
    case 1: return QStringLiteral("v,t");
    case 2: return QStringLiteral("P");
    case 3: return QStringLiteral("F");
    default: return QStringLiteral("K");
    }
}

QString QVDealCommon::exchangeType(const QVStockItem& item)
{
    // Futures are tested before the market, because the market switch has no futures case and
    // would give such an item a stock exchange's letter.
    if (CommonTools::isFuturesType(int(item.stockType())))
        return QStringLiteral("F");
    switch (item.marketType()) {
    case 2: return QStringLiteral("P");
    case 1:
        // Only the answer "SSE" leads to "t"; any other answer, an unrecognised code included,
        // falls to "v".
        return CommonTools::judgeHSStockExchangeType(item.securityCode()) == u"SSE" ? QStringLiteral("t")
                                                                                   : QStringLiteral("v");
    default: return QStringLiteral("K");
    }
}

QString QVDealCommon::currentLockType(const QString& identifier, int tradeType)
{
    // Passes false for the Hong Kong futures flag, so trade type 3 reads the other-futures menu
    // here; getFuturePriceLockInfo makes the distinction from the item. For A shares "0" gives
    // type 35 and so the text 买五价. The entry of type 1 yields an empty text.
    return accordingCondPriTypeMatchDesc(condPriceTypeOf(menuFor(tradeType, false), identifier));
}

QString QVDealCommon::getFuturePriceLockInfo(const QVStockItem& item, const QString& identifier)
{
    // The flag changes what an identifier means: "2" is the first bid (type 3) in the Hong Kong
    // futures menu but the market order (type 8) in the other.
    const bool hkFutures = CommonTools::isHKFuturesType(int(item.stockType()));
    return accordingCondPriTypeMatchDesc(condPriceTypeOf(menuFor(3, hkFutures), identifier));
}

int QVDealCommon::accordingIdentifMatchPriceType(const QString& identifier, int tradeType, bool isHkFuture)
{
    return condPriceTypeOf(menuFor(tradeType, isHkFuture), identifier);
}

// Goes the opposite way to accordingIdentifMatchPriceType, from a stored source back to a menu
// position. priceType is numbered differently from the condition price types: the last price is 1
// here and 2 there, and 3 means first ask here but first bid there.
QString QVDealCommon::newPriceTypeMatchIdentifWithType(int priceType, const QString& condPrice, int tradeType,
                                                       bool isHkFuture)
{
    // Rows: the stored source; columns: the menus in PriceMenu order.
    enum Row { Last, Bid1, Ask1, NoText, Bid10, Bid5, Ask10, Ask5, Market, None };
    static constexpr const char* table[][5] = {
        /* Last   */ {"5", "3", "3", "4", "3"},
        /* Bid1   */ {"2", "1", "0", "2", "0"},
        /* Ask1   */ {"6", "4", "4", "5", "4"},
        /* NoText */ {"3", "2", "1", "3", "1"},
        /* Bid10  */ {"0", "0", "0", "0", "0"},
        /* Bid5   */ {"1", "0", "0", "1", "1"},
        /* Ask10  */ {"8", "0", "0", "7", "0"},
        /* Ask5   */ {"7", "5", "0", "6", "7"},
        /* Market */ {"4", "0", "2", "0", "2"},
    };
    // The stored condPrice is a depth level, not a price, and counts only for sources 5 (bid) and
    // 6 (ask).
    const int level = qv::textIntValue(condPrice);
    Row row = None;
    switch (priceType) {
    case 1: row = Last; break;
    case 2: row = Bid1; break;
    case 3: row = Ask1; break;
    case 4: row = NoText; break;
    // Level 1 of the bid side is the same row as source 2. Levels other than 1, 5 and 10 have no
    // menu entry and end in the empty answer.
    case 5: row = level == 1 ? Bid1 : level == 10 ? Bid10 : level == 5 ? Bid5 : None; break;
    case 6: row = level == 1 ? Ask1 : level == 10 ? Ask10 : level == 5 ? Ask5 : None; break;
    case 8: row = Market; break;
    default: break;
    }
    if (row == None)
        return QString();
    // Source 5 with level "10" in Hong Kong picks row Bid10, column 0, and answers "0", the
    // position of type 30 in that menu.
    return QString::fromLatin1(table[row][int(menuFor(tradeType, isHkFuture))]);
}

QString QVDealCommon::accordingCondPriTypeMatchDesc(int condPriType, int)
{
    // Types 0 and 1 are absent from the list, so an identifier without an entry and the entry
    // without a text both end in an empty string.
    for (const auto& [type, text] : kCondPriceTexts)
        if (type == condPriType)
            return QVLocalizedString(text);
    return QString();
}

// Answers the source and its depth level as two texts, in the numbering that
// gridPriceTypeMatchIdentifWithType reads. Grid menus are separate from the condition menus: Hong
// Kong "0" gives {"5", "10"}, and "3" gives {"8", "0"}.
QStringList QVDealCommon::gridCondAccordingIdentifMatchPriceType(const QString& identifier, int tradeType)
{
    using Pair = std::array<const char*, 2>;
    static constexpr Pair hk[] = {{"5", "10"}, {"5", "5"}, {"5", "1"}, {"8", "0"},
                                  {"1", "0"},  {"6", "1"}, {"6", "5"}, {"6", "10"}};
    // Padded with {"0", "0"} to eight rows so one bound check serves all three tables. A US
    // identifier "4" therefore yields that pair and not an empty list.
    static constexpr Pair us[] = {{"5", "1"}, {"8", "0"}, {"1", "0"}, {"6", "1"},
                                  {"0", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}};
    static constexpr Pair other[] = {{"5", "5"}, {"5", "1"}, {"1", "0"}, {"6", "1"},
                                     {"6", "5"}, {"0", "0"}, {"0", "0"}, {"0", "0"}};
    const int index = identifierIndex(identifier);
    if (index < 0 || index > 7)
        return {};
    const Pair& p = tradeType == 0 ? hk[index] : tradeType == 2 ? us[index] : other[index];
    return {QString::fromLatin1(p[0]), QString::fromLatin1(p[1])};
}

QString QVDealCommon::gridPriceTypeMatchIdentifWithType(int priceType, const QString& condPrice, int tradeType)
{
    // As with condition orders, the level is used only for sources 5 and 6.
    const int level = qv::textIntValue(condPrice);
    const bool aOrUs = tradeType == 1 || tradeType == 2;
    // Each source answers US, A shares, everything else.
    auto pick = [tradeType](const char* us, const char* ashares, const char* other) {
        return QString::fromLatin1(tradeType == 2 ? us : tradeType == 1 ? ashares : other);
    };
    if (priceType == 1)
        return aOrUs ? QStringLiteral("2") : QStringLiteral("4");
    // Source 2 and source 5 at level 1 both name the first bid and must answer alike; the same
    // holds for 3 and 6 at level 1 below.
    if (priceType == 2 || (priceType == 5 && level == 1))
        return pick("0", "1", "2");
    if (priceType == 3 || (priceType == 6 && level == 1))
        return aOrUs ? QStringLiteral("3") : QStringLiteral("5");
    if (priceType == 5 && level == 10)
        return QStringLiteral("0");
    if (priceType == 5 && level == 5)
        return aOrUs ? QStringLiteral("0") : QStringLiteral("1");
    if (priceType == 6 && level == 10)
        return aOrUs ? QStringLiteral("0") : QStringLiteral("7");
    if (priceType == 6 && level == 5)
        return pick("0", "4", "6");
    if (priceType == 8)
        return pick("1", "0", "3");
    // Reached by source 4, which grid orders do not offer, and by bid or ask levels other than 1,
    // 5 and 10.
    return QString();
}

// Fills in what an order row lacks. The type is taken from the first source that has one: the row,
// the securityType bits, the data center, then the futures default.
QVStockItem QVDealCommon::getDealStockDataType(const QString& stockCode, const QString& stockName, qint64 securityType,
                                               const QString& dataType, int tradeType)
{
    QString type = dataType;
    if (type.isEmpty()) {
        // securityType is a bit mask and the order of the tests decides when several bits are set:
        // 8193 holds bits 1 and 8192 and gives "10000".
        if (securityType & 1)
            type = QStringLiteral("10000");
        else if (securityType & 2)
            type = QStringLiteral("10005");
        else if (securityType & 512)
            type = QStringLiteral("20002");
        else if (securityType & 8192)
            type = QStringLiteral("20003");
    }
    QString code = stockCode;
    QString name = stockName;
    // The data center is asked only when something is missing; a row with type and name keeps its
    // code exactly as given.
    if (type.isEmpty() || name.isEmpty()) {
        QVDataCenter& center = QVDataCenter::shareInstance();
        QVDataCenter::StockPtr found = center.getStockWithStockCode(code);
        // Hong Kong rows may carry the bare code, so a failed lookup is repeated with the suffix.
        // The suffixed code then goes into the returned item even if the second lookup finds
        // nothing.
        if (!found && tradeType == 0 && !code.isEmpty() && !code.endsWith(QLatin1String(".HK"))) {
            code += QStringLiteral(".HK");
            found = center.getStockWithStockCode(code);
        }
        if (type.isEmpty() && found)
            type = found->dataType();
        // Comes after the lookup so that a type known to the data center wins over this default.
        if (type.isEmpty() && tradeType == 3)
            type = QStringLiteral("10010");
        if (name.isEmpty() && found)
            name = found->name();
    }
    return QVStockItem::itemWithCode(code, name, type);
}

QVariantMap QVDealCommon::getDeviceInfo()
{
    // The map is nested under a single "device" key, so its consumer finds the three values one
    // level down.
    const QVariantMap device{
        {QStringLiteral("deviceNo"), CommonTools::imeiString()},
        {QStringLiteral("deviceName"), QVDeviceInfo::macOSSystemName()},
        {QStringLiteral("deviceType"), QVDeviceInfo::macOSSystemVersion()},
    };
    return QVariantMap{{QStringLiteral("device"), device}};
}

QString QVDealCommon::toFormatJson(const QVariant& dictionary)
{
    QJsonObject json;
    // The switch goes by the exact stored type; a string or list, even one holding JSON, gives an
    // empty text.
    switch (dictionary.typeId()) {
    case QMetaType::QVariantMap: json = QJsonObject::fromVariantMap(dictionary.toMap()); break;
    case QMetaType::QVariantHash: json = QJsonObject::fromVariantHash(dictionary.toHash()); break;
    case QMetaType::QJsonObject: json = dictionary.toJsonObject(); break;
    default: return QString();
    }
    // An empty dictionary becomes an empty string, not "{}".
    if (json.isEmpty())
        return QString();
    // Written by the JSON writer on one line; blanks inside values are part of the values.
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

// Answers the start positions, not a number; the count is the size of the list. Matches do not
// overlap: "aa" in "aaaa" gives 0 and 2.
QList<qsizetype> QVDealCommon::calculateSubStringCount(const QString& text, const QString& part)
{
    QList<qsizetype> positions;
    // An empty part matches everywhere and would advance the search by zero, so the loop below
    // would never end.
    if (part.isEmpty())
        return positions;
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + part.size()))
        positions << at;
    return positions;
}
