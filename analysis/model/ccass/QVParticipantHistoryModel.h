#pragma once

#include "analysis/model/ccass/QVHistoryStockItemModel.h"
#include "analysis/model/ccass/QVParticipantModel.h"
#include "net/socket/QVSocketManager.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class BrokerShareholdingTopListResponse;
struct QVNotification;
namespace google::protobuf {
class Message;
}

// The data side of the top-five holding history pane of the by-participant tab: for one
// participant and holding date it asks (10074) the participant's five largest positions of the
// chosen ranking over the twelve months up to that date and builds one line per security, one
// point per trade date of any line, in rank order and palette colour. It asks when the
// participant or date is set, when the ranking changes, and on the tab's refresh tick (every
// 6 seconds) only while it has no lines. Every answer for this owner is taken, so after a quick
// series of changes the last answer to arrive stays. Main thread only.
class QVParticipantHistoryModel : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kExpandStatusKey = "QVCountingParticipantHistoryBtnStatus";
    static constexpr int kTopCount = 5;

    // Sends one request (the socket manager by default).
    using Sender = std::function<void(QVSocketManager::Connection, quint32 requestType,
                                      const google::protobuf::Message& request, const QString& requestId)>;
    // The lines changed (rebuilt from an answer, or dropped for a new participant or date): the
    // pointers to the lines before are gone.
    using ReloadHandler = std::function<void()>;

    explicit QVParticipantHistoryModel(QObject* parent = nullptr);
    ~QVParticipantHistoryModel() override;

    void setSender(Sender sender) { m_sender = std::move(sender); }
    void setReloadHandler(ReloadHandler handler) { m_reload = std::move(handler); }

    // The menu titles of the three rankings, in menu order.
    static QStringList typeTitles();
    // The line colour of a rank (0 to 4).
    static QColor lineColor(qsizetype rank);
    // The window's first day: the day after the same calendar day twelve months before.
    static QDate startDateFor(const QDate& queryDate);

    // A new participant or date: drops the lines and dates, then asks.
    void setParticipantDate(const QVParticipantModel& participant, const QDate& queryDate);
    // A ranking chosen from the menu (0 to 2): kept, then asked; the lines stay until the answer.
    void setCurrentTypeIndex(int index);
    int currentTypeIndex() const { return m_currentTypeIndex; }
    // The refresh tick: asks again while there are no lines.
    void threeSecondEvent();
    // Sends the request when both participant and date are set.
    void requestChartInfo();
    // The answer of 10074 (public for tests).
    void pbRequestChartInfoCallback(const QVNotification& notification);
    // Builds the lines from the answer's entries (nothing changes for an empty list).
    void handleChartDataWithArray(const BrokerShareholdingTopListResponse& answer);
    // Every line's value back to its latest point (the pointer left the chart).
    void recoverHoldingPercent();

    const std::optional<QVParticipantModel>& participant() const { return m_participant; }
    QDate queryDate() const { return m_queryDate; }
    QList<QVHistoryStockItemModel>& infoModels() { return m_infoModels; }
    const QList<QVHistoryStockItemModel>& infoModels() const { return m_infoModels; }
    // Pointers to the lines, for the legend and the chart (valid until the next rebuild).
    QList<QVHistoryStockItemModel*> lineRefs();
    // The lines switched on.
    QList<QVHistoryStockItemModel*> selectedLineRefs();
    const QStringList& dateArr() const { return m_dateArr; }
    int requestCount() const { return m_requestCount; }

    // The fold state in the account's preferences: nothing until first stored.
    static std::optional<bool> expandStatus();
    static void setExpandStatus(bool expanded);

private:
    QString showText(const QString& value) const;

    std::optional<QVParticipantModel> m_participant;
    QDate m_queryDate;
    int m_currentTypeIndex = 0;
    QList<QVHistoryStockItemModel> m_infoModels;
    QStringList m_dateArr;
    Sender m_sender;
    ReloadHandler m_reload;
    int m_requestCount = 0;
};
