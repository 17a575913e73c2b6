// An index's and a board's figures are its members': its market value is the sum of its
// constituents' market values as their own quotes show them (in the index's currency, live), its
// volume and turnover what they traded, its rise and fall counts theirs, its P/E their value over
// their own earnings (which stand whatever the prices do). The constituents are
// those of its constituent list, the listed ones.
#include "backend/BackendServer.h"
#include "backend/market/CompanyFinancials.h"
#include "backend/market/IndexFigures.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/market/UniverseGenerator.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace backend;

namespace {

// The cases share one back end of real size (its start is most of a case's work): each reads
// the figures against the members' quotes as they stand when it asks, and a case that trades
// compares its own before and after, so that none depends on what another case traded.
class IndexFiguresBackend : public qvtest::BackendServerFixture {
protected:
    static std::unique_ptr<BackendServer>& kept()
    {
        static std::unique_ptr<BackendServer> server;
        return server;
    }
    static void TearDownTestSuite() { kept().reset(); }

    void SetUp() override
    {
        if (kept()) {
            server = std::move(kept());
            return;
        }
        universe = UniverseSize::Full;
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("HSI.HK")));
        // A Hong Kong morning; Shanghai trades too, New York rests on its close.
        standClockAt(QDateTime(QDate(2026, 12, 29), QTime(10, 30), QTimeZone("Asia/Hong_Kong")));
    }
    void TearDown() override { kept() = std::move(server); }

    template <class Out>
    Out ask(int type, const google::protobuf::Message& payload)
    {
        return qvtest::askQuoteHandlerAs<Out>(*server, type, payload, "w-index-figures");
    }

    HqBasicDataVo basic(const QString& code)
    {
        HqBasicDataQueryBasicRequest req;
        req.set_securitycode(code.toStdString());
        return ask<HqQueryBasicResponse>(HqBasicDataQueryBasicRequestMsgType, req).data();
    }

    // The codes of an index's or a board's constituent list, as the terminal asks for it.
    QStringList constituents(const char* marketType, const char* type, const QString& code)
    {
        HqPublicQueryListRequest req;
        req.set_markettype(marketType);
        req.set_type(type);
        req.set_issuercode(code.toStdString());
        req.set_orderby("volume");
        req.set_order("DESC");
        QStringList codes;
        const auto answer = ask<HqPublicQueryListResponse>(10103, req);
        for (const auto& vo : answer.stockcode())
            codes << QString::fromStdString(vo.securitycode());
        return codes;
    }
};

// A figure of an answer, a percentage's sign left off.
double figureOf(const std::string& text)
{
    QString figure = QString::fromStdString(text);
    if (figure.endsWith(u'%'))
        figure.chop(1);
    return figure.toDouble();
}

} // namespace

