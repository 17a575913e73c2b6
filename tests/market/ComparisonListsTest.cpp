// The Hong Kong page's AH and ADR comparison lists on their grids: server pages and the next page
// at the end of a scroll, the answer rules (stale pages dropped, refreshes by code), header
// sorting, cell texts and colours, the quote-level reaction, double clicks and keys, and the
// shared actions (remind signs, marks, row and column menus, the saved layout). Requests are
// captured and answered by hand.
#include "tests/support/InterfaceLanguage.h"
#include "chart/model/ChartHelperServices.h"
#include "data/security/SecurityServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "net/socket/QVSocketManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/model/QVComparisonListData.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "tests/watchlist/model/WatchlistTestSupport.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "market/sectors/QVComparisonListVC.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "ui/grid/QVTableGridHeaderView.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

// Runs the lists without a server. Captured requests stay in a vector, and a test builds the
// response itself and hands it to pageAnswer under the id of a captured request. Most tests show a
// real list widget through ShownComparison, while those that need only paging or comparing rows
// use a bare QVComparisonListData with a FakeGrid, or the row models alone. Answers are matched by
// request id, so a list has to have asked before it can be answered. The skin, account, quote
// level, language and installed services are process-wide state shared by the tests.
void cmpUseSkin(int skinID)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    auto& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(skinID);
    skin.updateRedGreenColor(false);
}

// Looks the colour up in the skin that is current at the time of the call, so it belongs after
// cmpUseSkin. The tests call it once their ShownComparison exists.
QColor cmpSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// Plays the right-hand panel. Each announced selection adds one map to sent, with the chosen stock
// under "item", so the size of sent tells whether a selection was announced once, twice or not at
// all.
struct PanelRecorder : MarketSendDataDelegate {
    QList<QVariantMap> sent;
    int ticks = 0;
    void sendData(const QVariantMap& data) override { sent << data; }
    void threeSecondsRefresh() override { ++ticks; }
};

// AH rows: H codes 10000.HK.., A codes 600000.SH.., the H change given per row.
HqQueryAhkListResponse ahRows(int n, int from = 0, const QString& hkChange = QStringLiteral("0.10"))
{
    HqQueryAhkListResponse out;
    // from shifts the codes, which decides whether a payload meets rows already held. After
    // ahRows(10), which holds 10000.HK to 10009.HK, ahRows(1, 3) touches only 10003.HK, while
    // ahRows(5, 50) brings 10050.HK to 10054.HK and meets none.
    for (int i = from; i < from + n; ++i) {
        auto* vo = out.add_data();
        vo->set_hksecuritycode(QStringLiteral("%1.HK").arg(10000 + i, 5, 10, QLatin1Char('0')).toStdString());
        vo->set_hksecurityname(QStringLiteral("H%1").arg(i).toStdString());
        vo->set_hkdatatype("10000");
        vo->set_hklastprice("12.34");
        // The one figure that follows the parameter. A second payload with another hkChange
        // therefore moves this value alone, and the price of 12.34 stays equal, which the
        // highlight check depends on.
        vo->set_hkhighandlow(hkChange.toStdString());
        vo->set_hkhighandlowlimited("0.82");
        vo->set_asharesecuritycode(QStringLiteral("%1.SH").arg(600000 + i).toStdString());
        vo->set_asharesecurityname(QStringLiteral("A%1").arg(i).toStdString());
        vo->set_asharedatatype("30000");
        // The A share gets a change but no change percent, and no total market value is set
        // either. The cell test expects "--" in those columns.
        vo->set_asharehighandlow("-0.05");
        vo->set_premiumlimited("-12.50");
        vo->set_isrealtime("1");
    }
    return out;
}

// Builds ADR rows with the same H codes as ahRows, so row i is 10000 + i, and with the US code
// numbered by the same i. Consecutive pages need from raised by the page size, otherwise their
// codes overlap.
HqPublicQueryAdrRankResponse adrRows(int n, int from = 0)
{
    HqPublicQueryAdrRankResponse out;
    for (int i = from; i < from + n; ++i) {
        auto* vo = out.add_data();
        vo->set_hksecuritycode(QStringLiteral("%1.HK").arg(10000 + i, 5, 10, QLatin1Char('0')).toStdString());
        vo->set_hksecurityname(QStringLiteral("H%1").arg(i).toStdString());
        vo->set_hkdatatype("10000");
        vo->set_ussecuritycode(QStringLiteral("US%1").arg(i).toStdString());
        vo->set_ushighandlow("0.30");
        // The change percent equals the row's number, which gives sorting tests a known order:
        // adrRows(100, 200) carries 200 to 299.
        vo->set_ushighandlowlimited(QString::number(i).toStdString());
        vo->set_exchangerate("7");
        vo->set_isrealtime("1");
    }
    return out;
}

// One list widget on screen together with what it sends out: requests, panel selections and opened
// stocks. Once it is constructed the first page has been asked but not answered, so the list has
// no rows until answerLast is called. The widget holds pointers into this object, so it must stay
// where it was built.
template <class List>
struct ShownComparison {
    std::vector<Sent> sent;
    PanelRecorder panel;
    QList<std::shared_ptr<QVStockModel>> opened;
    // Declared last and so destroyed first: the list's callbacks point at sent, panel and opened,
    // which have to outlive it.
    std::unique_ptr<List> vc;

