/*
 * Lays out broker rows by arithmetic: levelRect and labelRect turn a row index, the scroll offset
 * and the level column's width into viewport rectangles, which painting, clicks and tooltips
 * share. Data enters through setCells, which compares the new rows with the old, measures the
 * level marks, updates the scroll range and repaints just the changed rows if nothing has shifted.
 * Presses report through onClick and onLabelClick; the wheel first asks shouldScroll, which may
 * send it on to an enclosing scroll area.
 */
#include "quote/broker/DealBrokerTable.h"

#include "core/theme/QVHexColor.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

using qv::BrokerPanel::Cell;
using qv::BrokerPanel::Label;

namespace {

const QString kNoColour = QStringLiteral("#######");

// A style colour counts as unset when it is empty, equals the marker above or is fully
// transparent; the label then skips that part or keeps its default text colour.
bool hasColour(const QString& hex)
{
    return !hex.isEmpty() && hex != kNoColour && qv::colorWithHexString(hex).alpha() > 0;
}

} // namespace

DealBrokerTable::DealBrokerTable(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(kRowHeight);
    viewport()->setMouseTracking(true);
    // Colours are looked up while painting, so a repaint is enough to take on a new theme.
    qv::followTheme(this, [this] { viewport()->update(); });
}

void DealBrokerTable::setCells(const QList<Cell>& cells)
{
    // Each push of a queue refills both tables of its panel: the side that stayed is not drawn again.
    if (cells == m_cells)
        return;
    // The rows a push changed, in the viewport's coordinates: a queue often changes at a few
    // brokers, and the rows that stayed are not drawn again.
    const int oldLevelWidth = m_levelWidth;
    // The larger count also covers rows that vanish: going from 10 rows to 8 adds rows 8 and 9, so
    // their old text is cleared.
    const qsizetype rows = std::max(cells.size(), m_cells.size());
    // Read before updateRange, which can clamp the scroll value when the list gets shorter.
    const int top = verticalScrollBar()->value();
    QRegion changed;
    for (qsizetype row = 0; row < rows; ++row) {
        if (row < cells.size() && row < m_cells.size() && cells[row] == m_cells[row])
            continue;
        changed += QRect(0, int(row) * kRowHeight - top, viewport()->width(), kRowHeight);
    }
    m_cells = cells;
    // A mark is drawn 4 points into its column; 2 more keep it clear of the number beside it.
    // The marks repeat from push to push ("买1", "卖10"): each is measured once per font.
    QFont f = font();
    // Must be the font paintEvent uses for the level marks, or the measured widths would not fit
    // them.
    qv::setFontPixels(f, 13);
    if (f != m_levelFont) {
        m_levelFont = f;
        m_levelAdvances.clear();
    }
    // Starts again from the minimum, so the column narrows once a wide mark has left.
    m_levelWidth = kLevelWidth;
    for (const Cell& c : m_cells) {
        if (c.level.isEmpty())
            continue;
        auto it = m_levelAdvances.constFind(c.level);
        if (it == m_levelAdvances.cend())
            it = m_levelAdvances.insert(c.level, QFontMetrics(f).horizontalAdvance(c.level));
        // A mark 40 wide needs 4 + 40 + 2 = 46 points and widens the column; one 25 wide needs 31
        // and leaves it at 36.
        m_levelWidth = std::max(m_levelWidth, 4 + *it + 2);
    }
    updateRange();
    // A new level width moves the labels of every row, and a clamped scroll value moves the rows
    // themselves. The region above was worked out for the old position, so both cases need a full
    // repaint.
    if (m_levelWidth != oldLevelWidth || verticalScrollBar()->value() != top)
        viewport()->update();
    else
        viewport()->update(changed & viewport()->rect());
}

void DealBrokerTable::updateRange()
{
    // 30 rows are 600 points; in a viewport 250 high the scroll value runs from 0 to 350. Rows
    // that fit leave the range at 0, which hides the bar.
    const int doc = numberOfRows() * kRowHeight;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, doc - viewport()->height()));
}

void DealBrokerTable::scrollToBottom()
{
    // Brings the maximum up to date with the present rows and height before jumping to it.
    updateRange();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void DealBrokerTable::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateRange();
}

QRect DealBrokerTable::levelRect(int row) const
{
    return QRect(0, row * kRowHeight - verticalScrollBar()->value(), m_levelWidth, kRowHeight);
}

QRect DealBrokerTable::labelRect(int row, int label) const
{
    const int y = row * kRowHeight - verticalScrollBar()->value();
    const int w = viewport()->width();
    // The row is tested because callers may ask for one outside the list; it is then laid out as
    // list display.
    const bool grid = row >= 0 && row < m_cells.size() && m_cells[row].grid;
    const int third = grid ? kGridCodeWidth : 0;
    const int rest = std::max(0, w - m_levelWidth - third);
    // With a viewport 205 wide and a level column of 36, grid display has 205 - 36 - 35 = 134 left
    // and gives two columns of 67. List display has 169: 44 for the number and 125 for the name.
    const int codeWidth = grid ? rest / 2 : std::min(44, rest);
    switch (label) {
    case 0:
        return QRect(m_levelWidth, y, codeWidth, kRowHeight).adjusted(1, 1, -1, -1);
    case 1:
        return QRect(m_levelWidth + codeWidth, y, rest - codeWidth, kRowHeight).adjusted(1, 1, -1, -1);
    default:
        return QRect(w - third, y, third, kRowHeight).adjusted(1, 1, -1, -1);
    }
}

