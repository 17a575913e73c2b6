// The Hong Kong and A-share market pages: their bars by quote level and permission, the list
// pages behind the types, menus, grids, second levels and the way back, the places they report
// and the 3-second tick in and out of trading hours.
#include "core/config/QVClientConfig.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "market/home/QVHKMarket.h"
#include "market/home/QVHSMarket.h"
#include "market/home/QVUSMarket.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "tests/chart/model/ChartTestSupport.h"
#include "tests/market/model/MarketListTestSupport.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

// Runs whole market pages without a server: a recording sender takes the requests, rows are put in
// by hand where needed, and the tests compare tabs, titles, the current list and the saved places.
// A page moves by list type, reached from outside, by a tab click, a menu entry or a board chosen
// in the grid, and a board opens the second level of the list under its type. The quote level, the
// A-share permission and the client configuration are shared by the whole process. They must be
// set before a page reads them, and a page already built hears of new rights through a
// notification.
struct Places : QVMarketPageSaveDelegate {
    QStringList places;
    void saveDataWithMarketTypeSecondItem(int market, const QString& subType, const QVariant& item) override
    {
        // A place is written as market/type/code. Without a usable item the code is "-", so the
        // Hong Kong ETF list gives "1/1004/-" and a board in it "1/1010/BK1001".
        const QString code = item.canConvert<QVStockItem>() && item.isValid() ? item.value<QVStockItem>().securityCode()
                                                                               : QStringLiteral("-");
        places << QStringLiteral("%1/%2/%3").arg(market).arg(subType, code);
    }
};

template <class Page>
void captureRequests(Page& page, std::vector<Sent>* sent)
{
    page.setRequestSender([sent](int connection, int type, const google::protobuf::Message& m, const QString& id) {
        // The message is only borrowed for the call. New makes an empty one of the same concrete
        // type and CopyFrom fills it, so a test can still read the request later.
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent->push_back({connection, type, copy, id});
    });
}

QVStockItem homeBoard(const char* code, const char* name, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(dataType));
}

// Stands for a choice in the board grid, which arrives as a shared model. An empty code means the
// top entry for all boards, and the data type then still tells which kind of board is meant.
std::shared_ptr<QVStockModel> gridItem(const QString& code, const QString& name, const QString& dataType)
{
    auto m = std::make_shared<QVStockModel>();
    m->setSecurityCode(code);
    m->setName(name);
    m->setDataType(dataType);
    return m;
}

// The type must be in the bar: positionOfType gives -1 for one that is not, and at() needs a valid
// index.
QString titleAt(const QVMarketHomePage& page, qint64 type)
{
    return page.marketTabView()->btnViews().at(page.positionOfType(type))->title();
}

// Carries only a mask and no rights. The quote level or permission has to be changed first,
// because the page reads the new state when this arrives.
void postPagePermission(int mask)
{
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, mask}});
}

// Codes count up from BK2000 and names from B0, so BK2001 is the board called B1. The lists of
// different markets get the same codes and differ in their data type.
QJsonArray blockList(int n, const char* dataType)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out.append(QJsonObject{{QStringLiteral("securityCode"), QStringLiteral("BK%1").arg(2000 + i)},
                               {QStringLiteral("industryName"), QStringLiteral("B%1").arg(i)},
                               {QStringLiteral("cnSpellAbbr"), QStringLiteral("b")},
                               {QStringLiteral("dataType"), QString::fromLatin1(dataType)}});
    return out;
}

// Each test starts with real-time Hong Kong quotes and A-share permission, which gives the Hong
// Kong bar all twelve types. The rights live in the shared user, so they are set back afterwards
// even when a test took them away. The board lists in the client configuration are not reset here;
// a test that opens a grid sets its own first.
class MarketHomePages : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        setHkLevel("LV2");
        UserModel::currentUser().marketPermission().ASharePermission = true;
    }
    void TearDown() override
    {
        setHkLevel("LV2");
        UserModel::currentUser().marketPermission().ASharePermission = false;
    }
};

} // namespace

