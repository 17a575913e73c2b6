// The book of a Hong Kong share around its auctions: while an auction collects orders it shows
// them (the market's own interest meeting at the price it alone would match at, the accounts'
// orders with a limit at their limits) and never an at-auction order, which has no price; from
// the closing auction's matching to the next pre-opening session it is empty. Orders without a
// limit (at-auction, market) never make a level of continuous trading's book either. Before the
// day's first trade the basic quote has no open, high or low.
#include "backend/BackendServer.h"
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/OrderBook.h"
#include "backend/market/SimulatedMarket.h"
#include "proto/basic_data.pb.h"
#include "proto/order_book_tick.pb.h"
#include "tests/backend/HkAuctionEngineFixture.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cmath>

using namespace backend;

namespace {

class AuctionBooks : public qvtest::HkAuctionEngineFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(HkAuctionEngineFixture::SetUp());
        accounts.findByMember(qvtest::kHkAuctionMember)->cash[QStringLiteral("HKD")] = 1e9;
    }

    QString place(const char* type, const char* price, qint64 qty, const char* side)
    {
        QString id;
        const OrderEngine::Result r = engine->place(
            qvtest::kHkAuctionMember, {qvtest::kHkAuctionCode, QString::fromLatin1(price), QString::number(qty), QString::fromLatin1(side),
                          QString::fromLatin1(type), {}, 0},
            &id);
        EXPECT_TRUE(r.ok()) << type << " " << price << ": " << r.message.toStdString();
        return id;
    }

    SimBook book() const { return simulatedBook(*live->quote(qvtest::kHkAuctionCode), *live, 1, engine->orders()); }

    // The market's own interest of the auction running now, seen in the book: both sides meet at
    // its price with its whole match, and behind that, at every 0.20 step, whole lots of 0.35 to
    // 1.65 times a fifth of it, of many sizes (not one size on every level).
    void expectInterestAlone(const SimBook& b, const LiveMarket::AuctionInterest& interest)
    {
        const double p = interest.price;
        const double fifth = double(interest.quantity / 100) * 0.2;
        ASSERT_EQ(b.bids.size(), 10);
        ASSERT_EQ(b.asks.size(), 10);
        for (const QList<BookLevel>* side : {&b.bids, &b.asks}) {
            const bool bids = side == &b.bids;
            QSet<qint64> sizes;
            for (int i = 0; i < 10; ++i) {
                const BookLevel& l = side->at(i);
                EXPECT_NEAR(l.price, bids ? p - 0.2 * i : p + 0.2 * i, 1e-9) << i;
                if (i == 0) {
                    EXPECT_EQ(l.quantity, interest.quantity);
                    continue;
                }
                EXPECT_EQ(l.quantity % 100, 0) << i;
                EXPECT_GE(l.quantity, 100 * std::max<qint64>(1, std::llround(fifth * 0.35))) << i;
                EXPECT_LE(l.quantity, 100 * std::max<qint64>(1, std::llround(fifth * 1.65))) << i;
                sizes.insert(l.quantity);
            }
            EXPECT_GE(sizes.size(), 6) << (bids ? "bids" : "asks") << ": the levels behind are of many sizes";
        }
    }
};

qint64 auctionSideShares(const QList<BookLevel>& side)
{
    qint64 sum = 0;
    for (const BookLevel& l : side)
        sum += l.quantity;
    return sum;
}

} // namespace

