// The dispatch table and the catalogue manifest.

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <set>

#include "proto/QVMessageTable.h"
#include "proto/envelope.pb.h"

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::EnumDescriptor;
using google::protobuf::FileDescriptor;
using qv::QVMessageTable;

TEST(CatalogueManifest, EnumerationValueCounts)
{
    // The counts are fixed on purpose: adding or removing a value in the schema must be matched
    // here. They cannot be worked out from the ranges, since the numbering has gaps.
    EXPECT_EQ(RequestMsgType_descriptor()->value_count(), 346);
    EXPECT_EQ(ResponseMsgType_descriptor()->value_count(), 245);
    EXPECT_EQ(NotifyMsgType_descriptor()->value_count(), 53);
    EXPECT_EQ(GeneralPushMsgType_descriptor()->value_count(), 1);

    // Value numbers are unique (no aliases) and the ranges are the listed ones.
    std::set<int> requestNumbers;
    const EnumDescriptor *request = RequestMsgType_descriptor();
    for (int i = 0; i < request->value_count(); ++i)
        requestNumbers.insert(request->value(i)->number());
    // A set drops repeats, so its size equals value_count() only when no two names share a number.
    EXPECT_EQ(requestNumbers.size(), 346u);
    // The set is ordered, so begin() is the lowest number and rbegin() the highest.
    EXPECT_EQ(*requestNumbers.begin(), 0);
    EXPECT_EQ(*requestNumbers.rbegin(), 10153);
}

TEST(CatalogueManifest, MessageCountSyntaxAndPackage)
{
    const auto files = QVMessageTable::catalogueFiles();
    ASSERT_EQ(files.size(), 22u);

    // A file listed twice would also have its messages counted twice in the total below.
    std::set<const FileDescriptor *> unique(files.begin(), files.end());
    EXPECT_EQ(unique.size(), files.size()) << "each catalogue file listed once";

    int messages = 0;
    int proto2Files = 0;
    std::set<std::string> names;
    for (const FileDescriptor *file : files) {
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->package(), "") << file->name();
        messages += file->message_type_count();
        for (int i = 0; i < file->message_type_count(); ++i) {
            const Descriptor *message = file->message_type(i);
            // With no nested types, the top-level counts cover every message. This also rules out
            // map fields, for which protobuf generates a nested entry type.
            EXPECT_EQ(message->nested_type_count(), 0) << message->full_name();
            EXPECT_EQ(message->oneof_decl_count(), 0) << message->full_name();
            // Without a package the full name is the bare name, which is what lookups and type
            // URLs in these tests use.
            EXPECT_EQ(message->full_name(), message->name());
            names.insert(message->full_name());
        }
        if (file->syntax() == FileDescriptor::SYNTAX_PROTO2) {
            ++proto2Files;
            // Checked first because only message_type(0) is examined below.
            ASSERT_EQ(file->message_type_count(), 1) << file->name();
            const Descriptor *only = file->message_type(0);
            EXPECT_EQ(only->full_name(), "HqPublicQueryStockUpAvgDownRequest");
            ASSERT_EQ(only->field_count(), 1);
            EXPECT_TRUE(only->field(0)->is_required());
        } else {
            EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO3) << file->name();
        }
    }
    EXPECT_EQ(messages, 691);
    // As many distinct names as messages means that no name occurs in two files, which a lookup by
    // bare name depends on.
    EXPECT_EQ(names.size(), 691u);
    EXPECT_EQ(proto2Files, 1);

    // The four enumerations live in the envelope file with the envelopes.
    EXPECT_EQ(PBRequest::descriptor()->file()->enum_type_count(), 4);
}

// Accessors are lower-cased, so a change of case in the schema would still compile. Only a lookup
// through the descriptor, which is case-sensitive, reveals it.
TEST(CatalogueManifest, FieldNamesKeepTheirExactCase)
{
    struct Case
    {
        const char *message;
        const char *field;
        int number;
    };
    const Case cases[] = {
        {"HqTradeStatusVo", "tradeStatusHK", 1},
        {"HqBasicDataVo", "TurnOverRatio", 52},
        {"StockQueryMarginRatioResponse", "MarginRatio", 1},
        {"HqPublicQueryTradeDateListResponse", "bool", 2},
        {"OptStockGroupStocksGetResponse", "optionStocks", 8},
        {"MsgRecordUnreadCountResponse", "RiskRemind", 5},
        {"UsOptionRatio", "Volume", 5},
    };
    for (const Case &c : cases) {
        const Descriptor *message = DescriptorPool::generated_pool()->FindMessageTypeByName(c.message);
        ASSERT_NE(message, nullptr) << c.message;
        const auto *field = message->FindFieldByName(c.field);
        ASSERT_NE(field, nullptr) << c.message << "." << c.field;
        EXPECT_EQ(field->number(), c.number) << c.message << "." << c.field;
    }
}

