// The market home pages' list page classes: outside sorts, sector boards and double clicks,
// margin categories, ETF categories, permission reactions per market, and the module hosting
// them (index drop-down, outside re-sort of a sector tab).
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "market/home/QVHKMarket.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "market/pages/QVMarketListPages.h"
#include "tests/market/model/MarketListTestSupport.h"

#include <QJsonArray>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

// Drives the market list pages without a server and checks the list requests they send, their
// columns and their banners. Fixture builds one page, gives its model a hand-moved clock and a
// recorder for outgoing messages, then loads it; a test acts on the page and reads the recorder,
// or calls load to request a list and feed in an answer. The last tests before the banner test
// host the lists in a whole QVHKMarket and record through its request sender instead. Quote
// permissions, the Hong Kong level and the index configuration are shared by the whole process, so
// a test sets those it depends on before it builds its pages.
template <class Page>
struct Fixture {
    ManualClock clock;
    std::vector<Sent> sent;
    // Declared after the clock and the recorder because members are destroyed in reverse order:
    // the page, whose model writes to sent, goes first.
    Page page;
    // A listType of 0 leaves the type the page class chooses for itself, for example 1008 for
    // QVFinancingStocksVc or 2010 for QVUSOverNightTradeVC.
    explicit Fixture(qint64 listType = 0)
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        page.listModel().setClock(clock.clock());
        // The recorder must be in place before viewDidLoad and setStockListType, so that a request
        // sent while the page is set up lands in sent. Tests that count requests therefore clear
        // sent first.
        capture(page.listModel(), &sent);
        page.resize(900, 400);
        page.viewDidLoad();
        if (listType)
            page.setStockListType(listType);
    }
    // Keeps the 10103 list requests, oldest first, and drops other messages such as the 10104
    // request for the visible rows. An empty result therefore means that no list was asked for,
    // not that the page was silent. The messages are copied, so each call gives a new snapshot.
    std::vector<HqPublicQueryListRequest> lists() const
    {
        std::vector<HqPublicQueryListRequest> out;
        for (const Sent& s : ofType(sent, 10103))
            out.push_back(as<HqPublicQueryListRequest>(s));
        return out;
    }
    // Plays a full round trip: request, then answer. The answer carries the id of the newest
    // message, so the list request has to be the last thing the page sends here. A failed ASSERT
    // leaves only this helper, and the calling test runs on.
    void load(const QStringList& codes, const QString& dataType = QStringLiteral("10000"))
    {
        page.requestStockFundationInfoList();
        ASSERT_FALSE(sent.empty());
        const auto payload = listOf(codes, dataType);
        page.listModel().pbRequestStockFundationInfoListCallback(answer(sent.back().id, &payload));
    }
};

// Makes a new row object on each call, so two calls with the same code give equal content under
// different pointers.
QVBaseMarketListModel::Row board(const QString& code, const QString& name = QStringLiteral("B"))
{
    return QVBaseMarketListModel::convertStockItemToBlinkModel(QVStockItem::itemWithCode(code, name, QStringLiteral("10006")));
}

// Notes what the page reports on a double click. Code and name are taken at the time of the call,
// so a later change to the row does not alter the record.
struct RecordingDelegate : QVMarketSectionEventDelegate {
    struct Call {
        QString code;
        QString name;
        bool isSecond;
    };
    std::vector<Call> calls;
    void tableViewDoubleClickEventWithVc(QVMarketListPage*, const QVBaseMarketListModel::Row& row, bool isSecond) override
    {
        calls.push_back({row->stockModel()->securityCode(), row->stockModel()->name(), isSecond});
    }
};

// Announces a permission change to every listening page at once. The mask is a set of bits: in
// these tests 1 goes with the Hong Kong level, 2 with US quotes being shown, 4 with the US level
// and 256 with the overnight permission. It only announces, so the permission itself has to be
// changed before the call.
void postPermissionChange(int mask)
{
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, mask}});
}

} // namespace

