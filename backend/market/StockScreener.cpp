/*
 * Filters stocks by a picker's conditions and returns one sorted page of codes. Each request
 * parameter goes through conditionOf; needsOf then tells from the conditions and the sort key
 * which bars and boards must be loaded. With those needs, subjectOf gathers a stock's figures into
 * a map keyed by the same strings the conditions and the sort use, and screen tests and orders the
 * results. The needs have to be worked out before the subjects are built: a bar cycle or a board
 * that was not loaded looks like one that does not match. The signal functions read plain price
 * lists, oldest first, and answer false when the history is too short or the signal is unknown.
 */
#include "backend/market/StockScreener.h"

#include "proto/quote_snapshot.pb.h"

#include "backend/FixedHash.h"
#include "backend/BackendServer.h"
#include "backend/market/BasicQuoteFields.h"
#include "backend/market/CompanyFinancials.h"
#include "backend/market/IndexFigures.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/OrderBook.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/member/RankingLists.h"
#include "proto/screener.pb.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace backend::screener {

namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// Blank or non-numeric text means no bound rather than a bound of zero. With a unit of 10000 the
// text "5" becomes 50000.
std::optional<double> boundOf(const std::string& text, double unit)
{
    bool ok = false;
    const double v = qs(text).trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v * unit;
}

// ---- indicators on the last bars (oldest first), without building whole series ----

double windowAverage(const QList<double>& x, qsizetype n, qsizetype at)
{
    // Sums the n values ending at index at, which must be at least n - 1 because nothing here
    // checks it. The 20-bar window ending one bar before the last needs 21 closes, the floor
    // averageSignal sets.
    double sum = 0;
    for (qsizetype k = at - n + 1; k <= at; ++k)
        sum += x[k];
    return sum / double(n);
}

// Equality on the earlier bar still counts as not above: 10 against 10 followed by 11 against 10
// is a cross, while 11 against 10 followed by 12 against 10 is not. Callers swap the two pairs to
// ask for a cross below.
bool crossedAbove(double prevA, double prevB, double a, double b)
{
    return prevA <= prevB && a > b;
}

// The three averages (5, 10, 20) at the last bar and the one before.
struct Averages {
    // m holds the values at the last bar, p those one bar earlier. The 10-bar average has no
    // earlier value because the only cross tested is 5 over 20.
    double m5 = 0, m10 = 0, m20 = 0;
    double p5 = 0, p20 = 0;
};

// Expects at least 21 closes, which averageSignal checks first; the simple branch would otherwise
// index before the start of the list.
Averages averagesOf(const QList<double>& close, bool exponential)
{
    Averages a;
    const qsizetype i = close.size() - 1;
    if (!exponential) {
        a.m5 = windowAverage(close, 5, i);
        a.m10 = windowAverage(close, 10, i);
        a.m20 = windowAverage(close, 20, i);
        a.p5 = windowAverage(close, 5, i - 1);
        a.p20 = windowAverage(close, 20, i - 1);
        return a;
    }
    // The usual exponential weight 2 / (n + 1) for 5, 10 and 20 bars.
    const double k5 = 2.0 / 6, k10 = 2.0 / 11, k20 = 2.0 / 21;
    // Seeding with the oldest close makes the result depend on how much history is passed: with 21
    // closes the first one still weighs (19/21)^20, about 0.135, in the 20-bar average.
    double e5 = close[0], e10 = close[0], e20 = close[0];
    for (qsizetype k = 1; k < close.size(); ++k) {
        // Before the last close is mixed in, the running values are still those of the bar before
        // it, so this copy has to come ahead of the updates below.
        if (k == i) {
            a.p5 = e5;
            a.p20 = e20;
        }
        e5 = k5 * close[k] + (1 - k5) * e5;
        e10 = k10 * close[k] + (1 - k10) * e10;
        e20 = k20 * close[k] + (1 - k20) * e20;
    }
    a.m5 = e5;
    a.m10 = e10;
    a.m20 = e20;
    return a;
}

