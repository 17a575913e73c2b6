/*
 * Fetches one market's orders and deals, completes the rows with display texts and keeps the
 * filtered, sorted lists that are shown. requestData asks over HTTP page by page or, for market 3,
 * through the futures callback. An order answer replaces m_all, rebuildGroups splits it by status,
 * and reloadData copies the filtered group into m_entrustList and sorts it. A deal answer replaces
 * m_deliverList, which is sorted in place. Requests carry m_generation, which market and account
 * switches raise, so late answers fall away.
 */
#include "trade/model/orders/OrderListData.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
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

Q_LOGGING_CATEGORY(lcOrderLists, "trade.orders.lists")

namespace qv {

namespace {
// Success needs a non-empty "ro" object whose respCode is the text "0000". A numeric code fails
// too, since toString gives an empty string for a JSON value that is not a string.
bool answerOk(const QJsonObject& answer)
{
    const QJsonObject ro = answer.value(u"ro").toObject();
    return !answer.isEmpty() && !ro.isEmpty() && ro.value(u"respCode").toString() == u"0000";
}

// A missing or non-array "data" gives no rows rather than an error, so a successful answer without
// it empties the list it replaces.
QList<UserTradeModel> rowsOf(const QJsonObject& answer)
{
    QList<UserTradeModel> rows;
    for (const QJsonValue& v : answer.value(u"data").toArray())
        rows << orderrows::rowFromJson(v.toObject());
    return rows;
}
} // namespace

// Only installs the default callbacks: nothing is fetched and no stored sort is read.
// m_arrKeyAscends stays empty until loadStoredSort runs, directly or through a switch to another
// market.
OrderListData::OrderListData(qint64 tradeType, bool fastTrade, QObject* parent)
    : QObject(parent), m_tradeType(tradeType), m_fastTrade(fastTrade)
{
    m_language = int(QVClientConfig::shareClientConfig().localizedType());
    m_http = [](const QString& path, const QVariantMap& parameters, std::function<void(const QJsonObject&)> ok) {
        // The host is looked up on each request, not kept from construction, so a changed service
        // host applies from the next request on.
        const auto& services = TradeServices::current();
        const QString host = services.hostUrl ? services.hostUrl() : QString();
        QVNetworking::sharedRequest().getDataWithHost(
            host, path, HttpParameters(parameters), [ok](const QJsonValue& answer) { ok(answer.toObject()); },
            [path](const HttpError& error) {
                // A failure is only logged and the success callback never runs. A paged fetch
                // therefore stops there, and the rows already shown stay.
                qCInfo(lcOrderLists).noquote() << path << "failed:" << error.description();
            });
    };
    m_gate = [](qint64 type) { return QVDealCommon::currentDealStateAllowShowData(int(type)); };
    m_futures = [this](int requestType) {
        if (!m_futuresRequests)
            m_futuresRequests = new FuturesListRequests(this);
        QPointer<OrderListData> self(this);
        // Taken when the request is sent. If it goes out at generation 4 and an account switch
        // raises the counter to 5, the answer no longer matches and is dropped. The QPointer
        // covers an answer that arrives after this object is gone.
        const quint64 generation = m_generation;
        m_futuresRequests->requestToday(requestType, [self, requestType, generation](int code, const QString& message,
                                                                                     const QList<SpOrderVo>& records) {
            if (!self || generation != self->m_generation)
                return;
            if (requestType == 162)
                self->handleFuturesOrders(code, message, records);
            else
                self->handleFuturesDeals(code, message, records);
        });
    };
    m_nameLookup = [this](const QString& code) -> QString {
        const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code);
        if (!stock)
            return {};
        // The language is read at lookup time, so a later setInterfaceLanguage affects rows
        // completed afterwards; rows already in the lists keep their names.
        switch (m_language) {
        case 1:
            return stock->ftName();
        case 2:
            return stock->enName();
        default:
            return stock->cnName();
        }
    };
    m_securityLookup = [](const QString& code) -> SecurityNames {
        const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code);
        if (!stock)
            return {};
        return {stock->name(), stock->dataType()};
    };
}

