// Disclosures, member preferences, first-trade records, trade permissions and the futures account
// of the local back end. Futures orders go through the same order engine as stock orders.
#include "backend/trade/TradeService.h"

#include "backend/trade/TradeAnswers.h"

#include "backend/accounts/AccountStore.h"
#include "backend/BackendServer.h"
#include "backend/https/HttpsService.h"
#include "proto/QVAnyPacking.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/socket/SocketService.h"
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

std::string s(const QString& t)
{
    return t.toStdString();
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

// Decimals of a price on its market's tick steps.
int priceDecimals(int market, double price)
{
    const double step = LiveMarket::tickStep(market, price);
    int decimals = 0;
    for (double unit = 1; decimals < 6 && step < unit - 1e-12; unit /= 10)
        ++decimals;
    return decimals;
}

// The last trading day of a futures contract: the weekday before the month's last weekday, of the
// contract's own month ("HSI2601") or, for a main code, of the next month.
// The futures house's rates into Hong Kong dollars; 0 for a currency it does not quote (JPY).
double futuresRateToHkd(const QString& ccy)
{
    if (ccy == u"HKD")
        return 1.0;
    if (ccy == u"USD")
        return 7.8;
    if (ccy == u"CNH")
        return 1.08;
    if (ccy == u"SGD")
        return 5.8;
    return 0;
}

// The currency a futures contract is settled in.
QString futuresCurrency(const SimSecurity& sec)
{
    if (sec.market == 0)
        return QStringLiteral("HKD");
    if (sec.instrument == u"NK")
        return QStringLiteral("JPY");
    if (sec.market == 3 && sec.instrument != u"CN")
        return QStringLiteral("SGD");
    return QStringLiteral("USD");
}

QDate contractExpiry(const SimSecurity& sec, const QDateTime& now)
{
    QDate month = QDate::fromString(QStringLiteral("20") + sec.code.right(4) + QStringLiteral("01"),
                                    QStringLiteral("yyyyMMdd"));
    if (!month.isValid())
        month = now.date().addMonths(1);
    QDate day(month.year(), month.month(), month.daysInMonth());
    int weekdays = 0;
    for (;; day = day.addDays(-1))
        if (day.dayOfWeek() <= 5 && ++weekdays == 2)
            return day;
}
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
        const QString member = memberOf(r.socket);
        return member.isEmpty() ? QStringLiteral("conn:%1").arg(quintptr(r.socket)) : member;
    };

    // ---- Disclosures and preferences
    sockets.registerHandler(129, [this, holder](const Request& r) {
        auto m = std::make_shared<CommonStringResponse>();
        m->set_data(m_disclosures.value(holder(r)).contains(kCondDisclosure) ? "1" : "0");
        return withPayload(m);
    });
    sockets.registerHandler(128, [this, holder](const Request& r) {
        m_disclosures[holder(r)].insert(kCondDisclosure);
        return boolAnswer(true);
    });
    sockets.registerHandler(133, [this, holder](const Request& r) {
        const auto req = payloadOf<MemberRiskDisclosureStatusGetRequest>(r);
        if (!req || req->type().empty())
            return fail(30001, QStringLiteral("披露类型无效"));
        return boolAnswer(m_disclosures.value(holder(r)).contains(q(req->type())));
    });
    sockets.registerHandler(134, [this, holder](const Request& r) {
        const auto req = payloadOf<MemberRiskDisclosureStatusSetRequest>(r);
        if (!req || req->type().empty())
            return fail(30001, QStringLiteral("披露类型无效"));
        m_disclosures[holder(r)].insert(q(req->type()));
        return boolAnswer(true);
    });
    // Derivatives risk reminders: one kind per kind of derivative the simulated market lists,
    // chosen with its threshold (percent) until the member stores its own (135).
    sockets.registerHandler(135, [this, holder](const Request& r) {
        const auto req = payloadOf<DerivativesRiskRemindSetRequest>(r);
        if (!req)
            return fail(30001, QStringLiteral("风险提示设置无效"));
        m_riskReminders.insert(holder(r), *req);
        return boolAnswer(true);
    });
    sockets.registerHandler(136, [this, holder, &market](const Request& r) {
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
            cbbc = cbbc || sec.dataType == u"10003";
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
    });
    // Member preferences (84) are answered by the member services.

    // ---- Futures account
    auto tradeMember = [this, &accounts](const Request& r) -> SimAccount* {
        return accounts.findByMember(memberOf(r.socket));
    };
    const Answer locked = fail(kTradeLocked, QStringLiteral("交易已锁定，请重新解锁"));
    auto isFutures = [&market](const QString& code) {
        const SimSecurity* sec = market.find(code);
        return sec && sec->exchangeType == u"F";
    };

    sockets.registerHandler(158, [&engine, tradeMember, locked, isFutures](const Request& r) {
        SimAccount* account = tradeMember(r);
        if (!account)
            return locked;
        const auto req = payloadOf<SpTradeEntrustRequest>(r);
        if (!req || !isFutures(q(req->stockcode())))
            return fail(OrderEngine::kUnknownSecurity, QStringLiteral("期货合约不存在"));
        OrderEngine::Placement p{q(req->stockcode()), q(req->entrustprice()), q(req->entrustamount()),
                                 q(req->entrustbs()), q(req->entrusttype()), QStringLiteral("F")};
        const auto result = engine.place(account->memberId, p);
        return result.ok() ? Answer{} : fail(result.code, result.message);
    });
    sockets.registerHandler(184, [&engine, tradeMember, locked, isFutures](const Request& r) {
        SimAccount* account = tradeMember(r);
        if (!account)
            return locked;
        const auto req = payloadOf<SpTradeModifyEntrustRequest>(r);
        const SimOrder* order = req ? engine.find(q(req->entrustid())) : nullptr;
        if (!order || !isFutures(order->code))
            return fail(OrderEngine::kUnknownOrder, QStringLiteral("委托不存在"));
        const auto result = engine.amend(account->memberId, q(req->entrustid()), q(req->entrustprice()),
                                         q(req->entrustamount()));
        return result.ok() ? Answer{} : fail(result.code, result.message);
    });
    sockets.registerHandler(161, [&engine, tradeMember, locked, isFutures](const Request& r) {
        SimAccount* account = tradeMember(r);
        if (!account)
            return locked;
        const auto req = payloadOf<SpTradeCancelEntrustRequest>(r);
        const SimOrder* order = req ? engine.find(q(req->entrustid())) : nullptr;
        if (!order || !isFutures(order->code))
            return fail(OrderEngine::kUnknownOrder, QStringLiteral("委托不存在"));
        const auto result = engine.cancel(account->memberId, q(req->entrustid()));
        return result.ok() ? Answer{} : fail(result.code, result.message);
    });
    sockets.registerHandler(169, [&engine, &market, isFutures](const Request& r) {
        const auto req = payloadOf<SpTradeQueryProductInfoRequest>(r);
        auto m = std::make_shared<SpTradeQueryProductInfoResponse>();
        if (req)
            for (const auto& code : req->stockcode()) {
                if (!isFutures(q(code)))
                    continue;
                const SimSecurity* sec = market.find(q(code));
                SpProductInfoVo* info = m->add_fundinfo();
                info->set_prodcode(code);
                info->set_instcode(s(sec->instrument));
                info->set_lotsize(int(engine.lotSize(q(code))));
                const int decimals = priceDecimals(sec->market, sec->lastPrice > 0 ? sec->lastPrice : sec->lastClose);
                info->set_decinprice(decimals);
                info->set_contractsize(s(sec->contractSize));
                info->set_pricedecimalpoint(std::to_string(decimals));
                info->set_expirydate(s(contractExpiry(*sec, engine.now()).toString(QStringLiteral("yyyyMMdd"))));
                info->set_issupportt1(sec->market == 0 ? 1 : 0);
            }
        return withPayload(m);
    });
    sockets.registerHandler(185, [&engine, tradeMember, locked, isFutures](const Request& r) {
        SimAccount* account = tradeMember(r);
        if (!account)
            return locked;
        const auto req = payloadOf<SpTradeQueryMaxBuySellAmountRequest>(r);
        if (!req || !isFutures(q(req->stockcode())))
            return fail(OrderEngine::kUnknownSecurity, QStringLiteral("期货合约不存在"));
        const QString code = q(req->stockcode());
        const double price = engine.currentPrice(code);
        auto m = std::make_shared<SpTradeQueryBuySellAmountResponse>();
        m->set_maxbuyamount(engine.maxBuy(*account, code, price, QStringLiteral("0"), q(req->entrustid())));
        m->set_maxsellamount(engine.maxSell(*account, code, q(req->entrustid())));
        const SimPosition* held = account->position(code);
        m->set_positionamount(held ? held->quantity : 0);
        m->set_positionstatus(held && held->quantity > 0 ? 1 : 0);
        m->set_initialmargin(s(OrderEngine::priceText(price)));
        m->set_ccy("HKD");
        return withPayload(m);
    });
    sockets.registerHandler(159, [&engine, &market, tradeMember, locked, isFutures](const Request& r) {
        SimAccount* account = tradeMember(r);
        if (!account)
            return locked;
        const auto req = payloadOf<SpTradeQueryHoldsListRequest>(r);
        const QString wanted = req ? q(req->stockcode()) : QString();
        QString currency = req && !req->currencyno().empty() ? q(req->currencyno()) : QStringLiteral("HKD");
        if (futuresRateToHkd(currency) <= 0)
            currency = QStringLiteral("HKD");
        // Cash of the display currency (the account keeps renminbi as CNY).
        const QString cashKey = currency == u"CNH" ? QStringLiteral("CNY") : currency;
        const double cash = account->cash.value(cashKey);
        auto money = [](double v) { return s(QString::number(v, 'f', 2)); };
        auto m = std::make_shared<SpTradeQueryHoldsListResponse>();
        double unrealised = 0, initial = 0;
        for (const SimPosition& p : account->positions) {
            if (!isFutures(p.code) || p.quantity == 0 || (!wanted.isEmpty() && p.code != wanted))
                continue;
            const SimSecurity* sec = market.find(p.code);
            const QString ccy = sec ? futuresCurrency(*sec) : QStringLiteral("HKD");
            const double size = sec ? sec->contractSize.toDouble() : 1;
            const double last = engine.currentPrice(p.code);
            const double pnl = (last - p.costPrice) * double(p.quantity) * size;
            const double toHkd = futuresRateToHkd(ccy);
            SpHoldsVo* h = m->add_holdslist();
            h->set_stockcode(s(p.code));
            h->set_stockname(s(sec ? sec->nameCn : QString()));
            h->set_datatype(s(sec ? sec->dataType : QString()));
            h->set_currentqty(std::to_string(p.quantity));
            h->set_daynetqty(std::to_string(p.quantity));
            h->set_daynetprice(s(OrderEngine::priceText(p.costPrice)));
            h->set_lastdayqty("0");
            h->set_costprice(s(OrderEngine::priceText(p.costPrice)));
            h->set_lastprice(s(OrderEngine::priceText(last)));
            h->set_lastdayprice(s(OrderEngine::priceText(last)));
            h->set_precloseprice(s(OrderEngine::priceText(sec ? sec->lastClose : last)));
            h->set_contractvalue(s(sec ? sec->contractSize : QStringLiteral("1")));
            h->set_ccy(s(ccy));
            h->set_ccyrate(toHkd > 0 ? s(QString::number(toHkd)) : std::string());
            h->set_profitloss(money(pnl));
            h->set_profitlossbaseccy(toHkd > 0 ? money(pnl * toHkd) : std::string());
            h->set_closeprofit("0.00");
            h->set_closeprofithkd("0.00");
            // Figures in the display currency count only what has a rate.
            const double toDisplay = toHkd > 0 ? toHkd / futuresRateToHkd(currency) : 0;
            unrealised += pnl * toDisplay;
            initial += std::abs(double(p.quantity)) * last * size * toDisplay * 0.1;
        }
        // Net assets are sent without the unrealised P/L: the terminal adds it from live prices.
        const double maintenance = initial * 0.8;
        const double cover = maintenance > 0 ? (cash + unrealised) / maintenance : 0;
        SpFundInfoVo* fund = m->mutable_fundinfo();
        fund->set_cashbal(money(cash));
        fund->set_enablebalance(money(std::max(0.0, account->availableCash(cashKey) + unrealised - initial)));
        fund->set_assetbalance(money(cash));
        fund->set_incomebalance(money(unrealised));
        fund->set_imargin(money(initial));
        fund->set_mmargin(money(maintenance));
        fund->set_margincall(money(maintenance > cash + unrealised ? initial - (cash + unrealised) : 0));
        fund->set_marginlevel(maintenance > 0 ? s(QString::number(cover * 100, 'f', 2)) : std::string());
        fund->set_marginstatus(maintenance <= 0 || cover >= 1.5 ? "1" : cover >= 1.2 ? "2" : cover >= 1.0 ? "3" : "4");
        fund->set_closeprofit("0.00");
        fund->set_frozenbalance(money(account->frozenCash.value(cashKey)));
        // Rate sets of the currencies the futures house quotes (none for JPY).
        auto rates = [](SpCycRateVo* set, const QString& from) {
            const double f = futuresRateToHkd(from);
            set->set_tohkd(s(QString::number(f / futuresRateToHkd(QStringLiteral("HKD")), 'f', 6)));
            set->set_tousd(s(QString::number(f / futuresRateToHkd(QStringLiteral("USD")), 'f', 6)));
            set->set_tocnh(s(QString::number(f / futuresRateToHkd(QStringLiteral("CNH")), 'f', 6)));
        };
        rates(fund->mutable_cycratehkd(), QStringLiteral("HKD"));
        rates(fund->mutable_cycrateusd(), QStringLiteral("USD"));
        rates(fund->mutable_cycratecnh(), QStringLiteral("CNH"));
        rates(fund->mutable_cycratesgd(), QStringLiteral("SGD"));
        for (const char* code : {"HKD", "USD", "CNH"}) {
            const QString c = QString::fromLatin1(code);
            const QString key = c == u"CNH" ? QStringLiteral("CNY") : c;
            SpFundInfoItem* item = fund->add_fundinfoitem();
            item->set_currencyno(code);
            item->set_cashbal(money(account->cash.value(key)));
            item->set_candraw(money(account->availableCash(key)));
        }
        return withPayload(m);
    });

    // Attached take-profit/stop-loss orders (173 to 176) are kept by AttachedLegs.cpp.

    // ---- HTTPS: price pre-check, holdings list, trade permissions
    HttpsService& https = m_server.https();
    // First-trade records (/keypoint/save, /keypoint/query) are kept by the entitlement services,
    // member preferences (/memberpref/setPref) by the member services.
    // Price pre-check: a limit price more than 10% away from the current price gets a remark.
    https.addSignedEndpoint(QStringLiteral("/qvst-stock/checkPreEntrust"), [&engine](const SignedRequest& r) {
        const QString code = r.buzz.value(u"stockCode").toString();
        bool ok = false;
        const double price = r.buzz.value(u"entrustPrice").toString().toDouble(&ok);
        const double current = engine.currentPrice(code);
        if (!ok || price <= 0 || current <= 0)
            return httpAnswer(QStringLiteral("1001"), QStringLiteral("委托参数无效"));
        if (std::abs(price - current) / current > 0.1)
            return httpAnswer(QStringLiteral("219093"), QStringLiteral("委托价格偏离现价超过10%"));
        return httpAnswer(QStringLiteral("0000"), QStringLiteral("成功"));
    });
    // Holdings list of the member logged in to trade under the session.
    https.addSignedEndpoint(QStringLiteral("/qvst-stock/queryHoldsList/v2"), [this, &accounts, &engine, &market](
                                                                                 const SignedRequest& r) {
        SimAccount* account = accounts.findByMember(m_sidMembers.value(r.base.value(u"sid").toString()));
        if (!account)
            return httpAnswer(QStringLiteral("112"), QStringLiteral("交易登录已超时"));
        const QString exchange = r.buzz.value(u"exchangeType").toString();
        const QString only = r.buzz.value(u"stockCode").toString();
        QJsonArray holds;
        for (const SimPosition& p : account->positions) {
            const SimSecurity* sec = market.find(p.code);
            if (p.quantity <= 0 || !sec || (!only.isEmpty() && p.code != only)
                || !exchange.split(u',').contains(sec->exchangeType))
                continue;
            holds.append(QJsonObject{{QStringLiteral("stockCode"), p.code},
                                     {QStringLiteral("stockName"), sec->nameCn},
                                     {QStringLiteral("currentAmount"), QString::number(p.quantity)},
                                     {QStringLiteral("enableAmount"), QString::number(p.quantity - p.frozen)},
                                     {QStringLiteral("costPrice"), OrderEngine::priceText(p.costPrice)},
                                     {QStringLiteral("lastPrice"), OrderEngine::priceText(engine.currentPrice(p.code))}});
        }
        HttpsService::Answer a = httpAnswer(QStringLiteral("0000"), QStringLiteral("成功"));
        a.extra.insert(QStringLiteral("holdsList"), holds);
        a.extra.insert(QStringLiteral("fundInfo"),
                       QJsonObject{{QStringLiteral("enableBalance"),
                                    OrderEngine::priceText(account->availableCash(QStringLiteral("HKD")))}});
        return a;
    });
    https.addSignedEndpoint(QStringLiteral("/stock-ext/queryTradePermission"), [](const SignedRequest&) {
        return httpAnswer(QStringLiteral("0000"), QStringLiteral("成功"), QJsonObject{{QStringLiteral("hkShortSale"), 1}});
    });
}

} // namespace backend
