// What the confirmation shows for the condition forms' orders, without widgets: an order with
// attached take-profit/stop-loss legs and the Hong Kong trading-phase price warnings, the order of
// a condition order, and a grid order.
#include "trade/model/confirm/QVCondConfirmSheet.h"
#include "core/base/QVLocalized.h"

#include "trade/model/condorder/CondOrderCodes.h"
#include "trade/model/condorder/CondOrderWarnings.h"

#include "proto/cond_order.pb.h"
#include "tests/support/InterfaceLanguage.h"
#include "tests/support/NamedSecurities.h"

#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using Sheet = QVDealConfirmSheet;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

QVStockItem item(const char* code, qint64 market, qint64 stockType, const char* name = "测试")
{
    QVStockItem it;
    it.setSecurityCode(s(code));
    it.setName(s(name));
    it.setDataType(s("10000"));
    it.setMarketType(market);
    it.setStockType(stockType);
    return it;
}

// A Hong Kong cash account; the clock stands at hh:mm in Hong Kong.
struct Fixture {
    Sheet base;
    QVCondConfirmSheet cond{base};
    explicit Fixture(int tradeType = 0)
    {
        base.inputs.setStockItem(tradeType == 2 ? item("AAPL", 2, 1, "苹果") : item("00700.HK", 0, 1, "腾讯控股"));
        base.inputs.tradeType = tradeType;
        base.inputs.name = base.inputs.stockItem.name();
        base.inputs.lastPrice = s("10.00");
        base.inputs.closePrice = 10;
        base.inputs.enableBalance = s("100000");
        base.inputs.lotSize = 100;
        base.env.hkMarginStatus = s("0");
        base.env.usMarginStatus = s("0");
        at(10, 0);
    }
    void at(int h, int m)
    {
        const QDateTime t(QDate(2026, 12, 16), QTime(h, m), QTimeZone(8 * 3600));
        cond.clock = [t] { return t; };
    }
};

StockCondProfitLossOrderSetRequest attached(const char* price, const char* type, int side = 1, bool stopLoss = true)
{
    StockCondProfitLossOrderSetRequest m;
    m.set_entrustprice(price);
    m.set_entrusttype(type);
    m.set_volume(1000);
    m.set_buyorsell(side);
    m.set_cond1value("12");
    m.set_condprice1type(1);
    m.set_cond1price("11.9");
    if (stopLoss) {
        m.set_cond2value("8");
        m.set_condprice2type(3);
    }
    return m;
}

} // namespace

