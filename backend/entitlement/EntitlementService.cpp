/*
 * Answers what a session may see and what day and time it is, from two JSON files held in memory.
 * Most requests go from session id to member to record, and a session without a known member gets
 * the default record. Date answers go through one clock, which a control command can fix, and a
 * sorted day list per calendar. Installation loads the data first and registers the HTTPS
 * endpoints, socket handlers and control routes afterwards; they all share one service object
 * owned by the server. Control changes live in memory only, and some are followed by a push to the
 * member's connections.
 */
#include "backend/entitlement/EntitlementService.h"

#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/push.pb.h"

#include <google/protobuf/empty.pb.h>

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <algorithm>

#include <atomic>

namespace backend {

namespace {
// Returns an empty object both on failure and for a file holding just {}. Only a failure sets
// *error, which is how the caller tells the two apart.
QJsonObject readObject(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (!doc.isObject()) {
        *error = QStringLiteral("%1 is not a JSON object: %2").arg(path, pe.errorString());
        return {};
    }
    return doc.object();
}

// Sets "ok" last, so an "ok" already in extra is overwritten.
HttpReply ok(QJsonObject extra = {})
{
    extra.insert(QStringLiteral("ok"), true);
    return HttpReply::json(extra);
}

HttpReply failure(const QString& why)
{
    return HttpReply::json({{QStringLiteral("error"), why}}, 400);
}

// A request without an envelope yields an empty sid, which the lookups treat like any other id.
QString sidOf(const SocketService::Request& r)
{
    return r.envelope ? QString::fromStdString(r.envelope->sid()) : QString();
}

// A market's trading-state code (the quote service's numbering: 1 waiting to open, 2 auction,
// 3 trading, 4 lunch break, 5 closed) from the live market's session and the local time.
QString tradeStatusCodeOf(const LiveMarket& live, int market)
{
    const QDateTime now = live.now();
    const LiveSession session = live.sessionOf(market, now);
    // The live session decides first, so every later branch deals with a market outside regular
    // trading.
    if (session == LiveSession::Regular)
        return QStringLiteral("3");
    // The US market has no auction or lunch code here: the time before the open is 1, everything
    // else outside trading is 5.
    if (market == 2)
        return session == LiveSession::PreMarket ? QStringLiteral("1") : QStringLiteral("5");
    // Hong Kong's auction sessions: 2 while orders are input (the pre-opening session to 09:20,
    // the closing auction to its random close), 15 from the matching on.
    if (market == 0)
        switch (LiveMarket::hkAuctionPhase(now)) {
        case HkAuctionPhase::PreOpenInput:
        case HkAuctionPhase::PreOpenNoCancel:
        case HkAuctionPhase::ClosingReference:
        case HkAuctionPhase::ClosingInput:
        case HkAuctionPhase::ClosingNoCancel: return QStringLiteral("2");
        case HkAuctionPhase::PreOpenMatching:
        case HkAuctionPhase::PreOpenBlocking:
        case HkAuctionPhase::ClosingRandom: return QStringLiteral("15");
        // Outside the auctions the phase says nothing, and the calendar and the clock below
        // decide.
        case HkAuctionPhase::None: break;
        }
    // The thresholds below are exchange-local times, so the date and the minute must come from the
    // market's own zone.
    const QDateTime local = now.toTimeZone(LiveMarket::zoneOf(market));
    // A weekend or a holiday of the exchange's calendar is closed all day; a half day after its
    // morning session.
    const QString calendar = market == 1 ? QStringLiteral("30000") : QStringLiteral("10000");
    if (!marketcalendars::isBusinessDay(calendar, local.date()))
        return QStringLiteral("5");
    // Minutes since local midnight: 12:30 is 750.
    const int minute = local.time().hour() * 60 + local.time().minute();
    if (marketcalendars::isHalfDay(calendar, local.date()) && minute >= 12 * 60)
        return QStringLiteral("5");
    const int open = 9 * 60 + 30;
    // Hong Kong's auction starts at 09:00 (540), the mainland's at 09:15 (555); both markets open
    // at 09:30 (570).
    const int auction = market == 0 ? 9 * 60 : 9 * 60 + 15;
    const int close = market == 0 ? 16 * 60 : 15 * 60;
    if (minute < auction)
        return QStringLiteral("1");
    if (minute < open)
        return QStringLiteral("2");
    // Between open and close without a regular session can only be the break. At 12:30 in Hong
    // Kong, 750 is past 570 and below 960, which gives 4.
    if (minute < close)
        return QStringLiteral("4");
    // Hong Kong's first ten minutes after the close, up to 16:10 (970), still count as auction.
    if (market == 0 && minute < close + 10)
        return QStringLiteral("2"); // closing auction
    return QStringLiteral("5");
}

// The trading-state answer's entitlement texts from a member record's "real" part.
void fillTradeStatusPerms(const QJsonObject& real, HqPublicQuerySimpleResponse* out)
{
    // Accepts true, "1" or "true". A JSON number, like a missing key, reads as not granted.
    auto granted = [&real](const char* key) {
        const QJsonValue v = real.value(QLatin1String(key));
        const bool on = v.isBool() ? v.toBool() : v.toString() == u"1" || v.toString() == u"true";
        return std::string(on ? "PERMISSION" : "NO_PERMISSION");
    };
    out->set_hkperm(real.value(u"newHKPermission").toString().toStdString());
    const QString us = real.value(u"USPermission").toString();
    // Any other text, and a missing key, falls to the delayed level.
    out->set_usperm(us == u"ALLUS" ? "CONSOLIDATED" : us == u"BASIC" ? "BASIC" : "DELAY");
    out->set_hkfuturesperm(granted("HKFuturesPermission"));
    out->set_usfuturesperm(granted("GlobalFuturesPermission"));
    out->set_sgpfuturesperm(granted("SGPFuturesPermission"));
    out->set_usoptionperm(granted("OptionPermission"));
    out->set_depthbookperms(real.value(u"depthOrderBookPermission").toString().toStdString());
    const QJsonValue cboe = real.value(u"usCodeIndicesPermission");
    // Taken as text "1" or number 1, since toInt() gives 0 for a string. Not granted is an empty
    // text here, unlike the NO_PERMISSION of the flags above. The overnight right below follows
    // the same rule.
    out->set_usindexperm(cboe.toString() == u"1" || cboe.toInt() == 1 ? "CBOE_PERMISSION" : "");
    const QJsonValue night = real.value(u"usNightPermission");
    out->set_usovernightperm(night.toString() == u"1" || night.toInt() == 1 ? "PERMISSION" : "");
}
} // namespace

namespace {

// The counter is shared by the whole process and incremented atomically, so two services never
// draw the same number, even from different threads. The first number is 1, leaving 0 for none
// drawn.
quint64 nextCalendarsSerial()
{
    static std::atomic<quint64> serials{0};
    return ++serials;
}

} // namespace

// Draws a number before any load, so that even the empty calendars of a new service are told apart
// from another's.
EntitlementService::EntitlementService(QObject* parent) : QObject(parent), m_calendarsSerial(nextCalendarsSerial()) {}

// Touches no service state and reports through the returned error field. Permissions are read
// first, and nothing but the error is filled in unless both files hold something.
EntitlementFiles readEntitlementFiles(const QString& dataDir)
{
    EntitlementFiles files;
    const QJsonObject perms = readObject(dataDir + QStringLiteral("/permissions.json"), &files.error);
    if (perms.isEmpty()) {
        // A reading error is kept, as it says more than the message for an empty file.
        if (files.error.isEmpty())
            files.error = QStringLiteral("%1/permissions.json holds nothing").arg(dataDir);
        return files;
    }
    const QJsonObject cal = readObject(dataDir + QStringLiteral("/calendars.json"), &files.error);
    if (cal.isEmpty()) {
        if (files.error.isEmpty())
            files.error = QStringLiteral("%1/calendars.json holds nothing").arg(dataDir);
        return files;
    }
    files.defaults = perms.value(u"default").toObject();
    const QJsonObject members = perms.value(u"members").toObject();
    // A member whose value is not an object gets an empty record and still counts as known, so the
    // default does not apply to it.
    for (auto it = members.begin(); it != members.end(); ++it)
        files.members.insert(it.key(), it.value().toObject());
    const QJsonObject calendars = cal.value(u"calendars").toObject();
    for (auto it = calendars.begin(); it != calendars.end(); ++it) {
        QList<QPair<QString, QString>> days;
        for (const QJsonValue& v : it.value().toArray()) {
            const QJsonArray pair = v.toArray();
            // Entries that are not a pair of day and flag are skipped.
            if (pair.size() == 2)
                days.append({pair.at(0).toString(), pair.at(1).toString()});
        }
        // tradeDays searches by bisection and needs this order. Days written yyyyMMdd sort as text
        // in date order.
        std::sort(days.begin(), days.end());
        files.calendars.insert(it.key(), days);
    }
    return files;
}

bool EntitlementService::load(const QString& dataDir, QString* error)
{
    return load(readEntitlementFiles(dataDir), error);
}

// A failed reading is refused before anything is changed, so the data of an earlier load stays in
// force.
bool EntitlementService::load(EntitlementFiles files, QString* error)
{
    if (!files.error.isEmpty()) {
        *error = files.error;
        return false;
    }
    m_default = std::move(files.defaults);
    // Members and calendars are merged by key: a second load replaces those it names and keeps the
    // others, while the default record is replaced as a whole.
    for (auto it = files.members.cbegin(); it != files.members.cend(); ++it)
        m_members.insert(it.key(), it.value());
    for (auto it = files.calendars.cbegin(); it != files.calendars.cend(); ++it)
        m_calendars.insert(it.key(), it.value());
    // Drawn after the calendars have changed, so whatever was kept under the old number no longer
    // matches.
    m_calendarsSerial = nextCalendarsSerial();
    // The futures' business days count by the same calendars.
    marketcalendars::install(m_calendars);
    return true;
}

// A binding made here wins over the login's. A binding to an empty member counts as none, and the
// login's session table is then asked.
QString EntitlementService::memberForSid(const QString& sid) const
{
    QString member = m_sessions.value(sid);
    if (member.isEmpty() && m_sessionTable)
        member = m_sessionTable->memberOf(sid);
    return member;
}

// Both a session without a member and a member without a record end at the default.
QJsonObject EntitlementService::recordForSid(const QString& sid) const
{
    const QString member = memberForSid(sid);
    return m_members.contains(member) ? m_members.value(member) : m_default;
}

// Works on a copy and replaces top-level keys whole, without merging nested objects. Changes of
// {"real": {"USPermission": "BASIC"}} therefore drop every other entry of "real"; a caller who
// wants to keep them must send the full object. A new member starts from the default as it is now
// and does not follow it later.
void EntitlementService::updateMember(const QString& memberId, const QJsonObject& changes)
{
    QJsonObject record = m_members.contains(memberId) ? m_members.value(memberId) : m_default;
    for (auto it = changes.begin(); it != changes.end(); ++it)
        record.insert(it.key(), it.value());
    m_members.insert(memberId, record);
}

qint64 EntitlementService::nowMs() const
{
    // Zero or a negative value means no fixed moment, so setting 0 hands the time back to the
    // clock.
    if (m_fixedNow > 0)
        return m_fixedNow;
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

QDate EntitlementService::today(const QString& dataType) const
{
    // Calendar types beginning with 2 are dated in New York, all others in Hong Kong, whose time
    // the mainland shares. At 01:00 UTC it is already 09:00 of the new day in Hong Kong but still
    // the evening before in New York.
    const bool us = dataType.startsWith(u'2');
    const QTimeZone zone(us ? "America/New_York" : "Asia/Hong_Kong");
    return QDateTime::fromMSecsSinceEpoch(nowMs(), zone).date();
}

bool EntitlementService::tradeDays(const QString& dataType, const QDate& date, int limit,
                                   QList<QPair<QString, QString>>* out) const
{
    if (!m_calendars.contains(dataType))
        return false;
    const auto& days = m_calendars[dataType];
    const QString key = date.toString(QStringLiteral("yyyyMMdd"));
    // The empty flag sorts before every real one, so the search stops at the entry for date
    // itself, or at the next trading day when date is not one.
    const auto from = std::lower_bound(days.begin(), days.end(), qMakePair(key, QString()));
    const qsizetype at = from - days.begin();
    if (limit < 0) {
        // The days before date, without date itself. With at = 5 and limit = -3, start is 2 and
        // entries 2, 3 and 4 are returned. With at = 1 the start is held at 0 and only one day
        // comes back, so fewer than asked for is a normal result, as it is at the calendar's end.
        const qsizetype start = std::max<qsizetype>(0, at + limit);
        *out = days.mid(start, at - start);
    } else {
        *out = days.mid(at, limit);
    }
    return true;
}

// Asks for the first trading day from date on and compares it with date: for a Saturday the list
// gives a later day, so the answer is false. An unknown calendar or a date past its last day is
// false too.
bool EntitlementService::isTradingDay(const QString& dataType, const QDate& date) const
{
    QList<QPair<QString, QString>> one;
    return tradeDays(dataType, date, 1, &one) && !one.isEmpty()
        && one.first().first == date.toString(QStringLiteral("yyyyMMdd"));
}

namespace {

// The connected sessions of a channel that belong to the member.
QStringList memberSessions(BackendServer& server, int channel, const QString& memberId)
{
    // Finds the service as a child of the server, which is how installEntitlements creates it.
    // Before the installation there is none, and no session is reached.
    const auto* service = server.findChild<EntitlementService*>();
    QStringList out;
    if (!service || memberId.isEmpty())
        return out;
    // Membership is worked out anew for each push, so bindings and logins made since the last one
    // count.
    for (const QString& sid : server.sockets().sessionIds(channel))
        if (service->memberForSid(sid) == memberId)
            out << sid;
    return out;
}

} // namespace

int tellHkLevelTakenOver(BackendServer& server, const QString& memberId, const QString& keptSid,
                         const QString& downPermission)
{
    HqLv2ChangeNotify notify;
    notify.set_downpermission(downPermission.toStdString());
    int reached = 0;
    // An empty keptSid spares nobody, which is what the takeover command uses.
    for (const QString& sid : memberSessions(server, SocketService::Platform, memberId))
        if (sid != keptSid)
            reached += server.sockets().sendPushToSession(sid, HqLv2ChangeNotifyMsgType, &notify, SocketService::Platform);
    return reached;
}

int tellQuoteRightsChanged(BackendServer& server, const QString& memberId)
{
    // The notice carries no data, but a push goes with a payload (the client drops one without).
    const google::protobuf::Empty nothing;
    int reached = 0;
    for (const QString& sid : memberSessions(server, SocketService::Quote, memberId))
        reached += server.sockets().sendPushToSession(sid, HqPermissionChangeNotifyMsgType, &nothing, SocketService::Quote);
    return reached;
}

bool installEntitlements(BackendServer& server, const QString& dataDir, QString* error)
{
    // Reads the files on the calling thread; the other overload takes files that were read
    // beforehand.
    return installEntitlements(server, readEntitlementFiles(dataDir), error);
}

bool installEntitlements(BackendServer& server, EntitlementFiles files, QString* error)
{
    // Owned by the server, since the handlers below keep the bare pointer and
    // tellQuoteRightsChanged finds the service among the server's children.
    auto* service = new EntitlementService(&server);
    service->setSessionTable(&server.sessions());
    // The server time and the trading calendars' today follow the simulated market's clock (set
    // by --clock-time or the control endpoint), like the market's sessions: a client that asks the
    // time then sees the session the market is in.
    service->setClock([&server] {
        // Looked up on each call, so a live market that appears after this installation is still
        // followed.
        const LiveMarket* live = tradequotes::liveMarketOf(server);
        return live ? live->now().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
    });
    // Loading comes before any registration, so a failure leaves no endpoint or route behind.
    if (!service->load(std::move(files), error))
        return false;
    HttpsService& https = server.https();

    https.addSignedEndpoint(QStringLiteral("/hqPermission/aggregation"), [service](const SignedRequest& r) {
        const QJsonObject rec = service->recordForSid(r.sid());
        HttpsService::Answer a;
        a.data = QJsonObject{{QStringLiteral("npuHqStm"), rec.value(u"npuHqStm")},
                             {QStringLiteral("original"), rec.value(u"original")},
                             {QStringLiteral("real"), rec.value(u"real")}};
        return a;
    });
    https.addSignedEndpoint(QStringLiteral("/acl/biz/whiteList/check/batch"), [service](const SignedRequest& r) {
        // "bizWhiteList" answers this endpoint, while the socket request reads the separate
        // "whiteList".
        const QJsonObject biz = service->recordForSid(r.sid()).value(u"bizWhiteList").toObject();
        QJsonArray list;
        for (const QString& t : r.buzz.value(u"bizTypes").toString().split(u',', Qt::SkipEmptyParts)) {
            bool isNumber = false;
            // Types are matched by number, so "1,,x,07" is answered for 1 and 7. A type the record
            // lacks, or one whose value is not a JSON boolean, is answered false.
            const int type = t.trimmed().toInt(&isNumber);
            if (isNumber)
                list.append(QJsonObject{{QStringLiteral("bizType"), type},
                                        {QStringLiteral("bizResult"), biz.value(QString::number(type)).toBool()}});
        }
        HttpsService::Answer a;
        a.data = list;
        return a;
    });
    // First-trade records: one record per type asked for; "createdTime" holds when it was recorded
    // (through /keypoint/save, or for the depth-book trial type 6 in the member's record) and is
    // empty while it is not, which tells the client the disclosure or check is still due.
    https.addSignedEndpoint(QStringLiteral("/keypoint/query"), [service](const SignedRequest& r) {
        QJsonArray list;
        const QJsonValue types = r.buzz.value(u"types");
        // The types come as one number or as comma-separated text; both are brought to text first.
        const QString typeText = types.isDouble() ? QString::number(types.toInt()) : types.toString();
        QStringList seen;
        for (QString type : typeText.split(u',', Qt::SkipEmptyParts)) {
            // Trimmed before the duplicate check, so "6, 6" gives one record.
            type = type.trimmed();
            if (type.isEmpty() || seen.contains(type))
                continue;
            seen << type;
            // A time saved in this session takes precedence over the one in the member's record.
            QString created = service->keypointTime(r.sid(), type);
            if (created.isEmpty() && type == u"6")
                created = service->recordForSid(r.sid()).value(u"depthBookActivatedTime").toString();
            bool numeric = false;
            const int n = type.toInt(&numeric);
            // A numeric type goes back as a JSON number, any other as the text that was sent.
            list.append(QJsonObject{{QStringLiteral("type"), numeric ? QJsonValue(n) : QJsonValue(type)},
                                    {QStringLiteral("createdTime"), created}});
        }
        HttpsService::Answer a;
        a.data = list;
        return a;
    });
    https.addSignedEndpoint(QStringLiteral("/keypoint/save"), [service](const SignedRequest& r) {
        const QJsonValue v = r.buzz.value(u"type");
        // Brought to the same trimmed text as in the query, since that text is the key under which
        // the time is found again.
        const QString type = (v.isDouble() ? QString::number(v.toInt()) : v.toString()).trimmed();
        HttpsService::Answer a;
        if (type.isEmpty()) {
            a.respCode = QStringLiteral("1001");
            a.respMsg = QStringLiteral("类型不能为空");
            return a;
        }
        // Kept per session id, not per member, so another session of the same member does not see
        // it. The time comes from the service's clock in UTC, and saving a type again replaces it.
        service->recordKeypoint(r.sid(), type,
                                QDateTime::fromMSecsSinceEpoch(service->nowMs(), QTimeZone::utc()).toString(Qt::ISODate));
        a.respMsg = QStringLiteral("成功");
        return a;
    });
    https.addSignedEndpoint(QStringLiteral("/app/config/systemCurrentTime"), [service](const SignedRequest&) {
        HttpsService::Answer a;
        // Sent beside the data part, as milliseconds since 1970.
        a.extra.insert(QStringLiteral("systemCurrentTime"), service->nowMs());
        return a;
    });

    SocketService& sockets = server.sockets();
    sockets.registerHandler(MemberIsInWhiteListBatchRequestMsgType, [service](const SocketService::Request& r) {
        SocketService::Answer a;
        const auto request = qv::QVAnyPacking::unpackAs<MemberIsInWhiteListBatchRequest>(r.envelope->payload());
        if (!request) {
            a.code = 1;
            a.message = QStringLiteral("bad white list request");
            return a;
        }
        const QJsonObject wl = service->recordForSid(sidOf(r)).value(u"whiteList").toObject();
        auto answer = std::make_shared<MemberIsInWhiteListBatchResponse>();
        // One result per requested type, in request order and with repeats kept; a type the record
        // lacks gets 0.
        for (const std::string& t : request->biztypes()) {
            BizAccessVo* vo = answer->add_result();
            vo->set_biztype(t);
            vo->set_inwhitelist(wl.value(QString::fromStdString(t)).toInt());
        }
        a.payload = answer;
        return a;
    });
    sockets.registerHandler(HqPublicQueryTradeDateListRequestMsgType, [service](const SocketService::Request& r) {
        SocketService::Answer a;
        const auto request = qv::QVAnyPacking::unpackAs<HqPublicQueryTradeDateListRequest>(r.envelope->payload());
        bool limitOk = false;
        const int limit = request ? QString::fromStdString(request->limit()).toInt(&limitOk) : 0;
        // The limit arrives as text. Zero is refused along with unreadable text, as it gives
        // neither a direction nor a count.
        if (!request || !limitOk || limit == 0) {
            a.code = 1;
            a.message = QStringLiteral("bad trade date request");
            return a;
        }
        const QString dateText = QString::fromStdString(request->tradedate());
        // The CCASS hub's form: a "yyyy-MM-dd" date without data type (Hong Kong's calendar),
        // answered with the date itself counted and "yyyy/MM/dd" entries followed by a blank and
        // the day of the week (1 Monday).
        const bool hubForm = dateText.contains(u'-');
        // Without the hyphenated date an empty data type is passed on as it is and finds no
        // calendar unless one has an empty name.
        const QString dataType = request->datatype().empty() && hubForm ? QStringLiteral("10000")
                                                                        : QString::fromStdString(request->datatype());
        // An empty date means today in the calendar's own zone, not the machine's.
        QDate date = dateText.isEmpty() ? service->today(dataType)
                     : hubForm          ? QDate::fromString(dateText, QStringLiteral("yyyy-MM-dd"))
                                        : QDate::fromString(dateText, QStringLiteral("yyyyMMdd"));
        // tradeDays leaves the date out when looking back, so the search starts a day later. With
        // limit -3 the last of the three days is then the asked date itself, if it is a trading
        // day. Looking forward already includes it.
        if (hubForm && limit < 0)
            date = date.addDays(1);
        QList<QPair<QString, QString>> days;
        // Validity is tested first: an invalid date gives an empty search key, which would match
        // the start of the calendar instead of failing.
        if (!date.isValid() || !service->tradeDays(dataType, date, limit, &days)) {
            a.code = 1;
            a.message = QStringLiteral("unknown calendar or date");
            return a;
        }
        auto answer = std::make_shared<HqPublicQueryTradeDateListResponse>();
        for (const auto& d : days) {
            QString text = d.first;
            if (hubForm) {
                const QDate day = QDate::fromString(d.first, QStringLiteral("yyyyMMdd"));
                // A Friday's entry ends in " 5".
                text = day.toString(QStringLiteral("yyyy/MM/dd")) + u' ' + QString::number(day.dayOfWeek());
            }
            // The two lists run in parallel: the flag at an index belongs to the day at the same
            // index.
            answer->add_data(text.toStdString());
            answer->add_bool_(d.second.toStdString());
        }
        a.payload = answer;
        return a;
    });
    sockets.registerHandler(HqPublicQueryTradeDateRequestMsgType, [service](const SocketService::Request&) {
        auto answer = std::make_shared<HqPublicQueryTradeDateResponse>();
        auto flag = [service](const char* type) {
            const QString t = QString::fromLatin1(type);
            // Each market is tested against its own today. Early on a Saturday in Hong Kong it is
            // still Friday in New York, so the US flag can be "1" while the other two are "0".
            return service->isTradingDay(t, service->today(t)) ? std::string("1") : std::string("0");
        };
        HqTradeDateVo* vo = answer->mutable_data();
        vo->set_istradedatehk(flag("10000"));
        vo->set_istradedateus(flag("20000"));
        vo->set_istradedateashare(flag("30000"));
        SocketService::Answer a;
        a.payload = answer;
        return a;
    });

    // 45: the three markets' trading states and the member's quote entitlements, read afresh on
    // every request so that a change through /entitlement/member shows on the next one.
    sockets.registerHandler(HqPublicQueryTradeStatusRequestMsgType, [service, &server](const SocketService::Request& r) {
        SocketService::Answer a;
        // The request only has to unpack; nothing in it is read.
        if (!qv::QVAnyPacking::unpackAs<HqPublicQueryTradeStatusRequest>(r.envelope->payload())) {
            a.code = 1;
            a.message = QStringLiteral("45 without HqPublicQueryTradeStatusRequest");
            return a;
        }
        auto answer = std::make_shared<HqPublicQuerySimpleResponse>();
        // Without a live market the states stay unset, but the entitlements are still answered.
        if (const LiveMarket* live = tradequotes::liveMarketOf(server)) {
            HqTradeStatusVo* states = answer->mutable_data();
            states->mutable_tradestatushk()->set_code(tradeStatusCodeOf(*live, 0).toStdString());
            states->mutable_tradestatusashare()->set_code(tradeStatusCodeOf(*live, 1).toStdString());
            states->mutable_tradestatusus()->set_code(tradeStatusCodeOf(*live, 2).toStdString());
        }
        // A record without a "real" part gives an empty object, which reads as the delayed US
        // level and no futures or options.
        fillTradeStatusPerms(service->recordForSid(sidOf(r)).value(u"real").toObject(), answer.get());
        a.payload = answer;
        return a;
    });

    ControlService& control = server.control();
    // {"sid", "memberId"}: the session's quote rights are the member's. A known member's session is
    // opened as its login would open it, so that the member stores answer it too.
    control.route("POST", QStringLiteral("/entitlement/session"), [service, &server](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        const QString sid = o.value(u"sid").toString();
        const QString member = o.value(u"memberId").toString();
        if (sid.isEmpty())
            return failure(QStringLiteral("sid missing"));
        // Bound here even for an unknown member, who then gets the default record. An empty
        // memberId undoes an earlier binding in effect, as the lookup falls back to the login's.
        service->bindSession(sid, member);
        // Only a member with an account is opened, and a session that already belongs to a login
        // keeps its member there.
        if (!member.isEmpty() && server.accounts().findByMember(member) && server.sessions().memberOf(sid).isEmpty())
            server.sessions().bind(sid, member);
        return ok();
    });
    control.route("POST", QStringLiteral("/entitlement/member"), [service, &server](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        const QString member = o.value(u"memberId").toString();
        if (member.isEmpty() || !o.value(u"changes").isObject())
            return failure(QStringLiteral("memberId and changes required"));
        // The record must change before the push, because the clients answer the notice by asking
        // for their rights again.
        service->updateMember(member, o.value(u"changes").toObject());
        const int told = tellQuoteRightsChanged(server, member);
        return ok({{QStringLiteral("told"), told}});
    });
    // Another client of the member took its real-time Hong Kong level: this back end's clients of
    // the member fall back to the basic market price.
    control.route("POST", QStringLiteral("/entitlement/hk-takeover"), [service, &server](const QHttpServerRequest& r) {
        const QString member = ControlService::body(r).value(u"memberId").toString();
        if (member.isEmpty())
            return failure(QStringLiteral("memberId required"));
        // The whole "real" object is copied and only the Hong Kong level changed, since
        // updateMember replaces the object entirely and the member's other rights would be lost
        // otherwise.
        QJsonObject real = service->recordForMember(member).value(u"real").toObject();
        real.insert(QStringLiteral("newHKPermission"), QStringLiteral("BMP"));
        service->updateMember(member, {{QStringLiteral("real"), real}});
        // No session is spared: the client that took the level is not one of this server's.
        const int told = tellHkLevelTakenOver(server, member, QString());
        return ok({{QStringLiteral("told"), told}});
    });
    control.route("POST", QStringLiteral("/entitlement/clock"), [service](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        // A missing or non-numeric "ms" reads as 0 and releases the fixed moment. The trading
        // states do not follow this setting, as they read the live market's clock directly.
        service->setFixedNow(qint64(o.value(u"ms").toDouble()));
        // Returns the time now in force, which after a release is the running clock's.
        return ok({{QStringLiteral("now"), service->nowMs()}});
    });
    return true;
}

} // namespace backend
