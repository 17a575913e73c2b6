/*
 * Settles on one device identifier by trying the user record's slot, then the keyring, then a new
 * one. value() drives this and copies what the keyring or the generator gave into the record, so
 * that later calls can stop at the slot. New identifiers come from generate(), which prefers an
 * installed override.
 */
#include "core/env/KeyChain_OpenUDID.h"

#include "core/env/CryptoPrimitives.h"
#include "core/env/CurrentUserRecord.h"
#include "core/env/Keyring.h"
#include "core/base/QVLogging.h"

#include <QSysInfo>
#include <QUuid>

namespace {
std::function<QString()>& generatorOverride()
{
    static std::function<QString()> g;
    return g;
}

QString generate()
{
    return generatorOverride() ? generatorOverride()() : KeyChain_OpenUDID::generateIdentifier();
}
} // namespace

QString KeyChain_OpenUDID::generateIdentifier()
{
    const QByteArray machine = QSysInfo::machineUniqueId();
    if (!machine.isEmpty()) {
        // An application-specific derivation, so that the machine id itself never leaves the machine.
        const QByteArray mac = qv::CryptoPrimitives::hmacSha256(machine, QByteArrayLiteral("terminal.device-id.v1"));
        if (!mac.isEmpty())
            return QString::fromLatin1(mac.toHex().left(40));
    }
    // SHA1 gives 20 bytes, hence 40 digits, the same length as the 64-digit HMAC above after its
    // cut.
    const QByteArray random = QUuid::createUuid().toRfc4122() + QUuid::createUuid().toRfc4122();
    return QString::fromLatin1(qv::CryptoPrimitives::sha1(random).toHex());
}

void KeyChain_OpenUDID::setGeneratorForTesting(std::function<QString()> generator)
{
    generatorOverride() = std::move(generator);
}

QString KeyChain_OpenUDID::value()
{
    qv::CurrentUserRecord* user = qv::CurrentUserRecord::current();
    if (user) {
        const QString cached = user->imei();
        // A slot value of fewer than two characters counts as not set.
        if (cached.size() >= 2)
            return cached;
    }

    qv::Keyring& keyring = qv::Keyring::shared();
    QString taken;
    QString stored;
    const auto readStatus = keyring.readPassword(kService, kAccount, &stored);
    if (readStatus == qv::Keyring::Status::Ok && !stored.isEmpty()) {
        taken = stored;
    } else {
        const QString fresh = generate();
        const auto writeStatus = keyring.writePassword(kService, kAccount, fresh);
        // The value is read back after the write so that the identifier used is the one the
        // keyring really holds. If either step fails, the caller still gets a generated one.
        QString back;
        if (writeStatus == qv::Keyring::Status::Ok
            && keyring.readPassword(kService, kAccount, &back) == qv::Keyring::Status::Ok) {
            taken = back;
        } else {
            qCInfo(lcCore) << "device id not kept in the keyring:" << qv::Keyring::statusName(writeStatus);
            taken = generate();
        }
    }
    if (user)
        user->setImei(taken);
    return taken;
}
