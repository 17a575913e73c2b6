// The amendment's decisions without widgets: the screen by market and type, typing and stepping
// of price and quantity, the price tips (tick tips at every Hong Kong band boundary, held
// against the local back end's tick grid), amounts and change, the maximum-quantity query, the
// submission checks and the messages the amendment sends.
#include "backend/accounts/OrderEngine.h"
#include "trade/model/amend/QVTradeModRules.h"
#include "models/trade/rules/QVDealCommon.h"

#include <gtest/gtest.h>

using qv::AmendRules;

namespace {

// The type goes into both type fields, so the rules find the same code whichever they read. The
// stock code stays the Hong Kong one even for other exchanges; a test that depends on the code
// sets its own. By default nothing is filled and the exchange is "K".
UserTradeModel order(const char* type, const char* side, const char* price, const char* amount,
                     const char* filled = "0", const char* exchange = "K")
{
    UserTradeModel o;
    o.setEntrustId(QStringLiteral("E00000001"));
    o.setStockCode(QStringLiteral("00700.HK"));
    o.setStockName(QStringLiteral("腾讯控股"));
    o.setEntrustTypeNum(QString::fromLatin1(type));
    o.setEntrustType(QString::fromLatin1(type));
    o.setEntrustBs(QString::fromLatin1(side));
    o.setEntrustPrice(QString::fromLatin1(price));
    o.setEntrustAmount(QString::fromLatin1(amount));
    o.setBusinessAmount(QString::fromLatin1(filled));
    o.setExchangeType(QString::fromLatin1(exchange));
    // Date and time are stored apart. The combined request and the attached-order query join them
    // with a blank, giving "2026-12-16 10:01:02".
    o.setDate(QStringLiteral("2026-12-16"));
    o.setEntrustTime(QStringLiteral("10:01:02"));
    o.setSessionType(QStringLiteral("1"));
    return o;
}

} // namespace

