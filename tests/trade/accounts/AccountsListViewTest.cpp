// The positions list offscreen: its grid (columns, frozen columns, saved layouts, header sorts that
// survive a price refresh), the top bar in its three hosts, the tips of the headers and name
// cells, the row menu and the double click, and pictures in both skins probed on P/L colours.
#include "analysis/ipo/QVNewStockIPOHeaderCell.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonToolsContext.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "proto/futures_trade.pb.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/chart/model/ChartTestSupport.h"
#include "tests/support/FastServerClock.h"
#include "tests/support/WidgetProbe.h"
#include "trade/accounts/QVAccountsListView.h"
#include "trade/model/accounts/QVPositionColumns.h"
#include "trade/accounts/QVAccountsServices.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGridHeaderCell.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QJsonDocument>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds the model that refreshAccountListInfo takes, straight from a literal. Malformed JSON
// gives an empty object and so no holdings, which is why tests check the row count before they
// index rows.
QVTradeModelPtr holdingsAnswer(const char* json)
{
    return std::make_shared<QVTradeModel>(QVTradeModel::modelWithJSON(QJsonDocument::fromJson(QByteArray(json)).object()));
}

// The P/L figures 80000, -4000 and 100 are chosen so that the answer's order, the descending and
// the ascending order all differ. The last holding has a quantity of 0, which makes it the row
// whose double click buys.
const char* kHkAnswer = R"({"exchangeType": "K", "marketStatistics": {"unifiedAssetsValue": "1000000"},
    "holdingDTOList": [
      {"stockCode": "00700.HK", "stockName": "T", "currentAmount": "1000", "enableAmount": "1000", "lastPrice": "400",
       "costPrice": "320", "keepCostPrice": "320", "marketValue": "400000", "keepHoldingProfit": "80000",
       "keepHoldingProfitRate": "0.25", "keepTodayProfit": "1200", "dataType": "10000"},
      {"stockCode": "00005.HK", "stockName": "H", "currentAmount": "400", "enableAmount": "400", "lastPrice": "60",
       "costPrice": "70", "keepCostPrice": "70", "marketValue": "24000", "keepHoldingProfit": "-4000",
       "keepHoldingProfitRate": "-0.142", "keepTodayProfit": "-50", "dataType": "10000"},
      {"stockCode": "09988.HK", "stockName": "B", "currentAmount": "0", "enableAmount": "0", "lastPrice": "80",
       "costPrice": "79", "keepCostPrice": "79", "marketValue": "0", "keepHoldingProfit": "100",
       "keepHoldingProfitRate": "0.01", "dataType": "10000"}]})";

// The list with every request answered by nothing, its data always allowed.
void quiet(QVAccountsListView& view)
{
    // The replacements go on the list's own model, so each list a test builds has to be quieted by
    // itself, before it is fed an answer. Rows then come only from what the test passes in.
    auto& r = view.listModel().requests();
    r.holdings = [](const QString&, bool, bool, bool) {};
    r.unitedBuyPower = [](const QString&) {};
    r.futuresHolds = [](int) {};
    r.positionPrices = [](QList<QVPositionModel>&, bool) {};
    r.marginRatios = {};
    r.memberPreference = [](int) {};
    view.setGate([](int) { return true; });
}

QStringList codesOf(const QVAccountsListView& view)
{
    // Follows the order of chiCangInfo(), which is the order the rows are numbered in, so
    // comparing this list checks a sort.
    QStringList out;
    for (const QVPositionModel& r : view.chiCangInfo())
        out << r.stockCode();
    return out;
}

// Gives the column's present position, which a saved layout can change, so it is looked up by
// identifier and not written as a number. An absent identifier gives -1, and callers that cast the
// result to size_t must therefore ask for a column the list has.
qint64 columnIndex(const QVAccountsListView& view, const QString& id)
{
    for (size_t i = 0; i < view.arrColumns()->size(); ++i)
        if ((*view.arrColumns())[i]->identifier() == id)
            return qint64(i);
    return -1;
}

class AccountsListView : public ::testing::Test {
protected:
    // Records the object name and position of each menu the list asks to pop up, in place of
    // opening it. A real popup would put a menu on the screen and leave the test with nothing to
    // compare.
    QList<QPair<QString, QPoint>> menus;
    void SetUp() override
    {
        UserModel::resetForTesting();
        QVPreferenceManager::resetForTesting();
        QVAccountsServices::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        // Installed after the services reset above, which would otherwise replace it. The hook
        // holds a pointer to this fixture, so TearDown resets the services before the fixture is
        // destroyed.
        QVAccountsServices::current().popUpMenu = [this](QMenu* m, const QPoint& at) { menus.append({m->objectName(), at}); };
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    // The skin is not restored here: SetUp selects the white one for each test of this fixture,
    // and the tests that switch skins go back to white themselves.
    void TearDown() override
    {
        QVAccountsServices::resetForTesting();
        QVPreferenceManager::resetForTesting();
        UserModel::resetForTesting();
    }
};

} // namespace

