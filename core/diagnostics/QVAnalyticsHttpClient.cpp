#include "core/diagnostics/QVAnalyticsHttpClient.h"

#include "core/diagnostics/QVAnalysisExtraData.h"
#include "core/base/QVLaunchSettings.h"
#include "core/base/QVLogging.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>

QVAnalyticsHttpClient::QVAnalyticsHttpClient(QObject* parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this)), m_caFile(QVLaunchSettings::current().caFile)
{
}

void QVAnalyticsHttpClient::start(const QString& serverUrl)
{
    m_serverUrl = serverUrl;
    // Anonymous until login: the device id stands for the user.
    m_distinctId = QVAnalysisExtraData::deviceImei();
}

void QVAnalyticsHttpClient::login(const QString& userId)
{
    m_distinctId = userId;
    send({{QStringLiteral("type"), QStringLiteral("login")}});
}

void QVAnalyticsHttpClient::track(const QString& eventName, const QVariantMap& properties)
{
    send({{QStringLiteral("type"), QStringLiteral("track")},
          {QStringLiteral("event"), eventName},
          {QStringLiteral("properties"), properties}});
}

void QVAnalyticsHttpClient::send(const QVariantMap& event)
{
    const QUrl url(m_serverUrl);
    if (m_serverUrl.isEmpty() || !url.isValid() || url.scheme() != u"https") {
        qCDebug(lcCore) << "analytics collector not set; event dropped";
        return;
    }
    QVariantMap body = event;
    body.insert(QStringLiteral("distinctId"), m_distinctId);
    body.insert(QStringLiteral("time"), QDateTime::currentMSecsSinceEpoch());
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(20000);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (!m_caFile.isEmpty()) {
        QFile ca(m_caFile);
        if (ca.open(QIODevice::ReadOnly))
            ssl.addCaCertificates(QSslCertificate::fromData(ca.readAll(), QSsl::Pem));
    }
    request.setSslConfiguration(ssl);
    QNetworkReply* reply = m_manager->post(
        request, QJsonDocument(QJsonObject::fromVariantMap(body)).toJson(QJsonDocument::Compact));
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}
