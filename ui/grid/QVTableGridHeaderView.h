#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/grid/QVTableGridGeometry.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <memory>

#include <QMenu>
class QVTableGrid;
class QVTableGridHeaderCell;
class QVTableGrideHeaderViewDelegate;

// The title strip of a table grid: one header cell per visible column (the frozen ones drawn over
// the scrolled ones) and an empty filler to the right edge, also above the vertical scroller. The
// user resizes a column by dragging the 6-point zone at its right edge (within its minimum and
// maximum width), selects a column with a click, which the grid then turns into a sort, and starts
// a column drag after a 5-point move. Screens give it colours and a context menu. Owned by the grid.
class QVTableGridHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kResizeZone = 6.0;
    static constexpr double kDragThreshold = 5.0;

    QVTableGridHeaderView(QVTableGrid* grid, int orientation);
    ~QVTableGridHeaderView() override;

    QVTableGrid* tableGrid() const { return m_grid; }
    // 0 column titles, 1 row titles; other values draw nothing.
    int orientation() const { return m_orientation; }
    void setOrientation(int orientation) { m_orientation = orientation; update(); }
    // The view's own cell: the filler (and row titles) are drawn with it.
    QVTableGridHeaderCell* headerCell() const { return m_headerCell.get(); }

    QVTableGrideHeaderViewDelegate* delegate() const;
    void setDelegate(QVTableGrideHeaderViewDelegate* delegate);
    QMenu* rightClickMenu() const { return m_rightClickMenu; }
    void setRightClickMenu(QMenu* menu) { m_rightClickMenu = menu; }
    QColor arrowColor() const { return m_arrowColor; }
    void setArrowColor(const QColor& color) { m_arrowColor = color; update(); }
    // Background passed to the cells; the skin's title-strip colour when unset.
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor& color) { m_bgColor = color; update(); }
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor& color) { m_gridColor = color; update(); }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; update(); }
    bool isMouseDown() const { return m_isMouseDown; }

    // Content coordinates: the column's rectangle 25 points high; the row's with no width.
    QRectF headerRectOfColumn(qint64 column) const;
    QRectF headerRectOfRow(qint64 row) const;
    // The filler after the last column, reaching the visible right edge (null when out of view).
    QRectF fillerRect() const;
    // Whether a point (view coordinates) lies in a column's resize zone.
    bool isInResizeZone(const QPointF& viewPoint) const;
    bool isResizing() const { return m_isResizing; }
    bool canResize() const { return m_canResize; }
    qint64 draggingColumnIndex() const { return m_draggingColumnIndex; }

    // The context menu for a press at viewPoint, after the delegate's consent and validation;
    // null when there is none.
    QMenu* menuForPosition(const QPointF& viewPoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPointF toContent(const QPointF& viewPoint) const;
    QPointF toGrid(const QPointF& viewPoint) const;
    void drawColumns(QPainter& painter, const QRegion& dirty, qint64 first, qint64 last);
    void drawRows(QPainter& painter, const QRegion& dirty, qint64 first, qint64 last);
    void press(QMouseEvent* event, int clickCount);
    void enterResizeState();
    void leaveResizeState();

    QPointer<QVTableGrid> m_grid;
    int m_orientation = 0;
    std::unique_ptr<QVTableGridHeaderCell> m_headerCell;
    qv::WeakDelegate<QVTableGrideHeaderViewDelegate> m_delegate;
    QPointer<QMenu> m_rightClickMenu;
    QColor m_arrowColor, m_bgColor, m_gridColor, m_textColor;
    bool m_isMouseDown = false;

    qint64 m_mouseDownItem = -1;
    QPointF m_mouseDownLocation;
    QPointF m_lastMouseDraggingLocation;
    bool m_shouldDragItems = false;
    bool m_isInDrag = false;
    bool m_canResize = false;
    bool m_isResizing = false;
    qint64 m_draggingColumnIndex = 0;
    int m_clickCount = 1;
};
