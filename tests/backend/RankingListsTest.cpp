// The back end's ranking lists: order, direction, ties, offset and limit over the simulated market.
#include "backend/member/RankingLists.h"
#include "tests/support/BuildPaths.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/socket/SocketService.h"

#include <gtest/gtest.h>

namespace {
const QString kRankingDataDir = qvtest::backendDataDir();
}

TEST(RankingLists, SortsByKeyAndDirectionWithinOffsetAndLimit)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(kRankingDataDir + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    backend::SocketService sockets;
    backend::RankingLists lists(sockets, market, nullptr);
    // Nothing runs between the constructor and this check, so constructing the lists must itself
    // register a handler for each type.
    for (int type : {10103, 10104, 10024, 10045, 56, 55, 70})
        EXPECT_TRUE(sockets.hasHandler(type)) << type;

    // The pool points into the market's securities and copies none, so the market must outlive it
    // unchanged.
    QList<const backend::SimSecurity*> pool;
    for (const auto& s : market.securities())
        if (s.dataType == u"20000")
            pool.append(&s);
    // The page from offset 10 and the first twenty rows both fit in such a pool.
    ASSERT_GT(pool.size(), 25);
    for (const QString& key : {QStringLiteral("highAndLowLimited"), QStringLiteral("speed"), QStringLiteral("swing"),
                              QStringLiteral("relativeRatio")}) {
        SCOPED_TRACE(key.toStdString());
        const auto desc = lists.ranked(pool, key, QStringLiteral("DESC"), 0, 20);
        // A limit of 0 means no limit, so this call returns the whole pool.
        const auto asc = lists.ranked(pool, key, QStringLiteral("ASC"), 0, 0);
        ASSERT_EQ(desc.size(), 20);
        ASSERT_EQ(asc.size(), pool.size());
        // Equal figures may stand side by side, so neighbours are compared with "or equal".
        for (int i = 1; i < desc.size(); ++i)
            EXPECT_GE(backend::RankingLists::keyValue(lists.figures(*desc[i - 1]), key),
                      backend::RankingLists::keyValue(lists.figures(*desc[i]), key));
        for (int i = 1; i < asc.size(); ++i)
            EXPECT_LE(backend::RankingLists::keyValue(lists.figures(*asc[i - 1]), key),
                      backend::RankingLists::keyValue(lists.figures(*asc[i]), key));
        // A page further on continues the same order.
        const auto page = lists.ranked(pool, key, QStringLiteral("DESC"), 10, 5);
        ASSERT_EQ(page.size(), 5);
        // Pointers are compared, not figures: tied securities must keep the same order from one
        // call to the next.
        EXPECT_EQ(page.first(), desc[10]);
    }
    // An offset equal to the pool's size is already past the last row.
    EXPECT_TRUE(lists.ranked(pool, QStringLiteral("swing"), QStringLiteral("ASC"), pool.size(), 5).isEmpty());
}
