// A past day's minutes as the history makes them (a day before the live market's first): the
// price comes to the close as a day's last minutes do, without running across the day's whole
// range and back in a few minutes, on a half day (Christmas Eve's morning) as on a full one.
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "tests/support/BackendServerFixture.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <algorithm>

using namespace backend;

namespace {

class PastDayTail : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        // A Sunday after the year's end: December's days are all past ones.
        ASSERT_NO_FATAL_FAILURE(
            startServerAt(QDateTime(QDate(2027, 1, 3), QTime(12, 0), LiveMarket::zoneOf(0)), 1, QStringLiteral("00700.HK")));
    }
};

} // namespace

TEST_F(PastDayTail, TheLastMinutesNeverCrossTheDaysRangeAndBack)
{
    PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    int halfDays = 0, checked = 0;
    for (const char* code : {"00700.HK", "00005.HK", "01810.HK", "09988.HK", "AAPL"}) {
        SCOPED_TRACE(code);
        const SimSecurity* sec = server->market().find(QString::fromLatin1(code));
        ASSERT_TRUE(sec);
        const QList<HistoryBar> days = history.dayBars(*sec);
        ASSERT_GT(days.size(), 80);
        for (qsizetype d = days.size() - 80; d < days.size(); ++d) {
            const HistoryBar& day = days[d];
            if (day.date >= history.today(*sec) || day.high - day.low < 6 * LiveMarket::tickStep(sec->market, day.close))
                continue;
            const QList<HistoryBar> minutes = history.dayMinutes(*sec, day.date);
            ASSERT_GT(minutes.size(), 60) << day.date.toString(Qt::ISODate).toStdString();
            const bool half = marketcalendars::isHalfDay(marketcalendars::calendarOfSecurity(*sec), day.date);
            halfDays += half ? 1 : 0;
            ++checked;
            // The last tenth of the day: its closes span less than the day's range.
            const qsizetype tail = minutes.size() / 10;
            double high = minutes.last().close, low = high;
            for (qsizetype i = minutes.size() - tail; i < minutes.size(); ++i) {
                high = std::max(high, minutes[i].close);
                low = std::min(low, minutes[i].close);
            }
            // (A walk of the day's size moves about a third of its range in a tenth of it; running
            // from the high to the low takes it most of the day.)
            EXPECT_LE((high - low) / (day.high - day.low), 0.85)
                << day.date.toString(Qt::ISODate).toStdString() << (half ? " (a half day)" : "");
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_GE(halfDays, 2);
}

// A half day trades its minutes at a day's pace: they move about as much as a full day's minutes
// do and trade about as much a minute, its last minutes as a day's last minutes (a half day's bar
// with a full day's move, reach and volume would squeeze them into Hong Kong's 150 minutes of 330,
// New York's 210 of 390).
TEST_F(PastDayTail, AHalfDaysMinutesMoveAndTradeAtADaysPace)
{
    PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    struct Pace {
        double move = 0;   // the summed root mean square of the days' minute-to-minute changes
        double volume = 0; // the summed volumes a minute, over the security's average a minute
        int days = 0;
    };
    Pace full, half;
    for (const char* code : {"00700.HK", "00005.HK", "01810.HK", "09988.HK", "02318.HK", "00388.HK", "AAPL", "MSFT"}) {
        SCOPED_TRACE(code);
        const SimSecurity* sec = server->market().find(QString::fromLatin1(code));
        ASSERT_TRUE(sec);
        const QList<HistoryBar> days = history.dayBars(*sec);
        ASSERT_GT(days.size(), 400);
        for (qsizetype d = days.size() - 400; d < days.size(); ++d) {
            const HistoryBar& day = days[d];
            if (day.date >= history.today(*sec))
                continue;
            const QList<HistoryBar> minutes = history.dayMinutes(*sec, day.date);
            ASSERT_GT(minutes.size(), 60) << day.date.toString(Qt::ISODate).toStdString();
            double squares = 0;
            for (qsizetype i = 1; i < minutes.size(); ++i) {
                const double change = minutes[i].close / minutes[i - 1].close - 1;
                squares += change * change;
            }
            const bool isHalf = marketcalendars::isHalfDay(marketcalendars::calendarOfSecurity(*sec), day.date);
            const double perMinute = double(day.volume) / double(minutes.size());
            Pace& p = isHalf ? half : full;
            p.move += std::sqrt(squares / double(minutes.size() - 1));
            p.volume += perMinute;
            ++p.days;
        }
    }
    ASSERT_GE(half.days, 8);
    ASSERT_GT(full.days, 2000);
    const double move = (half.move / half.days) / (full.move / full.days);
    const double volume = (half.volume / half.days) / (full.volume / full.days);
    // (x1.10 and x1.07 over the 34 half days; x1.57 and x2.30 before.)
    EXPECT_GT(move, 0.75) << half.days << " half days";
    EXPECT_LT(move, 1.25) << half.days << " half days";
    EXPECT_GT(volume, 0.7) << half.days << " half days";
    EXPECT_LT(volume, 1.4) << half.days << " half days";
}
