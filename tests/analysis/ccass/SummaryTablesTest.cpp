// The by-stock holder-type summary tables: every figure is shown whole whatever the panel's
// width, the holder type gives way and ends in "…".
#include "analysis/ccass/QVStockQuerySummarizingInfoTable.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

// Builds rows from plain text and checks where the table puts its columns and rows, and what its
// cells say, at several widths and for three kinds of table. The input holds bare digits and the
// table adds the separators and percent sign, so widths are measured on cellText and not on the
// input. A null share leaves that field unset, for rows with only a count.
QVSummarizingInfoModel summaryRow(const char* name, const char* count, const char* share)
{
    QVSummarizingInfoModel r;
    r.setName(QString::fromUtf8(name));
    r.setHoldingCount(QString::fromLatin1(count));
    if (share)
        r.setHoldingPersent(QString::fromLatin1(share));
    return r;
}

} // namespace

TEST(CcassSummaryTables, FiguresFitTheirColumnsAtEveryWidth)
{
    const QList<QVSummarizingInfoModel> holders = {
        summaryRow("托管人", "4956006334", "43.11"),
        summaryRow("不记名投资者", "1201138068", "10.45"),
        summaryRow("总发行股数", "11495000000", "100.00"),
    };
    const QList<QVSummarizingInfoModel> moved = {
        summaryRow("券商单边交易总股数", "31234567", nullptr),
        summaryRow("市场成交量", "18034567890", nullptr),
    };
    for (int width : {560, 369, 330, 280}) {
        for (quint64 kind : {0u, 2u}) {
            SCOPED_TRACE(testing::Message() << "width " << width << " kind " << kind);
            QVSummarizingInfoTableViewContrller table(kind);
            table.setDataArray(kind == 0 ? holders : moved);
            table.resize(width, 300);
            const QFontMetricsF fm(table.cellFont());
            const auto spans = table.columnSpans();
            ASSERT_EQ(spans.size(), table.columns().size());
            // A span is a left edge and a width: in a table 280 wide the last column must end by
            // 268, with half a unit of tolerance.
            EXPECT_LE(spans.last().first + spans.last().second, width - 12 + 0.5) << "the last column passes the edge";
            // Column 0 is left out because the holder type may be shortened; the other columns
            // must hold their whole text with 8 units to spare.
            for (int c = 1; c < spans.size(); ++c) {
                EXPECT_GE(spans[c].first, spans[c - 1].first + spans[c - 1].second - 0.01);
                for (int r = 0; r < table.dataArray().size(); ++r)
                    EXPECT_LE(fm.horizontalAdvance(table.cellText(c, r)), spans[c].second - 8)
                        << table.cellText(c, r).toStdString() << " is cut";
            }
            EXPECT_GE(spans[0].second, 24) << "the holder type keeps some room";
        }
    }
    QVSummarizingInfoTableViewContrller table(0);
    table.setDataArray(holders);
    // cellText takes the column first, then the row. This count is above 4,294,967,295, so it
    // would not survive a 32-bit integer.
    EXPECT_EQ(table.cellText(1, 0), u"4,956,006,334");
    EXPECT_EQ(table.cellText(2, 2), u"100.00%");
}

TEST(CcassSummaryTables, EveryRowLiesWithinItsTable)
{
    // The holder-type table is 300 points high, the two six-row tables 170.
    const struct {
        quint64 kind;
        int rows;
        int height;
    } kinds[] = {{0, 9, 300}, {1, 6, 170}, {2, 6, 170}};
    for (const auto& k : kinds) {
        QVSummarizingInfoTableViewContrller table(k.kind);
        QList<QVSummarizingInfoModel> rows;
        for (int r = 0; r < k.rows; ++r)
            rows << summaryRow("市场成交量", "18034567890", nullptr);
        table.setDataArray(rows);
        table.resize(360, k.height);
        // With 20 kept for the title, nine rows in 300 can be at most 31.1 high on average, and
        // six rows in 170 at most 25.
        EXPECT_LE(table.rowRect(k.rows - 1).bottom(), k.height) << "kind " << k.kind << ": the last row is cut";
        EXPECT_GE(table.rowRect(0).top(), 20) << "kind " << k.kind << ": room for the title";
    }
}
