// The holdings of one CCASS participant (data side of the by-participant tab's upper half): when
// it asks the server and with what, how pages add up and late answers are dropped, the local sort
// with rows lacking a value last, the calendar's range, the cells and the notifications of clicks,
// the stored column layout; and the page's requests against the local back end.
#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "analysis/model/ccass/QVCountingRankingRules.h"
#include "analysis/model/ccass/QVParticipantSearchModel.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockItem.h"
#include "proto/ccass.pb.h"
#include "tests/analysis/ccass/CcassTestSupport.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QJsonArray>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// One captured request with the id it went out under. The id is kept because an answer is matched
// by it: tests reply to the newest id, replay an older one or look at its suffix.
struct HoldingsSentPage {
    QString id;
    BrokerShareholdingPageRequest request;
};

// Builds one server row in which only code, name, market value and stake vary. The other fields
// are the same in every row, and tests lean on that: the cell test expects 1234567 to show as
// 1,234,567, and a sort by share count finds only equal rows. Figures are text, so a missing value
// is an empty string.
ShareholdingData holdingsRow(const char* code, const char* name, const char* marketValue, const char* stake = "0.10")
{
    ShareholdingData d;
    d.set_sharecode(code);
    d.set_sharename(name);
    d.set_holdingcount("1234567");
    d.set_change("-35000");
    d.set_holdingpercent("3.25");
    d.set_stake(stake);
    d.set_marketvalue(marketValue);
    d.set_priceavg("301.2");
    d.set_tradedate("2024-06-14");
    return d;
}

// Builds the rows first to first + count - 1, with the row number padded to five digits as the
// code and 1000 plus that number as the market value. The total is given separately, so a page can
// be part of a longer list: (200, 30, 230) gives 00200 to 00229 of 230 rows.
BrokerShareholdingPageResponse holdingsPage(int first, int count, int total)
{
    BrokerShareholdingPageResponse a;
    for (int i = first; i < first + count; ++i) {
        const std::string code = QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')).toStdString();
        *a.add_shareholding() = holdingsRow(code.c_str(), "n", std::to_string(1000 + i).c_str());
    }
    a.set_totalcount(total);
    return a;
}

// Runs the model without a network. Outgoing requests land in sent, reported participant and day
// pairs in told, and answers are posted by hand, so each test decides when an answer comes and in
// which order.
class ParticipantHoldings : public ::testing::Test {
protected:
    QVParticipantSearchModel model;
    QList<HoldingsSentPage> sent;
    QList<std::pair<QString, QDate>> told;

    void SetUp() override
    {
        // The data centre and the client config are shared by the whole process, so they are put
        // into a known state before each test; securities added by one test must not supply names
        // in another.
        QVDataCenter::resetForTesting();
        QVClientConfig::shareClientConfig().setLocalizedType(0);
        // Both captures use this, so the handlers stay valid for as long as the fixture that owns
        // the model. A request of another type fails here, before the cast to a reference, which
        // would throw on a mismatch.
        model.setSender([this](quint32 type, const google::protobuf::Message& m, const QString& id) {
            ASSERT_EQ(type, quint32(BrokerShareholdingPageRequestMsgType));
            sent.append({id, dynamic_cast<const BrokerShareholdingPageRequest&>(m)});
        });
        model.setInfoChangedHandler(
            [this](const QVParticipantModel& p, const QDate& d) { told.append({p.participantCode(), d}); });
    }
    // Answers the newest request. To reply to an older one, or in another order, a test must post
    // with a saved id. The assertion leaves only this helper when nothing was sent; the calling
    // test runs on.
    void answer(const BrokerShareholdingPageResponse& a, int code = 0)
    {
        ASSERT_FALSE(sent.isEmpty());
        ccasstest::post(BrokerShareholdingPageRequestMsgType, a, sent.last().id, code);
    }
    // The codes in the order the table holds them, so one comparison checks both content and
    // sorting.
    QStringList codes() const
    {
        QStringList out;
        for (const auto& r : model.dataArr())
            out << r.code();
        return out;
    }
};

} // namespace

