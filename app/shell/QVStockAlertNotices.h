#pragma once

#include "app/shell/QVUserNotificationCenter.h"
#include "core/base/QVNotificationCenter.h"

#include <QDateTime>
#include <QObject>

#include <functional>

struct QVShellHooks;
class DelayTimeModel;
class StockRemindNotify;

// The desktop notices of stock alerts (push 15) and message-centre messages (push 35), the
// throttled alert-list refresh signal, and what a click on any of the program's notices does:
// open the stock, the fast trade window on the chosen side, the announcement, the message
// centre, or the trade tab's order list. Owned by the shell; main thread only.
class QVStockAlertNotices : public QObject {
    Q_OBJECT
public:
    static inline const QString kStockWarningPush = QStringLiteral("KStockWarningPushNotification");
    static inline const QString kWarningTypeKey = QStringLiteral("QVSetterWarningTypeKey");
    static constexpr int kMessageReloadDelayMs = 2000;

    struct Services {
        std::function<QVariant(const QString& key)> preference;
        // Runs fn after ms milliseconds on the main thread.
        std::function<void(int ms, std::function<void()> fn)> schedule;
        // The unread-count query of the message centre.
        std::function<void()> queryUnreadMsgCount;
        std::function<QDateTime()> clock;
    };

    QVStockAlertNotices(const QVShellHooks& hooks, QVUserNotificationCenter& notices, QObject* parent = nullptr);
    ~QVStockAlertNotices() override;

    Services& services() { return m_services; }
    void addObservers();

    void stockWarningNotify(const QVNotification& n);
    void sendStockWarningUserNotice(const StockRemindNotify& alert);
    void postStockWarmingNoty();
    void reloadMessageWC();
    void receivePublicationMsg(const QVNotification& n);
    void didActivateNotification(const QVUserNotice& notice, const QVNoticeActivation& activation);
    void handleTradeOrdersStateNoticeAction(const QVUserNotice& notice, const QVNoticeActivation& activation);
    void handleStockWarningNoticeAction(const QVUserNotice& notice, const QVNoticeActivation& activation);
    void showPublicNoticeMessge();

    // "yyyyMMdd" + "HHmmss" rewritten as "yyyy-MM-dd HH:mm:ss" (empty when unreadable).
    static QString noticeTitle(const QString& sendDate, const QString& sendTime);

    DelayTimeModel& stockWaDelayModel();

private:
    void refreshMessageCenter(bool reload);

    const QVShellHooks& m_hooks;
    QVUserNotificationCenter& m_notices;
    Services m_services;
    DelayTimeModel* m_delay = nullptr;
};
