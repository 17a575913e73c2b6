// The row menu of a market list: which items a selection gets (trade, quote, alert, watchlist
// add and delete, and in watchlist groups remark, reorder, copy, move and smart show), what
// each item does, and the row actions behind them.
#include "ui/marketlist/QVBaseMarketListVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/shortcuts/QVShortcutDataCenter.h"
#include "ui/common/CommonToolsUI.h"
#include "models/watchlist/QVOptNetComponets.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QAction>
#include <QJsonValue>
#include <QMenu>

namespace {

// Marks a separator and not an item: rightClickRowMenu turns it into a line before any title is
// looked up.
const QString kMarketMenuLine = QStringLiteral("kMenuItemIDLine");
const QString kAdd = QStringLiteral("kMenuItemAddID");
const QString kDel = QStringLiteral("kMenuItemDelID");
const QString kToFirst = QStringLiteral("kMenuItemMoveToFirstID");
const QString kToLast = QStringLiteral("kMenuItemMoveToLastID");
const QString kCopy = QStringLiteral("kMenuItemCopyToOtherID");
const QString kMoveOut = QStringLiteral("kMenuItemMoveOutID");
const QString kMoveOther = QStringLiteral("kMenuItemMoveToOtherID");
const QString kUp = QStringLiteral("kMenuItemIDMoveUp");
const QString kDown = QStringLiteral("kMenuItemIDMoveDown");
const QString kSmartShow = QStringLiteral("kMenuItemIDSmartShow");
const QString kSmartGroup = QStringLiteral("kMenuItemIDSmartGroup");
const QString kSmartSort = QStringLiteral("kMenuItemIDSmartSort");
const QString kNote = QStringLiteral("kMenuItemIDEditorsNote");
const QString kEditNote = QStringLiteral("kMenuSubItemIDEditorsNote");
const QString kShowNote = QStringLiteral("kMenuSubItemIDShowNote");
constexpr int kSmartShowPrefType = 117;

} // namespace

QString QVBaseMarketListVC::rowMenuTitle(const QString& itemId)
{
    // The table holds untranslated keys and each call localizes the one it finds. Ids written out
    // as literals must match the constants that rowMenuItemIds emits, or the item would appear
    // with an empty title.
    static const QHash<QString, const char*> titles{
        {kAdd, "添加自选"}, {kDel, "删除自选"}, {QStringLiteral("kMenuItemDealID"), "交易"}, {kToFirst, "置顶"},
        {kToLast, "置底"}, {QStringLiteral("kMenuItemWarmingID"), "股票预警"}, {kCopy, "复制至其他分组"},
        {kMoveOut, "移出分组"}, {kMoveOther, "移动至其他分组"}, {QStringLiteral("kMenuItemViewOfferID"), "查看报价"},
        {kUp, "上移一位"}, {kDown, "下移一位"}, {kSmartShow, "智能展示"}, {kSmartGroup, "智能展示分组"},
        {kSmartSort, "智能排序"}, {kNote, "备注"}, {kEditNote, "编辑备注"}, {kShowNote, "列表显示备注"},
    };
    const auto it = titles.constFind(itemId);
    return it == titles.constEnd() ? QString() : QVLocalizedString(*it);
}

// Builds the ids in the order the menu shows them: single-row items first, then the watchlist
// items that depend on the whole selection. A tradable stock already on the watchlist, in a user's
// own group, gives trade, quote, alert, note, line, four reorder items, smart show, delete, copy,
// move to other and move out.
QStringList QVBaseMarketListVC::rowMenuItemIds() const
{
    QVBaseMarketListModel& list = *m_model;
    QStringList ids;
    QList<qint64> rows = selectedRowIndexes();
    std::sort(rows.begin(), rows.end());
    const qint64 count = list.dataArrM().size();
    const auto group = list.currentGroup();
    // These items need exactly one real stock. The add row has index count and fails the range
    // test, so at() is not reached with it.
    if (rows.size() == 1 && rows.first() >= 0 && rows.first() < count) {
        const auto stock = list.dataArrM().at(rows.first())->stockModel();
        const int market = int(stock->marketType());
        const int type = int(stock->stockType());
        const QVWhiteList& whiteList = UserModel::currentUser().whiteList();
        // Trading needs a supported type outside market 4, and futures also need the account's
        // supportSpTrade permission.
        if (CommonTools::isSupportTrade(type) && market != 4 &&
            (!CommonTools::isFuturesType(type) || whiteList.supportSpTrade))
            ids << kMenuItemDealID;
        ids << kMenuItemViewOfferID;
        // Types 7 and 8 get no alert item; type 9 gets it only when the account's white list
        // allows it.
        if (type != 7 && type != 8 && (type != 9 || whiteList.supportStockWarningAskBid))
            ids << kMenuItemWarmingID;
        if (group) {
            ids << kNote << kMarketMenuLine;
            // The positions group gets no reorder items but keeps the note and smart show.
            if (group->systemGroupIndex != QVOptionalGroupOperateModel::kPositionsIndex)
                ids << kToFirst << kToLast << kUp << kDown;
            ids << kSmartShow;
        }
    }
    // In the watchlist: the all-stocks group holds an effective item for the code.
    const QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
    const auto all = watchlist ? watchlist->allGroup() : nullptr;
    bool allIn = true;
    // One stock missing from the watchlist is enough to offer add instead of delete. With three
    // selected and two already in, the menu shows add alone. Without a watchlist every item is
    // null, so a selected stock also leads to add.
    for (qint64 r : rows) {
        if (r < 0 || r >= count)
            continue;
        const auto item = all ? all->getStockitemWithSecuretyCode(list.dataArrM().at(r)->stockModel()->securityCode()) : nullptr;
        if (!item || !QVStockItem::isEffective(item.get()))
            allIn = false;
    }
    if (allIn) {
        ids << kDel;
        // Copying is offered in any group, but moving stocks out or elsewhere only in groups that
        // are not system groups.
        if (group && !group->isSystemGroup())
            ids << kCopy << kMoveOther << kMoveOut;
        else if (group)
            ids << kCopy;
    } else {
        ids << kAdd;
    }
    return ids;
}

