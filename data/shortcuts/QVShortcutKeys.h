#pragma once

#include <QKeyCombination>
#include <QString>

// The one table between the hot-key table's stored key codes and modifier bits and Qt's keys.
// Stored key codes are the virtual key codes of the classic desktop keyboard (0 = A, 37 = L,
// 122 = F1, 126 = up arrow), kept because stored tables and the server copy use them. Modifiers:
// Control and Command -> Qt Ctrl (Ctrl is recorded as Control), Option <-> Qt Alt, Shift <->
// Qt Shift; Qt's Meta (the desktop's Super key) is none of them. Key texts are those of the US
// keyboard layout.
namespace qv::shortcutkeys {

// The Qt key (with Qt::KeypadModifier for keypad keys) of a stored key code; Qt::Key_unknown
// when there is none.
QKeyCombination qtKeyForCode(qint64 keyCode);
// The stored key code of a Qt key (keypad keys when `keypad`); shifted symbols of the US layout
// ("!", "{" ...) give their base key. -1 when the key has no stored code (modifier keys alone,
// media keys ...).
qint64 codeForQtKey(int key, bool keypad);

// Stored modifier bits <-> Qt modifiers (only Shift, Control, Option, Command / Ctrl, Alt, Shift
// are converted).
Qt::KeyboardModifiers qtModifiersForFlags(quint64 flags);
quint64 flagsForQtModifiers(Qt::KeyboardModifiers modifiers);

// The fixed key text of the display table (arrows, Return, Space, function keys "F1".."F19",
// keypad digits ...), or the US layout's upper-cased character; empty for unknown codes.
QString keyText(qint64 keyCode);

// Function-key number (1..19) of a stored code; 0 when the code is no function key.
int functionKeyNumber(qint64 keyCode);

} // namespace qv::shortcutkeys
