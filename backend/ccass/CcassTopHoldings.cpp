/*
 * Turns a holding on a day into the number a participant's positions are ranked by, as chosen by
 * orderBy.
 */
#include "backend/ccass/CcassTopHoldings.h"

#include "backend/ccass/CcassDataset.h"

namespace backend::ccass {

double topHoldingRankValue(const CcassDataset& data, const SimSecurity& security, int day, int participant, int orderBy)
{
    const qint64 now = data.holding(security, day, participant);
    switch (orderBy) {
    case 1:
        return data.percent(security, day, now);
    case 2: {
        // Day index 0 has no earlier day, so its change counts as 0.
        const qint64 before = day > 0 ? data.holding(security, day - 1, participant) : now;
        return data.percent(security, day, now - before);
    }
    default:
        return double(now) * data.close(security, day);
    }
}

} // namespace backend::ccass