TEST_F(IndexFiguresBackend, AnIndexsMarketValueTurnoverAndBreadthAreItsMembers)
{
    struct Case {
        const char* code;
        const char* marketType; // of its constituent list
        const char* listType;
    };
    // The first board of each kind and market: an industry and a concept board.
    const Case cases[] = {
        {"HSI.HK", "HK", "4"},   {"HSTECH.HK", "HK", "4"},  {"HSCEI.HK", "HK", "4"}, {"HSCCI.HK", "HK", "4"},
        {"NDX", "US", "2"},      {"DJI", "US", "2"},        {"000016.SH", "ASHARE", "3"}, {"399006.SZ", "ASHARE", "3"},
        {"BK1001", "HK", "6"},   {"BK1101", "HK", "7"},     {"BK2001", "US", "5"},   {"BK3001", "ASHARE", "3"},
    };
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(c.code);
        const SimSecurity* index = server->market().find(code);
        ASSERT_TRUE(index);
        double value = 0, volume = 0, turnover = 0, earnings = 0;
        int members = 0, up = 0, down = 0, flat = 0;
        for (const QString& m : constituents(c.marketType, c.listType, code)) {
            const SimSecurity* s = server->market().find(m);
            ASSERT_TRUE(s) << m.toStdString();
            if (s->coming) // no shares in issue before it lists
                continue;
            const HqBasicDataVo quote = basic(m);
            ++members;
            value += figureOf(quote.totalmarketcap());
            // The member's own earnings: its reported twelve months' earnings per share.
            if (const double eps = figureOf(quote.perprofit()); eps > 0)
                earnings += eps * figureOf(quote.totshr());
            volume += figureOf(quote.volume());
            turnover += figureOf(quote.turnover());
            const double last = figureOf(quote.lastprice()), pre = figureOf(quote.precloseprice());
            ++(last > pre ? up : last < pre ? down : flat);
        }
        ASSERT_GT(members, 5);
        const HqBasicDataVo quote = basic(code);
        // A Hong Kong index's market value goes out in thousandths of a dollar, a board's in dollars.
        const double shown = figureOf(quote.totalmarketcap()) / (index->dataType == u"10001" ? 1000 : 1);
        EXPECT_NEAR(shown, value, 0.01 * members + 0.01) << "members' sum " << value;
        // The index trades as its members' last trades come in: it may be a few seconds behind.
        EXPECT_NEAR(figureOf(quote.turnover()), turnover, 0.002 * turnover + 1) << "members' turnover";
        EXPECT_NEAR(figureOf(quote.volume()), volume, 0.002 * volume + 1) << "members' volume";
        EXPECT_EQ(figureOf(quote.upcount()) + figureOf(quote.downcount()) + figureOf(quote.avgcount()), members);
        EXPECT_EQ(figureOf(quote.upcount()), up);
        EXPECT_EQ(figureOf(quote.downcount()), down);
        // Its P/E is its members' value over their earnings.
        ASSERT_GT(earnings, 0);
        EXPECT_NEAR(figureOf(quote.pettm()), value / earnings, 0.005 * value / earnings + 0.01);
        // A list line carries the same market value, in dollars.
        HqRealTimeQueryDetailRequest detail;
        detail.set_securitycodes(code.toStdString());
        const auto row = ask<HqDetailBySecurityCodesResponse>(HqRealTimeQueryDetailRequestMsgType, detail);
        ASSERT_EQ(row.data_size(), 1);
        EXPECT_NEAR(figureOf(row.data(0).totalmarketcap()), value, 0.01 * members + 0.01);
        // The market lists' line: the same value and ratios as the quote.
        HqRealTimeQueryDetailListRequest list;
        list.set_securitycodes(QStringLiteral("[{\"securityCode\":\"%1\"}]").arg(code).toStdString());
        const auto lines = ask<HqRealTimeQueryDetailListResponse>(10104, list);
        const HqBasicDetailVo line = index->market == 0   ? lines.hqhkdetailvo(0).hqbasicdetailvo()
                                     : index->market == 1 ? lines.hqasharedetailvo(0).hqbasicdetailvo()
                                                          : lines.hqusdetailvo(0).hqbasicdetailvo();
        EXPECT_NEAR(figureOf(line.totalmarketcap()), value, 0.01 * members + 0.01);
        EXPECT_EQ(line.pettm(), quote.pettm());
        EXPECT_EQ(line.pbnew(), quote.pbnew());
        EXPECT_GT(figureOf(line.pbnew()), 0);
    }
}

TEST_F(IndexFiguresBackend, AnIndexsMarketValueMovesWithItsMembersPrices)
{
    const QString code = QStringLiteral("HSCCI.HK");
    const SimSecurity* index = server->market().find(code);
    ASSERT_TRUE(index && !index->follows.isEmpty());
    const double before = figureOf(basic(code).totalmarketcap());
    // The heaviest member up a tenth: the index's value by that member's shares times the rise.
    const QString member = index->follows.first().first;
    const double shares = figureOf(basic(member).totshr());
    const double last = figureOf(basic(member).lastprice());
    const double target = LiveMarket::roundToTick(0, last * 1.1);
    ASSERT_TRUE(live()->tradeAt(member, target));
    const double after = figureOf(basic(code).totalmarketcap());
    EXPECT_NEAR((after - before) / 1000, shares * (target - last), 0.02 * std::abs(shares * (target - last)));
}

