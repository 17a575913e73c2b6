// The futures amendment and close-out form without widgets: the two fills, the quote, product
// and maximum-quantity answers, its own price-lock codes (2 ask, 3 bid, against the ticket's),
// the validity row with its date and night box, stepping, and the fields sent.
#include "trade/model/futures/QVSpChangeOrderModel.h"

#include <QMap>

#include <gtest/gtest.h>

using qv::SpChangeOrderModel;
using qv::SpOrderRow;
using qv::SpPositionRow;

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

struct FormFixture {
    QMap<QString, QVariant> prefs;
    bool night = false;
    int quoteRequests = 0;
    int priceRequests = 0;

    SpChangeOrderModel make()
    {
        SpChangeOrderModel::Services s;
        s.preference = [this](const QString& k) { return prefs.value(k); };
        s.setPreference = [this](const QString& k, const QVariant& v) { prefs.insert(k, v); };
        s.today = [] { return QDate(2026, 12, 16); };
        s.nightSessionNow = [this] { return night; };
        s.requestQuote = [this] { ++quoteRequests; };
        s.requestPrice = [this] { ++priceRequests; };
        SpChangeOrderModel m(s);
        m.setContract(u8("HSI2601"), u8("HSI2601"), u8("name"));
        return m;
    }
};

SpChangeOrderModel::MaxAmount amount(qint64 position)
{
    SpChangeOrderModel::MaxAmount a;
    a.positionAmount = position;
    a.maxBuy = 11;
    a.maxSell = 12;
    a.maxShortBuy = 13;
    a.maxShortSell = 14;
    a.initialMargin = u8("89000.00");
    a.ccy = u8("HKD");
    return a;
}

} // namespace

TEST(SpChangeOrderModel, CloseOutFillTakesTheOppositeSideAndTheAvailableQuantityFollowsThePosition)
{
    struct Case {
        const char* qty;
        qint64 answeredPosition;
        bool buy;
        const char* quantity;
        const char* title;
        const char* available;
    };
    const Case cases[] = {
        {"-3", -3, true, "3", "平仓", "13"},  // short 3 bought back: the short-buy maximum
        {"5", 5, false, "5", "可卖", "5"},    // long 5 sold: what closes it, not the 12 that also open short
        {"2", 2, false, "2", "可卖", "2"},    // two lots held (the answer's 12 counts the short it opens)
        {"20", 20, false, "20", "可卖", "12"}, // a maximum below the position (contracts held back)
        {"5", 0, false, "5", "沽空", "14"},   // a sell without a long position shorts
        {"-2", 0, true, "2", "可买", "11"},
    };
    for (const Case& c : cases) {
        FormFixture fx;
        SpChangeOrderModel m = fx.make();
        m.fillPosition(SpPositionRow{u8(c.qty)});
        EXPECT_EQ(m.isBuy(), c.buy) << c.qty;
        EXPECT_EQ(m.quantityText(), u8(c.quantity));
        EXPECT_EQ(m.orderType(), 0);
        EXPECT_EQ(m.validity(), 0);
        EXPECT_EQ(m.availableText(), u8("--"));
        m.applyMaxAmount(amount(c.answeredPosition));
        EXPECT_EQ(m.availableTitleKey(), u8(c.title)) << c.qty << " / " << c.answeredPosition;
        EXPECT_EQ(m.availableText(), u8(c.available));
        EXPECT_FALSE(m.isChangeOrder());
    }
}

TEST(SpChangeOrderModel, PriceLockCodesMeanAskAndBidTheOtherWayRoundFromTheTicket)
{
    struct Case {
        QVariant stored;
        const char* title;
        const char* filled;
    };
    const Case cases[] = {
        {QVariant(), "价格", "100"}, {0, "价格", "100"}, {1, "最新", "100"},
        {2, "卖一", "101"},  // the ticket's "跟买一" reads as ask 1 here
        {3, "买一", "99"},
        {4, "价格", "100"},  // the ticket's opposite price: no item, the title stays, last price
        {5, "价格", "100"},
    };
    for (const Case& c : cases) {
        FormFixture fx;
        if (c.stored.isValid())
            fx.prefs.insert(u8("SpPriceLockKey"), c.stored);
        SpChangeOrderModel m = fx.make();
        m.fillPosition({u8("1")});
        m.applyQuote(u8("100"), u8("99"), u8("101"));
        EXPECT_EQ(m.priceTitleKey(), u8(c.title)) << c.stored.toInt();
        EXPECT_EQ(m.priceText(), u8(c.filled)) << c.stored.toInt();
    }
    // "买一价" chosen in the form is stored as 3, which a plain ticket reads as ask 1.
    FormFixture fx;
    SpChangeOrderModel m = fx.make();
    m.chooseLock(3);
    EXPECT_EQ(fx.prefs.value(u8("SpPriceLockKey")).toInt(), 3);
    EXPECT_EQ(fx.priceRequests, 1) << "the quote is asked again to fill by the new code";
    EXPECT_EQ(fx.quoteRequests, 0) << "the product information is not asked again";
    m.chooseLock(4);
    EXPECT_EQ(fx.prefs.value(u8("SpPriceLockKey")).toInt(), 3) << "no item for the ticket's codes 4 and 5";
    EXPECT_EQ(qv::SpFormLock::menuKeys(), (QStringList{u8("指定价"), u8("最新价"), u8("卖一价"), u8("买一价")}));
}

