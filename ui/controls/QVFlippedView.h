#pragma once

#include "ui/controls/QVThemeColor.h"

#include "ui/common/WeakDelegate.h"

#include <QPointer>
#include <QWidget>

class QMouseEvent;
class QVFlippedView;

// Told about clicks on a QVFlippedView. Both optional.
class FlippedViewDelegate {
public:
    virtual ~FlippedViewDelegate() = default;
    // After the view's own mouse-down handling.
    virtual void drawViewClickMouseDown(QVFlippedView* view, QMouseEvent* event) { Q_UNUSED(view); Q_UNUSED(event); }
    // On every right mouse-up, after the view's window was activated and raised.
    virtual void flippedViewClickRightMouseUp(QVFlippedView* view, QMouseEvent* event)
    {
        Q_UNUSED(view);
        Q_UNUSED(event);
    }
};

// A canvas with its origin at the top left (as every Qt widget) that fills itself with bgColor
// and reports left and right clicks to its delegate; the trade workspace's card canvas uses it.
class QVFlippedView : public QWidget {
    Q_OBJECT
public:
    explicit QVFlippedView(QWidget* parent = nullptr);

    bool isFlipped() const { return true; }
    void setBgColor(const qv::ThemeColor& color);
    QColor bgColor() const { return m_bgColor.color(); }
    // Held weakly (see qv::WeakDelegate).
    void setDelegate(FlippedViewDelegate* delegate) { m_delegate = delegate; }
    FlippedViewDelegate* delegate() const { return m_delegate.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    qv::ThemeColor m_bgColor;
    qv::WeakDelegate<FlippedViewDelegate> m_delegate;
};
