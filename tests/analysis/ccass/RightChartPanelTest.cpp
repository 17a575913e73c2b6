// The right-hand chart panel: both charts show the Hang Seng Index under their titles until a
// security is given, then follow the host's selection; the same-industry ranking shows only for
// an ordinary stock to a user with real-time Hong Kong quotes; a permission change for Hong Kong
// quotes shows the security again and other bits change nothing; the frame draws in both skins.
#include "analysis/ccass/QVParticipantRightChartViewController.h"
#include "chart/module/KLineTimeChartFactory.h"
#include "core/base/QVNotificationCenter.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/sectors/IndexStockList.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"

#include <gtest/gtest.h>

namespace {

// Drives a real panel through setStockItem and a posted permission notification, then reads back
// labels, geometry, visibility and reload counters. The signed-in user's quote level is shared
// global state, so SetUp and TearDown both reset the user and no level leaks into another test.
// Within a test the level is changed before the selection or the notification, because those are
// the moments at which the panel is expected to decide on the industry list.
class RightChartPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        UserModel::resetForTesting();
        // Set after the reset, so a test starts from LV2 whatever level the one before it ended
        // with.
        setHkLevel(QStringLiteral("LV2"));
    }
    void TearDown() override { UserModel::resetForTesting(); }
    static void setHkLevel(const QString& level) { UserModel::currentUser().marketPermission().hkPermission = level; }
    static QVStockItem tencent() { return QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")); }
    // The mask travels as a qint64 under the "object" key, with no sender. Callers check the panel
    // right after this returns, so they rely on the observers having run by then.
    static void permissionChanged(qint64 mask)
    {
        QVNotificationCenter::defaultCenter().postNotification(QVParticipantRightChartViewController::kHqPermissionSwitch,
                                                                   nullptr, {{QStringLiteral("object"), mask}});
    }
};

} // namespace

TEST_F(RightChartPanel, BothChartsShowTheIndexUntilASecurityIsGiven)
{
    QVParticipantRightChartViewController panel;
    panel.resize(420, 760);
    panel.show();
    QVParticipantRightKlineViewController* fs = panel.fsChartVc();
    QVParticipantRightKlineViewController* day = panel.dayChartVc();
    EXPECT_EQ(fs->chartViewType(), 0);
    EXPECT_EQ(day->chartViewType(), 2);
    EXPECT_EQ(fs->titleLabel()->text(), u"分时图");
    EXPECT_EQ(day->titleLabel()->text(), u"日K图");
    const QVStockItem hsi = QVParticipantRightKlineViewController::defaultStockItem();
    EXPECT_EQ(hsi.securityCode(), u"HSI.HK");
    for (QVParticipantRightKlineViewController* c : {fs, day}) {
        // The shown form of the code comes from the item itself, so the check holds however
        // codeShowed() formats it.
        EXPECT_EQ(c->stockInfoLabel()->text(), QStringLiteral("恒生指数(%1)").arg(hsi.codeShowed()));
        // Stops the test here if the chart is absent, since the next line dereferences it.
        ASSERT_TRUE(c->kLineVc());
        EXPECT_EQ(c->kLineVc()->geometry().top(), QVParticipantRightKlineViewController::kHeaderHeight);
    }
    // At a height of 760 each chart takes 234, so the second starts at 234 and the industry list
    // at 468, with the remaining 292 for itself.
    EXPECT_EQ(fs->geometry(), QRect(0, 0, 420, 234));
    EXPECT_EQ(day->geometry(), QRect(0, 234, 420, 234));
    EXPECT_EQ(panel.sameIndustryView()->geometry(), QRect(0, 468, 420, 760 - 468));
    EXPECT_FALSE(panel.sameIndustryView()->isVisibleTo(&panel)) << "no stock yet";
}

