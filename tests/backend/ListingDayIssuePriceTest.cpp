// A listing has no previous close: its first day is measured against its issue price. The share
// listing today quotes it as its previous close, opens near its grey market's close and its day's
// change is its first-day gain; a share listed this year and one listed long ago carry the issue
// price as the previous close of their listing day's K-line and minutes; the IPO records give the
// same issue price and first-day changes.
#include "backend/BackendServer.h"
#include "backend/ipo/IpoRecords.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/basic_data.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "tests/backend/HongKongAfternoonFixture.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace backend;

namespace {

// Over the market of real size: the listing of the day is one of the shares it generates (every
// checked-in share closed the day before).
class ListingDayIssuePrice : public qvtest::HongKongAfternoonFixture {
protected:
    void SetUp() override
    {
        universe = UniverseSize::Full;
        HongKongAfternoonFixture::SetUp();
    }

    double number(const std::string& text) { return QString::fromStdString(text).toDouble(); }

    // The day K-line bar of a day, unadjusted, over the whole past.
    std::optional<HqKlineDataVo> klineOf(const SimSecurity& s, const QDate& day)
    {
        HqHistoryQueryKlineRequestV2 r;
        r.set_securitycode(s.code.toStdString());
        r.set_datatype(s.dataType.toStdString());
        r.set_type("2");
        r.set_fqtype("0");
        r.set_limit("5000");
        const auto a = qvtest::askQuoteHandler<HqHistoryQueryKlineResponse>(*server, 125, r);
        if (!a)
            return std::nullopt;
        for (const HqKlineDataVo& vo : a->data()) {
            const QString text = QString::fromStdString(vo.klinedate()).left(10).remove(u'-');
            if (QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd")) == day)
                return vo;
        }
        return std::nullopt;
    }
};

} // namespace

TEST_F(ListingDayIssuePrice, TheListingDaysPreviousCloseIsTheIssuePriceInTheQuoteTheHistoryAndTheIpoRecords)
{
    PriceHistory h(*live(), tradequotes::entitlementsOf(*server));
    const ipo::IpoRecords records(*server, h, *live(), *tradequotes::entitlementsOf(*server));
    const QDate today = h.today(sec("00700.HK"));

    // The share listing today, the youngest listed before it (this year), and one listed long
    // ago whose whole past starts on its listing day.
    ASSERT_FALSE(live()->listingToday().isEmpty());
    const SimSecurity& first = sec(live()->listingToday().toLatin1().constData());
    const SimSecurity* recent = nullptr;
    for (const SimSecurity& s : server->market().securities())
        if (s.code != first.code && s.market == 0 && h.listingDay(s).isValid() && s.subType != u"RIGHTS"
            && (!recent || h.listingDay(s) > h.listingDay(*recent)))
            recent = &s;
    ASSERT_TRUE(recent);
    const SimSecurity& old = sec("00700.HK");
    const QDate oldListing = QDate::fromString(marketlists::companyFigures(old).listingDate, QStringLiteral("yyyyMMdd"));
    ASSERT_GT(oldListing, PriceHistory::wholePastStart());

    struct Row {
        const SimSecurity* s;
        bool today, ipoRecord;
    };
    for (const Row& row : {Row{&first, true, true}, Row{recent, false, true}, Row{&old, false, false}}) {
        const SimSecurity& s = *row.s;
        SCOPED_TRACE(s.code.toStdString());
        const QList<HistoryBar> bars = h.dayBars(s, 0, PriceHistory::Reach::Whole);
        ASSERT_FALSE(bars.isEmpty());
        const HistoryBar& day = bars.first();
        // The company figures (F10, the list rows, the screener) name the same day.
        const QString listed = marketlists::companyFigures(*server, s).listingDate;
        if (&s == &old)
            EXPECT_EQ(listed, oldListing.toString(QStringLiteral("yyyyMMdd")));
        else
            EXPECT_EQ(listed, day.date.toString(QStringLiteral("yyyyMMdd")));
        if (row.today) {
            EXPECT_EQ(h.listingDay(s), today);
            EXPECT_EQ(day.date, today);
            EXPECT_EQ(bars.size(), 1);
        } else if (&s == &old) {
            EXPECT_GE(day.date, oldListing);
            EXPECT_LT(day.date, oldListing.addDays(6));
        } else {
            EXPECT_EQ(day.date, h.listingDay(s));
            EXPECT_LT(day.date, today);
        }
        // The listing day's previous close is the issue price, not a made-up close before it.
        // (The listing of the day is priced on the close its first day is expected at: the
        // universe's price of it.)
        const double issue = PriceHistory::issuePriceFor(s, row.today ? s.lastClose : day.close);
        EXPECT_DOUBLE_EQ(day.preClose, issue);
        const PriceHistory::FirstDay moves = PriceHistory::firstDayOf(s);
        EXPECT_NEAR((day.close / issue - 1) * 100, moves.closeChange, row.today ? 100.0 : 1.0);
        // The open follows the grey market's close on the eve, give or take the opening auction.
        EXPECT_NEAR((day.open / issue - 1) * 100, moves.greyChange, 5.0);
        EXPECT_LE(day.low, std::min(day.open, day.close));
        EXPECT_GE(day.high, std::max(day.open, day.close));

        // The K-line gives it, and so do the listing day's minutes (the first one's reference)
        // inside the recent years the minute K-lines reach.
        const std::optional<HqKlineDataVo> k = klineOf(s, day.date);
        ASSERT_TRUE(k);
        EXPECT_NEAR(number(k->preclose()), issue, 0.0005);
        EXPECT_NEAR(number(k->close()), day.close, 0.0005);
        if (&s != &old) {
            const QList<HistoryBar> minutes = h.minuteBars(s, 1, 0, 0, PriceHistory::dayMs(day.date), 1, true);
            ASSERT_FALSE(minutes.isEmpty());
            EXPECT_EQ(minutes.first().date, day.date);
            EXPECT_NEAR(minutes.first().preClose, issue, 0.0005);
        }

        if (row.today) {
            // The live quote: 昨收 is the issue price, the day's change the first day's gain.
            const LiveQuote* q = live()->quote(s.code);
            ASSERT_TRUE(q && q->tradedToday);
            EXPECT_DOUBLE_EQ(q->preClose, issue);
            HqBasicDataQueryBasicRequest b;
            b.set_securitycode(s.code.toStdString());
            b.set_datatype("10000");
            const auto basic = qvtest::askQuoteHandler<HqQueryBasicResponse>(*server, HqBasicDataQueryBasicRequestMsgType, b);
            ASSERT_TRUE(basic);
            EXPECT_NEAR(number(basic->data().precloseprice()), issue, 0.0005);
            HqRealTimeQueryMinuteTimeRequestV2 m;
            m.set_securitycode(s.code.toStdString());
            m.set_datatype("10000");
            const auto today = qvtest::askQuoteHandler<HqMinuteLineDataResponse>(*server, 123, m);
            ASSERT_TRUE(today);
            EXPECT_NEAR(number(today->precloseprice()), issue, 0.0005);
        }

        // The IPO records' issue price and first-day figures are the listing day's.
        const std::optional<ipo::PastIpo> record = records.pastIpo(s.code);
        ASSERT_EQ(record.has_value(), row.ipoRecord);
        if (!record)
            continue;
        EXPECT_EQ(record->listing, day.date);
        EXPECT_DOUBLE_EQ(record->issuePrice, issue);
        EXPECT_NEAR(record->closeChange, (day.close / issue - 1) * 100, 0.006);
        EXPECT_NEAR(record->openChange, (day.open / issue - 1) * 100, 0.006);
        EXPECT_DOUBLE_EQ(record->greyChange, moves.greyChange);
        const QList<ipo::PastIpo> all = records.pastIpos();
        EXPECT_EQ(std::count_if(all.cbegin(), all.cend(), [&](const ipo::PastIpo& p) { return p.security == &s; }), 1);
    }
    // Rights of a rights issue list later too, but were never offered: no IPO record.
    ASSERT_TRUE(h.listingDay(sec("02978.HK")).isValid());
    EXPECT_FALSE(records.pastIpo(QStringLiteral("02978.HK")).has_value());
}

// The IPO screens' list agrees with the quotes: the share listing today shows its quote's
// previous close as its issue price and its day's change as its first-day change (累计 the same
// today); the grey market on the eve of a listing is measured against the offer price the list
// gives, in the quote as in the list's grey-market change.
TEST_F(ListingDayIssuePrice, TheIpoListsFiguresAreTheQuotesOnTheListingDayAndInTheGreyMarket)
{
    standClockAt(QDateTime(QDate(2026, 12, 16), QTime(17, 0), QTimeZone("Asia/Hong_Kong")));
    HqQueryStockIpoPerfListRequest r;
    r.set_needpreipo("1");
    r.set_lang("zh_CN");
    const auto list = qvtest::askQuoteHandler<HqQueryStockIpoPrefListResponse>(*server, HqQueryStockIpoPerfListRequestMsgType, r);
    ASSERT_TRUE(list);
    const QString listingToday = live()->listingToday();
    bool sawToday = false, sawGrey = false;
    for (const HqStockIpoDetailVO& v : list->data()) {
        const QString code = QString::fromStdString(v.securitycode());
        const LiveQuote* q = live()->quote(code);
        ASSERT_TRUE(q) << v.securitycode();
        const double change = (q->last / q->preClose - 1) * 100;
        if (code == listingToday) {
            sawToday = true;
            EXPECT_NEAR(number(v.issueprice()), q->preClose, 0.0005);
            EXPECT_NEAR(number(v.highandlowlimited()), change, 0.006);
            EXPECT_NEAR(number(v.highandlowlimitedfd()), change, 0.006);
            EXPECT_NEAR(number(v.highandlowlimitedtotal()), change, 0.006);
        } else if (v.preipotradeflag()) {
            sawGrey = true;
            ASSERT_TRUE(q->tradedToday);
            EXPECT_NEAR(number(v.issueprice()), q->preClose, 0.0005);
            EXPECT_NEAR(number(v.preipohighandlowlimited()), change, 0.006);
            EXPECT_NEAR(number(v.highandlowlimited()), change, 0.006);
        }
    }
    EXPECT_TRUE(sawToday);
    EXPECT_TRUE(sawGrey);
}

// The afternoon before a grey market deals (13:47, its evening at 16:15): the coming listing has
// no book yet (no bid, no ask, no sizes), the IPO list's grey-market row has no change of its own
// (empty, shown "--") rather than 0.00 %, and the IPO's detail gives its final price as its offer
// price, not the range it was offered in.
TEST_F(ListingDayIssuePrice, AComingListingBeforeItsGreyMarketHasNoBookNoChangeAndItsFinalPrice)
{
    standClockAt(QDateTime(QDate(2026, 12, 16), QTime(13, 47), QTimeZone("Asia/Hong_Kong")));
    HqQueryStockIpoPerfListRequest r;
    r.set_needpreipo("1");
    r.set_lang("zh_CN");
    const auto list = qvtest::askQuoteHandler<HqQueryStockIpoPrefListResponse>(*server, HqQueryStockIpoPerfListRequestMsgType, r);
    ASSERT_TRUE(list);
    int grey = 0;
    for (const HqStockIpoDetailVO& v : list->data()) {
        if (!v.preipotradeflag())
            continue;
        ++grey;
        SCOPED_TRACE(v.securitycode());
        const LiveQuote* q = live()->quote(QString::fromStdString(v.securitycode()));
        ASSERT_TRUE(q);
        ASSERT_FALSE(q->tradedToday);
        EXPECT_EQ(q->bid, 0.0);
        EXPECT_EQ(q->ask, 0.0);
        EXPECT_EQ(q->bidVol, 0);
        EXPECT_EQ(q->askVol, 0);
        EXPECT_EQ(v.preipohighandlowlimited(), "");
        EXPECT_EQ(v.preipohighandlowlimitedhighest(), "");
        EXPECT_EQ(v.highandlowlimited(), "");
        EXPECT_NEAR(number(v.issueprice()), q->preClose, 0.0005);

        IPOStockDetailQueryRequest d;
        d.set_securitycode(v.securitycode());
        const auto detail = qvtest::askQuoteHandler<IPOStockDetailQueryResponse>(*server, IPOStockDetailQueryRequestMsgType, d);
        ASSERT_TRUE(detail);
        ASSERT_FALSE(detail->finalprice().empty());
        EXPECT_EQ(detail->issueprice(), detail->finalprice());
        EXPECT_NEAR(number(detail->finalprice()), q->preClose, 0.0005);
    }
    EXPECT_GT(grey, 0);
}