// Serves both the simple and the exponential family by stripping the prefix from exponential
// signal names, so one set of tests covers both; the flag alone decides how the averages are
// computed.
bool averageSignal(const QList<double>& close, QStringView signal, bool exponential)
{
    if (close.size() < 21)
        return false;
    // The longer prefix must be tried first. "ema_mua" becomes "mua" here; under the second test
    // it would turn into "ma_mua" and match nothing.
    if (signal.startsWith(u"ema_"))
        signal = signal.mid(4);
    else if (signal.startsWith(u"ema"))
        signal = signal.mid(1); // "ema5u" reads as "ma5u"
    const Averages a = averagesOf(close, exponential);
    const double last = close.last();
    if (signal == u"mua")
        return a.m5 > a.m10 && a.m10 > a.m20;
    if (signal == u"sa")
        return a.m5 < a.m10 && a.m10 < a.m20;
    if (signal == u"pa") {
        // The three averages lie together when their spread is under 1% of the lowest: 10.00,
        // 10.04 and 10.09 pass at 0.9%, 10.00 to 10.20 does not. The test on lo guards the
        // division.
        const double hi = std::max({a.m5, a.m10, a.m20}), lo = std::min({a.m5, a.m10, a.m20});
        return lo > 0 && (hi - lo) / lo < 0.01;
    }
    if (signal == u"ma5u")
        return last > a.m5;
    if (signal == u"ma20u")
        return last > a.m20;
    // Dropping only the first letter of "ema5uema20" leaves "ma5uema20", hence the second
    // spelling.
    if (signal == u"ma5uma20" || signal == u"ma5uema20")
        return crossedAbove(a.p5, a.p20, a.m5, a.m20);
    return false;
}

// Twelve-bar relative strength. Thirteen closes are the least that give twelve moves.
bool rsiSignal(const QList<double>& close, QStringView signal)
{
    if (close.size() < 13)
        return false;
    // SMA(X, 12, 1) of the rises and of the moves, each started at its first value.
    double up = 0, move = 0;
    for (qsizetype i = 1; i < close.size(); ++i) {
        const double d = close[i] - close[i - 1];
        const double u = std::max(d, 0.0), m = std::abs(d);
        // Each step keeps 11/12 of the old value. A rise of 1 followed by a fall of 1 gives up =
        // 11/12 and move = 1, so the RSI is about 91.7.
        up = i == 1 ? u : (u + 11 * up) / 12;
        move = i == 1 ? m : (m + 11 * move) / 12;
    }
    // A series that never moved would divide by zero; it gets 50 instead, which satisfies neither
    // "rsi12_u50" nor "rsi12_l50" since both comparisons are strict.
    const double rsi = move > 0 ? up / move * 100 : 50;
    if (signal == u"rsi12_u80") return rsi > 80;
    if (signal == u"rsi12_u50") return rsi > 50;
    if (signal == u"rsi12_l50") return rsi < 50;
    if (signal == u"rsi12_l20") return rsi < 20;
    return false;
}

// Looks for a cross between dif, the gap of a 12-bar and a 26-bar exponential average, and dea,
// the 9-bar exponential average of that gap.
bool macdSignal(const QList<double>& close, QStringView signal)
{
    // Both averages start at the first close, so the floor limits how much that start counts:
    // after 34 updates the slow one still carries (25/27)^34, about 7%, of it.
    if (close.size() < 35)
        return false;
    const double kf = 2.0 / 13, ks = 2.0 / 27, kd = 2.0 / 10;
    double fast = close[0], slow = close[0], dea = 0, dif = 0, prevDif = 0, prevDea = 0;
    for (qsizetype k = 0; k < close.size(); ++k) {
        if (k > 0) {
            fast = kf * close[k] + (1 - kf) * fast;
            slow = ks * close[k] + (1 - ks) * slow;
        }
        // Saved ahead of the update, so that after the loop the prev pair belongs to the bar
        // before the last and the other pair to the last.
        prevDif = dif;
        prevDea = dea;
        dif = fast - slow;
        dea = k == 0 ? dif : kd * dif + (1 - kd) * dea;
    }
    if (signal == u"gc")
        return crossedAbove(prevDif, prevDea, dif, dea);
    if (signal == u"dc")
        return crossedAbove(prevDea, prevDif, dea, dif);
    return false;
}

// The window n comes from the condition's text through technicalSignal; text that is no number
// arrives as 0 and yields no signal. One close more than n is needed because the bands are also
// drawn at the previous bar.
bool bollSignal(const QList<double>& close, QStringView signal, int n)
{
    if (n < 2 || close.size() < n + 1)
        return false;
    auto band = [&](qsizetype at, double* mid, double* upper, double* lower) {
        double sum = 0, sq = 0;
        for (qsizetype k = at - n + 1; k <= at; ++k) {
            sum += close[k];
            sq += close[k] * close[k];
        }
        *mid = sum / n;
        // Variance as the mean of squares less the square of the mean. Closes 9 and 11 give 101 -
        // 100 = 1, so the bands around 10 are 12 and 8. On a flat window rounding can leave a tiny
        // negative number, and clamping it to zero keeps the square root from returning NaN.
        const double sd = std::sqrt(std::max(0.0, sq / n - *mid * *mid));
        *upper = *mid + 2 * sd;
        *lower = *mid - 2 * sd;
    };
    const qsizetype i = close.size() - 1;
    double m0, u0, l0, m1, u1, l1;
    // Each close is compared with the band of its own bar, since the bands move too.
    band(i - 1, &m0, &u0, &l0);
    band(i, &m1, &u1, &l1);
    const double c0 = close[i - 1], c1 = close[i];
    if (signal == u"cau") return crossedAbove(c0, u0, c1, u1);
    if (signal == u"cam") return crossedAbove(c0, m0, c1, m1);
    // Here and for "cbl" the line is passed first and the close second, which turns the test into
    // the close falling below the line.
    if (signal == u"cbm") return crossedAbove(m0, c0, m1, c1);
    if (signal == u"cbl") return crossedAbove(l0, c0, l1, c1);
    return false;
}

