#pragma once

// The data side of one news list of the stock page's information bar (news, announcements or
// research of one security): pages of 50 over HTTPS from the news host, the next page when the
// user scrolls to the bottom, the answer rules of each kind, and the grid arithmetic of the list's
// one to three columns. The list view owns one per kind. Main thread only.
//
// What makes it ask: a refresh of the bar's selected tab while the list is empty (the 3-second
// tick, a change of security), and a scroll that stops at the bottom; at most one request is in
// flight, except that a change of security asks at once.
#include "data/security/QVStockItem.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

struct QVNewsItem {
    QString id_p;
    QString title;
    QString URL;
    QString releasedDate;
};

class StockNewsFeed : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kLimit = 50;
    static inline const QString kNewsPath = QStringLiteral("/cms/content/stockNewsV6");
    static inline const QString kInfoPath = QStringLiteral("/cms/iisnews/queryInfo");

    explicit StockNewsFeed(const QVStockItem& stock, QObject* parent = nullptr);

    // The bar's refresh: a security of another code or data type empties the list; an empty list
    // asks for its first page.
    void refreshWithStock(const QVStockItem& stock, qint64 type);
    // A scroll stopped with the bottom in view: the next page.
    void requestNextPage();
    void cleanDatas();

    const QVStockItem& stockItem() const { return m_stockItem; }
    qint64 newsType() const { return m_newsType; }
    const QList<QVNewsItem>& items() const { return m_items; }
    qint64 offset() const { return m_offset; }
    bool isRequesting() const { return m_isRequesting; }
    int requestsSent() const { return m_requestsSent; }
    // The empty-list text of a kind.
    static QString emptyTextKey(qint64 type);
    // The title of the window an announcement or research item opens in.
    static QString webWindowTitleKey(qint64 type);

    // Called after the items changed (a page applied or the list emptied).
    std::function<void()> itemsChanged;

    // ---- Grid arithmetic of the list view
    static int columnCountForWidth(double width);
    static qint64 rowCount(qint64 items, int columns);
    // The item index of a cell, or -1 for an empty cell.
    static qint64 itemIndex(qint64 row, qint64 column, int columns, qint64 items);

    // ---- Answer rules (public for the tests)
    // News: "ro"."respCode" read as an integer must be 0; items of data.stockNewsList.
    static bool newsAnswerAccepted(const QJsonValue& answer);
    // Announcements and research: "ro"."respCode" must be the text "0000"; items of data.
    static bool infoAnswerAccepted(const QJsonValue& answer);
    static QList<QVNewsItem> newsItemsOf(const QJsonValue& answer);
    static QList<QVNewsItem> infoItemsOf(const QJsonValue& answer);

    // An answer to the request issued for a security at an offset; dropped when that security is
    // no longer the one shown (public for the tests).
    void applyAnswer(const QJsonValue& answer, const QString& code, const QString& dataType, qint64 requestOffset);

private:
    void request();
    void notify();

    QVStockItem m_stockItem;
    qint64 m_newsType = 0;
    QList<QVNewsItem> m_items;
    qint64 m_offset = 0;
    qint64 m_lastReqOffset = 0;
    bool m_changedSecurity = true;
    bool m_isRequesting = false;
    int m_requestsSent = 0;
};