TEST(CondConfirmSheet, HongKongPhasePriceWarningsAtEachBandEdge)
{
    EXPECT_EQ(QVCondConfirmSheet::phaseOf(QTime(9, 0)), 1);
    EXPECT_EQ(QVCondConfirmSheet::phaseOf(QTime(9, 15)), 1);
    EXPECT_EQ(QVCondConfirmSheet::phaseOf(QTime(9, 16)), 2);
    EXPECT_EQ(QVCondConfirmSheet::phaseOf(QTime(16, 0)), 2);
    EXPECT_EQ(QVCondConfirmSheet::phaseOf(QTime(16, 1)), 3);
    EXPECT_EQ(QVCondConfirmSheet::phaseOf(QTime(16, 8)), 3);
    EXPECT_EQ(QVCondConfirmSheet::phaseOf(QTime(16, 10)), 0);
    EXPECT_EQ(QVCondConfirmSheet::phaseOf(QTime(16, 15)), 4);
    EXPECT_EQ(QVCondConfirmSheet::phaseOf(QTime(18, 30)), 4);
    EXPECT_EQ(QVCondConfirmSheet::phaseOf(QTime(18, 31)), 0);
    EXPECT_EQ(QVCondConfirmSheet::phaseOf(QTime()), 0);

    const QString preOpening = s(QVCondConfirmSheet::kPreOpeningTip);
    const QString closing = s(QVCondConfirmSheet::kClosingAuctionTip);
    const QString grey = s(Sheet::kGreyBandTip);
    struct Case {
        int h, m;
        const char* price;
        const char* type;
        int side;
        QString notice; // empty: none
    };
    const Case cases[] = {
        // Pre-opening: at least nine times or at most a ninth of the previous close (10).
        {9, 10, "95", "0", 1, preOpening},
        {9, 10, "90", "0", 1, preOpening},
        {9, 10, "89", "0", 1, {}},
        {9, 10, "1.1", "0", 1, preOpening},
        {9, 10, "1.12", "0", 1, {}},
        {9, 10, "95", "2", 1, {}},       // only at-auction limit orders
        {10, 0, "95", "0", 1, {}},       // continuous trading
        // Closing auction: 5 % around the reference (last 10.00).
        {16, 5, "10.50", "0", 1, closing},
        {16, 5, "10.40", "0", 1, {}},
        {16, 5, "10.49", "0", 1, {}},
        {16, 5, "9.50", "0", 1, closing},
        {16, 5, "9.51", "0", 1, {}},
        // Grey market: 50 ticks below or 5 ticks above the last price.
        {16, 20, "5", "6", 1, grey},
        {16, 20, "10", "6", 1, {}},
        {16, 20, "11", "6", 1, grey},
        {10, 0, "5", "6", 1, {}},
        // Sells never get phase notices.
        {9, 10, "95", "0", 2, {}},
        {16, 5, "10.50", "0", 4, {}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.at(c.h, c.m);
        f.cond.setTradeModel(attached(c.price, c.type, c.side), false);
        EXPECT_EQ(f.base.toopTip, c.notice) << c.h << ":" << c.m << " at " << c.price;
        // Hong Kong base 285; one notice adds 30.
        EXPECT_EQ(f.base.height, c.notice.isEmpty() ? 285 : 315) << c.price;
    }
}

TEST(CondConfirmSheet, AttachedOrderRowsAndHeights)
{
    {
        Fixture f;
        f.cond.setTradeModel(attached("10", "3"), false);
        EXPECT_EQ(f.base.rows[Sheet::Type].value, s("限价单"));
        EXPECT_EQ(f.base.rows[Sheet::Code].value, s("00700 腾讯控股"));
        EXPECT_EQ(f.base.rows[Sheet::Quantity].value, s("1000"));
        EXPECT_EQ(f.base.rows[Sheet::Amount].value, s("10,000.00"));
        EXPECT_EQ(f.base.rows[Sheet::Condition].title, s("附加订单"));
        EXPECT_TRUE(f.cond.rows[QVCondConfirmSheet::TakeProfitTrigger].visible);
        // The legs are named by the direction of the price move that triggers them.
        const std::pair<QVCondConfirmSheet::Row, const char*> titles[] = {
            {QVCondConfirmSheet::TakeProfitTrigger, "上涨触发价"},
            {QVCondConfirmSheet::TakeProfitPrice, "上涨委托价"},
            {QVCondConfirmSheet::StopLossTrigger, "下跌触发价"},
            {QVCondConfirmSheet::StopLossPrice, "下跌委托价"}};
        for (const auto& [row, title] : titles)
            EXPECT_EQ(f.cond.rows[row].title, s(title));
        EXPECT_EQ(f.cond.rows[QVCondConfirmSheet::TakeProfitPrice].value, s("11.9")) << "a fixed price shows its text";
        {
            // In English the legs' titles read as the window's other titles do, with a capital.
            struct Restore {
                ~Restore() { QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese); }
            } restore;
            ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
            Fixture e;
            e.cond.setTradeModel(attached("10", "3"), false);
            for (const auto& [row, title] : titles) {
                const QString english = e.cond.rows[row].title;
                ASSERT_FALSE(english.isEmpty());
                EXPECT_NE(english, s(title)) << title << " is translated";
                EXPECT_TRUE(english.front().isUpper()) << english.toStdString();
            }
        }
        EXPECT_EQ(f.cond.rows[QVCondConfirmSheet::StopLossPrice].value, s("买一价"));
        EXPECT_FALSE(f.cond.rows[QVCondConfirmSheet::CondSession].visible) << "no session rows outside the US";
        EXPECT_EQ(f.base.height, 285);
    }
    {
        // Only a take-profit: the stop-loss rows hide and the window is 25 lower; and 25 more
        // once the do-not-remind box is no longer offered.
        Fixture f;
        f.cond.setTradeModel(attached("10", "6", 1, false), true);
        EXPECT_FALSE(f.cond.rows[QVCondConfirmSheet::StopLossTrigger].visible);
        EXPECT_EQ(f.base.rows[Sheet::Type].value, s("暗盘限价单"));
        EXPECT_EQ(f.base.height, 285 - 25 - 25);
    }
    {
        Fixture f;
        f.cond.setTradeModel(attached("10", "5"), false);
        EXPECT_EQ(f.base.rows[Sheet::Type].value, s("----"));
    }
    {
        // A US attached order allowed in the extended sessions.
        Fixture f(2);
        StockCondProfitLossOrderSetRequest m = attached("10", "3");
        m.set_entrustflag("4");
        m.set_sessiontype(1);
        f.cond.setTradeModel(m, false);
        EXPECT_EQ(f.cond.rows[QVCondConfirmSheet::CondSession].title, s("盘前盘后(附加订单)"));
        EXPECT_EQ(f.cond.rows[QVCondConfirmSheet::CondSession].value, s("允许"));
        EXPECT_TRUE(f.cond.rows[QVCondConfirmSheet::CondSession].visible);
        EXPECT_TRUE(f.base.rows[Sheet::Session].visible);
        EXPECT_EQ(f.base.rows[Sheet::Session].value, Sheet::sessionText(1));
        EXPECT_EQ(f.base.height, 320);
    }
    {
        // A margin buy above the cash: the margin notice with the excess.
        Fixture f;
        f.base.env.hkMarginStatus = s("1");
        f.base.inputs.enableBalance = s("5000");
        f.cond.setTradeModel(attached("10", "3"), false);
        EXPECT_EQ(f.base.toopTip, s("订单金额超出现金购买力,买入将使用到融资(参考金额:5000.00)"));
        EXPECT_EQ(f.base.height, 315);
    }
    {
        // A stand-alone futures condition allowed in the night session.
        Fixture f(3);
        f.base.inputs.setStockItem(item("HSI2601", 3, 1001, "恒指"));
        f.base.inputs.supportAfBfDeal = true;
        f.base.inputs.supportGrayDeal = true;
        f.cond.isCondStopLoss = true;
        f.cond.setTradeModel(attached("20000", "3"), false);
        EXPECT_EQ(f.base.rows[Sheet::Type].value, s("止盈止损条件"));
        EXPECT_FALSE(f.base.rows[Sheet::Price].visible);
        EXPECT_TRUE(f.base.rows[Sheet::Amount].visible);
        EXPECT_EQ(f.base.rows[Sheet::Amount].title, s("夜市交易"));
        EXPECT_EQ(f.base.rows[Sheet::Amount].value, s("允许"));
        EXPECT_EQ(f.base.height, 255);
    }
}

