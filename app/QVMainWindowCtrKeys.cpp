// The main window's keyboard: the keyboard elf's delegate (typing starts a search, Escape and
// Return), what a search pick opens, the global hot keys and the current selection they act on.
#include "app/QVMainWindowCtr.h"

#include "app/dialogs/QVDialogHandler.h"
#include "watchlist/compact/QVListWinVC.h"
#include "watchlist/compact/QVListWinWC.h"
#include "app/mainwindow/QVNavigationPath.h"
#include "app/mainwindow/QVStackArea.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/search/SearchView.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWindow>

namespace {

UserModel& user()
{
    return UserModel::currentUser();
}

// Either account login is enough to count as unlocked, so a member who holds just one of the two
// still passes every check that uses this helper. hotKeyEventForLockTrade() then asks for a lock,
// not for a second unlock.
bool tradingUnlocked()
{
    return user().hasLoginStockAccount() || user().hasLoginStockSpAccount();
}

// Shared by both branches of _jumpToMarketListZdfOrder(), so that strategy and market lists open
// sorted by the same field.
QString sortKey()
{
    return QStringLiteral("highAndLowLimited");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Keyboard elf

bool QVMainWindowCtr::isTextInput(const QWidget* w)
{
    // Null counts as no text input, which lets callers pass focusWidget() unchecked.
    if (!w)
        return false;
    // A spin box is tested itself and not through its inner line edit: Qt makes the box the focus
    // proxy of that edit, so focusWidget() reports the box. The same holds for an editable combo
    // box below.
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    const auto* combo = qobject_cast<const QComboBox*>(w);
    return combo && combo->isEditable();
}

QWidget* QVMainWindowCtr::keyboardElfMainWindow() const
{
    // While m_initialState is false the elf gets no main window. The cast is needed because the
    // method is const but hands out a widget that may be changed.
    return m_initialState ? const_cast<QVMainWindowCtr*>(this) : nullptr;
}

void QVMainWindowCtr::keyboardElfKeyOrMouseDown(QVKeyboardElf*)
{
    // Activity matters to the idle clock just while trading is unlocked; with trading locked, keys
    // and clicks leave the clock alone.
    if (tradingUnlocked() && m_hooks.restartIdleClock)
        m_hooks.restartIdleClock();
}

bool QVMainWindowCtr::keyboardElfKeyDownEvent(QVKeyboardElf*, QKeyEvent* event, QWidget*)
{
    const QString text = event->text();
    // A bare modifier key carries no text and leaves here with false, before the modal test and
    // before text.at(0), which needs at least one character.
    if (text.isEmpty())
        return false;
    const QWidget* key = QApplication::activeWindow();
    const bool mainKey = key == this;
    const bool listKey = !mainKey && m_listWC && key == m_listWC.get();
    const QChar c = text.at(0);
    // A modal question's keys are its own: its Escape answers it and goes back nowhere.
    if (QApplication::activeModalWidget())
        return true;
    // Escape (character 27) is handled before the window test below, so it also works while some
    // other non-modal window is active. Return (character 13) goes further only from the main or
    // the list window.
    if (c.unicode() == 27) {
        shortcutsESCAction();
        return true;
    }
    if (!mainKey && !listKey)
        return true;
    if (c.unicode() != 13)
        return false;
    // focusWidget() is asked of the main window, so it gives that window's own focus widget even
    // when the list window is the active one. Return is answered with true whether or not the page
    // action ran.
    if (!isTextInput(focusWidget()) && m_currentTabType == qv::kModuleStock)
        pageKeyAction(QVMainModule::StockDetail, "hotKeysForEnter");
    return true;
}

bool QVMainWindowCtr::keyboardElfDidInput(QVKeyboardElf*, QKeyEvent* event)
{
    // The field is null while there is no search box or no search view. The result at the end is
    // then false.
    QLineEdit* field = m_stockSearchVc && m_stockSearchVc->searchView() ? m_stockSearchVc->searchView()->searchFiled()
                                                                        : nullptr;
    // Delete and Backspace add no character to search for, so pressed outside the search field
    // they do not open a search.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && focusWidget() != field)
        return false;
    // Typing into any text input, the search field included, stays there. Without this test each
    // further character would clear the search text again.
    if (isTextInput(focusWidget()) || !m_stockSearchVc)
        return false;
    // The array is read directly, not through module(), because pop-ups can be open only on a page
    // that already exists.
    if (QVMainModule* market = m_modules[QVMainModule::Market].get())
        market->keyAction(QStringLiteral("closeHomePopWindows"));
    // The old text is cleared before the focus moves, so the typed key begins a new search and is
    // not appended to the last one.
    m_stockSearchVc->setSearchTfString(QString());
    m_stockSearchVc->becomeFirstResponder();
    // True is returned only when the field really got the focus, not merely because it was asked
    // for.
    return field && focusWidget() == field;
}

// One press does one thing: it closes the active window if that is not the current one, else one
// other visible window, else it goes back. With a modal widget up, the closing part is skipped and
// goBack() runs; the key handler above returns before calling this in that case.
void QVMainWindowCtr::shortcutsESCAction()
{
    QWidget* current = m_hooks.currentWindow ? m_hooks.currentWindow() : this;
    if (!QApplication::activeModalWidget()) {
        QWidget* key = QApplication::activeWindow();
        if (key && key != current && key->isVisible()) {
            key->close();
            // The keyboard goes back to the current window (a window manager that activates no
            // other window would leave it with none).
            if (current && current->isVisible())
                current->activateWindow();
            return;
        }
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
            QWidget* w = *it;
            // The current window must stay open. Tooltips are passed over because one that happens
            // to be showing would otherwise use up the key press and leave the real window open.
            if (w == current || !w->isVisible() || !w->isWindow()
                || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Desktop)
                continue;
            w->close();
            return;
        }
    }
    goBack();
}

// ---------------------------------------------------------------------------------------------
// Search picks

void QVMainWindowCtr::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (entry)
        _handleSearch(int(entry->searchType()), entry);
}

