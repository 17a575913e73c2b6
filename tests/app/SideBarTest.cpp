// The main window's side bar: its geometry, tab selection (also by keyboard), avatar and red dot.
#include "app/mainwindow/QVSideBarVC.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVCustomButton.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Records what the side bar reports. Indexes are appended without removing repeats, so a second
// click on the same tab remains visible.
class Recorder : public QVSideBarDelegate {
public:
    void sideBarDidClickMenuAtIndex(QVSideBarVC*, int index) override { indexes << index; }
    void sideBarDidClickUser(QVSideBarVC*) override { ++userClicks; }
    QList<int> indexes;
    int userClicks = 0;
};

// Sets an account, because the side bar's preference is stored per account, and a fixed skin, so
// that the tests do not depend on a skin chosen earlier. The user and the provider are cleared
// afterwards.
class SideBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("80000001"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    void TearDown() override
    {
        UserModel::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider({});
    }
};

} // namespace

TEST_F(SideBar, PlacesAvatarTabsAndSettingsFromTheTop)
{
    // Two heights at one width show what is anchored where: the avatar and tabs keep their
    // distance from the top, while the settings button follows the bottom edge. At 72 x 600 it
    // starts at 600 - 15 - 48 = 537. The third size shows the avatar staying centred: (100 - 38) /
    // 2 = 31.
    struct Case {
        QSize size;
    } cases[] = {{{72, 800}}, {{72, 600}}, {{100, 900}}};
    for (const Case& c : cases) {
        QVSideBarVC bar;
        bar.show();
        bar.resize(c.size);
        const int w = c.size.width();
        const int h = c.size.height();
        // Packs both sizes into one number for the failure message: 72 x 800 reads 720800.
        SCOPED_TRACE(w * 10000 + h);
        EXPECT_EQ(bar.btnUser()->geometry(), QRect((w - 38) / 2, 16, 38, 38));
        EXPECT_EQ(bar.testImgView()->geometry(), bar.btnUser()->geometry());
        EXPECT_EQ(bar.tabBgView()->geometry(), QRect(0, 64, w, 384));
        EXPECT_EQ(bar.tabView()->geometry(), QRect(-1, 0, w + 2, 384)) << "one point past each side";
        EXPECT_EQ(bar.settingBtn()->geometry(), QRect(0, h - 15 - 48, w, 48));
    }
    // Measured from the bottom as the layout rule states it: 72 x 800 puts the avatar at y 746 and
    // the tab area at y 352.
    QVSideBarVC bar;
    bar.show();
    bar.resize(72, 800);
    // `QRect::bottom()` is the last row inside the rectangle, hence the extra 1. The avatar covers
    // rows 16 to 53, and 800 - 53 - 1 = 746.
    EXPECT_EQ(800 - bar.btnUser()->geometry().bottom() - 1, 746);
    EXPECT_EQ(800 - bar.tabBgView()->geometry().bottom() - 1, 352);
}

TEST_F(SideBar, TabSelectionReachesTheDelegateEvenForTheSelectedTab)
{
    QVSideBarVC bar;
    bar.resize(72, 800);
    Recorder rec;
    bar.setDelegate(&rec);
    ASSERT_EQ(QVSideBarVC::tabTitles(), (QStringList{"行情", "个股", "策略", "分析", "交易", "面板"}));
    // Selecting the same tab twice reports it twice. Indexes 6 and -1 lie outside the six tabs and
    // change neither the selection nor the recorded list.
    bar.selectTabAtIndex(2);
    bar.selectTabAtIndex(2);
    bar.selectTabAtIndex(6);
    bar.selectTabAtIndex(-1);
    EXPECT_EQ(rec.indexes, (QList<int>{2, 2}));
    EXPECT_EQ(bar.selectedIndex(), 2);
    // By keyboard: the strip takes the focus with Tab and moves with the arrows.
    bar.show();
    // Focus and key events need a window that is really on screen, so the test stops here if it
    // does not appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    EXPECT_NE(bar.tabView()->focusPolicy() & Qt::TabFocus, 0);
    bar.tabView()->setFocus();
    QTest::keyClick(bar.tabView(), Qt::Key_Down);
    QTest::keyClick(bar.tabView(), Qt::Key_Up);
    QTest::keyClick(bar.tabView(), Qt::Key_Up);
    // Starting from tab 2, Down leads to 3 and two Ups to 2 and 1. Each step is reported at once,
    // without a confirming key.
    EXPECT_EQ(rec.indexes, (QList<int>{2, 2, 3, 2, 1}));
    // A click on a tab and on the avatar.
    QTest::mouseClick(bar.tabView()->itemAt(4), Qt::LeftButton);
    EXPECT_EQ(rec.indexes.last(), 4);
    QTest::mouseClick(bar.btnUser(), Qt::LeftButton);
    EXPECT_EQ(rec.userClicks, 1);
}

