#pragma once

#include "strategy/model/similar/QVKPatternItem.h"
#include "ui/table/QVTableView.h"

#include <QList>
#include <QVariantList>
#include <QWidget>

#include <functional>

class QLabel;
class QDropEvent;
class QMimeData;
class QStandardItemModel;
class QVBaseView;
class QVKlintPatternCell;
class QVLabel;
class QVMobileImgView;

// The saved K-line patterns of the account, newest first: a thumbnail row per pattern with its
// name, stock and period, a delete button under the pointer, rows dragged into a new order, and a
// double click that opens the pattern (through the selection block). The store is the truth: the
// view reads it at every reload and writes deletes and moves straight back.
class QVMyKlinePatternVC : public QWidget, public QVTableViewEventDelegate {
    Q_OBJECT
public:
    static inline const QString kDragType = QStringLiteral("QVKLinePatternListDragType");
    static constexpr int kRowHeight = 132;

    explicit QVMyKlinePatternVC(QWidget* parent = nullptr);
    ~QVMyKlinePatternVC() override;

    // Reads the stored list again and redraws.
    void reloadData();
    // Selects the row when it exists.
    void selectRow(int row);
    int selectedRow() const { return m_selectRow; }
    void setSelPatternBlock(std::function<void(const QVKPatternItem&)> block) { m_selPatternBlock = std::move(block); }

    const QList<QVKPatternItem>& arrDatas() const { return m_arrDatas; }
    QVTableView* tableView() const { return m_tableView; }
    QVMobileImgView* imgViewNoData() const { return m_imgViewNoData; }
    QVLabel* lblNoData() const { return m_lblNoData; }
    QVKlintPatternCell* cellAt(int row) const;

    // Dragging: the payload of the dragged rows (the first one is what moves), and a drop at row
    // 0...count; false, changing nothing, for a payload or row out of range.
    QMimeData* writeRowsWithIndexes(const QList<int>& rows) const;
    bool acceptDrop(const QMimeData* data, int row);
    // The drop row of a position in the list's viewport: between the rows nearest to it.
    int dropRowAt(const QPoint& viewportPos) const;
    // A drop on the list's viewport.
    void handleDrop(QDropEvent* drop);

    void tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deleteRow(int row);
    void selectionChanged();
    void paintRow(int row, bool chosen);
    void startDrag(int row);

    int m_selectRow = -1;
    std::function<void(const QVKPatternItem&)> m_selPatternBlock;
    QVBaseView* m_topSepLine = nullptr;
    QVTableView* m_tableView = nullptr;
    QStandardItemModel* m_model = nullptr;
    QVMobileImgView* m_imgViewNoData = nullptr;
    QVLabel* m_lblNoData = nullptr;
    QList<QVKPatternItem> m_arrDatas;
    QVariantList m_arrOrgDatas;
    int m_pressRow = -1;
    QPoint m_pressPos;
};
