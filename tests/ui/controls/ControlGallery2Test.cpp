// Renders the bars, tips, pop button and empty states in both skins, saves one picture sheet
// per skin (gallery-bars-white.png, gallery-bars-dark.png) for a person to look at, and probes it.
#include "tests/ui/controls/ControlTestSupport.h"

#include "ui/controls/QVDataTimeOutView.h"
#include "ui/controls/QVMaketEmptyVc.h"
#include "ui/controls/QVMultiSelSegmentView.h"
#include "ui/controls/QVNewIPOEmptyVc.h"
#include "ui/controls/QVPopButton.h"
#include "ui/controls/QVRepoEmptyView.h"
#include "ui/controls/QVSegmentView.h"
#include "ui/controls/QVTabView.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/TipsWindow.h"

#include <QPainter>

using namespace controltest;

namespace {

qv::ThemeColor named(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name));
}

class BarsGallery : public ::testing::TestWithParam<int> {
protected:
    // The skin is switched before the test body runs, so widgets are built and probed under the
    // same skin.
    void SetUp() override { useSkin(GetParam()); }
};

TEST_P(BarsGallery, BarsTipsAndEmptyStatesLookRight)
{
    const QString skinName = GetParam() == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white");
    // The host owns the controls created below, so they are made with plain `new` and are deleted
    // with it when the test ends.
    QWidget host;
    host.resize(900, 900);
    host.show();
    QList<QPair<QString, QImage>> shots;
    // The picture is both stored for the sheet and returned, so the probes examine exactly what a
    // person will see.
    auto shoot = [&](const QString& name, QWidget* w) {
        const QImage image = qvtest::renderWidget(*w);
        shots.append({name, image});
        return image;
    };

    QVSegmentView::Style segStyle;
    segStyle.fontColor = named("kTheme_t_main");
    segStyle.selectColor = named("kTheme_t_focus");
    segStyle.backgroundColor = named("kTheme_btnc_nor");
    segStyle.selectBackgroundColor = named("kTheme_btnc_tabSelBg");
    segStyle.borderColor = named("kTheme_btnc_over");
    auto* segment = new QVSegmentView({QStringLiteral("分时"), QStringLiteral("五日"), QStringLiteral("日K"), QStringLiteral("周K")},
                                      segStyle, nullptr, &host);
    segment->resize(320, 26);
    // A child added to a parent that is already shown stays hidden until its own show(), which is
    // why the controls below make this call too.
    segment->show();
    segment->selectSegment(1, false);
    const QImage segShot = shoot(QStringLiteral("QVSegmentView"), segment);
    // Four items share 320 points, 80 apiece, so item 1 begins at x = 80 and this point lies just
    // inside it. The next probe is in item 0, which isn't selected. Both stay near the top edge,
    // away from the text.
    EXPECT_TRUE(qvtest::colorAt(segShot, {82, 3}, skin("kTheme_btnc_tabSelBg"))) << "the selected item";
    EXPECT_TRUE(qvtest::colorAt(segShot, {3, 3}, skin("kTheme_btnc_nor")));

    QVMultiSelSegmentView::Style multiStyle;
    multiStyle.fontColor = named("kTheme_t_main");
    multiStyle.selectColor = named("kTheme_t_focus");
    multiStyle.selectBackgroundColor = named("kTheme_btnc_tabSelBg");
    auto* multi = new QVMultiSelSegmentView({QStringLiteral("MA"), QStringLiteral("EMA"), QStringLiteral("BOLL"),
                                             QStringLiteral("SAR"), QStringLiteral("VWAP"), QStringLiteral("BBI")},
                                            300, multiStyle, nullptr, &host);
    // The six items don't fit into 240 points, which is what brings up the button for the rest.
    multi->resize(240, 26);
    multi->show();
    multi->selectSegs({0, 2}, false);
    const QImage multiShot = shoot(QStringLiteral("QVMultiSelSegmentView (overflow)"), multi);
    EXPECT_TRUE(multi->btnMore()->isVisible());
    // Item 0 is one of the two selected, so the selection colour is looked for near the left
    // corner.
    EXPECT_TRUE(qvtest::colorAt(multiShot, {3, 3}, skin("kTheme_btnc_tabSelBg")));

    QVTabView::Style tabStyle;
    tabStyle.fontColor = named("kTheme_t_main");
    tabStyle.selectColor = named("kTheme_t_focus");
    tabStyle.backgroundColor = named("kTheme_bgView");
    tabStyle.selectBgColor = named("kTheme_btnc_tabSelBg");
    auto* tabs = new QVTabView({QStringLiteral("新闻"), QStringLiteral("公告"), QStringLiteral("研报")}, tabStyle, nullptr, &host);
    // Three tabs of 100 points and one more column make 301, which leaves x = 300 for the closing
    // separator. The last tab is probed at 250, its middle.
    tabs->resize(301, 30);
    tabs->show();
    tabs->selectTab(2);
    const QImage tabShot = shoot(QStringLiteral("QVTabView"), tabs);
    EXPECT_TRUE(qvtest::colorAt(tabShot, {100, 15}, skin("kTheme_f_main"))) << "separator";
    EXPECT_TRUE(qvtest::colorAt(tabShot, {300, 15}, skin("kTheme_f_main"))) << "closing separator";
    EXPECT_TRUE(qvtest::colorAt(tabShot, {250, 3}, skin("kTheme_btnc_tabSelBg"))) << "selected tab";
    EXPECT_TRUE(qvtest::colorAt(tabShot, {50, 3}, skin("kTheme_bgView")));

    // The same style is altered and used again. The horizontal bar has already been pictured by
    // now, so its shot can't be affected.
    tabStyle.isVertical = true;
    tabStyle.backgroundColor = named("kTheme_left_side_bar_bg");
    auto* side = new QVTabView({QStringLiteral("行情"), QStringLiteral("自选"), QStringLiteral("交易")}, tabStyle, nullptr, &host);
    side->resize(64, 200);
    side->show();
    side->selectTab(0);
    const QImage sideShot = shoot(QStringLiteral("QVTabView vertical"), side);
    // The first tab is selected, so a point half way down the bar should show the plain
    // background.
    EXPECT_TRUE(qvtest::colorAt(sideShot, {4, 100}, skin("kTheme_left_side_bar_bg")));

    auto* tips = new QVTipsButton(QRect(0, 0, 16, 16), QStringLiteral("QVTrade_answer2"),
                                  QStringLiteral("限价单：以指定价格或更优价格成交"), QSizeF(200, 20), &host);
    // The flag is set ahead of the setText call, which is the one that does the sizing.
    tips->setNeedAnewLayout(true);
    tips->setText(tips->text()); // sizes the existing tip window to its text
    tips->show();
    hover(tips);
    // Stop here if the hover opened no tip, since the picture and probes below depend on its
    // window.
    ASSERT_TRUE(tips->isTipShown());
    const QImage tipShot = shoot(QStringLiteral("TipsWindow"), tips->tipWindow());
    // The rectangle is drawn in by 3 points at the sides and 2 at top and bottom to keep the
    // probes off the window's edge.
    const QRect inside = tipShot.rect().adjusted(3, 2, -3, -2);
    EXPECT_TRUE(qvtest::colorAt(tipShot, {inside.right(), inside.center().y()}, skin("kTheme_pop_bg"), 12));
    EXPECT_TRUE(qvtest::hasColor(tipShot, inside, skin("kTheme_t_main"), 60)) << "the tip text is inside its window";
    // The tip is closed again so that it isn't left open during the remaining pictures.
    unhover(tips);

    auto* pop = new QVPopButton(&host);
    pop->resize(140, 24);
    pop->setArrMenus({QStringLiteral("当日有效"), QStringLiteral("撤单前有效")});
    pop->setSelectedIdx(0);
    pop->show();
    const QImage popShot = shoot(QStringLiteral("QVPopButton"), pop);
    // Either half is enough: the colour at one point, or failing that, anywhere in the picture.
    EXPECT_TRUE(qvtest::colorAt(popShot, {60, 12}, skin("kTheme_trade_txt_bg"), 8) || qvtest::hasColor(popShot, popShot.rect(), skin("kTheme_trade_txt_bg")));

    for (uint type : {0u, 4u}) {
        auto* page = new QVMaketEmptyVc(&host);
        page->resize(300, 280);
        page->setType(type);
        page->show();
        const QImage shot = shoot(QStringLiteral("QVMaketEmptyVc type %1").arg(type), page);
        // The point is close to the left edge, clear of content placed in the middle of the page.
        EXPECT_TRUE(qvtest::colorAt(shot, {3, 150}, skin("kTheme_kmain_bg")));
    }
    auto* ipo = new QVNewIPOEmptyVc(&host);
    ipo->resize(300, 200);
    ipo->show();
    // This view and the next are pictured for the sheet without a probe.
    shoot(QStringLiteral("QVNewIPOEmptyVc"), ipo);
    auto* repo = new QVRepoEmptyView(&host);
    repo->resize(300, 200);
    repo->show();
    shoot(QStringLiteral("QVRepoEmptyView"), repo);
    auto* timeout = new QVDataTimeOutView(&host);
    timeout->resize(300, 200);
    timeout->show();
    QImage timeoutShot(300, 200, QImage::Format_ARGB32);
    // The view is painted over a filled ground, so parts it leaves transparent show the page
    // colour in the sheet.
    timeoutShot.fill(skin("kTheme_kmain_bg"));
    {
        // The block ends the painter before the image is copied into the list.
        QPainter p(&timeoutShot);
        p.drawImage(0, 0, qvtest::renderWidget(*timeout));
    }
    shots.append({QStringLiteral("QVDataTimeOutView"), timeoutShot});

    // The height must add up the same steps as the drawing loop below, or the last pictures are
    // cut off.
    int height = 8;
    for (const auto& s : shots)
        height += s.second.height() + 28;
    QImage sheet(420, height, QImage::Format_ARGB32);
    sheet.fill(skin("kTheme_bgView"));
    QPainter painter(&sheet);
    painter.setPen(skin("kTheme_t_secondary"));
    int y = 8;
    for (const auto& s : shots) {
        // A row has its label first, the picture 18 points down and 10 points free after it. A
        // 26-point bar starting at y = 8 is drawn from 26 to 52, and the next row starts at 62.
        painter.drawText(QPoint(8, y + 12), s.first);
        painter.drawImage(8, y + 18, s.second);
        y += s.second.height() + 28;
    }
    // Painting has to be finished before the image is saved.
    painter.end();
    // The skin's name is part of the file name, so the second run doesn't overwrite the first.
    EXPECT_TRUE(sheet.save(qvtest::shotPath(QStringLiteral("gallery-bars-%1.png").arg(skinName))));
}

INSTANTIATE_TEST_SUITE_P(BothSkins, BarsGallery,
                         ::testing::Values(QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID));

} // namespace
