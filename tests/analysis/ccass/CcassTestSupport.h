#pragma once

// Shared pieces of the CCASS screen tests: answers delivered as the socket layer delivers them,
// requests captured instead of sent, securities in the data centre.

#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

#include <google/protobuf/message.h>

#include <QList>
#include <QString>

#include <memory>

namespace ccasstest {

struct Sent {
    quint32 type = 0;
    QString id;
    std::shared_ptr<google::protobuf::Message> message;
    template <class T>
    const T& as() const
    {
        return static_cast<const T&>(*message);
    }
};

// Captures requests of a screen with a setSender seam.
struct SentLog {
    QList<Sent> sent;
    auto sender()
    {
        return [this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message& m, const QString& id) {
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.append({type, id, copy});
        };
    }
    qsizetype count(quint32 type) const
    {
        qsizetype n = 0;
        for (const Sent& s : sent)
            n += s.type == type;
        return n;
    }
    const Sent* last(quint32 type) const
    {
        for (qsizetype i = sent.size() - 1; i >= 0; --i)
            if (sent.at(i).type == type)
                return &sent.at(i);
        return nullptr;
    }
};

// An answer notification for a request id, as the socket layer posts it.
inline QVNotification answer(const google::protobuf::Message& payload, const QString& id, int code = 0)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(id.toStdString());
    r->set_responsecode(code);
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

// Posts an answer on the socket centre under its type's name.
inline void post(quint32 type, const google::protobuf::Message& payload, const QString& id, int code = 0)
{
    const QVNotification n = answer(payload, id, code);
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, int(type)),
        n.userInfo.value(QString::fromLatin1(QVSocketNotificationObjectKey)));
}

inline void addStock(const QString& code, const QString& name)
{
    auto stock = std::make_shared<QVStockModel>();
    stock->setSecurityCode(code);
    stock->setName(name);
    stock->setDataType(QStringLiteral("10000"));
    QVDataCenter::shareInstance().setStock(stock, code);
}

} // namespace ccasstest
