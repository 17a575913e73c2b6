#pragma once

#include "analysis/model/alerts/QVStockWarningList.h"
#include "data/push/DelayTimeModel.h"

#include <QObject>
#include <QString>

#include <functional>

struct QVNotification;
namespace google::protobuf {
class Message;
}

// The alert window's hold on the member's alerts: the whole list (request 105 with no field set),
// the change (112) and delete (106) requests of both pages, their answers matched to this object,
// and "KStockWarningPushNotification" both ways: posted with this object after an accepted change
// or delete, and, while observed, any other post of it fetches the list again. The window owns
// one and reacts to its two callbacks. Main thread.
//
// The list is asked for on every opening and tab switch of the window, after each accepted change
// on the set-alert tab and on each alert change made elsewhere (an alert push, a new alert); the
// throttled form asks at most once per 3 s.
class QVStockWarningListService : public QObject {
    Q_OBJECT
public:
    static inline const QString kStockWarningPushNotification = QStringLiteral("KStockWarningPushNotification");
    static constexpr double kListThrottleSeconds = 3.0;

    // Sends one platform request; the default goes through the socket manager.
    using Sender = std::function<void(quint32 requestType, const google::protobuf::Message& message, const QString& id)>;

    explicit QVStockWarningListService(QObject* parent = nullptr);
    ~QVStockWarningListService() override;

    void setSender(Sender sender) { m_sender = std::move(sender); }
    // A fresh list arrived (and was sorted).
    std::function<void()> listDidArrive;
    // A change (112) or delete (106) was accepted; the argument is the request type.
    std::function<void(int requestType)> changeAccepted;

    // The member's alerts: switched-on first, each part in server order.
    const QVStockRemindList& allWarningArr() const { return m_allWarningArr; }
    // The records of one security, in list order (exact code comparison).
    QVStockRemindList warningsOfStock(const QString& securityCode) const;

    void requestMyWarningList();
    void limitRequestMyWarningList();
    // Records without an id are left out; an empty parameter list is still sent.
    void reqModifyStockWarning(const QVStockRemindList& records);
    // Records without an id are left out; nothing is sent when none has one.
    void reqDeleteMywarningList(const QVStockRemindList& records);

    // Answers of 105, 106 and 112.
    void pbMyWarningCallback(const QVNotification& notification);
    // "KStockWarningPushNotification" observed from now on / no longer.
    void observeWarningChanges();
    void stopObservingWarningChanges();
    void updateStockWarningSign(const QVNotification& notification);

    void sortWarningList();

    DelayTimeModel& delayModel() { return m_delayModel; }

private:
    void requestMyWarningData(const google::protobuf::Message& message, const QString& requestId, int msgType);

    Sender m_sender;
    QVStockRemindList m_allWarningArr;
    DelayTimeModel m_delayModel;
};
