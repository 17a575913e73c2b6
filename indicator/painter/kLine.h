#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QPolygonF>
#include <QVariantList>

#include "models/indicator/PointElements.h"

#include <memory>
#include <optional>

class QPainter;
class QPainterPath;

namespace qv::kline {
class RasterTarget;
}

// The series painter: paints one series (candles, volume columns, an indicator's lines, SAR dots,
// guide lines ...) from points its host has already placed, choosing the routine by drawingType.
// It computes no values and no scales. A host owns one painter per series and paints all of them
// into its own QPainter in one pass (paint()); kLineView wraps one painter as a widget for hosts
// that want a view. Geometry is given y-up, from the bottom left of frame(); viewPoint() is the
// one mapping to the painter's y-down coordinates. Main thread, except updatePoints.
class kLine : public QObject {
    Q_OBJECT
public:
    // The y of a point that has no value (2^63, the largest 64-bit integer as a double).
    static constexpr double kMissingY = 9223372036854775808.0;

    // Drawing types besides 100 + indicator type (101 ... 121).
    enum DrawingType : qint64 {
        kPriceBars = 0,
        kSAR = 1,
        kVolume = 100,
        kVirtualVolume = 108,
        kPlainLine = 122,
        kVerticalBarriers = 123,
        kHorizontalBarriers = 124,
        kAnalyzeColumns = 125,
        kAnalyzeLine = 126,
    };
    // Styles of drawing type 0 (kDrawType); any other value draws OHLC bars.
    enum KDrawType : qint64 { kHollowCandles = 0, kSolidCandles = 1, kOHLCBars = 2, kCloseLine = 3 };

    explicit kLine(QObject* parent = nullptr);
    ~kLine() override;