// The dot needs both conditions: status "6" and a preference that is not true. An unset value
// counts the same as false.
TEST_F(SideBar, SettingsDotOnlyForAnOpenedAccountThatHasNotSeenTheLockSettings)
{
    struct Case {
        const char* status;
        QVariant checked;
        bool dotShown;
    } cases[] = {
        {"6", QVariant(), true},
        {"6", false, true},
        {"6", true, false},
        {"1", QVariant(), false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.checked.toString().toStdString());
        UserModel::currentUser().setStatus(QString::fromLatin1(c.status));
        // Written before the side bar is built, because the dot is checked right after
        // construction without a refresh.
        QVPreferenceManager::setPreferenceValue(c.checked, QVSideBarVC::kWhetherCheckSshSetKey);
        QVSideBarVC bar;
        EXPECT_EQ(bar.settingBtn()->hiddenDot(), !c.dotShown);
    }
    // Looking at the lock settings takes the dot away without a new side bar.
    UserModel::currentUser().setStatus(QStringLiteral("6"));
    QVPreferenceManager::setPreferenceValue(QVariant(), QVSideBarVC::kWhetherCheckSshSetKey);
    QVSideBarVC bar;
    ASSERT_FALSE(bar.settingBtn()->hiddenDot());
    QVPreferenceManager::setPreferenceValue(true, QVSideBarVC::kWhetherCheckSshSetKey);
    // The bar is told to read the preference again; the test calls this itself after changing the
    // value.
    bar.refreshSettingDot();
    EXPECT_TRUE(bar.settingBtn()->hiddenDot());
}

TEST_F(SideBar, SettingsButtonReopensTheLastPage)
{
    QVSideBarVC bar;
    QList<int> shown;
    int current = 0;
    // Captures `current` by reference, so the page is looked up at each click. The real click
    // gives 0, the direct call of the handler gives 3.
    bar.hooks().currentSettingPage = [&] { return current; };
    bar.hooks().showSettingPage = [&](int page) { shown << page; };
    QTest::mouseClick(bar.settingBtn(), Qt::LeftButton);
    current = 3;
    bar.settingBtnClickEvent();
    EXPECT_EQ(shown, (QList<int>{0, 3}));
}

TEST_F(SideBar, AvatarIsEncodedDownloadedAndKeepsTheOvalDefaultOnFailure)
{
    UserModel::currentUser().setAvatarPath(QStringLiteral("https://127.0.0.1/头像 1.png"));
    QVSideBarVC bar;
    QList<QUrl> asked;
    // Holds the completion callbacks so that the test can finish the downloads in any order and
    // with any result.
    std::vector<std::function<void(const QImage&)>> pending;
    bar.hooks().downloadImage = [&](const QUrl& url, std::function<void(const QImage&)> done) {
        asked << url;
        pending.push_back(std::move(done));
    };
    bar.refresUserIcon();
    ASSERT_EQ(asked.size(), 1);
    // The Chinese characters and the space of the path must be percent-encoded as UTF-8 before the
    // request is made.
    EXPECT_EQ(asked[0].toString(QUrl::FullyEncoded), u"https://127.0.0.1/%E5%A4%B4%E5%83%8F%201.png");
    ASSERT_FALSE(bar.testImgView()->pixmap().isNull()) << "the oval default shows at once";
    EXPECT_FALSE(bar.showsDownloadedAvatar());

    // A failed download keeps the default.
    pending[0](QImage());
    EXPECT_FALSE(bar.showsDownloadedAvatar());

    // Only the latest request may change the picture.
    bar.refresUserIcon();
    bar.refresUserIcon();
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Index 0 was the failed download; 1 and 2 are the two later requests. Number 1 delivers a
    // valid picture but has been overtaken by number 2, so it must be ignored.
    pending[1](red);
    EXPECT_FALSE(bar.showsDownloadedAvatar());
    pending[2](red);
    ASSERT_TRUE(bar.showsDownloadedAvatar());
    // Drawn as an oval: red at the centre, nothing in the corners.
    const QImage shown = bar.testImgView()->pixmap().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(1, 1).alpha(), 0);

    // No avatar path: nothing is asked for.
    UserModel::currentUser().setAvatarPath(QString());
    bar.refresUserIcon();
    // Still three: one request at the start and two from the repeated refresh.
    EXPECT_EQ(asked.size(), 3);
}

// The flag only selects the heading, platform or quotes. With no connection both alerts report
// "NO" and have a single button.
TEST_F(SideBar, ConnectionAlertsReportWithoutConnections)
{
    for (bool platform : {true, false}) {
        const std::unique_ptr<QMessageBox> box = QVSideBarVC::connectionAlert(platform);
        EXPECT_EQ(box->text(), platform ? u"平台连接状态" : u"行情连接状态");
        EXPECT_EQ(box->informativeText(), u"NO");
        EXPECT_EQ(box->buttons().size(), 1);
    }
}
