#include "backend/accounts/OrderEngine.h"

#include "backend/accounts/AccountStore.h"
#include "backend/accounts/FeeSchedule.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/options/OptionChains.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/OrderBook.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/UsOpeningCross.h"
#include "backend/warrants/WarrantTerms.h"

#include <QLoggingCategory>
#include <QThread>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcOrders, "backend.orders")

namespace backend {

namespace {
constexpr double kEps = 1e-9;

// A stock order's price: a plain decimal (OrderEngine::readPrice) of no more decimals than any
// stock market's prices carry (four, US prices below 1). The tick grid of the security's market
// then decides the decimals its price may use.
bool parsePrice(const QString& text, double* value)
{
    static constexpr int kMaxDecimals = 4;
    return OrderEngine::readPrice(text, kMaxDecimals, value) == OrderEngine::PriceReading::Plain;
}

bool parseQuantity(const QString& text, qint64* value)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v <= 0 || v > 1000000000000LL)
        return false;
    *value = v;
    return true;
}

bool isLimitType(const QString& type)
{
    return type == u"0" || type == u"2" || type == u"3" || type == u"4" || type == u"6" || type == u"7";
}

QStringList typesOfMarket(int market)
{
    switch (market) {
    case 0: return {"0", "1", "2", "4", "5", "6", "7"};
    case 2: return {"3", "5"};
    case 1: return {"3"};
    default: return {};
    }
}
} // namespace

OrderEngine::OrderEngine(AccountStore& accounts, SimulatedMarket& market, QObject* parent)
    : QObject(parent), m_accounts(accounts), m_market(market)
{
    m_timer.setInterval(200);
    connect(&m_timer, &QTimer::timeout, this, &OrderEngine::match);
    m_timer.start();
}

QString OrderEngine::priceText(double value)
{
    QString t = QString::number(value, 'f', 3);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    return t;
}

QString OrderEngine::orderPriceText(const SimOrder& order, double price)
{
    if (order.exchangeType == u"F")
        return priceText(price);
    // An option's prices step by cents at every level (0.50, not a stock's 0.5000 below a dollar).
    if (options::parseContractCode(order.code))
        return QString::number(price, 'f', 2);
    return LiveMarket::priceText(price, order.market);
}

QString OrderEngine::currencyOfMarket(int market)
{
    switch (market) {
    case 0: return QStringLiteral("HKD");
    case 1: return QStringLiteral("CNY");
    case 2: return QStringLiteral("USD");
    case 3: return QStringLiteral("SGD");
    default: return {};
    }
}

double OrderEngine::multiplierOf(const SimSecurity& security)
{
    if (futures::isFutures(security))
        return futures::contractSize(security);
    if (tradequotes::isUsOption(security))
        return 100;
    return 1;
}

double OrderEngine::multiplierOf(const QString& code) const
{
    const SimSecurity* s = m_market.find(code);
    return s ? multiplierOf(*s) : 1.0;
}

QString OrderEngine::sideText(const QString& side)
{
    if (side == u"2")
        return QStringLiteral("卖出");
    if (side == u"3")
        return QStringLiteral("买入平仓");
    if (side == u"4")
        return QStringLiteral("沽空");
    return QStringLiteral("买入");
}

double OrderEngine::estimatedFees(const SimSecurity& security, bool sell, double price, qint64 quantity) const
{
    return fees::stockFeeTotal(security.market, sell, price * double(quantity) * multiplierOf(security), quantity);
}

QDate OrderEngine::tradingDayOf(int market) const
{
    if (m_live)
        if (const QDate day = m_live->tradingDay(market); day.isValid())
            return day;
    return now().date();
}

double OrderEngine::todayProfit(const SimPosition& p, int market, double last, double preClose, double multiplier) const
{
    if (!p.day.isValid() || p.day != tradingDayOf(market))
        return (last - preClose) * double(p.quantity) * multiplier; // nothing traded today
    return multiplier * (last * double(p.quantity) - preClose * double(p.dayStartQuantity)) - p.dayBuyValue
           + p.daySellValue;
}

double OrderEngine::netPaid(const SimPosition& p, double multiplier)
{
    return p.netPaidKnown ? p.netPaid : p.costPrice * double(p.quantity) * multiplier;
}

double OrderEngine::dilutedCostPrice(const SimPosition& p, double multiplier)
{
    if (p.quantity == 0 || multiplier <= 0)
        return 0;
    return netPaid(p, multiplier) / (double(p.quantity) * multiplier);
}

void OrderEngine::applyDeal(SimPosition& p, int market, qint64 signedQuantity, double price, double multiplier,
                            double fees) const
{
    if (signedQuantity == 0)
        return;
    p.netPaid = netPaid(p, multiplier) + double(signedQuantity) * price * multiplier + fees;
    p.netPaidKnown = true;
    const QDate day = tradingDayOf(market);
    if (p.day != day) {
        p.day = day;
        p.dayStartQuantity = p.quantity;
        p.dayBuyValue = 0;
        p.daySellValue = 0;
    }
    const qint64 amount = std::llabs(signedQuantity);
    (signedQuantity > 0 ? p.dayBuyValue : p.daySellValue) += price * double(amount) * multiplier;
    const qint64 before = p.quantity;
    const qint64 after = before + signedQuantity;
    if (before == 0 || (before > 0) == (signedQuantity > 0))
        p.costPrice = (p.costPrice * double(std::llabs(before)) + price * double(amount)) / double(std::llabs(after));
    else if (after != 0 && (after > 0) != (before > 0))
        p.costPrice = price; // turned over: what is left was opened by this deal
    // A holding that ends starts its diluted cost afresh; one turned over begins at the deal.
    if (after == 0)
        p.netPaid = 0;
    else if (before != 0 && (after > 0) != (before > 0))
        p.netPaid = double(after) * price * multiplier;
    p.quantity = after;
}

