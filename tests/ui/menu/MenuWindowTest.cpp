// The menu window: heights and placement, the submenu rest timer, clicks on rows and detail
// icons, keyboard, Escape through the chain, the cells and the frame view; pictures in both skins.
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/table/ManualTimers.h"

#include "ui/common/QVBezierPath.h"
#include "ui/menus/RoundWindowFrameView.h"
#include "ui/menu/QVMenuDefaultCell.h"
#include "ui/menu/QVMenuLineCells.h"
#include "ui/menu/QVMenuTableView.h"
#include "ui/menu/QVMenuWindowCtr.h"

#include <QLabel>
#include <QTest>

using namespace controltest;

namespace {

struct Owner : QVMenuWindowDelegate {
    std::optional<double> rowHeight;
    std::optional<bool> closeAfter;
    bool allowClick = true;
    QList<QPair<QString, bool>> clicks;
    QStringList restedOn;
    int willClose = 0;
    std::optional<double> popMenuHeightForItem(QVMenuWindowCtr*, const std::shared_ptr<QVMenuItem>&) override { return rowHeight; }
    std::optional<bool> popMenuShouldCloseAfterSelectingRow(QVMenuWindowCtr*, int) override { return closeAfter; }
    bool popMenuShouldClickItem(QVMenuWindowCtr*, const std::shared_ptr<QVMenuItem>&, bool) override { return allowClick; }
    void popMenuDidClickItem(QVMenuWindowCtr*, const std::shared_ptr<QVMenuItem>& item, bool detail) override
    {
        clicks.append({item->title, detail});
    }
    void popMenuMoveInItem(QVMenuWindowCtr*, const std::shared_ptr<QVMenuItem>& item) override { restedOn << item->title; }
    void popMenuWillClose(QVMenuWindowCtr*) override { ++willClose; }
};

QVMenuItemList rows(int n, const QString& prefix = QStringLiteral("Row"))
{
    QVMenuItemList list;
    for (int i = 0; i < n; ++i)
        list << std::make_shared<QVMenuItem>(QStringLiteral("%1 %2").arg(prefix).arg(i));
    return list;
}

class MenuWindow : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        QVMenuWindowCtr::setScreenAreaProbe([] { return QRect(0, 0, 1000, 800); });
        QVMenuWindowCtr::setCursorProbe([this] { return cursor; });
    }
    void TearDown() override
    {
        QVMenuWindowCtr::setScreenAreaProbe({});
        QVMenuWindowCtr::setCursorProbe({});
    }
    // The centre of a row in the menu's window coordinates.
    static QPoint rowCentre(QVMenuWindowCtr& menu, int row)
    {
        return menu.tableView()->mapTo(&menu, menu.tableView()->rectOfRow(row).center());
    }
    // A press in the menu's list at a window location, as the list hands it to the frame view.
    static void press(QVMenuWindowCtr& menu, const QPoint& location)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(location), QPointF(menu.mapToGlobal(location)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        menu.frameView()->mouseDownInTableViewWithEvent(&event);
    }
    QPoint cursor;
    uitest::ManualClock clock;
};

TEST_F(MenuWindow, HeightsFromItemsAndPopUps)
{
    QVMenuWindowCtr menu;
    Owner owner;
    owner.rowHeight = 50;
    menu.setMenuDelegate(&owner);
    menu.setFrame(QRect(100, 100, 160, 40));
    menu.setMaxWinHeight(100);
    menu.setMenuItems(rows(4)); // 200 points of rows
    EXPECT_EQ(menu.height(), 100);
    menu.popUpContextMenuAtPoint(QPoint(100, 100));
    EXPECT_EQ(menu.height(), 108);

    QVMenuWindowCtr plain;
    plain.setFrame(QRect(0, 0, 160, 40));
    auto items = rows(2);
    items.insert(1, QVMenuItem::seperatorItem());
    plain.setMenuItems(items);
    EXPECT_EQ(plain.height(), 28 + 8 + 28 + 8);
    plain.setMenuItems({});
    EXPECT_EQ(plain.height(), 0);

    QVMenuWindowCtr etf;
    etf.setIsUSETF(true);
    etf.setFrame(QRect(0, 0, 190, 193));
    etf.setMenuItems(rows(3));
    etf.popUpContextMenuAtPoint(QPoint(300, 200));
    EXPECT_EQ(etf.height(), 208);
    EXPECT_EQ(etf.geometry().topLeft(), QPoint(298, 200));
    // Near the right edge a top-level menu moves left to fit.
    etf.popUpContextMenuAtPoint(QPoint(950, 200));
    EXPECT_EQ(etf.x(), 1000 - 190 - 2);
}

