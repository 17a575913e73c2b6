// The warrant screener's result list against captured requests: the refresh window, the detail
// requests and their real-time allowance, the periodic refresh, ordered refreshes patching the
// code list, the local window sort, header clicks, empty results, the saved-plan mode, and the
// cell texts of the warrant columns.
#include "analysis/model/warrant/QVWarrantStrategyTableModel.h"
#include "models/chart/KLineCommon.h"
#include "core/config/QVClientConfig.h"
#include "proto/push.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "tests/market/model/MarketListTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace marketlisttest;

namespace {

// Feeds a warrant list from a fake grid and a hand-moved clock, captures the requests it sends and
// plays the server's answers back. A screening goes out as type 10056; its answer fills the code
// list and sets off a detail request of type 71, whose answer fills the rows. The helpers find
// such a request in sent and answer it under its own id, so a screening must come before a details
// answer. The ends of the ids (__sortedRef, __bmp, __reqOrdered) mark what an answer is for, and
// the tests choose which of them arrive.
struct WarrantTable {
    QVWarrantStrategyTableModel list;
    FakeGrid grid;
    ManualClock clock;
    std::vector<marketlisttest::Sent> sent;
    bool lv2 = true;
    int hostScreens = 0;
    QList<qint64> counts;

    // The callbacks hold this, so the helper has to stay where it was built. Passing false for
    // screener gives the saved-plan list, and withLv2 decides between refreshing a window and
    // refreshing the full list.
    explicit WarrantTable(bool screener = true, bool withLv2 = true) : list(screener), lv2(withLv2)
    {
        list.setGrid(&grid);
        list.setClock(clock.clock());
        list.setLv2Provider([this] { return lv2; });
        capture(list, &sent);
        list.requestDataBlock = [this] { ++hostScreens; };
        list.screenResultBlock = [this](qint64 n) { counts << n; };
    }
    // One condition is enough, but there has to be one: the list sends no screening for an empty
    // set.
    static QList<HqPickerConditionVo> someConditions()
    {
        HqPickerConditionVo c;
        c.set_key("warrantTypeList");
        c.set_pickfieldtype("2");
        c.add_value("1");
        return {c};
    }
    static QVStockItem underlying()
    {
        return QVStockItem::itemWithCode<QVStockItem>("00700.HK", "U", "10000");
    }
    // The newest request of that type, as a pointer into sent. Further requests can move the
    // vector's contents, so tests copy the entry when they need it after another callback.
    const marketlisttest::Sent* last(int type) const
    {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->type == type)
                return &*it;
        return nullptr;
    }
    int count(int type) const { return int(ofType(sent, type).size()); }
    // Codes run upwards from 13000: codes(3, 900) is 13900.HK to 13902.HK, which keeps later
    // groups from overlapping a first screening of 300.
    static QStringList codes(int n, int from = 0)
    {
        QStringList out;
        for (int i = from; i < from + n; ++i)
            out << QStringLiteral("%1.HK").arg(13000 + i);
        return out;
    }
    // Answers under the id of the given request, or of the newest screening; that id is what sets
    // an ordered answer apart from an ordinary one.
    void answerScreen(const QStringList& codes, const marketlisttest::Sent* request = nullptr)
    {
        HqWarrantsPickerQueryListResponse r;
        for (const QString& c : codes) {
            auto* vo = r.add_stockcode();
            vo->set_securitycode(c.toStdString());
            vo->set_datatype("10003");
        }
        list.requestWarrantDataCallback(answer((request ? request : last(10056))->id, &r));
    }
    // Leaves the list with codes but without figures: the detail request it triggers stays
    // unanswered until a test calls answerDetail.
    void screen(const QStringList& codes)
    {
        list.filtrateWithConditions(someConditions(), underlying());
        answerScreen(codes);
    }
    static QStringList detailCodes(const marketlisttest::Sent& s)
    {
        QStringList out;
        const auto& m = as<HqRealTimeRefreshWarrantsRequest>(s);
        for (const QJsonValue& v : QJsonDocument::fromJson(QByteArray::fromStdString(m.securitycodes())).array())
            out << v.toObject().value(u"securityCode").toString();
        return out;
    }
    // The rows drawn, which can lag behind onlyCodesNamesArr while an ordered refresh is under
    // way.
    QStringList shownCodes() const
    {
        QStringList out;
        for (const auto& r : list.dataArrM())
            out << r->stockModel()->securityCode();
        return out;
    }
    // Answers for exactly the codes the request names. The number handed to fill is the position
    // in the request, which need not be the row in the table once rows have moved.
    void answerDetail(const marketlisttest::Sent& s, const std::function<void(HqWarrantDataVO*, int)>& fill)
    {
        HqWarrantDataResponse r;
        int i = 0;
        for (const QString& c : detailCodes(s)) {
            HqWarrantDataVO* vo = r.add_data();
            vo->set_securitycode(c.toStdString());
            vo->set_datatype("10003");
            fill(vo, i++);
        }
        list.pbRefWarrantDetailListCallBack(answer(s.id, &r));
    }
};

