// What the IPO lists do under the pointer: the help tips of their headers and of the margin
// icon, and the prospectus and news pages they open.
#include "analysis/ipo/QVNewStockIPOHeaderCell.h"
#include "analysis/ipo/QVNewStockInformationVC.h"
#include "analysis/ipo/QVNewStockSituationVC.h"
#include "analysis/ipo/QVRecentNewStockesVC.h"
#include "analysis/ipo/QVSubsmissionCompanyVC.h"

#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/session/UserModel.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "models/market/QVBaseMarketListModel.h"
#include "proto/watchlist_alert.pb.h"
#include "models/quote/StockDetailServices.h"
#include "tests/support/IpoListAnswer.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/TipsWindow.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridHeaderView.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Finds a column's index by its identifier, or -1 when the list has none of that name. The tests
// look columns up this way because the header menu can change their order.
qint64 columnOf(QVHeaderListBaseVC& list, const char* id)
{
    for (size_t i = 0; i < list.columns()->size(); ++i)
        if ((*list.columns())[i]->identifier() == QLatin1String(id))
            return qint64(i);
    return -1;
}

// Puts the list tests on the white skin and records each page they ask to open as an address and
// title pair, in the order of the calls, instead of showing a web window.
class IpoListActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        qv::StockDetailServices::current().showNewsWebWin = [this](const QString& address, const QString& title) {
            opened.append({address, title});
        };
    }
    void TearDown() override
    {
        // The stored callback holds this fixture's address, and some tests store callbacks that
        // refer to their own locals. Resetting the services here keeps such callbacks from being
        // called after those objects are gone.
        qv::StockDetailServices::resetForTesting();
        qv::MarketListServices::resetForTesting();
    }
    QList<QPair<QString, QString>> opened;
};

} // namespace

// Checks the hot zone's arithmetic first, then the tip that a hover at its centre brings up and a
// hover outside it takes down.
TEST_F(IpoListActions, PerformanceHeaderTipsShowOverTheHelpIconOnly)
{
    // The frame's right edge is 100 + 100 = 200, so the zone starts at 167 with the flag set and
    // at 184 without it: the flag moves it 17 points left.
    const QRectF frame(100, 0, 100, 25);
    EXPECT_EQ(QVNewStockSituationVC::headerTipHotZone(frame, true).left(), 200 - 33);
    EXPECT_EQ(QVNewStockSituationVC::headerTipHotZone(frame, false).left(), 200 - 16);

    QVNewStockSituationVC list;
    list.resize(1400, 300);
    list.show();
    QVTableGrid* grid = list.tableGrid();
    const qint64 grey = columnOf(list, "greyMktZdf");
    // The zone is worked out in grid coordinates, the same ones handleHoverHeaderTips takes.
    const QRectF hot = QVNewStockSituationVC::headerTipHotZone(grid->headerRectOfColumn(grey), false);
    EXPECT_TRUE(list.handleHoverHeaderTips(grey, hot.center()));
    ASSERT_NE(list.tipWindow(), nullptr);
    EXPECT_TRUE(list.tipWindow()->isVisible());
    EXPECT_EQ(list.tipWindow()->tipText(), u"暗盘涨跌幅=(暗盘收盘价/IPO发行价-1)*100%");
    // The tip hangs 10 points below the icon, at its left edge.
    EXPECT_EQ(list.tipWindow()->pos(), grid->mapToGlobal(QPointF(hot.left(), hot.bottom() + 10)).toPoint());
    EXPECT_FALSE(list.handleHoverHeaderTips(grey, hot.center() - QPointF(30, 0)));
    // The tip window is hidden, not dropped: the pointer is still valid after the hover has left
    // the zone.
    EXPECT_FALSE(list.tipWindow()->isVisible());
    // A column without a formula and an index out of range show nothing.
    EXPECT_FALSE(list.handleHoverHeaderTips(columnOf(list, "lastPrice"), hot.center()));
    EXPECT_FALSE(list.handleHoverHeaderTips(99, hot.center()));
}

