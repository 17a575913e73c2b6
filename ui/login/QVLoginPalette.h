#pragma once

#include <QColor>

// The login window and its code panel keep one fixed light look whatever the skin: these are
// its colours.
namespace qv::loginPalette {

inline QColor text() { return QColor(0x18, 0x18, 0x18); }          // "#181818"
inline QColor placeholder() { return QColor(0x99, 0x99, 0x99); }   // "#999999"
inline QColor border() { return QColor(0xDA, 0xDA, 0xDA); }        // "#DADADA"
inline QColor accent() { return QColor(0xCC, 0x66, 0x00); }        // "#CC6600": login and send buttons, the white skin's accent
inline QColor counting() { return QColor(0x99, 0x99, 0x99); }      // count-down title
inline QColor link() { return QColor(0x00, 0x8C, 0xFF); }          // "#008CFF"
inline QColor regionButton() { return QColor(0xEE, 0xF0, 0xF3); }  // "#EEF0F3"
inline QColor hover() { return QColor(0xD9, 0xE9, 0xFC); }         // "#D9E9FC"
inline QColor cover() { return QColor(0xF9, 0xF9, 0xF9); }         // "#F9f9f9": behind the code panel
inline QColor selection() { return QColor(0xB4, 0xD8, 0xFD); }     // "#B4D8FD"
inline QColor white() { return QColor(Qt::white); }
inline QColor error() { return QColor(0xE8, 0x3B, 0x3B); }

} // namespace qv::loginPalette
