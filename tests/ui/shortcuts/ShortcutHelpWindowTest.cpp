// The shortcut help window: its fixed frame, the number codes by permission, row choice.
#include "tests/support/WidgetProbe.h"

#include "core/base/QVNotificationCenter.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "ui/shortcuts/QVShortcutKeyHelpCell.h"
#include "ui/shortcuts/QVShortcutKeyHelpVC.h"
#include "ui/shortcuts/QVShortcutKeyWC.h"
#include "ui/table/QVAlertRowColorTbView.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks the help page's two lists, first as data and then as pixels. The permission flags sit on
// the shared current user, so each test sets them before it builds or opens a page. The page
// copies them into its number list, which a permission notification can rebuild later. The window
// test sends real mouse clicks and reads the result from the selected row numbers and from a
// rendered image. It runs in one sequence, since later checks rely on the rows chosen earlier.
QStringList codes(const QVShortcutKeyHelpVC& page)
{
    QStringList out;
    for (const QVariantMap& row : page.numsDataArr())
        out << row.value(QStringLiteral("shortkey")).toString();
    return out;
}

// Changes the flags without posting a notification. A page that already exists keeps its old list
// until the test posts one itself.
void setPermissions(bool us, bool aShares)
{
    QVMarketPermission& p = UserModel::currentUser().marketPermission();
    p.displayUSMarket = us;
    p.ASharePermission = aShares;
}

// Adds the viewport's offset inside the table to the table's offset inside the page, because row
// positions count from the viewport. The point 3 px in and 10 px below the row's top is meant to
// hit the background, not the text.
QColor rowColour(QVShortcutKeyHelpVC& page, QVTableView* table, int row)
{
    const QImage image = qvtest::renderWidget(page);
    const QPoint origin = table->geometry().topLeft() + table->viewport()->geometry().topLeft();
    return image.pixelColor(origin + QPoint(3, table->rowViewportPosition(row) + 10));
}

} // namespace

// The expected sizes add up: 5 codes need no permission, US adds 7 (61, 611 to 614, 661, 662) and
// A shares add 4 (63, 631, 632, 634). Both give 16, A shares alone 9.
TEST(ShortcutHelp, NumberCodesFollowThePermissions)
{
    struct Case {
        bool us, aShares;
        QStringList codes;
    } cases[] = {
        {false, false, {"60", "601", "602", "651", "652"}},
        {true, true, {"60", "601", "602", "61", "611", "612", "613", "614", "63", "631", "632", "634", "651", "652", "661", "662"}},
        {false, true, {"60", "601", "602", "63", "631", "632", "634", "651", "652"}},
    };
    for (const Case& c : cases) {
        setPermissions(c.us, c.aShares);
        QVShortcutKeyHelpVC page;
        EXPECT_EQ(codes(page), c.codes);
        EXPECT_EQ(page.numsTableView()->model()->rowCount(), c.codes.size());
    }

    // A change of the US display permission rebuilds the list at once; other changes do not.
    setPermissions(false, false);
    QVShortcutKeyHelpVC page;
    ASSERT_EQ(page.numsDataArr().size(), 5);
    setPermissions(true, false);
    // The US flag is already true here, yet the list must stay at 5: the page reacts to the
    // notification's key, and 1 is not the one it rebuilds for.
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, 1}});
    EXPECT_EQ(page.numsDataArr().size(), 5);
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, 2}});
    // 5 basic codes and the 7 US ones; the table's model must follow the data in the same step.
    EXPECT_EQ(page.numsDataArr().size(), 12);
    EXPECT_EQ(page.numsTableView()->model()->rowCount(), 12);

    ASSERT_EQ(page.dataArr().size(), 8);
    EXPECT_EQ(page.dataArr()[1].value(QStringLiteral("shortkey")).toString(), u"Esc");
    EXPECT_EQ(page.dataArr()[1].value(QStringLiteral("info")).toString(), u"后退");
    EXPECT_EQ(page.tipLabel()->text(), u"您可通过设置-快捷键设置自定义不同功能的快捷键");
}

// The window is one shared object, so its selection lasts across close and reopen.
TEST(ShortcutHelp, WindowIsFixedAndRowsAreChosenPerList)
{
    setPermissions(true, true);
    QVShortcutKeyWC* window = QVShortcutKeyWC::showShortCutWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->size(), QSize(400, 437));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->windowTitle(), u"快捷键");
    auto* page = qobject_cast<QVShortcutKeyHelpVC*>(window->contentView());
    ASSERT_TRUE(page);
    QVAlertRowColorTbView* keys = page->tableView();
    QVAlertRowColorTbView* nums = page->numsTableView();

    // Stripes: white on even rows, #F5F5F5 on odd ones.
    EXPECT_TRUE(qvtest::colorAt(qvtest::renderWidget(*page).copy(), keys->geometry().topLeft() + QPoint(3, 12), Qt::white, 2));
    EXPECT_EQ(rowColour(*page, keys, 0), QColor(Qt::white));
    EXPECT_EQ(rowColour(*page, keys, 1), QColor(0xF5, 0xF5, 0xF5));

    // A number row can be chosen with nothing chosen in the other list.
    QTest::mouseClick(nums->viewport(), Qt::LeftButton, {}, QPoint(20, nums->rowViewportPosition(2) + 10));
    EXPECT_EQ(page->numsSelectedRow(), 2);
    // -1 stands for no chosen row.
    EXPECT_EQ(page->selectedRow(), -1);
    EXPECT_EQ(rowColour(*page, nums, 2), QColor(0x11, 0x6C, 0xD6));

    // "Esc" chosen: blue with white texts; then "Shift": "Esc" back to its stripe, black texts.
    QTest::mouseClick(keys->viewport(), Qt::LeftButton, {}, QPoint(20, keys->rowViewportPosition(1) + 10));
    EXPECT_EQ(page->selectedRow(), 1);
    EXPECT_EQ(rowColour(*page, keys, 1), QColor(0x11, 0x6C, 0xD6));
    EXPECT_EQ(page->cellAt(keys, 1)->leftLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    const QImage shot = qvtest::saveShot(*window, QStringLiteral("shortcut-help.png"));
    EXPECT_TRUE(qvtest::hasColor(shot, QRect(0, 0, 400, 437), QColor(0x11, 0x6C, 0xD6), 4));
    // Row 7 is the last of the 8 key rows. Row 1 is odd, so losing the choice must bring back the
    // grey stripe, not white.
    QTest::mouseClick(keys->viewport(), Qt::LeftButton, {}, QPoint(20, keys->rowViewportPosition(7) + 10));
    EXPECT_EQ(page->selectedRow(), 7);
    EXPECT_EQ(rowColour(*page, keys, 1), QColor(0xF5, 0xF5, 0xF5));
    EXPECT_EQ(page->cellAt(keys, 1)->leftLabel()->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(page->numsSelectedRow(), 2) << "the lists choose independently";

    // Closing only hides; the next opening shows the page as it was left.
    window->close();
    EXPECT_FALSE(window->isVisible());
    QVShortcutKeyWC* again = QVShortcutKeyWC::showShortCutWindow();
    EXPECT_EQ(again, window);
    // Reading the old page pointer here relies on close() not destroying the window or its
    // content.
    EXPECT_EQ(page->selectedRow(), 7);
    again->close();
}
