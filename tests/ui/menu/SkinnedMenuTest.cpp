// Every plain menu of the program takes the skin's colours when it first shows: its ground, its
// text and its submenus', in the dark skin as in the white; a menu with a style sheet of its own
// keeps it.
#include "data/theme/QVSkinThemeManager.h"
#include "ui/menu/QVSkinnedMenu.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QColor popSkin(const char* name) { return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name)); }

double popLuma(const QColor& c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); }

} // namespace

TEST(SkinnedMenus, EveryPlainMenuOpensInTheCurrentSkin)
{
    auto& themes = QVSkinThemeManager::shareSkinManager();
    std::unique_ptr<QObject> skinner(qv::followSkinInEveryMenu(qApp));
    for (const int id : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        SCOPED_TRACE(id);
        themes.switchThemeStyleByID(id);
        QMenu menu;
        menu.addAction(QStringLiteral("交易"));
        QMenu* sub = menu.addMenu(QStringLiteral("添加到分组"));
        sub->addAction(QStringLiteral("全部"));
        QMenu styled;
        styled.setStyleSheet(QStringLiteral("QMenu { background: #123456; }"));
        styled.addAction(QStringLiteral("x"));
        menu.popup(QPoint(40, 40));
        styled.popup(QPoint(300, 40));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        EXPECT_EQ(menu.palette().color(QPalette::Window), popSkin("kTheme_pop_bg"));
        EXPECT_GT(std::abs(popLuma(menu.palette().color(QPalette::WindowText)) - popLuma(menu.palette().color(QPalette::Window))), 0.3);
        EXPECT_EQ(sub->palette().color(QPalette::Window), popSkin("kTheme_pop_bg")) << "its submenu too";
        EXPECT_EQ(styled.palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56)) << "its own style stands";
        menu.hide();
        styled.hide();
    }
    // Without the filter a plain menu is left as Qt makes it.
    skinner.reset();
    themes.switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
    QMenu plain;
    plain.addAction(QStringLiteral("交易"));
    plain.popup(QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    EXPECT_NE(plain.palette().color(QPalette::Window), popSkin("kTheme_pop_bg"));
    plain.hide();
    themes.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// A window's menu bar reads as the title strip under it: its ground is the strip's in each skin,
// its titles read on it, and a bar shown in one skin takes the next at the switch (on the screen,
// not only in its palette).
TEST(SkinnedMenus, AMenuBarTakesTheTitleStripsColoursAndFollowsASwitch)
{
    auto& themes = QVSkinThemeManager::shareSkinManager();
    std::unique_ptr<QObject> skinner(qv::followSkinInEveryMenu(qApp));
    themes.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("编辑"))->addAction(QStringLiteral("复制"));
    window.menuBar()->addMenu(QStringLiteral("帮助"));
    window.setCentralWidget(new QWidget);
    window.resize(400, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const int id : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        SCOPED_TRACE(id);
        themes.switchThemeStyleByID(id);
        QMenuBar* bar = window.menuBar();
        const QColor ground = popSkin("kTheme_kmain_bg2");
        EXPECT_EQ(bar->palette().color(QPalette::Window), ground);
        EXPECT_GT(std::abs(popLuma(bar->palette().color(QPalette::ButtonText)) - popLuma(ground)), 0.3);
        const QImage shot = bar->grab().toImage();
        // The empty end of the bar, past its titles.
        EXPECT_EQ(shot.pixelColor(shot.width() - 4, shot.height() / 2).rgb(), ground.rgb());
    }
}
