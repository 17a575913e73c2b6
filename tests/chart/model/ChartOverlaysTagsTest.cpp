// What is laid on chart records: a superimposed security lined up with the main one, corporate
// events on the first bar on or after their date, and the user's trades and orders (the midpoint
// rule, pre-open orders, US sessions).
#include "models/chart/FiveDayTimeChartRecordEntity.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/RepurchaseDataVo.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "models/chart/ChartEventVos.h"
#include "tests/chart/model/ChartTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Reads the given wall-clock time at a fixed UTC+8 offset and returns epoch milliseconds as text,
// so the expected values hold in whatever time zone the tests run. With hour and minute left out
// it is midnight: at8(2026, 1, 5) is 16:00 UTC on 4 January.
QString at8(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QString::number(QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone(8 * 3600)).toMSecsSinceEpoch());
}

// Sets the day twice, as a timestamp for the comparisons and as yyyy-MM-dd text that the checks
// can read back.
std::shared_ptr<QVChartRecord> dayBar(int y, int mo, int d)
{
    auto r = std::make_shared<KLineChartRecordEntity>();
    r->timestamp = at8(y, mo, d);
    r->date = QDate(y, mo, d).toString(QStringLiteral("yyyy-MM-dd"));
    return r;
}

// The cast is unchecked, so pass only records built as KLineChartRecordEntity, as dayBar does; a
// minute from fsMinute would be read as the wrong type.
KLineChartRecordEntity* k(const std::shared_ptr<QVChartRecord>& r)
{
    return static_cast<KLineChartRecordEntity*>(r.get());
}

TEST(ChartOverlays, SuperimposedBarsLineUpWithTheMainOnes)
{
    KLineChartEntity main;
    main.entityType = 2;
    main.records = {dayBar(2026, 1, 5), dayBar(2026, 1, 6), dayBar(2026, 1, 8), dayBar(2026, 1, 9)};
    KLineChartEntity over;
    over.entityType = 2;
    // Starts earlier, has a day the main security did not trade (7th), misses the 8th and ends
    // early.
    over.records = {dayBar(2026, 1, 2), dayBar(2026, 1, 5), dayBar(2026, 1, 6), dayBar(2026, 1, 7)};
    // The count is not derived from the list. Left at 0, the call would skip this entity, and the
    // size check below would still pass because both lists hold four bars; only the dates would
    // show it.
    over.count = over.records.size();
    KLineCommon::_completedKLineSuperimpose(&over, &main);
    ASSERT_EQ(over.records.size(), main.records.size());
    QStringList dates;
    QList<bool> empty;
    for (const auto& r : over.records) {
        dates << r->date;
        empty << r->emptyRecord;
    }
    // The 2nd and the 7th are dropped because the main chart has no such bar. The 8th and 9th
    // become placeholders that carry the main bar's date, so both lists share one index.
    EXPECT_EQ(dates, QStringList({"2026-01-05", "2026-01-06", "2026-01-08", "2026-01-09"}));
    EXPECT_EQ(empty, QList<bool>({false, false, true, true}));

    // Starting later: placeholders first.
    KLineChartEntity late;
    late.entityType = 2;
    late.records = {dayBar(2026, 1, 8), dayBar(2026, 1, 9), dayBar(2026, 1, 12)};
    late.count = 3;
    KLineCommon::_completedKLineSuperimpose(&late, &main);
    // Two placeholders for the 5th and 6th, then the real 8th and 9th; the 12th lies past the main
    // chart's last bar and is cut.
    ASSERT_EQ(late.records.size(), 4);
    EXPECT_TRUE(late.records[0]->emptyRecord);
    EXPECT_TRUE(late.records[1]->emptyRecord);
    EXPECT_EQ(late.records[2]->date, "2026-01-08");
    EXPECT_FALSE(late.records[3]->emptyRecord);

    // count 0 is left alone; an empty main chart empties the superimposed one.
    KLineChartEntity untouched;
    untouched.records = {dayBar(2026, 1, 2)};
    KLineCommon::_completedKLineSuperimpose(&untouched, &main);
    EXPECT_EQ(untouched.records.size(), 1);
    KLineChartEntity none;
    // A nonzero count keeps this call off the path that leaves an entity alone, so the emptying
    // comes from the empty main chart.
    late.count = 4;
    KLineCommon::_completedKLineSuperimpose(&late, &none);
    EXPECT_TRUE(late.records.isEmpty());
}

