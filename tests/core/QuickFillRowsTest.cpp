// The quantity of the system quick-fill rows, shared by the order ticket and the condition form.
#include "core/common/CommonTools.h"

#include <gtest/gtest.h>

TEST(QuickFillRows, OneLotAllHalfAndAThirdInWholeLots)
{
    struct Case {
        double quantity;
        int row;
        qint64 lot;
        const char* expected;
    };
    const Case cases[] = {
        {1000, 0, 100, "100"}, {1000, 1, 100, "1000"}, {1000, 2, 100, "500"}, {1000, 3, 100, "300"},
        {150, 2, 100, "0"},    {50, 3, 100, "17"},     {1234.6, 1, 100, "1235"},
        {1000, 2, 0, "0"},     {1000, 4, 100, "0"},    {1000, -1, 100, "0"},
        // A lot of one: plain halves and thirds, rounded down.
        {7, 2, 1, "3"},        {7, 3, 1, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonTools::screenSystemPositions(c.quantity, c.row, c.lot), QLatin1String(c.expected))
            << c.quantity << " row " << c.row << " lot " << c.lot;
}
