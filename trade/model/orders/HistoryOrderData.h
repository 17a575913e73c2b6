#pragma once

#include "net/trade/UserTradeModel.h"
#include "trade/model/orders/HistoryRange.h"
#include "trade/model/orders/OrderSort.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QVariantMap>

#include <functional>

class QVStockItem;
class SpOrderVo;

namespace qv {

class FuturesListRequests;

// Past orders and deals of one trade market over a query range: HTTP pages of 200 rows that
// follow the cursor of the last row, futures pages by number, load more, the end-of-data state
// and the 200-row warning, and the history sort (multi-key for orders, one key for deals).
class HistoryOrderData : public QObject {
    Q_OBJECT
public:
    static constexpr int kPageSize = 200;
    static inline const QString kEntrustPath = QStringLiteral("/qvst-stock/queryHistoryEntrustList/v2");
    static inline const QString kDeliverPath = QStringLiteral("/qvst-stock/queryHistoryDeliverList/v2");
    enum class LoadState { More, Done };
    enum OrderState { AllOrders = 0, DealtOrders = 1, CancelledOrders = 2 };

    using HttpSend = std::function<void(const QString& path, const QVariantMap& parameters,
                                        std::function<void(const QJsonObject&)> success)>;
    // Futures pages: request 168 (orders) or 167 (deals) with page number, size and the range.
    using FuturesSend = std::function<void(int requestType, int pageNo, int pageSize, const QString& startDate,
                                           const QString& endDate)>;

    explicit HistoryOrderData(qint64 tradeType, const QDate& today, QObject* parent = nullptr);

    void setHttpSend(HttpSend send) { m_http = std::move(send); }
    void setFuturesSend(FuturesSend send) { m_futures = std::move(send); }
    void setGate(std::function<bool(qint64)> gate) { m_gate = std::move(gate); }
    void setInterfaceLanguage(int language) { m_language = language; }
    // Whether the owner turned the 200-row warning off.
    void setShieldDataPopWc(bool shield) { m_shield = shield; }

    qint64 tradeType() const { return m_tradeType; }
    HistoryRange& range() { return m_range; }
    const HistoryRange& range() const { return m_range; }
    void setOrderTradeStatus(OrderState state) { m_orderState = state; }
    // The security code sent as the code filter ("" for none), when the filter field is empty.
    void setStockCodeFilter(const QString& code) { m_stockCode = code; }
    // The page's filter field. Stock lists send the code of the security it names (a Hong Kong
    // text is looked up with ".HK" appended; no match sends no code); futures lists filter their
    // rows here by code or name.
    void setFilterText(const QString& text) { m_filterText = text; }
    QString filterText() const { return m_filterText; }
    // The code a filter text sends for a trade market: "" for an empty text or no match.
    static QString filterCode(const QString& text, qint64 tradeType);
    // The clock of the behaviour reports (tests set their own).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    static QVariantMap entrustParameters(qint64 tradeType, const QString& cursor, const HistoryRange& range,
                                         const QString& stockCode, OrderState state);
    static QVariantMap deliverParameters(qint64 tradeType, const QString& cursor, const HistoryRange& range,
                                         const QString& stockCode);

    void refreshHistoryOrderListVC(bool force);
    // Shows one security's history from another screen: "tradeType" (number) of info becomes the
    // trade market, non-empty "startDate" and "endDate" texts ("yyyy/MM/dd") the range fields, the
    // item's shown code ("" without an item) the filter field; then the range is taken and the
    // lists reloaded.
    void screenHistoryOrderListVC(const QVariantMap& info, const QVStockItem* stockItem);
    // The futures lists' own filter: the kept rows whose code or name holds the filter text
    // (letter case and accents ignored), or all of them for an empty text, sorted again.
    void screenStock();
    void didSelectDateRefreshDate();
    // tag 0 orders, any other deals.
    void clickLoadMoreAction(int tag);

    void handleEntrustAnswer(const QJsonObject& answer, bool incremental);
    void handleDeliverAnswer(const QJsonObject& answer);
    void handleFuturesPage(bool deals, int code, const QString& message, const QList<SpOrderVo>& records,
                           int curPageNo, int totalPageNo, bool lastPage);

    const QList<UserTradeModel>& entrustList() const { return m_entrustList; }
    const QList<UserTradeModel>& deliverList() const { return m_deliverList; }
    LoadState entrustLoadState() const { return m_entrustLoad; }
    LoadState deliverLoadState() const { return m_deliverLoad; }
    QString entrustCursor() const { return m_hisEntrustQueryStr; }
    QString deliverCursor() const { return m_hisDealQueryStr; }

    // Sorting.
    void loadStoredSort();
    void combSortDataChangeReload(const QVariantList& entries);
    QVariantList combSortArray() const { return m_combSort; }
    bool clickOrderHeader(const QString& identifier);
    void rightClickOrderHeader(const QString& identifier);
    void clearAllSort() { combSortDataChangeReload({}); }
    bool clickDealHeader(const QString& identifier);
    const DealSortState& dealSort() const { return m_dealSort; }

signals:
    void entrustChanged();
    void deliverChanged();
    // A first page reached 200 rows: the owner shows the one-button warning.
    void tooManyRowsWarning(bool deals);
    // The futures filter ran (at most one report each half second).
    void historyOrderUserBehaviorAction();

private:
    bool gateOpen() const;
    void removeScreenData();
    void queryOrders(const QString& cursor);
    void queryDeals(const QString& cursor);
    void endOfData(qsizetype count, bool deals);
    void sortOrders();
    void sortDeals();
    UserTradeModel completeRow(UserTradeModel row, bool order) const;
    QString sentCode() const;

    qint64 m_tradeType;
    HistoryRange m_range;
    int m_language = 0;
    bool m_shield = false;
    OrderState m_orderState = AllOrders;
    QString m_stockCode;
    QString m_filterText;
    std::function<QDateTime()> m_clock;
    QDateTime m_orderDate;
    HttpSend m_http;
    FuturesSend m_futures;
    FuturesListRequests* m_futuresRequests = nullptr; // child, made on the first futures page
    std::function<bool(qint64)> m_gate;
    QList<UserTradeModel> m_entrustArray, m_entrustList, m_deliverArray, m_deliverList;
    QString m_hisEntrustQueryStr, m_hisDealQueryStr;
    qsizetype m_tempBackDataNum = 0, m_tempBackDataNum1 = 0;
    bool m_isEntrustRefresh = true, m_isDeliverRefresh = true;
    int m_pageNo = 1, m_totalPageNo = 0, m_pageNo1 = 1, m_totalPageNo1 = 0;
    bool m_isLastPage = false, m_isLastPage1 = false;
    LoadState m_entrustLoad = LoadState::More, m_deliverLoad = LoadState::More;
    QVariantList m_combSort;
    QList<OrderSort::Triple> m_arrKeyAscends;
    DealSortState m_dealSort{OrderSort::Page::History};
};

} // namespace qv