TEST(ChartOverlays, PeriodComparisonByChartType)
{
    KLineChartEntity e;
    // The expected value is 0 when both times fall in one unit of the period, 1 when the first is
    // in a later unit and -1 when it is in an earlier one.
    struct Case {
        qint64 type;
        QString a, b;
        int expected;
    };
    // Distance in days does not matter, only the unit: 31 January and 2 February 2024 share a
    // Monday-to-Sunday week, 1 February and 1 March 2026 share a quarter, yet 31 December and 5
    // January are in different years.
    const Case cases[] = {
        {3, at8(2024, 1, 31), at8(2024, 2, 2), 0},
        {11, at8(2026, 2, 1), at8(2026, 3, 1), 0},
        {10, at8(2026, 1, 5, 10, 1), at8(2026, 1, 5, 10, 59), 0}, // 120 minutes: by hour
        {9, at8(2026, 1, 5, 10, 1), at8(2026, 1, 5, 10, 59), -1}, // 60 minutes: by minute
        {12, at8(2026, 1, 5), at8(2025, 12, 31), 1},
    };
    for (const Case& c : cases) {
        e.entityType = c.type;
        KLineChartRecordEntity a, b;
        a.timestamp = c.a;
        b.timestamp = c.b;
        EXPECT_EQ(KLineCommon::_compareKlineRecordDate(a, e, b, e), c.expected) << c.type;
    }
}

TEST(ChartOverlays, EventsLandOnTheFirstBarOnOrAfterTheirDate)
{
    KLineChartEntity e;
    e.entityType = 2;
    e.stockModel = std::make_shared<QVStockModel>(charttest::security(0, 3, "00700.HK", "10000"));
    // Thursday, Friday, Monday and Tuesday: the weekend gap is what the event of Saturday the 10th
    // has to cross.
    e.records = {dayBar(2026, 1, 8), dayBar(2026, 1, 9), dayBar(2026, 1, 12), dayBar(2026, 1, 13)};
    auto event = [](const char* date, const char* message) {
        return QVariantMap{{"date", QString::fromLatin1(date)}, {"message", QString::fromLatin1(message)}};
    };
    // The input is mixed on purpose: dates come as text and as a number, and one entry is not a
    // list at all, which must not keep the other lists from being placed.
    QVariantMap mines{
        {"dividendDTOList", QVariantList{event("20260110", "Saturday"), event("20260112", "same bar"),
                                          event("20260101", "earlier than the last placed"), event("20260120", "late")}},
        {"splitDTOList", QVariantList{QVariantMap{{"date", 20260109}, {"message", "split"}, {"type", 1}}}},
        {"noticeDTOList", QVariantList{QVariantMap{{"date", "20260113"}, {"id", "n1"}, {"headLine", "h"}}}},
        {"repurchaseDTOList", QVariantList{QVariantMap{{"date", "20260108"}, {"repoNum", "1000"}}}},
        {"finreportDTOList", QVariant(QStringLiteral("not a list"))}};
    KLineCommon::_parseInfoMines(mines, &e);
    // The search for a bar does not go back within a list. The 10th moves it to index 2, the 12th
    // matches there, and the event of the 1st stays at index 2 although the bar of the 8th would
    // also qualify. The order of the input therefore matters.
    ASSERT_EQ(k(e.records[2])->dividendtArr.size(), 3); // Saturday -> Monday, then two more there
    EXPECT_EQ(k(e.records[2])->dividendtArr[0]->vo.message(), "Saturday");
    EXPECT_EQ(k(e.records[2])->dividendtArr[2]->vo.message(), "earlier than the last placed");
    ASSERT_TRUE(k(e.records[1])->splittArr);
    // The type went in as the number 1 and is held as text.
    EXPECT_EQ(k(e.records[1])->splittArr->at(0)->type, u"1");
    ASSERT_EQ(k(e.records[3])->bulletinArr.size(), 1);
    // The notice map has no security code, so this one comes from the entity's stock model.
    EXPECT_EQ(k(e.records[3])->bulletinArr[0]->securityCode, u"00700.HK");
    EXPECT_EQ(k(e.records[0])->repurchaseArr.size(), 1);
    // The event of the 20th is later than the last bar and is dropped, not pinned to that bar.
    EXPECT_TRUE(k(e.records[3])->dividendtArr.isEmpty());

    // Year K-lines and time-sharing get none.
    KLineChartEntity year;
    year.entityType = 12;
    year.records = {dayBar(2026, 1, 12)};
    KLineCommon::_parseInfoMines(mines, &year);
    EXPECT_TRUE(k(year.records[0])->dividendtArr.isEmpty());
}