TEST_F(ParticipantHoldings, AsksOnlyWithADayAndWithTheShownParticipantDayAndSort)
{
    // The model starts with this participant before anything is set, and the other tests count on
    // it too.
    EXPECT_EQ(model.participant().participantCode(), u"C00019");
    // Only the code and the space after it are compared, which leaves the default participant's
    // name open.
    EXPECT_EQ(QVParticipantSearchModel::participantLabel(model.participant()).left(7), u"C00019 ");
    // Three ways that might trigger a query: setting the same participant again, a tick and an
    // empty day. Without a day none of them may send or report anything.
    model.setParticipant(model.participant());
    model.timerEvent();
    model.setSearchDateWithDateString(QString());
    EXPECT_TRUE(sent.isEmpty()) << "no holding day: nothing is asked";
    EXPECT_TRUE(told.isEmpty());

    // The day comes in with slashes and goes out with dashes, as the request check below shows.
    model.setSearchDateWithDateString(QStringLiteral("2024/06/14"));
    ASSERT_EQ(sent.size(), 1);
    const BrokerShareholdingPageRequest& r = sent.last().request;
    EXPECT_EQ(r.brokercode(), "C00019");
    EXPECT_EQ(r.date(), "2024-06-14");
    EXPECT_EQ(r.sortfield(), "stake");
    EXPECT_TRUE(r.isdesc());
    // Pages count from 0, so the first later page is number 1.
    EXPECT_EQ(r.pageno(), 0);
    EXPECT_EQ(r.pagesize(), 100);
    EXPECT_EQ(r.datetype(), "10000");
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.last(), (std::pair{QStringLiteral("C00019"), QDate(2024, 6, 14)}));

    answer(holdingsPage(0, 3, 3));
    // Setting the day as text asks only while the table is empty. With three rows held, the
    // handler hears of the new day and the request count stays at 1.
    model.setSearchDateWithDateString(QStringLiteral("2024/06/13"));
    EXPECT_EQ(sent.size(), 1) << "with rows the new day is only reported";
    EXPECT_EQ(told.last().second, QDate(2024, 6, 13));
    model.timerEvent();
    EXPECT_EQ(sent.size(), 1) << "the tick asks only while there are no rows";

    // A participant chosen elsewhere: one query for the participant and the day together.
    model.selectParticipant(QVParticipantModel::participantWithCode("B01021", "砚池证券", "砚池"), QDate(2024, 5, 2));
    // Setting the participant and then the day separately could send two queries, the first with
    // the old day. The count going from 1 to 2 shows that one query carries both.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last().request.brokercode(), "B01021");
    EXPECT_EQ(sent.last().request.date(), "2024-05-02");
    EXPECT_TRUE(model.dataArr().isEmpty()) << "another participant empties the table at once";
    // The second request is still unanswered here, and the tick sends a third all the same: it
    // goes by the empty table, not by what is under way.
    model.timerEvent();
    EXPECT_EQ(sent.size(), 3) << "still empty: the tick asks again";
}

TEST_F(ParticipantHoldings, PagesAddUpAndAnswersOfEarlierQueriesAreDropped)
{
    model.setSearchDateWithDateString(QStringLiteral("2024/06/14"));
    answer(holdingsPage(0, 100, 230));
    EXPECT_EQ(model.dataArr().size(), 100);
    // The count shown is the server's total, not the 100 rows held so far.
    EXPECT_EQ(model.shownCount(), 230);

    model.loadMoreData();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last().request.pageno(), 1);
    EXPECT_TRUE(sent.last().id.endsWith(u"__loadMore"));
    model.loadMoreData(); // a second scroll to the end before the first page came back
    ASSERT_EQ(sent.size(), 3);
    // Page 2 is asked for while only 100 rows are held, so the page number moves on with each
    // request and is not worked out from the rows that have arrived.
    EXPECT_EQ(sent.last().request.pageno(), 2);
    const QString page1 = sent.at(1).id;
    // Page 2 is answered before page 1. The result must be 100 + 30 + 100 = 230 rows, so a later
    // page may not be dropped because a newer one was already taken.
    ccasstest::post(BrokerShareholdingPageRequestMsgType, holdingsPage(200, 30, 230), sent.last().id);
    ccasstest::post(BrokerShareholdingPageRequestMsgType, holdingsPage(100, 100, 230), page1);
    EXPECT_EQ(model.dataArr().size(), 230) << "both pages are kept, whatever order they came in";
    model.loadMoreData();
    EXPECT_EQ(sent.size(), 3) << "every row of the total is in";

    // Failed, foreign and empty later answers change nothing.
    model.setSort(QStringLiteral("holdingCount"), false);
    // A new sort sends its query at once but leaves the old rows in place until a good answer
    // comes, which is why 230 rows are still expected after the two answers below.
    ASSERT_EQ(sent.size(), 4);
    answer(holdingsPage(0, 5, 5), 1);
    QObject other;
    // This answer has the right type and a success code; only its id, made for another object,
    // tells the model that it is not its own.
    ccasstest::post(BrokerShareholdingPageRequestMsgType, holdingsPage(0, 5, 5), CommonTools::generalRequestID(&other));
    EXPECT_EQ(model.dataArr().size(), 230);

    // A query for another participant drops what is still under way for the first.
    model.loadMoreData();
    // The new sort began again at page 0, so a further page is asked for although 230 rows are
    // held. The count of 6 below is made up of the 4 requests so far, this one and the new
    // participant's.
    const QString stale = sent.last().id;
    model.setParticipant(QVParticipantModel::participantWithCode("B01146", "岫云证券", "岫云"));
    // The late page has ten rows with codes from 00900, so any row that slipped through would be
    // seen at once in the empty table.
    ccasstest::post(BrokerShareholdingPageRequestMsgType, holdingsPage(900, 10, 10), stale);
    EXPECT_TRUE(model.dataArr().isEmpty()) << "the first participant's page does not reach the second's table";
    answer(holdingsPage(0, 2, 2));
    EXPECT_EQ(codes(), (QStringList{"00000", "00001"})) << "equal share counts keep the server's order";
    model.loadMoreData();
    EXPECT_EQ(sent.size(), 6) << "two rows of two: nothing more to ask";

    // An empty page 0 empties the table and shows 0.
    model.setSearchDateWithDateString(QStringLiteral("2024/06/14"));
    // The line above only reports its day, because two rows are held. The calendar pick does send
    // a query, and that is the one the empty answer below belongs to.
    model.pickDate(QDate(2024, 6, 13), QDate(2024, 6, 15));
    answer(BrokerShareholdingPageResponse());
    EXPECT_TRUE(model.dataArr().isEmpty());
    EXPECT_EQ(model.shownCount(), 0);
}