// The search type picks the destination: -1 opens a security, 0 broadcasts a code, 1 opens a
// market block list, 2 a ranked list and 3 the US option page. Other values do nothing.
// stockItemChangedWithSearchItem() takes the type from the entry itself.
void QVMainWindowCtr::_handleSearch(int searchType, const std::shared_ptr<QVStockModel>& item)
{
    if (!item)
        return;
    switch (searchType) {
    case -1: {
        const QVStockItem stock = QVStockItem::itemWithItem(*item);
        // The watchlist becomes the list for stepping to the previous and next security.
        if (QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current(); watchlist && watchlist->allGroup()) {
            auto list = std::make_shared<qv::MarketList>();
            for (const auto& s : watchlist->allGroup()->stockArr)
                if (s)
                    list->append(std::make_shared<QVStockItem>(QVStockItem::itemWithItem(*s)));
            // An empty watchlist leaves the previously saved stepping list as it was.
            if (!list->isEmpty()) {
                // The saved selection has to belong to the list. With a watchlist of A, B and C,
                // picking B selects B; picking X, which is not listed, selects A, although the
                // page opened below still shows X.
                const bool listed = watchlist->judgeCurrentStockIsExistInOptionalListWithCode(stock.securityCode());
                // A list entry is a variant that may hold another kind of row, so get_if can give
                // null; the selection is then null too.
                const auto* first = std::get_if<std::shared_ptr<QVStockItem>>(&list->first());
                const QVStockItem* selected = listed ? &stock : (first ? first->get() : nullptr);
                QVMarketTool::saveMarketListArrM(list, selected);
            }
        }
        // On the panel tab the pick is shown inside the panels and the tab stays. From any other
        // tab the window switches to the stock tab.
        if (m_currentTabType == qv::kModulePanel) {
            if (QVMainModule* panel = module(QVMainModule::Panel))
                panel->showStock(stock);
        } else {
            swithToModule(qv::kModuleStock, stock);
        }
        // The page showing the security takes the keyboard from the search box.
        if (QVMainModule* page = module(m_currentTabType == qv::kModulePanel ? QVMainModule::Panel : QVMainModule::StockDetail))
            page->takeKeyboardFocus();
        break;
    }
    case 0:
        _distributeSearchType(int(item->type()));
        break;
    case 1: {
        // Type 7 chooses the industry list and any other type its neighbour. An item with
        // marketType() 0 and stockType() 7 gives the path "1" / "1010"; with another stock type it
        // gives "1" / "1011". Note that the path's market number differs from marketType(): 0
        // becomes "1", 2 stays "2" and the rest become "3".
        const bool industry = item->stockType() == 7;
        QString marketType;
        int subType = 0;
        if (item->marketType() == 2) {
            marketType = QStringLiteral("2");
            subType = industry ? 2012 : 2013;
        } else if (item->marketType() == 0) {
            marketType = QStringLiteral("1");
            subType = industry ? 1010 : 1011;
        } else {
            marketType = QStringLiteral("3");
            subType = industry ? 3008 : 3009;
        }
        // The page receives its path before the switch, so its target is already set when the
        // market tab comes up. The item travels in the path; the separate security argument is
        // left empty.
        if (QVMainModule* market = module(QVMainModule::Market))
            market->selectPath(QVStackArea::paramViewWithModuleType(0, marketType, QString::number(subType), QVariant(),
                                                                    qv::stockVariant(QVStockItem::itemWithItem(*item))),
                               QVStockItem());
        swithToModule(qv::kModuleMarket, std::nullopt);
        break;
    }
    case 2:
        _jumpToMarketListZdfOrder(int(item->type()));
        break;
    case 3:
        jumpToUsOptionWithStock(QVStockItem::itemWithItem(*item), QString());
        break;
    default:
        break;
    }
}

