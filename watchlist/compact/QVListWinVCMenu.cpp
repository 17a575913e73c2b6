// The list window's row menu and stock operations (open, trade, alert, remark, moves, smart
// display, add, delete, copy, move, move out) and its own group pop-ups.
#include "watchlist/compact/QVListWinVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/shortcuts/QVShortcutDataCenter.h"
#include "ui/controls/TipsWindow.h"
#include "ui/grid/QVTableGrid.h"
#include "models/watchlist/QVOptNetComponets.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "watchlist/ui/QVOptionalGroupOperateVC.h"
#include "watchlist/ui/QVOptionalGroupWc.h"

#include <QAction>
#include <QJsonValue>
#include <QMenu>

namespace {

using MenuUI = QVOptUIComponets;

// Wraps the stock as a one-entry list for the calls that take lists; a null stock gives an empty
// list.
QList<QVStockItem> listWinItemsOf(const QVListWinVC::StockPtr& stock)
{
    return stock ? QList<QVStockItem>{QVStockItem::itemWithItem(*stock)} : QList<QVStockItem>{};
}

// Builds a group model with nothing but a localized name set, to serve as the first entry of the
// delete menu next to the real groups.
std::shared_ptr<QVOptionalGroupOperateModel> listWinWholeEntry(const char* name)
{
    auto g = std::make_shared<QVOptionalGroupOperateModel>();
    g->name = QVLocalizedString(name);
    return g;
}

} // namespace

// Works out which entries fit the selected row, in the order they appear in the menu, and returns
// an empty list when the row holds no stock. rightClickMenu() turns the ids into actions, so a new
// entry needs its id here, its title in the menu info and a branch in menuItemClickEvent().
QStringList QVListWinVC::rowMenuItemIds() const
{
    const StockPtr stock = rowStock(selectRow());
    if (!stock)
        return {};
    const int type = int(stock->stockType());
    const GroupPtr group = selectedGroup();
    const QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    const bool inWatchlist = manager && manager->judgeCurrentStockIsExistInOptionalListWithCode(stock->securityCode());
    const QVWhiteList& white = UserModel::currentUser().whiteList();
    QStringList ids{MenuUI::kMenuItemViewOfferID};
    // Trading needs a supported type and a market other than 4; futures also need the account's
    // supportSpTrade flag.
    if (CommonTools::isSupportTrade(type) && stock->marketType() != 4 &&
        (!CommonTools::isFuturesType(type) || white.supportSpTrade))
        ids << MenuUI::kMenuItemDealID;
    // Types 7 and 8 get no alert entry, and type 9 gets it only with the account's flag. Every
    // other type passes the first two tests and then type != 9.
    if (type != 7 && type != 8 && (type != 9 || white.supportStockWarningAskBid))
        ids << MenuUI::kMenuItemWarmingID;
    ids << MenuUI::kMenuItemIDEditorsNote << MenuUI::kMenuItemIDLine;
    // The positions group offers no reordering. With no group selected the four moves are listed,
    // but moveActionWithItemID() then returns without acting.
    if (!group || group->systemGroupIndex != QVOptionalGroupOperateModel::kPositionsIndex)
        ids << MenuUI::kMenuItemMoveToFirstID << MenuUI::kMenuItemMoveToLastID << MenuUI::kMenuItemIDMoveUp
            << MenuUI::kMenuItemIDMoveDown;
    ids << MenuUI::kMenuItemIDSmartShow;
    // Delete and copy depend on the stock being in the watchlist at all, while move and move out
    // also need a custom group on show. A watchlist stock seen in a system group therefore gets
    // delete and copy only, and a stock outside the watchlist gets just the add entry.
    if (inWatchlist) {
        ids << MenuUI::kMenuItemDelID << MenuUI::kMenuItemCopyToOtherID;
        if (group && !group->isSystemGroup())
            ids << MenuUI::kMenuItemMoveToOtherID << MenuUI::kMenuItemMoveOutID;
    } else {
        ids << MenuUI::kMenuItemAddID;
    }
    return ids;
}

