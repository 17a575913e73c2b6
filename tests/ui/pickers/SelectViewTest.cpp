/*
 * Drives QVSelectView, a strip of tabs with a drop-down menu, through synthetic clicks, keys and
 * menu actions, then compares its index, models, label colours and delegate reports. SelectFixture
 * builds a shown view whose first option is chosen, and SelectRecorder keeps the reported indexes
 * in order. Models reach the strip and the menu only through setModelArr followed by reloadData.
 * Scrolling to a choice is animated, so tests that need the end position run the event loop until
 * it arrives. The last test checks the null and empty strings of the menu item constructors
 * instead.
 */
#include "tests/ui/pickers/PickerTestSupport.h"

#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVScrollView.h"
#include "ui/pickers/QVDropDownMenuItem.h"
#include "ui/pickers/QVSelectCollectionViewItem.h"
#include "ui/pickers/QVSelectView.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace pickertest;

namespace {

struct SelectRecorder : QVSelectViewDelegate {
    QList<int> reports;
    void selectViewSelectChanged(QVSelectView*, int index) override { reports << index; }
};

// Builds date-like titles that differ for each index: i = 0 gives 2025-01-10, i = 9 gives
// 2025-01-19 and i = 10 gives 2025-02-10. The month has one digit after a fixed 0, so the format
// holds for i below 90.
QList<QVSelectModelPtr> expiries(int count)
{
    QList<QVSelectModelPtr> models;
    for (int i = 0; i < count; ++i)
        models << QVSelectModel::modelWithTitle(QStringLiteral("2025-0%1-1%2").arg(1 + i / 10).arg(i % 10));
    return models;
}

// Reads the flag from the models rather than the tabs, which lets a test see that no option at all
// is chosen.
QList<bool> chosen(const QVSelectView& view)
{
    QList<bool> on;
    for (const auto& m : view.modelArr())
        on << m->selected();
    return on;
}

struct SelectFixture {
    std::unique_ptr<QVSelectView> view{QVSelectView::selectView()};
    SelectRecorder recorder;
    // The view is filled and its first option chosen before the recorder is attached, so a test
    // starts with an empty report list.
    explicit SelectFixture(int count = 4, int width = 400)
    {
        view->resize(width, 30);
        view->setModelArr(expiries(count));
        view->reloadData();
        view->selectItem(0);
        view->setDelegate(&recorder);
        view->show();
    }
    // Looks the action up in the menu at each call, so it follows a reload. The index must be
    // within the present entries, because QList::at does no clamping.
    QAction* menuAction(int index) { return view->expandMenu()->actions().at(index); }
};

class SelectViewTest : public PickersTest {};

TEST_F(SelectViewTest, ChoosingRules)
{
    struct Case {
        const char* what;
        std::function<void(SelectFixture&)> act;
        int selIndex;
        // Reports are compared in full and in order. An empty list means that the delegate must
        // stay silent, even where the index changes, as with selectItem(1).
        QList<int> reports;
    } cases[] = {
        {"a click on a tab chooses it", [](SelectFixture& f) { QTest::mouseClick(f.view->items()[2], Qt::LeftButton); }, 2, {2}},
        {"a click on the chosen tab reports again", [](SelectFixture& f) { QTest::mouseClick(f.view->items()[0], Qt::LeftButton); },
         0, {0}},
        {"the menu chooses another option", [](SelectFixture& f) { f.menuAction(3)->trigger(); }, 3, {3}},
        {"the menu's chosen option does nothing", [](SelectFixture& f) { f.menuAction(0)->trigger(); }, 0, {}},
        {"selectItem reports nothing", [](SelectFixture& f) { f.view->selectItem(1); }, 1, {}},
        {"Right and Left choose neighbours", [](SelectFixture& f) {
             // From option 0 the keys lead to 1, 2 and back to 1, so the reports are {1, 2, 1} and
             // the last index is 1.
             f.view->setFocus();
             QTest::keyClick(f.view.get(), Qt::Key_Right);
             QTest::keyClick(f.view.get(), Qt::Key_Right);
             QTest::keyClick(f.view.get(), Qt::Key_Left);
         }, 1, {1, 2, 1}},
        {"Left at the first option stays", [](SelectFixture& f) { QTest::keyClick(f.view.get(), Qt::Key_Left); }, 0, {}},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so that choices and reports don't carry over and every case
        // starts at option 0.
        SelectFixture f;
        c.act(f);
        EXPECT_EQ(f.view->selIndexPath(), c.selIndex) << c.what;
        EXPECT_EQ(f.recorder.reports, c.reports) << c.what;
        // Checks all four tabs, not just the new one: the tab that loses the choice must also drop
        // its flag and return to the main text colour.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(f.view->modelArr()[i]->selected(), i == c.selIndex) << c.what;
            const QColor want = skin(i == c.selIndex ? "kTheme_t_focus" : "kTheme_t_main");
            EXPECT_EQ(f.view->items()[i]->titleLabel()->textColor(), want) << c.what << " tab " << i;
        }
    }
}

