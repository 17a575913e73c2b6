/*
 * Carries the program through session time-out, kick-out, logout, screen lock and unlock, and
 * termination. Notifications and monitor signals enter the handlers; time-out and kick-out take
 * the kept login secret, end the session and then continue to re-login or, for a refused kick-out
 * alert, to logout. The secret has to be taken before quitLogin, which wipes it. Window work and
 * replaceable services are reached through callbacks, and a generation counter lets a lock, logout
 * or re-login cancel the socket rebuild that an unlock scheduled.
 */
#include "app/shell/QVLoginStateController.h"

#include "app/shell/QVMainTimer.h"
#include "app/shell/QVScreenLockMonitor.h"
#include "app/shell/QVShellHooks.h"
#include "app/shell/QVWindowSwapGuard.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "data/clock/QVTimestamper.h"
#include "data/session/QVTokenOverTimeHandler.h"
#include "data/session/UserModel.h"
#include "data/storage/QVUserDataDBManager.h"
#include "net/http/QVRequestManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "ui/common/CommonToolsUI.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {
// Hooks and services may be left unset; an empty std::function would throw when called, so it is
// skipped here.
void run(const std::function<void()>& f)
{
    if (f)
        f();
}
} // namespace

QVLoginStateController::QVLoginStateController(const QVShellHooks& hooks, QVMainTimer& timer, QObject* parent)
    : QObject(parent), m_hooks(hooks), m_timer(timer)
{
    // These are defaults that the owner can replace through services(). Passing this as the
    // timer's context drops the callback if the controller is destroyed before the delay ends.
    m_services.schedule = [this](int ms, std::function<void()> fn) { QTimer::singleShot(ms, this, std::move(fn)); };
    m_services.runKickedAlert = &QVLoginStateController::runKickedAlertBox;
    m_services.networkStatus = [] { return QVSocketManager::shareSocketManager().networkStatus(); };
    m_services.reqForSystemTime = [] { QVTimestamper::shareTimestamper().reqForSystemTime(); };
}

QVLoginStateController::~QVLoginStateController() = default;

bool QVLoginStateController::reachable() const
{
    // Without a status source the network is assumed reachable. Both -1 (unknown) and 0 count as
    // offline.
    const int status = m_services.networkStatus ? m_services.networkStatus() : 1;
    return status == 1 || status == 2;
}

void QVLoginStateController::addLoginTimeOutKckedNotify()
{
    if (m_registered)
        return;
    m_registered = true;
    QVSocketNotifyCenter& c = QVSocketNotifyCenter::defaultCenter();
    c.addObserver(this, [this](const QVNotification&) { loginOverTimeNew(); },
                  QString::fromLatin1(QVLoginTimeOutNotification));
    c.addObserver(this, [this](const QVNotification&) { loginKicked(); },
                  QString::fromLatin1(QVLoginKickedNotification));
}

void QVLoginStateController::watchScreenLock(QVScreenLockMonitor* monitor)
{
    if (!monitor)
        return;
    // Call this once per monitor: a repeated connect would run the lock and unlock handlers twice
    // for each signal.
    connect(monitor, &QVScreenLockMonitor::screenLocked, this, &QVLoginStateController::screenIsLocked);
    connect(monitor, &QVScreenLockMonitor::screenUnlocked, this, &QVLoginStateController::screenIsUnlocked);
}

