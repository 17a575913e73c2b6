// The bid and ask of a US extended-session quote (the pre/post quote 10107, the overnight quote
// 10150, which the ticket fills its price from) are the first levels of that session's book as
// its book pushes show them beside the ticket: a member's resting order at the best bid adds its
// shares to the best bid's size there, and so here.
#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace backend;

namespace {

const char* const kSid = "sid-extended-best";

class ExtendedSessionBestLevels : public qvtest::BackendServerFixture {};

struct Best {
    std::string bid, ask, bidVol, askVol;
    bool operator==(const Best&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Best& b)
{
    return o << b.bid << " x " << b.bidVol << " / " << b.ask << " x " << b.askVol;
}

} // namespace

TEST_F(ExtendedSessionBestLevels, AMembersRestingOrderAtTheBestBidJoinsTheAnswersBid)
{
    struct Case {
        QTime at; // New York, a Wednesday
        LiveSession session;
        int orderSession; // the order's session type: 1 pre/post, 3 overnight
        bool overnightQuote;
    };
    const Case cases[] = {
        {QTime(8, 30), LiveSession::PreMarket, 1, false},
        {QTime(17, 30), LiveSession::AfterHours, 1, false},
        {QTime(21, 30), LiveSession::Overnight, 3, true},
    };
    for (const Case& c : cases) {
        const std::string when = c.at.toString(QStringLiteral("HH:mm")).toStdString();
        server.reset();
        ASSERT_NO_FATAL_FAILURE(startServerAt(QDateTime(QDate(2026, 12, 16), c.at, QTimeZone("America/New_York")), 0.0001,
                                              QStringLiteral("AAPL")));
        openMemberSession(QString::fromLatin1(kSid));
        const LiveQuote* q = live()->quote(QStringLiteral("AAPL"));
        ASSERT_TRUE(q);
        ASSERT_EQ(live()->sessionOf(*q), c.session) << when;
        ASSERT_GT(q->bid, 0) << when;
        ASSERT_GT(q->ask, q->bid) << when;
        // 100 shares bid at the session's best bid: they rest (nothing is offered that low).
        QString id;
        const OrderEngine::Result placed = server->orders().place(
            QStringLiteral("80000001"),
            {QStringLiteral("AAPL"), LiveMarket::priceText(q->bid, 2), QStringLiteral("100"), QStringLiteral("1"),
             QStringLiteral("3"), {}, c.orderSession},
            &id);
        ASSERT_TRUE(placed.ok()) << when << ": " << placed.message.toStdString();
        ASSERT_TRUE(server->orders().find(id) && server->orders().find(id)->isOpen()) << when;

        // Worked by hand: the best bid keeps its price, its size is the market's plus the 100;
        // the ask side is the market's.
        const Best expected{LiveMarket::priceText(q->bid, 2).toStdString(), LiveMarket::priceText(q->ask, 2).toStdString(),
                            std::to_string(q->bidVol + 100), std::to_string(q->askVol)};
        Best answered;
        if (c.overnightQuote) {
            HqOvernightDataRequest r;
            r.set_securitycode("AAPL");
            r.set_datatype("20000");
            const auto a = qvtest::askQuoteHandlerAs<HqOvernightDataResponse>(*server, HqOvernightDataRequestMsgType, r, kSid);
            answered = {a.bidprice(), a.askprice(), a.bidvol(), a.askvol()};
        } else {
            HqBfAfDataRequest r;
            r.set_securitycode("AAPL");
            r.set_datatype("20000");
            const auto a = qvtest::askQuoteHandlerAs<HqBfAfDataResponse>(*server, HqBfAfDataRequestMsgType, r, kSid);
            EXPECT_EQ(a.data().mkttype(), int(c.session)) << when;
            answered = {a.data().bidprice(), a.data().askprice(), a.data().bidvol(), a.data().askvol()};
        }
        EXPECT_EQ(answered, expected) << when;
    }
}
