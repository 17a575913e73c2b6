// The local option engine of the profit and risk analysis: Black-Scholes-Merton prices with a
// continuous dividend yield, the profit of a position (an optional stock leg and option legs) at
// expiry and at the analysis date, break-even prices on a grid, the lognormal distribution of the
// underlying, the expected profit and the greeks of a leg and of a position. Stateless; the
// legs' quote texts are read as numbers (a missing or unreadable text is 0) and never changed.
//
// Conventions: a year has 365 days; the years to expiry, ln(S/K) and the square root of the
// horizon are single-precision values, as the figures shown elsewhere were made with; greeks are
// per unit of the underlying (delta, gamma), per percentage point of volatility (vega) and per
// calendar day (theta), and carry the dividend yield as the price does. A leg whose expiry lies
// before the analysis date is worth its intrinsic value and has no greeks.
#pragma once

#include "models/analysis/options/QVOptionsModel.h"
#include "models/analysis/options/QVOptionsProfitParam.h"

#include <QList>

namespace qv::optionmath {

// One option unit as the formulas see it: underlying S, strike K, years tau, volatility sigma
// (a fraction, never negative), rate r and dividend yield q.
struct Unit {
    double S = 0, K = 0, tau = 0, sigma = 0, r = 0, q = 0;
    bool call = true;
};

double d1(const Unit& u);
double price(const Unit& u);
// The greeks of one long unit.
double delta(const Unit& u);
double gamma(const Unit& u);
double vega(const Unit& u);
double theta(const Unit& u);

} // namespace qv::optionmath

class QVOptionsProfitTool {
public:
    using Legs = QList<QVOptionsModelPtr>;

    // Greek types of the risk curves and figures.
    enum RiskType : quint64 { Delta = 0, Gamma = 1, Vega = 2, Theta = 3 };

    // A greek or risk figure with three decimals; one that rounds to nothing reads "0.000", never
    // "-0.000".
    static QString figureText(double value);

    // count prices from min upward in steps of (max - min) / count (max itself left out).
    static QList<double> generatePricePointsWithMinPrice(double min, double max, qint64 count);
    // Profit of the position at S, at expiry (the first leg's expiry when expiries differ) or at
    // the analysis date.
    static double calculateProfitWithPrice(double S, const QVOptionsProfitParam& param, const QVOptionsModel* stock,
                                           const Legs& options, bool isExpiry);
    // The same over many prices, the legs' texts read once (the curves).
    static QList<double> calculateProfitsWithPrices(const QList<double>& prices, const QVOptionsProfitParam& param,
                                                    const QVOptionsModel* stock, const Legs& options, bool isExpiry);
    // Prices of the grid where the profit is zero (after a non-zero one) or the midpoints where
    // it changes sign, in grid order.
    static QList<double> calculateBEPWithPrices(const QList<double>& prices, const QVOptionsModel* stock,
                                                const Legs& options, const QVOptionsProfitParam& param, bool isExpire);
    // The underlying's forward price at the analysis date.
    static double caculateSgWithParam(const QVOptionsProfitParam& param);
    static double calculateProbDensWithPrice(double S, bool isExpiry, const QVOptionsProfitParam& param);
    // Probability that the underlying is at or below S at the horizon, from the base price Sg.
    static double calculateProbWithStockPrice(double S, bool isExpiry, double Sg, const QVOptionsProfitParam& param);
    static double caculateExpectedProfitWithPrices(const QList<double>& prices, const QVOptionsProfitParam& param,
                                                   const QVOptionsModel* stock, const Legs& options, bool isExpiry);

    // The greek of one unit of one leg, with its direction; isOptions false: the stock leg.
    static double calculateSingleRiskAnalysisWithPrice(double S, quint64 riskAnalysisType,
                                                       const QVOptionsProfitParam& param, const QVOptionsModel& leg,
                                                       bool isOptions);
    // The greek of the whole position (quantities and lot sizes in).
    static double calculateRiskAnalysisWithPrice(double S, quint64 riskAnalysisType, const QVOptionsProfitParam& param,
                                                 const QVOptionsModel* stock, const Legs& options);
    // The same over many prices, the legs' texts read once (the risk curves).
    static QList<double> calculateRiskAnalysisWithPrices(const QList<double>& prices, quint64 riskAnalysisType,
                                                         const QVOptionsProfitParam& param, const QVOptionsModel* stock,
                                                         const Legs& options);
    static double culculateNormalDensity(double x);

    // The pieces the operations above are made of.
    static double _culculatePhi(double x);
    static double _caculateD1WithPrice(double S, const QVOptionsProfitParam& param, const QVOptionsModel& leg);
    static double _calculateOptionTheoryPriceWithPrice(double S, const QVOptionsProfitParam& param,
                                                       const QVOptionsModel& leg);
    static double _calculateSameExpireProfitWithOption(const QVOptionsModel& leg, double S);
    static double _calculateIntradayProfitWithPrice(double S, const QVOptionsProfitParam& param,
                                                    const QVOptionsModel& leg);
    static double _calculateStockProfitWithPrice(double S, const QVOptionsModel& stock);
    static double _calculateSameExpireDateProfitWithPrice(double S, const QVOptionsModel* stock, const Legs& options);
    static double _calculateDiffDuedateProfitWithPrice(double S, const QVOptionsModel* stock, const Legs& options,
                                                       const QVOptionsProfitParam& param);
    static double _calculateIntradayPositionProfitWithPrice(double S, const QVOptionsProfitParam& param,
                                                            const QVOptionsModel* stock, const Legs& options);
    static double _calculateOptiontThetaWithPrice(double S, const QVOptionsProfitParam& param, const QVOptionsModel& leg);

    // A leg's unit at the analysis date; daysShift is taken off the leg's days first.
    static qv::optionmath::Unit unitOf(double S, const QVOptionsProfitParam& param, const QVOptionsModel& leg,
                                       qint64 daysShift = 0);
    // A text read as a number: missing, unreadable or not finite is 0.
    static double number(const QString& text);
};
