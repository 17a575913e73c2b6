/*
 * Fills the service tables of the data, network, trade and interface layers with functions that
 * read the shared configuration, the logged-in user and the environment settings.
 * installStartupServices() runs the install steps in a fixed order, from the security rules to the
 * network and the screen hooks. The lambdas look the shared objects up when they are called, so a
 * value that changes after start-up is seen at the next use. What depends on the main window comes
 * in separately through installMainWindowServices(), and the remover of delivered notices through
 * installSessionNoticeRemover().
 */
#include "app/QVStartupServices.h"

#include "app/QVMainWindowCtr.h"
#include "app/mainwindow/QVNavigationPath.h"

#include "chart/model/ChartHelperServices.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLaunchSettings.h"
#include "core/base/QVLogging.h"
#include "core/base/QVUserDefaults.h"
#include "core/common/CommonTools.h"
#include "core/common/CommonToolsContext.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVAnalysisExtraData.h"
#include "core/diagnostics/QVAnalyticsHttpClient.h"
#include "core/diagnostics/QVZHelper.h"
#include "core/env/CipherSettings.h"
#include "core/env/CurrentUserRecord.h"
#include "core/env/QVDebuger.h"
#include "core/env/QVDeviceInfo.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/center/QVDataCenter.h"
#include "data/config/QVClientConfigRequests.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/member/QVRankingSnapshotServices.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/push/QVPushServices.h"
#include "data/search/SearchContext.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityServices.h"
#include "data/session/UserModel.h"
#include "data/shortcuts/QVShortcutDataCenter.h"
#include "data/storage/StorageContext.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "net/diagnostics/QVZHelperNetServices.h"
#include "net/http/QVDefaultRequestContext.h"
#include "net/nodes/SocketNodeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/trade/QVTradeServices.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "quote/satellite/QVMarketSatelliteInfoView.h"
#include "quote/related/QVRelatedStockListVC.h"
#include "models/quote/StockDetailServices.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/rules/QVDealCommonUI.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/debug/QVDebugPanelServices.h"
#include "ui/settings/QVSettingsHooks.h"
#include "ui/shortcuts/ShortcutServices.h"
#include "ui/web/WebJumpOpener.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "watchlist/ui/QVOptUIWindowHost.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QPointer>
#include <QJsonObject>
#include <QSysInfo>
#include <QTimeZone>
#include <QUrl>

// The application's own images (":/images/<name>.svg"), linked from the static library.
static void initApplicationResources()
{
    // The macro declares the resource's initialiser at the place of use and must not stand inside
    // a namespace, which is why this function is defined ahead of namespace qv.
    Q_INIT_RESOURCE(qv_app_images);
}

namespace qv {

namespace {

// The market column's list below its cards: the related column's list of a security's
// constituents or same-industry stocks.
class SatelliteRelatedList final : public QVSatelliteRelatedList {
public:
    // The list is a widget that can be destroyed without this object knowing. The QPointer then
    // turns null, the two refresh calls do nothing and view() returns null.
    explicit SatelliteRelatedList(QWidget* parent) : m_list(QVRelatedStockListVC::relatedStockListVC(parent)) {}
    QWidget* view() override { return m_list; }
    void resetStockItem(const QVStockItem& item) override
    {
        if (m_list)
            m_list->resetStockItem(item);
    }
    void refreshStockListDetail() override
    {
        if (m_list)
            m_list->refreshStockListDetail();
    }

private:
    QPointer<QVRelatedStockListVC> m_list;
};


QVClientConfig& config()
{
    return QVClientConfig::shareClientConfig();
}

UserModel& user()
{
    return UserModel::currentUser();
}

// ---- Request context: the channel values of the environment settings (the default context)
// plus what the client configuration and the account's preferences say.
class AppRequestContext : public QVDefaultRequestContext {
public:
    QString languageString() const override { return config().languageString(); }
    QStringList webviewCookieDomains() const override
    {
        // A configuration without this entry gives an empty list.
        return config().WEBVIEW_COOKIE_DOMAINS().value_or(QStringList());
    }
    bool colorSurePreference() const override
    {
        return QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kColorSureKey))
            .toBool();
    }
};

