// The back end's buyback and short-selling records: buyback prices inside the day's range, short
// selling inside the day's volume and turnover, weekly positions on the weeks' last trading days as
// a share of the issued total the quotes report, and 10088 sorted and paged without gaps.
#include "backend/BackendServer.h"
#include "backend/buyback/BuybackRecords.h"
#include "backend/buyback/BuybackService.h"
#include "backend/ccass/IssuedShares.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/basic_data.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/envelope.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

using namespace backend;

namespace {

// Text that is not a number, an empty field included, reads as 0.
double bnum(const std::string& s) { return QString::fromStdString(s).toDouble(); }
// Text that is not an ISO date gives an invalid QDate.
QDate bdate(const std::string& s) { return QDate::fromString(QString::fromStdString(s), Qt::ISODate); }

// Fixture that starts a server, stops its clock on a trading afternoon and opens a member session.
// The tests put requests to the quote handlers and compare the answers with the records held by
// the same server, so expected figures are computed from the records and seldom written out.
class BuybackBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        // A fatal failure inside a helper ends only that helper; the macro also ends SetUp, so the
        // clock and the session are not set up on a server that did not start.
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
        // Wednesday 14:00 in Hong Kong, the clock standing nearly still.
        standClockAt(QDateTime(QDate(2026, 12, 16), QTime(14, 0), QTimeZone("Asia/Hong_Kong")));
        ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-watch")));
    }

    // The server's own records, so that an expected value and an answer come from one source.
    const buyback::BuybackRecords& records() { return *buyback::recordsOf(*server); }

    // Out has to be the answer type that belongs to the request type. A refused request gives an
    // empty optional, with a status other than 0 in code when the caller passes one.
    template <typename Out>
    std::optional<Out> ask(int type, const google::protobuf::Message& m, int* code = nullptr)
    {
        // From one session: the watchlist scopes read that session's watchlist.
        return qvtest::askQuoteHandler<Out>(*server, type, m, code, "sid-watch");
    }

    // Asks one page of the buyback list; pages count from 1. The tests use query type 2 for the
    // whole market, 3 for the company in code and 5 for the session's watchlist. The default range
    // starts in 2020, so older records are left out unless the caller gives its own dates.
    std::optional<HkBuyBackListResponse> list(int queryType, const std::string& code, const std::string& field,
                                              bool desc, int page, int size, const std::string& from = "2020-01-01",
                                              const std::string& to = "2026-12-31", int* status = nullptr)
    {
        HkBuyBackListRequest r;
        r.set_startdate(from);
        r.set_enddate(to);
        r.set_sharecode(code);
        r.set_sortfield(field);
        r.set_isdesc(desc);
        r.set_pageno(page);
        r.set_pagesize(size);
        r.set_querytype(queryType);
        r.set_datatype("10000");
        return ask<HkBuyBackListResponse>(HkBuyBackListRequestMsgType, r, status);
    }
};

} // namespace

