/*
 * Turns analytics calls into JSON POSTs. login() and track() each build a small map and hand it to
 * send(), which adds the current identity and the time and posts it through the shared transport.
 * start() has to come first, since send() drops events while there is no collector address; it
 * also resets the identity to the device id, so login() belongs after it.
 */
#include "core/diagnostics/QVAnalyticsHttpClient.h"

#include "core/base/QVSignalRelay.h"
#include "core/diagnostics/QVAnalysisExtraData.h"
#include "core/base/QVLogging.h"
#include "core/env/AnswerSizeCap.h"
#include "core/env/SecureTransport.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>

QVAnalyticsHttpClient::QVAnalyticsHttpClient(QObject* parent) : QObject(parent) {}

void QVAnalyticsHttpClient::start(const QString& serverUrl)
{
    m_serverUrl = serverUrl;
    // Anonymous until login: the device id stands for the user.
    m_distinctId = QVAnalysisExtraData::deviceImei();
}

void QVAnalyticsHttpClient::login(const QString& userId)
{
    // Set before sending, so that the login event itself already carries the new user id.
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
    if (m_serverUrl.isEmpty() || !qv::SecureTransport::isSecureUrl(url)) {
        qCDebug(lcCore) << "analytics collector not set; event dropped";
        return;
    }
    QVariantMap body = event;
    // Inserted after the copy, so these two win over keys of the same name in the event. A
    // caller's own "time" sits inside "properties" and is untouched.
    body.insert(QStringLiteral("distinctId"), m_distinctId);
    body.insert(QStringLiteral("time"), QDateTime::currentMSecsSinceEpoch());
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(20000);
    QNetworkReply* reply = qv::SecureTransport::instance().post(
        request, QJsonDocument(QJsonObject::fromVariantMap(body)).toJson(QJsonDocument::Compact));
    if (reply) {
        // The answer is not read: it may not grow beyond the small cap either.
        qv::AnswerSizeCap::watch(reply, qv::AnswerSizeCap::Report);
        // deleteLater() frees the reply once control is back in the event loop, not while its own
        // signal is still being delivered.
        qv::SignalRelay::connect(reply, &QNetworkReply::finished, reply, [reply] { reply->deleteLater(); });
    }
}