TEST_F(AuctionBooks, ThePreOpeningBookShowsTheCollectedLimitOrdersAndNoAtAuctionOrder)
{
    live->setTime(qvtest::hkMarketTime("2026-12-16T09:10:00+08:00"));
    const LiveQuote* q = live->quote(qvtest::kHkAuctionCode);
    ASSERT_DOUBLE_EQ(q->preClose, 370.0);
    ASSERT_EQ(live->bookStateOf(*q), LiveMarket::BookState::Auction);
    const std::optional<LiveMarket::AuctionInterest> interest = live->auctionInterest(qvtest::kHkAuctionCode);
    ASSERT_TRUE(interest);
    EXPECT_FALSE(interest->closing);
    // The previous close moved by the auction's own imbalance, at most two steps: 369.600 to 370.400.
    EXPECT_GE(interest->price, 369.6 - 1e-9);
    EXPECT_LE(interest->price, 370.4 + 1e-9);
    EXPECT_EQ(interest->quantity % 100, 0);
    const SimBook alone = book();
    expectInterestAlone(alone, *interest);

    // An at-auction buy of 1,000 (no price), an at-auction limit buy of 500 at 372.000 (above
    // the meeting price: the best bid, the book crossed) and an at-auction limit sell of 300 two
    // steps above the meeting price (on the market's own level there).
    const double p = interest->price;
    place("1", "", 1000, "1");
    place("0", "372.000", 500, "1");
    const QByteArray sellAt = QByteArray::number(p + 0.4, 'f', 3);
    place("0", sellAt.constData(), 300, "2");
    const SimBook b = book();
    ASSERT_EQ(b.bids.size(), 10);
    EXPECT_NEAR(b.bids[0].price, 372.0, 1e-9);
    EXPECT_EQ(b.bids[0].quantity, 500);
    EXPECT_EQ(b.bids[0].orders, 1);
    EXPECT_NEAR(b.bids[1].price, p, 1e-9);
    EXPECT_EQ(b.bids[1].quantity, interest->quantity);
    EXPECT_NEAR(b.asks[2].price, p + 0.4, 1e-9);
    EXPECT_EQ(b.asks[2].quantity, alone.asks[2].quantity + 300);
    EXPECT_EQ(b.asks[2].orders, alone.asks[2].orders + 1);
    // The at-auction buy is in no level: the bids hold the limit buy more than before (the
    // deepest of the market's own levels gives way to it), nothing at the previous close grew.
    EXPECT_EQ(auctionSideShares(b.bids), auctionSideShares(alone.bids) + 500 - alone.bids[9].quantity);
    for (const BookLevel& l : b.bids)
        if (std::abs(l.price - 370.0) < 1e-9)
            for (const BookLevel& was : alone.bids)
                if (std::abs(was.price - 370.0) < 1e-9)
                    EXPECT_EQ(l.quantity, was.quantity);

    // The matching at 09:20 ends the auction's book: continuous trading's, bids under asks.
    live->walkTo(qvtest::hkMarketTime("2026-12-16T09:20:00+08:00"));
    live->setTime(qvtest::hkMarketTime("2026-12-16T09:20:30+08:00"));
    ASSERT_GT(q->auctionMs, 0);
    EXPECT_EQ(live->bookStateOf(*q), LiveMarket::BookState::Continuous);
    EXPECT_FALSE(live->auctionInterest(qvtest::kHkAuctionCode));
    const SimBook open = simulatedBook(*q, *live, 1, {});
    ASSERT_FALSE(open.bids.isEmpty());
    ASSERT_FALSE(open.asks.isEmpty());
    EXPECT_LT(open.bids[0].price, open.asks[0].price);
}

TEST_F(AuctionBooks, TheClosingAuctionsBookEmptiesAtItsMatchingUntilTheNextPreOpening)
{
    live->setTime(qvtest::hkMarketTime("2026-12-16T15:59:00+08:00"));
    ASSERT_TRUE(live->tradeAt(qvtest::kHkAuctionCode, 370.0));
    const LiveQuote* q = live->quote(qvtest::kHkAuctionCode);

    // 16:03: the closing auction collects orders around continuous trading's last price, within
    // 5 % (351.600 to 388.400).
    live->setTime(qvtest::hkMarketTime("2026-12-16T16:03:00+08:00"));
    ASSERT_EQ(live->bookStateOf(*q), LiveMarket::BookState::Auction);
    const std::optional<LiveMarket::AuctionInterest> interest = live->auctionInterest(qvtest::kHkAuctionCode);
    ASSERT_TRUE(interest);
    EXPECT_TRUE(interest->closing);
    EXPECT_NEAR(interest->band.lower, 351.6, 1e-9);
    EXPECT_NEAR(interest->band.upper, 388.4, 1e-9);
    EXPECT_GE(interest->price, 369.6 - 1e-9);
    EXPECT_LE(interest->price, 370.4 + 1e-9);
    expectInterestAlone(book(), *interest);
    // An at-auction limit sell at the band's top joins the asks there (the market's own reach
    // ten steps up: 372.400 at most, so a level of its own).
    place("0", "388.400", 200, "2");
    bool atTop = false;
    for (const BookLevel& l : book().asks)
        atTop = atTop || (std::abs(l.price - 388.4) < 1e-9 && l.quantity == 200);
    EXPECT_FALSE(atTop) << "beyond the ten levels shown";
    const SimBook deep = simulatedBook(*q, *live, 1, engine->orders(), 30);
    ASSERT_FALSE(deep.asks.isEmpty());
    EXPECT_NEAR(deep.asks.last().price, 388.4, 1e-9);
    EXPECT_EQ(deep.asks.last().quantity, 200);

    // Its matching (a random moment of 16:08 to 16:10) leaves no book, nor does the closed market
    // after the auction's end or the next morning before 09:00.
    const QDateTime matchAt = *live->closingAuctionMatch(qvtest::kHkAuctionCode, QDate(2026, 12, 16));
    live->walkTo(matchAt);
    live->setTime(matchAt.addMSecs(1));
    ASSERT_TRUE(q->closingMatched);
    for (const char* at : {"", "2026-12-16T16:12:00+08:00", "2026-12-17T08:59:00+08:00"}) {
        if (*at)
            live->setTime(qvtest::hkMarketTime(at));
        EXPECT_EQ(live->bookStateOf(*q), LiveMarket::BookState::Empty) << at;
        const SimBook b = simulatedBook(*q, *live, 1, engine->orders());
        EXPECT_TRUE(b.bids.isEmpty()) << at;
        EXPECT_TRUE(b.asks.isEmpty()) << at;
    }

    // The next pre-opening session collects orders again, around the new previous close.
    live->setTime(qvtest::hkMarketTime("2026-12-17T09:05:00+08:00"));
    EXPECT_EQ(live->bookStateOf(*q), LiveMarket::BookState::Auction);
    const SimBook next = simulatedBook(*q, *live, 1, {});
    ASSERT_FALSE(next.bids.isEmpty());
    EXPECT_NEAR(next.bids[0].price, next.asks[0].price, 1e-9);
}

