/*
 * Keeps preferences in one user-defaults dictionary keyed first by account and then by preference
 * key. A read asks the provider for the current account, looks for a stored value and falls back
 * to the default list. A write takes the same account, checks the value's type and then rewrites
 * the whole dictionary. The default list is built once, on first need, from fixed values,
 * registered sources and the house broker number, so sources and number have to be set before any
 * read that reaches it. The conversions at the end turn the mixed stored types into one bool, int
 * or text.
 */
#include "data/prefs/QVPreferenceManager.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/base/QVSingleton.h"
#include "core/base/QVUserDefaults.h"

#include <QVariantList>

#include <cmath>
#include <limits>

namespace {
QString accountDictKey()
{
    return QString::fromLatin1(QVPreferenceManager::kAccountDictKey);
}

// Level 1: customer number -> account dictionary. A missing level counts as empty.
QVariantMap allAccounts()
{
    return QVUserDefaults::standardUserDefaults().dictionaryForKey(accountDictKey());
}

// The value kinds a preference may hold: numbers, booleans, texts, data, dates and lists or
// dictionaries of them. Anything else could not be written back, and as every write rewrites
// all accounts at once, it would put every account's settings at risk.
bool isPropertyListValue(const QVariant& value, int depth = 0)
{
    // Bounds the recursion: the value itself has depth 0, its items depth 1, and anything nested
    // deeper than 32 levels is refused.
    if (depth > 32)
        return false;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    // No look at the items is needed here, since a string list can hold nothing but texts.
    case QMetaType::QStringList:
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return true;
    case QMetaType::QVariantList:
        for (const QVariant& item : value.toList())
            if (!isPropertyListValue(item, depth + 1))
                return false;
        return true;
    case QMetaType::QVariantMap:
        for (const QVariant& item : value.toMap())
            if (!isPropertyListValue(item, depth + 1))
                return false;
        return true;
    // Float values and unset items land here too, so a list with a single invalid element is
    // refused as a whole.
    default:
        return false;
    }
}

// Copies the whole outer dictionary, changes one key of one account and writes it back at once.
void writeAccountValue(const QString& account, const QString& key, const QVariant& value)
{
    // The read, the change and the write back belong together: a write of the same dictionary made
    // in between would be overwritten by this older copy.
    QVariantMap outer = allAccounts();
    // An unknown account gives an empty map here, so an account's first write creates its entry.
    QVariantMap inner = outer.value(account).toMap();
    if (value.isValid())
        inner.insert(key, value);
    else
        inner.remove(key);
    // The account's entry is put back even when its last key was just removed; it then stays as an
    // empty map, which reads like a missing one.
    outer.insert(account, inner);
    auto& defaults = QVUserDefaults::standardUserDefaults();
    defaults.setObjectForKey(outer, accountDictKey());
    defaults.synchronize();
}
} // namespace

QVPreferenceManager& QVPreferenceManager::sharePreferManager()
{
    return qv::Singleton<QVPreferenceManager>::instance();
}

void QVPreferenceManager::resetForTesting()
{
    qv::Singleton<QVPreferenceManager>::resetForTesting();
}

void QVPreferenceManager::setCurrentAccountProvider(AccountProvider provider)
{
    sharePreferManager().m_accountProvider = std::move(provider);
}

void QVPreferenceManager::setDefaultValueSource(const QString& key, DefaultSource source)
{
    auto& self = sharePreferManager();
    // The source is stored either way, but a list already built is not built again, so a late
    // source does not change it.
    if (self.m_defaultsBuilt)
        qCWarning(lcData) << "preference default source for" << key
                          << "registered after the default list was built; it takes effect at the next start";
    self.m_defaultSources.insert(key, std::move(source));
}

// The number is copied into a default text when the list is built. A later call changes what
// houseBrokerNumber() returns, but not that text.
void QVPreferenceManager::setHouseBrokerNumber(const QString& number)
{
    sharePreferManager().m_houseBrokerNumber = number;
}

QString QVPreferenceManager::houseBrokerNumber()
{
    return sharePreferManager().m_houseBrokerNumber;
}

// Asks the provider on every call and caches nothing, so a change of account applies from the next
// read or write.
QString QVPreferenceManager::findCurrentAccountKey()
{
    const auto& provider = sharePreferManager().m_accountProvider;
    if (!provider)
        return {};
    return provider(); // an empty text means no account
}

QVariant QVPreferenceManager::getPreferenceValueByKey(const QString& key)
{
    const QString account = findCurrentAccountKey();
    if (account.isEmpty())
        return {};
    const QVariant stored = allAccounts().value(account).toMap().value(key);
    // Presence decides, not content: a stored false, 0 or empty text is valid and wins over the
    // default.
    if (stored.isValid())
        return stored;
    return defaulePreferenceList().value(key);
}

void QVPreferenceManager::setPreferenceValue(const QVariant& value, const QString& key)
{
    const QString account = findCurrentAccountKey();
    if (account.isEmpty()) {
        qCDebug(lcData) << "preference" << key << "not stored: no account";
        return;
    }
    // An invalid value has to skip the type check, which would refuse it, because it is the
    // request to remove the key.
    if (value.isValid() && !isPropertyListValue(value)) {
        qCWarning(lcData) << "preference" << key << "not stored: a value of type" << value.typeName()
                          << "cannot be kept; archive it to data first";
        return;
    }
    writeAccountValue(account, key, value);
}

