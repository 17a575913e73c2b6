// A company's valuation figures are one figure wherever a security is shown: the market lists'
// detail rows and the basic quote give the P/E, P/B and dividend yield at the live price over the
// reported figures (a list sorted by one of them is in the order of the figures it shows), the
// screener screens those, and the P/Es are those of traded companies (losses or 5 to 45 times
// earnings at the reference close).
#include "backend/BackendServer.h"
#include "backend/market/CompanyFinancials.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/StockScreener.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/news/F10Pages.h"
#include "proto/basic_data.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/sector.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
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

// The value of a labelled row of one of the company page's sections.
QString rowOf(const QJsonObject& sections, const char* section, const QString& label)
{
    for (const QJsonValue& row : sections.value(QString::fromLatin1(section)).toArray())
        if (row.toArray().at(0).toString() == label)
            return row.toArray().at(1).toString();
    return QString();
}

} // namespace

// The company data page tells a share's market value, P/E and P/B as its quote does: at the
// live price, not at the reference close.
TEST_F(CompanyFiguresBackend, TheCompanyPageTellsTheQuotesFigures)
{
    int stocks = 0;
    for (const SimSecurity& sec : server->market().securities()) {
        if ((sec.dataType != u"10000" && sec.dataType != u"20000") || sec.subType == u"RIGHTS" || sec.coming)
            continue;
        SCOPED_TRACE(sec.code.toStdString());
        HqBasicDataQueryBasicRequest basicReq;
        basicReq.set_securitycode(sec.code.toStdString());
        const auto basic = qvtest::askQuoteHandler<HqQueryBasicResponse>(*server, HqBasicDataQueryBasicRequestMsgType, basicReq);
        ASSERT_TRUE(basic);
        const QJsonObject page = f10Figures(*server, sec.code);
        ASSERT_FALSE(page.isEmpty());
        EXPECT_EQ(page.value(QStringLiteral("pb")).toString().toStdString(), basic->data().pbnew());
        EXPECT_EQ(page.value(QStringLiteral("pe")).toString().toStdString(), basic->data().pettm());
        EXPECT_NEAR(page.value(QStringLiteral("marketCap")).toString().toDouble(), number(basic->data().totalmarketcap()) / 1e8,
                    0.005 + 1e-9);
        ++stocks;
    }
    EXPECT_GT(stocks, 20);
}

// The basic quote (31) and the real-time detail rows (66) name the security in the asker's
// language, simplified Chinese without one, as the company pages and the lists do.
TEST_F(CompanyFiguresBackend, TheQuotesNameTheSecurityInTheAskersLanguage)
{
    const SimSecurity* sec = server->market().find(QStringLiteral("00700.HK"));
    ASSERT_TRUE(sec);
    const std::pair<const char*, QString> languages[] = {
        {"", sec->nameCn}, {"zh_CN", sec->nameCn}, {"zh_HK", sec->nameTw}, {"en_US", sec->nameEn}};
    for (const auto& [lang, name] : languages) {
        SCOPED_TRACE(lang);
        HqBasicDataQueryBasicRequest req;
        req.set_securitycode("00700.HK");
        req.set_lang(lang);
        req.set_apiversion("1");
        const auto basic = qvtest::askQuoteHandler<HqQueryBasicResponse>(*server, HqBasicDataQueryBasicRequestMsgType, req);
        ASSERT_TRUE(basic);
        EXPECT_EQ(QString::fromStdString(basic->data().name()), name);
        HqRealTimeQueryDetailRequest detail;
        detail.set_securitycodes("00700.HK");
        detail.set_lang(lang);
        detail.set_apiversion("5");
        const auto rows =
            qvtest::askQuoteHandler<HqDetailBySecurityCodesResponse>(*server, HqRealTimeQueryDetailRequestMsgType, detail);
        ASSERT_TRUE(rows && rows->data_size() == 1);
        EXPECT_EQ(QString::fromStdString(rows->data(0).name()), name);
    }
    EXPECT_NE(sec->nameEn, sec->nameCn);
    EXPECT_NE(sec->nameTw, sec->nameCn);
}

