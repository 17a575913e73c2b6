/*
 * Gives the rest of the program its small shared helpers: request ids, security classification,
 * text measuring, and number and date-time texts. The layers above install provider functions for
 * permissions, the server clock and the order time windows; the short overloads fetch a value from
 * them and pass it to the overload that takes it as an argument. Until a provider is installed, a
 * default value or the local clock is used. The classification tests are ranges over the stock
 * numbers that the data type table hands out, so the table and the ranges have to change together.
 */
#include "core/common/CommonTools.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/common/TextNumber.h"
#include "core/theme/QVAppFont.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QTextLayout>
#include <QTextOption>
#include <QTimeZone>

#include <atomic>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------------------------
// Providers of the layers above
// ---------------------------------------------------------------------------------------------
namespace qv {
namespace {
// One mutex guards all four functions. An empty function means that nothing is installed, and each
// reader then falls back to its own default.
struct Context {
    QMutex mutex;
    std::function<HqPermissions()> permissions;
    std::function<ServerClockReading()> clock;
    std::function<QVariantMap()> condOrderTimes;
    std::function<double()> requestIdClock;
};
Context& context()
{
    // A function-local static is built on first use, so a provider can be installed even while
    // other static objects are still being constructed.
    static Context c;
    return c;
}
} // namespace

void setHqPermissionsProvider(std::function<HqPermissions()> provider)
{
    QMutexLocker lock(&context().mutex);
    context().permissions = std::move(provider);
}

// The provider is copied under the lock and called after the lock is released. QMutex is not
// recursive, so calling it with the lock held would deadlock a provider that itself sets or reads
// a provider. It also means that a provider just replaced can still be running in another thread
// when the setter returns. The other readers of the context follow the same pattern.
HqPermissions currentHqPermissions()
{
    std::function<HqPermissions()> f;
    {
        QMutexLocker lock(&context().mutex);
        f = context().permissions;
    }
    return f ? f() : HqPermissions{};
}

void setServerClockProvider(std::function<ServerClockReading()> provider)
{
    QMutexLocker lock(&context().mutex);
    context().clock = std::move(provider);
}

ServerClockReading currentServerClock()
{
    std::function<ServerClockReading()> f;
    {
        QMutexLocker lock(&context().mutex);
        f = context().clock;
    }
    if (f)
        return f();
    // No server clock yet: the local clock stands in.
    return serverClockReadingAt(QDateTime::currentDateTime());
}

// Builds a full reading from one moment, so all of its fields agree with each other. The hour and
// minute come from the machine's own zone, unlike the two stamps.
ServerClockReading serverClockReadingAt(const QDateTime& now)
{
    ServerClockReading r;
    r.currentSysTimestamp = QString::number(now.toMSecsSinceEpoch());
    // Shifted as the server clock's is: the US Eastern clock when read as UTC+8 wall-clock time.
    const QDateTime us = now.toTimeZone(QTimeZone("America/New_York"));
    // Keeps New York's date and time digits but labels them UTC+8, so this stamp is not the real
    // instant. At 12:00 UTC on 1 January New York shows 07:00; 07:00 at UTC+8 is 23:00 UTC of the
    // day before, and a reader that formats the stamp at UTC+8 gets 07:00 back.
    r.currentUSSysTimestamp =
        QString::number(QDateTime(us.date(), us.time(), QTimeZone(8 * 3600)).toMSecsSinceEpoch());
    const QDateTime local = now.toLocalTime();
    r.hour = local.time().hour();
    r.minute = local.time().minute();
    return r;
}

void setCondOrderLimitTimeDictProvider(std::function<QVariantMap()> provider)
{
    QMutexLocker lock(&context().mutex);
    context().condOrderTimes = std::move(provider);
}

QVariantMap currentCondOrderLimitTimeDict()
{
    std::function<QVariantMap()> f;
    {
        QMutexLocker lock(&context().mutex);
        f = context().condOrderTimes;
    }
    return f ? f() : QVariantMap{};
}

// The clock answers in seconds with a fraction; an empty function brings the system clock back.
void setRequestIdClockForTesting(std::function<double()> secondsSince1970)
{
    QMutexLocker lock(&context().mutex);
    context().requestIdClock = std::move(secondsSince1970);
}

void resetCommonToolsContextForTesting()
{
    QMutexLocker lock(&context().mutex);
    context().permissions = nullptr;
    context().clock = nullptr;
    context().condOrderTimes = nullptr;
    context().requestIdClock = nullptr;
}

} // namespace qv