void QVPreferenceManager::removePreferenceValueByKey(const QString& key)
{
    setPreferenceValue(QVariant(), key);
}

QVariant QVPreferenceManager::getPreferenceValueByAccount(const QString& account, const QString& key)
{
    if (account.isEmpty())
        return {};
    return allAccounts().value(account).toMap().value(key);
}

const QVariantMap& QVPreferenceManager::defaulePreferenceList()
{
    auto& self = sharePreferManager();
    // The flag is still false while the list is being built. A default source must therefore not
    // read a preference that falls back to the defaults, as that would start the build again from
    // inside itself.
    if (!self.m_defaultsBuilt) {
        self.m_defaults = self.buildDefaultList();
        self.m_defaultsBuilt = true;
    }
    return self.m_defaults;
}

void QVPreferenceManager::registerDefaultsPreferenceList()
{
    // Builds the list if nothing has needed it yet, so this call also ends the time in which
    // sources and the broker number can be set.
    QVUserDefaults::standardUserDefaults().registerDefaults(defaulePreferenceList());
}

// Defaults mix types on purpose of their keys, such as the text "0" next to the number 0, and
// readers have to convert them. A key with no entry here, such as kOrderPushStateKey, reads as
// invalid until something is stored, which preferenceBool turns into false.
QVariantMap QVPreferenceManager::buildDefaultList() const
{
    QVariantMap d;
    auto fromSource = [&](const char* key) {
        const QString k = QString::fromLatin1(key);
        const auto source = m_defaultSources.value(k);
        // An unregistered key yields an empty function, which must not be called. A source that
        // answers an invalid value is treated the same way: the key gets no default.
        const QVariant value = source ? source() : QVariant();
        if (value.isValid())
            d.insert(k, value);
        else
            qCDebug(lcData) << "no built-in default for" << k << "(its source is not registered)";
    };
    auto set = [&](const char* key, const QVariant& value) { d.insert(QString::fromLatin1(key), value); };
    const QVariant yes(true), no(false);

    set(kColorSureKey, QStringLiteral("0"));
    fromSource(kStockInfoDataNew);
    set(kKLineTechIdxTypes, QVariantList{0});
    fromSource(kKLineTechIdxCurrentTypes);
    set(kCurrentViewBeforeQuit, QVariantMap{{QStringLiteral("moduleType"), 0},
                                            {QStringLiteral("firstMenu"), QStringLiteral("0")},
                                            {QStringLiteral("secondMenu"), QStringLiteral("0")},
                                            {QStringLiteral("thirdMenu"), QStringLiteral("0")}});
    set("QVKLineIsChangedTechIdx", no);
    set(kIsFirstLogin, yes);
    set("QVShowCrossCurveLine", yes);
    set("SelectRevertRightsType", 1);
    set("QVStockInfoBarState", no);
    set("QVStockIsFiveSellBuyType", yes);
    set("QVStockSellBuyBrokerType", yes);
    set("QVStockMainChartType", 0);
    set("QVStockFastOptionListType", 0);
    set("QVStockFastOptionalGroupType", -1);
    set("QVStockInfoBarSelectedType", QStringLiteral("FastTabNewsType"));
    set(kSetterOfferFrequencyKey, 4);
    set(kSetterChangeThemeKey, 0);
    set(kSetterWarningTypeKey, QVariantMap{{QStringLiteral("alertWindow"), QStringLiteral("1")},
                                           {QStringLiteral("sound"), QStringLiteral("1")},
                                           {QStringLiteral("phone"), QStringLiteral("1")}});
    set("QVMarketRightViewShrinkKey", yes);
    set("QVStrategyRightViewShrinkKey", yes);
    set("QVOptsAnalyzeRightViewShrinkKey", yes);
    set("QVLoginCheckHqStatementKey", yes);
    set("QVFastOptionhighAndLowKey", no);
    set("PMDCarouselMenuKey", 4);
    // With the number 1234 the name ends in "--1234"; with no number set it ends in the bare "--".
    const QString brokerName = QVLocalizedString("瑞曦证券") + QStringLiteral("--") + m_houseBrokerNumber;
    // The entry is a list of one item, itself a list of name, style list and "0". The explicit
    // QVariant wrappers keep each inner list as a single element, so the nesting survives.
    const QVariantList brokerStyle{no, QStringLiteral("#FF8200"), QStringLiteral("#######"), QStringLiteral("#######")};
    set(kBrokerMonitorStyleKey, QVariantList{QVariant(QVariantList{brokerName, QVariant(brokerStyle), QStringLiteral("0")})});
    set(kCancellationsToRemind, yes);
    set(kOrderConfirmation, yes);
    set("AllCancellationsToRemind", no);
    set(kFastChangeOrderConfirmationKey, yes);
    set(kMarketOrderRemindKey, yes);
    for (const char* key : {"dealHKBuyPrice", "dealUSBuyPrice", "dealHSBuyPrice"})
        set(key, 0);
    for (const char* key : {"dealHKSellPrice", "dealUSSellPrice", "dealHSSellPrice"})
        set(key, 4);
    // One map serves six keys. Qt copies it on write, so changing the value of one key leaves the
    // other five as they are.
    const QVariantMap stockPresets{
        {QStringLiteral("data"), QStringList{QStringLiteral("不锁定"), QStringLiteral("全仓"), QStringLiteral("1/2仓"),
                                             QStringLiteral("1/3仓"), QStringLiteral("1/4仓")}},
        {QStringLiteral("selectRow"), 0}};
    for (const char* key : {"dealHKBuySelectNum", "dealHKSellSelectNum", "dealUSBuySelectNum", "dealUSSellSelectNum",
                            "dealHSBuySelectNum", "dealHSSellSelectNum"})
        set(key, stockPresets);
    set("dealSPBuySelectNum",
        QVariantMap{{QStringLiteral("data"), QStringList{QStringLiteral("不锁定"), QStringLiteral("1"), QStringLiteral("2"),
                                                         QStringLiteral("3"), QStringLiteral("5")}},
                    {QStringLiteral("selectRow"), 0}});
    set("USFirstPrePostDealKey", yes);
    set("QVPrePostTradeKey", yes);
    set(kDealPosiPriceKey, yes);
    set("QVOTCDealFirOrderKey", yes);
    set("SSHNewDevicesLoginKey", yes);
    set(kPerAutoLockTimeKey, QStringLiteral("15"));
    set("tradeControlVC", QString(QLatin1String("")));
    set("QVOrderConfirmationNumKey", QStringLiteral("0"));
    set("QVStockBaseInfoExpandPreference", yes);
    set("QVNewStockAnalyzerExpandBtnStatus", yes);
    set("QVNewStockIPOExpandBtnStatus", yes);
    set("kPreferFastOptionalShowColorKey", yes);
    set("kPreferFastOptionalShowPrePriceKey", yes);
    set("kPreferSmartShowGroupKey", yes);
    set("kPreferSmartSortKey", yes);
    return d;
}

