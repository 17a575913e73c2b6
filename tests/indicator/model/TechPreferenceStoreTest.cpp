// The indicator settings store: per-account loading, saving and the defaults it hands out.
#include "data/prefs/QVPreferenceManager.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"

#include <gtest/gtest.h>

namespace {

// Drives the shared settings store through login, lookup, edit, save and logout, and checks what
// lands in each account's preferences. The account provider reads m_account, so login() and
// logout() move the store between accounts by changing that one string. The first real lookup
// loads the account's archive or, failing that, the defaults. Later lookups answer from the loaded
// dictionary, and edits stay in memory until saveTechPreferInfo(). The store is one object for the
// process, so a test clears its dictionary with std::nullopt to force a fresh load.
const QString kKey = QStringLiteral("QVTechIndexSettingV1");

class TechStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads the member at call time, so a later login() takes effect without
        // registering the provider again.
        QVPreferenceManager::setCurrentAccountProvider([this] { return m_account; });
    }
    void login(const QString& account) { m_account = account; }
    // What the session does at logout while the account is still current.
    void logout()
    {
        // Saving comes first: it needs both the loaded dictionary and a current account, and the
        // next two lines take these away.
        store().saveTechPreferInfo();
        // nullopt means "not loaded". Without it the next account would be answered with this
        // account's models.
        store().setDictTechInfo(std::nullopt);
        m_account.clear();
    }
    static QVTechPreferenceStore& store() { return QVTechPreferenceStore::shareStore(); }
    // Goes through the normal lookup, so it also loads the dictionary when none is loaded yet.
    static qint64 macdShort() { return store().modelForKey<QVTechIndexMACDModel>(QStringLiteral("MACD"))->shortPeriod(); }
    // Reads the preferences past the store, which shows what was saved rather than what is in
    // memory.
    static QVariant stored(const QString& account) { return QVPreferenceManager::getPreferenceValueByAccount(account, kKey); }

    QString m_account;
};

} // namespace

TEST_F(TechStore, FirstLookupWithoutStoredSettingsGivesTheDefaultsAndASaveWritesAll)
{
    login(QStringLiteral("A1"));
    // Has to run before macdShort(), whose lookup fills the dictionary that the next line expects
    // to be missing.
    EXPECT_FALSE(store().getTechPerferenceInfoByModelKey(QStringLiteral("关闭")));
    EXPECT_FALSE(store().dictTechInfo()) << "nothing loaded by the close entry";
    EXPECT_EQ(macdShort(), 12);
    EXPECT_EQ(store().modelForKey<QVTechIndexMACDModel>(QStringLiteral("MACD"))->longPeriod(), 26);
    EXPECT_FALSE(store().getTechPerferenceInfoByModelKey(QStringLiteral("NoSuchIndicator")));
    store().saveTechPreferInfo();
    const auto archived = QVTechPreferenceStore::unarchive(stored(QStringLiteral("A1")).toByteArray());
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->size(), 29);
}

TEST_F(TechStore, TwoAccountsInTurnEachReadTheirOwn)
{
    login(QStringLiteral("A1"));
    // The lookup returns the model held in the dictionary, so an edit in place is enough for the
    // save in logout() to pick it up.
    store().modelForKey<QVTechIndexMACDModel>(QStringLiteral("MACD"))->setShortPeriod(5);
    logout();
    login(QStringLiteral("B2"));
    EXPECT_EQ(macdShort(), 12) << "the second account starts from the defaults";
    store().modelForKey<QVTechIndexMACDModel>(QStringLiteral("MACD"))->setShortPeriod(8);
    logout();
    login(QStringLiteral("A1"));
    EXPECT_EQ(macdShort(), 5);
    logout();
    login(QStringLiteral("B2"));
    EXPECT_EQ(macdShort(), 8);
}

TEST_F(TechStore, WritesBeforeTheFirstLoadAreDroppedAndASaveBeforeItStoresNothing)
{
    login(QStringLiteral("A1"));
    auto mine = std::make_shared<QVTechIndexMACDModel>();
    mine->setShortPeriod(3);
    store().setTechInfoDictObject(mine, QStringLiteral("MACD"));
    store().saveTechPreferInfo();
    EXPECT_FALSE(stored(QStringLiteral("A1")).isValid());
    // This lookup does the first load. 12 rather than 3 shows that the early write was dropped,
    // not kept for later.
    EXPECT_EQ(macdShort(), 12);
    store().setTechInfoDictObject(mine, QStringLiteral("MACD"));
    // A null model and an empty key are both ignored, so the 3 written just before stays.
    store().setTechInfoDictObject(nullptr, QStringLiteral("MACD"));
    store().setTechInfoDictObject(mine, QString());
    EXPECT_EQ(macdShort(), 3);
    // Without an account the store runs on the defaults and stores nothing.
    logout();
    // Loads the defaults, so the save that follows has a dictionary and just the missing account
    // holds it back.
    store().getTechPerferenceInfoByModelKey(QStringLiteral("MACD"));
    store().saveTechPreferInfo();
    EXPECT_FALSE(stored(QString()).isValid());
}

