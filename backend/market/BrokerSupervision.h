#pragma once

#include <QList>
#include <QString>

namespace backend {

class BackendServer;
class LiveMarket;
class ReferenceData;
class SimulatedMarket;
struct LiveQuote;
struct SimOrder;

// Where one broker seat stands now: a level of a Hong Kong security's broker queue that lists the
// seat (one place per security, side and level).
struct SeatPlace {
    QString code;     // "00700.HK"
    QString dataType;
    bool bid = true;
    int level = 1;    // spread level, 1 the best price
    double price = 0; // the level's price
};

// Every place of a seat in the broker queues of the Hong Kong securities that trade on the
// exchange (not indices, boards or futures), levels up to maxLevel, by security code, bid side
// before ask side, best level first.
QList<SeatPlace> seatPlaces(const QString& seat, int maxLevel, const SimulatedMarket& market, const LiveMarket& live,
                            const ReferenceData& reference, const QList<SimOrder>& orders);

// The day's dealing of one broker in one security, from the live trades: every trade is given a
// buying and a selling broker (drawn by the brokers' sizes), so the figures follow the tape.
struct BrokerDealingFigures {
    QString brokerCode;
    qint64 boughtVolume = 0, soldVolume = 0;
    double boughtTurnover = 0, soldTurnover = 0;
    qint64 netVolume() const { return boughtVolume - soldVolume; }
};

// The dealing of every broker that dealt in the security today (the trades the live market keeps
// of the day), by broker code; dayVolume and dayTurnover receive the totals over those trades.
QList<BrokerDealingFigures> brokerDealing(const LiveQuote& quote, const ReferenceData& reference,
                                          qint64* dayVolume = nullptr, double* dayTurnover = nullptr);

// Request 10051 (HqPublicQueryBrokerRequest, quote connection): where a seat stands now, and
// request 10099 (BrokerDealingTop10Request, platform connection): the ten brokers with the
// largest net buying and net selling of the day.
void installBrokerSupervision(BackendServer& server);

} // namespace backend
