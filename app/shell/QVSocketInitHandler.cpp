/*
 * Turns the connection notifications of three sockets (platform, quote and quote push) into
 * start-up work. Each socket has a counter of successful inits: at 0 the one-time steps run, and a
 * drop sets it back to 0 so that they run again after a reconnect. The steps themselves are slots
 * in the Work struct, filled by the shell. Every init answer and every drop ends with a redraw of
 * the connection texts.
 */
#include "app/shell/QVSocketInitHandler.h"

#include "app/shell/QVShellHooks.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"

#include <QTimer>

namespace {
// Calling an empty std::function throws, so steps that nobody filled are skipped here.
void runSocketStep(const std::function<void()>& f)
{
    if (f)
        f();
}
} // namespace

// Keeps a reference to the hooks, not a copy, so hooks filled after construction are seen.
QVSocketInitHandler::QVSocketInitHandler(const QVShellHooks& hooks, QObject* parent) : QObject(parent), m_hooks(hooks) {}

QVSocketInitHandler::~QVSocketInitHandler() = default;

void QVSocketInitHandler::addNecessaryNotify()
{
    // Registering twice would handle each init answer twice: the first pass would raise the
    // counter and the second would repeat the every-init steps.
    if (m_registered)
        return;
    m_registered = true;
    QVSocketNotifyCenter& c = QVSocketNotifyCenter::defaultCenter();
    c.addObserver(this, [this](const QVNotification&) { ptSocketDisConnected(); },
                  QString::fromLatin1(KSocketPtDidDisConnectedNotification));
    c.addObserver(this, [this](const QVNotification&) { hqSocketDisConnected(); },
                  QString::fromLatin1(KSocketHqDidDisConnectedNotification));
    c.addObserver(this, [this](const QVNotification&) { hqPushSocketDisconnected(); },
                  QString::fromLatin1(KSocketHqPushDidDisConnectedNotification));
    c.addObserver(this, [this](const QVNotification& n) { ptSocketDidInitSuccess(n); },
                  QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, SocketInitRequestMsgType));
    c.addObserver(this, [this](const QVNotification& n) { hqDidInitSuccess(n); },
                  QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, SocketInitRequestMsgType));
    c.addObserver(this, [this](const QVNotification& n) { hqPushDidInitSuccess(n); },
                  QString::fromLatin1(QVHqPbPushSocketInitedNotifyName));
}

// Accepts both shapes an init answer can have. An empty result never equals "0", so the callers
// treat an unreadable answer as a failed init.
std::optional<QString> QVSocketInitHandler::parseSocketInitRespCode(const QVNotification& notification)
{
    const QVariant object = QVSocketNotifyCenter::objectOf(notification);
    if (object.canConvert<QVPBResponsePtr>()) {
        // A null reply ends here with no code; it does not fall through to the dictionary form.
        if (const QVPBResponsePtr response = object.value<QVPBResponsePtr>())
            return QString::number(response->responsecode());
        return std::nullopt;
    }
    if (object.typeId() == QMetaType::QVariantMap) {
        // A missing "head" gives an empty map and so an invalid value. {"head": {"responseCode":
        // 0}} gives "0", whether the code was stored as a number or as text.
        const QVariant code = object.toMap().value(QStringLiteral("head")).toMap().value(QStringLiteral("responseCode"));
        if (code.isValid())
            return code.toString();
    }
    return std::nullopt;
}

void QVSocketInitHandler::ptSocketDidInitSuccess(const QVNotification& notification)
{
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    if (parseSocketInitRespCode(notification) == QStringLiteral("0")) {
        sockets.setPtInited(true);
        // Two successful inits without a drop: the first finds 0, runs the block and leaves 1; the
        // second finds 1 and goes straight to the timer.
        if (m_ptiInitCount < 1) {
            qCInfo(lcApp) << "platform connection inited: first-init work";
            runSocketStep(m_work.reqQueryBMPState);
            runSocketStep(m_work.queryUnreadMsgCount);
            runSocketStep(m_work.reqSynPreferencesInfo);
            runSocketStep(m_work.queryAppWhiteList);
            runSocketStep(m_work.queryPtDealLockState);
            runSocketStep(m_work.queryDealLoginState);
            // Socket type 1 is the platform connection; the quote push init below passes 0. The
            // request ID is derived from this object.
            sockets.resubScribedAllPush(CommonTools::generalRequestID(this), 1);
            ptOrderDealSucessRefresh();
            runSocketStep(m_work.requestParticipantsIfMissing);
            postLater(kPtInitNoticeDelayMs, kPtInitSuccess);
        }
        // Outside the first-init block, so a repeated init also turns the timer on. It takes an
        // argument, hence its own check instead of runSocketStep.
        if (m_work.turnOnTimerWithSecond)
            m_work.turnOnTimerWithSecond(3.0);
        ++m_ptiInitCount;
    } else {
        // The counter is left alone, so first-init work that has not run yet is still due at the
        // next success.
        sockets.setPtInited(false);
    }
    refreshConnectedState();
}