// Covers the two ways a type can vanish under the user, which end differently: losing real-time
// quotes sends the page back to the dashboard, losing A-share quotes leaves the AH page open
// without a tab.
TEST_F(MarketHomePages, HongKongBarsByQuoteLevelAndPermission)
{
    // Twelve, eleven (no AH) or six types.
    EXPECT_EQ(QVHKMarket::menuTypesFor(true, true).size(), 12);
    EXPECT_FALSE(QVHKMarket::menuTypesFor(true, false).contains(1006));
    EXPECT_EQ(QVHKMarket::menuTypesFor(true, false).size(), 11);
    // The arguments are real-time quotes and A-share permission. Without real-time quotes the bar
    // has these six types even though the permission is there.
    EXPECT_EQ(QVHKMarket::menuTypesFor(false, true), (QList<qint64>{1000, 1001, 1002, 1003, 1005, 1008}));

    QVHKMarket page;
    page.resize(1000, 600);
    Places places;
    page.setSaveDataDelegate(&places);
    std::vector<Sent> sent;
    captureRequests(page, &sent);
    // Type 1000 is the dashboard. It has no list, so code that uses currentList must expect null
    // there.
    EXPECT_EQ(page.currentListType(), 1000);
    EXPECT_EQ(page.currentList(), nullptr) << "the dashboard's place until it exists";

    // A real-time user on the ETF list who falls back to basic market prices: six types, the
    // dashboard's place.
    page.selectTableWithListType(1004, std::nullopt);
    ASSERT_EQ(page.currentListType(), 1004);
    EXPECT_EQ(page.currentList(), page.hkStockVc());
    EXPECT_EQ(places.places.last(), "1/1004/-");
    // The level changes first, the notification follows. Type 1004 is not among the six that
    // remain, so the page cannot stay on it.
    setHkLevel("BMP");
    postPagePermission(1);
    EXPECT_EQ(page.menuTypes().size(), 6);
    EXPECT_EQ(page.currentListType(), 1000);
    EXPECT_EQ(page.marketTabView()->selectedIndex(), 0);

    // A real-time user on AH who loses A-share quotes: no AH tab, nothing selected, AH kept.
    setHkLevel("LV2");
    // The permission from SetUp still holds, so the return to LV2 brings the AH tab 1006 back as
    // well.
    postPagePermission(1);
    page.selectTableWithListType(1006, std::nullopt);
    ASSERT_EQ(page.currentListType(), 1006);
    // Kept to show that the very same widget stays open, not a new one of the same type.
    QWidget* ahPage = page.currentPageView();
    // The current type leaves the bar here too, but the page keeps it: position and selected index
    // are both -1 while the type is still 1006.
    UserModel::currentUser().marketPermission().ASharePermission = false;
    postPagePermission(1);
    EXPECT_EQ(page.positionOfType(1006), -1);
    EXPECT_EQ(page.marketTabView()->selectedIndex(), -1);
    EXPECT_EQ(page.currentListType(), 1006);
    EXPECT_EQ(page.currentPageView(), ahPage);
    // A mask without the Hong Kong or US flags changes nothing.
    QVMarketTabView* bar = page.marketTabView();
    for (int mask : {4, 8, 16, 256})
        postPagePermission(mask);
    EXPECT_EQ(page.marketTabView(), bar);
    // A type not in the bar is ignored from outside.
    page.selectTableWithListType(1006, std::nullopt);
    // 1006 has lost its tab and 2001 never had one on this page, so both calls leave the current
    // type alone.
    page.selectTableWithListType(2001, std::nullopt);
    EXPECT_EQ(page.currentListType(), 1006);
}

