#pragma once

#include <QPixmap>
#include <QString>

namespace qv {

// The main window's images by name: the skin's image when the current skin lists the name, else
// the application's own image of that name (the same in both skins). Empty / null when neither.
QString mainWindowImagePath(const QString& name);
QPixmap mainWindowImage(const QString& name);

} // namespace qv
