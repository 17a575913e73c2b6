// The compact watchlist list's operations: the row menu and its enabling, the single-stock
// actions, the group pop-ups, moves by menu and hot key, row drags inside the list, remarks.
#include "watchlist/QVFasterOptionalStockListBaseVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/shortcuts/QVShortcutDataCenter.h"
#include "ui/menu/QVSkinnedMenu.h"
#include "models/watchlist/QVOptNetComponets.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "watchlist/ui/QVOptionalModalAlert.h"
#include "watchlist/ui/QVOptionalSettingDrag.h"

#include <QAction>
#include <QJsonValue>
#include <QMenu>
#include <QMimeData>

namespace {

using UI = QVOptUIComponets;
// The type under which menuItemClickEvent saves the smart group switch to the cloud.
constexpr int kFastSmartShowPrefType = 117;

// Null entries are skipped, so the result can be shorter than the input and its positions must not
// be used as row numbers.
QList<QVStockItem> fastItemsOf(const QVFasterOptionalStockListBaseVC::Stocks& stocks)
{
    QList<QVStockItem> out;
    for (const auto& s : stocks)
        if (s)
            out << QVStockItem::itemWithItem(*s);
    return out;
}

// Null when the user's cache is absent or of another class; each caller checks for that.
QVStockRemarkCache* fastRemarkCache()
{
    return dynamic_cast<QVStockRemarkCache*>(UserModel::currentUser().stockRemarkCache());
}

// The group whose order can't be changed by hand: its menu has no move entries, and up, down and
// drop are refused for it. A null group answers false.
bool fastIsPositionsGroup(const QVFasterOptionalStockListBaseVC::GroupPtr& group)
{
    return group && group->systemGroupIndex == u"4";
}

} // namespace

// ---------------------------------------------------------------- the menu

QStringList QVFasterOptionalStockListBaseVC::rowMenuItemIds() const
{
    // Sorted so that the first entry is the topmost selected row, which the single-stock entries
    // refer to.
    const QList<qint64> rows = sortedRows(m_feed->selectRowIndexSet());
    const qint64 n = rows.size();
    // Stays null when nothing is selected or the selection points past the end of the rows, so the
    // code below tests it before use.
    StockPtr first;
    if (!rows.isEmpty() && rows.first() < dataArray().size())
        first = dataArray().at(rows.first())->stockModel();
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    // One selected stock missing from the all-stocks group is enough to turn this off, and the
    // menu then offers adding instead of deleting. Without a manager or that group, every selected
    // stock still in range counts as missing. An empty selection leaves it true.
    bool allInWatchlist = true;
    for (qint64 r : rows) {
        if (r >= dataArray().size())
            continue;
        const StockPtr s = dataArray().at(r)->stockModel();
        const auto item = manager && manager->allGroup() ? manager->allGroup()->getStockitemWithSecuretyCode(s->securityCode())
                                                         : StockPtr();
        if (!item || !QVStockItem::isEffective(item.get()))
            allInWatchlist = false;
    }
    const GroupPtr group = currentGroup();
    QStringList ids;
    // The single-stock entries come only with at most one selected row; with several, the menu is
    // just the group operations further down.
    if (n <= 1) {
        if (first) {
            const int type = int(first->stockType());
            // Trading needs a supported stock type and a market type other than 4, and futures
            // also need the user's whitelist switch.
            bool deal = CommonTools::isSupportTrade(type);
            if (first->marketType() == 4)
                deal = false;
            if (CommonTools::isFuturesType(type) && !UserModel::currentUser().whiteList().supportSpTrade)
                deal = false;
            if (deal)
                ids << UI::kMenuItemDealID;
        }
        ids << UI::kMenuItemViewOfferID;
        // With no stock the type is taken as 0, which keeps the warning entry in the list;
        // validateMenuItem then disables it because there is no row to act on.
        const qint64 type = first ? first->stockType() : 0;
        if (type != 7 && type != 8 && (type != 9 || UserModel::currentUser().whiteList().supportStockWarningAskBid))
            ids << UI::kMenuItemWarmingID;
        ids << UI::kMenuItemIDEditorsNote << UI::kMenuItemIDLine;
        if (!fastIsPositionsGroup(group))
            ids << UI::kMenuItemMoveToFirstID << UI::kMenuItemMoveToLastID << UI::kMenuItemIDMoveUp << UI::kMenuItemIDMoveDown;
        ids << UI::kMenuItemIDSmartShow;
    }
    if (allInWatchlist) {
        ids << UI::kMenuItemDelID;
        // Moving to another group or out of this one makes sense only where the user owns the
        // membership, so a system group, or no group, offers just the copy.
        if (group && !group->isSystemGroup())
            ids << UI::kMenuItemCopyToOtherID << UI::kMenuItemMoveToOtherID << UI::kMenuItemMoveOutID;
        else
            ids << UI::kMenuItemCopyToOtherID;
    } else {
        ids << UI::kMenuItemAddID;
    }
    return ids;
}

