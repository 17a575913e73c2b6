/*
 * Adds click reporting, a context menu and an optional fold button to a horizontal header. A left
 * press goes to the base class first and then, through columnForClick, to the callback; a context
 * menu request finds its column with logicalIndexAt instead.
 */
#include "ui/table/QVCustomTableHeaderView.h"

#include "ui/controls/QVThemeColor.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

QVCustomTableHeaderView::QVCustomTableHeaderView(QWidget* parent, bool isWarningType)
    : QHeaderView(Qt::Horizontal, parent)
    , m_isWarningType(isWarningType)
{
    setSectionsClickable(true);
    if (m_isWarningType) {
        m_foldButton = new QPushButton(this);
        m_foldButton->setFlat(true);
        m_foldButton->setFixedSize(14, 14);
        m_foldButton->setStyleSheet(QStringLiteral("background:%1;border:none;")
                                        .arg(qv::skinColor(QStringLiteral("kTheme_kmain_bg")).name()));
    }
}

QVCustomTableHeaderView::~QVCustomTableHeaderView() = default;

int QVCustomTableHeaderView::columnForClick(const QPoint& p) const
{
    // Sections are stacked in visual order, but the logical index is returned, so a moved column
    // keeps its number. With widths 50 and 80, x = 60 falls in the second section, which covers 50
    // to 129.
    int x = 0;
    const int h = height();
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical))
            continue;
        const int w = sectionSize(logical);
        if (QRect(x, 0, w, h).contains(p))
            return logical;
        x += w;
    }
    return -1;
}

QMenu* QVCustomTableHeaderView::menuForPoint(const QPoint& p)
{
    const int column = logicalIndexAt(p);
    // The delegate is called even when no menu is set or the point is on no section, so it can get
    // a null menu or column -1.
    if (auto* d = m_delegate.get())
        d->validateMenu(m_menu, column);
    return m_menu;
}

void QVCustomTableHeaderView::mousePressEvent(QMouseEvent* event)
{
    QHeaderView::mousePressEvent(event);
    if (!clickHeaderCallback || event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    const int column = columnForClick(p);
    if (column >= 0)
        clickHeaderCallback(column, p);
}

void QVCustomTableHeaderView::contextMenuEvent(QContextMenuEvent* event)
{
    if (QMenu* menu = menuForPoint(event->pos()))
        menu->popup(event->globalPos());
}

void QVCustomTableHeaderView::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    if (m_foldButton)
        m_foldButton->move(12, (height() - 14) / 2);
}
