// Stored condition orders read back into the form: a request that the back end's condition
// engine stored comes out of a modification as the same request with its id, and out of a copy
// without one; the views around the fields (tracking label, dates, session row, tracked code);
// an ordinary order turned into a pre-filled price condition.
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/trade/CondOrderEngine.h"
#include "data/clock/QVTimestamper.h"
#include "tests/support/BuildPaths.h"
#include "trade/model/condorder/CondOrderCodes.h"
#include "trade/model/condorder/CondOrderPrefill.h"
#include "models/trade/rules/QVDealCommon.h"

#include <google/protobuf/util/message_differencer.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Turns a sent price-type code into the menu index the form stores, by trying indexes until
// QVDealCommon maps one back to that code for the market. A code that no index yields comes back
// as "0".
QString priceMenu(int sentCode, int tradeType)
{
    // Indexes "0" to "8" are tried in order, so the lowest one wins if two map to the same code.
    for (int i = 0; i < 9; ++i)
        if (QVDealCommon::accordingIdentifMatchPriceType(QString::number(i), tradeType, false) == sentCode)
            return QString::number(i);
    return QStringLiteral("0");
}

// Runs the real condition engine in process, without sockets: the tests call set() and find() on
// it directly. Members are destroyed in reverse order, so the engine goes before the order engine,
// and both go before the accounts and market they were built from.
class CondOrderPrefillTest : public ::testing::Test {
protected:
    backend::SimulatedMarket market;
    backend::AccountStore accounts;
    std::unique_ptr<backend::OrderEngine> orders;
    std::unique_ptr<backend::CondOrderEngine> engine;

    // A data file that fails to load is a fatal failure here, and gtest then skips the test body,
    // so the tests can count on both engines existing.
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error));
        ASSERT_TRUE(accounts.load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error));
        orders = std::make_unique<backend::OrderEngine>(accounts, market);
        // The last price is held at 300, and the stock cases are built around it: "falls to" 290
        // and "rises to" 310 are both still ahead when the engine takes them.
        orders->setPriceOverride(QStringLiteral("00700.HK"), 300);
        engine = std::make_unique<backend::CondOrderEngine>(accounts, *orders, market);
        // The engine's clock shows the same moment as the now text in hongKongDays(). Both must
        // move together: the end date 2026/12/16 has to be today and the 14:30 time trigger still
        // to come.
        engine->clock = [] { return QDateTime(QDate(2026, 12, 16), QTime(10, 0), backend::LiveMarket::zoneOf(0)); };
    }

    // The base every stock case starts from. Side and order type stay at the form's defaults, so a
    // selling case has to set isBuy to false itself.
    static CondOrderForm hongKongForm()
    {
        CondOrderForm f;
        f.tradeType = 0;
        f.stockItem = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
        f.lotSize = 100;
        f.entrNumText = QStringLiteral("200");
        f.entrPriMenu = priceMenu(2, 0);
        f.endTime = QStringLiteral("2026/12/16");
        return f;
    }
    // Two trade days are enough to tell a kept end date from a reset one: a modification can show
    // the 17th, while a copy goes back to the first entry, the 16th.
    static CondOrderTimeRules hongKongDays()
    {
        CondOrderTimeRules t;
        t.tradeType = 0;
        t.tradeDayList = {QVariantMap{{QVTimestamper::kTradeDayKey, QStringLiteral("2026/12/16周三")},
                                      {QVTimestamper::kTradeAllDayKey, QStringLiteral("1")}},
                          QVariantMap{{QVTimestamper::kTradeDayKey, QStringLiteral("2026/12/17周四")},
                                      {QVTimestamper::kTradeAllDayKey, QStringLiteral("1")}}};
        t.now = [] { return QStringLiteral("2026/12/16 10:00:00"); };
        return t;
    }
};

