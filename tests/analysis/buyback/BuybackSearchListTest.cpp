// The buyback search list and the query page around it, with a recording sender: the queries
// each scope sends, the half-year limit, server-side sorting by header clicks, paging, the
// preference and history, row selection reaching the chart panel once, and the hub's calls.
#include "analysis/buyback/QVRepoHistoryViewController.h"
#include "analysis/buyback/QVRepoSearchViewController.h"
#include "analysis/buyback/QVRopoQueryViewController.h"
#include "analysis/ccass/QVCountingTimeChartViewController.h"
#include "data/security/QVStockModel.h"
#include "tests/support/InterfaceLanguage.h"
#include "tests/analysis/buyback/BuybackQueryTestSupport.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVRepoEmptyView.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGrid.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace buybacktest;

namespace {

// The latest five trade days, newest first as the hub hands them over. 18 and 19 May are a weekend
// and so are missing.
const QStringList kDates{"2024/05/20", "2024/05/17", "2024/05/16", "2024/05/15", "2024/05/14"};
// Takes the slash format of kDates and the date buttons; another format gives an invalid date.
QDate day(const char* t) { return QDate::fromString(QString::fromLatin1(t), QStringLiteral("yyyy/MM/dd")); }

// The page's side of the list: what it was told.
struct PageSpy : QVRepoSearchViewControllerDelegate {
    // Filled together with historyRanges, so equal indexes belong to the same call.
    QList<int> historyTypes;
    QList<QPair<QDate, QDate>> historyRanges;
    // An entry without a value means the list reported a selection but had no company to show.
    QList<std::optional<QVStockItem>> rightItems;
    QList<QDate> circles;
    QStringList empty;
    int hidden = 0;
    void updateHistoryDataWithSelectType(int t, const std::optional<QVStockItem>&, const QDate& s, const QDate& e) override
    {
        historyTypes.append(t);
        historyRanges.append({s, e});
    }
    void selectRightViewWithStockItem(const std::optional<QVStockItem>& i) override { rightItems.append(i); }
    void selectHistoryChartCircleWithDate(const QDate& d) override { circles.append(d); }
    void showEmptyViewWithTipTitle(const QString& t) override { empty.append(t); }
    void hiddenEmptyView() override { ++hidden; }
};

// Serves both as a pick from the search box and as an entry for the security master.
std::shared_ptr<QVStockModel> stockEntry(const char* code, const char* name)
{
    return std::make_shared<QVStockModel>(
        QVStockItem::itemWithCode<QVStockModel>(QString::fromLatin1(code), QString::fromUtf8(name), QStringLiteral("10000")));
}

// The list on its own, with PageSpy in the page's place. Tests drive it through the calls the
// search box, calendar and grid would make, then read the requests and the spy.
class BuybackSearchList : public BuybackWidgetTest {
protected:
    void SetUp() override
    {
        BuybackWidgetTest::SetUp();
        list = std::make_unique<QVRepoSearchViewController>();
        list->listModel().setSender(rec.sender());
        list->setDelegate(&spy);
        // Later than the dates the tests pick, except for those in January 2025, which count as
        // the future.
        list->setTodayProvider([] { return QDate(2024, 12, 31); });
        // Counts the half-year warnings instead of showing them, so a refused range can be checked
        // without a dialog.
        list->setHalfYearAlert([this] { ++alerts; });
    }
    // Needs at least one list request to have been sent. The request is returned by value, so it
    // stays as it was when later ones follow.
    HkBuyBackListRequest lastList() const { return rec.ofType(HkBuyBackListRequestMsgType).last().as<HkBuyBackListRequest>(); }

    // The recorder, the spy and the counter are declared before list, so they are still there
    // while list is destroyed with its pointers to them.
    Recorder rec;
    PageSpy spy;
    int alerts = 0;
    std::unique_ptr<QVRepoSearchViewController> list;
};

} // namespace

TEST_F(BuybackSearchList, NothingIsAskedBeforeTradeDatesThenTheMarketOfTheLatestFiveDays)
{
    EXPECT_TRUE(rec.ofType(HkBuyBackListRequestMsgType).isEmpty());
    list->setDateArray(kDates);
    ASSERT_EQ(rec.ofType(HkBuyBackListRequestMsgType).size(), 1);
    const HkBuyBackListRequest r = lastList();
    // The scopes differ by query type: 2 for the market, 3 for one company and 5 for the watchlist
    // in the tests below.
    EXPECT_EQ(r.querytype(), 2);
    EXPECT_EQ(r.datatype(), "10000");
    // The range runs from the last entry of kDates to the first, and the slashes become dashes in
    // the request.
    EXPECT_EQ(r.startdate(), "2024-05-14");
    EXPECT_EQ(r.enddate(), "2024-05-20");
    EXPECT_EQ(r.sortfield(), "buyBackDate");
    EXPECT_TRUE(r.isdesc());
    EXPECT_EQ(r.pageno(), 1);
    EXPECT_EQ(r.pagesize(), 50);
    EXPECT_TRUE(r.sharecode().empty());
    EXPECT_EQ(list->tableTitleLabel()->text(), QStringLiteral("市场回购详情"));
    EXPECT_EQ(list->columnModels()->size(), 10u);
    ASSERT_FALSE(spy.historyRanges.isEmpty());
    EXPECT_EQ(spy.historyTypes.last(), 0);
    // The page hears of the same range that was sent, so the chart below and the table cover equal
    // days.
    EXPECT_EQ(spy.historyRanges.last(), qMakePair(day("2024/05/14"), day("2024/05/20")));
}

