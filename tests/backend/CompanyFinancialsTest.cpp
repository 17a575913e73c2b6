// One account of a company's results behind every answer that carries one: the basic quote's
// earnings per share (TTM), P/E, P/B and dividend yield, the financial summary's statements
// (10076) and the quarterly results of the information marks. They agree with each other, the
// equity grows by the profit the company keeps, and none of the reported figures moves with the
// live price (the quote's ratios are the live price over them).
#include "backend/BackendServer.h"
#include "backend/market/BasicQuoteFields.h"
#include "backend/market/CompanyFinancials.h"
#include "backend/market/InfoMineData.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/market/UniverseGenerator.h"
#include "proto/basic_data.pb.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/envelope.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QJsonArray>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

using namespace backend;

namespace {

class CompanyFinancials : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
        standClockAt(QDateTime(QDate(2026, 12, 29), QTime(10, 30), QTimeZone("Asia/Hong_Kong")));
    }
    HqFinanceResponse statements(const QString& code)
    {
        HqPublicQueryFinanceRequest req;
        req.set_securitycode(code.toStdString());
        int status = -1;
        const auto answer = qvtest::askQuoteHandlerAs<HqFinanceResponse>(*server, HqPublicQueryFinanceRequestMsgType,
                                                                         req, "w-finance", &status);
        EXPECT_EQ(status, 0);
        return answer;
    }
    HqBasicDataVo basicQuote(const SimSecurity& sec)
    {
        HqBasicDataVo vo;
        PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
        fillBasicQuoteFields(sec, *live()->quote(sec.code), &history, *live(), &vo);
        return vo;
    }
    double epsOfTheBasicQuote(const SimSecurity& sec) { return QString::fromStdString(basicQuote(sec).perprofit()).toDouble(); }
};

} // namespace

TEST_F(CompanyFinancials, EarningsPerShareStatementsAndQuarterlyResultsTellOneStory)
{
    PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    int checked = 0;
    for (const SimSecurity& sec : server->market().securities()) {
        if (!(sec.dataType == u"10000" || sec.dataType == u"20000" || sec.dataType == u"30000") || !live()->quote(sec.code))
            continue;
        // Companies listed before the five years the statements cover and the quarters the marks
        // read (a recent listing reports only what it published since its listing).
        const marketlists::CompanyFigures c = marketlists::companyFigures(*server, sec);
        if (QDate::fromString(c.listingDate, QStringLiteral("yyyyMMdd")) > QDate(2021, 1, 1))
            continue;
        SCOPED_TRACE(sec.code.toStdString());
        const double eps = epsOfTheBasicQuote(sec);
        // The basic quote's earnings are the reference price over the lists' P/E, of its sign.
        EXPECT_NEAR(eps, sec.lastClose / c.peTtm, 0.0006 + std::fabs(eps) * 1e-3);

        // The last four quarters published add up to those earnings.
        const QJsonArray reports = infoMinesOf(history, sec, QDate(2025, 9, 1), QDate(2026, 12, 29))
                                       .value(u"finreportDTOList").toArray();
        ASSERT_GE(reports.size(), 4);
        double fourQuarters = 0;
        for (qsizetype i = reports.size() - 4; i < reports.size(); ++i)
            fourQuarters += reports[i].toObject().value(u"eps").toString().toDouble();
        EXPECT_EQ(reports.last().toObject().value(u"quarterEnd").toString(), u"20260930");
        EXPECT_NEAR(fourQuarters, eps, std::fabs(eps) * 0.12 + 0.02);

        // The last financial year's profit is near them, of the same sign; revenue moves from
        // year to year as a business does, not by half.
        const HqFinanceResponse s = statements(sec.code);
        ASSERT_EQ(s.zhsy_size(), 5);
        EXPECT_EQ(s.zhsy(0).date(), "2025-12-31");
        const double rate = s.zhsy(0).currency() == "RMB" ? 0.92 : 1.0;
        const double lastYear = QString::fromStdString(s.zhsy(0).profit()).toDouble() / rate / c.shares;
        EXPECT_GT(lastYear * eps, 0) << "a profit and a loss";
        EXPECT_NEAR(lastYear, eps, std::fabs(eps) * 0.3);
        for (int k = 1; k < 5; ++k) {
            const double later = QString::fromStdString(s.zhsy(k - 1).income()).toDouble();
            const double earlier = QString::fromStdString(s.zhsy(k).income()).toDouble();
            EXPECT_GT(later / earlier, 0.75) << s.zhsy(k).date();
            EXPECT_LT(later / earlier, 1.45) << s.zhsy(k).date();
        }
        if (++checked == 40)
            break;
    }
    EXPECT_EQ(checked, 40);
}