TEST_F(AccountsListView, GridColumnsAndSavedLayouts)
{
    // In these tests the first two arguments are 0 for a Hong Kong list, 1 for A-shares, 2 for US
    // and 3 for futures. The third is true for the fast trade window, and the map is a saved
    // layout, empty for the defaults.
    QVAccountsListView stockList(0, 0, false, {});
    quiet(stockList);
    ASSERT_TRUE(stockList.tableGrid());
    EXPECT_EQ(stockList.arrColumns()->size(), 11u);
    EXPECT_EQ(stockList.numberOfFreezedColumnsInTableGrid(stockList.tableGrid()), 2);
    // The record follows the grid's columns: the default widths, or wider where a title needs it.
    const QStringList widths = stockList.getUserBehaviorInfo().value("cloumWidth").toString().split(u',');
    const QList<qv::positions::Column> defaults = qv::positions::defaultColumns(0);
    ASSERT_EQ(widths.size(), 11);
    for (int i = 0; i < 11; ++i) {
        // The record holds widths as text with two decimals, so the live width is formatted the
        // same way before the two are compared.
        EXPECT_EQ(widths[i], QString::asprintf("%.2f", (*stockList.arrColumns())[size_t(i)]->currentWidth()));
        EXPECT_GE(widths[i].toDouble(), defaults[i].width) << i;
    }
    // Index 99 is past the last column: the list answers with a fallback width of 86 and does not
    // index its columns with it.
    EXPECT_EQ(stockList.tableGridSetWidthForColumn(stockList.tableGrid(), 99), 86);
    QVAccountsListView futures(3, 3, false, {});
    EXPECT_EQ(futures.arrColumns()->size(), 15u);
    EXPECT_FALSE((*futures.arrColumns())[0]->sortDescriptor()) << "futures columns do not sort";

    // A saved layout in the host's record: reordered, one width of 95.60.
    QStringList ids = stockList.getUserBehaviorInfo().value("extraInfo").toString().split(u',');
    // Swaps stockCode and stockName, so that the restored list can be told from a default one by
    // its first column alone.
    ids.swapItemsAt(0, 1);
    // Identifiers and widths are paired by position: 95.60 belongs to whichever identifier comes
    // first, here stockName after the swap. Both lists have eleven entries, the number of columns.
    const QVariantMap saved{{"extraInfo", ids.join(u',')},
                            {"cloumWidth", "95.60,110.00,80.00,90.00,70.00,70.00,100.00,100.00,90.00,70.00,70.00"}};
    QVAccountsListView restored(0, 0, false, saved);
    EXPECT_EQ((*restored.arrColumns())[0]->identifier(), QStringLiteral("stockName"));
    // The width in use loses its fraction, 95.60 becoming 95, while the limits below are worked
    // out from the full value: 95.6 - 20 = 75.6 and 95.6 + 100 = 195.6.
    EXPECT_EQ((*restored.arrColumns())[0]->currentWidth(), 95);
    EXPECT_NEAR((*restored.arrColumns())[0]->minWidth(), 75.6, 1e-9);
    EXPECT_NEAR((*restored.arrColumns())[0]->maxWidth(), 195.6, 1e-9);
    // Ten columns are ignored.
    ids.removeLast();
    // Identifiers and widths agree at ten each, so it is the shortfall against eleven columns that
    // rejects the layout. stockName still leads the saved order, so finding stockCode first shows
    // that the order was dropped along with the widths.
    QVAccountsListView ten(0, 0, false, {{"extraInfo", ids.join(u',')}, {"cloumWidth", "1,2,3,4,5,6,7,8,9,10"}});
    EXPECT_EQ(ten.arrColumns()->size(), 11u);
    EXPECT_EQ((*ten.arrColumns())[0]->identifier(), QStringLiteral("stockCode"));
}

TEST_F(AccountsListView, HeaderSortsSurviveARefresh)
{
    QVAccountsListView list(0, 0, false, {});
    quiet(list);
    list.resize(1100, 300); // every column in view
    list.show();
    QVTableGrid* grid = list.tableGrid();
    // A header click before any row moves the mark but not the sort state.
    grid->sortedTableGridForColumn(columnIndex(list, "incomeBalance"));
    // The key stays empty because the list had no rows at the click. Tests that need a sort must
    // therefore feed an answer first.
    EXPECT_EQ(list.sortKey(), QString());
    list.listModel().refreshAccountListInfo(holdingsAnswer(kHkAnswer));
    ASSERT_EQ(list.chiCangInfo().size(), 3);
    EXPECT_EQ(codesOf(list), (QStringList{"00700.HK", "00005.HK", "09988.HK"})) << "the answer's order";
    // First click: largest P/L first; the second: smallest first.
    grid->setSortDescriptors({});
    // The descriptors are cleared beforehand, since the click on the empty list had already moved
    // the mark to this column. This click then starts from no mark and sorts downwards: 80000,
    // 100, -4000.
    grid->sortedTableGridForColumn(columnIndex(list, "incomeBalance"));
    EXPECT_EQ(list.sortKey(), QStringLiteral("incomeBalance"));
    EXPECT_EQ(codesOf(list), (QStringList{"00700.HK", "09988.HK", "00005.HK"}));
    grid->sortedTableGridForColumn(columnIndex(list, "incomeBalance"));
    EXPECT_EQ(codesOf(list), (QStringList{"00005.HK", "09988.HK", "00700.HK"}));
    // "现价" changes nothing.
    grid->sortedTableGridForColumn(columnIndex(list, "lastPrice"));
    // A click on a column that does not sort leaves both the key and the order of the previous
    // sort in place.
    EXPECT_EQ(list.sortKey(), QStringLiteral("incomeBalance"));
    EXPECT_EQ(codesOf(list), (QStringList{"00005.HK", "09988.HK", "00700.HK"}));
    // A refresh keeps the order; the highlighted index stays where it was.
    list.setSelectRow(0);
    // The same answer arrives again in its own order, 00700, 00005, 09988, so the list has to
    // apply the ascending sort anew to pass the next check.
    list.listModel().refreshAccountListInfo(holdingsAnswer(kHkAnswer));
    EXPECT_EQ(codesOf(list), (QStringList{"00005.HK", "09988.HK", "00700.HK"}));
    // The selection is kept as a row index and not as a security: row 0 stays selected whichever
    // holding lands there.
    EXPECT_EQ(*grid->selectedRowIndexes().begin(), 0);
    // The sort mark: priority 0 on the sorted column only.
    EXPECT_EQ((*list.arrColumns())[size_t(columnIndex(list, "incomeBalance"))]->headerCell()->priority(), 0);
    // A column that is not the sorted one carries priority 1, so 0 and 1 tell sorted from
    // unsorted. The icon test below sets the same two values by hand.
    EXPECT_EQ((*list.arrColumns())[0]->headerCell()->priority(), 1);

    // Colours of the P/L cells in both skins: rise for the gain, fall for the loss.
    const qint64 pl = columnIndex(list, "incomeBalance");
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QApplication::processEvents();
        const QImage shot = qvtest::saveShot(list, QStringLiteral("positions_list_%1.png").arg(skin));
        auto& themes = QVSkinThemeManager::shareSkinManager();
        // The ascending sort from above is still in force, so row 0 holds the loss of 4000 and row
        // 2 the gain of 80000. Sorting differently before this point would swap the expected
        // colours.
        const QRectF loss = grid->frameOfCellAtColumn(pl, 0), gain = grid->frameOfCellAtColumn(pl, 2);
        // Cell frames are in the grid's coordinates while the picture is of the whole list, so
        // each frame is shifted by the grid's place in the list.
        const QPoint off = grid->mapTo(&list, QPoint(0, 0));
        EXPECT_TRUE(qvtest::hasColor(shot, loss.toRect().translated(off),
                                     themes.colorForName("kTheme_main_fall"), 40))
            << skin;
        EXPECT_TRUE(qvtest::hasColor(shot, gain.toRect().translated(off),
                                     themes.colorForName("kTheme_main_rise"), 40))
            << skin;
    }
    // The skin manager is shared by the whole process, so the white skin is put back for whatever
    // runs next.
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(AccountsListView, TopBarInTheThreeHosts)
{
    // The level is set before the list is built and shown, because the prompt's visibility is
    // decided from it at show time.
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("BMP");
    QVAccountsListView page(0, 0, false, {});
    ASSERT_TRUE(page.topView());
    EXPECT_TRUE(page.delBtn()->isHidden());
    ASSERT_TRUE(page.promptBtn());
    page.show();
    EXPECT_TRUE(page.promptBtn()->isVisible()) << "delayed Hong Kong quotes: the prompt";
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    // Nothing announces the new level here, so the hide and show are what make the list read it
    // again. The notification path has its own test below.
    page.hide();
    page.show();
    EXPECT_FALSE(page.promptBtn()->isVisible());
    EXPECT_FALSE(QVAccountsListView(1, 1, false, {}).promptBtn());

    // A custom page's module: close button and the copy menu's six-entry description.
    QVAccountsListView module(2, 2, false, {}, nullptr, true, true);
    EXPECT_FALSE(module.delBtn()->isHidden());
    // The description is positional: entry 0 names the class, entry 4 is the 2 this list was made
    // with, and entry 5 is the same map that getUserBehaviorInfo() returns, so a copied module can
    // be built with the same columns.
    const QVariantList control = module.panelCardData().value("control").toList();
    ASSERT_EQ(control.size(), 6);
    EXPECT_EQ(control.at(0).toString(), QStringLiteral("QVAccountsListView"));
    EXPECT_EQ(control.at(4).toInt(), 2);
    EXPECT_EQ(control.at(5).toMap(), module.getUserBehaviorInfo());
    ASSERT_TRUE(module.topView()->panelCreateNeedDataBlock());

    // The fast trade window: no top bar, the grid fills the list, no menu on a right click.
    QVAccountsListView fast(0, 0, true, {});
    quiet(fast);
    fast.resize(500, 200);
    fast.show();
    EXPECT_FALSE(fast.topView());
    // The grid starts at y = 0 and has the full 200 of height, so no space is kept for the bar
    // that is absent.
    EXPECT_EQ(fast.tableGrid()->geometry(), QRect(0, 0, 500, 200));
    fast.listModel().refreshAccountListInfo(holdingsAnswer(kHkAnswer));
    // The press is handed to the handler directly, after the list has been given rows. The empty
    // menu record then comes from the fast window's own rule and not from a list with nothing to
    // click.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(20, 40), fast.tableGrid()->mapToGlobal(QPointF(20, 40)),
                      Qt::RightButton, Qt::RightButton, {});
    fast.tableGridDidRightMouseDown(fast.tableGrid(), &right);
    EXPECT_TRUE(menus.isEmpty());
}

