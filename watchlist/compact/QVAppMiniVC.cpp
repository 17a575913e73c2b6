/*
 * Runs the mini window: a rotating strip of stocks, a row of buttons and three pop-ups (opacity
 * pane, quote card, watchlist pane) that are created on first use. The model pushes rows and timer
 * requests to the strip through view hooks; the strip reports slides, hover and double clicks back
 * through its delegate and blocks. Actions outside the window go through m_services, whose entries
 * are tested before use. Pointer exits do not close the card or the watchlist pane directly:
 * delayed actions do, which leaves time to move from one window to the other. The constructor
 * installs the hooks, viewDidLoad() then loads the rows, and closeWindowAction() must take the
 * pop-ups down when the window closes.
 */
#include "watchlist/compact/QVAppMiniVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"
#include "watchlist/compact/QVMiniZXVC.h"
#include "watchlist/model/QVWatchlistQuotes.h"
#include "core/theme/QVAppFont.h"

#include <QCursor>
#include <QEvent>
#include <QLoggingCategory>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

Q_LOGGING_CATEGORY(lcMiniWin, "qv.watchlist.mini")

namespace {

QVSkinThemeManager& miniVcSkin()
{
    return QVSkinThemeManager::shareSkinManager();
}

QColor miniVcColour(const char* name)
{
    return miniVcSkin().colorForName(QString::fromLatin1(name));
}

QToolButton* miniVcIconButton(QWidget* parent, const char* objectName, const char* tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoRaise(true);
    // Tab focus alone: a mouse click does not take the keyboard focus.
    b->setFocusPolicy(Qt::TabFocus);
    b->setIconSize(QSize(14, 14));
    b->setToolTip(QVLocalizedString(tip));
    return b;
}

} // namespace