TEST_F(MenuWindow, SubmenuAfterARestBesideTheRowOrLeftAtTheEdge)
{
    QVMenuWindowCtr menu;
    menu.setTimerFactory([this] { return clock.makeTimer(); });
    Owner owner;
    menu.setMenuDelegate(&owner);
    auto items = rows(3);
    auto sub = std::make_shared<QVMenuWindowCtr>();
    sub->setFrame(QRect(0, 0, 120, 40));
    sub->setMenuItems(rows(2, QStringLiteral("Sub")));
    items[1]->submenu = sub;
    menu.setFrame(QRect(200, 100, 160, 40));
    menu.setMenuItems(items);
    menu.popUpContextMenuAtPoint(QPoint(202, 100));
    // The pointer rests over the parent while its submenu opens.
    cursor = menu.mapToGlobal(rowCentre(menu, 1));

    // Passing rows faster than 0.15 s opens nothing.
    menu.mouseMovedIntoLocation(rowCentre(menu, 0));
    clock.advance(100);
    menu.mouseMovedIntoLocation(rowCentre(menu, 1));
    clock.advance(100);
    menu.mouseMovedIntoLocation(rowCentre(menu, 2));
    clock.advance(100);
    EXPECT_FALSE(sub->isVisible());
    menu.mouseMovedIntoLocation(rowCentre(menu, 1));
    clock.advance(149);
    EXPECT_FALSE(sub->isVisible());
    clock.advance(1);
    ASSERT_TRUE(sub->isVisible());
    EXPECT_EQ(owner.restedOn.last(), QStringLiteral("Row 1"));
    EXPECT_EQ(sub->parentMenu(), &menu);
    const int rowTop = menu.tableView()->mapToGlobal(menu.tableView()->rectOfRow(1).topLeft()).y();
    EXPECT_EQ(sub->x(), menu.x() + menu.width() - 2);
    EXPECT_EQ(sub->y(), rowTop - 5);
    EXPECT_EQ(sub->frameView()->submenuSide(), 1);
    EXPECT_EQ(sub->frameView()->roundedCorners(), QVBezierPath::TopRight | QVBezierPath::BottomLeft | QVBezierPath::BottomRight);

    // Escape in the submenu closes the whole chain.
    QTest::keyClick(sub.get(), Qt::Key_Escape);
    EXPECT_FALSE(sub->isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(owner.willClose, 1);

    // At the screen's right edge the submenu opens left of its parent.
    menu.setFrame(QRect(850, 100, 160, 40));
    menu.setMenuItems(items);
    menu.popUpContextMenuAtPoint(QPoint(852, 100));
    cursor = menu.mapToGlobal(rowCentre(menu, 1));
    menu.mouseMovedIntoLocation(rowCentre(menu, 1));
    clock.advance(150);
    ASSERT_TRUE(sub->isVisible());
    EXPECT_EQ(sub->x(), menu.x() + menu.width() - menu.width() - sub->width() - 2);
    EXPECT_EQ(sub->frameView()->submenuSide(), 0);
    QTest::keyClick(sub.get(), Qt::Key_Escape);
    ASSERT_FALSE(sub->isVisible());

    // A menu its owner hides while the pointer rests on a row opens no submenu afterwards.
    menu.popUpContextMenuAtPoint(QPoint(852, 100));
    cursor = menu.mapToGlobal(rowCentre(menu, 1));
    menu.mouseMovedIntoLocation(rowCentre(menu, 1));
    clock.advance(100);
    menu.hide();
    clock.advance(50);
    EXPECT_FALSE(sub->isVisible());
}

TEST_F(MenuWindow, ClicksOnRowsAndDetailIconsAndDisabledRows)
{
    QVMenuWindowCtr menu;
    Owner owner;
    menu.setMenuDelegate(&owner);
    auto items = rows(3);
    items[0]->showDetailIcon = true;
    items[0]->detailImage = QIcon(QPixmap(16, 16));
    items[2]->enabled = false;
    menu.setFrame(QRect(100, 100, 200, 40));
    menu.setMenuItems(items);
    menu.popUpContextMenuAtPoint(QPoint(102, 100));

    auto* cell0 = qobject_cast<QVMenuDefaultCell*>(menu.cellAtRow(0));
    ASSERT_TRUE(cell0);
    const QPoint detail = cell0->subImgView()->mapTo(&menu, cell0->subImgView()->rect().center());
    press(menu, detail);
    EXPECT_EQ(owner.clicks.last(), qMakePair(QStringLiteral("Row 0"), true));
    EXPECT_TRUE(menu.isVisible());

    // A disabled row is never highlighted but reports its click.
    menu.mouseMovedIntoLocation(rowCentre(menu, 2));
    EXPECT_EQ(menu.mouseOverRow(), 2);
    EXPECT_FALSE(qobject_cast<QVMenuDefaultCell*>(menu.cellAtRow(2))->highLight());
    owner.closeAfter = false;
    press(menu, rowCentre(menu, 2));
    EXPECT_EQ(owner.clicks.last(), qMakePair(QStringLiteral("Row 2"), false));
    EXPECT_TRUE(menu.isVisible());

    // A veto drops the click; no answer closes the menu.
    owner.allowClick = false;
    press(menu, rowCentre(menu, 1));
    EXPECT_EQ(owner.clicks.size(), 2);
    owner.allowClick = true;
    owner.closeAfter.reset();
    press(menu, rowCentre(menu, 1));
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(menu.mouseOverRow(), -1);
    // Clicks at the window's edge are not reported.
    press(menu, QPoint(0, 20));
    EXPECT_EQ(owner.clicks.size(), 3);
}

TEST_F(MenuWindow, KeyboardMovesClicksAndWalksSubmenus)
{
    QVMenuWindowCtr menu;
    menu.setTimerFactory([this] { return clock.makeTimer(); });
    Owner owner;
    owner.closeAfter = false;
    menu.setMenuDelegate(&owner);
    auto items = rows(3);
    items.insert(1, QVMenuItem::seperatorItem());
    auto sub = std::make_shared<QVMenuWindowCtr>();
    sub->setFrame(QRect(0, 0, 120, 40));
    Owner subOwner;
    sub->setMenuDelegate(&subOwner);
    sub->setMenuItems(rows(2, QStringLiteral("Sub")));
    items[2]->submenu = sub;
    menu.setFrame(QRect(100, 100, 160, 40));
    menu.setMenuItems(items);
    menu.popUpContextMenuAtPoint(QPoint(102, 100));

    QTest::keyClick(&menu, Qt::Key_Down);
    EXPECT_EQ(menu.mouseOverRow(), 0);
    QTest::keyClick(&menu, Qt::Key_Down); // over the separator
    EXPECT_EQ(menu.mouseOverRow(), 2);
    QTest::keyClick(&menu, Qt::Key_Right);
    ASSERT_TRUE(sub->isVisible());
    EXPECT_EQ(sub->mouseOverRow(), 0);
    QTest::keyClick(sub.get(), Qt::Key_Left);
    EXPECT_FALSE(sub->isVisible());
    EXPECT_TRUE(menu.isVisible());
    QTest::keyClick(&menu, Qt::Key_Return);
    EXPECT_EQ(owner.clicks.last(), qMakePair(QStringLiteral("Row 1"), false));
    cursor = QPoint(-50, -50);
    menu.windowDidResignKey();
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(MenuWindow, CellsFollowHighlightModesAndSubTitles)
{
    QVMenuDefaultCell cell;
    cell.resize(160, 28);
    auto item = std::make_shared<QVMenuItem>(QStringLiteral("香港"));
    for (const QVariant& sub : {QVariant(), QVariant(QString()), QVariant(12), QVariant(QStringLiteral("+852"))}) {
        item->subTitle = sub;
        cell.setDataItem(item);
        EXPECT_EQ(cell.lblSubTitle()->text(), sub.typeId() == QMetaType::QString ? sub.toString() : QString());
    }
    EXPECT_EQ(cell.titleColor(), QColor(Qt::black));
    cell.setHighLight(true);
    EXPECT_EQ(cell.titleColor(), QColor(Qt::white));
    QImage image = qvtest::renderWidget(cell);
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(80, 14), Qt::blue));
    cell.setIsLoginAreaCode(true);
    cell.setHighLight(true);
    EXPECT_EQ(cell.titleColor(), QColor(Qt::black));
    cell.setIsLoginAreaCode(false);
    cell.setHighLight(false);
    cell.setEnable(false);
    EXPECT_EQ(cell.titleColor(), QVMenuDefaultCell::disabledTextColor());
    cell.setTxtColor(QColor(Qt::red));
    EXPECT_EQ(cell.titleColor(), QVMenuDefaultCell::disabledTextColor());
    cell.setHighLight(true);
    EXPECT_EQ(cell.titleColor(), QColor(Qt::white));
    image = qvtest::renderWidget(cell);
    cell.setHighLight(false);
    image = qvtest::renderWidget(cell);
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(80, 14), Qt::white));

    // Icons: unchanged without highlighted images in an ordinary menu; replaced (by nothing
    // when missing) in a special one.
    QPixmap px(16, 16);
    px.fill(Qt::red);
    item->detailImage = QIcon(px);
    item->showDetailIcon = true;
    cell.setDataItem(item);
    cell.setHighLight(true);
    EXPECT_FALSE(cell.shownDetailImage().isNull());
    cell.setIsUSETF(true);
    cell.setHighLight(true);
    EXPECT_TRUE(cell.shownDetailImage().isNull());

    QVMenuSeparatorCell sep;
    sep.resize(100, 8);
    image = qvtest::renderWidget(sep);
    EXPECT_TRUE(qvtest::hasColor(image, QRect(40, 3, 20, 2), Qt::lightGray));
    EXPECT_EQ(image.pixelColor(50, 0).alpha(), 0);

    RoundWindowFrameView frame;
    EXPECT_EQ(frame.roundedCorners(), QVBezierPath::BottomLeft | QVBezierPath::BottomRight);
    frame.setIsSubmenuOnSide(0);
    frame.setAllCornersRounded(true);
    EXPECT_EQ(frame.roundedCorners(), int(QVBezierPath::AllCorners));
}

