/*
 * Keeps the client's configuration: one shared object is filled from an archive on disk, then
 * changed by JSON that arrives as key and value pairs. setValueForKey() unpacks groups and handles
 * the keys that need parsing, and passes the rest to applyNamedMember(), whose table of setters
 * converts loosely typed values. A few members go back to disk through saveDataBase(), while the
 * reference lists keep their copies in the user defaults. m_lock covers the environment settings,
 * the stock definition version and the tick-size table. languageString() answers from
 * m_localizedType, which judgmentLanguageType() has to set first.
 */
#include "core/config/QVClientConfig.h"

#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/theme/QVColorConfiger.h"
#include "core/env/QVDebuger.h"
#include "core/base/QVLogging.h"
#include "core/base/QVSingleton.h"
#include "core/base/QVUserDefaults.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLocale>
#include <QSaveFile>

#include <atomic>
#include <mutex>

namespace {

// Held while the instance is created or taken down. Once the instance is published,
// shareClientConfig() reads g_instancePtr and does not take this mutex.
std::mutex g_instanceMutex;
std::unique_ptr<QVClientConfig> g_instance;
// Points at the object g_instance owns, or is null. It is set only after the object is fully
// loaded, so exists() stays false during construction.
std::atomic<QVClientConfig*> g_instancePtr{nullptr};

// The archive: a tag, a format version and the archived values by key.
constexpr quint32 kArchiveMagic = 0x51564143; // "QVAC"
// loadDataBase() accepts versions from 1 up to this value. After an increase, a program built with
// the lower number rejects the new archive and starts empty.
constexpr quint32 kArchiveVersion = 1;

// Unpacks JSON that was sent as a text inside JSON. The text "[1,2]" gives an array, but a value
// that is already an array or object gives nothing, because only texts are parsed. Callers still
// have to check which of the two kinds they received.
std::optional<QJsonValue> parseJsonText(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(value.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (doc.isObject())
        return QJsonValue(doc.object());
    if (doc.isArray())
        return QJsonValue(doc.array());
    return std::nullopt;
}

// The integer value of a number or of a decimal text (its leading numeric part); nothing for
// anything else or a text without a number.
std::optional<qint64> integerOf(const QJsonValue& v)
{
    if (v.isDouble())
        return qv::integerPartOf(v.toDouble()); // nothing for a number no integer can hold
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    if (v.isString()) {
        // Takes an optional sign and the digits after it, and ignores the rest: " -12.7s" gives
        // -12. A text such as "abc" or "-" has no digits and gives nothing.
        const QString t = v.toString().trimmed();
        int i = 0;
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
            ++i;
        const int digitsStart = i;
        while (i < t.size() && t[i].isDigit())
            ++i;
        if (i == digitsStart)
            return std::nullopt;
        bool ok = false;
        const qint64 n = t.left(i).toLongLong(&ok);
        // The conversion fails when the digits do not fit 64 bits, so an oversized number counts
        // as no value and is not cut down to fit.
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    return std::nullopt;
}

// Reads the loose forms of a flag. Null, missing, array and object values give nothing, which lets
// applyNamedMember() leave the member as it was, while an unrecognised text is a definite false.
std::optional<bool> boolOf(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString()) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return false;
        // Only the first letter counts, so "Yes", "y" and "true" are all true. Otherwise a leading
        // integer decides: "2" is true, "0" is false, and "on" has no number and is false.
        const QChar c = t[0];
        if (c == u'Y' || c == u'y' || c == u'T' || c == u't')
            return true;
        if (const auto n = integerOf(v))
            return *n != 0;
        return false;
    }
    return std::nullopt;
}

// The text of a text member: a text as it stands, a number as its decimal text.
std::optional<QString> textOf(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // A whole number is printed through the integer path so that large values do not turn into
        // exponent form: 12000000000000000 stays as its digits, where the 'g' format with 15
        // digits would write 1.2e+16. A value like 0.25 takes the path below.
        const auto whole = qv::integerPartOf(d);
        if (whole && d == double(*whole))
            return QString::number(*whole);
        return QString::number(d, 'g', 15);
    }
    return std::nullopt;
}

using Setter = std::function<void(QVClientConfig&, const QJsonValue&)>;

} // namespace

