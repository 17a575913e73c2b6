/*
 * Builds the main window as an empty frame first and fills it later, when setUpMainWindow runs the
 * set-up steps in a fixed order. That method may run again, so the parts it creates are kept and
 * merely refreshed. After a login, handleLoginSuccessAction starts the account's queries, whose
 * answers come back through callbacks. Tool buttons, side bar, status bar and companion windows
 * are joined by small callbacks that hold a guarded pointer to this window, and optional hooks
 * take the place of several built-in actions when they are set.
 */
#include "app/QVMainWindowCtr.h"

#include "watchlist/compact/QVListWinVC.h"
#include "watchlist/compact/QVListWinWC.h"
#include "app/mainwindow/QVMainWindowImages.h"
#include "ui/dialogs/QVMessageWC.h"
#include "app/mainwindow/QVNavigationPath.h"
#include "app/mainwindow/QVStackArea.h"
#include "ui/statusbar/QVStatusBarView.h"
#include "ui/dialogs/QVTodoWC.h"
#include "app/mainwindow/QVTradeFlags.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "data/config/QVClientConfigRequests.h"
#include "data/member/QVUserMemberQueries.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/shortcuts/QVShortcutDataCenter.h"
#include "app/dialogs/QVDialogHandler.h"
#include "ui/web/QVWebWindowCtr.h"
#include "ui/web/WebDialogRoutes.h"
#include "ui/settings/QVSetterWindowCtr.h"
#include "data/storage/QVUserDataDBManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "ui/controls/QVTipsButton.h"

#include <QAction>
#include <QPointer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The text is fixed at the moment of the call, so whoever uses it must ask again after a theme
// change, as _setUpColor does in each set-up.
QString colorName(const char* themeName)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(themeName)).name();
}

} // namespace

// Lays out the bare frame: the hosts for search box, side bar, content and status bar get their
// layouts here but stay empty until setUpMainWindow puts the views in.
QVMainWindowCtr::QVMainWindowCtr(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QVLocalizedString("瑞曦汇行情交易软件"));
    setMinimumSize(1024, 680);

    buildMenuBar();
    // The elf watches the application's keys from now on; it reports once the set-up names
    // this window its delegate.
    m_keyboardElf = std::make_unique<QVKeyboardElf>();

    // The window's fixed layout: title strip, the line under it, side bar | content, bottom bar.
    m_winBgView = new QWidget(this);
    m_winBgView->setObjectName(QStringLiteral("winBgView"));
    auto* column = new QVBoxLayout(m_winBgView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_titleBar = new QWidget(m_winBgView);
    m_titleBar->setObjectName(QStringLiteral("titleBar"));
    m_titleBar->setFixedHeight(kTitleBarHeight);
    auto* strip = new QHBoxLayout(m_titleBar);
    strip->setContentsMargins(16, 0, 16, 0);
    strip->setSpacing(14);
    m_imgLogo = new QLabel(m_titleBar);
    m_imgLogo->setFixedSize(22, 22);
    m_imgLogo->setScaledContents(true);
    strip->addWidget(m_imgLogo);
    m_lblTitle = new QLabel(QVLocalizedString("瑞曦汇行情交易软件"), m_titleBar);
    strip->addWidget(m_lblTitle);
    strip->addSpacing(24);
    m_searchBgView = new QWidget(m_titleBar);
    m_searchBgView->setObjectName(QStringLiteral("searchBgView"));
    m_searchBgView->setFixedSize(260, 28);
    auto* searchFill = new QVBoxLayout(m_searchBgView);
    searchFill->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(m_searchBgView);
    strip->addStretch(1);
    // The loop index is the Tool value, so m_tools can be indexed by name later. The buttons have
    // neither image, text nor click action until _initContent passes them to _tipsBtn.
    for (int t = 0; t < ToolCount; ++t) {
        auto* button = new QVTipsButton(QRect(0, 0, 24, 24), QString(), QString(), QSizeF(60, 20), m_titleBar);
        button->setObjectName(QStringLiteral("tool%1").arg(t));
        button->setFixedSize(24, 24);
        m_tools[t] = button;
        strip->addWidget(button);
    }
    column->addWidget(m_titleBar);

    // Has to run before the next statement, because it creates the m_topLine that is added to the
    // column there.
    _initTitleBar();
    column->addWidget(m_topLine);

    auto* middle = new QHBoxLayout();
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    m_sideBarBgView = new QWidget(m_winBgView);
    m_sideBarBgView->setObjectName(QStringLiteral("sideBarBgView"));
    m_sideBarBgView->setFixedWidth(kSideBarWidth);
    auto* sideFill = new QVBoxLayout(m_sideBarBgView);
    sideFill->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(m_sideBarBgView);
    m_contentBgView = new QWidget(m_winBgView);
    m_contentBgView->setObjectName(QStringLiteral("contentBgView"));
    auto* contentFill = new QVBoxLayout(m_contentBgView);
    contentFill->setContentsMargins(0, 0, 0, 0);
    // The stretch factor of 1 gives the content the width that the fixed side bar leaves over.
    middle->addWidget(m_contentBgView, 1);
    column->addLayout(middle, 1);

    m_bottomBgView = new QWidget(m_winBgView);
    m_bottomBgView->setObjectName(QStringLiteral("bottomBgView"));
    auto* bottomFill = new QVBoxLayout(m_bottomBgView);
    bottomFill->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_bottomBgView);
    setCentralWidget(m_winBgView);
}

