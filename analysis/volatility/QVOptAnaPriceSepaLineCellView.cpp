/*
 * Paints the separator row of the strike list; resizing places the label, and painting then ends
 * the line where the label begins.
 */
#include "analysis/volatility/QVOptAnaPriceSepaLineCellView.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVViewGeometry.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>

QVOptAnaPriceSepaLineCellView::QVOptAnaPriceSepaLineCellView(QWidget* parent) : QWidget(parent)
{
    m_priceLabel = new QVLabel(QVLocalizedString("价格"), this);
    m_priceLabel->setObjectName(QStringLiteral("priceLabel"));
    m_priceLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
    QFont f = m_priceLabel->font();
    qv::setFontPixels(f, 9);
    m_priceLabel->setFont(f);
    m_priceLabel->setAlignment(Qt::AlignCenter);
    qv::followTheme(this);
}

void QVOptAnaPriceSepaLineCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = m_priceLabel->sizeHint().width();
    // In a row 270 wide, a label 18 wide starts at 222, leaving 30 free on its right. In a very
    // narrow row it stops at kLineLeft and the line shrinks to nothing.
    m_priceLabel->setGeometry(std::max(kLineLeft, width() - w - 30), 0, w, height());
}

void QVOptAnaPriceSepaLineCellView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // For height 10 this is 5.5, the middle of pixel row 5, so a pen of width 1 fills just that
    // row.
    const double y = height() / 2 + 0.5; // half the height, on a whole pixel row
    qv::drawLine(painter, QPointF(kLineLeft, y), QPointF(m_priceLabel->x(), y),
                 qv::skinColor(QStringLiteral("kTheme_t_secondary")), 1, true);
}
