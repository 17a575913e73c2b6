#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <google/protobuf/any.pb.h>
#include <google/protobuf/message.h>

namespace qv {

// Packing of envelope payloads into google.protobuf.Any.
//
// A packed payload's type URL is the standard prefix followed by the
// message's full name (the catalogue has no package, so the full name is the
// bare class name). Unpacking only looks at the text after the last "/": any
// host part is accepted, and a payload of another class is refused, leaving
// the caller with no message.
class QVAnyPacking
{
public:
    static constexpr std::string_view typeUrlPrefix = "type.googleapis.com/";

    static std::string typeUrlFor(const google::protobuf::Message &message);
    static void pack(const google::protobuf::Message &message, google::protobuf::Any *any);
    static google::protobuf::Any pack(const google::protobuf::Message &message);

    // Text after the last "/" of the type URL; empty when there is no "/".
    static std::string_view typeNameOf(const google::protobuf::Any &any);
    static bool holds(const google::protobuf::Any &any, const google::protobuf::Descriptor *descriptor);

    // Fills `out` when the payload is of out's class and parses; otherwise
    // clears `out` and returns false.
    static bool unpack(const google::protobuf::Any &any, google::protobuf::Message *out);

    template<class T>
    static std::optional<T> unpackAs(const google::protobuf::Any &any)
    {
        T message;
        if (!unpack(any, &message))
            return std::nullopt;
        return message;
    }

    // Unpacks into a new message of the catalogue class the type URL names;
    // nullptr when the name is unknown or the bytes do not parse.
    static std::unique_ptr<google::protobuf::Message> unpackAny(const google::protobuf::Any &any);
};

} // namespace qv
