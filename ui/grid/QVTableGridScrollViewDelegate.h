#pragma once

class QVTableGrid;
class QWidget;

// Told when the grid's content starts, continues and ends scrolling (list owners request quotes
// for the rows that became visible at the end).
class QVTableGridScrollViewDelegate {
public:
    virtual ~QVTableGridScrollViewDelegate() = default;
    virtual void gridTableScrollViewBeginScroll(QVTableGrid* grid, QWidget* scrollView);
    virtual void gridTableScrollViewDidScroll(QVTableGrid* grid, QWidget* scrollView);
    virtual void gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget* scrollView);
};