TEST_F(BuybackSearchList, PickingACompanyAndTheWatchlist)
{
    // The company box is a style-2 box in the skin's colours, its list too.
    QVStockSearchVc* box = list->stockSearchVc();
    EXPECT_EQ(box->searchViewStyle(), 2u);
    EXPECT_TRUE(box->followTheme());
    EXPECT_TRUE(box->borderColor().isValid());
    EXPECT_TRUE(box->resultVc()->followTheme());
    list->setDateArray(kDates);
    // A company pick replaces the five-day range with a three-year one and the ten market columns
    // with eight.
    list->stockItemChangedWithSearchItem(stockEntry("00700", "Tech"));
    HkBuyBackListRequest r = lastList();
    EXPECT_EQ(r.querytype(), 3);
    EXPECT_EQ(r.sharecode(), "00700");
    // Three years back from 20 May 2024 is 20 May 2021, and the range starts one day after that.
    EXPECT_EQ(r.startdate(), "2021-05-21");
    EXPECT_EQ(r.enddate(), "2024-05-20");
    EXPECT_EQ(list->columnModels()->size(), 8u);
    EXPECT_EQ((*list->columnModels())[0]->identifier(), QStringLiteral("buyBackDate"));
    EXPECT_EQ(list->tableTitleLabel()->text(), QStringLiteral("公司回购详情"));
    ASSERT_EQ(list->historyStocks().size(), 1);
    EXPECT_EQ(spy.historyTypes.last(), 1);
    ASSERT_FALSE(spy.rightItems.isEmpty());
    EXPECT_EQ(spy.rightItems.last()->securityCode(), QStringLiteral("00700"));

    list->stockItemChangedWithSearchItem(stockEntry("00700", "Tech")); // the same company: one entry
    EXPECT_EQ(list->historyStocks().size(), 1);

    // This entry stands for the whole watchlist. It changes the scope like a pick but must not
    // enter the company history.
    list->stockItemChangedWithSearchItem(QVRepoSearchViewController::optionalStockEntry());
    r = lastList();
    EXPECT_EQ(r.querytype(), 5);
    EXPECT_EQ(r.startdate(), "2024-05-14"); // back to the latest five trade days
    EXPECT_EQ(list->historyStocks().size(), 1) << "the watchlist entry is not a company";
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(prefKey());
    // The selection and the history are stored side by side, so the watchlist can be the selection
    // while 00700 stays in the history.
    EXPECT_EQ(QVRepoSearchRules::storedSelection(stored).first, QStringLiteral("kOptionalStock"));
    EXPECT_EQ(QVRepoSearchRules::storedHistory(stored).first().first, QStringLiteral("00700"));
}

TEST_F(BuybackSearchList, TheStoredScopeComesBackAndAnUnknownCompanyFallsBackToTheMarket)
{
    // Just 00005 is registered; 99999 below stays unknown to the security master.
    QVDataCenter::shareInstance().setStock(stockEntry("00005", "Bank"), QStringLiteral("00005"));
    // First the selection, then the history with two codes. The names are left empty, since the
    // codes are what the lookup needs.
    QVPreferenceManager::setPreferenceValue(
        QVRepoSearchRules::preferenceDictionary(QVStockItem::itemWithCode(QStringLiteral("00005"), {}, QStringLiteral("10000")),
                                                {QVStockItem::itemWithCode(QStringLiteral("00005"), {}, QStringLiteral("10000")),
                                                 QVStockItem::itemWithCode(QStringLiteral("99999"), {}, QStringLiteral("10000"))}),
        prefKey());
    list->readPreference();
    EXPECT_EQ(list->currentSelectType(), 1);
    EXPECT_EQ(list->stockItem().securityCode(), QStringLiteral("00005"));
    EXPECT_EQ(list->historyStocks().size(), 1) << "codes the security master does not know are dropped";

    // Now the selected code itself is unknown, so the scope falls back to 0 with the code that
    // stands for the whole market.
    QVPreferenceManager::setPreferenceValue(
        QVRepoSearchRules::preferenceDictionary(QVStockItem::itemWithCode(QStringLiteral("88888"), {}, {}), {}), prefKey());
    list->readPreference();
    EXPECT_EQ(list->currentSelectType(), 0);
    EXPECT_EQ(list->stockItem().securityCode(), QStringLiteral("kAnalyzeAllStockCode"));
}

