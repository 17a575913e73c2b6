/*
 * Opens the web windows for agreements, declarations, funds and news, together with the small
 * notices that go with them. A window is made at its first use and kept in a member; later calls
 * load the next address into it, so bridge handlers are registered just once, at creation. Pages
 * report the user's decision through those handlers, which act on it and then close the window
 * through closeSoon. Work that belongs elsewhere goes through m_hooks: without a hook, some calls
 * fall back to a built-in service and others do nothing. forgetAtLogout destroys the windows that
 * must not survive the login.
 */
#include "ui/web/WebDialogRoutes.h"
#include "ui/controls/QVShowUnfocused.h"

#include <algorithm>
#include <utility>

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "core/env/QVDebuger.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/http/QVNetworking.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/web/WebSkin.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/dialogs/QVAlertPopWC.h"
#include "ui/web/QVNewsWebWindowCtr.h"
#include "ui/web/QVWebViewJSHandler.h"
#include "ui/web/QVWebWindowCtr.h"
#include "ui/web/WebAlertPanel.h"
#include "ui/windows/QVPromptQueue.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace qv {

namespace {

// A window keeps its bottom-left corner when it takes a new size.
void resizeKeepingOrigin(QWidget* window, const QSize& size)
{
    // Qt's y grows downwards, so the top moves by the difference in height: a window at y 100 that
    // goes from 650 to 700 high gets y 50, and its bottom stays at 750.
    const QRect g = window->geometry();
    window->setGeometry(g.x(), g.y() + g.height() - size.height(), size.width(), size.height());
}

QRect availableArea(const QWidget* window)
{
    // Without a screen the result is an empty rectangle, which callers must test with isValid
    // before they use it.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// What the window's frame adds to its size (nothing before the platform has framed it).
QSize frameExtent(const QWidget* window)
{
    return (window->frameGeometry().size() - window->size()).expandedTo(QSize(0, 0));
}

// Centred on the parent, else on the screen; the frame's top-left corner stays on the screen, so
// that a window taller or wider than the screen keeps its title strip in reach.
void centre(QWidget* window)
{
    const QWidget* over = window->parentWidget();
    const QRect available = availableArea(window);
    // The web windows made by webWCWithTitle have no parent, so for them this is the free area of
    // the screen.
    const QRect area = over && over->frameGeometry().isValid() ? over->frameGeometry() : available;
    if (!area.isValid())
        return;
    // move() places the frame, not the content, so the frame has to be counted in the size that is
    // centred.
    const QSize framed = window->size() + frameExtent(window);
    QPoint topLeft = area.center() - QPoint(framed.width() / 2, framed.height() / 2);
    if (available.isValid()) {
        // QRect::right() is left + width - 1, hence the + 1. The inner max keeps the upper bound
        // from falling below the lower one, which std::clamp does not allow: with 1366 free and a
        // frame 1400 wide, the bound would be -34, becomes 0, and the window starts at the left
        // edge.
        topLeft.setX(std::clamp(topLeft.x(), available.left(), std::max(available.left(), available.right() + 1 - framed.width())));
        topLeft.setY(std::clamp(topLeft.y(), available.top(), std::max(available.top(), available.bottom() + 1 - framed.height())));
    }
    window->move(topLeft);
}

void bringToFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// A reminder that comes by itself (at login, with a push) goes on top but leaves the keyboard
// where the user is typing; a click on it activates it as usual.
void showOnTopUnfocused(QWidget* window)
{
    qv::showUnfocused(window);
}

// Closes the window once the bridge call that asked for it has been answered.
void closeSoon(QWidget* window)
{
    QPointer<QWidget> guard(window);
    // A zero timer fires only once control is back in the event loop, after the bridge handler has
    // returned. The window is also the timer's context, so nothing fires for a window destroyed in
    // the meantime.
    QTimer::singleShot(0, window, [guard] {
        if (guard)
            guard->close();
    });
}

QString fileNameOf(const QString& address)
{
    // path() leaves out the query: "/a/report.xls?id=1" gives "report.xls". When the path ends
    // without a name, the text after the last slash of the whole address is used instead.
    const QString path = QUrl(address, QUrl::TolerantMode).path();
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? address.section(u'/', -1) : name;
}

} // namespace

WebDialogRoutes::WebDialogRoutes(QObject* parent) : QObject(parent) {}

WebDialogRoutes::~WebDialogRoutes() = default;

QVNewsWebWindowCtr* WebDialogRoutes::newsWebWinCtrl() const
{
    // The downcast relies on showNewsWebWin filling this member from newsWebWinCtrWithNib. The
    // result is null before the first news page and again after forgetAtLogout.
    return static_cast<QVNewsWebWindowCtr*>(m_newsWebWinCtrl.get());
}

void WebDialogRoutes::placeAboveMainWindow(QWidget* window, int level)
{
    // Level 1 floats above other windows. Not a child of the main window: these windows outlive it.
    if (bool(window->windowFlags() & Qt::WindowStaysOnTopHint) != (level > 0))
        window->setWindowFlag(Qt::WindowStaysOnTopHint, level > 0);
    // Setting a window flag hides a widget that is showing, which is why the flag above is touched
    // only when it has to change. The callers here show the window after this call, never before
    // it.
    QWidget* main = QVWebWindowCtr::mainWindow();
    const QRect area = (main && main->isVisible() && main != window) ? main->frameGeometry() : QRect();
    if (area.isValid())
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    else
        centre(window);
}

std::unique_ptr<QVWebWindowCtr> WebDialogRoutes::webWCWithTitle(const QString& title, int webViewType, const QRect& frame,
                                                                bool supportGoBack)
{
    // No parent is passed, so the returned pointer is the sole owner. supportGoBack picks style 1,
    // the one with the two history buttons.
    auto window = std::make_unique<QVWebWindowCtr>(QStringLiteral("QVWebWindowCtr"), webViewType, supportGoBack ? 1 : 0);
    window->setWindowTitle(title);
    window->setGeometry(frame);
    return window;
}

QVWebWindowCtr* WebDialogRoutes::showCommonWebWin(const QString& address, const QSize& size)
{
    if (!m_commonWebWc) {
        m_commonWebWc = webWCWithTitle(QString(), QVWebWindowCtr::JSWebView, QRect(QPoint(0, 0), size), false);
        QVWebWindowCtr* w = m_commonWebWc.get();
        // The handler is kept by the window it points to, so the raw pointer stays valid while it
        // can be called. Registered here, inside the creation branch, because the window is
        // reused.
        w->registerJSStrForHandler(QVWebViewJSHandler::kClose, [w](const QVariant&) { closeSoon(w); });
    }
    QVWebWindowCtr* w = m_commonWebWc.get();
    w->setConnectUrl(address);
    // Its pages scroll: asked larger than the screen (the login links' 900 x 950 on a 768-high
    // screen), it takes the screen's free area rather than running off it. Placed again once
    // shown, when its frame is known.
    const auto place = [w, size] {
        const QRect available = availableArea(w);
        // With 1366 x 728 free and a frame that adds 30 to the height, 900 x 950 becomes 900 x
        // 698. On the first pass of a new window the frame may still count as 0, which is why
        // place runs again after the window is shown.
        resizeKeepingOrigin(w, available.isValid() ? size.boundedTo(available.size() - frameExtent(w)) : size);
        centre(w);
    };
    place();
    bringToFront(w);
    place();
    return w;
}

QVWebWindowCtr* WebDialogRoutes::showWebWinWithGoBack(const QString& address, const QSize& size)
{
    if (!m_goBackWebWc) {
        // The size counts only when the window is made. Later calls keep whatever size it has by
        // then, so a caller that needs a certain size sets it afterwards, as showFundsPage does.
        m_goBackWebWc = webWCWithTitle(QString(), QVWebWindowCtr::JSWebView, QRect(QPoint(0, 0), size), true);
        QVWebWindowCtr* w = m_goBackWebWc.get();
        w->registerJSStrForHandler(QVWebViewJSHandler::kClose, [w](const QVariant&) { closeSoon(w); });
        w->registerJSStrForHandler(QVWebViewJSHandler::kTerminate, [w](const QVariant&) { closeSoon(w); });
        // Set before the window is first shown, since changing the flag on a visible window would
        // hide it.
        w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    QVWebWindowCtr* w = m_goBackWebWc.get();
    w->setConnectUrl(address);
    centre(w);
    bringToFront(w);
    return w;
}

QVNewsWebWindowCtr* WebDialogRoutes::showNewsWebWin(const QString& address)
{
    if (!m_newsWebWinCtrl) {
        m_newsWebWinCtrl = QVNewsWebWindowCtr::newsWebWinCtrWithNib();
        m_newsWebWinCtrl->setWindowTitle(QVLocalizedString("公告"));
        // Size and place are given once, at creation; later pages open where the user has left the
        // window.
        resizeKeepingOrigin(m_newsWebWinCtrl.get(), QSize(960, 700));
        centre(m_newsWebWinCtrl.get());
    }
    QVNewsWebWindowCtr* w = newsWebWinCtrl();
    // Shown before the address is looked at, so that the download question below has a visible
    // window to belong to.
    bringToFront(w);
    // Upper-casing makes the test ignore case, and the match may stand anywhere in the address:
    // ".xls", ".XLS" and ".xlsx" all count, also inside a query.
    if (address.toUpper().contains(QStringLiteral(".XLS"))) {
        // Spreadsheets are not shown: the user may download them with the browser. The window
        // keeps its page.
        const QString name = fileNameOf(address);
        bool download = false;
        if (m_hooks.confirmDownload) {
            download = m_hooks.confirmDownload(name);
        } else {
            QMessageBox box(QMessageBox::Warning, QVLocalizedString("提示"),
                            QVLocalizedString("是否下载“%1”？").arg(name), QMessageBox::NoButton, w);
            QPushButton* confirm = box.addButton(QVLocalizedString("确认"), QMessageBox::AcceptRole);
            box.addButton(QVLocalizedString("取消"), QMessageBox::RejectRole);
            box.exec();
            // Only a click on the confirm button counts as yes; Escape or closing the box leaves
            // download false.
            download = box.clickedButton() == confirm;
        }
        if (download)
            openInBrowser(address);
        return w;
    }
    w->setConnectUrl(address);
    return w;
}

void WebDialogRoutes::showF10Win(const QVariant& stock, const QVariantMap& path)
{
    // Without an isSupportF10 hook every stock counts as supported. The use is recorded only after
    // showF10 has been called, so a refused stock or an absent showF10 hook adds nothing to the
    // statistics.
    if (m_hooks.isSupportF10 && !m_hooks.isSupportF10(stock))
        return;
    if (!m_hooks.showF10)
        return;
    m_hooks.showF10(stock, path);
    if (m_hooks.recordUsage)
        m_hooks.recordUsage(QStringLiteral("All_F10"));
    else
        QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("All_F10"));
}

void WebDialogRoutes::showDisclaimertWebWindow()
{
    if (m_hooks.showDisclaimer)
        m_hooks.showDisclaimer();
}

void WebDialogRoutes::showOpenAccountWindow(const QString& imageUrl)
{
    if (m_hooks.showOpenAccount)
        m_hooks.showOpenAccount(imageUrl);
}

QVWebWindowCtr* WebDialogRoutes::showFundsPage(const QString& address, const QString& title)
{
    // The three funds pages share the one back-and-forward window, so title and size are set anew
    // on each call, after the window is certain to exist. The resize keeps the left edge and the
    // bottom: growing from 650 to 700 moves the top up by 50.
    QVWebWindowCtr* w = showWebWinWithGoBack(address, QSize(560, 650));
    w->setWindowTitle(title);
    resizeKeepingOrigin(w, QSize(400, 700));
    return w;
}

QVWebWindowCtr* WebDialogRoutes::showStoreFunds()
{
    return showFundsPage(QVClientConfig::shareClientConfig().urls().DEPOSIT_H5(), QVLocalizedString("存入资金"));
}

QVWebWindowCtr* WebDialogRoutes::showDrawFunds()
{
    return showFundsPage(QVClientConfig::shareClientConfig().urls().WITHDRAW_H5(), QVLocalizedString("提取资金"));
}

QVWebWindowCtr* WebDialogRoutes::showSecurityFuturesSwitch()
{
    return showFundsPage(QVClientConfig::shareClientConfig().urls().MUTUAL_TRANSFER_H5(), QVLocalizedString("证期互转"));
}

void WebDialogRoutes::forgetAtLogout()
{
    // Closed first, then destroyed; the next showNewsWebWin builds a fresh window with its default
    // size and place.
    if (m_newsWebWinCtrl)
        m_newsWebWinCtrl->close();
    m_newsWebWinCtrl.reset();
    // The investor identification notice belongs to the login; its consent page stays.
    if (m_alertPopLinkWc)
        m_alertPopLinkWc->close();
    m_alertPopLinkWc.reset();
}

void WebDialogRoutes::openInBrowser(const QString& address)
{
    if (m_hooks.openInBrowser)
        m_hooks.openInBrowser(address);
    else
        CommonToolsUI::openUrlOnSafari(address);
}

void WebDialogRoutes::queryPermissions()
{
    if (m_hooks.aggregationQueryHqPermission)
        m_hooks.aggregationQueryHqPermission();
    else
        UserModel::currentUser().marketPermission().aggregationQueryHqPermission();
}

// ---- Declarations, agreements and reminders ----

void WebDialogRoutes::checkUSInfoDeclaration(bool userAsked)
{
    // The answer may come after this object is gone. The weak pointer expires along with m_alive,
    // and the callback checks it before it touches any member through this.
    const std::weak_ptr<int> alive = m_alive;
    QVNetworking::sharedRequest().getDataWithHost(
        QVDebuger::shared().hostUrl(), kUSDeclarationPath, qv::HttpParameters(QJsonObject{{QStringLiteral("apiVersion"), 3}}),
        [this, alive, userAsked](const QJsonValue& answer) {
            if (alive.expired())
                return;
            const QJsonObject o = answer.toObject();
            // The flag is taken from the top level of the answer or, when it is absent there, from
            // its "data" object. It may be a string or a boolean; a missing value or one of
            // another type reads as false.
            QJsonValue need = o.value(u"needToPopup");
            if (need.isUndefined())
                need = o.value(u"data").toObject().value(u"needToPopup");
            const bool needToPopup = need.isString() ? preferenceBool(need.toString()) : need.toBool();
            const bool allowed = preferenceBool(QVPreferenceManager::getPreferenceValueByKey(kLoginCheckHqStatementKey));
            // A check the user asked for ignores the stored preference; one made at login respects
            // it. With needToPopup true and the preference off, the user gets the window while a
            // login only queries the permissions. If the window does open, the query follows when
            // it closes. A failed request does neither.
            if (userAsked ? needToPopup : (needToPopup && allowed))
                showUSInfoDeclaration(userAsked);
            else
                queryPermissions();
        },
        [](const qv::HttpError&) {});
}

void WebDialogRoutes::showUSInfoDeclaration(bool takeKeyboard)
{
    const QString address = QVClientConfig::shareClientConfig().urls().npuStatementOfUsQuote();
    if (address.isEmpty())
        return;
    if (!m_usInfoDeclarationWc) {
        m_usInfoDeclarationWc = webWCWithTitle(QString(), QVWebWindowCtr::JSWebView, QRect(0, 0, 470, 650), true);
        QVWebWindowCtr* w = m_usInfoDeclarationWc.get();
        // Runs at every close of the window, whether the user accepted, declined or pressed
        // Escape, so the permissions are queried in all these cases.
        w->setWinClosedBlock([this] { queryPermissions(); });
        w->registerJSStrForHandler(QVWebViewJSHandler::kClose, [this, w](const QVariant&) {
            QVMarketPermission& permission = UserModel::currentUser().marketPermission();
            // Both flags are set before the notification goes out, so that its receivers already
            // find the accepted state. The query below is sent at once; the closed block sends
            // another when the window goes.
            permission.displayUSMarket = true;
            permission.usAllDeclaration = true;
            QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                                   {{QVMarketPermission::kObjectKey, 2}});
            queryPermissions();
            closeSoon(w);
            if (m_hooks.reqUsPermissionRefresh)
                m_hooks.reqUsPermissionRefresh();
        });
        // checkUSInfoDeclaration reads this preference as its "allowed" value, so declining
        // silences the login check, while a check the user asks for can still open the window.
        w->registerJSStrForHandler(QVWebViewJSHandler::kTerminate, [w](const QVariant&) {
            // Declined: no automatic declaration at later logins.
            QVPreferenceManager::setPreferenceValue(false, kLoginCheckHqStatementKey);
            closeSoon(w);
        });
    }
    m_usInfoDeclarationWc->setConnectUrl(address);
    m_usInfoDeclarationWc->showWinInModal(takeKeyboard);
}

