// The back end's IPO answers: past IPOs whose first-day figures are their first bars', the
// analyzer's screening with buckets that add up, the calendar in every state, and the grey market
// of the eve of a listing dealing from 16:15 to 18:30 through the order engine.
#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/ipo/IpoRecords.h"
#include "backend/ipo/IpoService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "proto/screener.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace backend;

namespace {

// Text that is empty or not a plain number reads as 0, so a test that needs a real figure also
// checks that it is above zero or that its row exists.
double inum(const std::string& s) { return QString::fromStdString(s).toDouble(); }
// The zone is given outright, so the moment is the same whatever time zone the test machine runs
// in.
QDateTime hkAt(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone("Asia/Hong_Kong")); }

// Each test starts its own back end in SetUp, so a test may move the clock or place orders without
// disturbing the next one. Requests go either straight to a handler in process or, where the
// connection's language matters, over a socket.
class IpoBackend : public qvtest::BackendServerFixture {
protected:
    // The clock is set only after the server has started; if the start fails, the macro returns at
    // once and the test body does not run.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
        // Wednesday 14:00 in Hong Kong (02598.HK lists on Thursday), the clock standing nearly still.
        at(hkAt(2026, 12, 16, 14, 0));
    }
    void at(const QDateTime& when)
    {
        standClockAt(when);
    }


    // Returns an empty optional when there is no answer to hand over, so callers test it or supply
    // a default. A caller that expects a refusal passes code to receive the answer's code.
    template <typename Out>
    std::optional<Out> ask(int type, const google::protobuf::Message& m, int* code = nullptr)
    {
        return qvtest::askQuoteHandler<Out>(*server, type, m, code);
    }

    // Runs the analyzer's screening and returns the codes, counts and rates. No conditions means
    // every past IPO. A missing answer becomes an empty response with a total of 0, so a refusal
    // can only be told from "nothing matched" through code.
    NewIpoPickResultResponse screen(const QList<PickerConditionParam>& conditions, const std::string& orderBy = "",
                                    const std::string& order = "", int* code = nullptr)
    {
        StockPickerQueryListRequest r;
        r.set_exchangetype("K");
        r.set_lang("zh_CN");
        r.set_orderby(orderBy);
        r.set_order(order);
        for (const PickerConditionParam& c : conditions)
            *r.add_condition() = c;
        return ask<NewIpoPickResultResponse>(HqQueryNewIpoPickResultCodeRequestMsgType, r, code).value_or(NewIpoPickResultResponse());
    }
    // Second step after screen(): sends the screened codes in the order received and returns their
    // rows. The check of the sort order relies on the rows coming back in that same order. No
    // answer gives an empty list.
    QList<HqNewIpoPickResultDetailVO> details(const NewIpoPickResultResponse& screened)
    {
        NewIpoPickResultDetailRequest r;
        for (const std::string& code : screened.stocks())
            r.add_securitycodes(code);
        r.set_lang("zh_CN");
        const auto a = ask<NewIpoPickResultDetailResponse>(HqQueryNewIpoPickResultDetailRequestMsgType, r);
        // The rows are copied into the list, so they outlive the answer they came from.
        return a ? QList<HqNewIpoPickResultDetailVO>(a->data().begin(), a->data().end()) : QList<HqNewIpoPickResultDetailVO>();
    }
};

// Builds a condition on a numeric field. The bounds are inclusive and travel as text; an empty one
// leaves that side open. The unit multiplies them: a low of "5" with the unit "100000000" asks for
// at least 500,000,000.
PickerConditionParam range(const char* key, const char* low, const char* high, const char* unit = "")
{
    PickerConditionParam c;
    c.set_key(key);
    c.set_pickfieldtype("6");
    c.set_minval(low);
    c.set_maxval(high);
    c.set_unitval(unit);
    return c;
}

// Builds a condition that matches a field against listed values rather than bounds; the caller
// gives the field type, as it is not the same for each such field.
PickerConditionParam choice(const char* key, const char* type, const QStringList& values)
{
    PickerConditionParam c;
    c.set_key(key);
    c.set_pickfieldtype(type);
    for (const QString& v : values)
        c.add_value(v.toStdString());
    return c;
}

} // namespace

