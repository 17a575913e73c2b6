// The warrant market's turnover answers: today's split that adds up to the market, period
// statistics in order, a month of trading days oldest first, the most active underlyings with
// five days each, and clear errors for bad requests.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/warrants/WarrantMarketTurnover.h"
#include "proto/warrant_futures_quote.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace backend;

namespace {

// The answers carry amounts as decimal text. Text that is empty or not a number parses to 0, so a
// missing amount fails the greater-than-zero checks instead of stopping the test.
double num(const std::string& s) { return QString::fromStdString(s).toDouble(); }

class WarrantMarketTurnoverBackend : public qvtest::BackendServerFixture {
protected:
    // Each test gets its own started server with the market clock set, and the fixed dates
    // expected below depend on that clock. The assertion wrapper is needed because a fatal failure
    // inside startServer() returns only from that function.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer());
        // The live market may still be null when startServer() returns, and setTime() below
        // dereferences it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return tradequotes::liveMarketOf(*server) != nullptr; }, qvtest::deadlineMs(5000)));
        // A Saturday: the last trading day is the Friday before.
        tradequotes::liveMarketOf(*server)->setTime(
            QDateTime(QDate(2026, 12, 19), QTime(12, 0), QTimeZone("Asia/Hong_Kong")));
    }
};

} // namespace

TEST_F(WarrantMarketTurnoverBackend, TodayAndTheMonthAgree)
{
    HqWarrantTurnoverHistoryListRequest none;
    const auto today = qvtest::askQuoteHandler<HqWarrantMarketTurnoverResponse>(*server, 10089, none);
    ASSERT_TRUE(today.has_value());
    const double w = num(today->warrantturnover()), c = num(today->cbbcturnover()), o = num(today->otherturnover());
    EXPECT_GT(w, 0);
    EXPECT_GT(c, 0);
    // The sum is formed from parsed decimals in floating point, so it is compared within 0.01
    // rather than exactly.
    EXPECT_NEAR(w + c + o, num(today->marketturnover()), 0.01);
    // The update time follows the market clock, Saturday noon, while the newest trading day in the
    // list below is Friday the 18th.
    EXPECT_EQ(today->updatetime(), "2026-12-19 12:00:00");

    HqWarrantTurnoverHistoryListRequest req;
    req.set_limit("21");
    const auto month = qvtest::askQuoteHandler<HqWarrantTurnoverHistoryListResponse>(*server, 10092, req);
    ASSERT_TRUE(month.has_value());
    // Fatal on a mismatch, because the fixed indexes up to 20 below need all 21 rows.
    ASSERT_EQ(month->data_size(), 21);
    EXPECT_EQ(month->data(20).tradedate(), "2026-12-18");
    for (int i = 0; i < 21; ++i) {
        const auto& d = month->data(i);
        // ISO dates sort as text in calendar order, so a plain string comparison proves strictly
        // rising days and also rules out duplicates. The first row has no predecessor.
        if (i > 0)
            EXPECT_LT(month->data(i - 1).tradedate(), d.tradedate()) << "oldest first";
        // The two sides cut across the products: this one adds calls and bulls, the next adds puts
        // and bears, while the warrant total takes calls and puts only.
        EXPECT_NEAR(num(d.lpturnover()), num(d.callturnover()) + num(d.bullturnover()), 0.01);
        EXPECT_NEAR(num(d.spturnover()), num(d.putturnover()) + num(d.bearturnover()), 0.01);
        EXPECT_NEAR(num(d.warrantturnover()), num(d.callturnover()) + num(d.putturnover()), 0.01);
        // With warrants at 12 and CBBCs at 6 in a market of 100, the share is 0.18, inside the
        // open range from 0.10 to 0.23.
        const double share = (num(d.warrantturnover()) + num(d.cbbcturnover())) / num(d.marketturnover());
        EXPECT_GT(share, 0.10);
        EXPECT_LT(share, 0.23);
    }
    // The last day of the list is today's answer.
    EXPECT_EQ(month->data(20).warrantturnover(), today->warrantturnover());

    // An empty limit falls back to 21 days, the same count as asked for explicitly above.
    req.set_limit("");
    EXPECT_EQ(qvtest::askQuoteHandler<HqWarrantTurnoverHistoryListResponse>(*server, 10092, req)->data_size(), 21);
    // An oversized limit is not an error: the list is cut to 260 days.
    req.set_limit("100000");
    const auto year = qvtest::askQuoteHandler<HqWarrantTurnoverHistoryListResponse>(*server, 10092, req);
    ASSERT_TRUE(year.has_value());
    EXPECT_EQ(year->data_size(), 260);
    // The exchange's holidays are no trading days: none in the list, none over Christmas.
    for (const auto& d : year->data())
        EXPECT_TRUE(marketcalendars::isBusinessDay(QStringLiteral("10000"),
                                                   QDate::fromString(QString::fromStdString(d.tradedate()), Qt::ISODate)))
            << d.tradedate();
    // The end date counts as one of the four. Going back from Tuesday the 29th and Monday the
    // 28th, the weekend and Christmas Friday are skipped, which leaves the 24th and 23rd.
    EXPECT_EQ(warrants::tradingDaysUpTo(QDate(2026, 12, 29), 4),
              (QList<QDate>{QDate(2026, 12, 23), QDate(2026, 12, 24), QDate(2026, 12, 28), QDate(2026, 12, 29)}));
}

