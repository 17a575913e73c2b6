// Sending an order with attached take-profit/stop-loss legs: the legs built from the form, the
// checks against the order price, the question when a trigger would fire at once, the forced
// resend after a price-deviation answer, the legs going live once the order fills, and the
// guards (one hand-over at a time, a quote that cannot be had).
#include "tests/net/HttpTestHelpers.h"
#include "core/common/CommonTools.h"
#include "proto/envelope.pb.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "tests/trade/model/LaunchedTradeFixture.h"
#include "trade/model/condorder/AttachedLegsSubmission.h"
#include "models/trade/facade/QVTradeDataRequest.h"

#include <QJsonArray>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A buy of 100 unless told otherwise. Price and quantity travel as text, so a test can put in any
// spelling of them afterwards.
StockEntrustRequest order(const QString& price, const char* side = "1", int quantity = 100)
{
    StockEntrustRequest o;
    o.set_stockcode("00700.HK");
    o.set_entrustprice(price.toStdString());
    o.set_entrustamount(std::to_string(quantity));
    o.set_entrustbs(side);
    o.set_entrusttype("2");
    o.set_exchangetype("K");
    return o;
}

// A form with no trigger set on either leg; each test adds the ones it needs. The fall leg already
// has price type 3, which is why that type is seen in a request even when the leg has no trigger.
AttachedLegsForm tencentForm()
{
    AttachedLegsForm f;
    f.tradeType = 0;
    f.stockItem = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    f.entrustType = 2;
    // The title has only month, day and weekday. The year comes from the offered date that matches
    // it: "12/30周三" finds "2026/12/30周三" and is sent as 2026/12/30.
    f.validityTitle = QStringLiteral("12/30周三");
    f.offeredDates = {QStringLiteral("2026/12/16周三"), QStringLiteral("2026/12/30周三")};
    f.fall.priceType = 3;
    return f;
}

