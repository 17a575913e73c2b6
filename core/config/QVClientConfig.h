#pragma once

#include "core/config/H5UrlsConfiger.h"
#include "core/config/PriceStallTable.h"
#include "core/config/QVTradeBrokers.h"
#include "core/config/QVTipsConfiger.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QVDebuger;
class QVColorConfiger;
class QVStockModel;
class HqWarrantIssuerVO;
class HqStockIpoVO;

// The process-wide store of what the servers tell the client about how to behave: the remote
// configuration applied key by key, the objects other parts reach through it (environment and
// channel settings, page addresses, tips, colours, broker names), update information, the
// interface language, the reference lists and the tick-size table. Eight values are archived
// after every successful configuration answer and restored at the next start.
//
// Used on the main thread. The tick-size table may be read from any thread (whole tables are
// swapped under a lock).
class QVClientConfig {
public:
    // Names of the notifications posted when reference data changes.
    static inline const QString KSMarketOpenTypeNotification = QStringLiteral("KSMarketOpenTypeNotification");
    static inline const QString QVBrokerNameChangeKey = QStringLiteral("QVBrokerNameChangeKey");
    static inline const QString KStockBefAfterMarketNotification = QStringLiteral("KStockBefAfterMarketNotification");
    static inline const QString KQVNotificationHqPermissionSwitch = QStringLiteral("KQVNotificationHqPermissionSwitch");
    // User defaults.
    static inline const QString kLocalizedLanKey = QStringLiteral("QVLocalizedLanKey");
    static inline const QString kAppleLanguagesKey = QStringLiteral("AppleLanguages");
    static inline const QString kMarketBlockInfoListKey = QStringLiteral("QVMarketBlockInfoListKey");
    static inline const QString kMarketAllIndexListKey = QStringLiteral("QVMarketAllIndexListKey");
    static inline const QString kMarketAlalyzerSponsorsKey = QStringLiteral("QVMarketAlalyzerSponsorsKey");
    static inline const QString kNetworkingVersionKey = QStringLiteral("CDefaultNetworkingVersionKey");
    // Files in the application-support folder.
    static inline const QString kArchiveFileName = QStringLiteral("QVAppConfig.data");
    static inline const QString kPriceStallFileName = QStringLiteral("priceStallFile.json");

    using WarrantIssuers = QList<std::shared_ptr<const HqWarrantIssuerVO>>;
    using IpoTable = QHash<QString, std::shared_ptr<const HqStockIpoVO>>;
    using NightStockTable = QHash<QString, std::shared_ptr<const QVStockModel>>;
    // One server address: {"IP", "Port", "Name"}.
    using AddressList = QList<QVariantMap>;

    // The single instance: on first use (from any thread, once) it restores the archive, else
    // starts empty, and makes its held objects anew.
    static QVClientConfig& shareClientConfig();
    static bool exists();
    static void resetForTesting();

    ~QVClientConfig();
    QVClientConfig(const QVClientConfig&) = delete;
    QVClientConfig& operator=(const QVClientConfig&) = delete;