// Recomputes each past IPO's first-day figures from the price history and compares them with the
// analyzer's rows, so the two sources cannot drift apart unnoticed.
TEST_F(IpoBackend, FirstDayFiguresAreTheFirstBarsAgainstTheIssuePrice)
{
    const NewIpoPickResultResponse all = screen({});
    ASSERT_GE(all.totalcount(), 12) << "enough past IPOs for the analyzer";
    const QList<HqNewIpoPickResultDetailVO> rows = details(all);
    // One row per screened code: a code without details would show here as a shorter list.
    ASSERT_EQ(rows.size(), all.totalcount());
    PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    // Listing days are Hong Kong dates, so today is taken in that zone before the two are
    // compared.
    const QDate today = live()->now().toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
    // Remembers that the check on the first bar ran at least once; without it the loop could pass
    // with that branch never entered.
    bool sawHistoryStart = false;
    for (const HqNewIpoPickResultDetailVO& row : rows) {
        SCOPED_TRACE(row.securitycode());
        const SimSecurity* sec = server->market().find(QString::fromStdString(row.securitycode()));
        ASSERT_TRUE(sec);
        // Despite its name the field holds the full listing date in ISO form, not just the year.
        const QDate listed = QDate::fromString(QString::fromStdString(row.year()), Qt::ISODate);
        ASSERT_TRUE(listed.isValid());
        EXPECT_GE(listed, today.addYears(-5));
        // The listing of the day is among them once it has dealt; the others listed before.
        if (sec->code == live()->listingToday())
            EXPECT_EQ(listed, today);
        else
            EXPECT_LT(listed, today);
        // A security whose history starts inside it lists on its first bar.
        if (history.listingDay(*sec).isValid()) {
            EXPECT_EQ(listed, history.listingDay(*sec));
            sawHistoryStart = true;
        }
        const QList<HistoryBar> bars = history.dayBars(*sec);
        // The bar is looked up by date rather than taken from the front, because a history can
        // begin before the window the test looks at or hold bars of other days around it.
        const auto first = std::find_if(bars.cbegin(), bars.cend(), [&](const HistoryBar& b) { return b.date == listed; });
        // Must stop the test here: the lines below dereference the iterator.
        ASSERT_NE(first, bars.cend());
        const double issue = inum(row.ipoinitialprice());
        ASSERT_GT(issue, 0);
        // With an issue price of 10 and a first close of 12.5 the change is 25.00 percent.
        // Rounding to two decimals can move a figure by up to 0.005, hence the tolerance of 0.006.
        EXPECT_NEAR(inum(row.closechg()), (first->close / issue - 1) * 100, 0.006);
        EXPECT_NEAR(inum(row.openchg()), (first->open / issue - 1) * 100, 0.006);
        const qint64 lot = live()->quote(sec->code)->lotSize;
        // The gain on a single lot held to the first close: issued at 10, closed at 12.5, a lot of
        // 500 gives 1250.
        EXPECT_NEAR(inum(row.ipostockincome()), (first->close - issue) * double(lot), 0.01);
        EXPECT_GE(inum(row.preipohighlowlimitedhighest()), inum(row.preipohighlowlimited()));
        EXPECT_GE(inum(row.rangeoftheipoprice()), 0);
        EXPECT_LE(inum(row.rangeoftheipoprice()), 100);
        EXPECT_FALSE(row.sponsor().empty());
        EXPECT_FALSE(row.securityname().empty());
    }
    EXPECT_TRUE(sawHistoryStart) << "a stock whose history starts at its listing is among them";
}

