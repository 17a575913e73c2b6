// The device id: user default first, then the keyring, then a generated identifier.
#include "core/common/CommonTools.h"
#include "core/env/CurrentUserRecord.h"
#include "core/env/KeyChain_OpenUDID.h"
#include "core/env/MemoryKeyring.h"
#include "core/base/QVSingleton.h"
#include "core/base/QVUserDefaults.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSysInfo>
#include <QVariant>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Stands in for the logged-in user and keeps the id in a public field, so a test can set it
// beforehand or read what was stored.
class FakeUser : public qv::CurrentUserRecord {
public:
    QString qvNo() const override { return {}; }
    QString imei() const override { return deviceId; }
    void setImei(const QString& imei) override { deviceId = imei; }
    QString deviceId;
};

const QString kImei = QStringLiteral("QVForMacIMei");

// Gives each test an in-memory keyring, a counting id generator and a fake user. These are
// installed in process-wide hooks, so whatever refers to the fixture has to be unhooked before it
// is destroyed.
class DeviceId : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto fake = std::make_unique<qv::MemoryKeyring>();
        // The raw pointer is taken before ownership moves to Keyring. It stays usable until
        // another shared keyring is installed, which is why restart() assigns it again.
        keyring = fake.get();
        qv::Keyring::setSharedForTesting(std::move(fake));
        // Numbered ids show how often the generator ran. The lambda captures this, so TearDown
        // must clear it.
        KeyChain_OpenUDID::setGeneratorForTesting([this] { return QStringLiteral("generated-%1").arg(++generated); });
        qv::CurrentUserRecord::setCurrent(&user);
    }
    void TearDown() override
    {
        qv::CurrentUserRecord::setCurrent(nullptr);
        KeyChain_OpenUDID::setGeneratorForTesting({});
    }
    // A new process: the cached id is gone, the stored values stay.
    void restart()
    {
        qv::Singleton<QVUserDefaults>::resetForTesting();
        // With the user record emptied, an id found after a restart has to come from the defaults
        // or the keyring.
        user.deviceId.clear();
        // The id cache of the first stage lives in the singleton registry with the other singletons.
        auto* saved = keyring;
        // The contents are copied while the old keyring still exists; installing the copy replaces
        // the object that saved points to. The generated counter is left alone, so an id made
        // after the restart would carry a new number.
        auto kept = std::make_unique<qv::MemoryKeyring>(*saved);
        qv::SingletonRegistry::resetAll();
        keyring = kept.get();
        qv::Keyring::setSharedForTesting(std::move(kept));
    }
    // Looks the singleton up on each call, because a reference kept across restart() would refer
    // to the instance that was reset.
    QVUserDefaults& defaults() { return QVUserDefaults::standardUserDefaults(); }

    qv::MemoryKeyring* keyring = nullptr;
    FakeUser user;
    int generated = 0;
};

} // namespace

TEST_F(DeviceId, FreshMachineStoresTheGeneratedIdEverywhere)
{
    const QString id = CommonTools::imeiString();
    EXPECT_EQ(id, QStringLiteral("generated-1"));
    QString inKeyring;
    EXPECT_EQ(keyring->readPassword(KeyChain_OpenUDID::kService, KeyChain_OpenUDID::kAccount, &inKeyring), qv::Keyring::Status::Ok);
    EXPECT_EQ(inKeyring, id);
    EXPECT_EQ(user.deviceId, id);
    EXPECT_EQ(defaults().stringForKey(kImei), id);
    // Cached for the process: no further keyring use.
    const int reads = keyring->readCount();
    // The value alone would not prove caching, since the keyring would return the same id. The
    // unchanged read count does.
    EXPECT_EQ(CommonTools::imeiString(), id);
    EXPECT_EQ(keyring->readCount(), reads);
}

TEST_F(DeviceId, UserDefaultWinsAndIsNotWrittenBack)
{
    defaults().setString(QStringLiteral("from-defaults"), kImei);
    // The two stores hold different ids, so the result shows which one won. Zero reads and zero
    // generated ids show that the search stopped at the default.
    keyring->writePassword(KeyChain_OpenUDID::kService, KeyChain_OpenUDID::kAccount, QStringLiteral("from-keyring"));
    EXPECT_EQ(CommonTools::imeiString(), QStringLiteral("from-defaults"));
    EXPECT_EQ(keyring->readCount(), 0);
    EXPECT_EQ(generated, 0);
}

