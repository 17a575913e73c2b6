// The by-stock CCASS tab: how it follows the hub's dates until a security is chosen, which ticks
// refresh what, the trend area's fold, the holders grid's header sort and clicks, both skins, and
// the whole tab against the local back end within the request budgets.
#include "analysis/ccass/QVStockQueryViewController.h"
#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "core/base/QVNotificationCenter.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGridHeaderCell.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One outgoing request, reduced to what the tests compare. Requests of different message types
// share this shape; a summary request asks for one day, which goes into end while start stays
// empty.
struct Sent {
    quint32 type;
    std::string code;
    std::string start;
    std::string end;
};

// Runs the tab with the three senders replaced, so that each request lands in one list and nothing
// needs a connection. No answer ever arrives by itself: a test that needs rows applies a response
// to the model directly. The tab is a member and therefore built before SetUp, which prepares the
// state it meets from viewDidLoad on.
class StockQueryTab : public ::testing::Test {
protected:
    QVStockQueryViewController tab;
    QList<Sent> sent;

    void SetUp() override
    {
        // The fold state and the column layout are stored per account, so the account is pinned
        // and both entries are cleared; otherwise a test would start with what an earlier run
        // left.
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000149"); });
        QVPreferenceManager::removePreferenceValueByKey(
            QString::fromLatin1(QVStockQueryHistoricalTrendChartModel::kExpandStatusKey));
        QVPreferenceManager::removePreferenceValueByKey(QString::fromLatin1(QVStockQuerySearchModel::kColumnsKey));
        // The cast to a reference throws std::bad_cast for any other message, so a wrong request
        // from the holders list fails the test instead of being recorded with blank fields.
        tab.stockSearchVc()->model()->setSender([this](quint32 type, const google::protobuf::Message& m, const QString&) {
            const auto& r = dynamic_cast<const ShareBrokerListRequest&>(m);
            sent.append({type, r.sharecode(), r.startdate(), r.enddate()});
        });
        tab.summarizingVc()->model()->setSender([this](quint32 type, const google::protobuf::Message& m, const QString&) {
            const auto& r = dynamic_cast<const ShareSummaryRequest&>(m);
            sent.append({type, r.sharecode(), {}, r.tradedate()});
        });
        // The trend panel sends several kinds of request through one sender, so the kinds are
        // tried in turn with pointer casts. A message of a further kind would go unrecorded, and a
        // count over the list would not show it.
        tab.historyVc()->model()->setSender(
            [this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message& m, const QString&) {
                if (auto* r = dynamic_cast<const ShareBrokerTopListRequest*>(&m))
                    sent.append({type, r->sharecode(), r->startdate(), r->enddate()});
                else if (auto* c = dynamic_cast<const ShareConcentrationListRequest*>(&m))
                    sent.append({type, c->sharecode(), c->startdate(), c->enddate()});
                else if (auto* k = dynamic_cast<const HqHistoryQueryDayKlineListRequest*>(&m))
                    sent.append({type, k->securitycode(), k->startdate(), k->enddate()});
            });
    }
    void TearDown() override
    {
        QVPreferenceManager::removePreferenceValueByKey(
            QString::fromLatin1(QVStockQueryHistoricalTrendChartModel::kExpandStatusKey));
    }
    int count(quint32 type) const
    {
        return int(std::count_if(sent.begin(), sent.end(), [&](const Sent& s) { return s.type == type; }));
    }
    // Searches backwards for the latest request of a type. If there is none it returns an empty
    // static record, so a comparison fails with a readable message. The reference otherwise points
    // into the list, so use it before the list changes.
    const Sent& last(quint32 type) const
    {
        for (qsizetype i = sent.size() - 1; i >= 0; --i)
            if (sent.at(i).type == type)
                return sent.at(i);
        static const Sent none{};
        return none;
    }
    // Newest first, as the tab expects. The second entry becomes the default start and the first
    // the end: "2025/12/15" with "2025/12/12" asks for 12 to 15 December. The third is filler that
    // no query should use.
    static QStringList dates(const char* newest, const char* second)
    {
        return {QString::fromLatin1(newest), QString::fromLatin1(second), QStringLiteral("2025/12/10")};
    }
};

} // namespace