// Sends a form, lets the engine store it, fills a new form from the stored record and builds the
// request again. Any field that the engine, apply() or request() loses or translates one way only
// shows up as a difference between the two requests.
TEST_F(CondOrderPrefillTest, RecordToFormToRequestIsTheRequestThatMadeIt)
{
    // Each fill changes just what its order type needs on top of hongKongForm().
    struct Case {
        const char* name;
        std::function<void(CondOrderForm&)> fill;
    };
    const Case cases[] = {
        {"price falls to, typed price",
         [](CondOrderForm& f) {
             // Sent code 1 is the typed price, so the order price text has to be given as well;
             // the other price types here go without one.
             f.orderType = 0, f.priCondMenu = "1", f.proPriText = "290", f.entrPriMenu = priceMenu(1, 0),
             f.entrPri1Text = "289.8";
         }},
        {"price rises to, bid 5", [](CondOrderForm& f) { f.orderType = 0, f.proPriText = "310", f.entrPriMenu = priceMenu(35, 0); }},
        {"time with its price leg",
         [](CondOrderForm& f) {
             // The trigger lies after the fixed 10:00, and isAddition joins a price leg to it, so
             // both halves of the stored condition are read back.
             f.orderType = 1, f.arriveTime = "2026/12/16 14:30:00", f.isAddition = true, f.timePriCondMenu = "1",
             f.timePriText = "295";
         }},
        {"take-profit and stop-loss",
         [](CondOrderForm& f) {
             // Kind "1" is a percentage and "2" a distance from the cost: with a cost of 300 the
             // legs stand for 300 * 1.10 = 330 and 300 - 20 = 280, one on each side of the last
             // price. The legs use different price types so that swapping them would be noticed.
             f.orderType = 2, f.isBuy = false, f.currentAmount = "1000", f.costPriText = "300", f.proCondMenu = "1",
             f.proPriText = "10", f.entrPri1Menu = priceMenu(2, 0), f.lossCondMenu = "2", f.lossPriText = "20",
             f.entrPri2Menu = priceMenu(3, 0);
         }},
        {"stop-loss only",
         [](CondOrderForm& f) {
             // Kind "0" gives the trigger itself as a price, 280. With no take-profit value, the
             // single leg has to find its way back to the stop-loss side.
             f.orderType = 2, f.isBuy = false, f.currentAmount = "1000", f.costPriText = "300", f.lossCondMenu = "0",
             f.lossPriText = "280", f.entrPri2Menu = priceMenu(8, 0);
         }},
        {"trailing percent", [](CondOrderForm& f) { f.orderType = 3, f.isBuy = false, f.currentAmount = "1000", f.proPriText = "5"; }},
        {"trailing spread from a reference point",
         [](CondOrderForm& f) {
             f.orderType = 3, f.isBuy = false, f.currentAmount = "1000", f.priCondMenu = "1", f.proPriText = "0.5",
             f.costPriText = "320";
         }},
        {"rebound buy", [](CondOrderForm& f) { f.orderType = 4, f.proPriText = "3"; }},
    };
    for (const Case& c : cases) {
        CondOrderForm form = hongKongForm();
        c.fill(form);
        const StockCondOrderSetRequest sent = CondOrderCodes::request(form);
        const auto made = engine->set(QStringLiteral("80000001"), sent);
        ASSERT_TRUE(made.ok()) << c.name << ": " << made.message.toStdString();
        // find() returns a pointer, which the assertion on made.ok() above allows to be
        // dereferenced. The record is copied so that both passes below read the same one.
        const CondOrder stored = *engine->find(made.id);

        for (const bool copy : {false, true}) {
            CondOrderForm back = hongKongForm();
            // The held amount is form state set from outside apply(), so it is carried over by
            // hand.
            back.currentAmount = form.currentAmount;
            CondOrderTimeRules days = hongKongDays();
            CondOrderPrefill::apply(stored, back, days, copy, false);
            // apply() leaves the chosen end date in the time rules, not in the form, so it is
            // fetched after the call. Both passes give 2026/12/16 because the stored date is also
            // the first trade day; with a later date the copy would differ from the request sent.
            back.endTime = days.getEndTime();
            // The trigger time is taken straight from the record here. The day and time texts that
            // apply() fills from it are checked in ViewsAroundTheFields.
            if (back.orderType == 1)
                back.arriveTime = QString::fromStdString(stored.cond1value());
            StockCondOrderSetRequest again = CondOrderCodes::request(back);
            EXPECT_EQ(again.id(), copy ? std::string() : made.id.toStdString()) << c.name;
            // The first request was made from a new form and has no id, so the id is checked on
            // its own and then removed; otherwise each modification would differ in that field.
            again.clear_id();
            std::string diff;
            google::protobuf::util::MessageDifferencer d;
            // The report target has to be set before Compare() runs. The failure message is put
            // together after the comparison, so diff is filled by then.
            d.ReportDifferencesToString(&diff);
            EXPECT_TRUE(d.Compare(sent, again)) << c.name << (copy ? " (copy)" : " (modify)") << ": " << diff;
        }
    }
}

