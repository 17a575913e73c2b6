// Broker supervision against the back end: request 10051 finds where a seat stands in the broker
// queues (a test account's resting order under the house seat), and request 10099 sums the day's
// trades into net buying and selling per broker.
#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/BrokerQueue.h"
#include "backend/market/BrokerSupervision.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/OrderBook.h"
#include "backend/market/ReferenceData.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "core/env/CipherSettings.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/QVAnyPacking.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QSslSocket>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace backend;

namespace {

class BrokerSupervisionBackend : public qvtest::BackendServerFixture {
protected:
    std::unique_ptr<QSslSocket> platform, quote;
    qv::SocketFrameReader platformReader, quoteReader;
    int nextId = 1;

    void SetUp() override
    {
        // A Wednesday morning: Hong Kong trades.
        // The clock is set before the market first moves, so that the days before are walked the same
        // way whatever the real time.
        ASSERT_NO_FATAL_FAILURE(
            startServerAt(QDateTime(QDate(2026, 12, 16), QTime(10, 30), QTimeZone("Asia/Hong_Kong")),
                          1, QStringLiteral("00700.HK")));
        platform = connectTo(server->ports().platform);
        quote = connectTo(server->ports().quote);
    }
    void TearDown() override
    {
        platform.reset();
        quote.reset();
        server.reset();
        qv::CipherSettings::resetForTesting();
    }


    PBResponse ask(bool onQuote, int type, const google::protobuf::Message& payload)
    {
        QSslSocket& s = onQuote ? *quote : *platform;
        qv::SocketFrameReader& reader = onQuote ? quoteReader : platformReader;
        return exchange(s, reader, request(type, "b_" + std::to_string(nextId++), "sid-1", &payload));
    }

    template <typename T>
    static T payloadOf(const PBResponse& r)
    {
        EXPECT_EQ(r.responsecode(), 0) << r.responsemsg();
        const auto m = qv::QVAnyPacking::unpackAs<T>(r.payload());
        EXPECT_TRUE(m.has_value()) << "answer without " << T().GetTypeName();
        return m.value_or(T());
    }

