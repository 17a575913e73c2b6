#include "backend/config/ConfigBackend.h"

#include "backend/BackendServer.h"

#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "proto/sector.pb.h"
#include "proto/us_option.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>

namespace backend {

namespace {

std::string s(const QString& t)
{
    return t.toStdString();
}

QString baseUrl(BackendServer& server)
{
    return QStringLiteral("https://127.0.0.1:%1").arg(server.ports().https);
}

QString compact(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The change feed: one insert, one update and one delete of the simulated master, leading to
// the version after the master's own.
QJsonArray changeRow(int op, const SimSecurity& sec, const QString& cnName)
{
    return QJsonArray{op,          sec.dataType.toLongLong(), sec.code,        cnName,     sec.nameEn,
                      sec.cnSpell, sec.cnSpellAbbr,           sec.nameTw,      sec.exchangeType, sec.aBlockType,
                      sec.secName, sec.other0,                sec.subType};
}

SocketService::Answer answerWith(std::shared_ptr<google::protobuf::Message> payload)
{
    SocketService::Answer a;
    a.payload = std::move(payload);
    return a;
}

} // namespace

QJsonObject configBackendPriceStallTable()
{
    const auto band = [](const char* start, const char* end, const char* unit) {
        return QJsonObject{{QStringLiteral("start"), QString::fromLatin1(start)},
                           {QStringLiteral("end"), QString::fromLatin1(end)},
                           {QStringLiteral("unitPrice"), QString::fromLatin1(unit)}};
    };
    return QJsonObject{
        {QStringLiteral("01"), QJsonArray{band("0.01", "0.25", "0.001"), band("0.25", "0.50", "0.005"),
                                          band("0.50", "10.00", "0.010"), band("10.00", "20.00", "0.020"),
                                          band("20.00", "100.00", "0.050"), band("100.00", "200.00", "0.100"),
                                          band("200.00", "500.00", "0.200"), band("500.00", "1000.00", "0.500"),
                                          band("1000.00", "2000.00", "1.000"), band("2000.00", "5000.00", "2.000"),
                                          band("5000.00", "9995.00", "5.000")}},
        {QStringLiteral("02"), QJsonArray{band("0.01", "1.00", "0.010"), band("1.00", "100.00", "0.100")}},
        {QStringLiteral("03"), QJsonArray{band("0.50", "9999.95", "0.050")}},
    };
}

void installConfigBackend(BackendServer& server)
{
    HttpsService& https = server.https();
    SocketService& sockets = server.sockets();
    SimulatedMarket& market = server.market();

    // ---- The remote configuration ----
    // Other configuration types (e.g. the maintenance windows) go on to the handler registered before.
    const HttpsService::SignedHandler previous = https.signedEndpoint(QStringLiteral("/app/config/info/main"));
    https.addSignedEndpoint(QStringLiteral("/app/config/info/main"), [&server, &market, previous](const SignedRequest& request) {
        HttpsService::Answer answer;
        if (request.buzz.value(u"configType").toString() != u"6" && previous)
            return previous(request);
        if (request.buzz.value(u"configType").toString() != u"6") {
            answer.respCode = QStringLiteral("1001");
            answer.respMsg = QStringLiteral("unknown configType");
            return answer;
        }
        const BackendPorts ports = server.ports();
        const QString base = baseUrl(server);
        QJsonObject urls;
        for (const char* page : {"about", "help", "feedback", "onlineCustomerService", "DEPOSIT_H5", "WITHDRAW_H5",
                                 "F10_INDEX", "webCmsDetail"})
            urls.insert(QString::fromLatin1(page), base + QStringLiteral("/pages/") + QString::fromLatin1(page));
        const QJsonObject config{
            {QStringLiteral("qvSocketInterfaceAddress"), QStringLiteral("127.0.0.1:%1|Local").arg(ports.platform)},
            {QStringLiteral("hqSocketInterfaceAddress"), QStringLiteral("127.0.0.1:%1|Local").arg(ports.quote)},
            {QStringLiteral("customerServicePhone"), QStringLiteral("400-000-0000")},
            {QStringLiteral("hkCustomerServicePhone"), QStringLiteral("+852-0000-0000")},
            {QStringLiteral("stockDefinitionVersion"), market.masterVersion()},
            {QStringLiteral("stockDefinitionV3Url"), base + SimulatedMarket::kMasterTablePath},
            {QStringLiteral("stockDefinitionNewUrl"), base + SimulatedMarket::kMasterObjectPath},
            {QStringLiteral("keyboardGeniusWeight"), base + SimulatedMarket::kWeightPath},
            {QStringLiteral("priceStall"), base + kPriceStallFilePath},
            {QStringLiteral("holdingsRefreshInterval"), QStringLiteral("5")},
            {QStringLiteral("refreshRate"), 3},
            {QStringLiteral("urls"), urls},
            {QStringLiteral("HQ_PC_NEW_ENDPOINT_CONFIG"),
             compact({{QStringLiteral("isOpen"), false}, {QStringLiteral("pollingEnabled"), false},
                      {QStringLiteral("pollingIntervalMs"), 60000}})},
            {QStringLiteral("stockShowTime"), compact({{QStringLiteral("hk"), QJsonArray{QStringLiteral("09:00:00-16:30:00")}}})},
            {QStringLiteral("switches"),
             QJsonObject{{QStringLiteral("pcAshareHqSwitch"), 1}, {QStringLiteral("pcStockPickerSwitch"), 1},
                         {QStringLiteral("pcHkFuturesHqSwitch"), 1}, {QStringLiteral("pcUsOptionHqSwitch"), 1},
                         {QStringLiteral("overnightTradeSwitch"), 1}, {QStringLiteral("HQ_US_24H"), 1}}},
            {QStringLiteral("commons"),
             QJsonObject{{QStringLiteral("tipsOfSwitchHQ_Futures_HK"),
                          compact({{QStringLiteral("CN"), QStringLiteral("港股期货行情")},
                                   {QStringLiteral("HK"), QStringLiteral("港股期貨行情")},
                                   {QStringLiteral("EN"), QStringLiteral("HK futures quotes")}})}}},
        };
        answer.data = QJsonValue();
        answer.extra = QJsonObject{{QStringLiteral("config"), config},
                                   {QStringLiteral("patch"), QJsonObject{{QStringLiteral("version"), QStringLiteral("1.0.0")},
                                                                         {QStringLiteral("update"), false},
                                                                         {QStringLiteral("enforce"), false}}}};
        return answer;
    });

    // ---- The tick-size file ----
    https.route("GET", kPriceStallFilePath,
                [](const QHttpServerRequest&) { return HttpReply::json(configBackendPriceStallTable()); });

    // ---- HTTPS lists ----
    https.addSignedEndpoint(QStringLiteral("/pdp/tip/position/all"), [](const SignedRequest&) {
        HttpsService::Answer a;
        a.data = QJsonArray{
            QJsonObject{{QStringLiteral("id"), 47}, {QStringLiteral("content"), QStringLiteral("风险披露")},
                        {QStringLiteral("contentEn"), QStringLiteral("Risk disclosure")},
                        {QStringLiteral("redirectUrl"), QStringLiteral("https://127.0.0.1/risk")}},
            QJsonObject{{QStringLiteral("id"), QStringLiteral("206")}, {QStringLiteral("content"), QStringLiteral("市价单提示")},
                        {QStringLiteral("position"), QStringLiteral("了解更多")}}};
        return a;
    });
    https.addSignedEndpoint(QStringLiteral("/stock-ext/queryDerivativesTypeList"), [](const SignedRequest&) {
        HttpsService::Answer a;
        a.respCode = QStringLiteral("0");
        a.data = QJsonArray{QStringLiteral("10003"), QStringLiteral("10004"), QStringLiteral("20003")};
        return a;
    });
    https.addSignedEndpoint(QStringLiteral("/stock-ext/queryStockDataByType"), [](const SignedRequest& r) {
        HttpsService::Answer a;
        a.respCode = QStringLiteral("0");
        if (r.buzz.value(u"queryType").toString() == u"virCurrencyQuestion")
            a.data = QJsonObject{{QStringLiteral("virCurrencyQuestion"),
                                  QJsonArray{QJsonObject{{QStringLiteral("dataType"), QStringLiteral("10002")},
                                                         {QStringLiteral("stockCode"), QStringLiteral("03066.HK")}}}}};
        else
            a.data = QJsonObject();
        return a;
    });
    https.addSignedEndpoint(QStringLiteral("/hq/future/queryAllFuturesMainContractMonthAndYear"),
                            [&market](const SignedRequest&) {
                                HttpsService::Answer a;
                                QJsonObject months;
                                for (const SimSecurity& sec : market.securities())
                                    if (sec.exchangeType == u"F")
                                        months.insert(sec.code, QStringLiteral("2612"));
                                a.data = months;
                                return a;
                            });
    https.addSignedEndpoint(QStringLiteral("/hq/querySecurityChanges"), [&market](const SignedRequest& r) {
        HttpsService::Answer a;
        const QString next = market.masterVersion() + QStringLiteral(".1");
        if (r.buzz.value(u"version").toString() == next) {
            a.data = QJsonObject{{QStringLiteral("version"), next}, {QStringLiteral("changes"), QJsonArray()}};
            return a;
        }
        const QList<SimSecurity>& all = market.securities();
        QJsonArray changes;
        if (all.size() >= 2) {
            SimSecurity added = all.first();
            added.code = QStringLiteral("09999.HK");
            added.nameEn = QStringLiteral("NEW LISTING");
            changes.append(changeRow(1, added, QStringLiteral("新上市")));
            changes.append(changeRow(2, all.first(), all.first().nameCn + QStringLiteral("-改")));
            changes.append(changeRow(3, all.at(1), all.at(1).nameCn));
        }
        a.data = QJsonObject{{QStringLiteral("version"), next}, {QStringLiteral("changes"), changes}};
        return a;
    });

    // ---- Reference lists over the quote connection ----
    sockets.registerHandler(HqPublicQueryBlockInfoRequestMsgType, [&market](const SocketService::Request&) {
        auto answer = std::make_shared<HqPublicQueryBlockInfoResponse>();
        for (const char* type : {"10006", "10007", "20006", "20007", "30006", "30007"}) {
            HqBlockInfoTempDataVO* group = answer->add_data();
            group->set_datatype(type);
            for (const SimSecurity& sec : market.securities()) {
                if (sec.dataType != QLatin1String(type))
                    continue;
                HqBlockInfoDataVO* b = group->add_data();
                b->set_datatype(s(sec.dataType));
                b->set_securitycode(s(sec.code));
                b->set_industryname(s(sec.nameCn));
                b->set_cnspellabbr(s(sec.cnSpellAbbr));
            }
        }
        return answerWith(answer);
    });
    sockets.registerHandler(HqIndexMenuListRequestMsgType, [&market](const SocketService::Request&) {
        auto answer = std::make_shared<HqIndexMenuListResponse>();
        for (const SimSecurity& sec : market.securities()) {
            HqIndexMenuVO* v = sec.dataType == u"10001"   ? answer->add_hklist()
                               : sec.dataType == u"20001" ? answer->add_uslist()
                               : sec.dataType == u"30001" ? answer->add_asharelist()
                                                          : nullptr;
            if (!v)
                continue;
            v->set_code(s(sec.code));
            v->set_name(s(sec.nameCn));
        }
        return answerWith(answer);
    });
    sockets.registerHandler(HqQueryIpoSponsorRequestMsgType, [](const SocketService::Request&) {
        auto answer = std::make_shared<HqQueryIpoSponsorResponse>();
        for (const auto& [name, spell] : {std::pair{"中信证券", "ZHONGXINZHENGQUAN"}, std::pair{"高盛", "GAOSHENG"},
                                          std::pair{"摩根", "MOGEN"}, std::pair{"华泰", "HUATAI"}}) {
            SponsorVO* v = answer->add_sponsordata();
            v->set_sponsorname(name);
            v->set_cnspell(spell);
        }
        return answerWith(answer);
    });
    sockets.registerHandler(HqPublicQueryWarrantIssuerListRequestMsgType, [](const SocketService::Request&) {
        auto answer = std::make_shared<HqPublicQueryWarrantIssuerListResponse>();
        for (const auto& [code, name] : {std::pair{"BI", "BOCI"}, std::pair{"HS", "HSBC"}, std::pair{"JP", "JPM"}}) {
            HqWarrantIssuerVO* v = answer->add_data();
            v->set_code(code);
            v->set_shortname(name);
            v->set_enname(name);
        }
        return answerWith(answer);
    });
    sockets.registerHandler(HqPublicQueryPreIpoListRequestMsgType, [&market](const SocketService::Request&) {
        auto answer = std::make_shared<HqPublicQueryPreIpoListResponse>();
        int n = 0;
        for (const SimSecurity& sec : market.securities())
            if (sec.dataType == u"10000" && n++ < 2)
                answer->add_securitycode(s(sec.code));
        answer->set_tradestatus("8");
        return answerWith(answer);
    });
    const auto brokers = [](bool preIpo) {
        return [preIpo](const SocketService::Request&) {
            auto answer = std::make_shared<HqBasicDataQueryCurrentSehkEpResponse>();
            const QList<std::pair<const char*, const char*>> list =
                preIpo ? QList<std::pair<const char*, const char*>>{{"7777", "辉立"}}
                       : QList<std::pair<const char*, const char*>>{{"1234", "高盛"}, {"5678", "摩根"}, {"9012", "中银"}};
            for (const auto& [code, name] : list) {
                HqBasicDataQueryCurrentSehkEpVo* v = answer->add_data();
                v->set_code(code);
                v->set_name(name);
                v->set_brokercode(code);
            }
            return answerWith(answer);
        };
    };
    sockets.registerHandler(HqBasicDataQueryCurrentSehkEpRequestMsgType, brokers(false));
    sockets.registerHandler(HqBasicDataQueryCurrentPreIpoEpRequestMsgType, brokers(true));
    sockets.registerHandler(HqUsOptionParentCodeRequestMsgType, [&market](const SocketService::Request&) {
        auto answer = std::make_shared<HqUsOptionParentCodeResponse>();
        int n = 0;
        for (const SimSecurity& sec : market.securities())
            if (sec.dataType == u"20000" && n++ < 5)
                answer->add_parentcode(s(sec.code));
        return answerWith(answer);
    });
    sockets.registerHandler(HqQueryIpoStockListRequestMsgType, [&market](const SocketService::Request&) {
        auto answer = std::make_shared<HqQueryIpoStockListResponse>();
        int n = 0;
        for (const SimSecurity& sec : market.securities()) {
            if (sec.dataType != u"20000" || n++ >= 2)
                continue;
            HqStockIpoVO* v = answer->add_data();
            v->set_securitycode(s(sec.code));
            v->set_name(s(sec.nameEn));
            v->set_listingdate("20261218");
        }
        return answerWith(answer);
    });
    sockets.registerHandler(HqCurrentTradeStatusRequestMsgType, [](const SocketService::Request&) {
        auto answer = std::make_shared<HqCurrentTradeStatusResponse>();
        answer->mutable_data()->set_mkttmtype(1);
        return answerWith(answer);
    });
    sockets.registerHandler(HqStockListRequestMsgType, [&market](const SocketService::Request& r) {
        auto answer = std::make_shared<HqStockListResponse>();
        const std::string version = "night-1";
        HqStockListRequest request;
        if (r.envelope && r.envelope->has_payload())
            r.envelope->payload().UnpackTo(&request);
        answer->set_version(version);
        if (request.version() == version)
            return answerWith(answer); // the client's list is current
        int n = 0;
        for (const SimSecurity& sec : market.securities()) {
            if (sec.dataType != u"20000" || n++ >= 10)
                continue;
            HqSecurityCodeVO* v = answer->add_stockcode();
            v->set_securitycode(s(sec.code));
            v->set_datatype(s(sec.dataType));
        }
        answer->set_totalcount(std::to_string(answer->stockcode_size()));
        return answerWith(answer);
    });
}

} // namespace backend