void QVMainWindowCtr::_distributeSearchType(int techType)
{
    // Nothing is opened here. The code goes out as a notification, and what happens depends on who
    // observes it.
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QStringLiteral("KQVNotifySearchResult"), techType);
}

// The code's range chooses module and market. 6002 opens the strategy module, 2005 the market
// module with market 2. A code outside the ranges, such as 1012, falls back to market 1 and is
// passed on without sort entries.
void QVMainWindowCtr::_jumpToMarketListZdfOrder(int code)
{
    int marketType = 1;
    bool reload = true;
    if (code >= 6000 && code <= 6004) {
        // Strategy codes switch the module first and set the path afterwards, the reverse of the
        // market branch, and return so that the market ranges are not tried.
        swithToModule(qv::kModuleStrategy, std::nullopt);
        if (QVMainModule* strategy = module(QVMainModule::Strategy)) {
            QVariantMap path = QVStackArea::paramViewWithModuleType(2, QString::number(code));
            path.insert(QStringLiteral("sortedBy"), sortKey());
            path.insert(QStringLiteral("orderDirection"), 1);
            strategy->selectPath(path, QVStockItem());
        }
        return;
    }
    if (code >= 1001 && code <= 1011)
        marketType = 1;
    else if (code >= 2001 && code <= 2013)
        marketType = 2;
    else if (code >= 3000 && code <= 3009)
        marketType = 3;
    else
        reload = false;
    if (QVMainModule* market = module(QVMainModule::Market)) {
        QVariantMap path = QVStackArea::paramViewWithModuleType(0, QString::number(marketType), QString::number(code));
        // Just the codes from a known range get a sort field and direction; for the others the
        // path leaves both open.
        if (reload) {
            path.insert(QStringLiteral("sortedBy"), sortKey());
            path.insert(QStringLiteral("orderDirection"), 1);
        }
        market->selectPath(path, QVStockItem());
    }
    swithToModule(qv::kModuleMarket, std::nullopt);
}

void QVMainWindowCtr::jumpToOptionAnalysisWithStock(const QVStockItem& stock)
{
    if (m_sideBarVc)
        m_sideBarVc->selectTabAtIndex(qv::kModuleAnalysis);
    // The first argument picks the section of the analysis module: 2 is option analysis here,
    // while jumpToCountingModule() uses 0 and puts its page number in the second argument.
    if (QVMainModule* analysis = module(QVMainModule::Analysis))
        analysis->jumpWithInfo(2, 0, {{QStringLiteral("kItemKey"), qv::stockVariant(stock)}});
}

