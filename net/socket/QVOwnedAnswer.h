#pragma once

#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

#include <QObject>
#include <QString>

#include <optional>

namespace qv {

// The payload of a socket answer as T when the answer is the owner's (its request id names the
// owner) and succeeded (code 0); nothing for an error, another requester's answer, a missing
// payload or one of another kind.
template <class T>
std::optional<T> ownedAnswer(const QVNotification& n, const QObject* owner)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r || r->responsecode() != 0
        || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), owner))
        return std::nullopt;
    return r->has_payload() ? QVAnyPacking::unpackAs<T>(r->payload()) : std::nullopt;
}

} // namespace qv
