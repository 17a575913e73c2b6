// The stock page's warrants tab hands "更多筛选..." to the shell's hook, which opens the strategy
// module's warrant screener on the tab's underlying with the tab's five type states.
#include "analysis/warrant/QVWarrantStrategy.h"
#include "analysis/warrant/QVWarrantStrategyMenuTopView.h"
#include "app/QVDialogServices.h"
#include "quote/model/StockDetailServices.h"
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
