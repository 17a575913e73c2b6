// The shell's small alert views: the real-time offer and the one-message notice in both skins
// (pictures saved and probed), and their keys: Return confirms the offer, Escape closes it.
#include "ui/dialogs/QVAlertView.h"
#include "app/shell/QVLoginStateController.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "ui/common/ThemeLookup.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// Each pass switches the shared skin manager before it builds the views, then compares what was
// drawn with the colours the theme lookup gives for that skin. No colour is written into the test,
// so a changed palette does not break it.
TEST(ShellAlertView, TheOfferDrawsTheSkinsPopUpBackgroundWithItsTextsInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QVAlertView offer;
        offer.show();
        EXPECT_EQ(offer.size(), QSize(400, 171));
        const QImage shot = qvtest::saveShot(offer, QStringLiteral("shell_offer_skin%1.png").arg(skin));
        const QColor bg = qv::themeColor(QStringLiteral("kTheme_pop_bg"));
        const QColor text = qv::themeColor(QStringLiteral("kTheme_t_main"));
        ASSERT_TRUE(bg.isValid() && text.isValid());
        // Three pixels in from the corner the picture should show plain background, clear of texts
        // and buttons.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(3, 3), bg, 2));
        // Glyph edges are blended with the background, so pixels close to the text colour are
        // counted over the label's area instead of probing one point.
        EXPECT_GT(qvtest::countColor(shot, offer.lblContent()->geometry(), text, 60), 0) << "the message is drawn";
        EXPECT_TRUE(offer.btnOK()->isVisible() && offer.btnCancel()->isVisible());

        QVSureAlertVC notice;
        notice.setTips(QStringLiteral("您的港股实时权限已在其它端登录"));
        notice.show();
        const QImage n = qvtest::saveShot(notice, QStringLiteral("shell_notice_skin%1.png").arg(skin));
        EXPECT_EQ(notice.size(), QSize(410, 188));
        EXPECT_TRUE(qvtest::colorAt(n, QPoint(3, 3), bg, 2));
    }
    // The skin manager is shared by the whole process: without this the dark skin, last in the
    // list, would stay on for later tests.
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

TEST(ShellAlertView, ReturnConfirmsAndEscapeClosesTheWindowItSitsIn)
{
    // Return and the keypad's Enter are different keys in Qt, so both are tried. Escape must close
    // the window without running the confirm block.
    const struct {
        Qt::Key key;
        int confirms;
    } cases[] = {{Qt::Key_Return, 1}, {Qt::Key_Enter, 1}, {Qt::Key_Escape, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* offer = new QVAlertView(&window);
        layout->addWidget(offer);
        int confirms = 0;
        offer->setOkBlock([&] { ++confirms; });
        window.show();
        offer->setFocus();
        QTest::keyClick(offer, c.key);
        EXPECT_EQ(confirms, c.confirms);
        EXPECT_FALSE(window.isVisible());
    }
    QWidget window;
    auto* notice = new QVSureAlertVC(&window);
    (new QVBoxLayout(&window))->addWidget(notice);
    window.show();
    QTest::keyClick(notice, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// The alert box blocks its caller until it is answered, so the key has to come from a timer that
// fires inside the box's own event loop.
TEST(ShellAlertView, TheKickOutAlertTakesReturnAndEscape)
{
    const struct {
        Qt::Key key;
        QVLoginStateController::KickAnswer answer;
    } cases[] = {{Qt::Key_Return, QVLoginStateController::KickRelogin}, {Qt::Key_Escape, QVLoginStateController::KickCancel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        QString shownText;
        QTimer press;
        press.setInterval(10);
        QObject::connect(&press, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The text is copied and the timer stopped before the key goes out, because the
                // key ends the box and a further tick must not press again.
                shownText = box->text();
                press.stop();
                QTest::keyClick(box, c.key);
            }
        });
        press.start();
        EXPECT_EQ(QVLoginStateController::runKickedAlertBox(), c.answer);
        EXPECT_EQ(shownText, QStringLiteral("退出登录状态通知"));
    }
}
