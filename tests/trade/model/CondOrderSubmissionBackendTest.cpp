// The condition-order submission against the local back end: the input checks stop with their
// tip, the pre-check's "7777" asks, confirmation on and off, a locked trade session, the guard
// that holds while a submission is answered and its time-out, and an order that the back end's
// condition engine fires on a trade across its trigger.
#include "core/base/QVNotificationCenter.h"
#include "data/clock/QVTimestamper.h"
#include "proto/push.pb.h"
#include "tests/trade/model/LaunchedTradeFixture.h"
#include "trade/model/condorder/CondOrderSubmission.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// The menu index of a price-type code in a market's list.
QString menuOf(int code, int tradeType)
{
    // Indexes "0" to "8" are tried in order and the first match is returned; a code that none of
    // them yields gives "0".
    for (int i = 0; i < 9; ++i)
        if (QVDealCommon::accordingIdentifMatchPriceType(QString::number(i), tradeType, false) == code)
            return QString::number(i);
    return QStringLiteral("0");
}

// Drives a real CondOrderSubmission against the back end that the base fixture runs. Hooks stand
// in for the windows, so a test presses, waits for the finished signal and then reads what was
// recorded: alerts, questions, counters, the last request sent and the back end's own request log.
class CondSubmitLive : public qvtest::LaunchedTradeFixture {
protected:
    std::unique_ptr<QVTradeDataRequest> facade;
    std::unique_ptr<CondOrderSubmission> submit;
    // Gets one entry per finished signal; pressAndWait() waits for this list to grow.
    QList<bool> finished;
    int confirmations = 0;
    int closed = 0;
    int handOvers = 0;
    int popAnswer = 1000; // the first button of every question
    // The guard's time in milliseconds. It moves just when a test adds to it, so the spacing of
    // presses does not depend on how fast the test runs.
    qint64 clickMs = 100000;

    void SetUp() override
    {
        qvtest::LaunchedTradeFixture::SetUp();
        // A fatal assertion in the base SetUp() returns from that function alone, so this one has
        // to look for it before it uses a terminal that may not be running.
        if (HasFatalFailure())
            return;
        // The same moment is used again for the submission's now hook and for the time rules. If
        // one of them moved, the end date of 2026/12/16 could count as passed.
        ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T10:00:00+08:00")));
        setPrice("00700.HK", "300");
        launchTerminal();
        // Answers every question window at once with popAnswer and keeps its text as
        // message|information, so a window without a message starts with the bar.
        qv::TradeServices::current().waringPopWcWithTit = [this](const QString&, const QString& i, const QString& m,
                                                                 const QString&, const QStringList&) {
            windows << m + u'|' + i;
            return popAnswer;
        };
        facade = std::make_unique<QVTradeDataRequest>();
        // The submission is given a bare pointer to the facade, so the facade has to outlive it.
        submit = std::make_unique<CondOrderSubmission>(facade.get());
        submit->guard.setClock([this] { return clickMs; });
        QObject::connect(submit.get(), &CondOrderSubmission::finished, [this](bool ok) { finished << ok; });
        // Confirmation is off by default, so that a press runs through to its answer without a
        // window in between.
        submit->hooks.orderConfirmation = [] { return false; };
        submit->hooks.showConfirmation = [this](const StockEntrustRequest&, const QString&) { ++confirmations; };
        submit->hooks.closeWindow = [this] { ++closed; };
        submit->hooks.gridHandOver = [this](qint64, bool) { ++handOvers; };
        submit->hooks.now = [] { return QStringLiteral("2026/12/16 10:00:00"); };
        fillPriceOrder();
    }

    void TearDown() override
    {
        expectEveryRequestHandled();
        // Released against the order of creation: the submission first, then the facade it points
        // to, and the base fixture last.
        submit.reset();
        facade.reset();
        qvtest::LaunchedTradeFixture::TearDown();
    }

