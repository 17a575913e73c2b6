// The trade lock mask: the colour it paints in both skins, the clicks it swallows and reports,
// and its tracking area.
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "trade/rules/QVTradeMaskView.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each report appends the mask that sent it, so the list's size is the number of reports.
struct CountingDelegate : QObject, QVTradeMaskDelegate {
    void mouseDownClick(QVTradeMaskView* mask) override { clicks << mask; }
    QList<QVTradeMaskView*> clicks;
};

// A white window with a button under a mask covering it.
struct LockedForm {
    // The window becomes the mask's parent and deletes it, so pass a heap-allocated mask and never
    // delete it separately.
    LockedForm(QVTradeMaskView* m = new QVTradeMaskView)
    {
        window.resize(120, 60);
        // Fills the window with the palette's Window colour, giving the half-opaque mask a known
        // white ground to blend with.
        window.setAutoFillBackground(true);
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, Qt::white);
        window.setPalette(pal);
        button = new QPushButton(QStringLiteral("下单"), &window);
        button->setGeometry(10, 10, 100, 40);
        mask = m;
        mask->setParent(&window);
        mask->setGeometry(0, 0, 120, 60);
        // Stacking order decides both what is painted on top and which widget gets a click, so the
        // mask must be above the button.
        mask->raise();
    }
    QWidget window;
    QPushButton* button = nullptr;
    QVTradeMaskView* mask = nullptr;
};

TEST(TradeMaskView, DefaultMaskPaintsHalfOpaqueSlate)
{
    LockedForm form;
    QVTradeMaskView& mask = *form.mask;
    // On its own: the colour itself at half opacity.
    const QImage alone = qvtest::renderWidget(mask);
    EXPECT_TRUE(qvtest::colorAt(alone, QPoint(60, 30), QColor(0x24, 0x2e, 0x3c, 128), 2));
    // Over white, in the window: half way between the two.
    const QImage over = qvtest::saveShot(form.window, QStringLiteral("trade-mask.png"));
    // The point lies outside the button, over plain white. Red, for example: 0x24 is 36, and 36 *
    // 128/255 + 255 * 127/255 is about 145, or 0x91.
    EXPECT_TRUE(qvtest::colorAt(over, QPoint(2, 2), QColor(0x91, 0x96, 0x9d), 3));
    EXPECT_EQ(mask.bgColor().color(), QVTradeMaskView::defaultColor());
}

TEST(TradeMaskView, MissingColourPaintsTheSkinsMainLineColourInBothSkins)
{
    // Both masks are built once, before the loop, so they must follow a skin switch made during
    // their lifetime.
    QVTradeMaskView unset{qv::ThemeColor()};
    QVTradeMaskView named{qv::ThemeColor::named(QStringLiteral("kTheme_bgView"))};
    unset.resize(20, 20);
    named.resize(20, 20);
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    QList<QColor> seen;
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        const QColor main = skins.colorForName(QStringLiteral("kTheme_f_main"));
        const QColor background = skins.colorForName(QStringLiteral("kTheme_bgView"));
        ASSERT_TRUE(main.isValid());
        EXPECT_TRUE(qvtest::colorAt(qvtest::renderWidget(unset), QPoint(10, 10), main, 2)) << skin;
        EXPECT_TRUE(qvtest::colorAt(qvtest::renderWidget(named), QPoint(10, 10), background, 2)) << skin;
        seen << background;
        qvtest::saveShot(named, QStringLiteral("trade-mask-bgView-%1.png").arg(skin));
    }
    // If both skins gave the same background, a mask that ignored the switch would pass the loop
    // unnoticed.
    EXPECT_NE(seen.first(), seen.last());
}

TEST(TradeMaskView, SwallowsTheClickAndReportsIt)
{
    // The second round has no delegate: the click must still be kept from the button with nobody
    // to tell.
    for (bool withDelegate : {true, false}) {
        LockedForm form;
        CountingDelegate delegate;
        if (withDelegate)
            form.mask->setMaskDelegate(&delegate);
        form.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.window));
        QSignalSpy clicked(form.button, &QPushButton::clicked);
        // Through the window, as a real click arrives: the mask is the widget under the mouse.
        QTest::mouseClick(form.window.windowHandle(), Qt::LeftButton, {}, QPoint(60, 30));
        // A double click counts as one report, so with the click before it the delegate hears two.
        QTest::mouseDClick(form.window.windowHandle(), Qt::LeftButton, {}, QPoint(60, 30));
        EXPECT_EQ(clicked.count(), 0) << withDelegate;
        EXPECT_EQ(delegate.clicks.size(), withDelegate ? 2 : 0);
        // Unlocked: the same click reaches the button.
        form.mask->hide();
        QTest::mouseClick(form.window.windowHandle(), Qt::LeftButton, {}, QPoint(60, 30));
        // The spy counts from before the masked clicks, so a total of one means that only this
        // last click got through.
        EXPECT_EQ(clicked.count(), 1) << withDelegate;
    }
}

TEST(TradeMaskView, DelegateIsHeldWeakly)
{
    QVTradeMaskView mask;
    auto delegate = std::make_unique<CountingDelegate>();
    mask.setMaskDelegate(delegate.get());
    EXPECT_EQ(mask.maskDelegate(), delegate.get());
    delegate.reset();
    EXPECT_EQ(mask.maskDelegate(), nullptr);
    // Nothing is expected afterwards: the point is that a click after the delegate's destruction
    // does not call into it.
    QTest::mouseClick(&mask, Qt::LeftButton);
}

TEST(TradeMaskView, TrackingAreaFollowsTheBounds)
{
    QVTradeMaskView mask;
    mask.resize(50, 20);
    mask.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mask));
    EXPECT_EQ(mask.focusTrackingArea(), QRect(0, 0, 50, 20));
    // Qt delivers a resize to a visible widget at once, so the new area can be read without
    // waiting.
    mask.resize(80, 35);
    EXPECT_EQ(mask.focusTrackingArea(), QRect(0, 0, 80, 35));
    // Without mouse tracking, Qt sends move events only while a button is held.
    EXPECT_TRUE(mask.hasMouseTracking());
}

} // namespace
