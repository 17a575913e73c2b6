/*
 * Answers two paged list requests that compare Hong Kong shares with their counterparts, one with
 * A shares and one with US depositary receipts. A request is unpacked and its page bounds checked,
 * then a row is built for each pair whose two listings the market knows, and the rows are sorted,
 * cut to the page and copied field by field into the protobuf answer. Rows are rebuilt on every
 * request and no list is cached here, so figures follow the live quotes. The string column keys
 * tie the steps together: the row builders write them, the client's sort key names them and the
 * fill lambdas read them.
 */
#include "backend/market/ComparisonListHandlers.h"

#include "backend/BackendServer.h"
#include "backend/market/DualListings.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/push/LivePushService.h"
#include "backend/socket/SocketService.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <memory>

namespace backend {

namespace {

using namespace duallistings;

std::string cmpS8(const QString& s) { return s.toStdString(); }
QString cmpFixed(double v, int decimals = 2) { return QString::number(v, 'f', decimals); }

// A change or change percentage as the lists show it: a rise with its "+" (the written figure
// above 0; a move that rounds to nothing carries none).
QString cmpSigned(const QString& text) { return text.toDouble() > 0 ? u'+' + text : text; }

// One listing's figures of the moment.
struct CmpListing {
    const SimSecurity* s = nullptr;
    // The percent and turnoverRatio fields are already multiplied by 100, so 5 means 5%.
    double last = 0, preClose = 0, change = 0, percent = 0, turnoverRatio = 0, marketCap = 0;
};

// Works with no push service and with no live quote: each price then falls back to the security's
// own stored figures, and the volume counts as 0.
CmpListing cmpListingOf(LivePushService* push, const SimSecurity& s)
{
    CmpListing l;
    l.s = &s;
    const LiveQuote* q = push ? push->live().quote(s.code) : nullptr;
    // A price of 0 counts as missing, so the order is the live last price, then the stored last
    // price, then the last close.
    l.last = q && q->last > 0 ? q->last : s.lastPrice > 0 ? s.lastPrice : s.lastClose;
    l.preClose = q && q->preClose > 0 ? q->preClose : s.lastClose;
    l.change = l.last - l.preClose;
    // With a last price of 10.5 and a previous close of 10, the change is 0.5 and the percentage
    // 5. A previous close of 0 gives 0 rather than a division by zero.
    l.percent = l.preClose > 0 ? l.change / l.preClose * 100 : 0;
    const marketlists::CompanyFigures c = marketlists::companyFigures(s);
    const double volume = q ? double(q->volume) : 0;
    l.turnoverRatio = c.floatShares > 0 ? volume / c.floatShares * 100 : 0;
    l.marketCap = l.last * c.shares;
    return l;
}

// The Chinese name in nameCn is the fallback for every other language code, and also for a
// security whose English or Hong Kong name is empty.
QString cmpNameIn(const SimSecurity& s, const QString& lang)
{
    if (lang == u"en_US" && !s.nameEn.isEmpty())
        return s.nameEn;
    if (lang == u"zh_HK" && !s.nameTw.isEmpty())
        return s.nameTw;
    return s.nameCn;
}

// A market value as the terminal writes amounts: four significant figures in 亿 (hundred
// millions), whole from a thousand 亿 on ("556.1亿", "16429亿"); under one 亿 in 万.
QString cmpHundredMillions(double v)
{
    // The unit is chosen by magnitude, so a negative amount is scaled like a positive one.
    const bool hundredMillions = std::fabs(v) >= 1e8;
    const double units = v / (hundredMillions ? 1e8 : 1e4);
    const double a = std::fabs(units);
    // For example 12,345,678,900 becomes 123.456789 units, which takes one decimal and reads
    // "123.5亿"; 95,000,000 stays under the limit, becomes 9500 units and reads "9500万".
    const int decimals = a >= 1000 ? 0 : a >= 100 ? 1 : a >= 10 ? 2 : 3;
    return cmpFixed(units, decimals) + (hundredMillions ? QStringLiteral("亿") : QStringLiteral("万"));
}

// A sortable row: its fields by column key, numbers where the column is numeric.
struct CmpRow {
    // Holds every column, since the answer is filled from these texts alone; a key that was never
    // put reads back as an empty string.
    QHash<QString, QString> text;
    // Holds the unrounded value, used only for sorting, so two rows that both show "1.23" can
    // still be ordered by their real difference.
    QHash<QString, double> number;
};

// An empty text is not an error: it means offset 0 or limit 100. Text that is no integer, a number
// too large for int and a negative value all return false; the caller must then ignore the two
// outputs, which have been written anyway.
bool cmpPageOf(const std::string& offsetText, const std::string& limitText, int* offset, int* limit)
{
    bool ok1 = true, ok2 = true;
    *offset = offsetText.empty() ? 0 : QString::fromStdString(offsetText).toInt(&ok1);
    *limit = limitText.empty() ? 100 : QString::fromStdString(limitText).toInt(&ok2);
    return ok1 && ok2 && *offset >= 0 && *limit >= 0;
}

// Sorted by key (numbers where the key has one, else text; ties by the Hong Kong code), cut to
// the page.
QList<CmpRow> cmpSortedPage(QList<CmpRow> rows, const QString& key, const QString& order, int offset, int limit)
{
    // Anything but the exact text "ASC" sorts descending, an empty order included.
    const bool ascending = order == u"ASC";
    std::stable_sort(rows.begin(), rows.end(), [&](const CmpRow& a, const CmpRow& b) {
        // Numeric columns must not be compared as text, where "10.20" would come before "9.50".
        if (a.number.contains(key) && b.number.contains(key)) {
            const double x = a.number.value(key), y = b.number.value(key);
            if (x != y)
                return ascending ? x < y : x > y;
        } else {
            const int c = QString::compare(a.text.value(key), b.text.value(key));
            if (c != 0)
                return ascending ? c < 0 : c > 0;
        }
        // Ties run by ascending code in both directions. The fixed order keeps rows with equal
        // values from changing places between the requests for two successive pages. A key that no
        // row has makes every pair tie here, so the list comes out in code order.
        return a.text.value(QStringLiteral("hkSecurityCode")) < b.text.value(QStringLiteral("hkSecurityCode"));
    });
    // An offset past the end gives an empty page, and the last page may be short: 120 rows with
    // offset 100 and limit 100 give 20. The limit must not be negative, because mid() would read
    // -1 as all the remaining rows; cmpPageOf refuses such values beforehand.
    return rows.mid(std::min<qsizetype>(offset, rows.size()), limit);
}

void cmpPut(CmpRow& r, const char* key, const QString& text) { r.text.insert(QString::fromLatin1(key), text); }
// Writes text and number under the same key, so that a numeric column can be both shown and sorted
// by value. Use the overload without a number for codes, names and types.
void cmpPut(CmpRow& r, const char* key, const QString& text, double number)
{
    cmpPut(r, key, text);
    r.number.insert(QString::fromLatin1(key), number);
}

// The H share's side of a comparison row: its code, name, type and price of the moment.
void cmpPutHkListing(CmpRow& r, const SimSecurity& hk, const CmpListing& h, const QString& lang)
{
    cmpPut(r, "hkSecurityCode", hk.code);
    cmpPut(r, "hkSecurityName", cmpNameIn(hk, lang));
    cmpPut(r, "hkDataType", hk.dataType);
    cmpPut(r, "hkLastPrice", LiveMarket::priceText(h.last, hk.market), h.last);
    cmpPut(r, "hkHighAndLow", cmpSigned(LiveMarket::priceText(h.change, hk.market)), h.change);
    cmpPut(r, "hkHighAndLowLimited", cmpSigned(cmpFixed(h.percent)), h.percent);
}

QList<CmpRow> cmpAhRows(BackendServer& server, LivePushService* push, const QString& lang)
{
    QList<CmpRow> rows;
    for (const AhPair& p : kAhPairs) {
        const SimSecurity* hk = server.market().find(QString::fromLatin1(p.hk));
        const SimSecurity* a = server.market().find(QString::fromLatin1(p.a));
        // A pair needs both listings; when the market lacks either one, the pair is left out and
        // the list is shorter.
        if (!hk || !a)
            continue;
        const CmpListing h = cmpListingOf(push, *hk), s = cmpListingOf(push, *a);
        // The H share's price in renminbi against the A share's.
        const double premium = s.last > 0 ? (h.last / kCnyHkd - s.last) / s.last * 100 : 0;
        // The same premium at the two previous closes, the base for the day's move of the premium.
        // At a rate of 1.25, an H share at 10 is worth 8 yuan, which against an A share at 10 is a
        // premium of -20.
        const double premiumBefore = s.preClose > 0 ? (h.preClose / kCnyHkd - s.preClose) / s.preClose * 100 : 0;
        CmpRow r;
        cmpPutHkListing(r, *hk, h, lang);
        cmpPut(r, "hkTurnOverRatio", cmpFixed(h.turnoverRatio), h.turnoverRatio);
        cmpPut(r, "totalMarketCap", cmpHundredMillions(h.marketCap), h.marketCap);
        cmpPut(r, "premiumLimited", cmpFixed(premium), premium);
        // A difference in percentage points, not a relative change: a premium going from -20 to
        // -18 gives 2.00.
        cmpPut(r, "premiumLimitedRange", cmpFixed(premium - premiumBefore), premium - premiumBefore);
        cmpPut(r, "ashareSecurityCode", a->code);
        cmpPut(r, "ashareSecurityName", cmpNameIn(*a, lang));
        cmpPut(r, "ashareDataType", a->dataType);
        cmpPut(r, "ashareLastPrice", LiveMarket::priceText(s.last, a->market), s.last);
        cmpPut(r, "ashareHighAndLow", cmpSigned(LiveMarket::priceText(s.change, a->market)), s.change);
        cmpPut(r, "ashareHighAndLowLimited", cmpSigned(cmpFixed(s.percent)), s.percent);
        cmpPut(r, "ashareTurnOverRatio", cmpFixed(s.turnoverRatio), s.turnoverRatio);
        cmpPut(r, "isRealTime", QStringLiteral("1"));
        rows.append(r);
    }
    return rows;
}

QList<CmpRow> cmpAdrRows(BackendServer& server, LivePushService* push, const QString& lang)
{
    QList<CmpRow> rows;
    for (const AdrPair& p : kAdrPairs) {
        const SimSecurity* hk = server.market().find(QString::fromLatin1(p.hk));
        const SimSecurity* us = server.market().find(QString::fromLatin1(p.us));
        if (!hk || !us)
            continue;
        const CmpListing h = cmpListingOf(push, *hk), u = cmpListingOf(push, *us);
        // Price of one Hong Kong share implied by the receipt, in Hong Kong dollars. A receipt at
        // 50 dollars that stands for 5 shares gives 78 at a rate of 7.8; against an H share at 75
        // that is 3 above, or 4%.
        const double converted = u.last / p.hkSharesPerAdr * kUsdHkd;
        const double above = converted - h.last;
        const double abovePercent = h.last > 0 ? above / h.last * 100 : 0;
        CmpRow r;
        cmpPutHkListing(r, *hk, h, lang);
        // Column keys are case-sensitive, and this one is spelled differently from the A share
        // list's "hkTurnOverRatio". The fill lambda and the client's sort key must match the
        // spelling of their own list.
        cmpPut(r, "hkTurnoverRatio", cmpFixed(h.turnoverRatio), h.turnoverRatio);
        cmpPut(r, "hkTotalMarketCap", cmpHundredMillions(h.marketCap), h.marketCap);
        cmpPut(r, "highAndLowLimitedToHk", cmpFixed(abovePercent), abovePercent);
        cmpPut(r, "highAndLowToHk", cmpFixed(above, 3), above);
        cmpPut(r, "usSecurityCode", us->code);
        cmpPut(r, "usDataType", us->dataType);
        cmpPut(r, "exchangePrice", cmpFixed(converted, 3), converted);
        cmpPut(r, "usLastPrice", LiveMarket::priceText(u.last, us->market), u.last);
        cmpPut(r, "usHighAndLow", cmpSigned(LiveMarket::priceText(u.change, us->market)), u.change);
        cmpPut(r, "usHighAndLowLimited", cmpSigned(cmpFixed(u.percent)), u.percent);
        // Carries the number of Hong Kong shares per receipt, not a currency rate.
        cmpPut(r, "exchangeRate", cmpFixed(p.hkSharesPerAdr), p.hkSharesPerAdr);
        cmpPut(r, "isRealTime", QStringLiteral("1"));
        rows.append(r);
    }
    return rows;
}

// A comparison list's page as a request asks it: its offset and limit read, rows sorted by its key
// ("hkHighAndLowLimited" when none) and order. Null with the refusal when the request is unreadable.
template <typename Request>
std::optional<QList<CmpRow>> cmpRequestedPage(const SocketService::Request& r, const char* type, Request* req,
                                              const std::function<QList<CmpRow>(const QString& lang)>& rows,
                                              SocketService::Answer* refusal)
{
    int offset = 0, limit = 0;
    // UnpackTo also fails when the payload holds another message type, so req is read only after
    // this check.
    if (!r.envelope || !r.envelope->payload().UnpackTo(req)) {
        *refusal = SocketService::Answer{1, QStringLiteral("%1 without its request").arg(QLatin1String(type)), nullptr};
        return std::nullopt;
    }
    if (!cmpPageOf(req->offset(), req->limit(), &offset, &limit)) {
        *refusal = SocketService::Answer{1, QStringLiteral("%1 offset or limit is not a number").arg(QLatin1String(type)), nullptr};
        return std::nullopt;
    }
    // The default key works for both lists because cmpPutHkListing writes that column into every
    // row.
    const QString key = req->key().empty() ? QStringLiteral("hkHighAndLowLimited") : QString::fromStdString(req->key());
    // All rows are built before the cut, since the sort needs the whole list to know which rows
    // belong to the page.
    return cmpSortedPage(rows(QString::fromStdString(req->lang())), key, QString::fromStdString(req->order()), offset, limit);
}

// A comparison list's handler: the requested page of rows, each row written into a record of the
// answer by fill, which reads the row's texts by key.
template <typename Request, typename Response, typename Fill>
SocketService::Handler cmpListHandler(const char* type, std::function<QList<CmpRow>(const QString& lang)> rows, Fill fill)
{
    // The handler outlives this call, so rows and fill are captured by value. Only the pointer of
    // type is copied, which therefore has to point to a string literal or other lasting text.
    return [type, rows, fill](const SocketService::Request& r) {
        Request req;
        SocketService::Answer refusal;
        const auto page = cmpRequestedPage(r, type, &req, rows, &refusal);
        if (!page)
            return refusal;
        auto out = std::make_shared<Response>();
        for (const CmpRow& row : *page) {
            // Holds a reference to the current row, so fill must use it at once and not keep it.
            const auto t = [&row](const char* k) { return cmpS8(row.text.value(QString::fromLatin1(k))); };
            fill(t, out->add_data());
        }
        return SocketService::Answer{0, {}, out};
    };
}

} // namespace

void installComparisonListHandlers(BackendServer& server)
{
    SocketService& sockets = server.sockets();
    BackendServer* srv = &server;
    // Looked up at each request rather than once at installation, so a push service added to the
    // server later is found; without one the result is null, which cmpListingOf accepts. The
    // handlers keep the plain server pointer, so the server must outlive them.
    auto pushOf = [srv] { return srv->findChild<LivePushService*>(); };

    // The number in quotes appears only in refusal messages; requests are routed by the message
    // type constant.
    sockets.registerHandler(HqQueryAhkListRequestMsgType, cmpListHandler<HqQueryAhkListRequest, HqQueryAhkListResponse>(
        "10053", [srv, pushOf](const QString& lang) { return cmpAhRows(*srv, pushOf(), lang); },
        [](const auto& t, HqAhkListDataVO* vo) {
            // A new column needs a cmpPut in the row builder and a setter here under the same key;
            // a misspelled key compiles and sends an empty text.
            vo->set_hksecuritycode(t("hkSecurityCode"));
            vo->set_hksecurityname(t("hkSecurityName"));
            vo->set_hkdatatype(t("hkDataType"));
            vo->set_hklastprice(t("hkLastPrice"));
            vo->set_hkhighandlow(t("hkHighAndLow"));
            vo->set_hkhighandlowlimited(t("hkHighAndLowLimited"));
            vo->set_hkturnoverratio(t("hkTurnOverRatio"));
            vo->set_totalmarketcap(t("totalMarketCap"));
            vo->set_premiumlimited(t("premiumLimited"));
            vo->set_premiumlimitedrange(t("premiumLimitedRange"));
            vo->set_asharesecuritycode(t("ashareSecurityCode"));
            vo->set_asharesecurityname(t("ashareSecurityName"));
            vo->set_asharedatatype(t("ashareDataType"));
            vo->set_asharelastprice(t("ashareLastPrice"));
            vo->set_asharehighandlow(t("ashareHighAndLow"));
            vo->set_asharehighandlowlimited(t("ashareHighAndLowLimited"));
            vo->set_ashareturnoverratio(t("ashareTurnOverRatio"));
            vo->set_isrealtime(t("isRealTime"));
        }));

    sockets.registerHandler(HqPublicQueryAdrRankRequestMsgType, cmpListHandler<HqPublicQueryAdrRankRequest, HqPublicQueryAdrRankResponse>(
        "10061", [srv, pushOf](const QString& lang) { return cmpAdrRows(*srv, pushOf(), lang); },
        [](const auto& t, HqAdrRankDataVO* vo) {
            vo->set_hksecuritycode(t("hkSecurityCode"));
            vo->set_hksecurityname(t("hkSecurityName"));
            vo->set_hkdatatype(t("hkDataType"));
            vo->set_hklastprice(t("hkLastPrice"));
            vo->set_hkhighandlow(t("hkHighAndLow"));
            vo->set_hkhighandlowlimited(t("hkHighAndLowLimited"));
            vo->set_hkturnoverratio(t("hkTurnoverRatio"));
            vo->set_hktotalmarketcap(t("hkTotalMarketCap"));
            vo->set_highandlowlimitedtohk(t("highAndLowLimitedToHk"));
            vo->set_highandlowtohk(t("highAndLowToHk"));
            vo->set_ussecuritycode(t("usSecurityCode"));
            vo->set_usdatatype(t("usDataType"));
            vo->set_exchangeprice(t("exchangePrice"));
            vo->set_uslastprice(t("usLastPrice"));
            vo->set_ushighandlow(t("usHighAndLow"));
            vo->set_ushighandlowlimited(t("usHighAndLowLimited"));
            vo->set_exchangerate(t("exchangeRate"));
            vo->set_isrealtime(t("isRealTime"));
        }));
}

} // namespace backend