std::shared_ptr<KTimeTradeInfoObj> trade(const char* date, const char* time, const char* flag)
{
    auto t = std::make_shared<KTimeTradeInfoObj>();
    t->tradeDate = QString::fromLatin1(date);
    t->tradeTime = QString::fromLatin1(time);
    t->tradeFlag = QString::fromLatin1(flag);
    return t;
}

TEST(ChartTags, KlineTradesByPeriod)
{
    KLineChartEntity week;
    week.entityType = 3;
    week.records = {dayBar(2026, 1, 9), dayBar(2026, 1, 16)};
    const auto b1 = trade("2026-01-12", "10:00", "B"), b2 = trade("20260114", "10:00", "B"),
               s1 = trade("2026-01-13", "10:00", "S");
    KLineCommon::parseKTradeInfoData({b1, b2, s1, trade("2026-01-20", "10:00", "B")}, &week);
    ASSERT_TRUE(k(week.records[1])->tradeInfoArr);
    // One buy and one sell remain for the week. Of the two buys b2 is kept, which is later than b1
    // both in date and in the list, and the trade of the 20th belongs to a week after the last
    // bar. The lists are compared by pointer, so these must be the same objects.
    EXPECT_EQ(*k(week.records[1])->tradeInfoArr, (QList<std::shared_ptr<KTimeTradeInfoObj>>{b2, s1}));

    KLineChartEntity day;
    day.entityType = 2;
    day.records = {dayBar(2026, 1, 9), dayBar(2026, 1, 12)};
    // Unlike a corporate event, a trade does not move on to the next bar.
    KLineCommon::parseKTradeInfoData({trade("2026-01-10", "10:00", "B")}, &day); // a Saturday: dropped
    EXPECT_FALSE(k(day.records[1])->tradeInfoArr && !k(day.records[1])->tradeInfoArr->isEmpty());
    KLineCommon::parseKTradeInfoData({b1}, &day);
    EXPECT_EQ(k(day.records[1])->tradeInfoArr->size(), 1);
    KLineCommon::parseKTradeInfoData({}, &day);
    // The list created by the previous call is expected to stay, only emptied; it is dereferenced
    // here without a null check.
    EXPECT_TRUE(k(day.records[1])->tradeInfoArr->isEmpty());
}

// The date text holds only the zero-padded clock time, such as 09:31, so the day can be read only
// from the timestamp.
std::shared_ptr<QVChartRecord> fsMinute(int h, int mi, int d = 5)
{
    auto r = std::make_shared<TimeChartRecordEntity>();
    r->timestamp = at8(2026, 1, d, h, mi);
    r->date = QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(mi, 2, 10, QLatin1Char('0'));
    return r;
}

