// The market-wide rankings of one date behind the CCASS statistics page (query type 1 of 10086,
// 10087 and 10088): the day's records of many stocks, ordered by the ranked figure, at most 20 (or
// one page), and a day without records gives an empty list rather than a refusal; the transfer
// notices of several kinds at once, as the page's kind menu asks for them.
#include "backend/BackendServer.h"
#include "backend/buyback/BuybackRecords.h"
#include "backend/buyback/BuybackService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace backend;

namespace {

// Gives 0 for an empty or unreadable text, so the checks for more than 0 below also fail on a
// missing figure.
double rnum(const std::string& s) { return QString::fromStdString(s).toDouble(); }

// Asks the ranking requests of a server whose clock stands on an afternoon in December, and offers
// the buyback records behind it, so that a test can pick a date that is known to have data.
class CcassRankingBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
        standClockAt(QDateTime(QDate(2026, 12, 16), QTime(14, 0), QTimeZone("Asia/Hong_Kong")));
    }
    // Valid only once SetUp has started the server, as the pointer is dereferenced without a
    // check.
    const buyback::BuybackRecords& records() { return *buyback::recordsOf(*server); }

    // Out appears only in the result and so must be named at the call. A caller that expects a
    // refusal passes code to see the response code.
    template <typename Out>
    std::optional<Out> ask(int type, const google::protobuf::Message& m, int* code = nullptr)
    {
        return qvtest::askQuoteHandler<Out>(*server, type, m, code);
    }
    // The newest day on which some stock bought back.
    QDate latestBuybackDay()
    {
        // Compares the last buyback of each stock, which relies on a stock's records running from
        // oldest to newest. The result stays an invalid date when no stock has bought back, so
        // callers check it first.
        QDate latest;
        for (const SimSecurity* sec : records().stocks()) {
            const auto days = records().buybacks(*sec);
            if (!days.isEmpty() && (!latest.isValid() || days.last().date > latest))
                latest = days.last().date;
        }
        return latest;
    }
};

} // namespace

// Asks for one past day across the market and checks the rows and their order, then a day without
// trading, then a date that cannot be read. The three outcomes are a full list, an empty list and
// a refusal.
TEST_F(CcassRankingBackend, DailyShortSellingRanksTheDaysRatiosAcrossTheMarket)
{
    ShortSellListRequest r;
    r.set_querytype(1);
    // The same day as start and end, since the ranking is of a single date.
    r.set_startdate("2026-12-15");
    r.set_enddate("2026-12-15");
    r.set_sharecode("");
    r.set_datatype("10000");
    const auto answer = ask<ShortSellListResponse>(ShortSellListRequestMsgType, r);
    ASSERT_TRUE(answer);
    // Exactly 20: more stocks than that have figures on the day, and the list is cut.
    ASSERT_EQ(answer->shortsell_size(), 20);
    QSet<std::string> codes;
    for (int i = 0; i < answer->shortsell_size(); ++i) {
        const ShortSell& s = answer->shortsell(i);
        codes.insert(s.sharecode());
        EXPECT_EQ(s.shortselldate(), "2026-12-15");
        EXPECT_FALSE(s.sharename().empty());
        EXPECT_EQ(s.sharecode().find(".HK"), std::string::npos) << "bare codes, as the CCASS lists give them";
        EXPECT_GT(rnum(s.shortsellamount()), 0);
        // The price is a rounded text, so the product is only near the amount. The tolerance is
        // one percent of the amount itself: 10,000 for an amount of 1,000,000.
        EXPECT_NEAR(rnum(s.shortsellamount()), rnum(s.shortsellavgprice()) * rnum(s.shortsellnum()),
                    rnum(s.shortsellamount()) * 0.01);
        // The first row has no row before it. Equal ratios are allowed, so ties do not fail.
        if (i > 0)
            EXPECT_GE(rnum(answer->shortsell(i - 1).shortsellpercent()), rnum(s.shortsellpercent()));
    }
    // The set drops repeated codes, so 20 entries from 20 rows means that no stock came twice.
    EXPECT_EQ(codes.size(), 20u) << "one row per stock";

    // A Sunday has no short selling: an empty list, not a refusal.
    r.set_startdate("2026-12-13");
    r.set_enddate("2026-12-13");
    const auto sunday = ask<ShortSellListResponse>(ShortSellListRequestMsgType, r);
    ASSERT_TRUE(sunday);
    EXPECT_EQ(sunday->shortsell_size(), 0);
    // Starts at 0, so a different value afterwards must have been written by the request. The
    // start date is still a valid day, which leaves the end date as the only cause for the
    // refusal.
    int code = 0;
    r.set_enddate("not a day");
    EXPECT_FALSE(ask<ShortSellListResponse>(ShortSellListRequestMsgType, r, &code));
    EXPECT_NE(code, 0);
}