TEST_F(BuybackSearchList, MarketRangesAreLimitedToUnderHalfAYear)
{
    list->setDateArray(kDates);
    // The starting point for the limit: a ten-day market range whose start, 10 January, stays
    // fixed for the next two picks.
    list->selectStockItemWithDates(std::nullopt, day("2024/01/10"), day("2024/01/20"));
    const qsizetype before = rec.sent.size();
    // False picks the end date. 10 July is exactly six months after 10 January and is already
    // refused, while 9 July below is accepted.
    list->pickDate(false, day("2024/07/10"));
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(rec.sent.size(), before) << "a refused range sends nothing";
    // The button must go on showing the accepted day, or the header would disagree with the rows.
    EXPECT_EQ(list->endDateBtn()->text(), QStringLiteral("2024/01/20"));
    list->pickDate(false, day("2024/07/09"));
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(lastList().enddate(), "2024-07-09");

    // The end still is 9 July, so a start of 1 August moves the end along with it instead of
    // giving a reversed range.
    list->pickDate(true, day("2024/08/01")); // start after the end: a one-day range
    EXPECT_EQ(lastList().startdate(), "2024-08-01");
    EXPECT_EQ(lastList().enddate(), "2024-08-01");
    const qsizetype sent = rec.sent.size();
    // Today is fixed at 31 December 2024. The pick is ignored without an alert or a request.
    list->pickDate(true, day("2025/01/02")); // a day after today does nothing
    EXPECT_EQ(rec.sent.size(), sent);

    list->stockItemChangedWithSearchItem(stockEntry("00700", "Tech"));
    // More than nine years before the end date; for the market this would have raised the alert.
    list->pickDate(true, day("2015/01/05")); // one company: no limit
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(lastList().startdate(), "2015-01-05");
}

TEST_F(BuybackSearchList, HeaderClicksAskTheServerToSort)
{
    list->setDateArray(kDates);
    QVTableGrid* grid = list->tableView();
    // Finds a column by identifier, so the test does not rest on the column order. The index is
    // what the grid's sort call takes; -1 means not found.
    auto columnOf = [&](const char* id) {
        for (size_t i = 0; i < list->columnModels()->size(); ++i)
            if ((*list->columnModels())[i]->identifier() == QLatin1String(id))
                return qint64(i);
        return qint64(-1);
    };
    // The list already sorts by this column in descending order, so the first click must not flip
    // it. The second one does.
    grid->sortedTableGridForColumn(columnOf("buyBackDate"));
    EXPECT_EQ(lastList().sortfield(), "buyBackDate");
    EXPECT_TRUE(lastList().isdesc()) << "the first click on the date column stays descending";
    grid->sortedTableGridForColumn(columnOf("buyBackDate"));
    EXPECT_FALSE(lastList().isdesc());

    // Another column starts again in descending order, whatever direction the column before it had
    // reached.
    grid->sortedTableGridForColumn(columnOf("buyBackAmount"));
    EXPECT_EQ(lastList().sortfield(), "buyBackAmount");
    EXPECT_TRUE(lastList().isdesc());
    // A new order makes the loaded pages useless, so loading begins again at page 1.
    EXPECT_EQ(lastList().pageno(), 1);
    grid->sortedTableGridForColumn(columnOf("buyBackAmount"));
    EXPECT_FALSE(lastList().isdesc());
}

TEST_F(BuybackSearchList, RowsPagesAndTheChartPanel)
{
    list->setDateArray(kDates);
    // The answer has to carry the id of this request to be taken.
    const Sent first = rec.ofType(HkBuyBackListRequestMsgType).last();
    list->listModel().pbRequstDataListCallback(wrap(listAnswer({"2024-05-20", "2024-05-17"}), first.id));
    ASSERT_EQ(list->tableView()->numberOfRows(), 2);
    EXPECT_EQ(spy.hidden, 1);
    // Column 3 of row 0: the server's plain 1200000 is shown with thousands separators.
    EXPECT_EQ(list->tableGridObjectValueForColumn(list->tableView(), 3, 0).value<qv::GridText>().text,
              QStringLiteral("1,200,000"));

    list->loadMoreData();
    EXPECT_EQ(lastList().pageno(), 2);
    // The answer goes to the newest request, the one for page 2; its single row joins the two
    // already there.
    list->listModel().pbRequstDataListCallback(wrap(listAnswer({"2024-05-16"}), rec.sent.last().id));
    EXPECT_EQ(list->tableView()->numberOfRows(), 3) << "page 2 appends";

    // Rows whose company is missing from the security master leave the panel where it is.
    spy.rightItems.clear();
    // The security master is still empty, so the page is called with no company.
    list->selectRow(0);
    ASSERT_EQ(spy.rightItems.size(), 1);
    EXPECT_FALSE(spy.rightItems.first().has_value());
    // The rows carry 00700, but the company is registered and found under its code with the market
    // suffix.
    QVDataCenter::shareInstance().setStock(stockEntry("00700.HK", "Tech"), QStringLiteral("00700.HK"));
    list->selectRow(0);
    EXPECT_EQ(spy.rightItems.size(), 1) << "the row handled last is not handled again";
    // Row 1 has the same company as row 0 but counts as a new selection, and this time the lookup
    // succeeds.
    list->selectRow(1);
    ASSERT_EQ(spy.rightItems.size(), 2);
    EXPECT_EQ(spy.rightItems.last()->securityCode(), QStringLiteral("00700.HK"));
    EXPECT_TRUE(spy.circles.isEmpty()) << "market scope marks no history circle";

    // Past the last page: the rows stay uncovered and scrolling asks no further.
    list->loadMoreData();
    // An answer without rows for page 3, which tells the list that page 2 was the last.
    HkBuyBackListResponse none;
    none.set_statuscode("empty");
    list->listModel().pbRequstDataListCallback(wrap(none, rec.sent.last().id));
    EXPECT_TRUE(spy.empty.isEmpty());
    EXPECT_EQ(list->tableView()->numberOfRows(), 3);
    // Once the end is known, asking for more must send nothing, or every scroll to the bottom
    // would repeat the request.
    const qsizetype sent = rec.sent.size();
    list->loadMoreData();
    EXPECT_EQ(rec.sent.size(), sent);

    // A new range starts at page 1, where an empty answer shows its text.
    list->selectStockItemWithDates(std::nullopt, day("2024/05/01"), day("2024/05/02"));
    EXPECT_EQ(lastList().pageno(), 1);
    none.set_statuscode("blank");
    list->listModel().pbRequstDataListCallback(wrap(none, rec.sent.last().id));
    EXPECT_EQ(spy.empty, QStringList{QStringLiteral("暂无回购记录")});
}

