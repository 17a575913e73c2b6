// The local back end's live market opens and closes every market at the session table's minutes.
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "models/chart/KLineCommon.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using backend::LiveSession;

// The test asks the back end for the session at each minute of two days in three markets, 2 × 3 ×
// 1440 questions, and compares the answer with the trading day that KLineCommon builds for the
// same market and local time. A failure prints the market, or the US view, and the minute, so a
// shifted open or close shows as a run of adjacent times.
TEST(LiveMarketSessions, EveryMinuteOfATradingDayMatchesTheTable)
{
    backend::SimulatedMarket simulated;
    backend::LiveMarket live(simulated);
    struct Market {
        int market;
        const char* zone;
    };
    // A Wednesday, in summer and in winter time of New York.
    for (const QDate date : {QDate(2024, 7, 10), QDate(2024, 12, 11)}) {
        for (const Market m : {Market{0, "Asia/Hong_Kong"}, Market{1, "Asia/Shanghai"}, Market{2, "America/New_York"}}) {
            // The time is built in the market's own zone, so the same h and mi serve both sides;
            // only the UTC offset of New York differs between the two dates.
            const QTimeZone zone(m.zone);
            for (int minute = 0; minute < 24 * 60; ++minute) {
                const int h = minute / 60, mi = minute % 60;
                const LiveSession session = live.sessionOf(m.market, QDateTime(date, QTime(h, mi), zone));
                if (m.market != 2) {
                    KLineCommon::SessionRules rules;
                    const auto day = KLineCommon::tradingDay(m.market, 0, rules);
                    ASSERT_TRUE(day);
                    EXPECT_EQ(session == LiveSession::Regular, KLineCommon::isInTradingDay(*day, h, mi))
                        << m.market << " at " << h << ":" << mi;
                    continue;
                }
                // Each view is compared for equality, not just for membership: a minute inside a
                // view must give its session, and a minute outside must not. A minute that two
                // views claimed would fail in one of them.
                const std::pair<qint64, LiveSession> views[] = {{0, LiveSession::PreMarket},
                                                                {1, LiveSession::Regular},
                                                                {2, LiveSession::AfterHours},
                                                                {3, LiveSession::Overnight}};
                for (const auto& [view, expected] : views) {
                    KLineCommon::SessionRules rules;
                    rules.usTimeType = view;
                    rules.supportBeforeAfter = true;
                    const auto day = KLineCommon::tradingDay(2, 0, rules);
                    ASSERT_TRUE(day);
                    EXPECT_EQ(session == expected, KLineCommon::isInTradingDay(*day, h, mi))
                        << "US view " << view << " at " << h << ":" << mi << " on "
                        << date.toString(Qt::ISODate).toStdString();
                }
            }
        }
    }
}

} // namespace
