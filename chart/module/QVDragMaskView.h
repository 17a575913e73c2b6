#pragma once

// The transparent mask laid over the K-line chart while a range tool is armed: a left drag spans
// a dashed rectangle, and the release reports it to the delegate (in the mask's coordinates).
// Crosshair cursor over the whole mask.

#include "ui/common/WeakDelegate.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QVDragMaskView;

class QVDragMaskViewDelegate {
public:
    virtual ~QVDragMaskViewDelegate() = default;
    virtual void dragMaskViewDidDraggedFinish(QVDragMaskView* mask, const QRect& rect)
    {
        Q_UNUSED(mask);
        Q_UNUSED(rect);
    }
};

class QVDragMaskView : public QWidget {
    Q_OBJECT
public:
    explicit QVDragMaskView(const QRect& frame, QWidget* parent = nullptr);

    void setDelegate(QVDragMaskViewDelegate* delegate) { m_delegate.set(delegate); }
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& color) { m_lineColor = color; update(); }
    const QRect& dragRect() const { return m_dragRect; }
    QPoint beginPoint() const { return m_beginPoint; }
    // Forgets the rectangle.
    void clearn();
    // The rectangle spanned by two points (either order).
    static QRect spannedRect(const QPoint& a, const QPoint& b);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    qv::WeakDelegate<QVDragMaskViewDelegate> m_delegate;
    QColor m_lineColor;
    QRect m_dragRect;
    QPoint m_beginPoint;
    bool m_tracking = false;
};
