#include "QVNetEnvironConfig.h"

#include "QVLaunchSettings.h"
#include "QVUserDefaults.h"

namespace {
const uint kOrder[] = {4, 1, 2, 3};
constexpr char kStoredTypeKey[] = "QVZDEBUGSTATE";
} // namespace

const QStringList& QVNetEnvironConfig::tableKeys()
{
    static const QStringList keys = {
        QStringLiteral("kPtIp"),       QStringLiteral("kHqIp"),           QStringLiteral("kHost"),
        QStringLiteral("kTradeHost"),  QStringLiteral("NewsHost"),        QStringLiteral("kSnsHost"),
        QStringLiteral("kHqHost"),     QStringLiteral("kQuantHost"),      QStringLiteral("kReportUrl"),
        QStringLiteral("kIpListHost"), QStringLiteral("kIpListHostSpare"), QStringLiteral("kIpListAutoSwitchHostKey"),
        QStringLiteral("kSmartWatchHost"), QStringLiteral("kOpenHKCountUrl"), QStringLiteral("kUploadCrashFileHost")};
    return keys;
}

QString QVNetEnvironConfig::environName(uint type)
{
    switch (type) {
    case 1: return QStringLiteral("Local");
    case 2: return QStringLiteral("Beta");
    case 3: return QStringLiteral("Open");
    case 4: return QStringLiteral("Feat");
    default: return QString();
    }
}

QVNetEnvironConfig::QVNetEnvironConfig() : QVNetEnvironConfig(QVChannelSettings::current(), QVLaunchSettings::current())
{
}

QVNetEnvironConfig::QVNetEnvironConfig(const QVChannelSettings& channel, const QVLaunchSettings& launch)
{
    fill(channel, launch);
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    m_type = defaults.containsKey(QLatin1String(kStoredTypeKey)) ? uint(defaults.integerForKey(QLatin1String(kStoredTypeKey)))
                                                                  : 3u;
    // An environment named at launch wins for this run (it is not stored).
    for (uint type : kOrder) {
        if (!launch.environment.isEmpty() && launch.environment.compare(environName(type), Qt::CaseInsensitive) == 0)
            m_type = type;
    }
}

void QVNetEnvironConfig::fill(const QVChannelSettings& channel, const QVLaunchSettings& launch)
{
    const QStringList& keys = tableKeys();
    for (uint type : kOrder) {
        QHash<QString, QString> table;
        const auto fromFile = channel.environments.value(environName(type));
        for (auto it = fromFile.cbegin(); it != fromFile.cend(); ++it)
            if (keys.contains(it.key()) && !it.value().isEmpty())
                table.insert(it.key(), it.value());
        if (!launch.environment.isEmpty() && launch.environment.compare(environName(type), Qt::CaseInsensitive) == 0) {
            if (!launch.host.isEmpty()) {
                table.insert(QStringLiteral("kPtIp"), launch.host);
                table.insert(QStringLiteral("kHqIp"), launch.host);
            }
            if (!launch.httpsBaseUrl.isEmpty()) {
                for (const QString& key : keys) {
                    if (key != u"kPtIp" && key != u"kHqIp" && key != u"kOpenHKCountUrl")
                        table.insert(key, launch.httpsBaseUrl);
                }
            }
        }
        m_tables.insert(type, table);
    }
}

QVariantList QVNetEnvironConfig::getEnvirTypes() const
{
    QVariantList list;
    for (uint type : kOrder)
        list.append(QVariantMap{{QStringLiteral("kEnvirType"), type}, {QStringLiteral("kEnvirName"), environName(type)}});
    return list;
}

void QVNetEnvironConfig::setEnvironType(uint type)
{
    m_type = type;
}

void QVNetEnvironConfig::saveEnvironTypeToDefault() const
{
    const int stored = (m_type >= 1 && m_type <= 4) ? int(m_type) : 3;
    QVUserDefaults::standardUserDefaults().setInteger(stored, QLatin1String(kStoredTypeKey));
}

qint64 QVNetEnvironConfig::getTypeIdxWithType(uint type) const
{
    for (qint64 i = 0; i < 4; ++i)
        if (kOrder[i] == type)
            return i;
    return NotFound;
}

QString QVNetEnvironConfig::getNetWorkStrWithKey(const QString& key) const
{
    if (!tableKeys().contains(key))
        return QString();
    const auto it = m_tables.constFind(m_type);
    if (it == m_tables.constEnd())
        return QString();
    return it->value(key);
}
