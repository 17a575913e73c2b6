#pragma once

#include <vector>

namespace qv {

// How much of each request type the terminal may send: at most maxCount requests within
// windowSeconds, counted per security (requests that name one) or per connection kind. Every
// request type the terminal sends has its row here, beside the dispatch table: a screen that
// starts sending a new type adds one. The tests read the back end's counts (GET /socket/rates)
// against this table; a type without a row is a fault too.
//
// The rates come from what the screens do: the 3-second main timer (at most 4 ticks in 10 s), the
// chart's minute ticks every third second with the 0.8 s time-sharing and 2.0 s K-line throttles,
// the refreshes of each page at its own interval, the one-shot requests of a page open (a user
// opening pages one after another, a few a second at most), the re-requests after a reconnect
// and the pushes' subscriptions (one per page open or close).
class QVRequestBudgets
{
public:
    enum Scope { PerSecurity, PerConnection };

    struct Budget
    {
        int requestType;
        Scope scope;
        int maxCount;
        int windowSeconds;
        const char *basis; // where the rate comes from
    };

    static const std::vector<Budget> &budgets();
    // nullptr when the type has no row.
    static const Budget *budgetOf(int requestType);
};

} // namespace qv