TEST_F(StockQueryTab, DatesBeforeTheSetUpAreKeptAndTheSetUpQueriesTheDefaultStock)
{
    tab.setDateArray(dates("2025/12/15", "2025/12/12"));
    EXPECT_TRUE(sent.isEmpty()) << "the view is not loaded: the dates are only stored";
    // Loading takes up the stored dates and queries at once. As the senders only record, the
    // holders list's call-back must come from asking, not from an answer.
    tab.viewDidLoad();
    EXPECT_EQ(tab.defaultStock().securityCode(), QStringLiteral("00700.HK"));
    ASSERT_EQ(count(ShareBrokerListRequestMsgType), 1);
    // Dates come in with slashes and leave with dashes, and their order turns round: the second
    // entry is the start, the first the end.
    EXPECT_EQ(last(ShareBrokerListRequestMsgType).start, "2025-12-12");
    EXPECT_EQ(last(ShareBrokerListRequestMsgType).end, "2025-12-15");
    // The holders list's call-back points the summary and the trend panel, once each.
    EXPECT_EQ(count(ShareSummaryRequestMsgType), 1);
    EXPECT_EQ(last(ShareSummaryRequestMsgType).end, "2025-12-15");
    EXPECT_EQ(count(ShareBrokerTopListRequestMsgType), 1);
    EXPECT_EQ(last(ShareBrokerTopListRequestMsgType).end, "2025-12-15");
    EXPECT_EQ(count(HqHistoryQueryDayKlineListRequestMsgType), 1);
}

TEST_F(StockQueryTab, FollowsTheNewestDateUntilAStockIsChosen)
{
    tab.viewDidLoad();
    EXPECT_TRUE(sent.isEmpty()) << "no dates yet: nothing asked";
    // The counts below cover this call as well: a single request after both calls shows that the
    // empty array asked for nothing.
    tab.setDateArray({});
    tab.setDateArray(dates("2025/12/15", "2025/12/12"));
    EXPECT_EQ(count(ShareBrokerListRequestMsgType), 1);
    EXPECT_EQ(count(ShareSummaryRequestMsgType), 1);

    sent.clear();
    // Only the start differs here. Since the newest date decides, the whole array is dropped, and
    // the stored second entry is still 12 December and not the 1st.
    tab.setDateArray({QStringLiteral("2025/12/15"), QStringLiteral("2025/12/01")});
    EXPECT_TRUE(sent.isEmpty()) << "the same newest date re-points nothing";
    EXPECT_EQ(tab.dateArray().at(1), QStringLiteral("2025/12/12"));

    // A newer first entry moves all three areas, because no stock has been chosen yet.
    tab.setDateArray(dates("2025/12/16", "2025/12/15"));
    EXPECT_EQ(last(ShareBrokerListRequestMsgType).end, "2025-12-16");
    EXPECT_EQ(last(ShareSummaryRequestMsgType).end, "2025-12-16");
    EXPECT_EQ(last(ShareConcentrationListRequestMsgType).end, "2025-12-16");

    sent.clear();
    const QVStockItem hsbc(QStringLiteral("00005.HK"), QString(), QStringLiteral("10000"));
    // Choosing a stock hands over its own range and ends the following of the hub's dates;
    // hasSelectStock tells the two states apart.
    tab.selectStockItem(hsbc, QDate(2025, 11, 3), QDate(2025, 11, 28));
    EXPECT_TRUE(tab.hasSelectStock());
    EXPECT_EQ(last(ShareBrokerListRequestMsgType).code, "00005.HK");
    EXPECT_EQ(last(ShareBrokerListRequestMsgType).start, "2025-11-03");
    EXPECT_EQ(last(ShareSummaryRequestMsgType).end, "2025-11-28");
    EXPECT_EQ(count(ShareSummaryRequestMsgType), 1) << "not asked twice for the same day";
    EXPECT_EQ(last(ShareBrokerTopListRequestMsgType).end, "2025-11-28");

    sent.clear();
    tab.setDateArray(dates("2025/12/17", "2025/12/16"));
    EXPECT_TRUE(sent.isEmpty()) << "a chosen stock keeps its range";
    // The new array is still stored, though nothing is asked: the tab now holds 17 December while
    // the holders list keeps 28 November as its end.
    EXPECT_EQ(tab.dateArray().first(), QStringLiteral("2025/12/17"));
    EXPECT_EQ(tab.stockSearchVc()->model()->endDateText(), QStringLiteral("2025/11/28"));
}

