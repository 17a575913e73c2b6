#include "backend/market/CompanyFinancials.h"

#include "backend/FixedHash.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"

#include <algorithm>
#include <cmath>

namespace backend::financials {

namespace {

// The quarters of the years the statements cover, back from the latest reported one (six years
// of them, the five years' statements and the quarters since).
constexpr int kQuartersCovered = 24;
// What a company kept over those quarters comes to at most this share of its latest equity.
constexpr double kMostKept = 0.5;

double yearsOf(const QDate& d) { return d.year() + (d.dayOfYear() - 0.5) / d.daysInYear(); }

double growthOf(const QString& code) { return unit(code, 0, "growth", -0.06, 0.18); }

// Quarters are numbered year * 4 + (0 for January to March ... 3 for October to December).
int indexOf(const QDate& quarterEnd) { return quarterEnd.year() * 4 + (quarterEnd.month() - 1) / 3; }
int yearOfIndex(int index) { return index / 4; }

// What every period of a company's accounts as reported by a day is worked from.
struct Terms {
    const SimSecurity* s = nullptr;
    QDate today;
    double ttm = 0;     // the profit of the last four reported quarters
    double growth = 0;  // a year
    double middle = 0;  // the middle of those quarters, in years
    double payout = 0;
    double equity = 0;  // at the end of the latest reported quarter
    double equityShare = 0; // of the assets, before a year's drift
    double turnover = 0; // assets per unit of a year's revenue, before a year's drift
    int latest = 0;     // the latest reported quarter
    double scale = 0;   // makes the four latest quarters add up to the TTM profit
};

// The yearly profit rate at time t (in years) with a quarter's noise, before the scale.
double rawProfit(const Terms& k, int index)
{
    const double at = yearOfIndex(index) + (index % 4) * 0.25 + 0.125;
    return k.ttm * std::pow(1 + k.growth, at - k.middle) / 4 * unit(k.s->code, index, "quarterNoise", 0.9, 1.1);
}

Terms termsOf(const SimSecurity& s, const QDate& today)
{
    Terms k;
    k.s = &s;
    k.today = today;
    k.ttm = ttmProfit(s);
    k.growth = growthOf(s.code);
    const QDate latest = lastReportedQuarter(today);
    k.latest = indexOf(latest);
    k.middle = yearsOf(latest) - 0.5;
    k.payout = payoutRatio(s);
    k.equity = latestEquity(s);
    k.equityShare = 1 - unit(s.code, 0, "leverage", 0.25, 0.85);
    // The company's own assets per unit of revenue, kept where its profit margin (the return on
    // equity times the equity share times this) stays a business's.
    double own = unit(s.code, 0, "assets", 1.2, 4.0);
    if (const double roe = k.equity > 0 ? k.ttm / k.equity : 0; roe > 0)
        own = std::clamp(own, 0.02 / (roe * k.equityShare), 0.45 / (roe * k.equityShare));
    k.turnover = std::clamp(own, 1.15, 4.5);
    double sum = 0;
    for (int i = k.latest - 3; i <= k.latest; ++i)
        sum += rawProfit(k, i);
    k.scale = sum != 0 ? k.ttm / sum : 0;
    return k;
}

// A profitable company had a loss year now and then, never in the last two.
bool lossYear(const Terms& k, int year)
{
    return k.ttm > 0 && year < k.today.year() - 2 && unit(k.s->code, year, "loss", 0, 1) < 0.08;
}

double profitOf(const Terms& k, int index)
{
    const double p = rawProfit(k, index) * k.scale;
    const int y = yearOfIndex(index);
    return lossYear(k, y) ? -std::fabs(p) * unit(k.s->code, y, "lossSize", 0.1, 0.5) : p;
}

// What a quarter adds to the equity: its profit less the dividends declared out of it.
double keptOf(const Terms& k, double profit) { return profit - k.payout * std::max(0.0, profit); }

double equityShare(const Terms& k, int year)
{
    return std::clamp(k.equityShare * unit(k.s->code, year, "leverageDrift", 0.96, 1.04), 0.08, 0.9);
}

double turnover(const Terms& k, int year) { return k.turnover * unit(k.s->code, year, "assetsDrift", 0.97, 1.03); }

// The equity at the end of quarter `index`, from the latest reported quarter's.
double equityOf(const Terms& k, int index)
{
    double equity = k.equity;
    for (int i = k.latest; i > index; --i)
        equity -= keptOf(k, profitOf(k, i));
    for (int i = k.latest + 1; i <= index; ++i)
        equity += keptOf(k, profitOf(k, i));
    return equity;
}

Period quarterOf(const Terms& k, int index)
{
    Period p;
    p.profit = profitOf(k, index);
    p.dividends = k.payout * std::max(0.0, p.profit);
    // The business a quarter does goes with the assets the company works with.
    const int y = yearOfIndex(index);
    p.revenue = equityOf(k, index) / equityShare(k, y) / turnover(k, y) / 4;
    return p;
}

} // namespace

double unit(const QString& code, int period, const char* what, double lo, double hi)
{
    quint32 h = fixedTextHash(code + u'|' + QString::number(period) + u'|' + QLatin1String(what));
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return lo + (hi - lo) * double(h % 1000003u) / 1000003.0;
}

double returnOnEquity(const QString& code, double peTtm, double payout)
{
    if (!(peTtm > 0))
        return 0;
    // The profit of the covered quarters in years of today's profit (growth undone), with room for
    // the noise of a quarter.
    // Sum over the quarters k of a^(k + 1/2) / 4, a the growth of a quarter undone.
    const double a = std::pow(1 + growthOf(code), -0.25);
    double years = std::fabs(1 - a) < 1e-9 ? kQuartersCovered / 4.0
                                           : std::sqrt(a) * (1 - std::pow(a, kQuartersCovered)) / (1 - a) / 4;
    years *= 1.1;
    const double kept = std::max(0.05, 1 - payout);
    return std::clamp(unit(code, 0, "roe", 0.06, 0.22), 0.03, std::max(0.03, kMostKept / (kept * years)));
}

namespace {

// The figures below from one read of the company figures.
double ttmProfitOf(const SimSecurity& s, const marketlists::CompanyFigures& c)
{
    if (!(c.shares > 0) || std::fabs(c.peTtm) < 0.01 || !(s.lastClose > 0))
        return 0;
    return s.lastClose * c.shares / c.peTtm;
}

double epsTtmOf(const SimSecurity& s, const marketlists::CompanyFigures& c)
{
    // The TTM profit over the shares: the reference price over the P/E.
    if (!(c.shares > 0) || std::fabs(c.peTtm) < 0.01 || !(s.lastClose > 0))
        return 0;
    return s.lastClose / c.peTtm;
}

double payoutRatioOf(const marketlists::CompanyFigures& c)
{
    return c.peTtm > 0 ? c.dividendRatio / 100.0 * c.peTtm : 0;
}

double latestEquityOf(const SimSecurity& s, const marketlists::CompanyFigures& c)
{
    if (!(c.shares > 0) || !(c.pb > 0) || !(s.lastClose > 0))
        return 0;
    return s.lastClose * c.shares / c.pb;
}

} // namespace

double ttmProfit(const SimSecurity& s) { return ttmProfitOf(s, marketlists::companyFigures(s)); }

double epsTtm(const SimSecurity& s) { return epsTtmOf(s, marketlists::companyFigures(s)); }

double payoutRatio(const SimSecurity& s) { return payoutRatioOf(marketlists::companyFigures(s)); }

double dividendsPerShareTtm(const SimSecurity& s)
{
    const marketlists::CompanyFigures c = marketlists::companyFigures(s);
    return payoutRatioOf(c) * std::max(0.0, epsTtmOf(s, c));
}

double latestEquity(const SimSecurity& s) { return latestEquityOf(s, marketlists::companyFigures(s)); }

Reported reported(const SimSecurity& s)
{
    const marketlists::CompanyFigures c = marketlists::companyFigures(s);
    return {c.shares, ttmProfitOf(s, c), latestEquityOf(s, c), payoutRatioOf(c) * std::max(0.0, epsTtmOf(s, c))};
}

QDate lastReportedQuarter(const QDate& today)
{
    // The quarter ends 45 days or more before today: the end of the quarter that holds that day,
    // or of the one before it.
    const QDate published = today.addDays(-45);
    const int month = ((published.month() - 1) / 3 + 1) * 3;
    const QDate end(published.year(), month, QDate(published.year(), month, 1).daysInMonth());
    if (end <= published)
        return end;
    const QDate before = QDate(end.year(), end.month(), 1).addMonths(-3);
    return QDate(before.year(), before.month(), before.daysInMonth());
}

Period year(const SimSecurity& s, int y, const QDate& today)
{
    Period p;
    const Terms k = termsOf(s, today);
    for (int q = 0; q < 4; ++q) {
        const Period part = quarterOf(k, y * 4 + q);
        p.revenue += part.revenue;
        p.profit += part.profit;
        p.dividends += part.dividends;
    }
    return p;
}

Period quarter(const SimSecurity& s, const QDate& end, const QDate& today) { return quarterOf(termsOf(s, today), indexOf(end)); }

double equityAt(const SimSecurity& s, const QDate& quarterEnd, const QDate& today)
{
    return equityOf(termsOf(s, today), indexOf(quarterEnd));
}

BalanceSheet balanceSheet(const SimSecurity& s, int y, const QDate& today)
{
    BalanceSheet b;
    const Terms k = termsOf(s, today);
    b.equity = equityOf(k, y * 4 + 3);
    const double share = equityShare(k, y);
    b.assets = b.equity / share;
    b.liabilities = b.assets - b.equity;
    b.ratio = 1 - share;
    return b;
}

bool reportsStatements(const SimSecurity& s) { return s.dataType.size() == 5 && s.dataType.endsWith(u"0000"); }

int lastReportedYear(const QDate& today)
{
    const QDate quarterEnd = lastReportedQuarter(today);
    return quarterEnd.month() == 12 ? quarterEnd.year() : quarterEnd.year() - 1;
}

Period trailing(const SimSecurity& s, const QDate& today, bool yearBefore)
{
    const Terms k = termsOf(s, today);
    const int latest = k.latest - (yearBefore ? 4 : 0);
    Period p;
    for (int i = latest; i > latest - 4; --i) {
        const Period part = quarterOf(k, i);
        p.revenue += part.revenue;
        p.profit += part.profit;
        p.dividends += part.dividends;
    }
    return p;
}

double operatingCashFlow(const SimSecurity& s, int y, const QDate& today)
{
    const double profit = std::fabs(year(s, y, today).profit);
    return profit * unit(s.code, y, "cash", 0.7, 1.6) * (unit(s.code, y, "cashSign", 0, 1) < 0.1 ? -0.3 : 1);
}

StatementRatios statementRatios(const SimSecurity& s, const QDate& today)
{
    StatementRatios out;
    const Reported r = reported(s);
    if (!reportsStatements(s) || !(r.shares > 0) || r.profit == 0)
        return out;
    const int fy = lastReportedYear(today);
    const BalanceSheet sheet = balanceSheet(s, fy, today);
    const Period ttm = trailing(s, today);
    const Period before = trailing(s, today, true);
    const Period lastYear = year(s, fy, today);
    if (r.equity > 0) {
        out.roe = r.profit / r.equity * 100;
        // The latest equity carries the latest balance sheet's share of the assets.
        out.roa = *out.roe * (1 - sheet.ratio);
    }
    if (lastYear.profit > 0)
        out.payout = lastYear.dividends / lastYear.profit * 100;
    if (r.profit > 0)
        out.payoutTtm = payoutRatio(s) * 100;
    if (ttm.revenue > 0)
        out.netMargin = r.profit / ttm.revenue * 100;
    if (before.revenue > 0)
        out.revenueGrowth = (ttm.revenue / before.revenue - 1) * 100;
    if (before.profit > 0)
        out.profitGrowth = (r.profit - before.profit) / before.profit * 100;
    out.debtRatio = sheet.ratio * 100;
    out.cashPerShare = operatingCashFlow(s, fy, today) / r.shares;
    return out;
}

} // namespace backend::financials
