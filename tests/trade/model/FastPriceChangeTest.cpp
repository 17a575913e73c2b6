// The fast price change's rules (new price on the tick grid, menu refusals, the attached
// take-profit/stop-loss check for both sides, the confirmation window's notes, the repeat guard),
// the right-click menus, and the attached-order bookkeeping.
#include "data/security/QVStockModel.h"
#include "trade/model/orderactions/AttachedOrders.h"
#include "trade/model/orderactions/FastPriceChange.h"

#include <gtest/gtest.h>

namespace {

namespace fc = qv::fastchange;

// Decodes a literal as UTF-8, which the Chinese labels and refusals need. Latin-1, used for the
// ASCII values elsewhere here, would turn their bytes into separate characters and no comparison
// would match.
QString priceChangeText(const char* text)
{
    return QString::fromUtf8(text);
}

// Builds order E1 as one that can be amended and cancelled, then applies `more` on top. The order
// of the two calls matters: a key in `more` has to replace its default, as {"entrustTypeNum", "5"}
// does to make a market order.
UserTradeModel priceChangeOrder(const char* price, const char* side = "1", const QVariantMap& more = {})
{
    UserTradeModel r;
    r.setValuesForKeysWithDictionary({{"entrustId", "E1"}, {"entrustPrice", price}, {"entrustBs", side},
                                      {"entrustTypeNum", "3"}, {"canBeUpdated", 1}, {"canBeCanceled", 1}});
    r.setValuesForKeysWithDictionary(more);
    return r;
}

// The book and the tick ladder stay empty unless given, so the grid cases depend on market, type
// and data type alone, while the best-price cases must pass an ask and a bid.
QVStockModel quote(qint64 market, qint64 stockType, const char* dataType, const char* ask = "", const char* bid = "",
                   const char* tick = "")
{
    QVStockModel q;
    q.setMarketType(market);
    q.setStockType(stockType);
    q.setDataType(QString::fromLatin1(dataType));
    q.setAskPrice(QString::fromLatin1(ask));
    q.setBidPrice(QString::fromLatin1(bid));
    q.setTickSize(QString::fromLatin1(tick));
    return q;
}

// The legs belong to E1, the number priceChangeOrder uses. The number is added as element 0 of a
// repeated field, so a test can later overwrite it with set_entrustno(0, ...), which needs that
// element to exist.
CondOrder priceChangeAttached(const char* type1, const char* value1, const char* type2 = "", const char* value2 = "")
{
    CondOrder c;
    c.add_entrustno("E1");
    c.set_cond1type(type1);
    c.set_cond1value(value1);
    c.set_cond2type(type2);
    c.set_cond2value(value2);
    return c;
}

} // namespace