TEST(CondConfirmSheet, ConditionOrderRowsPriceWrittenBackAndHeights)
{
    {
        Fixture f;
        f.cond.condPriType = 3;
        StockEntrustRequest m;
        m.set_stockcode("00700");
        m.set_entrustprice("3.1");
        m.set_entrustamount("1000");
        m.set_entrustbs("1");
        m.set_exchangetype("K");
        f.cond.setCondOrderModel(m, 16);
        EXPECT_EQ(f.base.rows[Sheet::Price].value, s("3.100"));
        EXPECT_EQ(f.base.rows[Sheet::Amount].value, s("3,100.00"));
        EXPECT_EQ(f.cond.condOrderModel.entrustprice(), "3.100");
        EXPECT_EQ(f.base.height, 220);
    }
    for (const char* side : {"2", "1"}) {
        // No price for a price source other than the fixed one: its name, no amount, 245 high.
        Fixture f;
        f.cond.condPriType = 2;
        StockEntrustRequest m;
        m.set_stockcode("00700");
        m.set_entrustamount("1000");
        m.set_entrustbs(side);
        m.set_exchangetype("K");
        f.cond.setCondOrderModel(m, 40);
        EXPECT_EQ(f.base.rows[Sheet::Price].value, s("买一价")) << side;
        EXPECT_EQ(f.base.rows[Sheet::Amount].value, s("--"));
        EXPECT_EQ(f.base.height, 245);
        EXPECT_TRUE(f.base.toopTip.isEmpty());
        EXPECT_EQ(f.cond.condOrderModel.entrustprice(), "");
    }
    {
        Fixture f(2);
        f.base.inputs.setStockItem(item("AAPL260116C200", 2, 800, "AAPL 260116 C 200"));
        f.base.inputs.name = f.base.inputs.stockItem.name();
        f.cond.condPriType = 1;
        StockEntrustRequest m;
        m.set_stockcode("AAPL260116C200");
        m.set_entrustprice("1.5");
        m.set_entrustamount("2");
        m.set_entrustbs("1");
        m.set_exchangetype("P");
        f.cond.setCondOrderModel(m, 16);
        EXPECT_EQ(f.base.rows[Sheet::Code].value, s("AAPL 260116 C 200"));
        EXPECT_EQ(f.base.rows[Sheet::Quantity].value, s("2张"));
        EXPECT_EQ(f.base.rows[Sheet::Price].value, s("1.50"));
        EXPECT_EQ(f.base.rows[Sheet::Amount].value, s("300.00"));
        EXPECT_EQ(f.cond.condOrderModel.entrustprice(), "1.50");
        EXPECT_FALSE(f.base.rows[Sheet::Session].visible);
    }
    struct Height {
        const char* what;
        bool margin;
        double textHeight;
        const char* price;
        int height;
    };
    const Height heights[] = {
        {"wrapped condition, short-sell row", true, 34, "150", 255 + 20},
        {"one-line condition, short-sell row", true, 16, "150", 265 + 20},
        {"cash account: no short-sell row", false, 16, "150", 265},
        {"no price, no short-sell row", false, 16, "", 260},
        {"no price, short-sell row", true, 16, "", 280},
    };
    for (const Height& h : heights) {
        Fixture f(2);
        f.base.env.usMarginStatus = s(h.margin ? "1" : "0");
        f.base.inputs.shortType = 1;
        f.cond.condPriType = *h.price ? 1 : 2;
        StockEntrustRequest m;
        m.set_stockcode("AAPL");
        m.set_entrustprice(h.price);
        m.set_entrustamount("10");
        m.set_entrustbs("2");
        m.set_exchangetype("P");
        f.cond.setCondOrderModel(m, h.textHeight);
        EXPECT_EQ(f.base.height, h.height) << h.what;
        EXPECT_EQ(f.base.rows[Sheet::ShortSale].visible, h.margin) << h.what;
        EXPECT_EQ(f.base.rows[Sheet::Session].title, s("盘前盘后")) << h.what;
    }
    {
        // Futures: the price as typed; the amount row becomes the night-session row.
        Fixture f(3);
        f.base.inputs.setStockItem(item("HSI2601", 3, 1001, "恒指"));
        f.cond.condPriType = 3;
        StockEntrustRequest m;
        m.set_stockcode("HSI2601");
        m.set_entrustprice("20000.5");
        m.set_entrustamount("1");
        m.set_entrustbs("2");
        f.cond.setCondOrderModel(m, 16);
        EXPECT_EQ(f.base.rows[Sheet::Amount].title, s("夜市交易"));
        EXPECT_FALSE(f.base.rows[Sheet::Amount].visible);
    }
}

