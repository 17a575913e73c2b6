// The five-day chart's rules without widgets: day slots, the range around the oldest day's
// previous close, where the minutes of five days land, laying another market's days on the
// chart's, cleaning the superimposed list, the crosshair's minute, trade tags and volume rows.
#include "chart/model/FiveDayChart.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "chart/model/TimeChartLive.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "data/security/QVStockModel.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace fivedaychartest {

QString fdStamp(int day, int hour, int minute)
{
    const QDateTime t(QDate(2026, 12, day), QTime(hour, minute), QTimeZone(8 * 3600));
    return QString::number(t.toMSecsSinceEpoch());
}

std::shared_ptr<TimeChartRecordEntity> fdMinute(int day, int hour, int minute, double price, qint64 volume = 100)
{
    auto r = std::make_shared<TimeChartRecordEntity>();
    r->timestamp = fdStamp(day, hour, minute);
    r->date = QStringLiteral("12-%1 %2:%3").arg(day, 2, 10, QLatin1Char('0')).arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
    r->price = QString::number(price);
    r->avgPrice = QString::number(price);
    r->volume = QString::number(volume);
    return r;
}

// A day of n minutes from h0:m0 at one price.
std::shared_ptr<FiveDayTimeChartRecordEntity> fdDay(int day, int h0, int m0, int n, double price = 10,
                                                   const QString& yClose = QStringLiteral("10"))
{
    auto d = std::make_shared<FiveDayTimeChartRecordEntity>();
    d->date = QStringLiteral("202612%1").arg(day, 2, 10, QLatin1Char('0'));
    d->yClose = yClose;
    for (int i = 0; i < n; ++i) {
        const int t = h0 * 60 + m0 + i;
        d->records << fdMinute(day, t / 60, t % 60, price);
    }
    return d;
}

qv::FiveDays fdWeek(int h0, int m0, int n, int firstDay = 14)
{
    qv::FiveDays days;
    for (int i = 0; i < 5; ++i)
        days << fdDay(firstDay + i, h0, m0, n);
    return days;
}

TEST(FiveDayChartRules, DaySlotsComeFromTheRegularSessionAndWidenForALongerDay)
{
    struct Case {
        qint64 market, type;
        qsizetype longest;
        qint64 slotCount;
    } cases[] = {
        {0, 3, 0, 331},   // Hong Kong
        {1, 3, 0, 241},   // A shares
        {2, 3, 0, 390},   // US, regular session only
        {0, 3, 400, 400}, // a day with more minutes than the session widens every column
    };
    for (const Case& c : cases) {
        qv::FiveDays days;
        if (c.longest)
            days << fdDay(16, 9, 30, int(c.longest));
        EXPECT_EQ(qv::fiveDayPointCount(c.market, c.type, days), c.slotCount) << c.market << " " << c.longest;
    }
}

