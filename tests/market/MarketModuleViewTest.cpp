// The market module's lists: the market and list tabs, the margin list's first category, a board
// list's constituents and the way back, and the tick that reaches an empty list.
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "market/QVBaseMarketListVC.h"
#include "market/QVMarketModuleView.h"
#include "market/model/QVTableViewColumnsManager.h"
#include "tests/market/model/MarketListTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace marketlisttest;

TEST(MarketModuleView, TabsBoardsAndTheWayBack)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    setHkLevel("LV2");
    QVMarketModuleView view;
    view.resize(1000, 600);
    QVBaseMarketListVC* list = view.currentList();
    std::vector<Sent> sent;
    capture(list->listModel(), &sent);
    EXPECT_EQ(list->stockListType(), 1001);
    EXPECT_EQ(view.listTabs()->count(), QVMarketModuleView::listTabsOfMarket(1).size());

    // The US tab: the US lists; the A-share tab: the A-share lists.
    view.marketTabs()->setCurrentIndex(1);
    EXPECT_EQ(list->stockListType(), 2001);
    EXPECT_EQ(view.listTabs()->tabData(0).toString(), QStringLiteral("2001"));
    view.marketTabs()->setCurrentIndex(2);
    EXPECT_EQ(list->stockListType(), 3001);
    EXPECT_EQ(view.marketType(), QStringLiteral("3"));

    // The Hong Kong margin list opens on margin and short selling (category "0").
    view.selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1008"), QVariant());
    EXPECT_EQ(list->stockListType(), 1008);
    EXPECT_EQ(list->listModel().columnsManager().columnsType(), 7u);
    EXPECT_EQ(list->listModel().sortKey(), QStringLiteral("marginFinance"));

    // Industries: a double-clicked board opens its constituents, Esc goes back.
    view.selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1010"), QVariant());
    ASSERT_EQ(list->stockListType(), 1010);
    EXPECT_FALSE(list->listModel().isSecondList());
    sent.clear();
    view.jumpToSecondList(QVStockItem::itemWithCode(QStringLiteral("BK1001"), QStringLiteral("Banks"), QStringLiteral("10006")));
    EXPECT_TRUE(list->listModel().isSecondList());
    EXPECT_EQ(list->listModel().columnsManager().columnsType(), 3u);
    const auto requests = ofType(sent, 10103);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(as<HqPublicQueryListRequest>(requests.front()).issuercode(), "BK1001");
    EXPECT_EQ(view.listTabs()->tabText(view.listTabs()->currentIndex()), QStringLiteral("Banks"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&view, &esc);
    EXPECT_TRUE(esc.isAccepted());
    EXPECT_FALSE(list->listModel().isSecondList());
    EXPECT_EQ(list->listModel().columnsManager().columnsType(), 2u);
    EXPECT_EQ(ofType(sent, 10103).size(), 2u);
    EXPECT_NE(view.listTabs()->tabText(view.listTabs()->currentIndex()), QStringLiteral("Banks"));

    // An empty list takes the tick whatever the time.
    list->listModel().dataArrM().clear();
    EXPECT_TRUE(view.shouldRefreshCurrentList());
}
