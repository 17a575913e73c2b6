// The dialog router's slots, its per-login life, the timer refresh, the windows that follow the
// selected security, and the quote-side, settings and web windows.
#include "app/dialogs/QVDialogHandler.h"
#include "quote/related/QVSpecifiedSectionVC.h"
#include "strategy/model/similar/QVKSimilarFormatHandler.h"
#include "strategy/similar/QVKSimilarListWC.h"
#include "strategy/similar/QVKSimilarProgressWC.h"
#include "strategy/similar/QVSimilarKLineWc.h"
#include "ui/statusbar/QVKHSSettingWc.h"

#include "analysis/alerts/QVStockEarlyWarningVC.h"
#include "app/dialogs/QVAuxWindow.h"
#include "ui/common/CommonToolsUI.h"
#include "analysis/options/calculator/QVUSOptionCaculatorWc.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "indicator/model/QVTechIdxReqHandel.h"
#include "indicator/settings/QVTechnicalIndicatorWindow.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "quote/QVDepthOrderBookWC.h"
#include "quote/broker/QVBrokerMonitorVC.h"
#include "quote/broker/QVBrokerTradeEstimation.h"
#include "models/chart/KLineCommon.h"
#include "quote/ticks/QVPerDealSettingWindowVc.h"
#include "quote/ticks/QVPreDealDetailPageVC.h"
#include "ui/panels/QVTradModOrdeWindow.h"
#include "models/trade/rules/QVDealCommon.h"
#include "ui/settings/QVSetterWindowCtr.h"
#include "ui/shortcuts/QVShortcutKeyHelpVC.h"
#include "ui/shortcuts/QVShortcutKeyWC.h"
#include "app/QVImageDownload.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/dialogs/QVAlertWindow.h"
#include "ui/dialogs/QVDisclaimertWinCtrl.h"
#include "ui/web/QVLeadOpenAccountVC.h"
#include "ui/web/QVWebWindowCtr.h"
#include "ui/web/WebDialogRoutes.h"
#include "quote/news/QVF10WinCtrl.h"
#include "core/common/CommonTools.h"
#include "data/session/UserModel.h"
#include "quote/news/QVNewF10WinCtrl.h"
#include "app/mainwindow/QVNavigationPath.h"
#include "watchlist/ui/QVStockRemarkWC.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "core/theme/QVAppFont.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

// The slots that delllocDialog empties at logout. The shortcut help and the remark editor are not
// listed, so they survive a change of account; a new window that shows account data has to be
// added here, or the next login finds the old one.
const QStringList& QVDialogHandler::perLoginSlots()
{
    static const QStringList names{kFastTradeWc,       kStockCondOrderWc,  kSpecWindow,         kModOrderWindow,
                                   kStockWarningWindow, kBroMonitorWin,     kBrokerTradeEstinationWc,
                                   kOptionCaculatorWc,  kDepthOrderWc,      kTechIdxConfigWc,    kSimilarKlineWc,     kChooseSimilarPatternWc,
                                   kSettingWc,          kDealModifyOrderWC, kSpChangeOrderWC,    kOrderListWc,
                                   kTradePwdWC,         kSetterWindowCtr};
    return names;
}

QVDialogHandler::QVDialogHandler(QObject* parent) : QObject(parent) {}

QVDialogHandler::~QVDialogHandler()
{
    m_similarFormat.reset(); // it holds the progress window
    // The windows go first: their close bookkeeping must not reach a half-destroyed router.
    for (auto& [name, w] : m_slots)
        if (w)
            w->removeEventFilter(this);
    // Clearing by hand destroys the windows while the router's other members still exist. Left to
    // member destruction, the moment would depend on the order of declaration in the header.
    m_slots.clear();
}

// ---------------------------------------------------------------------------------------------
// Slots

QWidget* QVDialogHandler::window(const QString& slot) const
{
    // A find instead of operator[], which would add an empty entry for each name asked about.
    // Callers get null for a slot that was never filled or has been emptied, and use that to
    // decide whether to build the window.
    const auto it = m_slots.find(slot);
    return it == m_slots.end() ? nullptr : it->second.get();
}

bool QVDialogHandler::isSlotVisible(const QString& slot) const
{
    const QWidget* w = window(slot);
    return w && w->isVisible();
}

// Takes ownership of a new window and hands back a plain pointer for the rest of its set-up. That
// pointer is valid only until the slot is closed or refilled, so callers look the slot up again
// each time instead of keeping it.
QWidget* QVDialogHandler::adopt(const QString& slot, std::unique_ptr<QWidget> window)
{
    QWidget* w = window.get();
    // The map's unique_ptr is the owner. If Qt deleted the widget on close, the slot would keep a
    // dangling pointer and delete it a second time; with the attribute off, a close just hides the
    // window and its state is there for the next show.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->installEventFilter(this);
    // Assigning over a filled slot destroys the window in it at once, with no close event. The
    // callers here look the slot up first and adopt only when it is empty.
    m_slots[slot] = std::move(window);
    return w;
}

// Title and size count only when the slot is first filled. A later call with other values returns
// the existing window unchanged.
QVAuxWindow* QVDialogHandler::auxSlot(const QString& slot, const char* title, const QSize& size)
{
    if (auto* w = slotOf<QVAuxWindow>(slot))
        return w;
    auto* w = static_cast<QVAuxWindow*>(adopt(slot, std::make_unique<QVAuxWindow>(QVLocalizedString(title), size)));
    w->setObjectName(slot);
    return w;
}

