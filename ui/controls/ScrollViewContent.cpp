/*
 * Moves a plain QAbstractScrollArea by setting its scroll bars, and does nothing for a null area.
 */
#include "ui/controls/ScrollViewContent.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace qv {

void setScrollAreaContentOffset(QAbstractScrollArea* area, const QPoint& offset)
{
    if (!area)
        return;
    // setValue clamps to the bar's range: an x of 900 with a maximum of 700 stops at 700, and -20
    // with a minimum of 0 at 0.
    area->horizontalScrollBar()->setValue(offset.x());
    area->verticalScrollBar()->setValue(offset.y());
}

void scrollAreaToTop(QAbstractScrollArea* area)
{
    if (area)
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
}

void scrollAreaToBottom(QAbstractScrollArea* area)
{
    if (area)
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
}

void scrollAreaToRight(QAbstractScrollArea* area)
{
    if (area)
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
}

} // namespace qv
