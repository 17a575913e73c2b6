/*
 * Keeps one process-wide set of functions behind a mutex and turns their answers into folders that
 * exist on disk. The path functions take a copy through current() and call it after the lock is
 * gone, so an installed function may itself use StorageContext without a deadlock. An empty path
 * means failure and is passed on from the data folder to the member folder.
 */
#include "data/storage/StorageContext.h"

#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"

#include <QDir>
#include <QStandardPaths>

#include <mutex>

namespace qv {

namespace {
std::mutex& contextMutex()
{
    static std::mutex m;
    return m;
}
StorageContext& installed()
{
    static StorageContext c;
    return c;
}

} // namespace

StorageContext StorageContext::current()
{
    std::lock_guard lock(contextMutex());
    return installed();
}

void StorageContext::install(const StorageContext& context)
{
    std::lock_guard lock(contextMutex());
    // Merged field by field: installing only memberNumber leaves an applicationSupportPath set
    // earlier in force.
    if (context.memberNumber)
        installed().memberNumber = context.memberNumber;
    if (context.applicationSupportPath)
        installed().applicationSupportPath = context.applicationSupportPath;
}

void StorageContext::resetForTesting()
{
    std::lock_guard lock(contextMutex());
    installed() = StorageContext{};
}

QString applicationSupportPath()
{
    const StorageContext context = StorageContext::current();
    QString path = context.applicationSupportPath ? context.applicationSupportPath()
                                                  : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // An installed function that returns an empty path ends here; the standard folder is not tried
    // in its place.
    if (path.isEmpty())
        return QString();
    if (!QDir().mkpath(path)) {
        qCWarning(lcData).noquote() << "Cannot create the data folder" << path;
        return QString();
    }
    return path;
}

QString userAppSupportPath()
{
    const QString base = applicationSupportPath();
    if (base.isEmpty())
        return QString();
    const StorageContext context = StorageContext::current();
    const QString member = context.memberNumber ? context.memberNumber() : QString();
    const QString path = QDir(base).filePath(QStringLiteral("Users/") + CommonTools::memberFolderName(member));
    if (!QDir().mkpath(path)) {
        qCWarning(lcData).noquote() << "Cannot create the member folder" << path;
        return QString();
    }
    return path;
}

} // namespace qv