// Checks what apply() gives besides the request fields: the returned view, the end date label in
// the time rules and the date and time texts. Records are built by hand, which allows combinations
// that the round trip does not produce.
TEST_F(CondOrderPrefillTest, ViewsAroundTheFields)
{
    CondOrder trailing;
    trailing.set_id("7");
    trailing.set_condtype("5");
    trailing.set_cond1type("3");
    trailing.set_cond1value("5");
    trailing.set_buyorsell(2);
    trailing.set_volume(100);
    trailing.set_endtime("2026-12-17");
    // Flag "2" is the stored grey-market permission; it comes back as allowGreyAfbf.
    trailing.set_entrustflag("2");
    CondOrderForm form = hongKongForm();
    CondOrderTimeRules days = hongKongDays();
    // The last two arguments are copy and grey market: this is a modification of a grey-market
    // order. No high is stored yet, so the tracked value shows its waiting text.
    auto view = CondOrderPrefill::apply(trailing, form, days, false, true);
    EXPECT_EQ(view.trackTit, QStringLiteral("最高点"));
    EXPECT_EQ(view.trackTxt, QStringLiteral("待现价更新")) << "no extreme from the server yet";
    EXPECT_TRUE(view.sessionRowShown) << "a grey-market order being modified";
    EXPECT_TRUE(form.allowGreyAfbf);
    // The stored "2026-12-17" has to be matched to a trade day written with slashes and a weekday
    // before it can be shown as a label.
    EXPECT_EQ(days.expDateText, CondOrderTimeRules::labelOf(QStringLiteral("2026/12/17周四")));
    trailing.set_high("21.5");
    form = hongKongForm();
    EXPECT_EQ(CondOrderPrefill::apply(trailing, form, days, false, true).trackTxt, QStringLiteral("21.5"));
    form = hongKongForm();
    // The rules still hold the 17th from the modifications above, so the 16th expected below
    // proves that a copy sets the date itself. The stored high of 21.5 is not shown either, since
    // a copy starts tracking anew.
    view = CondOrderPrefill::apply(trailing, form, days, true, true);
    EXPECT_EQ(view.trackTxt, QStringLiteral("提交后开始跟踪"));
    EXPECT_FALSE(view.sessionRowShown) << "copied grey-market orders hide the row";
    EXPECT_TRUE(form.allowGreyAfbf);
    EXPECT_TRUE(form.isFillData);
    EXPECT_EQ(days.expDateText, CondOrderTimeRules::labelOf(QStringLiteral("2026/12/16周三"))) << "a copy takes the first day";

    // A stop-loss-only record fills the stop-loss side, a take-profit leg second fills its own.
    CondOrder legs;
    // The kind of a leg decides its side, not its place in the record: kind "2" in first place
    // puts 280 into the stop loss, and kind "1" in second place puts 330 into the take profit.
    legs.set_condtype("3");
    legs.set_cond1type("2");
    legs.set_cond1value("280");
    legs.set_cond2type("1");
    legs.set_cond2value("330");
    legs.set_cond2tracktype("3");
    form = hongKongForm();
    CondOrderPrefill::apply(legs, form, days, true, false);
    EXPECT_EQ(form.lossPriText, QStringLiteral("280"));
    EXPECT_EQ(form.proPriText, QStringLiteral("330"));
    // The second pair's take-profit leg brings its own price type and typed price.
    legs.set_condpricetype(1);
    // Stored price types are numbered differently from the sent codes that priceMenu() takes:
    // stored 4 is the typed price, sent as 1, and stored 1 is the last price, sent as 2.
    legs.set_cond2pricetype(4);
    legs.set_cond2price("331");
    // Track type "3" is a value given as a price and "1" a percentage. The two now differ, so a
    // mix-up between the legs would show in proCondMenu.
    legs.set_cond1tracktype("3");
    legs.set_cond2tracktype("1");
    form = hongKongForm();
    CondOrderPrefill::apply(legs, form, days, true, false);
    EXPECT_EQ(form.entrPri1Menu, priceMenu(1, 0)) << "指定价 for the take-profit leg";
    EXPECT_EQ(form.entrPri1Text, QStringLiteral("331"));
    EXPECT_EQ(form.proCondMenu, QStringLiteral("1")) << "the take-profit leg's percentage";
    EXPECT_EQ(form.entrPri2Menu, priceMenu(2, 0)) << "最新价 for the stop-loss leg";
    // The typed price 331 belongs to the second pair alone, so nothing may spill over to the
    // stop-loss leg, which goes out at the last price.
    EXPECT_TRUE(form.entrPri2Text.isEmpty());
    // A take-profit kind without a value fills nothing; the stop loss then comes second.
    CondOrder lossSecond;
    lossSecond.set_condtype("3");
    lossSecond.set_cond1type("1");
    lossSecond.set_cond2type("2");
    lossSecond.set_cond2value("270");
    form = hongKongForm();
    CondOrderPrefill::apply(lossSecond, form, days, true, false);
    EXPECT_TRUE(form.proPriText.isEmpty());
    EXPECT_EQ(form.lossPriText, QStringLiteral("270"));

    // "附加" follows the stored combination, the extra price shows whenever it is stored.
    for (const char* andOr : {"1", "0"}) {
        // The extra price is stored in both rounds and just the combination flag changes: "1"
        // ticks the addition, "0" leaves it off, and 295 is filled either way.
        CondOrder extra;
        extra.set_condtype("2");
        extra.set_cond1type("5");
        extra.set_cond1value("2026-12-17 11:00:00");
        extra.set_condandor(andOr);
        extra.set_cond2type("2");
        extra.set_cond2value("295");
        form = hongKongForm();
        CondOrderPrefill::apply(extra, form, days, false, false);
        // The loop variable is a plain character pointer; wrapping it in QByteArray compares the
        // text instead of the address.
        EXPECT_EQ(form.isAddition, QByteArray(andOr) == "1") << "condAndOr " << andOr;
        EXPECT_EQ(form.timePriText, QStringLiteral("295")) << "condAndOr " << andOr;
        EXPECT_EQ(form.timePriCondMenu, QStringLiteral("1")) << "跌至≤";
    }

    // A passed time trigger gives the first trading day; a coming one keeps its day and time.
    CondOrder timed;
    timed.set_condtype("2");
    timed.set_cond1type("5");
    // 09:30 lies before the 10:00 that the rules give as now. The replacement time is not pinned
    // down, just that the passed one is gone.
    timed.set_cond1value("2026-12-16 09:30:00");
    form = hongKongForm();
    CondOrderPrefill::apply(timed, form, days, false, false);
    EXPECT_EQ(form.timeDateText, CondOrderTimeRules::labelOf(QStringLiteral("2026/12/16周三")));
    EXPECT_NE(form.timeStr, QStringLiteral("09:30:00"));
    timed.set_cond1value("2026-12-17 11:00:00");
    form = hongKongForm();
    CondOrderPrefill::apply(timed, form, days, false, false);
    EXPECT_EQ(form.timeStr, QStringLiteral("11:00:00"));

    // The exchange suffix is cut off at the dot; a code without one comes back whole.
    EXPECT_EQ(CondOrderPrefill::shortCode(QStringLiteral("00700.HK")), QStringLiteral("00700"));
    EXPECT_EQ(CondOrderPrefill::shortCode(QStringLiteral("600519.SH")), QStringLiteral("600519"));
    EXPECT_EQ(CondOrderPrefill::shortCode(QStringLiteral("AAPL")), QStringLiteral("AAPL"));
}

