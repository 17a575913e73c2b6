#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace backend {

class BackendServer;

namespace warrants {

// The Hong Kong market's turnover split into warrants (calls and puts), CBBC (bulls and bears)
// and stocks, one figure set per trading day, the same for a day whatever is asked. Long
// positions are calls plus bulls, short positions puts plus bears.
struct TurnoverDay {
    QDate day;
    double market = 0, warrant = 0, cbbc = 0, stock = 0;
    double call = 0, put = 0, bull = 0, bear = 0;
};

TurnoverDay turnoverOn(const QDate& day);
// The Hong Kong exchange's business days (no weekend, no holiday) that end with `last` (included
// when it is one), oldest first.
QList<QDate> tradingDaysUpTo(const QDate& last, int count);

// Requests served: 10089 (today's turnover), 10090 (lowest, highest, average and median daily
// share of warrants and CBBC over the last 1, 3, 6 or 12 months, today excluded), 10092 (the
// last `limit` trading days) and 10093 (the underlyings whose warrants or CBBC traded most
// over the past five days, with their days).
void installWarrantMarketTurnover(BackendServer& server);

} // namespace warrants
} // namespace backend
