#pragma once

#include "ui/common/WeakDelegate.h"

#include <QColor>
#include <QLineEdit>

class TextFiledCursorSet;

namespace qv {
class CaretBlinker;
}

// Focus reports of a field to its owner. Both optional.
class TextFiledCursorSetResponderDelegate {
public:
    virtual ~TextFiledCursorSetResponderDelegate() = default;
    virtual void txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) { Q_UNUSED(field); }
    // Editing ended (the field lost the focus).
    virtual void txtFieldDidResignFirstResponder(TextFiledCursorSet* field) { Q_UNUSED(field); }
};

// The kit's single-line text field (order tickets, search fields, the login account ...): its
// caret and selection take the skin's colours, the editing shortcuts (Ctrl+A/C/X/V/Z) always
// work, Ctrl+W closes its window, Ctrl+Q is left to the application, focus changes are reported
// to its owner, and pasted or dropped text keeps only its first line.
class TextFiledCursorSet : public QLineEdit {
    Q_OBJECT
public:
    explicit TextFiledCursorSet(QWidget* parent = nullptr);
    ~TextFiledCursorSet() override;

    // Invalid colours take the skin's: caret "kTheme_edit_cursor", selected text "kTheme_t_main",
    // selection "kTheme_TextView_BgColor".
    QColor cursorColor() const { return m_cursorColor; }
    void setCursorColor(const QColor& color);
    QColor selTxtColor() const { return m_selTxtColor; }
    void setSelTxtColor(const QColor& color);
    QColor selBgColor() const { return m_selBgColor; }
    void setSelBgColor(const QColor& color);
    // Text colour; invalid takes the skin's "kTheme_t_main".
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);

    QColor effectiveCursorColor() const;
    QColor effectiveSelTxtColor() const;
    QColor effectiveSelBgColor() const;

    // The field's owner; a QObject owner is held weakly.
    void setResponDelegate(TextFiledCursorSetResponderDelegate* delegate) { m_delegate.set(delegate); }
    TextFiledCursorSetResponderDelegate* responDelegate() const { return m_delegate.get(); }

    // Applies the caret, selection and text colours (after a skin change too).
    void setFieldEditorColor();

    // Handles an editing shortcut; true when it was consumed. Only while the field has focus.
    bool performKeyEquivalent(QKeyEvent* event);
    // Pastes the clipboard's first line over the selection.
    void pasteFirstLine();

    // Whether the painted caret is showing now.
    bool isCaretShown() const;
    // Where the caret is painted (a 1-point line), in the field's coordinates.
    QRect caretRect() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QColor m_cursorColor;
    QColor m_selTxtColor;
    QColor m_selBgColor;
    QColor m_textColor;
    qv::WeakDelegate<TextFiledCursorSetResponderDelegate> m_delegate;
    qv::CaretBlinker* m_blinker = nullptr;
    bool m_editing = false;
};
