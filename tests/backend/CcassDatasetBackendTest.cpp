// The back end's CCASS records: holdings and shares outside CCASS make the one issued total on every
// day, transfers explain every change, and the answers (10070, 10078, 10079, 10084, 10075, the hub's
// form of 10039) agree with each other and with the quotes' share figures (31, 81); the transfer lists kept
// for a CCASS day are those of a data set made afresh.
#include "backend/BackendServer.h"
#include "backend/ccass/CcassDataset.h"
#include "backend/ccass/CcassParticipants.h"
#include "backend/ccass/CcassQueries.h"
#include "backend/ccass/CcassService.h"
#include "backend/ccass/IssuedShares.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/socket/SocketService.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/ccass.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QTest>
#include <QTimeZone>

#include <set>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>

using namespace backend;

namespace {

// Runs a real back end at a fixed Hong Kong moment and checks its CCASS answers against the data
// set they are made from. Tests read that data set directly through data(), put the matching
// request to the message handlers through ask(), and compare the two. Nearly all expectations hang
// on the clock: with it at Wednesday 16 December 2026, the newest record is Tuesday the 15th. A
// test needing another moment calls startAt again, which replaces the whole server. Tests of
// threading or of kept lists go round ask() and use sockets or the handlers themselves.
class CcassBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        // Wednesday 14:00 in Hong Kong.
        startAt(QDateTime(QDate(2026, 12, 16), QTime(14, 0), QTimeZone("Asia/Hong_Kong")));
    }

    // A back end whose market clock stands nearly still at a moment.
    void startAt(const QDateTime& at)
    {
        // SetUp has already started a server when a test calls startAt for a second moment, so the
        // old one is destroyed first. The member session belongs to the server too and is opened
        // again below; without it the watchlist scopes would have no member to read.
        server.reset();
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
        standClockAt(at);
        ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-watch")));
    }

    // Looked up through the current server on each call, so it follows a restart by startAt. Don't
    // hold the reference across such a restart.
    const ccass::CcassDataset& data() { return *ccass::datasetOf(*server); }

    // Gives nothing when the handler refuses the request; the status then goes to code if the
    // caller passed one. Tests of valid requests therefore only need to check the optional.
    template <typename Out>
    std::optional<Out> ask(int type, const google::protobuf::Message& m, int* code = nullptr)
    {
        // From one session: the watchlist scopes read that session's watchlist.
        return qvtest::askQuoteHandler<Out>(*server, type, m, code, "sid-watch");
    }

    // Month and day are zero-padded, so these texts sort as the dates do. Several tests below
    // compare dates as plain strings and depend on that.
    static std::string iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

    // The end date picks the day whose holders are listed, and the start date sets what their
    // changes are measured from. Passing the same day twice asks for one day's list.
    std::optional<ShareBrokerListResponse> holders(const std::string& code, const QDate& from, const QDate& to,
                                                   int* status = nullptr)
    {
        ShareBrokerListRequest r;
        r.set_sharecode(code);
        r.set_datatype("10000");
        r.set_startdate(iso(from));
        r.set_enddate(iso(to));
        return ask<ShareBrokerListResponse>(ShareBrokerListRequestMsgType, r, status);
    }
    std::optional<ShareConcentrationListResponse> concentration(const std::string& code, const QDate& from,
                                                                const QDate& to)
    {
        ShareConcentrationListRequest r;
        r.set_sharecode(code);
        r.set_datatype("10000");
        r.set_startdate(iso(from));
        r.set_enddate(iso(to));
        return ask<ShareConcentrationListResponse>(ShareConcentrationListRequestMsgType, r);
    }
};

// Text that is not a number reads as 0 without an error, so a test that must notice a blank field
// also has to check for a value above 0. Share counts pass through exactly as long as they stay
// below 2^53.
double ccassNumber(const std::string& s) { return QString::fromStdString(s).toDouble(); }

} // namespace

// Each security is asked for its issued total once through both quote messages, then its days are
// walked from the oldest, carrying the previous day's holdings along so that the transfers can be
// replayed on them.
TEST_F(CcassBackend, HoldingsAndSharesOutsideMakeTheIssuedTotalOfQuotesOnEveryDay)
{
    const QList<const SimSecurity*> secs = data().securities();
    ASSERT_GE(secs.size(), 60) << "the Hong Kong stocks and ETFs";
    int threeYears = 0;
    for (const SimSecurity* sec : secs) {
        SCOPED_TRACE(sec->code.toStdString());
        const QList<QDate> days = data().days(*sec);
        // A share listing today has no record out yet.
        if (sec->code == live()->listingToday()) {
            EXPECT_TRUE(days.isEmpty());
            continue;
        }
        ASSERT_GE(days.size(), 100) << "recent listings have less";
        // The comparison adds 0 or 1, counting the securities with a long history. A Hong Kong
        // year has roughly 245 trading days, so three years come to about 735 and 700 leaves some
        // room.
        threeYears += days.size() >= 700;
        EXPECT_LT(days.last(), QDate(2026, 12, 16)) << "today's record is not out yet";

        // 81 and 31 report the same total.
        HqBasicDataQueryTotShrRequest shr;
        shr.set_securitycodes(sec->code.toStdString());
        const auto total = ask<HqBasicDataQueryTotShrResponse>(81, shr);
        ASSERT_TRUE(total);
        // This figure takes no day, which is why the day-by-day issued() further down must equal
        // it on each day and not merely balance with that day's holdings.
        const qint64 issued = ccass::issuedShares(*sec);
        EXPECT_EQ(QString::fromStdString(total->data().totshr()).toLongLong(), issued);
        HqBasicDataQueryBasicRequest basic;
        basic.set_securitycode(sec->code.toStdString());
        const auto quote = ask<HqQueryBasicResponse>(HqBasicDataQueryBasicRequestMsgType, basic);
        ASSERT_TRUE(quote);
        EXPECT_EQ(QString::fromStdString(quote->data().totshr()).toLongLong(), issued);

        // Holds the holdings of day d - 1 while day d is checked. It is empty on day 0, so the
        // replay of transfers has to be skipped there: indexing it would run past its end.
        QList<qint64> before;
        for (int d = 0; d < days.size(); ++d) {
            const QList<qint64> h = data().holdings(*sec, d);
            qint64 held = 0;
            for (qint64 v : h) {
                // Checked value by value, because a negative holding could be offset by a larger
                // one elsewhere and leave the total looking right.
                ASSERT_GE(v, 0) << "day " << d;
                held += v;
            }
            const qint64 outside = data().outside(*sec, d);
            ASSERT_GE(outside, 0) << "day " << d;
            ASSERT_EQ(held + outside, data().issued(*sec, d)) << "day " << d;
            ASSERT_EQ(data().issued(*sec, d), issued);
            ASSERT_GT(data().close(*sec, d), 0);
            // The day's transfers explain every change since the day before.
            if (d > 0) {
                // Replays the day's transfers on a copy of yesterday's holdings. With A at 100 and
                // B at 40, a transfer of 30 from A to B and one of 10 from outside to A give A 80
                // and B 70, which must be today's list exactly. A change without a transfer, or a
                // transfer without its change, breaks the equality.
                QList<qint64> moved = before;
                for (const ccass::CcassDataset::Transfer& t : data().transfers(*sec, d)) {
                    ASSERT_GT(t.shares, 0);
                    // kOutside marks shares that are not with a participant and is no index into
                    // the holdings. A transfer with it on one side changes a single entry, and the
                    // shares outside CCASS take up the difference.
                    if (t.from != ccass::CcassDataset::kOutside)
                        moved[t.from] -= t.shares;
                    if (t.to != ccass::CcassDataset::kOutside)
                        moved[t.to] += t.shares;
                }
                ASSERT_EQ(moved, h) << "day " << d;
            }
            before = h;
        }
    }
    // Integer arithmetic: with 60 securities at least 45 need the long history, which leaves room
    // for recent listings.
    EXPECT_GE(threeYears, secs.size() * 3 / 4) << "most have about three years of trading days";
}

