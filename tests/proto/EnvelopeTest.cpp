// Wire-level behaviour of the envelopes and the open message-type enumerations.

#include <gtest/gtest.h>

#include <google/protobuf/unknown_field_set.h>

#include <set>

#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/stock_up_avg_down.pb.h"
#include "proto/watchlist_alert.pb.h"

namespace {

// Field numbers present in a serialised message, read without its schema.
std::set<int> fieldNumbersOnWire(const std::string &bytes)
{
    google::protobuf::UnknownFieldSet fields;
    EXPECT_TRUE(fields.ParseFromString(bytes));
    std::set<int> numbers;
    for (int i = 0; i < fields.field_count(); ++i)
        numbers.insert(fields.field(i).number());
    return numbers;
}

} // namespace

TEST(Envelope, HeartBeatIsAnEmptyBodyBothWays)
{
    HeartBeat beat;
    EXPECT_EQ(beat.SerializeAsString(), std::string());
    EXPECT_EQ(beat.ByteSizeLong(), 0u);

    HeartBeat parsed;
    EXPECT_TRUE(parsed.ParseFromString(std::string()));
    EXPECT_TRUE(parsed.ParseFromArray(nullptr, 0));
}

TEST(Envelope, RequestWithoutSessionCarriesNoSidField)
{
    HqRealTimeQueryDetailRequest detail;
    detail.set_securitycodes(R"([{"securityCode":"00700.HK","dataType":"10002"}])");

    PBRequest request;
    request.set_requestmsgtype(HqRealTimeQueryDetailRequestMsgType);
    request.set_requestid("0x1_1700000000000_42");
    request.set_requesttime(1700000000000);
    qv::QVAnyPacking::pack(detail, request.mutable_payload());
    request.set_sid("");

    EXPECT_EQ(fieldNumbersOnWire(request.SerializeAsString()), (std::set<int>{1, 2, 3, 4}));

    request.set_sid("session-1");
    EXPECT_EQ(fieldNumbersOnWire(request.SerializeAsString()), (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(Envelope, DefaultsAreNotWritten)
{
    PBResponse response;
    response.set_responsecode(0);
    response.set_requestmsgtype(StatisticsSubscribRequestMsgType); // value 0
    response.set_responsemsg("");
    EXPECT_TRUE(response.SerializeAsString().empty());
}

// Numbers the enumerations do not list travel as raw numbers and come back
// unchanged; the response is still dispatched by requestMsgType alone.
TEST(Envelope, UnlistedEnumerationValuesSurviveARoundTrip)
{
    PBResponse response;
    response.set_requestmsgtype(static_cast<RequestMsgType>(39));
    response.set_responsemsgtype(static_cast<ResponseMsgType>(9999));
    response.set_requestid("abc");
    const std::string bytes = response.SerializeAsString();

    PBResponse parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    EXPECT_EQ(static_cast<int>(parsed.requestmsgtype()), 39);
    EXPECT_EQ(static_cast<int>(parsed.responsemsgtype()), 9999);
    EXPECT_EQ(parsed.SerializeAsString(), bytes);

    PBNotify notify;
    notify.set_notifymsgtype(static_cast<NotifyMsgType>(55));
    notify.set_notifytime(18446744073709551615ull);
    PBNotify parsedNotify;
    ASSERT_TRUE(parsedNotify.ParseFromString(notify.SerializeAsString()));
    EXPECT_EQ(static_cast<int>(parsedNotify.notifymsgtype()), 55);
    EXPECT_EQ(parsedNotify.notifytime(), 18446744073709551615ull);
    EXPECT_FALSE(NotifyMsgType_IsValid(parsedNotify.notifymsgtype()));
}

TEST(Envelope, EnumerationValueGaps)
{
    EXPECT_FALSE(RequestMsgType_IsValid(39));
    EXPECT_FALSE(RequestMsgType_IsValid(10000));
    EXPECT_FALSE(RequestMsgType_IsValid(194));
    EXPECT_FALSE(RequestMsgType_IsValid(10154));
    EXPECT_TRUE(RequestMsgType_IsValid(38));
    EXPECT_TRUE(RequestMsgType_IsValid(40));
    EXPECT_TRUE(RequestMsgType_IsValid(193));
    EXPECT_TRUE(RequestMsgType_IsValid(10001));
    EXPECT_TRUE(RequestMsgType_IsValid(10153));

    for (int type = 49; type <= 59; ++type)
        EXPECT_FALSE(NotifyMsgType_IsValid(type)) << type;
    for (int type = 60; type <= 63; ++type)
        EXPECT_TRUE(NotifyMsgType_IsValid(type)) << type;
    EXPECT_TRUE(NotifyMsgType_IsValid(48));
    EXPECT_FALSE(NotifyMsgType_IsValid(64));

    EXPECT_TRUE(ResponseMsgType_IsValid(244));
    EXPECT_FALSE(ResponseMsgType_IsValid(245));
    EXPECT_TRUE(GeneralPushMsgType_IsValid(0));
    EXPECT_FALSE(GeneralPushMsgType_IsValid(1));
}

TEST(Envelope, ValueNamesThatDoNotFollowTheMessageNames)
{
    // The enumeration names are the vocabulary, kept exactly as the peers use them.
    EXPECT_EQ(RequestMsgType_Name(HqTradeTimeMsgType), "HqTradeTimeMsgType");
    EXPECT_EQ(static_cast<int>(HqTradeTimeMsgType), 10149);
    EXPECT_EQ(static_cast<int>(IPOStockNewsListQueryRequeatMsgType), 157);
    EXPECT_EQ(static_cast<int>(HqRealTimeQueryMinuteTimeRequestMsgTypeV2), 123);
    EXPECT_EQ(static_cast<int>(HqQueryVcmTirggerDataResponseMsgType), 231);
    EXPECT_EQ(static_cast<int>(HqVcmTirggerDataMsgType), 0);
    EXPECT_EQ(static_cast<int>(TradeTickerOvernightBatchMsgType), 63);
}

TEST(Proto2Message, RequiredFieldDecidesCompleteness)
{
    HqPublicQueryStockUpAvgDownRequest request;
    EXPECT_FALSE(request.IsInitialized());
    EXPECT_FALSE(request.has_datatype());

    // An empty body lacks the required field: a strict parse refuses it, a
    // partial parse keeps what there is.
    HqPublicQueryStockUpAvgDownRequest parsed;
    EXPECT_FALSE(parsed.ParseFromString(std::string()));
    EXPECT_TRUE(parsed.ParsePartialFromString(std::string()));
    EXPECT_FALSE(parsed.IsInitialized());

    // Presence is explicit: an empty text still counts as set and is written.
    request.set_datatype("");
    EXPECT_TRUE(request.IsInitialized());
    EXPECT_EQ(fieldNumbersOnWire(request.SerializeAsString()), (std::set<int>{1}));

    request.set_datatype("10000");
    ASSERT_TRUE(parsed.ParseFromString(request.SerializeAsString()));
    EXPECT_EQ(parsed.datatype(), "10000");
}

// The stocks-of-a-group answer keeps only field 8, so a whole group record
// read as that answer yields exactly its securities.
TEST(CatalogueWire, GroupStocksAnswerReadsField8)
{
    MemberOptStockGroup group;
    group.set_id("g1");
    group.set_groupname("Tech");
    group.set_stocknum(2);
    for (const char *code : {"00700.HK", "AAPL"}) {
        MemberOptionalStock *stock = group.add_optionstocks();
        stock->set_securitycode(code);
        stock->set_datatype("10002");
    }

    OptStockGroupStocksGetResponse answer;
    ASSERT_TRUE(answer.ParseFromString(group.SerializeAsString()));
    ASSERT_EQ(answer.optionstocks_size(), 2);
    EXPECT_EQ(answer.optionstocks(0).securitycode(), "00700.HK");
    EXPECT_EQ(answer.optionstocks(1).securitycode(), "AAPL");
    // The group's other fields are kept as unknown fields and written back unchanged.
    EXPECT_EQ(answer.SerializeAsString().size(), group.SerializeAsString().size());
}
