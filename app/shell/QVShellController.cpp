/*
 * Builds the shell's parts once and joins them to the program's real services and to the main
 * window's hooks. The parts do not know each other: the timer, the init handler, the login-state
 * controller and the notice handlers call function slots that are filled here, and those slots
 * come back into the shell or go on to shared services. Observers are registered by start(), not
 * by the constructor. After that, mainWindowWillSetUp() and contentTornDown() bracket the life of
 * the content and share the flag that tells whether the trade push handlers are registered.
 */
#include "app/shell/QVShellController.h"

#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "app/shell/QVLoginStateController.h"
#include "app/shell/QVMainTimer.h"
#include "app/shell/QVPlatformQueries.h"
#include "app/shell/QVQuoteLevelAlerts.h"
#include "app/shell/QVScreenLockMonitor.h"
#include "app/shell/QVSocketInitHandler.h"
#include "app/shell/QVStockAlertNotices.h"
#include "app/shell/QVTradePushHandler.h"
#include "app/shell/QVUserNotificationCenter.h"
#include "core/base/QVLogging.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/clock/QVTimestamper.h"
#include "data/config/QVClientConfigRequests.h"
#include "data/member/QVUserMemberQueries.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "net/nodes/SocketNodeManager.h"
#include "net/socket/QVSocketManager.h"
#include "proto/push.pb.h"
#include "trade/confirm/QVConfirmPrefSync.h"
#include "trade/model/condorder/QVOrderNotifyModel.h"

#include <QDBusConnection>

namespace {

// Chooses the notice centre once, when the shell is built: a notification service that appears on
// the session bus later is not picked up. Either result gets the given parent, which owns it.
QVUserNotificationCenter* defaultNotificationCenter(QObject* parent)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (QVDBusNotificationCenter::serviceAvailable(bus))
        return new QVDBusNotificationCenter(bus, parent);
    qCInfo(lcApp) << "desktop notices: no notification service on the session bus; kept in the program";
    return new QVUserNotificationCenter(parent);
}

} // namespace

QVShellController::QVShellController() : QVShellController(Options{}) {}

// An empty factory means "use the default", so a caller can replace one of them and leave the
// other alone. The factories must be filled in before the notice centre is made below.
QVShellController::QVShellController(Options options) : m_options(std::move(options))
{
    if (!m_options.makeNotificationCenter)
        m_options.makeNotificationCenter = defaultNotificationCenter;
    if (!m_options.makeScreenLockMonitor)
        m_options.makeScreenLockMonitor = [](QObject* parent) -> QVScreenLockMonitor* {
            return QVDBusScreenLockMonitor::createForDesktop(parent);
        };
    m_memberQueries = std::make_unique<QVUserMemberQueries>(UserModel::currentUser());
    m_memberQueries->setSocketManager(&QVSocketManager::shareSocketManager());
    // The order of creation matters from here: the login-state controller takes the timer by
    // reference, and the trade push and stock alert handlers take the notice centre by reference,
    // so those two must exist first.
    m_timer = new QVMainTimer(m_hooks, this);
    m_socketInit = new QVSocketInitHandler(m_hooks, this);
    m_loginState = new QVLoginStateController(m_hooks, *m_timer, this);
    m_queries = new QVPlatformQueries(this);
    m_notices = m_options.makeNotificationCenter(this);
    m_quoteLevel = new QVQuoteLevelAlerts(m_hooks, this);
    m_tradePushes = new QVTradePushHandler(m_hooks, *m_notices, this);
    m_stockAlerts = new QVStockAlertNotices(m_hooks, *m_notices, this);
    // The hook is looked up when a count arrives, not now, because the main window controller
    // fills the hooks only after this constructor has run.
    m_queries->setUnreadCountChanged([this](int total) {
        if (m_hooks.setUnreadMessageCount)
            m_hooks.setUnreadMessageCount(total);
    });
    // The two notice handlers are linked through the shell: a trade push that needs the message
    // centre reloaded uses the stock alert handler's delayed reload, which may in turn ask for the
    // unread count.
    m_stockAlerts->services().queryUnreadMsgCount = [this] { queryUnreadMsgCount(); };
    m_tradePushes->services().reloadMessageWC = [this] { m_stockAlerts->reloadMessageWC(); };
    m_tradePushes->services().condOrderNotice = [](const StockCondOrderNotify& push) {
        return std::pair<QString, QString>{QVOrderNotifyModel::pushTitle(push),
                                           QVOrderNotifyModel::charactersSpliceWithInfo(push)};
    };
    // Looks up one confirmation flag and hands on just its value. An answer that is not a map, or
    // that lacks the key, yields an invalid QVariant, so the caller can tell "no answer" from a
    // flag that is off.
    m_tradePushes->services().confirmTradeFlag = [this](const QString& key,
                                                        std::function<void(const QVariant&)> done) {
        m_memberQueries->queryDealRelePowerWithValues(key, 5.0, [key, done](const QVariant& data) {
            const QVariantMap map = data.toMap();
            done(map.contains(key) ? map.value(key) : QVariant());
        });
    };
    wireTimer();
    wireInitWork();
    wireLoginState();
}