TEST_F(AccountsListView, DelayPromptFollowsAHongKongQuoteLevelChangeWhileShown)
{
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("BMP");
    QVAccountsListView page(0, 0, false, {});
    quiet(page);
    page.show();
    ASSERT_TRUE(page.promptBtn());
    ASSERT_TRUE(page.promptBtn()->isVisible());
    // Posts a permission change the way the list receives it: the changed markets travel as a bit
    // mask under the key "object". Bit 1 is the one the prompt reacts to.
    auto post = [](int mask) {
        QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("KQVNotificationHqPermissionSwitch"), nullptr,
                                                               {{QStringLiteral("object"), mask}});
    };
    // Level 2 bought while the list sits open: the prompt goes without a hide and show.
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    // The level already reads LV2 at this point, yet the prompt must stay: it is worked out again
    // only when the mask has bit 1, and 2 does not have it.
    post(2);
    EXPECT_TRUE(page.promptBtn()->isVisible()) << "a change of another market leaves it";
    post(1);
    EXPECT_FALSE(page.promptBtn()->isVisible());
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("BMP");
    // 1 | 64 is 65, so a handler that compared the mask with 1, and did not test the bit, would
    // miss this change.
    post(1 | 64);
    EXPECT_TRUE(page.promptBtn()->isVisible());
}

