// The holdings page of the by-participant tab as the tab drives it: nothing asked before a day,
// the delegate told of the selected security and of the participant and day, the header sort and
// the scroll to the end asking the server, the calendar's alert, a participant chosen in the
// search box, the stored column layout, the clicks' notifications, both skins, and the page
// against the local back end within the request budget.
#include "analysis/ccass/QVParticipantSearchViewController.h"
#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "analysis/model/ccass/QVCountingRankingRules.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "proto/ccass.pb.h"
#include "tests/analysis/ccass/CcassTestSupport.h"
#include "tests/data/MemberBackendFixture.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QApplication>
#include <QJsonArray>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// A request as the page sent it. The message is a copy, and the id is kept because an answer has
// to be posted under it.
struct HoldingsPageRequest {
    QString id;
    BrokerShareholdingPageRequest request;
};

// The tab's side of the page.
struct HoldingsTabRecord : public QVParticipantSearchViewControllerDelegate {
    QStringList selectedCodes; // "" for an absent security
    // One pair of participant code and day for each report, so the size also shows that a change
    // was reported once and not twice.
    QList<std::pair<QString, QDate>> infos;
    void participantVcSelectStock(const std::shared_ptr<QVStockModel>& stock) override
    {
        // An absent security is recorded as an empty text and not left out, so a call with none
        // differs from no call at all.
        selectedCodes << (stock ? stock->securityCode() : QString());
    }
    void participantInfoChangedQuedate(const QVParticipantModel& p, const QDate& d) override
    {
        infos.append({p.participantCode(), d});
    }
};

// Builds one row of an answer. Code, name, count and stake vary between the tests; the rest is
// fixed. The trade date of 14 June 2024 is the one the click on the stake column is expected to
// pass on.
ShareholdingData holdingsPageRow(const char* code, const char* name, const char* count, const char* stake)
{
    ShareholdingData d;
    d.set_sharecode(code);
    d.set_sharename(name);
    d.set_holdingcount(count);
    d.set_change("1000");
    d.set_holdingpercent("2.5");
    d.set_stake(stake);
    d.set_marketvalue("1000000");
    d.set_priceavg("12.3");
    d.set_tradedate("2024-06-14");
    return d;
}

// Drives the page without a server: requests land in sent, alerts in alerts and the reports to the
// tab in tab. A test makes the page ask, then answers the newest request with answerRows.
class ParticipantSearchPage : public ::testing::Test {
protected:
    std::unique_ptr<QVParticipantSearchViewController> page;
    QList<HoldingsPageRequest> sent;
    QStringList alerts;
    HoldingsTabRecord tab;

    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000171"); });
        // The page reads its column layout when it is built, so a stored one has to be gone before
        // makePage runs.
        QVPreferenceManager::removePreferenceValueByKey(QString::fromLatin1(QVParticipantSearchModel::kColumnsKey));
        QVClientConfig::shareClientConfig().setLocalizedType(0);
        // After the reset the security master knows just the two securities added below. Row 2 of
        // the answers, 88888, is missing from it on purpose.
        QVDataCenter::resetForTesting();
        ccasstest::addStock(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"));
        ccasstest::addStock(QStringLiteral("00005.HK"), QStringLiteral("澄湾控股"));
        makePage();
    }
    void TearDown() override
    {
        // The page is declared before sent, alerts and tab, so left to itself it would be
        // destroyed after them, while its sender, its alert runner and its delegate still refer to
        // them. It also goes before the stored layout is removed, so nothing it saves late can
        // remain.
        page.reset();
        QVPreferenceManager::removePreferenceValueByKey(QString::fromLatin1(QVParticipantSearchModel::kColumnsKey));
    }
    // Can be called again within a test to build a page from a layout or language set meanwhile.
    // What was recorded in sent and tab stays.
    void makePage()
    {
        page = std::make_unique<QVParticipantSearchViewController>();
        // The cast to a reference throws if the page sends a message of another type, so a wrong
        // request cannot pass unnoticed.
        page->model()->setSender([this](quint32, const google::protobuf::Message& m, const QString& id) {
            sent.append({id, dynamic_cast<const BrokerShareholdingPageRequest&>(m)});
        });
        page->setDelegate(&tab);
        page->setAlertRunner([this](const QString& message) { alerts << message; });
        // A fixed today keeps the limits of the calendar the same whenever the tests run.
        page->setTodayProvider([] { return QDate(2024, 6, 15); });
        page->resize(1000, 500);
    }
    // Answers the newest request, so at least one must have been sent. The total may be larger
    // than the three rows: 250 tells the page that more pages exist.
    void answerRows(int total = 3)
    {
        BrokerShareholdingPageResponse a;
        *a.add_shareholding() = holdingsPageRow("00700", "腾讯控股", "5000", "0.5");
        *a.add_shareholding() = holdingsPageRow("00005", "澄湾控股", "9000", "0.2");
        *a.add_shareholding() = holdingsPageRow("88888", "", "100", "-0.1");
        a.set_totalcount(total);
        // Posted under the id of the last request, so the answer belongs to that one and not to an
        // earlier request.
        ccasstest::post(BrokerShareholdingPageRequestMsgType, a, sent.last().id);
    }
    // The place of a column in the present layout, looked up afresh because a stored layout can
    // reorder or leave out columns. Gives -1 for a column that is not there.
    qint64 columnOf(const char* id) const
    {
        for (size_t i = 0; i < page->columnModels()->size(); ++i)
            if ((*page->columnModels())[i]->identifier() == QString::fromLatin1(id))
                return qint64(i);
        return -1;
    }
};

} // namespace