TEST_F(BuybackSearchList, ScrollingNearTheEndAsksForTheNextPage)
{
    list->setDateArray(kDates);
    // The size and the showing matter here: without a laid-out viewport the scroll bar has no
    // range to test with.
    list->resize(900, 400);
    list->show();
    QStringList days;
    // Fifty rows, as many as one page asks for, from 20 May back to 1 April.
    for (int i = 0; i < 50; ++i)
        days.append(QDate(2024, 5, 20).addDays(-i).toString(Qt::ISODate));
    list->listModel().pbRequstDataListCallback(wrap(listAnswer(days), rec.sent.last().id));
    QScrollBar* bar = list->tableView()->verticalScrollBar();
    // The layout settles after the event loop runs. The range must exceed 100 so that the top of
    // the list really is far from the end.
    QTRY_VERIFY(bar->maximum() > 100);
    const qsizetype sent = rec.sent.size();
    bar->setValue(0);
    // Calls the handler for the end of a scroll directly, since moving the bar in code does not
    // imitate a user's scroll.
    list->gridTableScrollViewScrollDidEnd(list->tableView(), list->tableView());
    EXPECT_EQ(rec.sent.size(), sent) << "far from the end";
    // Within 40 points of the end, which is near enough to ask for one further page.
    bar->setValue(bar->maximum() - 40);
    list->gridTableScrollViewScrollDidEnd(list->tableView(), list->tableView());
    ASSERT_EQ(rec.sent.size(), sent + 1);
    EXPECT_EQ(lastList().pageno(), 2);
}

TEST_F(BuybackWidgetTest, QueryPageForwardsTheHubsCalls)
{
    // Separate recorders, because the list and the history pane both send list requests and could
    // not be told apart in one.
    Recorder rec, history;
    QVRopoQueryViewController page;
    page.repoSearchVc()->listModel().setSender(rec.sender());
    page.historyVc()->historyModel().setSender(history.sender());
    // An empty array is not taken as trade dates, so the real ones below still count as the first.
    page.setDateArray({});
    EXPECT_TRUE(page.dateArray().isEmpty());
    page.setDateArray(kDates);
    const qsizetype asked = rec.ofType(HkBuyBackListRequestMsgType).size();
    EXPECT_GE(asked, 1);
    QStringList sameNewest = kDates;
    // Changes just the oldest day. The page compares the newest one, so it ignores the whole array
    // and keeps kDates.
    sameNewest[4] = QStringLiteral("2024/05/13");
    page.setDateArray(sameNewest);
    EXPECT_EQ(rec.ofType(HkBuyBackListRequestMsgType).size(), asked) << "the same newest day changes nothing";
    EXPECT_EQ(page.dateArray(), kDates);
    // Market mode of the history pane: the statistics and the index's month closes.
    EXPECT_EQ(history.ofType(HkBuyBackStatRequestMsgType).size(), 1);
    EXPECT_EQ(history.ofType(HqHistoryQueryKlineRequestMsgType).size(), 1);

    // A jump without a company leads to the market scope.
    page.selectRepoSearchModuleWithStockItem(std::nullopt, day("2023/01/01"), day("2024/01/01"));
    EXPECT_EQ(page.repoSearchVc()->currentSelectType(), 0);
    const QVStockItem tech = QVStockItem::itemWithCode(QStringLiteral("00700"), QStringLiteral("Tech"), QStringLiteral("10000"));
    page.selectRepoSearchModuleWithStockItem(tech, day("2023/01/01"), day("2024/01/01"));
    EXPECT_EQ(page.repoSearchVc()->currentSelectType(), 1);
    // Stays set here because the page is never shown; the next appearance is what uses it up.
    EXPECT_TRUE(page.repoSearchVc()->isJumpIn());
    const auto r = rec.ofType(HkBuyBackListRequestMsgType).last().as<HkBuyBackListRequest>();
    EXPECT_EQ(r.querytype(), 3);
    EXPECT_EQ(r.startdate(), "2023-01-01") << "the hub's range, not the 36-month default";
    EXPECT_EQ(page.repoSearchVc()->tableTitleLabel()->text(), QStringLiteral("公司回购详情"));
    EXPECT_EQ(page.repoSearchVc()->columnModels()->size(), 8u);
    EXPECT_EQ(page.historyVc()->selecType(), 1);
    // The history pane sends a list request of its own for the circles, told apart from the
    // table's type 3 by type 4.
    EXPECT_EQ(history.ofType(HkBuyBackListRequestMsgType).last().as<HkBuyBackListRequest>().querytype(), 4);
    ASSERT_TRUE(page.rightVc()->stock());
    EXPECT_EQ(page.rightVc()->stock()->securityCode(), QStringLiteral("00700"));

    page.showEmptyViewWithTipTitle(QStringLiteral("暂无回购记录"));
    EXPECT_FALSE(page.emptyView()->isHidden());
    page.hiddenEmptyView();
    EXPECT_TRUE(page.emptyView()->isHidden());
    const qsizetype total = rec.sent.size() + history.sent.size();
    // The page does not poll: a timer tick adds no request on either side.
    page.timerEventWithReloadCount(3);
    EXPECT_EQ(rec.sent.size() + history.sent.size(), total);
}