TEST(FiveDayChartRules, RangeAroundTheOldestPreviousClose)
{
    qv::FiveDays days = fdWeek(9, 30, 3);
    days[0]->yClose = QStringLiteral("10");
    days[4]->yClose = QStringLiteral("12"); // not the centre: the oldest day's close is
    days[2]->records[1]->price = QStringLiteral("11");
    qv::FiveDayRangeInput in;
    in.tick = 0.01;
    in.yHeight = 300;
    in.pricePad = 30;
    in.highPrice = 10.5;
    const qv::TimeChartRange r = qv::fiveDayRange(days, in);
    EXPECT_DOUBLE_EQ(r.yCloseValue, 10);
    EXPECT_DOUBLE_EQ(r.maxValue, 11);
    EXPECT_DOUBLE_EQ(r.minValue, 9);
    EXPECT_EQ(r.maxVolume, 100);

    // A flat week is widened until one row spans one price step.
    qv::FiveDays flat = fdWeek(9, 30, 3);
    const qv::TimeChartRange f = qv::fiveDayRange(flat, qv::FiveDayRangeInput{0, 0, 0, 0.01, 300, 30, false});
    EXPECT_NEAR((f.maxValue - f.minValue) / (300 - 16) * 30, 0.01, 1e-12);
    EXPECT_NEAR((f.maxValue + f.minValue) / 2, 10, 1e-12);
    // Full coordinates: lowest to highest, widened the same way.
    const qv::TimeChartRange full = qv::fiveDayRange(flat, qv::FiveDayRangeInput{0, 0, 0, 0.01, 300, 30, true});
    EXPECT_NEAR((full.maxValue - full.minValue) / (300 - 16) * 30, 0.01, 1e-12);

    // A push's new day high widens the range at the next reload (the quote's high counts).
    in.highPrice = 13;
    EXPECT_DOUBLE_EQ(qv::fiveDayRange(days, in).maxValue, 13);

    // No days: the previous close kept from before; no price at all: half a percent.
    const qv::TimeChartRange none = qv::fiveDayRange({}, qv::FiveDayRangeInput{0, 0, 20, 0, 300, 30, false});
    EXPECT_DOUBLE_EQ(none.yCloseValue, 20);
    EXPECT_DOUBLE_EQ(none.maxValue, 20.1);
    // A previous close of 0 divides by nothing.
    qv::FiveDays zero = fdWeek(9, 30, 2);
    zero[0]->yClose = QStringLiteral("0");
    const qv::TimeChartRange z = qv::fiveDayRange(zero, qv::FiveDayRangeInput{0, 0, 0, 0.01, 300, 30, false});
    EXPECT_TRUE(std::isfinite(z.maxValue));
    EXPECT_TRUE(std::isfinite(z.minValue));
}

TEST(FiveDayChartRules, MinutesLandInTheirDayColumn)
{
    qv::FiveDays days = fdWeek(9, 30, 4);
    days.removeLast(); // four days only: the fifth column stays empty
    qv::TimeChartMapping m;
    m.maxValue = 11;
    m.minValue = 9;
    m.maxVolume = 100;
    m.priceTopGap = 18;
    m.volBarWidth = 2;
    m.priceHeight = 236;
    m.volumeHeight = 72;
    const qv::FiveDayPoints p = qv::mapFiveDayPoints(qv::fiveDayRecordLists(days), m, 100);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_DOUBLE_EQ(p[0][0].price.x(), 0);
    EXPECT_DOUBLE_EQ(p[0][3].price.x(), 6);
    EXPECT_DOUBLE_EQ(p[3][1].price.x(), 302);
    EXPECT_DOUBLE_EQ(p[3][1].volume.x(), 302);
    EXPECT_DOUBLE_EQ(p[3][1].price.y(), 118); // the previous close on the middle line
    EXPECT_DOUBLE_EQ(p[3][1].volume.y(), 60);
    EXPECT_EQ(p[3][1].date, days[3]->records[1]->date);
}

