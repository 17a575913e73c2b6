// Drawings on the K-line chart: placed with the mouse on the bars' dates and prices, selected one
// at a time with the edit bar, deleted with a report, unfinished ones cleaned up while finished
// ones out of sight stay; the edit bar's bars, menus, style memory and delete; a selected segment
// with its bar painted in both skins.
#include "chart/drawing/QVDrawEditWC.h"
#include "chart/drawing/QVDrawLayer.h"
#include "chart/drawing/QVKDrawTypesWin.h"
#include "chart/drawing/QVKDrawTypesView.h"
#include "chart/drawing/QVLineTypeView.h"
#include "chart/kline/QVKlineChart.h"
#include "chart/model/QVChartDrawStore.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "tests/chart/ChartSkin.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSelTipsButton.h"
#include "ui/menu/QVMenuItem.h"
#include "ui/menu/QVMenuLineCells.h"
#include "ui/menu/QVMenuWindowCtr.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

namespace chartdrawingstest {

std::shared_ptr<KLineChartEntity> drawingDays(int n)
{
    auto entity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(QStringLiteral("00700.HK"));
    model->setMarketType(0);
    model->setStockType(3);
    entity->stockModel = model;
    entity->entityType = 2;
    double close = 300;
    for (int i = 0; i < n; ++i) {
        const double open = close;
        close = open * (1 + 0.02 * std::sin(i * 0.7));
        auto b = std::make_shared<KLineChartRecordEntity>();
        b->yClose = QString::number(open, 'f', 2);
        b->open = QString::number(open, 'f', 2);
        b->price = QString::number(close, 'f', 2);
        b->high = QString::number(std::max(open, close) * 1.01, 'f', 2);
        b->low = QString::number(std::min(open, close) * 0.99, 'f', 2);
        b->volume = QStringLiteral("1000000");
        b->date = QDate(2026, 1, 1).addDays(i).toString(QStringLiteral("yyyyMMdd"));
        entity->records.append(b);
    }
    return entity;
}

struct Deletes {
    QList<qv::DrawItemList> reports;
};

class ChartDrawings : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setPreferenceValue(QVariant(), QString::fromLatin1(QVKDrawItem::kDrawPreKey));
        chart = std::make_unique<QVKlineChart>(false);
        chart->resize(900, 500);
        chart->show();
        chart->drawKLineChart(drawingDays(200), false);
        chart->reloadLimitData();
        chart->setSupportKDraw(true);
        layer = chart->drawLayer();
        layer->setSecurity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 2);
        layer->setDeleteReport([this](const qv::DrawItemList& list) { deletes.reports << list; });
        layer->setDrawDragFinishedBlock([this] { ++finished; });
        repaint();
    }
    void TearDown() override { chart.reset(); }

    void repaint() { (void)qvtest::renderWidget(*chart); }
    QWidget* vp() const { return chart->viewport(); }
    // A point of the price area (x from its left, y up from its bottom) in the viewport.
    QPoint at(double x, double y) const { return chart->viewportPointOfPriceArea(QPointF(x, y)).toPoint(); }
    void click(const QPoint& p) { QTest::mouseClick(vp(), Qt::LeftButton, {}, p); repaint(); }
    std::shared_ptr<QVKDrawItem> place(qint64 tool, const QList<QPoint>& points)
    {
        auto item = layer->addDrawingForTool(tool);
        repaint();
        for (const QPoint& p : points)
            click(p);
        return item;
    }

    std::unique_ptr<QVKlineChart> chart;
    QVDrawLayer* layer = nullptr;
    Deletes deletes;
    int finished = 0;
};

