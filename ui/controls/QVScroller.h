#pragma once

#include <QColor>
#include <QScrollBar>

class QAbstractScrollArea;
class QVariantAnimation;
class QTimer;

// The kit's themed scroll bar: a flat rounded knob on a flat track, no arrows. In the overlay
// style it floats over the content and fades out 1.5 s after the last change of its value, or
// at once when the pointer leaves it; in the legacy style it always shows, with its track.
// The scroll views install two; charts and lists may install their own.
class QVScroller : public QScrollBar {
    Q_OBJECT
public:
    enum ScrollerStyle { Legacy = 0, Overlay = 1 };

    // Thickness of a scroller that is not hidden; the knob is at most this wide.
    static constexpr int kThickness = 11;
    // The default knob width across the track.
    static constexpr double kDefaultKnobWidth = 9.0;
    // The least contrast of the skin's knob against its drawn track (WCAG's ratio for graphics).
    static constexpr double kKnobContrast = 3.0;

    explicit QVScroller(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~QVScroller() override;
    // Gives a list, table or text view the kit's vertical scroller in the skin's colours in
    // place of the platform's (light in either skin), always shown with its track by default.
    static QVScroller* installVertical(QAbstractScrollArea* area, ScrollerStyle style = Legacy);

    // Knob colour; invalid means the skin's "kTheme_src_nor", on a drawn track (the legacy
    // style) in the nearest shade that stands kKnobContrast against the track.
    QColor barColor() const { return m_barColor; }
    void setBarColor(const QColor& color);
    // Track colour; invalid means the skin's "kTheme_src_over".
    QColor slotColor() const { return m_slotColor; }
    void setSlotColor(const QColor& color);
    // Width of the knob of a vertical scroller; 0 means 9.
    double scrollerWidthInVertical() const { return m_widthInVertical; }
    void setScrollerWidthInVertical(double width);

    ScrollerStyle scrollerStyle() const { return m_style; }
    void setScrollerStyle(ScrollerStyle style);
    // Legacy style: the track is drawn.
    bool shouldShowSlop() const { return m_style == Legacy; }

    // A zero-thickness scroller still scrolls (wheel, keys) but takes no room and shows nothing.
    bool isZeroThickness() const { return m_zeroThickness; }
    void setZeroThickness(bool zero);

    // Opacity of the knob (overlay style); 1 in the legacy style.
    qreal knobAlpha() const { return m_style == Legacy ? 1.0 : m_alpha; }
    // Fades the knob out over 0.3 s (overlay style only).
    void fadeOut();

    // The knob's rectangle in the scroller's coordinates, as it is painted.
    QRectF knobRect() const;
    QColor effectiveBarColor() const;
    QColor effectiveSlotColor() const;

    static bool isCompatibleWithOverlayScrollers() { return true; }
    static double zeroWidth() { return 0.0; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void sliderChange(SliderChange change) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void animateAlpha(qreal to, int msec);
    // The knob's extent along the track and its start, in pixels.
    double trackLength() const;
    double knobLength() const;
    double knobStart() const;
    int valueForKnobStart(double start) const;
    void relayoutScrollArea();

    QColor m_barColor;
    QColor m_slotColor;
    double m_widthInVertical = 0.0;
    ScrollerStyle m_style = Overlay;
    bool m_zeroThickness = false;
    qreal m_alpha = 0.0;
    QVariantAnimation* m_animation = nullptr;
    QTimer* m_fadeTimer = nullptr;
    bool m_dragging = false;
    double m_dragOffset = 0.0;
};
