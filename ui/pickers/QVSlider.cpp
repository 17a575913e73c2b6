/*
 * Maps two values onto pixel positions along the widget's longer side and turns drags and arrow
 * keys back into value changes. Painting, hit testing and delegate calls all take the knob
 * rectangles from the same position methods, so they agree on where a knob is. A press picks the
 * grabbed knob, moves feed pixel differences through valueForDis into moveKnob, and the release
 * ends the gesture. The grabbed knob serves the mouse, while the active knob serves the keys and
 * the focus frame.
 */
#include "ui/pickers/QVSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

QVSlider::QVSlider(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    qv::followTheme(this);
    relayout();
}

QVSlider::QVSlider(double maxValue, double minValue, QWidget* parent)
    : QVSlider(parent)
{
    // The fields are written directly because the setters clamp against the old values: for a
    // range of 200 to 300, setSmallerValue(200) would be cut to the 70 still held by the bigger
    // knob.
    m_maxValue = maxValue;
    m_minValue = minValue;
    m_biggerValue = maxValue;
    m_smallerValue = minValue;
    relayout();
}

QVSlider::~QVSlider() = default;

double QVSlider::keyStep() const
{
    // A step of zero or less counts as unset; a range of 0 to 100 then moves by 1.
    return m_keyStep > 0.0 ? m_keyStep : (m_maxValue - m_minValue) / 100.0;
}

double QVSlider::axisLength() const
{
    return isVertical() ? height() : width();
}

double QVSlider::acrossLength() const
{
    return isVertical() ? width() : height();
}

double QVSlider::axisPosition(const QPointF& point) const
{
    // Widget y grows downwards, so it is flipped: in a slider 200 high, y = 150 is position 50.
    return isVertical() ? height() - point.y() : point.x();
}

double QVSlider::sliderLength() const
{
    // At a width of 200 with a bar of 7, the travel is 200 - 7 - 2 = 191.
    return axisLength() - m_barMin - 2.0 * kGap;
}

QRectF QVSlider::sliderRect() const
{
    // The track runs between the knob centres at their two extremes: at a width of 200 it spans
    // 4.5 to 195.5, so half a knob sticks out at either end.
    const double pos = m_barMin / 2.0 + kGap;
    const double len = sliderLength();
    const double across = (acrossLength() - m_sliderWidth) / 2.0;
    if (isVertical())
        return {across, height() - pos - len, m_sliderWidth, len};
    return {pos, across, len, m_sliderWidth};
}

double QVSlider::distanceForValue(double value) const
{
    // An empty range would divide by zero, so its values all sit at the start. Otherwise, with a
    // travel of 191, the value 30 of 0 to 100 lies at 57.3.
    if (m_maxValue == m_minValue)
        return 0.0;
    return (value - m_minValue) / (m_maxValue - m_minValue) * sliderLength();
}

double QVSlider::valueForDis(double distance) const
{
    const double len = sliderLength();
    if (len == 0.0)
        return 0.0;
    // Converts a difference, not a place, so the minimum is not added: 19.1 pixels of a 191 travel
    // are worth 10 in a range of 0 to 100.
    return (m_maxValue - m_minValue) * distance / len;
}

QRectF QVSlider::knobRectAt(double position) const
{
    // The position is the knob's edge nearest the start of the axis, not its centre.
    const double across = (acrossLength() - m_barMax) / 2.0;
    if (isVertical())
        return {across, height() - position - m_barMin, m_barMax, m_barMin};
    return {position, across, m_barMin, m_barMax};
}

QRectF QVSlider::knobRectForValue(double value) const
{
    return knobRectAt(distanceForValue(value) + kGap);
}

double QVSlider::smallerKnobPos() const
{
    // Changing the range does not clamp the stored values again, so one below the minimum is held
    // at the gap here.
    return std::max(distanceForValue(m_smallerValue) + kGap, kGap);
}

double QVSlider::biggerKnobPos() const
{
    const double position = std::max(distanceForValue(m_biggerValue) + kGap, smallerKnobPos());
    // The track's end is applied last and wins over the smaller knob's position. At a width of 200
    // the limit is 192, just where the maximum value falls.
    return std::min(position, axisLength() - m_barMin - kGap);
}

void QVSlider::setSmallerValue(double value)
{
    // The limit set by the other knob comes last: with the bigger value at 70, asking for 90
    // stores 70. Setting a value here does not call the changed block; only drags and keys do.
    value = std::max(value, m_minValue);
    m_smallerValue = std::min(value, m_biggerValue);
    update();
}

void QVSlider::setBiggerValue(double value)
{
    value = std::min(value, m_maxValue);
    m_biggerValue = std::max(value, m_smallerValue);
    update();
}

void QVSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With the full range chosen the two colours swap roles, so the whole track shows the slider
    // colour; once narrowed, the chosen part takes the active colour and the ends take the slider
    // colour.
    const bool whole = m_biggerValue == m_maxValue && m_smallerValue == m_minValue;
    const QColor base = whole ? sliderColor() : sliderActiveColor();
    const QColor outer = whole ? sliderActiveColor() : sliderColor();
    const double radius = m_sliderWidth / 2.0;
    auto fillRounded = [&](const QRectF& r, const QColor& c) {
        if (r.width() <= 0 || r.height() <= 0)
            return;
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        painter.fillPath(path, c);
    };
    const QRectF track = sliderRect();
    fillRounded(track, base);
    const QRectF smaller = smallerKnobRect();
    const QRectF bigger = biggerKnobRect();
    if (isVertical()) {
        // The ends are painted over the full track. Vertically the smaller value's end is the
        // bottom one, since values grow upwards.
        const double smallerCentre = smaller.center().y();
        fillRounded(QRectF(track.left(), smallerCentre, track.width(), track.bottom() - smallerCentre), outer);
        fillRounded(QRectF(track.left(), track.top(), track.width(), bigger.bottom() - track.top()), outer);
    } else {
        const double smallerCentre = smaller.center().x();
        fillRounded(QRectF(track.left(), track.top(), smallerCentre - track.left(), track.height()), outer);
        fillRounded(QRectF(bigger.left(), track.top(), track.right() - bigger.left(), track.height()), outer);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    auto drawKnob = [&](const QRectF& r, bool active) {
        // Knobs are cut to whole pixels, with antialiasing off, to keep the one-pixel border
        // sharp.
        const QRectF whole(std::trunc(r.x()), std::trunc(r.y()), std::trunc(r.width()), std::trunc(r.height()));
        painter.fillRect(whole, knobBorderColor());
        painter.fillRect(whole.adjusted(1, 1, -1, -1), knobColor());
        if (active && hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1.0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(whole.adjusted(-1.5, -1.5, 1.5, 1.5));
        }
    };
    drawKnob(smaller, m_activeKnob == Knob::Smaller);
    drawKnob(bigger, m_activeKnob == Knob::Bigger);
}

QVSlider::Knob QVSlider::knobAt(const QPointF& point) const
{
    // Two extra pixels on each side make the thin knobs easier to hit.
    const bool inSmaller = smallerKnobRect().adjusted(-2, -2, 2, 2).contains(point);
    const bool inBigger = biggerKnobRect().adjusted(-2, -2, 2, 2).contains(point);
    // With both knobs at the maximum only the smaller can still move, and at the minimum only the
    // bigger.
    if (inSmaller && inBigger)
        return axisPosition(point) >= axisLength() / 2.0 ? Knob::Smaller : Knob::Bigger;
    if (inSmaller)
        return Knob::Smaller;
    if (inBigger)
        return Knob::Bigger;
    return Knob::None;
}

bool QVSlider::moveKnob(Knob knob, double delta)
{
    if (knob == Knob::Smaller) {
        const double before = m_smallerValue;
        setSmallerValue(before + delta);
        // The comparison comes after clamping, so a push against a limit returns false.
        return m_smallerValue != before;
    }
    if (knob == Knob::Bigger) {
        const double before = m_biggerValue;
        setBiggerValue(before + delta);
        return m_biggerValue != before;
    }
    return false;
}

void QVSlider::mousePressEvent(QMouseEvent* event)
{
    m_dragOrigin = event->position();
    m_grabbed = knobAt(m_dragOrigin);
    if (m_grabbed != Knob::None) {
        // The grabbed knob also becomes the one the arrow keys move, and stays so after the
        // release.
        m_activeKnob = m_grabbed;
        update();
    }
    event->accept();
}

void QVSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_grabbed == Knob::None || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF point = event->position();
    const double delta = axisPosition(point) - axisPosition(m_dragOrigin);
    if (moveKnob(m_grabbed, valueForDis(delta))) {
        // The origin advances only when the value changed. Travel against a limit therefore stays
        // in the delta and has to be retraced before the knob leaves the limit.
        m_dragOrigin = point;
        if (m_changedBlock)
            m_changedBlock();
    }
    auto* d = m_delegate.get();
    // The delegate hears of each drag event, even one that changed no value, whereas the block
    // runs only on a change.
    if (!m_gesture) {
        m_gesture = true;
        if (d)
            d->sliderBeginSliding(this, biggerKnobRect(), smallerKnobRect());
    } else if (d) {
        d->sliderIsSliding(this, biggerKnobRect(), smallerKnobRect());
    }
}

void QVSlider::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    m_grabbed = Knob::None;
    // A press released without a drag began no gesture, so no end is reported.
    if (m_gesture) {
        m_gesture = false;
        if (auto* d = m_delegate.get())
            d->sliderSlidingEnded(this, biggerKnobRect(), smallerKnobRect());
    }
}

void QVSlider::keyPressEvent(QKeyEvent* event)
{
    double delta = 0.0;
    switch (event->key()) {
    // Right and Up both raise the value in either orientation. Keys notify through the block only,
    // not the delegate.
    case Qt::Key_Right:
    case Qt::Key_Up:
        delta = keyStep();
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        delta = -keyStep();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (moveKnob(m_activeKnob, delta) && m_changedBlock)
        m_changedBlock();
    event->accept();
}

bool QVSlider::focusNextPrevChild(bool next)
{
    // Returning true keeps the focus here while the active knob switches; Tab from the bigger knob
    // or Backtab from the smaller one leaves the slider.
    if (next && m_activeKnob == Knob::Smaller) {
        m_activeKnob = Knob::Bigger;
        update();
        return true;
    }
    if (!next && m_activeKnob == Knob::Bigger) {
        m_activeKnob = Knob::Smaller;
        update();
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void QVSlider::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Focus enters at the knob that comes first in the direction of travel, so both get a turn;
    // other focus reasons keep the last active knob.
    if (event->reason() == Qt::TabFocusReason)
        m_activeKnob = Knob::Smaller;
    else if (event->reason() == Qt::BacktabFocusReason)
        m_activeKnob = Knob::Bigger;
    update();
}
