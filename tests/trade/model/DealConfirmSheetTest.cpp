// What the order confirmation sheet shows for stock orders and amendments: rows, the price
// written back, notices and heights; the price pre-check answer; the warrant and CBBC reminder
// decision; the price condition order of the pre-check link; the confirmation counter.
#include "trade/model/confirm/QVDealConfirmSheet.h"

#include "data/prefs/QVPreferenceManager.h"

#include <QDate>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// The literals hold Chinese text in UTF-8, so the conversion is spelled out. The same helper
// serves inputs and expected values, which are therefore compared in one encoding.
QString sheetText(const char* text)
{
    return QString::fromUtf8(text);
}

// The market number and the data type must agree, as both take part in choosing formats: 0 goes
// with "10000" for Hong Kong, 1 with "30000" for A shares and 2 with "20000" for US stocks. Stock
// type 1 is an ordinary stock, 2 a CBBC, 3 a warrant and 801 an option.
QVStockItem sheetItem(const char* code, qint64 market, qint64 stockType, const char* dataType = "10000")
{
    QVStockItem it;
    it.setSecurityCode(sheetText(code));
    it.setName(sheetText("测试"));
    it.setDataType(sheetText(dataType));
    it.setMarketType(market);
    it.setStockType(stockType);
    return it;
}

// Price and amount stay text, as in the request, so a test can leave them empty or give more
// decimals than the market allows. Side "1" is buy, "2" sell and "4" short sell. The stock code is
// fixed to 00700 even for US sheets, so a test that depends on the order's code has to set it
// afterwards.
StockEntrustRequest sheetOrder(const char* price, const char* amount, const char* side, const char* type,
                          int session = 0, const char* exchange = "K")
{
    StockEntrustRequest m;
    m.set_stockcode("00700");
    m.set_entrustprice(price);
    m.set_entrustamount(amount);
    m.set_entrustbs(side);
    m.set_entrusttype(type);
    m.set_sessiontype(session);
    m.set_exchangetype(exchange);
    return m;
}

// A Hong Kong sheet on a cash account, check box shown.
QVDealConfirmSheet hkSheet()
{
    QVDealConfirmSheet sheet;
    sheet.inputs.setStockItem(sheetItem("00700.HK", 0, 1));
    sheet.inputs.tradeType = 0;
    sheet.inputs.name = sheetText("腾讯控股");
    // The last price of 1.00 and the balance of 1000 keep the sums simple: an order at 1.00
    // exceeds the cash by its quantity less 1000.
    sheet.inputs.lastPrice = sheetText("1.00");
    sheet.inputs.enableBalance = sheetText("1000");
    sheet.inputs.lotSize = 100;
    sheet.env.hkMarginStatus = sheetText("0");
    return sheet;
}

QVDealConfirmSheet usSheet()
{
    // No balance is given and the environment keeps its defaults, so tests of permissions or
    // sessions change only the fields they are about.
    QVDealConfirmSheet sheet;
    sheet.inputs.setStockItem(sheetItem("AAPL", 2, 1, "20000"));
    sheet.inputs.tradeType = 2;
    sheet.inputs.name = sheetText("苹果");
    sheet.inputs.lastPrice = sheetText("12.00");
    sheet.inputs.lotSize = 1;
    return sheet;
}

// A US option expiring on 2027-01-15 with the third coming trade day on the expiry.
QVDealConfirmSheet optionSheet(bool expiresSoon)
{
    QVDealConfirmSheet sheet;
    sheet.inputs.setStockItem(sheetItem("AAPL270115C200000", 2, 801, "20003"));
    sheet.inputs.tradeType = 2;
    sheet.inputs.name = sheetText("AAPL 270115 C 200");
    // One contract stands for 100 shares, and the lot size enters the order amount: 1.23 for 2
    // contracts makes 246.00.
    sheet.inputs.lotSize = 100;
    sheet.env.optionWarningDays = sheetText("2");
    // When the contract is not to expire soon, the third entry is replaced by another date, so the
    // expiry is nowhere in the list. The warning of 2 days then finds nothing to report.
    const char* days[] = {"2027-01-13", "2027-01-14", expiresSoon ? "2027-01-15" : "2027-01-12", "2027-01-19"};
    for (const char* d : days)
        sheet.env.usComingTradeDays.append(QVariantMap{{sheetText("QVTradeDayKey"), sheetText(d) + sheetText(" 00:00:00")}});
    return sheet;
}

} // namespace

