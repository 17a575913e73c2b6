#pragma once

#include <QList>
#include <QString>

namespace backend {

class BackendServer;
class LiveMarket;
struct LiveQuote;
struct SimOrder;

// One price level of a simulated book.
struct BookLevel {
    double price = 0;
    qint64 quantity = 0;
    int orders = 0;
};

// A simulated order book: ten levels per side (fewer where prices would reach zero) on the
// market's valid price steps, best levels at the quote's bid and ask.
struct SimBook {
    QList<BookLevel> bids; // best (highest) first
    QList<BookLevel> asks; // best (lowest) first
};

// The price step below and above a price on the market's ladder (the Hong Kong spread table
// changes step across a band boundary: below 10.00 the step is 0.01, from 10.00 up 0.02).
double bookStepBelow(int market, double price);
double bookStepAbove(int market, double price);
// The same by a security's own tick (futures).
double bookStepBelow(const LiveQuote& q, double price);
double bookStepAbove(const LiveQuote& q, double price);

// What of a book's levels is drawn: everything, or their prices and quantities alone (each
// level's order count 0), which is all a figure of the sizes (委比) reads and half of the drawing.
enum class BookDetail { Full, Sizes };

// The book of a security in a session (1 regular, -1 pre-market, -2 after-hours, -3 overnight):
// quantities in whole lots, drawn from the security, the session and the quote's version so that
// a book changes when its quote does; Hong Kong levels carry order counts. Open limit orders of
// the test accounts add their remaining quantity (and one order) to the level of their price.
SimBook simulatedBook(const LiveQuote& quote, const LiveMarket& live, int session, const QList<SimOrder>& orders,
                      int depth = 10, BookDetail detail = BookDetail::Full);

// Level 1: the first level of each side of a session's book (a side without levels empty): the
// regular session's as topic "22" tells it, a US extended session's as its book topic does.
SimBook levelOneBook(const LiveQuote& quote, const LiveMarket& live, const QList<SimOrder>& orders, int session = 1);

// The best bid and ask with their sizes a quote answer gives (a list's row, the ticket's quote):
// level 1's, so a row and the book beside it show one bid and one ask; while the security has
// no book (its market shut, its closing auction matched) the quote's last ones.
struct BestQuote {
    double bid = 0, ask = 0;
    qint64 bidVol = 0, askVol = 0;
};
BestQuote bestQuoteOf(const LiveQuote& quote, const LiveMarket& live, const QList<SimOrder>& orders);
// The same of a US extended session's book while that session trades (-1 pre-market, -2
// after-hours, -3 overnight: the book its topic pushes), else the quote's own levels.
BestQuote extendedBestQuoteOf(const LiveQuote& quote, const LiveMarket& live, const QList<SimOrder>& orders,
                              int session);

// A book goes to its subscribers one side per push, and a terminal shows each side as it comes:
// between the two it shows the new side beside the old other one. Whether the asks go first:
// when the new best bid reaches the best ask the subscriber holds (previousAsk; 0 for none), as
// after a rise, the asks go first, else the bids; either way what is shown between the two
// pushes is never crossed or locked where the two books were not.
bool bookAsksFirst(const SimBook& book, double previousAsk);

// The best bid and ask of a book a subscriber may show: the last one it was pushed, or a snapshot
// (request 69) it asked for on its quote connection, which may come before or after the pushes of
// its push connection.
struct HeldBest {
    double bid = 0, ask = 0; // 0: none
};
// One push of a side: the bids (true) or the asks, with the levels it carries.
struct SidePush {
    bool bids = true;
    QList<BookLevel> levels;
};
// The side pushes of a new book to a subscriber that shows one of `held` (the first of them the
// book it was pushed last, which bookAsksFirst orders by): both sides in the order that shows no
// crossed or locked book between them beside any of the held ones; where the held books lie on
// both sides of the new one (a snapshot of a moment before a move beside a push after it), first
// the new asks above every held bid, then the bids, then the asks whole. A book that meets or
// crosses by itself (an auction's) goes out as its two sides whole, bids then asks.
QList<SidePush> bookSidePushes(const SimBook& book, const QList<HeldBest>& held);

// Whether the member of a session may read a security's bid and ask levels: every security's,
// but a US option's only with option quotes or while the member's account holds it. The book
// pushes and the quote snapshot (request 66) go by it.
bool mayReadBookLevels(BackendServer& server, const QString& code, const QString& sid);
// Whether a session's member receives a security's book pushes of a topic ("17", "24", "36"):
// where it may read the levels, and only with the quote rights that stream the security (Hong
// Kong level 1 or 2, the US market rights, overnight quotes on "36", the market's futures right).
bool mayReceiveBookPushes(BackendServer& server, const QString& code, const QString& topic, const QString& sid);

// An index or a board is a level of the market, not a book: it has no bid, ask or sizes.
bool quotesABook(const QString& dataType);

// Request 69 (ten-level snapshot), the book pushes of topics "17" (notify 9, grey market 22),
// "24" (34) and "36" (62): one complete side per push, whenever the book changed, at the topic's
// pace; and the level-1 pushes of topic "22" (notify 28, one per side): the best levels of the
// regular session's book that topic "17" pushes, whenever they changed. Every push of a turn
// carries the turn's moment (sourceTime). Called from the server's constructor after the live
// pushes are installed.
void installOrderBooks(BackendServer& server);

} // namespace backend
