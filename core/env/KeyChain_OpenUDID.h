#pragma once

#include <QString>

#include <functional>

// The device identifier that survives reinstallation: kept in the system keyring (service
// "com.keychainSecuties.data", account "user") and created once per machine. The user record's
// device id slot is consulted first and set to the value settled on. The identifier is never
// written to the log.
class KeyChain_OpenUDID {
public:
    KeyChain_OpenUDID() = delete;

    static inline const QString kService = QStringLiteral("com.keychainSecuties.data");
    static inline const QString kAccount = QStringLiteral("user");

    static QString value();

    // A stable, device-unique identifier (40 hexadecimal digits): derived from the machine id when
    // the system has one (never the machine id itself), else random.
    static QString generateIdentifier();

    // Replaces the generator (tests); an empty function restores the default.
    static void setGeneratorForTesting(std::function<QString()> generator);
};
