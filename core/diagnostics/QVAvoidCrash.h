#pragma once

#include "core/diagnostics/QVSerialQueue.h"

#include <QMap>
#include <QMutex>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

// The caught-exception report: keeps one record per kind of caught error and place, saves the
// records at quit, and at the next start writes them out as report files, zips them and hands
// the archive to the upload. A failed upload keeps everything for the next start.
class QVAvoidCrash {
public:
    using Completion = std::function<void(bool success)>;
    using UploadOperation = std::function<void(const QString& zipPath, Completion completion)>;

    static QVAvoidCrash& shareAvoidCrash();
    static void resetForTesting();

    QVAvoidCrash();
    ~QVAvoidCrash();

    // Switches the guards on: the JSON-parse and path guards and every caught fault now report
    // here (main thread).
    void qv_enableAvoudCrash();
    bool isEnabled() const { return m_enabled; }

    // Records one caught-exception notice (see the crash guard): ignored unless "errorName" and
    // "errorPlace" are non-empty texts.
    void cacheErrorInfo(const QVariantMap& notice);
    // Writes the records to the log file (only when there are any).
    void savedCacheErrorInfo();
    // Runs the report on the report queue; the upload is called on the main thread.
    void uploadReport(UploadOperation upload);

    // Steps of the report (each runs on the report queue when called from elsewhere).
    void readHistoryRrrorInfo();
    void exportToCrashInfoFile();
    QString archieveAllFiles(); // the archive path, or empty when there is nothing to send
    void cleanUploadData();

    static QString qvAvoidCrashRootDir();
    static QString tmpDirPath();
    static QString logPath();
    static QString jsonPath();
    static QString zipPath();

    QMap<QString, QVariantMap> cachedRecords() const;
    // Waits until the report queue has nothing left to do.
    void waitUntilIdle();

private:
    void runReport(const UploadOperation& upload);

    mutable QMutex m_mutex;
    QMap<QString, QVariantMap> m_cache;
    bool m_enabled = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    qv::SerialQueue m_queue{QStringLiteral("com.quvane.avoidCrash")};
};