// The closing auction's book heads for its match: the indicative price starts at continuous
// trading's last price as input opens and moves a step at a time (never back) to the price the
// auction matches at, which it shows, with all the match's shares on both sides, from the close
// of input to the matching; the shares matchable at it only grow.
TEST_F(AuctionBooks, TheClosingAuctionsIndicativePriceEndsAtItsMatch)
{
    live->setTime(qvtest::hkMarketTime("2026-12-16T15:59:00+08:00"));
    ASSERT_TRUE(live->tradeAt(qvtest::kHkAuctionCode, 370.0));
    const LiveQuote* q = live->quote(qvtest::kHkAuctionCode);
    const QDateTime matchAt = *live->closingAuctionMatch(qvtest::kHkAuctionCode, QDate(2026, 12, 16));

    struct Seen {
        QString at;
        double price;
        qint64 quantity;
    };
    QList<Seen> seen;
    for (QDateTime at = qvtest::hkMarketTime("2026-12-16T16:01:00+08:00"); at < matchAt; at = at.addSecs(30)) {
        live->setTime(at);
        const std::optional<LiveMarket::AuctionInterest> interest = live->auctionInterest(qvtest::kHkAuctionCode);
        ASSERT_TRUE(interest) << at.toString(Qt::ISODate).toStdString();
        // The book meets at the indicative price with the shares matchable there.
        const SimBook b = book();
        ASSERT_FALSE(b.bids.isEmpty());
        ASSERT_FALSE(b.asks.isEmpty());
        EXPECT_NEAR(b.bids[0].price, interest->price, 1e-9);
        EXPECT_NEAR(b.asks[0].price, interest->price, 1e-9);
        EXPECT_EQ(b.bids[0].quantity, interest->quantity);
        EXPECT_EQ(b.asks[0].quantity, interest->quantity);
        seen << Seen{at.toString(Qt::ISODate), interest->price, interest->quantity};
    }
    ASSERT_GE(seen.size(), 14);
    EXPECT_NEAR(seen.first().price, 370.0, 1e-9) << "input opens at the last price";

    live->walkTo(matchAt);
    live->setTime(matchAt.addMSecs(1));
    ASSERT_TRUE(q->closingMatched);
    const double match = q->auctionPrice;
    EXPECT_LE(std::abs(match - 370.0), 0.4 + 1e-9) << "two steps of 0.20 at most";
    const int direction = match > 370.0 ? 1 : (match < 370.0 ? -1 : 0);
    for (int i = 1; i < seen.size(); ++i) {
        const double move = seen[i].price - seen[i - 1].price;
        EXPECT_GE(move * direction, -1e-9) << seen[i].at.toStdString() << ": never away from the match";
        EXPECT_LE(std::abs(move), 0.2 + 1e-9) << seen[i].at.toStdString() << ": a step at a time";
        EXPECT_GE(seen[i].quantity, seen[i - 1].quantity) << seen[i].at.toStdString();
    }
    // From 16:06 (input closed) to the matching: the match itself.
    for (const Seen& s : seen)
        if (s.at >= QStringLiteral("2026-12-16T16:06:00")) {
            EXPECT_NEAR(s.price, match, 1e-9) << s.at.toStdString();
            EXPECT_EQ(s.quantity, q->auctionVolume) << s.at.toStdString();
        }
    EXPECT_LT(seen.first().quantity, q->auctionVolume) << "orders come in through the input";
}

