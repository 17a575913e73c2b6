/*
 * Turns stock alert and message-centre pushes into desktop notices, and turns clicks on notices
 * into navigation. A push is unpacked, announced inside the program, and then delivered as a
 * notice whose userInfo holds what a later click needs. When a notice is activated, its type
 * number selects the handler, which reads that same userInfo and calls the main window's hooks.
 * Trade order notices come back through here as well. The userInfo keys and button titles
 * therefore link the sending half to the click half and must be changed together.
 */
#include "app/shell/QVStockAlertNotices.h"

#include "app/shell/QVShellHooks.h"
#include "app/shell/QVTradePushHandler.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "ui/common/CommonToolsUI.h"

#include <QPointer>
#include <QTimer>

namespace {
QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

QVariant stockOf(const QString& code, const QString& name, const QString& dataType)
{
    return QVariant::fromValue(QVStockItem::itemWithCode(code, name, dataType));
}
} // namespace

// Joins the two parts and parses them as one moment: a time of "093005" comes out as "09:30:05"
// after the date. If either part is missing or malformed, the result is empty.
QString QVStockAlertNotices::noticeTitle(const QString& sendDate, const QString& sendTime)
{
    const QDateTime t = QDateTime::fromString(sendDate + sendTime, QStringLiteral("yyyyMMddHHmmss"));
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QVStockAlertNotices::QVStockAlertNotices(const QVShellHooks& hooks, QVUserNotificationCenter& notices, QObject* parent)
    : QObject(parent), m_hooks(hooks), m_notices(notices)
{
    // Default services, held in slots that can be replaced. The scheduled call uses this object as
    // its context, so it does not fire after destruction.
    m_services.preference = [](const QString& key) { return QVPreferenceManager::getPreferenceValueByKey(key); };
    m_services.schedule = [this](int ms, std::function<void()> fn) { QTimer::singleShot(ms, this, std::move(fn)); };
    // The notice centre is shared with the trade push handler, so this slot also receives clicks
    // on trade notices.
    connect(&m_notices, &QVUserNotificationCenter::activated, this, &QVStockAlertNotices::didActivateNotification);
}

QVStockAlertNotices::~QVStockAlertNotices() = default;

void QVStockAlertNotices::addObservers()
{
    QVSocketNotifyCenter& c = QVSocketNotifyCenter::defaultCenter();
    c.addObserver(this, [this](const QVNotification& n) { stockWarningNotify(n); },
                  QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, StockRemindNotifyMsgType));
    c.addObserver(this, [this](const QVNotification& n) { receivePublicationMsg(n); },
                  QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, MCMsgNotifyMsgType));
}

// Created on first use, so a clock placed in the services before then takes effect. One set later
// is not passed on to the existing model.
DelayTimeModel& QVStockAlertNotices::stockWaDelayModel()
{
    if (!m_delay) {
        m_delay = new DelayTimeModel(this);
        if (m_services.clock)
            m_delay->setClock(m_services.clock);
    }
    return *m_delay;
}

void QVStockAlertNotices::stockWarningNotify(const QVNotification& n)
{
    StockRemindNotify alert;
    const QVPBAnyPtr payload = QVSocketNotifyCenter::payloadOf(n);
    // A payload that is absent or of another type is dropped before any field is read.
    if (!payload || !qv::QVAnyPacking::unpack(*payload, &alert)) {
        qCWarning(lcApp) << "stock alert push does not unpack: ignored";
        return;
    }
    qCInfo(lcApp).noquote() << QStringLiteral("股票预警==%1").arg(text(alert.stockcode()));
    sendStockWarningUserNotice(alert);
}

