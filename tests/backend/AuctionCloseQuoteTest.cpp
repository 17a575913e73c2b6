// After Hong Kong's closing auction the quotes a member reads by request (without the real-time
// level's pushes: the stock page's basic quote, the ticket's quote and the tick page) carry the
// close the auction set and its tick at the matching, not continuous trading's last trade; so do
// they when the back end started after the close and replayed the day.
#include "backend/BackendServer.h"
#include "backend/market/DealStatistics.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/basic_data.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QTimeZone>

#include <algorithm>

#include <gtest/gtest.h>

using namespace backend;

namespace {

QDateTime closeAt(const char* local)
{
    return QDateTime::fromString(QString::fromLatin1(local), Qt::ISODate).toTimeZone(LiveMarket::zoneOf(0));
}

const char* const kCloseCode = "00700.HK";
const char* const kBasicSid = "sid-basic-close";

class AuctionCloseQuote : public qvtest::BackendServerFixture {
protected:
    void checkTheCloseIsTheAuctions()
    {
        const LiveQuote* q = live()->quote(QString::fromLatin1(kCloseCode));
        ASSERT_TRUE(q);
        ASSERT_TRUE(q->closingMatched);
        ASSERT_GT(q->auctionMs, 0);
        const QString matched = QDateTime::fromMSecsSinceEpoch(q->auctionMs, QTimeZone::utc())
                                    .toTimeZone(LiveMarket::zoneOf(0))
                                    .toString(QStringLiteral("HH:mm:ss"));
        EXPECT_GE(matched, QStringLiteral("16:08:00"));
        EXPECT_LT(matched, QStringLiteral("16:10:00"));
        const std::string close = LiveMarket::priceText(q->auctionPrice, *q).toStdString();
        EXPECT_DOUBLE_EQ(q->last, q->auctionPrice);

        // The stock page's basic quote: the close, timed at the matching.
        HqBasicDataQueryBasicRequest basic;
        basic.set_securitycode(kCloseCode);
        basic.set_datatype("10000");
        const auto b = qvtest::askQuoteHandlerAs<HqQueryBasicResponse>(*server, HqBasicDataQueryBasicRequestMsgType,
                                                                       basic, kBasicSid);
        EXPECT_EQ(b.data().lastprice(), close);
        EXPECT_EQ(QString::fromStdString(b.data().tradingday()).right(8), matched);
        // Its header tag: a share that takes part in the closing auction.
        EXPECT_EQ(b.data().casflag(), "Y");

        // The ticket's (and the lists') quote.
        HqRealTimeQueryDetailRequest detail;
        detail.set_securitycodes(kCloseCode);
        const auto d = qvtest::askQuoteHandlerAs<HqDetailBySecurityCodesResponse>(
            *server, HqRealTimeQueryDetailRequestMsgType, detail, kBasicSid);
        ASSERT_EQ(d.data_size(), 1);
        EXPECT_EQ(d.data(0).lastprice(), close);

        // The tick list's newest page ends with the matching: one trade of the auction's shares.
        HqRealTimeQueryHqTradeDataHKRequest ticks;
        ticks.set_securitycode(kCloseCode);
        ticks.set_limit("20");
        ticks.set_offset("-1");
        const auto t = qvtest::askQuoteHandlerAs<HqTradeDataResponse>(*server, HqRealTimeQueryHqTradeDataHKRequestMsgType,
                                                                      ticks, kBasicSid);
        ASSERT_GT(t.data_size(), 0);
        const HqTradeDataVO& newest = t.data(t.data_size() - 1);
        EXPECT_EQ(newest.time(), matched.toStdString());
        EXPECT_EQ(newest.price(), close);
        EXPECT_EQ(newest.quantity(), std::to_string(q->auctionVolume));
    }
};

} // namespace