// Keeps one menu object and refills it on each call, so entries and check marks follow the row and
// settings of that moment. It only builds the menu; showing it is left to popMenu().
QMenu* QVListWinVC::rightClickMenu()
{
    if (!m_rightClickMenu) {
        m_rightClickMenu = new QMenu(this);
        m_rightClickMenu->setObjectName(QStringLiteral("listWinRowMenu"));
    }
    m_rightClickMenu->clear();
    // The titles and sub-items are fetched once and kept for later calls.
    if (m_menuItemInfo.isEmpty())
        m_menuItemInfo = MenuUI::getMenuInfoWithSourceType(0);
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    // Stores the id as the action's data, which the sub-menu code below compares, and captures it
    // by value for the click. The action is a child of its menu, so the clear() above deletes the
    // top-level ones at the next build.
    const auto add = [this](QMenu* menu, const QVariantMap& info) {
        const QString id = info.value(MenuUI::kIdentifierKey).toString();
        auto* item = new QAction(info.value(MenuUI::kTitleKey).toString(), menu);
        item->setObjectName(id);
        item->setData(id);
        connect(item, &QAction::triggered, this, [this, id] { menuItemClickEvent(id); });
        menu->addAction(item);
        return item;
    };
    for (const QString& id : rowMenuItemIds()) {
        if (id == MenuUI::kMenuItemIDLine) {
            m_rightClickMenu->addSeparator();
            continue;
        }
        const QVariantMap info = m_menuItemInfo.value(id).toMap();
        QAction* item = add(m_rightClickMenu, info);
        if (id == MenuUI::kMenuItemIDMoveUp || id == MenuUI::kMenuItemIDMoveDown) {
            // The menu shows the hot keys that make the same moves.
            if (const QVShortcutDataCenter* keys = QVShortcutDataCenter::current()) {
                const QString keyId = id == MenuUI::kMenuItemIDMoveUp ? QStringLiteral("KeyId_MoveUpOptional")
                                                                      : QStringLiteral("KeyId_MoveDownOptional");
                if (const QVShortCutRef key = keys->shortCutMap().value(keyId)) {
                    item->setShortcut(key->keySequence());
                    // Limits the shortcut to the focus of the widget the action belongs to, so
                    // that showing the key here doesn't set up a second window-wide hot key.
                    item->setShortcutContext(Qt::WidgetShortcut);
                }
            }
        }
        const QVariantList subs = info.value(MenuUI::kSubItemsKey).toList();
        if (subs.isEmpty())
            continue;
        auto* sub = new QMenu(m_rightClickMenu);
        for (const QVariant& s : subs) {
            // Sub-entries go through the same helper, so their clicks also reach
            // menuItemClickEvent(). Their check marks are read from the manager at each build and
            // stay off without one.
            QAction* subItem = add(sub, s.toMap());
            subItem->setCheckable(true);
            if (subItem->data() == MenuUI::kMenuItemIDSmartGroup)
                subItem->setChecked(manager && manager->uiComponets().needSmartShowGroup);
            else if (subItem->data() == MenuUI::kMenuItemIDSmartSort)
                subItem->setChecked(manager && manager->uiComponets().needSmartSort());
        }
        item->setMenu(sub);
    }
    return m_rightClickMenu;
}

// Hands the menu to m_popper when one is set. Otherwise popup() shows it and returns at once, so
// the chosen entry arrives later through its triggered signal.
void QVListWinVC::popMenu(QMenu* menu, const QPoint& globalPos)
{
    if (m_popper)
        m_popper(menu, globalPos);
    else
        menu->popup(globalPos);
}