// What the book's pushes publish through the closing auction, a moment every 30 s, to a
// subscriber holding the book pushed before: each moment's two sides, each once and whole, both
// heading at the indicative price with the same shares matchable there (never a part of the
// asks without the indicative price's level, nor one side of a moment alone).
TEST_F(AuctionBooks, EachPushedAuctionBookHasBothSidesMatchTheSameSharesAtTheIndicativePrice)
{
    live->setTime(qvtest::hkMarketTime("2026-12-16T15:59:00+08:00"));
    ASSERT_TRUE(live->tradeAt(qvtest::kHkAuctionCode, 370.0));
    const QDateTime matchAt = *live->closingAuctionMatch(qvtest::kHkAuctionCode, QDate(2026, 12, 16));
    HeldBest held;
    int moments = 0;
    for (QDateTime at = qvtest::hkMarketTime("2026-12-16T16:00:30+08:00"); at < matchAt; at = at.addSecs(30)) {
        SCOPED_TRACE(at.toString(Qt::ISODate).toStdString());
        live->setTime(at);
        const std::optional<LiveMarket::AuctionInterest> interest = live->auctionInterest(qvtest::kHkAuctionCode);
        ASSERT_TRUE(interest);
        const QList<SidePush> pushes = bookSidePushes(book(), {held});
        ASSERT_EQ(pushes.size(), 2);
        EXPECT_NE(pushes[0].bids, pushes[1].bids);
        for (const SidePush& p : pushes) {
            ASSERT_EQ(p.levels.size(), 10) << (p.bids ? "bids" : "asks");
            EXPECT_NEAR(p.levels.first().price, interest->price, 1e-9) << (p.bids ? "bids" : "asks");
            EXPECT_EQ(p.levels.first().quantity, interest->quantity) << (p.bids ? "bids" : "asks");
        }
        held = {interest->price, interest->price};
        ++moments;
    }
    EXPECT_GE(moments, 15);
}

// Orders of the test accounts in continuous trading's book (a Sunday: the book around the last
// price, 320.000 with 0.20 steps, best bid 319.800): only an order with a limit stands at it.
TEST(AuctionBookOrders, OnlyOrdersWithALimitMakeOrRaiseALevel)
{
    SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error));
    LiveMarket live(market);
    live.setTime(qvtest::hkMarketTime("2026-12-13T10:00:00+08:00"));
    LiveQuote q;
    q.code = QStringLiteral("TEST");
    q.last = q.preClose = 320.0;
    q.lotSize = 100;
    const SimBook plain = simulatedBook(q, live, 1, {});
    ASSERT_NEAR(plain.bids[0].price, 319.8, 1e-9);
    struct Case {
        const char* exchange;
        const char* type;
        bool stands;
    } cases[] = {
        {"K", "0", true},  // at-auction limit, carried on at its limit
        {"K", "2", true},  // enhanced limit
        {"K", "3", true},  // limit
        {"K", "1", false}, // at-auction: its price is only the last price at its placing
        {"P", "5", false}, // market
        {"F", "0", true},  // a future's limit order
        {"F", "1", false}, // a future's auction order
        {"F", "2", false}, // a future's market order
    };
    for (const Case& c : cases) {
        SimOrder o;
        o.code = q.code;
        o.side = QStringLiteral("1");
        o.exchangeType = QString::fromLatin1(c.exchange);
        o.entrustType = QString::fromLatin1(c.type);
        o.price = 319.8;
        o.quantity = 300;
        o.status = QStringLiteral("2");
        const SimBook b = simulatedBook(q, live, 1, {o});
        EXPECT_EQ(b.bids[0].quantity, plain.bids[0].quantity + (c.stands ? 300 : 0)) << c.exchange << c.type;
        EXPECT_EQ(b.bids[0].orders, plain.bids[0].orders + (c.stands ? 1 : 0)) << c.exchange << c.type;
    }
}

