// The message centre without a server: which answers its state takes (the tab and offset in the
// request id), the one-second coalescing of refreshes on an injected clock, the pull past the end,
// the unread dots, and the window's tabs, bottom bar, rows and cells.
#include "data/push/DelayTimeModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "ui/dialogs/QVMessageCentreState.h"
#include "ui/dialogs/QVMessageWC.h"
#include "ui/dialogs/QVMsgInfoTabViewCell.h"
#include "ui/dialogs/QVMsgTabViewCell.h"

#include <QEnterEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace messagecentretest {

using qv::MessageCentreState;

// Builds n identical messages, so tests can tell answers apart only by their number and title. The
// assertions therefore look at sizes and offsets, not at single messages; page(0) would give an
// empty list.
QList<InternalMsg> page(int n, const char* title = "公告")
{
    QList<InternalMsg> list;
    for (int i = 0; i < n; ++i) {
        InternalMsg m;
        m.set_title(title);
        m.set_content("内容");
        list << m;
    }
    return list;
}

// Plays the server's part: an answer carries back the id of its request. The prefix is the same
// for every request here, so two ids differ only by the tag the state put into the request, and
// that tag alone decides whether takePage accepts the answer.
QString idOf(const MessageCentreState::PageRequest& r)
{
    return QStringLiteral("tok1_17000000000001") + r.tag;
}

// Fills the attribute part that ties a message to a security. A bare InternalMsg leaves code, name
// and data type unset, which is how the layout test below gets its reminder without a security.
InternalMsg reminder(const char* code, const char* dataType, const char* title = "股价提醒")
{
    InternalMsg m;
    m.set_title(title);
    m.set_content("已达到提醒价");
    m.mutable_attribute()->set_stockcode(code);
    m.mutable_attribute()->set_stockname("名称");
    m.mutable_attribute()->set_datatype(dataType);
    return m;
}

TEST(MessageCentreState, TabsAndTheirMessageTypes)
{
    // Indexed by tab: tab 0 asks for type 13, tab 1 for 6, tab 2 for 5 and tab 3 for 7. The types
    // don't follow the tab order, so a tab index must go through typeOfTab before it is used in a
    // request.
    const int types[] = {13, 6, 5, 7};
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(MessageCentreState::typeOfTab(t), types[t]);
    EXPECT_EQ(MessageCentreState::typeOfTab(-1), 1) << "no tab selected";
    MessageCentreState s;
    EXPECT_EQ(s.leftSelRow(), 0) << "the first tab is selected at load";
    // beginRefresh sends nothing by itself. It records the request as outstanding and returns its
    // type, offset, limit and tag, so a test can answer it, answer it late or leave it open.
    const auto r = s.beginRefresh(true);
    EXPECT_EQ(r.type, 13);
    EXPECT_EQ(r.offset, 0);
    EXPECT_EQ(r.limit, 100);
}