// Destroys the window, whereas closing it by its own button only hides it. The local unique_ptr
// takes it out of the map and deletes it when the function returns; an unknown or already emptied
// slot is ignored, so calling twice does no harm.
void QVDialogHandler::closeSlot(const QString& slot)
{
    const auto it = m_slots.find(slot);
    if (it == m_slots.end())
        return;
    std::unique_ptr<QWidget> w = std::move(it->second);
    m_slots.erase(it);
    if (w && w->isVisible()) {
        // The close bookkeeping (positions) still runs while the slot is being emptied.
        windowWillClose(w.get());
        // windowWillClose has just been called directly. With the filter still in place, the close
        // event sent by close() would bring it in a second time through eventFilter.
        w->removeEventFilter(this);
        w->close();
    }
}

// The main window is reached through a hook, so the router needs no link to its class. The result
// is null while the hook is unset, and the users of this method test for that.
QWidget* QVDialogHandler::qvMainWin() const
{
    return m_hooks.mainWindow ? m_hooks.mainWindow() : nullptr;
}

void QVDialogHandler::attach(QWidget* window)
{
    // A tool window moves with the main window's stacking and stays over it.
    QWidget* main = qvMainWin();
    if (!main || main == window)
        return;
    // Transient parents are set between native windows, and windowHandle() stays null until a
    // widget has one. Asking for winId() creates it, so this works even on a window that has not
    // been shown yet.
    window->winId();
    main->winId();
    if (window->windowHandle() && main->windowHandle())
        window->windowHandle()->setTransientParent(main->windowHandle());
}

void QVDialogHandler::centre(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The available geometry leaves out task bars and docks. With an area of 1920 x 1040 at 0,0
    // its centre is 959,519, so a 400 x 437 window goes to 759,301. The window's frame is not
    // counted in its width and height.
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

// Three separate steps: show() makes a hidden window visible, raise() puts it on top of the stack,
// and activateWindow() asks for the keyboard focus. For a window already open the first one
// changes nothing.
void QVDialogHandler::bringToFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// Qt has one stay-on-top flag and no numbered levels, so any level above 0 sets the flag and 0 or
// less clears it. The number itself is kept as a property for windowLevel to read.
void QVDialogHandler::setWindowLevel(QWidget* window, int level)
{
    if (!window)
        return;
    const bool top = level > 0;
    // Leaves early when the flag already stands as wanted, because changing a window flag hides
    // the window and would make it flicker for nothing.
    if (bool(window->windowFlags() & Qt::WindowStaysOnTopHint) == top)
        return;
    // Must be read before the flag changes: setWindowFlag hides a visible window, and afterwards
    // there would be no telling whether to show it again.
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, top);
    window->setProperty("qvWindowLevel", level);
    if (shown)
        window->show();
}

int QVDialogHandler::windowLevel(const QWidget* window)
{
    if (!window || !(window->windowFlags() & Qt::WindowStaysOnTopHint))
        return 0;
    // A window put on top by other means has no such property, and toInt() then gives 0; it is
    // reported as level 1. So a result of 0 means exactly that the window is not kept on top.
    const int level = window->property("qvWindowLevel").toInt();
    return level > 0 ? level : 1;
}

// Reads back a position in the form windowWillClose stores, a list of two numbers: [120.0, 80.0]
// gives the point 120,80. A list of strings is taken too, if the strings are numbers. Any other
// type, an empty list or text that is no number gives nullopt, so a caller can tell "nothing
// stored" from the point 0,0.
std::optional<QPointF> QVDialogHandler::storedPoint(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        return std::nullopt;
    const QVariantList list = value.toList();
    if (list.isEmpty())
        return std::nullopt;
    bool okX = false, okY = false;
    const float x = list.first().toFloat(&okX);
    const float y = list.last().toFloat(&okY);
    if (!okX || !okY)
        return std::nullopt;
    return QPointF(x, y);
}

// Pulls a window back into reach, for instance when its remembered position was on a screen that
// is no longer connected. It changes the position only, never the size.
void QVDialogHandler::keepOnScreen(QWidget* window)
{
    if (!window)
        return;
    const QRect frame(window->pos(), window->size());
    // The screen under the window's centre is preferred, as most of the window is usually there;
    // then the one under its top-left corner. If both points are off every screen, the window's
    // own screen or the primary one is used.
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    constexpr int kReachable = 100;
    constexpr int kTitle = 24;
    // A window that fits is moved fully inside: 400 wide at x 1800 on a 0 to 1920 area is clamped
    // to 1520. One that is too large only has to stay reachable: 2200 wide at x -2500 has a lower
    // bound of 0 - 2200 + 100, so it goes to -2100 and its last 100 pixels show.
    auto axis = [](int pos, int size, int lo, int hi, int keepLo, int keepHi) {
        if (size <= hi - lo)
            return std::clamp(pos, lo, hi - size);
        return std::clamp(pos, keepLo, keepHi);
    };
    // QRect::right() and bottom() are the last pixel inside, one less than the edge, hence the + 1
    // in both calls.
    const int x = axis(frame.x(), frame.width(), area.left(), area.right() + 1, area.left() - frame.width() + kReachable,
                       area.right() + 1 - kReachable);
    // The lower bound is the top of the area even for a window that is too tall, so its title bar
    // cannot slip above the screen; at the bottom at least 24 pixels stay in view to drag it by.
    const int y = axis(frame.y(), frame.height(), area.top(), area.bottom() + 1, area.top(), area.bottom() + 1 - kTitle);
    if (QPoint(x, y) != frame.topLeft())
        window->move(x, y);
}

// Sees the close events of the adopted windows, because adopt installs it on each. It runs before
// the window's own closeEvent, while the window is still shown and its position can be read, and
// returns false so that the close goes on as usual.
bool QVDialogHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // close() can also be called on a window that is already hidden. Skipping it keeps the
        // bookkeeping to one run for each time the window was open.
        if (w->isVisible())
            windowWillClose(w);
    }
    return false;
}