// The list shows its last column whole where the screen allows: in a 1920-point main window its
// grid holds every column of the market table (three fifths of the page cut "占总股本(‰)"); in a
// 1366-point one the chart panel keeps its least width and the grid scrolls.
// At 1920 the market table holds its columns whole in every language (the English titles too);
// at 1366 it may scroll sideways.
TEST_F(BuybackWidgetTest, QueryPageGivesTheListTheWidthOfItsColumns)
{
    for (const int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
    // Created before the page, so that the column titles and their widths are worked out in this
    // language.
    const qvtest::InterfaceLanguage shown(language);
    QVRopoQueryViewController page;
    const struct {
        int width;
        bool whole;
    } cases[] = {{1848, true}, {1294, false}};
    // Page widths, each 72 points less than the main window widths of 1920 and 1366.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << language << " width " << c.width);
        page.resize(c.width, 800);
        page.show();
        // The widths are read after the window is exposed, when the layout has been applied.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        QVTableGrid* grid = page.repoSearchVc()->tableView();
        double columns = 0;
        for (const auto& col : *page.repoSearchVc()->columnModels())
            columns += col->currentWidth();
        // Makes sure the column being protected from a cut really is the last one.
        EXPECT_EQ(page.repoSearchVc()->columnModels()->back()->identifier(), u"buyBackTotalSharesPercent");
        if (c.whole)
            EXPECT_LE(columns, grid->viewport()->width()) << "the last column is cut";
        EXPECT_GE(page.rightVc()->width(), QVRopoQueryViewController::kChartPanelLeast);
        // Three fifths is the floor for the list: 1108 of 1848 points, or 776 of 1294. It may grow
        // beyond that while the chart panel keeps its least width.
        EXPECT_GE(page.repoSearchVc()->width(), c.width * 3 / 5);
        EXPECT_EQ(page.historyVc()->width(), page.repoSearchVc()->width());
        // The list must end before the chart panel begins; right() is the last point inside the
        // list, so the two may touch.
        EXPECT_LE(page.repoSearchVc()->geometry().right(), page.rightVc()->x());
    }
    }
}

TEST_F(BuybackWidgetTest, QueryPageCollapsesTheHistoryAndReportsTimeOnTheTab)
{
    QVRopoQueryViewController page;
    QStringList keys;
    // Called with the seconds shown and the tab's key. Hiding the page below must report exactly
    // once.
    page.setUsageReporter([&](double seconds, const QString& key) {
        EXPECT_GE(seconds, 0);
        keys.append(key);
    });
    page.resize(1200, 800);
    page.show();
    // The open pane takes 340 points and the collapsed one 36, which leaves its header.
    EXPECT_EQ(page.historyHeight(), 340);
    page.historyVc()->expendBtnClick(); // stored YES at set-up: the click collapses
    EXPECT_EQ(page.historyHeight(), 36);
    EXPECT_EQ(page.historyVc()->height(), 36);
    page.historyVc()->expendBtnClick();
    EXPECT_EQ(page.historyHeight(), 340);
    page.hide();
    EXPECT_EQ(keys, QStringList{QStringLiteral("analyse_shucang_buybackTP")});

    // A page made while the account's pane is stored collapsed starts collapsed.
    page.historyVc()->expendBtnClick();
    QVRopoQueryViewController next;
    EXPECT_EQ(next.historyHeight(), 36);
}