// ---- The per-user helpers the session makes at login.
class AppSessionServices : public QVSessionServices {
public:
    std::unique_ptr<QVSessionHelper> makeShortcutDataCenter() override
    {
        return std::make_unique<QVShortcutDataCenter>();
    }
    std::unique_ptr<QVSessionHelper> makeOptionalStocksManager() override
    {
        return std::make_unique<QVOptionalStocksManager>();
    }
    std::unique_ptr<QVSessionHelper> makeStockRemarkCache() override { return std::make_unique<QVStockRemarkCache>(); }
    // Stores the leaving account's indicator settings, then drops them so that the next account
    // loads its own.
    void saveTechPreferences() override
    {
        QVTechPreferenceStore& store = QVTechPreferenceStore::shareStore();
        // The save has to come first: after the reset the store no longer holds the leaving
        // account's settings.
        store.saveTechPreferInfo();
        store.setDictTechInfo(std::nullopt);
    }
    void removeDeliveredNotifications() override
    {
        if (noticeRemover())
            noticeRemover()();
    }
    // The remover is kept in a function-level static and not in the object, so
    // installSessionNoticeRemover() can set it before or after the session has been given its
    // services. Until it is set, removing notices does nothing.
    static std::function<void()>& noticeRemover()
    {
        static std::function<void()> remover;
        return remover;
    }
};

// ---- The logged-in user's record as the device helpers see it.
class UserRecord : public CurrentUserRecord {
public:
    QString qvNo() const override { return user().qvNo(); }
    QString imei() const override { return user().imei(); }
    void setImei(const QString& imei) override { user().setImei(imei); }
};

void installSecurityAndPush()
{
    // The chart helper's rules first; the members below come from the configuration and session.
    installChartHelperServices();

    // A copy of the services now in force, with what the chart helper step has just set. Members
    // not assigned below go back in unchanged through install(); starting from an empty
    // SecurityServices would lose them.
    SecurityServices security = *SecurityServices::current();
    security.localizedType = [] { return int(config().localizedType()); };
    security.futuresMainContractMonth = [](const QString& code) {
        // A code that the map lacks gives an empty string.
        return config().futuresMainContractMap().value(code).toString();
    };
    security.marketBoardList = [](const QString& key) -> std::optional<QVariantList> {
        const QJsonObject boards = config().marketBoardDic();
        // A missing key and an empty board are told apart: no key gives nullopt, while a key whose
        // value is an empty array, or no array at all, gives an empty list.
        if (!boards.contains(key))
            return std::nullopt;
        return boards.value(key).toArray().toVariantList();
    };
    SecurityServices::install(security);

    // Same pattern as above: copy, change, install.
    PushServices push = *PushServices::current();
    push.canReadLv2 = [] { return user().canReadLv2(); };
    push.supPerDealBatchPushData = [] { return user().whiteList().supPerDealBatchPushData; };
    push.pushFrequencyNum = [] {
        const double configured = config().pushFrequencyNum();
        // A missing, zero or negative setting falls back to 0.2, so the callers get a number above
        // zero: 0 becomes 0.2, while 0.5 stays 0.5.
        return configured > 0 ? configured : 0.2;
    };
    PushServices::install(push);
}