QVMainWindowCtr::~QVMainWindowCtr()
{
    // The key watcher goes first, as this window is its delegate and the parts a key could reach
    // are taken down below.
    m_keyboardElf.reset();
    // Another object may have become the delegate in the meantime; its registration must stay.
    if (QVShortcutDataCenter::hotKeyDelegate() == this)
        QVShortcutDataCenter::setHotKeyDelegate(nullptr);
    m_dialogHandler.reset();
    // Module pages and companions go before the window's own widgets.
    m_shownView = nullptr;
    for (auto& m : m_modules)
        m.reset();
    // These views have a smart pointer here and may also have a Qt parent inside the window.
    // Deleting them now takes them off that parent, so the base class does not delete them a
    // second time.
    m_stockSearchVc.reset();
    m_sideBarVc.reset();
    m_qvStatusBar.reset();
}

// Keeps the pointer without owning it, so the queries must stay valid until they are replaced or
// the window is gone. Null is allowed: it drops the trade flags, and the methods that depend on
// them or on the queries then ask nothing.
void QVMainWindowCtr::setMemberQueries(QVUserMemberQueries* queries)
{
    m_memberQueries = queries;
    m_tradeFlags.reset();
    // The flags are bound to one queries object, so a new object needs new flags. The signal
    // connection of the former flags ended with them.
    if (queries)
        m_tradeFlags = std::make_unique<QVTradeFlags>(*queries, UserModel::currentUser());
    if (m_tradeFlags)
        connect(m_tradeFlags.get(), &QVTradeFlags::bcanConsentNeeded, this, [this] {
            if (m_hooks.hkRetroactiveHBCAN)
                m_hooks.hkRetroactiveHBCAN();
            else
                qCInfo(lcApp) << "investor-identification consent is due (its flow is not part of the program yet)";
        });
}

// Records the name before the work of the step starts, so the last name in the log tells which
// step was running when something stopped.
void QVMainWindowCtr::step(QStringList& list, const QString& name)
{
    list << name;
    qCInfo(lcApp).noquote() << "main window:" << name;
}

// ---------------------------------------------------------------------------------------------
// Menus

void QVMainWindowCtr::updateTopMenuState()
{
    // The login state decides on the two tagged menus alone; the remaining entries keep their
    // state here, and validateMenus then goes over the menus.
    const bool login = UserModel::currentUser().hasLogin();
    for (QAction* item : m_winMenuMain->actions()) {
        const int tag = item->data().toInt();
        if (tag == kLoginMenuTagTrade || tag == kLoginMenuTagAccount)
            item->setEnabled(login);
    }
    validateMenus();
}