// Screens under several conditions and checks every count against the same condition worked here
// over the full list, then the order of the rows and the refusal of bad conditions.
TEST_F(IpoBackend, ScreeningBucketsAddUpToTheTotalUnderEveryCondition)
{
    const NewIpoPickResultResponse all = screen({});
    const QList<HqNewIpoPickResultDetailVO> rows = details(all);
    ASSERT_FALSE(rows.isEmpty());
    // The year and sponsor cases take their values from this row, so each of them has at least one
    // IPO to find.
    const HqNewIpoPickResultDetailVO& probe = rows.first();
    const int year = QDate::fromString(QString::fromStdString(probe.year()), Qt::ISODate).year();
    // Each case pairs the conditions sent with a predicate that says the same thing about a row.
    // The two must be changed together, or the expected count no longer describes the request.
    struct Case {
        const char* name;
        QList<PickerConditionParam> conditions;
        std::function<bool(const HqNewIpoPickResultDetailVO&)> expected;
    } cases[] = {
        {"none", {}, [](const auto&) { return true; }},
        {"first day rose", {range("closeChg", "0.01", "")}, [](const auto& r) { return inum(r.closechg()) >= 0.01; }},
        {"first day -20 to 10", {range("closeChg", "-20", "10")},
         [](const auto& r) { return inum(r.closechg()) >= -20 && inum(r.closechg()) <= 10; }},
        {"listing year", {range("year", std::to_string(year).c_str(), std::to_string(year).c_str())},
         [year](const auto& r) { return r.year().substr(0, 4) == std::to_string(year); }},
        {"raised at least 5 (x 1e8)", {range("rasingMoney", "5", "", "100000000")},
         [](const auto& r) { return inum(r.rasingmoney()) >= 5e8; }},
        {"sponsor", {choice("sponsor", "2", {QString::fromStdString(probe.sponsor())})},
         [&](const auto& r) { return r.sponsor() == probe.sponsor(); }},
        {"no cornerstones", {range("proportionOfCorners", "0", "0")}, [](const auto& r) { return inum(r.proportionofcorners()) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NewIpoPickResultResponse a = screen(c.conditions);
        // Counts the matches by adding up the predicate's true and false as 1 and 0.
        int expected = 0;
        for (const auto& r : rows)
            expected += c.expected(r);
        EXPECT_EQ(a.totalcount(), expected);
        // The answer carries all matching codes at once, not a page of them.
        EXPECT_EQ(a.stocks_size(), a.totalcount());
        // The nine buckets are asserted before the first and the last are read by index. They are
        // present under every condition, even when their counts are zero.
        ASSERT_EQ(a.preipohighlowrangevolist_size(), 9);
        EXPECT_EQ(a.preipohighlowrangevolist(0).range(), "low40");
        EXPECT_EQ(a.preipohighlowrangevolist(8).range(), "high70");
        int sum = 0;
        for (const auto& b : a.preipohighlowrangevolist())
            sum += b.count();
        // An IPO left out of the buckets, or counted in two of them, would make this sum differ
        // from the total.
        EXPECT_EQ(sum, a.totalcount());
        // The rise and break rates count the first-day changes above and below zero.
        const QList<HqNewIpoPickResultDetailVO> got = details(a);
        // Formats a rate as the answer does: 3 of 8 gives "37.50%". An empty result gives "0.00%"
        // instead of dividing by zero. An IPO that closed at its issue price counts in neither
        // rate, so the two may add up to less than 100.
        const auto share = [&](auto pred) {
            const qsizetype n = std::count_if(got.cbegin(), got.cend(), pred);
            return a.totalcount() > 0 ? QString::number(100.0 * double(n) / a.totalcount(), 'f', 2) + u'%' : QStringLiteral("0.00%");
        };
        EXPECT_EQ(QString::fromStdString(a.uprate()), share([](const auto& r) { return inum(r.closechg()) > 0; }));
        EXPECT_EQ(QString::fromStdString(a.downrate()), share([](const auto& r) { return inum(r.closechg()) < 0; }));
    }
    // Ordered by the field asked for, numbers as numbers.
    const QList<HqNewIpoPickResultDetailVO> byIncome = details(screen({}, "ipoStockIncome", "ASC"));
    // Neighbours may be equal. Comparing them as numbers matters: sorted as text, 1000 would come
    // before 200.
    for (qsizetype i = 1; i < byIncome.size(); ++i)
        EXPECT_LE(inum(byIncome[i - 1].ipostockincome()), inum(byIncome[i].ipostockincome()));
    // Unreadable conditions are refused, not guessed at.
    for (const PickerConditionParam& bad : {range("closeChg", "abc", ""), range("noSuchField", "1", "2"),
                                            range("rasingMoney", "1", "", "-5")}) {
        // Starts at 0, the code of success, so the check below holds only if the handler reports a
        // refusal. The three cases are a bound that is no number, an unknown field and a negative
        // unit.
        int code = 0;
        screen({bad}, "", "", &code);
        EXPECT_NE(code, 0) << bad.key();
    }
}

// Calls the calendar's handler directly with a packed envelope, then checks each row's own
// consistency and the set of states across all rows.
TEST_F(IpoBackend, CalendarShowsEveryStateAndTheGreyMarketOnTheEveOfListing)
{
    IPOStockListQueryRequest r;
    r.set_exchangetype("K");
    PBRequest envelope;
    qv::QVAnyPacking::pack(r, envelope.mutable_payload());
    const SocketService::Answer a = server->sockets().handler(IPOStockListQueryRequestMsgType)(
        {SocketService::Platform, &envelope, nullptr});
    // Stops on a refusal, before the payload is dereferenced below.
    ASSERT_EQ(a.code, 0) << a.message.toStdString();
    IPOStockListQueryResponse calendar;
    // The answer holds its payload as a general protobuf message; CopyFrom needs it to be of this
    // very type.
    calendar.CopyFrom(*a.payload);
    QSet<QString> states;
    for (const StockIpoVo& v : calendar.data()) {
        SCOPED_TRACE(v.securitycode());
        states << QString::fromStdString(v.status());
        EXPECT_LE(inum(v.lowprice()), inum(v.highpirce()));
        EXPECT_GT(v.lotsize(), 0);
        // Compared as text, which gives the order in time as long as both dates are written year
        // first with padded digits.
        EXPECT_LT(v.resultdate(), v.listeddate());
        EXPECT_FALSE(v.prospectuspath().empty());
        if (v.status() == "10")
            EXPECT_EQ(v.securitycode(), "02598.HK"); // listing tomorrow
    }
    // Comparing whole sets fails on a missing state as well as on an unexpected one. The
    // calendar's data must therefore keep at least one IPO in each of these states at the
    // fixture's moment.
    EXPECT_EQ(states, (QSet<QString>{"1", "2", "3", "4", "10"}));
}

// Follows one coming listing through its eve: closed at 14:00, dealing at 17:00, closed again at
// 19:00, with a buy order placed in each of the first two phases.
TEST_F(IpoBackend, GreyMarketDealsOnlyFrom1615To1830AndFillsOrdersThen)
{
    const QString grey = QStringLiteral("02598.HK");
    const QString later = QStringLiteral("02617.HK"); // lists in three days: no grey market today
    // 14:00: the regular session trades, the coming listings do not.
    EXPECT_EQ(live()->sessionOf(*live()->quote(grey)), LiveSession::Closed);
    // The share already listed has trades at the same moment, which shows that the empty list
    // belongs to the coming listing and not to a market standing still.
    EXPECT_TRUE(live()->quote(grey)->ticks.empty());
    EXPECT_FALSE(live()->quote(QStringLiteral("00700.HK"))->ticks.empty());

    // Before its grey market no one quotes it: a buy at the offer price; once it deals, at the ask.
    EXPECT_EQ(live()->quote(grey)->ask, 0.0);
    // Buys one lot, reading the quote anew on each call because the ask changes between phases.
    // With no ask it falls back on preClose, which holds the offer price before the listing has
    // traded.
    const auto placeBuy = [&](QString* id) {
        const LiveQuote* q = live()->quote(grey);
        return server->orders().place(QStringLiteral("80000001"),
                                      {grey, LiveMarket::priceText(q->ask > 0 ? q->ask : q->preClose, 0), QString::number(q->lotSize),
                                       QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("K")},
                                      id);
    };
    QString early;
    ASSERT_TRUE(placeBuy(&early).ok());
    // Matching is run by hand so that the zero below means the order was considered and left
    // unfilled, not merely that no timer had fired yet.
    server->orders().match(); // as its timer would: nothing fills outside the grey market
    EXPECT_EQ(server->orders().find(early)->filled, 0);

    // 17:00 the same day: the grey market has dealt since 16:15, and only the eve's listing.
    at(hkAt(2026, 12, 16, 17, 0));
    EXPECT_EQ(live()->sessionOf(*live()->quote(grey)), LiveSession::Regular);
    // The quote is fetched again after the clock has moved, as the earlier reading described
    // 14:00.
    const LiveQuote* q = live()->quote(grey);
    // Without trades the loop below would pass while checking nothing.
    ASSERT_FALSE(q->ticks.empty());
    for (const LiveTick& t : q->ticks) {
        EXPECT_GE(t.time, QStringLiteral("16:15:00"));
        // The times are compared as text, which works for padded hours, minutes and seconds. The
        // bound lies one second past 17:00:00 because a trade at that very second is allowed.
        EXPECT_LT(t.time, QStringLiteral("17:00:01"));
    }
    EXPECT_TRUE(live()->quote(later)->ticks.empty());
    QString id;
    ASSERT_TRUE(placeBuy(&id).ok());
    // The fill comes from the engine while the event loop runs, so the test waits instead of
    // checking once. The order is looked up afresh on each try.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->orders().find(id)->filled > 0; }, qvtest::deadlineMs(5000)));

    // 19:00: closed again.
    at(hkAt(2026, 12, 16, 19, 0));
    EXPECT_EQ(live()->sessionOf(*live()->quote(grey)), LiveSession::Closed);
}

TEST_F(IpoBackend, ABiotechIssuerWithoutRevenueIsInHealthCare)
{
    // 02598.HK, "-B": a biotech listed before it has revenue; a coming listing has no board yet.
    HqQueryStockIpoDetailRequest r;
    r.set_securitycode("02598.HK");
    r.set_datatype("10000");
    const auto a = ask<HqQueryStockIpoDetailResponse>(HqQueryStockIpoDetailRequestMsgType, r);
    ASSERT_TRUE(a.has_value());
    // The request sets no language, and the simplified Chinese name of the industry is expected.
    EXPECT_EQ(QString::fromStdString(a->industryname()), u"医疗保健业");
}

// The IPO news tell the calendar's and the past IPOs' own story: each offer headline names the
// entrance fee the calendar or the IPO's figures show, a listing headline lies on that IPO's
// listing day with its first-day open, nothing is dated after the moment asked, newest first.
TEST_F(IpoBackend, NewsHeadlinesAreTheIposOwnEventsOnTheirDays)
{
    // Packs any request into an envelope and hands it to the handler of its type, so the calendar
    // and the news are asked in the same way.
    const auto platform = [&](int type, const google::protobuf::Message& m) {
        PBRequest envelope;
        qv::QVAnyPacking::pack(m, envelope.mutable_payload());
        return server->sockets().handler(type)({SocketService::Platform, &envelope, nullptr});
    };
    IPOStockListQueryRequest listReq;
    listReq.set_exchangetype("K");
    const SocketService::Answer listed = platform(IPOStockListQueryRequestMsgType, listReq);
    ASSERT_EQ(listed.code, 0);
    IPOStockListQueryResponse calendar;
    calendar.CopyFrom(*listed.payload);
    IPOStockNewsListQueryRequeat newsReq;
    newsReq.set_exchangetype("K");
    newsReq.set_offset("0");
    // A large first page, so that the headlines of coming and past IPOs can be checked together.
    newsReq.set_pagesize("200");
    const SocketService::Answer answered = platform(IPOStockNewsListQueryRequeatMsgType, newsReq);
    ASSERT_EQ(answered.code, 0) << answered.message.toStdString();
    IPOStockNewsListQueryResponse news;
    news.CopyFrom(*answered.payload);
    ASSERT_GE(news.data_size(), 12);

    const QDateTime now = live()->now().toTimeZone(QTimeZone("Asia/Hong_Kong"));
    // Sorts after any date written with a year below 9999, so the first headline passes the order
    // check.
    QString previous = QStringLiteral("9999");
    int offers = 0, listings = 0;
    const QList<HqNewIpoPickResultDetailVO> past = details(screen({}));
    for (const CmsContentVo& v : news.data()) {
        const QString title = QString::fromStdString(v.title());
        const QString when = QString::fromStdString(v.releaseddate());
        SCOPED_TRACE(title.toStdString() + " " + when.toStdString());
        // This local variable hides the fixture's at() inside the loop, so the clock cannot be
        // moved by that name here.
        const QDateTime at = QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm"));
        ASSERT_TRUE(at.isValid());
        // The parsed time carries the machine's zone, so its date and time are rebuilt as Hong
        // Kong time before being compared with the clock.
        EXPECT_LE(QDateTime(at.date(), at.time(), QTimeZone("Asia/Hong_Kong")), now);
        // Headlines of the same minute are allowed to follow one another.
        EXPECT_LE(when, previous) << "newest first";
        previous = when;
        // The IPOs' events fall on the exchange's business days (the weekly report comes out on
        // Saturdays).
        if (!title.startsWith(QStringLiteral("新股市场周报")))
            EXPECT_TRUE(marketcalendars::isBusinessDay(QStringLiteral("10000"), at.date())) << "on a day the exchange is closed";
        for (const StockIpoVo& c : calendar.data()) {
            const QString firm = QString::fromStdString(c.name());
            // The whole title must match. A title that opens like an offer but differs afterwards,
            // for instance in the fee, falls to the failure below.
            if (title == firm + QStringLiteral("招股，入场费") + QString::fromStdString(c.lowestfee()) + QStringLiteral("港元"))
                ++offers;
            else if (title.startsWith(firm + QStringLiteral("招股")))
                ADD_FAILURE() << "an offer headline with another fee than the calendar's " << c.lowestfee();
            EXPECT_FALSE(title.startsWith(firm + QStringLiteral("今日上市"))) << "a coming IPO listed in the news";
        }
        for (const HqNewIpoPickResultDetailVO& p : past) {
            const QString firm = QString::fromStdString(p.securityname());
            if (!title.startsWith(firm + QStringLiteral("今日上市")))
                continue;
            ++listings;
            // The row's year field is a full ISO date, so this compares the day of the headline
            // with the listing day.
            EXPECT_EQ(at.date().toString(Qt::ISODate).toStdString(), p.year());
            const double open = inum(p.openchg());
            // The direction is in the word and the number has no sign: an open of -3.2 ends in
            // "跌3.20%". An unchanged open counts as a rise.
            EXPECT_TRUE(title.endsWith((open >= 0 ? QStringLiteral("涨") : QStringLiteral("跌"))
                                       + QString::number(std::abs(open), 'f', 2) + u'%'));
        }
    }
    // These two counts show that the checks inside the loops were reached; with no such headlines
    // they would have passed unseen.
    EXPECT_GT(offers, 0);
    EXPECT_GT(listings, 0);
}

// An IPO's detail names no language of its own: its sponsors, its name and its company profile
// are written in the language the connection's init asked (simplified Chinese when it named none).
TEST_F(IpoBackend, DetailIsWrittenInTheConnectionsLanguage)
{
    // The firms' names in each language, against which the sponsors in the detail are looked up.
    const QList<backend::ReferenceData::Firm>& sponsors = server->reference().ipoSponsors();
    ASSERT_GE(sponsors.size(), 2);
    const struct {
        const char* lang;
        const char* name;
        const char* profile;
    } cases[] = {{"", "蘅芷生物-B", "蘅芷生物-B主要从事研发"},
                 {"zh_CN", "蘅芷生物-B", "蘅芷生物-B主要从事研发"},
                 {"zh_HK", "蘅芷生物-B", "蘅芷生物-B主要從事研發"},
                 {"en_US", "HENGZHI BIO-B", "HENGZHI BIO-B researches, makes and sells"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        qv::SocketFrameReader reader;
        // The language belongs to the connection, so every case opens its own, with its own frame
        // reader.
        const auto s = connectInLanguage(c.lang, reader);
        IPOStockDetailQueryRequest r;
        r.set_securitycode("02598.HK");
        const PBResponse answer = exchange(*s, reader, request(IPOStockDetailQueryRequestMsgType, "detail", "", &r));
        ASSERT_EQ(answer.responsecode(), 0) << answer.responsemsg();
        const auto detail = payloadOf<IPOStockDetailQueryResponse>(answer);
        EXPECT_EQ(QString::fromStdString(detail.name()), QString::fromUtf8(c.name));
        EXPECT_TRUE(QString::fromStdString(detail.companyprofile()).startsWith(QString::fromUtf8(c.profile))) << detail.companyprofile();
        ASSERT_EQ(detail.sponsor_size(), 2);
        for (const std::string& sponsor : detail.sponsor()) {
            const QString named = QString::fromStdString(sponsor);
            const bool found = std::any_of(sponsors.cbegin(), sponsors.cend(), [&](const backend::ReferenceData::Firm& f) {
                const QString l = QString::fromLatin1(c.lang);
                // An empty language takes the last branch, the same as simplified Chinese.
                return named == (l == u"en_US" ? f.nameEn : l == u"zh_HK" ? f.nameTw : f.nameCn);
            });
            EXPECT_TRUE(found) << sponsor;
        }
    }
}

// The calendar's request names no language: each row's name and its time left to the deadline
// are written in the connection's (simplified Chinese when it named none); "nameHK" stays the
// traditional name. A deadline a day or more away counts days, a nearer one hours and minutes.
TEST_F(IpoBackend, CalendarRowsAreWrittenInTheConnectionsLanguage)
{
    // The records behind the calendar, used as the expected values for each row's names and
    // deadlines.
    const QList<ipo::ComingIpo> coming = ipo::ipoRecordsOf(*server)->calendar();
    const struct {
        const char* lang;
        const char* daysLeft;  // the pattern of a deadline days away
        const char* hoursLeft; // and of one hours away
    } cases[] = {{"", "^\\d+天$", "^\\d+小时\\d+分$"},
                 {"zh_CN", "^\\d+天$", "^\\d+小时\\d+分$"},
                 {"zh_HK", "^\\d+天$", "^\\d+小時\\d+分$"},
                 {"en_US", "^(1 day|\\d+ days)$", "^\\d+h \\d+m$"}};
    // Two hours before the nearest deadline still ahead, the one after it days away.
    QList<QDateTime> deadlines;
    for (const ipo::ComingIpo& i : coming)
        if (i.deadlineAt > live()->now())
            deadlines << i.deadlineAt;
    std::sort(deadlines.begin(), deadlines.end());
    ASSERT_GE(deadlines.size(), 2);
    // More than a day between the first and last deadlines guarantees both forms of the time left:
    // with the clock two hours before the first, the last is over 26 hours away.
    ASSERT_GT(deadlines.first().secsTo(deadlines.last()), 86400);
    // Moves the clock before any connection is opened, so all languages are asked at practically
    // the same moment.
    at(deadlines.first().addSecs(-7200));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        qv::SocketFrameReader reader;
        const auto s = connectInLanguage(c.lang, reader);
        IPOStockListQueryRequest r;
        r.set_exchangetype("K");
        const PBResponse answer = exchange(*s, reader, request(IPOStockListQueryRequestMsgType, "calendar", "", &r));
        ASSERT_EQ(answer.responsecode(), 0) << answer.responsemsg();
        const auto calendar = payloadOf<IPOStockListQueryResponse>(answer);
        ASSERT_EQ(calendar.data_size(), coming.size());
        int days = 0, hours = 0;
        for (const StockIpoVo& v : calendar.data()) {
            SCOPED_TRACE(v.securitycode());
            const auto it = std::find_if(coming.cbegin(), coming.cend(),
                                         [&](const ipo::ComingIpo& i) { return i.code == QString::fromStdString(v.securitycode()); });
            // Every row must belong to a known record, as the comparisons below read from it.
            ASSERT_NE(it, coming.cend());
            const QString l = QString::fromLatin1(c.lang);
            EXPECT_EQ(QString::fromStdString(v.name()), l == u"en_US" ? it->nameEn : l == u"zh_HK" ? it->nameTw : it->nameCn);
            EXPECT_EQ(QString::fromStdString(v.namehk()), it->nameTw);
            // A row showing "--" has no time left to word, so it counts in neither form.
            const QString left = QString::fromStdString(v.duration());
            if (left == u"--")
                continue;
            // The patterns are anchored at both ends, so a text with words of another language
            // around the number does not match. In English one day is singular: "1 day", but "2
            // days".
            const bool inDays = QRegularExpression(QString::fromUtf8(c.daysLeft)).match(left).hasMatch();
            const bool inHours = QRegularExpression(QString::fromUtf8(c.hoursLeft)).match(left).hasMatch();
            EXPECT_TRUE(inDays || inHours) << v.duration();
            days += inDays;
            hours += inHours;
        }
        // Both wordings must have appeared, or a language could pass with one of them never
        // tested.
        EXPECT_GE(days, 1);
        EXPECT_GE(hours, 1);
    }
}

// The IPO news request names no language either: its headlines, the IPOs' names in them too, are
// written in the connection's. English headlines hold no Chinese character; traditional ones none
// of the simplified forms of the wordings' characters.
TEST_F(IpoBackend, NewsHeadlinesAreWrittenInTheConnectionsLanguage)
{
    const QList<ipo::ComingIpo> coming = ipo::ipoRecordsOf(*server)->calendar();
    ASSERT_FALSE(coming.isEmpty());
    // A sample of characters whose traditional forms differ. When new wordings enter the
    // headlines, their simplified characters belong here too, or a mix-up in them would go
    // unnoticed.
    const QString simplifiedOnly = QStringLiteral("过讯场费结签较盘涨开报周只");
    for (const char* lang : {"zh_CN", "zh_HK", "en_US"}) {
        SCOPED_TRACE(lang);
        const QString l = QString::fromLatin1(lang);
        qv::SocketFrameReader reader;
        const auto s = connectInLanguage(lang, reader);
        IPOStockNewsListQueryRequeat r;
        r.set_exchangetype("K");
        r.set_offset("0");
        r.set_pagesize("200");
        const PBResponse answer = exchange(*s, reader, request(IPOStockNewsListQueryRequeatMsgType, "news", "", &r));
        ASSERT_EQ(answer.responsecode(), 0) << answer.responsemsg();
        const auto news = payloadOf<IPOStockNewsListQueryResponse>(answer);
        ASSERT_GE(news.data_size(), 12);
        int named = 0;
        for (const CmsContentVo& v : news.data()) {
            const QString title = QString::fromStdString(v.title());
            SCOPED_TRACE(v.title());
            if (l == u"en_US")
                EXPECT_FALSE(title.contains(QRegularExpression(QStringLiteral("\\p{Han}"))));
            else if (l == u"zh_HK")
                EXPECT_FALSE(std::any_of(title.cbegin(), title.cend(), [&](QChar c) { return simplifiedOnly.contains(c); }));
            // Simplified headlines get no check by character; for them this match on the IPO's
            // name is what ties the text to the language.
            named += std::any_of(coming.cbegin(), coming.cend(), [&](const ipo::ComingIpo& c) {
                return title.startsWith(l == u"en_US" ? c.nameEn : l == u"zh_HK" ? c.nameTw : c.nameCn);
            });
        }
        EXPECT_GT(named, 0) << "no headline of a coming IPO under its name in the language";
    }
}

// The filed companies are named in the language asked: in traditional Chinese with traditional
// characters only (霽, 嶸, 嶼, ... for 霁, 嵘, 屿), in simplified Chinese with simplified ones, in
// English in Latin letters.
TEST_F(IpoBackend, FiledCompaniesAreNamedInTheLanguageAsked)
{
    // The two strings run in parallel: the character at each place in one is the same character as
    // in the other, in its other form.
    const QString simplifiedOnly = QStringLiteral("霁砚栖澜岚嵘屿医");
    const QString traditionalOnly = QStringLiteral("霽硯棲瀾嵐嶸嶼醫");
    for (const char* lang : {"zh_HK", "zh_CN", "en_US"}) {
        SCOPED_TRACE(lang);
        IPOStockDeliveryListQueryRequest r;
        r.set_pageno("1");
        r.set_pagesize("100");
        r.set_lang(lang);
        PBRequest envelope;
        qv::QVAnyPacking::pack(r, envelope.mutable_payload());
        const SocketService::Answer answered =
            server->sockets().handler(IPOStockDeliveryListQueryRequestMsgType)({SocketService::Platform, &envelope, nullptr});
        ASSERT_EQ(answered.code, 0) << answered.message.toStdString();
        IPOStockDeliveryListQueryResponse filed;
        filed.CopyFrom(*answered.payload);
        ASSERT_GE(filed.data_size(), 20);
        // Holds the forms that must not appear. For English the value is not used, since that
        // branch checks for characters outside ASCII instead.
        const QString wrong = QString::fromLatin1(lang) == u"zh_HK" ? simplifiedOnly : traditionalOnly;
        for (const StockIpoDeliveryVo& v : filed.data()) {
            const QString name = QString::fromStdString(v.companyname());
            ASSERT_FALSE(name.isEmpty());
            if (QString::fromLatin1(lang) == u"en_US")
                EXPECT_FALSE(std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() > 0x7f; })) << v.companyname();
            else
                EXPECT_FALSE(std::any_of(name.cbegin(), name.cend(), [&](QChar c) { return wrong.contains(c); })) << v.companyname();
        }
    }
}

