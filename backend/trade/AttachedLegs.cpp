// Attached take-profit/stop-loss legs of stock orders: requests 173 (an order placed with its
// legs), 174 (the legs of an order), 175 (an order and its legs amended together) and 176 (the
// legs removed), all behind the trade login of the connection.
#include "backend/trade/AttachedLegs.h"

#include "backend/BackendServer.h"
#include "backend/accounts/AccountStore.h"
#include "backend/trade/TradeAnswers.h"
#include "backend/trade/TradeWording.h"
#include "backend/trade/TradeService.h"

#include <QLoggingCategory>

// Keeps one leg record per member and order in a store, and answers four socket requests that
// change or read it. Placing and amending go to the order engine first, and the store follows once
// the engine has accepted, so a refusal leaves the stored legs alone. After each change the
// handler tells m_cond by order id, attaching the stored record or detaching it, so the two must
// be updated together. The store finds records by member plus order id, or by member plus the
// record's own id for removal.
Q_LOGGING_CATEGORY(lcAttachedLegs, "backend.trade.legs")

namespace backend {

namespace {
using namespace tradeanswers;

// With s() below, converts between the messages' UTF-8 std::string fields and QString.
QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string s(const QString& t)
{
    return t.toStdString();
}

// Leg fields shared by the placing and the amending request.
template <class Request>
void copyLegs(CondOrder& c, const Request& r)
{
    c.set_cond1type(r.cond1type());
    c.set_cond1value(r.cond1value());
    c.set_condpricetype(r.condprice1type());
    c.set_condprice(r.cond1price());
    c.set_cond1pricechange(r.cond1pricechange());
    c.set_cond2type(r.cond2type());
    c.set_cond2value(r.cond2value());
    c.set_cond2pricetype(r.condprice2type());
    c.set_cond2price(r.cond2price());
    c.set_cond2pricechange(r.cond2pricechange());
    c.set_endtime(r.endtime());
    c.set_entrustflag(r.entrustflag());
    c.set_datatype(r.datatype());
}
} // namespace

// Returns an empty string when the legs are acceptable, otherwise the text to show the member. One
// trigger is enough: entrust type "2" with "10.5" and a blank passes, while two blanks, "0" or
// "abc" are refused.
QString AttachedLegsStore::checkLegs(const QString& entrustType, const QString& cond1Value, const QString& cond2Value)
{
    if (entrustType != u"2" && entrustType != u"3" && entrustType != u"6")
        return QStringLiteral("该订单类型不支持附加订单");
    if (cond1Value.trimmed().isEmpty() && cond2Value.trimmed().isEmpty())
        return QStringLiteral("止盈止损价格条件不能为空！");
    for (const QString& v : {cond1Value, cond2Value}) {
        if (v.trimmed().isEmpty())
            continue;
        bool ok = false;
        const double d = v.toDouble(&ok);
        // Written as !(d > 0) rather than d <= 0 so that a parsed "nan" is refused too.
        if (!ok || !(d > 0))
            return QStringLiteral("止盈止损触发价无效");
    }
    return {};
}

// The pointer leads into m_legs, so it must not be kept across an append or a removal. Null means
// this member has no legs on this order.
AttachedLegsStore::Legs* AttachedLegsStore::find(const QString& memberId, const QString& orderId)
{
    for (Legs& l : m_legs)
        if (l.memberId == memberId && l.orderId == orderId)
            return &l;
    return nullptr;
}

const AttachedLegsStore::Legs* AttachedLegsStore::ofOrder(const QString& memberId, const QString& orderId) const
{
    // The cast lets the const lookup share find(), which changes nothing itself; the caller gets a
    // const pointer back.
    return const_cast<AttachedLegsStore*>(this)->find(memberId, orderId);
}

QString AttachedLegsStore::add(const QString& memberId, const QString& orderId,
                               const StockCondProfitLossOrderSetRequest& r, const QString& stockName,
                               const QDateTime& at)
{
    Legs legs;
    legs.orderId = orderId;
    legs.memberId = memberId;
    CondOrder& c = legs.record;
    // Pads the counter to six digits: 42 gives "L000042". A longer number is kept whole, so ids
    // stay distinct.
    const QString id = QStringLiteral("L%1").arg(m_nextId++, 6, 10, QLatin1Char('0'));
    c.set_id(s(id));
    c.set_status(0);
    c.set_exchangetype(r.exchangetype());
    c.set_securitycode(r.securitycode());
    c.set_buyorsell(r.buyorsell());
    c.set_volume(r.volume());
    c.set_stockname(s(stockName));
    c.set_condtype("1");
    c.set_canbemodify(1);
    c.set_realentrustprice(r.entrustprice());
    c.set_createtime(s(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    c.set_updatetime(c.createtime());
    c.add_entrustno(s(orderId));
    copyLegs(c, r);
    // A second add for the same order replaces the record instead of adding a duplicate that
    // find() would never reach. The replacement carries the new id, so the old id no longer
    // removes anything.
    if (Legs* old = find(memberId, orderId))
        *old = legs;
    else
        m_legs.append(legs);
    return id;
}

// Updates a stored record in place, keeping its id, creation time and stock name. With no record
// yet, it builds a placing request from the amendment and lets add() create one first.
void AttachedLegsStore::amend(const QString& memberId, const QString& orderId,
                              const StockCondProfitLossOrderModifyRequest& r, const QString& stockName,
                              const QDateTime& at)
{
    Legs* legs = find(memberId, orderId);
    if (!legs) {
        // An amendment that attaches legs to an order placed without them.
        StockCondProfitLossOrderSetRequest placed;
        placed.set_exchangetype(r.exchangetype());
        placed.set_securitycode(r.securitycode());
        placed.set_buyorsell(q(r.entrustbs()).toInt());
        // The amendment carries its quantity as text that may hold group separators: "1,200"
        // becomes 1200. Text that is no number gives 0.
        placed.set_volume(q(r.entrustamount()).remove(u',').toInt());
        placed.set_entrustprice(r.entrustprice());
        add(memberId, orderId, placed, stockName, at);
        // Looked up again because add() returns the record's id, not its place in the list. The
        // triggers are still empty here, as the built request had none; copyLegs below fills them.
        legs = find(memberId, orderId);
    }
    CondOrder& c = legs->record;
    copyLegs(c, r);
    c.set_volume(q(r.entrustamount()).remove(u',').toInt());
    c.set_realentrustprice(r.entrustprice());
    c.set_updatetime(s(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
}

// The member must match as well as the id, so knowing another member's leg id removes nothing.
// False means no such record.
bool AttachedLegsStore::remove(const QString& memberId, const QString& id)
{
    for (qsizetype i = 0; i < m_legs.size(); ++i) {
        if (m_legs.at(i).memberId == memberId && q(m_legs.at(i).record.id()) == id) {
            m_legs.removeAt(i);
            return true;
        }
    }
    return false;
}

void TradeService::registerAttachedLegs()
{
    SocketService& sockets = m_server.sockets();
    OrderEngine& engine = m_server.orders();
    AccountStore& accounts = m_server.accounts();
    // Resolved anew for each request; a null account gets the locked answer in all four handlers.
    auto account = [this, &accounts](const Request& r) { return accounts.findByMember(memberOf(r)); };
    const Answer locked = fail(kTradeLocked, QStringLiteral("交易已锁定，请重新解锁"));

    // 173: the order goes to the engine like a plain order; its legs are kept once it is accepted.
    sockets.registerHandler(173, tradewording::worded(sockets, [this, &engine, account, locked](const Request& r) {
        SimAccount* a = account(r);
        if (!a)
            return locked;
        const auto req = payloadOf<StockCondProfitLossOrderSetRequest>(r);
        if (!req || req->securitycode().empty())
            return fail(OrderEngine::kRejected, QStringLiteral("委托请求无效"));
        // Checked before the engine sees the order, so bad legs never leave a plain order behind.
        const QString refusal = AttachedLegsStore::checkLegs(q(req->entrusttype()), q(req->cond1value()),
                                                             q(req->cond2value()));
        if (!refusal.isEmpty())
            return fail(AttachedLegsStore::kLegsRejected, refusal);
        OrderEngine::Placement p{q(req->securitycode()),
                                 q(req->entrustprice()),
                                 QString::number(req->volume()),
                                 QString::number(req->buyorsell()),
                                 q(req->entrusttype()),
                                 q(req->exchangetype()),
                                 req->sessiontype(),
                                 req->forcedorder()};
        QString orderId;
        const auto result = engine.place(a->memberId, p, &orderId);
        if (!result.ok()) {
            Answer refused = fail(result.code, result.message);
            refused.title = result.title;
            return refused;
        }
        // The engine's name for the stock is preferred; the request's own is the fallback.
        const SimOrder* order = engine.find(orderId);
        m_legs.add(a->memberId, orderId, *req, order ? order->name : q(req->stockname()), engine.now());
        // Read back from the store because the stored record has the id and times that the request
        // lacks.
        if (const AttachedLegsStore::Legs* kept = m_legs.ofOrder(a->memberId, orderId))
            m_cond->attachLegs(a->memberId, orderId, kept->record);
        qCInfo(lcAttachedLegs) << "order" << orderId << "placed with attached legs";
        return Answer{};
    }));

    // 174: the legs of one of the member's orders, or 20034 when it has none.
    sockets.registerHandler(174, tradewording::worded(sockets, [this, account, locked](const Request& r) {
        SimAccount* a = account(r);
        if (!a)
            return locked;
        const auto req = payloadOf<StockAdditionalOrderGetRequest>(r);
        const AttachedLegsStore::Legs* legs = req ? m_legs.ofOrder(a->memberId, q(req->entrustno())) : nullptr;
        // An unreadable request leaves legs null, so the first test also guards the use of req
        // after it. A security code is compared only when the request gives one.
        if (!legs || (!req->securitycode().empty() && legs->record.securitycode() != req->securitycode()))
            return fail(AttachedLegsStore::kNoLegs, QStringLiteral("无止盈止损条件"));
        auto resp = std::make_shared<StockAdditionalOrderGetResponse>();
        *resp->mutable_data() = legs->record;
        return withPayload(resp);
    }));

    // 175: the order's price and quantity and its legs change together; a refused amendment
    // leaves both as they were. An amendment without any trigger drops the legs.
    sockets.registerHandler(175, tradewording::worded(sockets, [this, &engine, account, locked](const Request& r) {
        SimAccount* a = account(r);
        if (!a)
            return locked;
        const auto req = payloadOf<StockCondProfitLossOrderModifyRequest>(r);
        if (!req || req->entrustid().empty())
            return fail(OrderEngine::kRejected, QStringLiteral("改单请求无效"));
        const QString orderId = q(req->entrustid());
        const SimOrder* order = engine.find(orderId);
        // An unknown order, another member's order and a finished one get the same answer.
        if (!order || order->memberId != a->memberId || !order->isOpen())
            return fail(OrderEngine::kUnknownOrder, QStringLiteral("委托不存在或已完成"));
        // Tests for empty without trimming: triggers made of spaces do not drop the legs but go to
        // checkLegs, which refuses them.
        const bool dropLegs = req->cond1value().empty() && req->cond2value().empty();
        if (!dropLegs) {
            // The type comes from the order as the engine holds it, since that decides whether
            // legs are allowed.
            const QString refusal = AttachedLegsStore::checkLegs(order->entrustType, q(req->cond1value()),
                                                                 q(req->cond2value()));
            if (!refusal.isEmpty())
                return fail(AttachedLegsStore::kLegsRejected, refusal);
        }
        // Legs are touched only after this succeeds. The separators are removed first, so "1,200"
        // reaches the engine as "1200".
        const auto result = engine.amend(a->memberId, orderId, q(req->entrustprice()),
                                         q(req->entrustamount()).remove(u','));
        if (!result.ok())
            return fail(result.code, result.message);
        if (dropLegs) {
            // An order may have no stored legs, in which case there is nothing to remove here.
            if (const AttachedLegsStore::Legs* legs = m_legs.ofOrder(a->memberId, orderId))
                m_legs.remove(a->memberId, q(legs->record.id()));
            m_cond->detachLegs(orderId);
        } else {
            // Looked up afresh after the amendment instead of relying on the earlier pointer.
            const SimOrder* amended = engine.find(orderId);
            m_legs.amend(a->memberId, orderId, *req, amended ? amended->name : QString(), engine.now());
            // The legs the order's fill will bring to life are the amended ones.
            if (const AttachedLegsStore::Legs* kept = m_legs.ofOrder(a->memberId, orderId))
                m_cond->attachLegs(a->memberId, orderId, kept->record);
        }
        auto resp = std::make_shared<CommonStringResponse>();
        resp->set_data(s(orderId));
        return withPayload(resp);
    }));

    // 176: removes the legs by the record's id; the order stays.
    sockets.registerHandler(176, tradewording::worded(sockets, [this, account, locked](const Request& r) {
        SimAccount* a = account(r);
        if (!a)
            return locked;
        const auto req = payloadOf<StockCondProfitLossOrderPreDelRequest>(r);
        QString orderId;
        // The request names the legs by their id but detachLegs needs the order's, so it is found
        // before the removal takes the record away.
        for (const AttachedLegsStore::Legs& legs : m_legs.all())
            if (req && legs.memberId == a->memberId && legs.record.id() == req->id())
                orderId = legs.orderId;
        if (!req || !m_legs.remove(a->memberId, q(req->id())))
            return fail(AttachedLegsStore::kUnknownLegs, QStringLiteral("附加订单不存在"));
        // Removed before the order filled: nothing goes live.
        m_cond->detachLegs(orderId);
        auto resp = std::make_shared<CommonBoolResponse>();
        resp->set_success(true);
        return withPayload(resp);
    }));
}

} // namespace backend
