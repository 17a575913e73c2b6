// The back end's lists behind the market's right panel and the US ETF menu: the related
// warrants of an underlying (request 70 with a code), paged and sorted by any column, with the
// real-time allowance; the rows 71 shares with them; the ETF categories and regions.
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/member/RankingLists.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/WarrantDetail.h"
#include "proto/warrant_futures_quote.pb.h"
#include "tests/support/BuildPaths.h"

#include <QDateTime>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class WarrantListsBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error))
            << error.toStdString();
        lists = std::make_unique<backend::RankingLists>(sockets, market, nullptr);
    }
    HqRealTimeQueryWarrantsRequest ask(const char* code, bool warrants, bool cbbc, const char* orderBy = "",
                                       const char* order = "DESC", int offset = 0, int limit = 60)
    {
        HqRealTimeQueryWarrantsRequest r;
        r.set_securitycode(code);
        r.set_dc(warrants ? "1" : "0");
        r.set_dp(warrants ? "1" : "0");
        r.set_bu(cbbc ? "1" : "0");
        r.set_be(cbbc ? "1" : "0");
        r.set_il("0");
        r.set_orderby(orderBy);
        r.set_order(order);
        r.set_offset(std::to_string(offset));
        r.set_limit(std::to_string(limit));
        return r;
    }
    // The universe's derivatives of an underlying of one data type.
    QSet<QString> derivatives(const QString& underlying, const QString& dataType) const
    {
        QSet<QString> out;
        for (const auto& s : market.securities())
            if (s.other0 == underlying && s.dataType == dataType)
                out.insert(s.code);
        return out;
    }
    static QSet<QString> codes(const HqWarrantDataResponse& r)
    {
        QSet<QString> out;
        for (const auto& vo : r.data())
            out.insert(QString::fromStdString(vo.securitycode()));
        return out;
    }

    backend::SimulatedMarket market;
    backend::SocketService sockets;
    std::unique_ptr<backend::RankingLists> lists;
};

} // namespace

TEST_F(WarrantListsBackend, KindsOfAnUnderlyingAndOfAWarrantsUnderlying)
{
    const QSet<QString> warrants = derivatives(QStringLiteral("00700.HK"), QStringLiteral("10003"));
    const QSet<QString> cbbcs = derivatives(QStringLiteral("00700.HK"), QStringLiteral("10004"));
    ASSERT_FALSE(warrants.isEmpty());
    ASSERT_FALSE(cbbcs.isEmpty());
    EXPECT_EQ(codes(*lists->relatedWarrants(ask("00700.HK", true, false))), warrants);
    EXPECT_EQ(codes(*lists->relatedWarrants(ask("00700.HK", false, true))), cbbcs);
    // A warrant's code asks for its underlying's derivatives.
    const QString aWarrant = *warrants.begin();
    EXPECT_EQ(codes(*lists->relatedWarrants(ask(aWarrant.toLatin1().constData(), true, false))), warrants);
    // Inline warrants only with IL.
    HqRealTimeQueryWarrantsRequest il = ask("00700.HK", false, false);
    il.set_il("1");
    EXPECT_EQ(codes(*lists->relatedWarrants(il)), derivatives(QStringLiteral("00700.HK"), QStringLiteral("10016")));
    // Unknown codes answer an empty list.
    EXPECT_EQ(lists->relatedWarrants(ask("99999.HK", true, true))->data_size(), 0);

    // Every row carries its terms: a warrant its strike, leverage and volatility, a CBBC its
    // call price and distance; both the underlying.
    const auto both = lists->relatedWarrants(ask("00700.HK", true, true));
    for (const auto& vo : both->data()) {
        SCOPED_TRACE(vo.securitycode());
        EXPECT_EQ(vo.relatedsecuritycode(), "00700.HK");
        EXPECT_FALSE(vo.name().empty());
        EXPECT_FALSE(vo.strikeprice().empty());
        if (vo.datatype() == "10003") {
            EXPECT_FALSE(vo.leverage().empty());
            EXPECT_FALSE(vo.impliedvolatili().empty());
        } else {
            EXPECT_FALSE(vo.recoveryprice().empty());
            EXPECT_EQ(QString::fromStdString(vo.recoverypricerate()).contains(u'%'), false);
        }
    }
}

