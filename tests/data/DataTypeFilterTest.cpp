/*
 * Checks that a textual dataType condition is parsed into a filter that keeps its values apart
 * from its SQL and can also test a type in memory, and that other text yields no filter.
 */
#include "data/storage/DataTypeFilter.h"

#include <gtest/gtest.h>

using qv::DataTypeFilter;

TEST(DataTypeFilterTest, ConditionTextIsReadIntoBoundValuesOrRefused)
{
    const auto futures = DataTypeFilter::fromConditionText(
        QStringLiteral("(dataType between '21000' and '22000') or (dataType between '10009' and '10015') or "
                       "(dataType between '10017' and '11000') or (dataType between '40001' and '41000')"));
    ASSERT_TRUE(futures.has_value());
    EXPECT_EQ(*futures, DataTypeFilter::futuresSupportedTrade());
    // Four ranges with two bounds each give 4 x 2 = 8 bound values.
    EXPECT_EQ(futures->bindings().size(), 8);
    EXPECT_FALSE(futures->sql().contains(QStringLiteral("21000")));

    const auto cond = DataTypeFilter::fromConditionText(
        QStringLiteral("(dataType between '10000' and '10005') or dataType = '10016' or "
                       "(dataType between '30000' and '30002')"));
    ASSERT_TRUE(cond.has_value());
    EXPECT_TRUE(cond->matches(QStringLiteral("10016")));
    // 30001 is named nowhere in the text; it matches by lying between 30000 and 30002.
    EXPECT_TRUE(cond->matches(QStringLiteral("30001")));
    EXPECT_FALSE(cond->matches(QStringLiteral("20000")));

    // A valid first comparison does not save the text: whatever follows it must fit too, and empty
    // text is refused as well.
    for (const char* bad : {"1=1", "dataType = '1' or 1=1", "dataType = '10000'); DROP TABLE x; --", ""})
        EXPECT_FALSE(DataTypeFilter::fromConditionText(QString::fromUtf8(bad)).has_value()) << bad;
}