// ---------------------------------------------------------------------------------------------
// Set-up

void QVMainWindowCtr::_initTitleBar()
{
    // Has no colour yet: setUpMainWindow puts the theme colour into the palette, and the automatic
    // background fill below makes it visible.
    m_topLine = new QWidget(m_winBgView);
    m_topLine->setObjectName(QStringLiteral("topLine"));
    m_topLine->setFixedHeight(1);
    m_topLine->setAutoFillBackground(true);
}

// Runs the steps that turn the empty frame into a working window. The order matters: the views
// exist before the keyboard watcher and the hot keys can report to this window, and the saved
// module is opened after _initContent has made the pages.
void QVMainWindowCtr::setUpMainWindow()
{
    // Cleared at the start, so the list holds the steps of the latest run and not a sum of
    // several.
    m_setUpSteps.clear();
    QStringList& s = m_setUpSteps;
    step(s, QStringLiteral("initialState"));
    m_initialState = true;
    if (m_hooks.willSetUp)
        m_hooks.willSetUp();
    // The window is fitted to the screen on the first run alone; a later run leaves the size and
    // place the user has chosen.
    if (m_firstLoad) {
        step(s, QStringLiteral("frameToScreen"));
        const QScreen* screen = QGuiApplication::primaryScreen();
        setGeometry(screen ? screen->availableGeometry() : QRect());
    }
    step(s, QStringLiteral("loadDatabase"));
    QVUserDataDBManager::userDBManager().loadDatabase();
    step(s, QStringLiteral("_setUpColor"));
    _setUpColor();
    step(s, QStringLiteral("redrawHeaderView"));
    // Only schedules a repaint, which happens once control is back in the event loop.
    m_titleBar->update();
    step(s, QStringLiteral("updateTopMenuState"));
    updateTopMenuState();
    step(s, QStringLiteral("topLine"));
    QPalette line = m_topLine->palette();
    line.setColor(QPalette::Window, QColor(colorName("kTheme_f_main")));
    m_topLine->setPalette(line);
    step(s, QStringLiteral("_setUpSearchView"));
    _setUpSearchView();
    step(s, QStringLiteral("_initSideBar"));
    _initSideBar();
    step(s, QStringLiteral("_initContent"));
    _initContent();
    step(s, QStringLiteral("_timerRefresh"));
    threeSecondRefresh();
    step(s, QStringLiteral("keyboardElf"));
    // The delegate is set before monitoring begins, so that no key is reported without a receiver.
    m_keyboardElf->setDelegate(this);
    m_keyboardElf->beginMonitor();
    step(s, QStringLiteral("jumpToSavedModule"));
    jumpToSavedModule();
    // The account's indicator parameters from the member preference service (after a login and
    // after a theme change alike).
    step(s, QStringLiteral("reqGetAllTechIdxParam"));
    dialogHandler().reqGetAllTechIdxParam();
    step(s, QStringLiteral("registeHotKeys"));
    // Named before the keys are registered, so that a hot key pressed right afterwards finds this
    // window. The destructor withdraws it.
    QVShortcutDataCenter::setHotKeyDelegate(this);
    if (QVShortcutDataCenter* keys = QVShortcutDataCenter::current())
        keys->registeHotKeys();
    step(s, QStringLiteral("firstLoad"));
    // Changed last, so the steps above still see a first run as one.
    m_firstLoad = false;
}