void WebDialogRoutes::showOptionTradeSignAgreement()
{
    const QString address = QVClientConfig::shareClientConfig().urls().OptionTradingRiskAgreement();
    if (address.isEmpty())
        return;
    if (!m_optionDealSignAgrWc) {
        m_optionDealSignAgrWc = webWCWithTitle(QVLocalizedString("期权交易风险协议"), QVWebWindowCtr::JSWebView,
                                               QRect(0, 0, 560, 650), false);
        QVWebWindowCtr* w = m_optionDealSignAgrWc.get();
        // A responder, not a plain handler: its result is what the page receives as the answer.
        // Without the hook the page gets an empty value.
        w->registerJSStrForHandler2(QVWebViewJSHandler::kConfig, [this](const QVariant&) {
            return m_hooks.dealDeviceInfo ? m_hooks.dealDeviceInfo() : QVariant();
        });
        w->registerJSStrForHandler(QVWebViewJSHandler::kClose, [this, w](const QVariant&) {
            // Runs while the agreement is still open, because closeSoon only takes effect back in
            // the event loop.
            if (m_hooks.reopenFastTrade)
                m_hooks.reopenFastTrade();
            closeSoon(w);
        });
    }
    m_optionDealSignAgrWc->setConnectUrl(address);
    m_optionDealSignAgrWc->showWinInModal();
}

