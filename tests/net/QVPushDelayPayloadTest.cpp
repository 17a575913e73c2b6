/*
 * Checks how source times are read out of push payloads and turned into delay samples. The first
 * test calls the reader directly with a push type and a packed message. The second posts a push
 * through the default notification center and reads the samples the helper collected, with a fixed
 * clock so that the delays are exact.
 */
#include "proto/QVAnyPacking.h"
#include "net/diagnostics/QVPushDelayPayload.h"
#include "proto/push.pb.h"

#include <gtest/gtest.h>

// The type number and the packed class have to agree: 60 goes with StatisticsNotify and 28 with
// OrderBookNotify here, and the last two calls break that pairing.
TEST(QVPushDelayPayload, ReadsTheSourceTimesOfEachObservedKind)
{
    StatisticsNotify stats;
    stats.set_stockcode("00700");
    stats.set_datatype("10000");
    stats.set_sourcetime("1");
    stats.set_sourcerecvtime("2");
    stats.set_sourcepushtime("3");
    const auto s = qv::readPushDelayFields(60, qv::QVAnyPacking::pack(stats));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->stockCode, QStringLiteral("00700"));
    EXPECT_EQ(s->dataType, QStringLiteral("10000"));
    EXPECT_EQ(s->sourcePushTime, QStringLiteral("3"));

    OrderBookNotify one;
    one.set_stockcode("AAPL");
    one.set_sourcetime("7");
    one.set_sourcerecvtime("8");
    one.set_sourcepushtime("9");
    const auto o = qv::readPushDelayFields(28, qv::QVAnyPacking::pack(one));
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->stockCode, QStringLiteral("AAPL"));
    EXPECT_EQ(o->dataType, QString());
    EXPECT_EQ(o->sourceTime, QStringLiteral("7"));

    // Another payload class for the type, or a type that is not observed: nothing.
    EXPECT_FALSE(qv::readPushDelayFields(2, qv::QVAnyPacking::pack(one)).has_value());
    EXPECT_FALSE(qv::readPushDelayFields(42, qv::QVAnyPacking::pack(stats)).has_value());
}

#include "core/base/QVNotificationCenter.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/diagnostics/QVZHelperNetServices.h"

#include <QJsonObject>

// The sample is read right after the post with no event loop run between, so the helper must take
// the notification during the post itself.
TEST(QVPushDelayPayload, SocketPushNotificationsFeedThePushDelayReport)
{
    QVZHelper::Services services;
    qv::addNetServices(services);
    // Ten seconds after the source time of the tick set below.
    qint64 now = 1'700'000'010'000;
    services.nowMs = [&now] { return now; };
    QVZHelper helper;
    helper.setServices(services);
    helper.setHadEnableMarketPushReport(true);

    TradeTickerNotify tick;
    tick.set_stockcode("00005");
    tick.set_sourcetime("1700000000000");
    tick.set_sourcerecvtime("1700000004000");
    tick.set_sourcepushtime("1700000008000");
    const auto payload = std::make_shared<const google::protobuf::Any>(qv::QVAnyPacking::pack(tick));
    QVNotificationCenter::defaultCenter().postNotification(
        QVZHelper::kPushNamePrefix.arg(2), nullptr,
        {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBAnyPtr(payload))}});

    ASSERT_EQ(helper.hqPushDelayDataArray().size(), 1);
    const QJsonObject sample = helper.hqPushDelayDataArray().first().toObject();
    EXPECT_EQ(sample.value(u"stockCode").toString(), QStringLiteral("00005"));
    EXPECT_EQ(sample.value(u"topicId").toString(), QStringLiteral("14"));
    // Clock minus source time: 1700000010000 - 1700000000000 = 10000 ms.
    EXPECT_EQ(sample.value(u"totledelaytime").toString(), QStringLiteral("10000"));
    // Clock minus source push time: 1700000010000 - 1700000008000 = 2000 ms.
    EXPECT_EQ(sample.value(u"pushdelaytime").toString(), QStringLiteral("2000"));
}
