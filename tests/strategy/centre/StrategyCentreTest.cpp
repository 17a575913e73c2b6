// The strategy centre: the folding quote panel remembered, the tabs by white list (four or
// three, the picker's tabs hidden without its right), selecting and jumping by type, the
// warrant reload codes, losing the option right on its tab, and the saved-plan page after a
// save; the page records it reports for the main window.
#include "analysis/warrant/QVWarrantStrategy.h"
#include "analysis/warrant/QVWarrantStrategyTableVC.h"
#include "core/base/QVNotificationCenter.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/satellite/QVMarketSatelliteInfoView.h"
#include "strategy/centre/QVMyStrategyVC.h"
#include "strategy/centre/QVStrategyVC.h"
#include "strategy/picker/QVStockPickerVC.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVTipsButton.h"

#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class StrategyCentre : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000145"); });
        QVPreferenceManager::removePreferenceValueByKey(QVStrategyVC::kShrinkKey);
        keep = qv::entitlementServices().configSwitch;
        qv::entitlementServices().configSwitch = [](const QString&) { return 2; }; // the white list decides
        QVWhiteList& wl = UserModel::currentUser().whiteList();
        wl.supportStockpickerFlag = true;
        wl.inInnerWhiteList = true;
    }
    void TearDown() override
    {
        centre.reset();
        qv::entitlementServices().configSwitch = keep;
        QVWhiteList& wl = UserModel::currentUser().whiteList();
        wl.supportStockpickerFlag = false;
        wl.inInnerWhiteList = false;
    }
    void make()
    {
        centre = std::make_unique<QVStrategyVC>();
        centre->setPageCacheReport([this](int module, const QVariant& first, const QVariant&, const QVariant&, const QVariant& model) {
            records << qMakePair(module, first.toString());
            models << model;
        });
        centre->resize(1400, 700);
        centre->show();
    }
    QStringList tabTitles() const
    {
        QStringList out;
        for (QVButton* b : centre->tabMenu()->btnArray())
            out << b->title();
        return out;
    }
    std::function<int(const QString&)> keep;
    std::unique_ptr<QVStrategyVC> centre;
    QList<QPair<int, QString>> records;
    QVariantList models;
    // The security of the last page record, empty when it had none.
    QString lastRecordedCode() const
    {
        return models.isEmpty() || !models.last().canConvert<QVStockItem>() ? QString()
                                                                           : models.last().value<QVStockItem>().securityCode();
    }
};

} // namespace

TEST_F(StrategyCentre, ThePanelIsShownFirstAndItsFoldIsRemembered)
{
    make();
    EXPECT_TRUE(centre->panelShown());
    EXPECT_EQ(centre->panelWidth(), QVStrategyVC::kPanelWidth);
    EXPECT_EQ(centre->shrinkBtn()->text(), u"收起右侧行情图");
    ASSERT_TRUE(centre->rightInfoView());
    EXPECT_EQ(centre->rightInfoView()->width(), QVStrategyVC::kPanelWidth - 1);
    centre->shrinkBtnClick();
    EXPECT_FALSE(centre->panelShown());
    EXPECT_EQ(centre->panelWidth(), 0);
    EXPECT_EQ(centre->shrinkBtn()->text(), u"展开右侧行情图");
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVStrategyVC::kShrinkKey).toInt(), 0);
    make();
    EXPECT_FALSE(centre->panelShown());
    centre->shrinkBtnClick();
    EXPECT_TRUE(centre->panelShown());

    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager& sm = QVSkinThemeManager::shareSkinManager();
        sm.switchThemeStyleByID(skin);
        make();
        centre->selectMenuWithType(1, {});
        const QImage shot = qvtest::saveShot(*centre, QStringLiteral("strategy-centre-skin%1.png").arg(skin));
        // The selected tab in its skin colour, the tab strip's background beside it.
        EXPECT_TRUE(qvtest::hasColor(shot, centre->tabMenu()->itemAt(1)->geometry(), sm.colorForName(QStringLiteral("kTheme_btnc_down2"))));
        EXPECT_TRUE(qvtest::hasColor(shot, centre->tabMenu()->itemAt(0)->geometry(), sm.colorForName(QStringLiteral("kTheme_kmain_bg2"))));
    }
}