    // ---- Fields (setters store without a repaint: the host asks for one) ----
    qint64 drawingType() const { return m_drawingType; }
    void setDrawingType(qint64 v) { m_drawingType = v; }
    // Zoom level and chart type code of the host chart: only choose the separator threshold.
    double klineLvl() const { return m_klineLvl; }
    void setKlineLvl(double v) { m_klineLvl = v; }
    qint64 chartType() const { return m_chartType; }
    void setChartType(qint64 v) { m_chartType = v; }
    // Body or column width of the bar-like types, stroke width of the line types.
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double v) { m_lineWidth = v; }
    qint64 kDrawType() const { return m_kDrawType; }
    void setKDrawType(qint64 v) { m_kDrawType = v; }
    bool isContainLastKIdx() const { return m_isContainLastKIdx; }
    void setIsContainLastKIdx(bool v) { m_isContainLastKIdx = v; }
    bool isDash() const { return m_isDash; }
    void setIsDash(bool v) { m_isDash = v; }

    // The point elements, oldest first (each a QVariantList of QPointF entries followed by numbers
    // or texts), or plain QPointF entries for the line types 122, 123, 124 and 126.
    const QVariantList& points() const;
    void setPoints(const QVariantList& points);
    // The same elements held as values (what a host building a thousand per step hands: no
    // variant per entry); points() then gives them as variants.
    void setElements(qv::PointElements elements);
    // Elements shared with other painters (the bands of one chart paint the same candles).
    void setSharedElements(std::shared_ptr<const qv::PointElements> elements);
    // The points of the line types 122 and 126 held as values (points() gives them as variants).
    void setLinePoints(QPolygonF points);
    // Replaces the points and asks for a repaint; from another thread both happen on the main
    // thread later (nothing happens when the painter is gone by then).
    void updatePoints(const QVariantList& points);

    // Colours. An unset colour falls back, on first read, to a skin colour that the painter then
    // keeps until its host sets another: color to the grid colour (looked up when the painter
    // was made), asColor to "kTheme_main_rise", desColor to "kTheme_main_fall".
    QColor color() const;
    void setColor(const QColor& c) { m_color = c.isValid() ? std::optional<QColor>(c) : std::nullopt; }
    QColor asColor() const;
    void setAsColor(const QColor& c) { m_asColor = c.isValid() ? std::optional<QColor>(c) : std::nullopt; }
    QColor desColor() const;
    void setDesColor(const QColor& c) { m_desColor = c.isValid() ? std::optional<QColor>(c) : std::nullopt; }
    // What an outlined rectangle is filled with (clear by default: the host's background shows).
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& c) { m_backgroundColor = c; }

    // Where the painter lies in the coordinates of the QPainter it is handed (y down); painting is
    // clipped to it, so nothing shows until it is set.
    const QRectF& frame() const { return m_frame; }
    void setFrame(const QRectF& frame) { m_frame = frame; }
    double width() const { return m_frame.width(); }
    double height() const { return m_frame.height(); }
    // A y-up point of the painter in the QPainter's coordinates.
    QPointF viewPoint(const QPointF& p) const { return {m_frame.x() + p.x(), m_frame.y() + m_frame.height() - p.y()}; }
    QPointF viewPoint(double x, double y) const { return viewPoint(QPointF(x, y)); }
    // A y-up rectangle (origin at its lower left; a negative size extends the other way).
    QRectF viewRect(const QRectF& r) const;

    // The span of x (y-up coordinates of the painter, as its points) a host paints the painter
    // in, the rest being clipped away, for a series painted in pieces side by side: the price
    // bars, plain lines and SAR dots of points ascending in x then leave out what lies clear of
    // the span, so that each piece costs only its own part. The pixels inside the span are those
    // of a paint without it. Unset (the default): everything.
    void setPaintedXSpan(double left, double right)
    {
        m_spanLeft = left;
        m_spanRight = right;
    }

    // Paints the series into painter (clipped to frame); the painter's state is kept.
    void paint(QPainter& painter);
    // Asks the host for a repaint (needsDisplay).
    void setNeedsDisplay() { emit needsDisplay(); }

    // The separator threshold of a chart type and zoom level: a bar's separator line is drawn when
    // its separator type is at least this (type 0 never draws).
    static qint64 separatorThreshold(qint64 chartType, double klineLvl);

    // ---- Primitives, shared by the routines; hosts may call them inside their own paint ----
    // Strokes path (in the QPainter's coordinates) 2.0 wide in color(); an empty path draws nothing.
    void drawLine(const QPainterPath& path, QPainter& p);
    // The separator line from start to end when the type passes the threshold.
    void drawGridLineSepType(QPainter& p, qint64 sepType, const QPointF& start, const QPointF& end);
    // One 1.0-wide segment in the skin's grid colour.
    void drawGridLineStart(QPainter& p, const QPointF& start, const QPointF& end);
    // Filled in color; or, unfilled, the rectangle inset by 0.5 filled with the background and
    // outlined 0.5 wide in color.
    void drawRectangle(QPainter& p, const QRectF& rect, const QColor& color, bool isFill);
    // A 1.0-wide ring whose outer edge lies on radius (from 1.5 on; smaller radii are drawn as given).
    void drawCircle(QPainter& p, const QPointF& center, double radius, const QColor& color);
    // A polyline through the points (QPointF entries) inside the painter's height, lineWidth wide,
    // in lineColor or color(); dashed 8 on 8 when asked.
    void drawLineWithContext(QPainter& p, const QVariantList& points, bool isDash, const QColor& lineColor = {});
    void drawLineWithContext(QPainter& p, const QPolygonF& points, bool isDash, const QColor& lineColor = {});
    // One full-width (124) or full-height (123) line per point.
    void drawBarrierWithContext(QPainter& p, const QVariantList& points, bool isDash, const QColor& lineColor = {});

    // ---- Per-bar routines of the walks ----
    void drawKLineCandlestick(qint64 style, QPainter& p, QPointF high, QPointF low, QPointF open, QPointF close,
                              double width, double preCloseY);
    void drawKLineBAR(QPainter& p, QPointF high, QPointF low, QPointF open, QPointF close, double width,
                      double preCloseY);
    void drawVolumeWithContext(QPainter& p, const QPointF& top, const QPointF& bottom, double width, bool isRaise);
    void drawVOLVWithContext(QPainter& p, const QPointF& top, const QPointF& bottom, const QPointF& fakeVol,
                             double width, bool isRaise, bool lastIdx, const QColor& volvColor);