TEST_F(BuybackBackend, AboutAThirdOfTheStocksBuyBackInsideEachDaysRangeAndVolume)
{
    const QList<const SimSecurity*> stocks = records().stocks();
    ASSERT_GE(stocks.size(), 30);
    int buyers = 0;
    for (const SimSecurity* sec : stocks) {
        SCOPED_TRACE(sec->code.toStdString());
        const QList<buyback::BuybackDay> days = records().buybacks(*sec);
        // Holds in both directions: a stock marked as buying back has records, and one not marked
        // has none.
        EXPECT_EQ(!days.isEmpty(), buyback::BuybackRecords::buysBack(*sec));
        buyers += !days.isEmpty();
        QSet<QString> months;
        for (const buyback::BuybackDay& d : days) {
            months.insert(d.date.toString(QStringLiteral("yyyy-MM")));
            // Fatal, because the ratios below mean nothing for a day without shares. With the next
            // check it also keeps the day's volume, a divisor below, above zero.
            ASSERT_GT(d.shares, 0);
            EXPECT_LE(d.shares, d.dayVolume);
            EXPECT_LE(d.dayLow, d.lowest);
            EXPECT_LE(d.lowest, d.average);
            EXPECT_LE(d.average, d.highest);
            EXPECT_LE(d.highest, d.dayHigh);
            // The highest and lowest buyback prices were trades: on the market's price steps.
            EXPECT_DOUBLE_EQ(LiveMarket::roundToTick(sec->market, d.highest), d.highest) << d.highest;
            // Rounding leaves a price unchanged only if it already stands on a step. The average
            // is not tested this way, as a mean may fall between two steps.
            EXPECT_DOUBLE_EQ(LiveMarket::roundToTick(sec->market, d.lowest), d.lowest) << d.lowest;
            // Two scales side by side: 50,000 shares on a day of 2,000,000 are 2.5 percent of the
            // volume, and out of 100,000,000 issued they are 0.5 per mille.
            EXPECT_NEAR(d.percentOfVolume, 100.0 * d.shares / d.dayVolume, 1e-9);
            EXPECT_NEAR(d.perMilleOfIssued, 1000.0 * d.shares / ccass::issuedShares(*sec, d.date), 1e-9);
            EXPECT_NEAR(d.amount, d.shares * d.average, 0.01);
        }
        if (!days.isEmpty()) { // clustered: most months of the records have none
            const QDate first = records().firstDay(*sec), last = days.last().date;
            // Months counted with both ends: January 2009 to December 2026 gives 17 * 12 + 12 - 1
            // + 1 = 216. Such a company must then have bought in more than 18 and fewer than 108
            // different months.
            const int covered = (last.year() - first.year()) * 12 + last.month() - first.month() + 1;
            EXPECT_LT(months.size(), covered / 2);
            EXPECT_GT(months.size(), covered / 12);
        }
    }
    // Integer bounds around a third: of 40 stocks, 8 to 20 may buy back.
    EXPECT_GE(buyers, stocks.size() / 5);
    EXPECT_LE(buyers, stocks.size() / 2);
}

