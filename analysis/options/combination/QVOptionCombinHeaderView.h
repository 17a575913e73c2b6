// The column header of the combination table: one themed title per column at the columns' fixed
// widths, the direction column's with its switch icon. A click reports the column index and the
// point (in header coordinates) to the table.
#pragma once

#include "analysis/options/combination/QVCombinAnaDirecHeaderCell.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVOptionCombinHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 24;

    explicit QVOptionCombinHeaderView(QWidget* parent = nullptr);
    ~QVOptionCombinHeaderView() override;

    // One cell per column with the column's width; the direction column's cell is its own.
    void setCells(std::vector<QVCustomHeaderCell> cells, QList<int> widths, int directionColumn,
                  const QVCombinAnaDirecHeaderCell& directionCell);
    QVCustomHeaderCell* cellAt(int column);
    // The direction column's cell (null when the header has none).
    QVCombinAnaDirecHeaderCell* directionCell(int column);
    int columnCount() const { return int(m_cells.size()); }
    // The column's rectangle; the column under a point (-1 for none).
    QRect columnRect(int column) const;
    int columnAt(const QPoint& point) const;
    void setClickBlock(std::function<void(int column, const QPoint& point)> block) { m_clickBlock = std::move(block); }
    // The part [left, right) of the header inside its scroll view: a title cut by its edges is
    // not drawn, as its column's cells are not shown (right below left: no limit).
    void setShownRange(int left, int right);
    bool isColumnShown(int column) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::vector<QVCustomHeaderCell> m_cells;
    int m_directionColumn = -1;
    std::optional<QVCombinAnaDirecHeaderCell> m_directionCell;
    QList<int> m_widths;
    std::function<void(int, const QPoint&)> m_clickBlock;
    int m_shownLeft = 0;
    int m_shownRight = -1;
};
