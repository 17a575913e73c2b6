/*
 * Runs small frameless windows and the slider pop-up that reports a percentage. The controller
 * makes its window lazily: calls that place, fill or show it go through window(), while frame(),
 * isVisible() and close() leave a missing window unmade. Closing and focus changes travel from the
 * window and the application through the controller to its delegate. The delegate is a raw
 * pointer, so it has to outlive those callbacks.
 */
#include "watchlist/compact/QVAppMiniWC.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QSlider>
#include <QTimer>
#include <QWindow>

namespace {

// Looked up on each call, so painting follows a skin change; the window's stored background
// doesn't, and needs setBackgroundColor() again.
QColor miniWcSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

// ---------------------------------------------------------------- window

QVAppMiniWindow::QVAppMiniWindow(QWidget* parent, Qt::WindowFlags flags)
    : QVDragWindow(parent, flags | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("QVAppMiniWindow"));
    setMovableByWindowBackground(true);
    m_background = miniWcSkin("kTheme_kmain_bg");
}

void QVAppMiniWindow::setBackgroundColor(const QColor& colour)
{
    // The translucency attribute stays set when an opaque colour follows; the fill then covers the
    // whole window.
    m_background = colour;
    // See-through only when asked for: without a compositor a translucent window draws black.
    if (colour.alpha() < 255)
        setAttribute(Qt::WA_TranslucentBackground);
    update();
}

void QVAppMiniWindow::setHasShadow(bool shadow)
{
    m_hasShadow = shadow;
    update();
}

bool QVAppMiniWindow::performWindowDrag()
{
    const bool moved = QVDragWindow::performWindowDrag();
    // Runs whatever the base returned, so the call alone doesn't prove that the window moved.
    if (draggedBlock)
        draggedBlock();
    return moved;
}

void QVAppMiniWindow::closeEvent(QCloseEvent* event)
{
    // Told before the base handles the event, while the window still exists.
    if (willCloseBlock)
        willCloseBlock();
    QVDragWindow::closeEvent(event);
}

void QVAppMiniWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    if (m_hasShadow) {
        QColor rim = miniWcSkin("kTheme_l_main");
        p.setPen(rim);
        // An outline drawn with a one-pixel pen reaches one pixel past its rectangle's size: for
        // 344 x 35 the rectangle is 343 x 34, which puts the last column at 343.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// ---------------------------------------------------------------- controller

QVAppMiniWC::QVAppMiniWC(const QRect& windowFrame, QVAppMiniWCDelegate* delegate, QObject* parent)
    : QObject(parent), m_delegate(delegate), m_windowFrame(windowFrame)
{
}

QVAppMiniWC::~QVAppMiniWC()
{
    // Deleting a focused window can change the focus, so the connection goes first and the
    // delegate isn't called from a controller being destroyed.
    QObject::disconnect(m_focusConnection);
    if (m_window) {
        m_window->willCloseBlock = nullptr;
        delete m_window.data();
    }
}

QVAppMiniWindow* QVAppMiniWC::window()
{
    if (m_window)
        return m_window.data();
    m_window = new QVAppMiniWindow(nullptr, Qt::Window);
    // After an owner took the old window down with it, the new one has no parent yet; clearing
    // this makes showAsChildOf() attach it again.
    m_owner = nullptr;
    m_window->setGeometry(m_windowFrame);
    m_window->willCloseBlock = [this] {
        if (m_delegate)
            m_delegate->miniWcWindowWillClose(this);
    };
    // Any window of the program losing the keyboard.
    QObject::disconnect(m_focusConnection);
    // The connection belongs to the controller and outlives a lost window; without the disconnect,
    // a remade window would report each change twice.
    m_focusConnection = connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { focusWindowChanged(); });
    return m_window.data();
}

void QVAppMiniWC::focusWindowChanged()
{
    if (m_delegate)
        m_delegate->miniWcWindowDidResignKey(this);
}

bool QVAppMiniWC::isVisible() const
{
    return m_window && m_window->isVisible();
}

void QVAppMiniWC::setContentView(QWidget* view)
{
    QVAppMiniWindow* w = window();
    // The replaced view is detached, not deleted, so it has no parent to free it.
    if (m_content && m_content != view)
        m_content->setParent(nullptr);
    m_content = view;
    if (!view)
        return;
    view->setParent(w);
    view->setGeometry(0, 0, w->width(), w->height());
    // setParent() hides a widget, so it must be shown again.
    view->show();
}

void QVAppMiniWC::setWindowLevelAboveNormal(bool above)
{
    m_above = above;
    QVAppMiniWindow* w = window();
    // Changing a window flag hides the window, so its visibility is read first and restored
    // afterwards.
    const bool shown = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, above);
    if (shown)
        w->show();
}

void QVAppMiniWC::setFrameTopLeftPoint(const QPoint& topLeft)
{
    window()->move(topLeft);
}

QRect QVAppMiniWC::frame() const
{
    return m_window ? m_window->geometry() : QRect();
}

void QVAppMiniWC::showAsChildOf(QWidget* owner)
{
    QVAppMiniWindow* w = window();
    if (owner && m_owner != owner) {
        // Reparenting replaces the flags and loses the position, hence the saved geometry and the
        // repeated frameless and on-top flags.
        const QPoint at = w->pos();
        const QSize size = w->size();
        // A tool window of its owner stays above it; it never takes the keyboard.
        w->setParent(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                                | (m_above ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()));
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->resize(size);
        w->move(at);
        m_owner = owner;
    }
    w->show();
    w->raise();
}

void QVAppMiniWC::makeKeyAndOrderFront()
{
    QVAppMiniWindow* w = window();
    w->show();
    w->raise();
    w->activateWindow();
}

void QVAppMiniWC::relayoutContentLater(double seconds)
{
    QPointer<QVAppMiniWC> self(this);
    QTimer::singleShot(int(seconds * 1000), this, [self] {
        if (!self || !self->m_window)
            return;
        // Read when the timer fires, so a move made meanwhile is kept. Setting an unchanged size
        // would send no resize; 300 to 301 and back does.
        const QRect g = self->m_window->geometry();
        self->m_window->setGeometry(g.adjusted(0, 0, 1, 0));
        self->m_window->setGeometry(g);
    });
}

void QVAppMiniWC::close()
{
    // A hidden window would still get a close event, and the delegate a second notice.
    if (m_window && m_window->isVisible())
        m_window->close();
}

// ---------------------------------------------------------------- transparency

QVAppMiniPellucidityVC::QVAppMiniPellucidityVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVAppMiniPellucidityVC"));
    resize(kWidth, kHeight);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("slider"));
    m_slider->setRange(0, 100);
    // Set before connecting, so the starting value isn't reported.
    m_slider->setValue(100);
    m_slider->setGeometry(6, 2, kWidth - 12, kHeight - 4);
    connect(m_slider, &QSlider::valueChanged, this, [this] { sliderClick(); });
}

void QVAppMiniPellucidityVC::sliderClick()
{
    if (alphaBlock)
        alphaBlock(double(m_slider->value()));
}

void QVAppMiniPellucidityVC::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), miniWcSkin("kTheme_kmain_bg"));
}