// Both rows carry the financing sign and differ in their leverage alone, so a missing tip on row 1
// can come from nothing but the empty leverage.
TEST_F(IpoListActions, MarginTipNeedsTheSignAndALeverage)
{
    QVRecentNewStockesVC list;
    list.resize(1300, 300);
    list.show();
    IPOStockListQueryResponse answer;
    for (const char* leverage : {"10", ""}) {
        StockIpoVo* r = answer.add_data();
        r->set_securitycode("02598.HK");
        r->set_enablefinancesign("1");
        r->set_leverage(leverage);
    }
    qvtest::answerIpoList(list.service(), answer);
    const qint64 name = columnOf(list, "name");
    // The order matters: row 0 leaves the tip open, so the pass for row 1 also checks that
    // hovering a row without a tip closes the one before.
    for (const qint64 row : {0, 1}) {
        const QRectF icon = QVStockIpoCell::marginRect(list.tableGrid()->frameOfCellAtColumn(name, row));
        list.hoverNameTips(row, icon.center());
        // The list may have no tip window yet, hence the null test before asking whether it is
        // visible.
        const bool shown = list.tipWindow() && list.tipWindow()->isVisible();
        EXPECT_EQ(shown, row == 0) << row;
        if (row == 0)
            EXPECT_EQ(list.tipWindow()->tipText(), u"可10倍杠杆融资.");
    }
}

// Clicks in the filed companies' list and rows opened in the news list both end in showNewsWebWin,
// which the fixture records in one shared list. The counts therefore run on: one page after the
// first half, two after the second.
TEST_F(IpoListActions, ProspectusAndNewsOpenTheirPages)
{
    QVSubsmissionCompanyVC filed;
    filed.resize(600, 300);
    filed.show();
    IPOStockDeliveryListQueryResponse companies;
    companies.add_data()->set_prospectuspath("https://ipo.example/northgate.pdf");
    // The second company is left without a prospectus path, to be clicked as the negative case.
    companies.add_data();
    qvtest::answerIpoList(filed.service(), companies);
    const qint64 column = columnOf(filed, "Prospectus");
    const QRectF cell = filed.tableGrid()->frameOfCellAtColumn(column, 0);
    // Of the three clicks that follow, this one alone meets both conditions: the point lies on the
    // icon and the row has a path.
    filed.clickProspectus(column, 0, QVRecentNewStockesVC::prospectusHotZone(cell).center());
    filed.clickProspectus(column, 0, QPointF(cell.left() + 2, cell.center().y()));  // beside the icon
    const QRectF empty = filed.tableGrid()->frameOfCellAtColumn(column, 1);
    filed.clickProspectus(column, 1, QVRecentNewStockesVC::prospectusHotZone(empty).center());  // no path
    // Stops the test here on a wrong count, since first() on an empty list is not allowed.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), qMakePair(QStringLiteral("https://ipo.example/northgate.pdf"), QStringLiteral("招股书")));

    QVNewStockInformationVC news;
    IPOStockNewsListQueryResponse items;
    CmsContentVo* item = items.add_data();
    item->set_title("Harbour Lumen sets its offer price");
    item->set_url("https://news.example/7000000");
    qvtest::answerIpoList(news.service(), items);
    // With one item the valid row is 0, so row 1 is the first index past the end. It must add
    // nothing, which the total of 2 below confirms.
    news.openRow(1);  // below the last row
    news.openRow(0);
    ASSERT_EQ(opened.size(), 2);
    // The window's title is the fixed page name, not the headline of the item.
    EXPECT_EQ(opened.last(), qMakePair(QStringLiteral("https://news.example/7000000"), QStringLiteral("新股资讯")));
}

