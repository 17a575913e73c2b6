// The US stocks' overnight columns of the market lists' detail rows: sent while the overnight
// session trades and only to a member with the overnight right, from the session's own trades.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace backend;

namespace {

class OvernightFiguresBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("AAPL"))); }

    HqBasicDetailVo rowOf(const char* sid)
    {
        HqRealTimeQueryDetailListRequest request;
        request.set_securitycodes(R"([{"securityCode":"AAPL","dataType":"20000"}])");
        const auto rows = qvtest::askQuoteHandlerAs<HqRealTimeQueryDetailListResponse>(
            *server, HqRealTimeQueryDetailListRequestMsgType, request, sid);
        EXPECT_EQ(rows.hqusdetailvo_size(), 1);
        return rows.hqusdetailvo_size() ? rows.hqusdetailvo(0).hqbasicdetailvo() : HqBasicDetailVo();
    }
};

double number(const std::string& text)
{
    return QString::fromStdString(text).toDouble();
}

} // namespace

TEST_F(OvernightFiguresBackend, SentWhileTheSessionTradesToMembersWithTheRight)
{
    server->sessions().bind(QStringLiteral("sid-night"), QStringLiteral("80000001"));
    server->sessions().bind(QStringLiteral("sid-plain"), QStringLiteral("80000002"));
    // 21:30 in New York, Monday evening: the overnight session has traded for an hour and a half.
    standClockAt(QDateTime(QDate(2026, 12, 29), QTime(10, 30), QTimeZone("Asia/Hong_Kong")));
    const LiveQuote* quote = live()->quote(QStringLiteral("AAPL"));
    ASSERT_TRUE(quote);
    ASSERT_EQ(quote->extSession, int(LiveSession::Overnight));
    ASSERT_GT(quote->extLast, 0);

    const HqBasicDetailVo night = rowOf("sid-night");
    EXPECT_EQ(night.overnightlastprice(), LiveMarket::priceText(quote->extLast, 2).toStdString());
    const double last = number(night.overnightlastprice());
    const double close = number(night.overnightprecloseprice());
    EXPECT_GT(close, 0);
    EXPECT_NEAR(number(night.overnighthighandlow()), last - close, 0.0051);
    EXPECT_NEAR(number(night.overnighthighandlowlimited()), (last - close) / close * 100, 0.0051);
    EXPECT_EQ(night.overnightvolume(), std::to_string(quote->extVolume));
    EXPECT_GT(number(night.overnightturnover()), 0);
    EXPECT_FALSE(night.overnightbidprice().empty());
    EXPECT_FALSE(night.overnightaskprice().empty());
    EXPECT_LT(number(night.overnightbidprice()), number(night.overnightaskprice()));
    // The regular session's figures stay the regular session's.
    EXPECT_EQ(night.lastprice(), LiveMarket::priceText(quote->last, 2).toStdString());

    // Without the overnight right: none of them.
    const HqBasicDetailVo plain = rowOf("sid-plain");
    EXPECT_TRUE(plain.overnightlastprice().empty());
    EXPECT_TRUE(plain.overnightbidprice().empty());
    EXPECT_FALSE(plain.lastprice().empty());

    // In the regular session the overnight session has not traded: none either.
    live()->setTime(QDateTime(QDate(2026, 12, 29), QTime(23, 30), QTimeZone("Asia/Hong_Kong")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return live()->sessionOf(2) == LiveSession::Regular; }, qvtest::deadlineMs(5000)));
    EXPECT_TRUE(rowOf("sid-night").overnightlastprice().empty());
}
