#pragma once

// A quote-connection request answered by an in-process back end's handler, its payload as Out.
#include "backend/BackendServer.h"
#include "backend/socket/SocketService.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

#include <optional>

namespace qvtest {

template <typename Out>
std::optional<Out> askQuoteHandler(backend::BackendServer& server, int type, const google::protobuf::Message& m,
                                   int* code = nullptr)
{
    PBRequest envelope;
    qv::QVAnyPacking::pack(m, envelope.mutable_payload());
    const backend::SocketService::Answer a =
        server.sockets().handler(type)({backend::SocketService::Quote, &envelope, nullptr});
    if (code)
        *code = a.code;
    if (a.code != 0 || !a.payload)
        return std::nullopt;
    Out out;
    out.CopyFrom(*a.payload);
    return out;
}

} // namespace qvtest