TEST(WarrantTableModel, RefreshWindowAroundTheVisibleRows)
{
    struct Case {
        qint64 first, visible, total, start, length;
    };
    // Twenty rows are added on both sides and the result is cut to the list. From 100 with 25
    // visible: start 80, length 25 + 40 = 65. At the top the length stays 65 although nothing lies
    // above. From 280 with 20 visible, 260 + 60 would pass 300, so 40 remain. With 120 visible 160
    // would be due, but the length stops at 149. A start before the list or past its end gives -1
    // and 0.
    const Case cases[] = {
        {0, 25, 300, 0, 65},   {100, 25, 300, 80, 65}, {280, 20, 300, 260, 40}, {10, 120, 300, 0, 149},
        {20, 25, 300, 0, 65},  {21, 25, 300, 1, 65},   {0, 10, 5, 0, 5},        {-1, 0, 300, -1, 0},
        {300, 10, 300, -1, 0}, {0, 10, 0, -1, 0},
    };
    for (const Case& c : cases) {
        const auto w = QVWarrantStrategyTableModel::refreshWindow({c.first, c.visible}, c.total);
        EXPECT_EQ(w.location, c.start) << c.first << "+" << c.visible;
        EXPECT_EQ(w.length, c.length) << c.first << "+" << c.visible;
    }
    // A screening answer asks details of the window only (the answer's own follow-up).
    WarrantTable t;
    // Set before the screening, because its answer asks for details at once and takes the window
    // from the grid.
    t.grid.visible = {100, 25};
    t.screen(WarrantTable::codes(300));
    ASSERT_TRUE(t.last(71));
    EXPECT_EQ(WarrantTable::detailCodes(*t.last(71)), WarrantTable::codes(65, 80));
    EXPECT_TRUE(t.last(71)->id.endsWith("__sortedRef"));
    EXPECT_TRUE(as<HqRealTimeRefreshWarrantsRequest>(*t.last(71)).hkneedrealtimenum().empty()) << "level 2: absent";
    EXPECT_EQ(t.counts, QList<qint64>{300});
    EXPECT_EQ(t.list.selectedRowIndexes(), QList<qint64>{0}) << "a fresh screen selects the first row";
}

// The visible range and its margin have no part here: 150 rows lead to 150 codes in one request.
// The real-time number is the smaller of the row count and 20, hence 20 and 12.
TEST(WarrantTableModel, WithoutLevelTwoEveryRowIsRefreshedAndTheFirstTwentyCount)
{
    for (const auto& [rows, expected] : {std::pair{150, "20"}, std::pair{12, "12"}}) {
        WarrantTable t(true, false);
        t.screen(WarrantTable::codes(rows));
        ASSERT_TRUE(t.last(71));
        EXPECT_TRUE(t.last(71)->id.endsWith("__bmp"));
        EXPECT_EQ(WarrantTable::detailCodes(*t.last(71)).size(), rows);
        EXPECT_EQ(as<HqRealTimeRefreshWarrantsRequest>(*t.last(71)).hkneedrealtimenum(), expected);
        EXPECT_EQ(as<HqRealTimeRefreshWarrantsRequest>(*t.last(71)).apiversion(), "2");
    }
}

