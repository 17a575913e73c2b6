/*
 * Supplies the process-wide keyring and the default asynchronous calls, which wrap the synchronous
 * ones. shared() creates a SystemKeyring on first use and hands its teardown to the singleton
 * registry; a test can put another keyring into the same slot.
 */
#include "core/env/Keyring.h"

#include "core/base/QVSingleton.h"
#include "core/env/SystemKeyring.h"

#include <utility>

namespace qv {

namespace {
// A plain pointer, like the other services' slots: torn down by the registry, never by the
// program's static teardown.
Keyring*& slot()
{
    static Keyring* p = nullptr;
    return p;
}

void destroy()
{
    // The slot is emptied before the delete runs, so a second call finds null and does nothing.
    delete std::exchange(slot(), nullptr);
}

void registerReset()
{
    static const char key = 0;
    SingletonRegistry::created(&key, &destroy);
}
} // namespace

Keyring::~Keyring() = default;

// A keyring that answers at once: the synchronous call, answered before returning.
void Keyring::readPasswordAsync(const QString& service, const QString& account, QObject* context, ReadDone done)
{
    const QPointer<QObject> guard(context);
    QString secret;
    const Status status = readPassword(service, account, &secret);
    // The raw pointer tells a caller that gave no context from one whose object died meanwhile:
    // with null, done still runs; with a destroyed object, it is dropped.
    if (done && (!context || guard))
        done(status, status == Status::Ok ? secret : QString());
}

void Keyring::writePasswordAsync(const QString& service, const QString& account, const QString& secret,
                                 QObject* context, Done done)
{
    const QPointer<QObject> guard(context);
    const Status status = writePassword(service, account, secret);
    if (done && (!context || guard))
        done(status);
}

void Keyring::deletePasswordAsync(const QString& service, const QString& account, QObject* context, Done done)
{
    const QPointer<QObject> guard(context);
    const Status status = deletePassword(service, account);
    if (done && (!context || guard))
        done(status);
}

Keyring& Keyring::shared()
{
    if (!slot()) {
        slot() = new SystemKeyring();
        registerReset();
    }
    return *slot();
}

void Keyring::setSharedForTesting(std::unique_ptr<Keyring> keyring)
{
    // The previous keyring is deleted first, so references obtained from shared() end here. A null
    // argument leaves the slot empty, and the next shared() creates the system keyring.
    destroy();
    slot() = keyring.release();
    if (slot())
        registerReset();
}

void Keyring::resetForTesting()
{
    destroy();
}

const char* Keyring::statusName(Status status)
{
    switch (status) {
    case Status::Ok: return "ok";
    case Status::NotFound: return "not found";
    case Status::Unavailable: return "unavailable";
    case Status::Error: return "error";
    }
    return "?";
}

} // namespace qv