// Routes a menu id to its operation. An unknown id does nothing, and the two smart display ids are
// ignored when there is no manager.
void QVListWinVC::menuItemClickEvent(const QString& id)
{
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    if (id == MenuUI::kMenuItemViewOfferID) {
        seeStockQuoteClickEvent();
    } else if (id == MenuUI::kMenuItemDelID) {
        deleteOptionalStock();
    } else if (id == MenuUI::kMenuItemAddID) {
        addOptionalStockAction();
    } else if (id == MenuUI::kMenuItemDealID) {
        tradeItemClickEvent();
    } else if (id == MenuUI::kMenuItemWarmingID) {
        warningItemClickEvent();
    } else if (id == MenuUI::kMenuItemMoveToFirstID || id == MenuUI::kMenuItemMoveToLastID ||
               id == MenuUI::kMenuItemIDMoveUp || id == MenuUI::kMenuItemIDMoveDown) {
        moveActionWithItemID(id);
    } else if (id == MenuUI::kMenuItemCopyToOtherID) {
        copyToOtherItemClickEvent();
    } else if (id == MenuUI::kMenuItemMoveOutID) {
        moveOutFromCurrentItemClickEvent();
    } else if (id == MenuUI::kMenuItemMoveToOtherID) {
        moveToOtherGroupItemClickEvent();
    } else if (id == MenuUI::kMenuItemIDEditorsNote) {
        remarkStockItemClickAction();
    } else if (id == MenuUI::kMenuItemIDSmartGroup && manager) {
        // The order matters: the state changes first, then the change is announced, and the flag
        // is read last, so the value sent to the cloud is the new one.
        MenuUI& ui = manager->uiComponets();
        ui.changeSmartGroupState();
        ui.smartshowStateChanged();
        manager->netComponets().saveSmartShowPrefToCloudWithType(kSmartShowPrefType, QJsonValue(ui.needSmartShowGroup));
    } else if (id == MenuUI::kMenuItemIDSmartSort && manager) {
        MenuUI& ui = manager->uiComponets();
        ui.changeSmartSortState();
        ui.smartshowStateChanged();
    }
}

// ---------------------------------------------------------------- single-stock operations

void QVListWinVC::seeStockQuoteClickEvent()
{
    const StockPtr stock = rowStock(selectRow());
    if (!stock)
        return;
    // The main window is brought up before the stock is opened. Each hook is tested on its own, so
    // either works without the other.
    if (m_services.showMainWindow)
        m_services.showMainWindow();
    if (m_services.openStock)
        m_services.openStock(QVStockItem::itemWithItem(*stock));
}

// Uses this window's own hook only; unlike the alert and the remark there is no shared service to
// fall back on.
void QVListWinVC::tradeItemClickEvent()
{
    if (const StockPtr stock = rowStock(selectRow()); stock && m_services.showFastTrade)
        m_services.showFastTrade(QVStockItem::itemWithItem(*stock));
}

// This window's hook wins; the shared market list service is tried only when it is unset, so the
// alert is never shown twice for one click.
void QVListWinVC::warningItemClickEvent()
{
    const StockPtr stock = rowStock(selectRow());
    if (!stock)
        return;
    if (m_services.showStockWarning)
        m_services.showStockWarning(stock);
    else if (const auto& show = qv::MarketListServices::current().showStockWarning)
        show(stock);
}

// Takes the row from the table's own selection instead of selectRow(), and uses only the first
// index when several rows are selected.
void QVListWinVC::remarkStockItemClickAction()
{
    if (!m_tableView || m_tableView->selectedRowIndexes().empty())
        return;
    if (const StockPtr stock = rowStock(*m_tableView->selectedRowIndexes().begin()))
        _handleClickStockRemark(stock);
}

// Applies the same order as the alert: the window's hook first, then the shared service, and
// nothing for a null stock.
void QVListWinVC::_handleClickStockRemark(const StockPtr& stock)
{
    if (!stock)
        return;
    if (m_services.showStockRemark)
        m_services.showStockRemark(stock);
    else if (const auto& show = qv::MarketListServices::current().showStockRemark)
        show(stock);
}

// Adds nothing itself; it opens the group pop-up in add mode, where the groups are chosen. No
// selected group is needed.
void QVListWinVC::addOptionalStockAction()
{
    if (const StockPtr stock = rowStock(selectRow()))
        popOptionalGroupWindowWithStock(stock, MenuUI::kPopAdd);
}

void QVListWinVC::copyToOtherItemClickEvent()
{
    if (const StockPtr stock = rowStock(selectRow()))
        popOptionalGroupWindowWithStock(stock, MenuUI::kPopCopy);
}

// The pop-up also receives the selected group as the source of the move, which the copy entry
// doesn't pass.
void QVListWinVC::moveToOtherGroupItemClickEvent()
{
    if (const StockPtr stock = rowStock(selectRow()))
        popOptionalGroupWindowWithStock(stock, MenuUI::kPopMove);
}

