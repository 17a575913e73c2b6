/*
 * Holds members' condition orders in memory and places a real order when a trade meets a
 * condition. A request is checked, written into a record, compiled into an Entry's numbers and
 * listed under the security whose trades decide it. A live trade then passes through onTrade,
 * evaluate or evaluateGrid, fire and finishFire, and the outcome leaves as a condChanged notice.
 * Entries stay in m_entries after they end, so m_byId and m_watch can refer to them by position.
 * Because compile may change the watched code, a listed entry has to be unindexed before it and
 * indexed again after it.
 */
#include "backend/trade/CondOrderEngine.h"

#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcCondEngine, "backend.trade.cond")

namespace backend {

namespace {

// The zone of a security's clock (a Chicago future's Chicago time); Hong Kong's for an unknown code.
QTimeZone zoneOfCode(const SimulatedMarket& market, const QString& code)
{
    const SimSecurity* sec = market.find(code);
    return sec ? LiveMarket::zoneOf(*sec) : LiveMarket::zoneOf(0);
}

// How a futures record names its zone at a moment ("EST", "CST", "HKT", "SGT"): the times it
// carries are the contract's own clock, and the lists write this after them.
std::string futuresZoneName(const QTimeZone& zone, const QDateTime& at)
{
    // Written out by hand because the time zone data gives Singapore only an offset such as "+08"
    // as its abbreviation. Other zones without a letter name end up as an empty string below, so
    // the lists show no zone for them.
    if (zone.id() == "Asia/Singapore")
        return "SGT";
    const QString name = zone.abbreviation(at);
    return name.startsWith(u'+') || name.startsWith(u'-') ? std::string() : name.toStdString();
}

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string ss(const QString& t)
{
    return t.toStdString();
}

// A number typed by the user; nothing for text that is no finite number.
bool numberOf(const std::string& text, double* value)
{
    bool ok = false;
    const double v = QString::fromStdString(text).trimmed().remove(u',').toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// Two prices equal within rounding of the tick tables (prices have at most four decimals).
constexpr double kEps = 1e-7;

// Price types of request 113 as the stored records carry them: (record code, level).
std::pair<int, int> recordPriceType(int sent)
{
    // The two numberings overlap, so a value must be converted exactly once: a typed price is sent
    // as 1 and stored as 4, and converting that 4 again would give 3, the ask. The level matters
    // for stored types 5 and 6 only, the bid and ask sides; sent 35 becomes type 5 with five
    // levels.
    switch (sent) {
    case 1: return {4, 0};  // typed price
    case 2: return {1, 0};  // last
    case 3: return {2, 0};  // bid 1
    case 4: return {3, 0};  // ask 1
    case 8: return {8, 0};  // market
    case 30: return {5, 10};
    case 35: return {5, 5};
    case 40: return {6, 10};
    case 45: return {6, 5};
    default: return {1, 0};
    }
}

const char* statusText(int status)
{
    switch (status) {
    case CondOrderEngine::InForce: return "待触发";
    case CondOrderEngine::Triggered: return "已触发";
    case CondOrderEngine::Cancelled: return "已撤销";
    case CondOrderEngine::Expired: return "已过期";
    case CondOrderEngine::Failed: return "触发失败";
    case CondOrderEngine::Sleeping: return "休眠中";
    default: return "";
    }
}

// What the list reads for a grid in force whose latest order is still open: it steps on once that
// order has filled or ended.
constexpr const char* kWaitingForOrderText = "等待委托成交";

// An unknown exchange gives an empty suffix, which makes resolveCode's second lookup the same as
// its first.
QString suffixOf(const QString& exchangeType)
{
    if (exchangeType == u"K")
        return QStringLiteral(".HK");
    if (exchangeType == u"t")
        return QStringLiteral(".SH");
    if (exchangeType == u"v")
        return QStringLiteral(".SZ");
    return {};
}

} // namespace

// One condition order, with its record parsed into numbers so that a trade is judged without
// reading text again. The record stays the form that lists and notices read, so a state change has
// to be made in both. compile refills the parsed fields but leaves waitingOrder, gridStepAt and
// gridMove alone, so those outlast a change of the order.
struct CondOrderEngine::Entry {
    CondOrder rec;
    QString memberId;
    QString code;     // the security the order trades
    QString watched;  // the security whose trades decide (the tracked one for associated orders)
    int market = 0;
    bool futures = false; // a futures contract: placed through the futures order path
    // True while the record's status is InForce or Sleeping. An ended entry stays in m_entries
    // with this false, so that lists can still show it.
    bool active = true;
    int slot = -1;    // position in the watch list of `watched`, -1 while not watched
    int flag = 0;     // session permission: 0 regular, 2 grey market, 4 US extended, 8 night
    int type = 1;     // condType as a number: 1 price, 2 time, 3 take-profit/stop-loss, 4 associated,
                      // 5 trailing, 10 grid, 11 rebound
    // Price and associated: kind1 1 rise to, 2 fall to, at v1.
    int kind1 = 0, kind2 = 0;
    // For a time order v2 is the price that must hold together with the time, judged by kind2. Its
    // v1 stays 0, because the time text is no number.
    double v1 = 0, v2 = 0;
    // Trailing and rebound: percent or spread from the extreme; the reference point.
    bool percent = false;
    double amount = 0;
    bool hasActivation = false;
    double activation = 0;
    bool activated = true;
    // False until a first price has gone into high and low. Until then both are 0, and
    // syncExtremes leaves the record's texts alone rather than write those zeros.
    bool seen = false;
    double high = 0, low = 0;
    // Take-profit/stop-loss trigger prices (NaN: no leg).
    double takeProfit = NAN, stopLoss = NAN;
    // Time.
    qint64 triggerMs = 0;
    bool andLeg = false;
    // Validity: the first millisecond after the validity day.
    qint64 endMs = 0;
    // Grid.
    double base = 0, upStep = 0, downStep = 0, maxLimit = 0, minLimit = 0;
    bool stepPercent = false;
    qint64 buyAmount = 0, sellAmount = 0;
    // Bounds on the quantity held after a step. -1 stands for no bound, so that 0 can be a real
    // one: a minimum of 0 stops the grid from selling more than is held.
    qint64 amountMax = -1, amountMin = -1;
    int buyType = 1, sellType = 1, buyLevel = 0, sellLevel = 0;
    double buyValue = 0, sellValue = 0;
    QString waitingOrder; // a grid's order still open: no further step until it fills or ends
    double gridStepAt = 0; // the price the grid's latest step was judged by: its new level
    // The side of a grid's latest trigger: "1" a rise (sells), "2" a fall (buys); its notices
    // carry it as their cond1Type.
    QString gridMove;
};

CondOrderEngine::CondOrderEngine(AccountStore& accounts, OrderEngine& orders, SimulatedMarket& market,
                                 QObject* parent)
    : QObject(parent), m_accounts(accounts), m_orders(orders), m_market(market)
{
    connect(&orders, &OrderEngine::orderChanged, this, &CondOrderEngine::onOrderChanged);
    // Expiry can't wait for trades alone, as a security may not trade again after the last valid
    // day. The sweep ends such orders within about a second; onTrade makes the same check, so a
    // trade between two sweeps can't fire an order past its end.
    auto* expiry = new QTimer(this);
    expiry->setInterval(1000);
    connect(expiry, &QTimer::timeout, this, [this] { expireDue(now()); });
    expiry->start();
}

CondOrderEngine::~CondOrderEngine() = default;

void CondOrderEngine::setLiveMarket(LiveMarket* live)
{
    // Null is stored as well: now() then falls back to the system clock, and bookOf has no quotes
    // to read.
    m_live = live;
    if (!live)
        return;
    live->addTradeListener([this](const QString& code, const LiveTick& tick) {
        // Trades of codes nobody watches leave here, before a quote or a session is looked up.
        // This works as a filter because unindex drops a code's list once it is empty.
        if (!m_watch.contains(code))
            return;
        Trade t;
        t.code = code;
        t.price = tick.price;
        t.session = tick.session;
        // The market's moment, not the tick's: a trade made on request after the clock was set
        // back carries the time of the market's last walk.
        t.at = m_live->now();
        if (const LiveQuote* q = m_live->quote(code)) {
            t.bid = q->bid;
            t.ask = q->ask;
            // The session by the security's own calendar: a coming listing deals only in its
            // grey market, futures by day and at night.
            if (q->clock == LiveMarket::kHkGreyMarket) {
                t.greyMarket = m_live->sessionOf(*q) != LiveSession::Closed;
                if (!t.greyMarket)
                    t.session = 0; // outside its grey market a coming listing has no session
            }
        }
        // Night is marked for futures only; sessionAllows and fire read it for them alone.
        if (const SimSecurity* sec = m_market.find(code); sec && futures::isFutures(*sec))
            t.night = futures::sessionAt(*sec, t.at, m_live) == futures::Session::Night;
        onTrade(t);
    });
}

// A clock that was set wins, then the live market's, then the system's. Creation stamps, the
// default validity day and the expiry sweep take their moment from here, so under a simulated
// market they follow its calendar and not the computer's.
QDateTime CondOrderEngine::now() const
{
    if (clock)
        return clock();
    if (m_live)
        return m_live->now();
    return QDateTime::currentDateTimeUtc();
}

// The code is tried as given, then with its exchange's suffix: "00700" on exchange "K" is also
// looked up as "00700.HK". An empty answer means the market knows neither form, and callers refuse
// on it. A non-empty answer is always a code that m_market.find knew at that moment.
QString CondOrderEngine::resolveCode(const QString& code, const QString& exchangeType) const
{
    if (m_market.find(code))
        return code;
    const QString suffixed = code + suffixOf(exchangeType);
    if (m_market.find(suffixed))
        return suffixed;
    return {};
}

// Another member's id gives null just as an unknown one does, so callers can't tell the two apart
// in their answers. The pointer goes into m_entries and is good only until an entry is added.
CondOrderEngine::Entry* CondOrderEngine::entryOf(const QString& memberId, const QString& id)
{
    const auto it = m_byId.constFind(id);
    if (it == m_byId.cend())
        return nullptr;
    Entry& e = m_entries[size_t(*it)];
    return e.memberId == memberId ? &e : nullptr;
}

const CondOrderEngine::Entry* CondOrderEngine::entryOf(const QString& memberId, const QString& id) const
{
    return const_cast<CondOrderEngine*>(this)->entryOf(memberId, id);
}

// Looks through all members' orders, unlike entryOf. The high and low tracked as numbers are
// written into the stored record first, which is why const is cast away; the pointer is to that
// record and not to a copy.
const CondOrder* CondOrderEngine::find(const QString& id) const
{
    const auto it = m_byId.constFind(id);
    if (it == m_byId.cend())
        return nullptr;
    Entry& e = const_cast<Entry&>(m_entries[size_t(*it)]);
    syncExtremes(e);
    return &e.rec;
}

int CondOrderEngine::activeCount() const
{
    int n = 0;
    for (const Entry& e : m_entries)
        n += e.active ? 1 : 0;
    return n;
}

// Changes nothing and answers the first broken rule; an empty Result means accepted. set depends
// on this having passed: it dereferences the security of the code without a null check, and
// compile takes the checked texts as readable.
CondOrderEngine::Result CondOrderEngine::validate(const StockCondOrderSetRequest& r, const QString& code) const
{
    auto refuse = [](const QString& m) { return Result{kRejected, m, {}}; };
    if (code.isEmpty())
        return {OrderEngine::kUnknownSecurity, QStringLiteral("证券代码不存在"), {}};
    if (r.volume() <= 0)
        return refuse(QStringLiteral("委托数量错误"));
    if (r.buyorsell() < 1 || r.buyorsell() > 4)
        return refuse(QStringLiteral("买卖方向错误"));
    const QString type = qs(r.condtype());
    // Type 10 is absent because a grid's fields arrive as JSON through createGrid.
    static const QStringList types{"1", "2", "3", "4", "5", "11"};
    if (!types.contains(type))
        return refuse(QStringLiteral("条件类型错误"));
    static const QList<int> priceTypes{1, 2, 3, 4, 8, 30, 35, 40, 45};
    if (!priceTypes.contains(r.condpricetype()))
        return refuse(QStringLiteral("委托价格类型错误"));
    double v = 0;
    if (r.condpricetype() == 1 && (!numberOf(r.condprice(), &v) || v <= 0))
        return refuse(QStringLiteral("请输入您的委托价格"));
    const SimSecurity* security = m_market.find(code);
    const bool isFutures = security && futures::isFutures(*security);
    // At least 1, so the remainder below never divides by zero. With a lot of 100, a volume of 250
    // leaves 50 and is refused. The rule covers stocks of market 0; futures and the other markets
    // pass with any positive volume.
    const qint64 lot = std::max<qint64>(1, m_orders.lotSize(code));
    if (security && !isFutures && security->market == 0 && r.volume() % lot != 0)
        return refuse(QStringLiteral("数量必须为%1的整数倍。").arg(lot));
    // The typed order price is placed as it stands when the order fires: a plain decimal of the
    // market's (or the contract's) decimals, on its tick.
    if (r.condpricetype() == 1) {
        static constexpr int kStockDecimals = 4;
        const int decimals = isFutures ? futures::decimalsOf(*security) : kStockDecimals;
        switch (OrderEngine::readPrice(qs(r.condprice()).remove(u','), decimals, &v)) {
        case OrderEngine::PriceReading::NotPlain: return refuse(QStringLiteral("委托价格错误"));
        case OrderEngine::PriceReading::TooFine: return refuse(QStringLiteral("委托价格不符合最小价位"));
        case OrderEngine::PriceReading::Plain: break;
        }
    }
    if (r.condpricetype() == 1 && security
        && !(isFutures ? futures::onTick(*security, v) : OrderEngine::onTick(security->market, v)))
        return refuse(QStringLiteral("委托价格不符合最小价位"));
    const QString kind1 = qs(r.cond1type());
    if (type == u"1" || type == u"4") {
        if ((kind1 != u"1" && kind1 != u"2") || !numberOf(r.cond1value(), &v) || v <= 0)
            return refuse(QStringLiteral("请输入您的触发价格"));
        if (type == u"4" && (r.relationparam().securitycode().empty()
                             || resolveCode(qs(r.relationparam().securitycode()), qs(r.relationparam().exchangetype())).isEmpty()))
            return refuse(QStringLiteral("请输入正确的跟踪股票"));
    } else if (type == u"2") {
        const QDateTime at = QDateTime::fromString(qs(r.cond1value()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (kind1 != u"5" || !at.isValid())
            return refuse(QStringLiteral("到达时间过期或超出限制。"));
        // The second condition is checked only when it is joined to the time. Otherwise evaluate
        // doesn't look at it, so its content doesn't matter.
        if (r.condandor() == "1") {
            const QString kind2 = qs(r.cond2type());
            if ((kind2 != u"1" && kind2 != u"2") || !numberOf(r.cond2value(), &v) || v <= 0)
                return refuse(QStringLiteral("请输入您的触发价格"));
        }
    } else if (type == u"3") {
        double basic = 0;
        const bool hasBasic = numberOf(r.basicprice(), &basic) && basic > 0;
        bool anyLeg = false;
        for (int leg = 0; leg < 2; ++leg) {
            const std::string& kind = leg == 0 ? r.cond1type() : r.cond2type();
            const std::string& value = leg == 0 ? r.cond1value() : r.cond2value();
            const std::string& track = leg == 0 ? r.cond1tracktype() : r.cond2tracktype();
            // A leg with neither kind nor value was simply not given. One with only half of them
            // falls through to the refusal below, so a half-filled leg isn't silently dropped.
            if (kind.empty() && value.empty())
                continue;
            if ((kind != "1" && kind != "2") || !numberOf(value, &v) || v <= 0)
                return refuse(QStringLiteral("止盈止损价格条件不能为空！"));
            // Track types 1 and 2 make compile work the trigger out from the cost price, as a
            // percentage or a spread. Without a positive cost the trigger would be meaningless;
            // other track types carry the trigger price itself.
            if ((track == "1" || track == "2") && !hasBasic)
                return refuse(QStringLiteral("请输入成本价"));
            anyLeg = true;
        }
        if (!anyLeg)
            return refuse(QStringLiteral("止盈止损价格条件不能为空！"));
    } else { // trailing, rebound
        if (type == u"5" && kind1 != u"3" && kind1 != u"4")
            return refuse(QStringLiteral("条件类型错误"));
        // A filled cond1value means a percentage; otherwise cond1pricechange is a spread in price.
        // compile chooses by the same test, and the two must agree.
        const bool pct = !r.cond1value().empty();
        if (!numberOf(pct ? r.cond1value() : r.cond1pricechange(), &v) || v <= 0)
            return refuse(pct ? QStringLiteral("请输入触发百分比") : QStringLiteral("请输入触发价差"));
        // A trail of 100 percent from the high would put the stop at 0, a level no positive price
        // falls to. The same limit applies to moves up from the low.
        if (pct && v >= 100)
            return refuse(QStringLiteral("请输入触发百分比"));
        if (!r.activationvalue().empty() && (!numberOf(r.activationvalue(), &v) || v <= 0))
            return refuse(QStringLiteral("参考价格错误"));
    }
    // Only the first ten characters count, so a time after the date is accepted and ignored. An
    // empty date passes too and later becomes today.
    if (!r.endtime().empty() && !QDate::fromString(qs(r.endtime()).left(10), QStringLiteral("yyyy-MM-dd")).isValid())
        return refuse(QStringLiteral("有效日期错误"));
    static const QStringList flags{"", "0", "2", "4", "8"};
    if (!flags.contains(qs(r.entrustflag())))
        return refuse(QStringLiteral("触发时段错误"));
    return {};
}

// Adds a condition order or, when the request has an id, replaces the member's own active one. The
// record is built anew from the request: of the old one only the id and the creation time stay, so
// a field left out of a change is cleared, and the high and low of a trailing order start again.
CondOrderEngine::Result CondOrderEngine::set(const QString& memberId, const StockCondOrderSetRequest& r)
{
    const QString code = resolveCode(qs(r.securitycode()), qs(r.exchangetype()));
    if (Result v = validate(r, code); !v.ok())
        return v;
    const QDateTime at = now();
    Entry* existing = nullptr;
    if (!r.id().empty()) {
        existing = entryOf(memberId, qs(r.id()));
        if (!existing)
            return {kUnknown, QStringLiteral("条件单不存在"), {}};
        if (!existing->active)
            return {kEnded, QStringLiteral("条件单已失效"), {}};
        // The record built below has no grid features, so replacing a grid here would lose its
        // steps and the level it has reached.
        if (existing->type == 10)
            return {kRejected, QStringLiteral("网格条件单请在网格表单中修改"), {}};
    }
    CondOrder c;
    const QString id = existing ? qs(r.id()) : QString::number(m_nextId++);
    c.set_id(ss(id));
    c.set_status(InForce);
    c.set_statusdesc(statusText(InForce));
    c.set_exchangetype(r.exchangetype());
    c.set_securitycode(r.securitycode());
    c.set_securitycodewithsuffix(ss(code));
    c.set_buyorsell(r.buyorsell());
    const auto [priceType, level] = recordPriceType(r.condpricetype());
    c.set_condpricetype(priceType);
    // This one text field serves two uses: the typed price for stored type 4, the number of levels
    // for types 5 and 6, and empty for the rest. Sent 35 is stored as type 5 with "5" here.
    // evaluate therefore hands fire both readings of it, as a decimal and as a whole number.
    c.set_condprice(priceType == 4 ? r.condprice() : level ? std::to_string(level) : std::string());
    c.set_volume(r.volume());
    c.set_cond1type(r.cond1type());
    c.set_cond1value(r.cond1value());
    c.set_condandor(r.condandor().empty() ? std::string("0") : r.condandor());
    c.set_cond2type(r.cond2type());
    c.set_cond2value(r.cond2value());
    c.set_cond1pricechange(r.cond1pricechange());
    c.set_cond2pricechange(r.cond2pricechange());
    // Only a take-profit/stop-loss order can fire on its second condition with a price of its own.
    // For other types the second price type stays 0.
    if (r.condtype() == "3" && (!r.cond2type().empty() || !r.cond2value().empty())) {
        const auto [p2, l2] = recordPriceType(r.cond2pricetype());
        c.set_cond2pricetype(p2);
        c.set_cond2price(p2 == 4 ? r.cond2price() : l2 ? std::to_string(l2) : std::string());
    }
    // The day is taken in the market's zone, not in UTC: 20:00 UTC is already 04:00 of the next
    // day in Hong Kong. An order sent without an end date is valid for this day.
    const QString today = at.toTimeZone(LiveMarket::zoneOf(*m_market.find(code))).toString(QStringLiteral("yyyy-MM-dd"));
    c.set_starttime(ss(today));
    c.set_endtime(r.endtime().empty() ? ss(today) : ss(qs(r.endtime()).left(10)));
    c.set_canbemodify(1);
    c.set_canberecall(1);
    // Times in the market's zone, as the entrust time and the order lists give them.
    const QString stamp = at.toTimeZone(LiveMarket::zoneOf(*m_market.find(code))).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    c.set_createtime(existing ? existing->rec.createtime() : ss(stamp));
    c.set_updatetime(ss(stamp));
    const SimSecurity* security = m_market.find(code);
    c.set_stockname(r.stockname().empty() ? ss(security->nameCn) : r.stockname());
    c.set_condtype(r.condtype());
    c.set_entrustflag(r.entrustflag().empty() ? std::string("0") : r.entrustflag());
    // The lists show whether an order may fire before and after the US session.
    c.set_beforeandaftersupport((qs(c.entrustflag()).toInt() & 4) ? 1 : 0);
    c.set_activationvalue(r.activationvalue());
    c.set_datatype(r.datatype().empty() ? ss(security->dataType) : r.datatype());
    c.set_basicprice(r.basicprice());
    c.set_cond1tracktype(r.cond1tracktype());
    c.set_cond2tracktype(r.cond2tracktype());
    if (r.condtype() == "4") {
        GoalStockInfoVo* goal = c.mutable_goalstockinfo();
        *goal = r.relationparam();
        const QString goalCode = resolveCode(qs(goal->securitycode()), qs(goal->exchangetype()));
        goal->set_securitycodewithsuffix(ss(goalCode));
        if (const SimSecurity* g = m_market.find(goalCode)) {
            if (goal->stockname().empty())
                goal->set_stockname(ss(g->nameCn));
            goal->set_datatype(ss(g->dataType));
        }
    }
    c.set_buyorselldesc(r.buyorsell() == 1 || r.buyorsell() == 3 ? "买入" : "卖出");

    if (existing) {
        // Must come before compile, which may change the watched code; unindex would then look in
        // the wrong list and leave the old position behind.
        unindex(int(existing - m_entries.data()));
        existing->rec = c;
        compile(*existing);
        index(int(existing - m_entries.data()));
        qCInfo(lcCondEngine) << "condition order" << id << "modified";
    } else {
        Entry e;
        e.rec = c;
        e.memberId = memberId;
        m_entries.push_back(std::move(e));
        // The position is how the entry is referred to from here on, in m_byId as well as in the
        // watch lists. It stays right when m_entries grows, which a pointer would not.
        const int slot = int(m_entries.size()) - 1;
        m_byId.insert(id, slot);
        compile(m_entries.back());
        index(slot);
        qCInfo(lcCondEngine) << "condition order" << id << "of type" << qs(r.condtype()) << "on" << code;
    }
    return {0, {}, id};
}

namespace {
// The end of a Hong Kong contract's night session, in the small hours after its trading date.
const QTime kNightEnd(3, 0);
} // namespace

// Turns the record into the numbers trades are judged by and starts the high and low afresh. The
// record has to be complete and the entry out of the watch lists, since the watched code is set
// here.
void CondOrderEngine::compile(Entry& e)
{
    const CondOrder& c = e.rec;
    e.code = qs(c.securitycodewithsuffix());
    const SimSecurity* security = m_market.find(e.code);
    e.market = security ? security->market : 0;
    e.futures = security && futures::isFutures(*security);
    e.type = qs(c.condtype()).toInt();
    e.watched = e.type == 4 ? qs(c.goalstockinfo().securitycodewithsuffix()) : e.code;
    // A contract month listed for the day trades as its main code does: the main code's trades
    // decide.
    if (const SimSecurity* main = futures::mainOfContract(m_market, e.watched))
        e.watched = main->code;
    // Sleeping grids count as active: they stay in the watch list and can still expire, but
    // onTrade doesn't evaluate them.
    e.active = c.status() == InForce || c.status() == Sleeping;
    const QTimeZone zone = zoneOfCode(m_market, e.code);
    if (e.futures)
        e.rec.set_zoneshortname(futuresZoneName(zone, now()));
    const QDate endDay = QDate::fromString(qs(c.endtime()).left(10), QStringLiteral("yyyy-MM-dd"));
    // The last valid date ends at midnight, or with its night session for a contract that has one.
    const bool night = security && e.futures && futures::hasNightSession(*security);
    // An exclusive end, tested with >=. For a last valid day of the 10th it is the 11th at 00:00,
    // or the 11th at 03:00 for a contract with a night session, all in the security's own zone.
    e.endMs = QDateTime(endDay.addDays(1), night ? kNightEnd : QTime(0, 0), zone).toMSecsSinceEpoch();
    e.flag = qs(c.entrustflag()).toInt();
    e.kind1 = qs(c.cond1type()).toInt();
    e.kind2 = qs(c.cond2type()).toInt();
    // Cleared first because numberOf leaves its target untouched on empty or unreadable text; a
    // changed order would otherwise keep the old numbers.
    e.v1 = e.v2 = 0;
    numberOf(c.cond1value(), &e.v1);
    numberOf(c.cond2value(), &e.v2);
    e.seen = false;
    e.high = e.low = 0;
    e.takeProfit = e.stopLoss = NAN;
    switch (e.type) {
    case 2: {
        // The text is the market's wall-clock time.
        QDateTime local = QDateTime::fromString(qs(c.cond1value()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // setTimeZone keeps the clock reading and only says which zone it belongs to, so 09:30
        // stays 09:30. toTimeZone would shift it by the difference from the computer's zone.
        local.setTimeZone(zone);
        // A Hong Kong contract's trading date runs on into its night session (17:15-03:00): a time
        // in the small hours of that date is the next calendar morning's, as the form shows it.
        if (security && e.futures && futures::hasNightSession(*security) && local.time() < kNightEnd)
            local = local.addDays(1);
        e.triggerMs = local.toMSecsSinceEpoch();
        e.andLeg = c.condandor() == "1";
        break;
    }
    case 3: {
        double basic = 0;
        numberOf(c.basicprice(), &basic);
        for (int leg = 0; leg < 2; ++leg) {
            const int kind = leg == 0 ? e.kind1 : e.kind2;
            const double v = leg == 0 ? e.v1 : e.v2;
            const std::string& track = leg == 0 ? c.cond1tracktype() : c.cond2tracktype();
            if (kind != 1 && kind != 2)
                continue;
            // A rise lies above the cost and a fall below it. With a cost of 100, a 5 percent leg
            // gives 105 or 95 and a spread of 2.5 gives 102.5 or 97.5; with any other track type
            // the value is already the trigger.
            const double sign = kind == 1 ? 1 : -1;
            double trigger = v;
            if (track == "1")
                trigger = basic * (1 + sign * v / 100);
            else if (track == "2")
                trigger = basic + sign * v;
            (kind == 1 ? e.takeProfit : e.stopLoss) = trigger;
        }
        break;
    }
    case 5:
    case 11: {
        e.percent = !c.cond1value().empty();
        e.amount = 0;
        numberOf(e.percent ? c.cond1value() : c.cond1pricechange(), &e.amount);
        e.hasActivation = numberOf(c.activationvalue(), &e.activation) && e.activation > 0;
        // Without a reference price there is nothing to wait for, so tracking may begin with the
        // first price.
        e.activated = !e.hasActivation;
        // A rebound is always measured up from the low, so the kind in the request doesn't matter
        // for it.
        if (e.type == 11)
            e.kind1 = 4;
        // Tracking starts from the price at submission where one is known.
        const double p = m_orders.currentPrice(e.code);
        if (p > 0) {
            const bool fromHigh = e.kind1 == 3;
            // A trail from the high begins once the price has risen to the reference, one from the
            // low once it has fallen to it. With a reference of 50 and a trail from the high, 49.9
            // leaves the order waiting and 50 starts it.
            if (!e.activated && (fromHigh ? p >= e.activation - kEps : p <= e.activation + kEps))
                e.activated = true;
            if (e.activated) {
                e.seen = true;
                // Both extremes start from the same price, so whichever one the order's direction
                // needs is already set.
                e.high = e.low = p;
            }
        }
        break;
    }
    case 10: {
        const GridCondOrderFeatures& g = c.gridcondorderfeatures();
        // The level the grid last stepped to comes before the one it was created with. Recompiling
        // after a change therefore goes on from the current level whenever createGrid carried
        // lastbaseprice over.
        numberOf(g.lastbaseprice().empty() ? g.baseprice() : g.lastbaseprice(), &e.base);
        numberOf(g.upstep(), &e.upStep);
        numberOf(g.downstep(), &e.downStep);
        numberOf(g.gridmaxlimit(), &e.maxLimit);
        numberOf(g.gridminlimit(), &e.minLimit);
        e.stepPercent = g.steptype() == "1";
        double v = 0;
        e.buyAmount = numberOf(g.buyamount(), &v) ? qint64(v) : 0;
        // A missing sell amount takes the buy amount, while a typed 0 stays 0 and switches the
        // selling side off, since evaluateGrid needs an amount above zero.
        e.sellAmount = numberOf(g.sellamount(), &v) ? qint64(v) : e.buyAmount;
        e.amountMax = numberOf(g.amountmax(), &v) ? qint64(v) : -1;
        e.amountMin = numberOf(g.amountmin(), &v) ? qint64(v) : -1;
        // The grid's price types are used as they come and must already be in the stored numbering
        // that sendPrice reads, where 2 is the bid and 3 the ask. They don't go through
        // recordPriceType.
        e.buyType = qs(g.buytype()).toInt();
        e.sellType = qs(g.selltype()).toInt();
        numberOf(g.buyvalue(), &e.buyValue);
        numberOf(g.sellvalue(), &e.sellValue);
        break;
    }
    default:
        break;
    }
}

// Puts an entry into the watch list of its code and notes its place there. An ended or already
// listed entry, or one without a watched code, is left alone, so a repeated call can't list it
// twice and have one trade judge it twice.
void CondOrderEngine::index(int slot)
{
    Entry& e = m_entries[size_t(slot)];
    if (!e.active || e.slot >= 0 || e.watched.isEmpty())
        return;
    std::vector<int>& w = m_watch[e.watched];
    e.slot = int(w.size());
    w.push_back(slot);
}

// Takes an entry out of its watch list without searching: the last position is moved into the gap.
// From the list 4, 7, 9, removing entry 4 gives 9, 7, and entry 9 notes its new place 0. The order
// within a list is thus not kept, and nothing may depend on it.
void CondOrderEngine::unindex(int slot)
{
    Entry& e = m_entries[size_t(slot)];
    if (e.slot < 0)
        return;
    auto it = m_watch.find(e.watched);
    if (it != m_watch.end()) {
        std::vector<int>& w = *it;
        const int last = w.back();
        w[size_t(e.slot)] = last;
        m_entries[size_t(last)].slot = e.slot;
        w.pop_back();
        if (w.empty())
            m_watch.erase(it);
    }
    // Has to come after the move above. When the entry is itself the last in its list, the move
    // writes its old place back into it, and only this line then marks it as not listed.
    e.slot = -1;
}

// Decides whether an order may fire in the trade's session. Futures and grey-market trades are
// settled first, because for them the flag means something other than in the last lines.
bool CondOrderEngine::sessionAllows(const Entry& e, const Trade& t) const
{
    const int session = t.session;
    if (session == 0)
        return false;
    // Futures trade by day; the night session only with the night permission.
    if (e.futures)
        return session == 1 && (!t.night || e.flag == 8);
    // The grey-market permission adds the grey-market session of its security to regular hours
    // (as the pre/post-market one does for US hours); no order without it triggers there.
    if (t.greyMarket)
        return e.flag == 2 && session == 1;
    // Sessions -1 and -2 are those outside regular hours, which fire places as extended orders in
    // market 2.
    if (e.flag == 4)
        return session == 1 || session == -1 || session == -2;
    if (e.flag == 8)
        return true;
    // Flags 0 and 2 both end here for ordinary trades: a grey-market order also fires in regular
    // hours once the security trades normally.
    return session == 1;
}

void CondOrderEngine::syncExtremes(Entry& e)
{
    // Kept as numbers while watching; written into the record when it is read.
    if (e.seen && (e.type == 5 || e.type == 11)) {
        e.rec.set_high(ss(OrderEngine::priceText(e.high)));
        e.rec.set_low(ss(OrderEngine::priceText(e.low)));
    }
}

// Notes the open order a grid waits for; an empty id releases it. The status text changes only
// while the grid is in force, so a sleeping one keeps its sleeping text, and wake calls this again
// to bring the waiting text back.
void CondOrderEngine::setWaiting(Entry& e, const QString& orderId)
{
    e.waitingOrder = orderId;
    if (e.rec.status() == InForce)
        e.rec.set_statusdesc(orderId.isEmpty() ? statusText(InForce) : kWaitingForOrderText);
}

void CondOrderEngine::onTrade(const Trade& t)
{
    const auto it = m_watch.constFind(t.code);
    if (it == m_watch.cend())
        return;
    // A copy: firing ends orders, which edits the watch list.
    std::vector<int> watching;
    // Taking the buffer out of m_scratch reuses its memory from trade to trade. The member is left
    // empty meanwhile, so a call nested inside this one would fill a buffer of its own instead of
    // overwriting the list being walked.
    watching.swap(m_scratch);
    watching.assign(it->begin(), it->end());
    const qint64 ms = t.at.toMSecsSinceEpoch();
    for (int slot : watching) {
        Entry& e = m_entries[size_t(slot)];
        // Something done for an earlier entry may have ended this one; its position is still in
        // the copy, so the flag has to be read again.
        if (!e.active)
            continue;
        // Tested before the sleep and session checks, so a sleeping order, or one not allowed in
        // this session, still expires on time.
        if (ms >= e.endMs) {
            qCInfo(lcCondEngine) << "condition order" << qs(e.rec.id()) << "expired at a trade of" << t.at.toString(Qt::ISODate);
            end(e, Expired, QStringLiteral("3"));
            continue;
        }
        if (e.rec.status() == Sleeping || !sessionAllows(e, t))
            continue;
        if (e.type == 10)
            evaluateGrid(e, t);
        else
            evaluate(e, t);
    }
    m_scratch.swap(watching);
}

// Judges one order other than a grid against one trade and fires it when the condition holds; true
// means that an order was attempted, even if it was refused. Comparisons allow kEps in the
// condition's favour, so a rise to 10.1 is met by a price stored as 10.0999999999.
bool CondOrderEngine::evaluate(Entry& e, const Trade& t)
{
    const double p = t.price;
    bool met = false;
    switch (e.type) {
    case 1:
    case 4:
        met = e.kind1 == 1 ? p >= e.v1 - kEps : p <= e.v1 + kEps;
        break;
    case 2:
        // No timer fires a time order: it goes with the first allowed trade at or after its time.
        // A joined price must hold on that same trade, so a price reached before the time and lost
        // again doesn't count.
        met = t.at.toMSecsSinceEpoch() >= e.triggerMs;
        if (met && e.andLeg)
            met = e.kind2 == 1 ? p >= e.v2 - kEps : p <= e.v2 + kEps;
        break;
    case 3:
        // The legs in the order they came; the first met wins.
        for (int leg = 0; leg < 2 && !met; ++leg) {
            const int kind = leg == 0 ? e.kind1 : e.kind2;
            if (kind == 1 && !std::isnan(e.takeProfit))
                met = p >= e.takeProfit - kEps;
            else if (kind == 2 && !std::isnan(e.stopLoss))
                met = p <= e.stopLoss + kEps;
            // The second leg has price fields of its own and fires here. The first shares
            // condpricetype and condprice with the other order types, so it drops through to the
            // common call at the end.
            if (met && leg == 1) {
                fire(e, t, QString::number(e.rec.buyorsell()), e.rec.volume(), e.rec.cond2pricetype(),
                     qs(e.rec.cond2price()).toDouble(), qs(e.rec.cond2price()).toInt());
                return true;
            }
        }
        break;
    case 5:
    case 11: {
        const bool fromHigh = e.kind1 == 3;
        if (!e.activated) {
            if (fromHigh ? p < e.activation - kEps : p > e.activation + kEps)
                return false;
            // Stays set from now on: a price moving back across the reference doesn't stop the
            // tracking.
            e.activated = true;
        }
        if (!e.seen) {
            e.seen = true;
            e.high = e.low = p;
        }
        // The extreme takes in this trade before the stop is worked out, so a new high raises the
        // stop at once. With 5 percent, a high of 200 puts the stop at 190, and a trade at 190 or
        // lower fires.
        e.high = std::max(e.high, p);
        e.low = std::min(e.low, p);
        if (fromHigh) {
            const double stop = e.percent ? e.high * (1 - e.amount / 100) : e.high - e.amount;
            met = p <= stop + kEps;
        } else {
            // The mirror of the stop above: with a low of 40 and 5 percent, the order fires from
            // 42 up.
            const double start = e.percent ? e.low * (1 + e.amount / 100) : e.low + e.amount;
            met = p >= start - kEps;
        }
        break;
    }
    default:
        break;
    }
    if (!met)
        return false;
    syncExtremes(e);
    fire(e, t, QString::number(e.rec.buyorsell()), e.rec.volume(), e.rec.condpricetype(),
         qs(e.rec.condprice()).toDouble(), qs(e.rec.condprice()).toInt());
    return true;
}

// Judges a grid against one trade and makes at most one step, however far the price has jumped.
// With a level of 10 and a spread of 0.5, a last price of 12 gives one sell, not four, and once
// that order is accepted the level is 12.
bool CondOrderEngine::evaluateGrid(Entry& e, const Trade& t)
{
    const double p = t.price;
    // Comes before the range check, so a grid waiting for its order neither steps nor falls
    // asleep.
    if (!e.waitingOrder.isEmpty())
        return false;
    // A limit of 0 means no limit on that side. Outside the range the grid sleeps, and a price
    // coming back doesn't rouse it: onTrade skips it until wake is called or the grid is changed.
    if ((e.maxLimit > 0 && p > e.maxLimit + kEps) || (e.minLimit > 0 && p < e.minLimit - kEps)) {
        e.rec.set_status(Sleeping);
        e.rec.set_statusdesc(statusText(Sleeping));
        e.rec.mutable_gridcondorderfeatures()->set_sleepmsg(ss(QStringLiteral("价格超出网格区间")));
        e.rec.mutable_gridcondorderfeatures()->set_sleepprice(ss(OrderEngine::priceText(p)));
        notify(e, QStringLiteral("5"), {}, {}, 0, 0);
        return false;
    }
    // From a level of 10, a step of 1 percent gives 10.1 and 9.9, and a spread of 0.4 gives 10.4
    // and 9.6.
    const double up = e.stepPercent ? e.base * (1 + e.upStep / 100) : e.base + e.upStep;
    const double down = e.stepPercent ? e.base * (1 - e.downStep / 100) : e.base - e.downStep;
    const SimAccount* account = m_accounts.findByMember(e.memberId);
    const SimPosition* held = account ? const_cast<SimAccount*>(account)->position(e.code) : nullptr;
    const qint64 holding = held ? held->quantity : 0;
    const Book book = bookOf(e, t);
    const double sellAt = gridStepPrice(e, book, true);
    if (e.upStep > 0 && sellAt >= up - kEps && e.sellAmount > 0) {
        // The holding after the step must stay within the bound: with 1000 held, 200 to sell and a
        // minimum of 900, 800 would be left, so nothing is sent. The level doesn't move either,
        // and later trades are judged from the same one.
        if (e.amountMin >= 0 && holding - e.sellAmount < e.amountMin)
            return false;
        // Both fields have to be set before fire, since finishFire takes the new level from
        // gridStepAt and notify takes the side from gridMove.
        e.gridMove = QStringLiteral("1");
        e.gridStepAt = sellAt;
        fire(e, t, QStringLiteral("2"), e.sellAmount, e.sellType, e.sellValue, int(e.sellValue));
        return true;
    }
    const double buyAt = gridStepPrice(e, book, false);
    if (e.downStep > 0 && buyAt <= down + kEps && e.buyAmount > 0) {
        if (e.amountMax >= 0 && holding + e.buyAmount > e.amountMax)
            return false;
        e.gridMove = QStringLiteral("2");
        e.gridStepAt = buyAt;
        fire(e, t, QStringLiteral("1"), e.buyAmount, e.buyType, e.buyValue, int(e.buyValue));
        return true;
    }
    return false;
}

CondOrderEngine::Book CondOrderEngine::bookOf(const Entry& e, const Trade& t) const
{
    // The trades of another security decide an associated order: its own quotes give the price.
    Book b{t.price, t.bid, t.ask};
    // Also true of a contract month watched through its main code. The trade's price, bid and ask
    // then belong to the main code, so they are replaced by those of the contract the order is
    // for.
    if (e.watched != e.code) {
        b.last = m_orders.currentPrice(e.code);
        b.bid = b.ask = 0;
        if (m_live)
            if (const LiveQuote* q = m_live->quote(e.code)) {
                b.bid = q->bid;
                b.ask = q->ask;
            }
    }
    // A side without a quote takes the last price, so a bid or ask order isn't sent at 0.
    if (b.bid <= 0)
        b.bid = b.last;
    if (b.ask <= 0)
        b.ask = b.last;
    return b;
}

// Works out the price an order goes at from the stored price type. typedPrice counts for type 4
// only and level for types 5 and 6 only, so callers may pass both readings of the same text.
double CondOrderEngine::sendPrice(const Entry& e, const Book& b, int priceType, double typedPrice, int level,
                                  bool* marketOrder) const
{
    const SimSecurity* security = m_market.find(e.code);
    const int market = security ? security->market : e.market;
    *marketOrder = false;
    double price = b.last;
    switch (priceType) {
    case 4: price = typedPrice; break;
    case 2: price = b.bid; break;
    case 3: price = b.ask; break;
    case 5:
    case 6: {
        price = priceType == 5 ? b.bid : b.ask;
        // The best price is itself the first level, so level 5 moves four ticks: from a bid of 50
        // with a tick of 0.05 it gives 49.80. A level of 0 or 1 stays at the best price.
        for (int i = 1; i < std::max(1, level); ++i) {
            if (e.futures && security) {
                const double tick = futures::tickOf(*security);
                // Rounding to a whole number of ticks at every step keeps floating-point error
                // from building up over the levels.
                price = std::round((price + (priceType == 5 ? -tick : tick)) / tick) * tick;
                continue;
            }
            // The small nudge picks the right tick where the tick size changes with the price.
            // Standing exactly on such a boundary, a step down takes the tick of the band below
            // and a step up that of the band above.
            const double step = LiveMarket::tickStep(market, priceType == 5 ? price - 1e-9 : price + 1e-9);
            price = LiveMarket::roundToTick(market, priceType == 5 ? price - step : price + step);
        }
        break;
    }
    // The price stays at the last trade instead of being cleared: placeStock needs it when the
    // order can't go as a market order and is sent with a price.
    case 8: *marketOrder = true; break;
    default: price = b.last; break;
    }
    return price;
}

double CondOrderEngine::gridStepPrice(const Entry& e, const Book& b, bool sell) const
{
    // A grid judges each step by the price its order goes at: a sell at the bid steps once the
    // bid has risen the spread above the level, a buy at the ask once the ask has fallen the
    // spread below it, a market order by the best price of the other side. So a sell and the
    // buy after it are always a spread apart whatever the book's width. A typed price or the
    // last price is judged by the last trade.
    const int type = sell ? e.sellType : e.buyType;
    const double value = sell ? e.sellValue : e.buyValue;
    switch (type) {
    case 2:
    case 3:
    case 5:
    case 6: {
        bool marketOrder = false;
        return sendPrice(e, b, type, value, int(value), &marketOrder);
    }
    case 8: return sell ? b.bid : b.ask;
    default: return b.last;
    }
}

// Works out the price, places the order by the stock or the futures path and passes the answer to
// finishFire, which alone decides what becomes of the entry. Here the entry itself isn't changed.
void CondOrderEngine::fire(Entry& e, const Trade& t, const QString& side, qint64 quantity, int priceType,
                           double typedPrice, int level)
{
    const SimSecurity* security = m_market.find(e.code);
    const int market = security ? security->market : e.market;
    bool marketOrder = false;
    const double price = sendPrice(e, bookOf(e, t), priceType, typedPrice, level, &marketOrder);
    const bool extended = market == 2 && t.session != 1 && t.session != 0;
    QString orderId;
    OrderEngine::Result result;
    if (e.futures) {
        // Futures go through the futures order path: a limit order (a market order for the
        // market price type), valid for the day, in the night session when it fired there.
        OrderEngine::Placement placement;
        placement.code = e.code;
        placement.entrustType = marketOrder ? QStringLiteral("1") : QStringLiteral("0");
        placement.price = marketOrder ? QString() : OrderEngine::priceText(price);
        placement.quantity = QString::number(quantity);
        // The futures path gets only buy and sell, so sides 1 and 3 become "1" and the others "2".
        // Stock orders keep the side as it was.
        placement.side = side == u"1" || side == u"3" ? QStringLiteral("1") : QStringLiteral("2");
        placement.exchangeType = QStringLiteral("F");
        // The type and id stamped on the order are its link back: onOrderChanged uses them to find
        // the grid that an ended order belongs to.
        placement.fromSourceType = kSourceBase + e.type;
        placement.fromSourceId = qs(e.rec.id()).toLongLong();
        OrderEngine::FuturesTerms terms;
        terms.orderOptions = t.night ? QStringLiteral("1") : QStringLiteral("0");
        result = m_orders.placeFutures(e.memberId, placement, terms, &orderId);
    } else {
        result = placeStock(e, t, side, quantity, price, marketOrder, extended, &orderId);
    }
    finishFire(e, t, result, orderId, price, quantity);
}

OrderEngine::Result CondOrderEngine::placeStock(const Entry& e, const Trade&, const QString& side, qint64 quantity,
                                                double price, bool marketOrder, bool extended, QString* orderId)
{
    const int market = e.market;
    // Markets 1 and 2 get a limit order (3), the others an enhanced limit order (2). The market
    // type (5) replaces it only in a regular session and outside market 1.
    QString entrustType = market == 2 ? QStringLiteral("3") : market == 1 ? QStringLiteral("3") : QStringLiteral("2");
    if (marketOrder && !extended && market != 1)
        entrustType = QStringLiteral("5");
    OrderEngine::Placement placement;
    placement.code = e.code;
    // Only an order that really goes as type 5 has no price. One meant for the market but sent in
    // an extended session or in market 1 carries the last trade's price from sendPrice.
    placement.price = marketOrder && entrustType == u"5" ? QString() : OrderEngine::priceText(price);
    placement.quantity = QString::number(quantity);
    placement.side = side;
    placement.entrustType = entrustType;
    placement.sessionType = extended ? 1 : 0;
    placement.fromSourceType = kSourceBase + e.type;
    placement.fromSourceId = qs(e.rec.id()).toLongLong();
    return m_orders.place(e.memberId, placement, orderId);
}

// Settles the entry once its order was tried. An order accepted for a grid moves its level, and a
// refused one leaves the level where it was; the grid runs on in both cases. Any other type ends
// here, as Triggered or as Failed.
void CondOrderEngine::finishFire(Entry& e, const Trade& t, const OrderEngine::Result& result, const QString& orderId,
                                 double price, qint64 quantity)
{
    const QTimeZone zone = zoneOfCode(m_market, e.code);
    e.rec.set_entrusttime(ss(t.at.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    if (e.futures)
        e.rec.set_zoneshortname(futuresZoneName(zone, t.at));
    e.rec.set_updatetime(ss(now().toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    if (!result.ok()) {
        qCInfo(lcCondEngine) << "condition order" << qs(e.rec.id()) << "fired, its order refused:" << result.message;
        e.rec.set_errortype(ss(result.message));
        if (e.type == 10) {
            // A grid keeps running: the next step tries again.
            notify(e, QStringLiteral("2"), result.message, {}, price, quantity);
            return;
        }
        end(e, Failed, QStringLiteral("2"), result.message);
        return;
    }
    *e.rec.add_entrustno() = ss(orderId);
    // The price the placed order really holds is preferred to the one worked out here, which
    // serves only when the order can't be found.
    const SimOrder* placed = m_orders.find(orderId);
    const double orderPrice = placed ? placed->price : price;
    e.rec.set_realentrustprice(ss(placed ? OrderEngine::orderPriceText(*placed, orderPrice) : OrderEngine::priceText(orderPrice)));
    qCInfo(lcCondEngine) << "condition order" << qs(e.rec.id()) << "fired: order" << orderId;
    if (e.type == 10) {
        // The level moves to the price the step was judged by (the order's own side of the
        // book, or the last trade), so the next sell is one spread above it and the next buy one
        // spread below. An order still open holds the grid until it ends.
        e.base = e.gridStepAt > 0 ? e.gridStepAt : t.price;
        e.rec.mutable_gridcondorderfeatures()->set_lastbaseprice(ss(OrderEngine::priceText(e.base)));
        // The order may have filled while it was being placed. Its change would then have come
        // before waitingOrder was set, and setting it now would hold the grid for an order that
        // has nothing more to report.
        if (placed && placed->isOpen())
            setWaiting(e, orderId);
        notify(e, QStringLiteral("1"), {}, orderId, orderPrice, quantity);
        return;
    }
    // The closing steps of end() are repeated here because its notice carries no order number,
    // price or quantity, while this one has to.
    e.active = false;
    e.rec.set_status(Triggered);
    e.rec.set_statusdesc(statusText(Triggered));
    e.rec.set_canbemodify(0);
    e.rec.set_canberecall(0);
    unindex(int(&e - m_entries.data()));
    notify(e, QStringLiteral("1"), {}, orderId, orderPrice, quantity);
}

// Closes an entry for good. The status is set before notify, so the notice already shows the new
// one. The entry leaves its watch list here, which is why onTrade walks a copy. An empty
// triggerType sends no notice.
void CondOrderEngine::end(Entry& e, Status status, const QString& triggerType, const QString& errorMsg)
{
    e.active = false;
    e.rec.set_status(status);
    e.rec.set_statusdesc(statusText(status));
    // The list's update time is the moment the order ended (cancelled, expired, failed or fired).
    e.rec.set_updatetime(ss(now().toTimeZone(zoneOfCode(m_market, e.code)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    e.rec.set_canbemodify(0);
    e.rec.set_canberecall(0);
    unindex(int(&e - m_entries.data()));
    if (!triggerType.isEmpty())
        notify(e, triggerType, errorMsg, {}, 0, 0);
}

// Builds the notice from the record and the outcome and sends it through condChanged. As used
// here, triggerType is "1" for an accepted order, "2" for a refused one, "3" for expiry, "5" for a
// grid falling asleep and "6" for one woken. A quantity or price of 0 goes out as empty text, so
// callers pass 0 when no order is involved.
void CondOrderEngine::notify(Entry& e, const QString& triggerType, const QString& errorMsg,
                             const QString& entrustNo, double orderPrice, qint64 orderVolume)
{
    syncExtremes(e);
    const CondOrder& c = e.rec;
    StockCondOrderNotify n;
    n.set_stockcode(c.securitycode());
    n.set_stockname(c.stockname());
    n.set_exchangetype(c.exchangetype());
    n.set_triggertype(ss(triggerType));
    n.set_condid(c.id());
    n.set_condtype(c.condtype());
    n.set_cond1type(c.cond1type());
    n.set_cond1value(c.cond1value());
    n.set_cond1pricetype(std::to_string(c.condpricetype()));
    n.set_cond1price(c.condprice());
    n.set_cond1pricechange(c.cond1pricechange());
    n.set_cond2type(c.cond2type());
    n.set_cond2value(c.cond2value());
    n.set_cond2pricetype(std::to_string(c.cond2pricetype()));
    n.set_cond2price(c.cond2price());
    n.set_cond2pricechange(c.cond2pricechange());
    n.set_buyorsell(std::to_string(c.buyorsell()));
    n.set_volume(std::to_string(c.volume()));
    n.set_entrustno(ss(entrustNo));
    n.set_high(c.high());
    n.set_low(c.low());
    if (const SimSecurity* s = m_market.find(e.code)) {
        n.set_securitynamechs(ss(s->nameCn));
        n.set_securitynametw(ss(s->nameTw));
        n.set_securitynameen(ss(s->nameEn));
    }
    n.set_datatype(c.datatype());
    n.set_status(std::to_string(c.status()));
    n.set_ordervolume(orderVolume > 0 ? std::to_string(orderVolume) : std::string());
    n.set_errortype(c.errortype());
    n.set_errormsg(ss(errorMsg));
    n.set_orderprice(orderPrice > 0 ? ss(OrderEngine::priceText(orderPrice)) : std::string());
    if (c.has_goalstockinfo()) {
        n.set_goalsecuritycode(c.goalstockinfo().securitycode());
        if (const SimSecurity* g = m_market.find(qs(c.goalstockinfo().securitycodewithsuffix()))) {
            n.set_goalsecuritynamechs(ss(g->nameCn));
            n.set_goalsecuritynametw(ss(g->nameTw));
            n.set_goalsecuritynameen(ss(g->nameEn));
        }
    }
    n.set_activationvalue(c.activationvalue());
    n.set_cond1tracktype(c.cond1tracktype());
    n.set_cond2tracktype(c.cond2tracktype());
    if (e.type == 10) {
        // The notice's text reads the step of the side that fired from here: "距基准价上涨 0.4" or,
        // with a percentage step, "距基准价下跌 1%".
        const GridCondOrderFeatures& g = c.gridcondorderfeatures();
        // A grid's own cond1type is empty, so the notice borrows the field for the side of its
        // latest step. It stays empty until the grid has first tried one.
        if (!e.gridMove.isEmpty())
            n.set_cond1type(ss(e.gridMove));
        // basePrice is the level now and not the one first entered. finishFire moves it before
        // notifying, so the notice of an accepted step shows the new level and that of a refused
        // one the old.
        const QJsonObject features{{QStringLiteral("stepType"), qs(g.steptype())},
                                   {QStringLiteral("upStep"), qs(g.upstep())},
                                   {QStringLiteral("downStep"), qs(g.downstep())},
                                   {QStringLiteral("sleepMsg"), qs(g.sleepmsg())},
                                   {QStringLiteral("basePrice"), OrderEngine::priceText(e.base)}};
        n.set_features(ss(QString::fromUtf8(QJsonDocument(features).toJson(QJsonDocument::Compact))));
    }
    emit condChanged(e.memberId, n);
}

// Ends the active orders whose validity is over, whether or not their security still trades. end()
// edits the watch lists and leaves m_entries as it is, so the entries can be walked directly.
void CondOrderEngine::expireDue(const QDateTime& at)
{
    const qint64 ms = at.toMSecsSinceEpoch();
    for (Entry& e : m_entries)
        if (e.active && ms >= e.endMs) {
            qCInfo(lcCondEngine) << "condition order" << qs(e.rec.id()) << "expired at" << at.toString(Qt::ISODate);
            end(e, Expired, QStringLiteral("3"));
        }
}

// Answers the member's orders, newest first, with ended ones among them. An empty exchange list,
// code or status list doesn't filter, and a code matches with or without its suffix.
QList<CondOrder> CondOrderEngine::list(const QString& memberId, const QString& exchangeTypes, const QString& code,
                                       const QList<int>& statuses) const
{
    const QStringList exchanges = exchangeTypes.split(u',', Qt::SkipEmptyParts);
    QList<CondOrder> out;
    // Walking backwards makes the limit keep the newest orders. It counts the matches and not the
    // entries looked at, so other members' orders don't use it up.
    for (auto it = m_entries.crbegin(); it != m_entries.crend() && out.size() < kListLimit; ++it) {
        const CondOrder& c = it->rec;
        if (it->memberId != memberId)
            continue;
        if (!exchanges.isEmpty() && !exchanges.contains(qs(c.exchangetype())))
            continue;
        if (!code.isEmpty() && qs(c.securitycode()) != code && qs(c.securitycodewithsuffix()) != code)
            continue;
        if (!statuses.isEmpty() && !statuses.contains(c.status()))
            continue;
        // The high and low are written into a copy, so that reading a list leaves the stored
        // record as it was.
        Entry copy = *it;
        syncExtremes(copy);
        out.append(copy.rec);
    }
    return out;
}

CondOrderEngine::Result CondOrderEngine::cancel(const QString& memberId, const QString& id)
{
    Entry* e = entryOf(memberId, id);
    if (!e)
        return {kUnknown, QStringLiteral("条件单不存在"), {}};
    if (!e->active)
        return {kEnded, QStringLiteral("条件单已失效"), {}};
    if (e->type == 10) {
        // A cancelled grid leaves none of its orders open (nor the cash or shares they hold
        // back). One that may not be cancelled now (an auction's no-cancel period) keeps the grid
        // running, and the refusal says why.
        const auto placed = e->rec.entrustno();
        for (const std::string& no : placed) {
            const SimOrder* o = m_orders.find(qs(no));
            if (!o || !o->isOpen())
                continue;
            const OrderEngine::Result done = m_orders.cancel(memberId, qs(no));
            // Orders of the grid cancelled before this one stay cancelled even though the grid is
            // kept. Asking again skips those no longer open and goes on with the rest.
            if (!done.ok()) {
                qCInfo(lcCondEngine) << "grid" << id << "kept: its order" << qs(no) << "could not be cancelled:" << done.message;
                return {done.code, done.message, {}};
            }
        }
    }
    // The empty trigger type means no notice goes out: the member who asked gets the answer as the
    // return value.
    end(*e, Cancelled, {});
    qCInfo(lcCondEngine) << "condition order" << id << "cancelled";
    return {0, {}, id};
}

// Puts a sleeping grid back in force at the level it had. An order that is already awake answers
// success without a change or a notice. An ended one is answered as unknown here, unlike in
// cancel.
CondOrderEngine::Result CondOrderEngine::wake(const QString& memberId, const QString& id)
{
    Entry* e = entryOf(memberId, id);
    if (!e || !e->active)
        return {kUnknown, QStringLiteral("条件单不存在"), {}};
    if (e->rec.status() == Sleeping) {
        e->rec.set_status(InForce);
        e->rec.set_statusdesc(statusText(InForce));
        e->rec.set_updatetime(
            ss(now().toTimeZone(zoneOfCode(m_market, e->code)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        e->rec.mutable_gridcondorderfeatures()->clear_sleepmsg();
        // Must follow the change to InForce, because setWaiting writes its text only in that
        // state. A grid that still has an open order then reads as waiting again.
        setWaiting(*e, e->waitingOrder);
        notify(*e, QStringLiteral("6"), {}, {}, 0, 0);
    }
    return {0, {}, id};
}

// The numbers come in the order they were placed, since finishFire appends them; a grid may have
// many. An unknown id or another member's gives an empty list.
QStringList CondOrderEngine::placedOrders(const QString& memberId, const QString& id) const
{
    QStringList out;
    if (const Entry* e = entryOf(memberId, id))
        for (const std::string& no : e->rec.entrustno())
            out << qs(no);
    return out;
}

// Makes a grid from the form's fields or, when orderId is given, changes the member's active one.
// Everything is checked before an id is used up or an existing entry touched, so a refusal leaves
// the engine as it was.
CondOrderEngine::Result CondOrderEngine::createGrid(const QString& memberId, const QJsonObject& f)
{
    const QString code = resolveCode(f.value(u"stockCode").toString(), f.value(u"exchangeType").toString());
    if (code.isEmpty())
        return {OrderEngine::kUnknownSecurity, QStringLiteral("证券代码不存在"), {}};
    auto num = [&f](const char16_t* key) {
        bool ok = false;
        // The fields are expected as JSON strings. A JSON number reads as empty text here and so
        // counts as 0, the same as a missing or unreadable field.
        const double v = f.value(QStringView(key)).toString().toDouble(&ok);
        return ok && std::isfinite(v) ? v : 0.0;
    };
    const double base = num(u"basePrice");
    // One step is enough, so a grid may work on one side only. The buy amount is always required,
    // as the sell amount falls back to it.
    if (!(base > 0) || !(num(u"upStep") > 0 || num(u"downStep") > 0) || !(num(u"buyAmount") > 0))
        return {kRejected, QStringLiteral("网格参数错误"), {}};
    // The base price and the bounds are prices: plain decimals of at most a stock price's decimals.
    static constexpr int kGridPriceDecimals = 4;
    const QString gridPrices[] = {f.value(u"basePrice").toString(), f.value(u"gridMaxLimit").toString(),
                                  f.value(u"gridMinLimit").toString()};
    for (int i = 0; i < 3; ++i) {
        double read = 0;
        // The base price has to be there, while an empty bound means no limit and isn't read at
        // all.
        if ((i == 0 || !gridPrices[i].isEmpty())
            && OrderEngine::readPrice(gridPrices[i], kGridPriceDecimals, &read) != OrderEngine::PriceReading::Plain)
            return {kRejected, QStringLiteral("网格价格错误"), {}};
    }
    if (num(u"gridMaxLimit") > 0 && num(u"gridMinLimit") > num(u"gridMaxLimit"))
        return {kRejected, QStringLiteral("网格区间错误"), {}};
    Entry* existing = nullptr;
    const QString givenId = f.value(u"orderId").toString();
    if (!givenId.isEmpty()) {
        existing = entryOf(memberId, givenId);
        if (!existing || existing->type != 10)
            return {kUnknown, QStringLiteral("网格订单不存在"), {}};
        if (!existing->active)
            return {kEnded, QStringLiteral("条件单已失效"), {}};
    }
    const SimSecurity* security = m_market.find(code);
    const QDateTime at = now();
    CondOrder c;
    const QString id = existing ? givenId : QString::number(m_nextId++);
    c.set_id(ss(id));
    c.set_status(InForce);
    c.set_statusdesc(statusText(InForce));
    c.set_exchangetype(ss(f.value(u"exchangeType").toString(security->exchangeType)));
    c.set_securitycode(ss(f.value(u"stockCode").toString()));
    c.set_securitycodewithsuffix(ss(code));
    c.set_stockname(ss(security->nameCn));
    c.set_datatype(ss(security->dataType));
    c.set_condtype("10");
    // Shown in the lists only: the grid's orders take their quantity from the buy and sell amounts
    // of the features.
    c.set_volume(int(num(u"buyAmount")));
    c.set_entrustflag(ss(f.value(u"entrustFlag").toString(QStringLiteral("0"))));
    c.set_beforeandaftersupport((qs(c.entrustflag()).toInt() & 4) ? 1 : 0);
    const QString today = at.toTimeZone(LiveMarket::zoneOf(*security)).toString(QStringLiteral("yyyy-MM-dd"));
    // Dates come with slashes or dashes, so "2030/01/31" becomes "2030-01-31". A missing or
    // invalid date isn't refused but makes the grid valid for today.
    const QString validDate = f.value(u"validDate").toString().replace(u'/', u'-').left(10);
    c.set_starttime(ss(today));
    c.set_endtime(ss(QDate::fromString(validDate, QStringLiteral("yyyy-MM-dd")).isValid() ? validDate : today));
    c.set_canbemodify(1);
    c.set_canberecall(1);
    const QString stamp = at.toTimeZone(LiveMarket::zoneOf(*security)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    c.set_createtime(existing ? existing->rec.createtime() : ss(stamp));
    c.set_updatetime(ss(stamp));
    // A changed grid keeps when it last fired and the orders it has placed.
    if (existing) {
        c.set_entrusttime(existing->rec.entrusttime());
        *c.mutable_entrustno() = existing->rec.entrustno();
        c.set_realentrustprice(existing->rec.realentrustprice());
    }
    GridCondOrderFeatures* g = c.mutable_gridcondorderfeatures();
    auto text = [&f](const char16_t* key) { return ss(f.value(QStringView(key)).toString()); };
    g->set_gridmaxlimit(text(u"gridMaxLimit"));
    g->set_gridminlimit(text(u"gridMinLimit"));
    g->set_baseprice(text(u"basePrice"));
    g->set_steptype(text(u"stepType"));
    g->set_upstep(text(u"upStep"));
    g->set_downstep(text(u"downStep"));
    g->set_amountmax(text(u"amountMax"));
    g->set_amountmin(text(u"amountMin"));
    g->set_multientrust(text(u"multiEntrust"));
    g->set_buytype(text(u"buyType"));
    g->set_buyvalue(text(u"buyValue"));
    g->set_buyamount(text(u"buyAmount"));
    g->set_selltype(text(u"sellType"));
    g->set_sellvalue(text(u"sellValue"));
    g->set_sellamount(text(u"sellAmount"));
    if (existing) {
        // The level it has stepped to stays unless a new base price was given: the base sent
        // back unchanged (the first one or the current level) keeps it.
        const GridCondOrderFeatures& before = existing->rec.gridcondorderfeatures();
        double sent = 0, first = 0;
        numberOf(g->baseprice(), &sent);
        numberOf(before.baseprice(), &first);
        // For a grid created at 10 that has stepped to 10.4, sending either 10 or 10.4 goes on
        // from 10.4, while 11 starts it over from 11. Without lastbaseprice in the new record,
        // compile takes the base price just sent.
        const bool sameBase = std::abs(sent - first) < kEps || std::abs(sent - existing->base) < kEps;
        if (sameBase && !before.lastbaseprice().empty())
            g->set_lastbaseprice(before.lastbaseprice());
        const int slot = int(existing - m_entries.data());
        // The entry leaves its list while its old watched code is still in place; compile below
        // may set another.
        unindex(slot);
        existing->rec = c;
        // An order of the grid still open keeps holding it.
        const SimOrder* waiting = existing->waitingOrder.isEmpty() ? nullptr : m_orders.find(existing->waitingOrder);
        // Has to follow the new record, whose status text it writes. If the awaited order is
        // closed or can't be found, the empty id releases the grid. A sleeping grid comes back in
        // force through a change, as the new record's status says so.
        setWaiting(*existing, waiting && waiting->isOpen() ? existing->waitingOrder : QString());
        compile(*existing);
        index(slot);
    } else {
        Entry e;
        e.rec = c;
        e.memberId = memberId;
        m_entries.push_back(std::move(e));
        const int slot = int(m_entries.size()) - 1;
        m_byId.insert(id, slot);
        compile(m_entries.back());
        index(slot);
    }
    return {0, {}, id};
}

// Without this check a change sent without an id would make a second grid, because createGrid
// takes a missing id as a new one.
CondOrderEngine::Result CondOrderEngine::modifyGrid(const QString& memberId, const QJsonObject& fields)
{
    if (fields.value(u"orderId").toString().isEmpty())
        return {kUnknown, QStringLiteral("网格订单不存在"), {}};
    return createGrid(memberId, fields);
}

void CondOrderEngine::attachLegs(const QString& memberId, const QString& orderId, const CondOrder& legs)
{
    // Stored before the order is looked at, because onOrderChanged finds the legs only in
    // m_pendingLegs.
    m_pendingLegs.insert(orderId, {memberId, legs});
    // An order that filled while it was placed goes live at once.
    if (const SimOrder* order = m_orders.find(orderId); order && order->status == u"8")
        onOrderChanged(*order, 0, 0);
}

void CondOrderEngine::onOrderChanged(const SimOrder& order, qint64 /*dealAmount*/, double /*dealPrice*/)
{
    // A grid's order ended: it steps on (its base moved when it fired).
    if (order.fromSourceType == kSourceBase + 10 && order.fromSourceId > 0) {
        const auto it = m_byId.constFind(QString::number(order.fromSourceId));
        if (it != m_byId.cend()) {
            Entry& e = m_entries[size_t(*it)];
            // Only the order being waited for releases the grid; an older one of its orders
            // reporting late changes nothing. Partial fills leave the order open, so the grid
            // stays held.
            if (e.waitingOrder == order.orderId && !order.isOpen())
                setWaiting(e, {});
        }
    }
    // Legs kept with a stock order go live once the order has filled.
    if (order.status != u"8")
        return;
    const auto legs = m_pendingLegs.constFind(order.orderId);
    if (legs == m_pendingLegs.cend())
        return;
    // Copied before the erase, which ends the iterator. The legs are taken out before set is
    // called, so a further report of the same fill finds none and can't make a second condition
    // order.
    const CondOrder record = legs->legs;
    const QString memberId = legs->memberId;
    m_pendingLegs.erase(legs);
    StockCondOrderSetRequest r;
    // The legs close the position, so they trade the other way: a filled buy gets a sell (2) and a
    // filled sell a buy (1).
    r.set_buyorsell(order.isBuy() ? 2 : 1);
    r.set_volume(int(order.filled));
    r.set_securitycode(ss(order.code));
    r.set_exchangetype(ss(order.exchangeType));
    r.set_stockname(ss(order.name));
    r.set_condtype("3");
    // The cost is the average over the fills: 50,200 paid for 1,000 shares gives 50.2. The order's
    // own price serves only when no filled quantity is recorded.
    r.set_basicprice(ss(OrderEngine::priceText(order.filled > 0 ? order.filledBalance / double(order.filled) : order.price)));
    // The legs' price types (1 typed, 2 last, 3 bid 1, 4 ask 1) are those of request 113.
    const bool rise = !record.cond1value().empty() && record.cond1type() == "1";
    auto putLeg = [&](int leg, const std::string& kind, const std::string& value, int priceType, const std::string& price,
                      const std::string& change) {
        if (leg == 1) {
            r.set_cond1type(kind);
            r.set_cond1value(value);
            // A leg without a price type goes at the last price. These are request numbers, which
            // set converts to the stored ones.
            r.set_condpricetype(priceType > 0 ? priceType : 2);
            r.set_condprice(price);
            r.set_cond1tracktype(change.empty() ? "3" : "2");
        } else {
            r.set_cond2type(kind);
            r.set_cond2value(value);
            r.set_cond2pricetype(priceType > 0 ? priceType : 2);
            r.set_cond2price(price);
            r.set_cond2tracktype(change.empty() ? "3" : "2");
        }
    };
    // The legs carry trigger prices; a spread leg's trigger is already its price.
    int leg = 1;
    // Places are handed out as legs turn up, so a stop-loss kept alone as the second condition
    // becomes the first of the new order. With both, the take-profit is judged first.
    if (rise)
        putLeg(leg++, "1", record.cond1value(), record.condpricetype(), record.condprice(), {});
    const bool firstIsFall = record.cond1type() == "2" && !record.cond1value().empty();
    if (firstIsFall)
        putLeg(leg++, "2", record.cond1value(), record.condpricetype(), record.condprice(), {});
    else if (!record.cond2value().empty())
        putLeg(leg++, "2", record.cond2value(), record.cond2pricetype(), record.cond2price(), {});
    // Neither leg had a trigger value, so there is nothing to watch and no condition order is
    // made.
    if (leg == 1)
        return;
    // Track type 3 makes compile take the values as trigger prices. With 1 or 2 it would add them
    // to or take them from the cost a second time.
    r.set_cond1tracktype("3");
    if (leg > 2)
        r.set_cond2tracktype("3");
    // validate reads dates only in the form with dashes, so one kept with slashes would be
    // refused.
    r.set_endtime(qs(record.endtime()).replace(u'/', u'-').toStdString());
    r.set_entrustflag(record.entrustflag().empty() ? std::string("0") : record.entrustflag());
    // Goes through the same checks as a member's own request, the lot rule on the filled quantity
    // among them. No caller waits for the answer, so it is written to the log.
    const Result made = set(memberId, r);
    qCInfo(lcCondEngine) << "legs of order" << order.orderId << (made.ok() ? "live as condition order " + made.id : "refused: " + made.message);
}

} // namespace backend
