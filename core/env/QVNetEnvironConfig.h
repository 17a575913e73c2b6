#pragma once

#include "QVChannelSettings.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <limits>

struct QVLaunchSettings;

// The server environment table: four environments (4 "Feat", 1 "Local", 2 "Beta", 3 "Open" =
// production), each mapping the same 15 keys to addresses. The values come from the channel
// settings file; an environment named by the launch settings (e.g. "local" with --backend) takes
// its socket host and HTTPS base URL from them and is selected for this run. Otherwise the stored
// type "QVZDEBUGSTATE" (3 when absent) is selected.
class QVNetEnvironConfig {
public:
    static constexpr qint64 NotFound = std::numeric_limits<qint64>::max();

    // The 15 table keys.
    static const QStringList& tableKeys();

    QVNetEnvironConfig();
    QVNetEnvironConfig(const QVChannelSettings& channel, const QVLaunchSettings& launch);

    // [{"kEnvirType": 4, "kEnvirName": "Feat"}, 1 "Local", 2 "Beta", 3 "Open"]
    QVariantList getEnvirTypes() const;
    uint environType() const { return m_type; }
    void setEnvironType(uint type);
    // Stores the current type under "QVZDEBUGSTATE" (3 when it lies outside 1 to 4).
    void saveEnvironTypeToDefault() const;
    qint64 getTypeIdxWithType(uint type) const;
    // The current environment's value for the key; null when the key is not a table key, the
    // environment does not exist or has no value for it.
    QString getNetWorkStrWithKey(const QString& key) const;

    static QString environName(uint type);

private:
    void fill(const QVChannelSettings& channel, const QVLaunchSettings& launch);

    uint m_type = 3;
    QHash<uint, QHash<QString, QString>> m_tables;
};