// Goes through the manager's pop-up and not through this window's own, and needs a selected group
// because that is passed along as the context of the deletion.
void QVListWinVC::deleteOptionalStock()
{
    const StockPtr stock = rowStock(selectRow());
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    if (!stock || !selectedGroup() || !manager)
        return;
    manager->uiComponets().popOptionalGroupWindowWithStocks(listWinItemsOf(stock), MenuUI::kPopDelete, selectedGroup());
}

// Acts at once, without a pop-up, and names only the selected group as the one to take the stock
// from.
void QVListWinVC::moveOutFromCurrentItemClickEvent()
{
    const StockPtr stock = rowStock(selectRow());
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    if (!stock || !selectedGroup() || !manager)
        return;
    manager->deleteStocksFromGroup({selectedGroup()}, listWinItemsOf(stock), false);
}

// ---------------------------------------------------------------- moves

void QVListWinVC::moveActionWithItemID(const QString& id)
{
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    const GroupPtr group = selectedGroup();
    if (!manager || !group)
        return;
    // Remembered before anything changes the selection, because some branches below select the
    // target row first and still have to tell the manager where the stock came from.
    const qint64 old = selectRow();
    const qint64 count = dataArray().size();
    const Stocks stocks = m_feed->_getStockModels();
    const qint64 shownCount = group->showStockMrr.size();
    // Smart sort keeps each market's block: a one-step move across markets is refused.
    const auto crossesMarkets = [&](qint64 other) {
        // The check applies only with smart sort on and both rows inside the group's shown stocks;
        // outside that range the move isn't held back here. With rows 4 and 5 in different
        // markets, moving row 5 up shows the alert and leaves the list as it is.
        if (!manager->uiComponets().needSmartSort() || old < 0 || old >= shownCount || other < 0 || other >= shownCount)
            return false;
        const StockPtr a = rowStock(old), b = rowStock(other);
        return a && b && a->marketType() != b->marketType();
    };
    if (id == MenuUI::kMenuItemMoveToFirstID) {
        // The selection jumps to the target first, so the move has to use the remembered row:
        // selectRow() already gives 0 here.
        m_feed->setSelectRow(0);
        manager->moveStockWithType(0, old, group, stocks);
    } else if (id == MenuUI::kMenuItemMoveToLastID) {
        m_feed->setSelectRow(count - 1);
        manager->moveStockWithType(1, old, group, stocks);
    } else if (id == MenuUI::kMenuItemIDMoveUp) {
        // The top row can't go up, and a selection of -1 stops here too.
        if (selectRow() <= 0)
            return;
        if (crossesMarkets(selectRow() - 1)) {
            manager->uiComponets().showCrossMarketAlert();
            return;
        }
        // Here the move comes before the selection, so selectRow() is still the source row. From
        // row 5 the manager gets 5 and the selection then becomes 4.
        manager->moveStockWithType(2, selectRow(), group, stocks);
        m_feed->setSelectRow(selectRow() - 1);
    } else if (id == MenuUI::kMenuItemIDMoveDown) {
        // The last row can't go down: with 10 rows, row 9 stops here because 9 >= 9.
        if (selectRow() >= count - 1)
            return;
        if (crossesMarkets(selectRow() + 1)) {
            manager->uiComponets().showCrossMarketAlert();
            return;
        }
        // The selection moves first, so the source is passed as old. From row 5 the selection
        // becomes 6 and the manager still gets 5.
        m_feed->setSelectRow(selectRow() + 1);
        manager->moveStockWithType(3, old, group, stocks);
    } else {
        return;
    }
    // Reloads the list in its new order before scrolling. The row is checked again afterwards,
    // since the reload may leave the selection outside the list.
    getOptionalStockList();
    if (validRow(selectRow()) && m_tableView)
        m_tableView->scrollRowToVisible(selectRow());
}

// ---------------------------------------------------------------- group pop-ups

