// The seeded balance sheets follow a firm's plausible path: total assets grow with the business
// (never several times one year's and a fraction the next), liabilities a steady share of them,
// for every company of the full universe and as the financial summary (10076) serves them.
#include "backend/market/CompanyFinancials.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/UniverseGenerator.h"
#include "proto/capital_flow_finance.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// The widest move of a year's total assets against the year before that a firm's path allows.
constexpr double kMostBalanceGrowth = 1.8;

bool reportsFigures(const backend::SimSecurity& s)
{
    return s.dataType.endsWith(u"0000") || s.dataType == u"30000" || s.dataType == u"20000";
}

class BalanceSheetPath : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServerAt(QDateTime(QDate(2026, 12, 29), QTime(10, 0), QTimeZone("Asia/Hong_Kong")),
                                              0.0001, QStringLiteral("00700.HK")));
    }
};

} // namespace

TEST(BalanceSheetPathFull, NoSeededBalanceSheetJumpsYearToYearAcrossTheFullUniverse)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    ASSERT_TRUE(backend::growToFullUniverse(market, &error)) << error.toStdString();
    const QDate today(2026, 12, 29);
    int companies = 0;
    for (const backend::SimSecurity& s : market.securities()) {
        if (!reportsFigures(s) || backend::financials::ttmProfit(s) == 0)
            continue;
        ++companies;
        double before = 0;
        for (int year = 2021; year <= 2025; ++year) {
            const backend::financials::BalanceSheet b = backend::financials::balanceSheet(s, year, today);
            ASSERT_GT(b.assets, 0) << s.code.toStdString() << " " << year;
            ASSERT_GT(b.liabilities, 0) << s.code.toStdString() << " " << year;
            ASSERT_LT(b.liabilities, b.assets) << s.code.toStdString() << " " << year;
            if (before > 0) {
                const double growth = b.assets / before;
                ASSERT_LT(growth, kMostBalanceGrowth) << s.code.toStdString() << " " << year;
                ASSERT_GT(growth, 1 / kMostBalanceGrowth) << s.code.toStdString() << " " << year;
            }
            before = b.assets;
        }
    }
    EXPECT_GT(companies, 5000);
}

TEST_F(BalanceSheetPath, TheFinancialSummarysBalanceSheetsGrowWithTheBusiness)
{
    int checked = 0;
    for (const backend::SimSecurity& s : server->market().securities()) {
        if (!reportsFigures(s))
            continue;
        HqPublicQueryFinanceRequest req;
        req.set_securitycode(s.code.toStdString());
        req.set_datatype(s.dataType.toStdString());
        const std::optional<HqFinanceResponse> answer = qvtest::askQuoteHandler<HqFinanceResponse>(*server, 10076, req);
        ASSERT_TRUE(answer) << s.code.toStdString();
        // Newest first: each year against the one after it.
        for (int i = 0; i + 1 < answer->zcfz_size(); ++i) {
            SCOPED_TRACE(s.code.toStdString() + " " + answer->zcfz(i).date());
            const double later = std::stod(answer->zcfz(i).assets());
            const double earlier = std::stod(answer->zcfz(i + 1).assets());
            ASSERT_GT(earlier, 0);
            EXPECT_LT(later / earlier, kMostBalanceGrowth);
            EXPECT_GT(later / earlier, 1 / kMostBalanceGrowth);
            // Assets of a plausible size beside the year's revenue.
            const double revenue = std::stod(answer->zhsy(i).income());
            EXPECT_GT(later / revenue, 1.0);
            EXPECT_LT(later / revenue, 5.0);
        }
        ++checked;
    }
    EXPECT_GT(checked, 20);
}