TEST_F(AccountsListView, TipsOfHeadersAndNameCells)
{
    // Set before the list exists, since the note on the sellable column is meant for Hong Kong
    // margin users and the check below relies on it.
    UserModel::currentUser().setHkMarginStatus(QStringLiteral("1"));
    QVAccountsListView hk(0, 0, false, {});
    quiet(hk);
    hk.resize(900, 300);
    hk.show();
    QVTableGrid* grid = hk.tableGrid();
    const qint64 sellable = columnIndex(hk, "enableAmount");
    const QRectF header = grid->headerRectOfColumn(sellable);
    const QRectF hot = hk.handleClickCellFrame(header, 0);
    // The hot area hangs from the header's right end. A header at x = 300, y = 0 and 90 wide gives
    // 300 + 90 - 28 = 362 and y = 10, with a size of 24 by 12.
    EXPECT_EQ(hot, QRectF(header.x() + header.width() - 28, header.y() + 10, 24, 12));
    // The event is built at the centre of the hot area in grid coordinates, the system
    // headerRectOfColumn() uses, and is passed to the header's callback by hand, so no real
    // pointer is needed.
    QMouseEvent inside(QEvent::MouseMove, hot.center(), grid->mapToGlobal(hot.center()), Qt::NoButton, Qt::NoButton, {});
    (*hk.arrColumns())[size_t(sellable)]->headerCell()->gridHeaderCellMouseMovedBlock()(sellable, &inside, header);
    ASSERT_TRUE(hk.tipWindow() && hk.tipWindow()->isVisible()) << "a Hong Kong margin user's note";
    EXPECT_EQ(hk.tipWindow()->tipViewSize(), QSizeF(125, 32));
    // It closes by itself after 15 seconds.
    EXPECT_TRUE(hk.tipCloser()->isActive());
    EXPECT_EQ(hk.tipCloser()->interval(), 15000);
    hk.tipCloser()->start(0); // the delay run out
    // Spins the event loop until the tip is gone. The timer was restarted with 0, but its timeout
    // is delivered only once events run.
    QTRY_VERIFY(!hk.tipWindow()->isVisible());

    QVAccountsListView ashare(1, 1, false, {});
    ashare.resize(900, 300);
    ashare.show();
    const qint64 s1 = columnIndex(ashare, "enableAmount");
    const QRectF h1 = ashare.tableGrid()->headerRectOfColumn(s1);
    const QRectF hot1 = ashare.handleClickCellFrame(h1, 0);
    QMouseEvent in1(QEvent::MouseMove, hot1.center(), ashare.tableGrid()->mapToGlobal(hot1.center()), Qt::NoButton,
                    Qt::NoButton, {});
    (*ashare.arrColumns())[size_t(s1)]->headerCell()->gridHeaderCellMouseMovedBlock()(s1, &in1, h1);
    // Accepts either no tip window at all or one that is hidden, since a list need not have
    // created one before its first note.
    EXPECT_FALSE(ashare.tipWindow() && ashare.tipWindow()->isVisible()) << "no note on an A-share list";

    // Sorted by cost price, the hot area lies 12 points further left; a click opens the settings.
    QList<std::pair<int, int>> settings;
    QVAccountsServices::current().showSettings = [&settings](int t, int s) { settings.append({t, s}); };
    hk.listModel().refreshAccountListInfo(holdingsAnswer(kHkAnswer));
    // The answer goes in first because a click on an empty list does not set the sort key, and the
    // key is what shifts the hot area.
    grid->sortedTableGridForColumn(columnIndex(hk, "costPrice"));
    ASSERT_EQ(hk.sortKey(), QStringLiteral("costPrice"));
    const QRectF costHeader = grid->headerRectOfColumn(columnIndex(hk, "costPrice"));
    const QRectF costHot = hk.handleClickCellFrame(costHeader, 0);
    // 28 points from the right end as before, plus 12 for the sorted state, make 40: a header at
    // 500 and 100 wide has its hot area at 560 when sorted and at 572 when not.
    EXPECT_DOUBLE_EQ(costHot.x(), costHeader.x() + costHeader.width() - 40);
    QMouseEvent click(QEvent::MouseButtonRelease, costHot.center(), grid->mapToGlobal(costHot.center()), Qt::LeftButton,
                      Qt::LeftButton, {});
    auto* costCell = (*hk.arrColumns())[size_t(columnIndex(hk, "costPrice"))]->headerCell();
    // The shared help-icon header with its prompt variant, and no pointer-move callback.
    auto* prompt = dynamic_cast<QVNewStockIPOHeaderCell*>(costCell);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->tipsHeader(), 0);
    // Without a move callback, hovering over this header does nothing through that path. The click
    // goes through trackMouse(), which returns true when it has taken the event.
    EXPECT_FALSE(bool(prompt->gridHeaderCellMouseMovedBlock()));
    EXPECT_TRUE(costCell->trackMouse(&click, 0, costHeader, grid));
    EXPECT_EQ(settings, (QList<std::pair<int, int>>{{1, 2}}));

    // Four icon iconSlots, right to left, each with its tip; a recalled security's residual value.
    QVPositionModel r;
    r.setValuesForKeysWithDictionary({{"stockCode", "AAPL"}, {"stockName", "A"}, {"dataType", "20000"},
                                      {"supportFlag", "1"}, {"isRealTime", "0"}, {"status", "5"},
                                      {"residualValue", "0.0123"}});
    QVAccountsListView us(2, 2, false, {});
    const QString answer = QStringLiteral(R"({"exchangeType": "P", "holdingDTOList": [{"stockCode": "AAPL", "stockName": "A",
        "dataType": "20000", "isRealTime": "0", "status": "5", "residualValue": "0.0123", "lastPrice": "1"}]})");
    quiet(us);
    us.listModel().refreshAccountListInfo(holdingsAnswer(answer.toUtf8().constData()));
    ASSERT_EQ(us.chiCangInfo().size(), 1);
    const QList<std::pair<QRectF, QString>> iconSlots = us.nameCellIconTips(QRectF(100, 25, 110, 24), 0);
    ASSERT_GE(iconSlots.size(), 2);
    // Slots are laid out from the right end of the cell: 100 + 110 - 19 = 191 and 25 + 4 = 29.
    // With 16 of width the first one ends at 207, 3 short of the cell's edge at 210.
    EXPECT_EQ(iconSlots.first().first, QRectF(100 + 110 - 19, 25 + 4, 16, 16));
    // The residual value 0.0123 is written with five decimals, 0.01230, and its tip comes last in
    // the list.
    EXPECT_EQ(iconSlots.last().second, QStringLiteral("已收回,剩余价值为0.01230"));
    // The list has one row, so index 5 must give an empty result without reading a row that does
    // not exist.
    EXPECT_TRUE(us.nameCellIconTips(QRectF(0, 0, 10, 10), 5).isEmpty()) << "not a row";
}

TEST_F(AccountsListView, RowMenuAndDoubleClick)
{
    QVAccountsListView hk(0, 0, false, {});
    quiet(hk);
    hk.resize(900, 300);
    hk.show();
    hk.listModel().refreshAccountListInfo(holdingsAnswer(kHkAnswer));
    // One spy counts across the whole test, so the sizes asserted below are running totals: two
    // after the double clicks, three after the menu item.
    QSignalSpy fills(&hk, &QVAccountsListView::fillPlaceOrderRequested);
    // Held 1000: a sell; held 0: a buy; below the last row: nothing.
    hk.doubleClickRow(0);
    hk.doubleClickRow(2);
    hk.doubleClickRow(7);
    ASSERT_EQ(fills.size(), 2);
    // In the fill request side 2 is a sell and 1 is a buy. Row 0 holds 1000 and sells, row 2 holds
    // 0 and buys, and row 7 emits nothing, which leaves two requests.
    EXPECT_EQ(fills.at(0).at(0).toMap().value("kStockDireKey").toInt(), 2);
    EXPECT_EQ(fills.at(1).at(0).toMap().value("kStockDireKey").toInt(), 1);
    // A double click picks only the side. The request to deal the whole position is raised by the
    // menu item below, and this flag is what tells the two apart.
    EXPECT_FALSE(fills.at(0).at(0).toMap().value("kStockDealAllKey").toBool());
    // The stock menu: six items; "全部卖出" fills the whole position.
    hk.setSelectRow(0);
    // The menu is made for the selected row, so the selection has to be set before it is asked
    // for.
    QMenu* menu = hk.rightClickMenu();
    ASSERT_EQ(menu->actions().size(), 6);
    menu->actions().at(3)->trigger();
    ASSERT_EQ(fills.size(), 3);
    EXPECT_EQ(fills.last().at(0).toMap().value("kStockDireKey").toInt(), 2);
    EXPECT_TRUE(fills.last().at(0).toMap().value("kStockDealAllKey").toBool());
    // A right click over a row selects it and pops the menu.
    QVTableGrid* grid = hk.tableGrid();
    const QPointF at = grid->rectOfRow(1).center();
    QMouseEvent right(QEvent::MouseButtonPress, at, grid->mapToGlobal(at), Qt::RightButton, Qt::RightButton, {});
    hk.tableGridDidRightMouseDown(grid, &right);
    // The handler selects the row under the pointer before it pops the menu, so the menu's actions
    // apply to the row that was clicked and not to row 0, selected earlier.
    EXPECT_EQ(hk.selectRow(), 1);
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus.first().first, QStringLiteral("positionsMenu"));
    // "查看报价" without a host goes to the stock page.
    QStringList opened;
    // Stands in for the terminal's page switch and records module and security as "module:code",
    // so that one string comparison checks both.
    QVAccountsServices::current().switchToModule = [&opened](int m, const QVStockItem& s) {
        opened << QStringLiteral("%1:%2").arg(m).arg(s.securityCode());
    };
    // Acts on row 1, which the right click above selected; that is why 00005.HK is expected and
    // not the first holding.
    hk.menuItemClickAction(5);
    EXPECT_EQ(opened, QStringList{"1:00005.HK"});

    // A futures row of no contracts: "平仓" greyed out, the other two active.
    QVAccountsListView sp(3, 3, false, {});
    quiet(sp);
    sp.show();
    SpTradeQueryHoldsListResponse answer;
    SpHoldsVo* held = answer.add_holdslist();
    held->set_stockcode("HSI2601");
    held->set_currentqty("0");
    SpHoldsVo* other = answer.add_holdslist();
    other->set_stockcode("HHI2601");
    other->set_currentqty("-3");
    // The response is passed to the callback by hand, as though it had come from the futures
    // server, because the request itself is replaced by one that does nothing.
    sp.listModel().spHoldsListCallBack(&answer);
    ASSERT_EQ(sp.chiCangInfo().size(), 2);
    sp.setSelectRow(0);
    QMenu* spMenu = sp.rightClickMenu();
    ASSERT_EQ(spMenu->actions().size(), 3);
    EXPECT_FALSE(spMenu->actions().at(0)->isEnabled());
    EXPECT_TRUE(spMenu->actions().at(1)->isEnabled());
    EXPECT_TRUE(spMenu->actions().at(2)->isEnabled());
    // A short row closes out in the futures form: "平仓", a buy of 3.
    sp.setSelectRow(1);
    sp.menuItemClickAction(0);
    ASSERT_TRUE(sp.spChangeOrderWC());
    EXPECT_EQ(sp.spChangeOrderWC()->windowTitle(), QStringLiteral("平仓"));
    EXPECT_TRUE(sp.spChangeOrderWC()->isVisible());
    // Hiding the list must take its order form along: the form is a window of its own, so it would
    // otherwise stay open over a list that is no longer on screen.
    sp.hide();
    EXPECT_FALSE(sp.spChangeOrderWC()->isVisible()) << "closed when the list goes";
}

