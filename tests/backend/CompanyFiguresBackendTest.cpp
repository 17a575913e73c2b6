// A company's valuation figures are one figure wherever a security is shown: the market lists'
// detail rows and the screener give the same P/E, P/B and dividend yield, the basic quote those at
// its live price over the same reported figures, and the P/Es are those of traded companies
// (losses or 5 to 45 times earnings).
#include "backend/BackendServer.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/StockScreener.h"
#include "proto/basic_data.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

using namespace backend;

namespace {

class CompanyFiguresBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
        standClockAt(QDateTime(QDate(2026, 12, 16), QTime(14, 0), QTimeZone("Asia/Hong_Kong")));
    }
};

double number(const std::string& text)
{
    return QString::fromStdString(text).remove(u'%').toDouble();
}

} // namespace

TEST_F(CompanyFiguresBackend, PeAndDividendAreOneFigureOnEveryAnswer)
{
    int stocks = 0, losses = 0, paying = 0;
    for (const SimSecurity& sec : server->market().securities()) {
        if (sec.dataType != u"10000" || sec.subType == u"RIGHTS" || sec.coming)
            continue;
        SCOPED_TRACE(sec.code.toStdString());
        ++stocks;
        const marketlists::CompanyFigures company = marketlists::companyFigures(sec);

        HqBasicDataQueryBasicRequest basicReq;
        basicReq.set_securitycode(sec.code.toStdString());
        const auto basic = qvtest::askQuoteHandler<HqQueryBasicResponse>(*server, HqBasicDataQueryBasicRequestMsgType, basicReq);
        HqRealTimeQueryDetailListRequest listReq;
        listReq.set_securitycodes(
            QStringLiteral(R"([{"securityCode":"%1","dataType":"10000"}])").arg(sec.code).toStdString());
        const auto rows = qvtest::askQuoteHandler<HqRealTimeQueryDetailListResponse>(
            *server, HqRealTimeQueryDetailListRequestMsgType, listReq);
        ASSERT_TRUE(basic && rows && rows->hqhkdetailvo_size() == 1);
        const HqBasicDetailVo& row = rows->hqhkdetailvo(0).hqbasicdetailvo();
        const screener::Subject subject = screener::subjectOf(*server, nullptr, sec, {});

        // The lists' figures are at the reference close; the basic quote's at the live price,
        // over the same reported earnings, equity and dividends.
        const double last = live()->quote(sec.code)->last;
        const double moved = last / sec.lastClose;
        EXPECT_NEAR(number(basic->data().pettm()), company.peTtm * moved, 0.005 + 1e-9);
        EXPECT_DOUBLE_EQ(number(row.pettm()), company.peTtm);
        EXPECT_DOUBLE_EQ(subject.values.value(QStringLiteral("peTTM")), company.peTtm);
        EXPECT_TRUE((company.peTtm <= -2 && company.peTtm >= -22) || (company.peTtm >= 5 && company.peTtm <= 45))
            << company.peTtm;
        losses += company.peTtm < 0;
        // The P/B too, which the valuation chart's bars are worked out to give at the reference close.
        EXPECT_NEAR(number(basic->data().pbnew()), company.pb * moved, 0.005 + 1e-9);
        EXPECT_DOUBLE_EQ(number(row.pbnew()), std::round(company.pb * 100) / 100);

        // Shares in issue and in float are the company's figures on the quote too.
        EXPECT_EQ(basic->data().totshr(), QString::number(sec.sharesIssued).toStdString());
        EXPECT_EQ(basic->data().issueshr(), QString::number(std::llround(company.floatShares)).toStdString());

        EXPECT_FALSE(row.dividendratio().empty());
        EXPECT_DOUBLE_EQ(number(row.dividendratio()), company.dividendRatio);
        EXPECT_NEAR(number(basic->data().dividendratio()), company.dividendRatio / moved, 0.005 + 1e-9);
        EXPECT_DOUBLE_EQ(subject.values.value(QStringLiteral("dividendRatio")), company.dividendRatio);
        EXPECT_GE(company.dividendRatio, 0);
        EXPECT_LE(company.dividendRatio, 8);
        paying += company.dividendRatio >= 3;
    }
    ASSERT_GT(stocks, 20);
    EXPECT_LT(losses, stocks / 4) << "most companies make a profit";
    EXPECT_GT(paying, 0) << "a yield of 3 % or more is there to be screened for";
}

TEST_F(CompanyFiguresBackend, UsFirmsAreWorthWhatARealMarketsAre)
{
    // The largest a few trillion dollars at most, a long tail of tens of billions and less; the
    // quote's market value is the shares in issue at the price, and a day's volume a percent or
    // so of them.
    std::vector<double> values;
    for (const SimSecurity& sec : server->market().securities()) {
        if (sec.market != 2 || sec.dataType != u"20000" || sec.coming)
            continue;
        SCOPED_TRACE(sec.code.toStdString());
        ASSERT_GT(sec.sharesIssued, 0);
        const double value = double(sec.sharesIssued) * sec.lastClose;
        values.push_back(value);
        EXPECT_LE(value, 3.6e12);
        EXPECT_LT(double(sec.avgVolume) / double(sec.sharesIssued), 0.07) << "turns over too much of itself a day";
        HqBasicDataQueryBasicRequest req;
        req.set_securitycode(sec.code.toStdString());
        const auto basic = qvtest::askQuoteHandler<HqQueryBasicResponse>(*server, HqBasicDataQueryBasicRequestMsgType, req);
        ASSERT_TRUE(basic);
        const double last = number(basic->data().lastprice()) > 0 ? number(basic->data().lastprice()) : sec.lastClose;
        EXPECT_NEAR(number(basic->data().totalmarketcap()), double(sec.sharesIssued) * last, value * 1e-6 + 1);
    }
    ASSERT_GT(values.size(), 40u);
    std::sort(values.begin(), values.end(), std::greater<>());
    EXPECT_GE(values.front(), 1e12);
    EXPECT_LT(values[values.size() / 2], 2e11) << "the median firm";
    EXPECT_LT(values.back(), 5e10) << "the tail";
    const SimSecurity* tsla = server->market().find(QStringLiteral("TSLA"));
    ASSERT_TRUE(tsla);
    EXPECT_LT(double(tsla->sharesIssued), 5e9);
}