TEST(MessageTable, EveryEntryResolvesToCatalogueClasses)
{
    const auto &requests = QVMessageTable::requestEntries();
    // A lower bound, so the table can grow without a change here. It need not cover all 346
    // enumeration values.
    EXPECT_GE(requests.size(), 220u);

    std::set<int> seen;
    // The loop variable must be a reference, as the address of entry is compared below and a copy
    // would have another one.
    for (const auto &entry : requests) {
        const int type = static_cast<int>(entry.requestType);
        EXPECT_TRUE(RequestMsgType_IsValid(type)) << type;
        EXPECT_TRUE(seen.insert(type).second) << "duplicate request type " << type;
        // connections is a bit mask, so zero would mean a request that belongs to no connection.
        EXPECT_NE(entry.connections, 0u) << type;
        // The lookup has to return the very element of requestEntries(), not a copy of it.
        EXPECT_EQ(QVMessageTable::requestEntry(type), &entry);

        // Either descriptor may be null, for a request with no body or no answer class; such a
        // side is skipped.
        for (const Descriptor *descriptor : {entry.request, entry.response}) {
            if (!descriptor)
                continue;
            EXPECT_EQ(DescriptorPool::generated_pool()->FindMessageTypeByName(descriptor->full_name()),
                      descriptor)
                << type;
            // Goes full circle, from descriptor to name to new message and back to the same
            // descriptor, so the factory can build each class the table names.
            const auto made = QVMessageTable::newMessage(descriptor->full_name());
            ASSERT_NE(made, nullptr) << descriptor->full_name();
            EXPECT_EQ(made->GetDescriptor(), descriptor);
            EXPECT_EQ(made->ByteSizeLong(), 0u);
        }
    }

    for (const auto &entry : QVMessageTable::notifyEntries()) {
        const int type = static_cast<int>(entry.notifyType);
        EXPECT_TRUE(NotifyMsgType_IsValid(type)) << type;
        // Unlike a request entry, a notify entry must have a payload class. Pushes without one are
        // left out of the table.
        ASSERT_NE(entry.payload, nullptr) << type;
        EXPECT_NE(QVMessageTable::newMessage(entry.payloadFullName()), nullptr) << type;
    }
}

