#pragma once

#include <QString>

#include <memory>

namespace qv {

// Generic-password items of the system keyring, by service and account. Calls are synchronous
// and made on the main thread. No implementation writes a secret to the log.
class Keyring {
public:
    enum class Status {
        Ok,
        NotFound,     // the keyring answered: no such item
        Unavailable,  // no keyring can be reached (no daemon, no session bus, locked and refused ...)
        Error,        // the keyring answered with another error
    };

    virtual ~Keyring();

    virtual Status readPassword(const QString& service, const QString& account, QString* secret) = 0;
    virtual Status writePassword(const QString& service, const QString& account, const QString& secret) = 0;
    virtual Status deletePassword(const QString& service, const QString& account) = 0;

    // The process-wide keyring: the system keyring unless a test installed another one.
    static Keyring& shared();
    static void setSharedForTesting(std::unique_ptr<Keyring> keyring);
    static void resetForTesting();

    static const char* statusName(Status status);
};

} // namespace qv