TEST_F(WarrantListsBackend, SortedByAnyColumnAndPaged)
{
    struct Case {
        const char* key;
        const char* order;
    };
    for (const Case c : {Case{"strikePrice", "ASC"}, Case{"strikePrice", "DESC"}, Case{"lastPrice", "DESC"},
                         Case{"securityCode", "ASC"}, Case{"", "DESC"}}) {
        SCOPED_TRACE(std::string(c.key) + " " + c.order);
        const auto all = lists->relatedWarrants(ask("00700.HK", true, true, c.key, c.order));
        ASSERT_GT(all->data_size(), 4);
        const std::string key = *c.key ? c.key : "highAndLowLimited";
        for (int i = 1; i < all->data_size(); ++i) {
            const auto* f = HqWarrantDataVO::descriptor()->FindFieldByName(key);
            const QString a = QString::fromStdString(all->data(i - 1).GetReflection()->GetString(all->data(i - 1), f));
            const QString b = QString::fromStdString(all->data(i).GetReflection()->GetString(all->data(i), f));
            if (key == "securityCode")
                EXPECT_LE(a, b);
            else if (std::string(c.order) == "ASC")
                EXPECT_LE(a.toDouble(), b.toDouble());
            else
                EXPECT_GE(a.toDouble(), b.toDouble());
        }
        // A later page continues the same order.
        const auto page = lists->relatedWarrants(ask("00700.HK", true, true, c.key, c.order, 3, 2));
        ASSERT_EQ(page->data_size(), 2);
        EXPECT_EQ(page->data(0).securitycode(), all->data(3).securitycode());
    }
    EXPECT_EQ(lists->relatedWarrants(ask("00700.HK", true, true, "", "DESC", 500, 60))->data_size(), 0);

    // The real-time allowance counts from the page's first row.
    HqRealTimeQueryWarrantsRequest limited = ask("00700.HK", true, true);
    limited.set_hkneedrealtimenum("2");
    const auto rows = lists->relatedWarrants(limited);
    ASSERT_GT(rows->data_size(), 3);
    EXPECT_EQ(rows->data(1).isrealtime(), "1");
    EXPECT_EQ(rows->data(2).isrealtime(), "0");
    limited.set_hkneedrealtimenum("0");
    EXPECT_EQ(lists->relatedWarrants(limited)->data(0).isrealtime(), "0");
}

TEST_F(WarrantListsBackend, EveryUsEtfHasACategoryAndARegion)
{
    int etfs = 0;
    QSet<int> tops;
    for (const auto& s : market.securities()) {
        if (s.dataType != u"20002")
            continue;
        ++etfs;
        SCOPED_TRACE(s.code.toStdString());
        const backend::marketlists::EtfClass c = backend::marketlists::etfClass(s);
        EXPECT_GE(c.category, 100);
        EXPECT_LT(c.category, 800);
        EXPECT_GE(c.region, 201);
        EXPECT_LE(c.region, 259);
        tops.insert(c.category / 100);
        // Its own subcategory, its top category, its region and "区域ETF" list it; its top's
        // neighbours do not.
        EXPECT_TRUE(backend::marketlists::inEtfCategory(s, c.category));
        EXPECT_TRUE(backend::marketlists::inEtfCategory(s, c.category / 100 * 100));
        EXPECT_TRUE(backend::marketlists::inEtfCategory(s, c.region));
        EXPECT_TRUE(backend::marketlists::inEtfCategory(s, 200));
        EXPECT_FALSE(backend::marketlists::inEtfCategory(s, c.category / 100 * 100 == 700 ? 100 : 700));
    }
    EXPECT_GT(etfs, 5);
    EXPECT_GE(tops.size(), 4) << "the ETFs spread over the menu";
    // 306 and 406 carry the same title in two top categories and stay apart.
    for (const auto& s : market.securities())
        if (s.dataType == u"20002" && backend::marketlists::inEtfCategory(s, 306))
            EXPECT_FALSE(backend::marketlists::inEtfCategory(s, 406)) << s.code.toStdString();
}

// The rows' status and figures follow the market's day, not the machine's: on a market day before
// every expiry none is expired, on one after them all are, whatever the date of the machine.
TEST_F(WarrantListsBackend, RowsTakeTheMarketsDayNotTheMachines)
{
    struct Case {
        const char* at;
        bool expired;
    };
    for (const Case& c : {Case{"2026-12-29T10:30:00+08:00", false}, Case{"2033-06-01T10:30:00+08:00", true}}) {
        SCOPED_TRACE(c.at);
        backend::LiveMarket live(market);
        live.setTime(QDateTime::fromString(QString::fromLatin1(c.at), Qt::ISODate));
        live.start();
        lists->setLiveMarket(&live, nullptr);
        const auto rows = lists->relatedWarrants(ask("00700.HK", true, true));
        ASSERT_GT(rows->data_size(), 0);
        int expired = 0;
        for (const auto& vo : rows->data())
            if (vo.status() == "8")
                ++expired;
        EXPECT_EQ(expired, c.expired ? rows->data_size() : 0);
        lists->setLiveMarket(nullptr, nullptr);
    }
}
