// The US market page: its bar with and without the overnight tab, the pages behind the types,
// the index menu, the board grids, the second levels, the way back, restores, the tick rule and
// the ETF category menu with its region grid.
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/home/QVUSMarket.h"
#include "ui/menu/QVMenuWindowCtr.h"
#include "tests/chart/model/ChartTestSupport.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/support/WidgetProbe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

// Keeps each saved place as one string "market/subType/code". The code part is "-" when the page
// saves no stock item, so "2/2013/-" is a tab alone and "2/2011/.DJI" a tab with its chosen index.
// An item with an empty code would end in a bare slash, which tells it from no item.
struct UsPlaces : QVMarketPageSaveDelegate {
    QStringList places;
    void saveDataWithMarketTypeSecondItem(int market, const QString& subType, const QVariant& item) override
    {
        const QString code = item.canConvert<QVStockItem>() && item.isValid() ? item.value<QVStockItem>().securityCode()
                                                                               : QStringLiteral("-");
        places << QStringLiteral("%1/%2/%3").arg(market).arg(subType, code);
    }
};

// Puts a recorder in place of the page's sender, so requests end up in the vector in the order
// they were made. The lambda keeps just the pointer: the vector must still exist whenever the page
// sends.
void captureUs(QVUSMarket& page, std::vector<Sent>* sent)
{
    page.setRequestSender([sent](int connection, int type, const google::protobuf::Message& m, const QString& id) {
        // The message comes as a reference to the protobuf base class. New() makes an empty
        // message of the same concrete type and CopyFrom fills it, so the record does not depend
        // on the caller's object and can still be read as its own type afterwards.
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent->push_back({connection, type, copy, id});
    });
}

// Goes through positionOfType because a button's index is not fixed: the tabs after the overnight
// one move by one when it appears. The type must have a tab in the current bar.
QString usTitle(const QVUSMarket& page, qint64 type)
{
    return page.marketTabView()->btnViews().at(page.positionOfType(type))->title();
}

// Delivers the permission notice by hand, with the mask under kObjectKey. It carries no permission
// value of its own, so setUsOvernight has to come first; the page then finds the new state when
// the notice arrives.
void postUsPermission(int mask)
{
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, mask}});
}

// The last list request: "type/issuerCode".
QString lastListQuery(const std::vector<Sent>& sent)
{
    // Other request types are passed over, so the answer does not depend on what else the page
    // sends. "none" means no list request at all, while "17/" is a request of type 17 with an
    // empty issuer code.
    const auto lists = ofType(sent, 10103);
    if (lists.empty())
        return QStringLiteral("none");
    const auto& m = as<HqPublicQueryListRequest>(lists.back());
    return QString::fromStdString(m.type() + "/" + m.issuercode());
}

// Stands for a cell of the pop-up grid, so a choice can be handed to showViewDidSelectItem without
// clicking a button.
std::shared_ptr<QVStockModel> usGridItem(const QString& code, const QString& name, const QString& dataType)
{
    auto m = std::make_shared<QVStockModel>();
    m->setSecurityCode(code);
    m->setName(name);
    m->setDataType(dataType);
    return m;
}

// Sets both halves of the overnight condition: the user's permission and the "HQ_US_24H" switch.
// Both live in objects shared by the whole process and survive the page, so a test that changes
// them must not leave them changed.
void setUsOvernight(bool permission, int configSwitch)
{
    UserModel::currentUser().marketPermission().usNightPermission = permission;
    QVClientConfig::shareClientConfig().setValuesForKeysWithDictionary(
        QJsonObject{{QStringLiteral("HQ_US_24H"), configSwitch}});
}

// The page is a member and therefore already built when SetUp runs. The index list set in SetUp
// has to reach an existing page, and `sent` holds nothing the page may have asked for during
// construction.
class MarketUSPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        setUsOvernight(false, 0);
        QVClientConfig::shareClientConfig().setIndexInfo(
            QJsonObject{{QStringLiteral("USIndexList"),
                         QJsonArray{QJsonObject{{QStringLiteral("code"), QStringLiteral(".DJI")},
                                                {QStringLiteral("name"), QStringLiteral("DJI")},
                                                {QStringLiteral("dataType"), QStringLiteral("20001")}},
                                    QJsonObject{{QStringLiteral("code"), QStringLiteral(".IXIC")},
                                                {QStringLiteral("name"), QStringLiteral("IXIC")},
                                                {QStringLiteral("dataType"), QStringLiteral("20001")}}}}},
            false);
        // EtfMenuEntriesReadInBothSkins needs the menu really open for its picture and builds a
        // page of its own without this call. The pop-up windows of the board and region grids open
        // all the same.
        page.setMenusShown(false);
        page.resize(1200, 600);
        page.setSaveDataDelegate(&places);
        captureUs(page, &sent);
    }
    // Puts the shared overnight state back, so the next page built in this process starts with 13
    // tabs again.
    void TearDown() override { setUsOvernight(false, 0); }

    QVUSMarket page;
    UsPlaces places;
    std::vector<Sent> sent;
};

} // namespace

