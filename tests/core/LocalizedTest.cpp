#include "core/base/QVLocalized.h"

#include <QCoreApplication>
#include <QThread>
#include <QTranslator>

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

// Wordings are kept once looked up; a table installed or removed afterwards, by the language
// switch or directly, is read at the next look-up on every thread.
TEST(Localized, ATableInstalledAfterALookUpIsReadAtTheNext)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese));
    const char* key = "自选股";
    EXPECT_EQ(QVLocalizedString(key), QStringLiteral("自选股"));
    EXPECT_EQ(QVLocalizedString(key), QStringLiteral("自选股"));
    // One worker thread for every look-up, so that what it kept is what is tested.
    QThread worker;
    QObject onWorker;
    onWorker.moveToThread(&worker);
    worker.start();
    const auto lookUpOnWorker = [&] {
        QString answer;
        QMetaObject::invokeMethod(&onWorker, [&] { answer = QVLocalizedString(key); }, Qt::BlockingQueuedConnection);
        return answer;
    };
    EXPECT_EQ(lookUpOnWorker(), QStringLiteral("自选股"));

    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/terminal_en.qm")));
    QCoreApplication::installTranslator(&english);
    EXPECT_EQ(QVLocalizedString(key), QStringLiteral("Watchlist"));
    EXPECT_EQ(QVLocalizedString(QString::fromUtf8(key)), QStringLiteral("Watchlist"));
    EXPECT_EQ(lookUpOnWorker(), QStringLiteral("Watchlist"));

    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(QVLocalizedString(key), QStringLiteral("自选股"));
    EXPECT_EQ(lookUpOnWorker(), QStringLiteral("自选股"));
    worker.quit();
    worker.wait();
}
