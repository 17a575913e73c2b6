#include "backend/market/BasicQuoteFields.h"
#include "backend/market/TradeQuoteHandlers.h"

#include "backend/accounts/OrderEngine.h"

#include "backend/ccass/IssuedShares.h"

#include "backend/market/CompanyFinancials.h"
#include "backend/market/FuturesContractInfo.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/IndexFigures.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/OrderBook.h"
#include "backend/market/PriceHistory.h"
#include "backend/warrants/WarrantMarket.h"
#include "proto/basic_data.pb.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cmath>
#include <utility>

namespace backend {

namespace {

std::string s(const QString& t)
{
    return t.toStdString();
}

QString f2(double v)
{
    return QString::number(v, 'f', 2);
}

QString pct(double v)
{
    return f2(v) + u'%';
}

// A stable number in [0, 1) for a security and a purpose.
double stable(const QString& code, const char* purpose)
{
    const QByteArray h = QCryptographicHash::hash(code.toUtf8() + '/' + purpose, QCryptographicHash::Sha1);
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | quint8(h.at(i));
    return double(v) / 4294967296.0;
}

double between(const QString& code, const char* purpose, double low, double high)
{
    return low + (high - low) * stable(code, purpose);
}

QString price(double v, int market)
{
    return LiveMarket::priceText(v, market);
}

QString price(double v, const LiveQuote& q)
{
    return LiveMarket::priceText(v, q);
}

QString slashDate(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy/MM/dd"));
}

enum class Kind { Stock, Index, Fund, Warrant, Cbbc, Inline, Option, Futures, Other };

Kind kindOf(const SimSecurity& sec)
{
    const QString& t = sec.dataType;
    if (t == u"10001" || t == u"10006" || t == u"10007" || t == u"20001" || t == u"20006" || t == u"20007"
        || t == u"30001" || t == u"30006" || t == u"30007")
        return Kind::Index;
    if (t == u"10002" || t == u"10005")
        return Kind::Fund;
    if (t == u"10003")
        return Kind::Warrant;
    if (t == u"10004")
        return Kind::Cbbc;
    if (t == u"10016")
        return Kind::Inline;
    if (t == u"20003")
        return Kind::Option;
    const int n = t.toInt();
    if ((n >= 10009 && n <= 10017 && n != 10016) || (n >= 21000 && n < 22000) || (n >= 40001 && n < 50000))
        return Kind::Futures;
    if (t == u"10000" || t == u"20000" || t == u"20002" || t == u"20009" || t == u"30000" || t == u"30002")
        return Kind::Stock;
    return Kind::Other;
}

QString exchangeOf(const SimSecurity& sec)
{
    switch (sec.market) {
    case 0: return QStringLiteral("HKEX");
    case 1: return sec.code.endsWith(u".SH") ? QStringLiteral("SSE") : QStringLiteral("SZSE");
    case 2: return sec.usBoard == u"2" ? QStringLiteral("NYSE") : sec.usBoard == u"3" ? QStringLiteral("NYSE American")
                                                                                      : QStringLiteral("NASDAQ");
    case 3: return QStringLiteral("SGX");
    default: return {};
    }
}

void fillMarks(const SimSecurity& sec, const LiveQuote& q, const PriceHistory* history, HqBasicDataVo* vo)
{
    double high52 = q.high > 0 ? q.high : q.last;
    double low52 = q.low > 0 ? q.low : q.last;
    double highest = high52;
    double lowest = low52;
    if (history) {
        // The whole past the K-lines reach (from the listing, or 2009 at the earliest), adjusted
        // for its events as the charts show it, so that a split does not leave a high of twice
        // today's prices: the all-time figures are its extremes, the 52-week ones those of its
        // last 250 days.
        const QList<HistoryBar> days = history->dayBars(sec, 1, PriceHistory::Reach::Whole);
        // Nothing traded yet (a coming listing before its first deal): no range of any length.
        if (days.isEmpty() && !q.tradedToday) {
            vo->set_high52("--");
            vo->set_low52("--");
            vo->set_highest("--");
            vo->set_lowest("--");
            return;
        }
        for (qsizetype i = 0; i < days.size(); ++i) {
            const HistoryBar& b = days.at(i);
            if (b.high <= 0)
                continue;
            highest = std::max(highest, b.high);
            lowest = std::min(lowest, b.low);
            if (i >= days.size() - 250) {
                high52 = std::max(high52, b.high);
                low52 = std::min(low52, b.low);
            }
        }
    }
    vo->set_high52(s(price(high52, q)));
    vo->set_low52(s(price(low52, q)));
    vo->set_highest(s(price(highest, q)));
    vo->set_lowest(s(price(lowest, q)));
}

// Today's regular-session volumes bought at the ask and sold at the bid.
std::pair<qint64, qint64> buySellVolumes(const LiveQuote& q)
{
    // Neutral trades ("O") count on neither side.
    return {q.buyVolume, q.sellVolume};
}

} // namespace

bool ratiosAtLivePrice(const SimSecurity& security)
{
    const Kind kind = kindOf(security);
    return kind == Kind::Stock || kind == Kind::Fund;
}

void fillBasicQuoteFields(const SimSecurity& sec, const LiveQuote& q, const PriceHistory* history,
                          const LiveMarket& live, HqBasicDataVo* vo, const QList<SimOrder>* orders)
{
    const QDateTime now = live.now();
    const int m = q.market;
    const QString& code = sec.code;
    const double last = q.last > 0 ? q.last : q.preClose;
    const Kind kind = kindOf(sec);
    const QDate today = now.date();

    vo->set_highandlow(s(price(last - q.preClose, q)));
    vo->set_highandlowlimited(s(f2(q.preClose > 0 ? (last - q.preClose) / q.preClose * 100 : 0)));
    vo->set_avgprice(s(price(q.volume > 0 ? q.turnover / double(q.volume) : 0, q)));
    vo->set_swing(s(pct(q.preClose > 0 && q.high > 0 ? (q.high - q.low) / q.preClose * 100 : 0)));
    vo->set_relativeratio(s(f2(fiveMinuteFigures(q, live).volumeRatio)));
    // Of the ten levels the book beside it shows, not of the best level alone.
    vo->set_entrustratio(s(bookImbalanceText(q, live, orders ? *orders : QList<SimOrder>{})));
    // The day's active buying and selling go with the basic data too, so they stand while no
    // trading-time pull refreshes them (a cooling-off, the close).
    const auto [buy, sell] = buySellVolumes(q);
    vo->set_buycount(s(QString::number(buy)));
    vo->set_sellcount(s(QString::number(sell)));
    // The basic quote names the exchange in its market field (the quote parser shows it there).
    vo->set_markettype(s(exchangeOf(sec)));
    vo->set_istodaylisting(warrants::listedToday(sec, live) ? "1" : "0");
    fillMarks(sec, q, history, vo);

    if (ratiosAtLivePrice(sec)) {
        const qint64 totShr = ccass::issuedShares(sec, today);
        // The float of the company figures (the lists', the screener's and F10's).
        const qint64 issueShr = qint64(std::llround(marketlists::companyFigures(sec).floatShares));
        // The ratios at the live price, over the reported figures (the earnings of the twelve
        // months, the latest equity, the dividends of the twelve months), which do not move with
        // it: a share up a tenth today has a P/E a tenth above the one at its previous close.
        const indexfigures::Valuation valuation = indexfigures::valuationOf(sec, last, today);
        vo->set_totshr(s(QString::number(totShr)));
        vo->set_issueshr(s(QString::number(issueShr)));
        vo->set_totalmarketcap(s(f2(valuation.marketValue)));
        vo->set_floatmarketcap(s(f2(double(issueShr) * last)));
        vo->set_pettm(s(f2(valuation.pe())));
        vo->set_pe(vo->pettm());
        vo->set_perprofit(s(QString::number(financials::epsTtm(sec), 'f', 3)));
        vo->set_pbnew(s(f2(valuation.pb())));
        vo->set_pb(vo->pbnew());
        // The reported figures behind the two ratios, so that a quote kept live by pushes works
        // them out again at each pushed price (the shares times the price over each).
        vo->set_lastfourquarterprofit(s(f2(valuation.earnings)));
        vo->set_netasset(s(f2(valuation.book)));
        vo->set_pernetassets(s(QString::number(totShr > 0 ? valuation.book / double(totShr) : 0, 'f', 4)));
        vo->set_dividendratiottm(s(pct(valuation.dividendYield())));
        vo->set_dividendratio(vo->dividendratiottm());
        vo->set_turnoverratio(s(pct(issueShr > 0 ? double(q.volume) / double(issueShr) * 100 : 0)));
        if (const double limit = aShareDailyLimit(sec); limit > 0) {
            vo->set_upprice(s(price(LiveMarket::roundToTick(m, q.preClose * (1 + limit)), m)));
            vo->set_downprice(s(price(LiveMarket::roundToTick(m, q.preClose * (1 - limit)), m)));
        }
    } else if (kind == Kind::Index) {
        // An index's or a board's market value, turnover and breadth are its members'. A Hong
        // Kong exchange index's market value goes out in thousandths of a dollar, as the terminal
        // reads it (it divides by 1000); a board's and other markets' in dollars.
        if (indexfigures::sumsItsMembers(sec)) {
            const indexfigures::Totals t = indexfigures::totalsOf(live, sec);
            vo->set_totalmarketcap(s(f2(sec.dataType == u"10001" ? t.marketValue * 1000 : t.marketValue)));
            vo->set_upcount(s(QString::number(t.up)));
            vo->set_downcount(s(QString::number(t.down)));
            vo->set_avgcount(s(QString::number(t.flat)));
            vo->set_pettm(s(f2(t.pe())));
            vo->set_pe(vo->pettm());
            vo->set_pbnew(s(f2(t.pb())));
            vo->set_pb(vo->pbnew());
            vo->set_dividendratiottm(s(pct(t.dividendYield())));
            vo->set_dividendratio(vo->dividendratiottm());
            vo->set_turnoverratio(s(pct(t.turnoverRatio())));
        } else {
            vo->set_pettm(s(f2(between(code, "pe", 8, 30))));
            vo->set_turnoverratio(s(pct(between(code, "turnover", 0.3, 2.5))));
        }
    }

    if (kind == Kind::Warrant || kind == Kind::Cbbc || kind == Kind::Inline || kind == Kind::Option) {
        const double underlying = last * between(code, "underlying", 8, 40);
        const double strike = underlying * between(code, "strike", 0.8, 1.2);
        const QDate expiry = today.addDays(30 + int(between(code, "expiry", 0, 330)));
        vo->set_strikeprice(s(price(strike, m)));
        vo->set_duedate(s(slashDate(expiry)));
        vo->set_ltradedate(s(slashDate(expiry.addDays(-4))));
        vo->set_exchangerate(s(QString::number(int(between(code, "ratio", 1, 10)) * 10)));
        vo->set_effectivegearing(s(f2(between(code, "leverage", 2, 15))));
        vo->set_leverageratio(s(f2(between(code, "gearing", 5, 25))));
        vo->set_streetgoodratio(s(pct(between(code, "street", 0.5, 60))));
        vo->set_streetgoodqty(s(QString::number(qint64(between(code, "streetQty", 1, 500) * 1e6))));
        vo->set_impliedvolatili(s(f2(between(code, "iv", 15, 80))));
        vo->set_premium(s(pct(between(code, "premium", 1, 20))));
        vo->set_stockprice(s(price(underlying, m)));
        if (kind == Kind::Cbbc) {
            const double call = strike * 1.02;
            vo->set_recoveryprice(s(price(call, m)));
            vo->set_residualvalue(s(price(0, m)));
        }
        if (kind == Kind::Inline) {
            vo->set_upperstrike(s(price(strike * 1.1, m)));
            vo->set_lowerstrike(s(price(strike * 0.9, m)));
            vo->set_nearupperstrike(s(f2((strike * 1.1 - underlying) / underlying * 100)));
            vo->set_nearlowerstrike(s(f2((underlying - strike * 0.9) / underlying * 100)));
            vo->set_potentialreturnrate(s(f2(between(code, "return", 5, 40))));
            vo->set_potentiallossrate(s(f2(between(code, "loss", 20, 90))));
        }
        // Warrants, CBBC and inline warrants: the terms and figures of the warrant market.
        if (kind != Kind::Option)
            if (warrants::WarrantMarket* book = warrants::WarrantMarket::current())
                if (const auto row = book->row(code)) {
                    const warrants::Terms& t = row->terms;
                    const warrants::Figures& f = row->figures;
                    vo->set_strikeprice(s(price(t.strike, m)));
                    vo->set_duedate(s(slashDate(t.expiry)));
                    vo->set_ltradedate(s(slashDate(t.expiry)));
                    vo->set_exchangerate(s(QString::number(t.ratio)));
                    vo->set_effectivegearing(s(f2(f.leverage)));
                    vo->set_leverageratio(s(f2(f.gearing)));
                    vo->set_streetgoodratio(s(pct(f.outstanding)));
                    vo->set_streetgoodqty(s(QString::number(qint64(std::llround(double(t.issueSize) * f.outstanding / 100.0)))));
                    vo->set_impliedvolatili(s(f.iv > 0 ? f2(f.iv * 100) : QString()));
                    vo->set_premium(s(pct(f.premium)));
                    vo->set_stockprice(s(price(row->underNow, m)));
                    // The terminal derives break-even, premium and effective leverage of a
                    // warrant or CBBC from these two on every quote and push: the direction in
                    // the basic quote's own codes (call "DC", put "DP", bull "BU", bear "BE").
                    vo->set_delta(s(QString::number(f.delta, 'f', 3)));
                    switch (t.kind) {
                    case warrants::Kind::Call: vo->set_warranttype("DC"); break;
                    case warrants::Kind::Put: vo->set_warranttype("DP"); break;
                    case warrants::Kind::Bull: vo->set_warranttype("BU"); break;
                    case warrants::Kind::Bear: vo->set_warranttype("BE"); break;
                    case warrants::Kind::Inline:
                    case warrants::Kind::None: break;
                    }
                    if (kind == Kind::Cbbc)
                        vo->set_recoveryprice(s(price(t.callPrice, m)));
                    if (kind == Kind::Inline) {
                        vo->set_upperstrike(s(price(t.upper, m)));
                        vo->set_lowerstrike(s(price(t.lower, m)));
                        vo->set_nearupperstrike(s(f2(f.nearUpper)));
                        vo->set_nearlowerstrike(s(f2(f.nearLower)));
                    }
                }
        if (kind == Kind::Option) {
            vo->set_realexpiredate(vo->duedate());
            vo->set_expiredate(vo->duedate());
            vo->set_openinterest(s(QString::number(qint64(between(code, "oi", 100, 50000)))));
            vo->set_impliedvolatility(s(pct(between(code, "iv", 15, 80))));
            vo->set_delta(s(QString::number(between(code, "delta", -1, 1), 'f', 4)));
            vo->set_gamma(s(QString::number(between(code, "gamma", 0, 0.1), 'f', 4)));
            vo->set_vega(s(QString::number(between(code, "vega", 0, 0.5), 'f', 4)));
            vo->set_theta(s(QString::number(between(code, "theta", -0.5, 0), 'f', 4)));
            vo->set_rho(s(QString::number(between(code, "rho", -0.2, 0.2), 'f', 4)));
            vo->set_intrinsicvalue(s(price(std::max(0.0, underlying - strike), m)));
            vo->set_timevalue(s(price(last * between(code, "timeValue", 0.1, 0.9), m)));
            vo->set_remainingtime(s(QString::number(today.daysTo(expiry))));
            vo->set_multiplier(s(QStringLiteral("100")));
            vo->set_contractsize(s(QStringLiteral("100")));
            vo->set_optionexpirytype(s(QStringLiteral("A")));
            vo->set_optionsecuritytype(s(QStringLiteral("S")));
            vo->set_settlementdatetype(s(QStringLiteral("N")));
            vo->set_strikeside(s(stable(code, "side") < 0.5 ? QStringLiteral("Call") : QStringLiteral("Put")));
        }
    }

    if (kind == Kind::Futures) {
        // A continuous month code's open interest and last day are its month contract's.
        const SimSecurity contract = futures::quotedContractOf(live, sec);
        const QDate day = futures::tradingDate(contract, now);
        const qint64 oi = futures::openInterestOf(contract, day);
        const qint64 preOi = futures::previousOpenInterestOf(contract, day);
        vo->set_openinterest(s(QString::number(oi)));
        vo->set_preopeninterest(s(QString::number(preOi)));
        vo->set_presettle(s(price(q.preClose, q)));
        vo->set_premiumordiscount(s(tradequotes::premiumOrDiscountText(sec, q, live)));
        vo->set_duedate(s(slashDate(futures::expiryOf(contract, now))));
        // Its last trading day goes out as its expiry too, as a contract's does.
        if (contract.code != sec.code)
            vo->set_expiredate(vo->duedate());
    }
    // A coming listing before its first deal: no change, range, average, book ratio or ratio of
    // a price has a figure yet (its share counts and reported earnings stand).
    if (live.notTradedYet(q)) {
        const std::string none("--");
        vo->set_highandlow(none);
        vo->set_highandlowlimited(none);
        vo->set_avgprice(none);
        vo->set_swing(none);
        vo->set_relativeratio(none);
        vo->set_entrustratio(none);
        vo->set_totalmarketcap(none);
        vo->set_floatmarketcap(none);
        vo->set_pettm(none);
        vo->set_pe(none);
        vo->set_pbnew(none);
        vo->set_pb(none);
        vo->set_dividendratiottm(none);
        vo->set_dividendratio(none);
        vo->set_turnoverratio(none);
    }
}

void fillBuySellVolumes(const SimSecurity& sec, const LiveQuote& q, const LiveMarket& live,
                        const QList<SimOrder>& orders, HqBasicPullDataVo* vo)
{
    const auto [buy, sell] = buySellVolumes(q);
    vo->set_securitycode(s(sec.code));
    vo->set_type(s(sec.dataType));
    vo->set_buycount(s(QString::number(buy)));
    vo->set_sellcount(s(QString::number(sell)));
    vo->set_entrustratio(s(bookImbalanceText(q, live, orders)));
}

QString bookImbalanceText(const LiveQuote& q, const LiveMarket& live, const QList<SimOrder>& orders)
{
    const std::optional<double> ratio = bookImbalance(q, live, orders);
    return ratio ? pct(*ratio) : QStringLiteral("--");
}

std::optional<double> bookImbalance(const LiveQuote& q, const LiveMarket& live, const QList<SimOrder>& orders)
{
    // The book the quote page shows beside the ratio: a US security's in the pre-market,
    // after-hours or overnight session trading now (the ten-level answer of that session), else
    // the regular session's.
    int session = 1;
    if (q.market == 2) {
        const int now = int(live.sessionOf(q));
        if (now == -1 || now == -2 || now == -3)
            session = now;
    }
    const SimBook book = simulatedBook(q, live, session, orders, 10, BookDetail::Sizes);
    qint64 bid = 0, ask = 0;
    for (const BookLevel& l : book.bids)
        bid += l.quantity;
    for (const BookLevel& l : book.asks)
        ask += l.quantity;
    if (bid + ask <= 0)
        return std::nullopt;
    return double(bid - ask) / double(bid + ask) * 100;
}

FiveMinuteFigures fiveMinuteFigures(const LiveQuote& q, const LiveMarket& live)
{
    constexpr qint64 kMinuteMs = 60 * 1000;
    constexpr qint64 kWindowMs = 5 * kMinuteMs;
    FiveMinuteFigures out;
    qint64 now = live.now().toMSecsSinceEpoch();
    if (live.sessionOf(q) != LiveSession::Regular && q.lastTradeMs > 0)
        now = std::min(now, q.lastTradeMs);
    const qint64 windowStart = now - kWindowMs;
    double before = q.tradedToday ? q.open : q.last;
    double windowVolume = 0;
    qint64 firstMs = 0;
    for (const LiveMinute& m : q.minutes) {
        if (m.session != int(LiveSession::Regular) || m.volume <= 0)
            continue;
        if (firstMs == 0)
            firstMs = m.startMs;
        if (!m.replayed)
            continue;
        const qint64 end = m.startMs + kMinuteMs;
        if (end <= windowStart)
            before = m.close;
        // A bar's volume spread evenly over its minute.
        const qint64 overlap = std::min(end, now) - std::max(m.startMs, windowStart);
        if (overlap > 0)
            windowVolume += double(m.volume) * double(overlap) / double(kMinuteMs);
    }
    for (const LiveTick& t : q.ticks) {
        if (t.session != int(LiveSession::Regular))
            continue;
        if (firstMs == 0 || t.msecs < firstMs)
            firstMs = t.msecs;
        if (t.msecs <= windowStart)
            before = t.price;
        else if (t.msecs <= now)
            windowVolume += double(t.quantity);
    }
    if (before > 0)
        out.speed = (q.last - before) / before * 100.0;
    const qint64 elapsed = firstMs > 0 ? now - firstMs : 0;
    if (q.volume > 0 && elapsed > 0) {
        const double averagePerWindow = double(q.volume) * double(kWindowMs) / double(std::max(elapsed, kWindowMs));
        out.volumeRatio = averagePerWindow > 0 ? windowVolume / averagePerWindow : 0;
    }
    return out;
}

} // namespace backend
