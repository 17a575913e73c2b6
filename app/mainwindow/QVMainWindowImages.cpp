/*
 * Looks up a main window image in the current skin first and among the common images second, and
 * turns an empty path into a null pixmap without reading a file.
 */
#include "app/mainwindow/QVMainWindowImages.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVSkinImage.h"

namespace qv {

QString mainWindowImagePath(const QString& name)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const QString own = skin.imageStringForName(name);
    if (!own.isEmpty())
        return own;
    return skin.commonImagePathForName(name);
}

QPixmap mainWindowImage(const QString& name)
{
    const QString path = mainWindowImagePath(name);
    return path.isEmpty() ? QPixmap() : pixmapFromImageFile(path);
}

} // namespace qv