double OrderEngine::buyReservation(const SimOrder& o, qint64 quantity, double reservePrice) const
{
    const qint64 remaining = std::max<qint64>(0, quantity - o.filled);
    if (remaining == 0)
        return 0;
    const double fees = fees::stockFeeTotal(o.market, false, reservePrice * double(quantity) * o.multiplier, quantity);
    return reservePrice * double(remaining) * o.multiplier + std::max(0.0, fees - o.feesCharged);
}

qint64 OrderEngine::lotSize(const QString& code) const
{
    const SimSecurity* s = m_market.find(code);
    if (s && s->exchangeType == u"F")
        return 1; // futures trade whole contracts
    // The board lot the quotes announce is the one orders are held to.
    if (m_live)
        if (const LiveQuote* q = m_live->quote(code); q && q->lotSize > 0)
            return q->lotSize;
    return m_accounts.lotSize(code, s ? s->market : 0);
}

bool OrderEngine::onTick(int market, double price)
{
    const double step = LiveMarket::tickStep(market, price);
    if (step <= 0)
        return true;
    const double steps = price / step;
    return std::fabs(steps - std::round(steps)) < 1e-6;
}

OrderEngine::PriceReading OrderEngine::readPrice(const QString& text, int decimals, double* value)
{
    static constexpr int kMaxWholeDigits = 12;
    static constexpr int kMaxFigures = 30;
    const QString t = text.trimmed();
    const qsizetype point = t.indexOf(u'.');
    const qsizetype whole = point < 0 ? t.size() : point;
    const qsizetype fraction = point < 0 ? 0 : t.size() - point - 1;
    if (whole == 0 || whole > kMaxWholeDigits || (point >= 0 && fraction == 0) || t.size() > kMaxFigures)
        return PriceReading::NotPlain;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (i != point && !(t[i] >= u'0' && t[i] <= u'9'))
            return PriceReading::NotPlain;
    // Only the figures the market writes count; zeros past them change nothing.
    const qsizetype kept = point < 0 ? t.size() : point + 1 + std::min<qsizetype>(fraction, std::max(0, decimals));
    bool finer = false;
    for (qsizetype i = kept; i < t.size(); ++i)
        finer = finer || t[i] != u'0';
    if (finer)
        return PriceReading::TooFine;
    bool ok = false;
    const double v = t.left(kept).toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0)
        return PriceReading::NotPlain;
    *value = v;
    return PriceReading::Plain;
}

const SimOrder* OrderEngine::find(const QString& orderId) const
{
    for (const auto& o : m_orders)
        if (o.orderId == orderId)
            return &o;
    return nullptr;
}

SimOrder* OrderEngine::findOpen(const QString& memberId, const QString& orderId)
{
    for (auto& o : m_orders)
        if (o.orderId == orderId && o.memberId == memberId && o.isOpen())
            return &o;
    return nullptr;
}

double OrderEngine::currentPrice(const QString& code) const
{
    if (auto it = m_overrides.constFind(code); it != m_overrides.cend())
        return *it;
    const SimSecurity* s = m_market.find(code);
    return s ? s->lastPrice : 0;
}

void OrderEngine::setPriceOverride(const QString& code, double price)
{
    m_overrides.insert(code, price);
    match();
}

void OrderEngine::clearPriceOverrides()
{
    m_overrides.clear();
}

OrderEngine::Result OrderEngine::checkRules(const SimSecurity& security, const Placement& p, double price,
                                            qint64 quantity) const
{
    if (!typesOfMarket(security.market).contains(p.entrustType))
        return {kRejected, QStringLiteral("该市场不支持此订单类型")};
    if (!p.exchangeType.isEmpty() && p.exchangeType != security.exchangeType)
        return {kRejected, QStringLiteral("交易市场与证券不符")};
    if (p.side != u"1" && p.side != u"2" && p.side != u"3" && p.side != u"4")
        return {kRejected, QStringLiteral("买卖方向错误")};
    if (security.market != 2 && p.sessionType != 0)
        return {kRejected, QStringLiteral("该市场不支持此交易时段")};
    if (p.sessionType < 0 || p.sessionType > 3)
        return {kRejected, QStringLiteral("交易时段错误")};
    if (p.sessionType != 0 && p.entrustType != u"3")
        return {kRejected, QStringLiteral("盘前盘后及夜盘只支持限价单")};
    if (price <= 0)
        return {kRejected, QStringLiteral("委托价格错误")};
    if (isLimitType(p.entrustType) && !onTick(security.market, price))
        return {kRejected, QStringLiteral("委托价格不符合最小价位（%1）")
                               .arg(priceText(LiveMarket::tickStep(security.market, price)))};
    // An A-share price outside the day's limits around the previous close is refused, as the
    // exchange refuses it; the limits are written as A-share prices are quoted, in two decimals.
    if (const double limit = aShareDailyLimit(security); limit > 0 && isLimitType(p.entrustType) && m_live)
        if (const LiveQuote* q = m_live->quote(security.code); q && q->preClose > 0) {
            const double up = LiveMarket::roundToTick(1, q->preClose * (1 + limit));
            const double down = LiveMarket::roundToTick(1, q->preClose * (1 - limit));
            if (price > up + 1e-6 || price < down - 1e-6)
                return {kRejected, QStringLiteral("委托价格已超出价格范围（跌停价%1，涨停价%2）")
                                       .arg(QString::number(down, 'f', 2), QString::number(up, 'f', 2))};
        }
    // Hong Kong at-auction orders belong to the auction sessions: refused while the market trades
    // continuously (outside trading hours they wait for the next auction).
    if (m_live && security.market == 0 && (p.entrustType == u"0" || p.entrustType == u"1")
        && m_live->sessionOf(0) == LiveSession::Regular)
        return {kRejected, QStringLiteral("竞价单及竞价限价单只可在竞价时段下单")};
    // Between the pre-opening session's matching and the open no auction orders are taken.
    if (m_live && security.market == 0 && (p.entrustType == u"0" || p.entrustType == u"1")
        && m_live->takesClosingAuction(security.code))
        if (const HkAuctionPhase phase = LiveMarket::hkAuctionPhase(m_live->now());
            phase == HkAuctionPhase::PreOpenMatching || phase == HkAuctionPhase::PreOpenBlocking)
            return {kRejected, QStringLiteral("开市前时段对盘及暂停期间不接受竞价单")};
    // In the pre-opening session a priced order lies within its band around the previous close.
    if (m_live && security.market == 0 && isLimitType(p.entrustType) && m_live->takesClosingAuction(security.code))
        if (const HkAuctionPhase phase = LiveMarket::hkAuctionPhase(m_live->now());
            phase == HkAuctionPhase::PreOpenInput || phase == HkAuctionPhase::PreOpenNoCancel)
            if (const auto band = m_live->preOpeningBand(security.code);
                band && (price < band->lower - 1e-6 || price > band->upper + 1e-6))
                return {kRejected, QStringLiteral("委托价格超出开市前竞价价格范围（%1-%2）")
                                       .arg(LiveMarket::priceText(band->lower, 0), LiveMarket::priceText(band->upper, 0))};
    // In the closing auction a priced order lies within its band around the reference price.
    if (m_live && security.market == 0 && isLimitType(p.entrustType) && inClosingAuction(security.code))
        if (const auto band = m_live->closingAuctionBand(security.code);
            band && (price < band->lower - 1e-6 || price > band->upper + 1e-6))
            return {kRejected, QStringLiteral("委托价格超出收市竞价价格范围（%1-%2）")
                                   .arg(LiveMarket::priceText(band->lower, 0), LiveMarket::priceText(band->upper, 0))};
    const qint64 lot = lotSize(security.code);
    if (p.entrustType == u"7") {
        if (quantity >= lot)
            return {kRejected, QStringLiteral("碎股单数量须少于一手")};
    } else if (security.market == 0 || (security.market == 1 && p.side == u"1")) {
        if (quantity % lot != 0)
            return {kRejected, QStringLiteral("委托数量须为每手股数的整数倍")};
    }
    return {};
}

