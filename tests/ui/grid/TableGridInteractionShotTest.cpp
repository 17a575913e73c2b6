// Pictures of the grid being worked, in both skins, saved as PNG and probed: a column dragged
// over the titles with its drop line, and a quote list sorted by a title click with its arrow.
#include "tests/ui/grid/GridTestSupport.h"
#include "tests/ui/UiTestHelpers.h"

#include "data/security/QVStockModel.h"
#include "ui/grid/QVGridText.h"
#include "data/sort/QVSortMethod.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "ui/grid/QVTableGridTheme.h"

#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace gridtest;

namespace {

// Asks the shared skin manager at every call and keeps nothing, so a colour read after useSkin
// switches is not left over from the skin before. Names have to be Latin-1.
QColor skinColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// The point is rounded to the nearest pixel. QColor built from a pixel value drops its alpha and
// counts as opaque, so a probe can only equal an expected colour that is itself opaque.
QColor at(const QImage& img, QPointF p)
{
    return QColor(img.pixel(p.toPoint()));
}

// Sets the colours the tests probe for from the same skin names they compare with, so a match
// shows the grid painted what it was given. Call it after useSkin, once for each new grid.
void dressInSkin(QVTableGrid& grid)
{
    grid.setSelectedColor(skinColor("kTheme_grid_selected"));
    grid.setBackgroundColor(skinColor("kTheme_kmain_bg"));
    grid.setGridColor(skinColor("kTheme_l_grid"));
    QVTableGridHeaderView* header = grid.columnHeaderView();
    header->setArrowColor(skinColor("kTheme_btnc_sort"));
    header->setGridColor(skinColor("kTheme_f_main"));
    header->setTextColor(skinColor("kTheme_t_main"));
    header->setBgColor(skinColor("kTheme_kmain_bg2"));
}

// A watchlist-like owner that sorts its quotes locally when a title is clicked.
class QuoteList : public CountingSource {
public:
    // Row r of the grid is quotes[r]. Sorting reorders these pointers in place, so rows must equal
    // the size of this list.
    QList<std::shared_ptr<QVStockModel>> quotes;
    // Indexed by column. The same strings fetch a cell's text and serve as sort keys, which is why
    // the key of a clicked title can go straight to the sorter.
    QStringList keys{QStringLiteral("securityCode"), QStringLiteral("name"), QStringLiteral("lastPrice"), QStringLiteral("volume")};
    // Filled in by the test once the fixture has made the columns. The sort callback dereferences
    // it, so it must be set before the first title click.
    std::shared_ptr<QVGridColumnArray> columns;

    QuoteList()
    {
        // The lambda holds this, so a QuoteList must stay where it was built; a copy would go on
        // reading the first object's quotes. Columns 2 and 3, price and volume, are right-aligned.
        value = [this](qint64 c, qint64 r) -> QVariant {
            const QVStockModel& q = *quotes[int(r)];
            qv::GridText t;
            t.text = q.textForKey(keys[int(c)]);
            t.alignment = c >= 2 ? Qt::AlignRight : Qt::AlignLeft;
            return QVariant::fromValue(t);
        };
    }
    void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&, qint64 column) override
    {
        // Only the leading descriptor decides the order. first() needs a list that is not empty,
        // which holds here because each of the four columns is given a descriptor before the
        // clicks.
        const QVSortDescriptor first = grid->sortDescriptors().first();
        QVSortMethod::sortQuoteRows(quotes, first.key(), first.ascending());
        // The clicked column gets priority 0 and the others 1. The pixel counts at the end of the
        // sort test rely on this to find the arrow in one title only.
        for (qint64 c = 0; c < qint64(columns->size()); ++c)
            columns->at(size_t(c))->headerCell()->setSortAscending(first.ascending(), c == column ? 0 : 1);
        grid->reloadVisibleGridData();
    }
};

} // namespace