namespace qv {

bool preferenceBool(const QVariant& value)
{
    if (!value.isValid())
        return false;
    // Only the first character after blanks, sign and zeros counts: " +007" stops at 7 and is
    // true, "NO" stops at N and is false. The text "0.5" stops at the point and is false, although
    // the number 0.5 is true.
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        const QString s = value.toString();
        int i = 0;
        while (i < s.size() && s.at(i).isSpace())
            ++i;
        if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
            ++i;
        while (i < s.size() && s.at(i) == u'0')
            ++i;
        // Nothing is left for "", "-", "0" or "000", so these are false, and the check also keeps
        // the access below within the text.
        if (i >= s.size())
            return false;
        const QChar c = s.at(i);
        return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
    }
    // Any fraction other than zero is true, and so is NaN, which compares unequal to 0.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return value.toDouble() != 0.0;
    return value.toBool();
}

int preferenceInt(const QVariant& value)
{
    if (!value.isValid())
        return 0;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        // Blanks are dropped only around the text: " 15 " gives 15, but "- 5" gives 0 because the
        // blank after the sign ends the number.
        const QString s = value.toString().trimmed();
        int i = 0;
        bool negative = false;
        if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) {
            negative = s.at(i) == u'-';
            ++i;
        }
        qint64 n = 0;
        for (; i < s.size() && s.at(i) >= u'0' && s.at(i) <= u'9'; ++i) {
            n = n * 10 + (s.at(i).unicode() - u'0');
            // Checked after each digit, so n never grows far beyond the int range and cannot
            // overflow 64 bits. "2147483648" gives the largest int; "-2147483648" also stops here
            // and gives the smallest, which is its exact value.
            if (n > std::numeric_limits<int>::max())
                return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        }
        return int(negative ? -n : n);
    }
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = std::trunc(value.toDouble());
        // Infinity and NaN have to be caught before the cast, which is undefined for them.
        if (!std::isfinite(d))
            return 0;
        // Clamping comes before the cast for the same reason: 3e9 gives 2147483647, while -2.7 was
        // already cut to -2.
        return int(qBound(double(std::numeric_limits<int>::min()), d, double(std::numeric_limits<int>::max())));
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    return value.toInt();
}

QString preferenceString(const QVariant& value)
{
    if (!value.isValid())
        return {};
    // QVariant would write a boolean as "true" or "false"; "1" and "0" match the texts used for
    // stored switches and read back correctly through preferenceBool and preferenceInt.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

double pushIntervalForFrequencyChoice(int choice)
{
    switch (choice) {
    case 0:
        return 1.0;
    case 1:
        return 0.5;
    case 2:
        return 0.33;
    case 3:
        return 0.25;
    // Takes choice 4, the built-in default of kSetterOfferFrequencyKey, as well as negative and
    // larger numbers. An unset preference converted by preferenceInt is 0 instead and gets the
    // longest interval, 1.0.
    default:
        return 0.2;
    }
}

} // namespace qv
