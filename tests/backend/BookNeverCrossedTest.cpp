// A book is never crossed or locked at any moment of a market day: neither the quoted best bid
// and ask nor the levels a book shows, for shares, indices' futures and their continuous months
// and the US market; nor what a terminal shows of it while its two sides come one push after the
// other (the new side beside the old other one).
#include "backend/market/LiveMarket.h"
#include "backend/market/OrderBook.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <QHash>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace backend;

namespace {

QDateTime crossCheckMoment(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

bool crossedOrLocked(double bid, double ask) { return bid > 0 && ask > 0 && !(bid < ask - 1e-9); }

// What a subscriber shows of a book: the best bid and ask of the sides it was sent last.
struct HeldBook {
    double bid = 0, ask = 0;
};

} // namespace

TEST(BookNeverCrossed, NoQuoteBookOrSubscribersViewCrossesOrLocksAtAnyMomentOfADay)
{
    SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    LiveMarket live(market);
    live.setSpeed(0.0001);
    live.setTime(crossCheckMoment("2026-12-29T08:30:00+08:00"));
    live.start();
    QStringList codes;
    for (const SimSecurity& s : market.securities())
        codes << s.code;
    int quotes = 0, books = 0, sidePushes = 0, naiveFaults = 0;
    QStringList faults;
    QHash<QString, HeldBook> held;
    auto fault = [&](const QString& what) {
        if (faults.size() < 20)
            faults << what + QStringLiteral(" at ") + live.now().toString(Qt::ISODate);
    };
    auto check = [&](bool withBooks) {
        for (const QString& code : std::as_const(codes)) {
            const LiveQuote* q = live.quote(code);
            if (!q || live.bookStateOf(*q) != LiveMarket::BookState::Continuous)
                continue;
            if (q->bid > 0 && q->ask > 0) {
                ++quotes;
                if (crossedOrLocked(q->bid, q->ask))
                    fault(QStringLiteral("%1 quote %2 / %3").arg(code).arg(q->bid).arg(q->ask));
            }
            if (!withBooks)
                continue;
            const SimBook book = simulatedBook(*q, live, 1, {});
            if (book.bids.isEmpty() || book.asks.isEmpty())
                continue;
            ++books;
            const double bid = book.bids.first().price, ask = book.asks.first().price;
            if (crossedOrLocked(bid, ask))
                fault(QStringLiteral("%1 book %2 / %3").arg(code).arg(bid).arg(ask));
            // The subscriber gets the two sides one after the other, in the order the pushes go.
            HeldBook& h = held[code];
            if (h.bid == bid && h.ask == ask)
                continue;
            ++sidePushes;
            if (h.ask > 0 && crossedOrLocked(bid, h.ask))
                ++naiveFaults; // the bids first would have shown this
            const bool asksFirst = bookAsksFirst(book, h.ask);
            const HeldBook between{asksFirst ? h.bid : bid, asksFirst ? ask : h.ask};
            if (crossedOrLocked(between.bid, between.ask))
                fault(QStringLiteral("%1 between the pushes %2 / %3").arg(code).arg(between.bid).arg(between.ask));
            h = {bid, ask};
        }
    };
    check(true);
    // Hong Kong's day and New York's that evening, ten seconds at a time; the books every minute,
    // as a subscriber's pushes come.
    QDateTime at = live.now();
    const QDateTime end = crossCheckMoment("2026-12-30T05:10:00+08:00");
    int step = 0;
    while (at < end) {
        at = at.addSecs(10);
        live.walkTo(at);
        live.setTime(at);
        check(++step % 6 == 0);
    }
    EXPECT_GT(quotes, 10000);
    EXPECT_GT(books, 1000);
    // A book that moved a spread or more between two pushes is common: the order matters.
    EXPECT_GT(naiveFaults, 0) << "of " << sidePushes << " pushes";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The order by hand: held 369.000 / 369.200; a rise to 369.200 / 369.400 sends the asks first
// (369.200 / 369.400 between, not 369.200 / 369.200), a fall to 368.800 / 369.000 the bids first
// (368.800 / 369.200 between), a first book (nothing held) the bids first.
TEST(BookNeverCrossed, TheSideThatMovesAwayGoesFirst)
{
    auto book = [](double bid, double ask) {
        SimBook b;
        b.bids << BookLevel{bid, 100, 1};
        b.asks << BookLevel{ask, 100, 1};
        return b;
    };
    EXPECT_TRUE(bookAsksFirst(book(369.2, 369.4), 369.2));
    EXPECT_TRUE(bookAsksFirst(book(369.6, 369.8), 369.2)); // a jump past the held ask
    EXPECT_FALSE(bookAsksFirst(book(368.8, 369.0), 369.2));
    EXPECT_FALSE(bookAsksFirst(book(369.0, 369.4), 369.2)); // the spread widened
    EXPECT_FALSE(bookAsksFirst(book(369.2, 369.4), 0));
}

// A terminal shows the snapshot it asked for on its quote connection and the side pushes of its
// push connection in whichever order they come: a push is ordered so that no view between its
// sides is crossed or locked beside the book last pushed or a snapshot of the last moments.
// The case of an HHI future's first load: the newest book pushed (to others) 6126 / 6127, the
// snapshot 6122 / 6123, the first push 6125 / 6126. Bids first showed 6125 over the snapshot's ask
// 6123; asks first 6126 beside the pushed bid 6126. So the asks above 6126 go first, then the
// bids, then the asks whole.
TEST(BookNeverCrossed, APushShowsNoCrossedBookBesideTheSnapshotOrTheLastPushedBook)
{
    auto book = [](double bid, double ask) {
        SimBook b;
        for (int i = 0; i < 10; ++i) {
            b.bids << BookLevel{bid - i, 10, 1};
            b.asks << BookLevel{ask + i, 10, 1};
        }
        return b;
    };
    const struct {
        const char* what;
        QList<HeldBest> held; // the book pushed last first
        double bid, ask;
        QList<std::pair<bool, double>> pushes; // side (bids: true) and its best price
    } cases[] = {
        {"a rise past the held ask", {{6122, 6123}}, 6123, 6124, {{false, 6124}, {true, 6123}}},
        {"a fall past the held bid", {{6122, 6123}}, 6121, 6122, {{true, 6121}, {false, 6122}}},
        {"nothing held", {}, 6125, 6126, {{true, 6125}, {false, 6126}}},
        {"a first push beside a snapshot before a rise", {{6126, 6127}, {6122, 6123}}, 6125, 6126,
         {{false, 6127}, {true, 6125}, {false, 6126}}},
        {"a snapshot after a rise, the book a tick back", {{6122, 6123}, {6125, 6126}}, 6124, 6125,
         {{false, 6126}, {true, 6124}, {false, 6125}}},
        {"a snapshot of the same book", {{6122, 6123}, {6122, 6123}}, 6123, 6124, {{false, 6124}, {true, 6123}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SimBook next = book(c.bid, c.ask);
        const QList<SidePush> pushes = bookSidePushes(next, c.held);
        ASSERT_EQ(pushes.size(), c.pushes.size());
        for (qsizetype i = 0; i < pushes.size(); ++i) {
            EXPECT_EQ(pushes[i].bids, c.pushes[i].first) << i;
            ASSERT_FALSE(pushes[i].levels.isEmpty()) << i;
            EXPECT_DOUBLE_EQ(pushes[i].levels.first().price, c.pushes[i].second) << i;
        }
        // Whichever held book the terminal shows, every view on the way is sound and the last
        // the new book.
        for (const HeldBest& h : c.held.isEmpty() ? QList<HeldBest>{{}} : c.held) {
            HeldBook shown{h.bid, h.ask};
            for (const SidePush& p : pushes) {
                (p.bids ? shown.bid : shown.ask) = p.levels.first().price;
                EXPECT_FALSE(crossedOrLocked(shown.bid, shown.ask)) << shown.bid << " / " << shown.ask;
            }
            EXPECT_EQ(shown.bid, c.bid);
            EXPECT_EQ(shown.ask, c.ask);
        }
    }
}
