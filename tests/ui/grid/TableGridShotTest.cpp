// A market-list-sized grid in both skins, saved as PNG and probed: 10,000 rows, three frozen
// columns scrolled over, a hover line and blinking cells; and a grid without owner colours,
// which takes the skin's.
#include "tests/ui/grid/GridTestSupport.h"
#include "tests/ui/UiTestHelpers.h"

#include "ui/grid/QVGridText.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "ui/grid/QVTableGridTheme.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace gridtest;

namespace {

QColor skinColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

QColor at(const QImage& img, QPointF p)
{
    return QColor(img.pixel(p.toPoint()));
}

} // namespace

TEST(TableGridShot, MarketListInBothSkins)
{
    for (int skin : {0, 1}) {
        useSkin(skin);
        CountingSource source;
        source.rows = 10000;
        source.frozen = 3;
        source.value = [](qint64 c, qint64 r) -> QVariant {
            if (c == 0)
                return QStringLiteral("%1").arg(r, 5, 10, QLatin1Char('0'));
            if (c == 1)
                return QStringLiteral("Security %1").arg(r);
            qv::GridText t;
            t.text = QString::number(10.0 + (r * 7 + c) % 113 * 0.05, 'f', 2);
            t.color = (r + c) % 2 ? skinColor("kTheme_main_rise") : skinColor("kTheme_main_fall");
            t.alignment = Qt::AlignRight;
            return QVariant::fromValue(t);
        };
        source.background = [](qint64, qint64 r) { return r % 2 ? skinColor("kTheme_grid_item_ex") : QColor(); };
        source.blink[{8, 5003}] = skinColor("kTheme_main_rise");
        source.blink[{1, 5004}] = skinColor("kTheme_main_fall");
        GridFixture f(source, 14, QSize(900, 500), 80);
        QVTableGrid& grid = *f.grid;
        grid.setHoverStateType(1);
        grid.setAllowHoverState(true);
        grid.setHoverColor(skinColor("kTheme_grid_bottomline"));
        grid.setSelectedColor(skinColor("kTheme_grid_selected"));
        grid.setBackgroundColor(skinColor("kTheme_kmain_bg"));
        grid.setGridColor(skinColor("kTheme_l_grid"));
        QVTableGridHeaderView* header = grid.columnHeaderView();
        header->setArrowColor(skinColor("kTheme_btnc_sort"));
        header->setGridColor(skinColor("kTheme_f_main"));
        header->setTextColor(skinColor("kTheme_t_main"));
        header->setBgColor(skinColor("kTheme_kmain_bg2"));
        f.columns->at(8)->headerCell()->setSortAscending(false, 0);

        grid.scrollRowToVisibleCenter(5000);
        grid.setContentOffset(QPoint(200, grid.contentOffset().y()));
        grid.setSelectedRowIndexes({5001});
        QApplication::processEvents();
        const QRectF hoverRow = grid.rectOfRow(5006);
        grid.contentView()->updateMouseMovedState(grid.gridToContent(QPointF(600, hoverRow.center().y())));
        const QImage img = f.shot();
        const QString name = QStringLiteral("table_grid_skin%1.png").arg(skin);
        ASSERT_TRUE(img.save(uitest::shotPath(name))) << name.toStdString();

        // Frozen columns at the left edge although scrolled by 200.
        EXPECT_EQ(grid.rectOfColumn(0).x(), 0.0);
        EXPECT_EQ(grid.rectOfColumn(3).x(), 40.0);
        // Blinking cells: a scrolled one (column 8) and a frozen one (column 1).
        const QRectF blinkScrolled = grid.frameOfCellAtColumn(8, 5003);
        EXPECT_EQ(at(img, blinkScrolled.topLeft() + QPointF(3, 3)), skinColor("kTheme_main_rise")) << "skin " << skin;
        const QRectF blinkFrozen = grid.frameOfCellAtColumn(1, 5004);
        EXPECT_EQ(at(img, blinkFrozen.topLeft() + QPointF(3, 3)), skinColor("kTheme_main_fall")) << "skin " << skin;
        // Selected row, alternate row, plain row.
        EXPECT_EQ(at(img, grid.frameOfCellAtColumn(6, 5001).topLeft() + QPointF(3, 3)), skinColor("kTheme_grid_selected"));
        EXPECT_EQ(at(img, grid.frameOfCellAtColumn(6, 5003).topLeft() + QPointF(3, 3)), skinColor("kTheme_grid_item_ex"));
        EXPECT_EQ(at(img, grid.frameOfCellAtColumn(6, 5002).topLeft() + QPointF(3, 3)), skinColor("kTheme_kmain_bg"));
        // The hover line under row 5006, across frozen and scrolled columns.
        EXPECT_EQ(at(img, QPointF(20, hoverRow.bottom() - 1)), skinColor("kTheme_grid_bottomline"));
        EXPECT_EQ(at(img, QPointF(700, hoverRow.bottom() - 1)), skinColor("kTheme_grid_bottomline"));
        // Title strip: its background, and the sort arrow of column 8.
        EXPECT_EQ(at(img, QPointF(grid.headerRectOfColumn(5).x() + 4, 12)), skinColor("kTheme_kmain_bg2"));
        const QRectF sorted = grid.headerRectOfColumn(8);
        EXPECT_EQ(at(img, QPointF(sorted.right() - 10.5, 12.5)), skinColor("kTheme_btnc_sort"));
        // Text drawn in the rise or fall colour somewhere in a price cell.
        const QRectF price = grid.frameOfCellAtColumn(7, 5002);
        bool coloured = false;
        for (int x = int(price.left()) + 2; x < int(price.right()) - 2 && !coloured; ++x)
            for (int y = int(price.top()) + 4; y < int(price.bottom()) - 4 && !coloured; ++y) {
                const QColor c = at(img, QPointF(x, y));
                coloured = c != skinColor("kTheme_kmain_bg") && c.saturation() > 80;
            }
        EXPECT_TRUE(coloured) << "skin " << skin;
    }
}

