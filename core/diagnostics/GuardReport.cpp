/*
 * Keeps one process-wide reporter behind a mutex; a caught fault is logged first, then passed to
 * the reporter if one is set.
 */
#include "core/diagnostics/GuardReport.h"

#include "core/base/QVLogging.h"

#include <QMutex>

namespace qv {

namespace {
QMutex g_mutex;
GuardReporter& reporterSlot()
{
    static GuardReporter r;
    return r;
}
} // namespace

void setGuardReporter(GuardReporter reporter)
{
    QMutexLocker lock(&g_mutex);
    reporterSlot() = std::move(reporter);
}

void reportCaughtFault(const QString& name, const QString& reason, const QString& note)
{
    GuardReporter r;
    {
        QMutexLocker lock(&g_mutex);
        // Copied so that the reporter runs after the lock is released and may call either function
        // here without blocking on this non-recursive mutex.
        r = reporterSlot();
    }
    qCWarning(lcCore).noquote() << "caught:" << name << reason << "-" << note;
    if (r)
        r(name, reason, note);
}

} // namespace qv