QVAppMiniVC::QVAppMiniVC(QWidget* parent) : QWidget(parent), m_model(std::make_unique<QVAppMiniModel>())
{
    setObjectName(QStringLiteral("QVAppMiniVC"));
    resize(kWidth, kHeight);
    m_bgView = new QWidget(this);
    m_bgView->setObjectName(QStringLiteral("bgView"));
    m_bgView->setGeometry(0, 0, kCycleWidth, kHeight);

    m_closeBtn = miniVcIconButton(this, "closeBtn", "关闭");
    m_returnAppBtn = miniVcIconButton(this, "returnAppBtn", "返回主窗口");
    m_playBtn = miniVcIconButton(this, "playBtn", "暂停/播放");
    // Checked means paused; playBtnClick() and applySkin() both read the state from the button.
    m_playBtn->setCheckable(true);
    m_pellucidityBtn = miniVcIconButton(this, "pellucidityBtn", "透明度");
    m_bmpRefreshBtn = miniVcIconButton(this, "bmpRefreshBtn", "刷新");
    m_listWindowBtn = miniVcIconButton(this, "listWindowBtn", "列表小窗");
    // No tip: a tip window under the pointer would count as leaving the button and close the pane.
    m_listWindowBtn->setToolTip(QString());
    m_listWindowBtn->setAccessibleName(QVLocalizedString("列表小窗"));
    // Enter and Leave of this button open the pane and schedule its closing; eventFilter()
    // receives them.
    m_listWindowBtn->installEventFilter(this);
    m_buyBtn = new QPushButton(QVLocalizedString("买"), this);
    m_buyBtn->setObjectName(QStringLiteral("buyBtn"));
    m_sellBtn = new QPushButton(QVLocalizedString("卖"), this);
    m_sellBtn->setObjectName(QStringLiteral("sellBtn"));
    for (QPushButton* b : {m_buyBtn, m_sellBtn}) {
        QFont f = b->font();
        qv::setFontPixels(f, 11);
        b->setFont(f);
        b->setFlat(true);
        b->setFocusPolicy(Qt::TabFocus);
    }
    // Strip 0-220, buy and sell, then the icon buttons; the refresh button sits at the strip's end.
    m_buyBtn->setGeometry(224, 8, 18, 19);
    m_sellBtn->setGeometry(244, 8, 18, 19);
    const int iconTop = (kHeight - 16) / 2;
    m_playBtn->setGeometry(264, iconTop, 16, 16);
    m_pellucidityBtn->setGeometry(280, iconTop, 16, 16);
    m_listWindowBtn->setGeometry(296, iconTop, 16, 16);
    m_returnAppBtn->setGeometry(312, iconTop, 16, 16);
    m_closeBtn->setGeometry(328, iconTop, 16, 16);
    m_bmpRefreshBtn->setGeometry(kCycleWidth - 18, iconTop, 16, 16);

    connect(m_closeBtn, &QToolButton::clicked, this, [this] { closeBtnClick(); });
    connect(m_returnAppBtn, &QToolButton::clicked, this, [this] { returnAppBtnClick(); });
    connect(m_playBtn, &QToolButton::clicked, this, [this] { playBtnClick(); });
    connect(m_pellucidityBtn, &QToolButton::clicked, this, [this] { pellucidityBtnClick(); });
    connect(m_bmpRefreshBtn, &QToolButton::clicked, this, [this] { bmpRefreshBtnClick(); });
    connect(m_listWindowBtn, &QToolButton::clicked, this, [this] { listWinBtnClick(); });
    connect(m_buyBtn, &QPushButton::clicked, this, [this] { buyBtnClick(); });
    connect(m_sellBtn, &QPushButton::clicked, this, [this] { sellBtnClick(); });

    // The rotating strip; its slides, hover and double click come back here.
    QPointer<QVAppMiniVC> self(this);
    // The callbacks hold a QPointer instead of this, so one that is called after the controller
    // has gone does nothing.
    m_cycleView = new QVCycleView(QSize(kCycleWidth, kHeight), [self] {
        if (self)
            self->m_model->cycleRefreshCallback();
    }, m_bgView);
    m_cycleView->setDelegate(this);
    m_cycleView->mouseBlock = [self](bool inside) {
        if (self)
            self->handleMouseHoverEvents(inside);
    };
    // Leaving the strip counts as leaving the list button for the pane.
    m_cycleView->exitedBlock = [self] {
        if (self)
            self->listButtonExited();
    };
    m_cycleView->openStockBlock = [self](const StockPtr& row) {
        if (self && self->m_services.openStock)
            self->m_services.openStock(row);
    };
    // The button overlaps the strip's end and has to lie above it to be seen and clicked.
    m_bmpRefreshBtn->raise();

    // The data side reaches the strip through its hooks.
    QVAppMiniModel::ViewHooks hooks;
    hooks.reloadDataArrWithDataArr = [self](const QVAppMiniModel::Stocks& rows, const StockPtr& current) {
        if (self)
            self->m_cycleView->reloadDataArrWithDataArr(rows, current);
    };
    hooks.refreshData = [self](const QVAppMiniModel::Stocks& rows) {
        if (self)
            self->m_cycleView->refreshData(rows);
    };
    hooks.reloadCurrentStockDataWhenMouseHover = [self] {
        if (self)
            self->m_cycleView->reloadCurrentStockDataWhenMouseHover();
    };
    // -1 stands for no row, which the range checks of the callers turn down.
    hooks.currentIndex = [self]() -> qint64 { return self ? self->m_cycleView->currentIndex() : -1; };
    hooks.isHovered = [self] { return self && self->m_cycleView->isMouseHover(); };
    hooks.setupTimer = [self] {
        if (self)
            self->m_cycleView->setupTimer();
    };
    hooks.cleanData = [self] {
        if (self)
            self->m_cycleView->cleanData();
    };
    hooks.isShown = [self] { return self && self->isVisible(); };
    hooks.setRefreshButtonHidden = [self](bool hidden) {
        if (self)
            self->setRefreshButtonHidden(hidden);
    };
    // The pane reloads its quotes on the tick only while it is open.
    hooks.refreshPane = [self] {
        if (self && self->isPaneVisible())
            self->m_miniZXVC->refreshAllStock();
    };
    // The hooks must be in place before viewDidLoad(), because loaded rows reach the strip through
    // them.
    m_model->setViewHooks(std::move(hooks));

    updateRefreshButton();
    // Starts unpaused, matching the play button, which is created unchecked.
    m_model->setPauseTimerManual(false);
    applySkin();
}

void QVAppMiniVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Worked out on every appearance: the time of day and the user's quote level may have changed
    // since the window was last open.
    updateRefreshButton();
}

// The button shows only when both hold: the user does not read real-time Hong Kong quotes and the
// model reports day time.
void QVAppMiniVC::updateRefreshButton()
{
    setRefreshButtonHidden(qv::watchlistquotes::userReadsRealTimeHK() || !m_model->isDayTime());
}

// Button and inset must change together, or figures would run under the button or leave an unused
// gap. The button sits at kCycleWidth - 18, so the inset is 18 while it shows and 0 while it is
// hidden.
void QVAppMiniVC::setRefreshButtonHidden(bool hidden)
{
    m_bmpRefreshBtn->setHidden(hidden);
    // The button lies over the strip's end: the rows' figures end before it.
    m_cycleView->setTrailingInset(hidden ? 0 : kCycleWidth - m_bmpRefreshBtn->x());
}

void QVAppMiniVC::viewDidLoad()
{
    // The rows and the first quote request.
    m_model->viewDidLoad();
}

QVAppMiniVC::~QVAppMiniVC()
{
    // The strip is a child widget and is destroyed after the members, while its refresh callback
    // uses m_model. Its timer therefore has to stop first.
    m_cycleView->invalidateTimer();
    // The pane's window stops reporting here before the pane goes with the members.
    if (m_paneWindow)
        m_paneWindow->removeEventFilter(this);
}

// Can be run again after a theme change: the play icon follows the button's checked state and the
// list icon the last image name, so neither falls back to its initial look.
void QVAppMiniVC::applySkin()
{
    QVSkinThemeManager& skin = miniVcSkin();
    const auto icon = [&](QToolButton* b, const char* name) { b->setIcon(skin.commonImageForName(QString::fromLatin1(name))); };
    icon(m_closeBtn, "QVCommon_mini_close");
    icon(m_returnAppBtn, "QVCommon_mini_win");
    icon(m_playBtn, m_playBtn->isChecked() ? "QVCommon_mini_play" : "QVCommon_mini_stop");
    icon(m_pellucidityBtn, "QVCommon_mini_transparency");
    m_bmpRefreshBtn->setIcon(skin.imageForName(QStringLiteral("QVStock_ref")));
    setListButtonImage(m_listImage.isEmpty() ? QStringLiteral("QVCommon_mini_list") : m_listImage);
    const auto look = [](QPushButton* b, const char* text, const char* bg) {
        // HexArgb keeps the alpha of the theme colours, which the plain name() form would drop.
        b->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border:none;border-radius:3px;}")
                             .arg(miniVcColour(text).name(QColor::HexArgb), miniVcColour(bg).name(QColor::HexArgb)));
    };
    look(m_buyBtn, "kTheme_t_buy", "kTheme_Deal_buyBg");
    look(m_sellBtn, "kTheme_t_sell", "kTheme_Deal_sellBg");
    update();
}

void QVAppMiniVC::paintEvent(QPaintEvent*)
{
    // The window paints the (possibly see-through) background.
}

// The name is stored so that applySkin() can load the same image again from a new skin.
void QVAppMiniVC::setListButtonImage(const QString& name)
{
    m_listImage = name;
    // The hover image is a skin image, the others are common.
    m_listWindowBtn->setIcon(name == u"QVCommon_list_hover" ? miniVcSkin().imageForName(name)
                                                             : miniVcSkin().commonImageForName(name));
}

