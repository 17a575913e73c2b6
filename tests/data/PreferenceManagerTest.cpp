/*
 * Checks a preference store that keeps each account's values in its own dictionary, nested under
 * one entry of the user defaults, and answers from a built-in default list while the account has
 * nothing stored for a key. The fixture supplies the current account through a callback, so a test
 * changes user by calling login between its writes and reads. The default list is shared by all
 * accounts and is built on first use, so default sources and the broker number have to be
 * registered before a read builds it. Several tests open a second reader on the same storage file
 * to tell what was written from what is only held in memory.
 */
#include "data/prefs/QVPreferenceManager.h"
#include "core/base/QVUserDefaults.h"

#include <QDateTime>
#include <QPoint>
#include <QVariantList>

#include <gtest/gtest.h>

namespace {

// The current customer number as the user session would give it.
class PreferenceManager : public ::testing::Test {
protected:
    // The lambda reads m_account at the time of each call, so a later login takes effect without
    // installing the provider again.
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([this] { return m_account; });
    }
    void login(const QString& account) { m_account = account; }

    // Returns the raw QVariant, so a test can check validity and type as well as the value.
    static QVariant get(const char* key) { return QVPreferenceManager::getPreferenceValueByKey(QString::fromUtf8(key)); }
    // An invalid QVariant as the value acts as a removal, which several tests rely on.
    static void set(const QVariant& value, const char* key)
    {
        QVPreferenceManager::setPreferenceValue(value, QString::fromUtf8(key));
    }

    // Null until login is called, which the store treats as having no account.
    QString m_account;
};

TEST_F(PreferenceManager, WithoutAnAccountReadsAreNilAndWritesAreDropped)
{
    // A null QString and an empty one differ in Qt, and both have to count as having no account.
    for (const QString& none : {QString(), QString(QLatin1String(""))}) {
        login(none);
        EXPECT_TRUE(QVPreferenceManager::findCurrentAccountKey().isEmpty());
        EXPECT_FALSE(get("QVSetterChangeThemeKey").isValid()) << "nil, not the default 0";
        EXPECT_EQ(qv::preferenceInt(get("QVSetterChangeThemeKey")), 0); // an integer reader gets the white skin
        set(1, "QVSetterChangeThemeKey");
        // Neither the write above nor this removal may create the outer dictionary; the check
        // after the loop would find it.
        QVPreferenceManager::removePreferenceValueByKey(QStringLiteral("OrderConfirmation"));
    }
    EXPECT_FALSE(QVUserDefaults::standardUserDefaults().containsKey(QStringLiteral("QVPreferenceAccountDict")));

    // A provider that is never set means no account as well.
    QVPreferenceManager::setCurrentAccountProvider({});
    // This key has a default of true, so an invalid answer shows that the default list is not
    // consulted without an account.
    EXPECT_FALSE(get("OrderConfirmation").isValid());
}

