#pragma once

#include "proto/QVAnyPacking.h"
#include "backend/socket/SocketService.h"
#include "proto/envelope.pb.h"

#include <memory>
#include <optional>

namespace backend::tradeanswers {

using Answer = SocketService::Answer;
using Request = SocketService::Request;

// The request's payload as T, or nothing when it is absent or of another class.
template <typename T>
std::optional<T> payloadOf(const Request& r)
{
    if (!r.envelope || !r.envelope->has_payload())
        return std::nullopt;
    return qv::QVAnyPacking::unpackAs<T>(r.envelope->payload());
}

inline Answer fail(int code, const QString& message)
{
    Answer a;
    a.code = code;
    a.message = message;
    return a;
}

template <typename T>
Answer withPayload(std::shared_ptr<T> message)
{
    Answer a;
    a.payload = std::move(message);
    return a;
}

} // namespace backend::tradeanswers
