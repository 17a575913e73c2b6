/*
 * Sends the label's action on a left press, after QLabel's own handling.
 */
#include "ui/controls/QVDragDropdLabel.h"

#include <QMouseEvent>

void QVDragDropdLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        sendAction();
}