// Only a negative direction sorts upwards: -1 gives "ASC", while both 0 and 1 give "DESC".
TEST(MarketListPages, OutsideSortsByPageAndDirection)
{
    setHkLevel("LV2");
    struct Case {
        int direction;
        const char* order;
    };
    for (const Case c : {Case{-1, "ASC"}, Case{0, "DESC"}, Case{1, "DESC"}}) {
        SCOPED_TRACE(c.direction);
        // Hong Kong and US pages ask at once; the A-share page waits for its next request.
        Fixture<QVSubHKStockVC> hk(1001);
        hk.sent.clear();
        hk.page.reloadDataSortedBy(QStringLiteral("highAndLowLimited"), c.direction, 1001);
        ASSERT_EQ(hk.lists().size(), 1u);
        EXPECT_EQ(hk.lists().back().orderby(), "highAndLowLimited");
        EXPECT_EQ(hk.lists().back().order(), c.order);

        Fixture<QVSubUSStockVC> us(2001);
        // Lowered by hand so that the check after the re-sort proves the re-sort raised the flag
        // again.
        us.page.setIsFirstIn(false);
        us.sent.clear();
        us.page.reloadDataSortedBy(QStringLiteral("volume"), c.direction, 2001);
        EXPECT_TRUE(us.page.listModel().isFirstIn());
        ASSERT_EQ(us.lists().size(), 1u);
        EXPECT_EQ(us.lists().back().order(), c.order);

        Fixture<QVSubHSStockVC> hs(3001);
        hs.sent.clear();
        hs.page.reloadDataSortedBy(QStringLiteral("volume"), c.direction, 3001);
        EXPECT_TRUE(hs.lists().empty());
        // Sends the request that the re-sort held back; its order shows that the direction was
        // kept in between.
        hs.page.reloadTableListBySorted();
        ASSERT_EQ(hs.lists().size(), 1u);
        EXPECT_EQ(hs.lists().back().order(), c.order);
    }
}

TEST(MarketListPages, RowsCannotBeDraggedButColumnsMove)
{
    Fixture<QVSubHKStockVC> hk(1001);
    Fixture<QVHKSectionList> sector(1010);
    Fixture<QVUSOverNightTradeVC> night;
    // The casts give the three page classes one common pointer type, without which the braced list
    // would not compile.
    for (QVMarketListPage* page : {static_cast<QVMarketListPage*>(&hk.page), static_cast<QVMarketListPage*>(&sector.page),
                                   static_cast<QVMarketListPage*>(&night.page)}) {
        EXPECT_FALSE(page->tableGridCanMoveRows(page->tableGrid(), {0}, 2));
        EXPECT_TRUE(page->tableGridCanMoveColumns(page->tableGrid(), {4}, 5));
    }
    // The overnight list's first column set is already the overnight one.
    EXPECT_EQ(night.page.stockListType(), 2010);
    EXPECT_EQ(night.page.listModel().columnsManager().columnsType(), 10u);
}

// Tag 0 stands for the whole ETF list: its title is replaced by "ETF", its code is empty and the
// request has type "7". Another tag becomes the issuer code, so 205 asks for type "10" with issuer
// "205" and opens as a second-level list.
TEST(MarketListPages, EtfCategoriesFromTheMenuTags)
{
    struct Case {
        qint64 tag;
        const char* title;
        const char* code;
        const char* dataType;
        const char* name;
        const char* type;
    };
    for (const Case c : {Case{0, "全部", "", "0", "ETF", "7"}, Case{200, "Equity", "200", "1", "Equity", "10"},
                         Case{205, "Tech", "205", "2", "Tech", "10"}}) {
        SCOPED_TRACE(c.tag);
        const auto item = QVSubUSStockVC::etfItemForTag(c.tag, QString::fromUtf8(c.title));
        EXPECT_EQ(item->stockModel()->securityCode(), QString::fromUtf8(c.code));
        EXPECT_EQ(item->stockModel()->dataType(), QString::fromUtf8(c.dataType));
        EXPECT_EQ(item->stockModel()->name(), QString::fromUtf8(c.name));
        Fixture<QVSubUSStockVC> us(2006);
        us.page.setEtfItem(item);
        // The second item decides the level: data type "0" stays on the first level, while "1" and
        // "2" go to the second.
        us.page.setSecondItem(item);
        us.sent.clear();
        us.page.requestStockFundationInfoList();
        ASSERT_EQ(us.lists().size(), 1u);
        EXPECT_EQ(us.lists().back().type(), c.type);
        EXPECT_EQ(us.lists().back().issuercode(), c.code);
        EXPECT_EQ(us.page.listModel().isSecondList(), c.tag != 0);
    }
}

