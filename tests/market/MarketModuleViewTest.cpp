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
#include <QToolButton>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

void captureAll(QVMarketModuleView& view, std::vector<Sent>* sent)
{
    view.setRequestSender([sent](int connection, int type, const google::protobuf::Message& m, const QString& id) {
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent->push_back({connection, type, copy, id});
    });
}

} // namespace

TEST(MarketModuleView, TabsBoardsAndTheWayBack)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    setHkLevel("LV2");
    QVMarketModuleView view;
    view.resize(1000, 600);
    std::vector<Sent> sent;
    captureAll(view, &sent);
    EXPECT_EQ(view.currentList()->stockListType(), 1001);
    EXPECT_STREQ(view.currentList()->metaObject()->className(), "QVSubHKStockVC");
    EXPECT_EQ(view.listTabs()->count(), QVMarketModuleView::listTabsOfMarket(1).size());

    // The watchlist tab comes first; then Hong Kong (the page's first list), US and A shares.
    EXPECT_EQ(view.marketTabs()->tabText(0), QString::fromUtf8("自选"));
    EXPECT_EQ(view.marketTabs()->currentIndex(), 1);
    // The US tab: the US lists; the A-share tab: the A-share lists, each on its page class.
    view.marketTabs()->setCurrentIndex(2);
    EXPECT_EQ(view.currentList()->stockListType(), 2001);
    EXPECT_STREQ(view.currentList()->metaObject()->className(), "QVSubUSStockVC");
    EXPECT_EQ(view.listTabs()->tabData(0).toString(), QStringLiteral("2001"));
    view.marketTabs()->setCurrentIndex(3);
    EXPECT_EQ(view.currentList()->stockListType(), 3001);
    EXPECT_EQ(view.marketType(), QStringLiteral("3"));

    // The Hong Kong margin list opens on margin and short selling (category "0").
    view.selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1008"), QVariant());
    QVBaseMarketListVC* list = view.currentList();
    EXPECT_STREQ(list->metaObject()->className(), "QVFinancingStocksVc");
    EXPECT_EQ(list->stockListType(), 1008);
    EXPECT_EQ(list->listModel().columnsManager().columnsType(), 7u);
    EXPECT_EQ(list->listModel().sortKey(), QStringLiteral("marginFinance"));
    EXPECT_TRUE(view.choiceButton()->isVisibleTo(&view));

    // Industries: a double-clicked board opens its constituents, Esc goes back.
    view.selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1010"), QVariant());
    list = view.currentList();
    ASSERT_EQ(list->stockListType(), 1010);
    EXPECT_FALSE(view.choiceButton()->isVisibleTo(&view));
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

    // Each sector tab keeps its own board: concepts, then industries again shows the industry
    // list where it was left (the first level after Esc), the concept's constituents kept.
    view.selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1011"), QVariant());
    view.jumpToSecondList(QVStockItem::itemWithCode(QStringLiteral("BK2002"), QStringLiteral("AI"), QStringLiteral("10007")));
    view.selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1010"), QVariant());
    EXPECT_FALSE(view.currentList()->listModel().isSecondList());
    sent.clear();
    view.selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1011"), QVariant());
    EXPECT_TRUE(view.currentList()->listModel().isSecondList());
    ASSERT_FALSE(ofType(sent, 10103).empty());
    EXPECT_EQ(as<HqPublicQueryListRequest>(ofType(sent, 10103).back()).issuercode(), "BK2002");
    EXPECT_EQ(view.listTabs()->tabText(view.listTabs()->currentIndex()), QStringLiteral("AI"));

    // An empty list takes the tick whatever the time.
    view.currentList()->listModel().dataArrM().clear();
    EXPECT_TRUE(view.shouldRefreshCurrentList());
}
