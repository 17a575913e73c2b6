#pragma once

#include <QString>

#include <memory>

namespace google::protobuf {
class Message;
}

// One received frame after its header was read, filled in while it is decoded.
class QVSocketPackage {
public:
    bool isCompress = false; // the body was deflated
    quint32 type = 0;        // frame message type: 0 heartbeat, 1 request, 2 response, 3 push
    qint64 length = 0;       // body length from the header
    // The decoded envelope (HeartBeat, PBRequest, PBResponse or PBNotify); null when decoding failed.
    std::shared_ptr<google::protobuf::Message> data;
    QString channelID; // a push's notifyMsgType as decimal text
    QString requestID; // a request's or response's requestId
};