TEST_F(ParticipantHoldings, LocalSortPutsRowsWithoutAValueLastInBothDirections)
{
    // The input order matters: 00001 stands before 00002, and the unknown column must give this
    // order back unchanged. One row lacks a market value and another lacks a date.
    QList<QVParticipantHoldingStockModel> rows;
    for (auto [code, value, date] : {std::tuple{"00005", "300", "2024-06-13"}, std::tuple{"00700", "", "2024-06-14"},
                                     std::tuple{"00001", "16777217", "2024-05-31"},
                                     std::tuple{"00002", "16777216", "2024-06-12"}, std::tuple{"00388", "-5", ""}}) {
        ShareholdingData d = holdingsRow(code, code, value);
        d.set_tradedate(date);
        rows.append(QVParticipantHoldingStockModel::modelWithData(d));
    }
    // Sorts the same rows afresh for each case, so no case depends on the order left by the one
    // before.
    auto order = [&](const char* key, bool desc) {
        QStringList out;
        for (const auto& r : QVParticipantSearchModel::sorted(rows, QString::fromLatin1(key), desc))
            out << r.code();
        return out;
    };
    struct Case {
        const char* key;
        bool desc;
        QStringList codes;
    };
    // 16777217 and 16777216 are one single-precision value: equal, they keep their order.
    const Case cases[] = {
        {"marketValue", false, {"00388", "00005", "00001", "00002", "00700"}},
        {"marketValue", true, {"00001", "00002", "00005", "00388", "00700"}},
        {"shareCode", false, {"00001", "00002", "00005", "00388", "00700"}},
        {"shareCode", true, {"00700", "00388", "00005", "00002", "00001"}},
        {"tradeDate", true, {"00700", "00005", "00002", "00001", "00388"}},
        {"noSuchColumn", true, {"00005", "00700", "00001", "00002", "00388"}},
    };
    // For marketValue ascending, -5 comes first, then 300, then the two equal large values, and
    // 00700 without a value ends the list. Descending turns the values round, but 00700 stays last
    // and 00001 stays before 00002. By tradeDate, 00388 is the row without a value and so goes
    // last.
    for (const Case& c : cases)
        EXPECT_EQ(order(c.key, c.desc), c.codes) << c.key << (c.desc ? " desc" : " asc");
}

