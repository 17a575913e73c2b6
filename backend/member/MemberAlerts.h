#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTcpSocket>

namespace backend {

class BackendServer;
class LiveMarket;
struct LiveQuote;

// The members' stock alerts on the platform connection: 104 sets new alerts, 105 lists them
// (of one security or all), 112 changes, 106 deletes, 107 answers a security's mark ("1" while a
// switched-on alert watches it). Every live step evaluates the switched-on alerts of every kind
// (price, daily and five-minute moves, turnover rate, volume, amount, best bid and ask and their
// sizes, the option kinds from the chains, announcements from the served notices); the regular
// session always, the extended sessions with remindPeriodFlag, the US overnight session with
// nightTradeFlag. A firing pushes notify 15 to the member's platform connections; an alert of
// frequency 1 then switches off, one of frequency 2 fires once a trading day, one of frequency 3
// each time its condition starts to hold again. The demo members start with a few alerts.
// Control:
//   GET  /alerts?member=M   the member's alerts and the pushes sent
class MemberAlerts : public QObject {
    Q_OBJECT
public:
    explicit MemberAlerts(BackendServer& server);

    struct Alert {
        qint64 id = 0;
        QString member, code, name, exchangeType, dataType;
        int remindType = 1;
        QString value;
        int freq = 1;
        int status = 1;
        int periodFlag = 0;
        int nightFlag = 0;
        // Evaluation state.
        bool holding = false;
        QDate firedDay;
        qint64 lastNewsId = 0;
        QString newsUrl; // the announcement an announcement alert reports
        int fired = 0;
    };

    void attach(LiveMarket& live);
    // One evaluation of every switched-on alert (every live step runs it).
    void evaluate();
    QString memberOfSid(const QString& sid) const;

private:
    void registerHandlers();
    void seed(const QString& member);
    bool conditionHolds(Alert& a, const LiveQuote& q, double price, double* shown);
    void fire(Alert& a, double shown);
    void noteConnection(QTcpSocket* socket, const QString& member);

    BackendServer& m_server;
    LiveMarket* m_live = nullptr;
    QList<Alert> m_alerts;
    QSet<QString> m_seeded;
    qint64 m_nextId = 1001;
    QHash<QTcpSocket*, QString> m_connections; // platform connection -> member
    int m_pushes = 0;
};

void installMemberAlerts(BackendServer& server);

} // namespace backend
