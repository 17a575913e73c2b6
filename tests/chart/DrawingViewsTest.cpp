// The drawing views, offscreen: the factory, the delegate's reports while placing, the record's
// colour, each tool's look selected and unselected in both skins (stroke colour and handles
// probed on pictures), the text note with its editor, the palette and the line sample, and the
// tools placed, selected, moved and reshaped on a time-sharing chart.
#include "chart/QVTimeChart.h"
#include "chart/drawing/QVDrawEditView.h"
#include "chart/drawing/QVDrawLayer.h"
#include "chart/drawing/QVDrawSegmentLineView.h"
#include "chart/drawing/QVDrawView.h"
#include "chart/drawing/QVKDrawCycleView.h"
#include "chart/drawing/QVKDrawDownView.h"
#include "chart/drawing/QVKDrawHorzLineView.h"
#include "chart/drawing/QVKDrawParallelView.h"
#include "chart/drawing/QVKDrawRadialView.h"
#include "chart/drawing/QVKDrawRectangleView.h"
#include "chart/drawing/QVKDrawTextView.h"
#include "chart/drawing/QVKDrawTypesView.h"
#include "chart/drawing/QVKDrawTypesWin.h"
#include "chart/drawing/QVKDrawUpView.h"
#include "chart/drawing/QVLineTypeView.h"
#include "chart/drawing/QVQVKDrawDeltaView.h"
#include "chart/drawing/QVQVKDrawLineView.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "data/security/QVStockModel.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/SkinLeftovers.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVPlaceHolderTextView.h"
#include "ui/controls/QVSelTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fully opaque test colours that differ mainly in green (0x40 against 0xE0's neighbour 0x96 in the
// handle colour), so a pixel count for one does not pick up the other. drawRecord writes this one
// into each record that names no colour of its own.
const QColor kStroke(0x20, 0x40, 0xE0);
const QColor kHandle(0x21, 0x96, 0xF3);

// A widget that paints one drawing over the chart background, as a chart's paint pass does.
class DrawHost : public QWidget {
public:
    // The size equals the frame viewOf gives its views, so a point at view height y shows in
    // picture row 160 - y.
    DrawHost() { resize(240, 160); }
    // Not owned, and read on each paint. A test that destroys the view while the host is still
    // shown must set this to null first, or the next paint calls through a dangling pointer.
    QVDrawView* view = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), qvtest::skinColor("kTheme_kmain_bg"));
        // Without a view the host shows the bare background.
        if (view)
            view->paint(p);
    }
};

// Records the delegate's reports in order.
class Reports : public QVDrawViewDataDelegate {
public:
    QStringList log;
    // The two conversions are inverse to each other at 2 points per record, the bar width viewOf
    // sets. The cast truncates, so x = 15 gives index 7, and index 7 leads back to x = 14.
    qint64 drawViewIndexWithOffset(QVDrawView*, double x) override { return qint64(x / 2); }
    double drawViewOffstAtIndex(QVDrawView*, qint64 index) override { return index * 2.0; }
    void drawViewDidSelectedLine(QVDrawView*) override { log << QStringLiteral("selected"); }
    void drawViewDisSelectedLine(QVDrawView*) override { log << QStringLiteral("deselected"); }
    void drawViewDragFinished(QVDrawView*) override { log << QStringLiteral("finished"); }
};

// Builds a record whose anchors are already in drawing coordinates, with y growing upwards. The
// number of anchors decides the state of a view made from it: enough points for the type and the
// drawing counts as finished, none and it still waits for its first click.
std::shared_ptr<QVKDrawItem> drawRecord(qint64 type, const QList<QPointF>& anchors, const QString& color = {})
{
    auto item = std::make_shared<QVKDrawItem>();
    item->drawType = type;
    // Tests for null, not for empty: leaving the argument out gives the stroke colour, while
    // QString("") is empty but not null and reaches the record as it is. The colour test depends
    // on that difference.
    item->color = color.isNull() ? kStroke.name().toUpper() : color;
    item->lineWidth = 2;
    item->lineType = 0;
    for (const QPointF& p : anchors)
        item->spotsCoords << QVDrawCoord{p.x(), p.y(), 0};
    return item;
}

// Makes a view on a 240 by 160 frame with 100 records of 2 points each, so the records end at x =
// 200 and leave 40 points free on the right. The record stays shared with the caller, who can
// watch the view change it. Without a host the view can be asked about its state but has no widget
// to work on.
std::unique_ptr<QVDrawView> viewOf(const std::shared_ptr<QVKDrawItem>& item, QWidget* host = nullptr)
{
    auto view = QVDrawView::drawViewWithFrame(QRectF(0, 0, 240, 160), item);
    view->setMaxXLocation(200);
    view->setRecordsCount(100);
    view->setKLineWidth(2);
    view->setControlChart(host);
    return view;
}

class DrawingViews : public ::testing::Test {
protected:
    // Runs before each test, so a test that ends in the dark skin does not pass it on to the next
    // one.
    void SetUp() override { qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID); }
};

