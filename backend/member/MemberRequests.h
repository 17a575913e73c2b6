#pragma once

#include "backend/socket/SocketService.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"

#include <QString>

#include <memory>
#include <string>

namespace backend::memberrequests {

// The request's payload unpacked into `out`; false when there is none of that type.
template <class T>
bool unpack(const SocketService::Request& request, T* out)
{
    return request.envelope && request.envelope->has_payload() && request.envelope->payload().UnpackTo(out);
}

inline QString sidOf(const SocketService::Request& request)
{
    return request.envelope ? QString::fromStdString(request.envelope->sid()) : QString();
}

inline SocketService::Answer verdict(bool success)
{
    auto payload = std::make_shared<CommonBoolResponse>();
    payload->set_success(success);
    SocketService::Answer a;
    a.payload = payload;
    return a;
}

// A refusal with code 1, logged as "<what> request refused: <why>".
inline SocketService::Answer refusal(const char* what, const char* why)
{
    qWarning("%s request refused: %s", what, why);
    SocketService::Answer a;
    a.code = 1;
    a.message = QString::fromLatin1(why);
    return a;
}

// A decimal text that is a whole number >= 0, or the fallback.
inline qint64 count(const std::string& text, qint64 fallback)
{
    bool ok = false;
    const qint64 v = QString::fromStdString(text).toLongLong(&ok);
    return ok && v >= 0 ? v : fallback;
}

} // namespace backend::memberrequests
