/*
 * Builds the figures of an index or board by adding up its members at their current prices. The
 * test for summing decides whether there are members at all, the member list feeds the totals, and
 * each member is valued by the same function that values a single firm. Nothing is cached, so each
 * call reads the quotes again.
 */
#include "backend/market/IndexFigures.h"

#include "backend/ccass/IssuedShares.h"
#include "backend/market/CompanyFinancials.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"

namespace backend::indexfigures {

bool sumsItsMembers(const SimSecurity& s)
{
    const int kind = boardKindOf(s.dataType);
    if (kind == 1 || kind == 2)
        return true;
    return kind == 3 && !s.follows.isEmpty();
}

QList<const SimSecurity*> membersOf(SimulatedMarket& market, const SimSecurity& index)
{
    QList<const SimSecurity*> out;
    if (!sumsItsMembers(index))
        return out;
    // The constituent list's members (no rights issue), listed ones.
    for (const SimSecurity* m : marketlists::boardMembers(market, index))
        if (!m->coming && m->subType != u"RIGHTS")
            out.append(m);
    return out;
}

Valuation valuationOf(const SimSecurity& firm, double price, const QDate& today)
{
    // The share count is taken for the given day, and both the market value and the total
    // dividends use it.
    const double shares = double(ccass::issuedShares(firm, today));
    Valuation v;
    v.marketValue = shares * price;
    const financials::Reported r = financials::reported(firm);
    v.earnings = r.profit;
    v.book = r.equity;
    v.dividends = r.dividendsPerShare * shares;
    return v;
}

Totals totalsOf(const LiveMarket& live, const SimSecurity& index)
{
    Totals t;
    const QDate today = live.now().date();
    for (const SimSecurity* m : membersOf(live.market(), index)) {
        const LiveQuote* q = live.quote(m->code);
        // A member without a quote falls back to its stored last close; its last price then equals
        // it, so it counts as flat and adds no volume.
        const double preClose = q && q->preClose > 0 ? q->preClose : m->lastClose;
        // The member's own quote's price: its last, before its first trade its previous close.
        const double last = q && q->last > 0 ? q->last : preClose;
        ++t.members;
        const Valuation v = valuationOf(*m, last, today);
        t.marketValue += v.marketValue;
        t.floatShares += marketlists::companyFigures(*m).floatShares;
        // Losses are left out: profits of 50 and -20 on a joint value of 1000 give a P/E of 20.
        if (v.earnings > 0)
            t.earnings += v.earnings;
        t.book += v.book;
        t.dividends += v.dividends;
        if (q) {
            t.volume += double(q->volume);
            t.turnover += q->turnover;
        }
        // Exact comparison works for untraded members, because last was copied from preClose.
        if (last == preClose)
            ++t.flat;
        else if (last > preClose)
            ++t.up;
        else
            ++t.down;
    }
    return t;
}

} // namespace backend::indexfigures
