// Hong Kong's pre-opening session on the market's clock: the trading day begins at 09:00 with
// order input, the band of a ninth to nine times the previous close, one matching at 09:20 that
// opens the day, what the auctions leave of at-auction orders cancelled at their end (at-auction
// limit orders go on into continuous trading after the pre-opening session), and the band the
// quote service answers for each auction, centred on that auction's reference price.
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "tests/backend/HkAuctionEngineFixture.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace backend;

namespace {

class PreOpeningSession : public qvtest::HkAuctionEngineFixture {
protected:
    OrderEngine::Result place(const char* type, const char* price, qint64 qty, const char* side, QString* id)
    {
        return engine->place(qvtest::kHkAuctionMember, {qvtest::kHkAuctionCode, QString::fromLatin1(price), QString::number(qty),
                                       QString::fromLatin1(side), QString::fromLatin1(type), {}, 0},
                             id);
    }
};

} // namespace


TEST_F(PreOpeningSession, TheDayBeginsAtNineAndOneMatchingAtNineTwentyOpensIt)
{
    const LiveQuote* q = live->quote(qvtest::kHkAuctionCode);
    ASSERT_TRUE(q);
    live->walkTo(qvtest::hkMarketTime("2026-12-16T08:59:00+08:00"));
    EXPECT_EQ(live->tradingDay(0), QDate(2026, 12, 15)); // before 09:00 the quote shows the day before
    EXPECT_DOUBLE_EQ(q->last, 370.0);

    // From 09:00 the new day: its previous close 370, nothing traded yet.
    live->setTime(qvtest::hkMarketTime("2026-12-16T09:05:00+08:00"));
    EXPECT_EQ(live->tradingDay(0), QDate(2026, 12, 16));
    EXPECT_DOUBLE_EQ(q->preClose, 370.0);
    EXPECT_EQ(q->volume, 0);
    EXPECT_FALSE(q->tradedToday);

    // The band: above 370 / 9 = 41.111 (on the 0.05 steps from 20 to 100: 41.150) and below
    // 370 x 9 = 3,330 (on the 2.00 steps from 2,000 to 5,000: 3,328.000).
    bool pos = false;
    const auto band = live->auctionBand(qvtest::kHkAuctionCode, &pos);
    ASSERT_TRUE(band);
    EXPECT_TRUE(pos);
    EXPECT_DOUBLE_EQ(band->reference, 370.0);
    EXPECT_NEAR(band->lower, 41.15, 1e-9);
    EXPECT_NEAR(band->upper, 3328.0, 1e-9);

    // Orders of the session: an at-auction limit buy at the band's bottom (it cannot match near
    // 370), an at-auction buy larger than any opening match (2 % of a usual day at most).
    accounts.findByMember(qvtest::kHkAuctionMember)->cash[QStringLiteral("HKD")] = 1e12;
    const qint64 lot = engine->lotSize(qvtest::kHkAuctionCode);
    const qint64 big = (live->figures(qvtest::kHkAuctionCode).avgVolume / 50 / lot + 10) * lot;
    QString limitBuy, auctionBuy, outside;
    ASSERT_TRUE(place("0", "41.150", 200, "1", &limitBuy).ok());
    ASSERT_TRUE(place("1", "", big, "1", &auctionBuy).ok());
    const OrderEngine::Result refused = place("0", "3330.000", 100, "1", &outside);
    EXPECT_EQ(refused.code, OrderEngine::kRejected);
    EXPECT_EQ(refused.message, QStringLiteral("委托价格超出开市前竞价价格范围（41.150-3328.000）"));
    engine->match();
    EXPECT_EQ(engine->find(auctionBuy)->filled, 0); // held for the matching

    live->walkTo(qvtest::hkMarketTime("2026-12-16T09:19:59+08:00"));
    EXPECT_EQ(q->auctionMs, 0);
    const QDateTime matchAt = qvtest::hkMarketTime("2026-12-16T09:20:00+08:00");
    ASSERT_EQ(live->preOpeningMatch(qvtest::kHkAuctionCode, QDate(2026, 12, 16)), matchAt);
    live->walkTo(matchAt);
    live->setTime(matchAt.addSecs(30));
    ASSERT_EQ(q->auctionMs, matchAt.toMSecsSinceEpoch());
    const double price = q->auctionPrice;
    EXPECT_GT(price, 41.15);
    EXPECT_LT(price, 3328.0);
    // It opens the day: open, high, low and last at its price, its shares the day's first, one
    // neutral tick at 09:20:00; the chart's 09:30 point takes it when made.
    EXPECT_DOUBLE_EQ(q->open, price);
    EXPECT_DOUBLE_EQ(q->high, price);
    EXPECT_DOUBLE_EQ(q->low, price);
    EXPECT_DOUBLE_EQ(q->last, price);
    EXPECT_GT(q->auctionVolume, 0);
    EXPECT_EQ(q->volume, q->auctionVolume);
    EXPECT_EQ(q->auctionVolume % lot, 0);
    ASSERT_FALSE(q->ticks.empty());
    EXPECT_EQ(q->ticks.back().time, QStringLiteral("09:20:00"));
    EXPECT_EQ(q->ticks.back().quantity, q->auctionVolume);
    EXPECT_EQ(q->ticks.back().side, QStringLiteral("O"));
    EXPECT_TRUE(q->minutes.isEmpty());
    // After the matching the pre-opening band still stands on the previous close.
    EXPECT_DOUBLE_EQ(live->auctionBand(qvtest::kHkAuctionCode)->reference, 370.0);

    // The at-auction buy, larger than the market's own match, lifts the price until the market's
    // sellers above meet it (or give out): it takes the whole match at its price, what is left
    // of it is cancelled ("5": part filled, cancelled; "8" when the sellers met it all) and its
    // cash freed; the limit buy goes on into continuous trading.
    const double frozenBefore = accounts.findByMember(qvtest::kHkAuctionMember)->frozenCash.value(QStringLiteral("HKD"));
    const double heldForAuctionBuy = engine->find(auctionBuy)->reservedCash;
    engine->match();
    const SimOrder* a = engine->find(auctionBuy);
    EXPECT_EQ(a->filled, q->auctionVolume);
    EXPECT_NEAR(a->filledBalance, double(q->auctionVolume) * price, 1e-6);
    EXPECT_EQ(a->status, a->filled == big ? QStringLiteral("8") : QStringLiteral("5"));
    // Its deal is dated by the matching (09:20:00), not by its placing at 09:05 nor by the later
    // moment the engine looked.
    EXPECT_EQ(a->dealTime(), matchAt);
    EXPECT_EQ(engine->find(limitBuy)->dealTime(), engine->find(limitBuy)->created); // nothing filled
    EXPECT_NEAR(accounts.findByMember(qvtest::kHkAuctionMember)->frozenCash.value(QStringLiteral("HKD")),
                frozenBefore - heldForAuctionBuy, 1e-3);
    EXPECT_EQ(engine->find(limitBuy)->status, QStringLiteral("2"));
    EXPECT_EQ(engine->find(limitBuy)->filled, 0);

    // From the matching to the open no auction orders are taken.
    QString late;
    EXPECT_EQ(place("1", "", 100, "1", &late).message, QStringLiteral("开市前时段对盘及暂停期间不接受竞价单"));

    // The first regular minute opens at the match with its shares.
    live->walkTo(qvtest::hkMarketTime("2026-12-16T09:31:00+08:00"));
    ASSERT_FALSE(q->minutes.isEmpty());
    EXPECT_EQ(q->minutes.first().startMs, qvtest::hkMarketTime("2026-12-16T09:30:00+08:00").toMSecsSinceEpoch());
    EXPECT_DOUBLE_EQ(q->minutes.first().open, price);
    EXPECT_GE(q->minutes.first().volume, q->auctionVolume);
    EXPECT_DOUBLE_EQ(q->open, price);
    qint64 minuteVolume = 0;
    for (const LiveMinute& m : q->minutes)
        minuteVolume += m.volume;
    EXPECT_EQ(minuteVolume, q->volume);
}

