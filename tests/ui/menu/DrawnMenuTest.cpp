// The drawn menu: heights, stacking, keyboard moves and their ends, type-ahead, the blink, the
// Alt titles and the fade-out; a picture of an open menu in both skins.
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/table/ManualTimers.h"

#include "core/base/QVNotificationCenter.h"
#include "ui/menu/QVMenu.h"
#include "ui/menu/QVMenuItemView.h"
#include "ui/menu/QVMenuSeparator.h"
#include "ui/menu/QVMenuView.h"

#include <QPointer>
#include <QTest>

using namespace controltest;

namespace {

struct Chosen : MenuDelegate {
    QList<QVMenuItemView*> items;
    void didSelectedMenuItem(QVMenuItemView* item) override { items << item; }
};

// Counters rather than flags, so that a second close reported for a menu already hidden would show
// up as 2.
struct OpenClose : QVMenuDelegate {
    int opened = 0, closed = 0;
    void QVMenuWillOpen(QVMenu*) override { ++opened; }
    void QVMenuWillClose(QVMenu*) override { ++closed; }
};

class DrawnMenu : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // The blink, the type-ahead timeout and the fade take their timers from the manual clock,
        // so they move only on clock.advance(). The factory has to be in place before a test body
        // starts one of them.
        menu.setTimerFactory([this] { return clock.makeTimer(); });
    }
    QVMenuItemView* add(const QString& title)
    {
        auto* item = QVMenuItemView::menuItemViewWithTitle(title, nullptr);
        menu.addItem(item);
        return item;
    }
    // Declared before the menu so that it is destroyed after it: the factory set in SetUp()
    // reaches the clock through this, and the menu may still hold timers made from it.
    uitest::ManualClock clock;
    QVMenu menu;
};

TEST_F(DrawnMenu, HeightsAndStacking)
{
    // A new menu keeps this height until it is laid out; sizeToFit() on an empty one leaves just
    // the 5 px margins above and below, so 10.
    EXPECT_EQ(menu.height(), QVMenu::kInitialHeight);
    menu.sizeToFit();
    EXPECT_EQ(menu.height(), 10);
    QVMenuItemView* a = add(QStringLiteral("Alpha"));
    menu.addItem(QVMenu::separatorItem());
    QVMenuItemView* b = add(QStringLiteral("Beta"));
    // 5 + 19 (Alpha) + 11 (separator) + 19 (Beta) + 5 = 59. Adding an item lays the menu out
    // without a call to sizeToFit(), and the items start at 5, 24 and 35.
    EXPECT_EQ(menu.height(), 59);
    EXPECT_EQ(a->geometry(), QRect(0, 5, 100, 19));
    EXPECT_EQ(menu.itemAtIndex(1)->geometry(), QRect(0, 24, 100, 11));
    EXPECT_EQ(b->y(), 35);

    auto* top = QVMenuItemView::menuItemViewWithTitle(QStringLiteral("Top"), nullptr);
    menu.insertItem(top, 0);
    EXPECT_EQ(menu.indexOfItem(top), 0);
    EXPECT_EQ(top->y(), 5);
    EXPECT_EQ(a->y(), 24);
    auto* past = QVMenuItemView::menuItemViewWithTitle(QStringLiteral("Past"), nullptr);
    // The menu has four items, and index 4 is refused rather than taken as an append. The item
    // never enters the list and still belongs to the caller, hence the delete.
    menu.insertItem(past, menu.numberOfItems());
    EXPECT_EQ(menu.indexOfItem(past), -1);
    delete past;

    b->setTag(7);
    EXPECT_EQ(menu.itemWithTag(7), b);
    // The result tells whether a row was removed, so the same call returns false once Beta is
    // gone. The height drops by one row, 78 - 19 = 59.
    EXPECT_TRUE(menu.removeItemsWithTag(7));
    EXPECT_FALSE(menu.removeItemsWithTag(7));
    EXPECT_EQ(menu.height(), 5 + 19 + 19 + 11 + 5);
}

