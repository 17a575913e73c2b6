// The market list controller on its grid: life cycle and banner layout, the columns and default
// sorts of the list types, keys and clicks, the cell texts it formats, header sorting and the
// header's column menu. Requests are captured, the clock is moved by hand.
#include "core/base/QVLocalized.h"
#include "data/push/DelayTimeModel.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityServices.h"
#include "data/session/QVSessionServices.h"
#include "data/session/UserModel.h"
#include "data/shortcuts/QVShortcutDataCenter.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/marketlist/QVBaseMarketListVC.h"
#include "ui/marketlist/QVTGHeaderActionCell.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "proto/push.pb.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/support/WidgetProbe.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/grid/QVButtonActionCell.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVNumberFit.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridActionCell.h"
#include "ui/grid/QVTableGridContentView.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"

#include <QFontMetricsF>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "models/watchlist/QVOptionalStockModel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace marketlisttest;

namespace {

void useSkin(int skinID)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    auto& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(skinID);
    skin.updateRedGreenColor(false);
}

// A list controller shown in a window of its own, fed by hand.
struct ShownList {
    ManualClock clock;
    std::vector<Sent> sent;
    std::unique_ptr<QVBaseMarketListVC> vc;
    QList<QMenu*> poppedMenus;

    class Recording : public QVBaseMarketListVC {
    public:
        ShownList* owner = nullptr;
        void popUpRowMenu(QMenu* menu, const QPoint&) override { owner->poppedMenus << menu; }
        // What a page holding the list does as the list first appears, before the list's own part.
        std::function<void()> onAppear;
        void viewDidAppear() override
        {
            if (onAppear)
                onAppear();
            QVBaseMarketListVC::viewDidAppear();
        }
    };

    explicit ShownList(qint64 listType, bool show = true)
    {
        useSkin(0);
        auto* recording = new Recording;
        recording->owner = this;
        vc.reset(recording);
        model().setClock(clock.clock());
        capture(model(), &sent);
        vc->resize(900, 400);
        vc->setStockListType(listType);
        if (show) {
            vc->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(vc.get()));
        }
    }
    QVBaseMarketListModel& model() { return vc->listModel(); }
    QVTableGrid* grid() { return vc->tableGrid(); }
    void load(const QStringList& codes, const QString& dataType = QStringLiteral("10000"))
    {
        vc->requestStockFundationInfoList();
        ASSERT_FALSE(sent.empty());
        ASSERT_EQ(sent.back().type, 10103);
        const auto payload = listOf(codes, dataType);
        model().pbRequestStockFundationInfoListCallback(answer(sent.back().id, &payload));
    }
    int column(const QString& identifier) const
    {
        const auto& columns = *vc->arrColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i]->identifier() == identifier)
                return int(i);
        return -1;
    }
    QString text(const QString& identifier, qint64 row) { return vc->cellText(column(identifier), row).toString(); }
    // Rows without a list answer (watchlist types ask elsewhere).
    void fill(const QStringList& codes)
    {
        QList<QVBaseMarketListModel::Row> rows;
        for (const QString& code : codes) {
            auto row = QVBaseMarketListModel::convertStockItemToBlinkModel(
                QVStockItem::itemWithCode(code, code, QStringLiteral("10000")));
            rows << row;
            model().dataCache().insert(code, row);
        }
        model().dataArrM() = rows;
        vc->reloadData();
    }
    QVStockModel& stock(int row) { return *model().dataArrM().at(row)->stockModel(); }
    // A mouse event at a point of the grid (grid coordinates).
    QMouseEvent mouse(QEvent::Type type, const QPointF& gridPoint, Qt::MouseButton button = Qt::LeftButton)
    {
        return QMouseEvent(type, gridPoint, grid()->mapToGlobal(gridPoint), button, button, Qt::NoModifier);
    }
    QPointF rowPoint(qint64 row) { return grid()->frameOfCellAtColumn(1, row).center(); }
    QList<QString> requestedSorts()
    {
        QList<QString> out;
        for (const Sent& s : ofType(sent, 10103)) {
            const auto& m = as<HqPublicQueryListRequest>(s);
            out << QString::fromStdString(m.orderby() + " " + m.order());
        }
        return out;
    }
};

std::shared_ptr<QVOptionalGroupOperateModel> group(const QString& systemIndex)
{
    auto g = std::make_shared<QVOptionalGroupOperateModel>();
    g->groupId = QStringLiteral("g1");
    g->systemGroupIndex = systemIndex;
    return g;
}

} // namespace

// ---------------------------------------------------------------- life cycle and layout

// A watchlist security that is no longer valid (delisted) reads "未知股票" in the watchlist grid as
// in the watchlist's other lists, whatever its name or remark; a market list keeps its name.
TEST(MarketListWatchlistNames, AnInvalidSecurityReadsAsInTheOtherWatchlistLists)
{
    for (const qint64 listType : {qint64(1), qint64(1001)}) {
        SCOPED_TRACE(listType);
        ShownList l(listType);
        l.fill({QStringLiteral("WNDRQ"), QStringLiteral("00700.HK")});
        l.stock(0).setName(QStringLiteral("沃德零售"));
        l.stock(0).setIsValid(QStringLiteral("0"));
        l.stock(0).setRemarkName(QStringLiteral("旧店"));
        l.stock(1).setName(QStringLiteral("晔棹控股"));
        const bool watchlist = l.model().judgeCurrentViewIsOptionalView();
        EXPECT_EQ(l.text(QStringLiteral("name"), 0), watchlist ? QVLocalizedString("未知股票") : QStringLiteral("沃德零售"));
        EXPECT_EQ(l.text(QStringLiteral("name"), 0), watchlist ? QVOptionalStockModel::nameText(l.stock(0)) : QStringLiteral("沃德零售"));
        EXPECT_EQ(l.text(QStringLiteral("name"), 1), QStringLiteral("晔棹控股"));
    }
}

TEST(MarketListVC, LifeCycleKeepsOrEmptiesRowsAndLaysOutOnlyOnResize)
{
    ShownList l(1001);
    l.load(hkCodes(5));
    ASSERT_EQ(l.model().dataArrM().size(), 5);
    const auto columns = l.vc->arrColumns()->size();
    const auto sentBefore = l.sent.size();
    l.vc->setStockListType(1001); // the same type: nothing changes
    EXPECT_EQ(l.model().dataArrM().size(), 5);
    EXPECT_EQ(l.vc->arrColumns()->size(), columns);
    EXPECT_EQ(l.sent.size(), sentBefore);

    // Watchlist types keep their rows between them; any other type empties them.
    l.vc->setStockListType(1);
    EXPECT_EQ(l.model().dataArrM().size(), 5) << "a watchlist type keeps the rows it finds";
    l.fill(hkCodes(3));
    l.model().setCurrentGroup(group(QStringLiteral("1")));
    l.vc->setStockListType(5);
    EXPECT_EQ(l.model().dataArrM().size(), 3);
    EXPECT_EQ(l.grid()->numberOfRows(), 4) << "the add row after the stocks";
    l.model().setCurrentGroup(group(QStringLiteral("4")));
    l.vc->reloadData();
    EXPECT_EQ(l.grid()->numberOfRows(), 3) << "the positions group has no add row";
    l.vc->setStockListType(2001);
    EXPECT_TRUE(l.model().dataArrM().isEmpty());

    // Second items.
    const auto item = [](const char* code, const char* dataType) {
        auto row = QVBaseMarketListModel::convertStockItemToBlinkModel(
            QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType)));
        return row;
    };
    l.vc->setStockListType(2006);
    l.vc->setSecondItem(item("ETF1", "1"));
    EXPECT_TRUE(l.model().isSecondList());
    l.vc->setSecondItem(item("ETF1", "0"));
    EXPECT_FALSE(l.model().isSecondList());
    l.vc->setStockListType(1010);
    l.vc->setSecondItem(item("", "10006"));
    EXPECT_FALSE(l.model().isSecondList());
    l.vc->setStockListType(5001);
    l.model().setIsSecondList(true);
    l.vc->setSecondItem(item("", "10000"));
    EXPECT_TRUE(l.model().isSecondList());

    // Layout: an unchanged size lays out nothing; a change of height alone does.
    const int passes = l.vc->layoutPasses();
    l.vc->resize(900, 400);
    EXPECT_EQ(l.vc->layoutPasses(), passes);
    l.vc->resize(900, 420);
    EXPECT_EQ(l.vc->layoutPasses(), passes + 1);
    EXPECT_EQ(l.grid()->geometry(), QRect(0, 0, 900, 419));

    // Banners: with both flags set only the Hong Kong banner shows.
    QWidget* hk = l.vc->bmpVC();
    QWidget* us = l.vc->usDelayVC();
    l.vc->setNeedShowBmpSwitchView(true);
    l.vc->setNeedShowusDelaySwitchView(true);
    l.vc->updateUI();
    EXPECT_EQ(hk->geometry(), QRect(0, 0, 900, 50));
    EXPECT_TRUE(hk->isVisible());
    EXPECT_FALSE(us->isVisible());
    EXPECT_EQ(l.grid()->geometry(), QRect(0, 50, 900, 369));
    l.vc->setNeedShowBmpSwitchView(false);
    l.vc->updateUI();
    EXPECT_EQ(us->geometry(), QRect(0, 0, 900, 50));
    EXPECT_FALSE(hk->isVisible());
}

