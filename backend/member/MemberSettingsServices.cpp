/*
 * Answers the socket requests that change or read a member's settings, and adds control routes
 * that seed and show the same data. The constructor registers all handlers, and each one turns the
 * request's session id into a member key before it touches a store. Preferences live in
 * MemberServices, which also decides whether a write is allowed; the notice option, alert switches
 * and conditional-order settings are kept in maps here. Reading one of those three for a member
 * who never set it yields a default and stores nothing.
 */
#include "backend/member/MemberSettingsServices.h"

#include "backend/BackendServer.h"
#include "backend/member/MemberServices.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <QJsonObject>

namespace backend {

namespace {

// Request numbers on the socket service. The read that belongs to 83 is request 84, which
// MemberServices registers over the same preference store.
constexpr int kPrefSet = 83;
constexpr int kAlertSettingsSet = 109;
constexpr int kAlertSettingsGet = 110;
constexpr int kNotifySet = 116;
constexpr int kNotifyGet = 117;
constexpr int kCondConfigSet = 171;
constexpr int kCondConfigGet = 172;
// What a member who never chose gets: notices of both logins and executed trades.
constexpr int kDefaultNotifyOption = 3;

// For requests whose payload is absent or of another type: code 1 and no payload. A readable
// request with an unacceptable value gets boolAnswer(false) instead.
SocketService::Answer refusedAnswer(const QString& why)
{
    qWarning().noquote() << "member settings request refused:" << why;
    SocketService::Answer a;
    a.code = 1;
    a.message = why;
    return a;
}

// Success false still travels as an ordinary answer: the callers leave its code alone, so a client
// has to look at the payload to see that a value was not taken.
std::shared_ptr<CommonBoolResponse> boolAnswer(bool success)
{
    auto out = std::make_shared<CommonBoolResponse>();
    out->set_success(success);
    return out;
}

// The two-way reads 110, 117 and 172 do not check the envelope themselves; without one they look
// up the key of an empty session id.
QString sidOf(const SocketService::Request& r)
{
    return r.envelope ? QString::fromStdString(r.envelope->sid()) : QString();
}

// A switch as stored: "1" or "0"; anything else is not a setting.
bool isSwitch(const std::string& v)
{
    return v == "0" || v == "1";
}

// The switches stay text ("0" or "1") in the JSON, whereas condJson writes numbers. The names in
// both match those the /member/settings route accepts, so its answer can be posted back as a seed.
QJsonObject alertJson(const MemberSettingsServices::AlertSettings& s)
{
    return {{QStringLiteral("isTooltip"), s.isTooltip},
            {QStringLiteral("isSound"), s.isSound},
            {QStringLiteral("isAppRemind"), s.isAppRemind}};
}

QJsonObject condJson(const MemberSettingsServices::CondConfig& c)
{
    return {{QStringLiteral("dynamicAsk"), c.dynamicAsk},
            {QStringLiteral("dynamicSell"), c.dynamicSell},
            {QStringLiteral("dynamicSellProfitLoss"), c.dynamicSellProfitLoss}};
}

} // namespace

// MemberServices passes itself as both prefs and parent, so the store referred to here belongs to
// the object that owns this one.
MemberSettingsServices::MemberSettingsServices(BackendServer& server, MemberServices& prefs, QObject* parent)
    : QObject(parent), m_server(server), m_prefs(prefs)
{
    registerSockets();
    registerControl();
}

// The maps are keyed by this and not by the raw session id, as the preference store in
// MemberServices is.
QString MemberSettingsServices::memberKey(const QString& sid) const
{
    return m_server.sessions().memberKey(sid);
}

void MemberSettingsServices::registerSockets()
{
    SocketService& sockets = m_server.sockets();

    // One member preference written; the answer says whether it was taken.
    sockets.registerHandler(kPrefSet, [this](const SocketService::Request& r) {
        MemberPrefSetRequest req;
        if (!r.envelope || !r.envelope->payload().UnpackTo(&req))
            return refusedAnswer(QStringLiteral("83 without MemberPrefSetRequest"));
        SocketService::Answer a;
        // A type left out of the message reads as 0 in protobuf, so it is turned down here along
        // with negative ones.
        if (req.preftype() <= 0) {
            a.payload = boolAnswer(false);
            return a;
        }
        const QString value = QString::fromStdString(req.prefvalue());
        // This has to come before the insert, because mayWritePref compares the new value with the
        // stored one. For type 26, whose default is "1", a new member may write "1" at once, but
        // "0" needs an accepted one-time code; were it stored first, the two would be equal and
        // the check would pass.
        if (!m_prefs.mayWritePref(sidOf(r), req.preftype(), value)) {
            a.payload = boolAnswer(false);
            return a;
        }
        // prefsOf returns a reference into the shared store, so request 84 and the HTTPS
        // preference queries see the value from now on.
        m_prefs.prefsOf(sidOf(r)).insert(req.preftype(), value);
        a.payload = boolAnswer(true);
        return a;
    });

    sockets.registerHandler(kNotifySet, [this](const SocketService::Request& r) {
        MemberNotifyAgreementSetRequest req;
        if (!r.envelope || !r.envelope->payload().UnpackTo(&req))
            return refusedAnswer(QStringLiteral("116 without MemberNotifyAgreementSetRequest"));
        SocketService::Answer a;
        const int option = req.notifyoption();
        // Only the three offered options are kept.
        if (option < 1 || option > 3) {
            // An option such as 0 or 4 leaves the member's earlier choice as it was.
            a.payload = boolAnswer(false);
            return a;
        }
        m_notifyOption.insert(memberKey(sidOf(r)), option);
        a.payload = boolAnswer(true);
        return a;
    });

    sockets.registerHandler(kNotifyGet, [this](const SocketService::Request& r) {
        auto out = std::make_shared<MemberNotifyAgreementResponse>();
        // The fallback 3 is only answered, not stored, so the member still counts as having made
        // no choice.
        out->set_notifyoption(m_notifyOption.value(memberKey(sidOf(r)), kDefaultNotifyOption));
        SocketService::Answer a;
        a.payload = out;
        return a;
    });

    // The alert delivery settings: a set keeps all three switches or none.
    sockets.registerHandler(kAlertSettingsSet, [this](const SocketService::Request& r) {
        StockRemindSettingSetRequest req;
        if (!r.envelope || !r.envelope->payload().UnpackTo(&req))
            return refusedAnswer(QStringLiteral("109 without StockRemindSettingSetRequest"));
        SocketService::Answer a;
        // An omitted switch arrives as an empty string and fails isSwitch, so a partly filled
        // request changes nothing.
        if (!isSwitch(req.istooltip()) || !isSwitch(req.issound()) || !isSwitch(req.isappremind())) {
            a.payload = boolAnswer(false);
            return a;
        }
        m_alertSettings.insert(memberKey(sidOf(r)),
                               AlertSettings{QString::fromStdString(req.istooltip()), QString::fromStdString(req.issound()),
                                             QString::fromStdString(req.isappremind())});
        a.payload = boolAnswer(true);
        return a;
    });

    sockets.registerHandler(kAlertSettingsGet, [this](const SocketService::Request& r) {
        // For a member without an entry, value() gives a freshly built AlertSettings, whose
        // initial values become the answer.
        const AlertSettings s = m_alertSettings.value(memberKey(sidOf(r)));
        auto out = std::make_shared<StockRemindSettingResponse>();
        out->set_istooltip(s.isTooltip.toStdString());
        out->set_issound(s.isSound.toStdString());
        out->set_isappremind(s.isAppRemind.toStdString());
        SocketService::Answer a;
        a.payload = out;
        return a;
    });

    sockets.registerHandler(kCondConfigSet, [this](const SocketService::Request& r) {
        StockCondOrderConfigSetRequest req;
        if (!r.envelope || !r.envelope->payload().UnpackTo(&req))
            return refusedAnswer(QStringLiteral("171 without StockCondOrderConfigSetRequest"));
        const StockCondProfitLossConfigVo& vo = req.configvo();
        // The whole configuration is replaced, and a field the request leaves out is stored with
        // its protobuf default. The three values are passed by position, so their order must
        // follow CondConfig.
        m_condConfig.insert(memberKey(sidOf(r)), CondConfig{vo.dynamicask(), vo.dynamicsell(), vo.dynamicsellprofitloss()});
        SocketService::Answer a;
        a.payload = boolAnswer(true);
        return a;
    });

    sockets.registerHandler(kCondConfigGet, [this](const SocketService::Request& r) {
        const CondConfig c = m_condConfig.value(memberKey(sidOf(r)));
        auto out = std::make_shared<StockCondOrderConfigGetResponse>();
        // mutable_configvo creates the nested message inside out, which keeps ownership, so the
        // answer carries a configuration even for a member who has set none.
        StockCondProfitLossConfigVo* vo = out->mutable_configvo();
        vo->set_dynamicask(c.dynamicAsk);
        vo->set_dynamicsell(c.dynamicSell);
        vo->set_dynamicsellprofitloss(c.dynamicSellProfitLoss);
        SocketService::Answer a;
        a.payload = out;
        return a;
    });
}

void MemberSettingsServices::registerControl()
{
    ControlService& control = m_server.control();
    // {"sid": "..."}: the session's member preferences as stored, {"prefs": {"3": "30", ...}}.
    control.route("POST", QStringLiteral("/member/prefs/read"), [this](const QHttpServerRequest& req) {
        // Only values really written appear, not the built-in defaults: a new member gives an
        // empty "prefs" object. prefsOf also creates the member's empty entry if there was none.
        const QHash<int, QString>& prefs = m_prefs.prefsOf(ControlService::body(req).value(u"sid").toString());
        QJsonObject out;
        for (auto it = prefs.cbegin(); it != prefs.cend(); ++it)
            out.insert(QString::number(it.key()), it.value());
        return HttpReply::json({{QStringLiteral("prefs"), out}});
    });
    // {"sid": "...", "notifyOption": 2, "condConfig": {"dynamicAsk": 1, ...}, "alertSettings":
    // {"isSound": "0", ...}}: seeds what is given, then answers what the member has:
    // {"notifyOption": n, "condConfig": {...}, "alertSettings": {...}}.
    control.route("POST", QStringLiteral("/member/settings"), [this](const QHttpServerRequest& req) {
        const QJsonObject o = ControlService::body(req);
        const QString key = memberKey(o.value(u"sid").toString());
        // Each part is written only if the body names it, so a body with just "sid" works as a
        // plain read.
        if (o.contains(u"notifyOption"))
            m_notifyOption.insert(key, o.value(u"notifyOption").toInt());
        if (o.contains(u"condConfig")) {
            const QJsonObject c = o.value(u"condConfig").toObject();
            // Unlike the alert switches below, this part is replaced whole: {"dynamicAsk": 1} over
            // a stored 2, 3, 1 leaves 1, 0, 0, since toInt gives 0 for a missing key.
            m_condConfig.insert(key, CondConfig{c.value(u"dynamicAsk").toInt(), c.value(u"dynamicSell").toInt(),
                                                c.value(u"dynamicSellProfitLoss").toInt()});
        }
        if (o.contains(u"alertSettings")) {
            const QJsonObject s = o.value(u"alertSettings").toObject();
            // Starting from the stored switches keeps those the body does not name: {"isSound":
            // "0"} changes the sound alone.
            AlertSettings stored = m_alertSettings.value(key);
            // Each JSON name is paired with the field it fills, so a further switch needs a pair
            // here and a line in alertJson. Values must be JSON text, because toString turns the
            // number 0 into an empty string.
            for (const auto& [name, field] : {std::pair{u"isTooltip", &AlertSettings::isTooltip},
                                              std::pair{u"isSound", &AlertSettings::isSound},
                                              std::pair{u"isAppRemind", &AlertSettings::isAppRemind}})
                if (s.contains(QStringView(name)))
                    stored.*field = s.value(QStringView(name)).toString();
            m_alertSettings.insert(key, stored);
        }
        // The maps are read again after the writes, so the answer shows the seeded values along
        // with defaults for what is still unset.
        return HttpReply::json({{QStringLiteral("notifyOption"), m_notifyOption.value(key, kDefaultNotifyOption)},
                                {QStringLiteral("condConfig"), condJson(m_condConfig.value(key))},
                                {QStringLiteral("alertSettings"), alertJson(m_alertSettings.value(key))}});
    });
}

} // namespace backend