// The widget that pop-ups are attached to. hasWindow() is tested before window(), and without a
// mini window the top-level window of this widget serves instead.
QWidget* QVAppMiniVC::miniWindowWidget() const
{
    QVAppMiniWC* wc = m_services.miniWindow ? m_services.miniWindow() : nullptr;
    return wc && wc->hasWindow() ? wc->window() : window();
}

// Without a mini window the result is a null rectangle, which currentScreenFrame() recognises.
QRect QVAppMiniVC::miniFrame() const
{
    QVAppMiniWC* wc = m_services.miniWindow ? m_services.miniWindow() : nullptr;
    return wc ? wc->frame() : QRect();
}

// A screenFrame callback takes precedence. Otherwise the screen under the strip's centre counts,
// so a strip lying across two screens belongs to the one holding its middle. With no frame, or a
// centre off every screen, the primary screen is used, and with no screen at all an empty
// rectangle.
QRect QVAppMiniVC::currentScreenFrame() const
{
    if (screenFrame)
        return screenFrame();
    const QRect f = miniFrame();
    QScreen* s = f.isNull() ? nullptr : QGuiApplication::screenAt(f.center());
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect();
}

// ---------------------------------------------------------------- buttons

void QVAppMiniVC::returnAppBtnClick()
{
    if (m_services.showMainWindow)
        m_services.showMainWindow();
}

void QVAppMiniVC::listWinBtnClick()
{
    if (m_services.listWindow)
        m_services.listWindow();
}

void QVAppMiniVC::closeBtnClick()
{
    if (m_services.closeMiniWindow)
        m_services.closeMiniWindow();
}

// Both delayed actions are cancelled before the pop-ups close, so neither fires later for a window
// that is already down.
void QVAppMiniVC::closeWindowAction()
{
    m_cycleView->pauseTimer();
    // The pop-ups hang from the strip: none outlives it (a pane left open would float over the
    // main window with frozen prices, its rows still subscribed).
    m_paneCheck.cancelDelayAction();
    m_delayCloseHover.cancelDelayAction();
    _closeHoverWin();
    // The pane may not have been created yet; the visibility test covers that as well as a closed
    // pane.
    if (isPaneVisible()) {
        m_mouseZXHoverWC->close();
        setListButtonImage(QStringLiteral("QVCommon_mini_list"));
        m_miniZXVC->cancelSubscribeOptionalList();
    }
    // The closed pane may not report the pointer's exit, and a flag left true would make
    // runPaneChecks() keep the next pane open.
    m_mouseInZX = false;
    closePellucidityWindow();
}

void QVAppMiniVC::closePellucidityWindow()
{
    if (m_pellucidityWindow && m_pellucidityWindow->isVisible())
        m_pellucidityWindow->close();
}

// Works as a toggle: a second click closes the window that the first one opened.
void QVAppMiniVC::pellucidityBtnClick()
{
    QVAppMiniWC* pop = pellucidityWindow();
    if (pop->isVisible()) {
        pop->close();
        return;
    }
    // Worked out at each opening, since the mini window may have moved. A button 16 high at (1000,
    // 500) puts the window's top left corner at (981, 528).
    const QPoint buttonOnScreen = m_pellucidityBtn->mapToGlobal(QPoint(0, 0));
    // It hangs from the button's lower left corner, 19 to the left and 12 down: under the strip,
    // so the button stays free for the click that closes it again.
    pop->setFrameTopLeftPoint(buttonOnScreen + QPoint(-19, m_pellucidityBtn->height() + 12));
    pop->showAsChildOf(miniWindowWidget());
}

// Takes a percentage: 30 gives alpha 0.30 without a shadow, 50 gives 0.50 with one, and 2 is
// raised to 0.05 so the background does not vanish altogether. Both results are stored even when
// there is no mini window to apply them to.
void QVAppMiniVC::changeAlpha(double value)
{
    m_shadow = value >= 50;
    m_alpha = qMax(0.05, value / 100.0);
    QVAppMiniWC* wc = m_services.miniWindow ? m_services.miniWindow() : nullptr;
    if (!wc)
        return;
    QColor bg = miniVcColour("kTheme_kmain_bg");
    // The alpha goes into the background colour alone, not into the window's opacity, so text and
    // icons stay fully drawn.
    bg.setAlphaF(float(m_alpha));
    wc->window()->setBackgroundColor(bg);
    wc->window()->setHasShadow(m_shadow);
}