TEST_F(CompanyFinancials, TheStatementsAndTheEarningsStayWhileThePriceMoves)
{
    const SimSecurity* sec = server->market().find(QStringLiteral("00700.HK"));
    ASSERT_TRUE(sec);
    const std::string before = statements(sec->code).SerializeAsString();
    const double eps = epsOfTheBasicQuote(*sec);
    const double price = live()->quote(sec->code)->last;
    // Later in the day, at the first of a few moments where the price stands elsewhere (a walk
    // may come back to a price).
    for (const QTime at : {QTime(14, 45), QTime(15, 0), QTime(15, 15)}) {
        standClockAt(QDateTime(QDate(2026, 12, 29), at, QTimeZone("Asia/Hong_Kong")));
        if (live()->quote(sec->code)->last != price)
            break;
    }
    ASSERT_NE(live()->quote(sec->code)->last, price) << "the market traded";
    EXPECT_EQ(statements(sec->code).SerializeAsString(), before);
    EXPECT_EQ(epsOfTheBasicQuote(*sec), eps);
}

// 00700 worked by hand. The universe lists it at 368.20 with 11,495,499,000 shares; its P/E (TTM)
// is 38.43 and its dividend yield 2.08 %, so:
//   profit of the last twelve months  368.20 x 11,495,499,000 / 38.43 = 110,139,025,027 (1,101.4亿)
//   earnings per share                368.20 / 38.43 = 9.581
//   payout                            2.08 % x 38.43 = 79.93 % of the profit (at most 80 %)
//   dividends per share               2.08 % x 368.20 = 7.659 = 79.93 % of 9.581
//   P/B (MRQ) 3.39: latest equity     368.20 x 11,495,499,000 / 3.3917 = 1,247,923 million (12,479亿)
// and the financial summary's 2025 equity is its 2024 equity plus 2025's profit less its dividends.
TEST_F(CompanyFinancials, TheQuotesRatiosComeOfTheStatementsOf00700)
{
    const SimSecurity* sec = server->market().find(QStringLiteral("00700.HK"));
    ASSERT_TRUE(sec);
    const QDate today(2026, 12, 29);
    EXPECT_DOUBLE_EQ(sec->lastClose, 368.2);
    const marketlists::CompanyFigures c = marketlists::companyFigures(*sec);
    EXPECT_DOUBLE_EQ(c.shares, 11495499000.0);
    EXPECT_DOUBLE_EQ(c.peTtm, 38.43);
    EXPECT_DOUBLE_EQ(c.dividendRatio, 2.08);
    EXPECT_NEAR(financials::ttmProfit(*sec), 110139025027.0, 1.0);
    EXPECT_NEAR(financials::payoutRatio(*sec), 0.799344, 1e-6);
    EXPECT_NEAR(financials::dividendsPerShareTtm(*sec), 7.65856, 1e-5);
    EXPECT_NEAR(financials::latestEquity(*sec), 1247923.48e6, 0.01e6);

    // The basic quote at the reference price: the lists' P/E 38.43, P/B 3.39 (the market value
    // over that equity) and yield 2.08 %.
    ASSERT_TRUE(live()->tradeAt(sec->code, 368.2));
    HqBasicDataVo vo = basicQuote(*sec);
    EXPECT_EQ(vo.pettm(), "38.43");
    EXPECT_EQ(vo.pbnew(), "3.39");
    EXPECT_EQ(vo.dividendratiottm(), "2.08%");
    EXPECT_EQ(vo.perprofit(), "9.581");
    EXPECT_NEAR(QString::fromStdString(vo.totalmarketcap()).toDouble(), 368.2 * 11495499000.0, 1.0);
    // A tenth higher, at 405.00, the same reported figures: the quote's ratios are at its price,
    //   P/E  405.00 x 11,495,499,000 / 110,139,025,027 = 42.27 (= 405.00 / 9.581)
    //   P/B  405.00 x 11,495,499,000 / 1,247,923.48 million = 3.73
    //   yield  7.65856 / 405.00 = 1.89 %
    // while the earnings per share stand.
    ASSERT_TRUE(live()->tradeAt(sec->code, 405.0));
    ASSERT_EQ(live()->quote(sec->code)->last, 405.0);
    vo = basicQuote(*sec);
    EXPECT_EQ(vo.pettm(), "42.27");
    EXPECT_EQ(vo.pe(), "42.27");
    EXPECT_EQ(vo.pbnew(), "3.73");
    EXPECT_EQ(vo.pb(), "3.73");
    EXPECT_EQ(vo.dividendratiottm(), "1.89%");
    EXPECT_EQ(vo.dividendratio(), "1.89%");
    EXPECT_EQ(vo.perprofit(), "9.581");

    // The financial summary: equity is assets less liabilities, below the assets, and grows by
    // what the year kept.
    const HqFinanceResponse s = statements(sec->code);
    ASSERT_EQ(s.zcfz_size(), 5);
    ASSERT_EQ(s.zcfz(0).date(), "2025-12-31");
    ASSERT_EQ(s.zcfz(1).date(), "2024-12-31");
    const double rate = s.zcfz(0).currency() == "RMB" ? 0.92 : 1.0;
    const auto equityOf = [&](int i) {
        return (std::stod(s.zcfz(i).assets()) - std::stod(s.zcfz(i).liability())) / rate;
    };
    const financials::Period y2025 = financials::year(*sec, 2025, today);
    EXPECT_NEAR(equityOf(0) - equityOf(1), std::stod(s.zhsy(0).profit()) / rate - y2025.dividends, 4.0);
    EXPECT_GT(y2025.profit, 0);
    EXPECT_NEAR(y2025.dividends, 0.799344 * y2025.profit, 1.0);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(s.zcfz(i).date());
        EXPECT_GT(equityOf(i), 0);
        EXPECT_GT(std::stod(s.zcfz(i).assets()), 1.5 * equityOf(i) * rate);
    }
    // Between the last year-end and the latest quarter (2026-09-30) the equity grew by the three
    // quarters' kept profit, to the equity the P/B stands for.
    double kept = 0;
    for (const QDate end : {QDate(2026, 3, 31), QDate(2026, 6, 30), QDate(2026, 9, 30)}) {
        const financials::Period q = financials::quarter(*sec, end, today);
        kept += q.profit - q.dividends;
    }
    EXPECT_NEAR(equityOf(0) + kept, financials::latestEquity(*sec), 4.0);
}

