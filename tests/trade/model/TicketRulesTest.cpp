// The order ticket's rules without widgets: the repeat guard, the lot and input checks, the
// codes and session of the order message, quantity stepping, the trading-phase default, the tick
// and auction-band warnings, the search history and the input field's filter.
#include "data/session/UserModel.h"
#include "proto/stock_order.pb.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/model/ticket/QVOrderInputFilter.h"
#include "trade/model/ticket/QVTicketOrder.h"
#include "trade/model/ticket/QVTicketRules.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using qv::TicketRules;

// Runs the checks an order passes on its way out, from the guard against repeated clicks through
// the lot, input, quantity and price rules to the finished request. The checks return an optional
// refusal or a message, where an empty result lets the order go on, and the input filter keeps the
// typed text in a form they can read. Prices and quantities travel as text, so separators and the
// difference between "0" and unknown matter throughout. Clock and time are passed in; the margin
// status is the one piece of shared state, and its test resets it.
TEST(TicketClickGuard, IgnoresClicksWithinHalfASecondOfTheLastClickAcceptedOrNot)
{
    // The guard reads this variable through the lambda, so the test moves time by hand and does
    // not sleep.
    qint64 now = 10000;
    qv::TicketClickGuard guard([&] { return now; });
    // Setting up the guard counts as a click at 10000. At 10300 only 300 ms have passed, and the
    // refused click itself becomes the new starting point.
    now += 300;
    EXPECT_FALSE(guard.accept()) << "a click right after the set-up is refused";
    // Now 10900, which is 600 ms after the refused click at 10300.
    now += 600;
    EXPECT_TRUE(guard.accept());
    now += 400;
    EXPECT_FALSE(guard.accept());
    now += 600; // 0.6 s after the ignored click
    EXPECT_TRUE(guard.accept());
    // Now 12400, exactly 500 ms after the click accepted at 11900; the gap has to be longer than
    // half a second, not equal to it.
    now += 500;
    EXPECT_FALSE(guard.accept()) << "exactly 0.5 s is still a repeat";
}

TEST(TicketRules, LotTable)
{
    // An odd-lot order has to stay below one lot, so 99 of 100 passes and 100 is refused. The
    // other types need a multiple of the lot: 150 fails and 1,500 passes. A lot of 0 means it is
    // not known yet, and the check is skipped.
    struct Case {
        int type;
        qint64 lot;
        const char* quantity;
        bool refused;
        // Tells whether the refusal sends the user back to the quantity field; the odd-lot refusal
        // does not.
        bool focusQuantity;
    } cases[] = {
        {TicketRules::kOddLot, 100, "100", true, false},  {TicketRules::kOddLot, 100, "99", false, false},
        {TicketRules::kLimit, 100, "150", true, true},    {TicketRules::kLimit, 100, "1,500", false, false},
        {TicketRules::kLimit, 0, "151", false, false},    {TicketRules::kEnhancedLimit, 500, "1000", false, false},
    };
    for (const Case& c : cases) {
        const auto r = TicketRules::lotCheck(c.type, c.lot, QString::fromUtf8(c.quantity));
        EXPECT_EQ(r.has_value(), c.refused) << c.quantity;
        if (r) {
            EXPECT_EQ(r->headline, QStringLiteral("交易操作失败!"));
            EXPECT_EQ(r->focusQuantity, c.focusQuantity);
        }
    }
    EXPECT_EQ(TicketRules::lotCheck(TicketRules::kOddLot, 100, "100")->body,
              QStringLiteral("交易所规定，碎股的买入卖出数量均不得超过一手"));
    EXPECT_EQ(TicketRules::lotCheck(TicketRules::kLimit, 100, "150")->body, QStringLiteral("数量必须为%ld的整数倍。"));
}

TEST(TicketRules, InputChecksAskForPriceBeforeQuantityAndLetMarketOrdersGoWithoutPrice)
{
    // A price of "0" counts as not entered, just like the empty text on the next line.
    EXPECT_EQ(TicketRules::inputCheck(TicketRules::kLimit, "0", "100")->body, QStringLiteral("请输入您的委托价格"));
    EXPECT_EQ(TicketRules::inputCheck(TicketRules::kLimit, "", "0")->body, QStringLiteral("请输入您的委托价格"));
    EXPECT_EQ(TicketRules::inputCheck(TicketRules::kLimit, "10", "0")->body, QStringLiteral("请输入您的委托数量"));
    EXPECT_FALSE(TicketRules::inputCheck(TicketRules::kLimit, "10", "1,000"));
    // A market order needs no price, so the empty field raises no refusal.
    EXPECT_FALSE(TicketRules::inputCheck(TicketRules::kMarket, "", "100"));
    // An at-auction order needs no price either, so with both fields empty the quantity is the
    // first thing asked for.
    const auto r = TicketRules::inputCheck(TicketRules::kAtAuction, "", "");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, QStringLiteral("请输入您的委托数量"));
    EXPECT_TRUE(r->focusQuantity);
}

