// The common base of the combination table's cells: the table row the cell stands in (0 the
// underlying, 1.. the legs). The table hands cells out again on every reload and sets the row,
// the content and the callbacks each time.
#pragma once

#include <QWidget>

class QVOptionCombinBaseCellView : public QWidget {
    Q_OBJECT
public:
    explicit QVOptionCombinBaseCellView(QWidget* parent = nullptr) : QWidget(parent) {}
    qint64 rowIdx() const { return m_rowIdx; }
    void setRowIdx(qint64 row) { m_rowIdx = row; }

private:
    qint64 m_rowIdx = 0;
};