TEST(FiveDayChartRules, SuperimposedDaysAreLaidOnTheChartsDays)
{
    // HK minutes on an A-share chart: those outside the A-share minutes go.
    {
        qv::FiveDays chart, hk;
        for (int d = 14; d < 19; ++d) {
            auto a = fdDay(d, 11, 25, 6);        // 11:25 .. 11:30
            auto b = fdDay(d, 11, 25, 6);
            b->records << fdMinute(d, 11, 45, 10) << fdMinute(d, 15, 30, 10); // lunch and after the close
            chart << a;
            hk << b;
        }
        const auto aligned = qv::alignFiveDaySuperimposed(chart, hk);
        ASSERT_TRUE(aligned);
        for (const auto& day : *aligned) {
            ASSERT_EQ(day.size(), 6);
            for (const auto& r : day)
                EXPECT_FALSE(r->emptyRecord);
        }
    }
    // An A-share stock on an HK chart: placeholders where it has no minute.
    {
        qv::FiveDays chart, a;
        for (int d = 14; d < 19; ++d) {
            chart << fdDay(d, 11, 28, 6); // 11:28 .. 11:33
            a << fdDay(d, 11, 28, 3);     // 11:28 .. 11:30, then the afternoon
            a.last()->records << fdMinute(d, 13, 0, 10);
        }
        const auto aligned = qv::alignFiveDaySuperimposed(chart, a);
        ASSERT_TRUE(aligned);
        for (const auto& day : *aligned) {
            ASSERT_EQ(day.size(), 6);
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(day[i]->emptyRecord, i >= 3) << i;
        }
        // A day that ends early ends its line there.
        a[1]->records.resize(2);
        EXPECT_EQ((*qv::alignFiveDaySuperimposed(chart, a))[1].size(), 2);
    }
    // One day older than the chart's: it goes and a placeholder day is appended.
    {
        const qv::FiveDays chart = fdWeek(9, 30, 3, 14);
        const qv::FiveDays older = fdWeek(9, 30, 3, 13);
        const auto aligned = qv::alignFiveDaySuperimposed(chart, older);
        ASSERT_TRUE(aligned);
        ASSERT_EQ(aligned->size(), 5u);
        EXPECT_EQ((*aligned)[0].first()->timestamp, chart[0]->records.first()->timestamp);
        EXPECT_FALSE((*aligned)[0].first()->emptyRecord);
        for (const auto& r : (*aligned)[4])
            EXPECT_TRUE(r->emptyRecord);
    }
    // One day newer: a placeholder day in front, the newest day dropped.
    {
        const qv::FiveDays chart = fdWeek(9, 30, 3, 14);
        const qv::FiveDays newer = fdWeek(9, 30, 3, 15);
        const auto aligned = qv::alignFiveDaySuperimposed(chart, newer);
        ASSERT_TRUE(aligned);
        ASSERT_EQ(aligned->size(), 5u);
        for (const auto& r : (*aligned)[0])
            EXPECT_TRUE(r->emptyRecord);
        EXPECT_EQ((*aligned)[1].first()->timestamp, chart[1]->records.first()->timestamp);
    }
    // Other numbers of days or none: no points.
    qv::FiveDays four = fdWeek(9, 30, 3);
    four.removeLast();
    EXPECT_FALSE(qv::alignFiveDaySuperimposed(fdWeek(9, 30, 3), four));
    EXPECT_FALSE(qv::alignFiveDaySuperimposed({}, fdWeek(9, 30, 3)));

    // Which pairs are aligned at all, and which can be laid on the chart.
    struct Case {
        qint64 chartMarket, chartType, otherMarket, otherType;
        bool aligned;
    } cases[] = {
        {0, 3, 0, 3, false},      // two HK stocks: position by position
        {1, 3, 0, 3, true},       // HK on A shares
        {0, 1000, 0, 1, true},    // an index on a futures chart
        {0, 3, 0, 1, false},      // an index on a stock chart of the same market
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::fiveDayNeedsAlignment(c.chartMarket, c.chartType, c.otherMarket, c.otherType), c.aligned);
    EXPECT_FALSE(qv::fiveDayCanSuperimpose(2, 0));
    EXPECT_FALSE(qv::fiveDayCanSuperimpose(0, 2));
    EXPECT_TRUE(qv::fiveDayCanSuperimpose(1, 0));
}

std::shared_ptr<QVKlineTimeDrawObj> fdSeries(const QString& code, qint64 market, const qv::FiveDays& days)
{
    auto e = std::make_shared<KLineChartEntity>();
    auto m = std::make_shared<QVStockModel>();
    m->setSecurityCode(code);
    m->setMarketType(market);
    e->stockModel = m;
    e->entityType = 1;
    e->fiveDayRecords = days;
    return QVKlineTimeDrawObj::klineTimeDrawObjWithStock(e);
}