TEST_F(ParticipantHoldings, CalendarTakesTheLastTwelveMonthsUpToToday)
{
    model.setSearchDateWithDateString(QStringLiteral("2024/06/14"));
    answer(holdingsPage(0, 3, 3));
    // Today is handed to the pick, so the limits do not depend on the clock of the machine.
    const QDate today(2024, 6, 15);
    struct Case {
        QDate picked;
        QVParticipantSearchModel::PickResult result;
    };
    // The range starts on the first day of the month twelve months back. With today 15 June 2024
    // that is 1 June 2023, so 31 May 2023 is too early while 1 June is taken. A day after today is
    // ignored, which is a result of its own.
    const Case cases[] = {
        {QDate(2023, 5, 31), QVParticipantSearchModel::PickResult::TooEarly},
        {QDate(2024, 6, 16), QVParticipantSearchModel::PickResult::Ignored},
        {QDate(2023, 6, 1), QVParticipantSearchModel::PickResult::Accepted},
        {QDate(2023, 6, 30), QVParticipantSearchModel::PickResult::Accepted},
    };
    // A refused pick must send nothing; an accepted one sends exactly one query for page 0,
    // empties the table before the answer comes and reports the day.
    for (const Case& c : cases) {
        const qsizetype before = sent.size();
        EXPECT_EQ(model.pickDate(c.picked, today), c.result) << c.picked.toString().toStdString();
        const bool accepted = c.result == QVParticipantSearchModel::PickResult::Accepted;
        EXPECT_EQ(sent.size(), before + (accepted ? 1 : 0));
        if (accepted) {
            EXPECT_EQ(model.searchDate(), QVParticipantSearchModel::textOfDate(c.picked));
            EXPECT_EQ(sent.last().request.date(), c.picked.toString(u"yyyy-MM-dd").toStdString());
            EXPECT_EQ(sent.last().request.pageno(), 0);
            EXPECT_TRUE(model.dataArr().isEmpty());
            EXPECT_EQ(told.last().second, c.picked);
        }
    }
    EXPECT_EQ(model.searchDate(), u"2023/06/30") << "refused days leave the day shown";
}

TEST_F(ParticipantHoldings, CellsAndTheNotificationsOfClicks)
{
    // The rows carry bare codes while the securities are registered with a suffix, once in
    // capitals and once in small letters. Both must be found; 99999 is left unregistered on
    // purpose.
    ccasstest::addStock(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"));
    ccasstest::addStock(QStringLiteral("00005.hk"), QStringLiteral("澄湾控股"));
    model.setSearchDateWithDateString(QStringLiteral("2024/06/14"));
    BrokerShareholdingPageResponse a;
    *a.add_shareholding() = holdingsRow("00700", "", "", "0.5");    // name from the data centre, no value
    *a.add_shareholding() = holdingsRow("00005", "澄湾控股", "1234567.5", "0.25"); // found as .hk
    *a.add_shareholding() = holdingsRow("99999", "", "7", "0.1");    // unknown security, no name
    answer(a);
    // The stakes fall from 0.5 to 0.25 to 0.1, which is the default sort, so the row numbers used
    // below match the order in which the rows were added.
    ASSERT_EQ(codes(), (QStringList{"00700", "00005", "99999"}));

    struct Cell {
        int row;
        const char* column;
        const char* text;
        bool link;
    };
    // A missing value shows as two dashes, but a column the model does not know gives empty text.
    // Name and stake are links only where the security was found: the stake links in row 0 and not
    // in row 2.
    const Cell cells[] = {
        {0, "shareName", "腾讯控股", true}, {0, "marketValue", "--", false}, {0, "stake", "0.5%", true},
        {0, "holdingCount", "1,234,567", false}, {0, "change", "-35,000", false}, {0, "tradeDate", "2024/06/14", false},
        {0, "priceAvg", "301.2", false},   {1, "marketValue", "1,234,567.5", false}, {2, "shareName", "--", false},
        {2, "stake", "0.1%", false},       {2, "shareCode", "99999", false}, {2, "storedUnknown", "", false},
    };
    for (const Cell& c : cells) {
        const auto cell = model.cellText(QString::fromLatin1(c.column), c.row);
        EXPECT_EQ(cell.text, QString::fromUtf8(c.text)) << c.row << c.column;
        EXPECT_EQ(cell.link, c.link) << c.row << c.column;
    }
    ASSERT_TRUE(model.selectedStockOfRow(1));
    EXPECT_EQ(model.selectedStockOfRow(1)->name(), u"澄湾控股");
    EXPECT_FALSE(model.selectedStockOfRow(2));

    // The observer's handler writes to this list by reference, so the list must live as long as a
    // notification can still arrive.
    QList<QVNotification> posted;
    QObject observer;
    for (const QString& name : {qv::ccass::kNotifyStockTransferSelectItem, QStringLiteral("KQVNotifyShowHistoryWindow")})
        QVNotificationCenter::defaultCenter().addObserver(&observer, name,
                                                          [&](const QVNotification& n) { posted.append(n); });
    // The jump hands over two dates, the day shown and the day before it, here 14 and 13 June.
    EXPECT_TRUE(model.jumpToStockQuery(0));
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.last().userInfo.value("date").toDate(), QDate(2024, 6, 14));
    EXPECT_EQ(posted.last().userInfo.value("secondDate").toDate(), QDate(2024, 6, 13));
    EXPECT_EQ(posted.last().userInfo.value("stockItem").value<QVStockItem>().securityCode(), u"00700.HK");

    // The history notification carries its date as text with dashes, where the jump carries a date
    // value, so a receiver must read the two differently.
    EXPECT_TRUE(model.showHistoryWindow(1));
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(posted.last().name, u"KQVNotifyShowHistoryWindow");
    EXPECT_EQ(posted.last().userInfo.value("currentDate").toString(), u"2024-06-14");
    EXPECT_EQ(posted.last().userInfo.value("item").value<QVStockItem>().securityCode(), u"00005.hk");
    EXPECT_EQ(posted.last().userInfo.value("partcipant").value<QVParticipantModel>().participantCode(), u"C00019");

    EXPECT_FALSE(model.jumpToStockQuery(2)) << "a security the master lacks: nothing";
    EXPECT_FALSE(model.showHistoryWindow(2));
    // Row 7 lies beyond the three rows held; it is refused like an unknown security and posts
    // nothing.
    EXPECT_FALSE(model.showHistoryWindow(7));
    EXPECT_EQ(posted.size(), 2);
}

