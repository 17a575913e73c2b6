/*
 * Draws a scroll bar and handles its mouse input, with the knob's place worked out from the range,
 * page step and slider position; painting, hit testing and dragging share that geometry. The
 * knob's opacity, m_alpha, is shared by the animation, the fade timer and the event handlers:
 * scrolling or the pointer raises it in the overlay style, and the timer, the pointer's leaving or
 * a drag's end lets it fall. A proxy style used by the scrollers tells a scroll area how much room
 * to leave, so a change of style or thickness has to make the area lay out again.
 */
#include "ui/controls/QVScroller.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVReadableTextColor.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTimer>
#include <QVariantAnimation>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFadeDelayMs = 1500;
constexpr int kFadeOutMs = 300;
constexpr int kFadeInMs = 100;
// The size hint is twice this, 40 pixels, which leaves the shortest knob 20 pixels to travel.
constexpr double kMinKnobLength = 20.0;

// Tells a scroll area how much room a QVScroller takes: its own thickness, laid over the
// content (no room at all) in the overlay style.
class ScrollerStyleProxy : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (const auto* scroller = qobject_cast<const QVScroller*>(widget)) {
            const int thickness = scroller->isZeroThickness() ? 0 : QVScroller::kThickness;
            if (metric == PM_ScrollBarExtent)
                return thickness;
            // The overlap is taken off the extent: 11 less 11 leaves the viewport its full width
            // in the overlay style, 11 less 0 reserves a strip in the legacy one.
            if (metric == PM_ScrollView_ScrollBarOverlap)
                return scroller->scrollerStyle() == QVScroller::Overlay ? thickness : 0;
            if (metric == PM_ScrollBarSliderMin)
                return int(kMinKnobLength);
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* sharedScrollerStyle()
{
    // QWidget::setStyle does not take ownership, so the application object owns the style. The
    // QPointer turns null when the style is destroyed with it, and the next call then makes a new
    // one.
    static QPointer<QStyle> style;
    if (!style) {
        style = new ScrollerStyleProxy;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace

QVScroller::QVScroller(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    setStyle(sharedScrollerStyle());
    // Without tracking, moves with no button pressed would not arrive, and mouseMoveEvent could
    // not bring a faded knob back.
    setMouseTracking(true);
    // The overlay style leaves most of the bar unpainted, so Qt must draw what lies beneath it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setContextMenuPolicy(Qt::NoContextMenu);

    m_animation = new QVariantAnimation(this);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_alpha = v.toReal();
        update();
    });
    m_fadeTimer = new QTimer(this);
    m_fadeTimer->setSingleShot(true);
    connect(m_fadeTimer, &QTimer::timeout, this, &QVScroller::fadeOut);
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this,
            qOverload<>(&QWidget::update));
}

QVScroller::~QVScroller() = default;

void QVScroller::setBarColor(const QColor& color)
{
    m_barColor = color;
    update();
}

QVScroller* QVScroller::installVertical(QAbstractScrollArea* area, ScrollerStyle style)
{
    auto* scroller = new QVScroller(Qt::Vertical);
    scroller->setScrollerStyle(style);
    // The area takes ownership of the scroller and deletes its former bar, so pointers to that one
    // must not be kept.
    area->setVerticalScrollBar(scroller);
    return scroller;
}

void QVScroller::setSlotColor(const QColor& color)
{
    m_slotColor = color;
    update();
}

void QVScroller::setScrollerWidthInVertical(double width)
{
    m_widthInVertical = std::max(0.0, width);
    update();
}

void QVScroller::setScrollerStyle(ScrollerStyle style)
{
    if (m_style == style)
        return;
    m_style = style;
    // Both are stopped before m_alpha is set, since either could still change it afterwards. An
    // overlay scroller then starts out clear.
    m_animation->stop();
    m_fadeTimer->stop();
    m_alpha = style == Legacy ? 1.0 : 0.0;
    relayoutScrollArea();
    update();
}

void QVScroller::setZeroThickness(bool zero)
{
    if (m_zeroThickness == zero)
        return;
    m_zeroThickness = zero;
    updateGeometry();
    relayoutScrollArea();
    update();
}

