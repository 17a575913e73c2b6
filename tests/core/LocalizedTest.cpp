#include "core/base/QVLocalized.h"

#include <gtest/gtest.h>

TEST(Localized, LooksUpBySimplifiedChineseWordingAndFallsBackToTheKey)
{
    struct Case {
        int language;
        const char* key;
        QString expected;
    };
    const Case cases[] = {
        {QVLocalizer::SimplifiedChinese, "自选股", QStringLiteral("自选股")},
        {QVLocalizer::TraditionalChinese, "自选股", QStringLiteral("自選股")},
        {QVLocalizer::English, "自选股", QStringLiteral("Watchlist")},
        {QVLocalizer::English, "没有这个词条", QStringLiteral("没有这个词条")},
        {QVLocalizer::TraditionalChinese, "没有这个词条", QStringLiteral("没有这个词条")},
        // Keys that are not their own simplified wording read without their marker digit.
        {QVLocalizer::SimplifiedChinese, "方向1", QStringLiteral("方向")},
        {QVLocalizer::SimplifiedChinese, "现价2", QStringLiteral("现价")},
        {QVLocalizer::SimplifiedChinese, "今日有效1", QStringLiteral("当日有效")},
        {QVLocalizer::TraditionalChinese, "方向1", QStringLiteral("方向")},
        {QVLocalizer::English, "方向1", QStringLiteral("Side")},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(QVLocalizer::setLanguage(c.language));
        EXPECT_EQ(QVLocalizedString(c.key), c.expected) << c.language << " " << c.key;
        EXPECT_EQ(QVLocalizedString(QString::fromUtf8(c.key)), c.expected);
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    EXPECT_EQ(QVLocalizer::language(), QVLocalizer::SimplifiedChinese);
    EXPECT_EQ(QVLocalizer::localeName(2), QStringLiteral("en_US"));
    EXPECT_EQ(QVLocalizer::localeName(1), QStringLiteral("zh_HK"));
}
