#pragma once

#include "analysis/model/buyback/QVOpenShortModel.h"
#include "analysis/model/buyback/QVShortSellColumn.h"
#include "analysis/model/buyback/QVShortSellRequests.h"
#include "data/security/QVStockItem.h"
#include "net/socket/QVSocketManager.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

struct QVNotification;
namespace google::protobuf {
class Message;
}

// The query half of the daily short-selling pane: one security's short selling between the two
// date buttons (10086), every returned day for the chart and the days with a non-zero ratio for
// the table, sorted by a column. It asks when the security or a date is chosen, and again on the
// page's reload tick (every second hub tick, 6 s) only while the table is empty. An answer to a
// request other than the last one is dropped, so a late answer never shows a security or range
// the user has left. Main thread only.
class QVHollowDetailQuery : public QObject {
    Q_OBJECT
public:
    using Sender = qv::shortsell::RequestSender;

    explicit QVHollowDetailQuery(QObject* parent = nullptr);
    ~QVHollowDetailQuery() override;

    void setSender(Sender sender) { m_sender = std::move(sender); }
    // Called after an answer replaced the rows and the chart's records.
    void setAnswered(std::function<void()> block) { m_answered = std::move(block); }

    // The table's columns, in order.
    static const QList<QVShortSellColumn>& columns();
    // A cell's text by column identifier; empty for an unknown column or a row out of range.
    QString cellText(const QString& identifier, int row) const;

    void setStockItem(const QVStockItem& item) { m_stockItem = item; }
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    // The date buttons' titles, "yyyy/MM/dd" (empty for no date).
    void setDateTitles(const QString& start, const QString& end)
    {
        m_startTitle = start;
        m_endTitle = end;
    }
    const QString& startTitle() const { return m_startTitle; }
    const QString& endTitle() const { return m_endTitle; }

    // A day picked in the calendar for the start (tag 1) or end (tag 2) button. A day after
    // `today` is refused (false). Otherwise the button takes it, the other one follows when the
    // range would be reversed, and the query goes out.
    bool pickDate(int tag, const QDate& day, const QDate& today);
    // 1 when the first "yyyy/MM/dd" day is earlier, -1 when later, 0 for the same day (or a text
    // that does not read).
    static int compareDate(const QString& first, const QString& second);

    // Sends 10086 for the security and the two titles; nothing without a security or a readable
    // pair of dates.
    void requestHollowDetailData();
    // The reload tick: asks again while the table is empty.
    void timerEvent();
    // The answer (public for tests).
    void pbrHollowDetailDataCallback(const QVNotification& notification);

    // Sorting: the key of the grid's first descriptor and its flag (set = descending).
    void sortWith(const QString& key, bool descending);
    const QString& sortKey() const { return m_sortKey; }
    bool isDescSort() const { return m_isDescSort; }

    const QList<QVOpenShortModel>& dataArr() const { return m_rows; }
    const QList<QVOpenShortModel>& chartRecords() const { return m_chartRecords; }
    // Whether the pane shows its empty-state view.
    bool showsEmptyView() const { return m_showsEmpty; }
    int requestCount() const { return m_requestCount; }

private:
    using QObject::timerEvent; // Qt's handler of its timers, beside the reload tick of the same name
    void sortRows();

    std::optional<QVStockItem> m_stockItem;
    QString m_startTitle, m_endTitle;
    QString m_sortKey = QStringLiteral("ColID_HollowDate");
    bool m_isDescSort = true;
    QList<QVOpenShortModel> m_rows;
    QList<QVOpenShortModel> m_chartRecords;
    bool m_showsEmpty = true;
    QString m_lastId;
    // The security of the last request, and the one the rows and the chart's records belong to.
    QString m_askedCode, m_rowsCode;
    int m_requestCount = 0;
    Sender m_sender;
    std::function<void()> m_answered;
};
