// The dialog router's trade unlock and lock: the checks before the trade password window, its
// placement, the trade-login result, the lock event every part of the program posts, and the
// main window's lock button.
#include "app/dialogs/QVDialogHandler.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "proto/envelope.pb.h"
#include "trade/rules/QVDealCommonUI.h"
#include "ui/web/WebDialogRoutes.h"
#include "ui/web/WebJumpOpener.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

UserModel& user()
{
    return UserModel::currentUser();
}

bool tradingUnlocked()
{
    return user().hasLoginStockAccount() || user().hasLoginStockSpAccount();
}

void post(const QString& name)
{
    QVNotificationCenter::defaultCenter().postNotification(name);
}

bool newDeviceCheckPending()
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(QVDialogHandler::kNewDevicesLoginKey);
    return !v.isValid() || v.toBool();
}

} // namespace

QVTradeDataRequestBase& QVDialogHandler::dataRequest()
{
    if (!m_dataRequest) {
        m_dataRequest = std::make_unique<QVTradeDataRequestBase>();
        m_dataRequest->setDealDataDelegate(this);
    }
    return *m_dataRequest;
}

void QVDialogHandler::dealUnlockAction(bool unlock, int tradeType)
{
    m_tradeType = tradeType;
    if (user().status() != u"6")
        return;
    if (unlock) {
        if (user().hasSetDealPwd() || !m_hooks.queryDealRelePower) {
            unlockTradeWithTradeType(tradeType);
            return;
        }
        QPointer<QVDialogHandler> self(this);
        m_hooks.queryDealRelePower(QStringLiteral("tradePwdSet"), 0.3, [self](const QVariant& data) {
            if (!self)
                return;
            if (data.typeId() == QMetaType::QVariantMap && !data.toMap().isEmpty())
                self->tradePwdTypeCallBackInfo(data.toMap());
            else
                self->unlockTradeWithTradeType(int(self->m_tradeType));
        });
        return;
    }
    if (!tradingUnlocked())
        return;
    user().setHasLoginStockAccount(false);
    user().setHasLoginStockSpAccount(false);
    // The router's own lock observer clears the flags again and sends the trade logout (18);
    // it is sent here only when that observer is not listening, so a lock sends it once.
    const int exitsBefore = m_exitDealCount;
    QVTradeDataRequestBase::postNotifitionCenter(0, false, false);
    post(kRefreshDealLockKey);
    if (m_exitDealCount == exitsBefore)
        sendExitDeal();
    post(kDealOrderBuySell);
}

void QVDialogHandler::sendExitDeal()
{
    ++m_exitDealCount;
    dataRequest().reqForExitDeal();
}

void QVDialogHandler::tradePwdTypeCallBackInfo(const QVariantMap& info)
{
    if (!info.contains(QStringLiteral("tradePwdSet")))
        return;
    const QString value = info.value(QStringLiteral("tradePwdSet")).toString();
    if (value == u"0") {
        reSetTradePwd();
        return;
    }
    if (value == u"1")
        QVPreferenceManager::setPreferenceValue(true, QStringLiteral("QVPerReSetDealPwdKey"));
    unlockTradeWithTradeType(int(m_tradeType));
}

void QVDialogHandler::reSetTradePwd()
{
    bool setNow = false;
    if (m_hooks.askSetTradePassword) {
        setNow = m_hooks.askSetTradePassword();
    } else {
        const QIcon icon = QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_alarm2"));
        setNow = QVDealCommonUI::waringPopWcWithTit(QVLocalizedString("提示"),
                                                   QVLocalizedString("您的证券账户已开通，请先设置交易密码"),
                                                   QVLocalizedString("温馨提示"), icon,
                                                   {QVLocalizedString("立即设置"), QVLocalizedString("取消")})
                 == 1000;
    }
    if (!setNow)
        return;
    const QString fallback = m_hooks.partnerHomePage ? m_hooks.partnerHomePage() : QString();
    if (m_hooks.openWebTarget)
        m_hooks.openWebTarget(QStringLiteral("11004"), fallback);
    else
        qv::openLoggedInPage(QStringLiteral("11004"), fallback);
}

void QVDialogHandler::unlockTradeWithTradeType(int tradeType)
{
    if (!newDeviceCheckPending()) {
        unLockDealAction(tradeType);
        return;
    }
    // The answer comes back as getConditionSingleStateCallBack with type "4".
    dataRequest().reqGetFirTradeRiskDisclosureWithType(QStringLiteral("4"));
}

