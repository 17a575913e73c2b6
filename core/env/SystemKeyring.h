#pragma once

#include "core/env/Keyring.h"

namespace qv {

#include <memory>

// The desktop's keyring (Secret Service, KWallet ...) through QtKeychain. The plain-text fallback
// of QtKeychain is never used: when no keyring is reachable every call answers Unavailable. The
// asynchronous calls start a QtKeychain job and answer when it ends (at most `timeoutMs` later:
// then Unavailable); the main thread goes on meanwhile. The synchronous calls wait for the same
// job in a local event loop: for code off the main thread's path (tests, tools).
class SystemKeyring : public Keyring {
public:
    explicit SystemKeyring(int timeoutMs = 10000);

    Status readPassword(const QString& service, const QString& account, QString* secret) override;
    Status writePassword(const QString& service, const QString& account, const QString& secret) override;
    Status deletePassword(const QString& service, const QString& account) override;

    bool answersAtOnce() const override { return false; }
    void readPasswordAsync(const QString& service, const QString& account, QObject* context, ReadDone done) override;
    void writePasswordAsync(const QString& service, const QString& account, const QString& secret, QObject* context,
                            Done done) override;
    void deletePasswordAsync(const QString& service, const QString& account, QObject* context, Done done) override;

private:
    int m_timeoutMs;
    // Remembered after the first "no keyring" answer of this process; shared with the jobs on
    // their way, which may end after this object.
    std::shared_ptr<bool> m_unreachable = std::make_shared<bool>(false);
};

} // namespace qv
