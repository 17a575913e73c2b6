#pragma once

#include "ui/table/QVTableView.h"
#include "models/watchlist/QVOptionalStockModel.h"

#include <QList>
#include <QPointer>
#include <QTimer>

#include <memory>

class QMimeData;
class QVOptionalSettingTable;
class QVOptionalTableRowView;

// What a settings list asks of its window: its rows, their texts and state, their row views, and
// the drags and drops (the window decides them all).
class QVOptionalSettingTableSource {
public:
    virtual ~QVOptionalSettingTableSource() = default;
    virtual int numberOfRows(QVOptionalSettingTable* table) = 0;
    // Group list: the group's name. Security list: the row model.
    virtual QString groupTitle(QVOptionalSettingTable* table, int row) = 0;
    virtual std::shared_ptr<QVOptionalStockModel> stockRow(QVOptionalSettingTable* table, int row) = 0;
    // The row coloured as the chosen one.
    virtual bool isChosenRow(QVOptionalSettingTable* table, int row) = 0;
    virtual std::unique_ptr<QVOptionalTableRowView> rowViewForRow(QVOptionalSettingTable* table, int row) = 0;
    // The user selected a row.
    virtual void tableSelectionChanged(QVOptionalSettingTable* table, int row) = 0;
    // The check box of a security row was clicked.
    virtual void stockCheckClicked(QVOptionalSettingTable* table, int row) = 0;
    // Drag start: the payload of the rows, or null to refuse.
    virtual QMimeData* writeRows(QVOptionalSettingTable* table, const QList<int>& rows) = 0;
    // A drop of a payload at row r (on or between rows alike; the row count below the last row).
    virtual bool acceptDrop(QVOptionalSettingTable* table, const QMimeData* data, int row) = 0;
    // Up and Down in the group list.
    virtual bool groupTableKey(QVOptionalSettingTable* table, int key) { (void)table, (void)key; return false; }
};

// One list of the settings window (the groups or the securities of a group): rows 24 points high
// painted from the window's data, the chosen row coloured "#D9E9FC", hover line and hover buttons
// from the rows' QVOptionalTableRowView, a check box per security row, and drag and drop that
// accepts only the window's own payload from the window's own lists.
class QVOptionalSettingTable : public QVTableView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;

    QVOptionalSettingTable(bool isGroupTable, QVOptionalSettingTableSource* source, QWidget* parent = nullptr);
    ~QVOptionalSettingTable() override;

    bool isGroupTable() const { return m_isGroupTable; }
    void reloadData();
    // The lists whose drags this one takes (the window's two lists).
    void setDragSources(const QList<QVOptionalSettingTable*>& sources);
    bool acceptsDragFrom(const QObject* source) const;

    // Selects one row (the selection change reaches the window), or clears the selection for -1.
    void selectRow(int row);
    QVOptionalTableRowView* optionalRowView(int row);
    // The check box frame of a security row in viewport coordinates.
    QRect checkBoxRect(int row) const;
    // Scrolling as reported to the rows (tests set it).
    void setScrolling(bool on) { m_scrolling = on; }
    bool scrolling() const { return m_scrolling; }
    // A drop position as the list reports it: on a row, between rows, or below the last row.
    int dropRowAt(const QPoint& viewportPos) const;

    QVOptionalSettingTableSource* source() const { return m_source; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class Model;
    class Delegate;

    bool m_isGroupTable;
    QVOptionalSettingTableSource* m_source;
    Model* m_model = nullptr;
    QList<QPointer<QVOptionalSettingTable>> m_dragSources;
    bool m_scrolling = false;
    QTimer m_scrollEnd;
};