TEST(SpChangeOrderModel, AmendmentFillKeepsTheOrdersValuesAndFreezesTheRest)
{
    FormFixture fx;
    fx.night = true; // a night session does not tick the box of an amendment
    SpChangeOrderModel m = fx.make();
    SpOrderRow row;
    row.entrustId = u8("9001");
    row.entrustAmount = u8("1,000");
    row.entrustPrice = u8("17700");
    row.entrustBs = u8("2");
    row.entrustTypeNum = u8("0");
    row.validType = u8("4");
    row.validTypeDesc = u8("2026/12/24");
    row.orderOptions = 0;
    m.fillOrder(row);
    m.applyProductInfo(u8("1"), 1, u8("20270129"), true);
    EXPECT_TRUE(m.isChangeOrder());
    EXPECT_FALSE(m.isBuy());
    EXPECT_EQ(m.dateText(), u8("2026-12-24收盘前"));
    EXPECT_FALSE(m.nightTicked()) << "the order's flag, not the night session";
    m.toggleNight();
    EXPECT_FALSE(m.nightTicked()) << "frozen in an amendment";
    // The first quote answer keeps the order's price; a later one refills it.
    m.applyQuote(u8("17800"), u8("17799"), u8("17801"));
    EXPECT_EQ(m.priceText(), u8("17700"));
    const auto out = m.press(false);
    ASSERT_EQ(out.kind, SpChangeOrderModel::Outcome::Send);
    EXPECT_TRUE(out.amend);
    EXPECT_EQ(out.entrustId, u8("9001"));
    EXPECT_EQ(out.fields.validTimeType, u8("4"));
    EXPECT_EQ(out.fields.validTime, u8("20261224"));
    EXPECT_EQ(out.fields.entrustAmount, u8("1000")) << "sent without separators";
    EXPECT_EQ(out.fields.entrustBs, u8("2"));
    m.applyQuote(u8("17800"), u8("17799"), u8("17801"));
    EXPECT_EQ(m.priceText(), u8("17800"));

    // An auction order: no price row, no price sent.
    SpChangeOrderModel auction = fx.make();
    row.entrustTypeNum = u8("1");
    row.validType = u8("0");
    auction.fillOrder(row);
    EXPECT_FALSE(auction.priceRowVisible());
    auction.applyQuote(u8("17800"), u8("17799"), u8("17801"));
    auction.applyQuote(u8("17800"), u8("17799"), u8("17801"));
    EXPECT_TRUE(auction.priceText().isEmpty());
    EXPECT_TRUE(auction.priceMasked());
    const auto sent = auction.press(false);
    ASSERT_EQ(sent.kind, SpChangeOrderModel::Outcome::Send) << sent.messageKey.toStdString();
    EXPECT_TRUE(sent.fields.entrustPrice.isEmpty());

    // A type outside 0-2 keeps what the form showed (limit on a new form); night flag 1 ticks.
    SpChangeOrderModel foreign = fx.make();
    row.entrustTypeNum = u8("7");
    row.orderOptions = 1;
    foreign.fillOrder(row);
    EXPECT_EQ(foreign.orderType(), 0);
    EXPECT_TRUE(foreign.nightTicked());
}

