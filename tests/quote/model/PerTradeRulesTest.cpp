// The tick list's and the deal statistics' rules without widgets: redraw interval, grid capacity
// and trimming, time and price texts, the big-trade rule, trading periods and titles, when the
// compact statistics show, the short number format, rate bars and the settings window's checks.
#include "proto/order_book_tick.pb.h"
#include "quote/model/PerTradeRules.h"

#include <gtest/gtest.h>

using namespace qv::ticks;

namespace {

// Consecutive trade numbers make the order visible: after trimming, the first and last number tell
// which end was cut and by how much.
QList<HqTradeDataVO> ticks(int from, int count)
{
    QList<HqTradeDataVO> out;
    for (int i = from; i < from + count; ++i) {
        HqTradeDataVO vo;
        vo.set_tradenumber(std::to_string(i));
        out << vo;
    }
    return out;
}

QVariantMap setting(const char* type, const char* count = nullptr)
{
    QVariantMap m{{QStringLiteral("type"), QString::fromLatin1(type)}};
    // Without a count the key is left out altogether, which differs from an empty string and gives
    // the missing-count case below.
    if (count)
        m.insert(QStringLiteral("count"), QString::fromLatin1(count));
    return m;
}

// A share left out is set to an empty string, so the bar tests also cover texts that hold no
// number.
HqTradeStaticsVO row(const char* rate, const char* buy = "", const char* sell = "", const char* mid = "")
{
    HqTradeStaticsVO r;
    r.set_rate(rate);
    r.set_buyper(buy);
    r.set_sellper(sell);
    r.set_midper(mid);
    return r;
}

} // namespace

TEST(PerTradeRules, RedrawIntervalRowsAndTrimming)
{
    // 0.35 is the lower limit: 0.2 and 0.33 are raised to it, while 0.5 and 1.0 pass unchanged.
    EXPECT_DOUBLE_EQ(perTradeRedrawInterval(0.2), 0.35);
    EXPECT_DOUBLE_EQ(perTradeRedrawInterval(0.33), 0.35);
    EXPECT_DOUBLE_EQ(perTradeRedrawInterval(0.5), 0.5);
    EXPECT_DOUBLE_EQ(perTradeRedrawInterval(1.0), 1.0);
    // 24 comes off the height and the rest is divided into whole rows of 20. 24 + 240 + 19 = 283
    // leaves 259, which is 12 rows with 19 unused, and 144 leaves 120, exactly 6. At 23 the result
    // must stay 0 and not go negative.
    EXPECT_EQ(perTradeRowCount(23), 0);
    EXPECT_EQ(perTradeRowCount(24), 0);
    EXPECT_EQ(perTradeRowCount(24 + 12 * 20 + 19), 12);
    EXPECT_EQ(perTradeRowCount(144), 6);

    // 2 x 12: a page of 100 keeps the newest 24; three pushed remove the three oldest.
    QList<HqTradeDataVO> list = ticks(0, 100);
    trimTicks(list, 24);
    ASSERT_EQ(list.size(), 24);
    EXPECT_EQ(list.first().tradenumber(), "76");
    EXPECT_EQ(list.last().tradenumber(), "99");
    // Appending does not trim, so the list holds 27 until the next call takes 76, 77 and 78 off
    // the front.
    list.append(ticks(100, 3));
    trimTicks(list, 24);
    ASSERT_EQ(list.size(), 24);
    EXPECT_EQ(list.first().tradenumber(), "79");
    EXPECT_EQ(list.last().tradenumber(), "102");
    // A view with no row yet keeps the page it was given, and only the newest ticks as pushes
    // go on coming (a list shown too low for a row grew by every trade of the day).
    QList<HqTradeDataVO> all = ticks(0, 100);
    // A capacity of 0 is not taken literally, which would empty the list. The limit is then
    // kTicksKeptWithoutRows, and these 100 ticks fit within it.
    trimTicks(all, 0);
    EXPECT_EQ(all.size(), 100);
    // The batches of 50 must end exactly at 3 * kTicksKeptWithoutRows, so that constant has to be
    // a multiple of 50; otherwise the last tick would have a higher number than the one expected
    // below.
    for (int pushed = 0; pushed < 3 * kTicksKeptWithoutRows; pushed += 50) {
        all.append(ticks(100 + pushed, 50));
        trimTicks(all, 0);
    }
    ASSERT_EQ(all.size(), kTicksKeptWithoutRows);
    EXPECT_EQ(all.last().tradenumber(), std::to_string(100 + 3 * kTicksKeptWithoutRows - 1));
}

