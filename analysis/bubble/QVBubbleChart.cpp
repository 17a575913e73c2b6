/*
 * Draws a bubble chart of securities on two value axes, with a slider beside each axis that
 * narrows its range, plus hover, selection and a dashed cross. Data runs from reloadData through
 * the full ranges and the sliders to reLayoutAndDrawChart, which throttles reloadLayoutDatas; that
 * sets the frames and places the bubbles. Painting keeps the chart in a cached picture that is
 * redrawn after setNeedsDisplay or a size change, while the hover circle and the cross are painted
 * over it. Frames, bubble centres and pointer positions use chart coordinates with y growing
 * upwards, and toWidget and toChart convert at the edges. Pointer events meet in pointerMoved and
 * pointerPressed, which share the hover and selection indexes that a new layout clears.
 */
#include "analysis/bubble/QVBubbleChart.h"

#include "chart/kline/QVKLineTipsView.h"
#include "models/chart/KLineCommon.h"
#include "core/common/TextNumber.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/strategy/QVBubbleColors.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace qv::bubble;

namespace {

// Both the measuring in textSize and the drawing in drawChart use this font; if one of them
// changed alone, tags and tips would no longer fit their text.
QFont bubbleChartFont()
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, 11);
    return f;
}

QColor bubbleSkinColor(const QString& name) { return QVSkinThemeManager::shareSkinManager().colorForName(name); }

} // namespace

QVBubbleChart::QVBubbleChart(QWidget* parent) : QVBaseView(parent)
{
    setMouseTracking(true);
    readColors();
    // A skin change has to mark the picture dirty as well as read the colours, since the cached
    // picture still holds the old ones.
    qv::followTheme(this, [this] {
        readColors();
        setNeedsDisplay();
    });
    // The range and frame given here are placeholders: resetSliders sets the real range from the
    // data and reloadLayoutDatas the real position.
    const auto makeSlider = [this](const QRect& frame) {
        auto* slider = new QVSlider(100, 0, this);
        slider->setGeometry(frame);
        slider->setKnobColor(qv::ThemeColor::named(QStringLiteral("kTheme_rul_slider_bg")));
        slider->setKnobBorderColor(qv::ThemeColor::named(QStringLiteral("kTheme_rul_slider_fra")));
        slider->setSliderColor(qv::ThemeColor::named(QStringLiteral("kTheme_rul_bg")));
        slider->setSliderActiveColor(qv::ThemeColor::named(QStringLiteral("kTheme_rul_inter_bg")));
        slider->setDelegate(this);
        // The block holds a QPointer, so a call that comes once the chart is gone does nothing.
        QPointer<QVBubbleChart> self(this);
        slider->setSliderChangedBlock([self, slider] {
            if (self)
                self->sliderZoom(slider);
        });
        return slider;
    };
    m_horSlider = makeSlider(QRect(0, 0, 200, 20));
    m_verSlider = makeSlider(QRect(0, 0, 20, 200));
    m_hSmaller = tipsLabel(Qt::AlignCenter);
    m_hBigger = tipsLabel(Qt::AlignCenter);
    // tipsLabel returns a tip that is already shown, so these two are hidden until a slide begins.
    // The vertical pair is made at the first slide of the vertical slider.
    m_hSmaller->hide();
    m_hBigger->hide();
}

QVBubbleChart::~QVBubbleChart() = default;

// Reads the skin's colours again and drops what was derived from the old ones: the resolved
// last-price colour, the colours by name and the sprites. It must not run between stampFor and the
// drawing of the stamps, because the stamps point into m_sprites.
void QVBubbleChart::readColors()
{
    m_textColor = bubbleSkinColor(QStringLiteral("kTheme_t_ksidebar_value"));
    m_lineColor = bubbleSkinColor(QStringLiteral("kTheme_l_kgrid_split"));
    m_borderColor = bubbleSkinColor(QStringLiteral("kTheme_f_Bubble"));
    m_selBorderColor = bubbleSkinColor(QStringLiteral("kTheme_Bubble_Sel_f"));
    m_hoverBorderColor = bubbleSkinColor(QStringLiteral("kTheme_Bubble_over_f"));
    m_hoverColor = bubbleSkinColor(QStringLiteral("kTheme_Bubble_over_Bg"));
    // Read before the tip's text colour, which is chosen to be readable on this background.
    m_tipsBgColor = bubbleSkinColor(QStringLiteral("kTheme_kline_cross_bg"));
    // The skin's date grey where it reads on the tip (the dark skin), else white (the white
    // skin's grey on its slate tip reads about 1.1:1).
    m_tipsTxtColor = qv::readableTextColor(m_tipsBgColor, bubbleSkinColor(QStringLiteral("kTheme_t_kline_date")),
                                           QColor(Qt::white));
    m_crossColor = bubbleSkinColor(QStringLiteral("kTheme_l_cross"));
    m_relationPriceColor.reset();
    m_colorCache.clear();
    m_sprites.clear();
    // Tips made before a skin switch take the new skin's colours.
    for (QVKLineTimeTipsLabel* tip : {m_hSmaller.data(), m_hBigger.data(), m_vSmaller.data(), m_vBigger.data(),
                                      m_crossLeft.data(), m_crossBottom.data()})
        if (tip)
            paintTip(tip);
}

void QVBubbleChart::paintTip(QVKLineTimeTipsLabel* tip) const
{
    tip->setBackgroundColor(m_tipsBgColor);
    tip->lblText()->setBackgroundColor(m_tipsBgColor);
    tip->lblText()->setTextColor(m_tipsTxtColor);
}