// Both time fields get the same value, so a case gives the same result whichever of them is read
// for its status. The fixed date matches the default day of fsMinute.
std::shared_ptr<KTimeEntrustInfoObj> order(const char* time, const char* status, const char* side = "1",
                                           const char* price = "10", const char* session = "0")
{
    auto o = std::make_shared<KTimeEntrustInfoObj>();
    o->stockCodeWithSuffix = QStringLiteral("00700.HK");
    o->entrustDate = QStringLiteral("2026-01-05");
    o->entrustTime = QString::fromLatin1(time);
    o->businessTime = QString::fromLatin1(time);
    o->status = QString::fromLatin1(status);
    o->entrustBs = QString::fromLatin1(side);
    o->entrustPrice = QString::fromLatin1(price);
    o->sessionType = QString::fromLatin1(session);
    return o;
}

TEST(ChartTags, TimeSharingOrdersByTheMidpointRule)
{
    KLineChartEntity e;
    e.entityType = 0;
    e.stockModel = std::make_shared<QVStockModel>(charttest::security(0, 3, "00700.HK", "10000"));
    e.records = {fsMinute(9, 31), fsMinute(10, 5), fsMinute(10, 9), fsMinute(10, 58), fsMinute(11, 2)};
    struct Case {
        const char* time;
        const char* status;
        int minute; // index of the record, -1 none
    };
    // The midpoint lies halfway between neighbouring minutes: for 10:05 and 10:09 it is 10:07. An
    // order at 10:07:00 goes to index 1 and one at 10:08:00 to index 2.
    const Case cases[] = {
        {"10:08:00", "8", 2}, // after the 10:07 midpoint
        {"10:07:00", "8", 1}, // at the midpoint: the earlier minute
        {"10:06:00", "2", 1},
        {"11:00:00", "8", 4}, // later than the "10:60" midpoint
        {"10:59:00", "8", 3},
        {"09:20:00", "8", 0}, // filled before the first minute
        {"12:00:00", "8", 4}, // after the last minute of the same day
        {"10:05:00", "6", -1}, // cancelled: neither filled nor working
    };
    for (const Case& c : cases) {
        // The rows share one entity, so each call has to clear the tags of the one before;
        // otherwise the tag of the first row would still be at index 2 when the second is checked.
        KLineCommon::parseTimeEntrustTradeInfoData({order(c.time, c.status)}, &e, 1);
        for (int i = 0; i < e.records.size(); ++i) {
            const auto& tags = static_cast<TimeChartRecordEntity*>(e.records[i].get())->tradeInfoArr;
            // A null list and an empty one both count as untagged. Checking each minute also
            // proves that the order was not tagged twice.
            EXPECT_EQ(tags && !tags->isEmpty(), i == c.minute) << c.time << " " << c.status << " at " << i;
        }
    }
    // Seconds round up to the next whole minute, here carrying over into the next day and month.
    EXPECT_EQ(KLineCommon::timestampSwitchFSRecordTime("2026-01-31 23:59:30"), "2026-02-01 00:00:00");
    EXPECT_EQ(KLineCommon::timestampSwitchFSRecordTime("bad"), "0000-00-00 00:00:00");
}

TEST(ChartTags, PreOpenOrdersKeepTheBestBuyAndSell)
{
    KLineChartEntity e;
    e.entityType = 0;
    e.stockModel = std::make_shared<QVStockModel>(charttest::security(0, 3, "00700.HK", "10000"));
    e.records = {fsMinute(9, 31), fsMinute(9, 32)};
    const auto buyLow = order("09:20:00", "2", "1", "10.00");
    const auto buyHigh = order("09:21:00", "2", "1", "10.50");
    const auto sellHigh = order("09:22:00", "2", "2", "11.00");
    const auto sellLow = order("09:23:00", "2", "2", "10.80");
    // The best buy comes first of its pair and the best sell last, so simply keeping the first or
    // the last order of a side would fail one check. The highest buy, 10.50, and the lowest sell,
    // 10.80, win.
    KLineCommon::parseTimeEntrustTradeInfoData({buyHigh, buyLow, sellHigh, sellLow}, &e, 1);
    EXPECT_EQ(e.preBuyEntrustObj, buyHigh);
    EXPECT_EQ(e.preSellEntrustObj, sellLow);
    KLineCommon::parseTimeEntrustTradeInfoData({}, &e, 1);
    // The kept orders are rebuilt with each call, so an empty list clears them.
    EXPECT_EQ(e.preBuyEntrustObj, nullptr);
}