// The six seconds count from the screening, and the refresh in between does not restart them: at
// 5000 ms the list still asks details, at exactly 6000 ms it asks the server for the order again.
TEST(WarrantTableModel, PeriodicRefreshDetailsBeforeSixSecondsAndReordersAfter)
{
    WarrantTable t;
    t.grid.visible = {0, 25};
    t.screen(WarrantTable::codes(300));
    const int details = t.count(71), screens = t.count(10056);
    t.clock.advanceMs(5000);
    t.list.refreshWarrantStrategyTableData();
    EXPECT_EQ(t.count(71), details + 1);
    EXPECT_EQ(t.count(10056), screens);
    // A plain periodic request has no ending on its id, which sets its answer apart from the one
    // that finishes a reorder.
    EXPECT_FALSE(t.last(71)->id.contains("__"));
    t.clock.advanceMs(1000);
    t.list.refreshWarrantStrategyTableData();
    ASSERT_EQ(t.count(10056), screens + 1);
    const auto& ordered = as<HqWarrantsPickerQueryListRequest>(*t.last(10056));
    EXPECT_EQ(ordered.offset(), "0");
    EXPECT_EQ(ordered.limit(), "100");
    EXPECT_TRUE(t.last(10056)->id.endsWith("__reqOrdered"));
    EXPECT_EQ(ordered.orderby(), "highAndLowLimited");
    EXPECT_EQ(ordered.order(), "DESC");
    EXPECT_EQ(ordered.securitycode(), "00700.HK");

    // The ordered answer patches the code list only; the next "__sortedRef" detail answer shows it.
    const QStringList before = t.shownCodes();
    QStringList patched = WarrantTable::codes(3, 900);
    t.answerScreen(patched, t.last(10056));
    // The list now stands between two answers: the code list is patched and the rows are still the
    // old ones. The flag stays up until the details for the new codes arrive.
    EXPECT_TRUE(t.list.isReorderRefreshing());
    EXPECT_EQ(t.shownCodes(), before);
    EXPECT_EQ(t.list.onlyCodesNamesArr().at(1)->stockModel()->securityCode(), patched.at(1));
    const marketlisttest::Sent sorted = *t.last(71);
    ASSERT_TRUE(sorted.id.endsWith("__sortedRef"));
    // A price alone gives no change to sort by, so the patched codes stay in the server's order.
    t.answerDetail(sorted, [](HqWarrantDataVO* vo, int) { vo->set_lastprice("0.1"); });
    EXPECT_FALSE(t.list.isReorderRefreshing());
    EXPECT_EQ(t.shownCodes().mid(0, 3), patched);
    // An ordered answer running past the end of the list is not applied.
    t.list.gridScrollEnded();
    // 400 codes from offset 0 do not fit into a list of 300, so 13900.HK stays first.
    t.answerScreen(WarrantTable::codes(400, 2000), t.last(10056));
    EXPECT_EQ(t.list.onlyCodesNamesArr().at(0)->stockModel()->securityCode(), patched.at(0));
}

// Without level 2 the second half of a reorder comes through the __bmp answer, which has to do
// what __sortedRef does elsewhere: lower the flag, show the patched codes and redraw.
TEST(WarrantTableModel, FullRefreshRebuildsTheRowsForUsersWithoutLevelTwo)
{
    WarrantTable t(true, false);
    t.grid.visible = {0, 25};
    t.screen(WarrantTable::codes(60));
    // The screening's own __bmp request is left unanswered, which keeps this set until the answer
    // below.
    EXPECT_TRUE(t.list.warrantFirstIn());
    // While the first full refresh is due, the periodic refresh 6 s on asks an ordered list.
    t.clock.advanceMs(6000);
    t.list.refreshWarrantStrategyTableData();
    ASSERT_TRUE(t.last(10056)->id.endsWith("__reqOrdered"));
    const QStringList patched = WarrantTable::codes(2, 500);
    t.answerScreen(patched, t.last(10056));
    EXPECT_TRUE(t.list.isReorderRefreshing());
    // The full refresh that follows (no "__sortedRef" comes without level 2) rebuilds the rows
    // and the grid redraws again.
    const marketlisttest::Sent bmp = *t.last(71);
    ASSERT_TRUE(bmp.id.endsWith("__bmp"));
    const int redraws = t.grid.limitedReloads;
    t.answerDetail(bmp, [](HqWarrantDataVO* vo, int) { vo->set_lastprice("0.2"); });
    EXPECT_FALSE(t.list.isReorderRefreshing());
    EXPECT_FALSE(t.list.warrantFirstIn());
    EXPECT_EQ(t.shownCodes().mid(0, 2), patched);
    EXPECT_GT(t.grid.limitedReloads, redraws);
}

