#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace backend {

class BackendServer;

// The member's message centre as far as the terminal's main window uses it: the unread counts
// per message category (request 11 on the platform connection), kept per member, and the avatar
// pictures the member login names ("/static/avatar/<member>.png", made here as small PNGs and
// served once a login has named them).
// Control: POST /member/unread {"member": id, "sys": n, "personal": n, "stockDeliverRemind": n,
// "stockRemind": n, "RiskRemind": n} sets a member's counts (missing categories become 0).
class MessageCentre : public QObject {
    Q_OBJECT
public:
    explicit MessageCentre(BackendServer& server);

    struct Counts {
        int sys = 0;
        int personal = 0;
        int stockDeliverRemind = 0;
        int stockRemind = 0;
        int riskRemind = 0;
    };

    static QString avatarPath(const QString& memberId);
    // The avatar address of a member, served from now on.
    static QString serveAvatar(BackendServer& server, const QString& memberId);
    // A width x width PNG: a filled disc in the member's colour on a light ground.
    static QByteArray avatarPng(const QString& memberId, int width = 64);

private:
    BackendServer& m_server;
    QHash<QString, Counts> m_counts; // member -> counts
};

} // namespace backend