void QVMainWindowCtr::jumpToCountingModule(int countingType, const QVariantMap& info)
{
    if (m_sideBarVc)
        m_sideBarVc->selectTabAtIndex(qv::kModuleAnalysis);
    if (QVMainModule* analysis = module(QVMainModule::Analysis))
        analysis->jumpWithInfo(0, countingType, info);
}

void QVMainWindowCtr::showOptionCaculator(const QVStockItem& stock, const QVStockItem& option, const QDateTime& startDate)
{
    // The calculator is brought up first and filled second. configOptionCaculator() can also be
    // called alone, to change the contents without asking for the window again.
    dialogHandler().showUSOptionCaculator();
    configOptionCaculator(stock, option, startDate);
}

void QVMainWindowCtr::configOptionCaculator(const QVStockItem& stock, const QVStockItem& option,
                                            const QDateTime& startDate)
{
    // An empty contract: the calculator opens on the underlying alone.
    dialogHandler().configOptionCaculatorWithStock(
        stock, option.securityCode().isEmpty() ? std::nullopt : std::optional<QVStockItem>(option), startDate);
}

void QVMainWindowCtr::closeOptionCaculator()
{
    dialogHandler().closeOptionCaculator();
}

bool QVMainWindowCtr::isOptionCaculatorShown() const
{
    // The member is read directly because this method is const and dialogHandler() is not. Without
    // a handler no calculator can be showing, so the answer is false.
    return m_dialogHandler && m_dialogHandler->getUSOptionCaculatorIsShow();
}

void QVMainWindowCtr::jumpToUsOptionWithStock(const QVStockItem& stock, const QString& expireDate)
{
    if (m_sideBarVc)
        m_sideBarVc->selectTabAtIndex(qv::kModuleStock);
    if (QVMainModule* detail = module(QVMainModule::StockDetail)) {
        QVariantMap path = QVStackArea::paramViewWithModuleType(1, QStringLiteral("0"), QStringLiteral("0"),
                                                                QStringLiteral("usOption"), qv::stockVariant(stock));
        // The date may be empty, as it is for a search pick; the key is put into the path all the
        // same.
        path.insert(QStringLiteral("selectExpireDate"), expireDate);
        detail->selectPath(path, stock);
    }
}

void QVMainWindowCtr::jumpToWarrantWithStock(const QVStockItem& stock, const QStringList& types)
{
    if (m_sideBarVc)
        m_sideBarVc->selectTabAtIndex(qv::kModuleStrategy);
    if (QVMainModule* strategy = module(QVMainModule::Strategy))
        strategy->jumpToWarrant(stock, types);
}

// ---------------------------------------------------------------------------------------------
// Current selection

void QVMainWindowCtr::setCurrentSelectedStockItem(const std::optional<QVStockItem>& stock)
{
    // An empty security does not clear the selection: the previous one stays. Clearing is the job
    // of clearCurrentStockInfo().
    if (!stock || stock->securityCode().isEmpty())
        return;
    m_currentSelectedStockItem = stock;
    // The dialogs follow the selection, but a handler that does not exist yet is not needed for
    // that.
    if (m_dialogHandler)
        m_dialogHandler->reloadDialoadData(*stock);
}

void QVMainWindowCtr::clearCurrentStockInfo()
{
    // Selection and group info go together. The add and delete keys work from the group info, so
    // if it stayed behind they would still act on rows of the earlier list.
    m_currentSelectedStockItem.reset();
    m_optionalGroupInfo.clear();
}

std::optional<QVStockItem> QVMainWindowCtr::_getCurrentSelItem() const
{
    if (!m_currentSelectedStockItem)
        return std::nullopt;
    // Callers get a copy that has passed the isEffective() check. The deal detail and F10 keys
    // read the stored member instead and so do without this check.
    const QVStockItem copy = QVStockItem::itemWithItem(*m_currentSelectedStockItem);
    if (!QVStockItem::isEffective(&copy))
        return std::nullopt;
    return copy;
}