TEST(MarketListPages, SectorBoardsDoubleClicksAndSorts)
{
    setHkLevel("LV2");
    Fixture<QVHKSectionList> hk(1010);
    RecordingDelegate delegate;
    hk.page.setEventDelegate(&delegate);
    // Three rows are loaded first, so that the empty list after the board change is a real change.
    hk.load(hkCodes(3), QStringLiteral("10006"));

    // Another board empties the grid, selects row 0 and asks for its constituents.
    hk.sent.clear();
    hk.page.setIndustryItem(board(QStringLiteral("BK1")));
    EXPECT_TRUE(hk.page.listModel().dataArrM().isEmpty());
    ASSERT_EQ(hk.lists().size(), 1u);
    EXPECT_EQ(hk.lists().back().type(), "7");
    EXPECT_EQ(hk.lists().back().issuercode(), "BK1");
    EXPECT_EQ(hk.page.listModel().columnsManager().columnsType(), 3u);
    // The board already shown sends nothing.
    hk.sent.clear();
    // This is a new row object with the same content, so the page does not recognise the current
    // board by its pointer.
    hk.page.setIndustryItem(board(QStringLiteral("BK1")));
    EXPECT_TRUE(hk.sent.empty());

    // The index tab: "全部指数" (empty code) is type "10" without issuer; an index is type "4".
    hk.page.setStockListType(1009);
    hk.sent.clear();
    hk.page.setIndexItem(board(QString(), QStringLiteral("全部指数")));
    ASSERT_EQ(hk.lists().size(), 1u);
    EXPECT_EQ(hk.lists().back().type(), "10");
    EXPECT_EQ(hk.lists().back().issuercode(), "");
    hk.page.setIndexItem(board(QStringLiteral("HSI.IDX")));
    // sent was not cleared after the previous choice, so the newest request is the one to read;
    // had the index sent nothing, this would still see type "10".
    EXPECT_EQ(hk.lists().back().type(), "4");
    EXPECT_EQ(hk.lists().back().issuercode(), "HSI.IDX");

    // Double clicks: not within 0.5 s of appearing; a row with an empty code stays first level.
    hk.page.setStockListType(1010);
    // Takes the list back to the first level after the board and the index chosen above, so that
    // the level checks below start from false.
    hk.page.setSecondItem(nullptr);
    hk.page.setIsSecondList(false);
    // Row 0 has a code and row 1 has none; any higher row number is past the end.
    hk.load({QStringLiteral("BK7"), QString()}, QStringLiteral("10006"));
    hk.page.viewWillAppear();
    // The manual clock stands 400 ms after the appearance, inside the 500 ms in which double
    // clicks are ignored. The next step brings it to 600 ms, so from there only the row decides.
    hk.clock.advanceMs(400);
    hk.page.doubleClickRow(0);
    EXPECT_TRUE(delegate.calls.empty());
    hk.clock.advanceMs(200);
    hk.page.doubleClickRow(5);
    EXPECT_TRUE(delegate.calls.empty());
    // The row without a code is clicked while the list is still on the first level. After the
    // click on row 0 the flag is already true and could not show this.
    hk.page.doubleClickRow(1);
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_FALSE(delegate.calls.back().isSecond);
    EXPECT_FALSE(hk.page.listModel().isSecondList());
    hk.page.doubleClickRow(0);
    EXPECT_TRUE(hk.page.listModel().isSecondList());

    // The US index setter only marks; the A-share setters never ask.
    Fixture<QVUSSectionList> us(2011);
    us.sent.clear();
    us.page.setIndexItem(board(QStringLiteral(".DJI")));
    EXPECT_TRUE(us.lists().empty());
    EXPECT_TRUE(us.page.listModel().isSecondList());
    Fixture<QVHSSectionList> hs(3008);
    hs.sent.clear();
    hs.page.setIndustryItem(board(QStringLiteral("BK0475")));
    EXPECT_TRUE(hs.lists().empty());
    EXPECT_TRUE(hs.page.listModel().isSecondList());
    // The call also moves the page from type 3008 to 3009, still without a request.
    hs.page.reloadDataSortedBy(QStringLiteral("volume"), -1, 3009);
    EXPECT_EQ(hs.page.stockListType(), 3009);
    EXPECT_TRUE(hs.lists().empty());
}