TEST(WarrantTableModel, DetailAnswersFillRowsAndSortTheWindow)
{
    WarrantTable t;
    t.grid.visible = {0, 5};
    t.screen(WarrantTable::codes(5));
    const marketlisttest::Sent detail = *t.last(71);
    // The change equals the position, so the last code must come out on top. Row 2 is sent a
    // change of 2 and marked as listed today, to show that its figure is discarded.
    t.answerDetail(detail, [](HqWarrantDataVO* vo, int i) {
        vo->set_lastprice("0.25");
        vo->set_highandlowlimited(QString::number(i).toStdString());
        vo->set_swing("4.5");
        vo->set_precloseprice("0.2");
        vo->set_istodaylisting(i == 2 ? "1" : "0");
    });
    // Sorted by change, highest first; the row listed today shows no change and no pre-close.
    const auto today = t.list.dataCache().value(WarrantTable::codes(5).at(2))->stockModel();
    EXPECT_EQ(today->highAndLowLimited(), u"0");
    EXPECT_EQ(today->swing(), u"0");
    EXPECT_TRUE(today->preClosePrice().isEmpty());
    EXPECT_EQ(t.list.dataCache().value(WarrantTable::codes(5).at(4))->stockModel()->highAndLowLimited(), u"4%");
    EXPECT_EQ(t.shownCodes().first(), WarrantTable::codes(5).at(4));
    EXPECT_EQ(t.list.onlyCodesNamesArr().first()->stockModel()->securityCode(), WarrantTable::codes(5).at(4));
    // Answers of others, failures and answers while scrolling change nothing.
    const QStringList shown = t.shownCodes();
    HqWarrantDataResponse other;
    other.add_data()->set_securitycode(WarrantTable::codes(5).at(0).toStdString());
    // First a foreign id with a good result, then the right id with error 5; neither may move a
    // row.
    t.list.pbRefWarrantDetailListCallBack(answer("someone_else", &other));
    t.list.pbRefWarrantDetailListCallBack(answer(detail.id, &other, 5));
    EXPECT_EQ(t.shownCodes(), shown);
}

// Sorted by change, a push that moves a row's change puts the window in order at once: the rows
// are never drawn out of order until the next answer.
TEST(WarrantTableModel, APushThatMovesTheSortedFigureReordersTheWindowAtOnce)
{
    WarrantTable t;
    t.grid.visible = {0, 5};
    t.screen(WarrantTable::codes(5));
    t.answerDetail(*t.last(71), [](HqWarrantDataVO* vo, int i) {
        vo->set_lastprice(QString::number(0.20 + 0.01 * i, 'f', 2).toStdString());
        vo->set_precloseprice("0.20");
        vo->set_highandlowlimited(QString::number(5 * i).toStdString());
    });
    ASSERT_EQ(t.shownCodes().first(), WarrantTable::codes(5).at(4));
    // The lowest row rises past all the others, then the highest falls to the bottom.
    StatisticsNotify push;
    push.set_stockcode(WarrantTable::codes(5).at(0).toStdString());
    // The push carries a price and no change, so the list works the change out against the stored
    // pre-close: 0.30 / 0.20 - 1 = +50 %, above the +20 % that led so far.
    push.set_lastprice("0.30");
    t.list.subcribePushCallbackWithNotify(push);
    EXPECT_EQ(t.shownCodes().first(), WarrantTable::codes(5).at(0)) << "+50 % heads the list";
    push.set_stockcode(WarrantTable::codes(5).at(4).toStdString());
    push.set_lastprice("0.10");
    t.list.subcribePushCallbackWithNotify(push);
    EXPECT_EQ(t.shownCodes().last(), WarrantTable::codes(5).at(4)) << "-50 % ends it";
    // Starts at the largest double so that the first row passes; from there the change may stay
    // equal or fall, row by row.
    double before = std::numeric_limits<double>::max();
    for (const auto& r : t.list.dataArrM()) {
        const double change = r->stockModel()->highAndLowLimited().remove(u'%').toDouble();
        EXPECT_LE(change, before) << r->stockModel()->securityCode().toStdString();
        before = change;
    }
    EXPECT_EQ(t.list.onlyCodesNamesArr().first()->stockModel()->securityCode(), WarrantTable::codes(5).at(0));
}

