/*
 * Drives a single-selection strip, a multi-selection bar with an overflow menu, its grouped
 * variant and a tab strip, and checks what each reports and where it places its items. Clicks,
 * keys and direct calls go in; delegate structs that log their callbacks, together with item
 * state, colours and geometry, show what came out. Recorders are declared before the views that
 * point to them, so they are destroyed after them. The logs accumulate through a test, so an
 * expectation covers the calls since the last clear, and the order of steps matters. The reload
 * tests run on a clock moved by hand.
 */
#include "tests/ui/controls/ControlTestSupport.h"

#include "ui/controls/QVDelayTimer.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMultiSelSegmentNew.h"
#include "ui/controls/QVMultiSelSegmentView.h"
#include "ui/controls/QVSegmentView.h"
#include "ui/controls/QVTabView.h"

using namespace controltest;

namespace {

// The default refuse of -1 equals no item index, so the recorder accepts selections until a test
// names one to turn down.
struct SegmentRecorder : QVSegmentViewDelegate {
    QList<int> asked, selected;
    int refuse = -1;
    QList<qint64> stateOfNewItemAtReport;
    bool segmentViewShouldSelectIndex(QVSegmentView*, int index) override
    {
        asked << index;
        return index != refuse;
    }
    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override
    {
        // Takes the index from the view and not from the argument, so the expected lists also
        // prove that currentIndex is already updated when the delegate is told.
        selected << view->currentIndex();
        stateOfNewItemAtReport << view->buttonWithIndex(index)->state();
    }
};

QStringList titles3() { return {QStringLiteral("分时"), QStringLiteral("五日"), QStringLiteral("日K")}; }

class SegmentViewTest : public ControlsTest {};

TEST_F(SegmentViewTest, SelectionReports)
{
    // A row gives an action, the index the delegate refuses (-1 for none), then the expected
    // current index and callback lists. In the refusing row the press on item 2 is asked, answered
    // no, and so leaves index 0 and an empty selected list.
    struct Case {
        const char* what;
        std::function<void(QVSegmentView&)> act;
        int refuse;
        int current;
        QList<int> asked, selected;
    } cases[] = {
        {"click on the selected item sends nothing", [](QVSegmentView& v) { press(v.buttonWithIndex(0)); }, -1, 0, {}, {}},
        {"selectSeg of the selected index sends nothing", [](QVSegmentView& v) { v.selectSeg(0); }, -1, 0, {}, {}},
        {"click asks then reports", [](QVSegmentView& v) { press(v.buttonWithIndex(1)); }, -1, 1, {1}, {1}},
        {"trigger NO moves silently", [](QVSegmentView& v) { v.selectSegment(2, false); }, -1, 2, {}, {}},
        {"a refusing delegate keeps item 0", [](QVSegmentView& v) { press(v.buttonWithIndex(2)); }, 2, 0, {2}, {}},
        {"an index without an item is ignored", [](QVSegmentView& v) { v.selectSegment(7, true); v.selectSeg(-1); }, -1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        // A fresh recorder and view per row keep one case's selection and log out of the next; a
        // new view starts on item 0, which the rows rely on.
        SegmentRecorder recorder;
        recorder.refuse = c.refuse;
        QVSegmentView view(titles3(), {}, &recorder);
        view.resize(300, 24);
        c.act(view);
        EXPECT_EQ(view.currentIndex(), c.current) << c.what;
        EXPECT_EQ(recorder.asked, c.asked) << c.what;
        EXPECT_EQ(recorder.selected, c.selected) << c.what;
        // Checks the unselected items too, so an old item that kept its selected look would fail
        // here.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(view.buttonWithIndex(i)->state(), i == c.current ? 1 : 0) << c.what;
    }
    // The delegate reads the new index while the new item still shows the old look.
    SegmentRecorder recorder;
    QVSegmentView view(titles3(), {}, &recorder);
    view.selectSeg(1);
    EXPECT_EQ(recorder.stateOfNewItemAtReport, QList<qint64>({0}));

    // With no titles the index still reads 0 although no item exists there, so an index from
    // currentIndex is no proof that buttonWithIndex returns a button.
    QVSegmentView empty(QStringList(), {}, nullptr);
    EXPECT_EQ(empty.buttonWithIndex(0), nullptr);
    empty.selectSegment(0, true);
    EXPECT_EQ(empty.currentIndex(), 0);
}

TEST_F(SegmentViewTest, EqualAndAdaptiveWidths)
{
    QVSegmentView view(titles3(), {}, nullptr);
    view.resize(300, 24);
    view.show();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view.buttonWithIndex(i)->geometry(), QRect(i * 100, 0, 100, 24));

    // Adaptive: an empty title without image or margin is 10 wide; text 17 high in a reference
    // height of 20 sits at y 1 (1.5 cut), 20 high.
    const QList<QRect> frames = QVSegmentView::adaptiveFrames({QSizeF(0, 17), QSizeF(30.7, 17)}, {0, 0}, QSizeF(200, 20), 0);
    // The second item starts at x 10, where the first ends, and its width of 30.7 is cut to 30.
    EXPECT_EQ(frames, QList<QRect>({QRect(0, 1, 10, 20), QRect(10, 1, 30, 20)}));
    // The width adds up as 30 for the text plus 16 and 16 from the other two arguments, 62 in
    // total.
    EXPECT_EQ(QVSegmentView::adaptiveFrames({QSizeF(30, 17)}, {16}, QSizeF(200, 20), 16), QList<QRect>({QRect(0, 1, 62, 20)}));

    QVSegmentView::Style style;
    style.isAdaptiveSize = true;
    // The adaptive view is never resized here; the size to lay out in comes from the style.
    style.superViewSize = QSizeF(200, 20);
    style.marginWidth = 16;
    QVSegmentView adaptive({QStringLiteral("分时"), QString()}, style, nullptr);
    EXPECT_EQ(adaptive.buttonWithIndex(1)->width(), 16) << "empty title: the margin alone";
    // QRect::right() is left + width - 1, so the + 1 gives the first free pixel: the items touch
    // without gap or overlap.
    EXPECT_EQ(adaptive.buttonWithIndex(1)->x(), adaptive.buttonWithIndex(0)->geometry().right() + 1);
    adaptive.updateTitle(QStringLiteral("五日"), 1);
    // A new title must lay the items out again. Only a lower bound is checked, since the text
    // width depends on the font.
    EXPECT_GT(adaptive.buttonWithIndex(1)->width(), 16);
}

TEST_F(SegmentViewTest, HoverAndKeyboard)
{
    SegmentRecorder recorder;
    QVSegmentView::Style style;
    style.borderColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_over"));
    style.selectBackgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_tabSelBg"));
    // The settings pages' colours: a white selected title, dark others, a pale hover.
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_white"));
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    QVSegmentView view(titles3(), style, &recorder);
    view.resize(300, 24);
    QVButton* first = view.buttonWithIndex(0);
    hover(first);
    EXPECT_EQ(first->backgroundColor(), skin("kTheme_btnc_over")) << "hover shows the border colour, selected or not";
    EXPECT_EQ(first->titleColor().color(), skin("kTheme_t_main")) << "the selected title reads on the hover colour";
    // Leaving must bring back the colours of the item's own state: the selected pair for item 0,
    // the plain title colour for item 1 below.
    unhover(first);
    EXPECT_EQ(first->backgroundColor(), skin("kTheme_btnc_tabSelBg"));
    EXPECT_EQ(first->titleColor().color(), skin("kTheme_t_white"));
    QVButton* second = view.buttonWithIndex(1);
    hover(second);
    EXPECT_EQ(second->titleColor().color(), skin("kTheme_t_main"));
    unhover(second);
    EXPECT_EQ(second->titleColor().color(), skin("kTheme_t_main"));

    EXPECT_FALSE(key(&view, Qt::Key_Right)) << "no focus policy, no keys";
    view.setFocusPolicy(Qt::StrongFocus);
    // From item 0 the three Right presses go to 1, to 2 and nowhere; the last is still accepted
    // but asks the delegate nothing. Left then asks for 1 and is refused, which gives asked {1, 2,
    // 1} and selected {1, 2} with index 2 kept.
    EXPECT_TRUE(key(&view, Qt::Key_Right));
    EXPECT_TRUE(key(&view, Qt::Key_Right));
    EXPECT_TRUE(key(&view, Qt::Key_Right)) << "at the end nothing moves";
    recorder.refuse = 1;
    EXPECT_TRUE(key(&view, Qt::Key_Left));
    EXPECT_EQ(view.currentIndex(), 2);
    EXPECT_EQ(recorder.asked, QList<int>({1, 2, 1}));
    EXPECT_EQ(recorder.selected, QList<int>({1, 2}));
}

// Both callbacks write to one list, so the order between switching on and switching off is checked
// as well.
struct MultiRecorder : QVMultiSegmentViewDelegate {
    QStringList calls;
    void multiSegViewDidSelectedIndex(QVMultiSelSegmentView*, int i) override { calls << QStringLiteral("on %1").arg(i); }
    void multiSegViewDidDeselectedIndex(QVMultiSelSegmentView*, int i) override { calls << QStringLiteral("off %1").arg(i); }
};

class MultiSelSegmentTest : public ControlsTest {};

TEST_F(MultiSelSegmentTest, OverflowLayoutOfTheExamples)
{
    // Four items of 100 need 400. Item 2 would end at exactly 300 and still goes, because the
    // overflow button starts at 300 - 58 - 1 = 241 and only items ending before that stay: item 1
    // ends at 200. Hidden items keep their computed x.
    const auto layout = QVMultiSelSegmentView::computeLayout({100, 100, 100, 100}, 300);
    EXPECT_EQ(layout.shown, QList<bool>({true, true, false, false}));
    EXPECT_EQ(layout.x, QList<int>({0, 100, 200, 300}));
    EXPECT_EQ(layout.hideIdx, 2);
    EXPECT_TRUE(layout.moreShown);
    EXPECT_EQ(layout.moreX, 241);
    const auto fits = QVMultiSelSegmentView::computeLayout({100, 100, 105}, 300);
    EXPECT_EQ(fits.hideIdx, QVMultiSelSegmentView::kAllFit) << "305 fits in 300 + 5";
    EXPECT_FALSE(fits.moreShown);

    QVMultiSelSegmentView bar({QStringLiteral("MA"), QStringLiteral("EMA"), QStringLiteral("BOLL"), QStringLiteral("SAR")}, 300, {}, nullptr);
    bar.resize(60, 24);
    bar.show();
    // Item widths come from the font, so the test only asks that something is hidden, not which
    // item is first.
    EXPECT_NE(bar.hideIdx(), QVMultiSelSegmentView::kAllFit);
    EXPECT_TRUE(bar.btnMore()->isVisible());
    EXPECT_EQ(bar.btnMore()->geometry(), QRect(60 - 58 - 1, 0, 58, 24));
    EXPECT_EQ(bar.btnMore()->title(), QStringLiteral("更多"));
    // Resizing alone redoes the layout, and the overflow button disappears once the items fit
    // again.
    bar.resize(2000, 24);
    EXPECT_EQ(bar.hideIdx(), QVMultiSelSegmentView::kAllFit);
    EXPECT_FALSE(bar.btnMore()->isVisible());
}

TEST_F(MultiSelSegmentTest, TogglesMenuAndReload)
{
    MultiRecorder recorder;
    QVMultiSelSegmentView bar({QStringLiteral("MA"), QStringLiteral("EMA"), QStringLiteral("BOLL")}, 300, {}, &recorder);
    bar.resize(2000, 24);
    press(bar.arrBtn()[1]);
    press(bar.arrBtn()[1]);
    EXPECT_EQ(recorder.calls, QStringList({"on 1", "off 1"}));
    recorder.calls.clear();
    // Nothing is on at this point, so even the reporting form of deselectAll sends no call.
    bar.deselectAll(true);
    bar.selectSegs({2, 0, 9}, false);
    EXPECT_TRUE(recorder.calls.isEmpty()) << "silent, and index 9 ignored";
    // The result is in index order, not in the order 2, 0 in which the items were passed.
    EXPECT_EQ(bar.selectedIndexes(), QList<int>({0, 2}));
    bar.deselectAll(true);
    EXPECT_EQ(recorder.calls, QStringList({"off 0", "off 2"}));
    recorder.calls.clear();

    // The overflow menu lists the hidden items, checked when on, and picks like a click.
    bar.selectSegs({2}, false);
    bar.show();
    bar.resize(60, 24);
    QMenu* menu = bar.prepareMoreMenu();
    ASSERT_NE(menu, nullptr);
    // The menu runs from the first hidden item to the last one, hence 3 - hideIdx entries, and its
    // last action stands for item 2, which was switched on above.
    ASSERT_EQ(menu->actions().size(), 3 - bar.hideIdx());
    EXPECT_TRUE(menu->actions().last()->isChecked());
    menu->actions().last()->trigger();
    EXPECT_EQ(recorder.calls, QStringList({"off 2"}));
    bar.resize(2000, 24);
    // With nothing hidden there is no menu, so callers must be ready for null.
    EXPECT_EQ(bar.prepareMoreMenu(), nullptr);
    recorder.calls.clear();

    // Reload: the owner hears the old item turned off now and on again at its new index 0.12 s later.
    qv::ManualClock clock;
    bar.selectSegs({0}, false);
    // An entry with false is left out of the bar: BOLL becomes item 0 and MA moves from index 0 to
    // 1, which is why the log has "off 0" but later "on 1".
    bar.reload({{QStringLiteral("BOLL"), true}, {QStringLiteral("SAR"), false}, {QStringLiteral("MA"), true}});
    EXPECT_EQ(recorder.calls, QStringList({"off 0"}));
    ASSERT_EQ(bar.arrBtn().size(), 2);
    EXPECT_EQ(bar.arrBtn()[1]->title(), QStringLiteral("MA"));
    clock.advance(119);
    EXPECT_EQ(recorder.calls.size(), 1);
    clock.advance(1);
    EXPECT_EQ(recorder.calls, QStringList({"off 0", "on 1"}));
    // The overflow button's tag follows those of the items: with two items left it is the base
    // plus 2.
    EXPECT_EQ(bar.btnMore()->tag(), QVMultiSelSegmentView::kItemTagBase + 2);
}

TEST_F(MultiSelSegmentTest, ASecondReloadBeforeTheReselectionTurnsOnItemsByTitle)
{
    MultiRecorder recorder;
    QVMultiSelSegmentView bar({QStringLiteral("VOL"), QStringLiteral("VOLV"), QStringLiteral("MACD")}, 300, {}, &recorder);
    bar.resize(2000, 24);
    qv::ManualClock clock;
    // VOL and MACD are on. The first reload switches both off and leaves them waiting to be
    // switched on again.
    bar.selectSegs({0, 2}, false);
    bar.reload({{QStringLiteral("VOL"), true}, {QStringLiteral("VOLV"), true}, {QStringLiteral("MACD"), true}});
    // Within the delay VOL goes: its pending index 0 must not turn VOLV on.
    bar.reload({{QStringLiteral("VOL"), false}, {QStringLiteral("VOLV"), true}, {QStringLiteral("MACD"), true}});
    // After the second reload VOLV is item 0 and MACD item 1. The waiting selection is matched by
    // title, so VOL finds nothing and MACD comes on at 1. "off" appears once per item, as the
    // second reload finds nothing left to switch off.
    clock.advance(120);
    ASSERT_EQ(bar.arrBtn().size(), 2);
    EXPECT_EQ(bar.selectedIndexes(), QList<int>{1}) << "MACD only";
    EXPECT_EQ(recorder.calls, QStringList({"off 0", "off 2", "on 1"}));
}

TEST_F(MultiSelSegmentTest, KeyboardMovesAndToggles)
{
    MultiRecorder recorder;
    QVMultiSelSegmentView bar({QStringLiteral("MA"), QStringLiteral("EMA")}, 300, {}, &recorder);
    bar.resize(400, 24);
    bar.show();
    EXPECT_FALSE(key(&bar, Qt::Key_Right)) << "no focus policy, no keys";
    bar.setFocusPolicy(Qt::StrongFocus);
    // Moving by arrow key reports nothing; Space or Return toggles the item reached. Two Rights
    // end on item 1 and Left returns to 0, hence "on 1" then "on 0".
    EXPECT_TRUE(key(&bar, Qt::Key_Right));
    EXPECT_TRUE(key(&bar, Qt::Key_Right));
    EXPECT_TRUE(key(&bar, Qt::Key_Space));
    EXPECT_TRUE(key(&bar, Qt::Key_Left));
    EXPECT_TRUE(key(&bar, Qt::Key_Return));
    EXPECT_EQ(recorder.calls, QStringList({"on 1", "on 0"}));
}

// Supplies the grouped bar with its content on request: section 0 has two rows and section 1 has
// one, three items in all, each titled from its own path.
struct GroupedSource : QVMultiSelSegmentNewDelegate {
    QStringList calls;
    int numberOfSection(QVMultiSelSegmentNew*) override { return 2; }
    int numberOfSegsInSection(QVMultiSelSegmentNew*, int section) override { return section == 0 ? 2 : 1; }
    void multiSegmentSetObjValueAtIndexPath(QVMultiSelSegmentNew*, QVButton* item, const QVSegIndexPath& p) override
    {
        item->setTitle(QStringLiteral("%1-%2").arg(p.section).arg(p.row));
    }
    void multiSegmentDidSelectedIdxPath(QVMultiSelSegmentNew*, const QVSegIndexPath& p) override
    {
        calls << QStringLiteral("on %1.%2").arg(p.section).arg(p.row);
    }
    void multiSegmentDidDeselectedIdxPath(QVMultiSelSegmentNew*, const QVSegIndexPath& p) override
    {
        calls << QStringLiteral("off %1.%2").arg(p.section).arg(p.row);
    }
};

TEST_F(MultiSelSegmentTest, GroupedVariantAddressesItemsBySectionAndRow)
{
    GroupedSource source;
    QVMultiSelSegmentNew bar(50, &source);
    bar.resize(200, 24);
    bar.build();
    QVButton* item = bar.btnForIndexPath({1, 0});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->tag(), QVMultiSelSegmentNew::kItemTagBase + 1000);
    // The two items of section 0, 50 wide each, come first, so section 1 starts at x 100.
    EXPECT_EQ(item->geometry(), QRect(100, 0, 50, 24));
    EXPECT_EQ(item->title(), QStringLiteral("1-0"));
    EXPECT_NE(bar.viewWithTag(QVMultiSelSegmentNew::kMoreTagBase + 1), nullptr);
    press(item);
    press(bar.btnForIndexPath({0, 1}));
    EXPECT_TRUE(bar.isIdxPathSelected({1, 0}));
    // Selected paths come back sorted by section, then row, although {1, 0} was pressed first; the
    // call log below keeps the order of the presses.
    EXPECT_EQ(bar.selIdxPathes(), QList<QVSegIndexPath>({{0, 1}, {1, 0}}));
    press(item);
    EXPECT_EQ(source.calls, QStringList({"on 1.0", "on 0.1", "off 1.0"}));
}