// Walks one page through its lists in a row, so each step starts from the state the step before
// left: the open type, the remembered menu entry and the board held by the section list.
TEST_F(MarketHomePages, HongKongListsMenusAndBoards)
{
    // Set before the page is built. The index menu puts its entry for all indices first, so the
    // one index configured here is entry 1.
    QVClientConfig::shareClientConfig().setIndexInfo(QJsonObject{
        {QStringLiteral("HKIndexList"),
         QJsonArray{QJsonObject{{QStringLiteral("code"), QStringLiteral("HSI.IDX")}, {QStringLiteral("name"), QStringLiteral("HSI")},
                                {QStringLiteral("dataType"), QStringLiteral("10001")}}}}},
        false);
    QVHKMarket page;
    // The menus are filled without being put on screen; the test reads their actions directly.
    page.setMenusShown(false);
    page.resize(1000, 600);
    Places places;
    page.setSaveDataDelegate(&places);
    std::vector<Sent> sent;
    captureRequests(page, &sent);

    // Switching within the stock lists keeps the one view and changes its type.
    page.selectTableWithListType(1002, std::nullopt);
    QWidget* stocks = page.currentPageView();
    // The stock types share one widget, so the type has to be read from the list. Comparing
    // widgets would not show the change from 1002 to 1005.
    page.selectTableWithListType(1005, std::nullopt);
    EXPECT_EQ(page.currentPageView(), stocks);
    EXPECT_EQ(page.currentList()->stockListType(), 1005);

    // The financing menu: the kind's name on its tab, sub-type 1008 without an item.
    page.finacingItemClick(1);
    ASSERT_EQ(page.currentListType(), 1008);
    EXPECT_STREQ(page.currentList()->metaObject()->className(), "QVFinancingStocksVc");
    EXPECT_EQ(titleAt(page, 1008), QString::fromUtf8("仅可融资股票"));
    // The chosen kind is not part of the saved place: it shows in the tab's title and is held by
    // the list below.
    EXPECT_EQ(places.places.last(), "1/1008/-");
    // The kind is kept as an item whose code is the number of the menu entry, here "1".
    EXPECT_EQ(page.financingStocksVc()->selectItem()->stockModel()->securityCode(), QStringLiteral("1"));
    // The menus mark the remembered entry.
    page.marketTabView()->btnViews().at(page.positionOfType(1008))->setIsExpand(true);
    page.marketTabViewClickExpandBtnWithBtnView(page.marketTabView(),
                                                page.marketTabView()->btnViews().at(page.positionOfType(1008)));
    // Three kinds, with the mark on entry 1, the one chosen above.
    ASSERT_EQ(page.finaListMenu()->actions().size(), 3);
    EXPECT_TRUE(page.finaListMenu()->actions().at(1)->isChecked());

    // The index menu from another type: the index list with the index, saved with it.
    page.indexListClick(1);
    ASSERT_EQ(page.currentListType(), 1009);
    EXPECT_EQ(titleAt(page, 1009), QStringLiteral("HSI"));
    EXPECT_EQ(places.places.last(), "1/1009/HSI.IDX");
    // The same entry again does nothing; "全部指数" goes back to the list of indices.
    const size_t before = sent.size();
    page.indexListClick(1);
    EXPECT_EQ(sent.size(), before);
    // Entry 0 leaves the constituents of the index and returns the same type to its first level.
    page.indexListClick(0);
    EXPECT_FALSE(page.currentList()->listModel().isSecondList());
    EXPECT_EQ(titleAt(page, 1009), QString::fromUtf8("全部指数"));

    // Grid choices: "10006" opens under 1010, anything else under 1011; a nameless one is named.
    sent.clear();
    page.showViewDidSelectItem(nullptr, gridItem(QStringLiteral("BK1001"), QStringLiteral("Banks"), QStringLiteral("10006")));
    ASSERT_EQ(page.currentListType(), 1010);
    QVBaseMarketListVC* sections = page.currentList();
    EXPECT_TRUE(sections->listModel().isSecondList());
    // The second level has its own column set, type 3, so opening a board also changes the
    // columns.
    EXPECT_EQ(sections->listModel().columnsManager().columnsType(), 3u);
    EXPECT_EQ(titleAt(page, 1010), QStringLiteral("Banks"));
    EXPECT_EQ(places.places.last(), "1/1010/BK1001");
    const auto lists = ofType(sent, 10103);
    ASSERT_FALSE(lists.empty());
    // Changing the type and opening the board may each send one request. The last must carry the
    // board's code, since its reply is the one that should stay on screen.
    EXPECT_LE(lists.size(), 2u) << "a board opened from the grid is asked for once per step";
    EXPECT_EQ(as<HqPublicQueryListRequest>(lists.back()).issuercode(), "BK1001");
    // The type follows from the data type alone, and with an empty name the tab falls back to its
    // default title.
    page.showViewDidSelectItem(nullptr, gridItem(QStringLiteral("BK2002"), QString(), QStringLiteral("10007")));
    ASSERT_EQ(page.currentListType(), 1011);
    EXPECT_EQ(titleAt(page, 1011), QString::fromUtf8("概念"));
    EXPECT_EQ(page.currentPageView(), sections) << "the section lists share one view";

    // Back from a board's constituents: default title, first level, nothing saved.
    page.selectTableWithListType(1010, std::nullopt);
    // The type is selected first and the board opened on top of it, which sets up the second level
    // that the way back leaves.
    page.jumpToSecondListWithType(1010, homeBoard("BK1001", "Banks", "10006"));
    // Counted after the board was opened, so the comparison below sees only what going back saves.
    const int saved = int(places.places.size());
    sent.clear();
    page.escBackClickEventWithSecondIdx(1010);
    EXPECT_FALSE(sections->listModel().isSecondList());
    EXPECT_EQ(titleAt(page, 1010), QString::fromUtf8("行业"));
    EXPECT_EQ(places.places.size(), saved);
    ASSERT_FALSE(ofType(sent, 10103).empty());
    // An empty issuer code means the list of boards is asked for again, not the constituents of
    // one.
    EXPECT_EQ(as<HqPublicQueryListRequest>(ofType(sent, 10103).back()).issuercode(), "");
    // 1005 is a stock list and has no board to leave; the call must not save a place either.
    page.escBackClickEventWithSecondIdx(1005);
    EXPECT_EQ(places.places.size(), saved);

    // The grid's top entry "全部" shows all boards under the default title.
    page.jumpToSecondListWithType(1010, homeBoard("BK1001", "Banks", "10006"));
    // With an empty code there is no board to open, so the list that was showing Banks returns to
    // its first level.
    page.showViewDidSelectItem(nullptr, gridItem(QString(), QString(), QStringLiteral("10006")));
    EXPECT_FALSE(sections->listModel().isSecondList());
    EXPECT_EQ(titleAt(page, 1010), QString::fromUtf8("行业"));

    // A saved place with the board the list holds relabels and selects but does not reopen it.
    page.jumpToSecondListWithType(1011, homeBoard("BK2002", "AI", "10007"));
    page.selectTableWithListType(1005, std::nullopt);
    // Coming back from another type with the board the list still holds. What this call sends is
    // cleared, because only the repeated call below is checked for silence.
    page.selectTableWithListType(1011, homeBoard("BK2002", "AI", "10007"));
    sent.clear();
    page.selectTableWithListType(1011, homeBoard("BK2002", "AI", "10007"));
    EXPECT_TRUE(ofType(sent, 10103).empty());
    EXPECT_EQ(page.currentListType(), 1011);

    // A double click on a constituent without a block opens nothing but marks the list.
    page.tableViewDoubleClickEventWithVc(page.currentList(),
                                         QVBaseMarketListModel::convertStockItemToBlinkModel(homeBoard("00700.HK", "T", "10000")), true);
    EXPECT_TRUE(page.currentList()->listModel().isSecondList());
    QVStockItem opened;
    // Set only now, so the double click above had no receiver. The same event sent again has to
    // deliver the stock's code.
    page.setJumpToStockBlock([&](const QVStockItem& s) { opened = s; });
    page.tableViewDoubleClickEventWithVc(page.currentList(),
                                         QVBaseMarketListModel::convertStockItemToBlinkModel(homeBoard("00700.HK", "T", "10000")), true);
    EXPECT_EQ(opened.securityCode(), QStringLiteral("00700.HK"));
}

