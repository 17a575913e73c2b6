#include "ui/controls/QVPopWindow.h"

#include "core/theme/QVHexColor.h"
#include "ui/controls/QVApplicationWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

namespace {
std::function<QWidget*()>& mainWindowProvider()
{
    static std::function<QWidget*()> provider;
    return provider;
}
int& filterCount()
{
    static int count = 0;
    return count;
}
} // namespace

// Hands the application's events to its pop window while it is up.
class QVPopWindow::ApplicationWatcher : public QObject {
public:
    explicit ApplicationWatcher(QVPopWindow* window) : QObject(window), m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return m_window->watchApplicationEvent(watched, event); }

private:
    QVPopWindow* m_window;
};

QVPopWindow::QVPopWindow(const QRect& contentRect, QWidget* parent)
    : QVDragWindow(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_watcher(new ApplicationWatcher(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(contentRect);
}

QVPopWindow::~QVPopWindow()
{
    if (m_filterInstalled) {
        qApp->removeEventFilter(m_watcher);
        --filterCount();
    }
}

void QVPopWindow::setMainWindowProvider(std::function<QWidget*()> provider)
{
    mainWindowProvider() = std::move(provider);
}

int QVPopWindow::installedFilterCount()
{
    return filterCount();
}

void QVPopWindow::setContentView(QWidget* view)
{
    if (m_contentView && m_contentView != view)
        m_contentView->deleteLater();
    m_contentView = view;
    m_drawCorner = m_needCornerRadius;
    m_drawBorder = m_needBorderLine;
    if (view) {
        view->setParent(this);
        const int inset = m_drawBorder ? 1 : 0;
        view->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
        view->show();
    }
    update();
}

void QVPopWindow::resizeEvent(QResizeEvent* event)
{
    QVDragWindow::resizeEvent(event);
    if (m_contentView) {
        const int inset = m_drawBorder ? 1 : 0;
        m_contentView->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
    }
}

void QVPopWindow::paintEvent(QPaintEvent*)
{
    if (!m_drawBorder && !m_drawCorner)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_drawBorder) {
        painter.setPen(QPen(qv::colorWithHexString(QStringLiteral("#B6B6B6")), 1.0));
        painter.setBrush(Qt::NoBrush);
        if (m_drawCorner)
            painter.drawRoundedRect(r, 3.0, 3.0);
        else
            painter.drawRect(r);
    }
}

void QVPopWindow::setFrameTopLeftPoint(const QPoint& globalPoint)
{
    move(globalPoint);
}

void QVPopWindow::prepare()
{
    if (!m_filterInstalled) {
        qApp->installEventFilter(m_watcher);
        m_filterInstalled = true;
        ++filterCount();
    }
    if (!m_focusConnection) {
        m_lastFocusWindow = QGuiApplication::focusWindow();
        m_focusConnection = connect(qApp, &QGuiApplication::focusWindowChanged, this, &QVPopWindow::focusWindowChanged);
    }
    m_isOpen = true;
}

void QVPopWindow::setAcceptsFocus(bool accept)
{
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowDoesNotAcceptFocus, !accept);
    if (flags != windowFlags())
        setWindowFlags(flags); // hides the window; it is shown again right after
}

void QVPopWindow::popUpWindow()
{
    prepare();
    if (!isVisible())
        setAcceptsFocus(false);
    show();
    raise();
}

void QVPopWindow::popUpKeyWindow()
{
    prepare();
    setAcceptsFocus(true);
    show();
    raise();
    activateWindow();
}

void QVPopWindow::popDownWindow()
{
    m_isOpen = false;
    if (m_filterInstalled) {
        qApp->removeEventFilter(m_watcher);
        m_filterInstalled = false;
        --filterCount();
    }
    if (m_focusConnection) {
        disconnect(m_focusConnection);
        m_focusConnection = {};
    }
    QPointer<QVPopWindow> self(this);
    if (auto* d = m_delegate.get())
        d->qvPopWindowWillClosed(this);
    if (self)
        close();
}

void QVPopWindow::focusWindowChanged(QWindow* now)
{
    QWindow* previous = m_lastFocusWindow;
    QWindow* own = windowHandle();
    // A window shown without the focus that is activated anyway (some platforms activate every
    // window they show) hands the activation back, so the field under it keeps the keyboard.
    if (now && now == own && previous && previous != own && isVisible()
        && windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
        previous->requestActivate();
        return;
    }
    m_lastFocusWindow = now;
    if (!isVisible() || !previous || now == previous)
        return;
    QWidget* main = mainWindowProvider() ? mainWindowProvider()() : nullptr;
    const bool mainResigned = main && main->windowHandle() == previous && now != own;
    const bool selfResigned = m_closeWhenResignKey && previous == own;
    if (mainResigned || selfResigned)
        popDownWindow();
}

bool QVPopWindow::watchApplicationEvent(QObject* watched, QEvent* event)
{
    if (!m_isOpen)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        break;
    default:
        return false;
    }
    // Each input event reaches its top-level window first: looking only there sees it once. The
    // filter sees every object of the program, those of other libraries too: the window is found
    // by address, without asking the object.
    QWindow* eventWindow = qvApplicationWindowOf(watched);
    if (!eventWindow)
        return false;
    QPointer<QVPopWindow> self(this);
    switch (event->type()) {
    case QEvent::MouseMove:
        m_mouseHoverIn = eventWindow == windowHandle();
        if (auto* d = m_delegate.get())
            d->qvPopWindowMouseMoved(this, event);
        break;
    case QEvent::KeyPress:
        if (auto* d = m_delegate.get())
            d->qvPopWindowMouseMoved(this, event);
        if (self && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            popDownWindow();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel: {
        if (event->type() != QEvent::Wheel) {
            const auto button = static_cast<QMouseEvent*>(event)->button();
            const bool counts = event->type() == QEvent::MouseButtonPress ? button == Qt::LeftButton
                                                                          : button != Qt::LeftButton;
            if (!counts)
                break;
        }
        if (auto* d = m_delegate.get())
            d->qvPopWindowMouseDown(this, event);
        if (self && m_isOpen && m_closeWhenResignKey && eventWindow != windowHandle())
            popDownWindow();
        break;
    }
    default:
        break;
    }
    return false;
}