// ---------------------------------------------------------------------------------------------
// Request ids
// ---------------------------------------------------------------------------------------------
namespace {

qint64 requestIdMilliseconds()
{
    std::function<double()> clock;
    {
        QMutexLocker lock(&qv::context().mutex);
        clock = qv::context().requestIdClock;
    }
    // Cuts to whole milliseconds without rounding: 1.2345 seconds gives 1234.
    if (clock)
        return qint64(std::trunc(clock() * 1000.0));
    return QDateTime::currentMSecsSinceEpoch();
}

// The number after the milliseconds: a sequence that starts at a random point below 2^31 and
// steps by one for every id, so no two ids of the process are alike even within one millisecond.
// (The process-wide C generator is left alone.)
quint32 nextRequestSequence()
{
    // The static is initialised once even if several threads ask for their first id together.
    static std::atomic<quint32> sequence{QRandomGenerator::system()->bounded(quint32(1) << 31)};
    // Relaxed order is enough, because each caller needs a distinct number and no other data is
    // handed over with it. The mask keeps 31 bits, so 2147483647 is followed by 0.
    return sequence.fetch_add(1, std::memory_order_relaxed) & 0x7fffffffu;
}

// Puts the owner first and an underscore after it: owner "42", millisecond 1700000000000 and
// sequence 7 give "42_17000000000007". Without an owner there is no underscore, and
// addressStringFromRequestID relies on that to tell the two forms apart.
QString makeRequestId(const QString& owner)
{
    const QString tail = QString::number(requestIdMilliseconds()) + QString::number(nextRequestSequence());
    return owner.isEmpty() ? tail : owner + u'_' + tail;
}

} // namespace

QString CommonTools::generalRequestID()
{
    return makeRequestId(QString());
}

QString CommonTools::generalRequestID(const qv::RequestOwnerToken& owner)
{
    return makeRequestId(owner.text());
}

QString CommonTools::generalRequestID(const QObject* owner)
{
    return makeRequestId(addressingString(owner));
}

// Cuts at the first underscore, so an owner text has to be free of underscores; one that held any
// would come back shortened and never match its owner. An id without an underscore gives a null
// string.
QString CommonTools::addressStringFromRequestID(const QString& requestId)
{
    const qsizetype i = requestId.indexOf(u'_');
    if (i < 0)
        return QString();
    return requestId.left(i);
}

namespace {
bool ownerPartMatches(const QString& requestId, const QString& ownerText)
{
    // An empty owner text matches nothing, so an id made without an owner is not claimed by a
    // caller that has no address either.
    if (requestId.isEmpty() || ownerText.isEmpty())
        return false;
    const QString owner = CommonTools::addressStringFromRequestID(requestId);
    return !owner.isNull() && owner == ownerText;
}
} // namespace

bool CommonTools::judgeRequestIDHandleByObject(const QString& requestId, const qv::RequestOwnerToken& owner)
{
    return ownerPartMatches(requestId, owner.text());
}

bool CommonTools::judgeRequestIDHandleByObject(const QString& requestId, const QObject* owner)
{
    if (!owner)
        return false;
    return ownerPartMatches(requestId, addressingString(owner));
}

QString CommonTools::addressingString(const qv::RequestOwnerToken& owner)
{
    return owner.text();
}

// Making an id for an object and judging it later both take the text from here, so a change of its
// form affects both sides at once, and ids still in flight would no longer match.
QString CommonTools::addressingString(const QObject* owner)
{
    if (!owner)
        return QString();
    return qv::RequestOwnerToken::textOfValue(qv::RequestOwnerToken::tokenOfObject(owner));
}

// ---------------------------------------------------------------------------------------------
// Security classification
// ---------------------------------------------------------------------------------------------
namespace {

// The market is 0 for Hong Kong, 1 for A-shares, 2 for the United States and 3 for Singapore; 4 is
// used outside the table for an unknown market.
struct TypeRow {
    int market;
    int stock;
};

// Maps a data type code to its market and stock type. The lambda runs once, on first use, and the
// table is constant afterwards, so lookups take no lock.
const QHash<int, TypeRow>& dataTypeTable()
{
    static const QHash<int, TypeRow> table = [] {
        QHash<int, TypeRow> t;
        // Hong Kong
        const int hk[][2] = {{10000, 0},    {10001, 1},    {10002, 4},    {10003, 3},    {10004, 2},
                             {10005, 5},    {10006, 7},    {10007, 8},    {10009, 1000}, {10010, 1002},
                             {10011, 1001}, {10012, 1200}, {10013, 1201}, {10014, 1202}, {10015, 1203},
                             {10016, 9},    {10017, 1204}, {10018, 1208}, {10019, 1205}, {10020, 1206},
                             {10021, 1207}};
        for (const auto& r : hk)
            t.insert(r[0], {0, r[1]});
        // United States securities (20001 is refined by the code)
        const int us[][2] = {{20000, 0},   {20001, 1},   {20002, 4},   {20003, 800}, {20006, 7},
                             {20007, 8},   {20009, 200}, {20010, 801}, {20011, 802}, {20012, 203}};
        for (const auto& r : us)
            t.insert(r[0], {2, r[1]});
        // United States futures, 21000 to 21084
        const int usFutures[] = {
            2256, 2257, 2258, 2259, 2260, 2261, 2225, 2226, 2227, 2229, 2230, 2228, 2244, 2245, 2246, 2247, 2248,
            2212, 2213, 2214, 2215, 2268, 2271, 2272, 2269, 2270, 2265, 2266, 2267, 2200, 2206, 2201, 2203, 2202,
            2204, 2210, 2205, 2211, 2231, 2232, 2233, 2234, 2235, 2236, 2237, 2238, 2239, 2249, 2250, 2251, 2274,
            2273, 2275, 2207, 2262, 2216, 2216, 2218, 2219, 2276, 2277, 2278, 2279, 2252, 2253, 2254, 2208, 2220,
            2221, 2222, 2280, 2281, 2282, 2283, 2284, 2263, 2264, 2209, 2240, 2241, 2242, 2243, 2255, 2223, 2224};
        // The position in the list decides the code: index 0 is 21000 with type 2256, index 6 is
        // 21006 with type 2225. An entry put in the middle would shift every later code, and this
        // check stops the build when the list and the loop's 85 differ.
        static_assert(sizeof(usFutures) / sizeof(usFutures[0]) == 85);
        for (int i = 0; i < 85; ++i)
            t.insert(21000 + i, {2, usFutures[i]});
        // A-shares
        const int cn[][2] = {{30000, 0}, {30001, 1}, {30002, 4}, {30006, 7}, {30007, 8}};
        for (const auto& r : cn)
            t.insert(r[0], {1, r[1]});
        // Singapore futures
        const int sg[][2] = {{40001, 4200}, {40002, 4201}, {40003, 4202}, {40004, 4203}, {40005, 4206},
                             {40006, 4208}, {40007, 4204}, {40008, 4209}, {40009, 4207}, {40010, 4205}};
        for (const auto& r : sg)
            t.insert(r[0], {3, r[1]});
        return t;
    }();
    return table;
}

} // namespace