// Three effects with separate conditions: the in-program notification is throttled but does not
// depend on the user's settings, the message reload needs settings to exist, and the desktop
// notice also needs the alert window not to be switched off.
void QVStockAlertNotices::sendStockWarningUserNotice(const StockRemindNotify& a)
{
    // 4 and -1 stand for "unknown" and are what the check below tests. If either is still there
    // after the lookup, the alert is dropped without a notification.
    int market = 4;
    int type = -1;
    CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &type, text(a.datatype()), text(a.stockcode()));
    if (market == 4 || type == -1) {
        qCInfo(lcApp).noquote() << QStringLiteral("股票预警 未知品种推送：%1").arg(text(a.stockcode()));
        return;
    }
    DelayTimeModel& model = stockWaDelayModel();
    // The step is worked out from the model's stored time and its current time. Either the
    // notification goes out now and the time is recorded, or it is left to the model after the
    // computed delay.
    const QVTradePushHandler::ThrottleStep step = QVTradePushHandler::throttleStep(model.date(), model.now());
    if (step.postNow) {
        model.setDate(model.now());
        postStockWarmingNoty();
    } else {
        // The delayed block may run after this object is gone, so it holds a guarded pointer.
        QPointer<QVStockAlertNotices> self(this);
        model.setBackBlock([self](const std::shared_ptr<void>&) {
            if (self)
                self->postStockWarmingNoty();
        });
        model.beginDelayAction(step.delaySeconds);
    }
    const QVariantMap settings = m_services.preference ? m_services.preference(kWarningTypeKey).toMap() : QVariantMap();
    if (settings.isEmpty())
        return;
    // Comes before the alert window check, so the message centre is brought up to date even for
    // users who have switched the pop-up off.
    reloadMessageWC();
    // Only "0" switches the notice off. A missing entry reads as empty text, and the notice is
    // still shown.
    if (settings.value(QStringLiteral("alertWindow")).toString() == u"0")
        return;
    QVUserNotice notice;
    // The desktop's notices show a title and a body only: the title says what fired and for
    // which security, the body starts with the moment it fired.
    notice.title = QStringLiteral("%1 %2 %3").arg(QVLocalizedString("股票预警"), text(a.stockcode()), text(a.stockname()));
    notice.subtitle = noticeTitle(text(a.senddate()), text(a.sendtime()));
    notice.informativeText = text(a.content());
    if (settings.value(QStringLiteral("sound")).toInt() == 1)
        notice.soundName = CommonToolsUI::kDefaultSoundName;
    // Type 1 leads a click to handleStockWarningNoticeAction(), which reads these keys. Trade
    // notices use "stockCode" and "stockName" instead, so the two sets cannot be swapped.
    notice.userInfo = {{QStringLiteral("NotifType"), 1},
                       {QStringLiteral("code"), text(a.stockcode())},
                       {QStringLiteral("name"), text(a.stockname())},
                       {QStringLiteral("dataType"), text(a.datatype())},
                       {QStringLiteral("url"), text(a.url())}};
    notice.otherButtonTitle = QVLocalizedString("关闭");
    // The remind type is tested first, so an alert of type 5 offers the announcement button even
    // for market 1 or a futures contract, which otherwise get no action button.
    if (a.remindtype() == 5) {
        notice.hasActionButton = true;
        notice.actionButtonTitle = QVLocalizedString("查看公告");
    } else if (market == 1 || CommonTools::isFuturesType(type)) {
        notice.hasActionButton = false;
    } else {
        notice.hasActionButton = true;
        notice.actionButtonTitle = QVLocalizedString("交易");
        // The order is part of the contract: index 0 is buy and index 1 is sell when the click
        // comes back.
        notice.alternateActionTitles = {QVLocalizedString("买入"), QVLocalizedString("卖出")};
    }
    notice.deliveryRepeatSeconds = 70;
    m_notices.deliverNotification(notice);
}

void QVStockAlertNotices::postStockWarmingNoty()
{
    QVSocketNotifyCenter::defaultCenter().postNotificationName(kStockWarningPush);
}

// A visible message centre reloads its open tab; otherwise the unread count is queried so that the
// mark can change. An empty visibility hook counts as not visible.
void QVStockAlertNotices::refreshMessageCenter(bool reload)
{
    if (m_hooks.isMessageCenterVisible && m_hooks.isMessageCenterVisible()) {
        if (m_hooks.refreshMessageCenterTab)
            m_hooks.refreshMessageCenterTab(reload);
    } else if (m_services.queryUnreadMsgCount) {
        m_services.queryUnreadMsgCount();
    }
}

// The delay is per call: several pushes in a row each schedule their own reload.
void QVStockAlertNotices::reloadMessageWC()
{
    QPointer<QVStockAlertNotices> self(this);
    m_services.schedule(kMessageReloadDelayMs, [self] {
        if (self)
            self->refreshMessageCenter(true);
    });
}

// Unlike a stock alert, this push is neither throttled nor checked against the alert settings, and
// it refreshes the message centre without the delay.
void QVStockAlertNotices::receivePublicationMsg(const QVNotification& n)
{
    MCMsgNotify msg;
    const QVPBAnyPtr payload = QVSocketNotifyCenter::payloadOf(n);
    if (!payload || !qv::QVAnyPacking::unpack(*payload, &msg)) {
        qCWarning(lcApp) << "message-centre push does not unpack: ignored";
        return;
    }
    QVUserNotice notice;
    notice.title = text(msg.title());
    notice.informativeText = text(msg.content());
    notice.soundName = CommonToolsUI::kDefaultSoundName;
    notice.userInfo = {{QStringLiteral("NotifType"), 3}};
    refreshMessageCenter(true);
    m_notices.deliverNotification(notice);
}

