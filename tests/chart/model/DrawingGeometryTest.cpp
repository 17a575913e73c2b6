// The drawing record (message and archive conversions, the last style) and the tools' geometry:
// hit tests per tool against the anchors as stored, handles, placing and moving anchors within
// 0..maxXLocation, and the dash patterns.
#include "chart/model/QVDrawGeometry.h"
#include "chart/model/QVDrawTracker.h"
#include "chart/model/QVKDrawItem.h"
#include "data/prefs/QVPreferenceManager.h"

#include <gtest/gtest.h>

namespace {

// Checks how a drawing survives conversion and how its geometry answers clicks. Constructing a
// QVKDrawItem without a usable stored style writes the defaults into the QVKDrawPre preference, so
// the fixture removes that key before and after each test and no style leaks between them. The hit
// tests build finished drawings with drawingOf and run tables of points through expectHits. The
// tracker tests start from Placing, which begins with no anchors and is driven by press, then
// drag, then release, with the shared item inspected after each step.
class DrawingRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The account provider is in place before the first removal and is reset after the last
        // one, so both removals run while the same account is answered.
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000100"); });
        QVPreferenceManager::removePreferenceValueByKey(QStringLiteral("QVKDrawPre"));
    }
    void TearDown() override
    {
        QVPreferenceManager::removePreferenceValueByKey(QStringLiteral("QVKDrawPre"));
        QVPreferenceManager::setCurrentAccountProvider({});
    }
    // Reads the preference without building a record, because building one could store the
    // defaults and hide an absent value.
    static QVariant stored() { return QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVKDrawPre")); }
};

TEST_F(DrawingRecord, PaneAndChartTypesTravelAsTheServerCountsThem)
{
    // The tested types -1, 0 and 7 go out one higher, while 8 and 1000 both become 1. The mapping
    // therefore can't be reversed for 8: index type 1 comes back as 1000.
    const struct {
        qint64 techIdxType;
        int indexType;
    } panes[] = {{1000, 1}, {-1, 0}, {0, 1}, {7, 8}, {8, 1}};
    for (const auto& c : panes)
        EXPECT_EQ(QVKDrawItem::indexTypeForTechIdxType(c.techIdxType), c.indexType) << c.techIdxType;
    EXPECT_EQ(QVKDrawItem::techIdxTypeForIndexType(1), 1000);

    // Chart types are shifted by one as well: 0 is sent as 1, and a received 3 becomes 2. An unset
    // message number reads as 0, which is why the bare message below gives chart type -1.
    QVKDrawItem item;
    item.chartType = 0;
    item.techIdxType = 1000;
    const KlineDraw sent = item.kLineDrawObj();
    EXPECT_EQ(sent.klinetype(), 1);
    EXPECT_EQ(sent.indextype(), 1);
    EXPECT_EQ(QVKDrawItem::kDrawItemFrom(sent)->techIdxType, 1000);
    KlineDraw day;
    day.set_klinetype(3);
    EXPECT_EQ(QVKDrawItem::kDrawItemFrom(day)->chartType, 2);
    // Unset fields: no chart type, no tool.
    const auto bare = QVKDrawItem::kDrawItemFrom(KlineDraw());
    EXPECT_EQ(bare->chartType, -1);
    EXPECT_EQ(bare->drawType, 0);
}

TEST_F(DrawingRecord, OnlyTheFullWidthToolsAreUnlimited)
{
    // One item is reused because the answer follows drawType alone here; the second list holds the
    // neighbours 1 and 6 and the fresh record's -1.
    QVKDrawItem item;
    for (qint64 type : {2, 3, 4, 5}) {
        item.drawType = type;
        EXPECT_TRUE(item.isUnlimited()) << type;
    }
    for (qint64 type : {-1, 0, 1, 6, 11}) {
        item.drawType = type;
        EXPECT_FALSE(item.isUnlimited()) << type;
    }
}

TEST_F(DrawingRecord, AFreshRecordTakesAndStoresTheDefaultStyle)
{
    // This has to come before the item is built, since the constructor itself fills the
    // preference.
    ASSERT_FALSE(stored().isValid());
    const QVKDrawItem item;
    EXPECT_EQ(item.drawType, -1);
    EXPECT_EQ(item.color, QStringLiteral("#FF0000"));
    EXPECT_EQ(item.lineWidth, 1);
    EXPECT_EQ(item.lineType, 0);
    // Three of the four stored entries match the fields checked above; the fourth is the font
    // size, which is read from the map.
    const QVariantMap pre = stored().toMap();
    EXPECT_EQ(pre.size(), 4);
    EXPECT_EQ(qv::preferenceInt(pre.value(QStringLiteral("QVKDrawFontSize"))), 12);
}