// Builds the menu for the present selection. The QMenu object is kept between calls, but its
// entries are made anew each time, because which ones appear, are enabled or are ticked depends on
// the selection and the current settings. The caller shows it.
QMenu* QVFasterOptionalStockListBaseVC::rightClickMenu()
{
    if (!m_rightClickMenu)
        m_rightClickMenu = new QMenu(this);
    m_rightClickMenu->clear();
    // The titles and sub-entries are fetched once and kept for the life of the list.
    if (m_menuItemInfo.isEmpty())
        m_menuItemInfo = UI::getMenuInfoWithSourceType(0);
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    // Makes one entry and fixes its enabled state at that moment, so the menu has to be built
    // again after the selection changes.
    const auto add = [this](QMenu* menu, const QString& id, const QVariantMap& info) {
        auto* item = new QAction(info.value(UI::kTitleKey).toString(), menu);
        item->setObjectName(id);
        item->setData(id);
        item->setEnabled(validateMenuItem(id));
        // The id is captured by value because the click comes long after the loop that supplied it
        // has ended. With this as the context object, the connection ends with the list.
        connect(item, &QAction::triggered, this, [this, id] { menuItemClickEvent(id); });
        menu->addAction(item);
        return item;
    };
    for (const QString& id : rowMenuItemIds()) {
        // The line id isn't an action; it only asks for a separator at this place.
        if (id == UI::kMenuItemIDLine) {
            m_rightClickMenu->addSeparator();
            continue;
        }
        const QVariantMap info = m_menuItemInfo.value(id).toMap();
        QAction* item = add(m_rightClickMenu, id, info);
        if (id == UI::kMenuItemIDMoveUp || id == UI::kMenuItemIDMoveDown) {
            // The key comes from the user's shortcut table, so the entry shows the current
            // binding, and none when the table has no such key.
            if (const QVShortcutDataCenter* keys = QVShortcutDataCenter::current()) {
                const QString keyId = id == UI::kMenuItemIDMoveUp ? QStringLiteral("KeyId_MoveUpOptional")
                                                                  : QStringLiteral("KeyId_MoveDownOptional");
                if (const QVShortCutRef key = keys->shortCutMap().value(keyId)) {
                    item->setShortcut(key->keySequence());
                    // Qt's default context would let the key fire anywhere in the window. With the
                    // widget context it fires only while the menu has the focus, so the entry
                    // shows the key without claiming it from the rest of the window.
                    item->setShortcutContext(Qt::WidgetShortcut);
                }
            }
        }
        const QVariantList subs = info.value(UI::kSubItemsKey).toList();
        if (subs.isEmpty())
            continue;
        auto* sub = new QMenu(m_rightClickMenu);
        for (const QVariant& s : subs) {
            const QVariantMap subInfo = s.toMap();
            const QString subId = subInfo.value(UI::kIdentifierKey).toString();
            QAction* subItem = add(sub, subId, subInfo);
            // The tick mirrors the manager's setting at build time. A click flips the setting
            // through menuItemClickEvent, and the next build reads it back.
            subItem->setCheckable(true);
            if (subId == UI::kMenuItemIDSmartGroup)
                subItem->setChecked(manager && manager->uiComponets().needSmartShowGroup);
            else if (subId == UI::kMenuItemIDSmartSort)
                subItem->setChecked(manager && manager->uiComponets().needSmartSort());
        }
        item->setMenu(sub);
    }
    qv::followSkin(m_rightClickMenu);
    return m_rightClickMenu;
}