TEST_F(BuybackSearchList, TheCalendarPicksADayAndIgnoresTheFuture)
{
    list->setDateArray(kDates);
    list->resize(900, 400);
    list->show();
    // The button that opened the calendar decides which end of the range the picked day sets, here
    // the start.
    list->startDateBtn()->click();
    ASSERT_TRUE(list->calenderPopWindow());
    QTRY_VERIFY(list->calenderPopWindow()->isVisible());
    const qsizetype sent = rec.sent.size();
    // Today is 31 December 2024, so the next day is refused and the calendar stays open for
    // another try.
    list->didSelectDate(QDate(2025, 1, 1), QString()); // after today
    EXPECT_TRUE(list->calenderPopWindow()->isVisible());
    EXPECT_EQ(rec.sent.size(), sent);
    // A valid day closes the calendar and sends at once, with the end date left at 20 May.
    list->didSelectDate(day("2024/05/02"), QString());
    QTRY_VERIFY(!list->calenderPopWindow()->isVisible());
    EXPECT_EQ(lastList().startdate(), "2024-05-02");
    EXPECT_EQ(lastList().enddate(), "2024-05-20");
}

TEST_F(BuybackWidgetTest, QueryPageDrawsInBothSkins)
{
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(id);
        // Built anew for each skin, after the switch, so this covers drawing from scratch and not
        // a change of skin on an open page.
        QVRopoQueryViewController page;
        page.resize(1200, 800);
        page.setDateArray(kDates);
        // No answer has been fed in, so the grid has no rows and the point at 300, 300 shows its
        // plain background.
        const QImage shot = qvtest::renderWidget(page);
        const QColor bg2 = qv::skinColor(QStringLiteral("kTheme_kmain_bg2"));
        const QColor bg = qv::skinColor(QStringLiteral("kTheme_kmain_bg"));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(100, 2), bg2)) << "list title bar, skin " << id;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(300, 300), bg)) << "grid, skin " << id;
        const int historyTop = page.historyVc()->y();
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(300, historyTop + 10), bg2)) << "history header, skin " << id;
        // The open pane sits at the bottom: 800 less 340 puts its top at 460, below the point
        // taken for the grid.
        EXPECT_EQ(historyTop, 800 - 340);
    }
}

TEST_F(BuybackSearchList, TheCalendarHangsCentredUnderItsButtonOrRightAligned)
{
    list->setDateArray(kDates);
    list->resize(560, 400);
    list->show();
    // Opens the calendar from a button and gives its position on the screen. It checks with EXPECT
    // because ASSERT cannot be used in a function that returns a value, so a missing window yields
    // a null point.
    auto popFor = [&](QToolButton* b) {
        b->click();
        EXPECT_TRUE(list->calenderPopWindow() && list->calenderPopWindow()->isVisible());
        return list->calenderPopWindow() ? list->calenderPopWindow()->pos() : QPoint();
    };
    QToolButton* start = list->startDateBtn();
    const QPoint startPop = popFor(start);
    const QPoint startBelow = start->mapToGlobal(QPoint(0, start->height()));
    EXPECT_EQ(startPop.y(), startBelow.y());
    // The calendar is 250 points wide, so its middle lies 125 points from its left edge.
    EXPECT_EQ(startPop.x() + 125, start->mapToGlobal(QPoint(start->width() / 2, 0)).x()) << "centred under the button";
    // Picking a day closes the calendar, so the next click opens it afresh for the other button.
    list->didSelectDate(day("2024/05/15"), QString());
    QTRY_VERIFY(!list->calenderPopWindow()->isVisible());

    // The end button is too close to the header's right edge: the window ends where it ends.
    QToolButton* end = list->endDateBtn();
    const QPoint endPop = popFor(end);
    // Right edge on right edge: the calendar's left side plus its 250 points meets the end of the
    // button.
    EXPECT_EQ(endPop.x() + 250, end->mapToGlobal(QPoint(end->width(), 0)).x());
    // 19 May is a Sunday and not among the trade dates, yet it is accepted: the calendar is not
    // limited to kDates.
    list->didSelectDate(day("2024/05/19"), QString());
    QTRY_VERIFY(!list->calenderPopWindow()->isVisible());
    EXPECT_EQ(lastList().startdate(), "2024-05-15");
    EXPECT_EQ(lastList().enddate(), "2024-05-19");
}

TEST_F(BuybackSearchList, HeaderFieldsReadWhole)
{
    // The search box's drop list: wide enough for a code with a four-character name.
    list->resize(900, 400);
    list->show();
    const QFontMetrics fm(list->stockSearchVc()->font());
    // The drop list is wider than the box by its offset, so both count. The 100 points beyond the
    // text leave room for what else the row holds.
    EXPECT_GE(list->stockSearchVc()->width() + list->stockSearchVc()->resultViewOffset().width(), fm.horizontalAdvance(QStringLiteral("00175 樾骁汽车")) + 100);
    list->hide();

    // The date buttons: the day in a bordered field with the fold arrow.
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(id);
        list->setDateArray(kDates);
        list->resize(900, 400);
        for (QToolButton* b : {list->startDateBtn(), list->endDateBtn()}) {
            // Draws the button alone, so the points below are measured from its own corner.
            const QImage shot = qvtest::renderWidget(*b);
            const int mid = b->height() / 2;
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(0, mid), qv::skinColor(QStringLiteral("kTheme_trade_borderColor"))))
                << "border, skin " << id;
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(2, 2), qv::skinColor(QStringLiteral("kTheme_trade_txt_bg"))))
                << "field, skin " << id;
            // The fold arrow at the right end, and the whole day left of it.
            EXPECT_GT(qvtest::inkContrast(shot, QRect(b->width() - 18, 4, 14, b->height() - 8)), 1.5) << "arrow, skin " << id;
            // The text with 6 points of margin must end before that strip, or the arrow would
            // cover the day.
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 6, b->width() - 18) << "the day fits, skin " << id;
        }
    }
}

