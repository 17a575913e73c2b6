#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace backend {

class LiveMarket;
class SimulatedMarket;
struct SimSecurity;

// An index's or a board's figures that are its members': the market value, the day's volume and
// turnover and the count of members up, down and unchanged, from the members' live quotes. The
// members are those of its constituent list (an index's own members, a board's by the board
// rule; no rights issue), listed shares only (a coming listing has no shares in issue yet). Its
// ratios are its members' value over their reported figures, each member's valued as a share's
// own quote values it.
namespace indexfigures {

// Whether the figures of a security are its members' sums: an index of members of its own, an
// industry or concept board. An index that walks on its own (a volatility index) has none.
bool sumsItsMembers(const SimSecurity& security);

QList<const SimSecurity*> membersOf(SimulatedMarket& market, const SimSecurity& index);

// A firm's value at a price over its reported figures, which do not move with the prices: the
// twelve months' profit (below 0 for a loss), the equity of the latest quarter and the twelve
// months' dividends (per share times the shares in issue).
struct Valuation {
    double marketValue = 0; // the shares in issue times the price
    double earnings = 0;
    double book = 0;
    double dividends = 0;

    // The P/E (the value over the earnings, below 0 over a loss; 0 without earnings), the P/B
    // (over the equity) and the dividend yield in percent (the dividends over the value).
    double pe() const { return earnings != 0 ? marketValue / earnings : 0; }
    double pb() const { return book > 0 ? marketValue / book : 0; }
    double dividendYield() const { return marketValue > 0 ? dividends / marketValue * 100 : 0; }
};
// One firm's (a share's, a member's) at a price on a day.
Valuation valuationOf(const SimSecurity& firm, double price, const QDate& today);

// The members' together: their value now over the reported figures of the profitable ones
// (earnings), and of all of them (equity, dividends).
struct Totals : Valuation {
    int members = 0;
    double volume = 0;      // shares, as the members' quotes count them
    double turnover = 0;
    double floatShares = 0; // the members' floats (their company figures')
    int up = 0, down = 0, flat = 0;

    // The day's turnover rate of the members' float, in percent.
    double turnoverRatio() const { return floatShares > 0 ? volume / floatShares * 100 : 0; }
};
// The totals now (empty for a security that does not sum its members).
Totals totalsOf(const LiveMarket& live, const SimSecurity& index);

} // namespace indexfigures
} // namespace backend
