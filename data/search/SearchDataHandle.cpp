/*
 * Turns a typed text into filtered result entries and provides the built-in indicator and function
 * catalogues. A search first fixes its limits in plan, which reads the current tab on the main
 * thread, then queries DataBaseManager and prunes the rows by permission, stock type and expiry.
 * With supportTechIdx it next removes board duplicates and adds at most one option chain entry.
 * The synchronous and asynchronous searches share these steps and differ in where they run.
 * loadJsonStockData warms the tables up in the pool, and a counter of running loads lets the
 * singleton teardown wait for them.
 */
#include "data/search/SearchDataHandle.h"

#include "core/common/CommonTools.h"
#include "data/storage/DataBaseManager.h"
#include "core/base/QVHeapTrim.h"
#include "core/base/QVLocalized.h"
#include "data/security/QVStockList.h"
#include "data/search/SearchContext.h"
#include "core/base/QVSingleton.h"
#include "core/base/QVThreadHop.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <condition_variable>
#include <mutex>


namespace {

constexpr qint64 kStockTab = 1;

// One catalogue row as plain literals; title is the source text that QVLocalizedString turns into
// the displayed one.
struct RawRow {
    const char* code;
    const char* title;
    const char* spell;
    const char* abbr;
    qint64 type;
};

} // namespace

// ---- Catalogues ----

QList<SearchDataHandle::CatalogueRow> SearchDataHandle::techIdxesDatas()
{
    // Codes are unique here but abbreviations are not: ARBR and DMI both have "qxzb", so a match
    // on the abbreviation can give more than one row.
    static const RawRow rows[] = {
        {"VOL", QT_TRID_NOOP("成交量均线"), "chengjiaoliangjunxian", "cjljx", 0},
        {"MACD", QT_TRID_NOOP("指数平滑移动均线"), "zhishupinghuayidongjunxian", "zxphydjx", 1},
        {"KDJ", QT_TRID_NOOP("随机指标"), "suijizhibiao", "sjzb", 2},
        {"RSI", QT_TRID_NOOP("相对强弱指标"), "xianagduiqiangruozhibiao", "xdqrzb", 3},
        {"ARBR", QT_TRID_NOOP("情绪指标"), "qingxuzhibiao", "qxzb", 4},
        {"CCI", QT_TRID_NOOP("商品通道指标"), "shangpintongdaozhibiao", "sptdzb", 5},
        {"DMA", QT_TRID_NOOP("平均差"), "pingjuncha", "pjc", 6},
        {"DMI", QT_TRID_NOOP("趋向指标"), "quxiangzhibiao", "qxzb", 7},
        {"VOLV", QT_TRID_NOOP("虚拟成交量"), "xunichengjiaoliang", "xncjl", 8},
        {"EMV", QT_TRID_NOOP("简易波动指标"), "jianyibodongzhibiao", "jybdzb", 9},
        {"WR", QT_TRID_NOOP("威廉指标"), "weilianzhibiao", "wlzb", 10},
        {"MTM", QT_TRID_NOOP("动量指标"), "dongliangzhibiao", "dlzb", 11},
        {"OBV", QT_TRID_NOOP("能量潮"), "nengliangchao", "nlc", 12},
        {"PSY", QT_TRID_NOOP("心理指标"), "xinlizhibiao", "xlzb", 13},
        {"VR", QT_TRID_NOOP("容量指标"), "rongliangzhibiao", "rlzb", 14},
        {"TOR", QT_TRID_NOOP("换手率"), "huanshoulv", "hsl", 15},
        {"PE", QT_TRID_NOOP("市盈率ᵀᵀᴹ"), "shiyinglv", "syl", 16},
        {"PB", QT_TRID_NOOP("市净率MRQ"), "shijinglv", "sjl", 17},
        {"PS", QT_TRID_NOOP("市销率ᵀᵀᴹ"), "shixiaolv", "sxl", 18},
        {"ATR", QT_TRID_NOOP("真实波幅"), "zhenshibofu", "zsbf", 19},
        {"HV", QT_TRID_NOOP("历史波动率"), "lishibodonglv", "lsbdl", 20},
        {"IV", QT_TRID_NOOP("隐含波动率"), "yinhanbodonglv", "yhbdl", 21},
        {"MA", QT_TRID_NOOP("移动平均线"), "yidongpingjunx", "ydpjx", 1000},
        {"BOLL", QT_TRID_NOOP("布林线"), "bulinxian", "blx", 1002},
        {"EMA", QT_TRID_NOOP("平滑移动平均线"), "pinghuayidongpingjunxian", "phydpjx", 1001},
        {"SAR", QT_TRID_NOOP("停损转向指标"), "tingsunzhuanxiangzhibiao", "tszxzb", 1003},
        {"VWAP", QT_TRID_NOOP("成交量加权平均价"), "chenjiaoliangjiaquanpingjunjia", "cjljqpjj", 1004},
        {"BBI", QT_TRID_NOOP("多空指数"), "duokongzhishu", "dkzs", 1005},
        {"CHIP", QT_TRID_NOOP("筹码"), "chouma", "cm", 9000},
    };
    QList<CatalogueRow> out;
    for (const RawRow& r : rows) {
        out.append({QString::fromUtf8(r.code), QVLocalizedString(r.title), QVLocalizedString("指标"),
                    QString::fromUtf8(r.spell), QString::fromUtf8(r.abbr), r.type});
    }
    return out;
}

