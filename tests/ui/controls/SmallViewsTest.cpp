/*
 * Checks small painted controls and image helpers in two ways: geometry functions are called
 * directly and compared with exact rectangles or angles, and widgets are rendered to an image
 * whose pixels are probed at chosen points. Probe points lie well inside or outside a shape, so
 * edge smoothing does not decide a result. Tests that use the SmallViewsTest fixture also change
 * state shared by the process, such as the skin, the language and the message handler. The
 * language and the handler are set again at the end of their tests, because later tests run in the
 * same process.
 */
#include "tests/ui/controls/ControlTestSupport.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVBadgePainter.h"
#include "ui/controls/QVChartZoomVC.h"
#include "ui/controls/QVDragDropdLabel.h"
#include "ui/controls/QVImageStretchable.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMobileImgView.h"
#include "ui/controls/QVPieChartView.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVVerticalCenterTextField.h"
#include "ui/controls/QVVerticalTxtCell.h"
#include "ui/controls/SortView.h"
#include "ui/controls/TagView.h"
#include "core/theme/QVAppFont.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>

using namespace controltest;

namespace {

// Angles are in degrees, and a slice starts where the previous one ended, with a sweep of ratio
// times 360. Ratios are neither normalised nor clamped: 0.75 and 0.5 give 270 and 180 degrees, so
// the second slice ends at 450 and covers the first 90 degrees again.
TEST(PieChart, SlicesRunCounterClockwiseFromThreeOClock)
{
    struct Case {
        QList<double> ratios;
        QList<QVPieChartView::Slice> slices;
    } cases[] = {
        {{1.0}, {{0, 360}}},
        {{0.5, 0.25}, {{0, 180}, {180, 90}}},
        {{0.75, 0.5}, {{0, 270}, {270, 180}}}, // more than the circle overlaps the first slice
    };
    for (const Case& c : cases) {
        QList<QVPieChartModel> models;
        for (double r : c.ratios)
            models.append(QVPieChartModel::pieChartViewWithRatio(r, QColor(Qt::red)));
        const auto slices = QVPieChartView::sliceAngles(models);
        // The size must match before the loop, which indexes both lists with the same i.
        ASSERT_EQ(slices.size(), c.slices.size());
        for (qsizetype i = 0; i < slices.size(); ++i) {
            EXPECT_DOUBLE_EQ(slices[i].startDegrees, c.slices[i].startDegrees);
            EXPECT_DOUBLE_EQ(slices[i].sweepDegrees, c.slices[i].sweepDegrees);
        }
    }
}

// The view is 100x100, so the centre is (50, 50) and the radius 40 leaves a margin of 10. Point
// (50, 20) is 30 above the centre, while (30, 70) and (70, 70) are about 28 away from it. They all
// fall inside the circle, so a transparent pixel there means an empty sector and not a miss.
TEST(PieChart, HalfAndQuarterLeaveTheLastQuarterEmpty)
{
    QVPieChartView pie;
    pie.resize(100, 100);
    pie.setPieChartModels({QVPieChartModel(0.5, QColor(Qt::red)), QVPieChartModel(0.25, QColor(Qt::blue))});
    EXPECT_EQ(qvtest::renderWidget(pie).pixelColor(50, 20).alpha(), 0) << "no radius, nothing drawn";
    pie.setRadius(40);
    pie.reloadPieChartView();
    const QImage shot = qvtest::saveShot(pie, QStringLiteral("pie-half-quarter.png"));
    EXPECT_TRUE(qvtest::colorAt(shot, {50, 20}, Qt::red)) << "the top half";
    EXPECT_TRUE(qvtest::colorAt(shot, {30, 70}, Qt::blue)) << "nine to six o'clock";
    EXPECT_EQ(shot.pixelColor(70, 70).alpha(), 0) << "six to three o'clock stays empty";
    // An empty list must clear the slices drawn before; the radius is still 40 here, so the pixel
    // can only be empty because no slice is left.
    pie.setPieChartModels({});
    EXPECT_EQ(qvtest::renderWidget(pie).pixelColor(50, 20).alpha(), 0);
}

// A badge centres its text in its bounds: a 10x12 text in 30x16 leaves 20 and 4 spare, hence the
// offset (10, 2). A null string is shown as "0", which is why the two untouched widgets below
// still have something to draw.
TEST(Badges, ZeroForNoTextCentredOnWhite)
{
    EXPECT_EQ(qv::badgeText(QString()), QStringLiteral("0"));
    EXPECT_EQ(qv::badgeText(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(qv::badgeTextRect(QRectF(0, 0, 30, 16), QSizeF(10, 12)), QRectF(10, 2, 10, 12));
    SortView sort;
    TagView tag;
    // The casts give both elements one type, which the braced list needs, since SortView* and
    // TagView* alone would not deduce a common one.
    for (QWidget* badge : {static_cast<QWidget*>(&sort), static_cast<QWidget*>(&tag)}) {
        badge->resize(30, 16);
        const QImage shot = qvtest::renderWidget(*badge);
        // Column 3 is left of the text rectangle, which starts at 10, so the background is read
        // without any glyph in it.
        EXPECT_TRUE(qvtest::colorAt(shot, {3, 8}, Qt::white));
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(10, 2, 10, 12), Qt::black, 60)) << "the 0 is drawn";
    }
}

// The first size is the view, the second the image. An image no wider than the view keeps its size
// and is centred: 20x10 gets y = (20 - 10) / 2 = 5. One wider by a single point takes the whole
// bounds, so its proportions are lost. Height is not limited, so 10x30 starts at (20 - 30) / 2 =
// -5 and runs over the top and bottom.
TEST(MobileImgView, NaturalSizeUnlessWiderThanTheView)
{
    EXPECT_EQ(QVMobileImgView::drawRect({20, 20}, {20, 10}), QRectF(0, 5, 20, 10)) << "exactly as wide";
    EXPECT_EQ(QVMobileImgView::drawRect({20, 20}, {21, 10}), QRectF(0, 0, 20, 20)) << "wider: the view's bounds";
    EXPECT_EQ(QVMobileImgView::drawRect({20, 20}, {10, 30}), QRectF(5, -5, 10, 30)) << "taller only: own size";
    EXPECT_TRUE(QVMobileImgView::drawRect({20, 20}, {}).isEmpty());
}

// The smaller of the two ratios decides the scale. For 100x50 into 40x40 these are 0.4 and 0.8, so
// the result is 40x20 and the spare 20 points are split into 10 above and 10 below. Small images
// are enlarged as well: 20x10 fills 40x20.
TEST(ImageCategories, ProportionalScalingCentresOnTheSpareAxis)
{
    EXPECT_EQ(qv::proportionalRect({100, 50}, {40, 40}), QRectF(0, 10, 40, 20));
    EXPECT_EQ(qv::proportionalRect({50, 100}, {40, 40}), QRectF(10, 0, 20, 40));
    EXPECT_EQ(qv::proportionalRect({40, 40}, {40, 40}), QRectF(0, 0, 40, 40));
    EXPECT_EQ(qv::proportionalRect({20, 10}, {40, 20}), QRectF(0, 0, 40, 20)) << "equal ratios start at the origin";

    QImage wide(100, 50, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    // The result has the full target size, with the picture in rows 10 to 29 and transparent bands
    // around it, so row 5 is empty and row 20 is red.
    const QImage scaled = qv::imageByScalingProportionallyToSize(wide, {40, 40});
    EXPECT_EQ(scaled.size(), QSize(40, 40));
    EXPECT_EQ(scaled.pixelColor(20, 5).alpha(), 0);
    EXPECT_TRUE(qvtest::colorAt(scaled, {20, 20}, Qt::red));
    // QImage equality also compares the pixel format, so the source is converted to the result's
    // format first and only the contents can differ.
    EXPECT_EQ(qv::imageByScalingProportionallyToSize(wide, wide.size()), wide.convertToFormat(scaled.format()));
    EXPECT_TRUE(qv::imageByScalingProportionallyToSize(QImage(), {40, 40}).isNull());
}

TEST(ImageCategories, StretchingKeepsCornersAndScalesTheMiddle)
{
    // A 30x30 source: red 10-point corners, blue elsewhere.
    QImage source(30, 30, QImage::Format_ARGB32);
    source.fill(Qt::blue);
    {
        // The inner block ends the painter before the image is read, as painting on an image must
        // be finished before others use it.
        QPainter p(&source);
        for (QPoint corner : {QPoint(0, 0), QPoint(20, 0), QPoint(0, 20), QPoint(20, 20)})
            p.fillRect(QRect(corner, QSize(10, 10)), Qt::red);
    }
    // Margins of 10 leave a middle of 70x30 to be stretched. Plain scaling to 90 wide would widen
    // the red corner to 30 columns; the blue pixel at x = 15 rules that out. Point (84, 44) lies
    // in the bottom right corner, which covers columns 80 to 89 and rows 40 to 49.
    const QImage nine = qv::stretchableImageWithSize(source, {90, 50}, QMarginsF(10, 10, 10, 10));
    ASSERT_EQ(nine.size(), QSize(90, 50));
    EXPECT_TRUE(qvtest::colorAt(nine, {5, 5}, Qt::red));
    EXPECT_TRUE(qvtest::colorAt(nine, {84, 44}, Qt::red));
    EXPECT_TRUE(qvtest::colorAt(nine, {15, 5}, Qt::blue)) << "corners keep their 10 points";
    EXPECT_TRUE(qvtest::colorAt(nine, {45, 25}, Qt::blue));

    // The arguments after the source are the left cap, the middle's new width and the right cap,
    // so the width is 10 + 50 + 0 = 60 and the height stays 30. With no right cap the middle is
    // source columns 10 to 29, scaled 2.5 times. Its red part, columns 20 to 29, therefore lands
    // on 35 to 59, which is why x = 55 is red.
    const QImage three = qv::stretchableImageWithCapWidths(source, 10, 50, 0);
    EXPECT_EQ(three.size(), QSize(60, 30)) << "a right cap of 0 still gives L + M";
    EXPECT_TRUE(qvtest::colorAt(three, {5, 5}, Qt::red));
    EXPECT_TRUE(qvtest::colorAt(three, {55, 5}, Qt::red)) << "the middle is the part between the caps, scaled";
    EXPECT_TRUE(qvtest::colorAt(three, {30, 15}, Qt::blue));
}

// The factor runs from 0.0 for the smallest data to 1.0 for the best quality. Only "not larger" is
// required between them, since a plain one-colour image leaves little to save.
TEST(ImageCategories, JpegCompressionAndBadData)
{
    QImage source(64, 32, QImage::Format_ARGB32);
    source.fill(QColor(200, 30, 30));
    const QByteArray small = qv::imageDataCompressedByFactor(source, 0.0);
    const QByteArray best = qv::imageDataCompressedByFactor(source, 1.0);
    ASSERT_FALSE(small.isEmpty());
    EXPECT_LE(small.size(), best.size());
    const QImage back = qv::imageCompressedByFactor(source, 0.8);
    EXPECT_EQ(back.size(), source.size());
    // JPEG is lossy, so the colour is compared with a tolerance of 20 instead of exactly.
    EXPECT_TRUE(qvtest::colorAt(back, {10, 10}, QColor(200, 30, 30), 20));
    EXPECT_TRUE(qv::imageDataCompressedByFactor(QImage(), 0.5).isEmpty());
    EXPECT_TRUE(qv::imageCompressedByFactor(QImage(), 0.5).isNull());

    EXPECT_TRUE(QImage::fromData(QByteArray("not an image at all"), "JPEG").isNull());
    const QString path = qvtest::testHome() + QStringLiteral("/broken.png");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts with the PNG signature, so the format is recognised and the failure comes
    // from the contents that follow. The loader must answer with a null pixmap.
    file.write("\x89PNG\r\n\x1a\n garbage");
    // Closing flushes the buffered bytes; the load below would otherwise see a file that may still
    // be empty.
    file.close();
    EXPECT_TRUE(qv::pixmapFromImageFile(path).isNull());
}

// Adds nothing to ControlsTest. It gives these tests a suite name of their own, as googletest does
// not let one suite mix TEST with TEST_F.
class SmallViewsTest : public ControlsTest {};

TEST_F(SmallViewsTest, UnknownImageNamesGiveNothingAndAreLoggedOnce)
{
    // Static because the handler below must convert to a plain function pointer, which a lambda
    // with captures cannot do. A static keeps its value between runs, so it is set to 0 again.
    static int warnings = 0;
    warnings = 0;
    // The handler is process-wide and sees warnings from anywhere, so only messages naming this
    // image are counted.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtWarningMsg && msg.contains(QStringLiteral("QVNoSuch_image")))
            ++warnings;
    });
    EXPECT_TRUE(qv::skinImage(QStringLiteral("QVNoSuch_image")).isNull());
    EXPECT_TRUE(qv::skinImage(QStringLiteral("QVNoSuch_image")).isNull());
    // Put back before the next checks, so that their messages go through the usual handler again.
    qInstallMessageHandler(previous);
    // Two failed lookups, one warning: the second one must still return a null image but stay
    // silent.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(qv::imageSizeInPoints(qv::skinImage(QStringLiteral("QVCommon_plus"))), QSizeF(16, 16));
}

