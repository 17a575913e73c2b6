#pragma once

#include "ui/grid/QVTableGridCell.h"

#include <QIcon>

// A grid text cell that also shows the delayed-quote icon at its right end for a security whose
// quote is delayed. The owner sets isRealTime from each row's data before the row is drawn and
// a right margin wide enough for the icon.
class QVTableGridImageCell : public QVTableGridCell {
public:
    explicit QVTableGridImageCell(const QString& text = QString());

    using QVTableGridCell::drawWithFrame;
    void drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view) override;
    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view) override;
    bool trackMouseMoved(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget* view) override;

    // "1" real time; any other non-empty text shows the icon; empty shows none.
    QString isRealTime() const { return m_isRealTime; }
    void setIsRealTime(const QString& realTime) { m_isRealTime = realTime; }
    QIcon delayImage() const { return m_delayImage; }
    void setDelayImage(const QIcon& image) { m_delayImage = image; }
    MouseMovedBlock imageCellMouseMovedBlock() const { return m_imageMovedBlock; }
    void setImageCellMouseMovedBlock(MouseMovedBlock block) { m_imageMovedBlock = std::move(block); }

    bool showsDelayIcon() const;
    // The icon's and the text's rectangles for a frame.
    QRectF iconRectForFrame(const QRectF& frame) const;
    QRectF imageTextRectForFrame(const QRectF& frame, double textHeight) const;

private:
    QIcon m_delayImage;
    QString m_isRealTime;
    MouseMovedBlock m_imageMovedBlock;
};
