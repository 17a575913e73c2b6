// The main window's menu bar (localisation, validation, commands), the theme menu with the
// rebuild a theme change needs, the main window's own close, resize and minimise, and the
// forwarders through which screens reach the dialog router.
#include "app/QVMainWindowCtr.h"

#include "app/dialogs/QVDialogHandler.h"
#include "app/mainwindow/QVNavigationPath.h"
#include "app/shell/QVWindowSwapGuard.h"
#include "ui/menu/QVSkinnedMenu.h"
#include "ui/statusbar/QVStatusBarView.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/config/QVClientConfig.h"
#include "data/member/QVUserMemberQueries.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/shortcuts/QVShortcutDataCenter.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/http/QVRequestManager.h"
#include "net/socket/QVSocketManager.h"
#include "panels/QVAddTradeCardVC.h"
#include "trade/workspace/QVTradeRegularVC.h"
#include "market/home/QVMarketVC.h"
#include "strategy/centre/QVMyStrategyVC.h"
#include "strategy/centre/QVStrategyVC.h"
#include "watchlist/QVFasterOptionalVC.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/web/QVWebWindowCtr.h"
#include "ui/web/WebDialogRoutes.h"
#include "ui/web/WebJumpOpener.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace {

UserModel& user()
{
    return UserModel::currentUser();
}

// A menu title with its access key: "&Window" where the letter is in the text, else
// "窗口(&W)".
// A text shown as it reads in a menu: an "&" of the text itself ("Quotes & Trading") is no
// access-key mark.
QString menuText(const QString& text) { return QString(text).replace(u'&', QStringLiteral("&&")); }

// The title is escaped first, then scanned for the key without regard to case, and the first hit
// gets the mark. "Window" with W gives "&Window"; "Quotes & Trading" with T becomes "Quotes &&
// Trading" and then "Quo&tes && Trading", because the t in "Quotes" comes first. A Chinese title
// has no such letter and falls through to the bracketed form.
QString withMnemonic(const QString& title, QChar key)
{
    const QString text = menuText(title);
    // The access key on the first letter that is not part of an escaped "&&".
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == u'&') {
            ++at;
            continue;
        }
        if (text[at].toCaseFolded() == key.toCaseFolded())
            return QString(text).insert(at, u'&');
    }
    // Both values go in through one arg call, so a percent sequence inside a translated title is
    // not taken for a place marker.
    return QStringLiteral("%1(&%2)").arg(text, key);
}

// Name of the dynamic property that holds a menu's or item's untranslated title. The visible text
// is derived from it in _appMenuLocalized, while menuItem and validateMenuItem compare against it,
// so lookups and rules work the same in whichever language is shown.
const char* const kTitleKey = "qvTitleKey";

} // namespace

// ---------------------------------------------------------------------------------------------
// Menu bar