TEST(MarketListVC, PermissionChangeOutsideAWindowSendsNothing)
{
    ShownList l(1001, false);
    l.load(hkCodes(5));
    const auto before = ofType(l.sent, 10104).size();
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, 1}});
    l.model().hqPermissionSwitch(1);
    EXPECT_EQ(ofType(l.sent, 10104).size(), before);
    l.vc->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l.vc.get()));
    const auto shown = ofType(l.sent, 10104).size(); // appearing asks for the visible rows
    EXPECT_GT(shown, before);
    l.model().hqPermissionSwitch(1);
    EXPECT_EQ(ofType(l.sent, 10104).size(), shown + 1);
}

// ---------------------------------------------------------------- columns and default sorts

TEST(MarketListVC, ColumnsAndDefaultSortsOfTheListTypes)
{
    struct Case {
        qint64 listType;
        const char* secondCode;
        const char* secondDataType;
        quint64 columnsType;
        const char* sortKey;
        const char* sortAsc;
    };
    const Case cases[] = {
        {1001, nullptr, nullptr, 0, "highAndLowLimited", "DESC"},
        {1008, "0", "0", 7, "marginFinance", "ASC"},
        {2007, "2", "0", 9, "marginRatio", "ASC"},
        {3007, nullptr, nullptr, 6, "marginFinance", "ASC"},
        {2010, nullptr, nullptr, 10, "overnightHighAndLowLimited", "DESC"},
        {4001, "HSImain", "10009", 14, "expireDate", "ASC"},
        {4000, nullptr, nullptr, 13, "volume", "DESC"},
        {5001, "AAPL", "20000", 5000, "weight", "DESC"},
        {5001, "DJI", "20001", 5000, "highAndLowLimited", "DESC"},
    };
    useSkin(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.listType << " " << (c.secondCode ? c.secondCode : ""));
        QVBaseMarketListVC vc;
        if (c.secondCode) {
            // The page sets the type and its item, then asks for the columns again.
            vc.listModel().setSecondItem(QVBaseMarketListModel::convertStockItemToBlinkModel(QVStockItem::itemWithCode(
                QString::fromLatin1(c.secondCode), QString(), QString::fromLatin1(c.secondDataType))));
            vc.listModel().setIsSecondList(true);
        }
        vc.setStockListType(c.listType);
        if (c.secondCode)
            vc.setSecondItem(vc.listModel().secondItem());
        vc.tableViewTypeChanged();
        EXPECT_EQ(vc.listModel().columnsManager().columnsType(), c.columnsType);
        EXPECT_EQ(vc.listModel().sortKey(), QString::fromLatin1(c.sortKey));
        EXPECT_EQ(vc.listModel().sortAsc(), QString::fromLatin1(c.sortAsc));
        const auto& columns = *vc.arrColumns();
        ASSERT_GT(columns.size(), 3u);
        int marked = 0;
        for (const auto& column : columns) {
            EXPECT_EQ(column->minWidth(), 66);
            EXPECT_EQ(column->maxWidth(), column->identifier() == u"name" ? 350 : 186);
            if (column->identifier() == u"num") {
                EXPECT_FALSE(column->sortDescriptor()) << "the row number never sorts";
                continue;
            }
            ASSERT_TRUE(column->sortDescriptor());
            if (column->headerCell()->priority() == 0) {
                ++marked;
                EXPECT_EQ(column->identifier(), vc.listModel().sortKey());
                EXPECT_EQ(column->sortDescriptor()->ascending(), vc.listModel().sortAsc() == u"ASC");
            } else {
                EXPECT_TRUE(column->sortDescriptor()->ascending());
            }
            if (column->identifier() == u"expireDate" && c.listType == 4001)
                EXPECT_EQ(column->title(), QVLocalizedString("最后交易日"));
        }
        EXPECT_LE(marked, 1);
        const bool weight = c.listType == 5001 && QLatin1String(c.secondCode) == QLatin1String("AAPL");
        EXPECT_EQ(columns[3]->identifier() == u"weight", weight);
    }

    // A sort set before the list loads stays.
    QVBaseMarketListVC kept;
    kept.listModel().setSortKey(QStringLiteral("volume"));
    kept.listModel().setSortAsc(QStringLiteral("ASC"));
    kept.setStockListType(1001);
    EXPECT_EQ(kept.listModel().sortKey(), u"volume");
    EXPECT_EQ(kept.listModel().sortAsc(), u"ASC");

    // Moving the sort mark leaves every other column at priority 1.
    const auto& columns = *kept.arrColumns();
    const QString last = columns.back()->identifier();
    kept.updateHeaderCellSortLogoBySortedKey(last, QStringLiteral("DESC"));
    for (const auto& column : columns)
        EXPECT_EQ(column->headerCell()->priority(), column->identifier() == last ? 0 : 1);

    // A watchlist's row number has the header icon cell and the button cell.
    QVBaseMarketListVC watch;
    watch.setStockListType(1);
    const auto& num = *watch.arrColumns()->front();
    ASSERT_EQ(num.identifier(), u"num");
    EXPECT_TRUE(dynamic_cast<QVTGHeaderActionCell*>(num.headerCell()));
    EXPECT_TRUE(dynamic_cast<QVButtonActionCell*>(num.dataCell()));
    EXPECT_EQ(watch.numberOfFreezedColumnsInTableGrid(nullptr), 3);
}

// ---------------------------------------------------------------- keys and clicks