// Checks size and place of the grid window for one long list: a fixed column width, a limit on the
// rows in a column, and a gap to both sides of the screen.
TEST_F(MarketHomePages, HongKongGridPlacement)
{
    // The page reads its boards from the shared configuration, so this is set before the grid is
    // opened. 30 boards are more than one column of 21 can hold.
    QJsonObject boardsDic{{QStringLiteral("HKIndustryBlockList"), blockList(30, "10006")},
                          {QStringLiteral("HKConceptBlockList"), blockList(5, "10007")}};
    QVClientConfig::shareClientConfig().setMarketBoardDic(boardsDic, false);
    QWidget host;
    host.resize(1000, 600);
    // The page belongs to the host widget and is deleted with it.
    auto* page = new QVHKMarket(&host);
    page->resize(1000, 600);
    host.show();
    page->selectTableWithListType(1010, std::nullopt);
    QVMarketTabViewBtnView* button = page->marketTabView()->btnViews().at(page->positionOfType(1010));
    button->setIsExpand(true);
    page->marketTabViewClickExpandBtnWithBtnView(page->marketTabView(), button);
    ASSERT_TRUE(page->popWindow());
    ASSERT_TRUE(page->showView());
    // 30 industries by 21 rows: 2 columns of 158, (21 + 1) x 24 high, under the button.
    EXPECT_EQ(page->popWindow()->size(), QSize(2 * 158, 22 * 24));
    EXPECT_EQ(page->showViewType(), 3);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Five pixels stay free on each side. QRect's right() is the last pixel inside, hence the + 1
    // on both sides of the second comparison.
    EXPECT_GE(page->popWindow()->x(), screen.left() + 5);
    EXPECT_LE(page->popWindow()->geometry().right() + 1, screen.right() + 1 - 5);
    EXPECT_EQ(page->popWindow()->y(), button->mapToGlobal(QPoint(0, button->height())).y());
    // Closing folds the arrow.
    page->popWindow()->popDownWindow();
    // The arrow was expanded by hand above, so the window's closing is what folds it.
    EXPECT_FALSE(button->isExpand());
}