TEST(DealConfirmSheet, HongKongAtAuctionIsValuedAtTheLastPrice)
{
    QVDealConfirmSheet sheet = hkSheet();
    sheet.inputs.lastPrice = sheetText("3.5");
    // Inputs and environment have to be complete before this call, which fills the rows, notices,
    // height and request flags from them. An auction order carries no price, so the last price of
    // 3.5 is written into the order.
    sheet.setEntrustModel(sheetOrder("", "1000", "1", "1"), false);
    using R = QVDealConfirmSheet;
    // The row names stand for places on the sheet, not for fixed contents. With no price to show,
    // the quantity moves up into the Price row, and the Quantity and Amount rows are hidden.
    EXPECT_EQ(sheet.rows[R::Price].title, sheetText("数量"));
    EXPECT_EQ(sheet.rows[R::Price].value, sheetText("1000"));
    EXPECT_FALSE(sheet.rows[R::Quantity].visible);
    EXPECT_FALSE(sheet.rows[R::Amount].visible);
    EXPECT_EQ(sheet.entrustModel.entrustprice(), "3.5");
    EXPECT_EQ(sheet.rows[R::Code].value, sheetText("00700 腾讯控股"));
    EXPECT_EQ(sheet.rows[R::Type].value, sheetText("竞价单"));
    EXPECT_EQ(sheet.height, 240);
    EXPECT_FALSE(sheet.wantsPreCheck);
}

TEST(DealConfirmSheet, PriceAndAmountInTheirOwnFormats)
{
    // The price in the market's decimals, the amount as money in two; both grouped by thousands,
    // on every market and for an amendment too.
    using R = QVDealConfirmSheet;
    QVDealConfirmSheet sheet = hkSheet();
    sheet.setEntrustModel(sheetOrder("360", "100", "1", "2"), false);
    EXPECT_EQ(sheet.rows[R::Price].value, sheetText("360.000"));
    EXPECT_EQ(sheet.rows[R::Quantity].value, sheetText("100"));
    EXPECT_EQ(sheet.rows[R::Amount].value, sheetText("36,000.00"));
    // The three decimals are for display only on this market. A-share, US and option orders do get
    // their formatted price written back.
    EXPECT_EQ(sheet.entrustModel.entrustprice(), "360") << "the order sends what was typed";
    const struct {
        double value;
        // The cases cover grouping, padding, a minus sign before grouped digits and rounding:
        // 36980.005 goes up to 36,980.01, while 0.004 falls to 0.00.
        const char* text;
    } amounts[] = {{36000, "36,000.00"}, {99.5, "99.50"}, {1234567.891, "1,234,567.89"}, {0.004, "0.00"},
                   {-1500, "-1,500.00"}, {3811000, "3,811,000.00"}, {36980.005, "36,980.01"}};
    for (const auto& a : amounts)
        EXPECT_EQ(sheet.amountText(a.value), sheetText(a.text)) << a.value;

    QVDealConfirmSheet amend = hkSheet();
    amend.inputs.isChangeOrder = true;
    // An amendment takes the same way through the formats: 370.2 times 100 is 37020, shown with
    // grouping and two decimals.
    amend.setEntrustModel(sheetOrder("370.2", "100", "1", "2"), false);
    EXPECT_EQ(amend.rows[R::Amount].value, sheetText("37,020.00"));

    QVDealConfirmSheet a;
    a.inputs.setStockItem(sheetItem("600519.SH", 1, 1, "30001"));
    a.inputs.tradeType = 1;
    a.inputs.name = sheetText("茅台");
    a.inputs.lotSize = 100;
    a.setEntrustModel(sheetOrder("1700", "100", "1", "3", 0, "t"), false);
    EXPECT_EQ(a.rows[R::Price].value, sheetText("1,700.00"));
    EXPECT_EQ(a.rows[R::Amount].value, sheetText("170,000.00"));
    // A separator must never reach the price that is sent, since "1,700.00" is not a plain number.
    // Display text and order text are therefore formatted apart.
    EXPECT_EQ(a.entrustModel.entrustprice(), "1700.00") << "the order's own price is not grouped";

    QVDealConfirmSheet us = usSheet();
    us.setEntrustModel(sheetOrder("1234.5", "10", "1", "3", 0, "P"), false);
    EXPECT_EQ(us.rows[R::Price].value, sheetText("1,234.50"));
    EXPECT_EQ(us.rows[R::Amount].value, sheetText("12,345.00"));
}

