#pragma once

#include <QDate>
#include <QString>

namespace backend {

class LiveMarket;
struct SimSecurity;

namespace warrants {

// The derivative kinds of the Hong Kong universe: call and put warrants (data type 10003), bull
// and bear contracts (10004) and inline warrants (10016). Codes "1" to "5" are the screener's.
enum class Kind { None, Call, Put, Bull, Bear, Inline };

bool isCallPutWarrant(const SimSecurity& s); // 10003
bool isCbbc(const SimSecurity& s);           // 10004
bool isInline(const SimSecurity& s);         // 10016
bool isHkDerivative(const SimSecurity& s);   // any of the three
Kind kindOf(const SimSecurity& s);
QString kindCode(Kind kind); // "1" call ... "5" inline, empty for None
// The issuer's code, the second word of the English name ("YEZHAO CL 2603 CA").
QString issuerCode(const SimSecurity& s);
// Calendar days from the listing to the run's first market day (0: listed that day), for a
// derivative; its price history starts on the listing day.
int listedDaysAgo(const SimSecurity& s);
// The listing day counted back from a first day: listedDaysAgo() calendar days before it, or the
// first Hong Kong trading day after that where the market was shut then (the day its history
// starts on; the first day itself at the latest, when it lists that day).
QDate listingDayFrom(const SimSecurity& s, const QDate& first);
// The day a derivative came to the market: counted back from the run's first day on its calendar,
// the day its price history counts from, so it stays put as the market's days roll (before the
// first roll that is the market's day).
QDate listingDay(const SimSecurity& s, const LiveMarket& live);
// A derivative whose listing day is the market's trading day: its quotes, book, ticks and chart
// say so (isTodayListing "1"), as its screening record does.
bool listedToday(const SimSecurity& s, const LiveMarket& live);

// Terms fixed when the book is made, from the universe alone: the same security always gets the
// same terms. Prices are per share of the underlying; `ratio` is warrants per share.
struct Terms {
    Kind kind = Kind::None;
    QString issuer;
    double strike = 0;    // warrants and CBBC
    double callPrice = 0; // CBBC
    double lower = 0, upper = 0; // inline warrants
    double payout = 0;           // inline warrants: paid per warrant inside the range
    double ratio = 1;
    double volatility = 0; // the issuer's pricing volatility (warrants, inline)
    double financing = 0;  // CBBC: financing cost per share, built into the price
    QDate expiry;          // last trading day
    int listedDaysAgo = 0; // counted back from the run's first day (listingDay)
    qint64 issueSize = 0;
    double outstandingBase = 0; // fraction of the issue held by the market at listing
    bool suspended = false;     // fixed at generation for a few
};

// The day the universe was generated: terms are solved against its closing prices.
QDate universeDay();

// A derivative's last trading day: the expiry month its English name carries ("... 2603 ..."),
// in the first year whose last trading day falls after the universe's day (an issuer keeps a
// series alive by issuing it again). Invalid for a name without one.
QDate expiryOf(const SimSecurity& s);

// Terms of a derivative against its underlying (none for anything else: kind None).
Terms termsOf(const SimSecurity& s, const SimSecurity& underlying);

// The figures a quote of a derivative carries, from its price and its underlying's.
struct Figures {
    double gearing = 0;  // underlying price / (price x ratio)
    double delta = 0;    // per share of the underlying (a CBBC's is +-1)
    double leverage = 0; // effective: delta x gearing
    double iv = 0;       // implied volatility, a fraction (warrants only; 0 when none)
    double premium = 0;  // percent
    double moneyness = 0; // percent, positive in the money
    double breakEven = 0;
    double callDistance = 0; // CBBC: percent from the underlying to the call price
    double nearLower = 0, nearUpper = 0; // inline: percent from the underlying
    double outstanding = 0;  // percent of the issue held by the market
};

struct Market {
    double last = 0;      // the derivative's price
    double underNow = 0;  // the underlying's price
    qint64 volume = 0;    // the derivative's volume today
    QDate today;
};

Figures figuresOf(const Terms& terms, const Market& market);
// The percent of the issue the market holds once a day's trading of `volume` warrants has moved
// part of the issuer's unsold stock to it (the figures' outstanding of that day).
double outstandingAfter(const Terms& terms, qint64 volume);

// The status code of a derivative on a day: "0" normal, "1" suspended, "5" called (recovered),
// "6" to be listed, "8" expired.
QString statusOf(const Terms& terms, QDate today, bool called);

// Whether a CBBC's call price lies within a day's range of its underlying.
bool touchesCallPrice(const Terms& terms, double underLow, double underHigh);

} // namespace warrants
} // namespace backend