TEST_F(PreOpeningSession, TheClosingAuctionCancelsWhatItLeavesOfAuctionOrders)
{
    live->setTime(qvtest::hkMarketTime("2026-12-16T15:59:00+08:00"));
    ASSERT_TRUE(live->tradeAt(qvtest::kHkAuctionCode, 370.0));
    live->setTime(qvtest::hkMarketTime("2026-12-16T16:03:00+08:00"));
    const LiveQuote* q = live->quote(qvtest::kHkAuctionCode);
    // At-auction limit orders at the band's edges (351.600-388.400 around 370): the buy at the
    // bottom fills only if the auction matches there, the sell at the top only if it matches
    // there; whatever the auction leaves of them is cancelled at its end.
    QString lowBuy, highSell;
    ASSERT_TRUE(place("0", "351.600", 200, "1", &lowBuy).ok());
    ASSERT_TRUE(place("0", "388.400", 100, "2", &highSell).ok());
    const QDateTime matchAt = *live->closingAuctionMatch(qvtest::kHkAuctionCode, QDate(2026, 12, 16));
    live->walkTo(matchAt);
    live->setTime(qvtest::hkMarketTime("2026-12-16T16:09:59+08:00"));
    ASSERT_EQ(q->auctionMs, matchAt.toMSecsSinceEpoch());
    const double price = q->auctionPrice;
    engine->match();
    EXPECT_EQ(engine->find(lowBuy)->status, price <= 351.6 + 1e-9 ? QStringLiteral("8") : QStringLiteral("6"));
    EXPECT_EQ(engine->find(highSell)->status, price >= 388.4 - 1e-9 ? QStringLiteral("8") : QStringLiteral("6"));
    // Nothing stays held for them.
    SimAccount* account = accounts.findByMember(qvtest::kHkAuctionMember);
    EXPECT_NEAR(account->frozenCash.value(QStringLiteral("HKD")), 0.0, 1e-6);
    EXPECT_EQ(account->position(qvtest::kHkAuctionCode)->frozen, 0);
    // After its matching, to the auction's end, the closing band stays on its reference price,
    // not the close.
    bool pos = true;
    const auto band = live->auctionBand(qvtest::kHkAuctionCode, &pos);
    ASSERT_TRUE(band);
    EXPECT_FALSE(pos);
    EXPECT_DOUBLE_EQ(band->reference, 370.0);
    EXPECT_NEAR(band->lower, 351.6, 1e-9);
    EXPECT_NEAR(band->upper, 388.4, 1e-9);
}