TEST_F(BuybackBackend, ListPagesJoinWithoutGapsInEveryOrderAndScope)
{
    // Every sort field the test covers, each run in both directions. Amount, average price and
    // share of the issued total have no branch in the order check further down, so for them only
    // the page comparison applies.
    const std::string fields[] = {"buyBackDate", "shareCode", "buyBackNum", "buyBackAmount", "buyBackAvgPrice",
                                  "buyBackPercent", "buyBackTotalSharesPercent"};
    for (const std::string& field : fields)
        for (bool desc : {true, false}) {
            SCOPED_TRACE(field + (desc ? " desc" : " asc"));
            // One large page serves as the reference that the small pages are laid against.
            const auto whole = list(2, "", field, desc, 1, 500);
            ASSERT_TRUE(whole);
            ASSERT_GT(whole->hkbuyback_size(), 120) << "enough rows for three pages of 50";
            QList<std::string> paged;
            // Many rows tie on a field such as the date or the share code. The pages join only if
            // ties fall in the same order in each request; otherwise a row could show on two pages
            // or on none.
            for (int page = 1; page <= 3; ++page) {
                const auto part = list(2, "", field, desc, page, 50);
                ASSERT_TRUE(part);
                ASSERT_EQ(part->hkbuyback_size(), 50);
                for (const HkBuyBack& b : part->hkbuyback())
                    paged.append(b.sharecode() + b.buybackdate());
            }
            // Row i of the joined pages is row i of the large one: i = 73 is the 24th row of page
            // 2. Code and date together identify a row.
            for (int i = 0; i < 150; ++i)
                ASSERT_EQ(paged.at(i), whole->hkbuyback(i).sharecode() + whole->hkbuyback(i).buybackdate()) << i;
            // In order of the field.
            for (int i = 1; i < whole->hkbuyback_size(); ++i) {
                const HkBuyBack& a = whole->hkbuyback(i - 1);
                const HkBuyBack& b = whole->hkbuyback(i);
                // Neighbouring rows may be equal, hence >= and <=. Dates and codes compare as
                // text, which is right for ISO dates; the figures are turned into numbers first,
                // since as text "9" would come after "10".
                if (field == "buyBackDate")
                    EXPECT_TRUE(desc ? a.buybackdate() >= b.buybackdate() : a.buybackdate() <= b.buybackdate());
                else if (field == "shareCode")
                    EXPECT_TRUE(desc ? a.sharecode() >= b.sharecode() : a.sharecode() <= b.sharecode());
                else if (field == "buyBackNum")
                    EXPECT_TRUE(desc ? bnum(a.buybacknum()) >= bnum(b.buybacknum()) : bnum(a.buybacknum()) <= bnum(b.buybacknum()));
                else if (field == "buyBackPercent")
                    EXPECT_TRUE(desc ? bnum(a.buybackpercent()) >= bnum(b.buybackpercent())
                                     : bnum(a.buybackpercent()) <= bnum(b.buybackpercent()));
            }
            EXPECT_GE(whole->totalcount(), whole->hkbuyback_size());
            // Rounds up: 500 rows make one page, 501 make (501 + 499) / 500 = 2.
            EXPECT_EQ(whole->totalpages(), (whole->totalcount() + 499) / 500);
        }

    // One company, with or without the suffix, and the answer names the asked code.
    const SimSecurity* buyer = nullptr;
    for (const SimSecurity* sec : records().stocks())
        if (!records().buybacks(*sec).isEmpty()) {
            buyer = sec;
            break;
        }
    ASSERT_TRUE(buyer);
    // The first five characters drop the suffix: 00700.HK becomes 00700.
    const std::string bare = buyer->code.left(5).toStdString();
    const auto one = list(3, bare, "buyBackDate", true, 1, 500);
    const auto suffixed = list(3, buyer->code.toStdString(), "buyBackDate", true, 1, 500);
    ASSERT_TRUE(one && suffixed);
    EXPECT_EQ(one->sharecode(), bare);
    // The records reach back before 2020, so only the days within the asked range are counted
    // before comparing with the answer, which holds at most 500 rows.
    int inRange = 0; // the list's default range, 2020 to 2026
    for (const buyback::BuybackDay& d : records().buybacks(*buyer))
        inRange += d.date >= QDate(2020, 1, 1) && d.date <= QDate(2026, 12, 31) ? 1 : 0;
    EXPECT_EQ(one->hkbuyback_size(), std::min(500, inRange));
    // Both answers carry the same rows and differ only in the asked code they name. ".HK" adds
    // three bytes, and the length prefix of so short a string stays one byte.
    EXPECT_EQ(one->SerializeAsString().size(), suffixed->SerializeAsString().size() - 3);
    for (const HkBuyBack& b : one->hkbuyback())
        EXPECT_EQ(b.sharecode(), bare);
    // The records run from the oldest day to the newest while this list is newest first, so its
    // first row is the last record.
    EXPECT_EQ(one->hkbuyback(0).buybackdate(), records().buybacks(*buyer).last().date.toString(Qt::ISODate).toStdString());
}

TEST_F(BuybackBackend, EmptyListsSayWhy)
{
    const SimSecurity* buyer = nullptr;
    const SimSecurity* never = nullptr;
    // Finds one company for each reason an empty list can give. Both are taken from the records,
    // so the test does not depend on particular codes.
    for (const SimSecurity* sec : records().stocks()) {
        if (!buyer && !records().buybacks(*sec).isEmpty())
            buyer = sec;
        // A recently listed company is passed over because it answers with a different reason, the
        // one that speaks of its listing.
        if (!never && records().buybacks(*sec).isEmpty() && !records().listedLately(*sec))
            never = sec;
    }
    ASSERT_TRUE(buyer && never);
    // A year before the records begin: the company has buybacks, just none in this range, so the
    // reason is the general one.
    const auto before = list(3, buyer->code.toStdString(), "buyBackDate", true, 1, 50, "2001-01-01", "2001-12-31");
    ASSERT_TRUE(before);
    EXPECT_EQ(before->hkbuyback_size(), 0);
    EXPECT_EQ(before->statuscode(), "empty");
    const auto none = list(3, never->code.toStdString(), "buyBackDate", true, 1, 50);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->statuscode(), "no_buy_back_since_2009");
    // A page past the end is empty without a reason.
    const auto past = list(3, buyer->code.toStdString(), "buyBackDate", true, 99, 50);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->hkbuyback_size(), 0);
    EXPECT_EQ(past->statuscode(), "");

    // Requests that are refused, unlike the empty lists above: no answer comes back and the status
    // is not 0. First a security outside Hong Kong, then a range that ends before it starts.
    int status = 0;
    EXPECT_FALSE(list(3, "AAPL", "buyBackDate", true, 1, 50, "2020-01-01", "2026-12-31", &status));
    EXPECT_NE(status, 0);
    EXPECT_FALSE(list(2, "", "buyBackDate", true, 1, 50, "2026-12-31", "2020-01-01", &status));
    EXPECT_NE(status, 0);
}

