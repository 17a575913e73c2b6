// Option prices and greeks made once by an independent pricing library
// (scripts/make_option_references.py), read by the tests of the client's and the back end's
// option engines.
#pragma once

#include <QList>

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

} // namespace qvtest