// The only signal that needs highs and lows as well as closes. The three lists are read with one
// index, so unequal lengths are refused.
bool kdjSignal(const CycleBars& bars, QStringView signal)
{
    const qsizetype n = bars.close.size();
    if (n < 10 || bars.high.size() != n || bars.low.size() != n)
        return false;
    // RSV over nine bars, K = SMA(RSV, 3, 1), D = SMA(K, 3, 1).
    double k = 0, d = 0, prevK = 0, prevD = 0;
    for (qsizetype i = 0; i < n; ++i) {
        double hi = bars.high[i], lo = bars.low[i];
        // The current bar seeds hi and lo and up to eight earlier ones widen them, nine in all;
        // the first eight bars work with whatever is there.
        for (qsizetype j = std::max<qsizetype>(0, i - 8); j < i; ++j) {
            hi = std::max(hi, bars.high[j]);
            lo = std::min(lo, bars.low[j]);
        }
        // Position of the close within the range: low 8, high 12 and close 11 give 75. A range of
        // no height gives 50 instead of dividing by zero.
        const double rsv = hi > lo ? (bars.close[i] - lo) / (hi - lo) * 100 : 50;
        prevK = k;
        prevD = d;
        // One third new, two thirds old: an RSV of 75 on a K of 60 gives (75 + 120) / 3 = 65. D is
        // smoothed from the K just computed, so the two lines must stay in this order.
        k = i == 0 ? rsv : (rsv + 2 * k) / 3;
        d = i == 0 ? k : (k + 2 * d) / 3;
    }
    if (signal == u"kdj_gc")
        return crossedAbove(prevK, prevD, k, d);
    if (signal == u"kdj_dc")
        return crossedAbove(prevD, prevK, d, k);
    return false;
}

// Tests whether the last close is the highest close of a window named "all" or "d" with a number,
// as "d20" for 20 bars. Text that gives no positive number of days answers false.
bool newHigh(const QList<double>& close, const QString& id)
{
    if (close.isEmpty())
        return false;
    qsizetype days = 0;
    if (id == u"all")
        days = close.size();
    else if (id.startsWith(u'd'))
        days = id.mid(1).toInt();
    if (days <= 0)
        return false;
    const double last = close.last();
    // Intraday highs play no part. An equal earlier close does not spoil the new high, and a
    // window longer than the history covers all of it.
    for (qsizetype k = std::max<qsizetype>(0, close.size() - days); k < close.size(); ++k)
        if (close[k] > last)
            return false;
    return true;
}

// A stable figure in [lo, hi) from the code and the figure's key.
double generated(const QString& code, const char* key, double lo, double hi)
{
    // The key is hashed along with the code, so one stock gets separate figures for separate keys.
    // A remainder of 50000 between 0.5 and 3.5 gives 2.0.
    return lo + (hi - lo) * double(fixedTextHash(code + QLatin1String(key)) % 100000) / 100000.0;
}

// Percent change from the close the given number of bars before the last: for 5 bars the base is
// the sixth close from the end, and 10 there with 11 now gives 10. A shorter history starts from
// its oldest close; fewer than two closes or a base of zero give 0.
double periodGain(const QList<double>& close, qsizetype bars)
{
    if (close.size() < 2)
        return 0;
    const double from = close.at(std::max<qsizetype>(0, close.size() - 1 - bars));
    return from > 0 ? (close.last() - from) / from * 100 : 0;
}

// Splits the bars into parallel lists in the same order, which keeps them equally long as
// kdjSignal demands.
CycleBars barsOf(const QList<HistoryBar>& bars)
{
    CycleBars out;
    for (const HistoryBar& b : bars) {
        out.close << b.close;
        out.high << b.high;
        out.low << b.low;
    }
    return out;
}

// Read twice: conditionOf takes the condition's kind from it, and needsOf decides by it whether
// board memberships are worked out.
const QStringList kBoardKeys{QStringLiteral("industryCode"), QStringLiteral("conceptCode"), QStringLiteral("indexCode")};
// Keys whose answer depends on day bars. subjectOf inserts these figures only when day bars were
// loaded, so a key left out here could fail every range on it and sort every stock as 0.
const QStringList kDayBarKeys{QStringLiteral("highAndLowLimitedWeek"),   QStringLiteral("highAndLowLimitedMonth"),
                              QStringLiteral("highAndLowLimited3Month"), QStringLiteral("highAndLowLimited6Month"),
                              QStringLiteral("highAndLowLimitedYear"),   QStringLiteral("highAndLowLimitedThisYear"),
                              QStringLiteral("upnday"),                  QStringLiteral("downnday"),
                              QStringLiteral("newHighestPrice"),         QStringLiteral("avgTurnoverRate")};

