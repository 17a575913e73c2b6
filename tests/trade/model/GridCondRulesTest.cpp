// The grid order's arithmetic and texts (real money): grid counts at and around a step, first
// trigger prices, percentage steps, the ten checks in their order and the mends, the request
// body of create and modify, the typed-step rules, the filling from a stored order; and the
// clock control's stepping, typing and futures sessions.
#include "trade/model/condorder/DatePickerModel.h"
#include "trade/model/condorder/GridCondRules.h"

#include <gtest/gtest.h>

namespace {

QString g(const char* text)
{
    return QString::fromUtf8(text);
}

GridCondForm gridOf(const char* base, const char* up, const char* down, const char* upper, const char* lower,
                    int tigType = 0, int tradeType = 0)
{
    GridCondForm f;
    f.tradeType = tradeType;
    f.stockItem = QVStockItem::itemWithCode(tradeType == 2 ? g("AAPL") : g("00700.HK"), g("x"),
                                            tradeType == 2 ? g("20000") : g("10000"));
    f.tigType = tigType;
    f.basePrice = g(base);
    f.upStep = g(up);
    f.downStep = g(down);
    f.upperLimit = g(upper);
    f.lowerLimit = g(lower);
    f.quantity = g("100");
    f.lastPrice = g(base);
    f.sellEntry = GridCondRules::initialSellEntry(tradeType);
    f.buyEntry = GridCondRules::initialBuyEntry(tradeType);
    return f;
}

} // namespace

TEST(GridCondRules, GridCountsAtAndAroundAStep)
{
    struct Case {
        const char *base, *up, *down, *upper, *lower;
        int tigType;
        const char *upCount, *downCount;
    };
    const Case cases[] = {
        // base 10, rise 0.5 to 12 and fall 0.3 to 9
        {"10", "0.5", "0.3", "12", "9", 0, "4", "3"},
        // a bound exactly one step away, one tick inside and one tick beyond
        {"10", "0.3", "0.3", "10.6", "9.4", 0, "2", "2"},
        {"10", "0.3", "0.3", "10.599", "9.401", 0, "1", "1"},
        {"10", "0.3", "0.3", "10.601", "9.399", 0, "2", "2"},
        // separators do not count
        {"1,000", "50", "50", "1,200", "900", 0, "4", "2"},
        // a bound below (above) the base gives no grid, no error
        {"10", "0.5", "0.5", "9", "11", 0, "0", "0"},
        // a step of 0 gives no grid
        {"10", "0", "0", "12", "9", 0, "0", "0"},
        // percentages: floor(ln 1.2 / ln 1.1) = 1, floor(ln 0.81 / ln 0.9) = 2 exactly at the bound
        {"10", "10", "10", "12", "8.1", 1, "1", "2"},
        {"10", "10", "10", "12.1", "8.09", 1, "2", "2"},
        {"10", "10", "10", "10", "10", 1, "0", "0"},
        {"10", "10", "10", "9", "11", 1, "0", "0"},
    };
    for (const Case& c : cases) {
        const GridCondForm f = gridOf(c.base, c.up, c.down, c.upper, c.lower, c.tigType);
        EXPECT_EQ(GridCondRules::computeGridNumber(f, true).value_or(g("none")), g(c.upCount))
            << c.base << " " << c.up << " " << c.upper;
        EXPECT_EQ(GridCondRules::computeGridNumber(f, false).value_or(g("none")), g(c.downCount))
            << c.base << " " << c.down << " " << c.lower;
    }
    // A fall of 100 % or more has no count at all.
    for (const char* fall : {"100", "150"})
        EXPECT_FALSE(GridCondRules::computeGridNumber(gridOf("10", "10", fall, "12", "1", 1), false));
}

