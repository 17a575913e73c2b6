#pragma once

#include <QList>
#include <QString>

namespace backend {

class LiveMarket;
class SimulatedMarket;
struct SimSecurity;

// An index's or a board's figures that are its members': the market value, the day's volume and
// turnover and the count of members up, down and unchanged, from the members' live quotes. The
// members are those of its constituent list (an index's own members, a board's by the board
// rule; no rights issue), listed shares only (a coming listing has no shares in issue yet).
namespace indexfigures {

// Whether the figures of a security are its members' sums: an index of members of its own, an
// industry or concept board. An index that walks on its own (a volatility index) has none.
bool sumsItsMembers(const SimSecurity& security);

QList<const SimSecurity*> membersOf(SimulatedMarket& market, const SimSecurity& index);

struct Totals {
    int members = 0;
    double marketValue = 0; // in the index's currency: each member's shares in issue times its last price
    double volume = 0;      // shares, as the members' quotes count them
    double turnover = 0;
    double floatShares = 0; // the members' floats (their company figures')
    // The members' reported figures (they do not move with the prices): the twelve months'
    // profit of the profitable ones, the equity of the latest quarter and the twelve months'
    // dividends (per share times the shares in issue).
    double earnings = 0;
    double book = 0;
    double dividends = 0;
    int up = 0, down = 0, flat = 0;

    // The members' P/E (their value now over their earnings; 0 without earnings), P/B (over
    // their equity), dividend yield in percent (their dividends over their value now) and the day's turnover rate of their float, in percent.
    double pe() const { return earnings > 0 ? marketValue / earnings : 0; }
    double pb() const { return book > 0 ? marketValue / book : 0; }
    double dividendYield() const { return marketValue > 0 ? dividends / marketValue * 100 : 0; }
    double turnoverRatio() const { return floatShares > 0 ? volume / floatShares * 100 : 0; }
};
// The totals now (empty for a security that does not sum its members).
Totals totalsOf(const LiveMarket& live, const SimSecurity& index);

} // namespace indexfigures
} // namespace backend
