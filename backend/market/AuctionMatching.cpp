#include "backend/market/AuctionMatching.h"

#include "backend/FixedHash.h"
#include "backend/market/LiveMarket.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace backend {

namespace auction {

namespace {
constexpr double kEps = 1e-9;

bool takesPart(const Order& o, double price)
{
    if (o.quantity <= 0)
        return false;
    if (o.limit <= 0)
        return true;
    return o.buy ? o.limit >= price - kEps : o.limit <= price + kEps;
}
} // namespace

Match equilibrium(const std::vector<Order>& book, double reference, double lower, double upper, const StepFn& step)
{
    Match out;
    out.fills.assign(book.size(), 0);
    if (!(upper >= lower) || !(lower > 0))
        return out;
    // The volume matched is constant between two neighbouring limits: the limits and the band's
    // ends, with the grid price nearest the reference inside each gap between them, are the
    // prices to weigh.
    std::vector<double> points{lower, upper};
    for (const Order& o : book)
        if (o.limit > 0 && o.limit >= lower - kEps && o.limit <= upper + kEps)
            points.push_back(o.limit);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end(), [](double a, double b) { return std::abs(a - b) < kEps; }),
                 points.end());
    std::vector<double> candidates = points;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const double from = step(points[i], 1), to = step(points[i + 1], -1);
        if (from <= to + kEps)
            candidates.push_back(std::clamp(reference, from, to));
    }

    bool found = false;
    for (const double p : candidates) {
        qint64 demand = 0, supply = 0;
        for (const Order& o : book)
            if (takesPart(o, p))
                (o.buy ? demand : supply) += o.quantity;
        const qint64 volume = std::min(demand, supply);
        const qint64 imbalance = std::llabs(demand - supply);
        bool better = !found;
        if (found) {
            if (volume != out.volume)
                better = volume > out.volume;
            else if (imbalance != out.imbalance)
                better = imbalance < out.imbalance;
            else if (const double d = std::abs(p - reference) - std::abs(out.price - reference); std::abs(d) > kEps)
                better = d < 0;
            else
                better = p > out.price + kEps;
        }
        if (better) {
            found = true;
            out.price = p;
            out.volume = volume;
            out.imbalance = imbalance;
        }
    }
    if (!found || out.volume <= 0) {
        out.volume = 0;
        return out;
    }

    // Each side's orders that take part, by priority, take the matched shares in turn.
    for (const bool buy : {true, false}) {
        std::vector<size_t> side;
        for (size_t i = 0; i < book.size(); ++i)
            if (book[i].buy == buy && takesPart(book[i], out.price))
                side.push_back(i);
        std::stable_sort(side.begin(), side.end(), [&](size_t a, size_t b) {
            const Order &x = book[a], &y = book[b];
            const bool xAt = x.limit <= 0, yAt = y.limit <= 0;
            if (xAt != yAt)
                return xAt;
            if (!xAt && std::abs(x.limit - y.limit) > kEps)
                return buy ? x.limit > y.limit : x.limit < y.limit;
            return x.sequence < y.sequence;
        });
        qint64 left = out.volume;
        for (const size_t i : side) {
            const qint64 take = std::min(left, book[i].quantity);
            out.fills[i] = take;
            left -= take;
            if (left == 0)
                break;
        }
    }
    return out;
}

std::vector<Order> marketInterest(double price, qint64 quantity, const LevelFn& levelOf, double lower, double upper,
                                  int steps, const StepFn& step)
{
    std::vector<Order> out{{true, price, quantity, 0}, {false, price, quantity, 0}};
    double up = price, down = price;
    for (int i = 0; i < steps; ++i) {
        up = step(up, 1);
        if (up <= upper + kEps)
            out.push_back({false, up, levelOf(false, i + 1), 0});
        const double below = step(down, -1);
        if (below > 0 && below < down - kEps) {
            down = below;
            if (down >= lower - kEps)
                out.push_back({true, down, levelOf(true, i + 1), 0});
        }
    }
    return out;
}

} // namespace auction