// Indices the picker names by another exchange's code: the CSI 300 is quoted in Shanghai as
// 000300.SH and in Shenzhen as 399300.SZ, and the picker's index list uses the latter.
const QHash<QString, QString> kBoardAliases{{QStringLiteral("000300.SH"), QStringLiteral("399300.SZ")}};

} // namespace

// The position in this list is the slot in Subject::cycles, so its order must agree with what
// subjectOf loads: "8" gives slot 0, filled with 30-minute bars, and "9" slot 1 with 60-minute
// bars. An unknown id gives -1, which must be tested before it is used as an index.
int cycleIndex(const QString& cycType)
{
    static const QStringList ids{QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("2"), QStringLiteral("3"),
                                 QStringLiteral("4")};
    return int(ids.indexOf(cycType));
}

// Has to name the same keys as technicalSignal; one known only here would become a technical
// condition that no stock meets.
bool isTechnicalKey(const QString& key)
{
    return key == u"ma" || key == u"ema" || key == u"rsi" || key == u"macd" || key == u"boll" || key == u"kdj";
}

// Turns one request parameter into a typed condition. A key that no branch below names leaves the
// kind at the value Condition starts with.
Condition conditionOf(const PickerConditionParam& p)
{
    Condition c;
    c.key = qs(p.key());
    c.fieldType = qs(p.pickfieldtype());
    for (const std::string& v : p.value())
        c.values << qs(v);
    bool unitOk = false;
    const double unit = qs(p.unitval()).toDouble(&unitOk);
    // A missing, unreadable, zero or negative unit counts as 1, so the bounds are then taken as
    // written.
    const double scale = unitOk && unit > 0 ? unit : 1.0;
    c.min = boundOf(p.minval(), scale);
    c.max = boundOf(p.maxval(), scale);
    // Kept as text beside the scaled numbers because listing dates are compared as strings.
    c.minText = qs(p.minval()).trimmed();
    c.maxText = qs(p.maxval()).trimmed();
    c.cycle = cycleIndex(qs(p.cyctype()));
    c.techParam = qs(p.techparam());
    if (c.key == u"selectRange")
        c.kind = Condition::Watchlist;
    else if (c.key == u"listingDate")
        c.kind = Condition::ListingDate;
    else if (c.key == u"exchangeCode")
        c.kind = Condition::Exchange;
    else if (kBoardKeys.contains(c.key))
        c.kind = Condition::Board;
    else if (c.key == u"newHighestPrice")
        c.kind = Condition::NewHigh;
    else if (isTechnicalKey(c.key))
        c.kind = Condition::Technical;
    return c;
}

// The sort key counts as much as the conditions: ordering by "upnday" loads day bars even when no
// condition mentions them.
Needs needsOf(const QList<Condition>& conditions, const QString& orderBy)
{
    Needs n;
    n.dayBars = kDayBarKeys.contains(orderBy);
    for (const Condition& c : conditions) {
        n.boards = n.boards || kBoardKeys.contains(c.key);
        n.dayBars = n.dayBars || kDayBarKeys.contains(c.key);
        // The cycle may be -1 for an unknown id, which would index outside the array.
        if (isTechnicalKey(c.key) && c.cycle >= 0)
            n.cycles[size_t(c.cycle)] = true;
    }
    return n;
}

// Only "boll" uses the extra parameter, and only "kdj" looks beyond the closes.
bool technicalSignal(const CycleBars& bars, const QString& key, const QString& signal, const QString& techParam)
{
    if (key == u"ma") return averageSignal(bars.close, signal, false);
    if (key == u"ema") return averageSignal(bars.close, signal, true);
    if (key == u"rsi") return rsiSignal(bars.close, signal);
    if (key == u"macd") return macdSignal(bars.close, signal);
    if (key == u"boll") return bollSignal(bars.close, signal, techParam.toInt());
    if (key == u"kdj") return kdjSignal(bars, signal);
    return false;
}

