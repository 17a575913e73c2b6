#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <limits>

class QVLaunchSettings;

// The table of server environments and the one in force.
//
// Four environments (1 "Local", 2 "Beta", 3 "Open" = production, 4 "Feat"), each with the same
// fifteen host keys. Their values are deployment settings: they come from the environments file
// named by the launch settings (one INI section per environment name, the host keys as keys, plus
// "cookieDomains", a list of the broker's cookie parent domains). The local back end is a fifth
// environment whose hosts are taken from the launch settings' HTTPS base URL and socket host; it
// is in force whenever the launch settings give a back end.
class QVNetEnvironConfig {
public:
    static constexpr uint kEnvirTypeLocal = 1;
    static constexpr uint kEnvirTypeBeta = 2;
    static constexpr uint kEnvirTypeOpen = 3;
    static constexpr uint kEnvirTypeFeat = 4;
    static constexpr uint kEnvirTypeLocalBackend = 5;
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();

    // Keys of the environment list entries.
    static inline const QString kEnvirTypeKey = QStringLiteral("kEnvirType");
    static inline const QString kEnvirNameKey = QStringLiteral("kEnvirName");
    // User default holding the stored environment type.
    static inline const QString kStoredTypeKey = QStringLiteral("QVTDEBUGSTATE");
    // Per-environment list of the broker's cookie parent domains (not one of the host keys).
    static inline const QString kCookieDomainsKey = QStringLiteral("cookieDomains");

    // The process-wide table (the environment and channel settings hold it).
    static QVNetEnvironConfig& sharedConfig();

    // The fifteen host keys, in table order.
    static const QStringList& hostKeys();

    // Builds the table from the launch settings of the process.
    QVNetEnvironConfig();
    explicit QVNetEnvironConfig(const QVLaunchSettings& settings);

    // The environments in display order: {"kEnvirType": n, "kEnvirName": text}.
    QList<QVariantMap> getEnvirTypes() const { return m_envirTypes; }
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
    // The value of a host key in the environment in force; empty when absent.
    QString getNetWorkStrWithKey(const QString& key) const;
    qint64 getTypeIdxWithType(uint type) const;

    // The broker's cookie parent domains of the environment in force.
    QStringList cookieDomains() const;
    // The hosts of the environment's URLs (used to accept cookie domains).
    QStringList hostNames() const;

    // Reads an environments file into the table; false (with a reason) when it is unreadable.
    bool loadEnvironmentsFile(const QString& path, QString* error = nullptr);

private:
    void setup(const QVLaunchSettings& settings);

    QList<QVariantMap> m_envirTypes;
    QHash<uint, QVariantMap> m_envirsInfo;
    QVariantMap m_current;
    bool m_hasCurrent = false;
    uint m_environType = 0;
};
