#pragma once

#include <QColor>
#include <QString>

namespace qv {

// Colour from hexadecimal text. Every "#" is dropped and the rest is read case-insensitively:
// 3 digits RGB and 6 digits RRGGBB take the given alpha, 4 digits ARGB and 8 digits AARRGGBB
// carry their own alpha. A single digit counts twice ("F" is "FF"). A digit group reads its
// leading hexadecimal digits only (none reads 0). Any other length gives the clear colour.
QColor colorWithHexString(const QString& text, double alpha = 1.0);

// "#RRGGBB" in upper case; alpha is dropped.
QString colorToHexString(const QColor& color);

} // namespace qv