TEST(AmendRules, ScreenByMarketAndType)
{
    struct Case {
        int tradeType;
        const char* type;
        bool row, field, editable, steppers, bid, info, amount;
        int margin;
    };
    // A type code has no meaning without its market: "5" in market 0 hides the row but keeps the
    // field editable, while in market 2 everything is off. In these cases the amount is visible
    // exactly when the price row is, and the margin is 20 with the row and -15 without it.
    const Case cases[] = {
        {0, "2", true, true, true, true, false, false, true, 20},    // Hong Kong enhanced limit
        {0, "5", false, true, true, true, false, false, false, -15}, // market: no price row, no amount
        {0, "1", false, false, false, false, true, true, false, -15}, // at-auction: fixed "0", info icon
        {0, "6", true, true, true, true, false, false, true, 20},    // grey market
        {0, "0", true, true, true, true, false, false, true, 20},    // at-auction limit
        {2, "3", true, true, true, true, false, false, true, 20},    // US limit
        {2, "5", false, false, false, false, false, false, false, -15},
        {2, "4", true, false, false, false, false, false, true, 20}, // US types other than limit
        {1, "3", true, true, true, true, false, false, true, 20},
    };
    for (const Case& c : cases) {
        const auto r = AmendRules::priceRow(c.tradeType, QString::fromLatin1(c.type));
        // The label names the case in a failure, for example "0/5" for market 0 and type 5,
        // because all cases share the same lines.
        const std::string at = std::to_string(c.tradeType) + "/" + c.type;
        EXPECT_EQ(r.rowVisible, c.row) << at;
        EXPECT_EQ(r.fieldVisible, c.field) << at;
        EXPECT_EQ(r.editable, c.editable) << at;
        EXPECT_EQ(r.steppersEnabled, c.steppers) << at;
        EXPECT_EQ(r.isBidTrade, c.bid) << at;
        EXPECT_EQ(r.toolTipVisible, c.info) << at;
        EXPECT_EQ(r.amountVisible, c.amount) << at;
        EXPECT_EQ(r.priTopMargin, c.margin) << at;
    }
    EXPECT_EQ(AmendRules::tipKind(QStringLiteral("0")), AmendRules::TipKind::Help);
    EXPECT_EQ(AmendRules::tipKind(QStringLiteral("1")), AmendRules::TipKind::Alarm);
    EXPECT_EQ(AmendRules::tipKind(QStringLiteral("6")), AmendRules::TipKind::Alarm);
    EXPECT_EQ(AmendRules::tipKind(QStringLiteral("5")), AmendRules::TipKind::None);
    EXPECT_TRUE(AmendRules::typeTip(QStringLiteral("6")).contains(QStringLiteral("全日市：16:15-18:30")));

    // An option shows its name as the code; other securities their code without the suffix.
    UserTradeModel o = order("3", "1", "1.5", "2");
    EXPECT_EQ(AmendRules::codeText(o), QStringLiteral("00700"));
    // The data type alone switches the code text from the cut stock code to the full name; the
    // code itself is still "00700.HK" here.
    o.setDataType(QStringLiteral("20003"));
    o.setStockName(QStringLiteral("AAPL 260116 200.00C"));
    EXPECT_EQ(AmendRules::codeText(o), QStringLiteral("AAPL 260116 200.00C"));
    EXPECT_EQ(AmendRules::quantityText(QStringLiteral("12000")), QStringLiteral("12,000"));

    // Lots: a US option's multiplier or 100; until the quote arrives the checks use 1.
    EXPECT_EQ(AmendRules::lotOfQuote(true, QStringLiteral("0"), QStringLiteral("1")), 100);
    // The second argument is the multiplier and counts for options only: "10" gives 10, and "0"
    // falls back to 100. For the stock below, the lot text is used instead, and "500.0" is read as
    // the whole number 500.
    EXPECT_EQ(AmendRules::lotOfQuote(true, QStringLiteral("10"), QStringLiteral("1")), 10);
    EXPECT_EQ(AmendRules::lotOfQuote(false, QStringLiteral("0"), QStringLiteral("500.0")), 500);
    EXPECT_EQ(AmendRules::checkLot(false, 0), 1);
    // checkLot returns 1 here although a lot of 100 is passed, while confirmLot below turns 0 into
    // 100. The two serve different steps and cannot stand in for each other.
    EXPECT_EQ(AmendRules::checkLot(true, 100), 1);
    EXPECT_EQ(AmendRules::confirmLot(true, 0), 100);
}

TEST(AmendRules, TypingThePrice)
{
    struct Case {
        int tradeType;
        const char* dataType;
        const char* typed;
        int oldLength;
        bool accepted;
        const char* shown;
    };
    // Surplus decimals are cut and not rounded: 1.5678 becomes 1.56, not 1.57. Empty text and
    // "12." are accepted, since the field must allow clearing and a half-typed number. With an old
    // length of 4, four typed decimals stay, but three are cut to two.
    const Case cases[] = {
        {0, "10000", "1000001", 0, false, ""},       // above 1,000,000
        {0, "10000", "10.5.", 0, false, ""},         // a second point
        {0, "10000", "1a", 0, false, ""},
        {0, "10000", "", 0, true, ""},
        {0, "10000", "10.1234", 0, true, "10.123"},  // Hong Kong 3 decimals
        {1, "30000", "10.123", 0, true, "10.12"},    // A shares 2
        {1, "30002", "10.1234", 0, true, "10.123"},  // 3 for data type 30002
        {2, "20000", "0.51234", 0, true, "0.5123"},  // US below 1: 4
        {2, "20000", "1.5678", 0, true, "1.56"},     // US from 1: 2
        {2, "20000", "1.5678", 4, true, "1.5678"},   // a price that had 4 keeps them
        {2, "20000", "1.567", 4, true, "1.56"},
        {0, "10000", "12.", 0, true, "12."},
    };
    // The option flag is off for all of these, so the tick text "0.01" passed along does not
    // decide the decimals; market, data type and price do.
    for (const Case& c : cases) {
        const auto e = AmendRules::typePrice(QString::fromLatin1(c.typed), c.tradeType, QString::fromLatin1(c.dataType),
                                             false, QStringLiteral("0.01"), c.oldLength);
        EXPECT_EQ(e.accepted, c.accepted) << c.typed;
        // The text is compared only for accepted input. What a refused result carries as text is
        // not fixed by this test.
        if (c.accepted)
            EXPECT_EQ(e.text, QString::fromLatin1(c.shown)) << c.typed;
    }
    // A US option takes the decimals of its ladder's step.
    EXPECT_EQ(AmendRules::typePrice(QStringLiteral("3.456"), 2, {}, true, QStringLiteral("0.01_3_0.05"), 0).text,
              QStringLiteral("3.45"));
}