// Runs before QObject deletes the children, so the trade push handler still exists here. After a
// teardown the flag is already false and nothing is sent.
QVShellController::~QVShellController()
{
    if (m_tradePushesRegistered)
        m_tradePushes->reqUnorderOrderFunInfo();
}

void QVShellController::start()
{
    // A second call would register the observers again and make another screen-lock monitor.
    if (m_started)
        return;
    m_started = true;
    // The init answers are the shell's from now on.
    QVSocketManager::shareSocketManager().dropInitAcceptor();
    m_socketInit->addNecessaryNotify();
    m_loginState->addLoginTimeOutKckedNotify();
    m_quoteLevel->addObservers();
    m_stockAlerts->addObservers();
    // Until this point screenLockMonitor() returns null. The monitor is made before the
    // login-state controller is told to watch it.
    m_screenLock = m_options.makeScreenLockMonitor(this);
    m_loginState->watchScreenLock(m_screenLock);
}

void QVShellController::mainWindowWillSetUp()
{
    // Set before anything of the login can answer, so a fast init answer is never dropped.
    m_initialState = true;
    // Two set-ups without a teardown between them register the handlers once.
    if (!m_tradePushesRegistered) {
        m_tradePushesRegistered = true;
        m_tradePushes->reqForOrderFundInfo();
    }
}

void QVShellController::contentTornDown()
{
    m_initialState = false;
    m_quoteLevel->resetForNextLogin();
    // The handlers go with the content; the trade topic is not cancelled: a skin change rebuilds
    // the content over the same platform connection, which subscribes the topic only at its init
    // (a logout has cut the connections before this).
    if (m_tradePushesRegistered) {
        // Clearing the flag lets the next set-up register again, and keeps the destructor from
        // cancelling handlers that are already gone.
        m_tradePushesRegistered = false;
        m_tradePushes->removeOrderFunObservers();
    }
}

// Shared by the timer job and the first quote init, so a query added here runs on both paths.
void QVShellController::cycleQueryInfo()
{
    QVTimestamper::shareTimestamper().queryTodayIsTradingDay();
    QVClientConfigRequests::shared().requestAllReferenceLists();
}

// A filled hook replaces the shell's own query. Otherwise the total comes back through the
// callback set in the constructor.
void QVShellController::queryUnreadMsgCount()
{
    if (m_hooks.queryUnreadMsgCount)
        m_hooks.queryUnreadMsgCount();
    else
        m_queries->queryUnreadMsgCount();
}

void QVShellController::queryDealLoginState()
{
    if (m_hooks.queryDealLoginState) {
        m_hooks.queryDealLoginState();
        return;
    }
    // The callback captures nothing of the shell, and it reads the user's login state when the
    // answer arrives, not when the query was sent.
    m_memberQueries->queryDealLoginStateWithCallBackInfo([](const QVariant& data) {
        // No valid answer is not taken as a lost unlock, so trading stays as it is.
        if (!data.isValid())
            return;
        const QVariantMap answer = data.toMap();
        UserModel& user = UserModel::currentUser();
        // An account counts as lost only if the client believes it is logged in and the server
        // does not confirm it; a missing key reads as false. With a stock login alone, an answer
        // of isTradeLogin true and futuresTradeLogin false locks nothing.
        const bool stockLost = user.hasLoginStockAccount() && !answer.value(QStringLiteral("isTradeLogin")).toBool();
        const bool futuresLost =
            user.hasLoginStockSpAccount() && !answer.value(QStringLiteral("futuresTradeLogin")).toBool();
        if (stockLost || futuresLost)
            QVSocketManager::shareSocketManager().postNotificationToLockScreen(false);
    });
}

