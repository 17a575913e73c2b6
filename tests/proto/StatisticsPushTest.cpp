// A quote push's statistics read into one message again and again.

#include <gtest/gtest.h>

#include "proto/QVAnyPacking.h"
#include "proto/QVStatisticsPush.h"
#include "proto/push.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>

#include <string>
#include <vector>

namespace {

// Every field of the message set to a value other than its default, through the descriptor, so
// that a field added to the message later is set too.
void setEveryField(StatisticsNotify& m)
{
    using google::protobuf::FieldDescriptor;
    const auto* d = m.GetDescriptor();
    const auto* r = m.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        ASSERT_FALSE(f->is_repeated()) << f->name();
        switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_STRING: r->SetString(&m, f, "v" + f->name()); break;
        case FieldDescriptor::CPPTYPE_INT32: r->SetInt32(&m, f, 7); break;
        case FieldDescriptor::CPPTYPE_INT64: r->SetInt64(&m, f, 7); break;
        case FieldDescriptor::CPPTYPE_UINT32: r->SetUInt32(&m, f, 7); break;
        case FieldDescriptor::CPPTYPE_UINT64: r->SetUInt64(&m, f, 7); break;
        case FieldDescriptor::CPPTYPE_DOUBLE: r->SetDouble(&m, f, 7.5); break;
        case FieldDescriptor::CPPTYPE_FLOAT: r->SetFloat(&m, f, 7.5f); break;
        case FieldDescriptor::CPPTYPE_BOOL: r->SetBool(&m, f, true); break;
        case FieldDescriptor::CPPTYPE_ENUM: r->SetEnumValue(&m, f, 1); break;
        case FieldDescriptor::CPPTYPE_MESSAGE: r->MutableMessage(&m, f); break;
        }
        ASSERT_TRUE(r->HasField(m, f)) << f->name();
    }
    r->MutableUnknownFields(&m)->AddVarint(1000, 5);
}

google::protobuf::Any packed(const StatisticsNotify& m)
{
    return qv::QVAnyPacking::pack(m);
}

StatisticsNotify statistics(std::initializer_list<std::pair<const char*, const char*>> fields, int marketTime = 0)
{
    StatisticsNotify m;
    for (const auto& [name, value] : fields)
        m.GetReflection()->SetString(&m, m.GetDescriptor()->FindFieldByName(name), value);
    m.set_mkttmtype(marketTime);
    return m;
}

} // namespace

TEST(StatisticsPush, ClearingLeavesNoFieldOfTheMessageHeld)
{
    StatisticsNotify m;
    setEveryField(m);
    ASSERT_FALSE(HasFatalFailure());
    qv::clearHeldFields(m);
    const auto* d = m.GetDescriptor();
    for (int i = 0; i < d->field_count(); ++i)
        EXPECT_FALSE(m.GetReflection()->HasField(m, d->field(i))) << d->field(i)->name() << " is still held";
    EXPECT_TRUE(m.GetReflection()->GetUnknownFields(m).empty());
    EXPECT_EQ(m.ByteSizeLong(), 0u);
}

// Pushes read one after another into one message give what a fresh message parsed from each
// gives: fields the last push held and this one does not are gone, unknown fields do not pile up.
TEST(StatisticsPush, EachPushReadsAsIntoAFreshMessage)
{
    StatisticsNotify withUnknown = statistics({{"stockCode", "00700.HK"}, {"lastPrice", "361.000"}});
    withUnknown.GetReflection()->MutableUnknownFields(&withUnknown)->AddLengthDelimited(900, "later field");
    const std::vector<StatisticsNotify> pushes = {
        statistics({{"stockCode", "00700.HK"}, {"lastPrice", "360.200"}, {"volume", "1000037"}, {"high", "380.000"}}, 2),
        statistics({{"stockCode", "00700.HK"}, {"low", "355.000"}}),  // the price, volume, high and time go
        withUnknown,
        withUnknown,                                                // its unknown field once, not twice
        statistics({{"stockCode", "00700.HK"}, {"lastPrice", "362.400000000000000000000000000000000000"}}),
        statistics({{"stockCode", "00700.HK"}, {"lastPrice", "3"}}), // a short text over a long one
        StatisticsNotify(),                                         // nothing at all
        statistics({{"stockCode", "腾讯控股"}, {"status", "停牌"}}),
    };
    StatisticsNotify reused;
    for (size_t i = 0; i < pushes.size(); ++i) {
        ASSERT_TRUE(qv::unpackStatisticsInto(packed(pushes[i]), reused)) << i;
        StatisticsNotify fresh;
        ASSERT_TRUE(fresh.ParseFromString(pushes[i].SerializeAsString()));
        EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(reused, fresh))
            << "push " << i << ": " << reused.ShortDebugString() << " / " << fresh.ShortDebugString();
        EXPECT_EQ(reused.SerializeAsString(), fresh.SerializeAsString()) << i;
    }
}

TEST(StatisticsPush, AnotherTypeLeavesTheMessageAndBrokenBytesClearIt)
{
    StatisticsNotify reused;
    ASSERT_TRUE(qv::unpackStatisticsInto(packed(statistics({{"stockCode", "AAPL"}, {"lastPrice", "190.10"}})), reused));

    TradeTickerNotify ticker;
    ticker.set_stockcode("AAPL");
    EXPECT_FALSE(qv::unpackStatisticsInto(qv::QVAnyPacking::pack(ticker), reused));
    EXPECT_EQ(reused.lastprice(), "190.10");

    google::protobuf::Any broken = packed(statistics({{"stockCode", "AAPL"}}));
    broken.set_value(std::string("\x1a\x7f", 2) + "short"); // a text longer than what follows
    EXPECT_FALSE(qv::unpackStatisticsInto(broken, reused));
    EXPECT_EQ(reused.ByteSizeLong(), 0u);

    // And the message reads the next push as a fresh one would.
    ASSERT_TRUE(qv::unpackStatisticsInto(packed(statistics({{"stockCode", "AAPL"}, {"high", "191.00"}})), reused));
    EXPECT_EQ(reused.ShortDebugString(), statistics({{"stockCode", "AAPL"}, {"high", "191.00"}}).ShortDebugString());
}