TEST_F(ParticipantHoldings, GridHeightDecidesWhetherTheNextPageIsNeeded)
{
    // The history pane folding before the day is known asks for no later page: the day's first
    // query is page 0, into an empty table.
    model.judgeNeedLoadMoreData(150, 24);
    // Without a day neither call may move the page number on, or the first query below would ask
    // for page 1 and miss the first hundred rows.
    model.loadMoreData();
    model.setSearchDateWithDateString(QStringLiteral("2024/06/14"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.last().request.pageno(), 0);
    model.judgeNeedLoadMoreData(150, 24);
    EXPECT_EQ(sent.size(), 1) << "page 0 still under way: no page 1 to be wiped by it";
    answer(holdingsPage(0, 20, 500));
    // In both checks 350 is added to the first argument and the sum is compared with the rows held
    // times 24. Here 150 + 350 = 500 exceeds 20 x 24 = 480, so page 1 is asked for; further down
    // 400 + 350 = 750 is less than 120 x 24 = 2880.
    model.judgeNeedLoadMoreData(150, 24); // 500 > 480: the rows do not fill the grown grid
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last().request.pageno(), 1);
    answer(holdingsPage(20, 100, 500));
    model.judgeNeedLoadMoreData(400, 24); // 750 < 2880
    EXPECT_EQ(sent.size(), 2);
}

TEST_F(ParticipantHoldings, StoredColumnLayoutNamesTheColumnsShown)
{
    // The columns are given without titles and out of tag order. The stored list keeps their order
    // and tags, and titles are looked up again on reading.
    const QVariantMap stored = QVParticipantSearchModel::layoutToStore(
        {{"tradeDate", {}, 140, {}, 8}, {"shareCode", {}, 70, {}, 0}, {"stake", {}, 500, {}, 5}});
    const QVariantList entries = stored.value("QVMarketTableColumnsInfoKey").toList();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.at(0).toMap().value("columnTagKey").toLongLong(), 8);
    EXPECT_EQ(stored.value("QVMarketTableColumnsSortKey").toString(), QString());

    const auto columns = QVParticipantSearchModel::columnsFromStored(stored, 9);
    ASSERT_TRUE(columns);
    ASSERT_EQ(columns->size(), 3);
    EXPECT_EQ(columns->at(0).identifier, u"tradeDate");
    EXPECT_EQ(columns->at(0).title, QVParticipantSearchModel::titleOf(QStringLiteral("tradeDate")));
    EXPECT_EQ(columns->at(0).width, 140);
    // The stake column was given a width of 500 and comes back as 186, while the date column's 140
    // is within its limits and stays.
    EXPECT_EQ(columns->at(2).width, 186) << "within the column's limits";
    EXPECT_EQ(QVParticipantSearchModel::columnsFromStored(stored, 2)->size(), 2) << "no more than exist";
    // No stored value, a plain string and a column list that is really a number all give no result
    // instead of an empty list, so a caller can tell an unusable layout from a usable one.
    for (const QVariant& bad : {QVariant(), QVariant(QStringLiteral("x")), QVariant(QVariantMap{{"QVMarketTableColumnsInfoKey", 3}})})
        EXPECT_FALSE(QVParticipantSearchModel::columnsFromStored(bad, 9));
    EXPECT_EQ(QVParticipantSearchModel::defaultColumns().size(), 9);
}