TEST(AmendRules, TypingAndSteppingTheQuantity)
{
    // Separators are removed and set again: "1,234,5678" has eight digits, the last one is dropped
    // and the rest is grouped anew. This result and the pasted one below are both nine characters
    // long, seven digits with two separators or nine bare digits.
    EXPECT_EQ(AmendRules::typeQuantity(QStringLiteral("1,234,5678")), QStringLiteral("1,234,567")) << "an eighth digit";
    EXPECT_EQ(AmendRules::typeQuantity(QStringLiteral("123456789012")), QStringLiteral("123456789")) << "a paste";
    // Letters are dropped from the middle and the remaining digits join up, so "12a34" becomes
    // 1234 and is then grouped.
    EXPECT_EQ(AmendRules::typeQuantity(QStringLiteral("12a34")), QStringLiteral("1,234"));
    // With no digit left the field becomes empty, not "0".
    EXPECT_EQ(AmendRules::typeQuantity(QStringLiteral("abc")), QString());

    struct Case {
        int tradeType;
        const char* type;
        qint64 lot;
        const char* quantity;
        bool up;
        const char* expected;
    };
    // Stepping down is not clamped at zero: 50 less a lot of 100 gives -50, which lotCheck later
    // refuses. From "0" there is no further step down, and "-50" does not move up either. Type "7"
    // ignores the lot of 100, and markets 1 and 2 use 100 and 1 although the lot is 0.
    const Case cases[] = {
        {0, "2", 100, "50", false, "-50"}, // below the lot: the submission refuses what is left
        {0, "2", 100, "1,000", true, "1,100"},
        {0, "7", 100, "50", false, "49"},  // odd lots step by 1
        {0, "2", 100, "0", false, "0"},    // nothing below 0
        {0, "2", 100, "-50", true, "-50"},
        {1, "3", 0, "200", true, "300"},   // A shares by 100
        {2, "3", 0, "5", false, "4"},      // US by 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmendRules::stepQuantity(c.tradeType, QString::fromLatin1(c.type), c.lot, QString::fromLatin1(c.quantity),
                                           c.up),
                  QString::fromLatin1(c.expected))
            << c.tradeType << " " << c.quantity << (c.up ? " up" : " down");
}