// Applies the theme's colours and runs in each set-up, while the status bar at its end is created
// once and kept.
void QVMainWindowCtr::_setUpColor()
{
    const QString bg2 = colorName("kTheme_kmain_bg2");
    // One palette serves the window background, the title strip and the bottom bar, so the three
    // share a single background colour.
    QPalette p = m_winBgView->palette();
    p.setColor(QPalette::Window, QColor(bg2));
    m_winBgView->setAutoFillBackground(true);
    m_winBgView->setPalette(p);
    m_titleBar->setAutoFillBackground(true);
    m_titleBar->setPalette(p);
    m_lblTitle->setStyleSheet(QStringLiteral("color:%1;font-size:14px;font-weight:600;").arg(colorName("kTheme_t_kpop_title")));
    m_imgLogo->setPixmap(qv::mainWindowImage(QStringLiteral("QVMain_toplogoIcon")));
    m_bottomBgView->setAutoFillBackground(true);
    m_bottomBgView->setPalette(p);

    if (!m_qvStatusBar) {
        m_qvStatusBar = std::make_unique<QVStatusBarView>(m_bottomBgView);
        m_bottomBgView->layout()->addWidget(m_qvStatusBar.get());
        QPointer<QVMainWindowCtr> self(this);
        QVStatusBarServices services;
        services.openStock = [self](const QVStockItem& stock) {
            if (self)
                self->stocksInterfaceJump(stock);
        };
        // The stock and the two dates travel to the analysis module as a map; its keys are the
        // contract with the receiving side and must be changed on both sides together.
        services.openCountingAnalysis = [self](const QVStockItem& stock, const QString& start, const QString& end) {
            if (self)
                self->jumpToModule(qv::kModuleAnalysis, {{QStringLiteral("kStockItemKey"), qv::stockVariant(stock)},
                                                         {QStringLiteral("startDate"), start},
                                                         {QStringLiteral("endDate"), end}});
        };
        services.showMarqueeSettings = [self] {
            if (self)
                self->dialogHandler().showKHSMarqueeSettingWc();
        };
        m_qvStatusBar->setServices(std::move(services));
    }
}

QVStockSearchVc* QVMainWindowCtr::stockSearchVc()
{
    // Created on first use with this window as its delegate; later calls return the same box,
    // which this window owns.
    if (!m_stockSearchVc) {
        m_stockSearchVc = QVStockSearchVc::searchVcWithShowTypeColumn(true, 4, m_searchBgView);
        m_stockSearchVc->setDelegate(this);
        m_stockSearchVc->setPlaceHolder(QVLocalizedString("输入股票代码/名称/拼音"));
    }
    return m_stockSearchVc.get();
}

void QVMainWindowCtr::_setUpSearchView()
{
    QVStockSearchVc* box = stockSearchVc();
    box->setFollowTheme(true);
    box->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    // The host's 1-point frame in the edit colour is drawn by the box itself.
    box->setBorderColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_edit")));
    box->setIconImage(qv::mainWindowImage(QStringLiteral("QVCommon_icon_search")));
    // Puts the box into its host when it is not there: indexOf gives -1 as long as the layout does
    // not hold it. Once it is in place the test fails and a repeated set-up does not add it again.
    if (box->parentWidget() != m_searchBgView || m_searchBgView->layout()->indexOf(box) < 0) {
        box->setParent(m_searchBgView);
        m_searchBgView->layout()->addWidget(box);
    }
    // Needed after a change of parent, since setParent leaves a widget hidden.
    box->show();
}

void QVMainWindowCtr::_initSideBar()
{
    if (!m_sideBarVc) {
        m_sideBarVc = std::make_unique<QVSideBarVC>(m_sideBarBgView);
        m_sideBarVc->setDelegate(this);
        // The side bar's settings button opens the router's settings window on a page.
        QPointer<QVMainWindowCtr> self(this);
        m_sideBarVc->hooks().showSettingPage = [self](int page) {
            if (self)
                self->dialogHandler().selectSettingWcWithSettingType(page);
        };
        // Falls back to page 0 when the window is already gone.
        m_sideBarVc->hooks().currentSettingPage = [self] {
            return self ? self->dialogHandler().getSettingWc()->currentType() : 0;
        };
        m_sideBarBgView->layout()->addWidget(m_sideBarVc.get());
    } else {
        // On a repeated set-up, for instance after another login, the bar stays and just its user
        // icon is renewed.
        m_sideBarVc->refresUserIcon();
    }
    // Each set-up starts from the first tab; jumpToSavedModule runs afterwards in setUpMainWindow
    // and may choose another module.
    m_sideBarVc->selectTabAtIndex(0);
}