TEST_F(MarketUSPage, OvernightTabByPermissionAndSwitch)
{
    EXPECT_EQ(page.menuTypes().size(), 13);
    EXPECT_FALSE(page.menuTypes().contains(2010));
    EXPECT_EQ(page.currentListType(), 2000);

    // Leaves the first tab, because the re-request checked below needs a list on show.
    page.selectTableWithListType(2001, std::nullopt);
    ASSERT_EQ(page.currentList(), page.usStockVC());
    // The permission alone, or the switch alone, leaves the bar as it is.
    struct Case {
        bool permission;
        int configSwitch;
        int mask;
        int tabs;
    };
    // The order of the rows matters. Row three already has permission and switch set, yet mask 1
    // leaves 13 tabs; row four changes nothing but the mask and gets 14. So the mask decides
    // whether the bar is rebuilt, and permission and switch together decide whether 2010 is in it.
    const Case cases[] = {{true, 0, 256, 13}, {false, 1, 256, 13}, {true, 1, 1, 13}, {true, 1, 256, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.permission << " " << c.configSwitch << " mask " << c.mask);
        setUsOvernight(c.permission, c.configSwitch);
        sent.clear();
        // Kept for comparing addresses and not used otherwise: after a rebuild the bar has to be
        // fetched from the page again.
        QVMarketTabView* before = page.marketTabView();
        postUsPermission(c.mask);
        EXPECT_EQ(page.menuTypes().size(), c.tabs);
        if (c.mask == 1) {
            // Hong Kong only: nothing rebuilt, nothing asked.
            EXPECT_EQ(page.marketTabView(), before);
            EXPECT_TRUE(ofType(sent, 10103).empty());
        } else {
            // The current list is shown again with a new request.
            EXPECT_EQ(page.currentListType(), 2001);
            EXPECT_EQ(lastListQuery(sent), "17/");
        }
    }
    const QList<qint64>& types = page.menuTypes();
    const int night = int(types.indexOf(2010));
    // indexOf gives -1 for a missing type, and the next line reads the entry before it, so the
    // position must be above 0. The expected order 2009, 2010, 2006 also shows that tabs do not
    // follow their numbers.
    ASSERT_GT(night, 0);
    EXPECT_EQ(types[night - 1], 2009);
    EXPECT_EQ(types[night + 1], 2006);
    EXPECT_EQ(usTitle(page, 2010), QStringLiteral("夜盘"));

    // Losing the permission while the overnight list is shown: the first tab, the dashboard.
    page.selectTableWithListType(2010, std::nullopt);
    EXPECT_EQ(page.currentList(), page.overNightStocksVc());
    // The flag is cleared while 2010 is on show, and the notice follows. The shown type is then no
    // longer in the rebuilt bar, so it cannot be shown again as 2001 was in the cases above.
    setUsOvernight(false, 1);
    postUsPermission(256);
    EXPECT_EQ(page.menuTypes().size(), 13);
    EXPECT_EQ(page.currentListType(), 2000);
    // A restore of 2010 without its tab shows the dashboard.
    page.selectTableWithListType(2001, std::nullopt);
    // 2001 was selected just before so that the dashboard seen next comes from this call and is
    // not left over from the rebuild.
    page.selectTableWithListType(2010, std::nullopt);
    EXPECT_EQ(page.currentListType(), 2000);
}

