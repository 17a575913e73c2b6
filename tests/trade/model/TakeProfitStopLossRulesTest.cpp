// The attached take-profit/stop-loss form's typed input per market (real money: a wrong decimal
// is a wrong order), the 1,000,000 cap, the validity menu for 9, 10 and 60 dates, the shown
// spread triggers and the stored date's weekday.
#include "trade/model/condorder/TakeProfitStopLossRules.h"

#include <gtest/gtest.h>

namespace {
// Checks the form's rules as pure text functions: typed prices are filtered by market, data type
// and option flag, date lists become menu entries, and a price with its spread becomes the shown
// trigger. The tests share no state, only this helper, which turns UTF-8 literals into QString. A
// refused input comes back as an empty optional and a missing value as empty text, and the tests
// keep these two results apart.
QString tp(const char* text)
{
    return QString::fromUtf8(text);
}
} // namespace

TEST(TakeProfitStopLossRules, TypedInputPerMarket)
{
    // The decimals depend on more than the market: data type 30002 gains a third one in market 1,
    // and in market 2 the price itself decides, with four below 1 and two from 1 on.
    struct Case {
        int market;
        const char* dataType;
        bool option;
        const char *typed, *shown;
    };
    const Case cases[] = {
        {0, "10000", false, "05", "5"},       // a leading zero goes
        {0, "10000", false, "0.", "0."},      // "0." stays
        {0, "10000", false, ".", "0."},       // a lone point
        {0, "10000", false, "1.2.", "1.2"},   // a second point
        {0, "10000", false, "1a", "1"},       // a letter
        {0, "10000", false, "1.234", "1.234"},
        {0, "10000", false, "1.2345", "1.234"}, // Hong Kong: a fourth decimal goes
        {2, "20000", false, "1.23", "1.23"},
        {2, "20000", false, "1.234", "1.23"},   // US from 1: a third
        {2, "20000", false, "0.1234", "0.1234"},
        {2, "20000", false, "0.12345", "0.1234"}, // below 1: a fifth
        {2, "20003", true, "0.123", "0.12"},      // option: a third
        {1, "30000", false, "1.234", "1.23"},     // A-share: a third
        {1, "30002", false, "1.234", "1.234"},    // ... but a fourth for 30002
        {1, "30002", false, "1.2345", "1.234"},
        {0, "10000", false, "1,000", "1000"},
        {0, "10000", false, "", ""},
    };
    // A refusal is turned into the word "refused", so it cannot pass for the empty text that the
    // last row expects.
    for (const Case& c : cases)
        EXPECT_EQ(TakeProfitStopLossRules::inputFilter(tp(c.typed), c.market, tp(c.dataType), c.option).value_or(tp("refused")),
                  tp(c.shown))
            << c.market << " " << c.typed;
    // Above the cap there is no result at all; the next line shows that exactly 1,000,000 is
    // accepted.
    EXPECT_FALSE(TakeProfitStopLossRules::inputFilter(tp("1000000.1"), 0, tp("10000"), false));
    EXPECT_TRUE(TakeProfitStopLossRules::inputFilter(tp("1000000"), 0, tp("10000"), false));
}

TEST(TakeProfitStopLossRules, ValidityMenus)
{
    QStringList dates;
    // Builds 60 well-formed date texts with 28 days to a month, so i = 60 gives 2027/03/04. The
    // weekday is the same in each text, since the menu is expected to copy it and not work it out.
    for (int i = 1; i <= 60; ++i)
        dates << QStringLiteral("2027/%1/%2周一").arg((i - 1) / 28 + 1, 2, 10, QLatin1Char('0')).arg((i - 1) % 28 + 1, 2, 10, QLatin1Char('0'));
    // Nine dates give five entries. The tenth, twentieth and sixtieth date add one entry each, so
    // ten dates give six and sixty give eight.
    EXPECT_EQ(TakeProfitStopLossRules::validityMenu(dates.mid(0, 9)).size(), 5);
    const QStringList ten = TakeProfitStopLossRules::validityMenu(dates.mid(0, 10));
    ASSERT_EQ(ten.size(), 6);
    // The entry drops the first five characters, the year and its slash, and adds the day count.
    EXPECT_EQ(ten.last(), dates.at(9).mid(5) + tp("(10日)"));
    const QStringList sixty = TakeProfitStopLossRules::validityMenu(dates);
    ASSERT_EQ(sixty.size(), 8);
    EXPECT_TRUE(sixty.at(6).endsWith(tp("(20日)")));
    EXPECT_EQ(sixty.at(7), dates.at(59).mid(5) + tp("(60日)"));
    // The day count is taken off again to get the plain title; an entry without one, as on the
    // next line, comes back unchanged.
    EXPECT_EQ(TakeProfitStopLossRules::validityTitleOf(sixty.at(7)), dates.at(59).mid(5));
    EXPECT_EQ(TakeProfitStopLossRules::validityTitleOf(sixty.at(0)), sixty.at(0));
    EXPECT_TRUE(TakeProfitStopLossRules::validityMenu({}).isEmpty());
    EXPECT_EQ(TakeProfitStopLossRules::judgeCurrentDateIsWeekDay(tp("2026-12-18")), tp("12/18周五"));
    // A time after the date is ignored. The next line has the day first, which is not understood
    // and gives an empty text.
    EXPECT_EQ(TakeProfitStopLossRules::judgeCurrentDateIsWeekDay(tp("2026-12-20 00:00:00")), tp("12/20周日"));
    EXPECT_EQ(TakeProfitStopLossRules::judgeCurrentDateIsWeekDay(tp("18/12/2026")), tp(""));
}

TEST(TakeProfitStopLossRules, ShownTriggersAndPriceTypes)
{
    // The flag chooses the direction: 10 + 0.5 when true, 10 - 0.5 when false. The decimals follow
    // the market, three here and two for market 2.
    EXPECT_EQ(TakeProfitStopLossRules::shownTrigger(tp("10"), tp("0.5"), true, 0, tp("10000"), false), tp("价格:10.500"));
    EXPECT_EQ(TakeProfitStopLossRules::shownTrigger(tp("10"), tp("0.5"), false, 0, tp("10000"), false), tp("价格:9.500"));
    EXPECT_EQ(TakeProfitStopLossRules::shownTrigger(tp("10"), tp("0.5"), true, 2, tp("20000"), false), tp("价格:10.50"));
    // Without a price, or with a spread of zero, no trigger is shown.
    EXPECT_EQ(TakeProfitStopLossRules::shownTrigger(tp(""), tp("0.5"), true, 0, tp("10000"), false), tp(""));
    EXPECT_EQ(TakeProfitStopLossRules::shownTrigger(tp("10"), tp("0"), true, 0, tp("10000"), false), tp(""));
    EXPECT_EQ(TakeProfitStopLossRules::priceTypeText(3), tp("买一价"));
    // The unknown code 9 falls back to the text of code 3.
    EXPECT_EQ(TakeProfitStopLossRules::priceTypeText(9), tp("买一价"));
    EXPECT_EQ(TakeProfitStopLossRules::priceTypeCode(tp("卖一价")), 4);
    EXPECT_EQ(TakeProfitStopLossRules::priceTypeCode(tp("市价")), 1);
}
