#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QUrl>

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QAbstractScrollArea;
class QColor;
class QLineEdit;
class QPixmap;
class QWidget;

namespace qv {

// Answers of an open or save panel's delegate. Defaults accept everything.
class FilePanelDelegate {
public:
    virtual ~FilePanelDelegate() = default;
    // Whether an entry can be chosen (entries refused are not listed).
    virtual bool shouldEnableUrl(const QUrl& url) { Q_UNUSED(url); return true; }
    // Whether the chosen address is accepted; a refusal keeps the panel open.
    virtual bool validateUrl(const QUrl& url) { Q_UNUSED(url); return true; }
};

// A selected range of a text field: its start and its length, in characters.
struct TextRange {
    int location = 0;
    int length = 0;
    bool operator==(const TextRange&) const = default;
};

// The window, panel and control operations of the generic utilities that work on widgets.
// Never instantiated; main thread only.
class WidgetTools {
public:
    WidgetTools() = delete;

    // Focus order ("responder train"): the window's focus widget and each focusable widget after it.
    static QList<QWidget*> firstResponderTrainForWindow(QWidget* window);
    // Chains the widgets in this order and gives the first the focus; nothing for an empty list.
    static void windowSetFirstResponderTrain(QWidget* window, const QList<QWidget*>& train);

    enum class Edge { Top, Bottom, Left, Right };
    // Shows `content` in a transient pop-up next to a rectangle of `relativeToView`'s size placed at
    // `offset` in that view, on the preferred edge. The pop-up belongs to `window` and closes when
    // the user clicks elsewhere; `content` is handed back to no parent when it closes, and
    // `closed` (when given) is called then. Answers the pop-up, or null when the window, the view
    // or the content is missing.
    static QWidget* popoverWindow(QWidget* window, QWidget* relativeToView, QWidget* content, Edge preferredEdge,
                                  const QPoint& offset, std::function<void()> closed = {});

    // Modal panels. "OK" answers the chosen address, anything else an empty QUrl.
    static QUrl fileSaveURLWithExtension(const QString& extension, FilePanelDelegate* delegate = nullptr);
    static QUrl fileOpenURLWithDelegate(FilePanelDelegate* delegate = nullptr);
    static QUrl fileOpenURLDirectoryWithDelegate(FilePanelDelegate* delegate = nullptr);
    static QUrl fileOpenURLDirectoryWithBeginDirectory(const QString& beginDirectory, FilePanelDelegate* delegate = nullptr);
    static QUrl fileOpenURLDirectoryWithBeginDirectory(const QString& beginDirectory, bool canCreateDirectories,
                                                       FilePanelDelegate* delegate = nullptr);

    // Controls and views.
    static void setTextField(QLineEdit* field, const QColor& textColor);
    static void setButton(QAbstractButton* button, const QColor& titleColor);
    // Fills the button's background with the colour (its title and icon stay).
    static void setButtonBackgroundColor(QAbstractButton* button, const QColor& color);
    static QLineEdit* makeATextFieldInLabelAppearance(QWidget* parent = nullptr);
    static TextRange selectionForTextField(const QLineEdit* field);
    static void setTextField(QLineEdit* field, const TextRange& selection);
    // Sets the header title of the column whose header carries `columnIdentifier` in Qt::UserRole.
    static void setTableView(QAbstractItemView* table, const QString& withColumnIdentifier, const QString& title);
    // The first direct child widget whose object name equals the identifier, or null.
    static QWidget* subViewWithIdentifier(const QString& identifier, QWidget* inView);
    static QPixmap screenshotPdfForView(QWidget* view);
    static void textViewScrollToEnd(QAbstractScrollArea* textView);
    static void constraintWithTargetWidth(QWidget* target, int width);
    static void constraintWithTargetHeight(QWidget* target, int height);
};

// Paints the page of a module whose screen is not built yet: its title, what it will show and
// a line saying it is under construction, in the skin's colours.
void paintModulePlaceholder(QWidget* widget, const QString& title, const QString& description);

} // namespace qv