// Exercises the checks and the building of the legs with no facade, so nothing is sent and no back
// end is needed.
TEST(AttachedLegsRules, LegsAndChecksAgainstTheOrderPrice)
{
    // An empty error stands for a pass, because a missing error is turned into an empty string
    // before the comparison.
    struct Case {
        const char* name;
        const char* rise;
        const char* fall;
        bool fallSpread;
        const char* price;
        const char* side;
        QString error;
    };
    // Equality is already refused: a rise or a fall at 10 fails for an order at 10. A spread of
    // 1.5 below an order at 1 would trigger at -0.5. The same rise of 9 against 10 passes for side
    // 2 and fails for side 4.
    const Case cases[] = {
        {"rise on the order price", "10", "", false, "10", "1", QStringLiteral("止盈触发价不能小于等于订单委托价格！")},
        {"fall on the order price", "", "10", false, "10", "1", QStringLiteral("止损触发价不能大于等于订单委托价格！")},
        {"fall spread below zero", "", "1.5", true, "1", "1", QStringLiteral("止损触发价不能为负数，请重新设置！")},
        {"a sell skips the price sides", "9", "", false, "10", "2", QString()},
        {"a short sell is checked like a buy", "9", "", false, "10", "4", QStringLiteral("止盈触发价不能小于等于订单委托价格！")},
        {"9.5 with a rise at 9.8", "9.8", "", false, "9.5", "1", QString()},
    };
    // Each case gets its own submission, so no leg is left over from the case before.
    for (const Case& c : cases) {
        AttachedLegsSubmission s(nullptr);
        s.form = tencentForm();
        s.form.rise.trigger = c.rise;
        s.form.fall.trigger = c.fall;
        s.form.fall.spread = c.fallSpread;
        // With a spread, the form also carries the resulting trigger as its label text; for a
        // price of 1 and a spread of 1.5 that is "触发价:-0.5".
        if (c.fallSpread)
            s.form.fall.shownTrigger = QStringLiteral("触发价:%1").arg(QString(c.price).toDouble() - QString(c.fall).toDouble());
        const auto error = s.correctnessError(c.price, c.side, false);
        EXPECT_EQ(error.value_or(QString()), c.error) << c.name;
    }
    // A typed-price leg without a trigger: a new order fails, an amendment passes.
    AttachedLegsSubmission s(nullptr);
    s.form = tencentForm();
    // The leg is half filled in: price type and price are there, the trigger is not.
    s.form.rise.priceType = 1;
    s.form.rise.price = QStringLiteral("12");
    EXPECT_FALSE(s.judgeScreenDate());
    EXPECT_EQ(s.correctnessError("10", "1", false).value_or(QString()), QStringLiteral("止盈止损价格条件不能为空！"));
    EXPECT_FALSE(s.correctnessError("10", "1", true).has_value());
    // A spread of 0 sends neither trigger nor spread; a validity no offered date matches is empty.
    s.form = tencentForm();
    s.form.rise.spread = true;
    s.form.rise.trigger = QStringLiteral("0");
    // 01/05 is neither of the two offered dates, 12/16 and 12/30, so there is no year to take and
    // the end time stays empty.
    s.form.validityTitle = QStringLiteral("01/05周二");
    const auto legs = s.getStopProfitLossCondition();
    EXPECT_EQ(legs.cond1value(), "");
    EXPECT_EQ(legs.cond1pricechange(), "");
    EXPECT_EQ(legs.endtime(), "");
    EXPECT_TRUE(s.judgeScreenDate() == false || legs.cond1value().empty());
    // An amendment whose validity no offered date matches keeps the attached order's own.
    {
        AttachedLegsSubmission a(nullptr);
        a.form = tencentForm();
        // 999 is well above the order price of 300, so the price check passes and the amendment
        // gets as far as being completed.
        a.form.rise.trigger = QStringLiteral("999");
        a.form.validityTitle = QStringLiteral("01/05周二");
        // The attached order's own date is passed on exactly as it was written, with dashes, while
        // an offered date goes out with slashes.
        a.form.fillEndTime = QStringLiteral("2027-01-05");
        StockCondProfitLossOrderModifyRequest m;
        m.set_entrustprice("300");
        m.set_entrustamount("100");
        m.set_entrustbs("1");
        a.setStockOrderModifyModel(m); // no facade: ends at the quote, the amendment completed
        EXPECT_EQ(a.amendment().endtime(), "2027-01-05");
        EXPECT_EQ(a.amendment().cond1value(), "999");
        // The fallback date is still set here, which shows that a matching offered date takes
        // precedence over it.
        a.form.validityTitle = QStringLiteral("12/30周三");
        a.setStockOrderModifyModel(m);
        EXPECT_EQ(a.amendment().endtime(), "2026/12/30") << "an offered date goes as chosen";
    }
    // The order's quantity and side read by the terminal's number rule.
    for (auto [amount, volume] : {std::pair{"1,000", 1000}, std::pair{"100.0", 100}, std::pair{" 300", 300}}) {
        AttachedLegsSubmission q(nullptr);
        q.form = tencentForm();
        q.form.rise.trigger = QStringLiteral("999");
        // Only the spelling of the quantity varies: a grouping comma, a decimal part, a leading
        // space. The price of 300 under a trigger of 999 keeps the checks out of the way.
        StockEntrustRequest o = order(QStringLiteral("300"), "1");
        o.set_entrustamount(amount);
        q.setEntrustModel(o); // no facade: ends at the quote, the legs built
        EXPECT_EQ(q.getStopProfitLossCondition().volume(), volume) << amount;
        EXPECT_EQ(q.getStopProfitLossCondition().buyorsell(), 1) << amount;
    }
}

// Runs a submission against the real facade and the local back end, with the ticket's windows
// replaced by recorders. A placement reports its end through the finished signal, an amendment
// through a hook of its own.
class AttachedLegsSendLive : public qvtest::LaunchedTradeFixture {
protected:
    std::unique_ptr<QVTradeDataRequest> facade;
    std::unique_ptr<AttachedLegsSubmission> submit;
    // One entry for each send that has ended. A test that sends again clears it first, or its next
    // wait would return at once.
    QList<bool> finished;
    QStringList questions;
    // Read at the moment a question is asked, so a test sets it before sending, and the same
    // answer serves each question of that send.
    int popAnswer = 2; // "继续" / not the first button
    int confirmations = 0;