// Keeps the presses in order, true for zooming in and false for zooming out.
struct ZoomDelegate : QVChartZoomDelegate {
    QList<bool> presses;
    void clickZoomAction(bool zoomIn) override { presses << zoomIn; }
};

TEST_F(SmallViewsTest, ZoomButtonsTellInOrOut)
{
    QVChartZoomVC zoom;
    ZoomDelegate delegate;
    zoom.setDelegate(&delegate);
    zoom.addBtn()->click();
    zoom.minusBtn()->click();
    EXPECT_EQ(delegate.presses, QList<bool>({true, false}));
    EXPECT_FALSE(zoom.addBtn()->icon().isNull());
    // The base class can be used as it is, because its clickZoomAction has an empty effect; a
    // delegate overrides it only when it wants the presses.
    QVChartZoomDelegate silent;
    zoom.setDelegate(&silent);
    zoom.minusBtn()->click(); // the default does nothing
    // Clearing the delegate must leave the buttons harmless. The count of 2 below also shows that
    // the first delegate heard nothing after it was replaced.
    zoom.setDelegate(nullptr);
    zoom.minusBtn()->click();
    EXPECT_EQ(delegate.presses.size(), 2);

    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    // A new control is built after each language change, so this covers the text chosen at
    // construction, not a live change of an existing tool tip.
    EXPECT_EQ(QVChartZoomVC().addBtn()->toolTip(), QStringLiteral("Zoom in"));
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::TraditionalChinese));
    EXPECT_EQ(QVChartZoomVC().minusBtn()->toolTip(), QStringLiteral("縮小"));
    // The language is shared by the process, so it is set to Simplified Chinese for the tests that
    // follow.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