// The holders list of one date is the reference here. The concentration, the top holders and the
// closes are each requested separately for the year ending on that date and must lead back to it.
TEST_F(CcassBackend, TopHoldersAndConcentrationFollowFromTheHoldersList)
{
    const SimSecurity* sec = data().security(QStringLiteral("00700"));
    ASSERT_TRUE(sec);
    const QList<QDate> days = data().days(*sec);
    // The third day from the end, so an answer that ignored the end date and took the newest
    // record would give itself away.
    const QDate end = days.at(days.size() - 3);
    // Twelve months less a day keeps the range within the 366 days a request may span: an end of
    // 2026-12-11 gives a start of 2025-12-12.
    const QDate start = end.addMonths(-12).addDays(1);

    // The holders on the end date, largest first; percentages of the issued total.
    const auto list = holders("00700", end, end);
    ASSERT_TRUE(list);
    ASSERT_GE(list->broker_size(), 30);
    EXPECT_EQ(list->enddate(), iso(end));
    // The percentages are of the issued total, so their sum over the whole list is the part of the
    // issue held in CCASS. It is below 100 whenever shares are held outside.
    double all = 0;
    for (const Broker& b : list->broker())
        all += ccassNumber(b.holdingpercent());
    // Takes the first five rows as the five largest, which holds only because the list is sorted;
    // the loop after it checks that order.
    double five = 0;
    for (int i = 0; i < 5; ++i)
        five += ccassNumber(list->broker(i).holdingpercent());
    for (int i = 1; i < list->broker_size(); ++i)
        EXPECT_GE(ccassNumber(list->broker(i - 1).holdingcount()), ccassNumber(list->broker(i).holdingcount()));

    // 10079: 100% x the five largest shares over the shares in CCASS.
    const auto conc = concentration("00700", start, end);
    ASSERT_TRUE(conc);
    ASSERT_GT(conc->concentration_size(), 200);
    const ShareConcentration& last = conc->concentration(conc->concentration_size() - 1);
    EXPECT_EQ(last.tradedate(), iso(end));
    // If the five largest hold 45.00% of the issue and all participants 60.00%, the answer is
    // 75.00. Each percentage carries a rounding error of up to 0.005 and these add up over the
    // list, hence the wide tolerance.
    EXPECT_NEAR(ccassNumber(last.top5percent()), 100.0 * five / all, 0.2) << "rounded percentages";
    EXPECT_GE(ccassNumber(last.top10percent()), ccassNumber(last.top5percent()));

    // 10078: the eight largest holders in that order, one detail per trade date of 10079.
    ShareBrokerTopListRequest top;
    // This request names the stock with its market suffix while the holders request used the bare
    // code; both forms have to reach the same security.
    top.set_sharecode("00700.HK");
    top.set_datatype("10000");
    top.set_startdate(iso(start));
    top.set_enddate(iso(end));
    top.set_top(8);
    const auto tops = ask<ShareBrokerTopListResponse>(ShareBrokerTopListRequestMsgType, top);
    ASSERT_TRUE(tops);
    ASSERT_EQ(tops->broker_size(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const TopBroker& b = tops->broker(i);
        // Equal holdings would have to be put in the same order by both answers for this to hold,
        // so the two need one common rule for ties.
        EXPECT_EQ(b.brokercode(), list->broker(i).brokercode());
        // Equal sizes are asserted before the loop below, which uses one index for both lists.
        ASSERT_EQ(b.detail_size(), conc->concentration_size());
        EXPECT_EQ(b.detail(b.detail_size() - 1).holdingpercent(), list->broker(i).holdingpercent());
        for (int d = 0; d < b.detail_size(); ++d)
            ASSERT_EQ(b.detail(d).tradedate(), conc->concentration(d).tradedate());
    }

    // 10084: a close for every CCASS date of the range, "yyyy-MM-dd".
    HqHistoryQueryDayKlineListRequest k;
    // Dates go into this request as yyyyMMdd but come back in klinedate with dashes, which is what
    // lets them be looked up by the trade dates of 10079 as plain text.
    k.set_securitycode("00700.HK");
    k.set_datatype("10000");
    k.set_startdate(start.toString(QStringLiteral("yyyyMMdd")).toStdString());
    k.set_enddate(end.toString(QStringLiteral("yyyyMMdd")).toStdString());
    k.set_fqtype("0");
    const auto closes = ask<HqHistoryQueryKlineResponse>(HqHistoryQueryDayKlineListRequestMsgType, k);
    ASSERT_TRUE(closes);
    QSet<std::string> closeDays;
    for (const HqKlineDataVo& v : closes->data()) {
        EXPECT_GT(ccassNumber(v.close()), 0);
        closeDays.insert(v.klinedate());
    }
    // Checked in one direction only: a candle may exist for a day without a CCASS record, but a
    // CCASS day without a close would leave a gap in the price line.
    for (const ShareConcentration& c : conc->concentration())
        EXPECT_TRUE(closeDays.contains(c.tradedate())) << c.tradedate();
}

// A change is counted from the close of the day before the start date, so that the start date's
// own transfers are included.
TEST_F(CcassBackend, HolderChangesAreHoldingDifferencesBetweenTheDates)
{
    const SimSecurity* sec = data().security(QStringLiteral("00005"));
    ASSERT_TRUE(sec);
    const QList<QDate> days = data().days(*sec);
    const int endIndex = int(days.size()) - 1;
    // Start and end are both inside the range. With an end index of 720 the start is 700 and the
    // change is holding(720) - holding(699), covering 21 days of transfers. The stock needs at
    // least 22 days of records for the index before the start to exist.
    const int startIndex = endIndex - 20;
    const auto list = holders("00005", days.at(startIndex), days.at(endIndex));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->startdate(), iso(days.at(startIndex)));
    int changed = 0;
    for (const Broker& b : list->broker()) {
        // An unknown code gives a negative index, so it is ruled out before p is used to read
        // holdings.
        const int p = ccass::participantIndex(QString::fromStdString(b.brokercode()));
        ASSERT_GE(p, 0);
        const qint64 now = data().holding(*sec, endIndex, p);
        const qint64 then = data().holding(*sec, startIndex - 1, p);
        EXPECT_EQ(QString::fromStdString(b.holdingcount()).toLongLong(), now);
        EXPECT_EQ(QString::fromStdString(b.change()).toLongLong(), now - then) << b.brokercode();
        // Counts the holders that really moved. Without it the comparison above would also pass on
        // records in which nothing ever changes.
        changed += now != then;
        EXPECT_LE(QDate::fromString(QString::fromStdString(b.holdingdate()), Qt::ISODate), days.at(endIndex));
    }
    EXPECT_GT(changed, 5) << "transfers move holdings over four weeks";
}

TEST_F(CcassBackend, TransferTipsNameEachHeldSecurityOnce)
{
    // The tips depend on what the member holds, so a session of its own is bound to a member
    // account here. ask() is not used because it always speaks for the fixture's session.
    tradequotes::entitlementsOf(*server)->bindSession(QStringLiteral("tips"), QStringLiteral("80000001"));
    const QDate today(2026, 12, 16);
    MemberHoldTransferTipsRequest request;
    request.set_datatype("10000");
    request.set_startdate(iso(today.addDays(-360)));
    request.set_enddate(iso(today));
    // Starts at a value other than 0, so the success checked below can only have been written by
    // the handler.
    int code = -1;
    const auto tips = qvtest::askQuoteHandlerAs<MemberHoldTransferTipsResponse>(
        *server, MemberHoldTransferTipsRequestMsgType, request, "tips", &code);
    ASSERT_EQ(code, 0);
    ASSERT_GT(tips.tip_size(), 0) << "00700 had large transfers within the year";
    // Collects the codes seen so far. A stock with several large transfers in the year must still
    // be named by one tip.
    QSet<QString> named;
    for (const TransferTip& t : tips.tip()) {
        const QString share = QString::fromStdString(t.sharecode());
        EXPECT_FALSE(named.contains(share)) << share.toStdString() << " is listed twice";
        named.insert(share);
        EXPECT_LE(QDate::fromString(QString::fromStdString(t.tradedate()), Qt::ISODate), today);
    }
}