OrderEngine::Result OrderEngine::place(const QString& memberId, const Placement& p, QString* orderId)
{
    SimAccount* account = m_accounts.findByMember(memberId);
    if (!account)
        return {kRejected, QStringLiteral("账户不存在")};
    const SimSecurity* security = m_market.find(p.code);
    if (!security)
        return {kUnknownSecurity, QStringLiteral("证券代码不存在")};
    if (security->exchangeType == u"F")
        return placeFutures(memberId, p, FuturesTerms{}, orderId);
    // A warrant, CBBC or inline warrant trades to its last trading day, an option to its expiry.
    QDate lastDay;
    if (warrants::kindOf(*security) != warrants::Kind::None)
        lastDay = warrants::expiryOf(*security);
    else if (const auto contract = options::parseContractCode(security->code))
        lastDay = contract->expiry;
    if (lastDay.isValid() && tradingDayOf(security->market) > lastDay)
        return {kRejected, QStringLiteral("该证券已过最后交易日（%1），不能交易").arg(lastDay.toString(QStringLiteral("yyyy-MM-dd")))};
    qint64 quantity = 0;
    if (!parseQuantity(p.quantity, &quantity))
        return {kRejected, QStringLiteral("委托数量错误")};
    const bool priced = isLimitType(p.entrustType);
    double price = 0;
    if (priced) {
        if (!parsePrice(p.price, &price))
            return {kRejected, QStringLiteral("委托价格错误")};
    } else {
        price = currentPrice(p.code);
    }
    if (Result r = checkRules(*security, p, price, quantity); !r.ok())
        return r;
    if (security->market == 1 && p.side == u"2") {
        // A-share sells: whole lots, and the odd shares of a holding only all at once.
        const qint64 lot = std::max<qint64>(1, lotSize(security->code));
        const SimPosition* held = account->position(security->code);
        const qint64 odd = held ? held->quantity % lot : 0;
        if (quantity % lot != 0 && quantity % lot != odd)
            return {kRejected, QStringLiteral("零股须一次性卖出")};
    }
    if (priced && !p.forcedOrder) {
        const double market = currentPrice(p.code);
        // Only a price through the market by that much is questioned (it would trade far from the
        // last price); a resting order far away harms nobody.
        const bool buy = p.side == u"1" || p.side == u"3";
        const double through = buy ? price - market : market - price;
        if (market > 0 && through / market > kDeviationLimit)
            return {kPriceDeviation,
                    QStringLiteral("委托价格%1与现价%2相差超过%3%，确定继续下单吗？")
                        .arg(priceText(price), priceText(market))
                        .arg(int(kDeviationLimit * 100)),
                    QStringLiteral("价格偏离提示")};
    }
    const QString exchange = security->exchangeType;
    if ((p.side == u"3" || p.side == u"4") && !account->permissions.shortSellMarkets.contains(exchange))
        return {kRejected, QStringLiteral("账户未开通卖空")};

    SimOrder o;
    o.orderId = QStringLiteral("E%1").arg(m_nextId++, 8, 10, QLatin1Char('0'));
    o.memberId = memberId;
    o.code = security->code;
    o.name = security->nameCn;
    o.dataType = security->dataType;
    o.side = p.side;
    o.entrustType = p.entrustType;
    o.exchangeType = exchange;
    o.market = security->market;
    o.currency = currencyOfMarket(security->market);
    o.multiplier = multiplierOf(*security);
    o.sessionType = p.sessionType;
    o.forced = p.forcedOrder;
    o.fromSourceType = p.fromSourceType;
    o.fromSourceId = p.fromSourceId;
    o.price = price;
    o.quantity = quantity;
    o.status = QStringLiteral("2");
    o.created = now();

    if (o.isBuy()) {
        // Market and at-auction buys hold back a little more than the best price they may fill at
        // now; they never fill above it (their cash covers no more).
        o.reservePrice = priced ? price : buyReservePrice(o.code, price, o.entrustType);
        const double need = buyReservation(o, quantity, o.reservePrice);
        if (Result r = checkTake(*account, o, quantity, o.reservePrice, need); !r.ok())
            return r;
        o.reservedCash = need;
        account->frozenCash[o.currency] += need;
    } else if (p.side == u"2") {
        if (Result r = checkTake(*account, o, quantity, price, 0); !r.ok())
            return r;
        account->position(o.code)->frozen += quantity;
    } else if (Result r = checkTake(*account, o, quantity, price, 0); !r.ok()) {
        return r; // a short sale takes margin
    }
    m_orders.append(o);
    if (orderId)
        *orderId = o.orderId;
    qCInfo(lcOrders) << "order" << o.orderId << "of" << memberId << o.code << "side" << o.side << "type"
                     << o.entrustType << "qty" << quantity << "price" << price << "session" << o.sessionType
                     << (o.forced ? "forced" : "");
    emit orderChanged(o, 0, 0);
    match();
    return {};
}

