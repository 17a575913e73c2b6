/*
 * Paints one cell by hand in either of two forms, a preset cell or a lock list row, told apart by
 * m_lockRow. Setters and pointer events store their state and ask for a repaint, and paintEvent
 * derives the whole look from that state. Actions leave by two routes: the remove button calls the
 * delegate, and a left click emits clicked with the cell, whose tag lets the owner find the entry.
 */
#include "trade/quantity/QVDealLockCell.h"

#include "ui/common/ThemeLookup.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

// The fallback covers a skin that has no valid colour under this name.
QColor theme(const char* name, const QColor& fallback)
{
    const QColor c = qv::themeColor(QString::fromLatin1(name));
    return c.isValid() ? c : fallback;
}

} // namespace

QVDealLockCell::QVDealLockCell(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    m_removeBtn = new QToolButton(this);
    m_removeBtn->setIcon(qv::themeImage(QStringLiteral("QVPanel_closed")));
    m_removeBtn->setAutoRaise(true);
    m_removeBtn->setFixedSize(14, 14);
    m_removeBtn->setIconSize(QSize(10, 10));
    m_removeBtn->hide();
    // The delegate runs inside the button's own click signal, so it must not delete the cell
    // before this call returns.
    connect(m_removeBtn, &QToolButton::clicked, this, [this] {
        m_removeBtn->hide();
        if (m_delegate)
            m_delegate->deletRow(this);
    });
}

// The form is fixed here: m_lockRow is set nowhere else, so a cell never changes from one form to
// the other.
QVDealLockCell* QVDealLockCell::initIsSelectRow(bool isSelectRow, const QString& title, QWidget* parent)
{
    auto* cell = new QVDealLockCell(parent);
    cell->m_lockRow = true;
    cell->m_selectRow = isSelectRow;
    cell->m_title = title;
    cell->setFixedHeight(22);
    return cell;
}

void QVDealLockCell::setContent(const QString& title, const QString& value, const QColor& titleColor, bool supportHover)
{
    m_title = title;
    m_value = value;
    m_titleColor = titleColor;
    m_supportHover = supportHover;
    // The button stays hidden until the pointer next enters, even if it is over the cell now.
    m_removeBtn->hide();
    update();
}

void QVDealLockCell::setHighlighted(bool on)
{
    m_highlighted = on;
    update();
}

void QVDealLockCell::resizeEvent(QResizeEvent*)
{
    // Keeps the button 3 points from the top right corner; at a width of 130 its x is 130 - 14 - 3
    // = 113.
    m_removeBtn->move(width() - m_removeBtn->width() - 3, 3);
}

void QVDealLockCell::enterEvent(QEnterEvent*)
{
    m_hover = true;
    if (m_supportHover && !m_lockRow)
        m_removeBtn->show();
    update();
}

void QVDealLockCell::leaveEvent(QEvent*)
{
    m_hover = false;
    m_removeBtn->hide();
    update();
}

void QVDealLockCell::mouseReleaseEvent(QMouseEvent* event)
{
    // Sliding off the cell before releasing the button cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(this);
}

QFont QVDealLockCell::textFont()
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, 12);
    return f;
}

// The two lines meet in the middle and each has the whole half: a line of Chinese text in the
// 12-point font needs more than the half less a margin.
QRect QVDealLockCell::titleRect() const
{
    return QRect(0, 0, width(), height() / 2);
}

QRect QVDealLockCell::valueRect() const
{
    // Takes the remainder of an odd height: 41 splits into 20 for the title and 21 for the value,
    // with no gap.
    return QRect(0, height() / 2, width(), height() - height() / 2);
}

void QVDealLockCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = QApplication::font();
    if (m_lockRow) {
        if (m_hover)
            p.fillRect(rect(), QColor(0x46, 0x98, 0xFB));
        if (m_selectRow) {
            // The check mark of the locked row.
            const QRectF box(3, (height() - 15) / 2.0, 15, 15);
            p.setPen(QPen(m_hover ? Qt::white : QColor(0x46, 0x98, 0xFB), 1.6));
            QPainterPath tick;
            tick.moveTo(box.left() + 3, box.center().y());
            tick.lineTo(box.left() + 6.5, box.bottom() - 4);
            tick.lineTo(box.right() - 2, box.top() + 4);
            p.drawPath(tick);
        }
        qv::setFontPixels(f, 14);
        p.setFont(f);
        p.setPen(m_hover ? Qt::white : Qt::black);
        // The text starts at 20 with or without a mark, so the titles line up.
        p.drawText(rect().adjusted(20, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, m_title);
        return;
    }
    // The highlight wins over hover, so a chosen cell keeps its colour under the pointer.
    const QColor bg = m_highlighted ? theme("kTheme_grid_selected", QColor(0xE6, 0xF0, 0xFF))
                      : m_hover     ? theme("kTheme_grid_over", QColor(0xF2, 0xF2, 0xF2))
                                    : theme("kTheme_kmain_bg", Qt::white);
    p.fillRect(rect(), bg);
    const QColor text = theme("kTheme_t_main", QColor(0x33, 0x33, 0x33));
    p.setFont(textFont());
    // Without a title the value is centred in the whole cell instead of the lower half.
    if (!m_title.isEmpty()) {
        p.setPen(m_titleColor.isValid() ? m_titleColor : text);
        p.drawText(titleRect(), Qt::AlignHCenter | Qt::AlignBottom, m_title);
        p.setPen(text);
        p.drawText(valueRect(), Qt::AlignHCenter | Qt::AlignTop, m_value);
    } else {
        p.setPen(text);
        p.drawText(rect(), Qt::AlignCenter, m_value);
    }
}
