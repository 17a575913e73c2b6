// Futures orders of the order engine: their own order types, validities and sessions, margin
// held against the futures funds, signed positions (a sell may open a short one) and the P/L a
// closing fill realises.
#include "backend/accounts/OrderEngine.h"

#include "backend/accounts/AccountStore.h"
#include "backend/accounts/FeeSchedule.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"

#include <QLoggingCategory>

#include <cmath>

// Places, amends, matches and ends futures orders, and updates the positions and cash they change.
// placeFutures and amendFutures check the request, size the margin with openingMargin against
// futuresFunds, store it on the order, signal the change and run match. matchFutures takes one
// order of m_orders by its index and ends it, leaves it resting or fills it through fillFutures.
// Frozen margin is no separate balance: futuresFunds adds up the reservations of open orders, so a
// change to an order must keep its reservedMargin right. futuresBookCode decides which position an
// order works on, and sizing and filling must both ask it.
Q_LOGGING_CATEGORY(lcFuturesOrders, "backend.orders.futures")

namespace backend {

namespace {
// Absorbs floating-point rounding, so that a margin equal to the available funds is not refused
// and a quotient of 2.9999999999 still counts as 3 contracts.
constexpr double kFuturesEps = 1e-6;

// Accepts whole numbers from 1 to 1000000 with blanks around them; "12.5" and "0" fail. On failure
// *value is left as it was.
bool parseFuturesQuantity(const QString& text, qint64* value)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v <= 0 || v > 1000000)
        return false;
    *value = v;
    return true;
}

// A futures limit price: a plain decimal no finer than the contract's decimals, on its tick.
OrderEngine::Result checkFuturesPrice(const SimSecurity& sec, const QString& text, double* value)
{
    switch (OrderEngine::readPrice(text, futures::decimalsOf(sec), value)) {
    case OrderEngine::PriceReading::NotPlain: return {OrderEngine::kRejected, QStringLiteral("委托价格错误")};
    // A price with too many decimals gets the same refusal as one off the tick, since both are
    // cured by following the tick the text names.
    case OrderEngine::PriceReading::TooFine: break;
    case OrderEngine::PriceReading::Plain:
        if (futures::onTick(sec, *value))
            return {};
        break;
    }
    return {OrderEngine::kRejected, QStringLiteral("委托价格不符合最小价位（%1）").arg(futures::tickText(sec))};
}

// Quantities are signed: above zero is long, below zero short. No position and a flat one both
// give 0.
qint64 heldQuantity(const SimAccount& account, const QString& code)
{
    for (const SimPosition& p : account.positions)
        if (p.code == code)
            return p.quantity;
    return 0;
}
} // namespace

// The code whose position an order in this code changes. A holding under the code itself wins.
// Otherwise a month falls back to its main code if the account holds that and both expire on the
// same day. With 3 long under the main code, selling 2 of that month leaves 1 there instead of
// opening a short beside it.
QString OrderEngine::futuresBookCode(const SimAccount& account, const QString& code) const
{
    if (heldQuantity(account, code) != 0)
        return code;
    const SimSecurity* main = futures::mainOfContract(m_market, code);
    const SimSecurity* month = main ? m_market.find(code) : nullptr;
    if (!month || heldQuantity(account, main->code) == 0)
        return code;
    const QDateTime now = m_live ? m_live->now() : QDateTime::currentDateTimeUtc();
    return futures::expiryOf(*month, now) == futures::expiryOf(*main, now) ? main->code : code;
}

// Tries the override first, then a positive live quote for a contract month, then currentPrice.
// The result can still be unusable, so placeFutures and matchFutures test it for being above zero.
double OrderEngine::futuresPrice(const QString& code) const
{
    if (const auto set = priceOverride(code))
        return *set;
    // A contract month listed for the day is priced by its live quote (from its main code's).
    if (m_live && futures::mainOfContract(m_market, code))
        if (const LiveQuote* q = m_live->quote(code); q && q->last > 0)
            return q->last;
    return currentPrice(code);
}