OrderEngine::Result OrderEngine::amend(const QString& memberId, const QString& orderId, const QString& priceText,
                                       const QString& quantityText)
{
    SimOrder* o = findOpen(memberId, orderId);
    SimAccount* account = m_accounts.findByMember(memberId);
    if (!o || !account)
        return {kUnknownOrder, QStringLiteral("委托不存在或已不可修改")};
    if (o->exchangeType == u"F")
        return amendFutures(*o, *account, priceText, quantityText);
    if (inNoCancelPeriod(*o))
        return {kRejected, noCancelMessage(true)};
    qint64 quantity = 0;
    if (!parseQuantity(quantityText, &quantity) || quantity <= o->filled)
        return {kRejected, QStringLiteral("委托数量错误")};
    double price = o->price;
    if (isLimitType(o->entrustType) && !parsePrice(priceText, &price))
        return {kRejected, QStringLiteral("委托价格错误")};
    if (const SimSecurity* security = m_market.find(o->code)) {
        Placement p{o->code, priceText, quantityText, o->side, o->entrustType, o->exchangeType, o->sessionType};
        if (Result r = checkRules(*security, p, price, quantity); !r.ok())
            return r;
    }
    const qint64 newRemaining = quantity - o->filled;
    if (o->isBuy()) {
        const double reservePrice = isLimitType(o->entrustType) ? price : o->reservePrice;
        const double need = buyReservation(*o, quantity, reservePrice);
        if (Result r = checkTake(*account, *o, newRemaining, reservePrice, need, o->orderId); !r.ok())
            return r;
        account->frozenCash[o->currency] += need - o->reservedCash;
        o->reservedCash = need;
        o->reservePrice = reservePrice;
    } else if (o->side == u"2") {
        if (Result r = checkTake(*account, *o, newRemaining, price, 0, o->orderId); !r.ok())
            return r;
        account->position(o->code)->frozen += newRemaining - o->remaining();
    } else if (Result r = checkTake(*account, *o, newRemaining, price, 0, o->orderId); !r.ok()) {
        return r;
    }
    if (std::abs(o->price - price) > kEps)
        o->resting = false; // a new price is matched afresh against the book
    o->price = price;
    o->quantity = quantity;
    const SimOrder copy = *o;
    qCInfo(lcOrders) << "order" << orderId << "amended to qty" << quantity << "price" << price;
    emit orderChanged(copy, 0, 0);
    match();
    return {};
}

OrderEngine::Result OrderEngine::cancel(const QString& memberId, const QString& orderId)
{
    SimOrder* o = findOpen(memberId, orderId);
    SimAccount* account = m_accounts.findByMember(memberId);
    if (!o || !account)
        return {kUnknownOrder, QStringLiteral("委托不存在或已不可撤销")};
    if (inNoCancelPeriod(*o))
        return {kRejected, noCancelMessage(false)};
    release(*o, *account);
    o->status = o->filled > 0 ? QStringLiteral("5") : QStringLiteral("6");
    qCInfo(lcOrders) << "order" << orderId << "cancelled";
    emit orderChanged(*o, 0, 0);
    return {};
}

QList<SimOrder> OrderEngine::cancellable(const QString& memberId, const QString& exchangeTypes) const
{
    const QStringList wanted = exchangeTypes.split(u',', Qt::SkipEmptyParts);
    QList<SimOrder> out;
    for (const auto& o : m_orders)
        if (o.memberId == memberId && changeableNow(o) && (wanted.isEmpty() || wanted.contains(o.exchangeType)))
            out.append(o);
    return out;
}

void OrderEngine::release(SimOrder& o, SimAccount& account)
{
    if (o.exchangeType == u"F") {
        releaseFutures(o, account);
        return;
    }
    if (o.isBuy()) {
        account.frozenCash[o.currency] = std::max(0.0, account.frozenCash.value(o.currency) - o.reservedCash);
        o.reservedCash = 0;
    } else if (o.side == u"2") {
        if (SimPosition* pos = account.position(o.code))
            pos->frozen = std::max<qint64>(0, pos->frozen - o.remaining());
    }
}

void OrderEngine::fill(SimOrder& o, SimAccount& account, qint64 amount, double price)
{
    const double value = price * double(amount) * o.multiplier;
    SimPosition* pos = account.position(o.code);
    if (!pos) {
        account.positions.append(SimPosition{o.code, 0, 0, 0});
        pos = &account.positions.last();
    }
    // The order's fees so far by the schedule, less what its earlier fills were charged: the
    // fills of one order pay its minimum charges once.
    const double feesNow = fees::stockFeeTotal(o.market, !o.isBuy(), (o.filledBalance + price * double(amount)) * o.multiplier,
                                               o.filled + amount);
    const double fee = std::max(0.0, feesNow - o.feesCharged);
    o.filled += amount;
    o.filledBalance += price * double(amount);
    o.feesCharged += fee;
    o.lastFillPrice = price;
    o.lastFilled = now();
    o.status = o.filled >= o.quantity ? QStringLiteral("8") : QStringLiteral("7");
    if (o.isBuy()) {
        // What the rest of the order still needs stays held back; the rest goes back.
        const double keep = o.status == u"8" ? 0.0 : std::min(o.reservedCash, buyReservation(o, o.quantity, o.reservePrice));
        account.frozenCash[o.currency] = std::max(0.0, account.frozenCash.value(o.currency) - (o.reservedCash - keep));
        o.reservedCash = keep;
        account.cash[o.currency] -= value + fee;
        applyDeal(*pos, o.market, amount, price, o.multiplier, fee);
    } else {
        if (o.side == u"2")
            pos->frozen = std::max<qint64>(0, pos->frozen - amount);
        account.cash[o.currency] += value - fee;
        applyDeal(*pos, o.market, -amount, price, o.multiplier, fee);
    }
    qCInfo(lcOrders) << "order" << o.orderId << "filled" << amount << "at" << price << "fees" << fee;
}

