#pragma once

#include <QVariantList>
#include <QWidget>

class QLabel;
class QListWidget;

// The daily to-do window in its least form: the titles of the account's open tasks (or the
// empty-list tip). Closing it stores the time under "QVDealTodoTimeKey", so that the next login
// on the same day does not show it again. The main window owns it; closing hides it.
class QVTodoWC : public QWidget {
    Q_OBJECT
public:
    static inline const QString kDealTodoTimeKey = QStringLiteral("QVDealTodoTimeKey");

    explicit QVTodoWC(QWidget* parent = nullptr);

    // Brings the window to the front, centred on its screen.
    void openTodoWin();
    // Rebuilds the list from the to-do dictionaries ("title", or "content" when there is none).
    void reloadData(const QVariantList& tasks);
    QStringList shownTitles() const;
    bool showsEmptyTip() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QListWidget* m_list = nullptr;
    QLabel* m_empty = nullptr;
};
