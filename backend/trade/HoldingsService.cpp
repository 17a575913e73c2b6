/*
 * Answers the signed HTTPS requests about stock and option holdings, and a few checks on single
 * securities such as condition orders, margin ratio and short selling. The session id leads
 * through TradeService to the member's account; its positions are then valued at the order
 * engine's price, and sums, rows and quotes are built from those values. Futures positions are
 * left out of these figures. The state belongs to the server: the Holdings object keeps a
 * reference to it and computes afresh on each request. installHoldingsService registers the
 * endpoints, which share ownership of that object, and it relies on a TradeService being a child
 * of the server when a request arrives.
 */
#include "backend/trade/HoldingsService.h"

#include "backend/accounts/AccountStore.h"
#include "backend/accounts/CentRounding.h"
#include "backend/BackendServer.h"
#include "backend/https/HttpsService.h"
#include "backend/market/LiveMarket.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/StockDetailHandlers.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/options/OptionChains.h"
#include "backend/trade/WarrantDetail.h"
#include "backend/trade/TradeService.h"
#include "backend/trade/TradeWording.h"
#include "proto/quote_snapshot.pb.h"
#include "core/common/TextNumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcHoldings, "backend.holdings")

namespace backend {

namespace {

using Answer = HttpsService::Answer;
using namespace tradequotes;

// What the positions list reminds of: a US option's expiry and last trading day (the contract's
// date; AM-settled when it is a third Friday, the monthly series), a Hong Kong warrant's,
// callable bull/bear contract's or inline warrant's expiry (the final weekday of the month its
// name carries) and an A share's Stock Connect flag.
struct HoldingFacts {
    // An empty text means that the fact does not apply to the security, and insertFacts then
    // leaves its key out.
    QString expireDate, lastTradeDate, settlementDateType, hsgtFlag;
};

// The branches exclude each other, and a security outside them gets four empty texts.
HoldingFacts holdingFacts(const SimSecurity& sec)
{
    HoldingFacts f;
    if (isUsOption(sec)) {
        // A code that cannot be parsed leaves the facts empty instead of sending a made-up date.
        if (const auto parsed = backend::options::parseContractCode(sec.code)) {
            const QDate day = parsed->expiry;
            // Days 15 to 21 are the third occurrence of their weekday: for the 19th, 18 / 7 = 2 in
            // whole numbers, while the 22nd gives 21 / 7 = 3. Day of week 5 is Friday in Qt.
            const bool thirdFriday = day.dayOfWeek() == 5 && (day.day() - 1) / 7 == 2;
            f.expireDate = day.toString(QStringLiteral("yyyyMMdd"));
            f.lastTradeDate = f.expireDate;
            f.settlementDateType = thirdFriday ? QStringLiteral("Y") : QStringLiteral("N");
        }
    } else if (sec.market == 0
               && (sec.dataType == u"10003" || sec.dataType == u"10004" || sec.dataType == u"10016")) {
        // An invalid date means that no last trading day could be derived, and no expiry is sent.
        const QDate last = warrantdetail::lastTradeDate(sec);
        if (last.isValid()) {
            // The expiry is the next weekday after the last trading day. If that was a Friday,
            // Saturday and Sunday are passed over and Monday is sent. Public holidays play no part
            // in this step.
            QDate maturity = last.addDays(1);
            while (maturity.dayOfWeek() > 5)
                maturity = maturity.addDays(1);
            f.expireDate = maturity.toString(QStringLiteral("yyyyMMdd"));
        }
    } else if (sec.market == 1) {
        f.hsgtFlag = connectListFlag(sec.code);
    }
    return f;
}

// Adds to an existing quote object and leaves out empty facts, so a reader must expect these keys
// to be missing. Shared by both quote lists, which keeps their keys the same.
void insertFacts(QJsonObject& quote, const HoldingFacts& f)
{
    if (!f.expireDate.isEmpty())
        quote.insert(QStringLiteral("expireDate"), f.expireDate);
    if (!f.lastTradeDate.isEmpty())
        quote.insert(QStringLiteral("lastTradeDate"), f.lastTradeDate);
    if (!f.settlementDateType.isEmpty())
        quote.insert(QStringLiteral("settlementDateType"), f.settlementDateType);
    if (!f.hsgtFlag.isEmpty())
        quote.insert(QStringLiteral("hsgtFlag"), f.hsgtFlag);
}

Answer answer(const QString& code, const QString& message, const QJsonValue& data = {})
{
    Answer a;
    a.respCode = code;
    a.respMsg = message;
    a.data = data;
    return a;
}

// Use this for requests turned down over their content, so that the reason is logged; a warning
// such as "7777" is an ordinary answer and does not pass through here.
Answer refused(const QString& code, const QString& message)
{
    qCInfo(lcHoldings).noquote() << "refused with" << code << ":" << message;
    return answer(code, message);
}

const Answer& notLoggedIn()
{
    // Built on first use and shared afterwards. The handlers return Answer by value, so each reply
    // gets its own copy.
    static const Answer a = answer(QStringLiteral("112"), QStringLiteral("交易登录已超时"));
    return a;
}

// A boolean parameter: "1"/"true" (or a true JSON value) is true, "0"/"false"/absent is the default.
bool flagOf(const QJsonObject& buzz, const char* key, bool fallback = false)
{
    // An explicit "0", "false" or "no" gives false even where the fallback is true. That is how a
    // caller switches off the statistics, which are on by default.
    const QJsonValue v = buzz.value(QLatin1String(key));
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    const QString t = v.toString().trimmed().toLower();
    if (t == u"1" || t == u"true" || t == u"yes")
        return true;
    if (t == u"0" || t == u"false" || t == u"no")
        return false;
    // Reached for a missing key, null, empty text and words that are not recognised.
    return fallback;
}

QString money(double v)
{
    return tocent::text(v);
}

// Rates are fractions with four decimals, so 0.0523 means 5.23 %. A value that is infinite or not
// a number becomes 0, so the answer does not carry "inf" or "nan" as text.
QString rate(double v)
{
    return QString::number(std::isfinite(v) ? v : 0.0, 'f', 4);
}

// Simulated exchange rates into Hong Kong dollars.
double toHkd(const QString& currency)
{
    // Any currency not named here counts as 1, Hong Kong dollars included. The result is therefore
    // never 0, and callers may divide by it.
    if (currency == u"USD")
        return 7.8;
    if (currency == u"CNY")
        return 1.08;
    if (currency == u"SGD")
        return 5.8;
    return 1.0;
}

// One securities account as the terminal sees it: the exchanges whose positions belong to it, and
// the currency its cash and sums are in.
struct MarketAccount {
    QStringList exchanges; // exchange letters of the securities
    int market = 0;
    QString currency;
    QString marginStatus;
};

// Accepts exactly three accounts: "K", "P", and "t" together with "v". On false, out is left
// untouched. A null account is allowed and gives an empty margin status.
bool marketAccountOf(const QString& exchangeType, const SimAccount* account, MarketAccount* out)
{
    QStringList parts = exchangeType.split(u',', Qt::SkipEmptyParts);
    for (QString& p : parts)
        p = p.trimmed();
    // Sorting makes the order of the letters irrelevant, so "v, t" matches as well. The comparison
    // is with the whole list: "t" alone, "K,P" or "K,K" are refused.
    parts.sort();
    if (parts == QStringList{QStringLiteral("K")})
        *out = {parts, 0, QStringLiteral("HKD"), account ? account->permissions.hkMarginStatus : QString()};
    else if (parts == QStringList{QStringLiteral("P")})
        *out = {parts, 2, QStringLiteral("USD"), account ? account->permissions.usMarginStatus : QString()};
    else if (parts == QStringList{QStringLiteral("t"), QStringLiteral("v")})
        *out = {parts, 1, QStringLiteral("CNY"), account ? account->permissions.agtMarginStatus : QString()};
    else
        return false;
    return true;
}

// The quote-permission list of a request: a JSON list, or text "11,3" or "[\"11\",\"3\"]".
QStringList permissionsOf(const QJsonValue& v)
{
    QStringList out;
    if (v.isArray()) {
        for (const QJsonValue& e : v.toArray())
            out << qv::jsonScalarText(e).trimmed();
        return out;
    }
    // The text form is not parsed as JSON; brackets and quotes are simply removed before
    // splitting. Both "11,3" and ["11","3"] written as text give 11 and 3.
    QString t = qv::jsonScalarText(v);
    t.remove(u'[').remove(u']').remove(u'"');
    for (const QString& p : t.split(u',', Qt::SkipEmptyParts))
        out << p.trimmed();
    return out;
}

// Real-time quotes of a market for a permission list: Hong Kong with level 1 or 2, US with
// either level, A-shares with their permission.
bool realTimeMarket(const QStringList& permissions, int market)
{
    // The permission numbers are specific to a market, so holding one for Hong Kong gives nothing
    // for the US. An unknown market is not real time.
    switch (market) {
    case 0: return permissions.contains(QStringLiteral("1")) || permissions.contains(QStringLiteral("11"));
    case 2: return permissions.contains(QStringLiteral("2")) || permissions.contains(QStringLiteral("3"));
    case 1: return permissions.contains(QStringLiteral("5"));
    default: return false;
    }
}

// How many Hong Kong rows may be marked real time. Missing, non-numeric or negative input gives
// 20, while 0 is accepted and marks none.
int realTimeLimitOf(const QJsonObject& buzz)
{
    bool ok = false;
    const int n = qv::jsonScalarText(buzz.value(u"hkRealTimeCount")).toInt(&ok);
    return ok && n >= 0 ? n : 20;
}

// A security by the code a screen sends: as is, or with the market suffix the universe uses.
const SimSecurity* findSecurity(const SimulatedMarket& market, const QString& code, const QString& exchangeType)
{
    // The exact code goes first, and suffixes are tried after it. The order matters because the
    // first hit is returned.
    if (code.isEmpty())
        return nullptr;
    if (const SimSecurity* sec = market.find(code))
        return sec;
    // A code that already contains a dot has a suffix, so adding another one could not find it.
    if (code.contains(u'.'))
        return nullptr;
    // With exchange "K" the code "00700" is looked up as "00700.HK". Without an exchange Hong Kong
    // is tried before the mainland suffixes, so it wins if the same digits exist in both.
    if (exchangeType == u"K" || exchangeType.isEmpty())
        if (const SimSecurity* sec = market.find(code + QStringLiteral(".HK")))
            return sec;
    // Either mainland letter tries both suffixes, .SH first and then .SZ, so the letter does not
    // have to match the exchange of the code. For other exchanges, such as "P", the exact lookup
    // above was the only try.
    if (exchangeType.contains(u't') || exchangeType.contains(u'v') || exchangeType.isEmpty()) {
        if (const SimSecurity* sec = market.find(code + QStringLiteral(".SH")))
            return sec;
        return market.find(code + QStringLiteral(".SZ"));
    }
    return nullptr;
}

// One position valued at the live price. Quantities are signed (a short position below 0), and so
// are its market value and P/L: market value = quantity x last x multiplier, P/L = (last - cost) x
// quantity x multiplier; today's P/L counts today's deals from their prices (OrderEngine::todayProfit).
struct Valued {
    // Both pointers are borrowed, from the account's position list and from the market's
    // securities. A Valued is meant for use within one request and must not outlive a change to
    // either list.
    const SimPosition* position = nullptr;
    const SimSecurity* security = nullptr;
    double last = 0;
    double preClose = 0;
    double marketValue = 0;
    double holdingProfit = 0;
    double todayProfit = 0;
    double multiplier = 1; // a US option's 100 shares a contract
    // The diluted (break-even) cost basis: what the holding has cost on balance since it began,
    // fees included, and the P/L against it (OrderEngine::netPaid).
    double netPaid = 0;
    double keepHoldingProfit = 0;
    double dayBase = 0; // what today's P/L is measured against (dayBase())
};

// What today's P/L of a position is measured against: the shares or contracts held at the day's
// start at the previous close, and the money of today's deals that opened more on the holding's
// side (buys of a long holding, short sales of a short one).
double dayBase(const SimPosition& p, bool tradedToday, double preClose, double multiplier)
{
    // Without a deal today the day-start fields were not renewed for this day, so the current
    // quantity is what was held at the start.
    if (!tradedToday)
        return preClose * double(std::abs(p.quantity)) * multiplier;
    // The holding counts as short if it started the day short, or started flat and is short now.
    // Example for a long one: 100 shares at the start with a previous close of 10, then 50 bought
    // for 550, give 1000 + 550 = 1550. The deal money is added as it stands and is not multiplied
    // again, so it has to include the multiplier already.
    const bool shortSide = p.dayStartQuantity < 0 || (p.dayStartQuantity == 0 && p.quantity < 0);
    return preClose * double(std::abs(p.dayStartQuantity)) * multiplier + (shortSide ? p.daySellValue : p.dayBuyValue);
}

// Keeps nothing between requests except the reference, so its methods are const and prices are
// read again each time. The server must outlive the object.
class Holdings {
public:
    Holdings(BackendServer& server) : m_server(server) {}