QList<QVStockItem> QVMainWindowCtr::selectItems(const QVariantMap& info) const
{
    // The lists report their rows' quote models; other callers securities.
    QList<QVStockItem> items;
    // Both kinds of entry end up as securities in their original order. Null models and values
    // that do not convert are dropped, so the result can be shorter than the list or empty;
    // duplicates are kept.
    for (const QVariant& v : info.value(QStringLiteral("selectItems")).toList()) {
        if (v.metaType() == QMetaType::fromType<std::shared_ptr<QVStockModel>>()) {
            if (const auto model = v.value<std::shared_ptr<QVStockModel>>())
                items << QVStockItem::itemWithItem(*model);
        } else if (const std::optional<QVStockItem> s = qv::stockFromVariant(v)) {
            items << *s;
        }
    }
    return items;
}

QList<QVStockItem> QVMainWindowCtr::filterInOptionalItemsWithSelectItems(const QList<QVStockItem>& items) const
{
    const QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
    QList<QVStockItem> out;
    // Keeps what is not yet in the watchlist. With no watchlist loaded nothing counts as listed,
    // and every item passes.
    for (const QVStockItem& s : items)
        if (!watchlist || !watchlist->judgeCurrentStockIsExistInOptionalListWithCode(s.securityCode()))
            out << s;
    return out;
}

void QVMainWindowCtr::addItemsWithInfo(const QVariantMap& info)
{
    if (info.isEmpty())
        return;
    // With A, B and C selected and B already in the watchlist, the pop-up is offered A and C. If
    // all are listed, no pop-up appears.
    const QList<QVStockItem> fresh = filterInOptionalItemsWithSelectItems(selectItems(info));
    if (fresh.isEmpty())
        return;
    // The user chooses the groups in the watchlist's group pop-up (add mode).
    if (QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current())
        watchlist->uiComponets().popOptionalGroupWindowWithStocks(fresh, 0, nullptr);
}

void QVMainWindowCtr::deleteOptionalStock(bool mainWindowKey)
{
    // Both windows delete from the same stored group info. The main window adds the condition that
    // one of the tabs below 6 is shown; the list window has no tab to check.
    if (mainWindowKey) {
        if (m_currentTabType < 6 && !m_optionalGroupInfo.isEmpty())
            deleteItemsWithInfo(m_optionalGroupInfo);
        return;
    }
    deleteItemsWithInfo(m_optionalGroupInfo);
}

void QVMainWindowCtr::deleteItemsWithInfo(const QVariantMap& info)
{
    if (info.isEmpty())
        return;
    QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
    const QList<QVStockItem> items = selectItems(info);
    QList<QVStockItem> found;
    for (const QVStockItem& s : items)
        if (watchlist && watchlist->judgeCurrentStockIsExistInOptionalListWithCode(s.securityCode()))
            found << s;
    // Without a watchlist nothing can be found, so this return also guards the pointer, which is
    // used unchecked from here on.
    if (found.isEmpty())
        return;
    // A missing flag reads as false and therefore leads to the pop-up, where the user still
    // chooses, and not to the direct removal below.
    if (!info.value(QStringLiteral("isOptionMarketType")).toBool()) {
        // From a market list: the user chooses the groups to remove them from (delete mode).
        watchlist->uiComponets().popOptionalGroupWindowWithStocks(found, 1, nullptr);
        return;
    }
    // The list stays empty when the group id is empty or names no local group; the system-group
    // flag is handed over next to it.
    QVOptionalStocksManager::Groups groups;
    const QString groupId = info.value(QStringLiteral("groupId")).toString();
    if (!groupId.isEmpty())
        if (const auto group = watchlist->getLocalGroupModelWithGroupId(groupId))
            groups << group;
    watchlist->deleteStocksFromGroup(groups, items, info.value(QStringLiteral("isSystemGroup")).toBool());
}

// ---------------------------------------------------------------------------------------------
// Hot keys

bool QVMainWindowCtr::isMainWindowKey() const
{
    // Only the window itself counts. While one of its dialogs is active, this is false.
    return QApplication::activeWindow() == this;
}

bool QVMainWindowCtr::isListWindowKey() const
{
    return m_listWC && QApplication::activeWindow() == m_listWC.get();
}

bool QVMainWindowCtr::fastTradeWindowIsKey() const
{
    return m_dialogHandler && m_dialogHandler->fastTradeWindowIsKey();
}

