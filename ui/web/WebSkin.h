#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

#include <functional>

class QPainter;

namespace qv {

// A colour of the current skin by its name, or the fallback while the skin has none by that name
// (before the first skin is in place).
QColor webSkinColor(const QString& name, const QColor& fallback);

// A step arrow of the web windows' title strip: the skin's image of the name when there is one,
// else an arrow drawn in the skin's main text colour (so it shows in both skins).
QPixmap webStepImage(const QString& imageName, bool back, int size);

// A square image of `size` points at twice the resolution, transparent, that `draw` paints with
// antialiasing (the title strips' marks).
QPixmap drawnWebImage(int size, const std::function<void(QPainter&)>& draw);

} // namespace qv
