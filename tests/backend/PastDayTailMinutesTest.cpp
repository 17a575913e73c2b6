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