// Gives a tool button its image, tip and click action. It can be called again for the same button,
// as each set-up does.
void QVMainWindowCtr::_tipsBtn(Tool tool, const QString& tips, const QString& imageName, std::function<void()> click)
{
    QVTipsButton* b = m_tools[tool];
    setToolImage(tool, imageName);
    b->setText(tips);
    b->setNeedHover(true);
    // Measured against a width of a million points, so that the text is not wrapped. A text 48
    // wide gets a tip of 53 by 20.
    const QSizeF text = CommonTools::getSizeWithStringSizeFontLineSpacing(tips, QSizeF(1e6, 20), 12, 1);
    b->setTipViewSize(QSizeF(text.width() + 5, 20));
    // An empty Qt tooltip keeps a second tip from showing beside the button's own; the accessible
    // name below still carries the text for screen readers.
    b->setToolTip(QString());
    b->setAccessibleName(tips);
    QPointer<QVMainWindowCtr> self(this);
    // The actions passed in by _initContent capture this window unguarded; the check here is what
    // protects them once it is gone.
    b->setClickBlock([self, click = std::move(click)](QVTipsButton*) {
        if (self && click)
            click();
    });
}

void QVMainWindowCtr::setToolImage(Tool tool, const QString& imageName)
{
    // The short name is remembered, while the button itself receives the full path made from it.
    m_toolImages[tool] = imageName;
    m_tools[tool]->setImageName(qv::mainWindowImagePath(imageName));
}

void QVMainWindowCtr::applyDealLockLook()
{
    const UserModel& user = UserModel::currentUser();
    // One logged-in account, stock or futures, is enough to count as unlocked. The icon then shows
    // the state, an open lock, whereas the text names what a click will do, which is to lock.
    const bool unlocked = user.hasLoginStockAccount() || user.hasLoginStockSpAccount();
    setToolImage(DealLock, unlocked ? QStringLiteral("QVCommon_locktrade_open") : QStringLiteral("QVCommon_locktrade"));
    m_tools[DealLock]->setText(QVLocalizedString(unlocked ? "锁定交易" : "解锁交易"));
    m_tools[DealLock]->setAccessibleName(m_tools[DealLock]->text());
}

