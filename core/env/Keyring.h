#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace qv {

// Generic-password items of the system keyring, by service and account. No implementation writes
// a secret to the log.
//
// The asynchronous calls are the ones the main thread makes: the answer comes later, on the
// context's thread, and not at all when the context is gone by then. A keyring that answers at
// once (memory, tests) answers before the call returns; the system keyring answers when its job
// ends, and the event loop turns meanwhile. The synchronous calls wait for the answer.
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

    // Whether the asynchronous calls answer before they return (the default forms do).
    virtual bool answersAtOnce() const { return true; }
    using ReadDone = std::function<void(Status, const QString& secret)>;
    using Done = std::function<void(Status)>;
    virtual void readPasswordAsync(const QString& service, const QString& account, QObject* context, ReadDone done);
    virtual void writePasswordAsync(const QString& service, const QString& account, const QString& secret,
                                    QObject* context, Done done);
    virtual void deletePasswordAsync(const QString& service, const QString& account, QObject* context, Done done);

    // The process-wide keyring: the system keyring unless a test installed another one.
    static Keyring& shared();
    static void setSharedForTesting(std::unique_ptr<Keyring> keyring);
    static void resetForTesting();

    static const char* statusName(Status status);
};

} // namespace qv