// An unset gate counts as open.
bool OrderListData::gateOpen() const
{
    return !m_gate || m_gate(m_tradeType);
}

// The new market must be in place before the sort is loaded, because both the store and the sort
// triples are chosen by m_tradeType. The deal sort goes back to its default, while the order sort
// comes from the new market's store. Setting the current market again does nothing and keeps the
// rows.
void OrderListData::setTradeType(qint64 tradeType)
{
    if (tradeType == m_tradeType)
        return;
    m_tradeType = tradeType;
    ++m_generation;
    clearAll();
    m_dealSort = DealSortState();
    loadStoredSort();
}

// Sort, filter and selection stay as they are; the caller follows with requestData to fill the
// lists again.
void OrderListData::setAccount(const QString& account)
{
    if (account == m_account)
        return;
    m_account = account;
    ++m_generation;
    clearAll();
}

// Drops the half-gathered pages together with the shown rows, so a later fetch cannot build on
// them. Filter, sort, selection and a waiting jump are not touched.
void OrderListData::clearAll()
{
    m_all.clear();
    m_dealt.clear();
    m_waiting.clear();
    m_entrustList.clear();
    m_deliverList.clear();
    m_pendingOrders.clear();
    m_pendingDeals.clear();
    emit ordersChanged();
    emit dealsChanged();
}

QString OrderListData::exchangeParameter(qint64 tradeType)
{
    switch (tradeType) {
    case 1:
        return QStringLiteral("v,t");
    case 2:
        return QStringLiteral("P");
    default:
        return QStringLiteral("K");
    }
}

QVariantMap OrderListData::entrustParameters(qint64 tradeType, const QString& cursor)
{
    return {{QStringLiteral("queryCount"), kQueryCount},
            {QStringLiteral("queryParamStr"), cursor},
            {QStringLiteral("exchangeType"), exchangeParameter(tradeType)},
            {QStringLiteral("mergeOrderStatus"), QStringLiteral("1")},
            {QStringLiteral("combineVersion"), QStringLiteral("1")},
            {QStringLiteral("apiVersion"), QStringLiteral("1")}};
}

QVariantMap OrderListData::deliverParameters(qint64 tradeType, const QString& cursor)
{
    return {{QStringLiteral("queryCount"), kQueryCount},
            {QStringLiteral("queryParamStr"), cursor},
            {QStringLiteral("exchangeType"), exchangeParameter(tradeType)},
            {QStringLiteral("apiVersion"), QStringLiteral("1")}};
}

void OrderListData::requestData()
{
    // A closed gate does more than skip the fetch: rows fetched while it was open are removed and
    // both grids are told.
    if (!gateOpen()) {
        clearAll();
        return;
    }
    // Futures lists arrive whole through the callback, so the cursor and the pending lists play no
    // part here. Fast-trade mode asks for orders only, in this branch as in the HTTP one.
    if (m_tradeType == 3) {
        if (m_futures) {
            m_futures(162);
            if (!m_fastTrade)
                m_futures(163);
        }
        return;
    }
    m_pendingOrders.clear();
    m_pendingDeals.clear();
    requestOrders(QStringLiteral("0"));
    if (!m_fastTrade)
        requestDeals(QStringLiteral("0"));
}

