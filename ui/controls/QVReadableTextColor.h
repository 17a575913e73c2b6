#pragma once

#include <QColor>

namespace qv {

// WCAG's contrast ratio of two opaque colours: 1 (the same luminance) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);
// A text colour that reads on the background: `preferred` when it stands at least 3:1 against
// it (WCAG's large-text ratio), else whichever of `preferred` and `alternative` stands out more
// (a white label on a bar that is pale in one skin and dark in the other).
QColor readableTextColor(const QColor& background, const QColor& preferred, const QColor& alternative);
// The colour itself when it stands at least `ratio` (3:1 unless told, WCAG's large-text ratio;
// 4.5 for body text) against the background, else the nearest shade of its hue that does: darker
// on a light background, lighter on a dark one (a line's colour written as text on a pale bar).
// A translucent colour is judged as it shows over the background; its shade is opaque.
QColor readableShade(const QColor& colour, const QColor& background, double ratio = 3.0);

} // namespace qv
