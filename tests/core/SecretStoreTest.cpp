// Remembered secrets: in the keyring when there is one, for the session only otherwise, and never
// in a file.
#include "core/env/MemoryKeyring.h"
#include "core/env/SecretStore.h"
#include "core/env/SystemKeyring.h"
#include "tests/support/TestEnvironment.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

namespace {
const QString kService = QStringLiteral("terminal.login");

// True when some file below the test home holds the text.
bool anyFileHolds(const QString& text)
{
    QDirIterator it(qvtest::testHome(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text.toUtf8()))
            return true;
    }
    return false;
}
} // namespace

TEST(SecretStore, KeepsSecretsInTheKeyring)
{
    qv::MemoryKeyring keyring;
    qv::SecretStore store(&keyring);
    EXPECT_EQ(store.remember(kService, QStringLiteral("60001"), QStringLiteral("s3cret")), qv::SecretStore::Kept::InKeyring);
    EXPECT_TRUE(keyring.contains(kService, QStringLiteral("60001")));
    EXPECT_EQ(store.secret(kService, QStringLiteral("60001")), QStringLiteral("s3cret"));
    EXPECT_TRUE(store.secret(kService, QStringLiteral("other")).isNull());
    store.forget(kService, QStringLiteral("60001"));
    EXPECT_FALSE(keyring.contains(kService, QStringLiteral("60001")));
    EXPECT_TRUE(store.secret(kService, QStringLiteral("60001")).isNull());
    EXPECT_TRUE(store.rememberingAvailable());
}

TEST(SecretStore, WithoutAKeyringSecretsLastForTheSessionOnly)
{
    qv::MemoryKeyring keyring;
    keyring.setAvailable(false);
    const QString secret = QStringLiteral("session-only-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        qv::SecretStore store(&keyring);
        EXPECT_EQ(store.remember(kService, QStringLiteral("60001"), secret), qv::SecretStore::Kept::ForSessionOnly);
        EXPECT_FALSE(store.rememberingAvailable());
        EXPECT_EQ(store.secret(kService, QStringLiteral("60001")), secret);
        EXPECT_FALSE(anyFileHolds(secret));
    }
    // A new session knows nothing of it.
    qv::SecretStore next(&keyring);
    EXPECT_TRUE(next.secret(kService, QStringLiteral("60001")).isNull());
}

TEST(SecretStore, RefusedWriteKeepsTheSecretForTheSession)
{
    qv::MemoryKeyring keyring;
    keyring.setWritable(false);
    qv::SecretStore store(&keyring);
    EXPECT_EQ(store.remember(kService, QStringLiteral("a"), QStringLiteral("p")), qv::SecretStore::Kept::ForSessionOnly);
    EXPECT_EQ(store.secret(kService, QStringLiteral("a")), QStringLiteral("p"));
    // Once the keyring accepts writes again the secret moves there.
    keyring.setWritable(true);
    EXPECT_EQ(store.remember(kService, QStringLiteral("a"), QStringLiteral("p2")), qv::SecretStore::Kept::InKeyring);
    EXPECT_EQ(store.secret(kService, QStringLiteral("a")), QStringLiteral("p2"));
}

// The real keyring: on a machine without a keyring daemon (CI) it must fail quickly and cleanly,
// and it must never fall back to a plain-text file.
TEST(SystemKeyring, AnswersOrFailsCleanlyAndNeverWritesPlainText)
{
    qv::SystemKeyring keyring(5000);
    const QString account = QUuid::createUuid().toString(QUuid::Id128);
    const QString secret = QStringLiteral("probe-") + QUuid::createUuid().toString(QUuid::Id128);
    QElapsedTimer timer;
    timer.start();
    const auto status = keyring.writePassword(QStringLiteral("terminal.tests"), account, secret);
    if (status == qv::Keyring::Status::Ok) {
        QString back;
        EXPECT_EQ(keyring.readPassword(QStringLiteral("terminal.tests"), account, &back), qv::Keyring::Status::Ok);
        EXPECT_EQ(back, secret);
        EXPECT_EQ(keyring.deletePassword(QStringLiteral("terminal.tests"), account), qv::Keyring::Status::Ok);
    } else {
        QString back;
        EXPECT_NE(keyring.readPassword(QStringLiteral("terminal.tests"), account, &back), qv::Keyring::Status::Ok);
        EXPECT_TRUE(back.isEmpty());
    }
    EXPECT_LT(timer.elapsed(), 12000);
    EXPECT_FALSE(anyFileHolds(secret));
}
