#include "ui/controls/TextFiledCursorSet.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/CaretBlinker.h"
#include "ui/controls/EditingKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>

namespace {
QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}
} // namespace

TextFiledCursorSet::TextFiledCursorSet(QWidget* parent) : QLineEdit(parent)
{
    setStyle(qv::hiddenCaretStyle());
    m_blinker = new qv::CaretBlinker(this);
    connect(this, &QLineEdit::cursorPositionChanged, m_blinker, &qv::CaretBlinker::restart);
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
    return m_cursorColor.isValid() ? m_cursorColor : skin("kTheme_edit_cursor");
}

QColor TextFiledCursorSet::effectiveSelTxtColor() const
{
    return m_selTxtColor.isValid() ? m_selTxtColor : skin("kTheme_t_main");
}

QColor TextFiledCursorSet::effectiveSelBgColor() const
{
    return m_selBgColor.isValid() ? m_selBgColor : skin("kTheme_TextView_BgColor");
}

void TextFiledCursorSet::setFieldEditorColor()
{
    QPalette palette = this->palette();
    const QColor text = m_textColor.isValid() ? m_textColor : skin("kTheme_t_main");
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, effectiveSelBgColor());
        palette.setColor(group, QPalette::HighlightedText, effectiveSelTxtColor());
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Base, skin("kTheme_edit_bg"));
    }
    setPalette(palette);
    update();
}

bool TextFiledCursorSet::isCaretShown() const
{
    return hasFocus() && !isReadOnly() && !hasSelectedText() && m_blinker->isOn();
}

QRect TextFiledCursorSet::caretRect() const
{
    const QRect r = cursorRect();
    return QRect(r.center().x(), r.top() + 1, 1, std::max(1, r.height() - 2));
}

void TextFiledCursorSet::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!isCaretShown())
        return;
    QPainter painter(this);
    painter.fillRect(caretRect(), effectiveCursorColor());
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
    // Claim the editing shortcuts before window or application shortcuts see them; Ctrl+Q stays
    // with the application.
    if (event->type() == QEvent::ShortcutOverride && hasFocus()) {
        const char key = qv::commandKey(static_cast<QKeyEvent*>(event));
        if (key == 'x' || key == 'c' || key == 'v' || key == 'z' || key == 'a' || key == 'w') {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

bool TextFiledCursorSet::performKeyEquivalent(QKeyEvent* event)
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
        pasteFirstLine();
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

void TextFiledCursorSet::keyPressEvent(QKeyEvent* event)
{
    const char key = qv::commandKey(event);
    if (key == 'q') {
        event->ignore();
        return;
    }
    if (key != 0 && hasFocus()) {
        QPointer<TextFiledCursorSet> self(this);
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
    if (event->matches(QKeySequence::Paste)) {
        pasteFirstLine();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextFiledCursorSet::pasteFirstLine()
{
    if (isReadOnly())
        return;
    const QString clip = QApplication::clipboard()->text();
    if (clip.isEmpty() && !hasSelectedText())
        return;
    insert(qv::firstLine(clip));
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