TEST(MarketListVC, KeysDoubleAndRightClicks)
{
    ShownList l(1001);
    std::vector<QString> f10;
    std::vector<QString> opened;
    qv::MarketListServices::resetForTesting();
    qv::MarketListServices services;
    services.showF10 = [&](const std::shared_ptr<QVStockModel>& s) { f10.push_back(s->securityCode()); };
    qv::MarketListServices::install(services);
    l.vc->setOpenStockBlock([&](const std::shared_ptr<QVStockModel>& s) { opened.push_back(s->securityCode()); });

    // F10 without a selection does nothing, and the key stops here.
    QKeyEvent f10Key(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(l.vc.get(), &f10Key);
    EXPECT_TRUE(f10.empty());
    EXPECT_TRUE(f10Key.isAccepted());
    l.load(hkCodes(6));
    QApplication::sendEvent(l.vc.get(), &f10Key);
    ASSERT_EQ(f10.size(), 1u);
    EXPECT_EQ(f10.front(), hkCodes(1).front());

    // Double clicks: ignored within 0.5 s of appearing.
    l.vc->viewWillAppear();
    l.clock.advanceMs(400);
    auto dbl = l.mouse(QEvent::MouseButtonDblClick, l.rowPoint(2));
    l.vc->tableGridDidMouseDoubleClick(l.grid(), &dbl);
    EXPECT_TRUE(opened.empty());
    l.clock.advanceMs(200);
    l.vc->tableGridDidMouseDoubleClick(l.grid(), &dbl);
    ASSERT_EQ(opened.size(), 1u);
    auto below = l.mouse(QEvent::MouseButtonDblClick, l.rowPoint(40));
    l.vc->tableGridDidMouseDoubleClick(l.grid(), &below);
    EXPECT_EQ(opened.size(), 1u) << "no row under the pointer";
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(l.vc.get(), &ret);
    EXPECT_EQ(opened.size(), 2u);

    // Right clicks: inside a selection it stays, elsewhere the row becomes the selection; the
    // menu comes 0.2 s later.
    l.grid()->setSelectedRowIndexes({1, 2, 3});
    QTRY_COMPARE(l.model().selectedRowIndexes(), (QList<qint64>{1, 2, 3}));
    auto right = l.mouse(QEvent::MouseButtonPress, l.rowPoint(2), Qt::RightButton);
    l.vc->tableGridDidRightMouseDown(l.grid(), &right);
    EXPECT_EQ(l.grid()->selectedRowIndexes(), (qv::IndexSet{1, 2, 3}));
    EXPECT_TRUE(l.poppedMenus.isEmpty());
    QTRY_COMPARE(l.poppedMenus.size(), 1);
    auto other = l.mouse(QEvent::MouseButtonPress, l.rowPoint(5), Qt::RightButton);
    l.vc->tableGridDidRightMouseDown(l.grid(), &other);
    EXPECT_EQ(l.grid()->selectedRowIndexes(), (qv::IndexSet{5}));
    QTRY_COMPARE(l.poppedMenus.size(), 2);
    qv::MarketListServices::resetForTesting();
}

// A list whose host sets no opening of its own (the warrant screener's result table, for one)
// still opens the row's quote page: the stock module with the row's security.
TEST(MarketListVC, OpeningARowWithoutAHostBlockShowsItsQuotePage)
{
    ShownList l(1001);
    int module = -1;
    QVariant shown;
    const auto keep = CommonToolsUI::hooks().switchToModule;
    CommonToolsUI::hooks().switchToModule = [&](int m, const QVariant& s) {
        module = m;
        shown = s;
    };
    l.load(hkCodes(4));
    l.vc->setSelectedRowIndexes({2});
    l.vc->jumpToDetailStock();
    EXPECT_EQ(module, 1);
    ASSERT_TRUE(shown.canConvert<QVStockItem>());
    EXPECT_EQ(shown.value<QVStockItem>().securityCode(), hkCodes(4).at(2));
    // A host's own opening replaces it.
    module = -1;
    std::vector<QString> opened;
    l.vc->setOpenStockBlock([&](const std::shared_ptr<QVStockModel>& s) { opened.push_back(s->securityCode()); });
    l.vc->jumpToDetailStock();
    EXPECT_EQ(module, -1);
    EXPECT_EQ(opened.size(), 1u);
    CommonToolsUI::hooks().switchToModule = keep;
}

TEST(MarketListVC, TradingARowWithoutAHostBlockOpensTheFastTradeWindow)
{
    // Lists hosted outside the market pages (stock picker, ETF tabs, board panels) set no trade
    // block of their own; their "交易" still reaches the fast trade window.
    ShownList l(1001);
    std::vector<std::pair<int, QString>> switches;
    const auto keep = CommonToolsUI::hooks().switchToModule;
    CommonToolsUI::hooks().switchToModule = [&](int m, const QVariant& s) {
        switches.emplace_back(m, s.canConvert<QVStockItem>() ? s.value<QVStockItem>().securityCode() : QString());
    };
    l.load(hkCodes(4));
    l.vc->setSelectedRowIndexes({1, 2});
    l.vc->rightMenuItemClickEvent(QVBaseMarketListVC::kMenuItemDealID);
    EXPECT_TRUE(switches.empty()) << "two rows trade nothing";
    l.vc->setSelectedRowIndexes({2});
    l.vc->rightMenuItemClickEvent(QVBaseMarketListVC::kMenuItemDealID);
    EXPECT_EQ(switches, (std::vector<std::pair<int, QString>>{{6, hkCodes(4).at(2)}}));
    // A host's own trading replaces it.
    switches.clear();
    int traded = 0;
    l.vc->setTradeStockBlock([&](const std::shared_ptr<QVStockModel>&) { ++traded; });
    l.vc->rightMenuItemClickEvent(QVBaseMarketListVC::kMenuItemDealID);
    EXPECT_TRUE(switches.empty());
    EXPECT_EQ(traded, 1);
    CommonToolsUI::hooks().switchToModule = keep;
}

TEST(MarketListVC, RowMenuEnablingInBoardLists)
{
    ShownList l(1010);
    const auto item = QVBaseMarketListModel::convertStockItemToBlinkModel(
        QVStockItem::itemWithCode(QStringLiteral("BK1001"), QStringLiteral("Banks"), QStringLiteral("10006")));
    QAction* dealItem = l.vc->_creatMenuItemWithTitle(QStringLiteral("交易"), QVBaseMarketListVC::kMenuItemDealID, l.vc.get());
    QAction* alertItem = l.vc->_creatMenuItemWithTitle(QStringLiteral("股票预警"), QVBaseMarketListVC::kMenuItemWarmingID, l.vc.get());
    const auto byId = [&](const QString& id) { return id == QVBaseMarketListVC::kMenuItemDealID ? dealItem : alertItem; };
    QAction* deal = byId(QVBaseMarketListVC::kMenuItemDealID);
    QAction* alert = byId(QVBaseMarketListVC::kMenuItemWarmingID);
    ASSERT_TRUE(deal && alert);
    l.load(hkCodes(4));
    l.vc->setSelectedRowIndexes({1});
    EXPECT_FALSE(l.vc->validateMenuItem(deal)) << "first-level industry list";
    EXPECT_FALSE(l.vc->validateMenuItem(alert));
    l.vc->setSecondItem(item);
    l.load(hkCodes(4));
    l.vc->setSelectedRowIndexes({0});
    EXPECT_FALSE(l.vc->validateMenuItem(deal)) << "row 0 is the industry itself";
    EXPECT_FALSE(l.vc->validateMenuItem(alert));
    l.vc->setSelectedRowIndexes({2});
    EXPECT_TRUE(l.vc->validateMenuItem(deal));
    EXPECT_TRUE(l.vc->validateMenuItem(alert));
    l.vc->setStockListType(1009);
    l.vc->setIsSecondList(false);
    l.vc->setSelectedRowIndexes({});
    EXPECT_TRUE(l.vc->validateMenuItem(alert)) << "the index list always offers alerts";
    EXPECT_FALSE(l.vc->validateMenuItem(deal));
}

TEST(MarketListVC, HeaderMenuSwapsTwoColumnsAndSavesThem)
{
    ShownList l(1001);
    const auto ids = [&] {
        QStringList out;
        for (const auto& c : *l.vc->arrColumns())
            out << c->identifier();
        return out;
    };
    const QStringList before = ids();
    ASSERT_GT(before.size(), 5);
    EXPECT_TRUE(l.vc->gridHeaderShouldDisplayRightMenu(l.grid()->columnHeaderView(), 4));
    QMenu* menu = l.grid()->columnHeaderView()->rightClickMenu();
    ASSERT_TRUE(menu);
    l.vc->validateMenuForGridColumn(menu, nullptr);
    QAction* own = nullptr;
    QAction* second = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->data().toLongLong() == 4)
            own = a;
        if (a->data().toLongLong() == 2)
            second = a;
    }
    ASSERT_TRUE(own && second);
    EXPECT_FALSE(own->isEnabled());
    EXPECT_TRUE(second->isEnabled());
    second->trigger();
    QStringList swapped = before;
    swapped.swapItemsAt(2, 4);
    EXPECT_EQ(ids(), swapped);
    // Saved: a new list of the same type shows the new order.
    QVBaseMarketListVC again;
    again.setStockListType(1001);
    QStringList againIds;
    for (const auto& c : *again.arrColumns())
        againIds << c->identifier();
    EXPECT_EQ(againIds, swapped);
    // Restore the default order for the other tests.
    l.vc->exchangeColumnsLocationWithStartIndex(2, 4);
}

