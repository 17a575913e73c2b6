#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <limits>

struct QVChannelSettings;
struct QVLaunchSettings;

// The table of server environments and the one in force.
//
// Four environments, listed as 4 "Feat", 1 "Local", 2 "Beta", 3 "Open" (production), each with
// the same fifteen host keys. Their values are deployment settings read from the channel settings
// file (one INI section per environment name, the host keys as keys, plus "cookieDomains", a list
// of the broker's cookie parent domains). When the launch settings give a local back end, its
// HTTPS base URL and socket host fill the "Local" environment, which is then in force for this run
// (not stored). Otherwise the stored type "QVZDEBUGSTATE" (3 when absent) is in force.
class QVNetEnvironConfig {
public:
    static constexpr uint kEnvirTypeLocal = 1;
    static constexpr uint kEnvirTypeBeta = 2;
    static constexpr uint kEnvirTypeOpen = 3;
    static constexpr uint kEnvirTypeFeat = 4;
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();
    static constexpr qint64 NotFound = kNotFound;

    // Keys of the environment list entries.
    static inline const QString kEnvirTypeKey = QStringLiteral("kEnvirType");
    static inline const QString kEnvirNameKey = QStringLiteral("kEnvirName");
    // User default holding the stored environment type (the debug panel writes the same key).
    static inline const QString kStoredTypeKey = QStringLiteral("QVZDEBUGSTATE");
    // Per-environment list of the broker's cookie parent domains (not one of the host keys).
    static inline const QString kCookieDomainsKey = QStringLiteral("cookieDomains");

    // The table of the process's environment and channel settings (QVDebuger::shared()).
    static QVNetEnvironConfig& sharedConfig();

    // The fifteen host keys, in table order.
    static const QStringList& hostKeys();
    static const QStringList& tableKeys() { return hostKeys(); }
    // "Feat", "Local", "Beta", "Open"; empty for any other type.
    static QString environName(uint type);

    // Builds the table from the channel settings and launch settings of the process.
    QVNetEnvironConfig();
    // Builds the table from the channel settings file the launch settings name (none: no hosts).
    explicit QVNetEnvironConfig(const QVLaunchSettings& launch);
    QVNetEnvironConfig(const QVChannelSettings& channel, const QVLaunchSettings& launch);

    // The environments in display order: {"kEnvirType": n, "kEnvirName": text}.
    QVariantList getEnvirTypes() const;
    QList<QVariantMap> envirTypes() const { return m_envirTypes; }
    QHash<uint, QVariantMap> envirsInfo() const { return m_envirsInfo; }
    // Host dictionary of the environment in force; empty when none is.
    QVariantMap currentEnvirInfo() const { return m_current; }
    bool hasCurrentEnvirInfo() const { return m_hasCurrent; }
    uint environType() const { return m_environType; }

    // Makes another environment current (nothing happens when the type is already in force).
    void setEnvironType(uint type);
    // Stores the type in force in the user defaults (a type outside 1..4 is stored as 3).
    void saveEnvironTypeToDefault() const;
    // The value of a host key in the environment in force; null when the key is not a host key,
    // no environment is in force or it has no value for the key.
    QString getNetWorkStrWithKey(const QString& key) const;
    qint64 getTypeIdxWithType(uint type) const;

    // The broker's cookie parent domains of the environment in force.
    QStringList cookieDomains() const;
    // The hosts of the environment's URLs (used to accept cookie domains).
    QStringList hostNames() const;

private:
    void setup(const QVChannelSettings& channel, const QVLaunchSettings& launch);

    QList<QVariantMap> m_envirTypes;
    QHash<uint, QVariantMap> m_envirsInfo;
    QVariantMap m_current;
    bool m_hasCurrent = false;
    uint m_environType = 0;
};
