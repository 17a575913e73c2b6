#pragma once

// The past-day minutes window's rules without widgets: the flat placeholder day of a market
// (shown until the day's minutes arrive, or when the day has none), the weekday words, the
// trade codes of a security and the change percent of the header.

#include "models/chart/KLineCommon.h"

#include <QString>

namespace qv {

// One record per minute at the previous close ("HH:mm" dates): Hong Kong 09:30-12:00 and
// 13:01-16:00 (331), A-shares 09:30-11:30 and 13:01-15:00 (241), US 09:30-16:00 (391); other
// markets none.
KLineCommon::TimeRecords placeholderMinutes(qint64 marketType, const QString& preClose);

// The simplified-Chinese key of a weekday (1 Monday .. 7 and 0 Sunday); empty for others.
const char* weekdayKey(int weekday);

// 3 futures, else 0 Hong Kong, 1 A-shares, 2 the others.
qint64 historyTradeType(qint64 marketType, qint64 stockType);
// "K" Hong Kong, "t" Shanghai, "v" Shenzhen, "P" the others.
QString historyExchangeType(qint64 marketType, const QString& code);
// "+1.25%", "-1.25%", "0.00%" of close against the previous close (0 without one).
QString dayChangePercentText(double close, double preClose);

} // namespace qv