// The funds holding a US stock show a weight column the saved set lacks, and their set is never
// saved: the header menu still swaps the two columns the user named, swap after swap, and the
// weight column's title is whole.
TEST(MarketListVC, HeaderMenuSwapsTheNamedColumnsOfTheFundsHoldingAStock)
{
    useSkin(0);
    QVBaseMarketListVC vc;
    vc.resize(900, 300);
    vc.setSecondItem(QVBaseMarketListModel::convertStockItemToBlinkModel(
        QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000"))));
    vc.setStockListType(5001);
    const auto ids = [&] {
        QStringList out;
        for (const auto& c : *vc.arrColumns())
            out << c->identifier();
        return out;
    };
    const QStringList before = ids();
    ASSERT_GT(before.size(), 6);
    ASSERT_EQ(before.at(3), u"weight");
    const auto& weight = *(*vc.arrColumns())[3];
    EXPECT_GE(weight.currentWidth() + 0.5, qv::headerTitleWidth(weight)) << "the weight title is cut";

    const auto choose = [&](qint64 rightClicked, qint64 chosen) {
        vc.gridHeaderShouldDisplayRightMenu(vc.tableGrid()->columnHeaderView(), rightClicked);
        QMenu* menu = vc.tableGrid()->columnHeaderView()->rightClickMenu();
        ASSERT_TRUE(menu);
        for (QAction* a : menu->actions())
            if (a->data().toLongLong() == chosen)
                a->trigger();
    };
    QStringList expected = before;
    choose(5, 1);
    expected.swapItemsAt(1, 5);
    EXPECT_EQ(ids(), expected);
    choose(6, 4);
    expected.swapItemsAt(4, 6);
    EXPECT_EQ(ids(), expected) << "the first swap is kept";
    choose(7, 3);
    expected.swapItemsAt(3, 7);
    EXPECT_EQ(ids(), expected) << "the weight column moves as well";
}

// ---------------------------------------------------------------- cell texts

TEST(MarketListVC, CellTextsOfTheOwnColumns)
{
    setHkLevel("LV2");
    ShownList l(3001);
    l.load({QStringLiteral("600000.SH"), QStringLiteral("600001.SH")}, QStringLiteral("30000"));
    QVStockModel& a = l.stock(0);
    a.setMarketType(1);
    a.setVolume(QStringLiteral("1234"));
    EXPECT_EQ(l.text(QStringLiteral("volume"), 0), QStringLiteral("1234") + QVLocalizedString("手"));
    a.setVolume(QString());
    EXPECT_EQ(l.text(QStringLiteral("volume"), 0), QStringLiteral("--"));
    EXPECT_EQ(l.text(QStringLiteral("num"), 1), QStringLiteral("2"));

    // Columns of other lists, formatted the same way everywhere: a table of field, value, text.
    struct Case {
        const char* identifier;
        const char* field;
        const char* value;
        QString text;
    };
    const Case cases[] = {
        {"weight", "weight", "12.345", QStringLiteral("12.35%")},
        {"expenseRatio", "expenseRatio", "", QStringLiteral("--")},
        {"cfps", "cfps", "1.2", QStringLiteral("1.20")},
        {"dividendRatioTTM", "dividendRatioTtm", "3.1", QStringLiteral("3.1%")},
        {"totShr", "totShr", "9999", QStringLiteral("9999")},
        {"preClosePrice", "preClosePrice", "", QStringLiteral("--")},
        {"marginRatio", "marginRatio", "25", QStringLiteral("25")},
        {"unknownColumn", "name", "x", QString(QLatin1String(""))},
    };
    // Every identifier gets a column of its own for the check.
    QList<QVariantMap> records;
    records << QVariantMap{{QStringLiteral("identifier"), QStringLiteral("num")}, {QStringLiteral("currentWidth"), 60}};
    for (const Case& c : cases)
        records << QVariantMap{{QStringLiteral("identifier"), QString::fromLatin1(c.identifier)},
                               {QStringLiteral("currentWidth"), 80}};
    records << QVariantMap{{QStringLiteral("identifier"), QStringLiteral("premiumOrDiscount")}, {QStringLiteral("currentWidth"), 80}};
    l.model().setColumnInfoes(records);
    l.model().configGridTableView();
    QVStockModel& b = l.stock(1);
    for (const Case& c : cases) {
        b.setValueForKey(QString::fromLatin1(c.value), QString::fromLatin1(c.field));
        EXPECT_EQ(l.text(QString::fromLatin1(c.identifier), 1), c.text) << c.identifier;
    }
    b.setValueForKey(QStringLiteral("123456789"), QStringLiteral("totShr"));
    EXPECT_NE(l.text(QStringLiteral("totShr"), 1), QStringLiteral("123456789"));

    // Premium or discount.
    QVTableGridCell* cell = (*l.vc->arrColumns())[size_t(l.column(QStringLiteral("premiumOrDiscount")))]->dataCell();
    const auto skin = [](const char* name) { return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name)); };
    b.setLastPrice(QStringLiteral("10.2"));
    b.setPremiumOrDiscount(QStringLiteral("-12.5"));
    EXPECT_EQ(l.text(QStringLiteral("premiumOrDiscount"), 1), QVLocalizedString("高水") + QStringLiteral("12.5"));
    EXPECT_EQ(cell->textColor(), skin("kTheme_main_rise"));
    b.setPremiumOrDiscount(QStringLiteral("12.5"));
    EXPECT_EQ(l.text(QStringLiteral("premiumOrDiscount"), 1), QVLocalizedString("低水") + QStringLiteral("12.5"));
    EXPECT_EQ(cell->textColor(), skin("kTheme_main_fall"));
    b.setPremiumOrDiscount(QStringLiteral("0"));
    EXPECT_EQ(l.text(QStringLiteral("premiumOrDiscount"), 1), QStringLiteral("0"));
    EXPECT_EQ(cell->textColor(), skin("kTheme_main_stop"));
    b.setLastPrice(QStringLiteral("0"));
    EXPECT_EQ(l.text(QStringLiteral("premiumOrDiscount"), 1), QStringLiteral("--"));

    // Outside the rows or columns: nothing.
    EXPECT_FALSE(l.vc->cellText(0, 3).isValid());
    EXPECT_FALSE(l.vc->cellText(99, 0).isValid());
}