TEST(FiveDayChartRules, TheSuperimposedListIsCleaned)
{
    qv::FiveDays days = fdWeek(9, 30, 3);
    days[2]->records[0]->price = QStringLiteral("12");
    QList<std::shared_ptr<QVKlineTimeDrawObj>> list{
        fdSeries(QStringLiteral("00700.HK"), 0, days),   // the chart's own: goes
        fdSeries(QStringLiteral("AAPL"), 2, days),       // a US stock on an HK chart: goes
        fdSeries(QStringLiteral("HSI.HK"), 0, days),     // the earlier of two: goes
        fdSeries(QStringLiteral("00005.HK"), 0, {}),     // no days yet: stays, untouched
        fdSeries(QStringLiteral("HSI.HK"), 0, days),
    };
    list[3]->maxValue = 77;
    qv::SuperimposeRangeInput in{300, 18, 16, false};
    qv::cleanFiveDaySuperimpose(list, QStringLiteral("00700.HK"), 0, in);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->chartEntity->stockModel->securityCode(), u"00005.HK");
    EXPECT_EQ(list[0]->maxValue, 77);
    EXPECT_DOUBLE_EQ(list[1]->yClose, 10);
    EXPECT_DOUBLE_EQ(list[1]->maxValue, 12);
    EXPECT_DOUBLE_EQ(list[1]->minValue, 8);
    EXPECT_EQ(list[1]->maxVolume, 100);
}

TEST(FiveDayChartRules, TheCrosshairSnapsToAMinute)
{
    qv::FiveDays days = fdWeek(9, 30, 3);
    qv::TimeChartMapping m;
    m.maxValue = 11;
    m.minValue = 9;
    m.volBarWidth = 10;
    m.priceHeight = 200;
    const qv::FiveDayPoints p = qv::mapFiveDayPoints(qv::fiveDayRecordLists(days), m, 100);
    const double left = 50;
    struct Case {
        double x;
        qsizetype day, index;
        double snapped;
    } cases[] = {
        {900, 4, 2, 470},  // right of the newest minute: the newest minute
        {471, 4, 2, 470},
        {154, 1, 0, 150},  // within half a slot
        {166, 1, 2, 170},
    };
    for (const Case& c : cases) {
        double x = c.x;
        const auto s = qv::fiveDayCrosshairSnap(p, x, left, 10);
        ASSERT_TRUE(s) << c.x;
        EXPECT_EQ(s->day, c.day) << c.x;
        EXPECT_EQ(s->index, c.index) << c.x;
        EXPECT_DOUBLE_EQ(x, c.snapped) << c.x;
    }
    double gap = 120; // between two days' minutes: nothing chosen
    EXPECT_FALSE(qv::fiveDayCrosshairSnap(p, gap, left, 10));
    EXPECT_DOUBLE_EQ(gap, 120);
    double none = 100;
    EXPECT_FALSE(qv::fiveDayCrosshairSnap({}, none, left, 10));
}

std::shared_ptr<KTimeTradeInfoObj> fdTrade(const char* flag)
{
    auto t = std::make_shared<KTimeTradeInfoObj>();
    t->tradeFlag = QString::fromLatin1(flag);
    return t;
}

TEST(FiveDayChartRules, TradeTagsSitOnTheirMinutes)
{
    qv::FiveDays days = fdWeek(9, 30, 3);
    days[1]->records[2]->tradeInfoArr = QList<TimeChartRecordEntity::TradeTag>{fdTrade("B"), fdTrade("B")};
    days[3]->records[0]->tradeInfoArr = QList<TimeChartRecordEntity::TradeTag>{fdTrade("B"), fdTrade("S"), fdTrade("")};
    days[4]->records[0]->tradeInfoArr = QList<TimeChartRecordEntity::TradeTag>{};
    qv::TimeChartMapping m;
    m.maxValue = 11;
    m.minValue = 9;
    m.volBarWidth = 10;
    m.priceHeight = 200;
    const auto lists = qv::fiveDayRecordLists(days);
    const qv::FiveDayPoints p = qv::mapFiveDayPoints(lists, m, 100);
    const auto tags = qv::fiveDayTradeTags(lists, p, QPointF(50, 100));
    ASSERT_EQ(tags.size(), 5u);
    // Two trades in one minute: two markers at one place.
    EXPECT_EQ(tags[0].anchor, tags[1].anchor);
    EXPECT_EQ(qv::fiveDayTradeTagFrame(tags[0]), qv::fiveDayTradeTagFrame(tags[1]));
    EXPECT_EQ(tags[0].anchor, QPointF(50 + 120, 100 + 100));
    EXPECT_EQ(tags[0].day, 1);
    // A buy below the price, a sell above; any flag but "B" is a sell.
    EXPECT_EQ(tags[2].kind, 2);
    EXPECT_EQ(tags[3].kind, 3);
    EXPECT_EQ(tags[4].kind, 3);
    const QRectF buy = qv::fiveDayTradeTagFrame(tags[2]);
    const QRectF sell = qv::fiveDayTradeTagFrame(tags[3]);
    EXPECT_EQ(buy, QRectF(340, 180, 20, 20));  // its top edge (chart y) touches the price
    EXPECT_EQ(sell, QRectF(340, 200, 20, 20)); // its bottom edge touches it
}