void installEntitlementsAndSearch()
{
    installEntitlementProviders();
    // Without a configured table the provider returns an empty map.
    setCondOrderLimitTimeDictProvider(
        [] { return config().condOrderLimitTimeDict().value_or(QJsonObject()).toVariantMap(); });

    // A reference to the shared object: the assignments below take effect at once and need no
    // install call, unlike the contexts further down.
    EntitlementServices& e = entitlementServices();
    // Switches are asked for by name. The match is exact, upper and lower case included, and a
    // name not listed here reads as 0, the same as a switch that is set to 0. A new switch
    // therefore needs its own line here before a caller can see it.
    e.configSwitch = [](const QString& key) {
        QVClientConfig& c = config();
        if (key == u"pcStockPickerSwitch")
            return int(c.pcStockPickerSwitch());
        if (key == u"pcAshareHqSwitch")
            return int(c.pcAshareHqSwitch());
        if (key == u"pcHkFuturesHqSwitch")
            return int(c.pcHkFuturesHqSwitch());
        if (key == u"pcUsOptionHqSwitch")
            return int(c.pcUsOptionHqSwitch());
        if (key == u"overnightTradeSwitch")
            return int(c.overnightTradeSwitch());
        if (key == u"pcHqChipDistributedSwitch")
            return int(c.pcHqChipDistributedSwitch());
        if (key == u"HQ_US_24H")
            return int(c.HQ_US_24H());
        return 0;
    };
    e.hostUrl = [] { return config().debuger().hostUrl(); };
    e.smartTrackingHostUrl = [] { return config().debuger().smartTrackingHostUrl(); };
    e.reqAllFuturesMainContractMonthAndYear = [] {
        QVClientConfigRequests::shared().reqAllFuturesMainContractMonthAndYear();
    };
    e.requestBeforeAfterMarket = [] { QVClientConfigRequests::shared().requestBeforeAfterMarket(); };

    SearchContext search;
    search.supportFutureContract = [] { return user().whiteList().supportFutureContract(); };
    search.canReadLv2 = [] { return user().canReadLv2(); };
    search.aSharePermission = [] { return user().marketPermission().ASharePermission; };
    search.usOptionParentCodes = [] { return config().usOptionParentCodes(); };
    // The market's day in New York by the server's clock: a contract is offered until the day
    // after its expiry on the market, whatever the device's own clock says.
    search.usMarketToday = [] {
        // The three start at zero so that a clock that fills in nothing leaves QDate(0, 0, 0),
        // which is not a valid date and leads to the fallback below.
        qint64 year = 0, month = 0, day = 0;
        QVTimestamper::shareTimestamper().usYear(&year, &month, &day, nullptr);
        const QDate today{int(year), int(month), int(day)};
        // Before the clock has a time: the device's day in New York.
        return today.isValid() ? today
                               : QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("America/New_York")).date();
    };
    // And in Hong Kong, for the Hong Kong and Singapore futures months.
    search.hkMarketToday = [] { return QVTimestamper::shareTimestamper().serverDate(); };
    // The Hong Kong futures' calendar the clock holds (the 60 trading days either side of today):
    // a month's last trading day keeps the exchange's holidays.
    search.hkFuturesTradingDays = [] {
        // The days before today are read first and those after it second, each in the calendar's
        // own order; nothing is sorted and no duplicate is removed. An empty calendar gives an
        // empty list.
        QList<QDate> days;
        const QVariantMap calendar = QVTimestamper::shareTimestamper().hkFutueTradeDayList();
        for (const QString& key : {QVTimestamper::kPre60Key, QVTimestamper::kAft60Key})
            for (const QVariant& entry : calendar.value(key).toList()) {
                // With the dashes taken out, "2024-03-28" and "20240328" both parse as the same
                // day. An entry without a date, or with a text that does not parse, is skipped.
                const QString text = entry.toMap().value(QVTimestamper::kTradeDayKey).toString().remove(u'-');
                if (const QDate d = QDate::fromString(text, QStringLiteral("yyyyMMdd")); d.isValid())
                    days << d;
            }
        return days;
    };
    SearchContext::install(search);

    RankingSnapshotServices ranking;
    ranking.dataCentreStock = [](const QString& code) { return QVDataCenter::shareInstance().getStockWithStockCode(code); };
    // The model is passed on by address, so the adjustment changes the caller's own object.
    ranking.adjustStockInfoEntity = [](QVStockModel& model) { KLineCommon::adjustStockInfoEntity(&model); };
    RankingSnapshotServices::install(ranking);
    RankingServices languages;
    languages.languageString = [] { return config().languageString(); };
    RankingServices::install(languages);
}

