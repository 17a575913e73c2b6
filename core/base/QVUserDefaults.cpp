/*
 * Keeps settings in an INI file behind one shared object, with registered fallback values held in
 * memory. The file is checked before QSettings parses it, so a damaged one is moved aside or
 * bypassed. The typed getters all go through objectForKey(), which looks in the file first and
 * then among the registered values, while setters and removal touch only the stored settings. Keys
 * pass through encodeKey() on the way to QSettings, but registered values stay under the raw key.
 */
#include "core/base/QVUserDefaults.h"

#include "core/base/QVLogging.h"
#include "core/base/QVSingleton.h"
#include "core/base/SettingsFileCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
// An empty path means no override. The reference lets setStorageFileForTesting() write the same
// string that defaultStorageFile() reads.
QString& storageOverride()
{
    static QString path;
    return path;
}

QString defaultStorageFile()
{
    if (!storageOverride().isEmpty())
        return storageOverride();
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.config/terminal");
    return dir + QStringLiteral("/UserDefaults.ini");
}

// Opens the settings file after a look at it: a damaged file (a stored value whose binary stream
// does not hold together would make the settings library allocate by a damaged count) is moved
// aside and the terminal starts with default settings; nothing else is touched. When it cannot
// be moved, the terminal keeps its settings in a file of the temporary folder for this run and
// leaves the damaged one where it is.
std::unique_ptr<QSettings> openCheckedDefaults(const QString& path)
{
    // Has to come before any QSettings object is built on this path, since building one parses the
    // file. A file that does not exist passes the check, so a first run takes the normal route.
    const qv::SettingsFileVerdict verdict = qv::checkSettingsFile(path);
    if (verdict.sound)
        return std::make_unique<QSettings>(path, QSettings::IniFormat);
    const QString aside = qv::moveDamagedSettingsFileAside(path);
    if (!aside.isEmpty()) {
        qCWarning(lcCore).noquote() << "user defaults file" << path << "is damaged (" + verdict.problem
                                    << "); moved aside to" << aside << "and starting with default settings";
        // The path is vacant after the move, so the settings start empty and the next write
        // creates a new file there.
        return std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    // The process id keeps terminals running at the same time from sharing one temporary file.
    const QString stand = QDir::temp().filePath(
        QStringLiteral("UserDefaults-%1.ini").arg(QCoreApplication::applicationPid()));
    // Process ids are reused, so a file left by an earlier run could otherwise be loaded as this
    // run's settings.
    QFile::remove(stand);
    qCCritical(lcCore).noquote() << "user defaults file" << path << "is damaged (" + verdict.problem
                                 << ") and could not be moved aside; starting with default settings kept in"
                                 << stand << "for this run";
    return std::make_unique<QSettings>(stand, QSettings::IniFormat);
}
} // namespace

QVUserDefaults& QVUserDefaults::standardUserDefaults()
{
    return qv::Singleton<QVUserDefaults>::instance();
}

void QVUserDefaults::setStorageFileForTesting(const QString& path)
{
    // The override is set before the reset, so an instance built afterwards opens the new file.
    storageOverride() = path;
    qv::Singleton<QVUserDefaults>::resetForTesting();
}

void QVUserDefaults::resetForTesting()
{
    qv::Singleton<QVUserDefaults>::resetForTesting();
}

QVUserDefaults::QVUserDefaults() : QVUserDefaults(defaultStorageFile()) {}

QVUserDefaults::QVUserDefaults(const QString& path)
    : m_settings(openCheckedDefaults(path))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A read error is only logged; construction still completes.
    if (m_settings->status() != QSettings::NoError)
        qCWarning(lcCore) << "user defaults could not be read from" << path << "; starting empty";
}

QString QVUserDefaults::storageFile() const
{
    // Asks QSettings instead of keeping the constructor's path, because the temporary file may be
    // the one in use.
    return m_settings->fileName();
}

// QSettings treats "/" and "\" as group separators; percent-encode them (and "%") so that
// every key string round-trips as it was given.
QString QVUserDefaults::encodeKey(const QString& key)
{
    // Encoding "%" as well keeps keys distinct: "a/b" becomes "a%2Fb", while a key spelled "a%2Fb"
    // becomes "a%252Fb".
    QString out;
    out.reserve(key.size());
    for (const QChar c : key) {
        if (c == u'%')
            out += QStringLiteral("%25");
        else if (c == u'/')
            out += QStringLiteral("%2F");
        else if (c == u'\\')
            out += QStringLiteral("%5C");
        else
            out += c;
    }
    return out;
}

QVariant QVUserDefaults::objectForKey(const QString& key) const
{
    const QVariant stored = m_settings->value(encodeKey(key));
    // A key found in neither place yields an invalid QVariant, which the typed getters turn into
    // an empty string, 0, false or an empty map.
    if (!stored.isValid())
        return m_registered.value(key);
    return stored;
}

void QVUserDefaults::setObjectForKey(const QVariant& value, const QString& key)
{
    // Storing an invalid value removes the entry, after which a registered value for the key shows
    // through again.
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    m_settings->setValue(encodeKey(key), value);
}

void QVUserDefaults::removeObjectForKey(const QString& key)
{
    m_settings->remove(encodeKey(key));
}

// Looks at stored values only: a key that is merely registered gives false although objectForKey()
// answers it.
bool QVUserDefaults::containsKey(const QString& key) const
{
    return m_settings->contains(encodeKey(key));
}

QString QVUserDefaults::stringForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    return v.canConvert<QString>() ? v.toString() : QString();
}

int QVUserDefaults::integerForKey(const QString& key) const
{
    return objectForKey(key).toInt();
}

bool QVUserDefaults::boolForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    // An INI file hands booleans back as text. QVariant's own conversion would take "no" for true;
    // here "true", "yes" and nonzero integers such as "2" are true, and other text is false.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == u"true" || s == u"yes" || s.toInt() != 0;
    }
    return v.toBool();
}

double QVUserDefaults::doubleForKey(const QString& key) const
{
    return objectForKey(key).toDouble();
}

QVariantMap QVUserDefaults::dictionaryForKey(const QString& key) const
{
    return objectForKey(key).toMap();
}

QVariantMap QVUserDefaults::accountDictionary(const QString& account) const
{
    if (account.isEmpty())
        return {};
    return dictionaryForKey(account);
}

// Replaces the whole dictionary, so changing one entry means reading it with accountDictionary(),
// editing the copy and storing it back. Accounts share the key space of the global settings, and
// an empty account is ignored.
void QVUserDefaults::setAccountDictionary(const QVariantMap& dictionary, const QString& account)
{
    if (account.isEmpty())
        return;
    setObjectForKey(dictionary, account);
}

void QVUserDefaults::registerDefaults(const QVariantMap& defaults)
{
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        m_registered.insert(it.key(), it.value());
}

void QVUserDefaults::synchronize()
{
    // Writes pending changes and also takes in changes that other processes made to the file.
    m_settings->sync();
}
