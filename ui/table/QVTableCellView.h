#pragma once

#include "ui/controls/RestartableTimer.h"
#include "ui/controls/QVThemeColor.h"

#include <QColor>
#include <QRectF>

#include <functional>
#include <memory>

class QPainter;

// The background of one table cell that flashes when its value changes: a horizontal gradient
// from gradientBeginColor (until 20 %) to the flash colour, back to defBgColor one second after
// the last change. The table owns one per cell that has flashed and paints it under the text;
// `changed` asks the owning table to repaint just that cell.
class QVTableCellView {
public:
    QVTableCellView();
    ~QVTableCellView();

    void setDefBgColor(const qv::ThemeColor& color) { m_defBgColor = color; }
    const qv::ThemeColor& defBgColor() const { return m_defBgColor; }
    void setGradientBeginColor(const QColor& color) { m_gradientBeginColor = color; }
    QColor gradientBeginColor() const { return m_gradientBeginColor; }

    // Starts a flash towards `color` (no colours when gradientBeginColor is unset).
    void setBackGroundColor(const QColor& color);
    // Ends the flash one second from now, or moves a pending end to one second from now.
    void changeBgLater();

    bool isFlashing() const { return m_hasGradient; }
    // The resting colour once the flash has ended (invalid until one has ended with defBgColor).
    QColor restingColor() const { return m_resting.color(); }

    void paint(QPainter& painter, const QRectF& rect) const;

    void setChangedCallback(std::function<void()> changed) { m_changed = std::move(changed); }
    // Tests and owners may replace the one-second timer.
    void setReturnTimer(std::unique_ptr<qv::RestartableTimer> timer);

    static constexpr int kReturnDelayMs = 1000;

private:
    void returnToDefault();
    void notify() const
    {
        if (m_changed)
            m_changed();
    }

    qv::ThemeColor m_defBgColor;
    QColor m_gradientBeginColor;
    QColor m_flashColor;
    bool m_hasGradient = false;
    qv::ThemeColor m_resting;
    std::unique_ptr<qv::RestartableTimer> m_timer;
    std::function<void()> m_changed;
};
