#pragma once

#include "analysis/model/warrant/QVFastWarrantListModel.h"
#include "data/security/QVStockItem.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class HqRealTimeQueryWarrantsRequest;
class HqRealTimeRefreshWarrantsRequest;
class HqWarrantDataResponse;
class HqWarrantDataVO;
class PBResponse;
namespace google::protobuf {
class Message;
}

// The related-warrants panel of the stock page without its widgets: for the page's security it
// asks the quote server for the related warrants, CBBCs and inline warrants of the chosen types
// (70, pages of 100 in the table's sort order), merges every answer into its own ordered rows
// (one row model per warrant code, kept across answers and pages), hands them to the table's
// list data and refreshes the rows (71): the visible ones on the bottom bar's refresh for
// level-1/level-2 users, all of them after each page for delayed-quote users. It also keeps the
// underlying the server reports and the user's selection across re-sorts. Owned by the panel's
// widget, which also owns the table; main thread only.
class QVFastWarrantPanelModel : public QObject {
    Q_OBJECT
public:
    using Row = QVBaseMarketListModel::Row;
    using RequestSender = QVBaseMarketListModel::RequestSender;

    static constexpr int kListRequest = 70;
    static constexpr int kRefreshRequest = 71;
    // Delayed-quote users get real-time values for this many rows at the top of the list.
    static constexpr qint64 kRealTimeRows = 20;
    static inline const QString kPageLimit = QStringLiteral("100");
    static inline const QString kOffsetMark = QStringLiteral("__df_offset:");
    static inline const QString kBmpSuffix = QStringLiteral("__bmp");

    // The five type check boxes, in their order on screen and in the screener's type list.
    enum WarrantKind { Call = 0, Put, Bull, Bear, Inline, KindCount };

    explicit QVFastWarrantPanelModel(QVFastWarrantListModel& table, QObject* parent = nullptr);
    ~QVFastWarrantPanelModel() override;

    // ---- wiring (tests capture requests; the session's entitlement unless set)
    void setRequestSender(RequestSender sender) { m_sender = std::move(sender); }
    void setLv2Provider(std::function<bool()> provider);
    bool canReadLv2() const;
    QVFastWarrantListModel& table() const { return m_table; }

    // ---- what the widget shows (each optional)
    // The loading placeholder is to be shown (true) or removed (false).
    std::function<void(bool shown)> timeOutViewBlock;
    // The underlying line's value changed.
    std::function<void(const QString& text)> underlyingTextBlock;
    // The opened warrant (set by the bottom bar).
    std::function<void(const std::shared_ptr<QVStockModel>& warrant)> doubleClickWarrantBlock;
    // "更多筛选...": the screener with an underlying (none before any answer) and the five
    // type states ("0" or "1", in check-box order).
    std::function<void(const std::optional<QVStockItem>& underlying, const QStringList& types)> moreFiltersBlock;

    // ---- operations of the bottom bar
    // A new security reloads from the first page; the same one refreshes its rows.
    void setStockItem(const QVStockItem& item);
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    void refreshBMP();
    void refreshDetailData();

    // ---- actions of the panel's controls
    bool typeChecked(WarrantKind kind) const { return m_types[size_t(kind)]; }
    void setTypeChecked(WarrantKind kind, bool on);
    // A type check box changed: the selection is dropped and the list reloaded from offset 0.
    void filterBtnClick();
    void moreBtnClick();
    // The permission bit mask of a quote-permission change.
    void hqPermissionSwitch(qint64 mask);

    // ---- state
    const std::optional<QVStockItem>& underlyingStock() const { return m_underlyingStock; }
    QString underlyingText() const { return m_underlyingText; }
    const Row& selectItem() const { return m_selectItem; }
    QString pbLimit() const { return m_pbLimit; }
    QString pbOffset() const { return m_pbOffset; }
    const QList<Row>& modelsMrr() const { return m_modelsMrr; }
    const QHash<QString, Row>& dataCache() const { return m_dataCache; }
    bool timeOutViewShown() const { return m_timeOutShown; }

    // ---- steps (public for tests)
    void requestData();
    void loadMoreData();
    HqRealTimeQueryWarrantsRequest warrantsListReqObj() const;
    HqRealTimeRefreshWarrantsRequest refreshRequestOf(const QList<Row>& rows) const;
    void refreshWarrantStcokDetail(const QList<Row>& rows, const QString& requestId);
    void pbWarrantListCallback(const PBResponse& response);
    void pbRefreshWarrantDetailListCallBack(const PBResponse& response);
    void sortDataSource();
    qint64 rowIndexForStock(const Row& item) const;
    // min(max(20 - offset, 0), limit): the rows of a page that lie among the first 20 of the list.
    static qint64 realTimeRowsOfPage(qint64 offset, qint64 limit);
    // The offset text a list request id carries (after "__df_offset:"), or a null text.
    static QString offsetOfRequestId(const QString& requestId);
    // The data type of an underlying the security master does not know.
    static QString fallbackUnderlyingDataType(const QString& code);

private:
    void send(int requestType, const google::protobuf::Message& message, const QString& requestId);
    void showTimeOutView(bool shown);
    void applyUnderlying(const HqWarrantDataResponse& answer);
    void applyRecord(QVStockModel& stock, const HqWarrantDataVO& record, bool refresh) const;
    void setUnderlyingText(const QString& text);
    void pushRowsToTable();

    QVFastWarrantListModel& m_table;
    RequestSender m_sender;
    std::function<bool()> m_lv2;
    std::optional<QVStockItem> m_stockItem;
    std::optional<QVStockItem> m_underlyingStock;
    QString m_underlyingText = QStringLiteral("--");
    Row m_selectItem;
    QString m_pbLimit = kPageLimit;
    QString m_pbOffset = QStringLiteral("0");
    QList<Row> m_modelsMrr;
    QHash<QString, Row> m_dataCache;
    std::array<bool, KindCount> m_types{true, true, true, true, true};
    bool m_timeOutShown = false;
    // The list requests whose answers are still wanted: those sent for the security shown since
    // its last first page (answers of others are dropped).
    QSet<QString> m_liveListIds;
    quint64 m_permissionObserver = 0;
};