// Sends an action to a page that already exists; it does not create one. m_lastKeyAction changes
// only after the page has accepted the action, so a refused key leaves the earlier name in place.
bool QVMainWindowCtr::pageKeyAction(QVMainModule::Page page, const char* action)
{
    QVMainModule* m = m_modules[page].get();
    if (!m || !m->keyAction(QString::fromLatin1(action)))
        return false;
    m_lastKeyAction = QString::fromLatin1(action);
    return true;
}

void QVMainWindowCtr::hotKeyEventForLockTrade()
{
    if (user().status() != u"6")
        return;
    // Toggles: with either account logged in this asks for a lock, with neither for an unlock.
    dealUnlockAction(!tradingUnlocked(), 4);
}

void QVMainWindowCtr::hotKeyEventForOpenMini()
{
    // The list and the mini window are not shown together, so each of the two keys closes the
    // other window before it toggles its own.
    if (m_listWC && m_listWC->isVisible())
        m_listWC->close();
    if (m_hooks.isMiniWindowVisible && m_hooks.isMiniWindowVisible()) {
        if (m_hooks.closeMiniWindow)
            m_hooks.closeMiniWindow();
    } else if (m_hooks.openMiniWindow) {
        m_hooks.openMiniWindow();
    } else {
        qCInfo(lcApp) << "mini window requested (the compact windows are not part of the program yet)";
    }
}

void QVMainWindowCtr::hotKeyEventForOpenList()
{
    if (m_hooks.isMiniWindowVisible && m_hooks.isMiniWindowVisible() && m_hooks.closeMiniWindow)
        m_hooks.closeMiniWindow();
    if (m_listWC && m_listWC->isVisible())
        m_listWC->close();
    else
        openListWindow();
}

void QVMainWindowCtr::hotKeyEventForOpenDealDetail()
{
    dialogHandler().showPerDealDetailWithStockItem(m_currentSelectedStockItem, 1);
}

void QVMainWindowCtr::hotKeyEventForOpenHSITimeChart()
{
    selectStockDetailWithStock(QVStockItem::itemWithCode(QStringLiteral("HSI.HK"), QString(), QStringLiteral("10001")));
}

void QVMainWindowCtr::hotKeyEventForOpenSHITimeChart()
{
    selectStockDetailWithStock(
        QVStockItem::itemWithCode(QStringLiteral("000001.SH"), QVLocalizedString("上证指数"), QStringLiteral("30001")));
}

void QVMainWindowCtr::hotKeyEventForOpenDJITimeChart()
{
    selectStockDetailWithStock(
        QVStockItem::itemWithCode(QStringLiteral("DJI"), QVLocalizedString("道琼斯"), QStringLiteral("20001")));
}

void QVMainWindowCtr::selectStockDetailWithStock(const QVStockItem& stock)
{
    // The switch comes first and the path second, so the detail page is already on the stock tab
    // when it is sent to the index chart. After the teardown module() gives null and the path is
    // skipped.
    swithToModule(qv::kModuleStock, stock);
    if (QVMainModule* detail = module(QVMainModule::StockDetail))
        detail->selectPath(QVStackArea::paramViewWithModuleType(1, QStringLiteral("0"), QStringLiteral("0"),
                                                                QStringLiteral("-1"), qv::stockVariant(stock)),
                           stock);
}

void QVMainWindowCtr::hotKeyEventForSwitchKLine()
{
    if (m_currentTabType == qv::kModuleStock)
        pageKeyAction(QVMainModule::StockDetail, "hotKeysForF5");
}

void QVMainWindowCtr::hotKeyEventForSwitchToOptional()
{
    swithToModule(qv::kModuleMarket, std::nullopt);
    marketJumpToFirstMenu(0, 0, QVariant());
}

void QVMainWindowCtr::hotKeyEventForSwitchKlineCycle()
{
    // There is no tab test here, unlike in the F5 action above: the key reaches the detail page
    // whenever that page exists.
    pageKeyAction(QVMainModule::StockDetail, "swithNextKChart");
}

void QVMainWindowCtr::hotKeyEventForF10()
{
    if (m_currentSelectedStockItem)
        showNewF10Window(m_currentSelectedStockItem, {});
}

