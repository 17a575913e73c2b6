/*
 * Turns skin image names and file paths into pixmaps held in Qt's application-wide pixmap cache.
 * Both name lookups ask the skin manager first and then load the path it gives through
 * pixmapFromImageFile().
 */
#include "ui/controls/QVSkinImage.h"

#include "core/base/QVLogging.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QImageReader>
#include <QPixmapCache>

namespace qv {

namespace {
constexpr qreal kImageScale = 2.0;
}

QPixmap pixmapFromImageFile(const QString& path)
{
    if (path.isEmpty())
        return {};
    // The prefix keeps these entries apart from other users of the shared cache.
    const QString cacheKey = QStringLiteral("qvimg:") + path;
    QPixmap cached;
    if (QPixmapCache::find(cacheKey, &cached))
        return cached;
    QImageReader reader(path);
    const QSize natural = reader.size();
    // The size is set before decoding so that vector images are rendered at the larger size
    // instead of being enlarged later. A 16x16 image is read as 32x32 and, with ratio 2, still
    // measures 16x16 points.
    if (natural.isValid() && !natural.isEmpty())
        reader.setScaledSize(natural * kImageScale);
    QImage image = reader.read();
    // Failures are not cached, so each further request tries the file again and logs again.
    if (image.isNull()) {
        qCWarning(lcUi) << "image cannot be decoded:" << path << reader.errorString();
        return {};
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(natural.isValid() && !natural.isEmpty() ? kImageScale : 1.0);
    QPixmapCache::insert(cacheKey, pixmap);
    return pixmap;
}

QPixmap skinImage(const QString& name)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    if (skin.imageForName(name).isNull()) // logs an unknown name once
        return {};
    return pixmapFromImageFile(skin.imageStringForName(name));
}

QPixmap commonImage(const QString& name)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    if (skin.commonImageForName(name).isNull())
        return {};
    return pixmapFromImageFile(skin.commonImagePathForName(name));
}

QSizeF imageSizeInPoints(const QPixmap& image)
{
    return image.isNull() ? QSizeF() : image.deviceIndependentSize();
}

} // namespace qv
