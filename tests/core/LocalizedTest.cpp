#include "core/base/QVLocalized.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>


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
    // One worker thread for every look-up, so that what it kept is what is tested (handed its
    // look-ups through a lock of our own, which the thread sanitizer follows).
    std::mutex lock;
    std::condition_variable turn;
    bool asked = false, answered = false, stop = false;
    QString answer;
    std::thread worker([&] {
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            turn.wait(held, [&] { return asked || stop; });
            if (stop)
                return;
            asked = false;
            answer = QVLocalizedString(key);
            answered = true;
            turn.notify_all();
        }
    });
    const auto lookUpOnWorker = [&] {
        std::unique_lock<std::mutex> held(lock);
        asked = true;
        answered = false;
        turn.notify_all();
        turn.wait(held, [&] { return answered; });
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
    {
        const std::lock_guard<std::mutex> held(lock);
        stop = true;
    }
    turn.notify_all();
    worker.join();
}
