// The day the screens show as today is the server clock's day, not the machine's: a note is dated
// by it and the calendars mark it.
#include "analysis/model/notes/QVInvestmentNotesStore.h"
#include "data/clock/QVTimestamper.h"
#include "ui/pickers/QVCalenderView.h"

#include <QDate>

#include <gtest/gtest.h>

TEST(ServerDate, ScreensTakeTodayFromTheServerClock)
{
    QVTimestamper::resetForTesting();
    QVTimestamper& clock = QVTimestamper::shareTimestamper();
    // Days no machine running this test is on, one of them late in the evening in Hong Kong.
    for (const QDate& day : {QDate(2031, 3, 4), QDate(2019, 12, 31)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        clock.setClockFields(day.year(), day.month(), day.day(), 23, 30, 0);
        EXPECT_EQ(clock.serverDate(), day);
        EXPECT_EQ(QVInvestmentNotesStore::today(), day.toString(QStringLiteral("yyyy-MM-dd")));
        QVCalenderView calendar(nullptr);
        EXPECT_EQ(calendar.today(), day);
    }
    // Before the clock is seeded: the device's day.
    QVTimestamper::resetForTesting();
    EXPECT_TRUE(QVTimestamper::shareTimestamper().serverDate().isValid());
    QVTimestamper::resetForTesting();
}