TEST_F(StrategyCentre, TabsFollowTheWhiteListAndSelectionsByType)
{
    make();
    EXPECT_EQ(tabTitles(), (QStringList{"窝轮筛选", "选股器", "美股期权链", "我的筛选"}));
    EXPECT_EQ(centre->currentTabType(), 0);
    centre->savePreferenceData();
    ASSERT_FALSE(records.isEmpty());
    EXPECT_EQ(records.last(), qMakePair(2, QStringLiteral("0")));

    // The tab already shown: nothing happens, not even a record.
    const qsizetype n = records.size();
    centre->tabViewDidSelectIndex(centre->tabMenu(), 0);
    EXPECT_EQ(records.size(), n);
    // Types above 3 do nothing; type 3 opens the saved plans.
    centre->selectMenuWithType(4, {});
    EXPECT_EQ(centre->currentTabType(), 0);
    centre->selectMenuWithType(3, {});
    EXPECT_EQ(centre->currentTabType(), 3);
    EXPECT_EQ(centre->currentScreen(), centre->myStrategyVc());
    EXPECT_EQ(records.last(), qMakePair(2, QStringLiteral("3")));

    // Type 1 with conditions switches the picker's market, also when the picker is current.
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    centre->selectMenuWithType(1, {});
    EXPECT_EQ(centre->currentTabType(), 1);
    centre->selectMenuWithType(1, QVariantMap{{"kStockPickerTypeKey", 2},
                                              {"kStrategyConditonInfoKey", QVariantMap{{"highAndLowLimited", QVariantList{"1", "5"}}}}});
    EXPECT_EQ(centre->stockPickerVc()->marketType(), 2);
    EXPECT_EQ(centre->stockPickerVc()->currentCondMrr().size(), 1);

    // The warrant list codes: 6004 clears every type, 5999 and 6005 do nothing.
    centre->reloadTableData(6002, QStringLiteral("x"), 0);
    EXPECT_EQ(centre->lastWarrantTypeFlags(), (QStringList{"0", "0", "1", "0"}));
    centre->reloadTableData(6004, QStringLiteral("x"), 0);
    EXPECT_EQ(centre->lastWarrantTypeFlags(), (QStringList{"0", "0", "0", "0"}));
    centre->reloadTableData(5999, QStringLiteral("x"), 0);
    centre->reloadTableData(6005, QStringLiteral("x"), 0);
    EXPECT_EQ(centre->lastWarrantTypeFlags(), (QStringList{"0", "0", "0", "0"}));

    // Without the picker's right its tabs (positions 1 and 2) are hidden.
    UserModel::currentUser().whiteList().supportStockpickerFlag = false;
    QVNotificationCenter::defaultCenter().postNotification(QVWhiteList::kStockPickerNotification);
    EXPECT_TRUE(centre->stockPickerTabHidden());
}

TEST_F(StrategyCentre, LosingTheOptionRightOnItsTabFallsBackToTheWarrantScreener)
{
    make();
    centre->selectMenuWithType(2, {});
    ASSERT_EQ(centre->currentTabType(), 2);
    UserModel::currentUser().whiteList().inInnerWhiteList = false;
    // A permission change without the option bit changes nothing.
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, 2}});
    EXPECT_EQ(centre->menuTypes().size(), 4);
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, 64}});
    EXPECT_EQ(tabTitles(), (QStringList{"窝轮筛选", "选股器", "我的筛选"}));
    EXPECT_EQ(centre->currentTabType(), 0);
    // Without the tab type 2 selects nothing.
    centre->selectMenuWithType(2, {});
    EXPECT_EQ(centre->currentTabType(), 0);
}

TEST_F(StrategyCentre, ASavedPlanOpensTheSavedPlansFromTheStartWithTheEditedId)
{
    make();
    centre->selectMenuWithType(1, {});
    QVStockPickerVC* picker = centre->stockPickerVc();
    QVStrataryMyPlanModel plan;
    plan.setPlanID(QStringLiteral("42"));
    plan.setPickType(2);
    plan.setName(QStringLiteral("HK"));
    picker->configStockPickerViewWithPlanModel(plan, false);
    centre->myStrategyVc()->setSelectRow(3);
    picker->strategyReqStockPlanDidSaveSuccess(nullptr, QStringLiteral("42"), true, true);
    EXPECT_EQ(centre->currentTabType(), 3);
    EXPECT_EQ(centre->myStrategyVc()->selectedRow(), -1);
    EXPECT_EQ(centre->myStrategyVc()->editModelID(), u"42");
    EXPECT_TRUE(centre->myStrategyVc()->isRequesting()) << "the list is asked again from the start";
    EXPECT_EQ(centre->myStrategyVc()->dataOffset(), 0);
}

TEST_F(StrategyCentre, TheQuotePanelShowsTheChosenRowAndAnOptionRowsLeg)
{
    make();
    QVMarketSatelliteInfoView* panel = centre->rightInfoView();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->satelliteType(), 1);
    centre->tableViewSelectStockWithStock(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")), 1);
    ASSERT_TRUE(panel->item());
    EXPECT_EQ(panel->item()->securityCode(), u"00700.HK");
    EXPECT_FALSE(panel->profitPlaced());

    // A US option row: the profit analysis gets the row's contract as its one leg, no underlying.
    const QString option = QStringLiteral("AAPL260116C185000");
    centre->tableViewSelectStockWithStock(QVStockItem::itemWithCode(option, QString(), QStringLiteral("20003")), 2);
    ASSERT_TRUE(panel->profitPlaced());
    const auto legs = panel->profitAnaVc()->optionModels();
    ASSERT_EQ(legs.size(), 1);
    ASSERT_TRUE(legs.first()->optionsModel && legs.first()->optionsModel->stockModel);
    EXPECT_EQ(legs.first()->optionsModel->stockModel->securityCode(), option);
    EXPECT_FALSE(panel->profitAnaVc()->relatedStock());
    // The tick reaches the panel while it is placed.
    const int before = panel->profitAnaVc()->refreshCount();
    centre->strategyRefresh();
    EXPECT_EQ(panel->profitAnaVc()->refreshCount(), before + 1);
}