// Looks a colour up by name, then by the fallback name, and keeps the result under the first name.
// With neither found the colour is invalid, and that is kept too, so callers test isValid. A name
// asked for again with another fallback returns the first result until the cache is cleared.
QColor QVBubbleChart::colorNamed(const QString& name, const QString& fallbackName) const
{
    if (const auto it = m_colorCache.constFind(name); it != m_colorCache.constEnd())
        return it.value();
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    QColor c;
    if (!skin.colorStringForName(name).isNull())
        c = skin.colorForName(name);
    else if (!fallbackName.isEmpty())
        c = skin.colorForName(fallbackName);
    m_colorCache.insert(name, c);
    return c;
}

DelayTimeModel& QVBubbleChart::delayModel()
{
    if (!m_delayModel) {
        m_delayModel = new DelayTimeModel(this);
        if (m_clock)
            m_delayModel->setClock(m_clock);
        // A date in the distant past makes the first call of reLayoutAndDrawChart find its
        // interval long over, so the first layout runs at once instead of waiting.
        m_delayModel->setDate(DelayTimeModel::distantPast());
    }
    return *m_delayModel;
}

// Works before or after the delay model exists: the clock is kept for delayModel to install, and
// handed on at once if the model has been made.
void QVBubbleChart::setClock(DelayTimeModel::Clock clock)
{
    m_clock = std::move(clock);
    if (m_delayModel)
        m_delayModel->setClock(m_clock);
}

QVKLineTimeTipsLabel* QVBubbleChart::tipsLabel(Qt::Alignment alignment)
{
    auto* tip = new QVKLineTimeTipsLabel(this);
    paintTip(tip);
    QVLabel* text = tip->lblText();
    text->setFont(bubbleChartFont());
    text->setAlignment(alignment | Qt::AlignVCenter);
    tip->show();
    return tip;
}

// For changes to what the cached picture shows, such as colours, layout, hover or selection. Where
// only the cross changes, plain update() is enough, because paintContent draws it over the
// picture.
void QVBubbleChart::setNeedsDisplay()
{
    m_pictureDirty = true;
    update();
}

// ---------------------------------------------------------------- data

void QVBubbleChart::reloadData()
{
    // m_full keeps the whole range of the data while m_ranges is the part now shown. Both start
    // equal; the sliders later rewrite the horizontal and vertical limits of m_ranges and leave
    // its size limits alone.
    m_extremes = changeWarrantMaxMinValue(m_stocks, m_ids);
    m_figuresDirty = true;
    m_ranges.minVer = m_extremes.minVer;
    m_ranges.maxVer = m_extremes.maxVer;
    m_ranges.minHor = m_extremes.minHor;
    m_ranges.maxHor = m_extremes.maxHor;
    m_ranges.minSize = m_extremes.minSize;
    m_ranges.maxSize = m_extremes.maxSize;
    m_full = m_ranges;
    // Needs m_full to be set already, since the sliders take their limits from it.
    resetSliders();
    reLayoutAndDrawChart();
}

// Gives both sliders the full range with the knobs at its ends. On a date axis the slider counts
// days from the first date, so it starts at 0; on a number axis it carries the values themselves.
void QVBubbleChart::resetSliders()
{
    const auto reset = [](QVSlider* slider, const QVariant& min, const QVariant& max) {
        double hi = 0, lo = 0;
        if (isDate(max)) {
            hi = double(calcDaysFromBegin(min.toDateTime(), max.toDateTime()));
        } else {
            hi = double(floatOf(max));
            lo = double(floatOf(min));
        }
        slider->setMaxValue(hi);
        slider->setMinValue(lo);
        slider->setBiggerValue(hi);
        slider->setSmallerValue(lo);
        slider->setBiggerValue(hi);
        slider->update();
    };
    reset(m_horSlider, m_full.minHor, m_full.maxHor);
    reset(m_verSlider, m_full.minVer, m_full.maxVer);
}

// Turns the knob positions into the shown range of one axis. A date is counted from the start of
// the full range, never from the shown one, which would shift further with each slide: a knob at
// 1.5 gives the first date plus 129600 seconds. Numbers are stored as text.
void QVBubbleChart::sliderZoom(QVSlider* slider)
{
    const bool hor = slider == m_horSlider;
    QVariant& min = hor ? m_ranges.minHor : m_ranges.minVer;
    QVariant& max = hor ? m_ranges.maxHor : m_ranges.maxVer;
    const QVariant& fullMin = hor ? m_full.minHor : m_full.minVer;
    if (isDate(max)) {
        const QDateTime start = fullMin.toDateTime();
        min = start.addSecs(qint64(std::llround(slider->smallerValue() * 86400.0)));
        max = start.addSecs(qint64(std::llround(slider->biggerValue() * 86400.0)));
    } else {
        min = qv::numberText(slider->smallerValue());
        max = qv::numberText(slider->biggerValue());
    }
    reLayoutAndDrawChart();
}

// Lays out at once if kThrottleSeconds have passed since the last layout, else books one for the
// rest of the interval. With 0.1 seconds gone, it comes kThrottleSeconds less 0.1 later.
void QVBubbleChart::reLayoutAndDrawChart()
{
    DelayTimeModel& d = delayModel();
    const double elapsed = double(d.date().msecsTo(d.now())) / 1000.0;
    if (elapsed >= kThrottleSeconds) {
        reloadLayoutDatas();
        setNeedsDisplay();
        d.setDate(d.now());
        return;
    }
    QPointer<QVBubbleChart> self(this);
    // The block reads the members when it fires, so one delayed run covers the calls made
    // meanwhile with their latest ranges and size. It also sets the date, from which the next
    // interval counts.
    d.setBackBlock([self](const std::shared_ptr<void>&) {
        if (!self)
            return;
        self->delayModel().setDate(self->delayModel().now());
        self->reloadLayoutDatas();
        self->setNeedsDisplay();
    });
    // A run already booked is left as it is; starting it again on each slider step could put the
    // layout off for as long as the knob moves.
    if (!d.isDelaying())
        d.beginDelayAction(kThrottleSeconds - elapsed);
}