void QVDialogHandler::windowWillClose(QWidget* w)
{
    if (!w)
        return;
    // Unties the window from the main window before it is hidden. The show methods that call
    // attach on every opening tie it again.
    if (w->windowHandle())
        w->windowHandle()->setTransientParent(nullptr);
    // The detail page can have a settings window of its own, which would otherwise stay behind
    // when the page it belongs to disappears.
    if (w == window(kModOrderWindow))
        if (QVPreDealDetailPageVC* page = perDealDetailPage())
            page->closeSettingWindowVc();
    // Stored as the window's top-left point.
    const QPoint origin = w->pos();
    // Only these two windows have their place remembered; the others are centred or placed by the
    // methods that show them. The point is saved as a list of two doubles, x first, the form
    // storedPoint accepts.
    if (w == window(kFastTradeWc))
        QVPreferenceManager::setPreferenceValue(QVariantList{double(origin.x()), double(origin.y())},
                                                kFastDealPanelFrameKey);
    else if (w == window(kStockCondOrderWc))
        QVPreferenceManager::setPreferenceValue(QVariantList{double(origin.x()), double(origin.y())},
                                                kCondOrderPopPiontKey);
}

// ---------------------------------------------------------------------------------------------
// Per login

void QVDialogHandler::setUpDialog()
{
    // Makes a repeated call at login harmless: without the flag the observers would be added
    // again. delllocDialog clears it, so the next login registers them anew.
    if (m_observing)
        return;
    m_observing = true;
    // The callbacks hold a QPointer instead of this. It turns null when the router is destroyed,
    // so a callback that outlives the router does nothing. The same pattern is used for the hooks
    // further down.
    QPointer<QVDialogHandler> self(this);
    QVNotificationCenter::defaultCenter().addObserver(this, kRefreshDealLockKey, [self](const QVNotification&) {
        if (self)
            self->updateOverAllSituationDealLockImage();
    });
    // The lock notice carries its details as a variant; toMap() gives an empty map if it holds
    // something else, so the handler is still called, with no details.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [self](const QVNotification& n) {
            if (self)
                self->quitTradeLoginLockAction(QVSocketNotifyCenter::objectOf(n).toMap());
        },
        QString::fromLatin1(QVDealLockScreenKey));
}

// Ends a login: the per-login slots are destroyed, then the windows kept in members of their own,
// then the observers are dropped. A window held outside m_slots is not reached by the loop and
// needs a step of its own here.
void QVDialogHandler::delllocDialog()
{
    for (const QString& slot : perLoginSlots())
        closeSlot(slot);
    // A pattern pick and its windows belong to the account that made them.
    if (m_similarFormat) {
        // The pick is cancelled before its windows are closed. The handler object itself stays and
        // is used again by the next similarHandler call, with the callbacks it was given when
        // made.
        m_similarFormat->cancelAction();
        m_similarFormat->closeAllWin();
    }
    // A release hook, when set, replaces the direct way through the current watchlist manager;
    // they never both run. With neither a hook nor a manager there is nothing to release.
    if (m_hooks.releaseWatchlistWindows)
        m_hooks.releaseWatchlistWindows();
    else if (QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current())
        watchlist->uiComponets().delllocWindows();
    if (m_webRoutes)
        m_webRoutes->forgetAtLogout();
    // The company-data windows show the account's quotes: the next login makes new ones.
    for (QWidget* f10 : {static_cast<QWidget*>(m_f10WinCtrl.get()), static_cast<QWidget*>(m_newF10WinCtrl.get())})
        if (f10 && f10->isVisible())
            f10->close();
    // These two windows are not slots, so they are destroyed here by hand, after the close of a
    // visible one.
    m_f10WinCtrl.reset();
    m_newF10WinCtrl.reset();
    // The counterpart of setUpDialog: both centres are told to forget this router, and only then
    // is the flag cleared, so that setUpDialog can register again.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(this);
    m_observing = false;
}

// Called by the timer, so it looks at visible windows only. A kept but hidden window costs no
// requests, and none is created here; an empty slot is passed over.
void QVDialogHandler::refreshDialogDetail()
{
    if (auto* w = slotOf<QVTradModOrdeWindow>(kModOrderWindow); w && w->isVisible() && perDealDetailPage())
        perDealDetailPage()->refreshAction();
    // No security is passed, unlike in showBrokerTradeEstination, which names the one to show.
    if (auto* w = slotOf<QVBrokerTradeEstimationWC>(kBrokerTradeEstinationWc); w && w->isVisible())
        w->refreshWithStock(std::nullopt);
    if (QVFastDealAccountInfoWC* w = fastTradeWc(); w && w->isVisible())
        w->refreshDate();
    if (isSlotVisible(kSimilarKlineWc))
        refreshSimilarKLineData();
}

// Lets the open windows follow the security now selected. Each is tested for visibility first,
// because the show methods called here would otherwise open a window the user had closed. The
// trade detail window has its own entry, preDealDetailPageChangeCode.
void QVDialogHandler::reloadDialoadData(const QVStockItem& stock)
{
    const QVStockItem copy = QVStockItem::itemWithItem(stock);
    if (isSlotVisible(kSpecWindow))
        showSpecifiedSectionWin(copy);
    // The company-data window of the version in use.
    const QWidget* f10 = UserModel::currentUser().whiteList().supportNewVersionF10
                             ? static_cast<const QWidget*>(m_newF10WinCtrl.get())
                             : static_cast<const QWidget*>(m_f10WinCtrl.get());
    if (f10 && f10->isVisible())
        webRoutes().showF10Win(qv::stockVariant(copy), {});
    // The estimate window takes only securities with market type 0 and stock type 0. For others
    // the call returns at once and the window keeps showing the previous one.
    if (isSlotVisible(kBrokerTradeEstinationWc))
        showBrokerTradeEstination(copy);
    if (isSlotVisible(kDepthOrderWc))
        showDepthOrderBookWin(copy);
}

