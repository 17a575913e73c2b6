// Orders with attached take-profit/stop-loss legs against the local back end: an order placed
// with its legs (173) rests in the engine and its legs come back for it (174) and mark its row in
// today's list; an amendment (175) changes the order and its legs together or neither; removing
// the legs (176) leaves the order; refused placements keep nothing.
#include "proto/stock_order.pb.h"
#include "tests/trade/model/LaunchedTradeFixture.h"
#include "trade/model/orders/OrderListData.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Delegate that only records: each callback appends to a list or raises a counter, so a test can
// note the size, send, and wait for growth.
class Form : public QObject, public QVDealDataDelegate {
public:
    QList<int> loginCodes;
    int placed = 0;
    QList<int> refusals;
    // One entry for each answer about legs. An answer with no order is kept as nullopt, so a
    // growing size says that an answer came and the entry says whether it held legs.
    QList<std::optional<CondOrder>> legs;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { loginCodes.append(r.responsecode()); }
    bool entrustSuccessRefreshData() override
    {
        ++placed;
        return true;
    }
    bool entrustFailureWithRespObj(const PBResponse& r) override
    {
        refusals << r.responsecode();
        return true;
    }
    void stockAdditionalOrderCallBackInfo(const CondOrder* order) override
    {
        // The order is copied, so a test can read it after the callback has returned, whatever
        // becomes of the pointer.
        legs << (order ? std::optional<CondOrder>(*order) : std::nullopt);
    }
};

// A buy with both legs: take profit triggers at 300 with its own price 299.8, stop loss at 200
// with a price type and no price. Callers vary only the order's price, quantity and type, so a
// refusal comes from what they changed.
StockCondProfitLossOrderSetRequest withLegs(const char* price, int volume, const char* type = "2")
{
    StockCondProfitLossOrderSetRequest r;
    r.set_securitycode("00700.HK");
    r.set_exchangetype("K");
    r.set_buyorsell(1);
    r.set_entrustprice(price);
    r.set_volume(volume);
    r.set_entrusttype(type);
    r.set_cond1type("1");
    r.set_cond1value("300");
    r.set_condprice1type(1);
    r.set_cond1price("299.8");
    r.set_cond2type("2");
    r.set_cond2value("200");
    r.set_condprice2type(3);
    r.set_endtime("2026/12/30");
    r.set_entrustflag("0");
    return r;
}

class AttachedLegsLive : public qvtest::LaunchedTradeFixture {
protected:
    void SetUp() override
    {
        qvtest::LaunchedTradeFixture::SetUp();
        // A failed ASSERT in the base set-up returns from that function only, so it has to be
        // looked for here before the back end is used.
        if (HasFatalFailure())
            return;
        // A Hong Kong trading morning with the price held far above the orders: they rest.
        ASSERT_TRUE(backend.control(QStringLiteral("/market/clock"),
                                    {{QStringLiteral("time"), QStringLiteral("2026-12-16T10:00:00+08:00")}})
                        .value(u"ok")
                        .toBool());
        // 260 is above the buys at 249 to 251 and also between the two triggers, 200 and 300, so
        // neither the orders nor the legs are due.
        setPrice("00700.HK", "260");
        launchTerminal();
    }

    void TearDown() override
    {
        expectEveryRequestHandled();
        qvtest::LaunchedTradeFixture::TearDown();
    }

    // Logs in and waits for the answer. The callback reports success too, as code 0, whatever its
    // name says. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void unlock(QVTradeDataRequest& facade, Form& form)
    {
        facade.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword(), QStringLiteral("K"),
                                   QStringLiteral("0"), QStringLiteral("device"));
        // The list is not cleared first, so this waits properly only for the first login recorded
        // by a form.
        ASSERT_TRUE(waitFor([&] { return !form.loginCodes.isEmpty(); }));
        ASSERT_EQ(form.loginCodes.last(), 0);
    }

    // Asks for the legs of one order (174). The answer shows up in one of two ways: the delegate
    // receives legs, or the facade opens a window with a notice. Nullopt therefore covers a
    // notice, an empty answer and a time-out, and only the time-out fails the test by itself.
    std::optional<CondOrder> legsOf(QVTradeDataRequest& facade, Form& form, const QString& orderId)
    {
        StockAdditionalOrderGetRequest get;
        get.set_exchangetype("K");
        get.set_securitycode("00700.HK");
        get.set_entrustno(orderId.toStdString());
        get.set_entrusttime("2026-12-16 10:00:00");
        // Both sizes are taken before the request goes out, so that an answer to an earlier
        // request is not mistaken for this one.
        const qsizetype before = form.legs.size();
        const int windowsBefore = int(windows.size());
        facade.reqForStopProfitLossOrder(get);
        // EXPECT and not ASSERT, because ASSERT needs a function returning void.
        EXPECT_TRUE(waitFor([&] { return form.legs.size() > before || windows.size() > windowsBefore; }));
        return form.legs.size() > before ? form.legs.last() : std::nullopt;
    }

    // Reads the engine's list afresh on each call, so a change is seen at once. An unknown id
    // gives an empty object, whose fields read as "" and 0 and fail the comparisons.
    QJsonObject orderOf(const QString& id)
    {
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray())
            if (v.toObject().value(u"orderId").toString() == id)
                return v.toObject();
        return {};
    }
};

} // namespace

