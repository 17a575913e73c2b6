#include "analysis/warrant/cbbc/QVDivisionCell.h"

#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"

#include <QFontMetrics>
#include <QPainter>

QVDivisionCell::QVDivisionCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("divisionCell"));
    m_priceTxt = new QVLabel(this);
    QFont f = font();
    f.setPixelSize(12);
    m_priceTxt->setFont(f);
    m_priceTxt->setAlignment(Qt::AlignCenter);
    m_priceTxt->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
}

void QVDivisionCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_priceTxt->setGeometry(0, 0, width(), height());
}

void QVDivisionCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int textW = QFontMetrics(m_priceTxt->font()).horizontalAdvance(m_priceTxt->text()) + 16;
    const int y = height() / 2;
    const int left = (width() - textW) / 2;
    p.setPen(qv::ThemeColor::named(QStringLiteral("kTheme_Notes_line")).color());
    p.drawLine(8, y, std::max(8, left), y);
    p.drawLine(std::min(width() - 8, left + textW), y, width() - 8, y);
}