// Over every company of the full market: the P/B is the reference market value over the equity
// of the latest quarter, the yield its dividends per share over the price, the payout between
// none and 80 % of a profit (none of a loss), the last four quarters add up to the TTM profit,
// and from year to year the equity grows by the profit less the dividends, below the assets.
TEST(CompanyFinancialsFull, EveryCompanysRatiosStatementsAndDividendsFollowFromOneAnother)
{
    SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    ASSERT_TRUE(growToFullUniverse(market, &error)) << error.toStdString();
    const QDate today(2026, 12, 29);
    const QDate latest = financials::lastReportedQuarter(today);
    ASSERT_EQ(latest, QDate(2026, 9, 30));
    int companies = 0, payers = 0, losses = 0;
    for (const SimSecurity& s : market.securities()) {
        const bool company = s.dataType.endsWith(u"0000") || s.dataType == u"30000" || s.dataType == u"20000";
        if (!company || financials::ttmProfit(s) == 0)
            continue;
        ++companies;
        SCOPED_TRACE(s.code.toStdString());
        const marketlists::CompanyFigures c = marketlists::companyFigures(s);
        const double equity = financials::latestEquity(s);
        const double marketValue = s.lastClose * c.shares;
        ASSERT_GT(equity, 0);
        ASSERT_NEAR(marketValue / equity, c.pb, c.pb * 1e-9);
        ASSERT_GE(c.pb, 0.2);
        ASSERT_LE(c.pb, 12);
        ASSERT_NEAR(financials::equityAt(s, latest, today), equity, equity * 1e-9);
        const double payout = financials::payoutRatio(s);
        ASSERT_GE(payout, 0);
        ASSERT_LE(payout, 0.8 + 1e-9);
        ASSERT_NEAR(financials::dividendsPerShareTtm(s) / s.lastClose * 100, c.dividendRatio, 1e-9);
        payers += payout > 0;
        losses += c.peTtm < 0;
        if (c.peTtm < 0)
            ASSERT_EQ(c.dividendRatio, 0);
        double fourQuarters = 0;
        for (QDate end = latest; end > latest.addYears(-1); end = QDate(end.year(), end.month(), 1).addDays(-1).addMonths(-2)) {
            end = QDate(end.year(), end.month(), end.daysInMonth());
            fourQuarters += financials::quarter(s, end, today).profit;
        }
        ASSERT_NEAR(fourQuarters, financials::ttmProfit(s), std::fabs(financials::ttmProfit(s)) * 1e-9);
        financials::BalanceSheet before = financials::balanceSheet(s, 2020, today);
        for (int year = 2021; year <= 2025; ++year) {
            const financials::BalanceSheet b = financials::balanceSheet(s, year, today);
            const financials::Period p = financials::year(s, year, today);
            ASSERT_GT(b.equity, 0) << year;
            ASSERT_GT(b.assets, b.equity) << year;
            ASSERT_NEAR(b.assets - b.liabilities, b.equity, b.assets * 1e-9) << year;
            ASSERT_NEAR(b.equity - before.equity, p.profit - p.dividends, b.equity * 1e-9) << year;
            ASSERT_NEAR(p.dividends, payout * std::max(0.0, p.profit), std::fabs(p.profit) * 1e-9) << year;
            ASSERT_GT(p.revenue, 0) << year;
            before = b;
        }
    }
    EXPECT_GT(companies, 5000);
    EXPECT_GT(payers, companies / 2);
    EXPECT_GT(losses, 0);
}

