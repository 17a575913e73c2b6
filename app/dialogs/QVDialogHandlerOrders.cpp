// The dialog router's fast trade window and order pop-ups: their gates, creation, placement and
// reuse, and the callbacks by which they talk back.
#include "app/dialogs/QVAuxWindow.h"
#include "app/dialogs/QVDialogHandler.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "trade/amend/QVDealModifyOrderWC.h"
#include "trade/condorder/QVStockCondOrderWC.h"
#include "trade/accounts/QVUnifyPurPowerWC.h"
#include "trade/futures/QVSpChangeOrderVC.h"
#include "trade/model/amend/QVTradeModRules.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/orderlist/QVOrderListWC.h"
#include "trade/quantity/QVDealSetNumVC.h"
#include "ui/web/QVWebWindowCtr.h"
#include "ui/web/WebDialogRoutes.h"

#include <QApplication>

namespace {

// Looked up on each call, so every gate below reads the permissions and logins held at that
// moment.
UserModel& user()
{
    return UserModel::currentUser();
}

} // namespace

// Returns true when the window must stay shut. The first matching rule supplies the reason, and
// the previous reason is cleared first, so m_fastTradeRefusal describes the latest check only. A
// request without a security passes, since there is no market to test. Example: market 1 with
// ASharePermission false gives "no A-share permission", and the futures rule is then not
// evaluated.
bool QVDialogHandler::refuseFastTrade(const std::optional<QVStockItem>& stock)
{
    m_fastTradeRefusal.clear();
    if (!stock)
        return false;
    const qint64 market = stock->marketType();
    if (market == 4)
        m_fastTradeRefusal = QStringLiteral("the security's market has no trading");
    else if (market == 1 && !user().marketPermission().ASharePermission)
        m_fastTradeRefusal = QStringLiteral("no A-share permission");
    else if (CommonTools::isFuturesSupportedTrade(int(stock->stockType())) && !user().whiteList().supportSpTrade)
        m_fastTradeRefusal = QStringLiteral("futures trading is not on the white list");
    if (m_fastTradeRefusal.isEmpty())
        return false;
    qCInfo(lcApp).noquote() << "fast trade window not opened for" << stock->securityCode() << "-" << m_fastTradeRefusal;
    return true;
}

void QVDialogHandler::showFastTradeWin(const std::optional<QVStockItem>& stock, bool rechoose, int type, bool conven,
                                       const QVariantMap& convenTradeInfo)
{
    if (refuseFastTrade(stock))
        return;
    // For a US option no window opens in this call. The five arguments wait in members because the
    // disclosure answer arrives later through the delegate. There is one set of them, so a second
    // option request made before the answer replaces the first.
    if (stock && CommonTools::isUSOptionTypeStockType(int(stock->marketType()), int(stock->stockType()))) {
        // Opens when the answer says the option risk disclosure is signed (type "3").
        m_fastTradeItem = stock;
        m_reChoose = rechoose;
        m_chooseType = type;
        m_isConvenTrade = conven;
        m_dealInfoDic = convenTradeInfo;
        dataRequest().requestGetBlackMarketSingleRiskExposureState(QStringLiteral("3"));
        return;
    }
    fastTradeWin(stock, rechoose, type, conven, convenTradeInfo);
}

