/*
 * Reads the channel settings from an INI file and keeps one shared copy for the process. current()
 * fills the slot on first use by asking defaultFile() for a path and loadFile() for the values;
 * later calls return the same object. One mutex guards the slot, including the reset registered
 * with the singleton registry.
 */
#include "core/env/QVChannelSettings.h"

#include "core/base/QVLaunchSettings.h"
#include "core/base/QVLogging.h"
#include "core/base/QVSingleton.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>

#include <mutex>
#include <optional>

namespace {
QMutex g_mutex;
// Callers hold g_mutex around each use of the slot. The mutex is not recursive, so code running
// under it must not call current() again.
std::optional<QVChannelSettings>& slot()
{
    static std::optional<QVChannelSettings> s;
    static std::once_flag once;
    // Tests start each case from the launch settings in force then.
    std::call_once(once, [] {
        qv::SingletonRegistry::add([] {
            QMutexLocker lock(&g_mutex);
            slot().reset();
        });
    });
    return s;
}
} // namespace

bool QVChannelSettings::loadFile(const QString& path)
{
    // QSettings treats a missing file as empty and reports no error, so readability is tested
    // first. Both failure returns come before a field is changed.
    if (!QFileInfo(path).isReadable()) {
        qCWarning(lcCore) << "channel settings file not readable:" << path;
        return false;
    }
    QSettings s(path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) {
        qCWarning(lcCore) << "channel settings file malformed:" << path;
        return false;
    }
    auto read = [&s](const char* key, const QString& fallback) {
        // A key absent from the file keeps the field's present value, so a second file can be
        // loaded over the first.
        return s.value(QLatin1String(key), fallback).toString();
    };
    bundleIdentifier = read("build/bundleIdentifier", bundleIdentifier);
    appStoreBundleIdentifier = read("build/appStoreBundleIdentifier", appStoreBundleIdentifier);
    appStoreChannelKey = read("channel/appStoreChannelKey", appStoreChannelKey);
    directChannelKey = read("channel/directChannelKey", directChannelKey);
    hkQuoteHostUrl = read("quoteSites/hk", hkQuoteHostUrl);
    sgQuoteHostUrl = read("quoteSites/sg", sgQuoteHostUrl);
    // When the key is present, its list replaces the old one; blank entries are dropped, so a
    // present but empty value leaves no programs.
    if (s.contains(QStringLiteral("programs/launchable"))) {
        launchablePrograms.clear();
        for (const QString& p : s.value(QStringLiteral("programs/launchable")).toStringList())
            if (!p.trimmed().isEmpty())
                launchablePrograms.append(p.trimmed());
    }
    for (const char* env : {"Feat", "Local", "Beta", "Open"}) {
        s.beginGroup(QLatin1String(env));
        auto& table = environments[QLatin1String(env)];
        for (const QString& key : s.childKeys()) {
            // An unquoted value with commas reads as a list; keep it as the text it was.
            const QVariant v = s.value(key);
            table.insert(key, v.typeId() == QMetaType::QStringList ? v.toStringList().join(u',') : v.toString());
        }
        // Groups nest, so without closing this one the next would be read as Feat/Local.
        s.endGroup();
    }
    return true;
}

QString QVChannelSettings::defaultFile()
{
    const QString launched = QVLaunchSettings::current().channelFile;
    // A launch path is returned unchecked: if it is wrong, loadFile() warns and the fallbacks
    // below are not tried.
    if (!launched.isEmpty())
        return launched;
    const QString nextToProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/channel.ini");
    if (QFileInfo::exists(nextToProgram))
        return nextToProgram;
    const QString inConfig = QStandardPaths::locate(QStandardPaths::AppConfigLocation, QStringLiteral("channel.ini"));
    return inConfig;
}

const QVChannelSettings& QVChannelSettings::current()
{
    QMutexLocker lock(&g_mutex);
    if (!slot()) {
        QVChannelSettings s;
        const QString file = defaultFile();
        if (file.isEmpty())
            qCWarning(lcCore) << "no channel settings file; channel keys and server addresses are unset";
        else
            s.loadFile(file);
        // Stored even if no file was found or loading failed, so the attempt is made once and the
        // fields stay empty until a reset.
        slot() = std::move(s);
    }
    return *slot();
}

void QVChannelSettings::setCurrentForTesting(const QVChannelSettings& settings)
{
    QMutexLocker lock(&g_mutex);
    slot() = settings;
}

void QVChannelSettings::resetForTesting()
{
    QMutexLocker lock(&g_mutex);
    slot().reset();
}