TEST_F(ChartDrawings, ASegmentIsPlacedOnTheBarsAndFollowsThemAcrossAReload)
{
    const auto item = place(QVKDrawItem::kSegment, {at(300, 120), at(600, 300)});
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(item->spotsArray.size(), 2);
    const qv::Range& visible = chart->visibleBarFramesRange();
    const QString first = chart->kLineEntity()->records.at(qsizetype(visible.location))->date;
    for (const Spot& s : item->spotsArray) {
        EXPECT_EQ(s.x().size(), 8u);
        EXPECT_GE(QString::fromStdString(s.x()), first) << "anchored on a shown bar";
    }
    // The anchor is the bar under the click: its date names the bar whose centre is nearest.
    const QString date = QString::fromStdString(item->spotsArray[0].x());
    qsizetype bar = -1;
    for (qsizetype i = 0; i < chart->kLineEntity()->records.size(); ++i)
        if (chart->kLineEntity()->records[i]->date == date)
            bar = i;
    ASSERT_GE(bar, 0);
    EXPECT_NEAR(*chart->viewportXOfBar(bar), at(300, 0).x(), chart->barGeometry().pitch());

    // The logarithmic axis: the anchors follow the chart's own price mapping.
    const double price = QString::fromStdString(item->spotsArray[1].y()).toDouble();
    chart->setCoordsType(1);
    repaint();
    const auto& range = chart->visiblePriceRange();
    const double h = chart->areaFrames().priceFrame.height() - 36;
    const double logY = 18 + (std::log(price) - std::log(range.minValue)) / (std::log(range.maxValue) - std::log(range.minValue)) * h;
    EXPECT_NEAR(item->spotsCoords[1].y, logY, 0.5);
    chart->setCoordsType(0);
}

TEST_F(ChartDrawings, SelectingDeletingAndCleaningUp)
{
    const auto a = place(QVKDrawItem::kSegment, {at(100, 100), at(300, 100)});
    const auto b = place(QVKDrawItem::kHorzLine, {at(500, 250)});
    ASSERT_EQ(layer->drawItems().size(), 2);
    EXPECT_TRUE(b->selected) << "a placed drawing is selected";
    QVDrawEditWC* wc = layer->existingDrawEditWc();
    ASSERT_TRUE(wc);
    EXPECT_TRUE(wc->isShown());
    EXPECT_EQ(wc->content(), wc->lineEditView());

    // Selecting the segment clears the line's selection, also after a rebuild.
    click(at(200, 100));
    EXPECT_TRUE(a->selected);
    EXPECT_FALSE(b->selected);
    layer->_drawDrawView();
    repaint();
    EXPECT_TRUE(layer->viewForItem(a.get())->selected());
    EXPECT_FALSE(layer->viewForItem(b.get())->selected());
    EXPECT_EQ(wc->drawItem(), a);

    // Delete takes exactly the selected one, reports it alone and hides the bar.
    layer->deleteDrawView();
    ASSERT_EQ(deletes.reports.size(), 1);
    ASSERT_EQ(deletes.reports[0].size(), 1);
    EXPECT_EQ(deletes.reports[0][0], a);
    ASSERT_EQ(layer->drawItems().size(), 1);
    EXPECT_EQ(layer->drawItems()[0], b);
    EXPECT_FALSE(wc->isShown());
    EXPECT_FALSE(layer->isSelectedDrawView());

    // Delete with nothing selected: nothing at all; the bar stays as it was.
    layer->deleteDrawView();
    EXPECT_EQ(deletes.reports.size(), 1);
    EXPECT_EQ(layer->drawItems().size(), 1);

    // An unplaced tool and a half-placed segment go; a finished drawing far left of the view stays.
    auto old = QVKDrawItem::create();
    old->drawType = QVKDrawItem::kSegment;
    for (int i : {0, 3}) {
        Spot s;
        s.set_x(chart->kLineEntity()->records[i]->date.toStdString());
        s.set_y("300.000");
        old->spotsArray << s;
    }
    qv::DrawItemList withOld = layer->drawItems();
    withOld << old;
    layer->setDrawItems(withOld);
    repaint();
    EXPECT_FALSE(layer->viewForItem(old.get())) << "out of sight: no view " << chart->contentOffset().x() << " "
                                                << old->spotsCoords.size() << " " << layer->drawItems().size();
    place(QVKDrawItem::kSegment, {at(200, 200)});
    ASSERT_EQ(layer->drawItems().size(), 3);
    layer->cleanDrawingViews();
    ASSERT_EQ(layer->drawItems().size(), 2);
    EXPECT_TRUE(layer->drawItems().contains(old)) << "a finished drawing outside the view survives";
    layer->addDrawingForTool(QVKDrawItem::kRectangle);
    layer->cleanDrawingViews();
    EXPECT_EQ(layer->drawItems().size(), 2);
}