TEST_F(DrawingViews, TheFactoryPicksTheToolByDrawType)
{
    // The pointer argument is always null and carries only the type to compare with. The check is
    // a dynamic_cast, so a class derived from the expected one would pass too.
    const auto is = [](qint64 type, auto* probe) {
        using T = std::remove_pointer_t<decltype(probe)>;
        auto view = QVDrawView::drawViewWithFrame({}, drawRecord(type, {}));
        return dynamic_cast<T*>(view.get()) != nullptr;
    };
    EXPECT_TRUE(is(1, static_cast<QVDrawSegmentLineView*>(nullptr)));
    EXPECT_TRUE(is(2, static_cast<QVKDrawRadialView*>(nullptr)));
    EXPECT_TRUE(is(3, static_cast<QVQVKDrawLineView*>(nullptr)));
    EXPECT_TRUE(is(4, static_cast<QVKDrawHorzLineView*>(nullptr)));
    EXPECT_TRUE(is(5, static_cast<QVKDrawParallelView*>(nullptr)));
    EXPECT_TRUE(is(6, static_cast<QVKDrawRectangleView*>(nullptr)));
    EXPECT_TRUE(is(7, static_cast<QVKDrawCycleView*>(nullptr)));
    EXPECT_TRUE(is(8, static_cast<QVQVKDrawDeltaView*>(nullptr)));
    EXPECT_TRUE(is(9, static_cast<QVKDrawUpView*>(nullptr)));
    EXPECT_TRUE(is(10, static_cast<QVKDrawDownView*>(nullptr)));
    EXPECT_TRUE(is(11, static_cast<QVKDrawTextView*>(nullptr)));
    // The numbers just outside the range of tools, 1 to 11.
    for (qint64 type : {0, 12}) {
        auto view = QVDrawView::drawViewWithFrame({}, drawRecord(type, {}));
        // Applied to a reference to a polymorphic class, typeid gives the type of the object
        // itself. Unlike the dynamic_cast above, this comparison fails for a derived class, which
        // is what proves that no tool was picked.
        const QVDrawView& made = *view;
        EXPECT_EQ(typeid(made), typeid(QVDrawView)) << type;
        EXPECT_TRUE(view->isDrawing());
        view->drawItem()->spotsCoords << QVDrawCoord{} << QVDrawCoord{};
        EXPECT_FALSE(view->isDrawing()) << "the plain view takes two points";
        EXPECT_FALSE(view->isPointInLine({0, 0}));
    }
}

TEST_F(DrawingViews, PlacingReportsTheFinishBeforeTheSelection)
{
    // Declared before the view so that it is destroyed after it: the view keeps a plain pointer to
    // its delegate.
    Reports reports;
    auto view = viewOf(drawRecord(6, {}));
    view->setDelegate(&reports);
    // Chart points (y down): the view's y is 160 - y.
    EXPECT_TRUE(view->mouseDown({20, 140}, 1));
    EXPECT_EQ(reports.log, QStringList{QStringLiteral("selected")});
    reports.log.clear();
    // The first click stored (20, 20) and this one stores (120, 100), since 160 - 60 = 100. A
    // rectangle needs two points, so this click completes it and brings the finish report as well
    // as the selection.
    EXPECT_TRUE(view->mouseDown({120, 60}, 1));
    EXPECT_EQ(reports.log, (QStringList{QStringLiteral("finished"), QStringLiteral("selected")}));
    EXPECT_EQ(view->drawItem()->spotsCoords[1].point(), QPointF(120, 100));

    // Grab, move down-left and release: one finish; a click beside the rectangle goes on.
    reports.log.clear();
    // Chart point (20, 100) is (20, 60) in the view: on the left edge, halfway between the corners
    // at y = 20 and y = 100, so the outline is grabbed and not a handle.
    EXPECT_TRUE(view->mouseDown({20, 100}, 1));
    EXPECT_TRUE(view->mouseDragged({15, 105}));
    EXPECT_TRUE(view->isDrawDragging());
    EXPECT_TRUE(view->mouseUp({15, 105}));
    EXPECT_EQ(reports.log, (QStringList{QStringLiteral("selected"), QStringLiteral("finished")}));
    reports.log.clear();
    // A miss returns false so that the click can go on to the chart, yet it still takes the
    // selection away and reports that.
    EXPECT_FALSE(view->mouseDown({70, 80}, 1)) << "the middle is not the rectangle";
    EXPECT_EQ(reports.log, QStringList{QStringLiteral("deselected")});
    EXPECT_FALSE(view->selected());

    // No records: nothing happens, not even a deselection.
    view->setSelected(true);
    // With records this click at (230, 10) would miss the rectangle and deselect it. Without
    // records mouseDown returns true before it looks at the point, so the selection set by hand
    // stays.
    view->setRecordsCount(0);
    reports.log.clear();
    EXPECT_TRUE(view->mouseDown({230, 10}, 1));
    EXPECT_TRUE(reports.log.isEmpty());
    EXPECT_TRUE(view->selected());
}

TEST_F(DrawingViews, ShortAndUnreadableColoursDrawRed)
{
    // Qt reads hex colours of 3, 6, 8, 9 or 12 digits, so four or five digits give an invalid
    // colour. The empty string is passed as QString(""), because a null one would be replaced by
    // the stroke colour in drawRecord.
    const struct {
        QString color;
        QColor expected;
    } cases[] = {{QStringLiteral("#F00F"), Qt::red},
                 {QStringLiteral("#00FF0"), Qt::red}, // longer, but no colour: red, not invisible
                 {QString(""), Qt::red},
                 {QStringLiteral("#00FF00"), Qt::green}};
    for (const auto& c : cases)
        EXPECT_EQ(viewOf(drawRecord(1, {}, c.color))->lineColor().rgba(), c.expected.rgba()) << c.color.toStdString();
}