TEST(DealConfirmSheet, UsMarketAndLimitRows)
{
    using R = QVDealConfirmSheet;
    {
        QVDealConfirmSheet sheet = usSheet();
        // A market order has no price, so each content moves up one place: the quantity is in the
        // Price row and the trading session in the Quantity row. That is why the Session row is
        // hidden.
        sheet.setEntrustModel(sheetOrder("0", "15", "1", "5", 0, "P"), false);
        EXPECT_EQ(sheet.rows[R::Type].value, sheetText("市价单"));
        EXPECT_EQ(sheet.rows[R::Price].title, sheetText("数量"));
        EXPECT_EQ(sheet.rows[R::Price].value, sheetText("15"));
        EXPECT_EQ(sheet.rows[R::Quantity].title, sheetText("交易时段"));
        EXPECT_EQ(sheet.rows[R::Quantity].value, sheetText("仅盘中"));
        EXPECT_FALSE(sheet.rows[R::Amount].visible);
        EXPECT_FALSE(sheet.rows[R::Session].visible);
        EXPECT_FALSE(sheet.overNightVisible);
        EXPECT_FALSE(sheet.wantsPreCheck) << "only limit orders are pre-checked";
        EXPECT_EQ(sheet.height, 240 + 26);
    }
    {
        QVDealConfirmSheet sheet = usSheet();
        // Session 3 is overnight only. It sets the text of the Session row and also brings up the
        // line on how long the order stays valid.
        sheet.setEntrustModel(sheetOrder("12.3", "1500", "1", "3", 3, "P"), false);
        EXPECT_EQ(sheet.rows[R::Type].value, sheetText("限价单"));
        EXPECT_EQ(sheet.rows[R::Price].value, sheetText("12.30"));
        EXPECT_EQ(sheet.rows[R::Quantity].value, sheetText("1,500"));
        EXPECT_TRUE(sheet.rows[R::Session].visible);
        EXPECT_EQ(sheet.rows[R::Session].value, sheetText("仅夜盘"));
        EXPECT_TRUE(sheet.overNightVisible);
        EXPECT_EQ(sheet.overNightText, sheetText("夜盘收盘前有效"));
        EXPECT_EQ(sheet.entrustModel.entrustprice(), "12.30");
        // 12.30 times 1500 is 18,450.00.
        EXPECT_EQ(sheet.rows[R::Amount].value, sheetText("18,450.00"));
        EXPECT_TRUE(sheet.wantsPreCheck);
    }
    {
        QVDealConfirmSheet sheet = usSheet();
        sheet.setEntrustModel(sheetOrder("0.5", "100", "1", "3", 1, "P"), false);
        // Below 1 a US price has four decimals, from 1 upwards two. The padded text is also what
        // the order sends.
        EXPECT_EQ(sheet.rows[R::Price].value, sheetText("0.5000"));
        EXPECT_EQ(sheet.entrustModel.entrustprice(), "0.5000");
        EXPECT_EQ(sheet.rows[R::Session].value, sheetText("盘中+盘前盘后"));
    }
}

TEST(DealConfirmSheet, MarginUseNoticeOnlyOnMarginAccounts)
{
    struct Case {
        const char* margin;
        bool notice;
    } cases[] = {{"1", true}, {"0", false}};
    for (const Case& c : cases) {
        QVDealConfirmSheet sheet = hkSheet();
        sheet.env.hkMarginStatus = sheetText(c.margin);
        // The order is worth 2000 against 1000 in cash. On a margin account the missing 1000.00 is
        // named in the notice, which adds 20 to the height; a cash account with the same figures
        // gets neither.
        sheet.setEntrustModel(sheetOrder("1.00", "2000", "1", "3"), false);
        EXPECT_EQ(sheet.toopTip.contains(sheetText("1000.00")), c.notice) << c.margin;
        EXPECT_EQ(sheet.height, c.notice ? 260 : 240);
    }
    // A negative cash figure counts as none: the whole order value is the excess.
    QVDealConfirmSheet sheet = hkSheet();
    sheet.env.hkMarginStatus = sheetText("1");
    // Taken as it stands, -50 would make the excess 2050.00.
    sheet.inputs.enableBalance = sheetText("-50");
    sheet.setEntrustModel(sheetOrder("1.00", "2000", "1", "3"), true);
    EXPECT_TRUE(sheet.toopTip.contains(sheetText("2000.00")));
    EXPECT_EQ(sheet.height, 240 + 20 - 25) << "the hidden check box takes 25 points off";
}