    // ---- Held objects ----
    // The environment and channel settings of the run (made on first use after a reset).
    QVDebuger& debuger();
    void setDebugerForTesting(std::unique_ptr<QVDebuger> debuger);
    bool hasDebuger() const;
    QVColorConfiger& colorConfiger() { return *m_colorConfiger; }
    H5UrlsConfiger& urls() { return m_urls; }
    QVTradeBrokers& tradeBrokers() { return m_tradeBrokers; }
    QVTipsConfiger& tipsConfiger();
    // The shared formatting settings: a POSIX-like locale and the format screens set before use.
    QLocale dateLocale() const { return QLocale::c(); }
    QString dateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString& format) { m_dateFormat = format; }
    QLocale numberLocale() const { return QLocale::c(); }

    // ---- Archive ----
    static QString getDBPath();
    // Writes the eight archived values (replacing the file). False (logged) when it cannot.
    bool saveDataBase() const;
    // Reads an archive; false (and nothing changed) when the file is missing or unreadable.
    bool loadDataBase(const QString& path);

    // ---- Applying the remote configuration ----
    void setValuesForKeysWithDictionary(const QJsonObject& config);
    void setValueForKey(const QJsonValue& value, const QString& key);
    bool loadSuccess() const { return m_loadSuccess; }
    void setLoadSuccess(bool v) { m_loadSuccess = v; }
    static QString getUnemptyString(const QJsonValue& value);
    // The address list of a "host:port|Name;..." text; nothing when no entry is usable.
    static std::optional<AddressList> parseAddressList(const QJsonValue& value);
    // Applies the "patch" object (update information); an empty or non-object value does nothing.
    void updateApps(const QJsonValue& patch);

    // ---- Language ----
    void judgmentLanguageType();
    // The interface language from the stores alone (stored choice, else the system's languages).
    static qint64 storedLanguageType();
    static qint64 typeForLanguageName(const QStringList& languages);
    QString languageString() const;
    qint64 localizedType() const { return m_localizedType; }
    void setLocalizedType(qint64 v) { m_localizedType = v; }

    // ---- Remote configuration values ----
    std::optional<AddressList> ptServerIPList() const { return m_ptServerIPList; }
    std::optional<AddressList> hqServerIPList() const { return m_hqServerIPList; }
    bool hqServerAutoSwitchedApiIsOpen() const { return m_hqServerAutoSwitchedApiIsOpen; }
    bool hqServerAutoSwitchedApiPollingEnabled() const { return m_hqServerAutoSwitchedApiPollingEnabled; }
    qint64 hqServerAutoSwitchedApiPollingInterval() const { return m_hqServerAutoSwitchedApiPollingInterval; }
    std::optional<QJsonArray> depthOrderBookerConfig() const { return m_depthOrderBookerConfig; }
    QString customerServicePhone() const { return m_customerServicePhone; }
    void setCustomerServicePhone(const QString& v) { m_customerServicePhone = v; }
    QString hkCustomerServicePhone() const { return m_hkCustomerServicePhone; }
    qint64 pcAshareHqSwitch() const { return m_pcAshareHqSwitch; }
    qint64 pcStockPickerSwitch() const { return m_pcStockPickerSwitch; }
    qint64 pcHkFuturesHqSwitch() const { return m_pcHkFuturesHqSwitch; }
    qint64 pcUsOptionHqSwitch() const { return m_pcUsOptionHqSwitch; }
    qint64 overnightTradeSwitch() const { return m_overnightTradeSwitch; }
    void setOvernightTradeSwitch(qint64 v) { m_overnightTradeSwitch = v; }
    qint64 pcHqChipDistributedSwitch() const { return m_pcHqChipDistributedSwitch; }
    qint64 HQ_US_24H() const { return m_HQ_US_24H; }
    // May be written from the background change check: read and written under the store's lock.
    QString stockDefinitionVersion() const;
    void setStockDefinitionVersion(const QString& v);
    QString stockDefinitionNewUrl() const { return m_stockDefinitionNewUrl; }
    QString stockDefinitionV3Url() const { return m_stockDefinitionV3Url; }
    QString keyboardGeniusWeight() const { return m_keyboardGeniusWeight; }
    QString holdingsRefreshInterval() const;
    QString HOLDINGS_REFRESH_INTERVAL_FUTURES() const;
    QString priceStall() const { return m_priceStall; }
    void setPriceStall(const QString& v) { m_priceStall = v; }
    std::optional<QJsonObject> condOrderLimitTimeDict() const { return m_condOrderLimitTimeDict; }
    std::optional<QJsonObject> futureTradeSuspendDict() const { return m_futureTradeSuspendDict; }
    QString stockShowTime() const { return m_stockShowTime; }
    void setStockShowTime(const QString& text);
    QTime hkStartDate() const { return m_hkStartDate; }
    QTime hkEndDate() const { return m_hkEndDate; }
    QString OptionExpiryReminderDays() const { return m_OptionExpiryReminderDays; }
    QString DAYS_OF_DOOMSDAY_OPTION_WARNING() const { return m_DAYS_OF_DOOMSDAY_OPTION_WARNING; }
    QString CBBC_RECALL_RATIO() const { return m_CBBC_RECALL_RATIO; }
    std::optional<QStringList> WEBVIEW_COOKIE_DOMAINS() const { return m_WEBVIEW_COOKIE_DOMAINS; }
    qint64 refreshRate() const { return m_refreshRate; }
    void setRefreshRate(qint64 v) { m_refreshRate = v; }
    QString orderConfirmationTimes() const { return m_orderConfirmationTimes; }
    // Null until set; an object, or whatever non-text value the configuration sent.
    QJsonValue TimeConfiguration() const { return m_TimeConfiguration; }
    QString hqPcMsgPushDelayTime() const { return m_hqPcMsgPushDelayTime; }

    // ---- Update information ----
    QString appId() const { return m_appId; }
    void setAppId(const QString& v) { m_appId = v; }
    QString updateContent() const { return m_updateContent; }
    QString needUpdateVersion() const { return m_needUpdateVersion; }
    bool shouldUpdate() const { return m_shouldUpdate; }
    bool shouldForceToUpdate() const { return m_shouldForceToUpdate; }
    void setShouldForceToUpdate(bool v) { m_shouldForceToUpdate = v; }
    bool ignoreShowable() const { return m_ignoreShowable; }
    QString updateTitle() const { return m_updateTitle; }
    // The "patch" of a user's update check: every update value but ignoreShowable, in the order
    // downloadUrl, content, update, enforce, title, version; a missing value (or no patch at all)
    // clears its field.
    void applyCheckedPatch(const QJsonValue& patch);

    double pushFrequencyNum() const { return m_pushFrequencyNum; }
    void setPushFrequencyNum(double v) { m_pushFrequencyNum = v; }

    // ---- Reference lists (filled by the reference requests) ----
    // The member when it is a non-empty object, else the cached copy (loaded on every call).
    QJsonObject marketBoardDic();
    void setMarketBoardDic(const QJsonObject& v, bool writeCache);
    // The member; when unset, the cached copy (an unusable cache gives an empty object that stays).
    QJsonObject indexInfo();
    void setIndexInfo(const QJsonObject& v, bool writeCache);
    QJsonArray analyzerSponsors();
    void setAnalyzerSponsors(const QJsonArray& v, bool writeCache);
    const WarrantIssuers& warrantPublisherArr() const { return m_warrantPublisherArr; }
    void setWarrantPublisherArr(WarrantIssuers v) { m_warrantPublisherArr = std::move(v); }
    std::function<void(const WarrantIssuers&)> warrantPublisherCallback() const { return m_warrantPublisherCallback; }
    void setWarrantPublisherCallback(std::function<void(const WarrantIssuers&)> cb) { m_warrantPublisherCallback = std::move(cb); }
    // Read while the security master loads off the main thread, so guarded.
    QStringList preIpoList() const
    {
        QMutexLocker lock(&m_lock);
        return m_preIpoList;
    }
    void setPreIpoList(const QStringList& v)
    {
        QMutexLocker lock(&m_lock);
        m_preIpoList = v;
    }
    qint64 preIpoDealStatus() const { return m_preIpoDealStatus; }
    void setPreIpoDealStatus(qint64 v) { m_preIpoDealStatus = v; }
    QStringList usOptionParentCodes() const { return m_usOptionParentCodes; }
    void setUsOptionParentCodes(const QStringList& v) { m_usOptionParentCodes = v; }
    const IpoTable& iPOListDict() const { return m_iPOListDict; }
    void setIPOListDict(IpoTable v) { m_iPOListDict = std::move(v); }
    qint64 befAfterMarketType() const { return m_befAfterMarketType; }
    void setBefAfterMarketType(qint64 v) { m_befAfterMarketType = v; }
    const NightStockTable& usNightStockDict() const { return m_usNightStockDict; }
    void setUsNightStockDict(NightStockTable v) { m_usNightStockDict = std::move(v); }
    QString usNightListVersion() const { return m_usNightListVersion; }
    void setUsNightListVersion(const QString& v) { m_usNightListVersion = v; }
    QStringList supDerivativeTypes() const { return m_supDerivativeTypes; }
    void setSupDerivativeTypes(const QStringList& v) { m_supDerivativeTypes = v; }
    QJsonArray idealMoneyTypes() const { return m_idealMoneyTypes; }
    void setIdealMoneyTypes(const QJsonArray& v) { m_idealMoneyTypes = v; }
    QJsonObject futuresMainContractMap() const { return m_futuresMainContractMap; }
    void setFuturesMainContractMap(const QJsonObject& v) { m_futuresMainContractMap = v; }

    // ---- Tick-size table ----
    // The table in use (never null; empty until the first configuration answer). Any thread.
    std::shared_ptr<const qv::PriceStallTable> priceStallTable() const;
    QJsonObject priceStallDict() const { return priceStallTable()->object(); }
    void setPriceStallDict(const QJsonObject& table);
    static QJsonObject defaultPriceStallDict() { return qv::PriceStallTable::defaultObject(); }
    static QJsonObject parsingDownloadFile(const QString& path) { return qv::PriceStallTable::parsingDownloadFile(path); }
    static QString priceStallFilePath();

