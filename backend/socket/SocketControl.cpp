#include "backend/socket/SocketControl.h"

#include "backend/https/LoopShare.h"
#include "backend/https/LoopWatch.h"

#include "backend/control/ControlService.h"
#include "backend/control/ServedSid.h"
#include "proto/QVMessageTable.h"
#include "backend/socket/RequestRates.h"
#include "backend/socket/SocketService.h"

#include <google/protobuf/util/json_util.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace backend {

namespace {
HttpReply ok(QJsonObject extra = {})
{
    extra.insert(QStringLiteral("ok"), true);
    return HttpReply::json(extra);
}

HttpReply failure(const QString& why)
{
    return HttpReply::json({{QStringLiteral("error"), why}}, 400);
}

// A catalogue message of the named class filled from the JSON form of its fields.
std::shared_ptr<google::protobuf::Message> messageFromJson(const QString& type, const QJsonObject& fields, QString* why)
{
    auto message = qv::QVMessageTable::newMessage(type.toStdString());
    if (!message) {
        *why = QStringLiteral("unknown message class: %1").arg(type);
        return nullptr;
    }
    const std::string json = QJsonDocument(fields).toJson(QJsonDocument::Compact).toStdString();
    const auto status = google::protobuf::util::JsonStringToMessage(json, message.get());
    if (!status.ok()) {
        *why = QStringLiteral("payload does not fit %1: %2").arg(type, QString::fromStdString(status.ToString()));
        return nullptr;
    }
    return std::shared_ptr<google::protobuf::Message>(std::move(message));
}

int channelOf(const QJsonObject& o)
{
    return o.contains(u"channel") ? o.value(u"channel").toInt() : -1;
}
} // namespace

