#pragma once

#include <QString>
#include <QtGlobal>

// Facts about the running program and the machine: version texts, addresses, memory and disk.
// Never instantiated.
class QVDeviceInfo {
public:
    QVDeviceInfo() = delete;

    static QString applicationVersion();
    static double applicationLaunchedCurrentTimestamp();  // milliseconds since 1970, now
    static QString applicationTimestampString();          // now, "yyyy-MM-dd HH:mm:ss"
    static QString applicationDisplayName();

    static QString macOSSystemVersion();  // the operating system's version text, or ""
    static QString macOSSystemName();     // the operating system's name, or ""
    static QString systemPreferredLanguage();
    static QString localCountryCode();

    // The IPv4 address of the last interface that is up (loopback included, as the kernel lists
    // them), or "".
    static QString deviceIpAddress();
    // The IPv4 address of the first wireless interface that is up and not a loopback, or "".
    static QString localWifiIpAddress();

    static qint64 totalMemorySize();
    static qint64 availableMemorySize();  // free + inactive memory; INT64_MAX when unreadable
    static qint64 totalDiskSize();        // of the file system holding "/var"; -1 when unreadable
    static qint64 availableDiskSize();    // space available to ordinary users; -1 when unreadable
    static QString totalMemorySizeString();
    static QString availableMemorySizeString();
    static QString totalDiskSizeString();
    static QString availableDiskSizeString();

    // "unknown network", "no network", "Wifi", or "" for any other link.
    static QString networkType();
    static bool jailbrokenDevice();

    static QString fileSizeToString(quint64 bytes);

    // Reads one "KEY=value" entry of an os-release file (quotes removed); "" when absent.
    static QString osReleaseValue(const QString& key, const QString& file = QString());
};