// Answers are taken by tab, offset and refresh: the mend of answers taken into the wrong tab and
// of one page appended twice.
TEST(MessageCentreState, TakesOnlyTheLatestPageOfTheSelectedTab)
{
    MessageCentreState s;
    const auto first = s.beginRefresh(true);
    // The switch comes while the first tab's page is still outstanding. Its answer arrives below
    // with code 0 and 100 messages, so its stale request is the only reason to drop it.
    ASSERT_TRUE(s.selectTab(2));
    const auto second = s.beginRefresh(true);
    EXPECT_EQ(s.takePage(idOf(first), 0, page(100)), MessageCentreState::Taken::Dropped)
        << "the page of the tab before never fills the new tab";
    EXPECT_TRUE(s.messages().isEmpty());
    EXPECT_EQ(s.takePage(idOf(second), 0, page(100, "股价提醒")), MessageCentreState::Taken::Taken);
    EXPECT_EQ(s.offset(), 100);
    // Taking a page ends its request, so the same id no longer matches anything. If it were
    // accepted again, the list would hold 200 messages and the offset would stand at 200, making
    // the next pull skip a page.
    EXPECT_EQ(s.takePage(idOf(second), 0, page(100, "股价提醒")), MessageCentreState::Taken::Dropped)
        << "the same answer twice";

    // Failure, foreign and malformed answers change nothing.
    const auto next = s.beginNextPage();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->offset, 100);
    // One case has the right id but a failure code, one has an id without a tag, and one has a tag
    // that cannot be read as a request's. None of them may end the outstanding request either: the
    // real answer is still taken after the loop and brings the list from 100 to 130.
    for (const auto& [id, code] : std::initializer_list<std::pair<QString, int>>{
             {idOf(*next), 1}, {QStringLiteral("tok1_1700"), 0}, {QStringLiteral("tok1_1700__2_x_1"), 0}})
        EXPECT_EQ(s.takePage(id, code, page(5)), MessageCentreState::Taken::Dropped) << id.toStdString();
    EXPECT_EQ(s.messages().size(), 100);
    EXPECT_EQ(s.takePage(idOf(*next), 0, page(30)), MessageCentreState::Taken::Taken);
    EXPECT_EQ(s.messages().size(), 130);
    EXPECT_EQ(s.offset(), 130);

    // A refresh that overtakes a pull: the pull's answer is older and dropped.
    const auto pull = s.beginNextPage();
    ASSERT_TRUE(pull);
    // Starting a refresh replaces the outstanding pull. The pull was asked at offset 130, so
    // appending its 5 messages to a list that restarts at 0 would leave a gap; the refresh's 3
    // messages replace the 130 held before.
    const auto refresh = s.beginRefresh(false);
    EXPECT_EQ(s.takePage(idOf(*pull), 0, page(5)), MessageCentreState::Taken::Dropped);
    EXPECT_EQ(s.takePage(idOf(refresh), 0, page(3)), MessageCentreState::Taken::Taken);
    EXPECT_EQ(s.messages().size(), 3) << "a refresh starts over at offset 0";

    // An empty page leaves the offset, so the next pull asks for the same offset again.
    const auto empty = s.beginNextPage();
    ASSERT_TRUE(empty);
    // An empty page still counts as taken, because it must end the request: with the page left
    // outstanding, beginNextPage would return nothing and the list could never be pulled again.
    EXPECT_EQ(s.takePage(idOf(*empty), 0, {}), MessageCentreState::Taken::Taken);
    EXPECT_EQ(s.offset(), 3);
    EXPECT_EQ(s.beginNextPage()->offset, 3);
}

TEST(MessageCentreState, APullPastTheEndAsksOnceUntilReleased)
{
    MessageCentreState s;
    ASSERT_EQ(s.takePage(idOf(s.beginRefresh(false)), 0, page(100)), MessageCentreState::Taken::Taken);
    // With 100 rows of 60 the document is 6000 high, and a view of 500 reaches its end at 5500.
    // Below, 5460 and 5500 are within the bounds, while 5512 is past the end and asks for a page.
    const double doc = 100 * 60, view = 500, end = doc - view;
    EXPECT_FALSE(s.scrollViewDidScroll(end - 40, doc, view));
    EXPECT_FALSE(s.scrollViewDidScroll(end, doc, view)) << "at the end, not past it";
    EXPECT_TRUE(s.scrollViewDidScroll(end + 12, doc, view));
    const auto next = s.beginNextPage();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->offset, 100);
    // Held past the end: nothing more.
    EXPECT_FALSE(s.scrollViewDidScroll(end + 30, doc, view));
    // Springing back from 5530 to 5505 is still past the end, so it belongs to the same pull.
    // Without this hold, each scroll event of one gesture would ask for a page.
    EXPECT_FALSE(s.scrollViewDidScroll(end + 5, doc, view));
    // Released within the bounds and pulled again while the page is outstanding: the state asks,
    // but no second request for the page goes out.
    EXPECT_FALSE(s.scrollViewDidScroll(end, doc, view));
    // Reaching 5500 exactly released the hold, so 5508 counts as a new pull. The scroll state
    // knows nothing of outstanding pages; it is beginNextPage that holds the second request back,
    // which is why callers must check its result.
    EXPECT_TRUE(s.scrollViewDidScroll(end + 8, doc, view));
    EXPECT_FALSE(s.beginNextPage()) << "a pull while a page is outstanding sends nothing";
    // Pulled past the top also counts as past an edge.
    EXPECT_FALSE(s.scrollViewDidScroll(-10, doc, view));
    // Passing the top sets the same past-an-edge state as passing the end, but returns false,
    // since there is no earlier page to ask for.
    EXPECT_TRUE(s.isBouncesing());
}

