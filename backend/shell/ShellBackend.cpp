#include "backend/shell/ShellBackend.h"

#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/socket/SocketService.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <QHash>
#include <QJsonObject>

namespace backend {

namespace {

struct ShellState {
    int levelQueries = 0;
    int unreadQueries = 0;
    int participantQueries = 0;
    QHash<QString, QJsonObject> unread; // member key -> counts
};

HttpReply okReply(QJsonObject extra = {})
{
    extra.insert(QStringLiteral("ok"), true);
    return HttpReply::json(extra);
}

QString sidOf(const SocketService::Request& r)
{
    return r.envelope ? QString::fromStdString(r.envelope->sid()) : QString();
}

} // namespace

void installShellBackend(BackendServer& server)
{
    auto state = std::make_shared<ShellState>();
    SocketService& sockets = server.sockets();
    BackendServer* srv = &server;

    sockets.registerHandler(Lv2QueryRequestMsgType, [srv, state](const SocketService::Request& r) {
        ++state->levelQueries;
        QString level = QStringLiteral("BMP");
        if (const auto* entitlements = srv->findChild<EntitlementService*>()) {
            const QString recorded = entitlements->recordForSid(sidOf(r))
                                         .value(u"real")
                                         .toObject()
                                         .value(u"newHKPermission")
                                         .toString();
            if (!recorded.isEmpty())
                level = recorded;
        }
        auto answer = std::make_shared<Lv2QueryResponse>();
        answer->set_permission(level.toStdString());
        answer->set_newpermission(level.toStdString());
        SocketService::Answer a;
        a.payload = answer;
        return a;
    });

    sockets.registerHandler(MsgRecordUnreadCountRequestMsgType, [srv, state](const SocketService::Request& r) {
        ++state->unreadQueries;
        const QJsonObject counts = state->unread.value(srv->sessions().memberKey(sidOf(r)));
        auto answer = std::make_shared<MsgRecordUnreadCountResponse>();
        answer->set_sys(counts.value(u"sys").toInt());
        answer->set_personal(counts.value(u"personal").toInt());
        answer->set_stockdeliverremind(counts.value(u"stockDeliverRemind").toInt());
        answer->set_stockremind(counts.value(u"stockRemind").toInt());
        answer->set_riskremind(counts.value(u"RiskRemind").toInt());
        SocketService::Answer a;
        a.payload = answer;
        return a;
    });

    sockets.registerHandler(AllBrokerCodeNameListRequestMsgType, [state](const SocketService::Request&) {
        ++state->participantQueries;
        struct Row {
            const char* code;
            const char* name;
            const char* hkName;
            const char* enName;
        };
        static const Row rows[] = {{"B01001", "汇港证券", "匯港證券", "Harbour Securities"},
                                   {"B01002", "东岸证券", "東岸證券", "East Shore Securities"},
                                   {"C00019", "中央结算托管", "中央結算託管", "Central Clearing Custodian"}};
        auto answer = std::make_shared<AllBrokerCodeNameListResponse>();
        for (const Row& row : rows) {
            BrokerVo* b = answer->add_brokerlist();
            b->set_code(row.code);
            b->set_name(row.name);
            b->set_hkname(row.hkName);
            b->set_enname(row.enName);
        }
        SocketService::Answer a;
        a.payload = answer;
        return a;
    });

    ControlService& control = server.control();
    control.route("POST", QStringLiteral("/shell/unread"), [srv, state](const QHttpServerRequest& r) {
        QJsonObject o = ControlService::body(r);
        const QString member = o.take(QStringLiteral("memberId")).toString();
        state->unread.insert(QStringLiteral("member:") + member, o);
        Q_UNUSED(srv);
        return okReply();
    });
    control.route("GET", QStringLiteral("/shell/state"), [state](const QHttpServerRequest&) {
        return okReply({{QStringLiteral("levelQueries"), state->levelQueries},
                        {QStringLiteral("unreadQueries"), state->unreadQueries},
                        {QStringLiteral("participantQueries"), state->participantQueries}});
    });
}

} // namespace backend
