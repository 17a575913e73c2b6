#include "backend/push/MarketOpenNotices.h"

#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/market/LiveMarket.h"
#include "backend/push/LivePushService.h"
#include "backend/socket/SocketService.h"
#include "core/socket/SocketFrameCodec.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace backend {

namespace {

// The markets of the live market and the open type each announces.
struct MarketOpenType {
    int market;
    const char* type;
};
constexpr MarketOpenType kMarketOpenTypes[] = {{0, "1"}, {2, "2"}, {1, "3"}};

} // namespace

MarketOpenNotices::MarketOpenNotices(BackendServer& server, LiveMarket& live)
    : QObject(&server), m_server(server), m_live(live)
{
    connect(&server.sockets(), &SocketService::clientConnected, this, [this](int channel, QTcpSocket* socket) {
        if (channel == SocketService::Platform && socket)
            m_clients << QPointer<QTcpSocket>(socket);
    });
    m_timer.setInterval(250);
    connect(&m_timer, &QTimer::timeout, this, [this] { check(); });

    ControlService& control = server.control();
    control.route("GET", QStringLiteral("/market/open-notices"), [this](const QHttpServerRequest&) {
        return HttpReply::json({{QStringLiteral("notices"), m_sent},
                                {QStringLiteral("now"), m_live.now().toString(Qt::ISODateWithMs)}});
    });
    control.route("POST", QStringLiteral("/market/open-notice"), [this](const QHttpServerRequest& r) {
        const QString type = ControlService::body(r).value(u"type").toString();
        if (type.isEmpty())
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("type missing")}}, 400);
        announce(type, QString());
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
}

bool MarketOpenNotices::openedBy(int market, const QDateTime& at) const
{
    const QTimeZone zone = LiveMarket::zoneOf(market);
    const QDateTime local = at.toTimeZone(zone);
    const int minutes = local.time().hour() * 60 + local.time().minute();
    for (int m = 0; m <= minutes; ++m)
        if (m_live.sessionOf(market, QDateTime(local.date(), QTime(m / 60, m % 60), zone)) == LiveSession::Regular)
            return true;
    return false;
}

void MarketOpenNotices::check()
{
    for (const MarketOpenType& o : kMarketOpenTypes) {
        const bool regular = m_live.sessionOf(o.market) == LiveSession::Regular;
        // The regular sessions open and close on one date of the market's own zone.
        const QString day = m_live.now().toTimeZone(LiveMarket::zoneOf(o.market)).date().toString(Qt::ISODate);
        // A market that had traded that day by the clock's start opened before the back end
        // started (or the clock was set past its opening). One that opened while the start
        // replayed the day (its clock runs meanwhile) is told at the first look.
        const int session = int(m_live.sessionOf(o.market));
        const QDateTime started = m_live.clockSetAt().toTimeZone(LiveMarket::zoneOf(o.market));
        if (!m_looked)
            m_session.insert(o.market, int(m_live.sessionOf(o.market, started)));
        const bool sessionChanged = m_session.value(o.market) != session;
        if (!m_looked && started.date().toString(Qt::ISODate) == day && openedBy(o.market, started))
            m_announcedDay.insert(o.market, day);
        if (regular && !m_regular.value(o.market) && m_announcedDay.value(o.market) != day) {
            m_announcedDay.insert(o.market, day);
            announce(QString::fromLatin1(o.type), day);
        } else if (o.market == 2 && sessionChanged) {
            // The US sessions follow each other all day and night: each change is told, so that
            // the terminal's current session (after-hours until 20:00, overnight after) follows.
            announce(QString::fromLatin1(o.type), day);
        }
        m_regular.insert(o.market, regular);
        m_session.insert(o.market, session);
    }
    // Hong Kong's trading day takes its first orders at 09:00 and ends them with the closing
    // auction: at both its quotes and books change all at once (the day's figures cleared, the
    // books collecting or emptied), and the terminal asks its screens' data again on the
    // market's open type, as at the opening.
    // The first look compares with the clock's start: a moment passed while the start replayed
    // the day is told then, one passed before the start is not.
    if (!m_looked)
        m_hkOrdersStood = LiveMarket::hkOrdersStand(m_live.clockSetAt());
    const bool hkOrders = LiveMarket::hkOrdersStand(m_live.now());
    if (hkOrders != m_hkOrdersStood)
        announce(QStringLiteral("1"), m_live.now().toTimeZone(LiveMarket::zoneOf(0)).date().toString(Qt::ISODate));
    m_hkOrdersStood = hkOrders;
    m_looked = true;
}

void MarketOpenNotices::announce(const QString& type, const QString& tradingDay)
{
    ToQueryBasicNotify basic;
    basic.set_data(type.toStdString());
    PBNotify notify;
    notify.set_notifymsgtype(ToQueryBasicMsgType);
    notify.set_notifytime(quint64(QDateTime::currentMSecsSinceEpoch()));
    qv::QVAnyPacking::pack(basic, notify.mutable_payload());
    const QByteArray frame =
        qv::socketframe::buildFrame(qv::socketframe::kPush, QByteArray::fromStdString(notify.SerializeAsString()), true);
    int sent = 0;
    m_clients.removeIf([](const QPointer<QTcpSocket>& s) { return !s || s->state() != QAbstractSocket::ConnectedState; });
    for (const QPointer<QTcpSocket>& socket : std::as_const(m_clients)) {
        socket->write(frame);
        ++sent;
    }
    m_sent.append(QJsonObject{{QStringLiteral("type"), type},
                              {QStringLiteral("tradingDay"), tradingDay},
                              {QStringLiteral("connections"), sent},
                              {QStringLiteral("at"), m_live.now().toString(Qt::ISODateWithMs)}});
}

void installMarketOpenNotices(BackendServer& server)
{
    if (auto* push = server.findChild<LivePushService*>()) {
        auto* notices = new MarketOpenNotices(server, push->live());
        // The first look comes once the live market has set its clock and replayed the day.
        push->whenReady(notices, [notices] {
            notices->check();
            notices->startWatching();
        });
    }
}

} // namespace backend