// A drawing placed with a tool of the palette over the chart's top right shows its edit bar
// beside the palette, not over its tools, and still over the chart.
TEST_F(ChartDrawings, TheEditBarStandsClearOfThePaletteItsToolCameFrom)
{
    const QRect chartRect(chart->mapToGlobal(QPoint(0, 0)), chart->size());
    QVKDrawTypesWin* palette = layer->drawTypesWin(QRect(chartRect.right() - 190, chartRect.top() + 4, 176, 85));
    ASSERT_TRUE(palette);
    palette->toggle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    // The palette's segment tool clicked.
    layer->kDrawTypesDidClick(palette->typesView(), QVSectionIndexPath::indexPathForRowInSection(int(QVKDrawItem::kSegment), 0));
    ASSERT_EQ(layer->drawItems().size(), 1) << "the palette's segment tool was not taken";
    click(at(200, 100));
    click(at(400, 200));
    QVDrawEditWC* wc = layer->existingDrawEditWc();
    ASSERT_TRUE(wc && wc->isShown());
    const QRect bar = wc->window()->frameGeometry();
    EXPECT_FALSE(bar.intersects(palette->frameGeometry())) << "the edit bar covers the palette's tools";
    EXPECT_TRUE(chartRect.contains(bar.topLeft()) && chartRect.contains(bar.topRight())) << "the edit bar left the chart";
}