// Follows the alert marks from the request the list sends, through the answer given by hand, to
// the clicks on the bell. The three rows cover a set sign, a "0" sign, and a set sign on a
// grey-market row.
TEST_F(IpoListActions, PerformanceBellOpensTheAlertAndTheDelayedMarkMovesBesideIt)
{
    QStringList alerts;
    qv::MarketListServices::current().showStockWarning = [&](const std::shared_ptr<QVStockModel>& stock) {
        alerts << stock->securityCode();
    };
    QVNewStockSituationVC list;
    list.resize(1400, 300);
    list.show();
    QStringList marksAskedFor;
    // Installed before the list gets its answer, because receiving the rows is what makes it ask
    // for their marks.
    list.infoHandle().setSender([&](QVSocketManager::Connection, quint32 type, const google::protobuf::Message& m,
                                    const QString&) {
        // The static_cast checks nothing at run time, so the message type has to be tested before
        // the message is read as this request.
        if (type == StockRemindSignRequestMsgType)
            for (const std::string& c : static_cast<const StockRemindSignGetRequest&>(m).stockcode())
                marksAskedFor << QString::fromStdString(c);
    });
    HqQueryStockIpoPrefListResponse answer;
    const char* codes[] = {"02598.HK", "02611.HK", "02630.HK"};
    for (const char* code : codes) {
        HqStockIpoDetailVO* r = answer.add_data();
        r->set_securitycode(code);
        r->set_isrealtime("0");
    }
    // Row 2 becomes a grey-market row. Its alert sign below is "1" as well, so the grey mark
    // itself must be what keeps its bell from working.
    answer.mutable_data(2)->set_preipotradeflag(true);
    qvtest::answerIpoList(list.service(), answer);
    EXPECT_EQ(marksAskedFor, (QStringList{"02598.HK", "02611.HK", "02630.HK"}));
    StockRemindSignMapResponse marks;
    // The first element spells out std::pair so that the type of the braced list can be deduced;
    // the others are then converted to it.
    for (const auto& [code, sign] : {std::pair{"02598.HK", "1"}, {"02611.HK", "0"}, {"02630.HK", "1"}}) {
        StockRemindSign* s = marks.add_stockremindsign();
        s->set_stockcode(code);
        s->set_sign(sign);
    }
    // Hands the marks straight to the list's callback, without a response envelope.
    list.stockWarmingCallBackWithResponse(&marks);

    const qint64 name = columnOf(list, "name");
    for (int row = 0; row < 3; ++row)
        list.clickStockWarning(row, QVNewStockSituationVC::bellRect(list.tableGrid()->frameOfCellAtColumn(name, row)).center());
    // Only a real bell opens the alert window; a grey-market mark and a "0" sign never do.
    EXPECT_EQ(alerts, QStringList{"02598.HK"});

    // Row 0 shows a bell: its delayed mark sits 17 points further left.
    const QRectF cell = list.tableGrid()->frameOfCellAtColumn(name, 0);
    // With the bell shown, the mark starts 17 + 17 = 34 points left of the cell's right edge: 17
    // for the bell and 17 for the mark.
    const QRectF delay = QVNewStockSituationVC::delayRect(cell, true);
    EXPECT_EQ(delay.left(), cell.right() - 17 - 17);
    // The row was sent with isrealtime "0", which makes it a delayed one with a tip to show.
    list.hoverDelayTips(0, delay.center());
    ASSERT_NE(list.tipWindow(), nullptr);
    EXPECT_TRUE(list.tipWindow()->isVisible());
    EXPECT_EQ(list.tipWindow()->tipText(), u"延时15分钟");
    // The bell lies next to the delayed mark, so moving onto it must close the tip although the
    // pointer stays in the same cell.
    list.hoverDelayTips(0, QVNewStockSituationVC::bellRect(cell).center());
    EXPECT_FALSE(list.tipWindow()->isVisible());
}

