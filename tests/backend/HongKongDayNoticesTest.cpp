// Hong Kong's day of orders begins at 09:00 (the pre-opening session) and ends with the closing
// auction (16:10 on a full day, 12:10 on a half day): at both moments the platform connections are
// told the Hong Kong open type, as at the opening, so that the terminal asks its screens' quotes and
// books again (the day's figures cleared, the book collecting the auction's orders or emptied). A
// moment passed before the back end started is not told; one passed while it replayed the day so
// far (its clock runs meanwhile, however long a loaded machine takes) is told as it gets ready.
//
// The end of the day is shown on Christmas Eve, a half day: its replay is the morning alone.
#include "tests/support/BackendProcess.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// The Hong Kong notices sent so far; `now` gets the market's moment of the same answer.
QList<QJsonObject> hkDayNotices(qvtest::BackendProcess& backend, QDateTime* now = nullptr)
{
    const QJsonObject answer = backend.controlGet(QStringLiteral("/market/open-notices"));
    if (now)
        *now = QDateTime::fromString(answer.value(u"now").toString(), Qt::ISODateWithMs);
    QList<QJsonObject> out;
    for (const QJsonValue& v : answer.value(u"notices").toArray())
        if (v.toObject().value(u"type").toString() == u"1")
            out << v.toObject();
    return out;
}

// The market's moment once the back end has replayed the day so far: the clock command is answered
// after the replay and the notices' first look.
QDateTime readyAt(qvtest::BackendProcess& backend)
{
    return QDateTime::fromString(backend.control(QStringLiteral("/market/clock")).value(u"now").toString(),
                                 Qt::ISODateWithMs);
}

} // namespace

TEST(HongKongDayNotices, TheDayOfOrdersBeginningAndEndAreTold)
{
    const QTimeZone hk("Asia/Hong_Kong");
    struct Case {
        const char* what;
        QDate day;
        QTime start;
        QTime told;
        const char* speed;
    } cases[] = {
        {"the day's first orders", QDate(2026, 12, 16), QTime(8, 59, 50), QTime(9, 0), "10"},
        {"the half day's closing auction's end", QDate(2026, 12, 24), QTime(12, 9, 50), QTime(12, 10), "10"},
        // The moment passes while the back end replays the morning (a second of the market's is
        // under two milliseconds at this pace).
        {"the auction's end during the start", QDate(2026, 12, 24), QTime(12, 9, 59), QTime(12, 10), "600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QDateTime start(c.day, c.start, hk);
        const QDateTime told(c.day, c.told, hk);
        qvtest::BackendProcess backend;
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), start.toString(Qt::ISODate),
                                   QStringLiteral("--clock-speed"), QString::fromLatin1(c.speed)}))
            << backend.reason().toStdString();
        const QDateTime ready = readyAt(backend);
        ASSERT_TRUE(ready.isValid());
        QDateTime now;
        QList<QJsonObject> notices = hkDayNotices(backend, &now);
        if (ready >= told) {
            ASSERT_FALSE(notices.isEmpty()) << "a moment passed during the start is not told as it gets ready";
        } else {
            if (now < told)
                EXPECT_TRUE(notices.isEmpty()) << "told before the moment";
            // The notice comes on the back end's next look at its clock after the moment.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !(notices = hkDayNotices(backend)).isEmpty(); },
                                        qvtest::deadlineMs(15000)))
                << "not told; ready at " << ready.toString(Qt::ISODateWithMs).toStdString();
        }
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices.first().value(u"tradingDay").toString(), c.day.toString(Qt::ISODate));
        const QDateTime at = QDateTime::fromString(notices.first().value(u"at").toString(), Qt::ISODateWithMs);
        EXPECT_GE(at, told) << at.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(at.toTimeZone(hk).date(), c.day);
    }
}

TEST(HongKongDayNotices, AMomentPassedBeforeTheStartIsNotTold)
{
    const QTimeZone hk("Asia/Hong_Kong");
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"),
                               QDateTime(QDate(2026, 12, 24), QTime(12, 10, 5), hk).toString(Qt::ISODate),
                               QStringLiteral("--clock-speed"), QStringLiteral("10")}))
        << backend.reason().toStdString();
    ASSERT_TRUE(readyAt(backend).isValid());
    // The first look is over once the clock command is answered: nothing to tell for the day.
    EXPECT_TRUE(hkDayNotices(backend).isEmpty());
}