QList<SearchDataHandle::CatalogueRow> SearchDataHandle::hqZdfListOrderDatas()
{
    // The type numbers matter beyond this table: _deleteUnSupportType hides 1010 and 1011 without
    // canReadLv2, and 3001 to 3009 without aSharePermission. The number given to a new row
    // therefore decides which permission it needs.
    static const RawRow rows[] = {
        {"60", QT_TRID_NOOP("港股涨幅排名"), "", "", 1001},         {"601", QT_TRID_NOOP("港主板涨幅排名"), "", "", 1002},
        {"602", QT_TRID_NOOP("港创业板涨幅排名"), "", "", 1003},    {"61", QT_TRID_NOOP("美股涨幅排名"), "", "", 2001},
        {"611", QT_TRID_NOOP("纽交所涨幅排名"), "", "", 2002},      {"612", QT_TRID_NOOP("纳斯达克涨幅排名"), "", "", 2004},
        {"613", QT_TRID_NOOP("美交所涨幅排名"), "", "", 2003},      {"614", QT_TRID_NOOP("美中概股涨幅排名"), "", "", 2005},
        {"63", QT_TRID_NOOP("沪深A股涨幅排名"), "", "", 3001},      {"631", QT_TRID_NOOP("沪主板涨幅排名"), "", "", 3002},
        {"632", QT_TRID_NOOP("深主板涨幅排名"), "", "", 3003},      {"634", QT_TRID_NOOP("沪深创业板涨幅排名"), "", "", 3005},
        {"651", QT_TRID_NOOP("港行业涨幅排名"), "", "", 1010},      {"652", QT_TRID_NOOP("港概念涨幅排名"), "", "", 1011},
        {"661", QT_TRID_NOOP("美行业涨幅排名"), "", "", 2012},      {"662", QT_TRID_NOOP("美概念涨幅排名"), "", "", 2013},
    };
    QList<CatalogueRow> out;
    for (const RawRow& r : rows) {
        out.append({QString::fromUtf8(r.code), QVLocalizedString(r.title), QVLocalizedString("功能"), QString(),
                    QString(), r.type});
    }
    return out;
}

SearchDataHandle::ModelList SearchDataHandle::_convertSearchDatas(const QList<CatalogueRow>& rows, qint64 searchType)
{
    ModelList out;
    for (const CatalogueRow& r : rows) {
        auto e = std::make_shared<QVStockModel>();
        e->setSecurityCode(r.code);
        // The title is already localized, so the cn and ft names get the same text, while the
        // English name carries the category.
        e->setCnName(r.title);
        e->setFtName(r.title);
        e->setEnName(r.category);
        e->setCnSpell(r.spell);
        e->setCnSpellAbbr(r.spellAbbr);
        e->setType(r.type);
        e->localizedName();
        e->setSearchType(searchType);
        out.append(std::move(e));
    }
    return out;
}

const SearchDataHandle::ModelList& SearchDataHandle::IndexsDataArray()
{
    // Built on the first call, thread-safe as a function-local static. Titles keep the wording
    // QVLocalizedString gave at that moment, and the entries are shared pointers, so a change to
    // one is seen by each later user.
    static const ModelList entries = _convertSearchDatas(techIdxesDatas(), Indicator);
    return entries;
}

const SearchDataHandle::ModelList& SearchDataHandle::fuctionDataArray()
{
    static const ModelList entries = _convertSearchDatas(hqZdfListOrderDatas(), Function);
    return entries;
}

// ---- Main search ----