    // A price condition on Tencent: buy 100 at the last price once the price falls to 290.
    void fillPriceOrder()
    {
        CondOrderForm& f = submit->form;
        // Starting from a new form removes whatever an earlier case changed, so tables of cases
        // can call this before each edit.
        f = CondOrderForm{};
        f.tradeType = 0;
        f.orderType = 0;
        f.isBuy = true;
        f.stockItem = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
        f.lotSize = 100;
        f.priCondMenu = QStringLiteral("1"); // falls to
        f.proPriText = QStringLiteral("290");
        f.entrPriMenu = menuOf(2, 0);        // last price
        f.entrNumText = QStringLiteral("100");
        // With the last price at 300, a fall to 290 is still ahead, and the order raises no
        // immediate-trigger question.
        f.lastPrice = QStringLiteral("300");
        // The rules keep their own market, order type and security beside those of the form. A
        // test that changes the market has to change it in both.
        CondOrderTimeRules& t = submit->time;
        t.tradeType = 0;
        t.orderType = 0;
        t.stockItem = f.stockItem;
        t.tradeDayList = {QVariantMap{{QVTimestamper::kTradeDayKey, QStringLiteral("2026/12/16周三")},
                                      {QVTimestamper::kTradeAllDayKey, QStringLiteral("1")}}};
        t.now = [] { return QStringLiteral("2026/12/16 10:00:00"); };
        // The label is made from the first trade day, so the day list and the clock have to be set
        // before this line.
        t.expDateText = CondOrderTimeRules::labelOf(t.getCurrent60TradeDay().first().text);
    }

    void pressAndWait()
    {
        // A full second passes on the guard's clock, so this press is not taken for a repeat of
        // the one before.
        clickMs += 1000;
        // Counted before the press, because an input check may finish inside press() itself,
        // before the wait begins.
        const qsizetype before = finished.size();
        submit->press();
        ASSERT_TRUE(waitFor([&] { return finished.size() > before; }, 15000));
    }

    // Counts in the back end's log and not in the client, so it shows what really arrived. The log
    // covers the whole test, so the numbers add up over several presses.
    int requestCount(int type)
    {
        int n = 0;
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
            n += v.toObject().value(u"requestMsgType").toInt() == type ? 1 : 0;
        return n;
    }
};