TEST_F(RightChartPanel, TheChartsAndTheIndustryListFollowTheSelectedStock)
{
    QVParticipantRightChartViewController panel;
    panel.resize(420, 760);
    // A baseline rather than zero: the panel may already have loaded the index while it was being
    // built.
    const int reloads = panel.fsChartVc()->reloadCount();

    struct Step {
        const char* what;
        QVStockItem item;
        QString level;
        bool industry;
    };
    // The order matters: the index hides a list that was showing, the stock at LV1 must bring it
    // back, and the last step hides it again by changing only the level. The last two steps also
    // select the same security twice, and both must still count as reloads, giving the baseline
    // plus 4 at the end.
    const QList<Step> steps{
        {"a stock", tencent(), QStringLiteral("LV2"), true},
        {"an index", QVParticipantRightKlineViewController::defaultStockItem(), QStringLiteral("LV2"), false},
        {"a stock again", tencent(), QStringLiteral("LV1"), true},
        {"delayed quotes", tencent(), QStringLiteral("BMP"), false},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        setHkLevel(s.level);
        panel.setStockItem(s.item);
        ++n;
        EXPECT_EQ(panel.stockItem()->securityCode(), s.item.securityCode());
        for (QVParticipantRightKlineViewController* c : {panel.fsChartVc(), panel.dayChartVc()}) {
            EXPECT_EQ(c->stockItem()->securityCode(), s.item.securityCode());
            EXPECT_EQ(c->stockInfoLabel()->text(), QVParticipantRightKlineViewController::stockInfoText(s.item));
            EXPECT_EQ(c->reloadCount(), reloads + n) << "reloaded for every selection";
        }
        // isVisibleTo ignores that the panel itself is never shown in this test; isVisible would
        // be false at every step.
        EXPECT_EQ(panel.sameIndustryView()->isVisibleTo(&panel), s.industry);
        if (s.industry)
            EXPECT_EQ(panel.sameIndustryView()->stockItem()->securityCode(), u"00700.HK") << "refreshed for the stock";
    }

    // A host whose list has no row left hands over no security: the charts keep the last one.
    setHkLevel(QStringLiteral("LV2"));
    // Brings the list back after the delayed-quotes step, so the empty selection below has a
    // visible list to leave alone. The reload baseline is read after this selection.
    panel.setStockItem(tencent());
    const int before = panel.dayChartVc()->reloadCount();
    panel.setStockItem(QVStockItem());
    EXPECT_EQ(panel.stockItem()->securityCode(), u"00700.HK");
    for (QVParticipantRightKlineViewController* c : {panel.fsChartVc(), panel.dayChartVc()}) {
        EXPECT_EQ(c->stockItem()->securityCode(), u"00700.HK");
        EXPECT_EQ(c->stockInfoLabel()->text(), QVParticipantRightKlineViewController::stockInfoText(tencent()));
        EXPECT_EQ(c->reloadCount(), before) << "nothing reloads";
    }
    EXPECT_TRUE(panel.sameIndustryView()->isVisibleTo(&panel));
}

TEST_F(RightChartPanel, OnlyAHongKongPermissionChangeShowsTheStockAgain)
{
    QVParticipantRightChartViewController panel;
    // Posted before any selection: the panel has to cope with having no stock, and must not take
    // the index default as one.
    permissionChanged(1);
    EXPECT_FALSE(panel.stockItem()) << "nothing to show again yet";
    panel.setStockItem(tencent());
    const int reloads = panel.dayChartVc()->reloadCount();
    // Mask 2 lacks bit 1, the one that stands for Hong Kong here.
    permissionChanged(2);
    EXPECT_EQ(panel.dayChartVc()->reloadCount(), reloads) << "US display only";
    // Changing the level does nothing by itself in this test; the notification that follows makes
    // the panel look at it again.
    setHkLevel(QStringLiteral("BMP"));
    // The mask is 5, so the panel has to test for bit 1 rather than compare the whole value with
    // 1.
    permissionChanged(1 | 4);
    EXPECT_EQ(panel.dayChartVc()->reloadCount(), reloads + 1);
    EXPECT_EQ(panel.fsChartVc()->reloadCount(), reloads + 1);
    EXPECT_FALSE(panel.sameIndustryView()->isVisibleTo(&panel)) << "decided again: no real-time quotes now";
}

TEST_F(RightChartPanel, HeadersAndFrameDrawInBothSkins)
{
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skinId);
        // The skin is chosen before the panel is built, so this covers drawing under each skin and
        // not a switch while the panel is open.
        controltest::useSkin(skinId);
        QVParticipantRightChartViewController panel;
        panel.resize(420, 760);
        panel.show();
        // The skin id in the file name keeps the second shot from overwriting the first.
        const QImage shot = qvtest::saveShot(panel, QStringLiteral("ccass_right_chart_%1.png").arg(skinId));
        // The point lies to the right of the 200-pixel strip searched for the title below, so it
        // samples the header's background.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(300, 4), controltest::skin("kTheme_kmain_bg2"), 12)) << "time-sharing header";
        // The same point moved down by the first chart's height of 234, which lands in the second
        // chart's header.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(300, 234 + 4), controltest::skin("kTheme_kmain_bg2"), 12))
            << "day K-line header";
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(0, 0, 200, 26), controltest::skin("kTheme_t_main"), 40)) << "the title";
    }
}
