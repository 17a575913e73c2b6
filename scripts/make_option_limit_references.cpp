// Writes tests/analysis/model/data/option_limit_references.csv: option figures at the edges of the
// option models' inputs (a rate of 0, volatilities of 0.01 % and 0.5 %, an American put's greeks at
// five spots, no time left), worked out here on their own, apart from the back end's pricing code:
//   european   Black-Scholes-Merton in closed form (price and greeks);
//   american   a Cox-Ross-Rubinstein tree whose last step takes the European value (the smooth
//              binomial variant), Richardson-extrapolated from 10,000 and 20,000 steps
//              (2 V(20000) - V(10000)); delta and gamma from the nodes of the first two steps,
//              vega, rho and theta from extrapolated prices at nearby inputs (the rate stepped
//              upwards only where it is 0, as the calculator never takes it below 0);
//   intrinsic  the value of exercising now: with no time left the payoff and its greeks.
// The *_err columns are each American figure's change from the extrapolation of 5,000 and 10,000
// steps to that of 10,000 and 20,000: the figure's own uncertainty, far below what the tests allow.
// Vega and rho per 1.0, theta per year of 365 days, as in option_references.csv.
//
// Run by hand when the cases change (a minute or so); the tests read the file only:
//   g++ -O2 -std=c++20 scripts/make_option_limit_references.cpp -o /tmp/limit_refs
//   /tmp/limit_refs > tests/analysis/model/data/option_limit_references.csv
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Inputs {
    double spot, strike;
    int days;
    double rate, yield, vol;
    bool call;
    double T = -1; // years to expiry; days / 365 unless set
    double years() const { return T >= 0 ? T : days / 365.0; }
};

struct Figures {
    double price = 0, delta = 0, gamma = 0, vega = 0, theta = 0, rho = 0;
};

double cdf(double x)
{
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

double pdf(double x)
{
    return std::exp(-0.5 * x * x) / std::sqrt(2.0 * M_PI);
}

Figures closedForm(const Inputs& in)
{
    const double T = in.years(), S = in.spot, K = in.strike, r = in.rate, q = in.yield, v = in.vol;
    const double sd = v * std::sqrt(T);
    const double d1 = (std::log(S / K) + (r - q + 0.5 * v * v) * T) / sd, d2 = d1 - sd;
    const double df = std::exp(-r * T), qf = std::exp(-q * T);
    Figures f;
    f.gamma = qf * pdf(d1) / (S * sd);
    f.vega = S * qf * pdf(d1) * std::sqrt(T);
    const double decay = -S * qf * pdf(d1) * v / (2 * std::sqrt(T));
    if (in.call) {
        f.price = S * qf * cdf(d1) - K * df * cdf(d2);
        f.delta = qf * cdf(d1);
        f.theta = decay + q * S * qf * cdf(d1) - r * K * df * cdf(d2);
        f.rho = K * T * df * cdf(d2);
    } else {
        f.price = K * df * cdf(-d2) - S * qf * cdf(-d1);
        f.delta = -qf * cdf(-d1);
        f.theta = decay - q * S * qf * cdf(-d1) + r * K * df * cdf(-d2);
        f.rho = -K * T * df * cdf(-d2);
    }
    return f;
}

double europeanOver(double S, double K, double t, double r, double q, double v, bool call)
{
    const double sd = v * std::sqrt(t);
    const double d1 = (std::log(S / K) + (r - q + 0.5 * v * v) * t) / sd, d2 = d1 - sd;
    return call ? S * std::exp(-q * t) * cdf(d1) - K * std::exp(-r * t) * cdf(d2)
                : K * std::exp(-r * t) * cdf(-d2) - S * std::exp(-q * t) * cdf(-d1);
}

struct TreeResult {
    double price, delta, gamma;
};

// Smooth CRR tree of n steps for an American option (the last step priced in closed form).
TreeResult tree(const Inputs& in, int n)
{
    const double T = in.years(), dt = T / n;
    const double u = std::exp(in.vol * std::sqrt(dt)), d = 1 / u;
    const double p = (std::exp((in.rate - in.yield) * dt) - d) / (u - d);
    if (!(p > 0 && p < 1)) {
        std::fprintf(stderr, "no tree at %d steps: p = %g\n", n, p);
        std::exit(1);
    }
    const double disc = std::exp(-in.rate * dt);
    const auto exercise = [&](double s) { return in.call ? std::max(0.0, s - in.strike) : std::max(0.0, in.strike - s); };
    const auto spot = [&](int i, int j) { return in.spot * std::pow(u, 2 * j - i); };
    std::vector<double> v(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) {
        const double s = spot(n - 1, j);
        v[size_t(j)] = std::max(exercise(s), europeanOver(s, in.strike, dt, in.rate, in.yield, in.vol, in.call));
    }
    double v2[3] = {}, v1[2] = {};
    for (int i = n - 2; i >= 0; --i) {
        for (int j = 0; j <= i; ++j)
            v[size_t(j)] = std::max(exercise(spot(i, j)), disc * (p * v[size_t(j) + 1] + (1 - p) * v[size_t(j)]));
        if (i == 2)
            std::copy_n(v.begin(), 3, v2);
        if (i == 1)
            std::copy_n(v.begin(), 2, v1);
    }
    TreeResult t;
    t.price = v[0];
    t.delta = (v1[1] - v1[0]) / (spot(1, 1) - spot(1, 0));
    t.gamma = ((v2[2] - v2[1]) / (spot(2, 2) - in.spot) - (v2[1] - v2[0]) / (in.spot - spot(2, 0)))
        / (0.5 * (spot(2, 2) - spot(2, 0)));
    return t;
}

TreeResult extrapolated(const Inputs& in, int n)
{
    const TreeResult a = tree(in, n), b = tree(in, 2 * n);
    return {2 * b.price - a.price, 2 * b.delta - a.delta, 2 * b.gamma - a.gamma};
}

struct American {
    Figures f;
    double priceErr, deltaErr, gammaErr;
};

American american(const Inputs& in)
{
    constexpr int N = 10000;
    const TreeResult best = extrapolated(in, N);
    const TreeResult coarse = extrapolated(in, N / 2);
    auto priceAt = [&](double vol, double rate, double years) {
        Inputs k = in;
        k.vol = vol;
        k.rate = rate;
        k.T = years;
        return extrapolated(k, N).price;
    };
    American a;
    a.f.price = best.price;
    a.f.delta = best.delta;
    a.f.gamma = best.gamma;
    const double T = in.years();
    const double hv = std::min(1e-3, 0.1 * in.vol);
    a.f.vega = (priceAt(in.vol + hv, in.rate, T) - priceAt(in.vol - hv, in.rate, T)) / (2 * hv);
    const double hr = 1e-4;
    if (in.rate - hr >= 0)
        a.f.rho = (priceAt(in.vol, in.rate + hr, T) - priceAt(in.vol, in.rate - hr, T)) / (2 * hr);
    else
        a.f.rho = (-3 * best.price + 4 * priceAt(in.vol, in.rate + hr, T) - priceAt(in.vol, in.rate + 2 * hr, T)) / (2 * hr);
    const double ht = 1e-3 * T;
    a.f.theta = -(priceAt(in.vol, in.rate, T + ht) - priceAt(in.vol, in.rate, T - ht)) / (2 * ht);
    a.priceErr = std::fabs(best.price - coarse.price);
    a.deltaErr = std::fabs(best.delta - coarse.delta);
    a.gammaErr = std::fabs(best.gamma - coarse.gamma);
    return a;
}

Figures intrinsicOf(const Inputs& in)
{
    Figures f;
    f.price = std::max(0.0, in.call ? in.spot - in.strike : in.strike - in.spot);
    f.delta = f.price > 0 ? (in.call ? 1.0 : -1.0) : 0.0;
    return f;
}

void row(const char* name, const char* model, const Inputs& in, const Figures& f, double pe, double de, double ge)
{
    std::printf("%s,%s,%.17g,%.17g,%d,%.17g,%.17g,%.17g,%s,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.3g,%.3g,%.3g\n", name,
                model, in.spot, in.strike, in.days, in.rate, in.yield, in.vol, in.call ? "C" : "P", f.price, f.delta,
                f.gamma, f.vega, f.theta, f.rho, pe, de, ge);
    std::fflush(stdout);
}

void both(const char* name, const Inputs& in)
{
    row(name, "european", in, closedForm(in), 0, 0, 0);
    const American a = american(in);
    row(name, "american", in, a.f, a.priceErr, a.deltaErr, a.gammaErr);
}

} // namespace