QVBMPSwitchHandle* QVDialogHandler::bmpSwitchHandle()
{
    if (!m_bmpSwitchHandle)
        m_bmpSwitchHandle = std::make_unique<QVBMPSwitchHandle>();
    return m_bmpSwitchHandle.get();
}

QVTradePwdWC* QVDialogHandler::tradePwdWC()
{
    auto* w = slotOf<QVTradePwdWC>(kTradePwdWC);
    if (!w) {
        w = static_cast<QVTradePwdWC*>(adopt(kTradePwdWC, std::make_unique<QVTradePwdWC>()));
        w->setPwdDelegate(this);
    }
    return w;
}

void QVDialogHandler::unLockDealAction(int tradeType)
{
    QVTradePwdWC* w = tradePwdWC();
    if (w->isVisible())
        return;
    setWindowLevel(w, 2);
    QWidget* main = qvMainWin();
    if (main && main->isVisible())
        w->move(main->geometry().center() - QPoint(w->width() / 2, w->height() / 2));
    else
        centre(w);
    bringToFront(w);
    w->setTradeType(tradeType);
}

void QVDialogHandler::loginPwdIsNotCorrect(const PBResponse& response, const QString&)
{
    updateOverAllSituationDealLockImage();
    if (newDeviceCheckPending())
        dataRequest().reqSetFirTradeRiskDisclosureWithType(QStringLiteral("4"));
    // Only once the unlock is done: an answer that asks for the one-time code first would put the
    // quote-level prompt over the code window, and the Return that confirms the code would press
    // the prompt's default button.
    // The unlock takes back a real-time level the member holds, and asks nothing: a member
    // without one is offered it by the quote-level prompt of the login, and buys it when asking.
    if (response.responsecode() == 0 && tradingUnlocked() && !user().canReadLv2())
        bmpSwitchHandle()->reqRestoreHeldHkLevel();
    post(kRefreshDealLockKey);
    post(kDealOrderBuySell);
}

void QVDialogHandler::getConditionSingleStateCallBack(bool state, const QString& reqType)
{
    if (reqType == u"4") {
        QVPreferenceManager::setPreferenceValue(state, kNewDevicesLoginKey);
        unLockDealAction(int(m_tradeType));
    } else if (reqType == u"3") {
        // The option risk disclosure: signed opens the fast trade window, else the agreement
        // page first, whose closing opens it.
        if (state) {
            fastTradeWin(m_fastTradeItem, m_reChoose, m_chooseType, m_isConvenTrade, m_dealInfoDic);
            return;
        }
        QPointer<QVDialogHandler> self(this);
        auto reopen = [self] {
            if (self)
                self->fastTradeWin(self->m_fastTradeItem, self->m_reChoose, self->m_chooseType, self->m_isConvenTrade,
                                   self->m_dealInfoDic);
        };
        if (m_hooks.showOptionTradeSignAgreement)
            m_hooks.showOptionTradeSignAgreement(reopen);
        else
            webRoutes().showOptionTradeSignAgreement();
    }
}

void QVDialogHandler::setConditionSingleStateCallBack(bool state, const QString& reqType)
{
    if (reqType != u"4")
        return;
    const bool wasPending = newDeviceCheckPending();
    QVPreferenceManager::setPreferenceValue(!state, kNewDevicesLoginKey);
    if (state && tradingUnlocked()) {
        if (QWidget* w = window(kTradePwdWC); w && w->isVisible())
            w->close();
        // The account figures and lists were masked while the device check was pending: they
        // show the unlocked account now, not at their next refresh.
        if (wasPending)
            post(kRefreshDealLockKey);
    }
}

void QVDialogHandler::quitTradeLoginLockAction(const QVariantMap& info)
{
    const bool timeout = info.value(QStringLiteral("Timeout")).toBool();
    const bool isUnlock = info.value(QStringLiteral("IsUnlock")).toBool();
    if (timeout) {
        user().setHasLoginStockAccount(false);
        user().setHasLoginStockSpAccount(false);
        // One re-prompt per time-out; the server has already ended the trade login.
        if (user().loginDealTimeOut())
            return;
        user().setLoginDealTimeOut(true);
        post(kRefreshDealLockKey);
        dealUnlockAction(true, 4);
        tradePwdWC()->setErrorPromptTips(QVLocalizedString("交易解锁已超时"),
                                         QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_focus")),
                                         false);
        return;
    }
    if (isUnlock)
        return;
    user().setHasLoginStockAccount(false);
    user().setHasLoginStockSpAccount(false);
    post(kRefreshDealLockKey);
    sendExitDeal();
}

void QVDialogHandler::updateOverAllSituationDealLockImage()
{
    if (m_hooks.lockStateChanged)
        m_hooks.lockStateChanged();
}