void QVDialogHandler::fastTradeWin(const std::optional<QVStockItem>& stock, bool rechoose, int type, bool conven,
                                   const QVariantMap& convenTradeInfo)
{
    // Checked here too, because this method is public and can be entered without passing through
    // showFastTradeWin.
    if (refuseFastTrade(stock))
        return;
    auto* w = slotOf<QVFastDealAccountInfoWC>(kFastTradeWc);
    if (!w) {
        w = static_cast<QVFastDealAccountInfoWC*>(adopt(kFastTradeWc, std::make_unique<QVFastDealAccountInfoWC>()));
        w->setDelegate(this);
        // Set at creation only, so this line does not undo a level chosen later through
        // fastTradeWinAtTopLv when the window is opened again.
        setWindowLevel(w, 1);
    }
    // Only a hidden window is placed; a visible one stays where the user has it and merely
    // receives the new request.
    if (!w->isVisible()) {
        if (const std::optional<QPointF> at = storedPoint(QVPreferenceManager::getPreferenceValueByKey(kFastDealPanelFrameKey))) {
            w->move(at->toPoint());
            keepOnScreen(w);
        } else {
            // Widths only: the main window's origin is not added.
            const QWidget* main = qvMainWin();
            // Half the main window's width minus half of this window's: with widths 1400 and 400,
            // x is 700 - 200 = 500.
            const double x = (main ? main->width() : 0) / 2.0 - w->width() / 2.0;
            w->move(int(x), 405);
            QVPreferenceManager::setPreferenceValue(QVariantList{x, 717.0}, kFastDealPanelFrameKey);
        }
    }
    w->fastTradeWin(stock, rechoose, type, conven, convenTradeInfo);
    bringToFront(w);
}

QVFastDealAccountInfoWC* QVDialogHandler::fastTradeWc() const
{
    return slotOf<QVFastDealAccountInfoWC>(kFastTradeWc);
}

void QVDialogHandler::fastTradeChangeDirection(const QVariantMap& direction)
{
    // A value of 1 is passed on as 1 and everything else as 2; a missing key reads as 0 and
    // therefore also gives 2. Without a fast trade window the call does nothing.
    if (QVFastDealAccountInfoWC* w = fastTradeWc())
        w->changeDealDirection(direction.value(QStringLiteral("kStockDireKey")).toInt() == 1 ? 1 : 2);
}

bool QVDialogHandler::fastTradeWindowIsKey() const
{
    const QVFastDealAccountInfoWC* w = fastTradeWc();
    // Visibility alone is enough, so an open window without keyboard focus also answers true.
    return w && (w->isActiveWindow() || w->isVisible());
}

void QVDialogHandler::handleFastTradeHotKeyEventWithKeyId(const QString& keyId, bool needDeal)
{
    if (QVFastDealAccountInfoWC* w = fastTradeWc())
        w->handleHotKeyEventWithKeyId(keyId, needDeal);
}

void QVDialogHandler::fastTradeWinAtTopLv(bool top)
{
    if (QVFastDealAccountInfoWC* w = fastTradeWc())
        setWindowLevel(w, top ? 1 : 0);
}

// Also reached from the fast trade window itself through fastDealAccountTypeChange, in which case
// the call goes back into the window that reported the change.
void QVDialogHandler::switchFastTradeAccountTab(int tradeType)
{
    if (QVFastDealAccountInfoWC* w = fastTradeWc())
        w->dealTypeChange(tradeType);
}

void QVDialogHandler::fastDealFundsAction(int tag)
{
    // Tags 0 to 2 lead to pages of the web routes, while 3 opens this router's own slot window;
    // other tags are ignored.
    switch (tag) {
    case 0:
        webRoutes().showStoreFunds();
        break;
    case 1:
        webRoutes().showDrawFunds();
        break;
    case 2:
        webRoutes().showSecurityFuturesSwitch();
        break;
    case 3:
        createUnifyPurPowerWC();
        break;
    default:
        break;
    }
}