TEST_F(DrawingRecord, ABadStoredStyleIsReplacedAndAPartialOneLeavesFieldsEmpty)
{
    // A text, an empty map and a list all count as no style. Each pass overwrites the defaults
    // stored by the pass before, so every bad value is met afresh.
    for (const QVariant& bad : {QVariant(QStringLiteral("red")), QVariant(QVariantMap()), QVariant(QVariantList{1})}) {
        QVPreferenceManager::setPreferenceValue(bad, QStringLiteral("QVKDrawPre"));
        const QVKDrawItem item;
        EXPECT_EQ(item.color, QStringLiteral("#FF0000"));
        EXPECT_EQ(stored().toMap().size(), 4) << "the defaults are stored at once";
    }
    // A map with at least one entry is taken as it stands: missing keys don't fall back to the
    // defaults, so the colour is empty and the width 0 rather than #FF0000 and 1.
    QVPreferenceManager::setPreferenceValue(QVariantMap{{QStringLiteral("QVKDrawLineType"), 2}},
                                            QStringLiteral("QVKDrawPre"));
    const QVKDrawItem partial;
    EXPECT_TRUE(partial.color.isEmpty());
    EXPECT_EQ(partial.lineWidth, 0);
    EXPECT_EQ(partial.lineType, 2);
}

TEST_F(DrawingRecord, MessageAndArchiveRoundTripsKeepTheDrawing)
{
    QVKDrawItem item;
    item.pId = 4242;
    item.stockCode = QStringLiteral("00700");
    item.dataType = QStringLiteral("10000");
    item.chartType = 2;
    item.techIdxType = 1000;
    item.drawType = 11;
    item.locked = true;
    Spot spot;
    spot.set_x("20261216");
    // Prices travel as text, so the trailing zeros must come back unchanged.
    spot.set_y("385.200");
    item.spotsArray << spot;
    Tag tag;
    tag.set_content("支撑位");
    tag.set_textsize("18");
    item.tagsArray << tag;
    // Anchors in chart coordinates are the part the two routes treat differently: the message
    // drops them and the archive keeps them.
    item.spotsCoords << QVDrawCoord{12.5, 40, 3};

    const auto back = QVKDrawItem::kDrawItemFrom(item.kLineDrawObj());
    EXPECT_EQ(back->pId, 4242);
    EXPECT_EQ(back->chartType, 2);
    EXPECT_TRUE(back->locked);
    ASSERT_EQ(back->spotsArray.size(), 1);
    EXPECT_EQ(back->spotsArray[0].y(), "385.200");
    ASSERT_EQ(back->tagsArray.size(), 1);
    EXPECT_EQ(back->tagsArray[0].content(), "支撑位");
    EXPECT_TRUE(back->spotsCoords.isEmpty()) << "the chart fills the anchors";

    const auto unarchived = QVKDrawItem::unarchive(item.archive());
    ASSERT_TRUE(unarchived);
    // Comparing the encoded maps covers each encoded field at once, so a field added to encode()
    // is checked here without a new line.
    EXPECT_EQ(unarchived->encode(), item.encode());
    EXPECT_EQ(unarchived->spotsCoords, item.spotsCoords);

    // An archive without tags and tool reads as none of either, without the last style.
    QVariantMap noTags = item.encode();
    noTags.remove(QStringLiteral("tagsArray"));
    noTags.remove(QStringLiteral("drawType"));
    noTags.remove(QStringLiteral("color"));
    // A missing tool decodes to 0, not to the fresh record's -1, and a missing colour stays empty
    // although building records in this test has already stored a default one.
    const auto decoded = QVKDrawItem::decode(noTags);
    EXPECT_TRUE(decoded->tagsArray.isEmpty());
    EXPECT_EQ(decoded->drawType, 0);
    EXPECT_TRUE(decoded->color.isEmpty());
    // Unreadable bytes give a null pointer, so callers have to test the result before using it.
    EXPECT_FALSE(QVKDrawItem::unarchive(QByteArray("not an archive")));
}

