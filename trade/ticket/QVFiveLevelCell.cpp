#include "trade/ticket/QVFiveLevelCell.h"

#include "ui/common/ThemeLookup.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>

QVFiveLevelCell::QVFiveLevelCell(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setMinimumHeight(21);
}

void QVFiveLevelCell::setTexts(const QString& label, const QString& price, const QString& count)
{
    m_label = label;
    m_price = price;
    m_count = count;
    update();
}

QRect QVFiveLevelCell::priceRect() const
{
    // The price starts at 34 points, or two points after a level's word that runs longer even
    // in its smallest type (an English "Buy1" in a wide font).
    const int labelEnd = 6 + QFontMetrics(labelFont(m_label, font())).horizontalAdvance(m_label);
    const int x = std::max(34, labelEnd + 2);
    return QRect(x, 0, std::max(40, (width() - x) / 2), height());
}

QRect QVFiveLevelCell::countRect() const
{
    const QRect p = priceRect();
    return QRect(p.right() + 1, 0, width() - p.right() - 5, height());
}

int QVFiveLevelCell::availableBarWidth() const
{
    const QRect p = priceRect();
    return std::max(0, width() - (p.x() + p.width()) - 8);
}

void QVFiveLevelCell::mouseMovedSetXibCellColor(const QPoint& pos)
{
    if (m_price == u"--")
        return;
    m_hover = priceRect().contains(pos) ? Hover::Price : Hover::Row;
    update();
}

void QVFiveLevelCell::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    mouseMovedSetXibCellColor(event->position().toPoint());
}

void QVFiveLevelCell::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    mouseMovedSetXibCellColor(event->position().toPoint());
}

void QVFiveLevelCell::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hover = Hover::None;
    update();
}

void QVFiveLevelCell::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    event->ignore(); // the book hears the press too
    if (m_price == u"--" || !m_delegate)
        return;
    m_delegate->fiveLevClickAction(this, m_isBuyLev, priceRect().contains(event->position().toPoint()));
}

QFont QVFiveLevelCell::labelFont(const QString& label, const QFont& base)
{
    QFont f = base;
    qv::setFontPixels(f, 12);
    // Two points of the column stay clear before the price, as beside the Chinese word.
    while (qv::fontPixels(f) > 8 && QFontMetrics(f).horizontalAdvance(label) > kLabelWidth - 2)
        qv::setFontPixels(f, qv::fontPixels(f) - 0.5);
    return f;
}

void QVFiveLevelCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor hoverColor = qv::themeColor(m_isBuyLev ? QStringLiteral("kTheme_levelHoverBg_sell")
                                                        : QStringLiteral("kTheme_levelHoverBg_buy"));
    p.fillRect(rect(), m_hover == Hover::Row ? hoverColor : m_defBgColor);
    const QRect pr = priceRect();
    const QRect cr = countRect();
    if (m_barWidth > 0) {
        // The bar grows from the right edge under the quantity.
        p.fillRect(QRect(width() - 4 - m_barWidth, 3, m_barWidth, height() - 6), m_barColor);
    }
    if (m_hover == Hover::Price)
        p.fillRect(pr, hoverColor);
    QFont f = font();
    qv::setFontPixels(f, 12);
    p.setFont(f);
    p.setPen(qv::themeColor(QStringLiteral("kTheme_t_secondary")));
    // The level's word and number ("卖5", "Sell5") whole: a longer word than the column holds at
    // 12 points is drawn smaller, down to 8.
    p.setFont(labelFont(m_label, f));
    p.drawText(QRect(6, 0, kLabelWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    p.setFont(f);
    QFont pf = font();
    qv::setFontPixels(pf, m_priceFontSize);
    p.setFont(pf);
    p.setPen(m_priceColor.isValid() ? m_priceColor : qv::themeColor(QStringLiteral("kTheme_t_main")));
    p.drawText(pr, Qt::AlignVCenter | Qt::AlignLeft, m_price);
    p.setFont(f);
    p.setPen(qv::themeColor(QStringLiteral("kTheme_t_main")));
    p.drawText(cr, Qt::AlignVCenter | Qt::AlignRight, m_count);
}