// Wires the tool buttons and creates the module pages. Where a hook exists for a button it is
// looked up at the moment of the click, so hooks set after the set-up still count; without one the
// built-in action runs.
void QVMainWindowCtr::_initContent()
{
    // The online customer service, as the help menu's command.
    _tipsBtn(CustomService, QVLocalizedString("在线客服"), QStringLiteral("QVCommon_Service"), [this] {
        if (m_hooks.customService)
            m_hooks.customService();
        else
            customServiceAction();
    });
    _tipsBtn(StockPanels, QVLocalizedString("切换多股同列"), QStringLiteral("QVStock_Panels"),
             [this] { stockPanelsAction(); });
    _tipsBtn(DealLock, QVLocalizedString("解锁交易"), QStringLiteral("QVCommon_locktrade"), [this] {
        if (m_hooks.lockOrUnlockTrade) {
            m_hooks.lockOrUnlockTrade();
            return;
        }
        // The account state is read at the click and not when the button is wired, because it can
        // change in between. With neither account logged in the first argument is true, a request
        // to unlock.
        const UserModel& user = UserModel::currentUser();
        dealUnlockAction(!(user.hasLoginStockAccount() || user.hasLoginStockSpAccount()), 4);
    });
    // Replaces the locked look that the call above gave the button, which is wrong when an account
    // is already logged in.
    applyDealLockLook();
    _tipsBtn(ChangeTheme, QVLocalizedString("更换皮肤"), QStringLiteral("QVMain_themeIcon"), [this] {
        if (m_hooks.changeTheme)
            m_hooks.changeTheme();
        else
            changeThemeBtnClick();
    });
    _tipsBtn(ListWin, QVLocalizedString("打开小窗"), QStringLiteral("QVCommon_Enlarge_win"), [this] { listWinAction(); });
    _tipsBtn(MsgCenter, QVLocalizedString("消息中心"), QStringLiteral("QVCommon_MsgIcon"),
             [this] { messageButtonClicked(); });
    // The router's lock observers for this login.
    dialogHandler().setUpDialog();

    m_tools[StockPanels]->setVisible(m_currentTabType == qv::kModuleStock);
    m_tools[DealLock]->setVisible(UserModel::currentUser().status() == u"6");

    // Pages created in this run share the same starting stock.
    const QVStockItem first = _getDefaultStockItem();
    m_currentTabType = 0;
    for (QVMainModule::Page page : {QVMainModule::Trade, QVMainModule::Panel, QVMainModule::StockDetail,
                                    QVMainModule::StockPanels, QVMainModule::Market}) {
        // A page from an earlier set-up is kept, so a repeated run neither rebuilds it nor loses
        // what it shows.
        if (m_modules[page])
            continue;
        m_modules[page] = QVMainModule::create(page, *this, first);
        if (page == QVMainModule::StockPanels)
            m_isPnaels = false;
        // The market page is the one put into the content area here; the others are merely
        // created.
        if (page == QVMainModule::Market)
            _addSubView(m_modules[page]->view());
    }
}

// ---------------------------------------------------------------------------------------------
// Login success

void QVMainWindowCtr::handleLoginSuccessAction()
{
    // Starts the queries that depend on the account. The answers handled in this class arrive
    // through callbacks, so nothing here may rely on one step having been answered before the next
    // begins.
    m_loginSteps.clear();
    QStringList& s = m_loginSteps;
    step(s, QStringLiteral("queryDealRelePowerWithValues"));
    queryDealRelePowerWithValues();
    step(s, QStringLiteral("checkUSInfoDeclaration"));
    dialogHandler().webRoutes().checkUSInfoDeclaration(false);
    // The account's hot-key table from the member preference service; the shortcuts page shows
    // its retry bar only while this has not answered.
    step(s, QStringLiteral("requestPreferenceInfoFromServer"));
    if (QVShortcutDataCenter* keys = QVShortcutDataCenter::current())
        keys->requestPreferenceInfoFromServer();
    step(s, QStringLiteral("queryDerivativeSupportTypes"));
    QVClientConfigRequests::shared().queryDerivativeSupportTypes();
    step(s, QStringLiteral("queryStockTypeInfo"));
    QVClientConfigRequests::shared().queryStockTypeInfo();
    step(s, QStringLiteral("processTodoAction"));
    // Not forced: a to-do window closed earlier on the same day stays closed after this login.
    processTodoAction(false);
    step(s, QStringLiteral("whiteListCheckBatch"));
    UserModel::currentUser().whiteList().whiteListCheckBatch();
}

void QVMainWindowCtr::queryDealRelePowerWithValues()
{
    if (m_tradeFlags)
        m_tradeFlags->queryDealRelePowerWithValues();
    else
        qCWarning(lcApp) << "trade flags not asked: no member queries";
}