// A watchlist row (66) carries a stock's five-minute speed and three days' average turnover rate,
// the screener's figures.
TEST_F(CompanyFiguresBackend, WatchlistRowsCarryTheScreenersFigures)
{
    int stocks = 0, turning = 0;
    const LiveMarket* live = tradequotes::liveMarketOf(*server);
    ASSERT_TRUE(live);
    const PriceHistory history(*live, tradequotes::entitlementsOf(*server));
    for (const SimSecurity& sec : server->market().securities()) {
        if (!screener::isScreenedStock(sec))
            continue;
        SCOPED_TRACE(sec.code.toStdString());
        HqRealTimeQueryDetailRequest detail;
        detail.set_securitycodes(sec.code.toStdString());
        const auto rows =
            qvtest::askQuoteHandler<HqDetailBySecurityCodesResponse>(*server, HqRealTimeQueryDetailRequestMsgType, detail);
        ASSERT_TRUE(rows && rows->data_size() == 1);
        const HqDetailBySecurityCodesVO& row = rows->data(0);
        const screener::Subject subject = screener::subjectOf(*server, nullptr, sec, {});
        ASSERT_FALSE(row.speed().empty());
        EXPECT_NEAR(number(row.speed()), subject.values.value(QStringLiteral("speed")), 0.005 + 1e-9);
        ASSERT_FALSE(row.avgturnoverrate().empty());
        turning += number(row.avgturnoverrate()) > 0;
        // The watchlist's other columns: the screener's figures of the stock (its day bars read),
        // as every list tells them.
        const screener::Subject days = screener::subjectOf(*server, &history, sec, screener::Needs{false, true, {}});
        const auto told = [&](const std::string& field, const char* key) {
            // A figure the statements leave undefined (a loss-maker's growth) is told by none.
            if (!days.values.contains(QLatin1String(key))) {
                EXPECT_TRUE(field.empty()) << key;
                return;
            }
            EXPECT_FALSE(field.empty()) << key;
            EXPECT_NEAR(number(field), days.values.value(QLatin1String(key)), 0.005 + 1e-9) << key;
        };
        told(row.roe(), "roe");
        told(row.roa(), "roa");
        told(row.currentratio(), "currentRatio");
        told(row.netprofitgrowthratio(), "netProfitGrowthRatio");
        told(row.beta(), "beta");
        told(row.highandlowlimitedweek(), "highAndLowLimitedWeek");
        told(row.highandlowlimitedthisyear(), "highAndLowLimitedThisYear");
        EXPECT_EQ(row.upnday(), QString::number(qint64(days.values.value(QStringLiteral("upnday")))).toStdString());
        EXPECT_EQ(row.downnday(), QString::number(qint64(days.values.value(QStringLiteral("downnday")))).toStdString());
        EXPECT_EQ(QString::fromStdString(row.listingdate()), days.listingDate);
        EXPECT_FALSE(days.listingDate.isEmpty());
        ++stocks;
    }
    ASSERT_GT(stocks, 20);
    EXPECT_GT(turning, stocks / 2) << "most stocks turned over in their last three days";
}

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

        // The basic quote's figures, a list row's and the screener's are at the live price, over
        // the reported earnings, equity and dividends.
        const double last = live()->quote(sec.code)->last;
        const double moved = last / sec.lastClose;
        EXPECT_NEAR(number(basic->data().pettm()), company.peTtm * moved, 0.005 + 1e-9);
        EXPECT_EQ(row.pettm(), basic->data().pettm()) << "a list row and the quote tell one P/E";
        EXPECT_NEAR(subject.values.value(QStringLiteral("peTTM")), number(basic->data().pettm()), 0.005 + 1e-9)
            << "the screener screens the P/E it shows";
        EXPECT_TRUE((company.peTtm <= -2 && company.peTtm >= -22) || (company.peTtm >= 5 && company.peTtm <= 45))
            << company.peTtm;
        losses += company.peTtm < 0;
        // The P/B too, which the valuation chart's bars are worked out to give at the reference close.
        EXPECT_NEAR(number(basic->data().pbnew()), company.pb * moved, 0.005 + 1e-9);
        EXPECT_EQ(row.pbnew(), basic->data().pbnew());

        // Shares in issue and in float are the company's figures on the quote too.
        EXPECT_EQ(basic->data().totshr(), QString::number(sec.sharesIssued).toStdString());
        EXPECT_EQ(basic->data().issueshr(), QString::number(std::llround(company.floatShares)).toStdString());

        EXPECT_FALSE(row.dividendratio().empty());
        EXPECT_DOUBLE_EQ(number(row.dividendratio()), number(basic->data().dividendratio()));
        EXPECT_NEAR(number(basic->data().dividendratio()), company.dividendRatio / moved, 0.005 + 1e-9);
        EXPECT_NEAR(subject.values.value(QStringLiteral("dividendRatio")), number(basic->data().dividendratio()), 0.005 + 1e-9);
        EXPECT_NEAR(subject.values.value(QStringLiteral("pbNew")), number(basic->data().pbnew()), 0.005 + 1e-9);
        EXPECT_NEAR(subject.values.value(QStringLiteral("epsTTM")), number(basic->data().perprofit()), 0.0005 + 1e-9)
            << "the earnings per share do not move with the price";
        EXPECT_GE(company.dividendRatio, 0);
        EXPECT_LE(company.dividendRatio, 8);
        paying += company.dividendRatio >= 3;
    }
    ASSERT_GT(stocks, 20);
    EXPECT_LT(losses, stocks / 4) << "most companies make a profit";
    EXPECT_GT(paying, 0) << "a yield of 3 % or more is there to be screened for";
}