// A skin rebuilds the centre: its quote panel comes back on the security it showed, on a page that
// chooses none itself (the saved plans with none selected: the main window puts the new centre on
// its page before showing it); an ordinary new centre does not.
TEST_F(StrategyCentre, TheQuotePanelComesBackOnItsSecurityAfterARebuild)
{
    const auto remade = [this] {
        centre = std::make_unique<QVStrategyVC>();
        centre->selectMenuWithType(3, QVariant());
        centre->resize(1400, 700);
        centre->show();
        QCoreApplication::processEvents();
        return centre->rightInfoView() ? centre->rightInfoView()->item() : std::nullopt;
    };
    make();
    centre->tableViewSelectStockWithStock(QVStockItem::itemWithCode(QStringLiteral("55308"), QString(), QStringLiteral("10002")), 0);
    centre->selectMenuWithType(3, QVariant());
    QVStrategyVC::keepPanelAcrossRebuild(true);
    centre.reset();
    QVStrategyVC::keepPanelAcrossRebuild(false);
    const std::optional<QVStockItem> rebuilt = remade();
    ASSERT_TRUE(rebuilt) << "the rebuilt panel shows nothing";
    EXPECT_EQ(rebuilt->securityCode().toStdString(), "55308");

    centre.reset();
    const std::optional<QVStockItem> fresh = remade();
    EXPECT_NE(fresh ? fresh->securityCode().toStdString() : std::string(), "55308") << "held beyond its rebuild";
}

TEST_F(StrategyCentre, TheWarrantTabRecordsTheScreenersOwnUnderlyingAndRankingsOpenByChange)
{
    make();
    // The user searches an underlying in the screener itself, leaves the tab and comes back.
    const QVStockItem hsbc = QVStockItem::itemWithCode(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000"));
    centre->warrantStrategyVc()->searchViewSelectItem(hsbc);
    centre->selectMenuWithType(3, {});
    centre->selectMenuWithType(0, {});
    EXPECT_EQ(records.last(), qMakePair(2, QStringLiteral("0")));
    EXPECT_EQ(lastRecordedCode(), u"00005.HK");
    // The main window brings the module to the front: the same place is recorded.
    centre->savePreferenceData();
    EXPECT_EQ(lastRecordedCode(), u"00005.HK");
    // A restored record without a security leaves the screener on its underlying.
    centre->selectMenuWithType(0, QVariant::fromValue(QVStockItem()));
    centre->savePreferenceData();
    EXPECT_EQ(lastRecordedCode(), u"00005.HK");

    // A warrant ranking opens sorted by change, highest first, whatever the caller's order.
    centre->reloadTableData(6001, QStringLiteral("volume"), -1);
    const QVWarrantStrategyTableVC* table = centre->warrantStrategyVc()->warrantTableVC();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->model().sortKey(), u"highAndLowLimited");
    EXPECT_EQ(table->model().sortAsc(), u"DESC");
    EXPECT_EQ(centre->lastWarrantTypeFlags(), (QStringList{"0", "1", "0", "0"}));
}

TEST_F(StrategyCentre, ARebuiltStripKeepsThePickerTabsHiddenWithoutTheRight)
{
    UserModel::currentUser().whiteList().supportStockpickerFlag = false;
    make();
    EXPECT_TRUE(centre->stockPickerTabHidden());
    QVNotificationCenter::defaultCenter().postNotification(QVWhiteList::kInnerTestNotification);
    EXPECT_TRUE(centre->stockPickerTabHidden()) << "the inner-test answer rebuilt the strip";
    UserModel::currentUser().whiteList().supportStockpickerFlag = true;
    QVNotificationCenter::defaultCenter().postNotification(QVWhiteList::kInnerTestNotification);
    EXPECT_FALSE(centre->stockPickerTabHidden());
}

TEST_F(StrategyCentre, AnEditedWarrantPlanSavedHandsItsIdToTheSavedPlans)
{
    make();
    QVStrataryMyPlanModel plan;
    plan.setPlanID(QStringLiteral("77"));
    plan.setPickType(1);
    plan.setName(QStringLiteral("W"));
    plan.setConditionDict(QJsonObject{{"ZG", "HSI.HK"}});
    // Edit from the saved plans: the warrant screener opens on the plan.
    centre->myStrategyVc()->editPlan(plan);
    EXPECT_EQ(centre->currentTabType(), 0);
    // Its save answer reports an edit (the screener has forgotten the plan by then).
    centre->jumpMyStrategyPlanVC(true, 0);
    EXPECT_EQ(centre->currentTabType(), 3);
    EXPECT_EQ(centre->myStrategyVc()->editModelID(), u"77");
    EXPECT_EQ(centre->myStrategyVc()->selectedRow(), -1);
}
