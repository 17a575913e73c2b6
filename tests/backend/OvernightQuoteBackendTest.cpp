// The US overnight quote (request 10150) while the overnight session trades: the session's
// prices under the security's own status, which reads normal ("0"), never suspended ("1").
#include "tests/support/BackendServerFixture.h"

#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

class OvernightQuoteBackend : public qvtest::BackendServerFixture {};

} // namespace

TEST_F(OvernightQuoteBackend, ATradingSecurityReadsNormalInTheOvernightSession)
{
    // 21:30 in New York on a Wednesday: the overnight session trades.
    ASSERT_NO_FATAL_FAILURE(startServerAt(QDateTime(QDate(2026, 12, 16), QTime(21, 30), QTimeZone("America/New_York")), 1,
                                          QStringLiteral("AAPL")));
    ASSERT_EQ(live()->sessionOf(2), backend::LiveSession::Overnight);
    auto quote = connectTo(server->ports().quote);
    qv::SocketFrameReader reader;
    HqOvernightDataRequest night;
    night.set_securitycode("AAPL");
    night.set_datatype("20000");
    const PBResponse answer = exchange(*quote, reader, request(10150, "t_1", "sid-1", &night));
    ASSERT_EQ(answer.responsecode(), 0);
    HqOvernightDataResponse on;
    ASSERT_TRUE(answer.payload().UnpackTo(&on));
    EXPECT_EQ(on.mkttype(), -3);
    EXPECT_EQ(on.status(), "0") << "a security trading overnight reads suspended";
}
