// A level's word and number in the ticket's book stand clear of the price beside them in every
// language: "Sell5" and "--" do not meet.
#include "trade/ticket/QVFiveLevelCell.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

TEST(TicketBookLabel, LeavesAGapBeforeThePrice)
{
    struct Case {
        const char* label;
        double points; // the size the word keeps; 0 where it may be drawn smaller
    } const cases[] = {
        {"卖5", 12}, {"买1", 12}, {"賣5", 12}, {"Sell5", 0}, {"Buy1", 0}, {"Sell1", 0},
    };
    QVFiveLevelCell cell;
    cell.resize(220, 21);
    for (const Case& c : cases) {
        const QString label = QString::fromUtf8(c.label);
        cell.setTexts(label, QStringLiteral("--"), QStringLiteral("--"));
        const QFont f = QVFiveLevelCell::labelFont(label, cell.font());
        // The word is drawn from 6 points in; the price's text starts at its column's left edge.
        // Two points lie between them, as beside the Chinese word at its full size.
        const int end = 6 + QFontMetrics(f).horizontalAdvance(label);
        EXPECT_GE(cell.priceRect().left() - end, 2) << c.label << " at " << qv::fontPixels(f);
        EXPECT_GE(qv::fontPixels(f), 8) << c.label;
        if (c.points > 0) {
            EXPECT_EQ(qv::fontPixels(f), c.points) << c.label;
            EXPECT_EQ(cell.priceRect().left(), 34) << c.label << ": the Chinese book keeps its columns";
        }
    }
}
