// The three short-selling queries with a fake sender: the stock page panel (last 30 days or
// weeks, asked again only while empty, the day 30 trading days back), the daily pane (range,
// rows with a ratio, date picking, the reload tick) and the weekly pane (728 days to a report
// date, jumps, cell texts and tints). Refused, stale and empty answers are covered for each.
#include "analysis/model/buyback/QVHollowDetailQuery.h"
#include "analysis/model/buyback/QVOpenShortQuery.h"
#include "models/analysis/buyback/QVShortSellDates.h"
#include "analysis/model/buyback/QVShortSellPanelQuery.h"
#include "core/config/QVClientConfig.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/envelope.pb.h"
#include "tests/support/FastServerClock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

QVNotification shortWrap(const google::protobuf::Message& answer, const QString& id, int code = 0)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(id.toStdString());
    r->set_responsecode(code);
    qv::QVAnyPacking::pack(answer, r->mutable_payload());
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

// Newest first, as the server answers; a ratio per day.
ShortSellListResponse dailyAnswer(const QList<std::pair<const char*, const char*>>& days)
{
    ShortSellListResponse a;
    for (const auto& [date, ratio] : days) {
        ShortSell* s = a.add_shortsell();
        s->set_shortselldate(date);
        s->set_shortsellpercent(ratio);
        s->set_shortsellnum("1234567");
        s->set_shortsellamount("370000000.5");
        s->set_closeprice("301.2");
    }
    return a;
}

struct Sent {
    QVSocketManager::Connection connection;
    quint32 type;
    std::shared_ptr<google::protobuf::Message> message;
    QString id;
};

template <class Query>
void captureInto(Query& q, QList<Sent>& sent)
{
    q.setSender([&sent](QVSocketManager::Connection c, quint32 type, const google::protobuf::Message& m,
                        const QString& id) {
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent.append({c, type, copy, id});
    });
}

template <class T>
const T& as(const Sent& s)
{
    return static_cast<const T&>(*s.message);
}

const QVStockItem kTencent(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
const QVStockItem kHsbc(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000"));

class ShortSellQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVClientConfig::shareClientConfig().setLocalizedType(0);
    }
    QList<Sent> sent;
};

QStringList dates(const QList<QVOpenShortModel>& list)
{
    QStringList out;
    for (const QVOpenShortModel& m : list)
        out.append(m.hollowDate());
    return out;
}

} // namespace