void WebDialogRoutes::hkRetroactiveHBCANWithPopWc(bool popAtLogin)
{
    // While the consent page is on screen the user is already dealing with the matter, so no
    // notice is put over it.
    if (m_retroactiveHBCANWc && m_retroactiveHBCANWc->isVisible())
        return;
    // One notice serves both the refused purchase and the login reminder. Only what they share is
    // set here; text and size are written on each call below.
    if (!m_alertPopLinkWc) {
        // The link prompt: headline "提示", one button, the phrase linked to the configured page.
        m_alertPopLinkWc.reset(QVAlertPopWC::creatAlertPopWCWithType(1, {QVLocalizedString("立即签署")}));
        QVAlertPopWC* notice = m_alertPopLinkWc.get();
        notice->setObjectName(QStringLiteral("alertPopLinkWc"));
        notice->setAlertPopWcImage(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVTrade_alarm2")));
        notice->setMessageText(QVLocalizedString("提示"));
        notice->setLinkBlock([this] {
            // Looked up at the click, not when the notice is made, so a configuration that arrives
            // later is used. Without an item or an address the click does nothing.
            const auto item = QVClientConfig::shareClientConfig().urls().positionItem(QStringLiteral("160"));
            if (item && !item->currentRedirectUrl().isEmpty())
                openInBrowser(item->currentRedirectUrl());
        });
        notice->setSureBlock([this, notice] {
            notice->close();
            showRetroactiveHBCAN();
        });
    }
    QVAlertPopWC* notice = m_alertPopLinkWc.get();
    QString text;
    QSize size;
    int level = 0;
    // The user has just been refused a purchase: a fixed text, and level 1 to keep the notice
    // above other windows. The login form below takes its text from the configuration, with a
    // built-in sentence when that is empty, and stays at level 0.
    if (!popAtLogin) {
        text = QVLocalizedString("由于没有投资者识别码导致您不能进行港股买入操作，完成签署个人资料收集同意书即可进行港股买入操作。");
        size = QSize(420, 155);
        level = 1;
    } else {
        const auto item = QVClientConfig::shareClientConfig().urls().positionItem(QStringLiteral("160"));
        text = item ? item->currentContent() : QString();
        if (text.isEmpty())
            text = QVLocalizedString("应香港证监会的最新监管要求，为避免影响您日后的交易，请尽快完成有关同意书的查阅及确认。");
        size = QSize(420, 195);
    }
    notice->setLinkInfoMsg(QVLocalizedString("投资者识别码"));
    notice->setInformativeText(text);
    notice->resize(size);
    // This one answers something the user did, so it takes the keyboard and does not wait in the
    // prompt queue.
    if (!popAtLogin) {
        placeAboveMainWindow(notice, level);
        bringToFront(notice);
        return;
    }
    // At login it is one of the prompts that come at once (the holdings notice, the quote offer):
    // it takes its turn rather than lying under or over another.
    QPointer<QVAlertPopWC> shown(notice);
    // The block may run later, when the notice's turn comes. By then forgetAtLogout may have
    // destroyed the notice, which the QPointer reveals as null.
    QVPromptQueue::shared().present(notice, [shown, level] {
        if (!shown)
            return;
        placeAboveMainWindow(shown, level);
        showOnTopUnfocused(shown);
    });
}

void WebDialogRoutes::showRetroactiveHBCAN()
{
    const QString address = QVClientConfig::shareClientConfig().urls().signHBCAN();
    if (address.isEmpty())
        return;
    if (!m_retroactiveHBCANWc) {
        // Made once and kept through a logout; the address is loaded again each time, so the page
        // starts afresh for whoever is logged in.
        m_retroactiveHBCANWc = webWCWithTitle(QVLocalizedString("个人资料使用授权"), QVWebWindowCtr::JSWebView,
                                              QRect(0, 0, 960, 800), true);
        QVWebWindowCtr* w = m_retroactiveHBCANWc.get();
        w->registerJSStrForHandler(QVWebViewJSHandler::kClose, [w](const QVariant&) { closeSoon(w); });
    }
    m_retroactiveHBCANWc->setConnectUrl(address);
    m_retroactiveHBCANWc->showWinInModal();
}

void WebDialogRoutes::bullBearStockRecyclPriceRiskWarning(const QString& stockCode, const QString& stockName)
{
    // Each call adds one line, "name (code)", and shows the whole list again: three warrants
    // reported one after another end up as three lines in a single reminder. The confirm button
    // empties the list.
    m_bullBearStockInfo += QStringLiteral("%1 (%2)\n").arg(stockName, CommonTools::rangeOfString(stockCode));
    popWindow(m_bullBearStockInfo);
}

void WebDialogRoutes::popWindow(const QString& text)
{
    if (text.isEmpty())
        return;
    QString ratio = QVClientConfig::shareClientConfig().CBBC_RECALL_RATIO();
    if (ratio.isEmpty())
        return;
    // The configured ratio may come with or without its sign: "5" becomes "5%", and "5%" stays as
    // it is.
    if (!ratio.endsWith(u'%'))
        ratio += u'%';
    // One arg() call with both values fills the places in a single pass, so a "%1" or "%2" inside
    // a warrant's name is not taken for a placeholder.
    const QString message =
        QVLocalizedString("您持有以下牛熊证的正股价离回收价不足%1，请注意强制回收风险。\n%2").arg(ratio, text);
    // The height is measured on the plain message; the colour marks added below leave the wrapping
    // as it is.
    showBullBearDueRemind(getHeightLineWithString(message));
    WebAlertPanel* reminder = bullBearAlertWc();
    reminder->setMessageText(QVLocalizedString("牛熊证回收风险提醒"));
    reminder->setIconName(QStringLiteral("QVTrade_alarm2"));
    // The warrant lines and the ratio stand out in orange, each at its first place.
    struct Mark {
        // Both count characters in the unescaped message, so the text must be cut by them before
        // any escaping.
        qsizetype at;
        qsizetype length;
    };
    QList<Mark> marks;
    for (const QString& part : {text, ratio})
        if (const qsizetype at = message.indexOf(part); at >= 0)
            marks.append({at, part.size()});
    // The HTML is built from left to right, so the marks must be in text order; the list starts
    // with the warrant lines although the ratio may stand before them, and a translation may turn
    // the order round.
    std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.at < b.at; });
    // The skin's accent, in the shade that reads as body text on the reminder's background.
    const QString orange = qv::readableShade(webSkinColor(QStringLiteral("kTheme_t_sysMaintain"), QColor(0xCC, 0x66, 0x00)),
                                             webSkinColor(QStringLiteral("kTheme_bgView"), QColor(0xFF, 0xFF, 0xFF)), 4.5)
                               .name();
    QString html;
    qsizetype last = 0;
    for (const Mark& m : marks) {
        // A mark that begins inside the one just written is skipped, for instance when the ratio's
        // first occurrence lies within the warrant lines; otherwise that text would appear twice.
        if (m.at < last)
            continue;
        // Each piece is escaped by itself after cutting, so names holding "<" or "&" show as typed
        // while the span tags stay markup.
        html += message.mid(last, m.at - last).toHtmlEscaped();
        html += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(orange, message.mid(m.at, m.length).toHtmlEscaped());
        last = m.at + m.length;
    }
    html += message.mid(last).toHtmlEscaped();
    // Done after the escaping, which leaves line breaks alone but would turn a "<br>" inserted
    // earlier into visible text.
    html.replace(u'\n', QStringLiteral("<br>"));
    reminder->setInformativeHtml(html);
}