void QVStockAlertNotices::didActivateNotification(const QVUserNotice& notice, const QVNoticeActivation& activation)
{
    // A notice can stay on the desktop after a logout; clicking it then does nothing.
    if (!UserModel::currentUser().hasLogin() || notice.userInfo.isEmpty())
        return;
    // Brings the window back before the handlers navigate in it. Without a visibility hook the
    // window is taken as hidden.
    if (!(m_hooks.isMainWindowVisible && m_hooks.isMainWindowVisible()) && m_hooks.showMainWindow)
        m_hooks.showMainWindow();
    switch (notice.notifType()) {
    case 0:
    case 2: handleTradeOrdersStateNoticeAction(notice, activation); break;
    case 1: handleStockWarningNoticeAction(notice, activation); break;
    case 3: showPublicNoticeMessge(); break;
    default: break;
    }
}

// A click on the body opens module 4 with the security and then selects the order list. Without a
// data type the market cannot be determined, so such a notice is ignored.
void QVStockAlertNotices::handleTradeOrdersStateNoticeAction(const QVUserNotice& notice,
                                                            const QVNoticeActivation& activation)
{
    const QVariantMap& info = notice.userInfo;
    const QString dataType = info.value(QStringLiteral("dataType")).toString();
    if (dataType.isEmpty())
        return;
    const QString code = info.value(QStringLiteral("stockCode")).toString();
    const QString name = info.value(QStringLiteral("stockName")).toString();
    if (activation.type == QVNoticeActivation::ContentsClicked) {
        if (m_hooks.swithToModule)
            m_hooks.swithToModule(4, stockOf(code, name, dataType));
        int market = 4;
        int type = -1;
        CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &type, dataType, code);
        // Tradable futures win over the market number here: a tradable futures type gives 3
        // whatever its market, otherwise markets 2 and 1 map to themselves and the rest to 0.
        const int tradeMarket = CommonTools::isFuturesSupportedTrade(type) ? 3 : market == 2 ? 2 : market == 1 ? 1 : 0;
        if (m_hooks.orderPushJumpTab)
            m_hooks.orderPushJumpTab(tradeMarket, info.value(QStringLiteral("orderType")).toString());
        return;
    }
    if (notice.actionButtonTitle == QVLocalizedString("关闭"))
        m_notices.removeAllDeliveredNotifications();
}

void QVStockAlertNotices::handleStockWarningNoticeAction(const QVUserNotice& notice,
                                                        const QVNoticeActivation& activation)
{
    const QVariantMap& info = notice.userInfo;
    const QString code = info.value(QStringLiteral("code")).toString();
    const QString name = info.value(QStringLiteral("name")).toString();
    const QString dataType = info.value(QStringLiteral("dataType")).toString();
    if (activation.type == QVNoticeActivation::ContentsClicked) {
        if (m_hooks.swithToModule)
            m_hooks.swithToModule(1, stockOf(code, name, dataType));
        return;
    }
    // The button title identifies the kind of alert, so this text must match the one set in
    // sendStockWarningUserNotice().
    if (notice.actionButtonTitle == QVLocalizedString("交易")) {
        const int index = activation.alternateActionIndex;
        // The trade button pressed without a buy or sell choice opens nothing.
        if (index != 0 && index != 1)
            return;
        if (!(m_hooks.isMainWindowVisible && m_hooks.isMainWindowVisible()) && m_hooks.showMainWindow)
            m_hooks.showMainWindow();
        int market = 4;
        int type = -1;
        CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &type, dataType, code);
        // The market is tested before the futures type, the reverse of the order list's rule:
        // market 1 gives 1 and market 2 gives 2, even for a futures type. Other markets give 3 for
        // tradable futures, else 0.
        const int tradeType = (market == 1 || market == 2) ? market : CommonTools::isFuturesSupportedTrade(type) ? 3 : 0;
        // The side is the chosen index plus one: buy (0) is passed as 1, sell (1) as 2.
        if (m_hooks.showFastTradeWin)
            m_hooks.showFastTradeWin({{QStringLiteral("kStockItemKey"), stockOf(code, name, dataType)},
                                      {QStringLiteral("kStockDealAllKey"), false},
                                      {QStringLiteral("kStockTradeTypeKey"), tradeType},
                                      {QStringLiteral("kStockDireKey"), index + 1}});
        return;
    }
    // Reached by activations other than a body click on notices without the trade button, such as
    // the announcement button of a type 5 alert.
    if (m_hooks.showNewsWebWin)
        m_hooks.showNewsWebWin(info.value(QStringLiteral("url")).toString(), QVLocalizedString("公告"));
}

void QVStockAlertNotices::showPublicNoticeMessge()
{
    // Passes false, where the push path passes true. The refresh comes first, while the tab the
    // user had open is still selected.
    if (m_hooks.isMessageCenterVisible && m_hooks.isMessageCenterVisible() && m_hooks.refreshMessageCenterTab)
        m_hooks.refreshMessageCenterTab(false);
    // Opens the window when it is closed, and selects the first page.
    if (m_hooks.openMessageCenter)
        m_hooks.openMessageCenter(0);
}
