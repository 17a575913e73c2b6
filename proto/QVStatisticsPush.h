#pragma once

class StatisticsNotify;
namespace google::protobuf {
class Any;
}

namespace qv {

// A quote push's statistics parsed into one message again and again: only the fields the message
// holds are cleared before the next push is read into it (a full parse first clears each of its
// thirty-odd fields), and the strings keep their memory. The result is that of a full parse,
// field for field.

// Clears every field that holds a value, and the unknown fields.
void clearHeldFields(StatisticsNotify& message);

// Reads the payload into `message` when it carries statistics and parses, as Any::UnpackTo does.
// False when it carries another type (the message is left as it was) or does not parse (the
// message is then cleared).
bool unpackStatisticsInto(const google::protobuf::Any& payload, StatisticsNotify& message);

} // namespace qv
