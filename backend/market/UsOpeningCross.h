#pragma once

#include <QtGlobal>

class QString;

namespace backend {

struct SimSecurity;

namespace usopen {

// The US regular session opens with one cross (09:30 New York): every listed stock and fund that
// trades in the extended hours matches its opening orders at one price, the first trade of its
// regular day, before continuous trading starts. The price comes from the pre-market book: where
// the book stands at 09:30, moved by the cross's own imbalance; the shares are a small part of a
// day's.
constexpr int kOpenMinute = 570; // 09:30, minutes after midnight in New York

// Whether a security takes the opening cross: a US listed stock or fund (not an index, an OTC
// stock, an option or a future).
bool takesOpeningCross(const SimSecurity& security);

struct Cross {
    double price = 0;
    qint64 quantity = 0;
};

// The cross of one security on one day. bookPrice: the price the pre-market book stands at (on
// the security's price grid); stepUp, stepDown: the grid's steps above and below it; dailyLots: a
// day's lots as the security trades; draw: 64 random bits of the security and the day. The
// imbalance moves the price up to three steps either way (never none: the orders waiting for the
// open are never balanced at the book's own price to the cent, and never to a price at or below
// 0); the shares are 0.8 % to 2.8 % of a day's lots, at least one lot.
Cross openingCross(double bookPrice, double stepUp, double stepDown, double dailyLots, qint64 lotSize, quint64 draw);

} // namespace usopen
} // namespace backend