void registerSocketControl(ControlService& control, SocketService& sockets)
{
    // The counter lives as long as the routes that read it (the control service's).
    auto rates = std::make_shared<RequestRates>();
    sockets.setRequestObserver([rates](int channel, const PBRequest& request) { rates->count(channel, request); });
    control.route("GET", QStringLiteral("/socket/rates"), [rates](const QHttpServerRequest&) {
        return HttpReply::json(rates->snapshot());
    });
    // What the clients hold of the socket ports' budgets: {"bufferedBytes": {address: bytes},
    // "refusedConnections": n, "evictedConnections": n (closed to make room for newer ones),
    // "delayedHandshakes": n, "reconnectHandshakes": n (those of them
    // started as reconnects; every TLS port), "failedHandshakes": n (failed or timed out on the
    // handshake threads), "stalledHandshakes": n (held by /tls/stall-handshakes now), "loopGap":
    // the event loop's late turns (LoopWatch::figures, when the program watches them),
    // "membersFirst": n (times a member's request waiting to be read ended or put off the
    // strangers' work at the loop)}.
    control.route("GET", QStringLiteral("/socket/budgets"), [&sockets](const QHttpServerRequest&) {
        const HandshakePace* pace = HandshakePace::made();
        HandshakeThreads* threads = HandshakeThreads::made();
        return HttpReply::json({{QStringLiteral("bufferedBytes"), sockets.bufferedBytesPerAddress()},
                                {QStringLiteral("refusedConnections"), sockets.refusedConnections()},
                                {QStringLiteral("evictedConnections"), sockets.evictedConnections()},
                                {QStringLiteral("delayedHandshakes"), pace ? pace->delayed() : 0},
                                {QStringLiteral("reconnectHandshakes"), pace ? pace->reconnects() : 0},
                                {QStringLiteral("failedHandshakes"), threads ? threads->failed() : 0},
                                {QStringLiteral("stalledHandshakes"), threads ? threads->stalledNow() : 0},
                                {QStringLiteral("loopGap"), LoopWatch::figures()},
                                {QStringLiteral("membersFirst"), double(LoopShare::instance().members().found())}});
    });
    // The event loop's late turns counted anew from now (a measurement's start).
    control.route("POST", QStringLiteral("/loop/watch-reset"), [](const QHttpServerRequest&) {
        LoopWatch::reset();
        return ok();
    });
    // {"stall": true}: every TLS handshake of a client without a member session on its address
    // from now on (every port) waits, where it runs (a handshake thread or the loop), until
    // {"stall": false} or HandshakeThreads::kStallMaxMs: a handshake slow on a starved processor.
    control.route("POST", QStringLiteral("/tls/stall-handshakes"), [](const QHttpServerRequest& r) {
        HandshakeThreads::instance().setStalled(ControlService::body(r).value(u"stall").toBool(true));
        return ok();
    });
    control.route("GET", QStringLiteral("/socket/requests"), [&sockets](const QHttpServerRequest&) {
        // The log keeps what the terminal sent; the session ids in it are served as stand-ins,
        // password ciphers and second-factor values not at all.
        return HttpReply::json({{QStringLiteral("requests"),
                                 withServedSecrets(withServedSids(QJsonValue(sockets.recentRequests())))},
                                {QStringLiteral("heartbeats"), sockets.heartbeatCounts()}});
    });
    control.route("GET", QStringLiteral("/socket/unhandled"), [&sockets](const QHttpServerRequest&) {
        return HttpReply::json(sockets.unhandledRequests());
    });
    control.route("POST", QStringLiteral("/socket/requests/clear"), [&sockets](const QHttpServerRequest&) {
        sockets.clearLog();
        return ok();
    });
    control.route("POST", QStringLiteral("/socket/next-code"), [&sockets](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        if (!o.contains(u"code"))
            return failure(QStringLiteral("code missing"));
        sockets.setNextCode(channelOf(o), o.contains(u"requestMsgType") ? o.value(u"requestMsgType").toInt() : -1,
                            o.value(u"code").toInt(), o.value(u"message").toString());
        return ok();
    });
    control.route("POST", QStringLiteral("/socket/stall"), [&sockets](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        sockets.setStalled(channelOf(o), o.value(u"stall").toBool(true));
        return ok();
    });
    // A test's way to make an answer come after those asked for later. Refused while the back end
    // holds requests of its own (the market being made), which only its own release may answer.
    auto ownHold = std::make_shared<bool>(false);
    control.route("POST", QStringLiteral("/socket/hold"), [&sockets, ownHold](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        QSet<int> types;
        for (const QJsonValue& t : o.value(u"requestMsgTypes").toArray())
            types.insert(t.toInt());
        if (types.isEmpty())
            return failure(QStringLiteral("requestMsgTypes missing"));
        if (sockets.holding())
            return failure(QStringLiteral("requests are held already"));
        const int channel = channelOf(o);
        sockets.holdRequests([channel, types](int c, int type) { return (channel < 0 || c == channel) && types.contains(type); });
        *ownHold = true;
        return ok();
    });
    control.route("GET", QStringLiteral("/socket/held"), [&sockets](const QHttpServerRequest&) {
        return ok({{QStringLiteral("held"), int(sockets.heldRequests())}});
    });
    control.route("POST", QStringLiteral("/socket/release"), [&sockets, ownHold](const QHttpServerRequest&) {
        if (!*ownHold || !sockets.holding())
            return failure(QStringLiteral("no hold of /socket/hold in force"));
        *ownHold = false;
        sockets.releaseHeld();
        return ok();
    });
    control.route("POST", QStringLiteral("/socket/push"), [&sockets](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        const int channel = channelOf(o);
        if (channel < 0 || channel > 2 || !o.contains(u"notifyMsgType"))
            return failure(QStringLiteral("channel and notifyMsgType needed"));
        std::shared_ptr<google::protobuf::Message> payload;
        if (o.contains(u"payloadType")) {
            QString why;
            payload = messageFromJson(o.value(u"payloadType").toString(), o.value(u"payload").toObject(), &why);
            if (!payload)
                return failure(why);
        }
        const int n = sockets.sendPush(channel, o.value(u"notifyMsgType").toInt(), payload.get());
        return ok({{QStringLiteral("clients"), n}});
    });
    control.route("POST", QStringLiteral("/socket/raw"), [&sockets](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        const int channel = channelOf(o);
        if (channel < 0 || channel > 2)
            return failure(QStringLiteral("channel needed"));
        const int n = sockets.sendRaw(channel, QByteArray::fromHex(o.value(u"hex").toString().toLatin1()));
        return ok({{QStringLiteral("clients"), n}});
    });
    control.route("POST", QStringLiteral("/socket/answer"), [&sockets](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        if (!o.contains(u"requestMsgType"))
            return failure(QStringLiteral("requestMsgType missing"));
        SocketService::Answer answer;
        answer.code = o.value(u"code").toInt();
        answer.message = o.value(u"message").toString();
        if (o.contains(u"payloadType")) {
            QString why;
            answer.payload = messageFromJson(o.value(u"payloadType").toString(), o.value(u"payload").toObject(), &why);
            if (!answer.payload)
                return failure(why);
        }
        sockets.registerHandler(o.value(u"requestMsgType").toInt(),
                                [answer](const SocketService::Request&) { return answer; });
        return ok();
    });
    control.route("POST", QStringLiteral("/socket/compress"), [&sockets](const QHttpServerRequest& r) {
        sockets.setCompressAnswers(ControlService::body(r).value(u"compress").toBool(true));
        return ok();
    });
}

} // namespace backend