// A member of the basic market price (80000006, no real-time level) follows the close by request.
TEST_F(AuctionCloseQuote, TheRequestsCarryTheAuctionsCloseWalkedLive)
{
    ASSERT_NO_FATAL_FAILURE(startServer(QString::fromLatin1(kCloseCode)));
    standClockAt(closeAt("2026-12-16T15:58:00+08:00"));
    openMemberSession(QString::fromLatin1(kBasicSid), QStringLiteral("80000006"));
    live()->walkTo(closeAt("2026-12-16T16:10:30+08:00"));
    live()->setTime(closeAt("2026-12-16T16:10:30+08:00"));
    checkTheCloseIsTheAuctions();
}

TEST_F(AuctionCloseQuote, TheRequestsCarryTheAuctionsCloseReplayedAtStart)
{
    ASSERT_NO_FATAL_FAILURE(startServer(QString::fromLatin1(kCloseCode)));
    standClockAt(closeAt("2026-12-16T16:40:00+08:00"));
    openMemberSession(QString::fromLatin1(kBasicSid), QStringLiteral("80000006"));
    checkTheCloseIsTheAuctions();
}

// The matching is one trade of the day however the back end came to it: told on the live clock
// after the closing minute's trades were kept one by one, after that minute was replayed at start
// (a back end started in the auction) or folded into its bar (half an hour on), or replayed with
// the rest of the day. Told on the live clock it is a tick of its own, which the pushes send at
// its moment; the tick page shows it once, newest, and the day's deal statistics count its shares
// once.
TEST_F(AuctionCloseQuote, TheMatchingIsOneTradeHoweverTheDayWasMade)
{
    struct Case {
        const char* start;
        const char* walkTo; // nullptr: no walk after the start
        bool toldLive;
    };
    const Case cases[] = {
        {"2026-12-30T16:01:00+08:00", "2026-12-30T16:10:30+08:00", true},  // the closing minute's ticks kept
        {"2026-12-30T16:08:40+08:00", "2026-12-30T16:10:30+08:00", true},  // that minute replayed at start
        {"2026-12-30T15:58:00+08:00", "2026-12-30T16:45:00+08:00", true},  // that minute folded on
        {"2026-12-30T16:40:00+08:00", nullptr, false},                      // the whole day replayed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        server.reset();
        ASSERT_NO_FATAL_FAILURE(startServerAt(closeAt(c.start), 0.0001, QString::fromLatin1(kCloseCode)));
        openMemberSession(QString::fromLatin1(kBasicSid), QStringLiteral("80000006"));
        if (c.walkTo) {
            live()->walkTo(closeAt(c.walkTo));
            live()->setTime(closeAt(c.walkTo));
        }
        const LiveQuote* q = live()->quote(QString::fromLatin1(kCloseCode));
        ASSERT_TRUE(q && q->closingMatched);
        // Kept on the tape the pushes are sent from, or made again with its replayed minute.
        const bool kept = std::any_of(q->ticks.begin(), q->ticks.end(), [&](const LiveTick& t) {
            return t.msecs == q->auctionMs && t.quantity == q->auctionVolume;
        });
        EXPECT_EQ(kept, c.toldLive);

        HqRealTimeQueryHqTradeDataHKRequest ticks;
        ticks.set_securitycode(kCloseCode);
        ticks.set_limit("50");
        ticks.set_offset("-1");
        const auto page = qvtest::askQuoteHandlerAs<HqTradeDataResponse>(
            *server, HqRealTimeQueryHqTradeDataHKRequestMsgType, ticks, kBasicSid);
        ASSERT_GT(page.data_size(), 1);
        const std::string shares = std::to_string(q->auctionVolume);
        const int matches = int(std::count_if(page.data().begin(), page.data().end(),
                                              [&](const HqTradeDataVO& t) { return t.quantity() == shares; }));
        EXPECT_EQ(matches, 1);
        EXPECT_EQ(page.data(page.data_size() - 1).quantity(), shares);
        // Its shares counted once in the day's deal statistics: the rows add up to the day's volume.
        const HqTradeStaticsV2Response deals = dealStatisticsOf(*q);
        qint64 dealt = 0;
        for (const HqTradeStaticsVO& row : deals.data())
            dealt += std::stoll(row.volume());
        EXPECT_EQ(dealt, q->volume);
    }
}