QList<QVListWinVC::GroupPtr> QVListWinVC::groupMenuFor(int type, const StockPtr& stock, const GroupPtr& newGroup) const
{
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    const QList<GroupPtr> own = manager ? manager->getCustomOptionalGroupModels() : QList<GroupPtr>();
    QList<GroupPtr> out;
    switch (type) {
    case MenuUI::kPopAdd:
        out = QVOptUIComponets::everyGroupAddMenu(own, newGroup);
        break;
    case MenuUI::kPopDelete:
        // The whole-watchlist entry comes first, followed by the custom groups that hold the
        // stock. A null stock leaves that first entry alone.
        out << listWinWholeEntry("删除自选");
        for (const GroupPtr& g : own)
            if (g && stock && g->getStockitemWithSecuretyCode(stock->securityCode()))
                out << g;
        break;
    case MenuUI::kPopMove:
    case MenuUI::kPopCopy: {
        bool dropped = false;
        const GroupPtr shown = selectedGroup();
        for (const GroupPtr& g : own) {
            if (!g)
                continue;
            // Clears the tick on the manager's own group objects, not on copies, so choices from
            // an earlier pop-up don't reappear. It runs before the skip below, so the shown group
            // is cleared as well.
            g->isSelected = false;
            // Leaves out the group on show, as a stock can't usefully be copied or moved into it.
            // With groups 3, 5 and 8 and group 5 shown, the menu lists 3 and 8.
            if (!dropped && shown && g->groupId == shown->groupId) {
                dropped = true;
                continue;
            }
            out << g;
        }
        break;
    }
    default:
        break;
    }
    return out;
}

// Created at first use and then reused for every type of pop-up; the caller gets a plain pointer
// and must not delete it.
QVOptionalGroupWc* QVListWinVC::optionalGroupWindow()
{
    if (!m_optionalGroupWindow) {
        m_optionalGroupWindow = std::make_unique<QVOptionalGroupWc>(QRect(0, 0, 296, 274));
        m_optionalGroupWindow->setObjectName(QStringLiteral("listWinGroupWc"));
    }
    return m_optionalGroupWindow.get();
}

// Keeps one content controller per type, made at first use. The range check protects the index
// into m_operateVCs, so any type outside 0 to 3 gives null.
QVOptionalGroupOperateVC* QVListWinVC::operateVC(int type)
{
    if (type < 0 || type > 3)
        return nullptr;
    auto& slot = m_operateVCs[size_t(type)];
    if (slot)
        return slot.get();
    slot = std::make_unique<QVOptionalGroupOperateVC>(type);
    // The callbacks hold a guarded pointer, which turns null when this window is destroyed, so a
    // late call does nothing.
    QPointer<QVListWinVC> self(this);
    if (type == MenuUI::kPopDelete) {
        // After a deletion the feed subscribes again for the changed list and refreshes its alert
        // signs; a list left empty also drops its remaining default data.
        slot->setOkBtnClickBlock([self] {
            if (!self)
                return;
            self->m_feed->subscribeListData();
            self->m_feed->refreshStockWarningSign();
            if (self->dataArray().isEmpty())
                self->removeDefDate();
        });
    } else {
        // Rebuilds the menu when the groups change, passing on the controller's group as the new
        // one. The stock can be null because only the delete menu looks at it.
        slot->setUpdateGroupBlock([self, type](QVOptionalGroupOperateVC* vc) {
            if (self && vc)
                vc->setMenuArr(self->groupMenuFor(type, nullptr, vc->operateGroup()));
        });
    }
    return slot.get();
}

// Fills the shared pop-up window for one stock and shows it. The controller gets its source group
// and stocks before its menu, and becomes the window's content last.
void QVListWinVC::popOptionalGroupWindowWithStock(const StockPtr& stock, int type)
{
    QVOptionalGroupWc* window = optionalGroupWindow();
    // Detaches the window from its previous parent, passing the flags along because setParent()
    // without them would reset them.
    if (window->parentWidget())
        window->setParent(nullptr, window->windowFlags());
    if (QVOptionalGroupOperateVC* content = operateVC(type)) {
        if (type == MenuUI::kPopMove)
            content->setSourceGroup(selectedGroup());
        content->setSelStockArr(listWinItemsOf(stock));
        content->setMenuArr(groupMenuFor(type, stock, nullptr));
        window->setContentView(content);
    }
    // Above the list window, key, in front and centred.
    window->setParent(this->window(), window->windowFlags() | Qt::Window);
    window->becomeFirstResponder();
    // Changing the parent hides a widget, so the window has to be shown again each time, by the
    // hook if set or else centred.
    if (popupShower)
        popupShower(window);
    else
        window->showCentered();
}
