/*
 * Maps a numeric list type, together with its second-level item, to the views it belongs to, the
 * query that fills it, its detail market, its column set and its default sort. A SecondItem
 * snapshot is taken from the stock item first, and the range predicates then serve as building
 * blocks for the lookups. No state is kept between calls, so a result depends on the arguments
 * alone. The types overlap between views, so the order of the tests in a lookup decides the
 * result.
 */
#include "models/market/MarketListTypes.h"

#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockItem.h"

namespace qv::marketlist {

namespace {

bool between(qint64 v, qint64 low, qint64 high) { return v >= low && v <= high; }

// The second-level code comes first in the argument list: (second, "4", "10") gives "10" for a
// first-level list.
QString firstOrSecond(bool second, const char* secondType, const char* firstType)
{
    return QString::fromLatin1(second ? secondType : firstType);
}

} // namespace

SecondItem SecondItem::of(const QVStockItem* item)
{
    SecondItem s;
    // Without an item the defaults stay: present is false and marketType is 4, which matches no
    // market test of list 5001.
    if (!item)
        return s;
    s.present = true;
    s.marketType = item->marketType();
    s.stockType = item->stockType();
    s.code = item->securityCode();
    s.dataType = item->dataType();
    return s;
}

bool isHKView(qint64 t, const SecondItem& s)
{
    // List 5001 has no market of its own and takes it from the item, so without an item it is
    // neither a Hong Kong, a US nor an HS view.
    return between(t, 1000, 1011) || (t == 5001 && s.present && s.marketType == 0);
}

bool isUSView(qint64 t, const SecondItem& s)
{
    // Type 2 also lies in the 0 to 5 range of isOptionalView, so it is both a watchlist and a US
    // view.
    return t == 2 || between(t, 2000, 2013) || (t == 5001 && s.present && s.marketType == 2);
}

bool isHSView(qint64 t, const SecondItem& s)
{
    return between(t, 3000, 3009) || (t == 5001 && s.present && s.marketType == 1);
}

bool isETFView(qint64 t) { return t == 5001 || t == 5002 || t == 2006 || t == 1004; }
bool isOptionalView(qint64 t) { return between(t, 0, 5); }
bool isSystemOptionalView(qint64 t) { return between(t, 0, 4); }

bool isSessionView(qint64 t)
{
    return t == 1009 || t == 2011 || isIndustryOrConceptView(t);
}

bool isIndustryOrConceptView(qint64 t)
{
    return t == 1010 || t == 1011 || t == 2012 || t == 2013 || t == 3008 || t == 3009;
}

bool isIndexView(qint64 t) { return t == 1009 || t == 2011; }
bool isHKFuturesView(qint64 t) { return between(t, 4000, 4004); }
bool isUSFuturesView(qint64 t) { return between(t, 4200, 4207); }
// This range is wider than the 4400 to 4404 that listQueryFor knows: 4450 has a detail market but
// an empty query.
bool isSGFuturesView(qint64 t) { return between(t, 4400, 4999); }
bool isFuturesView(qint64 t) { return isHKFuturesView(t) || isUSFuturesView(t) || isSGFuturesView(t); }

bool isHqList(qint64 t, const SecondItem& s)
{
    return isOptionalView(t) || isHKView(t, s) || isHSView(t, s) || isUSView(t, s) || isFuturesView(t);
}

ListQuery listQueryFor(qint64 t, bool second, const SecondItem& item)
{
    ListQuery q;
    // Starts as the item's code; types 2002 to 2004 replace it below with a fixed one.
    QString code = item.present ? item.code : QString();
    const auto set = [&q](const char* market, const QString& type) {
        q.marketType = QString::fromLatin1(market);
        q.type = type;
    };
    switch (t) {
    case 1001: set("HK", QStringLiteral("0")); break;
    case 1002: set("HK", QStringLiteral("5")); break;
    case 1003: set("HK", QStringLiteral("3")); break;
    case 1004: set("HK", QStringLiteral("2")); break;
    case 1005: set("HK", QStringLiteral("9")); break;
    case 1008: set("HK", QStringLiteral("15")); break;
    case 1009: set("HK", firstOrSecond(second, "4", "10")); break;
    case 1010: set("HK", firstOrSecond(second, "7", "12")); break;
    case 1011: set("HK", firstOrSecond(second, "6", "11")); break;
    case 2001: set("US", QStringLiteral("17")); break;
    // Types 2002 to 2004 share type "11" and differ only in this code, so it has to reach
    // issuerCode even on a first-level list.
    case 2002: set("US", QStringLiteral("11")); code = QStringLiteral("2"); break;
    case 2003: set("US", QStringLiteral("11")); code = QStringLiteral("3"); break;
    case 2004: set("US", QStringLiteral("11")); code = QStringLiteral("1"); break;
    case 2005: set("US", QStringLiteral("8")); break;
    case 2006: set("US", firstOrSecond(second, "10", "7")); break;
    case 2007: set("US", QStringLiteral("12")); break;
    case 2008: set("USOTC", QStringLiteral("0")); break;
    case 2009: set("US", QStringLiteral("16")); break;
    case 2010: set("US", QStringLiteral("25")); break;
    case 2011: set("US", firstOrSecond(second, "2", "4")); break;
    case 2012: set("US", firstOrSecond(second, "6", "3")); break;
    case 2013: set("US", firstOrSecond(second, "5", "9")); break;
    case 3001: set("ASHARE", QStringLiteral("0")); break;
    case 3002: set("ASHARE", QStringLiteral("7")); break;
    case 3003: set("ASHARE", QStringLiteral("8")); break;
    case 3004: set("ASHARE", QStringLiteral("10")); break;
    case 3005: set("ASHARE", QStringLiteral("9")); break;
    case 3006: set("ASHARE", QStringLiteral("14")); break;
    case 3007: set("ASHARE", QStringLiteral("15")); break;
    case 3008: set("ASHARE", firstOrSecond(second, "3", "6")); break;
    case 3009: set("ASHARE", firstOrSecond(second, "3", "5")); break;
    case 5001: {
        if (!item.present)
            break;
        // Market types other than 0 and 2 fall to "HS" here, while list 5002 uses "ASHARE" for
        // them.
        const char* market = item.marketType == 0 ? "HK" : item.marketType == 2 ? "US" : "HS";
        set(market, item.marketType == 0 ? QStringLiteral("16")
                    : CommonTools::isExchangeIndexType(int(item.stockType)) ? QStringLiteral("13")
                                                                              : QStringLiteral("14"));
        break;
    }
    case 5002:
        // The funds related to a security: one answer with the Hong Kong and the US funds.
        if (!item.present)
            break;
        if (item.marketType == 2)
            set("US", QStringLiteral("30"));
        else
            set(item.marketType == 0 ? "HK" : "ASHARE", QStringLiteral("23"));
        break;
    default:
        // Futures lists send their offset from the start of the range, so 4203 asks for "3" on the
        // first level; a second-level list sends one fixed type instead and names its contract
        // through issuerCode.
        if (between(t, 4000, 4004)) {
            set("HkFutures", second ? QStringLiteral("-1") : QString::number(t - 4000));
        } else if (between(t, 4200, 4206)) {
            set("UsFutures", second ? QStringLiteral("7") : QString::number(t - 4200));
        } else if (between(t, 4400, 4404)) {
            // The last two entries are swapped against the offset: 4403 sends "4" and 4404 sends
            // "3". The range test above keeps the index within the five entries.
            static const char* const kSg[] = {"0", "1", "2", "4", "3"};
            set("SgFutures", second ? QStringLiteral("-1") : QString::fromLatin1(kSg[t - 4400]));
        }
        break;
    }
    // Types without a case, such as 1006 or the watchlists, and 5001 or 5002 without an item leave
    // here with all fields empty.
    if (q.marketType.isEmpty())
        return {};
    if (isUSFuturesView(t))
        q.version = QStringLiteral("100");
    // This test comes first, so a second-level 2002 list also gets its code into the request id;
    // on the first level it sends the code in issuerCode only.
    if (second || t == 5001 || t == 5002) {
        q.issuerCode = code;
        q.issuerInRequestId = true;
    } else if (between(t, 2002, 2004)) {
        q.issuerCode = code;
    }
    return q;
}

QString detailMarketFor(qint64 t, const SecondItem& s)
{
    // The view tests run before the futures ones and let 5001 follow its item. Of the watchlists
    // only type 2 gets a market; 0, 1, 3, 4 and 5 end with the empty text.
    if (isHKView(t, s))
        return QStringLiteral("HK");
    // 2008 lies inside the US range, so its own market has to be picked here.
    if (isUSView(t, s))
        return t == 2008 ? QStringLiteral("USOTC") : QStringLiteral("US");
    if (isHSView(t, s))
        return QStringLiteral("ASHARE");
    if (isUSFuturesView(t))
        return QStringLiteral("UsFutures");
    if (isHKFuturesView(t))
        return QStringLiteral("HkFutures");
    if (isSGFuturesView(t))
        return QStringLiteral("SgFutures");
    return {};
}

// The results are a numbering of their own, not list types: list 5001 gives 5000 and list 5002
// gives 5001. Types that no test names, such as 1001, get 0.
quint64 columnsTypeFor(qint64 t, bool second, const SecondItem& s)
{
    if (isSessionView(t))
        return second ? 3 : 2;
    if (t == 1006)
        return 4;
    if (t == 1007)
        return 5;
    if (t == 3007)
        return 6;
    if (t == 1008 || t == 2007) {
        // A missing item counts as category 0. Code "1" gives columns type 8, and a number other
        // than 0 and 1 gives 9.
        const qint64 category = s.present ? qv::textLongLongValue(s.code) : 0;
        return category == 0 ? 7 : category == 1 ? 8 : 9;
    }
    if (t == 2010)
        return 10;
    if (t == 5000)
        return 15;
    if (t == 5001)
        return 5000;
    if (t == 5002)
        return 5001;
    if (isUSFuturesView(t) || isSGFuturesView(t))
        return second ? 12 : 11;
    if (isHKFuturesView(t))
        return second ? 14 : 13;
    if (isOptionalView(t))
        return 1;
    return 0;
}

// columnsType is expected to be the result of columnsTypeFor for the same list, since 1008 and
// 2007 choose their key by it.
DefaultSort defaultSortFor(qint64 t, bool second, const SecondItem& s, quint64 columnsType)
{
    if (isOptionalView(t))
        return {};
    // Only a 5001 list whose item has stock type 0 sorts by weight; other 5001 lists reach the
    // general sort at the end.
    if (t == 5001 && s.present && s.stockType == 0)
        return {QStringLiteral("weight"), QStringLiteral("DESC")};
    if (t == 1006 || t == 1007)
        return {QStringLiteral("hkHighAndLowLimited"), QStringLiteral("DESC")};
    if (t == 3007)
        return {QStringLiteral("marginFinance"), QStringLiteral("ASC")};
    if (t == 2010)
        return {QStringLiteral("overnightHighAndLowLimited"), QStringLiteral("DESC")};
    // Columns types 7 and 8 sort by marginFinance and 9 by marginRatio, ascending in both cases.
    if (t == 1008 || t == 2007)
        return {columnsType == 9 ? QStringLiteral("marginRatio") : QStringLiteral("marginFinance"), QStringLiteral("ASC")};
    if (isFuturesView(t))
        return second ? DefaultSort{QStringLiteral("expireDate"), QStringLiteral("ASC")}
                      : DefaultSort{QStringLiteral("volume"), QStringLiteral("DESC")};
    return {QStringLiteral("highAndLowLimited"), QStringLiteral("DESC")};
}

} // namespace qv::marketlist
