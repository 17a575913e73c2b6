#include "quote/FiveLevCellBase.h"

#include "ui/grid/QVNumberFit.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kGap = 4;
} // namespace

FiveLevCellBase::FiveLevCellBase(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    setMouseTracking(true);
    QFont f = font();
    f.setPointSizeF(10);
    setFont(f);
    m_tag.alignment = Qt::AlignCenter;
    m_count.alignment = Qt::AlignRight | Qt::AlignVCenter;
    m_volume.alignment = Qt::AlignLeft | Qt::AlignVCenter;
}

void FiveLevCellBase::setTagWidth(int width)
{
    m_tagWidth = std::max(0, width);
    update();
}

void FiveLevCellBase::setCellBackground(const QColor& color)
{
    if (m_cellBg == color)
        return;
    m_cellBg = color;
    update();
}

QRect FiveLevCellBase::tagRect() const
{
    return QRect(m_tagWidth > 0 ? kGap : 0, 0, m_tagWidth, height());
}

QRect FiveLevCellBase::priceRect() const
{
    // Price, size and order count share the row 40 : 34 : the rest, so that a size of six
    // figures with its unit ("187.7K") and a two-figure order count fit beside a price.
    const int x = tagRect().right() + 1 + kGap;
    const int w = std::max(0, (width() - x) * 40 / 100);
    return QRect(x, 0, w, height());
}

QRect FiveLevCellBase::countRect() const
{
    const QRect p = priceRect();
    const int x = p.right() + 1;
    const int w = std::max(0, (width() - p.left()) * 34 / 100);
    return QRect(x, 0, w, height());
}

QRect FiveLevCellBase::volumeRect() const
{
    const QRect c = countRect();
    const int x = c.right() + 1 + kGap;
    return QRect(x, 0, std::max(0, width() - x - kGap), height());
}

QRect FiveLevCellBase::fieldBackgroundRect(const QRect& column)
{
    const int h = std::min(column.height(), 16);
    return QRect(column.left(), column.top() + (column.height() - h) / 2, column.width(), h);
}

void FiveLevCellBase::paintField(QPainter& p, const Field& field, const QRect& column) const
{
    if (field.hidden || column.width() <= 0)
        return;
    if (field.background.isValid() && field.background.alpha() > 0)
        p.fillRect(fieldBackgroundRect(column), field.background);
    if (field.text.isEmpty())
        return;
    p.setPen(field.textColor.colorOr(palette().color(QPalette::WindowText)));
    const QRect textRect = column.adjusted(2, 0, -2, 0);
    qv::drawFittedText(p, textRect, int(field.alignment), field.text);
}

void FiveLevCellBase::paintEvent(QPaintEvent*)
{
    const qv::ElidedNumberPaintScope counting(this);
    QPainter p(this);
    if (m_cellBg.isValid() && m_cellBg.alpha() > 0)
        p.fillRect(rect(), m_cellBg);
    if (!m_tag.hidden && m_tagWidth > 0) {
        const QRect r = tagRect();
        const QRect badge(r.left(), r.top() + (r.height() - 14) / 2, r.width(), 14);
        const QColor bg = m_tagBg.color();
        if (bg.isValid()) {
            p.setRenderHint(QPainter::Antialiasing, true);
            QPainterPath path;
            path.addRoundedRect(badge, 2, 2);
            p.fillPath(path, bg);
            p.setRenderHint(QPainter::Antialiasing, false);
        }
        QFont small = font();
        small.setPointSizeF(font().pointSizeF() - 2);
        p.setFont(small);
        p.setPen(m_tag.textColor.colorOr(QColor(Qt::white)));
        p.drawText(badge, Qt::AlignCenter | Qt::TextSingleLine, m_tag.text);
        p.setFont(font());
    }
    paintField(p, m_price, priceRect());
    paintField(p, m_count, countRect());
    paintField(p, m_volume, volumeRect());
}
