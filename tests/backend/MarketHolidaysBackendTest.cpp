// The markets' trading states as the status bar asks them (request 45) keep the exchanges'
// calendars: a holiday reads closed all day, a half day after its early close.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <gtest/gtest.h>

namespace {

class MarketHolidaysBackend : public qvtest::BackendServerFixture {};

QDateTime holidayMoment(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

} // namespace

TEST_F(MarketHolidaysBackend, TradingStatesReadClosedOnHolidaysAndAfterAHalfDaysClose)
{
    ASSERT_NO_FATAL_FAILURE(startServerAt(holidayMoment("2026-12-16T10:30:00+08:00"), 0.0001, QStringLiteral("00700.HK")));
    struct Case {
        const char* when;
        const char* hk;
        const char* ashare;
        const char* us;
    };
    // 3 trading, 5 closed; "" not looked at.
    const Case cases[] = {
        {"2026-12-16T10:30:00+08:00", "3", "3", ""},
        {"2027-02-08T10:30:00+08:00", "5", "5", ""}, // Lunar New Year, the Spring Festival week
        {"2027-03-26T10:30:00+08:00", "5", "3", ""}, // Good Friday: the A-shares trade
        {"2026-12-24T11:00:00+08:00", "3", "3", ""}, // Christmas Eve's morning
        {"2026-12-24T14:00:00+08:00", "5", "3", ""}, // and its afternoon
        {"2027-01-18T10:30:00-05:00", "", "", "5"},  // Martin Luther King Day
        {"2026-12-24T12:00:00-05:00", "", "", "3"},
        {"2026-12-24T14:00:00-05:00", "", "", "5"}, // after the half day's close
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        live()->setTime(holidayMoment(c.when));
        HqPublicQueryTradeStatusRequest req;
        const auto answer = qvtest::askQuoteHandler<HqPublicQuerySimpleResponse>(
            *server, HqPublicQueryTradeStatusRequestMsgType, req);
        ASSERT_TRUE(answer);
        if (*c.hk)
            EXPECT_EQ(answer->data().tradestatushk().code(), c.hk);
        if (*c.ashare)
            EXPECT_EQ(answer->data().tradestatusashare().code(), c.ashare);
        if (*c.us)
            EXPECT_EQ(answer->data().tradestatusus().code(), c.us);
    }
}

// The day K-line and the five days' minute chart hold trading days only: the day after a holiday
// follows the day before it and opens from its close.
TEST_F(MarketHolidaysBackend, DayBarsSkipTheHoliday)
{
    ASSERT_NO_FATAL_FAILURE(startServerAt(holidayMoment("2027-01-18T10:30:00-05:00"), 0.0001, QStringLiteral("AAPL")));
    live()->setTime(holidayMoment("2027-01-19T10:30:00-05:00"));
    backend::PriceHistory h(*live(), backend::tradequotes::entitlementsOf(*server));
    const backend::SimSecurity* aapl = server->market().find(QStringLiteral("AAPL"));
    ASSERT_TRUE(aapl);
    ASSERT_EQ(h.today(*aapl), QDate(2027, 1, 19));
    const QList<backend::HistoryBar> bars = h.dayBars(*aapl);
    ASSERT_GE(bars.size(), 5);
    const backend::HistoryBar& today = bars.last();
    const backend::HistoryBar& before = bars.at(bars.size() - 2);
    EXPECT_EQ(today.date, QDate(2027, 1, 19));
    EXPECT_EQ(before.date, QDate(2027, 1, 15));
    EXPECT_DOUBLE_EQ(today.preClose, before.close);
    for (const backend::HistoryBar& b : bars)
        EXPECT_NE(b.date, QDate(2027, 1, 18));
    EXPECT_TRUE(h.dayMinutes(*aapl, QDate(2027, 1, 18)).isEmpty());
}
