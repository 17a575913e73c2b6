#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// The values outside the HTTP layer that every signed request and every cookie rewrite reads:
// the distribution channel (key, agent id, app type), the device id, the application version,
// the interface language, the web-view cookie domains of the remote configuration and the
// rise/fall colour preference. Values are read anew for every request.
//
// The program installs the implementation that reads them from its configuration objects; until
// then the default one reads the channel values from the environment and channel settings
// (QVDefaultRequestContext over QVDebuger).
class QVRequestContext {
public:
    virtual ~QVRequestContext();

    // Key of the HMAC-SHA1 request signature. A secret: never logged.
    virtual QString channelKey() const = 0;
    virtual QString agentID() const = 0;
    virtual QString appType() const = 0;
    virtual QString imei() const = 0;
    virtual QString appVersion() const = 0;
    // "zh_CN", "zh_HK" or "en_US".
    virtual QString languageString() const = 0;
    // Extra cookie domains of the remote configuration, each with a leading ".".
    virtual QStringList webviewCookieDomains() const = 0;
    // The rise/fall colour preference of the logged-in account.
    virtual bool colorSurePreference() const = 0;

    // The context in force: the installed one, else the default one made on first use.
    static QVRequestContext& current();
    // Installs a context (null: back to the default).
    static void install(std::shared_ptr<QVRequestContext> context);
    static void resetForTesting();
};
