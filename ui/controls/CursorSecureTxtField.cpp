/*
 * Adapts a line edit for passwords, with copy and cut blocked and text coming in by typing,
 * pasting or dropping. A shortcut first passes event(), which claims it, then reaches
 * keyPressEvent(), which handles it there or through performKeyEquivalent(); pasting by key or
 * menu ends in pasteFirstLine(). Focus changes drive the caret's blink and the delegate's reports,
 * and m_editing keeps those reports in pairs.
 */
#include "ui/controls/CursorSecureTxtField.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/CaretBlinker.h"
#include "ui/controls/EditingKeys.h"
#include "ui/controls/TextEditorChrome.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

CursorSecureTxtField::CursorSecureTxtField(QWidget* parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setDragEnabled(false);
    setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    m_blinker = qv::installLineEditCaret(this);
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this,
            &CursorSecureTxtField::setFieldEditorColor);
    setFieldEditorColor();
}

CursorSecureTxtField::~CursorSecureTxtField() = default;

// The caret colour is read at each paint, so a repaint is enough; the two selection colours below
// go into the palette and need setFieldEditorColor().
void CursorSecureTxtField::setCursorColor(const QColor& color)
{
    m_cursorColor = color;
    update();
}

void CursorSecureTxtField::setSelTxtColor(const QColor& color)
{
    m_selTxtColor = color;
    setFieldEditorColor();
}

void CursorSecureTxtField::setSelBgColor(const QColor& color)
{
    m_selBgColor = color;
    setFieldEditorColor();
}

QColor CursorSecureTxtField::effectiveCursorColor() const
{
    return qv::colorOrSkin(m_cursorColor, "kTheme_edit_cursor");
}

QColor CursorSecureTxtField::effectiveSelTxtColor() const
{
    return qv::colorOrSkin(m_selTxtColor, "kTheme_t_main");
}

QColor CursorSecureTxtField::effectiveSelBgColor() const
{
    return qv::colorOrSkin(m_selBgColor, "kTheme_TextView_BgColor");
}

void CursorSecureTxtField::setFieldEditorColor()
{
    qv::applyEditorPalette(this, effectiveSelBgColor(), effectiveSelTxtColor(), qv::skinColor("kTheme_t_main"));
    update();
}

bool CursorSecureTxtField::isCaretShown() const
{
    return qv::lineEditCaretShown(this, m_blinker);
}

QRect CursorSecureTxtField::caretRect() const
{
    return qv::lineEditCaretRect(cursorRect());
}

void CursorSecureTxtField::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so that the caret lies on top of the text and background.
    QLineEdit::paintEvent(event);
    if (!isCaretShown())
        return;
    qv::paintCaret(this, caretRect(), effectiveCursorColor());
}

void CursorSecureTxtField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_blinker->start();
    // Still set when focus returns from a pop-up or another window, since focusOutEvent() does not
    // end the editing for those. Opening and closing the context menu thus stops and restarts the
    // blink, but the delegate hears nothing.
    if (m_editing)
        return;
    m_editing = true;
    if (auto* d = responDelegate())
        d->securityTxtFieldDidBecomeFirstResponder(this);
}

void CursorSecureTxtField::focusOutEvent(QFocusEvent* event)
{
    m_blinker->stop();
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (!m_editing || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    m_editing = false;
    if (auto* d = responDelegate())
        d->securityTxtFieldDidResignFirstResponder(this);
}

bool CursorSecureTxtField::event(QEvent* event)
{
    // Qt asks with this event before it triggers a shortcut. Accepting it makes the key arrive as
    // an ordinary key press, so a window shortcut on the same keys does not take it from the
    // field.
    if (event->type() == QEvent::ShortcutOverride && hasFocus()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const char c = qv::commandKey(key);
        // Copy and cut are claimed so that no window shortcut copies anything either.
        if (c == 'x' || c == 'c' || c == 'v' || c == 'z' || c == 'a' || key->matches(QKeySequence::Copy)
            || key->matches(QKeySequence::Cut)) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

bool CursorSecureTxtField::performKeyEquivalent(QKeyEvent* event)
{
    if (!hasFocus())
        return false;
    switch (qv::commandKey(event)) {
    case 'v':
        pasteFirstLine();
        break;
    case 'z':
        undo();
        break;
    case 'a':
        selectAll();
        break;
    default:
        break;
    }
    return false;
}

void CursorSecureTxtField::keyPressEvent(QKeyEvent* event)
{
    const char key = qv::commandKey(event);
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) || key == 'c' || key == 'x') {
        // Nothing leaves the field.
        event->accept();
        return;
    }
    // Handled here so that the base class, whose paste is not limited to the first line, does not
    // see these keys. The Paste match also covers the platform's other paste keys, which
    // commandKey() need not report as 'v'.
    if (key == 'v' || key == 'z' || key == 'a' || event->matches(QKeySequence::Paste)) {
        if (hasFocus()) {
            if (event->matches(QKeySequence::Paste))
                pasteFirstLine();
            else
                performKeyEquivalent(event);
        }
        event->accept();
        return;
    }
    // Other command keys are left unaccepted, so they travel on to the parent widget.
    if (key != 0) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CursorSecureTxtField::pasteFirstLine()
{
    qv::pasteFirstLineInto(this);
}

void CursorSecureTxtField::contextMenuEvent(QContextMenuEvent* event)
{
    // Only what brings text in or selects it: no copy, no cut.
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu has to outlive this call; it deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* paste = menu->addAction(QVLocalizedString("粘贴"));
    paste->setObjectName(QStringLiteral("edit-paste"));
    paste->setEnabled(!isReadOnly() && !QApplication::clipboard()->text().isEmpty());
    connect(paste, &QAction::triggered, this, &CursorSecureTxtField::pasteFirstLine);
    QAction* all = menu->addAction(QVLocalizedString("全选"));
    all->setObjectName(QStringLiteral("select-all"));
    all->setEnabled(!text().isEmpty());
    connect(all, &QAction::triggered, this, &QLineEdit::selectAll);
    menu->popup(event->globalPos());
}

void CursorSecureTxtField::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (!mime || !mime->hasText() || isReadOnly()) {
        event->ignore();
        return;
    }
    // Moving the caret also clears the selection, so insert() adds the text at the drop point
    // instead of replacing what was selected.
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    insert(qv::firstLine(mime->text()));
    event->acceptProposedAction();
}

QVariant CursorSecureTxtField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Input methods get no surrounding text of a password.
    if (query == Qt::ImSurroundingText || query == Qt::ImCurrentSelection || query == Qt::ImTextBeforeCursor
        || query == Qt::ImTextAfterCursor)
        return QString();
    // Other queries, such as the caret's rectangle, keep their normal answers, so an input method
    // can still place its window.
    return QLineEdit::inputMethodQuery(query);
}