TEST(CondConfirmSheet, GridOrderText)
{
    QVariantMap grid{{"gridMinLimit", "9"}, {"gridMaxLimit", "12"}, {"basePrice", "10"}, {"stepType", "1"},
                     {"upStep", "2"},       {"downStep", "3"},      {"amountMax", ""},  {"amountMin", "100"},
                     {"buyAmount", "200"}};
    Fixture f;
    f.base.inputs.supportAfBfDeal = true;
    f.cond.setGridCondDict(grid, false);
    const QString text = f.cond.conditionText;
    EXPECT_EQ(text, s("价格区间[9,12]内\n基准价 10\n上涨超过 2% 触发卖出\n下跌超过 3% 触发买入\n\n最大持仓 未设置\n最小持仓 100\n倍数委托 否"));
    EXPECT_EQ(f.base.rows[Sheet::Type].value, s("网格条件"));
    EXPECT_EQ(f.base.rows[Sheet::Amount].value, s("200"));
    EXPECT_FALSE(f.base.rows[Sheet::Session].visible) << "not a grey-market security";
    EXPECT_EQ(f.base.height, 350);
    // The coloured words are the rise line's sell and the fall line's buy.
    EXPECT_EQ(f.cond.sellWord, s("卖出"));
    EXPECT_LT(text.indexOf(f.cond.sellWord), text.indexOf(s("下跌")));
    EXPECT_GT(text.indexOf(f.cond.buyWord), text.indexOf(s("下跌")));

    grid["stepType"] = "2";
    grid["multiEntrust"] = "1";
    Fixture g;
    g.base.inputs.supportGrayDeal = true;
    g.cond.setGridCondDict(grid, true);
    EXPECT_TRUE(g.cond.conditionText.contains(s("上涨超过 2 触发卖出")));
    EXPECT_TRUE(g.cond.conditionText.endsWith(s("倍数委托 是")));
    EXPECT_TRUE(g.base.rows[Sheet::Session].visible);
    EXPECT_EQ(g.base.rows[Sheet::Session].title, s("暗盘交易"));
    EXPECT_EQ(g.base.rows[Sheet::Session].value, s("不允许"));
    EXPECT_EQ(g.base.height, 330);

    Fixture a;
    a.base.inputs.setStockItem(item("600519.SH", 1, 1, "茅台"));
    a.base.inputs.tradeType = 1;
    a.cond.setGridCondDict(grid, false);
    EXPECT_FALSE(a.base.rows[Sheet::Session].visible);

    Fixture o(2);
    o.base.inputs.setStockItem(item("AAPL260116C200", 2, 800, "AAPL 260116 C 200"));
    o.cond.setGridCondDict(grid, false);
    EXPECT_EQ(o.base.rows[Sheet::Code].value, s("AAPL 260116 C 200"));
    EXPECT_EQ(o.base.rows[Sheet::Amount].value, s("200张"));
    EXPECT_FALSE(o.base.rows[Sheet::Session].visible);

    // A change that leaves the base as shown: the line says the base stays, with the level read
    // (or without one when it could not be read).
    const struct {
        const char* base;
        const char* line;
    } kept[] = {{"10.200", "基准价 不变（现为 10.200）"}, {"", "基准价 不变（网格当前基准价）"}};
    for (const auto& k : kept) {
        QVariantMap change = grid;
        change.insert("basePrice", s(k.base));
        change.insert("basePriceKept", "1");
        Fixture c;
        c.cond.setGridCondDict(change, false);
        EXPECT_EQ(c.cond.conditionText.section(u'\n', 1, 1), s(k.line)) << k.base;
    }
}