// An index's P/E, P/B and yield are its members' value now over their own reported figures (the
// twelve months' profit of the profitable ones, the latest equity, the twelve months' dividends),
// which do not move with the prices: a member a tenth up moves the index's P/E and P/B up by its
// share of the value, and the yield down, while its earnings, equity and dividends stand.
TEST_F(IndexFiguresBackend, AnIndexsRatiosAreItsMembersValueOverTheirOwnFigures)
{
    for (const char* c : {"HSCCI.HK", "BK1001"}) {
        const QString code = QString::fromLatin1(c);
        SCOPED_TRACE(c);
        const SimSecurity* index = server->market().find(code);
        ASSERT_TRUE(index);
        const QList<const SimSecurity*> members = indexfigures::membersOf(server->market(), *index);
        ASSERT_GT(members.size(), 2);
        // The members' own figures, worked here: shares in issue, price, profit, equity, dividends.
        double earnings = 0, equity = 0, dividends = 0;
        const SimSecurity* heaviest = nullptr;
        double heaviestValue = 0;
        for (const SimSecurity* m : members) {
            const double shares = figureOf(basic(m->code).totshr());
            earnings += std::max(0.0, financials::epsTtm(*m) * shares);
            equity += financials::latestEquity(*m);
            dividends += financials::dividendsPerShareTtm(*m) * shares;
            if (const double v = shares * live()->quote(m->code)->last; v > heaviestValue) {
                heaviestValue = v;
                heaviest = m;
            }
        }
        ASSERT_GT(earnings, 0);
        ASSERT_GT(equity, 0);
        ASSERT_GT(dividends, 0);
        const auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            double value = 0;
            for (const SimSecurity* m : members)
                value += figureOf(basic(m->code).totshr()) * live()->quote(m->code)->last;
            const indexfigures::Totals t = indexfigures::totalsOf(*live(), *index);
            EXPECT_NEAR(t.marketValue, value, value * 1e-9);
            EXPECT_NEAR(t.earnings, earnings, earnings * 1e-9);
            EXPECT_NEAR(t.book, equity, equity * 1e-9);
            EXPECT_NEAR(t.dividends, dividends, dividends * 1e-9);
            const HqBasicDataVo quote = basic(code);
            EXPECT_NEAR(figureOf(quote.pettm()), value / earnings, 0.006);
            EXPECT_NEAR(figureOf(quote.pbnew()), value / equity, 0.006);
            EXPECT_NEAR(figureOf(quote.dividendratiottm()), dividends / value * 100, 0.006);
            return value;
        };
        const double before = check("as the day stands");
        const double pe = figureOf(basic(code).pettm());
        ASSERT_TRUE(heaviest);
        const double last = live()->quote(heaviest->code)->last;
        ASSERT_TRUE(live()->tradeAt(heaviest->code, LiveMarket::roundToTick(heaviest->market, last * 1.1)));
        const double after = check("its heaviest member a tenth up");
        ASSERT_GT(after, before * 1.005) << "the member's rise shows in the value";
        EXPECT_NEAR(figureOf(basic(code).pettm()), pe * after / before, 0.011);
    }
}

TEST_F(IndexFiguresBackend, AnIndexsPastTurnoverIsTheMoneyItsMembersTraded)
{
    // Not its level times its volume: each past day's money per share of volume is its members'.
    PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    for (const char* code : {"HSI.HK", "000001.SH", "399006.SZ", "SPX", "NDX"}) {
        SCOPED_TRACE(code);
        const SimSecurity* index = server->market().find(QString::fromLatin1(code));
        ASSERT_TRUE(index && index->avgVolume > 0);
        const double perShare = index->avgTurnover / double(index->avgVolume);
        const QList<HistoryBar> days = history.dayBars(*index);
        ASSERT_GT(days.size(), 20);
        for (qsizetype i = days.size() - 20; i < days.size() - 1; ++i) {
            const HistoryBar& b = days.at(i);
            ASSERT_GT(b.volume, 0);
            EXPECT_NEAR(b.turnover / double(b.volume), perShare, perShare * 1e-6) << b.date.toString().toStdString();
        }
    }
}

// The market lists' line of an index or a board (a constituent list's own row) has no bid, ask or
// sizes: a level has no book. A share's line keeps its book.
TEST_F(IndexFiguresBackend, AnIndexsOrABoardsListLineHasNoBook)
{
    for (const char* code : {"HSI.HK", "BK1001", "00700.HK"}) {
        SCOPED_TRACE(code);
        HqRealTimeQueryDetailListRequest list;
        list.set_securitycodes(QStringLiteral("[{\"securityCode\":\"%1\"}]").arg(QString::fromLatin1(code)).toStdString());
        const auto lines = ask<HqRealTimeQueryDetailListResponse>(10104, list);
        ASSERT_EQ(lines.hqhkdetailvo_size(), 1);
        const HqBasicDetailVo& line = lines.hqhkdetailvo(0).hqbasicdetailvo();
        const bool share = QLatin1String(code) == QLatin1String("00700.HK");
        EXPECT_EQ(line.bidprice().empty(), !share) << line.bidprice();
        EXPECT_EQ(line.askprice().empty(), !share) << line.askprice();
        EXPECT_EQ(line.bidvol().empty(), !share) << line.bidvol();
        EXPECT_EQ(line.askvol().empty(), !share) << line.askvol();
    }
}