// Each case spoils one thing in an order that is otherwise accepted, so the tip can be traced to
// that check.
TEST_F(CondSubmitLive, InputChecksStopWithTheirTipBeforeAnythingIsSent)
{
    struct Case {
        const char* name;
        std::function<void(CondOrderForm&)> edit;
        QString tip; // empty: passes the checks and is sent
    };
    const Case cases[] = {
        {"no security", [](CondOrderForm& f) { f.stockItem = QVStockItem(); }, QStringLiteral("请输入正确的股票代码")},
        {"typed price empty",
         [](CondOrderForm& f) { f.entrPriMenu = menuOf(1, 0), f.entrPri1Text.clear(); },
         QStringLiteral("请输入您的委托价格")},
        {"typed price with an exponent", [](CondOrderForm& f) { f.entrPriMenu = menuOf(1, 0), f.entrPri1Text = QStringLiteral("3e2"); },
         QStringLiteral("请输入正确的委托价格")},
        {"typed price with more decimals than the market's",
         [](CondOrderForm& f) { f.entrPriMenu = menuOf(1, 0), f.entrPri1Text = QStringLiteral("300.0000000001"); },
         QStringLiteral("请输入正确的委托价格")},
        {"no quantity", [](CondOrderForm& f) { f.entrNumText = QStringLiteral("0"); }, QStringLiteral("请输入您的委托数量")},
        {"150 on a lot of 100", [](CondOrderForm& f) { f.entrNumText = QStringLiteral("150"); },
         QStringLiteral("数量必须为100的整数倍。")},
        {"no trigger", [](CondOrderForm& f) { f.proPriText.clear(); }, QStringLiteral("请输入您的触发价格")},
        {"trailing stop not held",
         [](CondOrderForm& f) { f.orderType = 3, f.currentAmount = QStringLiteral("0"); },
         QStringLiteral("请选择持仓股票进行跟踪止损条件委托.")},
        {"take-profit/stop-loss not held",
         [](CondOrderForm& f) { f.orderType = 2, f.currentAmount = QStringLiteral("0"); },
         QStringLiteral("请选择持仓股票进行止盈止损条件委托.")},
        {"take-profit/stop-loss without legs",
         [](CondOrderForm& f) {
             // The holding has to be there, or the check for a held security would stop the order
             // first with its own tip.
             f.orderType = 2, f.currentAmount = QStringLiteral("1000"), f.proPriText.clear(), f.lossPriText.clear();
         },
         QStringLiteral("止盈止损价格条件不能为空！")},
        {"associated without a tracked security", [](CondOrderForm& f) { f.orderType = 5; },
         QStringLiteral("请输入正确的跟踪股票")},
        {"futures price off the contract's step",
         [](CondOrderForm& f) {
             // 100.3 / 0.5 is 200.6 steps, not a whole number. The menu index is looked up in the
             // futures list, since indexes belong to a market.
             f.tradeType = 3, f.lotSize = 1, f.priceStep = "0.5", f.entrPriMenu = menuOf(1, 3), f.entrPri1Text = "100.3";
         },
         QStringLiteral("输入的期货委托价格不是期货合约变动单位的整数倍")},
    };
    for (const Case& c : cases) {
        fillPriceOrder();
        c.edit(submit->form);
        // Emptied for each case, so that last() cannot be a tip left over from the case before.
        alerts.clear();
        pressAndWait();
        ASSERT_FALSE(alerts.isEmpty()) << c.name;
        EXPECT_EQ(alerts.last(), c.tip) << c.name;
        EXPECT_FALSE(submit->inFlight()) << c.name;
    }
    // The same submission served the whole table, so an empty value here covers all of its cases.
    EXPECT_FALSE(submit->lastSent().has_value());

    // A grid order passes the price and quantity checks and goes to the grid form; a lot size of
    // 0 skips the lot check.
    fillPriceOrder();
    submit->form.orderType = 6;
    // An empty quantity would stop any ordinary order; reaching the hand-over shows that a grid
    // skips that check.
    submit->form.entrNumText.clear();
    pressAndWait();
    EXPECT_EQ(handOvers, 1);
    EXPECT_FALSE(submit->lastSent().has_value());
}

// A grid goes to the grid form with the session permission only for a security that has the
// session: a Hong Kong share without a grey market never carries "允许暗盘" along, whatever the
// session switch last read (it stays from a grey-market security shown before).
TEST_F(CondSubmitLive, AGridTakesTheSessionOnlyForASecurityThatHasIt)
{
    QList<bool> sessions;
    // Takes the place of the counting hook and keeps the session flag that is handed over.
    submit->hooks.gridHandOver = [&](qint64, bool session) { sessions << session; };
    struct Case {
        const char* name;
        int tradeType;
        bool hasSession; // the form's greyOrAfBf: a grey-market share, or any US security
        bool allowed;
        bool expected;
    };
    // The expected flag is hasSession and allowed together. The first case is the one that
    // matters: the switch still reads on, but the share has no such session, so false is handed
    // over.
    const Case cases[] = {
        {"main-board share, switch left on", 0, false, true, false},
        {"grey-market share allowed", 0, true, true, true},
        {"grey-market share not allowed", 0, true, false, false},
        {"US share allowed", 2, true, true, true},
    };
    for (const Case& c : cases) {
        fillPriceOrder();
        CondOrderForm& f = submit->form;
        f.orderType = 6;
        f.entrNumText.clear();
        f.tradeType = c.tradeType;
        if (c.tradeType == 2)
            f.stockItem = QVStockItem::itemWithCode(QStringLiteral("AAPL.US"), QStringLiteral("Apple"), QStringLiteral("20000"));
        // On in all the cases, so it cannot be what makes the difference.
        f.supportAfBf = true;
        f.greyOrAfBf = c.hasSession;
        f.allowGreyAfbf = c.allowed;
        submit->time.tradeType = c.tradeType;
        pressAndWait();
        ASSERT_FALSE(sessions.isEmpty()) << c.name;
        // Taking the entry out leaves the list empty again, so the check above proves a new
        // hand-over in each case.
        EXPECT_EQ(sessions.takeLast(), c.expected) << c.name;
    }
}