TEST(TableGridShot, WithoutOwnerColoursTheGridTakesTheSkins)
{
    for (int skin : {0, 1}) {
        useSkin(skin);
        CountingSource source;
        source.rows = 3;
        QVTableGrid grid;
        grid.setGridColumns(makeColumns(3));
        grid.setDataSource(&source);
        grid.setAllowHoverState(true);
        grid.resize(300, 200);
        grid.show();
        grid.reloadData();
        grid.setSelectedRowIndexes({1});
        grid.contentView()->updateMouseMovedState(grid.gridGeometry().frameOfCell(0, 2).center());
        grid.setHoverStateType(1);
        const QImage img = grid.grab().toImage();
        const QRectF plain = grid.frameOfCellAtColumn(2, 0);
        EXPECT_EQ(at(img, plain.topLeft() + QPointF(3, 3)), skinColor("kTheme_kmain_bg")) << "skin " << skin;
        EXPECT_EQ(at(img, QPointF(plain.right() - 1, plain.center().y())), skinColor("kTheme_l_grid"));
        EXPECT_EQ(at(img, grid.frameOfCellAtColumn(2, 1).topLeft() + QPointF(3, 3)), skinColor("kTheme_grid_selected"));
        EXPECT_EQ(at(img, QPointF(30, grid.rectOfRow(2).bottom() - 1)), skinColor("kTheme_grid_bottomline"));
        EXPECT_EQ(at(img, QPointF(30, 12)), skinColor("kTheme_kmain_bg2"));
        // Fillers below the rows in the skin's background as well.
        EXPECT_EQ(at(img, grid.frameOfCellAtColumn(0, 0).topLeft() + QPointF(3, 24 * 5 + 3)), skinColor("kTheme_kmain_bg"));
    }
}

TEST(TableGridShot, TitlesFollowASkinSwitchWhileTheGridIsShown)
{
    // The lists leave their titles' colours to the skin: a switch while a list is shown must
    // repaint the title strip (background, lines and text) in the new skin's colours.
    useSkin(0);
    CountingSource source;
    source.rows = 3;
    QVTableGrid grid;
    grid.setGridColumns(makeColumns(3));
    grid.setDataSource(&source);
    grid.resize(300, 200);
    grid.show();
    grid.reloadData();
    const QPointF inTitle(30, 12);
    const QPointF titleLine(grid.headerRectOfColumn(0).right() - 1, 12);
    EXPECT_EQ(at(grid.grab().toImage(), inTitle), skinColor("kTheme_kmain_bg2"));
    // Counts the paints of the title strip and the cells.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } titlePaints, cellPaints;
    grid.columnHeaderView()->installEventFilter(&titlePaints);
    grid.contentView()->installEventFilter(&cellPaints);
    for (int skin : {1, 0}) {
        QCoreApplication::processEvents();
        titlePaints.paints = cellPaints.paints = 0;
        useSkin(skin);
        QTRY_VERIFY2(titlePaints.paints > 0 && cellPaints.paints > 0, "a switch repaints the shown grid");
        const QImage img = grid.grab().toImage();
        EXPECT_EQ(at(img, inTitle), skinColor("kTheme_kmain_bg2")) << "skin " << skin;
        EXPECT_EQ(at(img, titleLine), skinColor("kTheme_f_main")) << "skin " << skin;
        EXPECT_EQ(at(img, grid.frameOfCellAtColumn(2, 0).topLeft() + QPointF(3, 3)), skinColor("kTheme_kmain_bg")) << "skin " << skin;
    }
    // A colour a screen set on a title stays whatever the skin.
    (*grid.gridColumns())[0]->headerCell()->setBgColor(QColor(0x12, 0x34, 0x56));
    useSkin(1);
    grid.reloadVisibleGridData();
    EXPECT_EQ(at(grid.grab().toImage(), inTitle), QColor(0x12, 0x34, 0x56));
    useSkin(0);
}
