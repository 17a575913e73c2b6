// What the main window draws for each module in both skins: pictures kept for a person to look
// at, probed for the skin's colours where the side bar, the selected tab, the page and the status
// bar are.
#include "app/QVDialogServices.h"
#include "ui/statusbar/QVStatusBarView.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/support/SkinLeftovers.h"
#include "tests/support/WidgetProbe.h"

#include <QTest>

using MainWindowPaint = mainwindowtest::MainWindowFixture;

TEST_F(MainWindowPaint, EveryModuleInBothSkins)
{
    // The shell's hooks, so the stock page's left column holds the watchlist.
    qv::installDialogServices([this] { return window.get(); }, nullptr);
    for (int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
        skin.switchThemeStyleByID(skinID);
        window->setUpMainWindow();
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const QColor sideBg = skin.colorForName(QStringLiteral("kTheme_left_side_bar_bg"));
        const QColor pageBg = skin.colorForName(QStringLiteral("kTheme_kmain_bg2"));
        const QColor focus = skin.colorForName(QStringLiteral("kTheme_t_left_focus"));
        const QColor title = skin.colorForName(QStringLiteral("kTheme_t_main"));
        for (int module = 0; module < 6; ++module) {
            SCOPED_TRACE(skinID * 10 + module);
            window->swithToModule(module, std::nullopt);
            QCoreApplication::processEvents();
            const QImage shot = qvtest::saveShot(
                *window, QStringLiteral("mainwindow_%1_%2.png").arg(skinID ? "dark" : "white").arg(module));
            auto at = [&](QWidget* w, const QPoint& p) { return w->mapTo(window.get(), p); };
            QVSideBarVC* bar = window->sideBarVc();
            EXPECT_TRUE(qvtest::colorAt(shot, at(bar, QPoint(2, bar->height() - 100)), sideBg));
            QWidget* content = window->contentBgView();
            if (module == 1) {
                // The single-stock page: its right column at the bottom-right corner, the watchlist
                // column's title at the top-left.
                EXPECT_TRUE(qvtest::colorAt(shot, at(content, QPoint(content->width() - 10, content->height() - 10)),
                                            skin.colorForName(QStringLiteral("kTheme_kmain_bg"))));
                EXPECT_TRUE(qvtest::hasColor(shot, QRect(at(content, QPoint(8, 2)), QSize(120, 26)),
                                             skin.colorForName(QStringLiteral("kTheme_module_tit")), 40));
            } else {
                // The market module shows its list and the trade module its order panel: the empty
                // grid below the rows in the grid's background; the panel workspace its own.
                // The strategy centre: its quote panel at the bottom-right corner, the first
                // screen's title in the middle of the page left of it. The analysis centre opens
                // on the CCASS statistics page with its disclaimer along the bottom.
                const QColor bottomRight = module == 0 || module == 2 || module == 3 || module == 4 || module == 5
                                               ? skin.colorForName(QStringLiteral("kTheme_kmain_bg"))
                                               : pageBg;
                EXPECT_TRUE(qvtest::colorAt(shot, at(content, QPoint(content->width() - 10, content->height() - 10)),
                                            bottomRight));
                // The page's title in the main text colour, near its top-left corner.
                // The strategy centre opens on the warrant screen: its title and conditions at the left.
                const QRect titleArea = module == 2 ? QRect(0, 30, 280, 200) : QRect(30, 30, 200, 50);
                EXPECT_TRUE(qvtest::hasColor(shot, QRect(at(content, titleArea.topLeft()), titleArea.size()), title, 40));
            }
            // The selected tab's title in the focus colour; the others not.
            QWidget* tab = bar->tabView()->itemAt(module);
            EXPECT_TRUE(qvtest::hasColor(shot, QRect(at(tab, QPoint(0, 0)), tab->size()), focus, 30));
            QWidget* other = bar->tabView()->itemAt((module + 1) % 6);
            EXPECT_FALSE(qvtest::hasColor(shot, QRect(at(other, QPoint(0, 0)), other->size()), focus, 10));
            // Nothing of the window stays in the white skin's grounds under the dark one.
            if (skinID == QVSkinThemeManager::kDarkSkinID) {
                const QImage whole = window->grab().toImage();
                const QStringList left = qvtest::leftInTheWhiteSkin(window.get(), whole, qvtest::whiteSkinGrounds());
                EXPECT_TRUE(left.isEmpty()) << left.join(u'\n').toStdString();
            }
            // No connection here: the status bar's icon shows the disconnection (its red stroke).
            QVStatusBarView* status = window->qvStatusBar();
            EXPECT_EQ(status->tipImageName(), u"QVCommon_unlink");
            EXPECT_TRUE(qvtest::hasColor(shot, QRect(at(status, QPoint(0, 0)), status->size()), QColor(0xE6, 0x16, 0x2D), 40));
        }
        window->deallocContent();
    }
}