// Either output pointer may be null. An empty data type writes market 4 and leaves the stock type
// as the caller set it, so the caller should initialise it; an unknown code writes market 4 and
// stock type -1.
void CommonTools::judgeMarketAndStockTypeFromDataTypeCode(int* marketType, int* stockType, const QString& dataType,
                                                           const QString& code)
{
    if (dataType.isEmpty()) {
        if (marketType)
            *marketType = 4;
        return;
    }
    const qint64 n = qv::textLongLongValue(dataType);
    int market = 4, stock = -1;
    const auto& table = dataTypeTable();
    // The range is tested before narrowing to int, since 4294987296 would otherwise be cut to
    // 20000 and found in the table.
    if (n >= 0 && n <= std::numeric_limits<int>::max()) {
        const auto it = table.constFind(int(n));
        if (it != table.constEnd()) {
            market = it->market;
            stock = it->stock;
            // Code 20001 covers two kinds of index, and the security's code separates them: "SPX"
            // stays type 1, a code that is not on the list becomes 202.
            if (n == 20001)
                stock = _isUSCboeIndex(code) ? 202 : 1;
        }
    }
    if (marketType)
        *marketType = market;
    if (stockType)
        *stockType = stock;
}

// Answers true for every code that is not listed, stocks and an empty text included, so it means
// something only for a code already known to be a US index. The comparison is exact and
// case-sensitive.
bool CommonTools::_isUSCboeIndex(const QString& code)
{
    static const QStringList exchangeIndexes = {
        QStringLiteral("DJI"),  QStringLiteral("IXIC"), QStringLiteral("NDX"),    QStringLiteral("QNET"),
        QStringLiteral("NBI"),  QStringLiteral("NDXE"), QStringLiteral("NQGS"),   QStringLiteral("CELS"),
        QStringLiteral("NQGM"), QStringLiteral("DIVQ"), QStringLiteral("VOLNDX"), QStringLiteral("SOX"),
        QStringLiteral("SPX"),  QStringLiteral("GSPC")};
    return !exchangeIndexes.contains(code);
}

QString CommonTools::getMarketStrWithMarketType(int marketType)
{
    switch (marketType) {
    case 0: return QVLocalizedString("港股");
    case 1: return QVLocalizedString("沪深");
    case 2: return QVLocalizedString("美股");
    case 3: return QVLocalizedString("新加坡");
    default: return QStringLiteral("--");
    }
}

// Looks for the market mark anywhere in the code and in either case; a code with neither mark
// gives a null string.
QString CommonTools::judgeHSStockExchangeType(const QString& code)
{
    const QString upper = code.toUpper();
    if (upper.contains(QStringLiteral(".SH")))
        return QStringLiteral("SSE");
    if (upper.contains(QStringLiteral(".SZ")))
        return QStringLiteral("SZSE");
    return QString();
}

QString CommonTools::jugeWarrantType(const QString& warrantType)
{
    switch (qv::textIntValue(warrantType)) {
    case 1: return QVLocalizedString("港股认购");
    case 2: return QVLocalizedString("港股认沽");
    case 3: return QVLocalizedString("港股牛证");
    case 4: return QVLocalizedString("港股熊证");
    default: return QStringLiteral("");
    }
}

// Cuts the code at a market suffix, so "00700.HK" becomes "00700". The search is case-sensitive,
// and a code without a listed suffix comes back unchanged.
QString CommonTools::rangeOfString(const QString& code)
{
    QString result = code;
    for (const char* suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const qsizetype i = result.indexOf(QLatin1String(suffix));
        if (i >= 0)
            result.truncate(i);
    }
    return result;
}

// The gap at 10016 is deliberate in effect: the table gives that code type 9, which counts as a
// warrant, while its neighbours 10009 to 10015 and 10017 to 10021 are futures. The ranges should
// be kept in step with dataTypeTable.
QString CommonTools::futuresSupportedTradeSqlCmd()
{
    return QStringLiteral("(dataType between '21000' and '22000') or (dataType between '10009' and '10015') or "
                          "(dataType between '10017' and '11000') or (dataType between '40001' and '41000')");
}

