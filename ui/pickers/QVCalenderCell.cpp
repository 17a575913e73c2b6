/*
 * Holds the day and flags that the calendar view gives it and turns them into pixels on the next
 * paint. Setters only store a value and ask for a repaint, so the view can set several in a row.
 * Colours, today and the keyboard cursor are asked from the owner while painting, so a change
 * there shows only after the cell is updated.
 */
#include "ui/pickers/QVCalenderCell.h"

#include "ui/pickers/QVCalenderView.h"

#include <QPainter>
#include <QPainterPath>

QVCalenderCell::QVCalenderCell(QVCalenderView* owner, QWidget* parent)
    : QAbstractButton(parent)
    , m_owner(owner)
{
    // The calendar view handles the keys and draws its cursor only while it has focus itself, so a
    // click must not move focus to a cell.
    setFocusPolicy(Qt::NoFocus);
}

void QVCalenderCell::setSelected(bool on)
{
    if (m_selected == on)
        return;
    m_selected = on;
    update();
}

void QVCalenderCell::setIsCurrentMonth(bool on)
{
    if (m_isCurrentMonth == on)
        return;
    m_isCurrentMonth = on;
    update();
}

void QVCalenderCell::setOwner(QVCalenderView* owner)
{
    m_owner = owner;
    update();
}

void QVCalenderCell::setRepresentedDate(const QDate& date)
{
    m_representedDate = date;
    // The empty text also marks the cell as blank: the view's cellClicked ignores a cell without
    // text.
    setText(date.isValid() ? QString::number(date.day()) : QString());
    update();
}

bool QVCalenderCell::isToday() const
{
    return m_representedDate.isValid() && m_owner && m_representedDate == m_owner->today();
}

void QVCalenderCell::paintEvent(QPaintEvent*)
{
    if (!m_owner)
        return;
    QPainter painter(this);
    const QRectF bounds = rect();
    painter.fillRect(bounds, m_owner->backgroundColor().colorOr(QColor(Qt::transparent)));
    if (!m_representedDate.isValid())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_selected) {
        QPainterPath plate;
        plate.addRoundedRect(bounds, 5.0, 5.0);
        painter.fillPath(plate, m_owner->selectionColor().color());
    }
    painter.setFont(font());
    painter.setPen(m_isCurrentMonth ? m_owner->textColor().color() : m_owner->secondaryColor().color());
    const double titleHeight = fontMetrics().height();
    // Centres one line of text and lifts it by one pixel: a 30-pixel cell with a 16-pixel font
    // starts at 7 - 1 = 6.
    const QRectF titleRect(bounds.x(), bounds.y() + (bounds.height() - titleHeight) * 0.5 - 1.0, bounds.width(),
                           titleHeight);
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, text());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_owner->dayMarkerColor().color(), 1.0));
    painter.drawLine(QPointF(bounds.left(), bounds.top() + 0.5), QPointF(bounds.right() + 1, bounds.top() + 0.5));
    // A 4-point line centred on the bottom edge: its inner half shows.
    if (isToday())
        painter.fillRect(QRectF(bounds.left(), bounds.bottom() + 1 - 2.0, bounds.width(), 2.0),
                         m_owner->todayMarkerColor().color());
    // Drawn last so that it lies over the selection plate, and darker than the plate so that it
    // stays visible there.
    if (m_owner->isCursorCell(this)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_owner->selectionColor().color().darker(130), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(1.5, 1.5, -1.5, -1.5), 5.0, 5.0);
    }
}
