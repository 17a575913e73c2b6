// The combination page's stored US option conditions: what is read back from the shared
// dictionary, the history of searched underlyings (8 at most, a known one swapping with the
// first) and the whole dictionary written back with the chain screen's own choices unchanged.
#include "analysis/model/options/QVOptionCombinConditions.h"
#include "data/prefs/QVPreferenceManager.h"

#include <gtest/gtest.h>

namespace optioncombinconditionstest {

using Conditions = QVOptionCombinConditions;

// Checks the round trip of a conditions object through the preference manager: a test seeds the
// dictionary under kPreferenceKey or leaves it unset, reads it into an object, changes the
// history, then inspects both the object and the store. The read comes first, because the object
// later falls back on the values it took then. Pushing an item writes to the store by itself, with
// no separate save call. The fixture resets the manager and fixes the account before each test, so
// the tests do not lean on their order.
class OptionCombinConditions : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000002"); });
    }
    // An empty function replaces the provider, so tests that run later in the same program do not
    // inherit this account.
    void TearDown() override { QVPreferenceManager::setCurrentAccountProvider({}); }
    // The name is the code plus "n" (AAPL gives AAPLn), so a mix-up of the two fields would show.
    // The data type is text, like the other fields.
    static QVariantMap entry(const QString& code) { return {{Conditions::kStockItemCodeKey, code}, {Conditions::kStockItemNameKey, code + "n"}, {Conditions::kStockItemDataTypeKey, "20000"}}; }
    static QStringList codes(const Conditions& c)
    {
        QStringList out;
        for (const QVStockItem& i : c.historyItems())
            out << i.securityCode();
        return out;
    }
};

TEST_F(OptionCombinConditions, ReadsWhatIsUsableAndKeepsTheChainScreensChoices)
{
    // The seed mixes good and bad values: the middle history element has no code, kTypeKey holds a
    // number and otherKey is not a condition. Each is dropped alone, so AAPL and TSLA close up and
    // the remaining entries survive.
    QVPreferenceManager::setPreferenceValue(
        QVariantMap{{Conditions::kStockItemsInfoKey, QVariantList{entry("AAPL"), QVariantMap{{"x", 1}}, entry("TSLA")}},
                    {Conditions::kDueDateKey, "2024/06/21"},
                    {Conditions::kStrikeCountKey, ""},
                    {Conditions::kModeTypeKey, "1"},
                    {Conditions::kTypeKey, 3},
                    {"otherKey", "kept out"}},
        Conditions::kPreferenceKey);
    Conditions c;
    c.readFromPreference();
    EXPECT_EQ(codes(c), (QStringList{"AAPL", "TSLA"}));
    EXPECT_EQ(c.historyItems()[0].dataType(), u"20000");
    EXPECT_EQ(c.dueDate(), u"2024/06/21");
    EXPECT_EQ(c.strikeCount(), u"");
    EXPECT_TRUE(c.conditionInfo().contains(Conditions::kModeTypeKey));
    EXPECT_FALSE(c.conditionInfo().contains(Conditions::kTypeKey)); // not a text
    EXPECT_FALSE(c.conditionInfo().contains("otherKey"));

    // Something that is not a dictionary is ignored, and nothing is written without a change.
    QVPreferenceManager::setPreferenceValue(QStringLiteral("garbage"), Conditions::kPreferenceKey);
    Conditions d;
    d.readFromPreference();
    EXPECT_TRUE(d.historyItems().isEmpty());
    // The object read nothing usable and was not changed, so this save must leave the stored
    // string alone rather than replace it with an empty dictionary.
    d.saveToPreference();
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(Conditions::kPreferenceKey).toString(), u"garbage");
}

