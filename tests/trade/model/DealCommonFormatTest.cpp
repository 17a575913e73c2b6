// Order prices and grouped numbers as trade screens write them, typed-price cleaning per
// market, and the stored quantity presets.
#include "data/prefs/QVPreferenceManager.h"
#include "models/trade/rules/QVDealCommon.h"

#include <gtest/gtest.h>

namespace {

// Runs the functions of QVDealCommon over tables of input and expected text, so a new case is
// mostly a new row. Numbers written for display are rounded, while typed text cleaned for a field
// is cut. Only the preset test works on stored state: it installs an account in
// QVPreferenceManager, reads the defaults, then stores a choice and reads it back, and those steps
// need that order.
TEST(DealCommonFormat, OrderPriceDecimals)
{
    struct Case {
        double price;
        int tradeType;
        const char* dataType;
        const char* expected;
    };
    // Ties round away from zero by their decimal value: 1.005 gives 1.01 although its double lies
    // just below 1.005, and -2.675 gives -2.68. Type 2 picks its decimals before rounding, so
    // 0.99996 takes four and becomes 1.0000. Types 3 and 9 give an empty text.
    const Case cases[] = {
        {12.3456, 0, "", "12.346"},    {12.3455, 0, "", "12.346"},  {0.12345, 2, "", "0.1235"},
        {1, 2, "", "1.00"},            {1.005, 2, "", "1.01"},      {0.99996, 2, "", "1.0000"},
        {10.125, 1, "30002", "10.125"}, {10.125, 1, "30000", "10.13"}, {-2.675, 1, "", "-2.68"},
        {5, 3, "", ""},                {5, 9, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVDealCommon::decimalPlaceCutOut(c.price, c.tradeType, QLatin1String(c.dataType)), QLatin1String(c.expected))
            << c.price << " trade type " << c.tradeType;
    EXPECT_EQ(QVDealCommon::orderPriceDecimals(0.5, 2, QString()), 4);
    EXPECT_EQ(QVDealCommon::orderPriceDecimals(0.5, 3, QString()), -1);
    EXPECT_EQ(QVDealCommon::spDecimalPlaceCutOut(23456.5, 0), u"23457");
    EXPECT_EQ(QVDealCommon::spDecimalPlaceCutOut(1.5, 2), u"1.50");
}

TEST(DealCommonFormat, Grouping)
{
    struct Case {
        const char* text;
        bool decimals;
        const char* expected;
    };
    // With decimals off, a small value such as 99.5 keeps its text, while 1234.6 is rounded to the
    // whole 1,235. A text that already holds a comma comes back unchanged, so 1,234 gains no .00
    // even with decimals on.
    const Case cases[] = {
        {"99.5", true, "99.50"},        {"99.5", false, "99.5"},      {"1234.6", true, "1,234.60"},
        {"1234.6", false, "1,235"},     {"1,234", true, "1,234"},     {"-1234567.891", true, "-1,234,567.89"},
        {"100", false, "100"},          {"-100", true, "-100.00"},    {"", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVDealCommon::thousandsFromString(QLatin1String(c.text), c.decimals), QLatin1String(c.expected)) << c.text;

    // These are texts in the middle of editing: 1234. keeps its point for the digits still to
    // come, and 1,2345, which a field holds once a 5 follows 1,234, is regrouped to 12,345.
    const std::pair<const char*, const char*> typing[] = {
        {"1234.50", "1,234.50"}, {"1234", "1,234"}, {"1234.", "1,234."}, {"1,2345", "12,345"}, {"", ""}, {"0.0", "0.0"},
    };
    for (const auto& [text, expected] : typing)
        EXPECT_EQ(QVDealCommon::thousandsFromStringValue(QLatin1String(text)), QLatin1String(expected)) << text;

    // Only the integer part is grouped. 123456 checks that a length divisible by three gets no
    // leading comma, and .5 that a missing integer part stays missing.
    const std::pair<const char*, const char*> plain[] = {
        {"1234567.891", "1,234,567.891"}, {"123", "123"}, {"1234", "1,234"}, {"123456", "123,456"}, {".5", ".5"},
    };
    for (const auto& [text, expected] : plain)
        EXPECT_EQ(QVDealCommon::addThousandSeparatorToString(QLatin1String(text)), QLatin1String(expected)) << text;
    EXPECT_EQ(QVDealCommon::stringFromThousands(QStringLiteral("1,234,567.8")), u"1234567.8");

    EXPECT_EQ(QVDealCommon::changeValuePattern(QStringLiteral("1,234.5"), 2), QStringLiteral("1,234.50"));
    EXPECT_EQ(QVDealCommon::changeValuePattern(QStringLiteral("1234567"), 0), QStringLiteral("1,234,567"));
    EXPECT_EQ(QVDealCommon::changeValuePattern(QStringLiteral("0.125"), 2), QStringLiteral("0.13"));
    // A text that is no number gives no value at all, not an empty text, so a caller has to test
    // the result before using it.
    EXPECT_FALSE(QVDealCommon::changeValuePattern(QStringLiteral("abc"), 2).has_value());
    EXPECT_FALSE(QVDealCommon::changeValuePattern(QStringLiteral("1.2.3"), 2).has_value());
}

TEST(DealCommonFormat, TypedPricesAreCleanedPerMarket)
{
    struct Case {
        const char* text;
        int market;
        const char* dataType;
        const char* expected;
    };
    // Extra decimals are cut, not rounded: 0.12345 becomes 0.1234 here, while decimalPlaceCutOut
    // writes 0.1235. Unfinished input survives so that typing can go on: 12. keeps its point and a
    // lone point becomes 0., but a second point, a letter, a comma or a lone minus is dropped.
    const Case cases[] = {
        // Hong Kong (and every market without a rule of its own): three decimals.
        {"05", 0, "", "5"},        {"00", 0, "", "0"},         {"1.2345", 0, "", "1.234"}, {"1.234", 0, "", "1.234"},
        {"1.2.", 0, "", "1.2"},    {".", 0, "", "0."},         {"1a", 0, "", "1"},         {"1,234.5", 0, "", "1234.5"},
        {"", 0, "", ""},           {"0.", 0, "", "0."},        {"12.", 0, "", "12."},      {"-", 0, "", ""},
        {"1.2345", 3, "", "1.234"},
        // US: two decimals from 1 up, four below.
        {"0.12345", 2, "", "0.1234"}, {"0.1234", 2, "", "0.1234"}, {"1.234", 2, "", "1.23"}, {"1.23", 2, "", "1.23"},
        // A shares: two decimals, three for data type 30002.
        {"10.123", 1, "", "10.12"},  {"10.123", 1, "30002", "10.123"}, {"10.1234", 1, "30002", "10.123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVDealCommon::onlyInputNumTextField(QLatin1String(c.text), c.market, QLatin1String(c.dataType)),
                  QLatin1String(c.expected))
            << c.text << " market " << c.market;
}

TEST(DealCommonFormat, InputChecksAndTolerantComparison)
{
    EXPECT_TRUE(QVDealCommon::judgeCurrentInputIsValid(QStringLiteral("12.5"), QStringLiteral("0123456789.")));
    EXPECT_FALSE(QVDealCommon::judgeCurrentInputIsValid(QStringLiteral("12a"), QStringLiteral("0123456789.")));
    // An empty text holds no character outside the allowed set, so it passes here;
    // isPureNumandCharacters below refuses it.
    EXPECT_TRUE(QVDealCommon::judgeCurrentInputIsValid(QString(), QStringLiteral("0")));

    for (const char* yes : {"12", "-1.5", "0.5", ".5", "5.", "1e3", " 7"})
        EXPECT_TRUE(QVDealCommon::isPureNumandCharacters(QLatin1String(yes))) << yes;
    for (const char* no : {"", "1.2.3", "12a", "abc", "1 2", "."})
        EXPECT_FALSE(QVDealCommon::isPureNumandCharacters(QLatin1String(no))) << no;

    // In doubles 0.1 + 0.2 is 0.30000000000000004, which == would tell apart from 0.3. Otherwise
    // the sign follows the first argument: -1 when it is the smaller.
    EXPECT_EQ(QVDealCommon::decimalNumber(0.30000000000000004, 0.3), 0);
    EXPECT_EQ(QVDealCommon::decimalNumber(0.1 + 0.2, 0.3), 0);
    EXPECT_EQ(QVDealCommon::decimalNumber(1.2, 1.3), -1);
    EXPECT_EQ(QVDealCommon::decimalNumber(1.3, 1.2), 1);
}

TEST(DealCommonFormat, QuantityPresets)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("880001"); });
    const QStringList stockCaptions{"不锁定", "全仓", "1/2仓", "1/3仓", "1/4仓"};
    struct Case {
        int tradeType;
        bool buy;
        const char* key;
    };
    const Case cases[] = {{0, true, "dealHKBuySelectNum"}, {0, false, "dealHKSellSelectNum"},
                          {1, true, "dealHSBuySelectNum"}, {1, false, "dealHSSellSelectNum"},
                          {2, true, "dealUSBuySelectNum"}, {2, false, "dealUSSellSelectNum"}};
    // The loop expects the defaults, so it has to run before the store below, which moves the type
    // 2 sell preset to row 2.
    for (const Case& c : cases) {
        EXPECT_EQ(QVDealCommon::quantityPresetKey(c.tradeType, c.buy), QLatin1String(c.key));
        const QVariantMap preset = QVDealCommon::preferenceNumValue(c.tradeType, c.buy);
        EXPECT_EQ(preset.value(QStringLiteral("data")).toStringList(), stockCaptions) << c.key;
        EXPECT_EQ(preset.value(QStringLiteral("selectRow")).toInt(), 0);
    }
    EXPECT_EQ(QVDealCommon::preferenceNumValue(3, true).value(QStringLiteral("data")).toStringList(),
              (QStringList{"不锁定", "1", "2", "3", "5"}));
    // The futures sell preset has no default.
    EXPECT_TRUE(QVDealCommon::preferenceNumValue(3, false).isEmpty());
    EXPECT_TRUE(QVDealCommon::preferenceNumValue(4, true).isEmpty());

    // A stored choice has the same shape as a default: the captions plus a zero-based row, so 2
    // means 1/2仓.
    const QVariantMap chosen{{QStringLiteral("data"), stockCaptions}, {QStringLiteral("selectRow"), 2}};
    QVPreferenceManager::setPreferenceValue(chosen, QStringLiteral("dealUSSellSelectNum"));
    EXPECT_EQ(QVDealCommon::preferenceNumValue(2, false).value(QStringLiteral("selectRow")).toInt(), 2);
}

} // namespace