TEST_F(DrawingViews, StylesDashInPointsAndTheEllipseByBarWidth)
{
    // Qt measures dash patterns in pen widths, so lengths in points have to be divided by the
    // width: 6 / 3 = 2 for both the dash and the gap.
    const QPen dotted = QVDrawView::mutPathRefWith(Qt::red, 2, 3);
    EXPECT_EQ(dotted.dashPattern(), (QList<qreal>{2, 2})) << "6 on, 6 off at width 3 (Qt counts widths)";
    // Width 0 cannot be divided by. The expected pattern is the one of a pen 1 point wide, 6 on
    // and 2 off.
    const QPen thinnest = QVDrawView::mutPathRefWith(Qt::red, 1, 0);
    EXPECT_EQ(thinnest.dashPattern(), (QList<qreal>{6, 2}));
}

// Each tool, finished, in both skins: the stroke in the record's colour, handles only when
// selected.
struct LookCase {
    const char* name;
    qint64 type;
    // In view coordinates, y up, unlike strokeArea. The segment from (20, 20) to (180, 120) has
    // its middle at (100, 70), which is chart point (100, 90) and lies in the area x 95 to 106, y
    // 85 to 96.
    QList<QPointF> anchors;
    QRect strokeArea; // chart coordinates (y down) where the figure must show
};

// Several areas lie where only the right tool draws. The ray is probed from x = 150, beyond its
// second anchor at 100, and the line from x = 0, before its first at 60; a plain segment would
// fail both. The parallel is probed at chart y 60, the height of its third anchor (160 - 100),
// where the second line runs. Types 9 and 10 are left out because they draw images instead of a
// stroke, and have a test of their own.
const LookCase kLooks[] = {
    {"segment", 1, {{20, 20}, {180, 120}}, {95, 85, 12, 12}},
    {"ray", 2, {{20, 80}, {100, 80}}, {150, 76, 60, 8}},
    {"line", 3, {{60, 40}, {120, 40}}, {0, 116, 30, 8}},
    {"horzLine", 4, {{100, 50}}, {0, 106, 30, 8}},
    {"parallel", 5, {{20, 20}, {180, 20}, {20, 100}}, {80, 56, 20, 8}},
    {"rectangle", 6, {{40, 20}, {160, 120}}, {36, 70, 8, 20}},
    {"ellipse", 7, {{40, 80}, {160, 80}, {100, 120}}, {95, 36, 10, 8}},
    {"triangle", 8, {{40, 20}, {160, 20}, {100, 120}}, {95, 136, 10, 8}},
    {"note", 11, {{30, 80}}, {37, 60, 70, 40}},
};

TEST_F(DrawingViews, EveryToolShowsItsStrokeAndHandlesOnlyWhenSelected)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        for (const LookCase& c : kLooks) {
            DrawHost host;
            auto view = viewOf(drawRecord(c.type, c.anchors), &host);
            host.view = view.get();
            const QString name = QStringLiteral("drawing_%1_%2").arg(QLatin1String(c.name)).arg(skin);
            const QImage plain = qvtest::saveShot(host, name + QStringLiteral(".png"));
            EXPECT_TRUE(qvtest::lineColorIn(plain, c.strokeArea, kStroke)) << c.name << " skin " << skin;
            // Counted over the whole picture, so a handle drawn anywhere on an unselected figure
            // fails the test.
            EXPECT_EQ(qvtest::countColor(plain, plain.rect(), kHandle, 40), 0) << c.name << " unselected";
            view->setSelected(true);
            const QImage selected = qvtest::saveShot(host, name + QStringLiteral("_selected.png"));
            // Takes the point as drawn, not as stored, because the two can differ, as the marks
            // test shows for an anchor right of the last record. The probe is a square of 11
            // pixels centred on it.
            const QPointF a = view->toChart(view->drawnPoint(0));
            EXPECT_GT(qvtest::countColor(selected, QRect(a.toPoint() - QPoint(5, 5), QSize(11, 11)), kHandle, 40), 0)
                << c.name << " handle, skin " << skin;
        }
    }
}

TEST_F(DrawingViews, EveryToolShowsItsIconAtTheMouseBeforeItsFirstPoint)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        const QColor background = qvtest::skinColor("kTheme_kmain_bg");
        for (qint64 type = 1; type <= 11; ++type) {
            DrawHost host;
            // No anchors, so the view is still waiting for its first point, the state in which the
            // tool's icon follows the mouse.
            auto view = viewOf(drawRecord(type, {}), &host);
            host.view = view.get();
            view->mouseMoved({100, 100}); // the icon's square: x 90..110, y 80..100 of the chart
            const QImage shot = qvtest::renderWidget(host);
            // Counts the pixels of the icon's square that differ clearly from the background. More
            // than 10 of the 400 are enough, as an icon of thin lines covers little of its square.
            int ink = 0;
            for (int y = 80; y < 100; ++y)
                for (int x = 90; x < 110; ++x)
                    ink += qvtest::colorDistance(shot.pixelColor(x, y), background) > 60;
            EXPECT_GT(ink, 10) << "tool " << type << ", skin " << skin;
            // Compares with tolerance 0, so each of the 240 * 78 pixels must be exact background.
            // The band stops two rows above the icon's square, which begins at y = 80.
            EXPECT_EQ(qvtest::countColor(shot, QRect(0, 0, 240, 78), background, 0), 240 * 78)
                << "nothing else drawn, tool " << type;
        }
    }
}

