#pragma once

#include "QVRequestContext.h"

// The default request context: the distribution channel's values come from a settings file
// (INI, section [channel]: channelKey, agentID, appType), named by the launch settings
// (QVLaunchSettings::channelFile); the device id and language from the user defaults.
// No channel value is built into the program.
class QVChannelSettings : public QVRequestContext {
public:
    QVChannelSettings() = default;

    // Reads the channel settings file; false (with a reason) when it is unreadable or has no key.
    bool loadFile(const QString& path, QString* error = nullptr);
    // Reads the file named by the launch settings, logging a clear reason when that fails.
    void loadLaunchSettings();

    void setChannelKey(const QString& key) { m_channelKey = key; }
    void setAgentID(const QString& id) { m_agentID = id; }
    void setAppType(const QString& type) { m_appType = type; }
    void setLanguageString(const QString& language) { m_language = language; }
    void setWebviewCookieDomains(const QStringList& domains) { m_cookieDomains = domains; }
    void setColorSurePreference(bool on) { m_colorSure = on; }
    void setImei(const QString& imei) { m_imei = imei; }

    QString channelKey() const override { return m_channelKey; }
    QString agentID() const override { return m_agentID; }
    QString appType() const override { return m_appType; }
    QString imei() const override;
    QString appVersion() const override;
    QString languageString() const override { return m_language; }
    QStringList webviewCookieDomains() const override { return m_cookieDomains; }
    bool colorSurePreference() const override { return m_colorSure; }

private:
    QString m_channelKey;
    QString m_agentID;
    QString m_appType;
    QString m_language = QStringLiteral("zh_CN");
    QStringList m_cookieDomains;
    bool m_colorSure = false;
    mutable QString m_imei;
};
