// The US overnight quote (request 10150) while the overnight session trades: the session's
// prices under the security's own status, which reads normal ("0"), never suspended ("1").
#include "tests/support/BackendServerFixture.h"

#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"

#include <QTimeZone>

#include <cmath>

#include <gtest/gtest.h>

#include <optional>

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

// While the overnight session trades, the pre/post quote (request 10107) is the after-hours
// session's as it ended (its last trade, or the regular close), labelled after-hours: the
// overnight quote has the overnight prices, so the two never show one session twice.
TEST_F(OvernightQuoteBackend, ThePrePostQuoteStaysTheAfterHoursSessionsOvernight)
{
    ASSERT_NO_FATAL_FAILURE(startServerAt(QDateTime(QDate(2026, 12, 16), QTime(21, 30), QTimeZone("America/New_York")), 1,
                                          QStringLiteral("AAPL")));
    ASSERT_EQ(live()->sessionOf(2), backend::LiveSession::Overnight);
    const backend::LiveQuote* aapl = live()->quote(QStringLiteral("AAPL"));
    ASSERT_TRUE(aapl);
    // The session's last price: its newest trade, else (a replayed session) its newest minute.
    std::optional<backend::LiveTick> afterHours;
    for (auto it = aapl->ticks.rbegin(); it != aapl->ticks.rend() && !afterHours; ++it)
        if (it->session == int(backend::LiveSession::AfterHours))
            afterHours = *it;
    const backend::LiveMinute* afterMinute = nullptr;
    for (auto it = aapl->minutes.crbegin(); it != aapl->minutes.crend() && !afterMinute; ++it)
        if (it->session == int(backend::LiveSession::AfterHours) && it->volume > 0)
            afterMinute = &*it;
    ASSERT_TRUE(afterHours || afterMinute) << "the fixture's day has after-hours trading";
    const double afterClose = afterHours ? afterHours->price : afterMinute->close;
    ASSERT_NE(afterClose, aapl->extLast) << "the fixture tells the two sessions apart";
    auto quote = connectTo(server->ports().quote);
    qv::SocketFrameReader reader;
    HqBfAfDataRequest bfaf;
    bfaf.set_securitycode("AAPL");
    bfaf.set_datatype("20000");
    const PBResponse answer = exchange(*quote, reader, request(10107, "t_2", "sid-1", &bfaf));
    ASSERT_EQ(answer.responsecode(), 0);
    HqBfAfDataResponse r;
    ASSERT_TRUE(answer.payload().UnpackTo(&r));
    EXPECT_EQ(r.data().mkttype(), int(backend::LiveSession::AfterHours));
    const double last = QString::fromStdString(r.data().lastprice()).toDouble();
    EXPECT_NEAR(last, afterClose, 0.005);
    EXPECT_GT(std::abs(last - aapl->extLast), 0.004) << "the overnight price under the after-hours label";
    EXPECT_NEAR(QString::fromStdString(r.data().precloseprice()).toDouble(), aapl->last, 0.005);
    if (afterHours)
        EXPECT_EQ(QString::fromStdString(r.data().tradetime()), afterHours->time);
}
