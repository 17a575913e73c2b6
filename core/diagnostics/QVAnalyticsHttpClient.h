#pragma once

#include "core/diagnostics/QVAnalyticsClient.h"

#include <QObject>
#include <QString>

// The analytics client of the program: each login and event is one JSON POST to the collector
// address ({"type": "login"|"track", "distinctId", "event", "properties", "time"}). Sending is
// best effort; nothing is stored or retried. Sent through the one HTTPS transport
// (core/env/SecureTransport): https only, TLS verified.
class QVAnalyticsHttpClient : public QObject, public QVAnalyticsClient {
    Q_OBJECT
public:
    explicit QVAnalyticsHttpClient(QObject* parent = nullptr);

    void start(const QString& serverUrl) override;
    void login(const QString& userId) override;
    void track(const QString& eventName, const QVariantMap& properties) override;

    QString serverUrl() const { return m_serverUrl; }
    QString distinctId() const { return m_distinctId; }

private:
    void send(const QVariantMap& event);

    QString m_serverUrl;
    QString m_distinctId;
};