// Runs the three pages through one table, each case with its own configuration, host and page, so
// that no grid from an earlier case can be reused.
TEST_F(MarketHomePages, BoardGridWindowsAreNoTallerThanTheirBoards)
{
    // A list that fills a column keeps the full window; a shorter one gets a window as tall as
    // its top band and its boards, with every board inside it.
    struct Case {
        int page; // 1 Hong Kong, 2 US, 3 A-share
        qint64 type;
        const char* key;
        const char* dataType;
        int boards;
        // The expected size. Row heights are written as multiples of 24 with one extra for the top
        // band, so 7 * 24 means six rows of boards.
        QSize window;
    };
    // Hong Kong and US grids fill columns 158 wide from top to bottom: 40 US boards at 18 to a
    // column need 3, and the height is 18 + 1 rows. The A-share grids are 780 wide with six boards
    // to a row: 50 boards take 9 rows, so 10 * 24. For 300 boards it would be 51 * 24 = 1224,
    // which is cut to 368 for industries and 568 for concepts.
    const Case cases[] = {
        {1, 1010, "HKIndustryBlockList", "10006", 6, {158, 7 * 24}},
        {1, 1010, "HKIndustryBlockList", "10006", 21, {158, 22 * 24}},
        {1, 1010, "HKIndustryBlockList", "10006", 30, {2 * 158, 22 * 24}},
        {1, 1011, "HKConceptBlockList", "10007", 5, {158, 6 * 24}},
        {2, 2012, "USIndustryBlockList", "20006", 6, {158, 7 * 24}},
        {2, 2013, "USConceptBlockList", "20007", 40, {3 * 158, 19 * 24}},
        {3, 3008, "HSIndustryBlockList", "30006", 6, {780, 2 * 24}},
        {3, 3008, "HSIndustryBlockList", "30006", 50, {780, 10 * 24}},
        {3, 3008, "HSIndustryBlockList", "30006", 300, {780, 368}},
        {3, 3009, "HSConceptBlockList", "30007", 8, {780, 3 * 24}},
        {3, 3009, "HSConceptBlockList", "30007", 300, {780, 568}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " with " << c.boards);
        // Replaced before the page is built, with just the one list this case looks at.
        QVClientConfig::shareClientConfig().setMarketBoardDic(
            QJsonObject{{QString::fromLatin1(c.key), blockList(c.boards, c.dataType)}}, false);
        QWidget host;
        host.resize(1400, 600);
        // The casts give the three branches one common type, which the conditional operator needs.
        QVMarketHomePage* page = c.page == 1   ? static_cast<QVMarketHomePage*>(new QVHKMarket(&host))
                                 : c.page == 2 ? static_cast<QVMarketHomePage*>(new QVUSMarket(&host))
                                               : static_cast<QVMarketHomePage*>(new QVHSMarket(&host));
        page->resize(1400, 600);
        host.show();
        QVMarketTabViewBtnView* button = page->marketTabView()->btnViews().at(page->positionOfType(c.type));
        button->setIsExpand(true);
        page->marketTabViewClickExpandBtnWithBtnView(page->marketTabView(), button);
        ASSERT_TRUE(page->popWindow());
        ASSERT_TRUE(page->showView());
        EXPECT_EQ(page->popWindow()->size(), c.window);
        // Its top edge on the button's bottom edge.
        EXPECT_EQ(page->popWindow()->y(), button->mapToGlobal(QPoint(0, button->height())).y());
        ASSERT_EQ(page->showView()->nameBtnArrM().size(), c.boards);
        // A scrolling grid may have boards outside the visible part, so only its page height is
        // checked. Without scrolling each button has to lie inside the view.
        if (QVScrollView* scroll = page->showView()->scrollView()) {
            // No band of empty page below the last row.
            ASSERT_TRUE(scroll->documentView());
            EXPECT_GE(scroll->documentView()->height(), c.window.height());
        } else {
            for (QVButton* b : page->showView()->nameBtnArrM())
                ASSERT_TRUE(page->showView()->rect().contains(b->geometry())) << b->title().toStdString();
        }
        // Closed while its page still exists; the host deletes the page at the end of each round.
        page->popWindow()->popDownWindow();
    }
}