// Refusals are told apart from empty answers: a request that breaks a rule gives a non-zero status
// and no message, while a valid range without records gives a message with an empty list.
TEST_F(CcassBackend, BadRangesAndSecuritiesAreRefused)
{
    const QDate end(2026, 12, 10);
    struct Case {
        const char* what;
        std::string code;
        QDate from, to;
    };
    // Each case breaks one rule and keeps the rest valid, so a refusal can be put down to that
    // rule. The 367 days of the first case are one more than the longest range accepted, which is
    // asked for after the loop: 2025-12-09 to 2026-12-10 still answers.
    const Case cases[] = {
        {"a range over 366 days", "00700", end.addDays(-367), end},
        {"start after end", "00700", end, end.addDays(-1)},
        {"a US stock", "AAPL", end.addDays(-5), end},
        {"an index", "HSI", end.addDays(-5), end},
        {"an unknown code", "99999", end.addDays(-5), end},
    };
    for (const Case& c : cases) {
        int status = 0;
        EXPECT_FALSE(holders(c.code, c.from, c.to, &status)) << c.what;
        EXPECT_NE(status, 0) << c.what;
    }
    EXPECT_TRUE(holders("00700", end.addDays(-366), end)) << "366 days still answer";
    const auto before = holders("00700", QDate(2000, 1, 3), QDate(2000, 1, 4));
    ASSERT_TRUE(before);
    EXPECT_EQ(before->broker_size(), 0) << "before the records begin: nobody";
}

TEST_F(CcassBackend, DirectoryAndTheHubsTradeDates)
{
    AllBrokerCodeNameListResponse directory;
    ccass::fillDirectory(&directory);
    ASSERT_GE(directory.brokerlist_size(), 45);
    EXPECT_EQ(directory.brokerlist(0).code(), "C00019") << "the holdings page's default first";
    QSet<std::string> codes;
    for (const BrokerVo& b : directory.brokerlist()) {
        codes.insert(b.code());
        EXPECT_FALSE(b.name().empty() || b.hkname().empty() || b.enname().empty()) << b.code();
        EXPECT_FALSE(b.shortname().empty() || b.shorthkname().empty() || b.shortenname().empty()) << b.code();
    }
    // The set drops repeated codes, so it is smaller than the list as soon as two participants
    // share one.
    EXPECT_EQ(codes.size(), directory.brokerlist_size()) << "codes are unique";

    // The hub's form: "yyyy-MM-dd", no data type, limit "-30": the 30 trade dates up to that day.
    HqPublicQueryTradeDateListRequest r;
    // Leaving the data type unset is what selects this form. Its entries are 12 characters long,
    // with the date in the first ten written with slashes, and run from oldest to newest, so the
    // last of the 30 is the requested day itself.
    r.set_tradedate("2026-12-15");
    r.set_limit("-30");
    const auto dates = ask<HqPublicQueryTradeDateListResponse>(HqPublicQueryTradeDateListRequestMsgType, r);
    ASSERT_TRUE(dates);
    ASSERT_EQ(dates->data_size(), 30);
    for (const std::string& d : dates->data()) {
        ASSERT_EQ(d.size(), 12u) << d;
        EXPECT_TRUE(QDate::fromString(QString::fromStdString(d.substr(0, 10)), QStringLiteral("yyyy/MM/dd")).isValid());
    }
    EXPECT_EQ(dates->data(29).substr(0, 10), "2026/12/15");
    // The terminal's own calendar form is unchanged.
    HqPublicQueryTradeDateListRequest own;
    // With a data type the same message answers differently: plain yyyyMMdd entries that stop
    // before the requested day. Three days back from Tuesday 20261215 end at Monday 20261214,
    // where the form above ended at the 15th.
    own.set_datatype("10000");
    own.set_tradedate("20261215");
    own.set_limit("-3");
    const auto days = ask<HqPublicQueryTradeDateListResponse>(HqPublicQueryTradeDateListRequestMsgType, own);
    ASSERT_TRUE(days);
    ASSERT_EQ(days->data_size(), 3);
    EXPECT_EQ(days->data(2), "20261214");
}

// Each ranked row is recomputed from the holdings of that day and the day before. Odd types list
// increases and even types decreases; types 1 and 2 rank by the percentage of the issue, 3 and 4
// by value.
TEST_F(CcassBackend, RankingsAreTheDaysHoldingDifferences)
{
    const SimSecurity* tencent = data().security(QStringLiteral("00700"));
    ASSERT_TRUE(tencent);
    const QDate day = data().days(*tencent).at(data().days(*tencent).size() - 2);
    for (int type : {1, 2, 3, 4}) {
        SCOPED_TRACE(type);
        ShareholdingChangeListRequest r;
        r.add_types(type);
        r.set_tradedate(iso(day));
        r.set_limit(20);
        r.set_datatype("10000");
        const auto answer = ask<ShareholdingChangeListResponse>(ShareholdingChangeListRequestMsgType, r);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->groupchange_size(), 1);
        const GroupChange& g = answer->groupchange(0);
        ASSERT_EQ(g.change_size(), 20);
        // A starting value that any first row satisfies. Increases must then fall from row to row,
        // while decreases start at the most negative and rise towards zero.
        double previous = type % 2 ? 1e300 : -1e300;
        for (const Change& c : g.change()) {
            const SimSecurity* sec = data().security(QString::fromStdString(c.sharecode()));
            ASSERT_TRUE(sec);
            const int p = ccass::participantIndex(QString::fromStdString(c.brokercode()));
            // Securities have histories of different lengths, so one date has a different index in
            // each. The index has to be looked up per row and cannot be carried over from the
            // stock that supplied the date.
            const int d = data().dayIndex(*sec, day);
            const qint64 change = data().holding(*sec, d, p) - data().holding(*sec, d - 1, p);
            EXPECT_EQ(c.stake(), ccass::percentText(data().percent(*sec, d, change)).toStdString());
            // The change field has two meanings: for types 1 and 2 it is a number of shares, for 3
            // and 4 an amount of money. 1,000 shares at a close of 50 read 1000 in the first case
            // and 50000 in the second.
            const double key = type <= 2 ? ccassNumber(c.stake()) : ccassNumber(c.change());
            if (type <= 2)
                EXPECT_EQ(QString::fromStdString(c.change()).toLongLong(), change);
            else
                EXPECT_NEAR(key, double(change) * data().close(*sec, d), 0.01);
            EXPECT_EQ(type % 2 == 1, change > 0);
            EXPECT_TRUE(type % 2 ? key <= previous + 0.005 : key >= previous - 0.005) << "ordered";
            previous = key;
        }
    }

    // 10071: the top-5 change is the difference of 10079's shares at its two dates.
    ConcentrationListRequest c;
    // Type 5 asks for the concentration of the five largest holders. The first row carries its own
    // two dates, and those are used to fetch the matching series from 10079.
    c.add_types(5);
    c.set_days("7");
    c.set_limit(20);
    const auto conc = ask<ConcentrationListResponse>(ConcentrationListRequestMsgType, c);
    ASSERT_TRUE(conc && conc->groupconcentration_size() == 1);
    ASSERT_EQ(conc->groupconcentration(0).concentrationlist_size(), 20);
    const Concentration& first = conc->groupconcentration(0).concentrationlist(0);
    const QDate from = QDate::fromString(QString::fromStdString(first.startdate()), Qt::ISODate);
    const QDate to = QDate::fromString(QString::fromStdString(first.enddate()), Qt::ISODate);
    // Seven trading days back gives eight points with both ends counted, so index 0 is the start
    // and index 7 the end.
    const auto series = concentration(first.sharecode(), from, to);
    ASSERT_TRUE(series && series->concentration_size() == 8) << "seven trading days back";
    // All the texts are rounded to hundredths, so they may differ by one. Shares of 59.874 and
    // 60.126 read 59.87 and 60.13, 0.26 apart, while the true change of 0.252 reads 0.25. The
    // extra 0.001 covers floating-point error.
    EXPECT_NEAR(ccassNumber(first.changepercent()),
                ccassNumber(series->concentration(7).top5percent()) - ccassNumber(series->concentration(0).top5percent()),
                0.011);
    EXPECT_EQ(first.toppercent(), series->concentration(7).top5percent());
}