void QVMainWindowCtr::buildMenuBar()
{
    QMenuBar* bar = menuBar();
    // The bar reads as part of the title strip under it, in either skin.
    qv::followSkin(bar);
    // Adds an item with an empty text; _appMenuLocalized fills it from the key at the end. A tag
    // of 0 means none and leaves the action's data unset, so validateMenuItem must then know the
    // item by its title key or let it end in the default, enabled.
    auto item = [this](QMenu* menu, const char* key, void (QVMainWindowCtr::*command)(), int tag = 0) {
        QAction* a = menu->addAction(QString());
        a->setProperty(kTitleKey, QString::fromUtf8(key));
        if (tag)
            a->setData(tag);
        connect(a, &QAction::triggered, this, [this, command] { (this->*command)(); });
        return a;
    };
    m_appMenu = bar->addMenu(QString());
    m_appMenu->setProperty(kTitleKey, QStringLiteral("瑞曦汇行情交易软件"));
    QAction* aboutWindow = m_appMenu->addAction(QString());
    aboutWindow->setProperty(kTitleKey, QStringLiteral("关于瑞曦汇行情交易软件"));
    // On macOS the roles given in this menu make Qt move about, preferences and quit to the
    // application menu; on other platforms they stay where they are added here.
    aboutWindow->setMenuRole(QAction::AboutRole);
    connect(aboutWindow, &QAction::triggered, this, [this] {
        if (m_about)
            m_about();
    });
    // The tag 501 leads validateMenuItem to the rule that hides this item in a store build.
    item(m_appMenu, "检查更新", &QVMainWindowCtr::checkUpdateAction, 501);
    m_appMenu->addSeparator();
    QAction* prefs = item(m_appMenu, "偏好设置...", &QVMainWindowCtr::preferences);
    prefs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    prefs->setMenuRole(QAction::PreferencesRole);
    m_appMenu->addSeparator();
    QAction* logout = m_appMenu->addAction(QString());
    logout->setProperty(kTitleKey, QStringLiteral("退出登录"));
    // Puts the item in the group that validateMenuItem enables only after login. The message
    // centre item carries the same tag, so the tag names a rule and does not identify one item;
    // menuItem looks up by title key for that.
    logout->setData(kLoginMenuTagAccount);
    connect(logout, &QAction::triggered, this, [this] {
        // Deferred: the logout closes this window while its menu is still closing.
        QPointer<QVMainWindowCtr> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->m_hooks.logout)
                self->m_hooks.logout();
        });
    });
    QAction* quit = m_appMenu->addAction(QString());
    quit->setProperty(kTitleKey, QStringLiteral("退出"));
    quit->setShortcut(QKeySequence::Quit);
    // Quit from whichever of the terminal's windows has the keyboard, as the application menu's.
    quit->setShortcutContext(Qt::ApplicationShortcut);
    quit->setMenuRole(QAction::QuitRole);
    // Queued, so the application quits from the event loop after the menu's own handling of the
    // click has returned.
    connect(quit, &QAction::triggered, qApp, &QApplication::quit, Qt::QueuedConnection);

    m_editMenu = bar->addMenu(QString());
    m_editMenu->setProperty(kTitleKey, QStringLiteral("编辑"));
    // One edit command: its title key, the platform's standard shortcut, and the name of the slot
    // called on the focused widget.
    struct Edit {
        const char* key;
        QKeySequence::StandardKey shortcut;
        const char* slot;
    };
    for (const Edit& e : {Edit{"撤销", QKeySequence::Undo, "undo"}, Edit{"重做", QKeySequence::Redo, "redo"},
                          Edit{"剪切", QKeySequence::Cut, "cut"}, Edit{"复制", QKeySequence::Copy, "copy"},
                          Edit{"粘贴", QKeySequence::Paste, "paste"}, Edit{"全选", QKeySequence::SelectAll, "selectAll"}}) {
        QAction* a = m_editMenu->addAction(QString());
        a->setProperty(kTitleKey, QString::fromUtf8(e.key));
        a->setShortcut(e.shortcut);
        // Only for the menu: the field itself keeps its own key handling.
        a->setShortcutContext(Qt::WidgetShortcut);
        const QByteArray slot(e.slot);
        // The target is looked up at the moment of the click and the slot is called by name, so
        // one menu serves different kinds of text field. With no focused widget nothing happens,
        // and a widget without a slot of that name does not react.
        connect(a, &QAction::triggered, this, [slot] {
            if (QWidget* focus = QApplication::focusWidget())
                QMetaObject::invokeMethod(focus, slot.constData());
        });
    }

    m_serviceMenu = bar->addMenu(QString());
    m_serviceMenu->setProperty(kTitleKey, QStringLiteral("服务"));
    // These items carry no tag; validateMenuItem recognises them by the exact title key. If a key
    // is changed here it has to change there too, or the item drops to the default rule and is
    // enabled without a login.
    item(m_serviceMenu, "存入资金", &QVMainWindowCtr::storeFunds);
    item(m_serviceMenu, "提取资金", &QVMainWindowCtr::drawFunds);
    item(m_serviceMenu, "证期互转", &QVMainWindowCtr::securityFuturesSwitchAction);
    item(m_serviceMenu, "统一购买力", &QVMainWindowCtr::unifyPurPowerAction);
    item(m_serviceMenu, "佣金方案", &QVMainWindowCtr::commissionPlanClickAciton);
    item(m_serviceMenu, "我的行情", &QVMainWindowCtr::myMarketPermissionAction);
    item(m_serviceMenu, "交易数据下载", &QVMainWindowCtr::dealDataDownLoadAction);
    m_serviceMenu->addSeparator();
    // Has no rule of its own in validateMenuItem, so it stays enabled when logged out;
    // modkfyLoginPwd has a branch for that case. The trade password item below needs a login.
    item(m_serviceMenu, "修改登录密码", &QVMainWindowCtr::modkfyLoginPwd);
    item(m_serviceMenu, "修改交易密码", &QVMainWindowCtr::modkfyTradePwd);

    m_winMenuMain = bar->addMenu(QString());
    m_winMenuMain->setProperty(kTitleKey, QStringLiteral("窗口"));
    QAction* mini = m_winMenuMain->addAction(QString());
    mini->setProperty(kTitleKey, QStringLiteral("最小化"));
    mini->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(mini, &QAction::triggered, this, [this] { showMinimized(); });
    m_winMenuMain->addSeparator();
    QAction* lock = m_winMenuMain->addAction(QString());
    lock->setProperty(kTitleKey, QStringLiteral("锁定/解锁交易"));
    lock->setData(kLoginMenuTagTrade);
    connect(lock, &QAction::triggered, this, [this] { hotKeyEventForLockTrade(); });
    QAction* fast = m_winMenuMain->addAction(QString());
    fast->setProperty(kTitleKey, QStringLiteral("快捷交易"));
    // 102 and 103 are matched as literals in validateMenuItem, where both items are enabled only
    // after login.
    fast->setData(103);
    connect(fast, &QAction::triggered, this, [this] { hotKeyEventForQucikTrade(); });
    QAction* list = m_winMenuMain->addAction(QString());
    list->setProperty(kTitleKey, QStringLiteral("列表小窗"));
    list->setData(102);
    connect(list, &QAction::triggered, this, [this] { hotKeyEventForOpenList(); });
    QAction* messages = m_winMenuMain->addAction(QString());
    messages->setProperty(kTitleKey, QStringLiteral("消息中心"));
    messages->setData(kLoginMenuTagAccount);
    connect(messages, &QAction::triggered, this, [this] { openMessageCenterWindow(); });
    QAction* theme = m_winMenuMain->addAction(QString());
    theme->setProperty(kTitleKey, QStringLiteral("更换皮肤"));
    // First call of changeThemeMenu, which creates the submenu. setMenu takes no ownership; the
    // submenu's parent is the window, and the theme button pops up the same object.
    theme->setMenu(changeThemeMenu());

    m_helpMenu = bar->addMenu(QString());
    m_helpMenu->setProperty(kTitleKey, QStringLiteral("帮助"));
    // Where the platform's help key is F1 it stays with the hot keys (F1 opens the tick page by
    // default); elsewhere the help item takes it.
    QAction* help = item(m_helpMenu, "使用帮助", &QVMainWindowCtr::useHelp);
    if (const QKeySequence helpKey(QKeySequence::HelpContents); helpKey != QKeySequence(Qt::Key_F1))
        help->setShortcut(helpKey);
    item(m_helpMenu, "快捷键", &QVMainWindowCtr::shortcutKeyHelp);
    item(m_helpMenu, "意见反馈", &QVMainWindowCtr::feedBack);
    item(m_helpMenu, "在线客服", &QVMainWindowCtr::customServiceAction);
    item(m_helpMenu, "免责声明", &QVMainWindowCtr::disclaimer);
    item(m_helpMenu, "关于我们", &QVMainWindowCtr::about);

    // Opening one top menu refreshes the items of all five, so login state, addresses and
    // permissions are read afresh at that moment and need not be pushed here when they change.
    for (QMenu* menu : topMenus())
        connect(menu, &QMenu::aboutToShow, this, [this] { validateMenus(); });
    // Has to come after the items are added: until this call menus and actions have empty texts.
    _appMenuLocalized();
}

