#pragma once

#include "core/env/QVChannelSettings.h"
#include "core/env/QVNetEnvironConfig.h"

#include <QMutex>
#include <QString>

#include <memory>

// The distribution channel and server endpoints of this run. One instance for the process, owned
// by the client configuration (QVClientConfig::shareClientConfig().debuger(); shared() is the same). Every text value is read once and kept for the life of
// the process; a value the environment table lacks is not kept, so the next read asks again.
class QVDebuger {
public:
    QVDebuger();
    QVDebuger(std::unique_ptr<QVNetEnvironConfig> netConfiger, const QVChannelSettings& channel);
    ~QVDebuger();

    // The process's instance, made on first use from the channel and launch settings in force.
    static QVDebuger& shared();
    // Replaces the process's instance (one built from test settings); null: made anew on next use.
    static void setSharedForTesting(std::unique_ptr<QVDebuger> debuger);
    static void resetForTesting();

    // 0 app-store build, 2 any other build.
    qint64 channelType() const;
    QVNetEnvironConfig& netConfiger() const { return *m_netConfiger; }
    // The environment was production (type 3) when this object was made.
    bool isOpenEnv() const { return m_isOpenEnv; }
    bool isMacStore() const;

    QString qvAppType();
    QString qvAgentID();
    QString qvAgentEncodedID();
    // The channel's signing key (a secret: never log or show it). Empty when not configured.
    QString channelKey();

    QString defPtIp();
    qint64 defPtPort() const { return 8888; }
    QString defHqIp();
    qint64 defHqPort() const { return 8889; }
    qint64 defHqPushPort() const { return 8892; }
    QString hostUrl();
    QString tradeHostUrl();
    QString newsHostUrl();
    QString snsHostUrl();
    // In production, the locked quote site ("QVLockedHqSiteCodeKey" exactly "hk" or "sg") picks
    // that site's quote API instead of the table's.
    QString hqHostUrl();
    QString quantHostUrl();
    QString actionReportUrl();
    QString IPListHostUrl();
    QString IPListBKHostUrl();
    QString IPListAutoSwitchHostUrl();
    QString smartTrackingHostUrl();
    QString exceptionRepUrl();

private:
    QString cachedChannelValue(QString& cache, const QString& appStoreValue, const QString& directValue);
    QString cachedTableValue(QString& cache, const char* key);

    std::unique_ptr<QVNetEnvironConfig> m_netConfiger;
    QVChannelSettings m_channel;
    bool m_isOpenEnv = false;
    QMutex m_mutex;
    QString m_qvAppType, m_qvAgentID, m_qvAgentEncodedID, m_channelKey;
    QString m_defPtIp, m_defHqIp, m_hostUrl, m_tradeHostUrl, m_newsHostUrl, m_snsHostUrl, m_hqHostUrl,
        m_quantHostUrl, m_actionReportUrl, m_IPListHostUrl, m_IPListBKHostUrl, m_IPListAutoSwitchHostUrl,
        m_smartTrackingHostUrl, m_exceptionRepUrl;
};
