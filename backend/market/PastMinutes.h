#pragma once

// A finished day's minute bars as the live market keeps them once the day has rolled: the
// regular session's bars alone (what the past days' charts read), some 4 bytes each. Prices and
// volumes come back exactly as they were; a bar's money comes back within a 254th of its
// range times its volume (its average price placed between its low and high), exactly where it
// cannot be placed so. The trade counts and the shares bought and sold are not kept.
//
// A day's minutes of the whole market would otherwise take some 300 MB a day for the days the
// charts keep (a bar is 88 bytes in memory; packed, some 8 in columns of like figures, which
// deflate to about half: some 7 MB a market day of the full universe).

#include "backend/market/LiveMarket.h"

#include <QByteArray>
#include <QList>

namespace backend {

// The regular-session bars of a day's minutes, packed (empty for none).
QByteArray packPastMinutes(const QList<LiveMinute>& minutes);
// The bars packed by packPastMinutes, oldest first (empty for empty or malformed bytes).
QList<LiveMinute> unpackPastMinutes(const QByteArray& packed);
// A finished day's minutes: those it holds as given, else its packed ones.
QList<LiveMinute> pastDayMinutes(const LiveDay& day);

} // namespace backend
