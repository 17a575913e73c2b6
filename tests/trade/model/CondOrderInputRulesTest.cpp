// Price and quantity inputs of the condition-order form: ticks on both sides of every Hong Kong
// band edge, futures and option steps, lots per market, the tick-multiple tip, the reference
// price and profit-or-loss tips, the maximum-quantity queries and replies, the default fills and
// the amounts.
#include "core/common/TextNumber.h"
#include "data/session/UserModel.h"
#include "trade/model/condorder/CondOrderInputRules.h"

#include <gtest/gtest.h>

namespace condinput_test {

using Field = CondOrderInputRules::Field;

// Uses a lot of 500 and the typed-price menu index, with no order price, quantity or cost filled
// in. Tests that depend on one of these set it themselves.
CondOrderForm hk()
{
    CondOrderForm f;
    f.tradeType = 0;
    f.stockItem = QVStockItem(QStringLiteral("00700"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    f.lotSize = 500;
    f.entrPriMenu = QStringLiteral("3");
    return f;
}

QString step(const CondOrderForm& f, const char* price, bool up, Field field = Field::Price1)
{
    return CondOrderInputRules::stepPrice(f, field, QString::fromLatin1(price), up).value_or(QStringLiteral("<none>"));
}


TEST(CondOrderInputRules, HongKongTicksAcrossEveryBandEdge)
{
    // The built-in ladder: 0.001 to 0.25, 0.005 to 0.5, 0.01 to 10, 0.02 to 20, 0.05 to 100,
    // 0.1 to 200, 0.2 to 500, 0.5 to 1000, 1 to 2000, 2 to 5000, 5 beyond.
    struct Case {
        const char* price;
        const char* up;
        const char* down;
    };
    // On a band edge the two directions use different ticks: from 0.25 the next price up is 0.255,
    // by the upper band's 0.005, and the next one down is 0.249, by the lower band's 0.001. Each
    // edge is therefore tested from just below, on it and just above.
    const Case cases[] = {
        {"0.249", "0.25", "0.248"},  {"0.25", "0.255", "0.249"},  {"0.255", "0.26", "0.25"},
        {"0.495", "0.50", "0.49"},   {"0.50", "0.51", "0.495"},   {"0.51", "0.52", "0.50"},
        {"9.99", "10.00", "9.98"},   {"10.00", "10.02", "9.99"},  {"10.02", "10.04", "10.00"},
        {"19.98", "20.00", "19.96"}, {"20.00", "20.05", "19.98"}, {"20.05", "20.10", "20.00"},
        {"99.95", "100.00", "99.90"}, {"100.00", "100.10", "99.95"}, {"100.10", "100.20", "100.00"},
        {"199.90", "200.00", "199.80"}, {"200.00", "200.20", "199.90"}, {"200.20", "200.40", "200.00"},
        {"499.80", "500.00", "499.60"}, {"500.00", "500.50", "499.80"}, {"500.50", "501.00", "500.00"},
        {"999.50", "1,000.00", "999.00"}, {"1000.00", "1,001.00", "999.50"}, {"1001.00", "1,002.00", "1,000.00"},
        {"1999.00", "2,000.00", "1,998.00"}, {"2000.00", "2,002.00", "1,999.00"}, {"2002.00", "2,004.00", "2,000.00"},
        {"4998.00", "5,000.00", "4,996.00"}, {"5000.00", "5,005.00", "4,998.00"}, {"5005.00", "5,010.00", "5,000.00"},
    };
    const CondOrderForm f = hk();
    for (const Case& c : cases) {
        const QString up = step(f, c.price, true), down = step(f, c.price, false);
        // Both sides are compared as numbers after the thousands separators are removed, so this
        // test does not pin how many decimals the result shows.
        EXPECT_EQ(qv::textDoubleValue(QString(up).remove(u',')), qv::textDoubleValue(QString::fromLatin1(c.up).remove(u',')))
            << c.price << " up " << up.toStdString();
        EXPECT_EQ(qv::textDoubleValue(QString(down).remove(u',')), qv::textDoubleValue(QString::fromLatin1(c.down).remove(u',')))
            << c.price << " down " << down.toStdString();
    }
    CondOrderForm none = hk();
    none.stockItem = QVStockItem();
    EXPECT_FALSE(CondOrderInputRules::stepPrice(none, Field::Price1, QStringLiteral("10"), true)) << "no security, no step";
}

TEST(CondOrderInputRules, FuturesOptionsAndTrackedSecuritiesStepByTheirOwnTicks)
{
    CondOrderForm sp = hk();
    sp.tradeType = 3;
    sp.stockItem = QVStockItem(QStringLiteral("HSI2603"), QStringLiteral("恒指2603"), QStringLiteral("10010"));
    sp.priceStep = QStringLiteral("1");
    // Zero decimals make the result print as a whole number with a thousands separator, 20,001.
    sp.decInPrice = 0;
    EXPECT_EQ(step(sp, "20000", true), QStringLiteral("20,001"));
    EXPECT_EQ(step(sp, "20000", false), QStringLiteral("19,999"));
    EXPECT_EQ(step(sp, "1", false), QString()) << "not positive: empty";
    EXPECT_EQ(step(sp, "", false), QString());

    CondOrderForm option = hk();
    option.tradeType = 2;
    option.stockItem = QVStockItem(QStringLiteral("AAPL260320C200000"), QStringLiteral("苹果购"), QStringLiteral("20010"));
    // The text holds a lower tick, a limit and an upper tick: 0.01 below 3 and 0.05 from 3 on. At
    // exactly 3.00 a step up uses 0.05 and gives 3.05, while a step down uses 0.01 and gives 2.99.
    option.tickSize = QStringLiteral("0.01_3_0.05");
    EXPECT_EQ(step(option, "2.99", true), QStringLiteral("3.00"));
    EXPECT_EQ(step(option, "3.00", true), QStringLiteral("3.05"));
    EXPECT_EQ(step(option, "3.00", false), QStringLiteral("2.99"));
    // Typing keeps the decimals of the tick at the typed price.
    EXPECT_EQ(CondOrderInputRules::cutToTickDecimals(option, Field::Price1, QStringLiteral("2.995"), false), QStringLiteral("2.99"));
    // The cut drops digits instead of rounding, so 2.995 as an order price became 2.99. The
    // trigger field, and the order price of a Hong Kong stock, come back exactly as typed.
    EXPECT_EQ(CondOrderInputRules::cutToTickDecimals(option, Field::Trigger, QStringLiteral("2.995"), true), QStringLiteral("2.995"));
    EXPECT_EQ(CondOrderInputRules::cutToTickDecimals(hk(), Field::Price1, QStringLiteral("2.9951"), false), QStringLiteral("2.9951"));
    // With a take-profit/stop-loss order, the trigger no longer follows the option's own ticks:
    // 3.00 goes to 3.01, where the order price went to 3.05. Stepping the stop loss down from 0.01
    // reaches 0 and so gives an empty text.
    option.orderType = 2;
    EXPECT_EQ(step(option, "3.00", true, Field::Trigger), QStringLiteral("3.01")) << "take-profit triggers step by 0.01";
    EXPECT_EQ(step(option, "0.01", false, Field::Loss), QString());

    // Two securities are in play for type 5, and the field decides whose tick applies. The trigger
    // moves 0.0001 from 0.9999 to 1.0000 as for the US stock, and the order price moves 0.02 from
    // 10.00 as for the Hong Kong stock.
    CondOrderForm ass = hk();
    ass.orderType = 5;
    ass.assCondStockItem = QVStockItem(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000"));
    EXPECT_EQ(step(ass, "0.9999", true, Field::Trigger), QStringLiteral("1.0000")) << "the tracked US security's tick";
    EXPECT_EQ(step(ass, "10.00", true, Field::Price1), QStringLiteral("10.020")) << "the order price keeps the form's";
}

TEST(CondOrderInputRules, QuantitiesStepByTheLot)
{
    struct Case {
        int tradeType;
        const char* text;
        bool up;
        const char* result; // "<none>": unchanged
    };
    // The form's lot of 500 is used for trade types 0 and 3, so 3 futures contracts step to 503.
    // Type 2 steps by 1 and type 1 by 100 whatever the lot says. An empty text counts as 0. A step
    // that would end below zero is refused, 300 down for example, but landing on 0 is allowed. A
    // negative text is left alone even when stepping up.
    const Case cases[] = {
        {0, "", true, "500"},       {0, "500", false, "0"},     {0, "300", false, "<none>"},
        {0, "1,200", false, "700"}, {0, "-500", true, "<none>"}, {0, "0", false, "<none>"},
        {2, "7", true, "8"},        {2, "1", false, "0"},       {1, "250", true, "350"},
        {1, "99", false, "<none>"}, {3, "3", true, "503"},
    };
    for (const Case& c : cases) {
        CondOrderForm f = hk();
        f.tradeType = c.tradeType;
        const auto got = CondOrderInputRules::stepQuantity(f, QString::fromLatin1(c.text), c.up);
        EXPECT_EQ(got.value_or(QStringLiteral("<none>")), QString::fromLatin1(c.result)) << c.tradeType << " " << c.text;
    }
}

TEST(CondOrderInputRules, TickMultipleTip)
{
    CondOrderForm f = hk();
    f.tradeType = 3;
    // 1.23 is 24.6 steps of 0.05 and gets the tip, while 1.25 is exactly 25 steps and does not.
    // 1.15 is 23 steps, but neither number has an exact binary form, so a plain floating-point
    // remainder could report a false mismatch.
    f.priceStep = QStringLiteral("0.05");
    EXPECT_EQ(CondOrderInputRules::putInPriceCheckoutSpread(f, QStringLiteral("1.23")),
              QStringLiteral("该股最小变动单位是0.05，请修改委托价格至0.05的整数倍"));
    EXPECT_FALSE(CondOrderInputRules::putInPriceCheckoutSpread(f, QStringLiteral("1.25")));
    EXPECT_FALSE(CondOrderInputRules::putInPriceCheckoutSpread(f, QStringLiteral("1.15"))) << "exact, not single precision";
    EXPECT_FALSE(CondOrderInputRules::putInPriceCheckoutSpread(f, QString()));
    f.priceStep = QStringLiteral("0");
    EXPECT_FALSE(CondOrderInputRules::putInPriceCheckoutSpread(f, QStringLiteral("1.23"))) << "no usable step";
    // For a stock the tick comes from the band of the typed price: 10.01 is off the 0.02 tick
    // above 10, while 9.99 fits the 0.01 tick below it. The thousands separator must be understood
    // too, since 1,000.50 is off the 1.00 tick that applies above 1000.
    CondOrderForm stock = hk();
    EXPECT_TRUE(CondOrderInputRules::putInPriceCheckoutSpread(stock, QStringLiteral("10.01")));
    EXPECT_FALSE(CondOrderInputRules::putInPriceCheckoutSpread(stock, QStringLiteral("9.99")));
    EXPECT_FALSE(CondOrderInputRules::putInPriceCheckoutSpread(stock, QStringLiteral("1,001.00")));
    EXPECT_TRUE(CondOrderInputRules::putInPriceCheckoutSpread(stock, QStringLiteral("1,000.50")));
    CondOrderForm option = hk();
    option.tradeType = 2;
    option.stockItem = QVStockItem(QStringLiteral("AAPL260320C200000"), QStringLiteral("苹果购"), QStringLiteral("20010"));
    // 3.02 would be a multiple of the lower tick 0.01, but at 3 and above the tick is 0.05. The
    // tip names that tick and speaks of a contract instead of a stock.
    option.tickSize = QStringLiteral("0.01_3_0.05");
    EXPECT_EQ(CondOrderInputRules::putInPriceCheckoutSpread(option, QStringLiteral("3.02")),
              QStringLiteral("该合约最小变动单位是0.05，请修改委托价格至0.05的整数倍"));
}

TEST(CondOrderInputRules, ReferencePriceTips)
{
    // The mode column is palceOrderType, where 1 is a modification. The cost, track and holding
    // texts are the inputs from which the reference price is chosen.
    struct Case {
        const char* what;
        qint64 type;
        qint64 mode;
        const char* menu;
        const char* cost;
        const char* track;
        const char* holding;
        const char* cond1Type;
        const char* tip;
    };
    // With a distance of 5 and a last price of 100, the tip is the base price minus 5 for a
    // trailing stop and plus 5 for a rebound buy or a short holding. For a new order the base is
    // the larger of cost and last price when trailing, 110 - 5 = 105, and the smaller when
    // rebounding, 90 + 5 = 95. A modification uses the tracked price in place of the last: the
    // larger of 120 and 130 gives 125, the smaller of 80 and 130 gives 85.
    const Case cases[] = {
        {"trailing percent", 3, 0, "0", "", "", "100", "3", "参考止损价:95.000"},
        {"rebound percent", 4, 0, "0", "", "", "0", "4", "参考触发价:105.000"},
        {"trailing spread above the cost", 3, 0, "1", "110", "", "100", "3", "参考止损价:105.000"},
        {"rebound takes the lower of cost and last", 4, 0, "1", "90", "", "0", "4", "参考触发价:95.000"},
        {"short holding adds", 3, 0, "1", "", "", "-100", "4", "参考止损价:105.000"},
        {"modify: tracked high", 3, 1, "1", "", "120", "100", "3", "参考止损价:115.000"},
        {"modify: larger of high and cost", 3, 1, "1", "130", "120", "100", "3", "参考止损价:125.000"},
        {"modify: smaller for a low", 4, 1, "1", "130", "80", "0", "4", "参考触发价:85.000"},
    };
    for (const Case& c : cases) {
        CondOrderForm f = hk();
        f.orderType = c.type;
        f.palceOrderType = c.mode;
        f.priCondMenu = QString::fromLatin1(c.menu);
        f.proPriText = QStringLiteral("5");
        f.lastPrice = QStringLiteral("100");
        f.costPriText = QString::fromLatin1(c.cost);
        f.trackTxt = QString::fromLatin1(c.track);
        f.currentAmount = QString::fromLatin1(c.holding);
        // A record with its leg type is attached in every case, for new orders as well, so the
        // mode is what separates the two groups.
        CondOrder rec;
        rec.set_cond1type(c.cond1Type);
        f.condOrderModel = rec;
        EXPECT_EQ(CondOrderInputRules::popPriceResult(f, Field::Trigger), QString::fromUtf8(c.tip)) << c.what;
    }
    // Off the tick, the tip names the first tick price that triggers: up for a rise (rebound buy,
    // a short holding's stop), down for a fall, on the Hong Kong spread table and on a
    // one-point futures contract alike.
    struct OffTick {
        const char* what;
        bool futures;
        qint64 type;
        const char* holding;
        const char* last;
        const char* trigger;
        const char* tip;
    };
    // 370 plus 0.3 percent is 371.11, which moves up to 371.200 on the 0.2 tick; minus 0.3 percent
    // is 368.89, which moves down to 368.800. For the contract, 6116 plus 0.05 percent is 6119.058
    // and becomes 6,120, while 6000 gives exactly 6,003 and must not be pushed one tick further.
    const OffTick offTick[] = {
        {"HK rebound 371.11", false, 4, "0", "370", "0.3", "参考触发价:371.200"},
        {"HK trailing 368.89", false, 3, "100", "370", "0.3", "参考止损价:368.800"},
        {"HK short stop 371.11", false, 3, "-100", "370", "0.3", "参考止损价:371.200"},
        {"futures rebound 6119.058", true, 4, "0", "6116", "0.05", "参考触发价:6,120"},
        {"futures trailing 6112.942", true, 3, "1", "6116", "0.05", "参考止损价:6,112"},
        {"futures rebound on the tick", true, 4, "0", "6000", "0.05", "参考触发价:6,003"},
    };
    for (const OffTick& c : offTick) {
        CondOrderForm f = hk();
        if (c.futures) {
            f.tradeType = 3;
            f.stockItem = QVStockItem(QStringLiteral("HHImain"), QStringLiteral("国企指数主连"), QStringLiteral("10010"));
            f.priceStep = QStringLiteral("1");
            f.decInPrice = 0;
        }
        f.orderType = c.type;
        f.priCondMenu = QStringLiteral("0");
        f.proPriText = QString::fromLatin1(c.trigger);
        f.lastPrice = QString::fromLatin1(c.last);
        f.currentAmount = QString::fromLatin1(c.holding);
        EXPECT_EQ(CondOrderInputRules::popPriceResult(f, Field::Trigger), QString::fromUtf8(c.tip)) << c.what;
    }
    // The remaining checks cover when there is nothing to show: no distance, a distance of 100
    // percent, which brings the reference down to 0, the stop-loss field, and a condition type
    // that does not trail.
    CondOrderForm f = hk();
    f.orderType = 3;
    f.lastPrice = QStringLiteral("100");
    EXPECT_FALSE(CondOrderInputRules::popPriceResult(f, Field::Trigger)) << "empty trigger";
    f.proPriText = QStringLiteral("100");
    EXPECT_FALSE(CondOrderInputRules::popPriceResult(f, Field::Trigger)) << "a reference of 0 closes the tip";
    f.proPriText = QStringLiteral("5");
    EXPECT_FALSE(CondOrderInputRules::popPriceResult(f, Field::Loss));
    f.orderType = 0;
    EXPECT_FALSE(CondOrderInputRules::popPriceResult(f, Field::Trigger));
}

TEST(CondOrderInputRules, ProfitOrLossTips)
{
    // The trigger column is written straight into proPriCond or lossPriCond.
    // stopProfitLossTriggers is not called here, so the table tests the tip apart from the
    // calculation of the trigger.
    struct Case {
        const char* what;
        int tradeType;
        Field field;
        const char* mode;
        const char* value;
        double trigger;
        const char* tip; // "" closes
    };
    // Cost is 10, last price 11 and quantity 1,000. The percentage is measured from the last price
    // and the profit from the cost: a trigger of 12 is 1/11 = 9.09% above the last and earns (12 -
    // 10) x 1000 = 2000. A stop at 9 shows 18.18% and 1000 without minus signs, as the words carry
    // the direction. Percentage and spread kinds show the trigger price instead, with three
    // decimals for Hong Kong and two for A-shares.
    const Case cases[] = {
        {"take-profit at price", 0, Field::Trigger, "0", "12", 12, "高于当前价9.09%,预计  盈利2000.00HKD"},
        {"stop-loss at price", 0, Field::Loss, "0", "9", 9, "低于当前价18.18%,预计  亏损1000.00HKD"},
        {"percent shows the trigger", 0, Field::Trigger, "1", "20", 12, "触发价12.000,预计 盈利2000.00HKD"},
        {"A-share in CNH", 1, Field::Trigger, "2", "2", 12, "触发价12.00,预计 盈利2000.00CNH"},
        {"US in USD", 2, Field::Loss, "0", "9", 9, "低于当前价18.18%,预计  亏损1000.00USD"},
        {"price 0 closes", 0, Field::Trigger, "0", "0", 0, ""},
        {"empty closes", 0, Field::Loss, "1", "", 9, ""},
        // Without a cost a percentage or a difference gives no trigger price: no tip.
        {"percent without a trigger closes", 0, Field::Trigger, "1", "1", 0, ""},
        {"difference without a trigger closes", 0, Field::Loss, "2", "5", 0, ""},
    };
    for (const Case& c : cases) {
        CondOrderForm f = hk();
        f.tradeType = c.tradeType;
        f.orderType = 2;
        f.costPriText = QStringLiteral("10");
        f.lastPrice = QStringLiteral("11");
        f.entrNumText = QStringLiteral("1,000");
        (c.field == Field::Trigger ? f.proPriText : f.lossPriText) = QString::fromLatin1(c.value);
        (c.field == Field::Trigger ? f.proCondMenu : f.lossCondMenu) = QString::fromLatin1(c.mode);
        (c.field == Field::Trigger ? f.proPriCond : f.lossPriCond) = c.trigger;
        const auto tip = CondOrderInputRules::stopProLossAddMinAction(f, c.field);
        // No value and an empty text are treated alike here; both count as a closed tip.
        EXPECT_EQ(tip.value_or(QString()), QString::fromUtf8(c.tip)) << c.what;
    }
    // US pre-market and after-hours prices, futures contract size.
    CondOrderForm us = hk();
    us.tradeType = 2;
    us.stockItem = QVStockItem(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000"));
    us.orderType = 2;
    us.costPriText = QStringLiteral("10");
    us.lastPrice = QStringLiteral("11");
    us.entrNumText = QStringLiteral("10");
    us.proPriText = QStringLiteral("12");
    us.proPriCond = 12;
    // Ten shares from 10 to 12 earn 20.00. Session -1 words the last price as pre-market and 2 as
    // after-hours, but only when the final argument is true; with false the same session is worded
    // as the current price.
    EXPECT_EQ(CondOrderInputRules::stopProLossAddMinAction(us, Field::Trigger, -1, true),
              QStringLiteral("高于盘前价9.09%,预计  盈利20.00USD"));
    EXPECT_EQ(CondOrderInputRules::stopProLossAddMinAction(us, Field::Trigger, 2, true),
              QStringLiteral("高于盘后价9.09%,预计  盈利20.00USD"));
    EXPECT_EQ(CondOrderInputRules::stopProLossAddMinAction(us, Field::Trigger, -1, false),
              QStringLiteral("高于当前价9.09%,预计  盈利20.00USD"));
    // A US futures contract trades through the New York evening with no extended session: its
    // last is the current price whatever the stock session.
    CondOrderForm gold = us;
    gold.tradeType = 3;
    gold.stockItem = QVStockItem(QStringLiteral("GCmain"), QStringLiteral("黄金期货主连"), QStringLiteral("21012"));
    // The contract size multiplies the profit: one contract from 10 to 12 at size 100 earns
    // 200.00, not 2.00.
    gold.contractSize = QStringLiteral("100");
    gold.entrNumText = QStringLiteral("1");
    for (qint64 session : {qint64(-1), qint64(2)})
        EXPECT_EQ(CondOrderInputRules::stopProLossAddMinAction(gold, Field::Trigger, session, true),
                  QStringLiteral("高于当前价9.09%,预计  盈利200.00USD"))
            << session;
    // A US option's contracts count 100 shares each: 1 contract from 9.50 to 14.56 is 506.00.
    CondOrderForm option = us;
    QVStockItem call = QVStockItem::itemWithCode(QStringLiteral("AAPL270115C185000"), QStringLiteral("AAPL 270115 185.00C"),
                                                 QStringLiteral("20010"));
    call.setMarketType(2);
    call.setStockType(800);
    option.stockItem = call;
    // Here the multiplier is given explicitly. The percentage is again taken from the last price:
    // (14.56 - 9.75) / 9.75 = 49.33%.
    option.contractValue = 100;
    option.costPriText = QStringLiteral("9.5");
    option.lastPrice = QStringLiteral("9.75");
    option.entrNumText = QStringLiteral("1");
    option.proPriText = QStringLiteral("14.56");
    option.proPriCond = 14.56;
    EXPECT_EQ(CondOrderInputRules::stopProLossAddMinAction(option, Field::Trigger),
              QStringLiteral("高于当前价49.33%,预计  盈利506.00USD"));
    // Handed over by its data type alone (a position's row), before its quote gave the multiplier.
    option.stockItem = QVStockItem::itemWithCode(QStringLiteral("AAPL270115C185000"), QStringLiteral("AAPL 270115 185.00C"),
                                                 QStringLiteral("20003"));
    // With no multiplier and no market or stock type set on the item, the result must still be
    // 506.00. Treating the 0 as a real factor would show a profit of 0.
    option.contractValue = 0;
    EXPECT_EQ(CondOrderInputRules::stopProLossAddMinAction(option, Field::Trigger),
              QStringLiteral("高于当前价49.33%,预计  盈利506.00USD"));
    // The last price is the divisor of the percentage, so 0 closes the tip.
    us.lastPrice = QStringLiteral("0");
    EXPECT_FALSE(CondOrderInputRules::stopProLossAddMinAction(us, Field::Trigger)) << "no last price";
    CondOrderForm sp = hk();
    sp.tradeType = 3;
    sp.orderType = 2;
    sp.contractSize = QStringLiteral("50");
    sp.isHKFuturesDeal = true;
    sp.costPriText = QStringLiteral("20000");
    sp.lastPrice = QStringLiteral("20100");
    sp.entrNumText = QStringLiteral("2");
    // 200 is a spread, not a price, and the matching trigger is 20000 + 200 = 20200. Two contracts
    // of size 50 earn 200 x 2 x 50 = 20000. In this wording the trigger is printed without a
    // thousands separator.
    sp.proPriText = QStringLiteral("200");
    sp.proCondMenu = QStringLiteral("2");
    sp.proPriCond = 20200;
    sp.decInPrice = 0;
    EXPECT_EQ(CondOrderInputRules::stopProLossAddMinAction(sp, Field::Trigger), QStringLiteral("触发价20200,预计 盈利20000.00HKD"));
}

TEST(CondOrderInputRules, SearchListKeys)
{
    // -1 means that no row is highlighted. Moving up from row 0 leaves the list and gives -1,
    // moving down stops at the last row, and an empty list stays at -1 so that no row is indexed.
    const std::tuple<int, bool, int, int> moves[] = {
        {-1, true, 3, -1}, {0, true, 3, -1}, {2, true, 3, 1}, {-1, false, 3, 0},
        {0, false, 3, 1},  {2, false, 3, 2}, {-1, false, 0, -1}};
    for (const auto& [row, up, count, next] : moves)
        EXPECT_EQ(CondOrderInputRules::moveSearchRow(row, up, count), next) << row << " " << up << " " << count;
    EXPECT_EQ(CondOrderInputRules::returnSearchRow(-1, 3), 0) << "Return takes the first result when none is highlighted";
    EXPECT_EQ(CondOrderInputRules::returnSearchRow(2, 3), 2);
    EXPECT_EQ(CondOrderInputRules::returnSearchRow(-1, 0), -1);
}

TEST(CondOrderInputRules, MaximumQuantityQueries)
{
    using Q = CondOrderInputRules::MaxQuery;
    // The mode column is palceOrderType, and sentPrice is the price expected in the query.
    // FillOnly and Nothing are the outcomes without a maximum-quantity request.
    struct Case {
        const char* what;
        int tradeType;
        qint64 type;
        bool buy;
        bool margin;
        const char* price;
        const char* priceMenu;
        qint64 mode;
        Q::Kind kind;
        const char* sentPrice;
    };
    // The condition type can overrule the side: a take-profit order asks for the sell maximum
    // although isBuy is true, and type 6 asks for long/short without margin. Margin leads to the
    // long/short query for Hong Kong only, since the A-share case stays a plain buy. A market
    // order has no price to ask with, so it goes straight to the fill.
    const Case cases[] = {
        {"HK buy at a typed price", 0, 0, true, false, "10.00", "3", 0, Q::Buy, "10.00"},
        {"HK buy at market: nothing, fill", 0, 0, true, false, "10.00", "4", 0, Q::FillOnly, ""},
        {"HK buy at 0, modify: nothing", 0, 0, true, false, "0", "3", 1, Q::Nothing, "0"},
        {"HK sell", 0, 0, false, false, "10.00", "3", 0, Q::Sell, "10.00"},
        {"HK margin: long/short", 0, 0, true, true, "10.00", "3", 0, Q::ShortSelling, "10.00"},
        {"A-share margin is no short selling", 1, 0, true, true, "10.00", "2", 0, Q::Buy, "10.00"},
        {"take-profit asks the sell maximum", 0, 2, true, false, "10.00", "3", 0, Q::Sell, "10.00"},
        {"grid asks long/short", 0, 6, true, false, "10.00", "3", 0, Q::ShortSelling, "10.00"},
        {"futures", 3, 0, true, false, "20000", "3", 0, Q::Futures, ""},
    };
    for (const Case& c : cases) {
        CondOrderForm f = hk();
        f.tradeType = c.tradeType;
        f.orderType = c.type;
        f.isBuy = c.buy;
        f.isMargin = c.margin;
        f.entrPri1Text = QString::fromLatin1(c.price);
        f.entrPriMenu = f.entrPri1Menu = QString::fromLatin1(c.priceMenu);
        f.palceOrderType = c.mode;
        const Q q = CondOrderInputRules::reqBuySellAmount(f, true);
        EXPECT_EQ(q.kind, c.kind) << c.what;
        // The empty price in the futures row is only a placeholder, so it is not compared.
        if (c.kind != Q::Futures) {
            EXPECT_EQ(q.price, QString::fromLatin1(c.sentPrice)) << c.what;
        }
    }
    CondOrderForm f = hk();
    // The second argument stands for an unlocked account. Without it no maximum is asked for, yet
    // the default quantity is still filled in.
    EXPECT_EQ(CondOrderInputRules::reqBuySellAmount(f, false).kind, Q::FillOnly) << "locked account";
    const Q hkq = CondOrderInputRules::reqBuySellAmount(f, true);
    EXPECT_EQ(hkq.entrustType, QStringLiteral("2"));
    EXPECT_EQ(hkq.marketCode, 0);
    // Futures time condition: the stored order's id.
    f.tradeType = 3;
    f.orderType = 1;
    CondOrder rec;
    rec.set_id("C-9");
    f.condOrderModel = rec;
    EXPECT_EQ(CondOrderInputRules::reqBuySellAmount(f, true).entrustId, QStringLiteral("C-9"));
}

TEST(CondOrderInputRules, RepliesSetTheMaxima)
{
    CondOrderForm f = hk();
    // Every available amount has a different value, so each expected number in the table points to
    // one field of the reply.
    MaxAvailableAssetVo vo;
    vo.set_longopenavailable("5000");
    vo.set_longcloseavailable("800");
    vo.set_shortopenavailable("300");
    vo.set_shortcloseavailable("200");
    vo.set_cashavailabletoopen("1500");
    vo.set_cashavailableamount("10000.00");
    // With no position, buying is limited by cash, 1500, and by longopenavailable, 5000, and
    // selling opens a short of up to 300. With a short of -200, both buy numbers come from
    // shortcloseavailable, 200. With a long of 800, selling is limited to longcloseavailable, 800.
    // The last column is stockShortType: 2 when a sell opens a short, 1 when a buy closes one, 0
    // for a long position.
    const std::tuple<const char*, const char*, const char*, const char*, int> cases[] = {
        {"0", "1500", "5000", "300", 2}, {"-200", "200", "200", "300", 1}, {"800", "1500", "5000", "800", 0}};
    for (const auto& [position, buy, maxBuy, maxSell, state] : cases) {
        // The same form and reply object are used for all rows, so each call has to overwrite what
        // the previous position left behind.
        vo.set_position(position);
        EXPECT_TRUE(CondOrderInputRules::shortDealAmountCallBack(f, &vo));
        EXPECT_EQ(f.buyNum, QString::fromLatin1(buy)) << position;
        EXPECT_EQ(f.maxBuyNum, QString::fromLatin1(maxBuy)) << position;
        EXPECT_EQ(f.maxSellNum, QString::fromLatin1(maxSell)) << position;
        EXPECT_EQ(f.stockShortType, state) << position;
    }
    EXPECT_EQ(f.cashAvailableAmount, QStringLiteral("10000.00"));
    // Forgetting clears the quantities and drops the stored reply, and the currency reads HKD
    // afterwards. The later replies on this form therefore start without old maxima.
    CondOrderInputRules::forgetMaxima(f);
    EXPECT_TRUE(f.buyNum.isEmpty() && !f.maxAvailableAssetVo);
    EXPECT_EQ(f.ccy, QStringLiteral("HKD"));
    MarginBuyAmountVo margin;
    margin.set_enablecashbuyamount(100);
    margin.set_maxbuyamount(400);
    margin.set_maxsellamount(50);
    EXPECT_TRUE(CondOrderInputRules::marginCanBuy(f, margin));
    // The cash amount lands in buyNum and the margin amount in maxBuyNum. Joining the three texts
    // checks all of them in one comparison.
    EXPECT_EQ(f.buyNum + u'/' + f.maxBuyNum + u'/' + f.maxSellNum, QStringLiteral("100/400/50"));
    f.palceOrderType = 1;
    EXPECT_FALSE(CondOrderInputRules::queryCanBuy(f, QStringLiteral("7"))) << "a modification keeps its quantity";
    SpTradeQueryBuySellAmountResponse sp;
    // The signed position is kept as text, and its negative sign sets stockShortType to 1, as in
    // the stock reply. The reply's currency replaces the HKD left by forgetMaxima.
    sp.set_positionamount(-3);
    sp.set_initialmargincyc("12500.5");
    sp.set_ccy("USD");
    CondOrderInputRules::spBuyOrSellAmountCallBack(f, sp);
    EXPECT_EQ(f.currentAmount, QStringLiteral("-3"));
    EXPECT_EQ(f.stockShortType, 1);
    EXPECT_EQ(f.ccy, QStringLiteral("USD"));
}

TEST(CondOrderInputRules, DefaultQuantityStyles)
{
    struct Case {
        const char* what;
        int tradeType;
        qint64 lot;
        const char* maximum;
        int row;
        const char* maxBuy;
        const char* result; // "<none>"
    };
    const QStringList styles = {"1手", "全仓", "1/2仓", "1/3仓", "1/4仓", "700股", "1/3仓"};
    // The share of the maximum is cut to whole lots: half of 1200 is 600 and gives 500. If nothing
    // is left, one lot is used, so a third of 1200, 400, also gives 500, as does a maximum of 0. A
    // fixed 700 shares are first limited by maxBuyNum and then cut the same way. The quarter of
    // 1000 is 250 and gives 200 at lot 100, while the A-share full position keeps its 250.
    const Case cases[] = {
        {"one lot", 0, 500, "1200", 0, "2000", "500"},
        {"all, whole lots", 0, 500, "1200", 1, "2000", "1,000"},
        {"half", 0, 500, "1200", 2, "2000", "500"},
        {"a third below a lot gives a lot", 0, 500, "1200", 3, "2000", "500"},
        {"nothing to buy: one lot", 0, 500, "0", 1, "2000", "500"},
        {"A-share all keeps odd shares", 1, 100, "250", 1, "2000", "250"},
        {"quarter", 0, 100, "1000", 4, "2000", "200"},
        {"700 shares at lot 500", 0, 500, "5000", 5, "2000", "500"},
        {"700 shares capped at 300, back to a lot", 0, 500, "5000", 5, "300", "500"},
        {"row past the list", 0, 500, "5000", 9, "2000", "<none>"},
    };
    for (const Case& c : cases) {
        CondOrderForm f = hk();
        f.tradeType = c.tradeType;
        f.lotSize = c.lot;
        f.maxBuyNum = QString::fromLatin1(c.maxBuy);
        const auto got = CondOrderInputRules::fillTradeNumberStyle(f, QString::fromLatin1(c.maximum), c.row, styles);
        EXPECT_EQ(got.value_or(QStringLiteral("<none>")), QString::fromUtf8(c.result)) << c.what;
    }
    CondOrderForm f = hk();
    // isFillData works once: the first fill is skipped and clears the flag, so the next one goes
    // through. hasEditNumTxt, in contrast, is cleared by the test itself before the lot check.
    f.isFillData = true;
    EXPECT_FALSE(CondOrderInputRules::fillTradeNumberStyle(f, QStringLiteral("1200"), 1, styles));
    EXPECT_FALSE(f.isFillData) << "the copied quantity survives one fill";
    EXPECT_TRUE(CondOrderInputRules::fillTradeNumberStyle(f, QStringLiteral("1200"), 1, styles));
    f.hasEditNumTxt = true;
    EXPECT_FALSE(CondOrderInputRules::fillTradeNumberStyle(f, QStringLiteral("1200"), 1, styles));
    f.hasEditNumTxt = false;
    // A lot of 0 gives no quantity, as there is nothing to cut the amount to.
    f.lotSize = 0;
    EXPECT_FALSE(CondOrderInputRules::fillTradeNumberStyle(f, QStringLiteral("1200"), 1, styles));
    // The base: sell maximum for take-profit/stop-loss and sells, cash buy quantity for buys.
    f.buyNum = QStringLiteral("900");
    f.maxSellNum = QString();
    EXPECT_EQ(CondOrderInputRules::fillBase(f), QStringLiteral("900"));
    // The buy quantity of 900 is still set, but a take-profit order reads the sell maximum, and an
    // empty one counts as "0".
    f.orderType = 2;
    EXPECT_EQ(CondOrderInputRules::fillBase(f), QStringLiteral("0"));
}

TEST(CondOrderInputRules, OrderAmountAndMargin)
{
    CondOrderForm f = hk();
    f.entrPri1Text = QStringLiteral("320.2");
    f.entrNumText = QStringLiteral("1,500");
    EXPECT_EQ(CondOrderInputRules::orderAmountCalculate(f), QStringLiteral("480,300.00"));
    f.entrPriMenu = QStringLiteral("4");
    EXPECT_EQ(CondOrderInputRules::orderAmountCalculate(f), QString()) << "market order: the label stays";
    // The market price menu is still selected. A take-profit order then falls back on the cost,
    // 300 x 1,500 = 450,000.00, where the other condition type gave an empty text.
    f.orderType = 2;
    f.costPriText = QStringLiteral("300");
    EXPECT_EQ(CondOrderInputRules::orderAmountCalculate(f), QStringLiteral("450,000.00"));
    CondOrderForm option = hk();
    option.tradeType = 2;
    option.stockItem = QVStockItem(QStringLiteral("AAPL260320C200000"), QStringLiteral("苹果购"), QStringLiteral("20010"));
    option.entrPriMenu = QStringLiteral("1");
    option.entrPri1Text = QStringLiteral("3.05");
    option.entrNumText = QStringLiteral("2");
    // The option's amount includes the contract multiplier: 3.05 x 2 x 100 = 610.00.
    option.contractValue = 100;
    EXPECT_EQ(CondOrderInputRules::orderAmountCalculate(option), QStringLiteral("610.00"));
    CondOrderForm sp = hk();
    sp.tradeType = 3;
    // For futures the amount is the initial margin times the number of contracts, followed by the
    // currency: 12500.5 x 3 = 37,501.50. An empty quantity gives "0HKD" from initialMarginResult,
    // while a quantity of "0" shows the margin of one contract through orderAmountCalculate.
    sp.initialMargin = QStringLiteral("12500.5");
    EXPECT_EQ(CondOrderInputRules::initialMarginResult(sp), QStringLiteral("0HKD"));
    sp.entrNumText = QStringLiteral("0");
    EXPECT_EQ(CondOrderInputRules::orderAmountCalculate(sp), QStringLiteral("12,500.50HKD"));
    sp.entrNumText = QStringLiteral("3");
    sp.ccy = QStringLiteral("USD");
    EXPECT_EQ(CondOrderInputRules::orderAmountCalculate(sp), QStringLiteral("37,501.50USD"));
}

} // namespace condinput_test

namespace condinput_test {

TEST(CondOrderInputRules, TakeProfitAndStopLossTriggerPricesByKind)
{
    struct Case {
        const char* proKind;
        const char* pro;
        const char* lossKind;
        const char* loss;
        double proCond;
        double lossCond;
    };
    // Take-profit distances are added to the cost and stop-loss distances subtracted: 10 percent
    // of 10 gives 11, 5 percent gives 9.5, and spreads of 1.5 and 0.25 give 11.5 and 9.75.
    // Separators are accepted in both fields, so a spread of 1,000 gives 1010.
    const Case cases[] = {
        {"0", "12", "0", "9", 12, 9},          // prices as typed
        {"1", "10", "1", "5", 11, 9.5},        // percentages of the cost 10
        {"2", "1.5", "2", "0.25", 11.5, 9.75}, // spreads from the cost
        {"1", "", "0", "", 0, 0},              // empty fields give no trigger
        {"2", "1,000", "0", "1,000.5", 1010, 1000.5},
    };
    for (const Case& c : cases) {
        CondOrderForm f = hk();
        f.orderType = 2;
        f.costPriText = QStringLiteral("10");
        f.proCondMenu = QString::fromLatin1(c.proKind);
        f.lossCondMenu = QString::fromLatin1(c.lossKind);
        f.proPriText = QString::fromLatin1(c.pro);
        f.lossPriText = QString::fromLatin1(c.loss);
        // Both results start at 99, so the row with empty fields passes only if the method writes
        // 0 over an old trigger. That 0 matters to stopProLossAddMinAction, which closes its tip
        // when a percentage or spread has no trigger.
        f.proPriCond = f.lossPriCond = 99;
        CondOrderInputRules::stopProfitLossTriggers(f);
        EXPECT_DOUBLE_EQ(f.proPriCond, c.proCond) << c.pro;
        EXPECT_DOUBLE_EQ(f.lossPriCond, c.lossCond) << c.loss;
    }
}

TEST(CondOrderInputRules, AUsOptionCostIsCutToItsTickToo)
{
    CondOrderForm option = hk();
    option.tradeType = 2;
    option.stockItem = QVStockItem(QStringLiteral("AAPL260320C200000"), QStringLiteral("苹果购"), QStringLiteral("20010"));
    option.stockItem.setMarketType(2);
    option.stockItem.setStockType(800);
    option.tickSize = QStringLiteral("0.01_3_0.05");
    // The cost is handled like the order price, not like the trigger, which kept its third decimal
    // in the earlier test. 2.995 lies below the limit of 3, so the two decimals of the 0.01 tick
    // apply and the last digit is dropped.
    EXPECT_EQ(CondOrderInputRules::cutToTickDecimals(option, Field::Cost, QStringLiteral("2.995"), false), QStringLiteral("2.99"));
}

} // namespace condinput_test
