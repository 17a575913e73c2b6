#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QJsonValue;
class QProgressBar;
class QVUpdateWC;
class QWidget;

// Whether a newer client is offered, and the show rule of the update window that the start-up
// prompt shares. A user's check (the main window's menu, the About window) shows the checking
// alert while "/app/config/update-check" runs, then the update window or a result alert; a second
// check while one runs is ignored, also after "取消" ended the checking alert. A silent check
// shows nothing but the update window. Owned by the application delegate; main thread (the HTTP
// client answers there, so the request needs no worker of its own).
class QVUpdateChecker : public QObject {
    Q_OBJECT
public:
    static inline const QString kPath = QStringLiteral("/app/config/update-check");
    static constexpr int kOutcomeDelayMs = 400;

    struct Hooks {
        // The build that updates through the application store.
        std::function<bool()> isMacStore;
        // The application's current window (the login window while nobody is logged in).
        std::function<QWidget*()> currentWindow;
        // The request; the signed POST of the HTTP client until set.
        std::function<void(std::function<void(const QJsonValue&)> answered, std::function<void()> failed)> request;
        // The application's short version string.
        std::function<QString()> version;
    };

    explicit QVUpdateChecker(QObject* parent = nullptr);
    ~QVUpdateChecker() override;
    Hooks& hooks() { return m_hooks; }

    // The user's check: ignored while a check runs.
    void handleCheckUpdate();
    // The same request without alerts, unless one runs.
    void autoCheckUpdate();

    // The show rule: nothing for a silent check of a version the user silenced (while the
    // configuration allows silencing), nothing in the store build, nothing without an update.
    static bool shouldShowUpdate(bool userStarted, bool isMacStore);
    // Applies the show rule and, when it holds, shows the window for the configuration's offer.
    static bool showUpdateTipsWin(QVUpdateWC& window, bool userStarted, bool isMacStore, QWidget* current);

    bool isChecking() const { return m_isChecking; }
    bool isHandle() const { return m_isHandle; }
    QVUpdateWC* updateWc() const { return m_updateWc.get(); }
    QMessageBox* checkingAlert() const;
    QMessageBox* resultAlert() const;

private:
    void reqCheckUpdate();
    void answered(const QJsonValue& answer);
    void failed();
    void resetCheckingState();
    void openCheckingAlert();
    void closeCheckingAlert();
    void showResultAlert(const QString& message, const QString& information);
    QMessageBox* alertWithMsg(const QString& message, const QString& information);
    bool isMacStore() const;
    QWidget* currentWindow() const;

    Hooks m_hooks;
    bool m_isChecking = false;
    bool m_isHandle = false;
    QPointer<QMessageBox> m_alertChecking;
    QPointer<QProgressBar> m_progressChecking;
    QPointer<QMessageBox> m_alertCheckFinished;
    std::unique_ptr<QVUpdateWC> m_updateWc;
};