// Decides only whether an entry is enabled; whether it appears at all is up to rowMenuItemIds. The
// two share some of their conditions, so a change to one should be checked against the other.
bool QVFasterOptionalStockListBaseVC::validateMenuItem(const QString& id) const
{
    const QList<qint64> rows = sortedRows(m_feed->selectRowIndexSet());
    if (rows.size() < 2) {
        // With no selection, or one left pointing past the end after the rows shrank, every entry
        // is disabled.
        if (rows.isEmpty() || rows.first() >= dataArray().size())
            return false;
        const StockPtr s = dataArray().at(rows.first())->stockModel();
        if (id == UI::kMenuItemWarmingID)
            return s->stockType() != 7 && s->stockType() != 8;
        if (id == UI::kMenuItemDealID)
            return s->marketType() != 4;
        return true;
    }
    // These four act on a single stock, so they are off as soon as two rows are selected.
    return id != UI::kMenuItemWarmingID && id != UI::kMenuItemMoveToFirstID && id != UI::kMenuItemViewOfferID &&
           id != UI::kMenuItemMoveToLastID;
}

// Routes a menu id to its action. The selection is read again here and in the actions, not taken
// from the time the menu was built. An unknown id, or a smart entry without a manager, does
// nothing.
void QVFasterOptionalStockListBaseVC::menuItemClickEvent(const QString& id)
{
    const QList<qint64> rows = sortedRows(m_feed->selectRowIndexSet());
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    if (id == UI::kMenuItemViewOfferID) {
        // An empty selection is passed on as -1, which searchDetailWithIndex ignores.
        searchDetailWithIndex(rows.isEmpty() ? -1 : rows.first());
    } else if (id == UI::kMenuItemDelID) {
        deleteStockClickAction();
    } else if (id == UI::kMenuItemAddID) {
        addItemClickAction();
    } else if (id == UI::kMenuItemDealID) {
        tradeItemClickAction();
    } else if (id == UI::kMenuItemWarmingID) {
        warningItemClickAction();
    } else if (id == UI::kMenuItemMoveToFirstID || id == UI::kMenuItemMoveToLastID || id == UI::kMenuItemIDMoveUp ||
               id == UI::kMenuItemIDMoveDown) {
        moveActionWithItemID(id);
    } else if (id == UI::kMenuItemCopyToOtherID) {
        copyToOtherGroupItemClickAction();
    } else if (id == UI::kMenuItemMoveOutID) {
        moveOutFromCurrentGroupItemClickAction();
    } else if (id == UI::kMenuItemMoveToOtherID) {
        moveToOtherGroupItemClickAction();
    } else if (id == UI::kMenuItemIDEditorsNote) {
        remarkStockItemClickAction();
    } else if (id == UI::kMenuItemIDSmartGroup && manager) {
        UI& ui = manager->uiComponets();
        // The state is changed first, so that both the notification and the value saved below see
        // the new setting.
        ui.changeSmartGroupState();
        ui.smartshowStateChanged();
        manager->netComponets().saveSmartShowPrefToCloudWithType(kFastSmartShowPrefType, QJsonValue(ui.needSmartShowGroup));
    } else if (id == UI::kMenuItemIDSmartSort && manager) {
        // Same order as for the smart group: change, then notify. This branch makes no cloud save
        // call of its own.
        UI& ui = manager->uiComponets();
        ui.changeSmartSortState();
        ui.smartshowStateChanged();
    }
}

// ---------------------------------------------------------------- single-stock actions

void QVFasterOptionalStockListBaseVC::searchDetailWithIndex(qint64 index)
{
    if (index >= 0 && index < dataArray().size() && stockListDetailsHandle)
        stockListDetailsHandle(dataArray().at(index)->stockModel());
}

void QVFasterOptionalStockListBaseVC::tradeItemClickAction()
{
    // The rows may have changed since the menu opened, so the range is checked again before use.
    // With several rows selected the topmost one is traded.
    const QList<qint64> rows = sortedRows(m_feed->selectRowIndexSet());
    if (rows.isEmpty() || rows.first() >= dataArray().size())
        return;
    if (stockListDealHanle)
        stockListDealHanle(dataArray().at(rows.first())->stockModel());
}

void QVFasterOptionalStockListBaseVC::warningItemClickAction()
{
    const QList<qint64> rows = sortedRows(m_feed->selectRowIndexSet());
    if (rows.isEmpty() || rows.first() >= dataArray().size())
        return;
    // The warning window is reached through a service hook; while none is installed the click has
    // no effect.
    if (const auto& show = qv::MarketListServices::current().showStockWarning)
        show(dataArray().at(rows.first())->stockModel());
}

