// The condition-order list's texts: the trigger condition of each condition type, the read-back
// price types, the price column, the time columns and the cells of both grids.
#include "trade/model/condlist/CondListTexts.h"
#include "core/base/QVLocalized.h"
#include "tests/support/InterfaceLanguage.h"
#include "tests/support/NamedSecurities.h"

#include <QTimeZone>

#include <limits>

#include <gtest/gtest.h>

using namespace qv::condlist;

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

CondOrder record(const char* condType)
{
    CondOrder r;
    r.set_condtype(condType);
    r.set_securitycode("00700.HK");
    r.set_securitycodewithsuffix("00700.HK");
    r.set_datatype("10000");
    return r;
}

TextContext hk(qint64 tradeType = 0)
{
    TextContext c;
    c.tradeType = tradeType;
    c.now = [] { return QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone("Asia/Shanghai")); };
    return c;
}

} // namespace

TEST(CondListTexts, ConditionTextsOfEveryType)
{
    struct Case {
        const char* name;
        std::function<CondOrder()> make;
        const char* expected;
    };
    const Case cases[] = {
        {"price at or above",
         [] { auto r = record("1"); r.set_cond1type("1"); r.set_cond1value("310"); return r; }, "最新价≥310"},
        {"time with its AND leg",
         [] {
             auto r = record("2");
             r.set_cond1type("5"), r.set_cond1value("10:30:00"), r.set_condandor("1");
             r.set_cond2type("2"), r.set_cond2value("12.5");
             return r;
         },
         "时间到达 10:30:00 且 最新价≤12.5"},
        {"time without the leg (condAndOr 0)",
         [] {
             auto r = record("2");
             r.set_cond1type("5"), r.set_cond1value("10:30:00"), r.set_condandor("0");
             r.set_cond2type("2"), r.set_cond2value("12.5");
             return r;
         },
         "时间到达 10:30:00"},
        {"HK take-profit 10 % and stop-loss 5 % on 100",
         [] {
             auto r = record("3");
             r.set_cond1type("1"), r.set_cond1value("10"), r.set_cond1tracktype("1");
             r.set_cond2value("5"), r.set_cond2tracktype("1"), r.set_basicprice("100");
             return r;
         },
         "价格≥110.000 或 价格≤95.000"},
        {"take-profit leg shown as held (track type 3)",
         [] {
             auto r = record("3");
             r.set_cond1type("1"), r.set_cond1value("123.45"), r.set_cond1tracktype("3"), r.set_basicprice("100");
             return r;
         },
         "价格≥123.45"},
        {"stop-loss by spread",
         [] {
             auto r = record("3");
             r.set_cond1type("2"), r.set_cond1value("2"), r.set_cond1tracktype("2"), r.set_basicprice("100");
             return r;
         },
         "价格≤98.000"},
        {"trailing 5 % from a high of 20",
         [] { auto r = record("5"); r.set_cond1type("3"), r.set_cond1value("5"), r.set_high("20"); return r; },
         "最高点回落超过 5%\n止损价 19.000"},
        {"trailing without a high yet",
         [] { auto r = record("5"); r.set_cond1type("3"), r.set_cond1value("5"); return r; },
         "最高点回落超过 5%\n止损价 待现价更新"},
        {"trailing by a spread of 0.5",
         [] {
             auto r = record("5");
             r.set_cond1type("3"), r.set_cond1value("5"), r.set_cond1pricechange("0.5"), r.set_high("20");
             return r;
         },
         "最高点回落超过 0.5\n止损价 19.500"},
        {"activation 25 not reached by a high of 20",
         [] {
             auto r = record("5");
             r.set_cond1type("3"), r.set_cond1value("5"), r.set_activationvalue("25"), r.set_high("20");
             return r;
         },
         "最高点≥25后回落超过 5%\n止损价 最高点未到达25"},
        {"activation 25 with a high of 0",
         [] {
             auto r = record("5");
             r.set_cond1type("3"), r.set_cond1value("5"), r.set_activationvalue("25"), r.set_high("0");
             return r;
         },
         "最高点≥25后回落超过 5%\n止损价 待现价更新"},
        {"rebound buy from a low",
         [] { auto r = record("11"); r.set_cond1type("4"), r.set_cond1value("10"), r.set_low("10"); return r; },
         "最低点反弹超过 10%\n触发价 11.000"},
        {"associated security with a 20-character name",
         [] {
             auto r = record("4");
             r.set_cond1type("1"), r.set_cond1value("50");
             r.mutable_goalstockinfo()->set_stockname("ABCDEFGHIJKLMNOPQRST");
             r.mutable_goalstockinfo()->set_securitycode("09988.HK");
             return r;
         },
         "ABCDEFGHIJKLMNOP...(09988)的价格≥50"},
        {"associated security with a 15-character name",
         [] {
             auto r = record("4");
             r.set_cond1type("2"), r.set_cond1value("50");
             r.mutable_goalstockinfo()->set_stockname("ABCDEFGHIJKLMNO");
             r.mutable_goalstockinfo()->set_securitycode("09988.HK");
             return r;
         },
         "ABCDEFGHIJKLMNO(09988)的价格≤50"},
        {"unknown type", [] { return record("99"); }, "--"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(conditionText(c.make(), hk()), u8(c.expected)) << c.name;
}

TEST(CondListTexts, GreyMarketSuffixNeedsTheWhiteListAndIsNotForAssociatedOrders)
{
    auto r = record("1");
    r.set_cond1type("1"), r.set_cond1value("310"), r.set_entrustflag("2");
    TextContext c = hk();
    EXPECT_EQ(conditionText(r, c), u8("最新价≥310"));
    c.greyMarketAllowed = true;
    EXPECT_EQ(conditionText(r, c), u8("最新价≥310(允许暗盘)"));
    r.set_condtype("4");
    EXPECT_FALSE(conditionText(r, c).contains(u8("允许暗盘")));
}

TEST(CondListTexts, GridOrdersReadFourLinesAndTwoPriceLines)
{
    auto r = record("10");
    auto* g = r.mutable_gridcondorderfeatures();
    g->set_gridminlimit("280"), g->set_gridmaxlimit("320"), g->set_baseprice("300");
    g->set_steptype("1"), g->set_upstep("2"), g->set_downstep("3");
    g->set_selltype("6"), g->set_sellvalue("5"), g->set_buytype("4"), g->set_buyvalue("299.8");
    EXPECT_EQ(conditionText(r, hk()), u8("价格区间 [280,320]内\n基准价 300\n上涨超过2% 触发 卖出\n下跌超过3% 触发 买入 全部"));
    const CellText price = entrustPriceText(r);
    EXPECT_EQ(price.text, u8("卖出:卖五价\n买入:299.8"));
    ASSERT_EQ(price.accents.size(), 2);
    EXPECT_EQ(price.accents[0].second, QStringLiteral("kTheme_t_sell_text"));
    EXPECT_EQ(upperRowHeight(r), 70);
    EXPECT_EQ(upperCell(r, "toggle", hk()).accents.value(0).first, u8("全部"));
}

TEST(CondListTexts, ReadBackPriceTypes)
{
    struct Case {
        int code;
        const char* level;
        const char* expected;
    };
    const Case cases[] = {{1, "", "最新价"},  {2, "", "买一价"},   {3, "", "卖一价"},   {4, "12.34", "12.34"},
                          {5, "5", "买五价"}, {5, "3", ""},        {5, "10", "买十价"}, {6, "1", "卖一价"},
                          {8, "", "市价单"},  {7, "5", ""},        {0, "", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(escapeEntrustPriceType(c.code, QString::fromLatin1(c.level)), u8(c.expected)) << c.code << c.level;
}

TEST(CondListTexts, PriceColumnAndItsMark)
{
    auto r = record("1");
    r.set_condpricetype(4), r.set_condprice("299.8");
    EXPECT_EQ(entrustPriceText(r).text, QStringLiteral("299.8"));
    EXPECT_TRUE(priceRuleTip(r).isEmpty()) << "no mark before the order fired";
    r.set_status(2), r.set_realentrustprice("299.800");
    EXPECT_EQ(entrustPriceText(r).text, QStringLiteral("299.800"));
    EXPECT_EQ(priceRuleTip(r), QStringLiteral("299.8"));
    r.set_condpricetype(1);
    EXPECT_TRUE(priceRuleTip(r).isEmpty()) << "latest price alone: no mark";
    r.set_condpricetype(8);
    EXPECT_EQ(entrustPriceText(r).text, u8("市价"));

    auto legs = record("3");
    legs.set_cond1value("10"), legs.set_cond2value("5");
    legs.set_condpricetype(2), legs.set_cond2pricetype(3);
    EXPECT_EQ(entrustPriceText(legs).text, u8("买一价;卖一价"));
    legs.set_cond1value("");
    EXPECT_EQ(entrustPriceText(legs).text, u8("买一价或卖一价"));
}

TEST(CondListTexts, UpperCells)
{
    auto r = record("11");
    r.set_stockname("Name");
    r.set_volume(12000);
    r.set_buyorsell(4);
    r.set_condtypedesc("");
    EXPECT_EQ(upperCell(r, "securityCode", hk()).text, QStringLiteral("00700"));
    EXPECT_EQ(upperCell(r, "volume", hk()).text, QStringLiteral("12,000"));
    EXPECT_EQ(upperCell(r, "condType", hk()).text, u8("反弹买入条件单"));
    EXPECT_EQ(upperCell(r, "supportShortDeal", hk(2)).text, u8("是"));
    EXPECT_EQ(upperCell(r, "buyOrSellDesc", hk()).colorName, QStringLiteral("kTheme_t_sell_text"));
    EXPECT_EQ(upperCell(r, "statusDesc", hk()).text, QStringLiteral("--"));
    EXPECT_EQ(upperRowHeight(r), 40);
    r.set_condtype("77");
    EXPECT_EQ(upperCell(r, "condType", hk()).text, QString());
    // Futures: the side from buyOrSell, night trading from entrustFlag.
    r.set_buyorsell(3), r.set_entrustflag("8");
    EXPECT_EQ(upperCell(r, "buyOrSellDesc", hk(3)).text, u8("买入"));
    EXPECT_EQ(upperCell(r, "supportT1", hk(3)).text, u8("允许"));
    EXPECT_EQ(upperCell(r, "supportT1", hk(0)).text, QString());
    // An option shows its name in the code column.
    auto option = record("1");
    option.set_datatype("20003"), option.set_stockname("OPT NAME");
    EXPECT_EQ(upperCell(option, "securityCode", hk(2)).text, QStringLiteral("OPT NAME"));
}

TEST(CondListTexts, TimeColumns)
{
    auto r = record("1");
    r.set_entrusttime("2026-12-16 10:01:02");
    r.set_updatetime("2026-12-16 10:00:00");
    r.set_endtime("2027-01-05");
    EXPECT_EQ(triggerTimeText(r, 0), QStringLiteral("12/16 10:01:02"));
    EXPECT_EQ(upperCell(r, "createTime", hk()).text, QStringLiteral("12/16 10:00:00"));
    EXPECT_EQ(upperCell(r, "endTime", hk()).text, QStringLiteral("2027/01/05")) << "another year keeps its year";
    // Futures: the zone after the update time, also after "--"; the trigger time "--" alone.
    auto fut = record("1");
    fut.set_zoneshortname("HKT");
    EXPECT_EQ(upperCell(fut, "createTime", hk(3)).text, QStringLiteral("--HKT"));
    EXPECT_EQ(upperCell(fut, "entrustTime", hk(3)).text, QStringLiteral("--"));
    fut.set_entrusttime("2026-12-16 10:01:02");
    EXPECT_EQ(upperCell(fut, "entrustTime", hk(3)).text, QStringLiteral("12/16 10:01:02HKT"));
}

TEST(CondListTexts, LowerCellsAndPlacedTimes)
{
    UserTradeModel row;
    row.setStockCode(QStringLiteral("AAPL"));
    row.setEntrustBs(QStringLiteral("4"));
    row.setEntrustAmount(QStringLiteral("1200"));
    row.setEntrustTypeNum(QStringLiteral("5"));
    row.setSessionType(QStringLiteral("1"));
    TextContext us = hk(2);
    // 2026-12-16 10:00 in Hong Kong is 21:00 on the 15th in New York.
    EXPECT_EQ(lowerCell(row, "buyOrSellDesc", us).text, u8("沽空"));
    EXPECT_EQ(lowerCell(row, "entrustPrice", us).text, u8("市价"));
    EXPECT_EQ(lowerCell(row, "volume", us).text, QStringLiteral("1,200"));
    EXPECT_EQ(lowerCell(row, "beforeAndAfterSupport", us).text, u8("允许"));
    const QDateTime sameEasternDay(QDate(2026, 12, 15), QTime(15, 30), QTimeZone("America/New_York"));
    row.setOriginalEntrustTime(sameEasternDay.toMSecsSinceEpoch());
    EXPECT_EQ(lowerCell(row, "createTime", us).text, QStringLiteral("15:30:00"));
    const QDateTime earlier(QDate(2026, 12, 14), QTime(15, 30), QTimeZone("America/New_York"));
    row.setOriginalEntrustTime(earlier.toMSecsSinceEpoch());
    EXPECT_EQ(lowerCell(row, "createTime", us).text, QStringLiteral("12/14 15:30:00"));

    // A stamp that is no time (negative, past the year 9999) falls back to the row's own texts.
    row.setDate(QStringLiteral("2026-12-15"));
    row.setEntrustTime(QStringLiteral("15:30:00"));
    for (qint64 bad : {std::numeric_limits<qint64>::min(), qint64(-5), std::numeric_limits<qint64>::max()}) {
        row.setOriginalEntrustTime(bad);
        EXPECT_EQ(lowerCell(row, "createTime", us).text, QStringLiteral("15:30:00")) << bad;
    }

    // Hong Kong: today's time alone, an earlier day with its date.
    UserTradeModel hkRow;
    hkRow.setEntrustTime(QStringLiteral("10:00:05"));
    hkRow.setDate(QStringLiteral("2026-12-16"));
    EXPECT_EQ(lowerCell(hkRow, "createTime", hk()).text, QStringLiteral("10:00:05"));
    hkRow.setDate(QStringLiteral("2026-12-15"));
    EXPECT_EQ(lowerCell(hkRow, "createTime", hk()).text, QStringLiteral("12/15 10:00:05"));
    hkRow.setEntrustBs(QStringLiteral("9"));
    EXPECT_EQ(lowerCell(hkRow, "buyOrSellDesc", hk()).colorName, QStringLiteral("kTheme_t_focus"));
}

// Futures prices read by the record's own contract: the Hang Seng index future in whole points,
// gold in tenths, crude oil in cents. Take-profit and stop-loss legs of 1 % on a basic price, and a
// trailing stop of 1 % from the high (shown on the contract's last decimal at or below the stop).
TEST(CondListTexts, FuturesPricesFollowTheirOwnContract)
{
    struct Case {
        const char* code;
        const char* dataType;
        const char* basic;
        const char* legs;
        const char* high;
        const char* stop;
        // Legs and a price condition given as prices, written as the user typed them.
        const char* up;
        const char* down;
        const char* pricedLegs;
        const char* priceCondition;
    };
    const Case cases[] = {
        // 17900 x 1.01 = 18079, x 0.99 = 17721; 18003 x 0.99 = 17822.97 -> 17822
        {"HSImain", "10009", "17900", "价格≥18079 或 价格≤17721", "18003", "止损价 17822", "18100", "17700",
         "价格≥18100 或 价格≤17700", "最新价≥18100"},
        // 2035.4 x 1.01 = 2055.754 -> 2055.8, x 0.99 = 2015.046 -> 2015.0; 2041.3 x 0.99 = 2020.887 -> 2020.8
        {"GCmain", "21012", "2035.4", "价格≥2055.8 或 价格≤2015.0", "2041.3", "止损价 2020.8", "2030", "2015",
         "价格≥2030.0 或 价格≤2015.0", "最新价≥2030.0"},
        // 78.35 x 1.01 = 79.1335 -> 79.13, x 0.99 = 77.5665 -> 77.57; 80.17 x 0.99 = 79.3683 -> 79.36
        {"CLmain", "21001", "78.35", "价格≥79.13 或 价格≤77.57", "80.17", "止损价 79.36", "79.1", "77",
         "价格≥79.10 或 价格≤77.00", "最新价≥79.10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CondOrder r;
        r.set_securitycode(c.code);
        r.set_securitycodewithsuffix(c.code);
        r.set_datatype(c.dataType);
        r.set_exchangetype("F");
        r.set_condtype("3");
        r.set_cond1type("1"), r.set_cond1value("1"), r.set_cond1tracktype("1");
        r.set_cond2value("1"), r.set_cond2tracktype("1"), r.set_basicprice(c.basic);
        EXPECT_EQ(conditionText(r, hk(3)), u8(c.legs));
        EXPECT_EQ(tradeTypeOf(r), 3);
        r.set_cond1value(c.up), r.set_cond1tracktype("3");
        r.set_cond2value(c.down), r.set_cond2tracktype("3");
        EXPECT_EQ(conditionText(r, hk(3)), u8(c.pricedLegs)) << "legs given as prices, in the contract's decimals";
        // The legs' typed order prices read the same way; a price source by its name.
        r.set_condpricetype(4), r.set_condprice(c.up);
        r.set_cond2pricetype(2), r.set_cond2price("");
        const QString upPrice = u8(c.pricedLegs).section(u'≥', 1).section(u' ', 0, 0);
        EXPECT_EQ(entrustPriceText(r).text, upPrice + u';' + QStringLiteral("买一价")) << "the legs' order prices";
        r.set_status(2);
        EXPECT_EQ(priceRuleTip(r), upPrice + u';' + QStringLiteral("买一价")) << "the fired order's price rule";
        r.set_status(0);
        r.set_condtype("1");
        r.set_cond2value("");
        EXPECT_EQ(conditionText(r, hk(3)), u8(c.priceCondition)) << "a price condition, in the contract's decimals";
        r.set_condtype("5");
        r.set_cond1type("3"), r.set_cond1value("1"), r.set_high(c.high);
        EXPECT_EQ(conditionText(r, hk(3)).section(u'\n', 1), u8(c.stop));
    }
}

// A stop price lies on the security's tick: a trailing stop (a sell once a trade is at or below
// it) shows the tick at or below the computed stop, a rebound buy the tick at or above.
TEST(CondListTexts, TrailingPricesLieOnTheTick)
{
    struct Case {
        const char* name;
        const char* condType;
        const char* kind;
        const char* code;
        const char* dataType;
        const char* reference;
        const char* value;
        qint64 tradeType;
        const char* expected;
    };
    const Case cases[] = {
        // 373.623 x 0.99 = 369.887: 00700's tick is 0.2 from 200 to 500
        {"HK stop below 500", "5", "3", "00700.HK", "10000", "373.623", "1", 0, "止损价 369.800"},
        // 30.5 x 0.99 = 30.195: tick 0.05 from 20 to 100
        {"HK stop below 100", "5", "3", "00005.HK", "10000", "30.5", "1", 0, "止损价 30.150"},
        // 10.1 x 1.1 = 11.11: tick 0.02 from 10 to 20, rounded up for a rebound buy
        {"HK rebound", "11", "4", "00005.HK", "10000", "10.1", "10", 0, "触发价 11.120"},
        // 190.37 x 0.99 = 188.4663: one cent
        {"US stop", "5", "3", "AAPL", "20000", "190.37", "1", 2, "止损价 188.46"},
    };
    for (const Case& c : cases) {
        CondOrder r;
        r.set_condtype(c.condType);
        r.set_securitycode(c.code);
        r.set_securitycodewithsuffix(c.code);
        r.set_datatype(c.dataType);
        r.set_cond1type(c.kind), r.set_cond1value(c.value);
        (QByteArray(c.kind) == "3" ? r.set_high(c.reference) : r.set_low(c.reference));
        EXPECT_EQ(conditionText(r, hk(c.tradeType)).section(u'\n', 1), u8(c.expected)) << c.name;
    }
}

// A grid that has stepped shows its current level as its base; one that has not, the base given.
TEST(CondListTexts, AGridShowsItsCurrentLevel)
{
    auto r = record("10");
    auto* g = r.mutable_gridcondorderfeatures();
    g->set_gridminlimit("360"), g->set_gridmaxlimit("380"), g->set_baseprice("370.400");
    g->set_steptype("2"), g->set_upstep("0.4"), g->set_downstep("0.4");
    EXPECT_EQ(gridLevelText(r, 0), u8("370.400"));
    g->set_lastbaseprice("368.6");
    EXPECT_EQ(gridLevelText(r, 0), u8("368.600"));
    EXPECT_EQ(conditionText(r, hk()), u8("价格区间 [360,380]内\n基准价 368.600\n上涨超过0.4 触发 卖出\n下跌超过0.4 触发 买入 全部"));
}

// A two-coloured cell colours each accent word where it stands as a word: the grid's "All" at the
// end of its English fall line, not the "all" inside "Falls"; Chinese words wherever they come; a
// word once only, over the cell's lines.
TEST(CondListTexts, AccentWordsColourWholeWordsOnly)
{
    const struct {
        const char* name;
        const char* line;
        QStringList words;
        QStringList pieces; // "[x]" an accent piece
    } cases[] = {
        {"English fall line", "Falls by more than 0.4: buy all", {u8("All")},
         {u8("Falls by more than 0.4: buy "), u8("[all]")}},
        {"Chinese fall line", "下跌超过0.4 触发 买入 全部", {u8("全部")}, {u8("下跌超过0.4 触发 买入 "), u8("[全部]")}},
        {"a word in a longer one alone", "Overall", {u8("all")}, {u8("Overall")}},
        {"price sides", "Sell:Bid 1", {u8("Sell"), u8("Buy")}, {u8("[Sell]"), u8(":Bid 1")}},
        {"Chinese price sides", "卖:买一价", {u8("卖"), u8("买")}, {u8("[卖]"), u8(":"), u8("[买]"), u8("一价")}},
    };
    for (const auto& c : cases) {
        QList<bool> used;
        QStringList got;
        for (const AccentPiece& p : accentPieces(u8(c.line), c.words, used))
            got << (p.accent >= 0 ? u'[' + p.text + u']' : p.text);
        EXPECT_EQ(got, c.pieces) << c.name;
    }
    // Used on one line, a word is plain on the next.
    QList<bool> used;
    accentPieces(u8("Sell:Bid 1"), {u8("Sell")}, used);
    const QList<AccentPiece> next = accentPieces(u8("Sell:Ask 1"), {u8("Sell")}, used);
    ASSERT_EQ(next.size(), 1);
    EXPECT_EQ(next.first().accent, -1);
}

// The firm is named in the interface language in both grids, as the other lists name it; a name
// the security master lacks stays as the server gave it.
TEST(CondListTexts, TheNameIsInTheInterfaceLanguage)
{
    int language = 2;
    const qvtest::NamedSecurities names({{"00700.HK", "晔棹控股", "曄棹控股", "YEZHAO HOLDINGS"}}, [&] { return language; });
    const struct {
        int language;
        const char* code;
        const char* shown;
    } cases[] = {{2, "00700", "YEZHAO HOLDINGS"}, {1, "00700", "曄棹控股"}, {0, "00700", "晔棹控股"}, {2, "09988", "晔棹控股"}};
    for (const auto& c : cases) {
        language = c.language;
        CondOrder r = record("10");
        r.set_securitycode(c.code);
        r.set_securitycodewithsuffix(std::string(c.code) + ".HK");
        r.set_exchangetype("K");
        r.set_stockname("晔棹控股");
        EXPECT_EQ(upperCell(r, u8("stockName"), hk()).text, u8(c.shown)) << c.language << " " << c.code;
        UserTradeModel placed;
        placed.setStockCode(u8(c.code));
        placed.setExchangeType(u8("K"));
        placed.setStockName(u8("晔棹控股"));
        EXPECT_EQ(lowerCell(placed, u8("stockName"), hk()).text, u8(c.shown)) << "the order it placed";
    }
}

// The server's state and side words (simplified Chinese) read in the interface language, every
// state the engine gives, a state standing alone in its column with a capital; a word the
// catalogue lacks stays as it came.
TEST(CondListTexts, TheStateAndSideReadInTheInterfaceLanguage)
{
    struct Restore {
        ~Restore() { QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese); }
    } restore;
    const struct {
        const char* server;
        const char* english;
        const char* traditional;
    } words[] = {{"待触发", "Pending", "待觸發"},
                 {"已触发", "Triggered", "已觸發"},
                 {"已撤销", "Cancelled", "已撤銷"},
                 {"已过期", "Expired", "已過期"},
                 {"触发失败", "Trigger failed", "觸發失敗"},
                 {"休眠中", "Sleeping", "休眠中"},
                 {"等待委托成交", "Waiting for its order to fill", "等待委託成交"},
                 {"未知状态", "未知状态", "未知状态"}};
    for (const auto& w : words) {
        CondOrder r = record("1");
        r.set_statusdesc(w.server);
        r.set_buyorselldesc("卖出");
        ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
        EXPECT_EQ(upperCell(r, u8("statusDesc"), hk()).text, u8(w.english)) << w.server;
        EXPECT_EQ(upperCell(r, u8("buyOrSellDesc"), hk()).text, u8("Sell"));
        ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::TraditionalChinese));
        EXPECT_EQ(upperCell(r, u8("statusDesc"), hk()).text, u8(w.traditional)) << w.server;
        EXPECT_EQ(upperCell(r, u8("buyOrSellDesc"), hk()).text, u8("賣出"));
        ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese));
        EXPECT_EQ(upperCell(r, u8("statusDesc"), hk()).text, u8(w.server));
    }
}

