#pragma once

#include <QDate>

namespace backend {

struct SimSecurity;

namespace ccass {

// The one issued-share figure of a security on a day: the shares in issue of the security data
// when it has them, else a seeded figure of a few billion from its code (stable across runs).
// Every answer that reports or derives from the issued total (31, 81, the lists, the CCASS
// dataset) reads it here. Constant over the days today; the day is part of the question so that
// share changes (buybacks, placings) can join without changing the callers.
qint64 issuedShares(const SimSecurity& security, const QDate& day = {});

} // namespace ccass
} // namespace backend