void QVFasterOptionalStockListBaseVC::remarkStockItemClickAction()
{
    const QList<qint64> rows = sortedRows(m_feed->selectRowIndexSet());
    if (rows.isEmpty() || rows.first() >= dataArray().size())
        return;
    // Opened through a hook in the same way as the warning window.
    if (const auto& show = qv::MarketListServices::current().showStockRemark)
        show(dataArray().at(rows.first())->stockModel());
}

// ---------------------------------------------------------------- group operations

void QVFasterOptionalStockListBaseVC::addItemClickAction()
{
    const Stocks stocks = _getSelectStocks();
    // The number picks the pop-up's job: 0 adds, 1 deletes, 2 moves and 3 copies. Adding names no
    // source group; the other three pass the current one.
    if (QVOptionalStocksManager* m = QVOptionalStocksManager::current(); m && !stocks.isEmpty())
        m->uiComponets().popOptionalGroupWindowWithStocks(fastItemsOf(stocks), 0, nullptr);
}

void QVFasterOptionalStockListBaseVC::deleteStockClickAction()
{
    const QList<qint64> rows = sortedRows(m_feed->selectRowIndexSet());
    const Stocks stocks = _getSelectStocks();
    QVOptionalStocksManager* m = QVOptionalStocksManager::current();
    // The rows are sorted, so checking the last one covers the whole selection. If even one row is
    // out of range, nothing is deleted.
    if (!m || stocks.isEmpty() || rows.last() >= dataArray().size() || !currentGroup())
        return;
    m->uiComponets().popOptionalGroupWindowWithStocks(fastItemsOf(stocks), 1, currentGroup());
}

void QVFasterOptionalStockListBaseVC::copyToOtherGroupItemClickAction()
{
    const Stocks stocks = _getSelectStocks();
    if (QVOptionalStocksManager* m = QVOptionalStocksManager::current(); m && !stocks.isEmpty())
        m->uiComponets().popOptionalGroupWindowWithStocks(fastItemsOf(stocks), 3, currentGroup());
}

void QVFasterOptionalStockListBaseVC::moveToOtherGroupItemClickAction()
{
    const Stocks stocks = _getSelectStocks();
    if (QVOptionalStocksManager* m = QVOptionalStocksManager::current(); m && !stocks.isEmpty())
        m->uiComponets().popOptionalGroupWindowWithStocks(fastItemsOf(stocks), 2, currentGroup());
}

void QVFasterOptionalStockListBaseVC::moveOutFromCurrentGroupItemClickAction()
{
    const Stocks stocks = _getSelectStocks();
    QVOptionalStocksManager* m = QVOptionalStocksManager::current();
    if (!m || stocks.isEmpty() || !currentGroup())
        return;
    // Goes straight to the manager for the current group only, with no group pop-up from here,
    // unlike delete, copy and move.
    m->deleteStocksFromGroup({currentGroup()}, fastItemsOf(stocks), false);
}

// ---------------------------------------------------------------- moves

