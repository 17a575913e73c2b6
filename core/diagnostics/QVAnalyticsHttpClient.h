#pragma once

#include "core/diagnostics/QVAnalyticsClient.h"

#include <QObject>
#include <QString>

class QNetworkAccessManager;

// The analytics client of the program: each login and event is one JSON POST to the collector
// address ({"type": "login"|"track", "distinctId", "event", "properties", "time"}). Sending is
// best effort; nothing is stored or retried. TLS is always verified (the launch settings' CA
// file adds trusted certificates).
class QVAnalyticsHttpClient : public QObject, public QVAnalyticsClient {
    Q_OBJECT
public:
    explicit QVAnalyticsHttpClient(QObject* parent = nullptr);

    void start(const QString& serverUrl) override;
    void login(const QString& userId) override;
    void track(const QString& eventName, const QVariantMap& properties) override;

    QString serverUrl() const { return m_serverUrl; }
    QString distinctId() const { return m_distinctId; }
    void setCaFile(const QString& path) { m_caFile = path; }

private:
    void send(const QVariantMap& event);

    QNetworkAccessManager* m_manager;
    QString m_serverUrl;
    QString m_distinctId;
    QString m_caFile;
};
