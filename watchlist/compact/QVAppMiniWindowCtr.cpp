/*
 * Makes the mini window on demand, shows it, and passes the strip's requests on to the main
 * window. openMiniWindow() gets the content view from miniVc(), wraps it in a window the first
 * time, then places and shows it; closeMiniWindow() stops the content and records the position
 * before closing. The view calls back through the lambdas set up in miniVc(), which forward to
 * m_services. Two stored preferences outlive the object: the window's position and the flag for
 * the compact window used last.
 */
#include "watchlist/compact/QVAppMiniWindowCtr.h"

#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "watchlist/compact/QVAppMiniVC.h"

#include <QGuiApplication>
#include <QScreen>

QVAppMiniWindowCtr::QVAppMiniWindowCtr(QObject* parent) : QObject(parent) {}

QVAppMiniWindowCtr::~QVAppMiniWindowCtr()
{
    // Clearing the block first keeps the window's teardown from calling back into this
    // half-destroyed controller. The content must be detached before the window goes, because a Qt
    // parent deletes its children and the delete below would then free the view a second time.
    if (m_miniWC && m_miniWC->hasWindow()) {
        m_miniWC->window()->willCloseBlock = nullptr;
        // The content belongs to this controller, not to the window.
        if (m_miniVc)
            m_miniVc->setParent(nullptr);
    }
    m_miniWC.reset();
    delete m_miniVc;
}

QVAppMiniVC* QVAppMiniWindowCtr::miniVc()
{
    if (m_miniVc)
        return m_miniVc;
    m_miniVc = new QVAppMiniVC();
    QPointer<QVAppMiniWindowCtr> self(this);
    QVAppMiniVC::Services s;
    s.showMainWindow = [self] {
        if (self && self->m_services.showMainWindow)
            self->m_services.showMainWindow();
    };
    s.listWindow = [self] {
        if (self)
            self->listWinBtnClick();
    };
    s.closeMiniWindow = [self] {
        if (self)
            self->closeMiniWindow();
    };
    s.miniWindow = [self]() -> QVAppMiniWC* { return self ? self->m_miniWC.get() : nullptr; };
    s.openStock = [self](const QVAppMiniVC::StockPtr& row) {
        // The stock page of the main window; the main window is not brought forward.
        if (self && row && self->m_services.swithToModule)
            self->m_services.swithToModule(1, *row);
    };
    s.fastTrade = [self](const QVAppMiniVC::StockPtr& row, int direction) {
        if (!self || !row)
            return;
        const Services& m = self->m_services;
        // A main window that is not visible is brought back first, then switched to the module,
        // and the direction is handed over last, when that module has been chosen.
        if (m.isMainWindowVisible && !m.isMainWindowVisible() && m.deminiaturizeMainWindow)
            m.deminiaturizeMainWindow();
        if (m.swithToModule)
            m.swithToModule(6, *row);
        const QVStockItem item = QVStockItem::itemWithCode(row->securityCode(), row->name(), row->dataType());
        if (m.fastTradeChangeDirection)
            m.fastTradeChangeDirection({{QStringLiteral("kStockItemKey"), QVariant::fromValue(item)},
                                        {QStringLiteral("kStockDireKey"), direction},
                                        {QStringLiteral("kStockDealAllKey"), 0}});
    };
    m_miniVc->setServices(std::move(s));
    if (configureView)
        configureView(m_miniVc);
    m_miniVc->viewDidLoad();
    return m_miniVc;
}

bool QVAppMiniWindowCtr::isMiniWindowVisible() const
{
    return m_miniWC && m_miniWC->isVisible();
}

std::optional<QPointF> QVAppMiniWindowCtr::storedOrigin()
{
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(kOriginKey);
    // Both list types are accepted, and toFloat() converts numbers and text alike, giving 0 for an
    // entry that is no number. A nullopt makes openMiniWindow() centre the window.
    if (stored.typeId() != QMetaType::QVariantList && stored.typeId() != QMetaType::QStringList)
        return std::nullopt;
    const QVariantList pair = stored.toList();
    if (pair.isEmpty())
        return std::nullopt;
    return QPointF(pair.first().toFloat(), pair.last().toFloat());
}