void QVFasterOptionalStockListBaseVC::moveActionWithItemID(const QString& id)
{
    // Moves the topmost selected stock. The manager changes the order, then the list reloads, and
    // the selection follows the stock to its new row. While a column sort is active the path ends
    // in an alert instead, since the rows on screen then don't show the group's own order.
    const QList<qint64> rows = sortedRows(m_feed->selectRowIndexSet());
    const GroupPtr group = currentGroup();
    QVOptionalStocksManager* m = QVOptionalStocksManager::current();
    const qint64 count = dataArray().size();
    if (!m || !group || rows.isEmpty() || rows.first() >= count)
        return;
    const qint64 f = rows.first();
    const bool sorted = !sortKey().isEmpty();
    UI& ui = m->uiComponets();
    const Stocks shown = getStockArr();
    // Starts as the present row, so a move that finds no neighbour leaves the selection where it
    // is.
    qint64 target = f;
    if (id == UI::kMenuItemMoveToFirstID) {
        // The manager and the sort alert share the same numbers: 0 to first, 1 to last, 2 up, 3
        // down.
        m->moveStockWithType(0, f, group, shown);
        // To first and to last are carried out even under a sort; only the reload and reselection
        // are skipped, and the alert is shown. Up and down below stop before anything is sent.
        if (sorted) {
            ui.showOptSortAlertWithType(0, [] {});
            return;
        }
        target = 0;
    } else if (id == UI::kMenuItemMoveToLastID) {
        target = count - 1;
        m->moveStockWithType(1, f, group, shown);
        if (sorted) {
            ui.showOptSortAlertWithType(1, [] {});
            return;
        }
    } else if (id == UI::kMenuItemIDMoveUp || id == UI::kMenuItemIDMoveDown) {
        if (fastIsPositionsGroup(group))
            return;
        const bool up = id == UI::kMenuItemIDMoveUp;
        if (sorted) {
            // The alert may call back after the list is gone. The QPointer turns null in that
            // case, so the callback touches nothing.
            QPointer<QVFasterOptionalStockListBaseVC> self(this);
            ui.showOptSortAlertWithType(up ? 2 : 3, [self] {
                if (self)
                    self->restoreVisibleSubscriptions();
            });
            return;
        }
        // Moving row 0 up gives -1, and moving the last row down gives a position equal to the
        // count. Both fail the range test below, so target stays the present row.
        const qint64 neighbour = up ? f - 1 : f + 1;
        const qint64 inOrder = group->showStockMrr.size();
        if (neighbour >= 0 && neighbour < inOrder && f < inOrder) {
            // With smart sort on, stocks of different market types may not trade places; the alert
            // is shown and the order stays. value() answers null past the end, so the null tests
            // also cover a list shorter than the group's order.
            if (ui.needSmartSort() && shown.value(f) && shown.value(neighbour) &&
                shown.value(f)->marketType() != shown.value(neighbour)->marketType()) {
                ui.showCrossMarketAlert();
                return;
            }
            target = neighbour;
        }
        m->moveStockWithType(up ? 2 : 3, f, group, shown);
    }
    // Has to be taken before the reload, because afterwards row f may hold another stock.
    m_selectItem = QVStockItem::itemWithItem(*dataArray().at(f)->stockModel());
    loadLocalStcokData();
    // Checked against the reloaded array, whose length may differ from the count taken at the
    // start.
    if (target >= 0 && target < dataArray().size()) {
        reloadData();
        // The selection lives in two places, the feed and the table, and both get the new row.
        // This comes after reloadData so that it applies to the new rows.
        m_feed->setSelectRowIndexSet({target});
        setSelectedRowIndexes({target});
        setScrollViewContentOffset(target);
    }
}

// ---------------------------------------------------------------- drag and drop

QMimeData* QVFasterOptionalStockListBaseVC::writeRowsWithIndexes(const QList<qint64>& rows)
{
    // Null means there is nothing to drag, and the drag flag stays off.
    if (rows.isEmpty())
        return nullptr;
    // From here validateDrop accepts this list's data. The flag is cleared by acceptDrop, or by
    // dragEnded when no drop takes place.
    m_isDragCell = true;
    qv::optionaldrag::Payload payload;
    payload.type = kDragSource;
    for (qint64 r : sortedRows(rows))
        payload.indexes << int(r);
    return qv::optionaldrag::toMime(payload);
}

// The source may be the table, its viewport or the list itself. Those tests come first, so the
// payload is decoded only for a drag that began here, and it must then carry the right type and at
// least one row.
bool QVFasterOptionalStockListBaseVC::validateDrop(const QMimeData* data, const QObject* source) const
{
    // Only this list's own running drag: nothing dragged in from elsewhere is read.
    if (!m_isDragCell || !data || (source != tableView() && source != tableView()->viewport() && source != this))
        return false;
    const auto payload = qv::optionaldrag::fromMime(data);
    return payload && payload->type == kDragSource && !payload->indexes.isEmpty();
}

