// The grid's cells and header cell: text layout and its cache, the name cell's icons, the image
// and button cells, the header cell's title, arrow and colour rules.
#include "tests/ui/grid/GridTestSupport.h"

#include "ui/grid/QVButtonActionCell.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVTableGridActionCell.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "ui/grid/QVTableGridImageCell.h"
#include "ui/grid/QVTableGridTheme.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

using namespace gridtest;

namespace {

// A new QImage has undefined contents. Filling it with black gives pixels the cell did not paint a
// known colour, distinct from the white backgrounds used in the tests.
QImage canvas(int w = 200, int h = 40)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    return img;
}

// QRect's right() and bottom() are the last column and row inside the rectangle, hence the <= in
// both loops. The area must lie within the image. An empty area yields false, so a check that
// expects false needs a real area to mean anything.
bool anyPixelOf(const QImage& img, const QRect& area, const std::function<bool(QColor)>& test)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(QColor(img.pixel(x, y))))
                return true;
    return false;
}

} // namespace

TEST(TableGridCell, DrawsBackgroundRightAndBottomLinesAndNothingElseWhenEmpty)
{
    useSkin(0);
    QVTableGridCell cell;
    QImage img = canvas();
    {
        // The inner block ends the painter before the image is read. The frame covers columns 10
        // to 109 and rows 5 to 28, which puts the right line at x 109 and the bottom line at y 28.
        QPainter p(&img);
        cell.drawWithFrame(p, QRectF(10, 5, 100, 24), nullptr, QColor(Qt::white), QColor(Qt::red));
    }
    EXPECT_EQ(QColor(img.pixel(50, 15)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(109, 15)), QColor(Qt::red)) << "right line";
    EXPECT_EQ(QColor(img.pixel(50, 28)), QColor(Qt::red)) << "bottom line";
    EXPECT_EQ(QColor(img.pixel(10, 15)), QColor(Qt::white)) << "no left line";
    // The area spans columns 11 to 107 and rows 6 to 26, clear of both lines, so any pixel that is
    // not white would be stray drawing.
    EXPECT_FALSE(anyPixelOf(img, QRect(11, 6, 97, 21), [](QColor c) { return c != QColor(Qt::white); }));

    // An invalid colour keeps the one the cell has.
    {
        QPainter p(&img);
        cell.drawWithFrame(p, QRectF(10, 5, 100, 24), nullptr, QColor(), QColor());
    }
    EXPECT_EQ(QColor(img.pixel(109, 15)), QColor(Qt::red));
}

TEST(TableGridCell, TextIsInsetByTheMarginAndMeasuredOncePerLength)
{
    useSkin(0);
    QVTableGridCell cell;
    cell.setObjectValue(QStringLiteral("600519"));
    const QRectF frame(10.5, 0, 100, 24);
    // The default margin is 8 on each side: 10.5 + 8 = 18.5 is cut to 18, and 100 - 16 leaves 84.
    // With the margin set to 5 the same steps give 15 and 90, so setRightMargin moves the left
    // inset as well.
    QRectF r = cell.textRectForFrame(frame);
    EXPECT_EQ(r.x(), 18.0) << "8 points, cut toward zero";
    EXPECT_EQ(r.width(), 84.0);
    cell.setRightMargin(5);
    r = cell.textRectForFrame(frame);
    EXPECT_EQ(r.x(), 15.0);
    EXPECT_EQ(r.width(), 90.0);

    // Asking for the text rectangle has already measured the text, and the second call with
    // another margin added no entry. Later entries depend on the number of characters: "000001"
    // reuses the entry for six, "00700" adds one for five.
    EXPECT_EQ(cell.textSizeCacheCount(), 1);
    cell.setObjectValue(QStringLiteral("000001"));
    cell.cachedTextHeight();
    EXPECT_EQ(cell.textSizeCacheCount(), 1) << "same length shares the measurement";
    cell.setObjectValue(QStringLiteral("00700"));
    cell.cachedTextHeight();
    EXPECT_EQ(cell.textSizeCacheCount(), 2);

    // Values: nil draws empty; numbers and styled texts show their text.
    cell.setObjectValue(QVariant());
    EXPECT_EQ(cell.stringValue(), QString());
    cell.setObjectValue(12.5);
    EXPECT_EQ(cell.stringValue(), QStringLiteral("12.5"));
    cell.setObjectValue(QVariant::fromValue(qv::GridText{QStringLiteral("+1.20%"), QColor(Qt::red), std::nullopt, Qt::AlignRight}));
    EXPECT_EQ(cell.stringValue(), QStringLiteral("+1.20%"));
}