int WebDialogRoutes::getHeightLineWithString(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // The font size and the width of 295 repeat those of WebAlertPanel's informative text; if they
    // differ, the reminder comes out too high or cuts its last lines. The height of 1 << 20 merely
    // gives the wrapped text room without a limit.
    QFont font = QApplication::font();
    qv::setFontPixels(font, 12);
    const QFontMetrics metrics(font);
    return metrics.boundingRect(QRect(0, 0, 295, 1 << 20), Qt::TextWordWrap, text).height();
}

WebAlertPanel* WebDialogRoutes::bullBearAlertWc()
{
    if (!m_bullBearAlertWc) {
        m_bullBearAlertWc = std::make_unique<WebAlertPanel>();
        WebAlertPanel* reminder = m_bullBearAlertWc.get();
        reminder->setObjectName(QStringLiteral("bullBearAlertWc"));
        reminder->setWindowTitle(QVLocalizedString("提示"));
        // Only the confirm button ends the reminder.
        reminder->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        reminder->setButtonTitle(QVLocalizedString("确定"));
        // Only a starting size; showBullBearDueRemind sets the height to fit the text each time.
        reminder->resize(420, 400);
        // Emptying the list here makes the next warning start a new one. Until the user confirms,
        // further warrants join those already shown.
        reminder->buttonHandler = [this, reminder] {
            reminder->close();
            m_bullBearStockInfo.clear();
        };
    }
    return m_bullBearAlertWc.get();
}

