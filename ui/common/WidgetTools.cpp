/*
 * Stateless helpers that work on widgets handed in by the caller: tab order, pop-ups, file
 * dialogs, colours, selections, header titles, snapshots and placeholder pages. The file dialogs
 * differ only in their setup and all end in runPanel, which lets an optional delegate decide which
 * entries are listed and which choice is accepted. A pop-up borrows its content widget, gives it
 * back when it hides and then deletes itself. The WidgetTools helpers return early on null
 * widgets, whereas paintModulePlaceholder needs a real one.
 */
#include "ui/common/WidgetTools.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "data/theme/QVSkinThemeManager.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace qv {

namespace {

// Lists only the entries the delegate enables.
class DelegateFilter : public QSortFilterProxyModel {
public:
    explicit DelegateFilter(FilePanelDelegate* delegate, QObject* parent) : QSortFilterProxyModel(parent), m_delegate(delegate) {}

protected:
    // Folders are put to the delegate as well as files, so a refused folder disappears together
    // with everything below it. Without a file system model or a delegate nothing is filtered.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* fs = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!fs || !m_delegate)
            return true;
        const QModelIndex index = fs->index(row, 0, parent);
        return m_delegate->shouldEnableUrl(QUrl::fromLocalFile(fs->filePath(index)));
    }

private:
    FilePanelDelegate* m_delegate;
};

// Runs the dialog until a choice passes the delegate or the user cancels; cancelling gives an
// empty URL. A refused choice reopens the same dialog object. Only the first selected URL is
// looked at.
QUrl runPanel(QFileDialog& dialog, FilePanelDelegate* delegate)
{
    // Qt's own dialog is forced because a native one ignores the proxy model that does the
    // filtering. The proxy is a child of the dialog and goes away with it.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (delegate)
        dialog.setProxyModel(new DelegateFilter(delegate, &dialog));
    while (dialog.exec() == QDialog::Accepted) {
        const QList<QUrl> urls = dialog.selectedUrls();
        if (urls.isEmpty())
            return {};
        if (!delegate || delegate->validateUrl(urls.first()))
            return urls.first();
    }
    return {};
}

// Counts as empty: nothing, or a text that is empty or begins with a line break.
bool isEmptyText(const QString& text)
{
    // The order matters: front() may not be called on an empty string. "\npdf" counts as empty,
    // "pdf\n" does not.
    return text.isEmpty() || text.front() == u'\n' || text.front() == u'\r';
}

// The pop-up frame: hands its content back when it closes.
class Popover : public QFrame {
public:
    Popover(QWidget* owner, QWidget* content, std::function<void()> closed)
        : QFrame(owner, Qt::Popup), m_content(content), m_closed(std::move(closed))
    {
        setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(content);
        // Needed for content that was shown in a pop-up before: closing hides it explicitly, and
        // such a child would stay hidden when its new parent is shown.
        content->show();
    }

protected:
    void hideEvent(QHideEvent* event) override
    {
        QFrame::hideEvent(event);
        if (m_done)
            return;
        // Set before anything else runs, so a further hide event neither calls the callback again
        // nor detaches the content twice.
        m_done = true;
        if (m_content) {
            m_content->hide();
            // Detached before the pop-up is deleted, since a parent deletes its children. From
            // here on the content has no parent, and whoever supplied it must keep or delete it.
            m_content->setParent(nullptr);
        }
        if (m_closed)
            m_closed();
        // Deferred, because the pop-up is still inside its own event handler.
        deleteLater();
    }

private:
    // Guarded pointer: the content may be destroyed elsewhere while the pop-up is open.
    QPointer<QWidget> m_content;
    std::function<void()> m_closed;
    bool m_done = false;
};

} // namespace

