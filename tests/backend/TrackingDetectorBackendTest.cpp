// The back end's abnormal-movement detector over its live market: the replayed morning gives
// events of several kinds all through it, big trades measured both under and over the card's
// default threshold (50 times the average trade), and the market running on keeps adding events.
#include "tests/support/BackendProcess.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

TEST(TrackingDetector, EventsSpanTheThresholdsAndKeepComingWhileTheMarketTrades)
{
    // Two hours of Hong Kong trading are replayed at the start; then the clock runs fast.
    const QDateTime start(QDate(2026, 12, 16), QTime(11, 30), QTimeZone("Asia/Hong_Kong"));
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), start.toString(Qt::ISODate), QStringLiteral("--clock-speed"),
                               QStringLiteral("20")}))
        << backend.reason().toStdString();
    const qint64 startMs = start.toMSecsSinceEpoch();
    const qint64 watchedFromMs = startMs - 2 * 3600 * 1000;

    const QJsonArray replayed = backend.controlGet(QStringLiteral("/tracking/events")).value(u"events").toArray();
    QSet<int> kinds;
    int bigUnder = 0, bigOver = 0;
    bool halfHours[4] = {};
    for (const QJsonValue& v : replayed) {
        const QJsonObject e = v.toObject();
        if (!e.value(u"securityCode").toString().endsWith(u".HK"))
            continue;
        const int kind = e.value(u"changeType").toInt();
        kinds.insert(kind);
        if (kind == 1 || kind == 2) {
            const double ratio = e.value(u"conds").toObject().value(QString::number(kind * 10 + 1)).toDouble();
            EXPECT_GE(ratio, 10);
            (ratio >= 50 ? bigOver : bigUnder)++;
        }
        const qint64 at = qint64(e.value(u"createTime").toDouble());
        const qint64 half = (at - watchedFromMs) / (30 * 60 * 1000);
        if (half >= 0 && half < 4)
            halfHours[half] = true;
    }
    EXPECT_GT(bigUnder, 0);
    EXPECT_GT(bigOver, 0) << "no big trade passes the default threshold of 50";
    EXPECT_GE(kinds.size(), 4) << "big trades only, no price movement";
    for (int h = 0; h < 4; ++h)
        EXPECT_TRUE(halfHours[h]) << "no event in half hour " << h << " of the replayed morning";

    // The market trading on brings new events.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QJsonValue& v : backend.controlGet(QStringLiteral("/tracking/events")).value(u"events").toArray())
                if (qint64(v.toObject().value(u"createTime").toDouble()) > startMs)
                    return true;
            return false;
        },
        qvtest::deadlineMs(60000)));
}

// An accelerating rise or fall was already moving before its last minute: its two figures, the
// last minute's change and the last five minutes', are never one and the same.
TEST(TrackingDetector, AcceleratingMovesWereUnderWayBeforeTheirLastMinute)
{
    const QDateTime start(QDate(2026, 12, 16), QTime(11, 30), QTimeZone("Asia/Hong_Kong"));
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), start.toString(Qt::ISODate)})) << backend.reason().toStdString();
    int accelerating = 0;
    for (const QJsonValue& v : backend.controlGet(QStringLiteral("/tracking/events")).value(u"events").toArray()) {
        const QJsonObject e = v.toObject();
        const int kind = e.value(u"changeType").toInt();
        if (kind != 13 && kind != 14)
            continue;
        ++accelerating;
        const QJsonObject conds = e.value(u"conds").toObject();
        const double lastMinute = conds.value(QString::number(kind * 10 + 1)).toDouble();
        const double fiveMinutes = conds.value(QString::number(kind * 10 + 2)).toDouble();
        SCOPED_TRACE(e.value(u"securityCode").toString().toStdString());
        EXPECT_NE(e.value(u"data1").toString(), e.value(u"data2").toString());
        if (kind == 13)
            EXPECT_GE(fiveMinutes - lastMinute, 0.09);
        else
            EXPECT_LE(fiveMinutes - lastMinute, -0.09);
    }
    EXPECT_GT(accelerating, 0) << "no accelerating move in the replayed morning";
}