TEST(CondConfirmSheet, AttachedOrderPriceCheckReadsTheTakeProfitStopLossOrder)
{
    {
        // The attached order goes to the pre-check as a stock order of its own fields.
        Fixture f;
        f.base.env.displayUSMarket = true;
        StockCondProfitLossOrderSetRequest m = attached("10.5", "2", 4);
        m.set_exchangetype("K");
        f.cond.setTradeModel(m, false);
        ASSERT_TRUE(f.base.wantsPreCheck);
        const QVariantMap p = f.base.preCheckParameters();
        EXPECT_EQ(p.value(s("stockCode")).toString(), s("00700.HK"));
        EXPECT_EQ(p.value(s("exchangeType")).toString(), s("K"));
        EXPECT_EQ(p.value(s("entrustPrice")).toString(), s("10.5"));
        EXPECT_EQ(p.value(s("entrustAmount")).toString(), s("1000"));
        EXPECT_EQ(p.value(s("entrustBs")).toString(), s("4"));
        EXPECT_EQ(p.value(s("entrustType")).toString(), s("2"));
        EXPECT_EQ(p.value(s("hqPrice")).toString(), s("10.00"));

        // Its answer grows the window from the height the legs gave it, once; a Hong Kong short
        // sell takes 20 with the check box shown.
        const int base = f.base.stopProLossHeight;
        ASSERT_GT(base, 0);
        QJsonObject ro{{"respCode", "219093"}, {"respMsg", s("委托价格偏离现价较大")}};
        ASSERT_TRUE(f.base.applyPreCheckAnswer(ro));
        ASSERT_TRUE(f.base.applyPreCheckAnswer(ro));
        EXPECT_EQ(f.base.height, base + 20);
        EXPECT_TRUE(f.base.toopTipHasLink);
        EXPECT_TRUE(f.base.toopTip.startsWith(s("委托价格偏离现价较大用价格条件单>")));

        // The link's price condition order carries the order's price, side and quantity.
        const CondOrder c = f.base.getCondOrderData();
        EXPECT_EQ(c.condprice(), "10.5");
        EXPECT_EQ(c.cond1value(), "10.5");
        EXPECT_EQ(c.buyorsell(), 4);
        EXPECT_EQ(c.volume(), 1000);
        EXPECT_EQ(c.entrustflag(), "0");
    }
    {
        // A stand-alone condition has no order to check.
        Fixture f;
        f.cond.isCondStopLoss = true;
        f.cond.setTradeModel(attached("10", "3"), false);
        EXPECT_FALSE(f.base.wantsPreCheck);
    }
    {
        // Nor does a US order of a user who may not see the US market.
        Fixture f(2);
        f.base.env.displayUSMarket = false;
        f.cond.setTradeModel(attached("10", "3"), false);
        EXPECT_FALSE(f.base.wantsPreCheck);
        f.base.env.displayUSMarket = true;
        f.cond.setTradeModel(attached("10", "3"), false);
        EXPECT_TRUE(f.base.wantsPreCheck);
    }
}

