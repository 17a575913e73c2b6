#pragma once

#include "analysis/model/ccass/QVCcassSearchSupport.h"
#include "analysis/model/ccass/QVParticipantHoldingStockModel.h"
#include "analysis/model/ccass/QVParticipantModel.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class BrokerShareholdingPageResponse;
struct QVNotification;
class QVStockModel;
namespace google::protobuf {
class Message;
}

// The data side of the holdings of one CCASS participant on one day (the upper half of the
// by-participant tab): it asks the server for the holdings page by page (10082, pages of 100,
// sorted by the server), keeps the pages loaded so far and sorts them again locally by the same
// column. A query goes out when the participant, the day or the sort changes, for the next page
// when the grid scrolls to its end, and on the tab's 6-second tick only while there are no rows.
// It also builds the notifications a click on a row posts (jump to the by-stock tab, holding
// history window). Main thread only.
class QVParticipantSearchModel : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kColumnsKey = "QVCountingParticipantSearchColumnsKey";
    static constexpr int kPageSize = 100;
    static inline const QString kDefaultParticipantCode = QStringLiteral("C00019");

    struct ColumnInfo {
        QString identifier;
        QString title;
        double width = 0;
        Qt::Alignment alignment = Qt::AlignLeft;
        qint64 tag = 0;
    };
    struct CellText {
        QString text;
        bool link = false; // drawn in the link colour
    };
    enum class PickResult { Accepted, TooEarly, Ignored };

    using Sender = qv::ccass::SearchSender;
    using InfoChangedHandler = std::function<void(const QVParticipantModel& participant, const QDate& date)>;

    explicit QVParticipantSearchModel(QObject* parent = nullptr);
    ~QVParticipantSearchModel() override;

    void setSender(Sender sender) { m_sender = std::move(sender); }
    // Told when the participant or the day shown changed (only with a day set).
    void setInfoChangedHandler(InfoChangedHandler handler) { m_infoChanged = std::move(handler); }
    // Told when the rows changed; `answered` is true after an answer was applied.
    void setReloadHandler(std::function<void(bool answered)> handler) { m_reload = std::move(handler); }

    // The participant shown before the tab names one.
    static QVParticipantModel defaultParticipant();
    // Code, a blank and the short name; the full name without a short name; the code alone.
    static QString participantLabel(const QVParticipantModel& participant);

    // A non-empty "yyyy/MM/dd" text becomes the holding day; rows are asked for only while there
    // are none. The delegate is told.
    void setSearchDateWithDateString(const QString& text);
    // The participant shown: rows emptied, page 0 asked for, the delegate told.
    void setParticipant(const QVParticipantModel& participant);
    // Both at once, with one query.
    void selectParticipant(const QVParticipantModel& participant, const QDate& date);
    // Asks again while there are no rows.
    void timerEvent();
    // Asks for the next page when the grid's height plus 350 exceeds the rows' height.
    void judgeNeedLoadMoreData(double gridHeight, double rowHeight);
    // Asks for the next page (a scroll to the end of the grid); nothing while there are no rows
    // or all of them are in.
    void loadMoreData();
    // A day picked in the calendar, checked against today.
    PickResult pickDate(const QDate& picked, const QDate& today);
    // The sort column of the header: page 0 again, the rows are replaced when it arrives.
    void setSort(const QString& key, bool descending);

    const QVParticipantModel& participant() const { return m_participant; }
    QString searchDate() const { return m_searchDate; }
    QDate holdingDate() const { return dateOfText(m_searchDate); }
    const QList<QVParticipantHoldingStockModel>& dataArr() const { return m_rows; }
    bool hasRows() const { return !m_rows.isEmpty(); }
    qint64 currentPage() const { return m_currentPage; }
    QString sortKey() const { return m_sortKey; }
    bool isDescSort() const { return m_isDescSort; }
    // The total of the last answer shown, none before the first.
    std::optional<int> shownCount() const { return m_shownCount; }

    // Answer handler (public for tests).
    void pbRequestHoldingsData(const QVNotification& notification);

    CellText cellText(const QString& identifier, int row) const;
    // The security of a row for the tab's chart ("code.HK", else "code.hk"); null when the
    // security master does not know it.
    std::shared_ptr<QVStockModel> selectedStockOfRow(int row) const;
    // The security of a row for the jumps (code, code.HK, code.hk).
    std::shared_ptr<QVStockModel> jumpStockOfRow(int row) const;
    // The notifications of a click on a row's code or name, and on its change ratio; false when
    // nothing was posted (no security, no day, no participant).
    bool jumpToStockQuery(int row) const;
    bool showHistoryWindow(int row) const;

    static QList<ColumnInfo> defaultColumns();
    static QString titleOf(const QString& identifier);
    static Qt::Alignment alignmentOf(const QString& identifier);
    static std::optional<QList<ColumnInfo>> columnsFromStored(const QVariant& stored, int existing);
    static QVariantMap layoutToStore(const QList<ColumnInfo>& columns);
    static QList<QVParticipantHoldingStockModel> sorted(const QList<QVParticipantHoldingStockModel>& rows,
                                                       const QString& key, bool descending);

    static QDate dateOfText(const QString& text);
    static QString textOfDate(const QDate& date);

private:
    using QObject::timerEvent; // Qt's handler of its timers, beside the reload tick of the same name
    void requestRows();
    void resetRows();
    void tellInfoChanged();
    void applyResponse(const BrokerShareholdingPageResponse& answer, qint64 page);

    QVParticipantModel m_participant;
    QString m_searchDate;
    QList<QVParticipantHoldingStockModel> m_rows;
    QString m_sortKey = QStringLiteral("stake");
    bool m_isDescSort = true;
    qint64 m_currentPage = 0;
    std::optional<int> m_shownCount;
    std::optional<int> m_totalCount;
    // The page each request of the current participant, day and sort asked for; answers to
    // requests made before the last change are dropped.
    QHash<QString, qint64> m_pending;
    Sender m_sender;
    InfoChangedHandler m_infoChanged;
    std::function<void(bool)> m_reload;
};