void QVBubbleChart::reloadLayoutDatas()
{
    ++m_relayouts;
    // The indexes are cleared with each layout, so a zoom or a resize also drops the selection.
    // m_hoverLayer may stay set, which is why paintContent tests m_hoverIdx too.
    m_hoverIdx = kNotFound;
    m_mouseSelIdx = kNotFound;
    m_leftMargin = m_rightMargin = 60;
    const double w = width() - m_leftMargin - m_rightMargin;
    // From the bottom up: 44 points for the horizontal slider, 18 for the axis tags, then the plot
    // area, with 24 left free above it. At a height of 400 the plot area is 314 high and runs from
    // 62 to 376.
    m_bottomFrame = QRectF(60, 0, w, 44);
    m_middleGapFrame = QRectF(60, 44, w, 18);
    m_priceFrame = QRectF(60, 62, w, std::trunc(height() - 86.0));
    m_horSlider->setGeometry(toWidget(QRectF(m_leftMargin, 12, w, 20)).toRect());
    // Centred in the right margin: 30 points past the plot area, less half of the slider's width
    // of 20.
    m_verSlider->setGeometry(toWidget(QRectF(m_priceFrame.right() + m_rightMargin * 0.5 - 10, m_priceFrame.y(), 20,
                                             m_priceFrame.height()))
                                 .toRect());
    m_colorCache.clear();
    // The figures are prepared again only after reloadData. A slide or a resize goes straight to
    // placeBubbles, which places the existing figures in the new ranges and frame.
    if (m_figuresDirty) {
        const BubbleColorScale scale(m_ids.color, m_extremes.maxColor, m_extremes.minColor);
        m_figures = prepareBubbleFigures(m_stocks, m_ids, m_ranges,
                                         [&scale](const QString& v, const QVBubbleModel& s) { return scale.pairFor(v, s); });
        m_figuresDirty = false;
    }
    m_points = placeBubbles(m_figures, m_ranges, m_priceFrame);
}

ColorPair QVBubbleChart::colorsFor(const QString& value, const QVBubbleModel& stock) const
{
    return bubbleColorPair(m_ids.color, value, stock, m_extremes.maxColor, m_extremes.minColor);
}

qint64 QVBubbleChart::stockIndexAtPoint(const QPointF& chartPoint, QPointF* centre) const
{
    return qv::bubble::stockIndexAtPoint(m_points, chartPoint, centre);
}

void QVBubbleChart::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    // The new layout may be held back by the throttle. A paint that comes first finds no picture
    // of the right size and draws one at the new size with the frames of the old layout.
    if (size() != m_currentSize) {
        m_currentSize = size();
        m_picture = QImage();
        reLayoutAndDrawChart();
    }
}

// ---------------------------------------------------------------- sliders

void QVBubbleChart::sliderBeginSliding(QVSlider* slider, const QRectF& biggerRect, const QRectF& smallerRect)
{
    // The tips must exist before updateSlider runs, as it returns early without them.
    if (slider == m_verSlider && !m_vBigger) {
        m_vBigger = tipsLabel(Qt::AlignCenter);
        m_vSmaller = tipsLabel(Qt::AlignCenter);
    }
    updateSlider(slider, biggerRect, smallerRect);
    for (QVKLineTimeTipsLabel* l : slider == m_horSlider ? std::array{m_hBigger.data(), m_hSmaller.data()}
                                                           : std::array{m_vBigger.data(), m_vSmaller.data()})
        if (l) {
            l->show();
            l->raise();
        }
}

void QVBubbleChart::sliderIsSliding(QVSlider* slider, const QRectF& biggerRect, const QRectF& smallerRect)
{
    updateSlider(slider, biggerRect, smallerRect);
}

void QVBubbleChart::sliderSlidingEnded(QVSlider* slider, const QRectF& biggerRect, const QRectF& smallerRect)
{
    (void)biggerRect, (void)smallerRect;
    // The tips are hidden and kept, so the next slide of the same slider shows them again.
    for (QVKLineTimeTipsLabel* l : slider == m_horSlider ? std::array{m_hBigger.data(), m_hSmaller.data()}
                                                           : std::array{m_vBigger.data(), m_vSmaller.data()})
        if (l)
            l->hide();
}

