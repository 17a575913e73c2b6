/*
 * Keeps a centred title label stretched over the whole item.
 */
#include "ui/pickers/QVSelectCollectionViewItem.h"

#include "ui/controls/QVLabel.h"

QVSelectCollectionViewItem::QVSelectCollectionViewItem(QWidget* parent)
    : QWidget(parent)
    , m_titleLabel(new QVLabel(this))
{
    setObjectName(QString::fromLatin1(kIdentifier));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    // Presses pass through the label to the item, where the select view's event filter waits for
    // them.
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QVSelectCollectionViewItem::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_titleLabel->setGeometry(rect());
}
