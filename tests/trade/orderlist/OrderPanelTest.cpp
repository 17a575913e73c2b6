// The order panel, its window and the multi-key sort set-up: the saved layout record, the tabs
// and their restore, the reload counter, outside filters, opening a stock, the window's titles
// and reopening, and the set-up's heights, menu, moves and clearing.
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/orderlist/QVOrderListVC.h"
#include "trade/orderlist/QVOrderListWC.h"
#include "trade/orders/QVOrderCombSortVC.h"
#include "trade/orders/actions/QVOrderActionServices.h"
#include "ui/common/CommonToolsUI.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class OrderPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000069"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        savedHooks = CommonToolsUI::hooks();
    }
    void TearDown() override
    {
        CommonToolsUI::hooks() = savedHooks;
        QVPreferenceManager::resetForTesting();
    }

    // A loaded panel whose lists answer nothing and count the requests they send.
    std::unique_ptr<QVOrderListVC> panel(qint64 tradeType = 0, const QVariantMap& info = {},
                                         const QVariant& behaviour = {}, QString interval = QString())
    {
        std::unique_ptr<QVOrderListVC> p(QVOrderListVC::createOrderInfoVCWithMarketType(tradeType, tradeType, false, info));
        p->setBehaviorDict(behaviour);
        p->setGate([](qint64) { return true; });
        p->setIntervalProvider([interval](qint64) { return interval; });
        p->setListSetUp([this](QVOrderListVC* panel) {
            auto& today = panel->orderListView()->listData();
            today.setGate([](qint64) { return true; });
            today.setHttpSend([this](const QString& path, const QVariantMap&, auto) {
                if (path.contains(QStringLiteral("Entrust")))
                    ++todayRequests;
            });
            panel->historyOrderListVC()->setDataSetUp([this](qv::HistoryOrderData& data) {
                data.setGate([](qint64) { return true; });
                data.setHttpSend([this](const QString& path, const QVariantMap& parameters, auto) {
                    if (path.contains(QStringLiteral("Entrust")))
                        historyParameters.append(parameters);
                });
            });
        });
        p->viewDidLoad();
        p->resize(900, 360);
        return p;
    }

    CommonToolsUI::Hooks savedHooks;
    int todayRequests = 0;
    QList<QVariantMap> historyParameters;
};

struct HostSpy : QVOrderListDelegate {
    bool answersJump = false;
    QList<QVariantMap> records;
    QList<QString> jumps;
    bool orderListJumpStockMarketInfo(QVOrderListVC*, const QVStockItem& stock) override
    {
        jumps << stock.securityCode();
        return answersJump;
    }
    void getOrderListUserBehaviorCallBack(QVOrderListVC*, const QVariantMap& record) override { records << record; }
};

} // namespace

TEST_F(OrderPanelTest, ColumnLayoutsFromTheCreationRecord)
{
    // No column key at all: no layouts, every list starts with its defaults.
    EXPECT_TRUE(QVOrderListVC::columnArrayFromInfo({}).isEmpty());
    EXPECT_TRUE(QVOrderListVC::columnArrayFromInfo({{"tabIndex", 2}, {"extraInfo9", "a"}}).isEmpty());

    // A half-present pair counts as absent, the present pairs still apply.
    const QVariantList layouts = QVOrderListVC::columnArrayFromInfo(
        {{"extraInfo", "stockCode,stockName"}, {"extraInfo2", "a,b"}, {"cloumWidth2", "80.00,96.50"}});
    ASSERT_EQ(layouts.size(), 3);
    const QVariantList today = layouts[0].toList();
    EXPECT_EQ(today[0].toList()[0].toStringList(), QStringList{QString()});
    EXPECT_EQ(today[0].toList()[1].toStringList(), QStringList{QString()});
    EXPECT_EQ(today[1].toList()[0].toStringList(), (QStringList{"a", "b"}));
    EXPECT_EQ(today[1].toList()[1].toStringList(), (QStringList{"80.00", "96.50"}));
    EXPECT_EQ(layouts[1].toList()[0].toStringList(), QStringList{QString()});
    EXPECT_EQ(layouts[2].toList()[1].toList()[1].toStringList(), QStringList{QString()});
}

