/*
 * Keeps one process-wide set of functions through which the search asks about permissions, the
 * current module and market days. install merges into that set under a mutex, and current hands
 * out a copy with the gaps filled by defaults. The read methods take such a copy and run its
 * function on the application's main thread, outside the mutex, so that function may itself use
 * current or install without deadlock.
 */
#include "data/search/SearchContext.h"

#include "core/base/QVThreadHop.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <QTimeZone>

#include <mutex>

namespace qv {

namespace {
std::mutex& contextMutex()
{
    static std::mutex m;
    return m;
}
// Touch this only with contextMutex held: copying a std::function while another thread assigns it
// is a data race.
SearchContext& installed()
{
    static SearchContext c;
    return c;
}
} // namespace

SearchContext SearchContext::current()
{
    std::lock_guard lock(contextMutex());
    // The defaults go into the copy, never into the installed set. Callers can then invoke a
    // member without testing it, where an empty std::function would throw.
    SearchContext c = installed();
    if (!c.currentTabType)
        c.currentTabType = [] { return qint64(0); };
    if (!c.supportFutureContract)
        c.supportFutureContract = [] { return false; };
    if (!c.canReadLv2)
        c.canReadLv2 = [] { return false; };
    if (!c.aSharePermission)
        c.aSharePermission = [] { return false; };
    if (!c.usOptionParentCodes)
        c.usOptionParentCodes = [] { return QStringList(); };
    // The instant is converted to the zone before its date is taken: 02:00 UTC on 10 January is
    // still 9 January in New York.
    if (!c.usMarketToday)
        c.usMarketToday = [] { return QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("America/New_York")).date(); };
    if (!c.hkMarketToday)
        c.hkMarketToday = [] { return QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("Asia/Hong_Kong")).date(); };
    if (!c.hkFuturesTradingDays)
        c.hkFuturesTradingDays = [] { return QList<QDate>(); };
    return c;
}

// Replaces just the functions that are set and keeps the rest, so several callers can each supply
// a part. A function cannot be cleared this way.
void SearchContext::install(const SearchContext& context)
{
    std::lock_guard lock(contextMutex());
    SearchContext& c = installed();
    if (context.currentTabType)
        c.currentTabType = context.currentTabType;
    if (context.supportFutureContract)
        c.supportFutureContract = context.supportFutureContract;
    if (context.canReadLv2)
        c.canReadLv2 = context.canReadLv2;
    if (context.aSharePermission)
        c.aSharePermission = context.aSharePermission;
    if (context.usOptionParentCodes)
        c.usOptionParentCodes = context.usOptionParentCodes;
    if (context.usMarketToday)
        c.usMarketToday = context.usMarketToday;
    if (context.hkMarketToday)
        c.hkMarketToday = context.hkMarketToday;
    if (context.hkFuturesTradingDays)
        c.hkFuturesTradingDays = context.hkFuturesTradingDays;
}

void SearchContext::resetForTesting()
{
    std::lock_guard lock(contextMutex());
    installed() = SearchContext{};
}

qint64 SearchContext::readCurrentTabType()
{
    const auto read = current().currentTabType;
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no main thread to hop to, and on the main thread a
    // blocking hop would wait for itself, so both cases call directly.
    if (!app || QThread::currentThread() == app->thread())
        return read();
    qint64 tab = 0;
    ThreadHop::runAndWait(app, [&] { tab = read(); });
    return tab;
}

namespace {
QDate readSearchDayOnMainThread(const std::function<QDate()>& read)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return read();
    QDate day;
    ThreadHop::runAndWait(app, [&] { day = read(); });
    return day;
}
} // namespace

QDate SearchContext::readUsMarketToday()
{
    return readSearchDayOnMainThread(current().usMarketToday);
}

QDate SearchContext::readHkMarketToday()
{
    return readSearchDayOnMainThread(current().hkMarketToday);
}

// The days come in whatever order the installed function gives; a caller that searches them must
// sort them first.
QList<QDate> SearchContext::readHkFuturesTradingDays()
{
    const auto read = current().hkFuturesTradingDays;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return read();
    QList<QDate> days;
    ThreadHop::runAndWait(app, [&] { days = read(); });
    return days;
}

} // namespace qv