// The menus in bar order. _appMenuLocalized pairs this list by position with its access keys, so a
// menu added here needs a letter added there at the same position. Callers use the pointers
// untested and must run after buildMenuBar has set them.
QList<QMenu*> QVMainWindowCtr::topMenus() const
{
    return {m_appMenu, m_editMenu, m_serviceMenu, m_winMenuMain, m_helpMenu};
}

// Rewrites the visible texts from the stored keys, never from the text now shown, so it can be run
// again after a change of language.
void QVMainWindowCtr::_appMenuLocalized()
{
    // One access key for each entry of topMenus, in the same order. The loop indexes this array
    // without a bounds check, so it must be at least as long as that list.
    const QChar keys[] = {u'T', u'E', u'S', u'W', u'H'};
    int i = 0;
    for (QMenu* menu : topMenus()) {
        const QString title = QVLocalizedString(menu->property(kTitleKey).toString());
        menu->setTitle(withMnemonic(title, keys[i++]));
        for (QAction* a : menu->actions()) {
            const QString key = a->property(kTitleKey).toString();
            // Actions without a title key, such as separators, keep the text they have.
            if (!key.isEmpty())
                a->setText(menuText(QVLocalizedString(key)));
        }
    }
    // The theme items carry no title key; their label follows from the tag in their data, 1 for 深蓝
    // and 0 for 白色. The format with its padding spaces matches the one in changeThemeMenu.
    if (m_changeThemeMenu)
        for (QAction* a : m_changeThemeMenu->actions())
            a->setText(QStringLiteral("  %1  ").arg(QVLocalizedString(a->data().toInt() == 1 ? "深蓝" : "白色")));
}

