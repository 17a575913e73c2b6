#include "QVAnyPacking.h"
#include "QVPushDelayPayload.h"
#include "push.pb.h"

#include <gtest/gtest.h>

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
