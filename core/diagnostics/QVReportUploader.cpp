/*
 * Posts an archive and its signed parameters as one multipart form and reports the outcome through
 * a callback. upload() checks the address and the archive before it builds a request, then hands
 * the form to the shared HTTPS transport and judges the answer when the reply finishes.
 * uploadWithCompletion() gives each upload an uploader of its own, which stays alive until its
 * callback has run.
 */
#include "core/diagnostics/QVReportUploader.h"

#include "core/base/QVSignalRelay.h"
#include "core/diagnostics/QVAnalysisExtraData.h"
#include "core/diagnostics/QVReportRedaction.h"
#include "core/base/QVLogging.h"
#include "core/env/AnswerSizeCap.h"
#include "core/env/SecureTransport.h"

#include <QCoreApplication>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTimer>

QVReportUploader::QVReportUploader(QObject* parent) : QObject(parent) {}

void QVReportUploader::upload(const QString& reportBaseUrl, const QString& zipPath,
                              const QVariantMap& signedParameters, Done done)
{
    // Failures found before sending go through a zero timer, so done never runs inside the
    // upload() call itself. The timer belongs to this object: if the uploader is destroyed first,
    // done is not called.
    auto fail = [this, done](const QString& why) {
        QTimer::singleShot(0, this, [done, why] { done(false, why); });
    };
    if (reportBaseUrl.isEmpty())
        return fail(QStringLiteral("no crash-report address"));
    const QUrl url(reportBaseUrl + kReportPath);
    if (!qv::SecureTransport::isSecureUrl(url))
        return fail(QStringLiteral("the crash-report address is not an https address"));
    QFile file(zipPath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("archive unreadable"));
    // The part needs the bytes themselves: file is a local and closes when upload() returns, long
    // before the request has been sent.
    const QByteArray archive = file.readAll();

    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (auto it = signedParameters.begin(); it != signedParameters.end(); ++it) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(it.key()));
        part.setBody(it.value().toString().toUtf8());
        multi->append(part);
    }
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"uploadFile\"; filename=\"qv-analysis.zip\""));
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
    filePart.setBody(archive);
    multi->append(filePart);

    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    request.setRawHeader("Accept", "application/json, text/json, text/javascript, text/html, text/plain");
    QString refusal;
    QNetworkReply* reply = qv::SecureTransport::instance().post(request, multi, &refusal); // owns multi
    if (!reply)
        return fail(refusal);
    qv::AnswerSizeCap::watch(reply, qv::AnswerSizeCap::Report);
    qv::SignalRelay::connect(reply, &QNetworkReply::finished, this, [reply, done] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Asked before the body is read and before the general error test, so an oversized answer
        // is reported with the cap's own text.
        if (qv::AnswerSizeCap::exceeded(reply)) {
            done(false, qv::AnswerSizeCap::exceededText(reply));
            return;
        }
        const QByteArray body = reply->readAll();
        // Both tests are needed: the status reads as 0 when no HTTP answer came, and a status such
        // as 302 is a failure here even if the reply carries no error.
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
            done(false, QStringLiteral("%1 (HTTP %2)").arg(qv::withoutUrlQueries(reply->errorString())).arg(status));
            return;
        }
        // The answer is read as JSON; its content is not examined.
        const QJsonDocument doc = QJsonDocument::fromJson(body);
        // Any 2xx answer is a success, JSON or not. Text that does not parse is cut to its first
        // 200 bytes, which keeps a long HTML page out of the log.
        done(true, doc.isNull() ? QString::fromUtf8(body.left(200))
                                : QString::fromUtf8(doc.toJson(QJsonDocument::Compact)));
    });
}

void QVReportUploader::uploadWithCompletion(const QString& reportBaseUrl, const QString& zipPath,
                                            std::function<void(bool)> completion)
{
    // The application is the parent, so an upload still under way at exit is freed with it.
    auto* uploader = new QVReportUploader(QCoreApplication::instance());
    uploader->upload(reportBaseUrl, zipPath, QVAnalysisExtraData::qv_generateUploadParameters(),
                     [uploader, completion](bool success, const QString& detail) {
                         if (success)
                             qCInfo(lcCore).noquote() << QStringLiteral("上传成功.%1").arg(detail);
                         else
                             qCWarning(lcCore).noquote() << QStringLiteral("上传失败.%1").arg(detail);
                         if (completion)
                             completion(success);
                         // Deleted later, not at once, because this callback runs inside a call
                         // made on the uploader's behalf.
                         uploader->deleteLater();
                     });
}