TEST(SpChangeOrderModel, InputChecksAndTheConfirmationTexts)
{
    struct Case {
        const char* code;
        int type;
        const char* price;
        const char* quantity;
        const char* refusal;
    };
    const Case cases[] = {
        {"", 0, "100", "1", "期货代码不能为空！"},
        {"HSI2601", 0, "", "1", "期货价格不能为空！"},
        {"HSI2601", 0, "0", "1", "期货价格不能为空！"},
        {"HSI2601", 0, "0.00", "1", "期货价格不能为空！"},
        {"HSI2601", 1, "", "1", ""},  // auction and market orders need no price
        {"HSI2601", 2, "", "1", ""},
        {"HSI2601", 0, "100", "", "期货数量不能为空！"},
    };
    for (const Case& c : cases) {
        FormFixture fx;
        SpChangeOrderModel m = fx.make();
        m.setContract(u8(c.code), u8(c.code), u8("name"));
        m.fillPosition({u8("1")});
        m.setOrderType(c.type);
        m.typePrice(u8(c.price));
        m.typeQuantity(u8(c.quantity));
        const auto out = m.press(false);
        if (*c.refusal) {
            EXPECT_EQ(out.kind, SpChangeOrderModel::Outcome::Refused) << c.code << c.type << c.price;
            EXPECT_EQ(out.messageKey, u8(c.refusal));
        } else {
            EXPECT_EQ(out.kind, SpChangeOrderModel::Outcome::Send) << out.messageKey.toStdString();
        }
    }
    FormFixture fx;
    SpChangeOrderModel m = fx.make();
    m.fillPosition({u8("-1000")});
    EXPECT_EQ(m.quantityText(), u8("1000"));
    m.typeQuantity(u8("1000"));
    m.typePrice(u8("17800"));
    const auto confirm = m.press(true);
    ASSERT_EQ(confirm.kind, SpChangeOrderModel::Outcome::Confirm);
    EXPECT_EQ(confirm.confirm.titleKey, u8("买入"));
    EXPECT_EQ(confirm.confirm.quantity, u8("1,000"));
    EXPECT_EQ(confirm.fields.entrustAmount, u8("1000"));
    EXPECT_EQ(confirm.confirm.validity, u8("今日有效 2026-12-16收盘前")) << "a space between the name and the date";
    m.setValidity(1);
    EXPECT_EQ(m.press(true).confirm.validity, u8("成交并取消")) << "FAK shows its name alone";
}

// An order's price as the list hands it over, or a quote's, reaches the field past its typing
// filter: a limit order goes out only at a plain decimal of the contract's decimals.
TEST(SpChangeOrderModel, APriceThatIsNoPlainDecimalOfTheContractIsRefused)
{
    for (const char* price : {"1e308", "17800.0000000001", "0x4588", "inf", "17800.5", "17800.000"}) {
        FormFixture fx;
        SpChangeOrderModel m = fx.make();
        m.applyProductInfo(u8("1"), 1, u8("20260129"), true);
        m.fillOrder({u8("E1"), u8("2"), u8(price), u8("1"), u8("0"), u8("0"), {}, 0});
        ASSERT_EQ(m.priceText(), u8(price));
        const auto out = m.press(false);
        if (QByteArray(price) == "17800.000") {
            EXPECT_EQ(out.kind, SpChangeOrderModel::Outcome::Send) << "zeros past the contract's decimals change nothing";
        } else {
            EXPECT_EQ(out.kind, SpChangeOrderModel::Outcome::Refused) << price;
            // (A text that reads as no number at all is a missing price.)
            EXPECT_EQ(out.messageKey, price[0] == '1' ? u8("请输入正确的委托价格") : u8("期货价格不能为空！")) << price;
        }
    }
}

TEST(SpChangeOrderModel, SteppingAndPastedPrices)
{
    FormFixture fx;
    SpChangeOrderModel m = fx.make();
    m.fillPosition({u8("1")});
    // Before the product information (tick 0) no button changes anything.
    m.typePrice(u8("1"));
    m.stepPrice(true);
    m.stepQuantity(true);
    EXPECT_EQ(m.priceText(), u8("1"));
    EXPECT_EQ(m.quantityText(), u8("1"));

    m.applyProductInfo(u8("0.05"), 1, QString(), false);
    EXPECT_EQ(m.decimals(), 2);
    m.typePrice(u8("0.00"));
    m.stepPrice(false);
    EXPECT_EQ(m.priceText(), u8("-0.05")) << "the form writes a result below 0 as it is";
    m.stepPrice(false);
    EXPECT_EQ(m.priceText(), u8("-0.05")) << "a negative price is left alone";
    m.typePrice(QString());
    m.stepPrice(true);
    EXPECT_EQ(m.priceText(), u8("0.05"));
    m.stepQuantity(true);
    EXPECT_EQ(m.quantityText(), u8("2"));

    // A price pasted with separators loses them; one with two points goes back.
    m.typePrice(u8("17,800.05"));
    EXPECT_EQ(m.priceText(), u8("17800.05"));
    m.typePrice(u8("17.80.05"));
    EXPECT_EQ(m.priceText(), u8("17800.05"));

    // Lot size 0: the quantity and the margin stay.
    m.applyProductInfo(u8("0.05"), 0, QString(), false);
    m.stepQuantity(true);
    EXPECT_EQ(m.quantityText(), u8("2"));
}

