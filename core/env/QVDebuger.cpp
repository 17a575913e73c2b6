/*
 * Works out which distribution channel this run belongs to and which server endpoints it talks to.
 * Channel values are picked from an app-store and a direct alternative by comparing bundle
 * identifiers, while endpoints come from the environment table that the object owns. Both kinds
 * pass through a member cache filled on first read under one mutex. An endpoint already cached
 * therefore stays as it is when the table is later switched to another environment.
 */
#include "core/env/QVDebuger.h"

#include "core/config/QVClientConfig.h"

#include "core/base/QVLaunchSettings.h"
#include "core/base/QVLogging.h"
#include "core/base/QVSingleton.h"
#include "core/base/QVUserDefaults.h"

#include <QCoreApplication>

QVDebuger::QVDebuger() : QVDebuger(std::make_unique<QVNetEnvironConfig>(), QVChannelSettings::current()) {}

QVDebuger::QVDebuger(std::unique_ptr<QVNetEnvironConfig> netConfiger, const QVChannelSettings& channel)
    : m_netConfiger(std::move(netConfiger)), m_channel(channel)
{
    // A null table is replaced by one built from this channel and default launch settings, so the
    // methods below can dereference the member without a check. The member is tested because the
    // parameter has been moved from.
    if (!m_netConfiger)
        m_netConfiger = std::make_unique<QVNetEnvironConfig>(channel, QVLaunchSettings());
    // Fixed at construction. hqHostUrl() asks the table for its type again, so the two can differ
    // after setEnvironType().
    m_isOpenEnv = m_netConfiger->environType() == 3;
}

QVDebuger::~QVDebuger() = default;

QVDebuger& QVDebuger::shared()
{
    return QVClientConfig::shareClientConfig().debuger();
}

void QVDebuger::setSharedForTesting(std::unique_ptr<QVDebuger> debuger)
{
    QVClientConfig::shareClientConfig().setDebugerForTesting(std::move(debuger));
}

void QVDebuger::resetForTesting()
{
    if (QVClientConfig::exists())
        QVClientConfig::shareClientConfig().setDebugerForTesting(nullptr);
}

bool QVDebuger::isMacStore() const
{
    const QString running =
        m_channel.bundleIdentifier.isEmpty() ? QCoreApplication::applicationName() : m_channel.bundleIdentifier;
    return !m_channel.appStoreBundleIdentifier.isEmpty() && running == m_channel.appStoreBundleIdentifier;
}

qint64 QVDebuger::channelType() const
{
    return isMacStore() ? 0 : 2;
}

// The mutex is not recursive. Calling channelType() under it works because that path takes no
// lock, and the result is copied out before the lock ends.
QString QVDebuger::cachedChannelValue(QString& cache, const QString& appStoreValue, const QString& directValue)
{
    QMutexLocker lock(&m_mutex);
    // Empty doubles as the mark for "not read yet", so a setting that is itself empty is chosen
    // again on each call.
    if (cache.isEmpty())
        cache = channelType() == 0 ? appStoreValue : directValue;
    return cache;
}

QString QVDebuger::qvAppType()
{
    return cachedChannelValue(m_qvAppType, QStringLiteral("3"), QStringLiteral("4"));
}

QString QVDebuger::qvAgentID()
{
    return cachedChannelValue(m_qvAgentID, QStringLiteral("200007"), QStringLiteral("1110126"));
}

QString QVDebuger::qvAgentEncodedID()
{
    return cachedChannelValue(m_qvAgentEncodedID, QStringLiteral("9CMK"), QStringLiteral("SIFX"));
}

QString QVDebuger::channelKey()
{
    const QString key = cachedChannelValue(m_channelKey, m_channel.appStoreChannelKey, m_channel.directChannelKey);
    if (key.isEmpty()) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            qCWarning(lcCore) << "the channel key is not configured; signed requests will be refused";
        }
    }
    return key;
}

QString QVDebuger::cachedTableValue(QString& cache, const char* key)
{
    QMutexLocker lock(&m_mutex);
    if (cache.isEmpty())
        cache = m_netConfiger->getNetWorkStrWithKey(QLatin1String(key));
    // An absent value goes out as a null string, whatever kind of empty string the cache holds.
    return cache.isEmpty() ? QString() : cache;
}

QString QVDebuger::defPtIp() { return cachedTableValue(m_defPtIp, "kPtIp"); }
QString QVDebuger::defHqIp() { return cachedTableValue(m_defHqIp, "kHqIp"); }
QString QVDebuger::hostUrl() { return cachedTableValue(m_hostUrl, "kHost"); }
QString QVDebuger::tradeHostUrl() { return cachedTableValue(m_tradeHostUrl, "kTradeHost"); }
QString QVDebuger::newsHostUrl() { return cachedTableValue(m_newsHostUrl, "NewsHost"); }
QString QVDebuger::snsHostUrl() { return cachedTableValue(m_snsHostUrl, "kSnsHost"); }
QString QVDebuger::quantHostUrl() { return cachedTableValue(m_quantHostUrl, "kQuantHost"); }
QString QVDebuger::actionReportUrl() { return cachedTableValue(m_actionReportUrl, "kReportUrl"); }
QString QVDebuger::IPListHostUrl() { return cachedTableValue(m_IPListHostUrl, "kIpListHost"); }
QString QVDebuger::IPListBKHostUrl() { return cachedTableValue(m_IPListBKHostUrl, "kIpListHostSpare"); }
QString QVDebuger::IPListAutoSwitchHostUrl()
{
    return cachedTableValue(m_IPListAutoSwitchHostUrl, "kIpListAutoSwitchHostKey");
}
QString QVDebuger::smartTrackingHostUrl() { return cachedTableValue(m_smartTrackingHostUrl, "kSmartWatchHost"); }
QString QVDebuger::exceptionRepUrl() { return cachedTableValue(m_exceptionRepUrl, "kUploadCrashFileHost"); }

QString QVDebuger::hqHostUrl()
{
    // Locks here instead of calling cachedTableValue(), which would lock the same mutex a second
    // time and hang.
    QMutexLocker lock(&m_mutex);
    if (!m_hqHostUrl.isEmpty())
        return m_hqHostUrl;
    QString url = m_netConfiger->getNetWorkStrWithKey(QStringLiteral("kHqHost"));
    // With type 3 and site "hk" the channel's hk URL replaces the table's, even if it is empty;
    // "HK" matches neither branch and keeps the kHqHost value. Once a non-empty URL is cached, a
    // later change of site has no effect on this object.
    if (m_netConfiger->environType() == 3) {
        const QString site = QVUserDefaults::standardUserDefaults().stringForKey(QStringLiteral("QVLockedHqSiteCodeKey"));
        if (site == u"hk")
            url = m_channel.hkQuoteHostUrl;
        else if (site == u"sg")
            url = m_channel.sgQuoteHostUrl;
    }
    m_hqHostUrl = url;
    return url.isEmpty() ? QString() : url;
}