// The cost price title and its settings icon stand side by side, sorted or not: the title's ink
// ends left of the icon's and the title is whole.
TEST_F(AccountsListView, HeldQuantitiesReadByTheOneTextRule)
{
    // A double click sells what is held, whatever way the server writes the quantity.
    struct Case {
        // The quantity as the server might write it. It is pasted between quotes into the answer,
        // so it reaches the list as text, with separators, spaces and decimals intact.
        const char* held;
        // The expected side, 2 to sell and 1 to buy. A quantity above zero sells once its comma or
        // leading space is read past, so "1,000" and " 300" both sell; zero, a negative quantity
        // and an empty text all buy.
        int side;
    } cases[] = {{"100", 2}, {"100.00", 2}, {"1,000", 2}, {" 300", 2}, {"0", 1}, {"0.00", 1}, {"-100", 1}, {"", 1}};
    for (const Case& c : cases) {
        QVAccountsListView hk(0, 0, false, {});
        quiet(hk);
        hk.listModel().refreshAccountListInfo(holdingsAnswer(QStringLiteral(R"({"exchangeType": "K", "holdingDTOList": [
            {"stockCode": "00700.HK", "stockName": "T", "currentAmount": "%1", "lastPrice": "400", "dataType": "10000"}]})")
                                                                 .arg(QLatin1String(c.held))
                                                                 .toUtf8()
                                                                 .constData()));
        // Created after the refresh and anew for each case, so the one request it must count can
        // only come from the double click.
        QSignalSpy fills(&hk, &QVAccountsListView::fillPlaceOrderRequested);
        hk.doubleClickRow(0);
        ASSERT_EQ(fills.size(), 1) << c.held;
        EXPECT_EQ(fills.at(0).at(0).toMap().value("kStockDireKey").toInt(), c.side) << c.held;
    }
    // A futures row held as "2.0" closes out; "0.00" does not.
    QVAccountsListView sp(3, 3, false, {});
    quiet(sp);
    SpTradeQueryHoldsListResponse answer;
    // The quantities go in first and the codes are filled in by index afterwards. The order makes
    // no difference, because the list sees the response only when the callback is called.
    answer.add_holdslist()->set_currentqty("2.0");
    answer.add_holdslist()->set_currentqty("0.00");
    answer.mutable_holdslist(0)->set_stockcode("HSI2601");
    answer.mutable_holdslist(1)->set_stockcode("HHI2601");
    sp.listModel().spHoldsListCallBack(&answer);
    ASSERT_EQ(sp.chiCangInfo().size(), 2);
    sp.setSelectRow(0);
    // "2.0" is read as a number above zero, so closing out is offered; "0.00" on the next row is
    // read as zero and greys the item out.
    EXPECT_TRUE(sp.rightClickMenu()->actions().at(0)->isEnabled());
    sp.setSelectRow(1);
    EXPECT_FALSE(sp.rightClickMenu()->actions().at(0)->isEnabled());
}