void QVAppMiniVC::playBtnClick()
{
    const bool paused = m_playBtn->isChecked();
    m_playBtn->setIcon(miniVcSkin().commonImageForName(paused ? QStringLiteral("QVCommon_mini_play")
                                                              : QStringLiteral("QVCommon_mini_stop")));
    // Both sides are told, because the model can also ask for the strip's timer through its
    // setupTimer hook.
    m_model->setPauseTimerManual(paused);
    m_cycleView->setPauseTimerManual(paused);
    if (paused)
        m_cycleView->pauseTimer();
    else
        m_cycleView->setupTimer();
}

// Opens trading for the row now on the strip, passing the direction on unchanged. Without rows,
// with an index outside them or with an empty entry it does nothing.
void QVAppMiniVC::tradeWithDirection(int direction)
{
    const QVAppMiniModel::Stocks& rows = m_model->dataArray();
    if (rows.isEmpty())
        return;
    const qint64 index = m_cycleView->currentIndex();
    if (index < 0 || index >= rows.size() || !rows.at(index))
        return;
    // Holding the pointer by value keeps the row alive even if the list is replaced while the
    // trade callback runs.
    const StockPtr row = rows.at(index);
    // Futures need the user's supportSpTrade permission; without it the click has no effect.
    if (CommonTools::isFuturesType(int(row->stockType())) && !UserModel::currentUser().whiteList().supportSpTrade)
        return;
    if (m_services.fastTrade)
        m_services.fastTrade(row, direction);
}

// The codes are compared because setItem() reloads the chart on every call. mouseHoverVC() is
// reached only with the card visible, so a slide does not create a card.
void QVAppMiniVC::cycleViewDidScrollWithCurrentItem(QVCycleView*, const StockPtr& item)
{
    m_model->cycleViewDidScroll(item);
    // A slide already under way when the pointer arrived ends under it: the open card follows
    // the row now shown instead of staying on the one that slid out.
    if (item && m_cycleView && m_cycleView->isMouseHover() && isHoverVisible() &&
        mouseHoverVC()->item().securityCode() != item->securityCode())
        mouseHoverVC()->setItem(QVStockItem::itemWithItem(*item));
}

// ---------------------------------------------------------------- pop-ups

QVAppMiniWC* QVAppMiniVC::pellucidityWindow()
{
    // Window and content are made together once and kept: later calls return the same window, and
    // closing it does not discard it.
    if (!m_pellucidityWindow) {
        m_pellucidityWindow = std::make_unique<QVAppMiniWC>(
            QRect(0, 0, QVAppMiniPellucidityVC::kWidth, QVAppMiniPellucidityVC::kHeight), nullptr);
        m_pellucidityVC = new QVAppMiniPellucidityVC();
        QPointer<QVAppMiniVC> self(this);
        m_pellucidityVC->alphaBlock = [self](double v) {
            if (self)
                self->changeAlpha(v);
        };
        m_pellucidityWindow->setContentView(m_pellucidityVC);
        m_pellucidityWindow->window()->setMovableByWindowBackground(false);
        m_pellucidityWindow->window()->setWindowTitle(QVLocalizedString("透明度"));
        m_pellucidityWindow->setWindowLevelAboveNormal(true);
    }
    return m_pellucidityWindow.get();
}

// The call is made for its side effect, creating the content along with its window.
QVAppMiniPellucidityVC* QVAppMiniVC::pellucidityVC()
{
    pellucidityWindow();
    return m_pellucidityVC;
}