TEST_F(MarketUSPage, ViewsKeptWithinTheirListAndRequestsPerType)
{
    struct Step {
        qint64 type;
        const char* query; // type/issuer of the request the switch sends ("none" for the grids' step)
    };
    // 2012 and 2013 take the 3-second step: a first-level list asks for its boards.
    const Step steps[] = {{2001, "17/"}, {2002, "11/2"}, {2006, "7/"}, {2008, "0/"},
                          {2011, "4/"},  {2012, "3/"},   {2013, "9/"}};
    // Holds the page view of the preceding step; it is updated after the comparison, at the end of
    // each round.
    QWidget* previous = nullptr;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.type);
        sent.clear();
        page.selectTableWithListType(s.type, std::nullopt);
        EXPECT_EQ(page.currentListType(), s.type);
        EXPECT_EQ(page.currentList(), page.pageForListType(s.type));
        EXPECT_TRUE(page.currentList()->isVisibleTo(&page));
        EXPECT_EQ(page.currentList()->stockListType(), s.type);
        EXPECT_EQ(lastListQuery(sent), QString::fromLatin1(s.query));
        EXPECT_EQ(ofType(sent, 10103).size(), 1u) << "one list request per switch";
        // These two types follow a neighbour on the same list page: 2002 comes after 2001, and
        // 2013 after 2012. The check therefore depends on the order of the steps, and a step put
        // in between could break it.
        if (s.type == 2002 || s.type == 2013)
            EXPECT_EQ(page.currentPageView(), previous) << "the same list page stays";
        previous = page.currentPageView();
    }
    EXPECT_EQ(places.places.last(), "2/2013/-");
    // The dashboard's place: no list, nothing asked.
    sent.clear();
    page.selectTableWithListType(2000, std::nullopt);
    // Type 2000 has no list behind it, so code using currentList() must expect null while the
    // dashboard is on show.
    EXPECT_EQ(page.currentList(), nullptr);
    EXPECT_TRUE(sent.empty());
}