// Margin in HKD for the part of an order that opens; closing needs none. Short 3 and buying 5
// closes 3 and opens 2, so margin is due on 2. A negative result means refusal, not an amount, and
// callers must test for it before comparing with funds.
double OrderEngine::openingMargin(const SimAccount& account, const SimSecurity& sec, bool buy, qint64 quantity,
                                  double price) const
{
    const qint64 held = heldQuantity(account, futuresBookCode(account, sec.code));
    const qint64 closes = buy ? std::max<qint64>(0, -held) : std::max<qint64>(0, held);
    const qint64 opens = std::max<qint64>(0, quantity - closes);
    // Returning before the rate is looked at lets a position be closed even in a currency that has
    // no rate.
    if (opens == 0)
        return 0;
    const double rate = futures::rateToHkd(futures::currencyOf(sec));
    if (rate <= 0)
        return -1; // a currency the house does not quote: nothing may be opened
    return double(opens) * futures::initialMargin(sec, price) * rate;
}

// Adds up the account's futures money in HKD. excludeOrder leaves one order's reservation out, so
// that an amended order does not compete with its own margin.
OrderEngine::FuturesFunds OrderEngine::futuresFunds(const SimAccount& account, const QString& excludeOrder) const
{
    FuturesFunds f;
    for (auto it = account.futuresCash.cbegin(); it != account.futuresCash.cend(); ++it)
        f.cash += it.value() * futures::rateToHkd(it.key());
    for (const SimPosition& p : account.positions) {
        const SimSecurity* sec = m_market.find(p.code);
        if (!sec || !futures::isFutures(*sec) || p.quantity == 0)
            continue;
        const double rate = futures::rateToHkd(futures::currencyOf(*sec));
        const double last = futuresPrice(p.code);
        // The signed quantity gives shorts the right sign: short 2 at a cost of 100, last 90, size
        // 10 and rate 1 is -2 * -10 * 10 = 200 of profit.
        f.unrealised += double(p.quantity) * (last - p.costPrice) * futures::contractSize(*sec) * rate;
        f.initialMargin += double(std::llabs(p.quantity)) * futures::initialMargin(*sec, last) * rate;
    }
    // fillFutures has already put this P/L into futuresCash, so adding it to cash again would
    // count it twice. Codes the market no longer finds are left out.
    for (auto it = account.futuresRealised.cbegin(); it != account.futuresRealised.cend(); ++it)
        if (const SimSecurity* sec = m_market.find(it.key()))
            f.realised += it.value() * futures::rateToHkd(futures::currencyOf(*sec));
    for (const SimOrder& o : m_orders)
        if (o.memberId == account.memberId && o.exchangeType == u"F" && o.isOpen() && o.orderId != excludeOrder)
            f.frozen += o.reservedMargin;
    return f;
}

// Contracts that close need no margin and are added to those the free funds can open. Short 1,
// with 250000 free and 100000 a contract, a buy may be 1 + 2 = 3.
qint64 OrderEngine::futuresMaxQuantity(const SimAccount& account, const QString& code, bool buy,
                                       const QString& excludeOrder) const
{
    const SimSecurity* sec = m_market.find(code);
    if (!sec || !futures::isFutures(*sec))
        return 0;
    const qint64 held = heldQuantity(account, futuresBookCode(account, code));
    const qint64 closes = buy ? std::max<qint64>(0, -held) : std::max<qint64>(0, held);
    const double perContract =
        futures::initialMargin(*sec, futuresPrice(code)) * futures::rateToHkd(futures::currencyOf(*sec));
    // With no usable price or rate nothing can be opened, but the held contracts may still be
    // closed.
    if (perContract <= 0)
        return closes;
    const double free = futuresFunds(account, excludeOrder).available();
    return closes + (free > 0 ? qint64(std::floor(free / perContract + kFuturesEps)) : 0);
}