bool CommonTools::isExchangeIndexType(int stockType)
{
    return stockType == 1 || stockType == 202 || stockType == 203;
}

bool CommonTools::isIndexType(int stockType)
{
    return stockType == 7 || stockType == 8 || isExchangeIndexType(stockType);
}

bool CommonTools::isWarrantType(int stockType)
{
    return stockType == 2 || stockType == 3 || stockType == 9;
}

// Types 801 and 802 count as options whatever the market, while 800 needs market 2 as well.
bool CommonTools::isUSOptionTypeStockType(int marketType, int stockType)
{
    return stockType == 801 || stockType == 802 || (stockType == 800 && marketType == 2);
}

// There is no upper limit, so a new stock type from 1200 up is taken for futures at once. The
// other kinds in the table, such as 200 to 203 and 800 to 802, lie below 1000.
bool CommonTools::isFuturesType(int stockType)
{
    return (stockType >= 1000 && stockType <= 1002) || stockType >= 1200;
}

bool CommonTools::isFuturesSupportedTrade(int stockType)
{
    return isFuturesType(stockType);
}

// Futures are decided first; of the rest, everything but the indexes can be traded, including the
// unknown type -1.
bool CommonTools::isSupportTrade(int stockType)
{
    if (isFuturesType(stockType))
        return isFuturesSupportedTrade(stockType);
    return !isIndexType(stockType);
}

// This range and the US and Singapore ones below adjoin at 2200 and 4200, so a type from 1000 up
// belongs to exactly one of the three.
bool CommonTools::isHKFuturesType(int stockType)
{
    return stockType >= 1000 && stockType < 2200;
}

bool CommonTools::isUSFuturesType(int stockType)
{
    return stockType >= 2200 && stockType < 4200;
}

bool CommonTools::isSingapFuturesType(int stockType)
{
    return stockType >= 4200;
}

// The six US groups from here to isUSForexFutures adjoin without gaps or overlaps, so moving one
// limit means moving its neighbour's too.
bool CommonTools::isUSIndexFutures(int stockType)
{
    return stockType >= 2200 && stockType <= 2211;
}

bool CommonTools::isUSTreasuryBondFutures(int stockType)
{
    return stockType >= 2212 && stockType <= 2224;
}

bool CommonTools::isUSFarmFutures(int stockType)
{
    return stockType >= 2225 && stockType <= 2243;
}

bool CommonTools::isUSMatalFutures(int stockType)
{
    return stockType >= 2244 && stockType <= 2255;
}

bool CommonTools::isUSEnergyFutures(int stockType)
{
    return stockType >= 2256 && stockType <= 2264;
}

// Takes the whole rest of the US range, so a US type added above 2284 lands in this group unless
// the limits are changed.
bool CommonTools::isUSForexFutures(int stockType)
{
    return stockType >= 2265 && stockType <= 4199;
}

// These ranges cut across the groups above: of the index futures 2200 to 2211, for example, just
// 2208 and 2209 are included.
bool CommonTools::isMidUSTime(int s)
{
    return (s >= 2208 && s <= 2209) || (s >= 2212 && s <= 2234) || (s >= 2240 && s <= 2243)
        || (s >= 2253 && s <= 2254) || (s >= 2265 && s <= 2273) || (s >= 2276 && s <= 2284);
}

bool CommonTools::isSupportF10StockType(int s)
{
    return s == 0 || s == 4 || s == 6 || s == 200 || s == 201;
}

bool CommonTools::isTodayListingHKWarrantFields(int marketType, int stockType, const QString& isTodayListing)
{
    return marketType == 0 && isTodayListing == u"1" && isWarrantType(stockType);
}

bool CommonTools::hasHqPermissionStockType(int marketType, int stockType)
{
    return hasHqPermissionStockType(marketType, stockType, qv::currentHqPermissions());
}

// Within the US market the tests do not overlap, and what none of them takes, such as stocks (0)
// or the exchange indexes of type 1, depends on displayUSMarket. In the Singapore market nothing
// but futures can be permitted. Market 1 and the unknown market 4 need no permission.
bool CommonTools::hasHqPermissionStockType(int marketType, int stockType, const qv::HqPermissions& p)
{
    switch (marketType) {
    case 3:
        return isFuturesType(stockType) ? p.SGPFuturesPermission : false;
    case 2:
        if (isUSOptionTypeStockType(2, stockType))
            return p.usOptionPermission;
        if (stockType == 200)
            return p.usHqPermission == 101;
        if (stockType == 202 || stockType == 203)
            return p.usCboeIndexPermission;
        if (isFuturesType(stockType))
            return p.globalFuturesPermission;
        return p.displayUSMarket;
    case 0:
        return isFuturesType(stockType) ? p.hkFuturesPermission : p.canReadLv2;
    default:
        return true;
    }
}

bool CommonTools::isDelayMarketStockType(int marketType, int stockType)
{
    return isDelayMarketStockType(marketType, stockType, qv::currentHqPermissions());
}