// Moves an open trade detail window to another security without placing or raising it, and leaves
// the type chosen through setSelBfAftType as it was. A hidden window or a security without a code
// changes nothing.
void QVDialogHandler::preDealDetailPageChangeCode(const QVStockItem& stock)
{
    auto* w = slotOf<QVTradModOrdeWindow>(kModOrderWindow);
    QVPreDealDetailPageVC* page = perDealDetailPage();
    if (!w || !page || !w->isVisible() || stock.securityCode().isEmpty())
        return;
    page->setStockItem(stock);
    // The drawn title and the system's window title are separate, so both are set, the second read
    // back from the first to keep them the same.
    w->setTitleName(QStringLiteral("%1 %2").arg(stock.codeShowed(), stock.name()));
    w->setWindowTitle(w->titleName());
    page->setMarkType(stock.marketType());
}

// ---------------------------------------------------------------------------------------------
// Quote-side windows

void QVDialogHandler::showShortCutWindow()
{
    auto* w = slotOf<QVShortcutKeyWC>(kShortcutKeyWindow);
    if (!w) {
        // adopt returns a QWidget, but the object is the one made in this very statement, so its
        // type is known and a static_cast is enough. The other slots do the same.
        w = static_cast<QVShortcutKeyWC*>(
            adopt(kShortcutKeyWindow, std::make_unique<QVShortcutKeyWC>(QRectF(0, 0, 400, 437))));
        w->setWindowTitle(QVLocalizedString("快捷键"));
        m_shortcutHelpVC = new QVShortcutKeyHelpVC(w);
    }
    w->show();
    centre(w);
    // The help view is put in only when it is not yet the content, which is the case on the first
    // showing. Later ones leave the view as it stands.
    if (m_shortcutHelpVC && w->contentView() != m_shortcutHelpVC)
        w->setContentView(m_shortcutHelpVC);
    w->raise();
    w->activateWindow();
}

void QVDialogHandler::showSpecifiedSectionWin(const QVStockItem& stock)
{
    // The boards of a security in a 370 x 304 window, in fixed light colours.
    QWidget* w = window(kSpecWindow);
    if (!w) {
        auto made = std::make_unique<QWidget>();
        made->setWindowTitle(QVLocalizedString("所属板块"));
        made->resize(370, 304);
        auto* list = QVSpecifiedSectionVC::specSectionVC(false, made.get());
        auto* layout = new QVBoxLayout(made.get());
        // Edge to edge: the list's columns take shares of its width, and the change and count
        // columns need all of it to show their figures whole.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(list);
        w = adopt(kSpecWindow, std::move(made));
        w->setObjectName(kSpecWindow);
    }
    // Placed and raised only when it was hidden. reloadDialoadData comes through here at each
    // change of security, and a window already open must keep its place and not take the focus;
    // only its list is asked for again.
    if (!w->isVisible()) {
        attach(w);
        bringToFront(w);
        centre(w);
    }
    if (auto* list = w->findChild<QVSpecifiedSectionVC*>())
        list->requestSpecifiedSectionWithItem(stock);
}

void QVDialogHandler::showPerDealDetailWithStockItem(const std::optional<QVStockItem>& stock, int bfafType)
{
    if (!stock || !QVStockItem::isEffective(&*stock))
        return;
    auto* w = slotOf<QVTradModOrdeWindow>(kModOrderWindow);
    // When no pushed quotes are supported for this security and type, a window still open for
    // another one is closed, so it does not go on showing trades that no longer match the request.
    // Nothing is created in that case.
    if (!KLineCommon::supportHQPush(*stock, bfafType)) {
        if (w && w->isVisible())
            w->close();
        return;
    }
    if (!w) {
        // Made once with its page and kept when closed.
        w = static_cast<QVTradModOrdeWindow*>(
            adopt(kModOrderWindow, std::make_unique<QVTradModOrdeWindow>(QRect(0, 0, 1064, 736), 30)));
        w->setObjectName(kModOrderWindow);
        w->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
        w->setMinimumSize(974, 646);
        w->setTitleName(QVLocalizedString("逐笔交易详情页"));
        w->loadWindow();
        auto* layout = new QVBoxLayout(w->contentView());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* created = new QVPreDealDetailPageVC(w->contentView());
        // The page keeps this callback, and the window owns the page. A guarded pointer avoids a
        // use of the window while it is being torn down.
        QPointer<QVTradModOrdeWindow> window(w);
        created->setCloseWindowBlock([window] {
            if (window && window->isVisible())
                window->close();
        });
        layout->addWidget(created);
    }
    // Not tested for null: the block above builds the page inside the window's content view, so
    // from here on the search finds it.
    QVPreDealDetailPageVC* page = perDealDetailPage();
    page->setSelBfAftType(bfafType);
    page->setStockItem(*stock);
    w->setTitleName(QStringLiteral("%1 %2").arg(stock->codeShowed(), stock->name()));
    w->setWindowTitle(w->titleName());
    page->setMarkType(stock->marketType());
    // One level above the main window.
    attach(w);
    centre(w);
    bringToFront(w);
}

// Looks the page up in the window's children on each call instead of storing it. After logout has
// destroyed the window there is no stale pointer; the result is simply null.
QVPreDealDetailPageVC* QVDialogHandler::perDealDetailPage() const
{
    auto* w = slotOf<QVTradModOrdeWindow>(kModOrderWindow);
    return w ? w->findChild<QVPreDealDetailPageVC*>() : nullptr;
}

