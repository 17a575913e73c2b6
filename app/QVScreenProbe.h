#pragma once

// A test hook: a production build has none.
#ifndef QV_PRODUCTION

#include <QColor>
#include <QHash>
#include <QStringList>

class QWidget;

// Reads what the visible windows show for the faults a user sees without any tool: a figure (a
// text with a digit: a number, a date, a time) elided or painted wider or taller than the part of
// its widget that is on screen; two texts painted over each other; a text fainter than 3:1
// against what is painted behind it (measured on a picture of its window); a window reaching out
// of its parent's screen; a row of widgets (a box layout) given less room than they need, so that
// they lie over each other or reach out of the row; a pop-up window left open after the window it
// belongs to was closed; a label's name cut short (the whole name in its tip) where the label
// holds the whole of it; a grid's name or code cut where the grid has the room for the whole
// of it, or a Chinese name cut to fewer than four characters. Labels and buttons are read; grids
// and charts count their own cut numbers. A widget (or one of its ancestors) whose "qvOverlay" property is true floats over the
// others by design and is left out of the overlap test; one whose "qvServerText" property is true
// shows a text the server wrote (a news or announcement headline) as written, and is left out of
// the script test (a name in another script than the screen's language).
namespace qv::screenprobe {

// The faults found, each a short sentence, by the widget that shows them (a window's own faults
// under the window).
QHash<const QWidget*, QStringList> faults();

// WCAG's contrast ratio of two colours (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);

} // namespace qv::screenprobe

#endif // QV_PRODUCTION
