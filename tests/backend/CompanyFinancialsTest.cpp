// One account of a company's results behind every answer that carries one: the basic quote's
// earnings per share (TTM), the financial summary's income statements (10076) and the quarterly
// results of the information marks. They agree with each other, and none of them moves with the
// live price.
#include "backend/BackendServer.h"
#include "backend/market/BasicQuoteFields.h"
#include "backend/market/CompanyFinancials.h"
#include "backend/market/InfoMineData.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/basic_data.pb.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/envelope.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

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
    double epsOfTheBasicQuote(const SimSecurity& sec)
    {
        HqBasicDataVo vo;
        PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
        fillBasicQuoteFields(sec, *live()->quote(sec.code), &history, *live(), &vo);
        return QString::fromStdString(vo.perprofit()).toDouble();
    }
};

} // namespace

TEST_F(CompanyFinancials, EarningsPerShareStatementsAndQuarterlyResultsTellOneStory)
{
    PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    int losses = 0, checked = 0;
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
        losses += eps < 0;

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