TEST_F(BuybackWidgetTest, OpeningThePageAsksOnceForTheListAndTheHistory)
{
    Recorder rec, history;
    QVRopoQueryViewController page;
    page.repoSearchVc()->listModel().setSender(rec.sender());
    page.historyVc()->historyModel().setSender(history.sender());
    page.resize(1200, 800);
    // The hub hands its trade dates to a new page, then shows it: the appearance re-reads the
    // stored scope, which repeats the very query the dates just sent.
    page.setDateArray(kDates);
    page.show();
    // Lets work that waits on the appearance run, so that a second request would be seen by the
    // counts below.
    QCoreApplication::processEvents();
    EXPECT_EQ(rec.ofType(HkBuyBackListRequestMsgType).size(), 1);
    EXPECT_EQ(history.ofType(HkBuyBackStatRequestMsgType).size(), 1);
    EXPECT_EQ(history.ofType(HqHistoryQueryKlineRequestMsgType).size(), 1);

    // Picking the whole market again once the answers are in loads again; coming back to the
    // tab asks again even while an earlier query is unanswered.
    const auto stat = history.ofType(HkBuyBackStatRequestMsgType).last();
    // Empty answers to both history requests settle them, so the next pick may load again. The
    // list's request is left open on purpose.
    page.historyVc()->historyModel().pbAllRepoChartDataCallback(wrap(HkBuyBackStatResponse(), stat.id));
    const auto index = history.ofType(HqHistoryQueryKlineRequestMsgType).last();
    page.historyVc()->historyModel().pbPriceDataWithStock(wrap(HqHistoryQueryKlineResponse(), index.id));
    // The same market query for both parts, with different results: the history loads once more,
    // while the list still waits for an equal query and sends nothing.
    page.repoSearchVc()->stockItemChangedWithSearchItem(QVRepoSearchViewController::allStockEntry());
    EXPECT_EQ(history.ofType(HkBuyBackStatRequestMsgType).size(), 2) << "one load per pick";
    EXPECT_EQ(rec.ofType(HkBuyBackListRequestMsgType).size(), 1) << "the first query is still unanswered";
    // Coming back to the tab does not wait for open queries, so the list and the statistics each
    // ask once more.
    page.hide();
    page.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(rec.ofType(HkBuyBackListRequestMsgType).size(), 2);
    EXPECT_EQ(history.ofType(HkBuyBackStatRequestMsgType).size(), 3);
}

TEST_F(BuybackWidgetTest, AJumpFromTheHubIsNotUndoneByTheTabAppearing)
{
    // Registered so that the stored scope can be restored; an unknown code would fall back to the
    // market.
    QVDataCenter::shareInstance().setStock(
        std::make_shared<QVStockModel>(QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("00005"), QStringLiteral("Bank"),
                                                                               QStringLiteral("10000"))),
        QStringLiteral("00005"));
    Recorder rec;
    QVRopoQueryViewController page;
    page.repoSearchVc()->listModel().setSender(rec.sender());
    page.setDateArray(kDates);
    // Stores 00005 as the account's scope, the one the appearance would bring back over the jump.
    page.repoSearchVc()->stockItemChangedWithSearchItem(std::make_shared<QVStockModel>(
        QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("00005"), QStringLiteral("Bank"), QStringLiteral("10000"))));
    // Drops the requests made so far, leaving what the appearance and the jump send.
    rec.sent.clear();

    // The hub selects the tab (the page appears), then hands over the jump.
    page.resize(1200, 800);
    page.show();
    const QVStockItem tech = QVStockItem::itemWithCode(QStringLiteral("00700"), QStringLiteral("Tech"), QStringLiteral("10000"));
    // Comes before the event loop runs, so the appearance's reading of the stored scope is still
    // to come and must give way to the jump.
    page.selectRepoSearchModuleWithStockItem(tech, day("2023/01/01"), day("2024/01/01"));
    QCoreApplication::processEvents();
    const QList<Sent> asked = rec.ofType(HkBuyBackListRequestMsgType);
    ASSERT_EQ(asked.size(), 1) << "only the jump's company is asked";
    EXPECT_EQ(asked.last().as<HkBuyBackListRequest>().sharecode(), "00700");
    EXPECT_EQ(page.repoSearchVc()->stockItem().securityCode(), QStringLiteral("00700"));
    EXPECT_EQ(page.repoSearchVc()->startDate(), day("2023/01/01"));
    // The flag covers a single appearance; left set, it would keep the stored scope from being
    // read the next time.
    EXPECT_FALSE(page.repoSearchVc()->isJumpIn());

    // The next appearance reads the stored scope again.
    page.hide();
    page.show();
    QCoreApplication::processEvents();
    // The jump showed 00700 without replacing the stored scope, so 00005 returns.
    EXPECT_EQ(page.repoSearchVc()->stockItem().securityCode(), QStringLiteral("00005"));
}