    void SetUp() override
    {
        qvtest::LaunchedTradeFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The pinned day matches the offered dates of the form: it is the first of them, and 12/30
        // is still ahead.
        ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T10:00:00+08:00")));
        launchTerminal();
        qv::TradeServices::current().waringPopWcWithTit = [this](const QString&, const QString& i, const QString&,
                                                                 const QString&, const QStringList&) {
            questions << i;
            return popAnswer;
        };
        facade = std::make_unique<QVTradeDataRequest>();
        submit = std::make_unique<AttachedLegsSubmission>(facade.get());
        submit->form = tencentForm();
        // With the confirmation off, an order goes out without a stop. A test that turns it on has
        // to call confirm() itself, or the send stays waiting.
        submit->hooks.orderConfirmation = [] { return false; };
        submit->hooks.showConfirmation = [this](const StockCondProfitLossOrderSetRequest&, const QString&) {
            ++confirmations;
        };
        QObject::connect(submit.get(), &AttachedLegsSubmission::finished, [this](bool ok) { finished << ok; });
        unlock();
    }

    void TearDown() override
    {
        expectEveryRequestHandled();
        // The submission was built on a plain pointer to the facade, so it goes first.
        submit.reset();
        facade.reset();
        qvtest::LaunchedTradeFixture::TearDown();
    }

    // The last price is the back end's own, so the tests place orders and triggers at distances
    // from it and not at fixed values.
    double lastPrice()
    {
        const QJsonObject q = backend.controlGet(QStringLiteral("/market/quote?code=00700.HK"));
        return q.value(u"last").toDouble();
    }
    // A Hong Kong price on the 0.2 tick of the 200-500 band.
    static QString tick(double price) { return QString::number(std::round(price * 5) / 5, 'f', 1); }

    // The condition orders of the Hong Kong market (request 114).
    QList<CondOrder> conditionOrders()
    {
        StockCondOrderGetRequest get;
        get.set_exchangetype("K");
        // A large page, so that the few orders a test creates come in one answer and the sizes can
        // be compared.
        get.set_pagesize("200");
        return condOrdersFor(get);
    }

    // Counts over everything the back end has received, so within one test the number adds up
    // across several sends.
    int requestCount(int type)
    {
        int n = 0;
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
            n += v.toObject().value(u"requestMsgType").toInt() == type ? 1 : 0;
        return n;
    }
};

TEST_F(AttachedLegsSendLive, AWarnedTriggerAsksThenTheOrderAndItsLegsGoOut)
{
    const double last = lastPrice();
    // The tick helper rounds to 0.2, which is right only in this band: 296.13 times 5 is 1480.65,
    // rounded 1481, giving 296.2.
    ASSERT_GT(last, 200);
    ASSERT_LT(last, 500);
    // The order below the market, a rise trigger between it and the last price: it would fire.
    submit->form.rise.trigger = tick(last - 4);
    submit->hooks.orderConfirmation = [] { return true; };
    int ticketFreed = 0;
    submit->hooks.initUI = [&ticketFreed] { ++ticketFreed; };
    submit->setEntrustModel(order(tick(last - 10)));
    // The submission is already busy when the call returns, as the quote is still awaited. The
    // same order handed over now must be dropped; otherwise there would be a second question and a
    // second request.
    EXPECT_TRUE(submit->inFlight());
    submit->setEntrustModel(order(tick(last - 10)));
    // The wait also ends on a finish, so a send that fails early shows up in the next assertions
    // and not as a time-out.
    ASSERT_TRUE(waitFor([&] { return confirmations == 1 || !finished.isEmpty(); }, 15000));
    ASSERT_EQ(questions.size(), 1) << "one question, the second hand-over was refused";
    EXPECT_EQ(questions.first(), QStringLiteral("上涨触发价小于等于最新价，盘中有可能会立马触发！"));
    ASSERT_EQ(confirmations, 1);
    // Nothing goes on by itself after the confirmation is shown; this call releases the order.
    submit->confirm();
    ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }, 15000));
    EXPECT_EQ(finished, QList<bool>{true});
    EXPECT_EQ(ticketFreed, 2) << "the ticket is given back when the order goes out and again on its acceptance";
    ASSERT_TRUE(submit->lastSent().has_value());
    const StockCondProfitLossOrderSetRequest sent = *submit->lastSent();
    EXPECT_EQ(sent.cond1type(), "1");
    EXPECT_EQ(QString::fromStdString(sent.cond1value()), tick(last - 4));
    EXPECT_EQ(sent.cond2type(), "2") << "the fall leg's fields go along empty";
    EXPECT_EQ(sent.cond2value(), "");
    EXPECT_EQ(sent.condprice2type(), 3);
    EXPECT_EQ(sent.endtime(), "2026/12/30");
    EXPECT_FALSE(sent.forcedorder());
    // One request in all, so the second hand-over did not get through later either.
    EXPECT_EQ(requestCount(173), 1);
}

