#pragma once
// A server answer as the socket centre posts it, for fuzz targets that feed answer handlers:
// the bytes of one message under its type, as the payload of a response with the given id.
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <google/protobuf/message.h>

#include <memory>

namespace qvfuzz {

// The response itself: the bytes under the type, answered with code 0 to the request id.
inline PBResponse rawAnswer(const QString& id, const google::protobuf::Descriptor* type, const QByteArray& bytes)
{
    PBResponse r;
    r.set_requestid(id.toStdString());
    r.set_responsecode(0);
    r.mutable_payload()->set_type_url("type.googleapis.com/" + type->full_name());
    r.mutable_payload()->set_value(bytes.toStdString());
    return r;
}

inline QVNotification answerNotification(const QByteArray& wire, const google::protobuf::Message& type, const QString& id)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(id.toStdString());
    r->mutable_payload()->set_type_url("type.googleapis.com/" + type.GetDescriptor()->full_name());
    r->mutable_payload()->set_value(wire.toStdString());
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

} // namespace qvfuzz