TEST_F(OptionCombinConditions, TheHistoryKeepsEightAndSwapsAKnownOneToTheFront)
{
    Conditions c;
    c.readFromPreference();
    for (const char* code : {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"})
        c.pushItemToHistory(QVStockItem(code, code, "20000"));
    // A new item goes to the front, so the order is the reverse of the pushes.
    EXPECT_EQ(codes(c), (QStringList{"A8", "A7", "A6", "A5", "A4", "A3", "A2", "A1"}));
    c.pushItemToHistory(QVStockItem("A9", "A9", "20000"));
    EXPECT_EQ(codes(c), (QStringList{"A9", "A8", "A7", "A6", "A5", "A4", "A3", "A2"}));
    // A5 sits at index 4 behind A9, A8, A7 and A6. It trades places with A9, which lands at index
    // 4; moving A5 to the front and shifting the others would give A5, A9, A8, A7, A6 instead.
    c.pushItemToHistory(QVStockItem("A5", "A5", "20000"));
    EXPECT_EQ(codes(c), (QStringList{"A5", "A8", "A7", "A6", "A9", "A4", "A3", "A2"}));

    // Written whole, in history order, and read back by the next page.
    const QVariantMap stored = QVPreferenceManager::getPreferenceValueByKey(Conditions::kPreferenceKey).toMap();
    const QVariantList list = stored.value(Conditions::kStockItemsInfoKey).toList();
    ASSERT_EQ(list.size(), 8);
    EXPECT_EQ(list[0].toMap().value(Conditions::kStockItemCodeKey).toString(), u"A5");
    EXPECT_EQ(list[0].toMap().value(Conditions::kStockItemNameKey).toString(), u"A5");
    Conditions next;
    next.readFromPreference();
    EXPECT_EQ(codes(next), codes(c));
}

TEST_F(OptionCombinConditions, AHistoryChangeKeepsWhatTheChainScreenStoredSinceTheRead)
{
    QVPreferenceManager::setPreferenceValue(QVariantMap{{Conditions::kStockItemsInfoKey, QVariantList{entry("AAPL")}},
                                                        {Conditions::kDueDateKey, "2024/06/21"},
                                                        {Conditions::kStrikeCountKey, "8"},
                                                        {Conditions::kModeTypeKey, "kModeTagKey"}},
                                            Conditions::kPreferenceKey);
    Conditions c;
    c.readFromPreference();

    // Meanwhile the chain screen stores other choices and a key of its own.
    QVariantMap screen = QVPreferenceManager::getPreferenceValueByKey(Conditions::kPreferenceKey).toMap();
    screen.insert(Conditions::kDueDateKey, "2024/07/19");
    screen.insert(Conditions::kModeTypeKey, "kModeListKey");
    screen.insert(Conditions::kTypeKey, "kPutTypeKey");
    QVPreferenceManager::setPreferenceValue(screen, Conditions::kPreferenceKey);

    // The object still holds 2024/06/21 from its read, while the store now says 2024/07/19. The
    // push must take the current dictionary and replace just the history in it, otherwise the
    // date, the mode and the new type would be lost.
    c.pushItemToHistory(QVStockItem("TSLA", "Tesla", "20000"));
    const QVariantMap stored = QVPreferenceManager::getPreferenceValueByKey(Conditions::kPreferenceKey).toMap();
    const QVariantList list = stored.value(Conditions::kStockItemsInfoKey).toList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toMap().value(Conditions::kStockItemCodeKey).toString(), u"TSLA");
    EXPECT_EQ(stored.value(Conditions::kDueDateKey).toString(), u"2024/07/19");
    EXPECT_EQ(stored.value(Conditions::kModeTypeKey).toString(), u"kModeListKey");
    EXPECT_EQ(stored.value(Conditions::kTypeKey).toString(), u"kPutTypeKey");
    EXPECT_EQ(stored.value(Conditions::kStrikeCountKey).toString(), u"8");

    // With nothing usable stored, the page's copy is stored whole.
    QVPreferenceManager::setPreferenceValue(QStringLiteral("garbage"), Conditions::kPreferenceKey);
    // The string leaves no dictionary to merge into, so the object writes its own: NVDA, TSLA and
    // AAPL make three items, and the date is the one from its read, since the earlier push did not
    // take over the screen's later date.
    c.pushItemToHistory(QVStockItem("NVDA", "Nvidia", "20000"));
    const QVariantMap fresh = QVPreferenceManager::getPreferenceValueByKey(Conditions::kPreferenceKey).toMap();
    EXPECT_EQ(fresh.value(Conditions::kStockItemsInfoKey).toList().size(), 3);
    EXPECT_EQ(fresh.value(Conditions::kDueDateKey).toString(), u"2024/06/21");
}

} // namespace optioncombinconditionstest
