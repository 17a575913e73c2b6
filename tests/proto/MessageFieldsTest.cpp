// Field access by exact .proto name.

#include <gtest/gtest.h>

#include "proto/QVMessageFields.h"
#include "proto/basic_data.pb.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/stock_account.pb.h"
#include "proto/stock_order.pb.h"

using qv::QVMessageFields;

TEST(MessageFields, UnknownNamesAreIgnoredAndChangeNothing)
{
    FareVo fare;
    // Each field gets its own text, "1.fare3" for fare3, so a value stored in the wrong field
    // would be noticed.
    for (const char *name : {"fare0", "fare1", "fare2", "fare3", "fare4", "fare5", "fare6", "fare7", "farex", "faret"})
        ASSERT_TRUE(QVMessageFields::setText(&fare, name, std::string("1.") + name)) << name;
    const std::string before = fare.SerializeAsString();

    EXPECT_FALSE(QVMessageFields::setText(&fare, "fare8", "9.99"));
    EXPECT_FALSE(QVMessageFields::setText(&fare, "Fare0", "9.99")) << "names are case-sensitive";
    EXPECT_FALSE(QVMessageFields::setText(&fare, "", "9.99"));
    // Comparing the serialised bytes covers every field at once, not just the one read below.
    EXPECT_EQ(fare.SerializeAsString(), before);
    EXPECT_EQ(fare.fare0(), "1.fare0");
    EXPECT_EQ(QVMessageFields::text(fare, "fare8"), std::nullopt);
}

TEST(MessageFields, TextIsParsedPerFieldType)
{
    HqBasicDataVo basic;
    struct Case
    {
        const char *field;
        const char *text;
        bool accepted;
    };
    // The cases share one message and run in order: lotSize becomes 100, then -5, and the refused
    // texts follow. The final check for -5 thus also proves that a refused text keeps the old
    // value, so keep the accepted cases first.
    const Case cases[] = {
        {"TurnOverRatio", "0.35", true}, // exact case of the schema name
        {"lotSize", "100", true},        // int32
        {"lotSize", "-5", true},
        {"lotSize", "1.5", false},
        {"lotSize", "", false},
        {"lotSize", "99999999999", false}, // out of int32 range
        {"turnOverRatio", "0.35", false},  // no such field
    };
    for (const Case &c : cases)
        EXPECT_EQ(QVMessageFields::setText(&basic, c.field, c.text), c.accepted) << c.field << "=" << c.text;
    // Generated accessors are all lower case whatever the schema says, while setText() needs the
    // schema's own spelling, "TurnOverRatio".
    EXPECT_EQ(basic.turnoverratio(), "0.35");
    EXPECT_EQ(basic.lotsize(), -5);
    EXPECT_EQ(QVMessageFields::text(basic, "lotSize"), std::optional<std::string>("-5"));

    HqPublicQueryTradeDateListRequest calendar;
    EXPECT_TRUE(QVMessageFields::setText(&calendar, "isPreIpo", "true"));
    EXPECT_TRUE(calendar.ispreipo());
    EXPECT_FALSE(QVMessageFields::setText(&calendar, "isPreIpo", "yes"));
    // The refused "yes" has not reset the flag to false.
    EXPECT_TRUE(calendar.ispreipo());

    HqCurrentTradeStatusVO status;
    // This value does not fit in 32 bits, so a conversion through int would fail here.
    EXPECT_TRUE(QVMessageFields::setText(&status, "sysTime", "1700000000123"));
    EXPECT_EQ(status.systime(), 1700000000123);
}

TEST(MessageFields, MessageAndRepeatedFieldsAreNotSetFromText)
{
    StockQueryHoldsListResponse holds;
    EXPECT_FALSE(QVMessageFields::setText(&holds, "fundInfo", "x"));
    EXPECT_FALSE(QVMessageFields::setText(&holds, "holdsList", "x"));
    // Even an empty fundInfo would take at least two bytes, a tag and a zero length, so size 0
    // shows that the refused call did not create one.
    EXPECT_EQ(holds.ByteSizeLong(), 0u);
}

TEST(MessageFields, VariantMapUsesExactNamesAndNests)
{
    StockQueryHoldsListResponse holds;
    holds.mutable_fundinfo()->set_enablebalance("1000.50");
    HoldsVo *row = holds.add_holdslist();
    row->set_stockcode("00700");
    row->set_currentamount("200");

    const QVariantMap map = QVMessageFields::toVariantMap(holds);
    ASSERT_TRUE(map.contains(QStringLiteral("fundInfo")));
    // A nested message becomes a map within the map, and a repeated one a list of maps, all keyed
    // by schema names.
    EXPECT_EQ(map.value(QStringLiteral("fundInfo")).toMap().value(QStringLiteral("enableBalance")).toString(),
              QStringLiteral("1000.50"));
    const QVariantList rows = map.value(QStringLiteral("holdsList")).toList();
    // Stops the test before first() is called on an empty list.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().toMap().value(QStringLiteral("stockCode")).toString(), QStringLiteral("00700"));
    EXPECT_EQ(rows.first().toMap().value(QStringLiteral("currentAmount")).toString(), QStringLiteral("200"));

    HqBasicDataVo basic;
    basic.set_lotsize(500);
    const QVariantMap basicMap = QVMessageFields::toVariantMap(basic);
    EXPECT_EQ(basicMap.value(QStringLiteral("lotSize")).toInt(), 500);
    // Only lotSize was set, yet the other fields have keys too. A key in the map therefore does
    // not tell that the field was set.
    EXPECT_TRUE(basicMap.contains(QStringLiteral("TurnOverRatio")));
    EXPECT_EQ(basicMap.size(), HqBasicDataVo::descriptor()->field_count());
}

// The corporate-event messages carry on the wire exactly the catalogue's fields; what the chart
// adds to them (a notice's security, a report's currency, a split's type) is kept beside them.
TEST(MessageFields, CorporateEventMessagesHoldOnlyTheirWireFields)
{
    struct Case
    {
        const google::protobuf::Descriptor *message;
        std::vector<std::pair<int, const char *>> fields;
    };
    const Case cases[] = {
        {BulletinDataVo::descriptor(), {{1, "id"}, {2, "date"}, {3, "headLine"}, {4, "detailUrl"}}},
        {FinreportDataVo::descriptor(), {{1, "date"}, {2, "eps"}, {3, "totalRevenue"}, {4, "netProfitGrowthRatio"}}},
        {DividendDataVo::descriptor(), {{1, "date"}, {2, "message"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message->name());
        // The loop below looks only at the listed fields, so this count is what catches an
        // additional one. The cast avoids comparing signed with unsigned.
        ASSERT_EQ(c.message->field_count(), int(c.fields.size()));
        for (const auto &[number, name] : c.fields) {
            const google::protobuf::FieldDescriptor *field = c.message->FindFieldByNumber(number);
            ASSERT_NE(field, nullptr) << number;
            EXPECT_EQ(field->name(), name);
            // Figures such as eps and totalRevenue travel as text too, so a reader has to convert
            // them itself.
            EXPECT_EQ(field->type(), google::protobuf::FieldDescriptor::TYPE_STRING);
            EXPECT_FALSE(field->is_repeated());
        }
    }
}