// ---------------------------------------------------------------------------------------------
// Instance

QVClientConfig::QVClientConfig() : m_priceStallTable(std::make_shared<qv::PriceStallTable>()) {}

// Defined here because the included headers complete QVColorConfiger and QVDebuger, which the
// unique_ptr members must be able to delete.
QVClientConfig::~QVClientConfig() = default;

// The acquire load pairs with the release store below, so a thread that sees the pointer also sees
// everything written while the object was built.
QVClientConfig& QVClientConfig::shareClientConfig()
{
    if (QVClientConfig* p = g_instancePtr.load(std::memory_order_acquire))
        return *p;
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    // Checked again under the mutex, since another thread may have finished the instance while
    // this one waited.
    if (!g_instance) {
        // Code run from here until the pointer is stored must not call shareClientConfig() on the
        // same thread: the pointer is still null and std::mutex cannot be locked twice by its
        // holder. The local owner also frees the half-built object if a step throws.
        std::unique_ptr<QVClientConfig> config(new QVClientConfig());
        config->loadDataBase(getDBPath());
        config->createHeldObjects();
        g_instance = std::move(config);
        g_instancePtr.store(g_instance.get(), std::memory_order_release);
        // The flag outlives the instance. After resetForTesting() a new instance is created by the
        // same path, and without the flag each one would register another reset callback.
        static std::once_flag registered;
        std::call_once(registered, [] { qv::SingletonRegistry::add([] { QVClientConfig::resetForTesting(); }); });
    }
    return *g_instance;
}

bool QVClientConfig::exists()
{
    return g_instancePtr.load(std::memory_order_acquire) != nullptr;
}

// References handed out by shareClientConfig() dangle after this call, so no other user of the
// instance may still be running. The next shareClientConfig() builds a new object and reads the
// archive again.
void QVClientConfig::resetForTesting()
{
    // Declared outside the inner block so that the old object is destroyed after the mutex is
    // released. Its destructor therefore does not run under g_instanceMutex.
    std::unique_ptr<QVClientConfig> old;
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        g_instancePtr.store(nullptr, std::memory_order_release);
        old = std::move(g_instance);
    }
}

void QVClientConfig::createHeldObjects()
{
    // None of the members set here are in the archive, so running after loadDataBase() overwrites
    // nothing that was restored.
    m_urls = H5UrlsConfiger();
    m_colorConfiger = std::make_unique<QVColorConfiger>();
    m_tradeBrokers = QVTradeBrokers();
    m_dateFormat.clear();
    // The environment settings are made on their first use (debuger()), fresh for every process.
}

QVDebuger& QVClientConfig::debuger()
{
    {
        QMutexLocker lock(&m_lock);
        if (m_debuger)
            return *m_debuger;
    }
    // Made outside the lock: the settings it reads may reach back into this store.
    auto made = std::make_unique<QVDebuger>();
    // Two threads can both get here with an object of their own. The first one stored wins and
    // both return it. The loser's object is declared before the lock, so it is destroyed after the
    // lock is released.
    QMutexLocker lock(&m_lock);
    if (!m_debuger)
        m_debuger = std::move(made);
    return *m_debuger;
}

void QVClientConfig::setDebugerForTesting(std::unique_ptr<QVDebuger> debuger)
{
    // Replaces or, with a null pointer, removes the current settings. References returned earlier
    // by debuger() are invalid afterwards, and after a removal the next debuger() call makes a
    // fresh object.
    QMutexLocker lock(&m_lock);
    m_debuger = std::move(debuger);
}

bool QVClientConfig::hasDebuger() const
{
    // Only looks, whereas debuger() would create the settings as a side effect of asking.
    QMutexLocker lock(&m_lock);
    return m_debuger != nullptr;
}

QVTipsConfiger& QVClientConfig::tipsConfiger()
{
    if (!m_tipsConfiger)
        m_tipsConfiger = std::make_unique<QVTipsConfiger>();
    return *m_tipsConfiger;
}

// ---------------------------------------------------------------------------------------------
// Archive

QString QVClientConfig::getDBPath()
{
    return QDir(CommonTools::applicationSupportPath()).filePath(kArchiveFileName);
}