// The applications filed with the exchange are dated on its business days, never on a weekend or
// a holiday.
TEST_F(IpoBackend, FiledApplicationsAreDatedOnTheExchangesBusinessDays)
{
    IPOStockDeliveryListQueryRequest r;
    r.set_pageno("1");
    r.set_pagesize("100");
    PBRequest envelope;
    qv::QVAnyPacking::pack(r, envelope.mutable_payload());
    const SocketService::Answer answered =
        server->sockets().handler(IPOStockDeliveryListQueryRequestMsgType)({SocketService::Platform, &envelope, nullptr});
    ASSERT_EQ(answered.code, 0) << answered.message.toStdString();
    IPOStockDeliveryListQueryResponse filed;
    filed.CopyFrom(*answered.payload);
    ASSERT_GE(filed.data_size(), 20);
    for (const StockIpoDeliveryVo& v : filed.data()) {
        // Only the first ten characters are parsed, so a text with a time after the date works
        // too: "2026-12-11 09:30" gives 11 December 2026.
        const QDate day = QDate::fromString(QString::fromStdString(v.applydate()).left(10), Qt::ISODate);
        ASSERT_TRUE(day.isValid()) << v.applydate();
        EXPECT_LE(day, live()->now().date());
        EXPECT_TRUE(marketcalendars::isBusinessDay(QStringLiteral("10000"), day)) << v.applydate();
    }
}