class MenuWindowGallery : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { useSkin(GetParam()); }
};

TEST_P(MenuWindowGallery, HighlightBandSeparatorAndRoundedCorners)
{
    const QString name = GetParam() == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white");
    QVMenuWindowCtr menu;
    menu.setBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    menu.setHoverColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_over")));
    menu.setTxtColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_gray")));
    auto items = rows(3, QStringLiteral("菜单"));
    items.insert(2, QVMenuItem::seperatorItem());
    menu.setFrame(QRect(0, 0, 180, 40));
    menu.setMenuItems(items);
    menu.show();
    QApplication::processEvents();
    menu.highlightMenuItemAtIndex(1);
    const QImage image = qvtest::saveShot(menu, QStringLiteral("menu-window-%1.png").arg(name));
    const auto table = menu.tableView();
    auto centreOf = [&](int row) { return table->mapTo(&menu, table->rectOfRow(row).center()); };
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(170, centreOf(0).y()), skin("kTheme_grid_item")));
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(170, centreOf(1).y()), skin("kTheme_grid_over")));
    EXPECT_TRUE(qvtest::hasColor(image, QRect(80, centreOf(2).y() - 2, 20, 4), Qt::lightGray));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0); // rounded corner
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(90, 1), skin("kTheme_kmain_bg")));
}

INSTANTIATE_TEST_SUITE_P(Skins, MenuWindowGallery,
                         ::testing::Values(QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID));

} // namespace