struct FocusDelegate : QVLabelDelegate {
    int calls = 0;
    void qvLabelDidBecomeFirstResponder(QVLabel*) override { ++calls; }
};

// A press runs the action only when both target and action are set. The running count shows which
// steps fired: 1 after the mouse press, 2 after Return, still 2 once the label is disabled, and 3
// after the drop-down label, which adds to the same counter.
TEST_F(SmallViewsTest, LabelActionsNeedTargetAndAction)
{
    QVLabel label;
    EXPECT_TRUE(label.text().isEmpty());
    EXPECT_EQ(label.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(label.textInteractionFlags(), Qt::NoTextInteraction);
    label.resize(60, 20);
    QObject target;
    int actions = 0;
    label.setTarget(&target);
    press(&label);
    EXPECT_EQ(actions, 0) << "a target without an action sends nothing";
    label.setAction([&](QVLabel*) { ++actions; });
    press(&label);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(key(&label, Qt::Key_Return)) << "no focus policy, no key";
    label.setFocusPolicy(Qt::StrongFocus);
    EXPECT_TRUE(key(&label, Qt::Key_Return));
    label.setEnabled(false);
    EXPECT_FALSE(key(&label, Qt::Key_Space));
    EXPECT_EQ(actions, 2);

    QVDragDropdLabel dropdown;
    dropdown.resize(60, 20);
    // Sets target and action in one call, where the plain label above uses two setters.
    dropdown.addTarget(&target, [&](QVLabel*) { ++actions; });
    press(&dropdown);
    EXPECT_EQ(actions, 3);

    QWidget window;
    // The window is the parent and deletes the label.
    auto* focusLabel = new QVLabel(QStringLiteral("代码"), &window);
    focusLabel->setFocusPolicy(Qt::StrongFocus);
    FocusDelegate focus;
    focusLabel->setQvDelegate(&focus);
    window.show();
    window.activateWindow();
    focusLabel->setFocus();
    // Whether setFocus delivers a focus event depends on the window having become active, which a
    // test platform may not grant. Sending one by hand guarantees at least one call, and the check
    // allows for two.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(focusLabel, &in);
    EXPECT_GE(focus.calls, 1);
}

TEST_F(SmallViewsTest, LabelTextColourFollowsTheSkin)
{
    // Full block characters cover their cells with solid colour, so the text colour is found
    // unblended, which thin strokes would not promise.
    QVLabel label(QStringLiteral("██████"));
    label.resize(80, 20);
    // The colour is given by name, not as a fixed value, so the label can resolve it again after
    // the skin changes. The expected value is likewise looked up anew after the switch.
    label.setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    EXPECT_TRUE(qvtest::hasColor(qvtest::renderWidget(label), label.rect(), skin("kTheme_t_main"), 12));
    useSkin(QVSkinThemeManager::kDarkSkinID);
    EXPECT_TRUE(qvtest::hasColor(qvtest::renderWidget(label), label.rect(), skin("kTheme_t_main"), 12));
}

// A wrapped text in a box too low for it: the lines the box holds, the last ending in an
// ellipsis, each within the width; a text that fits is drawn whole; a forced break with more
// after it counts as more text.
TEST(LabelWrappedLines, LinesTheBoxHoldsTheLastCut)
{
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics fm(font);
    const int lh = fm.lineSpacing();
    // Twenty digits wide, measured with the font in use, so the cases do not depend on which font
    // the machine has.
    const int width = fm.horizontalAdvance(QStringLiteral("0123456789")) * 2;
    QString longText;
    for (int i = 0; i < 12; ++i)
        longText += QStringLiteral("静态市盈率:>=5、<=20,");
    const QString ellipsis(QChar(0x2026));
    // The height is the box's, "anywhere" allows breaks inside words, "lines" is the expected
    // count and "cut" says whether an ellipsis must end the last line. A box of 2.5 line heights
    // holds 2 lines, but one of half a line still yields 1, so text is never dropped altogether.
    const struct {
        const char* what;
        QString text;
        int height;
        bool anywhere;
        int lines;
        bool cut;
    } cases[] = {
        {"fits", QStringLiteral("PE:>=5"), 3 * lh, true, 1, false},
        {"two lines of many", longText, 2 * lh + lh / 2, true, 2, true},
        {"lower than a line", longText, lh / 2, true, 1, true},
        {"words", QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi"), lh, false, 1, true},
        {"break with more after", QStringLiteral("first\nsecond"), lh, true, 1, true},
        {"break that fits", QStringLiteral("first\nsecond"), 3 * lh, true, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList lines = QVLabel::wrappedLines(c.text, font, QSize(width, c.height), c.anywhere, Qt::ElideRight);
        ASSERT_EQ(lines.size(), c.lines) << lines.join(u'|').toStdString();
        EXPECT_EQ(lines.last().endsWith(ellipsis), c.cut) << lines.last().toStdString();
        QString joined;
        for (const QString& l : lines) {
            // Blanks at a line's end may hang past the edge, where nothing shows, so they are
            // stripped before measuring.
            EXPECT_LE(fm.horizontalAdvance(QString(l).replace(QRegularExpression(QStringLiteral("\\s+$")), QString())), width)
                << l.toStdString();
            joined += l;
        }
        // The ellipsis is a single character that is not in the source text, so it is removed
        // before comparing.
        if (c.cut)
            joined.chop(1);
        // Returned lines carry no line breaks. For the cut "first\nsecond" the joined text is
        // "first", which must begin "firstsecond".
        QString flat = c.text;
        flat.remove(u'\n');
        EXPECT_TRUE(flat.startsWith(joined)) << joined.toStdString();
        if (!c.cut)
            EXPECT_EQ(joined, flat);
    }
    // Empty text gives no lines at all, not one empty line, so callers must not take last()
    // unchecked.
    EXPECT_TRUE(QVLabel::wrappedLines(QString(), font, QSize(width, lh), true, Qt::ElideRight).isEmpty());
}

// Broken anywhere (a summary without blanks), a line ends before a word rather than inside it
// where the line holds an earlier place to break; a word longer than the line, and text in a
// script written without words, still break where the line is full.
TEST(LabelWrappedLines, BrokenAnywhereAWordStaysWholeWhereTheLineCanBreakBeforeIt)
{
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics fm(font);
    const int lh = fm.lineSpacing();
    // Chosen so that a line filled to the edge would end inside "Normal", after "Nor"; the break
    // has to move back to keep the word whole.
    const int width = fm.horizontalAdvance(QStringLiteral("Underlying:HSI,Status:Nor"));
    const struct {
        const char* what;
        QString text;
        bool wordsWhole;
    } cases[] = {
        {"an English summary", QStringLiteral("Underlying:HSI,Status:Normal,Issuer:All,Expiry:All,Listing Date:All"), true},
        {"English beside Chinese", QStringLiteral("Underlying:恒生指数,Status:Normal,Issuer:All,Expiry:All"), true},
        {"a word longer than the line", QStringLiteral("Underlying:Supercalifragilisticexpialidocious,Status:Normal"), false},
        {"Chinese", QStringLiteral("正股:恒生指数,状态:正常,发行人:全部,到期日:全部,上市日期:全部"), false},
    };
    // Characters from 0x2E80 up, the Chinese ones here among them, do not count as word
    // characters, so a break between two of them is no split word.
    const auto wordChar = [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 0x2E80; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Ten lines of height are ample for these texts, so nothing is cut and the joined lines
        // must equal the input exactly.
        const QStringList lines = QVLabel::wrappedLines(c.text, font, QSize(width, 10 * lh), true, Qt::ElideRight);
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.join(QString()), c.text) << "nothing lost or cut";
        bool split = false, filled = false;
        // Stops before the last line, which has no following line to compare with and may be
        // short.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_LE(fm.horizontalAdvance(lines.at(i)), width) << lines.at(i).toStdString();
            split = split || (wordChar(lines.at(i).back()) && wordChar(lines.at(i + 1).front()));
            // A line counts as full when less than about two wide letters would still fit.
            filled = filled || fm.horizontalAdvance(lines.at(i)) >= width - fm.horizontalAdvance(QStringLiteral("WW"));
        }
        if (c.wordsWhole)
            EXPECT_FALSE(split) << lines.join(u'|').toStdString();
        else
            EXPECT_TRUE(filled) << "a line broken where it is full: " << lines.join(u'|').toStdString();
    }
}

// Side alignments keep 1 point from the edge: left gives x = 1, right gives 100 - 30 - 1 = 69, and
// centre (100 - 30) / 2 = 35. Vertically the text is always centred, (20 - 10) / 2 = 5. The last
// case moves the frame to (10, 10) to show that its origin is added.
TEST(TextCells, VerticalTextPlacementByAlignment)
{
    const QRectF frame(0, 0, 100, 20);
    EXPECT_EQ(QVVerticalTxtCell::textRect(frame, {30, 10}, Qt::AlignRight), QRectF(69, 5, 30, 10));
    EXPECT_EQ(QVVerticalTxtCell::textRect(frame, {30, 10}, Qt::AlignLeft), QRectF(1, 5, 30, 10));
    EXPECT_EQ(QVVerticalTxtCell::textRect(frame, {30, 10}, Qt::AlignHCenter), QRectF(35, 5, 30, 10));
    EXPECT_EQ(QVVerticalTxtCell::textRect(QRectF(10, 10, 100, 20), {30, 10}, Qt::AlignLeft), QRectF(11, 15, 30, 10));

    // An empty text draws only the background.
    QImage image(100, 20, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before the green ones are counted.
    image.fill(Qt::transparent);
    QVVerticalTxtCell cell;
    cell.setBackgroundColor(QColor(Qt::green));
    {
        QPainter p(&image);
        cell.drawInteriorWithFrame(p, frame);
    }
    EXPECT_EQ(qvtest::countColor(image, image.rect(), Qt::green), 100 * 20);
}

// A title that fits gets the bounds back unchanged; a taller one gets a height of at most
// kMaxTitleHeight, 32 points, even though 80 are available.
TEST(TextCells, TallTitlesAreCappedTo32Points)
{
    QVVerticalCenterTextField cell;
    QFont font;
    qv::setFontPixels(font, 12);
    cell.setFont(font);
    cell.setStringValue(QStringLiteral("短"));
    const QRectF bounds(0, 0, 60, 80);
    EXPECT_EQ(cell.titleRectForBounds(bounds), bounds);
    cell.setStringValue(QStringLiteral("一段很长的文字会在这个很窄的格子里折成好几行一段很长的文字"));
    // Checks the premise: if the text did not wrap beyond the limit at this width, the next line
    // would not test the cap.
    ASSERT_GT(cell.measuredHeight(bounds), QVVerticalCenterTextField::kMaxTitleHeight);
    EXPECT_EQ(cell.titleRectForBounds(bounds).height(), 32);
    cell.setTextColor(QColor(Qt::black));
    cell.setHighlighted(true);
    EXPECT_EQ(cell.drawingColor(), QColor(Qt::black)) << "highlighted on a light background keeps its colour";
    // White text needs both conditions, the highlight set above and an emphasized background.
    cell.setBackgroundStyle(QVVerticalCenterTextField::BackgroundStyle::Emphasized);
    EXPECT_EQ(cell.drawingColor(), QColor(Qt::white));
}

} // namespace
