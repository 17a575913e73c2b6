#include "backend/login/SessionGate.h"

#include "backend/BackendServer.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"

#include <QLoggingCategory>

#include <optional>
#include <utility>

namespace backend {

namespace {
Q_LOGGING_CATEGORY(lcSessionGate, "backend.session")

const QString& noSessionText()
{
    static const QString text = QStringLiteral("请先登录");
    return text;
}

const QString& timedOutText()
{
    static const QString text = QStringLiteral("登录已超时，请重新登录");
    return text;
}

// The socket requests of the member stores.
constexpr int kMemberRequests[] = {
    83,  84,                                   // member preferences
    StockRemindSetRequestMsgType, StockRemindListRequestMsgType, StockRemindDeleteRequestMsgType,
    StockRemindSignRequestMsgType, StockRemindSettingSetRequestMsgType, StockRemindSettingGetRequestMsgType,
    StockRemindLogGetRequestMsgType, StockRemindModifyRequestMsgType, // the alert book
    116, 117, 171, 172,                        // notification and condition-order settings
    120, 121, 122, 127, 137,                   // panel templates and investment notes
    138, 139, 140, 141, 142, 143, 144, 149, 152, // the watchlist
    87,  89,  90,                              // saved chart drawings
    145,                                       // stock pick plans
};

const QString& kickedOutText()
{
    static const QString text = QStringLiteral("您的账号已在别的终端登录");
    return text;
}

bool isMemberPath(const QString& path)
{
    return path.startsWith(u"/memberpref/") || path.startsWith(u"/memberStockAlias/")
        || path.startsWith(u"/memberStockPickPlan/") || path.startsWith(u"/keypoint/") || path == u"/todoRecord/queryList";
}

// Why a member store refuses a session id: none at all, or one that no login issued (or one
// that has ended); nothing for a live session. A kicked-out id is told so by the gate over this.
std::optional<std::pair<int, QString>> storeRefusal(const SessionTable& sessions, const QString& sid)
{
    if (sid.isEmpty())
        return std::pair{kNoSessionCode, noSessionText()};
    if (!sessions.contains(sid))
        return std::pair{kSessionTimedOutCode, timedOutText()};
    return std::nullopt;
}
} // namespace

void installSessionGate(BackendServer& server)
{
    SocketService& sockets = server.sockets();
    SessionTable& sessions = server.sessions();
    for (int type : kMemberRequests) {
        const SocketService::Handler inner = sockets.handler(type);
        if (!inner)
            continue;
        sockets.registerHandler(type, [&sessions, type, inner](const SocketService::Request& r) {
            const auto why = storeRefusal(sessions, r.envelope ? QString::fromStdString(r.envelope->sid()) : QString());
            if (!why)
                return inner(r);
            qCInfo(lcSessionGate) << "member request" << type << "without a member session refused";
            SocketService::Answer refused;
            refused.code = why->first;
            refused.message = why->second;
            return refused;
        });
    }
    // A kicked-out session's requests, whatever they ask (the init of a connection excepted, so
    // that the terminal hears the answers it reacts to).
    for (int type : sockets.handlerTypes()) {
        if (type == SocketInitRequestMsgType)
            continue;
        const SocketService::Handler inner = sockets.handler(type);
        sockets.registerHandler(type, [&sessions, type, inner](const SocketService::Request& r) {
            if (!r.envelope || !sessions.isKickedOut(QString::fromStdString(r.envelope->sid())))
                return inner(r);
            qCInfo(lcSessionGate) << "request" << type << "of a kicked-out session refused";
            SocketService::Answer refused;
            refused.code = kKickedOutCode;
            refused.message = kickedOutText();
            return refused;
        });
    }
    HttpsService& https = server.https();
    // The member stores first, so that the kicked-out check over them answers a kicked-out id.
    for (const QString& path : https.signedPaths()) {
        if (!isMemberPath(path))
            continue;
        const HttpsService::SignedHandler inner = https.signedEndpoint(path);
        https.addSignedEndpoint(path, [&sessions, path, inner](const SignedRequest& r) {
            const auto why = storeRefusal(sessions, r.sid());
            if (!why)
                return inner(r);
            qCInfo(lcSessionGate).noquote() << "member call" << path << "without a member session refused";
            HttpsService::Answer refused;
            refused.respCode = QString::number(why->first);
            refused.respMsg = why->second;
            return refused;
        });
    }
    for (const QString& path : https.signedPaths()) {
        // The login and its steps stay open: a kicked-out terminal may log in again.
        if (path.startsWith(u"/passport/"))
            continue;
        const HttpsService::SignedHandler inner = https.signedEndpoint(path);
        https.addSignedEndpoint(path, [&sessions, path, inner](const SignedRequest& r) {
            if (!sessions.isKickedOut(r.sid()))
                return inner(r);
            qCInfo(lcSessionGate).noquote() << "call" << path << "of a kicked-out session refused";
            HttpsService::Answer refused;
            refused.respCode = QString::number(kKickedOutCode);
            refused.respMsg = kickedOutText();
            return refused;
        });
    }
}

void kickOutOtherSessions(BackendServer& server, const QString& memberId, const QString& keptSid)
{
    for (const QString& sid : server.sessions().kickOthers(memberId, keptSid)) {
        MemberSessionKickedNotify notify;
        notify.set_from("pc");
        const int reached = server.sockets().sendPushToSession(sid, MemberSessionKickedNotifyMsgType, &notify);
        qCInfo(lcSessionGate) << "member" << memberId << "logged in anew: an earlier session ended," << reached
                              << "connection(s) told";
    }
}

} // namespace backend