// Writes the archive in the layout loadDataBase() reads: tag, version, then one map. A member
// added here needs a matching line there under the same key, otherwise it is stored but not
// restored. Returns false when nothing new was put in place.
bool QVClientConfig::saveDataBase() const
{
    QVariantMap values;
    values.insert(QStringLiteral("refreshRate"), m_refreshRate);
    values.insert(QStringLiteral("shouldForceToUpdate"), m_shouldForceToUpdate);
    // A null text is left out of the map. loadDataBase() turns a missing key back into a null
    // text, so "not set" survives a save and a load.
    const auto putText = [&values](const char* key, const QString& v) {
        if (!v.isNull())
            values.insert(QString::fromLatin1(key), v);
    };
    putText("customerServicePhone", m_customerServicePhone);
    putText("appId", m_appId);
    putText("stockDefinitionNewUrl", m_stockDefinitionNewUrl);
    putText("stockDefinitionV3Url", m_stockDefinitionV3Url);
    putText("priceStall", m_priceStall);
    // Goes through the getter because this member is guarded by m_lock.
    putText("stockDefinitionVersion", stockDefinitionVersion());

    const QString path = getDBPath();
    // QSaveFile does not create folders, so on a first run the open would fail without this.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The data goes to a temporary file that replaces the archive only in commit(). Any earlier
    // return leaves the previous archive as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcCore) << "the configuration archive cannot be written:" << file.errorString();
        return false;
    }
    QDataStream out(&file);
    // Pins the encoding of the map. The reader sets the same value, so archives stay readable when
    // the program is built with a later Qt.
    out.setVersion(QDataStream::Qt_6_0);
    out << kArchiveMagic << kArchiveVersion << values;
    // The stream is checked first, and a failed one short-circuits the test, so commit() does not
    // run on incomplete data.
    if (out.status() != QDataStream::Ok || !file.commit()) {
        qCWarning(lcCore) << "the configuration archive cannot be written:" << file.errorString();
        return false;
    }
    return true;
}

// Restores what saveDataBase() wrote. A missing file is the normal first start and returns false
// without a warning. Members are assigned only after the whole map has been read, so a false
// result leaves them all untouched.
bool QVClientConfig::loadDataBase(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCore) << "the configuration archive cannot be read:" << file.errorString();
        return false;
    }
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, version = 0;
    in >> magic >> version;
    // The status comes first because a file shorter than the two numbers leaves them unreliable.
    // Version 0 is refused, as is any version above the one this program writes.
    if (in.status() != QDataStream::Ok || magic != kArchiveMagic || version == 0 || version > kArchiveVersion) {
        qCWarning(lcCore) << "the configuration archive is not in a known format; starting empty";
        return false;
    }
    QVariantMap values;
    in >> values;
    if (in.status() != QDataStream::Ok) {
        qCWarning(lcCore) << "the configuration archive is damaged; starting empty";
        return false;
    }
    // A missing key or a value of another type gives a null text, so an archive that lacks some
    // keys still loads.
    const auto text = [&values](const char* key) {
        const QVariant v = values.value(QString::fromLatin1(key));
        return v.typeId() == QMetaType::QString ? v.toString() : QString();
    };
    m_refreshRate = values.value(QStringLiteral("refreshRate")).toLongLong();
    m_shouldForceToUpdate = values.value(QStringLiteral("shouldForceToUpdate")).toBool();
    m_customerServicePhone = text("customerServicePhone");
    m_appId = text("appId");
    m_stockDefinitionNewUrl = text("stockDefinitionNewUrl");
    m_stockDefinitionV3Url = text("stockDefinitionV3Url");
    m_priceStall = text("priceStall");
    setStockDefinitionVersion(text("stockDefinitionVersion"));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Applying the configuration

void QVClientConfig::setValuesForKeysWithDictionary(const QJsonObject& config)
{
    for (auto it = config.begin(); it != config.end(); ++it)
        setValueForKey(it.value(), it.key());
}

QString QVClientConfig::getUnemptyString(const QJsonValue& value)
{
    if (value.isString() && !value.toString().isEmpty())
        return value.toString();
    return QString(QLatin1String(""));
}

