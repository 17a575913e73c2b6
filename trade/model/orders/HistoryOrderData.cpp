/*
 * Fills two lists, past orders and past deals, for one market: stock markets through HTTP queries,
 * futures (trade type 3) through numbered pages. A reload empties the shown lists and sets the
 * refresh flags; the answer handlers then replace or append rows, remember the cursor or page
 * number for the next load more, sort, and emit a change signal. Both lists exist twice: an array
 * of the rows as they arrived and a shown list that is filtered and sorted, so filtering can start
 * over from the array. The gate is asked before a reload and again when an answer is handled,
 * because answers come back through callbacks.
 */
#include "trade/model/orders/HistoryOrderData.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "net/http/QVNetworking.h"
#include "net/trade/QVTradeServices.h"
#include "proto/futures_trade.pb.h"
#include "trade/model/orders/FuturesListRequests.h"
#include "trade/model/orders/OrderColumnModel.h"
#include "trade/model/orders/OrderRowRecords.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcHistoryLists, "trade.orders.history")

namespace qv {

namespace {
// A missing or wrongly typed "ro" turns into an empty object, so a malformed answer simply fails
// the test. The code must be the text "0000"; a JSON number would read as an empty string and fail
// too.
bool answerOk(const QJsonObject& answer)
{
    const QJsonObject ro = answer.value(u"ro").toObject();
    return !answer.isEmpty() && !ro.isEmpty() && ro.value(u"respCode").toString() == u"0000";
}

// Every type other than 0 and 2 gets "v,t". Futures do not come here from the reload or load-more
// paths, which branch off for type 3 before building HTTP parameters.
QString historyExchange(qint64 tradeType)
{
    return tradeType == 0 ? QStringLiteral("K") : tradeType == 2 ? QStringLiteral("P") : QStringLiteral("v,t");
}

// A text folded for comparisons that ignore letter case and accents.
QString folded(const QString& text)
{
    QString out;
    // Compatibility decomposition splits an accented letter into its base letter and a combining
    // mark, which the loop drops: "É" becomes "E" plus a mark, then "E", then "e" after case
    // folding. It also turns full-width letters into plain ones.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const auto category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
            || category == QChar::Mark_Enclosing)
            continue;
        out.append(c);
    }
    return out.toCaseFolded();
}

// Keeps the rows whose code or name contains the text anywhere, in their given order; an empty
// text keeps all of them.
QList<UserTradeModel> rowsHolding(const QList<UserTradeModel>& rows, const QString& text)
{
    if (text.isEmpty())
        return rows;
    // Folded once here, since it is compared with two fields of each row.
    const QString needle = folded(text);
    QList<UserTradeModel> out;
    for (const UserTradeModel& row : rows)
        if (folded(row.stockCode()).contains(needle) || folded(row.stockName()).contains(needle))
            out << row;
    return out;
}
} // namespace

// The suffix is added only for trade type 0, so "700" is looked up as "700.HK". A text that
// matches nothing gives the same empty result as no text, and callers cannot tell the two apart.
QString HistoryOrderData::filterCode(const QString& text, qint64 tradeType)
{
    if (text.isEmpty())
        return QString();
    const QString code = tradeType == 0 ? text + QStringLiteral(".HK") : text;
    const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code);
    return stock ? stock->securityCode() : QString();
}

// A typed filter wins over m_stockCode even when it names no known security: the code sent is then
// empty, not m_stockCode. Only the HTTP queries use this; futures rows are filtered in
// screenStock.
QString HistoryOrderData::sentCode() const
{
    return m_filterText.isEmpty() ? m_stockCode : filterCode(m_filterText, m_tradeType);
}

// The trade type is taken over first, because the gate check inside the reload, the query
// parameters and the choice between HTTP and futures all read it.
void HistoryOrderData::screenHistoryOrderListVC(const QVariantMap& info, const QVStockItem* stockItem)
{
    if (!gateOpen())
        return;
    const QVariant tradeType = info.value(QStringLiteral("tradeType"));
    if (tradeType.isValid() && tradeType.canConvert<qint64>())
        m_tradeType = tradeType.toLongLong();
    // Gives the value only if it really is a string; a missing key or another type counts as
    // empty, which leaves that date field as it was.
    const auto text = [&](const char* key) {
        const QVariant v = info.value(QString::fromLatin1(key));
        return v.typeId() == QMetaType::QString ? v.toString() : QString();
    };
    const QString start = text("startDate");
    const QString end = text("endDate");
    // Each date falls back on its own, so passing only "startDate" moves the start and keeps the
    // end.
    m_range.setTexts(start.isEmpty() ? m_range.prevText() : start, end.isEmpty() ? m_range.nextText() : end);
    m_filterText = stockItem ? stockItem->codeShowed() : QString();
    // The queries read the sent forms, not the texts, so this must run before the reload or the
    // old range would be asked for.
    m_range.dateSelection();
    // Forced, because the lists may still hold rows of the former market, range or filter.
    refreshHistoryOrderListVC(true);
}

