#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// The report upload request: a signed multipart form POST of an archive to the crash-report
// address + "/client/report" (20 seconds): the fields "timestamp", "imei", "client" and "sign",
// and the archive as the part "uploadFile" named "qv-analysis.zip" of type "text/html". Sent
// through the one HTTPS transport (core/env/SecureTransport): https only, TLS verified.
class QVReportUploader : public QObject {
    Q_OBJECT
public:
    // success, and the answer (success) or the error text (failure)
    using Done = std::function<void(bool success, const QString& detail)>;

    static inline const QString kReportPath = QStringLiteral("/client/report");
    static constexpr int kTimeoutMs = 20000;

    explicit QVReportUploader(QObject* parent = nullptr);

    // Sends the archive. Without an address or a readable archive, fails at once (queued).
    void upload(const QString& reportBaseUrl, const QString& zipPath, const QVariantMap& signedParameters, Done done);

    // The upload with the current signed parameters (configured key), as the report's upload
    // operation: logs "上传成功.%@" or "上传失败.%@" and calls the completion.
    static void uploadWithCompletion(const QString& reportBaseUrl, const QString& zipPath,
                                     std::function<void(bool)> completion);
};