TEST(MarketListVC, BoardRowsCountFromTheBoardAndMarksSit17PointsApart)
{
    setHkLevel("LV2");
    ShownList l(1010);
    l.vc->setSecondItem(QVBaseMarketListModel::convertStockItemToBlinkModel(
        QVStockItem::itemWithCode(QStringLiteral("BK1001"), QStringLiteral("Banks"), QStringLiteral("10006"))));
    l.load(hkCodes(3));
    ASSERT_EQ(l.model().dataArrM().size(), 4);
    EXPECT_EQ(l.text(QStringLiteral("num"), 0), QStringLiteral("0"));
    EXPECT_EQ(l.text(QStringLiteral("num"), 1), QStringLiteral("1"));

    const QRectF frame(100, 25, 120, 24);
    QVStockModel& s = l.stock(1);
    s.setIsRealTime(QStringLiteral("0"));
    auto marks = l.vc->markSlotsForRow(1, frame);
    EXPECT_EQ(marks.delay, QRectF(220 - 17, 30, 14, 14)) << "alone, the delay mark is the rightmost";
    s.setWarningSign(QStringLiteral("1"));
    s.setStatus(QStringLiteral("1"));
    marks = l.vc->markSlotsForRow(1, frame);
    EXPECT_EQ(marks.bell.x(), 220 - 17);
    EXPECT_EQ(marks.status.x(), 220 - 34);
    EXPECT_EQ(marks.delay.x(), 220 - 51);
    EXPECT_TRUE(marks.remark.isNull()) << "remarks only in watchlists";
    s.setStatus(QStringLiteral("2"));
    EXPECT_TRUE(l.vc->markSlotsForRow(1, frame).status.isNull());

    // The bell opens the stock alert window.
    std::vector<QString> alerts;
    qv::MarketListServices services;
    services.showStockWarning = [&](const std::shared_ptr<QVStockModel>& m) { alerts.push_back(m->securityCode()); };
    qv::MarketListServices::install(services);
    l.vc->handleClickEventsCallBackColIdxRowIdx(1);
    l.vc->handleClickEventsCallBackColIdxRowIdx(2); // no sign
    EXPECT_EQ(alerts.size(), 1u);
    qv::MarketListServices::resetForTesting();

    // Hovering the delay mark shows the tip and keeps it; empty space closes it.
    s.setWarningSign(QStringLiteral("0"));
    l.text(QStringLiteral("name"), 1); // prepares the name cell for the row
    const int name = l.column(QStringLiteral("name"));
    const QRectF cellFrame = l.grid()->frameOfCellAtColumn(name, 1);
    auto* nameCell = dynamic_cast<QVTableGridActionCell*>((*l.vc->arrColumns())[size_t(name)]->dataCell());
    ASSERT_TRUE(nameCell);
    const QRectF delay = l.vc->markSlotsForRow(1, cellFrame).delay;
    auto over = l.mouse(QEvent::MouseMove, delay.center());
    nameCell->mouseMovedBlock()(1, &over, cellFrame);
    ASSERT_TRUE(l.vc->tipWindow());
    EXPECT_TRUE(l.vc->tipWindow()->isVisible());
    EXPECT_EQ(l.vc->tipWindow()->tipText(), QVLocalizedString("延时15分钟"));
    nameCell->mouseMovedBlock()(1, &over, cellFrame);
    EXPECT_TRUE(l.vc->tipWindow()->isVisible());
    auto away = l.mouse(QEvent::MouseMove, QPointF(cellFrame.left() + 10, cellFrame.center().y()));
    nameCell->mouseMovedBlock()(1, &away, cellFrame);
    EXPECT_FALSE(l.vc->tipWindow()->isVisible());
}