// Starts from the kept arrays and not from the shown lists, so a second, wider filter brings back
// rows that the first one hid.
void HistoryOrderData::screenStock()
{
    if (!gateOpen())
        return;
    m_entrustList = rowsHolding(m_entrustArray, m_filterText);
    sortOrders();
    emit entrustChanged();
    m_deliverList = rowsHolding(m_deliverArray, m_filterText);
    sortDeals();
    emit deliverChanged();
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
    // The first call reports. After that, a call 300 or 500 ms after the last report stays silent
    // and one at 501 ms reports. The time moves only with a report, so a steady run of calls
    // cannot hold reports back for good.
    if (!m_orderDate.isValid() || m_orderDate.msecsTo(now) > 500) {
        emit historyOrderUserBehaviorAction();
        m_orderDate = now;
    }
}

// Installs working defaults for the HTTP sender, the gate and the futures sender; the setters can
// replace each of them. The language is read once here and changes later only through
// setInterfaceLanguage.
HistoryOrderData::HistoryOrderData(qint64 tradeType, const QDate& today, QObject* parent)
    : QObject(parent), m_tradeType(tradeType), m_range(HistoryRange::defaultRange(today))
{
    m_language = int(QVClientConfig::shareClientConfig().localizedType());
    m_http = [](const QString& path, const QVariantMap& parameters, std::function<void(const QJsonObject&)> ok) {
        const auto& services = TradeServices::current();
        const QString host = services.hostUrl ? services.hostUrl() : QString();
        QVNetworking::sharedRequest().getDataWithHost(
            host, path, HttpParameters(parameters), [ok](const QJsonValue& answer) { ok(answer.toObject()); },
            [path](const HttpError& error) {
                // A failed request is only logged. The success callback does not run, so rows,
                // cursor and load state stay as they were.
                qCInfo(lcHistoryLists).noquote() << path << "failed:" << error.description();
            });
    };
    m_gate = [](qint64 type) { return QVDealCommon::currentDealStateAllowShowData(int(type)); };
    m_futures = [this](int requestType, int pageNo, int pageSize, const QString& start, const QString& end) {
        // Made on first use with this object as its QObject parent, which deletes it.
        if (!m_futuresRequests)
            m_futuresRequests = new FuturesListRequests(this);
        // The answer may arrive after this object is gone; the guarded pointer is then null and
        // the page is dropped.
        QPointer<HistoryOrderData> self(this);
        m_futuresRequests->requestHistory(
            requestType, pageNo, pageSize, start, end,
            [self, requestType](int code, const QString& message, const QList<SpOrderVo>& records, int cur, int total,
                                bool last) {
                if (self)
                    self->handleFuturesPage(requestType == 167, code, message, records, cur, total, last);
            });
    };
}

// With no gate installed everything is allowed. The current trade type is passed on each call, so
// the result can change when the market does.
bool HistoryOrderData::gateOpen() const
{
    return !m_gate || m_gate(m_tradeType);
}

// An empty cursor is sent as "0", the value that asks for the first page. The order state becomes
// a status of "3" for dealt, "4" for cancelled and an empty text for all orders; "useEST" is "1"
// only for trade type 2, whose exchange is "P".
QVariantMap HistoryOrderData::entrustParameters(qint64 tradeType, const QString& cursor, const HistoryRange& range,
                                                const QString& stockCode, OrderState state)
{
    const QString exchange = historyExchange(tradeType);
    return {{QStringLiteral("queryCount"), kPageSize},
            {QStringLiteral("queryParamStr"), cursor.isEmpty() ? QStringLiteral("0") : cursor},
            {QStringLiteral("exchangeType"), exchange},
            {QStringLiteral("startDate"), range.prevTime()},
            {QStringLiteral("endDate"), range.nextTime()},
            {QStringLiteral("stockCode"), stockCode},
            {QStringLiteral("status"), state == DealtOrders       ? QStringLiteral("3")
                                       : state == CancelledOrders ? QStringLiteral("4")
                                                                  : QString()},
            {QStringLiteral("useEST"), exchange == u"P" ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("combineVersion"), QStringLiteral("1")},
            {QStringLiteral("apiVersion"), QStringLiteral("1")}};
}