void installSessionAndStorage()
{
    StorageContext storage;
    // Storage and preferences both name the account by qvNo(), not by memberId(). Both ask for it
    // through a function, so after a change of account they get the new number without a new
    // install.
    storage.memberNumber = [] { return user().qvNo(); };
    StorageContext::install(storage);
    QVPreferenceManager::setCurrentAccountProvider([] { return user().qvNo(); });
    // The macro has to expand to a plain string literal, as QStringLiteral builds its text at
    // compile time.
    QVPreferenceManager::setHouseBrokerNumber(QStringLiteral(QV_HOUSE_BROKER_CODE));
    // The indicator list order's default is the indicator catalogue's.
    QVPreferenceManager::setDefaultValueSource(QString::fromLatin1(QVPreferenceManager::kKLineTechIdxCurrentTypes),
                                               [] { return QVariant(KLineCommon::defaultTechIdxesTabArr()); });

    // Static because setCurrent() is given a bare pointer, which must stay valid after this
    // function returns. The object holds no data: each call goes through to the current user.
    static UserRecord record;
    CurrentUserRecord::setCurrent(&record);
    user().setServices(std::make_shared<AppSessionServices>());
    // The watchlist's positions group is what the trade rules count as held.
    QVOptionalStocksManager::installServices();
    // The watchlist's pop-ups and windows behind its UI components.
    QVOptUIWindowHost::install();

    QVAnalysisExtraData::Sources sources;
    sources.agentID = [] { return config().debuger().qvAgentID(); };
    // The three values are gathered together at each call, so a report made after a login or
    // logout carries the state of that moment.
    sources.session = [] {
        QVAnalysisSessionInfo info;
        info.memberId = user().memberId();
        info.qvNo = user().qvNo();
        info.hasLogin = user().hasLogin();
        return info;
    };
    QVAnalysisExtraData::setSources(sources);
}