TEST(CondConfirmSheet, DerivativeReminderOfAConditionOrderSizesItAsAConditionOrder)
{
    // A warrant bought at a fixed price waits for the derivatives reminder; its answer gives the
    // condition order's buy size, whatever the reminders say.
    for (double textHeight : {16.0, 34.0}) {
        Fixture f;
        f.base.inputs.setStockItem(item("13500.HK", 0, 3, "窝轮"));
        f.cond.condPriType = 3;
        StockEntrustRequest m;
        m.set_stockcode("13500");
        m.set_entrustprice("0.3");
        m.set_entrustamount("10000");
        m.set_entrustbs("1");
        m.set_exchangetype("K");
        f.base.height = 0;
        f.cond.setCondOrderModel(m, textHeight);
        ASSERT_TRUE(f.cond.wantsDerivativesRemind);
        EXPECT_EQ(f.base.height, 0) << "sized only when the reminder answers";
        EXPECT_TRUE(f.cond.isConditionWindow());
        f.cond.condOrderBuyTips();
        EXPECT_EQ(f.base.height, textHeight > 20 ? 230 : 220);
        EXPECT_TRUE(f.base.toopTip.isEmpty());
    }
    {
        // A stock order's window is not a condition window.
        Fixture f;
        EXPECT_FALSE(f.cond.isConditionWindow());
    }
}

