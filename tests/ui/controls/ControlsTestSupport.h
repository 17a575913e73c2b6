#pragma once

#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"

#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <functional>

namespace ctltest {

// Makes `skin` (0 white, 1 dark) the current skin, red rises.
inline void useSkin(int skin)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    auto& manager = QVSkinThemeManager::shareSkinManager();
    manager.switchThemeStyleByID(skin);
    manager.updateRedGreenColor(false);
}

inline QColor skinColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

inline const char* skinName(int skin)
{
    return skin == 0 ? "white" : "dark";
}

// Renders the widget and keeps the picture under the shots folder.
inline QImage shot(QWidget& widget, const QString& name)
{
    QImage image = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    image.save(qvtest::shotPath(name));
    return image;
}

// Whether the pixel is the colour within a tolerance on each channel.
inline bool near(QRgb pixel, const QColor& color, int tolerance = 8)
{
    return std::abs(qRed(pixel) - color.red()) <= tolerance && std::abs(qGreen(pixel) - color.green()) <= tolerance
           && std::abs(qBlue(pixel) - color.blue()) <= tolerance;
}

inline QString hex(QRgb pixel)
{
    return QColor::fromRgba(pixel).name(QColor::HexArgb);
}

} // namespace ctltest
