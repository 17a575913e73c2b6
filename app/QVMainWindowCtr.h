#pragma once

#include "app/mainwindow/QVMainModule.h"
#include "app/mainwindow/QVSideBarVC.h"
#include "app/shell/QVKeyboardElf.h"
#include "data/shortcuts/QVHotKeyEventDelegate.h"
#include "ui/search/QVStockSearchVc.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QVDialogHandler;
class QVListWinWC;
class QVMessageWC;
class QVStackArea;
class QVStatusBarView;
struct QVShellHooks;
class QVTipsButton;
class QVTodoWC;
class QVTradeFlags;
class QVUserMemberQueries;

// The main window of the terminal. While nobody is logged in only its menus exist (the window
// stays closed); after each member login the shell calls setUpMainWindow() and then
// handleLoginSuccessAction(). The set-up builds the chrome (title strip with the search box and
// the six tools, side bar, status bar) and the module pages, and returns to the place the user
// left; the module switch swithToModule() is the one entry through which any screen opens a
// module or a security. deallocContent() tears the content down again (logout, theme switch).
// The application delegate owns the one instance; main thread only.
class QVMainWindowCtr : public QMainWindow,
                        public QVSideBarDelegate,
                        public QVMainModuleHost,
                        public QVStockSearchVcDelegate,
                        public KeyboardElfDelegate,
                        public QVHotKeyEventDelegate {
    Q_OBJECT
public:
    // The tags of the window menu's items that need a logged-in user.
    static constexpr int kLoginMenuTagTrade = 2;
    static constexpr int kLoginMenuTagAccount = 3;
    static constexpr int kSideBarWidth = 72;
    static constexpr int kTitleBarHeight = 44;
    static inline const QString kCurrentViewBeforeQuit = QStringLiteral("QVCurrentViewBeforeQuit");
    static inline const QString kIsFirstLogin = QStringLiteral("IsFirstLogin");

    // The title-bar tools, left to right.
    enum Tool { CustomService = 0, StockPanels, DealLock, ChangeTheme, ListWin, MsgCenter, ToolCount };

    // What the main window asks of screens that are not part of it; unset members log the request.
    struct Hooks {
        // The fast trade window for a security (module 6, and a market page's trade request).
        std::function<void(const std::optional<QVStockItem>& stock)> showFastTradeWin;
        std::function<void()> openMiniWindow;
        std::function<void()> lockOrUnlockTrade;
        std::function<void()> changeTheme;
        std::function<void()> customService;
        // Starts the investor-identification consent flow with its pop-up window.
        std::function<void()> hkRetroactiveHBCAN;
        // The trade-unlock check found the server's trade login gone: lock trading on the client.
        std::function<void()> lockTradeOnClient;
        // Windows the teardown leaves open (the login window).
        std::function<bool(QWidget* window)> keepOnTeardown;
        // A set-up begins (before anything of the login can answer) / the content was torn down.
        std::function<void()> willSetUp;
        std::function<void()> contentTornDown;
        // The trade-unlock idle clock starts again (user activity while trading is unlocked).
        std::function<void()> restartIdleClock;
        // The current window of the application (the main window while logged in, else the login
        // window); empty: the main window.
        std::function<QWidget*()> currentWindow;
        // The mini window: whether it is visible, and closing it.
        std::function<bool()> isMiniWindowVisible;
        std::function<void()> closeMiniWindow;
        // The mini window has the keyboard (the hot keys work there too).
        std::function<bool()> isMiniWindowKey;
        // The mini window's part of the 3-second tick and of every sixth tick.
        std::function<void()> miniThreeSecondsRefresh;
        std::function<void()> miniQueryCurrentTimeAndUpdateData;
        // The application delegate's update check ("检查更新").
        std::function<void()> checkUpdate;
        // The member logs out ("退出登录"): the login-state transitions' logout.
        std::function<void()> logout;
        // Opens an address in the desktop's browser; encoded: percent-encode it first (empty: the
        // tool kit's opener).
        std::function<void(const QString& address, bool encoded)> openInBrowser;
        // Opens a signed-in web page of a target with its fallback address (empty: the web
        // stack's page jump).
        std::function<void(const QString& target, const QString& fallbackUrl)> openWebTarget;
        // The broker's public page used when a configured address is missing (a deployment setting).
        std::function<QString()> fallbackWebAddress;
        // Whether this is the app-store build (hides the update item, tag 501).
        std::function<bool()> isMacStore;
    };

    explicit QVMainWindowCtr(QWidget* parent = nullptr);
    ~QVMainWindowCtr() override;

    Hooks& hooks() { return m_hooks; }
    // The shell's member queries (trade flags, to-do list, trade-unlock state).
    void setMemberQueries(QVUserMemberQueries* queries);

    // Fills the shell's hooks that reach the main window (once, by the application delegate).
    void fillShellHooks(QVShellHooks& hooks);

    // ---- Menus ----
    QMenu* winMenuMain() const { return m_winMenuMain; }
    // Items tagged 2 or 3 are enabled exactly while a user is logged in; others are left alone.
    void updateTopMenuState();
    // The application menu bar: localisation, validation (shown and enabled) of every item, the
    // commands and the theme menu.
    void _appMenuLocalized();
    // Shows or hides and enables or disables an item; returns enabled.
    bool validateMenuItem(QAction* item);
    void validateMenus();
    // An item of the menu bar by its simplified-Chinese title key (null when there is none).
    QAction* menuItem(const char* titleKey) const;
    QList<QMenu*> topMenus() const;
    void preferences();
    void storeFunds();
    void drawFunds();
    void securityFuturesSwitchAction();
    void unifyPurPowerAction();
    void commissionPlanClickAciton();
    void myMarketPermissionAction();
    void dealDataDownLoadAction();
    void modkfyLoginPwd();
    void modkfyTradePwd();
    void useHelp();
    void feedBack();
    void customServiceAction();
    void disclaimer();
    void about();
    void shortcutKeyHelp();
    void checkUpdateAction();
    // A configured web address, or the fallback when it is missing or empty.
    QString configuredAddress(const QString& key) const;
    QMenu* changeThemeMenu();
    void changeThemeBtnClick();
    // A theme menu item was chosen (tag 0 white, 1 dark).
    void themeClicked(int tag);
    // What the application menu's About item does.
    void setAboutAction(std::function<void()> action) { m_about = std::move(action); }

    // ---- Set-up and login ----
    void setUpMainWindow();
    void handleLoginSuccessAction();
    void queryDealRelePowerWithValues();
    // Shows the day's to-do list unless the to-do window was closed earlier today (force: always).
    void processTodoAction(bool force);
    // Locks trading on the client when the server no longer holds the trade login.
    void queryDealLoginState();
    // The steps of the latest set-up and login-success run, in order (also logged).
    const QStringList& setUpSteps() const { return m_setUpSteps; }
    const QStringList& loginSuccessSteps() const { return m_loginSteps; }
    bool initialState() const { return m_initialState; }
    // The theme switch: the window closes, its content is torn down and set up again in the skin.
    void switchTheme(int skinID);
    bool firstLoad() const { return m_firstLoad; }

    // ---- Dialog router and its forwarders ----
    QVDialogHandler& dialogHandler();
    void dealUnlockAction(bool unlock, int tradeType);
    void showFastTradeWin(const std::optional<QVStockItem>& stock, bool rechoose, int type, bool conven,
                          const QVariantMap& convenTradeInfo);
    void fastTradeChangeDirection(const QVariantMap& direction);
    void showStockWarning(const std::optional<QVStockItem>& stock);
    void myWarningListRequest(const std::optional<QVStockItem>& stock);
    void showNewF10Window(const std::optional<QVStockItem>& stock, const QVariantMap& path);
    void showSpecifiedSectionWin(const QVStockItem& stock);
    // The lock button follows the trading lock state.
    void updateOverAllSituationDealLockImage() { applyDealLockLook(); }
    QString dealLockImageName() const { return m_toolImages[DealLock]; }

    // ---- Keyboard elf and search dispatch ----
    QVKeyboardElf* keyboardElf() const { return m_keyboardElf.get(); }
    void keyboardElfKeyOrMouseDown(QVKeyboardElf* elf) override;
    bool keyboardElfKeyDownEvent(QVKeyboardElf* elf, QKeyEvent* event, QWidget* window) override;
    bool keyboardElfDidInput(QVKeyboardElf* elf, QKeyEvent* event) override;
    QWidget* keyboardElfMainWindow() const override;
    void shortcutsESCAction();
    void _handleSearch(int searchType, const std::shared_ptr<QVStockModel>& item);
    void _distributeSearchType(int techType);
    void _jumpToMarketListZdfOrder(int code);
    void jumpToUsOptionWithStock(const QVStockItem& stock, const QString& expireDate);
    // The strategy module's warrant screener on an underlying with five type states.
    void jumpToWarrantWithStock(const QVStockItem& stock, const QStringList& types);
    // The CBBC page's "more conditions": the warrant screener with the zone's conditions.
    void jumpWarrrantMenu(int firstMenu, const QVStockItem& stock, const QVariantList& section, bool isBear) override;
    // The analysis module's option analysis page with an underlying.
    void jumpToOptionAnalysisWithStock(const QVStockItem& stock);
    // Whether a widget takes typed text (a text field or text view).
    static bool isTextInput(const QWidget* widget);

    // ---- Hot keys and the current selection ----
    bool isMainWindowKey() const override;
    bool isListWindowKey() const override;
    bool isMiniWindowKey() const override { return m_hooks.isMiniWindowKey && m_hooks.isMiniWindowKey(); }
    bool fastTradeWindowIsKey() const override;
    void hotKeyEventForLockTrade() override;
    void hotKeyEventForOpenMini() override;
    void hotKeyEventForOpenList() override;
    void hotKeyEventForOpenDealDetail() override;
    void hotKeyEventForOpenHSITimeChart() override;
    void hotKeyEventForOpenSHITimeChart() override;
    void hotKeyEventForOpenDJITimeChart() override;
    void hotKeyEventForSwitchKLine() override;
    void hotKeyEventForSwitchToOptional() override;
    void hotKeyEventForSwitchKlineCycle() override;
    void hotKeyEventForF10() override;
    void hotKeyEventForAddOptional() override;
    void hotKeyEventForDelOptional() override;
    void hotKeyEventForMoveupOptional() override;
    void hotKeyEventForMoveDownOptional() override;
    void hotKeyEventForOwnedSector() override;
    void hotKeyEventForAdjFwd() override;
    void hotKeyEventForAdjBwd() override;
    void hotKeyEventForAddAlert() override;
    void hotKeyEventForQucikTrade() override;
    void hotKeyEventForTradeWithKeyId(const QString& keyId) override;
    void setCurrentSelectedStockItem(const std::optional<QVStockItem>& stock);
    void setOptionalGroupInfo(const QVariantMap& info) { m_optionalGroupInfo = info; }
    void clearCurrentStockInfo();
    std::optional<QVStockItem> _getCurrentSelItem() const;
    void addItemsWithInfo(const QVariantMap& info);
    void deleteOptionalStock(bool mainWindowKey);
    void deleteItemsWithInfo(const QVariantMap& info);
    QList<QVStockItem> filterInOptionalItemsWithSelectItems(const QList<QVStockItem>& items) const;
    bool needResponseTradeHotKey() const;
    void selectStockDetailWithStock(const QVStockItem& stock);
    void unLockTradeAction();
    void handleTradeHotKeyActionWithKeyId(const QString& keyId, bool needDeal);
    // The name of the last action a hot key reached on a page ("" when none).
    QString lastKeyAction() const { return m_lastKeyAction; }

    // ---- Modules and navigation ----
    // module: 0 market ... 5 panel, 6 the fast trade window.
    void swithToModule(int module, const std::optional<QVStockItem>& stock) override;
    void sideBarDidClickMenuAtIndex(QVSideBarVC* sideBar, int index) override;
    void sideBarDidClickUser(QVSideBarVC* sideBar) override { Q_UNUSED(sideBar); }
    QWidget* _currentContentView();
    void refreshPageCacheForSlideType(int module, const QVariant& firstMenu, const QVariant& secondMenu,
                                      const QVariant& thirdMenu, const QVariant& model) override;
    void stockItemChangeBlock(const QVStockItem& stock, bool needRefreshDealDetailVc) override;
    void didMouseDoubleClick(const std::optional<QVStockItem>& stock) override;
    // Toggles the stock tab between the detail page and the multi-stock panels page.
    void stockPanelsAction();
    void marketJumpToFirstMenu(int firstMenu, int secondMenu, const QVariant& thirdMenuDic);
    void jumpToModule(int module, const QVariantMap& detailInfo) override;
    void showOptionCaculator(const QVStockItem& stock, const QVStockItem& option, const QDateTime& startDate) override;
    void configOptionCaculator(const QVStockItem& stock, const QVStockItem& option, const QDateTime& startDate) override;
    void closeOptionCaculator() override;
    bool isOptionCaculatorShown() const override;
    // The analysis module's CCASS hub on a page (1 by stock, 3 buyback, 4 short selling) with its
    // security and dates ("kItemKey", "kStartDateKey", "kEndDateKey").
    void jumpToCountingModule(int countingType, const QVariantMap& info);
    // The 3-second refresh of the shown module and the status bar (the main timer's tick).
    void threeSecondRefresh();
    // A security clicked in the status bar's index marquee: the stock tab (panels page or detail
    // page) shows it.
    void stocksInterfaceJump(const QVStockItem& stock);
    // Escape: back to the top of the navigation stack.
    void goBack();
    int currentTabType() const { return m_currentTabType; }
    bool isPnaels() const { return m_isPnaels; }
    bool isBroMonitor() const { return m_isBroMonitor; }
    void setIsBroMonitor(bool on) { m_isBroMonitor = on; }
    QVariantMap saveLastStockDic() const { return m_saveLastStockDic; }
    QVariantMap optionalGroupInfo() const { return m_optionalGroupInfo; }
    std::optional<QVStockItem> currentSelectedStockItem() const { return m_currentSelectedStockItem; }
    QVStackArea& stack();
    // A module page (created on first use for strategy and analysis); null after the teardown.
    QVMainModule* module(QVMainModule::Page page);
    bool hasModule(QVMainModule::Page page) const { return m_modules[page] != nullptr; }

    // ---- Saved module path and teardown ----
    std::optional<QVariantMap> _getPrefDictBeforeQuit() const;
    QVStockItem _getDefaultStockItem() const;
    void jumpToSavedModule();
    void _switchToSavedModule(const QVariant& path);
    // Saves the detail page, the watchlist and the module path (logout calls it first).
    void saveContent();
    void saveContentState() { saveContent(); }
    void _saveLastStayPagePathPreference();
    // Tears the content down; every step runs even when one fails.
    void deallocContent();
    void teardown() { deallocContent(); }

    // ---- Title-bar tools, list window, message centre, to-do window ----
    QVTipsButton* toolButton(Tool tool) const { return m_tools[tool]; }
    QString toolImageName(Tool tool) const { return m_toolImages[tool]; }
    void listWinAction();
    void mainWinMiniActionWithNeedMiniWin(bool needMiniWin);
    void openListWindow();
    void openMessageCenterWindow();
    void messageButtonClicked();
    // The message button's red dot (unread messages in any category).
    void setUnreadMessageMark(bool unread);
    QVMessageWC* messageWC();
    bool hasMessageWC() const { return m_messageWC != nullptr; }
    QVListWinWC* listWC() const { return m_listWC.get(); }
    QVTodoWC* todoWC() const { return m_todoWC.get(); }
    QVTradeFlags* tradeFlags() const { return m_tradeFlags.get(); }

    // ---- Chrome ----
    QVSideBarVC* sideBarVc() const { return m_sideBarVc.get(); }
    QVStatusBarView* qvStatusBar() const { return m_qvStatusBar.get(); }
    QVStockSearchVc* stockSearchVc();
    bool hasStockSearchVc() const { return m_stockSearchVc != nullptr; }
    QWidget* contentBgView() const { return m_contentBgView; }
    QWidget* sideBarBgView() const { return m_sideBarBgView; }
    QWidget* bottomBgView() const { return m_bottomBgView; }
    QWidget* searchBgView() const { return m_searchBgView; }
    QWidget* topLine() const { return m_topLine; }

    // QVStockSearchVcDelegate: a picked security opens on the stock tab.
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(QStringList& list, const QString& name);
    void _initTitleBar();
    void _setUpColor();
    void _setUpSearchView();
    void _initSideBar();
    void _initContent();
    void _closeAllWindows();
    void _addSubView(QWidget* view);
    void _removeCurrentContentView();
    void setToolImage(Tool tool, const QString& imageName);
    void _tipsBtn(Tool tool, const QString& tips, const QString& imageName, std::function<void()> click);
    void applyDealLockLook();
    QVariantMap stockPath(const QVStockItem& stock) const;
    void buildMenuBar();
    bool pageKeyAction(QVMainModule::Page page, const char* action);
    void openAddress(const QString& address, bool encoded);
    void webJump(const QString& target, const QString& fallback);
    QList<QVStockItem> selectItems(const QVariantMap& info) const;
    static QVStockItem snapshotOrItem(const QVStockItem& stock);

    Hooks m_hooks;
    std::function<void()> m_about;
    QMenu* m_appMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_serviceMenu = nullptr;
    QMenu* m_winMenuMain = nullptr;
    QMenu* m_helpMenu = nullptr;
    QMenu* m_changeThemeMenu = nullptr;
    std::unique_ptr<QVKeyboardElf> m_keyboardElf;
    std::unique_ptr<QVDialogHandler> m_dialogHandler;
    QString m_lastKeyAction;
    QPointer<QVUserMemberQueries> m_memberQueries;

    // Set while a skin change sets the content up again: the page the user was on comes back
    // even on an account's first login, which otherwise starts on the market list.
    bool m_rebuildingForTheme = false;
    bool m_firstLoad = true;
    bool m_initialState = false;
    QStringList m_setUpSteps;
    QStringList m_loginSteps;

    // Chrome from the window's fixed layout.
    QWidget* m_winBgView = nullptr;
    QWidget* m_titleBar = nullptr;
    QLabel* m_imgLogo = nullptr;
    QLabel* m_lblTitle = nullptr;
    QWidget* m_topLine = nullptr;
    QWidget* m_searchBgView = nullptr;
    QWidget* m_sideBarBgView = nullptr;
    QWidget* m_contentBgView = nullptr;
    QWidget* m_bottomBgView = nullptr;
    std::array<QVTipsButton*, ToolCount> m_tools{};
    std::array<QString, ToolCount> m_toolImages;

    // Content, made by the set-up and released by the teardown.
    std::unique_ptr<QVStatusBarView> m_qvStatusBar;
    std::unique_ptr<QVSideBarVC> m_sideBarVc;
    std::unique_ptr<QVStockSearchVc> m_stockSearchVc;
    std::array<std::unique_ptr<QVMainModule>, QVMainModule::PageCount> m_modules;
    std::unique_ptr<QVMessageWC> m_messageWC;
    std::unique_ptr<QVListWinWC> m_listWC;
    std::unique_ptr<QVTodoWC> m_todoWC;
    std::unique_ptr<QVTradeFlags> m_tradeFlags;
    QPointer<QWidget> m_shownView;

    int m_currentTabType = 0;
    bool m_isPnaels = false;
    bool m_isBroMonitor = false;
    QVariantMap m_saveLastStockDic;
    QVariantMap m_optionalGroupInfo;
    std::optional<QVStockItem> m_currentSelectedStockItem;
};