void QVDialogHandler::showStockRemarkWin(const QVStockItem& stock)
{
    QPointer<QVDialogHandler> self(this);
    // Runs once control is back in the event loop, so the menu or click that asked for the editor
    // is finished first. The security is captured by value, since the caller's reference may be
    // gone by then.
    QTimer::singleShot(0, this, [self, stock] {
        if (!self)
            return;
        // One remark editor, kept for the life of the router (logout leaves it).
        auto* w = self->slotOf<QVStockRemarkWC>(kStockRemarkWc);
        if (!w) {
            w = static_cast<QVStockRemarkWC*>(self->adopt(kStockRemarkWc, std::make_unique<QVStockRemarkWC>()));
            w->setObjectName(kStockRemarkWc);
        }
        w->remarkForStock(QVStockItem::itemWithItem<QVStockModel>(stock));
        w->showCentered();
        self->bringToFront(w);
    });
}

// The callbacks are set once, when the window is made; every call then picks the page and asks for
// its data. Unlike most windows here it is centred only when made, so it reopens where the user
// left it.
void QVDialogHandler::showStockWarningWin(const std::optional<QVStockItem>& stock, int tab)
{
    // The alert window and its content are made once per login and kept when closed.
    auto* w = slotOf<QVShortcutKeyWC>(kStockWarningWindow);
    if (!w) {
        w = static_cast<QVShortcutKeyWC*>(
            adopt(kStockWarningWindow, std::make_unique<QVShortcutKeyWC>(QRectF(0, 0, 520, 480))));
        w->setObjectName(kStockWarningWindow);
        w->setWindowTitle(QVLocalizedString("股票预警"));
        auto* content = new QVStockEarlyWarningVC(w);
        QPointer<QVDialogHandler> self(this);
        QVStockWarningSettingNew::Hooks hooks;
        hooks.switchDelayMarket = [self](qint64 bannerType) {
            if (self)
                self->webRoutes().switchDelayMarke(int(bannerType));
        };
        hooks.permissionPrompt = [self](bool) {
            if (!self)
                return;
            // Status is compared as text. Users with status "6" get the quote permission window,
            // all others the account opening guide; the empty address passed there keeps the
            // picture the guide already has.
            if (UserModel::currentUser().status() == u"6")
                CommonToolsUI::showGoBuyHqPermissionWin();
            else
                self->showOpenAccountWindow(QString());
        };
        content->setPageHooks(hooks);
        centre(w);
    }
    QVStockEarlyWarningVC* content = stockEarlyWarningVC();
    if (content && w->contentView() != content)
        w->setContentView(content);
    attach(w);
    bringToFront(w);
    if (!content)
        return;
    // Tab 0 goes to the page for setting a warning on the security, any other value to the list of
    // warnings. The security may be absent in both cases and is passed on as it is.
    if (tab != 0)
        content->myWarningListRequest(stock);
    else
        content->setStockWarningRequest(stock);
}