// Follows one order all the way: confirmation, request 113, the list, a trade at the trigger, the
// push and the order placed from it.
TEST_F(CondSubmitLive, AnOrderSentByTheFormFiresOnATradeAcrossItsTrigger)
{
    unlock();
    QList<StockCondOrderNotify> pushes;
    // Registered before anything is sent, so the push cannot arrive unobserved.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        &observer,
        [&pushes](const QVNotification& n) {
            StockCondOrderNotify push;
            const QVPBAnyPtr payload = QVSocketNotifyCenter::payloadOf(n);
            // A notification without a payload, or with some other message in it, is passed over.
            if (payload && qv::QVAnyPacking::unpack(*payload, &push))
                pushes << push;
        },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, 23));
    QList<qint64> successes;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("QVCondOrderPlaceOrderSucessKey"),
                                                      [&successes](const QVNotification& n) {
                                                          successes << n.userInfo.value(QStringLiteral("object")).toLongLong();
                                                      });
    // The hook now asks for a confirmation, but showConfirmation just counts, so the submission
    // stays open until confirm() is called. That is why press() is used here and not
    // pressAndWait(), which would wait in vain.
    submit->hooks.orderConfirmation = [] { return true; };
    clickMs += 1000;
    submit->press();
    ASSERT_EQ(confirmations, 1) << "the confirmation window waits";
    EXPECT_TRUE(submit->inFlight());
    // Pressed again while the window is up: refused, nothing more is asked.
    clickMs += 600;
    submit->press();
    EXPECT_EQ(confirmations, 1);
    submit->confirm();
    ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }, 15000));
    EXPECT_EQ(finished, QList<bool>{true});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(successes, QList<qint64>{0});
    // Two presses and one confirmation lead to a single order request.
    EXPECT_EQ(requestCount(113), 1);
    const StockCondOrderSetRequest sent = *submit->lastSent();
    EXPECT_EQ(sent.condtype(), "1");
    // Menu index "1", falls to, goes out as condition type "2"; the form's index and the sent code
    // are not the same number.
    EXPECT_EQ(sent.cond1type(), "2");
    EXPECT_EQ(sent.cond1value(), "290");
    EXPECT_EQ(sent.condpricetype(), 2);
    EXPECT_EQ(sent.endtime(), "2026-12-16");

    QList<CondOrder> rows = listed();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().status(), 1);
    const QString id = QString::fromStdString(rows.first().id());

    // The control route trades across the trigger: the order is placed, listed as ended, pushed.
    ASSERT_TRUE(backend.control(QStringLiteral("/market/trade"),
                                {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("price"), 290}})
                    .value(u"ok")
                    .toBool());
    // A trade at 290 is enough for a trigger of 290, since falls to includes the price itself. The
    // push arrives on its own time, so the list is read again after it.
    ASSERT_TRUE(waitFor([&] { return !pushes.isEmpty(); }, 15000));
    EXPECT_EQ(pushes.last().triggertype(), "1");
    EXPECT_EQ(QString::fromStdString(pushes.last().condid()), id);
    rows = listed();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().status(), 2);
    ASSERT_EQ(rows.first().entrustno_size(), 1);
    const QJsonObject order = newestOrder();
    // The ended condition names the order it placed, which ties the row to the newest order in the
    // back end.
    EXPECT_EQ(order.value(u"orderId").toString(), QString::fromStdString(rows.first().entrustno(0)));
    EXPECT_EQ(order.value(u"code").toString(), QStringLiteral("00700.HK"));
    EXPECT_EQ(order.value(u"side").toString(), QStringLiteral("1"));
    EXPECT_EQ(order.value(u"quantity").toInt(), 100);
}

