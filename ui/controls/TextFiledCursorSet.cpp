#include "ui/controls/TextFiledCursorSet.h"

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

TextFiledCursorSet::TextFiledCursorSet(QWidget* parent) : QLineEdit(parent)
{
    m_blinker = qv::installLineEditCaret(this);
    connect(this, &QLineEdit::textChanged, m_blinker, &qv::CaretBlinker::restart);
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this,
            &TextFiledCursorSet::setFieldEditorColor);
    setFieldEditorColor();
}

TextFiledCursorSet::~TextFiledCursorSet() = default;

void TextFiledCursorSet::setCursorColor(const QColor& color)
{
    m_cursorColor = color;
    update();
}

void TextFiledCursorSet::setSelTxtColor(const QColor& color)
{
    m_selTxtColor = color;
    setFieldEditorColor();
}

void TextFiledCursorSet::setSelBgColor(const QColor& color)
{
    m_selBgColor = color;
    setFieldEditorColor();
}

void TextFiledCursorSet::setTextColor(const QColor& color)
{
    m_textColor = color;
    setFieldEditorColor();
}

QColor TextFiledCursorSet::effectiveCursorColor() const
{
    return qv::colorOrSkin(m_cursorColor, "kTheme_edit_cursor");
}

QColor TextFiledCursorSet::effectiveSelTxtColor() const
{
    return qv::colorOrSkin(m_selTxtColor, "kTheme_t_main");
}

QColor TextFiledCursorSet::effectiveSelBgColor() const
{
    return qv::colorOrSkin(m_selBgColor, "kTheme_TextView_BgColor");
}

void TextFiledCursorSet::setFieldEditorColor()
{
    qv::applyEditorPalette(this, effectiveSelBgColor(), effectiveSelTxtColor(),
                           qv::colorOrSkin(m_textColor, "kTheme_t_main"));
    update();
}

bool TextFiledCursorSet::isCaretShown() const
{
    return qv::lineEditCaretShown(this, m_blinker);
}

QRect TextFiledCursorSet::caretRect() const
{
    return qv::lineEditCaretRect(cursorRect());
}

void TextFiledCursorSet::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!isCaretShown())
        return;
    qv::paintCaret(this, caretRect(), effectiveCursorColor());
}

void TextFiledCursorSet::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_blinker->start();
    // Coming back from a menu or from another window continues the same editing.
    if (m_editing)
        return;
    m_editing = true;
    // Focus by keyboard or by the program leaves the caret after the last character with nothing
    // selected; a click places it where the click is.
    if (event->reason() != Qt::MouseFocusReason)
        setCursorPosition(int(text().size()));
    if (auto* d = responDelegate())
        d->txtFieldDidBecomeFirstResponder(this);
}

void TextFiledCursorSet::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (m_editing && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
        m_editing = false;
        QPointer<TextFiledCursorSet> self(this);
        if (auto* d = responDelegate())
            d->txtFieldDidResignFirstResponder(this);
        if (!self)
            return;
    }
    m_blinker->stop();
    QLineEdit::focusOutEvent(event);
}

bool TextFiledCursorSet::event(QEvent* event)
{
    // Ctrl+Q stays with the application.
    if (qv::claimEditingShortcut(this, event))
        return true;
    return QLineEdit::event(event);
}

bool TextFiledCursorSet::performKeyEquivalent(QKeyEvent* event)
{
    return qv::performEditingShortcut(this, event, [this] { pasteFirstLine(); });
}

void TextFiledCursorSet::keyPressEvent(QKeyEvent* event)
{
    if (qv::handleCommandKeyPress(this, event))
        return;
    if (event->matches(QKeySequence::Paste)) {
        pasteFirstLine();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextFiledCursorSet::pasteFirstLine()
{
    qv::pasteFirstLineInto(this);
}

void TextFiledCursorSet::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto add = [menu](const char* text, const char* name, bool enabled, auto slot) {
        QAction* a = menu->addAction(QVLocalizedString(text));
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(enabled);
        QObject::connect(a, &QAction::triggered, menu, slot);
        return a;
    };
    const bool editable = !isReadOnly();
    add("撤销", "edit-undo", editable && isUndoAvailable(), [this] { undo(); });
    menu->addSeparator();
    add("剪切", "edit-cut", editable && hasSelectedText(), [this] { cut(); });
    add("复制", "edit-copy", hasSelectedText(), [this] { copy(); });
    add("粘贴", "edit-paste", editable && !QApplication::clipboard()->text().isEmpty(), [this] { pasteFirstLine(); });
    menu->addSeparator();
    add("全选", "select-all", !text().isEmpty(), [this] { selectAll(); });
    menu->popup(event->globalPos());
}

void TextFiledCursorSet::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (!mime || !mime->hasText() || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString text = mime->text();
    const QString line = qv::firstLine(text);
    if (line.size() == text.size()) {
        QLineEdit::dropEvent(event);
        return;
    }
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    insert(line);
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}
