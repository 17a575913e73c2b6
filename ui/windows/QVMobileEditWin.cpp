#include "ui/windows/QVMobileEditWin.h"

#include <QMouseEvent>

QVMobileEditWin::QVMobileEditWin(QWidget* parent) : QVDragWindow(parent)
{
    setMovableByWindowBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

QVMobileEditWin::~QVMobileEditWin() = default;

void QVMobileEditWin::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QVDragWindow::mouseMoveEvent(event);
        return;
    }
    // A drag on the background is the owner's; it goes no further.
    event->accept();
    if (m_draggedBlock)
        m_draggedBlock();
}