TEST(DealConfirmSheet, GreyMarketPriceBand)
{
    struct Case {
        const char* price;
        // The prices are compared with the last price of 1.00. They place the lower limit between
        // 0.49 and 0.80 and the upper one between 1.04 and 1.06, without fixing either exactly.
        bool notice;
    } cases[] = {{"0.49", true}, {"1.06", true}, {"0.80", false}, {"1.04", false}};
    for (const Case& c : cases) {
        QVDealConfirmSheet sheet = hkSheet();
        sheet.setEntrustModel(sheetOrder(c.price, "1000", "1", "6"), false);
        EXPECT_EQ(sheet.tipsArray.size(), c.notice ? 1 : 0) << c.price;
        EXPECT_EQ(!sheet.toopTip.isEmpty(), c.notice) << c.price;
    }
}

TEST(DealConfirmSheet, HongKongShortSaleShowsTheBorrowRate)
{
    using R = QVDealConfirmSheet;
    QVDealConfirmSheet sheet = hkSheet();
    sheet.env.hkMarginStatus = sheetText("1");
    sheet.env.canReadLv2 = true;
    sheet.inputs.shortType = 1;
    sheet.inputs.askPrice = sheetText("1.20");
    // Selling short at 1.10 is below the best ask of 1.20, which brings the second note. The order
    // is worth 1,100 against 1,000 in cash, yet the borrow rate and best-ask notes are the only
    // two in the list.
    sheet.setEntrustModel(sheetOrder("1.10", "1000", "4", "2"), false);
    EXPECT_TRUE(sheet.rows[R::ShortSale].visible);
    EXPECT_EQ(sheet.rows[R::ShortSale].title, sheetText("融券参考利率"));
    // The rate is not known yet. The dashes hold its place, and wantsShortSaleRate tells the owner
    // of the sheet to ask for it.
    EXPECT_EQ(sheet.rows[R::ShortSale].value, sheetText("--"));
    EXPECT_TRUE(sheet.wantsShortSaleRate);
    ASSERT_EQ(sheet.tipsArray.size(), 2);
    EXPECT_EQ(sheet.tipsArray.at(0), sheetText(R::kBorrowRateTip));
    EXPECT_EQ(sheet.tipsArray.at(1), sheetText(R::kBestAskTip));
    // The plain height, a line for the rate's own row, the best-ask margin and two note lines.
    EXPECT_EQ(sheet.height, 240 + 20 + 15 + 40);
    EXPECT_TRUE(sheet.wantsPreCheck) << "an enhanced limit order of an ordinary stock";

    sheet.applyShortSaleRate(QJsonDocument::fromJson(R"({"interestRate":"1.5"})").object());
    // The percent sign is added only when the answer lacks it, so "2%" does not become "2%%". An
    // answer that is no object brings the dashes back.
    EXPECT_EQ(sheet.rows[R::ShortSale].value, sheetText("1.5%"));
    sheet.applyShortSaleRate(QJsonDocument::fromJson(R"({"interestRate":"2%"})").object());
    EXPECT_EQ(sheet.rows[R::ShortSale].value, sheetText("2%"));
    sheet.applyShortSaleRate(QJsonValue());
    EXPECT_EQ(sheet.rows[R::ShortSale].value, sheetText("--"));

    // Without real-time quotes the best-ask notice does not apply.
    QVDealConfirmSheet delayed = hkSheet();
    delayed.env.hkMarginStatus = sheetText("1");
    delayed.inputs.shortType = 1;
    delayed.inputs.askPrice = sheetText("1.20");
    delayed.setEntrustModel(sheetOrder("1.10", "1000", "4", "2"), false);
    // Only the borrow rate note is left, though price and ask are the same as above.
    EXPECT_EQ(delayed.tipsArray.size(), 1);
}

