#pragma once

#include "data/security/QVStockItem.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QVOptionalGroupOperateModel;
class QVSmartMarketTrackingListVc;

// Where the smart tracking card and its scope tabs reach the rest of the program: the user's
// quote entitlements, the security master, the watchlist groups and, for tests, a hook run on
// every event list a tab creates (to give its feed a fake sender). The defaults read the
// session, the data centre and the watchlist manager. The card hands one copy to each tab.
struct QVTrackingTabServices {
    using GroupPtr = std::shared_ptr<QVOptionalGroupOperateModel>;

    std::function<bool()> canReadLv2;
    std::function<bool()> displayUSMarket;
    std::function<bool()> aSharePermission;
    // The security master's record of a code (market and stock type filled), none when unknown.
    std::function<std::optional<QVStockItem>(const QString& code)> stock;
    // Whether a quote-permission change (mask) concerns a security of this market and type.
    std::function<bool(qint64 mask, qint64 marketType, qint64 stockType)> permissionConcerns;
    // The watchlist: every group (system groups included), the all-stocks group, one by id.
    std::function<QList<GroupPtr>()> groups;
    std::function<GroupPtr()> allGroup;
    std::function<GroupPtr(const QString& groupId)> groupById;
    // Run on each event list right after a tab made it (nothing by default).
    std::function<void(QVSmartMarketTrackingListVc* list)> prepareList;

    static QVTrackingTabServices defaults();
};