TEST_F(BuybackBackend, WatchlistScopeListsTheMembersBuyingStocksOnly)
{
    // Read through the same session as the list below, so both see the same watchlist.
    const auto book = ask<OptStockGroupQueryResponse>(OptStockGroupQueryRequestMsgType, OptStockGroupQueryRequest());
    ASSERT_TRUE(book);
    // Five-character codes, the form the list's rows use. A stock held in several groups counts
    // once, and securities the buyback records do not know are left out.
    QSet<QString> held;
    for (const MemberOptStockGroup& g : book->group())
        for (const MemberOptionalStock& s : g.optionstocks())
            if (records().security(QString::fromStdString(s.securitycode()), true))
                held.insert(QString::fromStdString(s.securitycode()).left(5));
    const auto mine = list(5, "", "buyBackDate", true, 1, 500);
    const auto all = list(2, "", "buyBackDate", true, 1, 500);
    ASSERT_TRUE(mine && all);
    // Filtered from the whole market's list in its order, so the comparison covers the order as
    // well as the members.
    QList<std::string> expected;
    for (const HkBuyBack& b : all->hkbuyback())
        if (held.contains(QString::fromStdString(b.sharecode())))
            expected.append(b.sharecode() + b.buybackdate());
    QList<std::string> got;
    for (const HkBuyBack& b : mine->hkbuyback())
        got.append(b.sharecode() + b.buybackdate());
    // At 500 rows the market list may have been cut, and the watchlist could rightly show older
    // rows that are missing from it. The lists are compared only when the market list is complete.
    if (all->hkbuyback_size() < 500)
        EXPECT_EQ(got, expected);
    // A reason comes only with an empty list.
    EXPECT_TRUE(mine->statuscode().empty() || mine->hkbuyback_size() == 0);
}