TEST_F(SelectViewTest, ModelsMenuAndSizes)
{
    SelectFixture f;
    // setModelArr alone changes neither the strip nor the menu.
    f.view->setModelArr(expiries(6));
    EXPECT_EQ(f.view->items().size(), 4);
    EXPECT_EQ(f.view->expandMenu()->actions().size(), 4);
    f.view->reloadData();
    EXPECT_EQ(f.view->items().size(), 6);
    EXPECT_EQ(f.view->expandMenu()->actions().size(), 6);
    // A path past the options chooses none and is kept.
    f.view->selectItem(9);
    EXPECT_EQ(f.view->selIndexPath(), 9);
    EXPECT_EQ(chosen(*f.view), QList<bool>(6, false));
    // Opening the menu ticks the chosen entry.
    f.view->selectItem(4);
    f.view->expandBtnClick();
    EXPECT_TRUE(f.view->expandMenu()->isVisible());
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(f.menuAction(i)->isChecked(), i == 4);
        EXPECT_EQ(f.menuAction(i)->isCheckable(), i == 4) << "no empty check box beside the others";
    }
    f.view->expandMenu()->hide();
    // Tab sizes: title width + 23 by 20; a missing title 23; past the options 0.
    const QFontMetricsF metrics(f.view->tFont());
    EXPECT_EQ(f.view->sizeForItem(1).height(), 20);
    // The text advance is fractional, so the width is compared within one point.
    EXPECT_NEAR(f.view->sizeForItem(1).width(), metrics.horizontalAdvance(f.view->modelArr()[1]->title()) + 23, 1.0);
    f.view->setModelArr({std::make_shared<QVSelectModel>()});
    EXPECT_EQ(f.view->sizeForItem(0), QSize(23, 20));
    EXPECT_EQ(f.view->sizeForItem(5), QSize(0, 20));
    // An unset background colour keeps the previous one.
    f.view->setBgColor(QColor(0x12, 0x34, 0x56));
    // A default-made ThemeColor counts as unset, so the colour of the line before must survive.
    f.view->setBgColor(qv::ThemeColor());
    EXPECT_EQ(f.view->bgColor().color(), QColor(0x12, 0x34, 0x56));
}