TEST(MessageCentreState, UnreadAnswersLightTheTabDots)
{
    // The first four counts belong to tabs 0 to 3 and light their dots when above zero. The fifth
    // has no tab: a 3 there lights no dot yet still makes takeUnread return true. A count of -1 is
    // treated like zero in both results.
    const struct {
        std::array<int, 5> counts;
        std::array<bool, 4> dots;
        bool any;
    } cases[] = {{{0, 2, 0, 0, 0}, {false, true, false, false}, true},
                 {{0, 0, 0, 0, 3}, {false, false, false, false}, true},
                 {{1, 0, 4, 1, 0}, {true, false, true, true}, true},
                 {{0, 0, 0, 0, 0}, {false, false, false, false}, false},
                 {{-1, 0, 0, 0, 0}, {false, false, false, false}, false}};
    MessageCentreState s;
    for (int t = 0; t < 4; ++t)
        EXPECT_FALSE(s.showsDot(t)) << "no dot before the first answer";
    // All cases run on one state, so each answer must replace the dots of the one before. The
    // third case lights tabs 0, 2 and 3, and the all-zero case after it must put them out again.
    for (const auto& c : cases) {
        EXPECT_EQ(s.takeUnread(c.counts), c.any) << c.counts[0] << c.counts[1] << c.counts[4];
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(s.showsDot(t), c.dots[std::size_t(t)]) << "tab " << t;
    }
}

TEST(MessageCentreState, RefreshesInABurstRunOnceASecondAfterTheFirstWithTheLastFlag)
{
    MessageCentreState s;
    QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00Z"), Qt::ISODate);
    // The clock reads the local variable by reference, so assigning to now moves time for the
    // model. The test then calls delaySelector itself when the delay is due, and no real second
    // has to pass.
    s.delayModel().setClock([&] { return now; });
    QList<bool> runs;
    s.setRefreshRunner([&](bool flag) { runs << flag; });
    const QDateTime first = now;
    s.refreshCurrentTabMessageInfo(true);
    now = now.addMSecs(200);
    s.refreshCurrentTabMessageInfo(true);
    now = now.addMSecs(300);
    s.refreshCurrentTabMessageInfo(false);
    EXPECT_TRUE(runs.isEmpty());
    // The requests come at 0, 200 and 500 ms, yet the run is due at 1000 ms, counted from the
    // first. Later requests only replace the flag and don't push the run back, so a steady stream
    // of them cannot put it off for good.
    EXPECT_EQ(s.delayModel().fireDate(), first.addSecs(1));
    now = first.addSecs(1);
    s.delayModel().delaySelector();
    EXPECT_EQ(runs, QList<bool>{false});
    EXPECT_FALSE(s.delayModel().isDelaying());
}

// An unread answer reloads the list (new messages show at its top), but never cuts a list read
// past its first page back to it, nor supersedes the page pulled.
TEST(MessageCentreState, TheReloadAfterAnUnreadAnswerYieldsToAListBeingPaged)
{
    MessageCentreState s;
    QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00Z"), Qt::ISODate);
    s.delayModel().setClock([&] { return now; });
    QList<bool> runs;
    // The runner only notes the flag and starts no request. That is why the test calls
    // beginRefresh and takePage by hand wherever a refresh should really bring in a page.
    s.setRefreshRunner([&](bool flag) { runs << flag; });
    // Moves the clock on by the full delay and lets the model run what is due. Called with nothing
    // waiting or with a reload that has been dropped, it leaves runs as it was.
    const auto fire = [&] {
        now = now.addSecs(1);
        s.delayModel().delaySelector();
    };
    ASSERT_EQ(s.takePage(idOf(s.beginRefresh(true)), 0, page(100)), MessageCentreState::Taken::Taken);
    EXPECT_FALSE(s.isPaging()) << "the first page is what a refresh brings back";

    // On the first page the reload goes ahead.
    s.refreshUnlessPaging();
    fire();
    EXPECT_EQ(runs, QList<bool>{false});
    ASSERT_EQ(s.takePage(idOf(s.beginRefresh(false)), 0, page(100)), MessageCentreState::Taken::Taken);

    // Asked for on the first page, due once the user has pulled the next: dropped.
    runs.clear();
    // The paging check has to happen twice: when the reload is asked for and again when it falls
    // due. Here the first check passes, and the pull started within the second makes the later one
    // stop it. Running it would supersede the outstanding page, whose answer is then taken and
    // brings the offset to 200.
    s.refreshUnlessPaging();
    const auto second = s.beginNextPage();
    ASSERT_TRUE(second);
    EXPECT_TRUE(s.isPaging());
    fire();
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_EQ(s.takePage(idOf(*second), 0, page(100)), MessageCentreState::Taken::Taken);
    EXPECT_EQ(s.offset(), 200);

    // Past the first page, with a page outstanding or not: not even asked for.
    s.refreshUnlessPaging();
    // Here the offset of 200 alone marks the list as paged, with no page outstanding. The same
    // check after beginNextPage covers the other half, a page on its way.
    EXPECT_FALSE(s.delayModel().isDelaying());
    const auto third = s.beginNextPage();
    ASSERT_TRUE(third);
    s.refreshUnlessPaging();
    EXPECT_FALSE(s.delayModel().isDelaying());
    EXPECT_EQ(s.takePage(idOf(*third), 0, page(30)), MessageCentreState::Taken::Taken);
    EXPECT_EQ(s.offset(), 230);

    // Any other refresh goes ahead while the list is paged (a message push, the message button),
    // and carries a reload of the counts' that joined its burst along.
    s.refreshCurrentTabMessageInfo(true);
    s.refreshUnlessPaging();
    fire();
    EXPECT_EQ(runs, QList<bool>{true});
    ASSERT_EQ(s.takePage(idOf(s.beginRefresh(true)), 0, page(100)), MessageCentreState::Taken::Taken);
    s.refreshCurrentTabMessageInfo(true);
    s.refreshUnlessPaging();
    ASSERT_TRUE(s.beginNextPage());
    fire();
    EXPECT_EQ(runs, (QList<bool>{true, false}));
}