TEST(AmendRules, PriceStepsAndTickTipsAgreeWithTheBackEndAtEveryHongKongBand)
{
    // Band boundaries of the Hong Kong spread table with the steps below and above them.
    struct Band {
        // Bounds and steps are kept as text because the tip quotes the step as written; the
        // arithmetic below converts them to numbers.
        const char* bound;
        const char* below;
        const char* above;
    };
    // The step above one bound is the step below the next, so the rows chain through the whole
    // table: 0.01 holds from 0.5 to 10, and 0.02 from 10 to 20. A change to one step has to be
    // made in both neighbouring rows.
    const Band bands[] = {{"0.25", "0.001", "0.005"}, {"0.5", "0.005", "0.01"}, {"10", "0.01", "0.02"},
                          {"20", "0.02", "0.05"},     {"100", "0.05", "0.1"},   {"200", "0.1", "0.2"},
                          {"500", "0.2", "0.5"},      {"1000", "0.5", "1"},     {"2000", "1", "2"},
                          {"5000", "2", "5"}};
    // The untouched inputs stand for a Hong Kong stock that is no option and has no auction range,
    // so any tip they produce is a tick tip.
    AmendRules::PriceTipInputs hk;
    for (const Band& b : bands) {
        const QString bound = QString::fromLatin1(b.bound);
        const double v = bound.toDouble();
        // At a bound the direction picks the band. From 10 the step up is 0.02, giving 10.02, and
        // the step down is 0.01, giving 9.99. Using one step for both ways would be wrong on one
        // side of each bound.
        const QString up = AmendRules::stepPrice(0, false, 3, {}, {}, bound, true);
        const QString down = AmendRules::stepPrice(0, false, 3, {}, {}, bound, false);
        // Sums such as 10 + 0.02 are not exact in binary, so the comparison allows the last few
        // bits to differ.
        EXPECT_DOUBLE_EQ(up.toDouble(), v + QString::fromLatin1(b.above).toDouble()) << b.bound;
        EXPECT_DOUBLE_EQ(down.toDouble(), v - QString::fromLatin1(b.below).toDouble()) << b.bound;
        // Back up from below lands on the bound again.
        EXPECT_DOUBLE_EQ(AmendRules::stepPrice(0, false, 3, {}, {}, down, true).toDouble(), v) << b.bound;
        // Each price is put to both the back end and the tip. A price the back end takes must
        // bring no tip, otherwise the screen would warn about an order that goes through.
        for (const QString& p : {bound, up, down}) {
            EXPECT_TRUE(backend::OrderEngine::onTick(0, p.toDouble())) << p.toStdString();
            EXPECT_EQ(AmendRules::priceTip(p, hk), QString()) << p.toStdString();
        }
        // The lower band's step just above the bound is off the grid on both sides.
        const double off = v + QString::fromLatin1(b.below).toDouble();
        // Three decimals are enough because the smallest step in the table is 0.001.
        const QString offText = QString::number(off, 'f', 3);
        EXPECT_FALSE(backend::OrderEngine::onTick(0, off)) << offText.toStdString();
        EXPECT_EQ(AmendRules::priceTip(offText, hk),
                  QStringLiteral("该股最小变动单位是%1，请修改委托价格至%1的整数倍").arg(QString::fromLatin1(b.above)))
            << offText.toStdString();
    }
    // 20.03 with 0.05; 20.15 is on the grid (single-precision products would call it off).
    EXPECT_EQ(AmendRules::priceTip(QStringLiteral("20.03"), hk),
              QStringLiteral("该股最小变动单位是0.05，请修改委托价格至0.05的整数倍"));
    // 20.15 is 403 steps of 0.05, but neither number is exact in binary, so the grid test cannot
    // rely on a remainder of exactly zero.
    EXPECT_EQ(AmendRules::priceTip(QStringLiteral("20.15"), hk), QString());
    AmendRules::PriceTipInputs option;
    option.tradeType = 2;
    option.isOption = true;
    // An option takes its step from this text and not from the Hong Kong table. Its tip also
    // speaks of the contract where the stock's tip speaks of the share.
    option.tickSize = QStringLiteral("0.05");
    EXPECT_EQ(AmendRules::priceTip(QStringLiteral("10.03"), option),
              QStringLiteral("该合约最小变动单位是0.05，请修改委托价格至0.05的整数倍"));
}

