#include "QVNetEnvironConfig.h"

#include "QVLaunchSettings.h"
#include "QVLogging.h"
#include "QVSingleton.h"
#include "QVUserDefaults.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace {
QVariantMap envEntry(uint type, const QString& name)
{
    return {{QVNetEnvironConfig::kEnvirTypeKey, type}, {QVNetEnvironConfig::kEnvirNameKey, name}};
}

const QString& localBackendName()
{
    static const QString name = QStringLiteral("LocalBackend");
    return name;
}
} // namespace

const QStringList& QVNetEnvironConfig::hostKeys()
{
    static const QStringList keys = {
        QStringLiteral("kPtIp"),          QStringLiteral("kHqIp"),           QStringLiteral("kHost"),
        QStringLiteral("kTradeHost"),     QStringLiteral("NewsHost"),        QStringLiteral("kSnsHost"),
        QStringLiteral("kHqHost"),        QStringLiteral("kQuantHost"),      QStringLiteral("kReportUrl"),
        QStringLiteral("kIpListHost"),    QStringLiteral("kIpListHostSpare"), QStringLiteral("kIpListAutoSwitchHostKey"),
        QStringLiteral("kSmartWatchHost"), QStringLiteral("kOpenHKCountUrl"), QStringLiteral("kUploadCrashFileHost"),
    };
    return keys;
}

QVNetEnvironConfig& QVNetEnvironConfig::sharedConfig()
{
    return qv::Singleton<QVNetEnvironConfig>::instance();
}

QVNetEnvironConfig::QVNetEnvironConfig() : QVNetEnvironConfig(QVLaunchSettings::current()) {}

QVNetEnvironConfig::QVNetEnvironConfig(const QVLaunchSettings& settings)
{
    setup(settings);
}

void QVNetEnvironConfig::setup(const QVLaunchSettings& settings)
{
    m_envirTypes = {envEntry(kEnvirTypeFeat, QStringLiteral("Feat")), envEntry(kEnvirTypeLocal, QStringLiteral("Local")),
                    envEntry(kEnvirTypeBeta, QStringLiteral("Beta")), envEntry(kEnvirTypeOpen, QStringLiteral("Open"))};
    for (uint t = kEnvirTypeLocal; t <= kEnvirTypeFeat; ++t)
        m_envirsInfo.insert(t, QVariantMap());
    if (!settings.environmentsFile.isEmpty()) {
        QString error;
        if (!loadEnvironmentsFile(settings.environmentsFile, &error))
            qCWarning(lcNet).noquote() << error;
    }

    // The local back end: every HTTPS service at its one base URL, the sockets on its host.
    const bool backend = !settings.httpsBaseUrl.isEmpty()
                      && (settings.environment.isEmpty() || settings.environment == u"local");
    if (backend) {
        const QString base = settings.httpsBaseUrl.endsWith(u'/') ? settings.httpsBaseUrl.chopped(1) : settings.httpsBaseUrl;
        QVariantMap hosts;
        for (const QString& key : hostKeys())
            hosts.insert(key, base);
        const QString socketHost = settings.host.isEmpty() ? QUrl(base).host() : settings.host;
        hosts.insert(QStringLiteral("kPtIp"), socketHost);
        hosts.insert(QStringLiteral("kHqIp"), socketHost);
        hosts.insert(QStringLiteral("kQuantHost"), base + QStringLiteral("/api"));
        hosts.insert(QStringLiteral("kOpenHKCountUrl"), base + QStringLiteral("/hkstock/csci/open-account"));
        hosts.insert(kCookieDomainsKey, QStringList{QUrl(base).host()});
        m_envirTypes.append(envEntry(kEnvirTypeLocalBackend, localBackendName()));
        m_envirsInfo.insert(kEnvirTypeLocalBackend, hosts);
        setEnvironType(kEnvirTypeLocalBackend);
        return;
    }

    // An environment named at launch is in force for this run only.
    for (const QVariantMap& e : std::as_const(m_envirTypes)) {
        if (!settings.environment.isEmpty() && e.value(kEnvirNameKey).toString() == settings.environment) {
            setEnvironType(e.value(kEnvirTypeKey).toUInt());
            return;
        }
    }
    const QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    const uint stored = defaults.containsKey(kStoredTypeKey) ? static_cast<uint>(defaults.integerForKey(kStoredTypeKey))
                                                             : kEnvirTypeOpen;
    setEnvironType(stored);
}

bool QVNetEnvironConfig::loadEnvironmentsFile(const QString& path, QString* error)
{
    if (!QFileInfo(path).isReadable()) {
        if (error)
            *error = QStringLiteral("environments file not readable: %1").arg(path);
        return false;
    }
    QSettings s(path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("environments file malformed: %1").arg(path);
        return false;
    }
    for (const QVariantMap& e : std::as_const(m_envirTypes)) {
        const uint type = e.value(kEnvirTypeKey).toUInt();
        s.beginGroup(e.value(kEnvirNameKey).toString());
        QVariantMap hosts;
        for (const QString& key : hostKeys()) {
            const QString v = s.value(key).toString();
            if (!v.isEmpty())
                hosts.insert(key, v);
        }
        QStringList domains;
        const QVariant d = s.value(kCookieDomainsKey);
        for (const QString& one : d.typeId() == QMetaType::QStringList ? d.toStringList() : d.toString().split(u','))
            if (!one.trimmed().isEmpty())
                domains.append(one.trimmed());
        if (!domains.isEmpty())
            hosts.insert(kCookieDomainsKey, domains);
        s.endGroup();
        m_envirsInfo.insert(type, hosts);
    }
    if (m_hasCurrent)
        m_current = m_envirsInfo.value(m_environType);
    return true;
}

void QVNetEnvironConfig::setEnvironType(uint type)
{
    if (type == m_environType)
        return;
    m_environType = type;
    m_hasCurrent = m_envirsInfo.contains(type);
    m_current = m_envirsInfo.value(type);
}

void QVNetEnvironConfig::saveEnvironTypeToDefault() const
{
    const uint type = (m_environType >= kEnvirTypeLocal && m_environType <= kEnvirTypeFeat) ? m_environType : kEnvirTypeOpen;
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    defaults.setInteger(static_cast<int>(type), kStoredTypeKey);
    defaults.synchronize();
}

QString QVNetEnvironConfig::getNetWorkStrWithKey(const QString& key) const
{
    return m_current.value(key).toString();
}

qint64 QVNetEnvironConfig::getTypeIdxWithType(uint type) const
{
    for (qsizetype i = 0; i < m_envirTypes.size(); ++i)
        if (m_envirTypes.at(i).value(kEnvirTypeKey).toUInt() == type)
            return i;
    return kNotFound;
}

QStringList QVNetEnvironConfig::cookieDomains() const
{
    return m_current.value(kCookieDomainsKey).toStringList();
}

QStringList QVNetEnvironConfig::hostNames() const
{
    QStringList names;
    for (const QString& key : hostKeys()) {
        const QString v = m_current.value(key).toString();
        const QString host = v.contains(u"://") ? QUrl(v).host() : v;
        if (!host.isEmpty() && !names.contains(host))
            names.append(host);
    }
    return names;
}
