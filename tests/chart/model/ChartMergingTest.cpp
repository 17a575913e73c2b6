// Increments merged into held records: time-sharing minutes (running totals continue from the
// minute before the first changed one), five-day days, and K-line bars of every period with the
// unit comparisons behind them.
#include "models/chart/FiveDayTimeChartRecordEntity.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "tests/chart/model/ChartTestSupport.h"

#include <gtest/gtest.h>

namespace {

QString at8(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QString::number(QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone(8 * 3600)).toMSecsSinceEpoch());
}

std::shared_ptr<TimeChartRecordEntity> minute(const QString& ts, const char* price, const char* volume)
{
    auto r = std::make_shared<TimeChartRecordEntity>();
    r->timestamp = ts;
    r->price = QString::fromLatin1(price);
    r->volume = QString::fromLatin1(volume);
    r->amount = QString::number(QString::fromLatin1(price).toDouble() * QString::fromLatin1(volume).toDouble());
    r->sumVol = r->volume; // as if it opened its day
    return r;
}

std::shared_ptr<QVChartRecord> bar(const QString& ts, const char* tag = "")
{
    auto r = std::make_shared<KLineChartRecordEntity>();
    r->timestamp = ts;
    r->date = QString::fromLatin1(tag);
    r->volume = QStringLiteral("1");
    return r;
}