// Splits a text of entries "host:port|name" separated by semicolons. For "a:80|X;b|Y;c:70000|Z"
// the result holds only a, 80, X: the second entry has no colon and is passed over silently, the
// third has a port above 65535 and is logged. When no entry is usable the result is nothing, not
// an empty list.
std::optional<QVClientConfig::AddressList> QVClientConfig::parseAddressList(const QJsonValue& value)
{
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    AddressList list;
    const QStringList entries = value.toString().split(u';');
    for (const QString& entry : entries) {
        // The first colon and the first bar count, so a name may itself contain either sign after
        // the bar.
        const qsizetype colon = entry.indexOf(u':');
        const qsizetype bar = entry.indexOf(u'|');
        if (colon < 0 || bar < 0)
            continue;
        if (bar < colon) {
            qCWarning(lcCore) << "server address entry without a port before its name is skipped:" << entry;
            continue;
        }
        // The port is the whole number between the colon and the bar.
        const QString port = entry.mid(colon + 1, bar - colon - 1).trimmed();
        bool ok = false;
        const int portNumber = port.toInt(&ok);
        // toInt() accepts a leading plus, but the port is passed on as text, so "+80" is refused
        // to keep the stored text to plain digits.
        if (!ok || portNumber <= 0 || portNumber > 65535 || port.startsWith(u'+')) {
            qCWarning(lcCore) << "server address entry with an unusable port is skipped:" << entry;
            continue;
        }
        list.append(QVariantMap{{QStringLiteral("IP"), entry.left(colon)},
                                {QStringLiteral("Port"), port},
                                {QStringLiteral("Name"), entry.mid(bar + 1)}});
    }
    if (list.isEmpty())
        return std::nullopt;
    return list;
}

void QVClientConfig::setValueForKey(const QJsonValue& value, const QString& key)
{
    // These two keys are groups. Their entries go through this same method, so each can be any key
    // handled below. When a key also stands at the top level it is applied twice, and the one
    // visited later stays.
    if (key == u"commons" || key == u"switches") {
        if (!value.isObject())
            return;
        const QJsonObject inner = value.toObject();
        for (auto it = inner.begin(); it != inner.end(); ++it)
            setValueForKey(it.value(), it.key());
        return;
    }
    if (key == u"depthOrderBookerConfig") {
        const auto parsed = parseJsonText(value);
        if (parsed && parsed->isArray())
            m_depthOrderBookerConfig = parsed->toArray();
        else
            qCWarning(lcCore) << "depthOrderBookerConfig is not a JSON list; the previous one stays";
        return;
    }
    // Matches the mark anywhere in the key and is tested before the exact names below, so a key
    // that contains it goes to the tips and reaches none of them.
    if (key.contains(QVTipsConfiger::kTipsKeyMark)) {
        tipsConfiger().setValueForKey(value, key);
        return;
    }
    if (key == u"customerServicePhone") {
        m_customerServicePhone = getUnemptyString(value);
        return;
    }
    if (key == u"urls") {
        if (!value.isObject())
            return;
        const QJsonObject urls = value.toObject();
        for (auto it = urls.begin(); it != urls.end(); ++it)
            m_urls.setValueForKey(it.value(), it.key());
        return;
    }
    if (key == u"conditionalOrderLimitTime") {
        const auto parsed = parseJsonText(value);
        // Unlike depthOrderBookerConfig, a value that does not parse to an object clears the
        // earlier setting instead of keeping it.
        m_condOrderLimitTimeDict = parsed && parsed->isObject() ? std::optional<QJsonObject>(parsed->toObject())
                                                                : std::nullopt;
        return;
    }
    if (key == u"qvSocketInterfaceAddress") {
        // A value without one usable entry resets the list to nothing; the earlier addresses are
        // not kept. The next key works the same way.
        m_ptServerIPList = parseAddressList(value);
        return;
    }
    if (key == u"hqSocketInterfaceAddress") {
        m_hqServerIPList = parseAddressList(value);
        return;
    }
    if (key == u"HQ_PC_NEW_ENDPOINT_CONFIG") {
        if (!value.isString())
            return;
        const auto parsed = parseJsonText(value);
        // A text that is not a JSON object is read as an empty one, so all three settings fall
        // back to false, false and 0. The same happens to a single setting whose field is missing.
        // A value that is not a text changes nothing.
        const QJsonObject o = parsed && parsed->isObject() ? parsed->toObject() : QJsonObject();
        m_hqServerAutoSwitchedApiIsOpen = boolOf(o.value(u"isOpen")).value_or(false);
        m_hqServerAutoSwitchedApiPollingEnabled = boolOf(o.value(u"pollingEnabled")).value_or(false);
        // Milliseconds become whole seconds by integer division, so 2500 is stored as 2.
        m_hqServerAutoSwitchedApiPollingInterval = integerOf(o.value(u"pollingIntervalMs")).value_or(0) / 1000;
        return;
    }
    // Only the text form is handled here. A value that is already JSON fails this test, matches no
    // later key and is stored unchanged by the setter in applyNamedMember().
    if (key == u"TimeConfiguration" && value.isString()) {
        const auto parsed = parseJsonText(value);
        m_TimeConfiguration = parsed && parsed->isObject() ? QJsonValue(parsed->toObject())
                                                           : QJsonValue(QJsonValue::Undefined);
        return;
    }
    if (key == u"WEBVIEW_COOKIE_DOMAINS") {
        if (!value.isString())
            return;
        QStringList domains;
        for (const QString& item : value.toString().split(u',')) {
            const QString d = item.trimmed();
            if (d.isEmpty())
                continue; // no cookie can be set on an empty domain
            // Gives every domain a leading dot without doubling one that is there: "one, .two,"
            // becomes ".one" and ".two". The new list replaces the old one as a whole.
            domains.append(d.startsWith(u'.') ? d : QStringLiteral(".") + d);
        }
        m_WEBVIEW_COOKIE_DOMAINS = domains;
        return;
    }
    if (key == u"futureTradeSuspend") {
        if (!value.isString())
            return;
        const auto parsed = parseJsonText(value);
        m_futureTradeSuspendDict = parsed && parsed->isObject() ? std::optional<QJsonObject>(parsed->toObject())
                                                                : std::nullopt;
        return;
    }
    applyNamedMember(value, key);
}

