#pragma once

#include "analysis/model/ccass/QVCcassSearchSupport.h"
#include "analysis/model/ccass/QVParticipantModel.h"
#include "data/security/QVStockItem.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

struct QVNotification;
class ShareBrokerListResponse;
namespace google::protobuf {
class Message;
}

// The data side of the holders list of the by-stock tab: for one security and a range of days it
// asks every CCASS participant holding the security (10070), keeps the rows in the answer's order
// or sorted by a column, and holds the two dates as the texts the date buttons show
// ("yyyy/MM/dd"), which the server may move to the range it used. A query goes out on a choice
// of security or dates, and again on the tab's 6-second tick only while the list holds no rows.
// Main thread only.
class QVStockQuerySearchModel : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kColumnsKey = "QVCountingStockSearchTableColumnsNewKey";

    struct ColumnInfo {
        QString identifier;
        QString title;
        double width = 0;
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    struct CellText {
        QString text;
        bool link = false; // drawn in the link colour
    };
    enum class PickResult { Accepted, TooEarly, TooLong, Ignored };

    using Sender = qv::ccass::SearchSender;
    // The security or the range changed: the security and the end date.
    using DataChangedHandler = std::function<void(const QVStockItem& item, const QDate& endDate)>;

    explicit QVStockQuerySearchModel(QObject* parent = nullptr);
    ~QVStockQuerySearchModel() override;

    void setSender(Sender sender) { m_sender = std::move(sender); }
    void setDataChangedHandler(DataChangedHandler handler) { m_dataChanged = std::move(handler); }
    // Told when the rows or the date texts changed (an answer, a sort, a new query).
    void setReloadHandler(std::function<void()> handler) { m_reload = std::move(handler); }

    // Points the list at a security and a range: stores them, writes the two date texts, asks
    // for rows and tells the data-changed handler. An absent start leaves its text empty.
    void selectStockItem(const QVStockItem& item, const QDate& startDate, const QDate& endDate);
    // A security picked in the search box keeps the range shown.
    void stockItemChangedWithSearchItem(const QVStockItem& item);
    // Asks again while a security and both dates are set and there are no rows.
    void timerEvent();
    // A day picked in the calendar of the start (or end) button, checked against today.
    PickResult pickDate(bool startButton, const QDate& picked, const QDate& today);

    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    QDate endDate() const { return m_endDate; }
    QString startDateText() const { return m_startText; }
    QString endDateText() const { return m_endText; }
    // The rows in display order; none while a query is under way.
    const QList<QVParticipantModel>& dataArr() const { return m_rows; }
    bool hasRows() const { return !m_rows.isEmpty(); }
    // The count of the last answer applied, none before the first.
    std::optional<int> shownCount() const { return m_shownCount; }

    QString sortKey() const { return m_sortKey; }
    bool isAscSort() const { return m_isAscSort; }
    void setSort(const QString& key, bool ascending);

    // Answer handler (public for tests).
    void pbRequestParticipantListData(const QVNotification& notification);
    void applyResponse(const ShareBrokerListResponse& response);

    // The cell of a column and row ("--" for an absent or empty raw value).
    CellText cellText(const QString& identifier, int row) const;
    // The notifications a click on a row's name or change-ratio cell posts; false when nothing
    // was posted (no code, no date).
    bool jumpParticipant(int row) const;
    bool showHistoryWindow(int row) const;

    static QList<ColumnInfo> defaultColumns();
    static QString titleOf(const QString& identifier);
    static Qt::Alignment alignmentOf(const QString& identifier);
    // The stored layout applied to `existing` columns: the named columns, in the stored order,
    // at most as many as exist; nothing when the stored value has the wrong shape.
    static std::optional<QList<ColumnInfo>> columnsFromStored(const QVariant& stored, int existing);
    static QVariantMap layoutToStore(const QList<ColumnInfo>& columns);
    static QList<QVParticipantModel> sorted(const QList<QVParticipantModel>& rows, const QString& key, bool ascending);

    // "yyyy/MM/dd" texts <-> dates.
    static QDate dateOfText(const QString& text);
    static QString textOfDate(const QDate& date);

private:
    using QObject::timerEvent; // Qt's handler of its timers, beside the reload tick of the same name
    void requestRows();

    std::optional<QVStockItem> m_stockItem;
    QDate m_endDate;
    QString m_startText;
    QString m_endText;
    QList<QVParticipantModel> m_rows;
    std::optional<int> m_shownCount;
    QString m_sortKey;
    bool m_isAscSort = false;
    QString m_lastRequestId;
    Sender m_sender;
    DataChangedHandler m_dataChanged;
    std::function<void()> m_reload;
};