QDateTime OrderEngine::now() const
{
    return m_live ? m_live->now().toLocalTime() : QDateTime::currentDateTime();
}

QDateTime OrderEngine::historyStart() const
{
    return m_live ? m_live->clockSetAt().toLocalTime() : m_made;
}

bool OrderEngine::tradesNow(const SimOrder& o) const
{
    if (!m_live)
        return true;
    if (o.market != 2) {
        // By the security's own calendar: a coming listing deals only in its grey market.
        const LiveQuote* q = m_live->quote(o.code);
        return (q ? m_live->sessionOf(*q) : m_live->sessionOf(o.market)) == LiveSession::Regular;
    }
    const LiveSession session = m_live->sessionOf(o.market);
    switch (o.sessionType) {
    case 0: return session == LiveSession::Regular;
    case 3: return session == LiveSession::Overnight;
    default:
        return session == LiveSession::Regular || session == LiveSession::PreMarket
               || session == LiveSession::AfterHours;
    }
}

qint64 OrderEngine::fillableNow(const SimOrder& o)
{
    const qint64 remaining = o.remaining();
    if (!m_live)
        return remaining;
    const LiveQuote* quote = m_live->quote(o.code);
    if (!quote)
        return 0;
    BookUse& use = m_bookUse[o.code];
    if (use.version != quote->bookVersion)
        use = BookUse{quote->bookVersion, 0, 0};
    // A buy takes what is offered, a sell what is bid.
    qint64& taken = o.isBuy() ? use.askTaken : use.bidTaken;
    const qint64 offered = std::max<qint64>(0, (o.isBuy() ? quote->askVol : quote->bidVol) - taken);
    qint64 amount = std::min(remaining, offered);
    if (amount < remaining) {
        const qint64 lot = std::max<qint64>(1, lotSize(o.code));
        amount -= amount % lot; // part fills come in whole lots; an odd remainder fills whole
    }
    if (amount <= 0)
        return 0;
    taken += amount;
    return amount;
}

OrderEngine::~OrderEngine()
{
    if (m_lender)
        m_lender->auctionOrders = nullptr;
}

void OrderEngine::setLiveMarket(LiveMarket* live)
{
    if (m_lender && m_lender != live)
        m_lender->auctionOrders = nullptr;
    m_live = live;
    m_lender = live;
    if (live)
        live->auctionOrders = [this](const QString& code, qint64 ms, bool, const LiveMarket::AuctionBand& band) {
            return auctionOrdersOf(code, ms, band.lower, band.upper);
        };
    // A contract that expired before the market's day never shows in an account, not even as loaded.
    if (m_live)
        settleExpiries(m_live->tradingDay(2));
}

int OrderEngine::settleExpiries(const QDate& usDay)
{
    if (!usDay.isValid() || usDay == m_settledDay)
        return 0;
    // The first settlement is of the accounts as loaded, before any order: what it settles the
    // accounts never held when their past ends (the opening positions settle alike).
    const bool asLoaded = !m_settledDay.isValid();
    m_settledDay = usDay;
    int settled = 0;
    for (const SimAccount& held : m_accounts.accounts()) {
        SimAccount* account = m_accounts.findByMember(held.memberId);
        for (int i = 0; i < account->positions.size(); ++i) {
            const SimPosition p = account->positions.at(i);
            const auto contract = options::parseContractCode(p.code);
            if (p.quantity == 0 || !contract || contract->expiry >= usDay)
                continue;
            for (SimOrder& o : m_orders)
                if (o.memberId == account->memberId && o.code == p.code && o.isOpen()) {
                    release(o, *account);
                    o.status = o.filled > 0 ? QStringLiteral("5") : QStringLiteral("6");
                    emit orderChanged(o, 0, 0);
                }
            const QString underlying = options::underlyingOfRoot(contract->root);
            const double spot = currentPrice(underlying);
            const double intrinsic = contract->call ? spot - contract->strike : contract->strike - spot;
            const SimSecurity* contractSecurity = m_market.find(p.code);
            const double multiplier = contractSecurity ? multiplierOf(*contractSecurity) : 100.0;
            if (spot > 0 && intrinsic > 1e-9 && m_market.find(underlying)) {
                // A call's holder buys the shares, a put's holder sells them; the writer the other side.
                const qint64 shares = p.quantity * qint64(multiplier) * (contract->call ? 1 : -1);
                SimPosition* stock = account->position(underlying);
                if (!stock) {
                    account->positions.append(SimPosition{underlying, 0, 0, 0});
                    stock = &account->positions.last();
                }
                applyDeal(*stock, 2, shares, contract->strike, 1);
                if (asLoaded) {
                    auto opening = std::find_if(account->openingPositions.begin(), account->openingPositions.end(),
                                                [&underlying](const SimPosition& x) { return x.code == underlying; });
                    if (opening == account->openingPositions.end()) {
                        account->openingPositions.append(SimPosition{underlying, 0, 0, 0});
                        opening = account->openingPositions.end() - 1;
                    }
                    applyDeal(*opening, 2, shares, contract->strike, 1);
                    if (opening->quantity == 0)
                        account->openingPositions.erase(opening);
                }
                account->cash[QStringLiteral("USD")] -= double(shares) * contract->strike;
                qCInfo(lcOrders) << "member" << account->memberId << p.code << "exercised:" << shares << underlying
                                 << "at" << contract->strike;
            } else {
                qCInfo(lcOrders) << "member" << account->memberId << p.code << "expired worthless";
            }
            account->positions.removeAt(i--);
            if (asLoaded)
                account->openingPositions.removeIf([&p](const SimPosition& x) { return x.code == p.code; });
            ++settled;
        }
    }
    return settled;
}

