#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace backend {

struct SimSecurity;

// A company's reported figures, one account for every answer that carries them: the basic
// quote's earnings per share (TTM) and the P/E, P/B and dividend yield it works from them at the
// live price (indexfigures::valuationOf), the statements of the financial summary and the
// quarterly results of the information marks. The profit of the last twelve
// reported months is fixed by the company's P/E (TTM) at its reference price (the close the
// universe lists), and the latest equity by its P/B there, so the figures do not move with the
// live price; the quarters before follow the company's own growth rate with a little noise, its
// dividends are its own share of each quarter's profit, and its equity grows by what it keeps
// (the profit less the dividends) from one quarter to the next.
namespace financials {

// A number in [lo, hi) from a security's code, a period and a purpose, the same in every run.
double unit(const QString& code, int period, const char* what, double lo, double hi);

// The return on its latest equity of a company of the given P/E (TTM) that pays out `payout` of
// its profit: its own figure, low enough that what it kept over the years the statements cover
// never comes to more than half its equity (so the equity of six years back stays a real one).
// The company figures give the P/B as the P/E times it.
double returnOnEquity(const QString& code, double peTtm, double payout);

struct Period {
    double revenue = 0;
    double profit = 0; // below 0 for a loss
    double dividends = 0; // declared out of the period's profit
};

// The net profit of the last twelve months and the earnings per share it gives (the reference
// price over the P/E); 0 for a security without company figures.
double ttmProfit(const SimSecurity& security);
double epsTtm(const SimSecurity& security);
// The share of its profit a company pays out (the dividend yield times the P/E), 0 for one that
// pays none or makes a loss; the dividends of the last twelve months per share.
double payoutRatio(const SimSecurity& security);
double dividendsPerShareTtm(const SimSecurity& security);
// The equity of the latest reported quarter (the reference market value over the P/B).
double latestEquity(const SimSecurity& security);
// What a valuation reads of a company at once: its shares, its TTM profit, its latest equity and
// its TTM dividends per share (the figures above, from one read of its company figures).
struct Reported {
    double shares = 0;
    double profit = 0;
    double equity = 0;
    double dividendsPerShare = 0;
};
Reported reported(const SimSecurity& security);
// The financial year ending 31 December of `year`, and the quarter ending on `quarterEnd` (the
// last day of March, June, September or December), as reported by `today`: the TTM profit is
// that of the four quarters published by then (results come out 45 days after a quarter ends),
// and a year is its four quarters.
Period year(const SimSecurity& security, int year, const QDate& today);
Period quarter(const SimSecurity& security, const QDate& quarterEnd, const QDate& today);
// The end of the last quarter whose results are out on `today`.
QDate lastReportedQuarter(const QDate& today);
// The equity at the end of a quarter: the latest one's less what the company kept since.
double equityAt(const SimSecurity& security, const QDate& quarterEnd, const QDate& today);

// The balance sheet at the end of a financial year: the equity of that day over the company's own
// equity share of its assets (drifting a little from year to year), the rest liabilities.
struct BalanceSheet {
    double assets = 0;
    double liabilities = 0;
    double equity = 0;
    double ratio = 0; // liabilities over assets
};
BalanceSheet balanceSheet(const SimSecurity& security, int year, const QDate& today);

// Whether a security is a company that publishes statements (an ordinary share); indices, funds,
// warrants, futures and the like publish none.
bool reportsStatements(const SimSecurity& security);
// The last financial year whose four quarters are out on `today`.
int lastReportedYear(const QDate& today);
// The four quarters up to the latest one reported on `today` (the twelve months the TTM figures
// are of), or the four a year before them.
Period trailing(const SimSecurity& security, const QDate& today, bool yearBefore = false);
// The net cash the business brought in over a financial year (below 0 for an outflow): it goes
// with the size of the year's profit, a loss year's too.
double operatingCashFlow(const SimSecurity& security, int year, const QDate& today);

// The ratios a company's statements define, in percent but for the cash flow per share; each is
// missing where the statements leave it undefined (no statements, a loss where a ratio divides by
// the profit, a loss the year before where a growth would be worked from it).
struct StatementRatios {
    std::optional<double> roe;            // the TTM profit over the latest equity
    std::optional<double> roa;            // the TTM profit over the assets behind the latest equity
    std::optional<double> payout;         // the last financial year's dividends over its profit
    std::optional<double> payoutTtm;      // the TTM dividends over the TTM profit
    std::optional<double> netMargin;      // the TTM profit over the TTM revenue
    std::optional<double> revenueGrowth;  // the TTM revenue against the twelve months before
    std::optional<double> profitGrowth;   // the TTM profit against the twelve months before
    std::optional<double> debtRatio;      // the last financial year's balance sheet's
    std::optional<double> cashPerShare;   // the last financial year's operating cash flow per share
};
StatementRatios statementRatios(const SimSecurity& security, const QDate& today);

} // namespace financials

} // namespace backend
