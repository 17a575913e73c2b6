#include "ui/controls/TextEditorChrome.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/CaretBlinker.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPainter>

namespace qv {

QColor skinColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

QColor colorOrSkin(const QColor& color, const char* skinName)
{
    return color.isValid() ? color : skinColor(skinName);
}

void applyEditorPalette(QWidget* edit, const QColor& selectionBg, const QColor& selectedText, const QColor& text)
{
    QPalette palette = edit->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, selectionBg);
        palette.setColor(group, QPalette::HighlightedText, selectedText);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Base, skinColor("kTheme_edit_bg"));
    }
    edit->setPalette(palette);
}

CaretBlinker* installLineEditCaret(QLineEdit* edit)
{
    edit->setStyle(hiddenCaretStyle());
    auto* blinker = new CaretBlinker(edit);
    QObject::connect(edit, &QLineEdit::cursorPositionChanged, blinker, &CaretBlinker::restart);
    return blinker;
}

bool lineEditCaretShown(const QLineEdit* edit, const CaretBlinker* blinker)
{
    return edit->hasFocus() && !edit->isReadOnly() && !edit->hasSelectedText() && blinker->isOn();
}

QRect lineEditCaretRect(const QRect& cursorRect)
{
    return QRect(cursorRect.center().x(), cursorRect.top() + 1, 1, std::max(1, cursorRect.height() - 2));
}

void paintCaret(QWidget* target, const QRect& caret, const QColor& color)
{
    QPainter painter(target);
    painter.fillRect(caret, color);
}

void pasteFirstLineInto(QLineEdit* edit)
{
    if (edit->isReadOnly())
        return;
    const QString clip = QApplication::clipboard()->text();
    if (clip.isEmpty() && !edit->hasSelectedText())
        return;
    edit->insert(firstLine(clip));
}

bool claimEditingShortcut(const QWidget* edit, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !edit->hasFocus())
        return false;
    const char key = commandKey(static_cast<QKeyEvent*>(event));
    if (key == 'x' || key == 'c' || key == 'v' || key == 'z' || key == 'a' || key == 'w') {
        event->accept();
        return true;
    }
    return false;
}

} // namespace qv