// The back end names a contract with its kind after the strike ("AAPL_270115_185.00C", shown with
// spaces): the option rows read the kind, the expiry and the strike from that form too.
TEST(DealConfirmSheet, OptionRowsReadTheKindAfterTheStrike)
{
    struct Case {
        const char* name;
        const char* kind;
        const char* expiry;
        const char* strike;
    } cases[] = {
        {"AAPL 270115 185.00C", "看涨期权", "2027-01-15", "185.00"},
        {"AAPL_270115_185.00C", "看涨期权", "2027-01-15", "185.00"},
        {"AAPL 270115 195.00P", "看跌期权", "2027-01-15", "195.00"},
        {"AAPL 270115 C 200", "看涨期权", "2027-01-15", "200"},
        {"AAPL 270115 185.00X", "", "", ""}, // no kind: the rows stay empty
    };
    using R = QVDealConfirmSheet;
    // The order keeps the code 00700 here, so the name is the only source for the three rows. The
    // contract code of the stock item is not used in its place, as the rows stay empty for
    // "185.00X".
    for (const Case& c : cases) {
        QVDealConfirmSheet sheet = optionSheet(false);
        sheet.inputs.name = sheetText(c.name);
        sheet.setEntrustModel(sheetOrder("11.15", "1", "1", "3", 0, "P"), false);
        EXPECT_EQ(sheet.rows[R::Price].value, sheetText(c.kind)) << c.name;
        EXPECT_EQ(sheet.rows[R::Quantity].value, sheetText(c.expiry)) << c.name;
        EXPECT_EQ(sheet.rows[R::Amount].value, sheetText(c.strike)) << c.name;
        // The amount needs no option terms and is filled even when the name cannot be read: 11.15
        // times 1 contract of 100 shares is 1,115.00.
        EXPECT_EQ(sheet.rows[R::ShortSale].value, sheetText("1,115.00")) << c.name;
    }
}

// A contract named after its underlying ("卡德拉 270115 沽 195.00", as the back end names it) has
// its kind, expiry and strike read from its code.
TEST(DealConfirmSheet, OptionRowsReadTheKindExpiryAndStrikeFromTheCode)
{
    // The digits after the kind letter are the strike in thousandths: 195000 is 195.00 and 72500
    // is 72.50. The letters before the date may differ from the name, as BABAW and BABA do.
    const struct {
        const char* code;
        const char* name;
        const char* kind;
        const char* strike;
    } cases[] = {
        {"AAPL270115P195000", "卡德拉 270115 沽 195.00", "看跌期权", "195.00"},
        {"AAPL270115C185000", "卡德拉 270115 购 185.00", "看涨期权", "185.00"},
        {"BABAW270115C72500", "BABA 270115 C 72.50", "看涨期权", "72.50"},
    };
    using R = QVDealConfirmSheet;
    for (const auto& c : cases) {
        QVDealConfirmSheet sheet = optionSheet(false);
        sheet.inputs.name = sheetText(c.name);
        StockEntrustRequest order = sheetOrder("11.15", "1", "1", "3", 0, "P");
        // The code comes from the order. The item of optionSheet still names a call at 200, so the
        // put at 195.00 can only be read from here.
        order.set_stockcode(c.code);
        sheet.setEntrustModel(order, false);
        EXPECT_EQ(sheet.rows[R::Price].value, sheetText(c.kind)) << c.code;
        EXPECT_EQ(sheet.rows[R::Quantity].value, sheetText("2027-01-15")) << c.code;
        EXPECT_EQ(sheet.rows[R::Amount].value, sheetText(c.strike)) << c.code;
        EXPECT_EQ(sheet.rows[R::Code].value, sheetText(c.name)) << c.code;
    }
}

TEST(DealConfirmSheet, OptionExpiryNoticeBySide)
{
    struct Case {
        const char* side;
        bool soon;
        // The notice is for orders that can open a position, buy "1" and short sell "4". A sale
        // with "2" gets none even when the expiry is near.
        bool notice;
    } cases[] = {{"1", true, true}, {"2", true, false}, {"4", true, true}, {"1", false, false}};
    for (const Case& c : cases) {
        QVDealConfirmSheet sheet = optionSheet(c.soon);
        sheet.setEntrustModel(sheetOrder("1.234", "2", c.side, "3", 0, "P"), false);
        EXPECT_EQ(sheet.tipsArray.contains(sheetText(QVDealConfirmSheet::kOptionExpiryTip)), c.notice)
            << c.side << " soon " << c.soon;
    }
    using R = QVDealConfirmSheet;
    QVDealConfirmSheet sheet = optionSheet(true);
    sheet.setEntrustModel(sheetOrder("1.234", "2", "1", "3", 0, "P"), false);
    EXPECT_EQ(sheet.rows[R::Code].value, sheetText("AAPL 270115 C 200"));
    // An option uses the rows in its own way: kind, expiry and strike take the places of price,
    // quantity and amount, and the order's own figures follow in the Condition, Session and
    // ShortSale rows.
    EXPECT_EQ(sheet.rows[R::Price].value, sheetText("看涨期权"));
    EXPECT_EQ(sheet.rows[R::Quantity].value, sheetText("2027-01-15"));
    EXPECT_EQ(sheet.rows[R::Amount].value, sheetText("200"));
    EXPECT_EQ(sheet.rows[R::Condition].value, sheetText("1.23"));
    EXPECT_EQ(sheet.rows[R::Session].value, sheetText("2张"));
    // The amount is worked out from the rounded price: 1.23 times 2 times 100 is 246.00, where the
    // typed 1.234 would give 246.80.
    EXPECT_EQ(sheet.rows[R::ShortSale].value, sheetText("246.00"));
    EXPECT_EQ(sheet.entrustModel.entrustprice(), "1.23");
    EXPECT_EQ(sheet.height, 240 + 20 + 60);
}

