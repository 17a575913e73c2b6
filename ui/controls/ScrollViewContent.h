#pragma once

#include <QPoint>

class QAbstractScrollArea;

namespace qv {

// Offsets of any scroll area, through its scroll bars (the kit's scroll views have their own,
// clamped setContentOffset). Null areas are ignored.
void setScrollAreaContentOffset(QAbstractScrollArea* area, const QPoint& offset);
void scrollAreaToTop(QAbstractScrollArea* area);
void scrollAreaToBottom(QAbstractScrollArea* area);
void scrollAreaToRight(QAbstractScrollArea* area);

} // namespace qv
