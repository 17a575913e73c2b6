#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

namespace backend::auction {

// One order of an auction's book: a buy or a sell, at-auction (limit 0: at whatever price the
// auction matches) or at-auction limit (no worse than its limit), of a quantity; a lower sequence
// came earlier.
struct Order {
    bool buy = true;
    double limit = 0;
    qint64 quantity = 0;
    qint64 sequence = 0;
};

// The matching of an auction's book: its price, the shares matched there, what is left on the
// heavier side at that price, and what each order of the book (in the order given) fills.
struct Match {
    double price = 0;
    qint64 volume = 0;
    qint64 imbalance = 0;
    std::vector<qint64> fills;
};

// The price step from a price upwards (direction 1) or downwards (-1): the next price of the grid.
using StepFn = std::function<double(double price, int direction)>;

// The equilibrium price of an auction's book within its band [lower, upper]: of the prices on the
// grid, the one that matches the most shares; of those, the one that leaves the least imbalance;
// then the one nearest the reference price; then the higher. Every buy whose limit is at or above
// it and every sell whose limit is at or below it takes part, at-auction orders at any price. The
// matched shares go to the orders by priority: at-auction orders first, then the better limit,
// then the earlier order; the last one reached fills in part. volume 0: nothing can match.
Match equilibrium(const std::vector<Order>& book, double reference, double lower, double upper, const StepFn& step);

// The market's own interest in an auction that by itself matches `quantity` shares at `price`:
// a buyer and a seller of the whole quantity at the price and, behind them, a seller of
// levelOf(false, i) shares at the i-th grid price above it (1 .. `steps`) and a buyer of
// levelOf(true, i) at the i-th below, as far as the band [lower, upper] reaches (and prices stay
// above 0). Sequence 0: before any account's.
using LevelFn = std::function<qint64(bool buy, int step)>;
std::vector<Order> marketInterest(double price, qint64 quantity, const LevelFn& levelOf, double lower, double upper,
                                  int steps, const StepFn& step);

} // namespace backend::auction
