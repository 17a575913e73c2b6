#include "backend/member/MemberServices.h"

#include "backend/BackendServer.h"
#include "backend/accounts/AccountStore.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/member/GraphIndexPrefs.h"
#include "backend/member/StockPickPlans.h"
#include "backend/member/MemberSettingsServices.h"
#include "backend/member/PanelTemplates.h"
#include "backend/member/QueriedPrefs.h"
#include "backend/member/RankingLists.h"
#include "backend/warrants/WarrantMarket.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "core/common/TextNumber.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace backend {

namespace {

using Answer = HttpsService::Answer;

// A change of the trade second factor without the one-time code that confirms it.
const QString kFactorChangeRefusedCode = QStringLiteral("20305");

Answer refused(const QString& code, const QString& why)
{
    qWarning().noquote() << "member request refused:" << why;
    Answer a;
    a.respCode = code;
    a.respMsg = why;
    return a;
}

// The built-in region list the server hands out; some values are numbers, as the real list has them.
QJsonArray regionList()
{
    struct Row {
        const char* alpha3;
        int common;
        const char* cn;
        const char* tc;
        const char* en;
        int tel;
        const char* telZf;
    };
    static const Row rows[] = {
        {"CHN", 1, "中国", "中國", "China", 86, "0086"},
        {"HKG", 0, "中国香港", "中國香港", "Hong Kong, China", 852, "0852"},
        {"MAC", 0, "中国澳门", "中國澳門", "Macao, China", 853, "0853"},
        {"TWN", 0, "中国台湾", "中國台灣", "Taiwan, China", 886, "0886"},
        {"SGP", 0, "新加坡", "新加坡", "Singapore", 65, "0065"},
        {"USA", 0, "美国", "美國", "United States", 1, "0001"},
        {"GBR", 0, "英国", "英國", "United Kingdom", 44, "0044"},
    };
    QJsonArray out;
    for (const Row& r : rows)
        out.append(QJsonObject{{QStringLiteral("alpha3Code"), QString::fromUtf8(r.alpha3)},
                               {QStringLiteral("commonStatus"), r.common},
                               {QStringLiteral("nameCn"), QString::fromUtf8(r.cn)},
                               {QStringLiteral("nameTc"), QString::fromUtf8(r.tc)},
                               {QStringLiteral("nameEn"), QString::fromUtf8(r.en)},
                               {QStringLiteral("telCode"), r.tel},
                               {QStringLiteral("telCodeZf"), QString::fromLatin1(r.telZf)}});
    return out;
}

// Preference values of a new account, by preference type. 44 and 54 (the trade and order points
// on the charts) are on, as the terminal's quote settings show them for an account without a choice.
const QHash<int, QString>& defaultPrefs()
{
    static const QHash<int, QString> prefs{
        {8, QStringLiteral("1")},   {26, QStringLiteral("1")},  {44, QStringLiteral("1")},
        {48, QStringLiteral("1")},  {54, QStringLiteral("1")},  {68, QStringLiteral("0")},
        {93, QStringLiteral("1")},  {94, QStringLiteral("1")},  {95, QStringLiteral("1")},
        {129, QStringLiteral("1")}, {131, QStringLiteral("1")}, {132, QStringLiteral("1")},
        {133, QStringLiteral("0")}, {134, QStringLiteral("1")},
        {3, QStringLiteral("15")},  {4, QStringLiteral("0")},   {67, QStringLiteral("0")},
        // 35: the holdings-transfer notice is on; 41: US pre-market and after-hours trading allowed.
        {35, QStringLiteral("1")},  {41, QStringLiteral("1")},
        // 71 and 72: the expiry reminders of warrants and derivatives, and of US options, are on.
        {71, QStringLiteral("1")},  {72, QStringLiteral("1")}};
    return prefs;
}

} // namespace