TEST_F(AttachedLegsLive, AnOrderPlacedWithLegsRestsAndItsLegsComeBackForIt)
{
    QVTradeDataRequest facade;
    Form form;
    facade.setDealDataDelegate(&form);
    unlock(facade, form);

    facade.reqStopProfitLossOrderEntrustInfo(withLegs("250", 100));
    ASSERT_TRUE(waitFor([&] { return form.placed == 1; }));
    const QJsonObject order = newestOrder();
    const QString id = order.value(u"orderId").toString();
    EXPECT_EQ(order.value(u"price").toString(), u"250");
    EXPECT_EQ(order.value(u"quantity").toInt(), 100);
    EXPECT_EQ(order.value(u"status").toString(), u"2");

    const auto legs = legsOf(facade, form, id);
    ASSERT_TRUE(legs);
    EXPECT_EQ(legs->cond1value(), "300");
    // Leg 1 comes back under other names than it was sent with: cond1price returns as condprice
    // and condprice1type as condpricetype.
    EXPECT_EQ(legs->condprice(), "299.8");
    EXPECT_EQ(legs->condpricetype(), 1);
    EXPECT_EQ(legs->cond2value(), "200");
    EXPECT_EQ(legs->cond2pricetype(), 3);
    EXPECT_EQ(legs->endtime(), "2026/12/30");
    ASSERT_EQ(legs->entrustno_size(), 1);
    EXPECT_EQ(QString::fromStdString(legs->entrustno(0)), id);
    // The legs have an id of their own besides the order number they belong to; the removal (176)
    // takes this one.
    EXPECT_FALSE(legs->id().empty());

    // Today's list marks the row of that order, and only that one.
    facade.reqOrderEffectiveEntrust([] {
        StockEntrustRequest plain;
        plain.set_stockcode("00700.HK");
        plain.set_entrustprice("249");
        plain.set_entrustamount("100");
        plain.set_entrustbs("1");
        plain.set_entrusttype("2");
        plain.set_exchangetype("K");
        return plain;
    }());
    ASSERT_TRUE(waitFor([&] { return form.placed == 2; }));
    const QString plainId = newestOrder().value(u"orderId").toString();
    qv::OrderListData today(0);
    today.setGate([](qint64) { return true; });
    today.requestData();
    auto row = [&](const QString& orderId) -> const UserTradeModel* {
        for (const UserTradeModel& r : today.reqListArray())
            if (r.entrustId() == orderId)
                return &r;
        return nullptr;
    };
    // Both rows have to be in the list before the marks are read, since the lookup gives null for
    // an order that has not arrived and the lines below dereference it.
    ASSERT_TRUE(waitFor([&] { return row(id) && row(plainId); }));
    EXPECT_EQ(row(id)->hasAdditionalOrder(), 1);
    EXPECT_EQ(row(plainId)->hasAdditionalOrder(), 0);

    // The plain order has no legs: the facade shows the "no take-profit/stop-loss" notice.
    EXPECT_FALSE(legsOf(facade, form, plainId));
    // Nullopt alone could also be an empty answer, so the text of the newest window is what proves
    // the notice.
    ASSERT_FALSE(windows.isEmpty());
    EXPECT_TRUE(windows.last().contains(QStringLiteral("无止盈止损条件")));
}