TEST(DealConfirmSheet, AShareHeights)
{
    struct Case {
        const char* margin;
        const char* amount;
        // The plain height is 225 here, not 240. An order of about 2,000 against 1,000 in cash
        // adds 40 on a margin account; one of about 100 is covered, and a cash account gets no
        // margin notice. The account kind is read from agtMarginStatus, not from the Hong Kong
        // field.
        int height;
    } cases[] = {{"1", "2000", 265}, {"1", "100", 225}, {"0", "2000", 225}};
    for (const Case& c : cases) {
        QVDealConfirmSheet sheet;
        sheet.inputs.setStockItem(sheetItem("600519.SH", 1, 1, "30000"));
        sheet.inputs.tradeType = 1;
        sheet.inputs.enableBalance = sheetText("1000");
        sheet.env.agtMarginStatus = sheetText(c.margin);
        sheet.setEntrustModel(sheetOrder("1.005", c.amount, "1", "3", 0, "t"), false);
        EXPECT_EQ(sheet.height, c.height) << c.margin << " " << c.amount;
        EXPECT_EQ(sheet.entrustModel.entrustprice(), "1.01") << "written back with two decimals";
    }
}

TEST(DealConfirmSheet, PreCheckAnswer)
{
    {
        QVDealConfirmSheet sheet = usSheet();
        sheet.env.displayUSMarket = false;
        sheet.setEntrustModel(sheetOrder("12.3", "10", "1", "3", 0, "P"), false);
        EXPECT_FALSE(sheet.wantsPreCheck) << "no US permission, no pre-check";
    }
    struct Case {
        const char* code;
        bool english;
        bool shown;
        bool link;
        // The last column is the height the notice adds. The link belongs to code 219093 alone,
        // the language changes the growth from 30 to 45, and "0000" shows nothing.
        int growth;
    } cases[] = {{"219093", false, true, true, 30},
                 {"219093", true, true, true, 45},
                 {"219094", false, true, false, 30},
                 {"0000", false, false, false, 0}};
    for (const Case& c : cases) {
        QVDealConfirmSheet sheet = usSheet();
        sheet.env.english = c.english;
        sheet.setEntrustModel(sheetOrder("12.3", "10", "1", "3", 0, "P"), false);
        // The base height is known only after setEntrustModel has sized the sheet. Each answer is
        // added to this base and not to the current height, so repeated answers leave the sheet
        // the same size.
        const int base = sheet.stopProLossHeight;
        const QJsonObject ro{{sheetText("respCode"), sheetText(c.code)}, {sheetText("respMsg"), sheetText("价格偏离")}};
        EXPECT_EQ(sheet.applyPreCheckAnswer(ro), c.shown) << c.code;
        if (!c.shown)
            continue;
        EXPECT_EQ(sheet.toopTipHasLink, c.link);
        EXPECT_EQ(sheet.toopTip, c.link ? sheetText("价格偏离用价格条件单>") : sheetText("价格偏离"));
        EXPECT_EQ(sheet.height, base + c.growth);
        // A second answer does not add up.
        sheet.applyPreCheckAnswer(ro);
        EXPECT_EQ(sheet.height, base + c.growth);
    }
    // A Hong Kong short sell: 20 with the check box shown, 45 with it hidden.
    for (bool hidden : {false, true}) {
        QVDealConfirmSheet sheet = hkSheet();
        sheet.setEntrustModel(sheetOrder("1.00", "1000", "4", "2"), hidden);
        ASSERT_TRUE(sheet.applyPreCheckAnswer({{sheetText("respCode"), sheetText("219092")}, {sheetText("respMsg"), sheetText("x")}}));
        EXPECT_EQ(sheet.height, sheet.stopProLossHeight + (hidden ? 45 : 20));
    }
    // Nothing is shown before a content operation sized the window.
    QVDealConfirmSheet empty = usSheet();
    EXPECT_FALSE(empty.applyPreCheckAnswer({{sheetText("respCode"), sheetText("219093")}, {sheetText("respMsg"), sheetText("x")}}));
}