// Clicks the operation cell of five rows that differ in status, and records web pages, trade
// windows and account windows in one list, so that both the choice and the order of the actions
// are checked.
TEST_F(IpoListActions, OperationsOpenTheApplicationPagesOrTheTradeWindow)
{
    QVClientConfig::shareClientConfig().urls().setValueForKey(QStringLiteral("https://apply.example/detail?id="),
                                                             QStringLiteral("ipoApplyDetail"));
    QVClientConfig::shareClientConfig().urls().setValueForKey(QStringLiteral("https://apply.example/cancel"),
                                                             QStringLiteral("ipoApplyCancel"));
    QStringList events;
    qv::StockDetailServices::current().showFastTradeWin = [&](const QVStockItem& s, int) { events << "trade " + s.securityCode(); };
    qv::BMPSwitchServices::current().showOpenAccountWindow = [&](const QString&) { events << QStringLiteral("open account"); };
    QVRecentNewStockesVC list;
    // The jump gets two addresses. For the detail page the first carries the row's id and the
    // second is the configured address without it; for the cancel page both are the same.
    list.setWebJump([&](const QString& page, const QString& fallback) { events << page + " | " + fallback; });
    list.resize(1300, 300);
    list.show();
    IPOStockListQueryResponse answer;
    // Statuses "1" and "4" lead to the detail page, "2" to the cancel page and "10" to the trade
    // window. "3" does nothing, so five rows give four events.
    for (const char* status : {"1", "2", "4", "10", "3"}) {
        StockIpoVo* r = answer.add_data();
        r->set_securitycode("02598.HK");
        r->set_status(status);
        r->set_id("123");
    }
    qvtest::answerIpoList(list.service(), answer);
    const qint64 op = columnOf(list, "operation");
    auto centre = [&](int row) { return list.tableGrid()->frameOfCellAtColumn(op, row).center(); };

    // The application pages depend on the user's status: with "6" they open, while with "1", set
    // further down, the same click on row 0 asks for an account.
    UserModel::currentUser().setStatus(QStringLiteral("6"));
    for (int row = 0; row < 5; ++row)
        list.clickOperation(row, centre(row));
    // In the 8-point margin nothing happens.
    const QRectF cell = list.tableGrid()->frameOfCellAtColumn(op, 0);
    // Three points from the left edge is inside the margin. A reaction here would show up as a
    // fifth event.
    list.clickOperation(0, QPointF(cell.left() + 3, cell.center().y()));
    EXPECT_EQ(events, (QStringList{"https://apply.example/detail?id=123 | https://apply.example/detail?id=",
                                   "https://apply.example/cancel | https://apply.example/cancel",
                                   "https://apply.example/detail?id=123 | https://apply.example/detail?id=",
                                   "trade 02598.HK"}));
    // Without an open securities account the open-account window comes instead of a page.
    events.clear();
    UserModel::currentUser().setStatus(QStringLiteral("1"));
    list.clickOperation(0, centre(0));
    EXPECT_EQ(events, QStringList{"open account"});
    // The fixture's TearDown does not cover the user or these services. The account callback
    // refers to the local events list and must be dropped before that list goes out of scope.
    UserModel::resetForTesting();
    qv::BMPSwitchServices::resetForTesting();
}