TEST_F(BuybackBackend, ShortSellingStaysInsideTheDaysVolumeAndTurnoverNewestFirst)
{
    ShortSellListRequest r;
    r.set_sharecode("00700.HK");
    r.set_datatype("10000");
    r.set_querytype(3);
    // A negative count asks for that many trading days back from the newest record.
    r.set_tradedays(-30);
    // Keeps days on which nothing was sold short, so that 30 days asked are exactly 30 rows.
    r.set_includezero(true);
    const auto recent = ask<ShortSellListResponse>(ShortSellListRequestMsgType, r);
    ASSERT_TRUE(recent);
    ASSERT_EQ(recent->shortsell_size(), 30);
    const SimSecurity* tencent = records().security(QStringLiteral("00700.HK"));
    const QList<buyback::ShortDay> days = records().shortDays(*tencent);
    // Records are oldest first, the answer newest first.
    EXPECT_EQ(bdate(recent->shortsell(0).shortselldate()), days.last().date);
    EXPECT_LT(days.last().date, QDate(2026, 12, 16)) << "today's record is not out yet";
    for (int i = 1; i < recent->shortsell_size(); ++i)
        EXPECT_GT(recent->shortsell(i - 1).shortselldate(), recent->shortsell(i).shortselldate());

    // Two stocks from different places in the list, so the limits are not tested on one heavily
    // traded name alone.
    for (const SimSecurity* sec : {tencent, records().stocks().last()}) {
        SCOPED_TRACE(sec->code.toStdString());
        for (const buyback::ShortDay& d : records().shortDays(*sec)) {
            ASSERT_GE(d.shares, 0);
            ASSERT_LE(d.shares, d.dayVolume);
            // The cent of slack allows for rounding in the two amounts.
            ASSERT_LE(d.amount, d.dayTurnover + 0.01);
            ASSERT_GT(d.marketShare, 0);
            ASSERT_LE(d.marketShare, 100);
        }
    }

    // A range answers the days inside it.
    r.set_querytype(2);
    // The request is used again, so the day count is cleared to let the dates decide. The zero
    // days stay included from before, which the count of ten rows relies on.
    r.set_tradedays(0);
    // Both ends belong to the range: from index size - 10 to size - 1 is ten days.
    r.set_startdate(days.at(days.size() - 10).date.toString(Qt::ISODate).toStdString());
    r.set_enddate(days.last().date.toString(Qt::ISODate).toStdString());
    const auto ranged = ask<ShortSellListResponse>(ShortSellListRequestMsgType, r);
    ASSERT_TRUE(ranged);
    ASSERT_EQ(ranged->shortsell_size(), 10);
    const buyback::ShortDay& newest = days.last();
    EXPECT_EQ(bnum(ranged->shortsell(0).shortsellnum()), double(newest.shares));
    // Wide enough for a percentage rounded to two decimals, which is off by at most 0.005.
    EXPECT_NEAR(bnum(ranged->shortsell(0).shortsellpercent()), 100.0 * newest.shares / newest.dayVolume, 0.006);

    int status = 0;
    r.set_sharecode("AAPL");
    EXPECT_FALSE(ask<ShortSellListResponse>(ShortSellListRequestMsgType, r, &status));
    EXPECT_NE(status, 0);
}

TEST_F(BuybackBackend, WeeklyPositionsFallOnTheWeeksLastDaysAsAShareOfTheIssuedTotal)
{
    NotClosePositionShortSellListRequest r;
    r.set_sharecode("00700.HK");
    r.set_datatype("10000");
    r.set_querytype(3);
    r.set_weeks(-30);
    const auto weeks = ask<NotClosePositionShortSellListResponse>(NotClosePositionShortSellListRequestMsgType, r);
    ASSERT_TRUE(weeks);
    ASSERT_EQ(weeks->shortsell_size(), 30);

    // The issued total is taken from the quote answer, not from the records, so the test fails if
    // the two stop agreeing.
    HqBasicDataQueryBasicRequest basic;
    basic.set_securitycode("00700.HK");
    const auto quote = ask<HqQueryBasicResponse>(HqBasicDataQueryBasicRequestMsgType, basic);
    ASSERT_TRUE(quote);
    const double issued = bnum(quote->data().totshr());
    ASSERT_GT(issued, 0);

    // The code is given without its suffix here and with it in other tests; the lookup has to
    // accept both.
    const SimSecurity* tencent = records().security(QStringLiteral("00700"));
    QList<QDate> trading;
    for (const buyback::ShortDay& d : records().shortDays(*tencent))
        trading.append(d.date);
    // Wednesday: this week is not over, so the newest report is last week's.
    EXPECT_LT(bdate(weeks->shortsell(0).shortselldate()), QDate(2026, 12, 14));

    for (int i = 0; i < weeks->shortsell_size(); ++i) {
        const NotClosePositionShortSell& w = weeks->shortsell(i);
        SCOPED_TRACE(w.shortselldate());
        const QDate day = bdate(w.shortselldate());
        // The list is in date order, so the next index is the next trading day. It has to lie
        // after the Friday of this week: for a Thursday, day 4, addDays(5 - 4) is that Friday. An
        // index of -1 would mean a report on a day without trading.
        const qsizetype at = trading.indexOf(day);
        ASSERT_GE(at, 0);
        // The last trading day of its week (a Friday unless the Friday was a holiday).
        if (at + 1 < trading.size())
            EXPECT_GT(trading.at(at + 1), day.addDays(5 - day.dayOfWeek()));
        EXPECT_LE(day.dayOfWeek(), 5);
        const double shares = bnum(w.shortsellshares());
        // All weeks are measured against the one total the quote reports now.
        EXPECT_NEAR(bnum(w.issuedsecuritiespercent()), 100.0 * shares / issued, 0.0001);
        EXPECT_GE(bnum(w.weekcloseposition()), 0);
        // The oldest row has no earlier week in the answer to be compared with.
        if (i + 1 < weeks->shortsell_size()) {
            const NotClosePositionShortSell& older = weeks->shortsell(i + 1);
            EXPECT_LT(older.shortselldate(), w.shortselldate());
            // For example, 5,000,000 shares after 4,800,000 is a change of 200,000, which could be
            // 700,000 sold less 500,000 covered. Share counts are whole numbers that a double
            // holds exactly, so equality is used.
            EXPECT_EQ(bnum(w.weekshortsellchange()), shares - bnum(older.shortsellshares()));
            // Sold minus covered is the change.
            EXPECT_EQ(bnum(w.weekshortsellshares()) - bnum(w.weekcloseposition()), bnum(w.weekshortsellchange()));
            // Compared as text, so both fields have to be written with the same number of
            // decimals.
            EXPECT_EQ(w.preclose(), older.close());
        }
    }
}

