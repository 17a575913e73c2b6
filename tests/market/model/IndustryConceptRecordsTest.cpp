// The board card's rules without widgets: market table and title, the saved record written and
// read back, and the checks that drop a saved level.
#include "market/model/QVIndustryConceptRecords.h"

#include <gtest/gtest.h>

namespace ic = qv::industryconcept;

// The table pairs each known market and board kind with its list type and title, and the checks
// after it cover values outside the table: market 3 has no entry, and market 5 still yields a
// title, with its market part left empty.
TEST(IndustryConceptRecords, MarketTableAndTitles)
{
    struct Case {
        qint64 market;
        bool industry;
        qint64 listType;
        const char* title;
    };
    const Case cases[] = {{0, true, 1010, "港股 行业"}, {0, false, 1011, "港股 概念"}, {1, true, 3008, "A股 行业"},
                          {1, false, 3009, "A股 概念"}, {2, true, 2012, "美股 行业"}, {2, false, 2013, "美股 概念"}};
    for (const Case& c : cases) {
        const auto entry = ic::marketEntry(c.market, c.industry);
        // The entry is optional and is dereferenced on the next line, so a missing one has to end
        // the test here.
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->listType, c.listType);
        EXPECT_EQ(ic::cardTitle(c.market, c.industry, QString()), QString::fromUtf8(c.title));
    }
    EXPECT_FALSE(ic::marketEntry(3, true));
    EXPECT_EQ(ic::cardTitle(5, false, QString()), QStringLiteral(" 概念")) << "an unknown market has no market text";
    // With a board code the title puts the code before the market and drops the kind: "BK0001" in
    // market 1 gives "BK0001-A股", without 行业.
    EXPECT_EQ(ic::cardTitle(1, true, QStringLiteral("BK0001")), QStringLiteral("BK0001-A股"));
    EXPECT_EQ(ic::tradeMarketOf(0), 0);
    EXPECT_EQ(ic::tradeMarketOf(1), 1);
    EXPECT_EQ(ic::tradeMarketOf(2), 2);
    // An unlisted market falls back to 0, the same value market 0 has.
    EXPECT_EQ(ic::tradeMarketOf(7), 0);
}

TEST(IndustryConceptRecords, StoredFormWritesOrderNumAndSixDecimalsAndReadsThemBack)
{
    // The identifier "num" is stored under the name "orderNum", while the other identifiers keep
    // theirs. A width of 120.5 becomes the text "120.500000".
    const ic::ColumnRecords first = {{"num", 40}, {"name", 120.5}, {"highAndLowLimited", 86.25}};
    const ic::ColumnRecords second = {{"num", 40}, {"securityCode", 90}};
    const QVariantMap open = ic::storedForm(true, first, second, QStringLiteral("BK1001.HK"));
    EXPECT_EQ(open.value("tabIndex").toString(), "1");
    EXPECT_EQ(open.value("code").toString(), "BK1001.HK");
    EXPECT_EQ(open.value("extraInfo").toString(), "orderNum,name,highAndLowLimited");
    EXPECT_EQ(open.value("cloumWidth").toString(), "40.000000,120.500000,86.250000");
    EXPECT_EQ(open.value("extraInfo1").toString(), "orderNum,securityCode");
    EXPECT_EQ(open.value("cloumWidth1").toString(), "40.000000,90.000000");
    // The size pins the whole key set: one more key written to the record would fail here even if
    // the six texts above were right.
    EXPECT_EQ(open.size(), 6);

    const ic::SavedLevel back = ic::savedLevel(open, false);
    // Passing false reads the first level's pair of keys, and "orderNum" comes back as "num".
    // Without that reverse step the rebuilt columns would not equal the ones stored.
    EXPECT_EQ(back.identifiers, QStringList({"num", "name", "highAndLowLimited"}));
    EXPECT_EQ(ic::convertDataToColumns(back.identifiers, back.widths), first);
    const QVariantList json = ic::convertDataToJson(QStringList{"orderNum", "name"}, QStringList{"40.000000", "9"});
    ASSERT_EQ(json.size(), 2);
    EXPECT_EQ(json.at(0).toMap().value("identifier").toString(), "num");
    // Widths pass through as the stored text, so "40.000000" is neither parsed nor shortened.
    EXPECT_EQ(json.at(0).toMap().value("currentWidth").toString(), "40.000000");
    EXPECT_TRUE(ic::savedBoardOpen(open));

    // No board code, or no second-level columns: the second level and the code are empty.
    for (const auto& [columns, code] : {std::pair{second, QString()}, std::pair{ic::ColumnRecords{}, QString("X.HK")}}) {
        // The first pair has second-level columns but no board code, the second a code but no
        // columns. Either gap must empty all three second-level texts, so a half-filled second
        // level is never written.
        const QVariantMap closed = ic::storedForm(false, first, columns, code);
        EXPECT_EQ(closed.value("tabIndex").toString(), "0");
        EXPECT_EQ(closed.value("code").toString(), "");
        EXPECT_EQ(closed.value("extraInfo1").toString(), "");
        EXPECT_EQ(closed.value("cloumWidth1").toString(), "");
        EXPECT_FALSE(ic::savedBoardOpen(closed));
    }
    // No first-level columns: both its keys are empty texts, not a lone ",".
    const QVariantMap none = ic::storedForm(false, {}, {}, {});
    EXPECT_EQ(none.value("extraInfo").toString(), "");
    EXPECT_EQ(none.value("cloumWidth").toString(), "");
    // An empty text has to read back as no identifiers. A plain split of "" at the comma would
    // give a list holding one empty name.
    EXPECT_TRUE(ic::savedLevel(none, false).identifiers.isEmpty());
}

TEST(IndustryConceptRecords, ASavedLevelIsDroppedWhenItNoLongerFits)
{
    const ic::SavedLevel three{{"num", "name", "price"}, {"1", "2", "3"}};
    EXPECT_TRUE(ic::levelUsable(three, 3));
    EXPECT_FALSE(ic::levelUsable(three, 4)) << "the default set changed its length";
    EXPECT_FALSE(ic::levelUsable({{"num", "name", "price"}, {"1", "2"}}, 3)) << "widths and names differ in count";
    // Both counts equal the expected 0 here, yet a level without columns is still unusable.
    EXPECT_FALSE(ic::levelUsable({{}, {}}, 0));
    EXPECT_FALSE(ic::levelUsable(three, 3, QString())) << "a constituent level needs its board";
    EXPECT_FALSE(ic::hasSavedLayout({}));
    EXPECT_FALSE(ic::hasSavedLayout({{"tabIndex", "0"}, {"code", ""}})) << "the module's preset keys only";
    // The presence of the column key decides, not its content: an empty "extraInfo" counts as a
    // saved layout, and whether its level can be used is left to levelUsable.
    EXPECT_TRUE(ic::hasSavedLayout({{"extraInfo", ""}}));
}