TEST(TableGridCell, StyledTextsDrawInTheirColourAndAlignment)
{
    useSkin(0);
    QVTableGridCell cell;
    // Background and lines are drawn white below, so red pixels can only come from the text.
    cell.setObjectValue(QVariant::fromValue(qv::GridText{QStringLiteral("88888"), QColor(255, 0, 0), std::nullopt, Qt::AlignRight}));
    QImage img = canvas(200, 24);
    {
        QPainter p(&img);
        cell.drawWithFrame(p, QRectF(0, 0, 200, 24), nullptr, QColor(Qt::white), QColor(Qt::white));
    }
    // The thresholds leave room for the blended edge pixels of the glyphs, while white fails on
    // its green and blue parts.
    auto reddish = [](QColor c) { return c.red() > 150 && c.green() < 120 && c.blue() < 120; };
    // The area ends at x 191, just short of the 8 point margin at the right edge. Looking for red
    // on the left as well rules out a text that is centred or spread over the cell.
    EXPECT_TRUE(anyPixelOf(img, QRect(140, 2, 52, 20), reddish)) << "right-aligned";
    EXPECT_FALSE(anyPixelOf(img, QRect(0, 0, 100, 24), reddish));
}

TEST(TableGridCell, ActionCellIconsAndNameRectangle)
{
    useSkin(0);
    QVTableGridActionCell cell(QStringLiteral("Tencent"));
    ASSERT_FALSE(cell.warningImage().isNull());
    ASSERT_FALSE(cell.delayImage().isNull());
    ASSERT_FALSE(cell.suspensionImage().isNull());
    const QRectF frame(0, 0, 200, 24);

    // Nothing set but the real-time default: only the name.
    auto l = cell.layoutForFrame(frame, 16);
    // A null rectangle means that the icon is not shown. With none shown, the name runs to 191,
    // which is the width less 1 and the margin of 8.
    EXPECT_TRUE(l.remark.isNull() && l.warning.isNull() && l.status.isNull() && l.delay.isNull());
    EXPECT_EQ(l.name.right(), 200 - 1 - 8.0);

    // All four: the name ends at x + w - 77.
    cell.setStockRemark(true);
    cell.setWarningSign(QStringLiteral("1"));
    cell.setStockStatus(QStringLiteral("1"));
    cell.setIsRealTime(QStringLiteral("0"));
    l = cell.layoutForFrame(frame, 16);
    // The icons are placed from the right edge inward. The remark starts 18 before the edge and
    // each further icon 17 more to the left, a 14 point icon and a gap of 3, giving 182, 165, 148
    // and 131. The name stops 8 before the last one, at 123 = 200 - 77. Vertically, (24 - 14) / 2
    // = 5.
    EXPECT_EQ(l.name.right(), 200 - 77.0);
    EXPECT_EQ(l.remark, QRectF(182, 5, 14, 14));
    EXPECT_EQ(l.warning, QRectF(165, 5, 14, 14));
    EXPECT_EQ(l.status, QRectF(148, 5, 14, 14));
    EXPECT_EQ(l.delay, QRectF(131, 5, 14, 14));

    // The values are texts, and the rules differ by field. The warning hides for empty and "0" and
    // shows for other text such as "x". The delay tag hides for empty and "1" and shows for "0"
    // and also for "2". Among the statuses here only "2" shows no tag.
    struct Case {
        QString warning, status, realTime;
        bool warningShown, statusShown, delayShown;
    } cases[] = {
        {"0", "2", "1", false, false, false},
        {"", "4", "", false, true, false},
        {"1", "9", "0", true, true, true},
        {"x", "5", "2", true, true, true},
        {"0", "8", "1", false, true, false},
    };
    cell.setStockRemark(false);
    for (const auto& c : cases) {
        cell.setWarningSign(c.warning);
        cell.setStockStatus(c.status);
        cell.setIsRealTime(c.realTime);
        l = cell.layoutForFrame(frame, 16);
        EXPECT_EQ(!l.warning.isNull(), c.warningShown) << c.warning.toStdString();
        EXPECT_EQ(!l.status.isNull(), c.statusShown) << c.status.toStdString();
        EXPECT_EQ(!l.delay.isNull(), c.delayShown) << c.realTime.toStdString();
    }

    // Drawn: the delay tag and the status tag show as pixels at their places.
    cell.setWarningSign(QString());
    cell.setStockStatus(QStringLiteral("1"));
    cell.setIsRealTime(QStringLiteral("0"));
    QImage img = canvas(200, 24);
    {
        QPainter p(&img);
        cell.drawWithFrame(p, frame, nullptr, QColor(Qt::white), QColor(Qt::white));
    }
    // The layout is asked for again because the flags have changed since the loop; the rectangles
    // from its last case need not match what was drawn.
    l = cell.layoutForFrame(frame, 16);
    auto notWhite = [](QColor c) { return c != QColor(Qt::white); };
    EXPECT_TRUE(anyPixelOf(img, l.status.toRect(), notWhite));
    EXPECT_TRUE(anyPixelOf(img, l.delay.toRect(), notWhite));
}

