#pragma once

// A quote-connection request answered by an in-process back end's handler, its payload as Out.
#include "backend/BackendServer.h"
#include "backend/socket/SocketService.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

#include <optional>

namespace qvtest {

// A handler's answer made whole: one it makes off the event loop is made here, in this thread.
inline backend::SocketService::Answer answerInProcess(backend::SocketService::Answer a)
{
    while (a.offLoop) {
        const std::function<backend::SocketService::Answer()> finish = a.offLoop();
        a = finish ? finish() : backend::SocketService::Answer{};
    }
    return a;
}

// With a session id, the request comes from that session (the member stores answer none without).
template <typename Out>
std::optional<Out> askQuoteHandler(backend::BackendServer& server, int type, const google::protobuf::Message& m,
                                   int* code = nullptr, const char* sid = nullptr)
{
    PBRequest envelope;
    if (sid)
        envelope.set_sid(sid);
    qv::QVAnyPacking::pack(m, envelope.mutable_payload());
    const backend::SocketService::Answer a =
        answerInProcess(server.sockets().handler(type)({backend::SocketService::Quote, &envelope, nullptr}));
    if (code)
        *code = a.code;
    if (a.code != 0 || !a.payload)
        return std::nullopt;
    Out out;
    out.CopyFrom(*a.payload);
    return out;
}

// A quote-connection request of a session answered by the handler: its payload as Out, an empty Out
// when the answer carries none (the answer's code in *code either way).
template <typename Out>
Out askQuoteHandlerAs(backend::BackendServer& server, int type, const google::protobuf::Message& m, const char* sid,
                      int* code = nullptr)
{
    PBRequest envelope;
    envelope.set_requestmsgtype(RequestMsgType(type));
    envelope.set_sid(sid);
    *envelope.mutable_payload() = qv::QVAnyPacking::pack(m);
    const backend::SocketService::Answer a =
        answerInProcess(server.sockets().handler(type)({backend::SocketService::Quote, &envelope, nullptr}));
    if (code)
        *code = a.code;
    Out out;
    if (a.payload)
        out.CopyFrom(*a.payload);
    return out;
}

} // namespace qvtest
