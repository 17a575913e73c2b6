// Option prices and greeks made once by an independent pricing library
// (scripts/make_option_references.py), read by the tests of the client's and the back end's
// option engines.
#pragma once

#include <QList>
#include <QString>

namespace qvtest {

struct OptionReference {
    double spot = 0, strike = 0;
    int days = 0;
    double rate = 0, yield = 0, vol = 0;
    bool call = true;
    // vega and rho per 1.0, theta per year of 365 days
    double price = 0, delta = 0, gamma = 0, vega = 0, theta = 0, rho = 0;
    double baw = 0, crrEuropean = 0, crrAmerican = 0;
};

// Every row of tests/analysis/model/data/option_references.csv (empty when it cannot be read).
QList<OptionReference> optionReferences();

// Figures at the edges of the models' inputs, worked out apart from the pricing code
// (scripts/make_option_limit_references.cpp): model "european" (closed form), "american" (a
// fine tree, extrapolated; *Err its own uncertainty) or "intrinsic" (no time left).
struct OptionLimitReference {
    QString name, model;
    double spot = 0, strike = 0;
    int days = 0;
    double rate = 0, yield = 0, vol = 0;
    bool call = true;
    // vega and rho per 1.0, theta per year of 365 days
    double price = 0, delta = 0, gamma = 0, vega = 0, theta = 0, rho = 0;
    double priceErr = 0, deltaErr = 0, gammaErr = 0;
};

// Every row of tests/analysis/model/data/option_limit_references.csv (empty when it cannot be read).
QList<OptionLimitReference> optionLimitReferences();

} // namespace qvtest