TEST(FiveDayChartRules, VolumeRowsThatGetALabel)
{
    // The volume area starts 16 points up.
    struct Case {
        int rows;
        double pad;
        size_t labelled;
    } cases[] = {{3, 25, 2}, {2, 40, 2}, {4, 20, 3}};
    for (const Case& c : cases) {
        const qv::VolumeScale s = qv::fiveDayVolumeScale(1000, QRectF(54, 16, 500, c.rows * c.pad), c.pad);
        EXPECT_EQ(s.rows.size(), c.labelled) << c.rows << "x" << c.pad;
    }
    EXPECT_TRUE(qv::fiveDayVolumeScale(1000, QRectF(54, 16, 500, 0), 0).rows.empty());
}

TEST(FiveDayChartRules, LinesAreThinnedToWhatThePixelsShow)
{
    // Ten points in one pixel column keep their first, lowest, highest and last, in order.
    QPolygonF dense;
    const double ys[] = {5, 9, 2, 7, 7, 1, 8, 3, 4, 6};
    for (int i = 0; i < 10; ++i)
        dense << QPointF(10 + i * 0.09, ys[i]);
    dense << QPointF(11.2, 4) << QPointF(12.5, 4);
    const QPolygonF thin = qv::pixelColumnPolyline(dense);
    const QPolygonF expected{QPointF(10, 5), QPointF(10 + 5 * 0.09, 1), QPointF(10 + 1 * 0.09, 9), QPointF(10.81, 6),
                             QPointF(11.2, 4), QPointF(12.5, 4)};
    ASSERT_EQ(thin.size(), 6);
    EXPECT_EQ(thin[0], expected[0]);
    EXPECT_EQ(thin[1], QPointF(10 + 1 * 0.09, 9)); // the highest came first
    EXPECT_EQ(thin[2], QPointF(10 + 5 * 0.09, 1));
    EXPECT_EQ(thin[3], expected[3]);
    EXPECT_EQ(thin[4], expected[4]);
    // Sparse points stay as they are; nothing stays nothing.
    const QPolygonF sparse{QPointF(1, 1), QPointF(3, 2), QPointF(5, 0)};
    EXPECT_EQ(qv::pixelColumnPolyline(sparse), sparse);
    EXPECT_TRUE(qv::pixelColumnPolyline({}).isEmpty());
}

TEST(FiveDayChartRules, PushesOfAnotherMarket)
{
    // A Hong Kong stock on an A-share chart, another market on a US chart, a US stock on HK.
    struct Case {
        qint64 chart, target;
        int hour, minute;
        bool applied;
    } cases[] = {
        {1, 0, 11, 30, true},  {1, 0, 11, 31, false}, {1, 0, 11, 59, false}, {1, 0, 12, 0, true},
        {1, 0, 15, 0, true},   {1, 0, 15, 1, false},  {1, 0, 16, 0, false},  {2, 0, 10, 0, false},
        {2, 1, 10, 0, false},  {0, 2, 22, 0, true},   {0, 0, 16, 30, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::pushMarketAccepted(c.chart, c.target, c.hour, c.minute), c.applied)
            << c.chart << " " << c.target << " " << c.hour << ":" << c.minute;
}

} // namespace fivedaychartest
