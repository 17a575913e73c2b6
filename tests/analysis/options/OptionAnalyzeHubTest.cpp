// The option analysis hub: its tabs by the white list's combination right and their rebuild when
// the right changes, the page on show getting the tick and the securities, the right-hand panel's
// width and expanded state kept per account, the combination page reading the panel's parameter
// set, and the separator rules in both skins.
#include "analysis/options/combination/QVOptionCombinAnalysisVc.h"
#include "analysis/options/combination/QVOptionCombinCaculateVc.h"
#include "analysis/options/hub/QVOptionAnalyzeVc.h"
#include "analysis/volatility/QVOptionAnalyzeBaseVc.h"
#include "analysis/volatility/QVOptionVolAnalyzeVc.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/satellite/QVMarketSatelliteInfoView.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVTipsButton.h"

#include <gtest/gtest.h>

namespace optionanalyzehubtest {

// Stands for the volatility page: records what the hub sends it.
struct VolatilityCalls {
    int ticks = 0;
    QStringList stocks;
};

class OptionAnalyzeHub : public ::testing::Test {
protected:
    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVDataCenter::resetForTesting();
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000005"); });
        setCombinRight(true);
        QVOptionAnalyzeVc::setVolatilityPageFactory([this](QWidget* parent) {
            QVOptionAnalyzeVc::VolatilityPage page;
            page.view = new QWidget(parent);
            page.view->setObjectName(QStringLiteral("volatilityPage"));
            page.threeSecondEvent = [this] { ++vol.ticks; };
            page.selectStock = [this](const QVStockItem& s) { vol.stocks << s.securityCode(); };
            return page;
        });
    }
    void TearDown() override
    {
        hub.reset();
        QVOptionAnalyzeVc::setVolatilityPageFactory({});
        setCombinRight(false);
        QVPreferenceManager::setCurrentAccountProvider({});
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    }
    static void setCombinRight(bool on) { UserModel::currentUser().whiteList().supportCombinOptsAnalyze = on; }
    void make()
    {
        hub.reset();
        hub = std::make_unique<QVOptionAnalyzeVc>();
        hub->resize(1300, 760);
        hub->show();
    }
    qint64 combinTicks() const { return hub->existingCombinVc()->caculateVc()->model().refreshCount(); }
    QStringList titles() const
    {
        QStringList out;
        for (auto* b : hub->tabMenu()->btnViews())
            out << b->title();
        return out;
    }

    std::unique_ptr<QVOptionAnalyzeVc> hub;
    VolatilityCalls vol;
};

TEST_F(OptionAnalyzeHub, WithoutTheCombinationRightOnlyTheVolatilityTabIsOffered)
{
    setCombinRight(false);
    make();
    EXPECT_EQ(hub->typesArray(), QList<qint64>{QVOptionAnalyzeVc::kVolatility});
    EXPECT_EQ(titles(), QStringList{"波动率分析"});
    EXPECT_EQ(hub->currentType(), QVOptionAnalyzeVc::kVolatility);
    ASSERT_TRUE(hub->existingVolView());
    EXPECT_TRUE(hub->existingVolView()->isVisible());
    EXPECT_FALSE(hub->shrinkBtn()->isVisible());
    EXPECT_EQ(hub->shrinkBtnWidth(), 0);
    EXPECT_EQ(hub->rightViewWidth(), 0);
    EXPECT_EQ(hub->rightBgView()->width(), 0);
    // The first selection made the combination page all the same; it is not on show.
    ASSERT_TRUE(hub->existingCombinVc());
    EXPECT_FALSE(hub->existingCombinVc()->isVisible());

    // Ticks and securities go to the volatility page; an unusable security goes nowhere.
    hub->threeSecondEvent();
    hub->selectStock(QVStockItem("AAPL", "Apple", "20000"));
    hub->selectStock(QVStockItem("MSFT", "Microsoft", ""));
    EXPECT_EQ(vol.ticks, 1);
    EXPECT_EQ(vol.stocks, QStringList{"AAPL"});
}

