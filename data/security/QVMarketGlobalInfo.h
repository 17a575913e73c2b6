#pragma once

#include "data/security/QVStockItem.h"

#include <QList>
#include <QVariantList>

#include <optional>

// For one market, the three lists that market filter menus offer: the main indices (a fixed
// table), the industry blocks and the concept blocks (as the configuration received them).
class QVMarketGlobalInfo {
public:
    static QVMarketGlobalInfo globalInfoWithMarketType(qint64 marketType);

    qint64 marketType() const { return m_marketType; }
    void setMarketType(qint64 v) { m_marketType = v; }

    // New identities on every call, in table order; nothing for markets other than 0, 1 and 2.
    std::optional<QList<QVStockItem>> getIndexArray() const;
    // A copy of the stored block list, or nothing when none is stored for the market.
    std::optional<QVariantList> getIndustryInfoArray() const;
    std::optional<QVariantList> getConceptInfoArray() const;

private:
    qint64 m_marketType = 0;
};