TEST_F(StockQueryTab, ASingleDateQueriesWithoutAStart)
{
    tab.viewDidLoad();
    // With no second entry there is no default start, so the request goes out with an empty start
    // and the one date as its end.
    tab.setDateArray({QStringLiteral("2025/12/15")});
    ASSERT_EQ(count(ShareBrokerListRequestMsgType), 1);
    EXPECT_EQ(last(ShareBrokerListRequestMsgType).start, "");
    EXPECT_EQ(last(ShareBrokerListRequestMsgType).end, "2025-12-15");
}

TEST_F(StockQueryTab, EvenTicksRefreshTheHoldersAndTheTrendNeverTheSummary)
{
    tab.viewDidLoad();
    tab.setDateArray(dates("2025/12/15", "2025/12/12"));
    // The requests of the initial load are dropped, so the counts below come from the ticks alone.
    sent.clear();
    for (quint64 tick : {1, 3, 5})
        tab.timerEventWithReloadCount(tick);
    EXPECT_TRUE(sent.isEmpty());
    for (quint64 tick : {2, 4, 6})
        tab.timerEventWithReloadCount(tick);
    // No response is applied, so the list is still empty on ticks 2, 4 and 6. Each asks for the
    // holders once, and the call-back asks for the summary and the trend. The tick refreshes the
    // trend itself too, hence 3 + 3 top-list requests but only 3 for the summary.
    EXPECT_EQ(count(ShareBrokerListRequestMsgType), 3) << "the empty list asks on each even tick";
    EXPECT_EQ(count(ShareBrokerTopListRequestMsgType), 3 + 3) << "the list's call-back re-points the panel too";
    EXPECT_EQ(count(ShareSummaryRequestMsgType), 3) << "only through the list's call-back";
}

TEST_F(StockQueryTab, TheQuoteConnectionsReturnAsksThePricesAgain)
{
    tab.viewDidLoad();
    tab.setDateArray(dates("2025/12/15", "2025/12/12"));
    sent.clear();
    // Posted by hand in place of the quote connection. Only the daily prices depend on that
    // connection, so the holders, the summary and the concentration must not be asked again.
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("KQVNotificationHqInitSuccess"));
    EXPECT_EQ(count(HqHistoryQueryDayKlineListRequestMsgType), 1);
    EXPECT_EQ(last(HqHistoryQueryDayKlineListRequestMsgType).code, "00700.HK");
    // The price request writes its day without separators, 20251215, unlike the dashed dates of
    // the CCASS requests.
    EXPECT_EQ(last(HqHistoryQueryDayKlineListRequestMsgType).end, "20251215");
    EXPECT_EQ(sent.size(), 1) << "only the prices";
}