// Builds a finished drawing directly, without the tracker's clamping or its ellipse rules. The
// record index of each anchor stays 0, as the hit cases are told apart by x and y.
std::shared_ptr<QVKDrawItem> drawingOf(qint64 type, QList<QPointF> points)
{
    auto item = std::make_shared<QVKDrawItem>();
    item->drawType = type;
    for (const QPointF& p : points)
        item->spotsCoords << QVDrawCoord{p.x(), p.y(), 0};
    return item;
}

// One row of a hit table; the text is printed on failure and must outlive the row, which string
// literals do.
struct HitCase {
    const char* what;
    qint64 type;
    QList<QPointF> anchors;
    QPointF point;
    bool hit;
};

// The note height matters to tool 11, whose box depends on its text; the other tables leave it at
// 0.
void expectHits(const std::vector<HitCase>& cases, double noteHeight = 0)
{
    for (const HitCase& c : cases)
        EXPECT_EQ(qv::drawBodyHit(*drawingOf(c.type, c.anchors), c.point, qv::kDrawValidRadius, noteHeight), c.hit)
            << c.what;
}

TEST_F(DrawingRecord, LineToolsAreHitWithinThreePoints)
{
    // The limit differs by tool: a distance of exactly 3 misses a segment but hits a straight or
    // horizontal line. Distance is measured at right angles: on the 45 degree line the point lies
    // 3.1 * sqrt(2), about 4.38, higher, which is 3.1 away. A vertical line has no slope and is
    // judged by x alone, so 53 against 50 hits at any y.
    expectHits({
        {"segment of one point, 2 away", 1, {{10, 10}, {10, 10}}, {12, 10}, true},
        {"segment of one point, 3 away", 1, {{10, 10}, {10, 10}}, {13, 10}, false},
        {"exactly 3 from a segment", 1, {{0, 0}, {100, 0}}, {50, 3}, false},
        {"beyond a segment's end", 1, {{0, 0}, {100, 0}}, {102.5, 0}, true},
        {"anchor right of the last record, hit where stored", 1, {{0, 0}, {300, 0}}, {280, 1}, true},
        {"exactly 3 from a straight line", 3, {{0, 0}, {100, 0}}, {900, 3}, true},
        {"3.1 from a straight line", 3, {{0, 0}, {100, 100}}, {50, 50 + 3.1 * std::sqrt(2.0)}, false},
        {"vertical straight line, any height", 3, {{50, 0}, {50, 100}}, {53, 900}, true},
        {"vertical straight line, 3.5 away", 3, {{50, 0}, {50, 100}}, {46.5, 10}, false},
        {"exactly 3 from a horizontal line", 4, {{10, 50}}, {999, 53}, true},
        {"3.5 from a horizontal line", 4, {{10, 50}}, {0, 46.5}, false},
    });
}

TEST_F(DrawingRecord, RaysParallelsRectanglesAndEllipsesKeepTheirBodies)
{
    // Outlines count, not interiors. A ray runs from its first anchor through the second, so from
    // 100 through 50 it reaches x 20 but not 120. The third anchor of a parallel places the second
    // line, here at y 50. Shapes without extent are special: an ellipse of no width acts as a
    // vertical line, hit at y 999, while one of no height is missed even on its own anchor.
    expectHits({
        {"leftward ray, left of its start", 2, {{100, 50}, {50, 50}}, {20, 50}, true},
        {"leftward ray, behind its start", 2, {{100, 50}, {50, 50}}, {120, 50}, false},
        {"3 above a horizontal ray", 2, {{10, 10}, {50, 10}}, {80, 13}, true},
        {"behind a horizontal ray", 2, {{10, 10}, {50, 10}}, {5, 10}, false},
        {"ray of one point counts as vertical", 2, {{10, 10}, {10, 10}}, {12, 500}, true},
        {"3 above a horizontal parallel line", 5, {{0, 0}, {100, 0}, {0, 50}}, {60, 3}, true},
        {"the second parallel", 5, {{0, 0}, {100, 0}, {0, 50}}, {60, 52}, true},
        {"between the parallels", 5, {{0, 0}, {100, 0}, {0, 50}}, {60, 25}, false},
        {"vertical parallels", 5, {{10, 0}, {10, 100}, {60, 0}}, {62, 500}, true},
        {"exactly 3 from a rectangle side", 6, {{0, 0}, {100, 50}}, {50, 3}, false},
        {"2 from a rectangle side", 6, {{0, 0}, {100, 50}}, {98, 25}, true},
        {"a rectangle's middle", 6, {{0, 0}, {100, 50}}, {50, 25}, false},
        {"an ellipse's middle", 7, {{0, 0}, {100, 0}, {50, 40}}, {50, 0}, false},
        {"an ellipse's axis end", 7, {{0, 0}, {100, 0}, {50, 40}}, {100, 0}, true},
        {"an ellipse's top", 7, {{0, 0}, {100, 0}, {50, 40}}, {50, 40}, true},
        {"an ellipse of no height", 7, {{0, 0}, {100, 0}, {50, 0}}, {100, 0}, false},
        {"an ellipse of no width", 7, {{10, 0}, {10, 0}, {10, 30}}, {11, 999}, true},
        {"a triangle's middle", 8, {{0, 0}, {100, 0}, {50, 80}}, {50, 30}, false},
        {"near a triangle's edge", 8, {{0, 0}, {100, 0}, {50, 80}}, {50, 1}, true},
    });
}

