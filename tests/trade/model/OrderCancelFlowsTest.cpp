// The cancel flows of today's order list: the reminders and their boxes, the single and the
// cancel-all paths driven only by their own answers, grid-linked orders, futures, and the batch
// failure text.
#include "data/prefs/QVPreferenceManager.h"
#include "trade/model/orderactions/OrderCancelFlows.h"
#include <memory>

#include <gtest/gtest.h>

namespace {

using qv::OrderCancelFlows;

// Decodes the UTF-8 bytes of a literal, so the Chinese texts expected below compare character for
// character with the QStrings the flows produce.
QString cancelText(const char* text)
{
    return QString::fromUtf8(text);
}

// One record of the server's cancellable list. Its price "300.000" and amount "100" differ from
// the "300" and "2" that row() carries, so an expected cancel string shows which of the two
// sources the flow took its fields from.
OrderVo vo(const char* id, const char* code = "00700.HK", const char* exchange = "K")
{
    OrderVo v;
    v.set_entrustid(id);
    v.set_stockcode(code);
    v.set_exchangetype(exchange);
    v.set_entrustprice("300.000");
    v.set_entrustamount("100");
    v.set_entrustbs("1");
    v.set_entrusttime("10:01:02");
    v.set_stockname("腾讯控股");
    return v;
}

// One failed order of a batch answer. It carries only id, code and message; the time, side, amount
// and name in the failure text therefore have to come from the cancellable list, matched by id.
// The 30001 here belongs to the order and is separate from the code handed to batchAnswered().
ErrorEntrustVo failure(const char* id, const char* message = "")
{
    ErrorEntrustVo e;
    e.set_entrustid(id);
    e.set_errorcode(30001);
    e.set_errormsg(message);
    return e;
}

// An order as the shown list holds it. The defaults leave it unlinked; a source of 1900010 with a
// non-zero sourceId makes it grid-linked, and sourceId is the id expected later in cancelGrid.
UserTradeModel row(const char* id, const char* exchange = "K", qint32 source = 0, qint64 sourceId = 0)
{
    UserTradeModel r;
    r.setValuesForKeysWithDictionary({{"entrustId", id}, {"exchangeType", exchange}, {"stockCode", "00700.HK"},
                                      {"entrustPrice", "300"}, {"enableAmount", "2"}, {"fromSourceType", source},
                                      {"fromSourceId", sourceId}, {"canBeCanceled", 1}});
    return r;
}

// Records what the flows ask for and answers their alerts from a script.
struct Recorder {
    struct Alert {
        QString title, text;
        bool withBox;
    };
    QList<Alert> alerts;
    // Confirmed with the box left alone, unless a test sets otherwise. The second value is
    // boxTicked: {false, true} is a user who ticks the box and then declines.
    OrderCancelFlows::AlertAnswer answer{true, false};
    // Token and exchange letter of each query, in call order. Tests hand the token back to
    // cancellableListAnswered() to play the server's reply.
    QList<QPair<quint64, QString>> queries;
    QStringList cancels; // "id|price|amount|code|exchange|tradeType"
    QStringList grids;   // "exchange|gridId"
    // Token and number of orders only; which orders went into the batch is not recorded.
    QList<QPair<quint64, int>> batches;
    QStringList warnings; // "title|text|message"
    QStringList memberPrefs;
    QStringList events;
    QList<int> refreshes;
    bool unlocked = true;
    bool blocked = false;

