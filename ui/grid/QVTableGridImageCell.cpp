#include "ui/grid/QVTableGridImageCell.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>

QVTableGridImageCell::QVTableGridImageCell(const QString& text) : QVTableGridCell(text)
{
    m_delayImage = QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_Yan"));
}

bool QVTableGridImageCell::showsDelayIcon() const
{
    return !m_isRealTime.isEmpty() && m_isRealTime != QLatin1String("1");
}

QRectF QVTableGridImageCell::iconRectForFrame(const QRectF& frame) const
{
    return QRectF(frame.x() + frame.width() - 20, frame.y(), 20, 20);
}

QRectF QVTableGridImageCell::imageTextRectForFrame(const QRectF& frame, double th) const
{
    double width = frame.width() - 16;
    if (showsDelayIcon())
        width -= rightMargin();
    return QRectF(frame.x() + 8, frame.y() + (frame.height() - th) / 2, width, th);
}

void QVTableGridImageCell::drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view)
{
    fillBackgroundAndLines(painter, frame);
    drawInteriorWithFrame(painter, frame, view);
}

void QVTableGridImageCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget*)
{
    if (showsDelayIcon() && !m_delayImage.isNull())
        m_delayImage.paint(&painter, iconRectForFrame(frame).toRect());
    drawText(painter, imageTextRectForFrame(frame, cachedTextHeight()));
}

bool QVTableGridImageCell::trackMouseMoved(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget*)
{
    if (m_imageMovedBlock)
        m_imageMovedBlock(column, row, event, cellFrame);
    return true;
}