TEST_F(PreferenceManager, DefaultsApplyPerKeyUntilAValueIsStoredAndAgainAfterRemoval)
{
    login(QStringLiteral("60000001"));
    // The expected QVariant carries the type as well as the value: \"0\" as text and 0 as a number
    // are different defaults.
    struct Case {
        const char* key;
        QVariant expected;
    } cases[] = {
        {"ColorSureKey", QStringLiteral("0")},
        {"OrderConfirmation", true},
        {"AllCancellationsToRemind", false},
        {"SelectRevertRightsType", 1},
        {"QVStockFastOptionalGroupType", -1},
        {"QVSetterOfferFrequencyKey", 4},
        {"QVSetterChangeThemeKey", 0},
        {"QVPerAutoLockTimeKey", QStringLiteral("15")},
        {"QVStockInfoBarSelectedType", QStringLiteral("FastTabNewsType")},
        {"dealUSSellPrice", 4},
        {"dealHSBuyPrice", 0},
        {"tradeControlVC", QString(QLatin1String(""))},
        {"QVKLineTechIdxTypes", QVariantList{0}},
    };
    for (const auto& c : cases) {
        const QVariant v = get(c.key);
        // QVariant equality promotes between numeric types, so true would equal 1; only the type
        // check after it tells such values apart.
        EXPECT_EQ(v, c.expected) << c.key;
        EXPECT_EQ(v.typeId(), c.expected.typeId()) << c.key << " keeps its stored type";
    }
    EXPECT_FALSE(get("dealSPSellSelectNum").isValid()) << "the futures sell presets have no default";
    EXPECT_FALSE(get("QVTimeChartFullCoordinate").isValid());

    const QVariantMap view = get("QVCurrentViewBeforeQuit").toMap();
    EXPECT_EQ(view.value(QStringLiteral("moduleType")).toInt(), 0);
    EXPECT_EQ(view.value(QStringLiteral("thirdMenu")).toString(), QStringLiteral("0"));
    const QVariantMap presets = get("dealHKBuySelectNum").toMap();
    EXPECT_EQ(presets.value(QStringLiteral("data")).toStringList(),
              (QStringList{QStringLiteral("不锁定"), QStringLiteral("全仓"), QStringLiteral("1/2仓"),
                           QStringLiteral("1/3仓"), QStringLiteral("1/4仓")}));
    // value(4) gives an empty string when the list is too short, so a missing preset fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(get("dealSPBuySelectNum").toMap().value(QStringLiteral("data")).toStringList().value(4), QStringLiteral("5"));
    const QVariantList broker = get("QVBrokerMonitorStyleKey").toList().value(0).toList();
    // Has to stop the test on a wrong size, because the at() calls below need three elements.
    ASSERT_EQ(broker.size(), 3);
    EXPECT_TRUE(broker.at(0).toString().startsWith(QStringLiteral("瑞曦证券--")));
    EXPECT_EQ(broker.at(1).toList(), (QVariantList{false, QStringLiteral("#FF8200"), QStringLiteral("#######"),
                                                   QStringLiteral("#######")}));
    EXPECT_EQ(broker.at(2).toString(), QStringLiteral("0"));

    // A stored value hides the default; writing nil (or removing) brings the default back.
    set(false, "OrderConfirmation");
    // The fallback depends on whether a value is stored and not on its truth: a stored false must
    // not turn back into the default true.
    EXPECT_EQ(get("OrderConfirmation"), QVariant(false));
    set(QVariant(), "OrderConfirmation");
    EXPECT_EQ(get("OrderConfirmation"), QVariant(true));
    set(QStringLiteral("30"), "QVPerAutoLockTimeKey");
    QVPreferenceManager::removePreferenceValueByKey(QStringLiteral("QVPerAutoLockTimeKey"));
    EXPECT_EQ(get("QVPerAutoLockTimeKey"), QVariant(QStringLiteral("15")));
}