void OrderEngine::match()
{
    // The first US market day settles what had expired before it (the accounts as loaded), each
    // later one what the calendar passed while the back end ran.
    if (m_live)
        settleExpiries(m_live->tradingDay(2));
    for (int i = 0; i < m_orders.size(); ++i) {
        SimOrder& o = m_orders[i];
        if (o.exchangeType == u"F") {
            matchFutures(i);
            continue;
        }
        if (!o.isOpen() || !m_accounts.findByMember(o.memberId))
            continue;
        // The orders held for an auction fill at its price when it matches.
        if (matchAuction(i) || !m_orders[i].isOpen() || !tradesNow(m_orders[i]))
            continue;
        matchStock(i);
        // From its first matching on a limit order rests at its price (the listeners of its
        // fills may have placed orders: the list is read again).
        if (SimOrder& after = m_orders[i]; after.isOpen() && isLimitType(after.entrustType))
            after.resting = true;
    }
}

std::optional<OrderEngine::MatchBook> OrderEngine::matchBookOf(const QString& code) const
{
    if (bookSource)
        return bookSource(code);
    if (!m_live)
        return std::nullopt;
    const LiveQuote* q = m_live->quote(code);
    if (!q || q->bid <= 0 || q->ask <= 0)
        return std::nullopt;
    const LiveSession session = m_live->sessionOf(*q);
    MatchBook out;
    out.book = simulatedBook(*q, *m_live, session == LiveSession::Closed ? 1 : int(session), {});
    out.version = q->bookVersion;
    return out;
}

std::vector<OrderEngine::BookFill> OrderEngine::walkLevels(const QList<BookLevel>& levels, bool buy, double limit,
                                                           qint64 remaining, qint64 lot, std::vector<qint64>& taken)
{
    std::vector<BookFill> fills;
    lot = std::max<qint64>(1, lot);
    if (taken.size() < size_t(levels.size()))
        taken.resize(size_t(levels.size()), 0);
    for (int i = 0; i < levels.size() && remaining > 0; ++i) {
        const BookLevel& level = levels.at(i);
        if (limit > 0 && (buy ? level.price > limit + kEps : level.price < limit - kEps))
            break; // the levels beyond lie further away still
        const qint64 left = std::max<qint64>(0, level.quantity - taken[size_t(i)]);
        qint64 amount = std::min(remaining, left);
        if (amount < remaining)
            amount -= amount % lot; // part fills in whole lots; an odd remainder fills whole
        if (amount <= 0)
            continue;
        taken[size_t(i)] += amount;
        remaining -= amount;
        if (!fills.empty() && std::abs(fills.back().price - level.price) < kEps)
            fills.back().quantity += amount;
        else
            fills.push_back({level.price, amount});
    }
    return fills;
}

bool OrderEngine::inClosingAuction(const QString& code) const
{
    if (!m_live || !m_live->takesClosingAuction(code))
        return false;
    const HkAuctionPhase phase = LiveMarket::hkAuctionPhase(m_live->now());
    return phase == HkAuctionPhase::ClosingReference || phase == HkAuctionPhase::ClosingInput
           || phase == HkAuctionPhase::ClosingNoCancel || phase == HkAuctionPhase::ClosingRandom;
}

bool OrderEngine::inNoCancelPeriod(const SimOrder& o) const
{
    if (!m_live || o.market != 0 || o.exchangeType == u"F")
        return false;
    const HkAuctionPhase phase = LiveMarket::hkAuctionPhase(m_live->now());
    if (LiveMarket::hkAuctionCancellable(phase))
        return false;
    // The closing auction's last minutes bind only the securities that take part in it.
    return !(phase == HkAuctionPhase::ClosingNoCancel || phase == HkAuctionPhase::ClosingRandom)
           || m_live->takesClosingAuction(o.code);
}

QString OrderEngine::noCancelMessage(bool amend) const
{
    const QString action = amend ? QStringLiteral("改单") : QStringLiteral("撤单");
    const QDateTime at = m_live ? m_live->now() : now();
    const HkAuctionPhase phase = LiveMarket::hkAuctionPhase(at);
    if (phase == HkAuctionPhase::ClosingNoCancel || phase == HkAuctionPhase::ClosingRandom) {
        // The closing auction follows the last regular session: 16:00, or 12:00 on a half day.
        const QDate day = at.toTimeZone(LiveMarket::zoneOf(0)).date();
        const bool halfDay = LiveMarket::hkAuctionPhase(QDateTime(day, QTime(12, 6), LiveMarket::zoneOf(0)))
                             == HkAuctionPhase::ClosingNoCancel;
        return halfDay ? QStringLiteral("收市竞价时段12:06至12:10不接受%1").arg(action)
                       : QStringLiteral("收市竞价时段16:06至16:10不接受%1").arg(action);
    }
    return QStringLiteral("开市前时段09:15至09:30不接受%1").arg(action);
}

std::vector<LiveMarket::AuctionOrder> OrderEngine::auctionOrdersOf(const QString& code, qint64 ms, double lower,
                                                                    double upper) const
{
    std::vector<LiveMarket::AuctionOrder> out;
    // The orders live on the engine's thread; a matching walked elsewhere (the replay of the day
    // at start, before any order of the day) collects none.
    if (QThread::currentThread() != thread())
        return out;
    for (const SimOrder& o : m_orders) {
        if (o.code != code || (o.market != 0 && o.market != 2) || o.exchangeType == u"F" || !o.isOpen()
            || !o.created.isValid() || o.created.toMSecsSinceEpoch() > ms || o.auctionSeen >= ms
            || !m_accounts.findByMember(o.memberId))
            continue;
        LiveMarket::AuctionOrder a;
        a.orderId = o.orderId;
        a.buy = o.isBuy();
        a.quantity = o.remaining();
        if (o.market == 2) {
            if (!takesOpeningCross(o))
                continue;
            // A market order takes the cross's price, a buy up to the price its cash was held at.
            a.limit = o.entrustType == u"5" ? (o.isBuy() ? o.reservePrice : 0) : o.price;
        } else if (o.entrustType == u"1") {
            // At whatever price the auction matches; a buy up to the price its cash was held at.
            a.limit = o.isBuy() ? o.reservePrice : 0;
        } else if (o.entrustType == u"0") {
            a.limit = o.price;
        } else if (o.entrustType == u"2" || o.entrustType == u"4") {
            // A limit order waiting for the auction joins it as an at-auction limit order when its
            // price lies within the band.
            if (o.price < lower - kEps || o.price > upper + kEps)
                continue;
            a.limit = o.price;
        } else {
            continue; // market, grey-market and odd-lot orders take no part
        }
        if (a.quantity > 0)
            out.push_back(std::move(a));
    }
    return out;
}