    Answer holdingsAndMarketValue(const SignedRequest& r) const;
    Answer holdingsQuotes(const SignedRequest& r) const;

private:
    const SimAccount* tradeAccount(const SignedRequest& r) const;
    Valued value(const SimPosition& p, const SimSecurity& sec) const;
    QList<Valued> positionsIn(const SimAccount& account, const QStringList& exchanges) const;

    BackendServer& m_server;
};

// Null covers three cases alike: no TradeService below the server, a session id without a member,
// and a member without an account. The caller answers them as an expired login.
const SimAccount* Holdings::tradeAccount(const SignedRequest& r) const
{
    auto* trade = m_server.findChild<TradeService*>();
    const QString member = trade ? trade->memberOfSid(r.sid()) : QString();
    return member.isEmpty() ? nullptr : m_server.accounts().findByMember(member);
}

Valued Holdings::value(const SimPosition& p, const SimSecurity& sec) const
{
    Valued v;
    v.position = &p;
    v.security = &sec;
    // The engine's price comes first, because orders are filled at it and the P/L has to agree
    // with them. Without a price the last close stands in, so the position is not valued at 0.
    v.last = m_server.orders().currentPrice(p.code);
    if (v.last <= 0)
        v.last = sec.lastClose;
    const LiveMarket* live = liveMarketOf(m_server);
    const LiveQuote* quote = live ? live->quote(p.code) : nullptr;
    // A previous close of 0 in the live quote means that it is not known yet; the security's last
    // close replaces it.
    v.preClose = quote && quote->preClose > 0 ? quote->preClose : sec.lastClose;
    const OrderEngine& engine = m_server.orders();
    v.multiplier = OrderEngine::multiplierOf(sec);
    // The signed quantity carries through: 2 option contracts short at a cost of 4, now 3, with
    // 100 shares a contract, give a market value of -600 and a P/L of (3 - 4) x -2 x 100 = +200.
    v.marketValue = v.last * double(p.quantity) * v.multiplier;
    v.holdingProfit = (v.last - p.costPrice) * double(p.quantity) * v.multiplier;
    v.todayProfit = engine.todayProfit(p, sec.market, v.last, v.preClose, v.multiplier);
    v.netPaid = OrderEngine::netPaid(p, v.multiplier);
    // Against the diluted basis, gains already taken count too: with 1000 paid and 400 taken back
    // by a partial sale, 600 is still invested, and a remaining value of 700 shows +100.
    v.keepHoldingProfit = v.marketValue - v.netPaid;
    // The day fields of a position belong to the day stored in it. Comparing that with the
    // market's current trading day tells whether they describe today.
    v.dayBase = dayBase(p, p.day == engine.tradingDayOf(sec.market), v.preClose, v.multiplier);
    return v;
}

// Keeps the order of the account's positions. The index into this list decides which Hong Kong
// rows are real time, so holding rows and quotes built from the same list agree.
QList<Valued> Holdings::positionsIn(const SimAccount& account, const QStringList& exchanges) const
{
    QList<Valued> out;
    for (const SimPosition& p : account.positions) {
        const SimSecurity* sec = m_server.market().find(p.code);
        if (p.quantity == 0 || !sec || isFutures(*sec) || !exchanges.contains(sec->exchangeType))
            continue;
        out << value(p, *sec);
    }
    return out;
}

// Collects sums over the open positions, adds the day's result of positions closed today, and then
// inserts the blocks the request asks for. Sums are in the currency of the selected account,
// except for the total over all accounts, which passes through Hong Kong dollars.
Answer Holdings::holdingsAndMarketValue(const SignedRequest& r) const
{
    const SimAccount* account = tradeAccount(r);
    if (!account)
        return notLoggedIn();
    const QString exchangeType = qv::jsonScalarText(r.buzz.value(u"exchangeType")).trimmed();
    MarketAccount ma;
    if (!marketAccountOf(exchangeType, account, &ma))
        return refused(QStringLiteral("1001"), QStringLiteral("exchangeType 无效: %1").arg(exchangeType));

    const QList<Valued> held = positionsIn(*account, ma.exchanges);
    const QStringList permissions = permissionsOf(r.buzz.value(u"hqPermission"));
    const bool realTime = realTimeMarket(permissions, ma.market);
    const int hkRealTimeLimit = realTimeLimitOf(r.buzz);
    // The limit applies to Hong Kong alone: with a limit of 20, rows 0 to 19 are marked and row 20
    // is not. The other markets depend on the permission only.
    auto isRealTime = [&](int index) {
        return realTime && (ma.market != 0 || index < hkRealTimeLimit) ? QStringLiteral("1") : QStringLiteral("0");
    };

    double marketCap = 0, longValue = 0, shortValue = 0, holdingProfit = 0, todayProfit = 0, cost = 0,
           yesterdayValue = 0, keepHoldingProfit = 0, keepCost = 0;
    // The market value is the signed sum, while the long and short values are added up without
    // sign: a long holding of 1000 and a short one of -300 give 700, 1000 and 300.
    for (const Valued& v : held) {
        marketCap += v.marketValue;
        (v.position->quantity > 0 ? longValue : shortValue) += std::abs(v.marketValue);
        holdingProfit += v.holdingProfit;
        keepHoldingProfit += v.keepHoldingProfit;
        // Absolute amounts, as with the cost two lines below. With signed ones a short holding
        // would cancel a long one and the rate could be divided by a value near 0.
        keepCost += std::abs(v.netPaid);
        todayProfit += v.todayProfit;
        cost += v.position->costPrice * double(std::abs(v.position->quantity)) * v.multiplier;
        yesterdayValue += v.dayBase;
    }
    // A holding closed today has no row, but its day counts: what its sales took against its
    // value at the previous close.
    for (const SimPosition& p : account->positions) {
        const SimSecurity* sec = m_server.market().find(p.code);
        // Quantity 0 picks the opposite of what positionsIn returns, so no position is counted
        // twice. The day must be the market's current trading day, or results of earlier days
        // would be added.
        if (p.quantity != 0 || !sec || isFutures(*sec) || !ma.exchanges.contains(sec->exchangeType)
            || p.day != m_server.orders().tradingDayOf(sec->market))
            continue;
        // With quantity 0 the market value and the holding P/L are 0, so the two day figures are
        // the ones worth taking over.
        const Valued v = value(p, *sec);
        todayProfit += v.todayProfit;
        yesterdayValue += v.dayBase;
    }
    const double cash = account->cash.value(ma.currency);
    const double frozen = account->frozenCash.value(ma.currency);
    const double available = std::max(0.0, cash - frozen);
    // Short positions lower net assets, since their market value is negative. Frozen cash still
    // belongs to the account and is included; it is taken off the available amount above.
    const double netAssets = cash + marketCap;
    const bool margin = ma.marginStatus == u"1";
    // One margin rule gives buying power, initial and maintenance margin and the call: each
    // position's by its security's loan ratio (OrderEngine::marginFigures); a cash account buys
    // with its free cash.
    const OrderEngine::MarginFigures figures = m_server.orders().marginFigures(*account, ma.market);
    // The figures come from the engine's margin rule and not from the sums above, so the screen
    // agrees with what the engine accepts. A negative buying power is shown as 0.
    const double buyPower = std::max(0.0, figures.buyingPower);
    // first() is valid because marketAccountOf accepted the list and so it is not empty. The list
    // is sorted, so the mainland account is tested by "t".
    const bool mayShort = account->permissions.shortSellMarkets.contains(ma.exchanges.first());

    // Net assets over every market account, in this account's currency.
    double allAssetsHkd = 0;
    // Cash is added for every currency in the account, and then all open positions, whichever
    // account was asked for. Futures positions stay out here as well.
    for (const QString& currency : account->cash.keys())
        allAssetsHkd += account->cash.value(currency) * toHkd(currency);
    for (const SimPosition& p : account->positions) {
        const SimSecurity* sec = m_server.market().find(p.code);
        if (p.quantity != 0 && sec && !isFutures(*sec))
            allAssetsHkd += value(p, *sec).marketValue * toHkd(OrderEngine::currencyOfMarket(sec->market));
    }
    // The total is built in Hong Kong dollars and divided back by this account's rate: 78000 is
    // 10000 for a US dollar account at 7.8. Without the flag the net assets of this one account
    // are sent.
    const double unified = flagOf(r.buzz, "ignoreUnitPower") ? allAssetsHkd / toHkd(ma.currency) : netAssets;

    // The exchange text is echoed as it was sent, not sorted. The blocks below are added on
    // request, so a reader must expect any of them to be absent.
    QJsonObject data{{QStringLiteral("exchangeType"), exchangeType}};
    // The one block with a default of true: a request that says nothing about it gets the
    // statistics, while the others have to be asked for.
    if (flagOf(r.buzz, "isNeedStatistic", true)) {
        data.insert(QStringLiteral("marketStatistics"),
                    QJsonObject{{QStringLiteral("totalMarketCap"), money(marketCap)},
                                {QStringLiteral("longMarketValue"), money(longValue)},
                                {QStringLiteral("shortMarketValue"), money(shortValue)},
                                {QStringLiteral("totalAssetsValue"), money(netAssets)},
                                {QStringLiteral("frozenBalance"), money(frozen)},
                                {QStringLiteral("ipoWayBalance"), money(0)},
                                {QStringLiteral("gfFetchBalanceT"), money(figures.withdrawable)},
                                {QStringLiteral("fineIntegral"), money(0)},
                                {QStringLiteral("buyPower"), money(buyPower)},
                                {QStringLiteral("cash"), money(cash)},
                                {QStringLiteral("buyPowerMoney"), money(available)},
                                {QStringLiteral("buyPowerShortMarket"),
                                 money(flagOf(r.buzz, "needShortBuyPower") && mayShort ? buyPower : 0)},
                                {QStringLiteral("todayProfit"), money(todayProfit)},
                                {QStringLiteral("showTodayProfit"), true},
                                {QStringLiteral("todayProfitRate"), rate(yesterdayValue > 0 ? todayProfit / yesterdayValue : 0)},
                                {QStringLiteral("keepTodayProfit"), money(todayProfit)},
                                {QStringLiteral("keepTodayProfitRate"), rate(yesterdayValue > 0 ? todayProfit / yesterdayValue : 0)},
                                {QStringLiteral("holdingProfit"), money(holdingProfit)},
                                {QStringLiteral("keepHoldingProfit"), money(keepHoldingProfit)},
                                {QStringLiteral("holdingProfitRate"), rate(cost > 0 ? holdingProfit / cost : 0)},
                                {QStringLiteral("keepHoldingProfitRate"), rate(keepCost > 0 ? keepHoldingProfit / keepCost : 0)},
                                {QStringLiteral("unifiedAssetsValue"), money(unified)}});
    }
    if (flagOf(r.buzz, "needControlAccount")) {
        // Margin accounts: initial margin (1 - loan ratio) of each position's market value,
        // maintenance margin 70 % of that; the risk level follows net assets over maintenance
        // margin (below 150 % warning, 120 % danger, 100 % liquidation), the call is what net
        // assets lack of maintenance margin. Cash accounts carry no margin ratio, so no risk level
        // is shown.
        const double init = margin ? figures.initial : 0;
        const double mainten = margin ? figures.maintenance : 0;
        const double call = margin ? figures.call : 0;
        // Level "1" remains for cash accounts and for margin accounts without maintenance margin,
        // where there is nothing to cover.
        QString status = QStringLiteral("1");
        QString ratio;
        if (margin && mainten > 0) {
            // Net assets of 130 against a maintenance margin of 100 give "130.00" and level "2";
            // exactly 120 is still "2", while 119 is "3" and 99 is "4". The maintenance margin was
            // tested above, so the division is defined.
            const double cover = netAssets / mainten;
            ratio = QString::number(cover * 100, 'f', 2);
            status = cover < 1.0 ? QStringLiteral("4") : cover < 1.2 ? QStringLiteral("3") : cover < 1.5 ? QStringLiteral("2") : QStringLiteral("1");
        } else if (margin) {
            // A margin account without maintenance margin sends "0.00", while a cash account
            // leaves the ratio empty. The two cases can be told apart by this text.
            ratio = QStringLiteral("0.00");
        }
        data.insert(QStringLiteral("controlAccount"),
                    QJsonObject{{QStringLiteral("marginAccStatus"), status},
                                {QStringLiteral("totalMaintenMargin"), money(mainten)},
                                {QStringLiteral("totalInitMargin"), money(init)},
                                {QStringLiteral("marginRatio"), ratio},
                                {QStringLiteral("marginCall"), money(call)},
                                {QStringLiteral("statusPercent"), ratio},
                                {QStringLiteral("totallnitMargin"), money(init)},
                                {QStringLiteral("totalMarketCap"), money(marketCap)},
                                {QStringLiteral("netAssetsValue"), money(netAssets)},
                                {QStringLiteral("securitiesAccAssets"), money(marketCap)},
                                {QStringLiteral("thirdFundDiscount"), money(0)},
                                {QStringLiteral("originalMarginCall"), money(call)},
                                {QStringLiteral("totalAssetsValue"), money(netAssets)},
                                {QStringLiteral("leverageRatio"), rate(netAssets > 0 ? marketCap / netAssets : 0)}});
    }
    if (flagOf(r.buzz, "needHoldingDetail")) {
        QJsonArray list;
        for (int i = 0; i < held.size(); ++i) {
            const Valued& v = held[i];
            const SimPosition& p = *v.position;
            const SimSecurity& sec = *v.security;
            const bool isShort = p.quantity < 0;
            // A positive amount for both sides, so the rates in the row keep the sign of the
            // profit. At a cost of 0 they are sent as 0.
            const double costValue = p.costPrice * double(std::abs(p.quantity)) * v.multiplier;
            // A long position sells what is not held back (nor, for A shares, bought today); a short
            // one closes (buys back) all of it.
            const QString sellable = isShort ? QStringLiteral("0") : QString::number(m_server.orders().sellableNow(*account, p));
            // For a short position of -300 nothing can be sold and "300" can be bought back. For a
            // long one both quantities are the same.
            const QString closable = isShort ? QString::number(-p.quantity) : sellable;
            // The quantity and the market value keep their sign for short positions, and
            // positionStatus repeats the side as "1" or "2". Cost prices use the engine's price
            // text, while last and previous prices use the market's format.
            list.append(QJsonObject{
                {QStringLiteral("stockName"), sec.nameCn},
                {QStringLiteral("dataType"), sec.dataType},
                {QStringLiteral("exchangeType"), sec.exchangeType},
                {QStringLiteral("stockCode"), sec.code},
                {QStringLiteral("currentAmount"), QString::number(p.quantity)},
                {QStringLiteral("enableAmount"), sellable},
                {QStringLiteral("quantityToClose"), closable},
                {QStringLiteral("lastPrice"), LiveMarket::priceText(v.last, sec.market)},
                {QStringLiteral("preClosePrice"), LiveMarket::priceText(v.preClose, sec.market)},
                {QStringLiteral("costPrice"), OrderEngine::priceText(p.costPrice)},
                {QStringLiteral("keepCostPrice"), OrderEngine::priceText(OrderEngine::dilutedCostPrice(p, v.multiplier))},
                {QStringLiteral("marketValue"), money(v.marketValue)},
                {QStringLiteral("marketValueRate"), rate(netAssets > 0 ? v.marketValue / netAssets : 0)},
                {QStringLiteral("incomeBalance"), money(v.holdingProfit)},
                {QStringLiteral("incomeRatio"), rate(costValue > 0 ? v.holdingProfit / costValue : 0)},
                {QStringLiteral("holdingProfit"), money(v.holdingProfit)},
                {QStringLiteral("keepHoldingProfit"), money(v.keepHoldingProfit)},
                {QStringLiteral("holdingProfitRate"), rate(costValue > 0 ? v.holdingProfit / costValue : 0)},
                {QStringLiteral("keepHoldingProfitRate"),
                 rate(std::abs(v.netPaid) > 0 ? v.keepHoldingProfit / std::abs(v.netPaid) : 0)},
                {QStringLiteral("todayProfit"), money(v.todayProfit)},
                {QStringLiteral("keepTodayProfit"), money(v.todayProfit)},
                {QStringLiteral("positionStatus"), isShort ? QStringLiteral("2") : QStringLiteral("1")},
                {QStringLiteral("securityType"), isUsOption(sec) ? 8192 : 0},
                {QStringLiteral("moneyType"), ma.currency},
                {QStringLiteral("isRealTime"), isRealTime(i)},
                {QStringLiteral("lotSize"), QString::number(m_server.orders().lotSize(sec.code))},
                {QStringLiteral("tickSize"), QString::number(LiveMarket::tickStep(sec.market, v.last))},
                {QStringLiteral("status"), QStringLiteral("0")}});
        }
        data.insert(QStringLiteral("holdingDTOList"), list);
    }
    if (flagOf(r.buzz, "needHoldingQuotes")) {
        QJsonArray quotes;
        // Runs over the same list with the same index as the holding rows, so the real-time marks
        // and prices of both blocks match.
        for (int i = 0; i < held.size(); ++i) {
            const Valued& v = held[i];
            const SimSecurity& sec = *v.security;
            QJsonObject quote{{QStringLiteral("isRealTime"), isRealTime(i)},
                              {QStringLiteral("lastPrice"), LiveMarket::priceText(v.last, sec.market)},
                              {QStringLiteral("preClosePrice"), LiveMarket::priceText(v.preClose, sec.market)},
                              {QStringLiteral("lotSize"), QString::number(m_server.orders().lotSize(sec.code))},
                              {QStringLiteral("status"), QStringLiteral("0")},
                              {QStringLiteral("securityCode"), sec.code},
                              {QStringLiteral("dataType"), sec.dataType},
                              {QStringLiteral("tickSize"), QString::number(LiveMarket::tickStep(sec.market, v.last))}};
            insertFacts(quote, holdingFacts(sec));
            quotes.append(quote);
        }
        data.insert(QStringLiteral("quotes"), quotes);
    }
    return answer(QStringLiteral("0000"), QStringLiteral("成功"), data);
}

// Works on the list in the request and not on an account: no login is looked up, and a security
// need not be held. Securities without a live quote are left out, so the answer may be shorter
// than the list.
Answer Holdings::holdingsQuotes(const SignedRequest& r) const
{
    QJsonArray items;
    const QJsonValue codes = r.buzz.value(u"securityCodes");
    // The list comes either as a JSON array or as text that contains one. If it is missing or
    // blank, items stays empty and the answer is a success without quotes.
    if (codes.isArray()) {
        items = codes.toArray();
    } else if (!qv::jsonScalarText(codes).trimmed().isEmpty()) {
        QJsonParseError pe;
        const QJsonDocument doc = QJsonDocument::fromJson(qv::jsonScalarText(codes).toUtf8(), &pe);
        // Covers broken JSON as well as valid JSON that is an object. The message tells the two
        // apart by the parse error.
        if (!doc.isArray())
            return refused(QStringLiteral("1001"),
                           QStringLiteral("securityCodes 不是证券列表: %1")
                               .arg(pe.error == QJsonParseError::NoError ? QStringLiteral("not a list") : pe.errorString()));
        items = doc.array();
    }
    const QStringList permissions = permissionsOf(r.buzz.value(u"hqPermission"));
    const int hkRealTimeLimit = realTimeLimitOf(r.buzz);
    const LiveMarket* live = liveMarketOf(m_server);
    int hkCount = 0;
    QJsonArray quotes;
    for (const QJsonValue& item : std::as_const(items)) {
        // An entry that is not an object becomes an empty one, so its code is empty, findSecurity
        // returns null and the entry is skipped.
        const QJsonObject o = item.toObject();
        const SimSecurity* sec = findSecurity(m_server.market(), qv::jsonScalarText(o.value(u"securityCode")).trimmed(),
                                              qv::jsonScalarText(o.value(u"exchangeType")));
        // Beyond the check below, a quote exists, and it can only have come from live for a found
        // security. Both pointers may therefore be dereferenced from there on.
        const LiveQuote* quote = sec && live ? live->quote(sec->code) : nullptr;
        if (!quote)
            continue; // unknown securities are left out
        bool realTime = realTimeMarket(permissions, sec->market);
        // The counter grows for Hong Kong quotes that have the permission, and not for skipped
        // entries or other markets. With a limit of 2 the first two such quotes stay real time and
        // the third does not.
        if (sec->market == 0 && realTime)
            realTime = hkCount++ < hkRealTimeLimit;
        const bool overnight = o.value(u"tradeOverNightEnabled").toBool() || qv::jsonScalarText(o.value(u"tradeOverNightEnabled")) == u"1";
        SimpleBysecurityCodesVO vo;
        // Has to run before the price override below, which replaces the last price that has been
        // filled in here.
        fillSimpleQuote(*sec, *quote, *live, m_server.orders().orders(), realTime, overnight, &vo);
        // A price set by a test is the price the holdings answer values the position at.
        if (const std::optional<double> set = m_server.orders().priceOverride(sec->code))
            vo.set_lastprice(simpleQuotePriceText(*set, *sec, *quote).toStdString());
        QJsonObject held = toJson(vo);
        // The facts are added after the conversion to JSON because they are keys of the object and
        // not part of the filled message here.
        insertFacts(held, holdingFacts(*sec));
        quotes.append(held);
    }
    return answer(QStringLiteral("0000"), QStringLiteral("成功"), QJsonObject{{QStringLiteral("quotes"), quotes}});
}

} // namespace

// Call once while the server is being set up. The two holdings lambdas share ownership of the
// object, so it lives as long as they are registered. The others capture a pointer or reference to
// parts of the server, which must outlive them.
void installHoldingsService(BackendServer& server)
{
    auto holdings = std::make_shared<Holdings>(server);
    HttpsService& https = server.https();
    SimulatedMarket& market = server.market();
    BackendServer* srv = &server;

    https.addSignedEndpoint(QStringLiteral("/stock/queryHoldingsAndMarketValue"),
                            tradewording::worded([holdings](const SignedRequest& r) { return holdings->holdingsAndMarketValue(r); }));
    https.addSignedEndpoint(QStringLiteral("/api/v1/hqzt/holdings/quotes"),
                            tradewording::worded([holdings](const SignedRequest& r) { return holdings->holdingsQuotes(r); }));

    // Condition-order check: "0000" may carry condition orders, "7777" may with a warning.
    https.addSignedEndpoint(QStringLiteral("/condstock/common/check"), tradewording::worded([&market, srv](const SignedRequest& r) {
        const QString code = qv::jsonScalarText(r.buzz.value(u"stockCode")).trimmed();
        const SimSecurity* sec = findSecurity(market, code, qv::jsonScalarText(r.buzz.value(u"exchangeType")));
        if (!sec)
            return refused(QStringLiteral("1001"), QStringLiteral("证券代码不存在: %1").arg(code));
        // The checks go from hard to soft: an unknown code is "1001", an unsuitable security
        // "1002", and a warning comes last, since "7777" still permits the order.
        if (!mayCarryConditionOrders(*sec))
            return refused(QStringLiteral("1002"), QStringLiteral("该证券不支持条件单"));
        const LiveMarket* live = liveMarketOf(*srv);
        // The quote is null when no live market is running or it has no quote for the security.
        const QString warning = conditionOrderWarning(*sec, live ? live->quote(sec->code) : nullptr);
        if (!warning.isEmpty())
            return answer(QStringLiteral("7777"), warning);
        return answer(QStringLiteral("0000"), QStringLiteral("成功"));
    }));

    https.addSignedEndpoint(QStringLiteral("/qvst-stock/checkBeforeAndAfterSupport"), tradewording::worded([&market, srv](const SignedRequest& r) {
        auto* trade = srv->findChild<TradeService*>();
        // The login is tested before the code, so an expired session gets "112" even if the code
        // is unknown as well.
        if (!trade || trade->memberOfSid(r.sid()).isEmpty())
            return notLoggedIn();
        const QString code = qv::jsonScalarText(r.buzz.value(u"stockCode")).trimmed();
        const SimSecurity* sec = findSecurity(market, code, qv::jsonScalarText(r.buzz.value(u"exchangeType")));
        if (!sec)
            return refused(QStringLiteral("1001"), QStringLiteral("证券代码不存在: %1").arg(code));
        return answer(QStringLiteral("0000"), QStringLiteral("成功"),
                      QJsonObject{{QStringLiteral("isSupport"), tradesUsExtendedHours(*sec)}});
    }));

    // Margin ratios of a list of securities (codes joined with ","): the loan value of a marginable
    // stock or ETF, higher for the most weighted ones; futures, options and Hong Kong warrants and
    // other derivatives are not marginable (0). Unknown codes are left out.
    https.addSignedEndpoint(QStringLiteral("/margin/queryMarginRatio/batch"), tradewording::worded([&market](const SignedRequest& r) {
        QJsonArray list;
        // Empty parts are dropped, so a trailing comma does no harm, and empty input gives an
        // empty list with "0000".
        const QStringList codes = qv::jsonScalarText(r.buzz.value(u"securityCodes")).split(u',', Qt::SkipEmptyParts);
        for (const QString& raw : codes) {
            const QString code = raw.trimmed();
            // The request names no exchange, so a bare code is tried as it is, then as .HK, .SH
            // and .SZ.
            const SimSecurity* sec = findSecurity(market, code, QString());
            if (!sec)
                continue;
            // The ratio the margin rule lends by (OrderEngine::loanRatio).
            const double ratio = OrderEngine::loanRatio(*sec);
            // The support flag is derived from the ratio, so the two cannot contradict each other.
            const bool marginable = ratio > 0;
            // Sends back the trimmed code of the request and not the full code that was found, so
            // the caller can match the entry to what it asked for.
            list.append(QJsonObject{{QStringLiteral("stockCode"), code},
                                    {QStringLiteral("marginRatio"), QString::number(ratio, 'f', 2)},
                                    {QStringLiteral("supportFlag"), marginable ? QStringLiteral("1") : QStringLiteral("0")}});
        }
        return answer(QStringLiteral("0000"), QStringLiteral("成功"), list);
    }));

    // Short selling: US stocks and ETFs, and the Hong Kong stocks and ETFs of the designated list
    // (here the most weighted ones); the yearly borrow rate rises for cheap securities.
    https.addSignedEndpoint(QStringLiteral("/stock-ext/sellShort/stockInfo"), tradewording::worded([&market, srv](const SignedRequest& r) {
        const QString code = qv::jsonScalarText(r.buzz.value(u"stockCode")).trimmed();
        const SimSecurity* sec = findSecurity(market, code, qv::jsonScalarText(r.buzz.value(u"exchangeType")));
        if (!sec)
            return refused(QStringLiteral("1001"), QStringLiteral("证券代码不存在: %1").arg(code));
        const bool us = tradesUsExtendedHours(*sec);
        // The weight is stored as text; one that is not a number converts to 0 and rules the
        // security out. The lower limit of 900 is included.
        const bool hk = sec->market == 0 && (sec->dataType == u"10000" || sec->dataType == u"10002")
            && sec->weight.toInt() >= 900;
        // In contrast to the margin ratios, the code sent here is the full one of the security,
        // with its suffix where it has one.
        QJsonObject data{{QStringLiteral("stockCode"), sec->code},
                         {QStringLiteral("dataType"), sec->dataType},
                         {QStringLiteral("supportShort"), us || hk}};
        // Without short selling the answer is still "0000", with supportShort false and no
        // interestRate key.
        if (us || hk) {
            double price = srv->orders().currentPrice(sec->code);
            if (price <= 0)
                price = sec->lastClose;
            // The limits belong to the cheaper rate: 4.99 gives "8.00%", exactly 5 gives "4.50%"
            // and exactly 20 gives "2.50%". The price is compared in the security's own currency
            // without conversion.
            const double yearly = price < 5 ? 8.0 : price < 20 ? 4.5 : 2.5;
            data.insert(QStringLiteral("interestRate"), QString::number(yearly, 'f', 2) + u'%');
        }
        return answer(QStringLiteral("0000"), QStringLiteral("成功"), data);
    }));
}

} // namespace backend
