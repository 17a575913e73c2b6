#pragma once

// The ranking of a participant's largest positions (request 10074): what "largest" means for
// each orderBy the terminal sends.

namespace backend {
struct SimSecurity;
}

namespace backend::ccass {

class CcassDataset;

// The ranking value of a participant's position in a security on a day: 1 the holding ratio (%
// of the issued shares), 2 the change of that ratio since the trading day before, 3 (and any
// other value) the market value at the day's close.
double topHoldingRankValue(const CcassDataset& data, const SimSecurity& security, int day, int participant, int orderBy);

} // namespace backend::ccass
