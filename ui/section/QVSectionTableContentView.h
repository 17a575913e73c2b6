#pragma once

#include "ui/section/QVSectionFlippedView.h"

#include <QPointer>

class QVSectionTableView;

// The document of a section table's row area: a layer of row views, as large as the content, with
// the section header views placed over it as the view's own children (so that a press on a header
// reaches the header and one between headers the rows below), and the marker of a column drop.
// It also follows presses in the row area to start row drags.
class QVSectionTableContentView : public QVSectionFlippedView {
    Q_OBJECT
public:
    explicit QVSectionTableContentView(QVSectionTableView* table, QWidget* parent = nullptr);

    QWidget* rowContentView() const { return m_rowContentView; }
    // Where the section headers live: the view itself, above the row layer.
    QWidget* sectionContentView() const { return const_cast<QVSectionTableContentView*>(this); }
    QVSectionTableView* tableView() const { return m_table; }
    // Resizes the view and its row layer at once (also while hidden).
    void setContentSize(const QSize& size);

    // The column a drag would drop at (-1 for none); shown as a 1-point line in the skin's focus
    // colour at the column's left edge (the right edge of the last column for the column count).
    void setDropColumn(int column);
    int dropColumn() const { return m_dropColumn; }
    QWidget* dropMarker() const { return m_dropMarker; }
    void setDraggingColumnOrRow(bool on) { m_dragging = on; }
    bool isDraggingColumnOrRow() const { return m_dragging; }

    // Presses and drags in the row area (content coordinates): a drag of 5 points starts a row
    // drag when the table allows it.
    void noteMouseDown(const QPoint& at);
    void mouseDraggedTo(const QPoint& at);
    void noteMouseUp();
    bool inRowDrag() const { return m_inDrag; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void placeDropMarker();

    QPointer<QVSectionTableView> m_table;
    QWidget* m_rowContentView = nullptr;
    QWidget* m_dropMarker = nullptr;
    int m_dropColumn = -1;
    bool m_dragging = false;
    bool m_inDrag = false;
    bool m_hasMouseDown = false;
    QPoint m_mouseDown;
};