TEST_F(DrawingViews, MarksDrawTheirImagesAboveTheAnchorInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        for (qint64 type : {9, 10}) {
            DrawHost host;
            // Stored right of the last record: drawn there.
            auto view = viewOf(drawRecord(type, {{230, 40}}), &host);
            host.view = view.get();
            view->setSelected(true);
            const QImage shot = qvtest::saveShot(host, QStringLiteral("drawing_mark%1_%2.png").arg(type).arg(skin));
            // The anchor is stored at x = 230 but drawn at 200, the limit viewOf sets with
            // setMaxXLocation. Its height 40 is chart row 120, and the probe looks 10 rows higher,
            // at 110, inside the image.
            const QColor mark = shot.pixelColor(200, 160 - 40 - 10);
            EXPECT_GT(qvtest::colorDistance(mark, qvtest::skinColor("kTheme_kmain_bg")), 60) << type << " skin " << skin;
            // Type 9 must be red and type 10 green, which matches the red-rising setting made by
            // useSkin.
            EXPECT_EQ(type == 9 ? mark.red() > mark.green() : mark.green() > mark.red(), true) << type;
            // The handle sits on the anchor as drawn, chart point (200, 120), and not at the
            // stored x.
            EXPECT_GT(qvtest::countColor(shot, QRect(194, 114, 12, 12), kHandle, 40), 0);
            EXPECT_TRUE(view->isPointInLine({228, 45})) << "hit where stored";
            // Drawing and hit testing use different x values: the image shows at 200, yet only a
            // point near the stored 230 hits it.
            EXPECT_FALSE(view->isPointInLine({200, 45}));
        }
    }
}