TEST_F(PreferenceManager, ServerTextValuesReplaceBooleanDefaults)
{
    // The same preference can arrive as text, integer or boolean, so callers read it through the
    // qv::preference helpers, which have to agree on all of these forms.
    login(QStringLiteral("60000001"));
    // The platform-socket query stores member preference 93 as text.
    set(QStringLiteral("0"), "OrderConfirmation");
    EXPECT_FALSE(qv::preferenceBool(get("OrderConfirmation"))) << "\"0\" reads false; the default YES no longer applies";
    set(QStringLiteral("1"), "CancellationsToRemind");
    EXPECT_TRUE(qv::preferenceBool(get("CancellationsToRemind")));
    // The HTTP batch query stores integers.
    set(0, "QVMarketOrderRemindKey");
    EXPECT_FALSE(qv::preferenceBool(get("QVMarketOrderRemindKey")));

    // One stored value with its three readings. The boolean reading of text differs from
    // QVariant::toBool, which would answer true for \"no\" and \"abc\". The integer reading takes
    // the leading number and drops the fraction: \" 007\" gives 7, \"2.5\" gives 2, and \"YES\"
    // gives 0 although it is true as a boolean.
    struct Case {
        QVariant value;
        bool asBool;
        int asInt;
        QString asString;
    } cases[] = {
        {QStringLiteral("1"), true, 1, QStringLiteral("1")},
        {QStringLiteral("0"), false, 0, QStringLiteral("0")},
        {QStringLiteral(" 007"), true, 7, QStringLiteral(" 007")},
        {QStringLiteral("YES"), true, 0, QStringLiteral("YES")},
        {QStringLiteral("no"), false, 0, QStringLiteral("no")},
        {QStringLiteral("2.5"), true, 2, QStringLiteral("2.5")},
        {QStringLiteral("abc"), false, 0, QStringLiteral("abc")},
        {QStringLiteral("-3"), true, -3, QStringLiteral("-3")},
        {QString(QLatin1String("")), false, 0, QString(QLatin1String(""))},
        {true, true, 1, QStringLiteral("1")},
        {false, false, 0, QStringLiteral("0")},
        {15, true, 15, QStringLiteral("15")},
        {2.9, true, 2, QStringLiteral("2.9")},
        {QVariant(), false, 0, QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qv::preferenceBool(c.value), c.asBool) << c.value.toString().toStdString();
        EXPECT_EQ(qv::preferenceInt(c.value), c.asInt) << c.value.toString().toStdString();
        EXPECT_EQ(qv::preferenceString(c.value), c.asString) << c.value.toString().toStdString();
    }
}

TEST_F(PreferenceManager, TwoAccountsNeverSeeEachOthersValues)
{
    login(QStringLiteral("60000001"));
    set(1, "QVSetterChangeThemeKey");
    set(QStringLiteral("1"), "ColorSureKey");
    set(QVariantList{3, 4}, "QVKLineTechIdxTypes");

    // The second account stores a lock time of its own and removes a colour key that only the
    // first account has stored.
    login(QStringLiteral("60000002"));
    EXPECT_EQ(get("QVSetterChangeThemeKey"), QVariant(0)) << "B reads the default";
    EXPECT_EQ(get("ColorSureKey"), QVariant(QStringLiteral("0")));
    set(QStringLiteral("30"), "QVPerAutoLockTimeKey");
    set(QVariant(), "ColorSureKey");

    login(QStringLiteral("60000001"));
    EXPECT_EQ(get("QVSetterChangeThemeKey"), QVariant(1));
    EXPECT_EQ(get("ColorSureKey"), QVariant(QStringLiteral("1"))) << "B's removal did not touch A";
    EXPECT_EQ(get("QVKLineTechIdxTypes"), QVariant(QVariantList{3, 4}));
    // The 30 was stored under the other account, so this one still reads the default.
    EXPECT_EQ(get("QVPerAutoLockTimeKey"), QVariant(QStringLiteral("15")));

    // Reads the other account's value while 60000001 is logged in, so the account passed in
    // decides and not the current one.
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByAccount(QStringLiteral("60000002"), QStringLiteral("QVPerAutoLockTimeKey")),
              QVariant(QStringLiteral("30")));
    // The same key read through the current account would give the default true, since 60000002
    // never stored it.
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByAccount(QStringLiteral("60000002"), QStringLiteral("OrderConfirmation"))
                     .isValid())
        << "no default fallback for an explicit account";
    // The logged-in account holds \"1\" for this key and a default exists too; a null account may
    // fall back to neither.
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByAccount(QString(), QStringLiteral("ColorSureKey")).isValid());
}