// Nothing is stored until all checks have passed, so a refusal leaves the engine unchanged. The
// new order may already be filled or ended when this returns, because match runs before the
// return.
OrderEngine::Result OrderEngine::placeFutures(const QString& memberId, const Placement& p, const FuturesTerms& terms,
                                              QString* orderId)
{
    SimAccount* account = m_accounts.findByMember(memberId);
    if (!account)
        return {kRejected, QStringLiteral("账户不存在")};
    if (!account->hasFuturesAccount())
        return {kRejected, QStringLiteral("未开通期货账户")};
    const SimSecurity* sec = m_market.find(p.code);
    if (!sec || !futures::isFutures(*sec))
        return {kUnknownSecurity, QStringLiteral("期货合约不存在")};
    qint64 quantity = 0;
    if (!parseFuturesQuantity(p.quantity, &quantity))
        return {kRejected, QStringLiteral("委托数量错误")};
    if (p.entrustType != u"0" && p.entrustType != u"1" && p.entrustType != u"2")
        return {kRejected, QStringLiteral("期货不支持此订单类型")};
    if (p.side != u"1" && p.side != u"2")
        return {kRejected, QStringLiteral("买卖方向错误")};
    const QString valid = terms.validType.isEmpty() ? QStringLiteral("0") : terms.validType;
    // The length test is needed because strings compare character by character: "10" sorts between
    // "0" and "4" and would pass the range test alone.
    if (valid.size() != 1 || valid < u"0" || valid > u"4")
        return {kRejected, QStringLiteral("有效期类型错误")};
    const QDateTime at = now();
    // The contract's last trading day (a main code: its front month's); a month is listed only up
    // to it, so it is never past for a listed one.
    const QDate today = futures::tradingDate(*sec, at);
    const QDate expiry = futures::expiryOf(*sec, at);
    // False when the expiry is past or a null date, which sorts before real ones. The limit on a
    // chosen day is then skipped, and validity "3" stores no last day.
    const bool expiryKnown = expiry >= today;
    if (valid == u"4") {
        const QDate day = QDate::fromString(terms.validTime, QStringLiteral("yyyyMMdd"));
        if (terms.validTime.size() != 8 || !day.isValid() || day < today)
            return {kRejected, QStringLiteral("指定日期无效")};
        if (expiryKnown && day > expiry)
            return {kRejected, QStringLiteral("指定日期不可晚于合约到期日")};
    }
    const bool night = terms.orderOptions == u"1";
    if (night && p.entrustType != u"0")
        return {kRejected, QStringLiteral("只有限价单可参与夜市交易")};
    if (night && !futures::hasNightSession(*sec))
        return {kRejected, QStringLiteral("该合约不设夜市")};
    double price = 0;
    if (p.entrustType == u"0") {
        if (Result r = checkFuturesPrice(*sec, p.price, &price); !r.ok())
            return r;
    } else {
        // Orders without a limit are margined at the current price, which is also stored as the
        // order's price and used again by amendFutures.
        price = futuresPrice(p.code);
        if (price <= 0)
            return {kRejected, QStringLiteral("暂无行情，无法下单")};
    }
    const bool buy = p.side == u"1";
    const double margin = openingMargin(*account, *sec, buy, quantity, price);
    if (margin < 0)
        return {kRejected, QStringLiteral("该合约币种暂不支持开仓")};
    if (margin > futuresFunds(*account).available() + kFuturesEps)
        return {kNoFunds, QStringLiteral("可用保证金不足")};

    SimOrder o;
    // Pads the number to eight digits: 42 becomes E00000042.
    o.orderId = QStringLiteral("E%1").arg(m_nextId++, 8, 10, QLatin1Char('0'));
    o.memberId = memberId;
    o.code = sec->code;
    o.name = sec->nameCn;
    o.dataType = sec->dataType;
    o.side = p.side;
    o.entrustType = p.entrustType;
    o.exchangeType = sec->exchangeType;
    o.fromSourceType = p.fromSourceType;
    o.fromSourceId = p.fromSourceId;
    o.market = sec->market;
    o.currency = futures::currencyOf(*sec);
    o.multiplier = futures::contractSize(*sec);
    o.price = price;
    o.quantity = quantity;
    o.status = QStringLiteral("2");
    o.created = at;
    o.validType = valid;
    o.validTime = valid == u"4"                  ? terms.validTime
                  : valid == u"3" && expiryKnown ? expiry.toString(QStringLiteral("yyyyMMdd"))
                                                 : QString();
    o.orderOptions = night ? QStringLiteral("1") : QStringLiteral("0");
    if (valid == u"0")
        o.validUntil = futures::dayOrderEnd(*sec, at, night);
    // From the append on, futuresFunds counts this as frozen, so the next order sees less
    // available.
    o.reservedMargin = margin;
    m_orders.append(o);
    if (orderId)
        *orderId = o.orderId;
    qCInfo(lcFuturesOrders) << "futures order" << o.orderId << "of" << memberId << o.code << "side" << o.side << "type"
                            << o.entrustType << "qty" << quantity << "price" << price << "valid" << valid
                            << o.validTime << "night" << night;
    // Passes the local order, not the stored one: a listener that places another order can move
    // the storage of m_orders.
    emit orderChanged(o, 0, 0);
    match();
    return {};
}

