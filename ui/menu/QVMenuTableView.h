#pragma once

#include <QList>
#include <QWidget>

class RoundWindowFrameView;

// The one-column list of a menu window: row cells stacked top to bottom. A press selects
// nothing; it goes to the window's frame view, which tells the menu controller where it was.
class QVMenuTableView : public QWidget {
    Q_OBJECT
public:
    explicit QVMenuTableView(QWidget* parent = nullptr);

    // Replaces the cells (owned) with their heights; the view takes their summed height.
    void setCells(const QList<QWidget*>& cells, const QList<int>& heights);
    const QList<QWidget*>& cells() const { return m_cells; }
    int numberOfRows() const { return int(m_cells.size()); }
    QWidget* cellAtRow(int row) const { return row >= 0 && row < m_cells.size() ? m_cells.at(row) : nullptr; }
    QRect rectOfRow(int row) const;
    // The row at a point in this view's coordinates; -1 when none.
    int rowAtPoint(const QPoint& p) const;
    int totalHeight() const;

    void setFrameView(RoundWindowFrameView* frame) { m_frame = frame; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutCells();
    QList<QWidget*> m_cells;
    QList<int> m_heights;
    RoundWindowFrameView* m_frame = nullptr;
};