TEST_F(DrawingViews, ParallelLinesStaySolidWhilePlacingTheSecondPoint)
{
    DrawHost host;
    auto item = drawRecord(5, {{20, 80}});
    // A style that dashes a finished line, so a solid line in the picture can come only from the
    // placing state.
    item->lineType = 1;
    auto view = viewOf(item, &host);
    host.view = view.get();
    // The mouse stands in for the missing second point: the line runs from the anchor at x = 20 to
    // x = 180 along chart row 80 (160 - 80).
    view->mouseMoved({180, 80});
    const QImage shot = qvtest::renderWidget(host);
    // Finds the longest unbroken run of stroke pixels in the 140 columns scanned; a single gap
    // sets the run back to 0. Counting the coloured pixels alone would not tell a solid line from
    // a dashed one as surely.
    int run = 0, longest = 0;
    for (int x = 30; x < 170; ++x) {
        run = qvtest::colorDistance(shot.pixelColor(x, 80), kStroke) < 60 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_GT(longest, 100) << "a dashed line would break every 12 points";
}

TEST_F(DrawingViews, TheNoteKeepsItsTextAndSizeInItsFirstTag)
{
    DrawHost host;
    auto item = drawRecord(11, {{30, 80}});
    auto view = viewOf(item, &host);
    auto* note = static_cast<QVKDrawTextView*>(view.get());
    host.view = note;
    // The editor becomes a child of this host, and Qt reports a child as visible only while its
    // ancestors are shown, so the visibility checks below need this call.
    host.show();
    qvtest::renderWidget(host);
    ASSERT_EQ(item->tagsArray.size(), 1) << "the first draw gives the note its tag";
    EXPECT_EQ(QString::fromStdString(item->tagsArray[0].content()), QStringLiteral("备注"));
    // The box starts 5 points right of the anchor, at 30 + 5 = 35, and has a fixed width of 180;
    // only its height depends on the text.
    const QRectF box = note->tipsFrameWithPoint({30, 80});
    EXPECT_EQ(box.width(), 180);
    EXPECT_EQ(box.x(), 35);
    const double oneLine = box.height();

    // Sixty wide characters cannot fit on one line of 172 points, so the text has to wrap and the
    // box has to grow.
    note->_updateTipsString(QString(60, u'长'));
    const QRectF wrapped = note->tipsFrameWithPoint({30, 80});
    EXPECT_GT(wrapped.height(), oneLine * 1.5) << "wrapped at 172 points";
    EXPECT_NEAR(wrapped.y() + wrapped.height() / 2, 80, 1) << "grows equally up and down";

    // A double click 1 point left of the box opens it; 3 points left does not.
    EXPECT_FALSE(note->mouseDown(note->toChart({32, 88}), 2)) << "missed: the click goes on";
    EXPECT_FALSE(item->editing);
    EXPECT_TRUE(note->mouseDown(note->toChart({34, 88}), 2));
    EXPECT_TRUE(item->editing);
    ASSERT_TRUE(note->txtTips()->isVisible());
    EXPECT_EQ(note->txtTips()->parentWidget(), &host);

    // Typing writes through; an emptied note becomes "Text".
    note->txtTips()->setPlainText(QStringLiteral("阻力位"));
    EXPECT_EQ(QString::fromStdString(item->tagsArray[0].content()), QStringLiteral("阻力位"));
    note->txtTips()->setPlainText(QString());
    note->controlTextDidEndEditing();
    EXPECT_EQ(QString::fromStdString(item->tagsArray[0].content()), QStringLiteral("Text"));
    EXPECT_EQ(note->txtTips()->toPlainText(), QStringLiteral("Text"));

    // Another click closes the editor.
    note->mouseDown({230, 150}, 1);
    EXPECT_FALSE(item->editing);
    EXPECT_FALSE(note->txtTips()->isVisible());
}

TEST_F(DrawingViews, ANoteOfEighteenPointsKeepsItsSize)
{
    // The tag is set before the view is made, so the note has to take text and size from it and
    // must not add a default tag.
    auto item = drawRecord(11, {{30, 80}});
    Tag tag;
    tag.set_content("支撑");
    tag.set_textsize("18");
    item->tagsArray << tag;
    auto view = viewOf(item);
    auto* note = static_cast<QVKDrawTextView*>(view.get());
    EXPECT_EQ(qv::fontPixels(note->txtTips()->font()), 18);
    note->txtTips()->setPlainText(QStringLiteral("支撑位"));
    // Typing replaces the content only. The size stays the string "18", and no second tag appears.
    EXPECT_EQ(item->tagsArray[0].textsize(), "18");
    EXPECT_EQ(item->tagsArray.size(), 1);
}

// Typing into a note is stored like a move: when the edit ends the chart is told the drawing is
// finished (once, after the field's event), so a reload of the drawings does not lose the text.
// An edit that typed nothing tells nothing, and a note destroyed while open stays silent.
TEST_F(DrawingViews, ANoteTypedIntoIsReportedFinishedWhenItsEditEnds)
{
    // The host and the delegate are declared before the view, so both outlive it.
    DrawHost host;
    Reports reports;
    auto item = drawRecord(11, {{30, 80}});
    auto view = viewOf(item, &host);
    auto* note = static_cast<QVKDrawTextView*>(view.get());
    note->setDelegate(&reports);
    host.view = note;
    host.show();

    // Goes through both ways of ending an edit with nothing typed, then runs the event loop, so
    // that a report that was merely queued would show up here.
    note->enterEditState();
    note->controlTextDidEndEditing();
    note->exitEditState();
    QCoreApplication::processEvents();
    EXPECT_TRUE(reports.log.isEmpty()) << "nothing typed, nothing to store";

    note->enterEditState();
    note->txtTips()->setPlainText(QStringLiteral("压力"));
    EXPECT_TRUE(reports.log.isEmpty()) << "not on every keystroke";
    note->controlTextDidEndEditing();
    EXPECT_TRUE(reports.log.isEmpty()) << "not inside the field's own event";
    // The report is queued when the edit ends and delivered by the event loop, so it arrives with
    // this call and not before.
    QCoreApplication::processEvents();
    EXPECT_EQ(reports.log, QStringList{QStringLiteral("finished")});
    // The edit was already ended and reported, so closing the editor afterwards must not queue a
    // second report.
    note->exitEditState();
    QCoreApplication::processEvents();
    EXPECT_EQ(reports.log.size(), 1) << "told once per edit";

    // Closed by a click elsewhere without the field's end of editing: told as well.
    note->enterEditState();
    note->txtTips()->setPlainText(QStringLiteral("支撑"));
    note->mouseDown({230, 150}, 1);
    QCoreApplication::processEvents();
    // The log still holds the report of the first edit, so this edit brings the count to 2. Only
    // the finishes are counted, because a click beside the drawing can log a deselection as well.
    EXPECT_EQ(reports.log.count(QStringLiteral("finished")), 2);
    EXPECT_EQ(QString::fromStdString(item->tagsArray[0].content()), QStringLiteral("支撑"));

    reports.log.clear();
    note->enterEditState();
    note->txtTips()->setPlainText(QStringLiteral("丢弃"));
    // The host is still shown and may repaint while events are processed, so it has to let go of
    // the view before the view is destroyed.
    host.view = nullptr;
    view.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(reports.log.isEmpty());
}

class PaletteClicks : public QVKDrawTypesViewDelegate {
public:
    QList<QVSectionIndexPath> clicks;
    void kDrawTypesDidClick(QVKDrawTypesView*, const QVSectionIndexPath& path) override { clicks << path; }
};

TEST_F(DrawingViews, ThePaletteMarksOneToolAndTriggersOnlyTheStoredOne)
{
    // An empty list of sections gives a null pointer instead of an empty palette, so callers have
    // to check the result.
    EXPECT_EQ(QVKDrawTypesView::initWithKDrawTypes({}, 8, 8, {20, 20}), nullptr);
    QVariantList sections = QVKDrawTypesView::drawTypesArray();
    // A second section with the unknown type 12. It still gets a button, but one without image or
    // tip.
    QVariantMap extra{{QStringLiteral("title"), QStringLiteral("更多")}, {QStringLiteral("types"), QVariantList{12}}};
    sections << extra;
    // The factory returns a plain pointer; without a parent widget the caller has to delete it.
    std::unique_ptr<QVKDrawTypesView> palette(QVKDrawTypesView::initWithKDrawTypes(sections, 8, 8, {20, 20}));
    PaletteClicks clicks;
    palette->setDelegate(&clicks);
    // Exactly six columns: a left gap of 8 plus 6 * (20 + 8) = 176.
    palette->resize(176, 120);
    palette->resizeSubviewsWithOldSize();
    EXPECT_TRUE(QVKDrawTypesView::imgWithKLineDrawType(12).isEmpty());
    EXPECT_TRUE(QVKDrawTypesView::tipsWithKLineDrawType(12).isEmpty());
    EXPECT_EQ(palette->button({1, 0})->imageName(), QString());
    // 6 columns with a gap of 8: the seventh tool opens the second row.
    EXPECT_EQ(palette->button({0, 6})->geometry().topLeft(), QPoint(8, 37));
    EXPECT_EQ(palette->button({0, 5})->geometry().x(), 8 + 5 * 28);
    // The first section holds 12 tools in two rows of six, so the second starts below 1 point, two
    // button heights and three gaps: 1 + 40 + 24 = 65.
    EXPECT_EQ(palette->sectionView(1)->y(), 1 + 2 * 20 + 3 * 8);

    // The second click has to clear the mark of the first: both clicks reach the delegate, but
    // only {0, 5} stays marked and stored.
    palette->clickType({0, 3});
    palette->clickType({0, 5});
    const auto marked = [&] {
        // Goes over the 12 buttons of the first section, the select tool at index 0 included.
        int n = 0;
        for (int i = 0; i < 12; ++i)
            n += palette->button({0, i})->state() == 1;
        return n;
    };
    EXPECT_EQ(marked(), 1);
    EXPECT_EQ(palette->indexPath(), (QVSectionIndexPath{0, 5}));
    palette->selectType({0, 2}, true);
    EXPECT_EQ(clicks.clicks.size(), 2) << "not the stored path: no click";
    palette->selectType({0, 5}, true);
    EXPECT_EQ(clicks.clicks.size(), 3);
    palette->deselectAll();
    EXPECT_EQ(marked(), 0);
    EXPECT_FALSE(palette->indexPath());
}

// The drawing toolbox and the style bar take the skin's ground, made in one skin and shown in the
// other alike: nothing of them stays white in the dark skin, and the bar's font size reads.
TEST_F(DrawingViews, TheToolboxAndTheStyleBarFollowTheSkin)
{
    std::unique_ptr<QVKDrawTypesView> palette(QVKDrawTypesView::initWithKDrawTypes(QVKDrawTypesView::drawTypesArray(), 8, 8, {20, 20}));
    palette->resize(176, 120);
    palette->resizeSubviewsWithOldSize();
    QVDrawEditView line(QVDrawEditView::Kind::Line);
    QVDrawEditView text(QVDrawEditView::Kind::Text);
    // Dark comes first because the widgets were made in the white skin of SetUp. The first pass
    // already needs them to change colour, and the second needs them to change back.
    for (const int skin : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        SCOPED_TRACE(skin);
        qvtest::useSkin(skin);
        const QColor ground = qvtest::skinColor("kTheme_draw_bar_bg");
        if (skin == QVSkinThemeManager::kDarkSkinID)
            EXPECT_LT(ground.lightnessF(), 0.3) << "a dark ground in the dark skin";
        else
            EXPECT_EQ(ground, QColor(Qt::white)) << "the white skin keeps its white bars";
        const QImage tools = qvtest::saveShot(*palette, QStringLiteral("draw-toolbox-%1.png").arg(skin));
        // The most common colour stands for the ground, as icons and text cover fewer pixels than
        // the area behind them. This works on the picture, so a colour that was set but never
        // painted does not pass.
        EXPECT_LE(qvtest::colorDistance(qvtest::mostCommonColor(tools, tools.rect()), ground), 2);
        for (QVDrawEditView* bar : {&line, &text}) {
            const QImage shot = qvtest::saveShot(*bar, QStringLiteral("draw-style-bar-%1-%2.png").arg(skin).arg(int(bar->kind())));
            EXPECT_LE(qvtest::colorDistance(qvtest::mostCommonColor(shot, shot.rect()), ground), 2);
        }
        // The line samples in the bar's text colour, reading on its ground.
        ASSERT_NE(line.lineWidthView(), nullptr);
        EXPECT_EQ(line.lineWidthView()->lineColor(), qvtest::skinColor("kTheme_draw_bar_text"));
        EXPECT_GE(qvtest::contrastRatio(line.lineTypeView()->lineColor(), ground), 4.5);
        ASSERT_NE(text.lblFont(), nullptr);
        EXPECT_GE(qvtest::contrastRatio(text.lblFont()->textColor(), ground), 4.5);
    }
}

// The screen check over the drawing windows in the dark skin: the style bar, the colour palette
// its well opens and the toolbox window stand on no light ground.
TEST_F(DrawingViews, TheStyleBarItsColourPaletteAndTheToolboxAreNoLightBoxInTheDarkSkin)
{
    qvtest::useSkin(QVSkinThemeManager::kDarkSkinID);
    const QList<QColor> light = qvtest::whiteSkinGrounds();
    QVDrawEditView bar(QVDrawEditView::Kind::Line);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    ASSERT_NE(bar.colorView(), nullptr);
    bar.colorView()->showPopover();
    ASSERT_TRUE(bar.colorView()->isPopoverShown());
    // The colour palette is a window of its own, so a picture of the bar does not contain it and
    // it has to be grabbed separately.
    QWidget* palette = bar.colorView()->popover();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    std::unique_ptr<QVKDrawTypesWin> toolbox(QVKDrawTypesWin::setupKDrawTypesWin(QRect(), nullptr));
    toolbox->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(toolbox.get()));
    for (QWidget* window : {static_cast<QWidget*>(&bar), palette, static_cast<QWidget*>(toolbox.get())}) {
        SCOPED_TRACE(window->metaObject()->className());
        const QImage shot = window->grab().toImage();
        // Returns a description of each place still in one of the light grounds. An empty list
        // passes; otherwise the joined entries become the failure message.
        const QStringList left = qvtest::leftInTheWhiteSkin(window, shot, light);
        EXPECT_TRUE(left.isEmpty()) << left.join(u'\n').toStdString();
    }
    // Closed while the bar that opened it still exists.
    bar.colorView()->closePopover();
}