    explicit ShownComparison(int skin = 0)
    {
        cmpUseSkin(skin);
        // Set before the list is built, so a test starts from LV2 whatever an earlier one left
        // behind. The quote-level test lowers it afterwards and raises it again itself.
        setHkLevel("LV2");
        vc = std::make_unique<List>();
        // Has to come before viewDidLoad and show, or the first page request would escape the
        // capture and the tests that start by answering it would have nothing to answer.
        capture(vc->listModel(), &sent);
        vc->setDelegate(&panel);
        vc->setOpenStockBlock([this](const std::shared_ptr<QVStockModel>& s) { opened << s; });
        vc->resize(1200, 400);
        vc->viewDidLoad();
        vc->show();
        // EXPECT rather than ASSERT, because the fatal form returns from the function and cannot
        // be used in a constructor. A window that is not exposed is reported and the test body
        // still runs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(vc.get()));
    }
    QVComparisonListData& data() { return vc->data(); }
    QVTableGrid* grid() { return vc->tableGrid(); }
    // Filters the captured requests by this list's own request type, so anything else it sends
    // does not disturb the counts. The result is a fresh copy, and a Sent taken from it stays
    // valid when sent is cleared or grows.
    std::vector<Sent> lists() { return ofType(sent, data().requestType()); }
    // Needs at least one captured list request, since back() on an empty vector is undefined.
    // After sent.clear() the list must ask again before this or answerLast is used.
    Sent last() { return lists().back(); }
    // Answers the newest list request, whether it was a first page, a next page or a refresh. The
    // payload has to be the response type of the list under test. To answer an older request, keep
    // its Sent and call pageAnswer directly.
    template <class Answer>
    void answerLast(const Answer& payload)
    {
        data().pageAnswer(answer(last().id, &payload));
    }
    // Searches the columns in their present order, so the result changes after a swap or a drag
    // and should not be kept across one.
    int column(const QString& identifier) const
    {
        const auto& columns = *vc->arrColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i]->identifier() == identifier)
                return int(i);
        // text, colour and doubleClick pass this on unchecked, and colour turns it into an index,
        // so they need an identifier that exists.
        return -1;
    }
    QString text(const QString& identifier, qint64 row) { return vc->cellText(column(identifier), row).toString(); }
    QColor colour(const QString& identifier, qint64 row)
    {
        // A column has one data cell for all its rows, and asking for the text is what prepares
        // that cell for this row. Without the call the colour read below would be left over from
        // whichever row was asked last.
        vc->cellText(column(identifier), row);
        return (*vc->arrColumns())[size_t(column(identifier))]->dataCell()->textColor();
    }
    void doubleClick(const QString& identifier, qint64 row)
    {
        // The row is selected first, as the first press of a real double click would do. The
        // handler is then called directly, with the centre of the cell as the event's position,
        // which is what tells one column from another.
        vc->setSelectedRowIndexes({row});
        const QPointF p = grid()->frameOfCellAtColumn(column(identifier), row).center();
        QMouseEvent e(QEvent::MouseButtonDblClick, p, grid()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        vc->tableGridDidMouseDoubleClick(grid(), &e);
    }
};

// Puts a request into one comparable line, offset/limit key order, such as "100/100
// hkHighAndLowLimited DESC" for the second page of the default sort. M must be the message type
// that was really sent, which differs between AH and ADR.
template <class M>
std::string pageOf(const Sent& s)
{
    const auto& m = as<M>(s);
    return m.offset() + "/" + m.limit() + " " + m.key() + " " + m.order();
}

} // namespace

// ---------------------------------------------------------------- AH pages and answers

TEST(ComparisonLists, AHPagesAtTheEndOfAScrollAndDropsStalePages)
{
    ShownComparison<QVAHMarketVC> l;
    // Showing the list sends exactly one page request. The check is fatal because last() below
    // reads the end of this same vector.
    ASSERT_EQ(l.lists().size(), 1u);
    EXPECT_EQ(pageOf<HqQueryAhkListRequest>(l.last()), "0/100 hkHighAndLowLimited DESC");
    EXPECT_EQ(l.last().connection, QVSocketManager::Hq);
    l.answerLast(ahRows(100));
    ASSERT_EQ(l.data().dataArrM().size(), 100);
    // The offset is the number of rows loaded so far, so after a full page of 100 the next request
    // starts at row 100.
    EXPECT_EQ(l.data().pbOffset(), QStringLiteral("100"));
    // The first answer selects row 0 and shows it on the right.
    EXPECT_EQ(l.data().selectedRowIndexes(), QList<qint64>{0});
    ASSERT_EQ(l.panel.sent.size(), 1);
    EXPECT_EQ(l.panel.sent.first().value(QStringLiteral("item")).value<std::shared_ptr<QVStockItem>>()->securityCode(),
              QStringLiteral("10000.HK"));

    // The grid's own distance: at the top most of 100 rows lie below; at the last row none.
    EXPECT_GT(l.vc->distanceToBottom(), 1000);
    l.grid()->scrollRowToVisible(99);
    EXPECT_LE(l.vc->distanceToBottom(), 1.0);

    // Distances are given by hand, which keeps the check free of row heights. 60 asks nothing and
    // 40 asks the next page, so the limit lies between them.
    l.data().scrollEndedWithDistanceToBottom(60);
    EXPECT_EQ(l.lists().size(), 1u) << "60 points above the end asks nothing";
    l.data().scrollEndedWithDistanceToBottom(40);
    ASSERT_EQ(l.lists().size(), 2u);
    EXPECT_EQ(pageOf<HqQueryAhkListRequest>(l.last()), "100/100 hkHighAndLowLimited DESC");
    // An empty page keeps the offset: the next scroll asks the same page.
    l.answerLast(HqQueryAhkListResponse());
    EXPECT_EQ(l.data().pbOffset(), QStringLiteral("100"));
    l.data().scrollEndedWithDistanceToBottom(0);
    EXPECT_EQ(pageOf<HqQueryAhkListRequest>(l.last()), "100/100 hkHighAndLowLimited DESC");
    // Kept by value, because the header sort below sends a newer request and last() will then mean
    // that one.
    const Sent nextPage = l.last();

    // A header sort before that page came: the page arrives late and is dropped.
    l.grid()->sortedTableGridForColumn(l.column(QStringLiteral("hkSecurityName")));
    const auto late = ahRows(30, 100);
    // If this page were accepted the list would grow to 130 rows. The 100 rows of the old sort
    // stay in place until the sort's own answer arrives.
    l.data().pageAnswer(answer(nextPage.id, &late));
    EXPECT_EQ(l.data().dataArrM().size(), 100) << "a page of an older request changed the rows";
    EXPECT_EQ(pageOf<HqQueryAhkListRequest>(l.last()), "0/100 hkSecurityName DESC");
    // An answer to offset 0 replaces the rows instead of adding to them: 20 rows remain, not 120,
    // and the offset starts again from 20.
    l.answerLast(ahRows(20, 500));
    EXPECT_EQ(l.data().dataArrM().size(), 20);
    EXPECT_EQ(l.data().pbOffset(), QStringLiteral("20"));
    // Other requesters' answers and refused answers change nothing.
    const auto other = ahRows(3);
    l.data().pageAnswer(answer(QStringLiteral("0x1_123"), &other));
    // This time the id is right but the answer carries the non-zero code 5. Both payloads have 3
    // rows, so taking either one would change the count of 20.
    l.data().pageAnswer(answer(l.last().id, &other, 5));
    EXPECT_EQ(l.data().dataArrM().size(), 20);
}