namespace {

struct MainSearchPlan {
    bool onlyMatchStock = false;
    quint64 cap = 200;
    // -1 stands for all markets.
    qint64 market = -1;
};

MainSearchPlan plan(qint64 forMarket, const QList<qint64>& stockTypes, bool supportTechIdx)
{
    MainSearchPlan p;
    const qint64 tab = qv::SearchContext::readCurrentTabType();
    // Both conditions are needed: a caller that wants no catalogue entries, and a user who is on
    // the stock tab.
    p.onlyMatchStock = !supportTechIdx && tab == kStockTab;
    p.cap = stockTypes.isEmpty() ? 200 : 60;
    // Other values fold into -1, so forMarket 5 searches all markets just as -1 does.
    p.market = (forMarket >= 0 && forMarket <= 2) ? forMarket : -1;
    return p;
}

} // namespace

std::optional<SearchDataHandle::ModelList>
SearchDataHandle::_searchStockWithString(const QString& text, qint64 forMarket, const QList<qint64>& stockTypes,
                                         bool supportTechIdx, const std::optional<qv::DataTypeFilter>& filter)
{
    const MainSearchPlan p = plan(forMarket, stockTypes, supportTechIdx);
    auto result =
        DataBaseManager::shareManager().searchInDataBaseWithStock(text, p.market, p.cap, p.onlyMatchStock, filter);
    if (!result)
        return std::nullopt;
    // The order matters. Filtering first means that only a board that was kept removes its
    // security twin, and that an option chain is added only for a stock that is itself still
    // listed.
    _deleteUnSupportType(*result, stockTypes, supportTechIdx);
    if (supportTechIdx) {
        _removeBoardDuplicates(*result);
        _searchUSOptionChain(*result);
    }
    return result;
}

void SearchDataHandle::searchStockAsync(const QString& text, qint64 forMarket, const QList<qint64>& stockTypes,
                                        bool supportTechIdx, const std::optional<qv::DataTypeFilter>& filter,
                                        QObject* receiver, std::function<void(std::optional<ModelList>)> done)
{
    // The tab is read here, before the database work is queued, because readCurrentTabType must
    // not run inside a database unit.
    const MainSearchPlan p = plan(forMarket, stockTypes, supportTechIdx);
    DataBaseManager::shareManager().searchInDataBaseWithStockAsync(
        text, p.market, p.cap, p.onlyMatchStock, filter, receiver,
        [stockTypes, supportTechIdx, done = std::move(done)](std::optional<ModelList> result) {
            // Permissions and market days are read when the result arrives, not when the search
            // started. A missing value skips the filtering but still goes to done, so the caller
            // learns of the failure.
            if (result) {
                _deleteUnSupportType(*result, stockTypes, supportTechIdx);
                if (supportTechIdx) {
                    _removeBoardDuplicates(*result);
                    _searchUSOptionChain(*result);
                }
            }
            if (done)
                done(std::move(result));
        });
}

std::optional<SearchDataHandle::ModelList> SearchDataHandle::searchStockDataWithString(const QString& text,
                                                                                       qint64 type,
                                                                                       bool containIndexes)
{
    // The empty type list keeps the cap at 200. Index types are removed after that cap was
    // applied, so fewer entries can come back even when more securities match.
    auto result = _searchStockWithString(text, type, {}, false, std::nullopt);
    if (result && !containIndexes)
        result->removeIf(
            [](const std::shared_ptr<QVStockModel>& e) { return CommonTools::isIndexType(int(e->stockType())); });
    return result;
}

