// The back end announces a market's opening to the platform connections (notify 1 with the
// open type) when its first regular session of the day opens on the market clock; a market open
// when the back end starts is not announced, and the lunch break's end is no opening. The US open
// type also follows the US sessions (after-hours into overnight).
#include "tests/support/BackendProcess.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

QStringList noticeTypesOf(const QJsonObject& answer)
{
    QStringList out;
    for (const QJsonValue& v : answer.value(u"notices").toArray())
        out << v.toObject().value(u"type").toString();
    return out;
}

QStringList noticeTypes(qvtest::BackendProcess& backend)
{
    return noticeTypesOf(backend.controlGet(QStringLiteral("/market/open-notices")));
}

} // namespace

TEST(MarketOpenNotices, TheHongKongOpeningIsAnnouncedOnce)
{
    const QTimeZone hk("Asia/Hong_Kong");
    const QDateTime opening(QDate(2026, 12, 16), QTime(9, 30), hk);
    struct Case {
        const char* what;
        QTime start;
        const char* speed;
    } cases[] = {
        // Two minutes of market time before the opening leave the start some twelve seconds.
        {"the opening after the start", QTime(9, 28), "10"},
        // The opening passes while the back end replays the morning (a loaded machine takes
        // longer than the twelve seconds above for it): it is told as the back end gets ready.
        {"the opening during the start", QTime(9, 29, 59), "600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::BackendProcess backend;
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), QDateTime(opening.date(), c.start, hk).toString(Qt::ISODate),
                                   QStringLiteral("--clock-speed"), QString::fromLatin1(c.speed)}))
            << backend.reason().toStdString();
        // Whether the opening came before the back end was ready is the market clock's to say, not
        // the wall clock's: the notices and the moment of one answer.
        const QJsonObject seen = backend.controlGet(QStringLiteral("/market/open-notices"));
        const QDateTime now = QDateTime::fromString(seen.value(u"now").toString(), Qt::ISODateWithMs);
        ASSERT_TRUE(now.isValid());
        if (now < opening)
            EXPECT_FALSE(noticeTypesOf(seen).contains(u"1")) << "announced before the opening";
        EXPECT_TRUE(QTest::qWaitFor([&] { return noticeTypes(backend).contains(u"1"); }, qvtest::deadlineMs(30000)))
            << "the Hong Kong opening was not announced";
        const QJsonObject first = backend.controlGet(QStringLiteral("/market/open-notices")).value(u"notices").toArray().first().toObject();
        EXPECT_EQ(first.value(u"tradingDay").toString(), u"2026-12-16");
        const QDateTime at = QDateTime::fromString(first.value(u"at").toString(), Qt::ISODateWithMs);
        EXPECT_GE(at, opening) << "announced at " << at.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(noticeTypes(backend).count(u"1"_qs), 1);
    }
}

TEST(MarketOpenNotices, AMarketOpenAtTheStartAndTheLunchBreaksEndAreNoOpening)
{
    // Hong Kong trades at the start; the clock runs over the lunch break into the afternoon.
    const QDateTime start(QDate(2026, 12, 16), QTime(11, 59, 0), QTimeZone("Asia/Hong_Kong"));
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), start.toString(Qt::ISODate), QStringLiteral("--clock-speed"),
                               QStringLiteral("600")}))
        << backend.reason().toStdString();
    // Past 13:00 market time (61 minutes at 600 times: some 6 s).
    const QDateTime afternoon(QDate(2026, 12, 16), QTime(13, 2), QTimeZone("Asia/Hong_Kong"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QString now = backend.controlGet(QStringLiteral("/market/open-notices")).value(u"now").toString();
            return QDateTime::fromString(now, Qt::ISODateWithMs) >= afternoon;
        },
        qvtest::deadlineMs(60000)));
    EXPECT_TRUE(noticeTypes(backend).isEmpty()) << noticeTypes(backend).join(u',').toStdString();
    // A notice asked through the control endpoint goes out.
    backend.control(QStringLiteral("/market/open-notice"), QJsonObject{{"type", "3"}});
    EXPECT_TRUE(noticeTypes(backend).contains(u"3"));
}

TEST(MarketOpenNotices, TheUsOvernightSessionsStartIsTold)
{
    // A Wednesday in New York: after-hours, then the overnight session from 20:00. At 600 times the
    // change comes while the back end replays the day, and is told as it gets ready.
    struct Case {
        QTime start;
        const char* speed;
    } cases[] = {{QTime(19, 59), "10"}, {QTime(19, 59, 59), "600"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        const QDateTime start(QDate(2026, 12, 16), c.start, QTimeZone("America/New_York"));
        const QDateTime changed(QDate(2026, 12, 16), QTime(20, 0), QTimeZone("America/New_York"));
        qvtest::BackendProcess backend;
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), start.toString(Qt::ISODate),
                                   QStringLiteral("--clock-speed"), QString::fromLatin1(c.speed)}))
            << backend.reason().toStdString();
        // Answered after the replay and the notices' first look.
        const QDateTime ready = QDateTime::fromString(
            backend.control(QStringLiteral("/market/clock")).value(u"now").toString(), Qt::ISODateWithMs);
        ASSERT_TRUE(ready.isValid());
        if (ready >= changed)
            EXPECT_TRUE(noticeTypes(backend).contains(u"2")) << "a change during the start is not told as it gets ready";
        EXPECT_TRUE(QTest::qWaitFor([&] { return noticeTypes(backend).contains(u"2"); }, qvtest::deadlineMs(15000)))
            << "the overnight session's start was not told";
        EXPECT_EQ(noticeTypes(backend).count(u"2"_qs), 1);
    }
}