bool matches(const Subject& s, const Condition& c)
{
    switch (c.kind) {
    case Condition::Watchlist:
        return c.values.contains(s.code);
    case Condition::ListingDate:
        // String comparison follows the calendar as long as both sides share one fixed-width,
        // year-first form, as "20191231" before "20200101". An empty listing date fails a lower
        // bound but passes an upper one.
        if (!c.minText.isEmpty() && s.listingDate < c.minText)
            return false;
        return c.maxText.isEmpty() || s.listingDate <= c.maxText;
    case Condition::Exchange:
        return c.values.isEmpty() || c.values.contains(s.exchangeNumber);
    // Membership in one chosen board is enough. Empty entries are skipped, so a list holding
    // nothing else restricts nothing.
    case Condition::Board: {
        bool any = false;
        for (const QString& v : c.values) {
            if (v.isEmpty())
                continue;
            if (s.boards.contains(v))
                return true;
            any = true;
        }
        return !any; // nothing chosen restricts nothing
    }
    // Here every chosen period must hold, unlike boards. A stock without day bars fails as soon as
    // one period is named.
    case Condition::NewHigh:
        for (const QString& v : c.values)
            if (!v.isEmpty() && !newHigh(s.cycles[kDayCycle].close, v))
                return false;
        return true;
    case Condition::Technical:
        // Unlike an exchange or board list, an empty signal list rejects the stock.
        if (c.cycle < 0 || c.values.isEmpty())
            return false;
        for (const QString& v : c.values)
            if (!technicalSignal(s.cycles[size_t(c.cycle)], c.key, v, c.techParam))
                return false;
        return true;
    case Condition::Range:
        break;
    }
    // A range over a figure; a figure the subject does not have meets no bound.
    if (!c.min && !c.max)
        return true;
    const auto it = s.values.constFind(c.key);
    if (it == s.values.constEnd())
        return false;
    // Both bounds are inclusive: with a minimum of 5 a figure of exactly 5 passes.
    if (c.min && *it < *c.min)
        return false;
    return !(c.max && *it > *c.max);
}

// A stock must meet all conditions to be kept. The returned codes are one page; total, when given,
// receives the count before paging.
QStringList screen(const QList<Subject>& subjects, const QList<Condition>& conditions, const QString& orderBy,
                   const QString& order, int offset, int limit, int* total)
{
    // Points into the caller's list instead of copying the subject with its bars and figures; the
    // hits do not outlive this call.
    struct Hit {
        double value;
        const Subject* s;
    };
    std::vector<Hit> hits;
    hits.reserve(size_t(subjects.size()));
    const QString key = orderBy.isEmpty() ? QStringLiteral("highAndLowLimited") : orderBy;
    // The cheap tests first: a stock that fails a range never has its bars read.
    QList<const Condition*> ordered;
    for (const Condition& c : conditions)
        if (c.kind != Condition::Technical)
            ordered << &c;
    for (const Condition& c : conditions)
        if (c.kind == Condition::Technical)
            ordered << &c;
    for (const Subject& s : subjects) {
        bool keep = true;
        for (const Condition* c : ordered)
            if (!(keep = matches(s, *c)))
                break;
        // The listing date is not in the figures map, so it is read as a number from its own
        // field. A figure the stock lacks sorts as 0, in among real zeros.
        if (keep)
            hits.push_back({key == u"listingDate" ? s.listingDate.toDouble() : s.values.value(key, 0.0), &s});
    }
    // Anything other than "ASC" in either case, an empty text included, sorts descending.
    const bool ascending = order.compare(u"ASC", Qt::CaseInsensitive) == 0;
    std::stable_sort(hits.begin(), hits.end(), [ascending](const Hit& a, const Hit& b) {
        if (a.value != b.value)
            return ascending ? a.value < b.value : a.value > b.value;
        // Equal figures fall back to the code, ascending in both directions, so successive pages
        // of the same data neither repeat nor skip a stock.
        return a.s->code < b.s->code;
    });
    if (total)
        *total = int(hits.size());
    QStringList codes;
    // A negative offset starts at the first hit, and a limit of zero or less returns the rest.
    // With 25 hits, offset 20 and limit 10 the page has 5 codes while total says 25.
    const size_t from = size_t(std::max(0, offset));
    for (size_t i = from; i < hits.size() && (limit <= 0 || codes.size() < limit); ++i)
        codes << hits[i].s->code;
    return codes;
}

// Types other than "K" and "P" select the third data type. The result holds pointers to the
// elements securities() yields, so they are good only as long as those elements stay in place.
QList<const SimSecurity*> universe(BackendServer& server, const QString& exchangeType)
{
    const char* dataType = exchangeType == u"K" ? "10000" : exchangeType == u"P" ? "20000" : "30000";
    QList<const SimSecurity*> out;
    for (const SimSecurity& s : server.market().securities())
        if (s.dataType == QLatin1String(dataType) && isScreenedStock(s))
            out << &s;
    return out;
}

bool isScreenedStock(const SimSecurity& s)
{
    return (s.dataType == u"10000" || s.dataType == u"20000" || s.dataType == u"30000") && s.subType != u"RIGHTS"
           && !s.coming;
}

