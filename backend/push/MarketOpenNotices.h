#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace backend {

class BackendServer;
class LiveMarket;

// The opening notices of the platform connection: when a market's first regular session of a
// trading day opens on the live market's clock, every platform connection gets notify 1
// (ToQueryBasicNotify) with the market's open type as its text: "1" Hong Kong, "2" US, "3"
// A-shares. Screens ask their data again on it. A market already open when the back end starts
// is not announced for that day; the lunch break's end is no opening. The US open type also goes
// out when the US session changes (pre-market, regular, after-hours, overnight, closed): the
// terminal asks the current session again on it, and the Hong Kong one when its day of orders
// begins (09:00) and ends (the closing auction's end). Control:
//   GET  /market/open-notices          the notices sent, {"notices": [{"type", "tradingDay",
//                                      "connections"}], "now": the market clock}
//   POST /market/open-notice {"type"}  sends one now
class MarketOpenNotices : public QObject {
    Q_OBJECT
public:
    MarketOpenNotices(BackendServer& server, LiveMarket& live);

    // Looks at the three markets' sessions (the timer does, four times a second).
    void check();
    // From now on check() four times a second.
    void startWatching() { m_timer.start(); }
    void announce(const QString& type, const QString& tradingDay);

private:
    // Whether the market had a regular session on the date of the moment, up to that moment.
    bool openedBy(int market, const QDateTime& at) const;

    BackendServer& m_server;
    LiveMarket& m_live;
    QTimer m_timer;
    QList<QPointer<QTcpSocket>> m_clients;
    QHash<int, bool> m_regular;           // market -> in its regular session at the last look
    QHash<int, QString> m_announcedDay;   // market -> the trading day whose opening was announced
    QHash<int, int> m_session;            // market -> its session (LiveSession) at the last look
    bool m_looked = false;
    bool m_hkOrdersStood = false; // Hong Kong's day of orders at the last look (hkOrdersStand)
    QJsonArray m_sent;
};

// Installs the notices (after the live market).
void installMarketOpenNotices(BackendServer& server);

} // namespace backend
