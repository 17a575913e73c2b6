/*
 * Wraps one borrowed widget in a frameless window that stays on top and, when asked, closes it at
 * the first press in another window. The content is adopted by reparenting and let go without
 * deletion when it is swapped or when the window is destroyed. becomeFirstResponder sets an
 * application-wide event filter, and m_monitorInstalled records that it is in place. Popping down,
 * closing and destruction all go through removeMonitor, which does nothing when no filter is set.
 */
#include "watchlist/ui/QVOptionalGroupWc.h"

#include "ui/controls/QVApplicationWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

QVOptionalGroupWc::QVOptionalGroupWc(const QRect& windowFrame, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_windowFrame(windowFrame)
{
    setGeometry(m_windowFrame);
    setFixedSize(m_windowFrame.size());
}

QVOptionalGroupWc::~QVOptionalGroupWc()
{
    removeMonitor();
    // The pop-ups belong to their host.
    if (m_content && m_content->parentWidget() == this) {
        // Unparenting must happen before QWidget's destructor runs, as that deletes all remaining
        // children. A content that has since been given another parent is left as it is.
        m_content->hide();
        m_content->setParent(nullptr);
    }
}

void QVOptionalGroupWc::setContentView(QWidget* view)
{
    if (m_content == view)
        return;
    if (m_content && m_content->parentWidget() == this) {
        m_content->hide();
        m_content->setParent(nullptr);
    }
    m_content = view;
    if (!view)
        return;
    // setParent hides a widget, so show has to come after it.
    view->setParent(this);
    view->setGeometry(rect());
    view->show();
}

void QVOptionalGroupWc::showCentered()
{
    // With a window of 296 x 274 the top left corner lands 148 to the left of the centre and 137
    // above it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
}

void QVOptionalGroupWc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(rect());
}

void QVOptionalGroupWc::closeEvent(QCloseEvent* event)
{
    removeMonitor();
    QWidget::closeEvent(event);
}

void QVOptionalGroupWc::becomeFirstResponder()
{
    if (m_monitorInstalled)
        return;
    qApp->installEventFilter(this);
    m_monitorInstalled = true;
}

void QVOptionalGroupWc::removeMonitor()
{
    if (!m_monitorInstalled)
        return;
    qApp->removeEventFilter(this);
    m_monitorInstalled = false;
}

void QVOptionalGroupWc::popDownWindow()
{
    removeMonitor();
    close();
}

bool QVOptionalGroupWc::eventFilter(QObject* watched, QEvent* event)
{
    // Every object's presses pass here, those of other libraries too: a widget is found by
    // address, without asking the object.
    if (m_monitorInstalled && event->type() == QEvent::MouseButtonPress) {
        QWidget* pressed = qvApplicationWidgetOf(watched);
        if (!pressed)
            return false;
        QWidget* target = pressed->window();
        // The first press seen ends the watch, so the press's way up to the parents counts once.
        if (target != this && !target->property(kSubWindowProperty).toBool())
            popDownWindow();
    }
    // The press is never swallowed: the click that closes this window still acts where it landed.
    return false;
}
