/*
 * Draws the caret of a QTextEdit by hand so that it can take the skin's colour. The blinker on the
 * viewport supplies the on/off phase: focus events start and stop it, and a cursor move restarts
 * it. paintEvent() lets QTextEdit draw the text first, reports a changed caret place to the
 * delegate, then paints the caret on top.
 */
#include "ui/controls/QVTextViewCursor.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/CaretBlinker.h"
#include "ui/controls/TextEditorChrome.h"

#include <QMouseEvent>
#include <QPointer>

QVTextViewCursor::QVTextViewCursor(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    // Width 0 keeps QTextEdit from drawing its own caret beside the painted one.
    setCursorWidth(0);
    m_blinker = new qv::CaretBlinker(viewport());
    connect(this, &QTextEdit::cursorPositionChanged, m_blinker, &qv::CaretBlinker::restart);
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this,
            &QVTextViewCursor::applyColors);
    // The signal reports later skin changes only, so the first palette is set here.
    applyColors();
}

QVTextViewCursor::~QVTextViewCursor() = default;

void QVTextViewCursor::setCursorColor(const QColor& color)
{
    m_cursorColor = color;
    viewport()->update();
}

QColor QVTextViewCursor::effectiveCursorColor() const
{
    return qv::colorOrSkin(m_cursorColor, "kTheme_edit_cursor");
}

void QVTextViewCursor::applyColors()
{
    qv::applyEditorPalette(this, qv::skinColor("kTheme_TextView_BgColor"), qv::skinColor("kTheme_t_main"),
                           qv::skinColor("kTheme_t_main"));
    viewport()->update();
}

bool QVTextViewCursor::isCaretShown() const
{
    return hasFocus() && !isReadOnly() && !textCursor().hasSelection() && m_blinker->isOn();
}

QRect QVTextViewCursor::caretRect() const
{
    const QRect r = cursorRect();
    return QRect(r.left(), r.top(), 1, std::max(1, r.height()));
}

void QVTextViewCursor::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    if (!hasFocus() || isReadOnly())
        return;
    const QRect caret = caretRect();
    if (caret != m_rect) {
        // Stored before the call, so a repaint caused by the delegate does not report the same
        // place again. This comes ahead of the blink test, so a move is reported in the off phase
        // too.
        m_rect = caret;
        if (auto* d = textViewDelegate())
            d->insertionPointInRect(caret);
    }
    if (!isCaretShown())
        return;
    qv::paintCaret(viewport(), caret, effectiveCursorColor());
}

void QVTextViewCursor::mousePressEvent(QMouseEvent* event)
{
    // Handling the press can run code that deletes this view; the guard is read before any member
    // is used again.
    QPointer<QVTextViewCursor> self(this);
    QTextEdit::mousePressEvent(event);
    if (!self)
        return;
    if (auto* d = textViewDelegate())
        d->mouseDownClick(this, event);
}

void QVTextViewCursor::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    m_blinker->start();
}

void QVTextViewCursor::focusOutEvent(QFocusEvent* event)
{
    m_blinker->stop();
    QTextEdit::focusOutEvent(event);
}

bool QVTextViewCursor::event(QEvent* event)
{
    if (qv::claimEditingShortcut(this, event))
        return true;
    // Unclaimed events must get here, as QTextEdit::event() dispatches to the handlers below.
    return QTextEdit::event(event);
}

bool QVTextViewCursor::performKeyEquivalent(QKeyEvent* event)
{
    return qv::performEditingShortcut(this, event, [this] { paste(); });
}

void QVTextViewCursor::keyPressEvent(QKeyEvent* event)
{
    if (qv::handleCommandKeyPress(this, event))
        return;
    QTextEdit::keyPressEvent(event);
}
