#include "tests/ui/section/SectionTestSupport.h"

#include "ui/section/QVSectionTableContentView.h"
#include "ui/section/QVSetionTableHeaderView.h"
#include "models/section/QVSectionGeometry.h"
#include "ui/section/model/QVSectionTableViewSection.h"

#include <QPainter>
#include <QTest>

using namespace sectiontest;

namespace {

class SectionTableGeometryTest : public SectionTest {};

TEST_F(SectionTableGeometryTest, SectionRecordsAndRounding)
{
    struct Case {
        const char* what;
        double defaultHeight;
        std::optional<double> given; // the owner's height for every row
        std::optional<double> header;
        int rows;
        double sectionHeight;
        double row1Offset;
    } cases[] = {
        {"owner's 22.5 rounds up", 23, 22.5, std::nullopt, 3, 69, 23},
        {"owner's 22.4 rounds down", 23, 22.4, std::nullopt, 3, 66, 22},
        {"table's own 22.5 stays", 22.5, std::nullopt, std::nullopt, 2, 45, 22.5},
        {"a 24-point header comes first", 23, std::nullopt, 24, 1, 47, 0},
        {"no rows, no header", 23, std::nullopt, std::nullopt, 0, 0, 0},
    };
    for (const Case& c : cases) {
        QWidget header;
        header.resize(100, int(c.header.value_or(10)));
        QVSectionTableViewSection record(c.rows, 0, [&](int) -> QWidget* { return c.header ? &header : nullptr; });
        QVSectionTableViewSection::RowHeightProvider provider;
        if (c.given)
            provider = [&](int) { return c.given; };
        record.setupRowHeights(c.defaultHeight, provider);
        if (c.header)
            EXPECT_DOUBLE_EQ(record.sectionRowOffset(0), *c.header) << c.what;
        EXPECT_DOUBLE_EQ(record.sectionHeight(), c.sectionHeight) << c.what;
        EXPECT_DOUBLE_EQ(record.sectionRowOffset(1), c.row1Offset) << c.what;
        EXPECT_DOUBLE_EQ(record.rowHeight(-1), 0.0) << c.what;
        EXPECT_DOUBLE_EQ(record.rowHeight(c.rows), 0.0) << c.what;
        EXPECT_DOUBLE_EQ(record.sectionRowOffset(c.rows), 0.0) << c.what;
    }
    // Widget heights are whole pixels; fractional heights round as the owner's row heights do.
    EXPECT_DOUBLE_EQ(qv::roundToPoint(24.6), 25.0);
    // Column widths.
    QVSectionTableColumn column(QStringLiteral("bid"));
    EXPECT_EQ(column.minWidth(), 25.0);
    EXPECT_EQ(column.maxWidth(), 400.0);
    EXPECT_TRUE(column.title().isNull());
    EXPECT_NE(column.headerCell(), nullptr);
    EXPECT_NE(column.dataCell(), nullptr);
    for (auto [set, read] : {std::pair{80.5, 81.0}, {80.49, 80.0}, {-0.5, -1.0}}) {
        column.setCurrentWidth(set);
        EXPECT_EQ(column.currentWidth(), read) << set;
    }
}

TEST_F(SectionTableGeometryTest, TheExamplesOfTheTable)
{
    // One section without the section count, 100 rows of 23 points.
    Table one({300, 200});
    one.source.answersSections = false;
    one.source.rows = {100, 5};
    one.show();
    EXPECT_EQ(one.view->numberOfSections(), 1);
    EXPECT_EQ(one.view->contentSize().height(), 2300);
    EXPECT_EQ(one.view->contentSize().width(), 500);
    EXPECT_EQ(one.view->rectForRowAtIndexPath({0, 10}), QRectF(0, 230, 500, 23));
    // Out-of-range sections give zero rectangles.
    EXPECT_EQ(one.view->rectForRowAtIndexPath({3, 0}), QRectF());
    EXPECT_EQ(one.view->rectForSection(-1), QRectF());
    EXPECT_EQ(one.view->rectForRowAtIndexPath({0, 100}).height(), 0);

    // Two sections of 3 rows with 24-point headers.
    Table two;
    two.source.rows = {3, 3};
    two.source.headers = {24, 24};
    two.show();
    EXPECT_EQ(two.view->rectForSection(1).top(), 93);
    EXPECT_EQ(two.view->rectForRowAtIndexPath({1, 0}).top(), 117);
    EXPECT_EQ(two.view->rectForHeaderOfSection(1), QRectF(0, 93, 400, 24));
    EXPECT_EQ(two.view->contentSize().height(), 186);
    // Reloads replace the header views; the old ones go.
    two.view->reloadData();
    two.view->reloadData();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(two.view->contentView()->sectionContentView()->findChildren<TitleHeader*>().size(), 2);

    // No sections at all.
    Table none;
    none.source.rows = {};
    none.show();
    EXPECT_EQ(none.view->numberOfSections(), 0);
    EXPECT_EQ(none.view->contentSize().height(), 0);
    EXPECT_TRUE(none.view->indexPathsForVisibleRows().isEmpty());

    // The middle of a 300-point table for a row whose top is at 1000.
    Table tall({100}, 0, {400, 300}, 25);
    tall.source.rows = {200};
    tall.show();
    EXPECT_EQ(tall.view->rectForRowAtIndexPath({0, 40}).top(), 1000);
    EXPECT_EQ(tall.view->offsetForIndexPath({0, 40}).y(), 850);
    tall.view->scrollToIndexPath({0, 40});
    EXPECT_EQ(tall.view->contentOffset().y(), 850);
    // Rows near the top ask for a negative offset: the table stays at 0.
    tall.view->scrollToIndexPath({0, 2});
    EXPECT_EQ(tall.view->contentOffset().y(), 0);
    // Column letters past the columns.
    EXPECT_EQ(one.view->headerStrForColumnIdx(2), QStringLiteral("C"));
    EXPECT_EQ(one.view->headerStrForColumnIdx(0), QStringLiteral("Col 0"));
}

TEST_F(SectionTableGeometryTest, ColumnsResizeWithinBoundsAndShowAtOnce)
{
    struct Case {
        double distance;
        double width;
    } cases[] = {{-90, 25}, {500, 400}, {0.4, 100}, {12, 112}};
    for (const Case& c : cases) {
        Table t({100, 50});
        t.show();
        t.view->resizeColumnWithIndex(0, c.distance);
        EXPECT_EQ(t.view->tableColumns()[0]->currentWidth(), c.width) << c.distance;
        // The strip and the rows follow at once.
        EXPECT_EQ(t.view->rectOfColumn(1).left(), c.width);
        EXPECT_EQ(t.view->contentSize().width(), c.width + 50);
        EXPECT_EQ(t.view->columnHeaderView()->width(), std::max(400, int(c.width + 50)));
    }
    Table t({100});
    t.show();
    t.view->resizeColumnWithIndex(5, 10); // no such column
    EXPECT_EQ(t.view->tableColumns()[0]->currentWidth(), 100);
}

TEST_F(SectionTableGeometryTest, HeaderStripColumnsAndEdges)
{
    Table t({80, 100, 60});
    t.show();
    QVSetionTableHeaderView* strip = t.view->columnHeaderView();
    EXPECT_EQ(strip->rectOfColumn(2), QRectF(180, 0, 60, 25));
    EXPECT_EQ(strip->rectOfColumn(3), QRectF(240, 0, 0, 25));
    EXPECT_EQ(strip->columnIdxInPoint({180, 10}), 2);
    EXPECT_EQ(strip->columnIdxInPoint({179.5, 10}), 1);
    EXPECT_EQ(strip->columnIdxInPoint({240, 10}), -1);
    // A press 2 points inside column 1's right edge resizes column 1.
    mouse(strip, QEvent::MouseButtonPress, {178, 10});
    EXPECT_TRUE(strip->isResizing());
    mouse(strip, QEvent::MouseMove, {188, 10});
    mouse(strip, QEvent::MouseButtonRelease, {188, 10});
    EXPECT_EQ(t.view->tableColumns()[1]->currentWidth(), 110);
    // A press just right of the edge is a click on column 2 (the pointer moves there first).
    QMouseEvent hover(QEvent::MouseMove, QPointF(191, 10), strip->mapToGlobal(QPointF(191, 10)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &hover);
    EXPECT_FALSE(strip->canResize());
    mouse(strip, QEvent::MouseButtonPress, {191, 10});
    EXPECT_FALSE(strip->isResizing());
    mouse(strip, QEvent::MouseButtonRelease, {191, 10});
    EXPECT_EQ(t.view->selectedColumnIndexes(), std::set<int>{2});
    // A press outside every column selects nothing.
    mouse(strip, QEvent::MouseButtonPress, {380, 10});
    mouse(strip, QEvent::MouseButtonRelease, {380, 10});
    EXPECT_EQ(t.view->selectedColumnIndexes(), std::set<int>{2});
}

TEST_F(SectionTableGeometryTest, CellsPickTheirColoursAndTextPlace)
{
    QVSectionTableCell cell(QStringLiteral("1.25"));
    const QRectF text = cell.textRectForFrame(QRectF(10, 0, 80, 23));
    EXPECT_EQ(text.left(), 18);
    EXPECT_EQ(text.width(), 64);
    // Centred on the frame, on a whole pixel.
    EXPECT_EQ(text.top(), std::trunc(text.top()));
    EXPECT_NEAR(text.top() + text.height() / 2, 23 / 2.0, 1);
    cell.setRightMargin(4);
    EXPECT_EQ(cell.textRectForFrame(QRectF(10, 0, 80, 23)).left(), 14);

    QImage image(40, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    cell.setBgColor(Qt::red);
    cell.drawWithFrame(painter, QRectF(0, 0, 40, 20), nullptr, QColor(), QColor());
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red));
    cell.drawWithFrame(painter, QRectF(0, 0, 40, 20), nullptr, QColor(Qt::blue), QColor(Qt::gray));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(39, 5), QColor(Qt::gray)); // right border
    EXPECT_EQ(image.pixelColor(5, 19), QColor(Qt::gray)); // bottom border