TEST_F(ParticipantSearchPage, NumericColumnsOpenWideEnoughForTheirLargestFigures)
{
    page->setSearchDateWithDateString(QStringLiteral("2024/06/14"));
    // These rows hold short figures such as 5000, so the widths checked below cannot come from
    // fitting the rows.
    answerRows();
    // The codes and the dates too: a figure that does not fit is drawn in a smaller font.
    const std::pair<const char*, const char*> widest[] = {{"holdingCount", "99,999,999,999"},
                                                          {"change", "-9,999,999,999"},
                                                          {"marketValue", "999,999,999,999.99"},
                                                          {"shareCode", "00000"},
                                                          {"tradeDate", "2026/12/31"}};
    for (const auto& [id, figure] : widest) {
        const qint64 c = columnOf(id);
        // Stops before the cast to size_t below, which would turn -1 into a huge index.
        ASSERT_GE(c, 0) << id;
        const QVGridColumn& column = *(*page->columnModels())[size_t(c)];
        // Half a point of slack allows for rounding of the width.
        EXPECT_GE(column.currentWidth() + 0.5, qv::numberColumnWidth(column, {QString::fromLatin1(figure)})) << id;
    }
}

// A name longer than the column opened for Chinese names (an English one) widens it, up to 260
// points, as the rows come; a column the user sized keeps its width.
TEST_F(ParticipantSearchPage, ALongNameWidensTheNameColumnUpToItsMaximum)
{
    page->setSearchDateWithDateString(QStringLiteral("2024/06/14"));
    const qint64 c = columnOf("shareName");
    ASSERT_GE(c, 0);
    QVGridColumn& name = *(*page->columnModels())[size_t(c)];
    const double opened = name.currentWidth();
    // Answers the newest request with one fixed row and one row with the given name. A request has
    // to be open, which is why a header sort comes before each further call. The check on the row
    // count ends just this lambda when it fails, not the test.
    const auto answer = [&](const char* shown) {
        BrokerShareholdingPageResponse a;
        *a.add_shareholding() = holdingsPageRow("00700", "腾讯控股", "5000", "0.5");
        *a.add_shareholding() = holdingsPageRow("01177", shown, "9000", "0.2");
        a.set_totalcount(2);
        ccasstest::post(BrokerShareholdingPageRequestMsgType, a, sent.last().id);
        ASSERT_EQ(page->tableGrid()->numberOfRows(), 2);
    };
    answer("腾讯控股");
    EXPECT_EQ(name.currentWidth(), opened) << "Chinese names fit as opened";

    const QString english = QStringLiteral("CENZHEN PHARMACEUTICAL");
    const double fit = qv::textColumnWidth(name, {english});
    // The name has to need a width strictly between the opened one and 260; otherwise the test
    // could not tell growing to fit from staying put or from stopping at the maximum.
    ASSERT_GT(fit, opened);
    ASSERT_LT(fit, 260);
    // Sorting asks the server again, which gives the next answer a request to belong to.
    page->tableGrid()->sortedTableGridForColumn(columnOf("holdingCount"));
    answer("CENZHEN PHARMACEUTICAL");
    EXPECT_GE(name.currentWidth() + 0.5, fit);

    // A longer name still, on the next answer: 260 points, no further.
    page->tableGrid()->sortedTableGridForColumn(columnOf("holdingCount"));
    answer("CENZHEN PHARMACEUTICAL INTERNATIONAL HOLDINGS GROUP");
    EXPECT_EQ(name.currentWidth(), 260);

    // Stands for the user dragging the column's edge. The next answer again brings a Latin name,
    // and the width must stay at exactly 100.
    name.setCurrentWidth(100);
    page->tableGrid()->sortedTableGridForColumn(columnOf("holdingCount"));
    answer("CENZHEN PHARMA");
    EXPECT_EQ(name.currentWidth(), 100) << "a width the user set stays";
}

