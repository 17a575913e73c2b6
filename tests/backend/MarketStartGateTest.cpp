// The replay of the day at start on a thread of its own: connections are handshaken and
// initialised while it runs, what reads the market waits on its connection until the market is
// ready and is then answered in its order with the figures the replay made; the trades of the
// replay reach the listeners of the event loop afterwards, in the order they were made.
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/push/LivePushService.h"
#include "proto/basic_data.pb.h"
#include "tests/backend/ReplayHoldFixture.h"
#include "tests/support/BackendServerFixture.h"

#include <QTimeZone>
#include <thread>


using namespace backend;

namespace {

class MarketStartGate : public qvtest::ReplayHoldFixture {
protected:
    // A weekday at 10:30 in Hong Kong: the replay makes the morning so far.
    void startHeld()
    {
        startReplayHeldAt(QDateTime(QDate(2026, 12, 16), QTime(10, 30), QTimeZone("Asia/Hong_Kong")));
    }

    static void send(QTcpSocket& s, const PBRequest& r)
    {
        s.write(qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(r.SerializeAsString()), true));
    }
    // The answers read so far (pushes passed over), in their order.
    static void readAnswers(QTcpSocket& s, qv::SocketFrameReader& reader, std::vector<PBResponse>* out)
    {
        qvtest::takeAnswers(reader, s.readAll(), [&](PBResponse&& r) { out->push_back(std::move(r)); });
    }
};

TEST_F(MarketStartGate, AConnectionIsAnsweredItsInitAtOnceAndItsQuotesInOrderOnceTheMarketIsReady)
{
    ASSERT_NO_FATAL_FAILURE(startHeld());
    ASSERT_TRUE(QTest::qWaitFor([&] { return latch.entered.load(); }, qvtest::deadlineMs(10000)));
    EXPECT_FALSE(push->isReady());

    // Handshake and init while the replay's thread stands still in the middle of the day.
    auto s = connectTo(server->sockets().port(SocketService::Quote));
    ASSERT_TRUE(s->isEncrypted());
    qv::SocketFrameReader reader;
    const QString codes[] = {QStringLiteral("00700.HK"), QStringLiteral("00005.HK")};
    for (int i = 0; i < 2; ++i) {
        HqBasicDataQueryBasicRequest ask;
        ask.set_securitycode(codes[i].toStdString());
        send(*s, request(HqBasicDataQueryBasicRequestMsgType, "quote-" + std::to_string(i), "", &ask));
    }
    // A second init on the same connection behind them is answered at once all the same.
    send(*s, request(SocketInitRequestMsgType, "init-again", "", nullptr));
    std::vector<PBResponse> answers;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            readAnswers(*s, reader, &answers);
            return !answers.empty();
        },
        qvtest::deadlineMs(5000)));
    // The server had both quote requests before the init behind them, and answered only the init.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].requestid(), "init-again");
    EXPECT_EQ(answers[0].responsecode(), 0);
    EXPECT_FALSE(push->isReady());

    latch.release();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            readAnswers(*s, reader, &answers);
            return answers.size() >= 3;
        },
        qvtest::deadlineMs(10000)));
    ASSERT_TRUE(push->isReady());
    ASSERT_EQ(answers.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        const PBResponse& a = answers[size_t(i + 1)];
        EXPECT_EQ(a.requestid(), "quote-" + std::to_string(i));
        ASSERT_EQ(a.responsecode(), 0) << a.responsemsg();
        const auto vo = payloadOf<HqQueryBasicResponse>(a).data();
        const LiveQuote* q = live()->quote(codes[i]);
        ASSERT_TRUE(q);
        // The morning replayed: the quote has traded, and the answer carries its figures.
        EXPECT_TRUE(q->tradedToday);
        EXPECT_GT(q->volume, 0);
        EXPECT_EQ(vo.lastprice(), LiveMarket::priceText(q->last, *q).toStdString());
        EXPECT_EQ(vo.volume(), std::to_string(q->volume));
    }
}

// A back end ended while the replay still runs waits for it before its universe goes.
TEST_F(MarketStartGate, ABackEndEndedDuringTheReplayEndsCleanly)
{
    ASSERT_NO_FATAL_FAILURE(startHeld());
    ASSERT_TRUE(QTest::qWaitFor([&] { return latch.entered.load(); }, qvtest::deadlineMs(10000)));
    latch.release();
    server.reset();
}