// Every condition type's own name reads in the interface language (the take-profit/stop-loss and
// trailing stop names stayed in simplified Chinese under the other two).
TEST(CondListTexts, EveryTypeNameReadsInTheInterfaceLanguage)
{
    struct Restore {
        ~Restore() { QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese); }
    } restore;
    const struct {
        const char* type;
        const char* simplified;
        const char* traditional;
    } names[] = {{"1", "价格条件单", "價格條件單"},   {"2", "时间条件单", "時間條件單"},   {"3", "止盈止损单", "止盈止損單"},
                 {"4", "关联条件单", "關聯條件單"},   {"5", "跟踪止损单", "跟蹤止損單"},   {"10", "网格条件单", "網格條件單"},
                 {"11", "反弹买入条件单", "反彈買入條件單"}};
    for (const auto& n : names) {
        const CondOrder r = record(n.type);
        ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese));
        EXPECT_EQ(upperCell(r, "condType", hk()).text, u8(n.simplified)) << n.type;
        ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::TraditionalChinese));
        EXPECT_EQ(upperCell(r, "condType", hk()).text, u8(n.traditional)) << n.type;
        ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
        const QString english = upperCell(r, "condType", hk()).text;
        EXPECT_FALSE(english.isEmpty()) << n.type;
        for (const QChar ch : english)
            EXPECT_LT(ch.unicode(), 0x2E80) << n.type << ": " << english.toStdString();
    }
}