    HqPublicQueryBrokerResponse supervise(const QString& seat)
    {
        HqPublicQueryBrokerRequest request;
        request.set_brokercode(seat.toStdString());
        request.set_level("30");
        request.set_lang("zh_CN");
        return payloadOf<HqPublicQueryBrokerResponse>(ask(true, HqPublicQueryBrokerRequestMsgType, request));
    }
};

TEST_F(BrokerSupervisionBackend, SeatSearchFindsARestingOrderUnderTheHouseSeat)
{
    const ReferenceData::Firm* house = server->reference().houseBroker();
    ASSERT_NE(house, nullptr);
    const QString seat = QString::number(houseSeat(server->reference())).rightJustified(4, u'0');
    const auto rowsOf700 = [](const auto& list) {
        int n = 0;
        for (const auto& row : list)
            n += row.securitycode() == "00700.HK";
        return n;
    };
    // The house seat carries the test accounts' orders only.
    const HqPublicQueryBrokerResponse before = supervise(seat);
    EXPECT_EQ(rowsOf700(before.biddata()), 0);
    EXPECT_FALSE(before.date().empty());

    // A buy resting at the second bid level of 00700.HK.
    const LiveQuote* q = live()->quote(QStringLiteral("00700.HK"));
    ASSERT_NE(q, nullptr);
    const SimBook book = simulatedBook(*q, *live(), 1, {});
    ASSERT_GE(book.bids.size(), 3);
    const QString price = LiveMarket::priceText(book.bids.at(2).price, 0);
    QString orderId;
    const OrderEngine::Result placed = server->orders().place(
        QStringLiteral("80000001"), {QStringLiteral("00700.HK"), price, QStringLiteral("100"), QStringLiteral("1"),
                                     QStringLiteral("2"), {}, 0},
        &orderId);
    ASSERT_TRUE(placed.ok()) << placed.message.toStdString();
    ASSERT_TRUE(server->orders().find(orderId)->isOpen());

    const HqPublicQueryBrokerResponse after = supervise(seat);
    ASSERT_EQ(rowsOf700(after.biddata()), 1);
    EXPECT_EQ(rowsOf700(after.offerdata()), 0);
    for (const auto& row : after.biddata()) {
        if (row.securitycode() != "00700.HK")
            continue;
        EXPECT_EQ(QString::fromStdString(row.price()), price);
        EXPECT_EQ(row.datatype(), "10000");
        EXPECT_FALSE(row.name().empty());
        // The level is where that price stood in the book when the answer was made. The market
        // trades on meanwhile, so the book read now may have moved a step or two: the price is
        // still in it, near the level given.
        const SimBook now = simulatedBook(*live()->quote(QStringLiteral("00700.HK")), *live(), 1, {});
        const int level = std::stoi(row.level());
        ASSERT_GE(level, 1);
        ASSERT_LE(level, now.bids.size());
        qsizetype standsAt = -1;
        for (qsizetype k = 0; k < now.bids.size() && standsAt < 0; ++k)
            if (LiveMarket::priceText(now.bids.at(k).price, 0) == price)
                standsAt = k;
        ASSERT_GE(standsAt, 0) << "the resting order's price is in the book";
        EXPECT_LE(std::abs(int(standsAt) - (level - 1)), 2) << "level " << level << ", now at " << standsAt + 1;
    }

    // Another broker's seat stands in many queues at once, on both sides, levels within the asked
    // range, best levels first per security and side.
    const HqPublicQueryBrokerResponse other = supervise(QStringLiteral("1021"));
    EXPECT_GT(other.biddata_size() + other.offerdata_size(), 5);
    for (const auto& row : other.biddata())
        EXPECT_LE(std::stoi(row.level()), 30);

    // A seat that is not four digits is refused.
    HqPublicQueryBrokerRequest bad;
    bad.set_brokercode("12a");
    EXPECT_NE(ask(true, HqPublicQueryBrokerRequestMsgType, bad).responsecode(), 0);
}

TEST_F(BrokerSupervisionBackend, TopTenSumsTheDaysTradesPerBroker)
{
    ASSERT_TRUE(live()->trade(QStringLiteral("00700.HK"), 60));
    const LiveQuote* q = live()->quote(QStringLiteral("00700.HK"));
    // The market goes on trading while a request is answered: the tape is read afresh wherever
    // it is compared, with no event loop run in between.
    const auto tape = [&q] {
        qint64 volume = 0;
        for (const LiveTick& t : q->ticks)
            if (t.session == 1)
                volume += t.quantity;
        for (const backend::LiveMinute& m : q->minutes) // the replayed minutes, without ticks
            if (m.replayed && m.session == 1)
                volume += m.volume;
        return volume;
    };
    qint64 tapeVolume = tape();
    ASSERT_GT(tapeVolume, 0);
    // Every trade of the day is kept (the replayed minutes by their bars): the tape is the day's volume.
    EXPECT_EQ(tapeVolume, q->volume);

    BrokerDealingTop10Request request;
    request.set_sharecode("00700.HK");
    request.set_lang("en_US");
    request.set_datatype("10000");
    const auto answer =
        payloadOf<BrokerDealingTop10Response>(ask(false, BrokerDealingTop10RequestMsgType, request));
    ASSERT_GT(answer.top10buy_size(), 0);
    ASSERT_GT(answer.top10sell_size(), 0);
    tapeVolume = tape(); // the answer was made from the tape up to now
    EXPECT_LE(answer.top10buy_size(), 10);
    EXPECT_FALSE(answer.lastupdatetime().empty());

    // With ten brokers every net buyer and net seller is listed: the net volumes balance, each list
    // runs from the largest down, and each row's turnover is its volume at its average price.
    const auto check = [&](const auto& list) {
        qint64 sum = 0, previous = std::numeric_limits<qint64>::max();
        for (const BrokerDealing& d : list) {
            const qint64 net = std::stoll(d.netvolume());
            const qint64 volume = std::stoll(d.volume());
            EXPECT_GT(net, 0);
            EXPECT_LE(net, previous);
            EXPECT_LE(net, volume);
            EXPECT_LE(volume, tapeVolume);
            EXPECT_NEAR(std::stod(d.avgprice()) * double(volume), std::stod(d.turnover()),
                        double(volume) * 0.001 + 1);
            EXPECT_TRUE(QString::fromStdString(d.volumerate()).endsWith(u'%'));
            EXPECT_FALSE(d.brokername().empty());
            for (const char c : d.brokername()) // English names asked
                EXPECT_GT(static_cast<signed char>(c), 0) << d.brokername();
            previous = net;
            sum += net;
        }
        return sum;
    };
    EXPECT_EQ(check(answer.top10buy()), check(answer.top10sell()));

    // Every trade has one buyer and one seller: bought and sold volumes both sum to the tape's.
    qint64 dayVolume = 0;
    qint64 bought = 0, sold = 0;
    tapeVolume = tape();
    for (const BrokerDealingFigures& f : brokerDealing(*q, server->reference(), &dayVolume)) {
        bought += f.boughtVolume;
        sold += f.soldVolume;
    }
    EXPECT_EQ(dayVolume, tapeVolume);
    EXPECT_EQ(bought, tapeVolume);
    EXPECT_EQ(sold, tapeVolume);

    // A security without a broker queue (a US stock) is refused.
    request.set_sharecode("AAPL");
    EXPECT_NE(ask(false, BrokerDealingTop10RequestMsgType, request).responsecode(), 0);
}

} // namespace
