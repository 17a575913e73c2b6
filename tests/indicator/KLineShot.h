#pragma once

// Pictures of a series painter for the painter tests: the painter paints over the chart
// background into a picture of `scale` pixels per point, so that half-point edges fall on whole
// pixels; probes name a y-up point of the painter and the colour expected there.

#include "models/indicator/QVTechPreferenceStore.h"
#include "indicator/painter/kLine.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/WidgetProbe.h"

#include <QImage>
#include <QPainter>
#include <QVariantList>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

namespace kline_test {

// The y of a point without a value.
inline constexpr double kNone = kLine::kMissingY;

struct Shot {
    QImage image;
    double scale = 8;
    double height = 0;

    // The pixel under a y-up point of the painter.
    QPoint at(double x, double y) const
    {
        return QPoint(int(std::floor(x * scale)), int(std::floor((height - y) * scale)));
    }
    testing::AssertionResult colorAt(double x, double y, const QColor& expected, int tolerance = 8) const
    {
        return qvtest::colorAt(image, at(x, y), expected, tolerance)
               << " (at " << x << ", " << y << " of the painter)";
    }
};

inline QColor background()
{
    return qvtest::skinColor("kTheme_kmain_bg");
}

// Paints `line` (framed at the origin, `width` x `height` points) over the chart background, plus
// whatever `more` paints with it. Kept as name.png under the shots folder when a name is given.
inline Shot shoot(kLine& line, double width, double height, const QString& name = {},
                  const std::function<void(QPainter&)>& more = {}, double scale = 8)
{
    Shot shot;
    shot.scale = scale;
    shot.height = height;
    QImage image(int(std::ceil(width * shot.scale)), int(std::ceil(height * shot.scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(background());
    QPainter p(&image);
    p.scale(shot.scale, shot.scale);
    line.setFrame(QRectF(0, 0, width, height));
    line.paint(p);
    if (more)
        more(p);
    p.end();
    shot.image = image.convertToFormat(QImage::Format_ARGB32);
    if (!name.isEmpty())
        shot.image.save(qvtest::shotPath(name + QStringLiteral(".png")));
    return shot;
}

// The points of a list, wrapped for a painter's `points`.
inline QVariantList elements(std::initializer_list<QVariantList> list)
{
    QVariantList out;
    for (const QVariantList& el : list)
        out.append(QVariant(el));
    return out;
}

inline QString skinName(int skin)
{
    return skin == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white");
}

// The current account's settings model of an indicator, as the painter reads it.
inline std::shared_ptr<QVTechIndexBaseModel> settings(const char* key)
{
    return QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(QString::fromUtf8(key));
}

// A line colour of the settings, or the painter's colour when the setting has none.
inline QColor settingColor(const kLine& line, const char* key, const char* field)
{
    const QColor c = settings(key)->valueForKey(QString::fromLatin1(field)).value<QColor>();
    return c.isValid() ? c : line.color();
}

inline void setSwitch(const char* key, const char* field, bool on)
{
    settings(key)->setValueForKey(on, QString::fromLatin1(field));
}

} // namespace kline_test