TEST_F(MarketUSPage, TickSkipsAFilledListOutsideUsHours)
{
    using namespace charttest;
    // Without pre- and after-market quotes the regular session decides.
    UserModel::currentUser().marketPermission().displayUSMarket = false;
    page.selectTableWithListType(2001, std::nullopt);
    QVBaseMarketListModel& list = page.usStockVC()->listModel();
    struct Case {
        const char* what;
        bool tradingDay;
        int hour; // New York
        bool rows;
        bool asks;
    };
    // A tick asks when the market trades or when the list is empty. Of the three cases just
    // "closed, rows" stays silent: its rows cannot change, whereas an empty list still needs its
    // first data.
    const Case cases[] = {
        {"closed, rows", false, 12, true, false},
        {"closed, empty", false, 12, false, true},
        {"trading, rows", true, 11, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A Saturday noon, or a Wednesday morning.
        setClock(newYork(), 2026, 12, c.tradingDay ? 16 : 19, c.hour, 0);
        // The middle flag alone follows the case; the other two stay true, so open days elsewhere
        // must not make the US list ask.
        setTradingDays(true, c.tradingDay, true);
        // The same list model serves all rounds. Without clearing it, the row added in the first
        // round would still be there in "closed, empty".
        list.dataArrM().clear();
        if (c.rows)
            list.dataArrM().append(QVBaseMarketListModel::convertStockItemToBlinkModel(
                QVStockItem::itemWithCode(QStringLiteral("CLHA"), QStringLiteral("CLHA"), QStringLiteral("20000"))));
        // Cleared after the clock and rows are set up, so whatever is found below was sent by the
        // tick itself.
        sent.clear();
        page.tick();
        EXPECT_EQ(!sent.empty(), c.asks);
    }
}

TEST_F(MarketUSPage, IndexMenuEscapeAndRestores)
{
    // The index menu: "全部指数" and the configured indices.
    ASSERT_EQ(page.indexItems().size(), 3);
    page.selectTableWithListType(2001, std::nullopt);
    // A board first, to see that Escape on the index tab leaves it alone.
    page.jumpToSecondListWithType(2012, QVStockItem::itemWithCode(QStringLiteral("BK3001"), QStringLiteral("Soft"),
                                                                  QStringLiteral("20006")));
    EXPECT_EQ(page.currentListType(), 2012);
    EXPECT_EQ(usTitle(page, 2012), QStringLiteral("Soft"));
    // Opening a board changes both parts of the query: the first level of 2012 asks "3/", its
    // members "6/" with the board's code as issuer. The index tab does likewise, from "4/" to
    // "2/.DJI".
    EXPECT_EQ(lastListQuery(sent), "6/BK3001");

    // Chosen from another tab: the index tab, titled by the index, its members.
    sent.clear();
    // The argument is a position in the menu, not in the configured list. Entry 0 is "全部指数", so 1
    // is the first configured index, .DJI.
    page.indexListClick(1);
    EXPECT_EQ(page.currentListType(), 2011);
    EXPECT_EQ(usTitle(page, 2011), QStringLiteral("DJI"));
    EXPECT_EQ(lastListQuery(sent), "2/.DJI");
    EXPECT_EQ(ofType(sent, 10103).size(), 1u);
    EXPECT_EQ(places.places.last(), "2/2011/.DJI");
    // The same entry again on the index tab: nothing.
    sent.clear();
    // `sent` is checked as a whole here, so a repeated choice may send no request of any type.
    page.indexListClick(1);
    EXPECT_TRUE(sent.empty());

    // Escape: "全部指数", the first level; the industry keeps its board.
    page.escBackClickEventWithSecondIdx(2011);
    // The index and industry tabs share usSectionVC and its list model, but each choice is held
    // separately. Going back to the first level for 2011 must reset the index alone; if it cleared
    // industryItem too, the industry tab would lose BK3001.
    EXPECT_EQ(usTitle(page, 2011), QStringLiteral("全部指数"));
    EXPECT_EQ(lastListQuery(sent), "4/");
    EXPECT_FALSE(page.usSectionVC()->listModel().isSecondList());
    ASSERT_TRUE(page.usSectionVC()->industryItem());
    EXPECT_EQ(page.usSectionVC()->industryItem()->stockModel()->securityCode(), QStringLiteral("BK3001"));

    // A double click on an index row opens its members under its name; one on a member opens it.
    QVBaseMarketListModel& list = page.usSectionVC()->listModel();
    // No answer arrives in this test, so the row is put in by hand; assigning the whole array
    // makes row 0 certain. What a double click does depends on the level: on the first level,
    // where Escape has just left the list, the row is an index and its members are loaded.
    list.dataArrM() = {QVBaseMarketListModel::convertStockItemToBlinkModel(
        QVStockItem::itemWithCode(QStringLiteral(".IXIC"), QStringLiteral("IXIC"), QStringLiteral("20001")))};
    sent.clear();
    page.usSectionVC()->doubleClickRow(0);
    EXPECT_EQ(usTitle(page, 2011), QStringLiteral("IXIC"));
    EXPECT_EQ(lastListQuery(sent), "2/.IXIC");
    EXPECT_TRUE(list.isSecondList());
    QString opened;
    page.setJumpToStockBlock([&opened](const QVStockItem& s) { opened = s.securityCode(); });
    // The list is now on the second level, so the same double click on row 0 calls the block with
    // the stock instead of loading another list.
    list.dataArrM() = {QVBaseMarketListModel::convertStockItemToBlinkModel(
        QVStockItem::itemWithCode(QStringLiteral("CLHA"), QStringLiteral("CLHA"), QStringLiteral("20000")))};
    page.usSectionVC()->doubleClickRow(0);
    EXPECT_EQ(opened, QStringLiteral("CLHA"));

    // A restore of 2012 with an industry in a new page: its tab, its name, its members.
    QVUSMarket fresh;
    // A new page has none of the choices made above, so its title and query can come from the
    // restored item alone.
    fresh.setMenusShown(false);
    std::vector<Sent> freshSent;
    captureUs(fresh, &freshSent);
    fresh.selectTableWithListType(2012, QVStockItem::itemWithCode(QStringLiteral("BK3002"), QStringLiteral("Chips"),
                                                                  QStringLiteral("20006")));
    EXPECT_EQ(fresh.currentListType(), 2012);
    EXPECT_EQ(usTitle(fresh, 2012), QStringLiteral("Chips"));
    EXPECT_TRUE(fresh.usSectionVC()->listModel().isSecondList());
    const auto& m = as<HqPublicQueryListRequest>(ofType(freshSent, 10103).back());
    EXPECT_EQ(m.type(), "6");
    EXPECT_EQ(m.issuercode(), "BK3002");
    // A restore of 2006: the ETF tab with what the stock list holds (nothing in a new page).
    fresh.selectTableWithListType(2006, QVStockItem::itemWithCode(QStringLiteral("259"), QStringLiteral("X"),
                                                                  QStringLiteral("2")));
    EXPECT_EQ(fresh.currentListType(), 2006);
    // The item passed with 2006 is not taken over: the query is "7/" and not "10/259". The ETF tab
    // takes its category from what the stock list already holds.
    EXPECT_FALSE(fresh.usStockVC()->listModel().secondItem());
    EXPECT_EQ(lastListQuery(freshSent), "7/");
}

TEST_F(MarketUSPage, BoardGridsPlacementAndChoice)
{
    QJsonArray industries;
    for (int i = 0; i < 30; ++i)
        industries.append(QJsonObject{{QStringLiteral("securityCode"), QStringLiteral("BK%1").arg(3000 + i)},
                                      {QStringLiteral("industryName"), QStringLiteral("I%1").arg(i)},
                                      {QStringLiteral("cnSpellAbbr"), QStringLiteral("i")},
                                      {QStringLiteral("dataType"), QStringLiteral("20006")}});
    // The boards have to be in the configuration before the arrow is expanded, as the grid is
    // filled from them.
    QVClientConfig::shareClientConfig().setMarketBoardDic(QJsonObject{{QStringLiteral("USIndustryBlockList"), industries}},
                                                          false);
    page.show();
    page.selectTableWithListType(2012, std::nullopt);
    QVMarketTabViewBtnView* button = page.marketTabView()->btnViews().at(page.positionOfType(2012));
    // The delegate method is called directly, so the expanded state that a click on the arrow sets
    // before reporting is set by hand first.
    button->setIsExpand(true);
    page.marketTabViewClickExpandBtnWithBtnView(page.marketTabView(), button);
    // 30 boards at 24 to a column need two columns, the second with 6. The size expected below is
    // 2 x 158 = 316 wide and (24 + 1) x 24 = 600 high.
    ASSERT_TRUE(page.popWindow() && page.popWindow()->isOpen());
    // Two columns of 24 rows, one row more for the top row.
    EXPECT_EQ(page.popWindow()->size(), QSize(2 * 158, 25 * 24));
    // Grid type 0 is the one whose top entry has data type 20006, the type of the boards set
    // above.
    EXPECT_EQ(page.showViewType(), 0);
    sent.clear();
    // The item is built here and is not one of the grid's own objects, so the page has to work
    // from its code and name. A choice closes the window, retitles the tab and sends a single list
    // request.
    page.showViewDidSelectItem(page.showView(), usGridItem(QStringLiteral("BK3004"), QStringLiteral("I4"),
                                                           QStringLiteral("20006")));
    EXPECT_FALSE(page.popWindow()->isOpen());
    EXPECT_EQ(usTitle(page, 2012), QStringLiteral("I4"));
    EXPECT_EQ(lastListQuery(sent), "6/BK3004");
    EXPECT_EQ(ofType(sent, 10103).size(), 1u);
    EXPECT_EQ(places.places.last(), "2/2012/BK3004");
}

// ---- ETF category menu and region grid

TEST_F(MarketUSPage, RegionTableAndGridGeometry)
{
    const QJsonArray& regions = page.areaETFArr();
    // 59 entries from 201 to 259 leave no gap if no code repeats. The checks on the grid's buttons
    // rely on this and take a region's index as its code minus 201.
    ASSERT_EQ(regions.size(), 59);
    EXPECT_EQ(regions.first().toObject().value(u"code").toString(), QStringLiteral("201"));
    EXPECT_EQ(regions.last().toObject().value(u"code").toString(), QStringLiteral("259"));
    // A region without a letter of its own has an empty "letters", so counting the filled ones
    // counts the groups.
    int letters = 0;
    for (const QJsonValue& v : regions)
        letters += v.toObject().value(u"letters").toString().isEmpty() ? 0 : 1;
    EXPECT_EQ(letters, 20) << "one letter per group";
    // 185 points right of the button, 3 below it, 474 x 480.
    EXPECT_EQ(QVUSMarket::areaETFWindowFrame(QPoint(100, 50), 59), QRect(285, 53, 474, 480));

    page.show();
    page.selectTableWithListType(2006, std::nullopt);
    // Set before the menu and grid open, since the grid marks the category held at that moment.
    // The title "x" matches no region, so the mark can be found by code alone.
    page.usStockVC()->setEtfItem(QVSubUSStockVC::etfItemForTag(236, QStringLiteral("x")));
    page.showETFMenuViewWithBtnView(page.marketTabView()->btnViews().at(page.positionOfType(2006)));
    const QVMenuItemList items = page.ETFMenu()->menuItems();
    ASSERT_EQ(items.size(), 8);
    page.popMenuMoveInItem(page.ETFMenu(), items[2]);
    ASSERT_TRUE(page.areaPopWindow() && page.areaPopWindow()->isOpen());
    EXPECT_EQ(page.areaPopWindow()->size(), QSize(474, 480));
    // Three columns of 20, 20 and 19 regions; the current category is the selected one.
    QMap<int, int> perColumn;
    // Counts the buttons by their x. QMap keeps its keys sorted, so the values read from the left
    // column to the right one: 59 = 20 + 20 + 19.
    for (QVButton* b : page.showView()->nameBtnArrM())
        ++perColumn[b->x()];
    EXPECT_EQ(perColumn.values(), (QList<int>{20, 20, 19}));
    const QList<QVButton*>& buttons = page.showView()->nameBtnArrM();
    // Compares two truth values for every button, so the highlight must be on the chosen region
    // and on no other. For 236 that is index 35, row 15 of the second column.
    for (int i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->titleColor().name() == QLatin1String("kTheme_btnc_h"), i == 236 - 201) << i;
    // Moving onto "指数ETF" closes the grid; a move inside "区域ETF" does not.
    page.popETFMenuPopDownETFItem(page.ETFMenu(), items[2]);
    EXPECT_TRUE(page.areaPopWindow()->isOpen());
    page.popETFMenuPopDownETFItem(page.ETFMenu(), items[5]);
    EXPECT_FALSE(page.areaPopWindow()->isOpen());
}

TEST_F(MarketUSPage, MenuEntriesSetTheEtfCategory)
{
    const QVMenuItemList items = page.makeETFMenuItems();
    ASSERT_EQ(items.size(), 8);
    EXPECT_FALSE(items[0]->showDetailIcon);
    EXPECT_FALSE(items[2]->submenu) << "the regions have a grid, not a submenu";
    page.selectTableWithListType(2006, std::nullopt);
    struct Case {
        std::shared_ptr<QVMenuItem> entry;
        QVMenuWindowCtr* menu;
        const char* title;
        const char* query;
        bool second;
    };
    // The tag of the clicked entry becomes the issuer code of query type 10, for top entries as
    // well as submenu entries. "ETF" comes last on purpose: it has to bring the list back from a
    // category to the first level and its "7/".
    const Case cases[] = {
        {items[6]->submenu->menuItems().at(1), items[6]->submenu.get(), "黄金", "10/602", true},
        {items[1], page.ETFMenu(), "行业ETF", "10/100", true},
        {items[4]->submenu->menuItems().at(5), items[4]->submenu.get(), "国债", "10/406", true},
        {items[0], page.ETFMenu(), "ETF", "7/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        sent.clear();
        page.popMenuDidClickItem(c.menu, c.entry, false);
        EXPECT_EQ(usTitle(page, 2006), QString::fromUtf8(c.title));
        EXPECT_EQ(lastListQuery(sent), QString::fromLatin1(c.query));
        EXPECT_EQ(ofType(sent, 10103).size(), 1u);
        EXPECT_EQ(page.usStockVC()->listModel().isSecondList(), c.second);
    }
    // The "国债" under fixed income is another code.
    EXPECT_EQ(items[3]->submenu->menuItems().at(5)->tag, 306);

    // Chosen from another tab: the ETF tab with the category; the menu itself saves nothing more
    // than the tab's place.
    page.selectTableWithListType(2001, std::nullopt);
    places.places.clear();
    sent.clear();
    // The saved places were cleared after the move to 2001, so the single "2/2006/-" belongs to
    // this click. The category is missing from it, unlike a region chosen in the grid, which is
    // saved with its code.
    page.popMenuDidClickItem(items[6]->submenu.get(), items[6]->submenu->menuItems().at(0), false);
    EXPECT_EQ(page.currentListType(), 2006);
    EXPECT_EQ(lastListQuery(sent), "10/601");
    EXPECT_EQ(ofType(sent, 10103).size(), 1u);
    EXPECT_EQ(places.places, QStringList{"2/2006/-"});
}

TEST_F(MarketUSPage, RegionChosenFromAnotherTab)
{
    page.selectTableWithListType(2004, std::nullopt);
    sent.clear();
    // No view is passed and the item has no data type, yet the choice has to lead from 2004 to the
    // ETF tab. The page must set the category before the tab asks: a second request, or a "7/"
    // sent first, would fail the count below.
    page.showViewDidSelectItem(nullptr, usGridItem(QStringLiteral("259"), QStringLiteral("中国"), QString()));
    EXPECT_EQ(page.currentListType(), 2006);
    EXPECT_EQ(usTitle(page, 2006), QStringLiteral("中国"));
    EXPECT_EQ(lastListQuery(sent), "10/259");
    EXPECT_EQ(ofType(sent, 10103).size(), 1u);
    EXPECT_EQ(places.places.last(), "2/2006/259");
    // Another tab and back: the region stays the ETF tab's category.
    page.selectTableWithListType(2001, std::nullopt);
    sent.clear();
    // Selecting the tab without an item does not reset its category; the stock list still holds
    // 259 and asks for it again.
    page.selectTableWithListType(2006, std::nullopt);
    EXPECT_EQ(lastListQuery(sent), "10/259");
}

TEST_F(MarketUSPage, EtfMenuEntriesReadInBothSkins)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    // The skin is shared by the whole process. The one in use is remembered and set again at the
    // end, so later tests see the colours they started with.
    const int first = skin.skinID();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(id);
        skin.switchThemeStyleByID(id);
        QVUSMarket us;
        us.resize(1200, 600);
        us.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&us));
        us.showETFMenuViewWithBtnView(us.marketTabView()->btnViews().at(us.positionOfType(2006)));
        QVMenuWindowCtr* menu = us.ETFMenu();
        ASSERT_TRUE(menu && menu->isOpen());
        // Lets pending layout and paint events run before the picture is taken.
        QCoreApplication::processEvents();
        const QImage shot = qvtest::saveShot(*menu, QStringLiteral("market-us-etf-menu-skin%1.png").arg(id));
        // Every entry's title in the skin's main text colour, on the menu's background.
        for (int row : {0, 1, 7}) {
            // Rows 0, 1 and 7 are the first two and the last of the eight entries. The cell's
            // corner is mapped into the menu because the picture is of the menu, and the colour is
            // searched for in that part alone.
            QWidget* cell = menu->cellAtRow(row);
            ASSERT_TRUE(cell) << row;
            const QRect area(cell->mapTo(menu, QPoint(0, 0)), cell->size());
            EXPECT_TRUE(qvtest::hasColor(shot, area, skin.colorForName(QStringLiteral("kTheme_t_main")), 40)) << row;
        }
        // Closed before the page goes out of scope and the next skin is set.
        menu->closeWindow();
    }
    skin.switchThemeStyleByID(first);
}

