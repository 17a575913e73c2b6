// The header cell of the combination table's direction column: a themed column title with the
// icon that switches the direction of the whole position, vertically centred and ending 10
// points before the cell's right edge. The square it was last drawn in is kept for the
// header's hit test.
#pragma once

#include "ui/table/QVCustomHeaderCell.h"

#include <QIcon>

class QVCombinAnaDirecHeaderCell : public QVCustomHeaderCell {
public:
    static constexpr double kImageSize = 14;
    static constexpr double kRightInset = 24;

    QVCombinAnaDirecHeaderCell(const QString& title, Qt::Alignment alignment, bool drawBorder)
        : QVCustomHeaderCell(title, alignment, drawBorder)
    {
    }
    // Draws the title as every themed header cell, then the icon.
    void drawWithInteriorImage(QPainter& painter, const QRectF& frame, const QFont& font);
    // Where the icon goes in a frame.
    static QRectF imageFrameIn(const QRectF& frame);
    QRectF switchImgFrame() const { return m_switchImgFrame; }

private:
    QIcon m_switchImage;
    bool m_imageLoaded = false;
    QRectF m_switchImgFrame;
};
