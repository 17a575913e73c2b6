#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"

#include <QRect>

class QVTradeMaskView;

// What a mask tells its owner. Owners that do not care keep the default, which does nothing.
class QVTradeMaskDelegate {
public:
    virtual ~QVTradeMaskDelegate() = default;
    virtual void mouseDownClick(QVTradeMaskView* mask) { Q_UNUSED(mask); }
};

// A flat colour laid over trade inputs that must not be used right now (a locked price or
// quantity field, a disabled button, the digit boxes of the trade-password page). It swallows
// every mouse event, so nothing under it is reached, and reports a press to its delegate. The
// owner adds it over the controls to lock and removes it to unlock.
class QVTradeMaskView : public QVBaseView {
    Q_OBJECT
public:
    // "#242e3c" at half opacity.
    static QColor defaultColor();
    // The colour drawn when a mask is made with no colour.
    static inline const QString kFallbackColorName = QStringLiteral("kTheme_f_main");

    explicit QVTradeMaskView(QWidget* parent = nullptr);
    // The given colour (a skin colour by name follows skin switches); an unset colour paints the
    // skin's "kTheme_f_main".
    explicit QVTradeMaskView(const qv::ThemeColor& bgColor, QWidget* parent = nullptr);

    const qv::ThemeColor& bgColor() const { return backgroundThemeColor(); }
    void setBgColor(const qv::ThemeColor& color);

    QVTradeMaskDelegate* maskDelegate() const { return m_delegate.get(); }
    // Held weakly when the delegate is a QObject.
    void setMaskDelegate(QVTradeMaskDelegate* delegate) { m_delegate = delegate; }

    // The area over which the mask tracks the mouse: its bounds, renewed on every resize.
    QRect focusTrackingArea() const { return m_trackingArea; }
    void updateTrackingAreas();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    qv::WeakDelegate<QVTradeMaskDelegate> m_delegate;
    QRect m_trackingArea;
};
