// A security has no price history before its listing: a coming listing has none at all (its grey
// market on the eve of listing is its first data), a recent listing's starts on its listing day,
// and every figure the back end derives from the history reads "--" or nothing where there is none.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/basic_data.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/backend/HongKongAfternoonFixture.h"
#include "tests/support/BackendServerFixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

using namespace backend;

namespace {

class ListingHistory : public qvtest::HongKongAfternoonFixture {};

} // namespace

TEST_F(ListingHistory, AComingListingHasNoPastBarsNorMinutes)
{
    PriceHistory h(*live(), tradequotes::entitlementsOf(*server));
    const SimSecurity& s = sec("02633.HK");
    ASSERT_TRUE(s.coming);
    EXPECT_TRUE(h.dayBars(s).isEmpty());
    EXPECT_TRUE(h.dayBars(s, 1, PriceHistory::Reach::Whole).isEmpty());
    for (int period : {3, 4, 11, 12})
        EXPECT_TRUE(h.periodBars(s, period, 0, PriceHistory::Reach::Whole).isEmpty()) << period;
    EXPECT_TRUE(h.minuteBars(s, 1, 0, 0, 0, 2, true).isEmpty());
    EXPECT_TRUE(h.minuteBars(s, 5, 1, 0, 0, 200).isEmpty());
    EXPECT_TRUE(h.events(s, PriceHistory::Reach::Whole).isEmpty());
    for (const QDate& day : h.pastTradingDays(s, 5))
        EXPECT_TRUE(h.dayMinutes(s, day).isEmpty()) << day.toString(Qt::ISODate).toStdString();
    EXPECT_FALSE(h.listingDay(s).isValid());
    EXPECT_FALSE(PriceHistory::reachesBack(s));
    // Nor a listing date in the past: its day is the IPO calendar's.
    EXPECT_TRUE(marketlists::companyFigures(s).listingDate.isEmpty());
}

// The charts' answers: no K-line bars, no minutes of a previous day, no five days; the quote's
// 52-week and all-time figures are today's own or "--", never a made-up past's.
TEST_F(ListingHistory, AComingListingsChartsAndQuoteFiguresShowNothingBeforeItTrades)
{
    HqHistoryQueryKlineRequestV2 k;
    k.set_securitycode("02633.HK");
    k.set_datatype("10000");
    k.set_fqtype("1");
    k.set_limit("500");
    for (const char* type : {"2", "3", "4"}) {
        k.set_type(type);
        const auto bars = qvtest::askQuoteHandler<HqHistoryQueryKlineResponse>(*server, 125, k);
        ASSERT_TRUE(bars) << type;
        EXPECT_EQ(bars->data_size(), 0) << type;
    }
    HqRealTimeQueryMinuteTimeRequestV2 m;
    m.set_securitycode("02633.HK");
    m.set_datatype("10000");
    const auto minutes = qvtest::askQuoteHandler<HqMinuteLineDataResponse>(*server, 123, m);
    ASSERT_TRUE(minutes);
    EXPECT_EQ(minutes->data_size(), 0);
    // The reference is the quote's own, never a made-up past day's nor "0.000".
    EXPECT_EQ(minutes->precloseprice(), LiveMarket::priceText(live()->quote(QStringLiteral("02633.HK"))->preClose, 0).toStdString());
    EXPECT_NE(minutes->precloseprice(), "0.000");
    HqRealTimeQuerySeveralDayRequest f;
    f.set_securitycode("02633.HK");
    f.set_datatype("10000");
    const auto five = qvtest::askQuoteHandler<HqFiveDayDataResponse>(*server, 10145, f);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->data_size(), 0);

    HqBasicDataQueryBasicRequest b;
    b.set_securitycode("02633.HK");
    b.set_datatype("10000");
    const auto basic = qvtest::askQuoteHandler<HqQueryBasicResponse>(*server, HqBasicDataQueryBasicRequestMsgType, b);
    ASSERT_TRUE(basic);
    const HqBasicDataVo& vo = basic->data();
    // Not traded yet: no range of any length.
    for (const std::string* figure : {&vo.high52(), &vo.low52(), &vo.highest(), &vo.lowest()})
        EXPECT_EQ(*figure, "--");
}