// Places and fills the two value tips of one slider. The knob rectangles arrive in the slider's
// coordinates and are moved into the chart widget's, where y grows downwards, because the tips are
// child widgets of the chart.
void QVBubbleChart::updateSlider(QVSlider* slider, const QRectF& biggerRect, const QRectF& smallerRect)
{
    const bool hor = slider == m_horSlider;
    const QRectF bigger = biggerRect.translated(slider->pos());
    const QRectF smaller = smallerRect.translated(slider->pos());
    const QVariant& fullMin = hor ? m_full.minHor : m_full.minVer;
    const QVariant& max = hor ? m_ranges.maxHor : m_ranges.maxVer;
    const QString& id = hor ? m_ids.hor : m_ids.ver;
    // A date axis turns the knob's days back into a date from the start of the full range, the
    // same origin that sliderZoom uses.
    const auto textOf = [&](double value) {
        if (isDate(max))
            return shortDate(dateStrFrom(fullMin.toDateTime(), value));
        return floatValueWithUnit(qv::numberText(value), id);
    };
    QVKLineTimeTipsLabel* big = hor ? m_hBigger : m_vBigger;
    QVKLineTimeTipsLabel* small = hor ? m_hSmaller : m_vSmaller;
    if (!big || !small)
        return;
    // 50 by 12 above a horizontal knob, the right margin's width by 12 above a vertical one;
    // taller and wider where the 11-point text needs it, so a value is never cut (grown upwards,
    // and sideways about the same centre).
    const auto place = [&](QVKLineTimeTipsLabel* label, const QRectF& knob, double value) {
        const QString text = textOf(value);
        const QSizeF need = textSize(text);
        const double h = std::max(12.0, std::ceil(need.height()));
        QRectF frame;
        if (hor) {
            const double w = std::max(50.0, std::ceil(need.width()) + 4);
            // The tip's centre stays 2 points left of the knob's left edge whatever its width. For
            // a knob at 200, a tip 50 wide starts at 173 and one 74 wide at 161, both centred on
            // 198.
            frame = QRectF(knob.left() - 27 + 25 - w / 2, slider->y() - h, w, h);
        } else {
            const double w = std::max(m_rightMargin, std::ceil(need.width()) + 4);
            // Starts at the plot area's right edge, but moves left when it would pass the view's
            // edge. In a view 500 wide the plot area ends at 440: a tip 60 wide starts there, one
            // 80 wide at 420.
            frame = QRectF(std::min(m_priceFrame.right(), width() - w), knob.top() - 2 - h, w, h);
        }
        label->setGeometry(frame.toRect());
        label->lblText()->setText(text);
    };
    place(big, bigger, slider->biggerValue());
    place(small, smaller, slider->smallerValue());
}

// ---------------------------------------------------------------- pointer

void QVBubbleChart::enterEvent(QEnterEvent* event)
{
    QVBaseView::enterEvent(event);
    // Sets the flags to the state of a pointer not yet in the plot area, so that the move below
    // prepares the cross if it lands inside and removes nothing if it does not.
    m_isMouseEnter = false;
    m_isMouseExit = true;
    pointerMoved(toChart(event->position()));
}

void QVBubbleChart::leaveEvent(QEvent* event)
{
    QVBaseView::leaveEvent(event);
    // A point far outside the plot area sends the leave through the same path as a move, which
    // ends the hover and takes the cross away.
    pointerMoved(QPointF(-1000, -1000));
}

void QVBubbleChart::mouseMoveEvent(QMouseEvent* event)
{
    QVBaseView::mouseMoveEvent(event);
    pointerMoved(toChart(event->position()));
}

void QVBubbleChart::mousePressEvent(QMouseEvent* event)
{
    QVBaseView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        pointerPressed(toChart(event->position()), 1);
}

void QVBubbleChart::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a normal press before the double click, so the first click has already gone through
    // pointerPressed with a count of 1 and selected what lies under the pointer.
    if (event->button() == Qt::LeftButton)
        pointerPressed(toChart(event->position()), 2);
}

void QVBubbleChart::pointerMoved(const QPointF& chartPoint)
{
    m_pressPoint = chartPoint;
    mouseMoveHandle();
}

// Follows the pointer into and out of the plot area. The two flags make the entry and exit steps
// run once per crossing rather than on each move.
void QVBubbleChart::mouseMoveHandle()
{
    const bool inside = m_priceFrame.contains(m_pressPoint);
    if (inside && !m_isMouseEnter) {
        m_isMouseEnter = true;
        m_isMouseExit = false;
        initLongPressTips();
    }
    // Runs before the exit step on purpose: the first move outside still updates the hover index,
    // so the delegate hears that the bubble was left before the cross is removed.
    if (m_isMouseEnter)
        updateLongPressTips();
    if (!inside && !m_isMouseExit) {
        m_isMouseEnter = false;
        m_isMouseExit = true;
        removeHoverState();
    }
}

// Prepares the cross and its two value tips, making only what is missing. This happens even with
// the lines switched off; the tips then keep their empty geometry and nothing of them is seen.
void QVBubbleChart::initLongPressTips()
{
    if (!m_crossLines)
        m_crossLines = CrossLines{};
    if (!m_crossLeft) {
        m_crossLeft = tipsLabel(Qt::AlignRight);
        m_crossLeft->setRightGap(2);
        m_crossLeft->setGeometry(0, 0, 0, 0);
    }
    if (!m_crossBottom) {
        m_crossBottom = tipsLabel(Qt::AlignCenter);
        m_crossBottom->setGeometry(0, 0, 0, 0);
    }
    // Null lines mean that the cross has no position yet, and paintContent skips it until
    // updateCrossLineLongPressTips sets one.
    m_crossLines->vertical = QLineF();
    m_crossLines->horizontal = QLineF();
}

// Takes away the cross and its tips. deleteLater leaves the labels alive until control returns to
// the event loop, while the pointers are cleared at once so that the next entry makes new ones.
// The picture holds none of this, so update() is enough.
void QVBubbleChart::removeHoverState()
{
    m_crossLines.reset();
    if (m_crossLeft)
        m_crossLeft->deleteLater();
    if (m_crossBottom)
        m_crossBottom->deleteLater();
    m_crossLeft = nullptr;
    m_crossBottom = nullptr;
    update();
}