private:
    QVClientConfig();
    void createHeldObjects();
    void applyNamedMember(const QJsonValue& value, const QString& key);

    // Held objects.
    std::unique_ptr<QVDebuger> m_debuger;
    std::unique_ptr<QVColorConfiger> m_colorConfiger;
    H5UrlsConfiger m_urls;
    QVTradeBrokers m_tradeBrokers;
    std::unique_ptr<QVTipsConfiger> m_tipsConfiger;
    QString m_dateFormat;

    // Remote configuration.
    std::optional<AddressList> m_ptServerIPList, m_hqServerIPList;
    bool m_hqServerAutoSwitchedApiIsOpen = false;
    bool m_hqServerAutoSwitchedApiPollingEnabled = false;
    qint64 m_hqServerAutoSwitchedApiPollingInterval = 0;
    std::optional<QJsonArray> m_depthOrderBookerConfig;
    QString m_customerServicePhone, m_hkCustomerServicePhone;
    qint64 m_pcAshareHqSwitch = 0, m_pcStockPickerSwitch = 0, m_pcHkFuturesHqSwitch = 0, m_pcUsOptionHqSwitch = 0,
           m_overnightTradeSwitch = 0, m_pcHqChipDistributedSwitch = 0, m_HQ_US_24H = 0;
    QString m_stockDefinitionVersion, m_stockDefinitionNewUrl, m_stockDefinitionV3Url, m_keyboardGeniusWeight;
    QString m_holdingsRefreshInterval, m_HOLDINGS_REFRESH_INTERVAL_FUTURES, m_priceStall;
    std::optional<QJsonObject> m_condOrderLimitTimeDict, m_futureTradeSuspendDict;
    QString m_stockShowTime;
    QTime m_hkStartDate, m_hkEndDate;
    QString m_OptionExpiryReminderDays, m_DAYS_OF_DOOMSDAY_OPTION_WARNING, m_CBBC_RECALL_RATIO;
    std::optional<QStringList> m_WEBVIEW_COOKIE_DOMAINS;
    qint64 m_refreshRate = 0;
    QString m_orderConfirmationTimes;
    QJsonValue m_TimeConfiguration = QJsonValue(QJsonValue::Undefined);
    QString m_hqPcMsgPushDelayTime;

    // Update information and process state.
    QString m_appId, m_updateContent, m_needUpdateVersion, m_updateTitle;
    bool m_shouldUpdate = false, m_shouldForceToUpdate = false, m_ignoreShowable = false;
    qint64 m_localizedType = 0;
    double m_pushFrequencyNum = 0;
    bool m_loadSuccess = false;

    // Reference lists.
    QJsonObject m_marketBoardDic, m_indexInfo;
    bool m_indexInfoSet = false;
    QJsonArray m_analyzerSponsors;
    WarrantIssuers m_warrantPublisherArr;
    std::function<void(const WarrantIssuers&)> m_warrantPublisherCallback;
    QStringList m_preIpoList;
    qint64 m_preIpoDealStatus = 0;
    QStringList m_usOptionParentCodes;
    IpoTable m_iPOListDict;
    qint64 m_befAfterMarketType = 0;
    NightStockTable m_usNightStockDict;
    QString m_usNightListVersion;
    QStringList m_supDerivativeTypes;
    QJsonArray m_idealMoneyTypes;
    QJsonObject m_futuresMainContractMap;

    mutable QMutex m_lock; // guards the tick-size table, the master version and the grey-market list
    std::shared_ptr<const qv::PriceStallTable> m_priceStallTable;
};
