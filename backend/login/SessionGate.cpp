#include "backend/login/SessionGate.h"

#include "backend/BackendServer.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"

#include <QLoggingCategory>

namespace backend {

namespace {
Q_LOGGING_CATEGORY(lcSessionGate, "backend.session")

const QString& noSessionText()
{
    static const QString text = QStringLiteral("请先登录");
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
};

const QString& kickedOutText()
{
    static const QString text = QStringLiteral("您的账号已在别的终端登录");
    return text;
}

bool isMemberPath(const QString& path)
{
    return path.startsWith(u"/memberpref/") || path.startsWith(u"/memberStockAlias/") || path == u"/todoRecord/queryList";
}
} // namespace

void installSessionGate(BackendServer& server)
{
    SocketService& sockets = server.sockets();
    for (int type : kMemberRequests) {
        const SocketService::Handler inner = sockets.handler(type);
        if (!inner)
            continue;
        sockets.registerHandler(type, [type, inner](const SocketService::Request& r) {
            if (r.envelope && !r.envelope->sid().empty())
                return inner(r);
            qCInfo(lcSessionGate) << "member request" << type << "without a session refused";
            SocketService::Answer refused;
            refused.code = kNoSessionCode;
            refused.message = noSessionText();
            return refused;
        });
    }
    // A kicked-out session's requests, whatever they ask (the init of a connection excepted, so
    // that the terminal hears the answers it reacts to).
    SessionTable& sessions = server.sessions();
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
    for (const QString& path : https.signedPaths()) {
        if (!isMemberPath(path))
            continue;
        const HttpsService::SignedHandler inner = https.signedEndpoint(path);
        https.addSignedEndpoint(path, [path, inner](const SignedRequest& r) {
            if (!r.sid().isEmpty())
                return inner(r);
            qCInfo(lcSessionGate).noquote() << "member call" << path << "without a session refused";
            HttpsService::Answer refused;
            refused.respCode = QString::number(kNoSessionCode);
            refused.respMsg = noSessionText();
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
