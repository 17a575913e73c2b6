// The dashboard tab strip (self-fitting buttons, selection and double clicks) and the dashboard
// tables (column widths and bounds by identifier, header alignments, the generic table's bounds,
// sort keys and header removal).
#include "core/theme/QVAppFont.h"
#include "market/hot/QVHotMarketTabView.h"
#include "market/hot/HotListTables.h"
#include "market/hot/QVHotMarketTableView.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVButton.h"
#include "ui/table/QVCustomHeaderCell.h"
#include "ui/table/QVTableHeaderView.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

struct TabRecorder : QVHotMarketTabViewDelegate {
    QList<std::pair<int, int>> selections; // (index, currentIndex at the call)
    QList<int> doubleClicks;
    void widthSelfFitTabViewDidSelectIndex(QVHotMarketTabView* tab, int index) override
    {
        selections.append({index, tab->currentIndex()});
    }
    void tableViewDoubleClickIndex(QVHotMarketTabView*, int index) override { doubleClicks.append(index); }
};

// Titles measure their number: "30" is 30 points wide.
class HotTabStrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVHotMarketTabView::setMeasureForTesting([](const QString& text, const QFont&) { return text.toDouble(); });
    }
    void TearDown() override { QVHotMarketTabView::setMeasureForTesting({}); }
    std::unique_ptr<QVHotMarketTabView> strip(const QStringList& titles, TabRecorder* rec, const QFont& font = QFont())
    {
        return std::make_unique<QVHotMarketTabView>(titles, font, qv::ThemeColor(QColor(Qt::gray)),
                                                    qv::ThemeColor(QColor(Qt::yellow)), qv::ThemeColor(QColor(Qt::black)),
                                                    qv::ThemeColor(QColor(Qt::blue)), rec, 24, 16);
    }
};

TEST_F(HotTabStrip, ButtonsFitTheirTitlesAndSitCentred)
{
    TabRecorder rec;
    auto tabs = strip({QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("300")}, &rec);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->buttonAt(0)->geometry(), QRect(4, 4, 46, 16));
    EXPECT_EQ(tabs->buttonAt(1)->geometry(), QRect(60, 4, 61, 16));
    // A title wider than the measuring box is measured as wrapped: the tests' measure gives 300,
    // the real one never more than 220 (checked below).
    EXPECT_EQ(tabs->buttonAt(1)->tag(), QVHotMarketTabView::kTagBase + 1);
    EXPECT_EQ(tabs->buttonAt(0)->state(), 1);
    EXPECT_EQ(tabs->buttonAt(1)->state(), 0);

    QVHotMarketTabView::setMeasureForTesting({});
    const QString longTitle = QString(200, QLatin1Char('W'));
    EXPECT_LE(QVHotMarketTabView::measure(longTitle + QStringLiteral(" ") + longTitle, QFont()), 220.0);
}