// The new quantity is the order's total, including what has filled, and must exceed the filled
// part. With 3 filled, amending to 5 needs margin for the 2 still to come. Order types other than
// "0" ignore priceText and keep their price.
OrderEngine::Result OrderEngine::amendFutures(SimOrder& o, SimAccount& account, const QString& priceText,
                                              const QString& quantityText)
{
    const SimSecurity* sec = m_market.find(o.code);
    if (!sec)
        return {kUnknownOrder, QStringLiteral("委托不存在或已不可修改")};
    qint64 quantity = 0;
    if (!parseFuturesQuantity(quantityText, &quantity) || quantity <= o.filled)
        return {kRejected, QStringLiteral("委托数量错误")};
    double price = o.price;
    if (o.entrustType == u"0") {
        if (Result r = checkFuturesPrice(*sec, priceText, &price); !r.ok())
            return r;
    }
    const double margin = openingMargin(account, *sec, o.isBuy(), quantity - o.filled, price);
    if (margin < 0)
        return {kRejected, QStringLiteral("该合约币种暂不支持开仓")};
    if (margin > futuresFunds(account, o.orderId).available() + kFuturesEps)
        return {kNoFunds, QStringLiteral("可用保证金不足")};
    o.price = price;
    o.quantity = quantity;
    o.reservedMargin = margin;
    const SimOrder copy = o;
    qCInfo(lcFuturesOrders) << "futures order" << o.orderId << "amended to qty" << quantity << "price" << price;
    emit orderChanged(copy, 0, 0);
    match();
    return {};
}

// Clearing the reservation is enough, as no account balance was reduced when it was set.
void OrderEngine::releaseFutures(SimOrder& o, SimAccount&)
{
    o.reservedMargin = 0;
}

void OrderEngine::endFutures(SimOrder& o, SimAccount& account)
{
    releaseFutures(o, account);
    // "5" marks an order ended after a partial fill, "6" one that never filled.
    o.status = o.filled > 0 ? QStringLiteral("5") : QStringLiteral("6");
    qCInfo(lcFuturesOrders) << "futures order" << o.orderId << "ended unfilled" << o.remaining();
    // The order may live in m_orders, so listeners get a copy that stays valid if the list grows.
    const SimOrder copy = o;
    emit orderChanged(copy, 0, 0);
}

