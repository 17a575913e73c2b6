/*
 * Reads and writes protobuf fields by name through reflection, with text as the common form for
 * single values. Writing looks the field up, parses the text for its type and stores it only if
 * the whole text was valid; JSON objects are fed through that same path one member at a time.
 * Reading goes through one helper that turns a field, or one element of a repeated field, into a
 * QVariant, and that helper and the map builder call each other to walk nested messages.
 */
#include "proto/QVMessageFields.h"

#include <charconv>
#include <cstdlib>

#include <QtCore/QVariantList>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace qv {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// The shared gate of setText and text: both give up when this returns null. Map fields are refused
// as well, because protobuf describes them as repeated. The name must match exactly, including
// case.
const FieldDescriptor *singularScalar(const Message &message, std::string_view name)
{
    const FieldDescriptor *field = message.GetDescriptor()->FindFieldByName(std::string(name));
    if (!field || field->is_repeated() || field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
        return nullptr;
    return field;
}

// Accepts the text only if from_chars uses all of it and the number fits T. "12" passes; "12a"
// stops before the "a", " 12" and "+12" do not start with a digit or minus sign, and
// "300000000000" is out of range for int32_t, so all four are refused. A "-1" is refused for
// unsigned types.
template<class T>
bool parseInteger(const std::string &text, T *out)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, *out);
    return ec == std::errc() && ptr == end;
}

bool parseDouble(const std::string &text, double *out)
{
    // For empty text strtod would consume nothing, and the end check below would then pass with 0
    // as the value.
    if (text.empty())
        return false;
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end pointer must reach the end of the text, so "1.5x" is refused.
    if (end != text.c_str() + text.size())
        return false;
    *out = value;
    return true;
}

// A negative index means a singular field, and callers pass -1 for it; zero or more picks that
// element of a repeated field. The caller must match the index to the kind of field and keep it
// below FieldSize, because reflection treats a mismatch as a programming error.
QVariant scalarValue(const Message &message, const Reflection *reflection,
                     const FieldDescriptor *field, int index)
{
    const bool repeated = index >= 0;
    switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING:
        return QString::fromStdString(repeated ? reflection->GetRepeatedString(message, field, index)
                                               : reflection->GetString(message, field));
    case FieldDescriptor::CPPTYPE_INT32:
        return repeated ? reflection->GetRepeatedInt32(message, field, index)
                        : reflection->GetInt32(message, field);
    case FieldDescriptor::CPPTYPE_INT64:
        // The cast picks QVariant's 64-bit constructor even on platforms where int64_t is long,
        // for which QVariant has none.
        return qint64(repeated ? reflection->GetRepeatedInt64(message, field, index)
                               : reflection->GetInt64(message, field));
    case FieldDescriptor::CPPTYPE_UINT32:
        return repeated ? reflection->GetRepeatedUInt32(message, field, index)
                        : reflection->GetUInt32(message, field);
    case FieldDescriptor::CPPTYPE_UINT64:
        return quint64(repeated ? reflection->GetRepeatedUInt64(message, field, index)
                                : reflection->GetUInt64(message, field));
    case FieldDescriptor::CPPTYPE_BOOL:
        return repeated ? reflection->GetRepeatedBool(message, field, index)
                        : reflection->GetBool(message, field);
    case FieldDescriptor::CPPTYPE_DOUBLE:
        return repeated ? reflection->GetRepeatedDouble(message, field, index)
                        : reflection->GetDouble(message, field);
    case FieldDescriptor::CPPTYPE_FLOAT:
        return double(repeated ? reflection->GetRepeatedFloat(message, field, index)
                               : reflection->GetFloat(message, field));
    case FieldDescriptor::CPPTYPE_ENUM:
        return repeated ? reflection->GetRepeatedEnumValue(message, field, index)
                        : reflection->GetEnumValue(message, field);
    // Goes back into toVariantMap for the nested message. For a singular message field that is not
    // set, GetMessage returns the default instance, so the map still lists its fields with their
    // defaults.
    case FieldDescriptor::CPPTYPE_MESSAGE:
        return QVMessageFields::toVariantMap(
            repeated ? reflection->GetRepeatedMessage(message, field, index)
                     : reflection->GetMessage(message, field));
    }
    return {};
}

} // namespace

