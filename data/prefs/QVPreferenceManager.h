#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

// The per-account preference store. Every preference of the terminal is kept per customer
// number inside the user defaults:
//
//   "QVPreferenceAccountDict" -> { customer number -> { preference key -> value } }
//
// Values are stored exactly as callers give them (a server value may be the text "1" where the
// built-in default is a boolean), so readers convert with preferenceBool / preferenceInt /
// preferenceString instead of testing the type. Without a current account every read answers an
// invalid QVariant (nil) and every write is dropped. The store never talks to the server: code
// that owns a numbered member preference writes the server's value in here itself.
//
// The store is reached through class operations; the single instance exists for state that
// belongs to the process (the source of the current customer number, the built default list).
class QVPreferenceManager {
public:
    static constexpr const char* kAccountDictKey = "QVPreferenceAccountDict";

    // Keys with a built-in default, as they are stored.
    static constexpr const char* kColorSureKey = "ColorSureKey";
    static constexpr const char* kStockInfoDataNew = "QVStockInfoDataNew";
    static constexpr const char* kKLineTechIdxTypes = "QVKLineTechIdxTypes";
    static constexpr const char* kKLineTechIdxCurrentTypes = "QVKLineTechIdxCurrentTypes";
    static constexpr const char* kCurrentViewBeforeQuit = "QVCurrentViewBeforeQuit";
    static constexpr const char* kIsFirstLogin = "IsFirstLogin";
    static constexpr const char* kSetterOfferFrequencyKey = "QVSetterOfferFrequencyKey";
    static constexpr const char* kSetterChangeThemeKey = "QVSetterChangeThemeKey";
    static constexpr const char* kSetterWarningTypeKey = "QVSetterWarningTypeKey";
    static constexpr const char* kBrokerMonitorStyleKey = "QVBrokerMonitorStyleKey";
    static constexpr const char* kPerAutoLockTimeKey = "QVPerAutoLockTimeKey";
    static constexpr const char* kTechIndexSettingV1 = "QVTechIndexSettingV1";

    // Keys mirrored from numbered member preferences (the owning code writes the server's value).
    static constexpr const char* kOrderPushStateKey = "orderPushStateKey";                      // 8
    static constexpr const char* kStockKTradeInfoTagsSwitch = "QVStockKTradeInfoTagsSwitch";    // 44
    static constexpr const char* kCondOrderPushStateKey = "condOrderPushStateKey";              // 48
    static constexpr const char* kStockTimeEntrustTagsSwitch = "QVStockTimeEntrustTagsSwitch";  // 54
    static constexpr const char* kOrderConfirmation = "OrderConfirmation";                      // 93
    static constexpr const char* kCancellationsToRemind = "CancellationsToRemind";              // 94
    static constexpr const char* kFastChangeOrderConfirmationKey = "fastChangeOrderConfirmationKey"; // 95
    static constexpr const char* kMarketOrderRemindKey = "QVMarketOrderRemindKey";              // 129
    static constexpr const char* kInfomineDividendSwitchState = "QVInfomineDividendSwitchState"; // 131
    static constexpr const char* kInfoMineSplitSwitchState = "QVInfoMineSplitSwitchState";      // 132
    static constexpr const char* kInfomineFinreportSwitchState = "QVInfomineFinreportSwitchState"; // 133
    static constexpr const char* kInfomineRepurchaseSwitchState = "QVInfomineRepurchaseSwitchState"; // 134
    static constexpr const char* kDealPosiPriceKey = "QVDealPosiPriceKey";                      // 4

    using AccountProvider = std::function<QString()>;
    using DefaultSource = std::function<QVariant()>;

    static QVPreferenceManager& sharePreferManager();
    static void resetForTesting();

    // ---- The store ----

    // The current account's value; else the built-in default (or nil when there is none);
    // nil without a current account, defaults included.
    static QVariant getPreferenceValueByKey(const QString& key);
    // Stores the value for the current account and writes the defaults file at once. An invalid
    // value removes the key, so the default applies again. Dropped without a current account,
    // and (with a logged warning) for a value that is not a number, boolean, text, data, date or
    // a list or dictionary of those.
    static void setPreferenceValue(const QVariant& value, const QString& key);
    static void removePreferenceValueByKey(const QString& key);
    // The value stored for the given account, without default.
    static QVariant getPreferenceValueByAccount(const QString& account, const QString& key);

    // The built-in defaults, built on first use and kept for the life of the process. The same
    // map on every call; a caller that wants to change a value takes a copy (Qt containers copy
    // on write, so the defaults themselves can never change through a caller's copy).
    static const QVariantMap& defaulePreferenceList();
    // Registers the whole default list in the user defaults' registration domain (top level, not
    // per account).
    static void registerDefaultsPreferenceList();

    // The current customer number: the session's member number when it is non-empty, else an
    // empty string (no account).
    static QString findCurrentAccountKey();

    // ---- Wiring ----

    // Where the current customer number comes from (the user session). Without a provider there
    // is no current account.
    static void setCurrentAccountProvider(AccountProvider provider);
    // Values the default list takes from other parts of the program (the base-quote box field
    // configuration, the indicator list order). A source must be registered before the list is
    // first built; an entry whose source is missing then is left out of the list.
    static void setDefaultValueSource(const QString& key, DefaultSource source);
    // The house broker's participant number, a deployment setting shown in the default
    // broker-monitor entry. Must be set before the list is first built.
    static void setHouseBrokerNumber(const QString& number);
    static QString houseBrokerNumber();

    QVPreferenceManager() = default;

private:
    QVariantMap buildDefaultList() const;

    AccountProvider m_accountProvider;
    QHash<QString, DefaultSource> m_defaultSources;
    QString m_houseBrokerNumber;
    QVariantMap m_defaults;
    bool m_defaultsBuilt = false;
};

namespace qv {

// Conversions of stored preference values, which may be booleans, numbers or texts.
// Texts are read as booleans by one rule: true when, after blanks and an optional sign and
// leading zeros, the text starts with Y, y, T, t or a digit 1-9 ("1", "YES", "true"); stored
// preferences written as "YES"/"NO" or "1"/"0" both read back.
bool preferenceBool(const QVariant& value);
// Integers: numbers as they are (truncated toward zero), texts by their leading integer prefix
// ("15" reads 15, "2.5" reads 2, "abc" reads 0), booleans as 0 or 1.
int preferenceInt(const QVariant& value);
// Texts as they are, numbers in their plain decimal form, booleans as "1" or "0".
QString preferenceString(const QVariant& value);

// The quote push redraw interval, in seconds, for the "QVSetterOfferFrequencyKey" choice:
// 0 -> 1.0, 1 -> 0.5, 2 -> 0.33, 3 -> 0.25, anything else -> 0.2.
double pushIntervalForFrequencyChoice(int choice);

} // namespace qv