TEST_F(OptionAnalyzeHub, AWhiteListChangeRebuildsTheBarOnItsFirstTab)
{
    setCombinRight(false);
    make();
    QVMarketTabView* before = hub->tabMenu();
    // An answer that keeps the right leaves bar and page alone.
    QVNotificationCenter::defaultCenter().postNotification(QVWhiteList::kInnerTestNotification);
    EXPECT_EQ(hub->tabMenu(), before);
    EXPECT_EQ(hub->currentType(), QVOptionAnalyzeVc::kVolatility);

    setCombinRight(true);
    QVNotificationCenter::defaultCenter().postNotification(QVWhiteList::kInnerTestNotification);
    EXPECT_NE(hub->tabMenu(), before);
    EXPECT_EQ(titles(), (QStringList{"组合分析", "波动率分析"}));
    EXPECT_EQ(hub->currentType(), QVOptionAnalyzeVc::kCombination);
    EXPECT_TRUE(hub->existingCombinVc()->isVisible());
    EXPECT_FALSE(hub->existingVolView()->isVisible());
    EXPECT_TRUE(hub->shrinkBtn()->isVisible());
    EXPECT_EQ(hub->rightViewWidth(), QVOptionAnalyzeVc::kRightViewWidth);

    // Ticks and securities now go to the combination page.
    const qint64 ticks = combinTicks();
    hub->threeSecondEvent();
    EXPECT_EQ(combinTicks(), ticks + 1);
    hub->selectStock(QVStockItem("TSLA", "Tesla", "20000"));
    EXPECT_EQ(hub->existingCombinVc()->stockItem()->securityCode(), u"TSLA");
    EXPECT_TRUE(vol.stocks.isEmpty());
}

TEST_F(OptionAnalyzeHub, TheRightPanelsStateIsKeptPerAccount)
{
    ASSERT_FALSE(QVPreferenceManager::getPreferenceValueByAccount("70000005", QVOptionAnalyzeVc::kRightViewShrinkKey).isValid());
    make();
    // First use of the account: nothing stored, the panel is expanded.
    EXPECT_TRUE(hub->isExpand());
    EXPECT_EQ(hub->rightBgView()->width(), QVOptionAnalyzeVc::kRightViewWidth);
    ASSERT_TRUE(hub->existingRightInfoView());
    EXPECT_EQ(hub->existingRightInfoView()->satelliteType(), 2);
    EXPECT_TRUE(hub->existingRightInfoView()->isVisible());
    EXPECT_EQ(hub->shrinkBtn()->imageName(), u"QVStock_rightShrink");
    EXPECT_EQ(hub->shrinkBtn()->text(), u"收起右侧行情图");
    EXPECT_EQ(hub->shrinkBtn()->tipViewSize().height(), 20);

    // Collapsing stores it; the volatility tab and back keep it collapsed.
    hub->shrinkBtnClick(hub->shrinkBtn());
    EXPECT_FALSE(hub->isExpand());
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(QVOptionAnalyzeVc::kRightViewShrinkKey).toBool());
    EXPECT_EQ(hub->rightBgView()->width(), 0);
    EXPECT_FALSE(hub->existingRightInfoView()->isVisible());
    EXPECT_EQ(hub->shrinkBtn()->imageName(), u"QVStock_leftShrink");
    EXPECT_EQ(hub->shrinkBtn()->text(), u"展开右侧行情图");
    hub->tabMenu()->selectTabAtIndex(1);
    EXPECT_EQ(hub->rightViewWidth(), 0);
    hub->tabMenu()->selectTabAtIndex(0);
    EXPECT_EQ(hub->rightViewWidth(), 0);

    // The next hub starts collapsed; expanding it again shows the panel at 360 points.
    make();
    EXPECT_FALSE(hub->isExpand());
    EXPECT_EQ(hub->rightBgView()->width(), 0);
    hub->shrinkBtnClick(hub->shrinkBtn());
    EXPECT_TRUE(hub->isExpand());
    EXPECT_EQ(hub->rightBgView()->width(), QVOptionAnalyzeVc::kRightViewWidth);
    EXPECT_TRUE(QVPreferenceManager::getPreferenceValueByKey(QVOptionAnalyzeVc::kRightViewShrinkKey).toBool());
}

