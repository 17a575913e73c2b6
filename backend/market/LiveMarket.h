#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QTimer>

#include <deque>
#include <functional>
#include <random>

namespace backend {

class SimulatedMarket;

// Trading phases of a market at a moment. The push session codes of the terminal: 1 regular,
// -1 US pre-market, -2 US after-hours, -3 US overnight; 0 closed.
enum class LiveSession { Closed = 0, Regular = 1, PreMarket = -1, AfterHours = -2, Overnight = -3 };

struct LiveTick {
    qint64 seq = 0;
    QString time;  // "HHmmss" in the market's zone
    qint64 msecs = 0;
    double price = 0;
    qint64 quantity = 0;
    QString side;  // "B" buy, "S" sell
    int session = 1;
};

// One minute of a security's trading as the live market made it (all sessions). startMs is the
// minute's first millisecond; volume in shares.
struct LiveMinute {
    qint64 startMs = 0;
    int session = 1;
    double open = 0, high = 0, low = 0, close = 0;
    qint64 volume = 0;
    double turnover = 0;
};

// A finished trading day of the live market: its regular-session figures and every minute.
struct LiveDay {
    QDate date; // in the market's own zone
    double preClose = 0, open = 0, high = 0, low = 0, close = 0;
    qint64 volume = 0;
    double turnover = 0;
    QList<LiveMinute> minutes;
};

struct LiveQuote {
    QString code;
    QString dataType;
    int market = 0;
    double preClose = 0;
    double open = 0, high = 0, low = 0, last = 0;
    double bid = 0, ask = 0;
    qint64 bidVol = 0, askVol = 0;
    qint64 bookVersion = 0; // changes whenever bid, ask or their volumes are quoted anew
    qint64 volume = 0;     // shares of the regular session
    double turnover = 0;
    qint64 lotSize = 100;
    bool tradedToday = false;
    double extLast = 0;    // last price of the current US extended session (0: none yet)
    double extPreClose = 0;
    int extSession = 0;    // session of extLast
    qint64 extVolume = 0;
    std::deque<LiveTick> ticks; // newest last
    QList<LiveMinute> minutes;  // today's, oldest first
};

// The simulated market in motion: during each market's trading sessions every security's price
// walks randomly by whole tick steps around its previous close, with a spread of one step, lot
// sizes of its market, and trades that make ticks, volume and turnover. The clock can run faster
// than real time so that a session passes in seconds, or slower, and the walk keeps its pace.
class LiveMarket : public QObject {
    Q_OBJECT
public:
    LiveMarket(SimulatedMarket& market, QObject* parent = nullptr);

    // Starts stepping (every 100 ms of real time).
    void start();
    void setSeed(quint32 seed);
    quint32 seed() const { return m_seed; }
    // Days finished while the back end ran, oldest first (the last few dozen).
    QList<LiveDay> pastDays(const QString& code) const { return m_pastDays.value(code); }
    static QTimeZone zoneOf(int market);
    // Simulated seconds per real second (1 = real time).
    void setSpeed(double speed);
    double speed() const { return m_speed; }
    // Fixes the simulated clock at a moment (the clock runs on from there at the current speed).
    void setTime(const QDateTime& at);
    QDateTime now() const;

    LiveSession sessionOf(int market, const QDateTime& at) const;
    LiveSession sessionOf(int market) const { return sessionOf(market, now()); }

    const LiveQuote* quote(const QString& code) const;
    // Makes one trade of a security now, whatever the session (tests and demos).
    bool trade(const QString& code, int count = 1);
    // Walks every security over the market time since the last step, one draw per 100 ms of it
    // (normally driven by the timer, every 100 ms of real time).
    void step();

    static double tickStep(int market, double price);
    // A price as the quote answers write it: as many decimals as the tick step needs (at least
    // two, at least three in Hong Kong).
    static QString priceText(double price, int market);
    static qint64 lotSizeFor(int market, double price);
    // Board lots set per security (they win over the price rule of lotSizeFor); read by start().
    void setLotSizes(const QHash<QString, qint64>& lots) { m_lotSizes = lots; }
    static double roundToTick(int market, double price);

    // Called after every trade with the security's code (the push service listens here).
    std::function<void(const QString& code, const LiveTick& tick)> onTrade;

private:
    void makeTrade(LiveQuote& q, LiveSession session, const QDateTime& at);
    // One step of every market at that moment: each quote of a trading market draws for a trade.
    void stepAt(const QDateTime& at);
    void drawTrade(LiveQuote& q, LiveSession session, const QDateTime& at);
    // A market already trading today when the market starts: its day so far is played again from
    // the day's start with the same seed, so open, high, low, volume and minutes are the day's.
    void replayToday();
    void rollDay();

    SimulatedMarket& m_market;
    QHash<QString, LiveQuote> m_quotes;
    QStringList m_codes;
    std::mt19937 m_rng{20261216};
    // A random walk by whole steps: -2 .. +2 steps, mostly none (made once: it keeps no state).
    std::discrete_distribution<int> m_moves{1, 3, 8, 3, 1};
    quint32 m_seed = 20261216;
    QHash<QString, QList<LiveDay>> m_pastDays;
    double m_speed = 1.0;
    QDateTime m_base = QDateTime::currentDateTimeUtc();
    QElapsedTimer m_elapsed;
    QTimer m_timer;
    qint64 m_seq = 0;
    qint64 m_lastStepSimMs = 0;
    qint64 m_pendingSimMs = 0; // market time not yet walked (less than one draw's worth)
    QHash<int, QDate> m_tradingDay;
    QHash<QString, qint64> m_lotSizes;
};

} // namespace backend
