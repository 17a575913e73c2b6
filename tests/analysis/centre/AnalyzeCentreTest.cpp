// The analysis centre: its tabs by the white list, pages made on first use and the 3-second tick
// sent to the page on show in each page's own form, the place reported to the main window and
// restored from it, the jumps into the CCASS and option hubs, the usage events, the rebuild when
// the white list answers, and the selected tab's colours in both skins.
#include "analysis/ccass/QVCountingAnalysisVc.h"
#include "analysis/centre/QVAnalyzePageStandIn.h"
#include "analysis/centre/QVAnalyzeVC.h"
#include "analysis/ipo/QVNewStocIpo2.h"
#include "analysis/options/combination/QVOptionCombinAnalysisVc.h"
#include "analysis/options/combination/QVOptionCombinCaculateVc.h"
#include "analysis/options/hub/QVOptionAnalyzeVc.h"
#include "analysis/ipo/QVRecentNewStockesVC.h"
#include "analysis/ipo/QVSubscribeNewStockVC.h"
#include "analysis/warrant/cbbc/QVCowBearAnalyzeVC.h"
#include "analysis/warrant/market/QVRoundLotMarketVc.h"
#include "core/base/QVNotificationCenter.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"

#include <QJsonValue>

#include <gtest/gtest.h>

namespace {

struct Place {
    int module;
    QString first, second, third;
    QVariant model;
};

class AnalyzeCentre : public ::testing::Test {
protected:
    void SetUp() override
    {
        keep = qv::entitlementServices().configSwitch;
        qv::entitlementServices().configSwitch = [](const QString&) { return 2; }; // the white list decides
        setUSOption(true);
        // The option hub offers its combination page, whose table counts the ticks it gets.
        UserModel::currentUser().whiteList().supportCombinOptsAnalyze = true;
        QVZHelper::Services s;
        s.hasLogin = [] { return true; };
        s.actionReportUrl = [] { return QStringLiteral("https://report.test"); };
        s.postSignedForm = [this](const QString&, const QString&, const QVariantMap& p,
                                  std::function<void(const QJsonValue&)>, std::function<void()>) {
            events << p.value(QStringLiteral("eventName")).toString();
        };
        QVZHelper::defaultHelper().setServices(s);
    }
    void TearDown() override
    {
        centre.reset();
        QVZHelper::resetForTesting();
        qv::entitlementServices().configSwitch = keep;
        setUSOption(false);
        UserModel::currentUser().whiteList().supportCombinOptsAnalyze = false;
    }
    static void setUSOption(bool on) { UserModel::currentUser().whiteList().inInnerWhiteList = on; }
    void make()
    {
        centre = std::make_unique<QVAnalyzeVC>();
        centre->setPageCacheReport([this](int module, const QVariant& a, const QVariant& b, const QVariant& c,
                                          const QVariant& model) {
            places.append({module, a.toString(), b.toString(), c.toString(), model});
        });
        centre->resize(1200, 700);
        centre->show();
    }
    QStringList tabTitles() const
    {
        QStringList out;
        for (QVButton* b : centre->tabMenu()->btnArray())
            out << b->title();
        return out;
    }
    QVAnalyzePageStandIn* page(int type) const { return qobject_cast<QVAnalyzePageStandIn*>(centre->existingPage(type)); }
    QVCountingAnalysisVc* countingHub() const { return qobject_cast<QVCountingAnalysisVc*>(centre->existingPage(0)); }
    QVOptionAnalyzeVc* optionHub() const { return qobject_cast<QVOptionAnalyzeVc*>(centre->existingPage(2)); }
    // The ticks the option hub's combination page has passed to its table.
    qint64 hubTicks() const
    {
        QVOptionAnalyzeVc* h = optionHub();
        return h && h->existingCombinVc() ? h->existingCombinVc()->caculateVc()->model().refreshCount() : -1;
    }
    QString hubUnderlying() const
    {
        QVOptionAnalyzeVc* h = optionHub();
        return h && h->existingCombinVc() && h->existingCombinVc()->stockItem() ? h->existingCombinVc()->stockItem()->securityCode()
                                                                                 : QString();
    }

    std::function<int(const QString&)> keep;
    std::unique_ptr<QVAnalyzeVC> centre;
    QList<Place> places;
    QStringList events;
};

} // namespace