TEST_F(MarketUSPage, RegionGridPicturedInBothSkins)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const int first = skin.skinID();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(id);
        skin.switchThemeStyleByID(id);
        QVUSMarket us;
        us.setMenusShown(false);
        us.resize(1200, 600);
        us.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&us));
        us.selectTableWithListType(2006, std::nullopt);
        // 259 is the last region, index 58, so the highlight is looked for at the end of the third
        // column, in row 18.
        us.usStockVC()->setEtfItem(QVSubUSStockVC::etfItemForTag(259, QStringLiteral("x")));
        us.showETFMenuViewWithBtnView(us.marketTabView()->btnViews().at(us.positionOfType(2006)));
        // Entry 2 is "区域ETF"; moving onto it opens the grid, and showView() below is that grid.
        us.popMenuMoveInItem(us.ETFMenu(), us.ETFMenu()->menuItems().at(2));
        ASSERT_TRUE(us.areaPopWindow() && us.areaPopWindow()->isOpen());
        QCoreApplication::processEvents();
        const QImage shot = qvtest::saveShot(*us.showView(), QStringLiteral("market-us-regions-skin%1.png").arg(id));
        // The letters and names in the main text colour, the chosen region's title in the chosen one.
        EXPECT_TRUE(qvtest::hasColor(shot, us.showView()->letterLabels().first()->geometry(),
                                     skin.colorForName(QStringLiteral("kTheme_t_main")), 40));
        // geometry() is relative to the parent widget and is used here unmapped. That fits the
        // picture as long as letters and buttons lie directly in the grid view that was captured.
        QVButton* chosen = us.showView()->nameBtnArrM().at(259 - 201);
        EXPECT_TRUE(qvtest::hasColor(shot, chosen->geometry(), skin.colorForName(QStringLiteral("kTheme_btnc_h")), 40));
        us.ETFMenu()->closeWindow();
    }
    skin.switchThemeStyleByID(first);
}
