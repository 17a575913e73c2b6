#pragma once

#include "ui/grid/QVTableGridCell.h"

#include <QIcon>

#include <functional>

// The IPO lists' data cell: its text and, as its owner asks row by row, a centred prospectus
// icon or a margin-financing icon at the right; mouse-downs go to the owner, and the grid then
// goes on with its own handling. One cell object draws every row of its column.
class QVStockIpoCell : public QVTableGridCell {
public:
    static constexpr double kIconSize = 18;
    using MouseDownBlock = std::function<void(qint64 column, qint64 row, QMouseEvent* event, const QRectF& cellFrame)>;

    QVStockIpoCell() = default;

    bool isProspectus() const { return m_isProspectus; }
    void setIsProspectus(bool on) { m_isProspectus = on; }
    QString hasFinTag() const { return m_hasFinTag; }
    void setHasFinTag(const QString& tag) { m_hasFinTag = tag; }
    void setIpoMouseDownBlock(MouseDownBlock block) { m_mouseDown = std::move(block); }

    // Where the icons go for a cell frame.
    static QRectF prospectusRect(const QRectF& frame);
    static QRectF marginRect(const QRectF& frame);

    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view) override;
    bool trackMouse(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget* view) override;

private:
    bool m_isProspectus = false;
    QString m_hasFinTag;
    MouseDownBlock m_mouseDown;
    QIcon m_ipoImage;
    QIcon m_rongImage;
    bool m_imagesRead = false;
};