// Unlike SegmentRecorder, this one logs the index passed in, so the tests check currentIndex on
// the view separately.
struct TabRecorder : QVTabViewDelegate {
    QList<int> asked, selected;
    int refuse = -1;
    bool tabViewShouldSelectIndex(QVTabView*, int index) override
    {
        asked << index;
        return index != refuse;
    }
    void tabViewDidSelectIndex(QVTabView*, int index) override { selected << index; }
};

class TabViewTest : public ControlsTest {};

TEST_F(TabViewTest, SelectionReports)
{
    TabRecorder recorder;
    QVTabView tabs(titles3(), {}, &recorder);
    tabs.resize(301, 30);
    // A new tab strip has no current index even though item 0 already looks selected, so the first
    // selectTab(0) is a real selection that is asked about and reported.
    EXPECT_EQ(tabs.currentIndex(), -1);
    EXPECT_EQ(tabs.itemAt(0)->state(), 1) << "item 0 looks selected after creation";
    tabs.selectTab(0);
    EXPECT_EQ(tabs.currentIndex(), 0);
    tabs.selectTab(0);
    EXPECT_EQ(recorder.asked, QList<int>({0, 0})) << "the selected item is asked about again";
    EXPECT_EQ(recorder.selected, QList<int>({0, 0}));
    tabs.selectTab(2, false);
    EXPECT_EQ(recorder.asked.last(), 2) << "trigger NO still asks";
    EXPECT_EQ(recorder.selected.size(), 2);
    recorder.refuse = 1;
    // A refused press must change neither index nor look: item 2 stays selected after item 1 is
    // turned down.
    press(tabs.itemAt(1));
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_EQ(tabs.itemAt(2)->state(), 1);
    EXPECT_EQ(tabs.itemAt(0)->state(), 0);
    tabs.selectTab(5);
    EXPECT_EQ(tabs.currentIndex(), 2) << "no item, nothing";

    // The second call checks that clearing an already cleared strip is harmless. Afterwards no
    // item looks selected, unlike the state after creation.
    tabs.deselectAll();
    tabs.deselectAll();
    EXPECT_EQ(tabs.currentIndex(), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tabs.itemAt(i)->state(), 0);

    tabs.setHoverFontColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_focus")));
    // The recorder still refuses index 1 from the step above; without this reset the selection
    // below would be turned down.
    recorder.refuse = -1;
    tabs.selectTab(1);
    // The pointer is not involved here: the selected title takes the hover font colour too.
    EXPECT_EQ(tabs.itemAt(1)->lblTitle()->textColor(), skin("kTheme_t_focus"));

    tabs.setFocusPolicy(Qt::StrongFocus);
    EXPECT_TRUE(key(&tabs, Qt::Key_Right));
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_EQ(recorder.selected.last(), 2);
}