TEST(GridCondRules, FirstTriggerTips)
{
    GridCondForm f = gridOf("10", "0.5", "0.3", "12", "9");
    EXPECT_EQ(GridCondRules::tipLines(f, true), (QStringList{g("首次触发价格:10.500"), g("向上网格数:4")}));
    EXPECT_EQ(GridCondRules::tipLines(f, false), (QStringList{g("首次触发价格:9.700"), g("向下网格数:3")}));
    // US: two decimals from 1 up; a percentage step.
    GridCondForm us = gridOf("20", "5", "5", "30", "10", 1, 2);
    EXPECT_EQ(GridCondRules::firstTriggerPrice(us, true), g("21.00"));
    EXPECT_EQ(GridCondRules::firstTriggerPrice(us, false), g("19.00"));
    // An empty step closes the tip; a fall of 100 % shows the price but no count.
    f.upStep.clear();
    EXPECT_TRUE(GridCondRules::tipLines(f, true).isEmpty());
    GridCondForm all = gridOf("10", "10", "100", "12", "1", 1);
    EXPECT_EQ(GridCondRules::tipLines(all, false), QStringList{g("首次触发价格:0.000")});
}

TEST(GridCondRules, ChecksInTheirOrder)
{
    struct Case {
        const char* what;
        std::function<void(GridCondForm&)> change;
        const char* text;
    };
    const Case cases[] = {
        {"empty quantity first, whatever else is missing",
         [](GridCondForm& f) { f.quantity.clear(); f.basePrice.clear(); f.upStep.clear(); }, "请输入您的委托数量"},
        {"no base", [](GridCondForm& f) { f.basePrice = g("0"); }, "请输入您的基准价"},
        {"one step", [](GridCondForm& f) { f.downStep.clear(); }, "请输入您的上涨价差和下跌价差"},
        {"one percentage", [](GridCondForm& f) { f.tigType = 1; f.upStep.clear(); }, "请输入您的上涨百分比和下跌百分比"},
        {"a fall of 100 %", [](GridCondForm& f) { f.tigType = 1; f.upStep = g("10"); f.downStep = g("100"); },
         "下跌百分比需小于100%，请调整下跌百分比"},
        {"no upper", [](GridCondForm& f) { f.upperLimit.clear(); }, "请输入您的网格上限"},
        {"no lower", [](GridCondForm& f) { f.lowerLimit.clear(); }, "请输入您的网格下限"},
        // Prices that are no plain decimal of the market, whatever number they read as.
        {"a base price with an exponent", [](GridCondForm& f) { f.basePrice = g("1e1"); }, "请输入正确的委托价格"},
        {"an upper bound past the market's decimals", [](GridCondForm& f) { f.upperLimit = g("12.0000000001"); },
         "请输入正确的委托价格"},
        {"a lower bound with an exponent", [](GridCondForm& f) { f.lowerLimit = g("9e0"); }, "请输入正确的委托价格"},
        {"no grid either way", [](GridCondForm& f) { f.upperLimit = g("10.2"); f.lowerLimit = g("9.9"); },
         "价格区间与基准价间没有可触发的网格格子，提交将无法成功触发，请调整基准价或价格区间"},
        {"base above the range (grids below only)", [](GridCondForm& f) { f.upperLimit = g("9.5"); f.lowerLimit = g("8"); },
         "基准价需在价格区间内，请调整价格区间或基准价"},
        {"minimum not below maximum", [](GridCondForm& f) { f.amountMax = g("500"); f.amountMin = g("500"); },
         "最小持仓需小于最大持仓，请调整持仓设置"},
        {"maximum without minimum: the quantity above it",
         [](GridCondForm& f) { f.amountMax = g("50"); }, "委托数量需小于等于最大持仓，请调整最大持仓或委托数量"},
        {"a negative holding", [](GridCondForm& f) { f.supportShort = true; },
         "持仓为负的股票不支持网格条件，请先进行平仓或选择其他股票"},
    };
    for (const Case& c : cases) {
        GridCondForm f = gridOf("10", "0.5", "0.3", "12", "9");
        c.change(f);
        EXPECT_EQ(GridCondRules::checkError(f).value_or(g("passes")), g(c.text)) << c.what;
    }
    GridCondForm ok = gridOf("10", "0.5", "0.3", "12", "9");
    ok.amountMax = g("1,000");
    ok.quantity = g("1,000");
    EXPECT_FALSE(GridCondRules::checkError(ok)) << "a quantity equal to the maximum passes; separators do not count";
    ok.basePrice = g("10.000000");
    EXPECT_FALSE(GridCondRules::checkError(ok)) << "zeros past the market's decimals change nothing";
}

