#pragma once
// Hands an IPO list service the back end's answer to its last request, as the socket's
// notification would; the service's own sender is replaced by one that sends nothing.
#include "analysis/model/ipo/QVIpoListService.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

#include <google/protobuf/message.h>

#include <memory>

namespace qvtest {

inline void answerIpoList(QVIpoListService& service, const google::protobuf::Message& payload)
{
    service.setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString&) {});
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(CommonTools::generalRequestID(&service).toStdString());
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    service.answerCallback(QVNotification(
        QString(), nullptr, {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}}));
}

} // namespace qvtest