TEST_F(StockQueryTab, FoldingTheTrendPanelSetsTheTrendAreaHeight)
{
    tab.resize(1200, 800);
    tab.viewDidLoad();
    EXPECT_EQ(tab.historyHeight(), 340) << "first use: expanded";
    tab.historyVc()->expendBtnClick();
    EXPECT_EQ(tab.historyHeight(), 36);
    EXPECT_EQ(tab.historyBgView()->height(), 36);
    // QRect::bottom() is inclusive: in a tab 800 high a 36-pixel area starts at 764 and ends at
    // 799, so the folded panel stays at the lower edge.
    EXPECT_EQ(tab.historyBgView()->geometry().bottom(), 799);
    tab.historyVc()->expendBtnClick();
    EXPECT_EQ(tab.historyBgView()->height(), 340);

    // The next tab of the account starts folded as stored.
    tab.historyVc()->expendBtnClick();
    // A second tab of the same account, which must read the fold state the first one stored. It
    // has no recording senders, but without dates its loading asks for nothing.
    QVStockQueryViewController again;
    again.viewDidLoad();
    EXPECT_EQ(again.historyHeight(), 36);
}

TEST_F(StockQueryTab, HeaderClicksSortAndCellClicksPostTheirNotifications)
{
    tab.viewDidLoad();
    tab.setDateArray(dates("2025/12/15", "2025/12/12"));
    QVStockQuerySearchViewController* list = tab.stockSearchVc();
    ShareBrokerListResponse a;
    // The counts arrive as 100, 300, 200, in neither order, so the first sort has to move rows.
    // They are text in the message, as the back end sends them. Only the first entry names
    // std::pair, which sets the element type for the others.
    for (auto [code, count] : {std::pair{"C00010", "100"}, {"C00020", "300"}, {"C00030", "200"}}) {
        Broker* b = a.add_broker();
        b->set_brokercode(code);
        b->set_holdingcount(count);
        b->set_stake("0.5");
    }
    list->model()->applyResponse(a);
    QVTableGrid* grid = list->tableGrid();
    ASSERT_EQ(grid->numberOfRows(), 3);

    // A descriptor with its ascending flag set sorts descending: the largest holder first.
    grid->setSortDescriptors({QVSortDescriptor(QStringLiteral("holdingCount"), true)});
    // The descriptors are set directly rather than by a click on the header, so the handler that
    // sorts the model is called by hand.
    list->tableGridSortDescriptorsDidChange(grid, {}, 2);
    EXPECT_EQ(list->model()->dataArr().first().participantCode(), QStringLiteral("C00020"));
    grid->setSortDescriptors({QVSortDescriptor(QStringLiteral("holdingCount"), false)});
    list->tableGridSortDescriptorsDidChange(grid, {}, 2);
    EXPECT_EQ(list->model()->dataArr().first().participantCode(), QStringLiteral("C00010"));

    QObject observer;
    QStringList posted;
    for (const char* name : {"KQVNotifyJumpParticipantQuery", "KQVNotifyShowHistoryWindow"})
        QVNotificationCenter::defaultCenter().addObserver(&observer, QString::fromLatin1(name),
                                                          [&](const QVNotification& n) { posted << n.name; });
    // Clicks each column in the first row. Comparing the whole list checks three things at once:
    // which columns react, that each posts once, and that the name comes before the change ratio.
    for (qint64 column = 0; column < qint64(list->columnModels()->size()); ++column)
        list->clickCell(column, 0);
    EXPECT_EQ(posted, (QStringList{"KQVNotifyJumpParticipantQuery", "KQVNotifyShowHistoryWindow"}))
        << "only the name and the change ratio react";
}

