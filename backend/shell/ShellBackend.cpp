/*
 * Wires the shell's socket requests, two signed HTTPS endpoints and the control routes that steer
 * them into a BackendServer. The handlers share one ShellState, so a value written by a control
 * route shows in the next answer that reads it. Socket requests are counted in that state, while
 * the HTTPS counts are asked of the HttpsService when the state is read. Notices are stored as
 * posted and put into the client's language only when answered.
 */
#include "backend/shell/ShellBackend.h"

#include "backend/BackendServer.h"
#include "backend/ccass/CcassParticipants.h"
#include "backend/control/ControlService.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/https/HttpsService.h"
#include "backend/shell/MessageBook.h"
#include "backend/socket/SocketService.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>

namespace backend {

namespace {

// Held through a shared_ptr that the handlers copy, so it lives on after installShellBackend
// returns. The four query counters start at 0 and are only ever raised.
struct ShellState {
    int levelQueries = 0;
    int unreadQueries = 0;
    int participantQueries = 0;
    int pageQueries = 0;
    QJsonObject lastPage; // {"type", "offset", "limit"} of the latest request 12
    // Null until installShellBackend fills it. The handlers use it without a test, so it must be
    // set before the first request is served.
    std::unique_ptr<MessageBook> book;
    // The notice of advertising position "263" ("/pdp/ad/images"); an empty object: none.
    QJsonObject notice;
    // The update offer of "/app/config/update-check": "none", "optional" or "forced", its version.
    QString updateKind = QStringLiteral("none");
    // Kept while nothing is offered: a later "optional" without a version offers the one set last.
    QString updateVersion = QStringLiteral("9.9.0");
    int updateFailures = 0; // answers still to refuse with "9999"
};

// Each path both registers its endpoint and looks up its request count for /shell/state, so the
// two uses must stay the same text.
constexpr const char* kNoticePath = "/pdp/ad/images";
constexpr const char* kUpdatePath = "/app/config/update-check";

// The notice the broker shows on the stock page until the control endpoint changes it: open from
// a day ago (seconds) for thirty days (milliseconds, as the advertising service writes them).
QJsonObject defaultNotice()
{
    // The window is counted from the moment of the call. With now = 1700000000, beginTime is
    // "1699913600" and endTime is "1702592000000". Two calls can therefore differ in their times,
    // though not in their texts.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    return {{QStringLiteral("id"), 17},
            {QStringLiteral("title"), QString::fromUtf8("关于年末港股通交易安排及结算时间调整的公告")},
            {QString::fromUtf8("content"),
             QString::fromUtf8("受年末假期影响，港股通将于12月24日下午暂停交易，12月25日至26日休市。"
                               "期间买入的股份将顺延交收，请留意资金安排。详见交易日历。")},
            {QStringLiteral("highLight"), QString::fromUtf8("交易日历")},
            {QStringLiteral("redirectUrl"), QStringLiteral("https://www.example.com/calendar")},
            {QStringLiteral("highLightPopUp"), true},
            {QStringLiteral("positionId"), QStringLiteral("263")},
            {QStringLiteral("beginTime"), QString::number(now - 86400)},
            {QStringLiteral("endTime"), QString::number((now + 30 * 86400) * 1000)}};
}

// The default notice's texts in the client's language ("lang" of the signed request: "zh_CN",
// "zh_HK" or "en_US"); a text the control endpoint replaced is answered as it was set.
QJsonObject noticeInLanguage(QJsonObject notice, const QString& lang)
{
    // Simplified Chinese is what the notice is stored in, so "zh_CN" needs no change, and an empty
    // or unknown language gets the same.
    if (lang != u"en_US" && lang != u"zh_HK")
        return notice;
    const bool english = lang == u"en_US";
    const QJsonObject chinese = defaultNotice();
    // Each highLight phrase stands word for word in the content of its own language. Change the
    // two together.
    const struct {
        const char* key;
        const char* english;
        const char* traditional;
    } texts[] = {
        {"title", "Year-end Stock Connect trading arrangements and settlement time changes",
         "關於年末港股通交易安排及結算時間調整的公告"},
        {"content",
         "Owing to the year-end holidays, Stock Connect trading pauses on the afternoon of 24 December "
         "and is closed from 25 to 26 December. Shares bought in this period settle later; please plan "
         "your funds. See the trading calendar for details.",
         "受年末假期影響，港股通將於12月24日下午暫停交易，12月25日至26日休市。"
         "期間買入的股份將順延交收，請留意資金安排。詳見交易日曆。"},
        {"highLight", "trading calendar", "交易日曆"},
    };
    for (const auto& t : texts) {
        const QString key = QString::fromLatin1(t.key);
        // A text still equal to the default was not replaced, so it may be translated. After a
        // POST that sets only the title, an "en_US" client gets that title as posted, with the
        // English content and highLight.
        if (notice.value(key) == chinese.value(key))
            notice.insert(key, QString::fromUtf8(english ? t.english : t.traditional));
    }
    return notice;
}

// All six keys are present whether or not there is an offer; without one the flags are false and
// the texts empty. "optional" sets only "update", while "forced" sets "enforce" as well. With
// version "9.9.0" the title reads "新版本 9.9.0" and the download name ends in "terminal-9.9.0.dmg".
QJsonObject updatePatch(const ShellState& s)
{
    const bool offered = s.updateKind == u"optional" || s.updateKind == u"forced";
    QJsonObject patch{{QStringLiteral("update"), offered},
                      {QStringLiteral("enforce"), s.updateKind == u"forced"},
                      {QStringLiteral("version"), offered ? s.updateVersion : QString()},
                      {QStringLiteral("title"), offered ? QString::fromUtf8("新版本 %1").arg(s.updateVersion) : QString()},
                      {QStringLiteral("content"),
                       offered ? QString::fromUtf8("1. 行情图表绘制更流畅；\n2. 修复若干已知问题。") : QString()},
                      {QStringLiteral("downloadUrl"),
                       offered ? QStringLiteral("https://download.example.com/terminal-%1.dmg").arg(s.updateVersion)
                               : QString()}};
    return patch;
}

// "ok" is inserted last, so it is true even if the extra fields bring an "ok" of their own.
HttpReply okReply(QJsonObject extra = {})
{
    extra.insert(QStringLiteral("ok"), true);
    return HttpReply::json(extra);
}

// A request without an envelope gives an empty sid instead of a null dereference.
QString sidOf(const SocketService::Request& r)
{
    return r.envelope ? QString::fromStdString(r.envelope->sid()) : QString();
}

} // namespace