TEST_F(ShortSellQueries, TurnoverPanelAsksForThirtyDaysAndTheDayThirtyTradingDaysBack)
{
    QVShortSellPanelQuery panel(0);
    captureInto(panel, sent);
    // 2024-05-17 10:00 in Hong Kong.
    const qint64 ms = QDateTime(QDate(2024, 5, 17), QTime(10, 0), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch();
    panel.setTimestampSource([ms] { return QString::number(ms); });
    int changes = 0;
    panel.setRecordsChanged([&] { ++changes; });

    panel.setStockItem(&kTencent);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].connection, QVSocketManager::Pt);
    EXPECT_EQ(sent[0].type, quint32(ShortSellListRequestMsgType));
    const auto& list = as<ShortSellListRequest>(sent[0]);
    EXPECT_EQ(list.querytype(), 3);
    EXPECT_TRUE(list.includezero());
    EXPECT_EQ(list.tradedays(), -30);
    EXPECT_EQ(list.sharecode(), "00700.HK");
    EXPECT_EQ(list.datatype(), "10000");
    EXPECT_TRUE(list.startdate().empty() && list.enddate().empty());
    EXPECT_EQ(sent[1].connection, QVSocketManager::Hq);
    EXPECT_EQ(sent[1].type, quint32(HqPublicQueryTradeDateListRequestMsgType));
    EXPECT_EQ(as<HqPublicQueryTradeDateListRequest>(sent[1]).limit(), "-30");
    EXPECT_EQ(as<HqPublicQueryTradeDateListRequest>(sent[1]).tradedate(), "2024-05-17");
    EXPECT_EQ(changes, 1) << "cleared for the new security";

    // Still empty: the same security asks again (the tab refresh); a refused answer keeps it empty.
    panel.shortSellingListCallBack(shortWrap(dailyAnswer({{"2024-05-17", "10"}}), sent[0].id, 5));
    EXPECT_TRUE(panel.records().isEmpty());
    panel.setStockItem(&kTencent);
    ASSERT_EQ(sent.size(), 4);
    panel.setStockItem(nullptr);
    ASSERT_EQ(sent.size(), 6);

    // An answer to the earlier list request is stale; the last one fills the chart, oldest first.
    panel.shortSellingListCallBack(shortWrap(dailyAnswer({{"2024-05-16", "1"}}), sent[2].id));
    EXPECT_TRUE(panel.records().isEmpty());
    panel.shortSellingListCallBack(
        shortWrap(dailyAnswer({{"2024-05-17", "10"}, {"2024-05-16", "0"}, {"2024-05-15", "8"}}), sent[4].id));
    EXPECT_EQ(dates(panel.records()), (QStringList{"2024-05-15", "2024-05-16", "2024-05-17"}));
    EXPECT_EQ(panel.records().first().hollowDateShow(), u"2024/05/15");
    EXPECT_EQ(panel.records().first().shortSellNumShow(), u"1,234,567");
    EXPECT_EQ(changes, 2);
    // An empty answer changes nothing; with records the same security asks nothing.
    panel.shortSellingListCallBack(shortWrap(ShortSellListResponse(), sent[4].id));
    EXPECT_EQ(panel.records().size(), 3);
    panel.setStockItem(&kTencent);
    EXPECT_EQ(sent.size(), 6);

    // The trade days, in either order: the earliest is the day 30 trading days back.
    HqPublicQueryTradeDateListResponse days;
    for (const char* d : {"2024/04/03 3", "2024/05/17 5", "bad", "2024/04/02 2"})
        days.add_data(d);
    panel.pbTradeDatesInfoCallback(shortWrap(days, sent[5].id, 1));
    EXPECT_FALSE(panel.pre30TradeDate().isValid()) << "refused";
    panel.pbTradeDatesInfoCallback(shortWrap(days, sent[5].id));
    EXPECT_EQ(panel.pre30TradeDate(), QDate(2024, 4, 2));
    panel.pbTradeDatesInfoCallback(shortWrap(HqPublicQueryTradeDateListResponse(), sent[5].id));
    EXPECT_EQ(panel.pre30TradeDate(), QDate(2024, 4, 2)) << "an empty answer keeps the day";

    // Another security: cleared, its list asked at once; the known day is not asked again.
    panel.setStockItem(&kHsbc);
    EXPECT_TRUE(panel.records().isEmpty());
    ASSERT_EQ(sent.size(), 7);
    EXPECT_EQ(as<ShortSellListRequest>(sent[6]).sharecode(), "00005.HK");
}

