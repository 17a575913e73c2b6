#pragma once

// The trades behind the minutes of a day's replay made in aggregate. The replayed part of a
// day keeps only each minute's bar; its trades are made again on demand, the same every time
// (from the minute and a seed), with the minute's count, volume, open, high, low, close and
// shares bought at the ask and sold at the bid.
//
// Numbering: a day's replayed trades are numbered 1, 2, ... in the order of their minutes (all
// sessions together); the live market numbers the trades it walks after the replay past the
// largest such count, so the replayed trades come before every kept tick of the day.

#include "backend/market/LiveMarket.h"

#include <vector>

namespace backend {

// The trades of a security's replayed minutes of the day (every session).
qint64 replayedTradeCount(const LiveQuote& q);

// A replayed minute's figures less what the quote's kept ticks tell of them: the day's closing
// auction matching, which the day's last regular minute holds, told on the live clock as a tick
// of its own. What every reader of the replayed part of the day beside the kept ticks takes.
LiveMinute replayedFigures(const LiveQuote& q, const LiveMinute& minute);

// The trades one replayed minute stands for, oldest first, numbered from firstSeq on.
std::vector<LiveTick> expandReplayedMinute(const LiveQuote& q, const LiveMinute& minute, quint32 seed,
                                           qint64 firstSeq);

// The trades of a minute's own figures as expandReplayedMinute makes them (the live walk's
// minute, told trade by trade), without their numbers and time texts.
std::vector<LiveTick> minuteTrades(const LiveQuote& q, const LiveMinute& minute, quint32 seed);
// The same into `out` (its room used again).
void minuteTrades(const LiveQuote& q, const LiveMinute& minute, quint32 seed, std::vector<LiveTick>* out);

// Up to limit replayed trades of a session numbered below `before` (before < 0: no bound),
// newest first.
std::vector<LiveTick> replayedTicks(const LiveQuote& q, quint32 seed, int session, qint64 before, int limit);

// Folds the kept ticks of the minutes that ended by beforeMs into their minutes' bars: each such
// minute then stands as a replayed one (its shares bought at the ask and sold at the bid counted
// from its ticks; its trades made again on demand, above) and its ticks are dropped. A live day
// keeps its recent trades one by one and the rest by the minute, so that its memory does not grow
// with its trades. The oldest kept ticks go first, whole minutes at a time, so the replayed
// minutes still lead the day; their count stays below the numbers of the ticks kept (each folded
// tick had a number of its own past the replayed trades before it). Returns the ticks dropped.
qsizetype foldTicksBefore(LiveQuote& q, qint64 beforeMs);

} // namespace backend
