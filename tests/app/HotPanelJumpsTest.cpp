// The dashboard panels' ways out through the main window: a distribution band opens the strategy
// module's stock picker with its change range, a board tile opens its board's constituents on the
// market page, a ranking panel's more button sorts the market's full list.
#include "app/mainwindow/QVMainModule.h"
#include "market/hot/QVHotDashboardPage.h"
#include "market/hot/QVHotMarketBarChartVC.h"
#include "market/hot/QVHotMarketTimeChartVC.h"
#include "market/hot/QVHotMarketPlateVC.h"
#include "market/home/QVMarketHomePage.h"
#include "market/home/QVMarketVC.h"
#include "market/model/QVHotMarketServices.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/sector.pb.h"
#include "quote/QVStockModuleView.h"
#include "strategy/centre/QVStrategyVC.h"
#include "strategy/picker/QVStockPickerVC.h"
#include "tests/app/MainWindowTestSupport.h"

#include <gtest/gtest.h>

using namespace mainwindowtest;

namespace {

// Wraps a payload as a successful answer (response code 0) to the request with this id, so a panel
// can be fed through its own answer handler without a socket.
PBResponse hotAnswer(const QString& id, const google::protobuf::Message& payload)
{
    PBResponse r;
    r.set_requestid(id.toStdString());
    r.set_responsecode(0);
    qv::QVAnyPacking::pack(payload, r.mutable_payload());
    return r;
}

} // namespace

class HotPanelJumps : public MainWindowFixture {};

// Two panels are driven with faked answers, and each click has to travel through the installed
// jump hooks to a real page of the main window. The pages are then asked what they show.
TEST_F(HotPanelJumps, ABandOpensThePickerAndATileItsBoard)
{
    // A real-time Hong Kong user: the Hong Kong page offers its industry boards.
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    UserModel::currentUser().marketPermission().ASharePermission = true;
    window->setUpMainWindow();
    window->swithToModule(qv::kModuleMarket, std::nullopt);
    ASSERT_TRUE(qv::HotMarketServices::current().jumpToModule) << "the market module installs the panels' ways out";

    // Both panels' senders write here by reference, so it is declared before them and outlives
    // them. It holds the id of the newest request, the one the next faked answer has to carry.
    QString lastId;
    QVHotMarketBarChartVC distribution(1);
    distribution.setRequestSender([&](int, int, const google::protobuf::Message&, const QString& id) { lastId = id; });
    distribution.resize(460, 260);
    distribution.viewDidLoad();
    HqDistributionIndexDataResponse counts;
    counts.mutable_data()->set_up0_3("12");
    counts.mutable_data()->set_avgcount("3");
    counts.mutable_data()->set_down0_3("7");
    distribution.handleAnswer(hotAnswer(lastId, counts));
    (void)distribution.barChart()->grab(); // a draw places the bands' hit areas
    // Read after the grab, because the frame is set by drawing. Band 5 is the one for rises up to
    // 3 percent, which is why the picker is expected to hold 0.01 to 3 further down.
    const QRectF band = distribution.barChart()->chartModels()[5].frame;
    distribution.barChart()->clickAt(band.center(), 1);

    auto* strategy = qobject_cast<QVStrategyVC*>(pageView(QVMainModule::Strategy));
    ASSERT_NE(strategy, nullptr);
    EXPECT_EQ(strategy->currentTabType(), 1);
    // The picker opens on the A-share market with the band's change range set.
    QVStockPickerVC* picker = strategy->stockPickerVc();
    EXPECT_EQ(picker->marketType(), 1);
    QVStrategyConditionModelPtr change;
    // The condition is looked up by its id, not its position. If the picker has none, the pointer
    // stays null and the assertion below ends the test before it is used.
    for (const auto& m : picker->currentCondMrr())
        if (m->conditionId() == u"highAndLowLimited")
            change = m;
    ASSERT_TRUE(change);
    EXPECT_EQ(change->minStr(), QStringLiteral("0.01"));
    EXPECT_EQ(change->maxStr(), QStringLiteral("3"));

    // A tile of the Hong Kong industries opens the board on the Hong Kong page.
    QVHotMarketPlateVC boards(0);
    boards.setRequestSender([&](int, int, const google::protobuf::Message&, const QString& id) { lastId = id; });
    boards.resize(600, 224);
    boards.viewDidLoad();
    HqPublicQueryBlockPopularResponse reply;
    // Six rows, BK1001 to BK1006, fill the tiles; the tile at index 1, pressed below, is therefore
    // BK1002.
    for (int i = 0; i < 6; ++i) {
        auto* vo = reply.add_data();
        vo->set_industrycode(QStringLiteral("BK100%1").arg(i + 1).toStdString());
        vo->set_industryname("B");
        vo->set_highandlowlimited("1.00");
    }
    boards.requests().handleAnswer(HqPublicQueryBlockIndustryRequestMsgType, hotAnswer(lastId, reply));
    // The band click left the window on the strategy module, so the market module is brought back
    // before the tile is pressed.
    window->swithToModule(qv::kModuleMarket, std::nullopt);
    boards.subPlateArrM()[1]->mouseDown();
    auto* market = qobject_cast<QVMarketVC*>(pageView(QVMainModule::Market));
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(market->currentType(), 1);
    ASSERT_NE(market->marketPage(1), nullptr);
    // 1010 is the list that a Hong Kong industry board opens; the search picks in the main
    // window's key tests expect the same number.
    EXPECT_EQ(market->marketPage(1)->currentListType(), 1010);
}

TEST_F(HotPanelJumps, AnIndexDoubleClickedOnADashboardOpensItsStockPage)
{
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    window->setUpMainWindow();
    window->swithToModule(qv::kModuleMarket, std::nullopt);
    auto* market = qobject_cast<QVMarketVC*>(pageView(QVMainModule::Market));
    ASSERT_NE(market, nullptr);
    // Tab 1 is the Hong Kong page and tab 3 the A-share page; each gets an index of its own
    // market.
    for (int tab : {1, 3}) {
        QVMarketHomePage* page = market->marketPage(tab);
        ASSERT_NE(page, nullptr) << tab;
        QVHotMarketTimeChartVC* index = page->hotVc()->timeChartVC();
        const QString code = tab == 1 ? QStringLiteral("HSI.HK") : QStringLiteral("000001.SH");
        // The item is set by hand, so the test needs no quote answer before the double click,
        // which is then reported by calling the handler directly.
        index->timeChart()->setStockItem(QVStockItem::itemWithCode(code, QStringLiteral("I"), tab == 1 ? QStringLiteral("10001") : QStringLiteral("30001")));
        index->klineTimeChartSwitchViewDidDoubleClick(index->timeChart());
        EXPECT_EQ(window->currentTabType(), qv::kModuleStock) << tab;
        auto* detail = qobject_cast<QVStockModuleView*>(pageView(QVMainModule::StockDetail));
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->stockItem().securityCode(), code);
        // Back to the market module, so that the next round's check of the stock tab proves a new
        // switch and not the one left from this round.
        window->swithToModule(qv::kModuleMarket, std::nullopt);
    }
}