QMenu* QVBaseMarketListVC::rightClickRowMenu()
{
    // One menu is created on first use, owned by this controller and refilled on each call, so the
    // items follow the current selection and the check marks the current settings.
    if (!m_rowMenu)
        m_rowMenu = new QMenu(this);
    m_rowMenu->clear();
    QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
    const qv::MarketListServices& services = qv::MarketListServices::current();
    const auto addItem = [this](QMenu* menu, const QString& id) {
        QAction* item = _creatMenuItemWithTitle(rowMenuTitle(id), id, menu);
        // The id is captured by copy because the action fires after the loop that supplied it has
        // ended. Submenu items use the same connection, so every click arrives in
        // rightMenuItemClickEvent.
        connect(item, &QAction::triggered, this, [this, id] { rightMenuItemClickEvent(id); });
        menu->addAction(item);
        return item;
    };
    for (const QString& id : rowMenuItemIds()) {
        if (id == kMarketMenuLine) {
            m_rowMenu->addSeparator();
            continue;
        }
        QAction* item = addItem(m_rowMenu, id);
        if (id == kUp || id == kDown) {
            // The reorder items show the account's hot keys for them.
            if (const QVShortcutDataCenter* keys = QVShortcutDataCenter::current()) {
                const QString keyId = id == kUp ? QStringLiteral("KeyId_MoveUpOptional")
                                                : QStringLiteral("KeyId_MoveDownOptional");
                // An account without a key for this move gets a null entry, and the item then
                // shows no shortcut.
                if (const QVShortCutRef key = keys->shortCutMap().value(keyId)) {
                    item->setShortcut(key->keySequence());
                    // Limits the shortcut to the widget the action belongs to, so showing the key
                    // here does not claim it for the whole window.
                    item->setShortcutContext(Qt::WidgetShortcut);
                }
            }
        }
        QStringList subIds;
        if (id == kSmartShow)
            subIds = {kSmartGroup, kSmartSort};
        else if (id == kNote)
            subIds = {kEditNote, kShowNote};
        if (subIds.isEmpty())
            continue;
        auto* sub = new QMenu(m_rowMenu);
        for (const QString& subId : std::as_const(subIds)) {
            QAction* subItem = addItem(sub, subId);
            // The three switches carry their state as a check mark; 编辑备注 is a plain action.
            if (subId == kEditNote)
                continue;
            bool checked = false;
            if (subId == kSmartGroup)
                checked = watchlist && watchlist->uiComponets().needSmartShowGroup;
            else if (subId == kSmartSort)
                checked = watchlist && watchlist->uiComponets().needSmartSort();
            else if (subId == kShowNote)
                checked = !services.showNoteColumn || services.showNoteColumn();
            subItem->setCheckable(true);
            // The check mark only displays the state. A click toggles the stored setting in
            // rightMenuItemClickEvent and does not read the mark back.
            subItem->setChecked(checked);
        }
        item->setMenu(sub);
    }
    return m_rowMenu;
}

