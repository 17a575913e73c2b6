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

namespace {

// Every fill of a member in one security, oldest first: the seeded past up to the engine's
// history start, then the engine's own orders.
struct Tied {
    QList<SimOrder> past;
    qint64 pastNet = 0;
    qint64 todayNet = 0;
};

Tied tiedFills(const SimAccount& account, const SimulatedMarket& market, const OrderEngine& engine, const QString& code)
{
    Tied t;
    for (const SimOrder& o : seededhistory::seededPast(account, market, engine.historyStart()))
        if (o.code == code) {
            t.past << o;
            if (o.filled > 0)
                t.pastNet += o.isBuy() ? o.filled : -o.filled;
        }
    std::stable_sort(t.past.begin(), t.past.end(), [](const SimOrder& a, const SimOrder& b) { return a.created < b.created; });
    for (const SimOrder& o : engine.orders())
        if (o.memberId == account.memberId && o.code == code && o.filled > 0)
            t.todayNet += o.isBuy() ? o.filled : -o.filled;
    return t;
}

// An order as its past list row reads: status, side, quantity, fill and price.
std::string rowOf(const SimOrder& o)
{
    return (o.orderId + u' ' + o.status + u' ' + o.side + u' ' + QString::number(o.quantity) + u' '
            + QString::number(o.filled) + u'@' + QString::number(o.price, 'f', 3) + u' ' + o.created.toString(Qt::ISODate))
        .toStdString();
}

} // namespace

// Today's orders never rewrite the past: member 80000001 opened with 1,000 00700 at 320 and sells
// all of them today; member 80000006 opened short 20 AAPL at 190 and covers 5. Before and after,
// their past is the same orders with the same fates (the holding opened whole at its cost by its
// first order, every later one cancelled), and the past's deals plus today's give what is held:
// 1,000 - 1,000 = 0 of 00700, -20 + 5 = -15 of AAPL.
TEST(SeededHistoryTie, TodaysTradesLeaveThePastAsItWasAndAddUpToThePosition)
{
    SimulatedMarket market;
    AccountStore accounts;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    ASSERT_TRUE(accounts.load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error)) << error.toStdString();
    OrderEngine engine(accounts, market);
    struct Case {
        const char* member;
        const char* code;
        const char* side; // "2" sell, "3" buy to cover
        const char* type; // a limit order: Hong Kong's enhanced limit, a US limit
        const char* price;
        qint64 quantity;
        qint64 opening;   // the past's net: the opening position
        double openCost;  // the price the past's first order opened it at
        qint64 after;     // held after today's order
    };
    const Case cases[] = {
        {"80000001", "00700.HK", "2", "2", "368.200", 1000, 1000, 320.0, 0},
        {"80000006", "AAPL", "3", "3", "189.70", 5, -20, 190.0, -15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.code);
        const QString member = QLatin1String(c.member), code = QLatin1String(c.code);
        SimAccount* account = accounts.findByMember(member);
        ASSERT_TRUE(account);
        const Tied before = tiedFills(*account, market, engine, code);
        ASSERT_FALSE(before.past.isEmpty());
        EXPECT_EQ(before.pastNet, c.opening);
        EXPECT_EQ(before.past.first().filled, std::llabs(c.opening));
        EXPECT_DOUBLE_EQ(before.past.first().price, c.openCost);

        QString id;
        const OrderEngine::Result placed = engine.place(
            member, {code, QLatin1String(c.price), QString::number(c.quantity), QLatin1String(c.side), QLatin1String(c.type), {}, 0}, &id);
        ASSERT_TRUE(placed.ok()) << placed.message.toStdString();
        ASSERT_EQ(engine.find(id)->filled, c.quantity);
        ASSERT_EQ(account->position(code) ? account->position(code)->quantity : 0, c.after);

        const Tied after = tiedFills(*account, market, engine, code);
        ASSERT_EQ(after.past.size(), before.past.size());
        for (int i = 0; i < before.past.size(); ++i)
            EXPECT_EQ(rowOf(after.past[i]), rowOf(before.past[i]));
        EXPECT_EQ(after.pastNet, c.opening);
        EXPECT_EQ(after.pastNet + after.todayNet, c.after);
    }
}