// Needs no server, so it is a plain test. Ordinary two-decimal formatting writes -0.004 as -0.00,
// and a table would show a fall of nothing; the sign has to go exactly when the rounded value is
// zero. -0.005 is the edge that still keeps it, as -0.01. The ranking test compares its
// percentages with this text.
TEST(CcassBackendTexts, PercentagesHaveTwoDecimalsAndAFallThatRoundsToNothingIsUnsigned)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{25.77, "25.77"}, {-0.35, "-0.35"}, {0.004, "0.00"}, {-0.004, "0.00"}, {-0.0001, "0.00"},
                 {-0.006, "-0.01"}, {-0.005, "-0.01"}, {13.126, "13.13"}, {0.0, "0.00"}, {-0.0, "0.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(ccass::percentText(c.value), QString::fromLatin1(c.text)) << c.value;
}

// The summary splits the issued shares twice: participants by their kind add up to the holdings in
// CCASS, and those with the shares outside add up to the issue. A participant missing from the
// three kinds, or counted in two, breaks the first sum.
TEST_F(CcassBackend, SummaryByHolderTypeAddsUpToTheIssuedTotal)
{
    const SimSecurity* sec = data().security(QStringLiteral("00005"));
    ASSERT_TRUE(sec);
    // Four from the end, so the day asked for is not the newest and the day before it, needed for
    // the one-day change, exists too.
    const int d = int(data().days(*sec).size()) - 4;
    ShareSummaryRequest r;
    r.set_sharecode("00005");
    r.set_tradedate(iso(data().days(*sec).at(d)));
    r.set_datatype("10000");
    const auto s = ask<ShareSummaryResponse>(ShareSummaryRequestMsgType, r);
    ASSERT_TRUE(s);
    // Accepts whole numbers only: text with decimals or separators reads as 0 and makes the sums
    // below fail.
    auto n = [](const std::string& t) { return QString::fromStdString(t).toLongLong(); };
    EXPECT_EQ(n(s->custodianholdcount()) + n(s->brokerholdcount()) + n(s->otherintermediaryholdcount()),
              n(s->inccassholdcount()));
    EXPECT_EQ(n(s->inccassholdcount()) + n(s->notinccassholdcount()), n(s->issuedsecuritiesholdcount()));
    EXPECT_EQ(n(s->issuedsecuritiesholdcount()), ccass::issuedShares(*sec));
    EXPECT_EQ(n(s->notinccass1daychange()), data().outside(*sec, d) - data().outside(*sec, d - 1));
    EXPECT_EQ(n(s->notinccasspreholdcount()), data().outside(*sec, d - 1));
    EXPECT_GT(n(s->custodianholdcount()), n(s->otherintermediaryholdcount()));
    EXPECT_GT(n(s->marketvolume()), 0) << "the day's market volume beside the transfers";
    EXPECT_EQ(n(s->marketvolume()), data().volume(*sec, d));
}

// Three paged answers are each read in pages and joined, then compared with the full list or the
// record days. A row repeated or lost at a page boundary, or rows with equal keys ordered
// differently from page to page, shows up as a difference.
TEST_F(CcassBackend, PagesJoinWithoutGaps)
{
    const SimSecurity* sec = data().security(QStringLiteral("00700"));
    ASSERT_TRUE(sec);
    const QDate day = data().days(*sec).last();
    // 10082: one participant's holdings, 0 the first page.
    auto holdingsPage = [&](int page, int size) {
        BrokerShareholdingPageRequest r;
        r.set_brokercode("C00019");
        r.set_date(iso(day));
        r.set_sortfield("holdingCount");
        r.set_isdesc(true);
        r.set_pageno(page);
        r.set_pagesize(size);
        r.set_datetype("10000");
        return ask<BrokerShareholdingPageResponse>(BrokerShareholdingPageRequestMsgType, r);
    };
    const auto whole = holdingsPage(0, 100);
    ASSERT_TRUE(whole);
    ASSERT_GT(whole->shareholding_size(), 20);
    // Holds only while the participant has at most 100 securities, since the total counts all of
    // them and this page stops at 100. The joined pages are compared with this one, so it has to
    // be complete.
    EXPECT_EQ(whole->totalcount(), whole->shareholding_size());
    QStringList joined;
    // 65 holdings make 7 pages, 0 to 6. An exact multiple such as 70 makes 8, and the last, empty
    // page must still be answered rather than refused.
    for (int page = 0; page < whole->totalcount() / 10 + 1; ++page) {
        const auto part = holdingsPage(page, 10);
        ASSERT_TRUE(part);
        for (const ShareholdingData& s : part->shareholding())
            joined << QString::fromStdString(s.sharecode());
    }
    QStringList all;
    for (int i = 0; i < whole->shareholding_size(); ++i) {
        all << QString::fromStdString(whole->shareholding(i).sharecode());
        if (i > 0)
            EXPECT_GE(ccassNumber(whole->shareholding(i - 1).holdingcount()), ccassNumber(whole->shareholding(i).holdingcount()));
    }
    EXPECT_EQ(joined, all);

    // 10073: a participant's record of one stock, newest first, 1 the first page.
    auto history = [&](int page) {
        BrokerShareholdingListRequest r;
        r.set_brokercode("C00019");
        r.set_sharecode("00700");
        r.set_enddate(iso(day));
        r.set_datatype("10000");
        r.set_pagesize(250);
        r.set_pageno(page);
        return ask<BrokerShareholdingListResponse>(BrokerShareholdingListRequestMsgType, r);
    };
    QList<std::string> dates;
    for (int page = 1; page <= 3; ++page) {
        const auto part = history(page);
        ASSERT_TRUE(part);
        EXPECT_EQ(part->pageno(), page);
        // The total counts records and not pages, and stays the same whichever page is asked for.
        EXPECT_EQ(part->totalcount(), data().days(*sec).size());
        for (const Shareholding& s : part->shareholding())
            dates << s.tradedate();
    }
    // Three pages of 250 reach at most 750 records. A stock with 740 days gives pages of 250, 250
    // and 240, so the shorter of the two figures is expected.
    ASSERT_EQ(dates.size(), std::min<qsizetype>(750, data().days(*sec).size()));
    // The record runs from the newest day back while days() runs forward, so row i is compared
    // with the i-th day from the end.
    for (int i = 0; i < dates.size(); ++i)
        ASSERT_EQ(dates.at(i), iso(data().days(*sec).at(data().days(*sec).size() - 1 - i))) << i;

    // 10111: pages of notices join into the whole list, newest first.
    auto notices = [&](int page, int size) {
        MarketPositionChangeRequest r;
        r.set_querytype(1);
        r.set_remindtype("T1");
        r.add_remindlevel("L1");
        r.add_remindlevel("L2");
        r.add_remindlevel("L3");
        r.set_pageno(page);
        r.set_pagesize(size);
        r.set_lang("zh_CN");
        return ask<MarketPositionChangeResponse>(MarketPositionChangeRequestMsgType, r);
    };
    const auto first = notices(1, 500);
    ASSERT_TRUE(first);
    ASSERT_GT(first->positionchange_size(), 100);
    QList<std::string> pieces;
    // The page count belongs to pages of 500, and each of those holds five pages of 100. 1,100
    // notices make 3 large pages and so 15 small requests, of which the last four are empty but
    // must still answer.
    for (int page = 1; page <= int(first->totalpages() * 5); ++page) {
        const auto part = notices(page, 100);
        ASSERT_TRUE(part);
        // A notice has no number of its own, so stock, date and size together stand for it in the
        // comparison.
        for (const PositionChange& c : part->positionchange())
            pieces << c.stockcode() + c.holdingdate() + c.change();
    }
    QList<std::string> whole111;
    for (const PositionChange& c : first->positionchange()) {
        whole111 << c.stockcode() + c.holdingdate() + c.change();
        EXPECT_EQ(c.type(), "T1");
        // 0.2 is the lowest ratio that makes a notice at all; with the three levels requested, no
        // row may fall below it.
        EXPECT_GE(ccassNumber(c.changeratio()), 0.2);
    }
    // The small pages run through the whole list and the large one holds only its first 500 rows,
    // so just that beginning is compared.
    EXPECT_EQ(pieces.mid(0, whole111.size()), whole111);
    for (int i = 1; i < first->positionchange_size(); ++i)
        EXPECT_GE(first->positionchange(i - 1).holdingdate(), first->positionchange(i).holdingdate());
}