// A futures condition order's count of contracts reads with its unit in the upper list and in the
// orders it placed, in every language; a stock's count of shares stays a bare figure.
TEST(CondListTexts, AFuturesCountReadsWithItsUnit)
{
    struct Case {
        int language;
        qint64 tradeType;
        int volume;
        const char* expected;
    };
    const Case cases[] = {
        {QVLocalizer::SimplifiedChinese, 3, 1, "1张"},     {QVLocalizer::TraditionalChinese, 3, 2, "2張"},
        {QVLocalizer::English, 3, 1, "1 contract"},        {QVLocalizer::English, 3, 1200, "1,200 contracts"},
        {QVLocalizer::SimplifiedChinese, 0, 1200, "1,200"}, {QVLocalizer::English, 2, 100, "100"},
    };
    for (const Case& c : cases) {
        const qvtest::InterfaceLanguage language(c.language);
        SCOPED_TRACE(c.expected);
        auto r = record("11");
        r.set_volume(c.volume);
        EXPECT_EQ(upperCell(r, "volume", hk(c.tradeType)).text, QString::fromUtf8(c.expected));
        UserTradeModel row;
        row.setEntrustAmount(QString::number(c.volume));
        row.setBusinessAmount(QString::number(c.volume));
        EXPECT_EQ(lowerCell(row, "volume", hk(c.tradeType)).text, QString::fromUtf8(c.expected));
        EXPECT_EQ(lowerCell(row, "businessAmount", hk(c.tradeType)).text, QString::fromUtf8(c.expected));
    }
    UserTradeModel unfilled;
    EXPECT_EQ(lowerCell(unfilled, "businessAmount", hk(3)).text, QStringLiteral("--"));
}