class MessageWindow : public ::testing::Test {
protected:
    // The theme manager is shared by the whole process and other tests switch its skin, so each
    // window test sets skin 0 before it compares colours.
    void SetUp() override { QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0); }
};

TEST_F(MessageWindow, OpensOnTheFirstTabAndShowsTheRiskBarOnlyForRiskWarnings)
{
    QVMessageWC wc;
    wc.resize(840, 560);
    wc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wc));
    // The expected colour comes from the skin in use, not from a fixed value, so a change to the
    // theme's palette does not break the check. The same point is probed on tab 1 to show that the
    // colour marks the selection and is not the common background.
    const QColor selected = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_grid_selected"));
    EXPECT_EQ(wc.leftSelRow(), 0);
    const QImage shot = qvtest::renderWidget(*wc.tabCell(0));
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(5, 5), selected)) << "the first tab is coloured as selected";
    EXPECT_FALSE(qvtest::colorAt(qvtest::renderWidget(*wc.tabCell(1)), QPoint(5, 5), selected));
    EXPECT_FALSE(wc.bottomBarVisible());
    EXPECT_EQ(wc.bottomBarHeight(), 0);

    wc.tabSelectionChanged(3);
    EXPECT_TRUE(wc.bottomBarVisible());
    EXPECT_EQ(wc.bottomBarHeight(), 30);
    EXPECT_EQ(wc.riskRemBtn()->text(), u"设置风险提示");
    int opened = 0;
    // The window hands the click to this callback, so the test can count the clicks without
    // opening any settings.
    wc.openRiskSettings = [&] { ++opened; };
    wc.riskRemBtn()->click();
    EXPECT_EQ(opened, 1);
    wc.tabSelectionChanged(1);
    EXPECT_FALSE(wc.bottomBarVisible());
    EXPECT_EQ(wc.bottomBarHeight(), 0);

    // Switching to the tab already selected does nothing: no new page is asked for.
    wc.state().beginRefresh(false);
    // Read before the foreign answer and before the switch. If the value is unchanged afterwards,
    // neither the unknown id nor choosing tab 1 again has altered whether a page is outstanding.
    const auto pending = wc.state().hasPendingPage();
    wc.state().takePage(QStringLiteral("x"), 0, {});
    wc.switchToMessagePage(1);
    EXPECT_EQ(wc.state().hasPendingPage(), pending);
    EXPECT_EQ(wc.leftSelRow(), 1);

    // Escape closes.
    QTest::keyClick(&wc, Qt::Key_Escape);
    EXPECT_FALSE(wc.isVisible());
}

TEST_F(MessageWindow, RowsAreAsTallAsTheirTextPlus52)
{
    QVMessageWC wc;
    wc.resize(840, 560);
    wc.show();
    InternalMsg empty;
    // Without content the text takes no height, which leaves the fixed 52 that each row adds
    // around it.
    EXPECT_EQ(wc.rowHeight(empty), 52);
    InternalMsg one;
    one.set_content("一行");
    InternalMsg many;
    many.set_content(QString(QStringLiteral("很长的消息内容")).repeated(60).toStdString());
    EXPECT_GT(wc.rowHeight(one), 52);
    EXPECT_GT(wc.rowHeight(many), wc.rowHeight(one) + 40) << "a long message wraps to several lines";
}