// Stores a value under its key with the conversion that fits the member. A value that cannot be
// converted leaves the member unchanged, and an unknown key is ignored. updateApps() depends on
// the first rule, since its absent fields arrive here as undefined values.
void QVClientConfig::applyNamedMember(const QJsonValue& value, const QString& key)
{
    // Built once, on the first call. The setters hold pointers to members and receive the object
    // as an argument, so the table stays valid when resetForTesting() replaces the instance.
    static const QHash<QString, Setter> setters = [] {
        QHash<QString, Setter> s;
        const auto text = [&s](const char* key, QString QVClientConfig::*member) {
            s.insert(QString::fromLatin1(key), [member](QVClientConfig& c, const QJsonValue& v) {
                if (const auto t = textOf(v))
                    c.*member = *t;
            });
        };
        const auto integer = [&s](const char* key, qint64 QVClientConfig::*member) {
            s.insert(QString::fromLatin1(key), [member](QVClientConfig& c, const QJsonValue& v) {
                if (const auto n = integerOf(v))
                    c.*member = *n;
            });
        };
        const auto boolean = [&s](const char* key, bool QVClientConfig::*member) {
            s.insert(QString::fromLatin1(key), [member](QVClientConfig& c, const QJsonValue& v) {
                if (const auto b = boolOf(v))
                    c.*member = *b;
            });
        };
        text("hkCustomerServicePhone", &QVClientConfig::m_hkCustomerServicePhone);
        integer("pcAshareHqSwitch", &QVClientConfig::m_pcAshareHqSwitch);
        integer("pcStockPickerSwitch", &QVClientConfig::m_pcStockPickerSwitch);
        integer("pcHkFuturesHqSwitch", &QVClientConfig::m_pcHkFuturesHqSwitch);
        integer("pcUsOptionHqSwitch", &QVClientConfig::m_pcUsOptionHqSwitch);
        integer("overnightTradeSwitch", &QVClientConfig::m_overnightTradeSwitch);
        integer("pcHqChipDistributedSwitch", &QVClientConfig::m_pcHqChipDistributedSwitch);
        integer("HQ_US_24H", &QVClientConfig::m_HQ_US_24H);
        // Uses the setter instead of a plain member pointer because the version is written under
        // m_lock.
        s.insert(QStringLiteral("stockDefinitionVersion"), [](QVClientConfig& c, const QJsonValue& v) {
            if (const auto t = textOf(v))
                c.setStockDefinitionVersion(*t);
        });
        text("stockDefinitionNewUrl", &QVClientConfig::m_stockDefinitionNewUrl);
        text("stockDefinitionV3Url", &QVClientConfig::m_stockDefinitionV3Url);
        text("keyboardGeniusWeight", &QVClientConfig::m_keyboardGeniusWeight);
        text("holdingsRefreshInterval", &QVClientConfig::m_holdingsRefreshInterval);
        text("HOLDINGS_REFRESH_INTERVAL_FUTURES", &QVClientConfig::m_HOLDINGS_REFRESH_INTERVAL_FUTURES);
        // Stores the text only. The tick-size table is a separate member that changes through
        // setPriceStallDict().
        text("priceStall", &QVClientConfig::m_priceStall);
        s.insert(QStringLiteral("stockShowTime"), [](QVClientConfig& c, const QJsonValue& v) {
            if (v.isString())
                c.setStockShowTime(v.toString());
        });
        text("OptionExpiryReminderDays", &QVClientConfig::m_OptionExpiryReminderDays);
        text("DAYS_OF_DOOMSDAY_OPTION_WARNING", &QVClientConfig::m_DAYS_OF_DOOMSDAY_OPTION_WARNING);
        text("CBBC_RECALL_RATIO", &QVClientConfig::m_CBBC_RECALL_RATIO);
        integer("refreshRate", &QVClientConfig::m_refreshRate);
        text("orderConfirmationTimes", &QVClientConfig::m_orderConfirmationTimes);
        s.insert(QStringLiteral("TimeConfiguration"),
                 [](QVClientConfig& c, const QJsonValue& v) { c.m_TimeConfiguration = v; });
        text("hqPcMsgPushDelayTime", &QVClientConfig::m_hqPcMsgPushDelayTime);
        text("appId", &QVClientConfig::m_appId);
        text("updateContent", &QVClientConfig::m_updateContent);
        text("needUpdateVersion", &QVClientConfig::m_needUpdateVersion);
        boolean("shouldUpdate", &QVClientConfig::m_shouldUpdate);
        boolean("shouldForceToUpdate", &QVClientConfig::m_shouldForceToUpdate);
        boolean("ignoreShowable", &QVClientConfig::m_ignoreShowable);
        return s;
    }();
    const auto it = setters.constFind(key);
    if (it != setters.constEnd())
        (*it)(*this, value);
}

