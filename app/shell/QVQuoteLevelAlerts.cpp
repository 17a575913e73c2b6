/*
 * Server answers and pushes about the Hong Kong quote level come in through the notification
 * centres, and setLevel turns an accepted change into a permission-switch notification. That same
 * notification returns to hqPermissionSwitch, which closes a prompt that real-time access has made
 * pointless. Prompts take a slower path: a scheduled delay, then the shared prompt queue, then
 * present, which puts one view at a time into a reused window. Because callbacks can run long
 * after they were created, they hold guarded pointers and check them first. addObservers must run
 * before pushes can be handled, while reqQueryBMPState registers its own answer handler.
 */
#include "app/shell/QVQuoteLevelAlerts.h"

#include "ui/dialogs/QVAlertView.h"
#include "app/shell/QVShellHooks.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/push.pb.h"
#include "ui/windows/QVDragWindow.h"
#include "ui/windows/QVPromptQueue.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

QVQuoteLevelAlerts::QVQuoteLevelAlerts(const QVShellHooks& hooks, QObject* parent) : QObject(parent), m_hooks(hooks)
{
    // Both services are defaults that services() lets a caller replace. The timer is tied to this
    // object, so a pending call is dropped when the object is destroyed.
    m_services.schedule = [this](int ms, std::function<void()> fn) { QTimer::singleShot(ms, this, std::move(fn)); };
    m_services.switchToRealTime = [this] { bmpSwitchHandle()->reqSwitchMarketHqAction(1); };
}

QVQuoteLevelAlerts::~QVQuoteLevelAlerts()
{
    // The window may have been given to a parent that already destroyed it; the guarded pointer is
    // then null and the delete does nothing.
    delete m_window.data();
}

bool QVQuoteLevelAlerts::hasAlertWindow() const
{
    // Looks without creating, unlike bmpAlertWc(), which would build the window.
    return !m_window.isNull();
}

void QVQuoteLevelAlerts::addObservers()
{
    QVSocketNotifyCenter& c = QVSocketNotifyCenter::defaultCenter();
    c.addObserver(this, [this](const QVNotification& n) { kickedOutLev2Notify(n); },
                  QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, HqLv2ChangeNotifyMsgType));
    c.addObserver(this, [this](const QVNotification&) { hqPermissionChangedNotify(); },
                  QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, HqPermissionChangeNotifyMsgType));
    QVNotificationCenter::defaultCenter().addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification,
                                                      [this](const QVNotification& n) { hqPermissionSwitch(n); });
    // The server's reasons of a refused real-time switch and of a watchlist addition in a market
    // the member has no right to are shown in this window.
    QPointer<QVQuoteLevelAlerts> self(this);
    // This callback lives in a shared service and can outlast this object, hence the guarded
    // pointer instead of a plain capture.
    qv::BMPSwitchServices::current().showBMPAlertWindow = [self](const QString& text) {
        if (self)
            self->showBMPAlertWindow(text);
    };
    c.addObserver(
        this,
        [this](const QVNotification& n) {
            const QVariantMap failure = QVSocketNotifyCenter::objectOf(n).toMap();
            const QString message = failure.value(QStringLiteral("message")).toString();
            if (failure.value(QStringLiteral("requestMsgType")).toInt() == QVOptionalStocksManager::kAddStocks
                && failure.value(QStringLiteral("code")).toLongLong() == QVOptionalStocksManager::kNoMarketRight
                && !message.isEmpty())
                showBMPAlertWindow(message);
        },
        QVOptionalStocksManager::kRequestFailed);
}

void QVQuoteLevelAlerts::reqQueryBMPState()
{
    // Taken before the request leaves, so that setLevel can tell whether the server announced a
    // level while the answer was on its way.
    m_levelAskedAt = UserModel::currentUser().marketPermission().hkLevelTold();
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { queryBMPStateCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, Lv2QueryRequestMsgType));
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, Lv2QueryRequestMsgType, nullptr,
                                                      CommonTools::generalRequestID(this));
}