// The palette's window leaves a strip of its own ground under the palette: that strip is the
// palette's ground too in either skin, and follows a switch while the window is open.
TEST_F(DrawingViews, ThePaletteWindowIsTheToolboxsGroundBeyondThePalette)
{
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    std::unique_ptr<QVKDrawTypesWin> win(QVKDrawTypesWin::setupKDrawTypesWin(QRect(), nullptr));
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    const QRect palette = win->typesView()->geometry();
    // Makes sure there is a strip to look at. QRect::bottom() is the last row inside the
    // rectangle: with a bottom of 99 and a window height of 120, the strip starts at row 100 and
    // has 120 - 99 - 1 = 20 rows.
    ASSERT_LT(palette.bottom(), win->height() - 1) << "the window is taller than its palette";
    for (const int skin : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        SCOPED_TRACE(skin);
        qvtest::useSkin(skin);
        const QColor ground = qvtest::skinColor("kTheme_draw_bar_bg");
        // As the screen shows it, the window's background too.
        const QImage shot = win->grab().toImage();
        shot.save(qvtest::shotPath(QStringLiteral("draw-toolbox-window-%1.png").arg(skin)));
        const QRect strip(0, palette.bottom() + 1, win->width(), win->height() - palette.bottom() - 1);
        // The strip is measured alone because in the whole picture the larger palette would
        // outweigh it and hide a wrong colour.
        EXPECT_LE(qvtest::colorDistance(qvtest::mostCommonColor(shot, strip), ground), 2)
            << qvtest::mostCommonColor(shot, strip).name().toStdString();
        EXPECT_LE(qvtest::colorDistance(qvtest::mostCommonColor(shot, shot.rect()), ground), 2);
    }
}