// A watchlist row's statement figures (66) are those F10 tells of the company, worked out by hand
// from its answer: the return on equity is the TTM earnings over the equity (so the row's P/B over
// its P/E), the return on assets that times the equity's share of F10's balance sheet, the debt
// ratio F10's, the payout the dividends F10 lists over its EPS; the margin and the growths are
// of the quarters published (the TTM and the twelve months before), the PEG the P/E over that
// growth. A loss-maker has no payout, no growth over a loss and no PEG; a share without dividends
// pays out 0 %; a non-share has no statements, so its row carries none of them. The screener
// screens the figures the row shows.
TEST_F(CompanyFiguresBackend, ARowsStatementFiguresAreThoseOfItsCompanyPage)
{
    const QDate today = live()->now().date();
    const auto find = [&](const std::function<bool(const SimSecurity&)>& wanted) -> const SimSecurity* {
        for (const SimSecurity& sec : server->market().securities())
            if (wanted(sec))
                return &sec;
        return nullptr;
    };
    const auto share = [](const SimSecurity& s) { return s.dataType == u"10000" && screener::isScreenedStock(s); };
    const SimSecurity* tencent = server->market().find(QStringLiteral("00700.HK"));
    const SimSecurity* loss = find([&](const SimSecurity& s) { return share(s) && financials::ttmProfit(s) < 0; });
    const SimSecurity* noDividend = find([&](const SimSecurity& s) {
        return share(s) && financials::ttmProfit(s) > 0 && financials::payoutRatio(s) == 0;
    });
    const SimSecurity* fund = find([](const SimSecurity& s) { return s.dataType == u"10002"; });
    ASSERT_TRUE(tencent && loss && noDividend && fund);
    ASSERT_GT(financials::payoutRatio(*tencent), 0);

    struct Case {
        const SimSecurity* sec;
        bool statements, profit;
    };
    for (const Case& c : {Case{tencent, true, true}, Case{loss, true, false}, Case{noDividend, true, true},
                          Case{fund, false, false}}) {
        SCOPED_TRACE(c.sec->code.toStdString());
        HqRealTimeQueryDetailRequest detail;
        detail.set_securitycodes(c.sec->code.toStdString());
        const auto rows =
            qvtest::askQuoteHandler<HqDetailBySecurityCodesResponse>(*server, HqRealTimeQueryDetailRequestMsgType, detail);
        ASSERT_TRUE(rows && rows->data_size() == 1);
        const HqDetailBySecurityCodesVO& row = rows->data(0);
        // The picker's result rows (10046) tell the watchlist's figures, none where it has none.
        HqRealTimeQueryStockDetailRequest pickerReq;
        pickerReq.set_securitycodes(QStringLiteral(R"([{"securityCode":"%1"}])").arg(c.sec->code).toStdString());
        const auto picked = qvtest::askQuoteHandler<HqDetailBySecurityCodesResponse>(*server, 10046, pickerReq);
        ASSERT_TRUE(picked && picked->data_size() == 1);
        const HqDetailBySecurityCodesVO& pickedRow = picked->data(0);
        if (c.statements)
            for (const auto field : {&HqDetailBySecurityCodesVO::roe, &HqDetailBySecurityCodesVO::roa,
                                     &HqDetailBySecurityCodesVO::payoutratio, &HqDetailBySecurityCodesVO::netprofitgrowthratio,
                                     &HqDetailBySecurityCodesVO::peg, &HqDetailBySecurityCodesVO::assetsliabilityratio})
                EXPECT_EQ((pickedRow.*field)().empty(), (row.*field)().empty()) << (row.*field)();
        if (!c.statements) {
            for (const std::string* field : {&row.roe(), &row.roa(), &row.payoutratio(), &row.payoutratiottm(),
                                             &row.salenetprofitratio(), &row.revenuegrowthratio(),
                                             &row.netprofitgrowthratio(), &row.assetsliabilityratio(), &row.peg(),
                                             &row.cfps()})
                EXPECT_TRUE(field->empty()) << *field;
            continue;
        }
        const QJsonObject page = f10Sections(*server, c.sec->code);
        const QJsonObject valuation = page.value(u"valuation").toObject();
        const double earnings = valuation.value(u"earnings").toDouble();
        const double equity = valuation.value(u"equity").toDouble();
        ASSERT_GT(equity, 0);
        const double roe = earnings / equity * 100;
        EXPECT_NEAR(number(row.roe()), roe, 0.005 + 1e-9);
        const double debt = rowOf(page, "finance", QStringLiteral("资产负债率")).remove(u'%').toDouble();
        EXPECT_NEAR(number(row.assetsliabilityratio()), debt, 0.005 + 1e-9);
        EXPECT_NEAR(number(row.roa()), roe * (1 - debt / 100), 0.01);

        // The TTM and the twelve months before it, from the quarters published by today.
        double revenue = 0, profit = 0, revenueBefore = 0, profitBefore = 0;
        QDate end = financials::lastReportedQuarter(today);
        for (int i = 0; i < 8; ++i) {
            const financials::Period q = financials::quarter(*c.sec, end, today);
            (i < 4 ? revenue : revenueBefore) += q.revenue;
            (i < 4 ? profit : profitBefore) += q.profit;
            const QDate before = QDate(end.year(), end.month(), 1).addMonths(-3);
            end = QDate(before.year(), before.month(), before.daysInMonth());
        }
        EXPECT_NEAR(profit, earnings, std::fabs(earnings) * 1e-9) << "the TTM earnings are the quarters'";
        EXPECT_NEAR(number(row.salenetprofitratio()), profit / revenue * 100, 0.005 + 1e-9);
        EXPECT_NEAR(number(row.revenuegrowthratio()), (revenue / revenueBefore - 1) * 100, 0.005 + 1e-9);
        EXPECT_GE(number(row.maingrossprofitratio()), number(row.salenetprofitratio()));

        const screener::Subject subject = screener::subjectOf(*server, nullptr, *c.sec, {});
        const double pe = subject.values.value(QStringLiteral("peTTM"));
        EXPECT_NEAR(subject.values.value(QStringLiteral("PE")), number(row.pe()), 0.005 + 1e-9)
            << "the screener screens the static P/E the row shows";
        if (!c.profit) {
            EXPECT_LT(pe, 0);
            EXPECT_TRUE(row.payoutratio().empty());
            EXPECT_TRUE(row.payoutratiottm().empty());
            EXPECT_TRUE(row.netprofitgrowthratio().empty()) << "no growth over a loss";
            EXPECT_TRUE(row.peg().empty());
            continue;
        }
        const double growth = (profit - profitBefore) / profitBefore * 100;
        EXPECT_NEAR(number(row.netprofitgrowthratio()), growth, 0.005 + 1e-9);
        if (growth > 0)
            EXPECT_NEAR(number(row.peg()), pe / growth, 0.005 + 1e-9);
        else
            EXPECT_TRUE(row.peg().empty()) << "no PEG for a shrinking profit";
        // The payout: the dividends F10 lists over the EPS it tells.
        double dividends = 0;
        for (const QJsonValue& r : page.value(u"bonus").toArray()) {
            const QString text = r.toArray().at(1).toString();
            if (text.startsWith(QStringLiteral("每股派")))
                dividends += text.mid(3).remove(QRegularExpression(QStringLiteral("[^0-9.]"))).toDouble();
        }
        const double eps = rowOf(page, "finance", QStringLiteral("每股收益TTM")).toDouble();
        ASSERT_GT(eps, 0);
        EXPECT_NEAR(number(row.payoutratiottm()), dividends / eps * 100, 0.1);
        EXPECT_NEAR(number(row.payoutratio()), number(row.payoutratiottm()), 0.005 + 1e-9)
            << "a company pays its own share of every quarter's profit";
        EXPECT_EQ(dividends > 0, c.sec != noDividend);
        if (c.sec == tencent) {
            // Worked at the row's price: the P/B over the P/E.
            EXPECT_NEAR(number(row.roe()), subject.values.value(QStringLiteral("pbNew")) / pe * 100, 0.01);
            // The screener's ROE condition around the figure the row shows keeps the company.
            screener::Condition around;
            around.kind = screener::Condition::Range;
            around.key = QStringLiteral("roe");
            around.min = roe - 0.5;
            around.max = roe + 0.5;
            EXPECT_TRUE(screener::screen({subject}, {around}, {}, {}, 0, 10, nullptr).contains(c.sec->code));
        }
    }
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

// The Hong Kong list sorted by a ratio, as the list page asks it, comes in the order of the
// figures its rows show (the live ones), highest first.
TEST_F(CompanyFiguresBackend, AListSortedByARatioIsInTheOrderOfTheRatiosItShows)
{
    for (const char* key : {"peTtm", "pbNew", "dividendRatio"}) {
        SCOPED_TRACE(key);
        HqPublicQueryListRequest req;
        req.set_markettype("HK");
        req.set_type("0");
        req.set_orderby(key);
        req.set_order("DESC");
        const auto sorted = qvtest::askQuoteHandlerAs<HqPublicQueryListResponse>(*server, 10103, req, "w-ratios");
        QStringList codes;
        for (const auto& vo : sorted.stockcode())
            codes << QStringLiteral(R"({"securityCode":"%1","dataType":"10000"})").arg(QString::fromStdString(vo.securitycode()));
        ASSERT_GT(codes.size(), 20);
        HqRealTimeQueryDetailListRequest listReq;
        listReq.set_securitycodes(QStringLiteral("[%1]").arg(codes.join(u',')).toStdString());
        const auto rows = qvtest::askQuoteHandler<HqRealTimeQueryDetailListResponse>(
            *server, HqRealTimeQueryDetailListRequestMsgType, listReq);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->hqhkdetailvo_size(), codes.size());
        double before = std::numeric_limits<double>::infinity();
        for (const auto& r : rows->hqhkdetailvo()) {
            const HqBasicDetailVo& row = r.hqbasicdetailvo();
            const std::string& text = key == std::string("peTtm") ? row.pettm() : key == std::string("pbNew") ? row.pbnew() : row.dividendratio();
            const double value = number(text);
            EXPECT_LE(value, before + 0.005) << row.securitycode() << " " << text;
            before = value;
        }
    }
}