void WebDialogRoutes::showBullBearDueRemind(int height)
{
    WebAlertPanel* reminder = bullBearAlertWc();
    // The panel uses 108 pixels around its text, so 110 leaves 2 to spare: a text 60 high gives a
    // window of 170 and a label of 62.
    reminder->resize(420, height + 110);
    placeAboveMainWindow(reminder, 0);
    showOnTopUnfocused(reminder);
}

void WebDialogRoutes::checkUSOptionDeclaration()
{
    if (m_hooks.checkUSOptionDeclaration)
        m_hooks.checkUSOptionDeclaration();
}

void WebDialogRoutes::showUSOptionDeclaration(const QString& address, std::function<void()> onAccepted)
{
    if (address.isEmpty())
        return;
    // Kept in a member and not captured by the handlers, since those are registered once while the
    // callback changes with each call. A new call replaces a callback that was never answered.
    m_onOptionDeclarationAccepted = std::move(onAccepted);
    if (!m_usOptionDeclarationWc) {
        m_usOptionDeclarationWc = webWCWithTitle(QVLocalizedString("美股期权行情声明"), QVWebWindowCtr::JSWebView,
                                                 QRect(0, 0, 560, 650), true);
        QVWebWindowCtr* w = m_usOptionDeclarationWc.get();
        w->registerJSStrForHandler(QVWebViewJSHandler::kClose, [this, w](const QVariant&) {
            // The member is emptied before the callback runs, so a page that reports twice
            // triggers it once, and a callback that stores a new one does not have it wiped
            // afterwards.
            if (auto accepted = std::exchange(m_onOptionDeclarationAccepted, {}))
                accepted();
            closeSoon(w);
        });
        w->registerJSStrForHandler(QVWebViewJSHandler::kTerminate, [this, w](const QVariant&) {
            // Declining drops the callback, so a later close message from the page cannot run it.
            m_onOptionDeclarationAccepted = {};
            closeSoon(w);
        });
    }
    m_usOptionDeclarationWc->setConnectUrl(address);
    m_usOptionDeclarationWc->showWinInModal();
}

void WebDialogRoutes::switchDelayMarke(int type)
{
    if (m_hooks.switchDelayMarket)
        m_hooks.switchDelayMarket(type);
}

} // namespace qv