TEST(CondConfirmSheet, ConditionOrderShowsThePriceSourceAndAmountTheFormSends)
{
    // The form's chosen menu entry and typed price go through the window as the order request
    // carries them: a typed price shows itself and its amount, another source shows its name.
    struct Case {
        const char* what;
        int tradeType;
        qint64 orderType;
        const char* menu;     // one-leg menu, or the take-profit leg's
        const char* lossMenu; // stop-loss leg's menu ("" no stop-loss leg)
        const char* typed;
        const char* lossTyped;
        const char* takeProfit; // trigger of the take-profit leg ("" none)
        const char* price;
        const char* amount;
    };
    const Case cases[] = {
        {"HK price condition, typed price", 0, 0, "3", "", "367.2", "", "380", "367.200", "36,720.00"},
        {"HK price condition, amended price", 0, 0, "3", "", "395", "", "380", "395.000", "39,500.00"},
        {"HK price condition, fifth bid", 0, 0, "1", "", "367.2", "", "380", "买五价", "--"},
        {"HK trailing stop, last price", 0, 3, "5", "", "", "", "2", "最新价", "--"},
        {"HK take-profit leg, typed", 0, 2, "3", "3", "390", "350", "392", "390.000", "39,000.00"},
        {"HK stop-loss leg only, typed", 0, 2, "5", "3", "", "350", "", "350.000", "35,000.00"},
        {"HK stop-loss leg only, best bid", 0, 2, "3", "2", "390", "", "", "买一价", "--"},
        {"US price condition, typed price", 2, 0, "1", "", "150.25", "", "160", "150.25", "15,025.00"},
        {"US price condition, last price", 2, 0, "3", "", "", "", "160", "最新价", "--"},
    };
    for (const Case& c : cases) {
        CondOrderForm form;
        form.tradeType = c.tradeType;
        form.orderType = c.orderType;
        form.stockItem = c.tradeType == 2 ? item("AAPL", 2, 1, "苹果") : item("00700", 0, 1, "腾讯控股");
        form.entrNumText = s("100");
        form.entrPriMenu = form.entrPri1Menu = s(c.menu);
        form.entrPri2Menu = s(c.lossMenu);
        form.entrPri1Text = s(c.typed);
        form.entrPri2Text = s(c.lossTyped);
        form.proPriText = s(c.takeProfit);
        form.lossPriText = *c.lossMenu ? s("340") : QString();
        Fixture f(c.tradeType);
        f.cond.condPriType = CondOrderCodes::placedPriceMenu(form).toInt();
        f.cond.setCondOrderModel(
            CondOrderWarnings::getStockEnturstModel(form, s("1"), CondOrderCodes::exchangeCode(form)), 16);
        EXPECT_EQ(f.base.rows[Sheet::Price].value, s(c.price)) << c.what;
        EXPECT_EQ(f.base.rows[Sheet::Amount].value, s(c.amount)) << c.what;
    }
}

// On an English screen the confirmation names the security as the master writes it in English,
// for a take-profit/stop-loss attached order, a condition order and a grid order alike.
TEST(CondConfirmSheet, TheSecurityIsNamedInTheInterfaceLanguage)
{
    const qvtest::NamedSecurities names({{"00700.HK", "腾讯控股", "騰訊控股", "YEZHAO HOLDINGS"}}, [] { return 2; });
    {
        Fixture f;
        f.cond.setTradeModel(attached("10", "3"), false);
        EXPECT_EQ(f.base.rows[Sheet::Code].value, s("00700 YEZHAO HOLDINGS")) << "attached order";
    }
    {
        Fixture f;
        f.cond.condPriType = 3;
        StockEntrustRequest m;
        m.set_stockcode("00700");
        m.set_entrustprice("3.1");
        m.set_entrustamount("1000");
        m.set_entrustbs("1");
        m.set_exchangetype("K");
        f.cond.setCondOrderModel(m, 16);
        EXPECT_EQ(f.base.rows[Sheet::Code].value, s("00700 YEZHAO HOLDINGS")) << "condition order";
    }
    {
        const QVariantMap grid{{"gridMinLimit", "9"}, {"gridMaxLimit", "12"}, {"basePrice", "10"}, {"stepType", "1"},
                               {"upStep", "2"},       {"downStep", "3"},      {"amountMax", ""},  {"amountMin", "100"},
                               {"buyAmount", "200"}};
        Fixture f;
        f.cond.setGridCondDict(grid, false);
        EXPECT_EQ(f.base.rows[Sheet::Code].value, s("00700.HK YEZHAO HOLDINGS")) << "grid order";
    }
}