// Delayed quotes are a matter of the US market outside futures; a missing permission elsewhere,
// for example in Hong Kong, does not make a security delayed here.
bool CommonTools::isDelayMarketStockType(int marketType, int stockType, const qv::HqPermissions& p)
{
    return marketType == 2 && !isFuturesType(stockType) && !hasHqPermissionStockType(2, stockType, p);
}

// The mask can carry several bits at once, and one bit that fits the security is enough. Bits 8,
// 16, 32 and 128 go by the stock type alone, without looking at the market.
bool CommonTools::shouldRefreshHQPermissinForMarketStockType(qint64 mask, int market, int stock)
{
    const bool futures = isFuturesType(stock);
    const bool usOption = isUSOptionTypeStockType(market, stock);
    if ((mask & 1) && market == 0 && !futures)
        return true;
    if ((mask & 2) && market == 2 && !futures && stock != 200 && !usOption)
        return true;
    // Covers what bit 2 covers and type 200 besides: for market 2 and stock 200, mask 2 answers
    // false and mask 4 answers true.
    if ((mask & 4) && market == 2 && !futures && !usOption)
        return true;
    if ((mask & 8) && ((stock >= 1000 && stock <= 1002) || (stock >= 1200 && stock <= 1208)))
        return true;
    if ((mask & 16) && isUSFuturesType(stock))
        return true;
    if ((mask & 32) && isSingapFuturesType(stock))
        return true;
    if ((mask & 64) && market == 2 && usOption)
        return true;
    if ((mask & 128) && (stock == 202 || stock == 203))
        return true;
    if ((mask & 256) && market == 2 && (stock == 0 || stock == 4))
        return true;
    return false;
}

