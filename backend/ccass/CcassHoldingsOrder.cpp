/*
 * Turns the chosen column into one three-way result, negative when a comes first ascending, then
 * applies the direction and breaks ties.
 */
#include "backend/ccass/CcassHoldingsOrder.h"

#include "backend/ccass/CcassDataset.h"
#include "backend/market/SimulatedMarket.h"

#include <QDate>

namespace backend::ccass {

bool holdingsPageBefore(const QString& field, bool descending, const CcassDataset& data, const SimSecurity* a,
                        int dayA, double keyA, const SimSecurity* b, int dayB, double keyB)
{
    int order = 0;
    if (field == u"shareCode") {
        order = QString::compare(CcassDataset::bareCode(*a), CcassDataset::bareCode(*b));
    } else if (field == u"shareName") {
        order = QString::compare(a->nameCn, b->nameCn);
    } else if (field == u"tradeDate") {
        // Both day indexes must lie within their security's days(); dayIndex()'s -1 must not reach
        // here.
        const QDate da = data.days(*a).at(dayA), db = data.days(*b).at(dayB);
        order = da < db ? -1 : da > db ? 1 : 0;
    } else {
        order = keyA < keyB ? -1 : keyA > keyB ? 1 : 0;
    }
    // Keys 5 and 3 give 1: true descending, false ascending.
    if (order != 0)
        return descending ? order > 0 : order < 0;
    // Ties ignore the direction, ascending by code either way.
    return a->code < b->code;
}

} // namespace backend::ccass