bool QVMessageFields::setText(Message *message, std::string_view fieldName, const std::string &value)
{
    if (!message)
        return false;
    const FieldDescriptor *field = singularScalar(*message, fieldName);
    if (!field)
        return false;
    const Reflection *reflection = message->GetReflection();
    switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING:
        reflection->SetString(message, field, value);
        return true;
    case FieldDescriptor::CPPTYPE_INT32:
    case FieldDescriptor::CPPTYPE_ENUM: {
        int32_t parsed = 0;
        // Enumerations are taken by number, not by name: "2" is accepted, the name of a value is
        // not.
        if (!parseInteger(value, &parsed))
            return false;
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_ENUM)
            reflection->SetEnumValue(message, field, parsed);
        else
            reflection->SetInt32(message, field, parsed);
        return true;
    }
    case FieldDescriptor::CPPTYPE_INT64: {
        int64_t parsed = 0;
        if (!parseInteger(value, &parsed))
            return false;
        reflection->SetInt64(message, field, parsed);
        return true;
    }
    case FieldDescriptor::CPPTYPE_UINT32: {
        uint32_t parsed = 0;
        if (!parseInteger(value, &parsed))
            return false;
        reflection->SetUInt32(message, field, parsed);
        return true;
    }
    case FieldDescriptor::CPPTYPE_UINT64: {
        uint64_t parsed = 0;
        if (!parseInteger(value, &parsed))
            return false;
        reflection->SetUInt64(message, field, parsed);
        return true;
    }
    case FieldDescriptor::CPPTYPE_BOOL:
        if (value == "true" || value == "1") {
            reflection->SetBool(message, field, true);
            return true;
        }
        if (value == "false" || value == "0") {
            reflection->SetBool(message, field, false);
            return true;
        }
        // Other spellings, such as "TRUE" or "yes", and empty text are refused.
        return false;
    case FieldDescriptor::CPPTYPE_DOUBLE:
    case FieldDescriptor::CPPTYPE_FLOAT: {
        double parsed = 0;
        if (!parseDouble(value, &parsed))
            return false;
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE)
            reflection->SetDouble(message, field, parsed);
        else
            reflection->SetFloat(message, field, static_cast<float>(parsed));
        return true;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
        break;
    }
    return false;
}

std::optional<std::string> QVMessageFields::text(const Message &message, std::string_view fieldName)
{
    const FieldDescriptor *field = singularScalar(message, fieldName);
    if (!field)
        return std::nullopt;
    const Reflection *reflection = message.GetReflection();
    switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING:
        // Returned straight from the message, without the trip through QString that the other
        // types take, so bytes that are not valid UTF-8 stay as they are.
        return reflection->GetString(message, field);
    case FieldDescriptor::CPPTYPE_BOOL:
        return std::string(reflection->GetBool(message, field) ? "true" : "false");
    default:
        // Enumerations come out as their number, which is the form setText reads back.
        return scalarValue(message, reflection, field, -1).toString().toStdString();
    }
}

QVariantMap QVMessageFields::toVariantMap(const Message &message)
{
    QVariantMap map;
    const auto *descriptor = message.GetDescriptor();
    const Reflection *reflection = message.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor *field = descriptor->field(i);
        const QString key = QString::fromStdString(field->name());
        // A map field also takes this branch, and gives a list of maps that each hold one "key"
        // and one "value".
        if (field->is_repeated()) {
            QVariantList list;
            const int size = reflection->FieldSize(message, field);
            list.reserve(size);
            for (int index = 0; index < size; ++index)
                list.append(scalarValue(message, reflection, field, index));
            map.insert(key, list);
        } else {
            map.insert(key, scalarValue(message, reflection, field, -1));
        }
    }
    return map;
}

// Each member is handled on its own, so a refused one does not undo those already set, and fields
// the object does not name keep their values. The target field decides what fits: 1.5 becomes
// "1.5", which a double field takes and an int32 field refuses. With a null message nothing is set
// and the result is 0.
int QVMessageFields::setFromJson(Message *message, const QJsonObject &object)
{
    int set = 0;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue value = it.value();
        QString text;
        if (value.isString())
            text = value.toString();
        else if (value.isDouble())
            text = value.toVariant().toString();
        else if (value.isBool())
            text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        else
            continue;
        if (setText(message, it.key().toStdString(), text.toStdString()))
            ++set;
    }
    return set;
}

} // namespace qv