// Creates the card on first use with the plain variant of its content. Entering the card cancels
// the pending close, which is what lets the pointer travel from the strip onto the card; leaving
// it starts the closing again.
QVAppMiniWC* QVAppMiniVC::mouseHoverWC()
{
    if (!m_mouseHoverWC) {
        m_mouseHoverWC = std::make_unique<QVAppMiniWC>(QRect(0, 0, kHoverWidth, kHoverHeight), nullptr);
        m_mouseHoverVC = new QVAppMiniMouseHoverVC();
        // Set before the first stock arrives, because the card builds its title only when the code
        // changes.
        m_mouseHoverVC->setRevealStockRemarkName(true);
        QPointer<QVAppMiniVC> self(this);
        m_mouseHoverVC->hoverInOutBlock = [self](bool inside) {
            if (!self)
                return;
            if (inside)
                self->m_delayCloseHover.cancelDelayAction();
            else
                self->dismissKlineChart();
        };
        m_mouseHoverWC->setContentView(m_mouseHoverVC);
        m_mouseHoverWC->window()->setMovableByWindowBackground(false);
        m_mouseHoverWC->window()->setWindowTitle(QVLocalizedString("行情卡片"));
    }
    return m_mouseHoverWC.get();
}

QVAppMiniMouseHoverVC* QVAppMiniVC::mouseHoverVC()
{
    mouseHoverWC();
    return m_mouseHoverVC;
}

// Creates the watchlist pane on first use. Its rows report the pointer through mouseInEventBlock,
// and a clicked row goes to the model, which decides what the strip shows.
QVAppMiniWC* QVAppMiniVC::mouseZXHoverWC()
{
    if (!m_mouseZXHoverWC) {
        m_mouseZXHoverWC = std::make_unique<QVAppMiniWC>(QRect(0, 0, kPaneWidth, kPaneHeight), nullptr);
        m_miniZXVC = new QVMiniZXVC();
        QPointer<QVAppMiniVC> self(this);
        m_miniZXVC->mouseInEventBlock = [self](int, bool inside) {
            if (self)
                self->mouseInZXChanged(inside);
        };
        m_miniZXVC->mouseClickEventBlock = [self](const StockPtr& stock) {
            if (!self || !stock)
                return;
            qCInfo(lcMiniWin).noquote() << "pane row picked:" << stock->securityCode();
            self->m_model->clickOneOptionalStock(stock);
        };
        m_mouseZXHoverWC->setContentView(m_miniZXVC);
        m_mouseZXHoverWC->window()->setMovableByWindowBackground(false);
        m_mouseZXHoverWC->window()->setWindowTitle(QVLocalizedString("自选"));
        // Leaving the pane's window is heard there too: a row rebuilt under the pointer (a click
        // or a push reloads the table) never reports that the pointer left it.
        m_mouseZXHoverWC->window()->installEventFilter(this);
        // Kept apart from the window controller so that eventFilter() can compare pointers without
        // asking the pane for its window.
        m_paneWindow = m_mouseZXHoverWC->window();
    }
    return m_mouseZXHoverWC.get();
}

QVMiniZXVC* QVAppMiniVC::miniZXVC()
{
    mouseZXHoverWC();
    return m_miniZXVC;
}

// Tests the pointer first, so that asking about the pane does not create it.
bool QVAppMiniVC::isPaneVisible() const
{
    return m_mouseZXHoverWC && m_mouseZXHoverWC->isVisible();
}

bool QVAppMiniVC::isHoverVisible() const
{
    return m_mouseHoverWC && m_mouseHoverWC->isVisible();
}

// Both delays get the same clock and so measure time alike.
void QVAppMiniVC::setClock(DelayTimeModel::Clock clock)
{
    m_delayCloseHover.setClock(clock);
    m_paneCheck.setClock(clock);
}

// ---------------------------------------------------------------- hover card

