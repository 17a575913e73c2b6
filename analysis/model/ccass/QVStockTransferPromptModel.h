#pragma once

#include "models/analysis/ccass/QVStockTransferMessageModel.h"
#include "core/common/QVDropDownMenuItem.h"
#include "net/socket/QVSocketManager.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct QVNotification;
namespace google::protobuf {
class Message;
}

// The data side of the share-transfer notice list: the scope (all stocks, watchlist stocks or one
// stock), the kind and level filters, the pages of notices (100 a page, the next one asked when
// the user reaches the end), the total count, and the stored filters, scope and search history
// (shared with the buyback search). Main thread only; the list widget owns it.
class QVStockTransferPromptModel : public QObject {
    Q_OBJECT
public:
    static constexpr int kPageSize = 100;
    static constexpr int kHistoryMax = 8;
    static inline const QString kAllStockCode = QStringLiteral("kAnalyzeAllStockCode");
    static inline const QString kOptionalStock = QStringLiteral("kOptionalStock");
    static inline const QString kMenuPreferenceKey = QStringLiteral("kAnlyzeMenuferenceKey");
    static inline const QString kSearchPreferenceKey = QStringLiteral("kAnalyzeSearchHistoryPreferenceKey");

    // A scope or history entry: code (with market suffix for a stock), data type and name.
    struct Entry {
        QString securityCode;
        QString dataType;
        QString name;
        bool operator==(const Entry&) const = default;
    };
    using Sender = std::function<void(QVSocketManager::Connection, quint32 requestType,
                                      const google::protobuf::Message& request, const QString& requestId)>;
    // Resolves a stored {code, data type} to a security (none: the entry is skipped).
    using Resolver = std::function<std::optional<Entry>(const QString& code, const QString& dataType)>;

    explicit QVStockTransferPromptModel(QObject* parent = nullptr);
    ~QVStockTransferPromptModel() override;

    static QList<QVDropDownMenuItem> warehouseItems();
    static QList<QVDropDownMenuItem> actionMenuItems();
    static Entry allStocksEntry();
    static Entry optionalStocksEntry();
    // The page to ask next for the rows held: rows / 100 rounded up, plus 1.
    static int nextPageNo(qsizetype rows);

    void setSender(Sender sender) { m_sender = std::move(sender); }
    void setResolver(Resolver resolver) { m_resolver = std::move(resolver); }
    // Called after every change of rows or count.
    void setReloadHandler(std::function<void()> reload) { m_reload = std::move(reload); }

    // The filters and scope the next request uses.
    void setKindItem(const std::optional<QVDropDownMenuItem>& item) { m_kind = item; }
    void setLevelItems(const QList<QVDropDownMenuItem>& items) { m_levels = items; }
    const std::optional<QVDropDownMenuItem>& kindItem() const { return m_kind; }
    const QList<QVDropDownMenuItem>& levelItems() const { return m_levels; }
    const Entry& scope() const { return m_scope; }
    void setScope(const Entry& scope) { m_scope = scope; }

    // Asks for the first page, or the next one (at most one next page outstanding).
    void requeDataList(bool more);
    void pbRequestDataListCallback(const QVNotification& notification);

    const QList<QVStockTransferMessageModel>& dataArrayM() const { return m_rows; }
    qint64 totalCount() const { return m_totalCount; }
    bool isRequestMore() const { return m_isRequestMore; }

    // A scope chosen in the search box: pseudo entries leave the history as it is; a stock goes
    // first (moved up when it is there, the oldest dropped at 8). The search preference is saved.
    void chooseScope(const Entry& entry);
    const QList<Entry>& history() const { return m_history; }

    // Stored choices: the kind ("kWarehouseMenuKey") and the levels ("kActionMenuKey").
    void saveMenuPreference() const;
    // The stored kind item when it matches one, and the stored levels when one or two match.
    struct MenuChoice {
        std::optional<QVDropDownMenuItem> kind;
        QList<QVDropDownMenuItem> levels;
    };
    static MenuChoice readMenuPreference();
    void saveSearchHistoryPreference() const;
    // Reads history and scope back (the scope: all stocks when the stored one does not resolve).
    void readSearchHistoryPreference();

private:
    std::optional<QVDropDownMenuItem> m_kind;
    QList<QVDropDownMenuItem> m_levels;
    Entry m_scope = allStocksEntry();
    QList<Entry> m_history;
    QList<QVStockTransferMessageModel> m_rows;
    qint64 m_totalCount = 0;
    bool m_isRequestMore = false;
    Sender m_sender;
    Resolver m_resolver;
    std::function<void()> m_reload;
};