// Follows the A-share page from the stock lists through both board grids to a board and back. As
// the steps build on each other, a new step has to leave the page on the type the next one
// expects.
TEST_F(MarketHomePages, AShareListsGridsAndTheWayBack)
{
    QJsonObject boardsDic{{QStringLiteral("HSIndustryBlockList"), blockList(50, "30006")},
                          {QStringLiteral("HSConceptBlockList"), blockList(8, "30007")}};
    QVClientConfig::shareClientConfig().setMarketBoardDic(boardsDic, false);
    QWidget host;
    host.resize(1000, 600);
    auto* page = new QVHSMarket(&host);
    page->resize(1000, 600);
    host.show();
    Places places;
    page->setSaveDataDelegate(&places);
    std::vector<Sent> sent;
    captureRequests(*page, &sent);
    EXPECT_EQ(page->menuTypes(), QVHSMarket::menuTypesList());
    EXPECT_EQ(page->currentListType(), 3000);

    // A type outside the bar selects the dashboard's tab; the current tab again does nothing.
    page->selectTableWithListType(3002, std::nullopt);
    // 3004 has no tab on this page, and here that leads to the dashboard. The Hong Kong page in
    // the same case stays where it is.
    page->selectTableWithListType(3004, std::nullopt);
    EXPECT_EQ(page->currentListType(), 3000);
    page->selectTableWithListType(3002, std::nullopt);
    QWidget* stocks = page->currentPageView();
    // Calling the tab handler for the tab already open must not save the place a second time, so
    // the count is taken first.
    const int saved = int(places.places.size());
    page->marketTabViewDidSelectIndex(page->marketTabView(), page->positionOfType(3002));
    EXPECT_EQ(places.places.size(), saved);
    // 3002 to 3005 keeps the stock list's view.
    page->selectTableWithListType(3005, std::nullopt);
    EXPECT_EQ(page->currentPageView(), stocks);
    EXPECT_EQ(page->currentList()->stockListType(), 3005);
    EXPECT_EQ(places.places.last(), "3/3005/-");

    // The grids: 780 wide, as tall as their rows (here 9 and 2 rows of six under the top band),
    // at most 368 for industries and 568 for concepts.
    const auto open = [&](qint64 type) {
        // Does what a click on the tab's arrow leads to, and hands back the button so that its
        // place and its folded state can be checked.
        QVMarketTabViewBtnView* button = page->marketTabView()->btnViews().at(page->positionOfType(type));
        button->setIsExpand(true);
        page->marketTabViewClickExpandBtnWithBtnView(page->marketTabView(), button);
        return button;
    };
    QVMarketTabViewBtnView* industry = open(3008);
    ASSERT_TRUE(page->popWindow());
    EXPECT_EQ(page->popWindow()->size(), QSize(780, 10 * 24));
    const QRect anchor(industry->mapToGlobal(QPoint(0, 0)), industry->size());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window starts at the button's left edge, but not left of 0, unless 700 pixels do not fit
    // to the right of the button; then it starts 700 left of it. On a screen 1920 wide, a button
    // from 100 to 180 gives 100, one from 1300 to 1380 gives 600.
    const int expectedX = anchor.right() + 1 + 700 > screen.width() ? anchor.left() - 700 : std::max(0, anchor.left());
    EXPECT_EQ(page->popWindow()->x(), expectedX);
    EXPECT_EQ(page->showView()->nameBtnArrM().size(), 50);
    page->popWindow()->popDownWindow();
    EXPECT_FALSE(industry->isExpand());
    open(3009);
    EXPECT_EQ(page->popWindow()->size(), QSize(780, 3 * 24));
    EXPECT_EQ(page->showViewType(), 6);

    // Grid choices: "30007" opens the concept's constituents, other data types nothing.
    page->showViewDidSelectItem(nullptr, gridItem(QStringLiteral("BK9"), QStringLiteral("X"), QStringLiteral("10006")));
    EXPECT_EQ(page->currentListType(), 3005);
    EXPECT_FALSE(page->popWindow()->isOpen());
    open(3009);
    // Cleared after the grid is open, so the single request counted below comes from the choice
    // itself.
    sent.clear();
    page->showViewDidSelectItem(nullptr, gridItem(QStringLiteral("BK2001"), QStringLiteral("B1"), QStringLiteral("30007")));
    ASSERT_EQ(page->currentListType(), 3009);
    QVBaseMarketListVC* sections = page->currentList();
    EXPECT_TRUE(sections->listModel().isSecondList());
    EXPECT_EQ(titleAt(*page, 3009), QStringLiteral("B1"));
    EXPECT_EQ(places.places.last(), "3/3009/BK2001");
    ASSERT_EQ(ofType(sent, 10103).size(), 1u) << "one request for the board";
    EXPECT_EQ(as<HqPublicQueryListRequest>(ofType(sent, 10103).back()).issuercode(), "BK2001");
    // 3009 to 3008 keeps the section list's view.
    page->selectTableWithListType(3008, std::nullopt);
    // Industries and concepts share one widget, so sections stays the right pointer for both types
    // below.
    EXPECT_EQ(page->currentPageView(), sections);
    page->selectTableWithListType(3009, std::nullopt);
    // The board opened under 3009 is remembered while 3008 is showing, and is open again on
    // return.
    EXPECT_TRUE(sections->listModel().isSecondList());

    // Back: no kind item, no second item, the grid's selection an empty concept, nothing saved.
    const int before = int(places.places.size());
    page->escBackClickEventWithSecondIdx(3009);
    EXPECT_FALSE(sections->listModel().isSecondList());
    // The board has to be forgotten here as well; a remembered concept item would open the second
    // level again at the next visit.
    EXPECT_FALSE(page->sectionVC()->conceptItem());
    EXPECT_EQ(titleAt(*page, 3009), QString::fromUtf8("概念"));
    ASSERT_TRUE(page->showView());
    EXPECT_TRUE(page->showView()->selectedItem().securityCode().isEmpty());
    // The empty code stands for all boards, while the data type is kept so that the selection
    // still belongs to the concept grid.
    EXPECT_EQ(page->showView()->selectedItem().dataType(), QStringLiteral("30007"));
    EXPECT_EQ(places.places.size(), before);
    // The grid's "全部" relabels and stays on the first level.
    page->showViewDidSelectItem(nullptr, gridItem(QString(), QString(), QStringLiteral("30006")));
    EXPECT_EQ(page->currentListType(), 3008);
    EXPECT_EQ(titleAt(*page, 3008), QString::fromUtf8("行业"));
    EXPECT_FALSE(sections->listModel().isSecondList());
}