void QVLoginStateController::exitLoginState()
{
    // Cancels a rebuild still waiting from an unlock, which would otherwise reconnect the sockets
    // after the logout.
    ++m_unlockGeneration;
    UserModel& user = UserModel::currentUser();
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    // The content's state and the module path are saved while the session still exists.
    run(m_hooks.saveContent);
    user.setAvoidSecretLogin(false);
    const QString requestId = CommonTools::generalRequestID(this);
    // Sent before the sockets are cut, while a connection can still carry the requests. The last
    // argument is false here, unlike at screen lock, where the subscription counts must survive
    // for the reconnect.
    sockets.UnsubscribedAllPush(requestId, 0, false);
    sockets.UnsubscribedAllPush(requestId, 1, false);
    sockets.cutOffSocket();
    // The session's own clean-up saves the watchlist while the user database is still open and
    // drops the in-memory copy; nothing is written after the database closes.
    user.quitLogin();
    QVUserDataDBManager::userDBManager().closeDataBase();
    QVTimestamper::shareTimestamper().stopTimer();
    m_timer.turnOffTimer();
    QVRequestManager::clearHTTPCookie();
    run(m_services.didLogout);
    {
        // The main window gives way to the login window: a logout never ends the program.
        const QVWindowSwapGuard swap;
        // The guard lives to the end of this block, so it spans the gap between closing the main
        // window and showing the next one. The per-login state is reset only after the content is
        // gone.
        run(m_hooks.closeMainWindow);
        run(m_hooks.deallocContent);
        run(m_services.contentTornDown);
        run(m_hooks.updateTopMenuState);
        run(m_hooks.showCurrentWindow);
    }
    qCInfo(lcApp) << "logged out";
}

void QVLoginStateController::relogin()
{
    // The argument is taken before the overload runs, and so before its quitLogin wipes the
    // secret.
    relogin(UserModel::currentUser().takeReloginSecret());
}

// Owns the secret from here on: it is either moved into the re-login service or wiped, so no copy
// stays behind in this method.
void QVLoginStateController::relogin(QVReloginSecret secret)
{
    ++m_unlockGeneration;
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.cutOffSocket();
    UserModel::currentUser().quitLogin();
    m_timer.turnOffTimer();
    const QString requestId = CommonTools::generalRequestID(this);
    sockets.UnsubscribedAllPush(requestId, 0, false);
    sockets.UnsubscribedAllPush(requestId, 1, false);
    if (m_services.relogin)
        m_services.relogin(std::move(secret));
    else
        secret.wipe();
    qCInfo(lcApp).noquote() << QStringLiteral("重新登录。。。");
}

// Creates the handler on first use and then returns the same one, so the spacing between re-login
// attempts is kept from one time-out to the next.
QVTokenOverTimeHandler& QVLoginStateController::sidOverTimeHandler()
{
    if (!m_sidOverTimeHandler) {
        m_sidOverTimeHandler = std::make_unique<QVTokenOverTimeHandler>();
        QPointer<QVLoginStateController> self(this);
        m_sidOverTimeHandler->setReloginBlock([self] {
            // A time-out is handled only while logged in; an attempt that waited for the spacing
            // finds the member logged out (or kicked out) meanwhile and leaves it so.
            if (!self || !UserModel::currentUser().hasLogin())
                return;
            // The kept password is taken before the session ends (ending it wipes the secret).
            QVReloginSecret secret = UserModel::currentUser().takeReloginSecret();
            UserModel::currentUser().quitLogin();
            self->relogin(std::move(secret));
        });
    }
    return *m_sidOverTimeHandler;
}

void QVLoginStateController::loginOverTimeNew()
{
    if (!UserModel::currentUser().hasLogin())
        return;
    qCInfo(lcApp).noquote() << QStringLiteral("接收到登录超时通知。。。");
    // The attempt may be delayed by the throttle, which is why the re-login block tests the login
    // again when it finally runs.
    sidOverTimeHandler().tryRelogin();
}

void QVLoginStateController::loginKicked()
{
    UserModel& user = UserModel::currentUser();
    // A kick-out that arrives with no session is ignored, which also covers a repeated
    // notification while the alert below is open.
    if (!user.hasLogin())
        return;
    QVReloginSecret secret = user.takeReloginSecret();
    // The session ends before the alert because a modal box keeps processing events: time-outs and
    // kick-outs delivered meanwhile then find no login and return. Both branches below call
    // quitLogin again, so it has to tolerate an ended session.
    user.quitLogin();
    // With no alert service the answer is cancel, which leads to a full logout.
    const KickAnswer answer = m_services.runKickedAlert ? m_services.runKickedAlert() : KickCancel;
    if (answer == KickRelogin) {
        relogin(std::move(secret));
    } else {
        secret.wipe();
        exitLoginState();
    }
}