// The holders of a large issue hold billions of shares (HKSCC's own account ten digits and more):
// every column opens wide enough for its title beside the sort arrow and for its largest figure in
// the column's one font.
TEST_F(StockQueryTab, HoldersColumnsOpenWideEnoughForTheirTitlesAndLargestFigures)
{
    tab.viewDidLoad();
    tab.setDateArray(dates("2025/12/15", "2025/12/12"));
    QVStockQuerySearchViewController* list = tab.stockSearchVc();
    ShareBrokerListResponse a;
    Broker* b = a.add_broker();
    b->set_brokercode("C00019");
    b->set_holdingcount("9876543210");
    b->set_change("-1234567890");
    b->set_holdingpercent("71.25");
    b->set_stake("-12.34");
    list->model()->applyResponse(a);
    // These are wider than the figures in the row above: the holding there has ten digits, the
    // sample here eleven plus separators. The columns must leave room to grow, not merely fit this
    // answer.
    const std::pair<const char*, const char*> widest[] = {
        {"holdingCount", "99,999,999,999"}, {"change", "-9,999,999,999"}, {"holdingPercent", "100.00%"},
        {"stake", "-100.00%"}, {"holdingDate", "2025/12/15"}};
    for (const auto& column : *list->columnModels()) {
        SCOPED_TRACE(column->identifier().toStdString());
        // The half pixel lets a rounding difference between the stored width and the measured text
        // pass.
        EXPECT_GE(column->currentWidth() + 0.5, qv::headerTitleWidth(*column)) << column->title().toStdString();
        // Columns without an entry in the table are checked for their title alone.
        for (const auto& [id, figure] : widest)
            if (column->identifier() == QLatin1String(id))
                EXPECT_GE(column->currentWidth() + 0.5, qv::numberColumnWidth(*column, {QString::fromLatin1(figure)}));
    }
}

TEST_F(StockQueryTab, ASortSelectsTheSamePositionAgainAndANewAnswerSelectsNone)
{
    tab.viewDidLoad();
    tab.setDateArray(dates("2025/12/15", "2025/12/12"));
    QVStockQuerySearchViewController* list = tab.stockSearchVc();
    ShareBrokerListResponse a;
    for (auto [code, count] : {std::pair{"C00010", "100"}, {"C00020", "300"}, {"C00030", "200"}}) {
        Broker* b = a.add_broker();
        b->set_brokercode(code);
        b->set_holdingcount(count);
    }
    list->model()->applyResponse(a);
    QVTableGrid* grid = list->tableGrid();
    grid->setSortDescriptors({QVSortDescriptor(QStringLiteral("holdingCount"), true)});
    list->tableGridSortDescriptorsDidChange(grid, {}, 2);
    grid->setSelectedRowIndexes({1});
    // Tells the list of the selection directly, before the next sort, so that it has a position to
    // select again.
    list->tableGridDidChangeSelection(QVNotification{});
    grid->setSortDescriptors({QVSortDescriptor(QStringLiteral("holdingCount"), false)});
    list->tableGridSortDescriptorsDidChange(grid, {}, 2);
    EXPECT_EQ(grid->selectedRowIndexes(), qv::IndexSet({1})) << "the same position after the sort";
    // The next query's rows: nothing is selected.
    list->model()->applyResponse(a);
    EXPECT_TRUE(grid->selectedRowIndexes().empty());
}

TEST_F(StockQueryTab, AMovedColumnIsKeptForTheAccount)
{
    tab.viewDidLoad();
    // Has to be a reference: the rotation must reorder the controller's own columns, since
    // saveColumnLayout takes the layout from there.
    auto& columns = *tab.stockSearchVc()->columnModels();
    // Moves the last column to the front and shifts the others one place to the right, as dragging
    // it there would.
    std::rotate(columns.begin(), columns.end() - 1, columns.end()); // holdingDate first
    columns.front()->setCurrentWidth(150);
    tab.stockSearchVc()->saveColumnLayout();
    // The stored layout is already there after construction, without viewDidLoad. Seven columns
    // show that none was lost or doubled on the way.
    QVStockQuerySearchViewController next;
    ASSERT_EQ(next.columnModels()->size(), 7u);
    EXPECT_EQ(next.columnModels()->front()->identifier(), QStringLiteral("holdingDate"));
    EXPECT_EQ(next.columnModels()->front()->currentWidth(), 150);
    // TearDown clears only the fold state, so the stored layout is removed here to keep it from
    // the tests that follow.
    QVPreferenceManager::removePreferenceValueByKey(QString::fromLatin1(QVStockQuerySearchModel::kColumnsKey));
}