// Carries no order status, unlike the order query. The state therefore matters before this is
// called: queryDeals sends nothing for cancelled orders, and for dealt or all orders the deal
// query is the same.
QVariantMap HistoryOrderData::deliverParameters(qint64 tradeType, const QString& cursor, const HistoryRange& range,
                                                const QString& stockCode)
{
    const QString exchange = historyExchange(tradeType);
    return {{QStringLiteral("queryCount"), kPageSize},
            {QStringLiteral("queryParamStr"), cursor.isEmpty() ? QStringLiteral("0") : cursor},
            {QStringLiteral("exchangeType"), exchange},
            {QStringLiteral("startDate"), range.prevTime()},
            {QStringLiteral("endDate"), range.nextTime()},
            {QStringLiteral("stockCode"), stockCode},
            {QStringLiteral("useEST"), exchange == u"P" ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("apiVersion"), QStringLiteral("1")}};
}

// Empties only what is shown. The kept arrays, cursors and page numbers stay; the refresh flags
// set here make the next answer clear the arrays before it adds its rows.
void HistoryOrderData::removeScreenData()
{
    m_isEntrustRefresh = m_isDeliverRefresh = true;
    m_entrustList.clear();
    m_deliverList.clear();
    m_entrustLoad = m_deliverLoad = LoadState::More;
    emit entrustChanged();
    emit deliverChanged();
}

// Without force, only a list that is empty is asked for again, and nothing happens when both hold
// rows. With force both are emptied first, so both are asked for.
void HistoryOrderData::refreshHistoryOrderListVC(bool force)
{
    // A closed gate also takes away the rows already shown, so a market that may not be displayed
    // leaves nothing on the page.
    if (!gateOpen()) {
        removeScreenData();
        return;
    }
    if (force)
        removeScreenData();
    else if (!m_entrustList.isEmpty() && !m_deliverList.isEmpty())
        return;
    if (m_tradeType == 3) {
        if (m_entrustList.isEmpty()) {
            m_isEntrustRefresh = true;
            if (m_futures)
                m_futures(168, 1, kPageSize, m_range.prevTime(), m_range.nextTime());
        }
        if (m_deliverList.isEmpty()) {
            m_isDeliverRefresh = true;
            // Cancelled orders have no deals, so the list is finished here without a request, as
            // queryDeals does for the stock markets.
            if (m_orderState == CancelledOrders) {
                m_deliverArray.clear();
                m_deliverList.clear();
                m_deliverLoad = LoadState::Done;
                emit deliverChanged();
            } else if (m_futures) {
                m_futures(167, 1, kPageSize, m_range.prevTime(), m_range.nextTime());
            }
        }
        return;
    }
    // The flag and the cursor "0" both mark the coming answer as a first page, which replaces rows
    // instead of adding to them.
    if (m_entrustList.isEmpty()) {
        m_isEntrustRefresh = true;
        queryOrders(QStringLiteral("0"));
    }
    if (m_deliverList.isEmpty()) {
        m_isDeliverRefresh = true;
        queryDeals(QStringLiteral("0"));
    }
}

// Asks for both lists again whether or not they hold rows. It reads the sent forms of the range,
// so dateSelection must have run before. When the gate is closed the lists are left untouched, in
// contrast to refreshHistoryOrderListVC.
void HistoryOrderData::didSelectDateRefreshDate()
{
    if (!gateOpen())
        return;
    m_entrustLoad = m_deliverLoad = LoadState::More;
    m_entrustList.clear();
    m_deliverList.clear();
    emit entrustChanged();
    emit deliverChanged();
    m_isEntrustRefresh = m_isDeliverRefresh = true;
    if (m_tradeType == 3) {
        if (m_futures) {
            m_futures(168, 1, kPageSize, m_range.prevTime(), m_range.nextTime());
            if (m_orderState != CancelledOrders)
                m_futures(167, 1, kPageSize, m_range.prevTime(), m_range.nextTime());
        }
        return;
    }
    // The answer handlers skip the end-of-data check when a filled page ends on the stored cursor.
    // Clearing the cursors makes sure the first page of the new range is checked even if it ends
    // on the same row as before.
    m_hisEntrustQueryStr.clear();
    m_hisDealQueryStr.clear();
    queryOrders(QStringLiteral("0"));
    queryDeals(QStringLiteral("0"));
}

