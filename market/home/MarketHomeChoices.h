#pragma once

// What the Hong Kong and US market home pages share around their tab bar: the drop-down menus of
// indexes and margin lists, finding a remembered entry among the configured items, the code
// of a list row, starting a section list over and what a page remembers of a chosen item.

#include "data/security/QVStockItem.h"
#include "models/market/QVBaseMarketListModel.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>

#include <functional>

class QMenu;
class QObject;
class QVBaseMarketListVC;
class QWidget;

namespace qv {

// The security code of a list row; empty for none.
QString rowSecurityCode(const QVBaseMarketListModel::Row& row);

// Starts `list` over: its rows, if any, emptied and redrawn, its table kind applied again, and
// the list asked for as on its first showing.
void restartList(QVBaseMarketListVC* list);

// What a page remembers of the item chosen in a section tab: the item, or nothing for the kind's
// whole list (an item without a code).
QVariant rememberedItem(const QVStockItem& item);

// The position of the first item of that name or code, or -1.
int indexOfItemNamed(const QList<QVStockItem>& items, const QString& name);
int indexOfItemCode(const QList<QVStockItem>& items, const QString& code);

// A drop-down menu of the tab bar, owned by `owner` and named `name`; its closing calls `onHide`.
QMenu* makeChoiceMenu(QWidget* owner, const QString& name, const std::function<void()>& onHide);

// Refills `menu` with one checkable entry per item, entry `checked` ticked; choosing entry i calls
// `onChoose(i)` while `receiver` lives.
void fillChoiceMenu(QMenu* menu, const QList<QVStockItem>& items, int checked, QObject* receiver,
                    const std::function<void(int)>& onChoose);

// Where a tab's drop-down menu opens: 5 points under the tab's anchor, at its left.
inline QPoint menuPointUnder(const QRect& anchor)
{
    return QPoint(anchor.left(), anchor.bottom() + 1 + 5);
}

} // namespace qv