// Books one fill on position, cash, fee and order, without signalling; matchFutures does that
// afterwards. The amount must be above zero, or a flat position would divide by zero in the
// average cost.
void OrderEngine::fillFutures(SimOrder& o, SimAccount& account, qint64 amount, double price)
{
    const SimSecurity* sec = m_market.find(o.code);
    const double size = sec ? futures::contractSize(*sec) : 1.0;
    const QString book = futuresBookCode(account, o.code);
    SimPosition* pos = account.position(book);
    if (!pos) {
        account.positions.append(SimPosition{book, 0, 0, 0});
        pos = &account.positions.last();
    }
    const qint64 before = pos->quantity;
    const qint64 signedAmount = o.isBuy() ? amount : -amount;
    if (before == 0 || (before > 0) == (signedAmount > 0)) {
        const qint64 after = before + signedAmount;
        // Averages the cost over the enlarged position: long 2 at 100 plus 1 at 106 gives 306 / 3
        // = 102. From flat it is simply the fill price.
        pos->costPrice = (pos->costPrice * double(std::llabs(before)) + price * double(amount)) / double(std::llabs(after));
        pos->quantity = after;
    } else {
        // A closing fill realises its P/L in the contract's currency; what is left opens anew.
        const qint64 closing = std::min<qint64>(std::llabs(before), amount);
        // Long 2 at 100, size 10, selling 5 at 110 closes 2 and realises 2 * 10 * 10 = 200. The
        // other 3 become a short at cost 110. A position only partly closed keeps its cost.
        const double realised = double(closing) * (price - pos->costPrice) * size * (before > 0 ? 1.0 : -1.0);
        account.futuresCash[o.currency] += realised;
        account.futuresRealised[book] += realised;
        pos->quantity = before + signedAmount;
        if (pos->quantity == 0)
            pos->costPrice = 0;
        else if (amount > closing)
            pos->costPrice = price;
    }
    // Futures pay their fees by the contract, in the contract's currency.
    const double fee = fees::futuresFeePerContract(o.currency) * double(amount);
    account.futuresCash[o.currency] -= fee;
    o.feesCharged += fee;
    const qint64 remainingBefore = o.remaining();
    // Shrinks the reservation with the open remainder: 10000 held for 5 contracts becomes 6000
    // after 2 fill. It has to be worked out before filled grows.
    if (remainingBefore > 0)
        o.reservedMargin = std::max(0.0, o.reservedMargin * double(remainingBefore - amount) / double(remainingBefore));
    o.filled += amount;
    o.filledBalance += price * double(amount);
    o.lastFillPrice = price;
    o.status = o.filled >= o.quantity ? QStringLiteral("8") : QStringLiteral("7");
    if (o.status == u"8")
        o.reservedMargin = 0;
    qCInfo(lcFuturesOrders) << "futures order" << o.orderId << "filled" << amount << "at" << price << "position"
                            << pos->quantity;
}

// Checks run in order: contract gone, validity over, session and price, then quantity. Validity
// "1" and "2" do not rest: whatever cannot fill in this pass is ended.
void OrderEngine::matchFutures(int index)
{
    SimOrder* o = &m_orders[index];
    if (!o->isOpen())
        return;
    SimAccount* account = m_accounts.findByMember(o->memberId);
    if (!account)
        return;
    const SimSecurity* sec = m_market.find(o->code);
    // A month no longer listed has expired: what rested on it ends.
    if (!sec) {
        endFutures(*o, *account);
        return;
    }
    const QDateTime at = now();
    // Orders valid to a day end once that day is over.
    const QDate lastDay = QDate::fromString(o->validTime, QStringLiteral("yyyyMMdd"));
    // The last day itself still counts, so the order ends when the contract's trading date has
    // moved past it. Day orders end by the clock at validUntil. An invalid date or time ends
    // nothing.
    if (((o->validType == u"4" || o->validType == u"3") && lastDay.isValid() && futures::tradingDate(*sec, at) > lastDay)
        || (o->validType == u"0" && o->validUntil.isValid() && at >= o->validUntil)) {
        endFutures(*o, *account);
        return;
    }
    const bool immediate = o->validType == u"1" || o->validType == u"2";
    const futures::Session session = futures::sessionAt(*sec, at, m_live);
    const bool tradable =
        session == futures::Session::Day || (session == futures::Session::Night && o->orderOptions == u"1");
    const double market = futuresPrice(o->code);
    // Orders without a limit cross at any positive price. A limit buy at 100 crosses at 100 or 99
    // and fills at the market price, not at its limit.
    const bool crosses = market > 0
                         && (o->entrustType != u"0"
                             || (o->isBuy() ? market <= o->price + 1e-9 : market >= o->price - 1e-9));
    if (!tradable || !crosses) {
        if (immediate)
            endFutures(*o, *account);
        return;
    }
    const qint64 amount = fillableNow(*o);
    // Validity "2" is all or nothing: 3 available for a remainder of 5 ends the order without a
    // fill.
    if (o->validType == u"2" && amount < o->remaining()) {
        endFutures(*o, *account);
        return;
    }
    if (amount > 0) {
        fillFutures(*o, *account, amount, market);
        const SimOrder copy = *o;
        emit orderChanged(copy, amount, market);
        o = &m_orders[index]; // a listener may have placed another order
    }
    // Validity "1" keeps its partial fill and drops the rest: 3 of 5 filled ends as status "5".
    // The state is read again because the fill, or a listener, may already have closed the order.
    if (immediate && o->isOpen())
        endFutures(*o, *account);
}

} // namespace backend
