#pragma once

#include "core/common/RequestOwnerToken.h"
#include "proto/ccass.pb.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace google::protobuf {
class Message;
}
struct QVNotification;

// The day-by-day record of one participant's holding of one security, as the holding history
// page shows it: the paged request (250 records a page, the newest first), the merge of each
// answer into one list sorted newest first, the cells of its table and the texts of its value
// panel. The page owns one; it asks for the first page when its tab is selected or on its tick
// while empty, and for the next page when the user scrolls near the oldest loaded date.
class QVHoldingHistoryPageModel : public QObject {
    Q_OBJECT
public:
    static constexpr int kPageSize = 250;
    static inline const QString kLoadMoreSuffix = QStringLiteral("__loadMore");

    using Sender = std::function<void(quint32 requestType, const google::protobuf::Message& request,
                                      const QString& requestId)>;

    explicit QVHoldingHistoryPageModel(QObject* parent = nullptr);
    ~QVHoldingHistoryPageModel() override;

    void setSender(Sender sender) { m_sender = std::move(sender); }
    // Told after every answer that changed the list.
    void setReloadHandler(std::function<void()> handler) { m_reload = std::move(handler); }
    // Today's date as requests carry it ("yyyy-MM-dd"; the local day by default).
    void setTodayProvider(std::function<QString()> today) { m_today = std::move(today); }

    // The pair shown: the security (code with market suffix and data type) and the participant.
    void setPair(const QString& securityCode, const QString& dataType, const QString& participantCode);
    QString securityCode() const { return m_securityCode; }
    QString participantCode() const { return m_participantCode; }

    // The page number of a request with this many records loaded: 1 for a first page, else the
    // pages loaded (rounded up) plus 1.
    static int pageNumber(bool loadMore, qsizetype loaded);
    // Sends the first page (loadMore false) or the next one. Nothing without both codes.
    bool requestHoldingList(bool loadMore);
    bool isRequesting() const { return m_isRequesting; }

    // Every 10073 answer: clears the request flag, then takes the answer when it is this model's
    // with response code 0.
    void historyListCallBack(const QVNotification& notification);
    // The records loaded, newest first.
    const QList<Shareholding>& holdList() const { return m_holdList; }

    // The table's load-more rule: the visible rows come within 50 of the end and no request is
    // outstanding.
    static bool shouldLoadMoreFromTable(qsizetype firstVisibleRow, qsizetype visibleRowCount, qsizetype rowCount,
                                        bool requesting);

    // ---- table
    static const QStringList& columnIdentifiers();
    static QString columnTitle(const QString& identifier);
    // Centred for the two date columns, right-aligned for the rest.
    static bool isCentredColumn(const QString& identifier);
    // The cell of a record in a column; empty for an absent value or an unknown column.
    static QString cellText(const Shareholding& record, const QString& identifier);

    // ---- value panel: the three values of a record (nothing: the chart shows no record), with
    // the colour names of the closing price and of the change.
    struct ValueTexts {
        QString ratio;
        QString close;
        QString closeColor;
        QString change;
        QString changeColor;
    };
    static ValueTexts valueTexts(const Shareholding* record);

    static inline const QString kRiseColor = QStringLiteral("kTheme_main_rise");
    static inline const QString kFallColor = QStringLiteral("kTheme_main_fall");
    static inline const QString kSameColor = QStringLiteral("kTheme_main_stop");

private:
    void takeAnswer(const BrokerShareholdingListResponse& answer, bool loadMore);

    qv::RequestOwnerToken m_owner;
    Sender m_sender;
    std::function<void()> m_reload;
    std::function<QString()> m_today;
    QString m_securityCode;
    QString m_dataType;
    QString m_participantCode;
    QList<Shareholding> m_holdList;
    bool m_isRequesting = false;
};
