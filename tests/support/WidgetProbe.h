#pragma once

// Checks on what a widget draws, without golden images (which break on fonts): screenshots
// kept for a person to look at, the colour at a point within a tolerance, whether a colour
// appears in an area, the size a widget renders at, and the regions it paints.

#include "tests/support/TestEnvironment.h"

#include <QColor>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QRect>
#include <QRegion>
#include <QSet>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace qvtest {

// Gathers the regions of the paint events a widget gets, and counts them, once installed as its
// event filter.
struct PaintRegionSpy : QObject {
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        return false;
    }
    void clear()
    {
        painted = {};
        paints = 0;
    }
};

// Where screenshots go: QV_TEST_SHOTS_DIR when set (to keep them), else the test's temp home.
inline QString shotPath(const QString& name)
{
    QString dir = qEnvironmentVariable("QV_TEST_SHOTS_DIR");
    if (dir.isEmpty())
        dir = qvtest::testHome() + QStringLiteral("/shots");
    QDir().mkpath(dir);
    return dir + u'/' + name;
}

// What the widget itself draws (its children included, no window background behind it), on a
// transparent picture in logical pixels.
inline QImage renderWidget(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Renders the widget, saves the picture as name (a .png) under shotPath and returns it.
inline QImage saveShot(QWidget& widget, const QString& name)
{
    QImage image = renderWidget(widget);
    image.save(shotPath(name));
    return image;
}

inline int colorDistance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()),
                     std::abs(a.alpha() - b.alpha())});
}

// WCAG's contrast ratio of two opaque colours, 1 (same luminance) to 21 (black on white).
inline double contrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most common colour of an area (its background).
inline QColor mostCommonColor(const QImage& image, const QRect& area)
{
    const QRect r = area.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();
    return QColor(background);
}

// How well the ink of an area reads: the contrast of its most distinct pixel against the area's
// most common colour (its background); 1 when the area is blank.
inline double inkContrast(const QImage& image, const QRect& area)
{
    const QRect r = area.intersected(image.rect());
    const QColor background = mostCommonColor(image, r);
    QSet<QRgb> colours;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            colours.insert(image.pixel(x, y) | 0xff000000u);
    double best = 1;
    for (const QRgb c : colours)
        best = std::max(best, contrastRatio(QColor(c), background));
    return best;
}

// A control drawn in the skin: its body (the area's most common colour) within `tolerance` of
// the skin's background and its text reading against that body (contrast at least `contrast`).
inline testing::AssertionResult readsOnSkinBody(const QImage& image, const QRect& area, const QColor& skinBody,
                                                int tolerance = 40, double contrast = 4.5)
{
    const QColor body = mostCommonColor(image, area);
    const double ink = inkContrast(image, area);
    if (colorDistance(body, skinBody) <= tolerance && ink >= contrast)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "body " << body.name().toStdString() << " (skin "
                                       << skinBody.name().toStdString() << " +-" << tolerance << "), text contrast "
                                       << ink << " (at least " << contrast << ")";
}

// The colour at a point matches the expected one within `tolerance` per channel (0..255).
inline testing::AssertionResult colorAt(const QImage& image, const QPoint& point, const QColor& expected,
                                        int tolerance = 8)
{
    if (!image.rect().contains(point))
        return testing::AssertionFailure() << "point (" << point.x() << "," << point.y() << ") outside the "
                                           << image.width() << "x" << image.height() << " picture";
    const QColor actual = image.pixelColor(point);
    if (colorDistance(actual, expected) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "at (" << point.x() << "," << point.y() << ") "
                                       << actual.name(QColor::HexArgb).toStdString() << ", expected "
                                       << expected.name(QColor::HexArgb).toStdString() << " +-" << tolerance;
}

// How many pixels of the area are within `tolerance` of the colour.
inline int countColor(const QImage& image, const QRect& area, const QColor& color, int tolerance = 8)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (colorDistance(image.pixelColor(x, y), color) <= tolerance)
                ++count;
    return count;
}

// Some pixel of the area is within `tolerance` of the colour.
inline testing::AssertionResult hasColor(const QImage& image, const QRect& area, const QColor& color, int tolerance = 8)
{
    if (countColor(image, area, color, tolerance) > 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no pixel near " << color.name(QColor::HexArgb).toStdString() << " in ("
                                       << area.x() << "," << area.y() << " " << area.width() << "x" << area.height()
                                       << ")";
}

// The widget renders at the expected size in logical pixels.
inline testing::AssertionResult rendersAtSize(QWidget& widget, const QSize& expected)
{
    const QImage image = renderWidget(widget);
    const QSize actual = (QSizeF(image.size()) / widget.devicePixelRatioF()).toSize();
    if (actual == expected)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rendered " << actual.width() << "x" << actual.height() << ", expected "
                                       << expected.width() << "x" << expected.height();
}

} // namespace qvtest
