#pragma once

#include "net/http/QVRequestContext.h"

#include <optional>

// The request context of the running program: the distribution channel's values (signing key,
// agent id, app type) come from the environment and channel settings (QVDebuger), so requests,
// sockets and web pages all use the same ones. The device id comes from the user defaults
// ("QVForMacIMei", else the machine's id). Each value can be set explicitly, which replaces the
// settings' value (tests use this).
class QVDefaultRequestContext : public QVRequestContext {
public:
    QVDefaultRequestContext() = default;

    void setChannelKey(const QString& key) { m_channelKey = key; }
    void setAgentID(const QString& id) { m_agentID = id; }
    void setAppType(const QString& type) { m_appType = type; }
    void setLanguageString(const QString& language) { m_language = language; }
    void setWebviewCookieDomains(const QStringList& domains) { m_cookieDomains = domains; }
    void setColorSurePreference(bool on) { m_colorSure = on; }
    void setImei(const QString& imei) { m_imei = imei; }

    QString channelKey() const override;
    QString agentID() const override;
    QString appType() const override;
    QString imei() const override;
    QString appVersion() const override;
    QString languageString() const override { return m_language; }
    QStringList webviewCookieDomains() const override { return m_cookieDomains; }
    bool colorSurePreference() const override { return m_colorSure; }

private:
    std::optional<QString> m_channelKey;
    std::optional<QString> m_agentID;
    std::optional<QString> m_appType;
    QString m_language = QStringLiteral("zh_CN");
    QStringList m_cookieDomains;
    bool m_colorSure = false;
    mutable QString m_imei;
};