void installNetwork()
{
    QVRequestContext::install(std::make_shared<AppRequestContext>());

    // The channel key of the environment settings keys the parameter cipher; the trade password
    // is encrypted with the public key the settings name (for the local back end, its own test key).
    CipherSettings::setChannelKeySource([] { return config().debuger().channelKey(); });
    const QString tradeKey = QVLaunchSettings::current().tradeKeyFile;
    // The key file named at launch goes into the user defaults before the load that follows, which
    // takes the key from the settings; written later, it would miss this start. When the launch
    // settings name none, the stored value is left alone.
    if (!tradeKey.isEmpty())
        QVUserDefaults::standardUserDefaults().setObjectForKey(tradeKey, TradeServices::kTradePublicKeyFileKey);
    TradeServices::loadTradePublicKeyFromSettings();

    // The shared object itself, so each assignment below is in force straight away.
    TradeServices& trade = TradeServices::current();
    trade.warningWin = [](const QString& message, const QString& info) { QVDealCommonUI::warningWin(message, info); };
    trade.alertTipMessage = [](const QString& info) { QVDealCommonUI::alertTipMessage(info); };
    trade.waringPopWcWithTit = [](const QString& title, const QString& info, const QString& message,
                                  const QString& iconName, const QStringList& buttons) {
        // No icon name gives an empty icon, without asking the theme for an image with no name.
        const QIcon icon = iconName.isEmpty() ? QIcon()
                                              : QVSkinThemeManager::shareSkinManager().commonImageForName(iconName);
        return QVDealCommonUI::waringPopWcWithTit(title, info, message, icon, buttons);
    };
    trade.derivativeLeaignWithPopWCWithIdealMoney = [](bool idealMoney) {
        QVDealCommonUI::derivativeLeaignWithPopWCWithIdealMoney(idealMoney);
    };
    trade.hasLoginStockAccount = [] { return user().hasLoginStockAccount(); };
    trade.hkMarginStatus = [] { return user().hkMarginStatus(); };
    trade.agtMarginStatus = [] { return user().agtMarginStatus(); };
    trade.usMarginStatus = [] { return user().usMarginStatus(); };
    trade.unitedBuyPowerFlag = [] { return user().unitedBuyPowerFlag(); };
    trade.setUnitedBuyPowerFlag = [](bool on) { user().setUnitedBuyPowerFlag(on); };
    trade.storePositionsAccounted = [](bool on) {
        QVPreferenceManager::setPreferenceValue(on, QStringLiteral("PositionsAccountedKey"));
    };
    // The arguments change places here: the hook takes key then value, setPreferenceValue() takes
    // value then key.
    trade.setAccountPreference = [](const QString& key, const QVariant& value) {
        QVPreferenceManager::setPreferenceValue(value, key);
    };
    trade.hostUrl = [] { return config().debuger().hostUrl(); };
    trade.tradeHostUrl = [] { return config().debuger().tradeHostUrl(); };
    trade.smartTrackingHostUrl = [] { return config().debuger().smartTrackingHostUrl(); };
    // A trade-login time-out (112) locks trading only while the trade screens may show data.
    trade.currentDealStateAllowShowData = [](int tradeType) { return QVDealCommon::currentDealStateAllowShowData(tradeType); };

    // The socket manager: the session, the channel values and the node list's fail-over.
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    SocketServices& s = sockets.services();
    s.sessionId = [] { return user().sid(); };
    s.hasLogin = [] { return user().hasLogin(); };
    s.agentId = [] { return config().debuger().qvAgentID(); };
    // A text that is not a number becomes 0.
    s.appType = [] { return config().debuger().qvAppType().toInt(); };
    s.languageString = [] { return config().languageString(); };
    s.appVersion = [] { return applicationVersionText(); };
    s.environType = [] { return int(QVNetEnvironConfig::sharedConfig().environType()); };
    // One request-id sequence for the whole program, and the shared helpers' Ethernet address.
    s.generalRequestID = [](const QString& owner) {
        const QString id = CommonTools::generalRequestID();
        return owner.isEmpty() ? id : owner + u'_' + id;
    };
    s.macAddress = [] {
        // Looked up at the first call and then kept until the program ends, so a network adapter
        // changed later does not alter the address sent.
        static const QString mac = CommonTools::currentEnthernetMACAddress();
        return mac;
    };
    SocketNodeManager::shared().install(sockets);
    // The configuration decides whether the node lists come from the connection-point service.
    SocketNodeManager::shared().services().autoSwitchApiIsOpen = [] {
        return config().hqServerAutoSwitchedApiIsOpen();
    };

    // Usage data: the network neighbours, then the session, configuration and environment values.
    QVZHelper::Services z;
    // Called on the empty set before the assignments below: if both fill the same member, the
    // later line wins.
    addNetServices(z);
    z.actionReportUrl = [] { return config().debuger().actionReportUrl(); };
    z.isOpenEnv = [] { return config().debuger().isOpenEnv(); };
    z.hasLogin = [] { return user().hasLogin(); };
    z.memberId = [] { return user().memberId(); };
    z.qvNo = [] { return user().qvNo(); };
    z.supportMarketPushReport = [] { return user().whiteList().supportMarketPushReport; };
    z.hqPcMsgPushDelayTime = [] { return config().hqPcMsgPushDelayTime(); };
    z.deviceModel = [] { return CommonTools::deviceModelNumber(); };
    z.imei = [] { return CommonTools::imeiString(); };
    z.osVersion = [] { return QSysInfo::productVersion(); };
    z.dateString = [] { return QVDeviceInfo::applicationTimestampString(); };
    QVZHelper& helper = QVZHelper::defaultHelper();
    // The full set is handed over in one step, after the last member has been filled in; z must
    // not be used after the move.
    helper.setServices(std::move(z));
    // A client that is already there is kept, so a repeated install does not replace it.
    if (!helper.analyticsClient())
        helper.setAnalyticsClient(std::make_shared<QVAnalyticsHttpClient>());
}

// In a production build the body is empty, and the call from installStartupServices() does
// nothing.
void installDeveloperPanel()
{
#ifndef QV_PRODUCTION
    QVDebugPanelServices& d = QVDebugPanelServices::current();
    d.getEnvirTypes = [] { return QVNetEnvironConfig::sharedConfig().envirTypes(); };
    d.environType = [] { return int(QVNetEnvironConfig::sharedConfig().environType()); };
    d.setEnvironType = [](int type) { QVNetEnvironConfig::sharedConfig().setEnvironType(uint(type)); };
    d.saveEnvironTypeToDefault = [] { QVNetEnvironConfig::sharedConfig().saveEnvironTypeToDefault(); };
    d.applicationSupportFolder = [] { return applicationSupportPath(); };
    d.bridgeHosts = [] { return QVNetEnvironConfig::sharedConfig().hostNames(); };
#endif
}

} // namespace