QString DealBrokerTable::textAt(const QPoint& point) const
{
    const int row = (point.y() + verticalScrollBar()->value()) / kRowHeight;
    // Division rounds towards zero, so with no scrolling y = -5 would give row 0; y is tested by
    // itself for that reason.
    if (point.y() < 0 || row < 0 || row >= m_cells.size())
        return {};
    const Cell& c = m_cells[row];
    QString text;
    const Label* labels[] = {&c.code, &c.name, &c.code3};
    for (int i = 0; i < 3; ++i)
        if (labelRect(row, i).contains(point))
            text = labels[i]->text;
    return text;
}

void DealBrokerTable::paintLabel(QPainter& p, const QRect& r, const Label& label, Qt::Alignment align) const
{
    if (r.width() <= 0)
        return;
    QFont f = font();
    QColor text = qv::skinColor(QStringLiteral("kTheme_t_main"));
    if (label.style) {
        // The fill comes before the border and the text, which it would otherwise cover.
        if (hasColour(label.style->bgColor))
            p.fillRect(r, qv::colorWithHexString(label.style->bgColor));
        if (hasColour(label.style->borderColor)) {
            p.setPen(qv::colorWithHexString(label.style->borderColor));
            // A one-pixel pen draws drawRect's right and bottom edges one pixel beyond the
            // rectangle, so it is shrunk to stay inside the label.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        if (hasColour(label.style->textColor))
            text = qv::colorWithHexString(label.style->textColor);
        qv::setFontPixels(f, label.style->bold ? 12 : 13);
        f.setBold(label.style->bold);
    } else {
        qv::setFontPixels(f, 13);
        f.setBold(false);
    }
    p.setFont(f);
    p.setPen(text);
    // Numbers always show whole; names are cut at the end.
    const bool number = label.text.size() <= 4;
    // Any text of up to four characters is treated as a number, short names included: it gets the
    // full box and may run past it. Longer text loses 2 points at each side, the 4 taken off the
    // eliding width.
    p.drawText(r.adjusted(number ? 0 : 2, 0, number ? 0 : -2, 0), int(align | Qt::AlignVCenter | Qt::TextDontClip),
               number ? label.text : p.fontMetrics().elidedText(label.text, Qt::ElideRight, r.width() - 4));
}

void DealBrokerTable::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    const QRect dirty = event->rect();
    // A scroll value of 50 starts at row 2, whose top is at -10, so a row cut by the upper edge is
    // still painted.
    const int first = verticalScrollBar()->value() / kRowHeight;
    for (int row = first; row < m_cells.size(); ++row) {
        const QRect lev = levelRect(row);
        if (lev.top() > viewport()->height() || lev.top() > dirty.bottom())
            break;
        if (lev.bottom() < dirty.top())
            continue; // a row the redraw leaves as it is
        const Cell& c = m_cells[row];
        if (!c.levelHidden && !c.level.isEmpty()) {
            QFont f = font();
            qv::setFontPixels(f, 13);
            p.setFont(f);
            p.setPen(qv::skinColor(c.levelColor));
            p.drawText(lev.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, c.level);
        }
        paintLabel(p, labelRect(row, 0), c.code, Qt::AlignLeft);
        paintLabel(p, labelRect(row, 1), c.name, c.grid ? Qt::AlignHCenter : Qt::AlignLeft);
        if (c.grid)
            paintLabel(p, labelRect(row, 2), c.code3, Qt::AlignLeft);
    }
}

void DealBrokerTable::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    if (onClick)
        onClick();
    const QString text = textAt(event->position().toPoint());
    // The text was looked up after onClick ran, so it reflects any rows or scrolling that callback
    // changed.
    if (!text.isEmpty() && onLabelClick)
        onLabelClick(text);
}

void DealBrokerTable::wheelEvent(QWheelEvent* event)
{
    // Without a shouldScroll callback the table scrolls itself.
    if (shouldScroll && !shouldScroll(event, this)) {
        // The page scrolls: the wheel goes to the nearest scrolling view around the table.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
                // The position is mapped from global coordinates, since the receiving viewport has
                // its own origin.
                QWheelEvent copy(area->viewport()->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                                 event->pixelDelta(), event->angleDelta(), event->buttons(), event->modifiers(),
                                 event->phase(), event->inverted());
                QCoreApplication::sendEvent(area->viewport(), &copy);
                break;
            }
        }
        // Accepted so that Qt does not pass the original event up as well and scroll the page
        // twice.
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
    // Accepted even at either end of the range, so the page does not start to scroll when the
    // table can go no further.
    event->accept();
}

bool DealBrokerTable::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = (help->pos().y() + verticalScrollBar()->value()) / kRowHeight;
        QString tip;
        if (row >= 0 && row < m_cells.size()) {
            const Cell& c = m_cells[row];
            const Label* labels[] = {&c.code, &c.name, &c.code3};
            for (int i = 0; i < 3; ++i)
                if (labelRect(row, i).contains(help->pos()))
                    tip = labels[i]->tooltip;
        }
        // An empty tip hides one still showing from another label.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}
