#pragma once

#include <QDate>
#include <QString>

namespace backend {

struct SimSecurity;

// A company's reported figures, one account for every answer that carries them: the basic
// quote's earnings per share (TTM), the income statements of the financial summary and the
// quarterly results of the information marks. The profit of the last twelve reported months is
// fixed by the company's P/E (TTM) at its reference price (the close the universe lists), so
// the figures do not move with the live price; other periods follow the company's own growth
// rate, with a little noise per period, and revenue its own margin.
namespace financials {

// A number in [lo, hi) from a security's code, a period and a purpose, the same in every run.
double unit(const QString& code, int period, const char* what, double lo, double hi);

struct Period {
    double revenue = 0;
    double profit = 0; // below 0 for a loss
};

// The net profit of the last twelve months and the earnings per share it gives (the reference
// price over the P/E); 0 for a security without company figures.
double ttmProfit(const SimSecurity& security);
double epsTtm(const SimSecurity& security);
// The financial year ending 31 December of `year`, and the quarter ending on `quarterEnd` (the
// last day of March, June, September or December), as reported by `today`: the TTM profit is
// that of the four quarters published by then (results come out 45 days after a quarter ends).
Period year(const SimSecurity& security, int year, const QDate& today);
Period quarter(const SimSecurity& security, const QDate& quarterEnd, const QDate& today);
// The end of the last quarter whose results are out on `today`.
QDate lastReportedQuarter(const QDate& today);

// The balance sheet at the end of a financial year: total assets a company's own multiple of the
// year's revenue and liabilities its own share of them, each drifting a little from year to year,
// so that the sheet grows with the business instead of jumping.
struct BalanceSheet {
    double assets = 0;
    double liabilities = 0;
    double ratio = 0; // liabilities over assets
};
BalanceSheet balanceSheet(const SimSecurity& security, int year, const QDate& today);

} // namespace financials

} // namespace backend