MemberServices::MemberServices(BackendServer& server) : QObject(&server), m_server(server)
{
    // A past trade-login window (New Year's night), in the fields the trade rules read.
    m_maintenance.insert(
        QStringLiteral("tradeLoginSuspend"),
        QStringLiteral("{\"timeType\":\"0\",\"beginDate\":\"2026/01/01 00:00:00\",\"endDate\":\"2026/01/01 06:00:00\","
                       "\"tip\":\"系统维护中，暂停交易登录\",\"tipTc\":\"系統維護中，暫停交易登錄\","
                       "\"tipUs\":\"System maintenance: trade login is suspended\"}"));
    registerHttps();
    registerSockets();
    registerControl();
    new PanelTemplates(server, this);
    new QueriedPrefs(server, this); // after registerHttps: it passes setPref on to the handler there
    new GraphIndexPrefs(server, this);
    new StockPickPlans(server, this);
    auto* lists = new RankingLists(server.sockets(), server.market(), this);
    lists->liveWarrantRecord = [&server](const QString& code, const QString& lang, HqWarrantDataVO* vo) {
        warrants::WarrantMarket* market = warrants::WarrantMarket::of(server);
        const auto row = market ? market->row(code) : std::nullopt;
        if (!row)
            return false;
        market->fillRecord(vo, *row, lang);
        return true;
    };
    new MemberSettingsServices(server, *this, this);
}

QHash<int, QString>& MemberServices::prefsOf(const QString& sid)
{
    return m_prefs[m_server.sessions().memberKey(sid)];
}

bool MemberServices::mayWritePref(const QString& sid, int type, const QString& value)
{
    if (type != kTradeSecondFactorPref)
        return true;
    const QHash<int, QString>& prefs = prefsOf(sid);
    if (prefs.value(type, defaultPref(type)) == value)
        return true;
    const QString member = m_server.sessions().memberOf(sid);
    if (m_server.sessions().takeFactorChange(member, QDateTime::currentMSecsSinceEpoch()))
        return true;
    qWarning().noquote() << "second factor change refused without its one-time code, member" << member;
    return false;
}

QString MemberServices::defaultPref(int type)
{
    return defaultPrefs().value(type);
}

