#pragma once

#include <QVariantList>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;

// The daily to-do window: one row per open task of the account (its title, and its description
// under it), or the empty-list tip. Clicking a row opens the task's page through openLink when
// the task has one. Closing the window stores the time under "QVDealTodoTimeKey", so that the
// next login on the same day does not show it again. The main window owns it; closing hides it.
class QVTodoWC : public QWidget {
    Q_OBJECT
public:
    static inline const QString kDealTodoTimeKey = QStringLiteral("QVDealTodoTimeKey");

    explicit QVTodoWC(QWidget* parent = nullptr);

    // Brings the window to the front, centred on its screen.
    void openTodoWin();
    // Rebuilds the rows from the to-do dictionaries ("title", "content", "link"). The chosen row
    // is kept unless the list got shorter.
    void reloadData(const QVariantList& tasks);
    QStringList shownTitles() const;
    bool showsEmptyTip() const;
    int chosenRow() const { return m_chosen; }
    // Opens row r's task page: nothing for a row outside the list or a task without a link.
    void jumpWebEWin(int row);

    // Opens a task page (the main window's common web window).
    std::function<void(const QString& link)> openLink;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QListWidget* m_list = nullptr;
    QLabel* m_empty = nullptr;
    QVariantList m_tasks;
    int m_chosen = -1;
};