TEST_F(ParticipantSearchPage, EveryTitleIsWholeBesideTheSortArrow)
{
    // 变动比例 and 变动均价 start narrower than their titles with the arrow beside them.
    page->setSearchDateWithDateString(QStringLiteral("2024/06/14"));
    answerRows();
    for (const auto& column : *page->columnModels()) {
        SCOPED_TRACE(column->identifier().toStdString());
        const QVTableGridHeaderCell* header = column->headerCell();
        ASSERT_TRUE(header);
        // The header cell's own font, its insets of 8 points, the arrow's 7 and the rule.
        const double need = QFontMetricsF(header->font()).horizontalAdvance(column->title()) + 16 + 7 + 2;
        // The title needs its own width plus 25 points. A title 48 wide needs 73, and with the
        // slack for rounding a column of 72.5 still passes.
        EXPECT_GE(column->currentWidth() + 0.5, need) << column->title().toStdString();
    }
}

TEST_F(ParticipantSearchPage, BeforeADayNothingIsAskedAndTheCalendarOpensOnToday)
{
    page->show();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(tab.infos.isEmpty());
    EXPECT_TRUE(page->dateBtn()->title().isEmpty());
    EXPECT_EQ(page->searchVc()->searchTextField()->text(),
              QStringLiteral("C00019 ") + QVLocalizedString("数仓_汇丰银行")) << "the default participant's label";
    EXPECT_EQ(page->dateLabel()->text(), QVLocalizedString("持股日期"));
    // No day has been searched yet, so the calendar falls back on the today provider, 15 June
    // 2024.
    page->datePickerBtnClick();
    ASSERT_TRUE(page->calendarWindow());
    EXPECT_TRUE(page->calendarWindow()->isVisible());
    EXPECT_EQ(page->calendar()->selectedDate(), QDate(2024, 6, 15));
    EXPECT_EQ(page->calendarWindow()->size(), QSize(250, 256));
    // Half of the difference in width is taken off the left edge: under a button 100 wide, a
    // calendar of 250 starts 75 points to its left.
    const QPoint underButton = page->dateBtn()->mapToGlobal(QPoint(0, page->dateBtn()->height()));
    EXPECT_EQ(page->calendarWindow()->pos(),
              QPoint(underButton.x() - (250 - page->dateBtn()->width()) / 2, underButton.y()))
        << "hung from the button's lower edge, centred on it";
    page->timerEvent();
    EXPECT_TRUE(sent.isEmpty()) << "the tick has no day to ask with either";
}