TEST_F(OrderPanelTest, RecordCarriesTabFiltersColumnsAndHistoryFields)
{
    auto p = panel(0);
    const QVariantMap record = p->getOrderListUserBehavior();
    for (const QString& key : QVOrderListVC::columnTextKeys())
        EXPECT_TRUE(record.contains(key)) << key.toStdString();
    EXPECT_EQ(record.value("tabIndex").toInt(), 0);
    // Identifiers and widths of today's order grid, in display order, "%.2f" widths.
    const auto& columns = *p->orderListView()->orderTableGrid()->gridColumns();
    QStringList ids, widths;
    for (const auto& c : columns) {
        ids << c->identifier();
        widths << QString::asprintf("%.2f", c->currentWidth());
    }
    EXPECT_EQ(record.value("extraInfo").toString(), ids.join(','));
    EXPECT_EQ(record.value("cloumWidth").toString(), widths.join(','));
    EXPECT_TRUE(record.value("extraInfo1").toString().startsWith("stockCode,stockName,statusDesc"));
    // The condition-order list's upper grid, in display order; a key outside the ten gives nothing.
    EXPECT_EQ(record.value("extraInfo4").toString(), p->condiOrderListView()->upperIdentifiers().join(','));
    EXPECT_EQ(record.value("cloumWidth4").toString(), p->condiOrderListView()->upperWidths().join(','));
    EXPECT_EQ(p->getTableViewGridColumnsExtraInfo("extraInfo5"), QString());
    EXPECT_EQ(p->getTableViewGridColumnsExtraInfo("cloumwidth"), QString());
    // The history fields: the range fields' texts and the state filter.
    EXPECT_EQ(record.value("startDate").toString(), p->historyOrderListVC()->prevTextField()->text());
    EXPECT_FALSE(record.value("endDate").toString().isEmpty());
    EXPECT_EQ(record.value("secIndex2").toInt(), 0);

    // Saved texts come back as the grids' columns.
    const QVariantMap info{{"extraInfo", record.value("extraInfo")}, {"cloumWidth", record.value("cloumWidth")}};
    auto again = panel(0, info);
    EXPECT_EQ(again->getTableViewGridColumnsExtraInfo("extraInfo"), ids.join(','));
}

TEST_F(OrderPanelTest, SavedTabIsRestoredOnlyFromAUsableRecord)
{
    struct Case {
        const char* what;
        QVariant record;
        int tab;
    };
    const Case cases[] = {
        {"no record", QVariant(), 0},
        {"not a dictionary", QVariant(QStringLiteral("tabIndex")), 0},
        {"empty dictionary", QVariantMap(), 0},
        {"negative tab", QVariantMap{{"tabIndex", -1}}, 0},
        {"tab without a tab", QVariantMap{{"tabIndex", 7}}, 0},
        {"history", QVariantMap{{"tabIndex", 2}}, 2},
        {"condition orders", QVariantMap{{"tabIndex", 1}}, 1},
    };
    for (const Case& c : cases) {
        HostSpy host;
        auto p = panel(0, {}, c.record);
        EXPECT_EQ(p->currentIndex(), c.tab) << c.what;
        EXPECT_EQ(p->tabMenu()->currentIndex(), c.tab) << c.what;
    }
    auto p = panel(0, {}, QVariantMap{{"tabIndex", 2}});
    EXPECT_EQ(p->currentView(), p->historyOrderListVC());
}

TEST_F(OrderPanelTest, ReloadCounterFollowsTheInterval)
{
    // With the interval empty, the shown list reloads on every tick.
    auto p = panel(0, {}, {}, QString());
    for (int i = 0; i < 4; ++i)
        p->refreshOrderListVC();
    EXPECT_EQ(todayRequests, 4);

    // Every 9 seconds: the ticks 1, 4 and 7 of seven.
    todayRequests = 0;
    auto slow = panel(0, {}, {}, QStringLiteral("9"));
    for (int i = 0; i < 7; ++i)
        slow->refreshOrderListVC();
    EXPECT_EQ(todayRequests, 3);

    // The condition tab reloads on every tick whatever the interval.
    slow->tabMenu()->selectSegment(1, true);
    const int before = slow->conditionReloads();
    for (int i = 0; i < 5; ++i)
        slow->refreshOrderListVC();
    EXPECT_EQ(slow->conditionReloads() - before, 5);

    // A trade-lock change or a placed order reloads at once.
    todayRequests = 0;
    slow->tabMenu()->selectSegment(0, true);
    EXPECT_EQ(todayRequests, 1) << "a tab change reloads";
    slow->refreshOrderListVC();
    slow->manualRefreshData();
    EXPECT_EQ(todayRequests, 2);
}

