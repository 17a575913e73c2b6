#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

// The user defaults: global keys and per-account dictionaries kept in one settings file in the
// user's configuration folder. Keys are kept exactly as given (blanks included).
class QVUserDefaults {
public:
    static QVUserDefaults& standardUserDefaults();
    // Points the defaults at another file (tests use a temporary folder) and drops cached values.
    static void setStorageFileForTesting(const QString& path);
    static void resetForTesting();

    QVUserDefaults();
    explicit QVUserDefaults(const QString& path);

    QString storageFile() const;

    QVariant objectForKey(const QString& key) const;
    void setObjectForKey(const QVariant& value, const QString& key);
    void removeObjectForKey(const QString& key);
    bool containsKey(const QString& key) const;

    QString stringForKey(const QString& key) const;
    int integerForKey(const QString& key) const;
    bool boolForKey(const QString& key) const;
    double doubleForKey(const QString& key) const;
    QVariantMap dictionaryForKey(const QString& key) const;

    void setString(const QString& value, const QString& key) { setObjectForKey(value, key); }
    void setInteger(int value, const QString& key) { setObjectForKey(value, key); }
    void setBool(bool value, const QString& key) { setObjectForKey(value, key); }
    void setDouble(double value, const QString& key) { setObjectForKey(value, key); }

    // A per-account dictionary stored under the account's key (the customer number).
    QVariantMap accountDictionary(const QString& account) const;
    void setAccountDictionary(const QVariantMap& dictionary, const QString& account);

    void synchronize();

    // Registration-domain values: objectForKey answers them for keys that hold no stored value.
    // They live in memory only and are never written to the file; later calls add or replace keys.
    void registerDefaults(const QVariantMap& defaults);

private:
    static QString encodeKey(const QString& key);
    std::unique_ptr<QSettings> m_settings;
    QVariantMap m_registered;
};
