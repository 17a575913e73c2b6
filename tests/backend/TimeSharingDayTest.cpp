// The time-sharing chart's day is the trading day the quotes show: a security that has not traded
// yet on it gets no minutes and the quote's own previous close (the close of its last day), not
// the last day's minutes measured against that day's previous close.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/warrants/WarrantTerms.h"
#include "proto/chart_data.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace backend;

namespace {

class TimeSharingDay : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
        // Wednesday in the pre-opening session: the quotes show the day, the warrants (no opening
        // auction) have not traded on it yet.
        standClockAt(QDateTime(QDate(2026, 12, 16), QTime(9, 25), QTimeZone("Asia/Hong_Kong")));
    }
};

} // namespace

TEST_F(TimeSharingDay, ASecurityNotTradedYetTodayShowsTodayWithItsQuotesPreviousClose)
{
    PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    const QDate today(2026, 12, 16);
    ASSERT_EQ(live()->tradingDay(0), today);
    int checked = 0;
    for (const SimSecurity& s : server->market().securities()) {
        const LiveQuote* q = live()->quote(s.code);
        if (!warrants::isHkDerivative(s) || !q || q->tradedToday || q->preClose <= 0)
            continue;
        const QList<HistoryBar> days = history.dayBars(s);
        if (days.isEmpty())
            continue;
        SCOPED_TRACE(s.code.toStdString());
        // The last day is a past one, measured against a previous close of its own.
        ASSERT_LT(days.last().date, today);
        ASSERT_DOUBLE_EQ(days.last().close, q->preClose);
        ASSERT_FALSE(history.dayMinutes(s, days.last().date).isEmpty());

        HqRealTimeQueryMinuteTimeRequestV2 req;
        req.set_securitycode(s.code.toStdString());
        req.set_datatype(s.dataType.toStdString());
        const auto answer = qvtest::askQuoteHandler<HqMinuteLineDataResponse>(*server, 123, req);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->data_size(), 0) << "no minute of the last day";
        EXPECT_EQ(answer->precloseprice(), LiveMarket::priceText(q->preClose, s).toStdString())
            << "the reference is the quote's previous close (last day's " << days.last().preClose << ")";
        EXPECT_EQ(answer->tradedatestatus(), "1") << "today's chart";
        if (++checked == 3)
            break;
    }
    EXPECT_EQ(checked, 3) << "too few warrants of the universe untraded before the open";
}