// A refresh answer is merged into the held rows by security code and neither adds, removes nor
// moves a row. The test covers codes the list does not hold, one code it does hold, the block on
// refreshing during a scroll, and an answer overtaken by a change of sort key.
TEST(ComparisonLists, AHRefreshReplacesHeldRowsByCodeAndKeepsTheirSigns)
{
    ShownComparison<QVAHMarketVC> l;
    l.answerLast(ahRows(10));
    // The sign is set on the row's stock model and ahRows never sends one, so it can be there
    // after the refresh only if the list preserved it.
    l.data().dataArrM().at(3)->stockModel()->setWarningSign(QStringLiteral("2"));
    l.sent.clear();
    l.data().refreshList();
    ASSERT_EQ(l.lists().size(), 1u);
    EXPECT_EQ(pageOf<HqQueryAhkListRequest>(l.last()), "0/100 hkHighAndLowLimited DESC");
    EXPECT_TRUE(l.last().id.endsWith(QStringLiteral("__refresh")));

    // All-new codes: nothing changes.
    l.answerLast(ahRows(5, 50, QStringLiteral("9.99")));
    // The list holds 10000.HK to 10009.HK and the answer brings 10050.HK to 10054.HK. Appending
    // them would give 15 rows, and matching them by position would put 9.99 into the first five.
    EXPECT_EQ(l.data().dataArrM().size(), 10);
    for (qint64 r = 0; r < 10; ++r)
        EXPECT_EQ(l.text(QStringLiteral("hkHighAndLow"), r), QStringLiteral("0.10"));
    // A held code: its row takes the new figures, keeps its place and its remind sign.
    l.data().refreshList();
    // One row for 10003.HK, held at index 3. Its change goes from 0.10 to -0.40, a downward move,
    // while its price stays 12.34.
    l.answerLast(ahRows(1, 3, QStringLiteral("-0.40")));
    EXPECT_EQ(l.text(QStringLiteral("hkHighAndLow"), 3), QStringLiteral("-0.40"));
    EXPECT_EQ(l.text(QStringLiteral("hkSecurityCode"), 3), QStringLiteral("10003"));
    EXPECT_EQ(l.data().dataArrM().at(3)->stockModel()->warningSign(), QStringLiteral("2"));
    // The moved figure lights up in the fall highlight; the unchanged price does not.
    EXPECT_EQ(l.data().blinkBgColorForColumn(l.column(QStringLiteral("hkHighAndLow")), 3),
              std::optional<QColor>(cmpSkin("kTheme_fall_highlight")));
    EXPECT_FALSE(l.data().blinkBgColorForColumn(l.column(QStringLiteral("hkLastPrice")), 3));
    // A refresh must leave the paging offset alone. Setting it to the size of this one-row answer
    // would make the next page start at row 1 and repeat rows already held.
    EXPECT_EQ(l.data().pbOffset(), QStringLiteral("10"));
    // No refresh while scrolling; a refresh of an older sort is dropped.
    l.data().gridTableScrollViewBeginScroll();
    // Counted after the scroll has begun, so any request sent between the begin and end calls
    // would show in the comparison.
    const size_t before = l.lists().size();
    l.data().refreshList();
    EXPECT_EQ(l.lists().size(), before);
    l.data().gridTableScrollViewScrollDidEnd();
    l.data().refreshList();
    const Sent refresh = l.last();
    // The key changes while the refresh is still unanswered. Its id belongs to the old sort, so
    // row 4 has to keep 0.10 instead of taking -3.00.
    l.data().setSortKey(QStringLiteral("premiumLimited"));
    const auto moved = ahRows(1, 4, QStringLiteral("-3.00"));
    l.data().pageAnswer(answer(refresh.id, &moved));
    EXPECT_EQ(l.text(QStringLiteral("hkHighAndLow"), 4), QStringLiteral("0.10"));
}

TEST(ComparisonLists, AHHeaderSortsOnTheServerFromOffsetZero)
{
    ShownComparison<QVAHMarketVC> l;
    l.answerLast(ahRows(100));
    l.data().scrollEndedWithDistanceToBottom(0);
    l.answerLast(ahRows(100, 100));
    // Two pages are loaded so that the sort has more than one page to throw away. It must go back
    // to offset 0 rather than ask for everything held.
    ASSERT_EQ(l.data().dataArrM().size(), 200);
    // Moves the selection off row 0, so that finding it there after the sort proves it was chosen
    // again. Setting the indexes is followed by the notification a user's click would cause.
    l.vc->setSelectedRowIndexes({5});
    l.data().tableGridDidChangeSelection();
    // Cleared after the selection change, so that the later counts cover only what the sorts
    // announce.
    l.panel.sent.clear();
    l.sent.clear();
    // Sorts through the grid's header entry point, as a click would. The first click on a column
    // sorts descending and a second click on the same one turns it to ascending.
    const auto click = [&](const char* id) {
        l.grid()->sortedTableGridForColumn(l.column(QString::fromLatin1(id)));
    };
    click("hkSecurityName");
    EXPECT_EQ(pageOf<HqQueryAhkListRequest>(l.last()), "0/100 hkSecurityName DESC");
    l.answerLast(ahRows(100, 300));
    EXPECT_EQ(l.data().dataArrM().size(), 100) << "a sort starts the list over";
    EXPECT_EQ(l.data().selectedRowIndexes(), QList<qint64>{0});
    ASSERT_EQ(l.panel.sent.size(), 1);
    click("hkSecurityName");
    EXPECT_EQ(pageOf<HqQueryAhkListRequest>(l.last()), "0/100 hkSecurityName ASC");
    l.answerLast(ahRows(100, 600));
    // Row 0 was already selected, yet it is announced again, because it now holds another
    // security: 10300.HK after the first sort and 10600.HK after the second.
    EXPECT_EQ(l.panel.sent.size(), 2);
    // Priority 0 marks the column whose sort arrow is active and 1 the others. The row number
    // column is left out of the check.
    for (const auto& column : *l.vc->arrColumns())
        if (column->identifier() != u"num")
            EXPECT_EQ(column->headerCell()->priority(), column->identifier() == u"hkSecurityName" ? 0 : 1);
    // "序号" asks nothing and leaves every arrow inactive.
    const size_t asked = l.lists().size();
    click("num");
    EXPECT_EQ(l.lists().size(), asked);
    for (const auto& column : *l.vc->arrColumns())
        if (column->identifier() != u"num")
            EXPECT_EQ(column->headerCell()->priority(), 1) << column->identifier().toStdString();
}

