#pragma once

class QMenu;
class QMenuBar;
class QObject;

namespace qv {

// Gives a pop-up menu the skin's colours: the pop-up ground, the main text (disabled items in a
// shade that still reads), the selection's colour under the hovered item. The colours are taken
// again each time the menu (or one of its submenus, made before or after) opens, so a menu made
// in one skin opens in the current one.
void followSkin(QMenu* menu);

// Gives a window's menu bar the skin's colours, those of the title strip under it (its ground,
// its text and the open menu's title), now and again at every skin switch.
void followSkin(QMenuBar* bar);

// Every plain pop-up menu and menu bar of the program follows the skin: one without a style sheet
// of its own gets followSkin() when it is first shown (the terminal installs this once at start).
// Removed with the returned object.
QObject* followSkinInEveryMenu(QObject* application);

} // namespace qv
