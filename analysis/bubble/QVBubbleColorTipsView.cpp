/*
 * Paints the legend from boxes that qv::bubble::legendBoxes computes out of the colour id, the two
 * extremes and the left gap. The setters only store values, so a caller sets them first and then
 * calls reloadData, which rebuilds the boxes and schedules a paint.
 */
#include "analysis/bubble/QVBubbleColorTipsView.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVReadableTextColor.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

QVBubbleColorTipsView::QVBubbleColorTipsView(QWidget* parent) : QVBaseView(parent) { qv::followTheme(this); }

QColor QVBubbleColorTipsView::volAmountColor() const
{
    // The theme colour is looked up on each call, not stored, so an unset colour follows a change
    // of skin.
    return m_volAmountColor.isValid()
               ? m_volAmountColor
               : QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_explain"));
}

QColor QVBubbleColorTipsView::boxLabelColor(const QColor& fill)
{
    // White, unless the box is so pale that white does not read on it (the smallest rise and
    // fall of the white skin, a light issuer colour): then the dark text of the white skin.
    return qv::readableTextColor(fill, QColor(Qt::white), QColor(0x29, 0x29, 0x29));
}

void QVBubbleColorTipsView::reloadData()
{
    m_boxes = qv::bubble::legendBoxes(m_colorID, m_maxValue, m_minValue, m_leftGap);
    update();
}

void QVBubbleColorTipsView::paintContent(QPainter& painter)
{
    // Rebuilt here as well, so a paint that comes without reloadData still shows the current
    // values, and boxes() matches what was drawn.
    m_boxes = qv::bubble::legendBoxes(m_colorID, m_maxValue, m_minValue, m_leftGap);
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    QFont font = QApplication::font();
    qv::setFontPixels(font, 11);
    painter.setFont(font);
    const QFontMetricsF fm(font);
    const QColor amountText = volAmountColor();
    for (const qv::bubble::LegendBox& b : m_boxes) {
        const QColor fill = skin.colorForName(b.fill);
        painter.fillRect(b.box, fill);
        const double w = fm.horizontalAdvance(b.label), h = fm.height();
        QRectF textRect;
        if (b.labelBelow) {
            painter.setPen(amountText);
            // Centres the text 3 points right of the box's left edge: a 27 wide label gets a 30
            // wide rectangle starting 12 points left of the box.
            textRect = QRectF(b.box.x() + 3 - (w + 3) / 2, b.box.bottom(), w + 3, h);
        } else {
            painter.setPen(boxLabelColor(fill));
            textRect = QRectF(b.box.x() + (b.box.width() - (w + 3)) / 2 + 1, b.box.y() + (b.box.height() - h) / 2, w + 3, h);
        }
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextDontClip, b.label);
    }
}