TEST(TicketRules, APlainSellAboveTheSellableQuantityIsRefusedOnceThatIsKnown)
{
    // The check applies to side "2" alone and is strict: 200 of 200 passes. The quantities are
    // compared as numbers after the separators are removed, so "300" is below "1,200".
    const struct {
        const char* side;
        const char* quantity;
        // Kept as text because "0" and "" differ: the first is a known figure and refuses the
        // order, the second lets it through. Reading both as the number 0 would refuse sells
        // before the figure has arrived.
        const char* sellable;
        bool refused;
    } cases[] = {
        {"2", "10,300", "200", true},   // separators in the typed quantity
        {"2", "300", "1,200", false},   // and in the sellable one
        {"2", "200", "200", false},     // all of it
        {"2", "100", "0", true},        // nothing held
        {"2", "100", "", false},        // not known yet: the server decides
        {"2", "100", "--", false},
        {"4", "10,300", "200", false},  // a short sale goes by its own checks
        {"1", "10,300", "200", false},
    };
    for (const auto& c : cases) {
        const auto r = TicketRules::sellableCheck(QString::fromLatin1(c.side), QString::fromLatin1(c.quantity),
                                                  QString::fromLatin1(c.sellable));
        EXPECT_EQ(bool(r), c.refused) << c.side << " " << c.quantity << " of " << c.sellable;
        if (r) {
            EXPECT_EQ(r->body, QStringLiteral("可卖数量不足"));
            EXPECT_TRUE(r->focusQuantity);
        }
    }
}

TEST(TicketRules, APlainBuyAboveTheBuyableQuantityIsRefusedOnceThatIsKnown)
{
    // The mirror of the sellable check for side "1", with the same treatment of separators, equal
    // quantities and unknown figures.
    const struct {
        const char* side;
        const char* quantity;
        const char* buyable;
        // Changes the wording and not the outcome: a margin account is told about buying power, a
        // cash account about available funds.
        bool margin;
        const char* refusal; // nullptr: goes on
    } cases[] = {
        {"1", "10,300", "1,500", false, "可用资金不足"},
        {"1", "10,300", "1500", true, "购买力不足"},
        {"1", "1,500", "1,500", false, nullptr}, // all of it
        {"1", "100", "0", false, "可用资金不足"},
        {"1", "100", "", false, nullptr},        // not known yet: the server decides
        {"1", "100", "--", false, nullptr},
        {"3", "10,300", "200", false, nullptr},  // a buy to cover goes by its own checks
        {"2", "10,300", "200", false, nullptr},
    };
    for (const auto& c : cases) {
        const auto r = TicketRules::buyableCheck(QString::fromLatin1(c.side), QString::fromLatin1(c.quantity),
                                                 QString::fromLatin1(c.buyable), c.margin);
        // A mismatch ends the test here, so the text below is not compared with a null refusal.
        ASSERT_EQ(bool(r), c.refusal != nullptr) << c.side << " " << c.quantity << " of " << c.buyable;
        if (r) {
            EXPECT_EQ(r->body, QString::fromUtf8(c.refusal));
            EXPECT_TRUE(r->focusQuantity);
        }
    }
}