// Filters by kind, level and scope are checked row by row, then all pages of each kind are read to
// see that no notice appears twice. The participant's top five at the end is a separate message.
TEST_F(CcassBackend, TransferNoticesByKindLevelAndScope)
{
    struct Case {
        const char* kind;
        const char* level;
        int scope;
        std::string code;
    };
    // Scope 1 is the whole market and scope 3 the one stock named. The stock is given with its
    // suffix but comes back as the bare code.
    const Case cases[] = {{"D1", "", 1, ""}, {"D3", "", 1, ""}, {"T1", "L1", 1, ""}, {"T1", "", 3, "00700.HK"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + c.level + c.code);
        MarketPositionChangeRequest r;
        r.set_querytype(c.scope);
        r.set_remindtype(c.kind);
        if (*c.level)
            r.add_remindlevel(c.level);
        r.set_stockcode(c.code);
        r.set_datatype("10000");
        r.set_pageno(1);
        r.set_pagesize(100);
        const auto answer = ask<MarketPositionChangeResponse>(MarketPositionChangeRequestMsgType, r);
        ASSERT_TRUE(answer);
        EXPECT_GT(answer->positionchange_size(), 0);
        for (const PositionChange& p : answer->positionchange()) {
            EXPECT_EQ(p.type(), c.kind);
            if (*c.level)
                EXPECT_EQ(p.level(), c.level);
            if (!c.code.empty())
                EXPECT_EQ(p.stockcode(), "00700");
            const double ratio = ccassNumber(p.changeratio());
            // The level follows from the ratio shown in the same row: 1.2 is L1, 0.7 is L2 and 0.3
            // is L3, with 1.0 and 0.5 belonging to the higher level.
            EXPECT_EQ(p.level(), ratio >= 1.0 ? "L1" : ratio >= 0.5 ? "L2" : "L3") << ratio;
        }
    }
    // A notice names no participant: transfers of one size on one day, which would read as one
    // line repeated, come as one notice of their sum.
    for (const char* kind : {"D1", "D3", "T1"}) {
        SCOPED_TRACE(kind);
        std::set<std::string> lines;
        // The page count starts at 1 so that the first request is made, and is then taken from
        // each answer. The set lives outside this loop, so a line repeated on a later page is
        // caught as well.
        for (int page = 1, pages = 1; page <= pages; ++page) {
            MarketPositionChangeRequest r;
            r.set_querytype(1);
            r.set_remindtype(kind);
            r.set_pageno(page);
            r.set_pagesize(500);
            const auto answer = ask<MarketPositionChangeResponse>(MarketPositionChangeRequestMsgType, r);
            ASSERT_TRUE(answer);
            pages = int(answer->totalpages());
            // insert() reports false when the line is already in the set, which is how a repeat is
            // found.
            for (const PositionChange& p : answer->positionchange())
                EXPECT_TRUE(lines.insert(p.stockcode() + " " + p.holdingdate() + " " + p.change()).second)
                    << p.stockcode() << " " << p.holdingdate() << " " << p.change();
        }
    }
    // The top five of a participant by value, with a record per day.
    BrokerShareholdingTopListRequest top;
    top.set_brokercode("C00019");
    top.set_startdate("2026-06-01");
    top.set_enddate("2026-12-01");
    top.set_top(5);
    const auto five = ask<BrokerShareholdingTopListResponse>(BrokerShareholdingTopListRequestMsgType, top);
    ASSERT_TRUE(five);
    ASSERT_EQ(five->shareholding_size(), 5);
    // The five are ranked by the market value on the last day of the range, so the last detail of
    // each is the one that must fall from stock to stock.
    double previous = 1e300;
    for (const TopShareholding& t : five->shareholding()) {
        ASSERT_GT(t.detail_size(), 100);
        const double value = ccassNumber(t.detail(t.detail_size() - 1).marketvalue());
        EXPECT_LE(value, previous);
        previous = value;
    }
}

// The expected tip is rebuilt from the notice lists: the newest notice of level L1 or L2 among the
// three kinds, if it is recent enough. The tip must carry that notice's stock, date, level, kind
// and size.
TEST_F(CcassBackend, TheStockTipIsTheLatestNotableTransferNotice)
{
    int tips = 0;
    for (const SimSecurity* sec : data().securities()) {
        if (sec->dataType != u"10000")
            continue;
        SCOPED_TRACE(sec->code.toStdString());
        NotInCCASSLatestChangeRequest r;
        r.set_sharecode(sec->code.toStdString());
        r.set_days(90);
        r.set_datatype("10000");
        const auto tip = ask<NotInCCASSLatestChangeResponse>(NotInCCASSLatestChangeRequestMsgType, r);
        ASSERT_TRUE(tip);
        MarketPositionChangeRequest list;
        list.set_querytype(3);
        list.set_stockcode(sec->code.toStdString());
        // Leaving out L3 is what makes a notice notable: its ratio has to be at least 0.5.
        list.add_remindlevel("L1");
        list.add_remindlevel("L2");
        list.set_pageno(1);
        list.set_pagesize(100);
        std::optional<PositionChange> latest;
        // Each kind is asked for alone and only its first row is used. That is enough because the
        // lists run newest first, and it also needs the row the tip prefers to come first among
        // notices of the same day.
        for (const char* kind : {"T1", "D1", "D3"}) {
            list.set_remindtype(kind);
            const auto rows = ask<MarketPositionChangeResponse>(MarketPositionChangeRequestMsgType, list);
            ASSERT_TRUE(rows);
            if (rows->positionchange_size() > 0) {
                const PositionChange& first = rows->positionchange(0);
                // On the same date the larger ratio wins. The comparison is strict, so with equal
                // ratios the kind asked for first stays, in the order T1, D1, D3.
                if (!latest || first.holdingdate() > latest->holdingdate()
                    || (first.holdingdate() == latest->holdingdate() && ccassNumber(first.changeratio()) > ccassNumber(latest->changeratio())))
                    latest = first;
            }
        }
        // (A share listing today has no record yet, nor a tip.)
        const QList<QDate> held = data().days(*sec);
        // last() may not be called on an empty list, so a share without records gets an invalid
        // date, which the next condition treats as having no tip.
        const QDate last = held.isEmpty() ? QDate() : held.last();
        // The 90 days count back from the stock's newest record and not from today. With that
        // record on 2026-12-15 the limit is 2026-09-16: a notice of that day is too old, one of
        // the 17th still counts.
        if (!latest || !last.isValid() || QDate::fromString(QString::fromStdString(latest->holdingdate()), Qt::ISODate) <= last.addDays(-90)) {
            EXPECT_TRUE(tip->sharecode().empty()) << "no tip without a notable notice";
            continue;
        }
        ++tips;
        EXPECT_EQ(tip->sharecode(), latest->stockcode());
        EXPECT_EQ(tip->tradedate(), latest->holdingdate());
        EXPECT_EQ(tip->level(), latest->level());
        EXPECT_EQ(tip->type(), latest->type());
        EXPECT_EQ(tip->change(), latest->change());
    }
    // Makes sure the field comparisons above ran for a fair number of stocks and the test did not
    // pass on absent tips alone.
    EXPECT_GT(tips, 10);
}

