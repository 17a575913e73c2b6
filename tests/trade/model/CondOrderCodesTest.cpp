// Request 113 of the condition-order form for each condition type and market: kinds, values,
// price types, tracking kinds, side, session permission, and a stored order read back into the
// form and sent again unchanged.
#include "data/session/UserModel.h"
#include "trade/model/condorder/CondOrderCodes.h"

#include <gtest/gtest.h>

namespace condcodes_test {

// The baseline the other builders and most tests start from: a Hong Kong form with trigger 320 and
// order price 321. Because the two numbers differ, an assertion on cond1value or condprice shows
// which field was sent. The side stays at the form's default, which the first test sees as
// buyorsell 1, so a test that needs a sell must set isBuy itself. Changing a value here shifts the
// expectations of several tests.
CondOrderForm hkForm(qint64 type)
{
    CondOrderForm f;
    f.tradeType = 0;
    f.orderType = type;
    f.stockItem = QVStockItem(QStringLiteral("00700"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    f.entrNumText = QStringLiteral("1000");
    f.endTime = QStringLiteral("2026/03/06");
    f.arriveTime = QStringLiteral("2026/03/03 10:30:00");
    f.proPriText = QStringLiteral("320");
    f.entrPri1Text = QStringLiteral("321");
    f.entrPriMenu = QStringLiteral("3"); // Hong Kong: "指定价"
    f.entrPri1Menu = QStringLiteral("3");
    f.entrPri2Menu = QStringLiteral("3");
    return f;
}

// Price menus are indexed per market: the typed price is index 3 in Hong Kong but 1 here. Only
// entrPriMenu is moved; entrPri1Menu and entrPri2Menu keep the "3" from hkForm. greyOrAfBf is
// switched on, so the US session cases below all run with it set.
CondOrderForm usForm(qint64 type)
{
    CondOrderForm f = hkForm(type);
    f.tradeType = 2;
    f.stockItem = QVStockItem(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000"));
    f.entrPriMenu = QStringLiteral("1"); // US: "指定价"
    f.greyOrAfBf = true;
    return f;
}

// isSupportT1 is left at its default, so a case about the night session has to switch it on
// itself.
CondOrderForm futuresForm(qint64 type)
{
    CondOrderForm f = hkForm(type);
    f.tradeType = 3;
    f.isHKFuturesDeal = true;
    f.stockItem = QVStockItem(QStringLiteral("HSI2603"), QStringLiteral("恒指2603"), QStringLiteral("10010"));
    return f;
}

// The current user is shared state that outlives a test. It is reset on both sides of each test so
// that the margin status set in SidesExchangesAndFuturesSupplier cannot change the side codes seen
// by another test, whatever order they run in.
class CondOrderCodesTest : public testing::Test {
protected:
    void SetUp() override { UserModel::resetForTesting(); }
    void TearDown() override { UserModel::resetForTesting(); }
};


TEST_F(CondOrderCodesTest, CommonFieldsOfAPriceCondition)
{
    CondOrderForm f = hkForm(0);
    const StockCondOrderSetRequest r = CondOrderCodes::request(f);
    EXPECT_EQ(r.id(), "");
    EXPECT_EQ(r.buyorsell(), 1);
    EXPECT_EQ(r.condprice(), "321");
    // The menu index is translated, not sent: Hong Kong index 3 becomes request code 1 here, and
    // index 4 becomes 8 further down.
    EXPECT_EQ(r.condpricetype(), 1);
    EXPECT_EQ(r.volume(), 1000);
    EXPECT_EQ(r.cond1type(), "1");
    EXPECT_EQ(r.cond1value(), "320");
    EXPECT_EQ(r.condandor(), "0");
    EXPECT_EQ(r.cond2type(), "");
    // The form holds the date with slashes, 2026/03/06, and the request carries it with dashes.
    EXPECT_EQ(r.endtime(), "2026-03-06");
    EXPECT_EQ(r.exchangetype(), "K");
    EXPECT_EQ(r.securitycode(), "00700");
    EXPECT_EQ(r.starttime(), "");
    EXPECT_EQ(r.stockname(), "腾讯控股");
    EXPECT_EQ(r.stocktradesupplier(), 0);
    EXPECT_EQ(r.condtype(), "1");
    // The second price type is filled in although cond2type is empty, so it cannot be used to tell
    // whether a second leg exists.
    EXPECT_EQ(r.cond2pricetype(), 1);
    EXPECT_FALSE(r.has_relationparam());
    EXPECT_EQ(r.entrustflag(), "0");
    EXPECT_EQ(r.ignorecheck(), 1);
    EXPECT_EQ(r.datatype(), "10000");
    EXPECT_EQ(r.basicprice(), "");
    EXPECT_EQ(r.cond1tracktype(), "");

    // The same form is changed and sent again. Menu index 1 turns the first leg's type from "1"
    // into "2", while entrPri1Text still holds 321, which is what makes the empty price of the
    // market order worth checking.
    f.priCondMenu = QStringLiteral("1");
    f.entrPriMenu = QStringLiteral("4"); // Hong Kong: "市价单"
    f.isBuy = false;
    const StockCondOrderSetRequest m = CondOrderCodes::request(f);
    EXPECT_EQ(m.cond1type(), "2");
    EXPECT_EQ(m.condpricetype(), 8);
    EXPECT_EQ(m.condprice(), "") << "a market order sends no price whatever the field shows";
    EXPECT_EQ(m.buyorsell(), 2);
}

TEST_F(CondOrderCodesTest, ConditionTypesBothWays)
{
    // Form types and wire codes run in a different order: type 3 is sent as "5", 4 as "11" and 5
    // as "4". Values without a code of their own, here 7 and -1, fall back to "1", the price
    // condition.
    const std::pair<qint64, const char*> table[] = {{0, "1"}, {1, "2"}, {2, "3"}, {3, "5"}, {4, "11"}, {5, "4"}, {7, "1"}, {-1, "1"}};
    for (const auto& [type, code] : table)
        EXPECT_EQ(CondOrderCodes::condTypeCode(type), QString::fromLatin1(code)) << type;
    // The reverse table also accepts "10" as type 6, which the forward table above does not cover.
    // An unknown or empty code reads as type 0, so a stored order with such a code opens as a
    // price condition.
    const std::pair<const char*, qint64> back[] = {{"1", 0}, {"2", 1}, {"3", 2}, {"5", 3}, {"4", 5}, {"10", 6}, {"11", 4}, {"9", 0}, {"", 0}};
    for (const auto& [code, type] : back)
        EXPECT_EQ(CondOrderCodes::orderTypeOfCondType(QString::fromLatin1(code)), type) << code;
    // Tracking kinds are shifted as well: menu 0 is code "3", while 1 and 2 keep their digits.
    // Both directions are checked in one loop, so a change to one mapping has to be matched in the
    // other.
    const std::pair<const char*, const char*> track[] = {{"0", "3"}, {"1", "1"}, {"2", "2"}};
    for (const auto& [menu, code] : track) {
        EXPECT_EQ(CondOrderCodes::trackTypeOfMenu(QString::fromLatin1(menu)), QString::fromLatin1(code));
        EXPECT_EQ(CondOrderCodes::menuOfTrackType(QString::fromLatin1(code)), QString::fromLatin1(menu));
    }
    EXPECT_EQ(CondOrderCodes::menuOfTrackType(QString()), QStringLiteral("0"));
}

TEST_F(CondOrderCodesTest, TimeConditionWithAndWithoutTheExtraPrice)
{
    CondOrderForm f = hkForm(1);
    StockCondOrderSetRequest r = CondOrderCodes::request(f);
    EXPECT_EQ(r.cond1type(), "5");
    EXPECT_EQ(r.cond1value(), "2026-03-03 10:30:00");
    EXPECT_EQ(r.condandor(), "0");
    EXPECT_EQ(r.cond2type(), "");
    EXPECT_EQ(r.cond2value(), "");
    // The extra price becomes the second leg. condandor goes from "0" to "1" to join the legs, and
    // timePriCondMenu 1 gives cond2type "2", the same direction coding priCondMenu uses for a
    // plain price condition.
    f.isAddition = true;
    f.timePriText = QStringLiteral("330.5");
    f.timePriCondMenu = QStringLiteral("1");
    r = CondOrderCodes::request(f);
    EXPECT_EQ(r.condandor(), "1");
    EXPECT_EQ(r.cond2type(), "2");
    EXPECT_EQ(r.cond2value(), "330.5");
    EXPECT_EQ(r.cond2pricetype(), 1);
}

TEST_F(CondOrderCodesTest, TakeProfitStopLossLegs)
{
    // Kinds are menu indexes: 0 a price, 1 a percentage, 2 a spread. The columns after lossKind
    // are the expected request: type, value and change of both legs, then the price types and
    // tracking codes.
    struct Case {
        const char* what;
        const char* pro;
        const char* proKind;
        const char* loss;
        const char* lossKind;
        const char* cond1Type, *cond1Value, *cond1Change, *cond2Type, *cond2Value, *cond2Change;
        int priceType, price2Type;
        const char* track1, *track2;
    };
    // A price kind leaves the change field empty, while a percentage or spread is written to both
    // value and change: 10 with kind 1 gives value "10", change "10" and tracking code "1". When
    // only the stop loss is filled, it takes over leg 1 with type "2" and the second price type
    // drops to 0. A stop loss of "0" next to a take-profit still sends type "2", but with an empty
    // value.
    const Case cases[] = {
        {"both, price kinds", "350", "0", "300", "0", "1", "350", "", "2", "300", "", 1, 1, "3", "3"},
        {"both, percent and spread", "10", "1", "5", "2", "1", "10", "10", "2", "5", "5", 1, 1, "1", "2"},
        {"stop-loss alone moves to leg 1", "", "0", "300", "0", "2", "300", "", "", "", "", 1, 0, "3", ""},
        {"take-profit 0 at price is no leg", "0", "0", "5", "1", "2", "5", "5", "", "", "", 1, 0, "1", ""},
        {"take-profit alone keeps the stop-loss kind", "350", "0", "", "2", "1", "350", "", "", "", "", 1, 0, "3", "2"},
        {"stop-loss 0 at price: field kept, leg gone", "350", "0", "0", "0", "1", "350", "", "2", "", "", 1, 1, "3", "3"},
    };
    for (const Case& c : cases) {
        CondOrderForm f = hkForm(2);
        f.isBuy = false;
        f.costPriText = QStringLiteral("310");
        f.proPriText = QString::fromLatin1(c.pro);
        f.proCondMenu = QString::fromLatin1(c.proKind);
        f.lossPriText = QString::fromLatin1(c.loss);
        f.lossCondMenu = QString::fromLatin1(c.lossKind);
        // The stop-loss order price 299 differs from the take-profit order price 321 in hkForm, so
        // condprice shows which of the two the first leg used. It is 321 when the take-profit text
        // is neither empty nor "0", and 299 otherwise.
        f.entrPri2Text = QStringLiteral("299");
        const StockCondOrderSetRequest r = CondOrderCodes::request(f);
        EXPECT_EQ(r.condtype(), "3") << c.what;
        EXPECT_EQ(r.cond1type(), c.cond1Type) << c.what;
        EXPECT_EQ(r.cond1value(), c.cond1Value) << c.what;
        EXPECT_EQ(r.cond1pricechange(), c.cond1Change) << c.what;
        EXPECT_EQ(r.cond2type(), c.cond2Type) << c.what;
        EXPECT_EQ(r.cond2value(), c.cond2Value) << c.what;
        EXPECT_EQ(r.cond2pricechange(), c.cond2Change) << c.what;
        EXPECT_EQ(r.condpricetype(), c.priceType) << c.what;
        EXPECT_EQ(r.cond2pricetype(), c.price2Type) << c.what;
        EXPECT_EQ(r.cond1tracktype(), c.track1) << c.what;
        EXPECT_EQ(r.cond2tracktype(), c.track2) << c.what;
        EXPECT_EQ(r.basicprice(), "310") << c.what;
        // A leg alone at the stop loss sends the stop-loss order price.
        EXPECT_EQ(r.condprice(), std::string(c.pro)[0] && std::string(c.pro) != "0" ? "321" : "299") << c.what;
    }
}

TEST_F(CondOrderCodesTest, TrailingStopAndReboundBuy)
{
    struct Case {
        qint64 type;
        const char* holding;
        const char* menu;
        const char* kind, *value, *change;
    };
    // For type 3 the sign of the holding picks the leg type: 1000 or 0 gives "3" and -500 gives
    // "4". Type 4 gives "4" for both holdings tried. The menu picks the field: index 0 puts the 5
    // into cond1value, index 1 into cond1pricechange, and the other one stays empty.
    const Case cases[] = {
        {3, "1000", "0", "3", "5", ""},  {3, "0", "1", "3", "", "5"},  {3, "-500", "0", "4", "5", ""},
        {4, "0", "0", "4", "5", ""},     {4, "-500", "1", "4", "", "5"},
    };
    for (const Case& c : cases) {
        CondOrderForm f = hkForm(c.type);
        f.currentAmount = QString::fromLatin1(c.holding);
        f.priCondMenu = QString::fromLatin1(c.menu);
        f.proPriText = QStringLiteral("5");
        // For these two types the cost text travels as activationvalue and basicprice stays empty,
        // unlike take-profit/stop-loss, where the cost is sent as basicprice.
        f.costPriText = QStringLiteral("330");
        const StockCondOrderSetRequest r = CondOrderCodes::request(f);
        const std::string what = std::to_string(c.type) + " " + c.holding + " " + c.menu;
        EXPECT_EQ(r.cond1type(), c.kind) << what;
        EXPECT_EQ(r.cond1value(), c.value) << what;
        EXPECT_EQ(r.cond1pricechange(), c.change) << what;
        EXPECT_EQ(r.activationvalue(), "330") << what;
        EXPECT_EQ(r.cond2pricetype(), 0) << what;
        EXPECT_EQ(r.basicprice(), "") << what;
    }
}

TEST_F(CondOrderCodesTest, AssociatedSecurityTravelsInTheRelation)
{
    CondOrderForm f = hkForm(5);
    // The tracked security has its own exchange code in the relation, independent of the form's
    // Hong Kong market: "F" for the futures contract, then "t" once it is replaced by a .SH code.
    // Its data type is sent empty although the item has one.
    f.assCondStockItem = QVStockItem(QStringLiteral("HSI2603"), QStringLiteral("恒指2603"), QStringLiteral("10010"));
    f.trackTxt = QStringLiteral("恒指2603");
    f.proPriText = QStringLiteral("20000");
    StockCondOrderSetRequest r = CondOrderCodes::request(f);
    EXPECT_EQ(r.condtype(), "4");
    ASSERT_TRUE(r.has_relationparam());
    EXPECT_EQ(r.relationparam().exchangetype(), "F");
    EXPECT_EQ(r.relationparam().securitycode(), "HSI2603");
    EXPECT_EQ(r.relationparam().stockname(), "恒指2603");
    EXPECT_EQ(r.relationparam().datatype(), "");
    EXPECT_EQ(r.cond1value(), "20000");
    f.assCondStockItem = QVStockItem(QStringLiteral("600519.SH"), QStringLiteral("贵州茅台"), QStringLiteral("30000"));
    r = CondOrderCodes::request(f);
    EXPECT_EQ(r.relationparam().exchangetype(), "t");
}

TEST_F(CondOrderCodesTest, SessionPermissionPerMarket)
{
    struct Case {
        const char* what;
        CondOrderForm form;
        const char* flag;
    };
    std::vector<Case> cases;
    // The form is taken by value, so each case keeps a snapshot and the blocks below can go on
    // changing the same f. Settings therefore carry over from one case to the next, and moving or
    // removing a line changes the meaning of the cases after it.
    const auto add = [&](const char* what, CondOrderForm f, const char* flag) { cases.push_back({what, f, flag}); };
    {
        CondOrderForm f = hkForm(0);
        f.allowGreyAfbf = true;
        add("HK ordinary security clears the switch", f, "0");
        f.greyOrAfBf = true;
        add("HK grey-market security, allowed", f, "2");
        f.allowGreyAfbf = false;
        add("HK grey-market security, not allowed", f, "0");
        f.allowGreyAfbf = true;
        f.orderType = 1;
        // For a time condition the day text decides: greyOrAfBf is still on from above, yet an
        // ordinary day gives "0", and only the day marked 暗盘 gives "2".
        f.timeDateText = QStringLiteral("03/02周一");
        add("HK time on an ordinary day", f, "0");
        f.timeDateText = QStringLiteral("03/02周一(暗盘)");
        add("HK time on the grey-market day", f, "2");
        f.orderType = 2;
        add("HK take-profit without extended support", f, "0");
        f.supportAfBf = true;
        add("HK take-profit with support", f, "2");
    }
    {
        CondOrderForm f = usForm(0);
        f.supportAfBf = true;
        f.allowGreyAfbf = true;
        add("US allowed", f, "4");
        f.allowGreyAfbf = false;
        add("US not allowed", f, "0");
        // allowGreyAfbf is still off from the previous case. It counts again once the extra price
        // is added, or, further down, once the order is a market order; supportAfBf is needed in
        // either setting of the switch.
        f.orderType = 1;
        add("US time without its extra price: the trigger time decides the session", f, "4");
        f.isAddition = true;
        add("US time with its extra price, not allowed", f, "0");
        f.isAddition = false;
        f.allowGreyAfbf = true;
        add("US time allowed", f, "4");
        f.supportAfBf = false;
        add("US time allowed without support", f, "0");
        f.supportAfBf = true;
        f.entrPriMenu = QStringLiteral("2");
        f.allowGreyAfbf = false;
        add("US time market order not allowed", f, "0");
        f.stockItem = QVStockItem(QStringLiteral("AAPL260320C200000"), QStringLiteral("苹果购"), QStringLiteral("20010"));
        f.allowGreyAfbf = true;
        add("US option never", f, "0");
    }
    {
        // Futures use "8" for the night session. Without the extra price isSupportT1 alone is
        // enough; with it, allowGreyAfbf is needed too.
        CondOrderForm f = futuresForm(1);
        f.isSupportT1 = true;
        add("futures time without extra: night session by contract", f, "8");
        f.isAddition = true;
        add("futures time with extra needs the switch", f, "0");
        f.allowGreyAfbf = true;
        add("futures time with extra, allowed", f, "8");
        f.orderType = 0;
        f.isSupportT1 = false;
        add("futures without night session", f, "0");
    }
    {
        // Both switches are on and the A-share still gets "0", so the market overrules them.
        CondOrderForm f = hkForm(0);
        f.tradeType = 1;
        f.stockItem = QVStockItem(QStringLiteral("600519.SH"), QStringLiteral("贵州茅台"), QStringLiteral("30000"));
        f.allowGreyAfbf = true;
        f.greyOrAfBf = true;
        add("A-share", f, "0");
    }
    for (const Case& c : cases)
        EXPECT_EQ(CondOrderCodes::entrustFlag(c.form), QString::fromLatin1(c.flag)) << c.what;
}

TEST_F(CondOrderCodesTest, SidesExchangesAndFuturesSupplier)
{
    UserModel::currentUser().setHkMarginStatus(QStringLiteral("1"));
    CondOrderForm f = hkForm(0);
    f.isBuy = false;
    f.stockShortType = 2;
    EXPECT_EQ(CondOrderCodes::sideCode(f), 2) << "a short sell goes as a sell without short selling offered";
    f.supportShortDeal = true;
    EXPECT_EQ(CondOrderCodes::sideCode(f), 4);
    f.isBuy = true;
    f.stockShortType = 1;
    EXPECT_EQ(CondOrderCodes::sideCode(f), 3);
    // Modify: the stored order's side decides.
    CondOrder rec;
    // isBuy is still true from the check above, so a result of 2 can only come from the stored
    // order. With palceOrderType 2 the same record is ignored and the form's buy gives 1.
    rec.set_buyorsell(2);
    f.condOrderModel = rec;
    f.palceOrderType = 1;
    f.stockShortType = 0;
    EXPECT_EQ(CondOrderCodes::sideCode(f), 2);
    f.palceOrderType = 2;
    EXPECT_EQ(CondOrderCodes::sideCode(f), 1) << "a copy takes the form's direction";

    CondOrderForm sp = futuresForm(0);
    const StockCondOrderSetRequest r = CondOrderCodes::request(sp);
    EXPECT_EQ(r.exchangetype(), "F");
    EXPECT_EQ(r.stocktradesupplier(), 1);
    EXPECT_EQ(CondOrderCodes::exchangeCode(usForm(0)), QStringLiteral("P"));
    CondOrderForm a = hkForm(0);
    a.tradeType = 1;
    a.stockItem = QVStockItem(QStringLiteral("000001.SZ"), QStringLiteral("平安银行"), QStringLiteral("30000"));
    EXPECT_EQ(CondOrderCodes::exchangeCode(a), QStringLiteral("v"));
}

TEST_F(CondOrderCodesTest, StoredOrdersReadBackAndSendTheSameCodes)
{
    // Each form sent, stored as the server keeps it (record price-type coding), read back and sent
    // again: modify keeps the id, copy drops it.
    struct Case {
        const char* what;
        CondOrderForm form;
    };
    std::vector<Case> cases;
    {
        // Each push_back copies the form, so f goes on as the next case and keeps priCondMenu 1.
        // The same holds for t: clearing its take-profit text leaves only the stop loss, which is
        // sent as leg 1, and its read-back has to yield the same request.
        CondOrderForm f = hkForm(0);
        f.priCondMenu = QStringLiteral("1");
        cases.push_back({"price", f});
        f.orderType = 1;
        f.isAddition = true;
        f.timePriText = QStringLiteral("300");
        cases.push_back({"time with extra", f});
        CondOrderForm t = hkForm(2);
        t.isBuy = false;
        t.proCondMenu = QStringLiteral("1");
        t.proPriText = QStringLiteral("10");
        t.lossPriText = QStringLiteral("295");
        t.entrPri2Text = QStringLiteral("294");
        t.costPriText = QStringLiteral("310");
        cases.push_back({"take-profit/stop-loss", t});
        t.proPriText.clear();
        cases.push_back({"stop-loss only", t});
        CondOrderForm r = hkForm(3);
        r.priCondMenu = QStringLiteral("1");
        r.proPriText = QStringLiteral("2.5");
        r.costPriText = QStringLiteral("330");
        cases.push_back({"trailing spread", r});
    }
    // Record codes of the Hong Kong menu: index 3 typed price (record 4).
    for (const Case& c : cases) {
        const StockCondOrderSetRequest sent = CondOrderCodes::request(c.form);
        CondOrder rec;
        rec.set_id("C-77");
        rec.set_buyorsell(sent.buyorsell());
        rec.set_volume(sent.volume());
        rec.set_condtype(sent.condtype());
        rec.set_cond1type(sent.cond1type());
        rec.set_cond1value(sent.cond1value());
        rec.set_cond2type(sent.cond2type());
        rec.set_cond2value(sent.cond2value());
        rec.set_condandor(sent.condandor());
        rec.set_cond1pricechange(sent.cond1pricechange());
        rec.set_cond2pricechange(sent.cond2pricechange());
        // Records and requests number the typed price differently, 4 in the record and 1 in the
        // request, so it is recoded here. Other codes pass through, such as the 0 a trailing order
        // sends as its second price type.
        rec.set_condpricetype(sent.condpricetype() == 1 ? 4 : sent.condpricetype());
        rec.set_condprice(sent.condprice());
        rec.set_cond2pricetype(sent.cond2pricetype() == 1 ? 4 : sent.cond2pricetype());
        rec.set_cond2price(sent.cond2price());
        rec.set_cond1tracktype(sent.cond1tracktype());
        rec.set_cond2tracktype(sent.cond2tracktype());
        rec.set_basicprice(sent.basicprice());
        rec.set_activationvalue(sent.activationvalue());
        rec.set_endtime(sent.endtime());

        // The base is stripped of its prices and its menus are set to "0". If formFromRecord
        // missed one of these fields, the second request would differ from the first instead of
        // being rescued by the defaults of hkForm.
        CondOrderForm base = hkForm(0);
        base.proPriText.clear();
        base.entrPri1Text.clear();
        base.entrPriMenu = base.entrPri1Menu = base.entrPri2Menu = QStringLiteral("0");
        base.endTime = c.form.endTime;
        CondOrderForm modify = CondOrderCodes::formFromRecord(rec, base, false);
        // The trigger time is put back from the original form, so the time case does not show how
        // formFromRecord itself reads that time.
        modify.arriveTime = c.form.arriveTime;
        StockCondOrderSetRequest again = CondOrderCodes::request(modify);
        EXPECT_EQ(again.id(), "C-77") << c.what;
        // The first request had an empty id, so the id is cleared before comparing. Comparing the
        // serialized bytes also covers fields that have no assertion of their own.
        again.set_id("");
        EXPECT_EQ(again.SerializeAsString(), sent.SerializeAsString()) << c.what << "\n"
                                                                       << again.DebugString() << "\n"
                                                                       << sent.DebugString();
        const CondOrderForm copy = CondOrderCodes::formFromRecord(rec, base, true);
        EXPECT_EQ(CondOrderCodes::request(copy).id(), "") << c.what;
        EXPECT_EQ(copy.palceOrderType, 2);
    }
}

} // namespace condcodes_test