// Searches direct children only, so the content has to stay an immediate child of the window to be
// found. A nested widget of the same class is not mistaken for it.
QVStockEarlyWarningVC* QVDialogHandler::stockEarlyWarningVC() const
{
    const QWidget* w = window(kStockWarningWindow);
    return w ? w->findChild<QVStockEarlyWarningVC*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Unpacks the row that was clicked for showBroMonitorWC; only securities of market type 0 have a
// monitor. A missing key gives an empty string or false, and an empty one is skipped there.
void QVDialogHandler::showBrokerMonitor(const QVariantMap& info, const QVStockItem& stock)
{
    if (stock.marketType() != 0)
        return;
    showBroMonitorWC(info.value(QStringLiteral("name")).toString(), info.value(QStringLiteral("isPreIpo")).toBool(),
                     info.value(QStringLiteral("code")).toString());
}

void QVDialogHandler::showBroMonitorWC(const QString& seat, bool isPreIpo, const QString& code)
{
    // One monitor window per login, centred when made and kept (hidden) when closed.
    auto* w = slotOf<QVBrokerMonitorWC>(kBroMonitorWin);
    if (!w) {
        w = static_cast<QVBrokerMonitorWC*>(adopt(kBroMonitorWin, std::make_unique<QVBrokerMonitorWC>()));
        w->setObjectName(kBroMonitorWin);
        centre(w);
    }
    if (!w->isVisible()) {
        bringToFront(w);
        attach(w);
    }
    QVBrokerMonitorVC* monitor = w->broMonitorVC();
    // The pre-IPO flag describes the seat, so it is set only together with one, and before it.
    // Without a seat the monitor keeps the one it had, and a code alone can still select a row.
    if (!seat.isEmpty()) {
        monitor->setIsPreIpo(isPreIpo);
        monitor->setSeaIdent(seat);
    }
    if (!code.isEmpty())
        monitor->setSelectSeatsRow(code);
}

// Both types must be 0, otherwise the call is dropped without a window. An open window is raised
// again and loaded with the new security.
void QVDialogHandler::showBrokerTradeEstination(const QVStockItem& stock)
{
    if (stock.marketType() != 0 || stock.stockType() != 0)
        return;
    // One estimate window per login, kept (hidden) when closed and reused for every security.
    auto* w = slotOf<QVBrokerTradeEstimationWC>(kBrokerTradeEstinationWc);
    if (!w) {
        w = static_cast<QVBrokerTradeEstimationWC*>(
            adopt(kBrokerTradeEstinationWc, std::make_unique<QVBrokerTradeEstimationWC>()));
        w->setObjectName(kBrokerTradeEstinationWc);
        centre(w);
    }
    bringToFront(w);
    w->refreshWithStock(stock);
}

void QVDialogHandler::showDepthOrderBookWin(const QVStockItem& stock)
{
    // One depth-book window per router, kept above normal windows and reused for every security.
    auto* w = slotOf<QVDepthOrderBookWC>(kDepthOrderWc);
    if (!w) {
        w = static_cast<QVDepthOrderBookWC*>(adopt(kDepthOrderWc, std::make_unique<QVDepthOrderBookWC>()));
        w->setObjectName(kDepthOrderWc);
    }
    bringToFront(w);
    w->refreshWithStock(&stock);
}

// Makes the window but does not show it, so the parameter request and the selection of a page can
// use it while it is still hidden.
QVTechnicalIndicatorWindow* QVDialogHandler::techIdxConfigWindow()
{
    // One indicator settings window per router, kept across closes with its pages.
    if (auto* w = slotOf<QVTechnicalIndicatorWindow>(kTechIdxConfigWc))
        return w;
    auto window = std::make_unique<QVTechnicalIndicatorWindow>(QRect(0, 0, 600, 480), 1000);
    auto* w = static_cast<QVTechnicalIndicatorWindow*>(adopt(kTechIdxConfigWc, std::move(window)));
    w->setObjectName(kTechIdxConfigWc);
    return w;
}

void QVDialogHandler::selectTechType(int techType)
{
    QVTechnicalIndicatorWindow* w = techIdxConfigWindow();
    // A hidden window is tied to the main window and centred; an open one is only raised, so
    // choosing another indicator does not move it from where the user put it.
    if (!w->isVisible()) {
        attach(w);
        bringToFront(w);
        centre(w);
    } else {
        bringToFront(w);
    }
    w->selectTechType(techType);
}

// May create the settings window as a side effect, but it stays hidden: only selectTechType shows
// it.
void QVDialogHandler::reqGetAllTechIdxParam()
{
    // Through the settings window's own synchroniser (main-chart and sub-chart families side by
    // side: they write different models).
    techIdxConfigWindow()->reqGetAllTechIdxParam();
}

void QVDialogHandler::showUSOptionCaculator()
{
    auto* w = slotOf<QVUSOptionCaculatorWc>(kOptionCaculatorWc);
    if (!w) {
        w = static_cast<QVUSOptionCaculatorWc*>(adopt(kOptionCaculatorWc, std::make_unique<QVUSOptionCaculatorWc>()));
        attach(w);
        // One level above ordinary windows.
        setWindowLevel(w, 1);
    }
    centre(w);
    bringToFront(w);
}

// Fills in an existing calculator and never makes one, so showUSOptionCaculator has to come first;
// otherwise the values are dropped without notice.
void QVDialogHandler::configOptionCaculatorWithStock(const QVStockItem& stock,
                                                     const std::optional<QVStockItem>& optionStock,
                                                     const QDateTime& startDate)
{
    if (auto* w = slotOf<QVUSOptionCaculatorWc>(kOptionCaculatorWc))
        w->configOptionCaculatorWithStock(stock, optionStock, startDate);
}

// Destroys the calculator instead of hiding it, so what was entered is gone and the next show
// starts with a new one.
void QVDialogHandler::closeOptionCaculator()
{
    closeSlot(kOptionCaculatorWc);
}

bool QVDialogHandler::getUSOptionCaculatorIsShow() const
{
    return isSlotVisible(kOptionCaculatorWc);
}

void QVDialogHandler::showKHSMarqueeSettingWc()
{
    auto* w = slotOf<QVKHSSettingWc>(kSettingWc);
    if (!w) {
        w = static_cast<QVKHSSettingWc*>(adopt(kSettingWc, std::make_unique<QVKHSSettingWc>()));
        // Every change reaches the marquees (status bar, list window) by notification.
        w->didDataSourceStatusChanged = [](const QList<QVKHSSettingModel>& ticked) {
            // The ticked rows travel under the key "object", already converted to the form the
            // marquees read. The callback captures nothing, so it does not depend on the router
            // being alive.
            QVNotificationCenter::defaultCenter().postNotification(
                QVMarqueeLists::kSettingChangedNotification, nullptr,
                {{QStringLiteral("object"), QVMarqueeLists::selectedRowsObject(ticked)}});
        };
    }
    centre(w);
    bringToFront(w);
}

void QVDialogHandler::showSimilarKLineWcWithStock(const QVStockItem& stock)
{
    auto* w = slotOf<QVSimilarKLineWc>(kSimilarKlineWc);
    if (!w) {
        w = static_cast<QVSimilarKLineWc*>(adopt(kSimilarKlineWc, std::make_unique<QVSimilarKLineWc>()));
        // At first use only: its bottom-right corner on that of the window that was key.
        if (const QWidget* key = QApplication::activeWindow()) {
            // Right and bottom edges are lined up: with the active window at 100,50 and 1200 x 800
            // in size, a 500 x 400 window goes to 100 + 1200 - 500 = 800 and 50 + 800 - 400 = 450.
            // With no active window the system chooses the place.
            const QRect frame = key->frameGeometry();
            w->move(frame.x() + frame.width() - w->width(), frame.y() + frame.height() - w->height());
        }
    }
    w->setStockItem(stock);
    bringToFront(w);
}

void QVDialogHandler::openKChooseSimilarPatternWithTab(int tab)
{
    similarHandler()->openWinWithTab(tab);
}

// Makes the pattern handler on first use and gives it callbacks for whatever it needs from the
// program. Its progress and result windows are created by factories, so they exist only once a
// pick needs them.
QVKSimilarFormatHandler* QVDialogHandler::similarHandler()
{
    if (!m_similarFormat) {
        m_similarFormat = std::make_unique<QVKSimilarFormatHandler>();
        QPointer<QVDialogHandler> self(this);
        m_similarFormat->setProgressViewFactory([self]() -> QVKSimilarProgressView* {
            if (!self)
                return nullptr;
            // The router owns this window and the handler gets a plain pointer. The handler must
            // therefore go before the window does, which is the order the destructor keeps.
            if (!self->m_similarProgress)
                self->m_similarProgress = std::make_unique<QVKSimilarProgressWC>();
            return self->m_similarProgress.get();
        });
        m_similarFormat->setAlert([self](const QString& title, const QString& text, const QStringList& buttons) {
            QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, self ? self->qvMainWin() : nullptr);
            QList<QAbstractButton*> shown;
            // The first button gets the accept role and the rest the reject role. The buttons are
            // collected in the order given, because the answer is worked out from that order.
            for (const QString& b : buttons)
                shown << box.addButton(b, shown.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
            // Blocks in an event loop of its own, during which the router may be destroyed. The
            // lines after it use only local variables, not self.
            box.exec();
            const qsizetype i = shown.indexOf(box.clickedButton());
            // Gives 1000 for the first button, 1001 for the second and so on. If the clicked
            // button is not in the list, the last one counts: with two buttons, i is -1 and the
            // result is 1000 + 2 - 1 = 1001.
            return 1000 + int(i < 0 ? shown.size() - 1 : i);
        });
        m_similarFormat->setMainWindowFrame([self] {
            QWidget* w = self ? self->qvMainWin() : nullptr;
            // An empty rectangle stands for "no main window", so the receiver needs no pointer
            // test.
            return w ? QRectF(w->frameGeometry()) : QRectF();
        });
        m_similarFormat->setResultsWindowFactory([self]() -> QVKSimilarResultsWindow* {
            if (!self)
                return nullptr;
            if (!self->m_similarList) {
                self->m_similarList = std::make_unique<QVKSimilarListWC>();
                self->m_similarList->setMainWindowFrame([self] {
                    QWidget* w = self ? self->qvMainWin() : nullptr;
                    return w ? w->frameGeometry() : QRect();
                });
            }
            return self->m_similarList.get();
        });
        // Opening the chart is left to a hook, since the router does not know the quote page.
        // Without the hook a click on a result does nothing.
        m_similarFormat->setOpenStock([self](const QVStockItem& stock, const QVariantMap& jump) {
            if (self && self->m_hooks.openStockDayKRange)
                self->m_hooks.openStockDayKRange(stock, jump);
        });
    }
    return m_similarFormat.get();
}

void QVDialogHandler::beginSimilarFormatK(const QVStockItem& stock, const QString& beginDate, const QString& endDate,
                                          const QList<std::shared_ptr<QVChartRecord>>& records,
                                          std::function<void()> closeBlock)
{
    // The handler reports the security when it is done, but the caller's block takes no argument,
    // so it is wrapped here. An empty block is allowed and tested, since calling an empty
    // std::function throws.
    similarHandler()->beginPickStock(stock, beginDate, endDate, records, {}, {},
                                    [closeBlock](const QVStockItem&) {
                                        if (closeBlock)
                                            closeBlock();
                                    });
}

// Tests visibility itself although refreshDialogDetail has done so, because it can also be called
// on its own.
void QVDialogHandler::refreshSimilarKLineData()
{
    if (auto* w = slotOf<QVSimilarKLineWc>(kSimilarKlineWc); w && w->isVisible())
        w->refreshData();
}

// ---------------------------------------------------------------------------------------------
// Settings window

QVSetterWindowCtr* QVDialogHandler::getSettingWc()
{
    // Creates the window without showing it. reqSynPreferencesInfo relies on this: it can
    // synchronise the preferences before the user has ever opened the settings.
    auto* w = slotOf<QVSetterWindowCtr>(kSetterWindowCtr);
    if (!w) {
        w = static_cast<QVSetterWindowCtr*>(adopt(kSetterWindowCtr, std::make_unique<QVSetterWindowCtr>()));
        // One level above the normal windows: the main window does not cover it.
        setWindowLevel(w, 1);
        QPointer<QVDialogHandler> self(this);
        w->setBlock([self] {
            if (self && self->m_hooks.settingMarkChanged)
                self->m_hooks.settingMarkChanged();
        });
    }
    return w;
}

void QVDialogHandler::showSettingWindow()
{
    QVSetterWindowCtr* w = getSettingWc();
    centre(w);
    bringToFront(w);
}

// Opens the settings at a given page. Unlike showSettingWindow it does not centre the window
// itself; both calls of getSettingWc return the same window.
void QVDialogHandler::selectSettingWcWithSettingType(int type, int secondIdx)
{
    getSettingWc()->showAndSelect(type, secondIdx);
    bringToFront(getSettingWc());
}

void QVDialogHandler::reqSynPreferencesInfo()
{
    getSettingWc()->reqSynPreferencesInfo();
}

// ---------------------------------------------------------------------------------------------
// Web windows

qv::WebDialogRoutes& QVDialogHandler::webRoutes()
{
    // The routes and their hooks are built once and kept through logout, where only forgetAtLogout
    // is called on them. The reference returned stays good as long as the router.
    if (!m_webRoutes) {
        m_webRoutes = std::make_unique<qv::WebDialogRoutes>();
        QPointer<QVDialogHandler> self(this);
        // Repeats the last opening of the trade panel from the values kept in the members, so the
        // page that asks for it needs to know none of them.
        m_webRoutes->hooks().reopenFastTrade = [self] {
            if (self)
                self->fastTradeWin(self->m_fastTradeItem, self->m_reChoose, self->m_chooseType, self->m_isConvenTrade,
                                   self->m_dealInfoDic);
        };
        // The quote-level switch handle, made on first use (nothing else may have made it yet).
        auto bmp = [self]() -> QVBMPSwitchHandle* {
            if (!self)
                return nullptr;
            // The router owns the handle and the three hooks below share it; each holds a copy of
            // this small function, not of the handle. It gives null once the router is gone.
            if (!self->m_bmpSwitchHandle)
                self->m_bmpSwitchHandle = std::make_unique<QVBMPSwitchHandle>();
            return self->m_bmpSwitchHandle.get();
        };
        m_webRoutes->hooks().switchDelayMarket = [bmp](int type) {
            if (QVBMPSwitchHandle* h = bmp())
                h->switchDelayMarketWithType(type);
        };
        // The accepted US quote declaration asks for the US permission again.
        m_webRoutes->hooks().reqUsPermissionRefresh = [bmp] {
            if (QVBMPSwitchHandle* h = bmp())
                h->reqUsPermissionRefresh();
        };
        m_webRoutes->hooks().checkUSOptionDeclaration = [bmp] {
            if (QVBMPSwitchHandle* h = bmp())
                h->checkUSOptionDeclaration();
        };
        // The option trading agreement page asks for the device it is signed on.
        m_webRoutes->hooks().dealDeviceInfo = [] { return QVariant(QVDealCommon::getDeviceInfo()); };
        m_webRoutes->hooks().showOpenAccount = [self](const QString& imageUrl) {
            if (self)
                self->showOpenAccountWindow(imageUrl);
        };
        m_webRoutes->hooks().showDisclaimer = [self] {
            if (self)
                self->showDisclaimerWindow();
        };
        // A variant that holds no security counts as not supported, so the page is refused instead
        // of being opened with nothing to show.
        m_webRoutes->hooks().isSupportF10 = [](const QVariant& stock) {
            const std::optional<QVStockItem> item = qv::stockFromVariant(stock);
            return item && CommonTools::isSupportF10StockType(int(item->stockType()));
        };
        // The security comes as a variant, the form qv::stockVariant makes in reloadDialoadData,
        // and is turned back here. If that fails, no window opens.
        m_webRoutes->hooks().showF10 = [self](const QVariant& stock, const QVariantMap& path) {
            if (const std::optional<QVStockItem> item = qv::stockFromVariant(stock); self && item)
                self->showF10Window(*item, path);
        };
    }
    return *m_webRoutes;
}

// The user's white list decides which of two windows is used, and reloadDialoadData asks the same
// question, so the two must be changed together. The path within the pages is passed on only to
// the newer window.
void QVDialogHandler::showF10Window(const QVStockItem& stock, const QVariantMap& path)
{
    if (UserModel::currentUser().whiteList().supportNewVersionF10) {
        if (!m_newF10WinCtrl)
            m_newF10WinCtrl = std::make_unique<QVNewF10WinCtrl>();
        // Opened through openF10Win only when hidden. An open window just gets the new security
        // and comes to the front.
        if (!m_newF10WinCtrl->isVisible())
            m_newF10WinCtrl->openF10Win();
        m_newF10WinCtrl->setStockItem(stock, path);
        bringToFront(m_newF10WinCtrl.get());
        return;
    }
    if (!m_f10WinCtrl) {
        m_f10WinCtrl = std::make_unique<QVF10WinCtrl>();
        m_f10WinCtrl->setMinimumSize(880, 620);
    }
    if (!m_f10WinCtrl->isVisible())
        m_f10WinCtrl->openF10Win();
    m_f10WinCtrl->setStockItem(stock);
    bringToFront(m_f10WinCtrl.get());
}

void QVDialogHandler::showOpenAccountWindow(const QString& imageUrl)
{
    if (!m_openAccountWc) {
        // The guide in an alert shell titled "提示" above the main window, closed with it; it
        // survives logout.
        auto* window = new QVAlertWindow(m_hooks.mainWindow ? m_hooks.mainWindow() : nullptr);
        window->setObjectName(QStringLiteral("openAccountWc"));
        // The window outlives skin switches: the title takes the skin's colour when painted.
        auto* title = new QVLabel(QVLocalizedString("提示"));
        QFont f = QApplication::font();
        qv::setFontPixels(f, 14);
        title->setFont(f);
        title->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
        qv::followTheme(title);
        window->setAlertLabel(title);
        auto* content = new QWidget;
        // The content covers the whole window, title strip included: the strip's height is added
        // to the 280 here and taken off again as the top margin of the layout, which leaves 320 x
        // 280 for the guide.
        content->resize(320, 280 + QVAlertWindow::kTitleBarHeight);
        m_openAccountVc = new QVLeadOpenAccountVC(content);
        m_openAccountVc->setImageDownload(qv::downloadImage);
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, QVAlertWindow::kTitleBarHeight, 0, 0);
        layout->addWidget(m_openAccountVc);
        window->setAlertContentView(content);
        window->setFixedSize(content->size());
        m_openAccountWc = window;
    }
    // An empty address means "no new picture": the guide keeps the one from the last call.
    if (!imageUrl.isEmpty())
        m_openAccountVc->setImageUrlStr(imageUrl);
    centre(m_openAccountWc);
    bringToFront(m_openAccountWc);
}