TEST_F(ParticipantHoldings, ParticipantLabels)
{
    struct Case {
        const char* code;
        const char* name;
        const char* shortName;
        const char* label;
    };
    // The label is the code, a space and the short name; the full name stands in when the short
    // one is empty. With neither, the code stands alone, without a trailing space.
    const Case cases[] = {
        {"B01021", "砚池证券有限公司", "砚池证券", "B01021 砚池证券"},
        {"B01021", "砚池证券有限公司", "", "B01021 砚池证券有限公司"},
        {"B01021", "", "", "B01021"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVParticipantSearchModel::participantLabel(QVParticipantModel::participantWithCode(
                      QString::fromUtf8(c.code), QString::fromUtf8(c.name), QString::fromUtf8(c.shortName))),
                  QString::fromUtf8(c.label));
}

namespace {

// The back end is started with this moment as its clock, so the day asked for below, 15 December,
// is the day before its today, whenever the test runs.
const QDateTime kHoldingsNow(QDate(2026, 12, 16), QTime(14, 0), QTimeZone("Asia/Hong_Kong"));

class ParticipantHoldingsLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        // If the start fails, the test body is skipped but TearDown still runs, which is why
        // TearDown first asks whether the back end is running.
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), kHoldingsNow.toString(Qt::ISODate)}))
            << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        connectSockets();
    }
    void TearDown() override
    {
        if (backend.isRunning()) {
            // Both checks question the running back end, so they come before the base class tears
            // down.
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        }
        membertest::BackendFixture::TearDown();
    }
};

} // namespace

TEST_F(ParticipantHoldingsLive, ACustodianHoldsManyStocksPagedAndSortedByTheServer)
{
    QVParticipantSearchModel live;
    int answers = 0;
    // The handler is also told of reloads that are not answers; counting only the answered ones
    // lets the waits below tell the first answer from the second.
    live.setReloadHandler([&](bool answered) { answers += answered ? 1 : 0; });
    live.setSearchDateWithDateString(QStringLiteral("2026/12/15"));
    ASSERT_TRUE(membertest::waitFor([&] { return answers == 1; }));
    ASSERT_FALSE(live.dataArr().isEmpty()) << "the default custodian holds stocks";
    const int total = *live.shownCount();
    EXPECT_EQ(live.dataArr().size(), std::min(total, 100));
    for (int i = 1; i < live.dataArr().size(); ++i)
        EXPECT_GE(live.dataArr().at(i - 1).changePercent().toFloat(), live.dataArr().at(i).changePercent().toFloat())
            << "stake, descending";
    // This refers to a row inside the model, so it is used only up to the next sort, whose answer
    // replaces the rows.
    const QVParticipantHoldingStockModel& first = live.dataArr().first();
    EXPECT_EQ(first.code().size(), 5) << "bare codes";
    EXPECT_FALSE(first.name().isEmpty());
    EXPECT_EQ(first.tradeDateShow().size(), 10);
    // A thousands separator is required only when the share count has more than three characters.
    EXPECT_TRUE(first.holdingCountShow().contains(u',') || first.holdingCount().size() <= 3);

    // Header sort by shares held, ascending: page 0 again, replaced when it comes.
    live.setSort(QStringLiteral("holdingCount"), false);
    // The old rows stay until the new ones arrive and might happen to be in order, so the wait
    // also requires the second answer.
    ASSERT_TRUE(membertest::waitFor([&] {
        const auto& rows = live.dataArr();
        for (int i = 1; i < rows.size(); ++i)
            if (rows.at(i - 1).holdingCount().toDouble() > rows.at(i).holdingCount().toDouble())
                return false;
        return answers == 2 && !rows.isEmpty();
    }));
    // A second page exists only when the total exceeds 100. With 150 stocks the wait ends at 150
    // rows, with 350 at 200.
    if (total > 100) {
        live.loadMoreData();
        ASSERT_TRUE(membertest::waitFor([&] { return live.dataArr().size() == std::min(total, 200); }));
    }
}
