// The warnings of a condition-order submission: the Hong Kong price band by spread steps and its
// grey-market variant, the immediate-trigger codes of each type, the time condition's five
// minutes, the quantity codes, the alert made of them, the question of a trailing stop that would
// trigger at once, and the confirmation window's words.
#include "core/config/QVClientConfig.h"
#include "data/session/UserModel.h"
#include "net/trade/QVTradeServices.h"
#include "trade/model/condorder/CondOrderWarnings.h"
#include "models/trade/rules/QVDealCommon.h"

#include <gtest/gtest.h>

namespace condwarn_test {

// Fills condition-order forms, runs CondOrderWarnings on them and compares the codes, alerts,
// questions and confirmation words it returns. This helper gives the quiet starting form: the last
// price 9.50 is below the trigger 10.00, and 100 shares are far below the maxima, so a code that
// appears comes from what a test changed. getStopProfitLossCondition must run before the codes are
// taken if a form's trigger prices come from its cost, because it writes them into the form. Codes
// lead to an alert through popCondErrorInfo, and askWarnings then puts it to the user through a
// replaceable window function.
CondOrderForm hkBuy(qint64 type)
{
    CondOrderForm f;
    f.tradeType = 0;
    f.orderType = type;
    f.stockItem = QVStockItem(QStringLiteral("00700"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    f.entrNumText = QStringLiteral("100");
    f.buyNum = f.maxBuyNum = f.maxSellNum = QStringLiteral("100000");
    f.entrPriMenu = QStringLiteral("3"); // "指定价"
    f.lastPrice = QStringLiteral("9.50");
    f.proPriText = QStringLiteral("10.00");
    return f;
}

// The time is an argument, so the results do not depend on the machine's clock. Tests that care
// about time count from 2026/03/03 10:00:00.
QStringList codes(const CondOrderForm& f, const char* now = "2026/03/03 10:00:00")
{
    return CondOrderWarnings::jumdgeCurrentData(f, QString::fromLatin1(now));
}

// UserModel is shared by the whole program, and one test below sets a margin status on it. The
// reset before and after keeps that from changing the quantity codes of another test.
class CondOrderWarningsTest : public testing::Test {
protected:
    void SetUp() override { UserModel::resetForTesting(); }
    void TearDown() override { UserModel::resetForTesting(); }
};


TEST_F(CondOrderWarningsTest, HongKongPriceBandCountsSpreadStepsAroundTheTrigger)
{
    // Trigger 10.00: 0.02 steps above, 0.01 below.
    struct Case {
        const char* price;
        bool buy;
        bool grey;
        const char* code; // "" none
    };
    // The first price that warns stands beside the last that does not. A buy may be up to 9 steps
    // above the trigger, 10.00 + 9 × 0.02 = 10.18, and 24 below, 10.00 − 24 × 0.01 = 9.76. A sell
    // is the mirror image: 9 below is 9.91 and 24 above is 10.48. The grey-market bands allow 4
    // and 49 steps instead, so a buy runs from 9.51 to 10.08 and a sell from 9.96 to 10.98.
    const Case cases[] = {
        {"9.75", true, false, "4-8"},  {"9.76", true, false, ""},   {"10.00", true, false, ""},
        {"10.18", true, false, ""},    {"10.20", true, false, "4-8"},
        {"9.50", true, true, "4-6"},   {"9.51", true, true, ""},    {"10.08", true, true, ""},
        {"10.10", true, true, "4-6"},
        {"9.90", false, false, "4-9"}, {"9.91", false, false, ""},  {"10.48", false, false, ""},
        {"10.50", false, false, "4-9"},
        {"9.96", false, true, ""},     {"9.95", false, true, "4-7"}, {"10.98", false, true, ""},
        {"11.00", false, true, "4-7"},
    };
    for (const Case& c : cases) {
        CondOrderForm f = hkBuy(0);
        f.isBuy = c.buy;
        f.entrPri1Text = QString::fromLatin1(c.price);
        // The grey band needs both flags, so the two are switched together here; the check after
        // the loop sets just one of them.
        f.supportDarkConditionSheet = c.grey;
        f.allowGreyAfbf = c.grey;
        const QStringList got = codes(f);
        // Looks for the code within the list, because a price case is free to raise codes that
        // have nothing to do with the band.
        const bool has = got.contains(QString::fromLatin1(c.code));
        if (*c.code) {
            EXPECT_TRUE(has) << c.price << " " << c.buy << " " << c.grey << ": " << got.join(u',').toStdString();
        }
        // The four bands exclude each other: a price outside the grey band must not also raise the
        // ordinary code, nor a buy the code of a sell.
        for (const char* band : {"4-6", "4-7", "4-8", "4-9"}) {
            if (std::string(band) != c.code) {
                EXPECT_FALSE(got.contains(QString::fromLatin1(band))) << c.price << " " << band;
            }
        }
    }
    // Grey-market triggering needs the white list as well as the switch.
    CondOrderForm f = hkBuy(0);
    f.entrPri1Text = QStringLiteral("10.10");
    f.allowGreyAfbf = true;
    EXPECT_FALSE(codes(f).contains(QStringLiteral("4-6")));
    // Only a typed price is checked.
    f.entrPri1Text = QStringLiteral("12.00");
    // 12.00 is 100 steps above the trigger and would warn as a typed price. With another price
    // kind the text left in the field no longer counts.
    f.entrPriMenu = QStringLiteral("5");
    EXPECT_FALSE(codes(f).contains(QStringLiteral("4-8")));
}

TEST_F(CondOrderWarningsTest, TriggersAlreadyReached)
{
    struct Case {
        qint64 type;
        const char* menu;
        const char* last;
        const char* trigger;
        const char* code;
    };
    // Menu 0 waits for a price at or above the trigger and menu 1 for one at or below it; equality
    // counts as reached in both. Type 5 watches another security, so its last price is read from
    // assCondLastPrice and not from the form's own.
    const Case cases[] = {
        {0, "0", "10.00", "10.00", "4-13"}, {0, "0", "10.01", "10.00", "4-13"}, {0, "0", "9.99", "10.00", ""},
        {0, "1", "10.00", "10.00", "4-14"}, {0, "1", "9.99", "10.00", "4-14"},  {0, "1", "10.01", "10.00", ""},
        {5, "0", "20000", "20000", "4-17"}, {5, "0", "19999", "20000", ""},     {5, "1", "20000", "20000", "4-18"},
        {5, "1", "20001", "20000", ""},
    };
    for (const Case& c : cases) {
        CondOrderForm f = hkBuy(c.type);
        f.priCondMenu = QString::fromLatin1(c.menu);
        f.entrPriMenu = QStringLiteral("5"); // no band check
        (c.type == 5 ? f.assCondLastPrice : f.lastPrice) = QString::fromLatin1(c.last);
        f.proPriText = QString::fromLatin1(c.trigger);
        const QStringList got = codes(f);
        const std::string what = std::to_string(c.type) + " " + c.menu + " " + c.last;
        // Compares the whole list, so a second code beside the expected one fails too.
        if (*c.code)
            EXPECT_EQ(got, QStringList{QString::fromLatin1(c.code)}) << what;
        else
            EXPECT_TRUE(got.isEmpty()) << what << ": " << got.join(u',').toStdString();
    }
}

TEST_F(CondOrderWarningsTest, TimeConditionWithinFiveMinutes)
{
    struct Case {
        const char* arrive;
        bool extra;
        const char* menu;
        const char* code;
    };
    // The clock stands at 10:00:00, so 10:05:00 is 300 seconds away and still near, and 10:05:01
    // is not. Dates with dashes and with slashes are both read. With an extra price condition the
    // time alone gives 4-15, and 4-16 appears when the last price 9.50 meets the condition as
    // well: 9.50 ≤ 10.00 does, 9.50 ≥ 10.00 does not.
    const Case cases[] = {
        {"2026-03-03 10:04:59", false, "0", "4-15"}, {"2026/03/03 10:05:00", false, "0", "4-15"},
        {"2026/03/03 10:05:01", false, "0", ""},     {"2026/03/03 10:05:02", false, "0", ""},
        {"2026/03/03 09:59:00", false, "0", "4-15"}, // already past: still within five minutes
        {"2026/03/03 10:05:00", true, "0", "4-15"},  // extra price 10.00 not reached at 9.50
        {"2026/03/03 10:05:00", true, "1", "4-16"},  // 10.00 >= 9.50: reached
        {"2026/03/03 10:05:02", true, "1", ""},
        {"2026/03/04 10:00:00", false, "0", ""},
    };
    for (const Case& c : cases) {
        CondOrderForm f = hkBuy(1);
        f.entrPriMenu = QStringLiteral("5");
        f.arriveTime = QString::fromLatin1(c.arrive);
        f.isAddition = c.extra;
        f.timePriText = QStringLiteral("10.00");
        f.timePriCondMenu = QString::fromLatin1(c.menu);
        const QStringList got = codes(f);
        if (*c.code)
            EXPECT_EQ(got, QStringList{QString::fromLatin1(c.code)}) << c.arrive << " " << c.extra << " " << c.menu;
        else
            EXPECT_TRUE(got.isEmpty()) << c.arrive << ": " << got.join(u',').toStdString();
    }
    // Every market: 300 s is near, 301 s is not.
    for (int market : {0, 1, 2, 3}) {
        CondOrderForm f = hkBuy(1);
        f.tradeType = market;
        f.entrPriMenu = QStringLiteral("3");
        f.buyNum = f.maxBuyNum = QStringLiteral("100000");
        // Futures read their maxima from this reply instead of the form's quantity texts. It is
        // filled for each market so that the loop needs no special case.
        SpTradeQueryBuySellAmountResponse sp;
        sp.set_maxbuyamount(100000);
        f.spBuySellModel = sp;
        f.arriveTime = QStringLiteral("2026/03/03 10:05:00");
        // Searches for the one code, since the same typed price and quantity may raise others in
        // some markets.
        EXPECT_TRUE(codes(f).contains(QStringLiteral("4-15"))) << market;
        f.arriveTime = QStringLiteral("2026/03/03 10:05:01");
        EXPECT_FALSE(codes(f).contains(QStringLiteral("4-15"))) << market;
    }
}

TEST_F(CondOrderWarningsTest, TakeProfitAndStopLossAgainstTheLastPrice)
{
    struct Case {
        const char* proKind;
        double pro;
        const char* lossKind;
        double loss;
        const char* lossTyped;
        QStringList expected;
    };
    // A take-profit below the last price 9.50 or a stop-loss above it would trigger at once; equal
    // prices raise nothing. The kind picks the code: a price, a percentage and a spread give 4-19,
    // 3-54 and 4-21 for the profit leg and 4-20, 3-55 and 4-22 for the loss leg. If both legs
    // warn, the profit code comes first.
    const Case cases[] = {
        {"0", 9.49, "0", 0, "", {QStringLiteral("4-19")}},
        {"1", 9.49, "0", 0, "", {QStringLiteral("3-54")}},
        {"2", 9.49, "0", 0, "", {QStringLiteral("4-21")}},
        {"0", 9.50, "0", 0, "", {}},
        {"0", 11, "0", 9.51, "9.51", {QStringLiteral("4-20")}},
        {"0", 11, "1", 9.51, "5", {QStringLiteral("3-55")}},
        {"0", 11, "2", 9.51, "0.2", {QStringLiteral("4-22")}},
        {"0", 11, "0", 9.50, "9.50", {}},
        {"2", 9.00, "2", 9.60, "0.4", {QStringLiteral("4-21"), QStringLiteral("4-22")}},
    };
    for (const Case& c : cases) {
        CondOrderForm f = hkBuy(2);
        f.isBuy = false;
        f.entrPri1Menu = QStringLiteral("5");
        f.costPriText = QStringLiteral("10");
        f.proCondMenu = QString::fromLatin1(c.proKind);
        f.proPriText = QString::number(c.pro);
        // The trigger prices are set directly, so this covers the comparison alone. The typed text
        // keeps its own meaning: 0.2 is a spread, while the price compared is 9.51.
        f.proPriCond = c.pro;
        f.lossCondMenu = QString::fromLatin1(c.lossKind);
        f.lossPriText = QString::fromLatin1(c.lossTyped);
        f.lossPriCond = c.loss;
        EXPECT_EQ(codes(f), c.expected) << c.proKind << " " << c.pro << " " << c.lossKind << " " << c.loss;
    }
}

TEST_F(CondOrderWarningsTest, QuantitiesAgainstTheMaxima)
{
    UserModel::currentUser().setHkMarginStatus(QStringLiteral("1"));
    struct Case {
        const char* what;
        bool buy;
        int shortType;
        bool margin;
        const char* qty;
        QStringList expected;
    };
    // These two limits hold for short positions: up to 300 to buy back and up to 400 to sell
    // short. The form's own fields hold the cash, margin and sell maxima.
    MaxAvailableAssetVo vo;
    vo.set_shortcloseavailable("300");
    vo.set_shortopenavailable("400");
    // The maxima are 200 in cash, 1000 with margin and 500 for a sale. With margin, 201 passes the
    // cash limit and gives 4-3, but 1001 passes the margin limit too and gives 4-2 in its place.
    // Covering 301 passes the cash 200 and the cover limit 300, so it raises two codes. A quantity
    // equal to its maximum passes.
    const Case cases[] = {
        {"sell within", false, 0, false, "500", {}},
        {"sell beyond", false, 0, false, "501", {QStringLiteral("4-1")}},
        {"cash buy within", true, 2, false, "200", {}},
        {"cash buy beyond", true, 2, false, "201", {QStringLiteral("4-2")}},
        {"margin buy uses margin", true, 2, true, "201", {QStringLiteral("4-3")}},
        {"margin buy beyond", true, 2, true, "1001", {QStringLiteral("4-2")}},
        // A buy to cover is a buy: beyond the cash maximum it also raises "4-3".
        {"cover beyond", true, 1, true, "301", {QStringLiteral("4-3"), QStringLiteral("4-4")}},
        {"cover within", true, 1, true, "300", {QStringLiteral("4-3")}},
        {"short beyond", false, 2, true, "401", {QStringLiteral("4-5")}},
    };
    for (const Case& c : cases) {
        CondOrderForm f = hkBuy(0);
        f.priCondMenu = QStringLiteral("1"); // fall to 9.00 from 9.50: not reached
        f.proPriText = QStringLiteral("9.00");
        // Same as the trigger, so the price band cannot add a code to the quantity codes compared
        // below.
        f.entrPri1Text = QStringLiteral("9.00");
        f.isBuy = c.buy;
        f.stockShortType = c.shortType;
        f.supportShortDeal = true;
        f.isMargin = c.margin;
        f.buyNum = QStringLiteral("200");
        f.maxBuyNum = QStringLiteral("1000");
        f.maxSellNum = QStringLiteral("500");
        f.entrNumText = QString::fromLatin1(c.qty);
        if (c.margin)
            f.maxAvailableAssetVo = vo;
        EXPECT_EQ(codes(f), c.expected) << c.what;
    }
    // Futures: the futures reply's maxima; a short holding buys back against the short maximum.
    CondOrderForm sp = hkBuy(0);
    sp.tradeType = 3;
    sp.isHKFuturesDeal = true; // index 3: "指定价"
    sp.priCondMenu = QStringLiteral("1");
    sp.proPriText = QStringLiteral("9.00");
    sp.entrPri1Text = QStringLiteral("9.00");
    sp.entrNumText = QStringLiteral("3");
    SpTradeQueryBuySellAmountResponse answer;
    // The ordinary maximum of 5 would allow the 3 contracts. The position of -2 makes the order a
    // buy-back, so the short maximum of 2 applies and 3 is too many. At position 0 the 5 counts
    // again and the warning is gone.
    answer.set_maxbuyamount(5);
    answer.set_maxshortbuyamount(2);
    answer.set_positionamount(-2);
    sp.spBuySellModel = answer;
    EXPECT_EQ(codes(sp), QStringList{QStringLiteral("4-2")});
    answer.set_positionamount(0);
    sp.spBuySellModel = answer;
    EXPECT_TRUE(codes(sp).isEmpty());
}

TEST_F(CondOrderWarningsTest, AlertListsCodesWithTextsOnly)
{
    // 9-9 has no text. It is dropped from the code list as well as from the message, so the two
    // stay in step, and the remaining codes keep their order.
    const auto alert = CondOrderWarnings::popCondErrorInfo({QStringLiteral("4-8"), QStringLiteral("9-9"), QStringLiteral("4-13")}, 0);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->options, QStringLiteral("4-8,4-13"));
    EXPECT_EQ(alert->message,
              QStringLiteral("• 委托价格高于触发价9个价位或低于触发价24个价位，若继续，触发下单后，可能成为废单\n\n"
                             "• 价格已达到触发条件,盘中可能立即触发,是否继续设置?"));
    // If no code has a text there is no alert at all, so the user never gets an empty window.
    EXPECT_FALSE(CondOrderWarnings::popCondErrorInfo({QStringLiteral("9-9")}, 0));
    EXPECT_FALSE(CondOrderWarnings::popCondErrorInfo({}, 0));
    // Every code this form raises has a text in every market.
    const QStringList raised = {"4-1", "4-2", "4-3", "4-4", "4-5", "4-6", "4-7", "4-8", "4-9", "4-13", "4-14",
                                "4-15", "4-16", "4-17", "4-18", "4-19", "4-20", "4-21", "4-22", "3-54", "3-55"};
    for (int market : {0, 1, 2, 3}) {
        // value() returns an empty text for a code the table lacks, so a forgotten entry fails
        // here. In the form itself it would go unnoticed, as the alert leaves such codes out.
        const QHash<QString, QString> texts = QVDealCommon::getCondOrderErrorInfo(market);
        for (const QString& code : raised)
            EXPECT_FALSE(texts.value(code).isEmpty()) << market << " " << code.toStdString();
    }
}

TEST_F(CondOrderWarningsTest, OrdersThatWouldTriggerAtOnceAreQuestioned)
{
    struct Case {
        const char* what;
        qint64 type;
        const char* last;
        const char* high;
        const char* low;
        const char* menu;
        const char* value;
        const char* reference; // "" no custom point
        int position;
        bool asked;
    };
    // A fall is measured from the tracked high: 20 less 5% is 19.000, so 19.002 is not there yet,
    // and a spread of 1.001 needs 18.999. A custom point must have been reached by the high first:
    // 20 does for a point of 20, not for 20.5. A short holding is measured from the low but as a
    // share of the last price: 1 / 19 is 5.26%, short of 5.27%. A rebound is a share of the low:
    // 0.9 / 18.1 is 4.97%, and 1 / 18 is 5.55%.
    const Case cases[] = {
        {"5% from 20 reaches 19.000", 3, "19.000", "20", "", "0", "5", "", 0, true},
        {"5% from 20 is not reached at 19.002", 3, "19.002", "20", "", "0", "5", "", 0, false},
        {"spread 1 from 20", 3, "19", "20", "", "1", "1", "", 0, true},
        {"spread 1.001 from 20", 3, "19", "20", "", "1", "1.001", "", 0, false},
        {"reference point not yet reached", 3, "19", "20", "", "1", "1", "20.5", 0, false},
        {"reference point reached", 3, "19", "20", "", "1", "1", "20", 0, true},
        {"no tracked high", 3, "19", "", "", "0", "5", "", 0, false},
        {"short holding from the low", 3, "19", "", "18", "1", "1", "", 2, true},
        {"short holding, 5.26% of 19", 3, "19", "", "18", "0", "5.27", "", 2, false},
        {"rebound from 18.1: 4.97%", 4, "19", "", "18.1", "0", "5", "", 0, false},
        {"rebound from 18.0: 5.55%", 4, "19", "", "18.0", "0", "5", "", 0, true},
    };
    for (const Case& c : cases) {
        CondOrderForm f = hkBuy(c.type);
        // Marks a modification. The question is about a stored order whose high or low has been
        // tracked already, which a new order does not have.
        f.palceOrderType = 1;
        CondOrder rec;
        // The stored condition kind follows the direction: 3 for a fall from the high and 4 for a
        // rise from the low. A short holding with a trailing stop therefore counts as 4, like a
        // rebound.
        rec.set_cond1type(c.type == 3 && c.position != 2 ? "3" : "4");
        rec.set_high(c.high);
        rec.set_low(c.low);
        f.condOrderModel = rec;
        f.lastPrice = QString::fromLatin1(c.last);
        f.priCondMenu = QString::fromLatin1(c.menu);
        f.proPriText = QString::fromLatin1(c.value);
        f.costPriText = QString::fromLatin1(c.reference);
        // Both flags follow the reference text, so the same line serves the trailing and the
        // rebound type; an empty reference means no custom point.
        f.isShowTrackCustumPri = f.isShowBounceCustumPri = *c.reference != 0;
        MaxAvailableAssetVo vo;
        vo.set_positionstatus(c.position);
        f.maxAvailableAssetVo = vo;
        const auto question = CondOrderWarnings::changesOrderTriggerPopWindow(f);
        EXPECT_EQ(bool(question), c.asked) << c.what;
        if (question) {
            // The wording has to name the extreme that was used: the highest point for a long
            // trailing stop, the lowest for a short one or a rebound.
            EXPECT_TRUE(question->startsWith(c.type == 3 && c.position != 2 ? QStringLiteral("当前最高点")
                                                                           : QStringLiteral("当前最低点")))
                << c.what;
        }
    }
    CondOrderForm fresh = hkBuy(3);
    EXPECT_FALSE(CondOrderWarnings::changesOrderTriggerPopWindow(fresh)) << "a new order is never asked";
}

TEST_F(CondOrderWarningsTest, ConfirmationWordsPerType)
{
    // No condition menu is chosen, and the words then read ≥. The price is shown with three
    // decimals, so a typed 10 becomes 10.000, while startPrice further down hands back the text as
    // typed.
    CondOrderForm f = hkBuy(0);
    f.proPriText = QStringLiteral("10");
    EXPECT_EQ(CondOrderWarnings::conditionText(f), QStringLiteral("最新价 ≥ 10.000 "));
    f.greyOrAfBf = f.allowGreyAfbf = true;
    f.priCondMenu = QStringLiteral("1");
    EXPECT_EQ(CondOrderWarnings::conditionText(f), QStringLiteral("最新价 ≤ 10.000 (允许暗盘)"));
    EXPECT_EQ(CondOrderWarnings::startPrice(f), QStringLiteral("10"));
    EXPECT_EQ(CondOrderWarnings::titleName(f), QStringLiteral("委托买入确认"));

    // For a trailing stop the condition menu selects the unit and not the direction: a percentage
    // stays as typed, 5%, and a spread gets three decimals, 0.500. Without a reference price that
    // part of the sentence is left out.
    CondOrderForm t = hkBuy(3);
    t.proPriTit = QStringLiteral("回落");
    t.proPriText = QStringLiteral("5");
    EXPECT_EQ(CondOrderWarnings::conditionText(t), QStringLiteral("最高点 回落 超过 5%"));
    t.costPriText = QStringLiteral("12");
    t.priCondMenu = QStringLiteral("1");
    t.proPriText = QStringLiteral("0.5");
    EXPECT_EQ(CondOrderWarnings::conditionText(t), QStringLiteral("最高点 ≥ 12 后 回落 超过 0.500"));
    // A negative holding is a short one, so highest turns into lowest and ≥ into ≤ in the
    // reference part.
    t.currentAmount = QStringLiteral("-100");
    EXPECT_TRUE(CondOrderWarnings::conditionText(t).startsWith(QStringLiteral("最低点 ≤ 12")));

    // The date field carries its own grey-market mark. It is taken out of the sentence, and the
    // permission is written once at the end, after the extra price condition if there is one.
    CondOrderForm time = hkBuy(1);
    time.timeDateText = QStringLiteral("03/03周二(暗盘)");
    time.timeStr = QStringLiteral("16:30:00");
    time.allowGreyAfbf = true;
    EXPECT_EQ(CondOrderWarnings::conditionText(time), QStringLiteral("时间到达 03/03周二 16:30:00(允许暗盘)"));
    time.isAddition = true;
    time.timePriText = QStringLiteral("9.5");
    EXPECT_EQ(CondOrderWarnings::conditionText(time), QStringLiteral("时间到达 03/03周二 16:30:00 且 最新价 ≥ 9.500 (允许暗盘)"));
    // For a time order the start price is the extra condition's price, not the 10.00 that hkBuy
    // left in proPriText.
    EXPECT_EQ(CondOrderWarnings::startPrice(time), QStringLiteral("9.5"));

    // The words name the security being watched, 00005, and not 00700, the one to be traded.
    CondOrderForm ass = hkBuy(5);
    ass.trackTxt = QStringLiteral("汇丰控股");
    ass.costPriText = QStringLiteral("00005");
    ass.assCondStockItem = QVStockItem(QStringLiteral("00005"), QStringLiteral("汇丰控股"), QStringLiteral("10000"));
    ass.proPriText = QStringLiteral("80");
    EXPECT_EQ(CondOrderWarnings::conditionText(ass), QStringLiteral("汇丰控股(00005)的价格 ≥ 80.000"));
    ass.palceOrderType = 1;
    EXPECT_EQ(CondOrderWarnings::titleName(ass), QStringLiteral("改单确认"));

    const StockEntrustRequest order = CondOrderWarnings::getStockEnturstModel(f, QStringLiteral("1"), QStringLiteral("K"));
    EXPECT_EQ(order.entrusttype(), "-1");
    EXPECT_EQ(order.entrustamount(), "100");
    EXPECT_EQ(order.stockcode(), "00700");
}

TEST_F(CondOrderWarningsTest, LegTriggerPricesComeFromTheCostAndTheKind)
{
    struct Case {
        const char* proKind;
        const char* pro;
        const char* lossKind;
        const char* loss;
        double proTrigger;
        double lossTrigger;
    };
    // The cost is 10. Percentages give 10 × 1.05 = 10.5 and 10 × 0.90 = 9, spreads give 10 + 0.4 =
    // 10.4 and 10 − 1.5 = 8.5, and a typed price is used as it is. An empty text means that the
    // leg does not exist, and its trigger price is then 0.
    const Case cases[] = {
        {"0", "11", "0", "9", 11, 9},        // prices as typed
        {"1", "5", "1", "10", 10.5, 9},      // 5% above and 10% below the cost of 10
        {"2", "0.4", "2", "1.5", 10.4, 8.5}, // spreads
        {"1", "5", "0", "", 10.5, 0},        // no stop-loss leg
        {"0", "", "2", "1", 0, 9},           // no take-profit leg
    };
    for (const Case& c : cases) {
        CondOrderForm f = hkBuy(2);
        f.costPriText = QStringLiteral("10");
        f.proCondMenu = QString::fromLatin1(c.proKind);
        f.proPriText = QString::fromLatin1(c.pro);
        f.lossCondMenu = QString::fromLatin1(c.lossKind);
        f.lossPriText = QString::fromLatin1(c.loss);
        // Does two things at once: it returns the request with the legs and writes the trigger
        // prices into the form, where the warnings read them.
        const StockCondProfitLossOrderSetRequest legs = CondOrderWarnings::getStopProfitLossCondition(f);
        EXPECT_DOUBLE_EQ(f.proPriCond, c.proTrigger) << c.proKind << c.pro;
        EXPECT_DOUBLE_EQ(f.lossPriCond, c.lossTrigger) << c.lossKind << c.loss;
        // A leg that is not used keeps an empty kind in the request. The change is sent for a
        // percentage or a spread only, as a typed price has no distance from the cost.
        EXPECT_EQ(legs.cond1type(), *c.pro ? "1" : "");
        EXPECT_EQ(legs.cond2type(), *c.loss ? "2" : "");
        EXPECT_EQ(legs.cond1pricechange(), *c.proKind != '0' ? std::string(c.pro) : std::string());
        EXPECT_EQ(legs.entrustprice(), "10");
    }

    // A take-profit trigger below the last price is questioned; above it is not, whatever the kind.
    CondOrderForm f = hkBuy(2);
    f.isBuy = false;
    f.entrPri1Menu = f.entrPri2Menu = QStringLiteral("5");
    f.lastPrice = QStringLiteral("9.50");
    f.costPriText = QStringLiteral("10");
    f.proCondMenu = QStringLiteral("1");
    f.proPriText = QStringLiteral("5");
    // Fills proPriCond, which the check on the next line compares with the last price. The typed 5
    // is a percentage; compared directly it would look like a price far below 9.50.
    CondOrderWarnings::getStopProfitLossCondition(f);
    EXPECT_EQ(codes(f), QStringList()) << "10.5 lies above 9.50";
    f.costPriText = QStringLiteral("8");
    // Has to run again after the cost changes. Without it the form would keep the old 10.5 and
    // raise no code, although 8 × 1.05 = 8.4 lies below 9.50.
    CondOrderWarnings::getStopProfitLossCondition(f);
    EXPECT_EQ(codes(f), QStringList{QStringLiteral("3-54")}) << "8.4 lies below 9.50";
}

TEST_F(CondOrderWarningsTest, TheQuestionsAskWithTheirTitlesButtonsAndUsageEvent)
{
    // Keeps what each window was asked to show, so the texts can be compared after the call has
    // returned.
    struct Asked {
        QString title, info, message, icon;
        QStringList buttons;
    };
    QList<Asked> asked;
    // The window's reply: 1000 makes a question return true and 1001 makes it return false,
    // matching the first and the second button in the lists below.
    int answer = 1000;
    auto& trade = qv::TradeServices::current();
    const auto saved = trade.waringPopWcWithTit;
    // Stands in for the real window so that no dialog blocks the test. It reads answer by
    // reference, so setting the variable between two calls changes the next reply.
    trade.waringPopWcWithTit = [&](const QString& t, const QString& i, const QString& m, const QString& icon,
                                   const QStringList& b) {
        asked << Asked{t, i, m, icon, b};
        return answer;
    };
    EXPECT_TRUE(CondOrderWarnings::askImmediateTrigger(QStringLiteral("q")));
    answer = 1001;
    EXPECT_FALSE(CondOrderWarnings::askImmediateTrigger(QStringLiteral("q")));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].title, QStringLiteral("提示"));
    EXPECT_EQ(asked[0].info, QStringLiteral("q"));
    EXPECT_EQ(asked[0].buttons, (QStringList{QStringLiteral("是"), QStringLiteral("否")}));