QVLoginStateController::KickAnswer QVLoginStateController::runKickedAlertBox()
{
    std::unique_ptr<QMessageBox> box = CommonToolsUI::alertWithMessage(
        QVLocalizedString("退出登录状态通知"),
        QVLocalizedString("您已在别的PC终端登录了该账号，是否要在本机登录，若确认在本机登录别的PC终端账号会被踢出。"));
    QPushButton* again = box->addButton(QVLocalizedString("重新登录"), QMessageBox::AcceptRole);
    QPushButton* cancel = box->addButton(QVLocalizedString("取消"), QMessageBox::RejectRole);
    box->setDefaultButton(again);
    box->setEscapeButton(cancel);
    box->exec();
    // Anything but the re-login button counts as cancel, including Escape, which is mapped to the
    // cancel button.
    return box->clickedButton() == again ? KickRelogin : KickCancel;
}

void QVLoginStateController::screenIsLocked()
{
    // Done even when offline. For example, after an unlock at 0 ms and a new lock at 800 ms, the
    // rebuild due at 1500 ms sees a changed generation and leaves the sockets closed.
    ++m_unlockGeneration;
    const bool online = reachable();
    if (online) {
        QPointer<QVLoginStateController> self(this);
        // Registered before the request is sent, so that its reply finds an observer.
        QVSocketNotifyCenter::defaultCenter().addObserver(
            this,
            [self](const QVNotification& n) {
                if (self)
                    self->unSubscribeResultCallback(n);
            },
            QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, PushunsubscribeRequestMsgType));
        QVSocketManager& sockets = QVSocketManager::shareSocketManager();
        // The subscription counts stay, so that the reconnected quote-push connection sends them again.
        sockets.UnsubscribedAllPush(CommonTools::generalRequestID(this), 0, true);
        sockets.cutOffSocket();
    }
    qCInfo(lcApp).noquote() << QStringLiteral("屏幕锁定: 网络 %1").arg(online ? QStringLiteral("连接") : QStringLiteral("断开"));
}

void QVLoginStateController::screenIsUnlocked()
{
    // Requested before the network test, so it goes out even when the status says offline; only
    // the socket rebuild depends on that status.
    if (m_services.reqForSystemTime)
        m_services.reqForSystemTime();
    const bool online = reachable();
    qCInfo(lcApp).noquote() << QStringLiteral("屏幕解锁: 网络 %1").arg(online ? QStringLiteral("连接") : QStringLiteral("断开"));
    if (!online)
        return;
    QPointer<QVLoginStateController> self(this);
    // Copied now and compared when the timer fires; the rebuild runs only if no lock, logout or
    // re-login came in between.
    const quint64 generation = m_unlockGeneration;
    m_services.schedule(kUnlockRebuildDelayMs, [self, generation] {
        if (self && generation == self->m_unlockGeneration)
            QVSocketManager::shareSocketManager().buildSocketConnect();
    });
}

// Only logs the result. The request id is checked because replies to other objects' unsubscribe
// requests can arrive under the same notification name; a failed or unreadable reply is passed
// over silently.
void QVLoginStateController::unSubscribeResultCallback(const QVNotification& notification)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(notification);
    if (r && r->responsecode() == 0
        && CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this))
        qCInfo(lcApp).noquote() << QStringLiteral("取消订阅全部成功");
}

void QVLoginStateController::applicationWillTerminate()
{
    if (UserModel::currentUser().hasLogin()) {
        // Runs ahead of exitLoginState because the upload belongs to the member whose session is
        // about to end.
        run(m_hooks.uploadShortcutsIfNeeded);
        exitLoginState();
    }
    // The last two steps run with or without a login, and after the logout work when there was
    // one.
    run(m_services.saveCrashGuardRecords);
    run(m_services.removeAllDeliveredNotifications);
}