TEST_F(StockQueryTab, TooLongARangeAlertsAndKeepsTheDates)
{
    tab.viewDidLoad();
    tab.setDateArray(dates("2025/12/15", "2025/12/12"));
    QStringList alerts;
    QVStockQuerySearchViewController* list = tab.stockSearchVc();
    // Stands in for the alert, so that nobody has to close a dialog; both texts are joined to
    // compare them as one string.
    list->setAlertRunner([&](const QString& message, const QString& text) { alerts << message + text; });
    // With today pinned to 20 December 2025 the limits do not move with the calendar. 30 November
    // 2024 is refused as too old; 14 December 2024 gets past that rule but lies more than twelve
    // months before the end, 15 December 2025.
    list->setTodayProvider([] { return QDate(2025, 12, 20); });
    list->pickDate(list->startDateBtn(), QDate(2024, 11, 30));
    list->pickDate(list->startDateBtn(), QDate(2024, 12, 14));
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts.at(0), QStringLiteral("仅支持查询最近12个月的数据。"));
    EXPECT_EQ(alerts.at(1), QStringLiteral("提示每次查询的时间区域不能超过12个月长度"));
    // Both refused picks must leave the button as it was, not only raise an alert.
    EXPECT_EQ(list->startDateBtn()->title(), QStringLiteral("2025/12/12"));
    // Exactly twelve months before the end is still allowed, one day more is not. The accepted
    // date is shown and asked for at once.
    list->pickDate(list->startDateBtn(), QDate(2024, 12, 15));
    EXPECT_EQ(list->startDateBtn()->title(), QStringLiteral("2024/12/15"));
    EXPECT_EQ(last(ShareBrokerListRequestMsgType).start, "2024-12-15");
}

