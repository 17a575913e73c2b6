#pragma once

#include "ui/common/WeakDelegate.h"

#include <QListView>

class QVCollectionView;
class QMouseEvent;

// Click reports of a collection view. Every method is optional.
class QVCollectionEventDelegate {
public:
    virtual ~QVCollectionEventDelegate() = default;
    virtual void collectionViewDidMouseClick(QVCollectionView* view, QMouseEvent* event)
    {
        Q_UNUSED(view);
        Q_UNUSED(event);
    }
    // Declared for owners; the view does not send it.
    virtual void collectionViewDidMouseDoubleClick(QVCollectionView* view, QMouseEvent* event)
    {
        Q_UNUSED(view);
        Q_UNUSED(event);
    }
    virtual void collectionViewDidRightMouseDown(QVCollectionView* view, QMouseEvent* event)
    {
        Q_UNUSED(view);
        Q_UNUSED(event);
    }
};

// An item grid that reports clicks and right clicks to an event delegate (the panel
// workspace's module palette).
class QVCollectionView : public QListView {
    Q_OBJECT
public:
    explicit QVCollectionView(QWidget* parent = nullptr);
    ~QVCollectionView() override;

    void setEventDelegate(QVCollectionEventDelegate* delegate) { m_eventDelegate.set(delegate); }
    QVCollectionEventDelegate* eventDelegate() const { return m_eventDelegate.get(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    qv::WeakDelegate<QVCollectionEventDelegate> m_eventDelegate;
};
