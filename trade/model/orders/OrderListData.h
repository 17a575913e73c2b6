#pragma once

#include "net/trade/UserTradeModel.h"
#include "trade/model/orders/OrderSort.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QVariantMap>

#include <functional>

class SpOrderVo;

namespace qv {

class FuturesListRequests;

// Today's orders and deals of one trade market: the two list requests, the rows, the filters
// 全部 / 已成交 / 待成交, the multi-key sort of the orders and the single key of the deals, the
// kept selections and the jump to an order. Headless: the grids bind to its lists and signals.
class OrderListData : public QObject {
    Q_OBJECT
public:
    enum Filter { All = 0, Dealt = 1, Waiting = 2 };
    static constexpr int kQueryCount = 500;
    static inline const QString kEntrustPath = QStringLiteral("/qvst-stock/queryRealEntrustList/v2");
    static inline const QString kDeliverPath = QStringLiteral("/qvst-stock/queryRealDeliverList/v2");

    // Sends one signed POST; success gets the whole answer object. Failures are not reported
    // (the lists keep what they show).
    using HttpSend = std::function<void(const QString& path, const QVariantMap& parameters,
                                        std::function<void(const QJsonObject&)> success)>;
    // Sends a futures list request on the platform connection (162 orders, 163 deals); the
    // answer comes back through handleFuturesOrders / handleFuturesDeals.
    using FuturesSend = std::function<void(int requestType)>;

    explicit OrderListData(qint64 tradeType, bool fastTrade = false, QObject* parent = nullptr);

    // Seams; the defaults use the shared HTTP client, the trade rule book's gate and the
    // security master.
    void setHttpSend(HttpSend send) { m_http = std::move(send); }
    void setFuturesSend(FuturesSend send) { m_futures = std::move(send); }
    void setGate(std::function<bool(qint64 tradeType)> gate) { m_gate = std::move(gate); }
    void setNameLookup(std::function<QString(const QString& code)> lookup) { m_nameLookup = std::move(lookup); }
    void setInterfaceLanguage(int language) { m_language = language; }
    // A futures row's name and data type from the security master (empty texts where it has none).
    struct SecurityNames {
        QString name;
        QString dataType;
    };
    void setSecurityLookup(std::function<SecurityNames(const QString& code)> lookup) { m_securityLookup = std::move(lookup); }

    qint64 tradeType() const { return m_tradeType; }
    // Switching the market empties the lists; answers still under way for the old one are dropped.
    void setTradeType(qint64 tradeType);
    bool isFastTrade() const { return m_fastTrade; }

    // The trading account the lists are of. Another account empties the lists at once, and
    // answers still under way for the former one are dropped; nothing is fetched here.
    QString account() const { return m_account; }
    void setAccount(const QString& account);
    // Whether account data may be shown for the list's market now (the gate).
    bool accountDataShown() const { return gateOpen(); }

    void requestData();
    static QString exchangeParameter(qint64 tradeType);
    static QVariantMap entrustParameters(qint64 tradeType, const QString& cursor);
    static QVariantMap deliverParameters(qint64 tradeType, const QString& cursor);

    // Answers (also the seams of the tests).
    void handleEnturstListData(const QJsonObject& answer);
    void handleDeliverListData(const QJsonObject& answer);
    void handleFuturesOrders(int code, const QString& message, const QList<SpOrderVo>& records);
    void handleFuturesDeals(int code, const QString& message, const QList<SpOrderVo>& records);

    // Filter and lists.
    Filter filter() const { return m_filter; }
    void setFilter(Filter filter);
    const QList<UserTradeModel>& reqListArray() const { return m_all; }
    const QList<UserTradeModel>& hasBeenDeal() const { return m_dealt; }
    const QList<UserTradeModel>& waitDeal() const { return m_waiting; }
    const QList<UserTradeModel>& entrustList() const { return m_entrustList; }
    const QList<UserTradeModel>& deliverList() const { return m_deliverList; }

    // Sorting: the multi-key list (loaded from and stored to the account's preferences).
    QVariantList combSortArray() const { return m_combSort; }
    void loadStoredSort();
    void combSortDataChangeReload(const QVariantList& entries);
    // Header clicks of the order grid: false when the column never sorts.
    bool clickOrderHeader(const QString& identifier);
    void rightClickOrderHeader(const QString& identifier);
    void clearAllSort();
    bool clickDealHeader(const QString& identifier);
    const DealSortState& dealSort() const { return m_dealSort; }

    // Selections and the jump to an order.
    qint64 selectRow() const { return m_selectRow; }
    qint64 selectRow1() const { return m_selectRow1; }
    void setSelectRow(qint64 row) { m_selectRow = row; }
    void setSelectRow1(qint64 row) { m_selectRow1 = row; }
    // The selected order, when the selection is a row: the target of the price and cancel keys.
    const UserTradeModel* selectedOrder() const;
    // D: "tradeType", "entrustId", "screenIndex"; securityCode selects the first row of that
    // security when no order number is given.
    void selectScreenBtn(const QVariantMap& jump, const QString& securityCode);

    // Hot keys: which action a key id asks for ("" when the view ignores it).
    QString hotKeyAction(const QString& keyId) const;

    void reloadData();

signals:
    // The order grid's rows changed (a reply, the filter, the sort, a jump, emptied lists).
    void ordersChanged();
    // An order list reply was taken: today's orders were fetched anew.
    void ordersReceived();
    void dealsChanged();

private:
    bool gateOpen() const;
    void requestOrders(const QString& cursor);
    void requestDeals(const QString& cursor);
    UserTradeModel completeRow(UserTradeModel row, bool order) const;
    UserTradeModel futuresRow(const SpOrderVo& vo, bool order) const;
    void rebuildGroups();
    void clearAll();
    // The deal list in the order of the deal sort, and its change told.
    void sortDealsAndNotify();
    // A futures list answer to take: code 0 while the futures market is shown and the gate is
    // open (any other code is logged).
    bool futuresAnswerUsable(int code, const QString& message) const;

    qint64 m_tradeType;
    QString m_account;
    bool m_fastTrade;
    int m_language = 0;
    // Raised on every market and account switch: an answer carries the generation it was asked in.
    quint64 m_generation = 0;
    HttpSend m_http;
    FuturesSend m_futures;
    FuturesListRequests* m_futuresRequests = nullptr; // child, made on the first futures fetch
    std::function<bool(qint64)> m_gate;
    std::function<QString(const QString&)> m_nameLookup;
    std::function<SecurityNames(const QString&)> m_securityLookup;
    Filter m_filter = All;
    QList<UserTradeModel> m_all, m_dealt, m_waiting, m_entrustList, m_deliverList;
    // Pages gathered while a list follows its cursor.
    QList<UserTradeModel> m_pendingOrders, m_pendingDeals;
    QVariantList m_combSort;
    QList<OrderSort::Triple> m_arrKeyAscends;
    DealSortState m_dealSort;
    qint64 m_selectRow = -1;
    qint64 m_selectRow1 = -1;
    bool m_isDepthOrderJump = false;
    QString m_depthOrderEntrustId;
    QString m_depthOrderCode;
};

} // namespace qv