TEST_F(BuybackBackend, MonthlyCountsOfBuyingCompaniesFollowTheRecords)
{
    HkBuyBackStatRequest r;
    r.set_datatype("10000");
    r.set_startdate("2009-01-01");
    r.set_enddate("2026-12-16");
    const auto stats = ask<HkBuyBackStatResponse>(HkBuyBackStatRequestMsgType, r);
    ASSERT_TRUE(stats);
    // Every month since January 2009.
    ASSERT_EQ(stats->hkbuybackstat_size(), 18 * 12);
    EXPECT_EQ(stats->hkbuybackstat(0).buybackmonth(), "2009-01");
    // Sets of codes per month, so a company that bought on several days of a month counts once.
    QHash<QString, QSet<QString>> buyers;
    for (const SimSecurity* sec : records().stocks())
        for (const buyback::BuybackDay& d : records().buybacks(*sec))
            buyers[d.date.toString(QStringLiteral("yyyy-MM"))].insert(sec->code);
    int withBuyers = 0;
    for (int i = 0; i < stats->hkbuybackstat_size(); ++i) {
        const HkBuyBackStat& s = stats->hkbuybackstat(i);
        const QString month = QString::fromStdString(s.buybackmonth());
        // value() returns an empty set for a month without buybacks, which must then be answered
        // as 0. Using operator[] here would add that month to the hash and spoil the count
        // compared after the loop.
        EXPECT_EQ(bnum(s.buybackcompanynum()), buyers.value(month).size()) << s.buybackmonth();
        withBuyers += !buyers.value(month).isEmpty();
        if (i > 0)
            EXPECT_GT(s.buybackmonth(), stats->hkbuybackstat(i - 1).buybackmonth());
    }
    // Also fails if the records hold a buyback in a month the answer does not list.
    EXPECT_EQ(withBuyers, buyers.size()) << "every month with a buyback is listed";
    EXPECT_EQ(stats->hkbuybackstat(stats->hkbuybackstat_size() - 1).buybackmonth(), "2026-12");
}

