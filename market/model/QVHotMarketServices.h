#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

namespace qv {

// What the dashboard panels ask of the market module (the main window's market root page): open
// a market page's list with a second item, and sort a list before it shows. The application
// shell installs the real ones; unset they do nothing.
struct HotMarketServices {
    std::function<void(const QVariant& marketType, const QString& subType, const QVariant& secondInfo)>
        selectViewWithMarketType;
    std::function<void(qint64 listType, const QString& sortedBy, int orderDirection)> reloadTableData;
    // The main window's jump to a module with its details (the stock picker: module 2 with
    // "kStrategyTypeKey" and "kStrategyDetailInfoKey").
    std::function<void(int module, const QVariantMap& detailInfo)> jumpToModule;

    static HotMarketServices& current();
};

} // namespace qv