// The cursor decides how the answer is used: "0" or empty means a first page, anything else a page
// to append.
void HistoryOrderData::queryOrders(const QString& cursor)
{
    if (!m_http)
        return;
    const QString sent = cursor.isEmpty() ? QStringLiteral("0") : cursor;
    QPointer<HistoryOrderData> self(this);
    const qint64 tradeType = m_tradeType;
    m_http(kEntrustPath, entrustParameters(m_tradeType, sent, m_range, sentCode(), m_orderState),
           [self, sent, tradeType](const QJsonObject& answer) {
               // An answer is dropped when the object is gone, when the market was switched while
               // it was under way, or when it reports a failure. Without the type check, rows of
               // the former market would land in the new one's list.
               if (self && tradeType == self->m_tradeType && answerOk(answer))
                   self->handleEntrustAnswer(answer, sent != u"0");
           });
}

void HistoryOrderData::queryDeals(const QString& cursor)
{
    if (m_orderState == CancelledOrders) {
        // Cancelled orders have no deals: nothing is asked.
        m_deliverArray.clear();
        m_deliverList.clear();
        m_deliverLoad = LoadState::Done;
        emit deliverChanged();
        return;
    }
    if (!m_http)
        return;
    const QString sent = cursor.isEmpty() ? QStringLiteral("0") : cursor;
    QPointer<HistoryOrderData> self(this);
    const qint64 tradeType = m_tradeType;
    m_http(kDeliverPath, deliverParameters(m_tradeType, sent, m_range, sentCode()),
           [self, tradeType](const QJsonObject& answer) {
               // No first-page mark is passed on, as the deal handler decides by
               // m_isDeliverRefresh and the stored cursor.
               if (self && tradeType == self->m_tradeType && answerOk(answer))
                   self->handleDeliverAnswer(answer);
           });
}

// Works on its own copy of the row. The side text follows the interface language; the status text
// is looked up for orders only, and an empty lookup keeps the text the row came with.
UserTradeModel HistoryOrderData::completeRow(UserTradeModel row, bool order) const
{
    orderrows::fillSideText(row, m_language);
    if (order) {
        const QString status = QVDealCommon::getCurrentTitWithOrdertype(row.status(), int(m_tradeType));
        if (!status.isEmpty())
            row.setStatusDesc(status);
    }
    return row;
}

// Judges a first page by its size: 57 rows mean there is no more and set Done, while 200 rows
// leave the state at More and raise the warning unless it is turned off.
void HistoryOrderData::endOfData(qsizetype count, bool deals)
{
    if (count >= kPageSize && !m_shield) {
        emit tooManyRowsWarning(deals);
        return;
    }
    if (count < kPageSize)
        (deals ? m_deliverLoad : m_entrustLoad) = LoadState::Done;
}

// Replaces the rows for a first page or a pending refresh and appends them otherwise. The shown
// list is sorted after each page, since appended rows can belong anywhere in the sort.
void HistoryOrderData::handleEntrustAnswer(const QJsonObject& answer, bool incremental)
{
    if (!gateOpen())
        return;
    QList<UserTradeModel> rows;
    for (const QJsonValue& v : answer.value(u"data").toArray())
        rows << completeRow(orderrows::rowFromJson(v.toObject()), true);
    // The cursor for the next page comes from the last row as received. It must be read from this
    // page and not from m_entrustList, whose order changes with the sort.
    const QString last = rows.isEmpty() ? QString() : rows.last().queryParamStr();
    if (!incremental || m_isEntrustRefresh) {
        m_isEntrustRefresh = false;
        m_entrustArray.clear();
        m_entrustList.clear();
        if (rows.isEmpty() || m_hisEntrustQueryStr != last)
            endOfData(rows.size(), false);
    }
    // clickLoadMoreAction compares this with the page size to tell whether another page can
    // follow.
    m_tempBackDataNum = rows.size();
    // An empty page has no cursor to offer, so the former one is kept.
    if (!rows.isEmpty())
        m_hisEntrustQueryStr = last;
    m_entrustList += rows;
    m_entrustArray += rows;
    sortOrders();
    emit entrustChanged();
}