void MemberServices::registerHttps()
{
    HttpsService& https = m_server.https();

    // Stock remarks of the account: query (all, or the "code|dataType" entries named), add, delete.
    https.addSignedEndpoint(QStringLiteral("/memberStockAlias/query"), [this](const SignedRequest& r) {
        const Remarks& remarks = m_remarks[m_server.sessions().memberKey(r.sid())];
        const QString stocks = qv::jsonScalarText(r.buzz.value(u"stocks"));
        QJsonArray data;
        if (stocks.isEmpty()) {
            QStringList codes = remarks.keys();
            codes.sort();
            for (const QString& code : codes)
                data.append(remarks.value(code));
        } else {
            for (const QString& entry : stocks.split(u',', Qt::SkipEmptyParts)) {
                const QString code = entry.section(u'|', 0, 0);
                if (remarks.contains(code))
                    data.append(remarks.value(code));
            }
        }
        Answer a;
        a.data = data;
        return a;
    });
    https.addSignedEndpoint(QStringLiteral("/memberStockAlias/add"), [this](const SignedRequest& r) {
        const QString code = qv::jsonScalarText(r.buzz.value(u"stockCode"));
        const QString type = qv::jsonScalarText(r.buzz.value(u"dataType"));
        if (code.isEmpty() || type.isEmpty())
            return refused(QStringLiteral("1001"), QStringLiteral("stockCode and dataType are required"));
        m_remarks[m_server.sessions().memberKey(r.sid())].insert(code, QJsonObject{{QStringLiteral("stockCode"), code},
                                                   {QStringLiteral("dataType"), type},
                                                   {QStringLiteral("remark"), qv::jsonScalarText(r.buzz.value(u"remark"))},
                                                   {QStringLiteral("stockDesc"), qv::jsonScalarText(r.buzz.value(u"stockDesc"))}});
        return Answer{};
    });
    https.addSignedEndpoint(QStringLiteral("/memberStockAlias/delete"), [this](const SignedRequest& r) {
        const QString code = qv::jsonScalarText(r.buzz.value(u"stockCode"));
        if (code.isEmpty() || qv::jsonScalarText(r.buzz.value(u"dataType")).isEmpty())
            return refused(QStringLiteral("1001"), QStringLiteral("stockCode and dataType are required"));
        m_remarks[m_server.sessions().memberKey(r.sid())].remove(code);
        return Answer{};
    });

    // The region table of the login window.
    https.addSignedEndpoint(QStringLiteral("/dict/country/getTelCodeListV2"), [](const SignedRequest&) {
        Answer a;
        a.data = QJsonObject{{QStringLiteral("allCountry"), regionList()}};
        return a;
    });

    // Member preferences by type list ("26,44,..."): [{"type": n, "value": v}].
    https.addSignedEndpoint(QStringLiteral("/memberpref/batchQueryPref"), [this](const SignedRequest& r) {
        const QHash<int, QString>& own = m_prefs[m_server.sessions().memberKey(r.sid())];
        QJsonArray data;
        for (const QString& t : qv::jsonScalarText(r.buzz.value(u"prefTypes")).split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int type = t.trimmed().toInt(&ok);
            if (!ok)
                continue;
            const QString value = own.value(type, defaultPrefs().value(type));
            bool isNumber = false;
            const int n = value.toInt(&isNumber);
            data.append(QJsonObject{{QStringLiteral("type"), type},
                                    {QStringLiteral("value"), isNumber ? QJsonValue(n) : QJsonValue(value)}});
        }
        Answer a;
        a.data = data;
        return a;
    });

    // One member preference written: the same store that batchQueryPref and socket request 84 read.
    https.addSignedEndpoint(QStringLiteral("/memberpref/setPref"), [this](const SignedRequest& r) {
        bool ok = false;
        const int type = qv::jsonScalarText(r.buzz.value(u"prefType")).trimmed().toInt(&ok);
        if (!ok)
            return refused(QStringLiteral("1001"), QStringLiteral("prefType must be a number"));
        const QString value = qv::jsonScalarText(r.buzz.value(u"prefValue"));
        if (!mayWritePref(r.sid(), type, value))
            return refused(kFactorChangeRefusedCode, QStringLiteral("请先完成短信验证"));
        m_prefs[m_server.sessions().memberKey(r.sid())].insert(type, value);
        return Answer{};
    });

    // Several member preferences at once: "prefTypes" is the JSON text of {"type": value, ...}.
    https.addSignedEndpoint(QStringLiteral("/memberpref/setPrefBatchNew"), [this](const SignedRequest& r) {
        const QJsonDocument doc = QJsonDocument::fromJson(qv::jsonScalarText(r.buzz.value(u"prefTypes")).toUtf8());
        if (!doc.isObject())
            return refused(QStringLiteral("1001"), QStringLiteral("prefTypes must be a JSON object"));
        const QJsonObject values = doc.object();
        QList<std::pair<int, QString>> writes;
        for (auto it = values.begin(); it != values.end(); ++it) {
            bool ok = false;
            const int type = it.key().trimmed().toInt(&ok);
            if (!ok)
                return refused(QStringLiteral("1001"), QStringLiteral("preference types must be numbers"));
            const QJsonValue v = it.value();
            writes.append({type, v.isBool() ? QString::fromLatin1(v.toBool() ? "1" : "0") : qv::jsonScalarText(v)});
        }
        for (const auto& [type, value] : writes)
            if (!mayWritePref(r.sid(), type, value))
                return refused(kFactorChangeRefusedCode, QStringLiteral("请先完成短信验证"));
        for (const auto& [type, value] : writes)
            m_prefs[m_server.sessions().memberKey(r.sid())].insert(type, value);
        return Answer{};
    });

    // The member's own united buying power (the one the trade answer's purchasePowerFlag gives),
    // so that the positions are accounted on one basis from the first frame.
    https.addSignedEndpoint(QStringLiteral("/member/ext/myInfo"), [this](const SignedRequest& r) {
        const SimAccount* account = m_server.accounts().findByMember(m_server.sessions().memberOf(r.sid()));
        Answer a;
        a.data = QJsonObject{{QStringLiteral("unitedBuyPowerFlag"), account && account->permissions.unitedBuyPower == 1}};
        return a;
    });

    // Customer information: the fields asked for ("bcan|derivativeExperience|...").
    https.addSignedEndpoint(QStringLiteral("/stock-ext/queryCustomerInfo"), [this](const SignedRequest& r) {
        QHash<QString, QJsonValue> known{{QStringLiteral("bcan"), QStringLiteral("1")},
                                         {QStringLiteral("derivativeExperience"), QStringLiteral("1")},
                                         {QStringLiteral("virCurrencyQuestion"), QStringLiteral("0")},
                                         {QStringLiteral("tradePwdSet"), QStringLiteral("1")}};
        // A member whose trade password was never set, or who has not consented to the investor
        // identification, says so.
        if (const SimAccount* a = m_server.accounts().findByMember(m_server.sessions().memberOf(r.sid()))) {
            const QJsonObject trade = a->login.value(u"trade").toObject();
            for (const QString& name : {QStringLiteral("tradePwdSet"), QStringLiteral("bcan")})
                if (trade.value(name).toString() == u"0")
                    known.insert(name, QStringLiteral("0"));
        }
        QJsonObject data;
        for (const QString& f : qv::jsonScalarText(r.buzz.value(u"customerInfo")).split(u'|', Qt::SkipEmptyParts))
            if (known.contains(f))
                data.insert(f, known.value(f));
        Answer a;
        a.data = data;
        return a;
    });
    // The member's open to-do tasks ({"taskList": [{"title", "content", "link", "taskNo"}]});
    // none unless the control endpoint gave the member some.
    https.addSignedEndpoint(QStringLiteral("/todoRecord/queryList"), [this](const SignedRequest& r) {
        Answer a;
        a.data = QJsonObject{{QStringLiteral("taskList"), m_todos.value(m_server.sessions().memberOf(r.sid()))}};
        return a;
    });
    https.addSignedEndpoint(QStringLiteral("/qvst-stock/checkLogin"), [](const SignedRequest& r) {
        Answer a;
        a.data = QJsonObject{{QStringLiteral("login"), !r.sid().isEmpty()},
                             {QStringLiteral("apiVersion"), qv::jsonScalarText(r.buzz.value(u"apiVersion"))}};
        return a;
    });

    // The maintenance windows (configuration type "12"). The remote configuration path is shared
    // with the configuration module: other types go on to whatever handler was there before.
    const QString configPath = QStringLiteral("/app/config/info/main");
    const HttpsService::SignedHandler previous = https.signedEndpoint(configPath);
    https.addSignedEndpoint(configPath, [this, previous](const SignedRequest& r) {
        if (qv::jsonScalarText(r.buzz.value(u"configType")) != u"12" && previous)
            return previous(r);
        Answer a;
        QJsonObject config;
        if (qv::jsonScalarText(r.buzz.value(u"configType")) == u"12") {
            QJsonObject windows;
            for (auto it = m_maintenance.cbegin(); it != m_maintenance.cend(); ++it)
                windows.insert(it.key(), it.value());
            config.insert(QStringLiteral("sysCommonConfig"), windows);
        }
        a.extra.insert(QStringLiteral("config"), config);
        return a;
    });
}

