#pragma once

// Skins for chart tests: switching to the white or the dark skin (red rises) and looking for a
// chart colour on a picture of a chart, whose background is "kTheme_kmain_bg".

#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

namespace qvtest {

inline QColor skinColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// Makes `skin` (QVSkinThemeManager::kWhiteSkinID or kDarkSkinID) the current one, red rising.
inline void useSkin(int skin)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    auto& manager = QVSkinThemeManager::shareSkinManager();
    manager.switchThemeStyleByID(skin);
    manager.updateRedGreenColor(false);
}

// Some pixel of the area is nearer the colour than the chart's background, and within `tolerance`
// of it (thin antialiased lines cover a pixel only in part).
inline testing::AssertionResult lineColorIn(const QImage& image, const QRect& area, const QColor& color,
                                            int tolerance = 110)
{
    const QColor background = skinColor("kTheme_kmain_bg");
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int d = colorDistance(c, color);
            if (d <= tolerance && 2 * d < colorDistance(c, background))
                return testing::AssertionSuccess();
        }
    return testing::AssertionFailure() << "no pixel near " << color.name().toStdString() << " in (" << area.x() << ","
                                       << area.y() << " " << area.width() << "x" << area.height() << ")";
}

} // namespace qvtest
