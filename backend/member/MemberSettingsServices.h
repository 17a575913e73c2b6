#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace backend {

class BackendServer;
class MemberServices;

// The settings side of the member service: writing one member preference on the platform
// connection (request 83, into the store that request 84 and the HTTPS preference calls read),
// the member's security notification option (116 set, 117 get) and the condition-order quantity
// rules (171 set, 172 get), the stock alerts' delivery settings (109 set, 110 get: tool tip, sound,
// phone notice, each "1" on or "0" off). Everything is kept per member (the session table's member
// key) and answered as stored. Control: POST /member/settings seeds or reads the option, the rules
// and the alert settings,
// POST /member/prefs/read reads the preference store of a session.
class MemberSettingsServices : public QObject {
    Q_OBJECT
public:
    MemberSettingsServices(BackendServer& server, MemberServices& prefs, QObject* parent);

    struct CondConfig {
        int dynamicAsk = 0;
        int dynamicSell = 0;
        int dynamicSellProfitLoss = 0;
    };
    // What a member who never chose gets: every way of telling on.
    struct AlertSettings {
        QString isTooltip = QStringLiteral("1");
        QString isSound = QStringLiteral("1");
        QString isAppRemind = QStringLiteral("1");
    };

private:
    void registerSockets();
    void registerControl();
    QString memberKey(const QString& sid) const;

    BackendServer& m_server;
    MemberServices& m_prefs;
    QHash<QString, int> m_notifyOption;        // member key -> option (3 when never set)
    QHash<QString, CondConfig> m_condConfig;   // member key -> rules
    QHash<QString, AlertSettings> m_alertSettings; // member key -> alert delivery
};

} // namespace backend