TEST_F(SelectViewTest, HiddenDropButtonAndScrollingToMenuChoices)
{
    SelectFixture f(20, 300);
    const int stripWithButton = f.view->scrollView()->width();
    EXPECT_EQ(stripWithButton, 300 - QVSelectView::kButtonMargin);
    // The menu reaches an option scrolled out of the strip, and the strip scrolls to it.
    // The strip glides to the choice: not there at once, there once the short animation ends.
    const auto offsetX = [&] { return f.view->scrollView()->contentOffset().x(); };
    // qWaitFor keeps the event loop running, which the scroll animation needs to move on. It fails
    // only if the exact offset isn't reached before the deadline.
    const auto glidesTo = [&](int x) {
        return QTest::qWaitFor([&] { return offsetX() == x; }, qvtest::deadlineMs(5000));
    };
    const int visible = f.view->scrollView()->contentsRect().width();
    f.menuAction(15)->trigger();
    EXPECT_EQ(f.recorder.reports, QList<int>{15});
    const QRect frame = f.view->itemFrame(15);
    // Makes sure that tab 15 ends beyond the visible part. QRect::right() is the last pixel
    // inside, hence the + 1: a tab with left 900 and width 80 ends at 980, and with 270 visible
    // the offset is 710.
    EXPECT_GT(frame.right() + 1 - visible, 0);
    EXPECT_EQ(offsetX(), 0) << "the strip scrolls over a short time, not in one jump";
    EXPECT_TRUE(glidesTo(frame.right() + 1 - visible));
    // A menu choice always ends at the strip's right edge: also one in sight, and one scrolled
    // away to the left (as far as the strip reaches).
    f.menuAction(14)->trigger();
    EXPECT_TRUE(glidesTo(f.view->itemFrame(14).right() + 1 - visible));
    f.menuAction(2)->trigger();
    // A tab near the start gives a negative offset, which the strip can't reach, so the expected
    // value stops at 0.
    EXPECT_TRUE(glidesTo(std::max(0, f.view->itemFrame(2).right() + 1 - visible)));
    // A choice made while the strip still moves ends where that choice asks.
    f.menuAction(19)->trigger();
    // No events run between these two triggers, so the second choice arrives before the first
    // scroll can end. Both are still reported, but only the second decides the resting offset.
    f.menuAction(6)->trigger();
    EXPECT_TRUE(glidesTo(f.view->itemFrame(6).right() + 1 - visible));
    EXPECT_EQ(f.recorder.reports, (QList<int>{15, 14, 2, 19, 6}));
    // Without the button the strip takes the full 300 points, and the button's click handler must
    // no longer open the menu.
    f.view->hiddenDropBtn();
    EXPECT_EQ(f.view->scrollView()->width(), 300);
    EXPECT_FALSE(f.view->expandBtn()->isVisible());
    f.view->expandBtnClick();
    EXPECT_FALSE(f.view->expandMenu()->isVisible());
}

TEST_F(SelectViewTest, TheStripShowsNoTabCutByItsEdges)
{
    SelectFixture f(20, 300);
    QWidget* port = f.view->scrollView()->viewport();
    // Takes each tab's place in viewport coordinates, which include the scroll offset. Hidden tabs
    // are skipped, so the count of shown ones is needed: a strip that hid everything would
    // otherwise pass.
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        int shown = 0;
        for (QVSelectCollectionViewItem* item : f.view->items()) {
            const QRect at(item->mapTo(port, QPoint(0, 0)), item->size());
            if (!item->isVisible())
                continue;
            ++shown;
            EXPECT_TRUE(port->rect().contains(at)) << at.x() << "+" << at.width() << " of " << port->width();
        }
        EXPECT_GT(shown, 0);
    };
    check("at the start");
    // Scrolled so that both edges fall inside tabs.
    f.view->scrollView()->setContentOffset(QPoint(f.view->itemFrame(5).left() + 7, 0));
    check("scrolled by part of a tab");
    f.menuAction(15)->trigger();
    // Tab 15 starts out of sight, so its becoming visible tells that the glide has brought it
    // wholly into the port.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.view->items()[15]->isVisible(); }, qvtest::deadlineMs(5000)));
    check("glided to a menu choice");
    f.view->resize(250, 30);
    check("narrowed");
}