// The futures condition order's quantity: its count and the unit agree in every language, one
// contract as well as several, for a take-profit/stop-loss and for every other condition type (a
// rebound buy) alike.
TEST(CondConfirmSheet, AContractCountAgreesWithItsUnit)
{
    struct Case {
        int language;
        int volume;
        const char* expected;
    };
    const Case cases[] = {
        {QVLocalizer::SimplifiedChinese, 1, "1张"}, {QVLocalizer::SimplifiedChinese, 3, "3张"},
        {QVLocalizer::TraditionalChinese, 1, "1張"}, {QVLocalizer::TraditionalChinese, 3, "3張"},
        {QVLocalizer::English, 1, "1 contract"},    {QVLocalizer::English, 3, "3 contracts"},
    };
    for (const Case& c : cases) {
        const qvtest::InterfaceLanguage language(c.language);
        Fixture f(3);
        f.base.inputs.setStockItem(item("GC2702", 3, 1001, "黄金"));
        f.base.inputs.lotSize = 100;
        StockCondProfitLossOrderSetRequest m = attached("2030", "3", 2);
        m.set_volume(c.volume);
        f.cond.isCondStopLoss = true;
        f.cond.setTradeModel(m, false);
        EXPECT_EQ(f.base.rows[Sheet::Quantity].value, s(c.expected)) << c.language << " " << c.volume;

        Fixture rebound(3);
        rebound.base.inputs.setStockItem(item("HHImain", 3, 1001, "国企指数"));
        rebound.base.inputs.lotSize = 50;
        rebound.cond.condPriType = 3;
        StockEntrustRequest order;
        order.set_stockcode("HHImain");
        order.set_entrustprice("6120");
        order.set_entrustamount(std::to_string(c.volume));
        order.set_entrustbs("1");
        rebound.cond.setCondOrderModel(order, 16);
        EXPECT_EQ(rebound.base.rows[Sheet::Quantity].value, s(c.expected)) << "rebound buy " << c.language << " " << c.volume;
    }
}

// A futures take-profit/stop-loss reads its triggers and its typed order prices in the contract's
// decimals, as its condition list does: the index future in whole points, gold in tenths, crude
// oil in cents; digits beyond them stay, nothing is rounded; a price source keeps its name.
TEST(CondConfirmSheet, FuturesTriggersReadInTheContractsDecimals)
{
    struct Case {
        const char* code;
        const char* dataType;
        const char* up;
        const char* down;
        const char* upShown;
        const char* downShown;
    };
    const Case cases[] = {
        {"HSImain", "10009", "18100", "17700", "18100", "17700"},
        {"GCmain", "21012", "2030", "1999.8", "2030.0", "1999.8"},
        {"CLmain", "21001", "79.1", "77", "79.10", "77.00"},
        {"GCmain", "21012", "2040.25", "2015", "2040.25", "2015.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Fixture f(3);
        f.base.inputs.setStockItem(item(c.code, 3, 1001, "期货"));
        f.base.inputs.stockItem.setDataType(s(c.dataType));
        StockCondProfitLossOrderSetRequest m = attached(c.up, "3", 2);
        m.set_cond1value(c.up);
        m.set_cond1price(c.up);
        m.set_condprice1type(1); // a typed price
        m.set_cond2value(c.down);
        m.set_condprice2type(3);
        f.cond.isCondStopLoss = true;
        f.cond.setTradeModel(m, false);
        EXPECT_EQ(f.cond.rows[QVCondConfirmSheet::TakeProfitTrigger].value, s(c.upShown));
        EXPECT_EQ(f.cond.rows[QVCondConfirmSheet::StopLossTrigger].value, s(c.downShown));
        EXPECT_EQ(f.cond.rows[QVCondConfirmSheet::TakeProfitPrice].value, s(c.upShown)) << "the leg's typed price";
        EXPECT_EQ(f.cond.rows[QVCondConfirmSheet::StopLossPrice].value, s("买一价")) << "a price source by its name";
    }
    // A stock's trigger stays as the form wrote it.
    Fixture hk;
    hk.cond.isCondStopLoss = true;
    hk.cond.setTradeModel(attached("10", "3"), false);
    EXPECT_EQ(hk.cond.rows[QVCondConfirmSheet::TakeProfitTrigger].value, s("12"));
}