namespace {

const char* const kAuctionBookSid = "sid-auction-book";

class AuctionBookAnswers : public qvtest::BackendServerFixture {
protected:
    HqBasicDataVo basic()
    {
        HqBasicDataQueryBasicRequest r;
        r.set_securitycode(qvtest::kHkAuctionCode.toStdString());
        r.set_datatype("10000");
        return qvtest::askQuoteHandlerAs<HqQueryBasicResponse>(*server, HqBasicDataQueryBasicRequestMsgType, r, kAuctionBookSid)
            .data();
    }
    HqLevelListDataResponse levels()
    {
        HqRealTimeQueryTenLevelRequest r;
        r.set_securitycode(qvtest::kHkAuctionCode.toStdString());
        r.set_datatype("10000");
        return qvtest::askQuoteHandlerAs<HqLevelListDataResponse>(*server, HqRealTimeQueryTenLevelRequestMsgType, r,
                                                                  kAuctionBookSid);
    }
};

} // namespace

// The stock page's requests through the pre-opening session: before the matching no open, high or
// low (the previous close stands) and the auction's book; after it the open and continuous
// trading's book.
TEST_F(AuctionBookAnswers, BeforeThePreOpeningMatchingNoOpenHighOrLow)
{
    ASSERT_NO_FATAL_FAILURE(startServer(qvtest::kHkAuctionCode));
    standClockAt(qvtest::hkMarketTime("2026-12-16T09:10:00+08:00"));
    openMemberSession(QString::fromLatin1(kAuctionBookSid));
    const LiveQuote* q = live()->quote(qvtest::kHkAuctionCode);
    ASSERT_TRUE(q);
    ASSERT_FALSE(q->tradedToday);
    const std::string preClose = LiveMarket::priceText(q->preClose, *q).toStdString();

    const HqBasicDataVo before = basic();
    EXPECT_EQ(before.openprice(), "--");
    EXPECT_EQ(before.highprice(), "--");
    EXPECT_EQ(before.lowprice(), "--");
    EXPECT_EQ(before.precloseprice(), preClose);
    const HqLevelListDataResponse auction = levels();
    ASSERT_GT(auction.data().bidlevellist_size(), 0);
    ASSERT_GT(auction.data().asklevellist_size(), 0);
    EXPECT_EQ(auction.data().bidlevellist(0).price(), auction.data().asklevellist(0).price());
    EXPECT_EQ(auction.precloseprice(), preClose);

    live()->walkTo(qvtest::hkMarketTime("2026-12-16T09:20:00+08:00"));
    live()->setTime(qvtest::hkMarketTime("2026-12-16T09:20:30+08:00"));
    ASSERT_GT(q->auctionMs, 0);
    const std::string opened = LiveMarket::priceText(q->auctionPrice, *q).toStdString();
    const HqBasicDataVo after = basic();
    EXPECT_EQ(after.openprice(), opened);
    EXPECT_EQ(after.highprice(), opened);
    EXPECT_EQ(after.lowprice(), opened);
    EXPECT_EQ(after.precloseprice(), preClose);
    const HqLevelListDataResponse continuous = levels();
    ASSERT_GT(continuous.data().bidlevellist_size(), 0);
    EXPECT_LT(std::stod(continuous.data().bidlevellist(0).price()), std::stod(continuous.data().asklevellist(0).price()));
}

// Started after the close: the day's figures stand, the book is empty.
TEST_F(AuctionBookAnswers, AfterTheCloseTheBookIsEmpty)
{
    ASSERT_NO_FATAL_FAILURE(startServer(qvtest::kHkAuctionCode));
    standClockAt(qvtest::hkMarketTime("2026-12-16T16:12:00+08:00"));
    openMemberSession(QString::fromLatin1(kAuctionBookSid));
    const LiveQuote* q = live()->quote(qvtest::kHkAuctionCode);
    ASSERT_TRUE(q && q->closingMatched);
    const HqLevelListDataResponse closed = levels();
    EXPECT_EQ(closed.data().bidlevellist_size(), 0);
    EXPECT_EQ(closed.data().asklevellist_size(), 0);
    EXPECT_EQ(basic().openprice(), LiveMarket::priceText(q->open, *q).toStdString());
}
