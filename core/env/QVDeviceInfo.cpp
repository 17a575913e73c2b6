/*
 * Gathers facts about the program, the operating system, the network, memory and disk from Qt,
 * POSIX calls and Linux text files. The functions are static, and this code caches no result, so
 * each call asks its source again. Failure is told through the return value, which differs by
 * function: an empty text, zero, -1 or the largest 64-bit number. The size texts share one
 * formatter, and the system name and version share one os-release reader with a Qt fallback.
 */
#include "core/env/QVDeviceInfo.h"

#include "core/base/QVLogging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QLocale>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QSysInfo>

#include <limits>

#include <sys/statvfs.h>
#include <unistd.h>

QString QVDeviceInfo::applicationVersion()
{
    return QCoreApplication::applicationVersion();
}

double QVDeviceInfo::applicationLaunchedCurrentTimestamp()
{
    return double(QDateTime::currentMSecsSinceEpoch());
}

QString QVDeviceInfo::applicationTimestampString()
{
    // The C locale keeps the digits the same whatever language the user has set; the time itself
    // is local time, not UTC.
    return QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString QVDeviceInfo::applicationDisplayName()
{
    return QGuiApplication::applicationDisplayName();
}

// Only the first candidate that opens is searched: if /etc/os-release lacks the key, the copy
// under /usr/lib is not tried. A given file replaces both candidates.
QString QVDeviceInfo::osReleaseValue(const QString& key, const QString& file)
{
    const QStringList candidates = file.isEmpty()
        ? QStringList{QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")}
        : QStringList{file};
    for (const QString& path : candidates) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            // The '=' is part of the match, so asking for VERSION does not stop at a VERSION_ID
            // line.
            if (!line.startsWith(key + u'='))
                continue;
            QString value = line.mid(key.size() + 1);
            // The size test keeps a lone quote from counting as both opening and closing mark. For
            // "12" in quotes, four characters long, mid(1, 2) leaves 12. Escapes inside the quotes
            // are left as they stand.
            if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            return value;
        }
        return {};
    }
    return {};
}

QString QVDeviceInfo::macOSSystemVersion()
{
    QString version = osReleaseValue(QStringLiteral("VERSION_ID"));
    if (version.isEmpty()) {
        version = QSysInfo::productVersion();
        // Qt answers "unknown" when it cannot tell; callers get an empty text for that instead.
        if (version == QLatin1String("unknown"))
            version.clear();
    }
    return version;
}

QString QVDeviceInfo::macOSSystemName()
{
    QString name = osReleaseValue(QStringLiteral("NAME"));
    if (name.isEmpty()) {
        name = QSysInfo::productType();
        if (name == QLatin1String("unknown"))
            name.clear();
    }
    return name;
}

QString QVDeviceInfo::systemPreferredLanguage()
{
    // value(0) yields an empty string when the list is empty, where at(0) would be out of range.
    return QLocale::system().uiLanguages().value(0);
}

QString QVDeviceInfo::localCountryCode()
{
    return QLocale::territoryToCode(QLocale::system().territory());
}

// Every interface that is up overwrites the result, so the last one with an IPv4 address wins.
// Within one interface the first address is kept: lo with one address followed by eth0 with two
// gives the first of eth0.
QString QVDeviceInfo::deviceIpAddress()
{
    QString last;
    QString lastName;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        if (!(iface.flags() & QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            // One address per interface, as the interface list names it once.
            if (iface.name() == lastName)
                continue;
            lastName = iface.name();
            last = entry.ip().toString();
        }
    }
    return last;
}

QString QVDeviceInfo::localWifiIpAddress()
{
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        if (iface.type() != QNetworkInterface::Wifi || !(iface.flags() & QNetworkInterface::IsUp)
            || (iface.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return entry.ip().toString();
        }
    }
    return {};
}

qint64 QVDeviceInfo::totalMemorySize()
{
    // sysconf returns -1 on failure, which the sign tests below turn into 0. The cast makes the
    // product 64-bit even where long is 32-bit: 2000000 pages of 4096 bytes are 8192000000 bytes.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? qint64(pages) * size : 0;
}

qint64 QVDeviceInfo::availableMemorySize()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::numeric_limits<qint64>::max();
    // -1 marks a figure not found, which keeps it apart from a real zero.
    qint64 freeKb = -1;
    qint64 inactiveKb = -1;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().simplified();
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "MemFree:")
            freeKb = parts[1].toLongLong();
        else if (parts[0] == "Inactive:")
            inactiveKb = parts[1].toLongLong();
    }
    if (freeKb < 0 || inactiveKb < 0)
        return std::numeric_limits<qint64>::max();
    return (freeKb + inactiveKb) * 1024;
}

qint64 QVDeviceInfo::totalDiskSize()
{
    struct statvfs s {};
    if (statvfs("/var", &s) != 0)
        return -1;
    // f_blocks counts units of f_frsize, not of f_bsize, so this pair must stay together. Both
    // factors are widened before multiplying.
    return qint64(s.f_frsize) * qint64(s.f_blocks);
}

qint64 QVDeviceInfo::availableDiskSize()
{
    struct statvfs s {};
    if (statvfs("/var", &s) != 0)
        return -1;
    // f_bavail leaves out the blocks reserved for privileged users, which f_bfree would include.
    return qint64(s.f_frsize) * qint64(s.f_bavail);
}

QString QVDeviceInfo::totalMemorySizeString() { return fileSizeToString(quint64(totalMemorySize())); }
QString QVDeviceInfo::availableMemorySizeString() { return fileSizeToString(quint64(availableMemorySize())); }
QString QVDeviceInfo::totalDiskSizeString() { return fileSizeToString(quint64(totalDiskSize())); }
QString QVDeviceInfo::availableDiskSizeString() { return fileSizeToString(quint64(availableDiskSize())); }

QString QVDeviceInfo::networkType()
{
    // The instance is null until a backend has been loaded, so loading must come before the
    // pointer below is used.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return QStringLiteral("unknown network");
    const QNetworkInformation* info = QNetworkInformation::instance();
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Unknown:
        return QStringLiteral("unknown network");
    case QNetworkInformation::Reachability::Disconnected:
        return QStringLiteral("no network");
    // Any other reachability, even one limited to the local network, counts as connected, and the
    // transport medium decides the text.
    default:
        break;
    }
    if (info->transportMedium() == QNetworkInformation::TransportMedium::WiFi)
        return QStringLiteral("Wifi");
    return {};
}

bool QVDeviceInfo::jailbrokenDevice()
{
    // A desktop system has no notion of a device whose integrity protection was removed.
    return false;
}

// Units step by 1024, and the unit is chosen before rounding. 9 gives "0 B", 10 gives "< 1 KB",
// 1536 gives "1.5 KB", and 1048575 still falls in the KB range and prints as "1024.0 KB".
QString QVDeviceInfo::fileSizeToString(quint64 bytes)
{
    if (bytes < 10)
        return QStringLiteral("0 B");
    if (bytes < 1024)
        return QStringLiteral("< 1 KB");
    if (bytes < 1048576)
        return QString::asprintf("%.1f KB", double(bytes) / 1024.0);
    if (bytes < 1073741824)
        return QString::asprintf("%.1f MB", double(bytes) / 1048576.0);
    return QString::asprintf("%.1f GB", double(bytes) / 1073741824.0);
}