TEST(ChartMerging, UnitComparisons)
{
    struct Case {
        const char* unit;
        QString a, b;
        int expected;
    };
    const Case cases[] = {
        {"minute", at8(2026, 1, 5, 10, 5), at8(2026, 1, 5, 10, 4, 30), 0}, // 10:04:30 counts as 10:05
        {"minute", at8(2026, 1, 5, 10, 59, 30), at8(2026, 1, 5, 11, 0), 0},
        {"minute", at8(2026, 1, 5, 10, 6), at8(2026, 1, 5, 10, 5), 1},
        {"hour", at8(2026, 1, 5, 10, 5), at8(2026, 1, 5, 10, 55), 0},
        {"week", at8(2024, 1, 31, 0, 0), at8(2024, 2, 2, 0, 0), 0},  // Wednesday and Friday
        {"week", at8(2024, 2, 5, 0, 0), at8(2024, 2, 2, 0, 0), 1},   // the next Monday
        {"quarter", at8(2026, 2, 10, 0, 0), at8(2026, 3, 10, 0, 0), 0},
        {"quarter", at8(2026, 3, 10, 0, 0), at8(2026, 4, 10, 0, 0), -1},
        {"year", at8(2026, 1, 1, 0, 0), at8(2026, 12, 31, 0, 0), 0},
        {"", at8(2026, 1, 5, 10, 5), at8(2026, 1, 5, 10, 6), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KLineCommon::compareIsSameTime(QString::fromLatin1(c.unit), c.a, c.b), c.expected)
            << c.unit << " " << c.a.toStdString();
    EXPECT_EQ(KLineCommon::klineUnitForChartType(9), "hour");
    EXPECT_EQ(KLineCommon::klineUnitForChartType(10), "minute");
    EXPECT_EQ(KLineCommon::_compareIsSameWeek("20240131", "bad"), 1);
}

TEST(ChartMerging, TimeSharingReplacesTheLastMinuteAndContinuesTotals)
{
    KLineChartEntity e;
    e.entityType = 0;
    KLineCommon::TimeRecords first{minute(at8(2026, 1, 5, 9, 31), "10", "100"),
                                   minute(at8(2026, 1, 5, 9, 32), "11", "100"),
                                   minute(at8(2026, 1, 5, 9, 33), "12", "100")};
    KLineCommon::reCalculateTimeChartIncreaseData(first, &e, "9");
    KLineCommon::_reCalculateForTimeChartIncreaseData(e.records, 0, e.records.size(), "9");
    ASSERT_EQ(e.records.size(), 3);
    const auto held0 = e.records[0];

    // The last held minute again (09:32:40 belongs to 09:33), with more volume, and one new minute.
    KLineCommon::reCalculateTimeChartIncreaseData(
        {minute(at8(2026, 1, 5, 9, 32, 40), "12.5", "300"), minute(at8(2026, 1, 5, 9, 34), "13", "100")}, &e, "9");
    ASSERT_EQ(e.records.size(), 4);
    EXPECT_EQ(e.records[0], held0);
    auto t = [&](int i) { return static_cast<TimeChartRecordEntity*>(e.records[i].get()); };
    EXPECT_EQ(t(2)->price, "12.5");
    EXPECT_EQ(t(2)->sumVol, "500"); // 100 + 100 held before it, then 300
    EXPECT_EQ(t(3)->sumVol, "600");
    EXPECT_EQ(t(2)->yClose, "11"); // the held minute before it
    EXPECT_EQ(t(3)->yClose, "12.5");
    EXPECT_EQ(t(3)->avgPrice, QString::number((10 * 100 + 11 * 100 + 12.5 * 300 + 13 * 100) / 600.0, 'f', 4));

    // Appending after the last minute.
    KLineCommon::reCalculateTimeChartIncreaseData({minute(at8(2026, 1, 5, 9, 36), "14", "10")}, &e, "9");
    EXPECT_EQ(e.records.size(), 5);
    EXPECT_EQ(t(4)->sumVol, "610");

    // New minutes older than every held one replace the day; none at all empty it.
    KLineCommon::reCalculateTimeChartIncreaseData({minute(at8(2026, 1, 5, 9, 20), "9", "1")}, &e, "9");
    EXPECT_EQ(e.records.size(), 1);
    KLineCommon::reCalculateTimeChartIncreaseData({}, &e, "9");
    EXPECT_TRUE(e.records.isEmpty());
}

std::shared_ptr<FiveDayTimeChartRecordEntity> day(const char* date, QList<std::shared_ptr<TimeChartRecordEntity>> minutes)
{
    auto d = std::make_shared<FiveDayTimeChartRecordEntity>();
    d->date = QString::fromLatin1(date);
    d->yClose = QStringLiteral("10");
    d->records = std::move(minutes);
    return d;
}

TEST(ChartMerging, FiveDayIncrements)
{
    KLineChartEntity e;
    e.entityType = 1;
    e.fiveDayRecords = {day("20260105", {minute(at8(2026, 1, 5, 9, 31), "10", "1")}),
                        day("20260106", {minute(at8(2026, 1, 6, 9, 31), "10", "1"),
                                         minute(at8(2026, 1, 6, 9, 32), "10", "1")})};
    // An answer without minutes changes nothing.
    KLineCommon::reCalculatefiveTimeChartIncreaseData({day("20260106", {})}, &e);
    EXPECT_EQ(e.fiveDayRecords[1]->records.size(), 2);
    // The held last day continues.
    KLineCommon::reCalculatefiveTimeChartIncreaseData({day("20260106", {minute(at8(2026, 1, 6, 9, 32), "11", "5"),
                                                                        minute(at8(2026, 1, 6, 9, 33), "12", "5")})},
                                                      &e);
    ASSERT_EQ(e.fiveDayRecords.size(), 2);
    ASSERT_EQ(e.fiveDayRecords[1]->records.size(), 3);
    EXPECT_EQ(e.fiveDayRecords[1]->records[2]->sumVol, "11");
    // A newer day is a new day; the oldest leaves.
    KLineCommon::reCalculatefiveTimeChartIncreaseData({day("20260107", {minute(at8(2026, 1, 7, 9, 31), "13", "5")})}, &e);
    ASSERT_EQ(e.fiveDayRecords.size(), 2);
    EXPECT_EQ(e.fiveDayRecords[0]->date, "20260106");
    EXPECT_EQ(e.fiveDayRecords[1]->date, "20260107");
    EXPECT_EQ(e.fiveDayRecords[0]->records.size(), 3);
}

TEST(ChartMerging, KlineIncrementsAndPages)
{
    KLineChartEntity e;
    e.entityType = 2;
    KLineCommon::ChartRecords held{bar(at8(2026, 1, 5, 0, 0), "a"), bar(at8(2026, 1, 6, 0, 0), "b"),
                                   bar(at8(2026, 1, 7, 0, 0), "c")};
    // The last bar replaced, one appended: the held list itself comes back.
    KLineCommon::ChartRecords merged =
        KLineCommon::reCalculateKlineIncreaseData({bar(at8(2026, 1, 7, 0, 0), "c2"), bar(at8(2026, 1, 8, 0, 0), "d")},
                                                  held, &e);
    QStringList tags;
    for (const auto& r : merged)
        tags << r->date;
    EXPECT_EQ(tags, QStringList({"a", "b", "c2", "d"}));
    EXPECT_EQ(held.size(), 4);

    // An older page goes in front as a new list; the held list stays.
    KLineCommon::ChartRecords older{bar(at8(2026, 1, 1, 0, 0), "z")};
    merged = KLineCommon::reCalculateKlineIncreaseData(older, held, &e);
    EXPECT_EQ(merged.size(), 5);
    EXPECT_EQ(merged.first()->date, "z");
    EXPECT_EQ(held.size(), 4);

    // Bars before the held last bar without one of its unit change nothing; with one, the tail
    // from it replaces the last bar.
    merged = KLineCommon::reCalculateKlineIncreaseData({bar(at8(2026, 1, 6, 0, 0), "x")}, held, &e);
    EXPECT_EQ(merged.size(), 4);
    EXPECT_EQ(merged.last()->date, "d");
    merged = KLineCommon::reCalculateKlineIncreaseData(
        {bar(at8(2026, 1, 7, 0, 0), "y"), bar(at8(2026, 1, 8, 0, 0), "d2"), bar(at8(2026, 1, 9, 0, 0), "e")}, held, &e);
    tags.clear();
    for (const auto& r : merged)
        tags << r->date;
    EXPECT_EQ(tags, QStringList({"a", "b", "c2", "d2", "e"}));

    // Week bars of one Monday-to-Sunday week are one unit.
    KLineChartEntity week;
    week.entityType = 3;
    KLineCommon::ChartRecords weeks{bar(at8(2024, 1, 24, 0, 0), "w1"), bar(at8(2024, 1, 31, 0, 0), "w2")};
    merged = KLineCommon::reCalculateKlineIncreaseData({bar(at8(2024, 2, 2, 0, 0), "w2b")}, weeks, &week);
    EXPECT_EQ(merged.size(), 2);
    EXPECT_EQ(merged.last()->date, "w2b");
}

} // namespace