// Each open type selects its own group of securities, and 0 reloads everything. A US option
// reloads for two of them: market 2 with stock 801 passes for open type 2, being below 1000, and
// for open type 5.
bool CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int market, int stock, int openType)
{
    if (openType == 0)
        return true;
    if (stock == 203 && openType == 9)
        return true;
    if (market == 2 && openType == 10 && (stock == 0 || stock == 4))
        return true;
    // The lower limit keeps out the unknown type -1, the upper one keeps out futures, which have
    // open types of their own.
    if ((openType == 1 && market == 0) || (openType == 2 && market == 2) || (openType == 3 && market == 1))
        return stock >= 0 && stock < 1000;
    if (market == 0 && openType == 4 && stock >= 1000 && stock <= 1208)
        return true;
    if (openType == 6) {
        // Global futures: US futures and every Singapore futures code (4200 to 4209), not only 4200.
        return (market == 2 || market == 3) && stock >= 2200;
    }
    if (openType == 5)
        return isUSOptionTypeStockType(market, stock);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Text measuring
// ---------------------------------------------------------------------------------------------
namespace {

QFont systemFontOfSize(double pointSize)
{
    return qv::appFont(pointSize);
}

// Lays the text out in lines of at most `width` (unlimited when not finite or huge) and answers
// the bounding size; `lineSpacing` is added between lines.
QSizeF layoutSize(const QString& text, const QFont& font, double width, double lineSpacing)
{
    // QTextLayout breaks lines only at the Unicode line separator.
    QString laid = text;
    // The pair has to be replaced before the single characters, otherwise one Windows line end
    // would turn into two breaks and add an empty line.
    laid.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    laid.replace(u'\n', QChar::LineSeparator);
    laid.replace(u'\r', QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // An endless or huge width means no wrapping: the line then gets a column count too large to
    // reach, and breaks come from the separators alone.
    const bool unlimited = !std::isfinite(width) || width >= 1e15;
    double y = 0, maxWidth = 0;
    int lines = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width has to be set before the line's height and natural width are read, since it
        // decides which characters the line takes.
        if (!unlimited)
            line.setLineWidth(width);
        else
            line.setNumColumns(std::numeric_limits<int>::max() / 2);
        // The gap goes before each line except the first, so n lines get n - 1 gaps: three lines
        // of height 14 with spacing 4 start at 0, 18 and 36 and end at 50.
        if (lines > 0)
            y += lineSpacing;
        line.setPosition(QPointF(0, y));
        y += line.height();
        maxWidth = std::max(maxWidth, line.naturalTextWidth());
        ++lines;
    }
    layout.endLayout();
    // An empty text has no width but keeps the height of one line.
    if (text.isEmpty())
        return QSizeF(0, QFontMetricsF(font).height());
    return QSizeF(maxWidth, y);
}

} // namespace

// Just the width of `size` limits the layout; its height is ignored. A null text measures nothing,
// while an empty one still has a line's height. A font size of zero or less is replaced by 12.
QSizeF CommonTools::getSizeWithStringSizeFontLineSpacing(const QString& text, const QSizeF& size, double fontSize,
                                                         double lineSpacing)
{
    if (text.isNull())
        return QSizeF(0, 0);
    const QFont font = systemFontOfSize(fontSize > 0 ? fontSize : 12);
    return layoutSize(text, font, size.width(), lineSpacing);
}

QRectF CommonTools::contentRectWithAttrStringSpecifiedWidth(const QString& text, double width)
{
    if (text.isNull())
        return QRectF();
    const QSizeF s = layoutSize(text, systemFontOfSize(11), width, 0);
    return QRectF(QPointF(0, 0), s);
}

// ---------------------------------------------------------------------------------------------
// Numbers and date-time texts
// ---------------------------------------------------------------------------------------------
namespace {

const QLocale& posix()
{
    // The C locale keeps digits and separators the same whatever language the user's system is set
    // to.
    static const QLocale l = QLocale::c();
    return l;
}

constexpr char kTimeNodePattern[] = "yyyy/MM/dd HH:mm:ss";
constexpr char kDashPattern[] = "yyyy-MM-dd HH:mm:ss";

QString formatTimeNode(const QDateTime& t)
{
    return posix().toString(t.toLocalTime(), QString::fromLatin1(kTimeNodePattern));
}

// Removes trailing zeros of a fixed-point text as the amount texts show them.
QString trimAmountZeros(QString text)
{
    if (!text.contains(u'.') || text.size() < 4)
        return text;
    // Three zeros at the end come from three decimals, so the point is the fourth character to go:
    // "5.000" becomes "5". The shorter cases test for the point separately, because "1.500" must
    // become "1.5" while "12.00" becomes "12".
    if (text.endsWith(QStringLiteral("000"))) {
        text.chop(4);
    } else if (text.endsWith(QStringLiteral("00"))) {
        text.chop(2);
        if (text.endsWith(u'.'))
            text.chop(1);
    } else if (text.endsWith(u'0')) {
        text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

// Shows about four digits by giving larger values fewer decimals. From 1000 up the fraction is
// cut, not rounded, so 1234.9 gives "1234". Negative values fall through to three decimals.
QString formatAmount(double x)
{
    if (x >= 1000)
        return QString::number(qint64(x));
    if (x >= 100)
        return QString::asprintf("%.1f", x);
    if (x >= 10)
        return QString::asprintf("%.2f", x);
    return QString::asprintf("%.3f", x);
}

} // namespace

// Row 0 gives one step, row 1 the whole quantity, row 2 half and row 3 a third of it. A row
// outside 0 to 3 or a zero step gives "0", which also keeps the division below from dividing by
// zero.
QString CommonTools::screenSystemPositions(double quantity, int selectRow, qint64 tempStep)
{
    if (tempStep == 0 || selectRow < 0 || selectRow > 3)
        return QStringLiteral("0");
    if (selectRow == 0)
        return QString::number(tempStep);
    if (selectRow == 1)
        return QString::asprintf("%.f", quantity);
    double x = selectRow == 2 ? quantity * 0.5 : quantity / 3.0;
    const double step = double(tempStep);
    // Rounds down to whole steps: a third of 1000 with step 100 is 333.3, then 3 steps, then
    // "300". When the step is not below the quantity the share stays as it is, because half of 100
    // with step 100 would otherwise drop from 50 to 0.
    if (step < quantity)
        x = std::trunc(x / step) * step;
    return QString::asprintf("%.f", x);
}

// Upper-casing first lets "k" and "K" count alike. If a text holds several unit letters, the first
// one in the order K, M, B, T decides.
qint64 CommonTools::convertNumber(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QString upper = text.toUpper();
    double v = qv::textDoubleValue(upper);
    if (upper.contains(u'K'))
        v *= 1000.0;
    else if (upper.contains(u'M'))
        v *= 1000000.0;
    else if (upper.contains(u'B'))
        v *= 1000000000.0;
    else if (upper.contains(u'T'))
        v *= 1000000000000.0;
    if (!std::isfinite(v))
        return 0;
    // Converting a double outside the range of qint64 is undefined, so large values are clamped
    // first. The limit lies a little below 2^63, about 9.223e18, and values between the two become
    // the maximum as well.
    if (v >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (v <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(v);
}

// Picks the largest unit not above the number: 1500 is 1.5 thousand, formatted "1.500" and trimmed
// to "1.5K". Negative numbers pass none of the tests and are shown in full without a letter: -5000
// stays "-5000".
QString CommonTools::convertUnitNumberToString(qint64 n)
{
    struct Unit {
        qint64 divisor;
        const char* letter;
    };
    static const Unit units[] = {{1, ""}, {1000, "K"}, {1000000, "M"}, {1000000000, "B"}, {1000000000000, "T"}};
    int u = 0;
    if (n >= 1000000000000)
        u = 4;
    else if (n > 999999999)
        u = 3;
    else if (n >= 1000000)
        u = 2;
    else if (n >= 1000)
        u = 1;
    QString text = trimAmountZeros(formatAmount(double(n) / double(units[u].divisor)));
    // A value just below the next unit can round up to "1000" of its own unit (999999 would read
    // "1000K"): show it in the next unit instead ("1M").
    if (u >= 1 && u < 4 && qv::textDoubleValue(text) >= 1000) {
        // For 999999 the first pass gives 999.999, which one decimal turns into "1000.0"; divided
        // by a million it is "1.000", trimmed to "1". One step up is enough, as the value is then
        // about 1. T has no higher unit and is left out.
        ++u;
        text = trimAmountZeros(formatAmount(double(n) / double(units[u].divisor)));
    }
    return text + QLatin1String(units[u].letter);
}

QString CommonTools::GetCurrentTimeNode()
{
    return formatTimeNode(QDateTime::currentDateTime());
}

QString CommonTools::GetCurrentTimeNode(int marketType)
{
    // The server's stamps read as UTC+8 wall-clock time (the US one is shifted to show the US
    // Eastern clock there), whatever zone the machine is set to.
    const qv::ServerClockReading clock = qv::currentServerClock();
    const QString stamp = marketType == 2 ? clock.currentUSSysTimestamp : clock.currentSysTimestamp;
    const qint64 value = qv::textLongLongValue(stamp);
    // A stamp without a positive number goes to the general formatter, which works in the
    // machine's zone instead of UTC+8.
    if (value <= 0)
        return getTimestampToTime(stamp);
    const qint64 ms = stamp.size() == 13 ? value : value * 1000; // a 13-digit stamp is in milliseconds
    return posix().toString(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone(8 * 3600)),
                            QString::fromLatin1(kTimeNodePattern));
}

// The length of the text decides the unit: 13 characters are milliseconds, everything else is
// seconds. The result is in the machine's zone.
QString CommonTools::getTimestampToTime(const QString& timestamp)
{
    double t = qv::textDoubleValue(timestamp);
    if (timestamp.size() == 13)
        t /= 1000.0;
    // Adding a half before the floor rounds to the nearest millisecond, which undoes the small
    // error left by dividing by 1000 and multiplying again.
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(t * 1000.0 + 0.5)), QTimeZone::systemTimeZone());
    QString text = posix().toString(moment, QString::fromLatin1(kDashPattern));
    text.replace(u'-', u'/');
    return text;
}

QString CommonTools::yyyyMMddHHmmSSFormatter1()
{
    return QString::fromLatin1(kDashPattern);
}

QString CommonTools::dateString()
{
    return dateString(QDateTime::currentDateTime());
}

QString CommonTools::dateString(const QDateTime& moment)
{
    // Calendar year ("yyyy"): a week-based year would show the next year in the last days of
    // December.
    return posix().toString(moment.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss:zzz"));
}

QString CommonTools::printCurrentDateAndTime()
{
    return dateString();
}

// Answers end minus start in seconds, positive when the end is later: from "2024/01/01 00:00:10"
// to "2024/01/01 00:01:00" is 50. The texts need slashes, as a date with dashes does not fit the
// pattern.
qint64 CommonTools::compareDateTimeDifferenceWithEndDate(const QString& start, const QString& end)
{
    auto parse = [](const QString& text) -> qint64 {
        QDateTime t = posix().toDateTime(text, QString::fromLatin1(kTimeNodePattern));
        if (!t.isValid())
            return 0; // an unreadable text counts as 1 January 1970
        t.setTimeZone(QTimeZone::systemTimeZone());
        return t.toSecsSinceEpoch();
    };
    return parse(end) - parse(start);
}

// Checks the shape completely before writing, so on false no output has been touched. Each pointer
// may be null. The numbers are not checked against the calendar, so month 13 is passed on.
bool CommonTools::_parseDateToNumYearMonthDayHourMinSeconds(const QString& text, int* year, int* month, int* day,
                                                             int* hour, int* minute, int* second)
{
    const QStringList halves = text.split(u' ');
    if (halves.size() != 2)
        return false;
    const QStringList date = halves[0].split(halves[0].contains(u'-') ? u'-' : u'/');
    const QStringList time = halves[1].split(u':');
    if (date.size() != 3 || time.size() != 3)
        return false;
    int values[6] = {qv::textIntValue(date[0]), qv::textIntValue(date[1]), qv::textIntValue(date[2]),
                     qv::textIntValue(time[0]), qv::textIntValue(time[1]), qv::textIntValue(time[2])};
    int* outs[6] = {year, month, day, hour, minute, second};
    for (int i = 0; i < 6; ++i)
        if (outs[i])
            *outs[i] = values[i];
    return true;
}

// Compares from the year down to the second, and the first difference decides. A text that cannot
// be split also gives 0, so 0 does not prove that the two are equal.
int CommonTools::compareDateWithDate(const QString& first, const QString& second)
{
    int a[6], b[6];
    if (!_parseDateToNumYearMonthDayHourMinSeconds(first, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5])
        || !_parseDateToNumYearMonthDayHourMinSeconds(second, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]))
        return 0;
    for (int i = 0; i < 6; ++i) {
        if (a[i] != b[i])
            return a[i] > b[i] ? 1 : -1;
    }
    return 0;
}

int CommonTools::compareDateWithDateDate2(const QDateTime& first, const QDateTime& second)
{
    const QDate a = first.toLocalTime().date(), b = second.toLocalTime().date();
    return a > b ? 1 : a < b ? -1 : 0;
}

bool CommonTools::isSameDayDate2(const QDateTime& first, const QDateTime& second)
{
    // Two invalid moments would have equal null dates and count as the same day without this test.
    if (!first.isValid() || !second.isValid())
        return false;
    return first.toLocalTime().date() == second.toLocalTime().date();
}

// Expects year, month and day at fixed positions, as in "2024/01/01", with one character of any
// kind between them. The answer is month and day followed by the weekday name.
QString CommonTools::getCurrentWeekDayNode(const QString& date)
{
    if (date.size() < 10)
        return QString();
    int year = qv::textIntValue(QStringView(date).mid(0, 4));
    int month = qv::textIntValue(QStringView(date).mid(5, 2));
    const int day = qv::textIntValue(QStringView(date).mid(8, 2));
    // The formula counts January and February as months 13 and 14 of the year before, which puts
    // the leap day at the end of its year.
    if (month == 1 || month == 2) {
        month += 12;
        year -= 1;
    }
    // Gives 0 for Monday up to 6 for Sunday. For 1 January 2024, taken as month 13 of 2023, the
    // sum is 1 + 26 + 8 + 2023 + 505 - 20 + 5 = 2548, which 7 divides evenly: Monday. The integer
    // divisions must stay in this order.
    int w = (day + 2 * month + 3 * (month + 1) / 5 + year + year / 4 - year / 100 + year / 400) % 7;
    if (w < 0)
        w += 7; // only for nonsense input; keeps the index in range
    static const char* const names[] = {QT_TRID_NOOP("周日"), QT_TRID_NOOP("周一"), QT_TRID_NOOP("周二"), QT_TRID_NOOP("周三"),
                                        QT_TRID_NOOP("周四"), QT_TRID_NOOP("周五"), QT_TRID_NOOP("周六")};
    // The names start with Sunday while the formula starts with Monday, hence the shift by one and
    // the separate case for 6.
    const char* name = w < 6 ? names[w + 1] : names[0];
    QString head = date.mid(5, 5);
    head.replace(u'-', u'/');
    return head + QVLocalizedString(name);
}

namespace {
// Minutes of the day of an "HH:mm" text; false when it does not have exactly two parts.
bool minutesOfDay(const QString& text, int* minutes)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 2)
        return false;
    *minutes = qv::textIntValue(parts[0]) * 60 + qv::textIntValue(parts[1]);
    return true;
}

