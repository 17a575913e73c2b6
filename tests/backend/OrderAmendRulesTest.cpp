// What the order engine answers to amendments (request 77): whole lots, odd-lot orders within
// one lot, prices on the tick grid on both sides of the Hong Kong band bounds, the order's state
// and owner, each refusal with its message.
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

using namespace backend;

namespace {

class OrderAmendRules : public ::testing::Test {
protected:
    SimulatedMarket market;
    AccountStore accounts;
    std::unique_ptr<OrderEngine> engine;
    const QString member = QStringLiteral("80000001");

    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
        ASSERT_TRUE(accounts.load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error)) << error.toStdString();
        engine = std::make_unique<OrderEngine>(accounts, market);
        engine->setPriceOverride(QStringLiteral("00700.HK"), 300);
    }

    QString place(const char* price, const char* qty, const char* side, const char* type)
    {
        QString id;
        const auto r = engine->place(member, {QStringLiteral("00700.HK"), QString::fromLatin1(price), QString::fromLatin1(qty),
                                              QString::fromLatin1(side), QString::fromLatin1(type), {}, 0},
                                     &id);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return id;
    }
};

} // namespace

TEST_F(OrderAmendRules, LotsOddLotsTicksAndStates)
{
    const QString buy = place("250", "100", "1", "2");
    const QString odd = place("250", "30", "1", "7");
    struct Case {
        const char* which; // "buy" or "odd"
        const char* price;
        const char* qty;
        int code;
        const char* message; // part of the refusal's message
    };
    const Case cases[] = {
        {"buy", "250", "150", OrderEngine::kRejected, "整数倍"},   // not a whole lot
        {"buy", "250.1", "100", OrderEngine::kRejected, "0.2"},     // off the 0.2 grid
        {"buy", "199.9", "100", 0, ""},                             // on the 0.1 grid below 200
        {"buy", "200.1", "100", OrderEngine::kRejected, "0.2"},     // the lower band's step above the bound
        {"buy", "200", "200", 0, ""},
        {"buy", "0", "100", OrderEngine::kRejected, "价格"},
        {"buy", "250", "-100", OrderEngine::kRejected, "数量"},
        {"odd", "250", "99", 0, ""},                                // odd lots stay within one lot
        {"odd", "250", "100", OrderEngine::kRejected, "少于一手"},
        {"odd", "250.2", "40", 0, ""},
    };
    for (const Case& c : cases) {
        const QString id = QString::fromLatin1(c.which) == u"buy" ? buy : odd;
        const auto r = engine->amend(member, id, QString::fromLatin1(c.price), QString::fromLatin1(c.qty));
        EXPECT_EQ(r.code, c.code) << c.which << " " << c.price << " x " << c.qty << ": " << r.message.toStdString();
        if (c.code != 0)
            EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.message))) << r.message.toStdString();
    }
    // Another member's order, and orders no longer open, are refused with their message.
    EXPECT_EQ(engine->amend(QStringLiteral("80000002"), buy, QStringLiteral("250"), QStringLiteral("100")).code,
              OrderEngine::kUnknownOrder);
    ASSERT_TRUE(engine->amend(member, buy, QStringLiteral("300"), QStringLiteral("100")).ok());
    EXPECT_EQ(engine->find(buy)->status, QStringLiteral("8")) << "amended across the market it fills";
    const auto filled = engine->amend(member, buy, QStringLiteral("250"), QStringLiteral("100"));
    EXPECT_EQ(filled.code, OrderEngine::kUnknownOrder);
    EXPECT_FALSE(filled.message.isEmpty());
    ASSERT_TRUE(engine->cancel(member, odd).ok());
    EXPECT_EQ(engine->amend(member, odd, QStringLiteral("250"), QStringLiteral("50")).code, OrderEngine::kUnknownOrder);
}
