#pragma once

#include "core/env/Keyring.h"

namespace qv {

// The desktop's keyring (Secret Service, KWallet ...) through QtKeychain. The plain-text fallback
// of QtKeychain is never used: when no keyring is reachable every call answers Unavailable. Each
// call waits for its answer in a local event loop, at most `timeoutMs`.
class SystemKeyring : public Keyring {
public:
    explicit SystemKeyring(int timeoutMs = 10000);

    Status readPassword(const QString& service, const QString& account, QString* secret) override;
    Status writePassword(const QString& service, const QString& account, const QString& secret) override;
    Status deletePassword(const QString& service, const QString& account) override;

private:
    int m_timeoutMs;
    bool m_unreachable = false;  // remembered after the first "no keyring" answer of this process
};

} // namespace qv