// Finds the bubble under the pointer and moves the cross on each call, but tells the delegate and
// redraws the picture only when the index changes.
void QVBubbleChart::updateLongPressTips()
{
    QPointF centre;
    const qint64 index = stockIndexAtPoint(m_pressPoint, &centre);
    const qint64 old = m_hoverIdx;
    m_hoverIdx = index;
    if (m_showLines)
        updateCrossLineLongPressTips(index, centre);
    if (index != old) {
        if (QVBubbleChartDelegate* d = m_delegate.get())
            d->bubbleChartHoverAtIndex(this, index);
        // A new hover layer starts as an empty bubble. The redraw asked for below lets drawBubbles
        // copy the hovered bubble into it, and paintContent draws the layer once its diameter is
        // above 0.
        if (index == kNotFound)
            m_hoverLayer.reset();
        else if (!m_hoverLayer)
            m_hoverLayer = PlacedBubble{};
        setNeedsDisplay();
    }
}

void QVBubbleChart::updateCrossLineLongPressTips(qint64 index, const QPointF& centre)
{
    if (!m_crossLines)
        return;
    // Over a bubble the cross snaps to its centre, so the tips show the bubble's own place on the
    // axes; elsewhere it follows the pointer.
    const QPointF p = index != kNotFound ? centre : m_pressPoint;
    const QRectF& f = m_priceFrame;
    m_crossLines->vertical = QLineF(p.x(), f.bottom(), p.x(), f.top()); // chart coordinates: y up
    m_crossLines->vertical = QLineF(p.x(), f.y(), p.x(), f.y() + f.height());
    m_crossLines->horizontal = QLineF(f.x(), p.y(), f.x() + f.width(), p.y());
    // The tips are the left margin's width, wider where their text needs it so a value is never
    // cut (a full date under the plot area is wider than the margin): the left one still ends at
    // the plot area (starting no further left than the view), the lower one stays centred.
    const auto tipWidth = [&](const QString& text, double gap) {
        return std::max(m_leftMargin, std::ceil(textSize(text).width()) + gap);
    };
    if (m_crossLeft) {
        const QString text =
            axisValueText(m_ranges.minVer, m_ranges.maxVer, p.y() - f.y(), f.height(), m_ids.ver, true);
        const double w = tipWidth(text, 4);
        // With the plot area at 60 and text 70 wide, the tip is 74 wide and would start at -14; it
        // starts at 0 instead and reaches 14 points into the plot area.
        m_crossLeft->setGeometry(toWidget(QRectF(std::max(0.0, f.x() - w), p.y() - 9, w, 18)).toRect());
        m_crossLeft->lblText()->setText(text);
    }
    if (m_crossBottom) {
        const QString text =
            axisValueText(m_ranges.minHor, m_ranges.maxHor, p.x() - f.x(), f.width(), m_ids.hor, false);
        const double w = tipWidth(text, 6);
        m_crossBottom->setGeometry(toWidget(QRectF(p.x() - w * 0.5, f.y() - 18, w, 18)).toRect());
        m_crossBottom->lblText()->setText(text);
    }
    update();
}

// Switches the cross on or off. Switching it on uses the last pointer position, so the cross
// appears without waiting for a mouse move.
void QVBubbleChart::showTipsLine(bool show)
{
    m_showLines = show;
    if (show) {
        initLongPressTips();
        // The flags are brought in line with that position; otherwise the next move could count as
        // a new entry and blank the lines just set.
        m_isMouseEnter = m_priceFrame.contains(m_pressPoint);
        m_isMouseExit = !m_isMouseEnter;
        updateCrossLineLongPressTips(stockIndexAtPoint(m_pressPoint), [&] {
            QPointF c;
            stockIndexAtPoint(m_pressPoint, &c);
            return c;
        }());
    } else {
        removeHoverState();
    }
}

// A double click on a bubble goes to the delegate if it handles them; any other double click
// toggles the cross. A single click selects, and one on an empty spot clears the selection, which
// the delegate hears as kNotFound.
void QVBubbleChart::pointerPressed(const QPointF& chartPoint, int clickCount)
{
    m_pressPoint = chartPoint;
    const qint64 hit = stockIndexAtPoint(m_pressPoint);
    if (clickCount >= 2) {
        QVBubbleChartDelegate* d = m_delegate.get();
        if (hit != kNotFound && d && d->handlesBubbleDoubleClick()) {
            // Passes the selected index, which the first press of the double click has set.
            d->bubbleChartDoubleAtIndex(this, m_mouseSelIdx);
            return;
        }
        showTipsLine(!m_showLines);
        return;
    }
    if (hit == m_mouseSelIdx)
        return;
    m_mouseSelIdx = hit;
    // The selected bubble's border is part of the cached picture, so a new selection needs a
    // redraw.
    setNeedsDisplay();
    if (QVBubbleChartDelegate* d = m_delegate.get())
        d->bubbleChartClickAtIndex(this, hit);
}

// ---------------------------------------------------------------- drawing

void QVBubbleChart::paintContent(QPainter& painter)
{
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * ratio).toSize();
    // The picture is kept in device pixels: a view of 400 by 300 at a ratio of 2 needs 800 by 600.
    // A move to a screen with another ratio changes that size and so forces a redraw.
    if (m_pictureDirty || m_picture.size() != device) {
        if (m_picture.size() != device)
            m_picture = QImage(device, QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        drawChart(m_picture);
        m_pictureDirty = false;
    }
    painter.drawImage(QPointF(0, 0), m_picture);
    if (m_hoverLayer && m_hoverIdx != kNotFound && m_hoverLayer->diameter > 0) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const double d = m_hoverLayer->diameter;
        const QPointF c = toWidget(m_hoverLayer->centre);
        painter.setBrush(m_hoverColor);
        painter.setPen(QPen(m_hoverBorderColor, 1));
        painter.drawEllipse(QRectF(c.x() - d / 2, c.y() - d / 2, d, d));
        painter.restore();
    }
    if (m_crossLines && !m_crossLines->vertical.isNull()) {
        painter.save();
        QPen pen(m_crossColor, 1);
        pen.setDashPattern({6, 6});
        painter.setPen(pen);
        painter.drawLine(QLineF(toWidget(m_crossLines->vertical.p1()), toWidget(m_crossLines->vertical.p2())));
        painter.drawLine(QLineF(toWidget(m_crossLines->horizontal.p1()), toWidget(m_crossLines->horizontal.p2())));
        painter.restore();
    }
}