TEST_F(ChartDrawings, TheEditBarSwapsBarsRemembersTheStyleAndClosesFirstOnDelete)
{
    struct Host : QVDrawEditWCDelegate {
        QVDrawEditWC* wc = nullptr;
        double width = 0;
        bool shownAtDelete = true;
        int deletes = 0;
        void kDrawEditWcClickLineWidth(QVDrawEditWC*, double w) override { width = w; }
        void kDrawEditClickedDelete(QVDrawEditWC*) override
        {
            ++deletes;
            shownAtDelete = wc->isShown();
        }
    } host;
    QVDrawEditWC wc(chart.get());
    host.wc = &wc;
    wc.setDelegate(&host);
    const auto make = [](qint64 type) {
        auto item = QVKDrawItem::create();
        item->drawType = type;
        if (type == QVKDrawItem::kText) {
            Tag t;
            t.set_content("note");
            t.set_textsize("14");
            item->tagsArray << t;
        }
        return item;
    };
    const auto segment = make(QVKDrawItem::kSegment);
    wc.setDrawItem(segment);
    wc.showOver(chart.get());
    wc.window()->move(300, 200);
    EXPECT_EQ(wc.window()->size(), wc.lineEditView()->barSize());
    struct Step {
        qint64 type;
        QVDrawEditView* bar;
    };
    for (const Step& s : {Step{QVKDrawItem::kText, wc.txtEditView()}, Step{QVKDrawItem::kUp, wc.upDownEditView()},
                          Step{QVKDrawItem::kRadial, wc.lineEditView()}}) {
        wc.setDrawItem(make(s.type));
        EXPECT_EQ(wc.content(), s.bar) << s.type;
        EXPECT_TRUE(s.bar->isVisible()) << s.type;
        EXPECT_EQ(wc.window()->size(), s.bar->barSize()) << s.type;
        EXPECT_EQ(wc.window()->pos(), QPoint(300, 200)) << "the window keeps its origin";
    }
    EXPECT_LT(wc.upDownEditView()->barSize().width(), wc.txtEditView()->barSize().width());
    EXPECT_FALSE(wc.upDownEditView()->buttonForTag(QVDrawEditView::kTagColor)->isVisible());
    EXPECT_EQ(wc.txtEditView()->lblFont()->text(), QStringLiteral("14"));

    // Width 6 on the segment: the record, the report and the stored style; the next drawing
    // starts with it, the other keys as they were.
    wc.setDrawItem(segment);
    QVDrawEditView* bar = wc.lineEditView();
    bar->clickLineWith();
    ASSERT_TRUE(bar->lineWidthMenu());
    EXPECT_TRUE(bar->lineWidthMenu()->isVisible());
    // One menu closes the other.
    bar->clickLineType();
    EXPECT_FALSE(bar->lineWidthMenu()->isVisible());
    ASSERT_TRUE(bar->lineTypeMenu());
    EXPECT_TRUE(bar->lineTypeMenu()->isVisible());
    bar->clickLineWith();
    EXPECT_FALSE(bar->lineTypeMenu()->isVisible());
    auto six = QVMenuItem::drawEditLineItem(0, 6);
    six->tag = 6;
    bar->popMenuDidClickItem(bar->lineWidthMenu(), six, false);
    EXPECT_EQ(segment->lineWidth, 6);
    EXPECT_EQ(host.width, 6.0);
    const QVariantMap style = QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVKDrawItem::kDrawPreKey)).toMap();
    EXPECT_EQ(style.value(QString::fromLatin1(QVKDrawItem::kLineWidthKey)).toDouble(), 6.0);
    EXPECT_EQ(style.value(QString::fromLatin1(QVKDrawItem::kColorKey)).toString().toUpper(), QStringLiteral("#FF0000"));
    EXPECT_TRUE(style.contains(QString::fromLatin1(QVKDrawItem::kFontSizeKey)));
    EXPECT_EQ(QVKDrawItem().lineWidth, 6) << "the next drawing starts with width 6";
    // Dragging the window closes the open menu.
    bar->clickLineType();
    ASSERT_TRUE(wc.window()->draggedBlock());
    wc.window()->draggedBlock()();
    EXPECT_FALSE(bar->lineTypeMenu()->isVisible());

    // Delete: the window is gone before the host removes the drawing.
    bar->clickDelete();
    EXPECT_EQ(host.deletes, 1);
    EXPECT_FALSE(host.shownAtDelete);
    EXPECT_FALSE(wc.isShown());
}

