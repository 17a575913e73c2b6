#pragma once

#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace google::protobuf {
class Message;
}

namespace qv::shortsell {

// How the short-selling panes' queries ask and what answer they take: only the answer to the
// last request sent.

using RequestSender = std::function<void(QVSocketManager::Connection, quint32 requestType,
                                         const google::protobuf::Message& request, const QString& requestId)>;

// Registers `handler` for the answers of `type` (once per name for the owner's life) and sends
// the request on the trading connection with a new id of `owner`, held in `lastId` before it
// goes, through `sender` when one is set, else the shared socket manager.
void sendLatestRequest(QObject* owner, QString& lastId, const RequestSender& sender, quint32 type,
                          const google::protobuf::Message& request,
                          std::function<void(const QVNotification&)> handler);

// The payload of the answer to the owner's request `lastId` when it succeeded (code 0); nothing
// for another request's answer or an error. A payload that does not read as T is logged with
// `unreadable` and gives nothing.
template <class T>
std::optional<T> latestAnswer(const QVNotification& n, const QObject* owner, const QString& lastId,
                              const char* unreadable)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r)
        return std::nullopt;
    const QString id = QString::fromStdString(r->requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(id, owner) || id != lastId || r->responsecode() != 0)
        return std::nullopt;
    std::optional<T> answer = QVAnyPacking::unpackAs<T>(r->payload());
    if (!answer)
        qCWarning(lcAnalysis) << unreadable;
    return answer;
}

// Whether the notification is the refusal (a non-zero code) of the owner's request `lastId`.
inline bool refusedLatest(const QVNotification& n, const QObject* owner, const QString& lastId)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r)
        return false;
    const QString id = QString::fromStdString(r->requestid());
    return CommonTools::judgeRequestIDHandleByObject(id, owner) && id == lastId && r->responsecode() != 0;
}

} // namespace qv::shortsell
