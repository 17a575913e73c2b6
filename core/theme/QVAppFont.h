#pragma once

#include <QStringList>

// The application font. Layouts are drawn to the metrics of a Latin sans serif (line height about
// 1.2 of the size) with Chinese characters taken from a Chinese face. Left to the system, a
// Chinese locale makes a Chinese face the first choice for every character: Latin texts and
// digits then get its taller lines and other glyph shapes, and fixed layouts overlap. So the
// application names both: a Latin family first, whose metrics every line takes, then a Simplified
// Chinese one for the characters the first lacks.
namespace qv {

// The families chosen from what is installed: [Latin, Chinese, the system's default], each only
// when found (an empty list when nothing is installed, as on a machine without fonts).
QStringList applicationFontFamilies();

// Makes the application font use applicationFontFamilies() at the system's default size.
// Needs a QGuiApplication.
void installApplicationFont();

} // namespace qv