    QVSetionTableHeaderCell header;
    header.setBgColor(Qt::darkGreen);
    header.drawWithFrame(painter, QRectF(0, 0, 40, 20), QColor(Qt::yellow), QColor(Qt::black), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::darkGreen));
    painter.end();
}

TEST_F(SectionTableGeometryTest, StyleOnePinsAndPushesHeaders)
{
    struct Case {
        int style;
        int scrollY;
        int header0Y;
        bool pinned;
    } cases[] = {
        {1, 10, 10, true},    // scrolled into section 0: its header sits at the visible top
        {1, 240, 230, true},  // section 1's header (at 254) pushes it up: bottom meets 254
        {0, 10, 0, false},    // style 0: headers stay with their sections
        {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        Table t({200, 200}, c.style);
        t.source.rows = {10, 10, 10};
        t.source.headers = {24, 24, 24};
        t.show();
        t.view->scrollToPoint(QPoint(0, c.scrollY));
        auto* header0 = qobject_cast<QVSectionTableViewSectionHeader*>(t.view->sectionInfo()[0]->headerView());
        ASSERT_NE(header0, nullptr);
        EXPECT_EQ(header0->y(), c.header0Y) << c.style << " at " << c.scrollY;
        EXPECT_EQ(header0->isPinnedToViewport(), c.pinned) << c.style << " at " << c.scrollY;
        EXPECT_TRUE(header0->isVisible());
    }
    // A section scrolled away takes its header out; a zero-height header is placed but hidden.
    Table t({200}, 1);
    t.source.rows = {10, 10};
    t.source.headers = {0, 24};
    t.show();
    EXPECT_FALSE(t.view->sectionInfo()[0]->headerView()->isVisible());
    EXPECT_TRUE(t.view->visibleSectionHeaders().count(0));
}

TEST_F(SectionTableGeometryTest, HorizontalScrollMovesTheHeaderStripOnly)
{
    Table t({300, 300, 300});
    t.source.rows = {40};
    t.source.headers = {24};
    t.show();
    t.view->scrollToPoint(QPoint(120, 100));
    EXPECT_EQ(t.view->headerScrollView()->contentOffset(), QPoint(120, 0));
    // Section headers start at the visible left edge; rows stay where they are.
    EXPECT_EQ(t.view->sectionInfo()[0]->headerView()->x(), 120);
    EXPECT_EQ(t.view->rowViewForRowAtIndexPath({0, 10})->x(), 0);
    EXPECT_GT(t.source.didScroll, 0);
    // With shouldScroll off, no scroll reports.
    const int before = t.source.didScroll;
    t.view->setShouldScroll(false);
    t.view->scrollToPoint(QPoint(0, 200));
    EXPECT_EQ(t.source.didScroll, before);
}

} // namespace