TEST_F(AttachedLegsSendLive, ADeviationAnswerResendsTheSameLegsForcedAndTheyGoLiveOnTheFill)
{
    const double last = lastPrice();
    // Far above the market: 30030; confirmed, the order fills at once and its legs go live.
    popAnswer = 1000;
    // With a last price of 300 the order is at 390 and the stop at 240. The stop is below both the
    // order price and the market, so no other question comes before the deviation answer.
    submit->form.fall.trigger = tick(last * 0.8);
    submit->setEntrustModel(order(tick(last * 1.3)));
    ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }, 15000));
    EXPECT_EQ(finished, QList<bool>{true});
    ASSERT_TRUE(submit->lastSent().has_value());
    // This is the second of the two requests; the first went out unforced and was answered with
    // the deviation.
    EXPECT_TRUE(submit->lastSent()->forcedorder());
    EXPECT_EQ(submit->lastSent()->cond1type(), "2") << "a fall leg alone travels as leg 1";
    EXPECT_EQ(submit->lastSent()->stockname(), "");
    EXPECT_EQ(requestCount(173), 2);
    const QJsonArray orders = backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray();
    ASSERT_FALSE(orders.isEmpty());
    EXPECT_TRUE(orders.last().toObject().value(u"forced").toBool());
    // The id is kept, so that the wait below follows this very order until its status is 8.
    const QString placed = orders.last().toObject().value(u"orderId").toString();
    ASSERT_TRUE(waitFor(
        [&] {
            for (const QJsonValue& o : backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray())
                if (o.toObject().value(u"orderId").toString() == placed)
                    return o.toObject().value(u"status").toString() == u"8";
            return false;
        },
        20000))
        << "the order fills";
    const QList<CondOrder> live = conditionOrders();
    ASSERT_EQ(live.size(), 1) << "its stop-loss leg is watched";
    EXPECT_EQ(live.first().condtype(), "3");
    EXPECT_EQ(live.first().cond1type(), "2");
    // The watched leg closes the position: the order was a buy (1), the leg sells (2). Its end
    // time is now written with dashes, although it was sent as 2026/12/30.
    EXPECT_EQ(live.first().buyorsell(), 2);
    EXPECT_EQ(live.first().endtime(), "2026-12-30");

    // "取消" on a second deviation sends nothing more.
    finished.clear();
    popAnswer = 0;
    submit->setEntrustModel(order(tick(last * 1.3)));
    ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }, 15000));
    EXPECT_EQ(finished, QList<bool>{false});
    // Two requests from the first order and one from this one. A fourth would be the forced resend
    // that was declined.
    EXPECT_EQ(requestCount(173), 3);
}