// Takes a function that returns the window and not the window itself: each hook asks for it when
// used and keeps its own copy of the function. When it returns null, as before the window exists,
// the switches do nothing and the tab type reads 0.
void installMainWindowServices(std::function<QVMainWindowCtr*()> mainWindow)
{
    CommonToolsUI::Hooks& kit = CommonToolsUI::hooks();
    kit.switchToModule = [mainWindow](int module, const QVariant& stock) {
        if (QVMainWindowCtr* w = mainWindow())
            w->swithToModule(module, stockFromVariant(stock));
    };
    kit.webPageAddress = [](const QString& key) { return config().urls().valueForKey(key); };
    SearchContext search;
    search.currentTabType = [mainWindow]() -> qint64 {
        const QVMainWindowCtr* w = mainWindow();
        return w ? w->currentTabType() : 0;
    };
    SearchContext::install(search);

    // The single-stock page: fast trade through the module switch (module 6), the quote-level
    // switch through one switch handle of the application.
    StockDetailServices& detail = StockDetailServices::current();
    // The second argument is left unnamed and has no effect: the stock alone is passed to the
    // module switch.
    detail.showFastTradeWin = [mainWindow](const QVStockItem& stock, int) {
        if (QVMainWindowCtr* w = mainWindow())
            w->swithToModule(6, stock);
    };
    detail.switchDelayMarke = [](qint64 type) {
        // Made at the first use and then shared by later calls. The application object is its
        // parent and deletes it; the QPointer turns null when that happens, so a deleted handle is
        // never called.
        static QPointer<QVBMPSwitchHandle> handle;
        if (!handle)
            handle = new QVBMPSwitchHandle(QCoreApplication::instance());
        handle->switchDelayMarketWithType(type);
    };
}

// Replaces the earlier remover; an empty function switches the removal off.
void installSessionNoticeRemover(std::function<void()> remove)
{
    AppSessionServices::noticeRemover() = std::move(remove);
}

QString applicationVersionText()
{
    return QStringLiteral(QV_APP_VERSION);
}

void installApplicationResources()
{
    // The comma expression turns a call without a result into a value for a static variable. The
    // language runs that initialiser once, so later calls, from a test or from
    // installStartupServices(), do not register the images again.
    static const bool done = (initApplicationResources(), true);
    Q_UNUSED(done);
}

// The caller owns the returned wrapper but not the widget through it: the wrapper holds a
// QPointer, so destroying it leaves the list widget in place.
std::unique_ptr<QVSatelliteRelatedList> satelliteRelatedList(QWidget* parent)
{
    return std::make_unique<SatelliteRelatedList>(parent);
}

// Call it once the application object exists and before the services are first used.
// installApplicationResources() comes first, so the images are there for the steps after it.
void installStartupServices()
{
    installApplicationResources();
    // A version that the program has already set is kept. The socket manager's appVersion does not
    // read this value: it calls applicationVersionText() directly, so the two can differ when
    // another version was set before.
    if (QCoreApplication::applicationVersion().isEmpty())
        QCoreApplication::setApplicationVersion(applicationVersionText());
    installSecurityAndPush();
    installEntitlementsAndSearch();
    installSessionAndStorage();
    installNetwork();
    installDeveloperPanel();
    // The settings window's password pages open through the signed-in page jump.
    QVSettingsHooks::current().openWebTarget = &qv::openLoggedInPage;
    // Hot keys: the key backend, the menu check and the settings window's shortcuts page.
    installShortcutServices();
    // Only the factory is handed over here; a list is built when the view calls it with a parent
    // widget.
    QVMarketSatelliteInfoView::setRelatedListFactory(&satelliteRelatedList);
    installScreenHooks();
    qCInfo(lcApp) << "start-up services installed";
}

} // namespace qv