TEST_F(DrawingRecord, MarksAndNotesAreHitInTheirBoxes)
{
    // Mark boxes include their lower and left edges and exclude the upper and right ones: for an
    // anchor at (50, 50), x 40 hits and 60 misses, y 50 hits and 70 misses. Types 0 and 12 have no
    // body, so even a point midway between their anchors misses.
    expectHits({
        {"up mark's lower-left corner", 9, {{50, 50}}, {40, 50}, true},
        {"up mark's right edge", 9, {{50, 50}}, {60, 55}, false},
        {"up mark's top edge", 10, {{50, 50}}, {50, 70}, false},
        {"below a down mark", 10, {{50, 50}}, {50, 49.9}, false},
        {"no anchor", 9, {}, {50, 50}, false},
        {"base tool type 0", 0, {{0, 0}, {100, 0}}, {50, 0}, false},
        {"unknown tool type 12", 12, {{0, 0}, {100, 0}}, {50, 0}, false},
    });
    // A note at (100, 100) with a text 14 high: box (105, 90, 180 x 20).
    EXPECT_EQ(qv::noteBox({100, 100}, 14), QRectF(105, 90, 180, 20));
    // The box is 6 higher than the text and centred on the anchor: 15 + 6 = 21, and 100 - 10.5 =
    // 89.5 becomes 89. The left edge 100.7 + 5 = 105.7 becomes 105.
    EXPECT_EQ(qv::noteBox({100.7, 100}, 15), QRectF(105, 89, 180, 21)) << "cut toward zero";
    // A note is also hit slightly outside its box, which spans x 105 to 285: 104 and 286 hit, but
    // 3 away on either side misses.
    expectHits({
        {"1 left of the note", 11, {{100, 100}}, {104, 100}, true},
        {"3 left of the note", 11, {{100, 100}}, {102, 100}, false},
        {"1 right of the note", 11, {{100, 100}}, {286, 100}, true},
        {"3 right of the note", 11, {{100, 100}}, {288, 100}, false},
    },
               14);
}

TEST_F(DrawingRecord, HandlesAreEightPointSquaresAndTheEarlierWins)
{
    // The square reaches from 6 up to but not including 14 on both axes, so 4 to the left hits and
    // 4 to the right misses.
    const QList<QVDrawCoord> one{{10, 10, 0}};
    EXPECT_EQ(qv::handleIndexAt(one, {6, 6}), 0) << "4 left and below";
    EXPECT_EQ(qv::handleIndexAt(one, {14, 10}), -1) << "4 right";
    EXPECT_EQ(qv::handleIndexAt(one, {10, 14}), -1) << "4 above";
    const QList<QVDrawCoord> overlapping{{10, 10, 0}, {13, 10, 1}};
    // The point is 1 from the second anchor and 2 from the first, yet index 0 is returned: order
    // decides, not distance.
    EXPECT_EQ(qv::handleIndexAt(overlapping, {12, 10}), 0);
    EXPECT_EQ(qv::handleIndexAt({}, {0, 0}), -1);
}

