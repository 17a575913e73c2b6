#ifndef QV_PRODUCTION

#include "ui/debug/QVDebugPanelServices.h"

#include "core/base/QVLaunchSettings.h"
#include "core/base/QVSingleton.h"
#include "core/base/QVUserDefaults.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QString kEnvironKey = QStringLiteral("QVZDEBUGSTATE");

int& fallbackEnvironType()
{
    static int type = 0;  // 0: not read yet
    return type;
}

int storedEnvironType()
{
    if (fallbackEnvironType() == 0) {
        const QVUserDefaults& d = QVUserDefaults::standardUserDefaults();
        fallbackEnvironType() = d.containsKey(kEnvironKey) ? d.integerForKey(kEnvironKey) : 3;
    }
    return fallbackEnvironType();
}

} // namespace

QVDebugPanelServices QVDebugPanelServices::defaults()
{
    QVDebugPanelServices s;
    s.getEnvirTypes = [] {
        QList<QVariantMap> list;
        const std::pair<int, const char*> table[] = {{4, "Feat"}, {1, "Local"}, {2, "Beta"}, {3, "Open"}};
        for (const auto& [type, name] : table)
            list << QVariantMap{{QStringLiteral("kEnvirType"), type}, {QStringLiteral("kEnvirName"), QString::fromLatin1(name)}};
        return list;
    };
    s.environType = [] { return storedEnvironType(); };
    s.setEnvironType = [](int type) { fallbackEnvironType() = type; };
    s.saveEnvironTypeToDefault = [] {
        int type = storedEnvironType();
        if (type < 1 || type > 4)
            type = 3;
        QVUserDefaults& d = QVUserDefaults::standardUserDefaults();
        d.setInteger(type, kEnvironKey);
        d.synchronize();
    };
    s.terminate = [] { QCoreApplication::quit(); };
    s.openFile = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    s.applicationSupportFolder = [] { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); };
    s.bridgeHosts = [] {
        const QString host = QUrl(QVLaunchSettings::current().httpsBaseUrl).host();
        return host.isEmpty() ? QStringList() : QStringList{host};
    };
    return s;
}

QVDebugPanelServices& QVDebugPanelServices::current()
{
    static QVDebugPanelServices s = defaults();
    static bool registered = false;
    if (!registered) {
        registered = true;
        // Tests start each case from the defaults.
        qv::SingletonRegistry::add([] { QVDebugPanelServices::resetForTesting(); });
    }
    return s;
}

void QVDebugPanelServices::resetForTesting()
{
    fallbackEnvironType() = 0;
    QVDebugPanelServices& s = current();
    s = defaults();
}

#endif // QV_PRODUCTION