// Held trades, as a start on another thread holds them for the listeners of the event loop: those
// hear nothing meanwhile, then every trade in the order it was made; the others hear at once. With
// nothing kept, the held listeners hear none of them.
TEST(LiveMarketHeldTrades, TheHeldListenersHearEveryTradeAfterwardsInTheOrderMade)
{
    SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    for (const bool keep : {true, false}) {
        LiveMarket live(market);
        live.setSpeed(1e-6);
        live.setTime(QDateTime(QDate(2026, 12, 16), QTime(10, 30), QTimeZone("Asia/Hong_Kong")));
        std::vector<std::pair<QString, qint64>> atOnce, held;
        live.addTradeListener([&](const QString& code, const LiveTick& tick) { held.emplace_back(code, tick.seq); });
        live.addTradeListenerOnAnyThread(
            [&](const QString& code, const LiveTick& tick) { atOnce.emplace_back(code, tick.seq); });
        live.holdTrades(keep);
        live.start(false);
        EXPECT_TRUE(held.empty());
        ASSERT_GT(atOnce.size(), 100u); // the morning traded
        live.hearHeldTrades();
        if (keep)
            EXPECT_EQ(held, atOnce);
        else
            EXPECT_TRUE(held.empty());
        // The hold is over: a trade now is heard by both at once.
        const size_t before = held.size();
        ASSERT_TRUE(live.trade(QStringLiteral("00700.HK")));
        EXPECT_EQ(held.size(), before + 1);
        EXPECT_EQ(held.back(), atOnce.back());
    }
}

// A start on a thread of its own leaves the securities' table, which the event loop reads while
// the replay runs, as it stood: the replayed last prices reach it on the market's own thread once
// that thread has joined the start. A start on the market's thread tells them as it ends.
TEST(LiveMarketHeldTrades, AStartOnAnotherThreadLeavesTheLastPricesToTheMarketsThread)
{
    const QString code = QStringLiteral("00700.HK");
    for (const bool aside : {true, false}) {
        SimulatedMarket market;
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error))
            << error.toStdString();
        const double before = market.find(code)->lastPrice;
        LiveMarket live(market);
        live.setSpeed(1e-6);
        live.setTime(QDateTime(QDate(2026, 12, 16), QTime(10, 30), QTimeZone("Asia/Hong_Kong")));
        if (aside)
            std::thread([&live] { live.start(false); }).join();
        else
            live.start(false);
        const LiveQuote* quote = live.quote(code);
        ASSERT_NE(quote, nullptr);
        ASSERT_NE(quote->last, before) << "the morning moved the price";
        EXPECT_EQ(market.find(code)->lastPrice, aside ? before : quote->last) << (aside ? "aside" : "on its thread");
        live.handLastPrices();
        EXPECT_EQ(market.find(code)->lastPrice, quote->last);
    }
}

// A continuous month code answers its month contract's quote under its own code: kept from call
// to call, made again whenever the contract trades, the clock walks or is set.
TEST_F(MarketStartGate, AMonthCodeFollowsItsContractThroughTradesAndWalks)
{
    ASSERT_NO_FATAL_FAILURE(startServerAt(QDateTime(QDate(2026, 12, 16), QTime(10, 30), QTimeZone("Asia/Hong_Kong")),
                                          1e-6, QStringLiteral("00700.HK")));
    const QString month = QStringLiteral("999010.HK");
    ASSERT_TRUE(live()->sameQuoteAs);
    const QString contract = live()->sameQuoteAs(month);
    ASSERT_FALSE(contract.isEmpty());
    const LiveQuote* m = live()->quote(month);
    ASSERT_TRUE(m);
    const auto same = [&] {
        const LiveQuote* c = live()->quote(contract);
        const LiveQuote* again = live()->quote(month);
        ASSERT_TRUE(c);
        EXPECT_EQ(again, m); // callers keep the pointer
        EXPECT_EQ(again->code, month);
        EXPECT_EQ(again->last, c->last);
        EXPECT_EQ(again->volume, c->volume);
        EXPECT_EQ(again->bid, c->bid);
        EXPECT_EQ(again->ticks.size(), c->ticks.size());
        EXPECT_EQ(again->minutes.size(), c->minutes.size());
        if (!c->ticks.empty())
            EXPECT_EQ(again->ticks.back().seq, c->ticks.back().seq);
    };
    same();
    // A contract the walk moves trades on request; any other is an outside quote, asked anew.
    for (int i = 0; i < 3; ++i) {
        live()->trade(contract, 2);
        same();
        live()->walkTo(live()->walkedTo().addSecs(120));
        same();
    }
    live()->setTime(QDateTime(QDate(2026, 12, 17), QTime(11, 0), QTimeZone("Asia/Hong_Kong")));
    same();
}

} // namespace
