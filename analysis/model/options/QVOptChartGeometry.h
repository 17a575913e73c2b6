// The plot geometry the option charts share (the profit curve, the probability chart and the
// greek curves): the frame from (10, 20) to (W - 10, H - 30) measured from the bottom-left
// corner, the price and value mappings, the hover snapping to the nearest sample and the texts
// and places of the hover tips. Widget-free, so that the mapping is tested on its own; the views
// paint with it and turn its bottom-left coordinates into the widget's top-left ones.
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QVOptChartGeometry {
public:
    static constexpr double kLeft = 10;       // plot frame, from the left edge
    static constexpr double kRightInset = 10; // from the right edge
    static constexpr double kBottom = 20;     // from the bottom edge (the scale row below)
    static constexpr double kTopInset = 30;   // from the top edge (the title row above)
    static constexpr double kDotDiameter = 10;
    static constexpr double kTipY = 6;      // the price tips' bottom edge
    static constexpr double kTipHeight = 14;
    static constexpr double kProbStripWidth = 85; // the probability strip's least width

    QVOptChartGeometry() = default;
    QVOptChartGeometry(const QSizeF& size, double minPrice, double maxPrice, double minValue, double maxValue);

    const QSizeF& size() const { return m_size; }
    double width() const { return m_size.width(); }
    double height() const { return m_size.height(); }
    double plotRight() const { return width() - kRightInset; }
    double plotTop() const { return height() - kTopInset; }
    double minPrice() const { return m_minPrice; }
    double maxPrice() const { return m_maxPrice; }
    double minValue() const { return m_minValue; }
    double maxValue() const { return m_maxValue; }

    // Both ranges non-empty: only then do points exist.
    bool canMapPrices() const { return m_minPrice != m_maxPrice; }
    bool canMapValues() const { return m_minValue != m_maxValue; }
    bool canMap() const { return canMapPrices() && canMapValues(); }

    // x of a price: 10 + (p - minPrice) * (W - 20) / (maxPrice - minPrice).
    double xOfPrice(double price) const;
    // y (from the bottom) of a value: 20 + (v - minValue) * (H - 50) / (maxValue - minValue).
    double yOfValue(double value) const;
    QPointF pointOf(double price, double value) const { return {xOfPrice(price), yOfValue(value)}; }
    // y of value 0 as the baseline of the profit fills: the bottom frame line when every value
    // is above 0, the top one when every value is below, else where 0 maps.
    double zeroBaseline() const;
    // The x of the k-th of `parts` equal divisions of the plot width, and its price.
    double divisionX(int k, int parts) const;
    double divisionPrice(int k, int parts) const;

    // A point from the bottom-left system to the widget's (top-left, y down), and a rectangle
    // given by its bottom-left corner.
    QPointF toWidget(const QPointF& p) const { return {p.x(), height() - p.y()}; }
    QRectF toWidget(const QRectF& r) const { return {r.x(), height() - r.y() - r.height(), r.width(), r.height()}; }

    // Whether a curve point is kept in a stroke: not when its y is negative or not a number, or
    // when its whole part exceeds the view's height's.
    bool keepsPoint(const QPointF& p) const;

    // The left edge of a price tip w wide centred on x: kept inside the plot's left and right
    // frame lines.
    double tipLeft(double x, double w) const;
    // The left edge of the probability strip centred on x (85 points wide, wider when its two
    // figures need it), kept inside the frame.
    double probStripLeft(double x, double stripWidth = kProbStripWidth) const;

    // The top of a chart's title h high: 12 below the view's top, or higher so that it ends
    // above the plot's top frame line (the title row is 30 high).
    static int titleTop(int titleHeight);

    // The index of the sample whose x is nearest to x; a tie keeps the lower index. -1 for none.
    static int nearestIndex(int count, const std::function<double(int)>& xAt, double x);

    // Cuts a list of `count` samples at its break-even samples: n flagged samples give n + 1
    // segments of indices, a flagged sample ending one segment and starting the next.
    static QList<QList<int>> segments(int count, const std::function<bool(int)>& isBreakEven);

    // The price tip "%.2f (%.2f%%)": the price and its distance from the current one in percent.
    static QString priceTipText(double price, double percent);
    // 100 * (price - last) / last; 0 for a last price of 0 (no distance can be told).
    static double percentFrom(double price, double last);
    // The greek charts' tip percentage: 0 when the price equals the current one at single
    // precision, else percentFrom.
    static double percentFromAtSinglePrecision(double price, double last);
    // The current-price text read as the single-precision number the charts compare with (its
    // leading number, 0 without one).
    static double lastPriceValue(const QString& lastPrice);
    // A profit label of the left axis: the value truncated toward zero in units (1234.9 -> "1.234K"),
    // "-" in front of a negative one.
    static QString profitLabel(double value);

private:
    QSizeF m_size;
    double m_minPrice = 0, m_maxPrice = 0, m_minValue = 0, m_maxValue = 0;
};