TEST_F(ParticipantSearchPage, TheTabHearsOfTheDayTheParticipantAndTheSelectedSecurity)
{
    page->show();
    // The page takes the day with slashes, while the requests carry it with dashes. Setting it
    // leads to one request and one report to the tab.
    page->setSearchDateWithDateString(QStringLiteral("2024/06/14"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(page->dateBtn()->title(), u"2024/06/14");
    ASSERT_EQ(tab.infos.size(), 1);
    EXPECT_EQ(tab.infos.last(), (std::pair{QStringLiteral("C00019"), QDate(2024, 6, 14)}));

    // The load itself selects the first row and reports it. The row holds 00700, and the security
    // is found in the master as 00700.HK.
    answerRows(3);
    EXPECT_EQ(page->tableGrid()->numberOfRows(), 3);
    EXPECT_EQ(tab.selectedCodes, QStringList{"00700.HK"}) << "the selected row's security after the load";
    // The label's text carries markup, so the number is looked for between two tags; a bare 3
    // could also match a digit inside a tag.
    EXPECT_TRUE(page->countLabel()->text().contains(u">3<"));
    page->tableGrid()->setSelectedRowIndexes({1});
    EXPECT_EQ(tab.selectedCodes.last(), u"00005.HK");
    // Row 2 is 88888. The tab still gets a call, so it can tell that the selection no longer has a
    // known security.
    page->tableGrid()->setSelectedRowIndexes({2});
    EXPECT_EQ(tab.selectedCodes.last(), QString()) << "a security the master lacks is passed as absent";
    EXPECT_EQ(page->selectRow(), 2);
    // A right press selects its row, nothing more.
    QVTableGrid* grid = page->tableGrid();
    const QPointF onFirst = grid->frameOfCellAtColumn(columnOf("change"), 0).center();
    // The event is built by hand and given straight to the handler, so what follows comes from the
    // handler and not from the grid's own mouse handling. The selection was on row 2, so row 0
    // afterwards is the result of this press.
    QMouseEvent right(QEvent::MouseButtonPress, onFirst, grid->mapToGlobal(onFirst), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    page->tableGridDidRightMouseDown(grid, &right);
    EXPECT_EQ(grid->selectedRowIndexes(), qv::IndexSet{0});
    EXPECT_EQ(tab.selectedCodes.last(), u"00700.HK");

    // The tab hands over a participant chosen elsewhere.
    page->selectParticipant(QVParticipantModel::participantWithCode("B01021", "砚池证券有限公司", ""), QDate(2024, 6, 3));
    // The participant and the day change together and cost one request, not one each.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last().request.brokercode(), "B01021");
    EXPECT_EQ(sent.last().request.date(), "2024-06-03");
    // The short name is empty here, so the label takes the full name after the code.
    EXPECT_EQ(page->searchVc()->searchTextField()->text(), u"B01021 砚池证券有限公司");
    EXPECT_EQ(page->dateBtn()->title(), u"2024/06/03");
    EXPECT_EQ(tab.infos.last(), (std::pair{QStringLiteral("B01021"), QDate(2024, 6, 3)}));
    // The former participant's rows are gone before the new answer comes, so they are never shown
    // under the new label.
    EXPECT_EQ(page->tableGrid()->numberOfRows(), 0);
}

TEST_F(ParticipantSearchPage, HeaderSortAndScrollingToTheEndAskTheServer)
{
    page->show();
    page->setSearchDateWithDateString(QStringLiteral("2024/06/14"));
    // Three rows out of 250 leave more to load, which the scrolling below depends on.
    answerRows(250);
    page->tableGrid()->setSelectedRowIndexes({1});

    page->tableGrid()->sortedTableGridForColumn(columnOf("holdingCount"));
    // The sort is a new question to the server and starts again at page 0.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last().request.sortfield(), "holdingCount");
    EXPECT_EQ(sent.last().request.pageno(), 0);
    EXPECT_TRUE(sent.last().request.isdesc()) << "the first click keeps the descriptor's flag: descending";
    answerRows(250);
    // The answer lists 00700 first, so this order is made on the page's side after the rows
    // arrive: 9000, 5000, 100.
    EXPECT_EQ(page->model()->dataArr().first().code(), u"00005") << "9000 shares first";
    // The index is kept, not the security: row 1 was 00005 before the sort and is 00700 after it.
    EXPECT_EQ(page->tableGrid()->selectedRowIndexes(), qv::IndexSet{1}) << "the same row index stays selected";

    // The grid's visible bottom at the end of the content: the next page.
    QScrollBar* bar = page->tableGrid()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // The bar is already at its end; the handler is called directly so that the test does not
    // depend on when the grid reports the end of a scroll.
    page->gridTableScrollViewScrollDidEnd(page->tableGrid(), page->tableGrid());
    ASSERT_EQ(sent.size(), 3);
    // The next page must carry the same sort field as page 0, or the pages would not join into one
    // list.
    EXPECT_EQ(sent.last().request.pageno(), 1);
    EXPECT_EQ(sent.last().request.sortfield(), "holdingCount");

    // The history pane folds: the grid grows and may need the next page.
    page->judgeNeedLoadMoreData();
    // Nothing was scrolled in between. The bar still stands at its end, and the check by itself
    // moves the request on from page 1 to page 2.
    EXPECT_EQ(sent.last().request.pageno(), 2);
}

TEST_F(ParticipantSearchPage, CalendarRefusesEarlyDaysWithAnAlertAndIgnoresFutureOnes)
{
    page->show();
    page->setSearchDateWithDateString(QStringLiteral("2024/06/14"));
    answerRows();
    page->datePickerBtnClick();
    EXPECT_EQ(page->calendar()->selectedDate(), QDate(2024, 6, 14));
    // With today at 15 June 2024 the earliest day is 1 June 2023: the limit falls on the first of
    // the month, not on 15 June. So 31 May is refused here, and 1 June is accepted further down.
    page->pickDate(QDate(2023, 5, 31));
    EXPECT_EQ(alerts, QStringList{QVLocalizedString("仅支持查询最近12个月的数据。")});
    // The day after today. It sends nothing and does not close the calendar.
    page->pickDate(QDate(2024, 6, 16));
    EXPECT_TRUE(page->calendarWindow()->isVisible()) << "the calendar stays open";
    EXPECT_EQ(sent.size(), 1);

    page->pickDate(QDate(2023, 6, 1));
    // An accepted day closes the calendar, unlike the two refused ones.
    EXPECT_FALSE(page->calendarWindow()->isVisible());
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last().request.date(), "2023-06-01");
    EXPECT_EQ(page->dateBtn()->title(), u"2023/06/01");
    EXPECT_EQ(tab.infos.last().second, QDate(2023, 6, 1));
    EXPECT_EQ(page->tableGrid()->numberOfRows(), 0);
}

TEST_F(ParticipantSearchPage, AParticipantChosenInTheSearchBoxAndTheLabelComingBack)
{
    // Empties the shared directory. The participant below is handed over as a finished model, so
    // no search is needed.
    QVCountingQueryParticipantHandle::resetForTesting();
    page->show();
    // The window active first: its focus settles before the field's text is looked at.
    QApplication::setActiveWindow(page.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    page->setSearchDateWithDateString(QStringLiteral("2024/06/14"));
    // The page answers with a rectangle in screen coordinates: the list hangs from the lower left
    // corner of the search background.
    const std::optional<QRect> frame = page->frameForSearchView(page->searchVc());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), QSize(250, 225));
    EXPECT_EQ(frame->topLeft(), page->searchBgView()->mapToGlobal(QPoint(0, page->searchBgView()->height())));

    // This is what the box reports for Return without a hit. The page must not take it as a change
    // of participant.
    page->searchViewSelectParticipant(page->searchVc(), std::nullopt);
    EXPECT_EQ(sent.size(), 1) << "nothing chosen: nothing changes";
    // Called as the box would call it. The day stays the same and the new participant alone leads
    // to a second request.
    page->searchViewSelectParticipant(page->searchVc(),
                                      QVParticipantModel::participantWithCode("B01146", "岫云证券有限公司", "岫云证券"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last().request.brokercode(), "B01146");
    EXPECT_EQ(page->searchVc()->searchTextField()->text(), u"B01146 岫云证券");

    // An unfinished search text does not stay once the field is left.
    page->searchVc()->searchTextField()->setText(QStringLiteral("b0"));
    // The text may come back after this call returns, so it is waited for instead of read at once.
    page->searchViewResignFirstResponse(page->searchVc());
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->searchVc()->searchTextField()->text() == u"B01146 岫云证券"; }, qvtest::deadlineMs(5000)))
        << page->searchVc()->searchTextField()->text().toStdString();
}