// The order is the stacking order: bubbles cover the grid and the tags, while the axis names and
// the last price stay readable on top of the bubbles.
void QVBubbleChart::drawChart(QImage& picture)
{
    ++m_pictures;
    QPainter p(&picture);
    p.setFont(bubbleChartFont());
    drawCoordinate(p);
    drawTags(p);
    drawBubbles(p, picture);
    drawCoordsNames(p);
    drawLastPriceLine(p, true);
    drawLastPriceLine(p, false);
}

void QVBubbleChart::drawCoordinate(QPainter& p) const
{
    p.save();
    // Straight lines on whole pixels: drawn without blending, so they keep the skin's colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(m_lineColor, 1));
    p.setBrush(Qt::NoBrush);
    const QRectF f = m_priceFrame;
    QPainterPath path;
    path.addRect(toWidget(f));
    // Nine lines make ten rows and the four below make five columns, matching the 11 and 6 tags
    // that drawTags puts on the axes. A change here has to be made there too.
    for (int k = 1; k <= 9; ++k) {
        const double y = f.y() + k * f.height() / 10;
        path.moveTo(toWidget(QPointF(f.x(), y)));
        path.lineTo(toWidget(QPointF(f.x() + f.width(), y)));
    }
    for (int k = 1; k <= 4; ++k) {
        const double x = f.x() + k * f.width() / 5;
        path.moveTo(toWidget(QPointF(x, f.y())));
        path.lineTo(toWidget(QPointF(x, f.y() + f.height())));
    }
    p.drawPath(path);
    p.restore();
}

QSizeF QVBubbleChart::textSize(const QString& text) const
{
    const QFontMetricsF fm(bubbleChartFont());
    return {fm.horizontalAdvance(text), fm.height()};
}

