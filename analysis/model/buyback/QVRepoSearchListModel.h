#pragma once

#include "analysis/model/buyback/QVRepoModel.h"
#include "net/socket/QVSocketManager.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

struct QVNotification;
namespace google::protobuf {
class Message;
}

// The query half of the buyback search list: builds the buyback list query (10088) from the
// list's state (scope, dates, sort, page) and turns its answers into rows or into the empty-state
// text. Page 1 replaces the rows, later pages append; an answer for a company other than the
// selected entry is dropped. Main thread only.
class QVRepoSearchListModel : public QObject {
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;
    static constexpr const char* kAllStockCode = "kAnalyzeAllStockCode";
    static constexpr const char* kOptionalStock = "kOptionalStock";

    // The selected entry of the search box: a company, or one of the two scope codes above.
    struct Entry {
        QString securityCode;
        QString dataType;
    };
    using Sender = std::function<void(QVSocketManager::Connection, quint32 requestType,
                                      const google::protobuf::Message& request, const QString& requestId)>;

    explicit QVRepoSearchListModel(QObject* parent = nullptr);
    ~QVRepoSearchListModel() override;

    void setSender(Sender sender) { m_sender = std::move(sender); }
    // The page's empty-state view: shown with a text, hidden.
    void setEmptyViewHandlers(std::function<void(const QString&)> show, std::function<void()> hide)
    {
        m_showEmpty = std::move(show);
        m_hideEmpty = std::move(hide);
    }
    void setReloadHandler(std::function<void()> reload) { m_reload = std::move(reload); }

    // 0 market scope (whole market or watchlist entry), 1 one company.
    void setCurrentSelectType(int type) { m_currentSelectType = type; }
    void setSelectedEntry(const Entry& entry) { m_selected = entry; }
    // The date buttons' titles, "yyyy/MM/dd".
    void setDateTitles(const QString& start, const QString& end)
    {
        m_startTitle = start;
        m_endTitle = end;
    }
    void setSort(const QString& key, bool descending)
    {
        m_sortKey = key;
        m_isDescSort = descending;
    }
    void setCurrentPage(int page)
    {
        m_currentPage = page;
        if (page <= 1)
            m_reachedEnd = false;
    }
    // A later page answered without rows: the list is complete until the next page 1.
    bool reachedEnd() const { return m_reachedEnd; }

    // Sends 10088 for the current state; nothing when a date title is empty, nor when the same
    // query is still unanswered (the list's appearance repeating the query its trade dates just
    // sent): that query's answer fills the list.
    void requestDataList();
    // The list left the screen: the next query is sent even if it repeats an unanswered one.
    void forgetUnansweredQuery() { m_unansweredQuery.clear(); }
    // The answer (public for tests).
    void pbRequstDataListCallback(const QVNotification& notification);

    const QList<QVRepoModel>& dataArray() const { return m_rows; }
    // A new scope, range or column set starts from no rows.
    void clearRows() { m_rows.clear(); }
    int currentPage() const { return m_currentPage; }
    const QString& sortKey() const { return m_sortKey; }
    bool isDescSort() const { return m_isDescSort; }
    // The empty-state text of a status code; empty for an unknown one.
    static QString emptyTextForStatus(const QString& statusCode);

private:
    int m_currentSelectType = 0;
    Entry m_selected{QString::fromLatin1(kAllStockCode), QStringLiteral("10000")};
    QString m_startTitle, m_endTitle;
    QString m_sortKey = QStringLiteral("buyBackDate");
    bool m_isDescSort = true;
    int m_currentPage = 1;
    bool m_reachedEnd = false;
    QList<QVRepoModel> m_rows;
    std::string m_unansweredQuery; // the last query sent, until an answer comes
    // The page each unanswered query asked for. A page-1 query starts a new list (a new scope,
    // range or sort): the queries before it are forgotten, so that their late answers cannot
    // replace or lengthen the new list.
    QHash<QString, int> m_askedPages;
    Sender m_sender;
    std::function<void(const QString&)> m_showEmpty;
    std::function<void()> m_hideEmpty;
    std::function<void()> m_reload;
};
