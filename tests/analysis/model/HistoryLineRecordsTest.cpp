// A history line's copy carries every field a chart or legend reads (and only those), sharing
// the point lists and colours with its source.
#include "analysis/model/ccass/QVHistoryStockItemModel.h"

#include <gtest/gtest.h>

TEST(HistoryLineRecords, ACopyCarriesTheChartFieldsAndSharesThePoints)
{
    // The paired fields get different values, such as 4.1 against 2.9 and 512.5 against 301.25, so
    // a copy that swaps the two ends of a range fails below.
    QVHistoryStockItemModel line;
    line.setCode(QStringLiteral("00700"));
    line.setName(QStringLiteral("腾讯控股"));
    line.setHoldingPercent(QStringLiteral("3.2"));
    line.setHoldingPercentShow(QStringLiteral("3.2%"));
    line.setMaxHoldingPercent(QStringLiteral("4.1"));
    line.setMinHoldingPercent(QStringLiteral("2.9"));
    line.setStartTradeDate(QStringLiteral("2024-05-11"));
    line.setEndTradeDate(QStringLiteral("2025-05-09"));
    line.setRankIndex(2);
    line.setShowColor(QColor(0xFF, 0x96, 0x26));
    line.setBorderColor(QColor(0x11, 0x22, 0x33));
    line.setSelect(true);
    line.setSquare(true);
    line.setMaxPrice(512.5);
    line.setMinPrice(301.25);
    // One default-built element is enough, because the check on this list compares pointers and
    // does not look at its contents.
    line.setDataArray(std::make_shared<QList<QVHistoryStockLineChartModel>>(1));
    line.setPointArray(std::make_shared<QList<QPointF>>(QList<QPointF>{{1, 2}}));

    const QVHistoryStockItemModel c = line.copy();
    EXPECT_EQ(c.code(), u"00700");
    EXPECT_EQ(c.name(), u"腾讯控股");
    EXPECT_EQ(c.holdingPercent(), u"3.2");
    EXPECT_EQ(c.holdingPercentShow(), u"3.2%");
    EXPECT_EQ(c.maxHoldingPercent(), u"4.1");
    EXPECT_EQ(c.minHoldingPercent(), u"2.9");
    EXPECT_EQ(c.startTradeDate(), u"2024-05-11");
    EXPECT_EQ(c.endTradeDate(), u"2025-05-09");
    EXPECT_EQ(c.rankIndex(), 2);
    EXPECT_EQ(c.showColor(), QColor(0xFF, 0x96, 0x26));
    EXPECT_EQ(c.borderColor(), QColor(0x11, 0x22, 0x33));
    EXPECT_TRUE(c.isSelect());
    EXPECT_TRUE(c.isSquare());
    EXPECT_DOUBLE_EQ(c.maxPrice(), 512.5);
    EXPECT_DOUBLE_EQ(c.minPrice(), 301.25);
    // Equality of shared pointers compares addresses, so a deep copy holding equal elements would
    // fail here.
    EXPECT_EQ(c.dataArray(), line.dataArray()) << "the same point list";
    EXPECT_EQ(c.pointArray(), line.pointArray()) << "the same screen points";
    // The append goes through the source after the copy was made. The list grows from one point to
    // two, and the copy reads 2 only because both hold the same list.
    line.pointArray()->append(QPointF(3, 4));
    EXPECT_EQ(c.pointArray()->size(), 2);
}