// The swap belongs to one list object. The inner block destroys the list whose columns were
// swapped, and a second one must start in the original order.
TEST_F(IpoListActions, HeaderMenuSwapsTheRightClickedColumnUntilTheListIsMadeAgain)
{
    auto ids = [](QVHeaderListBaseVC& list) {
        QStringList out;
        for (const auto& c : *list.columns())
            out << c->identifier();
        return out;
    };
    QStringList original;
    {
        QVRecentNewStockesVC list;
        original = ids(list);
        const qint64 name = columnOf(list, "name");
        QVTableGridHeaderView* header = list.tableGrid()->columnHeaderView();
        // Asking for the menu also tells the list which column was right-clicked; the entry
        // triggered later is swapped with that column.
        ASSERT_TRUE(list.gridHeaderShouldDisplayRightMenu(header, name));
        QMenu* menu = list.headerMenu();
        ASSERT_EQ(menu, header->rightClickMenu());
        // Validation disables the entry of the right-clicked column itself, as swapping it with
        // itself would do nothing. That leaves 11 of the 12 entries enabled.
        list.validateMenuForGridColumn(menu, (*list.columns())[size_t(name)].get());
        QStringList enabled, disabled;
        for (QAction* a : menu->actions())
            (a->isEnabled() ? enabled : disabled) << a->text();
        EXPECT_EQ(disabled, QStringList{"名称"});
        EXPECT_EQ(enabled.size(), 11);
        // The menu's entries stand in column order, so a column index also finds its entry.
        menu->actions().at(columnOf(list, "securityCode"))->trigger();
        QStringList swapped = original;
        // The code column stands at 1 and the name column at 2 before the swap; afterwards the
        // name is at 1, where the reopened menu must list it too.
        swapped.swapItemsAt(1, 2);
        EXPECT_EQ(ids(list), swapped);
        // The menu lists the new order next time.
        list.gridHeaderShouldDisplayRightMenu(header, 0);
        EXPECT_EQ(list.headerMenu()->actions().at(1)->text(), u"名称");
    }
    QVRecentNewStockesVC again;
    EXPECT_EQ(ids(again), original);
}

// Row 0 has a clickable status and a prospectus, row 1 has neither, so the same points can be
// compared with and without something to click.
TEST_F(IpoListActions, PointingHandOnlyOverClickableOperationsAndProspectuses)
{
    QVRecentNewStockesVC list;
    list.resize(1300, 300);
    list.show();
    IPOStockListQueryResponse answer;
    StockIpoVo* open = answer.add_data();
    open->set_securitycode("02598.HK");
    open->set_status("1");
    open->set_prospectuspath("https://ipo.example/p.pdf");
    StockIpoVo* plain = answer.add_data();
    plain->set_securitycode("02611.HK");
    plain->set_status("3");
    qvtest::answerIpoList(list.service(), answer);
    const qint64 op = columnOf(list, "operation"), pdf = columnOf(list, "Prospectus");
    // Sets the cursor for a point and reads it back from the grid, where the list puts it.
    auto cursorAt = [&](qint64 column, qint64 row, QPointF p) {
        list.setToHandCursor(column, row, p);
        return list.tableGrid()->cursor().shape();
    };
    const QRectF opCell = list.tableGrid()->frameOfCellAtColumn(op, 0);
    EXPECT_EQ(cursorAt(op, 0, opCell.center()), Qt::PointingHandCursor);
    // Coming right after the hand, this also checks that the arrow is restored. The point is two
    // points from the edge, inside the margin where clicks do nothing.
    EXPECT_EQ(cursorAt(op, 0, QPointF(opCell.left() + 2, opCell.center().y())), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt(op, 1, list.tableGrid()->frameOfCellAtColumn(op, 1).center()), Qt::ArrowCursor);
    const QRectF pdfCell = list.tableGrid()->frameOfCellAtColumn(pdf, 0);
    EXPECT_EQ(cursorAt(pdf, 0, QVRecentNewStockesVC::prospectusHotZone(pdfCell).center()), Qt::PointingHandCursor);
    EXPECT_EQ(cursorAt(pdf, 1, QVRecentNewStockesVC::prospectusHotZone(list.tableGrid()->frameOfCellAtColumn(pdf, 1)).center()),
              Qt::ArrowCursor);
}

