#pragma once

#include "ui/grid/QVTableGridHeaderCell.h"

#include <QIcon>

// A column title with a small help icon beside it; the owner shows the help text from the
// mouse-moved callback. Variant 0 draws the prompt icon, any other the help icon. In the grid's
// primary sort column the icon and title make room for the sort arrow.
class QVNewStockIPOHeaderCell : public QVTableGridHeaderCell {
public:
    QVNewStockIPOHeaderCell();

    qint64 tipsHeader() const { return m_tipsHeader; }
    // Picks the icon again only when the variant changes.
    void setTipsHeader(qint64 variant);
    int iconLoads() const { return m_iconLoads; }
    // The skin whose icon the cell holds.
    int iconSkinID() const { return m_iconSkinID; }

    // The icon's square for a header frame and sort priority.
    static QRectF iconRect(const QRectF& frame, qint64 priority);
    static QRectF titleRect(const QRectF& frame, qint64 priority, double titleHeight);

    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view) override;
    bool trackMouseMoved(QMouseEvent* event, qint64 column, const QRectF& cellFrame, QWidget* view) override;
    bool trackMouse(QMouseEvent* event, qint64 column, const QRectF& cellFrame, QWidget* view) override;

private:
    void loadIcon();
    qint64 m_tipsHeader = 0;
    QIcon m_ipoHeaderImage;
    int m_iconLoads = 0;
    int m_iconSkinID = -1;
};
