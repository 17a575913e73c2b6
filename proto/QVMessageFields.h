#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QtCore/QJsonObject>
#include <QtCore/QVariantMap>

namespace google::protobuf {
class Message;
}

namespace qv {

// Access to catalogue messages by field name, for the screens that copy a
// record field by field (holdings into position records, fills into fee
// rows). Names are the exact .proto names ("TurnOverRatio", "fare0").
class QVMessageFields
{
public:
    // Sets a singular scalar field from text: strings as they are, numbers
    // and booleans ("true"/"false"/"1"/"0") parsed from the text. A name the
    // message does not have, a repeated or message field, or text that does
    // not parse leaves the message unchanged and returns false.
    static bool setText(google::protobuf::Message *message, std::string_view fieldName,
                        const std::string &value);

    // The value of a singular scalar field as text; nullopt for a name the
    // message does not have or a repeated or message field.
    static std::optional<std::string> text(const google::protobuf::Message &message,
                                           std::string_view fieldName);

    // Every field under its exact name: strings as QString, numbers, booleans,
    // enumerations as their number, messages as nested maps and repeated
    // fields as lists. Fields at their default are included.
    static QVariantMap toVariantMap(const google::protobuf::Message &message);

    // The lenient JSON-to-object mapping of server answers: every member whose
    // name is a singular scalar field of the message and whose value is a text,
    // number or boolean is set through setText (a number as its decimal text).
    // Other members, and values that do not parse, are skipped. Returns the
    // number of fields set.
    static int setFromJson(google::protobuf::Message *message, const QJsonObject &object);
};

} // namespace qv
