#pragma once

#include "core/diagnostics/QVAnalysisError.h"
#include "core/diagnostics/QVSerialQueue.h"

#include <QMutex>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

// The crash and log collector: records of crashes, failed API calls and failed database
// statements gathered as JSON text in its folder, and at every start moved into one record
// array, pruned to the newest crashes, zipped and handed to the upload.
class QVAnalysis {
public:
    using Completion = std::function<void(bool success)>;
    // Receives the archive path (empty when there is nothing to send) and the completion.
    using UploadOperation = std::function<void(const QString& zipPath, Completion completion)>;
    using ExtraDataCallback = std::function<QVariantMap()>;

    static constexpr int kMaxCrashCount = 5;

    static QVAnalysis& analysis();
    static void resetForTesting();

    QVAnalysis();
    ~QVAnalysis();

    bool isEnable() const { return m_enable; }

    // Sets the flag once and, on the collector queue, installs the crash reporter and opens the log.
    static void enableAnalysis();
    // Stores the callback and prepares the crash-time fields from it (the crash handler cannot
    // call anything at crash time; refreshCrashTimeFields() prepares them again, e.g. after login).
    static void setExtraDataCallback(ExtraDataCallback callback);
    static void refreshCrashTimeFields();
    static void writeLog(const std::shared_ptr<QVAnalysisError>& record);
    static void uploadReport(UploadOperation upload);

    // Steps (on the collector queue when called from elsewhere).
    static void saveCrashReport();
    static QString saveAppleFmtReport(const QString& text);
    static QString catchCrashDesc(const QString& text);
    static QString catchCrashType(const QVariantMap& report);
    static QString copyFileToBakDir(const QString& path);
    static void moveBakFilesToTmpDict();
    static void logWriteToAnalysisJSONFile();
    static void cleanLogFile();
    static void removeBeyondMaxCountCrashFiles();
    static bool needArchiveAllFiles();
    static QString archiveAllFiles();
    static QString convertToJSONString(const QVariantMap& dictionary);
    static void cleanUploadData();

    // The completion handed to the upload: with success the upload data is cleared; without
    // it everything stays for the next start.
    Completion uploadCompletion();
    void setUploadCompletion(Completion completion);

    void waitUntilIdle();

private:
    void writeLogOnQueue(const std::shared_ptr<QVAnalysisError>& record);
    void prepareUpload(const UploadOperation& upload);
    ExtraDataCallback extraDataCallback() const;

    mutable QMutex m_mutex;
    bool m_enable = false;
    Completion m_uploadCompletion;
    ExtraDataCallback m_extraDataCallback;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    qv::SerialQueue m_queue{QStringLiteral("com.quvane.analysis")};
};
