#include "data/login/QVLoginAccountStore.h"

#include "data/login/QVLoginForm.h"

#include "core/base/QVLogging.h"
#include "core/base/QVUserDefaults.h"
#include "core/common/CommonTools.h"
#include "core/env/SecretStore.h"

#include <QVariantList>

namespace qv {

LoginAccountStore::LoginAccountStore(QVUserDefaults& defaults, SecretStore& secrets)
    : m_defaults(defaults), m_secrets(secrets)
{
}

QString LoginAccountStore::secretKey(int mode, const QString& region, const QString& account)
{
    if (mode == kLoginPhoneMode)
        return QStringLiteral("phone/%1/%2").arg(region.isEmpty() ? kDefaultRegion : region, account);
    return QStringLiteral("account/%1").arg(account);
}

QString LoginAccountStore::storedRegionCode() const
{
    const QVariantMap stored = m_defaults.dictionaryForKey(kListKey);
    const QVariant region = stored.value(kRegionKey);
    if (region.typeId() == QMetaType::QString && !region.toString().isEmpty())
        return region.toString();
    return kDefaultRegion;
}

LoginAccountList LoginAccountStore::entriesOf(const QVariant& value, int mode, const QString& region, bool* migrated)
{
    LoginAccountList out;
    if (value.typeId() != QMetaType::QVariantList)
        return out;
    for (const QVariant& v : value.toList()) {
        const QVariantMap e = v.toMap();
        const QString account = e.value(QStringLiteral("account")).toString();
        if (account.isEmpty() || indexOf(out, account) >= 0)
            continue;
        LoginAccountEntry entry{account, false};
        const QString key = secretKey(mode, region, account);
        const QString legacy = e.value(QStringLiteral("password")).toString();
        if (!legacy.isEmpty()) {
            // An encrypted password written by an older version: into the keyring, out of the file.
            const QString plain = CommonTools::AES256ParmDecryptWithString(legacy);
            if (!plain.isEmpty())
                m_secrets.remember(SecretStore::kLoginPasswordService, key, plain);
            *migrated = true;
        }
        entry.hasPassword = !m_secrets.secret(SecretStore::kLoginPasswordService, key).isEmpty();
        out << entry;
    }
    return out;
}

LoginAccountList LoginAccountStore::load(int mode, const QString& region)
{
    const QString code = region.isEmpty() ? kDefaultRegion : region;
    bool migrated = false;
    LoginAccountList list;
    QStringList oldKeys{kOldPhoneKey, kOldHkKey};
    const QVariant stored = m_defaults.objectForKey(kListKey);
    const QVariantMap storedMap = stored.toMap();
    const bool hasStored = stored.typeId() == QMetaType::QVariantMap && !storedMap.isEmpty();
    if (hasStored && mode != kLoginPhoneMode)
        oldKeys << kOldEmailKey;
    for (const QString& key : oldKeys) {
        const QVariant old = m_defaults.objectForKey(key);
        if (old.typeId() == QMetaType::QVariantList && !old.toList().isEmpty()) {
            for (const LoginAccountEntry& e : entriesOf(old, mode, code, &migrated))
                if (indexOf(list, e.account) < 0)
                    list << e;
            m_defaults.removeObjectForKey(key);
            migrated = true;
        }
    }
    if (hasStored) {
        const QVariant current = mode == kLoginPhoneMode ? storedMap.value(kPhoneKey).toMap().value(code)
                                                         : storedMap.value(kEmailKey);
        for (const LoginAccountEntry& e : entriesOf(current, mode, code, &migrated))
            if (indexOf(list, e.account) < 0)
                list << e;
    }
    if (list.size() > kMaxEntries) {
        trim(mode, code, list);
        migrated = true;
    }
    if (migrated)
        save(mode, code, list);
    return list;
}

void LoginAccountStore::save(int mode, const QString& region, const LoginAccountList& list)
{
    const QString code = region.isEmpty() ? kDefaultRegion : region;
    QVariantMap stored = m_defaults.dictionaryForKey(kListKey);
    stored.insert(kRegionKey, code);
    QVariantList entries;
    for (const LoginAccountEntry& e : list)
        entries << QVariantMap{{QStringLiteral("account"), e.account}, {QStringLiteral("password"), QString()}};
    if (mode == kLoginPhoneMode) {
        QVariantMap phone = stored.value(kPhoneKey).toMap();
        phone.insert(code, entries);
        stored.insert(kPhoneKey, phone);
    } else {
        stored.insert(kEmailKey, entries);
    }
    m_defaults.setObjectForKey(stored, kListKey);
    m_defaults.synchronize();
}

void LoginAccountStore::trim(int mode, const QString& region, LoginAccountList& list)
{
    while (list.size() > kMaxEntries) {
        m_secrets.forget(SecretStore::kLoginPasswordService, secretKey(mode, region, list.last().account));
        list.removeLast();
    }
}

void LoginAccountStore::record(int mode, const QString& region, LoginAccountList& list, const QString& account,
                               const QString& password, bool remember)
{
    const QString code = region.isEmpty() ? kDefaultRegion : region;
    const int at = indexOf(list, account);
    if (at >= 0)
        list.removeAt(at);
    if (account.isEmpty())
        return;
    const QString key = secretKey(mode, code, account);
    bool kept = false;
    if (remember && !password.isEmpty()) {
        m_secrets.remember(SecretStore::kLoginPasswordService, key, password);
        kept = true;
    } else {
        m_secrets.forget(SecretStore::kLoginPasswordService, key);
    }
    list.prepend(LoginAccountEntry{account, kept});
    trim(mode, code, list);
    save(mode, code, list);
}

bool LoginAccountStore::remove(int mode, const QString& region, LoginAccountList& list, const QString& account)
{
    const int at = indexOf(list, account);
    if (at < 0)
        return false;
    list.removeAt(at);
    m_secrets.forget(SecretStore::kLoginPasswordService, secretKey(mode, region, account));
    return true;
}

int LoginAccountStore::indexOf(const LoginAccountList& list, const QString& account)
{
    if (account.isEmpty())
        return -1;
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).account == account)
            return i;
    return -1;
}

QString LoginAccountStore::password(int mode, const QString& region, const QString& account) const
{
    if (account.isEmpty())
        return QStringLiteral("");
    const QString s = m_secrets.secret(SecretStore::kLoginPasswordService, secretKey(mode, region, account));
    return s.isNull() ? QStringLiteral("") : s;
}

} // namespace qv

namespace qv {

void LoginAccountStore::fetchPasswords(int mode, const QString& region, const LoginAccountList& list,
                                       QObject* context, std::function<void()> done)
{
    QStringList keys;
    for (const LoginAccountEntry& e : list)
        keys << secretKey(mode, region, e.account);
    m_secrets.fetch(SecretStore::kLoginPasswordService, keys, context, std::move(done));
}

void LoginAccountStore::refreshFlags(int mode, const QString& region, LoginAccountList& list) const
{
    for (LoginAccountEntry& e : list)
        e.hasPassword = !m_secrets.secret(SecretStore::kLoginPasswordService, secretKey(mode, region, e.account)).isEmpty();
}

} // namespace qv