namespace {
// The market's own interest in an auction reaches this many price steps either side of the price
// it matches at by itself, each step on average a fifth of that match's shares: each its own
// share of it, from 0.35 to 1.65 times the fifth, drawn from the security, the side, the step and
// the price (a real book's levels are of many sizes, none the same as the next).
constexpr int kInterestSteps = 10;
constexpr double kInterestStepShare = 0.2;
constexpr double kInterestLeast = 0.35;
constexpr double kInterestSpread = 1.3;

double interestStepFactor(const LiveQuote& q, double price, bool buy, int step)
{
    quint32 h = fixedTextHash(q.code) ^ (quint32(std::llround(price * 1000.0)) * 2654435761u);
    h = fixedMix(h ^ (quint32(step) << 1) ^ (buy ? 1u : 0u));
    return kInterestLeast + kInterestSpread * double(h % 10000u) / 10000.0;
}
} // namespace

std::vector<auction::Order> LiveMarket::auctionInterestOrders(const LiveQuote& q, double price, qint64 quantity,
                                                              const AuctionBand& band)
{
    const qint64 lot = std::max<qint64>(1, q.lotSize);
    const double fifth = double(quantity / lot) * kInterestStepShare;
    const auto levelOf = [&](bool buy, int i) {
        return lot * std::max<qint64>(1, std::llround(fifth * interestStepFactor(q, price, buy, i)));
    };
    const auto step = [&q](double p, int direction) {
        return roundToTick(q, p + double(direction) * tickStep(q, p + double(direction) * 1e-9));
    };
    return auction::marketInterest(price, quantity, levelOf, band.lower, band.upper, kInterestSteps, step);
}

std::pair<double, qint64> LiveMarket::matchAuctionBook(const LiveQuote& q, double price, qint64 quantity,
                                                       const AuctionBand& band, qint64 ms, bool closing)
{
    m_auctionFills.remove(q.code);
    const std::vector<AuctionOrder> accounts = auctionOrders ? auctionOrders(q.code, ms, closing, band)
                                                             : std::vector<AuctionOrder>{};
    if (accounts.empty() || quantity <= 0)
        return {price, quantity};
    // The market's own interest: buyers and sellers of the whole match at its price, and behind
    // them sellers at every step above and buyers at every step below (within the band), so that
    // alone it matches there and an account's order that outweighs it moves the price.
    std::vector<auction::Order> book = auctionInterestOrders(q, price, quantity, band);
    const size_t own = book.size();
    for (size_t i = 0; i < accounts.size(); ++i)
        book.push_back({accounts[i].buy, accounts[i].limit, accounts[i].quantity, qint64(i) + 1});
    const auto step = [&q](double p, int direction) {
        return roundToTick(q, p + double(direction) * tickStep(q, p + double(direction) * 1e-9));
    };
    const auction::Match m = auction::equilibrium(book, band.reference, band.lower, band.upper, step);
    if (m.volume <= 0)
        return {price, quantity};
    AuctionFills& fills = m_auctionFills[q.code];
    fills.ms = ms;
    for (size_t i = 0; i < accounts.size(); ++i)
        if (const qint64 f = m.fills[own + i]; f > 0)
            fills.shares.insert(accounts[i].orderId, f);
    return {m.price, m.volume};
}

qint64 LiveMarket::auctionFill(const QString& code, const QString& orderId, qint64 auctionMs) const
{
    const auto it = m_auctionFills.constFind(code);
    if (it == m_auctionFills.cend() || it->ms != auctionMs)
        return 0;
    return it->shares.value(orderId, 0);
}

std::optional<LiveMarket::UsCross> LiveMarket::usOpeningCrossOf(const QString& code) const
{
    const auto it = m_usCrosses.constFind(code);
    if (it == m_usCrosses.cend())
        return std::nullopt;
    return *it;
}

LiveMarket::AuctionSessions LiveMarket::auctionSessionsOf(const QString& code) const
{
    AuctionSessions out;
    if (!takesClosingAuction(code) || (tradingStopped && tradingStopped(code)))
        return out;
    switch (hkAuctionPhase(now())) {
    case HkAuctionPhase::PreOpenInput:
    case HkAuctionPhase::PreOpenNoCancel:
    case HkAuctionPhase::PreOpenMatching:
    case HkAuctionPhase::PreOpenBlocking: out.preOpening = true; break;
    case HkAuctionPhase::ClosingReference:
    case HkAuctionPhase::ClosingInput:
    case HkAuctionPhase::ClosingNoCancel:
    case HkAuctionPhase::ClosingRandom: out.closing = true; break;
    case HkAuctionPhase::None: break;
    }
    return out;
}

} // namespace backend
