#include "quote/ticks/PerTradeCell.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

PerTradeCell::PerTradeCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(kCellViewID);
}

void PerTradeCell::setContent(const Content& content)
{
    if (content == m_content)
        return;
    m_content = content;
    update();
}

void PerTradeCell::setBaseColor(const QColor& color)
{
    if (color == m_baseColor)
        return;
    m_baseColor = color;
    if (!m_flashing)
        update();
}

void PerTradeCell::setArrowColors(const QColor& up, const QColor& down, const QColor& neutral)
{
    m_up = up;
    m_down = down;
    m_neutral = neutral;
}

void PerTradeCell::flash(const QColor& color, int msecs)
{
    m_flashColor = color;
    m_flashing = true;
    const quint64 generation = ++m_flashGeneration;
    update();
    QPointer<PerTradeCell> self(this);
    QTimer::singleShot(msecs, this, [self, generation] {
        if (!self || self->m_flashGeneration != generation)
            return;
        self->m_flashing = false;
        self->update();
    });
}

void PerTradeCell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}

void PerTradeCell::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void PerTradeCell::paintEvent(QPaintEvent*)
{
    ++m_paintCount;
    QPainter p(this);
    p.fillRect(rect(), currentBackground());
    const int h = height();
    const int w = width();
    // The texts take 12 points (the price its own size) where the row is wide enough, smaller
    // where the host gives a narrow column, so that no column overlaps the next.
    const int markRight = w - 4;
    const int arrowLeft = markRight - m_content.arrowWidth;
    double shrink = 0;
    QFont f = font();
    QFont pf = f;
    int timeW = 0, codeW = 0, priceW = 0, quantityW = 0, letterW = 0;
    for (; shrink <= 3; shrink += 0.5) {
        f.setPointSizeF(12 - shrink);
        pf.setPointSizeF(m_content.priceFontSize - shrink);
        const QFontMetrics fm(f), pm(pf);
        timeW = fm.horizontalAdvance(QStringLiteral("00:00:00"));
        codeW = m_content.code.isEmpty() ? 0 : fm.horizontalAdvance(m_content.code) + 2;
        priceW = pm.horizontalAdvance(m_content.price);
        quantityW = fm.horizontalAdvance(m_content.quantity);
        letterW = m_content.letter.isEmpty() ? 0 : fm.horizontalAdvance(m_content.letter) + 4;
        if (4 + timeW + 4 + codeW + priceW + 6 + quantityW + 3 + letterW <= arrowLeft)
            break;
    }
    const int priceLeft = std::max(width() >= 200 ? kPriceLeading : 0, 4 + timeW + 4 + codeW);
    p.setFont(f);
    auto text = [&](const QRect& r, const QString& s, const QColor& c, Qt::Alignment a) {
        if (s.isEmpty())
            return;
        p.setPen(c);
        p.drawText(r, int(a | Qt::AlignVCenter), s);
    };
    text(QRect(4, 0, timeW + 2, h), m_content.time, m_content.timeColor, Qt::AlignLeft);
    text(QRect(4 + timeW + 4, 0, codeW, h), m_content.code, m_content.codeColor, Qt::AlignLeft);
    const int quantityRight = arrowLeft - 3 - letterW;
    p.setFont(pf);
    text(QRect(priceLeft, 0, priceW + 2, h), m_content.price, m_content.priceColor, Qt::AlignLeft);
    p.setFont(f);
    text(QRect(priceLeft + priceW + 4, 0, std::max(0, quantityRight - priceLeft - priceW - 4), h), m_content.quantity,
         m_content.quantityColor, Qt::AlignRight);
    if (!m_content.letter.isEmpty())
        text(QRect(quantityRight + 2, 0, letterW, h), m_content.letter, m_content.letterColor, Qt::AlignHCenter);
    if (m_content.arrow == Arrow::None || m_content.arrowWidth <= 0)
        return;
    // The direction marks, drawn: up and down triangles, a small diamond for neutral trades.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double cx = arrowLeft + m_content.arrowWidth / 2.0;
    const double cy = h / 2.0;
    QPainterPath path;
    switch (m_content.arrow) {
    case Arrow::Up:
        p.setBrush(m_up);
        path.moveTo(cx, cy - 4);
        path.lineTo(cx + 4, cy + 3);
        path.lineTo(cx - 4, cy + 3);
        break;
    case Arrow::Down:
        p.setBrush(m_down);
        path.moveTo(cx - 4, cy - 3);
        path.lineTo(cx + 4, cy - 3);
        path.lineTo(cx, cy + 4);
        break;
    default:
        p.setBrush(m_neutral);
        path.moveTo(cx, cy - 3);
        path.lineTo(cx + 3, cy);
        path.lineTo(cx, cy + 3);
        path.lineTo(cx - 3, cy);
        break;
    }
    path.closeSubpath();
    p.drawPath(path);
}
