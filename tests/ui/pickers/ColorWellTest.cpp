/*
 * Drives a colour well with synthetic clicks and keys and samples rendered images, checking what
 * the well reports and what it paints. A pick starts at a swatch in the popover's matrix and ends
 * in the well, which takes the colour, emits its signal, passes the delegate the palette text and
 * closes the popover. The palette has 30 entries in rows of six, so the swatch at row r and column
 * c is entry r * 6 + c. Tests that need a shown window build their own fixture, so no open popover
 * or recorded pick carries over.
 */
#include "tests/ui/pickers/PickerTestSupport.h"

#include "ui/pickers/QVColorPickerView.h"
#include "ui/pickers/QVColorSwatchMatrix.h"
#include "ui/pickers/QVColorWell.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace pickertest;

namespace {

struct WellRecorder : QVColorWellDelegate {
    QStringList texts;
    QList<QColor> colors;
    void colorWellSelectColorCallBack(QVColorWell*, const QColor& color, const QString& hex) override
    {
        colors << color;
        texts << hex;
    }
};

// A window with one well in it, shown.
struct Fixture {
    // The window is the well's parent and deletes it, so the plain pointer below needs no cleanup.
    QWidget window;
    QVColorWell* well = nullptr;
    WellRecorder recorder;
    Fixture()
    {
        window.resize(300, 200);
        well = new QVColorWell(&window);
        well->setGeometry(20, 20, 44, 23);
        well->setDelegate(&recorder);
        window.show();
        // This is an EXPECT because the ASSERT macros contain a return statement that does not
        // compile in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QVColorSwatchMatrix* matrix() { return well->popoverView()->matrix(); }
    // The point is in the matrix's own coordinates, so a click at it must be sent to matrix(), not
    // to the well or the window.
    QPoint swatchCentre(int row, int column) { return matrix()->cellFrame(row, column).center().toPoint(); }
};

std::string ctlHex(QRgb pixel)
{
    // The alpha is part of the text, so a failure message tells a transparent pixel from a black
    // one.
    return QColor::fromRgba(pixel).name(QColor::HexArgb).toStdString();
}

class ColorWellTest : public PickersTest {};

TEST_F(ColorWellTest, PaletteAndPickerLayout)
{
    const QStringList texts = QVColorWell::colorsForSave();
    ASSERT_EQ(texts.size(), 30);
    EXPECT_EQ(texts.first(), QStringLiteral("#55C1FF"));
    EXPECT_EQ(texts[28], QStringLiteral("#000001"));
    // The last entry means no colour: its text is not a hex value, and its colour, checked below,
    // has alpha 0.
    EXPECT_EQ(texts.last(), QStringLiteral("#######"));
    const QList<QColor> colors = QVColorWell::colorsForPopover();
    EXPECT_EQ(colors[6], QColor(0x00, 0xA2, 0xFF));
    EXPECT_EQ(colors.last().alpha(), 0);
    QVColorWell well;
    QVColorPickerView* view = well.popoverView();
    EXPECT_EQ(view->size(), QSize(237, 114));
    // Six swatches 37 wide with five gaps of 1 make 227, and five rows 20 high with four gaps of 1
    // make 104. A margin of 5 on each side then gives the view's 237 x 114.
    EXPECT_EQ(view->matrix()->geometry(), QRect(5, 5, 227, 104));
    EXPECT_EQ(view->matrix()->numberOfColumns(), 6);
    int row = -1;
    int column = -1;
    // Columns repeat every 38 points and rows every 21, so (43, 26) lies 5 points inside the
    // swatch at row 1, column 1.
    EXPECT_TRUE(view->matrix()->getRow(&row, &column, QPointF(38 + 5, 21 + 5)));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    EXPECT_FALSE(view->matrix()->getRow(&row, &column, QPointF(37.5, 5))); // the 1-point gap
}

TEST_F(ColorWellTest, PicksReportTheColourAndItsPaletteText)
{
    struct Case {
        int row, column;
        QString text;
    } cases[] = {{0, 0, "#55C1FF"}, {2, 4, "#EE210A"}, {4, 4, "#000001"}, {4, 5, "#######"}};
    for (const Case& c : cases) {
        // A new fixture for each case lets the checks below expect exactly one text and one
        // signal.
        Fixture f;
        QSignalSpy changed(f.well, &QVColorWell::colorChanged);
        QTest::mouseClick(f.well, Qt::LeftButton);
        ASSERT_TRUE(f.well->isPopoverShown());
        QTest::mouseClick(f.matrix(), Qt::LeftButton, {}, f.swatchCentre(c.row, c.column));
        EXPECT_FALSE(f.well->isPopoverShown()) << qPrintable(c.text);
        ASSERT_EQ(f.recorder.texts, QStringList{c.text});
        EXPECT_EQ(f.well->color(), QVColorWell::colorsForPopover()[c.row * 6 + c.column]);
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST_F(ColorWellTest, GapsSecondClicksAndDisabledWells)
{
    Fixture f;
    QTest::mouseClick(f.well, Qt::LeftButton);
    ASSERT_TRUE(f.well->isPopoverShown());
    // Between two swatches: nothing is picked and the popover stays.
    QTest::mouseClick(f.matrix(), Qt::LeftButton, {}, QPoint(37, 10));
    // The first swatch covers x from 0 up to 37 and the second starts at 38, so the click at x =
    // 37 hit the gap.
    EXPECT_TRUE(f.well->isPopoverShown());
    EXPECT_TRUE(f.recorder.texts.isEmpty());
    // A second click on the well closes it, and a third opens it again.
    QTest::mouseClick(f.well, Qt::LeftButton);
    EXPECT_FALSE(f.well->isPopoverShown());
    QTest::mouseClick(f.well, Qt::LeftButton);
    EXPECT_TRUE(f.well->isPopoverShown());
    // Disabling closes it; a disabled well does not open.
    f.well->setEnabled(false);
    EXPECT_FALSE(f.well->isPopoverShown());
    QTest::mouseClick(f.well, Qt::LeftButton);
    EXPECT_FALSE(f.well->isPopoverShown());
    // Without a delegate the well still takes the colour and closes.
    f.well->setEnabled(true);
    f.well->setDelegate(nullptr);
    QTest::mouseClick(f.well, Qt::LeftButton);
    QTest::mouseClick(f.matrix(), Qt::LeftButton, {}, f.swatchCentre(1, 2));
    EXPECT_EQ(f.well->color(), QColor(0x61, 0xD8, 0x36));
    EXPECT_FALSE(f.well->isPopoverShown());
}

TEST_F(ColorWellTest, KeyboardOpensMovesPicksAndCloses)
{
    Fixture f;
    f.well->setFocus();
    // Keys go to the well even while the popover is open; the well is what moves the matrix's
    // cursor.
    QTest::keyClick(f.well, Qt::Key_Space);
    ASSERT_TRUE(f.well->isPopoverShown());
    QTest::keyClick(f.well, Qt::Key_Down); // the cursor starts on the first swatch
    QTest::keyClick(f.well, Qt::Key_Down);
    QTest::keyClick(f.well, Qt::Key_Right);
    QTest::keyClick(f.well, Qt::Key_Right);
    // The first Down only puts the cursor on swatch 0; the second moves it a row to 6, and two
    // Rights reach 8. Had the first Down already moved a row, the result would be 14.
    EXPECT_EQ(f.matrix()->cursorIndex(), 8);
    QTest::keyClick(f.well, Qt::Key_Return);
    EXPECT_FALSE(f.well->isPopoverShown());
    EXPECT_EQ(f.recorder.texts, QStringList{"#61D836"});
    QTest::keyClick(f.well, Qt::Key_Space);
    ASSERT_TRUE(f.well->isPopoverShown());
    QTest::keyClick(f.well, Qt::Key_Escape);
    EXPECT_FALSE(f.well->isPopoverShown());
    // Escape closes without a pick, so the one text from the Return above is still the only one.
    EXPECT_EQ(f.recorder.texts.size(), 1);
}

TEST_F(ColorWellTest, NoColourIsWhiteWithARedDiagonal)
{
    for (int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        useSkin(skinID);
        QVColorWell well;
        well.resize(44, 23);
        // Alpha 0 is how the well is told that no colour is chosen.
        well.setColor(QColor(Qt::transparent));
        const QImage none = qvtest::saveShot(well, QStringLiteral("colorwell-none-%1.png").arg(skinName(skinID)));
        EXPECT_TRUE(qvtest::colorAt(none, QPoint(8, 6), Qt::white));
        // The diagonal runs from the bottom-left to the top-right corner of the frame.
        const QRgb onLine = none.pixel(22, 10);
        EXPECT_TRUE(qRed(onLine) > 200 && qGreen(onLine) < 190 && qBlue(onLine) < 190) << ctlHex(onLine);
        // The leftmost pixel column lies outside the painted frame and has to stay transparent.
        EXPECT_TRUE(qvtest::colorAt(none, QPoint(0, 10), QColor(Qt::transparent), 0));
        well.setColor(QVColorWell::colorsForPopover()[16]);
        const QImage chosen = qvtest::saveShot(well, QStringLiteral("colorwell-chosen-%1.png").arg(skinName(skinID)));
        EXPECT_TRUE(qvtest::colorAt(chosen, QPoint(22, 10), QColor(0xEE, 0x21, 0x0A)));
        // The popover's palette, the cursor on the chosen swatch.
        QVColorPickerView* view = well.popoverView();
        // Entry 16 is row 2, column 4 (2 * 6 + 4), the swatch sampled below; the dark pixel just
        // inside its corner is the cursor's frame.
        view->matrix()->setCursorIndex(16);
        const QImage palette = qvtest::saveShot(*view, QStringLiteral("colorpicker-%1.png").arg(skinName(skinID)));
        // Cell frames are relative to the matrix, which sits at (5, 5) in the view, so they are
        // shifted before sampling the view's image.
        const QRect swatch = view->matrix()->cellFrame(2, 4).toRect().translated(5, 5);
        EXPECT_TRUE(qvtest::colorAt(palette, swatch.center(), QColor(0xEE, 0x21, 0x0A)));
        EXPECT_TRUE(qvtest::colorAt(palette, swatch.topLeft() + QPoint(1, 1), QColor(0x33, 0x33, 0x33), 40));
        const QRect last = view->matrix()->cellFrame(4, 5).toRect().translated(5, 5);
        EXPECT_TRUE(qvtest::colorAt(palette, last.topLeft() + QPoint(4, 3), Qt::white));
        // The margin and the gaps between swatches lie on the skin's pop-up ground: no light box
        // in the dark skin.
        const QColor ground = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_pop_bg"));
        if (skinID == QVSkinThemeManager::kDarkSkinID)
            EXPECT_LT(ground.lightnessF(), 0.3);
        EXPECT_TRUE(qvtest::colorAt(palette, QPoint(2, 2), ground, 2));
        const QRect first = view->matrix()->cellFrame(0, 0).toRect().translated(5, 5);
        // QRect::right() is the last column inside the rectangle, so right() + 1 is the single gap
        // column: 42 here, with the next swatch starting at 43.
        EXPECT_TRUE(qvtest::colorAt(palette, QPoint(first.right() + 1, first.center().y()), ground, 2)) << "the gap";
    }
}

} // namespace