void QVMainWindowCtr::hotKeyEventForAddOptional()
{
    // The key works on tabs 0 to 5 except trade, with the main window active and no text input
    // focused, so that typing in a field cannot change the watchlist.
    if (!isMainWindowKey() || isTextInput(focusWidget()) || m_currentTabType < 0 || m_currentTabType > 5
        || m_currentTabType == qv::kModuleTrade)
        return;
    QVariantMap info;
    // The stock tab has no list selection, so the security on the page is wrapped in the same map
    // a list would report. The add path reads only selectItems from it; other tabs use the group
    // info their lists stored.
    if (m_currentTabType == qv::kModuleStock) {
        QVMainModule* detail = module(QVMainModule::StockDetail);
        const std::optional<QVStockItem> shown = detail ? detail->currentStock() : std::nullopt;
        if (!shown || shown->securityCode().isEmpty())
            return;
        info = {{QStringLiteral("isOptionMarketType"), false},
                {QStringLiteral("isSystemGroup"), true},
                {QStringLiteral("selectItems"), QVariantList{qv::stockVariant(*shown)}},
                {QStringLiteral("groupId"), QString()}};
    } else {
        info = m_optionalGroupInfo;
    }
    if (!info.isEmpty())
        addItemsWithInfo(info);
}

void QVMainWindowCtr::hotKeyEventForDelOptional()
{
    if (isTextInput(focusWidget()))
        return;
    const bool mainKey = isMainWindowKey();
    // Either the list window is active, on whatever tab, or the main window is on one of the tabs
    // 0 to 5.
    if (!isListWindowKey() && !(mainKey && m_currentTabType >= 0 && m_currentTabType <= 5))
        return;
    // While a drawing's edit bar is up the key is the drawing's.
    if (const QVMainModule* detail = m_modules[QVMainModule::StockDetail].get();
        detail && detail->isKLineDrawEditWindowVisible())
        return;
    // By now the active window is the main or the list window, so a false value means the list
    // window.
    deleteOptionalStock(mainKey);
}

void QVMainWindowCtr::hotKeyEventForMoveupOptional()
{
    // The list window takes the watchlist moves while it is key.
    if (!isMainWindowKey() && isListWindowKey()) {
        m_listWC->content()->hotKeyEventForMoveupOptional();
        return;
    }
    if (isMainWindowKey()) {
        // PageCount stands for a tab with no page to move rows on, such as strategy or analysis.
        // It is one past the last page and must not reach pageKeyAction(), which uses the value as
        // an array index.
        const QVMainModule::Page page = m_currentTabType == qv::kModuleMarket  ? QVMainModule::Market
                                        : m_currentTabType == qv::kModuleStock ? QVMainModule::StockDetail
                                        : m_currentTabType == qv::kModuleTrade ? QVMainModule::Trade
                                        : m_currentTabType == qv::kModulePanel ? QVMainModule::Panel
                                                                               : QVMainModule::PageCount;
        if (page != QVMainModule::PageCount)
            pageKeyAction(page, "hotKeyEventForMoveupOptional");
    }
}

void QVMainWindowCtr::hotKeyEventForMoveDownOptional()
{
    // The list window takes the watchlist moves while it is key.
    if (!isMainWindowKey() && isListWindowKey()) {
        m_listWC->content()->hotKeyEventForMoveDownOptional();
        return;
    }
    if (isMainWindowKey()) {
        const QVMainModule::Page page = m_currentTabType == qv::kModuleMarket  ? QVMainModule::Market
                                        : m_currentTabType == qv::kModuleStock ? QVMainModule::StockDetail
                                        : m_currentTabType == qv::kModuleTrade ? QVMainModule::Trade
                                        : m_currentTabType == qv::kModulePanel ? QVMainModule::Panel
                                                                               : QVMainModule::PageCount;
        // As with the upward move, the sentinel is filtered out before the page array is indexed.
        if (page != QVMainModule::PageCount)
            pageKeyAction(page, "hotKeyEventForMoveDownOptional");
    }
}

