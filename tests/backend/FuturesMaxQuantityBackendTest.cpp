// The futures maximum quantities (request 185) give each figure its own meaning: the long
// position a sell closes, the short one a buy closes, and what the free funds open long or short.
#include "core/env/CipherSettings.h"
#include "proto/futures_trade.pb.h"
#include "proto/stock_account.pb.h"
#include "tests/backend/PlatformTradeFixture.h"
#include "tests/support/BackendServerFixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class FuturesMaxQuantity : public qvtest::PlatformTradeFixture {
protected:
    void SetUp() override
    {
        // A Saturday: nothing trades, the prices stand.
        ASSERT_NO_FATAL_FAILURE(
            startServerAt(QDateTime(QDate(2026, 12, 19), QTime(12, 0), QTimeZone::utc()), 1, QStringLiteral("HHImain")));
        ASSERT_NO_FATAL_FAILURE(openTradeSession("sid-fq", "fq_"));
    }

    SpTradeQueryBuySellAmountResponse maxima(const char* code)
    {
        SpTradeQueryMaxBuySellAmountRequest req;
        req.set_stockcode(code);
        const PBResponse out = ask(185, &req);
        EXPECT_EQ(out.responsecode(), 0) << code;
        return payloadOf<SpTradeQueryBuySellAmountResponse>(out);
    }
};

} // namespace

TEST_F(FuturesMaxQuantity, EachFigureIsItsOwn)
{
    SpTradeQueryHoldsListRequest holds;
    holds.set_currencyno("HKD");
    const auto funds = payloadOf<SpTradeQueryHoldsListResponse>(ask(159, &holds)).fundinfo();
    const double free = std::stod(funds.enablebalance());
    ASSERT_GT(free, 0);

    // Member 80000001 holds 2 HHImain long; it has no HSImain. Both are HKD contracts, so the
    // free funds (in HKD) over one contract's initial margin is what either side opens.
    struct Case {
        const char* code;
        qint64 position;
    } cases[] = {{"HHImain", 2}, {"HSImain", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const SpTradeQueryBuySellAmountResponse a = maxima(c.code);
        ASSERT_EQ(a.positionamount(), c.position);
        EXPECT_EQ(a.positionstatus(), c.position > 0 ? 1 : 0);
        const double margin = std::stod(a.initialmargin());
        ASSERT_GT(margin, 0);
        const qint64 opens = qint64(std::floor(free / margin + 1e-6));
        EXPECT_EQ(a.maxsellamount(), c.position) << "a sell closes the long position it has";
        EXPECT_EQ(a.maxshortbuyamount(), 0) << "no short position to close";
        EXPECT_EQ(a.maxshortsellamount(), opens) << "new short contracts from the free funds";
        EXPECT_EQ(a.maxbuyamount(), opens) << "new long contracts from the free funds";
    }
}

TEST_F(FuturesMaxQuantity, EveryHeldCurrencyCountsAtItsRate)
{
    // Member 80000001 holds futures in Hong Kong dollars (HHImain), US dollars (GCmain) and yen
    // (NKmain), and cash in the first two: each has its rate, and the margins count every position.
    SpTradeQueryHoldsListRequest holds;
    holds.set_currencyno("HKD");
    const auto answer = payloadOf<SpTradeQueryHoldsListResponse>(ask(159, &holds));
    ASSERT_EQ(answer.holdslist_size(), 3);
    double margin = 0;
    bool sawYen = false;
    for (const SpHoldsVo& h : answer.holdslist()) {
        SCOPED_TRACE(h.stockcode());
        ASSERT_FALSE(h.ccyrate().empty()) << h.ccy();
        // Nothing carried from the day before, and no price for it.
        EXPECT_EQ(h.lastdayqty(), "0");
        EXPECT_EQ(h.lastdayprice(), "");
        const double rate = std::stod(h.ccyrate());
        ASSERT_GT(rate, 0);
        EXPECT_NEAR(std::stod(h.profitlossbaseccy()), std::stod(h.profitloss()) * rate, 0.011);
        margin += std::abs(std::stod(h.currentqty())) * std::stod(h.lastprice()) * std::stod(h.contractvalue()) * 0.1 * rate;
        if (h.ccy() == "JPY") {
            sawYen = true;
            // By hand: 1 contract of 500 yen a point at its last price, 10 % initial margin, 0.052
            // Hong Kong dollars a yen.
            EXPECT_EQ(h.stockcode(), "NKmain");
            EXPECT_EQ(h.ccyrate(), "0.052");
            const double last = std::stod(h.lastprice());
            EXPECT_NEAR(std::stod(h.profitlossbaseccy()), (last - 33300.0) * 500 * 0.052, 0.011);
        }
    }
    EXPECT_TRUE(sawYen);
    const SpFundInfoVo& funds = answer.fundinfo();
    EXPECT_NEAR(std::stod(funds.imargin()), margin, 0.011);
    EXPECT_NEAR(std::stod(funds.mmargin()), margin * 0.8, 0.011);
    // Cash: 800,000 HKD and 60,000 USD at 7.8.
    EXPECT_NEAR(std::stod(funds.cashbal()), 800000.0 + 60000.0 * 7.8, 0.011);
    EXPECT_EQ(funds.cycratejpy().tohkd(), "0.052000");
    EXPECT_EQ(funds.cycratejpy().tousd(), "0.006667");
    EXPECT_EQ(funds.cycratehkd().tojpy(), "19.230769");
    // Free to open with: the cash and the unrealised P/L less the margins (no order is open).
    EXPECT_NEAR(std::stod(funds.enablebalance()),
                std::max(0.0, std::stod(funds.cashbal()) + std::stod(funds.incomebalance()) - margin), 0.011);
}