TEST_F(DrawnMenu, ArrowsSkipSeparatorsAndDisabledRowsAndParkAtTheEnds)
{
    QVMenuItemView* a = add(QStringLiteral("Alpha"));
    menu.addItem(QVMenu::separatorItem());
    auto* off = add(QStringLiteral("Off"));
    off->setEnabledItem(false);
    QVMenuItemView* c = add(QStringLiteral("Gamma"));

    QTest::keyClick(&menu, Qt::Key_Up); // no selection: nothing happens
    EXPECT_EQ(menu.selectedIndex(), -1);
    QTest::keyClick(&menu, Qt::Key_Down);
    EXPECT_EQ(menu.selectedIndex(), 0);
    EXPECT_TRUE(a->isHighlighted());
    QTest::keyClick(&menu, Qt::Key_Down); // over the separator and the disabled row
    EXPECT_EQ(menu.selectedIndex(), 3);
    EXPECT_TRUE(c->isHighlighted());
    EXPECT_FALSE(a->isHighlighted());
    QTest::keyClick(&menu, Qt::Key_Down); // past the last row: parked, nothing highlighted
    QTest::keyClick(&menu, Qt::Key_Down);
    // The parked index is the item count, 4, and the second Down does not go beyond it; that is
    // why a single Up comes back to row 3.
    EXPECT_EQ(menu.selectedIndex(), 4);
    EXPECT_FALSE(c->isHighlighted());
    QTest::keyClick(&menu, Qt::Key_Up);
    EXPECT_EQ(menu.selectedIndex(), 3);
    QTest::keyClick(&menu, Qt::Key_Up);
    QTest::keyClick(&menu, Qt::Key_Up); // before the first row: parked
    EXPECT_EQ(menu.selectedIndex(), -1);
    EXPECT_FALSE(a->isHighlighted());

    // Return fires the selected row; its delegate hears of it after the blink.
    Chosen chosen;
    c->setDelegate(&chosen);
    // The Ups above left the index at -1, so a row has to be selected again before Return has one
    // to fire.
    menu.setSelectedIndex(3);
    QTest::keyClick(&menu, Qt::Key_Return);
    EXPECT_FALSE(c->isHighlighted());
    // The blink has two steps of 80: the highlight is off at once on Return, on at 80 and off
    // again at 160, when the delegate is called. The empty list at 80 shows that the call does not
    // come early.
    clock.advance(80);
    EXPECT_TRUE(c->isHighlighted());
    EXPECT_TRUE(chosen.items.isEmpty());
    clock.advance(80);
    EXPECT_FALSE(c->isHighlighted());
    EXPECT_EQ(chosen.items, QList<QVMenuItemView*>{c});
}

TEST_F(DrawnMenu, TypeAheadWithinHalfASecond)
{
    add(QStringLiteral("Apple"));
    menu.addItem(QVMenu::separatorItem());
    QVMenuItemView* banana = add(QStringLiteral("Banana"));
    QVMenuItemView* bread = add(QStringLiteral("Bread"));
    QTest::keyClick(&menu, Qt::Key_B, {}, 0);
    EXPECT_TRUE(bread->isHighlighted()); // the last "b" row
    clock.advance(300);
    QTest::keyClick(&menu, Qt::Key_A);
    // The second letter comes within the half second, so it extends the text instead of replacing
    // it, and "ba" leaves Banana as the only match. Its index is 2; a search that left the
    // separator out of the count would light the wrong item.
    EXPECT_EQ(menu.currentSearchString(), QStringLiteral("ba"));
    EXPECT_TRUE(banana->isHighlighted()); // counted with the separator in place
    EXPECT_FALSE(bread->isHighlighted());
    // Half a second after the last key the text is dropped. If it were kept, the next A would make
    // "baa", which matches no row, instead of "a", which finds Apple.
    clock.advance(500);
    EXPECT_TRUE(menu.currentSearchString().isEmpty());
    QTest::keyClick(&menu, Qt::Key_A);
    EXPECT_EQ(menu.currentSearchString(), QStringLiteral("a"));
    EXPECT_TRUE(static_cast<QVMenuItemView*>(menu.itemAtIndex(0))->isHighlighted());
}

TEST_F(DrawnMenu, AltTitlesOnlyWhereAllowed)
{
    QVMenuItemView* a = add(QStringLiteral("Copy"));
    a->setAltTitle(QStringLiteral("Copy all"));
    a->setShortcut(QStringLiteral("C"));
    a->setAltShortcut(QStringLiteral("A"));
    a->setAltEnabled(true);
    QVMenuItemView* b = add(QStringLiteral("Paste"));
    b->setAltTitle(QStringLiteral("Paste plain"));
    bool alt = false;
    // The probe is set on the class, so it serves both rows, and it is asked when a title is read:
    // changing alt is enough, with no refresh. It captures a local by reference, so it has to be
    // cleared before the test returns.
    QVMenuItemView::setOptionKeyProbe([&] { return alt; });
    EXPECT_EQ(a->shownTitle(), QStringLiteral("Copy"));
    alt = true;
    EXPECT_EQ(a->shownTitle(), QStringLiteral("Copy all"));
    EXPECT_EQ(a->shownShortcut(), QStringLiteral("A"));
    EXPECT_EQ(b->shownTitle(), QStringLiteral("Paste"));
    QVMenuItemView::setOptionKeyProbe({});
}