// Makes a time-sharing day for the chart. Prices run from 378 to 384 in a cycle of seven, on both
// sides of the previous close of 380, and the average equals the price. All the dates begin with
// 20261216, which the placing test looks for in the stored spots.
std::shared_ptr<KLineChartEntity> drawMinutes(int count)
{
    auto entity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(QStringLiteral("00700.HK"));
    model->setDataType(QStringLiteral("10000"));
    model->setPreClosePrice(QStringLiteral("380"));
    entity->stockModel = model;
    for (int i = 0; i < count; ++i) {
        auto r = std::make_shared<TimeChartRecordEntity>();
        r->price = QString::number(378 + (i % 7), 'f', 1);
        r->avgPrice = r->price;
        r->volume = QStringLiteral("1200");
        r->date = QStringLiteral("202612160%1").arg(930 + i);
        entity->records << r;
    }
    return entity;
}

TEST_F(DrawingViews, EveryToolIsPlacedMovedAndReshapedOnATimeChart)
{
    QVTimeChart chart;
    chart.resize(600, 400);
    chart.show();
    chart.drawTimeChart(drawMinutes(60), true, true);
    QVDrawLayer* layer = QVDrawLayer::installOnTimeChart(&chart);
    layer->setSecurity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0);
    // Counts the reports over the whole test and is never reset, so the loop compares it with the
    // value from before each tool.
    int finished = 0;
    // The host stores the drawings here and drops unplaced ones, which rebuilds the views: the
    // rebuild waits until the view that reported has returned.
    layer->setDrawDragFinishedBlock([&] {
        ++finished;
        layer->cleanDrawingViews();
    });
    QVKDrawTypesWin* win = layer->drawTypesWin();
    QVKDrawTypesView* palette = win->typesView();
    ASSERT_TRUE(palette);

    // Select tool: nothing added, nothing marked.
    palette->clickType({0, 0});
    EXPECT_TRUE(layer->drawItems().isEmpty());
    EXPECT_FALSE(palette->indexPath());
    // A second tool discards the first, unplaced one.
    palette->clickType({0, 1});
    palette->clickType({0, 6});
    ASSERT_EQ(layer->drawItems().size(), 1);
    EXPECT_EQ(layer->drawItems()[0]->drawType, 6);
    EXPECT_EQ(layer->drawItems()[0]->techIdxType, 1000);
    EXPECT_EQ(layer->drawItems()[0]->stockCode, QStringLiteral("00700.HK"));

    for (qint64 type = 1; type <= 11; ++type) {
        // Removes the drawing of the previous tool, so that the first item is again the one just
        // added.
        layer->setDrawItems({});
        // The select tool takes index 0, so in the first section the button index equals the draw
        // type.
        palette->clickType({0, int(type)});
        ASSERT_EQ(layer->drawItems().size(), 1) << type;
        const auto item = layer->drawItems()[0];
        QVDrawView* view = layer->viewForItem(item.get());
        ASSERT_TRUE(view) << type;
        // The frame is the price area in chart coordinates. Clicks given relative to its corner
        // stay inside it wherever the chart puts its axes.
        const QRectF f = view->frame();
        const QList<QPointF> clicks{f.topLeft() + QPointF(60, 120), f.topLeft() + QPointF(200, 60),
                                    f.topLeft() + QPointF(130, 30)};
        const int before = finished;
        // Clicks as often as the tool needs points. The list above holds three, so a tool that
        // needs more would need more entries there.
        for (int i = 0; i < qv::drawPointCount(type); ++i)
            QTest::mouseClick(&chart, Qt::LeftButton, {}, clicks[i].toPoint());
        EXPECT_FALSE(view->isDrawing()) << type;
        // One finish for each placed drawing, however many points it took; the drag below adds the
        // second.
        EXPECT_EQ(finished, before + 1) << type;
        EXPECT_FALSE(palette->indexPath()) << "the palette clears once the drawing is placed";
        // A spot keeps a date and time as its x, not a pixel, which lets the drawing find its
        // place again after the chart is laid out anew.
        for (const Spot& s : item->spotsArray)
            EXPECT_TRUE(QString::fromStdString(s.x()).startsWith(QStringLiteral("20261216"))) << type;

        // Grab the first handle and drag it; the drawing reshapes and its spots follow.
        const QPointF handle = view->toChart(item->spotsCoords[0].point());
        // A copy, because the drag changes the item's own spot. Comparing the serialized bytes
        // below catches a change in either coordinate.
        const Spot spotBefore = item->spotsArray[0];
        QTest::mousePress(&chart, Qt::LeftButton, {}, handle.toPoint());
        EXPECT_TRUE(view->selected()) << type;
        // A move has no button of its own, but it has to carry the left one as held down to count
        // as a drag.
        QMouseEvent move(QEvent::MouseMove, handle + QPointF(20, 10), chart.mapToGlobal(handle + QPointF(20, 10)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
        QTest::mouseRelease(&chart, Qt::LeftButton, {}, (handle + QPointF(20, 10)).toPoint());
        EXPECT_EQ(finished, before + 2) << type;
        EXPECT_NE(item->spotsArray[0].SerializeAsString(), spotBefore.SerializeAsString()) << type;

        // A reload rebuilds the anchors from the spots where they were left.
        const QList<QVDrawCoord> anchors = item->spotsCoords;
        chart.reloadData();
        ASSERT_EQ(item->spotsCoords.size(), anchors.size());
        for (qsizetype i = 0; i < anchors.size(); ++i) {
            // A spot names a minute, so the rebuilt x may land elsewhere within that minute's bar;
            // the height has to return to within 1 point.
            EXPECT_NEAR(item->spotsCoords[i].x, anchors[i].x, chart.volBarWidth()) << type;
            EXPECT_NEAR(item->spotsCoords[i].y, anchors[i].y, 1.0) << type;
        }
    }
}

// The drawings own the price area only: a click below it (the volume pane) or on the price axis
// while a drawing is being placed adds no point and goes on to the chart; the next click inside
// places the point.
TEST_F(DrawingViews, APointIsPlacedOnlyInsideThePriceArea)
{
    QVTimeChart chart;
    chart.resize(600, 400);
    chart.show();
    chart.drawTimeChart(drawMinutes(60), true, true);
    QVDrawLayer* layer = QVDrawLayer::installOnTimeChart(&chart);
    layer->setSecurity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0);
    const auto item = layer->addDrawingForTool(QVKDrawItem::kSegment);
    QVDrawView* view = layer->viewForItem(item.get());
    ASSERT_TRUE(view);
    const QRectF f = view->frame();
    // With at least 20 points below the price area, the click 15 points under it is sure to land
    // on the chart widget.
    ASSERT_LT(f.bottom() + 20, chart.height()) << "a volume pane below the price area";
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPointF(f.left() + 80, f.bottom() + 15).toPoint());
    EXPECT_TRUE(item->spotsCoords.isEmpty()) << "a click in the volume pane";
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPointF(f.right() + 5, f.top() + 40).toPoint());
    EXPECT_TRUE(item->spotsCoords.isEmpty()) << "a click right of the price area";
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPointF(f.left() + 80, f.top() + 40).toPoint());
    ASSERT_EQ(item->spotsCoords.size(), 1);
    // Heights are counted upwards from the bottom of the price area, so a point inside it cannot
    // be negative.
    EXPECT_GE(item->spotsCoords[0].y, 0);
    // A segment takes two points, so one click inside leaves it unfinished; the two clicks outside
    // did not count.
    EXPECT_TRUE(view->isDrawing());
}