TEST_F(StockQueryTab, SummaryTablesStackAndTheAreasDrawInBothSkins)
{
    tab.resize(1200, 800);
    tab.viewDidLoad();
    tab.setDateArray(dates("2025/12/15", "2025/12/12"));
    ShareSummaryResponse day;
    day.set_custodianholdcount("1234567");
    // A one-day change of "0" must create no transfer-out table, while the position change of 500
    // does create the other one, which then takes the first place under the holder types.
    day.set_notinccass1daychange("0");
    day.set_positiontransferchange("500");
    QVStockQuerySummarizingViewController* summary = tab.summarizingVc();
    summary->model()->applyResponse(day);
    ASSERT_FALSE(summary->transferOutVc());
    ASSERT_TRUE(summary->notMarketTransferVc());
    EXPECT_EQ(summary->notMarketTransferVc()->geometry().top(), 300) << "directly below the holder types";
    // The test puts no date into the answer, so the day shown comes from the query.
    EXPECT_EQ(summary->summarizingInfoVc()->subTitle(), QStringLiteral("2025/12/15"));
    // With a change other than zero the transfer-out table appears at 300 and pushes the other
    // down to 470. The second answer thus has to lay out the tables anew, not just refill them.
    day.set_notinccass1daychange("-20000");
    summary->model()->applyResponse(day);
    ASSERT_TRUE(summary->transferOutVc());
    EXPECT_EQ(summary->transferOutVc()->geometry().top(), 300);
    EXPECT_EQ(summary->notMarketTransferVc()->geometry().top(), 470);
    EXPECT_EQ(summary->summarizingInfoVc()->cellText(1, 0), QStringLiteral("1,234,567"));

    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        tab.show();
        const QImage shot = qvtest::saveShot(tab, QStringLiteral("ccass-by-stock-tab-%1.png").arg(skin));
        const QRect frame = tab.summarizingBgView()->geometry();
        // Samples the leftmost column of the frame at half height, where the border is drawn; one
        // step inwards could already hit the background.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(frame.left(), frame.center().y()),
                                    qv::skinColor(QStringLiteral("kTheme_f_main"))))
            << "summary border, skin " << skin;
        // The picture shows the whole tab, so points inside a child are mapped to the tab's
        // coordinates first.
        const QPoint inSummary = tab.summarizingVc()->mapTo(&tab, QPoint(200, 360));
        EXPECT_TRUE(qvtest::colorAt(shot, inSummary, qv::skinColor(QStringLiteral("kTheme_kmain_bg"))))
            << "summary background, skin " << skin;
        const QRectF titles = tab.stockSearchVc()->tableGrid()->headerRectOfColumn(2);
        const QPoint gridHeader = tab.stockSearchVc()->tableGrid()->mapTo(&tab, QPoint(int(titles.left()) + 6, 6));
        EXPECT_TRUE(qvtest::colorAt(shot, gridHeader, qv::skinColor(QStringLiteral("kTheme_kmain_bg2"))))
            << "holders grid titles, skin " << skin;
        const QPoint header = tab.historyVc()->mapTo(&tab, QPoint(600, 8));
        EXPECT_TRUE(qvtest::colorAt(shot, header, qv::skinColor(QStringLiteral("kTheme_kmain_bg2"))))
            << "trend header, skin " << skin;
        // Hidden at the end of each pass, so that the next one shows the tab afresh under its own
        // skin.
        tab.hide();
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(StockQueryTab, TheHoldersCountReadsInBothSkinsAndFollowsASwitch)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    tab.resize(1200, 800);
    tab.viewDidLoad();
    tab.setDateArray(dates("2025/12/15", "2025/12/12"));
    ShareBrokerListResponse a;
    // Only the codes are set, because the test looks at the count alone.
    for (const char* code : {"C00010", "C00020", "C00030"})
        a.add_broker()->set_brokercode(code);
    tab.stockSearchVc()->model()->applyResponse(a);
    tab.show();
    // The answer came in one skin; the other is switched to while the count is shown.
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // The first pass keeps the white skin the answer came in; the second is a real switch
        // while the label is on screen. Its text has two colours, so both must be drawn anew
        // without another answer.
        controltest::useSkin(skin);
        QVLabel* label = tab.stockSearchVc()->countLabel();
        const QImage shot = qvtest::renderWidget(*label);
        EXPECT_TRUE(qvtest::hasColor(shot, shot.rect(), qv::skinColor(QStringLiteral("kTheme_t_main")), 40))
            << "the words in the main text colour, skin " << skin;
        EXPECT_TRUE(qvtest::hasColor(shot, shot.rect(), qv::skinColor(QStringLiteral("kTheme_t_focus")), 40))
            << "the number in the focus colour, skin " << skin;
    }
    tab.hide();
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(StockQueryTab, TheTimeOnTheTabIsReportedWhenItGoes)
{
    QList<QVariantMap> reports;
    QVZHelper::Services services;
    // Reports a signed-in user, and the posting service below only keeps the parameters, so the
    // visit can be checked without a server.
    services.hasLogin = [] { return true; };
    services.postSignedForm = [&](const QString&, const QString&, const QVariantMap& parameters,
                                  std::function<void(const QJsonValue&)>, std::function<void()>) {
        reports.append(parameters);
    };
    QVZHelper::defaultHelper().setServices(services);
    tab.show();
    EXPECT_TRUE(reports.isEmpty());
    tab.hide();
    // Comes before the assertions: the helper is shared and its service refers to the local list,
    // and a failing ASSERT would leave the test before a later reset.
    QVZHelper::resetForTesting();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.at(0).value(QStringLiteral("eventName")).toString(), QStringLiteral("analyse_shucang_ccass_stockTP"));
    // Showing and hiding may fall within one step of the clock, so a time of zero is allowed.
    EXPECT_GE(reports.at(0).value(QStringLiteral("attr")).toMap().value(QStringLiteral("accessTime")).toDouble(), 0);
}

namespace {

// Runs against the local back end with the real senders. The base set-up has to come first; the
// participant directory is then reset, so that the test requests it itself and does not find an
// earlier test's names.
class StockQueryTabLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000149"); });
        QVCountingQueryParticipantHandle::resetForTesting();
    }
};

} // namespace