namespace {
// The loads still running: the services they use (the security table, the database) are torn
// down only after they end.
struct RunningLoads {
    // Guards count; ended is signalled under it after each load.
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

RunningLoads& runningLoads()
{
    static RunningLoads loads;
    static std::once_flag drain;
    // The drain is registered once, together with the first use of the counter. Its lambda may
    // call runningLoads again because it is only stored here and does its waiting when the
    // registry runs it.
    std::call_once(drain, [] {
        qv::SingletonRegistry::addDrain([] {
            RunningLoads& r = runningLoads();
            std::unique_lock lock(r.mutex);
            r.ended.wait(lock, [&] { return r.count == 0; });
        });
    });
    return loads;
}
} // namespace

void SearchDataHandle::loadJsonStockData()
{
    RunningLoads& loads = runningLoads();
    {
        // Counted before the task is handed to the pool: if the task counted itself, a drain could
        // see 0 while a load was still queued.
        std::lock_guard lock(loads.mutex);
        ++loads.count;
    }
    qv::ThreadHop::startInPool(nullptr, [&loads] {
        QVStockList::getAllStockMap();
        // The search's in-memory copy of the table is built here, off the first keystroke.
        DataBaseManager::shareManager().buildSearchIndex();
        // The pool keeps the thread a while: its copy would keep this table alive past a refresh.
        QVStockList::releaseThreadCopy();
        // The parse leaves its passing blocks free in this thread's arena: handed back, not kept.
        qv::returnFreedHeap();
        // This comes last, after the final use of the table and the database, since a waiting
        // drain may let their teardown go on as soon as count reaches 0.
        std::lock_guard lock(loads.mutex);
        --loads.count;
        loads.ended.notify_all();
    });
}

// ---- Post-processing ----

namespace {

// The expiry of a US option contract from its code (root, yyMMdd, C or P, strike); none for
// another code.
std::optional<QDate> usOptionExpiry(const QString& code)
{
    // In "ABC240119C150000" the captured digits are 240119. The root may hold only capitals and
    // dots, so a code with a digit in its root gives no expiry and is not filtered by date.
    static const QRegularExpression pattern(QStringLiteral("^[A-Z.]+(\\d{6})[CP]\\d+$"));
    const QRegularExpressionMatch m = pattern.match(code);
    if (!m.hasMatch())
        return std::nullopt;
    // Qt reads a two-digit year as 19yy, so 240119 parses as 1924 and the added century makes it
    // 2024.
    const QDate date = QDate::fromString(m.captured(1), QStringLiteral("yyMMdd")).addYears(100);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// The last day a dated futures month (root, yyMM: "HSI2612", "6E2703") may still trade; none for
// a main code ("HSImain"), a continuous code ("999010.HK") or another code. A Hong Kong or
// Singapore index month trades to the business day before the month's last, business days
// counted by the exchange's trading days where the calendar given reaches, weekdays beyond; no
// other contract trades past its month.
std::optional<QDate> futuresMonthLastDay(const QString& code, bool asia, const QList<QDate>& tradingDays)
{
    // The root must end in a letter, which fixes where the four digits start: "6E2703" splits into
    // 6E, 27 and 03. The month part accepts only 01 to 12.
    static const QRegularExpression pattern(QStringLiteral("^[A-Z0-9]*[A-Z](\\d{2})(0[1-9]|1[0-2])$"));
    const QRegularExpressionMatch m = pattern.match(code);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate first(2000 + m.captured(1).toInt(), m.captured(2).toInt(), 1);
    if (!first.isValid())
        return std::nullopt;
    // The month's last calendar day: the first of the next month minus one day, which also handles
    // December and leap years.
    QDate day = first.addMonths(1).addDays(-1);
    if (!asia)
        return day;
    const bool known = !tradingDays.isEmpty();
    const auto isBusinessDay = [&](const QDate& d) {
        if (d.dayOfWeek() > 5)
            return false;
        // Inside the calendar's range a weekday missing from it is a holiday; outside that range
        // nothing is known, so weekdays count. binary_search needs tradingDays sorted ascending,
        // which the caller ensures.
        if (known && d >= tradingDays.first() && d <= tradingDays.last())
            return std::binary_search(tradingDays.begin(), tradingDays.end(), d);
        return true;
    };
    // Walks back to the second business day from the month's end. For "HSI2601" without a
    // calendar, 31 January 2026 is a Saturday, Friday 30 counts as one and Thursday 29 as two, so
    // 29 is returned. The loop ends even with a sparse calendar, because weekdays before its first
    // day count.
    for (int businessDays = 0;; day = day.addDays(-1))
        if (isBusinessDay(day) && ++businessDays == 2)
            return day;
}

} // namespace

void SearchDataHandle::_deleteUnSupportType(ModelList& result, const QList<qint64>& stockTypes, bool supportTechIdx)
{
    if (result.isEmpty())
        return;
    // Read once before the loop, so that all rows are judged by the same permissions and days, and
    // a call from another thread makes one blocking hop per date instead of one per row.
    const qv::SearchContext context = qv::SearchContext::current();
    const QDate usToday = qv::SearchContext::readUsMarketToday();
    const QDate hkToday = qv::SearchContext::readHkMarketToday();
    const bool canReadLv2 = context.canReadLv2();
    const bool aShare = context.aSharePermission();
    QList<QDate> hkFuturesDays;
    bool hkFuturesDaysRead = false;
    ModelList kept;
    kept.reserve(result.size());
    for (const auto& e : result) {
        const qint64 kind = e->searchType();
        // Catalogue entries are exempt because _convertSearchDatas sets neither market nor stock
        // type, so these two fields say nothing about them.
        if ((e->marketType() == 4 || e->stockType() == -1) && kind != Indicator && kind != Function)
            continue;
        if (kind == Security) {
            if (e->marketType() == 1 && !aShare)
                continue;
            if (!stockTypes.isEmpty() && !stockTypes.contains(e->stockType()))
                continue;
            // A contract that expired is no longer offered.
            if (CommonTools::isUSOptionTypeStockType(int(e->marketType()), int(e->stockType())))
                if (const auto expiry = usOptionExpiry(e->securityCode()); expiry && usToday.isValid() && *expiry < usToday)
                    continue;
            // So is a futures month past its last trading day in its market.
            if (CommonTools::isFuturesType(int(e->stockType()))) {
                // Every market except 2 is judged by Hong Kong's day and the earlier last trading
                // day, but only market 0 uses the Hong Kong calendar; the others pass an empty
                // list and count weekdays.
                const bool asia = e->marketType() != 2;
                const QDate today = asia ? hkToday : usToday;
                // A Hong Kong month counts the Hong Kong futures' trading days (read once).
                if (e->marketType() == 0 && !hkFuturesDaysRead) {
                    // Deferred until a Hong Kong future turns up, since off the main thread this
                    // read is a blocking hop that most result lists would not need.
                    hkFuturesDays = qv::SearchContext::readHkFuturesTradingDays();
                    std::sort(hkFuturesDays.begin(), hkFuturesDays.end());
                    hkFuturesDaysRead = true;
                }
                const QList<QDate> none;
                const auto last = futuresMonthLastDay(e->securityCode(), asia, e->marketType() == 0 ? hkFuturesDays : none);
                // The comparison is strict, so a contract is still offered on its last day. A code
                // without a recognised month, or an invalid today, keeps the row.
                if (last && today.isValid() && *last < today)
                    continue;
            }
            kept.append(e);
            continue;
        }
        // Indicator, board or function entry.
        if (!supportTechIdx)
            continue;
        const qint64 type = e->type();
        // The 1010 and 1011 test applies to boards as well as functions, while the 3001 to 3009
        // range is limited to functions.
        const bool notPermitted = (!canReadLv2 && (type == 1010 || type == 1011)) ||
                                  (!aShare && kind == Function && type >= 3001 && type <= 3009);
        if (notPermitted)
            continue;
        kept.append(e);
    }
    result = kept;
}

void SearchDataHandle::_removeBoardDuplicates(ModelList& result)
{
    // The codes are collected in a pass of their own because a security can stand before its board
    // in the list.
    QSet<QString> boards;
    for (const auto& e : result) {
        if (e->searchType() == Board)
            boards.insert(e->securityCode());
    }
    if (boards.isEmpty())
        return;
    result.removeIf([&](const std::shared_ptr<QVStockModel>& e) {
        return e->searchType() == Security && boards.contains(e->securityCode());
    });
}

bool SearchDataHandle::_typeSupportOptionChain(qint64 stockType)
{
    return stockType == 0 || stockType == 4 || CommonTools::isExchangeIndexType(int(stockType));
}

bool SearchDataHandle::_stockContainOptionChain(const QString& code)
{
    // The empty-code test comes first and saves copying the whole context, which current does on
    // each call.
    return !code.isEmpty() && qv::SearchContext::current().usOptionParentCodes().contains(code);
}

void SearchDataHandle::_searchUSOptionChain(ModelList& result)
{
    // Only the first eligible US security gets a chain entry, placed directly below it. The list
    // lookup stands last in the condition, so it runs only for rows that pass the cheaper tests.
    for (qsizetype i = 0; i < result.size(); ++i) {
        const auto& e = result.at(i);
        if (e->searchType() != Security || e->marketType() != 2 || !_typeSupportOptionChain(e->stockType()) ||
            !_stockContainOptionChain(e->securityCode()))
            continue;
        // The chain entry is a new model built from the stock, so setting its kind leaves the
        // stock's own entry a Security.
        auto chain = std::make_shared<QVStockModel>(QVSearchStockData::initSearchStockData<QVStockModel>(*e));
        chain->setSearchType(OptionChain);
        result.insert(i + 1, std::move(chain));
        // Returning here also matters for e, a reference into the list that the insert may have
        // invalidated.
        return;
    }
}