// A grey-market security's time trigger still to come: on the first trade day (the grey-market
// evening) the trigger date keeps the mark the time checks read the session from; on a later day,
// or for a security outside the grey market, it is the plain day.
TEST_F(CondOrderPrefillTest, AComingGreyMarketTriggerKeepsItsSessionMark)
{
    CondOrderTimeRules days = hongKongDays();
    // Five trade days across a weekend, so that the 18th is followed by the 21st, replace the
    // two-day list.
    days.tradeDayList.clear();
    for (const char* d : {"2026/12/16周三", "2026/12/17周四", "2026/12/18周五", "2026/12/21周一", "2026/12/22周二"})
        days.tradeDayList << QVariantMap{{QVTimestamper::kTradeDayKey, QString::fromUtf8(d)},
                                         {QVTimestamper::kTradeAllDayKey, QStringLiteral("1")}};
    struct Case {
        const char* trigger;
        bool grey;
        const char* shown;
    };
    const Case cases[] = {
        {"2026-12-16 17:00:00", true, "12/16周三(暗盘)"},
        {"2026-12-17 10:00:00", true, "12/17周四"},
        {"2026-12-16 17:00:00", false, "12/16周三"},
    };
    for (const Case& c : cases) {
        CondOrder timed;
        timed.set_condtype("2");
        timed.set_cond1type("5");
        timed.set_cond1value(c.trigger);
        // All three records carry the grey-market permission, so the missing mark in the last case
        // comes from the security and not from the stored flag.
        timed.set_entrustflag("2");
        CondOrderForm form = hongKongForm();
        // apply() writes to the rules it is given, so each case works on its own copy of the list.
        CondOrderTimeRules time = days;
        // The rules and the last argument of apply() both say whether the security is in the grey
        // market, and they have to agree.
        time.greyMarket = c.grey;
        CondOrderPrefill::apply(timed, form, time, false, c.grey);
        EXPECT_EQ(form.timeDateText, QString::fromUtf8(c.shown)) << c.trigger << " grey " << c.grey;
        // The date and the space after it take 11 characters, so mid(11) of "2026-12-16 17:00:00"
        // is "17:00:00".
        EXPECT_EQ(form.timeStr, QString::fromUtf8(c.trigger).mid(11)) << c.trigger;
    }
}