// Finds an item by its untranslated title key, in bar order, the first match winning. Only items
// directly in a top menu are searched, not those of the theme submenu; an unknown key gives
// nullptr, which validateMenuItem accepts.
QAction* QVMainWindowCtr::menuItem(const char* titleKey) const
{
    const QString key = QString::fromUtf8(titleKey);
    for (QMenu* menu : topMenus())
        for (QAction* a : menu->actions())
            if (a->property(kTitleKey).toString() == key)
                return a;
    return nullptr;
}

// Applies the rule for one item to the action itself and returns whether it is enabled. Title keys
// are tried first, then tags, and what matches neither is enabled. The result says nothing about
// visibility: an item can be hidden and still return true, as the tax data item does without its
// permission.
bool QVMainWindowCtr::validateMenuItem(QAction* item)
{
    if (!item)
        return false;
    const bool login = user().hasLogin();
    const QString key = item->property(kTitleKey).toString();
    H5UrlsConfiger& urls = QVClientConfig::shareClientConfig().urls();
    // Sets both properties but returns only the enabled one.
    auto apply = [item](bool shown, bool enabled) {
        item->setVisible(shown);
        item->setEnabled(enabled);
        return enabled;
    };
    // Hidden when logged out, while the money and password items in the next rule stay visible and
    // are merely greyed.
    if (key == u"偏好设置...")
        return apply(login, true);
    if (key == u"修改交易密码" || key == u"存入资金" || key == u"提取资金" || key == u"证期互转")
        return apply(true, login);
    if (key == u"统一购买力")
        return apply(!urls.UnifiedPurchasingPowerSettings().isEmpty(), login);
    // Shown only if the account status is "6" and an address is configured; the login then decides
    // whether it can be clicked. With status "6", an address and no login it would be visible but
    // grey.
    if (key == u"佣金方案")
        return apply(user().status() == u"6" && !urls.AC_COMMISSION().isEmpty(), login);
    if (key == u"我的行情")
        return apply(!urls.accountHqInfoPc().isEmpty(), login);
    if (key == u"交易数据下载")
        return apply(user().whiteList().supportTaxFilingExport, true);
    const int tag = item->data().toInt();
    // These rules touch only the enabled state; the item's visibility is left as it was.
    if (tag == 102 || tag == 103 || tag == kLoginMenuTagTrade || tag == kLoginMenuTagAccount) {
        item->setEnabled(login);
        return login;
    }
    if (tag == 501) {
        // A hook that is not set counts as not being a store build, so the update item is shown.
        const bool store = m_hooks.isMacStore && m_hooks.isMacStore();
        return apply(!store, true);
    }
    item->setEnabled(true);
    return true;
}