TEST(ComparisonLists, AHCellTextsAndSignColours)
{
    ShownComparison<QVAHMarketVC> l;
    auto rows = ahRows(3);
    // Row 0 falls and row 2 keeps the default rise of 0.10. Row 1 has a change of "0" and an empty
    // percent, which shows which of the two figures decides the colour.
    rows.mutable_data(0)->set_hkhighandlow("-0.20");
    rows.mutable_data(0)->set_hkhighandlowlimited("-1.50");
    rows.mutable_data(1)->set_hkhighandlow("0");
    rows.mutable_data(1)->set_hkhighandlowlimited("");
    rows.mutable_data(2)->set_premiumlimited("");
    rows.mutable_data(2)->set_asharesecuritycode("600002.SZ");
    l.answerLast(rows);
    const QColor rise = cmpSkin("kTheme_main_rise"), fall = cmpSkin("kTheme_main_fall"), stop = cmpSkin("kTheme_main_stop");
    struct Case {
        const char* column;
        int row;
        const char* text;
        QColor colour;
    };
    // The change decides the colour of the price, the change and the percent of the same share.
    // Row 1's empty percent thus reads "--" in the unmoved colour, and the A percent reads "--" in
    // the fall colour because the A change is -0.05. An empty value gets no "%", and the premium
    // stays in the text colour even when negative.
    const Case cases[] = {
        {"num", 2, "3", l.vc->txtColor()},
        {"hkSecurityCode", 0, "10000", l.vc->txtColor()},
        {"hkHighAndLowLimited", 0, "-1.50%", fall},
        {"hkLastPrice", 0, "12.34", fall},
        {"hkHighAndLow", 1, "0", stop},
        {"hkLastPrice", 1, "12.34", stop},
        {"hkHighAndLowLimited", 1, "--", stop},
        {"hkHighAndLowLimited", 2, "0.82%", rise},
        {"premiumLimited", 0, "-12.50", l.vc->txtColor()},
        {"premiumLimited", 2, "--", l.vc->txtColor()},
        {"ashareSecurityCode", 2, "600002", l.vc->txtColor()},
        {"ashareHighAndLow", 0, "-0.05", fall},
        {"ashareHighAndLowLimited", 0, "--", fall},
        {"totalMarketCap", 0, "--", l.vc->txtColor()},
    };
    for (const Case& c : cases) {
        // Adds the column and row to a failure message, since every case fails at the same two
        // lines.
        SCOPED_TRACE(std::string(c.column) + " row " + std::to_string(c.row));
        EXPECT_EQ(l.text(QString::fromLatin1(c.column), c.row), QString::fromUtf8(c.text));
        EXPECT_EQ(l.colour(QString::fromLatin1(c.column), c.row), c.colour);
    }
}

TEST(ComparisonLists, AHQuoteLevelChangesKeysAndDoubleClicks)
{
    ShownComparison<QVAHMarketVC> l;
    l.answerLast(ahRows(5));
    l.sent.clear();
    // Bits without the Hong Kong level change nothing.
    l.vc->hqPermissionSwitch(2 | 4);
    // Bit 1 is the one this list reacts to, as the calls below show. A mask of 6 does not contain
    // it, so no page is asked.
    EXPECT_TRUE(l.lists().empty());
    // Losing real time: the banner over the grid, the first page again, row 0 chosen anew.
    setHkLevel("BMP");
    // The level has to be changed before this call. The mask only says which market changed, and
    // the list then goes by the level in force.
    l.vc->hqPermissionSwitch(1);
    ASSERT_EQ(l.lists().size(), 1u);
    EXPECT_EQ(pageOf<HqQueryAhkListRequest>(l.last()), "0/100 hkHighAndLowLimited DESC");
    EXPECT_TRUE(l.vc->hasBmpVC());
    // The banner takes the top 50 points and the grid starts below it.
    EXPECT_EQ(l.grid()->geometry().top(), 50);
    // The page just asked has not been answered. This flag stays set until the answer comes, and
    // the live test waits for it to clear before reading sorted rows.
    EXPECT_TRUE(l.data().isFirstIn());
    // Gaining it: the banner goes and the grid takes the whole view.
    setHkLevel("LV2");
    l.vc->hqPermissionSwitch(1);
    EXPECT_EQ(l.lists().size(), 2u);
    EXPECT_FALSE(l.vc->hasBmpVC());
    EXPECT_EQ(l.grid()->geometry().top(), 0);
    // Rows are needed again for the key and double-click checks below.
    l.answerLast(ahRows(5));

    // Return without a remembered row opens nothing; with one the H share.
    l.data().forgetSelection();
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the result can be checked on the next line
    // without waiting.
    QApplication::sendEvent(l.vc.get(), &ret);
    EXPECT_TRUE(l.opened.isEmpty());
    // Same row, two columns: an A share column opens 600002.SH, while the premium, which belongs
    // to the pair, opens the H share 10002.HK.
    l.doubleClick(QStringLiteral("ashareSecurityName"), 2);
    l.doubleClick(QStringLiteral("premiumLimited"), 2);
    ASSERT_EQ(l.opened.size(), 2);
    EXPECT_EQ(l.opened[0]->securityCode(), QStringLiteral("600002.SH"));
    EXPECT_EQ(l.opened[1]->securityCode(), QStringLiteral("10002.HK"));
    // doubleClick sets the selected row without telling the model. This notification makes the
    // model remember row 2, and only then does Return have a stock to open.
    l.data().tableGridDidChangeSelection();
    QApplication::sendEvent(l.vc.get(), &ret);
    ASSERT_EQ(l.opened.size(), 3);
    EXPECT_EQ(l.opened[2]->securityCode(), QStringLiteral("10002.HK"));

    // F10: the company profile of the chosen H share on the configured address.
    QStringList urls;
    // Takes the place of the real opener, so the address is collected here and no browser is
    // started.
    l.vc->setF10Opener([&urls](const QString& url) { urls << url; });
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(l.vc.get(), &f10);
    ASSERT_EQ(urls.size(), 1);
    // An empty address passes too, so the test does not depend on one being configured. If there
    // is one, it must end with the chosen H share's code and data type.
    EXPECT_TRUE(urls.first().isEmpty() || urls.first().endsWith(QStringLiteral("?securityCode=10002.HK&dataType=10000")))
        << urls.first().toStdString();
}

