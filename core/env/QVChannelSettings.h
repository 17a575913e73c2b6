#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The build's distribution-channel settings and the values of the server environments, read
// from a settings file (INI) so that no key or address is built into the program:
//
//   [build]
//   bundleIdentifier=...            identifier of this build
//   appStoreBundleIdentifier=...    identifier of the app-store build
//   [channel]
//   appStoreChannelKey=...          34 letters and digits
//   directChannelKey=...            24 Base64 characters (16 bytes)
//   [quoteSites]
//   hk=https://...                  quote API base URLs chosen by the locked site code
//   sg=https://...
//   [programs]
//   launchable=/path/a,/path/b      the only programs the terminal may start (absolute paths)
//   [Feat] [Local] [Beta] [Open]    per environment: kPtIp, kHqIp, kHost, ... (the table keys)
//                                   and cookieDomains (comma-separated cookie parent domains)
//
// Which key signs requests follows the build: the app-store build signs with appStoreChannelKey,
// any other build with directChannelKey. The local back end reads the same file to check
// signatures. The agent id and application type of each build are fixed values of the program,
// not settings (see QVDebuger).
//
// The file is the launch settings' channelFile (with a local back end, the file its announcement
// names); without one, "channel.ini" next to the program or in the user's configuration folder.
// Values are never logged.
struct QVChannelSettings {
    QString bundleIdentifier;
    QString appStoreBundleIdentifier;
    QString appStoreChannelKey;
    QString directChannelKey;
    QString hkQuoteHostUrl;
    QString sgQuoteHostUrl;
    // Programs the terminal may start (CommonToolsUI::launchSoftWithBundleID); none by default.
    QStringList launchablePrograms;
    // environment name ("Feat", "Local", "Beta", "Open") -> table key -> value
    QHash<QString, QHash<QString, QString>> environments;

    // Reads a settings file; false (and a logged reason) when it cannot be read.
    bool loadFile(const QString& path);

    // The file the running process reads (see above); empty when there is none.
    static QString defaultFile();
    // The settings of the running process, read once.
    static const QVChannelSettings& current();
    static void setCurrentForTesting(const QVChannelSettings& settings);
    static void resetForTesting();
};