TEST_F(CcassBackend, ShortPositionReportDatesAreWeeklyNewestFirst)
{
    const auto dates = ask<ShortSellDateResponse>(ShortSellDateRequestMsgType, ShortSellDateResponse());
    ASSERT_TRUE(dates);
    ASSERT_EQ(dates->date_size(), 12);
    const SimSecurity* sec = data().security(QStringLiteral("00700"));
    const QList<QDate> days = data().days(*sec);
    // On a Wednesday the running week has no report yet: the newest is the Friday before.
    EXPECT_EQ(days.last(), QDate(2026, 12, 15));
    EXPECT_EQ(dates->date(0), "2026-12-11");
    for (int i = 1; i < dates->date_size(); ++i) {
        const QDate newer = QDate::fromString(QString::fromStdString(dates->date(i - 1)), Qt::ISODate);
        const QDate older = QDate::fromString(QString::fromStdString(dates->date(i)), Qt::ISODate);
        // All twelve weeks lie between September and December 2026, so comparing bare week numbers
        // cannot confuse weeks of two years.
        EXPECT_NE(newer.weekNumber(), older.weekNumber());
        EXPECT_TRUE(days.contains(older));
        // The last trading day of its week.
        const int at = int(days.indexOf(older));
        // A following trading day exists because the loop starts at the second date, and the first
        // one in the list is already later.
        EXPECT_NE(days.at(at + 1).weekNumber(), older.weekNumber()) << dates->date(i);
    }
}

// The report dates are the days 10087 reports positions on, whatever the day of the week: on a
// Wednesday the week before's Friday comes first, on a Saturday the Friday just over; a week across
// the new year is one week with one date.
TEST_F(CcassBackend, ShortPositionReportDatesAreThoseOfTheWeeklyPositions)
{
    struct Case {
        QDateTime at;
        const char* newest;
        const char* absent; // a date a faulty list would hold
    };
    // Tuesday 2024-12-31 and Friday 2025-01-03 lie in one week. Grouping by calendar year would
    // split it and report the 31st as the last day of a week of its own, which is why the third
    // case names it as the date that must not appear.
    const QTimeZone hk("Asia/Hong_Kong");
    const Case cases[] = {
        {QDateTime(QDate(2026, 12, 16), QTime(14, 0), hk), "2026-12-11", "2026-12-15"},
        {QDateTime(QDate(2026, 12, 19), QTime(10, 0), hk), "2026-12-18", ""},
        {QDateTime(QDate(2025, 1, 8), QTime(14, 0), hk), "2025-01-03", "2024-12-31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.toString(Qt::ISODate).toStdString());
        startAt(c.at);
        const auto dates = ask<ShortSellDateResponse>(ShortSellDateRequestMsgType, ShortSellDateResponse());
        ASSERT_TRUE(dates);
        ASSERT_EQ(dates->date_size(), 12);
        EXPECT_EQ(dates->date(0), c.newest);
        NotClosePositionShortSellListRequest r;
        r.set_sharecode("00700");
        r.set_querytype(3);
        r.set_weeks(12);
        const auto weeks = ask<NotClosePositionShortSellListResponse>(NotClosePositionShortSellListRequestMsgType, r);
        ASSERT_TRUE(weeks);
        // The sizes are asserted first, as the loop reads both lists with one index.
        ASSERT_EQ(weeks->shortsell_size(), dates->date_size());
        for (int i = 0; i < dates->date_size(); ++i) {
            EXPECT_EQ(weeks->shortsell(i).shortselldate(), dates->date(i)) << i;
            EXPECT_NE(dates->date(i), c.absent);
        }
    }
}

// The expected rows are made by filtering the whole-market list with the member's stocks, so the
// watchlist scope is held to the same notices in the same order.
TEST_F(CcassBackend, WatchlistScopeListsTheMembersHongKongStocksOnly)
{
    // The session's watchlist as the watchlist service answers it.
    const auto book = ask<OptStockGroupQueryResponse>(OptStockGroupQueryRequestMsgType, OptStockGroupQueryRequest());
    ASSERT_TRUE(book);
    QSet<std::string> held;
    // security() finds nothing for entries that are not Hong Kong securities, which drops them.
    // The suffix is then cut, 00700.HK becoming 00700, because the notices carry bare codes.
    for (const MemberOptStockGroup& g : book->group())
        for (const MemberOptionalStock& s : g.optionstocks())
            if (data().security(QString::fromStdString(s.securitycode())))
                held.insert(QString::fromStdString(s.securitycode()).section(u'.', 0, 0).toStdString());
    ASSERT_FALSE(held.isEmpty()) << "the seeded watchlist holds Hong Kong stocks";

    auto page = [&](int scope) {
        MarketPositionChangeRequest r;
        r.set_querytype(scope);
        r.set_remindtype("T1");
        r.set_pageno(1);
        r.set_pagesize(500);
        return ask<MarketPositionChangeResponse>(MarketPositionChangeRequestMsgType, r);
    };
    const auto all = page(1);
    const auto mine = page(2);
    ASSERT_TRUE(all && mine);
    QList<std::string> expected;
    for (const PositionChange& c : all->positionchange())
        if (held.contains(c.stockcode()))
            expected << c.stockcode() + c.holdingdate() + c.change();
    QList<std::string> got;
    for (const PositionChange& c : mine->positionchange())
        got << c.stockcode() + c.holdingdate() + c.change();
    // Both lists newest first: the first rows agree (the all-stocks page may end sooner).
    const qsizetype n = std::min(got.size(), expected.size());
    // The 500 rows of the whole market may reach back only a few weeks, and the member's own 500
    // much further. If the first contain 12 of the member's notices and the second 60, twelve rows
    // are compared; at least one is needed for the comparison to mean anything.
    EXPECT_GT(n, 0);
    EXPECT_EQ(got.mid(0, n), expected.mid(0, n));
}


// The transfer lists and the stock tip are kept for the CCASS day: asked again, and after the day
// rolls, they are what a data set made afresh answers, and the roll brings the new day's records.
TEST_F(CcassBackend, KeptTransferListsAreThoseOfAFreshDataSetAcrossTheDayRoll)
{
    struct Case {
        int scope;
        const char* kinds;
        QList<const char*> levels;
        const char* code;
        int page, size;
        const char* lang;
    };
    const Case cases[] = {
        {1, "D1,D3,T1", {"L1", "L2", "L3"}, "", 1, 100, "zh_CN"}, // the page's first list
        {1, "D1,D3,T1", {"L1", "L2", "L3"}, "", 3, 100, "zh_HK"}, // a later page
        {1, "T1", {"L2"}, "", 1, 500, "en_US"},
        {1, "", {}, "", 1, 0, ""},                               // no filter, the default page size
        {2, "D1,D3,T1", {}, "", 1, 500, "zh_CN"},                // the session's watchlist
        {3, "D1,D3,T1", {"L1", "L2", "L3"}, "00700.HK", 1, 100, "zh_CN"},
        {3, "T1", {"L3"}, "00005", 1, 20, "zh_CN"},
    };
    const auto requestOf = [](const Case& c) {
        MarketPositionChangeRequest r;
        r.set_querytype(c.scope);
        r.set_remindtype(c.kinds);
        for (const char* l : c.levels)
            r.add_remindlevel(l);
        r.set_stockcode(c.code);
        r.set_pageno(c.page);
        r.set_pagesize(c.size);
        r.set_lang(c.lang);
        return r;
    };
    // Answers are compared as serialized bytes, which covers every field. A missing payload gives
    // an empty text, so callers must check that the first answer is not empty, or two failures
    // would count as equal. The envelope is handed over by pointer and has to live until the
    // answer is finished.
    const auto answerOf = [](SocketService& sockets, int type, const google::protobuf::Message& m) {
        PBRequest envelope;
        envelope.set_sid("sid-watch");
        qv::QVAnyPacking::pack(m, envelope.mutable_payload());
        const SocketService::Answer a =
            qvtest::answerInProcess(sockets.handler(type)({SocketService::Quote, &envelope, nullptr}));
        EXPECT_EQ(a.code, 0) << a.message.toStdString();
        return a.payload ? a.payload->SerializeAsString() : std::string();
    };
    NotInCCASSLatestChangeRequest tip;
    tip.set_sharecode("00700");
    tip.set_days(30);

    const auto compare = [&](const std::string& when) {
        SCOPED_TRACE(when);
        // A data set over a price history of its own, answering through queries of its own (the
        // watchlist read from the server's service).
        PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
        const LiveMarket* market = live();
        // Built inside the comparison, so after a day roll it knows nothing of the previous day.
        // It reads the time through the same live clock as the server, otherwise the two could
        // stand on different CCASS days.
        ccass::CcassDataset fresh(server->market(), history, [market] { return market->now(); });
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.scope) + c.kinds + c.code + " page " + std::to_string(c.page));
            SocketService scratch;
            // Scope 2 asks the watchlist handler for the member's stocks, so the separate service
            // needs it before that case can be answered. The handlers hold a reference to the data
            // set, which therefore has to outlive the service.
            scratch.registerHandler(OptStockGroupQueryRequestMsgType,
                                    server->sockets().handler(OptStockGroupQueryRequestMsgType));
            ccass::installCcassQueries(scratch, [&fresh] { return &fresh; });
            const MarketPositionChangeRequest r = requestOf(c);
            const std::string first = answerOf(server->sockets(), MarketPositionChangeRequestMsgType, r);
            EXPECT_FALSE(first.empty());
            EXPECT_EQ(answerOf(server->sockets(), MarketPositionChangeRequestMsgType, r), first);
            EXPECT_EQ(answerOf(scratch, MarketPositionChangeRequestMsgType, r), first);
        }
        SocketService scratch;
        ccass::installCcassQueries(scratch, [&fresh] { return &fresh; });
        EXPECT_EQ(answerOf(scratch, NotInCCASSLatestChangeRequestMsgType, tip),
                  answerOf(server->sockets(), NotInCCASSLatestChangeRequestMsgType, tip));
    };
    // Gives an empty text when there is no answer or no notice, so the waits below keep polling
    // until the new day's first notice is there.
    const auto newestDay = [&] {
        const auto answer = ask<MarketPositionChangeResponse>(MarketPositionChangeRequestMsgType, requestOf(cases[0]));
        return answer && answer->positionchange_size() > 0 ? answer->positionchange(0).holdingdate() : std::string();
    };

    compare("Wednesday");
    EXPECT_EQ(newestDay(), "2026-12-15");
    // Thursday: Wednesday's records are out.
    live()->setTime(QDateTime(QDate(2026, 12, 17), QTime(14, 0), QTimeZone("Asia/Hong_Kong")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return newestDay() == "2026-12-16"; }, qvtest::deadlineMs(5000)));
    compare("Thursday");
    // Past midnight the quotes still show Thursday, whose calendar day is over.
    live()->setTime(QDateTime(QDate(2026, 12, 18), QTime(0, 30), QTimeZone("Asia/Hong_Kong")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return newestDay() == "2026-12-17"; }, qvtest::deadlineMs(5000)));
    compare("Friday night");
}