// start <= now <= end; a window whose end lies before its start runs past midnight.
bool inWindow(qint64 now, qint64 start, qint64 end)
{
    // Both ends belong to the window. From 22:00 to 04:00 is 1320 to 240 in minutes, so 23:30
    // (1410) passes the first test below, 02:00 (120) the second, and noon (720) neither.
    if (start <= end)
        return start <= now && now <= end;
    return now >= start || now <= end;
}
} // namespace

bool CommonTools::judgeLocalTimeIsInTimeIntevalEndTime(const QString& start, const QString& end)
{
    const qv::ServerClockReading clock = qv::currentServerClock();
    return judgeLocalTimeIsInTimeIntevalEndTime(start, end, clock.hour, clock.minute);
}

bool CommonTools::judgeLocalTimeIsInTimeIntevalEndTime(const QString& start, const QString& end, int hour, int minute)
{
    int s = 0, e = 0;
    // If either end is not in "HH:mm" form the answer is false, the same as for a time outside the
    // window.
    if (!minutesOfDay(start, &s) || !minutesOfDay(end, &e))
        return false;
    return inWindow(hour * 60 + minute, s, e);
}

QString CommonTools::localTimeSwitchUSTime()
{
    return localTimeSwitchUSTime(QDateTime::currentDateTime());
}