TEST_F(ParticipantSearchPage, ClicksOnCodeAndChangeRatioPostTheJumps)
{
    page->show();
    page->setSearchDateWithDateString(QStringLiteral("2024/06/14"));
    answerRows();
    QList<QVNotification> posted;
    // Declared after posted, so it is destroyed first; the callbacks registered for it write into
    // posted.
    QObject observer;
    for (const QString& name : {qv::ccass::kNotifyStockTransferSelectItem, QStringLiteral("KQVNotifyShowHistoryWindow")})
        QVNotificationCenter::defaultCenter().addObserver(&observer, name,
                                                          [&](const QVNotification& n) { posted.append(n); });
    // Checked first, while the record is still empty, so a notification from any earlier step
    // would show up here as well.
    page->clickCell(columnOf("holdingCount"), 0);
    EXPECT_TRUE(posted.isEmpty()) << "other columns do nothing";
    page->clickCell(columnOf("shareCode"), 0);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.last().name, qv::ccass::kNotifyStockTransferSelectItem);
    // The day before the 14 June being shown. That is a Friday, so the example covers two
    // neighbouring weekdays and no weekend.
    EXPECT_EQ(posted.last().userInfo.value("secondDate").toDate(), QDate(2024, 6, 13));
    page->clickCell(columnOf("stake"), 1);
    ASSERT_EQ(posted.size(), 2);
    // The stake column passes the trade date as text with dashes, while the code column's
    // secondDate is read as a date.
    EXPECT_EQ(posted.last().userInfo.value("currentDate").toString(), u"2024-06-14");
    EXPECT_EQ(posted.last().userInfo.value("item").value<QVStockItem>().securityCode(), u"00005.HK");
    page->clickCell(columnOf("shareName"), 2);
    // Row 2 is 88888. A click here would otherwise post a jump without a security, as row 1 shows
    // that this column does post.
    page->clickCell(columnOf("stake"), 2);
    EXPECT_EQ(posted.size(), 2) << "a security the master lacks: clicks do nothing";
}

