/*
 * A repeating timer drives one routine, timerRefresh, which refreshes whatever windows are on
 * screen, checks how long trading has been idle and then starts the slower jobs. Those jobs have
 * no timers of their own: the routine raises a counter and dueJobs decides by remainders which of
 * them fall on that count. The work itself sits in callbacks from the shell hooks and the jobs
 * table, each tested before it is called, so an unset one is skipped. Pausing keeps the counter,
 * and a resumed timer carries on from it.
 */
#include "app/shell/QVMainTimer.h"

#include "app/shell/QVShellHooks.h"
#include "core/base/QVLogging.h"

#include <QPointer>

// Depends on its arguments alone. At tick 300 the unread count and the stock file version are due,
// the night list is not (remainder 100), and with a 60-second interval the node poll is due as
// well.
QVMainTimer::DueJobs QVMainTimer::dueJobs(qint64 tick, bool pollingEnabled, qint64 pollingIntervalSeconds)
{
    DueJobs d;
    d.unreadMessages = tick % 20 == 0;
    // The remainder 3 picks odd ticks, so this query never shares a tick with the fixed jobs
    // around it, whose periods are even.
    d.miniTimeQuery = tick % 6 == 3;
    d.usNightList = tick % 200 == 0;
    d.stockFileVersion = tick % 300 == 0;
    d.hourlyQueries = tick % 1200 == 0;
    if (pollingEnabled) {
        // A missing, zero or negative interval is a minute; so is anything up to a minute.
        const qint64 seconds = pollingIntervalSeconds < 61 ? 60 : pollingIntervalSeconds;
        // Converts seconds to ticks on the assumption of a three-second period; the division drops
        // the remainder, so 100 seconds become 33 ticks, or 99 seconds.
        const qint64 every = seconds / 3;
        d.serverNodePoll = every > 0 && tick % every == 0;
    }
    return d;
}

qint64 QVMainTimer::idleSeconds(const QString& lastActivityNode, const QDateTime& now)
{
    QDateTime start = QDateTime::fromString(lastActivityNode, kTimeNodeFormat);
    // The epoch fallback yields an enormous idle time, so unlocked trading without a readable node
    // exceeds an ordinary limit at the next check.
    if (!start.isValid())
        start = QDateTime::fromSecsSinceEpoch(0);
    return start.secsTo(now);
}

bool QVMainTimer::idleLimitPassed(qint64 idleSeconds, qint64 limitMinutes)
{
    // With a limit of 5 minutes, 300 seconds do not pass and 301 do.
    return idleSeconds > limitMinutes * 60;
}

// The hooks are held by reference and must outlive this object.
QVMainTimer::QVMainTimer(const QVShellHooks& hooks, QObject* parent) : QObject(parent), m_hooks(hooks)
{
    m_timer.setTimerType(Qt::CoarseTimer);
    // The tick runs on a later turn of the event loop, never inside the timer's own callback.
    connect(&m_timer, &QTimer::timeout, this,
            [this] { QMetaObject::invokeMethod(this, &QVMainTimer::timerRefresh, Qt::QueuedConnection); });
}

QVMainTimer::~QVMainTimer() = default;

QDateTime QVMainTimer::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void QVMainTimer::turnOnTimerWithSecond(double seconds)
{
    // Tests creation rather than activity, so that a paused timer is resumed below with its count
    // and original interval; the argument matters on the first call alone.
    if (!m_created) {
        m_created = true;
        ++m_creations;
        m_refreshCount = 0;
        m_timer.setInterval(int(seconds * 1000));
        m_timer.start();
        return;
    }
    if (m_timer.isActive())
        return;
    // A paused timer resumes with a tick at once.
    m_timer.start();
    QMetaObject::invokeMethod(this, &QVMainTimer::timerRefresh, Qt::QueuedConnection);
}

void QVMainTimer::turnOffTimer()
{
    m_timer.stop();
}

void QVMainTimer::timerRefresh()
{
    // The idle lock runs whether or not the main window is on screen: trading stays reachable
    // through the fast trade and mini windows while the main window is hidden or minimised.
    if (m_hooks.isMainWindowVisible && m_hooks.isMainWindowVisible())
        timerRefreshMainWin();
    else
        tradeLoginTimeDetermineWhetherLockScreen();
    if (m_hooks.refreshDialogDetail)
        m_hooks.refreshDialogDetail();
    // Raised before the check: a count of 0 would divide evenly by the periods and start nearly
    // everything at once.
    const qint64 c = ++m_refreshCount;
    const bool polling = m_jobs.pollingEnabled && m_jobs.pollingEnabled();
    const DueJobs due = dueJobs(c, polling, m_jobs.pollingIntervalSeconds ? m_jobs.pollingIntervalSeconds() : 0);
    if (due.unreadMessages && m_jobs.queryUnreadMsgCount)
        m_jobs.queryUnreadMsgCount();
    if (m_hooks.isMiniWindowVisible && m_hooks.isMiniWindowVisible()) {
        if (m_hooks.miniThreeSecondsRefresh)
            m_hooks.miniThreeSecondsRefresh();
        if (due.miniTimeQuery && m_hooks.miniQueryCurrentTimeAndUpdateData)
            m_hooks.miniQueryCurrentTimeAndUpdateData();
    }
    if (m_hooks.isListWindowVisible && m_hooks.isListWindowVisible() && m_hooks.listWindowThreeSecondRefresh)
        m_hooks.listWindowThreeSecondRefresh();
    if (due.usNightList && m_jobs.requestQueryUSNightStockList)
        m_jobs.requestQueryUSNightStockList();
    if (due.stockFileVersion && m_jobs.checkHttpStockFileVersion)
        m_jobs.checkHttpStockFileVersion();
    if (m_jobs.checkReqUploadDelayData)
        m_jobs.checkReqUploadDelayData();
    if (due.hourlyQueries) {
        if (m_jobs.cycleQueryInfo)
            m_jobs.cycleQueryInfo();
        if (m_jobs.querySystemMaintenanceTime)
            m_jobs.querySystemMaintenanceTime();
    }
    if (due.serverNodePoll && m_jobs.requestServerIPList)
        m_jobs.requestServerIPList();
    emit ticked(c);
}

void QVMainTimer::timerRefreshMainWin()
{
    if (m_hooks.refreshMainWindowContent)
        m_hooks.refreshMainWindowContent();
    tradeLoginTimeDetermineWhetherLockScreen();
}

void QVMainTimer::tradeLoginTimeDetermineWhetherLockScreen()
{
    if (!m_jobs.tradeUnlocked || !m_jobs.tradeUnlocked())
        return;
    const qint64 idle = idleSeconds(m_loginDealTimeNode, now());
    const qint64 limit = m_jobs.idleLimitMinutes ? m_jobs.idleLimitMinutes() : 0;
    if (idleLimitPassed(idle, limit)) {
        qCInfo(lcApp) << "trading left idle for" << idle << "s: locked";
        // Nothing is remembered here, so the lock is posted again on later ticks until trading
        // reports locked or the activity node is renewed.
        postNotificationToLockScreen();
    }
}

void QVMainTimer::postNotificationToLockScreen()
{
    if (m_jobs.postNotificationToLockScreen)
        m_jobs.postNotificationToLockScreen();
}

void QVMainTimer::againTimingLoginDealNode()
{
    m_loginDealTimeNode = now().toString(kTimeNodeFormat);
}