// A company making a loss, worked by hand: 02388 is listed at 21.30 with 5,841,268,000 shares, a
// P/E (TTM) of -16.25 and a P/B of 2.34, so a loss of 21.30 x 5,841,268,000 / 16.25 = 7,656.6
// million over the twelve months (1.3108 a share), an equity of 53,204.8 million and no dividend.
// At 23.45 (a tenth up) its quote's P/E is 23.45 / -1.3108 = -17.89 and its P/B
// 23.45 x 5,841,268,000 / 53,204.8 million = 2.57.
TEST_F(CompanyFinancials, ALossMakersQuoteRatiosAreAtItsPriceToo)
{
    const SimSecurity* sec = server->market().find(QStringLiteral("02388.HK"));
    ASSERT_TRUE(sec);
    EXPECT_DOUBLE_EQ(sec->lastClose, 21.3);
    EXPECT_DOUBLE_EQ(marketlists::companyFigures(*sec).peTtm, -16.25);
    EXPECT_NEAR(financials::ttmProfit(*sec), -7656.554e6, 0.001e6);
    EXPECT_NEAR(financials::latestEquity(*sec), 53204.804e6, 0.001e6);
    ASSERT_TRUE(live()->tradeAt(sec->code, 23.45));
    const HqBasicDataVo vo = basicQuote(*sec);
    EXPECT_EQ(vo.pettm(), "-17.89");
    EXPECT_EQ(vo.pbnew(), "2.57");
    EXPECT_EQ(vo.dividendratiottm(), "0.00%");
    EXPECT_EQ(vo.perprofit(), "-1.311");
}
