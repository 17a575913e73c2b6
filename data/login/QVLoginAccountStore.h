#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <QString>
#include <QVariantMap>

class QVUserDefaults;

namespace qv {

class SecretStore;

// One remembered login: the account as sent and whether its password is remembered.
struct LoginAccountEntry {
    QString account;
    bool hasPassword = false;
};
using LoginAccountList = QList<LoginAccountEntry>;

// The accounts that logged in on this computer, most recent first, at most five per list: one
// list per dialling code in phone mode and one for account numbers and e-mail addresses, kept
// in the user defaults under "QVLoginAccountList". A remembered password is kept in the secret
// store (the system keyring) under its mode, region and account; the defaults hold the account
// with "password" "" only. Older files that hold encrypted passwords in the defaults are moved
// into the secret store and rewritten on first load.
class LoginAccountStore {
public:
    static inline const QString kListKey = QStringLiteral("QVLoginAccountList");
    static inline const QString kRegionKey = QStringLiteral("RegionTelCode");
    static inline const QString kPhoneKey = QStringLiteral("PhoneTypeKey");
    static inline const QString kEmailKey = QStringLiteral("EmailQVNoTypeKey");
    static inline const QString kOldPhoneKey = QStringLiteral("QVAccountListKey");
    static inline const QString kOldHkKey = QStringLiteral("QVHKAccountListKey");
    static inline const QString kOldEmailKey = QStringLiteral("QVEmailAccountListKey");
    static inline const QString kDefaultRegion = QStringLiteral("+86");
    static constexpr int kMaxEntries = 5;

    // Neither is owned; both must outlive the store.
    LoginAccountStore(QVUserDefaults& defaults, SecretStore& secrets);

    // The region code stored with the lists ("+86" when none).
    QString storedRegionCode() const;
    // The list of a mode (and region, in phone mode). Older lists are merged ahead of it and
    // removed from the defaults; a list longer than five is trimmed at once.
    LoginAccountList load(int mode, const QString& region);
    // Writes a list back under its mode and region and the region as the last one used.
    void save(int mode, const QString& region, const LoginAccountList& list);

    // Records a successful login in list (moved or added at the head, trimmed to five) and saves
    // it. The password is remembered when remember is on and forgotten otherwise.
    void record(int mode, const QString& region, LoginAccountList& list, const QString& account,
                const QString& password, bool remember);
    // Removes an account from a list (and forgets its password); false when it was not there.
    bool remove(int mode, const QString& region, LoginAccountList& list, const QString& account);
    static int indexOf(const LoginAccountList& list, const QString& account);

    // The remembered password of an account ("" when none, or not read from the keyring yet).
    QString password(int mode, const QString& region, const QString& account) const;

    // Reads the remembered passwords of a list's accounts from the keyring without waiting for
    // it; done runs (on the main thread, unless context is gone) once they are known, before this
    // returns when the keyring answers at once or nothing had to be read. Then refreshFlags()
    // marks which accounts have one, and password() answers them.
    void fetchPasswords(int mode, const QString& region, const LoginAccountList& list, QObject* context,
                        std::function<void()> done);
    void refreshFlags(int mode, const QString& region, LoginAccountList& list) const;

    // Key of an account's secret in the secret store.
    static QString secretKey(int mode, const QString& region, const QString& account);

private:
    LoginAccountList entriesOf(const QVariant& value, int mode, const QString& region, bool* migrated);
    void trim(int mode, const QString& region, LoginAccountList& list);

    QVUserDefaults& m_defaults;
    SecretStore& m_secrets;
};

} // namespace qv