// A tick asks for data while the market trades, and also outside trading hours as long as the list
// has no rows.
TEST_F(MarketHomePages, TickReachesListsWhileEmptyOrTrading)
{
    using namespace charttest;
    QVHKMarket hk;
    QVHSMarket hs;
    // Both pages record into one vector. It is cleared before each tick, so what is in it
    // afterwards belongs to the page just ticked.
    std::vector<Sent> sent;
    captureRequests(hk, &sent);
    captureRequests(hs, &sent);
    hk.selectTableWithListType(1001, std::nullopt);
    hs.selectTableWithListType(3001, std::nullopt);
    // Puts three rows straight into the model. Hong Kong codes serve for the A-share list too,
    // because the tick test needs just a list that is not empty.
    const auto fill = [&](QVBaseMarketListVC* list) {
        list->listModel().dataArrM().clear();
        for (const QString& code : hkCodes(3))
            list->listModel().dataArrM().append(
                QVBaseMarketListModel::convertStockItemToBlinkModel(QVStockItem::itemWithCode(code, code, QStringLiteral("10000"))));
    };
    struct Case {
        const char* what;
        bool tradingDay;
        int hour;
        bool rows;
        bool expectRequests;
    };
    // The silent case is a closed market with rows in the list. An empty list still asks at 20:00
    // on a day without trading, so a list left without an answer gets its rows later.
    const Case cases[] = {
        {"closed, rows", false, 20, true, false},
        {"closed, empty", false, 20, false, true},
        {"trading, rows", true, 10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clock and trading days are set for each case before the tick, and both pages run under
        // the same settings.
        setClock(hongKong(), 2026, 12, 16, c.hour, 0);
        setTradingDays(c.tradingDay, false, c.tradingDay);
        for (QVMarketHomePage* page : {static_cast<QVMarketHomePage*>(&hk), static_cast<QVMarketHomePage*>(&hs)}) {
            if (c.rows)
                fill(page->currentList());
            else
                page->currentList()->listModel().dataArrM().clear();
            // Filling or emptying the rows comes first and the clearing last, so nothing but the
            // tick can leave a request behind.
            sent.clear();
            page->tick();
            EXPECT_EQ(!sent.empty(), c.expectRequests) << page->metaObject()->className();
        }
    }
    // The dashboard's place has no list to tick.
    hk.selectTableWithListType(1000, std::nullopt);
    sent.clear();
    hk.tick();
    EXPECT_TRUE(sent.empty());
}
