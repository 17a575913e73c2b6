/*
 * Keeps the ciphers' key material in one mutex-guarded state. Setters replace a value under the
 * lock and getters hand out copies, so a later change does not reach a caller's value. For the
 * channel key, only the function that fetches it is stored.
 */
#include "core/env/CipherSettings.h"

#include "core/base/QVLogging.h"
#include "core/base/QVSingleton.h"

#include <QFile>

#include <mutex>

namespace qv {

namespace {
struct State {
    std::mutex mutex;
    QByteArray pem;
    std::function<QString()> channelKeySource;
};

State& state()
{
    static State s;
    return s;
}
} // namespace

QByteArray CipherSettings::rsaPublicKeyPem()
{
    std::lock_guard lock(state().mutex);
    return state().pem;
}

void CipherSettings::setRsaPublicKeyPem(const QByteArray& pem)
{
    std::lock_guard lock(state().mutex);
    state().pem = pem;
}

bool CipherSettings::loadRsaPublicKeyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCore) << "RSA public key file could not be opened:" << path << file.errorString();
        return false;
    }
    setRsaPublicKeyPem(file.readAll());
    return true;
}

QString CipherSettings::channelKey()
{
    // The function is copied under the lock and called after its release, since a source that
    // calls back into this class would deadlock on the non-recursive mutex.
    std::function<QString()> source;
    {
        std::lock_guard lock(state().mutex);
        source = state().channelKeySource;
    }
    return source ? source() : QString();
}

void CipherSettings::setChannelKeySource(std::function<QString()> source)
{
    std::lock_guard lock(state().mutex);
    state().channelKeySource = std::move(source);
}

QByteArray CipherSettings::aesKeyFromChannelKey(const QString& channelKey)
{
    // The cut counts bytes, not characters: 24 ASCII characters give 24 bytes plus 8 zeros, while
    // 40 are cut to 32 and nothing is appended.
    QByteArray key = channelKey.toUtf8().left(32);
    key.append(QByteArray(32 - key.size(), '\0'));
    return key;
}

void CipherSettings::resetForTesting()
{
    std::lock_guard lock(state().mutex);
    state().pem.clear();
    state().channelKeySource = nullptr;
}

} // namespace qv