// Nor has it a price, a day's range, a book or a ratio of a price before its first deal: the basic
// quote, the snapshot and the ten-level book give "--" or nothing there (its reference price, share
// counts and reported earnings stand); a traded share keeps all of them.
TEST_F(ListingHistory, AComingListingHasNoPriceFiguresNorBookBeforeItTrades)
{
    ASSERT_TRUE(live()->notTradedYet(*live()->quote(QStringLiteral("02633.HK"))));
    ASSERT_FALSE(live()->notTradedYet(*live()->quote(QStringLiteral("00700.HK"))));
    for (const char* code : {"02633.HK", "00700.HK"}) {
        SCOPED_TRACE(code);
        const bool coming = std::string(code) == "02633.HK";
        HqBasicDataQueryBasicRequest b;
        b.set_securitycode(code);
        b.set_datatype("10000");
        const auto basic = qvtest::askQuoteHandler<HqQueryBasicResponse>(*server, HqBasicDataQueryBasicRequestMsgType, b);
        ASSERT_TRUE(basic);
        const HqBasicDataVo& vo = basic->data();
        const std::pair<const char*, const std::string*> figures[] = {
            {"lastPrice", &vo.lastprice()},        {"openPrice", &vo.openprice()},
            {"highPrice", &vo.highprice()},        {"lowPrice", &vo.lowprice()},
            {"highAndLow", &vo.highandlow()},      {"highAndLowLimited", &vo.highandlowlimited()},
            {"avgPrice", &vo.avgprice()},          {"swing", &vo.swing()},
            {"entrustRatio", &vo.entrustratio()},  {"relativeRatio", &vo.relativeratio()},
            {"peTTM", &vo.pettm()},                {"pe", &vo.pe()},
            {"pbNew", &vo.pbnew()},                {"dividendRatioTTM", &vo.dividendratiottm()},
            {"totalMarketCap", &vo.totalmarketcap()}, {"floatMarketCap", &vo.floatmarketcap()},
            {"turnOverRatio", &vo.turnoverratio()},
        };
        for (const auto& [name, figure] : figures)
            EXPECT_EQ(*figure == "--", coming) << name << " " << *figure;
        EXPECT_NE(vo.precloseprice(), "--");
        EXPECT_NE(vo.totshr(), "--");

        HqRealTimeQueryDetailRequest d;
        d.set_securitycodes(code);
        const auto detail = qvtest::askQuoteHandler<HqDetailBySecurityCodesResponse>(*server, HqRealTimeQueryDetailRequestMsgType, d);
        ASSERT_TRUE(detail);
        ASSERT_EQ(detail->data_size(), 1);
        EXPECT_EQ(detail->data(0).lastprice() == "--", coming) << detail->data(0).lastprice();
        EXPECT_EQ(detail->data(0).bidprice().empty(), coming) << detail->data(0).bidprice();
        EXPECT_EQ(detail->data(0).pettm() == "--", coming) << detail->data(0).pettm();

        HqRealTimeQueryTenLevelRequest t;
        t.set_securitycode(code);
        const auto levels = qvtest::askQuoteHandler<HqLevelListDataResponse>(*server, HqRealTimeQueryTenLevelRequestMsgType, t);
        ASSERT_TRUE(levels);
        EXPECT_EQ(levels->data().bidlevellist_size() == 0 && levels->data().asklevellist_size() == 0, coming);
    }
}

// A recent listing's history starts on its listing day, with nothing before it in either reach: no
// bar, no minutes, no event, no minute bar; 00700 trades through all of it.
TEST_F(ListingHistory, ARecentListingsHistoryStartsOnItsListingDay)
{
    PriceHistory h(*live(), tradequotes::entitlementsOf(*server));
    const QDate today = h.today(sec("00700.HK"));
    int recent = 0;
    for (const SimSecurity& s : server->market().securities()) {
        const QDate listed = h.listingDay(s);
        if (!listed.isValid())
            continue;
        SCOPED_TRACE(s.code.toStdString());
        ++recent;
        // The listing of the day lists today (its first bar is today's, once it has dealt).
        if (s.code == live()->listingToday())
            EXPECT_EQ(listed, today);
        else
            EXPECT_LT(listed, today);
        const QList<HistoryBar> bars = h.dayBars(s, 0, PriceHistory::Reach::Whole);
        ASSERT_FALSE(bars.isEmpty());
        EXPECT_EQ(bars.first().date, listed);
        EXPECT_EQ(h.dayBars(s).first().date, listed);
        EXPECT_TRUE(h.dayMinutes(s, h.pastTradingDays(s, 1, listed).first()).isEmpty());
        EXPECT_FALSE(h.dayMinutes(s, listed).isEmpty());
        EXPECT_FALSE(PriceHistory::reachesBack(s));
        for (const HistoryEvent& e : h.events(s, PriceHistory::Reach::Whole))
            EXPECT_GT(e.date, listed);
        const QList<HistoryBar> oldest = h.minuteBars(s, 60, 0, 0, PriceHistory::dayMs(listed.addDays(-30)), 5);
        ASSERT_FALSE(oldest.isEmpty());
        EXPECT_EQ(oldest.first().date, listed);
    }
    EXPECT_GE(recent, 1);
    EXPECT_TRUE(h.listingDay(sec("02978.HK")).isValid());
    EXPECT_FALSE(h.listingDay(sec("00700.HK")).isValid());
}

// On the eve of its listing the grey market's deals are a coming listing's first data: today's bar
// and minutes from 16:15, nothing before today.
TEST_F(ListingHistory, TheGreyMarketOnTheEveOfListingIsTheFirstData)
{
    standClockAt(QDateTime(QDate(2026, 12, 16), QTime(17, 0), QTimeZone("Asia/Hong_Kong")));
    PriceHistory h(*live(), tradequotes::entitlementsOf(*server));
    const SimSecurity& s = sec("02598.HK");
    ASSERT_TRUE(s.coming);
    ASSERT_TRUE(live()->quote(s.code)->tradedToday);
    const QList<HistoryBar> days = h.dayBars(s, 0, PriceHistory::Reach::Whole);
    ASSERT_EQ(days.size(), 1);
    EXPECT_EQ(days.first().date, h.today(s));
    EXPECT_GT(days.first().volume, 0);
    const QList<HistoryBar> minutes = h.todayMinutes(s);
    ASSERT_FALSE(minutes.isEmpty());
    const QDateTime first = QDateTime::fromMSecsSinceEpoch(minutes.first().endMs - 60000, QTimeZone("Asia/Hong_Kong"));
    EXPECT_GE(first.time(), QTime(16, 15));
    for (const QDate& day : h.pastTradingDays(s, 3))
        EXPECT_TRUE(h.dayMinutes(s, day).isEmpty());
}