TEST_F(HotTabStrip, NoTitlesMakeNoButtons)
{
    TabRecorder rec;
    auto tabs = strip({}, &rec);
    EXPECT_EQ(tabs->count(), 0);
    tabs->selectTab(0);
    tabs->selectTab(3);
    EXPECT_TRUE(rec.selections.isEmpty());
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(HotTabStrip, SelectionTellsTheDelegateBeforeRecolouring)
{
    TabRecorder rec;
    auto tabs = strip({QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("20")}, &rec);
    tabs->show();
    // A press on the selected tab does nothing.
    QTest::mousePress(tabs->buttonAt(0), Qt::LeftButton);
    EXPECT_TRUE(rec.selections.isEmpty());

    QTest::mousePress(tabs->buttonAt(2), Qt::LeftButton);
    ASSERT_EQ(rec.selections.size(), 1);
    EXPECT_EQ(rec.selections[0], std::make_pair(2, 2));
    EXPECT_EQ(tabs->preIndex(), 0);
    EXPECT_EQ(tabs->buttonAt(2)->state(), 1);
    EXPECT_EQ(tabs->buttonAt(2)->titleColor().color(), QColor(Qt::yellow));
    EXPECT_EQ(tabs->buttonAt(0)->state(), 0);
    EXPECT_EQ(tabs->buttonAt(0)->titleColor().color(), QColor(Qt::gray));

    // Without trigger: recoloured, nobody told; out of range: nothing.
    tabs->selectTab(1, false);
    EXPECT_EQ(rec.selections.size(), 1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(tabs->buttonAt(2)->state(), 0);
    tabs->selectTab(7);
    EXPECT_EQ(tabs->currentIndex(), 1);

    // A double click: its first press selects, its second reports the selected tab.
    QTest::mouseClick(tabs->buttonAt(0), Qt::LeftButton);
    QTest::mouseDClick(tabs->buttonAt(0), Qt::LeftButton);
    EXPECT_EQ(rec.selections.last().first, 0);
    EXPECT_EQ(rec.doubleClicks, QList<int>{0});
}

// The selected tab is filled with rounded corners over the strip's colour; the others are the
// strip's colour to their corners. A new selection moves the fill.
TEST_F(HotTabStrip, TheSelectedTabsFillHasRoundedCorners)
{
    TabRecorder rec;
    auto tabs = strip({QStringLiteral("30"), QStringLiteral("45")}, &rec);
    tabs->resize(140, 24);
    tabs->show();
    const QColor strip(Qt::black), selected(Qt::blue);
    const auto check = [&](int chosen) {
        const QImage shot = qvtest::renderWidget(*tabs);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const QRect b = tabs->buttonAt(i)->geometry();
            // A corner pixel is mostly the strip's colour (the curve may touch it).
            for (const QPoint corner : {b.topLeft(), b.bottomRight()}) {
                const QColor c = shot.pixelColor(corner);
                EXPECT_LT(qvtest::colorDistance(c, strip), qvtest::colorDistance(c, selected)) << c.name().toStdString();
            }
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(b.left() + 3, b.top() + 1), i == chosen ? selected : strip)) << "edge";
        }
    };
    check(0);
    tabs->selectTab(1);
    check(1);
}

TEST_F(HotTabStrip, ALongerTitleKeepsTheButtonsWidth)
{
    TabRecorder rec;
    auto tabs = strip({QStringLiteral("30"), QStringLiteral("45")}, &rec);
    tabs->updateTitle(QStringLiteral("400"), 0);
    EXPECT_EQ(tabs->buttonAt(0)->title(), QStringLiteral("400"));
    EXPECT_EQ(tabs->buttonAt(0)->width(), 46);
    EXPECT_EQ(tabs->buttonAt(1)->x(), 60);
}

// A strip narrower than its tabs narrows them alike and shortens their titles (the whole title
// in the tip), none reaching past its edge; wide again, they are as before.
TEST_F(HotTabStrip, ANarrowStripShortensItsTabsInsteadOfCuttingTheLast)
{
    QVHotMarketTabView::setMeasureForTesting({});
    TabRecorder rec;
    const QStringList titles{QStringLiteral("道琼斯指数"), QStringLiteral("纳斯达克综合指数"), QStringLiteral("标普500指数"),
                             QStringLiteral("纳斯达克100指数")};
    auto tabs = strip(titles, &rec);
    const int need = tabs->contentWidth();
    tabs->resize(need * 2 / 3, 24);
    tabs->show();
    QApplication::processEvents();
    for (int i = 0; i < titles.size(); ++i) {
        QVButton* b = tabs->buttonAt(int(i));
        SCOPED_TRACE(titles[i].toStdString());
        EXPECT_LE(b->geometry().right(), tabs->width() - 1) << "a tab past the strip's edge";
        EXPECT_NE(b->title(), titles[i]);
        EXPECT_TRUE(b->title().endsWith(QChar(0x2026))) << b->title().toStdString();
        EXPECT_FALSE(b->title().chopped(1).endsWith(u'0')) << "a figure cut: " << b->title().toStdString();
        EXPECT_EQ(b->toolTip(), titles[i]);
    }
    EXPECT_EQ(tabs->contentWidth(), need) << "what the tabs need stays";
    tabs->resize(need + 20, 24);
    QApplication::processEvents();
    for (int i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(tabs->buttonAt(int(i))->title(), titles[i]);
        EXPECT_TRUE(tabs->buttonAt(int(i))->toolTip().isEmpty());
    }
    EXPECT_EQ(tabs->buttonAt(3)->geometry().right() + 1, need);
}