// The first whole-market transfer list of a day has every security's records made off the event
// loop: while they are, another client is answered (a heartbeat, one stock's list); the list then
// comes, the same as the one kept for the day.
TEST_F(CcassBackend, TheFirstWholeMarketListIsMadeWhileOtherClientsAreAnswered)
{
    // Atomic because the hook runs on a pool thread while the test reads and sets them from its
    // own.
    std::atomic<bool> release = false, held = false, gaveUp = false;
    // Blocks the making until released, but for no longer than its limit. That limit is shorter
    // than the waits of the clients below, so if the making did hold the event loop, the test
    // would go on and report gaveUp instead of hanging.
    ccass::setOffLoopHookForTesting([&, limit = qvtest::deadlineMs(4000)] {
        held = true;
        QElapsedTimer waited;
        waited.start();
        while (!release) {
            if (waited.elapsed() > limit) {
                gaveUp = true; // the making held the event loop
                return;
            }
            QThread::msleep(1);
        }
    });
    // Also runs when an assertion leaves the test early. The order matters: release first, or the
    // wait for the pool lasts until the hook's limit; take the hook away last, once no thread can
    // be inside it. The hook refers to this function's variables, so it may not outlast them.
    const auto unhook = qScopeGuard([&] {
        release = true;
        QThreadPool::globalInstance()->waitForDone();
        ccass::setOffLoopHookForTesting({});
    });
    MarketPositionChangeRequest whole;
    whole.set_querytype(1);
    whole.set_remindtype("D1,D3,T1");
    whole.set_pageno(1);
    whole.set_pagesize(100);
    MarketPositionChangeRequest one = whole;
    one.set_querytype(3);
    one.set_stockcode("00700");

    const std::unique_ptr<QSslSocket> asking = connectTo(server->ports().quote);
    const PBRequest first = request(MarketPositionChangeRequestMsgType, "whole", "", &whole);
    asking->write(qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(first.SerializeAsString()), true));
    // Waits until the making has really begun. A second client answered before that would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.load(); }, qvtest::deadlineMs(5000)));

    const std::unique_ptr<QSslSocket> other = connectTo(server->ports().quote);
    other->write(QByteArray::fromHex("42000000"));
    // The heartbeat is echoed as the same four bytes without a message around it, so it is read
    // off here before the frame reader gets the connection.
    EXPECT_TRUE(QTest::qWaitFor([&] { return other->bytesAvailable() >= 4; }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(other->read(4), QByteArray::fromHex("42000000"));
    qv::SocketFrameReader otherReader;
    const PBResponse stock = exchange(*other, otherReader, request(MarketPositionChangeRequestMsgType, "one", "", &one));
    EXPECT_EQ(stock.responsecode(), 0);
    EXPECT_GT(payloadOf<MarketPositionChangeResponse>(stock).positionchange_size(), 0);
    // Both checks belong before the release: the making must still be stopped at this point, and
    // the first client must have received nothing so far.
    EXPECT_FALSE(gaveUp);
    EXPECT_EQ(asking->bytesAvailable(), 0) << "the whole market's list came before its records were made";

    release = true;
    qv::SocketFrameReader reader;
    std::vector<QByteArray> bodies;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // A read may bring part of a frame or several, so the reader collects the bytes and
            // hands over complete frames only. Frames of other types are passed over. A body that
            // cannot be inflated becomes an empty one, which ends the wait and then fails at the
            // request id.
            reader.append(asking->readAll(), [&](qv::SocketFrameReader::Frame&& f) {
                if (f.header.messageType == 2)
                    bodies.push_back(f.header.uncompressed ? f.body : qv::socketframe::zlibInflate(f.body).value_or(QByteArray()));
            });
            return !bodies.empty();
        },
        qvtest::deadlineMs(10000)));
    PBResponse answer;
    ASSERT_TRUE(answer.ParseFromArray(bodies.front().constData(), int(bodies.front().size())));
    EXPECT_EQ(answer.requestid(), "whole");
    EXPECT_EQ(answer.responsecode(), 0);
    const auto list = payloadOf<MarketPositionChangeResponse>(answer);
    EXPECT_EQ(list.positionchange_size(), 100);
    // Asked for again after the first list was made, so this answer may come from the kept list;
    // it must match byte for byte what went over the socket.
    const auto kept = ask<MarketPositionChangeResponse>(MarketPositionChangeRequestMsgType, whole);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->SerializeAsString(), list.SerializeAsString());
}