TEST(SpChangeOrderModel, ValidityDateAndNightBoxInCloseOutMode)
{
    FormFixture fx;
    SpChangeOrderModel m = fx.make();
    m.fillPosition({u8("2")});
    m.applyProductInfo(u8("1"), 1, u8("2027-01-29"), true);
    m.setValidity(4);
    EXPECT_TRUE(m.calendarVisible());
    EXPECT_FALSE(m.chooseDate(QDate(2026, 12, 15))) << "an earlier day changes nothing";
    EXPECT_TRUE(m.chooseDate(QDate(2026, 12, 30)));
    EXPECT_EQ(m.dateText(), u8("2026-12-30收盘前"));
    EXPECT_EQ(m.fields().validTime, u8("20261230"));
    m.setOrderType(1);
    EXPECT_EQ(m.dateText(), u8("2026-12-16收盘前")) << "a refresh in close-out mode puts today back";
    m.setValidity(3);
    EXPECT_EQ(m.dateText(), u8("2027-01-29收盘前"));
    m.setValidity(2);
    EXPECT_FALSE(m.dateTextVisible());

    // The night box: only for limit orders on a night contract; forced on during the night.
    m.setOrderType(0);
    EXPECT_TRUE(m.nightBoxVisible());
    fx.night = true;
    m.toggleNight();
    m.setValidity(0);
    EXPECT_TRUE(m.nightTicked());
    m.toggleNight();
    EXPECT_FALSE(m.nightTicked());
    m.setOrderType(0);
    EXPECT_TRUE(m.nightTicked()) << "ticked again on every refresh of the validity row";
    EXPECT_EQ(m.fields().orderOptions, u8("1"));
    m.setOrderType(2);
    EXPECT_FALSE(m.nightBoxVisible());
    EXPECT_EQ(m.fields().orderOptions, u8("0"));
}

TEST(SpChangeOrderModel, CloseOutHoldsMarginOnlyForContractsBeyondThePosition)
{
    // 12,500 HKD a contract: closing holds none; contracts beyond the position open the other way.
    struct Case {
        const char* position;
        const char* quantity;
        const char* margin;
    };
    const Case cases[] = {
        {"3", "3", "0.00HKD"},  {"3", "1", "0.00HKD"},  {"-2", "2", "0.00HKD"},
        {"3", "5", "25,000.00HKD"}, {"-2", "3", "12,500.00HKD"},
    };
    for (const Case& c : cases) {
        FormFixture fx;
        SpChangeOrderModel m = fx.make();
        m.fillPosition({u8(c.position)});
        SpChangeOrderModel::MaxAmount a;
        a.initialMargin = u8("12500");
        a.ccy = u8("HKD");
        m.applyMaxAmount(a);
        m.typeQuantity(u8(c.quantity));
        EXPECT_EQ(m.marginText(), u8(c.margin)) << c.position << " " << c.quantity;
    }
    // An amendment of a pending order shows the margin of its whole quantity.
    FormFixture fx;
    SpChangeOrderModel m = fx.make();
    m.fillOrder({u8("E1"), u8("2"), u8("17800"), u8("1"), u8("0"), u8("0"), QString(), 0});
    SpChangeOrderModel::MaxAmount a;
    a.initialMargin = u8("12500");
    a.ccy = u8("HKD");
    m.applyMaxAmount(a);
    EXPECT_EQ(m.marginText(), u8("25,000.00HKD"));
    // Worked at the market's price, the margin follows the amended price, as the order freezes it.
    a.initialMargin = u8("30670");
    a.marginPrice = u8("6134");
    m.applyMaxAmount(a);
    m.typeQuantity(u8("1"));
    m.typePrice(u8("6102"));
    EXPECT_EQ(m.marginText(), u8("30,510.00HKD"));
}

