#pragma once

#include "app/QVLoginWindowSeam.h"
#include "app/shell/QVShellController.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QVAboutWinCtr;
class QVAppMiniWindowCtr;
class QVMainWindowCtr;
class QVSecurityMasterRefresh;
class QVUpdateChecker;
class QVUpdateWC;
class QVUserMemberQueries;
class QWidget;

// The application's road from launch to the first window: the launch sequence in its fixed order,
// the remote configuration request and what follows its answer (node lists, security master
// refresh, current window, update offer, cookies), reachability watching, the one-second fallback
// that shows the login window when the configuration is late, the crash guard with its pending
// reports, and the About window. main() owns the one instance; main thread only.
class QVAppDelegate : public QObject {
    Q_OBJECT
public:
    // What tests replace. The defaults are the program's own.
    struct Options {
        // Start the platform's reachability watcher (tests post the change notification instead).
        bool monitorReachability = true;
        // Runs fn after ms milliseconds on the main thread (the one-second fallback).
        std::function<void(int ms, std::function<void()> fn)> schedule;
        // Makes the login window (qv::makeLoginWindow when empty).
        QVLoginWindowFactory loginWindowFactory;
        // Switch the crash guard on and upload its pending reports.
        bool enableCrashGuard = true;
        // The app-store build hides the update offer and the About window's update button.
        std::function<bool()> isMacStore;
        // The login-state transitions, init handling, timer and notices (their desktop back ends).
        QVShellController::Options shell;
    };

    static inline const QString kPreferenceAccountDictKey = QStringLiteral("QVPreferenceAccountDict");
    static inline const QString kDisableCrashLogKey = QStringLiteral("DisableCrashLog");
    static inline const QString kUpdateNotifyKey = QStringLiteral("QVUpdateNotifyKey");
    static constexpr int kFallbackDelayMs = 1000;
    // The longest wait at quit for the upload of unsent hot-key edits.
    static constexpr int kShortcutUploadWaitMs = 3000;

    QVAppDelegate();
    explicit QVAppDelegate(Options options);
    ~QVAppDelegate() override;

    void applicationDidFinishLaunching();
    void applicationWillTerminate();
    // The dock re-open of the original: brings the current window to the front.
    bool applicationShouldHandleReopen();

    // ---- Start-up ----
    void setUpWindow();
    // The main window's mini-window hooks, served by the mini window of the login.
    void installMiniWindowHooks();
    QVAppMiniWindowCtr* miniWindowCtr();
    QVAppMiniWindowCtr* miniWindow() const { return m_miniWindow.get(); }
    void requestConfigInfo();
    void starMonitorLocalNetworkState();
    // A reachability change (-1 unknown, 0 not reachable, 1 wide-area, 2 Wi-Fi).
    void localNetworkStatusChanged(int status);
    // The login window when nobody is logged in, else the main window.
    QWidget* currentWindow();
    void showCurrentWindow();
    QVLoginWindowHandle* loginWc();
    // The login window's hand-over: the main window to the front, or closed after a failed login.
    void showMainWindow();
    void closeMainWindow();
    // A failed or timed-out login: closes the main window and releases its content.
    void releaseMainWindow();
    // The member login's hand-over to the main window: its set-up, then the post-login queries.
    void setUpMainWindowForLogin();
    void handleLoginSuccessAction();

    // ---- Update offer ----
    void checkUpdate();
    void handleCheckUpdate();
    QVUpdateWC* updateWc() const { return m_updateWc.get(); }
    // The user's update check (the About window's button, the main window's menu), made on first use.
    QVUpdateChecker& updateChecker();

    // ---- Crash guard ----
    void qv_enableAvoudCrash();

    // ---- About ----
    void showAboutUsWndCtr();
    QVAboutWinCtr* aboutUsWc() const { return m_aboutUsWc.get(); }

    QVMainWindowCtr* mainWindow() const { return m_mainWindow.get(); }
    QVShellController& shell() { return *m_shell; }
    // The logout action (menu, kick-out alert, termination).
    void exitLoginState();
    // The shell's one set of member queries (configuration maintenance windows, trade flags, to-do).
    QVUserMemberQueries* memberQueries();
    QVSecurityMasterRefresh& masterRefresh() { return *m_masterRefresh; }

    // The steps the launch sequence and the configuration answer ran, in order (also logged).
    QStringList launchSteps() const { return m_steps; }
    bool isRequestingConfig() const { return m_isRequestingConfig; }
    bool reqConfigSucess() const { return m_reqConfigSucess; }

signals:
    // A successful configuration answer was handled (after the window and the update offer).
    void configApplied();

private:
    void step(const QString& name);
    void configAnswered(bool success);
    bool isMacStore() const;

    void wireShell();

    Options m_options;
    std::unique_ptr<QVShellController> m_shell;
    std::unique_ptr<QVMainWindowCtr> m_mainWindow;
    // The mini window of the current login (made on its first opening, dropped at teardown).
    std::unique_ptr<QVAppMiniWindowCtr> m_miniWindow;
    std::unique_ptr<QVLoginWindowHandle> m_loginWc;
    std::unique_ptr<QVUpdateWC> m_updateWc;
    std::unique_ptr<QVUpdateChecker> m_updateChecker;
    std::unique_ptr<QVAboutWinCtr> m_aboutUsWc;
    std::unique_ptr<QVUserMemberQueries> m_memberQueries;
    QVSecurityMasterRefresh* m_masterRefresh = nullptr; // child
    QStringList m_steps;
    bool m_isRequestingConfig = false;
    bool m_reqConfigSucess = false;
    bool m_launched = false;
};