TEST_F(TechStore, OlderAndUnreadableArchives)
{
    login(QStringLiteral("A1"));
    // An archive written before BBI existed.
    QVTechPreferenceStore::ModelDict older;
    auto macd = std::make_shared<QVTechIndexMACDModel>();
    macd->setShortPeriod(6);
    older.insert(QStringLiteral("MACD"), macd);
    QVPreferenceManager::setPreferenceValue(QVTechPreferenceStore::archive(older), kKey);
    EXPECT_EQ(macdShort(), 6);
    const auto bbi = store().modelForKey<QVTechIndexBBIModel>(QStringLiteral("BBI"));
    ASSERT_TRUE(bbi);
    EXPECT_EQ(bbi->movingAvgPeriod7(), 250);
    // The default handed out for a missing name is not added to the dictionary. An edit to it is
    // lost unless the caller puts it in with setTechInfoDictObject(), as below.
    EXPECT_FALSE(store().dictTechInfo()->contains(QStringLiteral("BBI")));
    bbi->setMovingAvgPeriod1(4);
    store().setTechInfoDictObject(bbi, QStringLiteral("BBI"));
    store().saveTechPreferInfo();
    const auto saved = QVTechPreferenceStore::unarchive(stored(QStringLiteral("A1")).toByteArray());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value(QStringLiteral("BBI"))->valueForKey(QStringLiteral("movingAvgPeriod1")).toLongLong(), 4);

    // Random bytes, or an empty dictionary: the defaults, and the stored bytes stay until a save.
    for (const QByteArray& bad : {QByteArray::fromHex("8a0f33c1de00"), QVTechPreferenceStore::archive({})}) {
        QVPreferenceManager::setPreferenceValue(bad, kKey);
        // Without this the dictionary loaded above would go on answering and the bad bytes would
        // not be read.
        store().setDictTechInfo(std::nullopt);
        EXPECT_EQ(macdShort(), 12);
        EXPECT_EQ(store().dictTechInfo()->size(), 29);
        EXPECT_EQ(stored(QStringLiteral("A1")).toByteArray(), bad);
    }
}

// The store hands out copies of its defaults: a caller that changes a model in place never
// changes what "restore defaults" brings back.
TEST_F(TechStore, ACallersChangeNeverReachesTheDefaults)
{
    login(QStringLiteral("A1"));
    store().modelForKey<QVTechIndexMAModel>(QStringLiteral("MA"))->setMovingAvgPeriod1(99);
    store().modelForKey<QVTechIndexMAModel>(QStringLiteral("MA"))->setMa1Color(Qt::red);
    // A name an older archive lacks is answered with a default's copy as well.
    QVTechPreferenceStore::ModelDict older{{QStringLiteral("CCI"), std::make_shared<QVTechIndexCCIModel>()}};
    store().setDictTechInfo(older);
    store().modelForKey<QVTechIndexKDJModel>(QStringLiteral("KDJ"))->setCountPeriod(77);

    const auto& defaults = store().configDefaultTechInfo();
    EXPECT_EQ(defaults.value(QStringLiteral("MA"))->valueForKey(QStringLiteral("movingAvgPeriod1")).toLongLong(), 5);
    EXPECT_EQ(defaults.value(QStringLiteral("MA"))->valueForKey(QStringLiteral("ma1Color")).value<QColor>(),
              qv::techIndexColour(1));
    EXPECT_EQ(defaults.value(QStringLiteral("KDJ"))->valueForKey(QStringLiteral("countPeriod")).toLongLong(), 9);
    // Restore defaults: a copy goes in and the user's later edits stay out of the defaults.
    store().setDictTechInfo(std::nullopt);
    // A write is dropped while nothing is loaded, so a lookup has to come before the restore.
    store().getTechPerferenceInfoByModelKey(QStringLiteral("MA"));
    // Without copy() the dictionary and the defaults would share one model, and the 11 set next
    // would show up in the defaults.
    store().setTechInfoDictObject(defaults.value(QStringLiteral("MA"))->copy(), QStringLiteral("MA"));
    store().modelForKey<QVTechIndexMAModel>(QStringLiteral("MA"))->setMovingAvgPeriod1(11);
    EXPECT_EQ(defaults.value(QStringLiteral("MA"))->valueForKey(QStringLiteral("movingAvgPeriod1")).toLongLong(), 5);
}