QPoint QVAppMiniVC::hoverTopLeft(const QRect& f, const QRect& s)
{
    // The card starts at the strip's left edge; one that would pass the screen's right edge is
    // moved back until it ends there.
    int x = f.x();
    if (f.x() + kHoverWidth > s.x() + s.width())
        x = s.x() + s.width() - kHoverWidth;
    else if (f.x() < 0)
        x = 0;
    // Room above for the card, its gap and a menu bar's height (177 + 5 + 22).
    const int y = f.y() - 204 >= s.y() ? f.y() - 1 - kHoverHeight : f.y() + f.height() + 1;
    // On a screen starting at 0, a strip at y 900 has room (900 - 204 = 696), so the card ends
    // just above it. At y 100 the result is -104 and the card goes 1 point below the strip.
    return QPoint(x, y);
}

QPoint QVAppMiniVC::paneTopLeft(const QRect& f, const QRect& s)
{
    // The pane lines up with the strip's right edge, unlike the card, which starts at its left.
    int x = f.x() + f.width() - kPaneWidth;
    if (x + kPaneWidth > s.x() + s.width())
        x = s.x() + s.width() - kPaneWidth;
    else if (x < 0)
        x = 0;
    // The same choice as for the card with a larger threshold: on a screen starting at 0, a strip
    // at y 270 or lower down gets the pane above it, one at y 269 gets it below.
    const int y = f.y() - 270 >= s.y() ? f.y() - 1 - kPaneHeight : f.y() + f.height() + 1;
    return QPoint(x, y);
}

// Without rows there is nothing to show, so the pointer is ignored. On entry the card is placed
// and shown before it gets its stock; on exit the delayed closing begins.
void QVAppMiniVC::handleMouseHoverEvents(bool hovering)
{
    const QVAppMiniModel::Stocks& rows = m_model->dataArray();
    if (rows.isEmpty())
        return;
    if (hovering) {
        _showHoverWin(hoverTopLeft(miniFrame(), currentScreenFrame()));
        // The strip may report -1 or an index that no longer fits the rows, in which case the card
        // keeps its earlier content.
        const qint64 index = m_cycleView->currentIndex();
        if (index >= 0 && index < rows.size() && rows.at(index))
            mouseHoverVC()->setItem(QVStockItem::itemWithItem(*rows.at(index)));
    } else {
        dismissKlineChart();
    }
    // Card and pane open in the same area beside the strip, so the pane gives way when the strip
    // reports the pointer.
    if (isPaneVisible()) {
        m_mouseZXHoverWC->close();
        setListButtonImage(QStringLiteral("QVCommon_mini_list"));
    }
}

void QVAppMiniVC::_showHoverWin(const QPoint& topLeft)
{
    // A close may still be pending from an earlier exit and would take the card down under the
    // returning pointer.
    m_delayCloseHover.cancelDelayAction();
    QVAppMiniWC* wc = mouseHoverWC();
    wc->setFrameTopLeftPoint(topLeft);
    // A card already open is just moved, not attached and shown a second time.
    if (!wc->isVisible())
        wc->showAsChildOf(miniWindowWidget());
}

void QVAppMiniVC::_closeHoverWin()
{
    if (isHoverVisible())
        m_mouseHoverWC->close();
}

// Called when the pointer leaves the strip or the card. The back block is set before the wait is
// checked, so that a close falling due later finds it; when the wait is reported as over, the card
// closes at once.
void QVAppMiniVC::dismissKlineChart()
{
    if (!isHoverVisible())
        return;
    QPointer<QVAppMiniVC> self(this);
    m_delayCloseHover.setBackBlock([self](const std::shared_ptr<void>&) {
        if (self)
            self->_closeHoverWin();
    });
    if (m_delayCloseHover.waitedSinceRoundBegan(kHoverCloseDelay))
        _closeHoverWin();
}

// ---------------------------------------------------------------- watchlist pane

void QVAppMiniVC::listButtonEntered()
{
    // Set before the visibility test, so the button shows its hover image even when the pane is
    // already open.
    setListButtonImage(QStringLiteral("QVCommon_list_hover"));
    // An open pane keeps its place and its subscription; going on would subscribe its list again.
    if (isPaneVisible())
        return;
    QVAppMiniWC* wc = mouseZXHoverWC();
    // Positioned before it is shown, so the pane does not appear at its old place first.
    wc->setFrameTopLeftPoint(paneTopLeft(miniFrame(), currentScreenFrame()));
    wc->showAsChildOf(miniWindowWidget());
    m_miniZXVC->refreshAllStock();
    m_miniZXVC->subscribeOptionalList();
}