QString CommonTools::localTimeSwitchUSTime(const QDateTime& now)
{
    const QDateTime us = now.toTimeZone(QTimeZone("America/New_York"));
    return posix().toString(us, QStringLiteral("MM/dd HH:mm:ss"));
}

bool CommonTools::judgeCurrentTimeIsAfBfTimeIsHalfDay(const QString& time, bool isHalfDay)
{
    return judgeCurrentTimeIsAfBfTimeIsHalfDay(time, isHalfDay, qv::currentCondOrderLimitTimeDict());
}

bool CommonTools::judgeCurrentTimeIsAfBfTimeIsHalfDay(const QString& time, bool isHalfDay, const QVariantMap& dict)
{
    // All four windows must be present although each call uses two of them; an incomplete
    // dictionary answers false for full and half days alike.
    for (const char* key : {"US", "US_HALF", "US_PRE_POST", "US_PRE_POST_HALF"})
        if (!dict.contains(QLatin1String(key)))
            return false;
    const QVariantMap regular = dict.value(isHalfDay ? QStringLiteral("US_HALF") : QStringLiteral("US")).toMap();
    const QVariantMap extended =
        dict.value(isHalfDay ? QStringLiteral("US_PRE_POST_HALF") : QStringLiteral("US_PRE_POST")).toMap();
    auto contains = [&](const QVariantMap& w) {
        return containCurrentTimeStartTimeEndTime(time, w.value(QStringLiteral("startTime")).toString(),
                                                  w.value(QStringLiteral("endTime")).toString());
    };
    // The extended window may enclose the regular one, so the regular hours have to be excluded.
    // With 09:30 to 16:00 inside 04:00 to 20:00, 08:00 answers true and 10:00 false.
    return !contains(regular) && contains(extended);
}

bool CommonTools::containCurrentTimeStartTimeEndTime(const QString& time, const QString& start, const QString& end)
{
    // Without the colon "09:30" becomes 930 and "16:00" becomes 1600, which keeps their order. All
    // three texts need the same number of parts, since "09:30:00" would become 93000 and sort
    // after "16:00".
    auto value = [](QString t) { return qv::textLongLongValue(t.remove(u':')); };
    return inWindow(value(time), value(start), value(end));
}
