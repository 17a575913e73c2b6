#pragma once

#include "ui/grid/QVTableGridHeaderCell.h"

#include <QIcon>

// The column title of the order lists that shows, in front of the title, a small badge with the
// column's place in the multi-key sort (1 for the first key ...). The arrow of the direction is
// the base cell's. A column outside the sort, or a place without a badge image, draws the plain
// title.
class QVCombSortHeaderCell : public QVTableGridHeaderCell {
public:
    QVCombSortHeaderCell() = default;

    // Counted from 1; 0 or less: not a sort key. Setting does not redraw.
    qint64 sequenceNumber() const { return m_sequenceNumber; }
    void setSequenceNumber(qint64 number) { m_sequenceNumber = number; }

    // The badge of the current place; null when there is none.
    QIcon badgeImage() const;
    QRectF badgeRectForFrame(const QRectF& frame) const;
    QRectF badgeTitleRectForFrame(const QRectF& frame, double textHeight) const;

    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view) override;

private:
    qint64 m_sequenceNumber = 0;
};
