/*
 * Draws one grid cell of an IPO list, text first and icons over it. The prospectus flag and the
 * margin tag held by the cell choose the icons, and a margin tag also shortens the text. The
 * static rects place the icons from the cell frame alone, so drawing depends on no earlier layout.
 */
#include "analysis/ipo/QVStockIpoCell.h"

#include "data/theme/QVSkinThemeManager.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Drawn in code where the image set has no artwork of that name.
void drawProspectusMark(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // An icon rect of 18 by 18 leaves a page 12 wide and 16 high.
    const QRectF page = r.adjusted(3, 1, -3, -1);
    p.setPen(QPen(QColor(0xE5, 0x4B, 0x4B), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(page, 1.5, 1.5);
    QFont f;
    qv::setFontPixels(f, 6);
    f.setBold(true);
    p.setFont(f);
    p.drawText(page, Qt::AlignCenter, QStringLiteral("PDF"));
    p.restore();
}

} // namespace

QRectF QVStockIpoCell::prospectusRect(const QRectF& f)
{
    // Truncation puts the left edge on a whole number: a frame at x 100 and 61 wide gives 100 +
    // 30.5 - 9 = 121.5, so 121.
    return QRectF(std::trunc(f.x() + f.width() / 2 - 9), f.y() + 3, kIconSize, kIconSize);
}

QRectF QVStockIpoCell::marginRect(const QRectF& f) { return QRectF(f.x() + f.width() - 22, f.y() + 3, kIconSize, kIconSize); }

void QVStockIpoCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view)
{
    const bool margin = m_hasFinTag == u"1";
    if (margin) {
        // A name long enough to reach the margin icon is cut before it rather than drawn under it.
        QRectF text = textRectForFrame(frame);
        text.setRight(std::min(text.right(), marginRect(frame).left() - 2));
        drawText(painter, text);
    } else {
        QVTableGridCell::drawInteriorWithFrame(painter, frame, view);
    }
    if (!m_imagesRead) {
        // Set before the lookups, so an image that comes back null is not looked up again on every
        // draw.
        m_imagesRead = true;
        auto& skin = QVSkinThemeManager::shareSkinManager();
        m_ipoImage = skin.commonImageForName(QStringLiteral("QVNewStockIpo_pdf"));
        m_rongImage = skin.commonImageForName(QStringLiteral("QVStock_margin"));
    }
    if (m_isProspectus) {
        if (m_ipoImage.isNull())
            drawProspectusMark(painter, prospectusRect(frame));
        else
            m_ipoImage.paint(&painter, prospectusRect(frame).toRect());
    }
    if (margin && !m_rongImage.isNull())
        m_rongImage.paint(&painter, marginRect(frame).toRect());
}

bool QVStockIpoCell::trackMouse(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget*)
{
    if (m_mouseDown)
        m_mouseDown(column, row, event, cellFrame);
    return false;
}
