#pragma once

#include "core/base/QVNotificationCenter.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

struct QVShellHooks;
class QVAlertView;
class QVBMPSwitchHandle;
class QVDragWindow;
class QVSureAlertVC;

// Keeps the client's Hong Kong quote level (LV2, LV1 or the delayed BMP) in step with the
// server: the level query at each platform init (request 8), the take-over push (5) and the
// permission-change push (39). Once per login it offers a customer with a securities account who
// only has the delayed price to switch to real time; a take-over elsewhere is announced. Both
// prompts share one small alert window over the main window. Owned by the shell; main thread.
class QVQuoteLevelAlerts : public QObject {
    Q_OBJECT
public:
    static constexpr int kOfferDelayMs = 3500;
    static constexpr int kNoticeDelayMs = 10;
    // The Hong Kong level bit of the permission mask.
    static constexpr int kHkLevelBit = 1;

    struct Services {
        // Runs fn after ms milliseconds on the main thread.
        std::function<void(int ms, std::function<void()> fn)> schedule;
        // Asks for real-time Hong Kong quotes (the switch check with its own prompts); by
        // default the switch handler's Hong Kong request.
        std::function<void()> switchToRealTime;
    };

    explicit QVQuoteLevelAlerts(const QVShellHooks& hooks, QObject* parent = nullptr);
    ~QVQuoteLevelAlerts() override;

    Services& services() { return m_services; }
    void addObservers();

    bool firstCheckBMPState() const { return m_firstCheckBMPState; }
    // The content was torn down: the next level answer is again the first of a login.
    void resetForNextLogin() { m_firstCheckBMPState = true; }

    void reqQueryBMPState();
    void queryBMPStateCallback(const QVNotification& notification);
    void showAlertForSwithToLv2();
    void showBMPAlertWindow(const QString& text);
    void kickedOutLev2Notify(const QVNotification& notification);
    void hqPermissionSwitch(const QVNotification& notification);
    void hqPermissionChangedNotify();

    // Created on first use.
    QVDragWindow* bmpAlertWc();
    QVAlertView* lv2SwithAlert();
    QVSureAlertVC* sureAlertVc();
    // The real-time switch behind the offer's confirm button.
    QVBMPSwitchHandle* bmpSwitchHandle();
    bool hasAlertWindow() const;

private:
    // The level the server told of by itself (told) or answered to the level question.
    void setLevel(const QString& level, bool told);
    void present(QWidget* content, const QSize& size);
    QWidget* parentWindow() const;

    const QVShellHooks& m_hooks;
    Services m_services;
    bool m_firstCheckBMPState = true;
    // The permission's told-level count when the level question last went out.
    quint64 m_levelAskedAt = 0;
    QPointer<QVDragWindow> m_window;
    QPointer<QVAlertView> m_offer;
    QPointer<QVSureAlertVC> m_notice;
    QVBMPSwitchHandle* m_switchHandle = nullptr; // child
    QWidget* m_shown = nullptr;
};