// Covers the items directly in the top menus. The entry that opens the theme submenu is among them
// and ends in the default rule; the two themes inside it are not visited, their ticks being kept
// by changeThemeMenu.
void QVMainWindowCtr::validateMenus()
{
    for (QMenu* menu : topMenus())
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                validateMenuItem(a);
}

// Resolves an address in two steps: the client configuration, then the fallback hook. If neither
// has one the result is empty, which openAddress ignores, so a help item without an address does
// nothing when clicked.
QString QVMainWindowCtr::configuredAddress(const QString& key) const
{
    const QString configured = QVClientConfig::shareClientConfig().urls().valueForKey(key);
    if (!configured.isEmpty())
        return configured;
    return m_hooks.fallbackWebAddress ? m_hooks.fallbackWebAddress() : QString();
}

// Opens an address outside the client. The browser hook, when set, takes over completely and
// receives the encoded flag; without it the flag picks between the two ways of opening below.
void QVMainWindowCtr::openAddress(const QString& address, bool encoded)
{
    if (address.isEmpty())
        return;
    if (m_hooks.openInBrowser) {
        m_hooks.openInBrowser(address, encoded);
        return;
    }
    if (encoded)
        CommonToolsUI::openUrlOnSafari(address);
    else
        QDesktopServices::openUrl(QUrl(address));
}

// Opens a page by its target code, with a fallback address passed along unchecked, so it may be
// empty. The dialog router's openWebTarget hook leads back here, which gives menu commands and
// dialogs the same route.
void QVMainWindowCtr::webJump(const QString& target, const QString& fallback)
{
    if (m_hooks.openWebTarget)
        m_hooks.openWebTarget(target, fallback);
    else
        qv::openLoggedInPage(target, fallback);
}

// With a side bar the command goes through the handler of its settings button; without one the
// router opens the window directly.
void QVMainWindowCtr::preferences()
{
    if (m_sideBarVc)
        m_sideBarVc->settingBtnClickEvent();
    else
        dialogHandler().showSettingWindow();
}

void QVMainWindowCtr::storeFunds()
{
    dialogHandler().webRoutes().showStoreFunds();
}

void QVMainWindowCtr::drawFunds()
{
    dialogHandler().webRoutes().showDrawFunds();
}

void QVMainWindowCtr::securityFuturesSwitchAction()
{
    dialogHandler().webRoutes().showSecurityFuturesSwitch();
}

void QVMainWindowCtr::unifyPurPowerAction()
{
    dialogHandler().createUnifyPurPowerWC();
}

void QVMainWindowCtr::commissionPlanClickAciton()
{
    dialogHandler().commissionPlanClickAciton();
}

void QVMainWindowCtr::myMarketPermissionAction()
{
    // The same address decides in validateMenuItem whether the item is shown. It is tested again
    // because the method can also be reached without that validation.
    const QString address = QVClientConfig::shareClientConfig().urls().accountHqInfoPc();
    if (address.isEmpty())
        return;
    QVWebWindowCtr* w = dialogHandler().showWebWinWithGoBack(address, QSize(560, 650));
    // The router may return no window, so the title and the size of 400 by 700 are applied only
    // after this test.
    if (!w)
        return;
    w->setWindowTitle(QVLocalizedString("我的行情"));
    w->resize(400, 700);
}

void QVMainWindowCtr::dealDataDownLoadAction()
{
    // Without the hook the fallback is an empty string, and the page depends on the target code
    // alone.
    webJump(QStringLiteral("taxdata"), m_hooks.fallbackWebAddress ? m_hooks.fallbackWebAddress() : QString());
}

// Works in both login states: logged in, the configured address is only the fallback for the
// target code; logged out, that address is opened directly.
void QVMainWindowCtr::modkfyLoginPwd()
{
    const QString address = configuredAddress(QStringLiteral("modifyLoginPwd"));
    if (user().hasLogin())
        webJump(QStringLiteral("11001"), address);
    else
        openAddress(address, true);
}