// Works like the order handler, but each deal also gets its fees attached.
void HistoryOrderData::handleDeliverAnswer(const QJsonObject& answer)
{
    if (!gateOpen())
        return;
    QList<UserTradeModel> rows;
    for (const QJsonValue& v : answer.value(u"data").toArray()) {
        const QJsonObject object = v.toObject();
        bool hasFees = false;
        const FareModel fare = orderrows::fareFromList(object.value(u"fareList").toArray(), &hasFees);
        if (!hasFees)
            continue; // a deal without its fees is not shown
        UserTradeModel row = completeRow(orderrows::rowFromJson(object), false);
        row.setFareVo(fare);
        row.setHasFareVo(true);
        rows << row;
    }
    const QString last = rows.isEmpty() ? QString() : rows.last().queryParamStr();
    // A page that ends on the stored cursor replaces the rows as well, so a first page answered
    // twice is not listed twice. An empty page with no stored cursor also comes here and ends the
    // list.
    if (m_isDeliverRefresh || m_hisDealQueryStr == last) {
        m_isDeliverRefresh = false;
        m_deliverArray.clear();
        m_deliverList.clear();
        if (m_hisDealQueryStr != last || rows.isEmpty())
            endOfData(rows.size(), true);
    }
    m_tempBackDataNum1 = rows.size();
    if (!rows.isEmpty())
        m_hisDealQueryStr = last;
    m_deliverList += rows;
    m_deliverArray += rows;
    sortDeals();
    emit deliverChanged();
}

// Clearing the refresh flag makes the next answer append. The state is set to Done without a
// request when the previous page was the last one.
void HistoryOrderData::clickLoadMoreAction(int tag)
{
    if (!gateOpen())
        return;
    const bool deals = tag != 0;
    (deals ? m_isDeliverRefresh : m_isEntrustRefresh) = false;
    LoadState& state = deals ? m_deliverLoad : m_entrustLoad;
    if (m_tradeType == 3) {
        if (deals ? m_isLastPage1 : m_isLastPage) {
            state = LoadState::Done;
            return;
        }
        state = LoadState::More;
        // Asks for the page after the last one answered: after page 2, page 3. The number moves
        // only in handleFuturesPage once a page succeeds, so after a failure the same page is
        // asked for again.
        if (m_futures)
            m_futures(deals ? 167 : 168, (deals ? m_pageNo1 : m_pageNo) + 1, kPageSize, m_range.prevTime(),
                      m_range.nextTime());
        return;
    }
    state = LoadState::More;
    // A full page of 200 may have a successor and is followed by its cursor; a shorter one, say 57
    // rows, was the last.
    if ((deals ? m_tempBackDataNum1 : m_tempBackDataNum) != kPageSize) {
        state = LoadState::Done;
        return;
    }
    if (deals)
        queryDeals(m_hisDealQueryStr);
    else
        queryOrders(m_hisEntrustQueryStr);
}