TEST_F(AccountsListView, CostPriceTitleAndItsIconDoNotOverlap)
{
    QVAccountsListView hk(0, 0, false, {});
    quiet(hk);
    hk.resize(900, 300);
    hk.show();
    hk.listModel().refreshAccountListInfo(holdingsAnswer(kHkAnswer));
    QVTableGrid* grid = hk.tableGrid();
    const qint64 column = columnIndex(hk, "costPrice");
    ASSERT_GE(column, 0);
    QVTableGridHeaderCell* cell = (*hk.arrColumns())[size_t(column)]->headerCell();
    const QString title = cell->stringValue();
    ASSERT_EQ(title, QStringLiteral("成本价"));
    const QRectF header = grid->headerRectOfColumn(column);
    // The cell is drawn at the origin with the header's real size, so a pixel's x in the picture
    // is its x within the header.
    const QRectF frame(0, 0, header.width(), header.height());
    // Takes three kinds of text. A null string leaves the picture blank, an empty one draws the
    // cell without a title, and the title draws both. Null and empty must stay distinct here,
    // since the comparisons below rest on that difference.
    const auto draw = [&](const QString& text) {
        QImage image(frame.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        if (!text.isNull()) {
            cell->setStringValue(text);
            QPainter p(&image);
            cell->drawInteriorWithFrame(p, frame, grid);
        }
        return image;
    };
    // The columns where two pictures differ, as [first, last].
    const auto inkColumns = [](const QImage& a, const QImage& b) {
        // Starts with first beyond the right edge and last at -1, so two equal pictures return
        // last below first: {90, -1} for a width of 90. The assertions below use this to catch
        // something that was not drawn.
        int first = a.width(), last = -1;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::pair{first, last};
    };
    for (const qint64 priority : {qint64(1), qint64(0)}) {
        SCOPED_TRACE(priority);
        // Priority 1 stands for an unsorted header and 0 for the sorted one, so the check covers
        // both layouts of the icon.
        cell->setSortAscending(true, priority);
        const QImage blank = draw(QString());
        const QImage icon = draw(QStringLiteral(""));
        const QImage full = draw(title);
        // Blank against untitled leaves whatever the cell draws besides its title. Untitled
        // against full, on the next line, leaves the title alone, because the icon is the same in
        // both and cancels out.
        const auto [iconLeft, iconRight] = inkColumns(blank, icon);
        const auto [textLeft, textRight] = inkColumns(icon, full);
        ASSERT_GE(iconRight, iconLeft) << "the icon is drawn";
        ASSERT_GE(textRight, textLeft) << "the title is drawn";
        // The shared header ends a right-aligned title where its icon's square begins.
        EXPECT_LE(textRight, iconLeft) << "the title runs under the icon";
        // Ink is a little narrower than the text's advance, so a few pixels are allowed: with an
        // advance of 40, ink from column 20 to 55 gives 35 + 3 = 38, which just meets 40 - 2. A
        // title cut by a character would fall well short.
        EXPECT_GE(textRight - textLeft + 3, QFontMetricsF(cell->font()).horizontalAdvance(title) - 2) << "the title is whole";
        EXPECT_GE(textLeft, 0);
    }
    cell->setStringValue(title);
}

// The reminders mark their names and dates in the accent orange, dark enough to read as body
// text on the alert in either skin (the fixed bright orange read 2.3:1 on the white one).
TEST_F(AccountsListView, RemindersMarkTheirNamesInAnAccentThatReadsInBothSkins)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skin.switchThemeStyleByID(id);
        const QString span = QVAccountsListView::accentSpan(QStringLiteral("腾讯 2026-12-31"));
        // Matches only a six-digit hex colour directly before the unchanged text and its closing
        // tag, so a span that altered the text or named its colour another way fails here. The
        // captured group is the colour measured below.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("color:(#[0-9a-fA-F]{6})\">腾讯 2026-12-31</span>")).match(span);
        ASSERT_TRUE(m.hasMatch()) << span.toStdString();
        const QColor colour(m.captured(1));
        // 4.5:1 is the WCAG minimum for normal body text. It is measured against the current
        // skin's popup background, so the accent has to follow the skin.
        EXPECT_GE(qvtest::contrastRatio(colour, skin.colorForName(QStringLiteral("kTheme_pop_bg"))), 4.5)
            << colour.name().toStdString() << " in skin " << id;
        // Hue runs from 0 to 1 here. The reference orange lies near 0.085, and 0.03 is about 11
        // degrees either way, so the accent may be darkened freely but may not drift to red or
        // yellow.
        EXPECT_NEAR(colour.hslHueF(), QColor(0xFF, 0x82, 0x00).hslHueF(), 0.03) << "an orange";
    }
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// The last-trading-day reminder names an AM-settled US option on its last day in New York by the
// shown time of a server clock 20 times as fast, which has passed midnight there while the
// tick-counted fields have not, on a machine set to another zone.
TEST_F(AccountsListView, TheLastTradingDayIsTheShownServerDayInNewYork)
{
    charttest::ZoneScope machine("UTC");
    // Replaces the process-wide helpers that tell the time, which the fixture does not reset. The
    // test therefore undoes it at its end.
    qv::installEntitlementProviders(); // the shared helpers read the server clock, as in the terminal
    QStringList alerts;
    // Answers at once with 1 in place of opening a dialog, which would block the test. Title and
    // text are joined with a bar so that the title can be checked as a prefix.
    QVAccountsServices::current().modalAlert = [&alerts](const QString& title, const QString& html, const QStringList&) {
        alerts << title + u'|' + html;
        return 1;
    };
    const QTimeZone newYork("America/New_York");
    qvtest::FastServerClock server;
    ASSERT_TRUE(server.run(QDateTime(QDate(2027, 3, 15), QTime(23, 20), newYork), 60));
    // This and the next line check the setup itself: the shown time is already on the 16th in New
    // York while the fields still say the 15th. If the two agreed, the test could not tell which
    // of them the reminder reads.
    ASSERT_EQ(server.shown().toTimeZone(newYork).date(), QDate(2027, 3, 16));
    ASSERT_EQ(server.fields().toTimeZone(newYork).date(), QDate(2027, 3, 15));

    QVAccountsListView us(2, 2, false, {});
    quiet(us);
    // The two options differ only in code, name and last trading day, the 16th and the 15th, so
    // which one is named shows which day the list took as today.
    us.listModel().refreshAccountListInfo(holdingsAnswer(R"({"exchangeType": "P", "holdingDTOList": [
        {"stockCode": "SPX270316C6000000", "stockName": "SPX 270316 C6000", "dataType": "20003",
         "currentAmount": "1", "enableAmount": "1", "lastPrice": "12", "lastTradeDate": "20270316",
         "settlementDateType": "Y"},
        {"stockCode": "SPX270315C6000000", "stockName": "SPX 270315 C6000", "dataType": "20003",
         "currentAmount": "1", "enableAmount": "1", "lastPrice": "12", "lastTradeDate": "20270315",
         "settlementDateType": "Y"}]})"));
    ASSERT_EQ(us.chiCangInfo().size(), 2);
    // The alert hook has been in place since before the refresh, so the single alert counted next
    // covers the refresh and this call together.
    us.optionTradeDateEndTimeRemind();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.first().startsWith(QStringLiteral("最后交易日提醒|"))) << alerts.first().toStdString();
    EXPECT_TRUE(alerts.first().contains(QStringLiteral("SPX 270316 C6000"))) << alerts.first().toStdString();
    EXPECT_FALSE(alerts.first().contains(QStringLiteral("SPX 270315 C6000"))) << "its last day was yesterday";
    // Removes the helpers installed above, so later tests do not read the time through them.
    qv::resetCommonToolsContextForTesting();
}

