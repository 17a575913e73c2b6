#pragma once

#include <QFont>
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

// Font sizes are logical pixels, as every length of the screens is: a size of N is N pixels at
// scale 1 whatever the screen's dots per inch (a point size would be 4/3 N pixels at 96 dpi).
// Sizes are whole pixels; a fraction is dropped (11.5 gives 11), so a size stepped down by any
// amount always gets smaller.

// The application font (its families, as installApplicationFont set them) at `pixels` logical
// pixels (its own size for 0 or less) with the weight.
QFont appFont(double pixels, QFont::Weight weight = QFont::Normal);
// Gives a font (a copy of the application's or of a widget's) a size of `pixels` logical pixels,
// keeping its families, weight and style. Every font of the product is sized through it (or
// appFont); a figure shrunk to fit its room says so where it shrinks.
void setFontPixels(QFont& font, double pixels);
// A font's size in logical pixels (one still sized in points counts 4/3 pixels a point, as at
// 96 dpi).
double fontPixels(const QFont& font);

} // namespace qv
