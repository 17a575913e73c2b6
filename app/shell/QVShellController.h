#pragma once

#include "app/shell/QVShellHooks.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QVLoginStateController;
class QVMainTimer;
class QVPlatformQueries;
class QVQuoteLevelAlerts;
class QVScreenLockMonitor;
class QVSocketInitHandler;
class QVStockAlertNotices;
class QVTradePushHandler;
class QVUserMemberQueries;
class QVUserNotificationCenter;

// The shell's share of the main window's duties that do not draw anything: the login-state
// transitions, the socket init handling, the 3-second main timer, the quote-level alerts, the
// trade pushes and the desktop notices. It owns one of each, wires each to the program's real
// services and reaches the main window only through hooks(), which the main window controller
// fills. The application delegate owns the one instance; main thread only.
class QVShellController : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The desktop notices (default: the desktop's notification service when one answers on
        // the session bus, else the in-process centre).
        std::function<QVUserNotificationCenter*(QObject* parent)> makeNotificationCenter;
        // The screen-lock source (default: the desktop buses).
        std::function<QVScreenLockMonitor*(QObject* parent)> makeScreenLockMonitor;
    };

    QVShellController();
    explicit QVShellController(Options options);
    ~QVShellController() override;

    QVShellHooks& hooks() { return m_hooks; }

    // Whether the main window content is set up: the socket manager delivers replies and pushes
    // only then. Set before the sockets of a login connect, cleared by the content teardown.
    bool initialState() const { return m_initialState; }
    void setInitialState(bool on) { m_initialState = on; }

    // Registers every observer (called once at launch).
    void start();
    // A login's main window set-up begins (before its sockets can answer): replies and pushes are
    // delivered from now on and the trade push handlers are registered for this login.
    void mainWindowWillSetUp();
    // The main window content was torn down (logout, theme switch).
    void contentTornDown();

    QVLoginStateController& loginState() { return *m_loginState; }
    QVSocketInitHandler& socketInit() { return *m_socketInit; }
    QVMainTimer& mainTimer() { return *m_timer; }
    QVPlatformQueries& platformQueries() { return *m_queries; }
    QVQuoteLevelAlerts& quoteLevelAlerts() { return *m_quoteLevel; }
    QVTradePushHandler& tradePushes() { return *m_tradePushes; }
    QVStockAlertNotices& stockAlertNotices() { return *m_stockAlerts; }
    QVUserNotificationCenter& notificationCenter() { return *m_notices; }
    QVScreenLockMonitor* screenLockMonitor() const { return m_screenLock; }

    // The trade-unlock check of a platform init: locks trading on the client when the server no
    // longer holds it unlocked.
    void queryDealLoginState();
    // The hourly and first-quote-init reference queries.
    void cycleQueryInfo();

private:
    void wireTimer();
    void wireInitWork();
    void wireLoginState();

    Options m_options;
    QVShellHooks m_hooks;
    bool m_initialState = false;
    bool m_started = false;
    bool m_tradePushesRegistered = false;
    std::unique_ptr<QVUserMemberQueries> m_memberQueries;
    QVMainTimer* m_timer = nullptr;                 // child
    QVSocketInitHandler* m_socketInit = nullptr;    // child
    QVLoginStateController* m_loginState = nullptr; // child
    QVPlatformQueries* m_queries = nullptr;         // child
    QVUserNotificationCenter* m_notices = nullptr;  // child
    QVQuoteLevelAlerts* m_quoteLevel = nullptr;     // child
    QVTradePushHandler* m_tradePushes = nullptr;    // child
    QVStockAlertNotices* m_stockAlerts = nullptr;   // child
    QVScreenLockMonitor* m_screenLock = nullptr;    // child
};