// The columns share the list's width down to what their title and widest value need; below that
// the list scrolls sideways with a bar that shows and sits under the rows, not over them.
TEST_F(AccountsListView, ARefreshUnderAnOpenLastTradingDayAlertRaisesNoSecondOne)
{
    charttest::ZoneScope machine("UTC");
    qv::installEntitlementProviders();
    const QTimeZone newYork("America/New_York");
    qvtest::FastServerClock server;
    // The clock has to run before the first refresh, which compares the option's last day with the
    // server's day. 15 January in New York is the day in the answer below.
    ASSERT_TRUE(server.run(QDateTime(QDate(2027, 1, 15), QTime(9, 45), newYork), 60));
    const QVTradeModelPtr answer = holdingsAnswer(R"({"exchangeType": "P", "holdingDTOList": [
        {"stockCode": "AAPL270115C185000", "stockName": "AAPL_270115_185.00C", "dataType": "20003",
         "currentAmount": "2", "enableAmount": "2", "lastPrice": "10", "lastTradeDate": "20270115",
         "settlementDateType": "Y"}]})");
    QVAccountsListView page(2, 2, false, {});
    // A fast trade window on the same account is a second list with its own model. A guard kept
    // inside one list would not stop this one from alerting.
    QVAccountsListView fast(2, 2, true, {});
    quiet(page);
    quiet(fast);
    int shown = 0;
    // The timers tick on while the alert waits: both lists refresh under it.
    QVAccountsServices::current().modalAlert = [&](const QString&, const QString&, const QStringList&) {
        // Refreshing from inside the alert repeats what timers do while a dialog waits. If a
        // refresh raised another alert it would come back in here, and the limit of 3 ends that
        // recursion so the test fails on the count and does not run without end.
        if (++shown < 3) {
            page.listModel().refreshAccountListInfo(answer);
            fast.listModel().refreshAccountListInfo(answer);
        }
        return 1;
    };
    page.listModel().refreshAccountListInfo(answer);
    EXPECT_EQ(shown, 1);
    // The named contract is written to the preferences, which both lists share, so the record
    // outlives the alert.
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("tradeDateEndTimeKey")).toStringList(),
              QStringList{QStringLiteral("AAPL270115C185000")});
    // The same answer comes again after the alert has returned, to both lists. This covers the
    // lasting record, where the refreshes inside the hook covered the time the alert was open.
    fast.listModel().refreshAccountListInfo(answer);
    page.listModel().refreshAccountListInfo(answer);
    EXPECT_EQ(shown, 1) << "named once, for good";
    qv::resetCommonToolsContextForTesting();
}