// The day 30 trading days back is asked once per server day: another security on the same day
// asks only its list, on the next day the trade days too.
TEST_F(ShortSellQueries, TurnoverPanelCountsBackAgainOnANewServerDay)
{
    QVShortSellPanelQuery panel(0);
    captureInto(panel, sent);
    qint64 ms = QDateTime(QDate(2024, 5, 17), QTime(15, 0), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch();
    panel.setTimestampSource([&ms] { return QString::number(ms); });
    panel.setStockItem(&kTencent);
    ASSERT_EQ(sent.size(), 2);
    HqPublicQueryTradeDateListResponse days;
    days.add_data("2024/04/08 1");
    panel.pbTradeDatesInfoCallback(shortWrap(days, sent[1].id));
    ASSERT_EQ(panel.pre30TradeDate(), QDate(2024, 4, 8));

    panel.setStockItem(&kHsbc);
    ASSERT_EQ(sent.size(), 3) << "the same day: the list only";
    EXPECT_EQ(sent[2].type, quint32(ShortSellListRequestMsgType));

    ms += 12 * 3600 * 1000; // 03:00 the next morning
    panel.setStockItem(&kTencent);
    ASSERT_EQ(sent.size(), 5);
    EXPECT_EQ(sent[4].type, quint32(HqPublicQueryTradeDateListRequestMsgType));
    EXPECT_EQ(as<HqPublicQueryTradeDateListRequest>(sent[4]).tradedate(), "2024-05-18");
    EXPECT_EQ(panel.pre30TradeDate(), QDate(2024, 4, 8)) << "kept until the answer comes";
    HqPublicQueryTradeDateListResponse next;
    next.add_data("2024/04/09 2");
    panel.pbTradeDatesInfoCallback(shortWrap(next, sent[4].id));
    EXPECT_EQ(panel.pre30TradeDate(), QDate(2024, 4, 9));
    panel.setStockItem(&kHsbc);
    EXPECT_EQ(sent.size(), 6) << "known for this day again";
}

// On a server clock 20 times as fast, past Hong Kong's midnight by the shown time while the last
// time answer and the tick-counted fields are still on the day before: today and the panel's
// trade-date request are the shown day.
TEST_F(ShortSellQueries, TodayIsTheShownDayOfAFastServer)
{
    qvtest::FastServerClock server;
    ASSERT_TRUE(server.run(QDateTime(QDate(2024, 5, 16), QTime(23, 20), QTimeZone("Asia/Hong_Kong")), 60));
    EXPECT_EQ(qv::shortsell::hongKongToday(), QDate(2024, 5, 17));
    QVShortSellPanelQuery panel(0);
    captureInto(panel, sent);
    panel.setStockItem(&kTencent);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(as<HqPublicQueryTradeDateListRequest>(sent[1]).tradedate(), "2024-05-17");
}

TEST_F(ShortSellQueries, OutstandingPanelAsksForThirtyWeeksOnly)
{
    QVShortSellPanelQuery panel(1);
    captureInto(panel, sent);
    panel.setTimestampSource([] { return QString(); });
    panel.setStockItem(&kTencent);
    ASSERT_EQ(sent.size(), 1) << "no trade-date request for the weekly panel";
    EXPECT_EQ(sent[0].type, quint32(NotClosePositionShortSellListRequestMsgType));
    const auto& r = as<NotClosePositionShortSellListRequest>(sent[0]);
    EXPECT_EQ(r.weeks(), -30);
    EXPECT_EQ(r.querytype(), 3);
    EXPECT_TRUE(r.startdate().empty());

    NotClosePositionShortSellListResponse answer;
    for (const char* d : {"2024-05-10", "2024-05-03"}) {
        NotClosePositionShortSell* w = answer.add_shortsell();
        w->set_shortselldate(d);
        w->set_shortsellshares("25000000");
        w->set_issuedsecuritiespercent("0.26");
    }
    panel.notCloseShortSellListCallBack(shortWrap(answer, sent[0].id, 2));
    EXPECT_TRUE(panel.records().isEmpty()) << "refused";
    panel.notCloseShortSellListCallBack(shortWrap(answer, QStringLiteral("0xdead_1_2")));
    EXPECT_TRUE(panel.records().isEmpty()) << "not this panel's";
    panel.notCloseShortSellListCallBack(shortWrap(answer, sent[0].id));
    EXPECT_EQ(dates(panel.records()), (QStringList{"2024-05-03", "2024-05-10"}));
    EXPECT_EQ(panel.records().last().shortSellPercent(), u"0.26");

    // The turnover panel without a server clock sends the list only.
    QVShortSellPanelQuery turnover(0);
    QList<Sent> other;
    captureInto(turnover, other);
    turnover.setTimestampSource([] { return QStringLiteral("0"); });
    turnover.setStockItem(&kTencent);
    ASSERT_EQ(other.size(), 1);
    EXPECT_EQ(other[0].type, quint32(ShortSellListRequestMsgType));
}

TEST_F(ShortSellQueries, DailyPaneListsTheDaysWithARatioAndAsksAgainWhileEmpty)
{
    QVHollowDetailQuery pane;
    captureInto(pane, sent);
    int answered = 0;
    pane.setAnswered([&] { ++answered; });
    pane.requestHollowDetailData();
    EXPECT_TRUE(sent.isEmpty()) << "no security, no dates";
    pane.setStockItem(kTencent);
    pane.setDateTitles(QStringLiteral("2024/04/02"), QString());
    pane.requestHollowDetailData();
    EXPECT_TRUE(sent.isEmpty()) << "an empty end date";
    pane.setDateTitles(QStringLiteral("2024/04/02"), QStringLiteral("2024/05/17"));
    pane.requestHollowDetailData();
    ASSERT_EQ(sent.size(), 1);
    const auto& r = as<ShortSellListRequest>(sent[0]);
    EXPECT_EQ(r.querytype(), 2);
    EXPECT_TRUE(r.includezero());
    EXPECT_EQ(r.startdate(), "2024-04-02");
    EXPECT_EQ(r.enddate(), "2024-05-17");
    EXPECT_EQ(r.tradedays(), 0);
    EXPECT_TRUE(pane.showsEmptyView());

    // Five days, two without a ratio: five in the chart, three rows, date descending.
    pane.pbrHollowDetailDataCallback(shortWrap(
        dailyAnswer({{"2024-05-17", "12.5"}, {"2024-05-16", "0"}, {"2024-05-15", "8"}, {"2024-05-14", ""},
                     {"2024-05-13", "3.25"}}),
        sent[0].id));
    EXPECT_EQ(pane.chartRecords().size(), 5);
    EXPECT_EQ(dates(pane.dataArr()), (QStringList{"2024-05-17", "2024-05-15", "2024-05-13"}));
    EXPECT_FALSE(pane.showsEmptyView());
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(pane.cellText(QStringLiteral("ColID_HollowDate"), 0), u"2024/05/17");
    EXPECT_EQ(pane.cellText(QStringLiteral("ColID_HollowCount"), 0), u"1,234,567");
    EXPECT_EQ(pane.cellText(QStringLiteral("ColID_HollowMoney"), 0), u"370,000,000.5");
    EXPECT_EQ(pane.cellText(QStringLiteral("ColID_HollowRatio"), 0), u"12.5%");
    EXPECT_EQ(pane.cellText(QStringLiteral("ColID_HollowRatioOfTheMarket"), 0), u"--");
    EXPECT_EQ(pane.cellText(QStringLiteral("ColID_ClosingPrice"), 0), u"301.2");
    EXPECT_EQ(pane.cellText(QStringLiteral("ColID_Nothing"), 0), u"");
    EXPECT_EQ(pane.cellText(QStringLiteral("ColID_HollowDate"), 3), u"");

    // With rows the tick asks nothing; a refused answer keeps them.
    pane.timerEvent();
    EXPECT_EQ(sent.size(), 1);
    pane.pbrHollowDetailDataCallback(shortWrap(ShortSellListResponse(), sent[0].id, 3));
    EXPECT_EQ(pane.dataArr().size(), 3);

    // Sorting: the grid's flag stands for descending.
    pane.sortWith(QStringLiteral("ColID_HollowRatio"), true);
    EXPECT_EQ(dates(pane.dataArr()), (QStringList{"2024-05-17", "2024-05-15", "2024-05-13"}));
    pane.sortWith(QStringLiteral("ColID_HollowRatio"), false);
    EXPECT_EQ(dates(pane.dataArr()), (QStringList{"2024-05-13", "2024-05-15", "2024-05-17"}));
    pane.sortWith(QString(), true);
    EXPECT_EQ(pane.sortKey(), u"ColID_HollowDate");

    // Every day without a ratio: the chart shows them, the table is empty, the empty view stays
    // hidden and the tick asks again.
    pane.requestHollowDetailData();
    pane.pbrHollowDetailDataCallback(shortWrap(dailyAnswer({{"2024-05-17", "0"}, {"2024-05-16", ""}}), sent[1].id));
    EXPECT_EQ(pane.chartRecords().size(), 2);
    EXPECT_TRUE(pane.dataArr().isEmpty());
    EXPECT_FALSE(pane.showsEmptyView());
    pane.timerEvent();
    EXPECT_EQ(sent.size(), 3);
    // No values: empty table, empty chart, empty view.
    pane.pbrHollowDetailDataCallback(shortWrap(ShortSellListResponse(), sent[2].id));
    EXPECT_TRUE(pane.chartRecords().isEmpty());
    EXPECT_TRUE(pane.showsEmptyView());
    // A late answer to an earlier request is dropped.
    pane.pbrHollowDetailDataCallback(shortWrap(dailyAnswer({{"2024-05-17", "4"}}), sent[1].id));
    EXPECT_TRUE(pane.dataArr().isEmpty());
}

// A refusal keeps the rows of their own security (another range of it, a tick), but the rows of
// one security never stay under another one's name: moving to a security the server refuses
// (one that may not be sold short) empties both tables.
TEST_F(ShortSellQueries, ARefusalForAnotherSecurityEmptiesTheTables)
{
    QVHollowDetailQuery daily;
    QVOpenShortQuery weekly;
    captureInto(daily, sent);
    captureInto(weekly, sent);
    int dailyAnswers = 0, weeklyAnswers = 0;
    daily.setAnswered([&] { ++dailyAnswers; });
    weekly.setAnswered([&] { ++weeklyAnswers; });
    NotClosePositionShortSellListResponse reports;
    NotClosePositionShortSell* w = reports.add_shortsell();
    w->set_shortselldate("2024-05-10");
    w->set_shortsellshares("25000000");

    daily.setStockItem(kTencent);
    daily.setDateTitles(QStringLiteral("2024/04/02"), QStringLiteral("2024/05/17"));
    daily.requestHollowDetailData();
    weekly.updateDatePickerMenuWithDateArray({QStringLiteral("2024/05/10"), QStringLiteral("2024/05/03")});
    weekly.setStockItem(kTencent);
    ASSERT_EQ(sent.size(), 2);
    daily.pbrHollowDetailDataCallback(shortWrap(dailyAnswer({{"2024-05-17", "12.5"}}), sent[0].id));
    weekly.pbOpenShortDetailDataCallback(shortWrap(reports, sent[1].id));
    ASSERT_EQ(daily.dataArr().size(), 1);
    ASSERT_EQ(weekly.dataArr().size(), 1);

    // The same security refused (another range, another report date): the rows stay.
    daily.pickDate(1, QDate(2024, 4, 9), QDate(2024, 5, 17));
    QCoreApplication::processEvents();
    weekly.selectDateIndex(1);
    ASSERT_EQ(sent.size(), 4);
    daily.pbrHollowDetailDataCallback(shortWrap(ShortSellListResponse(), sent[2].id, 2));
    weekly.pbOpenShortDetailDataCallback(shortWrap(reports, sent[3].id, 2));
    EXPECT_EQ(daily.dataArr().size(), 1);
    EXPECT_EQ(daily.chartRecords().size(), 1);
    EXPECT_EQ(weekly.dataArr().size(), 1);
    EXPECT_EQ(dailyAnswers, 1);
    EXPECT_EQ(weeklyAnswers, 1);

    // Another security refused: nothing of 00700 stays.
    daily.setStockItem(kHsbc);
    daily.requestHollowDetailData();
    weekly.setStockItem(kHsbc);
    ASSERT_EQ(sent.size(), 6);
    daily.pbrHollowDetailDataCallback(shortWrap(ShortSellListResponse(), sent[4].id, 2));
    weekly.pbOpenShortDetailDataCallback(shortWrap(reports, sent[5].id, 2));
    EXPECT_TRUE(daily.dataArr().isEmpty());
    EXPECT_TRUE(daily.chartRecords().isEmpty());
    EXPECT_TRUE(daily.showsEmptyView());
    EXPECT_TRUE(weekly.dataArr().isEmpty());
    EXPECT_TRUE(weekly.showsEmptyView());
    EXPECT_EQ(dailyAnswers, 2);
    EXPECT_EQ(weeklyAnswers, 2);
    // Refused again for it: nothing more to change.
    daily.requestHollowDetailData();
    daily.pbrHollowDetailDataCallback(shortWrap(ShortSellListResponse(), sent.last().id, 2));
    EXPECT_EQ(dailyAnswers, 2);
}

TEST_F(ShortSellQueries, DailyPaneDatePickingKeepsTheRangeInOrder)
{
    QVHollowDetailQuery pane;
    captureInto(pane, sent);
    pane.setStockItem(kTencent);
    const QDate today(2024, 5, 17);
    const struct {
        const char* start;
        const char* end;
        int tag;
        QDate day;
        bool taken;
        const char* newStart;
        const char* newEnd;
    } cases[] = {
        {"2024/04/02", "2024/05/10", 1, {2024, 5, 14}, true, "2024/05/14", "2024/05/14"},
        {"2024/04/02", "2024/05/10", 2, {2024, 3, 1}, true, "2024/03/01", "2024/03/01"},
        {"2024/04/02", "2024/05/10", 1, {2024, 4, 8}, true, "2024/04/08", "2024/05/10"},
        {"2024/04/02", "2024/05/10", 2, {2024, 5, 17}, true, "2024/04/02", "2024/05/17"},
        {"2024/04/02", "2024/05/10", 2, {2024, 5, 18}, false, "2024/04/02", "2024/05/10"},
    };
    for (const auto& c : cases) {
        pane.setDateTitles(QString::fromLatin1(c.start), QString::fromLatin1(c.end));
        const qsizetype before = sent.size();
        EXPECT_EQ(pane.pickDate(c.tag, c.day, today), c.taken) << c.day.toString().toStdString();
        EXPECT_EQ(pane.startTitle(), QString::fromLatin1(c.newStart));
        EXPECT_EQ(pane.endTitle(), QString::fromLatin1(c.newEnd));
        EXPECT_EQ(sent.size(), before + (c.taken ? 1 : 0));
    }
    EXPECT_EQ(QVHollowDetailQuery::compareDate(QStringLiteral("2024/09/30"), QStringLiteral("2024/10/02")), 1);
    EXPECT_EQ(QVHollowDetailQuery::compareDate(QStringLiteral("2024/10/02"), QStringLiteral("2024/09/30")), -1);
    EXPECT_EQ(QVHollowDetailQuery::compareDate(QStringLiteral("2024/10/02"), QStringLiteral("2024/10/02")), 0);
}

TEST_F(ShortSellQueries, WeeklyPaneQueriesTheTwoYearsUpToItsReportDate)
{
    QVOpenShortQuery pane;
    captureInto(pane, sent);
    pane.updateDatePickerMenuWithDateArray({});
    pane.setStockItem(kTencent);
    EXPECT_TRUE(sent.isEmpty()) << "no report date";

    pane.updateDatePickerMenuWithDateArray({QStringLiteral("2024/05/31"), QStringLiteral("2024/05/24")});
    ASSERT_EQ(sent.size(), 1);
    const auto& r = as<NotClosePositionShortSellListRequest>(sent[0]);
    EXPECT_EQ(r.startdate(), "2022-06-03");
    EXPECT_EQ(r.enddate(), "2024-05-31");
    EXPECT_EQ(r.querytype(), 2);
    EXPECT_EQ(r.weeks(), 0);
    EXPECT_EQ(pane.dateIndex(), 0);

    // A jump to a trading day that is not a report date leaves the button; to a report date it
    // moves the button but not the menu's mark.
    pane.selectStockItem(&kHsbc, QDate(2024, 5, 29));
    EXPECT_EQ(pane.buttonTitle(), u"2024/05/31");
    EXPECT_EQ(as<NotClosePositionShortSellListRequest>(sent.last()).sharecode(), "00005.HK");
    pane.selectStockItem(nullptr, QDate(2024, 5, 24));
    EXPECT_EQ(pane.buttonTitle(), u"2024/05/24");
    EXPECT_EQ(pane.dateIndex(), 0);
    EXPECT_EQ(sent.size(), 2) << "a date alone sends nothing";
    pane.selectDateIndex(1);
    EXPECT_EQ(as<NotClosePositionShortSellListRequest>(sent.last()).enddate(), "2024-05-24");
    // A new list starts on its first date even when the chosen one is still in it.
    pane.updateDatePickerMenuWithDateArray({QStringLiteral("2024/06/07"), QStringLiteral("2024/05/24")});
    EXPECT_EQ(pane.dateIndex(), 0);
    EXPECT_EQ(pane.buttonTitle(), u"2024/06/07");

    NotClosePositionShortSellListResponse answer;
    for (const char* d : {"2024-05-31", "2024-06-07"}) {
        NotClosePositionShortSell* w = answer.add_shortsell();
        w->set_shortselldate(d);
        w->set_shortsellshares("-2500000");
        w->set_weekshortsellchange("120000");
    }
    pane.pbOpenShortDetailDataCallback(shortWrap(answer, sent.last().id, 4));
    EXPECT_TRUE(pane.showsEmptyView()) << "refused";
    pane.pbOpenShortDetailDataCallback(shortWrap(answer, sent.last().id));
    EXPECT_EQ(dates(pane.dataArr()), (QStringList{"2024-06-07", "2024-05-31"})) << "date descending";
    EXPECT_FALSE(pane.showsEmptyView());
    EXPECT_EQ(pane.cellText(QStringLiteral("ColID_HollowCount"), 0), u"-2,500,000");
    EXPECT_EQ(pane.cellText(QStringLiteral("ColID_ChangeFromLastWeek"), 0), u"120,000");
    EXPECT_EQ(pane.cellText(QStringLiteral("ColID_ClosingPrice"), 0), u"0.000");
    EXPECT_EQ(pane.cellText(QStringLiteral("ColID_TotalShareCapital"), 0), u"--");
    EXPECT_EQ(pane.cellText(QStringLiteral("ColID_ChangeFromThisWeek"), 0), u"");
    EXPECT_EQ(pane.cellText(QStringLiteral("ColID_HollowDate"), 0), u"2024/06/07");

    pane.pbOpenShortDetailDataCallback(shortWrap(NotClosePositionShortSellListResponse(), sent.last().id));
    EXPECT_TRUE(pane.dataArr().isEmpty());
    EXPECT_TRUE(pane.showsEmptyView());

    const QStringList tints = {"", "kTheme_grid_item_c1", "kTheme_grid_item_c1", "kTheme_grid_item_c2",
                               "kTheme_grid_item_c2", "kTheme_grid_item_c3", "kTheme_grid_item_c3", "", ""};
    for (int i = 0; i < tints.size(); ++i)
        EXPECT_EQ(QVOpenShortQuery::backgroundColorNameForColumn(i), tints[i]) << i;
}

TEST_F(ShortSellQueries, RecordsWriteTheDayAsTheirScreenDoes)
{
    // The tables read the day as a date (a day that does not read shows empty); the stock page's
    // panels only turn its dashes into slashes.
    ShortSellListResponse answer;
    for (const char* d : {"2024-10-02", "2024/10/01", ""})
        answer.add_shortsell()->set_shortselldate(d);
    const QList<QVOpenShortModel> table = QVOpenShortModel::dailyRecords(answer);
    const QList<QVOpenShortModel> panel =
        QVOpenShortModel::dailyRecords(answer, QVOpenShortModel::DateShow::Slashed);
    const QStringList tableShown = {"", "", "2024/10/02"}, panelShown = {"", "2024/10/01", "2024/10/02"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table.at(i).hollowDateShow(), tableShown.at(i)) << i;
        EXPECT_EQ(panel.at(i).hollowDateShow(), panelShown.at(i)) << i;
        EXPECT_EQ(panel.at(i).shortSellNumShow(), u"0") << "no quantity reads 0";
    }
}

