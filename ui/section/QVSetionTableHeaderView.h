#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/section/QVSectionFlippedView.h"
#include "ui/section/QVSectionTableColumn.h"

#include <QPointer>

class QMenu;
class QVSectionTableView;
class QVSetionTableHeaderView;

// What the column header strip tells its owner. All optional.
class QVSetionTableHeaderViewDelegate {
public:
    virtual ~QVSetionTableHeaderViewDelegate() = default;
    // A press on the strip: the column under it, -1 outside every column.
    virtual void tableHeaderClickInColumnIdx(QVSetionTableHeaderView* header, int column)
    {
        Q_UNUSED(header); Q_UNUSED(column);
    }
    virtual bool tableHeaderShouldDisplayRightMenu(QVSetionTableHeaderView* header, QVSectionTableView* table, int column)
    {
        Q_UNUSED(header); Q_UNUSED(table); Q_UNUSED(column);
        return true;
    }
    // Adjusts the menu for the column under the click (null outside every column).
    virtual void validateMenuForTableColumn(QMenu* menu, QVSectionTableColumn* column) { Q_UNUSED(menu); Q_UNUSED(column); }
};

// The section table's column header strip: draws every column's header cell side by side, lets
// the user resize a column by dragging the 3 points just inside its right edge, selects a column
// by a click and starts a column drag after 5 points of movement. It follows the rows
// horizontally inside its own scroll view.
class QVSetionTableHeaderView : public QVSectionFlippedView {
    Q_OBJECT
public:
    static constexpr int kHeight = 25;
    static constexpr double kEdge = 3.0;

    explicit QVSetionTableHeaderView(QVSectionTableView* table, QWidget* parent = nullptr);
    ~QVSetionTableHeaderView() override;

    void setBgColor(const QColor& c) { m_bgColor = c; update(); }
    const QColor& bgColor() const { return m_bgColor; }
    void setGridColor(const QColor& c) { m_gridColor = c; update(); }
    const QColor& gridColor() const { return m_gridColor; }
    void setTextColor(const QColor& c) { m_textColor = c; update(); }
    const QColor& textColor() const { return m_textColor; }
    void setDelegate(QVSetionTableHeaderViewDelegate* d) { m_delegate = d; }
    QVSetionTableHeaderViewDelegate* delegate() const { return m_delegate.get(); }
    void setRightClickMenu(QMenu* menu);
    QMenu* rightClickMenu() const;
    bool isMouseDown() const { return m_isMouseDown; }
    bool isResizing() const { return m_isResizing; }
    bool canResize() const { return m_canResize; }
    QVSectionTableView* tableView() const { return m_table; }

    // x = the widths before the column; past the end a zero-width rectangle at the total width.
    QRectF rectOfColumn(int index) const;
    // The column containing the point (right edge outside); -1 for none.
    int columnIdxInPoint(const QPointF& point) const;
    // Columns whose rectangle meets the visible part of the strip.
    QList<int> visibieColumnIndexs() const;
    QList<QVSectionTableColumnPtr> visibieColumns() const;
    // Whether a point lies in the resize zone of a column's right edge.
    bool isOnEdge(const QPointF& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void setResizeState(bool on);

    QPointer<QVSectionTableView> m_table;
    QColor m_bgColor;
    QColor m_gridColor{Qt::white};
    QColor m_textColor{Qt::white};
    qv::WeakDelegate<QVSetionTableHeaderViewDelegate> m_delegate;
    QPointer<QMenu> m_rightClickMenu;
    QVSetionTableHeaderCell m_defaultCell;
    bool m_isMouseDown = false;
    int m_mouseDownItem = -1;
    QPointF m_mouseDownLocation;
    double m_lastDraggingX = 0.0;
    bool m_shouldDragItems = false;
    bool m_inDrag = false;
    bool m_canResize = false;
    bool m_isResizing = false;
    int m_draggingColumn = 0;
};
