// The short-selling queries against the local back end: the stock page's two panels (30 days with
// the day 30 trading days back, 30 weeks) and the query page's daily range and weekly report
// date, each answered inside its request budget and with nothing left unhandled.
#include "analysis/model/buyback/QVHollowDetailQuery.h"
#include "analysis/model/buyback/QVOpenShortQuery.h"
#include "analysis/model/buyback/QVShortSellPanelQuery.h"
#include "proto/envelope.pb.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// One fixed instant, a Wednesday afternoon in Hong Kong, serves as the back end's clock, as the
// turnover panel's time source and as the base of the day-distance checks, so these move together.
// The literal dates of the query page test do not follow it and have to be moved by hand.
const QDateTime kShortSellNow(QDate(2026, 12, 16), QTime(14, 0), QTimeZone("Asia/Hong_Kong"));

class ShortSellLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), kShortSellNow.toString(Qt::ISODate)}))
            << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        connectSockets();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp; with no back end running there is nothing to
        // ask for its counts.
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        }
        // The base teardown comes last because the checks above still query the running back end.
        membertest::BackendFixture::TearDown();
    }
};

const QVStockItem kLiveTencent(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));

} // namespace

TEST_F(ShortSellLive, StockPagePanelsGetThirtyDaysAndThirtyWeeks)
{
    QVShortSellPanelQuery turnover(0), outstanding(1);
    const QString now = QString::number(kShortSellNow.toMSecsSinceEpoch());
    // Only the turnover panel needs the time: it turns these milliseconds into the day its
    // trade-date request counts back from. The weekly panel sends no such request.
    turnover.setTimestampSource([now] { return now; });
    turnover.setStockItem(&kLiveTencent);
    outstanding.setStockItem(&kLiveTencent);
    // The two lists and the trade day come from three separate answers in no fixed order, so the
    // wait covers all three.
    ASSERT_TRUE(membertest::waitFor([&] {
        return turnover.records().size() == 30 && outstanding.records().size() == 30 && turnover.pre30TradeDate().isValid();
    }));
    for (const QList<QVOpenShortModel>* list : {&turnover.records(), &outstanding.records()})
        for (int i = 1; i < list->size(); ++i)
            EXPECT_LT(list->at(i - 1).hollowDate(), list->at(i).hollowDate()) << "oldest first";
    EXPECT_EQ(turnover.records().last().hollowDateShow(), QString(turnover.records().last().hollowDate()).replace(u'-', u'/'));
    EXPECT_GT(outstanding.records().last().shortSellPercent().toDouble(), 0) << "a share of the issued total";
    // Thirty trading days are six weeks or a little more.
    const QDate back = turnover.pre30TradeDate();
    // Without holidays, 30 weekdays counted back with today included reach 41 calendar days, to
    // 2026-11-05. Holidays push the day further back, hence the wider upper bound.
    EXPECT_GE(back.daysTo(kShortSellNow.date()), 38);
    EXPECT_LE(back.daysTo(kShortSellNow.date()), 50);
    EXPECT_LE(std::abs(back.daysTo(QDate::fromString(turnover.records().first().hollowDate(), Qt::ISODate))), 4)
        << "about the oldest of the 30 days (those end yesterday, the calendar's 30 today)";

    // Records shown: the page's refresh asks nothing more.
    turnover.setStockItem(&kLiveTencent);
    outstanding.setStockItem(&kLiveTencent);
    // Gives a wrongly repeated request time to reach the back end before the exact counts are
    // read.
    membertest::settle(200);
    EXPECT_EQ(requests(ShortSellListRequestMsgType).size(), 1);
    EXPECT_EQ(requests(NotClosePositionShortSellListRequestMsgType).size(), 1);
    EXPECT_GE(requests(HqPublicQueryTradeDateListRequestMsgType).size(), 1);
}

TEST_F(ShortSellLive, QueryPageRangeAndReportDate)
{
    QVHollowDetailQuery daily;
    int dailyAnswers = 0;
    daily.setAnswered([&] { ++dailyAnswers; });
    daily.setStockItem(kLiveTencent);
    // Titles are written with slashes while the records carry dashed dates, which compare as text
    // in date order. Setting them sends nothing; the request below does.
    daily.setDateTitles(QStringLiteral("2026/11/02"), QStringLiteral("2026/12/15"));
    daily.requestHollowDetailData();
    ASSERT_TRUE(membertest::waitFor([&] { return dailyAnswers == 1; }));
    ASSERT_FALSE(daily.chartRecords().isEmpty());
    EXPECT_GE(daily.chartRecords().first().hollowDate(), u"2026-11-02");
    EXPECT_LE(daily.chartRecords().last().hollowDate(), u"2026-12-15");
    // The table leaves out days without a ratio, while the chart keeps them.
    EXPECT_LE(daily.dataArr().size(), daily.chartRecords().size());
    EXPECT_FALSE(daily.dataArr().isEmpty());
    for (int i = 1; i < daily.dataArr().size(); ++i)
        EXPECT_GT(daily.dataArr().at(i - 1).hollowDate(), daily.dataArr().at(i).hollowDate()) << "date descending";

    // The weekly pane on the newest report date before today, two years back.
    QVOpenShortQuery weekly;
    int weeklyAnswers = 0;
    weekly.setAnswered([&] { ++weeklyAnswers; });
    weekly.setStockItem(kLiveTencent);
    QStringList reports;
    // The chart runs oldest first, so prepending its Fridays puts the newest in front, where the
    // date menu makes its initial choice.
    for (const QVOpenShortModel& m : daily.chartRecords())
        if (QDate::fromString(m.hollowDate(), Qt::ISODate).dayOfWeek() == 5)
            reports.prepend(m.hollowDateShow());
    ASSERT_FALSE(reports.isEmpty());
    // The security is already set, so handing over the dates sends the request.
    weekly.updateDatePickerMenuWithDateArray(reports);
    ASSERT_TRUE(membertest::waitFor([&] { return weeklyAnswers == 1; }));
    ASSERT_GT(weekly.dataArr().size(), 50) << "about 104 weekly reports";
    const QDate end = QDate::fromString(reports.first(), QStringLiteral("yyyy/MM/dd"));
    for (const QVOpenShortModel& m : weekly.dataArr()) {
        const QDate day = QDate::fromString(m.hollowDate(), Qt::ISODate);
        EXPECT_LE(day, end);
        // 728 days are exactly 104 weeks, so the range starts on the same weekday: 2026-12-11 goes
        // back to 2024-12-13.
        EXPECT_GE(day, end.addDays(-728));
        EXPECT_FALSE(m.hollowCountShow().isEmpty());
    }
}
