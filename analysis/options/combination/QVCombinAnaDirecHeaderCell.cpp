/*
 * The icon is drawn after the base cell's title, so it lies on top, and the square returned by
 * switchImgFrame() stays empty until the first draw.
 */
#include "analysis/options/combination/QVCombinAnaDirecHeaderCell.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>

QRectF QVCombinAnaDirecHeaderCell::imageFrameIn(const QRectF& frame)
{
    // In a 100 by 30 frame at the origin the square starts at x 76, y 8.
    return QRectF(frame.right() - kRightInset, frame.top() + (frame.height() - kImageSize) / 2, kImageSize, kImageSize);
}

void QVCombinAnaDirecHeaderCell::drawWithInteriorImage(QPainter& painter, const QRectF& frame, const QFont& font)
{
    draw(painter, frame, font);
    if (!m_imageLoaded) {
        m_switchImage = QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVCommon_switch_direction"));
        m_imageLoaded = true;
    }
    m_switchImgFrame = imageFrameIn(frame);
    m_switchImage.paint(&painter, m_switchImgFrame.toRect());
}
