// The best bid and ask the quote answers give (the ticket's and watchlist's detail, a list's rows)
// and the screener's figures its sort reads are the book's level 1 of the moment, the one the book
// pushes tell: in Hong Kong's closing
// auction both sides stand at the auction's price with its whole match, as the book beside the
// row shows; once the auction has matched (no book) the answers keep the quote's last levels.
#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/BasicQuoteFields.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/StockScreener.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/basic_data.pb.h"
#include "proto/market_list.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace backend;

namespace {

const char* const kCode = "00700.HK";
const char* const kSid = "sid-best-levels";

QDateTime hkAt(const char* local)
{
    return QDateTime::fromString(QString::fromLatin1(local), Qt::ISODate).toTimeZone(LiveMarket::zoneOf(0));
}

struct Best {
    std::string bid, ask, bidVol, askVol;
    bool operator==(const Best&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Best& b)
{
    return o << b.bid << " x " << b.bidVol << " / " << b.ask << " x " << b.askVol;
}

class QuoteAnswersBestLevels : public qvtest::BackendServerFixture {
protected:
    Best detail()
    {
        HqRealTimeQueryDetailRequest r;
        r.set_securitycodes(kCode);
        const auto d = qvtest::askQuoteHandlerAs<HqDetailBySecurityCodesResponse>(*server, HqRealTimeQueryDetailRequestMsgType, r, kSid);
        EXPECT_EQ(d.data_size(), 1);
        if (d.data_size() != 1)
            return {};
        return {d.data(0).bidprice(), d.data(0).askprice(), d.data(0).bidvol(), d.data(0).askvol()};
    }
    Best listRow()
    {
        HqRealTimeQueryDetailListRequest r;
        r.set_securitycodes(R"([{"securityCode":"00700.HK","dataType":"10000"}])");
        const auto rows = qvtest::askQuoteHandlerAs<HqRealTimeQueryDetailListResponse>(
            *server, HqRealTimeQueryDetailListRequestMsgType, r, kSid);
        EXPECT_EQ(rows.hqhkdetailvo_size(), 1);
        if (rows.hqhkdetailvo_size() != 1)
            return {};
        const HqBasicDetailVo& v = rows.hqhkdetailvo(0).hqbasicdetailvo();
        return {v.bidprice(), v.askprice(), v.bidvol(), v.askvol()};
    }
    HqBasicDetailVo listRowFields()
    {
        HqRealTimeQueryDetailListRequest r;
        r.set_securitycodes(R"([{"securityCode":"00700.HK","dataType":"10000"}])");
        const auto rows = qvtest::askQuoteHandlerAs<HqRealTimeQueryDetailListResponse>(
            *server, HqRealTimeQueryDetailListRequestMsgType, r, kSid);
        EXPECT_EQ(rows.hqhkdetailvo_size(), 1);
        return rows.hqhkdetailvo_size() == 1 ? rows.hqhkdetailvo(0).hqbasicdetailvo() : HqBasicDetailVo();
    }
    HqBasicDataVo basicQuote()
    {
        const SimSecurity* sec = server->market().find(QString::fromLatin1(kCode));
        HqBasicDataVo vo;
        fillBasicQuoteFields(*sec, *live()->quote(sec->code), nullptr, *live(), &vo, &server->orders().orders());
        return vo;
    }
    // The figures a screening sorts its rows by (买一价 / 卖一价 / 买一量 / 卖一量).
    Best screenerRow()
    {
        const SimSecurity* sec = server->market().find(QString::fromLatin1(kCode));
        EXPECT_TRUE(sec);
        if (!sec)
            return {};
        const screener::Subject s = screener::subjectOf(*server, nullptr, *sec, {});
        const LiveQuote* q = live()->quote(QString::fromLatin1(kCode));
        return of(*q, s.values.value(QStringLiteral("buyPrice")), s.values.value(QStringLiteral("sellPrice")),
                  qint64(s.values.value(QStringLiteral("buyVolume"))), qint64(s.values.value(QStringLiteral("sellVolume"))));
    }
    // The 委比 of the ten levels the book answer (69) gives, worked as a reader of that book would:
    // (bid - ask) / (bid + ask) x 100 over the shares of every level shown.
    std::optional<double> tenLevelImbalance()
    {
        HqRealTimeQueryTenLevelRequest r;
        r.set_securitycode(kCode);
        const auto book = qvtest::askQuoteHandlerAs<HqLevelListDataResponse>(*server, HqRealTimeQueryTenLevelRequestMsgType, r, kSid);
        double bid = 0, ask = 0;
        for (const auto& l : book.data().bidlevellist())
            bid += std::stod(l.aggregatequantity());
        for (const auto& l : book.data().asklevellist())
            ask += std::stod(l.aggregatequantity());
        if (bid + ask <= 0)
            return std::nullopt;
        return (bid - ask) / (bid + ask) * 100;
    }
    // Every answer that gives 00700's 委比, by where it is shown: the quote (31) and its pull (32)
    // as the header writes them, the watchlist's record (66), the market list's row (10104) and a
    // ranking list's row (10024, all Hong Kong stocks sorted by 委比).
    std::vector<std::pair<const char*, std::string>> shownOrderImbalances()
    {
        HqBasicDataPullDataRequest pull;
        pull.set_securitycode(kCode);
        pull.set_datatype("10000");
        const auto pulled = qvtest::askQuoteHandlerAs<HqPullBasicDataResponse>(*server, HqBasicDataPullDataRequestMsgType, pull, kSid);
        HqRealTimeQueryDetailRequest watched;
        watched.set_securitycodes(kCode);
        const auto record = qvtest::askQuoteHandlerAs<HqDetailBySecurityCodesResponse>(
            *server, HqRealTimeQueryDetailRequestMsgType, watched, kSid);
        std::string ranked = "(no row)";
        const HqDetailBySecurityCodesResponse rows = rankedByOrderImbalance();
        for (const HqDetailBySecurityCodesVO& row : rows.data())
            if (row.securitycode() == kCode)
                ranked = row.entrustratio();
        return {{"quote 31", basicQuote().entrustratio()},
                {"pull 32", pulled.data().entrustratio()},
                {"watchlist 66", record.data_size() == 1 ? record.data(0).entrustratio() : "(no record)"},
                {"market list 10104", listRowFields().entrustratio()},
                {"ranking list 10024", ranked}};
    }
    HqDetailBySecurityCodesResponse rankedByOrderImbalance()
    {
        HqPublicQueryAllListRequest r;
        r.set_listtype("0");
        r.set_key("entrustRatio");
        r.set_order("DESC");
        r.set_limit("0");
        return qvtest::askQuoteHandlerAs<HqDetailBySecurityCodesResponse>(*server, HqPublicQueryAllListRequestMsgType, r, kSid);
    }
    static Best of(const LiveQuote& q, double bid, double ask, qint64 bidVol, qint64 askVol)
    {
        return {LiveMarket::priceText(bid, q).toStdString(), LiveMarket::priceText(ask, q).toStdString(),
                std::to_string(bidVol), std::to_string(askVol)};
    }
};

} // namespace

TEST_F(QuoteAnswersBestLevels, TheClosingAuctionsBookAndAfterItsMatchTheQuotesLastLevels)
{
    ASSERT_NO_FATAL_FAILURE(startServer(QString::fromLatin1(kCode)));
    openMemberSession(QString::fromLatin1(kSid));
    standClockAt(hkAt("2026-12-16T16:05:00+08:00"));
    const LiveQuote* q = live()->quote(QString::fromLatin1(kCode));
    ASSERT_TRUE(q);
    ASSERT_EQ(live()->bookStateOf(*q), LiveMarket::BookState::Auction);
    const std::optional<LiveMarket::AuctionInterest> interest = live()->auctionInterest(QString::fromLatin1(kCode));
    ASSERT_TRUE(interest);
    // The auction's book: both sides at its price, each with the whole match (no account's order).
    const Best auction = of(*q, interest->price, interest->price, interest->quantity, interest->quantity);
    ASSERT_NE(of(*q, q->bid, q->ask, q->bidVol, q->askVol), auction) << "the quote's own levels are not the auction's";
    EXPECT_EQ(detail(), auction);
    EXPECT_EQ(listRow(), auction);
    EXPECT_EQ(screenerRow(), auction);

    // Matched: no book until the next morning; the answers keep the quote's last levels.
    live()->walkTo(hkAt("2026-12-16T16:10:30+08:00"));
    ASSERT_TRUE(q->closingMatched);
    ASSERT_EQ(live()->bookStateOf(*q), LiveMarket::BookState::Empty);
    const Best last = of(*q, q->bid, q->ask, q->bidVol, q->askVol);
    EXPECT_EQ(detail(), last);
    EXPECT_EQ(listRow(), last);
    EXPECT_EQ(screenerRow(), last);
}

// A list's row gives the 委比 and the 量比 the security's own quote gives at that moment (the 委比 of
// the ten levels of its book), and no 委比 (the list shows "--") once the closing auction has matched
// and the book is empty.
TEST_F(QuoteAnswersBestLevels, AListRowsOrderImbalanceIsTheQuotesAndNoneBesideAnEmptyBook)
{
    ASSERT_NO_FATAL_FAILURE(startServer(QString::fromLatin1(kCode)));
    openMemberSession(QString::fromLatin1(kSid));
    standClockAt(hkAt("2026-12-16T10:30:00+08:00"));
    const std::string quoted = basicQuote().entrustratio();
    ASSERT_FALSE(quoted.empty());
    EXPECT_NE(quoted, "0.00%") << "a book of the morning leans one way";
    EXPECT_EQ(listRowFields().entrustratio() + "%", quoted);
    // And the 量比 (the last five minutes' volume against the day's average per five minutes).
    const std::string ratio = basicQuote().relativeratio();
    EXPECT_GT(QString::fromStdString(ratio).toDouble(), 0);
    EXPECT_EQ(listRowFields().relativeratio(), ratio);

    standClockAt(hkAt("2026-12-16T16:05:00+08:00"));
    live()->walkTo(hkAt("2026-12-16T16:10:30+08:00"));
    ASSERT_EQ(live()->bookStateOf(*live()->quote(QString::fromLatin1(kCode))), LiveMarket::BookState::Empty);
    EXPECT_EQ(listRowFields().entrustratio(), "");
}

// Every answer that gives a 委比 gives the one of the ten levels of the book beside it (the ranking
// lists worked theirs from level 1 alone: 00700 read a figure of its own there), and none once
// the closing auction has matched and the book is empty (the quote and its pull "--", the rows an
// empty field, which the lists show as "--"). A ranking by 委比 follows the rows' own figures,
// rows without one last.
TEST_F(QuoteAnswersBestLevels, EveryAnswerGivesTheOrderImbalanceOfTheTenLevelsOfItsBook)
{
    ASSERT_NO_FATAL_FAILURE(startServer(QString::fromLatin1(kCode)));
    openMemberSession(QString::fromLatin1(kSid));
    standClockAt(hkAt("2026-12-16T10:30:00+08:00"));
    const std::optional<double> worked = tenLevelImbalance();
    ASSERT_TRUE(worked);
    const LiveQuote* q = live()->quote(QString::fromLatin1(kCode));
    ASSERT_TRUE(q);
    const double levelOne = double(q->bidVol - q->askVol) / double(q->bidVol + q->askVol) * 100;
    const std::string expected = QString::number(*worked, 'f', 2).toStdString();
    ASSERT_NE(expected, QString::number(levelOne, 'f', 2).toStdString()) << "the ten levels lean unlike level 1";
    for (const auto& [where, shown] : shownOrderImbalances()) {
        SCOPED_TRACE(where);
        EXPECT_EQ(QString::fromStdString(shown).remove(u'%').toStdString(), expected);
    }
    // Sorted by 委比, largest first; the rows without one (a book not shown, as a coming listing's)
    // after every row with one.
    const auto rows = rankedByOrderImbalance();
    ASSERT_GT(rows.data_size(), 1);
    const auto figure = [&](int i) {
        const std::string& text = rows.data(i).entrustratio();
        return text.empty() ? -std::numeric_limits<double>::infinity() : QString::fromStdString(text).remove(u'%').toDouble();
    };
    ASSERT_FALSE(rows.data(0).entrustratio().empty());
    for (int i = 1; i < rows.data_size(); ++i)
        EXPECT_GE(figure(i - 1), figure(i)) << rows.data(i - 1).securitycode() << " before " << rows.data(i).securitycode();

    standClockAt(hkAt("2026-12-16T16:05:00+08:00"));
    live()->walkTo(hkAt("2026-12-16T16:10:30+08:00"));
    ASSERT_EQ(live()->bookStateOf(*live()->quote(QString::fromLatin1(kCode))), LiveMarket::BookState::Empty);
    ASSERT_FALSE(tenLevelImbalance());
    for (const auto& [where, shown] : shownOrderImbalances()) {
        SCOPED_TRACE(where);
        EXPECT_EQ(shown, std::string_view(where).starts_with("quote") || std::string_view(where).starts_with("pull") ? "--" : "");
    }
}