TEST_F(CondSubmitLive, MarketOrderWithoutPriceAndNoLotSizePassTheChecksAndGoOut)
{
    unlock();
    // The market-order price type needs no price: code 8 goes out with an empty price.
    submit->form.entrPriMenu = menuOf(8, 0);
    submit->form.entrPri1Text.clear();
    bool reminded = false;
    // Returning false from the reminder lets the order go on; the flag tells that the price type
    // is a market order.
    submit->hooks.marketOrderReminder = [&reminded](int, bool market) {
        reminded = market;
        return false;
    };
    pressAndWait();
    EXPECT_EQ(finished.last(), true);
    EXPECT_TRUE(reminded) << "the market-order reminder is asked with the flag";
    ASSERT_TRUE(submit->lastSent().has_value());
    EXPECT_EQ(submit->lastSent()->condpricetype(), 8);
    EXPECT_EQ(submit->lastSent()->condprice(), "");
    // Without a lot size the form does not check lots; the back end does, ignoreCheck or not.
    fillPriceOrder();
    submit->form.lotSize = 0;
    submit->form.entrNumText = QStringLiteral("150");
    alerts.clear();
    pressAndWait();
    EXPECT_EQ(finished.last(), false);
    // The back end's refusal has the same wording as the form's own tip, so the alert alone would
    // not tell who refused. The volume of 150 in the last request shows that it left the form.
    EXPECT_EQ(submit->lastSent()->volume(), 150) << "sent: the form's own check was skipped";
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.last(), QStringLiteral("数量必须为100的整数倍。"));
    // The one row is the market order from the first half; the refused 150 left none.
    EXPECT_EQ(listed().size(), 1);
}

TEST_F(CondSubmitLive, PreCheckWarningAsksAndItsAnswerDecides)
{
    unlock();
    // The refusal comes first. If it sent the order after all, the count of 113 requests at the
    // end would be 2.
    for (const int answer : {0, 1000}) {
        // The fault is used up by one request, so it is set again for each answer.
        backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/condstock/common/check")},
                                                       {QStringLiteral("respCode"), QStringLiteral("7777")},
                                                       {QStringLiteral("respMsg"), QStringLiteral("该证券波动较大")},
                                                       {QStringLiteral("once"), true}});
        popAnswer = answer;
        windows.clear();
        pressAndWait();
        ASSERT_FALSE(windows.isEmpty());
        // Nothing stands before the bar: this question has its text in the information part and an
        // empty message.
        EXPECT_EQ(windows.last(), QStringLiteral("|该证券波动较大"));
        EXPECT_EQ(finished.last(), answer == 1000);
    }
    EXPECT_EQ(requestCount(113), 1) << "only the confirmed warning sends the order";
}

TEST_F(CondSubmitLive, ALockedTradeSessionShowsNothingAndReleasesTheButton)
{
    // No trade login on this connection: the back end answers 20003.
    pressAndWait();
    EXPECT_EQ(finished.last(), false);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u';').toStdString();
    EXPECT_FALSE(submit->inFlight());
    // The order did go out once; it is the back end's answer that ends the submission, not a check
    // in the form.
    EXPECT_EQ(requestCount(113), 1);
}