// A list follows its cursor while pages come back full, so that more than one page of today's
// orders arrives; the lists change once the last page is in. An answer asked for another
// market, or for a chain a newer fetch replaced, is dropped.
void OrderListData::requestOrders(const QString& cursor)
{
    if (!m_http)
        return;
    QPointer<OrderListData> self(this);
    const quint64 generation = m_generation;
    const qint64 tradeType = m_tradeType;
    m_http(kEntrustPath, entrustParameters(tradeType, cursor), [self, generation, tradeType, cursor](const QJsonObject& a) {
        if (!self || generation != self->m_generation || tradeType != self->m_tradeType || !answerOk(a))
            return;
        const QList<UserTradeModel> page = rowsOf(a);
        // Cursor "0" marks the first page, so gathering starts afresh even if an earlier fetch
        // stopped halfway and left rows behind.
        if (cursor == u"0")
            self->m_pendingOrders.clear();
        self->m_pendingOrders += page;
        const QString next = page.isEmpty() ? QString() : page.last().queryParamStr();
        // A full page suggests more rows. With 1200 orders the pages hold 500, 500 and 200 rows,
        // and the short third page ends the chain. With exactly 1000, the third page is empty and
        // ends it as well. An empty cursor, or one equal to the cursor just sent, also ends it,
        // which prevents asking for the same page for ever.
        if (page.size() >= kQueryCount && !next.isEmpty() && next != cursor) {
            self->requestOrders(next);
            return;
        }
        QJsonArray all;
        // Moves the gathered rows out and leaves the pending list empty for the next fetch. m_all
        // is replaced only here, so the grid never shows a partly loaded list.
        QList<UserTradeModel> rows = std::exchange(self->m_pendingOrders, {});
        self->m_all.clear();
        for (UserTradeModel& row : rows)
            self->m_all << self->completeRow(std::move(row), true);
        self->rebuildGroups();
        self->reloadData();
        emit self->ordersReceived();
    });
}

void OrderListData::requestDeals(const QString& cursor)
{
    if (!m_http)
        return;
    QPointer<OrderListData> self(this);
    const quint64 generation = m_generation;
    const qint64 tradeType = m_tradeType;
    m_http(kDeliverPath, deliverParameters(tradeType, cursor), [self, generation, tradeType, cursor](const QJsonObject& a) {
        if (!self || generation != self->m_generation || tradeType != self->m_tradeType || !answerOk(a))
            return;
        // Orders pass through reloadData, which empties them behind a closed gate. Deals have no
        // such later step, so the gate is asked here, as it may have closed since the request.
        if (!self->gateOpen())
            return;
        const QList<UserTradeModel> page = rowsOf(a);
        if (cursor == u"0")
            self->m_pendingDeals.clear();
        self->m_pendingDeals += page;
        const QString next = page.isEmpty() ? QString() : page.last().queryParamStr();
        // Same paging rule as for the orders: go on only after a full page with a new, non-empty
        // cursor.
        if (page.size() >= kQueryCount && !next.isEmpty() && next != cursor) {
            self->requestDeals(next);
            return;
        }
        QList<UserTradeModel> rows = std::exchange(self->m_pendingDeals, {});
        self->m_deliverList.clear();
        for (UserTradeModel& row : rows)
            self->m_deliverList << self->completeRow(std::move(row), false);
        self->sortDealsAndNotify();
    });
}

// A futures record names its security as the security master does, where the master knows it;
// otherwise the server's name and data type stay.
UserTradeModel OrderListData::futuresRow(const SpOrderVo& vo, bool order) const
{
    UserTradeModel row = orderrows::rowFromSpOrderVo(vo);
    if (m_securityLookup) {
        const SecurityNames names = m_securityLookup(row.stockCode());
        if (!names.name.isEmpty())
            row.setStockName(names.name);
        if (!names.dataType.isEmpty())
            row.setDataType(names.dataType);
    }
    // The side text is filled for orders and deals alike, but the status text only for orders. An
    // empty title from the rule book leaves the server's description in place.
    orderrows::fillSideText(row, m_language);
    if (order) {
        const QString status = QVDealCommon::getCurrentTitWithOrdertype(row.status(), int(m_tradeType));
        if (!status.isEmpty())
            row.setStatusDesc(status);
    }
    return row;
}

// The counterpart of futuresRow for HTTP rows, with the opposite precedence for names: the
// server's name wins, and the lookup only fills an empty one.
UserTradeModel OrderListData::completeRow(UserTradeModel row, bool order) const
{
    orderrows::fillSideText(row, m_language);
    if (order) {
        const QString status = QVDealCommon::getCurrentTitWithOrdertype(row.status(), int(m_tradeType));
        if (!status.isEmpty())
            row.setStatusDesc(status);
    }
    if (row.stockName().isEmpty() && m_nameLookup)
        row.setStockName(m_nameLookup(row.stockCode()));
    return row;
}