// Both lists ask their pages in the interface language, in which the server names the H, A and
// ADR securities.
TEST(ComparisonLists, PagesAreAskedInTheInterfaceLanguage)
{
    const struct {
        int localized;
        const char* lang;
    } cases[] = {{0, "zh_CN"}, {1, "zh_HK"}, {2, "en_US"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        QVClientConfig::shareClientConfig().setLocalizedType(c.localized);
        for (const auto kind : {QVComparisonListData::Kind::AH, QVComparisonListData::Kind::ADR}) {
            // A bare model is enough here, because only the request is examined. It is built after
            // the language is set and asks its page under that language.
            QVComparisonListData list(kind);
            FakeGrid grid;
            std::vector<Sent> sent;
            list.setGrid(&grid);
            capture(list, &sent);
            list.requestPage(false);
            ASSERT_EQ(sent.size(), 1u);
            // The two kinds send different message types, so the language has to be read through
            // the type that matches the kind.
            const std::string lang = kind == QVComparisonListData::Kind::AH ? as<HqQueryAhkListRequest>(sent.back()).lang()
                                                                            : as<HqPublicQueryAdrRankRequest>(sent.back()).lang();
            EXPECT_EQ(lang, c.lang);
        }
    }
    // The language setting is shared by the whole process, so it goes back to 0 for the tests that
    // follow.
    QVClientConfig::shareClientConfig().setLocalizedType(0);
}

// ---------------------------------------------------------------- ADR

TEST(ComparisonLists, ADRRefreshAsksTheVisibleRowsAndSortsEmptyValuesLast)
{
    // Uses the model without a widget, so the visible rows can be set directly on the FakeGrid
    // instead of by scrolling.
    QVComparisonListData list(QVComparisonListData::Kind::ADR);
    FakeGrid grid;
    std::vector<Sent> sent;
    list.setGrid(&grid);
    capture(list, &sent);
    list.requestPage(false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(pageOf<HqPublicQueryAdrRankRequest>(sent.back()), "0/100 hkHighAndLowLimited DESC");
    EXPECT_TRUE(sent.back().id.endsWith(QStringLiteral("__request")));
    auto first = adrRows(100);
    list.pageAnswer(answer(sent.back().id, &first));
    EXPECT_EQ(grid.selection, QList<qint64>{0}) << "the first load selects its first row";
    // Loads rows 100 to 199 and then 200 to 299, so that a row's index, its code and its US change
    // percent all agree before the sort.
    for (int page = 1; page < 3; ++page) {
        list.scrollEndedWithDistanceToBottom(10);
        EXPECT_TRUE(sent.back().id.endsWith(QStringLiteral("__loadMore")));
        auto more = adrRows(100, page * 100);
        list.pageAnswer(answer(sent.back().id, &more));
    }
    ASSERT_EQ(list.dataArrM().size(), 300);

    // First visible row and number of visible rows, which become the offset and limit 200/31. The
    // AH list differs: its refresh asks 0/100.
    grid.visible = {200, 31};
    list.refreshList();
    EXPECT_EQ(pageOf<HqPublicQueryAdrRankRequest>(sent.back()), "200/31 hkHighAndLowLimited DESC");
    EXPECT_TRUE(sent.back().id.endsWith(QStringLiteral("__refresh")));

    // Ascending by the ADR's change percent: rows without one go last, the others by value.
    list.setSortKey(QStringLiteral("usHighAndLowLimited"));
    list.setSortAsc(QStringLiteral("ASC"));
    list.refreshList();
    // The answer covers 10200.HK to 10202.HK, of which only 10201.HK keeps a percent, now -5.
    // Ascending order therefore starts with 10201.HK at -5 and 10000.HK at 0, and the two blank
    // rows take places 298 and 299.
    auto refresh = adrRows(3, 200);
    refresh.mutable_data(0)->set_ushighandlowlimited("");
    refresh.mutable_data(1)->set_ushighandlowlimited("-5");
    refresh.mutable_data(2)->set_ushighandlowlimited("");
    list.pageAnswer(answer(sent.back().id, &refresh));
    ASSERT_EQ(list.dataArrM().size(), 300);
    EXPECT_EQ(list.recordAt(0)->hkSecurityCode(), QStringLiteral("10201.HK"));
    EXPECT_EQ(list.recordAt(1)->hkSecurityCode(), QStringLiteral("10000.HK"));
    EXPECT_EQ(list.recordAt(298)->value(QStringLiteral("usHighAndLowLimited")), QString());
    EXPECT_EQ(list.recordAt(299)->value(QStringLiteral("usHighAndLowLimited")), QString());
    // Descending keeps them last too.
    list.setSortAsc(QStringLiteral("DESC"));
    list.refreshList();
    const auto none = adrRows(0);
    // An answer without rows still makes the list sort what it holds by the new order. 10299.HK,
    // with 299, comes first, and the blank rows stay at the end instead of moving to the top.
    list.pageAnswer(answer(sent.back().id, &none));
    EXPECT_EQ(list.recordAt(0)->hkSecurityCode(), QStringLiteral("10299.HK"));
    EXPECT_TRUE(list.recordAt(299)->value(QStringLiteral("usHighAndLowLimited")).isEmpty());
    // No visible row: nothing asked.
    const size_t asked = sent.size();
    // An empty range has no rows to ask for, so the refresh sends nothing rather than a request
    // with a limit of 0.
    grid.visible = {};
    list.refreshList();
    EXPECT_EQ(sent.size(), asked);
}

TEST(ComparisonLists, ADRMarketValuesSortWithTheirUnits)
{
    QVMarketADRModel a, b, c;
    // 9000万 is 90,000,000 and 1.2亿 is 120,000,000, so a must sort below b. Comparing the bare
    // numbers, 9000 against 1.2, would give the opposite order.
    a.setValueForKey(QStringLiteral("9000万"), QStringLiteral("hkTotalMarketCap"));
    b.setValueForKey(QStringLiteral("1.2亿"), QStringLiteral("hkTotalMarketCap"));
    c.setValueForKey(QString(), QStringLiteral("hkTotalMarketCap"));
    const QString key = QStringLiteral("hkTotalMarketCap");
    EXPECT_LT(qv::comparison::compareAdrRows(key, true, a, b), 0);
    EXPECT_GT(qv::comparison::compareAdrRows(key, false, a, b), 0);
    // c has no value and goes after b in both directions. The sort direction turns values round
    // but not the place of empty ones.
    EXPECT_LT(qv::comparison::compareAdrRows(key, true, b, c), 0);
    EXPECT_LT(qv::comparison::compareAdrRows(key, false, b, c), 0);
    // Neither row has a value for this key, so they tie.
    EXPECT_EQ(qv::comparison::compareAdrRows(QStringLiteral("isRealTime"), true, a, b), 0);
    {
        // The server's 万 and 亿 read the same in English, beside the English units.
        qvtest::InterfaceLanguage english(QVLocalizer::English);
        EXPECT_LT(qv::comparison::compareAdrRows(key, true, a, b), 0);
        QVMarketADRModel m;
        // 100M is 100,000,000, which lies between 9000万 and 1.2亿. The two checks below therefore
        // fail if either kind of unit is misread.
        m.setValueForKey(QStringLiteral("100M"), key);
        EXPECT_LT(qv::comparison::compareAdrRows(key, true, a, m), 0);
        EXPECT_GT(qv::comparison::compareAdrRows(key, true, b, m), 0);
    }
    // Codes lose their market suffix for display.
    QVMarketAHListModel ah;
    ah.setValueForKey(QStringLiteral("00700.HK"), QStringLiteral("hkSecurityCode"));
    ah.setValueForKey(QStringLiteral("600036.SH"), QStringLiteral("ashareSecurityCode"));
    // A name the model does not know is ignored when set and reads back as an empty string.
    ah.setValueForKey(QStringLiteral("x"), QStringLiteral("notAProperty"));
    EXPECT_EQ(ah.hkCodeShowed(), QStringLiteral("00700"));
    EXPECT_EQ(ah.ashareCodeShowed(), QStringLiteral("600036"));
    EXPECT_EQ(ah.value(QStringLiteral("notAProperty")), QString());
}

TEST(ComparisonLists, ADRPricesAndChangesTakeTheDecimalsOfTheADRsPrice)
{
    // The terminal's price rule (a US price under 1 takes four decimals).
    const qv::SecurityServices before = *qv::SecurityServices::current();
    // Installed over the services copied above, and before the list is built, so that its cells
    // find this price rule when they format a price.
    qv::installChartHelperServices();
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000031"); });
    ShownComparison<QVADRMarketViewController> l;
    struct Case {
        const char* last;
        const char* change;
        const char* lastShown;
        const char* changeShown;
    };
    // The price and the change share their number of decimals: 36.5000 is cut to 36.50, and 120.1
    // and 1.2 are filled up to 120.10 and 1.20. The server's "+" is kept, and empty values read
    // "--".
    const Case table[] = {
        {"36.5000", "-0.3100", "36.50", "-0.31"},
        {"120.1", "1.2", "120.10", "1.20"},
        {"7.25", "+0.05", "7.25", "+0.05"},
        {"", "", "--", "--"},
        // No last price yet: the change keeps a US stock's two decimals.
        {"", "-0.3100", "--", "-0.31"},
    };
    auto rows = adrRows(int(std::size(table)));
    for (int i = 0; i < int(std::size(table)); ++i) {
        // Overwrites the figures adrRows filled in, including its fixed change of 0.30, so that
        // each row carries one case of the table.
        rows.mutable_data(i)->set_uslastprice(table[i].last);
        rows.mutable_data(i)->set_ushighandlow(table[i].change);
    }
    l.answerLast(rows);
    for (int i = 0; i < int(std::size(table)); ++i) {
        SCOPED_TRACE(table[i].last);
        EXPECT_EQ(l.text(QStringLiteral("usLastPrice"), i), QString::fromLatin1(table[i].lastShown));
        EXPECT_EQ(l.text(QStringLiteral("usHighAndLow"), i), QString::fromLatin1(table[i].changeShown));
    }
    // Puts the copied services back, since the installed ones are process-wide and would otherwise
    // affect later tests.
    qv::SecurityServices::install(before);
}

TEST(ComparisonLists, ADRCellsAndDoubleClicksFollowTheColumns)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000031"); });
    ShownComparison<QVADRMarketViewController> l;
    auto rows = adrRows(3);
    rows.mutable_data(1)->set_exchangerate("");
    l.answerLast(rows);
    // The first load shows its own first row on the right, never the security of another list.
    ASSERT_EQ(l.panel.sent.size(), 1);
    EXPECT_EQ(l.panel.sent.first().value(QStringLiteral("item")).value<std::shared_ptr<QVStockItem>>()->securityCode(), QStringLiteral("10000.HK"));
    EXPECT_EQ(l.text(QStringLiteral("exchangeRate"), 0), QStringLiteral("7.00"));
    EXPECT_EQ(l.text(QStringLiteral("exchangeRate"), 1), QStringLiteral("--"));
    // The exchange rate has no direction of its own. Its colour comes from the ADR's change, which
    // adrRows sets to 0.30, a rise.
    EXPECT_EQ(l.colour(QStringLiteral("exchangeRate"), 0), cmpSkin("kTheme_main_rise"));
    EXPECT_EQ(l.text(QStringLiteral("usHighAndLowLimited"), 2), QStringLiteral("2%"));
    EXPECT_EQ((*l.vc->arrColumns())[size_t(l.column(QStringLiteral("exchangePrice")))]->title(),
              QStringLiteral("ADR换算价(HKD)"));
    // The first ten columns belong to the Hong Kong share, and the double-click checks below
    // depend on this split.
    ASSERT_EQ(l.vc->hkTitles().size(), 10);

    // "H总市值" opens the H share, "ADR最新价" the ADR (known to the data centre or not at all).
    l.doubleClick(QStringLiteral("hkTotalMarketCap"), 1);
    ASSERT_EQ(l.opened.size(), 1);
    EXPECT_EQ(l.opened[0]->securityCode(), QStringLiteral("10001.HK"));
    l.doubleClick(QStringLiteral("usLastPrice"), 1);
    EXPECT_EQ(l.opened.size(), 1) << "an ADR unknown to the data centre opens nothing";
    // This column lies outside the first ten, so a double click on it goes for the ADR and not for
    // the H share.
    EXPECT_FALSE(l.vc->columnOpensHongKongShare(l.column(QStringLiteral("usLastPrice"))));
    // Swapped into the first ten by the column menu, "ADR代码" opens the H share.
    l.vc->gridHeaderShouldDisplayRightMenu(l.grid()->columnHeaderView(), 4);
    // Swaps the picked column with the one whose header menu was opened, so the call above, which
    // names column 4, has to come first.
    l.vc->columnMenuItemClick(l.column(QStringLiteral("usSecurityCode")));
    EXPECT_EQ(l.column(QStringLiteral("usSecurityCode")), 4);
    // The answer goes by the column's present position, so moving a column across the boundary
    // changes which share it opens.
    EXPECT_TRUE(l.vc->columnOpensHongKongShare(4));
    l.doubleClick(QStringLiteral("usSecurityCode"), 0);
    ASSERT_EQ(l.opened.size(), 2);
    EXPECT_EQ(l.opened[1]->securityCode(), QStringLiteral("10000.HK"));
}

// ---------------------------------------------------------------- shared actions

TEST(ComparisonLists, MarksMenusAndTheSavedLayout)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000032"); });
    {
        // The inner block destroys the first list before the second one is built, so the second
        // can know the new order only from what was saved.
        ShownComparison<QVAHMarketVC> l;
        auto rows = ahRows(3);
        // Rows 1 and 2 are delayed and row 0 is real time. With the signs set below, row 0 shows
        // no bell, row 1 only the delay mark and row 2 both.
        rows.mutable_data(1)->set_isrealtime("0");
        rows.mutable_data(2)->set_isrealtime("0");
        l.answerLast(rows);
        l.data().dataArrM().at(0)->stockModel()->setWarningSign(QStringLiteral("0"));
        l.data().dataArrM().at(2)->stockModel()->setWarningSign(QStringLiteral("1"));
        const QRectF frame(100, 24, 170, 24);
        EXPECT_TRUE(l.vc->markSlotsForRow(0, frame).bell.isNull()) << "sign \"0\" has no remind icon";
        // Marks are placed from the right edge, 17 points each. The frame ends at 270, so a single
        // mark starts at 253. In row 2 the bell takes that place and the delay mark moves on to
        // 236.
        EXPECT_EQ(l.vc->markSlotsForRow(1, frame).delay.left(), frame.right() - 17);
        EXPECT_EQ(l.vc->markSlotsForRow(2, frame).bell.left(), frame.right() - 17);
        EXPECT_EQ(l.vc->markSlotsForRow(2, frame).delay.left(), frame.right() - 34);
        EXPECT_EQ(l.vc->markSlotsForRow(2, frame).delay.top(), frame.top() + 5);

        // Row menu: alert, trade, watchlist, quote; no alert for index types, no trade for A shares.
        l.vc->setSelectedRowIndexes({0});
        EXPECT_EQ(l.vc->rowMenuItemIds(), (QStringList{QStringLiteral("kMenuItemWarmingID"),
                                                       QStringLiteral("kMenuItemDealID"), QStringLiteral("kMenuItemAddID"),
                                                       QStringLiteral("kMenuItemViewOfferID")}));
        // The row's own model, shared with the list. The menu is worked out again at each call, so
        // changing a type here changes the next answer.
        auto stock = l.data().dataArrM().at(0)->stockModel();
        stock->setStockType(7);
        EXPECT_FALSE(l.vc->rowMenuItemIds().contains(QStringLiteral("kMenuItemWarmingID")));
        stock->setStockType(202);
        EXPECT_FALSE(l.vc->rowMenuItemIds().contains(QStringLiteral("kMenuItemDealID"))) << "an exchange index";
        // Back to a plain type, so that in the next check the market alone can remove the trade
        // entry.
        stock->setStockType(0);
        stock->setMarketType(1);
        EXPECT_FALSE(l.vc->rowMenuItemIds().contains(QStringLiteral("kMenuItemDealID"))) << "an A share";
        EXPECT_TRUE(l.vc->rowMenuItemIds().contains(QStringLiteral("kMenuItemWarmingID")));

        // The header menu of the third column: its own item disabled; the first swaps with it.
        ASSERT_TRUE(l.vc->gridHeaderShouldDisplayRightMenu(l.grid()->columnHeaderView(), 2));
        QMenu* menu = l.vc->setupMenu();
        ASSERT_GE(menu->actions().size(), 3);
        // The menu is built and then validated against the column remembered from the header call.
        // Entry 2 is that column itself, and swapping it with itself would do nothing.
        l.vc->validateMenuForGridColumn(menu, nullptr);
        EXPECT_FALSE(menu->actions().at(2)->isEnabled());
        EXPECT_TRUE(menu->actions().at(0)->isEnabled());
        // Picking entry 0 for column 2 exchanges the two: the H name moves to the front and the
        // row number to the third place.
        l.vc->columnMenuItemClick(0);
        EXPECT_EQ((*l.vc->arrColumns())[0]->identifier(), QStringLiteral("hkSecurityName"));
        EXPECT_EQ((*l.vc->arrColumns())[2]->identifier(), QStringLiteral("num"));
        // A dragged column is saved at once.
        auto& columns = *l.vc->arrColumns();
        // The grid has already reordered the shared column list when it reports a move, so the
        // test swaps the entries first. tableGridMoveColumns then saves the order it finds.
        std::swap(columns[5], columns[7]);
        EXPECT_TRUE(l.vc->tableGridMoveColumns(l.grid(), {5}, 7));
    }
    // The next list of the account shows the saved order.
    ShownComparison<QVAHMarketVC> again;
    const auto& columns = *again.vc->arrColumns();
    EXPECT_EQ(columns[0]->identifier(), QStringLiteral("hkSecurityName"));
    EXPECT_EQ(columns[2]->identifier(), QStringLiteral("num"));
    // Places 5 and 7 prove that the drag was saved, and places 0 and 2 above prove the same for
    // the menu swap.
    EXPECT_EQ(columns[5]->identifier(), QStringLiteral("hkTurnOverRatio"));
    EXPECT_EQ(columns[7]->identifier(), QStringLiteral("hkHighAndLowLimited"));
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
}