// A strip a little narrower than its titles (the CCASS short-selling panel at 1366 pixels) keeps
// them whole a pixel or two smaller, down to 10 pixels, before it cuts them.
TEST_F(HotTabStrip, ASlightlyNarrowStripShowsItsTitlesWholeInASmallerFont)
{
    QVHotMarketTabView::setMeasureForTesting({});
    TabRecorder rec;
    const QStringList titles{QStringLiteral("每日沽空比例"), QStringLiteral("未平仓沽空")};
    QFont font;
    qv::setFontPixels(font, 12);
    auto strip12 = strip(titles, &rec, font);
    QVHotMarketTabView& tabs = *strip12;
    const int need = tabs.contentWidth();
    tabs.resize(need * 9 / 10, 24);
    tabs.show();
    QApplication::processEvents();
    for (int i = 0; i < titles.size(); ++i) {
        SCOPED_TRACE(titles[i].toStdString());
        QVButton* b = tabs.buttonAt(i);
        EXPECT_EQ(b->title(), titles[i]);
        EXPECT_TRUE(b->toolTip().isEmpty());
        EXPECT_LT(qv::fontPixels(b->font()), 12.0);
        EXPECT_GE(qv::fontPixels(b->font()), 10.0);
        EXPECT_LE(QFontMetricsF(b->font()).horizontalAdvance(titles[i]), b->width() - 16 + 0.5);
        EXPECT_LE(b->geometry().right(), tabs.width() - 1);
    }
    // Room again: the strip's own font.
    tabs.resize(need + 20, 24);
    QApplication::processEvents();
    EXPECT_EQ(qv::fontPixels(tabs.buttonAt(0)->font()), 12.0);
}

// A short title beside a long one (the CCASS hub's "Increase %" beside "Increase Value" at 1366
// pixels): where both fit in the least step, neither is cut, the strip's shortfall coming off
// what each holds above its least width (a narrowing in proportion cut the short one).
TEST_F(HotTabStrip, AShortTitleBesideALongOneIsNotCutWhereBothFitTheLeastStep)
{
    QVHotMarketTabView::setMeasureForTesting({});
    TabRecorder rec;
    const QStringList titles{QStringLiteral("Up %"), QStringLiteral("Increase in holdings of participants")};
    QFont font;
    qv::setFontPixels(font, 12);
    auto strip12 = strip(titles, &rec, font);
    QVHotMarketTabView& tabs = *strip12;
    QFont least = font;
    qv::setFontPixels(least, 10);
    int floors = 4 + 10;
    for (const QString& t : titles)
        floors += int(std::ceil(QFontMetricsF(least).horizontalAdvance(t))) + 16 + 1;
    ASSERT_LT(floors + 4, tabs.contentWidth());
    tabs.resize(floors + 4, 24);
    tabs.show();
    QApplication::processEvents();
    for (int i = 0; i < titles.size(); ++i) {
        SCOPED_TRACE(titles[i].toStdString());
        QVButton* b = tabs.buttonAt(i);
        EXPECT_EQ(b->title(), titles[i]);
        EXPECT_TRUE(b->toolTip().isEmpty());
        EXPECT_GE(qv::fontPixels(b->font()), 10.0);
        EXPECT_LE(QFontMetricsF(b->font()).horizontalAdvance(titles[i]), b->width() - 16 + 0.5);
        EXPECT_LE(b->geometry().right(), tabs.width() - 1);
    }
}