// Goes through the mouse-moved block on the column's cell instead of calling the list, so a block
// that was not connected fails the test.
TEST_F(IpoListActions, FiledProspectusesShowThePointingHandToo)
{
    QVSubsmissionCompanyVC list;
    list.resize(700, 300);
    list.show();
    IPOStockDeliveryListQueryResponse answer;
    answer.add_data()->set_prospectuspath("https://ipo.example/f.pdf");
    answer.add_data()->set_companyname("No prospectus Ltd");
    qvtest::answerIpoList(list.service(), answer);
    const qint64 pdf = columnOf(list, "Prospectus");
    QVTableGridCell* cell = (*list.columns())[size_t(pdf)]->dataCell();
    // The cell hands its mouse moves to the list, which sets the cursor of the grid.
    auto moveTo = [&](qint64 row, QPointF inGrid) {
        const QPointF global = list.tableGrid()->mapToGlobal(inGrid);
        QMouseEvent move(QEvent::MouseMove, inGrid, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // ASSERT_TRUE returns from the lambda alone, and it compiles there because the lambda
        // returns void. It keeps an empty block from being called.
        ASSERT_TRUE(cell->gridCellMouseMovedBlock());
        cell->gridCellMouseMovedBlock()(pdf, row, &move, list.tableGrid()->frameOfCellAtColumn(pdf, row));
    };
    const QRectF hot = QVRecentNewStockesVC::prospectusHotZone(list.tableGrid()->frameOfCellAtColumn(pdf, 0));
    moveTo(0, hot.center());
    EXPECT_EQ(list.tableGrid()->cursor().shape(), Qt::PointingHandCursor);
    // Six points right of the zone is still a move handled by the same cell, but no longer over
    // the icon.
    moveTo(0, QPointF(hot.right() + 6, hot.center().y()));
    EXPECT_EQ(list.tableGrid()->cursor().shape(), Qt::ArrowCursor);
    moveTo(1, QVRecentNewStockesVC::prospectusHotZone(list.tableGrid()->frameOfCellAtColumn(pdf, 1)).center());
    EXPECT_EQ(list.tableGrid()->cursor().shape(), Qt::ArrowCursor);
}

// Triggers the first entry of the row's context menu and checks both effects: the trade window's
// security and the usage event.
TEST_F(IpoListActions, TheTradeItemOpensTheFastTradeWindowAndIsCounted)
{
    QStringList events;
    QVZHelper::Services usage;
    // Usage reporting is given a signed-in user and a sender that keeps the event's name instead
    // of posting the form.
    usage.hasLogin = [] { return true; };
    usage.postSignedForm = [&](const QString&, const QString&, const QVariantMap& body,
                               std::function<void(const QJsonValue&)>, std::function<void()>) {
        events << body.value(QStringLiteral("eventName")).toString();
    };
    QVZHelper::defaultHelper().setServices(usage);
    QStringList traded;
    qv::StockDetailServices::current().showFastTradeWin = [&](const QVStockItem& item, int) { traded << item.securityCode(); };

    QVNewStockSituationVC list;
    HqQueryStockIpoPrefListResponse answer;
    answer.add_data()->set_securitycode("02598.HK");
    qvtest::answerIpoList(list.service(), answer);
    QMenu* menu = list.rightClickMenu(false, 0);
    ASSERT_TRUE(menu);
    menu->actions().at(0)->trigger();
    EXPECT_EQ(traded, QStringList{QStringLiteral("02598.HK")});
    // Counts this one event name rather than comparing the whole list, so other usage events do
    // not disturb the check.
    EXPECT_EQ(events.count(QStringLiteral("analyse_IPOs_trade")), 1);
    // A row without a security neither trades nor counts.
    list.tradeAction(5);
    EXPECT_EQ(traded.size(), 1);
    EXPECT_EQ(events.count(QStringLiteral("analyse_IPOs_trade")), 1);
    // The helper keeps a sender that refers to the local events list, and TearDown does not reset
    // it.
    QVZHelper::resetForTesting();
}

// Every column title of the three grid lists reads whole: beside a help icon and a sort arrow
// the title still has the room its text takes.
TEST_F(IpoListActions, EveryColumnTitleFitsItsColumn)
{
    QVRecentNewStockesVC recent;
    QVNewStockSituationVC performance;
    QVSubsmissionCompanyVC filed;
    // The element type is written out because the three pointers have different types, from which
    // no common one would be deduced.
    for (QVHeaderListBaseVC* list : std::initializer_list<QVHeaderListBaseVC*>{&recent, &performance, &filed}) {
        for (const auto& c : *list->columns()) {
            const QVTableGridHeaderCell* header = c->headerCell();
            const bool help = dynamic_cast<const QVNewStockIPOHeaderCell*>(header) != nullptr;
            // A title beside a help icon loses 26 + 15 = 41 points, a plain one 16 + 7 = 23. A
            // column of 140 points thus leaves 99 or 117 for the text.
            const double room = help ? c->currentWidth() - 26 - 15 : c->currentWidth() - 16 - 7;
            EXPECT_GE(room, QFontMetricsF(header->font()).horizontalAdvance(c->title()))
                << list->objectName().toStdString() << " " << c->title().toStdString();
        }
    }
    // Columns that hold their title keep the width they were given.
    EXPECT_EQ((*recent.columns())[7]->currentWidth(), 140);
}

// The filed companies' names take the room the other columns leave, never less than given.
TEST_F(IpoListActions, FiledCompanyNamesTakeTheSpareWidth)
{
    QVSubsmissionCompanyVC list;
    list.resize(622, 300);
    list.show();
    IPOStockDeliveryListQueryResponse answer;
    answer.add_data()->set_companyname("澄川科技控股有限公司");
    qvtest::answerIpoList(list.service(), answer);
    double total = 0;
    for (const auto& c : *list.columns())
        total += c->currentWidth();
    // At a width of 622 the columns must add up to 620.
    EXPECT_EQ(total, list.width() - 2);
    // Held by reference, so the check after the second resize reads the new width of the same
    // column.
    const QVGridColumn& name = *(*list.columns())[size_t(columnOf(list, "name"))];
    EXPECT_GE(name.currentWidth() - 16, QFontMetricsF(name.dataCell()->font()).horizontalAdvance(QStringLiteral("澄川科技控股有限公司")));
    // Too narrow for the columns to share: the name column falls back to 150 and stays there.
    list.resize(300, 300);
    EXPECT_EQ(name.currentWidth(), 150);
}

// A header help tip sized by its list shows its text on one line: the tip window does not
// have to wrap the last words under the rest.
TEST_F(IpoListActions, HeaderTipsKeepTheirTextOnOneLine)
{
    // Three real tip texts are each tried at two heights, with the size computed by the same
    // function the lists use.
    for (const QString& text : {QVIpoListColumns::recentHeaderTip(QStringLiteral("subscribeDeadline")),
                                QVIpoListColumns::recentHeaderTip(QStringLiteral("PublicDate")),
                                QVIpoListColumns::performanceHeaderTip(QStringLiteral("firstOpenZdf"))}) {
        for (double height : {18.0, 20.0}) {
            const QSizeF size = QVHeaderListBaseVC::headerTipSize(text, height);
            TipsWindow tip(size, text);
            tip.setTipViewSize(size);
            // The window has to be shown before it is measured, as it may still grow to fit its
            // font.
            tip.showWindow();
            // One line of the tip font (the window may grow to the font's own line height).
            EXPECT_LT(tip.height(), 2 * QFontMetricsF(tip.tipsTxt()->font()).lineSpacing()) << text.toStdString();
            // The height may grow but not fall below the one asked for, and the label must be as
            // wide as the whole text.
            EXPECT_GE(tip.height(), int(height));
            EXPECT_GE(tip.tipsTxt()->width(), QFontMetricsF(tip.tipsTxt()->font()).horizontalAdvance(text)) << text.toStdString();
        }
    }
}

// A click on the performance list's "序号" title asks the server nothing (it knows no order by
// row number) and leaves the order the list has; a click on a figure's title asks again.
TEST_F(IpoListActions, TheRowNumberTitleSortsNothing)
{
    QVNewStockSituationVC list;
    list.resize(1400, 300);
    list.show();
    QStringList keys;
    // Set after the list is shown, so requests sent before this point are not among the keys. The
    // cast is unchecked and relies on this service sending just this kind of request here.
    list.service().setSender([&](QVSocketManager::Connection, quint32, const google::protobuf::Message& m, const QString&) {
        keys << QString::fromStdString(static_cast<const HqQueryStockIpoPerfListRequest&>(m).key());
    });
    QVTableGrid* grid = list.tableGrid();
    auto clickTitle = [&](const char* id) {
        const QRectF r = grid->headerRectOfColumn(columnOf(list, id));
        QWidget* header = grid->columnHeaderView();
        // The title's rectangle is in grid coordinates, while mouseClick wants a point in the
        // header widget, hence the mapping.
        QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, header->mapFrom(grid, r.center().toPoint()));
    };
    clickTitle("num");
    EXPECT_TRUE(keys.isEmpty());
    clickTitle("firstDayZdf");
    // The server has its own name for this order: a click on firstDayZdf is sent as
    // highAndLowLimitedFd.
    EXPECT_EQ(keys, QStringList{QStringLiteral("highAndLowLimitedFd")});
    // Clicked again now that an order is set: no second request goes out, and the service still
    // holds the earlier key.
    clickTitle("num");
    EXPECT_EQ(keys.size(), 1);
    EXPECT_EQ(list.service().firKey(), u"highAndLowLimitedFd");
}

