#pragma once

#include "ui/grid/QVTableGridHeaderCell.h"

#include <QIcon>

#include <functional>

// The row-number title of a watchlist list: an ordinary title with a small icon that takes the
// list back to the watchlist's own order. A press on the icon runs the click block and is taken
// (nothing sorts); a press elsewhere sorts as usual. Owned by its grid column.
class QVTGHeaderActionCell : public QVTableGridHeaderCell {
public:
    using ClickBlock = std::function<void(qint64 column)>;

    QIcon imgIcon() const { return m_imgIcon; }
    void setImgIcon(const QIcon& icon) { m_imgIcon = icon; }
    // Relative to the title's own rectangle.
    QRectF imgFrame() const { return m_imgFrame; }
    void setImgFrame(const QRectF& frame) { m_imgFrame = frame; }
    ClickBlock clicImgBlock() const { return m_clickBlock; }
    void setClicImgBlock(ClickBlock block) { m_clickBlock = std::move(block); }

    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view) override;
    bool trackMouse(QMouseEvent* event, qint64 column, const QRectF& cellFrame, QWidget* view) override;
    // Whether a point (in the coordinates of cellFrame) lies on the icon.
    bool iconContains(const QPointF& point, const QRectF& cellFrame) const;

private:
    QIcon m_imgIcon;
    QRectF m_imgFrame;
    ClickBlock m_clickBlock;
};
