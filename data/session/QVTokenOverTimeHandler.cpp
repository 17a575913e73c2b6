/*
 * Decides for each request whether a re-login runs now, waits for a timer or is refused.
 * tryRelogin checks the quiet period first, then the attempt limit, then the spacing. Immediate
 * and delayed attempts both end in makeAttempt, which counts them and runs the block.
 */
#include "data/session/QVTokenOverTimeHandler.h"

#include "core/base/QVLogging.h"

#include <limits>

QVTokenOverTimeHandler::QVTokenOverTimeHandler(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &QVTokenOverTimeHandler::onDelayFired);
}

qint64 QVTokenOverTimeHandler::msSince(const QDateTime& earlier, const QDateTime& later)
{
    // The maximum exceeds both limits, so a first request takes the restart branch without a
    // special case.
    if (!earlier.isValid())
        return std::numeric_limits<qint64>::max(); // the distant past
    return earlier.msecsTo(later);
}

void QVTokenOverTimeHandler::resetState()
{
    m_lastTry = QDateTime();
    m_tryTimes = 0;
}

void QVTokenOverTimeHandler::tryRelogin()
{
    const QDateTime t = now();
    if (msSince(m_lastTry, t) >= kQuietMs) {
        resetState();
        m_timer.stop();
        m_delaying = false;
        // The restarting attempt is not a spaced one: the spacing counts from the last spaced attempt.
        makeAttempt(t);
        return;
    }
    // A refusal leaves m_lastTry alone, so the quiet period runs from the sixth attempt and not
    // from refused requests.
    if (m_tryTimes >= kMaxAttempts) {
        qCInfo(lcData) << "re-login refused: too many attempts in a row";
        return;
    }
    const qint64 since = msSince(m_delayDate, t);
    if (since > kSpacingMs) {
        m_timer.stop();
        m_delaying = false;
        makeAttempt(t);
        m_delayDate = t;
        return;
    }
    // One attempt waits for the end of the spacing; further requests only keep it.
    const qint64 wait = kSpacingMs - since;
    // After a spaced attempt at 10 s, a request at 12 s waits 3000 ms and one at 13 s waits 2000
    // ms, so both are due at 15 s.
    m_delayDue = t.addMSecs(wait);
    m_delaying = true;
    m_timer.start(static_cast<int>(wait));
}

void QVTokenOverTimeHandler::onDelayFired()
{
    if (!m_delaying)
        return;
    const QDateTime t = now();
    m_delayDate = t;
    m_delaying = false;
    makeAttempt(t);
}

void QVTokenOverTimeHandler::fireDelayedAttemptForTesting()
{
    if (!m_delaying)
        return;
    m_timer.stop();
    onDelayFired();
}

void QVTokenOverTimeHandler::makeAttempt(const QDateTime& at)
{
    // Recorded before the block runs, so a request made from inside it already sees this attempt.
    m_lastTry = at;
    ++m_tryTimes;
    qCInfo(lcData) << "automatic re-login, attempt" << m_tryTimes;
    if (m_reloginBlock)
        m_reloginBlock();
}