TEST_F(PreferenceManager, EveryWriteReachesTheDefaultsFileAtOnceInTheSharedLayout)
{
    login(QStringLiteral("60000001"));
    set(QByteArray("\x01\x02\x00\x03", 4), "QVTechIndexSettingV1");
    set(QVariantMap{{QStringLiteral("a"), QVariantList{1, QStringLiteral("x"), true}}}, "panelLayout");
    login(QStringLiteral("60000002"));
    set(true, "IsFirstLogin");

    // A second reader of the same file (a new process) sees both accounts, without any flush.
    QVUserDefaults reopened(QVUserDefaults::standardUserDefaults().storageFile());
    const QVariantMap outer = reopened.dictionaryForKey(QStringLiteral("QVPreferenceAccountDict"));
    // The outer level is keyed by customer number and the inner one by preference key. QVariantMap
    // sorts its keys, so the order compared here is fixed.
    EXPECT_EQ(outer.keys(), (QStringList{QStringLiteral("60000001"), QStringLiteral("60000002")}));
    const QVariantMap a = outer.value(QStringLiteral("60000001")).toMap();
    // The length 4 is given because the bytes contain a zero; without it QByteArray would stop
    // after two bytes.
    EXPECT_EQ(a.value(QStringLiteral("QVTechIndexSettingV1")).toByteArray(), QByteArray("\x01\x02\x00\x03", 4));
    EXPECT_EQ(a.value(QStringLiteral("panelLayout")).toMap().value(QStringLiteral("a")).toList().value(2), QVariant(true));
    EXPECT_EQ(outer.value(QStringLiteral("60000002")).toMap().value(QStringLiteral("IsFirstLogin")), QVariant(true));

    // Entries that others put at level 1 (the login adds empty dictionaries under login names)
    // survive the store's rewrites.
    QVariantMap withLoginName = QVUserDefaults::standardUserDefaults().dictionaryForKey(QStringLiteral("QVPreferenceAccountDict"));
    withLoginName.insert(QStringLiteral("someone@example.com"), QVariantMap());
    QVUserDefaults::standardUserDefaults().setObjectForKey(withLoginName, QStringLiteral("QVPreferenceAccountDict"));
    set(false, "IsFirstLogin");
    // The write just before has to merge into the outer dictionary as it now stands in the
    // defaults. A store that wrote back a copy taken earlier would drop this entry.
    EXPECT_TRUE(QVUserDefaults::standardUserDefaults()
                    .dictionaryForKey(QStringLiteral("QVPreferenceAccountDict"))
                    .contains(QStringLiteral("someone@example.com")));
}