TEST(MarketListPages, MarginCategoriesChooseColumnsAndSorts)
{
    setHkLevel("LV2");
    Fixture<QVFinancingStocksVc> hk;
    ASSERT_EQ(hk.page.stockListType(), 1008);
    // The category code serves as the data type too, so one argument describes the whole item.
    const auto category = [](const char* code) {
        return QVBaseMarketListModel::convertStockItemToBlinkModel(
            QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(code)));
    };
    // Chooses "0" explicitly, so that the later "2" is a change of category and the return to "0"
    // is one as well.
    hk.page.setSelectItem(category("0"));
    // The direction is set to something other than the list's default "ASC"; otherwise its
    // survival through two category changes could not be seen.
    hk.page.listModel().setSortAsc(QStringLiteral("DESC"));
    hk.sent.clear();
    hk.page.setSelectItem(category("2"));
    ASSERT_EQ(hk.lists().size(), 1u);
    EXPECT_EQ(hk.lists().back().type(), "15");
    EXPECT_EQ(hk.lists().back().issuercode(), "2");
    EXPECT_EQ(hk.lists().back().orderby(), "marginRatio");
    EXPECT_EQ(hk.page.listModel().columnsManager().columnsType(), 9u);
    hk.sent.clear();
    hk.page.setSelectItem(category("2"));
    EXPECT_TRUE(hk.sent.empty());
    // Back to "0": the sort key clears to the category's default, the direction stays.
    hk.page.setSelectItem(category("0"));
    EXPECT_EQ(hk.page.listModel().columnsManager().columnsType(), 7u);
    EXPECT_EQ(hk.lists().back().orderby(), "marginFinance");
    EXPECT_EQ(hk.lists().back().order(), "DESC");

    // The US margin list starts on category "0" without a chosen item, so "0" is applied.
    Fixture<QVUSFinancingStocksVc> us;
    EXPECT_EQ(us.page.stockListType(), 2007);
    EXPECT_FALSE(us.page.selectItem());
    us.sent.clear();
    us.page.setSelectItem(category("0"));
    EXPECT_EQ(us.lists().size(), 1u);
    // The A-share margin list: no issuer, column set 6.
    Fixture<QVHSFinancingStocksVc> hs;
    hs.sent.clear();
    hs.page.tableViewTypeChanged();
    hs.page.requestStockFundationInfoList();
    ASSERT_EQ(hs.lists().size(), 1u);
    EXPECT_EQ(hs.lists().back().issuercode(), "");
    EXPECT_EQ(hs.page.listModel().columnsManager().columnsType(), 6u);
}

TEST(MarketListPages, PermissionChangesReachOnlyTheirPages)
{
    // Must be a reference: the pages read the shared user, and changes to a copy would not reach
    // them.
    auto& permission = UserModel::currentUser().marketPermission();
    permission.displayUSMarket = true;
    // With US quotes shown at level 101 the US pages start without a banner, so the one seen later
    // comes from the change made in this test.
    permission.usHqPermission = 101;
    setHkLevel("BMP");
    Fixture<QVSubHKStockVC> hk(1001);
    Fixture<QVUSFinancingStocksVc> margin;
    Fixture<QVUSOverNightTradeVC> night;
    Fixture<QVSubUSStockVC> us(2001);
    Fixture<QVSubHSStockVC> hs(3001);
    // The pages have to be on screen, since a list outside a window sends nothing on a permission
    // change.
    for (QWidget* w : std::initializer_list<QWidget*>{&hk.page, &margin.page, &night.page, &us.page, &hs.page})
        w->show();
    hk.load(hkCodes(2));
    EXPECT_TRUE(hk.page.needShowBmpSwitchView());

    // BMP to LV1: the banner goes, the grid takes the page, the list is asked for from empty.
    setHkLevel("LV1");
    // Showing and loading have already sent requests; from here on the counts are running totals
    // that are not cleared between the announcements.
    for (auto* s : {&hk.sent, &margin.sent, &night.sent, &us.sent, &hs.sent})
        s->clear();
    postPermissionChange(1);
    EXPECT_FALSE(hk.page.needShowBmpSwitchView());
    EXPECT_FALSE(hk.page.hasBmpVC());
    EXPECT_EQ(hk.lists().size(), 1u);
    EXPECT_TRUE(us.lists().empty());

    // The overnight permission alone reaches the overnight list, not the US margin list.
    postPermissionChange(256);
    EXPECT_EQ(night.lists().size(), 1u);
    EXPECT_TRUE(margin.lists().empty());
    // The US quote level alone (mask 4) does not refresh the US stock page.
    postPermissionChange(4);
    EXPECT_TRUE(us.lists().empty());
    // The total goes from 1 to 2, so mask 4 reloads the overnight list although it leaves the US
    // stock page alone.
    EXPECT_EQ(night.lists().size(), 2u);
    // US quotes no longer shown (bit 2): the US pages show their banner and ask again.
    permission.displayUSMarket = false;
    // The US stock page had sent no list request through masks 1, 256 and 4, so its count of 1
    // below belongs to this announcement.
    postPermissionChange(2);
    EXPECT_TRUE(us.page.needShowusDelaySwitchView());
    EXPECT_EQ(us.lists().size(), 1u);
    EXPECT_EQ(margin.lists().size(), 1u);
    // The A-share page asks only for its visible rows, never the whole list again.
    EXPECT_TRUE(hs.lists().empty());
    // The user object outlives the test, so US quotes are switched back on for whatever runs next.
    permission.displayUSMarket = true;
}