TEST_F(SelectViewTest, PictureShowsTheChosenTabInTheFocusColour)
{
    // The skin is set before the fixture is built, so each picture comes from a view made under
    // that skin.
    for (int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        useSkin(skinID);
        SelectFixture f(4, 400);
        f.view->setBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg")));
        f.view->selectItem(1);
        const QImage image = qvtest::saveShot(*f.view, QStringLiteral("selectview-%1.png").arg(skinName(skinID)));
        const QRect tab = f.view->itemFrame(1);
        // Smoothed glyph edges blend with the background, so pixels near the focus colour are
        // counted and more than five are enough. The point at (left + 2, 2) lies in the tab's
        // corner and must show the plain background.
        int focusPixels = 0;
        for (int y = tab.top(); y <= tab.bottom(); ++y)
            for (int x = tab.left(); x <= tab.right(); ++x)
                focusPixels += qvtest::colorDistance(image.pixelColor(x, y), skin("kTheme_t_focus")) < 40 ? 1 : 0;
        EXPECT_GT(focusPixels, 5) << skinName(skinID);
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(tab.left() + 2, 2), skin("kTheme_pop_bg"))) << skinName(skinID);
        // The drop-down chevron shows on both skins.
        const QRect button = f.view->expandBtn()->geometry();
        // Counts the opposite way: any pixel clearly different from the background belongs to the
        // drawn chevron, whatever its colour in this skin.
        int chevron = 0;
        for (int y = button.top(); y <= button.bottom(); ++y)
            for (int x = button.left(); x <= button.right(); ++x)
                chevron += qvtest::colorDistance(image.pixelColor(x, y), skin("kTheme_pop_bg")) > 40 ? 1 : 0;
        EXPECT_GT(chevron, 5) << skinName(skinID);
    }
}

TEST_F(SelectViewTest, DropDownItemConstructors)
{
    const auto plain = QVDropDownMenuItem::dropDownItemWithTitle(QStringLiteral("全部"));
    EXPECT_EQ(plain.itemID(), QString());
    // In Qt a null QString equals an empty one, so the comparison above can't tell them apart. The
    // isNull checks fix which fields are empty and which are null.
    EXPECT_FALSE(plain.itemID().isNull());
    EXPECT_FALSE(plain.iconName().isNull());
    EXPECT_FALSE(plain.selIconName().isNull());
    EXPECT_TRUE(plain.tempValue().isNull());
    EXPECT_TRUE(plain.minValue().isNull());
    EXPECT_TRUE(plain.subMenuItems().isEmpty());
    EXPECT_TRUE(plain.indexLetter().isNull());

    const auto ranged = QVDropDownMenuItem::dropDownItemWithTitleMinMax(QStringLiteral("1亿以上"), QStringLiteral("cap"),
                                                                       QStringLiteral("100000000"), QString());
    // The constructor with a minimum and maximum leaves the icon name null, unlike the title-only
    // one.
    EXPECT_TRUE(ranged.iconName().isNull());
    EXPECT_EQ(ranged.minValue(), QStringLiteral("100000000"));

    const auto valued = QVDropDownMenuItem::dropDownItemWithTitleTmpValue(QStringLiteral("BS"), QStringLiteral("1"),
                                                                         QStringLiteral("0.05"));
    EXPECT_EQ(valued.tempValue(), QStringLiteral("0.05"));
    EXPECT_FALSE(valued.selIconName().isNull());
    EXPECT_FALSE(valued.iconName().isNull());

    const auto parent = QVDropDownMenuItem::dropDownItemWithTitle(QStringLiteral("行业"), QStringLiteral("ind"),
                                                                  QList<QVDropDownMenuItem>{plain, ranged});
    EXPECT_EQ(parent.subMenuItems().size(), 2);
    EXPECT_EQ(parent.subMenuItems()[1], ranged);
    // This comparison accepts a null as well as an empty icon name.
    EXPECT_EQ(parent.iconName(), QString());
}

} // namespace