// A tip closes once the pointer leaves its hot spot, also into a cell of another column, the
// header, or out of the grid: not only when it moves over another name cell.
TEST_F(IpoListActions, ATipClosesWhenThePointerLeavesItsHotSpot)
{
    // Unlike the tests that call the hover methods directly, this one sends real move and leave
    // events to the grid's views, so the routing between cells, header and list is covered too.
    QVRecentNewStockesVC list;
    list.resize(1300, 300);
    list.show();
    IPOStockListQueryResponse answer;
    StockIpoVo* r = answer.add_data();
    r->set_securitycode("02598.HK");
    r->set_enablefinancesign("1");
    r->set_leverage("10");
    qvtest::answerIpoList(list.service(), answer);
    QVTableGrid* grid = list.tableGrid();
    const QRectF icon = QVStockIpoCell::marginRect(grid->frameOfCellAtColumn(columnOf(list, "name"), 0));
    auto moveTo = [&](QWidget* view, QPointF inGrid) {
        // A mouse event carries positions local to the widget that receives it, so the grid point
        // is mapped to the view first. sendEvent returns after the event is handled, and the tip
        // can be checked at once.
        const QPointF local = view->mapFrom(grid, inGrid);
        QMouseEvent move(QEvent::MouseMove, local, view->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
    };
    auto tipShown = [&] { return list.tipWindow() && list.tipWindow()->isVisible(); };
    QWidget* content = grid->contentView();
    // Inside the hot spot the tip shows and stays.
    moveTo(content, icon.center());
    ASSERT_TRUE(tipShown());
    // One point further is still on the icon, and the tip must not close on such a move.
    moveTo(content, icon.center() + QPointF(1, 1));
    EXPECT_TRUE(tipShown());
    // Into the operation cell next to it.
    moveTo(content, grid->frameOfCellAtColumn(columnOf(list, "operation"), 0).center());
    EXPECT_FALSE(tipShown());
    // Out of the grid.
    moveTo(content, icon.center());
    // The tip must be open again before the leave event, or the check after it would pass without
    // testing anything.
    ASSERT_TRUE(tipShown());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(content, &leave);
    EXPECT_FALSE(tipShown());
    // A header tip closes as the pointer goes down into the rows.
    const qint64 deadline = columnOf(list, "subscribeDeadline");
    const QRectF help = QVRecentNewStockesVC::headerTipHotZone(grid->headerRectOfColumn(deadline));
    moveTo(grid->columnHeaderView(), help.center());
    ASSERT_TRUE(tipShown());
    // The point lies in the same column as the header just hovered. Closing must therefore follow
    // from leaving the header, not from a change of column.
    moveTo(content, grid->frameOfCellAtColumn(deadline, 0).center());
    EXPECT_FALSE(tipShown());
}
