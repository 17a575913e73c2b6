#include "ui/table/QVAlertRowColorTbView.h"

#include <QHeaderView>
#include <QPainter>

QVAlertRowColorTbView::QVAlertRowColorTbView(QWidget* parent)
    : QVTableView(parent)
{
}

bool QVAlertRowColorTbView::paintsBands() const
{
    return alternatingRowColors() && oddRowColor().isSet() && evenRowColor().isSet();
}

void QVAlertRowColorTbView::paintBackground(QPainter& painter, const QRect& clip)
{
    QVTableView::paintBackground(painter, clip);
    if (!paintsBands())
        return;
    const int band = std::max(1, verticalHeader()->defaultSectionSize());
    // Bands are counted from the top of the content, so they scroll with the rows and go on
    // below the last row to the bottom of the view.
    const int offset = verticalOffset();
    const int first = std::max(0, (clip.top() + offset) / band);
    const QColor even = evenRowColor().color(), odd = oddRowColor().color();
    for (int i = first;; ++i) {
        const int top = i * band - offset;
        if (top > clip.bottom() || top > viewport()->height())
            break;
        painter.fillRect(QRect(clip.left(), top, clip.width(), band), (i % 2 == 0) ? even : odd);
    }
}