signals:
    void needsDisplay();

private:
    struct CandleStrokes; // what a walk of drawing type 0 strokes, by colour

    void drawKLineWithContext(QPainter& p);
    void drawCandle(QPainter& p, CandleStrokes& pens, qint64 style, QPointF high, QPointF low, QPointF open,
                    QPointF close, double width, double preCloseY);
    void drawBar(CandleStrokes& pens, QPointF high, QPointF low, QPointF open, QPointF close,
                 double width, double preCloseY);
    void drawVolumeWithContext(QPainter& p);
    void drawVOLVWithContext(QPainter& p);
    void drawMACDWithContext(QPainter& p);
    void drawKDJWithContext(QPainter& p);
    void drawRSIWithContext(QPainter& p);
    void drawThreeLines(QPainter& p, const QString& key, const char* const switches[3], const char* const colours[3]);
    // The seventeen line indicators (ARBR ... IV), by drawing type; false for another type.
    bool drawLineIndicator(QPainter& p, qint64 drawingType);
    void drawSARWithContext(QPainter& p);
    void drawAnalyzeHistogramWithContext(QPainter& p);
    void drawAnalyzeKLineWithContext(QPainter& p);
    // Strokes a y-up polyline, dashed on/off when on > 0, with the painter's current pen.
    void strokePolyline(QPainter& p, const QPolygonF& line, double on, double off);
    // Whether something reaching reach either side of x shows in the painted span (a margin of
    // a few points beyond it takes in the antialiased pixels along its edges).
    bool inPaintedSpan(double x, double reach) const
    {
        return x + reach + kSpanMargin >= m_spanLeft && x - reach - kSpanMargin <= m_spanRight;
    }
    bool hasPaintedSpan() const { return m_spanLeft > -kNoSpan || m_spanRight < kNoSpan; }
    // A colour a setting names, or color() when the setting has none.
    QColor colorOr(const QColor& c) const { return c.isValid() ? c : color(); }

    static constexpr double kNoSpan = 1e300;
    static constexpr double kSpanMargin = 4;
    double m_spanLeft = -kNoSpan;
    double m_spanRight = kNoSpan;
    qint64 m_drawingType = 0;
    double m_klineLvl = 0;
    double m_lineWidth = 1.0;
    qint64 m_chartType = 0;
    qint64 m_kDrawType = kSolidCandles;
    bool m_isContainLastKIdx = false;
    bool m_isDash = false;
    // The points as set: variants, elements or line points (the other forms made when asked).
    mutable QVariantList m_points;
    std::shared_ptr<const qv::PointElements> m_elements;
    std::optional<QPolygonF> m_linePoints;
    mutable bool m_pointsMade = true;
    // While paint() runs: the elements walked (the ones set, or the variants' as elements).
    const qv::PointElements* m_walk = nullptr;
    mutable std::optional<QColor> m_color;
    mutable std::optional<QColor> m_asColor;
    mutable std::optional<QColor> m_desColor;
    QColor m_defGridColor;
    QColor m_backgroundColor = Qt::transparent;
    QRectF m_frame;
    // While paint() runs: the picture drawn into directly when the painter allows it (else null),
    // and the skin's grid colour, looked up once per paint.
    const qv::kline::RasterTarget* m_raster = nullptr;
    std::optional<QColor> m_paintGrid;
    // While paint() runs: the separator threshold of the chart type and level.
    std::optional<qint64> m_paintThreshold;
};
