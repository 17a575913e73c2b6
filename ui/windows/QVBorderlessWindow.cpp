/*
 * Wraps one replaceable content view in a rounded frame that is created with the first
 * setContentView call and kept from then on.
 */
#include "ui/windows/QVBorderlessWindow.h"

#include "ui/menus/RoundWindowFrameView.h"

#include <QVBoxLayout>

// Clearing the type bits turns a Qt::Popup into a plain window while the caller's other hints
// stay.
QVBorderlessWindow::QVBorderlessWindow(QWidget* parent, Qt::WindowFlags flags)
    : QVDragWindow(parent, (flags & ~Qt::WindowType_Mask) | Qt::Window | Qt::FramelessWindowHint
                               | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

QVBorderlessWindow::~QVBorderlessWindow() = default;

void QVBorderlessWindow::setContentView(QWidget* view)
{
    if (!m_frameView) {
        m_frameView = new RoundWindowFrameView(this);
        auto* root = new QVBoxLayout(this);
        root->setContentsMargins(0, 0, 0, 0);
        root->addWidget(m_frameView);
        new QVBoxLayout(m_frameView);
        m_frameView->layout()->setContentsMargins(0, 0, 0, 0);
    }
    // Without this return, setting the same view again would delete it and then use it.
    if (m_childContentView == view)
        return;
    if (m_childContentView) {
        m_frameView->layout()->removeWidget(m_childContentView);
        delete m_childContentView.data();
    }
    // A null view leaves the frame in place and empty.
    m_childContentView = view;
    if (view) {
        view->setParent(m_frameView);
        m_frameView->layout()->addWidget(view);
        view->show();
    }
}