TEST_F(DeviceId, DeletedDefaultComesBackFromTheKeyring)
{
    const QString first = CommonTools::imeiString();
    restart();
    // The default and the user record are now both empty, which leaves the keyring as the one
    // source of the first id.
    defaults().removeObjectForKey(kImei);
    EXPECT_EQ(CommonTools::imeiString(), first);
    EXPECT_EQ(defaults().stringForKey(kImei), first);
    EXPECT_EQ(generated, 1);
}

TEST_F(DeviceId, EmptyDefaultIsIgnored)
{
    // A present but empty default must not end the search, or the device id would be empty. The
    // keyring value is then also copied into the defaults.
    defaults().setString(QString(), kImei);
    keyring->writePassword(KeyChain_OpenUDID::kService, KeyChain_OpenUDID::kAccount, QStringLiteral("kept"));
    EXPECT_EQ(CommonTools::imeiString(), QStringLiteral("kept"));
    EXPECT_EQ(defaults().stringForKey(kImei), QStringLiteral("kept"));
}

TEST_F(DeviceId, UserRecordIdOfTwoCharactersIsUsedOneIsNot)
{
    // This is the boundary: a record id needs at least two characters. The second call returns
    // "xy" even though the first has already produced an id, so the user record takes precedence
    // over it.
    user.deviceId = QStringLiteral("x");
    EXPECT_EQ(KeyChain_OpenUDID::value(), QStringLiteral("generated-1"));
    user.deviceId = QStringLiteral("xy");
    EXPECT_EQ(KeyChain_OpenUDID::value(), QStringLiteral("xy"));
}

TEST_F(DeviceId, RefusedOrUnreachableKeyringStillGivesAnId)
{
    keyring->setWritable(false);
    const QString id = CommonTools::imeiString();
    EXPECT_EQ(id, QStringLiteral("generated-2"));  // the generator is asked again when storing failed
    EXPECT_FALSE(keyring->contains(KeyChain_OpenUDID::kService, KeyChain_OpenUDID::kAccount));
    // Although the keyring refused the id, it is kept in the defaults.
    EXPECT_EQ(defaults().stringForKey(kImei), id);

    restart();
    defaults().removeObjectForKey(kImei);
    // Must follow restart(), which points keyring at a new object. The test asks just for a
    // non-empty id, as its exact value is not fixed here.
    keyring->setAvailable(false);
    EXPECT_FALSE(CommonTools::imeiString().isEmpty());
}

TEST_F(DeviceId, NeverWrittenToTheLog)
{
    QStringList messages;
    // A message handler is a plain function pointer, so the lambda can't capture the local list
    // and reaches it through this static pointer instead.
    static QStringList* sink = nullptr;
    sink = &messages;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        sink->append(m);
    });
    // Turns on all levels of the qv categories, so debug lines are searched for the id as well.
    QLoggingCategory::setFilterRules(QStringLiteral("qv.*=true"));
    keyring->setWritable(false);
    const QString id = CommonTools::imeiString();
    // Filter rules and handler are process-wide. Both are put back before the first assertion,
    // because a failing ASSERT leaves the test at once and the handler would keep writing to a
    // list that no longer exists.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    // The refused keyring write is logged, so the check below reads real lines.
    ASSERT_FALSE(id.isEmpty());
    const bool refusalLogged = std::any_of(messages.cbegin(), messages.cend(), [](const QString& m) {
        return m.contains(QStringLiteral("device id not kept in the keyring"));
    });
    EXPECT_TRUE(refusalLogged) << messages.join(u'\n').toStdString();
    for (const QString& m : messages)
        EXPECT_FALSE(m.contains(id)) << m.toStdString();
}

TEST(DeviceIdGenerator, IsStableAndDoesNotExposeTheMachineId)
{
    const QString a = KeyChain_OpenUDID::generateIdentifier();
    EXPECT_EQ(a.size(), 40);
    const QByteArray machine = QSysInfo::machineUniqueId();
    // The machine id can be empty on some systems. An empty text is contained in any text, so the
    // second check would then fail for no reason, and stability is checked just where there is an
    // id to build on.
    if (!machine.isEmpty()) {
        EXPECT_EQ(KeyChain_OpenUDID::generateIdentifier(), a);
        EXPECT_FALSE(a.contains(QString::fromLatin1(machine)));
    }
}