TEST(AmendRules, AuctionRangeTipsBySession)
{
    AmendRules::PriceTipInputs in;
    // Type "0", the at-auction limit order, is what turns the range check on; the bounds stay set
    // below when the type changes to "2".
    in.typeCode = QStringLiteral("0");
    in.lowerPrice = QStringLiteral("10.00");
    in.upperPrice = QStringLiteral("11.00");
    in.tradingSession = QStringLiteral("2");
    // The price 12 lies on the 0.02 grid, so the tip can only come from the range. Session "2"
    // warns that the order will not trade in the auction or is refused, while session "1" below
    // says it will be refused.
    EXPECT_EQ(AmendRules::priceTip(QStringLiteral("12"), in),
              QStringLiteral("委托价格已超出价格范围,继续下单,不会在竞价阶段成交或拒绝."));
    in.tradingSession = QStringLiteral("1");
    EXPECT_EQ(AmendRules::priceTip(QStringLiteral("12"), in), QStringLiteral("委托价格已超出价格范围,继续下单,会被拒绝."));
    // Both bounds belong to the range.
    EXPECT_EQ(AmendRules::priceTip(QStringLiteral("10"), in), QString());
    EXPECT_EQ(AmendRules::priceTip(QStringLiteral("11"), in), QString());
    // 9.99 and 11.02 are the nearest valid ticks outside the range, one step of 0.01 below 10 and
    // one of 0.02 above 11. Both are on the grid, so these tips are range tips as well.
    EXPECT_FALSE(AmendRules::priceTip(QStringLiteral("9.99"), in).isEmpty());
    EXPECT_FALSE(AmendRules::priceTip(QStringLiteral("11.02"), in).isEmpty());
    // Another order type gets no range tip, and no tip at all for an empty price.
    in.typeCode = QStringLiteral("2");
    EXPECT_EQ(AmendRules::priceTip(QStringLiteral("12"), in), QString());
    EXPECT_EQ(AmendRules::priceTip(QString(), in), QString());
}

TEST(AmendRules, AmountsAndChange)
{
    // The title doubles as the text shown when no amount can be worked out: no quantity, no price,
    // or a market order.
    const QString title = QString::fromUtf8(AmendRules::kAmountTitle);
    // An option's amount includes the lot: 2 × 1.5 × 100 = 300.00. The stock below is passed the
    // same lot of 100, but it does not enter: 1,000 × 0.5 = 500.00.
    EXPECT_EQ(AmendRules::amountText(QStringLiteral("2"), QStringLiteral("1.5"), 2, {}, true, 100, QStringLiteral("3")),
              QStringLiteral("300.00"));
    EXPECT_EQ(AmendRules::amountText(QStringLiteral("1,000"), QStringLiteral("0.5"), 0, {}, false, 100, QStringLiteral("2")),
              QStringLiteral("500.00"));
    EXPECT_EQ(AmendRules::amountText(QStringLiteral("1,000,000"), QStringLiteral("10"), 0, {}, false, 100,
                                     QStringLiteral("2")),
              QStringLiteral("10,000,000.00"));
    EXPECT_EQ(AmendRules::amountText(QString(), QStringLiteral("10"), 0, {}, false, 100, QStringLiteral("2")), title);
    EXPECT_EQ(AmendRules::amountText(QStringLiteral("100"), QString(), 0, {}, false, 100, QStringLiteral("2")), title);
    EXPECT_EQ(AmendRules::amountText(QStringLiteral("100"), QStringLiteral("10"), 0, {}, false, 100, QStringLiteral("5")),
              title)
        << "a market order shows no amount";

    // A previous close of 0, or none, gives no result at all and so avoids a division by zero.
    // Callers have to test the result before they read its text or sign.
    EXPECT_FALSE(AmendRules::change(QStringLiteral("11"), QStringLiteral("0"), QStringLiteral("2"))) << "close 0";
    EXPECT_FALSE(AmendRules::change(QStringLiteral("11"), QString(), QStringLiteral("2")));
    // The change is measured against the close: (11 - 10) / 10 is 10.00%. For 9.5 the same sum is
    // negative, which gives the sign -1.
    const auto up = AmendRules::change(QStringLiteral("11"), QStringLiteral("10"), QStringLiteral("2"));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->text, QStringLiteral("10.00%"));
    EXPECT_EQ(up->sign, 1);
    EXPECT_EQ(AmendRules::change(QStringLiteral("9.5"), QStringLiteral("10"), QStringLiteral("2"))->sign, -1);
    // The type "5" makes the change 0.00% although 9.5 against 10 would be a fall, because a
    // market order has no price of its own to compare.
    EXPECT_EQ(AmendRules::change(QStringLiteral("9.5"), QStringLiteral("10"), QStringLiteral("5"))->text,
              QStringLiteral("0.00%"));
    // The rise is 0.0001%, which shows as 0.00%. The sign is taken from the rounded figure, so a
    // zero label is not coloured as a rise.
    EXPECT_EQ(AmendRules::change(QStringLiteral("10.00001"), QStringLiteral("10"), QStringLiteral("2"))->sign, 0)
        << "the colour follows the label as shown";
}