TEST_F(DrawnMenu, OpenHighlightFadeAndClose)
{
    QVMenuItemView* a = add(QStringLiteral("Alpha"));
    QVMenuItemView* b = add(QStringLiteral("Beta"));
    OpenClose events;
    menu.setMenuDelegate(&events);
    int closedNotes = 0;
    QObject observer;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QString::fromLatin1(kSimulatedMenuWillCloseNotification),
                                                      [&](const QVNotification&) { ++closedNotes; });
    a->setHighlighted(true);
    QWidget anchor;
    anchor.setGeometry(100, 100, 40, 20);
    anchor.show();
    menu.show(&anchor);
    EXPECT_EQ(events.opened, 1);
    EXPECT_FALSE(a->isHighlighted());
    // The anchor is 40 by 20, so the menu's top left corner goes to the anchor's bottom right
    // corner, in global coordinates.
    EXPECT_EQ(menu.pos(), anchor.mapToGlobal(QPoint(40, 20)));

    // The pointer moves the highlight; once it has, the keyboard continues from there.
    a->mouseEntered();
    b->mouseEntered();
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_FALSE(a->isHighlighted());
    // Entering a row moves selectedIndex as well as the highlight, and the arrows start from that
    // index: Up goes from 1 to Alpha at 0.
    EXPECT_EQ(menu.selectedIndex(), 1);
    QTest::keyClick(&menu, Qt::Key_Up);
    EXPECT_TRUE(a->isHighlighted());

    QTest::keyClick(&menu, Qt::Key_Escape);
    // The selection is dropped at once but the window stays up until the fade ends, so isVisible()
    // alone does not tell that a menu is closing.
    EXPECT_EQ(menu.selectedIndex(), -1);
    EXPECT_TRUE(menu.isVisible()); // fading
    clock.advance(QVMenu::kFadeOutMs);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(events.closed, 1);
    EXPECT_EQ(closedNotes, 1);
    menu.hide(); // already hidden: nothing
    // Time moves on after the second hide() so that a close reported late, from a timer, would be
    // counted too.
    clock.advance(1000);
    EXPECT_EQ(events.closed, 1);
}

TEST_F(DrawnMenu, AnimatedRemovalPopoverAndDescription)
{
    QVMenuItemView* a = add(QStringLiteral("Alpha"));
    QVMenuItemView* b = add(QStringLiteral("Beta"));
    QVMenuItemView* c = add(QStringLiteral("Gamma"));
    b->setTag(3);
    EXPECT_FALSE(menu.removeItemsWithTagAnimated(9));
    ASSERT_TRUE(menu.removeItemsWithTagAnimated(3));
    // The list changes at once; the rows below slide up and the panel shrinks when the rows have moved.
    EXPECT_EQ(menu.itemArray(), (QList<QWidget*>{a, c}));
    // Beta has left the list but its widget must still be alive when the QPointer is made from it;
    // the pointer turns null by itself once the widget is deleted.
    QPointer<QVMenuItemView> gone(b);
    // The slide is waited for in real time through the event loop, not with the manual clock. The
    // panel goes from 67 to 48 and Gamma from y = 43 to 24.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.height() == 5 + 19 + 19 + 5; }, qvtest::deadlineMs(5000))) << menu.height();
    EXPECT_EQ(c->geometry(), QRect(0, 24, 100, 19));
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, qvtest::deadlineMs(5000)));

    const QString text = menu.description();
    EXPECT_EQ(text.count(QStringLiteral("\n ---- ")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("\"Gamma\" Frame: {{0, 24}, {100, 19}}"))) << qPrintable(text);

    // A popover closes when a row takes the highlight, unless the owner is tracking it.
    QWidget popover;
    popover.show();
    menu.view()->setPopover(&popover);
    menu.beginTrackingPopover();
    a->mouseEntered();
    EXPECT_TRUE(popover.isVisible());
    menu.stopTrackingPopover();
    c->mouseEntered();
    EXPECT_FALSE(popover.isVisible());
}

class DrawnMenuGallery : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { useSkin(GetParam()); }
};

TEST_P(DrawnMenuGallery, HighlightBandSeparatorAndRoundedCorners)
{
    // An id other than dark is saved as "white", so a third skin needs its own name here or it
    // would overwrite that picture.
    const QString name = GetParam() == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white");
    QVMenu menu;
    menu.resize(160, menu.height());
    menu.addItem(QVMenuItemView::menuItemViewWithTitle(QStringLiteral("打开"), nullptr));
    menu.addItem(QVMenu::separatorItem());
    auto* hi = QVMenuItemView::menuItemViewWithTitle(QStringLiteral("关闭"), nullptr);
    menu.addItem(hi);
    menu.setSelectedIndex(2);
    const QImage image = qvtest::saveShot(menu, QStringLiteral("drawn-menu-%1.png").arg(name));
    const QColor bg = QVMenuItemView::backgroundColor();
    // The point is clear of rows and text: x = 150 is near the right edge of 160, and y = 3 lies
    // in the top margin, above the first row at 5.
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(150, 3), bg));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0); // rounded corner
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(150, hi->y() + 9), QPalette().color(QPalette::Active, QPalette::Highlight)));
    // The separator starts at 24 and is 11 high, and its line is checked at y = 28, 4 px below its
    // top. The highlighted row follows at 35, so the point before this one is at y = 44, the
    // middle of that row.
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(80, 24 + 11 - 7), QVMenuSeparator::lineColor()));
}

INSTANTIATE_TEST_SUITE_P(Skins, DrawnMenuGallery,
                         ::testing::Values(QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID));

} // namespace
