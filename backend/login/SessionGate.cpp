#include "backend/login/SessionGate.h"

#include "backend/BackendServer.h"
#include "proto/envelope.pb.h"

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
    HttpsService& https = server.https();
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

} // namespace backend
