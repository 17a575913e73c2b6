/*
 * Small helpers without state of their own: callers keep the lists, menus and remembered items,
 * and pass them in. An index from the two search functions can go straight to fillChoiceMenu as
 * the checked entry, where -1 ticks nothing.
 */
#include "market/home/MarketHomeChoices.h"

#include "data/security/QVStockModel.h"
#include "ui/marketlist/QVBaseMarketListVC.h"

#include <QMenu>

namespace qv {

QString rowSecurityCode(const QVBaseMarketListModel::Row& row)
{
    return row && row->stockModel() ? row->stockModel()->securityCode() : QString();
}

void restartList(QVBaseMarketListVC* list)
{
    QVBaseMarketListModel& model = list->listModel();
    if (!model.dataArrM().isEmpty()) {
        model.dataArrM().clear();
        list->reloadData();
    }
    // The table kind and the first-showing flag are set before the request, so that the request
    // runs with both in place.
    list->tableViewTypeChanged();
    list->setIsFirstIn(true);
    list->requestStockFundationInfoList();
}

QVariant rememberedItem(const QVStockItem& item)
{
    return item.securityCode().isEmpty()
               ? QVariant()
               : QVariant::fromValue(QVStockItem::itemWithCode(item.securityCode(), item.name(), item.dataType()));
}

int indexOfItemNamed(const QList<QVStockItem>& items, const QString& name)
{
    // Names need not be unique; with duplicates the lowest index wins.
    for (int i = 0; i < items.size(); ++i)
        if (items[i].name() == name)
            return i;
    return -1;
}

int indexOfItemCode(const QList<QVStockItem>& items, const QString& code)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].securityCode() == code)
            return i;
    return -1;
}

QMenu* makeChoiceMenu(QWidget* owner, const QString& name, const std::function<void()>& onHide)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(name);
    // With owner as the context object, the connection ends when the owner is destroyed.
    QObject::connect(menu, &QMenu::aboutToHide, owner, onHide);
    return menu;
}

void fillChoiceMenu(QMenu* menu, const QList<QVStockItem>& items, int checked, QObject* receiver,
                    const std::function<void(int)>& onChoose)
{
    // Clearing deletes the actions the menu owns, and their connections with them, so a refill
    // leaves no old entry calling onChoose.
    menu->clear();
    for (int i = 0; i < items.size(); ++i) {
        QAction* a = menu->addAction(items[i].name());
        a->setCheckable(true);
        a->setChecked(i == checked);
        a->setData(i);
        QObject::connect(a, &QAction::triggered, receiver, [onChoose, i] { onChoose(i); });
    }
}

} // namespace qv
