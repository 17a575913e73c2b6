#pragma once

#include "ui/controls/EditingKeys.h"

#include <QColor>
#include <QKeyEvent>
#include <QPointer>
#include <QRect>

class QLineEdit;
class QWidget;

namespace qv {

class CaretBlinker;

// What the kit's text controls (single-line fields, the password field, the multi-line view)
// share: skin colours, the palette of an editor, the caret they paint themselves and the editing
// shortcuts.

// A colour of the skin by its name.
QColor skinColor(const char* name);
// `color` when it is set, else the skin's colour `skinName`.
QColor colorOrSkin(const QColor& color, const char* skinName);

// Sets the selection, selected-text and text colours and the skin's editor background
// ("kTheme_edit_bg") on `edit`, for the active and the inactive window.
void applyEditorPalette(QWidget* edit, const QColor& selectionBg, const QColor& selectedText, const QColor& text);

// Makes a single-line field draw no caret of its own and returns the blinker of the caret it
// paints instead; the blink restarts on every caret move.
CaretBlinker* installLineEditCaret(QLineEdit* edit);
// Whether a single-line field's painted caret shows now.
bool lineEditCaretShown(const QLineEdit* edit, const CaretBlinker* blinker);
// The 1-point caret line of a single-line field inside its cursor rectangle.
QRect lineEditCaretRect(const QRect& cursorRect);
// Paints a caret line onto `target` (a widget or a viewport).
void paintCaret(QWidget* target, const QRect& caret, const QColor& color);
// Inserts the clipboard's first line over the selection of a single-line field (nothing into a
// read-only field, nothing when neither clipboard text nor a selection is there).
void pasteFirstLineInto(QLineEdit* edit);

// Claims the editing shortcuts (Ctrl+X/C/V/Z/A/W) before window or application shortcuts see
// them, while `edit` has focus; true when `event` was such a shortcut override and is accepted.
bool claimEditingShortcut(const QWidget* edit, QEvent* event);

// Runs an editing shortcut on a focused text control (QLineEdit or QTextEdit): Ctrl+X/C/Z/A cut,
// copy, undo and select all, Ctrl+V calls `paste`; true when it was consumed. Ctrl+W closes a
// visible window and is not consumed.
template <typename Edit, typename Paste>
bool performEditingShortcut(Edit* edit, QKeyEvent* event, Paste&& paste)
{
    if (!edit->hasFocus())
        return false;
    switch (commandKey(event)) {
    case 'x':
        edit->cut();
        return true;
    case 'c':
        edit->copy();
        return true;
    case 'v':
        paste();
        return true;
    case 'z':
        edit->undo();
        return true;
    case 'a':
        edit->selectAll();
        return true;
    case 'w':
        if (QWidget* w = edit->window(); w && w->isVisible())
            w->close();
        return false;
    default:
        return false;
    }
}

// The command keys of a key press on a text control whose `performKeyEquivalent` handles the
// editing shortcuts: Ctrl+Q is left to the application, a consumed shortcut is accepted, Ctrl+W
// goes on to the window. True when the key press is dealt with (the control may be gone then);
// false leaves it to the control's own handling.
template <typename Edit>
bool handleCommandKeyPress(Edit* edit, QKeyEvent* event)
{
    const char key = commandKey(event);
    if (key == 'q') {
        event->ignore();
        return true;
    }
    if (key != 0 && edit->hasFocus()) {
        QPointer<Edit> self(edit);
        if (edit->performKeyEquivalent(event)) {
            event->accept();
            return true;
        }
        if (!self)
            return true;
        if (key == 'w') {
            event->ignore();
            return true;
        }
    }
    return false;
}

} // namespace qv