TEST_F(ParticipantSearchPage, AStoredLayoutShowsExactlyItsColumnsAndMovesAreSaved)
{
    // Three of the nine columns in an order of their own. The layout is stored before makePage
    // because the page reads it while being built.
    QVPreferenceManager::setPreferenceValue(
        QVParticipantSearchModel::layoutToStore({{"stake", {}, 90, {}, 5}, {"shareCode", {}, 70, {}, 0}, {"tradeDate", {}, 120, {}, 8}}),
        QString::fromLatin1(QVParticipantSearchModel::kColumnsKey));
    makePage();
    ASSERT_EQ(page->columnModels()->size(), 3u);
    EXPECT_EQ((*page->columnModels())[0]->identifier(), u"stake");
    EXPECT_EQ((*page->columnModels())[1]->identifier(), u"shareCode");
    EXPECT_EQ((*page->columnModels())[2]->currentWidth(), 120);
    // Position 2 now means the third stored column. The title has to follow the layout and not the
    // default order.
    EXPECT_EQ(page->tableGridHeaderStringForColumn(page->tableGrid(), 2), QVLocalizedString("交易日期"));

    (*page->columnModels())[2]->setCurrentWidth(150);
    // The grid's report of a resize, called by hand after the width was changed. The layout is
    // then read back from the preferences, so the check covers saving and parsing together.
    page->tableGridResizeColumnWithIndex(page->tableGrid(), 2);
    const auto stored = QVParticipantSearchModel::columnsFromStored(
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVParticipantSearchModel::kColumnsKey)), 9);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 3);
    EXPECT_EQ(stored->at(2).width, 150);

    // A map with an empty list in place of a proper layout. The page must fall back to the nine
    // default columns and not open without any.
    QVPreferenceManager::setPreferenceValue(QVariantMap{{"QVMarketTableColumnsInfoKey", QVariantList()}},
                                            QString::fromLatin1(QVParticipantSearchModel::kColumnsKey));
    makePage();
    EXPECT_EQ(page->columnModels()->size(), 9u) << "a layout of the wrong shape leaves the default columns";
}

