// What an account may trade: the shares a holding may sell now (A shares settle T+1, so today's
// buys wait for the next trading day) and the margin rule of margin accounts (initial and
// maintenance margin by each security's loan ratio, the excess over initial margin the account
// buys with, the margin call).
#include "backend/accounts/OrderEngine.h"

#include "backend/accounts/AccountStore.h"
#include "backend/accounts/FeeSchedule.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"

#include <QTimeZone>

#include <cmath>

namespace backend {

namespace {
// Slack for binary rounding: a quotient that comes out as 2.9999999996 still floors to 3, and a
// need equal to the room up to rounding still passes.
constexpr double kMarginEps = 1e-9;

// The exchange letters of a stock market's securities.
bool inMarket(const SimSecurity& security, int market)
{
    // Futures are kept out even when their market number matches, so their positions never enter a
    // stock account's equity or margin; futuresFunds accounts for them.
    return security.market == market && !tradequotes::isFutures(security);
}
} // namespace

double OrderEngine::loanRatio(const SimSecurity& sec)
{
    // Hong Kong lends by an allow list: a data type other than these two gets ratio 0 and has to
    // be paid for in full.
    const bool hkDerivative = sec.market == 0 && sec.dataType != u"10000" && sec.dataType != u"10002";
    const bool marginable = !tradequotes::isFutures(sec) && !tradequotes::isUsOption(sec) && !hkDerivative;
    if (!marginable)
        return 0;
    // A weight that doesn't parse as a number reads as 0 and so gets the lower ratio.
    return sec.weight.toInt() >= 900 ? 0.7 : 0.5;
}

bool OrderEngine::isMarginAccount(const SimAccount& account, int market)
{
    // A market without a case here, such as 3, is treated as a cash account.
    switch (market) {
    case 0: return account.permissions.hkMarginStatus == u"1";
    case 1: return account.permissions.agtMarginStatus == u"1";
    case 2: return account.permissions.usMarginStatus == u"1";
    default: return false;
    }
}

qint64 OrderEngine::boughtToday(const QString& memberId, const QString& code) const
{
    const SimSecurity* sec = m_market.find(code);
    // Outside the A-share market nothing counts as bought today, so sellableNow deducts only
    // frozen shares there.
    if (!sec || sec->market != 1)
        return 0;
    // The A-share market's trading day; without a live market, today in Beijing.
    const QDate day = m_live ? tradingDayOf(1) : now().toTimeZone(QTimeZone("Asia/Shanghai")).date();
    // Counts by what was filled, not by status, so the filled part of an order cancelled later
    // still counts. The day compared is that of the order's placing, in Beijing time.
    qint64 bought = 0;
    for (const SimOrder& o : m_orders)
        if (o.memberId == memberId && o.code == code && o.side == u"1" && o.filled > 0
            && o.created.toTimeZone(QTimeZone("Asia/Shanghai")).date() == day)
            bought += o.filled;
    return bought;
}

qint64 OrderEngine::sellableNow(const SimAccount& account, const SimPosition& position) const
{
    if (position.quantity <= 0)
        return 0;
    // Today's A-share buys settle on the next trading day: only yesterday's shares sell today.
    const qint64 settled = position.quantity - std::min(position.quantity, boughtToday(account.memberId, position.code));
    // With 1000 held, 300 of them bought today and 200 frozen by open sells, 700 are settled and
    // 500 may sell. The floor at 0 covers frozen shares exceeding the settled ones.
    return std::max<qint64>(0, settled - position.frozen);
}

double OrderEngine::initialMarginOf(const SimSecurity& security, double value)
{
    // The absolute value makes a short position, whose value is negative, need margin too: at
    // ratio 0.7 a value of -10000 needs 3000.
    return (1.0 - loanRatio(security)) * std::abs(value);
}

double OrderEngine::orderMarginNeed(const SimAccount& account, const SimOrder& o, qint64 quantity, double price) const
{
    const SimSecurity* sec = m_market.find(o.code);
    if (!sec || quantity <= 0)
        return 0;
    const double unit = price * o.multiplier;
    // Fees are charged on the whole quantity, including any part that only closes a short.
    const double fees = fees::stockFeeTotal(o.market, !o.isBuy(), unit * double(quantity), quantity);
    // Selling a long holding opens nothing, so it takes fees alone.
    if (o.side == u"2")
        return fees;
    qint64 opening = quantity;
    if (o.side == u"3") {
        // A buy to cover frees the margin of what it closes; only what goes past the short opens.
        qint64 shortHeld = 0;
        for (const SimPosition& p : account.positions)
            if (p.code == o.code && p.quantity < 0)
                shortHeld = -p.quantity;
        // Covering 500 against a short of 300 opens 200; covering 300 or fewer opens none and
        // takes only fees.
        opening = std::max<qint64>(0, quantity - shortHeld);
    }
    return initialMarginOf(*sec, unit * double(opening)) + fees;
}

OrderEngine::MarginFigures OrderEngine::marginFigures(const SimAccount& account, int market,
                                                      const QString& excludeOrder) const
{
    MarginFigures f;
    f.margin = isMarginAccount(account, market);
    const QString currency = currencyOfMarket(market);
    f.cash = account.cash.value(currency);
    f.equity = f.cash;
    for (const SimPosition& p : account.positions) {
        const SimSecurity* sec = m_market.find(p.code);
        if (p.quantity == 0 || !sec || !inMarket(*sec, market))
            continue;
        double last = currentPrice(p.code);
        // Without a current price the position is valued at its last close, so it doesn't drop out
        // of equity and margin.
        if (last <= 0)
            last = sec->lastClose;
        // The sign follows the quantity: with 10000 cash, a short of 100 at 20 gives equity 8000,
        // while shortValue grows by 2000.
        const double value = last * double(p.quantity) * multiplierOf(*sec);
        f.equity += value;
        (p.quantity > 0 ? f.longValue : f.shortValue) += std::abs(value);
        f.initial += initialMarginOf(*sec, value);
    }
    f.maintenance = f.initial * kMaintenanceShare;
    // Open orders: a pending buy or short sale holds the margin (and fees) it will take when it
    // fills; a cash account holds the buy's whole amount.
    for (const SimOrder& o : m_orders) {
        // Leaving out excludeOrder keeps an order being amended from competing with its own
        // replacement for buying power.
        if (o.memberId != account.memberId || !o.isOpen() || o.market != market || o.exchangeType == u"F"
            || o.orderId == excludeOrder)
            continue;
        // Buys are measured at their reserve price because a market or at-auction order may fill
        // above the last price. Only the unfilled remainder counts, as fills already show in cash
        // and positions.
        if (f.margin)
            f.pending += orderMarginNeed(account, o, o.remaining(), o.isBuy() ? o.reservePrice : o.price);
        else if (o.isBuy())
            f.pending += o.reservedCash;
    }
    const double freeCash = account.cash.value(currency) - account.frozenCash.value(currency);
    if (f.margin) {
        // May go below 0. Equity 6000 with initial margin 10000 and nothing pending gives buying
        // power -4000, maintenance 7000, a call of 1000 and nothing to withdraw.
        f.buyingPower = f.equity - f.initial - f.pending;
        f.call = std::max(0.0, f.maintenance - f.equity);
        f.withdrawable = std::max(0.0, std::min(freeCash, f.buyingPower));
    } else {
        f.buyingPower = availableCash(account, currency, excludeOrder);
        f.withdrawable = std::max(0.0, freeCash);
    }
    return f;
}

qint64 OrderEngine::maxMarginQuantity(const SimAccount& account, const QString& code, double price, bool shortSale,
                                      const QString& entrustType, const QString& excludeOrder) const
{
    const SimSecurity* s = m_market.find(code);
    if (!s || price <= 0)
        return 0;
    const MarginFigures f = marginFigures(account, s->market, excludeOrder);
    // A cash account can't sell short, and its buys are bounded by cash alone.
    if (!f.margin)
        return shortSale ? 0 : maxBuy(account, code, price, entrustType, excludeOrder);
    // A buy takes margin at the price it is held to (a market or at-auction buy's reserve).
    if (!shortSale)
        price = buyReservePrice(code, price, entrustType, excludeOrder);
    const double room = f.buyingPower;
    if (room <= 0)
        return 0;
    // The probe carries just the fields orderMarginNeed reads, so the maximum and the acceptance
    // check in checkTake share one formula.
    SimOrder probe;
    probe.code = code;
    probe.market = s->market;
    probe.multiplier = multiplierOf(*s);
    // Neither side nets against an existing short, so the whole quantity counts as opening.
    probe.side = shortSale ? QStringLiteral("4") : QStringLiteral("1");
    const double perUnit = initialMarginOf(*s, price * probe.multiplier);
    // Guards the division below.
    if (perUnit <= 0)
        return 0;
    const qint64 lot = m_accounts.lotSize(code, s->market);
    // An upper bound that ignores fees: room 10000 at 25 margin a unit caps at 400. If fees push
    // 400 past the room, mostCovered settles on a smaller quantity, 300 with lots of 100.
    const qint64 cap = qint64(std::floor(room / perUnit + kMarginEps));
    return mostCovered(*s, entrustType, lot, cap, [&](qint64 n) {
        return orderMarginNeed(account, probe, n, price) <= room + kMarginEps;
    });
}

OrderEngine::Result OrderEngine::checkTake(const SimAccount& account, const SimOrder& o, qint64 quantity, double price,
                                           double cashNeed, const QString& excludeOrder) const
{
    // A sale of a holding is checked for shares only; its fees are not held against cash or buying
    // power.
    if (o.side == u"2") {
        const SimPosition* held = nullptr;
        for (const SimPosition& p : account.positions)
            if (p.code == o.code)
                held = &p;
        qint64 sellable = held ? sellableNow(account, *held) : 0;
        // The amended sell's own unfilled shares are frozen in the position, so they are given
        // back: 1000 held with 400 frozen by it leaves 600, plus 400 makes 1000.
        if (const SimOrder* amended = find(excludeOrder); amended && amended->side == u"2" && amended->isOpen())
            sellable += amended->remaining();
        if (sellable >= quantity)
            return {};
        const qint64 today = held ? boughtToday(account.memberId, o.code) : 0;
        // The settlement message is used only when today's buys are what stands in the way: 1000
        // held, 600 bought today, a sale of 800 finds 400 sellable. Otherwise the plain shortage
        // text follows.
        if (today > 0 && held && held->quantity - held->frozen >= quantity)
            return {kNoFunds, QStringLiteral("A股当日买入的%1股须下一交易日方可卖出，当前可卖%2股").arg(today).arg(sellable)};
        return {kNoFunds, QStringLiteral("可卖数量不足")};
    }
    if (isMarginAccount(account, o.market) && (o.isBuy() || o.side == u"4")) {
        // For a margin account cashNeed plays no part; cash may go negative as long as buying
        // power covers the need.
        const double need = orderMarginNeed(account, o, quantity, price);
        const double power = marginFigures(account, o.market, excludeOrder).buyingPower;
        if (need > power + kMarginEps)
            return {kNoFunds, QStringLiteral("购买力不足：需%1，可用%2").arg(QString::number(need, 'f', 2),
                                                                          QString::number(std::max(0.0, power), 'f', 2))};
        return {};
    }
    // The excluded order's held cash counts as available, so an amendment is measured against its
    // full new need.
    if (o.isBuy() && cashNeed > availableCash(account, o.currency, excludeOrder) + kMarginEps)
        return {kNoFunds, QStringLiteral("可用资金不足")};
    return {};
}

} // namespace backend