    // The callbacks capture this Recorder by pointer, so it must outlive the flows built on the
    // port and must not be moved; the tests declare it first. They also read its fields when
    // called, so changing answer, unlocked or blocked after port() still takes effect.
    OrderCancelFlows::Port port()
    {
        OrderCancelFlows::Port p;
        p.tradeUnlocked = [this] { return unlocked; };
        p.repeatBlocked = [this] { return blocked; };
        p.alert = [this](const QString& t, const QString& x, bool box) {
            alerts << Alert{t, x, box};
            return answer;
        };
        p.warning = [this](const QString& t, const QString& x, const QString& m) { warnings << t + u'|' + x + u'|' + m; };
        p.queryCancellable = [this](quint64 token, const QString& e) { queries << qMakePair(token, e); };
        p.cancelOne = [this](const QString& id, const QString& price, const QString& amount, const QString& code,
                             const QString& e, qint64 type) {
            cancels << QStringList{id, price, amount, code, e, QString::number(type)}.join(u'|');
        };
        p.cancelGrid = [this](const QString& e, const QString& id) { grids << e + u'|' + id; };
        p.cancelBatch = [this](quint64 token, const QList<BatchCancelEntrustVo>& b) { batches << qMakePair(token, int(b.size())); };
        p.setMemberPref = [this](const QString& t, const QString& v) { memberPrefs << t + u'=' + v; };
        p.analytics = [this](const QString& e) { events << e; };
        p.refreshLater = [this](int ms) { refreshes << ms; };
        return p;
    }
};

class OrderCancelFlowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset before and after each test, because the reminder switches are global state that a
        // ticked box in one test would otherwise carry into the next.
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000068"); });
    }
    void TearDown() override { QVPreferenceManager::resetForTesting(); }
    static bool pref(const QString& key) { return qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(key)); }
};

} // namespace

