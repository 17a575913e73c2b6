// The pattern pick's progress window: shown by a pick, moved by its answers, and its Cancel,
// which ends the pick.
#include "models/chart/KLineChartRecordEntity.h"
#include "data/theme/QVSkinThemeManager.h"
#include "strategy/similar/QVKSimilarProgressWC.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVThemeColor.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QScreen>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Keeps the success callback of one posted request, so the test can answer it at a chosen moment
// and once more after the pick has ended.
struct Posted {
    std::function<void(const QJsonValue&)> ok;
};

// Builds a successful answer of the pick's job; the progress is a percentage, such as 37.5, and
// sits under data beside the response code.
QJsonObject progressAnswer(const QJsonValue& progress)
{
    return {{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", QJsonObject{{"progressBar", progress}}}};
}

} // namespace

TEST(SimilarProgressWindow, ShowsThePicksProgressAndCancelEndsIt)
{
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    const int first = skins.skinID();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        // Declared before the handler and so destroyed after it: the view factory below hands out
        // this window's address, and the handler must not be left with a dangling pointer.
        QVKSimilarProgressWC window;
        QVKSimilarFormatHandler handler;
        QList<Posted> posts;
        QStringList cancelled;
        // Nothing is sent. The failure callback is ignored, and each post adds one entry, so the
        // size check below proves that starting a pick posts once.
        handler.setPoster([&](const QString&, const QString&, const QJsonObject&, auto ok, auto) { posts << Posted{ok}; });
        handler.setCanceller([&](const QString& url) { cancelled << url; });
        handler.setHostUrl([] { return QStringLiteral("https://127.0.0.1:1"); });
        handler.setProgressViewFactory([&] { return &window; });
        QList<std::shared_ptr<QVChartRecord>> bars{std::make_shared<KLineChartRecordEntity>(),
                                                   std::make_shared<KLineChartRecordEntity>()};
        bool closed = false;
        handler.beginPickStock(QVStockItem(QStringLiteral("00700.HK"), {}, QStringLiteral("10000")), "20251101",
                               "20251128", bars, {}, {}, [&](const QVStockItem&) { closed = true; });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.lblTips()->text(), "瑞曦云端服务器正在为您选股...");
        EXPECT_EQ(window.btnCancel()->text(), "取消");
        ASSERT_EQ(posts.size(), 1);
        posts[0].ok(progressAnswer(37.5));
        // The bar counts in tenths of a percent, which keeps one decimal: 37.5 becomes 375.
        EXPECT_EQ(window.progress()->value(), 375);

        // The window's own background, from the skin.
        const QImage shot = qvtest::renderWidget(window);
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(3, shot.height() - 3), qv::skinColor(QStringLiteral("kTheme_pop_bg"))));

        QTest::mouseClick(window.btnCancel(), Qt::LeftButton);
        EXPECT_TRUE(closed);
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(handler.isPolling());
        // One entry means that the cancel went out once, to the host followed by the pick's own
        // path.
        EXPECT_EQ(cancelled, (QStringList{"https://127.0.0.1:1" + QVKSimilarFormatHandler::kPickPath}));
        // An answer still on its way is dropped: the window stays closed and unmoved.
        posts[0].ok(progressAnswer(75));
        // A late 75 would have shown as 750, so the old 375 proves that the handler no longer
        // passes answers on to the window.
        EXPECT_EQ(window.progress()->value(), 375);
        EXPECT_FALSE(window.isVisible());
        handler.setProgressViewFactory({});
    }
    skins.switchThemeStyleByID(first);
}

TEST(SimilarProgressWindow, OpensCentredOnItsOwnerWindow)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    // Placed relative to the available area's corner, because a screen's origin need not be 0,0.
    owner.setGeometry(QRect(available.topLeft() + QPoint(120, 90), QSize(500, 400)));
    owner.show();
    QVKSimilarProgressWC window(&owner);
    window.showInFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The sum of the horizontal and vertical offsets may be 2, which leaves room for rounding when
    // odd sizes are halved: 1 and 1 pass, 2 and 1 do not.
    EXPECT_LE((window.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 2)
        << window.x() << "," << window.y();
}

TEST(SimilarProgressWindow, TipFollowsASkinSwitchWhileTheWindowLives)
{
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    const int first = skins.skinID();
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    QVKSimilarProgressWC window;
    // Dark comes first because the window was built in white, so each round is a real change of
    // skin.
    for (int skin : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        skins.switchThemeStyleByID(skin);
        EXPECT_EQ(window.lblTips()->palette().color(QPalette::WindowText), qv::skinColor(QStringLiteral("kTheme_t_main")))
            << "skin " << skin;
        // The tip takes its colour through the palette, the button through its style sheet, where
        // the colour appears by its name; a skin switch has to renew both.
        EXPECT_TRUE(window.btnCancel()->styleSheet().contains(qv::skinColor(QStringLiteral("kTheme_btnc_R")).name()))
            << "skin " << skin;
    }
    skins.switchThemeStyleByID(first);
}
