#pragma once

#include "ui/grid/QVTableGridHeaderCell.h"

// The header of one column of the tick page's grid: "时间", "价格" and "数量" over the time, the
// price and the quantity of the ticks below, laid out for the 190-point column. Owned by its
// grid column.
class QVPreDealDetailHeaderCell : public QVTableGridHeaderCell {
public:
    QVPreDealDetailHeaderCell() = default;
    void drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view) override;
};
