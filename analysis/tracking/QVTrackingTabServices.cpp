/*
 * Fills the service table with functions that read the session, the data centre and the watchlist
 * manager. They capture nothing, so each call asks for the current user or manager afresh and a
 * copied table stays up to date. The prepareList hook is left empty, and calling an empty
 * std::function throws, so it has to be tested before use.
 */
#include "analysis/tracking/QVTrackingTabServices.h"

#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"

QVTrackingTabServices QVTrackingTabServices::defaults()
{
    QVTrackingTabServices s;
    s.canReadLv2 = [] { return UserModel::currentUser().canReadLv2(); };
    s.displayUSMarket = [] { return UserModel::currentUser().marketPermission().displayUSMarket; };
    s.aSharePermission = [] { return UserModel::currentUser().marketPermission().ASharePermission; };
    // An empty code and a code without a record both give nullopt, so callers need a single check.
    s.stock = [](const QString& code) -> std::optional<QVStockItem> {
        if (code.isEmpty())
            return std::nullopt;
        const auto found = QVDataCenter::shareInstance().getStockWithStockCode(code);
        if (!found)
            return std::nullopt;
        return QVStockItem(*found);
    };
    s.permissionConcerns = [](qint64 mask, qint64 market, qint64 stockType) {
        return CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(market), int(stockType));
    };
    // Without a current manager this gives an empty list, while the two lookups below give a null
    // group.
    s.groups = [] {
        QVOptionalStocksManager* m = QVOptionalStocksManager::current();
        return m ? QList<GroupPtr>(m->getGroupModels()) : QList<GroupPtr>();
    };
    s.allGroup = []() -> GroupPtr {
        QVOptionalStocksManager* m = QVOptionalStocksManager::current();
        return m ? m->allGroup() : nullptr;
    };
    s.groupById = [](const QString& id) -> GroupPtr {
        QVOptionalStocksManager* m = QVOptionalStocksManager::current();
        return m ? m->getLocalGroupModelWithGroupId(id) : nullptr;
    };
    return s;
}