void installShellBackend(BackendServer& server)
{
    auto state = std::make_shared<ShellState>();
    SocketService& sockets = server.sockets();
    // The handlers keep this bare pointer, so the server must outlive them.
    BackendServer* srv = &server;

    sockets.registerHandler(Lv2QueryRequestMsgType, [srv, state](const SocketService::Request& r) {
        ++state->levelQueries;
        QString level = QStringLiteral("BMP");
        // Looked up at each request, so the entitlement service may be installed after this
        // function has run. Without the service, or without a text under "real" /
        // "newHKPermission", the level stays "BMP".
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

    // The message centre: the unread counts (11) and the pages (12) of the member's messages.
    state->book = std::make_unique<MessageBook>(server);
    state->notice = defaultNotice();
    // A session that belongs to no member is keyed by its sid, so it still has counts and pages of
    // its own.
    auto memberOf = [srv](const SocketService::Request& r) {
        const QString sid = sidOf(r);
        const QString member = srv->sessions().memberOf(sid);
        return member.isEmpty() ? sid : member;
    };
    sockets.registerHandler(MsgRecordUnreadCountRequestMsgType, [state, memberOf](const SocketService::Request& r) {
        ++state->unreadQueries;
        // Asking for the counts leaves them as they are; they go down when a page is read. A key
        // missing from the object is answered as 0.
        const QJsonObject counts = state->book->unread(memberOf(r));
        auto answer = std::make_shared<MsgRecordUnreadCountResponse>();
        answer->set_sys(counts.value(u"sys").toInt());
        answer->set_personal(counts.value(u"personal").toInt());
        answer->set_stockdeliverremind(counts.value(u"stockDeliverRemind").toInt());
        answer->set_stockremind(counts.value(u"stockRemind").toInt());
        // The risk count is accepted under either spelling of its key. If both are present they
        // add up: 2 and 1 are answered as 3.
        answer->set_riskremind(counts.value(u"RiskRemind").toInt() + counts.value(u"riskRemind").toInt());
        SocketService::Answer a;
        a.payload = answer;
        return a;
    });
    sockets.registerHandler(MsgRecordListRequestMsgType, [state, memberOf, srv](const SocketService::Request& r) {
        ++state->pageQueries;
        MsgRecordListRequest req;
        SocketService::Answer a;
        // The envelope is tested first because the payload is read through it, and UnpackTo fails
        // when the payload holds another message type. Offset may be 0; limit runs from 1 to 500.
        // A refused request still counts in pageQueries, but it leaves lastPage unchanged and
        // never reaches the book, so no unread count moves.
        if (!r.envelope || !r.envelope->payload().UnpackTo(&req) || req.offset() < 0 || req.limit() <= 0
            || req.limit() > 500) {
            a.code = 10001;
            a.message = QString::fromUtf8("参数错误");
            return a;
        }
        state->lastPage = {{QStringLiteral("type"), req.type()},
                           {QStringLiteral("offset"), req.offset()},
                           {QStringLiteral("limit"), req.limit()}};
        auto answer = std::make_shared<MsgRecordListResponse>();
        const QString language = srv->sockets().languageOf(r.socket);
        // page() also lowers the unread counts, so it must run just once per request. As the range
        // of this loop it is evaluated a single time.
        for (const MessageBook::Message& m : state->book->page(memberOf(r), req.type(), req.offset(), req.limit(), language)) {
            InternalMsg* msg = answer->add_data();
            msg->set_title(m.title.toStdString());
            msg->set_content(m.content.toStdString());
            msg->set_publishtime(m.publishTime.toStdString());
            // mutable_attribute() creates the sub-message when first touched, so it is left alone
            // for messages without a stock; otherwise they would carry an empty attribute.
            if (!m.stockCode.isEmpty()) {
                msg->mutable_attribute()->set_stockcode(m.stockCode.toStdString());
                msg->mutable_attribute()->set_stockname(m.stockName.toStdString());
                msg->mutable_attribute()->set_datatype(m.dataType.toStdString());
            }
        }
        a.payload = answer;
        return a;
    });

    // The notice banner of the stock page (advertising position "263") and the update check.
    HttpsService& https = server.https();
    // Answers an empty list, not an error, when the notice was cleared or another position is
    // asked for. positionId has to be a JSON string: toString() of the number 263 is empty and
    // would not match.
    https.addSignedEndpoint(QString::fromLatin1(kNoticePath), [state](const SignedRequest& r) {
        HttpsService::Answer a;
        QJsonArray list;
        if (!state->notice.isEmpty() && r.buzz.value(u"positionId").toString() == u"263")
            list.append(noticeInLanguage(state->notice, r.base.value(u"lang").toString()));
        a.data = list;
        return a;
    });
    https.addSignedEndpoint(QString::fromLatin1(kUpdatePath), [state](const SignedRequest&) {
        HttpsService::Answer a;
        // With failures set to 2, the next two checks are refused and the third gets the patch.
        if (state->updateFailures > 0) {
            --state->updateFailures;
            a.respCode = QStringLiteral("9999");
            a.respMsg = QString::fromUtf8("系统繁忙");
            return a;
        }
        // The offer travels in extra under its own "patch" key, not in data as the notices do.
        a.extra.insert(QStringLiteral("patch"), updatePatch(*state));
        return a;
    });

    sockets.registerHandler(AllBrokerCodeNameListRequestMsgType, [state](const SocketService::Request&) {
        ++state->participantQueries;
        auto answer = std::make_shared<AllBrokerCodeNameListResponse>();
        ccass::fillDirectory(answer.get());
        SocketService::Answer a;
        a.payload = answer;
        return a;
    });

    ControlService& control = server.control();
    control.route("POST", QStringLiteral("/shell/unread"), [state](const QHttpServerRequest& r) {
        // take() removes memberId, so that only the counts are left in the object handed to the
        // book.
        QJsonObject o = ControlService::body(r);
        const QString member = o.take(QStringLiteral("memberId")).toString();
        state->book->setUnread(member, o);
        return okReply();
    });
    control.route("POST", QStringLiteral("/shell/notice"), [state](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        // "clear" wins over any other field in the body.
        if (o.value(u"clear").toBool()) {
            state->notice = {};
            return okReply();
        }
        // Starts from the default notice, not the current one, so fields set by an earlier POST
        // are dropped. {"id":18} gives the default texts under id 18 with a new time window, and
        // an empty object brings the default back.
        QJsonObject notice = defaultNotice();
        for (auto it = o.begin(); it != o.end(); ++it)
            notice.insert(it.key(), it.value());
        state->notice = notice;
        return okReply();
    });
    control.route("POST", QStringLiteral("/shell/update"), [state](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        const QString kind = o.value(u"kind").toString(QStringLiteral("none"));
        // Tested before anything is stored, so a refused body leaves the former offer in force.
        if (kind != u"none" && kind != u"optional" && kind != u"forced")
            return HttpReply::json({{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("kind")}});
        // A body without "kind" counts as "none", so {"failures":2} also withdraws a standing
        // offer.
        state->updateKind = kind;
        if (o.contains(u"version"))
            state->updateVersion = o.value(u"version").toString();
        // Set on every accepted call: leaving "failures" out cancels refusals still pending.
        state->updateFailures = o.value(u"failures").toInt();
        return okReply();
    });
    // The reference capture binds to the server's own HttpsService, not to the local name, so it
    // holds after this function returns for as long as the server lives.
    control.route("GET", QStringLiteral("/shell/state"), [state, &https](const QHttpServerRequest&) {
        return okReply({{QStringLiteral("levelQueries"), state->levelQueries},
                        {QStringLiteral("unreadQueries"), state->unreadQueries},
                        {QStringLiteral("participantQueries"), state->participantQueries},
                        {QStringLiteral("pageQueries"), state->pageQueries},
                        {QStringLiteral("lastPage"), state->lastPage},
                        {QStringLiteral("noticeQueries"), https.requestCount(QString::fromLatin1(kNoticePath))},
                        {QStringLiteral("updateQueries"), https.requestCount(QString::fromLatin1(kUpdatePath))}});
    });
}

} // namespace backend
