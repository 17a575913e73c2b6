#pragma once

#include <QString>

// Settings of the diagnostic reports, read from the [report] section of the channel settings
// file (the same file as the channel keys; never built into the program):
//
//   [report]
//   signingKey=...        the crash-report signing key (28 Base64 characters; a secret)
//   collectorUrl=https://.../sa   the usage-analytics collector; when absent, the HTTPS base
//                         address of the launch settings followed by "/sa"
struct QVReportSettings {
    QString signingKey;
    QString collectorUrl;

    // Reads the [report] section; false when the file cannot be read (nothing changes then).
    bool loadFile(const QString& path);

    // The settings of the running process: read once from the channel settings file.
    static const QVReportSettings& current();
    static void setCurrentForTesting(const QVReportSettings& settings);
    static void resetForTesting();

    // The collector address to use: collectorUrl, else the launch settings' HTTPS base + "/sa".
    QString effectiveCollectorUrl() const;
};
