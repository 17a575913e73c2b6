// The demo accounts' seeded past ties to their opening positions: replaying every seeded fill of a
// member with the engine's own position rule gives each security's opening quantity and average
// cost (0 for what is not held), a long holding never goes below 0 on the way, and a member has a
// past only in the markets it has an account in.
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/trade/SeededHistory.h"
#include "tests/support/BuildPaths.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>

using namespace backend;

TEST(SeededHistoryTie, EveryMembersSeededFillsSumToItsOpeningPositions)
{
    SimulatedMarket market;
    AccountStore accounts;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    ASSERT_TRUE(accounts.load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error)) << error.toStdString();
    OrderEngine engine(accounts, market);
    // Two moments: a Wednesday noon in Hong Kong and a Monday before the opening.
    const QDateTime moments[] = {QDateTime(QDate(2026, 12, 16), QTime(12, 30), QTimeZone("Asia/Shanghai")),
                                 QDateTime(QDate(2027, 3, 1), QTime(8, 0), QTimeZone("Asia/Shanghai"))};
    for (const QDateTime& now : moments) {
        for (const SimAccount& account : accounts.accounts()) {
            SCOPED_TRACE(account.memberId.toStdString() + " at " + now.toString(Qt::ISODate).toStdString());
            QList<SimOrder> past = seededhistory::seededPast(account, market, now);
            std::stable_sort(past.begin(), past.end(), [](const SimOrder& a, const SimOrder& b) { return a.created < b.created; });
            QHash<QString, SimPosition> replayed;
            int fills = 0;
            for (const SimOrder& o : past) {
                ASSERT_LE(o.created, now);
                const SimSecurity* sec = market.find(o.code);
                ASSERT_TRUE(sec) << o.code.toStdString();
                // Only markets the member has an account in, futures only with a futures account.
                if (o.exchangeType == u"F")
                    EXPECT_TRUE(account.hasFuturesAccount()) << o.orderId.toStdString();
                else
                    EXPECT_TRUE(account.stockAccounts.contains(o.exchangeType)) << o.orderId.toStdString();
                EXPECT_EQ(o.filled > 0, o.status == u"8" || o.status == u"5") << o.orderId.toStdString();
                if (o.filled <= 0)
                    continue;
                ++fills;
                SimPosition& p = replayed[o.code];
                p.code = o.code;
                const double price = o.filledBalance / double(o.filled);
                const qint64 before = p.quantity;
                engine.applyDeal(p, sec->market, o.isBuy() ? o.filled : -o.filled, price, o.multiplier);
                // Sells never reach past what was held, and short positions only open by short sales.
                if (o.side == u"2" && o.exchangeType != u"F")
                    EXPECT_GE(p.quantity, 0) << o.orderId.toStdString() << " from " << before;
            }
            for (const SimPosition& held : account.positions) {
                SCOPED_TRACE(held.code.toStdString());
                ASSERT_TRUE(replayed.contains(held.code)) << "a holding without its history";
                EXPECT_EQ(replayed.value(held.code).quantity, held.quantity);
                EXPECT_NEAR(replayed.value(held.code).costPrice, held.costPrice, 1e-9);
            }
            for (auto it = replayed.cbegin(); it != replayed.cend(); ++it) {
                const SimPosition* held = nullptr;
                for (const SimPosition& p : account.positions)
                    if (p.code == it.key())
                        held = &p;
                if (!held)
                    EXPECT_EQ(it->quantity, 0) << it.key().toStdString() << " traded but not held";
            }
            // Members with an account still show a past of real size.
            if (!account.stockAccounts.isEmpty())
                EXPECT_GT(fills, 40);
            else
                EXPECT_TRUE(past.isEmpty());
        }
    }
}