// Routes each item id to its action. The parent items kNote and kSmartShow have no branch, since
// their submenu entries do the work.
void QVBaseMarketListVC::rightMenuItemClickEvent(const QString& id)
{
    QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
    const qv::MarketListServices& services = qv::MarketListServices::current();
    if (id == kMenuItemViewOfferID) {
        jumpToDetailStock();
    } else if (id == kDel) {
        _handleDeleteStockFromOptional();
    } else if (id == kAdd) {
        _handleAddStockToOptional();
    } else if (id == kMenuItemDealID) {
        _handleTradeMenuItemAction();
    } else if (id == kMenuItemWarmingID) {
        _showWarningWc();
    } else if (id == kToFirst || id == kToLast || id == kUp || id == kDown) {
        handleMoveActionWithItemID(id);
    } else if (id == kCopy) {
        copyToOtherGroupEvent();
    } else if (id == kMoveOut) {
        moveOutFromCurrentGroup();
    } else if (id == kMoveOther) {
        moveToOtherGroup();
    } else if (id == kShowNote) {
        if (services.changeShowNoteState)
            services.changeShowNoteState();
    } else if (id == kEditNote) {
        remarkStockItemClickAction();
    } else if (id == kSmartGroup) {
        if (!watchlist)
            return;
        QVOptUIComponets& ui = watchlist->uiComponets();
        // The switch is flipped and saved first, so listeners called next already see the new
        // state. The cloud save comes last and sends that same value.
        ui.needSmartShowGroup = !ui.needSmartShowGroup;
        ui.saveFastOptionalPreference();
        if (services.smartShowStateChanged)
            services.smartShowStateChanged();
        watchlist->netComponets().saveSmartShowPrefToCloudWithType(kSmartShowPrefType, QJsonValue(ui.needSmartShowGroup));
    } else if (id == kSmartSort) {
        if (!watchlist)
            return;
        // This switch goes through its setter, and unlike the group switch nothing is sent to the
        // cloud from here.
        watchlist->uiComponets().setNeedSmartSort(!watchlist->uiComponets().needSmartSort());
        if (services.smartShowStateChanged)
            services.smartShowStateChanged();
    }
}

// Opens the quote page for the first selected stock, however many are selected. The list is stored
// before the page opens, so that the page finds it ready.
void QVBaseMarketListVC::jumpToDetailStock()
{
    QVBaseMarketListModel& list = *m_model;
    const auto stocks = list._getSelectStocks();
    if (stocks.isEmpty())
        return;
    const auto& stock = stocks.first();
    // The quote page steps through this list.
    auto rows = std::make_shared<qv::MarketList>();
    for (const auto& row : list.dataArrM())
        rows->append(std::static_pointer_cast<qv::StockRowWrapper>(row));
    const QVStockItem selected = QVStockItem::itemWithCode(stock->securityCode(), stock->name(), stock->dataType());
    QVMarketTool::saveMarketListArrM(rows, &selected);
    if (m_openStock)
        m_openStock(stock);
    else // a host with no opening of its own: the stock module shows the row's quote page
        CommonToolsUI::swithToModule(1, QVariant::fromValue(selected));
}

void QVBaseMarketListVC::_handleTradeMenuItemAction()
{
    const auto stocks = m_model->_getSelectStocks();
    // Trading needs exactly one stock; with several selected nothing happens.
    if (stocks.size() != 1)
        return;
    if (m_tradeStock)
        m_tradeStock(stocks.first());
    else // a host with no trading of its own: the fast trade window takes the row
        CommonToolsUI::swithToModule(6, QVariant::fromValue(QVStockItem::itemWithItem(*stocks.first())));
    // Counted after either route, and only for quote lists.
    if (m_model->judgeCurrentViewIsHqList())
        QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("hq_menu_trade"));
}

void QVBaseMarketListVC::_showWarningWc()
{
    const auto stocks = m_model->_getSelectStocks();
    const qv::MarketListServices& services = qv::MarketListServices::current();
    // An alert belongs to a single stock, so a multiple selection is ignored.
    if (stocks.size() == 1 && services.showStockWarning)
        services.showStockWarning(stocks.first());
}

namespace {

// Opens the group window for the selection and changes no group itself. The type tells the window
// what is wanted: 0 adds, 1 deletes, 2 moves and 3 copies, as the four callers below pass it. The
// current group is passed on even when it is null.
void popGroupWindow(QVBaseMarketListModel& list, int type)
{
    const auto stocks = list._getSelectStocks();
    const qv::MarketListServices& services = qv::MarketListServices::current();
    if (stocks.isEmpty() || !services.popOptionalGroupWindow)
        return;
    services.popOptionalGroupWindow(stocks, type, list.currentGroup());
}

} // namespace

void QVBaseMarketListVC::_handleAddStockToOptional() { popGroupWindow(*m_model, 0); }
void QVBaseMarketListVC::_handleDeleteStockFromOptional() { popGroupWindow(*m_model, 1); }
void QVBaseMarketListVC::moveToOtherGroup() { popGroupWindow(*m_model, 2); }
void QVBaseMarketListVC::copyToOtherGroupEvent() { popGroupWindow(*m_model, 3); }

// Works without a window, unlike the other group actions: the selected stocks are deleted from the
// current group at once. It needs a watchlist, a current group and a selection, and otherwise does
// nothing.
void QVBaseMarketListVC::moveOutFromCurrentGroup()
{
    QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
    const auto group = m_model->currentGroup();
    const auto stocks = m_model->_getSelectStocks();
    if (!watchlist || !group || stocks.isEmpty())
        return;
    QList<QVStockItem> items;
    for (const auto& stock : stocks)
        items << QVStockItem::itemWithItem(*stock);
    watchlist->deleteStocksFromGroup({group}, items, false);
}

// Takes the same route as a click on the remark mark, with the first selected stock.
void QVBaseMarketListVC::remarkStockItemClickAction()
{
    const auto stocks = m_model->_getSelectStocks();
    if (!stocks.isEmpty())
        _handleClickStockRemark(stocks.first());
}
