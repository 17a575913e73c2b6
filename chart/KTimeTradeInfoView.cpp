#include "chart/KTimeTradeInfoView.h"

#include "chart/model/TimeChartTags.h"

#include <QPainter>

KTimeTradeInfoView::KTimeTradeInfoView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    resize(16, 16);
}

void KTimeTradeInfoView::setTradeType(qint64 kind)
{
    if (kind == m_tradeType)
        return;
    m_tradeType = kind;
    update();
}

QRectF KTimeTradeInfoView::circleRect() const { return QRectF(rect()).adjusted(1, 1, -1, -1); }

QColor KTimeTradeInfoView::tagColor() const
{
    if (m_tradeType == 8)
        return qv::skinColor(QStringLiteral("kTheme_main_stop"));
    // The disc takes the strong buy and sell text colours; buyColor and sellColor (the skin's pale
    // buy and sell backgrounds) are for the working orders' lines.
    return qv::skinColor(QString::fromLatin1(qv::isBuyTagKind(m_tradeType) ? "kTheme_t_buy" : "kTheme_t_sell"));
}

void KTimeTradeInfoView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = tagColor();
    // Working orders show a ring, fills a full disc.
    if (qv::isFillTagKind(m_tradeType)) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
    } else {
        p.setPen(QPen(c, 1.2));
        p.setBrush(qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    }
    p.drawEllipse(circleRect());
    QFont f = font();
    f.setPointSizeF(8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(qv::isFillTagKind(m_tradeType) ? QColor(Qt::white) : c);
    p.drawText(circleRect(), Qt::AlignCenter, qv::tagLetter(m_tradeType));
}

void KTimeTradeInfoView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (hoverEnter)
        hoverEnter(this);
}

void KTimeTradeInfoView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (hoverExit)
        hoverExit(this);
}
