#pragma once

#include "ui/common/WeakDelegate.h"

#include <QColor>
#include <QTextEdit>

class QVTextViewCursor;

namespace qv {
class CaretBlinker;
}

// Caret and click reports of a multi-line text view. Both optional.
class QVTextViewDelegate {
public:
    virtual ~QVTextViewDelegate() = default;
    // The caret is drawn at a new place (once per place, not on every blink); viewport coordinates.
    virtual void insertionPointInRect(const QRect& rect) { Q_UNUSED(rect); }
    // After the view handled a mouse press.
    virtual void mouseDownClick(QVTextViewCursor* textView, QMouseEvent* event)
    {
        Q_UNUSED(textView);
        Q_UNUSED(event);
    }
};

// A plain-text multi-line editor (investment notes) with the skin's caret and selection colours,
// the editing shortcuts, and reports of caret moves and clicks.
class QVTextViewCursor : public QTextEdit {
    Q_OBJECT
public:
    explicit QVTextViewCursor(QWidget* parent = nullptr);
    ~QVTextViewCursor() override;

    // Invalid takes the skin's "kTheme_edit_cursor".
    QColor cursorColor() const { return m_cursorColor; }
    void setCursorColor(const QColor& color);
    QColor effectiveCursorColor() const;

    void setTextViewDelegate(QVTextViewDelegate* delegate) { m_delegate.set(delegate); }
    QVTextViewDelegate* textViewDelegate() const { return m_delegate.get(); }

    // The last caret rectangle reported.
    QRect lastInsertionRect() const { return m_rect; }

    bool performKeyEquivalent(QKeyEvent* event);
    bool isCaretShown() const;
    QRect caretRect() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyColors();

    QColor m_cursorColor;
    QRect m_rect;
    qv::WeakDelegate<QVTextViewDelegate> m_delegate;
    qv::CaretBlinker* m_blinker = nullptr;
};