// Asks for the subscriptions to be cancelled too, should the check end up closing the pane.
void QVAppMiniVC::listButtonExited()
{
    schedulePaneCheck(true);
}

// The flag is updated at once, but the check comes later: moving from one row to the next reports
// an exit followed by an entry, and the pane must survive that.
void QVAppMiniVC::mouseInZXChanged(bool inside)
{
    m_mouseInZX = inside;
    schedulePaneCheck(false);
}

void QVAppMiniVC::schedulePaneCheck(bool cancelSubscriptions)
{
    // A request to cancel subscriptions survives later calls in the same round: leaving the button
    // (true) and then a row (false) before the check still gives true. With no check pending, an
    // old request is dropped.
    m_paneCheckCancels = (m_paneCheck.isDelaying() && m_paneCheckCancels) || cancelSubscriptions;
    QPointer<QVAppMiniVC> self(this);
    m_paneCheck.setBackBlock([self](const std::shared_ptr<void>&) {
        if (self)
            self->runPaneChecks();
    });
    m_paneCheck.beginDelayAction(kPaneCheckDelay);
}

// Closes the pane unless the pointer is still on a row, elsewhere on the pane or on the list
// button.
void QVAppMiniVC::runPaneChecks()
{
    // When this is called directly, the pending action is dropped so that the same check does not
    // run twice.
    if (m_paneCheck.isDelaying())
        m_paneCheck.cancelDelayAction();
    // Taken and reset before the early returns, so a check that leaves the pane open does not pass
    // its request on to the next round.
    const bool cancels = m_paneCheckCancels;
    m_paneCheckCancels = false;
    if (!isPaneVisible() || m_mouseInZX)
        return;
    // The rows tell when the pointer is on one of them; the pointer may also rest on the pane
    // between rows or on its header, which counts as inside too.
    const QPoint pointer = cursorPos ? cursorPos() : QCursor::pos();
    // The pane's frame is compared in screen coordinates, while the button's rectangle is local
    // and needs the pointer mapped to it.
    if (m_mouseZXHoverWC->frame().contains(pointer)
        || (m_listWindowBtn->isVisible() && m_listWindowBtn->rect().contains(m_listWindowBtn->mapFromGlobal(pointer))))
        return;
    qCInfo(lcMiniWin) << "pane closed (pointer left):" << pointer << m_mouseZXHoverWC->frame();
    m_mouseZXHoverWC->close();
    setListButtonImage(QStringLiteral("QVCommon_mini_list"));
    if (cancels)
        m_miniZXVC->cancelSubscribeOptionalList();
}

bool QVAppMiniVC::eventFilter(QObject* watched, QEvent* event)
{
    // The pane's window as a plain object: taken down with the mini window, it passes its last
    // events here when it is no QVAppMiniWindow any more (and asking the pane for its window would
    // make a new one).
    if (event->type() == QEvent::Leave && m_paneWindow && watched == m_paneWindow.data()) {
        // Leaving the window overrides what the rows last said, since a stale true would keep the
        // pane open.
        m_mouseInZX = false;
        schedulePaneCheck(false);
    }
    if (watched == m_listWindowBtn) {
        if (event->type() == QEvent::Enter)
            listButtonEntered();
        else if (event->type() == QEvent::Leave)
            listButtonExited();
    }
    // The filter merely listens: the event goes on to its target as usual.
    return QWidget::eventFilter(watched, event);
}

// A press on the mini window outside its buttons puts the opacity window away. The opacity button
// takes its own presses; otherwise the press would close the window and the click that follows
// would open it again.
void QVAppMiniVC::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    closePellucidityWindow();
}
