#pragma once

#include <QtGlobal>

class QMenu;
class QVGridColumn;
class QVTableGridHeaderView;

// What a grid's header strip tells its owner and asks it about clicks and the context menu. The
// column passed is the one under the pointer, not-found when there is none.
class QVTableGrideHeaderViewDelegate {
public:
    virtual ~QVTableGrideHeaderViewDelegate() = default;
    // Every left press outside a resize zone, before the selection changes.
    virtual void gridHeaderDidClicked(QVTableGridHeaderView* header, qint64 column);
    // Every right press, before the context menu.
    virtual void gridHeaderDidRightClicked(QVTableGridHeaderView* header, qint64 column);
    // false suppresses the context menu.
    virtual bool gridHeaderShouldDisplayRightMenu(QVTableGridHeaderView* header, qint64 column);
    // Lets the owner enable, tick or retitle the menu's items for the column (null: none).
    virtual void validateMenuForGridColumn(QMenu* menu, QVGridColumn* column);
};
