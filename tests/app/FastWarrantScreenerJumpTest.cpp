// The stock page's warrants tab hands "更多筛选..." to the shell's hook, which opens the strategy
// module's warrant screener on the tab's underlying with the tab's five type states.
#include "analysis/warrant/QVWarrantStrategy.h"
#include "analysis/warrant/QVWarrantStrategyMenuTopView.h"
#include "analysis/warrant/QVWarrantStrategyTableVC.h"
#include "proto/screener.pb.h"
#include "app/QVDialogServices.h"
#include "models/quote/StockDetailServices.h"
#include "strategy/centre/QVStrategyVC.h"
#include "tests/app/MainWindowTestSupport.h"

using FastWarrantScreenerJump = mainwindowtest::MainWindowFixture;

TEST_F(FastWarrantScreenerJump, TheHookOpensTheScreenerOnTheUnderlyingWithTheTypes)
{
    qv::installDialogServices([this] { return window.get(); }, nullptr);
    window->setUpMainWindow();
    const auto& open = qv::StockDetailServices::current().openWarrantScreener;
    ASSERT_TRUE(open) << "the shell installs the hook";

    const QVStockItem hsbc = QVStockItem::itemWithCode(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000"));
    open(hsbc, {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")});
    ASSERT_EQ(window->currentTabType(), 2);
    auto* strategy = qobject_cast<QVStrategyVC*>(pageView(QVMainModule::Strategy));
    ASSERT_TRUE(strategy);
    EXPECT_EQ(strategy->currentTabType(), 0);
    auto* screener = strategy->warrantStrategyVc();
    ASSERT_TRUE(screener);
    EXPECT_EQ(screener->stockModel().securityCode(), u"00005.HK");
    EXPECT_EQ(screener->menuTopView()->selectedTypes(), (QStringList{"1", "3"}));

    // Without an underlying yet, the screener keeps its own and takes the types.
    window->swithToModule(1, hsbc);
    open(QVStockItem(), {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1")});
    ASSERT_EQ(window->currentTabType(), 2);
    EXPECT_EQ(strategy->currentTabType(), 0);
    EXPECT_EQ(screener->stockModel().securityCode(), u"00005.HK");
    EXPECT_EQ(screener->menuTopView()->selectedTypes(), (QStringList{"4", "5"}));
    qv::StockDetailServices::resetForTesting();
}

TEST_F(FastWarrantScreenerJump, MoreConditionsAndRankingsReachTheScreenerWithTheirSectionsAndOrder)
{
    window->setUpMainWindow();
    // The CBBC page's more conditions: the underlying, its result table's conditions and the
    // bear flag travel to the screener.
    HqPickerConditionVo range;
    range.set_key("callPrice");
    range.set_minval("18000");
    range.set_maxval("19000");
    const QVariantList sections{QVariantList{QByteArray::fromStdString(range.SerializeAsString())}};
    const QVStockItem hsi = QVStockItem::itemWithCode(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001"));
    window->jumpToModule(2, {{QStringLiteral("kStrategyTypeKey"), 0},
                             {QStringLiteral("kStrategyDetailInfoKey"), QVariant::fromValue(hsi)},
                             {QStringLiteral("sectionArray"), sections},
                             {QStringLiteral("isBear"), true}});
    ASSERT_EQ(window->currentTabType(), 2);
    auto* strategy = qobject_cast<QVStrategyVC*>(pageView(QVMainModule::Strategy));
    ASSERT_TRUE(strategy);
    EXPECT_EQ(strategy->currentTabType(), 0);
    QVWarrantStrategy* screener = strategy->warrantStrategyVc();
    EXPECT_EQ(screener->stockModel().securityCode(), u"HSI.HK");
    EXPECT_EQ(screener->menuTopView()->selectedTypes(), QStringList{"4"}) << "bear contracts only";

    // A warrant ranking list (code 6001, put warrants) sorts the screener's list by change.
    window->_jumpToMarketListZdfOrder(6001);
    EXPECT_EQ(strategy->lastWarrantTypeFlags(), (QStringList{"0", "1", "0", "0"}));
    EXPECT_EQ(screener->warrantTableVC()->model().sortKey(), u"highAndLowLimited");
}