namespace {

class AuctionBandAnswer : public qvtest::BackendServerFixture {
protected:
    std::unique_ptr<QSslSocket> quote;
    qv::SocketFrameReader reader;
    int nextId = 1;

    HqPosCasPriceLimitVO bandOf(const char* code)
    {
        HqPosCasPriceLimitRequest req;
        req.set_securitycode(code);
        req.set_datatype("10000");
        const PBResponse out = exchange(*quote, reader, request(10122, "b_" + std::to_string(nextId++), "", &req));
        EXPECT_EQ(out.responsecode(), 0);
        return payloadOf<HqPosCasPriceLimitResponse>(out).data();
    }
};

} // namespace


TEST_F(AuctionBandAnswer, EachAuctionsBandStandsOnItsReferencePrice)
{
    ASSERT_NO_FATAL_FAILURE(startServerAt(qvtest::hkMarketTime("2026-12-15T16:30:00+08:00"), 0.0001, qvtest::kHkAuctionCode));
    quote = connectTo(server->ports().quote);
    ASSERT_TRUE(live()->tradeAt(qvtest::kHkAuctionCode, 370.0));
    const LiveQuote* q = live()->quote(qvtest::kHkAuctionCode);

    struct Expect {
        const char *session, *lower, *upper;
    };
    auto check = [&](const Expect& e, const char* when) {
        const HqPosCasPriceLimitVO band = bandOf("00700.HK");
        EXPECT_EQ(band.securitycode(), "00700.HK") << when;
        EXPECT_EQ(band.tradingsession(), e.session) << when;
        EXPECT_EQ(band.lowerprice(), e.lower) << when;
        EXPECT_EQ(band.upperprice(), e.upper) << when;
        EXPECT_EQ(band.bidtype(), "2") << when; // orders past the band are refused
    };
    // The pre-opening session: around the previous close 370, before and after its matching
    // (which moves the last price).
    live()->setTime(qvtest::hkMarketTime("2026-12-16T09:05:00+08:00"));
    check({"1", "41.150", "3328.000"}, "09:05");
    live()->walkTo(qvtest::hkMarketTime("2026-12-16T09:20:00+08:00"));
    live()->setTime(qvtest::hkMarketTime("2026-12-16T09:25:00+08:00"));
    ASSERT_GT(q->auctionMs, 0);
    check({"1", "41.150", "3328.000"}, "09:25");

    // The closing auction: around the price continuous trading ended at (370), also once its
    // matching has set another close.
    live()->setTime(qvtest::hkMarketTime("2026-12-16T15:59:00+08:00"));
    ASSERT_TRUE(live()->tradeAt(qvtest::kHkAuctionCode, 370.0));
    live()->setTime(qvtest::hkMarketTime("2026-12-16T16:03:00+08:00"));
    check({"2", "351.600", "388.400"}, "16:03");
    live()->walkTo(*live()->closingAuctionMatch(qvtest::kHkAuctionCode, QDate(2026, 12, 16)));
    live()->setTime(qvtest::hkMarketTime("2026-12-16T16:09:59+08:00"));
    ASSERT_TRUE(q->closingMatched);
    check({"2", "351.600", "388.400"}, "16:09:59");
}