TEST(TableGridCell, ActionCellBellFollowsTheSkinUnlessAScreenSetOne)
{
    // A list kept across a skin switch draws the new skin's bell; one a screen gave stays.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(14, 14).toImage(); };
    // The skin manager is shared by all cells, so each test selects its skin first and does not
    // rely on the one left active before it.
    auto& skin = QVSkinThemeManager::shareSkinManager();
    useSkin(0);
    QVTableGridActionCell cell(QStringLiteral("Tencent"));
    // The first skin's picture has to be taken before the switch, because imageForName answers for
    // the skin that is active at the time of the call.
    const QImage white = picture(skin.imageForName(QStringLiteral("QVCommon_icon_bellset")));
    EXPECT_EQ(picture(cell.warningImage()), white);
    useSkin(1);
    const QImage dark = picture(skin.imageForName(QStringLiteral("QVCommon_icon_bellset")));
    // If both skins had the same bell, the next check would pass even for a cell that kept its old
    // picture, so the test stops here in that case.
    ASSERT_NE(dark, white) << "the skins' bells differ";
    EXPECT_EQ(picture(cell.warningImage()), dark);

    QPixmap own(14, 14);
    own.fill(Qt::magenta);
    // From here on the cell has its own picture. The switch back to skin 0 must not replace it,
    // and one magenta pixel in the middle is enough to tell it from a bell.
    cell.setWarningImage(QIcon(own));
    useSkin(0);
    EXPECT_EQ(picture(cell.warningImage()).pixelColor(7, 7), QColor(Qt::magenta));
}

TEST(TableGridCell, ActionCellReportsEveryClickAndStillLetsTheGridReport)
{
    QVTableGridActionCell cell;
    std::vector<qint64> rows;
    // The block runs for a click at (3, 3) although no warning sign is set, so a handler that
    // cares about the icon has to check the position itself. It receives the row, the 7 passed to
    // trackMouse.
    cell.setClickWarningImgBlock([&](qint64 row, QMouseEvent*, const QRectF&) { rows.push_back(row); });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, {});
    // Returning false leaves the click unconsumed, so the grid goes on with its own handling after
    // the block has run.
    EXPECT_FALSE(cell.trackMouse(&press, 1, 7, QRectF(0, 0, 100, 24), nullptr));
    EXPECT_EQ(rows, (std::vector<qint64>{7}));
    EXPECT_TRUE(cell.trackMouseMoved(&press, 1, 7, QRectF(), nullptr));

    QVTableGridCell plain;
    int moved = 0;
    // A move returns true with or without a block, so the block's presence does not alter what the
    // grid is told.
    EXPECT_TRUE(plain.trackMouseMoved(&press, 0, 0, QRectF(), nullptr));
    plain.setGridCellMouseMovedBlock([&](qint64, qint64, QMouseEvent*, const QRectF&) { ++moved; });
    plain.trackMouseMoved(&press, 0, 0, QRectF(), nullptr);
    EXPECT_EQ(moved, 1);
    EXPECT_FALSE(plain.trackMouse(&press, 0, 0, QRectF(), nullptr));
}