void MemberServices::registerSockets()
{
    // One member preference on the platform connection: its value as text.
    m_server.sockets().registerHandler(84, [this](const SocketService::Request& r) {
        MemberPrefGetRequest req;
        SocketService::Answer a;
        if (!r.envelope || !r.envelope->payload().UnpackTo(&req)) {
            a.code = 1;
            a.message = QStringLiteral("84 without MemberPrefGetRequest");
            return a;
        }
        const QString sid = QString::fromStdString(r.envelope->sid());
        auto out = std::make_shared<CommonStringResponse>();
        out->set_data(m_prefs[m_server.sessions().memberKey(sid)].value(req.preftype(), defaultPrefs().value(req.preftype())).toStdString());
        a.payload = out;
        return a;
    });
}

void MemberServices::registerControl()
{
    ControlService& control = m_server.control();
    // {"sid": "...", "type": 68, "value": "1"}: sets a member preference of an account.
    control.route("POST", QStringLiteral("/member/prefs"), [this](const QHttpServerRequest& req) {
        const QJsonObject o = ControlService::body(req);
        if (!o.contains(u"type"))
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("type is required")}}, 400);
        // {"memberId": "..."} instead of "sid": the member's own preferences, for a login to come.
        const QString key = o.contains(u"memberId") ? QStringLiteral("member:") + o.value(u"memberId").toString()
                                                    : m_server.sessions().memberKey(o.value(u"sid").toString());
        m_prefs[key].insert(o.value(u"type").toInt(), qv::jsonScalarText(o.value(u"value")));
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    // {"memberId": "80000002", "tradePwdSet": "0", "bcan": "1"}: the customer-information marks of a
    // member's trade account from now on ("0": the trade password never set, the investor
    // identification not consented to; anything else: done).
    control.route("POST", QStringLiteral("/member/trade-marks"), [this](const QHttpServerRequest& req) {
        const QJsonObject o = ControlService::body(req);
        SimAccount* a = m_server.accounts().findByMember(o.value(u"memberId").toString());
        if (!a)
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("no such member")}}, 404);
        QJsonObject trade = a->login.value(u"trade").toObject();
        for (const QString& name : {QStringLiteral("tradePwdSet"), QStringLiteral("bcan")})
            if (o.contains(name))
                trade.insert(name, qv::jsonScalarText(o.value(name)));
        a->login.insert(QStringLiteral("trade"), trade);
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    // {"tradeLoginSuspend": "<JSON text>" | null, ...}: sets or removes maintenance windows.
    control.route("POST", QStringLiteral("/member/maintenance"), [this](const QHttpServerRequest& req) {
        const QJsonObject o = ControlService::body(req);
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.value().isNull())
                m_maintenance.remove(it.key());
            else
                m_maintenance.insert(it.key(), qv::jsonScalarText(it.value()));
        }
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    // {"memberId": "80000001", "tasks": [{"title": ..., "content": ..., "link": ..., "taskNo": ...}]}:
    // the member's open to-do tasks from now on (an empty or missing list clears them). A link
    // that starts with "/" is served by this back end's HTTPS side.
    control.route("POST", QStringLiteral("/member/todo"), [this](const QHttpServerRequest& req) {
        const QJsonObject o = ControlService::body(req);
        const QString member = o.value(u"memberId").toString();
        if (member.isEmpty())
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("memberId is required")}}, 400);
        QJsonArray tasks;
        for (const QJsonValue& v : o.value(u"tasks").toArray()) {
            QJsonObject task = v.toObject();
            if (const QString link = task.value(u"link").toString(); link.startsWith(u'/'))
                task.insert(QStringLiteral("link"), QStringLiteral("https://127.0.0.1:%1%2").arg(m_server.ports().https).arg(link));
            tasks.append(task);
        }
        if (tasks.isEmpty())
            m_todos.remove(member);
        else
            m_todos.insert(member, tasks);
        return HttpReply::json({{QStringLiteral("ok"), true}, {QStringLiteral("tasks"), tasks}});
    });
    // {"sid": "..."}: the remarks an account has on the server.
    control.route("POST", QStringLiteral("/member/remarks"), [this](const QHttpServerRequest& req) {
        const Remarks& remarks = m_remarks[m_server.sessions().memberKey(ControlService::body(req).value(u"sid").toString())];
        QJsonObject out;
        for (auto it = remarks.cbegin(); it != remarks.cend(); ++it)
            out.insert(it.key(), it.value());
        return HttpReply::json({{QStringLiteral("remarks"), out}});
    });
}

void registerMemberServices(BackendServer& server)
{
    new MemberServices(server);
}

} // namespace backend
