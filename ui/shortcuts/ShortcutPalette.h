#pragma once

#include <QColor>

// The colours of the shortcut settings page and its recorders. The white skin has the page's
// own light greys; the dark skin takes the matching colours of the skin, so that the page sits
// in the dark settings window like its other pages.
namespace qv::shortcutpalette {

struct Palette {
    QColor page;            // the page's ground and the group list
    QColor chosen;          // the chosen group
    QColor text;            // group names, descriptions, keys
    QColor secondaryText;   // column titles and the retry bar's text
    QColor line;            // separators
    QColor field;           // a recorder at rest
    QColor fieldBorder;
    QColor recordingField;  // a recorder while recording
    QColor recordingBorder;
    QColor disabledText;
};

// For the current skin.
Palette current();

} // namespace qv::shortcutpalette