QWidget* QVDialogHandler::disclaimerWc() const
{
    return m_disclaimerWc.get();
}

// Made and placed once, on the primary screen, then kept. Later calls only raise it, so it stays
// where the user moved it.
void QVDialogHandler::showDisclaimerWindow()
{
    if (!m_disclaimerWc) {
        m_disclaimerWc = std::make_unique<QVDisclaimertWinCtrl>();
        m_disclaimerWc->setWindowTitle(QString());
        m_disclaimerWc->resize(900, 620);
        m_disclaimerWc->setMinimumSize(900, 620);
        // 450 and 310 are half of the 900 x 620 set above, which puts the window's middle on the
        // screen's; a change of size has to be made in both places.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            m_disclaimerWc->move(screen->availableGeometry().center() - QPoint(450, 310));
    }
    bringToFront(m_disclaimerWc.get());
}

// The window is not made a slot here, so closeSlot and the per-login list do not reach it; the
// same goes for the variant with a way back below.
QVWebWindowCtr* QVDialogHandler::showCommonWebWin(const QString& address, const QSize& size)
{
    return webRoutes().showCommonWebWin(address, size);
}

QVWebWindowCtr* QVDialogHandler::showWebWinWithGoBack(const QString& address, const QSize& size)
{
    return webRoutes().showWebWinWithGoBack(address, size);
}