TEST(MessageTable, LookupsFollowTheProtocolNotTheValueNames)
{
    struct Case
    {
        int type;
        unsigned connections;
        const char *request;
        const char *response;
    };
    // The connections are flags joined with |: type 5 belongs to all three, type 9 to two of them.
    const unsigned P = QVMessageTable::Platform;
    const unsigned Q = QVMessageTable::Quote;
    const unsigned Push = QVMessageTable::QuotePush;
    // An empty name means no class: 18 has neither, 5 only a request, 80 only a response. Types 19
    // and 76 send the same request class but get different answers, so the response class must be
    // looked up by type number, not by request class.
    const Case cases[] = {
        {5, P | Q | Push, "SocketInitRequest", ""},
        {9, Push | P, "PushsubscribeRequest", ""},
        {13, P, "StockLoginRequest", "StockLoginResponse"},
        {15, P, "StockBatchCancelEntrustRequest", "StockBatchCancelEntrustResponse"},
        {18, P, "", ""},
        {19, P, "StockQueryBuyAmountRequest", "CommonIntResponse"},
        {76, P, "StockQueryBuyAmountRequest", "StockQueryMarginBuyAmountResponse"},
        {31, Q, "HqBasicDataQueryBasicRequest", "HqQueryBasicResponse"},
        {45, Q, "HqPublicQueryTradeStatusRequest", "HqPublicQuerySimpleResponse"},
        {80, Q, "", "HqBasicDataQueryCurrentSehkEpResponse"},
        {114, P, "StockCondOrderGetRequest", "StockCondOrderPageResponse"},
        {123, Q, "HqRealTimeQueryMinuteTimeRequestV2", "HqMinuteLineDataResponse"},
        {10044, Q, "HqRealTimeQueryMinuteTimeRequestV2", "HqMinuteLineDataResponse"},
        {10062, Q, "HqQueryStockIpoPerfListRequest", "HqQueryStockIpoPrefListResponse"},
        {10117, Q, "HqBasisStockInfoRequest", "HqSecurityDefinitionResponse"},
        {10124, Q, "StockPickerQueryListRequest", "NewIpoPickResultResponse"},
        {10138, Q, "HqQueryCondOrderSecurityRequest", "HqQueryCondOrderSecurityResponse"},
        {10149, Q, "HqQueryTradeTimeRequest", "HqTradeTimeResponse"},
        {10075, P, "", "AllBrokerCodeNameListResponse"},
    };
    for (const Case &c : cases) {
        const auto *entry = QVMessageTable::requestEntry(c.type);
        ASSERT_NE(entry, nullptr) << c.type;
        // Equality, not a test for single bits, so a connection too many fails as well.
        EXPECT_EQ(entry->connections, c.connections) << c.type;
        EXPECT_EQ(entry->requestFullName(), c.request) << c.type;
        EXPECT_EQ(entry->responseFullName(), c.response) << c.type;
        EXPECT_EQ(QVMessageTable::responseFullName(c.type), c.response) << c.type;
        EXPECT_TRUE(entry->sentByClient) << c.type;
    }

    // Numbers the client never sends and numbers outside the enumeration.
    EXPECT_EQ(QVMessageTable::requestEntry(39), nullptr);
    EXPECT_EQ(QVMessageTable::requestEntry(10105), nullptr);
    // An unknown type gives the same empty name as a known type without a response class, such as
    // 18. Use requestEntry() to tell the two apart.
    EXPECT_EQ(QVMessageTable::responseFullName(10000), "");
    ASSERT_NE(QVMessageTable::requestEntry(124), nullptr);
    // An entry in the table does not by itself mean that the client sends the type; sentByClient
    // has to be checked too.
    EXPECT_FALSE(QVMessageTable::requestEntry(124)->sentByClient);
}

TEST(MessageTable, PushPayloads)
{
    struct Case
    {
        int type;
        const char *payload;
    };
    // Types 0 and 60 share a payload class, so the class alone does not tell which push arrived.
    const Case cases[] = {
        {0, "StatisticsNotify"},       {60, "StatisticsNotify"},
        {1, "ToQueryBasicNotify"},     {2, "TradeTickerNotify"},
        {63, "TradeTickerNotifyBatch"}, {38, "OrderBookFullNotify"},
        {24, "BrokerQueueNotify"},     {28, "OrderBookNotify"},
        {41, "HqGeneralDataNotify"},   {35, "MCMsgNotify"},
        {31, "SpStockDeliverNotify"},  {48, "BizNotify"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QVMessageTable::notifyPayloadFullName(c.type), c.payload) << c.type;

    // Handled by the transport without a payload class, or not a value at all.
    EXPECT_EQ(QVMessageTable::notifyEntry(11), nullptr);
    EXPECT_EQ(QVMessageTable::notifyEntry(29), nullptr);
    // 50 lies in the enumeration's gap from 49 to 59.
    EXPECT_EQ(QVMessageTable::notifyEntry(50), nullptr);

    // This number is the generalPushMsgType inside an HqGeneralDataNotify, push type 41, and names
    // the class of the inner payload. It is separate from the push types above.
    EXPECT_EQ(QVMessageTable::generalPushPayloadFullName(0), "HqQueryVcmTirggerDataResponse");
    EXPECT_EQ(QVMessageTable::generalPushPayloadFullName(1), "");
}

TEST(MessageTable, FactoryMakesEmptyMessagesByFullName)
{
    const auto made = QVMessageTable::newMessage("HqDetailBySecurityCodesVO");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDescriptor()->full_name(), "HqDetailBySecurityCodesVO");
    // Size 0 means that no field is set, so the caller starts from a blank message.
    EXPECT_EQ(made->ByteSizeLong(), 0u);

    // The one proto2 class can be made like the others, although its required field is still unset
    // and must be filled before it counts as complete.
    EXPECT_NE(QVMessageTable::newMessage("HqPublicQueryStockUpAvgDownRequest"), nullptr);
    // An unknown name gives null rather than an empty message, so callers must test the result
    // before using it.
    EXPECT_EQ(QVMessageTable::newMessage("NoSuchMessage"), nullptr);
    EXPECT_EQ(QVMessageTable::newMessage(""), nullptr);
}