TEST_F(WarrantMarketTurnoverBackend, StatisticsPerPeriodAndBadPeriods)
{
    for (const char* type : {"0", "1", "2", "3"}) {
        HqWarrantTurnoverStatisticRequest req;
        req.set_monthtype(type);
        const auto s = qvtest::askQuoteHandler<HqWarrantTurnoverStatisticResponse>(*server, 10090, req);
        ASSERT_TRUE(s.has_value()) << type;
        EXPECT_LE(num(s->lowest()), num(s->middle())) << type;
        EXPECT_LE(num(s->middle()), num(s->highest())) << type;
        // The average is held only between the extremes, not ordered against the middle value,
        // since it may fall on either side of it.
        EXPECT_LE(num(s->lowest()), num(s->avg())) << type;
        EXPECT_LE(num(s->avg()), num(s->highest())) << type;
        EXPECT_GT(num(s->lowest()), 10.0) << type;
    }
    // Covers an empty period, one past each end of the accepted 0 to 3, and text that is no
    // number.
    for (const char* bad : {"", "4", "-1", "x"}) {
        HqWarrantTurnoverStatisticRequest req;
        req.set_monthtype(bad);
        // Starts at 0 so that a nonzero value afterwards must have come from the refused request.
        int code = 0;
        EXPECT_FALSE(qvtest::askQuoteHandler<HqWarrantTurnoverStatisticResponse>(*server, 10090, req, &code));
        EXPECT_NE(code, 0) << bad;
    }
}

TEST_F(WarrantMarketTurnoverBackend, MostActiveUnderlyingsOfEachKind)
{
    for (const char* type : {"WARRANT", "CBBC"}) {
        HqWarrantTurnoverTopListRequest req;
        req.set_limit("10");
        req.set_lang("zh_CN");
        req.set_type(type);
        const auto top = qvtest::askQuoteHandler<HqWarrantTurnoverTopListResponse>(*server, 10093, req);
        ASSERT_TRUE(top.has_value()) << type;
        ASSERT_GT(top->data_size(), 0) << type;
        // The limit is an upper bound: fewer than ten underlyings pass, but an empty list has
        // already failed.
        EXPECT_LE(top->data_size(), 10);
        // Wrapping the pointer in a string compares the text, not the addresses.
        const bool cbbc = std::string(type) == "CBBC";
        for (const auto& u : top->data()) {
            EXPECT_FALSE(u.securityname().empty());
            // Fatal on a mismatch, since index 4, the newest of the five days, is read next.
            ASSERT_EQ(u.data_size(), 5);
            EXPECT_EQ(u.data(4).tradedate(), "2026-12-18");
            for (const auto& d : u.data()) {
                // The requested kind decides which pair of fields is read: bull and bear for
                // CBBCs, call and put for warrants, each set against that kind's own market total.
                const double up = num(cbbc ? d.bullturnover() : d.callturnover());
                const double down = num(cbbc ? d.bearturnover() : d.putturnover());
                const double market = num(cbbc ? d.marketcbbcturnover() : d.marketwarrantturnover());
                EXPECT_GT(up, 0);
                EXPECT_GT(down, 0);
                // Strictly less: one underlying's two sides together may not make up the whole
                // market's turnover of that kind for the day.
                EXPECT_LT(up + down, market);
            }
        }
    }
    HqWarrantTurnoverTopListRequest bad;
    bad.set_type("STOCK");
    int code = 0;
    EXPECT_FALSE(qvtest::askQuoteHandler<HqWarrantTurnoverTopListResponse>(*server, 10093, bad, &code));
    EXPECT_NE(code, 0);
}