bool QVFasterOptionalStockListBaseVC::acceptDrop(const QMimeData* data, qint64 r, const QObject* source)
{
    // Must run before the flag is cleared, since validateDrop reads it. The flag is then reset
    // whatever the outcome, so a refused drop doesn't leave the list in its dragging state.
    const bool ours = validateDrop(data, source);
    m_isDragCell = false;
    if (!ours)
        return false;
    QVOptionalStocksManager* m = QVOptionalStocksManager::current();
    const GroupPtr group = currentGroup();
    if (!m || !group)
        return false;
    UI& ui = m->uiComponets();
    // Under a column sort a drop position says nothing about the group's own order, so the drop is
    // refused with the same alert as a move up.
    if (!sortKey().isEmpty()) {
        QPointer<QVFasterOptionalStockListBaseVC> self(this);
        ui.showOptSortAlertWithType(2, [self] {
            if (self)
                self->restoreVisibleSubscriptions();
        });
        return false;
    }
    const qint64 count = dataArray().size();
    // r is a gap between rows, so r equal to count is valid and means below the last row.
    if (r < 0 || r > count || fastIsPositionsGroup(group))
        return false;
    // Decoded without another check because validateDrop has already read the same data and found
    // at least one index. Only the first index is moved, even if the drag carries several rows.
    const auto payload = qv::optionaldrag::fromMime(data);
    const qint64 f = payload->indexes.first();
    if (f < 0 || f >= count)
        return false;
    // Turns the gap into the row's final index. Taking the row out shifts everything below it up
    // by one: row 1 dropped at gap 4 ends at 3, while row 4 dropped at gap 1 ends at 1. Row 2
    // dropped at gap 2 or 3 stays at 2.
    qint64 t = f < r ? r - 1 : r;
    if (t >= count)
        t = count - 1;
    const Stocks shown = getStockArr();
    // The market type is compared with that of the stock now at the target row, so smart sort
    // keeps a stock from landing in the place of one from another market.
    if (ui.needSmartSort() && shown.at(f)->marketType() != shown.at(t)->marketType()) {
        ui.showCrossMarketAlert();
        return false;
    }
    // Remembered before the reload, while f still names the dragged stock.
    m_selectItem = QVStockItem::itemWithItem(*shown.at(f));
    // A drop next to itself keeps the order and sends nothing.
    if (f != t)
        m->moveStockWithStockIdx(f, t, group, shown);
    reloadOptionData();
    // As after a menu move, the feed and the table both get the row's new place.
    m_feed->setSelectRowIndexSet({t});
    setSelectedRowIndexes({t});
    return true;
}

// ---------------------------------------------------------------- remarks

void QVFasterOptionalStockListBaseVC::_stockRemarkNameNotify(const QString& code)
{
    // A code refreshes that one stock and redraws its row alone. An empty code refreshes every
    // shown row and reloads the table.
    QVStockRemarkCache* cache = fastRemarkCache();
    const GroupPtr group = currentGroup();
    if (!group)
        return;
    if (!code.isEmpty()) {
        const StockPtr stock = group->stockMap.value(code);
        if (!stock)
            return;
        // Without a cache the remark is set to empty text, so an old name doesn't stay on screen.
        stock->setRemarkName(cache ? cache->stockRemarkName(code) : QString());
        stock->setRemarkNote(cache ? cache->stockRemarkNote(code) : QString());
        // The stock's data is updated even when it has no row at the moment; only the redraw
        // depends on one.
        const qint64 row = rowWithStock(*stock);
        if (row >= 0)
            redrawRow(row);
        return;
    }
    for (const Row& row : dataArray()) {
        const StockPtr s = row->stockModel();
        s->setRemarkName(cache ? cache->stockRemarkName(s->securityCode()) : QString());
        s->setRemarkNote(cache ? cache->stockRemarkNote(s->securityCode()) : QString());
    }
    reloadData();
}

bool QVFasterOptionalStockListBaseVC::haveRemarkInfo(const Row& row)
{
    const StockPtr stock = row ? row->stockModel() : nullptr;
    return stock && (!stock->remarkName().isEmpty() || !stock->remarkNote().isEmpty());
}

int QVFasterOptionalStockListBaseVC::runAlertWithTitle(const QString& title, const QString& informTxt,
                                                       const QString& button1, const QString& button2)
{
    return qv::optionalalert::run({title, informTxt, {button1, button2}, QStringLiteral("QVTrade_answer2")});
}

// Asks first and blocks until the alert is answered. Any answer but the first button leaves the
// remark in place. A null stock, or one without a code, is dropped before the question appears.
void QVFasterOptionalStockListBaseVC::deleteStockRemarkData(const StockPtr& stock)
{
    if (!stock || stock->securityCode().isEmpty())
        return;
    const int answer = runAlertWithTitle(QVLocalizedString("提示"), QVLocalizedString("是否删除备注"),
                                         QVLocalizedString("删除"), QVLocalizedString("不删除"));
    if (answer != qv::optionalalert::kFirstButton)
        return;
    // The request goes to the cache alone; the stock's own remark fields aren't touched here. They
    // are filled from the cache in _stockRemarkNameNotify.
    if (QVStockRemarkCache* cache = fastRemarkCache())
        cache->reqestDeleteStockRemarkInfo(QVStockItem::itemWithItem(*stock));
}
