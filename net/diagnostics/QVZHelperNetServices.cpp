/*
 * Fills four callbacks through which the usage-data helper reaches the HTTP layer, the quote-push
 * socket and the payload reader. The shared request and socket objects are looked up at each call,
 * so the addresses describe the connection at that moment.
 */
#include "net/diagnostics/QVZHelperNetServices.h"

#include "net/http/QVNetworking.h"
#include "net/diagnostics/QVPushDelayPayload.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <google/protobuf/any.pb.h>

namespace qv {

void addNetServices(QVZHelper::Services& services)
{
    services.postSignedForm = [](const QString& host, const QString& path, const QVariantMap& parameters,
                                 std::function<void(const QJsonValue&)> success, std::function<void()> fail) {
        QVNetworking::sharedRequest().getDataWithHost(
            host, path, HttpParameters(parameters),
            [success](const QJsonValue& answer) {
                // Either callback may be empty, and calling an empty std::function throws, hence
                // the checks. The failure callback gets no error details.
                if (success)
                    success(answer);
            },
            [fail](const HttpError&) {
                if (fail)
                    fail();
            });
    };
    services.pushLocalHost = [] {
        // A socket that is missing or not fully connected gives an empty text instead of an
        // address.
        QTcpSocket* s = QVSocketManager::shareSocketManager().hqPushSocket();
        return s && s->state() == QAbstractSocket::ConnectedState ? s->localAddress().toString() : QString();
    };
    services.pushConnectedHost = [] {
        QTcpSocket* s = QVSocketManager::shareSocketManager().hqPushSocket();
        return s && s->state() == QAbstractSocket::ConnectedState ? s->peerAddress().toString() : QString();
    };
    services.readPush = [](int notifyType, const QVNotification& n) -> std::optional<QVPushDelayFields> {
        // A missing key or a value of another type converts to a null pointer, which the check
        // below turns into an empty optional.
        const QVPBAnyPtr payload =
            n.userInfo.value(QString::fromLatin1(QVSocketNotificationObjectKey)).value<QVPBAnyPtr>();
        if (!payload)
            return std::nullopt;
        return readPushDelayFields(notifyType, *payload);
    };
}

} // namespace qv
