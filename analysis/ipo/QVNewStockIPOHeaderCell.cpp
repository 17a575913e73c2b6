#include "analysis/ipo/QVNewStockIPOHeaderCell.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/grid/QVGridTextPainter.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>

#include <cmath>

namespace {

// A round "?" mark, for an image set without the prompt artwork.
void drawPromptMark(QPainter& p, const QRectF& r, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF c = r.adjusted(3, 3, -3, -3);
    p.setPen(QPen(color, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c);
    QFont f;
    qv::setFontPixels(f, 9);
    p.setFont(f);
    p.drawText(c, Qt::AlignCenter, QStringLiteral("?"));
    p.restore();
}

} // namespace

QVNewStockIPOHeaderCell::QVNewStockIPOHeaderCell() { loadIcon(); }

void QVNewStockIPOHeaderCell::setTipsHeader(qint64 variant)
{
    if (variant == m_tipsHeader)
        return;
    m_tipsHeader = variant;
    loadIcon();
}

void QVNewStockIPOHeaderCell::loadIcon()
{
    ++m_iconLoads;
    m_iconSkinID = QVSkinThemeManager::shareSkinManager().skinID();
    m_ipoHeaderImage = QVSkinThemeManager::shareSkinManager().imageForName(
        m_tipsHeader == 0 ? QStringLiteral("QVNewStockIpo_Prompt") : QStringLiteral("QVStock_help"));
}

QRectF QVNewStockIPOHeaderCell::iconRect(const QRectF& f, qint64 priority)
{
    const double s = priority == 0 ? 15 : 0;
    return QRectF(f.x() + f.width() - 20 - s, f.y() + 5, 18, 18);
}

QRectF QVNewStockIPOHeaderCell::titleRect(const QRectF& f, qint64 priority, double th)
{
    const double s = priority == 0 ? 15 : 0;
    return QRectF(std::trunc(f.x() + 8), std::trunc(f.y() + (f.height() - th) / 2), std::trunc(f.width() - 26 - s),
                  std::trunc(th));
}

void QVNewStockIPOHeaderCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view)
{
    if (orientation() != 0) {
        QVTableGridHeaderCell::drawInteriorWithFrame(painter, frame, view);
        return;
    }
    // The icon is the current skin's: a skin switch since it was read fetches it again.
    if (m_iconSkinID != QVSkinThemeManager::shareSkinManager().skinID())
        loadIcon();
    const QRectF icon = iconRect(frame, priority());
    if (m_ipoHeaderImage.isNull())
        drawPromptMark(painter, icon, textColor());
    else
        m_ipoHeaderImage.paint(&painter, icon.toRect());
    const QString title = stringValue();
    if (title.isEmpty())
        return;
    const QSizeF size = qv::GridTextPainter::shared().size(title, font());
    painter.setPen(textColor());
    qv::GridTextPainter::shared().draw(painter, titleRect(frame, priority(), size.height()), title, font(), alignment());
}

bool QVNewStockIPOHeaderCell::trackMouseMoved(QMouseEvent* event, qint64 column, const QRectF& cellFrame, QWidget*)
{
    if (const auto& block = gridHeaderCellMouseMovedBlock())
        block(column, event, cellFrame);
    return false;
}

bool QVNewStockIPOHeaderCell::trackMouse(QMouseEvent* event, qint64 column, const QRectF& cellFrame, QWidget*)
{
    if (const auto& block = headerCellMouseDownBlock())
        return block(column, event, cellFrame);
    return false;
}