TEST(FastPriceChange, NewPriceStepsOnTheGridInExactDecimals)
{
    struct Case {
        const char* what;
        const char* price;
        fc::Kind kind;
        QVStockModel quote;
        bool option;
        qint64 tradeType;
        const char* expected;
    };
    const QVStockModel hk = quote(0, 1, "10000");
    const QVStockModel us = quote(2, 200, "20000");
    // The ladder reads as steps of 0.01 up to 3 and 0.05 from there. A price of exactly 3.00
    // therefore uses both: up gives 3.05, down gives 2.99.
    const QVStockModel usOption = quote(2, 202, "20003", "", "", "0.01_3_0.05");
    // On a band's edge the direction picks the step: from 10.00 the step is 0.020 up but 0.010
    // down. A price off the grid is moved to a grid point rather than by a full step, so 10.005
    // goes up to 10.020, not 10.025. Near 700000 single-precision values lie 0.0625 apart, so an
    // added cent would be rounded away.
    const Case cases[] = {
        {"HK up from 10.00 takes the band above", "10.00", fc::Up, hk, false, 0, "10.020"},
        {"HK down from 10.00 takes the band below", "10.00", fc::Down, hk, false, 0, "9.990"},
        {"HK between grid points goes to the next point up", "10.005", fc::Up, hk, false, 0, "10.020"},
        {"HK between grid points goes to the next point down", "10.005", fc::Down, hk, false, 0, "10.000"},
        {"US cents", "12.34", fc::Up, us, false, 2, "12.35"},
        {"US large price keeps its cent (single precision loses it)", "700000.00", fc::Up, us, false, 2, "700000.01"},
        {"US below one dollar", "0.5000", fc::Down, us, false, 2, "0.4999"},
        {"option ladder above 3", "3.00", fc::Up, usOption, true, 2, "3.05"},
        {"option ladder below 3", "3.00", fc::Down, usOption, true, 2, "2.99"},
        {"a step down to zero gives no price", "0.001", fc::Down, hk, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The results are compared as strings, so the number of decimals counts too: "10.02" would
        // fail where "10.020" is expected.
        EXPECT_EQ(fc::newPrice(priceChangeOrder(c.price), c.quote, c.kind, c.option, c.tradeType), QString::fromLatin1(c.expected));
    }
    // Ask and bid differ from each other and from the order's 9.5, so neither the wrong side of
    // the book nor an unchanged price can pass.
    const QVStockModel book = quote(0, 1, "10000", "10.10", "10.00");
    EXPECT_EQ(fc::newPrice(priceChangeOrder("9.5", "1"), book, fc::ToBest, false, 0), u"10.10") << "a buy goes to ask 1";
    EXPECT_EQ(fc::newPrice(priceChangeOrder("9.5", "3"), book, fc::ToBest, false, 0), u"10.10") << "buy to cover too";
    EXPECT_EQ(fc::newPrice(priceChangeOrder("9.5", "4"), book, fc::ToBest, false, 0), u"10.00") << "every other side sells at bid 1";
}

TEST(FastPriceChange, MenuRefusalsAndArrows)
{
    // Prices are compared as numbers: "10.100" and "10.1" are the same price although the strings
    // differ.
    EXPECT_EQ(fc::menuRefusal(QStringLiteral("10.100"), priceChangeOrder("10.1")), fc::MenuRefusal::SamePrice);
    // A zero quote and an empty one give the same refusal, so a missing price is not mistaken for
    // a change to 0.
    EXPECT_EQ(fc::menuRefusal(QStringLiteral("0"), priceChangeOrder("10.1")), fc::MenuRefusal::NoQuotePrice);
    EXPECT_EQ(fc::menuRefusal(QString(), priceChangeOrder("10.1")), fc::MenuRefusal::NoQuotePrice);
    EXPECT_EQ(fc::menuRefusal(QStringLiteral("10.12"), priceChangeOrder("10.1")), fc::MenuRefusal::None);
    EXPECT_EQ(fc::bestPriceName(true), priceChangeText("卖一价"));
    EXPECT_EQ(fc::bestPriceName(false), priceChangeText("买一价"));

    // The baseline is an amendable order of type 3 in trade type 0. The refusals below depart from
    // it by order type, by the amend flag or by trade type.
    EXPECT_TRUE(fc::showsArrows(priceChangeOrder("1"), 0));
    EXPECT_FALSE(fc::showsArrows(priceChangeOrder("1", "1", {{"entrustTypeNum", "5"}}), 0)) << "market order";
    EXPECT_FALSE(fc::showsArrows(priceChangeOrder("1", "1", {{"entrustTypeNum", "1"}}), 2)) << "at-auction order";
    EXPECT_FALSE(fc::showsArrows(priceChangeOrder("1", "1", {{"canBeUpdated", 0}}), 0));
    EXPECT_FALSE(fc::showsArrows(priceChangeOrder("1"), 3)) << "futures";
}

TEST(FastPriceChange, AttachedTriggersAreCheckedForTheOrdersSide)
{
    struct Case {
        const char* what;
        bool buy;
        CondOrder legs;
        const char* price;
        const char* refusal;
    };
    // In these legs type "1" is the take profit and type "2" the stop loss. A sell mirrors a buy,
    // with its profit below (9.00) and its stop above (12.00). sellLegs also lists the stop first,
    // so the check has to go by type and not by position.
    const CondOrder buyLegs = priceChangeAttached("1", "12.00", "2", "9.00");
    const CondOrder sellLegs = priceChangeAttached("2", "12.00", "1", "9.00");
    // Touching a trigger already refuses, and the comparison is numeric: "12.000" meets 12.00 and
    // "9" meets 9.00, while 11.99 passes. In the last row the first leg has type "3" and value 1;
    // 8.99 lies above that value, yet the stop loss is what refuses.
    const Case cases[] = {
        {"buy at the take profit", true, buyLegs, "12.000", "改单失败，订单委托价格将大于等于止盈触发价"},
        {"buy above the take profit", true, buyLegs, "12.5", "改单失败，订单委托价格将大于等于止盈触发价"},
        {"buy at the stop loss", true, buyLegs, "9", "改单失败，订单委托价格将小于等于止损触发价"},
        {"buy between", true, buyLegs, "11.99", ""},
        {"sell at its take profit below", false, sellLegs, "9.00", "改单失败，订单委托价格将小于等于止盈触发价"},
        {"sell at its stop loss above", false, sellLegs, "12.00", "改单失败，订单委托价格将大于等于止损触发价"},
        {"sell between", false, sellLegs, "10.00", ""},
        {"stop loss alone in the second condition", true, priceChangeAttached("3", "1", "2", "9.00"), "8.99",
         "改单失败，订单委托价格将小于等于止损触发价"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fc::attachedRefusal(QString::fromLatin1(c.price), c.buy, &c.legs), priceChangeText(c.refusal));
    }
    // An order without attached legs passes a null pointer and is not refused at any such price.
    EXPECT_TRUE(fc::attachedRefusal(QStringLiteral("100"), true, nullptr).isEmpty());
}

TEST(FastPriceChange, WindowNotes)
{
    // The defaults make an order worth 10.00 x 1000 = 10000 with the ask at 10.02, just above its
    // price. Both permissions are on, so a case can switch off one and show that its note
    // disappears.
    auto inputs = [](const char* cash, const char* side, const char* exchange) {
        fc::NoteInputs in;
        in.newPrice = QStringLiteral("10.00");
        in.entrustAmount = QStringLiteral("1000");
        in.entrustBs = QString::fromLatin1(side);
        in.exchangeType = QString::fromLatin1(exchange);
        in.cashAvailable = QString::fromLatin1(cash);
        in.askPrice = QStringLiteral("10.02");
        in.marginAllowed = true;
        in.canReadLv2 = true;
        return in;
    };
    EXPECT_TRUE(fc::windowNotes(inputs("10000", "1", "K")).text.isEmpty()) << "cash equal to the amount";
    EXPECT_EQ(fc::windowNotes(inputs("10000", "1", "K")).height, 145);
    // Negative cash counts as zero: the note names 10000.00, not the 10050.00 that subtracting -50
    // would give. A note also raises the window from 145 to 182.
    const fc::WindowNotes negative = fc::windowNotes(inputs("-50", "1", "K"));
    EXPECT_EQ(negative.height, 182);
    EXPECT_TRUE(negative.text.contains(QStringLiteral("10000.00"))) << negative.text.toStdString();
    // The lot size multiplies an option's amount: 10.00 x 1000 x 100 = 1000000, less 500 in cash,
    // leaves 999500.00.
    fc::NoteInputs option = inputs("500", "1", "P");
    option.isOptionOrFutures = true;
    option.lotSize = 100;
    EXPECT_TRUE(fc::windowNotes(option).text.contains(QStringLiteral("999500.00")));
    // Cash of 0 against 10000 is a shortfall, but without margin the note is left out.
    fc::NoteInputs noMargin = inputs("0", "1", "K");
    noMargin.marginAllowed = false;
    EXPECT_TRUE(fc::windowNotes(noMargin).text.isEmpty());

    // Side "4" on exchange "K" at 10.00 is below the ask of 10.02. The whole text is compared, so
    // no cash note may be joined to it.
    const fc::WindowNotes shortSale = fc::windowNotes(inputs("1000000", "4", "K"));
    EXPECT_EQ(shortSale.text, priceChangeText("沽空的委托价格不可低于卖一价，如下单，可能成为废单"));
    EXPECT_EQ(shortSale.height, 182);
    // A price equal to the ask is allowed, with "10.000" and "10.00" equal as numbers. Cash is 0
    // here, so the empty text also shows that this side gets no cash note.
    fc::NoteInputs atAsk = inputs("0", "4", "K");
    atAsk.askPrice = QStringLiteral("10.000");
    EXPECT_TRUE(fc::windowNotes(atAsk).text.isEmpty());
    // 10.00 is still below 10.02, but the warning depends on the right to read level 2 quotes.
    fc::NoteInputs noLv2 = inputs("0", "4", "K");
    noLv2.canReadLv2 = false;
    EXPECT_TRUE(fc::windowNotes(noLv2).text.isEmpty());
    EXPECT_TRUE(fc::windowNotes(inputs("0", "4", "P")).text.isEmpty()) << "a US short sale";

    EXPECT_TRUE(fc::marginAllowed(QStringLiteral("K"), QStringLiteral("1"), {}, {}));
    // The second argument is "1" as in the K call above, yet the answer is no: for "P" the "0" in
    // the third argument decides.
    EXPECT_FALSE(fc::marginAllowed(QStringLiteral("P"), QStringLiteral("1"), QStringLiteral("0"), {}));
    EXPECT_TRUE(fc::marginAllowed(QStringLiteral("F"), {}, {}, {}));
    EXPECT_TRUE(fc::marginAllowed(QStringLiteral("v"), {}, {}, QStringLiteral("1")));
}

TEST(FastPriceChange, RepeatGuardRestartsTheHalfSecondOnEveryCall)
{
    qint64 now = 10000;
    // The guard reads the clock through a reference to `now`, so the test moves time by adding to
    // it and needs no waiting. `now` must be declared before the guard, which calls the lambda.
    fc::RepeatGuard guard([&now] { return now; });
    now += 400;
    EXPECT_TRUE(guard.blocks()) << "0.4 s after the list was made";
    // Now 800 ms have passed since construction but 400 since the last call, so a blocked call
    // must have restarted the wait. The next call comes 501 ms later and passes; the one after, at
    // 500, is blocked.
    now += 400;
    EXPECT_TRUE(guard.blocks()) << "0.4 s after an ignored click";
    now += 501;
    EXPECT_FALSE(guard.blocks());
    now += 500;
    EXPECT_TRUE(guard.blocks()) << "exactly half a second is still too soon";
}

TEST(OrderMenus, ItemsAndEnabling)
{
    // Marks disabled items with "(off)", so a single list comparison covers the labels, their
    // order and the enabling.
    auto texts = [](const QList<qv::ordermenus::Item>& items) {
        QStringList out;
        for (const auto& i : items)
            out << i.text + (i.enabled ? QString() : QStringLiteral("(off)"));
        return out;
    };
    // A sell is offered the bid as its best price, the buy below the ask.
    const UserTradeModel sell = priceChangeOrder("1", "2");
    EXPECT_EQ(texts(qv::ordermenus::orderMenu(0, &sell)),
              (QStringList{priceChangeText("改单"), priceChangeText("改至买一价"), priceChangeText("撤单"), priceChangeText("买入"), priceChangeText("卖出"), priceChangeText("查看报价")}));
    // The market order keeps its ordinary amend item, since it can still be updated, but loses the
    // fast change. Its cancel item follows canBeCanceled.
    const UserTradeModel market = priceChangeOrder("1", "1", {{"entrustTypeNum", "5"}, {"canBeCanceled", 0}});
    EXPECT_EQ(texts(qv::ordermenus::orderMenu(2, &market)),
              (QStringList{priceChangeText("改单"), priceChangeText("改至卖一价(off)"), priceChangeText("撤单(off)"), priceChangeText("买入"), priceChangeText("卖出"), priceChangeText("查看报价")}));
    // With no order selected the items that act on one are disabled, while trading and the quote
    // stay available. The fast-change label falls back to the bid.
    EXPECT_EQ(texts(qv::ordermenus::orderMenu(0, nullptr)),
              (QStringList{priceChangeText("改单(off)"), priceChangeText("改至买一价(off)"), priceChangeText("撤单(off)"), priceChangeText("买入"), priceChangeText("卖出"), priceChangeText("查看报价")}));
    EXPECT_EQ(texts(qv::ordermenus::orderMenu(3, &sell)), QStringList{priceChangeText("查看报价")});
    EXPECT_EQ(texts(qv::ordermenus::dealMenu()), (QStringList{priceChangeText("买入"), priceChangeText("卖出"), priceChangeText("查看报价")}));
    // The fast-change item is known by its identifier, because its label changes with the order's
    // side.
    EXPECT_EQ(qv::ordermenus::orderMenu(0, &sell)[1].identifier, u"fastChangeOrderTag");
}

TEST(AttachedOrders, SuffixesAndTheCache)
{
    struct Case {
        const char* id;
        int mode;
        qint64 number;
    };
    // The number is the run of digits after the mode word. "All00123" gives 123, so leading zeros
    // are lost, and a suffix without digits still parses, with number 0.
    const Case cases[] = {
        {"owner_17000_addOrder12_t3", qv::AttachedOrders::Details, 12},
        {"owner_17000_todayOrder7_t4", qv::AttachedOrders::Amend, 7},
        {"owner_17000_All00123_t5", qv::AttachedOrders::Cache, 123},
        {"owner_17000_addOrder_t6", qv::AttachedOrders::Details, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto parsed = qv::AttachedOrders::parseSuffix(QString::fromLatin1(c.id));
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->mode, c.mode);
        EXPECT_EQ(parsed->number, c.number);
    }
    EXPECT_FALSE(qv::AttachedOrders::parseSuffix(QStringLiteral("owner_17000")));
    EXPECT_EQ(qv::AttachedOrders::suffix(qv::AttachedOrders::Details, 12), u"_addOrder12");

    qv::AttachedOrders orders;
    UserTradeModel zeros;
    zeros.setEntrustId(QStringLiteral("00123"));
    // The request is filed under its full suffix, including "_t1", with the order's row beside it.
    // The suffix holds 123, so the id "00123" can be recovered from the row alone.
    orders.sent(QStringLiteral("_All123_t1"), qv::AttachedOrders::Cache, zeros);
    EXPECT_FALSE(orders.take(QStringLiteral("_All123_t9"))) << "a stranger's answer";
    const auto pending = orders.take(QStringLiteral("_All123_t1"));
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->row.entrustId(), u"00123") << "the order itself comes back, leading zeros kept";
    // Taking an answer removes its request, so a second answer with the same suffix finds nothing.
    EXPECT_FALSE(orders.take(QStringLiteral("_All123_t1")));

    CondOrder a = priceChangeAttached("1", "12");
    a.set_entrustno(0, "00123");
    orders.store(a);
    // The same order number is stored again with 13 in place of 12; the cache must still hold one
    // entry, now with the new value.
    a.set_cond1value("13");
    orders.store(a);
    ASSERT_EQ(orders.cache().size(), 1) << "one entry per order, replaced";
    EXPECT_EQ(orders.find(QStringLiteral("00123"))->cond1value(), "13");
    orders.store(priceChangeAttached("1", "5"));
    EXPECT_EQ(orders.cache().size(), 2);
    // Removal uses the id from the pending row, "00123", which is the key the entry was stored
    // under. E1 must remain.
    orders.remove(pending->row.entrustId());
    EXPECT_FALSE(orders.find(QStringLiteral("00123")));
    EXPECT_TRUE(orders.find(QStringLiteral("E1")));
    orders.store(CondOrder());
    EXPECT_EQ(orders.cache().size(), 1) << "an answer without order numbers is not kept";
}