// Takes the report date from the records of one stock instead of writing it out, then checks the
// ranking of that date across the market.
TEST_F(CcassRankingBackend, OutstandingShortPositionsOfAReportDateRankByShareOfIssued)
{
    // The report dates are the weeks' last trading days, as 10096 gives them.
    const SimSecurity* tencent = records().security(QStringLiteral("00700"));
    ASSERT_TRUE(tencent);
    const QList<buyback::ShortPosition> weeks = records().positions(*tencent);
    ASSERT_FALSE(weeks.isEmpty());
    // The last position is taken as the newest, and its date must be one that many other stocks
    // report on too, or the 20 rows below would not be reached.
    const std::string day = weeks.last().date.toString(Qt::ISODate).toStdString();

    NotClosePositionShortSellListRequest r;
    r.set_datatype("10000");
    r.set_querytype(1);
    r.set_startdate(day);
    r.set_enddate(day);
    const auto answer = ask<NotClosePositionShortSellListResponse>(NotClosePositionShortSellListRequestMsgType, r);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->shortsell_size(), 20);
    for (int i = 0; i < answer->shortsell_size(); ++i) {
        const NotClosePositionShortSell& s = answer->shortsell(i);
        EXPECT_EQ(s.shortselldate(), day);
        EXPECT_GT(rnum(s.shortsellshares()), 0);
        EXPECT_GT(rnum(s.issuedsecuritiespercent()), 0);
        EXPECT_LT(rnum(s.issuedsecuritiespercent()), 100);
        // Only the presence of the weekly figure is checked, not its value or sign.
        EXPECT_FALSE(s.weekshortsellshares().empty());
        if (i > 0)
            EXPECT_GE(rnum(answer->shortsell(i - 1).issuedsecuritiespercent()), rnum(s.issuedsecuritiespercent()));
    }
}

// Finds a day with buybacks, asks for its first page and checks the page count, the prices within
// each row and the order of the amounts.
TEST_F(CcassRankingBackend, BuybacksOfADayRankByAmountOnePageAtATime)
{
    // Buybacks need not fall on a given day, so the date comes from the records and the test does
    // not depend on a fixed one.
    const QDate day = latestBuybackDay();
    ASSERT_TRUE(day.isValid());
    HkBuyBackListRequest r;
    r.set_querytype(1);
    r.set_startdate(day.toString(Qt::ISODate).toStdString());
    r.set_enddate(r.startdate());
    r.set_pageno(1);
    r.set_pagesize(20);
    r.set_datatype("10000");
    const auto answer = ask<HkBuyBackListResponse>(HkBuyBackListRequestMsgType, r);
    ASSERT_TRUE(answer);
    ASSERT_GT(answer->hkbuyback_size(), 0);
    EXPECT_LE(answer->hkbuyback_size(), 20);
    // Rounds up to whole pages of 20, the page size asked for: 40 records give 59 / 20 = 2 pages
    // and 41 give 60 / 20 = 3. A change of the page size above has to be made here too.
    EXPECT_EQ(answer->totalpages(), (answer->totalcount() + 19) / 20);
    for (int i = 0; i < answer->hkbuyback_size(); ++i) {
        const HkBuyBack& b = answer->hkbuyback(i);
        EXPECT_EQ(b.buybackdate(), r.startdate());
        // An average price must lie between the lowest and the highest. The three are equal when
        // the day's purchases were made at one price.
        EXPECT_LE(rnum(b.buybacklowestprice()), rnum(b.buybackavgprice()));
        EXPECT_LE(rnum(b.buybackavgprice()), rnum(b.buybackhighestprice()));
        if (i > 0)
            EXPECT_GE(rnum(answer->hkbuyback(i - 1).buybackamount()), rnum(b.buybackamount()));
    }
}

// Asks for three kinds together, then for two of them and for the third alone. The counts must add
// up, which shows that no notice is lost or counted twice when kinds are combined.
TEST_F(CcassRankingBackend, TransferNoticesOfSeveralKindsAtOnce)
{
    // The three levels are asked for in every call, so the answers differ by kind alone and their
    // counts can be added.
    const auto ask10111 = [&](const char* kinds) {
        MarketPositionChangeRequest r;
        r.set_querytype(1);
        r.set_remindtype(kinds);
        for (const char* l : {"L1", "L2", "L3"})
            r.add_remindlevel(l);
        r.set_pageno(1);
        r.set_pagesize(100);
        r.set_lang("zh_CN");
        return ask<MarketPositionChangeResponse>(MarketPositionChangeRequestMsgType, r);
    };
    const auto all = ask10111("D1,D3,T1");
    const auto withdrawals = ask10111("D1,D3");
    const auto transfers = ask10111("T1");
    // Must come before the counts are read, since reading through an empty optional is undefined.
    ASSERT_TRUE(all && withdrawals && transfers);
    EXPECT_GT(withdrawals->totalcount(), 0);
    EXPECT_GT(transfers->totalcount(), 0);
    // Uses the total counts and not the number of rows, as a page holds at most the 100 asked for
    // and may be only part of the list.
    EXPECT_EQ(all->totalcount(), withdrawals->totalcount() + transfers->totalcount());
    QSet<std::string> kinds;
    for (const PositionChange& p : withdrawals->positionchange()) {
        kinds.insert(p.type());
        EXPECT_NE(p.type(), "T1");
    }
    // Either kind is enough: the first page may happen to hold notices of just one of them.
    EXPECT_TRUE(kinds.contains("D1") || kinds.contains("D3"));
}