TEST_F(AttachedLegsSendLive, AnAmendmentSendsTheNewLegsAndTheFillBringsThoseToLife)
{
    const double last = lastPrice();
    // A resting buy below the market with a stop-loss leg.
    submit->form.fall.trigger = tick(last - 40);
    submit->setEntrustModel(order(tick(last - 20)));
    ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }, 15000));
    ASSERT_EQ(finished, QList<bool>{true});
    const QJsonObject placed = backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().last().toObject();
    ASSERT_EQ(placed.value(u"status").toString(), QStringLiteral("2"));
    EXPECT_TRUE(conditionOrders().isEmpty()) << "legs wait for the fill";

    // The amendment moves the order and gives it a take-profit leg as well.
    AttachedLegsSubmission amend(facade.get());
    // A second submission on the same facade, with a form of its own, so nothing carries over from
    // the legs of the placement.
    amend.form = tencentForm();
    amend.form.rise.trigger = tick(last + 30);
    amend.form.fall.trigger = tick(last - 50);
    amend.hooks.orderConfirmation = [] { return false; };
    QList<bool> amended;
    amend.hooks.amendmentFinished = [&amended](bool ok) { amended << ok; };
    // The caller fills in only the order's part. The legs and the end time are added from the
    // form, as the checks on the last amendment show.
    StockCondProfitLossOrderModifyRequest part;
    part.set_entrustid(placed.value(u"orderId").toString().toStdString());
    part.set_entrustprice(tick(last - 25).toStdString());
    part.set_entrustamount("100");
    part.set_securitycode("00700.HK");
    part.set_exchangetype("K");
    part.set_entrustbs("1");
    part.set_hasadditionalorder(1);
    amend.setStockOrderModifyModel(part);
    ASSERT_TRUE(waitFor([&] { return !amended.isEmpty(); }, 15000));
    EXPECT_EQ(amended, QList<bool>{true});
    ASSERT_TRUE(amend.lastAmendment().has_value());
    EXPECT_EQ(amend.lastAmendment()->cond1type(), "1");
    EXPECT_EQ(QString::fromStdString(amend.lastAmendment()->cond1value()), tick(last + 30));
    EXPECT_EQ(amend.lastAmendment()->cond2type(), "2");
    EXPECT_EQ(amend.lastAmendment()->endtime(), "2026/12/30");

    // The order fills: the amended legs are the ones watched.
    setPrice("00700.HK", tick(last - 26).toLatin1().constData());
    QList<CondOrder> live;
    // The list is assigned inside the condition, so the checks below read the very answer that
    // ended the wait.
    ASSERT_TRUE(waitFor([&] { return (live = conditionOrders()).size() == 1; }, 20000));
    // Both legs live in a single condition order, with 330 and 250 in the example; the first stop
    // at 260 is gone.
    EXPECT_EQ(QString::fromStdString(live.first().cond1value()), tick(last + 30));
    EXPECT_EQ(QString::fromStdString(live.first().cond2value()), tick(last - 50));
    // Lifts the price set for the fill.
    backend.control(QStringLiteral("/trade/price/clear"), {});
}

TEST_F(AttachedLegsSendLive, AKnowledgePromptAnswerFreesTheTicketAtOnce)
{
    // The time-out is made far longer than the 15 seconds waited below, so an end within that wait
    // can only come from the answer.
    submit->setAnswerTimeoutMs(60000);
    // Makes the back end answer the next placement with 30008, whatever the order is.
    backend.control(QStringLiteral("/socket/next-code"),
                    {{QStringLiteral("channel"), 0}, {QStringLiteral("requestMsgType"), 173}, {QStringLiteral("code"), 30008}});
    // The trigger is above both the order and the market, so nothing is asked before the request
    // goes out.
    submit->form.rise.trigger = tick(lastPrice() + 50);
    submit->setEntrustModel(order(tick(lastPrice() - 10)));
    ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }, 15000)) << "not held until a time-out";
    EXPECT_EQ(finished, QList<bool>{false});
    EXPECT_EQ(prompts.size(), 1) << "the facade opened its prompt";
    // The answer is a known one, so the message about an unknown state must not appear on top of
    // the prompt.
    EXPECT_FALSE(alerts.contains(AttachedLegsSubmission::unknownStateMessage()));
}