void QVAppMiniWindowCtr::storeOrigin()
{
    // The window's top-left point on screen (y grows downwards here).
    const QRect f = m_miniWC ? m_miniWC->frame() : QRect();
    QVPreferenceManager::setPreferenceValue(QVariantList{double(f.x()), double(f.y())}, kOriginKey);
}

void QVAppMiniWindowCtr::openMiniWindow()
{
    QVPreferenceManager::setPreferenceValue(true, kWillListOrMiniKey);
    QVAppMiniVC* vc = miniVc();
    if (!m_miniWC) {
        m_miniWC = std::make_unique<QVAppMiniWC>(QRect(0, 0, QVAppMiniVC::kWidth, QVAppMiniVC::kHeight), this);
        QVAppMiniWindow* w = m_miniWC->window();
        w->setWindowTitle(QVLocalizedString("迷你小窗"));
        w->setBackgroundColor(QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_kmain_bg")));
        m_miniWC->setContentView(vc);
        // The whole strip is the drag area; its buttons keep their presses.
        w->setTitleBarView(vc);
        m_miniWC->setWindowLevelAboveNormal(true);
        vc->queryCurrentTimeAndUpdateData();
    }
    if (!m_miniWC->isVisible()) {
        if (const std::optional<QPointF> origin = storedOrigin()) {
            m_miniWC->setFrameTopLeftPoint(origin->toPoint());
        } else {
            QScreen* screen = QGuiApplication::primaryScreen();
            const QRect s = screen ? screen->availableGeometry() : QRect();
            // With a free area of 1920 x 1040 at (0, 0) and a 344 x 35 frame, the centre is (959,
            // 519) and the top-left point (788, 502). It is stored at once, so later openings take
            // the branch above.
            QRect f = m_miniWC->frame();
            f.moveCenter(s.center());
            m_miniWC->setFrameTopLeftPoint(f.topLeft());
            storeOrigin();
        }
        m_miniWC->makeKeyAndOrderFront();
    }
    // These run on each opening, even of a visible window: the skin may have changed since, and
    // closeWindowAction() has paused the rotation at the last close.
    vc->applySkin();
    vc->setupTimer();
}

void QVAppMiniWindowCtr::closeMiniWindow()
{
    if (!isMiniWindowVisible())
        return;
    m_miniVc->closeWindowAction();
    storeOrigin();
    m_miniWC->close();
}

void QVAppMiniWindowCtr::listWinBtnClick()
{
    // The flag is cleared before mainWinMiniAction() runs, as that switch goes to the compact
    // window last used. Without an isMainWindowVisible service the main window counts as visible
    // and the action gets false; a hidden one gives true.
    if (QVPreferenceManager::getPreferenceValueByKey(kWillListOrMiniKey).toBool())
        QVPreferenceManager::setPreferenceValue(false, kWillListOrMiniKey);
    closeMiniWindow();
    const bool mainVisible = !m_services.isMainWindowVisible || m_services.isMainWindowVisible();
    if (m_services.mainWinMiniAction)
        m_services.mainWinMiniAction(!mainVisible);
}

void QVAppMiniWindowCtr::threeSecondsRefresh()
{
    // Tests the field and does not call miniVc(), so a tick before the first opening does not
    // build the view.
    if (m_miniVc)
        m_miniVc->threeSecondsRefresh();
}

void QVAppMiniWindowCtr::queryCurrentTimeAndUpdateData()
{
    if (m_miniVc)
        m_miniVc->queryCurrentTimeAndUpdateData();
}

void QVAppMiniWindowCtr::miniWcWindowWillClose(QVAppMiniWC*)
{
    // Any close, the system's too: the rotation pauses and the point is stored.
    if (m_miniVc)
        m_miniVc->closeWindowAction();
    storeOrigin();
}

void QVAppMiniWindowCtr::miniWcWindowDidResignKey(QVAppMiniWC*)
{
    if (m_miniVc)
        m_miniVc->closePellucidityWindow();
}
