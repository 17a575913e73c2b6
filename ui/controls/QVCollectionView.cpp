/*
 * Shows items as a static icon grid and reports mouse presses to a weakly held delegate, right
 * presses instead of the list's own handling and left presses after it.
 */
#include "ui/controls/QVCollectionView.h"

#include <QMouseEvent>
#include <QPointer>

QVCollectionView::QVCollectionView(QWidget* parent) : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
}

QVCollectionView::~QVCollectionView() = default;

void QVCollectionView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The right press is the owner's alone: no selection change.
        if (auto* d = eventDelegate())
            d->collectionViewDidRightMouseDown(this, event);
        event->accept();
        return;
    }
    // The base handler emits signals whose slots may delete this view, so it is checked before
    // being touched again.
    QPointer<QVCollectionView> self(this);
    QListView::mousePressEvent(event);
    if (!self)
        return;
    if (event->button() == Qt::LeftButton) {
        if (auto* d = eventDelegate())
            d->collectionViewDidMouseClick(this, event);
    }
}