TEST_F(ShortSellQueries, AnAnswerOfAnotherKindChangesNothing)
{
    // A payload that is not the expected answer is refused where it is unpacked.
    HkBuyBackListResponse wrong;
    wrong.add_hkbuyback()->set_buybackdate("2024-05-17");

    QVShortSellPanelQuery panel(0);
    captureInto(panel, sent);
    panel.setTimestampSource([] { return QString(); });
    panel.setStockItem(&kTencent);
    panel.shortSellingListCallBack(shortWrap(dailyAnswer({{"2024-05-17", "3"}}), sent.last().id));
    ASSERT_EQ(panel.records().size(), 1);
    panel.shortSellingListCallBack(shortWrap(wrong, sent.last().id));
    EXPECT_EQ(panel.records().size(), 1);

    QVHollowDetailQuery daily;
    captureInto(daily, sent);
    daily.setStockItem(kTencent);
    daily.setDateTitles(QStringLiteral("2024/05/01"), QStringLiteral("2024/05/17"));
    daily.requestHollowDetailData();
    daily.pbrHollowDetailDataCallback(shortWrap(dailyAnswer({{"2024-05-17", "3"}}), sent.last().id));
    daily.pbrHollowDetailDataCallback(shortWrap(wrong, sent.last().id));
    EXPECT_EQ(daily.dataArr().size(), 1);
    EXPECT_FALSE(daily.showsEmptyView());

    QVOpenShortQuery weekly;
    captureInto(weekly, sent);
    weekly.setStockItem(kTencent);
    weekly.updateDatePickerMenuWithDateArray({QStringLiteral("2024/05/17")});
    weekly.pbOpenShortDetailDataCallback(shortWrap(wrong, sent.last().id));
    EXPECT_TRUE(weekly.dataArr().isEmpty());
    EXPECT_TRUE(weekly.showsEmptyView());
}
