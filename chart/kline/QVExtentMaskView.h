#pragma once

// The range mask of the K-line chart's range statistics: over the price area, a highlighted band
// over the selected bars with a dashed outline, a handle at each end, a close button and dragging
// of the whole band. The chart hears of a drag once, when the button is released, through
// dragBlock with the new band; the close button calls closeBlock. Presses outside the band go on
// to the chart below; so do pointer moves (the crosshair keeps following).
//
// Band, handles and close button are in the mask's own coordinates with y growing upwards.

#include "chart/model/KLineChartInteraction.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QVExtentMaskView : public QWidget {
    Q_OBJECT
public:
    explicit QVExtentMaskView(QWidget* parent = nullptr);

    // Sets the band and places the handles and the close button around it.
    void setMarginFrame(const QRectF& band);
    const QRectF& drawRect() const { return m_band; }
    const qv::KLineExtentHandles& handles() const { return m_handles; }
    // A y-up rectangle of the mask in widget coordinates (y down), and back.
    QRectF toWidget(const QRectF& r) const;
    QPointF toMask(const QPointF& widgetPoint) const;

    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor& c)
    {
        m_bgColor = c;
        m_bgFromSkin = false;
        update();
    }
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& c)
    {
        m_lineColor = c;
        m_lineFromSkin = false;
        update();
    }

    std::function<void(const QRectF&)> dragBlock;
    std::function<void()> closeBlock;

    // The cursor over a point of the mask (widget coordinates).
    Qt::CursorShape cursorAt(const QPointF& widgetPoint) const;
    // A handle or the band is being dragged: the band is the drag's until the button is released.
    bool isDragging() const { return m_drag != None; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum Drag { None, Left, Right, Move };
    Drag m_drag = None;
    QRectF m_band;
    qv::KLineExtentHandles m_handles;
    QPointF m_beginPoint;
    double m_pressX = 0;
    QColor m_bgColor;
    QColor m_lineColor;
    bool m_bgFromSkin = true;
    bool m_lineFromSkin = true;

    void takeSkinColours();
};