// Reply 30005 offers the condition-order window instead: "用条件单" opens it pre-filled from the
// order, its session permission taken from the account's pre/post-market setting (not from the
// legs' own switch); "取消" opens nothing.
TEST_F(AttachedLegsSendLive, AConditionOrderOfferOpensThePrefilledWindowOnlyWhenTaken)
{
    QList<CondOrder> opened;
    submit->hooks.openCondOrder = [&opened](const CondOrder& c) { opened << c; };
    // These three stay the same in both rounds. The flag still changes from "0" to "4" with the
    // account's setting, which shows that they do not decide it.
    submit->form.tradeType = 2;
    submit->form.supportAfBf = true;
    submit->form.allow = true;
    for (auto [prePost, flag] : {std::pair{false, "0"}, std::pair{true, "4"}}) {
        SCOPED_TRACE(prePost);
        finished.clear();
        submit->form.prePostTrade = prePost;
        // The code applies to the next reply only, so it is set again before each send.
        backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("channel"), 0},
                                                               {QStringLiteral("requestMsgType"), 173},
                                                               {QStringLiteral("code"), 30005}});
        popAnswer = 1000;
        submit->form.rise.trigger = tick(lastPrice() + 50);
        const QString price = tick(lastPrice() - 10);
        submit->setEntrustModel(order(price));
        ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }, 15000));
        // Taking the offer still ends the submission as not placed; the order is left to the
        // window that opens.
        EXPECT_EQ(finished, QList<bool>{false});
        ASSERT_FALSE(opened.isEmpty());
        // Taking the entry out empties the list, so the next round and the final check see only
        // what they opened themselves.
        const CondOrder c = opened.takeLast();
        EXPECT_EQ(c.entrustflag(), flag);
        EXPECT_EQ(c.condtype(), "1");
        // The order's price becomes the trigger of the condition order, not the trigger of its
        // rise leg.
        EXPECT_EQ(QString::fromStdString(c.cond1value()), price);
        EXPECT_EQ(c.volume(), 100);
    }
    finished.clear();
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("channel"), 0},
                                                           {QStringLiteral("requestMsgType"), 173},
                                                           {QStringLiteral("code"), 30005}});
    // Any code but that of the offer's own button would do for the test's purpose; this one is the
    // cancel button's.
    popAnswer = 1001;
    submit->setEntrustModel(order(tick(lastPrice() - 10)));
    ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }, 15000));
    EXPECT_TRUE(opened.isEmpty()) << "\"取消\" opens nothing";
}

TEST_F(AttachedLegsSendLive, AQuoteThatCannotBeHadIsToldAndNothingIsSent)
{
    // The item lacks its last argument, without which no quote can be asked for. The send ends
    // inside the call, which is why the result is checked with no wait.
    submit->form.stockItem = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QString());
    submit->form.rise.trigger = QStringLiteral("999");
    submit->setEntrustModel(order(QStringLiteral("300")));
    ASSERT_EQ(finished, QList<bool>{false});
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.last(), AttachedLegsSubmission::quoteMissingMessage());
    // The quote is asked but never answered: the time-out tells.
    finished.clear();
    submit->form = tencentForm();
    submit->form.rise.trigger = QStringLiteral("999");
    // Short, so that the silent quote ends the send quickly.
    submit->setAnswerTimeoutMs(300);
    // Only channel 1 is held back; the placements are answered on channel 0, so a request that
    // slipped out would still be counted.
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 1}, {QStringLiteral("stall"), true}});
    submit->setEntrustModel(order(QStringLiteral("300")));
    ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }, 15000));
    EXPECT_EQ(alerts.last(), AttachedLegsSubmission::quoteMissingMessage());
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 1}, {QStringLiteral("stall"), false}});
    // Covers both attempts: an order whose trigger cannot be compared with the market is not sent.
    EXPECT_EQ(requestCount(173), 0);
}

} // namespace