bool OrderEngine::takesOpeningCross(const SimOrder& o)
{
    return o.market == 2 && o.exchangeType != u"F" && o.multiplier == 1
           && ((o.entrustType == u"3" && o.sessionType != 3) || o.entrustType == u"5");
}

bool OrderEngine::matchOpeningCross(int index)
{
    SimOrder& o = m_orders[index];
    if (!m_live || !takesOpeningCross(o) || !o.created.isValid())
        return false;
    const SimSecurity* security = m_market.find(o.code);
    if (!security || !usopen::takesOpeningCross(*security))
        return false;
    const QDateTime now = m_live->now().toTimeZone(LiveMarket::zoneOf(2));
    const qint64 openMs = QDateTime(now.date(), QTime(usopen::kOpenMinute / 60, usopen::kOpenMinute % 60),
                                    LiveMarket::zoneOf(2))
                              .toMSecsSinceEpoch();
    const qint64 placed = o.created.toMSecsSinceEpoch();
    const std::optional<LiveMarket::UsCross> cross = m_live->usOpeningCrossOf(o.code);
    if (!cross || cross->ms < openMs) {
        // Today's cross is still to come: an order placed before the open waits for it from the
        // open until the market has walked there (a day without a cross, a halted security: the
        // walk passes the open and the order trades on).
        return placed < openMs && now.toMSecsSinceEpoch() >= openMs && m_live->walkedTo().toMSecsSinceEpoch() < openMs
               && m_live->sessionOf(2) == LiveSession::Regular;
    }
    if (o.auctionSeen >= cross->ms || placed > cross->ms)
        return false;
    o.auctionSeen = cross->ms;
    const qint64 amount = std::min(o.remaining(), m_live->auctionFill(o.code, o.orderId, cross->ms));
    const double price = cross->price;
    const double most = o.entrustType == u"3" ? o.price : o.reservePrice;
    if (amount <= 0 || (o.isBuy() ? price > most + kEps : o.entrustType == u"3" && price < o.price - kEps))
        return false;
    SimAccount* account = m_accounts.findByMember(o.memberId);
    if (!account)
        return false;
    fill(o, *account, amount, price);
    o.lastFilled = QDateTime::fromMSecsSinceEpoch(cross->ms, o.created.timeZone());
    const SimOrder copy = o;
    emit orderChanged(copy, amount, price);
    return true;
}

bool OrderEngine::matchAuction(int index)
{
    SimOrder& o = m_orders[index];
    if (o.market == 2)
        return matchOpeningCross(index);
    if (!m_live || o.market != 0)
        return false;
    const LiveQuote* q = m_live->quote(o.code);
    if (!q || q->auctionMs <= 0 || o.auctionSeen >= q->auctionMs || !o.created.isValid()
        || o.created.toMSecsSinceEpoch() > q->auctionMs)
        return false;
    o.auctionSeen = q->auctionMs;
    const double price = q->auctionPrice;
    const bool closing = q->closingMatched;
    bool filled = false;
    // What the matching gave the order, at its price and within its limit.
    const qint64 amount = std::min(o.remaining(), m_live->auctionFill(o.code, o.orderId, q->auctionMs));
    const bool withinLimit = isLimitType(o.entrustType) ? (o.isBuy() ? price <= o.price + kEps : price >= o.price - kEps)
                                                        : !o.isBuy() || price <= o.reservePrice + kEps;
    if (amount > 0 && withinLimit)
        if (SimAccount* account = m_accounts.findByMember(o.memberId)) {
            fill(o, *account, amount, price);
            o.lastFilled = QDateTime::fromMSecsSinceEpoch(q->auctionMs, o.created.timeZone());
            filled = true;
            const SimOrder copy = o;
            emit orderChanged(copy, amount, price);
        }
    // What an auction leaves of an at-auction order is cancelled at its end, and so is what the
    // closing auction leaves of an at-auction limit order (the pre-opening session's rest goes
    // on into continuous trading at its limit). The listeners of a fill may have placed orders:
    // the list is read again.
    SimOrder& after = m_orders[index];
    if (after.isOpen() && (after.entrustType == u"1" || (closing && after.entrustType == u"0")))
        if (SimAccount* account = m_accounts.findByMember(after.memberId)) {
            release(after, *account);
            after.status = after.filled > 0 ? QStringLiteral("5") : QStringLiteral("6");
            qCInfo(lcOrders) << "order" << after.orderId << "left by the auction: cancelled";
            const SimOrder copy = after;
            emit orderChanged(copy, 0, 0);
        }
    return filled;
}