// Merges a patch: a field that is absent or of an unusable type keeps its present value, and an
// empty or non-object patch does nothing. The downloadUrl field is the one that ends up in
// m_appId.
void QVClientConfig::updateApps(const QJsonValue& patch)
{
    if (!patch.isObject() || patch.toObject().isEmpty())
        return;
    const QJsonObject p = patch.toObject();
    applyNamedMember(p.value(u"downloadUrl"), QStringLiteral("appId"));
    applyNamedMember(p.value(u"content"), QStringLiteral("updateContent"));
    applyNamedMember(p.value(u"update"), QStringLiteral("shouldUpdate"));
    applyNamedMember(p.value(u"enforce"), QStringLiteral("shouldForceToUpdate"));
    applyNamedMember(p.value(u"version"), QStringLiteral("needUpdateVersion"));
    applyNamedMember(p.value(u"ignoreShowable"), QStringLiteral("ignoreShowable"));
}

// Replaces where updateApps() merges. The members are cleared first, so a field missing from the
// patch ends up empty or false. A patch that is not an object reads as an empty one and therefore
// clears them all.
void QVClientConfig::applyCheckedPatch(const QJsonValue& patch)
{
    const QJsonObject p = patch.toObject();
    m_appId.clear();
    m_updateContent.clear();
    m_shouldUpdate = false;
    m_shouldForceToUpdate = false;
    m_updateTitle.clear();
    m_needUpdateVersion.clear();
    applyNamedMember(p.value(u"downloadUrl"), QStringLiteral("appId"));
    applyNamedMember(p.value(u"content"), QStringLiteral("updateContent"));
    applyNamedMember(p.value(u"update"), QStringLiteral("shouldUpdate"));
    applyNamedMember(p.value(u"enforce"), QStringLiteral("shouldForceToUpdate"));
    if (p.value(u"title").isString())
        m_updateTitle = p.value(u"title").toString();
    applyNamedMember(p.value(u"version"), QStringLiteral("needUpdateVersion"));
}

