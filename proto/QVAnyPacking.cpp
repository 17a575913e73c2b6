/*
 * Wraps protobuf messages into Any and gets them back, matching classes by name alone. Packing
 * writes a URL and the serialized bytes; unpacking cuts the name out of the URL, compares it with
 * the target's descriptor and only then parses. The untyped route first asks QVMessageTable for an
 * empty message of that name, then goes through the same check and parse.
 */
#include "proto/QVAnyPacking.h"

#include <QtCore/QDebug>

#include <google/protobuf/descriptor.h>

#include "proto/QVMessageTable.h"

namespace qv {

std::string QVAnyPacking::typeUrlFor(const google::protobuf::Message &message)
{
    std::string url(typeUrlPrefix);
    url += message.GetDescriptor()->full_name();
    return url;
}

void QVAnyPacking::pack(const google::protobuf::Message &message, google::protobuf::Any *any)
{
    if (!any)
        return;
    any->set_type_url(typeUrlFor(message));
    any->set_value(message.SerializeAsString());
}

google::protobuf::Any QVAnyPacking::pack(const google::protobuf::Message &message)
{
    google::protobuf::Any any;
    pack(message, &any);
    return any;
}

// The view points into the URL string held by the Any, so it is valid only while that Any lives
// and its URL is unchanged.
std::string_view QVAnyPacking::typeNameOf(const google::protobuf::Any &any)
{
    const std::string_view url = any.type_url();
    const auto slash = url.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    return url.substr(slash + 1);
}

bool QVAnyPacking::holds(const google::protobuf::Any &any,
                         const google::protobuf::Descriptor *descriptor)
{
    if (!descriptor)
        return false;
    const std::string_view name = typeNameOf(any);
    return !name.empty() && name == descriptor->full_name();
}

bool QVAnyPacking::unpack(const google::protobuf::Any &any, google::protobuf::Message *out)
{
    if (!out)
        return false;
    if (!holds(any, out->GetDescriptor())) {
        out->Clear();
        return false;
    }
    if (!out->ParseFromString(any.value())) {
        qWarning().noquote() << "Payload of type" << QString::fromStdString(any.type_url())
                             << "does not parse;" << any.value().size() << "bytes dropped";
        // A failed parse can leave some fields filled, so they are wiped before the caller sees
        // the message.
        out->Clear();
        return false;
    }
    return true;
}

std::unique_ptr<google::protobuf::Message> QVAnyPacking::unpackAny(const google::protobuf::Any &any)
{
    const std::string_view name = typeNameOf(any);
    if (name.empty())
        return nullptr;
    auto message = QVMessageTable::newMessage(name);
    if (!message)
        return nullptr;
    if (!unpack(any, message.get()))
        return nullptr;
    return message;
}

} // namespace qv