TEST(GridCondRules, ImmediateTriggerCodes)
{
    GridCondForm f = gridOf("10", "0.5", "0.3", "12", "9");
    for (auto [last, code] : {std::pair{"10.5", "4-11"}, std::pair{"10.499", ""}, std::pair{"9.7", "4-12"},
                              std::pair{"9.701", ""}, std::pair{"12", "4-11"}}) {
        f.lastPrice = g(last);
        EXPECT_EQ(GridCondRules::immediateTriggerCode(f), g(code)) << last;
    }
    f.tigType = 1;
    f.upStep = g("5");
    f.downStep = g("5");
    f.lastPrice = g("10.5");
    EXPECT_EQ(GridCondRules::immediateTriggerCode(f), g("4-11"));
    f.lastPrice = g("9.5");
    EXPECT_EQ(GridCondRules::immediateTriggerCode(f), g("4-12"));
}

TEST(GridCondRules, RequestBodiesOfCreateAndModify)
{
    GridCondForm f = gridOf("1,010", "5", "5", "1,100", "900");
    f.amountMax = g("2,000");
    f.validDays = g("5");
    f.validDate = g("2026-12-22");
    const QVariantMap body = GridCondRules::requestBody(f);
    EXPECT_EQ(body.size(), 25);
    EXPECT_EQ(QStringList(body.keys()).size(), GridCondRules::requestKeys().size());
    for (const QString& k : GridCondRules::requestKeys())
        EXPECT_TRUE(body.contains(k)) << k.toStdString();
    const QVariantMap expected{
        {g("orderId"), g("")},          {g("stockCode"), g("00700.HK")}, {g("exchangeType"), g("K")},
        {g("gridMaxLimit"), g("1100")}, {g("gridMinLimit"), g("900")},   {g("basePrice"), g("1010")},
        {g("stepType"), g("2")},        {g("upStep"), g("5")},           {g("downStep"), g("5")},
        {g("amountMax"), g("2000")},    {g("amountMin"), g("")},         {g("multiEntrust"), g("0")},
        {g("buyType"), g("6")},         {g("buyValue"), g("1")},         {g("sellType"), g("5")},
        {g("sellValue"), g("1")},       {g("buyAmount"), g("100")},      {g("sellAmount"), g("100")},
        {g("entrustFlag"), g("0")},     {g("validDays"), g("5")},        {g("validDate"), g("2026-12-22")},
        {g("waitEntrust"), g("1")},     {g("upEntrust"), g("")},         {g("ignoreCheck"), g("1")},
        {g("downEntrust"), g("")}};
    // The Hong Kong buy starts at "卖五价" until the quotes choose "卖一价": the body follows the entry.
    f.buyEntry = GridCondRules::quoteBuyEntry(0);
    EXPECT_EQ(GridCondRules::requestBody(f), expected);
    // Modify keeps the stored id; copy does not.
    CondOrder record;
    record.set_id("42");
    f.condOrderModel = record;
    f.palceOrderType = 1;
    EXPECT_EQ(GridCondRules::requestBody(f).value(g("orderId")).toString(), g("42"));
    f.palceOrderType = 2;
    EXPECT_EQ(GridCondRules::requestBody(f).value(g("orderId")).toString(), g(""));
    // Sessions: Hong Kong grey "2"; US "4", a US option "0"; a US market order is one.
    f.supportAfBfOrGrayDeal = true;
    EXPECT_EQ(GridCondRules::requestBody(f).value(g("entrustFlag")).toString(), g("2"));
    GridCondForm us = gridOf("20", "1", "1", "25", "15", 0, 2);
    us.supportAfBfOrGrayDeal = true;
    EXPECT_EQ(GridCondRules::requestBody(us).value(g("entrustFlag")).toString(), g("4"));
    EXPECT_EQ(GridCondRules::requestBody(us).value(g("exchangeType")).toString(), g("P"));
    us.stockItem.setMarketType(2);
    us.stockItem.setStockType(5);
    const bool option = GridCondRules::requestBody(us).value(g("entrustFlag")).toString() == u"0";
    us.buyEntry = 1;
    EXPECT_TRUE(GridCondRules::isMarketOrder(GridCondRules::requestBody(us)));
    EXPECT_EQ(GridCondRules::lockPair(us), (QStringList{g("8"), g("0")}));
    (void)option;
}