TEST_F(DrawingRecord, DashesAreCountedInPoints)
{
    // Lengths grow with the width: style 2 is twice the width, so 3 gives 6 and 6. An unknown
    // style such as 9 follows style 1, 6 and 2 times the width, and style 0 gives no pattern.
    EXPECT_EQ(qv::dashPattern(2, 3), (QList<double>{6, 6}));
    EXPECT_EQ(qv::dashPattern(1, 0), (QList<double>{6, 2})) << "width 0 dashes in units of 1";
    EXPECT_EQ(qv::dashPattern(3, 1), (QList<double>{6, 2, 2, 2}));
    EXPECT_EQ(qv::dashPattern(9, 2), (QList<double>{12, 4}));
    EXPECT_TRUE(qv::dashPattern(0, 3).isEmpty());
    // The ellipse has its own factors: style 2 uses 4 times the width, 4 * 5 = 20, where the other
    // tools use 2.
    EXPECT_EQ(qv::ellipseDashPattern(2, 5), (QList<double>{20, 20})) << "scaled by the bar width";
    EXPECT_EQ(qv::dashPattern(2, 2), (QList<double>{4, 4})) << "a rectangle of width 2 in the same style";
    EXPECT_EQ(qv::ellipseDashPattern(3, 1), (QList<double>{6, 3, 2, 2}));
}

// A tracker over one drawing of a chart of 50 records 2 points apart (last at x 98).
struct Placing {
    std::shared_ptr<QVKDrawItem> item;
    qv::DrawTracker tracker;
    int conversions = 0;

    // Passing a maxX above 98 lets an x get past the clamp to a place where indexForX answers -1,
    // which is how a rejected point is produced.
    explicit Placing(qint64 type, double maxX = 98)
    {
        item = drawingOf(type, {});
        tracker.setItem(item);
        tracker.maxXLocation = maxX;
        tracker.recordsCount = 50;
        // Rounds to the nearest record: x 98 gives 49, the last of the 50, and anything further
        // right gives -1.
        tracker.indexForX = [](double x) { return x > 98 ? qint64(-1) : qint64(std::llround(x / 2)); };
        // The callback holds this object's address, so a Placing must not be copied or moved while
        // its tracker is in use. It only counts calls and leaves the item alone.
        tracker.changeSpots = [this](QVKDrawItem&) { ++conversions; };
    }
};

TEST_F(DrawingRecord, PlacingTakesOneAnchorPerClick)
{
    using Press = qv::DrawTracker::Press;
    Placing segment(1);
    EXPECT_EQ(segment.tracker.press({10, 10}), Press::PointAdded);
    EXPECT_TRUE(segment.item->selected);
    EXPECT_EQ(segment.tracker.press({200, 30}), Press::Completed) << "x clamped to the last record";
    // x 200 is cut to 98 before the index is looked up, giving 98 / 2 = 49.
    EXPECT_EQ(segment.item->spotsCoords[1], (QVDrawCoord{98, 30, 49}));
    // The callback adds nothing, so these two entries come from the tracker, which keeps this list
    // as long as the anchors.
    EXPECT_EQ(segment.item->spotsArray.size(), 2);
    EXPECT_EQ(segment.conversions, 2);

    // The ellipse: the second click on the first y, the third's x ignored.
    Placing ellipse(7);
    ellipse.tracker.press({10, 10});
    ellipse.tracker.press({60, 40});
    EXPECT_EQ(ellipse.item->spotsCoords[1].point(), QPointF(60, 10));
    EXPECT_EQ(ellipse.tracker.press({0, 30}), Press::Completed);
    // The third anchor takes the middle of the axis, (10 + 60) / 2 = 35, and only its y from the
    // click.
    EXPECT_EQ(ellipse.item->spotsCoords[2].point(), QPointF(35, 30));

    // Nothing is placed where the chart cannot index, nor without records.
    Placing beyond(1, 500);
    // A rejected point must leave both lists empty, since an entry in just one of them would break
    // their pairing.
    EXPECT_EQ(beyond.tracker.press({200, 10}), Press::PointRejected);
    EXPECT_TRUE(beyond.item->spotsCoords.isEmpty());
    EXPECT_TRUE(beyond.item->spotsArray.isEmpty());
    Placing empty(1);
    empty.tracker.recordsCount = 0;
    EXPECT_EQ(empty.tracker.press({10, 10}), Press::Ignored);
    EXPECT_FALSE(empty.item->selected);
}

