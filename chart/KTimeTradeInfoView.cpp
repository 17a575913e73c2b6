#include "chart/KTimeTradeInfoView.h"

#include "chart/model/KLineChartInteraction.h"
#include "chart/model/TimeChartTags.h"
#include "ui/controls/QVReadableTextColor.h"
#include "core/theme/QVAppFont.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

KTimeTradeInfoView::KTimeTradeInfoView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    resize(16, 16);
}

bool KTimeTradeInfoView::isBuy(qint64 kind) { return qv::isBuyTagKind(kind); }

QColor KTimeTradeInfoView::kindFillColor(qint64 kind)
{
    const QString name = qv::tradeMarkerFillName(kind);
    if (name.isEmpty())
        return {};
    if (name.startsWith(u'#'))
        return QColor(name);
    return qv::skinColor(name);
}

void KTimeTradeInfoView::setTradeType(qint64 kind)
{
    if (kind == m_tradeType)
        return;
    m_tradeType = kind;
    switch (kind) {
    case 0:
    case 2:
        m_fillColor = buyColor();
        break;
    case 1:
    case 3:
        m_fillColor = sellColor();
        break;
    case 4:
    case 5:
        m_fillColor = m_greyColor;
        break;
    case 6:
    case 7:
    case 8:
        m_fillColor = kindFillColor(kind);
        break;
    default:
        break; // the fill stays as it was
    }
    update();
}

namespace {

// A y-up point of a marker's own coordinates in the painter's.
QPointF markerPoint(const QRectF& frame, const QPointF& p)
{
    return {frame.x() + p.x(), frame.y() + frame.height() - p.y()};
}

QRectF markerRect(const QRectF& frame, const QRectF& r)
{
    return QRectF(frame.x() + r.x(), frame.y() + frame.height() - r.y() - r.height(), r.width(), r.height());
}

} // namespace

QRectF KTimeTradeInfoView::circleRectIn(const QRectF& frame, qint64 kind)
{
    return markerRect(frame, qv::tradeMarkerShape(kind, frame.size()).circle);
}

QRectF KTimeTradeInfoView::circleRect() const { return circleRectIn(QRectF(rect()), m_tradeType); }

void KTimeTradeInfoView::paintMarker(QPainter& p, const QRectF& frame, qint64 kind, const Colours& colours)
{
    const qv::TradeMarkerShape shape = qv::tradeMarkerShape(kind, frame.size());
    if (shape.style == qv::TradeMarkerShape::None)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    if (shape.style == qv::TradeMarkerShape::Dot) {
        p.setPen(Qt::NoPen);
        p.setBrush(colours.fill);
        p.drawEllipse(frame);
        p.restore();
        return;
    }
    QPolygonF pointer;
    for (const QPointF& pt : shape.pointer)
        pointer << markerPoint(frame, pt);
    const QRectF circle = markerRect(frame, shape.circle);
    // Small markers keep their fills crisp (antialiased edges would leave a thin, pale shape).
    p.setRenderHint(QPainter::Antialiasing, frame.height() > 20);
    if (shape.style == qv::TradeMarkerShape::Full) {
        p.setPen(QPen(colours.fill, 1));
        p.setBrush(colours.fill);
        p.drawPolygon(pointer);
        p.setPen(Qt::NoPen);
        p.drawEllipse(circle);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(colours.fill);
        p.drawPolygon(pointer);
        // The coloured half lies next to the pointer: the upper half (on screen) for a buy.
        QPainterPath upper, lower;
        upper.moveTo(circle.center());
        upper.arcTo(circle, 0, 180);
        upper.closeSubpath();
        lower.moveTo(circle.center());
        lower.arcTo(circle, 180, 180);
        lower.closeSubpath();
        p.fillPath(upper, shape.buy ? colours.fill : colours.grey);
        p.fillPath(lower, shape.buy ? colours.grey : colours.fill);
    }
    if (shape.drawsLetter) {
        p.setRenderHint(QPainter::Antialiasing, true);
        QFont f = p.font();
        f.setBold(true);
        qv::setFontPixels(f, int(shape.letterSize));
        p.setFont(f);
        const QFontMetricsF fm(f);
        const double tw = fm.horizontalAdvance(shape.letter);
        const double th = fm.height();
        // y-up placement inside the circle: rounded up for a buy, cut for a sell.
        const double yUp = shape.circle.y() + (shape.circle.height() - th) / 2;
        const double y = shape.buy ? std::ceil(yUp) : std::floor(yUp);
        const QRectF text = markerRect(frame, QRectF(shape.circle.x() + (shape.circle.width() - tw) / 2, y, tw, th));
        // The letter in its colour where that reads at 3:1 on what lies under it (the fill, and
        // the grey half of a half marker), else in a dark one (white on the dark skin's light sell
        // blue read 2.2:1).
        const auto under = [&](const QColor& c) {
            const double onFill = qv::contrastRatio(c, colours.fill);
            return shape.style == qv::TradeMarkerShape::Full ? onFill : std::min(onFill, qv::contrastRatio(c, colours.grey));
        };
        const QColor dark(0x1A, 0x1A, 0x1A);
        p.setPen(under(colours.text) >= 3.0 || under(colours.text) >= under(dark) ? colours.text : dark);
        p.drawText(text, Qt::AlignCenter, shape.letter);
    }
    p.restore();
}

void KTimeTradeInfoView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Colours c;
    c.fill = m_fillColor;
    c.grey = m_greyColor;
    c.text = m_txtColor;
    paintMarker(p, QRectF(rect()), m_tradeType, c);
}

void KTimeTradeInfoView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (hoverEnter)
        hoverEnter(this);
    else
        event->ignore();
}

void KTimeTradeInfoView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (hoverExit)
        hoverExit(this);
    else
        event->ignore();
}