// Deleting reaches one of two pop-up services: the AH list passes its own menu with a single
// entry, and the ADR list leaves the menu to the watchlist. Both services write to the same
// vector, so an empty menu in a record shows that the plain one was called.
TEST(ComparisonLists, DeletingFromTheWatchlistOffersTheWholeWatchlistInTheAHListOnly)
{
    struct Pop {
        int type;
        QStringList codes;
        QStringList menu; // "name/groupId"; empty for the watchlist's own menu
    };
    std::vector<Pop> pops;
    const auto codesOf = [](const QList<std::shared_ptr<QVStockModel>>& stocks) {
        QStringList out;
        for (const auto& s : stocks)
            out << s->securityCode();
        return out;
    };
    qv::MarketListServices services;
    services.popOptionalGroupWindow = [&](const QList<std::shared_ptr<QVStockModel>>& stocks, int type,
                                          const std::shared_ptr<QVOptionalGroupOperateModel>&) {
        pops.push_back({type, codesOf(stocks), {}});
    };
    services.popOptionalGroupWindowWithMenu = [&](const QList<std::shared_ptr<QVStockModel>>& stocks, int type,
                                                  const QList<std::shared_ptr<QVOptionalGroupOperateModel>>& menu) {
        QStringList entries;
        for (const auto& g : menu)
            entries << g->name + u'/' + g->groupId;
        pops.push_back({type, codesOf(stocks), entries});
    };
    qv::MarketListServices::install(services);
    const QString del = QStringLiteral("kMenuItemDelID");
    {
        ShownComparison<QVAHMarketVC> l;
        l.answerLast(ahRows(3));
        // The first answer has already selected row 0, so the selection must be cleared to test
        // the case without a row.
        l.vc->setSelectedRowIndexes({});
        l.vc->rightMenuItemClickEvent(del);
        EXPECT_TRUE(pops.empty()) << "no selected row: no pop-up";
        l.vc->setSelectedRowIndexes({1});
        l.vc->rightMenuItemClickEvent(del);
        ASSERT_EQ(pops.size(), 1u);
        // Type 1 is the delete pop-up. The test for adding expects 0 in the same place.
        EXPECT_EQ(pops[0].type, 1);
        EXPECT_EQ(pops[0].codes, QStringList{QStringLiteral("10001.HK")});
        EXPECT_EQ(pops[0].menu, QStringList{QStringLiteral("删除自选/-1")});
    }
    {
        // The ADR list keeps the watchlist's menu (the groups that hold the securities).
        ShownComparison<QVADRMarketViewController> l;
        l.answerLast(adrRows(3));
        l.vc->setSelectedRowIndexes({2});
        l.vc->rightMenuItemClickEvent(del);
        ASSERT_EQ(pops.size(), 2u);
        EXPECT_EQ(pops[1].type, 1);
        EXPECT_EQ(pops[1].codes, QStringList{QStringLiteral("10002.HK")});
        EXPECT_TRUE(pops[1].menu.isEmpty());
    }
    // The installed callbacks hold references to pops and codesOf, so they must be gone before
    // those locals are.
    qv::MarketListServices::resetForTesting();
}