// Must run after each change of m_all and before reloadData, which picks from these groups. A row
// whose status is neither dealt nor waiting appears only under the All filter.
void OrderListData::rebuildGroups()
{
    m_dealt.clear();
    m_waiting.clear();
    for (const UserTradeModel& row : m_all) {
        if (orderrows::isDealtStatus(row.status()))
            m_dealt << row;
        else if (orderrows::isWaitingStatus(row.status()))
            m_waiting << row;
    }
}

// Takes one answer as the complete list: no cursor is followed and the pending pages are not
// touched.
void OrderListData::handleEnturstListData(const QJsonObject& answer)
{
    if (!gateOpen() || !answerOk(answer))
        return;
    m_all.clear();
    for (UserTradeModel& row : rowsOf(answer))
        m_all << completeRow(std::move(row), true);
    rebuildGroups();
    reloadData();
    emit ordersReceived();
}

void OrderListData::handleDeliverListData(const QJsonObject& answer)
{
    if (!gateOpen() || !answerOk(answer))
        return;
    m_deliverList.clear();
    for (UserTradeModel& row : rowsOf(answer))
        m_deliverList << completeRow(std::move(row), false);
    sortDealsAndNotify();
}

bool OrderListData::futuresAnswerUsable(int code, const QString& message) const
{
    if (code != 0) {
        qCInfo(lcOrderLists).noquote() << QStringLiteral("%1期货当日委托列表--%2,%3")
                                              .arg(QVLocalizedString("期货"))
                                              .arg(code)
                                              .arg(message);
        return false;
    }
    // The market may have changed while the answer was under way, so futures rows are taken only
    // while market 3 is still the current one.
    return m_tradeType == 3 && gateOpen();
}

void OrderListData::sortDealsAndNotify()
{
    // Sorts m_deliverList itself, so the order in which the server sent the deals is not kept,
    // unlike for the orders.
    OrderSort::sortRows(m_deliverList,
                        OrderSort::todayDealTriples(m_dealSort.sortKey1(), m_dealSort.sortAsc1(), m_tradeType));
    emit dealsChanged();
}

void OrderListData::handleFuturesOrders(int code, const QString& message, const QList<SpOrderVo>& records)
{
    if (!futuresAnswerUsable(code, message))
        return;
    m_all.clear();
    for (const SpOrderVo& vo : records)
        m_all << futuresRow(vo, true);
    rebuildGroups();
    reloadData();
    emit ordersReceived();
}

void OrderListData::handleFuturesDeals(int code, const QString& message, const QList<SpOrderVo>& records)
{
    if (!futuresAnswerUsable(code, message))
        return;
    m_deliverList.clear();
    for (const SpOrderVo& vo : records)
        m_deliverList << futuresRow(vo, false);
    sortDealsAndNotify();
}

void OrderListData::setFilter(Filter filter)
{
    m_filter = filter;
    reloadData();
}

// The one place that builds m_entrustList. Whatever changes the order rows, the filter or the
// order sort ends here, so the gate is applied each time.
void OrderListData::reloadData()
{
    if (!gateOpen()) {
        m_all.clear();
        m_dealt.clear();
        m_waiting.clear();
    }
    // A fresh copy is taken, so sorting leaves m_all and the groups in the order they arrived, and
    // a new sort never starts from the result of the former one.
    m_entrustList = m_filter == Dealt ? m_dealt : m_filter == Waiting ? m_waiting : m_all;
    if (m_isDepthOrderJump) {
        // A jump gets a single attempt: the flag falls at the first reload, whether or not a row
        // matches.
        m_isDepthOrderJump = false;
        for (qsizetype i = 0; i < m_entrustList.size(); ++i) {
            const UserTradeModel& row = m_entrustList.at(i);
            // A given order number decides alone. If no row carries it, the security code is not
            // tried as a substitute.
            const bool match = !m_depthOrderEntrustId.isEmpty() ? row.entrustId() == m_depthOrderEntrustId
                                                                : row.stockCode() == m_depthOrderCode;
            if (match) {
                m_selectRow = i;
                m_depthOrderEntrustId.clear();
                m_depthOrderCode.clear();
                break;
            }
        }
    }
    OrderSort::sortRows(m_entrustList, m_arrKeyAscends);
    emit ordersChanged();
}

