// The trading of a listed option contract, made from its underlying's path: each minute of the
// underlying's regular session may carry a few trades of the contract (thin and bursty, busier
// near the money), each priced by the chain's model at the underlying's price of that moment and
// put on the option tick (0.01 below 3, 0.05 above). Minutes without a trade keep the last price.
// A day's tape is made from the underlying's minutes; today's grows with them, its trades once
// made never change (the minute still running makes only the trades whose second has come).
#pragma once

#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/options/OptionChains.h"

#include <QDate>
#include <QList>
#include <QString>

#include <deque>

namespace backend::options {

struct TapeContract {
    QString code;
    ChainExpiry expiry;
    double strike = 0;
    bool call = true;
    double baseVol = 0.3;     // the underlying's long-run volatility the chain is priced at
    double referenceSpot = 0; // the underlying's price the activity near the money is measured against
};

// The option tick at a price.
double optionTick(double price);
// The contract's model price with the underlying at `spot` at a moment, on the option tick (at
// least one tick).
double tapePrice(const ChainModel& m, const TapeContract& c, double spot, qint64 atMs);
// The end of the US regular session of a day (16:00 New York, 13:00 on a half day), and the price a day's tape ends at
// with the underlying closing at `spot` that day.
qint64 sessionCloseMs(const QDate& day);
double closingPrice(const ChainModel& m, const TapeContract& c, double spot, const QDate& day);

struct OptionTapeDay {
    QDate date;
    double preClose = 0;
    double open = 0, high = 0, low = 0, close = 0;
    qint64 volume = 0; // contracts
    double turnover = 0; // contracts x price x 100
    QList<LiveMinute> minutes;  // one for each minute of the underlying's regular session so far
    std::deque<LiveTick> ticks; // today's only (past days keep their minutes)
    bool traded() const { return volume > 0; }
    LiveDay toLiveDay() const;
};

// Makes one day's tape, or carries today's on. underlying: the underlying's regular minutes of
// the day (oldest first); nowMs: the moment (minutes ending after it are still running; 0 for
// a finished day); keepTicks: whether the trades are kept as ticks. `day` holds what was made
// before (empty on the first call, with date and preClose set).
class OptionTapeMaker {
public:
    OptionTapeMaker(const ChainModel& model, TapeContract contract) : m_model(model), m_contract(std::move(contract)) {}
    void extend(OptionTapeDay& day, const QList<HistoryBar>& underlying, qint64 nowMs, bool keepTicks);
    // The underlying's regular last at `spot` now: when that has moved the model price
    // more than two ticks or 1 % from the last trade, a small trade prints at the model price (the
    // market makers keep the last near the model), in the minute now is in.
    void catchUp(OptionTapeDay& day, double spot, qint64 nowMs);

private:
    void record(OptionTapeDay& day, LiveMinute& minute, qint64 at, double spot, double price, qint64 quantity,
                bool keepTick);

    double m_lastSpot = 0;
    qint64 m_lastTradeMs = 0;
    // Progress through the underlying's minutes: those finished and the trades made of the one running.
    qsizetype m_done = 0;
    int m_madeOfRunning = 0;
    qint64 m_runningStart = -1;
    qint64 m_seq = 0;
    ChainModel m_model;
    TapeContract m_contract;
};

} // namespace backend::options
