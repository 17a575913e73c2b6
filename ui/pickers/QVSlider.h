#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVThemeColor.h"

#include <QWidget>

#include <functional>

class QVSlider;

// Told about knob drags; each call carries both knobs' rectangles. All optional.
class QVSliderDelegate {
public:
    virtual ~QVSliderDelegate() = default;
    // The first drag event of a gesture that grabbed a knob.
    virtual void sliderBeginSliding(QVSlider* slider, const QRectF& biggerRect, const QRectF& smallerRect)
    {
        Q_UNUSED(slider); Q_UNUSED(biggerRect); Q_UNUSED(smallerRect);
    }
    // Every later drag event of that gesture.
    virtual void sliderIsSliding(QVSlider* slider, const QRectF& biggerRect, const QRectF& smallerRect)
    {
        Q_UNUSED(slider); Q_UNUSED(biggerRect); Q_UNUSED(smallerRect);
    }
    // The mouse went up after such a gesture.
    virtual void sliderSlidingEnded(QVSlider* slider, const QRectF& biggerRect, const QRectF& smallerRect)
    {
        Q_UNUSED(slider); Q_UNUSED(biggerRect); Q_UNUSED(smallerRect);
    }
};

// A range slider: two knobs pick [smallerValue, biggerValue] within [minValue, maxValue], and
// the knobs never cross. Horizontal when wider than high, else vertical (values grow upwards).
// Only a drag that really changes a value calls the changed block; a knob held at a limit lets
// the pointer overshoot, and the overshoot is undone first on the way back. When both knobs sit
// together, a press beyond the middle grabs the smaller one and before it the bigger one, so the
// pair can always be pulled apart. With the focus, the arrows move the active knob by one step
// and Tab passes from the smaller knob to the bigger one.
class QVSlider : public QWidget {
    Q_OBJECT
public:
    // Range 0...100, knobs at 30 and 70.
    explicit QVSlider(QWidget* parent = nullptr);
    // The knobs at the range's ends.
    QVSlider(double maxValue, double minValue, QWidget* parent = nullptr);
    ~QVSlider() override;

    void setDelegate(QVSliderDelegate* delegate) { m_delegate = delegate; }
    QVSliderDelegate* delegate() const { return m_delegate.get(); }
    using ChangedBlock = std::function<void()>;
    void setSliderChangedBlock(ChangedBlock block) { m_changedBlock = std::move(block); }

    // Clamped to the range and to the other knob.
    void setSmallerValue(double value);
    double smallerValue() const { return m_smallerValue; }
    void setBiggerValue(double value);
    double biggerValue() const { return m_biggerValue; }
    // Plain stores: callers set the range at creation.
    void setMinValue(double value) { m_minValue = value; }
    double minValue() const { return m_minValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    double maxValue() const { return m_maxValue; }
    // What one arrow key moves a knob by; 1/100 of the range until set.
    void setKeyStep(double step) { m_keyStep = step; }
    double keyStep() const;

    // Colours; fixed fallbacks (dark grey, white, orange, purple) until set.
    void setKnobColor(const qv::ThemeColor& c) { m_knobColor = c; update(); }
    QColor knobColor() const { return m_knobColor.colorOr(QColor(Qt::darkGray)); }
    void setKnobBorderColor(const qv::ThemeColor& c) { m_knobBorderColor = c; update(); }
    QColor knobBorderColor() const { return m_knobBorderColor.colorOr(QColor(Qt::white)); }
    void setSliderColor(const qv::ThemeColor& c) { m_sliderColor = c; update(); }
    QColor sliderColor() const { return m_sliderColor.colorOr(QColor(255, 165, 0)); }
    void setSliderActiveColor(const qv::ThemeColor& c) { m_sliderActiveColor = c; update(); }
    QColor sliderActiveColor() const { return m_sliderActiveColor.colorOr(QColor(128, 0, 128)); }

    // Knob thickness across the track, knob length along it, track thickness.
    void setBarMax(double v) { m_barMax = v; relayout(); }
    double barMax() const { return m_barMax; }
    void setBarMin(double v) { m_barMin = v; relayout(); }
    double barMin() const { return m_barMin; }
    void setSliderWidth(double v) { m_sliderWidth = v; update(); }
    double sliderWidth() const { return m_sliderWidth; }

    bool isVertical() const { return height() >= width(); }
    // Travel of a knob: length - barMin - 2 x gap.
    double sliderLength() const;
    // The track, in widget coordinates.
    QRectF sliderRect() const;
    double distanceForValue(double value) const;
    double valueForDis(double distance) const;
    // A knob's rectangle for a value, in widget coordinates.
    QRectF knobRectForValue(double value) const;
    // The knobs' rectangles: at their values' places, the smaller one never past the bigger one
    // and the bigger one never past the track's end.
    QRectF biggerKnobRect() const { return knobRectAt(biggerKnobPos()); }
    QRectF smallerKnobRect() const { return knobRectAt(smallerKnobPos()); }

    enum class Knob { None, Smaller, Bigger };
    // The knob the current press grabbed.
    Knob grabbedKnob() const { return m_grabbed; }
    // The knob the arrow keys move.
    Knob activeKnob() const { return m_activeKnob; }
    // Which knob a press at a point grabs.
    Knob knobAt(const QPointF& point) const;

    QSize sizeHint() const override { return {200, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    static constexpr double kGap = 1.0; // free margin at each end of the track
    double axisLength() const;
    double acrossLength() const;
    // Position along the axis (from the left, or from the bottom when vertical) of a point.
    double axisPosition(const QPointF& point) const;
    QRectF knobRectAt(double position) const;
    double smallerKnobPos() const;
    double biggerKnobPos() const;
    void relayout() { update(); }
    // Moves a knob by a value delta; true when its value changed.
    bool moveKnob(Knob knob, double delta);

    qv::WeakDelegate<QVSliderDelegate> m_delegate;
    ChangedBlock m_changedBlock;
    double m_maxValue = 100.0;
    double m_minValue = 0.0;
    double m_biggerValue = 70.0;
    double m_smallerValue = 30.0;
    double m_keyStep = 0.0;
    double m_barMax = 15.0;
    double m_barMin = 7.0;
    double m_sliderWidth = 2.0;
    qv::ThemeColor m_knobColor, m_knobBorderColor, m_sliderColor, m_sliderActiveColor;
    QPointF m_dragOrigin;
    Knob m_grabbed = Knob::None;
    Knob m_activeKnob = Knob::Smaller;
    bool m_gesture = false;
};
