// The back end's answer to a participant's largest positions (10074): the ranking asked for
// decides the five securities and their order, and each carries a daily record over the range.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

using namespace backend;

namespace {

// Asks for the five largest positions of one participant over a year that ends on the day the
// clock stands at. Only the ranking changes between calls, so a difference between two answers
// comes from the ranking.
class CcassTopHoldingsBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
        standClockAt(QDateTime(QDate(2026, 12, 16), QTime(14, 0), QTimeZone("Asia/Hong_Kong")));
    }

    std::optional<BrokerShareholdingTopListResponse> top(int orderBy, int* code = nullptr)
    {
        BrokerShareholdingTopListRequest r;
        r.set_brokercode("C00019");
        r.set_startdate("2025-12-17");
        r.set_enddate("2026-12-16");
        r.set_orderby(orderBy);
        r.set_top(5);
        r.set_datatype("10000");
        return qvtest::askQuoteHandler<BrokerShareholdingTopListResponse>(*server, BrokerShareholdingTopListRequestMsgType,
                                                                          r, code);
    }
};

// Reads the ranked figure from the last daily record, which is the newest because the records run
// oldest first. The record list must not be empty, or the index would be -1. Ranking 1 reads the
// holding percentage, 2 the stake and any other number the market value.
double lastValue(const TopShareholding& t, int orderBy)
{
    const TopShareholdingDetail& d = t.detail(t.detail_size() - 1);
    const std::string& text = orderBy == 1 ? d.holdingpercent() : orderBy == 2 ? d.stake() : d.marketvalue();
    return QString::fromStdString(text).toDouble();
}

} // namespace

// Checks order, dates and codes for each ranking, and keeps the code lists so that the rankings
// can be compared with one another at the end.
TEST_F(CcassTopHoldingsBackend, EachRankingOrdersTheFiveByItsOwnValue)
{
    QList<QStringList> codesByRanking;
    for (int orderBy : {1, 2, 3}) {
        SCOPED_TRACE(orderBy);
        const auto answer = top(orderBy);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->shareholding_size(), 5);
        QStringList codes;
        // Larger than any real figure, so the first row passes the comparison and sets the bound
        // for the second.
        double previous = 1e300;
        for (const TopShareholding& t : answer->shareholding()) {
            // An ASSERT, because the first and last records are read by index below and by
            // lastValue.
            ASSERT_GT(t.detail_size(), 100) << "a year of trading days";
            EXPECT_EQ(t.sharecode().size(), 5u) << "bare codes";
            EXPECT_LE(t.detail(0).tradedate(), t.detail(t.detail_size() - 1).tradedate()) << "oldest first";
            // Dates are compared as texts, which gives the order of the days because year, month
            // and day come in that order with fixed widths.
            EXPECT_GE(t.detail(0).tradedate(), "2025-12-17");
            EXPECT_LE(t.detail(t.detail_size() - 1).tradedate(), "2026-12-16");
            const double value = lastValue(t, orderBy);
            EXPECT_LE(value, previous);
            previous = value;
            codes.append(QString::fromStdString(t.sharecode()));
        }
        codesByRanking.append(codes);
    }
    // A ratio ranking is not the value ranking: at least one ranking picks other securities or
    // another order.
    EXPECT_TRUE(codesByRanking.at(0) != codesByRanking.at(2) || codesByRanking.at(1) != codesByRanking.at(2));
}

// The range is the same as in the accepted requests, so the unknown code is what causes the
// refusal. The answer itself is ignored and only the response code is checked.
TEST_F(CcassTopHoldingsBackend, AnUnknownParticipantIsRefused)
{
    BrokerShareholdingTopListRequest r;
    r.set_brokercode("X99999");
    r.set_startdate("2025-12-17");
    r.set_enddate("2026-12-16");
    int code = 0;
    qvtest::askQuoteHandler<BrokerShareholdingTopListResponse>(*server, BrokerShareholdingTopListRequestMsgType, r, &code);
    EXPECT_NE(code, 0);
}