TEST_F(PreferenceManager, AValueThatCannotBeKeptIsRefusedWithoutHarmingStoredValues)
{
    login(QStringLiteral("60000001"));
    set(QStringLiteral("30"), "QVPerAutoLockTimeKey");
    set(QVariant::fromValue(QPoint(1, 2)), "windowOrigin");
    set(QVariantList{1, QVariant::fromValue(static_cast<void*>(nullptr))}, "nested");
    // Neither key has a default, so an invalid answer means nothing was stored. The second value
    // hides its pointer inside a list: the whole list is refused, not stored without that element.
    EXPECT_FALSE(get("windowOrigin").isValid());
    EXPECT_FALSE(get("nested").isValid());
    // Reads the file afresh, because a refused write must also leave the earlier value intact on
    // disk and not just in memory.
    QVUserDefaults reopened(QVUserDefaults::standardUserDefaults().storageFile());
    EXPECT_EQ(reopened.dictionaryForKey(QStringLiteral("QVPreferenceAccountDict"))
                  .value(QStringLiteral("60000001"))
                  .toMap()
                  .value(QStringLiteral("QVPerAutoLockTimeKey")),
              QVariant(QStringLiteral("30")));
    set(QDateTime(QDate(2026, 1, 2), QTime(3, 4)), "lastSeen");
    // A date is among the types that can be kept, so the refusal above is about the type and not
    // about everything beyond text and numbers.
    EXPECT_EQ(get("lastSeen").toDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
}

TEST_F(PreferenceManager, TheDefaultListIsBuiltOnceAndCannotBeChangedThroughACopy)
{
    login(QStringLiteral("60000001"));
    const QVariantMap& first = QVPreferenceManager::defaulePreferenceList();
    // Compares addresses: both calls have to return the same object, not equal copies.
    EXPECT_EQ(&first, &QVPreferenceManager::defaulePreferenceList());
    // 59 entries, less the two whose values come from other layers (no source registered here).
    EXPECT_EQ(first.size(), 57);

    // The containers are copies that detach when changed, so the appended 7 and the row 3 must not
    // show up in later reads.
    QVariantList types = get("QVKLineTechIdxTypes").toList();
    types.append(7);
    QVariantMap presets = get("dealHKSellSelectNum").toMap();
    presets.insert(QStringLiteral("selectRow"), 3);
    EXPECT_EQ(get("QVKLineTechIdxTypes"), QVariant(QVariantList{0}));
    EXPECT_EQ(get("dealHKSellSelectNum").toMap().value(QStringLiteral("selectRow")), QVariant(0));

    // Values of other layers come from registered sources; once built, the list does not change.
    QVPreferenceManager::setHouseBrokerNumber(QStringLiteral("1234"));
    // The list was built before the number was set, so the broker text, the first element of the
    // first entry, keeps its earlier ending.
    EXPECT_FALSE(first.value(QStringLiteral("QVBrokerMonitorStyleKey")).toList().value(0).toList().value(0).toString().endsWith(
        QStringLiteral("1234")));
}

TEST_F(PreferenceManager, DefaultsFromOtherLayersAndTheBrokerNumberAreTakenWhenTheListIsBuilt)
{
    login(QStringLiteral("60000001"));
    const QVariantList pairs{QVariant(QVariantList{5, true}), QVariant(QVariantList{0, true})};
    // The source captures the pairs by value, so it does not depend on this local variable. Both
    // registrations have to come before the first get, which builds the list.
    QVPreferenceManager::setDefaultValueSource(QStringLiteral("QVKLineTechIdxCurrentTypes"), [pairs] { return QVariant(pairs); });
    QVPreferenceManager::setHouseBrokerNumber(QStringLiteral("1234"));
    EXPECT_EQ(get("QVKLineTechIdxCurrentTypes"), QVariant(pairs));
    EXPECT_FALSE(get("QVStockInfoDataNew").isValid()) << "no source registered: no default";
    // The number is appended to the fixed broker text while the list is built.
    EXPECT_EQ(get("QVBrokerMonitorStyleKey").toList().value(0).toList().value(0).toString(), QStringLiteral("瑞曦证券--1234"));
}

TEST_F(PreferenceManager, RegisteringTheDefaultsPutsThemAtTheTopLevelOnly)
{
    login(QStringLiteral("60000001"));
    QVPreferenceManager::registerDefaultsPreferenceList();
    auto& defaults = QVUserDefaults::standardUserDefaults();
    // objectForKey also looks at registered defaults, while containsKey on the next line counts
    // stored values only. A stored value then hides the registered one, so \"5\" replaces \"15\".
    EXPECT_EQ(defaults.objectForKey(QStringLiteral("QVPerAutoLockTimeKey")), QVariant(QStringLiteral("15")));
    EXPECT_FALSE(defaults.containsKey(QStringLiteral("QVPerAutoLockTimeKey"))) << "registered, not written";
    defaults.setString(QStringLiteral("5"), QStringLiteral("QVPerAutoLockTimeKey"));
    EXPECT_EQ(defaults.objectForKey(QStringLiteral("QVPerAutoLockTimeKey")), QVariant(QStringLiteral("5")));
    // Registering must not write anything under the logged-in account.
    EXPECT_TRUE(defaults.dictionaryForKey(QStringLiteral("QVPreferenceAccountDict")).isEmpty());
}

TEST(PushFrequency, ChoicesGiveTheRedrawInterval)
{
    // Choices 0 to 4 go from one redraw a second to five; choices outside that range, here 7 and
    // -1, get the shortest interval, 0.2 seconds.
    const std::pair<int, double> cases[] = {{0, 1.0}, {1, 0.5}, {2, 0.33}, {3, 0.25}, {4, 0.2}, {7, 0.2}, {-1, 0.2}};
    for (const auto& [choice, seconds] : cases)
        EXPECT_DOUBLE_EQ(qv::pushIntervalForFrequencyChoice(choice), seconds) << choice;
}

} // namespace