TEST_F(BuybackSearchList, ColumnTitlesReadWholeInBothTables)
{
    list->setDateArray(kDates);
    // Scope 0 checks the ten market columns, then picking a company swaps in the eight of scope 1.
    for (int scope : {0, 1}) {
        if (scope == 1)
            list->stockItemChangedWithSearchItem(stockEntry("00700", "Tech"));
        for (const auto& c : *list->columnModels()) {
            SCOPED_TRACE(c->identifier().toStdString());
            // The title in the header's font, its insets and the sort arrow beside it.
            const double title = QFontMetricsF(c->headerCell()->font()).horizontalAdvance(c->title()) + 16 + 7;
            EXPECT_GE(c->currentWidth(), title);
            EXPECT_GE(c->currentWidth(), 66);
        }
    }
    // Titles that fit keep the table's widths.
    EXPECT_DOUBLE_EQ((*list->columnModels())[0]->currentWidth(), 100);
}

// A large buyback amount or count reads in the column's one font: the number columns widen to
// their widest value as rows come (a page appended as well), where a narrow column drew the big
// figure alone a font step smaller; a long (English) name widens the name column, which cut it
// at the width set for Chinese names. A column the user sized keeps its width.
TEST_F(BuybackSearchList, LargeAmountsWidenTheirColumnToOneFont)
{
    list->setDateArray(kDates);
    auto answer = listAnswer({"2024-05-20", "2024-05-17"});
    // Just the second row gets large values, so the first keeps ordinary ones to compare with.
    answer.mutable_hkbuyback(1)->set_buybackamount("98765432109876.5");
    answer.mutable_hkbuyback(1)->set_buybacknum("12345678901234");
    answer.mutable_hkbuyback(1)->set_sharename("JINXUAN FOODS HOLDINGS");
    list->listModel().pbRequstDataListCallback(wrap(answer, rec.ofType(HkBuyBackListRequestMsgType).last().id));
    ASSERT_EQ(list->tableView()->numberOfRows(), 2);
    // Returns the column by reference, so that its width can be set below. An unknown identifier
    // is reported as a failure and the first column stands in to keep the test going.
    auto columnOf = [&](const char* id) -> QVGridColumn& {
        for (const auto& c : *list->columnModels())
            if (c->identifier() == QLatin1String(id))
                return *c;
        ADD_FAILURE() << id;
        return *list->columnModels()->front();
    };
    for (const char* id : {"buyBackAmount", "buyBackNum", "shareName"}) {
        SCOPED_TRACE(id);
        QVGridColumn& c = columnOf(id);
        QStringList values;
        // Measures the text the cells show, with separators and units, not the raw figures of the
        // answer.
        for (qint64 row = 0; row < 2; ++row)
            values << QVRepoSearchRules::cellText(list->listModel().dataArray().at(row), c.identifier());
        // Proves the figures do their job: a second value no longer than the first would not test
        // the widening.
        ASSERT_GT(values.last().size(), values.first().size());
        if (c.identifier() == u"shareName")
            ASSERT_GT(qv::textColumnWidth(c, values), 150) << "a name wider than the column opens";
        // Half a point of tolerance allows for a column width rounded to a whole number.
        EXPECT_GE(c.currentWidth() + 0.5, qv::textColumnWidth(c, values)) << values.last().toStdString();
    }

    // A column the user narrowed is left as it is by the next page.
    QVGridColumn& amount = columnOf("buyBackAmount");
    // Stands for a user dragging the column edge. It has to follow the first page, whose rows have
    // already set a fitted width.
    amount.setCurrentWidth(90);
    list->loadMoreData();
    auto next = listAnswer({"2024-05-16"});
    // Longer than the amount before, so a column still fitted to its values would have to widen
    // again.
    next.mutable_hkbuyback(0)->set_buybackamount("987654321098765432.1");
    // (A name wider than the column opens for names widens it that far only.)
    next.mutable_hkbuyback(0)->set_sharename("JINXUAN FOODS INTERNATIONAL HOLDINGS GROUP LIMITED");
    list->listModel().pbRequstDataListCallback(wrap(next, rec.sent.last().id));
    EXPECT_EQ(amount.currentWidth(), 90);
    EXPECT_EQ(list->tableView()->numberOfRows(), 3);
    // Fitting the name column stops at this limit, so one very long name cannot push the other
    // columns out of view.
    EXPECT_EQ(columnOf("shareName").currentWidth(), QVRepoSearchViewController::kNameFitMost);
}
