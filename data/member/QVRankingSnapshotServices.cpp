/*
 * Builds the snapshot and quote-level functions of the ranking facade and installs them in one
 * step. Fields pass through the stock model's key mapping into either a new snapshot or the one
 * the data centre hands back.
 */
#include "data/member/QVRankingSnapshotServices.h"

#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"

#include <QJsonObject>

namespace qv {

void RankingSnapshotServices::install(const RankingSnapshotServices& services)
{
    RankingServices s;
    s.snapshotWithFields = [](const QVariantMap& fields) {
        auto model = std::make_shared<QVStockModel>();
        model->modelSetWithJSON(QJsonObject::fromVariantMap(QVStockModel::withSnapshotKeys(fields)));
        return model;
    };
    // Copied, as is the adjuster, because the installed functions outlive this call and its
    // possibly temporary argument.
    auto stock = services.dataCentreStock
                     ? services.dataCentreStock
                     : [](const QString&) { return std::make_shared<QVStockModel>(); };
    auto adjust = services.adjustStockInfoEntity;
    s.dataCentreSnapshot = [stock, adjust](const QString& code, const QVariantMap& fields) {
        std::shared_ptr<QVStockModel> model = stock(code);
        // A null snapshot is passed on, so callers must expect one.
        if (!model)
            return model;
        model->modelSetWithJSON(QJsonObject::fromVariantMap(QVStockModel::withSnapshotKeys(fields)));
        // Runs after the new fields are in, because derived figures depend on them.
        if (adjust)
            adjust(*model);
        return model;
    };
    // Asks at each call, so a change of user takes effect without a new install.
    s.canReadLv2 = [] { return UserModel::currentUser().canReadLv2(); };
    RankingServices::install(s);
}

} // namespace qv