void QVBubbleChart::drawString(QPainter& p, const QString& text, const QRectF& chartRect) const
{
    p.setPen(m_textColor);
    p.drawText(toWidget(chartRect), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
}

void QVBubbleChart::drawTags(QPainter& p) const
{
    const QRectF f = m_priceFrame;
    // The last price's label stands on its axis in the tags' place: a tag it would cover is left
    // out, so that neither is drawn over the other.
    const std::optional<LastPriceMark> verMark = lastPriceMark(false);
    const std::optional<LastPriceMark> horMark = lastPriceMark(true);
    const QStringList ver = axisTagTexts(m_ranges.minVer, m_ranges.maxVer, 11, f.height(), m_ids.ver);
    for (int i = 0; i < ver.size(); ++i) {
        const QSizeF s = textSize(ver[i]);
        // The first tag stands on the plot area's lower edge, the others are centred on their grid
        // lines. With the area from 62, 314 high, and tags 14 high, the first starts at 62 and the
        // second at 62 + 31.4 - 7 = 86.4.
        const double c = i == 0 ? 0 : s.height() / 2;
        // Ending 1 point left of the plot area; a tag wider than the margin starts at the view's
        // left edge instead of being cut by it.
        const double x = std::max(0.0, f.x() - s.width() - 3);
        const QRectF r(x, f.y() + i * f.height() / 10 - c, s.width() + 2, s.height());
        if (verMark && verMark->label.intersects(r))
            continue;
        drawString(p, ver[i], r);
    }
    const QStringList hor = axisTagTexts(m_ranges.minHor, m_ranges.maxHor, 6, f.width(), m_ids.hor);
    for (int i = 0; i < hor.size(); ++i) {
        const QSizeF s = textSize(hor[i]);
        // Likewise the first tag starts at the plot area's left edge and the rest are centred on
        // their grid lines.
        const double c = i == 0 ? 0 : (s.width() + 5) / 2;
        const QRectF r(f.x() + i * f.width() / 5 - c, f.y() - s.height() - 2, s.width() + 5, s.height());
        if (horMark && horMark->label.intersects(r))
            continue;
        drawString(p, hor[i], r);
    }
}

// Returns the ready-drawn image of a bubble, making it on first use. Stamps keep pointers to the
// result while more sprites are added, so m_sprites must be a container whose elements stay in
// place on insertion.
const QVBubbleSprite& QVBubbleChart::spriteFor(double diameter, const QColor& fill, const QColor& border, qreal ratio) const
{
    // The first half packs the fill colour above the border colour; the second packs the diameter
    // in hundredths above the ratio in hundredths. A diameter of 12.5 at a ratio of 2 gives 1250
    // shifted by 20 bits, plus 200. Diameters that round to the same hundredth share a sprite.
    const SpriteKey key{(quint64(fill.rgba()) << 32) | border.rgba(),
                        (quint64(std::llround(diameter * 100)) << 20) | quint64(std::llround(ratio * 100))};
    auto it = m_sprites.find(key);
    if (it != m_sprites.end())
        return it->second;
    // The circle inscribed in its square, filled, then outlined with a 1-point line.
    const int side = int(std::ceil(diameter)) + 2;
    // The side leaves a point around the circle for the outline, half of which falls outside it: a
    // diameter of 12.5 gives 15 points, or 30 pixels at a ratio of 2.
    QImage sprite((QSizeF(side, side) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    sprite.setDevicePixelRatio(ratio);
    sprite.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is moved into the map.
        QPainter p(&sprite);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(1, 1, diameter, diameter);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(r);
        p.setPen(QPen(border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r);
    }
    return m_sprites.emplace(key, QVBubbleSprite(std::move(sprite))).first->second;
}

QVBubbleChart::BubbleStamp QVBubbleChart::stampFor(const PlacedBubble& b, qreal ratio) const
{
    static const ColorPair kConstant = pairNamed(kConstantSuffix);
    const QColor fill = colorNamed(b.fill, kConstant.fill);
    const QColor border = b.index == m_mouseSelIdx ? m_selBorderColor : colorNamed(b.border, kConstant.border);
    const QPointF c = toWidget(b.centre);
    // The extra point matches the rim inside the sprite. A bubble of diameter 12 centred at 100,
    // 50 has its stamp at 93, 43, and its circle runs from 94 to 106 across.
    return {QPointF(c.x() - b.diameter / 2 - 1, c.y() - b.diameter / 2 - 1), &spriteFor(b.diameter, fill, border, ratio)};
}

void QVBubbleChart::drawBubbles(QPainter& p, QImage& picture)
{
    const PlacedBubble* hover = nullptr;
    const PlacedBubble* selected = nullptr;
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    std::vector<BubbleStamp> stamps;
    stamps.reserve(m_points.size() + 1);
    for (const PlacedBubble& b : m_points) {
        // A bubble both hovered and selected counts as hovered here, so it is not stamped a second
        // time; it still gets the selected border from stampFor.
        if (b.index == m_hoverIdx)
            hover = &b;
        else if (b.index == m_mouseSelIdx)
            selected = &b;
        stamps.push_back(stampFor(b, ratio));
    }
    // The selected bubble once more on top of the others.
    if (selected)
        stamps.push_back(stampFor(*selected, ratio));
    // Hands the hovered bubble's place and diameter to paintContent, which draws the highlight
    // over the picture.
    if (m_hoverLayer && hover)
        m_hoverLayer = *hover;
    if (!drawStampsInBands(p, picture, stamps, ratio))
        drawStamps(p, stamps, ratio);
}

// Writes to the picture's pixels without the painter, so a clip or another transform on the
// painter would have no effect; with either present, or an unsuitable format or ratio, it returns
// false before touching the picture and drawBubbles uses drawStamps.
bool QVBubbleChart::drawStampsInBands(QPainter& p, QImage& picture, const std::vector<BubbleStamp>& stamps, qreal ratio)
{
    // Band by band onto the picture's device pixels, where the painter would place them: at one
    // or two device pixels a point it draws a sprite of the same ratio unscaled, its corner
    // rounded to the nearest device pixel.
    if (!m_tiledDrawing || picture.format() != QImage::Format_ARGB32_Premultiplied || (ratio != 1.0 && ratio != 2.0)
        || p.hasClipping() || p.deviceTransform() != QTransform::fromScale(ratio, ratio) || picture.isNull())
        return false;
    std::vector<QVBubbleCompositor::Stamp> placed;
    placed.reserve(stamps.size());
    // At a ratio of 2 a corner at 10.3 becomes 20.6 and lands on pixel 21.
    for (const BubbleStamp& stamp : stamps)
        placed.push_back({QPoint(qRound(stamp.at.x() * ratio), qRound(stamp.at.y() * ratio)), stamp.sprite});
    m_compositor.draw(picture, placed);
    return true;
}

void QVBubbleChart::drawStamps(QPainter& p, const std::vector<BubbleStamp>& stamps, qreal ratio) const
{
    // Thousands of bubbles land all over the picture, each blended onto what lies under it: drawn
    // in tiles, in their order within each tile, the picture's pixels under a tile stay in the
    // processor's cache instead of being fetched from memory again for every bubble. Tiles meet
    // on whole device pixels (an integer pixel ratio, no clip of the caller's), so every pixel
    // is blended exactly as in one pass.
    constexpr int kTile = 128;
    const QPaintDevice* device = p.device();
    const bool tiled = m_tiledDrawing && device && stamps.size() > 64 && !p.hasClipping() && ratio == std::floor(ratio)
                       && p.transform().type() <= QTransform::TxTranslate;
    // Up to 64 stamps, or a painter set up in a way the tiles do not allow for, are drawn in one
    // plain pass.
    if (!tiled) {
        for (const BubbleStamp& stamp : stamps)
            p.drawImage(stamp.at, stamp.sprite->image());
        return;
    }
    const QSizeF logical = QSizeF(device->width(), device->height()) / ratio;
    const int columns = std::max(1, int(std::ceil(logical.width() / kTile)));
    const int rows = std::max(1, int(std::ceil(logical.height() / kTile)));
    std::vector<std::vector<int>> tiles(size_t(columns * rows));
    const QPointF shift(p.transform().dx(), p.transform().dy());
    // Sorts the stamps into the tiles they touch, by index, so each tile keeps the drawing order.
    // A sprite from 120 to 134 across goes into columns 0 and 1, and the clip below lets each tile
    // draw its own part.
    for (int i = 0; i < int(stamps.size()); ++i) {
        const QRectF r(stamps[size_t(i)].at + shift, QSizeF(stamps[size_t(i)].sprite->image().size()) / ratio);
        const int c0 = std::clamp(int(std::floor(r.left() / kTile)), 0, columns - 1);
        const int c1 = std::clamp(int(std::floor(r.right() / kTile)), 0, columns - 1);
        const int r0 = std::clamp(int(std::floor(r.top() / kTile)), 0, rows - 1);
        const int r1 = std::clamp(int(std::floor(r.bottom() / kTile)), 0, rows - 1);
        // Without this test the clamping above would put stamps lying wholly outside the picture
        // into the tiles at its edge.
        if (r.right() < 0 || r.bottom() < 0 || r.left() > logical.width() || r.top() > logical.height())
            continue;
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                tiles[size_t(y * columns + x)].push_back(i);
    }
    p.save();
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const std::vector<int>& inTile = tiles[size_t(y * columns + x)];
            if (inTile.empty())
                continue;
            // Tiles are counted in the device's points, while the clip is given in the painter's
            // coordinates, so the painter's shift is taken off again.
            p.setClipRect(QRect(x * kTile, y * kTile, kTile, kTile).translated(-shift.toPoint()));
            for (int i : inTile)
                p.drawImage(stamps[size_t(i)].at, stamps[size_t(i)].sprite->image());
        }
    }
    p.restore();
}

void QVBubbleChart::drawCoordsNames(QPainter& p) const
{
    const QRectF f = m_priceFrame;
    if (m_verTips) {
        const QString t = m_verTips();
        if (!t.isEmpty()) {
            const QSizeF s = textSize(t);
            // As y grows upwards, this is the upper left corner of the plot area; the horizontal
            // axis's name goes to the lower right one.
            drawString(p, t, QRectF(f.x() + 5, f.y() + f.height() - s.height() - 5, s.width(), s.height()));
        }
    }
    if (m_horTips) {
        const QString t = m_horTips();
        if (!t.isEmpty()) {
            const QSizeF s = textSize(t);
            drawString(p, t, QRectF(f.x() + f.width() - s.width() - 5, f.y() + 5, s.width(), s.height()));
        }
    }
}

// Works out the line and label of the related last price on one axis, in chart coordinates. There
// is a mark only if the axis shows recovery or strike values and the price lies in the shown
// range, so zooming can remove it. The price is taken from the first stock for the whole chart.
std::optional<QVBubbleChart::LastPriceMark> QVBubbleChart::lastPriceMark(bool isHor) const
{
    const QString& id = isHor ? m_ids.hor : m_ids.ver;
    if ((id != kRecoveryId && id != kStrikeId) || m_stocks.isEmpty() || !m_stocks.first())
        return std::nullopt;
    LastPriceMark mark;
    mark.price = floatOf(m_stocks.first()->relatedLastPrice());
    const QRectF f = m_priceFrame;
    const double labelWidth = m_leftMargin - 2;
    if (isHor) {
        const float diff = floatOf(m_ranges.maxHor) - floatOf(m_ranges.minHor);
        // For a range of 10 to 20, a price of 15 and a plot area 300 wide from 60, x is 300 * 5 /
        // 10 + 60 = 210. An empty range gives 0, which lies left of the plot area, so the test
        // below returns no mark.
        const double x = diff == 0 ? 0 : f.width() * double(mark.price - floatOf(m_ranges.minHor)) / double(diff) + f.x();
        if (x < f.x() || x > f.x() + f.width())
            return std::nullopt;
        mark.line = QLineF(x, f.y(), x, f.y() + f.height());
        mark.label = QRectF(std::trunc(x - labelWidth / 2), std::trunc(f.y() - 17), labelWidth, 17);
    } else {
        const float diff = floatOf(m_ranges.maxVer) - floatOf(m_ranges.minVer);
        const double y = diff == 0 ? 0 : f.height() * double(mark.price - floatOf(m_ranges.minVer)) / double(diff) + f.y();
        if (y < f.y() || y > f.y() + f.height())
            return std::nullopt;
        mark.line = QLineF(f.x(), y, f.x() + f.width(), y);
        // The label fills the left margin, centred on the line: for y at 200 it starts at 191 and
        // is 17 high.
        mark.label = QRectF(1, std::trunc(y - 8.5), std::trunc(labelWidth), 17);
    }
    return mark;
}

void QVBubbleChart::drawLastPriceLine(QPainter& p, bool isHor) const
{
    const std::optional<LastPriceMark> mark = lastPriceMark(isHor);
    if (!mark)
        return;
    // Resolved once and kept until readColors resets it. A name the skin lacks gives an invalid
    // colour, and orange is used instead.
    if (!m_relationPriceColor) {
        QColor c = colorNamed(QStringLiteral("kTheme_l_kline_last_price"));
        m_relationPriceColor = c.isValid() ? c : QColor(255, 165, 0);
    }
    QColor fill = colorNamed(QStringLiteral("kTheme_kline_last_price_bg"));
    if (!fill.isValid())
        fill = QColor(255, 165, 0);
    const QRectF& label = mark->label;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(*m_relationPriceColor, 1);
    pen.setDashPattern({8, 8});
    p.setPen(pen);
    p.drawLine(QLineF(toWidget(mark->line.p1()), toWidget(mark->line.p2())));
    p.setPen(QPen(*m_relationPriceColor, 1));
    p.setBrush(fill);
    p.drawRect(toWidget(label));
    QString text = qv::bubble::priceLevelText(double(mark->price));
    if (text.isEmpty())
        text = QStringLiteral(" ");
    const QSizeF s = textSize(text);
    const double tx = (label.width() - (s.width() + 5)) / 2 + (isHor ? label.x() : 0);
    // Centres the text in the label's height of 17. drawString switches the pen to the text
    // colour, so this comes after the line and the box.
    drawString(p, text, QRectF(tx, label.y() + (17 - s.height()) / 2, s.width() + 5, s.height()));
    p.restore();
}
