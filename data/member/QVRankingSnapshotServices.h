#pragma once

#include "net/ranking/QVRankingServices.h"

#include <functional>

class QVStockModel;

namespace qv {

// The data layer's part of the ranking facade: quote snapshots made through the snapshot's own
// mapping and the session's quote level. The data centre and the chart helper's recomputation of
// derived figures live above this layer and come in through the two optional functions.
struct RankingSnapshotServices {
    // The data centre's cached snapshot of a code (null when it has none). Default: a new snapshot.
    std::function<std::shared_ptr<QVStockModel>(const QString& code)> dataCentreStock;
    // Recomputes a snapshot's derived figures. Default: nothing.
    std::function<void(QVStockModel&)> adjustStockInfoEntity;

    static void install(const RankingSnapshotServices& services = {});
};

} // namespace qv
