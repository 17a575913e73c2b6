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

#include <QTimeZone>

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
    // 3 trading, 5 closed, 2 and 15 auctions; "" not looked at.
    const Case cases[] = {
        {"2026-12-16T10:30:00+08:00", "3", "3", ""},
        {"2027-02-08T10:30:00+08:00", "5", "5", ""}, // Lunar New Year, the Spring Festival week
        {"2027-03-26T10:30:00+08:00", "5", "3", ""}, // Good Friday: the A-shares trade
        {"2026-12-24T11:00:00+08:00", "3", "3", ""}, // Christmas Eve's morning
        {"2026-12-24T14:00:00+08:00", "5", "3", ""}, // and its afternoon
        // Hong Kong's auction sessions: 2 while orders are input, 15 from the matching on.
        {"2026-12-16T09:10:00+08:00", "2", "", ""},
        {"2026-12-16T09:25:00+08:00", "15", "", ""},
        {"2026-12-16T16:05:00+08:00", "2", "", ""},
        {"2026-12-16T16:09:00+08:00", "15", "", ""},
        {"2026-12-24T12:05:00+08:00", "2", "", ""}, // the half day's closing auction
        {"2026-12-16T16:10:00+08:00", "5", "", ""},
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

// The A-shares close for Qingming, Labour Day, the Dragon Boat and Mid-Autumn festivals and the
// National Day week besides the Spring Festival: the calendar's answer (request 10039) steps over
// those days, the status bar reads closed on them and a share's day K-line has no bar there.
TEST_F(MarketHolidaysBackend, AShareFestivalsAreClosedInTheCalendarAndTheMarket)
{
    ASSERT_NO_FATAL_FAILURE(startServerAt(holidayMoment("2026-04-02T14:00:00+08:00"), 0.0001, QStringLiteral("600519.SH")));
    struct Case {
        const char* name;
        QDate first;  // the first day closed
        QDate last;   // the last day closed
        QDate before; // the trading days around them
        QDate after;
    };
    const Case cases[] = {
        {"Qingming on a Sunday", QDate(2026, 4, 6), QDate(2026, 4, 6), QDate(2026, 4, 3), QDate(2026, 4, 7)},
        {"Dragon Boat", QDate(2026, 6, 19), QDate(2026, 6, 19), QDate(2026, 6, 18), QDate(2026, 6, 22)},
        {"Mid-Autumn", QDate(2026, 9, 25), QDate(2026, 9, 25), QDate(2026, 9, 24), QDate(2026, 9, 28)},
        {"Qingming 2027", QDate(2027, 4, 5), QDate(2027, 4, 5), QDate(2027, 4, 2), QDate(2027, 4, 6)},
        {"Labour Day 2027", QDate(2027, 5, 3), QDate(2027, 5, 5), QDate(2027, 4, 30), QDate(2027, 5, 6)},
        {"Dragon Boat 2027", QDate(2027, 6, 9), QDate(2027, 6, 9), QDate(2027, 6, 8), QDate(2027, 6, 10)},
        {"Mid-Autumn 2027", QDate(2027, 9, 15), QDate(2027, 9, 15), QDate(2027, 9, 14), QDate(2027, 9, 16)},
        {"National Day 2027", QDate(2027, 10, 1), QDate(2027, 10, 7), QDate(2027, 9, 30), QDate(2027, 10, 8)},
    };
    const backend::SimSecurity* moutai = server->market().find(QStringLiteral("600519.SH"));
    ASSERT_TRUE(moutai);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The calendar: the day before the holiday, then the day after it.
        HqPublicQueryTradeDateListRequest req;
        req.set_datatype("30000");
        req.set_tradedate(c.before.toString(QStringLiteral("yyyyMMdd")).toStdString());
        req.set_limit("2");
        const auto days = qvtest::askQuoteHandler<HqPublicQueryTradeDateListResponse>(
            *server, HqPublicQueryTradeDateListRequestMsgType, req);
        ASSERT_TRUE(days);
        ASSERT_EQ(days->data_size(), 2);
        EXPECT_EQ(days->data(0), c.before.toString(QStringLiteral("yyyyMMdd")).toStdString());
        EXPECT_EQ(days->data(1), c.after.toString(QStringLiteral("yyyyMMdd")).toStdString());

        // The market on the last day closed: the status bar, then the K-line on the day after.
        live()->setTime(QDateTime(c.last, QTime(10, 30), QTimeZone("Asia/Shanghai")));
        HqPublicQueryTradeStatusRequest status;
        const auto state = qvtest::askQuoteHandler<HqPublicQuerySimpleResponse>(
            *server, HqPublicQueryTradeStatusRequestMsgType, status);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->data().tradestatusashare().code(), "5");
        live()->setTime(QDateTime(c.after, QTime(10, 30), QTimeZone("Asia/Shanghai")));
        backend::PriceHistory h(*live(), backend::tradequotes::entitlementsOf(*server));
        ASSERT_EQ(h.today(*moutai), c.after);
        const QList<backend::HistoryBar> bars = h.dayBars(*moutai);
        ASSERT_GE(bars.size(), 2);
        EXPECT_EQ(bars.last().date, c.after);
        EXPECT_EQ(bars.at(bars.size() - 2).date, c.before);
        EXPECT_DOUBLE_EQ(bars.last().preClose, bars.at(bars.size() - 2).close);
    }
}

// Christmas Eve 2026 is a half day: Hong Kong trades the morning only (to 12:00), New York
// closes at 13:00. Its minutes in every history (the day's minute chart, the five days' chart
// and the minute K-lines) end there, seen from the next week; the morning is there.
TEST_F(MarketHolidaysBackend, AHalfDayHasNoAfternoonInAnyHistory)
{
    ASSERT_NO_FATAL_FAILURE(startServerAt(holidayMoment("2026-12-29T10:30:00+08:00"), 0.0001, QStringLiteral("00700.HK")));
    backend::PriceHistory h(*live(), backend::tradequotes::entitlementsOf(*server));
    const QDate eve(2026, 12, 24);
    const struct {
        const char* code;
        const char* zone;
        QTime close;
    } cases[] = {
        {"00700.HK", "Asia/Hong_Kong", QTime(12, 0)},
        {"HSI.HK", "Asia/Hong_Kong", QTime(12, 0)},
        {"AAPL", "America/New_York", QTime(13, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const backend::SimSecurity* sec = server->market().find(QLatin1String(c.code));
        ASSERT_TRUE(sec);
        const QTimeZone zone(c.zone);
        auto checkBars = [&](const QList<backend::HistoryBar>& bars, const char* what) {
            int morning = 0, after = 0;
            QString last;
            for (const backend::HistoryBar& b : bars) {
                const QDateTime end = QDateTime::fromMSecsSinceEpoch(b.endMs, zone);
                if (end.date() != eve)
                    continue;
                if (end.time() <= c.close) {
                    ++morning;
                } else {
                    ++after;
                    last = end.toString(Qt::ISODate);
                }
            }
            EXPECT_GT(morning, 0) << what << ": the half day's morning is there";
            EXPECT_EQ(after, 0) << what << ": bars after the early close, the last ending " << last.toStdString();
        };
        checkBars(h.dayMinutes(*sec, eve), "day minutes");
        // The five days before today and the five-minute K-lines of ten days, as the charts ask.
        checkBars(h.minuteBars(*sec, 1, 0, 0, 0, 5, true), "one-minute bars");
        checkBars(h.minuteBars(*sec, 5, 0, 0, 0, 10, true), "five-minute bars");
    }
}