TEST_F(DrawingViews, TheLineSampleIsSolidForIndexZeroAndGreyWithoutAColour)
{
    QVLineTypeView sample;
    EXPECT_EQ(sample.lineIdx(), 1);
    EXPECT_EQ(sample.lineWidth(), 2.0);
    // Index 0 wins over the dash flag: the pen stays solid although setIsDash(true) was called.
    sample.setLineIdx(0);
    sample.setIsDash(true);
    EXPECT_EQ(sample.samplePen().style(), Qt::SolidLine);
    EXPECT_EQ(sample.samplePen().color(), QColor(Qt::lightGray));
    sample.setLineIdx(2);
    sample.setLineWidth(3);
    sample.setLineColor(Qt::blue);
    // The same pattern that mutPathRefWith gives for style 2 at width 3: 6 points on and 6 off,
    // counted in pen widths.
    EXPECT_EQ(sample.samplePen().dashPattern(), (QList<qreal>{2, 2}));
    sample.resize(60, 10);
    const QImage shot = qvtest::renderWidget(sample);
    // Looks at the four middle rows of the 10. With dash and gap equally long, about half of the
    // 60 columns are blue, so more than 10 pixels is a low bar that a blank sample still misses.
    EXPECT_GT(qvtest::countColor(shot, QRect(0, 3, 60, 4), Qt::blue, 30), 10);
}

} // namespace