TEST(GridCondRules, PriceTypeMenus)
{
    EXPECT_EQ(GridCondRules::priceTypeTitles(0).size(), 8);
    EXPECT_EQ(GridCondRules::priceTypeTitles(1).size(), 5);
    EXPECT_EQ(GridCondRules::priceTypeTitles(2).size(), 4);
    // Starting entries: A-shares "买一价"/"卖五价", Hong Kong and US "买一价"/"卖一价" after quotes.
    EXPECT_EQ(GridCondRules::priceTypeTitles(1).value(GridCondRules::quoteSellEntry(1)), g("买一价"));
    EXPECT_EQ(GridCondRules::priceTypeTitles(1).value(GridCondRules::quoteBuyEntry(1)), g("卖五价"));
    for (int t : {0, 2}) {
        EXPECT_EQ(GridCondRules::priceTypeTitles(t).value(GridCondRules::quoteSellEntry(t)), g("买一价"));
        EXPECT_EQ(GridCondRules::priceTypeTitles(t).value(GridCondRules::quoteBuyEntry(t)), g("卖一价"));
    }
    // Hong Kong grey market: "买十价", "市价单", "卖十价" cannot be chosen.
    QList<int> dimmed;
    for (int i = 0; i < 8; ++i)
        if (!GridCondRules::entryEnabled(0, true, i))
            dimmed << i;
    EXPECT_EQ(dimmed, (QList<int>{0, 3, 7}));
    EXPECT_TRUE(GridCondRules::entryEnabled(0, false, 3));
    EXPECT_TRUE(GridCondRules::entryEnabled(2, true, 1));
    EXPECT_TRUE(GridCondRules::entryPair(8, 0).isEmpty());
    // Grey-market test: listed, dealing not closed (9), white list.
    const QStringList list{g("02888")};
    EXPECT_TRUE(GridCondRules::isGreyMarket(0, g("02888"), list, 1, true));
    EXPECT_FALSE(GridCondRules::isGreyMarket(0, g("02888"), list, 9, true));
    EXPECT_FALSE(GridCondRules::isGreyMarket(0, g("02888"), list, 1, false));
    EXPECT_FALSE(GridCondRules::isGreyMarket(2, g("02888"), list, 1, true));
}

TEST(GridCondRules, TypedSteps)
{
    struct Case {
        int tradeType;
        int tigType;
        const char *typed, *shown;
        int oldDecimals;
    };
    const Case cases[] = {
        {0, 0, "0.123", "0.12", 0},      // Hong Kong spread: 2 decimals
        {0, 1, "10.555", "10.55", 0},    // percentage: 2
        {2, 0, "0.12345", "0.1234", 0},  // US below 1: 4
        {2, 0, "1.234", "1.23", 0},      // US from 1: 2
        {2, 0, "0.12345", "0.1234", 4},  // after a 4-decimal text
        {1, 0, "1.234", "1.23", 0},      // A-shares: 2
        {0, 0, "1,234.5", "1,234.5", 0}, // separators written back
        {0, 0, "1.2.", "1.2", 0},        // a second point dropped
    };
    for (const Case& c : cases) {
        GridCondForm f = gridOf("10", "", "", "12", "9", c.tigType, c.tradeType);
        EXPECT_EQ(GridCondRules::filterStep(g(c.typed), f, c.oldDecimals).value_or(g("refused")), g(c.shown)) << c.typed;
    }
    GridCondForm f = gridOf("10", "", "", "12", "9");
    EXPECT_FALSE(GridCondRules::filterStep(g("1000000.5"), f, 0));
    EXPECT_TRUE(GridCondRules::filterStep(g("1000000"), f, 0));
    // Quantity steppers: Hong Kong by the lot, A-shares by 100, US by 1; never below 0.
    f.lotSize = g("500");
    EXPECT_EQ(GridCondRules::stepQuantity(g("1000"), f, true), g("1,500"));
    EXPECT_EQ(GridCondRules::stepQuantity(g("400"), f, false), g("400"));
    f.tradeType = 2;
    EXPECT_EQ(GridCondRules::stepQuantity(g("1"), f, false), g("0"));
}