TEST(TableGridCell, ImageCellShowsTheDelayIconForDelayedQuotes)
{
    useSkin(0);
    QVTableGridImageCell cell(QStringLiteral("HSBC"));
    // This margin counts only while the icon is shown. Without the icon the text is 120 - 16 = 104
    // wide; with it another 24 go, leaving 80.
    cell.setRightMargin(24);
    ASSERT_FALSE(cell.delayImage().isNull());
    const QRectF frame(0, 0, 120, 24);
    // A null text, an empty text and "1" all count as real time, so a quote whose flag was never
    // filled in shows no delay icon.
    for (const QString& realTime : {QString(), QStringLiteral(""), QStringLiteral("1")}) {
        cell.setIsRealTime(realTime);
        EXPECT_FALSE(cell.showsDelayIcon());
        EXPECT_EQ(cell.imageTextRectForFrame(frame, 16).width(), 120 - 16.0);
    }
    cell.setIsRealTime(QStringLiteral("0"));
    EXPECT_TRUE(cell.showsDelayIcon());
    EXPECT_EQ(cell.imageTextRectForFrame(frame, 16).width(), 120 - 16.0 - 24.0);
    // The icon is 20 points square and sits against the right edge, 120 - 20 = 100, at the top of
    // the cell instead of centred in its height.
    EXPECT_EQ(cell.iconRectForFrame(frame), QRectF(100, 0, 20, 20));
    QImage img = canvas(120, 24);
    {
        QPainter p(&img);
        cell.drawWithFrame(p, frame, nullptr, QColor(Qt::white), QColor(Qt::white));
    }
    EXPECT_TRUE(anyPixelOf(img, QRect(100, 0, 19, 20), [](QColor c) { return c != QColor(Qt::white); }));
}