// The company page of a US share carries the sections of the company-data tabs (profile,
// financials, shareholders, dividends, notices), each with rows, and the quote's P/B; the page's
// figures are those of the moment it shows a share: after a Hong Kong share's price moves in its
// session, its P/B is the quote's at the new price (the figures the page was loaded with are the
// old ones).
TEST_F(CompanyFiguresBackend, TheCompanyPageCarriesItsSectionsAtTheQuotesPrice)
{
    const auto pbOfQuote = [&](const QString& code) {
        HqBasicDataQueryBasicRequest basicReq;
        basicReq.set_securitycode(code.toStdString());
        const auto basic = qvtest::askQuoteHandler<HqQueryBasicResponse>(*server, HqBasicDataQueryBasicRequestMsgType, basicReq);
        return basic ? QString::fromStdString(basic->data().pbnew()) : QString();
    };
    const QString aapl = QStringLiteral("AAPL");
    const SimSecurity* sec = server->market().find(aapl);
    ASSERT_TRUE(sec);
    const QJsonObject us = f10Sections(*server, aapl);
    for (const char* section : {"profile", "finance", "holders", "bonus", "notices"})
        EXPECT_GE(us.value(QString::fromLatin1(section)).toArray().size(), 2) << section;
    EXPECT_EQ(rowOf(us, "profile", QStringLiteral("公司名称")), sec->nameCn);
    EXPECT_EQ(rowOf(us, "profile", QStringLiteral("上市交易所")), QStringLiteral("NASDAQ"));
    EXPECT_FALSE(rowOf(us, "holders", QStringLiteral("总股本")).isEmpty());
    EXPECT_EQ(rowOf(us, "finance", QStringLiteral("市净率MRQ")), pbOfQuote(aapl));
    EXPECT_EQ(us.value(u"figures").toObject().value(u"pb").toString(), pbOfQuote(aapl));
    EXPECT_TRUE(f10Sections(*server, QStringLiteral("NOSUCH")).isEmpty());

    // 00700 in the afternoon session: a move of a tenth moves the P/B, and the page shown now
    // tells the quote's.
    const QString hk = QStringLiteral("00700.HK");
    const QJsonObject loaded = f10Sections(*server, hk);
    LiveMarket* live = tradequotes::liveMarketOf(*server);
    ASSERT_TRUE(live);
    const double before = live->quote(hk)->last;
    ASSERT_TRUE(live->tradeAt(hk, LiveMarket::roundToTick(0, before * 1.1)));
    const QString moved = pbOfQuote(hk);
    EXPECT_NE(moved, loaded.value(u"figures").toObject().value(u"pb").toString());
    const QJsonObject shown = f10Sections(*server, hk);
    EXPECT_EQ(rowOf(shown, "finance", QStringLiteral("市净率MRQ")), moved);
    EXPECT_EQ(shown.value(u"figures").toObject().value(u"pb").toString(), moved);
    // What the page works the figures out from at another price: the page loaded before the move,
    // at the moved price, tells the quote's P/B and the page shown now.
    const QJsonObject v = loaded.value(u"valuation").toObject();
    ASSERT_GT(v.value(u"shares").toDouble(), 0);
    const double value = v.value(u"shares").toDouble() * live->quote(hk)->last;
    EXPECT_EQ(QString::number(value / v.value(u"equity").toDouble(), 'f', 2), moved);
    EXPECT_EQ(QString::number(value / v.value(u"earnings").toDouble(), 'f', 2),
              shown.value(u"figures").toObject().value(u"pe").toString());
    EXPECT_EQ(QString::number(value / 1e8, 'f', 2), shown.value(u"figures").toObject().value(u"marketCap").toString());
}

