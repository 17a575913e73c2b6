#pragma once

#include <QPixmap>
#include <QString>

namespace qv {

// Images of the skin manager as pixmaps at their natural size in points (drawn at twice the
// resolution, so they stay sharp on high-density screens). A name the skin does not know gives a
// null pixmap; the skin manager logs it once per name. An unreadable file gives a null pixmap.
QPixmap skinImage(const QString& name);   // differs between the two skins
QPixmap commonImage(const QString& name); // the same in both skins

// A pixmap from an image file at its natural size (null when the file cannot be decoded).
QPixmap pixmapFromImageFile(const QString& path);

// An image's size in points (its device-independent size).
QSizeF imageSizeInPoints(const QPixmap& image);

} // namespace qv