TEST_F(CondSubmitLive, MissingAnswersEndWithAnUnknownStateMessage)
{
    unlock();
    // Short enough to run out well inside the 15-second waits below.
    submit->setAnswerTimeoutMs(300);
    // The pre-check fails in transport: told at once.
    backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/condstock/common/check")},
                                                   {QStringLiteral("status"), 500},
                                                   {QStringLiteral("once"), true}});
    pressAndWait();
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.last(), CondOrderSubmission::unknownStateMessage());
    // Request 113 is not answered: the time-out tells and releases the button.
    alerts.clear();
    // The back end stops answering on the socket, so request 113 stays open until the time-out
    // ends it.
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 0}, {QStringLiteral("stall"), true}});
    clickMs += 1000;
    submit->press();
    // The short time-out may run out before the log shows the request, so either event ends this
    // wait.
    ASSERT_TRUE(waitFor([&] { return requestCount(113) == 1 || !alerts.isEmpty(); }, 15000));
    clickMs += 600;
    submit->press();
    EXPECT_TRUE(submit->inFlight()) << "a second press while waiting sends nothing";
    ASSERT_TRUE(waitFor([&] { return !submit->inFlight(); }, 15000));
    // value(0) gives an empty string if there is no alert, so the comparison fails without reading
    // past the end of the list.
    EXPECT_EQ(alerts.value(0), CondOrderSubmission::unknownStateMessage());
    // Answers are allowed again before TearDown() checks that the requests were handled.
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 0}, {QStringLiteral("stall"), false}});
    // The wait above may have ended through the alert, so no logged request is accepted as well;
    // two would mean that the second press had sent one.
    EXPECT_LE(requestCount(113), 1);
}

} // namespace

// The trigger of each leg is worked out from its kind and the cost, then compared with the last
// price of 300. Just a take profit under it or a stop loss above it brings the question.
TEST_F(CondSubmitLive, TakeProfitStopLossWarnsOnlyForATriggerTheLastPriceHasPassed)
{
    unlock();
    // Kinds are "0" for a price, "1" for a percentage and "2" for a distance from the cost. Cost
    // 250 plus 10% is 275, under 300, and warns; 250 + 60 = 310 does not. A stop loss at 280 does
    // not warn, while 320 - 10 = 310 does.
    struct Case {
        const char* name;
        const char* proKind;
        const char* pro;
        const char* lossKind;
        const char* loss;
        QString warning; // empty: no immediate-trigger question
    } cases[] = {
        {"take profit at a price above the last", "0", "400", "0", "", {}},
        {"take profit 10% over a cost of 250, under the last", "1", "10", "0", "",
         QStringLiteral("上涨触发价小于最新价，盘中可能立即触发，是否继续设置？")},
        {"take profit 60 over the cost, above the last", "2", "60", "0", "", {}},
        {"stop loss at a price under the last", "0", "", "0", "280", {}},
        {"stop loss 10 under a cost of 320, above the last", "0", "", "2", "10",
         QStringLiteral("下跌触发价大于最新价，盘中可能立即触发，是否继续设置？")},
    };
    for (const Case& c : cases) {
        fillPriceOrder();
        CondOrderForm& f = submit->form;
        f.orderType = 2;
        f.isBuy = false;
        // Without a holding, the check for a held security would end the press before any trigger
        // is compared.
        f.currentAmount = QStringLiteral("1000");
        // The last case alone has loss kind "2" and needs a cost of 320 to lift its trigger above
        // the last price; the others use 250.
        f.costPriText = QString::fromLatin1(c.lossKind) == u"2" ? QStringLiteral("320") : QStringLiteral("250");
        f.proCondMenu = QString::fromLatin1(c.proKind);
        f.proPriText = QString::fromLatin1(c.pro);
        f.lossCondMenu = QString::fromLatin1(c.lossKind);
        f.lossPriText = QString::fromLatin1(c.loss);
        f.entrPri1Menu = menuOf(2, 0);
        f.entrPri2Menu = menuOf(2, 0);
        windows.clear();
        pressAndWait();
        // Other questions may be recorded in the same press, so the whole list is searched for the
        // words that both warnings share.
        const bool warned = std::any_of(windows.cbegin(), windows.cend(), [](const QString& w) {
            return w.contains(QStringLiteral("盘中可能立即触发"));
        });
        EXPECT_EQ(warned, !c.warning.isEmpty()) << c.name << ": " << windows.join(u'\n').toStdString();
        if (!c.warning.isEmpty())
            EXPECT_TRUE(windows.join(u'\n').contains(c.warning)) << c.name;
    }
    // The submission leaves the computed trigger in the form: 320 - 10 = 310. This depends on the
    // stop-loss case staying last in the table.
    EXPECT_EQ(submit->form.lossPriCond, 310) << "the last case's stop-loss trigger";
}
