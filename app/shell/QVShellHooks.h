#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QWidget;

// What the login-state transitions, the socket init handling, the main timer, the trade pushes
// and the desktop notices need of the main window and of the windows it owns (dialog router,
// message centre, mini and list windows, fast trade window). The main window controller fills
// these once; each one left empty does nothing (or answers false / nothing).
struct QVShellHooks {
    // ---- Main window content ----
    // Saves the stock page's state, the watchlist and the last module path (before the session ends).
    std::function<void()> saveContent;
    // Closes the main window (logout).
    std::function<void()> closeMainWindow;
    // Tears the main window content down.
    std::function<void()> deallocContent;
    // Enables the login-dependent menu items while a user is logged in, disables them otherwise.
    std::function<void()> updateTopMenuState;
    // Shows the current window (the login window while nobody is logged in).
    std::function<void()> showCurrentWindow;
    // The main window itself (the parent of the shell's alerts); null when there is none.
    std::function<QWidget*()> mainWindow;
    // The main window is on screen (not hidden, not minimised).
    std::function<bool()> isMainWindowVisible;
    // Brings the main window back (shown, de-minimised, in front).
    std::function<void()> showMainWindow;
    // Redraws the status bar's connection texts.
    std::function<void()> refreshConnectedState;
    // The status bar and the visible module tab refresh (the timer's visible-content step).
    std::function<void()> refreshMainWindowContent;
    // Shows or clears the side bar's unread-message mark.
    std::function<void(int unreadCount)> setUnreadMessageCount;

    // ---- Navigation and windows ----
    // The one module switch (0 market, 1 stock, 4 trade, 6 fast trade window) with a security.
    std::function<void(int module, const QVariant& stock)> swithToModule;
    // The trade tab's order list of a trade market (0 HK, 1 A-share, 2 US, 3 futures).
    std::function<void(int tradeMarket, const QString& orderType)> orderPushJumpTab;
    // Opens the fast trade window for a security and sets its side:
    // {"kStockItemKey", "kStockDealAllKey", "kStockTradeTypeKey", "kStockDireKey"}.
    std::function<void(const QVariantMap& direction)> showFastTradeWin;
    // Opens an address in a news web window with a title.
    std::function<void(const QString& url, const QString& title)> showNewsWebWin;
    // The message centre: whether its window is visible, refresh of the open tab, open it on a page.
    std::function<bool()> isMessageCenterVisible;
    std::function<void(bool reload)> refreshMessageCenterTab;
    std::function<void(int page)> openMessageCenter;

    // ---- Dialog router and trade screens ----
    // Refreshes the open modify-order, deal-detail, fast-trade and similar windows (every tick).
    std::function<void()> refreshDialogDetail;
    // Member preference synchronisation.
    std::function<void()> reqSynPreferencesInfo;
    // Locks trading when the server no longer holds it unlocked (an own check runs when empty).
    std::function<void()> queryDealLoginState;
    // The to-do list query (force: whatever day it last ran).
    std::function<void(bool force)> processTodoAction;
    // The callable bull/bear contract recovery-price warning.
    std::function<void(const QVariantMap& warning)> bullBearRiskWarning;

    // ---- Compact windows ----
    std::function<bool()> isMiniWindowVisible;
    std::function<void()> miniThreeSecondsRefresh;
    std::function<void()> miniQueryCurrentTimeAndUpdateData;
    std::function<bool()> isListWindowVisible;
    std::function<void()> listWindowThreeSecondRefresh;

    // ---- Termination ----
    // Uploads the user's hot-key table when it has not been uploaded yet.
    std::function<void()> uploadShortcutsIfNeeded;
};
