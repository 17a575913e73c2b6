#pragma once

#include <QList>
#include <QString>

namespace backend {

class BackendServer;
class LiveMarket;
class ReferenceData;
struct LiveQuote;
struct SimOrder;

// One entry of a simulated broker queue: a broker seat (type "B") or, between two spread levels,
// a spread marker (type "S", the number of spreads to the next level).
struct QueueEntry {
    int item = 0;
    QString type;
    int level = 1;
};

// The seat under which the test accounts' orders queue: the house broker's main seat (the first
// seat of the reference data when it names no house broker).
int houseSeat(const ReferenceData& reference);

// The broker queue of one side of a Hong Kong security's book: the seats whose orders wait at
// each of the book's levels, in time priority, drawn from the reference brokers' seats so that
// the queue changes when the book does; resting orders of the test accounts queue last at their
// level under the house broker's main seat.
QList<QueueEntry> brokerQueue(const LiveQuote& quote, const LiveMarket& live, const ReferenceData& reference,
                              const QList<SimOrder>& orders, bool bidSide);

// Whether the security trades on the grey market now (its pushes carry the grey-market types).
bool isGreyMarketCode(BackendServer& server, const QString& code, const LiveMarket& live);

// Whether the session may read the security's queue: every session for a grey-market security,
// members with level 2 Hong Kong quotes for the others.
bool mayReadBrokerQueue(BackendServer& server, const QString& code, const QString& sid, const LiveMarket& live);

// Request 75 (both sides of the queue, names in simplified Chinese) and the whole-side pushes of
// topic "16" (notify 7; 24 for grey-market securities) whenever a side changed.
void installBrokerQueues(BackendServer& server);

} // namespace backend