void QVQuoteLevelAlerts::queryBMPStateCallback(const QVNotification& notification)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(notification);
    if (!r || r->responsecode() != 0
        || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this))
        return;
    Lv2QueryResponse answer;
    if (!qv::QVAnyPacking::unpack(r->payload(), &answer))
        qCWarning(lcApp) << "quote level answer does not unpack";
    if (m_firstCheckBMPState) {
        QPointer<QVQuoteLevelAlerts> self(this);
        // The offer's conditions are tested when the delay ends, not here, so the level set below
        // and pushes arriving in the meantime are taken into account.
        m_services.schedule(kOfferDelayMs, [self] {
            if (self)
                self->showAlertForSwithToLv2();
        });
    }
    // Later answers update the level without another offer, until resetForNextLogin() sets the
    // flag again.
    m_firstCheckBMPState = false;
    setLevel(QString::fromStdString(answer.newpermission()), false);
}

// An announced level goes through takeToldHkLevel, which may refuse it; an answer must be both
// current and different. In either case a rejected level returns before the notification, so
// observers are not woken for it.
void QVQuoteLevelAlerts::setLevel(const QString& level, bool told)
{
    QVMarketPermission& permission = UserModel::currentUser().marketPermission();
    if (told) {
        if (!permission.takeToldHkLevel(level))
            return;
    } else {
        // An answer read on the server before a level it told of since carries the old level.
        if (!permission.levelAnswerCurrent(m_levelAskedAt) || level == permission.hkPermission)
            return;
        permission.hkPermission = level;
    }
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, kHkLevelBit}});
}

void QVQuoteLevelAlerts::showAlertForSwithToLv2()
{
    UserModel& user = UserModel::currentUser();
    // Evaluated late on purpose: a customer who gained real-time access during the delay gets no
    // offer.
    if (user.status() != u"6" || user.canReadLv2())
        return;
    QVAlertView* offer = lv2SwithAlert();
    QPointer<QVQuoteLevelAlerts> self(this);
    offer->setOkBlock([self] {
        if (self && self->m_services.switchToRealTime)
            self->m_services.switchToRealTime();
    });
    // After the prompts already on screen (the holdings-transfer notice of the login).
    QVPromptQueue::shared().present(bmpAlertWc(), [self, offer = QPointer<QVAlertView>(offer)] {
        if (self && offer)
            self->present(offer, QSize(400, 171));
    });
}

void QVQuoteLevelAlerts::showBMPAlertWindow(const QString& text)
{
    QPointer<QVQuoteLevelAlerts> self(this);
    // The text is copied into both callbacks, since the caller's string may be gone by the time
    // they run.
    m_services.schedule(kNoticeDelayMs, [self, text] {
        if (!self)
            return;
        QVSureAlertVC* notice = self->sureAlertVc();
        QVPromptQueue::shared().present(self->bmpAlertWc(), [self, notice = QPointer<QVSureAlertVC>(notice), text] {
            if (!self || !notice)
                return;
            // Set when the notice's turn comes, not when it is queued: the view is shared, and
            // setting it earlier would change the words of a notice still on screen.
            notice->setTips(text);
            self->present(notice, QSize(410, 188));
        });
    });
}

void QVQuoteLevelAlerts::kickedOutLev2Notify(const QVNotification& notification)
{
    HqLv2ChangeNotify push;
    if (const QVPBAnyPtr payload = QVSocketNotifyCenter::payloadOf(notification); payload)
        qv::QVAnyPacking::unpack(*payload, &push);
    qCInfo(lcApp).noquote() << QStringLiteral("被踢出lev2行情通知");
    // The notice is merely scheduled here, so the lower level set below is already in place when
    // it appears.
    showBMPAlertWindow(QVLocalizedString(
        "您的港股实时权限已在其它端登录，当前客户端将切换至港股基本市场报价服务（BMP行情）。"));
    setLevel(QString::fromStdString(push.downpermission()), true);
}

