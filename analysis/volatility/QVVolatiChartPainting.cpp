/*
 * Shared drawing helpers without state of their own: the cache pixmap and its valid flag belong to
 * the caller, who clears the flag when the chart's content changes.
 */
#include "analysis/volatility/QVVolatiChartPainting.h"

#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace qv {

void drawVolatiDashedLine(QPainter& painter, const QPointF& a, const QPointF& b, const QColor& color)
{
    // Dash lengths count in pen widths, so the width of 1 makes them 6 units each. The painter
    // keeps this pen afterwards.
    QPen pen(color, 1);
    pen.setDashPattern({6, 6});
    painter.setPen(pen);
    painter.drawLine(a, b);
}

QVLabel* makeVolatiTipLabel(QWidget* parent, const QFont& font)
{
    auto* label = new QVLabel(parent);
    label->setBackgroundColor(ThemeColor::named(QStringLiteral("kTheme_kline_cross_bg")));
    // The skin's date grey where it reads on the tag (the dark skin), else white (the white skin's
    // grey on its slate tag reads 1.2:1); worked out again at a skin switch.
    const auto readable = [] {
        return ThemeColor(readableTextColor(skinColor(QStringLiteral("kTheme_kline_cross_bg")),
                                            skinColor(QStringLiteral("kTheme_t_kline_date")), QColor(Qt::white)));
    };
    label->setTextColor(readable());
    followTheme(label, [label, readable] { label->setTextColor(readable()); });
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->hide();
    return label;
}

// Flips y, as widgets count it downwards: at height 100 a point at y = 30 lands at 70. Non-finite
// points are skipped without a break, so their neighbours are joined directly. With no finite
// point the path stays empty.
QPainterPath volatiLinePath(const QList<QPointF>& bottomUpPoints, double height)
{
    QPainterPath path;
    bool started = false;
    for (const QPointF& p : bottomUpPoints) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            continue;
        const QPointF wp(p.x(), height - p.y());
        if (!started)
            path.moveTo(wp);
        else
            path.lineTo(wp);
        started = true;
    }
    return path;
}

bool paintCachedChart(QWidget* widget, QPainter& painter, QPixmap& cache, bool& valid,
                      const std::function<void(QPainter&)>& draw)
{
    const qreal dpr = widget->devicePixelRatioF();
    bool drawn = false;
    // The cache is measured in device pixels, so a move to a screen with another scale also
    // redraws: 400 x 300 at 1.5 needs 600 x 450.
    if (!valid || cache.size() != widget->size() * dpr) {
        cache = QPixmap(widget->size() * dpr);
        // Lets `draw` work in widget coordinates whatever the scale.
        cache.setDevicePixelRatio(dpr);
        cache.fill(Qt::transparent);
        QPainter chart(&cache);
        draw(chart);
        valid = true;
        drawn = true;
    }
    painter.drawPixmap(0, 0, cache);
    return drawn;
}

} // namespace qv