void QVDialogHandler::showDealModifyOrderWc(const QVStockItem& stock, int tradeType, const UserTradeModel& order,
                                            bool needAddOrderInfo)
{
    const bool futures = tradeType == 3;
    // Futures (type 3) and the other trade types depend on separate logins, so being signed in to
    // one does not open the other's amendment. Only the trade type goes to the unlock; the order
    // is not kept here.
    if (futures ? !user().hasLoginStockSpAccount() : !user().hasLoginStockAccount()) {
        dealUnlockAction(true, tradeType);
        return;
    }
    // Only one of the two amendment windows shows at a time.
    if (QWidget* other = window(futures ? kDealModifyOrderWC : kSpChangeOrderWC); other && other->isVisible())
        other->close();
    if (futures) {
        auto* w = slotOf<QVSpChangeOrderWC>(kSpChangeOrderWC);
        if (!w) {
            // The factory returns a raw pointer; wrapping it at once hands ownership to the slot.
            w = static_cast<QVSpChangeOrderWC*>(
                adopt(kSpChangeOrderWC, std::unique_ptr<QWidget>(QVSpChangeOrderWC::createSpChangeOrderWithDealType(3))));
            w->setTitleName(QVLocalizedString("改单(期货)"));
        }
        setWindowLevel(w, 1);
        bringToFront(w);
        centre(w);
        // The futures window is shown and centred first, then given its security and the order's
        // values.
        w->setStockItem(stock);
        w->changeOrderFillDataToScreen(order);
        return;
    }
    auto* w = slotOf<QVDealModifyOrderWC>(kDealModifyOrderWC);
    if (!w) {
        w = static_cast<QVDealModifyOrderWC*>(
            adopt(kDealModifyOrderWC, std::unique_ptr<QWidget>(QVDealModifyOrderWC::createModifyOrderWc(needAddOrderInfo))));
    }
    // Repeated after creation because the window is reused: the flag given to the factory belongs
    // to the first opening only, and this order may need another.
    w->setNeedAddOrder(needAddOrderInfo);
    w->setTradeType(tradeType);
    w->setStockItem(stock);
    w->setModifyOrderModel(order);
    setWindowLevel(w, 1);
    bringToFront(w);
    centre(w);
    // Comes last, once flag, trade type, security and order are all those of this opening; earlier
    // it would run against the previous order's values.
    w->refreshData();
}

void QVDialogHandler::openModifyOrder(const UserTradeModel& order, bool withAttachedOrders)
{
    // The exchange decides the trade type, which then serves twice: to build the security from the
    // row and to choose between the futures and the stock window.
    const int tradeType = qv::AmendRules::tradeTypeOfExchange(order.exchangeType());
    showDealModifyOrderWc(QVDealCommon::getDealStockDataType(order, tradeType), tradeType, order, withAttachedOrders);
}

void QVDialogHandler::popOrderListWcWithInfo(const QVariantMap& info, const std::optional<QVStockItem>& stock)
{
    const int tradeType = info.value(QStringLiteral("tradeType")).toInt();
    auto* w = slotOf<QVOrderListWC>(kOrderListWc);
    if (!w) {
        w = static_cast<QVOrderListWC*>(adopt(kOrderListWc, std::unique_ptr<QWidget>(
                                                                QVOrderListWC::createOrderListWCWithTradeType(tradeType))));
        // Centred only when made, so this method leaves a reused list where the user moved it.
        centre(w);
    }
    // Needed for a reused window, which was created for the trade type of its first opening.
    w->setTradeType(tradeType);
    w->fillScreenInfo(info, stock);
    // Attached at each opening, since windowWillClose has the parent let go of a closing window.
    attach(w);
    bringToFront(w);
}

// This editor is not held in m_slots, so the slot functions do not reach it. Its top-level window
// is centred, not the editor widget inside it.
void QVDialogHandler::showTradeNumLockSet(const QVariantMap& info)
{
    if (info.isEmpty())
        return;
    // The editor keeps its own small window (made once, reused, above normal windows), centred
    // at every opening.
    if (QVDealSetNumVC* editor = QVDealSetNumVC::showTradeNumLockSet(info))
        centre(editor->window());
}

