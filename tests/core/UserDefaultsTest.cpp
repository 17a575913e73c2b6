/*
 * Checks that settings written to a file are read back after a reopen, that typed reads of absent
 * keys give neutral values, and that the shared defaults are empty again after a reset. The first
 * test works on its own file in a temporary directory; the other two use the shared instance.
 */
#include "core/base/QVUserDefaults.h"
#include "tests/support/TestEnvironment.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(UserDefaults, GlobalKeysAndAccountDictionariesSurviveAReopen)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("defaults.ini"));
    // Keys that a settings file could easily mangle: a trailing blank, a slash, a backslash, a
    // percent sign and Chinese characters.
    const QStringList keys = {QStringLiteral("QVLocalizedLanKey"), QStringLiteral("KeyId_OpenList "),
                              QStringLiteral("a/b\\c%d"), QStringLiteral("中文键")};
    {
        // This object lives in an inner scope, so it is gone before the same file is opened again
        // and the later reads cannot come from its memory.
        QVUserDefaults d(file);
        // Values start at 1, because a missing key reads as 0 and would pass for a stored 0.
        for (int i = 0; i < keys.size(); ++i)
            d.setInteger(i + 1, keys[i]);
        d.setAccountDictionary({{QStringLiteral("ColorSureKey"), 1}, {QStringLiteral("name"), QStringLiteral("甲")}},
                               QStringLiteral("60000001"));
        // The same inner key with another value shows that the two accounts are kept apart.
        d.setAccountDictionary({{QStringLiteral("ColorSureKey"), 0}}, QStringLiteral("60000002"));
        d.synchronize();
    }
    QVUserDefaults d(file);
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(d.integerForKey(keys[i]), i + 1) << keys[i].toStdString();
    EXPECT_FALSE(d.containsKey(QStringLiteral("KeyId_OpenList"))); // the trailing blank is part of the key
    const QVariantMap one = d.accountDictionary(QStringLiteral("60000001"));
    EXPECT_EQ(one.value(QStringLiteral("ColorSureKey")).toInt(), 1);
    EXPECT_EQ(one.value(QStringLiteral("name")).toString(), QStringLiteral("甲"));
    EXPECT_EQ(d.accountDictionary(QStringLiteral("60000002")).value(QStringLiteral("ColorSureKey")).toInt(), 0);
    EXPECT_TRUE(d.accountDictionary(QString()).isEmpty());
}

TEST(UserDefaults, TypedReadsOfMissingAndRemovedKeys)
{
    auto& d = QVUserDefaults::standardUserDefaults();
    EXPECT_EQ(d.stringForKey(QStringLiteral("missing")), QString());
    EXPECT_EQ(d.integerForKey(QStringLiteral("missing")), 0);
    EXPECT_FALSE(d.boolForKey(QStringLiteral("missing")));
    d.setString(QStringLiteral("1"), QStringLiteral("DisableCrashLog"));
    EXPECT_TRUE(d.boolForKey(QStringLiteral("DisableCrashLog")));
    d.removeObjectForKey(QStringLiteral("DisableCrashLog"));
    EXPECT_FALSE(d.containsKey(QStringLiteral("DisableCrashLog")));
    d.setObjectForKey(QVariant(), QStringLiteral("x")); // an invalid value removes the key
    EXPECT_FALSE(d.containsKey(QStringLiteral("x")));
}

TEST(UserDefaults, EachTestStartsFromEmptyDefaults)
{
    // The harness calls resetPerTestState() before every test; a value stored before it must not
    // be seen after it, whatever order the tests run in.
    auto& before = QVUserDefaults::standardUserDefaults();
    before.setBool(true, QStringLiteral("DisableCrashLog"));
    ASSERT_TRUE(before.boolForKey(QStringLiteral("DisableCrashLog")));
    qvtest::resetPerTestState();
    // The instance is asked for again, so the checks do not rely on the earlier reference
    // outliving the reset.
    auto& after = QVUserDefaults::standardUserDefaults();
    EXPECT_FALSE(after.containsKey(QStringLiteral("DisableCrashLog")));
    EXPECT_FALSE(after.boolForKey(QStringLiteral("DisableCrashLog")));
}