TEST_F(DrawingRecord, MovingIsRefusedPastTheEdgesAndKeepsTheGrabOffset)
{
    using Press = qv::DrawTracker::Press;
    Placing segment(1);
    segment.tracker.press({10, 10});
    segment.tracker.press({50, 10});
    // (30, 10) lies on the segment but outside both handle squares, so the body is grabbed and
    // handle -1 means the whole drawing moves.
    ASSERT_EQ(segment.tracker.press({30, 10}), Press::Grabbed);
    EXPECT_EQ(segment.tracker.grabbedHandle(), -1);
    EXPECT_TRUE(segment.tracker.drag({25, 12}).accepted);
    EXPECT_EQ(segment.item->spotsCoords[0].point(), QPointF(5, 12));
    EXPECT_TRUE(segment.tracker.isDrawDragging());
    // The offset from the grab point is -15, which would put the first anchor at -5. The move is
    // refused as a whole rather than cut at 0, so the segment keeps its length.
    EXPECT_FALSE(segment.tracker.drag({15, 12}).accepted) << "the first anchor would pass x 0";
    EXPECT_EQ(segment.item->spotsCoords[0].point(), QPointF(5, 12));
    // Offsets count from where the drag began, not from the last event: 27 - 30 = -3 puts the
    // first anchor at 10 - 3 = 7, whatever the refused step did.
    EXPECT_TRUE(segment.tracker.drag({27, 10}).accepted);
    EXPECT_EQ(segment.item->spotsCoords[0].point(), QPointF(7, 10)) << "the grab offset holds";
    EXPECT_EQ(segment.item->spotsCoords[1].point(), QPointF(47, 10));
    EXPECT_TRUE(segment.tracker.release({27, 10})) << "moved: finished";
    EXPECT_FALSE(segment.tracker.isDrawDragging());

    // A handle pushed past x 0: the release still ends the drag.
    ASSERT_EQ(segment.tracker.press({7, 10}), Press::Grabbed);
    EXPECT_EQ(segment.tracker.grabbedHandle(), 0);
    EXPECT_FALSE(segment.tracker.drag({-5, 10}).accepted);
    // The release reports true although the anchor never left 7, so true doesn't prove that the
    // drawing changed.
    EXPECT_TRUE(segment.tracker.release({-5, 10}));
    EXPECT_FALSE(segment.tracker.isTracking());
    EXPECT_EQ(segment.item->spotsCoords[0].point(), QPointF(7, 10));

    // Released where it started: no report; a miss deselects.
    ASSERT_EQ(segment.tracker.press({30, 10}), Press::Grabbed);
    EXPECT_FALSE(segment.tracker.release({30, 10}));
    EXPECT_EQ(segment.tracker.press({30, 60}), Press::Missed);
    EXPECT_FALSE(segment.item->selected);
}

TEST_F(DrawingRecord, EllipseHandlesKeepTheAxisAndTheMiddle)
{
    Placing ellipse(7);
    for (QPointF p : {QPointF(10, 10), QPointF(60, 10), QPointF(35, 40)})
        ellipse.tracker.press(p);
    // The first handle up: the whole axis follows.
    ASSERT_EQ(ellipse.tracker.press({10, 10}), qv::DrawTracker::Press::Grabbed);
    // The first two anchors share one y, so lifting the first to 20 has to lift the second too.
    ellipse.tracker.drag({10, 20});
    ellipse.tracker.release({10, 20});
    EXPECT_EQ(ellipse.item->spotsCoords[1].point(), QPointF(60, 20));
    // The second handle up stays on the axis; the third sideways stays in the middle.
    ellipse.tracker.press({60, 20});
    ellipse.tracker.drag({70, 35});
    ellipse.tracker.release({70, 35});
    EXPECT_EQ(ellipse.item->spotsCoords[1].point(), QPointF(70, 20));
    // Stretching the axis to 70 moved its middle to (10 + 70) / 2 = 40, so the third handle is now
    // found at x 40 instead of 35.
    ellipse.tracker.press({40, 40});
    ellipse.tracker.drag({90, 50});
    ellipse.tracker.release({90, 50});
    EXPECT_EQ(ellipse.item->spotsCoords[2].point(), QPointF(40, 50));
}

TEST_F(DrawingRecord, ToolsTakeTheirAnchorCounts)
{
    // This count decides which press returns Completed. The unknown types 0 and 12 fall back to 2,
    // although they have no body to hit.
    const std::pair<qint64, int> counts[] = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 1}, {5, 3}, {6, 2},
                                             {7, 3}, {8, 3}, {9, 1}, {10, 1}, {11, 1}, {12, 2}};
    for (const auto& [type, n] : counts)
        EXPECT_EQ(qv::drawPointCount(type), n) << type;
}

} // namespace