TEST_F(TabViewTest, GeometryHorizontalHiddenAndVertical)
{
    QVTabView tabs(titles3(), {}, nullptr);
    tabs.resize(301, 30);
    tabs.show();
    // One pixel of the 301 is kept for the closing separator, so an item is (301 - 1) / 3 = 100
    // wide. The other separators lie on the first pixel column of their items, which makes four
    // lines for three items.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs.itemAt(i)->geometry(), QRect(i * 100, 0, 100, 30));
        EXPECT_EQ(tabs.viewWithTag(QVTabView::kLineTagBase + i)->geometry(), QRect(i * 100, 0, 1, 30));
    }
    EXPECT_EQ(tabs.viewWithTag(QVTabView::kLineTagBase + 3)->geometry(), QRect(300, 0, 1, 30)) << "the closing separator";

    tabs.hiddenTabViewWithIndexArr({1}, true);
    EXPECT_EQ(tabs.itemAt(2)->geometry(), QRect(100, 0, 100, 30)) << "item 2 moves left, the width stays (W-1)/3";
    tabs.selectTab(1);
    EXPECT_EQ(tabs.currentIndex(), 1) << "hidden items stay selectable";
    tabs.hiddenTabViewWithIndexArr({1}, false);
    EXPECT_EQ(tabs.itemAt(2)->x(), 200);

    QVTabView::Style vertical;
    vertical.isVertical = true;
    QVTabView side(titles3(), vertical, nullptr);
    side.resize(60, 200);
    side.show();
    // Bottom-up 136 and 72 on a 200-high strip: the items run down from the top, 64 high.
    EXPECT_EQ(side.itemAt(0)->geometry(), QRect(0, 0, 60, 64));
    EXPECT_EQ(side.itemAt(1)->geometry(), QRect(0, 64, 60, 64));
    side.setFocusPolicy(Qt::StrongFocus);
    // The index is still -1, so the first Down lands on item 0 and the second on item 1.
    EXPECT_TRUE(key(&side, Qt::Key_Down));
    EXPECT_EQ(side.currentIndex(), 0);
    EXPECT_TRUE(key(&side, Qt::Key_Down));
    EXPECT_EQ(side.currentIndex(), 1);
}

} // namespace