TEST(DealConfirmSheet, PreCheckParametersAndConditionOrder)
{
    QVDealConfirmSheet sheet = usSheet();
    sheet.inputs.supportAfBfDeal = true;
    sheet.env.prePostTrade = true;
    // The empty amount is meant: the parameters must then carry "0" and not an empty text.
    sheet.setEntrustModel(sheetOrder("12.3", "", "1", "3", 0, "P"), false);
    const QVariantMap p = sheet.preCheckParameters();
    // The code is that of the stock item without a market suffix. The order itself still holds
    // 00700.
    EXPECT_EQ(p.value(sheetText("stockCode")).toString(), sheetText("AAPL"));
    EXPECT_EQ(p.value(sheetText("entrustPrice")).toString(), sheetText("12.30"));
    EXPECT_EQ(p.value(sheetText("entrustAmount")).toString(), sheetText("0"));
    EXPECT_EQ(p.value(sheetText("hqPrice")).toString(), sheetText("12.00"));
    EXPECT_EQ(p.value(sheetText("exchangeType")).toString(), sheetText("P"));

    // The same sheet takes a second order, and the condition order is built from this latest one.
    // Its price serves both as the trigger and as the order price.
    sheet.setEntrustModel(sheetOrder("12.3", "40", "2", "3", 0, "P"), false);
    const CondOrder c = sheet.getCondOrderData();
    EXPECT_EQ(c.buyorsell(), 2);
    EXPECT_EQ(c.volume(), 40);
    EXPECT_EQ(c.condprice(), "12.30");
    EXPECT_EQ(c.cond1value(), "12.30");
    EXPECT_EQ(c.condpricetype(), 1);
    EXPECT_EQ(c.condtype(), "1");
    EXPECT_EQ(c.cond1type(), "1");
    EXPECT_EQ(c.entrustflag(), "4");
    // The setting is read at the moment the condition order is built, so changing it needs no new
    // setEntrustModel call.
    sheet.env.prePostTrade = false;
    EXPECT_EQ(sheet.getCondOrderData().entrustflag(), "0");
    sheet.inputs.isChangeOrder = true;
    // For an amendment the session of the order decides: session 1 gives flag "4" although the
    // pre- and post-market setting is off.
    sheet.setEntrustModel(sheetOrder("12.3", "40", "2", "3", 1, "P"), false);
    EXPECT_EQ(sheet.getCondOrderData().entrustflag(), "4") << "an amendment outside the regular session only";
}