TEST_F(ParticipantSearchPage, BothSkinsPaintThePageGridAndLinks)
{
    page->resize(1300, 500); // wider than the columns, which open wide enough for their figures
    page->setSearchDateWithDateString(QStringLiteral("2024/06/14"));
    answerRows();
    // The same loaded page is used for both skins, so the second pass also shows that its colours
    // follow a switch made after the rows arrived.
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        page->show();
        const QImage shot = qvtest::saveShot(*page, QStringLiteral("ccass-participant-holdings-%1.png").arg(skin));
        QVTableGrid* grid = page->tableGrid();
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(4, page->height() - 4), qv::skinColor(QStringLiteral("kTheme_kmain_bg"))))
            << "page background, skin " << skin;
        // The point is 6 from the column's left edge and 4 from the top, clear of the title's
        // letters, so it meets the header's background.
        const QRectF titles = grid->headerRectOfColumn(2);
        EXPECT_TRUE(qvtest::colorAt(shot, grid->mapTo(page.get(), QPoint(int(titles.left()) + 6, 4)),
                                    qv::skinColor(QStringLiteral("kTheme_kmain_bg2"))))
            << "grid titles, skin " << skin;
        const QRectF lastTitle = grid->headerRectOfColumn(qint64(page->columnModels()->size()) - 1);
        // Guards the sample below, 6 points past the last column: without free room there it would
        // fall outside the grid.
        ASSERT_LT(lastTitle.right() + 10, grid->width()) << "the titles' row goes on after the last column";
        EXPECT_TRUE(qvtest::colorAt(shot, grid->mapTo(page.get(), QPoint(int(lastTitle.right()) + 6, 6)),
                                    qv::skinColor(QStringLiteral("kTheme_kmain_bg2"))))
            << "after the last title, skin " << skin;
        // One label holds two colours, so its whole area is searched for each of them.
        const QRect count = page->countLabel()->geometry();
        EXPECT_TRUE(qvtest::hasColor(shot, count, qv::skinColor(QStringLiteral("kTheme_t_main")), 40))
            << "the count's words in the main text colour, skin " << skin;
        EXPECT_TRUE(qvtest::hasColor(shot, count, qv::skinColor(QStringLiteral("kTheme_t_focus")), 40))
            << "its number in the focus colour, skin " << skin;
        const QRect firstCode = grid->frameOfCellAtColumn(columnOf("shareCode"), 0).toRect();
        const QRect inPage(grid->mapTo(page.get(), firstCode.topLeft()), firstCode.size());
        EXPECT_TRUE(qvtest::hasColor(shot, inPage, qv::skinColor(QStringLiteral("kTheme_t_link")), 40))
            << "a code with a name shows in the link colour, skin " << skin;
        // Row 2 has an empty name, and its code must not look like something that can be clicked.
        const QRect noName = grid->frameOfCellAtColumn(columnOf("shareCode"), 2).toRect();
        const QRect noNameInPage(grid->mapTo(page.get(), noName.topLeft()), noName.size());
        EXPECT_FALSE(qvtest::hasColor(shot, noNameInPage, qv::skinColor(QStringLiteral("kTheme_t_link")), 20))
            << "a row without a name is not a link, skin " << skin;
        page->hide();
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

