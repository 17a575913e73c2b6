#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

struct QVShellHooks;

// The 3-second heartbeat of the user interface. Each tick refreshes what the user can see and,
// on multiples of the tick count, runs the slower periodic jobs (unread messages, US overnight
// list, security-master check, hourly reference queries, server-node poll). It also locks an
// unlocked trading account that was left idle for longer than the account's limit. Created by
// the first platform init, paused at logout and re-login, never recreated. Owned by the shell;
// main thread only.
class QVMainTimer : public QObject {
    Q_OBJECT
public:
    static constexpr double kPeriodSeconds = 3.0;
    // "yyyy/MM/dd HH:mm:ss", local time.
    static inline const QString kTimeNodeFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");

    // The periodic jobs due at a tick count (the count after the tick's increment).
    struct DueJobs {
        bool unreadMessages = false;   // every 20 ticks
        bool miniTimeQuery = false;    // ticks 3, 9, 15 ... (when the mini window is visible)
        bool usNightList = false;      // every 200
        bool stockFileVersion = false; // every 300
        bool hourlyQueries = false;    // every 1200
        bool serverNodePoll = false;   // every max(60, interval) / 3 ticks, when polling is on
    };
    static DueJobs dueJobs(qint64 tick, bool pollingEnabled, qint64 pollingIntervalSeconds);
    // Whole seconds from the time node of the last activity to now; an empty or unreadable node
    // counts as the start of the epoch.
    static qint64 idleSeconds(const QString& lastActivityNode, const QDateTime& now);
    // Idle strictly longer than the limit in minutes.
    static bool idleLimitPassed(qint64 idleSeconds, qint64 limitMinutes);

    // What a tick calls beyond the main window's hooks; each defaults to the program's own.
    struct Jobs {
        std::function<void()> queryUnreadMsgCount;
        std::function<void()> requestQueryUSNightStockList;
        std::function<void()> checkHttpStockFileVersion;
        std::function<void()> checkReqUploadDelayData;
        std::function<void()> cycleQueryInfo;
        std::function<void()> querySystemMaintenanceTime;
        std::function<bool()> pollingEnabled;
        std::function<qint64()> pollingIntervalSeconds;
        std::function<void()> requestServerIPList;
        // Trading unlocked (securities or futures), the idle limit in minutes, and the lock.
        std::function<bool()> tradeUnlocked;
        std::function<qint64()> idleLimitMinutes;
        std::function<void()> postNotificationToLockScreen;
    };

    explicit QVMainTimer(const QVShellHooks& hooks, QObject* parent = nullptr);
    ~QVMainTimer() override;

    Jobs& jobs() { return m_jobs; }
    // The clock of the idle check (local time).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const;

    // Creates the timer on first use (first tick one period later), else resumes a paused one
    // (first tick at once).
    void turnOnTimerWithSecond(double seconds);
    // Pauses the timer; the tick count stays.
    void turnOffTimer();
    bool hasTimer() const { return m_created; }
    bool isRunning() const { return m_timer.isActive(); }
    int intervalMs() const { return m_timer.interval(); }
    qint64 refreshCount() const { return m_refreshCount; }
    // How many times the timer object was created (never more than once).
    int creations() const { return m_creations; }

    // One tick.
    void timerRefresh();
    // The visible-content refresh; the idle check runs after it in every case.
    void timerRefreshMainWin();
    void tradeLoginTimeDetermineWhetherLockScreen();
    void postNotificationToLockScreen();
    // The user did something while trading is unlocked: the idle clock starts again.
    void againTimingLoginDealNode();
    QString loginDealTimeNode() const { return m_loginDealTimeNode; }
    void setLoginDealTimeNode(const QString& node) { m_loginDealTimeNode = node; }

signals:
    void ticked(qint64 refreshCount);

private:
    const QVShellHooks& m_hooks;
    Jobs m_jobs;
    std::function<QDateTime()> m_clock;
    QTimer m_timer;
    bool m_created = false;
    int m_creations = 0;
    qint64 m_refreshCount = 0;
    QString m_loginDealTimeNode;
};
