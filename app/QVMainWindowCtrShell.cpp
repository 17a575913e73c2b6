// The main window's share of the shell hooks: what the login-state transitions, the socket init
// handling, the main timer and the notices reach of the main window and the windows it owns.
#include "app/QVMainWindowCtr.h"

#include "app/dialogs/QVDialogHandler.h"

#include "watchlist/compact/QVListWinWC.h"
#include "ui/dialogs/QVMessageWC.h"
#include "app/mainwindow/QVNavigationPath.h"
#include "ui/statusbar/QVStatusBarView.h"
#include "app/shell/QVShellHooks.h"

#include <QPointer>

// Each hook set here is a closure that reaches the window through one guarded pointer, so the
// table can outlive the window: after that, actions do nothing and the visibility queries answer
// false. Calls for the mini window are passed on to the window's own m_hooks, while those for the
// status bar, message centre and list window go to the objects the window hands out. Hooks not
// assigned here keep what h already held.
void QVMainWindowCtr::fillShellHooks(QVShellHooks& h)
{
    // QPointer turns null when the window is destroyed; a captured raw this would dangle.
    QPointer<QVMainWindowCtr> self(this);
    // Wraps an action so that it runs only while the window lives, with the hook's arguments
    // forwarded after the window. The wrapper returns nothing, so the hooks that answer a bool
    // capture self and test it themselves.
    auto with = [self](auto fn) {
        return [self, fn](auto&&... args) {
            if (self)
                fn(*self, std::forward<decltype(args)>(args)...);
        };
    };
    h.saveContent = with([](QVMainWindowCtr& w) { w.saveContent(); });
    h.deallocContent = with([](QVMainWindowCtr& w) { w.deallocContent(); });
    h.refreshConnectedState = with([](QVMainWindowCtr& w) {
        if (w.qvStatusBar())
            w.qvStatusBar()->serverNetworkLinks();
    });
    h.refreshMainWindowContent = with([](QVMainWindowCtr& w) { w.threeSecondRefresh(); });
    // Only the presence of unread messages gets through: 3 sets the mark, 0 or a negative count
    // clears it.
    h.setUnreadMessageCount = with([](QVMainWindowCtr& w, int unread) { w.setUnreadMessageMark(unread > 0); });
    h.swithToModule = with([](QVMainWindowCtr& w, int module, const QVariant& stock) {
        w.swithToModule(module, qv::stockFromVariant(stock));
    });
    h.orderPushJumpTab = with([](QVMainWindowCtr& w, int tradeMarket, const QString& orderType) {
        if (QVMainModule* trade = w.module(QVMainModule::Trade))
            trade->orderPushJumpTab(tradeMarket, orderType);
    });
    h.isMessageCenterVisible = [self] { return self && self->hasMessageWC() && self->messageWC()->isVisible(); };
    h.refreshMessageCenterTab = with([](QVMainWindowCtr& w, bool reload) {
        if (w.hasMessageWC())
            w.messageWC()->refreshCurrentTabMessageInfo(reload);
    });
    h.openMessageCenter = with([](QVMainWindowCtr& w, int page) {
        // Opening must come first, because the next line uses messageWC() without the
        // hasMessageWC() test made above.
        w.openMessageCenterWindow();
        w.messageWC()->switchToMessagePage(page);
    });
    h.queryDealLoginState = with([](QVMainWindowCtr& w) { w.queryDealLoginState(); });
    h.processTodoAction = with([](QVMainWindowCtr& w, bool force) { w.processTodoAction(force); });
    h.refreshDialogDetail = with([](QVMainWindowCtr& w) {
        if (w.initialState())
            w.dialogHandler().refreshDialogDetail();
    });
    h.reqSynPreferencesInfo = with([](QVMainWindowCtr& w) {
        if (w.initialState())
            w.dialogHandler().reqSynPreferencesInfo();
    });
    // A stock-alert notice: the window opens for the security, then takes the notice's side.
    h.showFastTradeWin = with([](QVMainWindowCtr& w, const QVariantMap& direction) {
        // The same map carries both the security, under kStockItemKey, and the direction read
        // next.
        w.showFastTradeWin(qv::stockFromVariant(direction.value(QStringLiteral("kStockItemKey"))), true, 0, false, {});
        w.fastTradeChangeDirection(direction);
    });
    // An unset entry in m_hooks counts as not visible.
    h.isMiniWindowVisible = [self] { return self && self->m_hooks.isMiniWindowVisible && self->m_hooks.isMiniWindowVisible(); };
    h.miniThreeSecondsRefresh = with([](QVMainWindowCtr& w) {
        if (w.m_hooks.miniThreeSecondsRefresh)
            w.m_hooks.miniThreeSecondsRefresh();
    });
    h.miniQueryCurrentTimeAndUpdateData = with([](QVMainWindowCtr& w) {
        if (w.m_hooks.miniQueryCurrentTimeAndUpdateData)
            w.m_hooks.miniQueryCurrentTimeAndUpdateData();
    });
    h.isListWindowVisible = [self] { return self && self->listWC() && self->listWC()->isVisible(); };
    h.listWindowThreeSecondRefresh = with([](QVMainWindowCtr& w) {
        if (w.listWC())
            w.listWC()->threeSecondRefreshEvent();
    });
}