TEST_F(BuybackBackend, KlinePagesCountedBackFromTheNewestJoinTheDayBars)
{
    HqHistoryQueryKlineRequestV2 all;
    all.set_securitycode("00700.HK");
    all.set_datatype("10000");
    all.set_type("2");
    all.set_fqtype("1");
    all.set_limit("600");
    // The 600 newest bars in one answer, the reference for the three pages below.
    const auto whole = ask<HqHistoryQueryKlineResponse>(125, all);
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->data_size(), 600);
    QList<std::string> joined;
    // The offset counts back from the newest bar, while the bars inside a page run oldest first.
    // Asking offsets 400, 200 and 0 in that order therefore joins the pages into one series from
    // the oldest bar to the newest.
    for (int page = 2; page >= 0; --page) {
        HqHistoryQueryKlineRequest r;
        r.set_securitycode("00700.HK");
        r.set_datatype("10000");
        r.set_type("2");
        r.set_fqtype("1");
        r.set_offset(std::to_string(200 * page));
        r.set_limit("200");
        const auto part = ask<HqHistoryQueryKlineResponse>(HqHistoryQueryKlineRequestMsgType, r);
        ASSERT_TRUE(part);
        ASSERT_EQ(part->data_size(), 200);
        // The serialized form compares all fields of a bar at once.
        for (const HqKlineDataVo& v : part->data())
            joined.append(v.SerializeAsString());
    }
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(joined.at(i), whole->data(i).SerializeAsString()) << i;

    // Past the oldest bar: a short page, then none.
    HqHistoryQueryKlineRequest far;
    far.set_securitycode("00700.HK");
    far.set_datatype("10000");
    far.set_type("2");
    far.set_fqtype("1");
    // Far beyond the number of bars kept. This is a valid question with an empty answer, not a
    // refusal.
    far.set_offset("100000");
    far.set_limit("250");
    const auto none = ask<HqHistoryQueryKlineResponse>(HqHistoryQueryKlineRequestMsgType, far);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->data_size(), 0);
}

// The records run from January 2009 for the companies and ETFs that traded through the recent
// years and from the listing day for the later listings, so an empty company says truly that it
// bought nothing since 2009 (or since its listing); the index's month bars cover the same months
// as the monthly counts.
TEST_F(BuybackBackend, RecordsRunFromJanuary2009OrTheListingDay)
{
    // Listing days are worked out here from the price history, apart from the records that are
    // being tested.
    PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    int listedLately = 0, buyersIn2009 = 0, buyers = 0;
    for (const SimSecurity* sec : records().stocks()) {
        SCOPED_TRACE(sec->code.toStdString());
        // A later listing: inside the recent years, or after 2009 by its listing date.
        QDate listing = history.listingDay(*sec);
        // When the history names no listing day, the first bar of the whole history decides: a
        // start after 2 January 2009, the first day of the records, is taken as the listing. An
        // invalid date left after this step means the security traded from the beginning.
        const QDate wholeFirst = history.dayBars(*sec, 0, PriceHistory::Reach::Whole).first().date;
        if (!listing.isValid() && wholeFirst > QDate(2009, 1, 2))
            listing = wholeFirst;
        EXPECT_EQ(records().listedLately(*sec), listing.isValid());
        // A share listing today has no finished day yet, so no record.
        if (sec->code == live()->listingToday())
            EXPECT_FALSE(records().firstDay(*sec).isValid());
        else
            EXPECT_EQ(records().firstDay(*sec), listing.isValid() ? listing : QDate(2009, 1, 2));
        listedLately += listing.isValid() ? 1 : 0;
        const QList<buyback::BuybackDay> days = records().buybacks(*sec);
        if (!days.isEmpty()) {
            ++buyers;
            // Counts the companies whose first buyback falls in 2009 or 2010.
            buyersIn2009 += days.first().date.year() <= 2010 ? 1 : 0;
        }
        if (days.isEmpty()) {
            const auto none = list(3, sec->code.toStdString(), "buyBackDate", true, 1, 50, "2009-01-01", "2026-12-16");
            ASSERT_TRUE(none);
            EXPECT_EQ(none->hkbuyback_size(), 0);
            EXPECT_EQ(none->statuscode(), listing.isValid() ? "no_buy_back_since_listing" : "no_buy_back_since_2009");
        }
    }
    EXPECT_GE(listedLately, 1);
    EXPECT_GE(buyersIn2009, buyers / 2) << "buyers buy from the start of the records";
    const SimSecurity* etf = records().security(QStringLiteral("02800"));
    ASSERT_TRUE(etf);
    EXPECT_EQ(records().shortDays(*etf).first().date, QDate(2009, 1, 2));
    const QList<buyback::ShortPosition> weeks = records().positions(*etf);
    ASSERT_FALSE(weeks.isEmpty());
    EXPECT_EQ(weeks.first().date, QDate(2009, 1, 2)); // a Friday, the first week's only day

    // A date range of 2010 gives the short selling of 2010 (of the ETF, which traded then).
    ShortSellListRequest shorts;
    shorts.set_sharecode("02800");
    shorts.set_querytype(2);
    shorts.set_startdate("2010-03-01");
    shorts.set_enddate("2010-03-31");
    shorts.set_includezero(true);
    const auto march = ask<ShortSellListResponse>(ShortSellListRequestMsgType, shorts);
    ASSERT_TRUE(march);
    // March 2010 began on a Monday, so four weeks and three days make 23 weekdays, each of them a
    // trading day in the records.
    EXPECT_EQ(march->shortsell_size(), 23);
    EXPECT_EQ(march->shortsell(0).shortselldate(), "2010-03-31");

    // HSI.HK's month closes as the history page asks them on 2026-12-16: all 216 months since January 2009.
    HqHistoryQueryKlineRequest index;
    index.set_securitycode("HSI.HK");
    index.set_datatype("10001");
    index.set_type("4");
    index.set_fqtype("1");
    index.set_offset("0");
    // One more than the 216 months expected: getting only 216 shows that no bar lies before
    // January 2009.
    index.set_limit("217");
    const auto months = ask<HqHistoryQueryKlineResponse>(HqHistoryQueryKlineRequestMsgType, index);
    ASSERT_TRUE(months);
    ASSERT_EQ(months->data_size(), 216);
    EXPECT_EQ(months->data(0).klinedate().substr(0, 7), "2009-01");
    EXPECT_EQ(months->data(215).klinedate().substr(0, 7), "2026-12");
}

