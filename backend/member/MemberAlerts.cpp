/*
 * Keeps the members' alerts in memory, answers the requests that edit and list them, and checks
 * them against live quotes. A request first resolves its session to a member, which also ties a
 * platform socket to that member and creates the member's starting alerts. On each live step
 * evaluate() picks the price for the current session, conditionHolds() measures the watched
 * figure, the frequency rules decide, and fire() pushes the notice to the member's connected
 * sockets. Evaluation does nothing until attach() has supplied the live market.
 */
#include "backend/member/MemberAlerts.h"

#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/news/NewsService.h"
#include "backend/options/OptionChains.h"
#include "backend/push/LivePushService.h"
#include "backend/socket/SocketService.h"
#include "core/socket/SocketFrameCodec.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

#include <cmath>

namespace backend {

namespace {

using AlertRequest = SocketService::Request;
using AlertAnswer = SocketService::Answer;

QString alertText(const std::string& s) { return QString::fromStdString(s); }

// A refusal carries code 1 and no payload, while alertOk answers with a payload and leaves the
// code at its default.
AlertAnswer alertRefused(const QString& why)
{
    SocketService::Answer a;
    a.code = 1;
    a.message = why;
    return a;
}

AlertAnswer alertOk(bool success = true)
{
    auto out = std::make_shared<CommonBoolResponse>();
    out->set_success(success);
    SocketService::Answer a;
    a.payload = out;
    return a;
}

QString alertSid(const AlertRequest& r) { return r.envelope ? alertText(r.envelope->sid()) : QString(); }

// The close of the last regular minute that began at or before a moment.
double alertPriceAt(const LiveQuote& q, qint64 ms)
{
    // Searched from the newest minute backwards, so the first match is the latest one. Minutes of
    // other sessions are passed over.
    for (auto it = q.minutes.crbegin(); it != q.minutes.crend(); ++it)
        if (it->session == 1 && it->startMs <= ms)
            return it->close;
    // No regular minute is that old, as in the first minutes of a session: a move is then measured
    // from the open, or from the previous close when there is no open yet.
    return q.open > 0 ? q.open : q.preClose;
}

// What a kind watches, for the notice.
const char* alertKindText(int remindType)
{
    // Used both in the pushed notice, where the alert's value follows it, and as the description
    // in the list answer.
    switch (remindType) {
    case 1: return "价格上涨到";
    case 2: return "价格下跌到";
    case 3: return "日涨幅超";
    case 4: return "日跌幅超";
    case 5: return "公告提醒";
    case 6: return "5分钟涨幅超";
    case 7: return "5分钟跌幅超";
    case 8: return "换手率超";
    case 9: return "标的价格上涨超";
    case 10: return "标的价格下跌超";
    case 11: return "隐含波动率大于";
    case 12: return "隐含波动率小于";
    case 13: return "离到期日还有";
    case 14: return "日成交量超";
    case 15: return "日成交额超";
    case 16: return "买一价高于";
    case 17: return "卖一价低于";
    case 18: return "买一量高于";
    case 19: return "卖一量高于";
    default: return "";
    }
}

// The editor's own rule: announcements carry no value; volumes, amounts, bid and ask prices and
// sizes (remind types 14 to 19) may be 0; every other kind needs a value above 0.
bool validValue(int remindType, const QString& value)
{
    if (remindType == 5)
        return true;
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    return remindType >= 14 && remindType <= 19 ? v >= 0 : v > 0;
}

// Weekdays from a day (exclusive) to another (inclusive).
int tradingDaysBetween(const QDate& from, const QDate& to)
{
    // From a Friday to the next Monday this gives 1, and 0 when the end is not after the start.
    // Holidays on weekdays are counted too.
    int n = 0;
    for (QDate d = from.addDays(1); d <= to; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            ++n;
    return n;
}

} // namespace

MemberAlerts::MemberAlerts(BackendServer& server) : QObject(&server), m_server(server)
{
    registerHandlers();
}

void MemberAlerts::attach(LiveMarket& live)
{
    // Set before the listener is added, because the evaluation reads the live market through this
    // pointer.
    m_live = &live;
    live.addStepListener([this] { evaluate(); });
}

QString MemberAlerts::memberOfSid(const QString& sid) const
{
    // The entitlement service is asked first, then the session table. A session known to neither
    // becomes a member of its own under "sid:", so its alerts do not mix with those of others.
    EntitlementService* ent = tradequotes::entitlementsOf(m_server);
    QString member = ent ? ent->memberOfSid(sid) : QString();
    if (member.isEmpty())
        member = m_server.sessions().memberOf(sid);
    return member.isEmpty() ? QStringLiteral("sid:") + sid : member;
}

void MemberAlerts::noteConnection(QTcpSocket* socket, const QString& member)
{
    // A socket already noted for this member was seeded when it was noted, so nothing is left to
    // do.
    if (!socket || m_connections.value(socket) == member)
        return;
    // Connected once per socket, not again when it changes member. Without the removal, fire()
    // would use a pointer to a deleted socket. The lambda uses the pointer only as a key, since
    // the object is already being destroyed.
    if (!m_connections.contains(socket))
        connect(socket, &QObject::destroyed, this, [this, socket] { m_connections.remove(socket); });
    // Replaces an earlier member: after a new login on the same socket, notices for the former
    // member no longer go there.
    m_connections.insert(socket, member);
    seed(member);
}

void MemberAlerts::seed(const QString& member)
{
    if (m_seeded.contains(member))
        return;
    // Marked even when no alerts follow, so a member who deletes the starting alerts does not get
    // them back with the next request.
    m_seeded.insert(member);
    // The demo member watches a few securities, as the marks show them.
    if (member != u"80000001")
        return;
    struct Seed {
        const char* code;
        int remindType;
        double factor; // of the previous close; 0: a percentage or no value
        const char* value;
        int freq;
    };
    // Only the first row has a factor: a previous close of 400 makes its value 412, before
    // rounding to the tick. The other rows use their text as it stands.
    const Seed seeds[] = {
        {"00700.HK", 1, 1.03, nullptr, 2},
        {"09988.HK", 4, 0, "3", 2},
        {"AAPL", 6, 0, "1", 2},
        {"600519.SH", 5, 0, "", 2},
    };
    for (const Seed& s : seeds) {
        // A security the simulated market does not have is left out, and the remaining rows are
        // still added.
        const SimSecurity* sec = m_server.market().find(QString::fromLatin1(s.code));
        if (!sec)
            continue;
        Alert a;
        a.id = m_nextId++;
        a.member = member;
        a.code = sec->code;
        a.name = sec->nameCn;
        a.exchangeType = sec->exchangeType;
        a.dataType = sec->dataType;
        a.remindType = s.remindType;
        a.freq = s.freq;
        if (s.factor > 0) {
            // Without a previous close the last price serves as the base.
            const double base = sec->lastClose > 0 ? sec->lastClose : sec->lastPrice;
            a.value = LiveMarket::priceText(LiveMarket::roundToTick(sec->market, base * s.factor), sec->market);
        } else {
            a.value = QString::fromLatin1(s.value);
        }
        m_alerts << a;
    }
}

// Tells whether the watched condition is met and leaves the measured figure in shown, which fire()
// prints beside the alert's value. For announcements shown carries the announcement's id instead.
// It needs a price above 0 and an attached live market, both of which evaluate() has checked.
bool MemberAlerts::conditionHolds(Alert& a, const LiveQuote& q, double price, double* shown)
{
    const double v = a.value.toDouble();
    // The fallback keeps the divisor above 0; the daily move then comes out as 0 percent.
    const double pc = q.preClose > 0 ? q.preClose : price;
    const qint64 nowMs = m_live->now().toMSecsSinceEpoch();
    *shown = price;
    switch (a.remindType) {
    case 1: return price >= v;
    case 2: return price <= v;
    // In percent: from 50 to 52 is (52 - 50) / 50 * 100 = 4, which meets a value of 3.
    case 3: *shown = (price - pc) / pc * 100; return *shown >= v;
    // The value is kept positive for falls too: from 50 to 48 is -4, which meets a value of 3
    // because -4 <= -3.
    case 4: *shown = (price - pc) / pc * 100; return *shown <= -v;
    case 6:
    case 7: {
        // Five minutes back on the live market's clock. Without a usable earlier price the move
        // counts as 0, which meets neither kind because their values are above 0.
        const double before = alertPriceAt(q, nowMs - 5 * 60 * 1000);
        *shown = before > 0 ? (price - before) / before * 100 : 0;
        return a.remindType == 6 ? *shown >= v : *shown <= -v;
    }
    case 8: {
        // Volume as a percentage of the issued shares: 5 million out of 1 billion is 0.5. Without
        // a share count there is no rate, and the alert does not hold.
        const SimSecurity* s = m_server.market().find(q.code);
        if (!s || s->sharesIssued <= 0)
            return false;
        *shown = double(q.volume) / double(s->sharesIssued) * 100;
        return *shown >= v;
    }
    case 14: {
        // For these data types the volume is compared as it is, for others in units of 10,000: a
        // volume of 2,500,000 then counts as 250.
        const bool contracts = q.dataType.startsWith(u'2') && q.dataType.endsWith(u"8");
        *shown = double(q.volume) / (contracts ? 1.0 : 10000.0);
        return *shown >= v;
    }
    // Compared in units of 10,000, so a turnover of 30,000,000 meets a value of 3000.
    case 15: *shown = q.turnover / 10000.0; return *shown >= v;
    // The value may be 0, which an absent bid of 0 would otherwise meet.
    case 16: *shown = q.bid; return q.bid > 0 && q.bid >= v;
    // An absent ask of 0 lies below every value and would fire at once without the first test.
    case 17: *shown = q.ask; return q.ask > 0 && q.ask <= v;
    // Sizes are compared in thousands: 12,000 on the bid counts as 12.
    case 18: *shown = double(q.bidVol) / 1000.0; return *shown >= v;
    case 19: *shown = double(q.askVol) / 1000.0; return *shown >= v;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13: {
        // These kinds need an option contract: on a code that does not parse as one, or whose
        // underlying has no live quote, they do not hold.
        const auto contract = options::parseContractCode(q.code);
        if (!contract)
            return false;
        const QString underlying = options::underlyingOfRoot(contract->root);
        const LiveQuote* u = m_live->quote(underlying);
        if (!u)
            return false;
        // Both the test and the figure shown use the underlying's last price, not the contract's.
        if (a.remindType == 9 || a.remindType == 10) {
            *shown = u->last;
            return a.remindType == 9 ? u->last >= v : u->last <= v;
        }
        if (a.remindType == 13) {
            // Weekdays left after the current trading day: from a Wednesday to a Friday expiry is
            // 2, which meets a value of 2. The value loses its fraction, so 2.9 also means 2. Once
            // met, the condition stays met as the expiry nears.
            const int left = tradingDaysBetween(m_live->tradingDay(2), contract->expiry);
            *shown = left;
            return left <= int(v);
        }
        options::ChainExpiry expiry;
        expiry.date = contract->expiry;
        const double years = options::yearsToExpiry(m_live->now(), expiry);
        // A model figure in percent, built from the underlying's volatility, its last price, the
        // strike and the time left. The contract's own quote does not enter into it.
        const double iv = options::smileVolatility(options::ChainModel{}, m_live->figures(underlying).volatility, u->last,
                                                   contract->strike, years) * 100;
        *shown = iv;
        return a.remindType == 11 ? iv > v : iv < v;
    }
    case 5: {
        const SimSecurity* s = m_server.market().find(q.code);
        if (!s)
            return false;
        // Only the first item of the page is looked at, so an announcement behind it is not
        // reported.
        const QJsonArray newest = news::infoPage(m_server, *s, 1, 0, 1);
        if (newest.isEmpty())
            return false;
        const QJsonObject item = newest.first().toObject();
        const QDate day = m_live->tradingDay(q.market);
        const QString time = item.value(u"time").toString();
        // The item's time may begin with the date in either form, with or without dashes. An item
        // of another day does not count as news.
        const bool today = time.startsWith(day.toString(QStringLiteral("yyyy-MM-dd")))
            || time.startsWith(day.toString(QStringLiteral("yyyyMMdd")));
        *shown = double(item.value(u"id").toInteger());
        // Stored on the alert because fire() gets just the alert and one number. It runs right
        // after this in the same step, so the address belongs to the id shown.
        a.newsUrl = item.value(u"contentUrl").toString();
        // An announcement that was already reported no longer holds, so the condition falls back
        // until a newer one comes.
        return today && qint64(*shown) != a.lastNewsId;
    }
    default: return false;
    }
}

void MemberAlerts::evaluate()
{
    if (!m_live)
        return;
    for (Alert& a : m_alerts) {
        // A switched-off alert keeps its evaluation state; the modify handler resets it when the
        // alert is changed or switched on again.
        if (a.status != 1)
            continue;
        const LiveQuote* q = m_live->quote(a.code);
        if (!q)
            continue;
        const LiveSession session = m_live->sessionOf(*q);
        double price = q->last;
        if (session == LiveSession::Closed)
            continue;
        if (session == LiveSession::PreMarket || session == LiveSession::AfterHours || session == LiveSession::Overnight) {
            const bool allowed = session == LiveSession::Overnight ? a.nightFlag == 1 : a.periodFlag == 1;
            // The extended price must come from the session running now: one left over from an
            // earlier extended session would otherwise be tested as current.
            if (!allowed || q->extSession != int(session) || q->extLast <= 0)
                continue;
            // Only the price is exchanged. Daily moves in an extended session are still measured
            // from the quote's previous close.
            price = q->extLast;
        }
        if (price <= 0)
            continue;
        // Follows the clock of the quote, so that "once a day" means the trading day of that
        // security.
        const QDate day = m_live->tradingDay(q->clock);
        if (a.freq == 2 && a.firedDay == day)
            continue; // done for the day
        double shown = 0;
        const bool holds = conditionHolds(a, *q, price, &shown);
        // Worked out before the old state is overwritten in the next line.
        const bool rising = holds && !a.holding;
        // Updated on a miss too, which is what lets frequency 3 fire again. With a price-rise
        // value of 100 and prices 99, 101, 102, 98, 100, it fires at 101 and at the last 100, but
        // not at 102, where the condition was already holding.
        a.holding = holds;
        if (!holds)
            continue;
        if (a.freq == 3 && !rising)
            continue;
        // Remembers the id so that the same announcement is not reported twice. The id passed
        // through a double, which is exact for whole numbers up to 2 to the 53rd.
        if (a.remindType == 5)
            a.lastNewsId = qint64(shown);
        a.firedDay = day;
        fire(a, shown);
        if (a.freq == 1)
            a.status = 0; // an alert of "仅提醒一次" switches itself off
    }
}

// Counts the firing and sends the notice at once. Nothing is queued: a member without a connected
// socket misses the push, though the list still marks the alert as fired.
void MemberAlerts::fire(Alert& a, double shown)
{
    ++a.fired;
    const SimSecurity* s = m_server.market().find(a.code);
    // Date and time are given in the security's own zone, with a fixed fallback when the security
    // is not found.
    const QDateTime now = m_live->now().toTimeZone(s ? LiveMarket::zoneOf(*s) : LiveMarket::zoneOf(0));
    StockRemindNotify n;
    n.set_stockcode(a.code.toStdString());
    n.set_stockname(a.name.toStdString());
    n.set_exchangetype(a.exchangeType.toStdString());
    n.set_senddate(now.toString(QStringLiteral("yyyyMMdd")).toStdString());
    n.set_sendtime(now.toString(QStringLiteral("HHmmss")).toStdString());
    n.set_remindtype(a.remindType);
    n.set_datatype(a.dataType.toStdString());
    if (a.remindType == 5)
        n.set_url(a.newsUrl.toStdString());
    // One arg call with all three texts fills the places in a single pass, so a percent sign in a
    // name is not taken for another place.
    QString content = QStringLiteral("%1(%2) %3").arg(a.name, a.code, QString::fromUtf8(alertKindText(a.remindType)));
    // Value and current figure are left out for announcements, which have no value and whose
    // figure is an id.
    if (a.remindType != 5)
        content += QStringLiteral(" %1，当前 %2").arg(a.value, QString::number(shown, 'f', 2));
    n.set_content(content.toStdString());
    PBNotify envelope;
    envelope.set_notifymsgtype(StockRemindNotifyMsgType);
    // Taken from the system clock, whereas the send date and time above follow the live market's
    // clock.
    envelope.set_notifytime(quint64(QDateTime::currentMSecsSinceEpoch()));
    qv::QVAnyPacking::pack(n, envelope.mutable_payload());
    // Built once, since each connection of the member gets the same bytes.
    const QByteArray frame =
        qv::socketframe::buildFrame(qv::socketframe::kPush, QByteArray::fromStdString(envelope.SerializeAsString()), true);
    // A member logged in on several sockets gets the notice on each connected one, and each write
    // counts as a push.
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
        if (it.value() == a.member && it.key()->state() == QAbstractSocket::ConnectedState) {
            it.key()->write(frame);
            ++m_pushes;
        }
}

void MemberAlerts::registerHandlers()
{
    SocketService& sockets = m_server.sockets();
    // Does more than look up the member: it notes a platform socket for pushes and makes sure the
    // starting alerts exist. A handler has to call it before it reads the alerts. Requests on
    // another channel are seeded too, but their socket gets no pushes.
    auto memberOf = [this](const AlertRequest& r) {
        const QString member = memberOfSid(alertSid(r));
        if (r.channel == SocketService::Platform)
            noteConnection(r.socket, member);
        seed(member);
        return member;
    };

    sockets.registerHandler(StockRemindSetRequestMsgType, [this, memberOf](const AlertRequest& r) {
        StockRemindSetRequest req;
        if (!r.envelope || !r.envelope->payload().UnpackTo(&req))
            return alertRefused(QStringLiteral("104 without StockRemindSetRequest"));
        const QString member = memberOf(r);
        const SimSecurity* s = m_server.market().find(alertText(req.stockcode()));
        if (!s)
            return alertRefused(QStringLiteral("unknown security"));
        if (req.reminds_size() == 0)
            return alertRefused(QStringLiteral("no alert given"));
        // A frequency outside 1 to 3 becomes 1, the kind that switches itself off after firing.
        const int freq = req.remindfreq() >= 1 && req.remindfreq() <= 3 ? req.remindfreq() : 1;
        // The whole request is checked before anything is added, so one bad entry leaves no alert
        // behind.
        for (const StockRemindParam& p : req.reminds())
            if (p.remindtype() < 1 || p.remindtype() > 19 || !validValue(p.remindtype(), alertText(p.remindvalue())))
                return alertRefused(QStringLiteral("bad alert value"));
        for (const StockRemindParam& p : req.reminds()) {
            Alert a;
            a.id = m_nextId++;
            a.member = member;
            a.code = s->code;
            a.name = s->nameCn;
            // The exchange type given in the request goes before that of the security.
            a.exchangeType = req.exchangetype().empty() ? s->exchangeType : alertText(req.exchangetype());
            a.dataType = s->dataType;
            a.remindType = p.remindtype();
            a.value = p.remindtype() == 5 ? QString() : alertText(p.remindvalue());
            // Announcement alerts use frequency 2 whatever was asked, and report at most once a
            // trading day.
            a.freq = p.remindtype() == 5 ? 2 : freq;
            a.status = 1;
            a.periodFlag = p.remindperiodflag() == 1 ? 1 : 0;
            a.nightFlag = p.nighttradeflag() == 1 ? 1 : 0;
            m_alerts << a;
        }
        return alertOk();
    });

    sockets.registerHandler(StockRemindListRequestMsgType, [this, memberOf](const AlertRequest& r) {
        StockRemindGetRequest req;
        // A missing or unreadable payload is not refused here: the code stays empty, and the
        // member's alerts of all securities are listed.
        if (r.envelope)
            r.envelope->payload().UnpackTo(&req);
        const QString member = memberOf(r);
        const QString code = alertText(req.stockcode());
        auto out = std::make_shared<StockRemindListResponse>();
        for (const Alert& a : std::as_const(m_alerts)) {
            if (a.member != member || (!code.isEmpty() && a.code != code))
                continue;
            StockRemindVo* vo = out->add_data();
            vo->set_id(QString::number(a.id).toStdString());
            vo->set_stockcode(a.code.toStdString());
            vo->set_stockname(a.name.toStdString());
            vo->set_exchangetype(a.exchangeType.toStdString());
            // The "sid:" form of a member is not a number and gives 0.
            vo->set_memberid(a.member.toLongLong());
            vo->set_remindtype(a.remindType);
            vo->set_remindvalue(a.value.toStdString());
            vo->set_remindfreq(a.freq);
            vo->set_status(a.status);
            // Tells whether the alert has ever fired, which stays 1 after later changes.
            vo->set_remindstatus(a.fired > 0 ? 1 : 0);
            vo->set_remindtypedesc(alertKindText(a.remindType));
            vo->set_datatype(a.dataType.toStdString());
            vo->set_remindperiodflag(a.periodFlag);
            vo->set_nighttradeflag(a.nightFlag);
        }
        SocketService::Answer a;
        a.payload = out;
        return a;
    });

    sockets.registerHandler(StockRemindModifyRequestMsgType, [this, memberOf](const AlertRequest& r) {
        StockRemindModifyRequest req;
        if (!r.envelope || !r.envelope->payload().UnpackTo(&req))
            return alertRefused(QStringLiteral("112 without StockRemindModifyRequest"));
        const QString member = memberOf(r);
        // This first pass only checks, so that a bad entry later in the request can't leave
        // earlier ones changed. An alert of another member counts as unknown.
        for (const StockRemindModifyParam& p : req.param()) {
            Alert* found = nullptr;
            for (Alert& a : m_alerts)
                if (a.member == member && QString::number(a.id) == alertText(p.remindid()))
                    found = &a;
            if (!found)
                return alertRefused(QStringLiteral("unknown alert"));
            // What the request leaves out comes from the stored alert, and the combination is
            // checked. Changing just the kind from 14 to 1 while the stored value is "0" is
            // refused, because a price needs more than 0.
            const int type = p.remindtype() > 0 ? p.remindtype() : found->remindType;
            const QString value = p.remindvalue().empty() ? found->value : alertText(p.remindvalue());
            if (type > 19 || !validValue(type, value))
                return alertRefused(QStringLiteral("bad alert value"));
        }
        for (const StockRemindModifyParam& p : req.param())
            for (Alert& a : m_alerts)
                if (a.member == member && QString::number(a.id) == alertText(p.remindid())) {
                    if (p.remindtype() > 0)
                        a.remindType = p.remindtype();
                    if (!p.remindvalue().empty())
                        a.value = alertText(p.remindvalue());
                    if (!p.status().empty())
                        a.status = alertText(p.status()).toInt() == 1 ? 1 : 0;
                    if (p.remindfreq() >= 1 && p.remindfreq() <= 3)
                        a.freq = p.remindfreq();
                    // Unlike the fields above, the two flags have no "not given" case: anything
                    // but 1 switches them off.
                    a.periodFlag = p.remindperiodflag() == 1 ? 1 : 0;
                    a.nightFlag = p.nighttradeflag() == 1 ? 1 : 0;
                    // The changed alert starts afresh and may fire again on the same day. The last
                    // announcement id is kept, so a change does not report that announcement
                    // again.
                    a.holding = false;
                    a.firedDay = QDate();
                }
        return alertOk();
    });

    sockets.registerHandler(StockRemindDeleteRequestMsgType, [this, memberOf](const AlertRequest& r) {
        StockRemindDelRequest req;
        if (!r.envelope || !r.envelope->payload().UnpackTo(&req))
            return alertRefused(QStringLiteral("106 without StockRemindDelRequest"));
        const QString member = memberOf(r);
        const QSet<qint64> ids(req.remindids().begin(), req.remindids().end());
        // Matching the member as well keeps one member from deleting another's alerts. Ids that
        // match nothing are passed over, and the answer is still a success.
        m_alerts.removeIf([&](const Alert& a) { return a.member == member && ids.contains(a.id); });
        return alertOk();
    });

    // The marks of the lists: "1" while a switched-on alert watches the security.
    sockets.registerHandler(StockRemindSignRequestMsgType, [this, memberOf](const AlertRequest& r) {
        StockRemindSignGetRequest req;
        if (!r.envelope || !r.envelope->payload().UnpackTo(&req))
            return alertRefused(QStringLiteral("107 without StockRemindSignGetRequest"));
        const QString member = memberOf(r);
        auto out = std::make_shared<StockRemindSignMapResponse>();
        // Answers each requested code in the order given; a code without an active alert, or an
        // unknown one, gets "0".
        for (const std::string& code : req.stockcode()) {
            const QString c = alertText(code);
            const bool on = std::any_of(m_alerts.cbegin(), m_alerts.cend(),
                                        [&](const Alert& a) { return a.member == member && a.code == c && a.status == 1; });
            auto* sign = out->add_stockremindsign();
            sign->set_stockcode(code);
            sign->set_sign(on ? "1" : "0");
        }
        SocketService::Answer a;
        a.payload = out;
        return a;
    });

    // The alert delivery settings are read at every login: the connection is the member's from then on.
    if (const SocketService::Handler settings = sockets.handler(StockRemindSettingGetRequestMsgType)) {
        // Wraps the handler registered before, which still makes the answer. That handler must
        // therefore be in place when this service is built; otherwise nothing is registered for
        // this type.
        sockets.registerHandler(StockRemindSettingGetRequestMsgType, [memberOf, settings](const AlertRequest& r) {
            memberOf(r);
            return settings(r);
        });
    }

    // Lists the alerts of all members when no member is given. The push count covers every member
    // either way.
    m_server.control().route("GET", QStringLiteral("/alerts"), [this](const QHttpServerRequest& r) {
        const QString member = QUrlQuery(r.url()).queryItemValue(QStringLiteral("member"));
        QJsonArray out;
        for (const Alert& a : std::as_const(m_alerts))
            if (member.isEmpty() || a.member == member)
                out.append(QJsonObject{{QStringLiteral("id"), QString::number(a.id)},
                                       {QStringLiteral("member"), a.member},
                                       {QStringLiteral("code"), a.code},
                                       {QStringLiteral("remindType"), a.remindType},
                                       {QStringLiteral("value"), a.value},
                                       {QStringLiteral("freq"), a.freq},
                                       {QStringLiteral("status"), a.status},
                                       {QStringLiteral("fired"), a.fired}});
        return HttpReply::json({{QStringLiteral("alerts"), out}, {QStringLiteral("pushes"), m_pushes}});
    });
}

void installMemberAlerts(BackendServer& server)
{
    // Owned by the server, which the constructor passes on as the parent.
    auto* alerts = new MemberAlerts(server);
    // The push service has to exist already. Without it alerts can be set and listed, but no live
    // step evaluates them.
    if (auto* push = server.findChild<LivePushService*>())
        alerts->attach(push->live());
}

} // namespace backend
