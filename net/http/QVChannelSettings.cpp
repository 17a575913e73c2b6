/*
 * Supplies the channel values that requests need, read from an INI file, and a device id worked
 * out on first use. Load failures are reported or logged and leave the object usable with the
 * values it had.
 */
#include "QVChannelSettings.h"

#include "QVLaunchSettings.h"
#include "QVLogging.h"
#include "QVUserDefaults.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QSysInfo>

bool QVChannelSettings::loadFile(const QString& path, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (path.isEmpty() || !QFileInfo(path).isReadable())
        return fail(QStringLiteral("channel settings file not readable: %1").arg(path));
    QSettings s(path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return fail(QStringLiteral("channel settings file malformed: %1").arg(path));
    s.beginGroup(QStringLiteral("channel"));
    // The key is checked before any member is assigned, so a failed load changes nothing. The
    // other two values are optional and keep their current setting when the file lacks them.
    const QString key = s.value(QStringLiteral("channelKey")).toString();
    if (key.isEmpty())
        return fail(QStringLiteral("channel settings file has no channelKey: %1").arg(path));
    m_channelKey = key;
    m_agentID = s.value(QStringLiteral("agentID"), m_agentID).toString();
    m_appType = s.value(QStringLiteral("appType"), m_appType).toString();
    s.endGroup();
    return true;
}

void QVChannelSettings::loadLaunchSettings()
{
    const QString path = QVLaunchSettings::current().channelFile;
    // Having no file configured is logged and is not treated as a load error.
    if (path.isEmpty()) {
        qCWarning(lcNet) << "no channel settings file configured: signed requests cannot be made";
        return;
    }
    QString error;
    if (!loadFile(path, &error))
        qCWarning(lcNet).noquote() << error;
}

// An id already set or found earlier wins, then the one in the user defaults, then the machine's
// unique id in hex. The result is cached in the mutable member but not written back to the
// defaults.
QString QVChannelSettings::imei() const
{
    if (!m_imei.isEmpty())
        return m_imei;
    const QString stored = QVUserDefaults::standardUserDefaults().stringForKey(QStringLiteral("QVForMacIMei"));
    if (!stored.isEmpty())
        m_imei = stored;
    else
        m_imei = QString::fromLatin1(QSysInfo::machineUniqueId().toHex());
    return m_imei;
}

QString QVChannelSettings::appVersion() const
{
    return QCoreApplication::applicationVersion();
}
