#!/usr/bin/python3
"""Writes tests/analysis/model/data/option_references.csv: European prices and greeks (analytic
Black-Scholes-Merton), Barone-Adesi-Whaley American prices and 500-step Cox-Ross-Rubinstein tree
prices (European and American) over a grid of spot, strike, days, rate, dividend yield and
volatility, from an independent pricing library's Python bindings (Debian: quantlib-python).

Run by hand when the grid changes; the tests read the file and never the library:
    /usr/bin/python3 scripts/make_option_references.py
"""
import itertools
import os

import QuantLib as ql

OUT = os.path.join(os.path.dirname(__file__), '..', 'tests', 'analysis', 'model', 'data', 'option_references.csv')

SPOTS = [80.0, 100.0, 120.0]
STRIKES = [90.0, 100.0, 110.0]
# Not 182: at that maturity the library's American tree comes out below its own European tree for
# calls without dividends (its exercise times and tree steps fall apart there), which no American
# option can be.
DAYS = [30, 183, 730]
RATES = [0.01, 0.05]
YIELDS = [0.0, 0.03]
VOLS = [0.15, 0.4]
STEPS = 500


def main():
    today = ql.Date(15, 1, 2026)
    ql.Settings.instance().evaluationDate = today
    dc = ql.Actual365Fixed()
    cal = ql.NullCalendar()
    rows = []
    for s, k, days, r, q, vol, kind in itertools.product(SPOTS, STRIKES, DAYS, RATES, YIELDS, VOLS, ('C', 'P')):
        spot = ql.QuoteHandle(ql.SimpleQuote(s))
        rate = ql.YieldTermStructureHandle(ql.FlatForward(today, r, dc))
        div = ql.YieldTermStructureHandle(ql.FlatForward(today, q, dc))
        sigma = ql.BlackVolTermStructureHandle(ql.BlackConstantVol(today, cal, vol, dc))
        process = ql.BlackScholesMertonProcess(spot, div, rate, sigma)
        expiry = today + days
        payoff = ql.PlainVanillaPayoff(ql.Option.Call if kind == 'C' else ql.Option.Put, k)

        european = ql.VanillaOption(payoff, ql.EuropeanExercise(expiry))
        european.setPricingEngine(ql.AnalyticEuropeanEngine(process))
        bsm = (european.NPV(), european.delta(), european.gamma(), european.vega(), european.theta(), european.rho())

        american = ql.VanillaOption(payoff, ql.AmericanExercise(today, expiry))
        american.setPricingEngine(ql.BaroneAdesiWhaleyApproximationEngine(process))
        baw = american.NPV()
        american.setPricingEngine(ql.BinomialVanillaEngine(process, 'crr', STEPS))
        crr_am = american.NPV()
        european.setPricingEngine(ql.BinomialVanillaEngine(process, 'crr', STEPS))
        crr_eu = european.NPV()
        rows.append((s, k, days, r, q, vol, kind) + bsm + (baw, crr_eu, crr_am))

    with open(OUT, 'w') as f:
        f.write('# made by scripts/make_option_references.py with the pricing library %s; '
                'vega and rho per 1.0, theta per year of 365 days\n' % ql.__version__)
        f.write('spot,strike,days,rate,yield,vol,type,price,delta,gamma,vega,theta,rho,baw,crr_european,crr_american\n')
        for row in rows:
            f.write(','.join(x if isinstance(x, str) else repr(x) for x in row) + '\n')


if __name__ == '__main__':
    main()