// Builds everything the conditions and the sort can ask about one security. Quote and company
// figures are filled in each time; boards and bars, which take more work, follow the needs.
Subject subjectOf(BackendServer& server, const PriceHistory* history, const SimSecurity& sec, const Needs& needs)
{
    Subject s;
    s.code = sec.code;
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    const LiveQuote* q = live ? live->quote(sec.code) : nullptr;
    // Falls back from the live price to the security's last price and then to its last close, so a
    // stock without a quote still gets a price.
    const double last = q && q->last > 0 ? q->last : (sec.lastPrice > 0 ? sec.lastPrice : sec.lastClose);
    const double preClose = q && q->preClose > 0 ? q->preClose : sec.lastClose;
    // Without a live high or low both equal the last price, which makes the swing 0.
    const double high = q && q->high > 0 ? q->high : last;
    const double low = q && q->low > 0 ? q->low : last;
    const double volume = q ? double(q->volume) : 0;
    const double turnover = q ? q->turnover : 0;
    const marketlists::CompanyFigures company = marketlists::companyFigures(server, sec);
    double speed = 0;
    if (auto* lists = server.findChild<RankingLists*>())
        speed = lists->figures(sec).speed;

    auto& v = s.values;
    v.insert(QStringLiteral("lastPrice"), last);
    // In percent: 10.5 against a previous close of 10 gives 5. A previous close of zero gives 0
    // rather than a division by zero.
    v.insert(QStringLiteral("highAndLowLimited"), preClose > 0 ? (last - preClose) / preClose * 100 : 0);
    v.insert(QStringLiteral("speed"), speed);
    // The grid's quote columns, for a sort by any of them.
    v.insert(QStringLiteral("highAndLow"), last - preClose);
    v.insert(QStringLiteral("openPrice"), q && q->open > 0 ? q->open : last);
    v.insert(QStringLiteral("highPrice"), high);
    v.insert(QStringLiteral("lowPrice"), low);
    v.insert(QStringLiteral("preClosePrice"), preClose);
    // The best levels as the rows and the book show them (level 1), so a sort by them follows
    // the figures on screen.
    const BestQuote best = q ? bestQuoteOf(*q, *live, server.orders().orders()) : BestQuote{};
    v.insert(QStringLiteral("buyPrice"), best.bid);
    v.insert(QStringLiteral("sellPrice"), best.ask);
    v.insert(QStringLiteral("buyVolume"), double(best.bidVol));
    v.insert(QStringLiteral("sellVolume"), double(best.askVol));
    v.insert(QStringLiteral("volume"), volume);
    v.insert(QStringLiteral("turnOver"), turnover);
    v.insert(QStringLiteral("swing"), preClose > 0 ? (high - low) / preClose * 100 : 0);
    // Also in percent: 2 million shares traded out of 100 million in free float give 2.
    v.insert(QStringLiteral("turnOverRatio"), company.floatShares > 0 ? volume / company.floatShares * 100 : 0);
    v.insert(QStringLiteral("comShsVal"), last * company.floatShares);
    v.insert(QStringLiteral("totalMarketCap"), last * company.shares);
    // The ratios the quote and the lists show: a share's at its live price over its reported
    // profit, equity and dividends (another security's its company figures).
    const QDate today = (live ? live->now() : QDateTime::currentDateTime()).date();
    double pe = company.peTtm, pb = company.pb, yield = company.dividendRatio;
    if (ratiosAtLivePrice(sec) && last > 0) {
        const indexfigures::Valuation valuation = indexfigures::valuationOf(sec, last, today);
        pe = valuation.pe();
        pb = valuation.pb();
        yield = valuation.dividendYield();
    }
    v.insert(QStringLiteral("peTTM"), pe);
    // The static P/E as the rows and the quote tell it: the same figure.
    v.insert(QStringLiteral("PE"), pe);
    v.insert(QStringLiteral("pbNew"), pb);
    v.insert(QStringLiteral("dividendRatio"), yield);
    v.insert(QStringLiteral("dividendRatioTTM"), yield);
    // What the company's statements define comes from them (the figures of F10 and the financial
    // pages); a figure they leave undefined is missing, so it shows "--" and meets no bound.
    const financials::StatementRatios ratios = financials::statementRatios(sec, today);
    const auto put = [&v](const QString& key, const std::optional<double>& value) {
        if (value)
            v.insert(key, *value);
    };
    put(QStringLiteral("roe"), ratios.roe);
    put(QStringLiteral("roa"), ratios.roa);
    put(QStringLiteral("payoutRatio"), ratios.payout);
    put(QStringLiteral("payoutRatioTTM"), ratios.payoutTtm);
    put(QStringLiteral("saleNetProfitRatio"), ratios.netMargin);
    put(QStringLiteral("revenueGrowthRatio"), ratios.revenueGrowth);
    put(QStringLiteral("netProfitGrowthRatio"), ratios.profitGrowth);
    put(QStringLiteral("assetsLiabilityRatio"), ratios.debtRatio);
    put(QStringLiteral("cfps"), ratios.cashPerShare);
    // The P/E at the live price over the profit's growth in percent: none for a loss or a
    // profit that shrank.
    if (pe > 0 && ratios.profitGrowth && *ratios.profitGrowth > 0)
        v.insert(QStringLiteral("peg"), pe / *ratios.profitGrowth);
    // The statements carry no costs or current items: these are the company's own, a gross margin
    // never below the net one.
    v.insert(QStringLiteral("mainGrossProfitRatio"),
             ratios.netMargin ? *ratios.netMargin + generated(sec.code, "mainGrossProfitRatio", 5, 40)
                              : generated(sec.code, "mainGrossProfitRatio", -10, 70));
    v.insert(QStringLiteral("currentRatio"), generated(sec.code, "currentRatio", 0.5, 3.5));
    v.insert(QStringLiteral("quickRatio"), generated(sec.code, "quickRatio", 0.3, 3.0));
    // The reported twelve months' earnings per share, which do not move with the price.
    v.insert(QStringLiteral("epsTTM"), financials::epsTtm(sec));
    v.insert(QStringLiteral("beta"), generated(sec.code, "beta", -0.5, 2.5));
    // A share of the day's turnover between -20% and 20%, fixed per code, so the flow grows with
    // trading and is 0 without a quote.
    v.insert(QStringLiteral("mainFundFlowIn"), turnover * generated(sec.code, "mainFundFlowIn", -0.2, 0.2));
    v.insert(QStringLiteral("fundFlowIn"), turnover * generated(sec.code, "fundFlowIn", -0.3, 0.3));
    v.insert(QStringLiteral("volatility"), sec.volatility * 100);
    s.listingDate = company.listingDate;
    // Securities of other markets keep the field's initial value. conditionOf passes the picker's
    // numbers through as text, so the match in matches is on exact strings.
    if (sec.market == 1)
        s.exchangeNumber = sec.aBlockType == 101 || sec.aBlockType == 301 ? QStringLiteral("1") : QStringLiteral("2");
    else if (sec.market == 2)
        s.exchangeNumber = sec.usBoard;

    // Walks the whole security list for each stock, which is why it runs only when a board
    // condition asks for it.
    if (needs.boards) {
        SimulatedMarket& market = server.market();
        const QChar marketDigit = sec.dataType.isEmpty() ? QChar() : sec.dataType.front();
        for (const SimSecurity& board : market.securities()) {
            // A board belongs to the stock's market when its five-character type starts with the
            // same digit: for a stock of "10000", types such as "10006", "10007" and "10001"
            // qualify.
            const bool boardKind = board.dataType.size() == 5 && board.dataType.front() == marketDigit
                                   && (board.dataType.endsWith(u"006") || board.dataType.endsWith(u"007")
                                       || board.dataType.endsWith(u"001"));
            if (boardKind && marketlists::isInBoard(market, sec, board)) {
                s.boards.insert(board.code);
                // Both codes are entered, so a condition naming either one finds the stock.
                if (const auto alias = kBoardAliases.constFind(board.code); alias != kBoardAliases.constEnd())
                    s.boards.insert(*alias);
            }
        }
    }
    // With no history the cycles stay empty and the bar figures missing, so technical conditions
    // and ranges on those figures reject the stock.
    if (history) {
        if (needs.dayBars || needs.cycles[kDayCycle]) {
            s.cycles[kDayCycle] = barsOf(history->dayBars(sec));
            const QList<double>& close = s.cycles[kDayCycle].close;
            v.insert(QStringLiteral("highAndLowLimitedWeek"), periodGain(close, 5));
            v.insert(QStringLiteral("highAndLowLimitedMonth"), periodGain(close, 21));
            v.insert(QStringLiteral("highAndLowLimited3Month"), periodGain(close, 63));
            v.insert(QStringLiteral("highAndLowLimited6Month"), periodGain(close, 126));
            v.insert(QStringLiteral("highAndLowLimitedYear"), periodGain(close, 250));
            // The bars themselves are needed again because CycleBars keeps neither dates nor
            // volumes.
            const QList<HistoryBar> days = history->dayBars(sec);
            qsizetype sinceYear = 0;
            for (qsizetype i = 0; i < days.size(); ++i)
                if (days[i].date.year() == days.last().date.year()) {
                    // Counting from the year's first bar to the end makes periodGain start one bar
                    // earlier, at the previous year's last close: with 250 bars and the year
                    // starting at index 240 this is 10, and the base is index 239. The year is
                    // that of the last bar, not of today.
                    sinceYear = days.size() - i;
                    break;
                }
            v.insert(QStringLiteral("highAndLowLimitedThisYear"), periodGain(close, sinceYear));
            int up = 0, down = 0;
            // Counts back from the last bar until the run breaks: closes 10, 11, 12 give up = 2
            // and down = 0. An unchanged close ends both runs, so at most one of the two is above
            // zero.
            for (qsizetype i = close.size() - 1; i > 0 && close[i] > close[i - 1]; --i)
                ++up;
            for (qsizetype i = close.size() - 1; i > 0 && close[i] < close[i - 1]; --i)
                ++down;
            v.insert(QStringLiteral("upnday"), up);
            v.insert(QStringLiteral("downnday"), down);
            double recent = 0;
            for (qsizetype i = std::max<qsizetype>(0, days.size() - 3); i < days.size(); ++i)
                recent += company.floatShares > 0 ? double(days[i].volume) / company.floatShares * 100 : 0;
            v.insert(QStringLiteral("avgTurnoverRate"), recent / 3);
        }
        // These slot numbers must match the positions in cycleIndex, as matches reads the slot a
        // condition's cycle names.
        if (needs.cycles[0])
            s.cycles[0] = barsOf(history->minuteBars(sec, 30, 0, 0, 0, 200));
        if (needs.cycles[1])
            s.cycles[1] = barsOf(history->minuteBars(sec, 60, 0, 0, 0, 200));
        if (needs.cycles[3])
            s.cycles[3] = barsOf(history->periodBars(sec, 3, 0));
        if (needs.cycles[4])
            s.cycles[4] = barsOf(history->periodBars(sec, 4, 0));
    }
    return s;
}