void QVScroller::relayoutScrollArea()
{
    // The scroll area lays out its bars from their size hints and style answers; margins set
    // again make it lay them out at once.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            // A scroller that merely lies in an area's content is not one of its bars and leaves
            // its layout alone. The search ends at the nearest area either way.
            if (area->horizontalScrollBar() == this || area->verticalScrollBar() == this) {
                // sendEvent delivers before it returns, so the event can live on the stack.
                QEvent request(QEvent::LayoutRequest);
                QCoreApplication::sendEvent(area, &request);
            }
            return;
        }
    }
}

QColor QVScroller::effectiveBarColor() const
{
    // A colour set by the owner is used as it is; only the skin's colour is shaded for contrast.
    if (m_barColor.isValid())
        return m_barColor;
    const QColor knob = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_src_nor"));
    // On its drawn track the skin's knob takes the nearest shade that stands out from it (both
    // skins' knob colours lie within a few percent of their tracks' lightness).
    return shouldShowSlop() ? qv::readableShade(knob, effectiveSlotColor(), kKnobContrast) : knob;
}

QColor QVScroller::effectiveSlotColor() const
{
    return m_slotColor.isValid() ? m_slotColor
                                 : QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_src_over"));
}

QSize QVScroller::sizeHint() const
{
    const int thickness = m_zeroThickness ? 0 : kThickness;
    return orientation() == Qt::Vertical ? QSize(thickness, 2 * int(kMinKnobLength))
                                         : QSize(2 * int(kMinKnobLength), thickness);
}

QSize QVScroller::minimumSizeHint() const
{
    return sizeHint();
}

double QVScroller::trackLength() const
{
    return orientation() == Qt::Vertical ? height() : width();
}

double QVScroller::knobLength() const
{
    const double track = trackLength();
    // Subtracting as doubles keeps a very wide range from overflowing int.
    const double range = double(maximum()) - minimum();
    if (range <= 0)
        return track;
    // The knob is to the track as the page is to the whole document: track 200, range 300 and page
    // 100 give 200 * 100 / 400 = 50. A range of 9900 would give 2, which the next line raises to
    // 20; on a track shorter than 20 the knob fills it.
    const double length = track * pageStep() / (range + pageStep());
    return std::min(track, std::max(std::min(kMinKnobLength, track), length));
}

double QVScroller::knobStart() const
{
    const double range = double(maximum()) - minimum();
    if (range <= 0)
        return 0;
    // sliderPosition() follows a drag even when tracking is off and value() lags behind. The clamp
    // keeps the knob on the track.
    const double fraction = std::clamp((double(sliderPosition()) - minimum()) / range, 0.0, 1.0);
    // The knob travels over the track less its own length: with track 200 and knob 50, halfway is
    // 75.
    return fraction * (trackLength() - knobLength());
}

int QVScroller::valueForKnobStart(double start) const
{
    const double room = trackLength() - knobLength();
    // The knob fills the track, so there is nowhere to drag it and the division below would be by
    // zero.
    if (room <= 0)
        return minimum();
    const double fraction = std::clamp(start / room, 0.0, 1.0);
    // The inverse of knobStart(): a start of 75 in a room of 150, over a range of 0 to 300, gives
    // 150.
    return minimum() + int(std::lround(fraction * (double(maximum()) - minimum())));
}

QRectF QVScroller::knobRect() const
{
    if (maximum() <= minimum() || m_zeroThickness)
        return {};
    const double t = m_widthInVertical > 0 ? m_widthInVertical : kDefaultKnobWidth;
    // The vertical knob keeps to the right edge: 9 wide in a bar of 11, it starts at x = 2. The
    // horizontal one below is centred and ignores m_widthInVertical.
    if (orientation() == Qt::Vertical)
        return QRectF(width() - t, knobStart(), t, knobLength());
    return QRectF(knobStart(), (height() - kDefaultKnobWidth) / 2.0, knobLength(), kDefaultKnobWidth);
}

void QVScroller::paintEvent(QPaintEvent*)
{
    if (m_zeroThickness)
        return;
    QPainter painter(this);
    if (shouldShowSlop())
        painter.fillRect(rect(), effectiveSlotColor());
    const QRectF knob = knobRect();
    if (knob.isEmpty() || knobAlpha() <= 0.0)
        return;
    const double t = m_widthInVertical > 0 ? m_widthInVertical : kDefaultKnobWidth;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(knobAlpha());
    QPainterPath path;
    path.addRoundedRect(knob, t / 2.0, t / 2.0);
    painter.fillPath(path, effectiveBarColor());
}

