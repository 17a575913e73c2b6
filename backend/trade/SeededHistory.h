#pragma once

#include "backend/accounts/OrderEngine.h"

#include <QDateTime>
#include <QList>

namespace backend {

struct SimAccount;
class SimulatedMarket;

namespace seededhistory {

// How many calendar days back the seeded past of an account reaches.
constexpr int kSeedDays = 120;

// A deterministic past for an account, as of now: a few orders on every business day of the last
// kSeedDays days in each stock market it has an account in (and one futures order a weekday when
// it has a futures account), filled, part filled or cancelled, each in its own market's or
// contract's trading sessions and none on its exchange's holidays. The fills tie to the account's
// opening positions: per security they net to the position held (0 for a security not held), a
// holding's first order opens it whole at its cost price (so its average cost is that price) and
// its later orders were cancelled; every other security is bought and sold back, never sold
// beyond what the account held.
QList<SimOrder> seededPast(const SimAccount& account, const SimulatedMarket& market, const QDateTime& now);

} // namespace seededhistory
} // namespace backend