// Adding from either list offers every own group, the one that already holds the security too.
TEST(ComparisonLists, AddingToTheWatchlistOffersEveryOwnGroup)
{
    QVOptionalStocksManager& watchlist = watchlisttest::startSession(QStringLiteral("60000041"));
    // A shared_ptr made with a deleter runs it even when the pointer is null. It serves as a scope
    // guard here, so the user's services are cleared also when an ASSERT leaves the test early.
    const std::shared_ptr<void> plainSession(nullptr, [](void*) { UserModel::currentUser().setServices(nullptr); });
    for (const auto& [id, name, holds] : {std::tuple{"g1", "持有", true}, std::tuple{"g2", "空组", false}}) {
        auto g = std::make_shared<QVOptionalGroupOperateModel>();
        g->groupId = QString::fromLatin1(id);
        g->name = QString::fromUtf8(name);
        g->isSystem = QStringLiteral("0");
        if (holds)
            for (const char* code : {"10001.HK", "10002.HK"}) {
                // The first group holds 10001.HK and 10002.HK, the very securities selected below
                // in the AH and the ADR list. A menu that left out groups already holding the
                // stock would lose this one.
                auto held = std::make_shared<QVStockModel>();
                held->initWithCode(QString::fromLatin1(code), QStringLiteral("held"), QStringLiteral("10000"));
                g->stockArr << held;
            }
        g->resetStockMap();
        watchlist.addGroupToGroupArrayWithGroup(g);
    }
    std::vector<std::pair<int, QStringList>> pops;
    qv::MarketListServices services;
    services.popOptionalGroupWindow = [&](const QList<std::shared_ptr<QVStockModel>>&, int type,
                                          const std::shared_ptr<QVOptionalGroupOperateModel>&) {
        // Recorded without a menu, so a list that used the plain pop-up for adding would fail the
        // comparison with the expected entries.
        pops.push_back({type, {}});
    };
    services.popOptionalGroupWindowWithMenu = [&](const QList<std::shared_ptr<QVStockModel>>&, int type,
                                                  const QList<std::shared_ptr<QVOptionalGroupOperateModel>>& menu) {
        QStringList entries;
        for (const auto& g : menu)
            entries << g->name + u'/' + g->groupId;
        pops.push_back({type, entries});
    };
    qv::MarketListServices::install(services);
    // The whole-watchlist entry comes first and has an empty group id. The groups follow in the
    // order they were added.
    const QStringList every{QVLocalizedString("添加自选") + u'/', QStringLiteral("持有/g1"), QStringLiteral("空组/g2")};
    const QString add = QStringLiteral("kMenuItemAddID");
    {
        ShownComparison<QVAHMarketVC> l;
        l.answerLast(ahRows(3));
        l.vc->setSelectedRowIndexes({1});
        l.vc->rightMenuItemClickEvent(add);
        ASSERT_EQ(pops.size(), 1u);
        EXPECT_EQ(pops[0].first, 0);
        EXPECT_EQ(pops[0].second, every);
    }
    {
        ShownComparison<QVADRMarketViewController> l;
        l.answerLast(adrRows(3));
        l.vc->setSelectedRowIndexes({2});
        l.vc->rightMenuItemClickEvent(add);
        // The records carry on from the AH block, so the ADR list's pop-up is the second one.
        ASSERT_EQ(pops.size(), 2u);
        EXPECT_EQ(pops[1].first, 0);
        EXPECT_EQ(pops[1].second, every);
    }
    qv::MarketListServices::resetForTesting();
}