TEST(GridCondRules, FillFromAStoredOrder)
{
    CondOrder record;
    record.set_id("7");
    GridCondOrderFeatures* gf = record.mutable_gridcondorderfeatures();
    gf->set_baseprice("300");
    gf->set_steptype("1");
    gf->set_upstep("2");
    gf->set_downstep("3");
    gf->set_gridmaxlimit("330");
    gf->set_gridminlimit("270");
    gf->set_buyamount("200");
    gf->set_amountmax("1000");
    gf->set_multientrust("1");
    gf->set_buytype("6");
    gf->set_buyvalue("5");
    gf->set_selltype("9"); // a pair the mapping does not list
    gf->set_sellvalue("9");
    GridCondForm f = gridOf("", "", "", "", "");
    f.percentSellInfo = g("remembered");
    GridCondRules::fillFromRecord(f, record, 1);
    EXPECT_EQ(f.basePrice, g("300"));
    EXPECT_EQ(f.tigType, 1);
    EXPECT_EQ(f.upStep, g("2"));
    EXPECT_EQ(f.downStep, g("3"));
    EXPECT_EQ(f.quantity, g("200"));
    EXPECT_TRUE(f.multiEntrust);
    EXPECT_EQ(GridCondRules::priceTypeTitles(0).value(f.buyEntry), g("卖五价"));
    EXPECT_EQ(f.sellEntry, 0) << "an unmapped pair falls back to the first entry";
    EXPECT_EQ(f.percentSellInfo, g("remembered"));
    const QVariantMap body = GridCondRules::requestBody(f);
    EXPECT_EQ(body.value(g("orderId")).toString(), g("7"));
    EXPECT_EQ(body.value(g("stepType")).toString(), g("1"));
    EXPECT_EQ(body.value(g("buyType")).toString() + body.value(g("buyValue")).toString(), g("65"));
}

// A grid that has traded down from 370.400 to a level of 368.6 opens for a change at that level:
// widening the rise to 0.6 with the price at 368.6 warns of nothing (from the first base the fall
// trigger 370.0 would read as reached at once) and sends the level back.
TEST(GridCondRules, AChangeStartsFromTheCurrentLevel)
{
    CondOrder record;
    record.set_id("9");
    GridCondOrderFeatures* gf = record.mutable_gridcondorderfeatures();
    gf->set_baseprice("370.400");
    gf->set_lastbaseprice("368.6");
    gf->set_steptype("2");
    gf->set_upstep("0.4");
    gf->set_downstep("0.4");
    gf->set_gridmaxlimit("380");
    gf->set_gridminlimit("360");
    gf->set_buyamount("100");
    GridCondForm f = gridOf("", "", "", "", "");
    GridCondRules::fillFromRecord(f, record, 1);
    EXPECT_EQ(f.basePrice, g("368.600"));
    f.upStep = g("0.6");
    f.lastPrice = g("368.6");
    EXPECT_EQ(GridCondRules::immediateTriggerCode(f), QString());
    EXPECT_EQ(GridCondRules::requestBody(f).value(g("basePrice")).toString(), g("368.600"));
    gf->clear_lastbaseprice();
    GridCondRules::fillFromRecord(f, record, 1);
    EXPECT_EQ(f.basePrice, g("370.400")) << "a grid that has not stepped: the base given";
}