// Walks Qt's circular focus chain once, from the focused widget back to itself, keeping the
// descendants of the window that accept Tab. No focus widget gives an empty list.
QList<QWidget*> WidgetTools::firstResponderTrainForWindow(QWidget* window)
{
    QList<QWidget*> train;
    if (!window)
        return train;
    QWidget* start = window->focusWidget();
    if (!start)
        return train;
    QWidget* w = start;
    do {
        if (w != window && window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            train.append(w);
        w = w->nextInFocusChain();
    } while (w && w != start);
    // The focused widget leads the list even if it takes focus by click only: with such a C
    // focused and Tab fields A and B after it, the result is C, A, B.
    if (train.isEmpty() || train.first() != start)
        train.prepend(start);
    return train;
}

void WidgetTools::windowSetFirstResponderTrain(QWidget* window, const QList<QWidget*>& train)
{
    if (!window || train.isEmpty())
        return;
    // Pairs are linked front to back, as setTabOrder requires: A, B, C becomes A-B, then B-C. A
    // null entry drops both pairs it belongs to, so its neighbours are not joined to each other.
    for (qsizetype i = 0; i + 1 < train.size(); ++i) {
        if (train[i] && train[i + 1])
            QWidget::setTabOrder(train[i], train[i + 1]);
    }
    if (train.first())
        train.first()->setFocus(Qt::OtherFocusReason);
}

// The returned pop-up deletes itself after hiding, so the pointer must not be used beyond that. On
// a null argument nothing is created and the closed callback is not called.
QWidget* WidgetTools::popoverWindow(QWidget* window, QWidget* relativeToView, QWidget* content, Edge preferredEdge,
                                    const QPoint& offset, std::function<void()> closed)
{
    if (!window || !relativeToView || !content)
        return nullptr;
    auto* popover = new Popover(window, content, std::move(closed));
    popover->adjustSize();
    // The offset is in the coordinates of relativeToView and shifts the whole anchor; the result
    // is global, as a pop-up window's move() expects.
    const QRect anchor(relativeToView->mapToGlobal(offset), relativeToView->size());
    const QSize size = popover->sizeHint();
    QPoint at;
    switch (preferredEdge) {
    case Edge::Top:
        at = QPoint(anchor.center().x() - size.width() / 2, anchor.top() - size.height());
        break;
    case Edge::Bottom:
        at = QPoint(anchor.center().x() - size.width() / 2, anchor.bottom() + 1);
        // QRect::bottom() is the last row inside: an anchor at y 100 with height 20 has bottom
        // 119, so the pop-up starts at 120, touching without overlap.
        break;
    case Edge::Left:
        at = QPoint(anchor.left() - size.width(), anchor.center().y() - size.height() / 2);
        break;
    case Edge::Right:
        at = QPoint(anchor.right() + 1, anchor.center().y() - size.height() / 2);
        break;
    }
    popover->move(at);
    popover->show();
    return popover;
}

QUrl WidgetTools::fileSaveURLWithExtension(const QString& extension, FilePanelDelegate* delegate)
{
    if (isEmptyText(extension))
        return {};
    QString ext = extension;
    // ".pdf" and "pdf" both give the filter "*.pdf", and a name typed as "report" comes back as
    // "report.pdf".
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("*.%1").arg(ext));
    dialog.setDefaultSuffix(ext);
    dialog.setFilter(dialog.filter() & ~QDir::Hidden);
    return runPanel(dialog, delegate);
}

QUrl WidgetTools::fileOpenURLWithDelegate(FilePanelDelegate* delegate)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runPanel(dialog, delegate);
}

QUrl WidgetTools::fileOpenURLDirectoryWithDelegate(FilePanelDelegate* delegate)
{
    return fileOpenURLDirectoryWithBeginDirectory(QString(), true, delegate);
}

QUrl WidgetTools::fileOpenURLDirectoryWithBeginDirectory(const QString& beginDirectory, FilePanelDelegate* delegate)
{
    return fileOpenURLDirectoryWithBeginDirectory(beginDirectory, true, delegate);
}

QUrl WidgetTools::fileOpenURLDirectoryWithBeginDirectory(const QString& beginDirectory, bool canCreateDirectories,
                                                         FilePanelDelegate* delegate)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    // Read-only covers more than creating folders: renaming and deleting inside the dialog are
    // disabled too.
    dialog.setOption(QFileDialog::ReadOnly, !canCreateDirectories);
    if (!beginDirectory.isEmpty())
        dialog.setDirectory(beginDirectory);
    return runPanel(dialog, delegate);
}

void WidgetTools::setTextField(QLineEdit* field, const QColor& textColor)
{
    if (!field)
        return;
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, textColor);
    field->setPalette(palette);
}