void QVDialogHandler::showCondOrderWithStockItem(const std::optional<QVStockItem>& stock, const QVariantMap& baseData)
{
    // Missing keys read as 0 for both types.
    const int tradeType = baseData.value(QStringLiteral("tradeType")).toInt();
    const int orderType = baseData.value(QStringLiteral("orderType")).toInt();
    auto* w = slotOf<QVStockCondOrderWC>(kStockCondOrderWc);
    if (!w) {
        w = static_cast<QVStockCondOrderWC*>(adopt(kStockCondOrderWc, std::make_unique<QVStockCondOrderWC>()));
        w->setObjectName(kStockCondOrderWc);
        w->setDelegate(this);
    }
    // The size must be settled before placement, because both the centring and keepOnScreen depend
    // on it.
    w->applySize(tradeType, orderType);
    w->setUpTitleBar();
    if (const std::optional<QPointF> at = storedPoint(QVPreferenceManager::getPreferenceValueByKey(kCondOrderPopPiontKey))) {
        w->move(at->toPoint());
        keepOnScreen(w);
    } else {
        const QWidget* main = qvMainWin();
        // Taken from sizes alone, as in fastTradeWin: a main window of 1400 by 900 and a 600 wide
        // order window give x = 700 - 300 = 400 and y = 450 - 32 = 418.
        const double x = (main ? main->width() : 0) / 2.0 - w->width() / 2.0;
        const double y = (main ? main->height() : 0) / 2.0 - 32;
        w->move(int(x), int(y));
        QVPreferenceManager::setPreferenceValue(QVariantList{x, y + 370.0}, kCondOrderPopPiontKey);
    }
    // Applied on every call, so a window lowered through stockCondOrderWinIsPlacedAtTheTop is
    // raised again by the next request, including one from stockMarketTypeChange.
    setWindowLevel(w, 2);
    bringToFront(w);
    w->showCondOrderWithStockItem(stock, baseData);
}

void QVDialogHandler::stockCondOrderWinIsPlacedAtTheTop(bool top)
{
    if (QWidget* w = window(kStockCondOrderWc))
        setWindowLevel(w, top ? 2 : 0);
}

void QVDialogHandler::stockMarketTypeChange(int tradeType, int orderType)
{
    // Goes through the normal opening so that size, title bar and content are redone for the new
    // types. No security is passed, and the key spellings must stay as they are, because the map
    // is read by name.
    showCondOrderWithStockItem(std::nullopt, {{QStringLiteral("tradeType"), tradeType},
                                              {QStringLiteral("palceOrderType"), 0},
                                              {QStringLiteral("orderType"), orderType}});
}

void QVDialogHandler::showUnifyPurPower()
{
    // One floating window for the sign-up and the commission plan (their pages replace each
    // other); it tells nobody when it closes.
    auto* w = slotOf<QVUnifyPurPowerWC>(kUnifyPurPowerWC);
    if (!w)
        w = static_cast<QVUnifyPurPowerWC*>(
            adopt(kUnifyPurPowerWC, std::unique_ptr<QWidget>(QVUnifyPurPowerWC::createSignedType(0))));
    setWindowLevel(w, 1);
    bringToFront(w);
    centre(w);
}

void QVDialogHandler::createUnifyPurPowerWC()
{
    // Must run first: it fills the slot, which is why the pointer below is used without a null
    // check.
    showUnifyPurPower();
    auto* w = slotOf<QVUnifyPurPowerWC>(kUnifyPurPowerWC);
    w->setWindowTitle(QVLocalizedString("统一购买力"));
    w->setUrlString(QVClientConfig::shareClientConfig().urls().UnifiedPurchasingPowerSettings());
}

void QVDialogHandler::commissionPlanClickAciton()
{
    showUnifyPurPower();
    auto* w = slotOf<QVUnifyPurPowerWC>(kUnifyPurPowerWC);
    // Title and address are both set on every call, because the same window may still carry those
    // of the purchasing power page.
    w->setWindowTitle(QVLocalizedString("我的佣金方案"));
    w->setUrlString(QVClientConfig::shareClientConfig().urls().AC_COMMISSION());
}