// The rows move under the selection (sorted by change, the details and the pushes re-sort the
// window live, the server's ordered refresh rebuilds it): the highlight stays on the security
// chosen, in the table and in the grid, and the panel beside it, which shows that security
// already, hears nothing new; only a security no longer listed leaves the highlight on its row,
// the panel showing what the row holds now. A fresh screen's first row stays selected through
// the details that put the screened rows in order.
TEST(WarrantTableModel, TheSelectionFollowsItsSecurityWhenTheRowsMove)
{
    const QStringList codes = WarrantTable::codes(5);
    // Ties the change to the code instead of to the position in the answer, so that a code keeps
    // its figure after the rows have moved: codes[4] gets 4 wherever it stands.
    const auto changeOf = [&](const QString& code) { return int(codes.indexOf(code)); };
    enum Move { DetailSort, PushSort, OrderedRebuild, ChosenDropped };
    const struct {
        const char* name;
        Move move;
    } cases[] = {
        {"a details answer re-sorts the window", DetailSort},
        {"a push re-sorts it", PushSort},
        {"the server's order rebuilds the rows", OrderedRebuild},
        {"the chosen security leaves the list", ChosenDropped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WarrantTable t;
        QStringList told;
        t.list.tableGridSelectBlock = [&](const std::shared_ptr<QVStockModel>& stock) { told << stock->securityCode(); };
        t.grid.visible = {0, 5};
        t.screen(codes);
        ASSERT_EQ(told, QStringList{codes.at(0)}) << "a fresh screen selects and shows its first row";
        // The first details sort the window by change, highest first: the first row goes last,
        // the selection stays on the first row and the panel shows what it holds now.
        t.answerDetail(*t.last(71), [&](HqWarrantDataVO* vo, int) {
            vo->set_lastprice("0.25");
            vo->set_precloseprice("0.25");
            vo->set_highandlowlimited(QString::number(changeOf(QString::fromStdString(vo->securitycode()))).toStdString());
        });
        ASSERT_EQ(t.shownCodes(), (QStringList{codes[4], codes[3], codes[2], codes[1], codes[0]}));
        // Nobody has picked a row yet, so the selection belongs to position 0 and not to codes[0],
        // and the panel is told about codes[4], which has moved there.
        EXPECT_EQ(t.list.selectedRowIndexes(), QList<qint64>{0});
        EXPECT_EQ(told, (QStringList{codes.at(0), codes.at(4)}));
        // The user picks the third row (codes[2]); then the rows move.
        t.grid.selection = {2};
        // This call marks codes[2] as chosen; from here on the selection follows the security and
        // not the row.
        t.list.selectionDidChange({2});
        ASSERT_EQ(told.last(), codes.at(2));
        const qsizetype tells = told.size();
        QString expected = codes.at(2);
        switch (c.move) {
        case DetailSort:
            // 3000 ms is below the six seconds, so the refresh asks details and not a new order.
            t.clock.advanceMs(3000);
            t.list.refreshWarrantStrategyTableData();
            t.answerDetail(*t.last(71), [&](HqWarrantDataVO* vo, int) {
                const QString code = QString::fromStdString(vo->securitycode());
                vo->set_lastprice("0.25");
                // 10 beats the largest other figure, 4, and lifts the chosen row from position 2
                // to 0.
                vo->set_highandlowlimited(code == codes.at(2) ? "10" : QString::number(changeOf(code)).toStdString());
            });
            ASSERT_EQ(t.shownCodes().first(), codes.at(2));
            break;
        case PushSort: {
            StatisticsNotify push;
            push.set_stockcode(codes.at(2).toStdString());
            // 0.10 against a pre-close of 0.25 is -60 %, below the lowest figure of 0, so the row
            // drops from position 2 to 4.
            push.set_lastprice("0.10");
            t.list.subcribePushCallbackWithNotify(push);
            ASSERT_EQ(t.shownCodes().last(), codes.at(2));
            break;
        }
        case OrderedRebuild:
        case ChosenDropped: {
            t.clock.advanceMs(6000);
            t.list.refreshWarrantStrategyTableData();
            ASSERT_TRUE(t.last(10056)->id.endsWith("__reqOrdered"));
            // The first order moves codes[2] to the top. The second leaves it out and adds a new
            // code at the end, which puts codes[1] in position 2.
            const QStringList order = c.move == OrderedRebuild ? QStringList{codes[2], codes[4], codes[3], codes[1], codes[0]}
                                                               : QStringList{codes[4], codes[3], codes[1], codes[0], QStringLiteral("13999.HK")};
            t.answerScreen(order, t.last(10056));
            // The details agree with the server's order.
            t.answerDetail(*t.last(71), [&](HqWarrantDataVO* vo, int) {
                vo->set_lastprice("0.25");
                // Changes of 10, 9, 8, 7 and 6 down the order. The list sorts its window locally
                // as well, and figures that disagreed would undo the order under test.
                vo->set_highandlowlimited(QString::number(10 - order.indexOf(QString::fromStdString(vo->securitycode()))).toStdString());
            });
            ASSERT_EQ(t.shownCodes(), order);
            if (c.move == ChosenDropped)
                expected = order.at(2);
            break;
        }
        }
        const qint64 row = t.shownCodes().indexOf(expected);
        EXPECT_EQ(t.list.selectedRowIndexes(), QList<qint64>{row});
        EXPECT_EQ(t.grid.selection, QList<qint64>{row}) << "the highlight drawn";
        ASSERT_FALSE(t.list.selectStocksM().isEmpty());
        EXPECT_EQ(t.list.selectStocksM().first()->stockModel()->securityCode(), expected);
        EXPECT_EQ(told.last(), expected);
        EXPECT_EQ(told.size(), c.move == ChosenDropped ? tells + 1 : tells) << "told once of each security";
        // The grid announcing the highlight the list moved tells nothing again.
        t.list.selectionDidChange(t.grid.selection);
        EXPECT_EQ(told.size(), c.move == ChosenDropped ? tells + 1 : tells);
    }
}

// A security chosen again in rows still in the screening's order (the saved-plan page rebuilt
// with the main window) stays selected, and beside the table, through every sort that follows;
// a row chosen meanwhile wins.
TEST(WarrantTableModel, ASecurityChosenAgainStaysSelectedThroughTheSortThatFollows)
{
    const QStringList codes = WarrantTable::codes(5);
    const auto byChange = [&](HqWarrantDataVO* vo, int) {
        const int i = int(codes.indexOf(QString::fromStdString(vo->securitycode())));
        vo->set_lastprice("0.25");
        vo->set_highandlowlimited(QString::number(i).toStdString()); // the answer's last code first
    };
    for (const bool clickedMeanwhile : {false, true}) {
        SCOPED_TRACE(clickedMeanwhile);
        WarrantTable t;
        QStringList shown;
        t.list.tableGridSelectBlock = [&](const std::shared_ptr<QVStockModel>& stock) { shown << stock->securityCode(); };
        t.grid.visible = {0, 5};
        t.screen(codes);
        t.list.selectSecurity(codes.at(1));
        ASSERT_EQ(t.list.selectedRowIndexes(), QList<qint64>{1});
        ASSERT_EQ(shown.last(), codes.at(1));
        if (clickedMeanwhile)
            t.list.selectionDidChange({0});
        t.answerDetail(*t.last(71), byChange);
        ASSERT_EQ(t.shownCodes(), (QStringList{codes[4], codes[3], codes[2], codes[1], codes[0]}));
        if (clickedMeanwhile) {
            // The first row picked by hand follows its security to position 4. In the test above
            // the same row, merely selected by the screening, left the selection at 0.
            EXPECT_EQ(t.list.selectedRowIndexes(), QList<qint64>{4}) << "the security chosen by hand, moved";
            EXPECT_EQ(shown.last(), codes.at(0));
            continue;
        }
        EXPECT_EQ(t.list.selectedRowIndexes(), QList<qint64>{3}) << "the security moved with its row";
        EXPECT_EQ(shown.last(), codes.at(1));
        EXPECT_EQ(t.list.selectStocksM().first()->stockModel()->securityCode(), codes.at(1));

        // The next sort: the selection stays on the security.
        t.clock.advanceMs(3000);
        t.list.refreshWarrantStrategyTableData();
        t.answerDetail(*t.last(71), [&](HqWarrantDataVO* vo, int i) {
            byChange(vo, i);
            if (QString::fromStdString(vo->securitycode()) == codes.at(1))
                vo->set_highandlowlimited("10"); // to the top
        });
        ASSERT_EQ(t.shownCodes().first(), codes.at(1));
        EXPECT_EQ(t.list.selectedRowIndexes(), QList<qint64>{0});
        EXPECT_EQ(shown.last(), codes.at(1));
    }
}

TEST(WarrantTableModel, TheDetailRequestWritesItsCodesCompactlyAndInOrder)
{
    // The text is pinned literally because securityCode comes before dataType: a QJsonObject would
    // write its keys sorted, dataType first. The second entry shows a quote being escaped and an
    // empty type still written.
    EXPECT_EQ(QVWarrantStrategyTableModel::securityCodesText({{"13500.HK", "10003"}, {"A\"B", ""}}),
              QStringLiteral(R"([{"securityCode":"13500.HK","dataType":"10003"},{"securityCode":"A\"B","dataType":""}])"));
    EXPECT_EQ(QVWarrantStrategyTableModel::securityCodesText({}), u"[]");
}

