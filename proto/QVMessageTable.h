#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "proto/envelope.pb.h"

namespace google::protobuf {
class Descriptor;
class FileDescriptor;
class Message;
} // namespace google::protobuf

namespace qv {

// The dispatch table of the socket protocol: for every request type the
// connection it travels on, the class of its payload and the class of the
// payload of its answer; for every push type the class of its payload.
//
// The numbers and classes are fixed by the protocol and do not always follow
// the enumeration value names (for example request 19 and 76 share one request
// class, request 10124 is answered by NewIpoPickResultResponse), so code that
// needs to know a class looks it up here instead of deriving it from a name.
class QVMessageTable
{
public:
    enum Connection : unsigned {
        Platform = 1u,
        Quote = 2u,
        QuotePush = 4u,
    };

    struct RequestEntry
    {
        RequestMsgType requestType;
        unsigned connections; // Connection flags the request may be sent on
        // Class of the request payload; nullptr when the request is sent
        // without a payload message.
        const google::protobuf::Descriptor *request;
        // Class the answer's payload is unpacked into; nullptr when the
        // answer carries nothing the client reads.
        const google::protobuf::Descriptor *response;
        // False for the few pairs the protocol names but this client never
        // sends (kept so that an answer to them can still be decoded).
        bool sentByClient;

        bool sentOn(Connection connection) const { return (connections & connection) != 0; }
        std::string requestFullName() const;
        std::string responseFullName() const;
    };

    struct NotifyEntry
    {
        NotifyMsgType notifyType;
        const google::protobuf::Descriptor *payload;

        std::string payloadFullName() const;
    };

    // nullptr when the request type is not in the table.
    static const RequestEntry *requestEntry(int requestType);
    // nullptr when the notify type carries no payload class (also for types
    // the transport handles itself without a payload, such as 11 and 29).
    static const NotifyEntry *notifyEntry(int notifyType);

    // Empty when the type is unknown or has no such class.
    static std::string requestFullName(int requestType);
    static std::string responseFullName(int requestType);
    static std::string notifyPayloadFullName(int notifyType);
    // Class of the inner payload of a general data push (HqGeneralDataNotify).
    static std::string generalPushPayloadFullName(int generalPushType);

    static const std::vector<RequestEntry> &requestEntries();
    static const std::vector<NotifyEntry> &notifyEntries();

    // The .proto files of the message catalogue (one per topic plus the
    // proto2 file). Referencing them here also keeps every generated file
    // linked in, so that the generated pool knows all catalogue classes.
    static std::vector<const google::protobuf::FileDescriptor *> catalogueFiles();

    // A new empty message of the catalogue class with this full name, made
    // through the generated descriptor pool; nullptr for an unknown name.
    static std::unique_ptr<google::protobuf::Message> newMessage(std::string_view fullName);
};

} // namespace qv
