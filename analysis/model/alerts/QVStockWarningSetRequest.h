#pragma once

#include "proto/watchlist_alert.pb.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

struct QVNotification;
class QVStockModel;
namespace google::protobuf {
class Message;
}

// The set-alert page's new alert (request 104): the request built from the editor's record and
// the security's snapshot, sent on the platform connection, and its answer matched to this
// object. An accepted alert posts "KStockWarningPushNotification" with no object, so that every
// screen with alert marks and the alert window's list refresh. Sent only on the user's Save.
// Main thread.
class QVStockWarningSetRequest : public QObject {
    Q_OBJECT
public:
    using Sender = std::function<void(quint32 requestType, const google::protobuf::Message& message, const QString& id)>;

    explicit QVStockWarningSetRequest(QObject* parent = nullptr);
    ~QVStockWarningSetRequest() override;

    void setSender(Sender sender) { m_sender = std::move(sender); }
    // The server accepted the new alert.
    std::function<void()> accepted;

    // The request for a record of the security; none for a record that already names the
    // security (one of its listed alerts, never sent as new).
    static std::optional<StockRemindSetRequest> requestFor(const StockRemindVo& record, const QVStockModel& stock);
    // Builds and sends it; false when nothing was sent.
    bool requestSetStockWarning(const StockRemindVo& record, const QVStockModel& stock);
    void pbSetWarningCallback(const QVNotification& notification);

private:
    Sender m_sender;
};