TEST_F(AnalyzeCentre, TabsFollowTheUSOptionRight)
{
    struct Case {
        bool usOption;
        QStringList titles;
        QList<int> types;
    } cases[] = {
        {true, {"数仓分析", "新股IPO", "期权分析", "牛熊街货分布", "轮证大市分析"}, {0, 1, 2, 3, 4}},
        {false, {"数仓分析", "新股IPO", "牛熊街货分布", "轮证大市分析"}, {0, 1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usOption);
        setUSOption(c.usOption);
        // The previous centre goes first: its CCASS statistics page reports its time as it goes.
        centre.reset();
        events.clear();
        make();
        EXPECT_EQ(tabTitles(), c.titles);
        EXPECT_EQ(centre->menuTypes(), c.types);
        // After loading: CCASS on show and its tab highlighted as the page shown, only the CCASS
        // hub made, one tick to it, no place reported.
        EXPECT_EQ(centre->currentType(), 0);
        EXPECT_EQ(centre->tabMenu()->currentIndex(), 0);
        const QImage shot = qvtest::saveShot(*centre, QStringLiteral("analysis-centre-loaded-%1.png").arg(c.usOption));
        QVSkinThemeManager& sm = QVSkinThemeManager::shareSkinManager();
        const auto ground = [&](int tab) { return qvtest::mostCommonColor(shot, centre->tabMenu()->itemAt(tab)->geometry()); };
        EXPECT_LE(qvtest::colorDistance(ground(0), sm.colorForName(QStringLiteral("kTheme_btnc_down2"))), 2);
        EXPECT_LE(qvtest::colorDistance(ground(1), sm.colorForName(QStringLiteral("kTheme_kmain_bg2"))), 2);
        EXPECT_EQ(centre->pageOnShow(), centre->existingPage(0));
        for (int t = 1; t < QVAnalyzeVC::kTypeCount; ++t)
            EXPECT_EQ(centre->existingPage(t), nullptr) << t;
        ASSERT_TRUE(countingHub());
        EXPECT_EQ(countingHub()->timerEventReloadCount(), 1);
        EXPECT_EQ(events, QStringList{"analyse_shucang"});
        EXPECT_TRUE(places.isEmpty());
    }
}

TEST_F(AnalyzeCentre, EachTabMakesItsPageOnceAndTicksGoToThePageOnShow)
{
    make();
    struct Case {
        int type;
        QString tick;
        QStringList events;
    } cases[] = {
        // Leaving the CCASS hub's statistics page reports the time spent on it.
        {1, "", {"analyse_shucang_statisticsTP", "analyse_IPOs"}},
        {2, "threeSecondEvent()", {}},
        // Leaving the option tab reports the time its combination page was shown.
        {3, "", {"ComboAnalysis_View", "analyse_pullbear"}},
        // Leaving the CBBC page reports the time spent on it.
        {4, "threeSecondEvent()", {"analyse_pullbearTP", "analyse_warrant"}},
        {0, "timerReloadEvent()", {"analyse_shucang"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        events.clear();
        places.clear();
        centre->tabMenu()->selectTab(int(centre->menuTypes().indexOf(c.type)), true);
        EXPECT_EQ(centre->currentType(), c.type);
        QWidget* shown = centre->existingPage(c.type);
        ASSERT_TRUE(shown);
        EXPECT_EQ(centre->pageOnShow(), shown);
        EXPECT_TRUE(shown->isVisible());
        if (auto* ipo = qobject_cast<QVNewStocIpo2*>(shown)) {
            // The IPO centre: each tick has its lists ask again.
            ASSERT_EQ(c.type, 1);
            int asked = 0;
            QVIpoListService& list = ipo->subsNewStockVc()->recentNewStockesVc()->service();
            list.setSender([&asked](QVSocketManager::Connection, quint32, const google::protobuf::Message&,
                                    const QString&) { ++asked; });
            list.setRealTimeRights([] { return false; });
            centre->refreshStockAnalyze();
            EXPECT_GE(asked, 1);
        } else if (auto* cowBear = qobject_cast<QVCowBearAnalyzeVC*>(shown)) {
            // The CBBC page: without zones each tick asks for them again.
            ASSERT_EQ(c.type, 3);
            QList<quint32> asked;
            cowBear->service().setSender([&asked](QVSocketManager::Connection, quint32 type,
                                                  const google::protobuf::Message&, const QString&) { asked << type; });
            centre->refreshStockAnalyze();
            EXPECT_EQ(asked, QList<quint32>{10058});
        } else if (qobject_cast<QVOptionAnalyzeVc*>(shown)) {
            // The option hub: the selection ticks its page at once, each tick after that again.
            ASSERT_EQ(c.type, 2);
            const qint64 before = hubTicks();
            EXPECT_GE(before, 1);
            centre->refreshStockAnalyze();
            EXPECT_EQ(hubTicks(), before + 1);
        } else if (auto* market = dynamic_cast<QVRoundLotMarketVc*>(shown)) {
            // The warrant market page counts its ticks.
            ASSERT_EQ(c.type, 4);
            const int before = market->refreshCount();
            centre->refreshStockAnalyze();
            EXPECT_EQ(market->refreshCount(), before + 1);
        } else if (QVCountingAnalysisVc* counting = countingHub(); counting && shown == counting) {
            // The CCASS hub counts its ticks.
            ASSERT_EQ(c.type, 0);
            const qint64 before = counting->timerEventReloadCount();
            centre->refreshStockAnalyze();
            EXPECT_EQ(counting->timerEventReloadCount(), before + 1);
        } else {
            QVAnalyzePageStandIn* p = page(c.type);
            ASSERT_TRUE(p);
            // The selection loads the page at once; the main window's tick then goes to it alone.
            EXPECT_EQ(p->calls().value(p->calls().size() - 1), c.tick);
            p->clearCalls();
            centre->refreshStockAnalyze();
            EXPECT_EQ(p->calls(), QStringList{c.tick});
        }
        for (int other = 0; other < QVAnalyzeVC::kTypeCount; ++other)
            if (other != c.type && page(other))
                EXPECT_FALSE(page(other)->isVisible()) << other;
        EXPECT_EQ(events, c.events);
        ASSERT_EQ(places.size(), 1);
        EXPECT_EQ(places[0].module, 3);
        EXPECT_EQ(places[0].first, QString::number(c.type));
        EXPECT_EQ(places[0].second, u"");
        EXPECT_EQ(places[0].third, u"");
        EXPECT_FALSE(places[0].model.isValid());
    }
    // Pages are kept: going back to a tab shows the same object.
    QWidget* ipo = centre->existingPage(1);
    centre->selectAnalysisModule(1, {}, {});
    EXPECT_EQ(centre->existingPage(1), ipo);

    // Re-selecting the tab on show reloads its page and reports the place again.
    centre->selectAnalysisModule(2, {}, {});
    places.clear();
    const qint64 ticks = hubTicks();
    centre->tabMenu()->selectTab(2, true);
    EXPECT_EQ(hubTicks(), ticks + 1);
    EXPECT_EQ(places.size(), 1);
}

TEST_F(AnalyzeCentre, RestoresAndReportsPlacesByType)
{
    struct Case {
        bool usOption;
        int type;
        QString subType;
        int expectType;      // the type on show afterwards
        int expectPosition;  // the highlighted tab
    } cases[] = {
        {true, 0, "3", 0, 0},  {true, 1, "", 1, 1},    {true, 2, "", 2, 2},  {true, 3, "", 3, 3},
        {true, 4, "", 4, 4},   {false, 4, "", 4, 3},   {false, 3, "", 3, 2},
        // No tab of that type: nothing is selected, the CCASS page stays on show with its tab.
        {false, 2, "", 0, 0}, {true, 7, "", 0, 0},   {true, -1, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("usOption %1 type %2").arg(c.usOption).arg(c.type).toStdString());
        setUSOption(c.usOption);
        make();
        places.clear();
        centre->selectAnalysisModule(c.type, c.subType, QStringLiteral("info"));
        EXPECT_EQ(centre->currentType(), c.expectType);
        EXPECT_EQ(centre->tabMenu()->currentIndex(), c.expectPosition);
        EXPECT_EQ(centre->pageOnShow(), centre->existingPage(c.expectType));
        places.clear();
        centre->savePreferenceData();
        ASSERT_EQ(places.size(), 1);
        EXPECT_EQ(places[0].module, 3);
        EXPECT_EQ(places[0].first, QString::number(c.expectType));
        // The CCASS tab's place carries the hub's own sub-tab.
        EXPECT_EQ(places[0].second, c.expectType == 0 ? (c.subType.isEmpty() ? QStringLiteral("0") : c.subType) : QString());
        EXPECT_FALSE(places[0].model.isValid());
    }
}

TEST_F(AnalyzeCentre, TheCCASSHubsSubTabIsReportedThroughTheCentre)
{
    make();
    places.clear();
    centre->selectAnalysisModule(0, QStringLiteral("3"), {});
    ASSERT_TRUE(countingHub());
    EXPECT_EQ(countingHub()->currentType(), 3);
    // The tab selection's report, then the hub's own.
    ASSERT_EQ(places.size(), 2);
    EXPECT_EQ(places[0].second, u"");
    EXPECT_EQ(places[1].first, u"0");
    EXPECT_EQ(places[1].second, u"3");
    // A sub-tab the hub does not have changes nothing.
    places.clear();
    centre->selectAnalysisModule(0, QStringLiteral("7"), {});
    EXPECT_EQ(countingHub()->currentType(), 3);
}

TEST_F(AnalyzeCentre, JumpsIntoTheHubs)
{
    const QVStockItem aapl = QVStockItem::itemWithCode(QStringLiteral("AAPL.US"), QStringLiteral("Apple"), QStringLiteral("20000"));
    const QVariantMap info{{QStringLiteral("kItemKey"), QVariant::fromValue(aapl)}};

    make();
    centre->selectAnalysisModule(4, {}, {});
    centre->jumpToAnalysisModule(2, 0, info);
    EXPECT_EQ(centre->currentType(), 2);
    ASSERT_TRUE(optionHub());
    EXPECT_EQ(hubUnderlying(), u"AAPL.US");
    // The combination page's more button opens the strategy module's US option chain.
    QList<int> jumps;
    centre->setJumpWarrrantMenu([&jumps](int first, const QVStockItem& stock, const QVariantList&, bool) {
        if (stock.securityCode() == u"AAPL.US")
            jumps << first;
    });
    optionHub()->existingCombinVc()->conditionVcMoreBtnClickWithStock(nullptr, QVStockItem::itemWithItem<QVStockModel>(aapl));
    EXPECT_EQ(jumps, QList<int>{2});

    centre->jumpToAnalysisModule(0, 2, {{QStringLiteral("k"), 1}});
    EXPECT_EQ(centre->currentType(), 0);
    EXPECT_EQ(centre->tabMenu()->currentIndex(), 0);
    ASSERT_TRUE(countingHub());
    EXPECT_EQ(countingHub()->currentType(), 2);

    // Other types do nothing.
    centre->selectAnalysisModule(3, {}, {});
    places.clear();
    for (int t : {1, 3, 4, 9})
        centre->jumpToAnalysisModule(t, 0, info);
    EXPECT_EQ(centre->currentType(), 3);
    EXPECT_TRUE(places.isEmpty());

    centre->jumpToCountingAnalysisQueryStock(aapl, QDate(2026, 1, 2), QDate(2026, 3, 4));
    EXPECT_EQ(centre->currentType(), 0);
    EXPECT_EQ(countingHub()->currentType(), 1) << "the hub's by-stock tab";

    // Without the US option right the option tab is not offered, but the hub still gets the security.
    setUSOption(false);
    make();
    centre->selectAnalysisModule(3, {}, {});
    centre->jumpToAnalysisModule(2, 0, info);
    EXPECT_EQ(centre->currentType(), 3);
    ASSERT_TRUE(optionHub());
    EXPECT_EQ(hubUnderlying(), u"AAPL.US");
    EXPECT_FALSE(optionHub()->isVisible());
}

TEST_F(AnalyzeCentre, TheCBBCPagesScreenerLinkReachesTheCentresHook)
{
    make();
    int jumps = 0;
    centre->setJumpWarrrantMenu([&jumps](int first, const QVStockItem& stock, const QVariantList&, bool) {
        jumps += first == 0 && stock.securityCode() == u"HSI.HK";
    });
    centre->selectAnalysisModule(3, {}, {});
    auto* cowBear = qobject_cast<QVCowBearAnalyzeVC*>(centre->existingPage(3));
    ASSERT_TRUE(cowBear);
    // Before any screening the link does nothing; after a zone's screening it jumps.
    cowBear->moreScreeningConditionsAction();
    EXPECT_EQ(jumps, 0);
    HqOutstandingDetailVO z;
    z.set_num("3");
    z.set_from("17000");
    z.set_to("17099");
    cowBear->service().distribution().setZones({z}, {z});
    cowBear->tableViewSelectionDidChange(0);
    cowBear->moreScreeningConditionsAction();
    EXPECT_EQ(jumps, 1);
}

TEST_F(AnalyzeCentre, WhiteListAndPermissionChangesRebuildTheStrip)
{
    setUSOption(false);
    make();
    centre->selectAnalysisModule(4, {}, {});
    ASSERT_EQ(centre->tabMenu()->counts(), 4);

    // A white list with the option right turns the four tabs into five, and the CCASS page is
    // laid over the content with its tab highlighted; it is also the page that gets the ticks.
    setUSOption(true);
    QVNotificationCenter::defaultCenter().postNotification(QVWhiteList::kInnerTestNotification);
    EXPECT_EQ(centre->tabMenu()->counts(), 5);
    EXPECT_EQ(centre->tabMenu()->currentIndex(), 0);
    EXPECT_EQ(centre->pageOnShow(), centre->existingPage(0));
    EXPECT_FALSE(centre->existingPage(4)->isVisible());
    const qint64 ticks0 = countingHub()->timerEventReloadCount();
    centre->refreshStockAnalyze();
    EXPECT_EQ(countingHub()->timerEventReloadCount(), ticks0 + 1);

    // The same list again: the selected tab is selected anew (its page reloads).
    centre->selectAnalysisModule(2, {}, {});
    qint64 ticks = hubTicks();
    places.clear();
    QVNotificationCenter::defaultCenter().postNotification(QVWhiteList::kInnerTestNotification);
    EXPECT_EQ(hubTicks(), ticks + 1);
    EXPECT_EQ(places.size(), 1);

    // The permission change rebuilds only with bit 64 while the option tab is on show.
    auto post = [](int mask) {
        QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                               {{QVMarketPermission::kObjectKey, mask}});
    };
    ticks = hubTicks();
    post(1 | 2);
    EXPECT_EQ(hubTicks(), ticks);
    post(64);
    EXPECT_EQ(hubTicks(), ticks + 1);
    centre->selectAnalysisModule(4, {}, {});
    auto* market = dynamic_cast<QVRoundLotMarketVc*>(centre->existingPage(4));
    ASSERT_TRUE(market);
    const int marketTicks = market->refreshCount();
    post(64);
    EXPECT_EQ(market->refreshCount(), marketTicks);

    // A hidden centre does not listen; it does again once shown.
    centre->hide();
    setUSOption(false);
    QVNotificationCenter::defaultCenter().postNotification(QVWhiteList::kInnerTestNotification);
    EXPECT_EQ(centre->tabMenu()->counts(), 5);
    centre->show();
    QVNotificationCenter::defaultCenter().postNotification(QVWhiteList::kInnerTestNotification);
    EXPECT_EQ(centre->tabMenu()->counts(), 4);
}

TEST_F(AnalyzeCentre, SelectedTabColoursFollowTheSkin)
{
    QVSkinThemeManager& sm = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        sm.switchThemeStyleByID(skin);
        make();
        centre->selectAnalysisModule(3, {}, {});
        const QImage shot = qvtest::saveShot(*centre, QStringLiteral("analysis-centre-skin%1.png").arg(skin));
        const QRect selected = centre->tabMenu()->itemAt(3)->geometry();
        EXPECT_TRUE(qvtest::hasColor(shot, selected, sm.colorForName(QStringLiteral("kTheme_btnc_down2"))));
        EXPECT_TRUE(qvtest::hasColor(shot, selected, sm.colorForName(QStringLiteral("kTheme_t_focus1")), 60));
        EXPECT_TRUE(qvtest::hasColor(shot, centre->tabMenu()->itemAt(0)->geometry(), sm.colorForName(QStringLiteral("kTheme_kmain_bg2"))));
        // The rule under the strip.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(900, QVAnalyzeVC::kTabHeight), sm.colorForName(QStringLiteral("kTheme_f_main"))));
    }
}
