#include "backend/market/CompanyFinancials.h"

#include "backend/FixedHash.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"

#include <algorithm>
#include <cmath>

namespace backend::financials {

namespace {

double yearsOf(const QDate& d) { return d.year() + (d.dayOfYear() - 0.5) / d.daysInYear(); }

// The middle of the twelve months the TTM figure covers, in years.
double ttmMiddle(const QDate& today) { return yearsOf(lastReportedQuarter(today)) - 0.5; }

// The yearly profit rate at time t (in years), before the noise of a period.
double rateAt(const SimSecurity& s, double t, const QDate& today)
{
    const double growth = unit(s.code, 0, "growth", -0.06, 0.18);
    return ttmProfit(s) * std::pow(1 + growth, t - ttmMiddle(today));
}

double marginOf(const SimSecurity& s, int period) { return unit(s.code, 0, "margin", 0.06, 0.32) * unit(s.code, period, "drift", 0.9, 1.1); }

} // namespace

double unit(const QString& code, int period, const char* what, double lo, double hi)
{
    quint32 h = fixedTextHash(code + u'|' + QString::number(period) + u'|' + QLatin1String(what));
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return lo + (hi - lo) * double(h % 1000003u) / 1000003.0;
}

double ttmProfit(const SimSecurity& s)
{
    const marketlists::CompanyFigures c = marketlists::companyFigures(s);
    if (!(c.shares > 0) || std::fabs(c.peTtm) < 0.01 || !(s.lastClose > 0))
        return 0;
    return s.lastClose * c.shares / c.peTtm;
}

double epsTtm(const SimSecurity& s)
{
    // The TTM profit over the shares: the reference price over the P/E.
    const marketlists::CompanyFigures c = marketlists::companyFigures(s);
    if (!(c.shares > 0) || std::fabs(c.peTtm) < 0.01 || !(s.lastClose > 0))
        return 0;
    return s.lastClose / c.peTtm;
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
    const double base = rateAt(s, y + 0.5, today) * unit(s.code, y, "yearNoise", 0.96, 1.04);
    p.revenue = std::fabs(base) / marginOf(s, y);
    p.profit = base;
    // A profitable company had a loss year now and then, never in the last two.
    if (base > 0 && y < today.year() - 2 && unit(s.code, y, "loss", 0, 1) < 0.08)
        p.profit = -base * unit(s.code, y, "lossSize", 0.1, 0.5);
    return p;
}

BalanceSheet balanceSheet(const SimSecurity& s, int y, const QDate& today)
{
    BalanceSheet b;
    // The company's assets per unit of revenue and its leverage, with a small drift a year.
    const double turnover = unit(s.code, 0, "assets", 1.2, 4.0) * unit(s.code, y, "assetsDrift", 0.95, 1.05);
    b.ratio = std::clamp(unit(s.code, 0, "leverage", 0.25, 0.85) + unit(s.code, y, "leverageDrift", -0.03, 0.03), 0.05, 0.95);
    b.assets = year(s, y, today).revenue * turnover;
    b.liabilities = b.assets * b.ratio;
    return b;
}

Period quarter(const SimSecurity& s, const QDate& end, const QDate& today)
{
    const int index = end.year() * 4 + (end.month() - 1) / 3;
    const double middle = end.year() + (end.month() - 1.5) / 12.0;
    Period p;
    const double base = rateAt(s, middle, today) / 4 * unit(s.code, index, "quarterNoise", 0.9, 1.1);
    p.revenue = std::fabs(base) / marginOf(s, end.year());
    p.profit = base;
    return p;
}

} // namespace backend::financials
