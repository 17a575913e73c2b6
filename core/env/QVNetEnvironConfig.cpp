/*
 * Builds a table of host settings for each environment and keeps a copy of the one in force.
 * Construction fills the table from the channel settings, then selects by falling priority: a
 * local back end, an environment named at launch, the stored type. Lookups read the copy only, and
 * setEnvironType() replaces type, flag and copy together. Selecting changes memory alone;
 * saveEnvironTypeToDefault() is the separate step that writes the choice to the user defaults.
 */
#include "core/env/QVNetEnvironConfig.h"

#include "core/env/QVChannelSettings.h"
#include "core/env/QVDebuger.h"
#include "core/base/QVLaunchSettings.h"
#include "core/base/QVUserDefaults.h"

#include <QUrl>

namespace {
QVariantMap envEntry(uint type)
{
    return {{QVNetEnvironConfig::kEnvirTypeKey, type},
            {QVNetEnvironConfig::kEnvirNameKey, QVNetEnvironConfig::environName(type)}};
}

// Blank pieces are dropped and the rest trimmed: "a, ,b" gives a and b, and an empty text gives an
// empty list.
QStringList splitDomains(const QString& text)
{
    QStringList domains;
    for (const QString& one : text.split(u','))
        if (!one.trimmed().isEmpty())
            domains.append(one.trimmed());
    return domains;
}

QVChannelSettings channelOf(const QVLaunchSettings& launch)
{
    QVChannelSettings channel;
    if (!launch.channelFile.isEmpty())
        channel.loadFile(launch.channelFile);
    return channel;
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

QString QVNetEnvironConfig::environName(uint type)
{
    switch (type) {
    case kEnvirTypeLocal: return QStringLiteral("Local");
    case kEnvirTypeBeta: return QStringLiteral("Beta");
    case kEnvirTypeOpen: return QStringLiteral("Open");
    case kEnvirTypeFeat: return QStringLiteral("Feat");
    default: return QString();
    }
}

QVNetEnvironConfig& QVNetEnvironConfig::sharedConfig()
{
    // The reference points into the table owned by the QVDebuger instance and lives no longer than
    // that instance.
    return QVDebuger::shared().netConfiger();
}

QVNetEnvironConfig::QVNetEnvironConfig() : QVNetEnvironConfig(QVChannelSettings::current(), QVLaunchSettings::current()) {}

QVNetEnvironConfig::QVNetEnvironConfig(const QVLaunchSettings& launch) : QVNetEnvironConfig(channelOf(launch), launch) {}

QVNetEnvironConfig::QVNetEnvironConfig(const QVChannelSettings& channel, const QVLaunchSettings& launch)
{
    setup(channel, launch);
}

void QVNetEnvironConfig::setup(const QVChannelSettings& channel, const QVLaunchSettings& launch)
{
    // This order is also the display order and the index getTypeIdxWithType() returns: Feat 0,
    // Local 1, Beta 2, Open 3.
    const uint order[] = {kEnvirTypeFeat, kEnvirTypeLocal, kEnvirTypeBeta, kEnvirTypeOpen};
    for (uint type : order) {
        m_envirTypes.append(envEntry(type));
        QVariantMap hosts;
        const auto fromFile = channel.environments.value(environName(type));
        for (const QString& key : hostKeys()) {
            const QString v = fromFile.value(key);
            // Empty values are left out, so a key left blank in the settings reads the same as one
            // that is missing.
            if (!v.isEmpty())
                hosts.insert(key, v);
        }
        const QStringList domains = splitDomains(fromFile.value(kCookieDomainsKey));
        if (!domains.isEmpty())
            hosts.insert(kCookieDomainsKey, domains);
        // Inserted even when there are no hosts, so each of the four types counts as present and
        // sets m_hasCurrent when selected.
        m_envirsInfo.insert(type, hosts);
    }

    // The local back end of this run: every HTTPS service at its one base URL, the sockets on its
    // host, all in the "Local" environment, which is in force for this run only.
    const bool backend = !launch.httpsBaseUrl.isEmpty()
                      && (launch.environment.isEmpty() || launch.environment.compare(u"local", Qt::CaseInsensitive) == 0);
    // The base URL is used only if the launch names no environment or names local in any letter
    // case. With "beta" named, it is ignored and the table stands as read.
    if (backend) {
        // One trailing slash is removed so that the paths appended below do not start with two.
        const QString base = launch.httpsBaseUrl.endsWith(u'/') ? launch.httpsBaseUrl.chopped(1) : launch.httpsBaseUrl;
        QVariantMap hosts;
        // Every key gets the base URL first; the inserts after the loop then overwrite the
        // exceptions, so they must stay below it.
        for (const QString& key : hostKeys())
            hosts.insert(key, base);
        const QString socketHost = launch.host.isEmpty() ? QUrl(base).host() : launch.host;
        hosts.insert(QStringLiteral("kPtIp"), socketHost);
        hosts.insert(QStringLiteral("kHqIp"), socketHost);
        hosts.insert(QStringLiteral("kQuantHost"), base + QStringLiteral("/api"));
        hosts.insert(QStringLiteral("kOpenHKCountUrl"), base + QStringLiteral("/hkstock/csci/open-account"));
        hosts.insert(kCookieDomainsKey, QStringList{QUrl(base).host()});
        // Replaces the whole Local entry, including anything the channel settings gave it. It must
        // precede setEnvironType(), which copies the entry as it is at that moment.
        m_envirsInfo.insert(kEnvirTypeLocal, hosts);
        setEnvironType(kEnvirTypeLocal);
        return;
    }

    // An environment named at launch is in force for this run only.
    if (!launch.environment.isEmpty()) {
        for (uint type : order) {
            if (launch.environment.compare(environName(type), Qt::CaseInsensitive) == 0) {
                setEnvironType(type);
                return;
            }
        }
    }
    // Also reached when the launch names an environment that matches none of the four.
    const QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    const uint stored = defaults.containsKey(kStoredTypeKey) ? static_cast<uint>(defaults.integerForKey(kStoredTypeKey))
                                                             : kEnvirTypeOpen;
    setEnvironType(stored);
}

QVariantList QVNetEnvironConfig::getEnvirTypes() const
{
    QVariantList list;
    for (const QVariantMap& e : m_envirTypes)
        list.append(e);
    return list;
}

void QVNetEnvironConfig::setEnvironType(uint type)
{
    // The type starts at 0, which is no environment, so the first call with a real type always
    // gets through.
    if (type == m_environType)
        return;
    m_environType = type;
    m_hasCurrent = m_envirsInfo.contains(type);
    // A type outside the table is still recorded as the one in force, with an empty map and
    // m_hasCurrent false.
    m_current = m_envirsInfo.value(type);
}

void QVNetEnvironConfig::saveEnvironTypeToDefault() const
{
    // Type 4 is stored as 4, type 7 as 3. Only the stored number is corrected; the type in force
    // stays as it is.
    const uint type = (m_environType >= kEnvirTypeLocal && m_environType <= kEnvirTypeFeat) ? m_environType : kEnvirTypeOpen;
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    defaults.setInteger(static_cast<int>(type), kStoredTypeKey);
    defaults.synchronize();
}

QString QVNetEnvironConfig::getNetWorkStrWithKey(const QString& key) const
{
    if (!m_hasCurrent || !hostKeys().contains(key))
        return QString();
    const auto it = m_current.constFind(key);
    return it == m_current.constEnd() ? QString() : it->toString();
}

qint64 QVNetEnvironConfig::getTypeIdxWithType(uint type) const
{
    for (qsizetype i = 0; i < m_envirTypes.size(); ++i)
        if (m_envirTypes.at(i).value(kEnvirTypeKey).toUInt() == type)
            return i;
    // The mark is the largest 64-bit number, not -1, so compare with kNotFound instead of testing
    // for a negative index.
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
        // URL values are cut down to their host, without port or path; values with no scheme, such
        // as the socket hosts, are taken whole. Repeats are dropped, so a local back end that
        // shares one host for everything gives a single name.
        const QString host = v.contains(u"://") ? QUrl(v).host() : v;
        if (!host.isEmpty() && !names.contains(host))
            names.append(host);
    }
    return names;
}
