// The futures account of the local back end: orders (158), amendments (184) and cancellations
// (161) through the order engine's futures path, product information (169), maximum quantities
// with margin (185) and holdings with the account's funds (159).
#include "backend/trade/TradeService.h"

#include "backend/trade/TradeAnswers.h"
#include "backend/trade/TradeWording.h"

#include "backend/accounts/AccountStore.h"
#include "backend/accounts/CentRounding.h"
#include "backend/BackendServer.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/socket/SocketService.h"
#include "proto/envelope.pb.h"
#include "proto/futures_trade.pb.h"

#include <cmath>

namespace backend {

namespace {
using namespace tradeanswers;

// Request fields are protobuf strings in UTF-8; this and its counterpart below are the two
// directions of that conversion.
QString fq(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string fs(const QString& t)
{
    return t.toStdString();
}

// Money amounts in the futures answers go through this one formatter, so that figures such as cash
// and equity are rounded alike. Prices use the engine's priceText instead.
std::string futuresMoney(double v)
{
    return fs(tocent::text(v));
}

// The currencies the futures house keeps funds and rate sets in.
const char* const kFuturesCurrencies[] = {"HKD", "USD", "CNH", "SGD", "JPY"};
} // namespace

// The handlers share one order of checks: the account first, then for 158, 185 and 159 whether it
// has a futures account, then the payload and the contract, and last the engine call. Keep that
// order, since the first failing check decides which code the terminal sees. Request 169 reads
// contract data and looks up no account.
void TradeService::registerFuturesHandlers()
{
    SocketService& sockets = m_server.sockets();
    OrderEngine& engine = m_server.orders();
    AccountStore& accounts = m_server.accounts();
    SimulatedMarket& market = m_server.market();

    // Yields null when the connection has no member with an account, which the handlers answer as
    // locked. The captured reference binds to the server's store, so copies of the lambda stay
    // usable after this function returns.
    auto futuresMember = [this, &accounts](const Request& r) -> SimAccount* {
        return accounts.findByMember(memberOf(r));
    };
    const Answer locked = fail(kTradeLocked, QStringLiteral("交易已锁定，请重新解锁"));
    const Answer noAccount = fail(OrderEngine::kRejected, QStringLiteral("未开通期货账户"));
    // Narrows the lookup to futures: the code of a stock exists in the market but still gives null
    // here, and the caller then answers as for an unknown contract.
    auto contractOf = [&market](const QString& code) -> const SimSecurity* {
        const SimSecurity* sec = market.find(code);
        return sec && futures::isFutures(*sec) ? sec : nullptr;
    };

    sockets.registerHandler(158, tradewording::worded(sockets, [&engine, futuresMember, locked, noAccount, contractOf](const Request& r) {
        SimAccount* account = futuresMember(r);
        if (!account)
            return locked;
        if (!account->hasFuturesAccount())
            return noAccount;
        const auto req = payloadOf<SpTradeEntrustRequest>(r);
        // The null test has to come first, because the second condition already reads the request.
        if (!req || !contractOf(fq(req->stockcode())))
            return fail(OrderEngine::kUnknownSecurity, QStringLiteral("期货合约不存在"));
        // Fields are filled by position: code, price, quantity, side, order type and the final
        // "F". They are all text, so swapping two of them would still compile.
        OrderEngine::Placement p{fq(req->stockcode()), fq(req->entrustprice()), fq(req->entrustamount()),
                                 fq(req->entrustbs()), fq(req->entrusttype()), QStringLiteral("F")};
        // Also filled by position: validity type, validity time, then order options.
        OrderEngine::FuturesTerms terms{fq(req->validtimetype()), fq(req->validtime()), fq(req->orderoptions())};
        const auto result = engine.placeFutures(account->memberId, p, terms);
        // Success is an empty Answer without a payload; the state of the order itself is not part
        // of this reply.
        return result.ok() ? Answer{} : fail(result.code, result.message);
    }));
    sockets.registerHandler(184, tradewording::worded(sockets, [&engine, futuresMember, locked, contractOf](const Request& r) {
        SimAccount* account = futuresMember(r);
        if (!account)
            return locked;
        const auto req = payloadOf<SpTradeModifyEntrustRequest>(r);
        // A missing payload and an unknown order number both end in a null order and share one
        // answer. The contract test runs on the code stored in the order, so an order in a stock
        // cannot be amended through this futures request.
        const SimOrder* order = req ? engine.find(fq(req->entrustid())) : nullptr;
        if (!order || !contractOf(order->code))
            return fail(OrderEngine::kUnknownOrder, QStringLiteral("委托不存在"));
        // The member id travels with the order number, so the engine knows on whose behalf the
        // order is amended.
        const auto result = engine.amend(account->memberId, fq(req->entrustid()), fq(req->entrustprice()),
                                         fq(req->entrustamount()));
        return result.ok() ? Answer{} : fail(result.code, result.message);
    }));
    sockets.registerHandler(161, tradewording::worded(sockets, [&engine, futuresMember, locked, contractOf](const Request& r) {
        SimAccount* account = futuresMember(r);
        if (!account)
            return locked;
        const auto req = payloadOf<SpTradeCancelEntrustRequest>(r);
        // Same lookup as for an amendment: an order that is missing or not in a futures contract
        // is answered as unknown, before the engine is asked to cancel anything.
        const SimOrder* order = req ? engine.find(fq(req->entrustid())) : nullptr;
        if (!order || !contractOf(order->code))
            return fail(OrderEngine::kUnknownOrder, QStringLiteral("委托不存在"));
        const auto result = engine.cancel(account->memberId, fq(req->entrustid()));
        return result.ok() ? Answer{} : fail(result.code, result.message);
    }));

    // Product information: the tick as text (priceDecimalPoint) and its decimals (decInPrice).
    sockets.registerHandler(169, tradewording::worded(sockets, [&engine, contractOf](const Request& r) {
        // An unreadable payload is not an error here: the response goes out as a success with no
        // entries.
        const auto req = payloadOf<SpTradeQueryProductInfoRequest>(r);
        auto m = std::make_shared<SpTradeQueryProductInfoResponse>();
        if (req)
            for (const auto& code : req->stockcode()) {
                const SimSecurity* sec = contractOf(fq(code));
                // Unknown codes and codes that are not futures leave no entry, so entries are
                // matched to the request by their code and not by their position.
                if (!sec)
                    continue;
                SpProductInfoVo* info = m->add_fundinfo();
                // Echoes the code exactly as requested, which is what the terminal can match on.
                info->set_prodcode(code);
                info->set_instcode(fs(sec->instrument));
                info->set_lotsize(int(engine.lotSize(fq(code))));
                info->set_decinprice(futures::decimalsOf(*sec));
                info->set_contractsize(fs(sec->contractSize));
                info->set_pricedecimalpoint(fs(futures::tickText(*sec)));
                // The expiry is worked out against the engine's clock and not the system's, so it
                // agrees with the time the engine trades by.
                info->set_expirydate(fs(futures::expiryOf(*sec, engine.now()).toString(QStringLiteral("yyyyMMdd"))));
                info->set_issupportt1(futures::hasNightSession(*sec) ? 1 : 0);
            }
        return withPayload(m);
    }));

    // Maximum quantities, each of its own: maxSellAmount the long position a sell closes,
    // maxShortBuyAmount the short one a buy closes, maxBuyAmount and maxShortSellAmount what the
    // free funds open long or short; the initial margin of one contract at the current price, in
    // the contract's currency.
    sockets.registerHandler(185, tradewording::worded(sockets, [&engine, futuresMember, locked, noAccount, contractOf](const Request& r) {
        SimAccount* account = futuresMember(r);
        if (!account)
            return locked;
        if (!account->hasFuturesAccount())
            return noAccount;
        const auto req = payloadOf<SpTradeQueryMaxBuySellAmountRequest>(r);
        const SimSecurity* sec = req ? contractOf(fq(req->stockcode())) : nullptr;
        if (!sec)
            return fail(OrderEngine::kUnknownSecurity, QStringLiteral("期货合约不存在"));
        // From here on the code is the one stored in the security and not the text of the request.
        const QString code = sec->code;
        // The same exclusion goes into both quantity calls below, so the long and the short side
        // are computed on the same basis.
        const QString exclude = fq(req->entrustid());
        // The position is looked up under the code the engine books it by for this account, which
        // may differ from the requested one. No position counts as 0.
        const SimPosition* held = account->position(engine.futuresBookCode(*account, code));
        const qint64 position = held ? held->quantity : 0;
        auto m = std::make_shared<SpTradeQueryBuySellAmountResponse>();
        // Splits the signed position into two quantities that are not negative, of which at most
        // one is above 0: +3 gives 3 long and 0 short, -2 gives 0 long and 2 short.
        const qint64 longHeld = std::max<qint64>(0, position), shortHeld = std::max<qint64>(0, -position);
        // futuresMaxQuantity: what the side closes of the position plus what the funds open.
        const qint64 opensLong = std::max<qint64>(0, engine.futuresMaxQuantity(*account, code, true, exclude) - shortHeld);
        // The closing part has to be taken off, or it would be reported twice. With 2 contracts
        // short and a maximum buy of 7, 2 of them close the position and 5 open a new long one;
        // the sell side mirrors this. The lower bound keeps the result at 0 when the engine's
        // maximum is smaller than the closing part.
        const qint64 opensShort =
            std::max<qint64>(0, engine.futuresMaxQuantity(*account, code, false, exclude) - longHeld);
        m->set_maxbuyamount(opensLong);
        m->set_maxsellamount(longHeld);
        m->set_positionamount(position);
        // 1 stands for a long position, 2 for a short one and 0 for none; the signed quantity is
        // sent just above.
        m->set_positionstatus(position > 0 ? 1 : position < 0 ? 2 : 0);
        m->set_maxshortbuyamount(shortHeld);
        m->set_maxshortsellamount(opensShort);
        // The margin is for one contract at the engine's own price, the same price source that
        // values the holdings in request 159.
        const double marginPrice = engine.futuresPrice(code);
        const std::string margin = futuresMoney(futures::initialMargin(*sec, marginPrice));
        m->set_initialmargin(margin);
        m->set_initialmargincyc(margin);
        m->set_ccy(fs(futures::currencyOf(*sec)));
        return withPayload(m);
    }));

    // Holdings and funds in the display currency. Net assets (assetBalance) leave out the
    // unrealised P/L, which the terminal adds from live prices.
    sockets.registerHandler(159, tradewording::worded(sockets, [&engine, &market, futuresMember, locked, noAccount](const Request& r) {
        SimAccount* account = futuresMember(r);
        if (!account)
            return locked;
        if (!account->hasFuturesAccount())
            return noAccount;
        // The payload is optional here: without it the answer covers all futures holdings, in Hong
        // Kong dollars.
        const auto req = payloadOf<SpTradeQueryHoldsListRequest>(r);
        // An empty code means no filter. A given code narrows the holdings rows but not the funds
        // below, which cover the whole account.
        const QString wanted = req ? fq(req->stockcode()) : QString();
        QString currency = req && !req->currencyno().empty() ? fq(req->currencyno()) : QStringLiteral("HKD");
        // A currency without a rate falls back to Hong Kong dollars. This has to happen before the
        // next line, which divides by the rate.
        if (futures::rateToHkd(currency) <= 0)
            currency = QStringLiteral("HKD");
        // The engine's fund figures are in Hong Kong dollars, and this factor turns them into the
        // display currency. At a rate of 7.8, for example, 7800 becomes 1000.
        const double toDisplay = 1.0 / futures::rateToHkd(currency);
        auto m = std::make_shared<SpTradeQueryHoldsListResponse>();
        for (const SimPosition& p : account->positions) {
            const SimSecurity* sec = market.find(p.code);
            // Positions of stocks live in the same list, and closed futures positions can remain
            // in it with quantity 0; neither gets a row.
            if (!sec || !futures::isFutures(*sec) || p.quantity == 0 || (!wanted.isEmpty() && p.code != wanted))
                continue;
            const QString ccy = futures::currencyOf(*sec);
            const double size = futures::contractSize(*sec);
            const double last = engine.futuresPrice(p.code);
            // The sign of the quantity makes this right for both sides: 2 contracts short at 100,
            // now 95, with a contract size of 50 give -2 x -5 x 50 = +500.
            const double pnl = double(p.quantity) * (last - p.costPrice) * size;
            const double toHkd = futures::rateToHkd(ccy);
            const std::string qty = std::to_string(p.quantity);
            const std::string cost = fs(OrderEngine::priceText(p.costPrice));
            SpHoldsVo* h = m->add_holdslist();
            h->set_stockcode(fs(p.code));
            h->set_stockname(fs(sec->nameCn));
            h->set_datatype(fs(sec->dataType));
            // Rows are presented as if the whole position came from today: the current and the
            // day's net quantity are equal, and the quantity of the previous day below is "0".
            h->set_currentqty(qty);
            h->set_daynetqty(qty);
            h->set_daynetprice(cost);
            // One side carries the quantity and the cost, the other gets "0" and no price. A short
            // quantity is sent without its sign, so -2 becomes "2". Quantity 0 was skipped above
            // and cannot reach the second branch.
            if (p.quantity > 0) {
                h->set_daylongqty(qty);
                h->set_daylongprice(cost);
                h->set_dayshortqty("0");
            } else {
                h->set_daylongqty("0");
                h->set_dayshortqty(std::to_string(-p.quantity));
                h->set_dayshortprice(cost);
            }
            h->set_lastdayqty("0");
            h->set_costprice(cost);
            h->set_lastprice(fs(OrderEngine::priceText(last)));
            // No position carried from the day before: no price of it either.
            h->set_precloseprice(fs(OrderEngine::priceText(sec->lastClose > 0 ? sec->lastClose : last)));
            h->set_contractvalue(fs(sec->contractSize));
            h->set_ccy(fs(ccy));
            // Without a rate for the contract's currency the rate and the converted amounts are
            // sent empty, which the terminal can tell apart from a real zero.
            h->set_ccyrate(toHkd > 0 ? fs(QString::number(toHkd)) : std::string());
            h->set_profitloss(futuresMoney(pnl));
            h->set_profitlossbaseccy(toHkd > 0 ? futuresMoney(pnl * toHkd) : std::string());
            // value() gives 0 for a contract with nothing realised. The amount is in the
            // contract's currency, as the conversion two lines below shows, and it appears here
            // for contracts that still have an open position.
            const double realised = account->futuresRealised.value(p.code);
            h->set_closeprofit(futuresMoney(realised));
            h->set_closeprofithkd(toHkd > 0 ? futuresMoney(realised * toHkd) : std::string());
        }
        // The funds come from the engine for the whole account, whatever rows the filter left
        // above.
        const OrderEngine::FuturesFunds funds = engine.futuresFunds(*account);
        const double cash = funds.cash * toDisplay;
        const double unrealised = funds.unrealised * toDisplay;
        const double initial = funds.initialMargin * toDisplay;
        // Maintenance margin is a fixed share of the initial margin, so both are 0 together when
        // nothing is held.
        const double maintenance = initial * futures::kMaintenanceShare;
        const double equity = cash + unrealised;
        // How many times equity covers the maintenance margin. The 0 used when there is no margin
        // is a placeholder that avoids a division by zero; the fields below test the margin first
        // and do not read it as a bad ratio.
        const double cover = maintenance > 0 ? equity / maintenance : 0;
        SpFundInfoVo* fund = m->mutable_fundinfo();
        fund->set_cashbal(futuresMoney(cash));
        fund->set_assetbalance(futuresMoney(cash));
        // Available funds can fall below zero when losses and margin exceed the cash; the terminal
        // is then shown 0.
        fund->set_enablebalance(futuresMoney(std::max(0.0, funds.available() * toDisplay)));
        fund->set_incomebalance(futuresMoney(unrealised));
        fund->set_imargin(futuresMoney(initial));
        fund->set_mmargin(futuresMoney(maintenance));
        // Below the maintenance margin the account must be brought back to the initial margin.
        fund->set_margincall(futuresMoney(maintenance > 0 && equity < maintenance ? initial - equity : 0));
        // The cover as a percentage with two decimals, empty without margin: equity of 130 against
        // a maintenance margin of 100 gives "130.00".
        fund->set_marginlevel(maintenance > 0 ? fs(QString::number(cover * 100, 'f', 2)) : std::string());
        // The limits belong to the better level: a cover of exactly 1.5 is "1", 1.3 is "2", 1.1 is
        // "3" and 0.9 is "4". An account without margin is "1". The level "4" starts exactly where
        // the margin call above becomes positive.
        fund->set_marginstatus(maintenance <= 0 || cover >= 1.5 ? "1" : cover >= 1.2 ? "2" : cover >= 1.0 ? "3" : "4");
        fund->set_statuspercent(maintenance > 0 ? fs(QString::number(cover * 100, 'f', 2)) : std::string());
        fund->set_closeprofit(futuresMoney(funds.realised * toDisplay));
        fund->set_frozenbalance(futuresMoney(funds.frozen * toDisplay));
        // These three are the balances in their own currencies, not converted to the display
        // currency like the figures above.
        fund->set_cashbalhkd(futuresMoney(account->futuresCash.value(QStringLiteral("HKD"))));
        fund->set_cashbalusd(futuresMoney(account->futuresCash.value(QStringLiteral("USD"))));
        fund->set_cashbalcnh(futuresMoney(account->futuresCash.value(QStringLiteral("CNH"))));
        fund->set_cycrateusdtohsd(fs(QString::number(futures::rateToHkd(QStringLiteral("USD")), 'f', 6)));
        // Rate sets between the five currencies; a currency without a rate gets empty entries.
        auto rates = [](SpCycRateVo* set, const QString& from) {
            // Cross rates go through the Hong Kong dollar: the rate of the source divided by the
            // rate of the target. With 7.8 for the source and 1 for the target the text is
            // "7.800000".
            const double f = futures::rateToHkd(from);
            auto to = [f](const char* target) {
                // Both rates must be positive, which keeps a missing target rate from becoming a
                // division by zero.
                const double t = futures::rateToHkd(QString::fromLatin1(target));
                return f > 0 && t > 0 ? fs(QString::number(f / t, 'f', 6)) : std::string();
            };
            set->set_tohkd(to("HKD"));
            set->set_tousd(to("USD"));
            set->set_tocnh(to("CNH"));
            set->set_tosgd(to("SGD"));
            set->set_tojpy(to("JPY"));
        };
        // Each call fills one set, whose currency is the source; the entry of a currency to itself
        // comes out as "1.000000" where it has a rate.
        rates(fund->mutable_cycratehkd(), QStringLiteral("HKD"));
        rates(fund->mutable_cycrateusd(), QStringLiteral("USD"));
        rates(fund->mutable_cycratecnh(), QStringLiteral("CNH"));
        rates(fund->mutable_cycratesgd(), QStringLiteral("SGD"));
        rates(fund->mutable_cycratejpy(), QStringLiteral("JPY"));
        // One item for each currency, including those with a balance of 0, because value() gives 0
        // for a currency the account does not hold.
        for (const char* code : kFuturesCurrencies) {
            const QString c = QString::fromLatin1(code);
            SpFundInfoItem* item = fund->add_fundinfoitem();
            item->set_currencygroupno("1");
            item->set_currencyno(code);
            item->set_cashbal(futuresMoney(account->futuresCash.value(c)));
            // What can be withdrawn is limited by the balance in that currency and by the free
            // funds of the account converted into it: 1000 held with 3900 Hong Kong dollars free
            // at a rate of 7.8 gives 500. The tiny lower bound stands in for a missing rate, so
            // the balance becomes the limit instead of a division by zero. Each item is measured
            // against the same free funds, so the items must not be added up.
            item->set_candraw(futuresMoney(std::max(0.0, std::min(account->futuresCash.value(c),
                                                            funds.available() / std::max(1e-9, futures::rateToHkd(c))))));
        }
        return withPayload(m);
    }));
}

} // namespace backend