void QVScroller::animateAlpha(qreal to, int msec)
{
    m_animation->stop();
    // A hidden bar has no fade to show, so it takes the end value at once.
    if (msec <= 0 || !isVisible()) {
        m_alpha = to;
        update();
        return;
    }
    // Starting from the present opacity lets a fade reversed halfway go on without a jump.
    m_animation->setStartValue(m_alpha);
    m_animation->setEndValue(to);
    m_animation->setDuration(msec);
    m_animation->start();
}

void QVScroller::fadeOut()
{
    if (m_style != Overlay)
        return;
    animateAlpha(0.0, kFadeOutMs);
}

// QAbstractSlider calls this after it has stored the change, so returning early skips a repaint
// but loses no state.
void QVScroller::sliderChange(SliderChange change)
{
    // A new range or step under a faded-out overlay knob (or a scroller of no thickness) shows
    // nothing: the knob is drawn with the range it has when it next appears.
    if (change != SliderValueChange && (m_zeroThickness || (m_style == Overlay && m_alpha <= 0.0)))
        return;
    QScrollBar::sliderChange(change);
    if (change != SliderValueChange)
        return;
    if (m_style == Overlay) {
        m_animation->stop();
        m_alpha = 1.0;
        update();
        // Starting a running timer restarts it, so steady scrolling keeps putting the fade off.
        m_fadeTimer->start(kFadeDelayMs);
    }
}

void QVScroller::enterEvent(QEnterEvent* event)
{
    QScrollBar::enterEvent(event);
    if (m_style == Overlay) {
        // Drops the fade still due from an earlier scroll, which would otherwise clear the knob
        // under the pointer.
        m_fadeTimer->stop();
        animateAlpha(1.0, kFadeInMs);
    }
}

void QVScroller::leaveEvent(QEvent* event)
{
    QScrollBar::leaveEvent(event);
    // A drag may run outside the bar; the knob stays, and mouseReleaseEvent does the fade.
    if (!m_dragging)
        fadeOut();
}

void QVScroller::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || maximum() <= minimum()) {
        event->ignore();
        return;
    }
    const QPointF p = event->position();
    const double along = orientation() == Qt::Vertical ? p.y() : p.x();
    const QRectF knob = knobRect();
    const double start = orientation() == Qt::Vertical ? knob.top() : knob.left();
    // The second test looks along the track only, so a press in the narrow gap beside the knob
    // grabs it too instead of paging.
    if (knob.contains(p) || (along >= start && along <= start + knobLength())) {
        m_dragging = true;
        // Keeps the grabbed point under the pointer: a press at 60 on a knob starting at 50 stores
        // 10, and moving to 95 then asks for a start of 85.
        m_dragOffset = along - start;
        setSliderDown(true);
    } else {
        // A click on the track moves one page towards it.
        triggerAction(along < start ? SliderPageStepSub : SliderPageStepAdd);
    }
    event->accept();
}

void QVScroller::mouseMoveEvent(QMouseEvent* event)
{
    // The timer may have faded the knob while the pointer rested on the bar; any move shows it
    // again at once.
    if (m_style == Overlay && !m_dragging && m_alpha < 1.0) {
        m_animation->stop();
        m_alpha = 1.0;
        update();
    }
    if (!m_dragging) {
        event->ignore();
        return;
    }
    const QPointF p = event->position();
    const double along = orientation() == Qt::Vertical ? p.y() : p.x();
    // With tracking on this changes the value as well, which scrolls the area and comes back
    // through sliderChange.
    setSliderPosition(valueForKnobStart(along - m_dragOffset));
    event->accept();
}

void QVScroller::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging) {
        m_dragging = false;
        setSliderDown(false);
        if (!underMouse())
            fadeOut();
    }
    event->accept();
}

void QVScroller::contextMenuEvent(QContextMenuEvent* event)
{
    // An ignored event goes on to the parent, which may show a menu of its own.
    event->ignore();
}