// Started with the warm-up (./run's back end), the whole market's records and its transfer list
// are made in the background: the market-wide requests, made on demand otherwise, are then
// answered at once, in the turn they arrive, and the same as a list made on demand.
TEST_F(CcassBackend, TheWarmUpMakesTheMarketWideListsBeforeTheFirstRequest)
{
    MarketPositionChangeRequest whole;
    whole.set_querytype(1);
    whole.set_remindtype("D1,D3,T1");
    whole.set_pageno(1);
    whole.set_pagesize(100);
    ShareholdingChangeListRequest changes;
    changes.add_types(1);
    changes.add_types(2);
    // Returns the handler's answer as it is and never runs its offLoop part. The probes therefore
    // make no records themselves, and the wait below can only end through the warm-up.
    const auto answerNow = [&](int type, const google::protobuf::Message& m) {
        PBRequest envelope;
        qv::QVAnyPacking::pack(m, envelope.mutable_payload());
        return server->sockets().handler(type)({SocketService::Quote, &envelope, nullptr});
    };
    ASSERT_TRUE(answerNow(MarketPositionChangeRequestMsgType, whole).offLoop) << "already made without the warm-up";
    ASSERT_TRUE(answerNow(ShareholdingChangeListRequestMsgType, changes).offLoop) << "already made without the warm-up";

    ccass::warmCcass(*server);
    // The warm-up goes on in the background after the call returns, so readiness is polled for,
    // with a long limit because the whole market is made.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answerNow(MarketPositionChangeRequestMsgType, whole).offLoop; },
                                qvtest::deadlineMs(30000)));
    const SocketService::Answer list = answerNow(MarketPositionChangeRequestMsgType, whole);
    EXPECT_EQ(list.code, 0);
    ASSERT_TRUE(list.payload);
    // Not waited for separately: once the transfer list is ready, the rankings have to be as well.
    const SocketService::Answer ranked = answerNow(ShareholdingChangeListRequestMsgType, changes);
    EXPECT_FALSE(ranked.offLoop);
    EXPECT_EQ(ranked.code, 0);

    // The same list as a data set of its own makes on demand.
    PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    const LiveMarket* market = live();
    ccass::CcassDataset fresh(server->market(), history, [market] { return market->now(); });
    SocketService scratch;
    ccass::installCcassQueries(scratch, [&fresh] { return &fresh; });
    PBRequest envelope;
    qv::QVAnyPacking::pack(whole, envelope.mutable_payload());
    const SocketService::Answer made =
        qvtest::answerInProcess(scratch.handler(MarketPositionChangeRequestMsgType)({SocketService::Quote, &envelope, nullptr}));
    ASSERT_TRUE(made.payload);
    EXPECT_EQ(made.payload->SerializeAsString(), list.payload->SerializeAsString());
}

// A day's largest increases and largest decreases by ratio are not the two sides of the same
// transfers: a sale may be spread over several buyers and a purchase gathered from several sellers.
TEST_F(CcassBackend, LargestIncreasesAndDecreasesAreNotOneListsTwoSides)
{
    const SimSecurity* tencent = data().security(QStringLiteral("00700"));
    ASSERT_TRUE(tencent);
    const QList<QDate> days = data().days(*tencent);
    int identical = 0, mirrored = 0;
    for (int back = 1; back <= 5; ++back) {
        const QDate day = days.at(days.size() - back);
        // Index 0 holds the increases (type 1) and index 1 the decreases (type 2), filled through
        // type - 1 below.
        QStringList codes[2], sides[2];
        for (int type : {1, 2}) {
            ShareholdingChangeListRequest r;
            r.add_types(type);
            r.set_tradedate(iso(day));
            r.set_limit(15);
            r.set_datatype("10000");
            const auto answer = ask<ShareholdingChangeListResponse>(ShareholdingChangeListRequestMsgType, r);
            ASSERT_TRUE(answer && answer->groupchange_size() == 1);
            for (const Change& c : answer->groupchange(0).change())
            {
                codes[type - 1].append(QString::fromStdString(c.sharecode()));
                // Dropping the minus sign makes both sides of one transfer read alike: a rise of
                // 0.35 and a fall of -0.35 in 00700 both become "00700 0.35". Sizes that agree
                // only after rounding to two decimals count as mirrored too.
                sides[type - 1].append(QString::fromStdString(c.sharecode() + " " + c.stake()).remove(u'-'));
            }
        }
        ASSERT_EQ(codes[0].size(), 15);
        if (codes[0] == codes[1])
            ++identical;
        // An increase whose stock lost just as much elsewhere that day: one transfer's two sides.
        for (const QString& side : std::as_const(sides[0]))
            mirrored += sides[1].contains(side) ? 1 : 0;
    }
    EXPECT_EQ(identical, 0) << "the same stocks in the same order";
    // Some mirrored pairs are expected, since a transfer between just two participants is still
    // possible. The limit is 10 out of 5 days with 15 rows each.
    EXPECT_LE(mirrored, 10) << "of the 75 largest increases, those mirrored by a decrease of the same stock and size";
}

// The records are a fixed function of the seed and the price history: every holding and transfer
// of every security on every day, folded into one number, is the one pinned here (a change to how
// the records are drawn shows at once, wherever it hides).
TEST_F(CcassBackend, TheRecordsOfEverySecurityAndDayAreThePinnedOnes)
{
    quint64 digest = 1469598103934665603ull;
    // Folds in one value byte by byte, lowest first. Multiplying after each byte makes the result
    // depend on order as well as content, so two figures that swapped places are noticed. The
    // arithmetic is unsigned and wraps around by definition.
    auto fold = [&digest](qint64 v) {
        for (int b = 0; b < 8; ++b) {
            digest ^= quint64(v >> (8 * b)) & 0xFF;
            digest *= 1099511628211ull;
        }
    };
    int securities = 0;
    for (const SimSecurity* s : data().securities()) {
        const int days = int(data().days(*s).size());
        if (days < 2)
            continue; // listed too lately for a transfer
        ++securities;
        for (int d = 0; d < days; ++d) {
            for (qint64 h : data().holdings(*s, d))
                fold(h);
            for (const ccass::CcassDataset::Transfer& t : data().transfers(*s, d)) {
                fold(t.from);
                fold(t.to);
                fold(t.shares);
            }
        }
    }
    EXPECT_GT(securities, 10);
    // Has to be replaced when the drawing of the records is changed on purpose. Moving the
    // fixture's clock to another day changes it as well, because the days on record are then
    // different ones.
    EXPECT_EQ(digest, 15404734924786532870ull);
}

// Most days' records are worked out again when read, from a kept day before them, and the last
// stretches worked out are kept for the reads beside them: read in any order, security after
// security and back, through each accessor, every figure is the one read day after day from a
// data set of its own.
TEST_F(CcassBackend, RecordsReadInAnyOrderAreThoseReadDayAfterDay)
{
    const PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    const LiveMarket* market = live();
    const auto now = [market] { return market->now(); };
    const ccass::CcassDataset inTurn(server->market(), history, now);
    const ccass::CcassDataset scattered(server->market(), history, now);
    // Turns each transfer into three plain numbers, so whole lists can be compared with == and
    // kept beside the holdings.
    auto flat = [](const QList<ccass::CcassDataset::Transfer>& transfers) {
        QList<qint64> out;
        for (const ccass::CcassDataset::Transfer& t : transfers)
            out << t.from << t.to << t.shares;
        return out;
    };
    // One day of one security with the figures read in order. They are stored here as copies, so
    // the later comparison does not read the first data set again.
    struct Read {
        const SimSecurity* sec;
        int day;
        QList<qint64> holdings, transfers;
    };
    std::vector<Read> reads;
    // More securities than stretches are kept, each over all its days.
    for (const SimSecurity* s : inTurn.securities().mid(0, 12))
        for (int d = 0; d < inTurn.days(*s).size(); ++d)
            reads.push_back({s, d, inTurn.holdings(*s, d), flat(inTurn.transfers(*s, d))});
    ASSERT_GT(reads.size(), size_t(12 * 200));
    // The fixed seed makes a failure repeat with the same build. Another standard library may
    // shuffle differently from the same seed, which is harmless since any order must pass.
    std::mt19937 shuffle(261);
    std::shuffle(reads.begin(), reads.end(), shuffle);
    int wrong = 0;
    for (const Read& r : reads) {
        // The single-holding accessor is tried with one participant per read, and taking the day's
        // remainder goes round all of them over a security's history.
        const int p = r.day % ccass::kParticipantCount;
        const bool same = scattered.holdings(*r.sec, r.day) == r.holdings
                          && flat(scattered.transfers(*r.sec, r.day)) == r.transfers
                          && scattered.holding(*r.sec, r.day, p) == r.holdings.at(p)
                          && std::ranges::equal(scattered.view(*r.sec).holdings(r.day), r.holdings);
        // Names only the first three wrong reads, while the count goes on for all. The increment
        // stands after !same so that matching reads are not counted.
        if (!same && ++wrong <= 3)
            ADD_FAILURE() << qPrintable(r.sec->code) << " day " << r.day << " read otherwise out of turn";
    }
    EXPECT_EQ(wrong, 0);
}
