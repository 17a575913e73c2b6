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

PerTradeCell::Layout PerTradeCell::layoutFor(const Content& content, const QFont& base, int width, int height)
{
    // The texts take 12 points (the price its own size) where the row is wide enough, smaller
    // where the host gives a narrow column. The price keeps its place 85 points in while the
    // quantity fits after it, and moves left before any text shrinks.
    Layout l;
    const int markRight = width - 4;
    l.arrowLeft = markRight - content.arrowWidth;
    l.font = base;
    l.priceFont = base;
    int timeW = 0, codeW = 0, priceW = 0, quantityW = 0, letterW = 0, minLeft = 0, need = 0;
    for (int step = 0; step <= 6; ++step) {
        const double shrink = step * 0.5;
        l.font.setPointSizeF(12 - shrink);
        l.priceFont.setPointSizeF(content.priceFontSize - shrink);
        const QFontMetrics fm(l.font), pm(l.priceFont);
        timeW = fm.horizontalAdvance(QStringLiteral("00:00:00"));
        codeW = content.code.isEmpty() ? 0 : fm.horizontalAdvance(content.code) + 2;
        priceW = pm.horizontalAdvance(content.price);
        quantityW = fm.horizontalAdvance(content.quantity);
        letterW = content.letter.isEmpty() ? 0 : fm.horizontalAdvance(content.letter) + 4;
        minLeft = 4 + timeW + 4 + codeW;
        need = priceW + 6 + quantityW + 3 + letterW;
        if (minLeft + need <= l.arrowLeft)
            break;
    }
    const int leading = width >= 200 ? kPriceLeading : 0;
    const int priceLeft = std::max(minLeft, std::min(leading, l.arrowLeft - need));
    l.time = QRect(4, 0, timeW + 2, height);
    l.code = QRect(4 + timeW + 4, 0, codeW, height);
    const int quantityRight = l.arrowLeft - 3 - letterW;
    l.price = QRect(priceLeft, 0, priceW + 2, height);
    const int quantityLeft = priceLeft + priceW + 4;
    l.quantity = QRect(quantityLeft, 0, std::max(0, quantityRight - quantityLeft), height);
    l.letter = QRect(quantityRight + 2, 0, letterW, height);
    return l;
}

void PerTradeCell::paintEvent(QPaintEvent*)
{
    ++m_paintCount;
    QPainter p(this);
    p.fillRect(rect(), currentBackground());
    const int h = height();
    const Layout l = layoutFor(m_content, font(), width(), h);
    auto text = [&](const QRect& r, const QString& s, const QColor& c, Qt::Alignment a) {
        if (s.isEmpty())
            return;
        p.setPen(c);
        p.drawText(r, int(a | Qt::AlignVCenter), s);
    };
    p.setFont(l.font);
    text(l.time, m_content.time, m_content.timeColor, Qt::AlignLeft);
    text(l.code, m_content.code, m_content.codeColor, Qt::AlignLeft);
    p.setFont(l.priceFont);
    text(l.price, m_content.price, m_content.priceColor, Qt::AlignLeft);
    p.setFont(l.font);
    text(l.quantity, m_content.quantity, m_content.quantityColor, Qt::AlignRight);
    if (!m_content.letter.isEmpty())
        text(l.letter, m_content.letter, m_content.letterColor, Qt::AlignHCenter);
    const int arrowLeft = l.arrowLeft;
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
