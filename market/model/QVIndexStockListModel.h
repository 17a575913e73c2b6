#pragma once

#include "data/security/QVStockItem.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class PBResponse;
class QVStockModel;
namespace google::protobuf {
class Message;
}

// The data of the compact list of the securities related to one security: type 0 the members of
// an index or board (request 10019, sorted on the server), type 1 the stocks of its industry
// ranked by change (57, only the order goes to the server). Pages of 60 at the end of a scroll,
// the quotes of every loaded row (66) on the host's refresh while the security's market trades
// (and once more on the first refresh after a session, for the prices it ended on),
// the rows sorted locally after every answer, watchlist marks, the remembered row by position.
// A page answer counts only when it answers the latest page request while its offset is still the
// next one (a page asked before a restart or a header sort is dropped, also when both asked
// offset 0). The rows' quote models are the data centre's shared ones. Main thread.
class QVIndexStockListModel : public QObject {
    Q_OBJECT
public:
    struct Row {
        std::shared_ptr<QVStockModel> stockModel;
        bool isOptional = false;
        QString isRealTime;
    };
    using RequestSender = std::function<void(int requestType, const google::protobuf::Message& message,
                                             const QString& requestId)>;
    using TradingNow = std::function<bool(const QVStockItem& stock)>;
    static constexpr int kPageRequest = 10019;
    static constexpr int kIndustryRequest = 57;
    static constexpr int kQuoteRequest = 66;
    static constexpr int kLimit = 60;

    explicit QVIndexStockListModel(int listType, QObject* parent = nullptr);
    ~QVIndexStockListModel() override;

    int listType() const { return m_listType; }
    // "相关成分股" or "同行业股票涨幅排名" (localised).
    QString title() const;
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    const QList<Row>& dataArray() const { return m_rows; }
    int offset() const { return m_offset; }
    int lastReqOffset() const { return m_lastReqOffset; }
    QString sortKey() const { return m_sortKey; }
    QString sortAsc() const { return m_sortAsc; }
    int selectRow() const { return m_selectRow; }
    void setSelectRow(int row) { m_selectRow = row; }
    bool isScrollViewing() const { return m_isScrollViewing; }
    void setIsScrollViewing(bool v) { m_isScrollViewing = v; }

    void setRequestSender(RequestSender sender) { m_sender = std::move(sender); }
    // Whether the security's market trades now (the chart helper's trading hours by default).
    void setTradingNow(TradingNow tradingNow) { m_tradingNow = std::move(tradingNow); }

    // ---- Host operations
    void refreshWithStock(const std::optional<QVStockItem>& stock);
    void refreshStockListDetail();
    // A page: a missing key is "highAndLowLimited", a missing order "DESC"; offset 0 empties the rows.
    void reqForIndexCons(int limit, int offset, const QString& key, const QString& order);
    // The end of a scroll: at the bottom the next page.
    void scrollEnded(bool atBottom);
    // A header sort: the server key of a column ("code", "name", "price", "percent",
    // "totalMarketCap"; others keep the key), "DESC" when the descriptor is ascending; as many
    // rows as were loaded, from offset 0.
    void sortByColumn(const QString& columnId, bool descriptorAscending);
    // The wheel hand-off: false (the enclosing page scrolls) for a fast event (|dy| above 0.5 after
    // another fast one) at the top or the bottom.
    bool shouldScroll(double deltaY, bool atTop, bool atBottom);
    // The codes of the loaded rows as a JSON list of {"securityCode", "dataType"}.
    QString codesText() const;
    // Watchlist marks and price texts of the rows (also on watchlist changes).
    void markOptionalRows();

    // ---- Answers
    void reqCallBack(const PBResponse& response, int requestType);
    void queryDetailCallback(const PBResponse& response);
    // Answers applied so far: pages with rows and quote answers (tests wait on it).
    int answersApplied() const { return m_answersApplied; }
    QString lastRequestId() const { return m_lastReqId; }

signals:
    // The rows or their order changed: the view reloads (and selects the remembered row again).
    void rowsChanged();
    // The title to show after a restart.
    void titleChanged(const QString& title);

private:
    void send(int requestType, const google::protobuf::Message& message, const QString& id);
    void sortDataArray();
    void restart();

    int m_listType;
    std::optional<QVStockItem> m_stockItem;
    QList<Row> m_rows;
    int m_offset = 0;
    int m_lastReqOffset = 0;
    QString m_lastReqId;
    int m_answersApplied = 0;
    QString m_sortKey = QStringLiteral("highAndLowLimited");
    QString m_sortAsc = QStringLiteral("DESC");
    int m_selectRow = -1;
    bool m_isScrollViewing = false;
    double m_preDeltaY = 0;
    // Quotes were asked while the market traded: the first refresh after the session asks once more.
    bool m_sessionEndPending = false;
    // Host refreshes since the unanswered first page was asked (-1: none on its way).
    static constexpr int kFirstPageRefreshes = 4;
    int m_firstPageRefreshes = -1;
    RequestSender m_sender;
    TradingNow m_tradingNow;
};
