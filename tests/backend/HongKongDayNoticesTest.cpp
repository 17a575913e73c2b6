// Hong Kong's day of orders begins at 09:00 (the pre-opening session) and ends with the closing
// auction (16:10 on a full day): at both moments the platform connections are told the Hong Kong
// open type, as at the opening, so that the terminal asks its screens' quotes and books again
// (the day's figures cleared, the book collecting the auction's orders or emptied). A moment
// passed before the back end started is not told.
#include "tests/support/BackendProcess.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QList<QJsonObject> hkDayNotices(qvtest::BackendProcess& backend)
{
    QList<QJsonObject> out;
    for (const QJsonValue& v : backend.controlGet(QStringLiteral("/market/open-notices")).value(u"notices").toArray())
        if (v.toObject().value(u"type").toString() == u"1")
            out << v.toObject();
    return out;
}

} // namespace

TEST(HongKongDayNotices, TheDayOfOrdersBeginningAndEndAreTold)
{
    const QTimeZone hk("Asia/Hong_Kong");
    struct Case {
        QTime start;
        QTime told; // the notice comes at this market time or within a few seconds after it
    } cases[] = {
        {QTime(8, 59, 40), QTime(9, 0)},
        {QTime(16, 9, 40), QTime(16, 10)},
    };
    for (const Case& c : cases) {
        const QDateTime start(QDate(2026, 12, 16), c.start, hk);
        qvtest::BackendProcess backend;
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), start.toString(Qt::ISODate),
                                   QStringLiteral("--clock-speed"), QStringLiteral("10")}))
            << backend.reason().toStdString();
        EXPECT_TRUE(hkDayNotices(backend).isEmpty()) << "told at the start " << c.start.toString().toStdString();
        // The market's moment once the back end has replayed the day so far (its clock runs
        // meanwhile: on a loaded machine the moment may pass before then, and is told at once).
        const QDateTime ready = QDateTime::fromString(
            backend.control(QStringLiteral("/market/clock")).value(u"now").toString(), Qt::ISODateWithMs);
        ASSERT_TRUE(ready.isValid());
        const QDateTime told(QDate(2026, 12, 16), c.told, hk);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !hkDayNotices(backend).isEmpty(); }, qvtest::deadlineMs(30000)))
            << "not told after " << c.start.toString().toStdString();
        const QJsonObject notice = hkDayNotices(backend).first();
        EXPECT_EQ(notice.value(u"tradingDay").toString(), u"2026-12-16");
        const QDateTime at = QDateTime::fromString(notice.value(u"at").toString(), Qt::ISODateWithMs).toTimeZone(hk);
        EXPECT_GE(at, told);
        EXPECT_LT(at, std::max(told, ready).addSecs(60)) << "ready at " << ready.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(hkDayNotices(backend).size(), 1);
    }
}