TEST(AmendRules, MaximumQuantityQueries)
{
    // With the flag set, buying and selling use the same query. Without it the side decides: "3"
    // asks for the buying maximum and "2" for the sellable quantity.
    EXPECT_EQ(AmendRules::maxQuery(QStringLiteral("1"), true), AmendRules::MaxQuery::AmendMaxAsset);
    EXPECT_EQ(AmendRules::maxQuery(QStringLiteral("2"), true), AmendRules::MaxQuery::AmendMaxAsset);
    EXPECT_EQ(AmendRules::maxQuery(QStringLiteral("3"), false), AmendRules::MaxQuery::ModifyBuy);
    EXPECT_EQ(AmendRules::maxQuery(QStringLiteral("2"), false), AmendRules::MaxQuery::Sellable);
    // The unfilled part of the order being amended counts as sellable.
    EXPECT_EQ(AmendRules::sellableWithOrder(QStringLiteral("200"), order("2", "2", "300", "500", "100")),
              QStringLiteral("600"));
    // The sign of the position selects the value: none gives 2, a negative quantity gives 1 and a
    // positive one gives 0.
    EXPECT_EQ(AmendRules::shortTypeOfPosition(QStringLiteral("0")), 2);
    EXPECT_EQ(AmendRules::shortTypeOfPosition(QStringLiteral("-100")), 1);
    EXPECT_EQ(AmendRules::shortTypeOfPosition(QStringLiteral("300")), 0);
}