TEST_F(StockQueryTabLive, TheDefaultStocksHoldersSummaryAndTrendFromTheBackEnd)
{
    connectSockets();
    QVCountingQueryParticipantHandle& directory = QVCountingQueryParticipantHandle::shareHandle();
    // The holders' names come from this directory, so it is filled before the tab loads; the check
    // for a non-empty first name relies on that.
    directory.requestParticipantsIfMissing();
    ASSERT_TRUE(membertest::waitFor([&] { return !directory.participants().isEmpty(); }));

    QVStockQueryViewController tab;
    tab.resize(1200, 800);
    tab.viewDidLoad();
    // Ends yesterday and starts a week earlier. The dates follow the current day, so the checks
    // below avoid exact days and figures.
    const QDate end = QDate::currentDate().addDays(-1);
    tab.setDateArray({end.toString(QStringLiteral("yyyy/MM/dd")), end.addDays(-7).toString(QStringLiteral("yyyy/MM/dd"))});
    QVStockQuerySearchModel* holders = tab.stockSearchVc()->model();
    // The areas are answered separately, so each is waited for on its own, with up to 15 seconds
    // each.
    ASSERT_TRUE(membertest::waitFor([&] { return holders->hasRows(); }, 15000));
    ASSERT_TRUE(membertest::waitFor([&] { return !tab.summarizingVc()->model()->summaryRows().isEmpty(); }, 15000));
    ASSERT_TRUE(membertest::waitFor([&] { return tab.historyVc()->model()->reloadCount() == 1; }, 15000));

    EXPECT_GT(holders->dataArr().size(), 10);
    EXPECT_EQ(holders->shownCount(), std::optional<int>(int(holders->dataArr().size())));
    EXPECT_TRUE(tab.stockSearchVc()->countLabel()->text().contains(QString::number(holders->dataArr().size())));
    EXPECT_FALSE(holders->dataArr().first().participantName().isEmpty()) << "names from the directory";
    // The end date shown may be earlier than the one asked for, but never later.
    EXPECT_LE(QVStockQuerySearchModel::dateOfText(holders->endDateText()), end);
    EXPECT_FALSE(tab.summarizingVc()->model()->summaryRows().at(8).holdingCountShow().isEmpty());
    EXPECT_EQ(tab.historyVc()->chartView()->layout().rankInfoModels().size(), 8);

    // Rows shown: the ticks ask nothing more.
    for (quint64 tick = 1; tick <= 4; ++tick)
        tab.timerEventWithReloadCount(tick);
    // Leaves time for a stray request to arrive before the counting. The totals cover the whole
    // test, so 1 means the initial load and nothing from the ticks, unlike the empty list above,
    // which asked again on each even tick.
    membertest::settle(200);
    EXPECT_EQ(requests(ShareBrokerListRequestMsgType).size(), 1);
    EXPECT_EQ(requests(ShareSummaryRequestMsgType).size(), 1);
    EXPECT_EQ(requests(ShareBrokerTopListRequestMsgType).size(), 1);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

TEST_F(StockQueryTab, AClickOnAnEmptyPartEndsTheSearchBoxsEditing)
{
    tab.resize(1200, 800);
    tab.viewDidLoad();
    tab.show();
    // QApplication::focusWidget() is null while no window of the application is active, so the tab
    // is activated before the focus is checked.
    tab.activateWindow();
    QVStockSearchVc* box = tab.stockSearchVc()->searchVc();
    box->becomeFirstResponder();
    // The box must be seen to have the focus first; otherwise the check after the click could pass
    // without any editing having ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->isAncestorOf(QApplication::focusWidget()); }, qvtest::deadlineMs(5000)));
    // Right of the date buttons, above the grid: the holders list's own background.
    QTest::mouseClick(tab.stockSearchVc(), Qt::LeftButton, {}, QPoint(600, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box->isAncestorOf(QApplication::focusWidget()); }, qvtest::deadlineMs(5000)));
    tab.hide();
}