TEST(WarrantTableModel, HeaderClicksAndEmptyResults)
{
    WarrantTable t;
    t.screen(WarrantTable::codes(10));
    t.list.sortDescriptorsDidChange("num", true);
    EXPECT_EQ(t.hostScreens, 0);
    t.list.sortDescriptorsDidChange("leverage", true);
    EXPECT_EQ(t.hostScreens, 1);
    EXPECT_EQ(t.list.sortKey(), u"leverage");
    // The second argument true gives DESC and false ASC; the host is then asked to screen again
    // with the new sort.
    EXPECT_EQ(t.list.sortAsc(), u"DESC");
    t.list.sortDescriptorsDidChange("leverage", false);
    EXPECT_EQ(t.list.sortAsc(), u"ASC");

    // No results: 0 reported; a refresh within 6 s screens again through the host, later nothing.
    WarrantTable e;
    e.screen({});
    EXPECT_EQ(e.counts, QList<qint64>{0});
    e.clock.advanceMs(2000);
    // With no rows there are no details to ask for. At 2000 ms the list turns to its host; at 6000
    // ms in total it neither asks the host nor sends an ordered request.
    e.list.refreshWarrantStrategyTableData();
    EXPECT_EQ(e.hostScreens, 1);
    e.clock.advanceMs(4000);
    const int screens = e.count(10056);
    e.list.refreshWarrantStrategyTableData();
    EXPECT_EQ(e.hostScreens, 1);
    EXPECT_EQ(e.count(10056), screens);
    // The same conditions again still send the request; none without conditions.
    e.list.filtrateWithConditions(WarrantTable::someConditions(), WarrantTable::underlying());
    EXPECT_EQ(e.count(10056), screens + 1);
    WarrantTable none;
    none.list.filtrateWithConditions({}, std::nullopt);
    EXPECT_EQ(none.count(10056), 0);
    none.list.removeDataReload();
    EXPECT_EQ(none.counts, QList<qint64>{0});
}