void QVClientConfig::setStockShowTime(const QString& text)
{
    // The raw text is kept even when the parsing below fails; only the start and end times are
    // protected from bad input.
    m_stockShowTime = text;
    const auto parsed = parseJsonText(QJsonValue(text));
    if (!parsed || !parsed->isObject()) {
        qCWarning(lcCore) << "stockShowTime is not a JSON object; the display window stays";
        return;
    }
    // Only the first entry of "hk" is used. {"hk":["09:00:00-16:30:00"]} gives a start of 09:00:00
    // and an end of 16:30:00. A missing or empty list returns without a warning and the window
    // stays.
    const QJsonArray hk = parsed->toObject().value(u"hk").toArray();
    if (hk.isEmpty() || !hk.first().isString())
        return;
    const QStringList parts = hk.first().toString().split(u'-');
    if (parts.size() != 2)
        return;
    m_dateFormat = QStringLiteral("HH:mm:ss");
    const QTime start = QTime::fromString(parts[0].trimmed(), m_dateFormat);
    const QTime end = QTime::fromString(parts[1].trimmed(), m_dateFormat);
    if (!start.isValid() || !end.isValid()) {
        qCWarning(lcCore) << "stockShowTime holds times that do not read as HH:mm:ss; the display window stays";
        return;
    }
    // Both times are assigned together after both proved valid, so the window never mixes a new
    // start with an old end.
    m_hkStartDate = start;
    m_hkEndDate = end;
}

QString QVClientConfig::holdingsRefreshInterval() const
{
    // The default is applied on reading, so the member itself stays empty until the configuration
    // supplies a value.
    return m_holdingsRefreshInterval.isEmpty() ? QStringLiteral("3") : m_holdingsRefreshInterval;
}

QString QVClientConfig::HOLDINGS_REFRESH_INTERVAL_FUTURES() const
{
    return m_HOLDINGS_REFRESH_INTERVAL_FUTURES.isEmpty() ? QStringLiteral("3") : m_HOLDINGS_REFRESH_INTERVAL_FUTURES;
}

QString QVClientConfig::stockDefinitionVersion() const
{
    // Returns a copy taken under the lock, which stays valid while another thread sets a new
    // version.
    QMutexLocker lock(&m_lock);
    return m_stockDefinitionVersion;
}

void QVClientConfig::setStockDefinitionVersion(const QString& v)
{
    QMutexLocker lock(&m_lock);
    m_stockDefinitionVersion = v;
}

// ---------------------------------------------------------------------------------------------
// Language

void QVClientConfig::judgmentLanguageType()
{
    // A snapshot: a language stored later does not show in languageString() until m_localizedType
    // is set again.
    m_localizedType = storedLanguageType();
}

qint64 QVClientConfig::storedLanguageType()
{
    // The one answer to "which language is the interface in": the language the user picked when
    // one is stored, else the system's preferred languages. The translation tables, the layouts
    // that size themselves per language and the settings page's ticked button all follow it.
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    // Presence of the key decides, not its value, so a stored 0 is a real pick and is not mistaken
    // for "nothing chosen".
    if (defaults.containsKey(kLocalizedLanKey))
        return defaults.objectForKey(kLocalizedLanKey).toLongLong();
    QStringList languages = defaults.objectForKey(kAppleLanguagesKey).toStringList();
    if (languages.isEmpty())
        languages = QLocale::system().uiLanguages();
    return typeForLanguageName(languages);
}

qint64 QVClientConfig::typeForLanguageName(const QStringList& languages)
{
    // The first identifier naming a Chinese script decides ("zh-Hans-CN", "zh-Hant-TW"); a list
    // naming neither gives simplified Chinese. English is the user's own pick only: a system in
    // another language starts in simplified Chinese, and the settings page ticks that.
    for (const QString& l : languages) {
        // The order of the list matters: "en-US", "zh-Hant-HK", "zh-Hans-CN" gives 1, because the
        // English entry is passed over and the traditional one comes before the simplified one.
        if (l.contains(u"zh-Hans"))
            return 0;
        if (l.contains(u"zh-Hant"))
            return 1;
    }
    return 0;
}

