#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace backend::fees {

// The broker's fee schedule, the one table every fee of the back end comes from: what a fill
// charges the cash, what a pending buy holds back for its fees, and the fees the deal lists show.
//
// Stock fees of a deal by fee code ("0" commission, then each market's own codes; "t" the total,
// always last), for the deal's amount (quantity x price x contract multiplier, in the market's
// currency) and its quantity (shares or contracts). Hong Kong: commission 0.03 % (at least 3),
// stamp duty 0.1 % rounded up to the dollar, trading fee 0.00565 %, the SFC levy 0.0027 % and the
// FRC levy 0.00015 % (each rounded to the cent on its own, listed together as code "3") and a
// settlement fee (0.002 %, 2 to 100). Every line is rounded by its own rule (to the cent unless
// said otherwise) and the total is the sum of the rounded lines. A shares: commission 0.025 % (at least 5), stamp duty 0.05 % on sells,
// handling, transfer and management fees. US: commission 0.0049 a share (at least 0.99), on sells
// the SEC fee and the trading activity fee, and the audit trail fee.
QList<QPair<QString, double>> stockFees(int market, bool sell, double amount, qint64 quantity);
double stockFeeTotal(int market, bool sell, double amount, qint64 quantity);

// Futures charge per contract, in the contract's currency: commission and exchange fee (Hong Kong
// dollars 15 + 10 and the SFC levy 0.54, yen 300 + 100, else 2.00 + 1.50).
double futuresFeePerContract(const QString& currency);

} // namespace backend::fees
