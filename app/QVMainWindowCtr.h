#pragma once

#include "app/mainwindow/QVMainModule.h"
#include "app/mainwindow/QVSideBarVC.h"
#include "ui/search/QVStockSearchVc.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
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
                        public QVStockSearchVcDelegate {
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
    void jumpToModule(int module, const QVariantMap& detailInfo);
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
    static QVStockItem snapshotOrItem(const QVStockItem& stock);

    Hooks m_hooks;
    std::function<void()> m_about;
    QMenu* m_winMenuMain = nullptr;
    QPointer<QVUserMemberQueries> m_memberQueries;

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