// Short selling is heavy in a few stocks and light in most: a day's ranking of the market spreads
// from a few heavily shorted names down to the many light ones, not all at one ceiling.
TEST_F(BuybackBackend, ShortSellingRatiosSpreadFromAFewHeavilyShortedStocksToManyLightOnes)
{
    const SimSecurity* tencent = records().security(QStringLiteral("00700.HK"));
    // The newest day with a record; today has none yet, so a ranking asked for today would have
    // nothing to show.
    const QDate day = records().shortDays(*tencent).last().date;
    ShortSellListRequest r;
    r.set_datatype("10000");
    r.set_querytype(1);
    // This query type ranks the market on one day, given by the end date alone.
    r.set_enddate(day.toString(Qt::ISODate).toStdString());
    const auto ranked = ask<ShortSellListResponse>(ShortSellListRequestMsgType, r);
    ASSERT_TRUE(ranked);
    ASSERT_GE(ranked->shortsell_size(), 15);
    const double highest = bnum(ranked->shortsell(0).shortsellpercent());
    // The rows come highest first, so index 14 is the fifteenth.
    const double fifteenth = bnum(ranked->shortsell(14).shortsellpercent());
    EXPECT_GT(highest - fifteenth, 5.0) << "the fifteen highest spread over more than five points";

    QList<double> all;
    // The ratios come straight from the records, so the median covers all the stocks that can be
    // shorted and does not depend on how many rows the answer holds. Stocks that did not trade
    // that day are left out.
    for (const SimSecurity* sec : records().stocks())
        if (buyback::BuybackRecords::shortable(*sec))
            for (const buyback::ShortDay& d : records().shortDays(*sec))
                if (d.date == day && d.dayVolume > 0)
                    all.append(d.ratio);
    ASSERT_GE(all.size(), 30);
    std::sort(all.begin(), all.end());
    // With an even count this is the upper of the two middle values: index 20 of 40.
    const double median = all.at(all.size() / 2);
    EXPECT_LT(median, 15.0) << "most stocks are shorted lightly";
    // The top has to stand at more than twice the median: with a median of 12 the highest must
    // exceed 24.
    EXPECT_LT(median * 2, highest);
    EXPECT_GE(all.first(), 0.0);
    EXPECT_LE(all.last(), 65.0);
}
