#pragma once

#include <QList>
#include <QString>

namespace backend {

class BackendServer;
struct SimSecurity;

// The rankings and boards of the market pages' hot dashboards, on the quote connection, from the
// live market's figures:
//   10032  the Hong Kong stocks open to Stock Connect, ranked by key and order
//   43     the Hong Kong ETFs, ranked
//   44     the US ETFs (of an ETF category when `code` names one), ranked
//   10038  the US stocks of the current or last extended session (pre-market or after-hours),
//          by their change against the session's reference price
//   10035  concept boards and 10036 industry boards of a data type (10006/10007, 20006/20007,
//          30006/30007): each board's change is that of its own quote, with the leading
//          constituent and its price and change; sorted by change
namespace hotmarket {

struct BoardFigures {
    const SimSecurity* board = nullptr;
    double change = 0;
    const SimSecurity* leader = nullptr;
    double leaderLast = 0;
    double leaderChange = 0;
    double leaderMove = 0;
    int rising = 0;
    int falling = 0;
};
// The boards of a data type with their figures now, in the universe's order.
QList<BoardFigures> boardFigures(BackendServer& server, const QString& dataType);

} // namespace hotmarket

void installHotMarketHandlers(BackendServer& server);

} // namespace backend
