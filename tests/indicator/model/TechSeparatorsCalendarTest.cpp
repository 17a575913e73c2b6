// Day separators over every weekday from 1990 to 2030, against the calendar: one year line on the
// first bar of each year with the year's class, a month line (quarter, half-year) on the first bar
// of each other month, nothing inside a month.
#include "models/chart/KLineCommon.h"

#include <QDate>

#include <gtest/gtest.h>

#include <map>

namespace {

qint64 yearClass(int y)
{
    if (y % 20 == 0)
        return 13;
    if (y % 10 == 0)
        return 12;
    if (y % 5 == 0)
        return 11;
    if (y % 3 == 0)
        return 10;
    return y % 2 == 0 ? 9 : 8;
}

} // namespace

TEST(TechSeparators, DayBarsAgainstTheCalendar1990To2030)
{
    QString preMonth, preYear;
    QDate previous;
    std::map<qint64, int> counts;
    int bars = 0;
    for (QDate d(1990, 1, 1); d <= QDate(2030, 12, 31); d = d.addDays(1)) {
        if (d.dayOfWeek() > 5)
            continue;
        const qint64 got = KLineCommon::_sepTypeWithData(d.toString(QStringLiteral("yyyy-MM-dd")), &preMonth, &preYear, 2);
        qint64 expected = 3;
        if (!previous.isValid() || previous.year() != d.year())
            expected = yearClass(d.year());
        else if (previous.month() != d.month())
            expected = previous.month() % 6 == 0 ? 7 : previous.month() % 3 == 0 ? 6 : 5;
        ASSERT_EQ(got, expected) << d.toString(Qt::ISODate).toStdString();
        ++counts[got];
        previous = d;
        ++bars;
    }
    EXPECT_EQ(bars, 10697);
    // 41 years; 2000 and 2020 by 20, 1990, 2010 and 2030 by 10; every year has 3 quarter lines
    // (April, October... and July as a half-year) and 8 plain month lines.
    EXPECT_EQ(counts[13], 2);
    EXPECT_EQ(counts[12], 3);
    EXPECT_EQ(counts[11], 4); // 1995, 2005, 2015, 2025
    EXPECT_EQ(counts[7], 41); // July
    EXPECT_EQ(counts[6], 82); // April, October
    EXPECT_EQ(counts[5], 41 * 8);
    // The week and month charts take the same classes; quarter and year charts none.
    EXPECT_EQ(KLineCommon::_sepTypeWithData(QStringLiteral("2031-01-02"), &preMonth, &preYear, 3), 10); // 2031 = 3 x 677
    EXPECT_EQ(KLineCommon::_sepTypeWithData(QStringLiteral("2032-01-02"), &preMonth, &preYear, 11), 3);
}
