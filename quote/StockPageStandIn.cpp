/*
 * Paints an empty panel with a 24-point title bar and a line along the bottom edge, and keeps an
 * optional accessory widget at the right end of the bar.
 */
#include "quote/StockPageStandIn.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>

namespace qv {

namespace {

QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

StockPageStandIn::StockPageStandIn(const QString& title, QWidget* parent) : QWidget(parent), m_title(title)
{
    setObjectName(QStringLiteral("StockPageStandIn"));
}

void StockPageStandIn::setAccessory(QWidget* accessory)
{
    m_accessory = accessory;
    // Uses the accessory's present width, so size it first: 50 wide in a panel of 200 lands at x =
    // 144. It is not reparented here; the position fits only a child of this panel.
    if (m_accessory)
        m_accessory->move(width() - m_accessory->width() - 6, 2);
}

void StockPageStandIn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_accessory)
        m_accessory->move(width() - m_accessory->width() - 6, 2);
}

void StockPageStandIn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), skin("kTheme_kmain_bg"));
    p.fillRect(QRect(0, 0, width(), 24), skin("kTheme_kmain_bg2"));
    p.fillRect(QRect(0, height() - 1, width(), 1), skin("kTheme_f_main"));
    QFont f = font();
    f.setPointSizeF(12);
    p.setFont(f);
    // Covers the title bar's last row, so it must come after the bar's fill.
    p.fillRect(QRect(0, 23, width(), 1), skin("kTheme_f_main"));
    p.setPen(skin("kTheme_module_tit"));
    p.drawText(QRect(10, 0, width() - 20, 24), Qt::AlignVCenter | Qt::AlignLeft, m_title);
}

} // namespace qv