// The text bar's font sizes: the menu, the pick written into the note and the stored style; a note
// without a tag still reports and stores the size; the menu's place follows the pointer's half.
TEST_F(ChartDrawings, TheTextBarsFontMenuWritesTheNoteReportsAndStoresTheSize)
{
    struct Host : QVDrawEditWCDelegate {
        double size = 0;
        void kDrawEditWcClickFontSize(QVDrawEditWC*, double s) override { size = s; }
    } host;
    QVDrawEditWC wc(chart.get());
    wc.setDelegate(&host);
    auto note = QVKDrawItem::create();
    note->drawType = QVKDrawItem::kText;
    Tag t;
    t.set_content("note");
    t.set_textsize("14");
    note->tagsArray << t;
    wc.setDrawItem(note);
    wc.showOver(chart.get());
    QVDrawEditView* bar = wc.txtEditView();
    ASSERT_EQ(wc.content(), bar);

    bar->clickFont();
    QMenu* menu = bar->fontSizeMenu();
    ASSERT_TRUE(menu);
    QStringList titles, checked;
    for (QAction* a : menu->actions()) {
        titles << a->text();
        if (a->isChecked())
            checked << a->text();
    }
    EXPECT_EQ(titles.size(), 13);
    EXPECT_EQ(titles.first(), u"8");
    EXPECT_EQ(titles.last(), u"20");
    EXPECT_EQ(checked, QStringList{QStringLiteral("14")});
    menu->actions().at(16 - 8)->trigger();
    EXPECT_EQ(bar->lblFont()->text(), u"16");
    EXPECT_EQ(note->tagsArray.first().textsize(), "16");
    EXPECT_EQ(host.size, 16.0);
    const auto storedSize = [] {
        return QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVKDrawItem::kDrawPreKey))
            .toMap()
            .value(QString::fromLatin1(QVKDrawItem::kFontSizeKey))
            .toDouble();
    };
    EXPECT_EQ(storedSize(), 16.0);
    // Closing the menus drops the font menu; the next opening makes a new one.
    bar->closeAllMenu();
    EXPECT_FALSE(bar->fontSizeMenu());

    // A note without a tag: no check mark; the pick is reported and stored all the same.
    auto bare = QVKDrawItem::create();
    bare->drawType = QVKDrawItem::kText;
    wc.setDrawItem(bare);
    bar->clickFont();
    ASSERT_TRUE(bar->fontSizeMenu());
    for (QAction* a : bar->fontSizeMenu()->actions())
        EXPECT_FALSE(a->isChecked()) << a->text().toStdString();
    bar->fontSizeMenu()->actions().at(9 - 8)->trigger();
    EXPECT_TRUE(bare->tagsArray.isEmpty());
    EXPECT_EQ(host.size, 9.0);
    EXPECT_EQ(storedSize(), 9.0);
    bar->closeAllMenu();

    // Right half of the font area: half an area-width left of the pointer; left half: the area's
    // left edge (the right edge of the separator before it).
    const QWidget* area = bar->areaForTag(QVDrawEditView::kTagFont);
    ASSERT_TRUE(area);
    const QPoint left = bar->mapToGlobal(area->geometry().topLeft());
    const int midY = area->height() / 2;
    const QPoint inRight = left + QPoint(area->width() - 4, midY);
    const QPoint inLeft = left + QPoint(4, midY);
    EXPECT_EQ(bar->fontMenuLocation(inRight).x(), inRight.x() - area->width() / 2);
    EXPECT_EQ(bar->fontMenuLocation(inLeft).x(), left.x());
    EXPECT_EQ(bar->fontMenuLocation(inLeft).y(), bar->mapToGlobal(QPoint(0, bar->height())).y() + 4);
}

TEST_F(ChartDrawings, TheLineMenusShowEachStyleAndWidthAsTheDrawingDrawsIt)
{
    QVDrawEditWC wc(chart.get());
    auto segment = QVKDrawItem::create();
    segment->drawType = QVKDrawItem::kSegment;
    wc.setDrawItem(segment);
    wc.showOver(chart.get());
    QVDrawEditView* bar = wc.lineEditView();
    // The dark and light runs along the middle of a drawn line.
    const auto dashes = [](const QImage& image, int left, int width) {
        std::string runs;
        for (int x = left; x < left + width; ++x)
            runs += qGray(image.pixel(x, image.height() / 2)) < 128 ? '#' : '.';
        return runs;
    };
    for (const bool widths : {false, true}) {
        widths ? bar->clickLineWith() : bar->clickLineType();
        QVMenuWindowCtr* menu = widths ? bar->lineWidthMenu() : bar->lineTypeMenu();
        ASSERT_TRUE(menu);
        for (int row = 0; row < (widths ? 5 : 4); ++row) {
            auto* cell = qobject_cast<QVMenuEditLineCell*>(menu->cellAtRow(row));
            ASSERT_TRUE(cell) << row;
            const QRect area = cell->sampleArea().toRect();
            QVLineTypeView sample;
            sample.resize(area.size());
            sample.setLineIdx(cell->lineIdx());
            sample.setLineWidth(cell->lineWidth());
            sample.setLineColor(QColor(0x33, 0x33, 0x33));
            const std::string want = dashes(sample.grab().toImage(), 0, area.width());
            EXPECT_EQ(dashes(cell->grab().toImage(), area.left(), area.width()), want)
                << (widths ? "width row " : "style row ") << row;
        }
    }
}

