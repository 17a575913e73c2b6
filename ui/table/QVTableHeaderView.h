#pragma once

#include "ui/table/QVCustomHeaderCell.h"

#include <QHeaderView>

#include <functional>
#include <map>
#include <memory>

class QInputEvent;

// A table header that reports every press (before sorting) and every pointer move to blocks,
// and paints the sections that were given a themed header cell.
class QVTableHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit QVTableHeaderView(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);
    ~QVTableHeaderView() override;

    std::function<void(QInputEvent*)> clickHeaderCallback;
    std::function<void(QInputEvent*)> mouseMovedInHeaderback;

    // Takes the cell for a logical section; a null cell gives the section back to the style.
    void setHeaderCell(int logicalIndex, std::unique_ptr<QVCustomHeaderCell> cell);
    QVCustomHeaderCell* headerCell(int logicalIndex) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    std::map<int, std::unique_ptr<QVCustomHeaderCell>> m_cells;
};