TEST(DealConfirmSheet, WarrantAndCbbcReminders)
{
    // Gives a sheet that already holds its order, because the reminders build on the content and
    // height set by that call. The type passed in makes it a CBBC with 2 or a warrant with 3.
    auto cbbc = [](qint64 stockType) {
        QVDealConfirmSheet sheet = hkSheet();
        sheet.inputs.setStockItem(sheetItem("61234.HK", 0, stockType, "10003"));
        sheet.setEntrustModel(sheetOrder("0.100", "10000", "1", "3"), false);
        return sheet;
    };
    // Each option has a kind, a switch and a limit. Kind "2" limits the gap between the underlying
    // and the call price in percent, kind "3" the calendar days to the last trading day.
    const QList<QVRiskRemindOption> both{{sheetText("2"), true, sheetText("5")}, {sheetText("3"), true, sheetText("10")}};
    {
        QVDealConfirmSheet sheet = cbbc(2);
        EXPECT_TRUE(sheet.wantsRiskRemind);
        EXPECT_EQ(sheet.height, 240);
        // The steps depend on each other: wantsRiskRemind asks for the options, true here means
        // that the warrant detail is needed too, and only the detail decides on the text.
        ASSERT_TRUE(sheet.applyRiskOptions(both));
        const QDate today(2026, 12, 17);
        // Both limits are met, 3.2 against 5 percent and 7 against 10 days, so the two reasons are
        // joined in one sentence. The day is passed in, which keeps the count independent of the
        // real date.
        ASSERT_TRUE(sheet.applyWarrantDetail(sheetText("3.2%"), today.addDays(7).toString(sheetText("yyyyMMdd")), today));
        EXPECT_EQ(sheet.toopTip,
                  sheetText("本单牛熊证正股价与收回价差值小于等于5%,且最后交易日距离今日小于等于10个自然日,请注意投资风险."));
        EXPECT_EQ(sheet.height, 280);
    }
    {
        QVDealConfirmSheet sheet = cbbc(2);
        sheet.applyRiskOptions(both);
        const QDate today(2026, 12, 17);
        // A gap of 6.0 is over the limit of 5, so only the reason about the days is left. The
        // percent sign may be missing.
        sheet.applyWarrantDetail(sheetText("6.0"), today.addDays(7).toString(sheetText("yyyyMMdd")), today);
        EXPECT_EQ(sheet.toopTip, sheetText("本单牛熊证最后交易日距离今日小于等于10个自然日,请注意投资风险."));
    }
    {
        QVDealConfirmSheet sheet = cbbc(3);
        sheet.applyRiskOptions(both);
        const QDate today(2026, 12, 17);
        // The gap of 0 is under its limit but brings no reminder, as that rule does not apply to a
        // warrant.
        sheet.applyWarrantDetail(sheetText("0"), today.addDays(12).toString(sheetText("yyyyMMdd")), today);
        EXPECT_TRUE(sheet.toopTip.isEmpty()) << "a warrant with 12 days left and a reminder at 10";
        EXPECT_EQ(sheet.height, 240);
        sheet.applyWarrantDetail(sheetText("0"), today.addDays(3).toString(sheetText("yyyyMMdd")), today);
        EXPECT_EQ(sheet.toopTip, sheetText("本单窝轮最后交易日距离今日小于等于10个自然日,请注意投资风险."));
    }
    {
        // Reminders off: no detail request, the stock-order notices at once.
        QVDealConfirmSheet sheet = cbbc(2);
        // False means that there is nothing to ask the warrant detail for.
        EXPECT_FALSE(sheet.applyRiskOptions({{sheetText("2"), false, sheetText("5")}, {sheetText("3"), false, sheetText("10")}}));
        EXPECT_EQ(sheet.height, 240);
        EXPECT_FALSE(cbbc(2).applyWarrantDetail(sheetText("1"), QString(), QDate(2026, 12, 17))) << "no last trading day";
    }
    // The expected text is compact JSON with the keys in alphabetical order, which is how
    // QJsonObject keeps them.
    EXPECT_EQ(QVDealConfirmSheet::warrantRequestCodes(sheetText("61234.HK"), sheetText("10003")),
              sheetText(R"([{"dataType":"10003","securityCode":"61234.HK"}])"));
}

TEST(DealConfirmSheet, ConfirmationCounterHidesTheCheckBoxPastTheLimit)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000061"); });
    // A count left over from an earlier run would shift the limit, so the key is cleared first.
    QVPreferenceManager::removePreferenceValueByKey(sheetText(QVDealConfirmSheet::kConfirmationNumKey));
    EXPECT_FALSE(QVDealConfirmSheet::countConfirmation(sheetText("2")));
    EXPECT_FALSE(QVDealConfirmSheet::countConfirmation(sheetText("2")));
    // The check box may still be shown for the first two confirmations with a limit of "2"; the
    // third goes past it.
    EXPECT_TRUE(QVDealConfirmSheet::countConfirmation(sheetText("2")));
    EXPECT_FALSE(QVDealConfirmSheet::countConfirmation(QString())) << "no limit: always shown";
    // The call without a limit is counted as well, which makes four.
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(sheetText(QVDealConfirmSheet::kConfirmationNumKey)).toString(),
              sheetText("4"));
    // The provider belongs to the manager and outlives the test, so it is cleared at the end.
    QVPreferenceManager::setCurrentAccountProvider({});
}

TEST(DealConfirmSheet, NumberTextsByMarket)
{
    struct Case {
        int tradeType;
        const char* dataType;
        double value;
        const char* text;
    } cases[] = {{0, "10000", 12.3456, "12.346"}, {2, "20000", 0.12345, "0.1235"}, {2, "20000", 1, "1.00"},
                 {1, "30002", 10.1249, "10.125"}, {1, "30000", 10.125, "10.13"},   {3, "10010", 5, ""}};
    // Hong Kong prices have three decimals. US prices have four below 1 and two from exactly 1 on.
    // A-share data type "30002" has three and "30000" two, and a half goes up, from 10.125 to
    // 10.13. Trade type 3 has no format here and gives an empty text.
    for (const Case& c : cases) {
        QVDealConfirmSheet sheet;
        sheet.inputs.setStockItem(sheetItem("X", c.tradeType, 1, c.dataType));
        sheet.inputs.tradeType = c.tradeType;
        EXPECT_EQ(sheet.decimalPlaceCutOut(c.value), sheetText(c.text)) << c.value;
    }
}