TEST_F(OrderPanelTest, OutsideFilters)
{
    auto p = panel(0);
    QVSegmentView* strip = p->tabMenu();
    const int requests = todayRequests;
    // Tab 1 for the panel's own market does nothing at all.
    p->fillScreenInfo({{"todayOrderTab", 1}, {"tradeType", 0}}, std::nullopt);
    EXPECT_EQ(p->currentIndex(), 0);
    EXPECT_EQ(p->tabMenu(), strip);
    EXPECT_EQ(todayRequests, requests);

    // Tab 2: the history page filtered on the stock over the given days.
    QVStockItem stock(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    p->fillScreenInfo({{"todayOrderTab", 2}, {"tradeType", 0}, {"startDate", "2026/12/01"}, {"endDate", "2026/12/10"}},
                      stock);
    EXPECT_EQ(p->currentIndex(), 2);
    EXPECT_EQ(p->currentView(), p->historyOrderListVC());
    ASSERT_FALSE(historyParameters.isEmpty());
    EXPECT_EQ(historyParameters.last().value("startDate").toString(), "20261201");
    EXPECT_EQ(historyParameters.last().value("endDate").toString(), "20261210");
    EXPECT_FALSE(p->historyOrderListVC()->searchLabel()->text().isEmpty());

    // Another market's filter builds the strip again; the shown list stays.
    p->fillScreenInfo({{"todayOrderTab", 1}, {"tradeType", 2}}, std::nullopt);
    EXPECT_NE(p->tabMenu(), nullptr);
    EXPECT_EQ(p->tabMenu()->currentIndex(), 0);
    EXPECT_EQ(p->currentView(), p->historyOrderListVC());
}

// The strip's three tabs (today's orders, condition orders, the history) lie whole inside its
// 360 points in every interface language, the padded titles included.
TEST_F(OrderPanelTest, TheTabsFitTheStripInEveryLanguage)
{
    for (const int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        SCOPED_TRACE(language);
        QVLocalizer::setLanguage(language);
        auto p = panel(0);
        QVSegmentView* strip = p->tabMenu();
        ASSERT_NE(strip, nullptr);
        ASSERT_EQ(strip->count(), 3);
        for (int i = 0; i < strip->count(); ++i) {
            const QVButton* tab = strip->buttonWithIndex(i);
            ASSERT_NE(tab, nullptr);
            EXPECT_LE(tab->geometry().right(), strip->width() - 1) << tab->title().toStdString();
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(OrderPanelTest, OpeningAStockFallsBackToTheDetailPage)
{
    QList<QPair<int, QString>> switched;
    CommonToolsUI::hooks().switchToModule = [&](int module, const QVariant& stock) {
        switched.append({module, stock.value<QVStockItem>().securityCode()});
    };
    const QVStockItem stock(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000"));
    auto p = panel(0);
    // No delegate: the main window shows the stock's detail page.
    p->historyOrderSearchStockMarket(p->historyOrderListVC(), stock);
    ASSERT_EQ(switched.size(), 1);
    EXPECT_EQ(switched[0], qMakePair(1, QStringLiteral("00005.HK")));
    // A host that does not open it: the same.
    HostSpy host;
    p->setDelegate(&host);
    p->historyOrderSearchStockMarket(p->historyOrderListVC(), stock);
    EXPECT_EQ(switched.size(), 2);
    // A host that opens it: nothing else.
    host.answersJump = true;
    p->historyOrderSearchStockMarket(p->historyOrderListVC(), stock);
    EXPECT_EQ(switched.size(), 2);
    EXPECT_EQ(host.jumps.size(), 2);
}

TEST_F(OrderPanelTest, TabChangesAndHistoryChangesReachTheHost)
{
    HostSpy host;
    auto p = panel(0);
    p->setDelegate(&host);
    p->tabMenu()->selectSegment(2, true);
    ASSERT_FALSE(host.records.isEmpty());
    EXPECT_EQ(host.records.last().value("tabIndex").toInt(), 2);
    p->historyOrderListVC()->chooseOrderState(2);
    EXPECT_EQ(host.records.last().value("secIndex2").toInt(), 2);
}

TEST_F(OrderPanelTest, MarketChangeReachesTodayAndHistory)
{
    auto p = panel(0);
    p->setTradeType(2);
    EXPECT_EQ(p->tagTitle()->text(), QString::fromUtf8("美股"));
    EXPECT_EQ(p->orderListView()->tradeType(), 2);
    // The history page takes the new market, not only a reload: US columns and a US query.
    EXPECT_EQ(p->historyOrderListVC()->tradeType(), 2);
    EXPECT_EQ(p->historyOrderListVC()->orderTableGrid()->gridColumns()->back()->identifier(), "beforeAndAfterSupport");
    ASSERT_FALSE(historyParameters.isEmpty());
    EXPECT_EQ(historyParameters.last().value("exchangeType").toString(), "P");
    EXPECT_EQ(historyParameters.last().value("useEST").toString(), "1");
}

TEST_F(OrderPanelTest, AnotherMembersRowsGoAtTheNextReload)
{
    UserModel& user = UserModel::currentUser();
    const QString savedNo = user.qvNo();
    user.setQvNo(QStringLiteral("60000001"));
    QList<std::function<void(const QJsonObject&)>> orderAnswers;
    std::unique_ptr<QVOrderListVC> p(QVOrderListVC::createOrderInfoVCWithMarketType(0, 0, false, {}));
    p->setGate([](qint64) { return true; });
    p->setIntervalProvider([](qint64) { return QStringLiteral("3"); });
    p->setListSetUp([&orderAnswers](QVOrderListVC* panel) {
        auto& today = panel->orderListView()->listData();
        today.setGate([](qint64) { return true; });
        today.setNameLookup([](const QString&) { return QString(); });
        today.setHttpSend([&orderAnswers](const QString& path, const QVariantMap&, auto answer) {
            if (path.contains(QStringLiteral("Entrust")))
                orderAnswers << answer;
        });
    });
    p->viewDidLoad();
    auto answer = [](const char* id) {
        const QJsonObject row{{"entrustId", id}, {"status", "2"}, {"stockCode", "00700.HK"}, {"entrustBs", "1"}};
        return QJsonObject{{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", QJsonArray{row}}};
    };
    EXPECT_EQ(p->orderListView()->account(), u"60000001");
    p->manualRefreshData();
    ASSERT_EQ(orderAnswers.size(), 1);
    orderAnswers[0](answer("A1"));
    ASSERT_EQ(p->orderListView()->listData().entrustList().size(), 1);

    // A fetch for the first member is under way when another logs in: at the next reload the
    // first one's rows go before anything comes back, and the late answer is not shown.
    p->manualRefreshData();
    ASSERT_EQ(orderAnswers.size(), 2);
    user.setQvNo(QStringLiteral("60000002"));
    p->manualRefreshData();
    ASSERT_EQ(orderAnswers.size(), 3);
    EXPECT_EQ(p->orderListView()->account(), u"60000002");
    EXPECT_TRUE(p->orderListView()->listData().entrustList().isEmpty());
    orderAnswers[1](answer("A2"));
    EXPECT_TRUE(p->orderListView()->listData().entrustList().isEmpty());
    orderAnswers[2](answer("B1"));
    ASSERT_EQ(p->orderListView()->listData().entrustList().size(), 1);
    EXPECT_EQ(p->orderListView()->listData().entrustList().first().entrustId(), u"B1");
    user.setQvNo(savedNo);
}

TEST_F(OrderPanelTest, WindowTitlesAndReopening)
{
    std::unique_ptr<QVOrderListWC> futures(QVOrderListWC::createOrderListWCWithTradeType(3));
    EXPECT_EQ(futures->marketType(), 0);
    EXPECT_EQ(futures->titleText(), QString::fromUtf8("期货"));
    EXPECT_EQ(futures->size(), QSize(480, 300));
    EXPECT_TRUE(futures->orderListVC()->shieldDataPopWc());
    EXPECT_EQ(futures->orderListVC()->delegate(), nullptr);

    std::unique_ptr<QVOrderListWC> ashare(QVOrderListWC::createOrderListWCWithTradeType(1));
    EXPECT_EQ(ashare->marketType(), 1);
    EXPECT_EQ(ashare->titleText(), QString::fromUtf8("沪深"));
    EXPECT_EQ(ashare->orderListVC()->tagTitle()->text(), QString::fromUtf8("A股"));

    // Reopening for the same market changes nothing but the filter, and still reloads.
    QVOrderListVC* panelBefore = ashare->orderListVC();
    QVOrderListView* todayBefore = panelBefore->orderListView();
    int requests = 0;
    todayBefore->listData().setGate([](qint64) { return true; });
    todayBefore->listData().setHttpSend([&](const QString& path, const QVariantMap&, auto) {
        requests += path.contains(QStringLiteral("Entrust"));
    });
    panelBefore->setGate([](qint64) { return true; });
    ashare->setTradeType(1);
    ashare->fillScreenInfo({{"todayOrderTab", 0}, {"tradeType", 1}, {"screenIndex", 1}}, std::nullopt);
    EXPECT_EQ(ashare->orderListVC(), panelBefore);
    EXPECT_EQ(panelBefore->orderListView(), todayBefore);
    EXPECT_GE(requests, 1);

    // Closing hides the window; the same controller serves the next opening.
    ashare->show();
    ashare->close();
    EXPECT_FALSE(ashare->isVisible());
    EXPECT_EQ(ashare->orderListVC(), panelBefore);
}

TEST_F(OrderPanelTest, SortSetUpHeightsMenuAndMoves)
{
    const QVariantList catalogue{
        QVariantMap{{"titleName", "代码"}, {"identifier", "stockCode"}, {"isAsc", false}},
        QVariantMap{{"titleName", "名称"}, {"identifier", "stockName"}, {"isAsc", false}},
        QVariantMap{{"titleName", "状态"}, {"identifier", "statusDesc"}, {"isAsc", false}},
    };
    std::unique_ptr<QVOrderCombSortVC> setUp(QVOrderCombSortVC::createOrderCombSortVCWithTradeType(0, catalogue));
    QList<QVariantList> saved;
    int closes = 0;
    setUp->saveCombSortDataBlock = [&](const QVariantList& entries) { saved.append(entries); };
    QObject::connect(setUp.get(), &QVOrderCombSortVC::closeRequested, [&] { ++closes; });
    EXPECT_EQ(setUp->windowHeight(), 80);
    EXPECT_FALSE(setUp->clearButton()->isVisibleTo(setUp.get()));

    // The first key grows the window from 80 to 152 points.
    setUp->chooseMenuItem("statusDesc");
    EXPECT_EQ(setUp->windowHeight(), 152);
    EXPECT_EQ(setUp->height(), 152);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.last()[0].toMap().value("identifier").toString(), "statusDesc");
    EXPECT_EQ(setUp->menuEntries().size(), 2);

    // Every key chosen: the menu is off; removing one turns it on again.
    setUp->chooseMenuItem("stockCode");
    setUp->chooseMenuItem("stockName");
    EXPECT_FALSE(setUp->isMenuEnabled());
    EXPECT_FALSE(setUp->menuButton()->isEnabled());
    EXPECT_TRUE(setUp->popUpMenu()->actions().isEmpty());
    setUp->rowAction(1, QVOrderCombSortVC::Remove);
    EXPECT_TRUE(setUp->menuButton()->isEnabled());
    EXPECT_EQ(setUp->popUpMenu()->actions().size(), 1);
    setUp->chooseMenuItem("stockCode");

    auto order = [&] {
        QStringList ids;
        for (const QVariant& e : saved.last())
            ids << e.toMap().value("identifier").toString();
        return ids;
    };
    const QStringList start{"statusDesc", "stockName", "stockCode"};
    ASSERT_EQ(order(), start);
    // Moves that change nothing still save.
    qsizetype count = saved.size();
    setUp->rowAction(0, QVOrderCombSortVC::ToTop);
    setUp->rowAction(2, QVOrderCombSortVC::ToBottom);
    EXPECT_EQ(saved.size(), count + 2);
    EXPECT_EQ(order(), start);
    setUp->rowAction(2, QVOrderCombSortVC::ToTop);
    EXPECT_EQ(order(), (QStringList{"stockCode", "statusDesc", "stockName"}));
    setUp->rowAction(5, QVOrderCombSortVC::ToTop);
    EXPECT_EQ(order(), (QStringList{"stockCode", "statusDesc", "stockName"})) << "a row outside the list";

    // Drag and drop: onto its own place, down past the next row, a foreign table, a bad row.
    count = saved.size();
    std::unique_ptr<QMimeData> drag(setUp->dragDataForRows({1}));
    ASSERT_TRUE(drag);
    EXPECT_TRUE(setUp->acceptDrop(drag.get(), 1));
    EXPECT_EQ(saved.size(), count + 1);
    EXPECT_EQ(order(), (QStringList{"stockCode", "statusDesc", "stockName"}));
    std::unique_ptr<QMimeData> first(setUp->dragDataForRows({0}));
    EXPECT_TRUE(setUp->acceptDrop(first.get(), 3));
    EXPECT_EQ(order(), (QStringList{"statusDesc", "stockName", "stockCode"}));
    EXPECT_FALSE(setUp->acceptDrop(first.get(), 4));
    EXPECT_EQ(setUp->dragDataForRows({3}), nullptr);
    QMimeData foreign;
    foreign.setData(QVOrderCombSortVC::kDraggedType, R"({"tableType":"other","indexes":[0]})");
    count = saved.size();
    EXPECT_TRUE(setUp->acceptDrop(&foreign, 2));
    EXPECT_EQ(saved.size(), count);

    // The same direction again saves again; the other one flips the key.
    count = saved.size();
    setUp->selectSortDirection(0, false);
    setUp->selectSortDirection(0, true);
    EXPECT_EQ(saved.size(), count + 2);
    EXPECT_TRUE(saved.last()[0].toMap().value("isAsc").toBool());

    // Clear all saves an empty list and closes.
    setUp->clearAll();
    EXPECT_TRUE(saved.last().isEmpty());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(setUp->windowHeight(), 80);
}

TEST_F(OrderPanelTest, TodaysOrderKeysActOnlyWhileTodaysTabIsShown)
{
    // With trading locked, the cancel-all key of today's orders asks for the unlock: it may do
    // so on today's tab, never from the history tab, where today's orders are out of sight.
    UserModel::currentUser().setHasLoginStockAccount(false);
    QVOrderActionServices::resetForTesting();
    int unlocks = 0;
    QVOrderActionServices::current().unlockTrade = [&unlocks](int) { ++unlocks; };
    struct Case {
        int tab;
        int unlocks;
    };
    for (const Case c : {Case{2, 0}, Case{0, 1}}) {
        unlocks = 0;
        auto p = panel(0);
        p->tabMenu()->selectSegment(c.tab, true);
        ASSERT_EQ(p->currentIndex(), c.tab);
        p->handleHotKeyEventWithKeyId(QStringLiteral("KeyID_CancelAllOrders"));
        EXPECT_EQ(unlocks, c.unlocks) << "tab " << c.tab;
    }
    QVOrderActionServices::resetForTesting();
}

TEST_F(OrderPanelTest, AJumpToTodaysOrdersShowsTheFilterItApplies)
{
    // The chart's trade tags open today's orders on a filter: the radio button the user sees,
    // and the filter the saved record keeps, are the one the rows are filtered by.
    struct Case {
        int screenIndex;
        qint64 shown;
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{0, 0}}) {
        auto p = panel(0);
        p->fillScreenInfo({{"todayOrderTab", 0}, {"tradeType", 0}, {"screenIndex", c.screenIndex}, {"entrustId", "E1"}},
                          QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
        QVOrderListView* today = p->orderListView();
        EXPECT_EQ(int(today->listData().filter()), int(c.shown)) << c.screenIndex;
        EXPECT_EQ(today->orderListSecTabSelectIndex(), c.shown) << c.screenIndex;
        EXPECT_EQ(p->getOrderListUserBehavior().value("secIndex").toLongLong(), c.shown) << c.screenIndex;
    }
}
