// The fast trade window's positions: every number at the width of the widest value of the
// market's kind, the name and code the rest; too narrow, the name keeps its least width.
#include "app/dialogs/QVFastDealPositionsView.h"
#include "ui/grid/QVNumberColumns.h"

#include <QApplication>

#include <gtest/gtest.h>

TEST(FastDealPositionsNumbers, FastTradePositionsGiveEveryNumberItsWidestWidth)
{
    QFont font = QApplication::font();
    font.setPointSizeF(10.5);
    const QStringList kinds{"entrustAmount", "businessAmount", "entrustPrice", "businessPrice", "businessBalance",
                            "businessBalance"};
    for (int tradeType : {0, 1, 2}) {
        QVFastDealPositionsView view(tradeType);
        // Wide: every number whole in its cell (4 points apart), the name the rest.
        const QList<int> wide = view.columnWidths(900);
        ASSERT_EQ(wide.size(), 7);
        int sum = 0;
        for (int w : wide)
            sum += w;
        EXPECT_EQ(sum, 900);
        for (int c = 1; c < 7; ++c)
            EXPECT_GE(wide[c] - 4 + 0.5, qv::widestNumberWidth(qv::tradeColumnPatterns(kinds[c - 1], tradeType), font))
                << "market " << tradeType << " column " << c;
        EXPECT_GE(wide[0], 90);
        // Narrow: the name keeps its least width and the numbers share the rest.
        const QList<int> narrow = view.columnWidths(400);
        EXPECT_GE(narrow[0], 90);
        sum = 0;
        for (int w : narrow)
            sum += w;
        EXPECT_EQ(sum, 400);
    }
}