void QVQuoteLevelAlerts::hqPermissionSwitch(const QVNotification& notification)
{
    // The value is a bit mask: 5 contains the Hong Kong bit and is handled, 4 does not and is
    // ignored, and a missing value reads as 0.
    const int mask = notification.userInfo.value(QVMarketPermission::kObjectKey).toInt();
    if (!(mask & kHkLevelBit) || !m_window || !m_window->isVisible())
        return;
    if (UserModel::currentUser().canReadLv2())
        m_window->close();
}

void QVQuoteLevelAlerts::hqPermissionChangedNotify()
{
    // The push is taken as a signal alone; its content is not read and the permissions are queried
    // afresh.
    UserModel::currentUser().marketPermission().aggregationQueryHqPermission();
}

QVDragWindow* QVQuoteLevelAlerts::bmpAlertWc()
{
    if (!m_window) {
        m_window = new QVDragWindow(nullptr, Qt::Dialog);
        // Closing just hides the window, so it and its views can be used for the next prompt.
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        // The prompt comes by itself, from the quote service: it shows over whatever the member
        // is typing in and leaves the keyboard there until it is clicked.
        m_window->setAttribute(Qt::WA_ShowWithoutActivating);
        m_window->setMovableByWindowBackground(true);
        m_window->resize(400, 200);
        auto* layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    return m_window;
}

QVAlertView* QVQuoteLevelAlerts::lv2SwithAlert()
{
    // The guarded pointer becomes null if the view is destroyed along with its window, and the
    // next call then builds a new one.
    if (!m_offer)
        m_offer = new QVAlertView(bmpAlertWc());
    return m_offer;
}

QVSureAlertVC* QVQuoteLevelAlerts::sureAlertVc()
{
    if (!m_notice)
        m_notice = new QVSureAlertVC(bmpAlertWc());
    return m_notice;
}

QVBMPSwitchHandle* QVQuoteLevelAlerts::bmpSwitchHandle()
{
    if (!m_switchHandle)
        m_switchHandle = new QVBMPSwitchHandle(this);
    return m_switchHandle;
}

QWidget* QVQuoteLevelAlerts::parentWindow() const
{
    QWidget* main = m_hooks.mainWindow ? m_hooks.mainWindow() : nullptr;
    // The alert window must not become its own parent. If the main window is missing or is the
    // alert itself, the active window is tried under the same condition, and otherwise there is no
    // parent.
    if (!main || main == m_window.data())
        main = QApplication::activeWindow() != m_window.data() ? QApplication::activeWindow() : nullptr;
    return main;
}

void QVQuoteLevelAlerts::present(QWidget* content, const QSize& size)
{
    QVDragWindow* window = bmpAlertWc();
    QWidget* parent = parentWindow();
    if (window->parentWidget() != parent) {
        // Setting a parent without passing flags would turn the dialog into an embedded child
        // widget. Reparenting also hides the window, which the show() further down makes good.
        const Qt::WindowFlags flags = window->windowFlags();
        window->setParent(parent, flags); // a child window stays above its parent
    }
    // One prompt at a time: the other view is hidden.
    for (QWidget* view : {static_cast<QWidget*>(m_offer.data()), static_cast<QWidget*>(m_notice.data())})
        if (view && view != content) {
            // Taking a view out of the layout neither hides nor deletes it, so it is hidden
            // separately and stays available.
            window->layout()->removeWidget(view);
            view->hide();
        }
    if (window->layout()->indexOf(content) < 0)
        window->layout()->addWidget(content);
    content->show();
    m_shown = content;
    window->setFixedSize(size);
    // Centres on the parent's frame, else on the screen. A frame at (100, 100) sized 1000 by 600
    // has its centre at (599, 399), so a 400 by 171 prompt goes to (399, 314).
    const QRect area = parent ? parent->frameGeometry()
                              : (window->screen() ? window->screen()->availableGeometry() : QRect(0, 0, 1280, 800));
    window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    window->show();
    window->raise();
    content->setFocus();
}
