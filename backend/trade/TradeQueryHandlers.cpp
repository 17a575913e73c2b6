// Disclosures, member preferences, first-trade records and trade permissions of the local back
// end.
#include "backend/trade/TradeService.h"

#include "backend/trade/TradeAnswers.h"
#include "backend/trade/TradeWording.h"

#include "backend/accounts/AccountStore.h"
#include "backend/BackendServer.h"
#include "backend/https/HttpsService.h"
#include "proto/QVAnyPacking.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/socket/SocketService.h"
#include "backend/warrants/WarrantTerms.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"
#include "proto/futures_trade.pb.h"
#include "proto/member_settings.pb.h"

#include <QDateTime>
#include <QJsonArray>

#include <cmath>

namespace backend {

namespace {
using namespace tradeanswers;

Answer boolAnswer(bool value)
{
    auto m = std::make_shared<CommonBoolResponse>();
    m->set_success(value);
    return withPayload(m);
}

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

HttpsService::Answer httpAnswer(const QString& code, const QString& message, const QJsonValue& data = {})
{
    HttpsService::Answer a;
    a.respCode = code;
    a.respMsg = message;
    a.data = data;
    return a;
}

const QString kCondDisclosure = QStringLiteral("cond");

} // namespace

void TradeService::registerQueryHandlers()
{
    SocketService& sockets = m_server.sockets();
    OrderEngine& engine = m_server.orders();
    AccountStore& accounts = m_server.accounts();
    SimulatedMarket& market = m_server.market();

    // Who a member-level request belongs to: the trade login of the connection, else the
    // connection itself (disclosures do not need a trade login).
    auto holder = [this](const Request& r) {
        const QString member = memberOf(r);
        return member.isEmpty() ? QStringLiteral("conn:%1").arg(quintptr(r.socket)) : member;
    };

    // ---- Disclosures and preferences
    sockets.registerHandler(129, tradewording::worded(sockets, [this, holder](const Request& r) {
        auto m = std::make_shared<CommonStringResponse>();
        m->set_data(disclosures().value(holder(r)).contains(kCondDisclosure) ? "1" : "0");
        return withPayload(m);
    }));
    sockets.registerHandler(128, tradewording::worded(sockets, [this, holder](const Request& r) {
        signDisclosure(holder(r), kCondDisclosure);
        return boolAnswer(true);
    }));
    sockets.registerHandler(133, tradewording::worded(sockets, [this, holder](const Request& r) {
        const auto req = payloadOf<MemberRiskDisclosureStatusGetRequest>(r);
        if (!req || req->type().empty())
            return fail(30001, QStringLiteral("披露类型无效"));
        return boolAnswer(disclosures().value(holder(r)).contains(q(req->type())));
    }));
    sockets.registerHandler(134, tradewording::worded(sockets, [this, holder](const Request& r) {
        const auto req = payloadOf<MemberRiskDisclosureStatusSetRequest>(r);
        if (!req || req->type().empty())
            return fail(30001, QStringLiteral("披露类型无效"));
        signDisclosure(holder(r), q(req->type()));
        return boolAnswer(true);
    }));
    // Derivatives risk reminders: one kind per kind of derivative the simulated market lists,
    // chosen with its threshold (percent) until the member stores its own (135).
    sockets.registerHandler(135, tradewording::worded(sockets, [this, holder](const Request& r) {
        const auto req = payloadOf<DerivativesRiskRemindSetRequest>(r);
        if (!req)
            return fail(30001, QStringLiteral("风险提示设置无效"));
        m_riskReminders.insert(holder(r), *req);
        return boolAnswer(true);
    }));
    sockets.registerHandler(136, tradewording::worded(sockets, [this, holder, &market](const Request& r) {
        auto m = std::make_shared<DerivativesRiskRemindGetResponse>();
        const auto stored = m_riskReminders.constFind(holder(r));
        if (stored != m_riskReminders.cend()) {
            *m->mutable_options() = stored->options();
            m->set_remindfrequencytype(stored->remindfrequencytype());
            return withPayload(m);
        }
        bool options = false, cbbc = false, futures = false;
        for (const SimSecurity& sec : market.securities()) {
            options = options || tradequotes::isUsOption(sec);
            cbbc = cbbc || warrants::isCbbc(sec);
            futures = futures || tradequotes::isFutures(sec);
        }
        const struct {
            bool listed;
            const char* type;
            const char* threshold;
        } kinds[] = {{options, "1", "10"}, {cbbc, "2", "5"}, {futures, "3", "5"}};
        for (const auto& k : kinds) {
            if (!k.listed)
                continue;
            RiskRemindOption* o = m->add_options();
            o->set_optiontype(k.type);
            o->set_checked("1");
            o->set_optionvalue(k.threshold);
        }
        m->set_remindfrequencytype("1");
        return withPayload(m);
    }));
    // Member preferences (84) are answered by the member services.

    // The futures account (158, 159, 161, 169, 184, 185) is kept by FuturesHandlers.cpp.

    // Attached take-profit/stop-loss orders (173 to 176) are kept by AttachedLegs.cpp.

    // ---- HTTPS: price pre-check, holdings list, trade permissions
    HttpsService& https = m_server.https();
    // First-trade records (/keypoint/save, /keypoint/query) are kept by the entitlement services,
    // member preferences (/memberpref/setPref) by the member services.
    // Price pre-check: a limit price more than 10% away from the current price gets a remark.
    https.addSignedEndpoint(QStringLiteral("/qvst-stock/checkPreEntrust"), tradewording::worded([&engine](const SignedRequest& r) {
        const QString code = r.buzz.value(u"stockCode").toString();
        bool ok = false;
        const double price = r.buzz.value(u"entrustPrice").toString().toDouble(&ok);
        const double current = engine.currentPrice(code);
        if (!ok || price <= 0 || current <= 0)
            return httpAnswer(QStringLiteral("1001"), QStringLiteral("委托参数无效"));
        if (std::abs(price - current) / current > 0.1)
            return httpAnswer(QStringLiteral("219093"), QStringLiteral("委托价格偏离现价超过10%"));
        return httpAnswer(QStringLiteral("0000"), QStringLiteral("成功"));
    }));
    // Holdings list of the member logged in to trade under the session.
    https.addSignedEndpoint(QStringLiteral("/qvst-stock/queryHoldsList/v2"), tradewording::worded([this, &accounts, &engine, &market](
                                                                                 const SignedRequest& r) {
        SimAccount* account = accounts.findByMember(m_sidMembers.value(r.base.value(u"sid").toString()));
        if (!account)
            return httpAnswer(QStringLiteral("112"), QStringLiteral("交易登录已超时"));
        const QString exchange = r.buzz.value(u"exchangeType").toString();
        const QString only = r.buzz.value(u"stockCode").toString();
        QJsonArray holds;
        for (const SimPosition& p : account->positions) {
            const SimSecurity* sec = market.find(p.code);
            if (p.quantity == 0 || !sec || (!only.isEmpty() && p.code != only)
                || !exchange.split(u',').contains(sec->exchangeType))
                continue;
            // A short holding (a margin account's short sale) is listed with its negative quantity
            // and nothing to sell.
            const qint64 sellable = engine.sellableNow(*account, p); // A shares: none of today's buys
            holds.append(QJsonObject{{QStringLiteral("stockCode"), p.code},
                                     {QStringLiteral("stockName"), sec->nameCn},
                                     {QStringLiteral("currentAmount"), QString::number(p.quantity)},
                                     {QStringLiteral("enableAmount"), QString::number(sellable)},
                                     {QStringLiteral("costPrice"), OrderEngine::priceText(p.costPrice)},
                                     {QStringLiteral("keepCostPrice"), OrderEngine::priceText(OrderEngine::dilutedCostPrice(p, OrderEngine::multiplierOf(*sec)))},
                                     {QStringLiteral("lastPrice"), OrderEngine::priceText(engine.currentPrice(p.code))}});
        }
        HttpsService::Answer a = httpAnswer(QStringLiteral("0000"), QStringLiteral("成功"));
        a.extra.insert(QStringLiteral("holdsList"), holds);
        a.extra.insert(QStringLiteral("fundInfo"),
                       QJsonObject{{QStringLiteral("enableBalance"),
                                    OrderEngine::priceText(account->availableCash(QStringLiteral("HKD")))}});
        return a;
    }));
    https.addSignedEndpoint(QStringLiteral("/stock-ext/queryTradePermission"), [](const SignedRequest&) {
        return httpAnswer(QStringLiteral("0000"), QStringLiteral("成功"), QJsonObject{{QStringLiteral("hkShortSale"), 1}});
    });
}

} // namespace backend
