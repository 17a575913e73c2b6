#pragma once

#include <QColor>
#include <QVariantList>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// One pending task of the member, read from a task object of "taskList".
struct QVTodoModel {
    QString title;
    QString content;
    QString link; // the task's web page; empty when it has none
    QString taskNo;
    static QVTodoModel fromVariant(const QVariant& task);
};

// One row of the to-do window: the task's title, its description under it and an arrow that
// opens the task; the line at its foot lights up under the pointer.
class QVTodoCellView : public QWidget {
    Q_OBJECT
public:
    explicit QVTodoCellView(QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& content);
    void setCurrentRow(int row) { m_currentRow = row; }
    int currentRow() const { return m_currentRow; }
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    // Called with the cell's row when its arrow is clicked.
    std::function<void(int row)> todoRowInfoBlock;
    void todoGotoDetailedInfoAction();
    QColor bottomLineColor() const { return m_lineColor; }
    QString titleText() const;
    QString contentText() const;
    QToolButton* gotoBtn() const { return m_gotoBtn; }

signals:
    void clicked(int row);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_mainTitle = nullptr;
    QLabel* m_subTitle = nullptr;
    QToolButton* m_gotoBtn = nullptr;
    int m_currentRow = -1;
    bool m_chosen = false;
    QColor m_lineColor;
};

// The to-do window "待办任务": the member's pending tasks from "/todoRecord/queryList", one row
// each, or "暂无待办任务" when there are none. A click on a row or on its arrow opens the task's
// page through openLink (the main window's common web window) when the task has one; a task
// without one is only marked chosen. Closing stores the time under "QVDealTodoTimeKey", so that a
// later login the same day does not ask again. The main window creates it on the first non-empty
// delivery and keeps it; closing hides it; Escape closes it.
class QVTodoWC : public QWidget {
    Q_OBJECT
public:
    static inline const QString kDealTodoTimeKey = QStringLiteral("QVDealTodoTimeKey");
    static constexpr int kMinRowHeight = 35;
    static constexpr int kMaxRowHeight = 100;

    explicit QVTodoWC(QWidget* parent = nullptr);

    // Brings the window to the front, centred on its screen.
    void openTodoWin();
    // Replaces the rows by the task objects in list order. The chosen row is kept unless the list
    // got shorter.
    void reloadData(const QVariantList& tasks);
    QStringList shownTitles() const;
    bool showsEmptyTip() const;
    int chosenRow() const { return m_chosen; }
    int rowCount() const { return int(m_models.size()); }
    const QList<QVTodoModel>& models() const { return m_models; }
    QVTodoCellView* cell(int row) const { return m_cells.value(row); }
    // A row's height: its description at the table's width minus 50 in 12-point type with 6
    // points between lines, plus 35, at most 100; 35 without rows.
    int rowHeight(int row) const;
    static int rowHeightFor(const QString& content, int textWidth);
    // A click in the table at a point of the list: the row there becomes the chosen row and opens.
    void tableViewDidMouseClick(const QPoint& listPoint);
    // Opens row r's task page: nothing for a row outside the list or a task without a link.
    void jumpWebEWin(int row);

    // Opens a task page (the main window's common web window).
    std::function<void(const QString& link)> openLink;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void choose(int row);
    void relayoutRows();

    QScrollArea* m_todoScrollView = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QLabel* m_tipsTitle = nullptr;
    QList<QVTodoModel> m_models;
    QList<QVTodoCellView*> m_cells;
    int m_chosen = -1;
};