// The quote the order ticket loads (request 66) flags the auction session that runs for a Hong
// Kong share taking part in it, posFlag the pre-opening session's (09:00-09:30) and casFlag the
// closing auction's (16:00-16:10): the ticket then asks for the band by itself. An index, which
// takes no part, and any other time say "0".
TEST_F(AuctionBandAnswer, TheTicketsQuoteFlagsTheAuctionSessionWhileItRuns)
{
    ASSERT_NO_FATAL_FAILURE(startServerAt(qvtest::hkMarketTime("2026-12-15T16:30:00+08:00"), 0.0001, qvtest::kHkAuctionCode));
    struct Case {
        const char* at;
        const char *pos, *cas;
    } cases[] = {
        {"2026-12-16T08:59:00+08:00", "0", "0"}, {"2026-12-16T09:00:00+08:00", "1", "0"},
        {"2026-12-16T09:25:00+08:00", "1", "0"}, {"2026-12-16T09:30:00+08:00", "0", "0"},
        {"2026-12-16T15:59:59+08:00", "0", "0"}, {"2026-12-16T16:00:00+08:00", "0", "1"},
        {"2026-12-16T16:09:59+08:00", "0", "1"}, {"2026-12-16T16:10:00+08:00", "0", "0"},
        {"2026-12-24T12:05:00+08:00", "0", "1"}, // Christmas Eve: the half day's auction at noon
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        live()->setTime(qvtest::hkMarketTime(c.at));
        HqRealTimeQueryDetailRequest req;
        req.set_securitycodes("00700.HK,HSI.HK");
        const auto answer = qvtest::askQuoteHandlerAs<HqDetailBySecurityCodesResponse>(
            *server, HqRealTimeQueryDetailRequestMsgType, req, "sid-auction-flags");
        ASSERT_EQ(answer.data_size(), 2);
        EXPECT_EQ(answer.data(0).securitycode(), "00700.HK");
        EXPECT_EQ(answer.data(0).posflag(), c.pos);
        EXPECT_EQ(answer.data(0).casflag(), c.cas);
        EXPECT_EQ(answer.data(1).posflag(), "0");
        EXPECT_EQ(answer.data(1).casflag(), "0");
    }
}