TEST(TableGridShot, AColumnDraggedOverTheTitlesShowsItsDropLine)
{
    for (int skin : {0, 1}) {
        useSkin(skin);
        // Permits every move, so that draggingUpdated can answer MoveAction.
        struct Mover : CountingSource {
            bool tableGridCanMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64) override { return true; }
        } source;
        source.rows = 12;
        GridFixture f(source, 8, QSize(560, 320), 64);
        QVTableGrid& grid = *f.grid;
        dressInSkin(grid);
        grid.setSelectedRowIndexes({3});
        grid.setSelectedColumnIndexes({2});
        QMimeData data;
        data.setData(QVTableGrid::kColumnDataType, QVTableGrid::encodeIndexes({2}));
        // Ten units into column 5 is close to its left edge, so the drop position is the gap
        // between columns 4 and 5.
        const QRectF target = grid.gridGeometry().rectOfColumn(5);
        ASSERT_EQ(grid.draggingUpdated(&data, QPointF(target.x() + 10, 60), &grid), Qt::MoveAction);
        const QImage img = f.shot();
        const QString name = QStringLiteral("table_grid_column_drag_skin%1.png").arg(skin);
        ASSERT_TRUE(img.save(uitest::shotPath(name))) << name.toStdString();

        // The line stands at column 5's left edge, from the top of the cells to the bottom.
        const QColor mark = qv::gridThemeColor(qv::GridThemeRole::DropMark);
        const double lineX = grid.rectOfColumn(5).x() - 1;
        for (qint64 row : {0, 5, 11})
            EXPECT_EQ(at(img, QPointF(lineX, grid.rectOfRow(row).center().y())), mark) << "skin " << skin << " row " << row;
        // The left edge of column 4 is the neighbouring gap, where a second or misplaced line
        // would show.
        EXPECT_NE(at(img, QPointF(grid.rectOfColumn(4).x() - 1, grid.rectOfRow(5).center().y())), mark) << "one line only";
        // Column 2 is the selected column, yet the cell probed is in column 6: the selected row is
        // filled across its width. The offset of 3 keeps clear of the grid lines.
        EXPECT_EQ(at(img, grid.frameOfCellAtColumn(6, 3).topLeft() + QPointF(3, 3)), skinColor("kTheme_grid_selected"));
        EXPECT_EQ(at(img, QPointF(grid.headerRectOfColumn(2).x() + 3, 3)), at(img, QPointF(grid.headerRectOfColumn(6).x() + 3, 3)))
            << "the dragged title stays in place until the drop";

        grid.draggingExited();
        const QImage after = f.shot();
        EXPECT_NE(at(after, QPointF(lineX, grid.rectOfRow(5).center().y())), mark) << "gone when the drag leaves";
    }
}

TEST(TableGridShot, AQuoteListSortedByATitleClickShowsItsArrow)
{
    for (int skin : {0, 1}) {
        useSkin(skin);
        QuoteList source;
        for (int i = 0; i < 40; ++i) {
            auto q = std::make_shared<QVStockModel>();
            // % binds like * and before +, so i = 1 gives 700 + 37, padded to 00737. 37 and 91
            // share no factor, so the 40 codes all differ.
            q->setValueForKey(QStringLiteral("%1").arg(700 + i * 37 % 91, 5, 10, QLatin1Char('0')), QStringLiteral("securityCode"));
            q->setValueForKey(QStringLiteral("Security %1").arg(i), QStringLiteral("name"));
            // Every seventh quote has no price. The others start at 5.25 or more, for example
            // 18.25 for i = 1 (53 / 4 + 5), so a missing price read as 0 belongs below them all.
            q->setLastPrice(i % 7 == 0 ? QStringLiteral("--") : QString::number(5.0 + (i * 53 % 97) / 4.0, 'f', 2));
            q->setVolume(QString::number(1000 + i * 13));
            source.quotes << q;
        }
        source.rows = source.quotes.size();
        GridFixture f(source, 4, QSize(480, 360), 110);
        source.columns = f.columns;
        QVTableGrid& grid = *f.grid;
        dressInSkin(grid);
        for (int c = 0; c < 4; ++c)
            f.columns->at(size_t(c))->setSortDescriptor(QVSortDescriptor(source.keys[c], true));

        // Two clicks on the price title: ascending, then descending.
        QVTableGridHeaderView* header = grid.columnHeaderView();
        const QPoint title = header->mapFrom(&grid, grid.headerRectOfColumn(2).center().toPoint());
        QTest::mouseClick(header, Qt::LeftButton, {}, title);
        QTest::mouseClick(header, Qt::LeftButton, {}, title + QPoint(0, 1));
        ASSERT_FALSE(grid.sortDescriptors().first().ascending());
        // Starts above any price made here, so the first comparison passes.
        double previous = 1e9;
        for (const auto& q : source.quotes) {
            const double price = q->lastPrice() == QLatin1String("--") ? 0.0 : q->lastPrice().toDouble();
            EXPECT_LE(price, previous) << "descending";
            previous = price;
        }
        const QImage img = f.shot();
        const QString name = QStringLiteral("table_grid_sorted_skin%1.png").arg(skin);
        ASSERT_TRUE(img.save(uitest::shotPath(name))) << name.toStdString();

        // The arrow in the sorted title only.
        const QColor arrow = skinColor("kTheme_btnc_sort");
        // Counts exact matches of the arrow colour inside one title. The inset leaves out the
        // title's borders, and QRect's right and bottom are inclusive, hence <= in both loops.
        const auto arrowPixels = [&](qint64 column) {
            const QRect r = grid.headerRectOfColumn(column).toAlignedRect().adjusted(1, 1, -2, -2);
            int n = 0;
            for (int x = r.left(); x <= r.right(); ++x)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    n += at(img, QPointF(x, y)) == arrow;
            return n;
        };
        EXPECT_GE(arrowPixels(2), 10) << "skin " << skin;
        EXPECT_EQ(arrowPixels(1), 0);
        EXPECT_EQ(arrowPixels(3), 0);
    }
}