// This works together with buyableCheck, which lets an unknown quantity pass. In market 0 that gap
// is closed by a question: a number goes to buyableCheck, and a plain buy without one has to be
// confirmed first.
TEST(TicketRules, AHongKongBuyAsksBeforeGoingOnWhileTheBuyableQuantityIsUnknown)
{
    const struct {
        int tradeType;
        const char* side;
        // The empty text, "--" and a blank all count as unknown, whereas "0" is a known quantity
        // and raises no question here.
        const char* buyable;
        bool asks;
    } cases[] = {
        {0, "1", "1,500", false}, // known: buyableCheck weighs it
        {0, "1", "0", false},     // known to be nothing: refused there, not asked
        {0, "1", "", true},       // no answer yet (the ticket just opened, a request under way, failed)
        {0, "1", "--", true},     // an answer without the figure
        {0, "1", " ", true},
        {0, "2", "", false},      // a sell goes by the sellable quantity
        {0, "3", "", false},      // a buy to cover by its own checks
        {2, "1", "", false},      // other markets leave it to the server
        {1, "1", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TicketRules::buyableUnknown(c.tradeType, QString::fromLatin1(c.side), QString::fromLatin1(c.buyable)),
                  c.asks)
            << c.tradeType << " " << c.side << " of '" << c.buyable << "'";
}

TEST(TicketRules, OrderTypesPerMarket)
{
    // The order of the list is part of the rule, since the first entry is also the default: 2 for
    // market 0 and 3 for market 2, as checked below.
    EXPECT_EQ(TicketRules::orderTypes(0), (QList<int>{2, 5, 1, 0, 6, 7}));
    EXPECT_EQ(TicketRules::orderTypes(2), (QList<int>{3, 5}));
    EXPECT_EQ(TicketRules::orderTypes(1), (QList<int>{3}));
    // A market without an entry gives an empty list, so a caller cannot count on a first element.
    EXPECT_TRUE(TicketRules::orderTypes(3).isEmpty());
    EXPECT_EQ(TicketRules::defaultOrderType(0), 2);
    EXPECT_EQ(TicketRules::defaultOrderType(2), 3);
    EXPECT_EQ(TicketRules::orderTypeKey(7), QStringLiteral("碎股限价单"));
}

TEST(TicketRules, SessionOfTheOrder)
{
    // market, type, option, pre/post, overnight, chosen -> sent
    struct Case {
        // A chosen session survives only for market 2, order type 3 and no option; the rows that
        // break one of these conditions are sent as 0.
        int market, type;
        bool option, afbf, night;
        // The last row shows the step between: overnight (3) is chosen but not supported while
        // pre/post trading is, so the order goes out with 1 and not with 0.
        int chosen, sent;
    } cases[] = {
        {2, 3, false, true, false, 1, 1},  {2, 3, false, true, false, 0, 0}, {2, 3, false, false, false, 1, 0},
        {2, 3, false, false, true, 3, 3}, // overnight without pre/post support still goes out overnight
        {2, 3, false, true, true, 3, 3},   {2, 5, false, true, true, 3, 0},  {2, 3, true, true, true, 1, 0},
        {0, 2, false, true, true, 1, 0},   {2, 3, false, true, false, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TicketRules::sessionType(c.market, c.type, c.option, c.afbf, c.night, c.chosen), c.sent)
            << c.market << " " << c.type << " " << c.chosen;
}

TEST(TicketRules, QuantityStepping)
{
    // For a board-lot type the step is the lot itself, so 400 + 200 = 600.
    EXPECT_EQ(TicketRules::stepQuantity("400", true, TicketRules::quantityStep(0, 2, 200)), QStringLiteral("600"));
    EXPECT_EQ(TicketRules::stepQuantity("400", false, TicketRules::quantityStep(0, 2, 200)), QStringLiteral("200"));
    // An odd-lot order lies below one lot, so it moves by single shares even though the lot is
    // 200.
    EXPECT_EQ(TicketRules::quantityStep(0, TicketRules::kOddLot, 200), 1);
    // With no lot given, market 2 steps by 1 and market 1 by 100.
    EXPECT_EQ(TicketRules::quantityStep(2, 3, 0), 1);
    EXPECT_EQ(TicketRules::quantityStep(1, 3, 0), 100);
    // 50 - 100 would be negative; the result stops at 0.
    EXPECT_EQ(TicketRules::stepQuantity("50", false, 100), QStringLiteral("0"));
    EXPECT_EQ(TicketRules::stepQuantity("", false, 100), QString()) << "nothing below 1";
    // The separator is removed for the sum and not put back, so the result is 1100 and not 1,100.
    EXPECT_EQ(TicketRules::stepQuantity("1,000", true, 100), QStringLiteral("1100"));
    EXPECT_EQ(TicketRules::stepQuantity("400", true, 0), QStringLiteral("400")) << "no lot yet";
}

TEST(TicketRules, TradingPhaseDefault)
{
    const QTimeZone hk("Asia/Hong_Kong");
    const QDateTime now(QDate(2026, 12, 17), QTime(9, 10, 0), hk);
    // Gives a Hong Kong wall time on the test's day as epoch milliseconds in text form, the form
    // in which a period carries its start and end. With the zone fixed, the machine's own zone
    // does not matter.
    auto ts = [&](int h, int m, int s = 0) {
        return QString::number(QDateTime(QDate(2026, 12, 17), QTime(h, m, s), hk).toMSecsSinceEpoch());
    };
    using P = TicketRules::TradePeriod;
    // At 09:10 the period from 09:00 to 09:20 is running: type 9 gives index 2 and type 2 gives
    // index 3. A result of -1 means that no default applies.
    EXPECT_EQ(TicketRules::phaseDefaultIndex("1", {P{9, ts(9, 0), ts(9, 20)}}, now), 2);
    EXPECT_EQ(TicketRules::phaseDefaultIndex("1", {P{2, ts(9, 0), ts(9, 20)}}, now), 3);
    EXPECT_EQ(TicketRules::phaseDefaultIndex("1", {P{9, ts(8, 0), ts(9, 10)}}, now), -1) << "an end equal to now";
    EXPECT_EQ(TicketRules::phaseDefaultIndex("1", {P{8, ts(9, 0), ts(9, 20)}}, now), -1) << "type 8 only with status 2";
    // The same type 8 period that gave -1 under status "1" gives 3 under status "2", so status and
    // type have to be read together.
    EXPECT_EQ(TicketRules::phaseDefaultIndex("2", {P{8, ts(9, 0), ts(9, 20)}}, now), 3);
    // Status "0" gives 3 with no period at all, while status "3" below gives -1 although a period
    // is running.
    EXPECT_EQ(TicketRules::phaseDefaultIndex("0", {}, now), 3);
    EXPECT_EQ(TicketRules::phaseDefaultIndex("3", {P{9, ts(9, 0), ts(9, 20)}}, now), -1);
    // A period across midnight (22:00 to 02:00) holds 01:00 and 23:00 but not noon.
    const QList<P> night{P{2, ts(22, 0), ts(2, 0)}};
    // The dates are ignored: the moment lies on 18 December and both ends of the period on the
    // 17th. Because the start is later than the end, a time counts as inside when it is after
    // 22:00 or before 02:00.
    EXPECT_EQ(TicketRules::phaseDefaultIndex("1", night, QDateTime(QDate(2026, 12, 18), QTime(1, 0), hk)), 3);
    EXPECT_EQ(TicketRules::phaseDefaultIndex("1", night, QDateTime(QDate(2026, 12, 17), QTime(23, 0), hk)), 3);
    EXPECT_EQ(TicketRules::phaseDefaultIndex("1", night, QDateTime(QDate(2026, 12, 17), QTime(12, 0), hk)), -1);
    // The Hong Kong time of day counts, whatever zone the moment is given in; seconds work too.
    const QDateTime utc = now.toUTC();
    // The start is in seconds and the end in milliseconds within one period, so the unit has to be
    // worked out for each value separately.
    const QString secs = QString::number(QDateTime(QDate(2026, 12, 17), QTime(9, 0), hk).toSecsSinceEpoch());
    EXPECT_EQ(TicketRules::phaseDefaultIndex("1", {P{9, secs, ts(9, 20)}}, utc), 2);
}

TEST(TicketRules, TickCheck)
{
    const QString tickMsg = QStringLiteral("该股最小变动单位是0.02，请修改委托价格至0.02的整数倍");
    // 10.05 / 0.02 = 502.5, not a whole number of ticks, while 10.06 below is exactly 503.
    EXPECT_EQ(TicketRules::tickCheckMessage("10.05", "0.02", false), tickMsg);
    EXPECT_EQ(TicketRules::tickCheckMessage("10.06", "0.02", false), QString());
    // The price is first cut to the decimals of the tick: 10.123 becomes 10.12, which is 506
    // ticks, so there is no message.
    EXPECT_EQ(TicketRules::tickCheckMessage("10.123", "0.02", false), QString()) << "decimals beyond the tick cut";
    // 0.5 is 5000 ticks of 0.0001. Neither number of this kind can be relied on in binary floating
    // point, where a remainder could show a tiny leftover and warn wrongly.
    EXPECT_EQ(TicketRules::tickCheckMessage("0.5", "0.0001", false), QString());
    EXPECT_EQ(TicketRules::tickCheckMessage("0.29", "0.02", false),
              QStringLiteral("该股最小变动单位是0.02，请修改委托价格至0.02的整数倍"))
        << "exact decimals: 0.29 is no multiple of 0.02";
    // The separator is removed first: 1000.1 / 0.2 = 5000.5, so the message appears.
    EXPECT_EQ(TicketRules::tickCheckMessage("1,000.1", "0.2", false),
              QStringLiteral("该股最小变动单位是0.2，请修改委托价格至0.2的整数倍"));
    // A tick of "0" means there is none to check against, so the price passes.
    EXPECT_EQ(TicketRules::tickCheckMessage("1.5", "0", false), QString());
    // The flag changes the subject of the message from a share to a contract; the rule stays the
    // same.
    EXPECT_TRUE(TicketRules::tickCheckMessage("1.1", "0.2", true).startsWith(QStringLiteral("该合约")));
}

TEST(TicketRules, AuctionBandMessages)
{
    // Both texts say that the price is out of range and differ in the outcome: an order that will
    // be rejected, or one that will neither trade nor be rejected during the auction.
    const QString refused = QStringLiteral("委托价格已超出价格范围,继续下单,会被拒绝.");
    const QString notInAuction = QStringLiteral("委托价格已超出价格范围,继续下单,不会在竞价阶段成交或拒绝.");
    EXPECT_EQ(TicketRules::rangeCheckMessage("11", 0, "9.50", "10.50", "1", ""), refused);
    // The last two arguments choose the text: "2" with "1" gives the milder one, while "2" with
    // "2", or "1" with nothing, announces a rejection.
    EXPECT_EQ(TicketRules::rangeCheckMessage("11", 0, "9.50", "10.50", "2", "1"), notInAuction);
    EXPECT_EQ(TicketRules::rangeCheckMessage("11", 0, "9.50", "10.50", "2", "2"), refused);
    EXPECT_EQ(TicketRules::rangeCheckMessage("9.49", 0, "9.50", "10.50", "1", ""), refused);
    EXPECT_EQ(TicketRules::rangeCheckMessage("9.50", 0, "9.50", "10.50", "1", ""), QString()) << "lower bound inside";
    EXPECT_EQ(TicketRules::rangeCheckMessage("10.50", 0, "9.50", "10.50", "1", ""), QString()) << "upper bound inside";
    EXPECT_EQ(TicketRules::rangeCheckMessage("10.51", 0, "9.50", "10.50", "1", ""), refused);
    EXPECT_EQ(TicketRules::rangeCheckMessage("11", 3, "9.50", "10.50", "1", ""), QString()) << "limit order";
    // An empty price gives no message here; asking for it is the task of inputCheck.
    EXPECT_EQ(TicketRules::rangeCheckMessage("", 0, "9.50", "10.50", "1", ""), QString());
}

// Unlike the auction band above, these limits also apply to type 3. Type 5 is exempt, as a market
// order does not go by the typed price.
TEST(TicketRules, DailyLimitMessages)
{
    const QString refused = QStringLiteral("委托价格已超出价格范围,继续下单,会被拒绝.");
    struct Case {
        const char* price;
        int type;
        // Empty and "0" both mean that the limit is not known, and then no warning is given. Read
        // as a number, an upper limit of 0 would warn about each price.
        const char* down;
        const char* up;
        bool warns;
    };
    // The limits themselves are allowed: 1856.80 and 1519.20 pass, and one cent beyond, 1856.81 or
    // 1519.19, warns.
    const Case cases[] = {
        {"1900.00", 3, "1519.20", "1856.80", true},  {"1856.80", 3, "1519.20", "1856.80", false},
        {"1856.81", 3, "1519.20", "1856.80", true},  {"1519.19", 3, "1519.20", "1856.80", true},
        {"1519.20", 3, "1519.20", "1856.80", false}, {"1,900", 3, "1,519.20", "1,856.80", true},
        {"1900", 0, "1519.20", "1856.80", true},     {"1900", 5, "1519.20", "1856.80", false}, // market order
        {"1900", 3, "", "", false},                  {"1900", 3, "0", "0", false},
        {"", 3, "1519.20", "1856.80", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TicketRules::dailyLimitMessage(c.price, c.type, c.down, c.up), c.warns ? refused : QString())
            << c.price << " type " << c.type << " " << c.down << "-" << c.up;
}

TEST(TicketRules, SearchHistory)
{
    QStringList h{"1", "2", "3", "4", "5"};
    // An entry that is already listed moves to the front and is not repeated, so the length stays
    // five.
    EXPECT_EQ(TicketRules::pushHistory(h, "5"), (QStringList{"5", "1", "2", "3", "4"}));
    EXPECT_EQ(TicketRules::pushHistory({}, "700"), (QStringList{"700"}));
    QStringList ten;
    // The list is filled to its limit of ten with "9" at the end, so the next new entry has to
    // push "9" out.
    for (int i = 0; i < 10; ++i)
        ten << QString::number(i);
    const QStringList eleven = TicketRules::pushHistory(ten, "new");
    EXPECT_EQ(eleven.size(), 10);
    EXPECT_EQ(eleven.first(), QStringLiteral("new"));
    EXPECT_FALSE(eleven.contains("9"));
    EXPECT_EQ(TicketRules::historyKey(2), QStringLiteral("QVPref_USDealSearchCodeKey"));
    // A market without its own key, here 7, shares the key of the Hong Kong history.
    EXPECT_EQ(TicketRules::historyKey(7), QStringLiteral("QVPref_HKDealSearchCodeKey"));
}

TEST(TicketOrder, BuildsRequest17)
{
    qv::TicketOrderInputs in;
    in.securityCode = "600000.SH";
    in.tradeType = 1;
    in.marketType = 1;
    in.entrustType = 3;
    in.sideCode = "1";
    // Price and quantity are entered with separators, as the fields show them; the request has to
    // carry 1010.5 and 1000 without them.
    in.priceText = "1,010.5";
    in.quantityText = "1,000";
    in.enableCashBuyAmount = "5000";
    in.cashAvailableAmount = "100000";
    StockEntrustRequest r = qv::TicketOrder::build(in);
    EXPECT_EQ(r.stockcode(), "600000.SH");
    EXPECT_EQ(r.entrustprice(), "1010.5");
    EXPECT_EQ(r.entrustamount(), "1000");
    EXPECT_EQ(r.exchangetype(), "t");
    EXPECT_EQ(r.entrusttype(), "3");
    EXPECT_EQ(r.enablecashbuyamount(), "5000");
    // The available cash travels as a small JSON text and is compared character by character, so
    // spacing and quoting matter too.
    EXPECT_EQ(r.ext(), "{\"enableBalance\":\"100000\"}");
    EXPECT_FALSE(r.forcedorder());
    // The market stays the same and the code's ending changes from .SH to .SZ, which turns the
    // exchange type from "t" into "v".
    in.securityCode = "000001.SZ";
    // The buyable amount is still set in the inputs, but a sell leaves it out of the request.
    in.isBuy = false;
    // The second argument marks the order as forced; the first build left it out and got false.
    r = qv::TicketOrder::build(in, true);
    EXPECT_EQ(r.exchangetype(), "v");
    EXPECT_EQ(r.enablecashbuyamount(), "");
    EXPECT_TRUE(r.forcedorder());
    // A market order goes out at the last price, whatever the price field holds.
    in.tradeType = in.marketType = 2;
    in.entrustType = 5;
    // The price field is emptied so that the 12.34 in the request can come from the last price and
    // from nowhere else.
    in.priceText = "";
    in.lastPrice = "12.34";
    r = qv::TicketOrder::build(in);
    EXPECT_EQ(r.entrustprice(), "12.34");
    EXPECT_EQ(r.exchangetype(), "P");
    EXPECT_EQ(r.sessiontype(), 0);
    // Without a cash figure the extension is left empty instead of holding JSON with an empty
    // value.
    in.cashAvailableAmount.clear();
    EXPECT_EQ(qv::TicketOrder::build(in).ext(), "");
}

TEST(TicketRules, SideCodesOfAMarginAccount)
{
    // The user model is shared by the whole process, so the test starts from a known state.
    UserModel::resetForTesting();
    UserModel::currentUser().setHkMarginStatus("1");
    // With margin trading on, selling without a position becomes a short sale, "4", while selling
    // a long position stays a plain sell, "2". Buying against a short position gives "3", a buy to
    // cover.
    EXPECT_EQ(QVDealCommon::dealMarketTypeShortTradeDire(false, 0, 2), QStringLiteral("4")) << "no position";
    EXPECT_EQ(QVDealCommon::dealMarketTypeShortTradeDire(false, 0, 0), QStringLiteral("2")) << "long position";
    EXPECT_EQ(QVDealCommon::dealMarketTypeShortTradeDire(true, 0, 1), QStringLiteral("3"));
    // With margin off, the sell without a position that gave "4" above gives the plain "2".
    UserModel::currentUser().setHkMarginStatus("0");
    EXPECT_EQ(QVDealCommon::dealMarketTypeShortTradeDire(false, 0, 2), QStringLiteral("2"));
    // Resets once more so that the margin status does not reach later tests in the same run.
    UserModel::resetForTesting();
}

namespace {
// One keystroke in a field: the filter compares the text before and after it, and the caret tells
// where it happened.
struct Typed {
    const char* before; // the accepted text before the keystroke
    const char* after;  // the field's text after the keystroke
    // The caret stands behind the typed character and counts the separators in the text, so a
    // value that ignores them would point at the wrong place.
    int caret;
    const char* shown;
    // False for a keystroke that is simply undone, such as a letter or a second point; true when
    // the value is taken, cut to its length or held back by the price cap.
    bool reported;
};
// Each row gets a filter of its own, since a filter remembers the accepted text. beginEditing has
// to come before filter, because that text is what a refused keystroke falls back to.
void runTable(qv::OrderInputFilter::Config config, std::initializer_list<Typed> cases)
{
    for (const Typed& c : cases) {
        qv::OrderInputFilter f(config);
        f.beginEditing(QString::fromUtf8(c.before));
        const auto r = f.filter(QString::fromUtf8(c.after), c.caret);
        EXPECT_EQ(r.text, QString::fromUtf8(c.shown)) << c.before << " -> " << c.after;
        EXPECT_EQ(r.report, c.reported) << c.before << " -> " << c.after;
    }
}
} // namespace

TEST(OrderInputFilter, QuantityField)
{
    qv::OrderInputFilter::Config q;
    q.kind = qv::OrderInputFilter::kQuantity;
    q.needThousands = true;
    // A first zero, a letter and a point are undone without a report. The tenth digit is cut to
    // leave 123,456,789 and is reported, which differs from a plain refusal.
    runTable(q, {
                    {"", "0", 1, "", false},
                    {"", "a", 1, "", false},
                    {"12", "12.", 3, "12", false},
                    {"123456789", "1234567890", 10, "123,456,789", true},
                    {"123456", "1234567", 7, "1,234,567", true},
                    {"1234567", "123456", 6, "123,456", true}, // a deletion is always taken
                });
}

TEST(OrderInputFilter, PriceFieldPerMarket)
{
    qv::OrderInputFilter::Config hk;
    hk.kind = qv::OrderInputFilter::kPrice;
    hk.needThousands = true;
    // In "1,2.34.5" the caret at 4 stands behind the new point, so that one is removed and the
    // older point stays. Without the caret the filter could not tell which of the two was just
    // typed, and removing the wrong one would turn 1234.5 into 12.345.
    runTable(hk, {
                     {"", ".", 1, "0.", true},
                     {"0", "00", 2, "0", true},
                     {"1.2", "1.2.", 4, "1.2", false},
                     // a second point after a grouped integer part: the caret counts the separator
                     {"1234.5", "1,234.5.", 8, "1,234.5", false},
                     {"1234.5", "1,2.34.5", 4, "1,234.5", false},
                     {"1.234", "1.2345", 6, "1.234", true},
                     {"999999", "9999999", 7, "999,999", true}, // above 1,000,000 keeps the last price
                     {"12", "12a", 3, "12", false},
                 });
    qv::OrderInputFilter::Config a = hk;
    a.tradeType = 1;
    runTable(a, {{"1.23", "1.234", 5, "1.23", true}});
    // The same keystroke as in the line above: data type 30002 now lets the third decimal through.
    a.dataType = "30002";
    runTable(a, {{"1.23", "1.234", 5, "1.234", true}});
    qv::OrderInputFilter::Config us = hk;
    us.tradeType = 2;
    // The limit follows the value in this market: 0.1234 keeps four decimals, while 1.234 is cut
    // to two.
    runTable(us, {{"0.123", "0.1234", 6, "0.1234", true}, {"1.23", "1.234", 5, "1.23", true}});
    qv::OrderInputFilter::Config fut = hk;
    fut.tradeType = 3;
    // For a future the decimals come from the contract and not from a market rule.
    fut.decPlaces = 1;
    runTable(fut, {{"1.2", "1.23", 4, "1.2", true}});
    // A price field switched to a percentage takes a percentage's two decimals, also on a
    // whole-point contract; a stock's keeps its own three.
    qv::OrderInputFilter::Config percent = fut;
    // With no decimals of its own the contract would not even take the point; the percentage
    // setting allows 0.25 all the same and cuts 0.255.
    percent.decPlaces = 0;
    percent.needPercent = true;
    runTable(percent, {{"0", "0.", 2, "0.", true}, {"0.", "0.3", 3, "0.3", true}, {"0.25", "0.255", 5, "0.25", true}});
    percent = hk;
    percent.needPercent = true;
    // The percentage setting does not narrow a stock's field: 0.125 keeps its third decimal.
    runTable(percent, {{"0.12", "0.125", 5, "0.125", true}});
    qv::OrderInputFilter::Config option = us;
    // With stock type 801 the decimals are not limited, although the market would otherwise cut
    // 1.23456 to two.
    option.stockType = 801;
    runTable(option, {{"1.2345", "1.23456", 7, "1.23456", true}});
}

// An order price is sent only as a plain decimal with its market's decimals: what typing lets
// through, and nothing a paste or a set text could bring (exponents, excess decimals).
TEST(OrderInputFilter, OrderPricesArePlainDecimalsWithTheMarketsDecimals)
{
    // Judges the text and not just its value: a number parser would accept "1e308", "inf" or
    // "+300". Zero and anything above 1,000,000 fail too. "300." passes because typing can leave a
    // trailing point, whereas ".5" fails because the field would have completed it to "0.5".
    const struct {
        int tradeType;
        const char* dataType;
        int futuresDecimals;
        const char* price;
        bool plain;
    } cases[] = {
        {0, "", 0, "300.2", true},          {0, "", 0, "1,234.567", true},
        {0, "", 0, "300.", true},           {0, "", 0, "1e308", false},
        {0, "", 0, "300.0000000001", false}, {0, "", 0, "300.0001", false},
        {0, "", 0, "3E2", false},           {0, "", 0, "0x12C", false},
        {0, "", 0, "inf", false},           {0, "", 0, "-300", false},
        {0, "", 0, "+300", false},          {0, "", 0, ".5", false},
        {0, "", 0, "0", false},             {0, "", 0, "1000000.001", false},
        {0, "", 0, "1000000", true},        {0, "", 0, "", false},
        {1, "", 0, "12.34", true},          {1, "", 0, "12.345", false},
        {1, "30002", 0, "1.234", true},     {2, "", 0, "0.1234", true},
        {2, "", 0, "1.234", false},         {2, "", 0, "180.01", true},
        {3, "", 1, "24000.5", true},        {3, "", 1, "24000.55", false},
        {3, "", 0, "24000", true},
    };
    for (const auto& c : cases) {
        const QString price = QString::fromLatin1(c.price);
        // The decimals have to be worked out from the price first, because market 2 allows four
        // for 0.1234 and two for 1.234.
        const int decimals =
            qv::OrderInputFilter::priceDecimals(c.tradeType, price, QString::fromLatin1(c.dataType), c.futuresDecimals);
        EXPECT_EQ(qv::OrderInputFilter::isPlainPrice(price, decimals), c.plain) << c.tradeType << " " << c.price;
    }
    // The field's own market: a US option's price field limits no decimals, but takes no exponent.
    qv::OrderInputFilter::Config option;
    option.kind = qv::OrderInputFilter::kPrice;
    option.tradeType = 2;
    option.stockType = 801;
    // The filter's own priceDecimals knows stock type 801 from its settings, which the static form
    // used above is not given.
    const qv::OrderInputFilter f(option);
    EXPECT_TRUE(qv::OrderInputFilter::isPlainPrice(QStringLiteral("1.23456"), f.priceDecimals(QStringLiteral("1.23456"))));
    EXPECT_FALSE(qv::OrderInputFilter::isPlainPrice(QStringLiteral("1e3"), f.priceDecimals(QStringLiteral("1e3"))));
}

TEST(OrderInputFilter, UsPriceKeepsFourDecimalsOnceTypedBelowOne)
{
    qv::OrderInputFilter::Config us;
    us.kind = qv::OrderInputFilter::kPrice;
    us.tradeType = 2;
    qv::OrderInputFilter f(us);
    f.beginEditing("0.123");
    // Both calls go to the same filter without a new beginEditing, so the second one starts from
    // the 0.1234 accepted here. That earlier text is what lets 1.1234 keep four decimals, where a
    // fresh 1.234 would be cut to 1.23.
    EXPECT_EQ(f.filter("0.1234", 6).text, QStringLiteral("0.1234"));
    // The value becomes 1 or more while four decimals remain: they stay.
    EXPECT_EQ(f.filter("1.1234", 1).text, QStringLiteral("1.1234"));
}