int main()
{
    std::printf("# made by scripts/make_option_limit_references.cpp (closed form, a smooth CRR tree of 10,000 and "
                "20,000 steps Richardson-extrapolated, the payoff); vega and rho per 1.0, theta per year of 365 days\n");
    std::printf("case,model,spot,strike,days,rate,yield,vol,type,price,delta,gamma,vega,theta,rho,price_err,delta_err,"
                "gamma_err\n");
    // A put at a rate of 0: early exercise never pays, the American value is the European one.
    for (const int days : {2, 30, 392})
        both("rate0", {77.20, 77.50, days, 0.0, 0.006, 0.10, false});
    // Volatilities of 0.01 % and 0.5 %, out of and in the money.
    both("lowvol", {77.20, 77.50, 392, 0.004, 0.006, 0.0001, true});
    both("lowvol", {77.20, 77.50, 392, 0.004, 0.006, 0.005, true});
    both("lowvol", {77.20, 77.50, 392, 0.004, 0.006, 0.0001, false});
    both("lowvol", {195.0, 190.0, 90, 0.004, 0.006, 0.005, true});
    // An American put's greeks across spots near the money.
    for (const double spot : {74.0, 75.0, 76.0, 77.2, 78.0})
        both("treegreeks", {spot, 70.0, 119, 0.045, 0.006, 0.35, false});
    both("treegreeks", {100.0, 95.0, 60, 0.045, 0.03, 0.25, true});
    // No time left.
    for (const Inputs& in : {Inputs{78.13, 77.50, 0, 0.045, 0.006, 0.3, true}, Inputs{78.13, 77.50, 0, 0.045, 0.006, 0.3, false},
                             Inputs{76.87, 77.50, 0, 0.045, 0.006, 0.3, false}, Inputs{77.50, 77.50, 0, 0.045, 0.006, 0.3, true}})
        row("expiry", "intrinsic", in, intrinsicOf(in), 0, 0, 0);
    return 0;
}
