/*
 * Puts the palette into a floating window that is shown and hidden rather than rebuilt. The
 * constructor fixes both sizes and embeds the palette, setupKDrawTypesWin adds the delegate and
 * the position, and toggle and closeEvent then work on that same window.
 */
#include "chart/drawing/QVKDrawTypesWin.h"

#include "chart/drawing/QVKDrawTypesView.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVThemeColor.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

QVKDrawTypesWin::QVKDrawTypesWin(Style style, QWidget* parent)
    : QVDragWindow(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    const bool module = style == Style::Module;
    setMovableByWindowBackground(true);
    setWindowTitle(QVLocalizedString("画线工具"));
    // The window has to survive a close, since toggle shows the same object again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(module ? QSize(176, 84) : QSize(230, 95));
    m_typesView = QVKDrawTypesView::initWithKDrawTypes(QVKDrawTypesView::drawTypesArray(), module ? 8 : 10,
                                                       module ? 8 : 16, module ? QSizeF(20, 20) : QSizeF(22, 22),
                                                       this);
    m_typesView->setGeometry(module ? QRect(0, 0, 176, 64) : QRect(0, 0, 230, 95));
    // The palette is still hidden and has had no resize yet, so its buttons are laid out by hand.
    m_typesView->resizeSubviewsWithOldSize();
    // The window's own ground, where the palette leaves a strip of it, is the palette's.
    qv::followTheme(this);
}

QVKDrawTypesWin* QVKDrawTypesWin::setupKDrawTypesWin(const QRect& rect, QVKDrawTypesViewDelegate* delegate, Style style,
                                                     QWidget* parent)
{
    auto* win = new QVKDrawTypesWin(style, parent);
    win->m_typesView->setDelegate(delegate);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect centred = win->geometry();
        centred.moveCenter(screen->availableGeometry().center());
        win->setGeometry(centred);
    }
    // A rectangle given by the caller replaces the size as well as the position.
    if (!rect.isEmpty())
        win->setGeometry(rect);
    return win;
}

void QVKDrawTypesWin::toggle()
{
    if (isVisible()) {
        close();
        return;
    }
    show();
    raise();
}

void QVKDrawTypesWin::closeEvent(QCloseEvent* event)
{
    event->accept();
    hide();
    // The marks go before closed() is emitted, so a listener finds the palette already cleared.
    m_typesView->deselectAll();
    emit closed();
}

void QVKDrawTypesWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_draw_bar_bg")));
}