// A watchlist row (66) names the security's industry as the board lists name it, in the language
// the terminal asked in: the industry board the security belongs to (10007's first industry).
// The simulated market files 00700 under properties and construction; an index belongs to no
// industry.
TEST_F(CompanyFiguresBackend, WatchlistRowsNameTheIndustryTheSecurityBelongsTo)
{
    const auto rowOf = [&](const QString& code, const char* lang) {
        HqRealTimeQueryDetailRequest detail;
        detail.set_securitycodes(code.toStdString());
        detail.set_lang(lang);
        const auto rows =
            qvtest::askQuoteHandler<HqDetailBySecurityCodesResponse>(*server, HqRealTimeQueryDetailRequestMsgType, detail);
        return rows && rows->data_size() == 1 ? rows->data(0) : HqDetailBySecurityCodesVO();
    };
    const struct {
        const char* code;
        const char* lang;
        const char* industry;
    } named[] = {
        {"00700.HK", "zh_CN", "地产建筑业"},
        {"00700.HK", "en", "PROPERTIES & CONSTRUCTION"},
        {"00700.HK", "zh_TW", "地產建築業"},
        {"HSI.HK", "zh_CN", ""},
    };
    for (const auto& c : named) {
        SCOPED_TRACE(std::string(c.code) + " " + c.lang);
        const HqDetailBySecurityCodesVO row = rowOf(QString::fromLatin1(c.code), c.lang);
        ASSERT_EQ(row.securitycode(), c.code);
        EXPECT_EQ(row.industryname(), c.industry);
    }

    // Every stock of every market: the name of its first industry among the boards it belongs to.
    int stocks = 0, withIndustry = 0;
    for (const SimSecurity& sec : server->market().securities()) {
        if (sec.dataType.size() != 5 || !sec.dataType.endsWith(u"0000"))
            continue;
        SCOPED_TRACE(sec.code.toStdString());
        HqPublicQueryBelongBlockRequest belong;
        belong.set_securitycode(sec.code.toStdString());
        belong.set_datatype(sec.dataType.toStdString());
        belong.set_infotype("1");
        belong.set_offset("0");
        belong.set_limit("100");
        belong.set_lang("zh_CN");
        const auto boards = qvtest::askQuoteHandler<HqBelongBlockBySecurityCodesResponse>(
            *server, HqPublicQueryBelongBlockRequestMsgType, belong);
        ASSERT_TRUE(boards);
        std::string industry;
        for (const auto& vo : boards->data())
            if (vo.type() == "1") {
                industry = vo.industryname();
                break;
            }
        EXPECT_EQ(rowOf(sec.code, "zh_CN").industryname(), industry);
        ++stocks;
        withIndustry += !industry.empty();
    }
    EXPECT_GT(stocks, 20);
    EXPECT_GT(withIndustry, stocks / 2);
}