bool OrderEngine::matchStock(int index)
{
    SimOrder& o = m_orders[index];
    const bool limited = isLimitType(o.entrustType);
    const std::optional<double> forced = priceOverride(o.code);
    const std::optional<MatchBook> book = forced ? std::nullopt : matchBookOf(o.code);
    std::vector<BookFill> fills;
    if (!book) {
        // A price set by a test, or no book at all: the order crosses at that price, as far as
        // the quote's best volume reaches.
        const double market = currentPrice(o.code);
        if (market <= 0)
            return false;
        if (limited && !(o.isBuy() ? market <= o.price + kEps : market >= o.price - kEps))
            return false;
        if (!limited && o.isBuy() && market > o.reservePrice + kEps)
            return false; // beyond what its cash was held back at
        const qint64 amount = fillableNow(o);
        if (amount > 0)
            fills.push_back({market, amount});
    } else {
        LevelUse& use = m_levelUse[o.code];
        if (use.version != book->version)
            use = LevelUse{book->version, {}, {}};
        const QList<BookLevel>& opposite = o.isBuy() ? book->book.asks : book->book.bids;
        std::vector<qint64>& taken = o.isBuy() ? use.asks : use.bids;
        const qint64 lot = lotSize(o.code);
        if (limited && o.resting) {
            // Resting at its limit: it fills there once the market trades at or through it, as
            // far as the other side offers up to that price.
            const double last = currentPrice(o.code);
            if (last <= 0 || !(o.isBuy() ? last <= o.price + kEps : last >= o.price - kEps))
                return false;
            qint64 amount = 0;
            for (const BookFill& f : walkLevels(opposite, o.isBuy(), o.price, o.remaining(), lot, taken))
                amount += f.quantity;
            if (amount > 0)
                fills.push_back({o.price, amount});
        } else {
            // A fresh order (or a market order) takes the other side's levels in turn, never past
            // its limit; a market buy goes no further than the price its cash was held back at.
            const double limit = limited ? o.price : o.isBuy() ? o.reservePrice : 0.0;
            fills = walkLevels(opposite, o.isBuy(), limit, o.remaining(), lot, taken);
        }
    }
    bool any = false;
    for (const BookFill& f : fills) {
        // Read again at every fill: a listener of the one before may have changed the lists.
        SimOrder& order = m_orders[index];
        SimAccount* account = m_accounts.findByMember(order.memberId);
        if (f.quantity <= 0 || !order.isOpen() || !account)
            continue;
        const qint64 amount = std::min(f.quantity, order.remaining());
        fill(order, *account, amount, f.price);
        any = true;
        const SimOrder copy = order;
        emit orderChanged(copy, amount, f.price);
    }
    return any;
}

qint64 OrderEngine::maxBuy(const SimAccount& account, const QString& code, double price, const QString& entrustType,
                           const QString& excludeOrder) const
{
    const SimSecurity* s = m_market.find(code);
    if (!s || price <= 0)
        return 0;
    price = buyReservePrice(code, price, entrustType, excludeOrder);
    const double cash = availableCash(account, currencyOfMarket(s->market), excludeOrder);
    const double unit = price * multiplierOf(*s);
    qint64 shares = cash > 0 ? qint64(std::floor(cash / unit + kEps)) : 0;
    const qint64 lot = m_accounts.lotSize(code, s->market);
    // The fees are held back beside the amount: the most steps whose amount and fees the cash
    // covers (the cost rises with the quantity).
    return mostCovered(*s, entrustType, lot, shares, [&](qint64 n) {
        return double(n) * unit + estimatedFees(*s, false, price, n) <= cash + kEps;
    });
}

double OrderEngine::buyReservePrice(const QString& code, double price, const QString& entrustType,
                                    const QString& excludeOrder) const
{
    if (entrustType.isEmpty())
        if (const SimOrder* o = find(excludeOrder); o && o->isOpen() && o->isBuy() && o->code == code)
            return isLimitType(o->entrustType) ? price : o->reservePrice;
    if (!isPricelessType(entrustType))
        return price;
    return pricelessBuyBase(code, price) * kPricelessBuyReserve;
}

double OrderEngine::pricelessBuyBase(const QString& code, double price) const
{
    const double last = currentPrice(code);
    double base = last > 0 ? last : price;
    // A price set by a test is the one the order trades at.
    if (!m_live || m_overrides.contains(code))
        return base;
    // The best the order may fill at lies above the last price where the market stands above it
    // now: the book's best ask, the extended session's last trade (a pre-market well above the
    // close), the price an auction collecting orders would match at.
    if (const LiveQuote* q = m_live->quote(code)) {
        base = std::max(base, q->ask);
        const LiveSession session = m_live->sessionOf(*q);
        if (session != LiveSession::Regular && q->extLast > 0 && q->extSession == int(session))
            base = std::max(base, q->extLast);
        if (const std::optional<LiveMarket::AuctionInterest> a = m_live->auctionInterest(code))
            base = std::max(base, a->price);
    }
    return base;
}

QString OrderEngine::shownPriceText(const SimOrder& order)
{
    if (order.market == 0 && order.exchangeType != u"F" && order.entrustType == u"1")
        return QStringLiteral("0");
    return orderPriceText(order, order.price);
}

qint64 OrderEngine::mostCovered(const SimSecurity& security, const QString& entrustType, qint64 lot, qint64 cap,
                                const std::function<bool(qint64)>& covered)
{
    qint64 step = 1;
    if (entrustType == u"7") {
        cap = std::min(cap, lot - 1);
    } else if (security.market != 2) {
        step = std::max<qint64>(1, lot);
        cap -= cap % step;
    }
    qint64 lo = 0, hi = std::max<qint64>(0, cap / step);
    while (lo < hi) {
        const qint64 mid = lo + (hi - lo + 1) / 2;
        if (covered(mid * step))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo * step;
}

qint64 OrderEngine::maxSell(const SimAccount& account, const QString& code, const QString& excludeOrder) const
{
    qint64 held = 0;
    for (const auto& p : account.positions)
        if (p.code == code)
            held = sellableNow(account, p);
    if (const SimOrder* o = find(excludeOrder); o && o->memberId == account.memberId && o->isOpen() && o->side == u"2")
        held += o->remaining();
    return std::max<qint64>(0, held);
}

double OrderEngine::availableCash(const SimAccount& account, const QString& currency, const QString& excludeOrder) const
{
    double cash = account.availableCash(currency);
    if (const SimOrder* o = find(excludeOrder); o && o->memberId == account.memberId && o->isOpen() && o->isBuy()
                                                && o->currency == currency)
        cash += o->reservedCash;
    return cash;
}

} // namespace backend