// Has no branch for a logged-out user, since validateMenuItem disables the item then.
void QVMainWindowCtr::modkfyTradePwd()
{
    webJump(QStringLiteral("11002"), m_hooks.fallbackWebAddress ? m_hooks.fallbackWebAddress() : QString());
}

void QVMainWindowCtr::useHelp()
{
    openAddress(configuredAddress(QStringLiteral("help")), true);
}

// The configured "feedback" address is used only when logged out. When logged in the fallback
// comes straight from the hook, unlike customServiceAction, which uses its configured address in
// both cases.
void QVMainWindowCtr::feedBack()
{
    if (user().hasLogin())
        webJump(QStringLiteral("21001"), m_hooks.fallbackWebAddress ? m_hooks.fallbackWebAddress() : QString());
    else
        openAddress(configuredAddress(QStringLiteral("feedback")), false);
}

void QVMainWindowCtr::customServiceAction()
{
    const QString address = configuredAddress(QStringLiteral("onlineCustomerService"));
    if (user().hasLogin())
        webJump(QStringLiteral("21002"), address);
    else
        openAddress(address, false);
}

void QVMainWindowCtr::disclaimer()
{
    dialogHandler().webRoutes().showDisclaimertWebWindow();
}

// Opens a web address. The about entry in the first menu is a separate command that runs m_about.
void QVMainWindowCtr::about()
{
    openAddress(configuredAddress(QStringLiteral("about")), true);
}

void QVMainWindowCtr::shortcutKeyHelp()
{
    dialogHandler().showShortCutWindow();
}

void QVMainWindowCtr::checkUpdateAction()
{
    if (m_hooks.checkUpdate)
        m_hooks.checkUpdate();
}

// ---------------------------------------------------------------------------------------------
// Theme

QMenu* QVMainWindowCtr::changeThemeMenu()
{
    // Creates the menu on the first call only; each call, the first included, then brings the
    // ticks in line with the stored preference and returns the same menu.
    if (!m_changeThemeMenu) {
        m_changeThemeMenu = new QMenu(this);
        m_changeThemeMenu->setObjectName(QStringLiteral("changeThemeMenu"));
        // The tag is also the value compared with the stored preference, and themeClicked maps it
        // to a skin: 1 is dark, 0 is white.
        for (int tag : {1, 0}) {
            QAction* a = m_changeThemeMenu->addAction(
                QStringLiteral("  %1  ").arg(QVLocalizedString(tag == 1 ? "深蓝" : "白色")));
            a->setData(tag);
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, tag] {
                // Deferred: the switch rebuilds the window whose menu is still closing.
                QPointer<QVMainWindowCtr> self(this);
                QTimer::singleShot(0, this, [self, tag] {
                    if (self)
                        self->themeClicked(tag);
                });
            });
        }
        // Clicking a checkable item toggles its tick before anything else runs. With 1 stored, a
        // click on 深蓝 removes its tick and themeClicked returns early, as nothing changes; this
        // refresh ticks it again when the menu next opens. The member is already set here, so the
        // call only updates.
        connect(m_changeThemeMenu, &QMenu::aboutToShow, this, [this] { changeThemeMenu(); });
    }
    const QVariant stored =
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kSetterChangeThemeKey));
    // With nothing stored the value becomes -1, neither theme, and the ticks are left as they are.
    const int theme = stored.isValid() ? stored.toInt() : -1;
    if (theme == 0 || theme == 1)
        for (QAction* a : m_changeThemeMenu->actions())
            a->setChecked(a->data().toInt() == theme);
    return m_changeThemeMenu;
}

void QVMainWindowCtr::changeThemeBtnClick()
{
    QVTipsButton* button = m_tools[ChangeTheme];
    // The menu opens at the button's lower left corner. In full screen only the height changes, to
    // 8 below the top of the background view: with that top at 60 the menu opens at 68, whatever
    // the button's own position.
    QPoint at = button->mapToGlobal(QPoint(0, button->height()));
    if (isFullScreen())
        at.setY(m_winBgView->mapToGlobal(QPoint(0, 0)).y() + 8);
    changeThemeMenu()->popup(at);
}