void WidgetTools::setButton(QAbstractButton* button, const QColor& titleColor)
{
    if (!button)
        return;
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, titleColor);
    // Check boxes and radio buttons usually draw their label with WindowText, push buttons with
    // ButtonText, so both are set.
    palette.setColor(QPalette::WindowText, titleColor);
    button->setPalette(palette);
}

void WidgetTools::setButtonBackgroundColor(QAbstractButton* button, const QColor& color)
{
    if (!button)
        return;
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, color);
    palette.setColor(QPalette::Window, color);
    button->setPalette(palette);
    button->setAutoFillBackground(true);
}

QLineEdit* WidgetTools::makeATextFieldInLabelAppearance(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFrame(false);
    field->setFocusPolicy(Qt::NoFocus);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->setAttribute(Qt::WA_TransparentForMouseEvents);  // nothing to select
    field->setFont(QApplication::font());
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(palette);
    field->setAutoFillBackground(false);
    return field;
}

TextRange WidgetTools::selectionForTextField(const QLineEdit* field)
{
    if (!field)
        return {};
    if (!field->hasSelectedText())
        return {field->cursorPosition(), 0};
    // Selecting "34" in "12345" gives location 2, length 2. The TextRange overload of setTextField
    // puts such a range back, with the cursor at its end.
    return {field->selectionStart(), int(field->selectedText().size())};
}

void WidgetTools::setTextField(QLineEdit* field, const TextRange& selection)
{
    if (!field)
        return;
    if (selection.length > 0)
        field->setSelection(selection.location, selection.length);
    else
        field->setCursorPosition(selection.location);
}

void WidgetTools::setTableView(QAbstractItemView* table, const QString& withColumnIdentifier, const QString& title)
{
    if (!table || !table->model())
        return;
    QAbstractItemModel* model = table->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        // Columns are identified by the header's UserRole data, and only the first match is
        // renamed. The model must support setHeaderData for the title to change.
        if (model->headerData(column, Qt::Horizontal, Qt::UserRole).toString() == withColumnIdentifier) {
            model->setHeaderData(column, Qt::Horizontal, title, Qt::DisplayRole);
            return;
        }
    }
}

QWidget* WidgetTools::subViewWithIdentifier(const QString& identifier, QWidget* inView)
{
    if (!inView)
        return nullptr;
    const QList<QWidget*> children = inView->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->objectName() == identifier)
            return child;
    }
    return nullptr;
}

QPixmap WidgetTools::screenshotPdfForView(QWidget* view)
{
    if (!view)
        return {};
    // The result is a pixmap, not a PDF, and includes the view's child widgets.
    return view->grab(view->rect());
}

void WidgetTools::textViewScrollToEnd(QAbstractScrollArea* textView)
{
    if (!textView)
        return;
    QScrollBar* bar = textView->verticalScrollBar();
    if (bar->value() != bar->maximum())
        bar->setValue(bar->maximum());
}

void WidgetTools::constraintWithTargetWidth(QWidget* target, int width)
{
    if (target)
        target->setFixedWidth(width);
}

void WidgetTools::constraintWithTargetHeight(QWidget* target, int height)
{
    if (target)
        target->setFixedHeight(height);
}

// Call it from the widget's paintEvent, as it opens a painter on the widget itself.
void paintModulePlaceholder(QWidget* widget, const QString& title, const QString& description)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    QPainter p(widget);
    p.fillRect(widget->rect(), skin.colorForName(QStringLiteral("kTheme_kmain_bg2")));
    const QRect area = widget->rect().adjusted(40, 40, -40, -40);
    QFont f = widget->font();
    qv::setFontPixels(f, 20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(skin.colorForName(QStringLiteral("kTheme_t_main")));
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop, title);
    qv::setFontPixels(f, 13);
    f.setBold(false);
    p.setFont(f);
    p.setPen(skin.colorForName(QStringLiteral("kTheme_t_left")));
    // The description starts 44 pixels below the title's top, 84 from the widget's top edge, and
    // wraps.
    p.drawText(area.adjusted(0, 44, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               description + u'\n' + QVLocalizedString("此模块正在建设中。"));
}

} // namespace qv