// A futures record read back for a change fills its prices in the contract's decimals, as its list
// and confirmation read them (gold's stored "2030" is 2030.0, crude oil's 79.1 is 79.10, an index
// future's whole points stay); digits beyond them stay; percentages and quantities as stored.
TEST_F(CondOrderPrefillTest, AFuturesRecordFillsItsPricesInTheContractsDecimals)
{
    struct Case {
        const char* code;
        const char* dataType;
        const char* price;
        const char* shown;
    };
    const Case cases[] = {
        {"GCmain", "21012", "2030", "2030.0"},
        {"GCmain", "21012", "2030.25", "2030.25"},
        {"CLmain", "21001", "79.1", "79.10"},
        {"HSImain", "10009", "18100", "18100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + std::string(" ") + c.price);
        const QString price = QString::fromLatin1(c.price), shown = QString::fromLatin1(c.shown);
        // The part shared by all the condition kinds below, with stored price type 4 so that the
        // typed order price is read back too. Each kind starts from a copy, which keeps one kind's
        // fields out of the next.
        CondOrder rec;
        rec.set_securitycode(c.code);
        rec.set_datatype(c.dataType);
        rec.set_buyorsell(2);
        rec.set_volume(1);
        rec.set_endtime("2026-12-17");
        rec.set_condpricetype(4);
        rec.set_condprice(c.price);
        // Reads a record into a new futures form. Trade type 3 is set in the form and also in the
        // rules, because hongKongDays() sets them up for trade type 0.
        const auto readBack = [&](const CondOrder& r) {
            CondOrderForm form;
            form.tradeType = 3;
            form.stockItem = QVStockItem::itemWithCode(QString::fromLatin1(c.code), QStringLiteral("-"),
                                                       QString::fromLatin1(c.dataType));
            CondOrderTimeRules days = hongKongDays();
            days.tradeType = 3;
            CondOrderPrefill::apply(r, form, days, false, false);
            return form;
        };

        CondOrder condition = rec;
        condition.set_condtype("1"), condition.set_cond1type("1"), condition.set_cond1value(c.price);
        CondOrderForm f = readBack(condition);
        EXPECT_EQ(f.proPriText, shown) << "the price condition";
        EXPECT_EQ(f.entrPri1Text, shown) << "the typed order price";

        CondOrder legs = rec;
        // The stored basic price is the cost of a take-profit/stop-loss order, so it gets the
        // contract's decimals like the triggers do.
        legs.set_condtype("3"), legs.set_basicprice(c.price);
        legs.set_cond1type("1"), legs.set_cond1value(c.price), legs.set_cond1tracktype("3");
        // The percentage leg holds a bare "1" on purpose: treated as a gold price it would turn
        // into "1.0", and the check below would catch it.
        legs.set_cond2type("2"), legs.set_cond2value("1"), legs.set_cond2tracktype("1");
        legs.set_cond2pricetype(4), legs.set_cond2price(c.price);
        f = readBack(legs);
        EXPECT_EQ(f.costPriText, shown) << "the cost";
        EXPECT_EQ(f.proPriText, shown) << "a leg given as a price";
        EXPECT_EQ(f.lossPriText, QStringLiteral("1")) << "a leg given as a percentage";
        EXPECT_EQ(f.entrPri2Text, shown) << "the second leg's typed order price";

        CondOrder rebound = rec;
        // A rebound mixes both sorts of number: the activation price goes to the cost field with
        // the contract's decimals, while 0.3 is a percentage and would read 0.30 for crude oil if
        // it were taken for a price.
        rebound.set_condtype("11"), rebound.set_cond1type("4"), rebound.set_cond1value("0.3");
        rebound.set_activationvalue(c.price);
        f = readBack(rebound);
        EXPECT_EQ(f.costPriText, shown) << "the activation price";
        EXPECT_EQ(f.proPriText, QStringLiteral("0.3")) << "the rebound's percentage";

        CondOrder timed = rec;
        timed.set_condtype("2"), timed.set_cond1type("5"), timed.set_cond1value("2026-12-17 11:00:00");
        timed.set_condandor("1"), timed.set_cond2type("1"), timed.set_cond2value(c.price);
        EXPECT_EQ(readBack(timed).timePriText, shown) << "the time condition's price";
        EXPECT_EQ(readBack(timed).entrNumText, QStringLiteral("1"));
    }
    // A stock's stored prices stay as given.
    CondOrder hk;
    hk.set_condtype("1"), hk.set_cond1type("1"), hk.set_cond1value("310"), hk.set_volume(100);
    CondOrderForm form = hongKongForm();
    CondOrderTimeRules days = hongKongDays();
    CondOrderPrefill::apply(hk, form, days, false, false);
    EXPECT_EQ(form.proPriText, QStringLiteral("310"));
}

// Builds a CondOrder from an ordinary order, in the same type that apply() reads, so the form can
// be filled from it.
TEST_F(CondOrderPrefillTest, AnOrdinaryOrderBecomesAPriceConditionAtItsPrice)
{
    auto order = UserTradeModel::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"));
    order->setEntrustPrice(QStringLiteral("305.2"));
    order->setEntrustBs(QStringLiteral("1"));
    // The amount comes with a thousands separator, which has to be dropped before it is read as a
    // number: "1,000" becomes a volume of 1000.
    order->setEntrustAmount(QStringLiteral("1,000"));
    const CondOrder grey = CondOrderPrefill::fromOrder(*order, 0, 6, false, false);
    EXPECT_EQ(grey.condtype(), "1");
    EXPECT_EQ(grey.cond1type(), "1");
    EXPECT_EQ(grey.cond1value(), "305.2");
    // In a stored record this is the last price; the order's own 305.2 becomes the trigger, not a
    // typed order price.
    EXPECT_EQ(grey.condpricetype(), 1);
    EXPECT_EQ(grey.volume(), 1000);
    EXPECT_EQ(grey.buyorsell(), 1);
    EXPECT_EQ(grey.entrustflag(), "2");
    // For trade type 0 just the third argument differs from the call above, and the flag drops
    // from "2" to "0". For trade type 2 below, the last argument decides between "4" and "0".
    EXPECT_EQ(CondOrderPrefill::fromOrder(*order, 0, 2, false, false).entrustflag(), "0");
    EXPECT_EQ(CondOrderPrefill::fromOrder(*order, 2, 3, true, true).entrustflag(), "4");
    EXPECT_EQ(CondOrderPrefill::fromOrder(*order, 2, 3, true, false).entrustflag(), "0");
}

} // namespace
