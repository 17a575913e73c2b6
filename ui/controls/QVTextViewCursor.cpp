#include "ui/controls/QVTextViewCursor.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/CaretBlinker.h"
#include "ui/controls/EditingKeys.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {
QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}
} // namespace

QVTextViewCursor::QVTextViewCursor(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setCursorWidth(0);
    m_blinker = new qv::CaretBlinker(viewport());
    connect(this, &QTextEdit::cursorPositionChanged, m_blinker, &qv::CaretBlinker::restart);
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this,
            &QVTextViewCursor::applyColors);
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
    return m_cursorColor.isValid() ? m_cursorColor : skin("kTheme_edit_cursor");
}

void QVTextViewCursor::applyColors()
{
    QPalette palette = this->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, skin("kTheme_TextView_BgColor"));
        palette.setColor(group, QPalette::HighlightedText, skin("kTheme_t_main"));
        palette.setColor(group, QPalette::Text, skin("kTheme_t_main"));
        palette.setColor(group, QPalette::Base, skin("kTheme_edit_bg"));
    }
    setPalette(palette);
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
        m_rect = caret;
        if (auto* d = textViewDelegate())
            d->insertionPointInRect(caret);
    }
    if (!isCaretShown())
        return;
    QPainter painter(viewport());
    painter.fillRect(caret, effectiveCursorColor());
}

void QVTextViewCursor::mousePressEvent(QMouseEvent* event)
{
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
    if (event->type() == QEvent::ShortcutOverride && hasFocus()) {
        const char key = qv::commandKey(static_cast<QKeyEvent*>(event));
        if (key == 'x' || key == 'c' || key == 'v' || key == 'z' || key == 'a' || key == 'w') {
            event->accept();
            return true;
        }
    }
    return QTextEdit::event(event);
}

bool QVTextViewCursor::performKeyEquivalent(QKeyEvent* event)
{
    if (!hasFocus())
        return false;
    switch (qv::commandKey(event)) {
    case 'x':
        cut();
        return true;
    case 'c':
        copy();
        return true;
    case 'v':
        paste();
        return true;
    case 'z':
        undo();
        return true;
    case 'a':
        selectAll();
        return true;
    case 'w':
        if (QWidget* w = window(); w && w->isVisible())
            w->close();
        return false;
    default:
        return false;
    }
}

void QVTextViewCursor::keyPressEvent(QKeyEvent* event)
{
    const char key = qv::commandKey(event);
    if (key == 'q') {
        event->ignore();
        return;
    }
    if (key != 0 && hasFocus()) {
        QPointer<QVTextViewCursor> self(this);
        if (performKeyEquivalent(event)) {
            event->accept();
            return;
        }
        if (!self)
            return;
        if (key == 'w') {
            event->ignore();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}
