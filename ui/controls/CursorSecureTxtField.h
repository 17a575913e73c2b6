#pragma once

#include "ui/common/WeakDelegate.h"

#include <QColor>
#include <QLineEdit>

class CursorSecureTxtField;

namespace qv {
class CaretBlinker;
}

// Focus reports of a password field. Both optional.
class SecurityTxtFieldResponderDelegate {
public:
    virtual ~SecurityTxtFieldResponderDelegate() = default;
    virtual void securityTxtFieldDidBecomeFirstResponder(CursorSecureTxtField* field) { Q_UNUSED(field); }
    virtual void securityTxtFieldDidResignFirstResponder(CursorSecureTxtField* field) { Q_UNUSED(field); }
};

// The password field of the login window. Its text never leaves it: no copy, cut, drag or
// context-menu copy, no autofill or prediction, and nothing logs it. Pasting in keeps the
// clipboard's first line. The caret, selection, text and background take the skin's colours until
// an owner sets its own caret and selection colours.
class CursorSecureTxtField : public QLineEdit {
    Q_OBJECT
public:
    explicit CursorSecureTxtField(QWidget* parent = nullptr);
    ~CursorSecureTxtField() override;

    QColor cursorColor() const { return m_cursorColor; }
    void setCursorColor(const QColor& color);
    QColor selTxtColor() const { return m_selTxtColor; }
    void setSelTxtColor(const QColor& color);
    QColor selBgColor() const { return m_selBgColor; }
    void setSelBgColor(const QColor& color);

    QColor effectiveCursorColor() const;
    QColor effectiveSelTxtColor() const;
    QColor effectiveSelBgColor() const;

    void setResponDelegate(SecurityTxtFieldResponderDelegate* delegate) { m_delegate.set(delegate); }
    SecurityTxtFieldResponderDelegate* responDelegate() const { return m_delegate.get(); }

    void setFieldEditorColor();

    // Editing shortcuts: select all, undo and paste work; copy and cut do nothing. Never reports
    // a shortcut as handled, as nothing of the text goes out.
    bool performKeyEquivalent(QKeyEvent* event);

    bool isCaretShown() const;
    QRect caretRect() const;

    // Input methods get no text of the password around the caret.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void pasteFirstLine();

    QColor m_cursorColor;
    QColor m_selTxtColor;
    QColor m_selBgColor;
    qv::WeakDelegate<SecurityTxtFieldResponderDelegate> m_delegate;
    qv::CaretBlinker* m_blinker = nullptr;
    bool m_editing = false;
};