TEST(MarketListPages, HongKongIndexMenuAndOutsideResortOfASectorTab)
{
    setHkLevel("LV2");
    QVClientConfig::shareClientConfig().setIndexInfo(QJsonObject{
        {QStringLiteral("HKIndexList"),
         QJsonArray{QJsonObject{{QStringLiteral("code"), QStringLiteral("HSI.IDX")}, {QStringLiteral("name"), QStringLiteral("HSI")},
                                {QStringLiteral("dataType"), QStringLiteral("10001")}}}}},
        false);
    QVHKMarket page;
    page.setMenusShown(false);
    page.resize(1000, 600);
    std::vector<Sent> sent;
    // The message is only lent to the sender as an abstract reference. New makes an empty object
    // of the same concrete type and CopyFrom fills it, so the record stays readable after the
    // call.
    page.setRequestSender([&sent](int connection, int type, const google::protobuf::Message& m, const QString& id) {
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent.push_back({connection, type, copy, id});
    });
    const QList<QVStockItem> entries = page.indexItems();
    // One index is configured, and the page puts an entry with an empty code in front of it, which
    // makes two. Position 1 is therefore HSI.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries.first().securityCode().isEmpty());
    EXPECT_EQ(entries.first().dataType(), QStringLiteral("10001"));

    // Choosing an index selects the index tab and lists its constituents under its name.
    page.indexListClick(1);
    ASSERT_EQ(page.currentListType(), 1009);
    ASSERT_TRUE(page.currentList());
    ASSERT_FALSE(ofType(sent, 10103).empty());
    EXPECT_EQ(as<HqPublicQueryListRequest>(ofType(sent, 10103).back()).issuercode(), "HSI.IDX");
    EXPECT_EQ(page.marketTabView()->btnViews().at(page.positionOfType(1009))->title(), QStringLiteral("HSI"));

    // An outside re-sort of the industry tab while constituents are shown ends on the industry
    // list, first level, sorted as asked.
    page.selectTableWithListType(1010, std::nullopt);
    page.jumpToSecondListWithType(1010, QVStockItem::itemWithCode(QStringLiteral("BK1001"), QStringLiteral("Banks"), QStringLiteral("10006")));
    // Confirms that the constituents are open; without that, ending on the first level would prove
    // nothing.
    ASSERT_TRUE(page.currentList()->listModel().isSecondList());
    sent.clear();
    page.reloadTableDataWithListType(1010, QStringLiteral("highAndLowLimited"), 1);
    EXPECT_FALSE(page.currentList()->listModel().isSecondList());
    ASSERT_FALSE(ofType(sent, 10103).empty());
    // The newest request counts, because the re-sort may send more than one on its way back. Type
    // "12" without an issuer is the industry list itself, while a board's constituents are asked
    // for with type "7" and the board's code.
    const auto& last = as<HqPublicQueryListRequest>(ofType(sent, 10103).back());
    EXPECT_EQ(last.type(), "12");
    EXPECT_EQ(last.issuercode(), "");
    EXPECT_EQ(last.orderby(), "highAndLowLimited");
    EXPECT_EQ(last.order(), "DESC");
    // Types without a sort of their own are ignored.
    sent.clear();
    for (qint64 t : {1006, 1007, 1008, 1009})
        page.reloadTableDataWithListType(t, QStringLiteral("volume"), 1);
    EXPECT_TRUE(sent.empty());
}