TEST(HotTables, TurnoverRateTableColumnsFollowTheirIdentifiers)
{
    const QStringList ids{QStringLiteral("securityCode"), QStringLiteral("name"), QStringLiteral("lastPrice"),
                          QStringLiteral("highAndLowLimited"), QStringLiteral("turnOverRatio")};
    QVHotMarketTableView view(ids, {QStringLiteral("代码"), QStringLiteral("名称"), QStringLiteral("最新价"),
                                    QStringLiteral("涨跌幅"), QStringLiteral("换手率")},
                              7);
    EXPECT_EQ(view.tableView()->objectName(), QString()); // the owner names nothing
    EXPECT_EQ(view.tag(), 7);
    struct Expect {
        int width, max;
        Qt::Alignment alignment;
    };
    const Expect expected[] = {{65, 80, Qt::AlignLeft}, {120, 0, Qt::AlignLeft}, {65, 80, Qt::AlignRight},
                               {65, 85, Qt::AlignRight}, {65, 85, Qt::AlignRight}};
    ASSERT_EQ(view.columns().size(), 5);
    auto* header = dynamic_cast<QVTableHeaderView*>(view.tableView()->horizontalHeader());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->height(), 24);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view.columns()[i].width, expected[i].width);
        EXPECT_EQ(view.columns()[i].maxWidth, expected[i].max);
        ASSERT_NE(header->headerCell(i), nullptr);
        EXPECT_EQ(header->headerCell(i)->alignment() & Qt::AlignHorizontal_Mask, expected[i].alignment);
        EXPECT_EQ(header->headerCell(i)->lastCell(), i == 4);
    }

    // The bounds hold for user resizes once the table has columns.
    QStandardItemModel model(3, 5);
    view.tableView()->setModel(&model);
    header->resizeSection(0, 200);
    EXPECT_EQ(header->sectionSize(0), 80);
    header->resizeSection(0, 10);
    EXPECT_EQ(header->sectionSize(0), 55);
    header->resizeSection(1, 400);
    EXPECT_EQ(header->sectionSize(1), 400); // the name column has no bound
}

