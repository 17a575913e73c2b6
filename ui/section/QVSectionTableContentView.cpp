/*
 * Keeps the row layer as large as the document, places the column drop marker and turns presses in
 * the row area into row drags. noteMouseDown stores the press point, mouseDraggedTo measures later
 * points against it and asks the table for a drag, and noteMouseUp ends the sequence. Row views
 * call the same three methods with points mapped to this view, so both sources share one press
 * state.
 */
#include "ui/section/QVSectionTableContentView.h"

#include "ui/controls/QVThemeColor.h"
#include "ui/section/QVSectionTableView.h"

#include <QMouseEvent>

QVSectionTableContentView::QVSectionTableContentView(QVSectionTableView* table, QWidget* parent)
    : QVSectionFlippedView(parent)
    , m_table(table)
    , m_rowContentView(new QWidget(this))
    , m_dropMarker(new QWidget(this))
{
    m_dropMarker->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Its own role: inside the row area it would take the viewport's (the base colour).
    m_dropMarker->setBackgroundRole(QPalette::Window);
    m_dropMarker->setAutoFillBackground(true);
    m_dropMarker->hide();
}

void QVSectionTableContentView::resizeEvent(QResizeEvent* event)
{
    QVSectionFlippedView::resizeEvent(event);
    m_rowContentView->setGeometry(rect());
    placeDropMarker();
}

void QVSectionTableContentView::setContentSize(const QSize& size)
{
    resize(size);
    // A hidden widget gets its resize event only when shown, so the row layer is sized here too.
    m_rowContentView->setGeometry(QRect(QPoint(0, 0), size));
}

void QVSectionTableContentView::setDropColumn(int column)
{
    m_dropColumn = column;
    placeDropMarker();
}

void QVSectionTableContentView::placeDropMarker()
{
    if (m_dropColumn < 0 || !m_table) {
        m_dropMarker->hide();
        return;
    }
    const int count = int(m_table->tableColumns().size());
    // Clamped to the column count: drop column 7 in a table of 5 asks for the rectangle at index
    // 5.
    const QRectF column = m_table->rectOfColumn(std::min(m_dropColumn, count));
    const double x = (m_dropColumn >= count ? column.x() : column.x()) - 0.5;
    QPalette p = m_dropMarker->palette();
    p.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_t_focus")));
    m_dropMarker->setPalette(p);
    const QRect visible = m_table->visibleContentRect();
    m_dropMarker->setGeometry(int(std::max(0.0, std::floor(x))), visible.top(), 1, std::max(visible.height(), height()));
    m_dropMarker->raise();
    m_dropMarker->show();
}

void QVSectionTableContentView::noteMouseDown(const QPoint& at)
{
    m_mouseDown = at;
    m_hasMouseDown = true;
    m_inDrag = false;
}

void QVSectionTableContentView::mouseDraggedTo(const QPoint& at)
{
    if (!m_hasMouseDown || m_inDrag || !m_table)
        return;
    // From a press at (10, 10), a move to (14, 13) is ignored and one to (15, 10) asks for a drag.
    if (std::abs(at.x() - m_mouseDown.x()) < 5 && std::abs(at.y() - m_mouseDown.y()) < 5)
        return;
    // The table gets the press point, not the current one. While it answers false, m_inDrag stays
    // false and the next move asks again.
    m_inDrag = m_table->dragRowWithPoint(m_mouseDown);
}

void QVSectionTableContentView::noteMouseUp()
{
    m_inDrag = false;
    m_hasMouseDown = false;
}

void QVSectionTableContentView::mousePressEvent(QMouseEvent* event)
{
    noteMouseDown(event->position().toPoint());
}

void QVSectionTableContentView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        mouseDraggedTo(event->position().toPoint());
}

void QVSectionTableContentView::mouseReleaseEvent(QMouseEvent*)
{
    noteMouseUp();
}
