/*
 * Keeps one copy of the report settings for the whole process. The first call of current() fills a
 * slot from the channel settings file, and later calls return that same copy by reference. The
 * slot is filled even when the file is absent or unreadable, so a failed read leaves the default
 * values in force and is not tried again. The testing methods replace or empty the slot under the
 * same mutex.
 */
#include "core/diagnostics/QVReportSettings.h"

#include "core/env/QVChannelSettings.h"
#include "core/base/QVLaunchSettings.h"
#include "core/base/QVLogging.h"

#include <QFileInfo>
#include <QMutex>
#include <QSettings>

#include <optional>

namespace {
QMutex g_reportSettingsMutex;
std::optional<QVReportSettings>& slot()
{
    static std::optional<QVReportSettings> s;
    return s;
}
} // namespace

bool QVReportSettings::loadFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isReadable()) {
        qCWarning(lcCore) << "report settings not readable:" << path;
        return false;
    }
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("report"));
    // The field's present value is the fallback, so a key absent from the file leaves that field
    // as it was.
    signingKey = s.value(QStringLiteral("signingKey"), signingKey).toString();
    collectorUrl = s.value(QStringLiteral("collectorUrl"), collectorUrl).toString();
    s.endGroup();
    return true;
}

const QVReportSettings& QVReportSettings::current()
{
    QMutexLocker lock(&g_reportSettingsMutex);
    if (!slot()) {
        QVReportSettings settings;
        const QString file = QVChannelSettings::defaultFile();
        if (!file.isEmpty())
            settings.loadFile(file);
        slot() = settings;
    }
    return *slot();
}

void QVReportSettings::setCurrentForTesting(const QVReportSettings& settings)
{
    QMutexLocker lock(&g_reportSettingsMutex);
    slot() = settings;
}

// Destroys the value that earlier current() calls returned by reference, so a test must not keep
// such a reference. The next current() reads the file again.
void QVReportSettings::resetForTesting()
{
    QMutexLocker lock(&g_reportSettingsMutex);
    slot().reset();
}

QString QVReportSettings::effectiveCollectorUrl() const
{
    if (!collectorUrl.isEmpty())
        return collectorUrl;
    const QString base = QVLaunchSettings::current().httpsBaseUrl;
    // An empty base gives an empty address, not a bare "/sa" that would pass an isEmpty() test.
    return base.isEmpty() ? QString() : base + QStringLiteral("/sa");
}
