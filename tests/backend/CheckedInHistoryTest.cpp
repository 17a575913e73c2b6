// Every checked-in security that has come to the market has its past: daily bars before today,
// the last of which closed at the previous close today's quote shows, and a share's previous close
// is its data's last close. The day K-line answer tells the same. Only a coming listing (its
// first data is its grey market's) and a derivative listing today have no past day.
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

class CheckedInHistory : public qvtest::BackendServerFixture {
protected:
    // The last day K-line bars the answer gives (unadjusted).
    QList<HqKlineDataVo> lastDayBars(const SimSecurity& s)
    {
        HqHistoryQueryKlineRequestV2 r;
        r.set_securitycode(s.code.toStdString());
        r.set_datatype(s.dataType.toStdString());
        r.set_type("2");
        r.set_fqtype("0");
        r.set_limit("3");
        const auto a = qvtest::askQuoteHandler<HqHistoryQueryKlineResponse>(*server, 125, r);
        return a ? QList<HqKlineDataVo>(a->data().begin(), a->data().end()) : QList<HqKlineDataVo>();
    }

    // Over every checked-in security at the moment given: the failures as "code: what".
    void expectEveryPast(const QDateTime& when)
    {
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
        standClockAt(when);
        // No checked-in share lists today: each closed at its data's close the day before.
        EXPECT_TRUE(live()->listingToday().isEmpty()) << live()->listingToday().toStdString();
        const PriceHistory h(*live(), tradequotes::entitlementsOf(*server));
        int checked = 0, hongKongShares = 0;
        for (const SimSecurity& s : server->market().securities()) {
            const LiveQuote* q = live()->quote(s.code);
            ASSERT_TRUE(q) << s.code.toStdString();
            if (s.coming || warrants::listedToday(s, *live()))
                continue;
            SCOPED_TRACE(s.code.toStdString());
            ++checked;
            const QDate today = h.today(s);
            QList<HistoryBar> past = h.dayBars(s);
            while (!past.isEmpty() && past.last().date >= today)
                past.removeLast();
            if (past.isEmpty()) {
                ADD_FAILURE() << "no past day";
                continue;
            }
            EXPECT_DOUBLE_EQ(past.last().close, q->preClose) << "last past close against the previous close";
            // A Hong Kong share is quoted on its own data (no parity or contract month stands in).
            if (s.market == 0 && s.dataType == u"10000") {
                ++hongKongShares;
                EXPECT_DOUBLE_EQ(q->preClose, s.lastClose) << "previous close against the data";
            }
            // The day K-line: a past bar, and today's bar (once traded) on from its close.
            const QList<HqKlineDataVo> bars = lastDayBars(s);
            const bool todayShown = q->tradedToday;
            if (bars.size() < (todayShown ? 2 : 1)) {
                ADD_FAILURE() << "day K-line of " << bars.size() << " bars";
                continue;
            }
            const std::string preClose = LiveMarket::priceText(q->preClose, s).toStdString();
            EXPECT_EQ(bars[bars.size() - (todayShown ? 2 : 1)].close(), preClose);
            if (todayShown)
                EXPECT_EQ(bars.last().preclose(), preClose);
        }
        EXPECT_GT(checked, 250);
        EXPECT_GT(hongKongShares, 40);
    }
};

} // namespace

// The moment the terminal's run starts at (a Wednesday between the holidays), and the Monday
// after the Christmas holidays (a derivative counted back onto a closed day lists on the next
// trading day).
TEST_F(CheckedInHistory, EveryCheckedInSecurityHasPastDaysEndingAtItsPreviousClose)
{
    for (const QDateTime& when : {QDateTime(QDate(2026, 12, 30), QTime(10, 31), QTimeZone("Asia/Hong_Kong")),
                                  QDateTime(QDate(2026, 12, 28), QTime(10, 31), QTimeZone("Asia/Hong_Kong"))}) {
        SCOPED_TRACE(when.toString(Qt::ISODate).toStdString());
        ASSERT_NO_FATAL_FAILURE(expectEveryPast(when));
        server.reset();
    }
}
