#pragma once

class QMenu;

namespace qv {

// Gives a pop-up menu the skin's colours: the pop-up ground, the main text (disabled items in a
// shade that still reads), the selection's colour under the hovered item. The colours are taken
// again each time the menu (or one of its submenus, made before or after) opens, so a menu made
// in one skin opens in the current one.
void followSkin(QMenu* menu);

} // namespace qv
