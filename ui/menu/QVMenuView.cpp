/*
 * Paints the rounded panel and places the rows on it; stack() works from the present sizes, so a
 * later change of width or row height needs another call.
 */
#include "ui/menu/QVMenuView.h"

#include "ui/menu/QVMenuItemView.h"

#include <QPainter>
#include <QPainterPath>

QVMenuView::QVMenuView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void QVMenuView::stack(const QList<QWidget*>& items)
{
    int y = kMargin;
    for (QWidget* item : items) {
        // Rows of height 19, 11 and 19 land at y 5, 24 and 35.
        item->setGeometry(0, y, width(), item->height());
        y += item->height();
    }
}

void QVMenuView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0, 0.5, 0, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, kRadius, kRadius);
    const QColor bg = QVMenuItemView::backgroundColor();
    painter.fillPath(path, bg);
    painter.setClipRect(rect());
    painter.strokePath(path, QPen(bg, 0.5));
}