// Keeps the order of the given stocks. The pointers are dereferenced unchecked, so none may be
// null.
QList<Subject> subjects(BackendServer& server, const PriceHistory* history, const QList<const SimSecurity*>& stocks,
                        const Needs& needs)
{
    QList<Subject> out;
    out.reserve(stocks.size());
    for (const SimSecurity* s : stocks)
        out << subjectOf(server, history, *s, needs);
    return out;
}

// Pairs a key of Subject::values with the setter that writes it into a detail answer, so the keys
// must be spelled as subjectOf inserts them. Some may be absent from a subject: statement ratios
// left undefined, and the period gains and average turnover rate when day bars were not loaded.
// The table is built on first use and shared by later calls.
const std::vector<DetailFigure>& sharedDetailFigures()
{
    static const std::vector<DetailFigure> figures{
        {"speed", &HqDetailBySecurityCodesVO::set_speed},
        {"avgTurnoverRate", &HqDetailBySecurityCodesVO::set_avgturnoverrate},
        {"peg", &HqDetailBySecurityCodesVO::set_peg},
        {"currentRatio", &HqDetailBySecurityCodesVO::set_currentratio},
        {"quickRatio", &HqDetailBySecurityCodesVO::set_quickratio},
        {"epsTTM", &HqDetailBySecurityCodesVO::set_epsttm},
        {"cfps", &HqDetailBySecurityCodesVO::set_cfps},
        {"assetsLiabilityRatio", &HqDetailBySecurityCodesVO::set_assetsliabilityratio},
        {"mainGrossProfitRatio", &HqDetailBySecurityCodesVO::set_maingrossprofitratio},
        {"saleNetProfitRatio", &HqDetailBySecurityCodesVO::set_salenetprofitratio},
        {"revenueGrowthRatio", &HqDetailBySecurityCodesVO::set_revenuegrowthratio},
        {"netProfitGrowthRatio", &HqDetailBySecurityCodesVO::set_netprofitgrowthratio},
        {"roe", &HqDetailBySecurityCodesVO::set_roe},
        {"roa", &HqDetailBySecurityCodesVO::set_roa},
        {"payoutRatio", &HqDetailBySecurityCodesVO::set_payoutratio},
        {"payoutRatioTTM", &HqDetailBySecurityCodesVO::set_payoutratiottm},
        {"beta", &HqDetailBySecurityCodesVO::set_beta},
        {"highAndLowLimitedWeek", &HqDetailBySecurityCodesVO::set_highandlowlimitedweek},
        {"highAndLowLimitedMonth", &HqDetailBySecurityCodesVO::set_highandlowlimitedmonth},
        {"highAndLowLimited3Month", &HqDetailBySecurityCodesVO::set_highandlowlimited3month},
        {"highAndLowLimited6Month", &HqDetailBySecurityCodesVO::set_highandlowlimited6month},
        {"highAndLowLimitedYear", &HqDetailBySecurityCodesVO::set_highandlowlimitedyear},
        {"highAndLowLimitedThisYear", &HqDetailBySecurityCodesVO::set_highandlowlimitedthisyear},
        {"mainFundFlowIn", &HqDetailBySecurityCodesVO::set_mainfundflowin},
        {"fundFlowIn", &HqDetailBySecurityCodesVO::set_fundflowin},
    };
    return figures;
}

} // namespace backend::screener