// Takes one futures page for either list. Page numbers and the last-page mark are kept apart for
// orders and deals, the deal members having names that end in 1.
void HistoryOrderData::handleFuturesPage(bool deals, int code, const QString& message,
                                         const QList<SpOrderVo>& records, int curPageNo, int totalPageNo,
                                         bool lastPage)
{
    if (code != 0) {
        const QString format = deals ? QStringLiteral("%1历史成交列表--%2,%3") : QStringLiteral("%1历史委托列表%2,%3");
        qCInfo(lcHistoryLists).noquote() << format.arg(QVLocalizedString("期货")).arg(code).arg(message);
        return;
    }
    // The request carries no market, so an answer that comes after a switch away from futures is
    // dropped here.
    if (m_tradeType != 3 || !gateOpen())
        return;
    QList<UserTradeModel> rows;
    for (const SpOrderVo& vo : records) {
        UserTradeModel row = orderrows::rowFromSpOrderVo(vo);
        // The data center's name and data type win over those in the record, but only where they
        // are not empty.
        if (const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(row.stockCode())) {
            if (!stock->name().isEmpty())
                row.setStockName(stock->name());
            if (!stock->dataType().isEmpty())
                row.setDataType(stock->dataType());
        }
        if (!deals) {
            const QString valid = QVDealCommon::getFeatureValidTypeDescWithModel(row.validType(), row.validTypeDesc(),
                                                                                 int(m_tradeType));
            if (!valid.isEmpty())
                row.setValidTypeDesc(valid);
        }
        rows << completeRow(std::move(row), !deals);
    }
    (deals ? m_totalPageNo1 : m_totalPageNo) = totalPageNo;
    (deals ? m_isLastPage1 : m_isLastPage) = lastPage;
    (deals ? m_pageNo1 : m_pageNo) = curPageNo;
    // The flag is not cleared here; clickLoadMoreAction does that. Until then each page answered
    // replaces the rows.
    if (deals ? m_isDeliverRefresh : m_isEntrustRefresh) {
        (deals ? m_deliverArray : m_entrustArray).clear();
        (deals ? m_deliverList : m_entrustList).clear();
    }
    for (const UserTradeModel& row : rows) {
        // The futures request has no status field, so the order state is applied here: dealt
        // statuses for DealtOrders, status "6" for CancelledOrders. Deals always pass.
        const bool keep = deals || m_orderState == AllOrders
                          || (m_orderState == DealtOrders && orderrows::isDealtStatus(row.status()))
                          || (m_orderState == CancelledOrders && row.status() == u"6");
        if (!keep)
            continue;
        (deals ? m_deliverArray : m_entrustArray) << row;
        (deals ? m_deliverList : m_entrustList) << row;
    }
    // The end comes from the page mark and not from a row count, because the state filter may have
    // removed rows from a full page.
    if (lastPage)
        (deals ? m_deliverLoad : m_entrustLoad) = LoadState::Done;
    // screenStock rebuilds, sorts and announces both lists itself, so the steps below are not
    // needed.
    if (!m_filterText.isEmpty()) {
        screenStock();
        return;
    }
    if (deals) {
        sortDeals();
        emit deliverChanged();
    } else {
        sortOrders();
        emit entrustChanged();
    }
}

// Sorts the shown list only; m_entrustArray keeps the order of arrival.
void HistoryOrderData::sortOrders()
{
    OrderSort::sortRows(m_entrustList, OrderSort::historyOrderTriples(m_combSort, m_tradeType));
}

void HistoryOrderData::sortDeals()
{
    // first() below must not be called on an empty list.
    if (m_deliverList.isEmpty())
        return;
    // The first row alone decides whether the deals count as having a time, and that goes into the
    // choice of sort keys.
    const bool hasTime = !m_deliverList.first().businessTime().isEmpty();
    OrderSort::sortRows(m_deliverList, OrderSort::historyDealTriples(m_dealSort.sortKey1(), m_dealSort.sortAsc1(),
                                                                     m_tradeType, hasTime));
}

// Passes through the common reload, so the loaded entries are stored again, applied and announced
// in one path.
void HistoryOrderData::loadStoredSort()
{
    combSortDataChangeReload(OrderCombSortStore(OrderSort::Page::History, m_tradeType).load());
}

// The one place where the order sort changes: it is stored for the current trade type, kept,
// applied and announced, so the store and the list stay in step.
void HistoryOrderData::combSortDataChangeReload(const QVariantList& entries)
{
    OrderCombSortStore(OrderSort::Page::History, m_tradeType).store(entries);
    m_combSort = entries;
    sortOrders();
    emit entrustChanged();
}

bool HistoryOrderData::clickOrderHeader(const QString& identifier)
{
    if (OrderSort::neverSorts(OrderSort::Page::History, identifier))
        return false;
    // The catalogue has no "date" column and would give an empty title, so the title of the order
    // time column is used.
    const QString title = identifier == u"date" ? OrderColumnModel::title(QStringLiteral("entrustTime"))
                                                : OrderColumnModel::title(identifier);
    combSortDataChangeReload(OrderSort::clickHeader(m_combSort, identifier, title));
    return true;
}

// Begins with the stored entries rather than m_combSort and removes the one for this column; the
// reload then brings m_combSort in line with the result.
void HistoryOrderData::rightClickOrderHeader(const QString& identifier)
{
    combSortDataChangeReload(
        OrderSort::removeFirst(OrderCombSortStore(OrderSort::Page::History, m_tradeType).stored(), identifier));
}

// A refused click leaves the rows and their order alone. The deal sort has one key and does not go
// through OrderCombSortStore here, unlike the order sort.
bool HistoryOrderData::clickDealHeader(const QString& identifier)
{
    if (!m_dealSort.click(identifier))
        return false;
    sortDeals();
    emit deliverChanged();
    return true;
}

} // namespace qv
