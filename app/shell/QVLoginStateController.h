#pragma once

#include "core/base/QVNotificationCenter.h"
#include "data/session/QVReloginSecret.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

struct QVShellHooks;
class QVMainTimer;
class QVScreenLockMonitor;
class QVTokenOverTimeHandler;

// The program's login-state transitions: logout, the automatic re-login after a session time-out
// (through the re-login throttle), the kick-out when the account logs in on another computer,
// screen lock and unlock, and termination. They tear down or rebuild what a login set up: push
// subscriptions, the three connections, the session, the user database, the server clock, the
// main timer, HTTP cookies and the main window content. Owned by the shell; main thread only.
class QVLoginStateController : public QObject {
    Q_OBJECT
public:
    static constexpr int kUnlockRebuildDelayMs = 1500;
    // Kick-out alert answers.
    enum KickAnswer { KickRelogin = 0, KickCancel = 1 };

    struct Services {
        // Logs in again (the login window's re-login with the session's kept secret).
        std::function<void(QVReloginSecret secret)> relogin;
        // The login window forgets the typed password.
        std::function<void()> didLogout;
        // Runs the kick-out alert modally and answers which button closed it.
        std::function<KickAnswer()> runKickedAlert;
        // Runs fn after ms milliseconds on the main thread.
        std::function<void(int ms, std::function<void()> fn)> schedule;
        // The crash guard writes its cached records (termination).
        std::function<void()> saveCrashGuardRecords;
        // Removes every notice this program delivered (termination).
        std::function<void()> removeAllDeliveredNotifications;
        // The main window content was torn down (the shell resets its per-login state).
        std::function<void()> contentTornDown;
        // The reachability status: -1 unknown, 0 not reachable, 1 and 2 reachable.
        std::function<int()> networkStatus;
        // Asks for the server time again (unlock).
        std::function<void()> reqForSystemTime;
    };

    QVLoginStateController(const QVShellHooks& hooks, QVMainTimer& timer, QObject* parent = nullptr);
    ~QVLoginStateController() override;

    Services& services() { return m_services; }

    // Registers the time-out and kick-out observers (once).
    void addLoginTimeOutKckedNotify();
    // Watches a screen-lock source (the monitor stays owned by the caller).
    void watchScreenLock(QVScreenLockMonitor* monitor);

    void exitLoginState();
    void relogin();
    QVTokenOverTimeHandler& sidOverTimeHandler();
    void loginOverTimeNew();
    void loginKicked();
    void screenIsLocked();
    void screenIsUnlocked();
    void unSubscribeResultCallback(const QVNotification& notification);
    void applicationWillTerminate();

    // The kick-out alert of the program (a modal message box; Return re-logs in, Escape cancels).
    static KickAnswer runKickedAlertBox();

private:
    void relogin(QVReloginSecret secret);
    bool reachable() const;

    const QVShellHooks& m_hooks;
    QVMainTimer& m_timer;
    Services m_services;
    std::unique_ptr<QVTokenOverTimeHandler> m_sidOverTimeHandler;
    bool m_registered = false;
    // Moves on at every lock, logout and re-login: a rebuild scheduled by an earlier unlock is
    // then out of date and does nothing.
    quint64 m_unlockGeneration = 0;
};