TEST(ChartTags, UsSessionsAndFiveDays)
{
    KLineChartEntity e;
    e.entityType = 0;
    e.stockModel = std::make_shared<QVStockModel>(charttest::security(2, 3, "AAPL", "20000"));
    // In January this is 09:31 and 09:32 in New York, 13 hours behind.
    e.records = {fsMinute(22, 31), fsMinute(22, 32)}; // wall clock of UTC+8
    auto us = [](const char* time, const char* session) {
        auto o = order(time, "8", "1", "10", session);
        o->stockCodeWithSuffix = QStringLiteral("AAPL");
        return o;
    };
    // Counts the tags over all minutes, with a missing list counting as none.
    auto tagged = [&] {
        int n = 0;
        for (const auto& r : e.records)
            if (const auto& t = static_cast<TimeChartRecordEntity*>(r.get())->tradeInfoArr; t)
                n += int(t->size());
        return n;
    };
    // A Hong Kong order after the last minute went to that minute; a US one of session 0 is
    // dropped instead.
    KLineCommon::parseTimeEntrustTradeInfoData({us("23:00:00", "0")}, &e, 1); // after the last minute
    EXPECT_EQ(tagged(), 0);
    KLineCommon::parseTimeEntrustTradeInfoData({us("23:00:00", "1")}, &e, 2); // after-hours chart
    EXPECT_EQ(tagged(), 1);
    KLineCommon::parseTimeEntrustTradeInfoData({us("23:00:00", "3")}, &e, 1); // overnight on the regular chart
    // Zero also shows that the tag from the call before was removed.
    EXPECT_EQ(tagged(), 0);

    KLineChartEntity five;
    five.entityType = 1;
    five.stockModel = e.stockModel;
    auto fd = std::make_shared<FiveDayTimeChartRecordEntity>();
    fd->date = QStringLiteral("20260105");
    for (int mi : {31, 32}) {
        auto m = std::make_shared<TimeChartRecordEntity>();
        m->timestamp = at8(2026, 1, 5, 22, mi);
        // The text carries the New York clock while the timestamp stands at 22:31 in UTC+8; the
        // trades below are given in the clock of this text.
        m->date = QStringLiteral("01/05 09:%1").arg(mi);
        fd->records << m;
    }
    five.fiveDayRecords = {fd};
    // A trade belongs to the minute that ends after it, so 09:30 lands on 09:31. For 09:29 that
    // would be 09:30, which the day does not hold, so it is dropped.
    KLineCommon::parseFiveTimeTradeInfoData({trade("20260105", "09:30", "B")}, &five);
    EXPECT_TRUE(fd->records[0]->tradeInfoArr && fd->records[0]->tradeInfoArr->size() == 1);
    KLineCommon::parseFiveTimeTradeInfoData({trade("20260105", "09:29", "B")}, &five);
    EXPECT_TRUE(fd->records[0]->tradeInfoArr->isEmpty());
    // The same rule on its own: 16:00 matches the 16:01 record and 15:59 does not. The trade time
    // may come with or without seconds.
    EXPECT_TRUE(KLineCommon::_judgeUSTradedData("16:00:00", "01/05 16:01"));
    EXPECT_FALSE(KLineCommon::_judgeUSTradedData("15:59", "01/05 16:01"));
}

} // namespace
