/*
 * Paints a scrollable list of seat positions by hand, with no item view or child widgets behind
 * it. Besides the side, its state is m_rows, m_offset and m_hover: setRows() replaces the rows and
 * resets the other two, the wheel moves the offset, the mouse sets the hovered row, and
 * paintEvent() draws from all three. Clicks, hover and tooltips find their row through rowAt(),
 * which has to use the same offset and row height as the painting.
 */
#include "quote/broker/QVBroMonitorCell.h"

#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using qv::BrokerPanel::PlaceRow;

namespace {
const QColor kListBg(0xF9, 0xF9, 0xF9);
const QColor kListText(0x18, 0x18, 0x18);
const QColor kListHover(0xE1, 0xEC, 0xF9);

// Relative luminance of an sRGB colour: each channel is made linear, then weighted, giving 0 for
// black and 1 for white.
double luminance(const QColor& c)
{
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

// Contrast ratio, the same in either argument order: 1 for equal colours, 1.05 / 0.05 = 21 for
// black on white.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

QVBroMonitorCell::LevelLook QVBroMonitorCell::levelLook(bool isBuy)
{
    // The side's deal colour draws the level. Where a skin makes it a pale tint that would vanish
    // on the list's light rows, it becomes the level's badge and the side's text colour draws the
    // level on it.
    const QColor deal = qv::skinColor(isBuy ? QStringLiteral("kTheme_Deal_buyBg") : QStringLiteral("kTheme_Deal_sellBg"));
    // Pure red on the list background gives about 3.8 and is used as text; pure green gives about
    // 1.3 and becomes the badge.
    if (contrast(deal, kListBg) >= 3.0)
        return {deal, QColor()};
    return {qv::skinColor(isBuy ? QStringLiteral("kTheme_t_buy") : QStringLiteral("kTheme_t_sell")), deal};
}

QVBroMonitorCell::QVBroMonitorCell(bool isBuy, QWidget* parent) : QWidget(parent), m_isBuy(isBuy)
{
    setObjectName(isBuy ? QStringLiteral("firBuyTab") : QStringLiteral("sirSellTab"));
    setMouseTracking(true);
}

// Offset and hover belong to the old rows; a kept offset could start the painting past the end of
// a shorter list.
void QVBroMonitorCell::setRows(const QList<PlaceRow>& rows)
{
    m_rows = rows;
    m_offset = 0;
    m_hover = -1;
    update();
}

QStringList QVBroMonitorCell::rowTexts(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const PlaceRow& r = m_rows[row];
    return {qv::BrokerPanel::placeLevelText(r, m_isBuy), qv::BrokerPanel::codeWithoutSuffix(r.securityCode), r.price};
}

int QVBroMonitorCell::rowAt(const QPoint& point) const
{
    // With an offset of 30, y = 20 gives 50 / 24 = row 2. The check for negative y is needed
    // because integer division rounds towards zero, so y = -5 at offset 0 would hit row 0.
    const int row = (point.y() + m_offset) / kRowHeight;
    return point.y() >= 0 && row < m_rows.size() ? row : -1;
}

void QVBroMonitorCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kListBg);
    QFont f = font();
    qv::setFontPixels(f, 12);
    p.setFont(f);
    const int w = width();
    const LevelLook look = levelLook(m_isBuy);
    // Starts at the first row still partly in view: an offset of 30 starts at row 1, drawn from y
    // = -6.
    for (int r = m_offset / kRowHeight; r < m_rows.size(); ++r) {
        const QRect row(0, r * kRowHeight - m_offset, w, kRowHeight);
        if (row.top() > height())
            break;
        if (r == m_hover)
            p.fillRect(row, kListHover);
        const QStringList t = rowTexts(r);
        const QRect levelBox(8, row.y(), qv::BrokerPanel::kLevelColumnWidth - 8, kRowHeight);
        if (!t[0].isEmpty() && look.badge.isValid()) {
            const QRect text = p.fontMetrics().boundingRect(levelBox, Qt::AlignVCenter | Qt::AlignLeft, t[0]);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(look.badge);
            // The padding of 4 and the shift of 4 cancel out on the left, so the badge starts at x
            // = 8 and its text, shifted likewise below, at 12.
            p.drawRoundedRect(text.adjusted(-4, -2, 4, 2).translated(4, 0), 3, 3);
            p.setRenderHint(QPainter::Antialiasing, false);
        }
        p.setPen(look.text);
        p.drawText(levelBox.translated(look.badge.isValid() ? 4 : 0, 0), Qt::AlignVCenter | Qt::AlignLeft, t[0]);
        p.setPen(kListText);
        const int rest = w - qv::BrokerPanel::kLevelColumnWidth;
        p.drawText(QRect(qv::BrokerPanel::kLevelColumnWidth, row.y(), rest / 2, kRowHeight), Qt::AlignVCenter | Qt::AlignLeft, t[1]);
        p.drawText(QRect(qv::BrokerPanel::kLevelColumnWidth + rest / 2, row.y(), rest / 2 - 8, kRowHeight),
                   Qt::AlignVCenter | Qt::AlignRight, t[2]);
    }
}

void QVBroMonitorCell::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    const int row = rowAt(pt);
    if (row < 0 || pt.x() < qv::BrokerPanel::kLevelColumnWidth)
        return;
    if (m_rows[row].securityCode.isEmpty())
        return;
    if (clickBroMonitorCellRow)
        clickBroMonitorCellRow(row, m_isBuy);
}

void QVBroMonitorCell::mouseMoveEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    if (row != m_hover) {
        m_hover = row;
        update();
    }
}

void QVBroMonitorCell::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hover = -1;
    update();
}

bool QVBroMonitorCell::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = rowAt(help->pos());
        if (row >= 0 && !m_rows[row].name.isEmpty())
            QToolTip::showText(help->globalPos(), m_rows[row].name, this);
        else
            QToolTip::hideText();
        return true;
    }
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int max = std::max(0, int(m_rows.size()) * kRowHeight - height());
        // A usual wheel notch of 120 moves the list 30 pixels. Ten rows in a height of 100 give a
        // maximum of 140; a list that fits gives 0 and stays put.
        m_offset = std::clamp(m_offset - wheel->angleDelta().y() / 4, 0, max);
        update();
        return true;
    }
    return QWidget::event(event);
}