    const auto alert = CondOrderWarnings::popCondErrorInfo({QStringLiteral("4-8"), QStringLiteral("4-13")}, 0);
    ASSERT_TRUE(alert);
    answer = 1000;
    EXPECT_TRUE(CondOrderWarnings::askWarnings(*alert));
    answer = 1001;
    EXPECT_FALSE(CondOrderWarnings::askWarnings(*alert));
    // Makes sure that the entries at index 2 and 3 exist before they are read; index 2 is the
    // first of the two alerts.
    ASSERT_EQ(asked.size(), 4);
    // An alert fills the window differently from a question: the title is empty, the codes' texts
    // go into the second field and 提示 moves to the third. Swapping these arguments would still
    // compile, since they have the same type.
    EXPECT_EQ(asked[2].title, QString());
    EXPECT_EQ(asked[2].info, alert->message);
    EXPECT_EQ(asked[2].message, QStringLiteral("提示"));
    EXPECT_EQ(asked[2].icon, QStringLiteral("QVTrade_alarm2"));
    EXPECT_EQ(asked[2].buttons, (QStringList{QStringLiteral("继续"), QStringLiteral("取消")}));
    trade.waringPopWcWithTit = saved;
}

TEST_F(CondOrderWarningsTest, ConfirmationFlagsPerMarketAndType)
{
    // Take-profit/stop-loss: the legs with their trigger prices from the cost.
    CondOrderForm tp = hkBuy(2);
    tp.isBuy = false;
    tp.costPriText = QStringLiteral("320");
    tp.proCondMenu = QStringLiteral("1");
    tp.proPriText = QStringLiteral("5");
    tp.lossCondMenu = QStringLiteral("2");
    tp.lossPriText = QStringLiteral("20");
    // The legs come out as texts computed from the cost of 320: 320 × 1.05 = 336 for the profit
    // and 320 − 20 = 300 for the loss. A Hong Kong order of this type sets no short kind.
    CondOrderWarnings::Confirmation c = CondOrderWarnings::confirmationOf(tp, false);
    EXPECT_TRUE(c.isCondStopLoss);
    EXPECT_EQ(c.tradeModel.cond1value(), "336");
    EXPECT_EQ(c.tradeModel.cond2value(), "300");
    EXPECT_FALSE(c.shortTypeSet);

    // A US short sale: the short kind by the position status, the short row by the choice.
    CondOrderForm us = hkBuy(0);
    us.tradeType = 2;
    us.isBuy = false;
    us.supportShortDeal = true;
    MaxAvailableAssetVo vo;
    // Position status and short kind are numbered differently, so the status cannot be passed
    // through as it is: 0 becomes 2, 1 becomes 0 and 2 becomes 1.
    for (const auto& [status, kind] : {std::pair{0, 2}, std::pair{1, 0}, std::pair{2, 1}}) {
        vo.set_positionstatus(status);
        us.maxAvailableAssetVo = vo;
        c = CondOrderWarnings::confirmationOf(us, true);
        EXPECT_TRUE(c.shortTypeSet);
        EXPECT_EQ(c.shortType, kind) << status;
        // One flag serves several markets. For the US it holds the short-sell choice given as the
        // second argument, for futures the night-session permission and for Hong Kong the
        // grey-market one.
        EXPECT_TRUE(c.supportGrayDeal) << "the US short row reads the short-sell choice";
    }
    us.supportAfBf = us.allowGreyAfbf = us.greyOrAfBf = true;
    EXPECT_TRUE(CondOrderWarnings::confirmationOf(us, true).supportAfBfDeal);
    // The choice to allow extended hours decides here, although the security still supports them.
    // Below, the reverse case: the choice is made, but the security has no such sessions.
    us.allowGreyAfbf = false;
    EXPECT_FALSE(CondOrderWarnings::confirmationOf(us, true).supportAfBfDeal) << "what the order is sent with";
    us.allowGreyAfbf = true;
    us.stockItem.setStockType(12); // not a US option
    us.supportAfBf = false;
    EXPECT_FALSE(CondOrderWarnings::confirmationOf(us, true).supportAfBfDeal) << "no extended sessions";

    // Futures: the night-session line.
    CondOrderForm sp = hkBuy(0);
    sp.tradeType = 3;
    sp.isSupportT1 = true;
    sp.allowGreyAfbf = true;
    c = CondOrderWarnings::confirmationOf(sp, false);
    EXPECT_TRUE(c.supportAfBfDeal);
    EXPECT_TRUE(c.supportGrayDeal);
    sp.allowGreyAfbf = false;
    EXPECT_FALSE(CondOrderWarnings::confirmationOf(sp, false).supportGrayDeal);

    // Hong Kong grey market only with the white list's flag; a security without the switch loses it.
    CondOrderForm hk = hkBuy(0);
    hk.allowGreyAfbf = hk.greyOrAfBf = true;
    EXPECT_FALSE(CondOrderWarnings::confirmationOf(hk, false).supportGrayDeal);
    hk.supportDarkConditionSheet = true;
    EXPECT_TRUE(CondOrderWarnings::confirmationOf(hk, false).supportGrayDeal);
    // The form still has the permission from before, but the security no longer offers the switch.
    // Building the confirmation clears allowGreyAfbf in the form itself, so the order sent
    // afterwards agrees with the window the user saw, which does not mention the grey market.
    hk.greyOrAfBf = false;
    c = CondOrderWarnings::confirmationOf(hk, false);
    EXPECT_FALSE(c.supportGrayDeal);
    EXPECT_FALSE(hk.allowGreyAfbf);
    EXPECT_FALSE(c.conditionText.contains(QStringLiteral("暗盘")));
}

TEST(CondOrderWarningsTime, SecondsBetweenWallClockTexts)
{
    // Counts on the wall clock without a time zone: from 01:59:59 to 03:00:00 is 3601 seconds. On
    // this night New York's clocks jump from 02:00 to 03:00, and a calculation in that zone would
    // give 1. The two texts may use different date separators.
    EXPECT_EQ(CondOrderWarnings::secondsBetween(QStringLiteral("2026/03/08 01:59:59"), QStringLiteral("2026-03-08 03:00:00")), 3601);
    // A date without a time gives no value rather than counting from midnight, so callers have to
    // handle an empty result.
    EXPECT_FALSE(CondOrderWarnings::secondsBetween(QStringLiteral("2026/03/08"), QStringLiteral("2026/03/08 03:00:00")));
}

} // namespace condwarn_test