// One order goes through the whole sequence, and each step starts from the state the previous one
// left, so the steps cannot be reordered.
TEST_F(AttachedLegsLive, AmendmentChangesOrderAndLegsTogetherAndRemovalKeepsTheOrder)
{
    QVTradeDataRequest facade;
    Form form;
    facade.setDealDataDelegate(&form);
    unlock(facade, form);
    facade.reqStopProfitLossOrderEntrustInfo(withLegs("250", 100));
    ASSERT_TRUE(waitFor([&] { return form.placed == 1; }));
    const QString id = newestOrder().value(u"orderId").toString();

    StockCondProfitLossOrderModifyRequest amend;
    // The amendment states the order and its legs anew: price 250 to 251, quantity 100 to 200,
    // trigger 300 to 320, price type 1 to 2. It has no second leg, and the result shows that the
    // old stop loss is dropped and not merged in.
    amend.set_entrustid(id.toStdString());
    amend.set_entrustprice("251");
    amend.set_entrustamount("200");
    amend.set_securitycode("00700.HK");
    amend.set_exchangetype("K");
    amend.set_entrustbs("1");
    amend.set_cond1type("1");
    amend.set_cond1value("320");
    amend.set_condprice1type(2);
    amend.set_endtime("2026/12/31");

    // A leg the server cannot read refuses the whole amendment: neither the order nor its legs move.
    StockCondProfitLossOrderModifyRequest bad = amend;
    // Only the trigger is spoilt; the price is still 251. Finding the order at 250 afterwards
    // shows that its valid part was not applied either.
    bad.set_cond1value("abc");
    auto answer = ask(175, bad);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->responsecode(), 30001);
    EXPECT_EQ(orderOf(id).value(u"price").toString(), u"250");
    EXPECT_EQ(legsOf(facade, form, id)->cond1value(), "300");

    answer = ask(175, amend);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->responsecode(), 0);
    EXPECT_EQ(orderOf(id).value(u"price").toString(), u"251");
    EXPECT_EQ(orderOf(id).value(u"quantity").toInt(), 200);
    const auto amended = legsOf(facade, form, id);
    ASSERT_TRUE(amended);
    EXPECT_EQ(amended->cond1value(), "320");
    EXPECT_EQ(amended->condpricetype(), 2);
    EXPECT_EQ(amended->cond2value(), "") << "the amendment carried no stop loss";
    // The legs follow the order's new quantity.
    EXPECT_EQ(amended->volume(), 200);
    EXPECT_EQ(amended->endtime(), "2026/12/31");

    // An amendment of an unknown order changes nothing.
    StockCondProfitLossOrderModifyRequest unknown = amend;
    // Everything else stays valid, so the refusal can only come from the id: 30003 here, against
    // 30001 for the unreadable leg.
    unknown.set_entrustid("NOPE");
    answer = ask(175, unknown);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->responsecode(), 30003);

    // Removing the legs keeps the order; removing them twice is refused.
    StockCondProfitLossOrderPreDelRequest remove;
    remove.set_id(amended->id());
    remove.set_exchangetype("K");
    answer = ask(176, remove);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->responsecode(), 0);
    // The reply has two layers, the response code and the packed payload with its own success
    // flag, and both must agree.
    const auto removed = qv::QVAnyPacking::unpackAs<CommonBoolResponse>(answer->payload());
    ASSERT_TRUE(removed);
    EXPECT_TRUE(removed->success());
    EXPECT_FALSE(legsOf(facade, form, id));
    EXPECT_EQ(orderOf(id).value(u"status").toString(), u"2");
    // The same id is sent again; with its legs gone it gets the 30003 of an unknown order.
    answer = ask(176, remove);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->responsecode(), 30003);
}

TEST_F(AttachedLegsLive, RefusedPlacementsKeepNothing)
{
    QVTradeDataRequest facade;
    Form form;
    facade.setDealDataDelegate(&form);
    // Without a trade login nothing is placed.
    facade.reqStopProfitLossOrderEntrustInfo(withLegs("250", 100));
    ASSERT_TRUE(waitFor([&] { return !form.refusals.isEmpty(); }));
    EXPECT_EQ(form.refusals.last(), 20003);

    unlock(facade, form);
    // Counted after the login, just ahead of the table. The refusal before the login is covered by
    // placed still being 0 at the end.
    const int before = int(backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size());
    struct Case {
        const char* what;
        StockCondProfitLossOrderSetRequest request;
        int code;
    };
    StockCondProfitLossOrderSetRequest noTrigger = withLegs("250", 100);
    // Leg types, price types and the end time stay in the request, so what is missing is the
    // triggers alone.
    noTrigger.clear_cond1value();
    noTrigger.clear_cond2value();
    // 150 breaks the lot rule, while 100 and 200 are accepted in the tests above; the legs
    // themselves are in order.
    StockCondProfitLossOrderSetRequest lot = withLegs("250", 150);
    const Case cases[] = {
        {"a market order cannot carry legs", withLegs("250", 100, "5"), 30001},
        {"legs without a trigger", noTrigger, 30001},
        {"the engine's own rules (odd quantity)", lot, 30001},
    };
    for (const Case& c : cases) {
        // Each case expects the same code, so the last entry alone could belong to the case
        // before. Waiting for one more entry ties the code to this request.
        const qsizetype n = form.refusals.size();
        facade.reqStopProfitLossOrderEntrustInfo(c.request);
        ASSERT_TRUE(waitFor([&] { return form.refusals.size() > n; })) << c.what;
        EXPECT_EQ(form.refusals.last(), c.code) << c.what;
    }
    EXPECT_EQ(form.placed, 0);
    EXPECT_EQ(int(backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size()), before);
}
