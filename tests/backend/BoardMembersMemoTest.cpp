// The constituents of the boards, made once per universe for every board of a type: the same
// stocks, in universe order, as the rule gives one stock and one board at a time (a security
// outside the universe, such as a copy, is still placed by the rule), and made anew when the
// universe grows.
#include "tests/support/BuildPaths.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/UniverseGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>

using backend::SimSecurity;

namespace {

// Every board of every kind against every `step`-th stock of its market, each asked as the copy
// the rule places.
void expectTheRuleOf(backend::SimulatedMarket& market, int step)
{
    int boards = 0, members = 0;
    for (const SimSecurity& board : market.securities()) {
        if (backend::boardKindOf(board.dataType) == 0)
            continue;
        ++boards;
        const QList<const SimSecurity*> kept = backend::marketlists::boardMembers(market, board);
        EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(), std::less<const SimSecurity*>())) << board.code.toStdString();
        const QString stockType = board.dataType.left(1) + QStringLiteral("0000");
        const QList<const SimSecurity*>& stocks = market.ofType(stockType);
        for (qsizetype k = 0; k < stocks.size(); k += step) {
            const SimSecurity* stock = stocks.at(k);
            const SimSecurity copy = *stock;
            const bool byRule = backend::marketlists::isInBoard(market, copy, board);
            EXPECT_EQ(byRule, kept.contains(stock)) << board.code.toStdString() << " " << stock->code.toStdString();
            EXPECT_EQ(byRule, backend::marketlists::isInBoard(market, *stock, board))
                << board.code.toStdString() << " " << stock->code.toStdString();
            members += byRule ? 1 : 0;
        }
    }
    EXPECT_GT(boards, 10);
    EXPECT_GT(members, boards);
}

} // namespace

TEST(BoardMembersMemo, TheKeptConstituentsAreTheRulesInTheSmallAndTheFullUniverse)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    expectTheRuleOf(market, 1);
    const QString hkIndustry = market.ofType(QStringLiteral("10006")).constFirst()->code;
    const qsizetype before = backend::marketlists::boardMembers(market, *market.find(hkIndustry)).size();
    // The universe grows (its securities move): the boards hold the new stocks too.
    ASSERT_TRUE(backend::growToFullUniverse(market, &error)) << error.toStdString();
    EXPECT_GT(backend::marketlists::boardMembers(market, *market.find(hkIndustry)).size(), before);
    expectTheRuleOf(market, 29);
}
