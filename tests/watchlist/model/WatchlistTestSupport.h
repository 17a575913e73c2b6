#pragma once

// Fixtures of the watchlist tests: a session whose watchlist manager is the real one, the user's
// A-share right, server records of groups and answers as the socket layer posts them.
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <initializer_list>

namespace watchlisttest {

class Services : public QVSessionServices {
public:
    std::unique_ptr<QVSessionHelper> makeOptionalStocksManager() override
    {
        return std::make_unique<QVOptionalStocksManager>();
    }
};

// The session's manager, made through the session as the application makes it; preferences are
// stored under the given account.
inline QVOptionalStocksManager& startSession(const QString& account = QStringLiteral("80000001"))
{
    QVPreferenceManager::setCurrentAccountProvider([account] { return account; });
    UserModel::currentUser().setServices(std::make_shared<Services>());
    return *QVOptionalStocksManager::current();
}

inline void setAShareRight(bool on)
{
    UserModel::currentUser().marketPermission().ASharePermission = on;
}

inline QVOptionalGroupOperateModel::StockPtr stock(const char* code, const char* dataType, const char* name = "")
{
    auto s = QVDataCenter::shareInstance().getStockWithStockCode(QString::fromLatin1(code), QString::fromLatin1(dataType));
    if (s && s->name().isEmpty())
        s->setName(QString::fromUtf8(name));
    return s;
}

inline void addStock(MemberOptStockGroup& g, const char* code, const char* dataType, const char* name = "n")
{
    MemberOptionalStock* s = g.add_optionstocks();
    s->set_securitycode(code);
    s->set_datatype(dataType);
    s->set_name(name);
}

inline MemberOptStockGroup record(const char* id, const char* name, int order, const char* isSystem = "0",
                                  const char* index = "")
{
    MemberOptStockGroup g;
    g.set_id(id);
    g.set_groupname(name);
    g.set_ordernum(order);
    g.set_issystem(isSystem);
    g.set_systemgroupindex(index);
    return g;
}

// An answer to the manager's request, as the socket layer posts it.
inline QVNotification answer(const QObject* owner, int requestType, const google::protobuf::Message* payload,
                             int code = 0, const QString& suffix = {}, const QString& message = {})
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid((CommonTools::generalRequestID(owner) + suffix).toStdString());
    r->set_responsecode(code);
    r->set_responsemsg(message.toStdString());
    r->set_requestmsgtype(static_cast<RequestMsgType>(requestType));
    if (payload)
        qv::QVAnyPacking::pack(*payload, r->mutable_payload());
    QVNotification n;
    n.name = QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, requestType);
    n.userInfo.insert(QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r)));
    return n;
}

inline QStringList codes(const QVOptionalGroupOperateModel::Stocks& stocks)
{
    QStringList out;
    for (const auto& s : stocks)
        out << (s ? s->securityCode() : QStringLiteral("?"));
    return out;
}

} // namespace watchlisttest