// A list panel's table autoresizes its columns uniformly: a wider table gives every column its
// share up to its bound and the rest to the name (a cut name beside a blank figure column was the
// last column stretched); a narrower one takes from each down to its minimum. The set-up table
// follows its width.
TEST(HotTables, AListPanelsWidthIsSharedUniformlyAndTheNameTakesTheRest)
{
    const QStringList ids{QStringLiteral("securityCode"), QStringLiteral("name"), QStringLiteral("lastPrice"),
                          QStringLiteral("highAndLowLimited"), QStringLiteral("fundFlow")};
    QList<QVHotMarketColumn> columns;
    for (const QString& id : ids)
        columns << QVHotMarketTableView::columnFor(id, id);
    struct Case {
        int available;
        QList<int> widths;
    } cases[] = {
        {380, {65, 120, 65, 65, 65}},  // the columns' own widths
        {600, {80, 270, 80, 85, 85}},  // each figure column at its bound, the name the rest
        {430, {75, 130, 75, 75, 75}},  // 10 each
        {330, {55, 80, 65, 65, 65}},   // the figures at their minimums, the code at its own
        {300, {55, 50, 65, 65, 65}},   // the name gives the rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available);
        const QList<int> widths = qv::hotmarket::uniformColumnWidths(columns, c.available);
        ASSERT_EQ(widths.size(), 5);
        int sum = 0;
        for (int i = 0; i < 5; ++i) {
            sum += widths[i];
            if (columns[i].maxWidth > 0)
                EXPECT_LE(widths[i], columns[i].maxWidth) << i;
            if (columns[i].minWidth > 0)
                EXPECT_GE(widths[i], columns[i].minWidth) << i;
        }
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(sum, c.available);
    }

    QVHotMarketTableView view(ids, ids, 0);
    QStandardItemModel model(3, 5);
    qv::hotmarket::setUpListTable(&view, &model, nullptr, [](int) { return false; });
    view.resize(600 + 2 * view.tableView()->frameWidth(), 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QHeaderView* header = view.tableView()->horizontalHeader();
    EXPECT_EQ(header->sectionSize(4), 85) << "the last column at its bound";
    EXPECT_GT(header->sectionSize(1), 200) << "the name takes what the figures cannot";
}

// A cell its column cuts shows whole as its tip; a text that fits and a number (which shrinks
// rather than lose digits) have none. The model finds its table through its parent, either the
// dashboard table or a bare table.
TEST(HotTables, ACutCellShowsItsWholeTextAsTheTip)
{
    const QString longName = QString::fromUtf8("三倍做空高收益债ETF-Corbel Fund");
    const QString shortName = QString::fromUtf8("汉德");
    const QString number = QStringLiteral("123456789.123456");
    QList<QString> names{longName, shortName, number};
    const auto cell = [&names](int row, int column) {
        qv::hotmarket::CellText c;
        c.text = column == 1 ? names[row] : QStringLiteral("A");
        return c;
    };
    QVHotMarketTableView hot({QStringLiteral("securityCode"), QStringLiteral("name")},
                             {QStringLiteral("代码"), QStringLiteral("名称")}, 0);
    QVTableView bare;
    for (QTableView* view : {static_cast<QTableView*>(hot.tableView()), static_cast<QTableView*>(&bare)}) {
        auto* rows = new QVHotCellRows(2, [] { return 3; }, cell);
        rows->setParent(view == &bare ? static_cast<QObject*>(&bare) : static_cast<QObject*>(&hot));
        view->setModel(rows);
        view->setColumnWidth(1, 120);
        ASSERT_GT(view->fontMetrics().horizontalAdvance(longName), 120);
        EXPECT_EQ(rows->index(0, 1).data(Qt::ToolTipRole).toString(), longName);
        EXPECT_FALSE(rows->index(1, 1).data(Qt::ToolTipRole).isValid());
        EXPECT_FALSE(rows->index(2, 1).data(Qt::ToolTipRole).isValid());
        EXPECT_FALSE(rows->index(0, 0).data(Qt::ToolTipRole).isValid());
        view->setColumnWidth(1, view->fontMetrics().horizontalAdvance(longName) + 20);
        EXPECT_FALSE(rows->index(0, 1).data(Qt::ToolTipRole).isValid()) << "whole in a wide column";
    }
}

TEST(HotTables, FittingTouchesTheScrollViewOnlyWhenTheSizeChanged)
{
    QVHotMarketTableView view({QStringLiteral("name")}, {QStringLiteral("名称")}, 0);
    view.resize(300, 200);
    view.resizeSubviewsWithOldSize();
    EXPECT_EQ(view.tableviewScrollView()->geometry(), QRect(0, 0, 300, 200));
    view.tableviewScrollView()->setGeometry(0, 0, 10, 10);
    view.resizeSubviewsWithOldSize(); // same size: left alone
    EXPECT_EQ(view.tableviewScrollView()->geometry(), QRect(0, 0, 10, 10));
    view.resize(320, 200);
    view.resizeSubviewsWithOldSize();
    EXPECT_EQ(view.tableviewScrollView()->geometry(), QRect(0, 0, 320, 200));
}

TEST(HotTables, GenericTableBoundsSortKeysAndHeader)
{
    QVMarketTableView view({QStringLiteral("num"), QStringLiteral("turnOver")}, {QStringLiteral("序号"), QStringLiteral("成交额")},
                           {40, 100}, {});
    ASSERT_EQ(view.columns().size(), 2);
    EXPECT_EQ(view.columns()[1].minWidth, 80);
    EXPECT_EQ(view.columns()[1].maxWidth, 200);
    auto* header = dynamic_cast<QVTableHeaderView*>(view.tableView()->horizontalHeader());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->headerCell(0)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(header->headerCell(1)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_TRUE(view.tableView()->showGrid());

    QList<std::pair<QString, bool>> sorts;
    QObject::connect(&view, &QVMarketTableView::sortDescriptorsChanged,
                     [&](const QString& key, bool ascending) { sorts.append({key, ascending}); });
    view.headerClicked(0); // "num" cannot be sorted
    view.headerClicked(1);
    view.headerClicked(1);
    EXPECT_EQ(sorts, (QList<std::pair<QString, bool>>{{QStringLiteral("turnOver"), true}, {QStringLiteral("turnOver"), false}}));

    QStandardItemModel model(2, 2);
    view.tableView()->setModel(&model);
    header->resizeSection(1, 500);
    EXPECT_EQ(header->sectionSize(1), 200);
    header->resizeSection(1, 20);
    EXPECT_EQ(header->sectionSize(1), 80);

    view.show();
    view.setIsHeadView(true);
    EXPECT_TRUE(view.isHeadView());
    EXPECT_FALSE(view.tableView()->horizontalHeader()->isVisible());
}