// A change of a stored grid that stays open while the grid trades on: the base shown follows each
// level the list reads, so what is sent is the level the grid stands at; a base the user typed,
// another order, a copy or an unchanged level leave the field as it is.
TEST(GridCondRules, AChangeFollowsTheLevelTheGridStepsTo)
{
    CondOrder opened;
    opened.set_id("9");
    opened.set_condtype("10");
    GridCondOrderFeatures* gf = opened.mutable_gridcondorderfeatures();
    gf->set_baseprice("371.400");
    gf->set_lastbaseprice("371.8");
    gf->set_steptype("2");
    gf->set_upstep("0.4");
    gf->set_downstep("0.4");
    gf->set_gridmaxlimit("380");
    gf->set_gridminlimit("360");
    gf->set_buyamount("100");
    CondOrder stepped = opened;
    stepped.mutable_gridcondorderfeatures()->set_lastbaseprice("372.2");
    CondOrder otherOrder = stepped;
    otherOrder.set_id("10");

    struct Case {
        const char* name;
        qint64 mode;
        const char* shown;        // the base field when the list's record comes
        const CondOrder* fresh;
        const char* expected;     // the new base; "" nothing changes
    };
    const Case cases[] = {
        {"the level moved", 1, "371.800", &stepped, "372.200"},
        {"shown with a separator", 1, "371.8", &stepped, "372.200"},
        {"a base the user typed", 1, "371.000", &stepped, ""},
        {"another order", 1, "371.800", &otherOrder, ""},
        {"the level has not moved", 1, "371.800", &opened, ""},
        {"a copy is a new order", 2, "371.800", &stepped, ""},
    };
    for (const Case& c : cases) {
        GridCondForm f = gridOf("", "", "", "", "");
        GridCondRules::fillFromRecord(f, opened, c.mode);
        ASSERT_EQ(f.basePrice, g("371.800")) << c.name;
        f.basePrice = g(c.shown);
        const std::optional<QString> level = GridCondRules::followLevel(f, g(c.shown), *c.fresh);
        EXPECT_EQ(level.value_or(QString()), g(c.expected)) << c.name;
        if (level)
            EXPECT_EQ(f.basePrice, g(c.expected)) << c.name;
    }

    // Widening the rise alone after the grid stepped sends the level it stands at, and a later
    // step follows again from the record that moved the base (not from the one the form opened with).
    GridCondForm f = gridOf("", "", "", "", "");
    GridCondRules::fillFromRecord(f, opened, 1);
    ASSERT_TRUE(GridCondRules::followLevel(f, f.basePrice, stepped));
    f.upStep = g("0.6");
    const QVariantMap body = GridCondRules::requestBody(f);
    EXPECT_EQ(body.value(g("basePrice")).toString(), g("372.200"));
    EXPECT_EQ(body.value(g("upStep")).toString(), g("0.6"));
    EXPECT_EQ(body.value(g("orderId")).toString(), g("9"));
    CondOrder again = stepped;
    again.mutable_gridcondorderfeatures()->set_lastbaseprice("371.8");
    EXPECT_EQ(GridCondRules::followLevel(f, f.basePrice, again).value_or(QString()), g("371.800"));
}

// What a change of a stored grid sends as its base: a base left as the form last read the level
// goes as the order's own base price (the engine keeps the level it stands at when the change
// comes, however far it stepped since); a base the user typed goes as typed; a new order and a
// copy send what the field shows.
TEST(GridCondRules, AChangeSendsTheOrdersOwnBaseWhileTheLevelShownIsLeftAsItIs)
{
    CondOrder stored;
    stored.set_id("9");
    stored.set_condtype("10");
    GridCondOrderFeatures* gf = stored.mutable_gridcondorderfeatures();
    gf->set_baseprice("371.400");
    gf->set_lastbaseprice("371.8");
    gf->set_steptype("2");
    gf->set_upstep("0.4");
    gf->set_downstep("0.4");
    gf->set_gridmaxlimit("1,380");
    gf->set_gridminlimit("360");
    gf->set_buyamount("100");
    CondOrder unstepped = stored;
    unstepped.mutable_gridcondorderfeatures()->clear_lastbaseprice();

    struct Case {
        const char* name;
        qint64 mode;
        const CondOrder* record;
        const char* shown;     // the base field at the submit
        const char* expected;  // "basePrice" as sent
        bool kept;             // the confirmation says the base stays
    };
    const Case cases[] = {
        {"the level as read", 1, &stored, "371.800", "371.400", true},
        {"the level as read, with a separator", 1, &stored, "371.8", "371.400", true},
        {"a base the user typed", 1, &stored, "372.000", "372.000", false},
        {"the order's own base typed back", 1, &stored, "371.400", "371.400", false},
        {"a grid that never stepped", 1, &unstepped, "371.400", "371.400", true},
        {"a copy", 2, &stored, "371.800", "371.800", false},
    };
    for (const Case& c : cases) {
        GridCondForm f = gridOf("", "", "", "", "");
        GridCondRules::fillFromRecord(f, *c.record, c.mode);
        f.basePrice = g(c.shown);
        f.upStep = g("0.6");
        const QVariantMap sent = GridCondRules::sentBody(f);
        EXPECT_EQ(sent.value(g("basePrice")).toString(), g(c.expected)) << c.name;
        EXPECT_EQ(sent.value(g("upStep")).toString(), g("0.6")) << c.name;
        // The confirmation reads the form as shown, the base marked as staying where it was left;
        // a level that could not be read is not shown.
        const QVariantMap confirmed = GridCondRules::confirmationBody(f, true);
        EXPECT_EQ(confirmed.value(g("basePrice")).toString(), g(c.shown)) << c.name;
        EXPECT_EQ(confirmed.value(g("basePriceKept")).toString() == u"1", c.kept) << c.name;
        EXPECT_EQ(GridCondRules::confirmationBody(f, false).value(g("basePrice")).toString(),
                  c.kept ? QString() : g(c.shown)) << c.name;
        EXPECT_EQ(GridCondRules::baseLeftAsShown(f), c.kept) << c.name;
        QVariantMap rest = sent, shown = GridCondRules::requestBody(f);
        rest.remove(g("basePrice"));
        shown.remove(g("basePrice"));
        EXPECT_EQ(rest, shown) << c.name << ": only the base differs";
    }
}