// The selection is a row position that survives list changes, hence the bounds check for a list
// that became shorter or empty. The pointer refers into m_entrustList, so use it at once and do
// not keep it across a reload.
const UserTradeModel* OrderListData::selectedOrder() const
{
    return m_selectRow >= 0 && m_selectRow < m_entrustList.size() ? &m_entrustList.at(m_selectRow) : nullptr;
}

void OrderListData::selectScreenBtn(const QVariantMap& jump, const QString& securityCode)
{
    // Missing keys read as 0, so a jump without "screenIndex" lands on the All filter.
    const qint64 type = jump.value(QStringLiteral("tradeType")).toLongLong();
    setTradeType(type);
    m_depthOrderCode = securityCode;
    m_entrustList.clear();
    m_deliverList.clear();
    emit ordersChanged();
    emit dealsChanged();
    requestData();
    m_depthOrderEntrustId = jump.value(QStringLiteral("entrustId")).toString();
    const int index = jump.value(QStringLiteral("screenIndex")).toInt();
    // 0 is All, 1 is Dealt and any other value is Waiting, so 2 and 5 give the same list. The
    // member is set without a reload; the next reloadData applies filter and jump together.
    m_filter = index == 0 ? All : index == 1 ? Dealt : Waiting;
    m_isDepthOrderJump = true;
}

QString OrderListData::hotKeyAction(const QString& keyId) const
{
    // Market 3 answers no hot key at all. The comparisons below are case-sensitive, and the cancel
    // key is spelled "KeyID_" where the price keys have "KeyId_".
    if (m_tradeType == 3)
        return {};
    if (keyId == u"KeyId_OrderPricePlus")
        return QStringLiteral("priceUp");
    if (keyId == u"KeyId_OrderPriceMinus")
        return QStringLiteral("priceDown");
    if (keyId == u"KeyID_CancelAllOrders")
        return QStringLiteral("cancelAll");
    return {};
}

void OrderListData::loadStoredSort()
{
    const QVariantList entries = OrderCombSortStore(OrderSort::Page::Today, m_tradeType).load();
    combSortDataChangeReload(entries);
}

// The common path of all order sort changes. It keeps three things in step: the stored entries,
// m_combSort, from which the next header click starts, and the triples that reloadData sorts by.
void OrderListData::combSortDataChangeReload(const QVariantList& entries)
{
    OrderCombSortStore(OrderSort::Page::Today, m_tradeType).store(entries);
    m_combSort = entries;
    m_arrKeyAscends = OrderSort::todayTriples(entries, m_tradeType);
    reloadData();
}

bool OrderListData::clickOrderHeader(const QString& identifier)
{
    if (OrderSort::neverSorts(OrderSort::Page::Today, identifier))
        return false;
    combSortDataChangeReload(OrderSort::clickHeader(m_combSort, identifier, OrderColumnModel::title(identifier)));
    return true;
}

void OrderListData::rightClickOrderHeader(const QString& identifier)
{
    // Starts from the entries in the store, whereas a left click starts from m_combSort.
    const OrderCombSortStore store(OrderSort::Page::Today, m_tradeType);
    combSortDataChangeReload(OrderSort::removeFirst(store.stored(), identifier));
}

void OrderListData::clearAllSort()
{
    combSortDataChangeReload({});
}

// The deal sort is held in memory only and is not written to the store here. A refused click
// leaves the list as it is and sends no signal.
bool OrderListData::clickDealHeader(const QString& identifier)
{
    if (!m_dealSort.click(identifier))
        return false;
    sortDealsAndNotify();
    return true;
}

} // namespace qv