TEST_F(AccountsListView, WhatATraderReadsFitsANarrowListAndTheRestScrolls)
{
    // Holdings with long names (an English interface's, a structured product's) and a US option's
    // long code in the room the trade page leaves the list on a 1366-wide screen, and in a roomy one.
    const char* hk = R"({"exchangeType": "K", "marketStatistics": {"unifiedAssetsValue": "1000000"},
        "holdingDTOList": [
          {"stockCode": "00700.HK", "stockName": "YEZHAO HOLDINGS LIMITED ORDINARY SHARES", "currentAmount": "1100",
           "enableAmount": "1100", "lastPrice": "368.6", "costPrice": "324.266", "keepCostPrice": "324.266",
           "marketValue": "405460", "keepHoldingProfit": "48767", "keepHoldingProfitRate": "0.13", "dataType": "10000"},
          {"stockCode": "13500.HK", "stockName": "YEZHAO CHENGLAN MARCH CALL WARRANT A", "currentAmount": "10000",
           "enableAmount": "10000", "lastPrice": "0.295", "costPrice": "0.3", "keepCostPrice": "0.3",
           "marketValue": "2950", "keepHoldingProfit": "-50", "keepHoldingProfitRate": "-0.01", "dataType": "10000"}]})";
    const char* us = R"({"exchangeType": "P", "marketStatistics": {"unifiedAssetsValue": "1000000"},
        "holdingDTOList": [
          {"stockCode": "AAPL", "stockName": "CALDRA DEVICES INCORPORATED COMMON STOCK", "currentAmount": "50", "enableAmount": "50",
           "lastPrice": "200", "costPrice": "150", "keepCostPrice": "150", "marketValue": "10000",
           "keepHoldingProfit": "2500", "keepHoldingProfitRate": "0.33", "dataType": "20000"},
          {"stockCode": "AAPL270115C185000", "stockName": "AAPL 270115 C 185.00", "currentAmount": "2",
           "enableAmount": "2", "lastPrice": "9.84", "costPrice": "9.5", "keepCostPrice": "9.5", "marketValue": "1968",
           "keepHoldingProfit": "68", "keepHoldingProfitRate": "0.0358", "dataType": "20003"}]})";
    const struct {
        int tradeType;
        const char* answer;
    } lists[] = {{0, hk}, {2, us}};
    // The code as the list displays it, spaced out, which differs from the stockCode in the
    // answer. A shortened code is compared with this text.
    const QString optionCode = QStringLiteral("AAPL 270115 C 185.00");
    for (const auto& held : lists)
    for (int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English})
    for (int screenWidth : {551, 1600}) {
        SCOPED_TRACE(testing::Message() << "list " << held.tradeType << " language " << language << " width " << screenWidth);
        // The language is set before the list is built, so that its column titles come out in it.
        // It is process-wide and is put back to Simplified Chinese at the end.
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        QVAccountsListView list(held.tradeType, held.tradeType, false, {});
        quiet(list);
        // The list is fed at 1100 wide and gets its final width afterwards, so the columns must be
        // shared out again on a resize and not just when data arrives.
        list.resize(1100, 160);
        list.show();
        list.listModel().refreshAccountListInfo(holdingsAnswer(held.answer));
        // The list's room is measured at its 12-pixel font; a font made larger takes as much more.
        const QVGridColumn& first = *list.arrColumns()->front();
        // A 15-pixel font gives 1.25 and turns 551 into 689 after rounding up. A font below 12
        // pixels keeps the scale at 1, so the room is never made smaller than the trade page's.
        const double scale = std::max(1.0, QFontInfo(first.dataCell()->font()).pixelSize() / 12.0);
        const int width = int(std::ceil(screenWidth * scale));
        list.resize(width, 160);
        QApplication::processEvents();
        ASSERT_EQ(list.chiCangInfo().size(), 2);
        QVTableGrid* grid = list.tableGrid();
        const QWidget* bar = grid->verticalScrollBar();
        // A visible vertical bar takes its width from the columns, so it is left out of the room
        // they are measured against.
        const double room = grid->width() - (bar && bar->isVisible() ? bar->width() : 0);
        double right = 0, total = 0, name = 0, nameTitle = 0;
        QStringList widths, inSight;
        for (const auto& column : *list.arrColumns()) {
            // Added before the two checks below, so total is the right edge of the current column.
            // With widths 80, 110 and 70 and must-show columns first and third, right ends at 260:
            // the skipped one still pushes the third along.
            total += column->currentWidth();
            // Only a column whose right edge lies within the room counts as in sight; one that is
            // cut by the edge does not.
            if (total <= room)
                inSight << column->identifier();
            if (qv::positions::isMustShow(column->identifier(), held.tradeType))
                right = total;
            if (column->identifier() == u"stockName") {
                name = column->currentWidth();
                nameTitle = qv::headerTitleWidth(*column);
            }
            widths << QStringLiteral("%1=%2").arg(column->identifier()).arg(column->currentWidth());
        }
        EXPECT_LE(right, room) << "what a trader reads is in sight: " << widths.join(u' ').toStdString();
        for (const char* id : {"stockCode", "stockName", "currentAmount", "lastPrice", "marketValue", "todayIncome",
                               "incomeBalance"})
            EXPECT_TRUE(inSight.contains(QLatin1String(id))) << id << " needs the sideways scroll: " << widths.join(u' ').toStdString();
        // The name gives no more than the figures need: its usual floor in Chinese, its title
        // whole where long English titles need more.
        EXPECT_GE(name, language == QVLocalizer::English ? std::max(nameTitle, qv::positions::kNameLeast)
                                                         : qv::positions::kNameFloor);
        // The narrow list has to overflow, otherwise the test would say nothing about which
        // columns give way. The wide one must have room to spare for the name.
        if (screenWidth == 551)
            EXPECT_GT(total, room) << "the columns after them scroll";
        else
            EXPECT_GT(name, 200) << "a roomy list shows the long name whole";
        // Every code reads in its cell: an option's steps down or is cut after a whole word, its
        // root always whole (a roomy list shows it all); any other code whole in the list's font.
        const qint64 code = columnIndex(list, QStringLiteral("stockCode"));
        const double codeWidth = (*list.arrColumns())[size_t(code)]->currentWidth();
        for (qint64 r = 0; r < list.chiCangInfo().size(); ++r) {
            const qv::GridText shown = list.tableGridObjectValueForColumn(grid, code, r).value<qv::GridText>();
            const bool option = list.chiCangInfo().at(r).stockCode() == u"AAPL270115C185000";
            SCOPED_TRACE(shown.text.toStdString());
            // The text is measured in the font the cell chose for it, or the list's when it chose
            // none, and has to leave 16 pixels of the column free.
            EXPECT_LE(QFontMetricsF(shown.font.value_or(list.font())).horizontalAdvance(shown.text), codeWidth - 16);
            // Only an option in the narrow list may be shortened or set smaller. In the other
            // cases the whole code is expected, in the same font as the price beside it.
            if (!option || screenWidth == 1600) {
                EXPECT_EQ(shown.text, option ? optionCode : list.chiCangInfo().at(r).codeShowed());
                EXPECT_EQ(shown.font, list.tableGridObjectValueForColumn(grid, columnIndex(list, QStringLiteral("lastPrice")), r)
                                          .value<qv::GridText>()
                                          .font);
            } else {
                EXPECT_TRUE(shown.text.startsWith(QStringLiteral("AAPL")));
                // A trailing ellipsis is taken off before the comparison: "AAPL 270115…" becomes
                // "AAPL 270115", which must be a true beginning of the full code. An uncut code in
                // a smaller font passes as well.
                EXPECT_TRUE(optionCode.startsWith(shown.text.chopped(shown.text.endsWith(u'…') ? 1 : 0)));
            }
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(AccountsListView, EveryColumnIsWholeAndInSightOrReachedByAShownBar)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID})
        for (int width : {1230, 612, 420}) {
            SCOPED_TRACE(testing::Message() << "skin " << skin << " width " << width);
            QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
            QVAccountsListView list(0, 0, false, {});
            quiet(list);
            list.resize(1100, 160);
            list.show();
            list.listModel().refreshAccountListInfo(holdingsAnswer(kHkAnswer));
            list.resize(width, 160);
            QApplication::processEvents();
            QVTableGrid* grid = list.tableGrid();
            // The grid is as wide as the list, so the plain width can stand for the grid's in the
            // comparisons below.
            ASSERT_EQ(grid->width(), width);
            double total = 0;
            for (qint64 c = 0; c < qint64(list.arrColumns()->size()); ++c) {
                const QVGridColumn& column = *(*list.arrColumns())[size_t(c)];
                total += column.currentWidth();
                const QFontMetricsF metrics(grid->font());
                EXPECT_GE(column.currentWidth(), qv::headerTitleWidth(column)) << column.title().toStdString();
                for (qint64 r = 0; r < 3; ++r) {
                    const QVariant v = list.tableGridObjectValueForColumn(grid, c, r);
                    // A cell value is either a GridText, which carries its own font, or a plain
                    // variant; both are reduced to their text before measuring.
                    const QString text = v.canConvert<qv::GridText>() ? v.value<qv::GridText>().text : v.toString();
                    EXPECT_GE(column.currentWidth(), QFontMetricsF(list.font()).horizontalAdvance(text))
                        << text.toStdString() << " in " << column.title().toStdString();
                }
            }
            const QWidget* bar = grid->horizontalScrollBar();
            // 1230 has to fit without a bar and 420 has to overflow. 612 is tied to neither, so
            // the bar checks below depend on the measured total and not on the width.
            if (width >= 1230) {
                EXPECT_FALSE(bar->isVisible()) << "every column fits";
                EXPECT_LE(total, width);
            }
            if (width == 420)
                ASSERT_GT(total, width) << "too narrow for the natural widths";
            if (total > width) {
                // 成本价 and the columns after it are reached by a bar that shows.
                ASSERT_TRUE(bar->isVisible()) << "the columns beyond the edge are reached by a shown bar";
                EXPECT_GE(bar->height(), 8);
                // Bar and rows are both mapped into the grid's coordinates. The bar has to lie
                // outside the viewport altogether, since one laid over it would hide the last row.
                const QRect barInGrid(bar->mapTo(grid, QPoint()), bar->size());
                const QRect rows(grid->viewport()->mapTo(grid, QPoint()), grid->viewport()->size());
                EXPECT_FALSE(barInGrid.intersects(rows)) << "the bar covers a row";
                const QImage shot = qvtest::saveShot(list, QStringLiteral("positions-narrow-%1-%2.png").arg(skin).arg(width));
                // 3:1 is the WCAG minimum for the parts of a control, and here it separates the
                // knob from its track in the picture of the current skin.
                EXPECT_GE(qvtest::inkContrast(shot, QRect(bar->mapTo(&list, QPoint()), bar->size())), 3.0)
                    << "the bar's knob shows on its track";
            }
        }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}