TEST(SpChangeOrderModel, AQuotedPriceTakesTheContractsDecimals)
{
    struct Case {
        const char* tick;
        const char* quoted;
        const char* shown;
    };
    // The quote writes a Hong Kong contract's price in three decimals, a US one in two.
    const Case cases[] = {{"1", "6105.000", "6105"}, {"0.1", "2033.10", "2033.1"}, {"0.25", "4624.5", "4624.50"},
                          {"0.00005", "1.0922", "1.09220"}};
    for (const bool productFirst : {true, false}) {
        for (const Case& c : cases) {
            FormFixture fx;
            SpChangeOrderModel m = fx.make();
            m.fillPosition(SpPositionRow{u8("2")});
            if (productFirst)
                m.applyProductInfo(u8(c.tick), 1, u8("20270129"), true);
            m.applyQuote(u8(c.quoted), u8(c.quoted), u8(c.quoted));
            if (!productFirst)
                m.applyProductInfo(u8(c.tick), 1, u8("20270129"), true);
            EXPECT_EQ(m.priceText(), u8(c.shown)) << c.tick << " " << c.quoted << (productFirst ? "" : " (quote first)");
        }
    }
}

// The order being amended reads its price in the contract's decimals once the tick is known, as
// the order list beside it does; a price off those decimals keeps its value as written.
TEST(SpChangeOrderModel, TheAmendedOrdersPriceTakesTheContractsDecimals)
{
    struct Case {
        const char* tick;
        const char* written;
        const char* shown;
    };
    const Case cases[] = {{"0.1", "2040", "2040.0"},   {"0.1", "2040.20", "2040.2"}, {"1", "6135.000", "6135"},
                          {"5", "33420", "33420"},     {"0.25", "4624.5", "4624.50"}, {"0.1", "2040.25", "2040.25"}};
    for (const Case& c : cases) {
        FormFixture fx;
        SpChangeOrderModel m = fx.make();
        SpOrderRow row;
        row.entrustId = u8("9003");
        row.entrustAmount = u8("1");
        row.entrustPrice = u8(c.written);
        row.entrustBs = u8("2");
        row.entrustTypeNum = u8("0");
        row.validType = u8("0");
        m.fillOrder(row);
        m.applyProductInfo(u8(c.tick), 1, u8("20270129"), true);
        EXPECT_EQ(m.priceText(), u8(c.shown)) << c.tick << " " << c.written;
    }
}

TEST(SpChangeOrderModel, RowFiguresAreReadByTheirLeadingInteger)
{
    // A position row's quantity as a decimal text: its whole part, not 0.
    struct Case {
        const char* qty;
        bool buy;
        const char* quantity;
    };
    const Case cases[] = {{"-3.00", true, "3"}, {" 4", false, "4"}, {"2 lots", false, "2"}, {"abc", false, "0"}};
    for (const Case& c : cases) {
        FormFixture fx;
        SpChangeOrderModel m = fx.make();
        m.fillPosition(SpPositionRow{u8(c.qty)});
        EXPECT_EQ(m.isBuy(), c.buy) << c.qty;
        EXPECT_EQ(m.quantityText(), u8(c.quantity)) << c.qty;
    }
    // An order row's amount, type and validity codes written with decimals.
    FormFixture fx;
    SpChangeOrderModel m = fx.make();
    SpOrderRow row;
    row.entrustId = u8("9002");
    row.entrustAmount = u8("2.0000");
    row.entrustPrice = u8("17700");
    row.entrustBs = u8("1");
    row.entrustTypeNum = u8("1.0");
    row.validType = u8("3.0");
    m.fillOrder(row);
    EXPECT_EQ(m.quantityText(), u8("2"));
    EXPECT_EQ(m.orderType(), 1);
    EXPECT_EQ(m.validity(), 3);
}

// The amendment's validity day is the contract's trading day when its product information names
// one (the night session's orders belong to the next business day), else the server's date.
TEST(SpChangeOrderModel, ValidityDayIsTheContractsTradingDay)
{
    FormFixture fx;
    SpChangeOrderModel m = fx.make();
    m.fillPosition({u8("2")});
    m.applyProductInfo(u8("1"), 1, u8("2027-01-29"), true, QDate(2026, 12, 17));
    EXPECT_EQ(m.dateText(), u8("2026-12-17收盘前"));
    m.setValidity(4);
    EXPECT_EQ(m.dateText(), u8("2026-12-17收盘前"));
    EXPECT_FALSE(m.chooseDate(QDate(2026, 12, 16))) << "the server's date lies before the trading day";
    EXPECT_TRUE(m.chooseDate(QDate(2026, 12, 18)));
    m.applyProductInfo(u8("1"), 1, u8("2027-01-29"), true);
    m.setValidity(0);
    EXPECT_EQ(m.dateText(), u8("2026-12-16收盘前")) << "without a trading day the server's date stands";
}