QString QVClientConfig::languageString() const
{
    // Type 1 is traditional Chinese, 2 is English, and 0 or any other number falls through to
    // simplified Chinese.
    if (m_localizedType == 1)
        return QStringLiteral("zh_HK");
    if (m_localizedType == 2)
        return QStringLiteral("en_US");
    return QStringLiteral("zh_CN");
}

// ---------------------------------------------------------------------------------------------
// Reference lists with their cached copies

QJsonObject QVClientConfig::marketBoardDic()
{
    // Here empty means "not loaded yet", so the stored copy is read again on every call until it
    // has entries.
    if (!m_marketBoardDic.isEmpty())
        return m_marketBoardDic;
    m_marketBoardDic = QJsonObject::fromVariantMap(
        QVUserDefaults::standardUserDefaults().objectForKey(kMarketBlockInfoListKey).toMap());
    return m_marketBoardDic;
}

// With writeCache false the new value lives in memory only, and the stored copy keeps what it had.
void QVClientConfig::setMarketBoardDic(const QJsonObject& v, bool writeCache)
{
    m_marketBoardDic = v;
    if (writeCache) {
        QVUserDefaults::standardUserDefaults().setObjectForKey(v.toVariantMap(), kMarketBlockInfoListKey);
        QVUserDefaults::standardUserDefaults().synchronize();
    }
}

QJsonObject QVClientConfig::indexInfo()
{
    // A flag marks the load instead of an emptiness test, so an empty stored list is read once,
    // and an empty object passed to setIndexInfo() stands.
    if (!m_indexInfoSet) {
        m_indexInfo = QJsonObject::fromVariantMap(
            QVUserDefaults::standardUserDefaults().objectForKey(kMarketAllIndexListKey).toMap());
        m_indexInfoSet = true;
    }
    return m_indexInfo;
}

void QVClientConfig::setIndexInfo(const QJsonObject& v, bool writeCache)
{
    m_indexInfo = v;
    m_indexInfoSet = true;
    if (writeCache) {
        QVUserDefaults::standardUserDefaults().setObjectForKey(v.toVariantMap(), kMarketAllIndexListKey);
        QVUserDefaults::standardUserDefaults().synchronize();
    }
}

QJsonArray QVClientConfig::analyzerSponsors()
{
    // Loaded like marketBoardDic(): an empty list counts as not loaded and is looked up again.
    if (!m_analyzerSponsors.isEmpty())
        return m_analyzerSponsors;
    m_analyzerSponsors = QJsonArray::fromVariantList(
        QVUserDefaults::standardUserDefaults().objectForKey(kMarketAlalyzerSponsorsKey).toList());
    return m_analyzerSponsors;
}

void QVClientConfig::setAnalyzerSponsors(const QJsonArray& v, bool writeCache)
{
    m_analyzerSponsors = v;
    if (writeCache) {
        QVUserDefaults::standardUserDefaults().setObjectForKey(v.toVariantList(), kMarketAlalyzerSponsorsKey);
        QVUserDefaults::standardUserDefaults().synchronize();
    }
}

// ---------------------------------------------------------------------------------------------
// Tick-size table

std::shared_ptr<const qv::PriceStallTable> QVClientConfig::priceStallTable() const
{
    // The caller gets shared ownership, so a table in use stays alive and unchanged when
    // setPriceStallDict() swaps in another. The pointer is never null, because the constructor
    // starts with an empty table.
    QMutexLocker lock(&m_lock);
    return m_priceStallTable;
}

void QVClientConfig::setPriceStallDict(const QJsonObject& table)
{
    // The table is read from JSON before the lock is taken, so readers wait only for the pointer
    // swap.
    auto next = std::make_shared<const qv::PriceStallTable>(table);
    QMutexLocker lock(&m_lock);
    m_priceStallTable = std::move(next);
}

QString QVClientConfig::priceStallFilePath()
{
    return QDir(CommonTools::applicationSupportPath()).filePath(kPriceStallFileName);
}