TEST(DatePickerModel, StocksStepAndTyping)
{
    DatePickerModel m;
    m.setTimeStr(g("23:00:59"));
    m.select(DatePickerModel::Hour);
    m.step(true);
    EXPECT_EQ(m.hour, g("00"));
    m.select(DatePickerModel::Minute);
    m.step(false);
    EXPECT_EQ(m.minute, g("59"));
    m.select(DatePickerModel::Second);
    m.step(true);
    EXPECT_EQ(m.second, g("00"));
    EXPECT_EQ(m.reportText(), g("005900"));
    // Typing 7 then 1 in the hour: 07 kept, 71 beyond the limit clears the digits.
    m.select(DatePickerModel::Hour);
    EXPECT_EQ(m.type(g("7")), g("7"));
    EXPECT_EQ(m.hour, g("07"));
    EXPECT_EQ(m.type(g("71")), g(""));
    EXPECT_EQ(m.hour, g("07"));
    // 1 then 5 in the minute: 01, then 15 and a fresh start.
    m.select(DatePickerModel::Minute);
    EXPECT_EQ(m.type(g("1")), g("1"));
    EXPECT_EQ(m.minute, g("01"));
    EXPECT_EQ(m.type(g("15")), g(""));
    EXPECT_EQ(m.minute, g("15"));
    EXPECT_EQ(m.type(g("a")), g(""));
    EXPECT_EQ(m.minute, g("15"));
    // A short text sets only what it covers.
    m.setTimeStr(g("09:3"));
    EXPECT_EQ(m.timeStr(), g("09:15:00"));
}

TEST(DatePickerModel, FuturesSessions)
{
    DatePickerModel m;
    m.tradeType = 3;
    m.setTimeStr(g("09:45:00"));
    QVSpDealDateModel day;
    day.date = g("2026/12/16周三");
    day.timeArray = {{g("09:15"), g("12:00"), g("1")}, {g("13:00"), g("16:30"), g("1")}};
    m.setSpDealTimeArray({day});
    EXPECT_EQ(m.hoursArray, (QStringList{g("09"), g("10"), g("11"), g("13"), g("14"), g("15"), g("16")}));
    EXPECT_EQ(m.minsArray.first(), g("15"));
    EXPECT_EQ(m.minsArray.last(), g("59"));
    // Down from 09 wraps to 16: the minutes are 00..29 and 45 becomes 29.
    m.select(DatePickerModel::Hour);
    m.step(false);
    EXPECT_EQ(m.hour, g("16"));
    EXPECT_EQ(m.minsArray.size(), 30);
    EXPECT_EQ(m.minute, g("29"));
    m.select(DatePickerModel::Minute);
    m.step(true);
    EXPECT_EQ(m.minute, g("00"));
    // A session ending "00:00" offers hours to 23 and its last hour's minutes to 59.
    QVSpDealDateModel night;
    night.timeArray = {{g("17:15"), g("00:00"), g("1")}};
    m.setTimeStr(g("23:10:00"));
    m.setSpDealTimeArray({night});
    EXPECT_EQ(m.hoursArray.last(), g("23"));
    EXPECT_EQ(m.minsArray.last(), g("59"));
    // An index outside the dates: no lists, stepping changes nothing.
    m.setSpDateIndex(3);
    EXPECT_TRUE(m.hoursArray.isEmpty());
    m.select(DatePickerModel::Hour);
    EXPECT_FALSE(m.step(true));
    EXPECT_EQ(m.hour, g("23"));
}