namespace {

// The back end's clock is set to this moment. The test asks for 15 December, the day before, so
// the result does not depend on the real date.
const QDateTime kPageNow(QDate(2026, 12, 16), QTime(14, 0), QTimeZone("Asia/Hong_Kong"));

// Runs the page against the local back end with a fixed clock. After each test it also checks that
// no message went unhandled and that the requests stayed within the budget.
class ParticipantSearchPageLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        // The back end is started here and not by the base SetUp, because it needs the clock
        // argument. A failure ends SetUp at this point, before anything tries to connect.
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), kPageNow.toString(Qt::ISODate)}))
            << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000172"); });
        QVPreferenceManager::removePreferenceValueByKey(QString::fromLatin1(QVParticipantSearchModel::kColumnsKey));
        // Comes last, once the back end runs and the account and the preferences are in place.
        connectSockets();
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp failed, so the back end is asked for its records only if
        // it did start.
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        }
        membertest::BackendFixture::TearDown();
    }
};

} // namespace

TEST_F(ParticipantSearchPageLive, TheDefaultCustodiansHoldingsFillTheGridAndTicksAskNoMore)
{
    QVParticipantSearchViewController live;
    HoldingsTabRecord liveTab;
    live.setDelegate(&liveTab);
    live.resize(1000, 500);
    live.show();
    live.setSearchDateWithDateString(QStringLiteral("2026/12/15"));
    // The rows come over a real socket, so the test waits for them. The checks below need a
    // finished answer, above all the count, which is read through an optional.
    ASSERT_TRUE(membertest::waitFor([&] { return live.tableGrid()->numberOfRows() > 0; }));
    EXPECT_TRUE(live.searchVc()->searchTextField()->text().startsWith(u"C00019 "))
        << "showing the page does not focus the field and empty the label";
    EXPECT_FALSE(liveTab.selectedCodes.isEmpty());
    EXPECT_TRUE(live.countLabel()->text().contains(QString::number(*live.model()->shownCount())));
    // Counted after the rows are there, so the requests of the load itself are part of the
    // baseline and any later one would come from the ticks.
    const int asked = qvtest::requestsSinceStart(backend, BrokerShareholdingPageRequestMsgType);
    for (int i = 0; i < 4; ++i)
        live.timerEvent();
    EXPECT_EQ(qvtest::requestsSinceStart(backend, BrokerShareholdingPageRequestMsgType), asked)
        << "ticks ask only while the grid is empty";
    qvtest::saveShot(live, QStringLiteral("ccass-participant-holdings-live.png"));
}

TEST_F(ParticipantSearchPage, TheCaptionDateAndCountAreWholeInEveryLanguage)
{
    // Puts the language back when the test ends, also when an ASSERT leaves it early. The language
    // is shared by the program, and the other tests compare texts in Simplified Chinese.
    struct Restore {
        ~Restore() { QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese); }
    } restore;
    for (int language : {int(QVLocalizer::SimplifiedChinese), int(QVLocalizer::TraditionalChinese), int(QVLocalizer::English)}) {
        SCOPED_TRACE(language);
        // Set before makePage, so the page builds its captions in this language.
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        makePage();
        page->show();
        page->setSearchDateWithDateString(QStringLiteral("2024/06/14"));
        // Five digits make the count label long, which puts the row of caption, date and count
        // under some pressure for room.
        answerRows(12345);
        QVLabel* caption = page->dateLabel();
        EXPECT_EQ(caption->text(), QVLocalizedString("持股日期"));
        // The width is measured with the caption's own font, so a cut-off translation fails in
        // whichever language it occurs.
        EXPECT_GE(caption->width(), QFontMetrics(caption->font()).horizontalAdvance(caption->text()))
            << caption->text().toStdString();
        EXPECT_FALSE(caption->geometry().intersects(page->dateBtn()->geometry()));
        EXPECT_FALSE(page->dateBtn()->geometry().intersects(page->countLabel()->geometry()));
        EXPECT_GE(page->countLabel()->width(), page->countLabel()->sizeHint().width());
    }
}