TEST(PerTradeRules, TimeAndPriceTexts)
{
    struct Case {
        const char* time;
        qint64 market;
        const char* shown;
    };
    // For markets 2 and 3 the text is a run of digits whose characters 9 to 14 are the time, so
    // "20261216093001123" gives 09:30:01 and the rest is dropped. The 13-digit text is too short
    // for that and gives an empty string. Markets 0 and 1 have a finished text that passes
    // unchanged, and market 5 shows nothing.
    const Case cases[] = {
        {"20261216093001123", 2, "09:30:01"}, {"20261216093001", 2, "09:30:01"}, {"2026121609300", 2, ""},
        {"20261216200512000", 3, "20:05:12"}, {"09:30:01", 0, "09:30:01"},      {"14:59:58", 1, "14:59:58"},
        {"", 0, ""},                          {"20261216093001", 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tickTimeText(QString::fromLatin1(c.time), c.market), QString::fromLatin1(c.shown)) << c.time;
    // The size falls as the argument grows, with steps after 7 and after 10; the pairs 7 and 8, 10
    // and 11 hold both edges.
    EXPECT_EQ(tickPriceFontSize(7), 12);
    EXPECT_EQ(tickPriceFontSize(8), 11);
    EXPECT_EQ(tickPriceFontSize(10), 11);
    EXPECT_EQ(tickPriceFontSize(11), 10);
}

TEST(PerTradeRules, BigTradeRule)
{
    struct Case {
        const char* what;
        QString quantity, price;
        qint64 market;
        // An invalid value, an empty map, a value that is not a map and type "3" all lead to the
        // default rule.
        QVariant settings;
        // Used by the default rule: a trade is big from ten times this value, so 300 makes 3000
        // big and 2999 not. When it is empty the default marks nothing, even at 999999.
        QString critical;
        bool big;
    };
    const QVariant none;
    // Type "1" compares the amount in units of 10000, threshold included: 100000 * 10.00 = 1000000
    // equals 100 * 10000, while 99999 * 10.00 = 999990 falls short. Type "2" compares the
    // quantity: in market 1 it counts lots of 100, so 60 is 6000 against 5000, but in market 0 it
    // stays 60. Suffixes are scaled first, so 1.5K is 1500 and 2m is 2000000.
    const Case cases[] = {
        {"amount at the threshold", "100000", "10.00", 0, setting("1", "100"), "", true},
        {"amount below", "99999", "10.00", 0, setting("1", "100"), "", false},
        {"A-share lots", "60", "10.00", 1, setting("2", "5000"), "", true},
        {"Hong Kong shares", "60", "10.00", 0, setting("2", "5000"), "", false},
        {"K suffix", "1.5K", "1", 0, setting("2", "1500"), "", true},
        {"m suffix", "2m", "1", 0, setting("2", "2000000"), "", true},
        {"m suffix below", "1.9m", "1", 0, setting("2", "2000000"), "", false},
        {"default at ten times", "3000", "1", 0, none, "300", true},
        {"default below", "2999", "1", 0, none, "300", false},
        {"default without a critical value", "999999", "1", 0, none, "", false},
        {"empty dictionary is the default", "3000", "1", 0, QVariantMap(), "300", true},
        {"not a dictionary is the default", "3000", "1", 2, QStringLiteral("x"), "300", true},
        {"type 3 stored", "3000", "1", 2, setting("3"), "300", true},
        {"unknown type", "9999999", "1", 0, setting("7", "1"), "300", false},
        {"count missing", "9999999", "1", 0, setting("2"), "300", false},
        {"count not a string", "9999999", "1", 0, QVariantMap{{"type", "2"}, {"count", 5}}, "300", false},
    };
    // The last three cases carry 9999999 with a critical value of 300, which the default rule
    // would call big. Their false result shows that a filled map with an unusable type or count
    // does not fall back to that rule.
    for (const Case& c : cases)
        EXPECT_EQ(isBigTrade(c.quantity, c.price, c.market, c.settings, c.critical), c.big) << c.what;
}

TEST(PerTradeRules, PeriodsTitlesAndStatistics)
{
    struct Case {
        qint64 selected;
        bool autoSwitch;
        qint64 market;
        bool bfAft, overnight;
        qint64 period;
    };
    // A usable selected period wins over the market's, as -2 does over -1. A selected 9 counts as
    // no choice and hands over to the market's period if autoSwitch is set. Period -1 needs bfAft
    // and -3 needs overnight; where the flag is off, or both values are 9, the result is 1.
    const Case cases[] = {
        {9, true, -1, true, false, -1},  {9, true, -1, false, false, 1}, {9, false, -1, true, false, 1},
        {9, true, 9, true, true, 1},     {-3, false, 1, true, true, -3}, {-3, false, 1, true, false, 1},
        {-2, true, -1, true, false, -2}, {1, true, -2, true, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(currentPeriod(c.selected, c.autoSwitch, c.market, c.bfAft, c.overnight), c.period)
            << c.selected << " " << c.market;
    EXPECT_EQ(perTradeTitle(1, 1), QStringLiteral("分时成交"));
    EXPECT_EQ(perTradeTitle(0, 1), QStringLiteral("逐笔交易"));
    // With 2 as the first argument the title follows the period, one text each for 1, -1, -2 and
    // -3.
    EXPECT_EQ(perTradeTitle(2, 1), QStringLiteral("盘中逐笔"));
    EXPECT_EQ(perTradeTitle(2, -1), QStringLiteral("盘前逐笔"));
    EXPECT_EQ(perTradeTitle(2, -2), QStringLiteral("盘后逐笔"));
    EXPECT_EQ(perTradeTitle(2, -3), QStringLiteral("夜盘逐笔"));

    StatisticsShownInput hk;
    hk.supportHQPush = true;
    EXPECT_TRUE(needShowDealsStatistics(hk));
    // One column hides the statistics even though the push right alone was enough just before.
    hk.oneColumn = true;
    EXPECT_FALSE(needShowDealsStatistics(hk));
    StatisticsShownInput us;
    us.marketType = 2;
    us.supportHQPush = true;
    us.usHqPermission = 101;
    EXPECT_TRUE(needShowDealsStatistics(us));
    us.period = -1; // the statistics need the regular hours
    EXPECT_FALSE(needShowDealsStatistics(us));
    // Back to the regular hours, so that the next refusal can come from the permission alone.
    us.period = 1;
    us.usHqPermission = 100;
    EXPECT_FALSE(needShowDealsStatistics(us));
    us.usOption = true; // options follow the live-quote right
    EXPECT_TRUE(needShowDealsStatistics(us));
}

TEST(PerTradeRules, ShortNumbersRatesAndBars)
{
    // The unit changes above its limit, not at it: 1000 stays as it is, 1000.5 becomes 1.0K, and
    // 1000000 is still written as 1000.0K. Shortened numbers have one decimal, while 999.9 keeps
    // its text.
    const std::pair<const char*, const char*> numbers[] = {
        {"999.9", "999.9"}, {"1000", "1000"}, {"1000.5", "1.0K"}, {"1000000", "1000.0K"}, {"2500000", "2.5M"}, {"", ""}};
    for (const auto& [in, out] : numbers)
        EXPECT_EQ(dealsShortNumber(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    EXPECT_EQ(dealsRateText(QStringLiteral("0.5")), QStringLiteral("50.00%"));
    EXPECT_EQ(dealsRateText(QStringLiteral("0")), QStringLiteral("0.00%"));
    EXPECT_EQ(dealsRateText(QString()), QString());

    // The length is rate / highest rate * width: 0.5 of 0.5 fills all 72, and 0.25 of 0.5 gives
    // 36. The shares then split that length, so two halves still add up to 36.
    EXPECT_DOUBLE_EQ(rateBar(row("0.5", "1"), 0.5, 72).length(), 72);
    EXPECT_DOUBLE_EQ(rateBar(row("0.25", "0.5", "0.5"), 0.5, 72).length(), 36);
    const RateBar thin = rateBar(row("0.5", "0.004", "0.996"), 0.5, 72);
    EXPECT_DOUBLE_EQ(thin.buy, 1); // 0.288 points stay visible as one
    // A highest rate of 0 must give an empty bar and not a division by zero. An empty rate
    // likewise gives no length.
    EXPECT_DOUBLE_EQ(rateBar(row("0.5", "1"), 0, 72).length(), 0);
    EXPECT_DOUBLE_EQ(rateBar(row("", "1"), 0.5, 72).length(), 0);

    QList<HqTradeStaticsVO> rows{row("0.1"), row("0.4"), row("0.2")};
    // Sorts the list in place, largest rate first.
    sortByRate(rows);
    EXPECT_EQ(rows[0].rate(), "0.4");
    EXPECT_EQ(rows[1].rate(), "0.2");
    EXPECT_EQ(rows[2].rate(), "0.1");
}

TEST(PerTradeRules, SettingsWindowChecks)
{
    struct Case {
        int type;
        const char* text;
        bool ok;
    };
    // Both limits belong to the range: 1 and 1000000 for type 1, 1000 and 10000000 for type 2,
    // each tested with its neighbour outside. Type 3 passes with an empty text, and type 0 is
    // refused even with 100.
    const Case cases[] = {{1, "0", false},       {1, "1", true},        {1, "1000000", true}, {1, "1000001", false},
                          {1, "", false},        {2, "999", false},     {2, "1000", true},    {2, "10000000", true},
                          {2, "10000001", false}, {2, "5000.5", true},  {3, "", true},        {0, "100", false}};
    for (const Case& c : cases)
        EXPECT_EQ(perDealCountInRange(c.type, QString::fromLatin1(c.text)), c.ok) << c.type << " " << c.text;
    EXPECT_EQ(perDealRangeMessage(1), QStringLiteral("请输入1-1000000之间的有效整数"));
    EXPECT_EQ(perDealRangeMessage(2), QStringLiteral("请输入1000-10000000之间的有效整数"));
    // Signs, fractions and exponents count as numbers, but the whole text has to parse: "12a"
    // fails despite its leading digits.
    for (const char* yes : {"12", "-3", "1.5", "1e3", "+7"})
        EXPECT_TRUE(isNumberStr(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"12a", "a", "", "1.2.3"})
        EXPECT_FALSE(isNumberStr(QString::fromLatin1(no))) << no;
}