void QVSocketInitHandler::hqDidInitSuccess(const QVNotification& notification)
{
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    if (parseSocketInitRespCode(notification) == QStringLiteral("0")) {
        sockets.setHqInited(true);
        // These three run at every successful quote init, unlike the reference lists in the block
        // below.
        runSocketStep(m_work.requestGetDealBrokers);
        runSocketStep(m_work.requestBeforeAfterMarket);
        runSocketStep(m_work.reqQueryTradeDateList);
        if (m_hqiInitCount < 1) {
            runSocketStep(m_work.cycleQueryInfo);
            runSocketStep(m_work.requestQueryUSNightStockList);
            postMarketOpenType();
        }
        // Posted after every successful quote init, whereas the platform's notice is sent for the
        // first one only.
        postLater(kHqInitNoticeDelayMs, kHqInitSuccess);
        runSocketStep(m_work.timerRefresh);
        ++m_hqiInitCount;
    } else {
        sockets.setHqInited(false);
    }
    refreshConnectedState();
}

void QVSocketInitHandler::hqPushDidInitSuccess(const QVNotification& notification)
{
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    if (parseSocketInitRespCode(notification) == QStringLiteral("0")) {
        sockets.setHqPushInited(true);
        if (m_hqPushInitCount < 1) {
            sockets.resubScribedAllPush(CommonTools::generalRequestID(this), 0);
            QVSocketNotifyCenter::defaultCenter().addObserver(
                this,
                [this](const QVNotification& n) {
                    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
                    // The request ID check picks out answers to requests made by this object, so
                    // subscriptions sent by others are not logged here.
                    if (r && r->responsecode() == 0
                        && CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this))
                        qCInfo(lcApp).noquote() << QStringLiteral("重新订阅全部成功");
                },
                QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, PushsubscribeRequestMsgType));
        }
        // Posted at each quote push init, while the quote init posts it just for the first.
        postMarketOpenType();
        postLater(kHqInitNoticeDelayMs, kHqPushInitSuccess);
        ++m_hqPushInitCount;
    }
    // A failed quote-push init leaves its flag alone: the drop that precedes a new init has
    // cleared it already.
    refreshConnectedState();
}

// Back to 0, so the next successful platform init counts as the first and subscribes the pushes
// again.
void QVSocketInitHandler::ptSocketDisConnected()
{
    m_ptiInitCount = 0;
    refreshConnectedState();
}

void QVSocketInitHandler::hqSocketDisConnected()
{
    m_hqiInitCount = 0;
    refreshConnectedState();
}

void QVSocketInitHandler::hqPushSocketDisconnected()
{
    m_hqPushInitCount = 0;
    refreshConnectedState();
}

void QVSocketInitHandler::ptOrderDealSucessRefresh()
{
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        1, QVSocketSubscribeManager::kOrderRefreshTopic, QString(), CommonTools::generalRequestID(this), this);
}

void QVSocketInitHandler::refreshConnectedState()
{
    if (m_hooks.refreshConnectedState)
        m_hooks.refreshConnectedState();
}

// The handler is the timer's context object, so nothing is posted once it has been destroyed. The
// name is copied into the lambda because the reference may not outlive the delay.
void QVSocketInitHandler::postLater(int ms, const QString& name)
{
    QTimer::singleShot(ms, this, [name] { QVNotificationCenter::defaultCenter().postNotification(name); });
}

// Goes out at once through the socket notification centre, while postLater() uses the general one;
// an observer has to register with the matching centre.
void QVSocketInitHandler::postMarketOpenType()
{
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(KSMarketOpenTypeNotification));
}
