#pragma once

#include "backend/http/HttpEndpointServer.h"
#include "backend/https/HttpsService.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace backend {

// The back end's diagnostics endpoints:
// - HTTPS POST /client/report: a multipart form with "timestamp", "imei", "client", "sign" and the
//   archive "uploadFile". The signature (Base64 HMAC-SHA1 of "client=C&imei=I&timestamp=T" under the
//   report-signing key of channel.ini [report]) is checked, then the archive is unpacked into a fresh folder
//   of the report folder. Entry names are never trusted: an archive with an absolute path, a ".."
//   part, a backslash or a link is refused as a whole.
// - HTTPS POST /user/action/add and /event/log/add (signed forms, checked like every signed
//   endpoint) and /sa (JSON of the analytics client): usage events, recorded without the session id.
// - control GET /report/received and /usage/events: what arrived, for tests.
class ReportService : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxBodyBytes = 32 * 1024 * 1024;

    ReportService(HttpsService& https, HttpEndpointServer& control, QObject* parent = nullptr);
    ~ReportService() override;

    // dataDir holds channel.ini (its [report] section); reportDir receives unpacked reports (a temporary folder when empty).
    bool setup(const QString& dataDir, const QString& reportDir, QString* error);
    QString reportDir() const { return m_reportDir; }

    struct Part {
        QByteArray name;
        QByteArray fileName;
        QByteArray contentType;
        QByteArray body;
    };
    // Parts of a multipart/form-data body; false when the body is not one.
    static bool parseMultipart(const QByteArray& contentType, const QByteArray& body, QList<Part>* parts);
    // Whether an archive entry name may be written below a folder.
    static bool isSafeEntryName(const QString& name);
    static QString expectedSignature(const QByteArray& key, const QString& client, const QString& imei,
                                     const QString& timestamp);

private:
    HttpReply handleReport(const QHttpServerRequest& request);
    HttpsService::Answer recordSigned(const SignedRequest& request, QJsonArray& into);
    HttpReply recordAnalytics(const QHttpServerRequest& request);

    QByteArray m_key;
    QString m_reportDir;
    std::unique_ptr<QTemporaryDir> m_tempDir;
    int m_nextReport = 1;
    QJsonArray m_reports;
    QJsonArray m_rejected;
    QJsonArray m_actions;
    QJsonArray m_eventLogs;
    QJsonArray m_analytics;
};

} // namespace backend
