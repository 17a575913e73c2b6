#pragma once

// Now and then a stock moves abruptly on news: a step at its first trade of a minute, up or down,
// which the own part's pull takes back over days. How often and how far goes by the firm: a
// company worth hundreds of billions of dollars moves on news a few times a year and by a couple
// of per cent, a small one some twenty times a year and by several; a drug maker or a young
// technology firm more often than a bank, a utility or a maker of food and drink. Each minute's
// draw is a hash of the stock's key and the minute alone, so a day's steps are the same in every
// run and nothing of the walk's own random numbers is drawn for them.

#include <QtGlobal>

namespace backend {

struct SimSecurity;

namespace newssteps {

enum class SizeClass { Small, Mid, Large, Mega };

// The firm's market value in US dollars (its shares in issue at its reference close).
double usdValueOf(const SimSecurity& s);
// Under 2 billion dollars small, under 10 mid, under 200 large, mega from there.
SizeClass sizeClassOf(const SimSecurity& s);
// News days a year of a firm of the class (of an ordinary business), and the smallest and largest
// step (a fraction of the price).
struct ClassTerms {
    double perYear = 0;
    double smallest = 0, largest = 0;
};
ClassTerms classTerms(SizeClass size);
// How much more (or less) often than an ordinary business the firm's kind of business makes news,
// by what its name says it does: health care and biotechnology 1.5, technology 1.25, banks,
// utilities and food and drink 0.6, anything else 1.
double sectorFactorOf(const SimSecurity& s);

struct Terms {
    double perMinute = 0; // the chance of a step in a regular minute
    double smallest = 0, largest = 0;
    bool any() const { return perMinute > 0; }
};
// The terms of an own stock with `regularMinutes` minutes of regular trading a day and an own
// part of `ownSd` a variance day: a stock too calm for its class's steps (their variance more
// than half its own) has them as much rarer as that takes.
Terms termsOf(const SimSecurity& s, int regularMinutes, double ownSd);
// The step (of the log price) news brings the stock of `key` in a minute (counted from the
// epoch); 0 for none.
double stepAt(quint64 key, qint64 minute, const Terms& terms);

constexpr double kTradingDaysAYear = 250;

} // namespace newssteps

} // namespace backend
