// The About window: its texts, the update button by build, Escape, the hidden six-click entry to
// the developer panel, and what it draws in either skin.
#include "app/QVAboutClickView.h"
#include "app/QVAboutWinCtr.h"
#include "app/QVStartupServices.h"
#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVReadableTextColor.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct AboutFixture {
    AboutFixture(bool showUpdate = true) : window(showUpdate, [this] { ++updateChecks; })
    {
        window.clickView()->setClock([this] { return now; });
    }
    // A click in window coordinates after `gapMs` since the previous one.
    void clickAt(const QPoint& at, qint64 gapMs = 50)
    {
        now += gapMs;
        QWidget* target = window.childAt(at);
        if (!target)
            target = &window;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, at));
    }
    bool panelShown() const { return window.debugView() && window.debugView()->isVisible(); }

    int updateChecks = 0;
    qint64 now = 1'000'000;
    QVAboutWinCtr window;
};

} // namespace

TEST(AboutWindow, ShowsTheTitleWithVersionAndTheUpdateButtonOutsideTheAppStoreBuild)
{
    EXPECT_EQ(QVAboutWinCtr::versionLine(QStringLiteral("3.2.1")),
              QVLocalizedString("瑞曦汇行情交易软件") + QStringLiteral(" V3.2.1"));

    AboutFixture normal;
    normal.window.show();
    EXPECT_TRUE(normal.window.lblVersions()->text().endsWith(QStringLiteral(" V") + qv::applicationVersionText()));
    EXPECT_FALSE(normal.window.lblcopyright()->text().isEmpty());
    ASSERT_TRUE(normal.window.btnUpdate()->isVisible());
    EXPECT_EQ(normal.window.btnUpdate()->text(), QVLocalizedString("检测更新"));
    normal.window.btnUpdate()->click();
    EXPECT_EQ(normal.updateChecks, 1);

    AboutFixture store(false);
    store.window.show();
    EXPECT_FALSE(store.window.btnUpdate()->isVisible());
}

// The title line with the version is whole in English too (on two lines when one is too narrow),
// and stays above the copyright line.
TEST(AboutWindow, TheTitleLineIsWholeInEnglish)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    {
        AboutFixture f;
        f.window.show();
        QApplication::processEvents();
        const QLabel* title = f.window.lblVersions();
        const QRect needed = title->fontMetrics().boundingRect(title->contentsRect(),
                                                              int(title->alignment()) | (title->wordWrap() ? Qt::TextWordWrap : 0),
                                                              title->text());
        EXPECT_TRUE(title->contentsRect().contains(needed)) << title->text().toStdString() << " needs " << needed.width()
                                                           << "x" << needed.height() << " in " << title->width();
        EXPECT_LE(title->geometry().bottom(), f.window.lblcopyright()->y());
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST(AboutWindow, EscapeClosesTheWindow)
{
    AboutFixture f;
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    QTest::keyClick(&f.window, Qt::Key_Escape);
    EXPECT_FALSE(f.window.isVisible());
}

TEST(AboutWindow, TheClickSquareSitsInTheBottomRightCorner)
{
    AboutFixture f;
    f.window.show();
    const QRect square = f.window.clickView()->geometry();
    EXPECT_EQ(square.size(), QSize(50, 50));
    EXPECT_EQ(square.bottomRight(), f.window.rect().bottomRight());
}

TEST(AboutWindow, SixQuickClicksInTheCornerOpenTheDeveloperPanel)
{
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    struct Case {
        const char* what;
        int clicks;
        QPoint offsetFromBottomRight; // where in the window, from its bottom-right corner
        int gapMs;
        bool opens;
    };
    const Case cases[] = {
        {"five quick clicks", 5, {-25, -25}, 50, false},
        {"six quick clicks", 6, {-25, -25}, 50, true},
        {"six clicks at the square's edge", 6, {-49, -49}, 50, true},
        {"six clicks just outside the square", 6, {-51, -25}, 50, false},
        {"six clicks above the square", 6, {-25, -60}, 50, false},
        {"six clicks too slow for one series", 6, {-25, -25}, interval + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AboutFixture f;
        f.window.show();
        const QPoint at = f.window.rect().bottomRight() + QPoint(1, 1) + c.offsetFromBottomRight;
        for (int i = 0; i < c.clicks; ++i)
            f.clickAt(at, c.gapMs);
        EXPECT_EQ(f.panelShown(), c.opens);
        if (c.opens)
            EXPECT_EQ(f.window.debugView()->geometry(), f.window.rect()) << "the panel covers the window";
    }
}

TEST(AboutWindow, TheSamePanelComesBackAfterItWasClosed)
{
    AboutFixture f;
    f.window.show();
    const QPoint corner = f.window.rect().bottomRight() - QPoint(10, 10);
    for (int i = 0; i < 6; ++i)
        f.clickAt(corner);
    ASSERT_TRUE(f.panelShown());
    QWidget* panel = f.window.debugView();
    // A seventh click of the series lands on the panel, which now covers the square.
    f.clickAt(corner);
    EXPECT_EQ(f.window.debugView(), panel);
    EXPECT_TRUE(f.panelShown());

    panel->hide(); // the panel's own close button
    f.now += 10'000;
    for (int i = 0; i < 6; ++i)
        f.clickAt(corner);
    EXPECT_TRUE(f.panelShown());
    EXPECT_EQ(f.window.debugView(), panel);
}

TEST(AboutWindow, DrawsItsOwnBackgroundLogoAndTextsInEitherSkin)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        AboutFixture f;
        f.window.show();
        const QImage shot = qvtest::saveShot(f.window, QStringLiteral("about_skin%1.png").arg(skin));
        // The fixed light background, the same in both skins.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(4, 4), QColor(0xF9, 0xF9, 0xF9), 2));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(shot.width() - 4, shot.height() - 4), QColor(0xF9, 0xF9, 0xF9), 2))
            << "the click square is invisible";
        // The orange logo, and dark title text on the light background.
        EXPECT_TRUE(qvtest::hasColor(shot, f.window.aboutUsLogo()->geometry(), QColor(0xFF, 0x82, 0x00), 16));
        EXPECT_TRUE(qvtest::hasColor(shot, f.window.lblVersions()->geometry(), QColor(0x33, 0x33, 0x33), 40));
        // The copyright line in a grey that reads at 3:1 at least on it.
        const QColor copyright = f.window.lblcopyright()->palette().color(QPalette::WindowText);
        EXPECT_GE(qv::contrastRatio(copyright, QColor(0xF9, 0xF9, 0xF9)), 3.0) << copyright.name().toStdString();
        EXPECT_GT(qvtest::countColor(shot, f.window.lblcopyright()->geometry(), copyright, 40), 0);
    }
}