// A group made in the add pop-up comes first after the whole-watchlist entry.
TEST(ComparisonLists, EveryGroupAddMenuPutsTheNewGroupFirst)
{
    QVOptUIComponets::Groups groups;
    for (const char* name : {"甲", "乙", "丙"}) {
        groups << std::make_shared<QVOptionalGroupOperateModel>();
        groups.last()->name = QString::fromUtf8(name);
    }
    // A separate object with the same name as the third group, and no group id is set on any of
    // them, so the menu can find the new group only by its name.
    auto made = std::make_shared<QVOptionalGroupOperateModel>();
    made->name = QString::fromUtf8("丙");
    const auto names = [](const QVOptUIComponets::Groups& menu) {
        QStringList out;
        for (const auto& g : menu)
            out << g->name;
        return out;
    };
    const QString whole = QVLocalizedString("添加自选");
    // Without a new group the order stays as given, behind the whole-watchlist entry.
    EXPECT_EQ(names(QVOptUIComponets::everyGroupAddMenu(groups, nullptr)),
              (QStringList{whole, QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
    EXPECT_EQ(names(QVOptUIComponets::everyGroupAddMenu(groups, made)),
              (QStringList{whole, QStringLiteral("丙"), QStringLiteral("甲"), QStringLiteral("乙")}));
    // A new group that is not among the given groups is not added to the menu by itself.
    EXPECT_EQ(names(QVOptUIComponets::everyGroupAddMenu({}, made)), QStringList{whole});
}

TEST(ComparisonLists, ADRConvertedPriceTitleShowsWholeUntilTheUserResizesIt)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000033"); });
    QVariantList saved;
    {
        ShownComparison<QVADRMarketViewController> l;
        const auto& columns = *l.vc->arrColumns();
        const QVGridColumn& converted = *columns[size_t(l.column(QStringLiteral("exchangePrice")))];
        EXPECT_EQ(converted.title(), QStringLiteral("ADR换算价(HKD)"));
        // With no width chosen by the user, the column is at least as wide as its title needs, and
        // not below 120.
        EXPECT_GE(converted.currentWidth(), qv::headerTitleWidth(converted)) << "the title (and its currency) is cut";
        EXPECT_GE(converted.currentWidth(), 120);
        // Saves all columns at their present widths except this one, which gets 100. That is below
        // the minimum of 120 checked above, so a list that widened it again on loading would be
        // noticed.
        for (const auto& column : columns)
            saved << QVariantMap{{QStringLiteral("identifier"), column->identifier()},
                                 {QStringLiteral("currentWidth"), column->identifier() == u"exchangePrice"
                                                                      ? 100.0
                                                                      : column->currentWidth()}};
        l.data().columnsManager().saveTableColumnsPreferenceWithColumns(saved);
    }
    // A width the user chose stays.
    ShownComparison<QVADRMarketViewController> again;
    // Exactly the saved 100: the widening to the title applies only until a width has been saved.
    EXPECT_EQ((*again.vc->arrColumns())[size_t(again.column(QStringLiteral("exchangePrice")))]->currentWidth(), 100);
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
}