TEST_F(OptionAnalyzeHub, AnExpandedPanelIsOffScreenWhileTheVolatilityTabIsOn)
{
    make();
    ASSERT_TRUE(hub->isExpand());
    QVMarketSatelliteInfoView* panel = hub->existingRightInfoView();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->isVisible());
    // A holder of no width would leave the panel's charts on screen as far as they know, asking
    // for their quote and minute data on every tick.
    hub->tabMenu()->selectTabAtIndex(1);
    EXPECT_EQ(hub->rightBgView()->width(), 0);
    EXPECT_FALSE(hub->rightBgView()->isVisible());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(hub->isExpand());
    hub->tabMenu()->selectTabAtIndex(0);
    EXPECT_EQ(hub->rightBgView()->width(), QVOptionAnalyzeVc::kRightViewWidth);
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(OptionAnalyzeHub, TheCombinationPageWorksWithThePanelsParameters)
{
    make();
    QVMarketSatelliteInfoView* panel = hub->existingRightInfoView();
    ASSERT_TRUE(panel);
    EXPECT_EQ(hub->paramForOptionCombinCaculate(), &panel->paramForCaculate());
    EXPECT_EQ(hub->existingCombinVc()->paramForOptionCombinCaculate(), &panel->paramForCaculate());
    EXPECT_EQ(hub->getChartIsSelectExpire(), panel->getChartIsSelectExpire());
    // The page's underlying is what the panel shows.
    ASSERT_TRUE(panel->item());
    EXPECT_EQ(panel->item()->securityCode(), hub->existingCombinVc()->stockItem()->securityCode());
    hub->existingCombinVc()->conditionVcSearchStockChangedWithStock(
        hub->existingCombinVc()->conditionVc(), QVStockItem::itemWithCode<QVStockModel>("NVDA", "Nvidia", "20000"));
    EXPECT_EQ(panel->item()->securityCode(), u"NVDA");
}

TEST_F(OptionAnalyzeHub, TheVolatilityTabShowsTheVolatilityPage)
{
    QVOptionAnalyzeVc::setVolatilityPageFactory({});
    make();
    QStringList jumps;
    QVOptionCombinAnalysisVc::MainWindowActions actions;
    actions.jumpToUsOption = [&jumps](const QVStockItem& stock, const QString&) { jumps << stock.securityCode(); };
    hub->setMainWindowActions(actions);
    hub->tabMenu()->selectTabAtIndex(1);
    auto* page = qobject_cast<QVOptionVolAnalyzeVc*>(hub->existingVolView());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->geometry(), hub->contentBgView()->rect());
    hub->selectStock(QVStockItem("AAPL", "Apple", "20000"));
    ASSERT_TRUE(page->searchSelectItem());
    EXPECT_EQ(page->searchSelectItem()->securityCode(), u"AAPL");
    const int ticks = page->refreshCount();
    hub->threeSecondEvent();
    EXPECT_EQ(page->refreshCount(), ticks + 1);
    // Its link to the option chain goes through the same main window action.
    ASSERT_TRUE(page->jumpToUsOptionWithStock);
    page->jumpToUsOptionWithStock(QVStockItem("AAPL", "Apple", "20000"), QString());
    EXPECT_EQ(jumps, QStringList{"AAPL"});
}

TEST_F(OptionAnalyzeHub, TheRulesFollowTheSkin)
{
    for (int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skinID);
        controltest::useSkin(skinID);
        make();
        const QImage shot = qvtest::renderWidget(*hub);
        const int leftW = hub->width() - QVOptionAnalyzeVc::kRightViewWidth - 1;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(20, QVOptionAnalyzeVc::kTabHeight), controltest::skin("kTheme_f_main")));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(leftW, 400), controltest::skin("kTheme_f_main")));
    }
}

} // namespace optionanalyzehubtest