TEST(MarketListPages, LeavingABoardsConstituentsWithEscShowsTheBoardColumnsAgain)
{
    setHkLevel("LV2");
    QVHKMarket page;
    page.setMenusShown(false);
    page.resize(1000, 600);
    std::vector<Sent> sent;
    page.setRequestSender([&sent](int connection, int type, const google::protobuf::Message& m, const QString& id) {
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent.push_back({connection, type, copy, id});
    });
    page.selectTableWithListType(1010, std::nullopt);
    page.jumpToSecondListWithType(1010, QVStockItem::itemWithCode(QStringLiteral("BK1001"), QStringLiteral("Banks"), QStringLiteral("10006")));
    // The same list object serves both levels, so this pointer stays in use across the Esc step
    // and shows the column set going from 3 to 2.
    QVBaseMarketListVC* list = page.currentList();
    ASSERT_TRUE(list && list->listModel().isSecondList());
    EXPECT_EQ(list->listModel().columnsManager().columnsType(), 3u);

    sent.clear();
    page.escBackClickEventWithSecondIdx(1010);
    EXPECT_FALSE(list->listModel().isSecondList());
    EXPECT_EQ(list->listModel().columnsManager().columnsType(), 2u) << "the boards' own column set";
    ASSERT_FALSE(ofType(sent, 10103).empty());
    const auto& last = as<HqPublicQueryListRequest>(ofType(sent, 10103).back());
    EXPECT_EQ(last.type(), "12");
    EXPECT_EQ(last.issuercode(), "");
}

// The banner depends on the tab as well as the level. At level 1 with US quotes shown, tab 2008
// has a banner and 2001 has none; with US quotes not shown, both have one.
TEST(MarketListPages, TheOtcTabsBannerFollowsTheAllUsLevel)
{
    auto& permission = UserModel::currentUser().marketPermission();
    struct Case {
        bool shown;
        int level;
        qint64 listType;
        bool banner;
    };
    // Shown US quotes at another level than all-US: the banner on the OTC tab only.
    for (const Case c : {Case{true, 101, 2008, false}, Case{true, 1, 2008, true}, Case{true, 1, 2001, false},
                         Case{false, 0, 2008, true}, Case{false, 0, 2001, true}}) {
        SCOPED_TRACE(testing::Message() << c.shown << " " << c.level << " " << c.listType);
        permission.displayUSMarket = c.shown;
        permission.usHqPermission = c.level;
        // A new page for each case, built after the permission is set, so no banner state carries
        // over from the case before.
        Fixture<QVSubUSStockVC> us(c.listType);
        us.page.show();
        EXPECT_EQ(us.page.needShowusDelaySwitchView(), c.banner);
        EXPECT_FALSE(us.page.needShowBmpSwitchView());
        if (c.banner) {
            // The OTC tab keeps its own banner type 4 even when US quotes are not shown at all;
            // the other tab gets type 2.
            EXPECT_EQ(us.page.usDelayVC()->switchType(), c.listType == 2008 ? 4 : 2);
            EXPECT_TRUE(us.page.usDelayVC()->isVisible());
            // The banner takes the top 50 points, so the grid has to start at or below them.
            EXPECT_GE(us.page.tableGrid()->y(), 50);
        }
    }
    // A permitted user whose banner is not on screen: the rule changes neither flag.
    permission.displayUSMarket = true;
    permission.usHqPermission = 101;
    Fixture<QVSubUSStockVC> us(2001);
    // Both flags are raised by hand on a page that is never shown. If updatePermissionUI worked
    // them out afresh for this permitted user, they would come back false.
    us.page.setNeedShowBmpSwitchView(true);
    us.page.setNeedShowusDelaySwitchView(true);
    us.page.updatePermissionUI();
    EXPECT_TRUE(us.page.needShowBmpSwitchView());
    EXPECT_TRUE(us.page.needShowusDelaySwitchView());
}