void QVMainWindowCtr::themeClicked(int tag)
{
    const QVariant stored =
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kSetterChangeThemeKey));
    // Choosing the theme already stored must not cost a rebuild of the whole window. With nothing
    // stored, either choice goes through.
    if (stored.isValid() && stored.toInt() == tag)
        return;
    switchTheme(tag == 1 ? QVSkinThemeManager::kDarkSkinID : QVSkinThemeManager::kWhiteSkinID);
}

// Changes the skin by tearing down the window's content and building it again inside the same
// window object. The skin and the red and green colours are set before setUpMainWindow, so the new
// views are created under the new theme.
void QVMainWindowCtr::switchTheme(int skinID)
{
    // Read before close() hides the window. It decides at the end whether the window is shown
    // again; one that was hidden is rebuilt and stays hidden.
    const bool shown = isVisible();
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(skinID);
    skin.updateRedGreenColor(
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kColorSureKey)).toBool());
    QVSocketManager::shareSocketManager().cleanOrderCounter();
    // The rebuilt message button keeps the last unread answer until the next one comes.
    const QString messageImage = m_toolImages[MsgCenter];
    // A rebuild, not an exit: closing the last window must not end the application here.
    {
        const QVWindowSwapGuard swap;
        // Runs closeEvent as an ordinary close does, so the current stock info is cleared and tool
        // windows attached to this one are closed as well.
        close();
        const auto keepAcrossRebuild = [](bool keep) {
            // The trade pages' and the panel cards' tickets come back with what they held.
            QVTradeRegularVC::keepTicketsAcrossRebuild(keep);
            QVAddTradeCardVC::keepTicketsAcrossRebuild(keep);
            // The pages' compact watchlists come back on the groups they showed.
            QVFasterOptionalVC::keepGroupsAcrossRebuild(keep);
            // The saved-plan page comes back on the plan it showed.
            QVMyStrategyVC::keepSelectionAcrossRebuild(keep);
            // The strategy centre's quote panel comes back on the security it showed.
            QVStrategyVC::keepPanelAcrossRebuild(keep);
            // The market page comes back on its tab and list, in their sort, selection and scroll.
            QVMarketVC::keepPlaceAcrossRebuild(keep);
        };
        // The switches are on only while deallocContent takes the old pages down, and off again
        // before the new content is built, so a page destroyed at another time is not treated as
        // part of a rebuild. A further page that should keep its state needs its switch in the
        // lambda above.
        keepAcrossRebuild(true);
        deallocContent();
        keepAcrossRebuild(false);
    }
    // True only for the length of setUpMainWindow, so code run from there can tell this rebuild
    // from a first set-up.
    m_rebuildingForTheme = true;
    setUpMainWindow();
    m_rebuildingForTheme = false;
    // An empty name means no image had been recorded for the button, and the one from the set-up
    // stays.
    if (!messageImage.isEmpty())
        setToolImage(MsgCenter, messageImage);
    QVRequestManager::updateHTTPCookie();
    if (!shown)
        return;
    // The window is shown 300 ms later from the event loop and may have been destroyed by then,
    // hence the guarded pointer.
    QPointer<QVMainWindowCtr> self(this);
    QTimer::singleShot(300, this, [self] {
        if (!self)
            return;
        self->show();
        self->raise();
        self->activateWindow();
    });
}

// ---------------------------------------------------------------------------------------------
// The main window's own events

void QVMainWindowCtr::closeEvent(QCloseEvent* event)
{
    // The base class goes first because its verdict counts: if the close is refused, the stock
    // info and the tool windows must stay as they are.
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    clearCurrentStockInfo();
    // Tool windows attached to the main window close with it.
    QWindow* own = windowHandle();
    // Attached means that the tool window's native window has this one as its transient parent.
    // Hidden windows and those without such a parent are passed over, and if this window has no
    // native handle yet none is closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && own && w->windowHandle() && w->windowHandle()->transientParent() == own)
            w->close();
}