TEST_F(OrderCancelFlowsTest, SingleCancelRemindersAndTheirBox)
{
    // remind is the stored switch before the cancel and remindAfter the one expected after it;
    // alerts and queries are the expected call counts.
    struct Case {
        const char* what;
        bool remind;
        OrderCancelFlows::AlertAnswer answer;
        bool grid;
        int alerts;
        int queries;
        bool remindAfter;
    };
    const Case cases[] = {
        {"confirmed", true, {true, false}, false, 1, 1, true},
        {"box ticked then cancelled still switches the reminder off", true, {false, true}, false, 1, 0, false},
        {"box ticked and confirmed", true, {true, true}, false, 1, 1, false},
        {"reminder off: no alert", false, {false, false}, false, 0, 1, false},
        {"grid-linked order gets the grid warning", true, {true, false}, true, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set afresh for each case, since a ticked box in the case before has switched it off.
        QVPreferenceManager::setPreferenceValue(c.remind, OrderCancelFlows::kCancelRemindKey);
        Recorder r;
        r.answer = c.answer;
        // An A-share order: its own exchange letter goes with the query.
        OrderCancelFlows flows(1, r.port());
        flows.cancelOrder(row("E1", "v", c.grid ? 1900010 : 0, c.grid ? 77 : 0));
        // Fatal on a mismatch, as the checks below index alerts[0].
        ASSERT_EQ(r.alerts.size(), c.alerts);
        if (c.alerts) {
            EXPECT_TRUE(r.alerts[0].withBox);
            EXPECT_EQ(r.alerts[0].title, c.grid ? cancelText("撤单提醒") : cancelText("撤单确认"));
            EXPECT_EQ(r.alerts[0].text, c.grid ? cancelText("该委托单与网格条件关联，撤单后，对应的网格条件也会被撤单，是否确定撤单？")
                                               : cancelText("你确定要撤销此单吗？"));
        }
        ASSERT_EQ(r.queries.size(), c.queries);
        if (c.queries) {
            EXPECT_EQ(r.queries[0].second, u"v");
        }
        EXPECT_EQ(pref(OrderCancelFlows::kCancelRemindKey), c.remindAfter);
        // Ticking the box counts whether or not the cancel was confirmed: the second case sends no
        // query, yet still switches the reminder off and reports "94=0".
        EXPECT_EQ(r.memberPrefs, c.answer.boxTicked ? QStringList{QStringLiteral("94=0")} : QStringList{});
        EXPECT_TRUE(r.grids.isEmpty()) << "nothing is cancelled before the server lists the order as cancellable";
    }
}

TEST_F(OrderCancelFlowsTest, TheConfirmedOrderIsCancelledOnlyWhenTheServerStillListsIt)
{
    Recorder r;
    OrderCancelFlows flows(0, r.port());
    flows.cancelOrder(row("E2", "K", 1900010, 77));
    ASSERT_EQ(r.queries.size(), 1);
    flows.cancellableListAnswered(r.queries[0].first, 0, {vo("E1"), vo("E2")});
    // 300.000 and 100 come from the listed record, not from the row's 300 and 2; the closing 0 is
    // the trade type given to the flows.
    EXPECT_EQ(r.cancels, QStringList{QStringLiteral("E2|300.000|100|00700.HK|K|0")}) << "the record's own fields";
    // The grid id comes from the row, as vo() sets none; the flow has to keep it from
    // cancelOrder() until the list answer arrives.
    EXPECT_EQ(r.grids, QStringList{QStringLiteral("K|77")});

    // Gone from the list (filled meanwhile): nothing is sent, the grid order stays, the user is told.
    Recorder gone;
    OrderCancelFlows later(0, gone.port());
    later.cancelOrder(row("E3", "K", 1900010, 78));
    later.cancellableListAnswered(gone.queries[0].first, 0, {vo("E1")});
    EXPECT_TRUE(gone.cancels.isEmpty());
    EXPECT_TRUE(gone.grids.isEmpty());
    ASSERT_EQ(gone.warnings.size(), 1);
    // Only the message, the last of the three recorded parts, is pinned here.
    EXPECT_TRUE(gone.warnings[0].endsWith(cancelText("|撤单失败")));

    // A failed list answer ends the flow without a word.
    Recorder failed;
    OrderCancelFlows third(0, failed.port());
    third.cancelOrder(row("E4"));
    // E4 is in the list, so it is the non-zero code alone that stops the cancel.
    third.cancellableListAnswered(failed.queries[0].first, 20033, {vo("E4")});
    EXPECT_TRUE(failed.cancels.isEmpty());
    EXPECT_TRUE(failed.warnings.isEmpty());
}

TEST_F(OrderCancelFlowsTest, EachAnswerDrivesOnlyTheFlowThatAskedForIt)
{
    // This switch runs opposite to kCancelRemindKey: true means cancel-all asks nothing, so the
    // batch follows the list answer directly.
    QVPreferenceManager::setPreferenceValue(true, OrderCancelFlows::kAllCancelRemindKey);
    for (bool allAnswersFirst : {true, false}) {
        SCOPED_TRACE(allAnswersFirst ? "cancel-all answered first" : "single answered first");
        Recorder r;
        OrderCancelFlows flows(0, r.port());
        flows.cancelOrder(row("E2"));
        flows.cancelAll(3);
        ASSERT_EQ(r.queries.size(), 2);
        // Queries are recorded in call order: the first belongs to cancelOrder(), the second to
        // cancelAll().
        const quint64 single = r.queries[0].first, all = r.queries[1].first;
        ASSERT_NE(single, all);
        const QList<OrderVo> list{vo("E1"), vo("E2"), vo("E3")};
        if (allAnswersFirst) {
            flows.cancellableListAnswered(all, 0, list);
            EXPECT_TRUE(r.cancels.isEmpty()) << "the cancel-all answer started no single cancel";
            flows.cancellableListAnswered(single, 0, list);
        } else {
            flows.cancellableListAnswered(single, 0, list);
            EXPECT_TRUE(r.batches.isEmpty()) << "the single answer was not swallowed by cancel-all";
            flows.cancellableListAnswered(all, 0, list);
        }
        EXPECT_EQ(r.cancels.size(), 1);
        ASSERT_EQ(r.batches.size(), 1);
        // The batch takes all three listed orders, while the single flow picks only E2 out of the
        // same list.
        EXPECT_EQ(r.batches[0].second, 3);
        // Answers nobody waits for (repeats, strangers) change nothing.
        flows.cancellableListAnswered(single, 0, list);
        flows.cancellableListAnswered(999, 0, list);
        EXPECT_EQ(r.cancels.size(), 1);
        EXPECT_EQ(r.batches.size(), 1);
        // An answer uses up its token, which is why the repeat above finds no waiting flow and
        // sends no second cancel.
        EXPECT_EQ(flows.pendingSingleCancels(), 0);
    }
}

// The blocks run in order on shared preferences: the US block must come before the one that
// expects the batch without an alert, since its ticked box is what switches the alert off.
TEST_F(OrderCancelFlowsTest, CancelAllMarketsListsAndReminder)
{
    {
        SCOPED_TRACE("A shares and futures have no cancel-all; an empty shown list does nothing");
        for (qint64 type : {1, 3}) {
            Recorder r;
            OrderCancelFlows(type, r.port()).cancelAll(5);
            EXPECT_TRUE(r.queries.isEmpty());
        }
        Recorder r;
        OrderCancelFlows(0, r.port()).cancelAll(0);
        EXPECT_TRUE(r.queries.isEmpty());
        EXPECT_TRUE(r.events.isEmpty());
    }
    {
        SCOPED_TRACE("US: the letter P, the event, the alert; ticking the box and cancelling switches it off");
        Recorder r;
        r.answer = {false, true};
        OrderCancelFlows flows(2, r.port());
        flows.cancelAll(1);
        ASSERT_EQ(r.queries.size(), 1);
        EXPECT_EQ(r.queries[0].second, u"P");
        EXPECT_EQ(r.events, QStringList{QStringLiteral("Trade_orders_cancelall")});
        // Cancel-all asks after the list has arrived, whereas the single cancel asks before it
        // queries.
        flows.cancellableListAnswered(r.queries[0].first, 0, {vo("E1", "AAPL", "P")});
        ASSERT_EQ(r.alerts.size(), 1);
        EXPECT_EQ(r.alerts[0].title, cancelText("提示"));
        EXPECT_EQ(r.alerts[0].text, cancelText("您确认一键撤单吗？"));
        EXPECT_TRUE(r.batches.isEmpty());
        // True is the switched-off state for this key, the reverse of the single-cancel one.
        EXPECT_TRUE(pref(OrderCancelFlows::kAllCancelRemindKey));
        EXPECT_TRUE(r.memberPrefs.isEmpty()) << "the cancel-all choice stays local";
    }
    {
        SCOPED_TRACE("switched off: the batch goes at once; an empty cancellable list sends nothing");
        Recorder r;
        OrderCancelFlows flows(0, r.port());
        flows.cancelAll(1);
        // The argument 1 of cancelAll() is not the batch size; the orders come from this answer.
        flows.cancellableListAnswered(r.queries[0].first, 0, {vo("E1"), vo("E2")});
        EXPECT_TRUE(r.alerts.isEmpty());
        EXPECT_EQ(r.batches.size(), 1);
        flows.cancelAll(1);
        flows.cancellableListAnswered(r.queries[1].first, 0, {});
        EXPECT_EQ(r.batches.size(), 1);
    }
    {
        SCOPED_TRACE("locked trading or a repeat within half a second");
        Recorder locked;
        locked.unlocked = false;
        OrderCancelFlows(0, locked.port()).cancelAll(3);
        Recorder repeat;
        repeat.blocked = true;
        OrderCancelFlows(0, repeat.port()).cancelAll(3);
        // The repeat guard also covers the single cancel, and acts before its alert.
        OrderCancelFlows(0, repeat.port()).cancelOrder(row("E1"));
        EXPECT_TRUE(locked.queries.isEmpty());
        EXPECT_TRUE(repeat.queries.isEmpty());
        EXPECT_TRUE(repeat.alerts.isEmpty());
    }
}

TEST_F(OrderCancelFlowsTest, BatchAnswers)
{
    QVPreferenceManager::setPreferenceValue(true, OrderCancelFlows::kAllCancelRemindKey);
    Recorder r;
    OrderCancelFlows flows(0, r.port());
    QList<OrderVo> list;
    for (const char* id : {"E1", "E2", "E3", "E4", "E5", "E6", "E7"})
        list << vo(id);
    // Runs a fresh cancel-all up to the sent batch and returns that batch's token, so each
    // batchAnswered() call below answers a batch of its own.
    auto batch = [&] {
        flows.cancelAll(1);
        flows.cancellableListAnswered(r.queries.last().first, 0, list);
        return r.batches.last().first;
    };
    flows.batchAnswered(batch(), 0, {});
    EXPECT_EQ(r.refreshes, QList<int>{500});

    QList<ErrorEntrustVo> seven;
    for (const char* id : {"E1", "E2", "E3", "E4", "E5", "E6", "E7"})
        seven << failure(id, "交易所拒绝撤单");
    // Seven failures against a text that names five: the heading, five order lines, then "...".
    flows.batchAnswered(batch(), 20023, seven);
    ASSERT_EQ(r.warnings.size(), 1);
    // The recorder joins title, text and message with '|', so part 1 is the body of the warning.
    const QStringList parts = r.warnings[0].split(u'|');
    EXPECT_EQ(parts[0], cancelText("撤单失败"));
    EXPECT_EQ(parts[2], cancelText("撤单失败"));
    const QString text = parts[1];
    EXPECT_TRUE(text.startsWith(cancelText("撤单失败,当前时间不能进行撤销操作\n")));
    EXPECT_EQ(text.count(cancelText("10:01:02 买入 100股 腾讯控股 (交易所拒绝撤单)\n")), 5);
    EXPECT_TRUE(text.endsWith(QStringLiteral("...")));

    // A failed order missing from the cancellable list adds no line; other codes end silently.
    flows.batchAnswered(batch(), 20023, {failure("E9"), failure("E1")});
    // One line break ends the heading and one ends the E1 line; a line for E9 would make three.
    EXPECT_EQ(r.warnings.last().split(u'|')[1].count(u'\n'), 2);
    flows.batchAnswered(batch(), 30001, seven);
    flows.batchAnswered(12345, 0, {});
    EXPECT_EQ(r.warnings.size(), 2);
    // The single refresh is from the first, successful batch; neither failure code nor the unknown
    // token adds one.
    EXPECT_EQ(r.refreshes.size(), 1);
}

TEST_F(OrderCancelFlowsTest, FuturesCancelGoesStraightOutWithoutTheBox)
{
    // With this value a stock cancel would skip its alert.
    QVPreferenceManager::setPreferenceValue(false, OrderCancelFlows::kCancelRemindKey);
    Recorder r;
    OrderCancelFlows flows(3, r.port());
    flows.cancelOrder(row("F1", "F"));
    ASSERT_EQ(r.alerts.size(), 1) << "futures ignore CancellationsToRemind";
    EXPECT_EQ(r.alerts[0].title, cancelText("撤销订单"));
    EXPECT_EQ(r.alerts[0].text, cancelText("撤销订单确认"));
    EXPECT_FALSE(r.alerts[0].withBox);
    EXPECT_TRUE(r.queries.isEmpty());
    // No list is queried for futures, so price and amount are the row's own 300 and 2.
    EXPECT_EQ(r.cancels, QStringList{QStringLiteral("F1|300|2|00700.HK|F|3")});
    r.answer = {false, false};
    flows.cancelOrder(row("F2", "F"));
    EXPECT_EQ(r.cancels.size(), 1);
}

TEST_F(OrderCancelFlowsTest, TheListBehindTheRowMayChangeWhileTheConfirmationIsUp)
{
    // The view hands over a row of its list; an orders answer arriving while the alert runs the
    // event loop replaces that list. The flow still cancels the order the user confirmed.
    QVPreferenceManager::setPreferenceValue(true, OrderCancelFlows::kCancelRemindKey);
    for (const qint64 tradeType : {qint64(0), qint64(3)}) {
        SCOPED_TRACE(tradeType);
        // Held by pointer so that replacing it destroys the row the flow was given.
        auto list = std::make_unique<QList<UserTradeModel>>(QList<UserTradeModel>{row("E7", "K", 1900010, 79)});
        Recorder r;
        OrderCancelFlows::Port p = r.port();
        const auto alert = p.alert;
        p.alert = [&](const QString& t, const QString& x, bool box) {
            // Runs inside cancelOrder(), while at(0) still refers into the old list. Whatever the
            // flow needs after the alert must have been copied before it; a later read through the
            // row would touch freed memory.
            list = std::make_unique<QList<UserTradeModel>>(QList<UserTradeModel>{row("Z9", "P")});
            return alert(t, x, box);
        };
        OrderCancelFlows flows(tradeType, p);
        flows.cancelOrder(list->at(0));
        if (tradeType == 3) {
            EXPECT_EQ(r.cancels, QStringList{QStringLiteral("E7|300|2|00700.HK|K|3")});
            // The futures path ends with the cancel; the query and grid checks below apply to
            // stocks only.
            continue;
        }
        ASSERT_EQ(r.queries.size(), 1);
        // K is the confirmed row's letter; P would mean the replacement row had been read.
        EXPECT_EQ(r.queries[0].second, u"K");
        flows.cancellableListAnswered(r.queries[0].first, 0, {vo("E7")});
        EXPECT_EQ(r.grids, QStringList{QStringLiteral("K|79")});
    }
}
