#include "core/base/QVUnitFigures.h"
#include "tests/support/InterfaceLanguage.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using qvtest::useInterfaceLanguage;

class UnitFigures : public ::testing::Test {
protected:
    void TearDown() override { useInterfaceLanguage(QVLocalizer::SimplifiedChinese); }
};

} // namespace

TEST_F(UnitFigures, WritesTheAmountInTheInterfacesUnits)
{
    struct Case {
        int language;
        double figure;
        double unitSize;
        const char* unit;
        int decimals;
        const char* expected;
    };
    constexpr int zh = QVLocalizer::SimplifiedChinese, hk = QVLocalizer::TraditionalChinese, en = QVLocalizer::English;
    const Case cases[] = {
        {zh, 1.2345, 1e4, "万", 2, "1.23万"},
        {hk, 1.2345, 1e4, "万", 2, "1.23萬"},
        {zh, 3.456, 1e8, "亿", 2, "3.46亿"},
        {hk, 3.456, 1e8, "亿", 2, "3.46億"},
        {zh, -1.5, 1e4, "万", 2, "-1.50万"},
        {zh, 9999.0, 1.0, nullptr, 0, "9999"},
        {en, 9999.0, 1.0, nullptr, 0, "9999"},
        // The first amount in 万 (10,000) and the ones after it, to the last place the Chinese
        // text shows (100 for two decimals of 万).
        {en, 1.0, 1e4, "万", 2, "10.0K"},
        {en, 1.2345, 1e4, "万", 2, "12.3K"},
        {en, -1.5, 1e4, "万", 2, "-15.0K"},
        {en, 0.0, 1e4, "万", 2, "0.0K"},
        {en, 99.99, 1e4, "万", 2, "999.9K"},
        // 999,999 rounds to 1000.0K: the next unit instead.
        {en, 99.9999, 1e4, "万", 2, "1.00M"},
        {en, 123.45, 1e4, "万", 2, "1.23M"},
        {en, 1.5, 1e4, "万", 0, "15K"},
        // 1e8 and beyond: 亿 in Chinese, M and B in English.
        {en, 1.0, 1e8, "亿", 2, "100M"},
        {en, 3.45, 1e8, "亿", 2, "345M"},
        {en, 12.34, 1e8, "亿", 2, "1.23B"},
        {en, 1.5, 1e7, "千万", 2, "15.0M"},
        {en, 25000.0, 1e8, "亿", 2, "2.50T"},
    };
    for (const Case& c : cases) {
        useInterfaceLanguage(c.language);
        EXPECT_EQ(qv::units::figureText(c.figure, c.unitSize, c.unit, c.decimals), QString::fromUtf8(c.expected))
            << c.language << " " << c.figure << " " << (c.unit ? c.unit : "");
    }
}

// A test that installs the English table alone (or sets the configuration alone) still gets a
// right amount: the English units, never "1.2310K".
TEST_F(UnitFigures, EitherHalfOfEnglishWritesEnglishUnits)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    QVClientConfig::shareClientConfig().setLocalizedType(QVLocalizer::SimplifiedChinese);
    EXPECT_EQ(qv::units::figureText(1.23, 1e4, "万", 2), QStringLiteral("12.3K"));
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese));
    QVClientConfig::shareClientConfig().setLocalizedType(QVLocalizer::English);
    EXPECT_EQ(qv::units::figureText(1.23, 1e4, "万", 2), QStringLiteral("12.3K"));
    // A language the configuration does not know is not Chinese.
    QVClientConfig::shareClientConfig().setLocalizedType(3);
    EXPECT_FALSE(qv::units::chineseUnits());
}

TEST_F(UnitFigures, MultiplierLabelKeepsTheTypedFigureTheSameAmount)
{
    useInterfaceLanguage(QVLocalizer::SimplifiedChinese);
    EXPECT_EQ(qv::units::multiplierLabel("万"), QStringLiteral("万"));
    useInterfaceLanguage(QVLocalizer::TraditionalChinese);
    EXPECT_EQ(qv::units::multiplierLabel("万"), QStringLiteral("萬"));
    useInterfaceLanguage(QVLocalizer::English);
    EXPECT_EQ(qv::units::multiplierLabel("万"), QStringLiteral("×10K"));
}

TEST_F(UnitFigures, ReadsAmountsInEitherLanguagesUnits)
{
    struct Case {
        const char* text;
        std::optional<double> amount;
    };
    const Case cases[] = {
        {"1.23万", 12300.0},   {"1.23萬", 12300.0},   {"12.3K", 12300.0},    {"3.4亿", 3.4e8},
        {"3.4億", 3.4e8},      {"340M", 3.4e8},       {"1.2B", 1.2e9},       {"1.5千万", 1.5e7},
        {"2万亿", 2e12},       {"2T", 2e12},          {"1,234", 1234.0},     {"-5万", -50000.0},
        {"+1.5K", 1500.0},     {" 7 ", 7.0},          {"abc", std::nullopt}, {"", std::nullopt},
        {"--", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> v = qv::units::amountValue(QString::fromUtf8(c.text));
        ASSERT_EQ(v.has_value(), c.amount.has_value()) << c.text;
        if (v)
            EXPECT_NEAR(*v, *c.amount, std::abs(*c.amount) * 1e-12) << c.text;
    }
}

// What figureText writes reads back as the amount, to the last figure it shows.
TEST_F(UnitFigures, WrittenAmountsReadBack)
{
    for (const int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        useInterfaceLanguage(language);
        for (const double amount : {10000.0, 12345.0, 9876543.0, 123456789.0, 4.5e9}) {
            const bool yi = amount > 1e8;
            const QString text = qv::units::figureText(amount / (yi ? 1e8 : 1e4), yi ? 1e8 : 1e4, yi ? "亿" : "万", 2);
            const std::optional<double> back = qv::units::amountValue(text);
            ASSERT_TRUE(back) << text.toStdString();
            // English keeps at most two decimals of its unit: three significant figures at least.
            const double chinese = (yi ? 1e8 : 1e4) * 0.005 + 1e-6;
            const double tolerance = language == QVLocalizer::English ? std::max(chinese, amount * 0.005) : chinese;
            EXPECT_NEAR(*back, amount, tolerance) << text.toStdString();
        }
    }
}

// A count with its unit: one contract or share in the singular, any other count (grouped as
// shown) in the plural; the Chinese units have no number.
TEST_F(UnitFigures, ACountAgreesWithItsUnit)
{
    struct Case {
        int language;
        const char* count;
        bool contracts;
        const char* expected;
    };
    constexpr int zh = QVLocalizer::SimplifiedChinese, hk = QVLocalizer::TraditionalChinese, en = QVLocalizer::English;
    const Case cases[] = {
        {zh, "1", true, "1张"},         {hk, "1", true, "1張"},           {en, "1", true, "1 contract"},
        {en, "2", true, "2 contracts"}, {en, "1,000", true, "1,000 contracts"}, {en, "0", true, "0 contracts"},
        {en, "11", true, "11 contracts"}, {hk, "1,500", true, "1,500張"},  {zh, "1", false, "1股"},
        {en, "1", false, "1 share"},    {en, "500", false, "500 shares"}, {hk, "500", false, "500股"},
    };
    for (const Case& c : cases) {
        useInterfaceLanguage(c.language);
        const QString count = QString::fromUtf8(c.count);
        EXPECT_EQ(c.contracts ? qv::units::contractsText(count) : qv::units::sharesText(count), QString::fromUtf8(c.expected))
            << c.language << " " << c.count;
    }
}