void QVMainWindowCtr::hotKeyEventForOwnedSector()
{
    if (m_currentTabType == qv::kModuleTrade)
        return;
    // The panels page handles the key itself; the remaining tabs, apart from trade, use the
    // window's current selection.
    if (m_currentTabType == qv::kModulePanel) {
        pageKeyAction(QVMainModule::Panel, "hotKeysForCtrlR");
        return;
    }
    if (const std::optional<QVStockItem> s = _getCurrentSelItem())
        showSpecifiedSectionWin(*s);
}

void QVMainWindowCtr::hotKeyEventForAdjFwd()
{
    if (m_currentTabType == qv::kModuleStock)
        pageKeyAction(QVMainModule::StockDetail, "hotKeysForCtrB");
}

void QVMainWindowCtr::hotKeyEventForAdjBwd()
{
    if (m_currentTabType == qv::kModuleStock)
        pageKeyAction(QVMainModule::StockDetail, "hotKeysForCtrV");
}

void QVMainWindowCtr::hotKeyEventForAddAlert()
{
    if (m_currentTabType > 5)
        return;
    const std::optional<QVStockItem> s = _getCurrentSelItem();
    // Types 7 and 8 get no alert; 7 is the type _handleSearch() treats as an industry, not as a
    // single security.
    if (!s || s->stockType() == 7 || s->stockType() == 8)
        return;
    showStockWarning(s);
}

void QVMainWindowCtr::hotKeyEventForQucikTrade()
{
    // Nothing needs to be selected: the fast trade window is then requested without a security.
    showFastTradeWin(_getCurrentSelItem(), false, 0, false, {});
}

bool QVMainWindowCtr::needResponseTradeHotKey() const
{
    // The main window answers trade keys only on tabs 0, 1 and 4. The fast trade window answers
    // them whatever tab lies behind it.
    if (isMainWindowKey() && (m_currentTabType == 0 || m_currentTabType == 1 || m_currentTabType == 4))
        return true;
    return m_dialogHandler && m_dialogHandler->fastTradeWindowIsKey();
}

void QVMainWindowCtr::unLockTradeAction()
{
    // This does no unlocking itself; it asks for the fast trade window, and only on the market and
    // stock tabs.
    if (m_currentTabType == qv::kModuleMarket || m_currentTabType == qv::kModuleStock)
        showFastTradeWin(_getCurrentSelItem(), false, 0, false, {});
}

// A buy or sell key may first have to open the fast trade window, and that press must not also
// deal. On the stock tab with trading unlocked, the first Buy opens the window and passes needDeal
// false; a second Buy, with the window active, passes true. Other key ids pass true straight away.
void QVMainWindowCtr::hotKeyEventForTradeWithKeyId(const QString& keyId)
{
    if (!needResponseTradeHotKey())
        return;
    const bool buyOrSell = keyId == u"KeyId_Buy" || keyId == u"KeyId_Sell";
    bool needDeal = true;
    if (buyOrSell && !tradingUnlocked()) {
        unLockTradeAction();
        needDeal = false;
    } else if (buyOrSell && m_currentTabType == qv::kModuleStock) {
        // Without a handler there is no fast trade window either, and both cases count as not
        // open. A window that is open but not active is requested again as well.
        const QVFastDealAccountInfoWC* fast = m_dialogHandler ? m_dialogHandler->fastTradeWc() : nullptr;
        if (!fast || !fast->isActiveWindow()) {
            hotKeyEventForQucikTrade();
            needDeal = false;
        }
    }
    handleTradeHotKeyActionWithKeyId(keyId, needDeal);
}

void QVMainWindowCtr::handleTradeHotKeyActionWithKeyId(const QString& keyId, bool needDeal)
{
    // On the trade tab the page takes the key, and the return keeps it from also reaching the fast
    // trade window. needDeal is not passed to the page; it matters only to the fast trade window.
    if (isVisible() && m_currentTabType == qv::kModuleTrade) {
        if (QVMainModule* trade = m_modules[QVMainModule::Trade].get(); trade && trade->keyAction(keyId))
            m_lastKeyAction = keyId;
        return;
    }
    // Checked again because the caller may have just requested the window: the key is passed on
    // only if the fast trade window has the keyboard by now.
    if (m_dialogHandler && m_dialogHandler->fastTradeWindowIsKey())
        m_dialogHandler->handleFastTradeHotKeyEventWithKeyId(keyId, needDeal);
}
