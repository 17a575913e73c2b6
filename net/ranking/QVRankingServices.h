#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QVStockModel;

namespace qv {

// What the ranking facade needs of the layers above the network layer: making quote snapshots
// (the snapshot type belongs to the data layer), the data centre's snapshot of a code, and the
// session's quote level. The data layer installs the real functions; until then no snapshot can
// be made and answers deliver empty lists.
struct RankingServices {
    // A new snapshot filled from the fields through the snapshot's mapping (aliases accepted).
    std::function<std::shared_ptr<QVStockModel>(const QVariantMap& fields)> snapshotWithFields;
    // The data centre's snapshot of the code filled from the fields, its derived figures
    // recomputed; null when the data centre has none.
    std::function<std::shared_ptr<QVStockModel>(const QString& code, const QVariantMap& fields)> dataCentreSnapshot;
    // The user may read real-time Hong Kong quotes (level 1 or 2). Default: no.
    std::function<bool()> canReadLv2;
    // "zh_CN", "zh_HK" or "en_US". Default: the socket layer's language hook, else "zh_CN".
    std::function<QString()> languageString;

    static const RankingServices& current();
    // Installs a set; functions left empty keep what was installed before.
    static void install(const RankingServices& services);
    static void resetForTesting();
};

} // namespace qv
