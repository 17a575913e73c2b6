// The volatility panes' base on screen: the 22-point title bar in the skin's colours with its
// bottom rule, the title ("title" until one is set, an empty one ignored), and the hooks of a
// pane that overrides none of them doing nothing.
#include "analysis/volatility/QVOptionAnalyzeBaseVc.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"

#include <gtest/gtest.h>

namespace {

QColor baseSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

TEST(OptionAnalyzeBase, TitleBarInBothSkinsAndTheTitleRule)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        QVOptionAnalyzeBaseVc pane;
        pane.resize(400, 300);
        EXPECT_EQ(pane.titleLabel()->text(), QStringLiteral("title"));
        pane.setTitleStr(QStringLiteral("波动率指数"));
        pane.setTitleStr(QString());
        EXPECT_EQ(pane.titleStr(), QStringLiteral("波动率指数")) << "an empty title keeps the previous one";
        EXPECT_EQ(pane.titleLabel()->text(), QStringLiteral("波动率指数"));
        pane.show();
        const QImage shot = qvtest::saveShot(pane, QStringLiteral("option-analyze-base-%1.png").arg(skin));
        EXPECT_EQ(pane.topBgView()->geometry(), QRect(0, 0, 400, QVOptionAnalyzeBaseVc::kTitleBarHeight));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(300, 8), baseSkin("kTheme_kmain_bg2"))) << "skin " << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(300, QVOptionAnalyzeBaseVc::kTitleBarHeight - 1), baseSkin("kTheme_l_main")))
            << "the bottom rule, skin " << skin;
        EXPECT_EQ(pane.titleLabel()->x(), 10);
        // The title is drawn in the secondary text colour.
        const QRect title = pane.titleLabel()->geometry();
        int ink = 0;
        for (int y = title.top(); y <= title.bottom(); ++y)
            for (int x = title.left(); x <= title.right(); ++x)
                ink += qvtest::colorDistance(QColor(shot.pixel(x, y)), baseSkin("kTheme_kmain_bg2")) > 40;
        EXPECT_GT(ink, 20) << "skin " << skin;
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST(OptionAnalyzeBase, APaneWithoutItsOwnHooksDoesNothing)
{
    QVOptionAnalyzeBaseVc pane; // its view is not shown: the page calls before it is
    const QVStockItem tsla = QVStockItem::itemWithCode(QStringLiteral("TSLA"), QStringLiteral("x"), QStringLiteral("20000"));
    pane.setStockItem(tsla);
    pane.requestData();
    pane.refreshEvent(true);
    pane.setExpireDates({});
    pane.setStrPriceArr({}, {}, -1);
    ASSERT_TRUE(pane.stockItem());
    EXPECT_EQ(pane.stockItem()->securityCode(), QStringLiteral("TSLA"));
    pane.setStockItem(std::nullopt);
    EXPECT_FALSE(pane.stockItem());
}
