// Remembered secrets: in the keyring when there is one, for the session only otherwise, and never
// in a file.
#include "core/env/MemoryKeyring.h"
#include "core/env/SecretStore.h"
#include "core/env/SystemKeyring.h"
#include "tests/support/TestEnvironment.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <vector>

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

namespace {
// A keyring that answers only when the test lets it (as the system keyring answers when its job
// ends): the calls return at once, the answers come from release().
class LaterKeyring : public qv::MemoryKeyring {
public:
    bool answersAtOnce() const override { return false; }
    void readPasswordAsync(const QString& service, const QString& account, QObject* context, ReadDone done) override
    {
        QPointer<QObject> guard(context);
        m_queue.push_back([=, this] {
            QString secret;
            const Status status = readPassword(service, account, &secret);
            if (guard && done)
                done(status, secret);
        });
    }
    void writePasswordAsync(const QString& service, const QString& account, const QString& secret, QObject* context,
                            Done done) override
    {
        QPointer<QObject> guard(context);
        m_queue.push_back([=, this] {
            const Status status = writePassword(service, account, secret);
            if (guard && done)
                done(status);
        });
    }
    void deletePasswordAsync(const QString& service, const QString& account, QObject* context, Done done) override
    {
        QPointer<QObject> guard(context);
        m_queue.push_back([=, this] {
            const Status status = deletePassword(service, account);
            if (guard && done)
                done(status);
        });
    }
    int pending() const { return int(m_queue.size()); }
    void release()
    {
        auto queue = std::move(m_queue);
        m_queue.clear();
        for (auto& answer : queue)
            answer();
    }

private:
    std::vector<std::function<void()>> m_queue;
};
} // namespace

// A keyring that answers later is never waited for: what this session remembers or forgets holds
// at once, reads are made ahead and answered through the callback, and an answer that comes after
// a change of this session does not undo it.
TEST(SecretStore, AKeyringThatAnswersLaterIsNeverWaitedFor)
{
    LaterKeyring keyring;
    keyring.writePassword(kService, QStringLiteral("a"), QStringLiteral("kept-a"));
    keyring.writePassword(kService, QStringLiteral("b"), QStringLiteral("kept-b"));
    qv::SecretStore store(&keyring);
    const int readsBefore = keyring.readCount();

    // Not read yet: no answer and no read from secret() itself.
    EXPECT_TRUE(store.secret(kService, QStringLiteral("a")).isNull());
    EXPECT_FALSE(store.knows(kService, QStringLiteral("a")));
    EXPECT_EQ(keyring.readCount(), readsBefore);

    QObject context;
    int done = 0;
    store.fetch(kService, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("none")}, &context, [&] { ++done; });
    EXPECT_EQ(done, 0);
    EXPECT_EQ(keyring.pending(), 3);
    // b changes in this session while its read is on its way.
    store.remember(kService, QStringLiteral("b"), QStringLiteral("new-b"));
    EXPECT_EQ(store.secret(kService, QStringLiteral("b")), QStringLiteral("new-b"));
    keyring.release();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(store.secret(kService, QStringLiteral("a")), QStringLiteral("kept-a"));
    EXPECT_EQ(store.secret(kService, QStringLiteral("b")), QStringLiteral("new-b"));
    EXPECT_TRUE(store.knows(kService, QStringLiteral("none")));
    EXPECT_TRUE(store.secret(kService, QStringLiteral("none")).isNull());
    EXPECT_EQ(keyring.readCount(), readsBefore + 3);

    // Everything known: the callback comes before fetch returns, nothing is read.
    bool atOnce = false;
    store.fetch(kService, {QStringLiteral("a"), QStringLiteral("b")}, &context, [&] { atOnce = true; });
    EXPECT_TRUE(atOnce);
    EXPECT_EQ(keyring.pending(), 0);

    // A forgotten secret is gone at once; the keyring follows.
    store.forget(kService, QStringLiteral("a"));
    EXPECT_TRUE(store.secret(kService, QStringLiteral("a")).isNull());
    keyring.release();
    EXPECT_FALSE(keyring.contains(kService, QStringLiteral("a")));
    EXPECT_TRUE(keyring.contains(kService, QStringLiteral("b")));

    // A keyring that turns out to be unreachable: the secret stays for the session.
    keyring.setAvailable(false);
    EXPECT_EQ(store.remember(kService, QStringLiteral("c"), QStringLiteral("c1")), qv::SecretStore::Kept::Pending);
    keyring.release();
    EXPECT_FALSE(store.rememberingAvailable());
    EXPECT_EQ(store.secret(kService, QStringLiteral("c")), QStringLiteral("c1"));

    // A context gone before the answer: no callback.
    keyring.setAvailable(true);
    qv::SecretStore other(&keyring);
    bool called = false;
    {
        QObject gone;
        other.fetch(kService, {QStringLiteral("b")}, &gone, [&] { called = true; });
    }
    keyring.release();
    EXPECT_FALSE(called);
}