void QVMainWindowCtr::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The same event type also arrives on maximising and restoring, so the minimised state is
    // tested too.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        clearCurrentStockInfo();
}

void QVMainWindowCtr::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A resize can arrive while there is no status bar, for instance before the content has been
    // set up.
    if (m_qvStatusBar)
        m_qvStatusBar->updateConnectStateWinFrame();
}

// ---------------------------------------------------------------------------------------------
// Dialog router

QVDialogHandler& QVMainWindowCtr::dialogHandler()
{
    // The router is created on first use and its hooks are filled in before it is handed out, so
    // callers never see it half connected. The hooks capture a guarded pointer instead of the bare
    // window, and once the window is gone they do nothing or return an empty answer.
    if (!m_dialogHandler) {
        m_dialogHandler = std::make_unique<QVDialogHandler>();
        QPointer<QVMainWindowCtr> self(this);
        QVDialogHandler::Hooks& h = m_dialogHandler->hooks();
        h.mainWindow = [self]() -> QWidget* { return self.data(); };
        h.lockStateChanged = [self] {
            if (self)
                self->applyDealLockLook();
        };
        h.queryDealRelePower = [self](const QString& values, double timeout,
                                      std::function<void(const QVariant&)> done) {
            // The callback is answered on both paths: without a window or its member queries it
            // gets an invalid QVariant at once, so the caller is not left waiting.
            if (self && self->m_memberQueries)
                self->m_memberQueries->queryDealRelePowerWithValues(values, timeout, std::move(done));
            else if (done)
                done(QVariant());
        };
        h.openWebTarget = [self](const QString& target, const QString& fallback) {
            if (self)
                self->webJump(target, fallback);
        };
        h.partnerHomePage = [self] {
            return self && self->m_hooks.fallbackWebAddress ? self->m_hooks.fallbackWebAddress() : QString();
        };
        h.settingMarkChanged = [self] {
            if (self && self->m_sideBarVc)
                self->m_sideBarVc->refreshSettingDot();
        };
        h.openStockDayKRange = [self](const QVStockItem& stock, const QVariantMap& jump) {
            if (!self)
                return;
            // The switch comes first, so that the detail page is on the requested stock before it
            // is told which range of day bars to jump to. The page is looked up afterwards and may
            // be missing.
            self->swithToModule(QVMainModule::StockDetail, stock);
            if (QVMainModule* page = self->module(QVMainModule::StockDetail))
                page->jumpDayKAndExtentWithKCount(jump);
        };
    }
    return *m_dialogHandler;
}

void QVMainWindowCtr::dealUnlockAction(bool unlock, int tradeType)
{
    dialogHandler().dealUnlockAction(unlock, tradeType);
}

void QVMainWindowCtr::showFastTradeWin(const std::optional<QVStockItem>& stock, bool rechoose, int type, bool conven,
                                       const QVariantMap& convenTradeInfo)
{
    dialogHandler().showFastTradeWin(stock, rechoose, type, conven, convenTradeInfo);
}

void QVMainWindowCtr::fastTradeChangeDirection(const QVariantMap& direction)
{
    dialogHandler().fastTradeChangeDirection(direction);
}

// Opens the same window as myWarningListRequest; only the last argument differs, 0 here and 1
// there.
void QVMainWindowCtr::showStockWarning(const std::optional<QVStockItem>& stock)
{
    dialogHandler().showStockWarningWin(stock, 0);
}

void QVMainWindowCtr::myWarningListRequest(const std::optional<QVStockItem>& stock)
{
    dialogHandler().showStockWarningWin(stock, 1);
}

void QVMainWindowCtr::showNewF10Window(const std::optional<QVStockItem>& stock, const QVariantMap& path)
{
    // Without a stock nothing opens. The other forwarders that take an optional stock pass the
    // empty value on and leave the decision to the router.
    if (stock)
        dialogHandler().webRoutes().showF10Win(qv::stockVariant(*stock), path);
}

void QVMainWindowCtr::showSpecifiedSectionWin(const QVStockItem& stock)
{
    dialogHandler().showSpecifiedSectionWin(stock);
}