// The pointer that leaves the list from a mark (into the header, another window) takes the
// mark's tip with it, as moving onto another cell does.
TEST(MarketListVC, AMarksTipClosesWhenThePointerLeavesTheList)
{
    setHkLevel("LV2");
    ShownList l(1001);
    l.load(hkCodes(3));
    l.stock(1).setIsRealTime(QStringLiteral("0"));
    const int name = l.column(QStringLiteral("name"));
    l.text(QStringLiteral("name"), 1);
    QWidget* content = l.grid()->contentView();
    const QRectF delay = l.vc->markSlotsForRow(1, l.grid()->frameOfCellAtColumn(name, 1)).delay;
    ASSERT_FALSE(delay.isNull());
    const QPointF global = l.grid()->mapToGlobal(delay.center());
    QMouseEvent move(QEvent::MouseMove, content->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(content, &move);
    ASSERT_TRUE(l.vc->tipWindow());
    EXPECT_TRUE(l.vc->tipWindow()->isVisible());
    EXPECT_EQ(l.vc->tipWindow()->tipText(), QVLocalizedString("延时15分钟"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(content, &leave);
    EXPECT_FALSE(l.vc->tipWindow()->isVisible());
}

TEST(MarketListVC, WatchlistAddRowShowsOnlyItsButton)
{
    ShownList l(5);
    l.model().setCurrentGroup(group(QString()));
    l.fill(hkCodes(2));
    // The add row is the row after the stocks.
    ASSERT_EQ(l.grid()->numberOfRows(), 3);
    const int num = l.column(QStringLiteral("num"));
    auto* button = dynamic_cast<QVButtonActionCell*>((*l.vc->arrColumns())[size_t(num)]->dataCell());
    ASSERT_TRUE(button);
    EXPECT_EQ(l.vc->cellText(num, 2).toString(), QString());
    EXPECT_EQ(l.text(QStringLiteral("name"), 2), QString());
    const double w = (*l.vc->arrColumns())[size_t(num)]->currentWidth();
    EXPECT_EQ(button->buttonFrame(), QRectF((w - 20) / 2, 2, 20, 20));
    EXPECT_FALSE(button->buttonImage().isNull());
    ASSERT_TRUE(button->clicButtonBlock());
    // Other rows carry no button, also after the add row was drawn.
    EXPECT_EQ(l.vc->cellText(num, 1).toString(), QStringLiteral("2"));
    EXPECT_TRUE(button->buttonImage().isNull());
    EXPECT_FALSE(button->clicButtonBlock());
}

// ---------------------------------------------------------------- header sorting

TEST(MarketListVC, HeaderClicksAskTheServerWithATogglingDirection)
{
    ShownList l(1001);
    l.load(hkCodes(5));
    l.sent.clear();
    const auto click = [&](const QString& id) { l.grid()->sortedTableGridForColumn(l.column(id)); };
    click(QStringLiteral("highAndLowLimited")); // set up DESC: first click asks ASC
    click(QStringLiteral("highAndLowLimited"));
    click(QStringLiteral("volume"));
    click(QStringLiteral("volume"));
    click(QStringLiteral("turnOver"));
    click(QStringLiteral("volume"));
    click(QStringLiteral("num"));
    EXPECT_EQ(l.requestedSorts(), (QList<QString>{QStringLiteral("highAndLowLimited ASC"),
                                                  QStringLiteral("highAndLowLimited DESC"), QStringLiteral("volume DESC"),
                                                  QStringLiteral("volume ASC"), QStringLiteral("turnOver DESC"),
                                                  QStringLiteral("volume ASC")}));
    EXPECT_FALSE(l.model().hadRefreshed());
    // Only the column clicked last carries the mark, also after the row-number click.
    for (const auto& column : *l.vc->arrColumns())
        if (column->identifier() != u"num")
            EXPECT_EQ(column->headerCell()->priority(), column->identifier() == u"volume" ? 0 : 1)
                << column->identifier().toStdString();

    // A double click on a title sorts once.
    l.sent.clear();
    const QPointF title = l.grid()->headerRectOfColumn(l.column(QStringLiteral("lastPrice"))).center();
    auto up = l.mouse(QEvent::MouseButtonRelease, title);
    l.grid()->headerMouseUp(&up, title, 1);
    l.grid()->headerMouseUp(&up, title, 2);
    EXPECT_EQ(l.requestedSorts(), QList<QString>{QStringLiteral("lastPrice DESC")});
}

TEST(MarketListVC, SortedWatchlistShowsTheBackIcon)
{
    struct Recovering : QVBaseMarketListVC {
        int recovered = 0;
        void recoverSortByDefault() override { ++recovered; }
    };
    useSkin(0);
    Recovering vc;
    vc.resize(800, 300);
    vc.setStockListType(1);
    vc.listModel().setSortKey(QStringLiteral("volume"));
    auto& num = *vc.arrColumns()->front();
    auto* cell = dynamic_cast<QVTGHeaderActionCell*>(num.headerCell());
    ASSERT_TRUE(cell);
    for (const auto& [width, x] : {std::pair{100.0, 70.0}, std::pair{60.0, 41.0}}) {
        num.setCurrentWidth(width);
        vc.tableGridHeaderStringForColumn(vc.tableGrid(), 0);
        EXPECT_EQ(cell->imgFrame(), QRectF(x, 5.5, 14, 14));
        EXPECT_FALSE(cell->imgIcon().isNull());
    }
    // A click on the icon recovers the order and sorts nothing.
    std::vector<Sent> sent;
    capture(vc.listModel(), &sent);
    const QRectF header = vc.tableGrid()->headerRectOfColumn(0);
    const QPointF onIcon = cell->imgFrame().translated(header.topLeft()).center();
    QMouseEvent up(QEvent::MouseButtonRelease, onIcon, vc.tableGrid()->mapToGlobal(onIcon), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    vc.tableGrid()->headerMouseUp(&up, onIcon, 1);
    EXPECT_EQ(vc.recovered, 1);
    EXPECT_TRUE(ofType(sent, 10103).empty());
    vc.listModel().setSortKey(QString());
    vc.tableGridHeaderStringForColumn(vc.tableGrid(), 0);
    EXPECT_TRUE(cell->imgIcon().isNull());
    EXPECT_FALSE(cell->clicImgBlock());
}

TEST(MarketListVC, ColumnMovesAndResizesAreSavedAtOnce)
{
    ShownList l(1002);
    const quint64 type = l.model().columnsManager().columnsType();
    const int columnsBefore = int(l.vc->arrColumns()->size());
    // Drop the fourth column at the front of the scrolled ones (the grid moves it, then asks).
    auto& columns = *l.vc->arrColumns();
    std::rotate(columns.begin() + 3, columns.begin() + 5, columns.begin() + 6);
    EXPECT_TRUE(l.vc->tableGridMoveColumns(l.grid(), {5}, 3));
    columns[4]->setCurrentWidth(150);
    l.vc->tableGridResizeColumnWithIndex(l.grid(), 4);
    const QVariantList saved = QVTableViewColumnsManager::getPreferInfoWithType(type)
                                  .toMap()
                                  .value(QVTableViewColumnsManager::kColumnsInfoKey)
                                  .toList();
    ASSERT_EQ(saved.size(), columnsBefore);
    for (int i = 0; i < columnsBefore; ++i) {
        EXPECT_EQ(saved[i].toMap().value(QStringLiteral("identifier")).toString(), columns[size_t(i)]->identifier());
        EXPECT_EQ(saved[i].toMap().value(QStringLiteral("currentWidth")).toDouble(), columns[size_t(i)]->currentWidth());
    }
    // Another list of the same columns type follows.
    QVBaseMarketListVC other;
    other.setStockListType(1003);
    EXPECT_EQ((*other.arrColumns())[3]->identifier(), columns[3]->identifier());
    EXPECT_EQ((*other.arrColumns())[4]->currentWidth(), 150);
    QVTableViewColumnsManager cleaner;
    cleaner.setColumnsType(type);
    cleaner.saveTableColumnsPreferenceWithColumns(QVTableViewColumnsManager::toVariantList(cleaner.getDefaultColumnsWithColumnType(type)));
}

TEST(MarketListVC, RowMenuItemsFollowTheSelectionAndTheGroup)
{
    ShownList l(1001);
    l.load(hkCodes(4));
    QVStockModel& s0 = l.stock(0);
    s0.setMarketType(0);
    s0.setStockType(3);
    l.vc->setSelectedRowIndexes({0});
    EXPECT_EQ(l.vc->rowMenuItemIds(), (QStringList{QStringLiteral("kMenuItemDealID"), QStringLiteral("kMenuItemViewOfferID"),
                                                  QStringLiteral("kMenuItemWarmingID"), QStringLiteral("kMenuItemAddID")}));
    // An index offers neither trade nor alert; other markets never trade.
    s0.setStockType(7);
    EXPECT_EQ(l.vc->rowMenuItemIds(), (QStringList{QStringLiteral("kMenuItemViewOfferID"), QStringLiteral("kMenuItemAddID")}));
    s0.setStockType(3);
    s0.setMarketType(4);
    EXPECT_FALSE(l.vc->rowMenuItemIds().contains(QStringLiteral("kMenuItemDealID")));
    s0.setMarketType(0);
    // Several rows: only the watchlist item.
    l.vc->setSelectedRowIndexes({0, 1});
    EXPECT_EQ(l.vc->rowMenuItemIds(), QStringList{QStringLiteral("kMenuItemAddID")});

    // In a watchlist group: remark, a separator, the reorder items (not in positions), smart show.
    l.vc->setSelectedRowIndexes({0});
    l.model().setCurrentGroup(group(QStringLiteral("4")));
    const QStringList positions = l.vc->rowMenuItemIds();
    EXPECT_TRUE(positions.contains(QStringLiteral("kMenuItemIDEditorsNote")));
    EXPECT_TRUE(positions.contains(QStringLiteral("kMenuItemIDSmartShow")));
    EXPECT_FALSE(positions.contains(QStringLiteral("kMenuItemMoveToFirstID")));
    l.model().setCurrentGroup(group(QString()));
    const QStringList custom = l.vc->rowMenuItemIds();
    EXPECT_EQ(custom.mid(3, 7), (QStringList{QStringLiteral("kMenuItemIDEditorsNote"), QStringLiteral("kMenuItemIDLine"),
                                             QStringLiteral("kMenuItemMoveToFirstID"), QStringLiteral("kMenuItemMoveToLastID"),
                                             QStringLiteral("kMenuItemIDMoveUp"), QStringLiteral("kMenuItemIDMoveDown"),
                                             QStringLiteral("kMenuItemIDSmartShow")}));
    QMenu* menu = l.vc->rightClickRowMenu();
    QStringList titles;
    for (QAction* a : menu->actions())
        titles << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(titles.first(), QVLocalizedString("交易"));
    EXPECT_TRUE(titles.contains(QStringLiteral("-")));
    QAction* note = nullptr;
    for (QAction* a : menu->actions())
        if (a->objectName() == u"kMenuItemIDEditorsNote")
            note = a;
    ASSERT_TRUE(note && note->menu());
    EXPECT_EQ(note->menu()->actions().size(), 2);

    // The pop-up of the watchlist operations gets every selected row.
    std::vector<std::pair<int, int>> pops;
    qv::MarketListServices services;
    services.popOptionalGroupWindow = [&](const QList<std::shared_ptr<QVStockModel>>& stocks, int type,
                                          const std::shared_ptr<QVOptionalGroupOperateModel>&) {
        pops.emplace_back(type, int(stocks.size()));
    };
    qv::MarketListServices::install(services);
    l.vc->setSelectedRowIndexes({1, 2});
    l.vc->rightMenuItemClickEvent(QStringLiteral("kMenuItemAddID"));
    l.vc->rightMenuItemClickEvent(QStringLiteral("kMenuItemMoveToOtherID"));
    EXPECT_EQ(pops, (std::vector<std::pair<int, int>>{{0, 2}, {2, 2}}));
    // Trade with two rows does nothing.
    int trades = 0;
    l.vc->setTradeStockBlock([&](const std::shared_ptr<QVStockModel>&) { ++trades; });
    l.vc->rightMenuItemClickEvent(QStringLiteral("kMenuItemDealID"));
    EXPECT_EQ(trades, 0);
    l.vc->setSelectedRowIndexes({1});
    l.vc->rightMenuItemClickEvent(QStringLiteral("kMenuItemDealID"));
    EXPECT_EQ(trades, 1);
    qv::MarketListServices::resetForTesting();
}

TEST(MarketListVC, TheReorderItemsShowTheirHotKeys)
{
    struct WithKeys : QVSessionServices {
        std::unique_ptr<QVSessionHelper> makeShortcutDataCenter() override
        {
            return std::make_unique<QVShortcutDataCenter>();
        }
    };
    UserModel::currentUser().setServices(std::make_shared<WithKeys>());
    const QVShortcutDataCenter* keys = QVShortcutDataCenter::current();
    ASSERT_TRUE(keys);
    ShownList l(1001);
    l.load(hkCodes(4));
    l.vc->setSelectedRowIndexes({0});
    l.model().setCurrentGroup(group(QString()));
    QMenu* menu = l.vc->rightClickRowMenu();
    int checked = 0;
    for (const auto& [id, keyId] : {std::pair{"kMenuItemIDMoveUp", "KeyId_MoveUpOptional"},
                                    std::pair{"kMenuItemIDMoveDown", "KeyId_MoveDownOptional"}}) {
        const QVShortCutRef key = keys->shortCutMap().value(QString::fromLatin1(keyId));
        ASSERT_TRUE(key) << keyId;
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(id)) {
                EXPECT_FALSE(a->shortcut().isEmpty()) << keyId;
                EXPECT_EQ(a->shortcut(), key->keySequence()) << keyId;
                ++checked;
            }
    }
    EXPECT_EQ(checked, 2);
    UserModel::currentUser().quitLogin();
    UserModel::currentUser().setServices(nullptr);
}

TEST(MarketListVC, BoardListsSortByListingDateAndPagesReactToTheirPermissions)
{
    ShownList l(1010);
    l.load(hkCodes(3));
    QList<QVariantMap> records = l.model().columnInfoes();
    records << QVariantMap{{QStringLiteral("identifier"), QStringLiteral("ssrq")}, {QStringLiteral("currentWidth"), 90}};
    l.model().setColumnInfoes(records);
    l.model().configGridTableView();
    l.sent.clear();
    l.grid()->sortedTableGridForColumn(l.column(QStringLiteral("ssrq")));
    EXPECT_EQ(l.requestedSorts(), QList<QString>{QStringLiteral("listingDate DESC")});
    EXPECT_TRUE(l.model().isFirstIn());

    // The overnight list reloads on the overnight permission (bit 256) alone; the US margin list not.
    ShownList night(2010);
    night.vc->setReactsToPermissionChanges(true);
    night.load({QStringLiteral("AAPL"), QStringLiteral("TSLA")}, QStringLiteral("20000"));
    night.sent.clear();
    night.vc->pagePermissionChanged(256);
    EXPECT_TRUE(night.model().dataCache().isEmpty() || night.model().dataArrM().isEmpty());
    EXPECT_EQ(ofType(night.sent, 10103).size(), 1u);
    night.vc->setStockListType(2007);
    night.sent.clear();
    night.vc->pagePermissionChanged(256);
    EXPECT_TRUE(ofType(night.sent, 10103).empty());
}

TEST(MarketListVC, NumericColumnsFitTheWidestValueOfTheirKind)
{
    struct Case {
        qint64 listType;
        const char* price;  // the widest price of the market's kind
        const char* volume; // a unit-scaled volume of four figures
    };
    const Case cases[] = {{1001, "9995.000", "999.9万"}, {2001, "999999.99", "999.9万"}, {3001, "2888.88", "999.9万手"}};
    useSkin(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listType);
        QVBaseMarketListVC vc;
        vc.setStockListType(c.listType);
        vc.tableViewTypeChanged();
        int checked = 0;
        for (const auto& column : *vc.arrColumns()) {
            const auto kind = QVBaseMarketListVC::numberKindOfColumn(column->identifier());
            if (!kind)
                continue;
            const QString widest = *kind == qv::NumberKind::Price    ? QString::fromLatin1(c.price)
                                   : *kind == qv::NumberKind::Change  ? QLatin1Char('-') + QString::fromLatin1(c.price)
                                   : *kind == qv::NumberKind::Percent ? QStringLiteral("-100.00%")
                                   : *kind == qv::NumberKind::Volume  ? QString::fromUtf8(c.volume)
                                                                      : QStringLiteral("99999亿");
            // The text room of the cell: the width less its insets of 8 points on both sides.
            const double room = column->currentWidth() - 16;
            EXPECT_GE(room + 0.5, QFontMetricsF(column->dataCell()->font()).horizontalAdvance(widest))
                << column->identifier().toStdString() << " " << widest.toStdString();
            ++checked;
        }
        EXPECT_GE(checked, 10);
    }
    EXPECT_EQ(QVBaseMarketListVC::numberKindOfColumn(QStringLiteral("name")), std::nullopt);
    EXPECT_EQ(QVBaseMarketListVC::numberKindOfColumn(QStringLiteral("lastPrice")), qv::NumberKind::Price);
}

// A future's premium or discount ("低水55.00") is a figure too: its column at the default width
// takes the width of the word and hundreds of points, so that no value is cut.
TEST(MarketListVC, PremiumColumnHoldsTheWordAndItsPoints)
{
    ShownList l(3001);
    l.load({QStringLiteral("HSImain")}, QStringLiteral("10009"));
    const double defaultWidth = QVTableViewColumnsManager::defaultWidthOf(QStringLiteral("premiumOrDiscount"));
    l.model().setColumnInfoes({QVariantMap{{QStringLiteral("identifier"), QStringLiteral("num")}, {QStringLiteral("currentWidth"), 60}},
                               QVariantMap{{QStringLiteral("identifier"), QStringLiteral("premiumOrDiscount")},
                                           {QStringLiteral("currentWidth"), defaultWidth}}});
    l.model().configGridTableView();
    const auto& column = (*l.vc->arrColumns())[size_t(l.column(QStringLiteral("premiumOrDiscount")))];
    QVStockModel& f = l.stock(0);
    f.setLastPrice(QStringLiteral("17745"));
    f.setPremiumOrDiscount(QStringLiteral("-155.00"));
    const QString text = l.text(QStringLiteral("premiumOrDiscount"), 0);
    EXPECT_EQ(text, QVLocalizedString("高水") + QStringLiteral("155.00"));
    const double room = column->currentWidth() - 16;
    EXPECT_GE(room + 0.5, QFontMetricsF(column->dataCell()->font()).horizontalAdvance(text));
}

// In a futures list the code column at its default width shows a main code and a contract's
// month whole, also those of the widest letters (the mini H-share index future's "MCHmain").
TEST(MarketListVC, FuturesCodesAreShownWhole)
{
    ShownList l(4000);
    l.load({QStringLiteral("HHImain"), QStringLiteral("MHI2612"), QStringLiteral("MCHmain"), QStringLiteral("MCH2612")},
           QStringLiteral("10009"));
    const auto& column = (*l.vc->arrColumns())[size_t(l.column(QStringLiteral("securityCode")))];
    const QFontMetricsF metrics(column->dataCell()->font());
    for (int row : {0, 1, 2, 3}) {
        const QString code = l.text(QStringLiteral("securityCode"), row);
        EXPECT_GE(column->currentWidth() - 16 + 0.5, metrics.horizontalAdvance(code)) << code.toStdString();
    }
}

// Every column of a list starts wide enough for its title beside the sort arrow ("市净率MRQ",
// "H换手率%", "ADR涨跌幅%"), and a futures list's names carry their month whole.
TEST(MarketListVC, TitlesAndFuturesNamesAreShownWhole)
{
    for (qint64 type : {1001, 1002, 1010, 3001, 4000, 5}) {
        SCOPED_TRACE(type);
        ShownList l(type);
        for (const auto& column : *l.vc->arrColumns()) {
            const double title = qv::headerTitleWidth(*column);
            if (title > column->maxWidth())
                continue; // no wider than the column may grow
            EXPECT_GE(column->currentWidth() + 0.5, title) << column->title().toStdString();
        }
    }
    ShownList l(4000);
    const auto& name = (*l.vc->arrColumns())[size_t(l.column(QStringLiteral("name")))];
    // (The longest names of the three futures markets: letters and figures in them are wide.)
    for (const char* longest : {"恒生科技指数期货主连", "印度Nifty指数期货主连", "富时中国A50指数期货主连"}) {
        const QString whole = QVLocalizedString(longest) + QStringLiteral("(2701)");
        EXPECT_GE(name->currentWidth() - 16 + 0.5, QFontMetricsF(name->dataCell()->font()).horizontalAdvance(whole))
            << whole.toStdString();
    }
}

// A wheel or drag that stops the rows on a half row leaves the column titles on their own
// background: the half-hidden row never shows through the title strip, in both skins.
TEST(MarketListVC, TitleStripStaysOverAHalfScrolledRow)
{
    for (int skinID : {0, 1}) {
        SCOPED_TRACE(skinID);
        ShownList l(1001);
        useSkin(skinID);
        QStringList codes;
        for (int i = 0; i < 60; ++i)
            codes << QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0'));
        l.fill(codes);
        QVTableGrid* grid = l.grid();
        QWidget* header = grid->columnHeaderView();
        const int rowHeight = int(grid->rowHeight());
        const auto strip = [&] {
            QCoreApplication::processEvents();
            const QImage image = qvtest::renderWidget(*l.vc);
            return image.copy(QRect(header->mapTo(l.vc.get(), QPoint(0, 0)), header->size()));
        };
        const QImage atTop = strip();
        // The scroller dragged to half rows, near the top and further down: the strip is the same
        // picture as over the first row.
        for (int offset : {rowHeight / 2, 3 * rowHeight + rowHeight / 2, 10 * rowHeight + 5}) {
            grid->verticalScrollBar()->setValue(offset);
            SCOPED_TRACE(grid->verticalScrollBar()->value());
            ASSERT_NE(grid->verticalScrollBar()->value() % rowHeight, 0) << "not on a half row";
            const QImage scrolled = strip();
            ASSERT_EQ(scrolled.size(), atTop.size());
            int differ = 0;
            for (int y = 0; y < atTop.height(); ++y)
                for (int x = 0; x < atTop.width(); ++x)
                    differ += qvtest::colorDistance(atTop.pixelColor(x, y), scrolled.pixelColor(x, y)) > 24;
            EXPECT_LE(differ, 8) << "the title strip lets the rows show through";
        }
    }
}

// A board list's rows keep their kind's decimals when a push updates them: the board (an index of
// two decimals) and a Hong Kong stock (three) alike, whatever decimals the push carried.
TEST(MarketListVC, PushedPricesKeepTheRowsDecimals)
{
    setHkLevel("LV2");
    ShownList l(1010);
    l.vc->setSecondItem(QVBaseMarketListModel::convertStockItemToBlinkModel(
        QVStockItem::itemWithCode(QStringLiteral("BK1001"), QStringLiteral("Banks"), QStringLiteral("10006"))));
    l.load(hkCodes(2));
    ASSERT_EQ(l.model().dataArrM().size(), 3);
    struct Case {
        int row;
        const char* pushed;
    };
    for (const Case& c : {Case{0, "1234.5"}, Case{0, "1234.567"}, Case{1, "12.3"}, Case{1, "12.345"}}) {
        SCOPED_TRACE(c.pushed);
        QVStockModel& s = l.stock(c.row);
        const QString before = l.text(QStringLiteral("lastPrice"), c.row);
        StatisticsNotify push;
        push.set_stockcode(s.securityCode().toStdString());
        push.set_lastprice(c.pushed);
        push.set_high(c.pushed);
        l.model().subcribePushCallbackWithNotify(push);
        int decimals = 0;
        const QString expected = qv::SecurityServices::current()->formatPrice(
            QString::fromLatin1(c.pushed).toDouble(), s.marketType(), s.stockType(), s.securityCode(), &decimals);
        EXPECT_EQ(l.text(QStringLiteral("lastPrice"), c.row), expected) << "before the push: " << before.toStdString()
                                                                        << " type " << s.stockType();
        EXPECT_EQ(s.highPrice(), expected);
    }
}

// A subscribed row's changed price is highlighted in the very drawing pass that sees the change,
// and the pass that sees it unchanged paints it plainly again.
TEST(MarketListVC, AChangedPriceIsHighlightedInThePassThatSeesIt)
{
    setHkLevel("LV2");
    ShownList l(1001);
    l.load(hkCodes(3));
    l.grid()->setSelectedRowIndexes({});
    QVStockModel& stock = l.stock(1);
    stock.setLastPrice(QStringLiteral("10.00"));
    auto previous = std::make_shared<QVStockModel>(stock);
    auto record = std::make_shared<DelayTimeModel>();
    record->setEntityModel(std::static_pointer_cast<QVStockItem>(previous));
    l.model().subcribeManager().delayDict().insert(stock.securityCode(), record);

    QVTableGridContentView* view = l.grid()->contentView();
    QImage image(view->size(), QImage::Format_ARGB32);
    const QPoint corner =
        l.grid()->gridGeometry().frameOfCell(l.column(QStringLiteral("lastPrice")), 1).topLeft().toPoint() + QPoint(3, 3);
    const auto refreshPass = [&] {
        view->qvDisplayView();
        view->render(&image);
        return image.pixelColor(corner);
    };
    auto& skin = QVSkinThemeManager::shareSkinManager();
    const QColor plain = skin.colorForName(QStringLiteral("kTheme_grid_item"));
    EXPECT_EQ(refreshPass(), plain);
    stock.setLastPrice(QStringLiteral("10.02"));
    EXPECT_EQ(refreshPass(), skin.colorForName(QStringLiteral("kTheme_rise_highlight")));
    EXPECT_EQ(refreshPass(), plain);
    stock.setLastPrice(QStringLiteral("9.98"));
    EXPECT_EQ(refreshPass(), skin.colorForName(QStringLiteral("kTheme_fall_highlight")));
}

// A list as narrow as beside the quote panels of a 1366-point screen shows what a trader reads
// of a row, code through 卖一量, without scrolling sideways: the name and the figures it widened
// narrow (never below their titles); a wide list keeps the widths it gave them, and a column the
// user sized keeps its width.
TEST(MarketListColumnFit, TheColumnsARowMustShowFitANarrowList)
{
    ShownList l(1001);
    l.load({QStringLiteral("00700.HK"), QStringLiteral("09988.HK")});
    const int askVol = l.column(QStringLiteral("askVol"));
    ASSERT_GE(askVol, 0);
    auto rightOf = [&](int column) { return l.grid()->rectOfColumn(column).right(); };
    l.vc->resize(1600, 400);
    QCoreApplication::processEvents();
    QHash<QString, double> wide;
    for (const auto& c : *l.vc->arrColumns())
        wide.insert(c->identifier(), c->currentWidth());
    ASSERT_GT(rightOf(askVol), 800) << "the widths the list gives its columns need more than a narrow list has";

    for (const int width : {800, 870, 760}) {
        SCOPED_TRACE(width);
        l.vc->resize(width, 400);
        QCoreApplication::processEvents();
        EXPECT_LE(rightOf(askVol), width - 16) << "卖一量 is in sight";
        for (const auto& c : *l.vc->arrColumns())
            EXPECT_GE(c->currentWidth() + 0.5, std::min(wide.value(c->identifier()), qv::headerTitleWidth(*c)))
                << c->identifier().toStdString();
    }
    l.vc->resize(1600, 400);
    QCoreApplication::processEvents();
    for (const auto& c : *l.vc->arrColumns())
        EXPECT_EQ(c->currentWidth(), wide.value(c->identifier())) << c->identifier().toStdString();

    // The user's width stays.
    QVGridColumn& bid = *(*l.vc->arrColumns())[size_t(l.column(QStringLiteral("bidPrice")))];
    bid.setCurrentWidth(150);
    l.vc->resize(800, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(bid.currentWidth(), 150);
}

// A list whose first rows came while it was out of sight keeps its first row selected when it
// first shows too narrow for its columns (the 1366-point screen: the columns fit, the grid is
// reloaded before the list is its data source): the page's panel learns that row's stock.
TEST(MarketListColumnFit, AListFirstShownNarrowKeepsTheSelectionItsRowsMade)
{
    for (const int width : {760, 1600}) {
        SCOPED_TRACE(width);
        ShownList l(1001, false);
        l.load({QStringLiteral("00700.HK"), QStringLiteral("09988.HK")});
        ASSERT_EQ(l.grid()->selectedRowIndexes(), qv::IndexSet{0});
        // The page lays the list out at its width as the list appears (the watchlist page does).
        static_cast<ShownList::Recording*>(l.vc.get())->onAppear = [&l, width] { l.vc->resize(width, 400); };
        l.vc->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(l.vc.get()));
        QCoreApplication::processEvents();
        EXPECT_EQ(l.grid()->selectedRowIndexes(), qv::IndexSet{0});
        const auto selected = l.model()._getSelectStocks();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.first()->securityCode(), QStringLiteral("00700.HK"));
    }
}

// A futures list keeps the widths it gave its columns when it is narrow: its prices of five
// digits and more and its volumes in lots stay whole, and the columns after the first scroll.
TEST(MarketListColumnFit, AFuturesListKeepsItsFiguresWhole)
{
    for (const qint64 type : {4000, 4201}) {
        SCOPED_TRACE(type);
        ShownList l(type);
        l.load({QStringLiteral("HHImain"), QStringLiteral("MHI2612")}, QStringLiteral("10009"));
        l.vc->resize(1600, 400);
        QCoreApplication::processEvents();
        QHash<QString, double> wide;
        for (const auto& c : *l.vc->arrColumns())
            wide.insert(c->identifier(), c->currentWidth());
        l.vc->resize(870, 400);
        QCoreApplication::processEvents();
        for (const auto& c : *l.vc->arrColumns())
            EXPECT_EQ(c->currentWidth(), wide.value(c->identifier())) << c->identifier().toStdString();
    }
}