TEST(AmendRules, SubmissionChecks)
{
    // Market and at-auction orders need no price; every order needs a quantity.
    EXPECT_FALSE(AmendRules::inputCheck(QStringLiteral("5"), QString(), QStringLiteral("100")));
    // The "0" is the fixed price of an at-auction order. For type "2" just below, the same "0"
    // counts as no price entered.
    EXPECT_FALSE(AmendRules::inputCheck(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("100")));
    EXPECT_EQ(AmendRules::inputCheck(QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("100"))->body,
              QStringLiteral("请输入您的委托价格"));
    EXPECT_EQ(AmendRules::inputCheck(QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("0"))->body,
              QStringLiteral("请输入您的委托数量"));
    // With the market's decimals, the price must be a plain decimal with no more of them.
    for (const char* price : {"1e3", "10.0000000001", "10.0001", "10.0.1"}) {
        // "1e3" would convert to a number without trouble, so the check has to look at the text
        // itself. The last argument allows three decimals, which refuses "10.0001" with its four.
        const auto bad = AmendRules::inputCheck(QStringLiteral("2"), QString::fromLatin1(price), QStringLiteral("100"), 3);
        ASSERT_TRUE(bad) << price;
        EXPECT_EQ(bad->body, QStringLiteral("请输入正确的委托价格")) << price;
    }
    // Thousands separators are allowed, and three decimals are exactly the limit.
    EXPECT_FALSE(AmendRules::inputCheck(QStringLiteral("2"), QStringLiteral("1,010.002"), QStringLiteral("100"), 3));
    // The same "1e3" passes for a market order, because its price is not checked at all.
    EXPECT_FALSE(AmendRules::inputCheck(QStringLiteral("5"), QStringLiteral("1e3"), QStringLiteral("100"), 3));

    const UserTradeModel o = order("2", "1", "10", "1000");
    // Values are compared and not texts: "10.0" equals the order's "10" and "1,000" its "1000". A
    // difference in either price or quantity is enough to count as a change.
    EXPECT_TRUE(AmendRules::unchanged(QStringLiteral("10.0"), QStringLiteral("1,000"), o));
    EXPECT_FALSE(AmendRules::unchanged(QStringLiteral("10.02"), QStringLiteral("1,000"), o));
    EXPECT_FALSE(AmendRules::unchanged(QStringLiteral("10"), QStringLiteral("900"), o));
    // Compared exactly: single precision would take these two prices for one.
    const UserTradeModel big = order("2", "1", "100000.125", "100");
    EXPECT_FALSE(AmendRules::unchanged(QStringLiteral("100000.130"), QStringLiteral("100"), big));

    const auto lot = AmendRules::lotCheck(QStringLiteral("2"), 100, 100, QStringLiteral("150"));
    ASSERT_TRUE(lot);
    // The message keeps its placeholder and the number travels apart in arg, so whoever shows it
    // fills the lot in. The text must stay unformatted here, as it would otherwise not match its
    // key.
    EXPECT_EQ(lot->body, QStringLiteral("数量必须为%ld的整数倍。"));
    EXPECT_EQ(lot->arg, 100);
    // -50 is what stepping 50 down by a lot of 100 leaves behind, and this check is what stops it.
    EXPECT_TRUE(AmendRules::lotCheck(QStringLiteral("2"), 100, 100, QStringLiteral("-50")));
    EXPECT_FALSE(AmendRules::lotCheck(QStringLiteral("2"), 1, 0, QStringLiteral("150"))) << "lot 1 before the quote";
    // Odd lots stay within one lot (known once the quote came).
    EXPECT_FALSE(AmendRules::lotCheck(QStringLiteral("7"), 100, 100, QStringLiteral("50")));
    // A full lot is already too much for an odd-lot order: with a lot of 100, a quantity of 50
    // passes and 100 is refused. A third argument of 0, as in the call below, means the lot is not
    // known yet, and the limit is not applied.
    EXPECT_EQ(AmendRules::lotCheck(QStringLiteral("7"), 100, 100, QStringLiteral("100"))->body,
              QStringLiteral("交易所规定，碎股的买入卖出数量均不得超过一手"));
    EXPECT_FALSE(AmendRules::lotCheck(QStringLiteral("7"), 1, 0, QStringLiteral("100")));

    // The cash figure: US always; elsewhere side "1" only ("3" included in the refusal).
    EXPECT_EQ(AmendRules::enableCashBuyAmount(0, QStringLiteral("1"), QStringLiteral("5000")), QStringLiteral("5000"));
    EXPECT_EQ(AmendRules::enableCashBuyAmount(1, QStringLiteral("3"), QStringLiteral("5000")), QString());
    EXPECT_EQ(AmendRules::enableCashBuyAmount(0, QStringLiteral("2"), QStringLiteral("5000")), QString());
    // In market 2 the figure is sent for side "2" as well, where market 0 sends an empty text for
    // the same side.
    EXPECT_EQ(AmendRules::enableCashBuyAmount(2, QStringLiteral("2"), QStringLiteral("5000")), QStringLiteral("5000"));
}