// Fetches the open tasks and shows them in the to-do window. With force set, the check of the last
// closing time is skipped; without member queries nothing happens.
void QVMainWindowCtr::processTodoAction(bool force)
{
    if (!m_memberQueries)
        return;
    if (!force) {
        // If the stored closing time is 09:00 today, a call at 18:00 returns here, and one after
        // midnight asks again. A missing or malformed time gives an invalid date, which does not
        // hold the query back.
        const QString stored = QVPreferenceManager::getPreferenceValueByKey(QVTodoWC::kDealTodoTimeKey).toString();
        const QDateTime closed = QDateTime::fromString(stored, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        if (closed.isValid() && CommonTools::isSameDayDate2(closed, QDateTime::currentDateTime()))
            return;
    }
    // The answer may come after the window has been destroyed, so the callback checks a guarded
    // pointer instead of using this.
    QPointer<QVMainWindowCtr> self(this);
    m_memberQueries->queryDealTodoWithCallBackInfo([self](const QVariant& data) {
        if (!self)
            return;
        // The tasks are the answer's "taskList"; an answer without one (or a failed query) has
        // none. No tasks open nothing, but empty a to-do window that is on screen.
        const QVariantList tasks = data.toMap().value(QStringLiteral("taskList")).toList();
        if (tasks.isEmpty() && !(self->m_todoWC && self->m_todoWC->isVisible()))
            return;
        // Reached for the first time with at least one task, so a user without tasks gets no
        // window object. Later answers reuse the same window.
        if (!self->m_todoWC) {
            self->m_todoWC = std::make_unique<QVTodoWC>(self);
            QPointer<QVMainWindowCtr> owner(self);
            self->m_todoWC->openLink = [owner](const QString& link) {
                if (!owner)
                    return;
                // The result may be null, in which case there is no window to adjust. The minimum
                // equals the requested size, so the page can grow but not shrink below it.
                if (QWidget* web = owner->dialogHandler().showCommonWebWin(link, QSize(400, 700))) {
                    web->setMinimumSize(400, 700);
                    web->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
                    web->setWindowTitle(QVLocalizedString("待办任务"));
                    web->show();
                }
            };
        }
        self->m_todoWC->openTodoWin();
        self->m_todoWC->reloadData(tasks);
    });
}

// Compares the server's view of the trade logins with the one held locally and locks trading when
// a local login no longer exists there.
void QVMainWindowCtr::queryDealLoginState()
{
    if (!m_memberQueries)
        return;
    QPointer<QVMainWindowCtr> self(this);
    m_memberQueries->queryDealLoginStateWithCallBackInfo([self](const QVariant& data) {
        // An answer that is no map, as after a failed query, says nothing about the logins and
        // must not lock trading.
        if (!self || data.typeId() != QMetaType::QVariantMap)
            return;
        const QVariantMap answer = data.toMap();
        const UserModel& user = UserModel::currentUser();
        // Gone means logged in locally and an explicit false in the answer. With a stock login,
        // isTradeLogin = false locks; an answer without that key changes nothing. The futures
        // login is judged the same way, and one of the two is enough.
        const bool stockGone = user.hasLoginStockAccount() && answer.contains(QStringLiteral("isTradeLogin"))
                               && !answer.value(QStringLiteral("isTradeLogin")).toBool();
        const bool futuresGone = user.hasLoginStockSpAccount() && answer.contains(QStringLiteral("futuresTradeLogin"))
                                 && !answer.value(QStringLiteral("futuresTradeLogin")).toBool();
        if (!stockGone && !futuresGone)
            return;
        if (self->m_hooks.lockTradeOnClient)
            self->m_hooks.lockTradeOnClient();
        else
            QVSocketManager::shareSocketManager().postNotificationToLockScreen(false);
    });
}

void QVMainWindowCtr::mousePressEvent(QMouseEvent* event)
{
    QMainWindow::mousePressEvent(event);
    // A press that reaches the window itself takes the input focus from the search box. The member
    // is tested directly, because stockSearchVc() would create the box just for this.
    if (m_stockSearchVc)
        m_stockSearchVc->resignFirstResponder();
}

// ---------------------------------------------------------------------------------------------
// List window and message centre

void QVMainWindowCtr::listWinAction()
{
    mainWinMiniActionWithNeedMiniWin(true);
}

void QVMainWindowCtr::mainWinMiniActionWithNeedMiniWin(bool needMiniWin)
{
    // The mini window needs both the stored preference and a hook that can open it; if either is
    // missing the list window opens.
    if (QVPreferenceManager::getPreferenceValueByKey(QVListWinWC::kWillListOrMiniKey).toBool() && m_hooks.openMiniWindow)
        m_hooks.openMiniWindow();
    else
        openListWindow();
    // Comes after the small window has been opened, so the user has something left on screen.
    if (needMiniWin)
        showMinimized();
}

void QVMainWindowCtr::openListWindow()
{
    if (!m_listWC) {
        // A window of its own (not a child of this one), so that it stays when this one is
        // miniaturised.
        m_listWC = std::make_unique<QVListWinWC>();
        QPointer<QVMainWindowCtr> self(this);
        // Shared by three ways back to the main window. A minimised window has to be restored
        // first, as raising it alone would not bring it back.
        const auto showMain = [self] {
            if (!self)
                return;
            if (self->isMinimized())
                self->showNormal();
            self->show();
            self->raise();
            self->activateWindow();
        };
        m_listWC->showMainWindow = showMain;
        // Without a mini window in the program the main window comes back instead, so that the
        // user is never left without a window.
        m_listWC->openMiniWindow = [self, showMain] {
            if (self && self->m_hooks.openMiniWindow)
                self->m_hooks.openMiniWindow();
            else
                showMain();
        };
        QVListWinVC::Services services;
        services.showMainWindow = showMain;
        services.openStock = [self](const QVStockItem& stock) {
            if (self)
                self->swithToModule(qv::kModuleStock, stock);
        };
        services.showFastTrade = [self](const QVStockItem& stock) {
            if (self)
                self->showFastTradeWin(stock, true, 0, false, {});
        };
        services.showMarqueeSettings = [self] {
            if (self)
                self->dialogHandler().showKHSMarqueeSettingWc();
        };
        m_listWC->content()->setServices(std::move(services));
    }
    // Runs on each call, whereas the wiring above is done once, when the window is created.
    m_listWC->openListWindow();
}

// Creates the message centre on first use and connects it to this window: the unread state to the
// tool button, a message's stock to the fast trade window, and the risk link to the settings.
QVMessageWC* QVMainWindowCtr::messageWC()
{
    if (!m_messageWC) {
        m_messageWC = std::make_unique<QVMessageWC>(this);
        QPointer<QVMainWindowCtr> self(this);
        m_messageWC->setUnreadMsgCountBlock([self](bool unread) {
            if (self)
                self->setUnreadMessageMark(unread);
        });
        m_messageWC->openFastTrade = [self](const QVStockItem& item, int side) {
            if (self)
                self->showFastTradeWin(item, true, side, false, {});
        };
        m_messageWC->openRiskSettings = [self] {
            if (!self)
                return;
            // The settings window is brought up first and then turned to the page wanted.
            self->dialogHandler().showSettingWindow();
            self->dialogHandler().selectSettingWcWithSettingType(2, 1);
        };
    }
    return m_messageWC.get();
}

void QVMainWindowCtr::setUnreadMessageMark(bool unread)
{
    setToolImage(MsgCenter, unread ? QStringLiteral("QVCommon_MsgRedDot") : QStringLiteral("QVCommon_MsgIcon"));
}

void QVMainWindowCtr::openMessageCenterWindow()
{
    QVMessageWC* wc = messageWC();
    // A centre that is already on screen is left as it is, neither moved nor refreshed.
    if (wc->isVisible())
        return;
    // Centres the message window on this one. With this window at (100, 100) sized 1024 by 680,
    // its centre is (611, 439); a window of 400 by 300 has its own centre at (199, 149) and moves
    // to (412, 290).
    wc->move(geometry().center() - wc->rect().center());
    wc->show();
    wc->raise();
    wc->activateWindow();
    wc->refreshCurrentTabMessageInfo(true);
}

// Works as a switch: a visible message centre is closed, otherwise it is opened. The pointer is
// tested before use, so that the check alone does not create the window.
void QVMainWindowCtr::messageButtonClicked()
{
    if (m_messageWC && m_messageWC->isVisible())
        m_messageWC->close();
    else
        openMessageCenterWindow();
}
