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

// A deterministic past for an account up to a moment (`until`: the moment its opening positions
// stand at, OrderEngine::historyStart): a few orders on every business day of the kSeedDays days
// before it in each stock market it has an account in (and one futures order a weekday when it
// has a futures account), filled, part filled or cancelled, each in its own market's or
// contract's trading sessions and none on its exchange's holidays. The fills tie to the account's
// opening positions (never to what it holds now, which today's orders change): per security they
// net to the opening position (0 for a security not held then), a holding's first order opens it
// whole at its cost price (so its average cost is that price) and its later orders were
// cancelled; every other security is bought and sold back, never sold beyond what the account
// held. The same moment gives the same past, whatever was traded since.
QList<SimOrder> seededPast(const SimAccount& account, const SimulatedMarket& market, const QDateTime& until);

} // namespace seededhistory
} // namespace backend