// Fills the timer's job slots in place through the reference. The polling and idle-limit slots
// read their setting at each call, so a changed preference needs no rewiring.
void QVShellController::wireTimer()
{
    QVMainTimer::Jobs& j = m_timer->jobs();
    j.queryUnreadMsgCount = [this] { queryUnreadMsgCount(); };
    j.requestQueryUSNightStockList = [] { QVClientConfigRequests::shared().requestQueryUSNightStockList(); };
    j.checkHttpStockFileVersion = [] { QVClientConfigRequests::shared().checkHttpStockFileVersion(); };
    j.checkReqUploadDelayData = [] { QVZHelper::defaultHelper().checkReqUploadDelayData(); };
    j.cycleQueryInfo = [this] { cycleQueryInfo(); };
    j.querySystemMaintenanceTime = [this] { m_memberQueries->querySystemMaintenanceTime(); };
    j.pollingEnabled = [] { return QVClientConfig::shareClientConfig().hqServerAutoSwitchedApiPollingEnabled(); };
    j.pollingIntervalSeconds = [] {
        return QVClientConfig::shareClientConfig().hqServerAutoSwitchedApiPollingInterval();
    };
    j.requestServerIPList = [] { qv::SocketNodeManager::shared().requestServerIPList(); };
    // One unlocked account, stock or futures, is enough to count as unlocked.
    j.tradeUnlocked = [] {
        const UserModel& user = UserModel::currentUser();
        return user.hasLoginStockAccount() || user.hasLoginStockSpAccount();
    };
    // A preference that is missing or not a number converts to 0.
    j.idleLimitMinutes = [] {
        return QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kPerAutoLockTimeKey))
            .toLongLong();
    };
    j.postNotificationToLockScreen = [] { QVSocketManager::shareSocketManager().postNotificationToLockScreen(false); };
}

void QVShellController::wireInitWork()
{
    QVSocketInitHandler::Work& w = m_socketInit->work();
    w.reqQueryBMPState = [this] { m_quoteLevel->reqQueryBMPState(); };
    w.queryUnreadMsgCount = [this] { queryUnreadMsgCount(); };
    // This step has no fallback of its own: without the hook it does nothing.
    w.reqSynPreferencesInfo = [this] {
        if (m_hooks.reqSynPreferencesInfo)
            m_hooks.reqSynPreferencesInfo();
    };
    w.queryAppWhiteList = [] { UserModel::currentUser().whiteList().queryAppWhiteList(); };
    w.queryPtDealLockState = [this] {
        // A confirmation switch-off that did not reach the server is sent again first.
        QVConfirmPrefSync::instance().resendPending();
        m_memberQueries->_queryPtDealLockState();
    };
    // Goes through the shell's method rather than straight to the member queries, so the hook can
    // still take the check over.
    w.queryDealLoginState = [this] { queryDealLoginState(); };
    w.requestParticipantsIfMissing = [] { QVCountingQueryParticipantHandle::shareHandle().requestParticipantsIfMissing(); };
    w.turnOnTimerWithSecond = [this](double seconds) { m_timer->turnOnTimerWithSecond(seconds); };
    w.requestGetDealBrokers = [] { QVClientConfigRequests::shared().requestGetDealBrokers(); };
    w.requestBeforeAfterMarket = [] { QVClientConfigRequests::shared().requestBeforeAfterMarket(); };
    w.reqQueryTradeDateList = [] { QVTimestamper::shareTimestamper().reqQueryTradeDateList(); };
    w.cycleQueryInfo = [this] { cycleQueryInfo(); };
    w.requestQueryUSNightStockList = [] { QVClientConfigRequests::shared().requestQueryUSNightStockList(); };
    w.timerRefresh = [this] { m_timer->timerRefresh(); };
}

// The login-state controller reaches the teardown through this slot, so the flags cleared in
// contentTornDown() follow its transitions.
void QVShellController::wireLoginState()
{
    QVLoginStateController::Services& s = m_loginState->services();
    s.removeAllDeliveredNotifications = [this] { m_notices->removeAllDeliveredNotifications(); };
    s.contentTornDown = [this] { contentTornDown(); };
}