TEST(WarrantTableModel, SavedPlanModeScreensWithItsStoredConditions)
{
    // Built with false, the list does not go through its host: it keeps the conditions of its last
    // screening and sends them again itself.
    WarrantTable t(false);
    t.list.refreshBtnClick();
    t.list.hqInitSuccess();
    EXPECT_EQ(t.count(10056), 0) << "nothing stored yet";
    t.screen(WarrantTable::codes(3));
    const int screens = t.count(10056);
    t.list.refreshBtnClick();
    t.list.hqInitSuccess();
    t.list.hqPermissionSwitch(1);
    t.list.hqPermissionSwitch(4); // not the Hong Kong level: nothing
    t.list.sortDescriptorsDidChange("premium", false);
    // Four of the five calls screen: refreshBtnClick, hqInitSuccess, hqPermissionSwitch(1) and the
    // header click.
    EXPECT_EQ(t.count(10056), screens + 4);
    EXPECT_EQ(t.hostScreens, 0);
    EXPECT_EQ(as<HqWarrantsPickerQueryListRequest>(*t.last(10056)).orderby(), "premium");
}

TEST(WarrantTableModel, CellTextsOfTheWarrantColumns)
{
    auto issuer = std::make_shared<HqWarrantIssuerVO>();
    issuer->set_code("CL");
    issuer->set_shortname("澄");
    // Saved and put back by hand, since these tests have no fixture to do it; the issuer name
    // below is looked up in this shared list.
    const auto savedIssuers = QVClientConfig::shareClientConfig().warrantPublisherArr();
    QVClientConfig::shareClientConfig().setWarrantPublisherArr({issuer});
    WarrantTable t;
    t.screen(WarrantTable::codes(3));
    const auto row = [&](int i) { return t.list.dataArrM().at(i)->stockModel(); };
    row(0)->setStockType(2);
    row(1)->setStockType(3);
    row(2)->setStockType(9);
    for (int i = 0; i < 3; ++i)
        row(i)->setPremium("3.1");
    EXPECT_EQ(t.list.tableCellText("num", 2), std::optional<QString>("3"));
    EXPECT_EQ(t.list.tableCellText("premium", 2), std::optional<QString>("3.1")) << "type 9: the server's text";
    // An empty warrant type is not shown as dashes in this column: it reads 界内证 until "3" is set.
    EXPECT_EQ(t.list.tableCellText("warrantType", 0), std::optional<QString>(QStringLiteral("界内证")));
    row(0)->setWarrantType("3");
    EXPECT_EQ(t.list.tableCellText("warrantType", 0), std::optional<QString>(QStringLiteral("牛证")));
    row(0)->setIssuer("CL");
    row(1)->setIssuer("ZZ");
    EXPECT_EQ(t.list.tableCellText("issuer", 0), std::optional<QString>(QStringLiteral("澄")));
    EXPECT_EQ(t.list.tableCellText("issuer", 1), std::optional<QString>("--"));
    // Dashes here come from an empty strike price. The text "--" set next is not empty and goes
    // through price formatting, so the cell shows something else.
    EXPECT_EQ(t.list.tableCellText("strikePrice", 1), std::optional<QString>("--"));
    row(1)->setStrikePrice("--");
    EXPECT_NE(t.list.tableCellText("strikePrice", 1), std::optional<QString>("--")) << "any text is priced";
    EXPECT_EQ(t.list.tableCellText("status", 1), std::optional<QString>(QStringLiteral("正常")));
    // Texts are read by their leading number, as everywhere in the terminal.
    row(1)->setStrikePrice("12.5%");
    EXPECT_EQ(t.list.tableCellText("strikePrice", 1),
              std::optional<QString>(KLineCommon::floatPriceToString(12.5, row(1)->marketType(), 3, row(1)->securityCode())));
    row(1)->setStatus("1.0");
    EXPECT_EQ(t.list.tableCellText("status", 1), std::optional<QString>(KLineCommon::stockStatusDesc(1)));
    row(1)->setStatus("");
    EXPECT_EQ(t.list.tableCellText("nearUpperStrike", 1), std::optional<QString>("--"));
    row(1)->setNearUpperStrike("4.2");
    EXPECT_EQ(t.list.tableCellText("nearUpperStrike", 1), std::optional<QString>("4.2%"));
    // An empty optional means that this function supplies no text for the cell, which differs from
    // a text of "--".
    EXPECT_FALSE(t.list.tableCellText("securityCode", 1)) << "the engine's";
    EXPECT_FALSE(t.list.tableCellText("num", 3)) << "beyond the rows";
    EXPECT_FALSE(t.list.cellText(0, 3));
    // The first argument is the column and the second the row; the two checks go one past the last
    // valid value of either.
    EXPECT_FALSE(t.list.cellText(t.list.columnInfoes().size(), 0));
    // The colour comes from comparing the text with the second argument: 1.5 is above 0 and -2
    // below it, and a text without a number counts as equal.
    EXPECT_EQ(t.list._getTxtColor("--", "0"), QVBaseMarketListModel::ColorRole::Same);
    EXPECT_EQ(t.list._getTxtColor("1.5", "0"), QVBaseMarketListModel::ColorRole::Rise);
    EXPECT_EQ(t.list._getTxtColor("-2", "0"), QVBaseMarketListModel::ColorRole::Fall);
    QVClientConfig::shareClientConfig().setWarrantPublisherArr(savedIssuers);
}

