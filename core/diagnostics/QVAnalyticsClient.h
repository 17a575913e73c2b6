#pragma once

#include <QString>
#include <QVariantMap>

// The usage-analytics client the program talks to: started with the collector address, told
// the user id after login, and given named events.
class QVAnalyticsClient {
public:
    virtual ~QVAnalyticsClient() = default;
    virtual void start(const QString& serverUrl) = 0;
    virtual void login(const QString& userId) = 0;
    virtual void track(const QString& eventName, const QVariantMap& properties) = 0;
};
