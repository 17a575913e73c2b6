// The back end's AH and ADR comparison lists (10053, 10061): market values written as the
// terminal writes amounts, so that they read alike in every row and keep to their columns.
#include "backend/BackendServer.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class ComparisonListsBackend : public qvtest::BackendServerFixture {};

// Four significant figures before the unit, or a whole number from a thousand on.
::testing::AssertionResult isFourFigureAmount(const std::string& raw)
{
    const QString text = QString::fromStdString(raw);
    static const QRegularExpression shape(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(亿|万)$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return ::testing::AssertionFailure() << raw << " is no amount with a unit";
    const QString whole = m.captured(1), decimals = m.captured(2);
    const bool ok = whole.toInt() >= 1000 ? decimals.isEmpty() : whole.size() + decimals.size() == 4 && whole.toInt() > 0;
    if (!ok)
        return ::testing::AssertionFailure() << raw << " has not four significant figures";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(ComparisonListsBackend, MarketValuesHaveFourSignificantFigures)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    HqQueryAhkListRequest ah;
    ah.set_offset("0");
    ah.set_limit("100");
    const auto ahRows = qvtest::askQuoteHandler<HqQueryAhkListResponse>(*server, HqQueryAhkListRequestMsgType, ah);
    ASSERT_TRUE(ahRows);
    ASSERT_GE(ahRows->data_size(), 5);
    for (const auto& vo : ahRows->data()) {
        SCOPED_TRACE(vo.hksecuritycode());
        EXPECT_TRUE(isFourFigureAmount(vo.totalmarketcap()));
    }
    HqPublicQueryAdrRankRequest adr;
    adr.set_offset("0");
    adr.set_limit("100");
    const auto adrRows =
        qvtest::askQuoteHandler<HqPublicQueryAdrRankResponse>(*server, HqPublicQueryAdrRankRequestMsgType, adr);
    ASSERT_TRUE(adrRows);
    ASSERT_GE(adrRows->data_size(), 5);
    for (const auto& vo : adrRows->data()) {
        SCOPED_TRACE(vo.hksecuritycode());
        EXPECT_TRUE(isFourFigureAmount(vo.hktotalmarketcap()));
    }
}