TEST(WarrantTableModel, QuotePushesKeepTheServersWarrantFigures)
{
    WarrantTable t;
    t.grid.visible = {0, 2};
    t.screen(WarrantTable::codes(2));
    t.answerDetail(*t.last(71), [](HqWarrantDataVO* vo, int i) {
        vo->set_lastprice("0.250");
        vo->set_precloseprice("0.240");
        vo->set_warranttype(i == 0 ? "1" : "3");
        vo->set_premium("17.31");
        vo->set_leverage("8.23");
        vo->set_leverageratio("24.13");
        vo->set_breakevenpoint("20248.00");
        if (i == 1)
            vo->set_recoverypricerate("5.15"); // a bull contract's; the call warrant has none
        vo->set_delta("0.343");
        vo->set_exchangerate("10000");
    });
    for (int i = 0; i < 2; ++i)
        t.list.dataCache().value(WarrantTable::codes(2).at(i))->stockModel()->setStockType(2 + i);
    // A push of the price and turnover: no underlying price, so the figures stay the server's.
    StatisticsNotify push;
    push.set_stockcode(WarrantTable::codes(2).at(0).toStdString());
    push.set_lastprice("0.260");
    push.set_turnover("1200.00");
    t.list.subcribePushCallbackWithNotify(push);
    push.set_stockcode(WarrantTable::codes(2).at(1).toStdString());
    t.list.subcribePushCallbackWithNotify(push);
    // Price and turnover come from the push, while the figures that depend on the underlying keep
    // the text of the details answer, down to its trailing zeros.
    for (int i = 0; i < 2; ++i) {
        const auto stock = t.list.dataCache().value(WarrantTable::codes(2).at(i))->stockModel();
        EXPECT_EQ(stock->lastPrice(), u"0.260");
        EXPECT_EQ(stock->turnOver(), u"1200.00");
        EXPECT_EQ(stock->premium(), u"17.31") << i;
        EXPECT_EQ(stock->leverage(), u"8.23") << i;
        EXPECT_EQ(stock->leverageRatio(), u"24.13") << i;
        EXPECT_EQ(stock->breakevenPoint(), u"20248.00") << i;
        EXPECT_EQ(stock->recoveryPriceRate(), i == 1 ? u"5.15" : u"") << "a figure the server left out stays out";
    }
    // A row that knows the underlying's price has its figures worked out from it.
    const auto bull = t.list.dataCache().value(WarrantTable::codes(2).at(1))->stockModel();
    bull->setUnderStckPrice("20000");
    // The push still names the second code, so it reaches the bull. What changed since the last
    // push is the underlying's price, so a ratio other than 24.13 shows that it was worked out
    // anew.
    t.list.subcribePushCallbackWithNotify(push);
    EXPECT_NE(bull->leverageRatio(), u"24.13");
}

} // namespace