TEST(AmendRules, MessagesOfTheAmendment)
{
    UserTradeModel us = order("5", "2", "180.5", "10", "0", "P");
    us.setStockCode(QStringLiteral("AAPL"));
    // The typed price is empty, so the request has to fall back on the order's 180.5. The quantity
    // does come from the input and loses its separator on the way.
    StockModifyEntrustRequest m = AmendRules::modifyRequest(2, us, QString(), QStringLiteral("1,200"), QStringLiteral("99"));
    EXPECT_EQ(m.entrustprice(), "180.5") << "a US market order sends its own price";
    EXPECT_EQ(m.entrustamount(), "1200");
    EXPECT_EQ(m.exchangetype(), "P");
    EXPECT_EQ(m.enablecashbuyamount(), "99");
    // Exchange "t" must reach the request as it is. An exchange that market 0 does not know, "x"
    // below, is sent as "K" instead.
    UserTradeModel a = order("3", "1", "10", "100", "0", "t");
    m = AmendRules::modifyRequest(1, a, QStringLiteral("10.5"), QStringLiteral("200"), QStringLiteral("8"));
    EXPECT_EQ(m.exchangetype(), "t");
    EXPECT_EQ(m.entrustprice(), "10.5");
    EXPECT_EQ(m.entrustid(), "E00000001");
    EXPECT_EQ(AmendRules::modifyRequest(0, order("2", "1", "1", "1", "0", "x"), {}, {}, {}).exchangetype(), "K");

    const UserTradeModel hk = order("2", "1", "300", "500", "100");
    // The order is partly filled, 100 of 500. The request carries the new total of 1000 and the
    // filled 100 side by side, without subtracting one from the other.
    const auto part = AmendRules::combinedRequest(hk, QStringLiteral("310"), QStringLiteral("1,000"),
                                                  QStringLiteral("7000"), QStringLiteral("10000"));
    EXPECT_EQ(part.entrusttime(), "2026-12-16 10:01:02");
    EXPECT_EQ(part.entrustamount(), "1000");
    EXPECT_EQ(part.hasadditionalorder(), 1);
    EXPECT_EQ(part.businessamount(), "100");
    // The order was built without a data type, so "10000" is what the request falls back on.
    EXPECT_EQ(part.datatype(), "10000");
    EXPECT_TRUE(part.cond1type().empty());
    EXPECT_TRUE(part.entrustflag().empty()) << "the panel sets it";

    const auto shown = AmendRules::confirmOrder(hk, QStringLiteral("310"), QStringLiteral("1,000"), QStringLiteral("7000"));
    EXPECT_EQ(shown.entrusttype(), "2");
    // The session is text in the order and a number in the message, so "1" has to be converted.
    EXPECT_EQ(shown.sessiontype(), 1);

    CondOrder info;
    // The two sets of conditions get unlike values, 320 with type 2 and 280 with type 3, so that
    // mixing them up would show. The names also shift: condprice here becomes cond1price in the
    // filled model, and condpricetype becomes condprice1type.
    info.set_cond1type("1");
    info.set_condprice("320");
    info.set_condpricetype(2);
    info.set_cond2price("280");
    info.set_cond2pricetype(3);
    info.set_entrustflag("F");
    const auto fill = AmendRules::fillModel(hk, info);
    EXPECT_EQ(fill.id(), "E00000001");
    // The volume is the order's full quantity of 500, not the 400 still unfilled.
    EXPECT_EQ(fill.volume(), 500);
    EXPECT_EQ(fill.buyorsell(), 1);
    EXPECT_EQ(fill.cond1price(), "320");
    EXPECT_EQ(fill.condprice1type(), 2);
    EXPECT_EQ(fill.condprice2type(), 3);
    EXPECT_EQ(fill.entrustflag(), "F");
    EXPECT_EQ(fill.sessiontype(), 1);
    const auto query = AmendRules::attachedQuery(hk);
    EXPECT_EQ(query.entrustno(), "E00000001");
    EXPECT_EQ(query.entrusttime(), "2026-12-16 10:01:02");

    // The title follows the trade type number: 0 gives the Hong Kong title, 2 the US one and 7 the
    // futures one.
    EXPECT_EQ(AmendRules::windowTitleKey(0), QStringLiteral("改单(港股)"));
    EXPECT_EQ(AmendRules::windowTitleKey(2), QStringLiteral("改单(美股)"));
    EXPECT_EQ(AmendRules::windowTitleKey(7), QStringLiteral("改单(期货)"));
    // The trade type is found from the exchange code, "v" giving 1 and "P" giving 2, the same
    // numbers that the screen and message rules above take as their market.
    EXPECT_EQ(AmendRules::tradeTypeOfExchange(QStringLiteral("v")), 1);
    EXPECT_EQ(AmendRules::tradeTypeOfExchange(QStringLiteral("P")), 2);
}