TEST_F(ChartDrawings, ASelectedSegmentWithItsEditBarInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        layer->setDrawItems({});
        const auto item = place(QVKDrawItem::kSegment, {at(150, 80), at(550, 320)});
        ASSERT_TRUE(item->selected);
        const char* name = skin == QVSkinThemeManager::kWhiteSkinID ? "white" : "dark";
        const QImage shot = qvtest::saveShot(*chart, QStringLiteral("chart_drawing_segment_%1.png").arg(QLatin1String(name)));
        // The stroke in the drawing's red half-way along, and the handle at each end.
        const QPoint mid = at(350, 200);
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(mid - QPoint(3, 3), QSize(7, 7)), QColor(255, 0, 0), 60)) << name;
        for (const QPoint& end : {at(150, 80), at(550, 320)}) {
            const QPoint p = chart->viewport()->mapTo(chart.get(), end);
            EXPECT_TRUE(qvtest::hasColor(shot, QRect(p - QPoint(4, 4), QSize(9, 9)), QColor(0x21, 0x96, 0xF3), 60)) << name;
        }
        QVDrawEditWC* wc = layer->existingDrawEditWc();
        ASSERT_TRUE(wc && wc->isShown()) << name;
        const QImage bar = qvtest::saveShot(*wc->window(), QStringLiteral("chart_drawing_editbar_%1.png").arg(QLatin1String(name)));
        EXPECT_EQ(bar.size(), wc->lineEditView()->barSize());
        EXPECT_LE(qvtest::colorDistance(qvtest::mostCommonColor(bar, bar.rect()), qvtest::skinColor("kTheme_draw_bar_bg")), 2)
            << "the bar on the skin's ground";
        // The colour swatch shows the drawing's red.
        const QRect swatch = wc->lineEditView()->areaForTag(QVDrawEditView::kTagColor)->geometry();
        EXPECT_TRUE(qvtest::hasColor(bar, swatch, QColor(255, 0, 0), 40)) << name;
        // The width sample draws its line in the bar's text colour.
        const QRect sample = wc->lineEditView()->areaForTag(QVDrawEditView::kTagLineWidth)->geometry();
        EXPECT_TRUE(qvtest::hasColor(bar, sample, qvtest::skinColor("kTheme_draw_bar_text"), 60)) << name;
    }
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// The edit bar stands on the skin's ground, so its move handle and drop-down arrows are the
// skin's own pictures: they read on the bar in both skins, a bar made in one skin and shown after
// a switch included.
TEST_F(ChartDrawings, TheEditBarsPicturesReadOnItsGroundInBothSkins)
{
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QVDrawEditWC wc(chart.get());
    auto segment = QVKDrawItem::create();
    segment->drawType = QVKDrawItem::kSegment;
    wc.setDrawItem(segment);
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        wc.showOver(chart.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wc.window()));
        const QImage bar = wc.window()->grab().toImage();
        QVDrawEditView* line = wc.lineEditView();
        std::vector<QRect> pictures = {
            QRect(0, 0, line->areaForTag(QVDrawEditView::kTagColor)->x() - 1, QVDrawEditView::kHeight)};
        for (qint64 tag : {QVDrawEditView::kTagLineWidth, QVDrawEditView::kTagLineType}) {
            const QRect area = line->areaForTag(tag)->geometry();
            pictures.push_back(QRect(area.right() - 14, 0, 15, area.height()));
        }
        for (size_t i = 0; i < pictures.size(); ++i)
            EXPECT_GE(qvtest::inkContrast(bar, pictures[i]), 1.4) << "picture " << i << " in skin " << skin;
    }
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

} // namespace chartdrawingstest
