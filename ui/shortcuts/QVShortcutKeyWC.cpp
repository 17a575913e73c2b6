/*
 * Builds a window whose size is pinned to a given frame and keeps one content widget stretched
 * over it. setWindowFrame() applies position and size, and resizeEvent() passes size changes on to
 * the content. The shared help window is created on demand and reused by later calls.
 */
#include "ui/shortcuts/QVShortcutKeyWC.h"

#include "core/base/QVLocalized.h"
#include "ui/shortcuts/QVShortcutKeyHelpVC.h"

#include <QGuiApplication>
#include <QScreen>

QVShortcutKeyWC::QVShortcutKeyWC(const QRectF& windowFrame, QWidget* parent)
    : QWidget(parent, Qt::Window), m_windowFrame(windowFrame)
{
    windowDidLoad();
}

void QVShortcutKeyWC::windowDidLoad()
{
    // A title and a close button; no minimise or maximise button, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowFrame(m_windowFrame);
}

void QVShortcutKeyWC::setWindowFrame(const QRectF& frame)
{
    m_windowFrame = frame;
    const QRect r = frame.toRect();
    setFixedSize(r.size());
    move(r.topLeft());
}

void QVShortcutKeyWC::setContentView(QWidget* content)
{
    // The old content is hidden only while it is still a child here; one that has since moved to
    // another parent is left alone.
    if (m_content && m_content != content && m_content->parentWidget() == this)
        m_content->hide();
    m_content = content;
    if (!content)
        return;
    content->setParent(this);
    content->setGeometry(rect());
    content->show();
}

void QVShortcutKeyWC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(rect());
}

QVShortcutKeyWC* QVShortcutKeyWC::showShortCutWindow()
{
    // Kept for the life of the process (a logout closes the window but keeps it).
    static QPointer<QVShortcutKeyWC> window;
    static QPointer<QVShortcutKeyHelpVC> page;
    if (!window) {
        window = new QVShortcutKeyWC(QRectF(0, 0, 400, 437));
        window->setWindowTitle(QVLocalizedString("快捷键"));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        page = new QVShortcutKeyHelpVC(window);
    }
    window->show();
    // Centring follows show(), because the frame geometry includes the title bar only once the
    // window system has added it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->setContentView(page);
    window->raise();
    window->activateWindow();
    return window;
}