TEST(TableGridCell, ButtonCellLooksAndClicks)
{
    useSkin(0);
    QVButtonActionCell cell;
    EXPECT_EQ(cell.buttonLook(), QVButtonActionCell::ButtonLook::None);
    cell.setButtonTitle(QStringLiteral("+"));
    EXPECT_EQ(cell.buttonLook(), QVButtonActionCell::ButtonLook::None) << "a title needs attributes";
    // A title button needs both a title and attributes, and no image. Adding an image to those two
    // gives no button at all; the image look returns once the title is cleared, even though the
    // attributes are still set.
    cell.setButtonTitleAttributes({{QStringLiteral("color"), QColor(Qt::blue)}});
    EXPECT_EQ(cell.buttonLook(), QVButtonActionCell::ButtonLook::Title);
    cell.setButtonImage(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVMarket_quotes_add")));
    EXPECT_EQ(cell.buttonLook(), QVButtonActionCell::ButtonLook::None) << "all three set: no button";
    cell.setButtonTitle(QString());
    EXPECT_EQ(cell.buttonLook(), QVButtonActionCell::ButtonLook::Image);

    // An empty button frame never takes a click.
    EXPECT_FALSE(cell.buttonContains(QPointF(0, 0), QRectF(0, 0, 60, 24)));
    // The button frame is relative to the cell's corner. In a cell at (100, 40) the button covers
    // x from 120 and y from 42, so 125 hits, while 119 misses although it is inside the cell.
    cell.setButtonFrame(QRectF(20, 2, 20, 20));
    EXPECT_TRUE(cell.buttonContains(QPointF(125, 50), QRectF(100, 40, 60, 24)));
    EXPECT_FALSE(cell.buttonContains(QPointF(119, 50), QRectF(100, 40, 60, 24)));
}

TEST(TableGridHeaderCell, TitleLayoutLeavesRoomForTheArrowOfTheSortedColumn)
{
    useSkin(0);
    QVTableGridHeaderCell cell;
    cell.setStringValue(QStringLiteral("Last"));
    // The fractional x shows the cut toward zero: 0.7 + 8 = 8.7 becomes 8. The width is 100 - 16 =
    // 84.
    const QRectF frame(0.7, 0, 100, 25);
    QRectF r = cell.titleRectForFrame(frame);
    EXPECT_EQ(r.x(), 8.0);
    EXPECT_EQ(r.width(), 84.0) << "priority 1: w - 16";
    // The second argument is the column's sort priority, and 0 marks the sorted column. Its title
    // gives up 7 points, the width of the arrow, so 84 becomes 77.
    cell.setSortAscending(false, 0);
    r = cell.titleRectForFrame(frame);
    EXPECT_EQ(r.width(), 77.0) << "priority 0: 7 narrower";

    cell.setOrientation(1);
    r = cell.titleRectForFrame(QRectF(0, 0, 100, 25));
    EXPECT_NEAR(r.center().x(), 50, 1.0) << "row headers centre their title";

    // Y grows downward. The arrow is 7 wide, from 86 to 93, and 6 high, from 9.5 to 15.5, which
    // centres it on 12.5 in a strip 25 high. Descending puts the apex at the upper of these two
    // heights.
    const auto up = QVTableGridHeaderCell::sortArrowPoints(QRectF(0, 0, 100, 25), true);
    EXPECT_EQ(up[0], QPointF(89.5, 15.5)); // apex below the middle: points down in the strip
    EXPECT_EQ(up[1], QPointF(93, 9.5));
    EXPECT_EQ(up[2], QPointF(86, 9.5));
    const auto down = QVTableGridHeaderCell::sortArrowPoints(QRectF(0, 0, 100, 25), false);
    EXPECT_EQ(down[0], QPointF(89.5, 9.5));
}

TEST(TableGridHeaderCell, ArrowShowsOnlyForTheSortedColumnWithATitle)
{
    useSkin(0);
    // The cell is passed by reference, so its title, arrow colour and sort state carry over from
    // one drawing to the next.
    auto draw = [](QVTableGridHeaderCell& cell) {
        QImage img(100, 25, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        QPainter p(&img);
        cell.drawWithFrame(p, QRectF(0, 0, 100, 25), nullptr, QColor(Qt::white), QColor(Qt::gray), QColor(Qt::black));
        return img;
    };
    const QColor arrow(0, 0, 255);
    QVTableGridHeaderCell cell;
    cell.setArrowColor(arrow);
    cell.setStringValue(QStringLiteral("Chg"));
    cell.setSortAscending(true, 0);
    // Pixel (89, 11) lies wholly inside the ascending arrow. At y 12 the triangle still reaches
    // about 2 points to each side of its axis at 89.5, so smoothing at the edges cannot change the
    // colour here.
    EXPECT_EQ(QColor(draw(cell).pixel(89, 11)), arrow);
    cell.setSortAscending(true, 1);
    EXPECT_EQ(QColor(draw(cell).pixel(89, 11)), QColor(Qt::white));
    // The title is cleared and the priority set back to 0, so the missing arrow is due to the
    // empty title and not to the column being unsorted.
    cell.setStringValue(QString());
    cell.setSortAscending(true, 0);
    EXPECT_EQ(QColor(draw(cell).pixel(89, 11)), QColor(Qt::white)) << "no title, no arrow";
}

TEST(TableGridHeaderCell, ColoursAScreenSetStayWhileThePassedOnesFollow)
{
    useSkin(0);
    QVTableGridHeaderCell cell;
    QImage img(100, 25, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    cell.drawWithFrame(p, QRectF(0, 0, 100, 25), nullptr, QColor(Qt::white), QColor(Qt::gray), QColor(Qt::black));
    // Colours that arrive through drawing are replaced by those of the next drawing. Only the
    // setters pin a colour, as the next cell shows.
    cell.drawWithFrame(p, QRectF(0, 0, 100, 25), nullptr, QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue));
    EXPECT_EQ(cell.bgColor(), QColor(Qt::red)) << "the header view's colours follow the skin";
    EXPECT_EQ(cell.borderColor(), QColor(Qt::green));
    EXPECT_EQ(cell.textColor(), QColor(Qt::blue));

    QVTableGridHeaderCell screenSet;
    screenSet.setBgColor(QColor(Qt::yellow));
    screenSet.drawWithFrame(p, QRectF(0, 0, 100, 25), nullptr, QColor(Qt::red), QColor(), QColor());
    EXPECT_EQ(screenSet.bgColor(), QColor(Qt::yellow));
    // The border is set after the cell has already been drawn and is still kept, so a screen may
    // set its colours at any time. Each colour is pinned separately.
    screenSet.setBorderColor(QColor(Qt::magenta));
    screenSet.drawWithFrame(p, QRectF(0, 0, 100, 25), nullptr, QColor(Qt::red), QColor(Qt::green), QColor());
    EXPECT_EQ(screenSet.borderColor(), QColor(Qt::magenta)) << "a screen's colour is kept";
    // An image can have only one active painter, so p has to end before q starts on the same
    // image.
    p.end();

    // Lines: top one point below the top edge, right and bottom; the left side open.
    QVTableGridHeaderCell lines;
    img.fill(Qt::black);
    QPainter q(&img);
    lines.drawWithFrame(q, QRectF(0, 0, 100, 25), nullptr, QColor(Qt::white), QColor(Qt::red), QColor(Qt::black));
    q.end();
    // The image is 100 by 25, so the right line is at x 99 and the bottom one at y 24. The top
    // line is at y 1 and leaves row 0 in the background colour.
    EXPECT_EQ(QColor(img.pixel(50, 1)), QColor(Qt::red));
    EXPECT_EQ(QColor(img.pixel(50, 0)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(99, 12)), QColor(Qt::red));
    EXPECT_EQ(QColor(img.pixel(50, 24)), QColor(Qt::red));
    EXPECT_EQ(QColor(img.pixel(0, 12)), QColor(Qt::white));

    // Without any colour: the skin's title-strip colours, not platform white and green.
    QVTableGridHeaderCell bare;
    EXPECT_EQ(bare.bgColor(), qv::gridThemeColor(qv::GridThemeRole::HeaderBackground));
    EXPECT_EQ(bare.borderColor(), qv::gridThemeColor(qv::GridThemeRole::HeaderLine));
    // The same cell is asked again after the switch and must answer with the new skin's colours,
    // so it may not hold on to the ones it returned before.
    useSkin(1);
    EXPECT_EQ(bare.bgColor(), qv::gridThemeColor(qv::GridThemeRole::HeaderBackground)) << "read again in the new skin";
    EXPECT_EQ(bare.arrowColor(), qv::gridThemeColor(qv::GridThemeRole::SortArrow));
    // The skin is shared state, so the first one is put back. The checks above are EXPECTs, which
    // do not leave the test when they fail, so this line is still reached.
    useSkin(0);
}

TEST(TableGridHeaderCell, MouseContract)
{
    QVTableGridHeaderCell cell;
    int down = 0, moved = 0;
    // The block would return true if it were called. The counter staying at 0 and the false from
    // trackMouse show that the base cell does not consult it on a click.
    cell.setHeaderCellMouseDownBlock([&](qint64, QMouseEvent*, const QRectF&) {
        ++down;
        return true;
    });
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::NoButton, {});
    EXPECT_FALSE(cell.trackMouse(&e, 0, QRectF(), nullptr)) << "the base cell never swallows a click";
    EXPECT_EQ(down, 0);
    // As with the data cells, a move returns true even when no block is set.
    EXPECT_TRUE(cell.trackMouseMoved(&e, 0, QRectF(), nullptr));
    cell.setGridHeaderCellMouseMovedBlock([&](qint64, QMouseEvent*, const QRectF&) { ++moved; });
    cell.trackMouseMoved(&e, 0, QRectF(), nullptr);
    EXPECT_EQ(moved, 1);
}

TEST(GridColumn, DefaultsAndWidthRounding)
{
    QVGridColumn column(QStringLiteral("lastPrice"));
    EXPECT_EQ(column.minWidth(), 25.0);
    EXPECT_EQ(column.maxWidth(), 400.0);
    // The width starts at 0, below the minimum of 25, so the minimum is not applied to a column
    // whose width has not been set.
    EXPECT_EQ(column.currentWidth(), 0.0);
    EXPECT_NE(column.headerCell(), nullptr);
    EXPECT_NE(column.dataCell(), nullptr);
    // Widths are rounded to whole points with halves going up: 80.5 becomes 81 and 80.4 becomes
    // 80. Both lie between the limits of 25 and 400.
    column.setCurrentWidth(80.5);
    EXPECT_EQ(column.currentWidth(), 81.0);
    column.setCurrentWidth(80.4);
    EXPECT_EQ(column.currentWidth(), 80.0);
}