TEST(MessageCells, LayoutByCategoryAndSecurity)
{
    InternalMsg titled;
    titled.set_title("系统维护");
    InternalMsg untitled;
    // Only the tradable stock's reminder on tab 2 supports hovering, and its text is 60 narrower,
    // 550 instead of 610. A missing title matters only on tab 0: the text moves up from 39 to 16
    // and the date goes to the bottom. On tabs 2 and 3 an untitled message keeps its title line.
    const struct {
        const char* what;
        int tab;
        InternalMsg msg;
        bool hover;
        int width;
        int top;
        bool title, date, bottomDate;
    } cases[] = {
        {"tradable Hong Kong stock reminder", 2, reminder("00700.HK", "10000"), true, 550, 39, true, true, false},
        {"index reminder", 2, reminder("HSI.HK", "10006"), false, 610, 39, true, true, false},
        {"reminder without a security", 2, InternalMsg(), false, 610, 39, true, true, false},
        {"order message of a tradable stock", 1, reminder("00700.HK", "10000"), false, 610, 39, true, true, false},
        {"announcement with a title", 0, titled, false, 610, 39, true, true, false},
        {"announcement without a title", 0, untitled, false, 610, 16, false, false, true},
        {"risk warning without a title", 3, untitled, false, 610, 39, true, true, false},
    };
    for (const auto& c : cases) {
        const auto l = QVMsgInfoTabViewCell::layoutFor(c.tab, c.msg);
        EXPECT_EQ(l.supportHover, c.hover) << c.what;
        EXPECT_EQ(l.textWidth, c.width) << c.what;
        EXPECT_EQ(l.textTop, c.top) << c.what;
        EXPECT_EQ(l.titleVisible, c.title) << c.what;
        EXPECT_EQ(l.dateVisible, c.date) << c.what;
        EXPECT_EQ(l.bottomDateVisible, c.bottomDate) << c.what;
    }
}

TEST(MessageCells, TradeButtonsShowOnlyUnderThePointerAndReportRowAndSide)
{
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
    for (const auto& [tab, msg, buttons] :
         std::initializer_list<std::tuple<int, InternalMsg, bool>>{{2, reminder("00700.HK", "10000"), true},
                                                                   {2, reminder("HSI.HK", "10006"), false},
                                                                   {1, reminder("00700.HK", "10000"), false}}) {
        QVMsgInfoTabViewCell cell;
        cell.resize(660, 90);
        cell.setRow(4);
        // Each click is recorded as row and side. The row is the one given by setRow, so a cell
        // must be told its new row when it is used for another message; side 0 is buy and 1 is
        // sell.
        QList<std::pair<int, int>> calls;
        cell.setMsgInfoBlock([&](int row, int side) { calls.append({row, side}); });
        cell.setInfoModel(msg);
        cell.setCurrentIndex(tab);
        cell.show();
        EXPECT_FALSE(cell.tradeButtonsVisible()) << "hidden until the pointer is over the cell";
        // The enter event is made by hand and delivered at once by sendEvent, so the result does
        // not depend on where the real pointer is. The leave event below works the same way and
        // must hide the buttons again in all three cases.
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QApplication::sendEvent(&cell, &enter);
        EXPECT_EQ(cell.tradeButtonsVisible(), buttons) << "tab " << tab;
        if (buttons) {
            EXPECT_EQ(cell.buyBtn()->text(), u"买");
            EXPECT_EQ(cell.sellBtn()->text(), u"卖");
            cell.buyBtn()->click();
            cell.sellBtn()->click();
            EXPECT_EQ(calls, (QList<std::pair<int, int>>{{4, 0}, {4, 1}})) << "row 4, buy then sell";
        }
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&cell, &leave);
        EXPECT_FALSE(cell.tradeButtonsVisible());
    }
}

TEST(MessageCells, TabCellDrawsItsDotOnlyWithUnread)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    for (int id : {0, 1}) {
        skin.switchThemeStyleByID(id);
        QVMsgTabViewCell cell;
        cell.resize(180, 60);
        cell.setTitle(QStringLiteral("订单消息"));
        // Looked up after the switch, since each skin may have its own red. Without unread
        // messages the whole dot area must be free of it; with them the centre is enough to show
        // that the dot is drawn.
        const QColor red = skin.colorForName(QStringLiteral("kTheme_Not_in_ccass_Red"));
        EXPECT_FALSE(qvtest::hasColor(qvtest::renderWidget(cell), cell.dotRect(), red, 30));
        cell.setDotVisible(true);
        const QImage shot = qvtest::saveShot(cell, QStringLiteral("msg-tab-dot-%1.png").arg(id));
        EXPECT_TRUE(qvtest::colorAt(shot, cell.dotRect().center(), red, 30)) << "skin " << id;
    }
    // Puts skin 0 back for tests that run later in the same process.
    skin.switchThemeStyleByID(0);
}

} // namespace messagecentretest
